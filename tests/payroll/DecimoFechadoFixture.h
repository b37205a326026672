#pragma once
// The thirteenth of the year's fixture with a closed thirteenth's payroll and
// the clerk who does to the letter what every run and every save tells him
// of it: what it no longer pays, paid in a complementary payroll of its own;
// what an open payroll of its year pays above the year's thirteenth,
// corrected there and that payroll run again.
#include <QRegularExpression>
#include <functional>
#include <map>
#include <vector>
#include <string>
#include <utility>

#include "payroll/DecimoDoAnoFixture.h"
#include "payroll/Figuras.h"


// The thirteenth of the year's fixture (born 15/06, salary 3.100,00, April
// to July and 13/2019), with the clerk who does what each run tells him, and
// a second bond for the person when asked: main bond 00000006, salary
// 2.000,00, born 15/06 too, with the birth month's thirteenth in June.
class DecimoFechadoFixture : public DecimoDoAnoFixture {
protected:
    int proxima = 14;     // the next complementary payroll's code
    QStringList pagos;    // what the clerk paid as told: "13/2019 00000005 (200 2.841,67)"

    // What every payroll of 2019 that paid him ("ATIVO") paid and withheld of
    // the thirteenth: 200, 205, 994 to 996, and in 13/2019 997 to 999, each
    // row with an amount: "06: 200 3100.00 995 341.00 996 64.13 | 13: ...".
    std::string doDecimo(const char* id = kId) { return doDecimoCom(id, {}); }
    // ... and `outro`'s rows too (an advance by an event of its own), a
    // debit of it marked "D": "06: 201 1550.00 | 13: 200 3100.00 ...".
    std::string doDecimoCom(const char* id, const QString& outro) {
        const QStringList l = linhas(L("SELECT F.MES, F.IDEVENTO, F.TIPO, F.N_VALOR FROM FINANCEIRO F JOIN MENSAL M ON"
                                       " M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO"
                                       " WHERE F.IDSERVIDOR = ? AND F.ANO = '2019' AND M.SITUACAO = 'ATIVO'"
                                       " AND F.N_VALOR <> 0 AND (F.IDEVENTO IN ('200', '205', '994', '995', '996', ?)"
                                       " OR F.MES = '13' AND F.IDEVENTO IN ('997', '998', '999'))"
                                       " ORDER BY F.MES, F.IDEVENTO"),
                                     {L(id), outro});
        QStringList r;
        QString mes;
        for (const QString& x : l) {
            const QStringList c = x.split(u'|');
            if (c[0] != mes) {
                r << c[0] + L(":");
                mes = c[0];
            }
            r.last() += L(" ") + c[1] + (c[2] == L("D") && c[1] == outro ? L("D ") : L(" ")) + c[3];
        }
        return r.join(L(" | ")).toStdString();
    }
    // What the person's payrolls of 2019 paid him of the thirteenth and
    // withheld on it, over his bonds (00000005 and 00000006), as every
    // payroll that paid him ("ATIVO") holds it: "thirteenth|INSS|income tax".
    std::string daPessoa() {
        return linhas(L("SELECT COALESCE(SUM(CASE WHEN F.IDEVENTO = '200' THEN F.N_VALOR WHEN F.IDEVENTO = '205' THEN"
                        " -F.N_VALOR END), 0), COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('995', '998') THEN F.N_VALOR END), 0),"
                        " COALESCE(SUM(CASE WHEN F.IDEVENTO IN ('996', '999') THEN F.N_VALOR END), 0)"
                        " FROM FINANCEIRO F JOIN MENSAL M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES"
                        " AND M.ANO = F.ANO WHERE F.ANO = '2019' AND M.SITUACAO = 'ATIVO' AND F.IDSERVIDOR IN (?, ?)"
                        " AND (F.IDEVENTO IN ('200', '205', '995', '996') OR F.MES = '13' AND F.IDEVENTO IN"
                        " ('998', '999'))"),
                      {L(kId), L(kPrincipal)})
            .value(0)
            .toStdString();
    }
    // The registry without 205, as a new database has it.
    void sem205() {
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '205'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '205'"));
    }
    // 205 in the registry, on the year's 200, as the fixture starts.
    void com205() {
        sem205();
        DecimoFechadoFixture::SetUp();
    }
    // The organisation's own advance event 201, a credit (or `tipo`), on the
    // bases given ("205", "994", ...).
    template <class Bases = std::initializer_list<const char*>>
    void evento201(const Bases& bases, const char* tipo = "C") {
        exec(L("DELETE FROM EVENTOS_BASE WHERE IDEVENTO_BASE = '201'"));
        exec(L("DELETE FROM EVENTOS WHERE IDEVENTO = '201'"));
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) VALUES ('201', 'ADIANTAMENTO 13º', ?, 1)"),
             {L(tipo)});
        for (const char* e : bases) exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (?, '201')"), {L(e)});
    }
    // ... put, as the hold's message tells, on the base of 205 and of those
    // of 994, 995 and 996 that leave it out.
    void evento201EmTodasAsBases() {
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) SELECT E.IDEVENTO, '201' FROM EVENTOS E"
               " WHERE E.IDEVENTO IN ('205', '994', '995', '996') AND NOT EXISTS (SELECT 1 FROM EVENTOS_BASE B"
               " WHERE B.IDEVENTO = E.IDEVENTO AND B.IDEVENTO_BASE = '201')"));
    }
    // The own regime at 11 % on the whole.
    void rppsDeOnzePorCento() {
        exec(L("DELETE FROM RPPS"));
        exec(L("INSERT INTO RPPS (IDRPPS, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, N_ALIQUOTA2,"
               " N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_RPPS_PATRONAL, D_DATA)"
               " VALUES ('0001', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9999999999999.99, 11, 22, '2019-01-01')"));
    }
    // The person's main bond, before April is run.
    void segundoVinculo() {
        plano("2000", "0002");
        servidor(kPrincipal, "2010-03-01", "111.111.111-11", nullptr, "1", "S", "1985-06-15");
        exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = ? WHERE IDSERVIDOR = ?"), {L(kPrincipal), L(kId)});
        mensal(kPrincipal, "04", "2019", "SIT", "0002");
    }
    // 13/2019 generated and run, 205 posted at 0,00 into each bond it holds.
    void decimoDaPessoa() {
        calculaMes(L("13"), folha::Processamento::Decimo);
        for (const QString& id : linhas(L("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '13' AND ANO = '2019'")))
            lancamento(qPrintable(id), "13", "2019", "205", "N", "D", "0", 1, 1, 2);
        calculaMes(L("13"));
    }
    // 13/2019, just run, as it stands where a version that did not take the
    // year's thirteenth back left it, for a bond the year had paid one and
    // no 205 posted: the run's 205 gone, the whole thirteenth paid again, and
    // the year's taxes on twice it withheld, `inss` and `irrf`.
    void decimoPagoOutraVez(const char* inss, const char* irrf) {
        exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '13' AND ANO = '2019' AND IDEVENTO = '205'"),
             {L(kId)});
        for (const auto& [e, v] : {std::pair{"998", inss}, std::pair{"999", irrf}})
            exec(L("UPDATE FINANCEIRO SET N_VALOR = ? WHERE IDSERVIDOR = ? AND MES = '13' AND ANO = '2019'"
                   " AND IDEVENTO = ?"),
                 {Decimal::parse(L(v)).rescaled(2), L(kId), L(e)});
        exec(L("UPDATE MENSAL M SET N_BRUTO = (SELECT SUM(N_VALOR) FROM FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR"
               " AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'C'), N_DESCONTOS = (SELECT SUM(N_VALOR) FROM"
               " FINANCEIRO F WHERE F.IDSERVIDOR = M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'D')"
               " WHERE M.IDSERVIDOR = ? AND M.MES = '13' AND M.ANO = '2019'"),
             {L(kId)});
        exec(L("UPDATE MENSAL SET N_LIQUIDO = N_BRUTO - N_DESCONTOS WHERE IDSERVIDOR = ? AND MES = '13' AND ANO = '2019'"),
             {L(kId)});
    }
    void licencaDe(const char* id, const char* de, const char* ate) {
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', ?, ?)"),
             {L(id), QDate::fromString(L(de), Qt::ISODate), QDate::fromString(L(ate), Qt::ISODate)});
    }
    // A complementary payroll of July of its own, paying `valor` ("2841.67")
    // to the bond as a thirteenth typed by hand.
    void pagaNaComplementar(const QString& id, const QString& valor) {
        const QByteArray f = QByteArray::number(proxima++);
        periodo(f.constData(), "2019", "ABERTA", "07", "2019", "07", "2019");
        calculaMes(L(f.constData()), folha::Processamento::Complementar);
        lancamento(qPrintable(id), f.constData(), "2019", "200", "N", "C", qPrintable(valor), 1, 1, 2);
        calculaMes(L(f.constData()));
    }
    // What the closed thirteenth's message tells him to pay, he pays at once.
    void pagaOQueManda(const folha::RelatorioFolha& r) { pagaOQueManda(r.avisos(), r.decimosAcimaDoAno); }
    // ... as the employee form's save told him.
    void pagaOQueManda(const QString& avisos) {
        static const QRegularExpression acima(
            QStringLiteral("[0-9]{2}/2019 [0-9]{8} \\(200 [0-9.]+,[0-9]{2}; devido [0-9.]+,[0-9]{2}\\)"));
        QStringList nomeados;
        for (auto i = acima.globalMatch(avisos); i.hasNext();) nomeados << i.next().captured(0);
        pagaOQueManda(avisos, nomeados);
    }
    void pagaOQueManda(const QString& avisos, const QStringList& acima) {
        static const QRegularExpression nomeado(QStringLiteral("13/2019 ([0-9]{8}) \\(200 ([0-9.]+,[0-9]{2})\\)"));
        for (auto i = nomeado.globalMatch(avisos); i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            pagos << m.captured(0);
            QString valor = m.captured(2);
            valor.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            pagaNaComplementar(m.captured(1), valor);
        }
        corrigeOQueManda(acima);
    }
    // A 200 the closed thirteenth's message names as paid above what the
    // year owes ("06/2019 00000005 (200 3.100,00; devido 258,33)"), he
    // corrects as told: the birth month's thirteenth switched off and the
    // row typed deleted there, the amount due typed in their place if any,
    // and that payroll run again.
    void corrigeOQueManda(const QStringList& nomeados) {
        static const QRegularExpression acima(QStringLiteral(
            "([0-9]{2})/2019 ([0-9]{8}) \\(200 [0-9.]+,[0-9]{2}; devido ([0-9.]+,[0-9]{2})\\)"));
        for (const QString& x : nomeados) {
            const QRegularExpressionMatch m = acima.match(x);
            ASSERT_TRUE(m.hasMatch()) << qPrintable(x);
            pagos << x;
            const QString mes = m.captured(1), id = m.captured(2);
            QString devido = m.captured(3);
            devido.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'N' WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"), {id, mes});
            exec(L("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019' AND IDEVENTO = '200'"),
                 {id, mes});
            if (devido != QLatin1String("0.00"))
                lancamento(qPrintable(id), qPrintable(mes), "2019", "200", "N", "C", qPrintable(devido), 1, 1, 2);
            pagaOQueManda(calculaMes(mes));
        }
    }
    // Born on 15/06, the birth month's thirteenth paid by June; June and
    // 13/2019 (205 posted) closed; then a leave over April, and the clerk
    // follows every run from April on: what each month's last run told him.
    Ditos licencaComTudoFechado();
    // The clerk runs the months given and every month a run names, in the
    // order of the months; after each run he does what it told him: the
    // closed thirteenth's amount paid at once; a dismissal's thirteenth not
    // posted, 200 posted without an amount ("Lançar Crédito") and the month
    // run again. What each month's last run told him.
    Ditos balconista(QStringList fila) {
        Ditos ditos;
        for (int voltas = 0; !fila.isEmpty() && voltas < 20; ++voltas) {
            fila.sort();
            const QString mes = fila.takeFirst();
            const folha::RelatorioFolha r = calculaMes(mes);
            auto poeNaFila = [&](const QString& m) {
                if (!fila.contains(m) && !fechada(qPrintable(m))) fila << m;
            };
            for (const QStringList* nomeadas : {&r.anteriores, &r.posteriores, &r.aguardamAnteriores, &r.rescisoesACalcular,
                                                &r.decimosNaoRecalculados, &r.folhasQueAguardavam,
                                                &r.retidosNaFolhaSeguinte})
                for (const QString& x : *nomeadas) poeNaFila(x.left(2));
            if (!r.aguardamAnteriores.isEmpty()) poeNaFila(mes);
            for (const QString& x : r.decimosNaoLancados) {
                lancamento(qPrintable(x.left(8)), qPrintable(mes), "2019", "200", "S", "C", "0", 999, 999, 2);
                poeNaFila(mes);
            }
            pagaOQueManda(r);
            ditos[mes] = r;
        }
        return ditos;
    }
    // The closed payroll's own rows, every column.
    std::string decimoFechado() {
        const QStringList financeiro =
            linhas(L("SELECT * FROM FINANCEIRO WHERE MES = '13' AND ANO = '2019' ORDER BY IDSERVIDOR, IDEVENTO"));
        const QStringList mensal =
            linhas(L("SELECT * FROM MENSAL WHERE MES = '13' AND ANO = '2019' ORDER BY IDSERVIDOR"));
        return (financeiro + mensal).join(L("\n")).toStdString();
    }
    // The thirteenth the payrolls of 2019 paid each bond of the person, as
    // the year's amounts read them for the returns (the rows of the period
    // rows "ATIVO"): "00000005 2841.67; 00000006 3100.00". An advance paid
    // by an event of the organisation's own is what the year paid, as 200 is.
    std::string declarado() {
        filtro::Valores ativo;
        ativo.PSITUACAO = QStringLiteral("ATIVO");
        std::map<QString, Decimal> porVinculo;
        db::Transaction t(conexao(), {.readOnly = true});
        const QSet<QString> pagam = folha::anodecimo::EventosQuePagamODecimo(t);
        const folha::SelecaoAno selecao{.filtro = ativo,
                                        .eventos = QStringList(pagam.begin(), pagam.end()) << L("205")};
        for (const folha::SomaAnual& s : folha::SomasDoAno(t, L("2019"), selecao))
            porVinculo[s.idservidor] +=
                pagam.contains(s.idevento.trimmed()) ? s.total() : Decimal::fromCents(0) - s.total();
        t.commit();
        QStringList r;
        for (const auto& [id, v] : porVinculo) r << id + L(" ") + v.rescaled(2).toString();
        return r.join(L("; ")).toStdString();
    }
    static std::string T(const QStringList& l) { return l.join(L("; ")).toStdString(); }
    std::string doAno() { return declarado() + " | " + emCadaFolha() + " | " + emCadaFolha(kPrincipal); }
    // Every month and complementary payroll run again once all was paid as
    // told: what they name of 13/2019.
    QStringList nomeadosDeNovo() {
        QStringList r;
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND MES <> '13' AND"
                                         " SITUACAO = 'ABERTA' ORDER BY MES")))
            for (const QString& x : calculaMes(m).decimosAPagar) r << m + L(": ") + x;
        return r;
    }
    // What the runs named as withheld above the due on the thirteenth, by a
    // month's payroll or by the closed 13/2019, summed by tax over the
    // events named, each message once: "INSS 85.25 IRRF 12.99".
    static std::string nomeados(const std::vector<folha::RelatorioFolha>& runs) {
        static const QRegularExpression item(QStringLiteral("(99[4-9]) ([0-9.]+,[0-9]{2})"));
        std::map<QString, Decimal> porImposto{{L("INSS"), Decimal::fromCents(0)}, {L("IRRF"), Decimal::fromCents(0)}};
        QStringList vistos;
        for (const folha::RelatorioFolha& r : runs)
            for (QString x : r.retidosAMaior + r.retidosNoDecimoFechado) {
                // 13/2019's own run and a month's run that calculated it again
                // after itself name the same payroll's figures, the month's
                // with the payroll's name before them.
                x.remove(QRegularExpression(QStringLiteral("^13/2019 ")));
                if (vistos.contains(x)) continue;
                vistos << x;
                for (auto i = item.globalMatch(x); i.hasNext();) {
                    const QRegularExpressionMatch m = i.next();
                    const QString e = m.captured(1);
                    const QString imposto = e == L("995") || e == L("998") ? L("INSS") : L("IRRF");
                    porImposto[imposto] += Decimal::parse(m.captured(2).remove(u'.').replace(u',', u'.'));
                }
            }
        return QStringLiteral("INSS %1 IRRF %2")
            .arg(porImposto[L("INSS")].rescaled(2).toString(), porImposto[L("IRRF")].rescaled(2).toString())
            .toStdString();
    }
    static std::vector<folha::RelatorioFolha> deCadaUm(const Ditos& d) {
        std::vector<folha::RelatorioFolha> r;
        for (const auto& [m, x] : d) r.push_back(x);
        return r;
    }
};

inline DecimoFechadoFixture::Ditos DecimoFechadoFixture::licencaComTudoFechado() {
    prepara(NoAno::Aniversario);
    fecha("06");
    decimoDaPessoa();
    fecha("13");
    licenca("2019-04-01", "2019-05-01");
    return balconista({L("04")});
}
