/*
 * Plans the filling of a new company's payroll database: which tables are emptied, which rows of a
 * source database go into them and which are set aside. PlanejaEmpresaNovaDoArquivo opens the
 * transactions and hands them to PlanejaEmpresaNova, which reads the source first and then adds
 * deletions and insertions to one Plano, step by step. Without a source the same walk plans just
 * the deletions. Staff rows get new numbers, and their period rows are built in the same loop,
 * then held back until the staff insertion has told which employees were set aside.
 */
#include "imports/EmpresaNova.h"

#include <QStringBuilder>
#include <iterator>
#include <optional>
#include <set>

#include "imports/BancoAntigo.h"


namespace migracao {

namespace {

// Each label names a step of the plan, not a table: CENTROS and USUARIOS_CENTROS share kCentros,
// and the tables of TabelasDoServidor go under kServidores.
const QString kFuncoes = QStringLiteral("F U N Ç Õ E S");
const QString kCentros = QStringLiteral("C E N T R O S  D E  C U S T O");
const QString kEventos = QStringLiteral("E V E N T O S");
const QString kCargos = QStringLiteral("C A R G O S");
const QString kParametros = QStringLiteral("P A R Â M E T R O S");
const QString kLocacoes = QStringLiteral("L O C A Ç Õ E S");
const QString kServidores = QStringLiteral("S E R V I D O R E S");
const QString kMensal = QStringLiteral("M E N S A L");

// Keyed by the employee: emptied with the staff.
const QStringList& TabelasDoServidor() {
    static const QStringList t = {QStringLiteral("FINANCEIRO"),       QStringLiteral("DEPENDENTES"),
                                  QStringLiteral("SUSTADO"),          QStringLiteral("MATERNIDADE"),
                                  QStringLiteral("GRUPOSSERVIDORES"), QStringLiteral("RUBRI_CONSIGNADOS")};
    return t;
}

QString texto(const db::Value& v) { return db::toText(v).trimmed(); }

// "00000001": the new staff numbers, eight digits.
QString Numero8(int n) {
    QString r(8, u'0');
    // Digits are laid from the right until n runs out, over a text already full of zeros: 123 puts
    // 3, 2 and 1 at positions 7, 6 and 5 and gives "00000123". Zero leaves the text as it is, and
    // a ninth digit would be dropped on the left.
    for (qsizetype i = 7; i >= 0 && n > 0; --i, n /= 10) r[i] = QChar(u'0' + n % 10);
    return r;
}

// The first letter of a value (NULL stays NULL). The codes repeat from row to
// row: each letter's string is made once and shared by the rows.
class PrimeirasLetras {
public:
    db::Value operator()(const db::Value& x) {
        if (db::isNull(x)) return {};
        const QString t = texto(x);
        if (t.size() <= 1) return t;
        const char16_t c = t.front().unicode();
        // The array has a slot for codes 0 to 255; a first character beyond that is cut afresh
        // each time instead of indexing outside it.
        if (c >= std::size(letras_)) return t.left(1);
        QString& r = letras_[c];
        // A null QString marks a slot not filled yet. The text has two characters or more here, so
        // a filled slot is not null and is made once.
        if (r.isNull()) r = t.left(1);
        return r;
    }

private:
    QString letras_[256];
};

}  // namespace

const ConstantesEmpresaNova& Constantes() {
    static const ConstantesEmpresaNova c = [] {
        ConstantesEmpresaNova k;
        k.mes = QStringLiteral("01");
        k.ano = QStringLiteral("2018");
        k.descricao = QStringLiteral("FOLHA JANEIRO/2018");
        k.mesInformacao = QStringLiteral("12");
        k.anoInformacao = QStringLiteral("2017");
        k.mesSefip = QStringLiteral("01");
        k.anoSefip = QStringLiteral("2018");
        k.situacao = QStringLiteral("ABERTA");
        k.dataSituacao = QDate(2018, 1, 1);
        k.mensagem = QStringLiteral("BOM TRABALHO!");
        k.mensagemAniversario = QStringLiteral("FELIZ ANIVERSÁRIO E MUITAS FELICIDADES!");
        k.centro = QStringLiteral("0001");
        k.nomeCentro = QStringLiteral("CENTRO DE CUSTO GERAL");
        k.categoriaSefip = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
        k.sexo = QStringLiteral("M");
        k.estadoCivil = QStringLiteral("S");
        k.regime = QStringLiteral("01");
        k.mascaraPis = QStringLiteral("###.#####.##.#");
        return k;
    }();
    return c;
}

// The order is that of the steps in PlanejaEmpresaNova, from functions to period rows; keep the
// two alike when a step moves.
const QStringList& RotulosEmpresaNova() {
    static const QStringList r = {kFuncoes, kCentros, kEventos, kCargos, kParametros, kLocacoes, kServidores, kMensal};
    return r;
}

QString RotuloEmpresaNovaInicial() { return QStringLiteral("Importa Orçamento"); }

QString MensagemEmpresaNovaConcluida(const Plano& plano) {
    QString m = QStringLiteral("Importação concluida!");
    const TabelaPlano* centros = plano.procura(QStringLiteral("CENTROS"));
    // The sentence about the centre depends on a row having gone into CENTROS: a run that just
    // empties plans no insertion there.
    if (centros && centros->copiadas > 0)
        m += QStringLiteral(" O centro de custo %1 (%2) foi cadastrado na unidade padrão, e as folhas de %3/%4 dos "
                            "servidores importados estão nele.")
                 .arg(Constantes().centro, Constantes().nomeCentro, Constantes().mes, Constantes().ano);
    return m;
}

// Punctuation is dropped and the digits laid into the mask again, so "12345678901" and
// "123.45678.90-1" both give "123.45678.90.1". With fewer or more than eleven digits the trimmed
// text comes back as it was.
QString MascaraPIS(const QString& pis) {
    const QString t = pis.trimmed();
    // The digits gathered in place: one string made per employee, the masked one.
    char16_t digitos[11];
    qsizetype n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') continue;
        // Tested before the store: a twelfth digit would otherwise be written past the end of
        // digitos.
        if (n == 11) return t;
        digitos[n++] = c.unicode();
    }
    if (n != 11) return t;
    QString r = Constantes().mascaraPis;
    qsizetype i = 0;
    // The mask has eleven '#' and n is eleven here, so i stays inside digitos; a change to
    // mascaraPis must keep that count.
    for (QChar& c : r)
        if (c == u'#') c = QChar(digitos[i++]);
    return r;
}

