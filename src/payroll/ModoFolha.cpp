#include "payroll/ModoFolha.h"

namespace folha {

QString TituloDoModo(const QString& modo) {
    if (modo == QLatin1String("UPDATE")) return QStringLiteral("Atualizar Folha");
    if (modo == QLatin1String("MONTHLY")) return QStringLiteral("Gerar Folha Mensal");
    if (modo == QLatin1String("TENTH")) return QStringLiteral("Gerar Décimo");
    if (modo == QLatin1String("ADVANCE")) return QStringLiteral("Gerar Adiantamento Décimo");
    if (modo == QLatin1String("COMPLEMENTARY")) return QStringLiteral("Gerar Folha Complementar");
    return {};
}

QString RecusaDoModo(const QString& modo, const QString& mes) {
    if (modo == QLatin1String("MONTHLY") && mes > QLatin1String("12"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Mensal.");
    if (modo == QLatin1String("TENTH") && mes != QLatin1String("13"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Décimo Terceiro.");
    if (modo == QLatin1String("ADVANCE") && mes < QLatin1String("14"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Adiantamento do Décimo Terceiro.");
    if (modo == QLatin1String("COMPLEMENTARY") && mes < QLatin1String("14"))
        return QStringLiteral("Atenção, procedimento cancelado, não se trata de Folha Complementar.");
    return {};
}

}  // namespace folha
