/*
 * Holds an employee's record and the nested sets for his period row, events, dependants and
 * leaves, and reads, saves and deletes them as one unit. The constructor attaches handlers that
 * pad codes, fetch names, derive dates and refuse bad values as fields change. The registration
 * number, month and year flow from the record into the nested sets, so Abre must set them before
 * opening. Salva runs its checks in a fixed order and calls the caller's grava last, while Grava
 * posts and applies without those checks. Both read the record again after success, using the
 * period kept in mes_ and ano_.
 */
#include "employees/udmServidores.h"

#include "employees/ContextoGlobalServidores.h"
#include "core/uGlobalRotinas.h"
#include "core/udmPrincipal.h"
#include "employees/CalculoServidor.h"
#include "rules/Periodos.h"

// Points to the module constructed last. The constructor sets it, and the destroyed handler resets
// it only if no later module has taken the place.
TdmServidores* dmServidores = nullptr;

using dataset::DataSet;
using dataset::Field;
using dataset::FieldType;
using namespace servidores;

namespace {

registry::Column texto(const char* nome, int tamanho) { return {QString::fromLatin1(nome), FieldType::String, tamanho}; }
registry::Column data(const char* nome) { return {QString::fromLatin1(nome), FieldType::Date}; }
registry::Column inteiro(const char* nome) { return {QString::fromLatin1(nome), FieldType::Integer}; }
// The 0 fills the size, which only text columns use. Amounts take the default of two decimal
// places; N_INSS_ACIMA and N_RPPS_ACIMA ask for six.
registry::Column decimal(const char* nome, int escala = 2) {
    return {QString::fromLatin1(nome), FieldType::Decimal, 0, escala};
}

const QString kMascaraData = QStringLiteral("##/##/####");
const QString kMascaraCPF = QStringLiteral("###.###.###-##");
const QString kMascaraPIS = QStringLiteral("###.#####.##.#");
const QString kMascaraCEP = QStringLiteral("##.###-###");
const QString kFormatoValor = QStringLiteral("###,###,##0.00");
const QString kFormatoAcima = QStringLiteral("###,###,##0.000000");

void adiciona(DataSet& ds, const registry::Column& c) {
    ds.addField(c.name, c.type, c.type == FieldType::String ? c.size : 0, c.scale);
}

// A column of a nested set that is part of its row's key.
Field& chave(DataSet& ds, const char* nome, int tamanho) {
    return ds.addField(QString::fromLatin1(nome), FieldType::String, tamanho)
        .setProviderFlags(dataset::kKeyProviderFlags)
        .setRequired(true);
}

// A name shown beside a code, read with the row and never written.
void nomeJuntado(DataSet& ds, const char* nome, int tamanho) {
    ds.addField(QString::fromLatin1(nome), FieldType::String, tamanho).setProviderFlags(0);
}

// Made without a connection or a master; the caller adds the fields and then ties the set to the
// employee record with setMaster. dono is the parent and so deletes it.
DataSet* conjunto(QObject* dono, const char* nome, const QString& sql, const char* tabela) {
    auto* ds = new DataSet(nullptr, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->setSql(sql);
    ds->setUpdateTable(QString::fromLatin1(tabela));
    ds->setUpdateMode(dataset::UpdateMode::WhereChanged);
    return ds;
}

// Values are set in list order and the field handlers run along the way, so a later entry can
// replace what a handler derived from an earlier one. Each value must suit its field: text, date,
// or a whole number that is given the field's own scale when the field is decimal.
void aplicaPadroes(DataSet& ds, const std::vector<ValorPadrao>& padroes) {
    for (const ValorPadrao& p : padroes) {
        Field& f = ds.fieldByName(p.campo);
        if (const auto* t = std::get_if<QString>(&p.valor)) f.setAsString(*t);
        else if (const auto* d = std::get_if<QDate>(&p.valor)) f.setAsDate(*d);
        else if (f.type() == FieldType::Decimal) f.setAsDecimal(Decimal(std::get<qint64>(p.valor), f.scale()));
        else f.setAsInteger(std::get<qint64>(p.valor));
    }
}

// A typed date must exist and lie within 01/01/1900 to 31/12/2099 (the
// dates the returns and the database's date texts can hold); anything else is
// refused at entry and the field keeps its value. vazioPelaMascara: the empty
// mask stores NULL (DataOuVazio); otherwise the text is converted as typed.
void dataDigitada(Field& f, bool vazioPelaMascara) {
    // This replaces the plain conversion of typed text. Values set by code through setAsDate do
    // not pass through it, so the range check covers only what is entered as text.
    f.onSetText = [vazioPelaMascara](Field& fld, const QString& texto) {
        const QString t = vazioPelaMascara ? DataOuVazio(texto) : texto;
        if (t.trimmed().isEmpty()) {
            fld.clear();
            return;
        }
        // std::get throws if the conversion yields anything but a QDate, so this handler may be
        // attached to date fields only.
        const QDate d = std::get<QDate>(fld.fromString(t));
        // Both limits are allowed: 01/01/1900 and 31/12/2099 pass, 31/12/1899 and 01/01/2100 do
        // not. An invalid QDate sorts before every valid one, so the lower limit catches it as
        // well.
        if (d < QDate(1900, 1, 1) || d > QDate(2099, 12, 31))
            throw dataset::DataSetError(dataset::ErrorKind::InvalidValue,
                                        QStringLiteral("'%1' não é uma data válida").arg(texto), fld.name());
        fld.setAsDate(d);
    };
}

void mascaraData(DataSet& ds, const char* nome, bool vazioPelaMascara = true) {
    Field& f = ds.fieldByName(QString::fromLatin1(nome));
    f.setEditMask(kMascaraData);
    dataDigitada(f, vazioPelaMascara);
}

// Another row of the set holds the current row's key: refused like the primary key would at the save.
void chaveUnica(DataSet& ds, const char* campo) {
    const QString nome = QString::fromLatin1(campo);
    // Assigning beforePost replaces a handler set earlier, so a set that needs a further check at
    // post must have both in one handler.
    ds.beforePost = [nome](DataSet& d) {
        const Field& f = d.fieldByName(nome);
        const QString valor = f.asString();
        // Compares with the rows loaded in this set, which are those of one employee, and skips
        // the current row so that it does not clash with itself. Both sides are turned to text by
        // the same field, so they compare alike.
        for (int r = 0; r < d.recordCount(); ++r)
            if (r != d.recNo() && f.asStringOf(d.valueAt(r, f.index())) == valor)
                throw dataset::DataSetError(dataset::ErrorKind::NotAllowed, MensagemRegistroExiste(), nome);
    };
}

// The alias carries its own dot ("A."), since it is put directly before the name.
QStringList colunas(const std::vector<registry::Column>& cs, const QString& alias) {
    QStringList out;
    for (const registry::Column& c : cs) out << alias + c.name;
    return out;
}

// Both the SELECT and the field list of the period row are built from this list. The three key
// columns must stay first: the constructor adds them by hand and starts its loop at index 3.
std::vector<registry::Column> colunasMensal() {
    return {texto("IDSERVIDOR", 8),     texto("MES", 2),           texto("ANO", 4),
            texto("SITUACAO", 20),      data("D_SITUACAO"),        texto("IDCARGO", 4),
            texto("IDCENTRO", 4),       texto("IDFUNCAO", 4),      texto("IDLOCACAO", 4),
            texto("IDPCCS", 4),         texto("DESCONTA_IRRF", 1), texto("DESCONTA_INSS", 1),
            texto("DESCONTA_RPPS", 1),  texto("LANCA_ANUENIO", 1), texto("LANCA_TRIENIO", 1),
            texto("LANCA_QUINQUENIO", 1), texto("LANCA_DECENIO", 1), texto("LANCA_SALARIO", 1),
            texto("LANCA_FUNCAO", 1),   decimal("N_BRUTO"),        decimal("N_DESCONTOS"),
            decimal("N_LIQUIDO"),       decimal("N_FALTAS"),       texto("PREVIDENCIA", 1),
            texto("DECIMO_ANIV", 1),    texto("TIPOBENEFICIO", 25), texto("SITUACAOFUNCIONAL", 25),
            inteiro("I_DIASMATERNIDADE"), decimal("N_VLRMATERNIDADE"), texto("FGTS", 1),
            data("D_OPCAOFGTS"),        decimal("N_INSS_ALIQUOTA"), decimal("N_RPPS_ALIQUOTA"),
            decimal("N_INSS_ACIMA", 6), decimal("N_RPPS_ACIMA", 6), inteiro("I_DIASTRABALHADOS")};
}

// Here four key columns come first, IDEVENTO being the fourth, and the constructor's loop starts
// at index 4. A key column moved further down would be added twice.
std::vector<registry::Column> colunasFinanceiro() {
    return {texto("IDSERVIDOR", 8),   texto("MES", 2),          texto("ANO", 4),         texto("IDEVENTO", 3),
            texto("AUTOMATICA", 1),   texto("TIPO", 1),         texto("REFERENCIA", 10), decimal("N_VALOR"),
            inteiro("I_PRAZO"),       inteiro("I_PRAZOT"),      decimal("N_BASEESPECIAL"), decimal("N_BASE"),
            decimal("N_BASEFIXA"),    decimal("N_DESCONTO"),    decimal("N_PERCENTUAL"), decimal("N_SALDO"),
            data("D_DATA"),           inteiro("I_ANOS"),        inteiro("I_DIAS"),       inteiro("I_DEP_IN"),
            inteiro("I_DEP_RP"),      inteiro("I_DEP_IR"),      decimal("N_VALORPATRONAL"), inteiro("PRIORIDADE"),
            decimal("N_NAOCOBRADO"),  texto("AVISO_NAOCOBRADO", 1)};
}

// Two key columns lead this list, so the loop over it starts at index 2.
std::vector<registry::Column> colunasDependentes() {
    return {texto("IDSERVIDOR", 8), texto("IDDEPENDENTE", 3), texto("DEPENDENTE", 100), texto("PERMANENTE", 1),
            texto("TIPO", 30),      data("D_NASCIMENTO"),     data("D_INSS"),           data("D_IRRF"),
            data("D_RPPS"),         texto("DOCUMENTO", 50),   texto("CPF_DEP", 14),     texto("PENSIONISTA", 1)};
}

bool vazio(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

registry::ModuleSpec TdmServidores::Especificacao() {
    registry::ModuleSpec s;
    s.name = QStringLiteral("Servidores");
    s.table = QStringLiteral("SERVIDORES");
    // The constructor attaches its handlers and masks to these columns by name, so one renamed or
    // dropped here must be followed there.
    s.columns = {texto("IDSERVIDOR", 8),   texto("SERVIDOR", 100),   {QStringLiteral("B_FOTO"), FieldType::Blob},
                 data("D_ADMISSAO"),       data("D_NASCIMENTO"),     texto("PAI", 100),
                 texto("MAE", 100),        texto("CPF", 14),         texto("RG", 20),
                 texto("RGUF", 2),         texto("RGORGAO", 20),     data("D_RG"),
                 texto("PISPASEP", 14),    data("D_PISPASEP"),       texto("CEP", 10),
                 texto("ENDERECO", 100),   texto("NUMERO", 10),      texto("COMPLEMENTO", 100),
                 texto("BAIRRO", 50),      texto("CIDADE", 50),      texto("UF", 2),
                 texto("TITULO", 20),      texto("TITULOSECAO", 4),  texto("TITULOZONA", 4),
                 texto("NATURALIDADE", 50), texto("NATURALIDADEUF", 2), texto("DDD_FONE", 3),
                 texto("FONE", 20),        texto("DDD_CELULAR", 3),  texto("CELULAR", 20),
                 texto("EMAIL", 100),      texto("IDBANCO", 5),      texto("BANCO_AGENCIA", 5),
                 texto("BANCO_AGENCIA_DIGITO", 1), texto("BANCO_CONTA", 12), texto("BANCO_CONTA_DIGITO", 1),
                 texto("BANCO_OPERACAO", 3), texto("RAIS", 1),       texto("DIRF", 1),
                 texto("SEFIP", 1),        texto("SICAP", 1),        texto("DECIMO", 1),
                 texto("IDVINCULO", 1),    texto("IDESCOLARIDADE", 1), texto("CATEGORIA_SEFIP", 60),
                 texto("OCORRENCIA", 2),   texto("CARTEIRA_PROFISSIONAL", 7), texto("CARTEIRA_SERIE", 5),
                 texto("CARTEIRA_UF", 2),  data("D_CARTEIRA"),       texto("DIGITADO", 100),
                 texto("ULTIMO", 100),     texto("SEXO", 1),         texto("ESTADOCIVIL", 1),
                 texto("ESCOLARIDADERAIS", 2), texto("VINCULO_PRINCIPAL", 8), texto("RACA", 1),
                 texto("REGIME", 2),       texto("HOLERITE", 1),     texto("SIOPE_CODIGOLOCAL", 8),
                 inteiro("I_TIPOCATEGORIA"), inteiro("I_CODIGOCATEGORIA"), data("D_DEMISSAO"),
                 texto("ORIGEM_PENSAO", 8), texto("TRANSPARENCIA", 1)};
    s.keyField = QStringLiteral("IDSERVIDOR");
    s.fillKey = true;
    s.nameField = QStringLiteral("SERVIDOR");
    // The short entries join on a key column with the same name as the employee's field. The
    // longer ones also name the other table's key and the alias its name is shown under:
    // SIOPE_CODIGOLOCAL matches CODIGO, and DESCRICAO appears as SIOPELOCALEXERCICIO. The lookup
    // handlers in the constructor write to these aliases, so the two must agree.
    s.joins = {{QStringLiteral("BANCOS"), QStringLiteral("IDBANCO"), QStringLiteral("BANCO"), 100},
               {QStringLiteral("VINCULO"), QStringLiteral("IDVINCULO"), QStringLiteral("VINCULO"), 30},
               {QStringLiteral("ESCOLARIDADE"), QStringLiteral("IDESCOLARIDADE"), QStringLiteral("ESCOLARIDADE"), 25},
               {QStringLiteral("SIOPE_LOCALEXERCICIO"), QStringLiteral("SIOPE_CODIGOLOCAL"), QStringLiteral("DESCRICAO"),
                200, QStringLiteral("CODIGO"), QStringLiteral("SIOPELOCALEXERCICIO")},
               {QStringLiteral("CATEGORIATIPO"), QStringLiteral("I_TIPOCATEGORIA"), QStringLiteral("TIPO"), 500,
                QStringLiteral("I_TIPO"), QStringLiteral("TIPOCATEGORIA")},
               {QStringLiteral("CATEGORIACODIGO"), QStringLiteral("I_CODIGOCATEGORIA"), QStringLiteral("CATEGORIA"), 500,
                QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA_SIOP")}};
    s.searchExtras = {data("D_ADMISSAO"), texto("CPF", 14), texto("PISPASEP", 14)};
    return s;
}

// Built from the same specification as the record, so a column or join changed there reaches this
// statement too.
QStringList TdmServidores::sqlPesquisaC() { return registry::compositeBaseStatement(Especificacao()); }

// A null conn means the main connection. The record's fields and handlers are set up before the
// nested sets, because those link to its IDSERVIDOR, MES and ANO.
TdmServidores::TdmServidores(QObject* owner, db::Connection* conn)
    : RegistryModule(Especificacao(), conn ? conn : &ConexaoPrincipal(), owner) {
    DataSet& servidores = record();

    // The period is selected back into the record, so the nested sets take it
    // from there; it is never written.
    {
        // Relies on the statement having a line that is exactly "FROM" with a column line before
        // it. That column line was the last of the select list, so it needs a comma before more
        // can follow.
        QStringList sql = registry::recordStatement(spec());
        const int from = int(sql.indexOf(QStringLiteral("FROM")));
        sql[from - 1] += QLatin1Char(',');
        // Both inserts use the same position, so the one made second ends up first: MES with its
        // trailing comma, then ANO without one, then FROM.
        sql.insert(from, QStringLiteral(" CAST(:ANO AS VARCHAR(4)) AS ANO"));
        sql.insert(from, QStringLiteral(" CAST(:MES AS VARCHAR(2)) AS MES,"));
        servidores.setSql(sql.join(QLatin1Char('\n')));
    }
    // Whichever way the nest is applied (Grava, the form's save), the
    // calculation's part lands with it or not at all.
    servidores.beforeApply = [this](db::Transaction& t) { gravacao_ = ::servidores::GravacaoDoCalculo(*this, t); };
    // Still inside the transaction of the apply, so an exception thrown here comes before the
    // commit and not after it.
    servidores.beforeCommit = [this](db::Transaction& t) {
        if (gravacao_) gravacao_->gravado(t);
    };
    // Saved with nothing typed, the record is still calculated again: what
    // the plan, the tables or his other months changed reaches his rows.
    servidores.partsWithoutChanges = true;
    // Opened again (another employee, the same one read anew, the form's
    // Cancelar) or its editing cancelled, the record no longer shows what a
    // calculation put on it.
    servidores.afterOpen = [this](DataSet&) { ::servidores::EsqueceCalculo(*this); };
    servidores.afterCancel = [this](DataSet&) { ::servidores::EsqueceCalculo(*this); };
    servidores.afterApply = [this] {
        // Moving it out leaves gravacao_ empty, so its notices are shown once and the next apply
        // starts with none left over.
        const std::unique_ptr<::servidores::GravacaoServidor> g = std::move(gravacao_);
        if (g && aviso)
            for (const QString& m : g->avisos()) aviso(m);
    };
    // Until Abre names another, the working period: the frame's own opening
    // (openRecord) sets only the registration number.
    const ContextoServidores contexto = ContextoDoGlobal();
    mes_ = contexto.mesFolha;
    ano_ = contexto.anoFolha;
    servidores.setParam(QStringLiteral("MES"), mes_);
    servidores.setParam(QStringLiteral("ANO"), ano_);
    // Required although not stored in SERVIDORES: the period row and the events take MES and ANO
    // from here as part of their keys.
    for (const char* nome : {"MES", "ANO"})
        servidores.addField(QString::fromLatin1(nome), FieldType::String, QLatin1String(nome) == QLatin1String("MES") ? 2 : 4)
            .setProviderFlags(0)
            .setRequired(true);

    for (const char* nome : {"TITULO", "TITULOSECAO", "TITULOZONA", "BANCO_AGENCIA", "BANCO_CONTA", "BANCO_OPERACAO"})
        attachLeftFill(servidores.fieldByName(QString::fromLatin1(nome)));
    attachForeignCode(servidores.fieldByName(QStringLiteral("IDBANCO")), 5, QStringLiteral("BANCOS"),
                      QStringLiteral("IDBANCO"), QStringLiteral("BANCO"), QStringLiteral("BANCO"));
    // The field, the key column and the name column all differ here, unlike IDBANCO above, so each
    // is passed explicitly.
    attachForeignCode(servidores.fieldByName(QStringLiteral("SIOPE_CODIGOLOCAL")), 8,
                      QStringLiteral("SIOPE_LOCALEXERCICIO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("SIOPELOCALEXERCICIO"));
    // Codes of one character are looked up as typed, without a fill.
    const auto nomeSemPreencher = [this](const char* campo, const char* tabela, const char* id, const char* nome,
                                         const char* destino) {
        const QString t = QString::fromLatin1(tabela), i = QString::fromLatin1(id), n = QString::fromLatin1(nome),
                      d = QString::fromLatin1(destino);
        // A null code empties the name without asking the database.
        record().fieldByName(QString::fromLatin1(campo)).onChange = [this, t, i, n, d](Field& f) {
            f.dataSet().fieldByName(d).setAsString(f.isNull() ? QString() : lookupName(t, i, n, f.asString()));
        };
    };
    nomeSemPreencher("IDVINCULO", "VINCULO", "IDVINCULO", "VINCULO", "VINCULO");
    nomeSemPreencher("IDESCOLARIDADE", "ESCOLARIDADE", "IDESCOLARIDADE", "ESCOLARIDADE", "ESCOLARIDADE");
    // The SIOPE categories have integer keys, bound as integers.
    const auto nomeCategoria = [this](const char* campo, const char* tabela, const char* id, const char* nome,
                                      const char* destino) {
        // The table and column names cannot be bound, so they are put into the text once; they
        // come from the two calls below. The code itself is bound each time the handler runs.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(id));
        const QString d = QString::fromLatin1(destino);
        record().fieldByName(QString::fromLatin1(campo)).onChange = [this, sql, d](Field& f) {
            // Stays empty for a null code and for one with no row, so in both cases the old name
            // is cleared.
            QString nomeLido;
            if (!f.isNull()) {
                db::Transaction t(*connection(), {.readOnly = true});
                db::Statement s(t, sql);
                s.bind(1, f.value());
                s.execute();
                if (s.next()) nomeLido = s.text(1);
                t.commit();
            }
            f.dataSet().fieldByName(d).setAsString(nomeLido);
        };
    };
    nomeCategoria("I_TIPOCATEGORIA", "CATEGORIATIPO", "I_TIPO", "TIPO", "TIPOCATEGORIA");
    nomeCategoria("I_CODIGOCATEGORIA", "CATEGORIACODIGO", "I_CODIGO", "CATEGORIA", "CATEGORIA_SIOP");

    const auto documento = [this](Field& f, const QString& mascara, bool (*aceito)(const QString&),
                                  QString (*mensagem)()) {
        f.setEditMask(mascara);
        f.onChange = [this, aceito, mensagem](Field& fld) {
            // Clearing the field below leaves an empty text, which both checks accept, so a
            // handler raised again by the clear ends here.
            if (aceito(fld.asString())) return;
            // The message goes through a callback that may not be set; the refused number is
            // cleared either way.
            if (aviso) aviso(mensagem());
            fld.clear();
        };
    };
    documento(servidores.fieldByName(QStringLiteral("CPF")), kMascaraCPF, &CPFAceito, &MensagemCPF);
    documento(servidores.fieldByName(QStringLiteral("PISPASEP")), kMascaraPIS, &PISAceito, &MensagemPIS);
    servidores.fieldByName(QStringLiteral("CEP")).setEditMask(kMascaraCEP);
    for (const char* d : {"D_ADMISSAO", "D_DEMISSAO", "D_NASCIMENTO", "D_RG", "D_PISPASEP"}) mascaraData(servidores, d);
    // This field gets no edit mask, so there is no empty mask to recognise. Blank text still
    // clears it, and the range of years applies as for the other dates.
    dataDigitada(servidores.fieldByName(QStringLiteral("D_CARTEIRA")), false);

    // mes_ and ano_ are read when a new employee is inserted, not now, so he gets the period last
    // given to Abre.
    defaults = [this](DataSet& ds) {
        aplicaPadroes(ds, PadroesServidor());
        // The period its nested rows take.
        ds.fieldByName(QStringLiteral("MES")).setAsString(mes_);
        ds.fieldByName(QStringLiteral("ANO")).setAsString(ano_);
    };

    const QStringList idServidor{QStringLiteral("IDSERVIDOR")};
    // The period row and the events belong to one month and link by all three fields. Dependants
    // and leaves belong to the employee whatever the month and link by IDSERVIDOR alone.
    const QStringList periodo{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")};

    // ---- the period row
    {
        QStringList sql{QStringLiteral("SELECT")};
        // The alias is needed because the joined tables have columns of the same name: IDCARGO,
        // for one, is in both MENSAL and CARGOS.
        sql << colunas(colunasMensal(), QStringLiteral("A.")).join(QStringLiteral(", ")) +
                   QStringLiteral(", B.CARGO, C.CENTRO, D.FUNCAO, E.LOCACAO, F.PCCS");
        // Left joins keep the period row when one of its codes is empty or names no row; only the
        // name beside it is then missing. An inner join would make the whole row disappear.
        sql << QStringLiteral("FROM MENSAL A LEFT JOIN CARGOS B ON A.IDCARGO = B.IDCARGO LEFT JOIN CENTROS C ON "
                              "A.IDCENTRO = C.IDCENTRO LEFT JOIN FUNCOES D ON A.IDFUNCAO = D.IDFUNCAO LEFT JOIN LOCACOES "
                              "E ON A.IDLOCACAO = E.IDLOCACAO LEFT JOIN PCCS F ON A.IDPCCS = F.IDPCCS")
            << QStringLiteral("WHERE A.IDSERVIDOR=:IDSERVIDOR AND A.MES=:MES AND A.ANO=:ANO");
        mensal_ = conjunto(this, "cdsMensal", sql.join(QLatin1Char('\n')), "MENSAL");
        DataSet& m = *mensal_;
        chave(m, "IDSERVIDOR", 8);
        chave(m, "MES", 2);
        chave(m, "ANO", 4);
        const auto cs = colunasMensal();
        for (size_t i = 3; i < cs.size(); ++i) adiciona(m, cs[i]);
        for (const char* n : {"CARGO", "CENTRO", "FUNCAO", "LOCACAO", "PCCS"}) nomeJuntado(m, n, 100);
        // This list and tabelas run in parallel: entry i here is looked up in table i there, and
        // the loop below counts to 5. A new code needs an entry in both and a higher limit.
        const std::pair<const char*, const char*> codigos[] = {
            {"IDCARGO", "CARGO"}, {"IDCENTRO", "CENTRO"}, {"IDFUNCAO", "FUNCAO"}, {"IDLOCACAO", "LOCACAO"}, {"IDPCCS", "PCCS"}};
        const char* tabelas[] = {"CARGOS", "CENTROS", "FUNCOES", "LOCACOES", "PCCS"};
        for (size_t i = 0; i < 5; ++i) {
            const QString id = QString::fromLatin1(codigos[i].first), nome = QString::fromLatin1(codigos[i].second);
            attachForeignCode(m.fieldByName(id), 4, QString::fromLatin1(tabelas[i]), id, nome, nome);
        }
        // Each switch sets PREVIDENCIA from its own value without looking at the other. With
        // DESCONTA_INSS set to "S" it becomes "2"; setting DESCONTA_RPPS to "S" afterwards makes
        // it "1", and turning that one off gives "2" again.
        m.fieldByName(QStringLiteral("DESCONTA_INSS")).onChange = [](Field& f) {
            f.dataSet().fieldByName(QStringLiteral("PREVIDENCIA")).setAsString(PrevidenciaPorINSS(f.asString()));
        };
        m.fieldByName(QStringLiteral("DESCONTA_RPPS")).onChange = [](Field& f) {
            f.dataSet().fieldByName(QStringLiteral("PREVIDENCIA")).setAsString(PrevidenciaPorRPPS(f.asString()));
        };
        for (const char* d : {"D_SITUACAO", "D_OPCAOFGTS"}) mascaraData(m, d);
        // Must run after the fields are added. Choosing by scale gives the two ACIMA columns six
        // places and the other amounts two, so a new decimal column gets its format without being
        // named.
        for (int i = 0; i < m.fieldCount(); ++i) {
            Field& f = m.field(i);
            if (f.type() == FieldType::Decimal) f.setDisplayFormat(f.scale() == 6 ? kFormatoAcima : kFormatoValor);
        }
        m.fieldByName(QStringLiteral("I_DIASMATERNIDADE")).setDisplayFormat(QStringLiteral("00"));
        // The context is asked at each insertion, so the setting in force at that moment decides
        // the default, not the one from when the module was built.
        m.afterInsert = [](DataSet& d) { aplicaPadroes(d, PadroesMensal(ContextoDoGlobal().decimoAniversario)); };
        m.setMaster(&servidores, periodo);
    }

    // ---- the period's events
    {
        QStringList sql{QStringLiteral("SELECT")};
        sql << colunas(colunasFinanceiro(), QStringLiteral("A.")).join(QStringLiteral(", ")) +
                   QStringLiteral(", B.EVENTO, B.BASEHORAEXTRA, B.PENSAO_TIPO");
        // The order puts events by PRIORIDADE first; IDEVENTO and TIPO settle ties, so rows of
        // equal priority come in a steady order.
        sql << QStringLiteral("FROM FINANCEIRO A LEFT JOIN EVENTOS B ON A.IDEVENTO = B.IDEVENTO")
            << QStringLiteral("WHERE A.IDSERVIDOR = :IDSERVIDOR AND A.MES = :MES AND A.ANO = :ANO ORDER BY A.PRIORIDADE, "
                              "A.IDEVENTO, A.TIPO");
        financeiro_ = conjunto(this, "cdsFinanceiro", sql.join(QLatin1Char('\n')), "FINANCEIRO");
        DataSet& f = *financeiro_;
        chave(f, "IDSERVIDOR", 8);
        chave(f, "MES", 2);
        chave(f, "ANO", 4);
        chave(f, "IDEVENTO", 3);
        const auto cs = colunasFinanceiro();
        for (size_t i = 4; i < cs.size(); ++i) adiciona(f, cs[i]);
        dataDigitada(f.fieldByName(QStringLiteral("D_DATA")), false);
        nomeJuntado(f, "EVENTO", 100);
        nomeJuntado(f, "BASEHORAEXTRA", 1);
        nomeJuntado(f, "PENSAO_TIPO", 2);
        for (int i = 0; i < f.fieldCount(); ++i)
            if (f.field(i).type() == FieldType::Decimal) f.field(i).setDisplayFormat(kFormatoValor);
        f.fieldByName(QStringLiteral("IDEVENTO")).onChange = [this](Field& fld) {
            const QString t = fld.asString();
            // Padding as for the other codes: "5" becomes "05", then "005". The passes that only
            // pad return before the query.
            if (t.size() < 3) {
                fld.setAsString(QStringLiteral("0") + t);
                return;
            }
            QString evento, tipo;
            // Starts as a null value, and stays so when the event is not found or has no priority,
            // so that a missing priority is not stored as 0.
            db::Value prioridade;
            db::Transaction tr(*connection(), {.readOnly = true});
            db::Statement s(tr, QStringLiteral("SELECT EVENTO, TIPO, PRIORIDADE FROM EVENTOS WHERE IDEVENTO = ?"));
            s.bind(1, t);
            s.execute();
            if (s.next()) {
                evento = s.text(1);
                tipo = s.text(2);
                if (!s.isNull(3)) prioridade = db::Value{s.integer(3)};
            }
            tr.commit();
            // An unknown code empties all three fields. TIPO and PRIORIDADE are columns of
            // FINANCEIRO and are stored with the row, while EVENTO is only shown.
            DataSet& d = fld.dataSet();
            d.fieldByName(QStringLiteral("EVENTO")).setAsString(evento);
            d.fieldByName(QStringLiteral("TIPO")).setAsString(tipo);
            d.fieldByName(QStringLiteral("PRIORIDADE")).setValue(prioridade);
        };
        f.afterInsert = [this](DataSet& d) {
            // The period is taken from the record, which also supplies the row's key, so the date
            // belongs to the same month as the row.
            const DataSet& s = record();
            const QString mes = s.fieldByName(QStringLiteral("MES")).asString();
            const QString ano = s.fieldByName(QStringLiteral("ANO")).asString();
            aplicaPadroes(d, PadroesFinanceiro(regras::DataDoLancamento(*connection(), mes, ano)));
        };
        // A period above "12" without its SEFIP competence gives the row no
        // date; it is refused rather than dated from nothing.
        f.beforePost = [](DataSet& d) {
            // Checks new rows only: a stored event without a date can still be edited and posted.
            if (d.state() == dataset::State::Insert && d.fieldByName(QStringLiteral("D_DATA")).isNull())
                throw dataset::DataSetError(dataset::ErrorKind::InvalidValue, regras::MensagemCompetenciaSefip(),
                                            QStringLiteral("D_DATA"));
        };
        f.setMaster(&servidores, periodo);
    }

    // ---- dependants
    {
        dependentes_ = conjunto(this, "cdsDependentes",
                                QStringLiteral("SELECT ") +
                                    colunas(colunasDependentes(), QStringLiteral("A.")).join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM DEPENDENTES A WHERE A.IDSERVIDOR=:IDSERVIDOR"),
                                "DEPENDENTES");
        DataSet& d = *dependentes_;
        chave(d, "IDSERVIDOR", 8);
        chave(d, "IDDEPENDENTE", 3);
        const auto cs = colunasDependentes();
        for (size_t i = 2; i < cs.size(); ++i) adiciona(d, cs[i]);
        attachLeftFill(d.fieldByName(QStringLiteral("IDDEPENDENTE")));
        mascaraData(d, "D_NASCIMENTO");
        for (const char* n : {"D_INSS", "D_IRRF", "D_RPPS"}) mascaraData(d, n, false);
        d.fieldByName(QStringLiteral("D_NASCIMENTO")).onChange = [](Field& f) {
            // Runs on any change of the birth date and replaces all three dates, including ones
            // typed by hand. Born on 29/02/2012, a dependant gets 28/02/2026 for D_INSS and D_RPPS
            // and 28/02/2033 for D_IRRF. A cleared birth date passes on three null dates.
            const PrazosDependente p = PrazosDoDependente(f.isNull() ? QDate() : f.asDate());
            DataSet& ds = f.dataSet();
            ds.fieldByName(QStringLiteral("D_INSS")).setAsDate(p.inss);
            ds.fieldByName(QStringLiteral("D_RPPS")).setAsDate(p.rpps);
            ds.fieldByName(QStringLiteral("D_IRRF")).setAsDate(p.irrf);
        };
        // A dependant's CPF reaches the DIRF: checked like the employee's when given.
        documento(d.fieldByName(QStringLiteral("CPF_DEP")), kMascaraCPF, &CPFAceito, &MensagemCPF);
        d.afterInsert = [](DataSet& ds) { aplicaPadroes(ds, PadroesDependente()); };
        chaveUnica(d, "IDDEPENDENTE");
        d.setMaster(&servidores, idServidor);
    }

    // ---- leaves and maternity leaves
    const auto afastamentos = [&](const char* nome, const char* tabela, bool sefip) {
        QString sql = QStringLiteral("SELECT IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO");
        if (sefip) sql += QStringLiteral(", MOVIMENTO_SEFIP");
        sql += QStringLiteral(" FROM %1 WHERE IDSERVIDOR = :IDSERVIDOR").arg(QString::fromLatin1(tabela));
        DataSet* ds = conjunto(this, nome, sql, tabela);
        chave(*ds, "IDSERVIDOR", 8);
        chave(*ds, "MOVIMENTO", 2);
        ds->addField(QStringLiteral("D_AFASTAMENTO"), FieldType::Date);
        ds->addField(QStringLiteral("D_RETORNO"), FieldType::Date);
        if (sefip) ds->addField(QStringLiteral("MOVIMENTO_SEFIP"), FieldType::String, 2);
        attachLeftFill(ds->fieldByName(QStringLiteral("MOVIMENTO")));
        mascaraData(*ds, "D_AFASTAMENTO");
        mascaraData(*ds, "D_RETORNO");
        chaveUnica(*ds, "MOVIMENTO");
        ds->setMaster(&servidores, idServidor);
        return ds;
    };
    sustado_ = afastamentos("cdsSustado", "SUSTADO", true);
    sustado_->afterInsert = [](DataSet& ds) { aplicaPadroes(ds, PadroesSustado()); };
    maternidade_ = afastamentos("cdsMaternidade", "MATERNIDADE", false);

    dmServidores = this;
    // Compared as an address only: a later module may have taken the place meanwhile.
    connect(this, &QObject::destroyed, [self = static_cast<const void*>(this)] {
        // The destroyed signal comes from the QObject destructor, when this class's own part is
        // already gone, so no member of the module may be used here.
        if (dmServidores == self) dmServidores = nullptr;
    });
}

// um is the registration number. The period is kept as well as passed on, because rereading after
// a save or a delete, the defaults of a new employee and the limit on absences all use it.
void TdmServidores::Abre(const QString& um, const QString& mes, const QString& ano) {
    mes_ = mes;
    ano_ = ano;
    DataSet& s = record();
    // Closed before the parameters change and opened after all three are set, so the record and
    // its nested sets are never read with one employee and another's period. Opening also discards
    // the notes of an earlier calculation.
    s.close();
    s.setParam(QStringLiteral("MES"), mes);
    s.setParam(QStringLiteral("ANO"), ano);
    s.setParam(QStringLiteral("UM"), um);
    s.open();
}

std::optional<QString> TdmServidores::VerificaAfastamentosAbertos() const {
    for (DataSet* ds : {sustado_, maternidade_}) {
        // Only a row being edited is checked; one already posted is left alone. SUSTADO comes
        // before MATERNIDADE, so its message wins if both have wrong dates.
        if (!ds->isEditing()) continue;
        // The first argument is fixed at true, so the refusal meant for an employee who is only
        // being browsed cannot come from here.
        if (auto m = VerificaDatasAfastamento(true, ds->fieldByName(QStringLiteral("D_AFASTAMENTO")).asDate(),
                                              ds->fieldByName(QStringLiteral("D_RETORNO")).asDate()))
            return m;
    }
    return std::nullopt;
}

int TdmServidores::Grava() {
    // The nested rows are posted before the employee's own, so the apply below finds everything
    // typed. A post may throw, for instance on a repeated key or an event without a date, and then
    // nothing has been applied.
    for (DataSet* ds : {financeiro_, mensal_, dependentes_, sustado_, maternidade_})
        if (ds->isEditing()) ds->post();
    DataSet& s = record();
    if (s.isEditing()) s.post();
    const int falhas = s.applyUpdates(0);
    // Read again only after success, so a failed save leaves the typed values on screen. The count
    // goes back to the caller, 0 meaning saved.
    if (falhas == 0) LeDeNovo();
    return falhas;
}

// Deletes the employee with his rows in the dependent tables, all in one transaction. The caller
// gets done set to true, or a refusal that tells apart no record open, other bonds naming this
// one, a row already gone and a database error.
dataset::RemoveOutcome TdmServidores::ExcluiServidor() {
    dataset::RemoveOutcome out;
    DataSet& s = record();
    if (!s.isActive() || s.isEmpty()) {
        out.refusal.table = spec().table;
        out.refusal.operation = QStringLiteral("DELETE");
        out.refusal.rowNotFound = true;
        return out;
    }
    // Copied now, because the pending changes are dropped and the record is reopened below while
    // the number is still needed.
    const QString id = keyField().asString();
    try {
        db::Transaction t(*connection());
        // A main bond others name stays: gone, it would leave them naming a
        // bond no longer in the registry, gathered into one person whatever
        // their CPFs.
        QStringList nomeiam;
        // A bond that names itself as main bond is left out by the second condition; otherwise it
        // could never be deleted.
        db::Statement n(t, QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES WHERE VINCULO_PRINCIPAL = ?"
                                          " AND IDSERVIDOR <> ? ORDER BY IDSERVIDOR"));
        n.bind(1, id);
        n.bind(2, id);
        n.execute();
        while (n.next()) nomeiam << n.text(1).trimmed();
        if (!nomeiam.isEmpty()) {
            t.rollback();
            out.refusal.table = spec().table;
            out.refusal.operation = QStringLiteral("DELETE");
            out.refusal.explanation = servidores::MensagemExclusaoDeVinculoPrincipal(id.trimmed(), nomeiam);
            return out;
        }
        // Only IDSERVIDOR is matched, so the rows of every month go, not just those of the period
        // on screen. The employee's own row is deleted last, and if it turns out to be missing,
        // these deletes are rolled back too.
        for (const char* tabela : {"FINANCEIRO", "MENSAL", "DEPENDENTES", "SUSTADO", "MATERNIDADE", "GRUPOSSERVIDORES",
                                   "LANCAMENTOS_DEIXADOS"}) {
            db::Statement d(t, QStringLiteral("DELETE FROM %1 WHERE IDSERVIDOR = ?").arg(QString::fromLatin1(tabela)));
            d.bind(1, id);
            d.execute();
        }
        db::Statement d(t, QStringLiteral("DELETE FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        d.bind(1, id);
        d.execute();
        if (d.affected() == 0) {
            // Gone at another station meanwhile: nothing of this delete stays.
            t.rollback();
            out.refusal.table = spec().table;
            out.refusal.operation = QStringLiteral("DELETE");
            out.refusal.rowNotFound = true;
            out.refusal.changedElsewhere = true;
            return out;
        }
        t.commit();
    } catch (const db::DbError& e) {
        out.refusal.table = spec().table;
        out.refusal.operation = QStringLiteral("DELETE");
        out.refusal.kind = e.kind();
        // A lock conflict is reported as a change made elsewhere, because another transaction
        // holds the row; other errors keep only their own kind and message.
        out.refusal.changedElsewhere = e.kind() == db::ErrorKind::LockConflict;
        out.refusal.message = e.message();
        out.refusal.sqlcode = e.sqlcode();
        return out;
    }
    // Edits still pending belong to a row that no longer exists, so they are dropped before the
    // record is opened again.
    s.cancelUpdates();
    // Reading the deleted number finds no row, which empties the record and its nested sets while
    // keeping the period.
    Abre(id, mes_, ano_);
    out.done = true;
    return out;
}

// No value means that the employee has no row in that period, which differs from a row with empty
// codes. The pairs are column name and code, in the order of kColunas, read from the database and
// not from the screen.
std::optional<std::vector<std::pair<QString, QString>>> TdmServidores::CodigosDoPeriodo(const QString& mes,
                                                                                        const QString& ano) const {
    // The names come from this list only.
    static const char* const kColunas[] = {"IDCARGO", "IDCENTRO", "IDFUNCAO", "IDLOCACAO", "IDPCCS"};
    QStringList colunas;
    for (const char* c : kColunas) colunas << QString::fromLatin1(c);
    db::Transaction t(*connection(), {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT %1 FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
                           .arg(colunas.join(QStringLiteral(", "))));
    s.bind(1, keyField().dataSet().fieldByName(QStringLiteral("IDSERVIDOR")).asString());
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    std::optional<std::vector<std::pair<QString, QString>>> codigos;
    if (s.next()) {
        codigos.emplace();
        // Result columns count from 1 and the list from 0, hence i + 1; both follow the order in
        // which the SELECT was built.
        for (int i = 0; i < colunas.size(); ++i) codigos->emplace_back(colunas[i], s.text(i + 1));
    }
    t.commit();
    return codigos;
}

// The checks stop at the first refusal, which comes back in recusa. Nothing is written before
// passos.grava, so up to that point a return leaves the database as it was. The values to check
// are read once, at the start, and later steps use that copy.
TdmServidores::ResultadoSalvar TdmServidores::Salva(const Salvamento& passos) {
    ResultadoSalvar r;
    const servidores::DadosSalvar dados = DadosDoRegistro();
    // The assignment inside the condition is intended: it keeps the refusal for the caller, and an
    // empty optional counts as false and lets the save go on.
    if ((r.recusa = servidores::VerificaAntesDoCalculo(dados))) return r;
    // The calculation is the save's own: once the record is written, in the
    // same transaction (the calculation's part of the apply). None of the
    // checks below reads what it gives, so it is taken once, there.
    if ((r.recusa = servidores::VerificaDepoisDoCalculo(dados))) return r;
    // A false answer ends the save with no recusa set, so the caller cannot tell it from a refusal
    // by looking there. Without a confere the step is skipped.
    if (passos.confere && !passos.confere()) return r;
    // A centre or location that names nothing would leave the employee out of
    // every output chosen by group; the form's required check has named an
    // empty location by then.
    if ((r.recusa = servidores::VerificaChavesDoPeriodo(dados.chavesDoPeriodo))) return r;
    // The run gathers a person's bonds under one CPF: a link the CPF does not
    // bear would have it tax each bond on its own, behind the clerk's back.
    if ((r.recusa = RecusaDoVinculoPrincipal())) return r;
    // A detail row its own post refuses (an event row with no date to take) says why.
    for (dataset::DataSet* d : {financeiro_, mensal_}) {
        try {
            // The message of the exception becomes the refusal, with no control to focus. A set
            // already posted before the failing one stays posted in memory; nothing has reached
            // the database yet.
            if (d->isEditing()) d->post();
        } catch (const dataset::DataSetError& e) {
            r.recusa = servidores::Recusa{e.message(), {}};
            return r;
        }
    }
    dataset::DataSet& s = cdsServidores();
    // Asked only for a new employee, since an existing one would find his own row. The number may
    // have been taken at another station after it was proposed, so it is checked again just before
    // the write.
    if (s.state() == dataset::State::Insert &&
        referenceCount(QStringLiteral("SERVIDORES"), QStringLiteral("IDSERVIDOR"),
                       s.fieldByName(QStringLiteral("IDSERVIDOR")).value()) > 0) {
        r.desfecho = Desfecho::MatriculaExistente;
        return r;
    }
    // Without a grava, or when it answers false, the outcome is not set to Gravado and the record
    // is not read again, so what was typed remains.
    if (passos.grava && passos.grava()) {
        r.desfecho = Desfecho::Gravado;
        LeDeNovo();
    }
    return r;
}

// Looks both ways: at the main bond this employee names, and at the bonds that name him. His own
// CPF and main bond are taken from the screen and the others' from the database, so a change is
// tested before it is stored. Either side may break the rule: a new CPF here can part him from
// bonds whose own records were not touched.
std::optional<servidores::Recusa> TdmServidores::RecusaDoVinculoPrincipal() const {
    using servidores::AParte;
    const DataSet& s = keyField().dataSet();
    if (!s.isActive() || s.isEmpty()) return std::nullopt;
    const QString id = keyField().asString().trimmed();
    const QString cpf = s.fieldByName(QStringLiteral("CPF")).asString();
    QString nomeado = s.fieldByName(QStringLiteral("VINCULO_PRINCIPAL")).asString().trimmed();
    // Naming himself, he names none.
    if (nomeado == id) nomeado.clear();
    QStringList partidos, encadeados;
    QString principalDoNomeado;
    db::Transaction t(*connection(), {.readOnly = true});
    if (!nomeado.isEmpty()) {
        db::Statement q(t, QStringLiteral("SELECT CPF, VINCULO_PRINCIPAL FROM SERVIDORES WHERE IDSERVIDOR = ?"));
        q.bind(1, nomeado);
        q.execute();
        // A named bond that is not in the registry brings no refusal here, since there is no CPF
        // to compare.
        if (q.next()) {
            const servidores::Nomeado dele{q.text(1), q.text(2)};
            const AParte a = servidores::VinculoAParte(nomeado, cpf, dele);
            if (a == AParte::DeOutroCpf) partidos << id + QStringLiteral(" (") + nomeado + QLatin1Char(')');
            if (a == AParte::DeSecundario) principalDoNomeado = dele.principal.trimmed();
        }
        while (q.next()) {}
    }
    // The bonds naming him, through the index on VINCULO_PRINCIPAL.
    db::Statement q(t, QStringLiteral("SELECT IDSERVIDOR, CPF FROM SERVIDORES WHERE VINCULO_PRINCIPAL = ?"
                                      " AND IDSERVIDOR <> ? ORDER BY IDSERVIDOR"));
    q.bind(1, id);
    q.bind(2, id);
    q.execute();
    while (q.next()) {
        const QString outro = q.text(1).trimmed();
        // The roles are reversed: the other bond is the one that names, and this employee is the
        // one named. If 00000017 names 00000005 and 00000005 is now given 00000006 as its main
        // bond, 00000017 would be left naming a secondary bond and goes into encadeados.
        const AParte a = servidores::VinculoAParte(id, q.text(2), servidores::Nomeado{cpf, nomeado});
        if (a == AParte::DeOutroCpf) partidos << outro + QStringLiteral(" (") + id + QLatin1Char(')');
        if (a == AParte::DeSecundario) encadeados << outro;
    }
    t.commit();
    // One refusal is given at a time: first links across different CPFs, from either direction,
    // then a main bond that is itself secondary, and last the bonds that name this one.
    if (!partidos.isEmpty()) return servidores::Recusa{servidores::MensagemVinculoDeOutroCpf(partidos), {}};
    // A chain of main bonds would leave whose person each bond is to be guessed.
    if (!principalDoNomeado.isEmpty())
        return servidores::Recusa{servidores::MensagemVinculoPrincipalSecundario(id, nomeado, principalDoNomeado), {}};
    if (!encadeados.isEmpty())
        return servidores::Recusa{servidores::MensagemVinculoPrincipalDeOutros(id, encadeados), {}};
    return std::nullopt;
}

void TdmServidores::LeDeNovo() {
    DataSet& s = record();
    // Does nothing while the record is being edited, because opening it again would lose what was
    // typed.
    if (!s.isActive() || s.isEmpty() || s.isEditing()) return;
    Abre(keyField().asString(), mes_, ano_);
}

std::optional<QString> TdmServidores::ProximaMatricula() const {
    db::Transaction t(*connection(), {.readOnly = true});
    // MAX compares text, which gives the highest number only because the codes are filled to eight
    // digits: "00000010" sorts after "00000009", while "9" would sort after "10". An empty table
    // gives "00000000", and so the first number is "00000001". The number is not reserved, which
    // is why Salva looks for it again when inserting.
    db::Statement s(t, QStringLiteral("SELECT COALESCE(MAX(IDSERVIDOR),'00000000') AS MATRICULA FROM SERVIDORES"));
    s.execute();
    const QString maior = s.next() ? s.text(1) : QString();
    t.commit();
    return servidores::ProximaMatricula(maior);
}

bool TdmServidores::CentroPermitido(const QString& idCentro) const {
    // An empty centre is refused without a query. Callers that want to let it pass, as
    // DireitoDeAlterar does, must test for it first.
    if (vazio(idCentro)) return false;
    db::Transaction t(*connection(), {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT IDCENTRO FROM USUARIOS_CENTROS WHERE IDUSUARIO = ? AND IDCENTRO = ?"));
    s.bind(1, ContextoDoGlobal().codigoUsuario);
    s.bind(2, idCentro);
    s.execute();
    const bool achou = s.next();
    t.commit();
    return achou;
}

// The centre as stored for the record's period, whatever is now typed on screen. Empty when there
// is no record or no period row yet, as for a new employee.
QString TdmServidores::CentroGravado() const {
    const DataSet& s = keyField().dataSet();
    if (!s.isActive() || s.isEmpty()) return {};
    db::Transaction t(*connection(), {.readOnly = true});
    db::Statement q(t, QStringLiteral("SELECT IDCENTRO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?"));
    q.bind(1, s.fieldByName(QStringLiteral("IDSERVIDOR")).value());
    q.bind(2, s.fieldByName(QStringLiteral("MES")).value());
    q.bind(3, s.fieldByName(QStringLiteral("ANO")).value());
    q.execute();
    const QString centro = q.next() ? q.text(1) : QString();
    t.commit();
    return centro;
}

namespace {
// The counterpart of CentroGravado: the value held in the set, which may have been typed and not
// yet saved.
QString centroNaTela(const DataSet& m) {
    if (!m.isActive() || m.isEmpty()) return {};
    return m.fieldByName(QStringLiteral("IDCENTRO")).asString();
}
}  // namespace

// The user needs the right to both centres, the one typed and the one stored. With a right to
// "0001" only, an employee stored under "0002" cannot be taken over by typing "0001" and saving.
// When nothing is stored yet, the typed centre alone decides.
bool TdmServidores::DireitoDeGravar() const {
    if (!CentroPermitido(centroNaTela(*mensal_))) return false;
    const QString gravado = CentroGravado();
    return vazio(gravado) || CentroPermitido(gravado);
}

// An empty centre is let through here, so that an employee without one can be opened for change
// and given one; saving then still demands a permitted centre.
bool TdmServidores::DireitoDeAlterar() const {
    const QString centro = centroNaTela(*mensal_);
    return vazio(centro) || CentroPermitido(centro);
}

// Stricter than the right to change: with no centre on the period row, or no period row at all,
// deleting is refused.
bool TdmServidores::DireitoDeExcluir() const { return CentroPermitido(centroNaTela(*mensal_)); }

// Collects what Salva checks. The list of required fields is left empty, because the edits live on
// the form, which does its own check through passos.confere.
DadosSalvar TdmServidores::DadosDoRegistro() const {
    DadosSalvar d;
    const DataSet& s = keyField().dataSet();
    // With no record the defaults go back, and centroPermitido is false among them, so the very
    // first check refuses.
    if (!s.isActive() || s.isEmpty()) return d;
    d.centroPermitido = DireitoDeGravar();
    d.idServidor = keyField().asString();
    if (mensal_->isActive() && !mensal_->isEmpty()) d.situacao = mensal_->fieldByName(QStringLiteral("SITUACAO")).asString();
    d.pispasep = s.fieldByName(QStringLiteral("PISPASEP")).asString();
    d.admissaoInformada = !s.fieldByName(QStringLiteral("D_ADMISSAO")).isNull();
    if (mensal_->isActive() && !mensal_->isEmpty()) {
        // The upper limit for absences comes from the period's days set next. If no date can be
        // found for the period, diasPeriodo stays 0 and the absences are not checked.
        d.faltas = mensal_->fieldByName(QStringLiteral("N_FALTAS")).asDecimal();
        // The period's days: 30 in a commercial month, else the length of its
        // month (the SEFIP month above "12").
        if (ContextoDoGlobal().mesComercial)
            d.diasPeriodo = 30;
        else if (const auto data = regras::DataDoLancamento(*connection(), mes_, ano_))
            d.diasPeriodo = data->day();
        for (const servidores::ChaveCadastrada& c : servidores::ChavesCadastradas()) {
            const QString campo = QString::fromLatin1(c.campo);
            const dataset::Field& f = mensal_->fieldByName(campo);
            const QString codigo = f.asString();
            // A blank code is marked as not registered without a query. Otherwise the registry is
            // searched in the column that has the same name as the field.
            const bool cadastrado =
                !vazio(codigo) && referenceCount(QString::fromLatin1(c.tabela), campo, f.value()) > 0;
            // Keeps a pointer into the list returned by ChavesCadastradas, so that list must
            // outlive the collected data.
            d.chavesDoPeriodo.push_back({&c, codigo, cadastrado});
        }
    }
    return d;
}

// Tells whether the period can be worked on, from its open flag and from how many period rows
// exist. The counting is done here, the decision in DecideFolhaAberta.
EstadoFolha TdmServidores::EstadoDaFolha(const QString& mes, const QString& ano) const {
    db::Connection& c = *connection();
    // A closed period is settled at once; the zeros stand for counts that were not taken.
    if (!regras::PeriodoAberto(c, mes, ano)) return DecideFolhaAberta(false, 0, 0);
    db::Transaction t(c, {.readOnly = true});
    db::Statement p(t, QStringLiteral("SELECT COALESCE(COUNT(A.IDSERVIDOR),0) FROM MENSAL A WHERE A.MES = ? AND A.ANO = ?"));
    p.bind(1, mes);
    p.bind(2, ano);
    p.execute();
    const qint64 doPeriodo = p.next() ? p.integer(1) : 0;
    qint64 total = 0;
    // The rows of all periods are counted only when this one has none, which spares a count over
    // the whole table in the usual case. A total of 0 passed along with rows in the period
    // therefore means not counted.
    if (doPeriodo == 0) {
        db::Statement a(t, QStringLiteral("SELECT COALESCE(COUNT(A.IDSERVIDOR),0) FROM MENSAL A"));
        a.execute();
        total = a.next() ? a.integer(1) : 0;
    }
    t.commit();
    return DecideFolhaAberta(true, doPeriodo, total);
}
