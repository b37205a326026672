#pragma once
// The one employee whose months are corrected late, and what the cases of the
// corrections read back of him: his typed rows of a month, and what the months
// May to July that paid charged and paid of each of them.
#include <functional>
#include <map>
#include <string>

#include "payroll/ExecucaoFolha.h"
#include "payroll/FolhaFixture.h"

class ReposicaoFixture : public FolhaFixture {
protected:
    static constexpr const char* kId = "00000005";

    static QString L(const char* s) { return QString::fromUtf8(s); }

    // Back to the empty structure, for the next case of a table.
    void limpa() {
        for (const char* t : {"LANCAMENTOS_DEIXADOS", "FINANCEIRO", "MENSAL", "SUSTADO", "SERVIDORES", "PARAMETROS",
                              "REFERENCIAS", "CLASSES", "PCCS"})
            exec(L("DELETE FROM %1").arg(L(t)));
    }
    // Salary 3.000,00 with INSS from April; every month from May to `ultimo`
    // (of 2019) is generated from the month before it.
    void abrilAte(const char* ultimo) {
        plano("3000");
        periodo("04", "2019");
        for (int m = 5; m <= QString::fromLatin1(ultimo).toInt(); ++m) {
            const QByteArray mes = QString::asprintf("%02d", m).toLatin1(), antes = QString::asprintf("%02d", m - 1).toLatin1();
            periodo(mes.constData(), "2019", "ABERTA", antes.constData(), "2019");
        }
        servidor(kId, "2010-03-01");
        mensal(kId, "04", "2019", "SI");
    }
    void fecha(const char* mes) { exec(L("UPDATE PARAMETROS SET SITUACAO = 'FECHADA' WHERE MES = ? AND ANO = '2019'"), {L(mes)}); }
    void licencaEmMaio() {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES"
               " (?, '01', '2019-05-01', '2019-06-01')"),
             {L(kId)});
    }
    void demissao(const char* data) {
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = ? WHERE IDSERVIDOR = ?"),
             {data ? db::Value(QDate::fromString(L(data), Qt::ISODate)) : db::Value(), L(kId)});
    }
    folha::RelatorioFolha calculaMes(const QString& mes, folha::Processamento tipo = folha::Processamento::Atualizar) {
        const folha::RelatorioFolha r = FolhaFixture::roda(qPrintable(mes), "2019", tipo);
        EXPECT_EQ(r.desfecho, folha::Desfecho::Concluido) << qPrintable(mes) << ' ' << qPrintable(r.mensagem);
        return r;
    }
    // Runs the months given, then every month each run names, earlier or
    // later, in the order of the months, as the clerk does; a month that left
    // someone to the earlier months it names, once more after them. What each
    // month's last run told him. `aCada`, when given, is called after each run.
    std::map<QString, folha::RelatorioFolha> segueOsNomes(QStringList fila,
                                                          const std::function<void(const QString&)>& aCada = {}) {
        std::map<QString, folha::RelatorioFolha> ditos;
        for (int voltas = 0; !fila.isEmpty() && voltas < 10; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = calculaMes(mes);
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores})
                for (const QString& x : *nomeadas)
                    if (!fila.contains(x.left(2))) fila << x.left(2);
            if (!r.aguardamAnteriores.isEmpty()) fila << mes;
            ditos[mes] = r;
            if (aCada) aCada(mes);
        }
        return ditos;
    }
    void segueOsNomesDeAbril() { segueOsNomes({L("04")}); }

    // What each month's last run told the clerk.
    using Ditos = std::map<QString, folha::RelatorioFolha>;
    // The clerk runs each month of `ordem` in turn, each followed by the months its runs name.
    Ditos segue(const QStringList& ordem) {
        Ditos ditos;
        for (const QString& m : ordem)
            for (auto& [mes, r] : segueOsNomes({m})) ditos[mes] = std::move(r);
        return ditos;
    }
    static std::string avisos(const Ditos& d) {
        QStringList r;
        for (const auto& [m, x] : d) r << m + L(": ") + x.avisos();
        return r.join(u'\n').toStdString();
    }
    // The runs whose list named `item` ("300 500,00", "751 3/10") for him.
    static QStringList dizem(const Ditos& ditos, const QString& item, QStringList folha::RelatorioFolha::*lista) {
        QStringList meses;
        for (const auto& [m, r] : ditos)
            for (const QString& x : r.*lista)
                if (x.contains(L("(") + item) || x.contains(L("; ") + item)) meses << m;
        return meses;
    }
    // Loan 751 (250,00) at 2/10 and the permanent earning 114 (114,26) from
    // April, and 300 (500,00) typed into May as a posting of that month
    // alone; April to July generated, April and May run, and June and July
    // too when `correr`. `antesDeAbril`, when given, types more into April
    // before its run.
    void quatroMeses(bool correr = true, const std::function<void()>& antesDeAbril = {}) {
        abrilAte("07");
        if (antesDeAbril) antesDeAbril();
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), folha::Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("05"));
        for (const char* m : {"06", "07"}) calculaMes(L(m), folha::Processamento::Mensal);
        if (correr)
            for (const char* m : {"06", "07"}) calculaMes(L(m));
    }
    void licenca(const char* de, const char* ate) {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
             {L(kId), QDate::fromString(L(de), Qt::ISODate), QDate::fromString(L(ate), Qt::ISODate)});
    }
    // His typed rows and totals, May to July: "05: event|amount|instalment|total; ... | gross|deductions|net|situation".
    std::string meses() {
        QStringList r;
        for (const char* m : {"05", "06", "07"})
            r << L("%1: %2 | %3").arg(L(m), QString::fromStdString(digitados(m)), totais(kId, m, "2019"));
        return r.join(u'\n').toStdString();
    }
    // The payrolls of the year, monthly and complementary, that paid `id`
    // ("ATIVO") and paid or charged the event at this instalment.
    qint64 vezesNoAno(const char* id, const char* evento, int prazo) {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR"
                        " AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = ?"
                        " AND F.I_PRAZO = ? AND F.N_VALOR > 0 AND F.ANO = '2019' AND M.SITUACAO = 'ATIVO'"),
                      {L(id), L(evento), qint64(prazo)})
            .value(0)
            .toLongLong();
    }
    // What the payrolls of the year paid him of the event, monthly and complementary: "periods|sum".
    std::string pagoEmTudo(const char* evento) {
        return linhas(L("SELECT COUNT(*), SUM(F.N_VALOR) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                        " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = ?"
                        " AND F.ANO = '2019' AND F.N_VALOR > 0 AND M.SITUACAO = 'ATIVO'"),
                      {L(kId), L(evento)})
            .value(0)
            .toStdString();
    }
    // April run and May generated, 300 (500,00, 1 of 1) typed into May;
    // April's loan 751 (250,00 at 2/10) and permanent 114 (114,26).
    void ateMaio() {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10);
        lancamento(kId, "04", "2019", "114", "N", "C", "114.26");
        calculaMes(L("04"));
        calculaMes(L("05"), folha::Processamento::Mensal);
        lancamento(kId, "05", "2019", "300", "N", "C", "500", 1, 1);
    }
    // ateMaio() and May run; with a leave over May typed, May run again
    // (what it said kept).
    Ditos maioRodado(bool licenca) {
        limpa();
        ateMaio();
        calculaMes(L("05"));
        Ditos ditos;
        if (licenca) {
            licencaEmMaio();
            ditos[L("05")] = calculaMes(L("05"));
        }
        return ditos;
    }
    static void junta(Ditos& ditos, Ditos mais) {
        for (auto& [m, r] : mais) ditos[m] = std::move(r);
    }
    // The monthly payrolls May to July that paid him (period row "ATIVO") a row of the event at this amount.
    qsizetype mesesQuePagam(const char* evento, const char* valor) {
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = ? AND F.N_VALOR = ?"
                        " AND F.ANO = '2019' AND F.MES BETWEEN '05' AND '07' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId), L(evento), Decimal::parse(L(valor)).rescaled(2)})
            .value(0)
            .toLongLong();
    }
    // The monthly payrolls May to July that paid him and charged the event at
    // this instalment (and, given, this amount).
    qsizetype mesesQueCobram(const char* evento, int prazo, int prazoT, const char* valor = nullptr) {
        const db::Value quanto = valor ? db::Value(Decimal::parse(L(valor)).rescaled(2)) : db::Value();
        return linhas(L("SELECT COUNT(*) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.IDEVENTO = ? AND F.I_PRAZO = ? AND F.I_PRAZOT = ?"
                        " AND (CAST(? AS NUMERIC(18, 2)) IS NULL OR F.N_VALOR = ?)"
                        " AND F.ANO = '2019' AND F.MES BETWEEN '05' AND '07' AND M.SITUACAO = 'ATIVO'"),
                      {L(kId), L(evento), qint64(prazo), qint64(prazoT), quanto, quanto})
            .value(0)
            .toLongLong();
    }
    // The loan's instalment k/10: charged by a monthly payroll or named as charged by none.
    qsizetype parcela(const Ditos& ditos, int k) {
        return mesesQueCobram("751", k, 10) +
               dizem(ditos, QStringLiteral("751 %1/10").arg(k), &folha::RelatorioFolha::naoCobrados).size();
    }
    // His rows typed by hand in a month: "event instalment/total; ...".
    std::string parcelasDe(const QString& mes) {
        QStringList l = linhas(L("SELECT IDEVENTO, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                 " AND ANO = '2019' AND AUTOMATICA = 'N' ORDER BY IDEVENTO"),
                               {L(kId), mes});
        for (QString& x : l) {
            const QStringList c = x.split(QLatin1Char('|'));
            x = c.value(0) + QLatin1Char(' ') + c.value(1) + QLatin1Char('/') + c.value(2);
        }
        return l.join(QStringLiteral("; ")).toStdString();
    }
    std::string parcelasDe(const char* mes) { return parcelasDe(L(mes)); }
    // What the months from April on that paid charged and paid of each typed
    // posting: "event|times|sum; ...".
    std::string pagoDesdeAbril() { return pago("04", "12", QStringLiteral("COUNT(*), ")); }
    // His rows typed by hand in a month: "event|amount|instalment|total; ...".
    std::string digitados(const char* mes) {
        return linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                        " AND ANO = '2019' AND AUTOMATICA = 'N' ORDER BY IDEVENTO"),
                      {L(kId), L(mes)})
            .join(QStringLiteral("; "))
            .toStdString();
    }
    // What the months May to July that paid ("ATIVO") charged and paid of
    // each typed posting: "event|sum; ...".
    std::string pagoDeMaioAJulho() { return pago("05", "07", QString()); }
    // A held month. A loan (751) at 2/10 from April, June advancing half the
    // thirteenth; April to July run; a leave over May typed late and followed
    // (May's instalment 3/10 handed on to June), then removed and May run
    // again: May charges 3/10 and holds June ("SUSTADO", nothing paid) until
    // it is run, June's record saying the loan was carried at 3/10.
    void junhoSustado() {
        abrilAte("07");
        lancamento(kId, "04", "2019", "751", "N", "D", "250", 2, 10, 8);
        calculaMes(L("04"));
        calculaMes(L("05"), folha::Processamento::Mensal);
        exec(L("UPDATE SERVIDORES SET DECIMO = 'S'"));
        calculaMes(L("05"));
        calculaMes(L("06"), folha::Processamento::Mensal);
        lancamento(kId, "06", "2019", "200", "N", "C", "1500", 1, 1, 2);
        calculaMes(L("06"));
        calculaMes(L("07"), folha::Processamento::Mensal);
        calculaMes(L("07"));
        licenca("2019-05-01", "2019-06-01");
        segue({L("05")});
        exec(L("DELETE FROM SUSTADO"));
        calculaMes(L("05"));
        ASSERT_TRUE(totais(kId, "06", "2019").endsWith(L("|SUSTADO"))) << totais(kId, "06", "2019").toStdString();
    }
    // June and July generated, each from the month before.
    void geraJunhoEJulho() {
        for (const char* m : {"06", "07"}) calculaMes(L(m), folha::Processamento::Mensal);
    }

private:
    std::string pago(const char* de, const char* ate, const QString& vezes) {
        return linhas(L("SELECT F.IDEVENTO, %1SUM(F.N_VALOR) FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR ="
                        " F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO WHERE F.IDSERVIDOR = ? AND F.ANO = '2019'"
                        " AND F.MES BETWEEN ? AND ? AND M.SITUACAO = 'ATIVO' AND F.AUTOMATICA = 'N'"
                        " GROUP BY F.IDEVENTO ORDER BY F.IDEVENTO")
                          .arg(vezes),
                      {L(kId), L(de), L(ate)})
            .join(QStringLiteral("; "))
            .toStdString();
    }
};
