/*
 * Keeps the fixed table of printouts and turns one printout's answers into either a refusal text
 * or a set of named parameters. An entry's ultimoMes is the limit recusa checks the month against,
 * and a Pedido becomes plain strings in parametros.
 */
#include "employees/ImpressosServidor.h"

#include "rules/Periodos.h"

namespace impressos {

const std::vector<Item>& itens() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<Item> v{
        {"Holerite1", "Holerite", "TFrm_Relatorio25", Pergunta::MesAno, 30},
        {"CTDCertidodeTempodeServio1", "CTD - Certidão de Tempo de Serviço", "TFrm_Relatorio34", Pergunta::Nenhuma, 0},
        {"FichaFinanceira1", "Ficha Financeira - A", "TFrm_Relatorio62", Pergunta::MesInicialAno, 30},
        {"FichaFinanceiraB1", "Ficha Financeira - B", "TFrm_Relatorio65", Pergunta::MesInicialAno, 12},
        {"ResumoGeral1", "Resumo Geral", "TFrm_Relatorio68", Pergunta::Nenhuma, 0},
    };
    return v;
}

QString recusa(const QString& mes, const QString& ano, int ultimoMes) {
    switch (regras::Competencia::Confere(mes, ano, ultimoMes)) {
    case regras::Competencia::Recusa::Mes: return regras::MensagemMesValido(ultimoMes);
    case regras::Competencia::Recusa::Ano: return regras::RecusaAno(ano);
    case regras::Competencia::Recusa::Nenhuma: break;
    }
    // An empty text is the acceptance; a refusal carries its message.
    return {};
}

QHash<QString, QString> parametros(const Pedido& p) {
    // MES and MESATUAL can differ: month 03 asked while the payroll stands at 05 sends both.
    return {{QStringLiteral("RELATORIO"), p.classe}, {QStringLiteral("IDSERVIDOR"), p.idServidor},
            {QStringLiteral("SERVIDOR"), p.servidor}, {QStringLiteral("MES"), p.mes},
            {QStringLiteral("ANO"), p.ano},           {QStringLiteral("MESATUAL"), p.mesFolha}};
}

}  // namespace impressos
