/*
 * Builds the SQL conditions that pick the payrolls and rows of one thirteenth's year, the bindings
 * they need, and C++ tests of the same rules for rows already in memory. Small conditions are
 * pasted into larger ones: the year's payrolls go into the reads of what came before, what was
 * taken back and what was paid, down to the query that totals a year by bond. The functions keep
 * no state, but a statement holding one of these texts must also bind its named parameters before
 * it runs. A rule written both in SQL and in C++ has to change in both.
 */
#include "payroll/AnoDoDecimo.h"

#include <algorithm>

#include "payroll/CodigosDaFolha.h"
#include "payroll/LeituraFolhaInterna.h"
#include "payroll/VinculosDaPessoa.h"

namespace folha {

QString AnoDoDecimo(const Periodo& p) {
    // A complementary payroll run in 2020 with SEFIP year 2019 belongs to the thirteenth of 2019.
    if (p.complementar()) return p.competencia.anoSefip();
    return p.competencia.ano();
}

QDate DataDoDecimo(const Periodo& p) {
    const int ano = AnoDoDecimo(p).toInt();
    // An invalid date is handed back untouched, so the caller still sees that there is none. A
    // payroll of the 2019 thirteenth dated 10/01/2020 falls through and gets 31/12/2019.
    if (!p.dataLancamento.isValid() || p.dataLancamento.year() == ano) return p.dataLancamento;
    return QDate(ano, 12, 31);
}

namespace anodecimo {

// Months compare as text: '01' to '12' sort below '13', and complementary payrolls above it. Where
// the left join finds no PARAMETROS row, ANO_SEFIP is null and a complementary payroll is not
// selected; an ordinary month still is, by its own ANO.
QString FolhasDoAno(const QString& f, const QString& x, Treze treze) {
    const QString meses = treze == Treze::Com ? QStringLiteral(" <= '13'") : QStringLiteral(" < '13'");
    const QString complementar =
        x.isEmpty() ? QStringLiteral("EXISTS (SELECT 1 FROM PARAMETROS Y WHERE Y.MES = %1.MES AND Y.ANO = %1.ANO"
                                     " AND Y.ANO_SEFIP = :ANODECIMO)")
                          .arg(f)
                    : x + QStringLiteral(".ANO_SEFIP = :ANODECIMO");
    // The outer parentheses let callers join this with AND, which binds tighter than the OR
    // inside. The three texts go in by a single arg call, so nothing in an inserted one is taken
    // for a placeholder.
    return QStringLiteral("(%1.MES%2 AND %1.ANO = :ANODECIMO OR %1.MES > '13' AND %3)").arg(f, meses, complementar);
}

QString FolhaDoDecimoDoAno(const QString& f) { return QStringLiteral("(%1.MES = '13' AND %1.ANO = :ANODECIMO)").arg(f); }

QString DecimoDoAnoDesde(const QString& x) {
    // Year before month makes the text order the calendar order: '201912' >= '201908'.
    return QStringLiteral("(%1.MES = '13' AND %1.ANO = :ANODECIMO AND %1.ANO_SEFIP || %1.MES_SEFIP >= :DESDE)").arg(x);
}

void VinculaDesde(db::Statement& st, const QString& mes, const QString& ano) {
    VinculaAno(st, ano);
    // Must be joined as the condition joins its columns: year 2019 and month 08 give "201908".
    st.bind(QStringLiteral("DESDE"), ano + mes);
}

void VinculaAno(db::Statement& st, const Periodo& p) { VinculaAno(st, AnoDoDecimo(p)); }
void VinculaAno(db::Statement& st, const QString& ano) { st.bind(QStringLiteral("ANODECIMO"), ano); }

// Takes a payroll on the first branch that holds: the one being run is the thirteenth's, the other
// is not open (one without a PARAMETROS row counts so), its month is earlier, or it comes earlier
// within the same month. With :MESM '08', an open 05 is taken and an open 10 is not, but a closed
// 10 is.
QString FolhasAntes() {
    return QStringLiteral(" NOT (F.MES = :MES AND F.ANO = :ANO) AND ") + FolhasDoAno() +
           QStringLiteral(" AND (:DECIMO = 'S' OR COALESCE(X.SITUACAO, '') <> 'ABERTA'"
                          " OR F.MES < '13' AND F.MES < :MESM OR F.MES > '13' AND X.MES_SEFIP < :MESM OR") +
           QLatin1String(leitura::kAntesNoMes) + QStringLiteral(")");
}

void VinculaAntes(db::Statement& st, const Periodo& p) {
    VinculaAno(st, p);
    st.bind(QStringLiteral("DECIMO"), p.decimo() ? QStringLiteral("S") : QStringLiteral("N"));
    leitura::bindAntesNoMes(st, p);
}

QString DeVoltaDoAno(const QString& f) {
    // Starts with a space and has no outer parentheses: it can follow WHEN, OR or AND directly,
    // but a NOT put in front would negate its first term alone.
    return QStringLiteral(" %1.IDEVENTO = '205' AND %1.TIPO = 'D' AND (%1.N_SALDO > 0 OR %1.MES <> '13')").arg(f);
}

// The SQL condition above for a row in memory; the caller says whether the row is in the
// thirteenth's payroll, as no month is read from it here.
bool DeVoltaDoAno(const Lancamento& l, bool naFolhaDoDecimo) {
    return l.idevento.trimmed() == kAdiantamentoDoDecimo && l.tipo == QLatin1String("D") &&
           (l.saldo > leitura::kZero || !naFolhaDoDecimo);
}

QString TomadoNoAno() {
    return DeVoltaDoAno() + QStringLiteral(" AND NOT (F.IDSERVIDOR = :ESTE AND F.MES = :MES AND F.ANO = :ANO)"
                                           " AND NOT (F.MES = '13' AND COALESCE(X.SITUACAO, '') = 'ABERTA') AND ") +
           FolhasDoAno();
}

QString DoDecimo(const QString& f) { return QStringLiteral("(%1.IDEVENTO = '200')").arg(f); }

QString CreditoDoDecimo(const QString& f) { return QStringLiteral("(%1.IDEVENTO = '200' AND %1.TIPO = 'C')").arg(f); }

QString CalculadoDoDecimo(const QString& f) {
    return QStringLiteral("(%1.IDEVENTO = '200' AND %1.AUTOMATICA = 'S')").arg(f);
}

// Looks at the event alone, not at TIPO, so a caller that wants credits only has to add that test.
QString NaBaseDoDecimo(const QString& f, const QString& evento) {
    return QStringLiteral("(%1.IDEVENTO = '200' OR EXISTS (SELECT 1 FROM EVENTOS_BASE EB WHERE EB.IDEVENTO = %2"
                          " AND EB.IDEVENTO_BASE = %1.IDEVENTO))")
        .arg(f, evento);
}

namespace {

// The thirteenth's contributions and tax in a month's payroll, and 205,
// whose bases list what the organisation pays the thirteenth by (as
// Cadastro::pagaODecimo gathers them).
const QString kBasesDoDecimo[] = {kRppsDoDecimo, kInssDoDecimo, kIrrfDoDecimo, kAdiantamentoDoDecimo};

}  // namespace

QString PagaODecimo(const QString& f) {
    // A 200 without its kind is a credit, as its event is.
    return QStringLiteral("(%1.IDEVENTO = '200' AND COALESCE(%1.TIPO, 'C') = 'C' OR %1.TIPO = 'C' AND EXISTS (SELECT 1"
                          " FROM EVENTOS_BASE EB WHERE EB.IDEVENTO_BASE = %1.IDEVENTO AND EB.IDEVENTO IN ('%2', '%3',"
                          " '%4', '%5')))")
        .arg(f, kBasesDoDecimo[0], kBasesDoDecimo[1], kBasesDoDecimo[2], kBasesDoDecimo[3]);
}

// A 200 without a kind passes, as in the SQL, while another event needs an explicit 'C'.
bool PagaODecimo(const Cadastro& c, const Lancamento& l) {
    if (!c.pagaODecimo(l.idevento)) return false;
    if (l.idevento == kDecimo) return l.tipo.isEmpty() || l.tipo == QLatin1String("C");
    return l.tipo == QLatin1String("C");
}

QSet<QString> EventosQuePagamODecimo(db::Transaction& t) {
    db::Statement b(t, QStringLiteral("SELECT DISTINCT IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO IN (?, ?, ?, ?)"));
    for (int i = 0; i < 4; ++i) b.bind(i + 1, kBasesDoDecimo[i]);
    b.execute();
    // 200 is put in first, so it is in the set even when no base lists it.
    QSet<QString> r{kDecimo};
    while (b.next()) r.insert(b.text(1).trimmed());
    return r;
}

namespace {

QString ForaDaBase(const QString& f, const QString& evento) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM EVENTOS_BASE EB WHERE EB.IDEVENTO = '%1'"
                          " AND EB.IDEVENTO_BASE = %2.IDEVENTO)")
        .arg(evento, f);
}

}  // namespace

