/*
 * Turns one unit's payslips for a period into an SQL script for the web table. Le reads the
 * employees and their postings in one snapshot, Linhas adds running sums to each posting, and
 * Monta lays each resulting row out through Valores26 or Valores37 behind the DELETE line from
 * LinhaApaga. The variant in Selecao steers every stage: the filter, the amount column, the
 * columns and the rows deleted. Column names, values and query results are matched by position
 * alone, so a change in one list must be made in its partner too.
 */
#include "exchange/ContrachequeOnline.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include "core/Ext.h"
#include "core/uGlobalRotinas.h"
#include "payroll/Figuras.h"
#include "registries/CentrosSemUnidade.h"

namespace contrachequeonline {

using sqlscript::Value;

namespace {

// Named once because the DELETE and the INSERT must address the same table.
const QString kTabela = QStringLiteral("retornos");
constexpr int kLarguraColuna = 39;

// The selection both statements share. The centre slots and the rows'
// amount column come from this fixed choice, never from input.
QString origem(Variante v) {
    // The tests on D and H in the WHERE drop an employee with no active MENSAL row for the period
    // or no matching centre, although both tables are left-joined. The joins to B, C, E, F and G
    // do keep the employee when the registry row is absent. The centre is the one in the period's
    // row (D.IDCENTRO).
    QString sql = QStringLiteral(
        " FROM SERVIDORES A"
        " LEFT JOIN VINCULO B ON B.IDVINCULO = A.IDVINCULO"
        " LEFT JOIN BANCOS C ON C.IDBANCO = A.IDBANCO"
        " LEFT JOIN MENSAL D ON D.IDSERVIDOR = A.IDSERVIDOR AND D.MES = :MES AND D.ANO = :ANO"
        " LEFT JOIN LOCACOES E ON E.IDLOCACAO = D.IDLOCACAO"
        " LEFT JOIN CARGOS F ON F.IDCARGO = D.IDCARGO"
        " LEFT JOIN FUNCOES G ON G.IDFUNCAO = D.IDFUNCAO"
        " LEFT JOIN CENTROS H ON H.IDCENTRO = D.IDCENTRO"
        " WHERE D.SITUACAO = 'ATIVO' AND A.HOLERITE = 'S' AND H.CODIGO_UA = :CODIGOUA AND H.CNPJ_UA = :CNPJ");
    if (v == Variante::Centros) {
        // The parentheses hold the OR chain together: AND binds tighter, so without them the
        // second and later slots would select employees of other units and periods. The names run
        // CENTRO, CENTRO2 ... CENTRO7, and vincula must produce the same ones.
        sql += QStringLiteral(" AND (D.IDCENTRO = :CENTRO");
        for (int i = 2; i <= kSlotsCentros; ++i) sql += QStringLiteral(" OR D.IDCENTRO = :CENTRO%1").arg(i);
        sql += QLatin1Char(')');
    }
    return sql;
}

// SqlLancamentos both selects this column and filters it above zero, so the amount published is
// the one that was tested.
QString colunaValor(Variante v) {
    return v == Variante::Hospedado ? QStringLiteral("N_SALDO") : QStringLiteral("N_VALOR");
}

// Serves both statements, which therefore must use the same parameter names. The centre slots are
// bound for Centros only, since the other variants' SQL has no such parameters; index 0 goes to
// CENTRO and index 6 to CENTRO7.
void vincula(db::Statement& st, const Selecao& s) {
    st.bind(QStringLiteral("MES"), s.mes);
    st.bind(QStringLiteral("ANO"), s.ano);
    st.bind(QStringLiteral("CODIGOUA"), s.unidade.codigo);
    st.bind(QStringLiteral("CNPJ"), s.unidade.cnpj);
    if (s.variante == Variante::Centros)
        for (int i = 0; i < kSlotsCentros; ++i)
            st.bind(i == 0 ? QStringLiteral("CENTRO") : QStringLiteral("CENTRO%1").arg(i + 1), s.centros[size_t(i)]);
}

QString hifen(const QString& a, const QString& b) { return a + QLatin1Char('-') + b; }

// 5 March 2019 gives "2019/03/05"; a missing date keeps just the two separators.
QString admissao(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("//");
}

// Valores26 fills these by position, so a name added or moved here needs the same change there.
QStringList colunas26() {
    return {"cpf",       "ano",     "mes",      "item",       "matricula", "rg",        "pis_pasep",
            "servidor",  "cargo",   "locacao",  "admissao",   "regime",    "centro_custo", "banco",
            "agencia",   "conta",   "rubrica",  "descricao",  "a_i",       "referencia", "proventos",
            "descontos", "total_proventos", "total_descontos", "total_liquido", "m_consignavel"};
}

// The order Valores37 produces. It isn't the 26 columns with extras at the end: the unit's fields
// come in after "mes", and the margin stands before the net.
QStringList colunas37() {
    return {"cpf",        "ano",       "mes",       "cnpj",       "codigoua",        "item",
            "matricula",  "i_cnpj",    "mat_ant",   "cpf_a",      "rg",              "pis_pasep",
            "servidor",   "cargo",     "locacao",   "admissao",   "regime",          "centro_custo",
            "banco",      "agencia",   "conta",     "rubrica",    "descricao",       "a_i",
            "referencia", "proventos", "descontos", "total_proventos", "total_descontos", "m_consignavel",
            "total_liquido", "total_extenso", "nome_prefeitura", "topo_linha_01", "topo_linha_02", "ultima",
            "obs"};
}

// The unit's key in the hosted table: the first 25 characters of i_cnpj.
QString chaveUnidade(const Unidade& u) { return u.cnpj + QStringLiteral(" - ") + u.codigo; }

}  // namespace

QString ConfereUnidade(const Unidade& u) {
    if (u.tipo.isEmpty()) return QStringLiteral("Atenção, selecione Unidade Autônoma");
    if (u.nome.isEmpty()) return QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem Descriçao");
    if (u.codigo.isEmpty()) return QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem Código UA");
    if (u.cnpj.isEmpty()) return QStringLiteral("Atenção, procedimento cancelado! Unidade Autônoma sem CNPJ");
    return {};
}

// The pattern checks the shape only: "13/2019" passes it, and the answer for such a month is left
// to Competencia::De.
std::optional<regras::Competencia> CompetenciaDoCombo(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^([0-9]{2})/([0-9]{4})$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return regras::Competencia::De(m.captured(1), m.captured(2));
}

// Le reads these sixteen columns by number, so their order is part of the contract.
QString SqlServidores(Variante v) {
    QString sql = QStringLiteral(
        "SELECT A.IDSERVIDOR, A.SERVIDOR, B.VINCULO, A.CPF, A.RG, A.PISPASEP, A.D_ADMISSAO, C.BANCO, A.BANCO_AGENCIA,"
        " A.BANCO_AGENCIA_DIGITO, A.BANCO_CONTA, A.BANCO_CONTA_DIGITO, E.LOCACAO, F.CARGO, G.FUNCAO, H.CENTRO") +
                  origem(v);
    // Keeps out employees with no open balance in the period. The subquery reuses :MES and :ANO,
    // so vincula needs nothing more for this variant.
    if (v == Variante::Hospedado)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM FINANCEIRO X WHERE X.IDSERVIDOR = A.IDSERVIDOR"
                              " AND X.MES = :MES AND X.ANO = :ANO AND X.N_SALDO > 0) ORDER BY A.IDSERVIDOR");
    else
        sql += QStringLiteral(" ORDER BY A.SERVIDOR, A.IDSERVIDOR");
    return sql;
}

