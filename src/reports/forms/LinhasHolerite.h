#pragma once
// The line logic of the payslips, free of the report: what each event line,
// the totals, the consignable margin and the message of one payslip print.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/text/Decimal.h"

namespace relatorios {

struct LancamentoHolerite {
    QString codigo;        // COD_RUBRICA
    QString rubrica;       // RUBRICA
    QString automatico;    // TIPO_AUTOMATICO
    QString nivel;         // NIVEL
    QString tipo;          // TIPO_RUBRICA: "C", "D"
    QString consignavel;   // CONSIGNAVEL
    QString dedutivel;     // DEDUTIVEL
    QString consignado;    // CONSIGNADO
    Decimal valor;         // VLR
    qint64 prazo = 0;      // PRAZO; 999 is permanent
    qint64 prazoTotal = 0; // PRAZO_TOTAL
};

struct LinhaHolerite {
    bool preenchimento = false;   // a filler: an empty stripe
    bool visivel = true;          // from the 15th line on the line takes no room
    bool corLinha1 = false;       // CorLinha1, else CorLinha2
    QString codigo, rubrica, automatico, referencia, credito, debito;
};

struct Holerite {
    std::vector<LinhaHolerite> linhas;
    Decimal creditos, debitos, margem;
    QString TTT1, TTT2, TTT3, TTT4, MargemConsignavel, Valor_Extenso;
};

// The real lines are padded by the eleven fillers. Without an employee (the
// skeleton of an empty selection) one line without an event prints.
inline constexpr int kLinhasPreenchimento = 11;
inline constexpr int kLinhasVisiveis = 14;
Holerite MontaHolerite(const std::vector<LancamentoHolerite>& lancamentos, bool comServidor = true);

// NIVEL for a permanent posting, else NIVEL + " " + "00"(PRAZO) + "/" + "00"(PRAZO_TOTAL).
QString ReferenciaHolerite(const QString& nivel, qint64 prazo, qint64 prazoTotal);
// The birthday message when the birth month is the payslip's period code,
// replaced by the maternity text while the period has maternity days.
QString MensagemHolerite(const QDate& nascimento, const QString& mes, qint64 diasMaternidade,
                         const Decimal& valorMaternidade, const QString& mensagem, const QString& aniversario);

}  // namespace relatorios