// Asks the cheap questions first: the callbacks run only when a base leaves the event out. An
// event listed for 205 and 994 but not for 995 is reported for a bond that contributed to the
// INSS, and not on that ground for one in its own regime alone.
bool ForaDo205(const Cadastro& c, const Lancamento& l, const TributosDoDecimo& tributos) {
    const QString e = l.idevento.trimmed();
    if (e == kDecimo || !PagaODecimo(c, l)) return false;
    const auto fora = [&](const QString& base) { return !c.eBase(base, e); };
    if (fora(kAdiantamentoDoDecimo)) return true;
    if (fora(kInssDoDecimo) || fora(kRppsDoDecimo)) {
        const auto [inss, rpps] = tributos.regimes(l);
        if ((inss && fora(kInssDoDecimo)) || (rpps && fora(kRppsDoDecimo))) return true;
    }
    // The last question is asked only where the income tax is withheld and 996's base lacks the
    // event, so `impostoPeloInss` may stay unset when `irrf` is false.
    return tributos.irrf && fora(kIrrfDoDecimo) && !tributos.impostoPeloInss();
}

QString ForaDo205(const QString& f, const QString& m, const QString& d) {
    // The income tax's read of the INSS row's base, as Passo::impostoPeloInss
    // asks it: 999 takes 998 off, and the person is on the INSS alone.
    const QString impostoPeloInss =
        QStringLiteral("EXISTS (SELECT 1 FROM EVENTOS_DESCONTO ED WHERE ED.IDEVENTO = '%1' AND ED.IDEVENTO_DESCONTO"
                       " = '%2') AND NOT EXISTS (SELECT 1 FROM SERVIDORES S JOIN MENSAL MI ON MI.IDSERVIDOR ="
                       " S.IDSERVIDOR LEFT JOIN PARAMETROS XI ON XI.MES = MI.MES AND XI.ANO = MI.ANO WHERE ")
            .arg(kIrrf, kInss) +
        SqlVinculoDaPessoa() + QStringLiteral(" AND") + ForaDoInss(QStringLiteral("MI"), QStringLiteral("XI")) +
        QStringLiteral(")");
    // AND binds tighter than OR, so each switch guards the base beside it, and the closing NOT
    // applies to the income tax branch alone. 205's base has no switch: leaving the event out of
    // it is enough.
    return QStringLiteral("(%1.IDEVENTO <> '200' AND").arg(f) + PagaODecimo(f) + QStringLiteral(" AND (") +
           ForaDaBase(f, kAdiantamentoDoDecimo) + QStringLiteral(" OR %1.DESCONTA_INSS = 'S' AND ").arg(m) +
           ForaDaBase(f, kInssDoDecimo) + QStringLiteral(" OR %1.DESCONTA_RPPS = 'S' AND ").arg(m) +
           ForaDaBase(f, kRppsDoDecimo) + QStringLiteral(" OR %1.DESCONTA_IRRF = 'S' AND ").arg(d) +
           ForaDaBase(f, kIrrfDoDecimo) + QStringLiteral(" AND NOT (") + impostoPeloInss + QStringLiteral(")))");
}

