#pragma once
// The arithmetic of a posting on the employee form: the instalments a kind of
// posting starts with, the overtime base and hourly values, the value of a
// number of hours, the REFERENCIA text of a quantity and the numbers the
// posting dialog reads, what a posting reads of the events registry and how
// the posting of an event goes.
// Exact decimals throughout.
#include <QString>
#include <optional>
#include <vector>

#include "platform/text/Decimal.h"

namespace db {
class Connection;
}
namespace dataset {
class DataSet;
}

namespace lancamento {

enum class Tipo { Credito, Debito, HoraExtra50, HoraExtra100 };

struct Prazos {
    int prazo = 0;
    int total = 0;
};
// Credit and debit: 999/999 (an event without end); overtime: 1/1.
Prazos prazosIniciais(Tipo t);

// One of the employee's period rows: its value and whether its event is an overtime base.
struct LinhaBase {
    Decimal valor;
    bool baseHoraExtra = false;
};

struct HoraExtra {
    Decimal base;        // sum of the rows whose event is an overtime base
    Decimal simples;     // base / 240 (0 when the base is not above 0)
    Decimal calculada;   // 1.5 or 2 times the simple value
};
HoraExtra horaExtra(const std::vector<LinhaBase>& linhas, Tipo t);

// The event's switches as the events registry holds them (empty for a code it lacks).
struct ChavesEvento {
    QString automatico;   // AUTOMATICO
    QString prazado;      // PRAZADO
};
ChavesEvento chavesDoEvento(db::Connection& c, const QString& codigo);

// How a posting of an event goes in the working period (MesFolha): whether
// the dialog asks for its numbers and what the row keeps of them. The
// thirteenth (200) is automatic, and the run keeps at 0,00 an automatic 200
// it does not calculate, so a row left automatic could never pay what a
// closed thirteenth's payroll names for a payroll to pay (a complementary
// payroll, or a month's corrected to the amount due), nor an advance typed
// into a month. Outside the thirteenth's payroll the credit posting of 200
// therefore asks for the amount whatever PRAZADO says, and an amount typed
// makes the row the clerk's own (AUTOMATICA "N"), paid as typed; left at
// 0,00 it stays the run's to calculate, as a rescission's or a birth
// month's thirteenth is posted. The thirteenth's payroll reckons it from
// the year: it keeps it automatic.
struct ModoDoLancamento {
    QString automatico;          // the event's AUTOMATICO
    bool dialogo = false;        // the dialog asks for quantity, value and instalments
    bool decimoDigitavel = false;  // a thirteenth this payroll pays at an amount typed
    // The dialog was opened for the thirteenth alone: it starts at 1 of 1,
    // a payment made once, and a 0,00 leaves the row as the posting without
    // the dialog makes it.
    bool soPeloDecimo = false;

    // The posting is a thirteenth typed with its amount.
    bool decimoDigitado(const Decimal& valor) const { return decimoDigitavel && valor > Decimal(); }
    // AUTOMATICA of the row: "N" for a thirteenth typed, else the event's.
    QString automatica(const Decimal& valor) const;
    // Whether the row takes what the dialog gave (quantity, value, instalments).
    bool guardaDigitado(const Decimal& valor) const { return dialogo && (!soPeloDecimo || decimoDigitado(valor)); }
};
ModoDoLancamento modoDoLancamento(const ChavesEvento& k, const QString& codigo, const QString& mesFolha, Tipo t);

// Every row of the employee's period events, those posted since the last save
// included; whether an event is an overtime base is read from the events
// registry, not from the row's join.
std::vector<LinhaBase> linhasBase(db::Connection& c, const dataset::DataSet& financeiro);

// "#####0.00" with the decimal comma: 10.41666 gives "10,42".
QString duasCasas(const Decimal& v);

// An instalment: digits only; nullopt otherwise ("1,5", "").
std::optional<int> inteiro(const QString& texto);

// Instalments within their sense: the current one from 1 up to the total, or
// 999, the posting without end (`permanente`: only where the field can hold
// it). The refusal names the field at fault and the limit.
struct RecusaParcelas {
    bool total = false;   // the total's field is at fault, not the current one's
    QString mensagem;
};
std::optional<RecusaParcelas> confereParcelas(int prazo, int total, const QString& campoPrazo,
                                              const QString& campoTotal, bool permanente);

// The quantity becomes REFERENCIA, a text of ten characters: ten whole digits at most.
constexpr int kDigitosQuantidade = 10;

// The value of the hours: the overtime hourly value as the edit shows it
// times the hours, in full with two places, "0,00" when either is not above
// 0. nullopt when either does not read or passes what its field holds: the
// value is then left as it is, and "&Lançar" tells the clerk which field.
std::optional<QString> valorDasHoras(const QString& horaCalculada, const QString& quantidade);

// A posting's type (credit or debit) gives its direction: a minus typed in
// one of its amounts is refused, naming the field.
QString recusaNegativo(const QString& campo);

// REFERENCIA of a quantity: the shortest text with a decimal comma ("10",
// "2,5"); nullopt (NULL) when the quantity is not above 0.
std::optional<QString> referencia(const Decimal& quantidade);

}  // namespace lancamento