// Joining to the selection as a subquery limits the postings to the employees SqlServidores can
// return. EVENTOS is left-joined, so a posting whose event is not registered still comes through,
// without name or flags. The amount is column 7, ahead of the three flags.
QString SqlLancamentos(Variante v) {
    const QString valor = colunaValor(v);
    return QStringLiteral("SELECT X.IDSERVIDOR, X.IDEVENTO, Y.EVENTO, X.AUTOMATICA, X.REFERENCIA, X.TIPO, X.") + valor +
           QStringLiteral(", Y.CONSIGNADO, Y.CONSIGNAVEL, Y.DEDUZCONSIG FROM FINANCEIRO X JOIN (SELECT A.IDSERVIDOR") +
           origem(v) +
           QStringLiteral(") S ON S.IDSERVIDOR = X.IDSERVIDOR LEFT JOIN EVENTOS Y ON Y.IDEVENTO = X.IDEVENTO"
                          " WHERE X.MES = :MES AND X.ANO = :ANO AND X.") +
           valor + QStringLiteral(" > 0 ORDER BY X.IDSERVIDOR, X.IDEVENTO");
}

std::vector<Servidor> Le(db::Connection& conn, const Selecao& s, QString* semUnidade) {
    // The postings and their employees from one snapshot.
    db::Transaction tr(conn, db::snapshotRead());
    std::vector<Servidor> v;
    // Asked inside the same transaction as the reads below, so the check and the payslips see the
    // same data. A message ends the call with an empty list; the caller must look at the message
    // before taking that as "no employees".
    if (semUnidade) {
        *semUnidade = semunidade::Mensagem(semunidade::Le(
            tr,
            s.variante == Variante::Hospedado ? semunidade::Selecao::ContrachequeHospedado
                                              : semunidade::Selecao::Contracheque,
            {{QStringLiteral("MES"), s.mes}, {QStringLiteral("ANO"), s.ano}}, s.unidades));
        if (!semUnidade->isEmpty()) return v;
    }
    // Collects all postings first, by employee, so one query serves everyone instead of one per
    // employee. The hash has no order of its own, but each list keeps the IDEVENTO order of the
    // query, and the employees' order comes from the second query.
    QHash<QString, std::vector<Lancamento>> porServidor;
    {
        db::Statement st(tr, SqlLancamentos(s.variante));
        vincula(st, s);
        st.execute();
        while (st.next())
            porServidor[st.text(1)].push_back({st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), st.text(8),
                                               st.text(9), st.text(10), st.decimal(7)});
    }
    db::Statement st(tr, SqlServidores(s.variante));
    vincula(st, s);
    st.execute();
    while (st.next()) {
        Servidor x;
        x.idservidor = st.text(1);
        x.nome = st.text(2);
        x.vinculo = st.text(3);
        x.cpf = st.text(4);
        x.rg = st.text(5);
        x.pis = st.text(6);
        x.admissao = st.date(7);
        x.banco = st.text(8);
        x.agencia = st.text(9);
        x.agenciaDigito = st.text(10);
        x.conta = st.text(11);
        x.contaDigito = st.text(12);
        x.locacao = st.text(13);
        x.cargo = st.text(14);
        x.funcao = st.text(15);
        x.centro = st.text(16);
        // An employee not found here stays in the result with no postings, and Monta then writes
        // no row for him.
        if (auto i = porServidor.find(x.idservidor); i != porServidor.end()) x.lancamentos = std::move(*i);
        v.push_back(std::move(x));
    }
    return v;
}