// A null DESCONTA_INSS reads as 'N', so such a row counts as one without INSS.
QString ForaDoInss(const QString& m, const QString& x) {
    // The thirteenth's payroll's own row counts whatever its situation: a run
    // that held him there set it SUSTADO, and the next one, or the closing,
    // must read him as the one that held him did.
    return QStringLiteral(" (%1.SITUACAO = 'ATIVO' OR ").arg(m) + FolhaDoDecimoDoAno(m) +
           QStringLiteral(") AND COALESCE(%1.DESCONTA_INSS, 'N') <> 'S' AND").arg(m) + FolhasDoAno(m, x);
}

QString PagoDoDecimo(const QString& f) {
    return QStringLiteral("(") + PagaODecimo(f) + QStringLiteral(" OR") + DeVoltaDoAno(f) + QStringLiteral(")");
}

// The order of the branches matters: the second catches just the 205s the first refused. A 200 of
// 1500.00 and a 205 of 300.00 that takes back sum to 1200.00; a 205 typed in the thirteenth's
// payroll with N_SALDO 0 adds 0.
QString ValorPagoDoDecimo(const QString& f) {
    return QStringLiteral("CASE WHEN") + DeVoltaDoAno(f) +
           QStringLiteral(" THEN -%1.N_VALOR WHEN %1.IDEVENTO = '205' THEN 0 ELSE %1.N_VALOR END").arg(f);
}

bool EventoDoDecimo(const QString& idevento) {
    const QString e = idevento.trimmed();
    // Text that is no number converts to 0, outside 994 to 996, and is refused.
    return e == kDecimo || e == kAdiantamentoDoDecimo || RetidoDoDecimo(e.toInt(), false);
}

