#pragma once
// What the online payslip tests add to the report fixture (period 05/2019):
//   unit A (0001, 12.345.678/0001-90): centres 0001 ADMINISTRACAO and 0002 EDUCACAO
//     ANA SOUZA (1) and BRUNO LIMA (2) with their rows, CARLA DIAS (3) not ATIVO,
//     EVA NAO (6) without HOLERITE, FABIO SEM LANCAMENTO (7) without rows;
//   unit B (0002, 98.765.432/0001-10): centre 0003 SAUDE
//     a name holding an apostrophe, a backslash, a line break and typographic
//     marks (4), and one holding an injection attempt (5);
//   unit C (0003, 11.222.333/0001-44): centre 0004, nobody.
// N_SALDO is set on ANA's salary as well as her INSS, so the hosted script
// holds two of her rows.
#include <QString>

#include "platform/db/Database.h"
#include "platform/text/Decimal.h"

namespace test_contracheque {

inline const QString kUnidadeA = QStringLiteral("0001 - 01 - 12.345.678/0001-90 - UNIDADE A");
inline const QString kUnidadeB = QStringLiteral("0002 - 02 - 98.765.432/0001-10 - Fundo de Previdência");
inline const QString kUnidadeC = QStringLiteral("0003 - 03 - 11.222.333/0001-44 - UNIDADE VAZIA");

inline const QString kNomeDificil = QString::fromUtf8("D'ÁVILA C:\\x NUÑEZ “X” – a\r\nb");
inline const QString kNomeDificilGravado = QStringLiteral("D'AVILA C:\\x NUNEZ \"X\" - a  b");
inline const QString kInjecao = QStringLiteral("x'); DELETE FROM retornos; --");

inline void PreencheContracheques(db::Connection& c) {
    const auto L = [](const char* s) { return QString::fromUtf8(s); };
    c.execute(L("UPDATE CENTROS SET CODIGO_UA = '0001', CNPJ_UA = '12.345.678/0001-90'"));
    c.execute(L("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0003', 'SAUDE', '0002', '98.765.432/0001-10')"));
    c.execute(L("INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0004', 'VAZIO', '0003', '11.222.333/0001-44')"));
    c.execute(L("UPDATE SERVIDORES SET HOLERITE = 'S'"));
    c.execute(L("UPDATE SERVIDORES SET RG = '12345', PISPASEP = '123.45678.90-1' WHERE IDSERVIDOR = '00000001'"));
    c.execute(L("UPDATE FINANCEIRO SET N_SALDO = N_VALOR WHERE IDSERVIDOR = '00000001' AND IDEVENTO = '100'"));
    const char* servidor = "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, D_ADMISSAO, HOLERITE) VALUES (?, ?, ?, ?, ?)";
    const char* mensal = "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCENTRO, IDLOCACAO, IDCARGO)"
                         " VALUES (?, '05', '2019', 'ATIVO', ?, '0001', '0001')";
    const char* fin = "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, AUTOMATICA, REFERENCIA, N_VALOR, N_SALDO)"
                      " VALUES (?, '05', '2019', ?, ?, 'N', '', ?, ?)";
    struct S {
        const char* id;
        QString nome;
        const char* holerite;
        const char* centro;
    };
    const S novos[] = {{"00000004", kNomeDificil, "S", "0003"},
                       {"00000005", kInjecao, "S", "0003"},
                       {"00000006", L("EVA NAO"), "N", "0001"},
                       {"00000007", L("FABIO SEM LANCAMENTO"), "S", "0002"}};
    for (const S& s : novos) {
        c.execute(L(servidor), {L(s.id), s.nome, L("111.222.333-44"), QDate(2010, 3, 4), L(s.holerite)});
        c.execute(L(mensal), {L(s.id), L(s.centro)});
    }
    const auto lanc = [&](const char* id, const char* ev, const char* tipo, qint64 cents) {
        c.execute(L(fin), {L(id), L(ev), L(tipo), Decimal::fromCents(cents), Decimal::fromCents(cents)});
    };
    lanc("00000004", "100", "C", 100000);
    lanc("00000004", "150", "D", 26250);
    lanc("00000005", "100", "C", 1000);
    lanc("00000006", "100", "C", 50000);
}

}  // namespace test_contracheque
