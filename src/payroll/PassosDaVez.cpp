/*
 * Holds the steps shared by whoever calculates one employee: dating the payroll's period, noting
 * what a complementary payroll also pays, and settling the reserves between a person's bonds. The
 * notes are gathered before the calculation, and the list they belong to is chosen from its
 * result. The reserve loop keeps only the map of the last round and leaves both the question and
 * the recalculation to its callers' functions.
 */
#include "payroll/PassosDaVez.h"

#include "payroll/CodigosDaFolha.h"
#include "payroll/ComplementarDoMes.h"

namespace folha {

std::optional<Periodo> PeriodoDaFolha(const regras::Competencia& folha, const PeriodoTravado& linha, bool mesComercial,
                                      int codigoCliente) {
    const regras::Competencia competencia =
        linha.existe ? regras::Competencia(folha.mes(), folha.ano(), linha.mesSefip, linha.anoSefip)
                     : regras::Competencia(folha.mes(), folha.ano());
    return Periodo::De(competencia, linha.anoInformacao, mesComercial, codigoCliente);
}

QStringList PagosNaComplementar(db::Transaction& t, const Periodo& p, const QString& id,
                                const std::vector<Lancamento>& lancamentos) {
    if (p.acimaDoMensal()) return {};
    return PagosTambemEmComplementar(t, id, p.competencia.mes(), p.competencia.ano(), lancamentos);
}

Lista ListaDosPagosNaComplementar(const Alteracoes& a) {
    return a.mensal.situacao == kAtivo ? Lista::PagosEmComplementar : Lista::NaoPagosNaComplementar;
}

// For "06/2019 (300 1/1)" the part before the first space is the month, filed under "201906" so
// that months sort by year first; the rest, put after `id`, is parsed for its items.
QStringList AnotaNoMesDaEntrada(RelatorioFolha& r, Lista lista, const QString& id, const QString& entrada) {
    const QString mes = entrada.section(QLatin1Char(' '), 0, 0);
    const QStringList itens = NotaDaEntrada(lista, id + QLatin1Char(' ') + entrada.section(QLatin1Char(' '), 1)).itens;
    r.anotaNoMes(lista, mes.mid(3) + mes.left(2), id, itens);
    return itens;
}

QString MensagemMesNaoCalculado(const QString& mes) {
    return QStringLiteral("Atenção, a folha %1 foi gerada e ainda não calculada; calcule-a antes desta folha"
                          " complementar.")
        .arg(mes);
}

std::map<QString, Decimal> ReservasDaVolta(const std::vector<LiquidoDoVinculo>& vinculos,
                                           const std::map<QString, Decimal>& acrescimos,
                                           const std::map<QString, Decimal>& reservas) {
    std::map<QString, Decimal> querem;
    for (const LiquidoDoVinculo& v : vinculos) {
        const auto a = acrescimos.find(v.id);
        // A bond the move no longer puts anything on loses its reserve, even if it had one.
        if (a == acrescimos.end()) continue;
        // The whole addition is reserved, not the shortfall: a net of 100 with 130 to bear goes to
        // -30 and reserves 130. A net of exactly zero after it needs no reserve.
        if ((v.liquido - a->second).isNegative() || reservas.count(v.id)) querem[v.id] = a->second;
    }
    return querem;
}

void ReservaORepasse(
    const std::function<std::map<QString, Decimal>(const std::map<QString, Decimal>& reservas)>& querem,
    const std::function<void(const std::map<QString, Decimal>& reservas)>& calculaDeNovo) {
    std::map<QString, Decimal> reservas;   // by bond, what its last calculation reserved
    for (int volta = 0;; ++volta) {
        std::map<QString, Decimal> agora = querem(reservas);
        // Tested before calculating, so an empty first answer costs no recalculation. At the limit
        // the bonds stay as calculated with `reservas`, and the differing `agora` is dropped.
        if (volta == kVoltasDoRepasse || agora == reservas) break;
        reservas = std::move(agora);
        calculaDeNovo(reservas);
    }
}

}  // namespace folha