// A null origem means emptying without loading. Within a step the deletion is planned before the
// insertion. An impediment returns early with the plan unfinished, so plano.impedimento has to be
// looked at before the rest is used.
Plano PlanejaEmpresaNova(db::Transaction* origem, db::Transaction& destino, const QStringList& eventosSistema,
                         const UnidadePadrao& unidade) {
    const ConstantesEmpresaNova& k = Constantes();
    Plano plano;
    // The codes listed are the events that step 3 spares. With an empty list the condition there
    // would read "NOT IN ()", naming no event to keep, so the plan stops before any table is
    // looked at.
    if (eventosSistema.isEmpty()) {
        plano.impedimento = carga::Recusa{0, {}, {}, QStringLiteral("Os eventos do sistema não estão definidos.")};
        return plano;
    }
    const QStringList existentes = TabelasDoUsuario(destino);

    // The source first: a table or key it lacks stops everything before any count.
    LeituraOrigem cargos, lotacoes, servidores;
    // The order counts, as step 7 reads these by position: MATRICULA is 0, NOME to NOMEMAE 1 to 6,
    // PISPASEP 7, TITULO to CONTACORRENTE 8 to 12, the two codes cut to their first letter 13 and
    // 14, then CODCARGO, CODLOTACAO and SITUACAO 15 to 17. A column added in the middle shifts the
    // indexes after it.
    const QStringList colServidores = {
        QStringLiteral("MATRICULA"),      QStringLiteral("NOME"),          QStringLiteral("CPF"),
        QStringLiteral("DATANASCIMENTO"), QStringLiteral("DATAADMISSAO"),  QStringLiteral("NOMEPAI"),
        QStringLiteral("NOMEMAE"),        QStringLiteral("PISPASEP"),      QStringLiteral("TITULO"),
        QStringLiteral("SECAO"),          QStringLiteral("ZONA"),          QStringLiteral("AGENCIA"),
        QStringLiteral("CONTACORRENTE"),  QStringLiteral("CODVINCULOEMPREGATICIO"),
        QStringLiteral("CODESCOLARIDADE"), QStringLiteral("CODCARGO"),    QStringLiteral("CODLOTACAO"),
        QStringLiteral("SITUACAO")};
    if (origem) {
        const QString codCargo = QStringLiteral("CODCARGO"), codLotacao = QStringLiteral("CODLOTACAO"),
                      matricula = QStringLiteral("MATRICULA");
        cargos = LeOrigem(*origem, QStringLiteral("CARGOS"), {codCargo, QStringLiteral("DESCRICAO")}, {codCargo},
                          {codCargo}, {codCargo});
        lotacoes = LeOrigem(*origem, QStringLiteral("LOTACOES"), {codLotacao, QStringLiteral("DESCRICAO")},
                            {codLotacao}, {codLotacao}, {codLotacao});
        servidores = LeOrigem(*origem, QStringLiteral("SERVIDORES"), colServidores, {matricula}, {matricula}, {matricula});
        for (const LeituraOrigem* l : {&cargos, &lotacoes, &servidores}) {
            if (l->impedimento) {
                plano.impedimento = l->impedimento;
                return plano;
            }
        }
    }

    const auto esvazia = [&](const QString& tabela, const QString& rotulo, bool grupo) {
        if (existentes.contains(tabela)) PlanejaExclusao(destino, plano, tabela, rotulo, grupo);
    };

    // 1-3: functions, cost centres (and the users' rights to them), non-system events.
    esvazia(QStringLiteral("FUNCOES"), kFuncoes, false);
    esvazia(QStringLiteral("CENTROS"), kCentros, false);
    esvazia(QStringLiteral("USUARIOS_CENTROS"), kCentros, false);
    if (origem) {
        // Every period row written names this centre: it must be there, in a
        // unit of the organisation, or the per-unit outputs refuse everyone.
        LinhaOrigem c;
        c.chave = k.centro;
        c.valores = {k.centro, k.nomeCentro, unidade.codigo.isEmpty() ? db::Value() : db::Value(unidade.codigo),
                     unidade.cnpj.isEmpty() ? db::Value() : db::Value(unidade.cnpj)};
        PlanejaInsercao(destino, plano, QStringLiteral("CENTROS"), kCentros,
                        {QStringLiteral("IDCENTRO"), QStringLiteral("CENTRO"), QStringLiteral("CODIGO_UA"),
                         QStringLiteral("CNPJ_UA")},
                        {c}, Conversao::PorPrefixo);
    }
    {
        // One mark and one bound value for each code, in the same order: two codes give "IDEVENTO
        // NOT IN (?, ?)". EVENTOS does not go through esvazia because the system's rows stay, and
        // no step here fills it.
        QStringList marcas;
        std::vector<db::Value> codigos;
        for (const QString& c : eventosSistema) {
            marcas << QStringLiteral("?");
            codigos.emplace_back(c);
        }
        PlanejaExclusao(destino, plano, QStringLiteral("EVENTOS"), kEventos, false,
                        QStringLiteral("IDEVENTO NOT IN (%1)").arg(marcas.join(QStringLiteral(", "))), codigos);
    }

    // 4: jobs.
    esvazia(QStringLiteral("CARGOS"), kCargos, false);
    if (origem)
        PlanejaInsercao(destino, plano, QStringLiteral("CARGOS"), kCargos,
                        {QStringLiteral("IDCARGO"), QStringLiteral("CARGO")}, std::move(cargos.linhas), Conversao::PorPrefixo,
                        cargos.ausentes);

    // 5: the period of January 2018, whatever the source's ORGAO holds.
    esvazia(QStringLiteral("PARAMETROS"), kParametros, false);
    if (origem) {
        LinhaOrigem p;
        p.chave = k.mes + u'/' + k.ano;
        p.valores = {k.mes, k.ano, k.descricao, k.mesInformacao, k.anoInformacao, k.mesSefip, k.anoSefip,
                     k.situacao, k.dataSituacao, k.mensagem, k.mensagemAniversario};
        PlanejaInsercao(destino, plano, QStringLiteral("PARAMETROS"), kParametros,
                        {QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("DESCRICAO"),
                         QStringLiteral("MES_INFORMACAO"), QStringLiteral("ANO_INFORMACAO"), QStringLiteral("MES_SEFIP"),
                         QStringLiteral("ANO_SEFIP"), QStringLiteral("SITUACAO"), QStringLiteral("D_SITUACAO"),
                         QStringLiteral("MENSAGEM"), QStringLiteral("MENSAGEM_ANIVERSARIO")},
                        {p}, Conversao::PorPrefixo);
    } else {
        plano.avisos << QStringLiteral("Atenção: a tabela PARAMETROS fica vazia; cadastre um período antes de usar a "
                                       "folha.");
    }

    // 6: locations.
    esvazia(QStringLiteral("LOCACOES"), kLocacoes, false);
    if (origem)
        PlanejaInsercao(destino, plano, QStringLiteral("LOCACOES"), kLocacoes,
                        {QStringLiteral("IDLOCACAO"), QStringLiteral("LOCACAO")}, std::move(lotacoes.linhas),
                        Conversao::PorPrefixo, lotacoes.ausentes);

    // 7: the staff, and what was keyed by the old staff.
    esvazia(QStringLiteral("SERVIDORES"), kServidores, false);
    for (const QString& t : TabelasDoServidor()) esvazia(t, kServidores, true);
    // Filled in step 7 and planned in step 8: the period rows take their values while the source
    // rows are at hand, but wait for the outcome of the staff insertion.
    std::vector<LinhaOrigem> mensal;
    if (origem) {
        std::vector<LinhaOrigem> linhas;
        linhas.reserve(servidores.linhas.size());
        mensal.reserve(servidores.linhas.size());
        // The fixed flags as literals: every row shares them, nothing is allocated.
        static const QString kFixos[] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("S"),
                                         QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                                         QStringLiteral("S"), QStringLiteral("S")};
        PrimeirasLetras primeiro;
        int n = 0;
        for (LinhaOrigem& s : servidores.linhas) {
            // Every source row takes a number, even one set aside later.
            const QString id = Numero8(++n);
            auto& v = s.valores;
            LinhaOrigem l;
            // Old registration and new number, as in "MATRICULA 57 (00000003)". The number differs
            // in each row, which makes the key unique, and step 8 uses it to match period rows to
            // the employees set aside.
            l.chave = QStringLiteral("MATRICULA ") % s.chave % QStringLiteral(" (") % id % u')';
            std::vector<db::Value>& d = l.valores;
            d.reserve(27);
            d.emplace_back(id);
            // The values are moved, not copied: places 1 to 6 of v hold nothing to rely on until
            // the period row is laid over them below.
            for (int i = 1; i <= 6; ++i) d.push_back(std::move(v[size_t(i)]));
            d.push_back(db::isNull(v[7]) ? db::Value{} : db::Value{MascaraPIS(texto(v[7]))});
            for (int i = 8; i <= 12; ++i) d.push_back(std::move(v[size_t(i)]));
            // Eight values, for BANCO_AGENCIA_DIGITO to HOLERITE: two digits "0", then six flags
            // "S". The pushes must follow the column list below: 1 id, 6 moved, 1 PIS, 5 moved,
            // these 8, 2 letters and 4 constants make its 27.
            for (const QString& c : kFixos) d.emplace_back(c);
            d.push_back(primeiro(v[13]));
            d.push_back(primeiro(v[14]));
            for (const QString& c : {k.categoriaSefip, k.sexo, k.estadoCivil, k.regime}) d.emplace_back(c);
            // The period row goes in the vector the source row was read into:
            // what it still takes from it (job, location, situation) is at 15..17.
            LinhaOrigem m;
            m.chave = l.chave;
            // From here v becomes the period row. Places 0 to 6 are written and 15 to 17 read, so
            // nothing is overwritten before it is used; the staff row has already taken what it
            // needs.
            v[0] = id;
            v[1] = k.mes;
            v[2] = k.ano;
            v[3] = std::move(v[15]);
            v[4] = std::move(v[16]);
            v[5] = k.centro;
            v[6] = std::move(v[17]);
            // Drops the eleven places left of the 18 read, so that the row matches the seven
            // columns of MENSAL.
            v.resize(7);
            m.valores = std::move(v);
            linhas.push_back(std::move(l));
            mensal.push_back(std::move(m));
        }
        // Source columns NOME… read as NULL: named by their target columns.
        PlanejaInsercao(destino, plano, QStringLiteral("SERVIDORES"), kServidores,
                        {QStringLiteral("IDSERVIDOR"), QStringLiteral("SERVIDOR"), QStringLiteral("CPF"),
                         QStringLiteral("D_NASCIMENTO"), QStringLiteral("D_ADMISSAO"), QStringLiteral("PAI"),
                         QStringLiteral("MAE"), QStringLiteral("PISPASEP"), QStringLiteral("TITULO"),
                         QStringLiteral("TITULOSECAO"), QStringLiteral("TITULOZONA"), QStringLiteral("BANCO_AGENCIA"),
                         QStringLiteral("BANCO_CONTA"), QStringLiteral("BANCO_AGENCIA_DIGITO"),
                         QStringLiteral("BANCO_CONTA_DIGITO"), QStringLiteral("RAIS"), QStringLiteral("DIRF"),
                         QStringLiteral("SEFIP"), QStringLiteral("SICAP"), QStringLiteral("DECIMO"),
                         QStringLiteral("HOLERITE"), QStringLiteral("IDVINCULO"), QStringLiteral("IDESCOLARIDADE"),
                         QStringLiteral("CATEGORIA_SEFIP"), QStringLiteral("SEXO"), QStringLiteral("ESTADOCIVIL"),
                         QStringLiteral("REGIME")},
                        std::move(linhas), Conversao::PorPrefixo, servidores.ausentes);
    }

    // 8: one period row for each employee written.
    esvazia(QStringLiteral("MENSAL"), kMensal, false);
    if (origem) {
        // The staff rows the insertion set aside, by key. This relies on a refusal carrying the
        // chave of its row, the same text that step 7 copied into the period row.
        std::set<QString> separados;
        if (const TabelaPlano* s = plano.procura(QStringLiteral("SERVIDORES")))
            for (const carga::Recusa& r : s->separadas) separados.insert(r.chave);
        std::vector<LinhaOrigem> aceitas;
        std::vector<carga::Recusa> recusadas;
        for (LinhaOrigem& m : mensal) {
            // A period row whose employee is not written would name an IDSERVIDOR that the load
            // never put in SERVIDORES, so it is set aside too, with a reason of its own.
            if (separados.count(m.chave))
                recusadas.push_back({0, m.chave, {}, QStringLiteral("o servidor não foi copiado.")});
            else
                aceitas.push_back(std::move(m));
        }
        PlanejaInsercao(destino, plano, QStringLiteral("MENSAL"), kMensal,
                        {QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO"),
                         QStringLiteral("IDCARGO"), QStringLiteral("IDLOCACAO"), QStringLiteral("IDCENTRO"),
                         QStringLiteral("SITUACAO")},
                        std::move(aceitas), Conversao::PorPrefixo);
        TabelaPlano& tp = plano.tabela(QStringLiteral("MENSAL"));
        for (carga::Recusa& r : recusadas) tp.separadas.push_back(std::move(r));
    }
    return plano;
}

// With zerar no source is opened and the file, user and password go unused; the planner then gets
// a null source and plans deletions alone.
Plano PlanejaEmpresaNovaDoArquivo(std::unique_ptr<db::Connection>& conexao, const QString& arquivo, bool zerar,
                                  const QString& usuario, const QString& senha, db::Connection& destino,
                                  const QStringList& eventosSistema, const UnidadePadrao& unidade) {
    db::TransactionOptions leitura;
    leitura.readOnly = true;
    // Declared outside the branch to outlive it, and before the transaction: locals are destroyed
    // in reverse order, so the source transaction ends before the session it was opened on.
    std::optional<importacao::SessaoOrigem> origem;
    std::unique_ptr<db::Transaction> to;
    if (!zerar) {
        origem.emplace(conexao, arquivo, usuario, senha);
        to = std::make_unique<db::Transaction>(origem->conexao(), leitura);
    }
    // One snapshot of the program's database: the counts shown and the rows the write compares agree.
    db::Transaction td(destino, db::snapshotRead());
    return PlanejaEmpresaNova(to.get(), td, eventosSistema, unidade);
}

}  // namespace migracao