// With no row in OPCOES, next() fails first and the column is never read, giving false.
bool TiraCentroDeCusto(db::Connection& conn) {
    db::Transaction tr(conn, {.readOnly = true});
    db::Statement st(tr, QStringLiteral("SELECT FIRST 1 TIRACCUSTO FROM OPCOES"));
    st.execute();
    return st.next() && st.text(1) == QLatin1String("S");
}

// Each row carries the totals up to and including itself. A credit of 1000.00 followed by a debit
// of 200.00 gives 1000.00 / 0.00 / 1000.00, then 1000.00 / 200.00 / 800.00, so the last row holds
// the employee's final sums. The rows point into `lancamentos`, which must outlive them and not be
// resized meanwhile.
std::vector<Linha> Linhas(const std::vector<Lancamento>& lancamentos) {
    std::vector<Linha> v;
    v.reserve(lancamentos.size());
    Decimal creditos = Decimal::fromCents(0), debitos = Decimal::fromCents(0);
    folha::MargemConsignavel margem;
    const Decimal zero = Decimal::fromCents(0);
    for (const Lancamento& l : lancamentos) {
        Linha x;
        x.item = int(v.size()) + 1;
        x.lancamento = &l;
        x.proventos = x.descontos = zero;
        // A posting of any other type adds to neither side, yet still takes an item number and
        // goes to the margin.
        if (l.tipo == QLatin1String("C")) {
            creditos += l.valor;
            x.proventos = l.valor;
        } else if (l.tipo == QLatin1String("D")) {
            debitos += l.valor;
            x.descontos = l.valor;
        }
        // Must come before margemPositiva, so that the row's margin already counts its own
        // posting.
        margem.soma(l.consignavel, l.deduzConsig, l.consignado, l.valor);
        x.totalProventos = creditos;
        x.totalDescontos = debitos;
        x.liquido = creditos - debitos;
        x.margem = margem.margemPositiva();
        v.push_back(x);
    }
    return v;
}

