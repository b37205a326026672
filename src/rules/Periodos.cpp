/*
 * Answers questions about a payroll period given as month and year texts: whether it is open,
 * which date its rows take, which SEFIP competence stands for it and whether it may be closed.
 * Month arithmetic is left to Competencia. The closing veto is one process-wide callback, empty
 * until DefineRecusaDeFechamento stores it.
 */
#include "rules/Periodos.h"

#include "platform/db/Database.h"

namespace regras {

bool PeriodoAberto(db::Connection& conexao, const QString& mes, const QString& ano) {
    db::Transaction t(conexao, {.readOnly = true});
    db::Statement s(t, QStringLiteral("SELECT A.SITUACAO FROM PARAMETROS A WHERE A.MES = ? AND A.ANO = ?"));
    s.bind(1, mes);
    s.bind(2, ano);
    s.execute();
    // The short circuit matters: without a row, next() is false and text(1) is not read.
    const bool aberto = s.next() && s.text(1) == QStringView(kSituacaoAberta);
    t.commit();
    return aberto;
}

bool PeriodoAcimaDoMensal(const QString& mes) { return Competencia(mes, {}).acimaDoMensal(); }

std::optional<QDate> DataDoLancamento(db::Connection& conexao, const QString& mes, const QString& ano) {
    const Competencia c(mes, ano);
    // A monthly period is dated from its own texts: it needs no row.
    if (!c.acimaDoMensal()) return c.dataDoLancamento();
    return Competencia::Le(conexao, mes, ano).dataDoLancamento();
}

QString MensagemCompetenciaSefip() {
    return QStringLiteral("Atenção, informe mês e ano SEFIP para a folha 13 em diante!");
}

QString MensagemCompetenciaSefip(const QString& mes, const QString& ano) {
    return MensagemCompetenciaSefip() + QStringLiteral(" (folha ") + mes + QLatin1Char('/') + ano + QLatin1Char(')');
}

std::optional<CompetenciaSefip> LeCompetenciaSefip(db::Connection& conexao, const QString& mes, const QString& ano) {
    const std::optional<Competencia> c = Competencia::Le(conexao, mes, ano).sefip();
    if (!c) return std::nullopt;
    return CompetenciaSefip{c->mes(), c->ano(), c->ultimoDia()};
}

namespace {
RecusaDeFechamento& recusaDeFechamento() {
    // A function-local static is built on first use, so a callback can be registered even during
    // static initialization.
    static RecusaDeFechamento f;
    return f;
}
}  // namespace

void DefineRecusaDeFechamento(RecusaDeFechamento f) { recusaDeFechamento() = std::move(f); }

QString RecusaFechamento(const QString& mes, const QString& ano) {
    const RecusaDeFechamento& f = recusaDeFechamento();
    // Calling an empty std::function would throw, so an unset callback answers with no objection.
    return f ? f(mes, ano) : QString();
}

}  // namespace regras
