// The employee form's save reads what concerns its employee: his rows and
// his other bonds', not the whole payroll's. Whatever corrections other
// people wait for, it holds and names his months alone, and still waits for
// an earlier month that holds another bond of his person.
#include <string>

#include "payroll/ReposicaoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_GravacaoDaPessoa {

namespace {

// ReposicaoFixture's employee 00000005 (the permanent 114 and the loan 751 at
// 2/10 in April, 300 typed into May), with a second bond 00000006 of his
// person; and 00000007, another person with the same rows. April to July
// generated and run.
class GravacaoDaPessoa : public ReposicaoFixture {
protected:
    static constexpr const char* kOutro = "00000006";
    static constexpr const char* kAlheio = "00000007";

    void ateJulho() {
        abrilAte("07");
        servidor(kOutro, "2010-03-01", "111.111.111-11", kId);
        mensal(kOutro, "04", "2019", "SI");
        servidor(kAlheio, "2010-03-01", "222.222.222-22");
        mensal(kAlheio, "04", "2019", "SI");
        for (const char* id : {kId, kAlheio}) {
            lancamento(id, "04", "2019", "751", "N", "D", "250", 2, 10);
            lancamento(id, "04", "2019", "114", "N", "C", "114.26");
        }
        calculaMes(L("04"));
        calculaMes(L("05"), folha::Processamento::Mensal);
        for (const char* id : {kId, kAlheio}) lancamento(id, "05", "2019", "300", "N", "C", "500", 1, 1);
        calculaMes(L("05"));
        for (const char* m : {"06", "07"}) calculaMes(L(m), folha::Processamento::Mensal);
    }
    // A bond's rows and period row of a month.
    std::string doMes(const char* id, const char* mes) {
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO WHERE IDSERVIDOR = ?"
                                 " AND MES = ? AND ANO = '2019' ORDER BY IDEVENTO"),
                               {L(id), L(mes)});
        r << totais(id, mes, "2019");
        return r.join(u'\n').toStdString();
    }
};

// A leave over May typed late for 00000005 and for 00000007, and followed
// from May: May "SUSTADO" for both, June paying May's 300 and charging 751
// 3/10 in its place. Then 00000007's leave is removed, his months not yet
// run, and 00000005's on the employee form logged into May, and saved: the
// save changes what June and July carry of him, and holds them until they
// are run, as May's run would; it holds and names nothing of 00000007, whose
// months wait for their own run. His other bond's May it reckons as May's
// run does: the person's INSS, on both bonds' pay, is his main bond's now
// that it pays him again.
TEST_F(GravacaoDaPessoa, ASaveHoldsAndNamesTheLaterMonthsOfItsEmployeeAlone) {
    ateJulho();
    for (const char* id : {kId, kAlheio})
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-01',"
               " '2019-06-01')"),
             {L(id)});
    segue({L("05")});
    for (const char* id : {kId, kAlheio})
        ASSERT_TRUE(totais(id, "05", "2019").endsWith(L("|SUSTADO"))) << id << '\n' << doMes(id, "05");
    exec(L("DELETE FROM SUSTADO WHERE IDSERVIDOR = ?"), {L(kAlheio)});
    std::string antes;
    for (const char* m : {"05", "06", "07"}) antes += doMes(kAlheio, m) + '\n';

    const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L("05"), [](TdmServidores& dm) {
        dm.cdsSustado().first();
        dm.cdsSustado().remove();
    });
    const QString sustados = L("Atenção, servidores sustados nas folhas seguintes, sem nada pago, até que elas sejam"
                               " calculadas outra vez, para que nada se pague nem se desconte duas vezes: ");
    EXPECT_EQ(ditos.filter(sustados).join(u'\n'), sustados + L("06/2019 (00000005); 07/2019 (00000005)."))
        << qPrintable(ditos.join(u'\n'));
    for (const char* m : {"06", "07"}) EXPECT_TRUE(totais(kId, m, "2019").endsWith(L("|SUSTADO"))) << doMes(kId, m);
    std::string depois;
    for (const char* m : {"05", "06", "07"}) depois += doMes(kAlheio, m) + '\n';
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(doMes(kOutro, "05"), "101|3000.00|999|999\n898|0.00|999|999\n3000.00|0.00|3000.00|ATIVO");
    EXPECT_TRUE(ditos.filter(L(kOutro)).isEmpty()) << qPrintable(ditos.join(u'\n'));
    EXPECT_TRUE(ditos.filter(L(kAlheio)).isEmpty()) << qPrintable(ditos.join(u'\n'));
}

// April to July run; a dismissal on 20/05 typed late for a bond, May not
// yet run. The clerk, logged into June, types 310 (1.000,00) into
// 00000005's June on the employee form and saves him. May holds the
// dismissed bond otherwise than its calculation would now: where that bond
// is 00000005's second one, June leaves the person as he was until May is
// run, as June's run does, and names May; the 310 is kept as typed, unpaid.
// Where it is another person's, 00000005 is calculated as usual.
TEST_F(GravacaoDaPessoa, ASaveWaitsForAnEarlierMonthThatHoldsAnotherBondOfHisPersonOnly) {
    struct Caso {
        const char* nome;
        const char* demitido;
        bool aguarda;  // the save leaves him as he was and names May
    };
    const Caso casos[] = {
        {"his second bond dismissed", kOutro, true},
        {"another person dismissed", kAlheio, false},
    };
    const QString aguarda = L("Atenção, servidores não calculados nesta folha, que ficam como estavam até que se"
                              " calculem as folhas anteriores, abertas, que não os pagam como a sua demissão ou"
                              " afastamento agora pede: 05/2019 (00000005).");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        ateJulho();
        for (const char* m : {"06", "07"}) calculaMes(L(m));
        exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-05-20' WHERE IDSERVIDOR = ?"), {L(c.demitido)});
        const QString bruto = totais(kId, "06", "2019").section(u'|', 0, 0);

        const QStringList ditos = SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores& dm) {
            dataset::DataSet& f = dm.cdsFinanceiro();
            f.append();
            f.fieldByName(L("IDEVENTO")).setAsString(L("310"));
            f.fieldByName(L("AUTOMATICA")).setAsString(L("N"));
            f.fieldByName(L("TIPO")).setAsString(L("C"));
            f.fieldByName(L("N_VALOR")).setAsDecimal(Decimal::parse(L("1000")));
            f.fieldByName(L("I_PRAZO")).setAsInteger(1);
            f.fieldByName(L("I_PRAZOT")).setAsInteger(1);
            f.post();
        });
        EXPECT_EQ(ditos.filter(aguarda).size(), c.aguarda ? 1 : 0) << qPrintable(ditos.join(u'\n'));
        const Decimal esperado = Decimal::parse(bruto) + Decimal::parse(L(c.aguarda ? "0" : "1000"));
        EXPECT_EQ(totais(kId, "06", "2019").section(u'|', 0, 0), esperado.rescaled(2).toString()) << doMes(kId, "06");
        EXPECT_EQ(linhas(L("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = '06' AND ANO = '2019'"
                           " AND IDEVENTO = '310'"),
                         {L(kId)}),
                  QStringList{L("1000.00")});
    }
}

}  // namespace

}  // namespace test_GravacaoDaPessoa
