#pragma once
// The payroll periods (PARAMETROS) as the rest of the system reads them: only
// a period whose row exists and says "ABERTA" may be processed, and a period
// code above "12" (thirteenth salary, further payrolls of the year) has no
// calendar month of its own, so it needs the SEFIP competence that stands for it.
// The period type and the checks of typed months and years belong to the core
// (the login takes its working period with them); the rules name them too.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "core/Competencia.h"

namespace db {
class Connection;
}

namespace regras {

using periodos::CodigoPeriodoInformado;
using periodos::Competencia;
using periodos::CompetenciaSefipInformada;
using periodos::kMensagemAnoFaixa;
using periodos::kMensagemAnoInvalido;
using periodos::kMensagemAnoQuatroAlgarismos;
using periodos::kMensagemMesFolhaValido;
using periodos::kMensagemMesInvalido;
using periodos::kUltimoPeriodo;
using periodos::MensagemMesValido;
using periodos::RecusaAno;
using periodos::UltimoDiaDoMes;

inline constexpr const char16_t* kSituacaoAberta = u"ABERTA";
inline constexpr const char16_t* kSituacaoFechada = u"FECHADA";

// True only when the period has a row whose SITUACAO is exactly "ABERTA";
// a missing row counts as closed.
bool PeriodoAberto(db::Connection& conexao, const QString& mes, const QString& ano);

// Whether a period code stands above the twelve monthly payrolls ("13", "14" ...).
// Codes are fixed-width texts, so the comparison is done on the zero-filled text.
bool PeriodoAcimaDoMensal(const QString& mes);

// "Atenção, informe mês e ano SEFIP para a folha 13 em diante!"
QString MensagemCompetenciaSefip();
// The same, naming the period whose PARAMETROS row is missing or holds no
// valid SEFIP competence, for the callers that read it for a chosen period.
QString MensagemCompetenciaSefip(const QString& mes, const QString& ano);

// The SEFIP competence a period stands for, as the collection guides read it.
struct CompetenciaSefip {
    QString mes;    // MES_SEFIP
    QString ano;    // ANO_SEFIP
    QDate data;     // the last day of that month: the date the legal tables are read on
    QString texto() const { return mes + QLatin1Char('/') + ano; }
};
// MES_SEFIP and ANO_SEFIP of the period's PARAMETROS row (bound MES, ANO).
// nullopt when the row is missing or the competence is empty or names no month.
std::optional<CompetenciaSefip> LeCompetenciaSefip(db::Connection& conexao, const QString& mes, const QString& ano);

// The date of a new event row (FINANCEIRO.D_DATA) of the period: the last day
// of its month; for a period above "12", the last day of the SEFIP competence
// its PARAMETROS row names. nullopt when that competence is missing, for the
// caller to refuse with MensagemCompetenciaSefip() rather than date the row
// from nothing.
std::optional<QDate> DataDoLancamento(db::Connection& conexao, const QString& mes, const QString& ano);

// Whether a payroll may be closed as it stands: the reason it may
// not (a message for the clerk), or empty. The payroll area, which knows
// whom a month holds otherwise than its calculation would now, answers it;
// until it does, every month may be closed.
using RecusaDeFechamento = std::function<QString(const QString& mes, const QString& ano)>;
void DefineRecusaDeFechamento(RecusaDeFechamento f);
QString RecusaFechamento(const QString& mes, const QString& ano);

}  // namespace regras
