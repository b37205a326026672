/*
 * Turns a run mode into its caption and tests a period code against it, keeping no state.
 */
#include "payroll/ModoFolha.h"

namespace folha {

QString TituloDoModo(std::optional<Processamento> modo) {
    if (!modo) return {};
    switch (*modo) {
    case Processamento::Atualizar: return QStringLiteral("Atualizar Folha");
    case Processamento::Mensal: return QStringLiteral("Gerar Folha Mensal");
    case Processamento::Decimo: return QStringLiteral("Gerar Décimo");
    case Processamento::Complementar: return QStringLiteral("Gerar Folha Complementar");
    }
    return {};
}

QString RecusaDoModo(std::optional<Processamento> modo, const QString& mes) {
    // Text order matches numeric order only for two-digit codes: "09" passes, but "9" sorts after
    // "12" and is refused. An absent mode equals none of the three, so nothing is refused.
    if (modo == Processamento::Mensal && mes > QLatin1String("12"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Mensal.");
    if (modo == Processamento::Decimo && mes != QLatin1String("13"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Décimo Terceiro.");
    // "13" and an empty code both sort before "14", so both are refused.
    if (modo == Processamento::Complementar && mes < QLatin1String("14"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Complementar.");
    return {};
}

}  // namespace folha
