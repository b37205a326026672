#pragma once
// What the readers of the payroll's tables share and no caller needs: the
// bonds a row gathers, the month whose taxes a payroll shares, the payrolls
// of a month that come before another, and reading a statement's sums.
#include <QString>
#include <utility>

#include "payroll/Calculo.h"
#include "platform/db/Database.h"

namespace folha::leitura {

inline const Decimal kZero = Decimal::fromCents(0);

// :ID, :GRUPO and :PRINCIPAL of a condition on the bonds a row
// gathers: `s`'s own rows, or with `principal` those of the person (SqlVinculoDaPessoa).
inline void bindPessoa(db::Statement& st, const Servidor& s, const QString& principal) {
    st.bind(QStringLiteral("ID"), s.id);
    // No group: the bond's own rows only.
    st.bind(QStringLiteral("GRUPO"), principal.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    st.bind(QStringLiteral("PRINCIPAL"), principal.isEmpty() ? s.id : principal);
}

// SUM(N_SALDO), SUM(N_VALOR) of a statement just bound.
inline Fontes::NoMes leNoMes(db::Statement& st) {
    st.execute();
    Fontes::NoMes r;
    if (st.next()) {
        if (!st.isNull(1)) r.base = st.decimal(1);
        if (!st.isNull(2)) r.retido = st.decimal(2);
    }
    while (st.next()) {}
    return r;
}

// The month whose taxes a payroll shares: its own, or a complementary
// payroll's SEFIP month.
inline std::pair<QString, QString> mesDaFolha(const Periodo& p) {
    if (p.complementar()) return {p.competencia.mesSefip(), p.competencia.anoSefip()};
    return {p.competencia.mes(), p.competencia.ano()};
}

// A row of the person's taxes the move between his bonds put on a bond, on
// a FINANCEIRO row F (RetencaoDaPessoa's `recebido`): one with no base of its
// own and no rate. The withholder's row keeps its base even when all its
// amount went on another bond, and a row the calculation withheld has its
// rate, though it has no base of its own (what the month still owes, taken
// by a complementary payroll that pays nothing on that bond).
inline constexpr const char* kRecebidoNoRepasse =
    "(F.IDEVENTO IN ('999', '996', '998', '995') AND COALESCE(F.N_SALDO, 0) = 0 AND COALESCE(F.REFERENCIA, '') = '')";

// The payrolls of a month that come before `p`, on a FINANCEIRO row F whose
// PARAMETROS row is X (left joined): the closed ones, then the monthly
// payroll, then the complementary payrolls by period (Fontes::retidoNoMesSefip).
inline constexpr const char* kAntesNoMes =
    " NOT (F.MES = :MES AND F.ANO = :ANO)"
    " AND (F.MES = :MESM AND F.ANO = :ANOM AND (:COMPLEMENTAR = 'S' OR COALESCE(X.SITUACAO, '') <> 'ABERTA')"
    " OR F.MES > '13' AND X.MES_SEFIP = :MESM AND X.ANO_SEFIP = :ANOM AND (COALESCE(X.SITUACAO, '') <> 'ABERTA'"
    " OR :COMPLEMENTAR = 'S' AND X.ANO || X.MES < :CHAVE))";

// :MES, :ANO (the payroll) and :MESM, :ANOM (the month it stands for).
inline void bindMesDaFolha(db::Statement& s, const Periodo& p) {
    const auto [mes, ano] = mesDaFolha(p);
    s.bind(QStringLiteral("MES"), p.competencia.mes());
    s.bind(QStringLiteral("ANO"), p.competencia.ano());
    s.bind(QStringLiteral("MESM"), mes);
    s.bind(QStringLiteral("ANOM"), ano);
}

inline void bindAntesNoMes(db::Statement& s, const Periodo& p) {
    bindMesDaFolha(s, p);
    s.bind(QStringLiteral("COMPLEMENTAR"), p.complementar() ? QStringLiteral("S") : QStringLiteral("N"));
    s.bind(QStringLiteral("CHAVE"), p.competencia.ano() + p.competencia.mes());
}

// The sum in the first column of a statement just bound: 0 for none.
inline Decimal leSoma(db::Statement& st) {
    st.execute();
    Decimal r = kZero;
    if (st.next() && !st.isNull(1)) r = st.decimal(1);
    while (st.next()) {}
    return r;
}

// Whether a statement just bound returns a row.
inline bool temLinha(db::Statement& st) {
    st.execute();
    const bool r = st.next();
    while (st.next()) {}
    return r;
}

}  // namespace folha::leitura
