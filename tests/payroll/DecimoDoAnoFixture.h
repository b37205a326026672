#pragma once
// One employee's thirteenth over 2019, judged by what every payroll of the
// year paid: salary 3.100,00 since 2010, INSS and income tax; born on 15/06.
// June's row asks for the birth month's thirteenth, or an advance of
// 1.550,00 is typed into June instead, or neither. A loan at 2/10 in April;
// April to July generated and run; 13/2019 stands for December. The
// organisation takes the year's advance back in the thirteenth's payroll
// (205, on the year's 200).
#include <functional>
#include <string>

#include "payroll/AnoDoDecimo.h"
#include "payroll/FolhasDeOutroModo.h"
#include "payroll/ReposicaoFixture.h"

class DecimoDoAnoFixture : public ReposicaoFixture {
protected:
    static constexpr const char* kPrincipal = "00000006";

    void SetUp() override {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('205', 'ADIANTAMENTO DO DÉCIMO', 'D', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    }
    void meses() {
        plano("3100");
        periodo("04", "2019");
        for (const char* m : {"05", "06", "07"}) {
            const QByteArray antes = QByteArray::number(QByteArray(m).toInt() - 1).rightJustified(2, '0');
            periodo(m, "2019", "ABERTA", antes.constData(), "2019");
        }
        periodo("13", "2019", "ABERTA", "07", "2019", "12", "2019");
    }
    enum class NoAno { Aniversario, Adiantamento, Nada };
    void prepara(bool aniversario) { prepara(aniversario ? NoAno::Aniversario : NoAno::Adiantamento); }
    // `antes`, when given, is done before April is run.
    void prepara(NoAno x, const std::function<void()>& antes = {}) {
        limpa();
        meses();
        servidor(kId, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
        mensal(kId, "04", "2019", "SIT");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        if (antes) antes();
        calculaMes(L("04"));
        for (const char* m : {"05", "06", "07"}) calculaMes(L(m), folha::Processamento::Mensal);
        if (x == NoAno::Aniversario)
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kId)});
        if (x == NoAno::Adiantamento) lancamento(kId, "06", "2019", "200", "N", "C", "1550", 1, 1, 2);
        for (const char* m : {"05", "06", "07"}) calculaMes(L(m));
    }
    // August to December generated from the month before and run.
    void ateDezembro() {
        for (int m = 8; m <= 12; ++m) {
            const QByteArray mes = QByteArray::number(m).rightJustified(2, '0');
            const QByteArray antes = QByteArray::number(m - 1).rightJustified(2, '0');
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
            calculaMes(L(mes.constData()), folha::Processamento::Mensal);
            calculaMes(L(mes.constData()));
        }
    }
    // A leave over May typed late and followed, then removed: May's run
    // holds June and July ("SUSTADO", nothing paid) until they are run.
    void seguraJunho() {
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kId)});
        calculaMes(L("05"));
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha();
    }
    // 13/2019 generated and run, 205 posted into it at 0,00.
    folha::RelatorioFolha decimo() {
        calculaMes(L("13"), folha::Processamento::Decimo);
        lancamento(kId, "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        return calculaMes(L("13"));
    }
    // The thirteenth the payrolls of 2019 that paid him ("ATIVO") paid: 200 less 205.
    std::string noAno(const char* id = kId) {
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR ELSE -F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.ANO = '2019' AND F.IDEVENTO IN ('200', '205')"
                        " AND M.SITUACAO = 'ATIVO'"),
                      {L(id)})
            .value(0)
            .toStdString();
    }
    // What the year's payrolls paid of the person's thirteenth over his
    // bonds, as the thirteenth's year reads it, and what they withheld on
    // it: "thirteenth|INSS|income tax".
    std::string pagoNoAno(const QStringList& ids) {
        db::Transaction t(conexao(), {.readOnly = true});
        const auto pago = folha::anodecimo::PagoNoAno(t, L("2019"), ids);
        t.commit();
        Decimal decimo = Decimal::fromCents(0), inss = decimo, imposto = decimo;
        for (const auto& [id, d] : pago) {
            decimo += d.pago;
            for (const auto& [e, v] : d.retido) (e == L("995") || e == L("998") ? inss : imposto) += v;
        }
        return (decimo.toString() + L("|") + inss.toString() + L("|") + imposto.toString()).toStdString();
    }
    // ... and what the 2019 tables withhold on what it paid, no dependants:
    // INSS by the bracket the whole falls in, up to the ceiling; income tax
    // on it less that INSS.
    static std::string nasTabelas(const std::string& pagoNoAno) {
        const Decimal pago = Decimal::parse(QString::fromStdString(pagoNoAno).section(u'|', 0, 0));
        const auto c = [](qint64 centavos) { return Decimal::fromCents(centavos); };
        const auto taxa = [](const Decimal& v, int decimos) {
            return (v * Decimal::fromInt(decimos)).dividedBy(Decimal::fromInt(1000), 2);
        };
        Decimal inss = taxa(c(583945), 110);
        if (pago <= c(0)) inss = c(0);
        else if (pago <= c(175181)) inss = taxa(pago, 80);
        else if (pago <= c(291972)) inss = taxa(pago, 90);
        else if (pago <= c(583945)) inss = taxa(pago, 110);
        const Decimal base = pago - inss;
        Decimal imposto = taxa(base, 275) - c(86936);
        if (base <= c(190398)) imposto = c(0);
        else if (base <= c(282665)) imposto = taxa(base, 75) - c(14280);
        else if (base <= c(375105)) imposto = taxa(base, 150) - c(35480);
        else if (base <= c(466468)) imposto = taxa(base, 225) - c(63613);
        return (pago.toString() + L("|") + inss.toString() + L("|") + imposto.toString()).toStdString();
    }
    // Each payroll's situation, net, 100, 200 and 205, for a failure.
    std::string emCadaFolha(const char* id = kId) {
        return linhas(L("SELECT M.MES, M.SITUACAO, M.N_LIQUIDO, F.IDEVENTO, F.N_VALOR FROM MENSAL M LEFT JOIN FINANCEIRO F"
                        " ON F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.IDEVENTO IN"
                        " ('100', '200', '205') WHERE M.IDSERVIDOR = ? AND M.ANO = '2019' ORDER BY M.MES, F.IDEVENTO"),
                      {L(id)})
            .join(L("; "))
            .toStdString();
    }
    // Why "Parâmetros" would not close the payroll as it stands; empty: it closes.
    QString recusa(const char* mes) {
        db::Transaction t(conexao(), {.readOnly = true});
        const QString r = folha::RecusaDeFechamentoDaFolha(t, L(mes), L("2019"), false);
        t.commit();
        return r;
    }
    // The clerk closes the payroll as soon as "Parâmetros" lets him.
    void fechaSePuder(const char* mes) {
        if (recusa(mes).isEmpty()) fecha(mes);
    }
    bool fechada(const char* mes) {
        return linhas(L("SELECT SITUACAO FROM PARAMETROS WHERE MES = ? AND ANO = '2019'"), {L(mes)}).value(0) ==
               L("FECHADA");
    }
};
