#pragma once
// One employee's turn, as the run and the employee form both take it. The
// steps both take alike live here, each once:
// - the payroll's period, from its row, dated with its SEFIP month;
// - what of his rows a complementary payroll of the month pays too: read
//   before he is calculated, from his rows as read, and named as paid by the
//   month too or, when the month does not pay him, as left for that payroll;
// - a month generated and not calculated since: he waits for it;
// - the reserve of the move of his person's taxes between his bonds: which
//   bond reserves what the move puts on it, and the rounds of calculating his
//   bonds again until each reserves what it reserved.
// What this month's generation left behind, brought back before he is
// calculated, and the rows a closed later month paid in this month's place,
// taken out, are RepoeDeixados' (the form applies them to his record's
// rows, CalculaUmServidor). What differs is handed in: where his rows are
// read from and written to (the run's transaction, the form's record), and
// his other bonds (calculated by the run, as saved for the form).
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "payroll/Calculo.h"
#include "payroll/LiquidoDoVinculo.h"
#include "payroll/PeriodoTravado.h"
#include "payroll/RelatorioFolha.h"

namespace db {
class Transaction;
}

namespace folha {

// The payroll `folha`'s period from its PARAMETROS row (`linha`, read or
// locked), dated with its SEFIP month; a period without a row, by its month
// alone. nullopt for a period above "12" without a valid SEFIP month
// (regras::MensagemCompetenciaSefip()).
std::optional<Periodo> PeriodoDaFolha(const regras::Competencia& folha, const PeriodoTravado& linha, bool mesComercial,
                                      int codigoCliente);

// The postings of one month of his rows as read (`lancamentos`, before his
// calculation) that a complementary payroll of the month pays too: "14/2019
// (300 500,00)", by that payroll (PagosTambemEmComplementar). Nothing for a
// payroll above the monthly ones.
QStringList PagosNaComplementar(db::Transaction& t, const Periodo& p, const QString& id,
                                const std::vector<Lancamento>& lancamentos);
// ... named, once he is calculated, as paid by the month too (his
// calculation pays him: "ATIVO"), or as what the month leaves for that
// payroll to pay.
Lista ListaDosPagosNaComplementar(const Alteracoes& a);
// "06/2019 (300 1/1)", an entry of a list by month (PagosNaComplementar's,
// TambemNoSeguinte's), into the report as his note of that month; its items.
QStringList AnotaNoMesDaEntrada(RelatorioFolha& r, Lista lista, const QString& id, const QString& entrada);

// The calculation of one employee on the employee form cannot start, or his
// save cannot take his turn; the text is the clerk's.
class CalculoRecusado : public std::runtime_error {
public:
    explicit CalculoRecusado(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The employee form's refusal while the month `mes` ("05/2019") that a
// complementary payroll's taxes follow was generated and not calculated
// since (MesNaoCalculado); the run refuses him with
// MotivoDaRecusa(TipoRecusa::MesNaoCalculado).
QString MensagemMesNaoCalculado(const QString& mes);

// The most rounds of calculating a person's bonds again for the reserve.
inline constexpr int kVoltasDoRepasse = 10;

// What each bond of a person reserves in a round, by bond: what the move of
// his taxes puts on it beyond what it withholds itself (`acrescimos`,
// AcrescimosDoRepasse's: only bonds it puts something on), where its net as
// its last calculation left it (`vinculos`) cannot bear it, or where it
// reserved in the round before (`reservas`): a reserve once taken is kept,
// or the rounds would swing between the two.
std::map<QString, Decimal> ReservasDaVolta(const std::vector<LiquidoDoVinculo>& vinculos,
                                           const std::map<QString, Decimal>& acrescimos,
                                           const std::map<QString, Decimal>& reservas);

// The rounds: `querem` gives, from his bonds as their last calculation left
// them, what each reserves (ReservasDaVolta) given what each reserved;
// `calculaDeNovo` calculates his bonds again with those reserves (nothing
// for a bond not named). Until each reserves what it reserved, at most
// kVoltasDoRepasse rounds; `querem` is asked once after the last.
void ReservaORepasse(
    const std::function<std::map<QString, Decimal>(const std::map<QString, Decimal>& reservas)>& querem,
    const std::function<void(const std::map<QString, Decimal>& reservas)>& calculaDeNovo);

}  // namespace folha