// Valores37 picks from this list by index, so a shift in the order here also means changing its
// enum.
sqlscript::Values Valores26(const Servidor& s, const Linha& l, const QString& mes, const QString& ano) {
    const Lancamento& e = *l.lancamento;
    return {Value::text(s.cpf),
            Value::digits(ano),
            Value::digits(mes),
            Value::integer(l.item),
            Value::text(s.idservidor),
            Value::text(s.rg),
            Value::text(s.pis),
            Value::text(s.nome),
            Value::text(s.cargo),
            Value::text(s.locacao),
            Value::text(admissao(s.admissao)),
            Value::text(s.vinculo),
            Value::text(s.centro),
            Value::text(s.banco),
            Value::text(hifen(s.agencia, s.agenciaDigito)),
            Value::text(hifen(s.conta, s.contaDigito)),
            Value::text(e.idevento),
            Value::text(e.evento),
            Value::text(e.automatica),
            Value::text(e.referencia),
            Value::money(l.proventos),
            Value::money(l.descontos),
            Value::money(l.totalProventos),
            Value::money(l.totalDescontos),
            Value::money(l.liquido),
            Value::money(l.margem)};
}

sqlscript::Values Valores37(const Servidor& s, const Linha& l, int ultima, const Selecao& sel, const Orgao& o,
                            bool tiraCentro) {
    // The hosted row is the whole-unit row with the unit, the header lines
    // and the net in words put in, and the margin before the net.
    const sqlscript::Values b = Valores26(s, l, sel.mes, sel.ano);
    // Positions in the list from Valores26, not in the 37 values being built.
    enum { Cpf = 0, Mes = 2, Item = 3, Matricula = 4, Rg = 5, Centro = 12, TotalDescontos = 23, Liquido = 24, Margem = 25 };
    const Unidade& u = sel.unidade;
    const QString topo1 = o.endereco + QStringLiteral(" Bairro: ") + o.bairro + QStringLiteral(" CEP: ") + o.cep +
                          QLatin1Char(' ') + o.cidade + QLatin1Char('-') + o.uf + QStringLiteral("  Fone: ") + o.telefone;
    // Takes cpf, ano and mes; the loop below adds seven values, from cnpj to cpf_a, which fill
    // positions 3 to 9.
    sqlscript::Values v(b.begin(), b.begin() + Mes + 1);
    v.reserve(37);
    for (const Value& x : {Value::text(u.cnpj), Value::text(u.codigo), b[Item], b[Matricula],
                           Value::text(chaveUnidade(u) + QStringLiteral(" - ") + u.nome), Value::text(QString()), b[Cpf]})
        v.push_back(x);
    // Copies rg to total_descontos unchanged, 19 values landing at positions 10 to 28. The eight
    // added last complete the 37.
    v.insert(v.end(), b.begin() + Rg, b.begin() + TotalDescontos + 1);
    // Between its place in the 26 and here the centre moves five on, from 12 to 17. The text is
    // emptied rather than removed, since dropping the value would shift all later columns.
    if (tiraCentro) v[size_t(Centro + 5)] = Value::text(QString());
    for (const Value& x : {b[Margem], b[Liquido], Value::text(QStringLiteral("( ") + ValorPorExtenso(l.liquido) + QStringLiteral(" )")),
                           Value::text(o.nome), Value::text(topo1), Value::text(QStringLiteral("CNPJ : ") + o.cnpj),
                           Value::integer(ultima), Value::text(QStringLiteral("OBS"))})
        v.push_back(x);
    return v;
}

