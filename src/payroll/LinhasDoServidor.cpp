/*
 * Reads one employee's payroll rows into a snapshot and writes his calculation back over them,
 * with statements prepared once and bound again for each employee. The reading takes the registry
 * row, then the period row, both under lock, and after them his dependants, leaves and event rows.
 * The saving updates the period row, then deletes, updates and inserts event rows by employee,
 * period and event. Nothing here commits or rolls back: the caller ends the transaction, and until
 * then the locks and the writes are held together.
 */
#include "payroll/LinhasDoServidor.h"

#include <algorithm>

#include "payroll/LeituraFolha.h"
#include "payroll/Reposicao.h"
#include "platform/db/Database.h"

namespace folha {

namespace {

// An absent number is saved as NULL, while a zero that was given stays 0.
db::Value valorInteiro(const std::optional<int>& v) {
    return v ? db::Value(qint64(*v)) : db::Value();
}

// An invalid QDate, such as a default-constructed one, is saved as NULL.
db::Value valorData(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// %1 and %2: N_NAOCOBRADO and AVISO_NAOCOBRADO and their markers, or
// nothing. Almost every row leaves nothing out, and the engine takes each
// parameter at a cost near that of a column it writes: such a row leaves
// both columns out, which read NULL as they have no default.
const char* const kInsereLancamento =
    "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, REFERENCIA, N_VALOR, I_PRAZO, I_PRAZOT,"
    " N_BASEESPECIAL, N_BASE, N_BASEFIXA, N_DESCONTO, N_PERCENTUAL, N_SALDO, D_DATA, I_ANOS, I_DIAS, I_DEP_IN,"
    " I_DEP_RP, I_DEP_IR, N_VALORPATRONAL, PRIORIDADE%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?,"
    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)";

// Fills both placeholders in one call, so that columns and markers stay paired: 24 of each for a
// plain row, 26 with the two of an amount left out. A column added to the text needs its marker
// here and its bind at the same position in `insere`.
QString insercaoDeLancamento(bool deixada) {
    const QString sql = QString::fromLatin1(kInsereLancamento);
    return deixada ? sql.arg(QStringLiteral(", N_NAOCOBRADO, AVISO_NAOCOBRADO"), QStringLiteral(", ?, ?"))
                   : sql.arg(QString(), QString());
}

}  // namespace

// `o` and `p` are kept by reference and must outlive this object. The detail query joins three
// tables in one round trip: its first column tells the source (1 dependants, 2 SUSTADO, 3
// MATERNIDADE), and NULLs pad the leaves to the five columns of the dependants.
PorServidor::PorServidor(db::Transaction& t, const OpcoesFolha& o, const Periodo& p)
    : t_(t), o_(o), p_(p),
      servidor_(t, QStringLiteral("SELECT D_ADMISSAO, D_NASCIMENTO, CPF, DECIMO, IDVINCULO, VINCULO_PRINCIPAL,"
                                  " D_DEMISSAO, ORIGEM_PENSAO FROM SERVIDORES WHERE IDSERVIDOR = ? WITH LOCK")),
      mensal_(t, QStringLiteral("SELECT ") + ColunasMensal() +
                     QStringLiteral(" FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? WITH LOCK")),
      detalhes_(t, QStringLiteral(
          "SELECT 1, PERMANENTE, D_INSS, D_RPPS, D_IRRF FROM DEPENDENTES WHERE IDSERVIDOR = :ID"
          " UNION ALL SELECT 2, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM SUSTADO WHERE IDSERVIDOR = :ID"
          " UNION ALL SELECT 3, NULL, D_AFASTAMENTO, D_RETORNO, NULL FROM MATERNIDADE WHERE IDSERVIDOR = :ID")),
      lancamentos_(t, LeituraLancamentos(QStringLiteral("IDSERVIDOR = ? AND MES = ? AND ANO = ?"))),
      lancamentosSefip_(t, LeituraMesSefip(p)),
      mensalGrava_(t, QStringLiteral(
          "UPDATE MENSAL SET SITUACAO = ?, N_INSS_ALIQUOTA = ?, N_RPPS_ALIQUOTA = ?, N_INSS_ACIMA = ?,"
          " N_RPPS_ACIMA = ?, N_BRUTO = ?, N_DESCONTOS = ?, N_LIQUIDO = ?, I_DIASMATERNIDADE = ?,"
          " N_VLRMATERNIDADE = ?, I_DIASTRABALHADOS = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")),
      apaga_(t, QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND IDEVENTO = ?")),
      altera_(t, QStringLiteral(
          "UPDATE FINANCEIRO SET N_BASEESPECIAL = ?, N_BASE = ?, N_BASEFIXA = ?, N_DESCONTO = ?, N_PERCENTUAL = ?,"
          " N_SALDO = ?, I_ANOS = ?, I_DIAS = ?, I_DEP_IN = ?, I_DEP_RP = ?, I_DEP_IR = ?, N_VALOR = ?,"
          " REFERENCIA = ?, N_VALORPATRONAL = ?, N_NAOCOBRADO = ?, AVISO_NAOCOBRADO = ? WHERE IDSERVIDOR = ?"
          " AND MES = ? AND ANO = ? AND IDEVENTO = ?")),
      chavesGrava_(t, QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = ?, DESCONTA_RPPS = ?, DESCONTA_IRRF = ?"
                                     " WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")),
      insere_(t, insercaoDeLancamento(false)), insereDeixada_(t, insercaoDeLancamento(true)) {}

// Serves both the period's and the SEFIP month's statement, which take the same three parameters
// in the same order. The sort is stable, so rows that AntesNaOrdem holds equal keep the order they
// were read in.
std::vector<Lancamento> PorServidor::lancamentos(db::Statement& s, const QString& id, const QString& mes,
                                                const QString& ano) {
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    std::vector<Lancamento> v;
    while (s.next()) v.push_back(LeLancamento(s));
    std::stable_sort(v.begin(), v.end(), AntesNaOrdem);
    return v;
}

// Expects an empty snapshot: dependants and leaves are appended, so one used before would mix two
// employees. On false it may be partly filled, with the registry data but no period row, and is
// not to be calculated.
bool PorServidor::le(const QString& id, Instantaneo& s) {
    servidor_.bind(1, id);
    servidor_.execute();
    if (!servidor_.next()) return false;
    Servidor& v = s.servidor;
    v.id = id;
    v.admissao = servidor_.date(1);
    v.nascimento = servidor_.date(2);
    v.cpf = servidor_.text(3);
    v.decimo = servidor_.text(4);
    v.idvinculo = servidor_.text(5);
    v.vinculoPrincipal = servidor_.text(6).trimmed();
    v.demissao = servidor_.date(7);
    v.origemPensao = servidor_.text(8).trimmed();
    // Read to the end, so that no row is pending when the statement runs for the next employee.
    while (servidor_.next()) {}

    mensal_.bind(1, id);
    mensal_.bind(2, o_.competencia.mes());
    mensal_.bind(3, o_.competencia.ano());
    mensal_.execute();
    if (!mensal_.next()) return false;
    s.mensal = LeMensal(mensal_, 1);
    while (mensal_.next()) {}
    // Has to follow LeMensal, whose result replaces the whole period row and would undo the
    // switches set here.
    ChavesDoMesSefip(t_, p_, id, s.mensal);

    detalhes_.bind(QStringLiteral("ID"), id);
    detalhes_.execute();
    while (detalhes_.next()) {
        // Columns 3 and 4 change meaning with the source: INSS and RPPS dates of a dependant, but
        // start and return of a leave.
        switch (detalhes_.integer(1)) {
        case 1:
            s.dependentes.push_back({detalhes_.text(2) == QLatin1String("S"), detalhes_.date(3), detalhes_.date(4),
                                     detalhes_.date(5)});
            break;
        case 2: s.sustados.push_back({detalhes_.date(3), detalhes_.date(4)}); break;
        default: s.maternidades.push_back({detalhes_.date(3), detalhes_.date(4)}); break;
        }
    }
    s.lancamentos = lancamentos(lancamentos_, id, o_.competencia.mes(), o_.competencia.ano());
    // Takes the snapshot as its input, so it comes after the period row, the leaves and the event
    // rows are in place; it replaces the count read from MENSAL.
    s.mensal.diasTrabalhados = DiasTrabalhadosDaFolha(s, p_);
    if (p_.acimaDoMensal())
        s.lancamentosSefip = lancamentos(lancamentosSefip_, id, p_.competencia.mesSefip(), p_.competencia.anoSefip());
    return true;
}

// Deletes before it inserts: the deletion goes by event, so run afterwards it would also take a
// new row of the same event.
void PorServidor::grava(const QString& id, const Alteracoes& a) {
    gravaMensal(id, a.mensal);
    if (a.chavesDoMesSefip) gravaChaves(id, a.mensal);
    if (!a.apagar.isEmpty()) apaga(id, a.apagar);
    for (const Lancamento& l : a.alterar) altera(id, l);
    for (const Lancamento& l : a.incluir) insere(id, l);
}

// The rows must already exist: an update that matches none changes nothing. The period row keeps
// the totals `grava` gave it.
void PorServidor::deixa(const QString& id, const std::vector<Lancamento>& linhas) {
    for (const Lancamento& l : linhas) altera(id, l);
}

void PorServidor::gravaMensal(const QString& id, const Mensal& m) {
    db::Statement& s = mensalGrava_;
    int i = 0;
    s.bind(++i, m.situacao.isEmpty() ? db::Value() : db::Value(m.situacao));
    // The order is that of the SET list, as binding is by position. Only the two `Acima` values
    // are rescaled to six places.
    for (const Decimal& d : {m.inssAliquota, m.rppsAliquota, m.inssAcima.rescaled(6), m.rppsAcima.rescaled(6),
                             m.bruto, m.descontos, m.liquido})
        s.bind(++i, d);
    s.bind(++i, qint64(m.diasMaternidade));
    s.bind(++i, m.vlrMaternidade);
    // No count is saved as NULL, apart from a count of 0 days.
    s.bind(++i, m.diasTrabalhados ? db::Value(qint64(*m.diasTrabalhados)) : db::Value());
    s.bind(++i, id);
    s.bind(++i, o_.competencia.mes());
    s.bind(++i, o_.competencia.ano());
    s.execute();
}

void PorServidor::gravaChaves(const QString& id, const Mensal& m) {
    int i = 0;
    for (const QString* c : {&m.descontaInss, &m.descontaRpps, &m.descontaIrrf})
        chavesGrava_.bind(++i, c->isEmpty() ? db::Value() : db::Value(*c));
    chavesGrava_.bind(++i, id);
    chavesGrava_.bind(++i, o_.competencia.mes());
    chavesGrava_.bind(++i, o_.competencia.ano());
    chavesGrava_.execute();
}

// The employee and period stay bound across the loop; only the event changes from one execution to
// the next.
void PorServidor::apaga(const QString& id, const QStringList& eventos) {
    apaga_.bind(1, id);
    apaga_.bind(2, o_.competencia.mes());
    apaga_.bind(3, o_.competencia.ano());
    for (const QString& e : eventos) {
        apaga_.bind(4, e);
        apaga_.execute();
    }
}

// Rewrites what is calculated and leaves AUTOMATICA, TIPO, the two I_PRAZO columns, D_DATA and
// PRIORIDADE as saved.
void PorServidor::altera(const QString& id, const Lancamento& l) {
    int i = 0;
    for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo})
        altera_.bind(++i, d);
    for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) altera_.bind(++i, qint64(v));
    altera_.bind(++i, l.valor);
    altera_.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
    altera_.bind(++i, l.valorPatronal);
    // Written even when zero, unlike in an insert: the NULL clears an amount that an earlier
    // calculation left on the row.
    altera_.bind(++i, l.naoCobrado.isZero() ? db::Value() : db::Value(l.naoCobrado));
    altera_.bind(++i, AvisoNaoCobrado(l));
    altera_.bind(++i, id);
    altera_.bind(++i, o_.competencia.mes());
    altera_.bind(++i, o_.competencia.ano());
    altera_.bind(++i, l.idevento);
    altera_.execute();
}

