/*
 * Supports payrolls that share a SEFIP month: it builds the object that handles what follows a
 * complementary one, and finds typed rows of a month that such a payroll has already paid. The
 * search reads the database once and matches in memory, giving one text per payroll for the clerk.
 * Neither function writes anything itself.
 */
#include "payroll/ComplementarDoMes.h"

#include <algorithm>
#include <map>

#include "payroll/Calculo.h"
#include "platform/text/NumberFormat.h"

namespace folha {

// Gives null when the SEFIP month or year is empty, so the caller must test the result before
// using it.
std::unique_ptr<RepoeDeixados> SeguintesDaComplementar(db::Transaction& leitura, const QString& mesSefip,
                                                       const QString& anoSefip, const QStringList& eventosSistema,
                                                       bool mesComercial, const VinculosDaPessoa* pessoa) {
    if (mesSefip.isEmpty() || anoSefip.isEmpty()) return nullptr;
    return std::make_unique<RepoeDeixados>(leitura, mesSefip, anoSefip, eventosSistema, mesComercial, true, pessoa);
}

// ---------------------------------------------------------------- a month worked again

QStringList PagosTambemEmComplementar(db::Transaction& t, const QString& id, const QString& mes, const QString& ano,
                                      const std::vector<Lancamento>& lancamentos) {
    // Picks the typed, nonzero rows that belong to this month alone: a term of 999 of 999 is left
    // out, and so is one in instalments. A missing term counts as 0, and a total of 0 or 1 passes
    // without asking EmParcelas.
    auto deUmMes = [](const Lancamento& l) {
        const qint64 prazo = l.prazo.value_or(0), prazoT = l.prazoT.value_or(0);
        return !l.automaticaS() && !l.valor.isZero() && !(prazo == 999 && prazoT == 999) &&
               (prazoT <= 1 || !EmParcelas(prazo, prazoT));
    };
    // Spares the query when no row could match.
    if (std::none_of(lancamentos.begin(), lancamentos.end(), deUmMes)) return {};
    db::Statement s(t, QStringLiteral(
        "SELECT F.MES, F.ANO, F.IDEVENTO, F.TIPO, F.N_VALOR FROM FINANCEIRO F"
        " JOIN PARAMETROS X ON X.MES = F.MES AND X.ANO = F.ANO"
        " JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
        " WHERE F.IDSERVIDOR = ? AND F.MES > '13' AND X.MES_SEFIP = ? AND X.ANO_SEFIP = ?"
        " AND M.SITUACAO = 'ATIVO' AND F.N_VALOR <> 0 ORDER BY F.ANO, F.MES"));
    s.bind(1, id);
    s.bind(2, mes);
    s.bind(3, ano);
    s.execute();
    struct Pago {
        QString folha, evento, tipo;
        Decimal valor;
    };
    std::vector<Pago> pagos;
    while (s.next())
        pagos.push_back({s.text(1) + QLatin1Char('/') + s.text(2), s.text(3).trimmed(), s.text(4), s.decimal(5)});
    // Keyed by "month/year", so the texts come out in the order of that key.
    std::map<QString, QStringList> porFolha;
    for (const Lancamento& l : lancamentos) {
        if (!deUmMes(l)) continue;
        // Event, type and amount must all agree: 100.00 here against 150.00 there is not taken as
        // the same payment. A row paid in two payrolls is named under both.
        for (const Pago& x : pagos)
            if (x.evento == l.idevento.trimmed() && x.tipo == l.tipo && x.valor == l.valor)
                porFolha[x.folha] << l.idevento.trimmed() + QLatin1Char(' ') +
                                         numfmt::formatMask(l.valor, u"###,###,###,##0.00");
    }
    QStringList r;
    for (auto& [folha, itens] : porFolha) r << QStringLiteral("%1 (%2)").arg(folha, itens.join(QStringLiteral("; ")));
    return r;
}

}  // namespace folha