bool TomaDeVolta(const QString& idevento) { return idevento.trimmed() == kAdiantamentoDoDecimo; }

// In the thirteenth's payroll being calculated, N_SALDO 1000.00 at 50 percent counts 500.00, even
// if N_VALOR holds 320.00.
const char* const kTomadoPelo205 =
    "(CASE WHEN F.MES = '13' AND F.MES = :MES AND F.ANO = :ANO AND F.N_SALDO > 0"
    " THEN CAST(F.N_SALDO * F.N_PERCENTUAL / 100 AS NUMERIC(18, 2)) ELSE F.N_VALOR END)";

QString MenosTomadoPelo205() {
    return QStringLiteral(" WHEN F.IDEVENTO = '205' THEN -") + QLatin1String(kTomadoPelo205);
}

QString LinhaDoDecimo(const QString& f) { return QStringLiteral("(%1.IDEVENTO IN ('200', '205'))").arg(f); }

// The cent of slack absorbs rounding: with N_SALDO 3000.00 at 100 percent, 2999.99 still passes as
// whole and 2999.98 is a part.
QString ParteDoDecimo(const QString& f) {
    return QStringLiteral("(%1.IDEVENTO = '200' AND (COALESCE(%1.REFERENCIA, '') <> :INTEIRO"
                          " OR %1.N_VALOR < %1.N_SALDO * %1.N_PERCENTUAL / 100 - 0.01)"
                          " OR %1.IDEVENTO = '205' AND %1.N_VALOR <> 0)")
        .arg(f);
}

QString TomadoNaFolhaDoDecimo(const QString& f) {
    return QStringLiteral("(%1.MES = '13' AND %1.IDEVENTO = '205')").arg(f);
}

QString RetidoNoDecimo(const QString& f) {
    return QStringLiteral("(%1.IDEVENTO = :EVENTO AND %1.MES <> '13' OR %1.IDEVENTO = :EVENTO13 AND %1.MES = '13')")
        .arg(f);
}

void VinculaRetido(db::Statement& st, int codigo) {
    // Either code gives the same pair: 998 and 995 both bind EVENTO 995 and EVENTO13 998.
    const int doMes = codigo >= 997 ? codigo - 3 : codigo;
    st.bind(QStringLiteral("EVENTO"), QString::number(doMes));
    st.bind(QStringLiteral("EVENTO13"), QString::number(doMes + 3));
}

QString RetidosNaFolhaDoDecimo() { return QStringLiteral("('997', '998', '999')"); }

// The database sums each event per payroll, with 205s already negative, and the loop adds those
// sums to the payroll and to the bond's year. A bond with no matching row has no entry in the map.
std::map<QString, DecimoPagoNoAno> PagoNoAno(db::Transaction& t, const QString& ano, const QStringList& ids) {
    db::Statement s(t, QStringLiteral(
        "SELECT F.IDSERVIDOR, F.MES, F.ANO, F.IDEVENTO, SUM(") + ValorPagoDoDecimo() + QStringLiteral(")"
        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " LEFT JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " WHERE M.SITUACAO = 'ATIVO' AND") + FolhasDoAno() + QStringLiteral(" AND (") + PagoDoDecimo() +
        QStringLiteral(" OR F.IDEVENTO IN ('994', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN ") +
        RetidosNaFolhaDoDecimo() + QStringLiteral(")"
        " GROUP BY F.IDSERVIDOR, F.ANO, F.MES, F.IDEVENTO ORDER BY F.IDSERVIDOR, F.ANO, F.MES"));
    VinculaAno(s, ano);
    s.execute();
    std::map<QString, DecimoPagoNoAno> r;
    while (s.next()) {
        const QString id = s.text(1);
        if (!ids.isEmpty() && !ids.contains(id)) continue;
        DecimoPagoNoAno& d = r[id];
        // Comparing with the last payroll alone is enough because the query orders by bond, year
        // and month; without that order one payroll would be split into several entries.
        if (d.folhas.empty() || d.folhas.back().mes != s.text(2) || d.folhas.back().ano != s.text(3))
            d.folhas.push_back({s.text(2), s.text(3), {}, {}});
        DecimoDaFolha& f = d.folhas.back();
        const QString evento = s.text(4).trimmed();
        const Decimal v = s.decimal(5);
        // What it withheld is 994 to 999; every other row it reads pays or takes back.
        if (!RetidoDoDecimo(evento.toInt(), false) && !RetidoDoDecimo(evento.toInt(), true)) {
            f.pago += v;
            d.pago += v;
        } else {
            f.retido[evento] += v;
            d.retido[evento] += v;
        }
    }
    return r;
}

}  // namespace anodecimo


}  // namespace folha