const QStringList& Colunas(Variante v) {
    static const QStringList c26 = colunas26(), c37 = colunas37();
    return v == Variante::Hospedado ? c37 : c26;
}

sqlscript::Head Cabeca(Variante v) {
    return {QStringLiteral("INSERT INTO ") + kTabela + QStringLiteral(" ("), Colunas(v),
            sqlscript::HeadLayout::FilledAfterComma, kLarguraColuna};
}

// For the hosted variant the key must be the same text Valores37 puts at the head of i_cnpj, or
// the unit's earlier rows would not be found. An empty result means the line was refused, and
// Monta stops on it.
QString LinhaApaga(const Selecao& s) {
    std::vector<sqlscript::Condition> onde{{QStringLiteral("mes"), Value::digits(s.mes)},
                                           {QStringLiteral("ano"), Value::digits(s.ano)}};
    if (s.variante == Variante::Hospedado)
        onde.push_back({QStringLiteral("substring(i_cnpj,1,25)"), Value::text(chaveUnidade(s.unidade))});
    // The unit's code and CNPJ come from the profile's list; a character a
    // script cannot carry there is refused like any other.
    sqlscript::Refusal r;
    const std::optional<QString> linha = sqlscript::deleteLine(kTabela, onde, &r);
    return linha ? *linha : QString();
}

// Any refusal returns before `bytes` is set, so the caller gets either the whole script or a
// reason, not part of one.
Script Monta(const Selecao& sel, const std::vector<Servidor>& servidores, const Orgao& orgao, bool tiraCentro,
             const std::function<void(int)>& aCada, qsizetype limiteInstrucao) {
    Script r;
    const bool hospedado = sel.variante == Variante::Hospedado;
    const QString apaga = LinhaApaga(sel);
    if (apaga.isEmpty()) {
        r.recusa = QStringLiteral("Atenção, procedimento cancelado! A Unidade Autônoma contém um caractere que o script "
                                  "não pode levar; corrija o cadastro.");
        return r;
    }
    sqlscript::Script s(apaga, Cabeca(sel.variante), limiteInstrucao);
    sqlscript::Refusal recusa;
    int feitos = 0;
    for (const Servidor& x : servidores) {
        const std::vector<Linha> linhas = Linhas(x.lancamentos);
        const int ultima = int(linhas.size());
        for (const Linha& l : linhas) {
            const sqlscript::Values v =
                hospedado ? Valores37(x, l, ultima, sel, orgao, tiraCentro) : Valores26(x, l, sel.mes, sel.ano);
            if (!s.add(v, x.idservidor, &recusa)) {
                r.recusa = recusa.message();
                return r;
            }
        }
        // Counts employees without postings too, so the count ends at the size of the list.
        if (aCada) aCada(++feitos);
    }
    // Without this, a script holding no rows could still carry its DELETE and empty the published
    // period.
    if (s.tuples() == 0) {
        r.recusa = QStringLiteral("Atenção, nenhum contracheque a publicar em %1/%2 nesta unidade; nenhum arquivo gravado.")
                       .arg(sel.mes, sel.ano);
        return r;
    }
    r.bytes = s.bytes();
    r.tuplas = s.tuples();
    return r;
}

QString Pasta(Variante v) {
    return v == Variante::Hospedado ? QStringLiteral("HoleritesOrvelaOnLine") : QStringLiteral("ContrachequeOnLine");
}

// Period 02/2019 gives "script_022019_" and then the unit. Geral and Centros share folder and
// name, so for one unit and period both give the same path.
QString NomeArquivo(const QString& pastaSistema, const Selecao& s) {
    return QDir(QDir(pastaSistema).filePath(Pasta(s.variante)))
        .filePath(QStringLiteral("script_") + s.mes + s.ano + QLatin1Char('_') + SomenteLetras(s.unidade.nome) +
                  QStringLiteral(".sql"));
}

}  // namespace contrachequeonline
