#include "employees/ImpressosServidor.h"

#include "core/uGlobalRotinas.h"

namespace impressos {

const std::vector<Item>& itens() {
    static const std::vector<Item> v{
        {"Holerite1", "Holerite", "TFrm_Relatorio25", Pergunta::MesAno, 30},
        {"CTDCertidodeTempodeServio1", "CTD - Certidão de Tempo de Serviço", "TFrm_Relatorio34", Pergunta::Nenhuma, 0},
        {"FichaFinanceira1", "Ficha Financeira - A", "TFrm_Relatorio62", Pergunta::MesInicialAno, 30},
        {"FichaFinanceiraB1", "Ficha Financeira - B", "TFrm_Relatorio65", Pergunta::MesInicialAno, 12},
        {"ResumoGeral1", "Resumo Geral", "TFrm_Relatorio68", Pergunta::Nenhuma, 0},
    };
    return v;
}

QString preenche(const QString& texto, int largura) {
    QString t = texto;
    while (t.size() < largura) t.prepend(QLatin1Char('0'));
    return t;
}

namespace {
bool digitos(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !t.isEmpty();
}
}  // namespace

QString recusaMes(const QString& mes, int ultimoMes) {
    if (mes.size() == 2 && digitos(mes) && mes.toInt() >= 1 && mes.toInt() <= ultimoMes) return {};
    return QStringLiteral("Atenção, favor informar mês Válido, de 01 a %1").arg(ultimoMes, 2, 10, QLatin1Char('0'));
}

QString recusaAno(const QString& ano) { return RecusaAno(ano); }

QHash<QString, QString> parametros(const Pedido& p) {
    return {{QStringLiteral("RELATORIO"), p.classe}, {QStringLiteral("IDSERVIDOR"), p.idServidor},
            {QStringLiteral("SERVIDOR"), p.servidor}, {QStringLiteral("MES"), p.mes},
            {QStringLiteral("ANO"), p.ano},           {QStringLiteral("MESATUAL"), p.mesFolha}};
}

}  // namespace impressos