void PorServidor::insere(const QString& id, const Lancamento& l) {
    // The same test picks the statement and, below, the two extra binds: a plain row ends at
    // parameter 24, one with an amount left out at 26.
    const bool deixada = !l.naoCobrado.isZero();
    db::Statement& s = deixada ? insereDeixada_ : insere_;
    int i = 0;
    s.bind(++i, id);
    s.bind(++i, o_.competencia.mes());
    s.bind(++i, o_.competencia.ano());
    s.bind(++i, l.idevento);
    s.bind(++i, l.automatica);
    s.bind(++i, l.tipo.isEmpty() ? db::Value() : db::Value(l.tipo));
    s.bind(++i, l.referencia.isEmpty() ? db::Value() : db::Value(l.referencia));
    s.bind(++i, l.valor);
    s.bind(++i, valorInteiro(l.prazo));
    s.bind(++i, valorInteiro(l.prazoT));
    for (const Decimal& d : {l.baseEspecial, l.base, l.baseFixa, l.desconto, l.percentual, l.saldo}) s.bind(++i, d);
    s.bind(++i, valorData(l.data));
    for (int v : {l.anos, l.dias, l.depIn, l.depRp, l.depIr}) s.bind(++i, qint64(v));
    s.bind(++i, l.valorPatronal);
    s.bind(++i, valorInteiro(l.prioridade));
    if (deixada) {
        s.bind(++i, l.naoCobrado);
        s.bind(++i, AvisoNaoCobrado(l));
    }
    s.execute();
}

}  // namespace folha
