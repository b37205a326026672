// The thirteenth's payroll that holds a person for want of 205, and the year
// around it: an advance paid by a complementary payroll, a person admitted
// during the year, a dismissal in December, the order the payrolls are run
// in, a second bond, a month not worked, and a 205 the clerk types. Each
// case is judged by what every payroll of the year paid and withheld of the
// thirteenth, once the clerk did what each run told him (205 registered as
// the hold tells him): the year pays the thirteenth due, once, and withholds
// the tables on it.
#include <QRegularExpression>
#include <functional>
#include <string>

#include "payroll/DecimoFechadoFixture.h"
#include "payroll/SalvaNoCadastro.h"

namespace test_DecimoSustadoAteO205 {

using folha::Processamento;

namespace {

class DecimoSustadoAteO205 : public DecimoFechadoFixture {
protected:
    // 205 registered as the hold's message and the README tell the clerk: a
    // debit, "Evento Automático" S, priority 2, event 200 its base, no DIRF kind.
    void cadastra205() {
        exec(L("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, PRIORIDADE) VALUES ('205',"
               " 'ADIANTAMENTO DO DÉCIMO', 'D', 'S', 2)"));
        exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '200')"));
    }
    bool tem205() { return !linhas(L("SELECT 1 FROM EVENTOS WHERE IDEVENTO = '205'")).isEmpty(); }
    // The clerk runs the months given and every payroll a run names; then,
    // while 13/2019 holds someone for want of 205, he registers it as told
    // and runs 13/2019 again. What 13/2019's holds named on the way.
    QStringList segueTudo(const QStringList& fila) {
        QStringList sustados;
        Ditos ditos = balconista(fila);
        for (const auto& [m, r] : ditos) sustados << r.decimosSem205;
        if (!recusa("13").isEmpty() && !tem205()) {
            cadastra205();
            ditos = balconista({L("13")});
            for (const auto& [m, r] : ditos) sustados << r.decimosSem205;
        }
        return sustados;
    }
    // 13/2019 generated and run, no 205 posted: what it named.
    QStringList treze() {
        const folha::RelatorioFolha r = calculaMes(L("13"), Processamento::Decimo);
        QStringList sustados = r.decimosSem205;
        sustados << segueTudo({L("13")});
        return sustados;
    }
    // A complementary payroll 14/2019 standing for `mes`, paying the bond an
    // advance of `valor` typed.
    void adiantamentoNaComplementar(const char* mes, const char* valor = "1550") {
        periodo("14", "2019", "ABERTA", mes, "2019", mes, "2019");
        proxima = 15;
        calculaMes(L("14"), Processamento::Complementar);
        lancamento(kId, "14", "2019", "200", "N", "C", valor, 1, 1, 2);
    }
    void admitido(const char* data) {
        exec(L("UPDATE SERVIDORES SET D_ADMISSAO = ? WHERE IDSERVIDOR = ?"),
             {QDate::fromString(L(data), Qt::ISODate), L(kId)});
    }
    // A raise of the career plan to 3.300,00 from `desde`.
    void aumento(const char* desde) {
        exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
               " '0002', 3300, ?)"),
             {QDate::fromString(L(desde), Qt::ISODate)});
    }
    std::string folhas() {
        const std::string principal = doDecimo(kPrincipal);
        return principal.empty() ? doDecimo() : doDecimo() + " || " + principal;
    }
};

}  // namespace

// Salary 3.100,00 since 2010, born on 15/06; April to July run, 13/2019 from
// July, SEFIP month December; the 2019 tables: the thirteenth of 3.100,00
// owes INSS 341,00 and income tax 64,13. Each row: how the year goes, with
// 205 registered at first or not; what 13/2019's holds named; what each
// payroll paid and withheld of the thirteenth (200, 205, 994 to 999) once
// every message was followed; the person's year.
// - An advance of 1.550,00 (INSS 124,00) paid by a complementary payroll
//   standing for June, before or after 13/2019 ran, or 13/2019 closed first.
// - Admitted on 01/05/2019: 8/12, 2.066,67, INSS 9 % = 186,00, no income tax.
// - Dismissed on 20/12 while 13/2019 holds him: December's rescission pays
//   what the year has not, 1.550,00, and the year's taxes less June's.
// - The orders: 13/2019 before or after December; a raise from 01/11 once
//   13/2019 closed (3.300,00: 363,00 and 85,75, the 200,00 owed named and
//   paid in a complementary payroll of July).
// - A leave without pay over 01/06 to 20/06: June pays the advance, and
//   June is no month of the thirteenth: 11/12, 2.841,67, 255,75 and 51,14.
TEST_F(DecimoSustadoAteO205, EveryMessageFollowedTheYearPaysTheThirteenthOnceAndItsTaxesOnIt) {
    struct Caso {
        const char* nome;
        bool cadastrado;                      // 205 registered at first
        std::function<QStringList()> ano;     // what 13/2019's holds named
        const char* sustados;
        const char* folhas;
        const char* pessoa;
        // What the runs name of the thirteenth paid or withheld above the
        // year's due, once all was followed; and then what the year paid and
        // withheld as the thirteenth's year reads it, where not `pessoa`.
        const char* acima = "";
        const char* noAno = nullptr;
    };
    const char* const naComplementar = "13: 200 3100.00 205 1550.00 998 217.00 999 64.13 | 14: 200 1550.00 995 124.00";
    // December's rescission pays what the year has not; 13/2019 then takes
    // off 200 what December paid and takes back by 205 what June did.
    const char* const rescisao =
        "06: 200 1550.00 995 124.00 | 12: 200 1550.00 995 217.00 996 64.13 | 13: 200 1550.00 205 1550.00";
    const char* const dois = "06: 200 1550.00 | 13: 200 3100.00 205 1550.00 || 06: 200 1000.00 995 229.50 996 31.24"
                             " | 13: 200 2000.00 205 1000.00 998 331.50 999 353.91";
    const char* const adiantamento = "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13";
    const Caso casos[] = {
        {"an advance in a complementary payroll standing for June, 205 not registered", false,
         [this] {
             prepara(NoAno::Nada);
             adiantamentoNaComplementar("06");
             segueTudo({L("14")});
             return treze();
         },
         "00000005 (1.550,00)", naComplementar, "3100.00|341.00|64.13"},
        {"the same, 13/2019 run before the complementary payroll", false,
         [this] {
             prepara(NoAno::Nada);
             QStringList r = treze();
             adiantamentoNaComplementar("06");
             return r << segueTudo({L("14")});
         },
         "00000005 (1.550,00); 13/2019 00000005 (1.550,00)", naComplementar, "3100.00|341.00|64.13"},
        {"the same, 205 registered and not posted", true,
         [this] {
             prepara(NoAno::Nada);
             QStringList r = treze();
             adiantamentoNaComplementar("06");
             return r << segueTudo({L("14")});
         },
         "", naComplementar, "3100.00|341.00|64.13"},
        {"the same, 13/2019 closed first", true,
         [this] {
             prepara(NoAno::Nada);
             QStringList r = treze();
             fecha("13");
             adiantamentoNaComplementar("06");
             return r << segueTudo({L("14")});
         },
         "", "13: 200 3100.00 998 341.00 999 64.13", "3100.00|341.00|64.13"},
        {"admitted on 01/05/2019, an advance in June, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { admitido("2019-05-01"); });
             return treze();
         },
         "00000005 (1.550,00)", "06: 200 1550.00 995 124.00 | 13: 200 2066.67 205 1550.00 998 62.00",
         "2066.67|186.00|0.00"},
        {"dismissed on 20/12 while 13/2019 holds him", false,
         [this] {
             prepara(NoAno::Adiantamento);
             ateDezembro();
             QStringList r = treze();
             demissao("2019-12-20");
             lancamento(kId, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
             return r << segueTudo({L("12")});
         },
         "00000005 (1.550,00)", rescisao, "3100.00|341.00|64.13"},
        {"dismissed on 20/12, December run before 13/2019, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento);
             ateDezembro();
             demissao("2019-12-20");
             lancamento(kId, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
             QStringList r = segueTudo({L("12")});
             return r << treze();
         },
         "00000005 (1.550,00)", rescisao, "3100.00|341.00|64.13"},
        {"an advance, 13/2019 before December, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento);
             QStringList r = treze();
             ateDezembro();
             return r << segueTudo({L("13")});
         },
         "00000005 (1.550,00)", adiantamento, "3100.00|341.00|64.13"},
        {"an advance, December before 13/2019, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento);
             ateDezembro();
             return treze();
         },
         "00000005 (1.550,00)", adiantamento, "3100.00|341.00|64.13"},
        {"an advance, 13/2019 closed, then a raise from 01/11", true,
         [this] {
             prepara(NoAno::Adiantamento);
             ateDezembro();
             QStringList r = treze();
             fecha("13");
             aumento("2019-11-01");
             return r << segueTudo({L("11"), L("12")});
         },
         "", "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13 | 14: 200 200.00 995 22.00"
             " 996 21.62",
         "3300.00|363.00|85.75"},
        {"a leave without pay over 01/06 to 20/06, the advance in June, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { licenca("2019-06-01", "2019-06-21"); });
             return treze();
         },
         "00000005 (1.550,00)", "06: 200 1550.00 995 124.00 | 13: 200 2841.67 205 1550.00 998 131.75 999 51.14",
         "2841.67|255.75|51.14"},
        {"a leave without pay over June, the advance typed in June, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { licenca("2019-06-01", "2019-07-01"); });
             return treze();
         },
         "", "13: 200 2841.67 998 255.75 999 51.14", "2841.67|255.75|51.14"},
        // Admitted on 01/05, the birth month's thirteenth paid by June: what
        // June paid above the 2.066,67 due is named, once released.
        {"admitted on 01/05/2019, the birth month's thirteenth in June, 205 not registered", false,
         [this] {
             prepara(NoAno::Aniversario, [this] { admitido("2019-05-01"); });
             return treze();
         },
         "00000005 (2.066,67)", "06: 200 2066.67 995 186.00 | 13: 200 2066.67 205 2066.67", "2066.67|186.00|0.00"},
        // Two bonds of one person (main bond 2.000,00), an advance of
        // 1.550,00 on the second only, or 1.000,00 on the main bond too: the
        // person's thirteenth 5.100,00, INSS 561,00 and income tax on it.
        {"two bonds, an advance on the second, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { segundoVinculo(); });
             return treze();
         },
         "00000005 (1.550,00)",
         "06: 200 1550.00 | 13: 200 3100.00 205 1550.00 || 06: 995 124.00 | 13: 200 2000.00 998 437.00 999 385.15",
         "5100.00|561.00|385.15"},
        {"two bonds, an advance on each, 205 not registered", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { segundoVinculo(); });
             lancamento(kPrincipal, "06", "2019", "200", "N", "C", "1000", 1, 1, 2);
             for (const char* m : {"06", "07"}) calculaMes(L(m));
             return treze();
         },
         "00000005 (1.550,00); 00000006 (1.000,00)", dois, "5100.00|561.00|385.15"},
        {"two bonds, an advance on each, 205 registered and not posted", true,
         [this] {
             prepara(NoAno::Adiantamento, [this] { segundoVinculo(); });
             lancamento(kPrincipal, "06", "2019", "200", "N", "C", "1000", 1, 1, 2);
             for (const char* m : {"06", "07"}) calculaMes(L(m));
             return treze();
         },
         "", dois, "5100.00|561.00|385.15"},
        // A complementary payroll of 2019 standing for December 2018, paying
        // 500,00 of 2018's thirteenth: none of 2019's, nothing to take back.
        {"a complementary payroll standing for 12/2018 pays 500,00, 205 not registered", false,
         [this] {
             prepara(NoAno::Nada);
             periodo("14", "2019", "ABERTA", "07", "2019", "12", "2018");
             proxima = 15;
             calculaMes(L("14"), Processamento::Complementar);
             lancamento(kId, "14", "2019", "200", "N", "C", "500", 1, 1, 2);
             segueTudo({L("14")});
             return treze();
         },
         "", "13: 200 3100.00 998 341.00 999 64.13 | 14: 200 500.00", "3600.00|341.00|64.13", "",
         "3100.00|341.00|64.13"},
        {"an advance in a complementary payroll standing for July, 13/2019's month, 205 not registered", false,
         [this] {
             prepara(NoAno::Nada);
             adiantamentoNaComplementar("07");
             segueTudo({L("14")});
             return treze();
         },
         "00000005 (1.550,00)", naComplementar, "3100.00|341.00|64.13"},
        // 13/2019 held, then 205 registered and 13/2019 run; then a leave
        // over June typed, and June run: June pays nothing, nor its advance,
        // and the thirteenth is 11/12 with nothing to take back.
        {"a leave over June typed once 13/2019 paid the advance's rest", false,
         [this] {
             prepara(NoAno::Adiantamento);
             QStringList r = treze();
             licenca("2019-06-01", "2019-07-01");
             return r << segueTudo({L("06")});
         },
         "00000005 (1.550,00)", "13: 200 2841.67 998 255.75 999 51.14", "2841.67|255.75|51.14"},
        // The advance changed to 1.000,00 in the employee form logged into
        // June while 13/2019 holds him: the save's turn holds him still,
        // named with what the year now paid.
        {"the advance changed to 1.000,00 in the employee form while 13/2019 holds him", false,
         [this] {
             prepara(NoAno::Adiantamento);
             QStringList r = calculaMes(L("13"), Processamento::Decimo).decimosSem205;
             exec(L("UPDATE FINANCEIRO SET N_VALOR = 1000 WHERE IDSERVIDOR = ? AND MES = '06' AND IDEVENTO = '200'"),
                  {L(kId)});
             const QString avisos =
                 SalvaNoCadastro(conexao(), L(kId), L("06"), [](TdmServidores&) {}).join(u'\n');
             static const QRegularExpression nomeado(QStringLiteral("13/2019 00000005 \\([0-9.,]+\\)"));
             if (const QRegularExpressionMatch m = nomeado.match(avisos); m.hasMatch()) r << m.captured(0);
             // "... depende do que a folha 06/2019 lhe paga: depois de gravá-lo, calcule-a outra vez."
             EXPECT_TRUE(avisos.contains(L("13/2019"))) << qPrintable(avisos);
             return r << segueTudo({L("13")});
         },
         "00000005 (1.550,00); 00000005 (1.000,00)",
         "06: 200 1000.00 995 80.00 | 13: 200 3100.00 205 1000.00 998 261.00 999 64.13", "3100.00|341.00|64.13"},
        // The birth month's thirteenth paid by June, 13/2019 holding him;
        // dismissed on 20/11, November's rescission posted: 11/12 is due,
        // 2.841,67; 258,33 to take back, and what the year withheld above
        // the due on it named.
        {"the birth month's, 13/2019 holding him, dismissed on 20/11", false,
         [this] {
             prepara(NoAno::Aniversario);
             ateDezembro();
             QStringList r = calculaMes(L("13"), Processamento::Decimo).decimosSem205;
             demissao("2019-11-20");
             lancamento(kId, "11", "2019", "200", "S", "C", "0", 999, 999, 2);
             return r << segueTudo({L("11")});
         },
         "00000005 (3.100,00)", "06: 200 3100.00 995 341.00 996 64.13", "3100.00|341.00|64.13",
         "00000005 (258,33); 00000005 (995 85,25; 996 12,99)"},
        // 13/2019 took the advance back and closed; then a leave over June:
        // June pays nothing, nor the advance, and 11/12 is due, 2.841,67:
        // 13/2019 paid 1.550,00 of it; 1.291,67 named, paid as told.
        {"an advance taken back, 13/2019 closed, then a leave over June", true,
         [this] {
             prepara(NoAno::Adiantamento);
             QStringList r = treze();
             fecha("13");
             licenca("2019-06-01", "2019-07-01");
             return r << segueTudo({L("06")});
         },
         "", "13: 200 3100.00 205 1550.00 998 217.00 999 64.13 | 14: 200 1291.67 995 38.75", "2841.67|255.75|64.13",
         "14/2019 00000005 (996 12,99); 00000005 (996 12,99)"},
        // Two bonds, an advance on the second, which 13/2019 holds; the
        // main bond dismissed on 20/12, its rescission paid in December.
        {"two bonds, the second held, the main bond dismissed on 20/12", false,
         [this] {
             prepara(NoAno::Adiantamento, [this] { segundoVinculo(); });
             ateDezembro();
             QStringList r = calculaMes(L("13"), Processamento::Decimo).decimosSem205;
             exec(L("UPDATE SERVIDORES SET D_DEMISSAO = '2019-12-20' WHERE IDSERVIDOR = ?"), {L(kPrincipal)});
             lancamento(kPrincipal, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
             return r << segueTudo({L("12")});
         },
         "00000005 (1.550,00); 13/2019 00000005 (1.550,00)",
         "06: 200 1550.00 | 13: 200 3100.00 205 1550.00 998 170.50 999 266.02 || 06: 995 124.00 | 12: 200 2000.00 995"
         " 266.50 996 119.13",
         "5100.00|561.00|385.15"},
        // Admitted on 01/09, an advance of 1.550,00 typed into September
        // (INSS 124,00): 4/12 is due, 1.033,33, INSS 82,66; what was paid
        // and withheld above it named.
        {"admitted on 01/09/2019, an advance above the thirteenth due, 205 not registered", false,
         [this] {
             prepara(NoAno::Nada, [this] { admitido("2019-09-01"); });
             ateDezembro();
             lancamento(kId, "09", "2019", "200", "N", "C", "1550", 1, 1, 2);
             segueTudo({L("09")});
             return treze();
         },
         "00000005 (1.550,00)", "09: 200 1550.00 995 124.00 | 13: 200 1033.33 205 1033.33", "1550.00|124.00|0.00",
         "13/2019 00000005 (516,67); 13/2019 00000005 (998 41,33); 00000005 (516,67); 00000005 (998 41,33)"},
        // 13/2019 closed; a complementary payroll of 2020 standing for
        // December 2019 pays 500,00 of the thirteenth: 2019's, taxed on the
        // year's 3.600,00 (396,00 and 125,80) less what 13/2019 withheld.
        {"13/2019 closed, 500,00 paid by a complementary payroll of 2020 standing for 12/2019", true,
         [this] {
             prepara(NoAno::Nada);
             QStringList r = treze();
             fecha("13");
             periodo("14", "2020", "ABERTA", "07", "2019", "12", "2019");
             EXPECT_EQ(FolhaFixture::roda("14", "2020", Processamento::Complementar).desfecho,
                       folha::Desfecho::Concluido);
             lancamento(kId, "14", "2020", "200", "N", "C", "500", 1, 1, 2);
             const folha::RelatorioFolha x = FolhaFixture::roda("14", "2020", Processamento::Atualizar);
             EXPECT_EQ(x.desfecho, folha::Desfecho::Concluido) << qPrintable(x.mensagem);
             return r;
         },
         "", "13: 200 3100.00 998 341.00 999 64.13", "3100.00|341.00|64.13", "", "3600.00|396.00|125.80"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        proxima = 14;
        com205();
        if (!c.cadastrado) sem205();
        QStringList sustados = c.ano();
        sustados.removeDuplicates();
        EXPECT_EQ(T(sustados), c.sustados);
        EXPECT_EQ(folhas(), c.folhas) << pagos.join(L("; ")).toStdString() << " | " << emCadaFolha();
        EXPECT_EQ(daPessoa(), c.pessoa);
        EXPECT_EQ(recusa("13"), QString());
        // Every open payroll run again: nothing to pay or to hold of the
        // thirteenth, nothing changed; what the year paid or withheld above
        // its due named.
        QStringList acima;
        for (const QString& m : linhas(L("SELECT MES FROM PARAMETROS WHERE ANO = '2019' AND SITUACAO = 'ABERTA'"
                                         " ORDER BY MES"))) {
            const folha::RelatorioFolha r = calculaMes(m);
            EXPECT_TRUE(r.decimosSem205.isEmpty() && r.decimosAPagar.isEmpty() && r.decimosAcimaDoAno.isEmpty())
                << qPrintable(m) << ": " << qPrintable(r.avisos());
            acima << r.decimosAMaior << r.retidosAMaior;
        }
        acima.removeDuplicates();
        EXPECT_EQ(T(acima), c.acima);
        EXPECT_EQ(folhas(), c.folhas) << "run again";
        const std::string noAno = pagoNoAno({L(kId), L(kPrincipal)});
        EXPECT_EQ(noAno, c.noAno ? c.noAno : c.pessoa);
        if (std::string(c.acima).empty()) {
            EXPECT_EQ(noAno, nasTabelas(noAno));
        }
    }
}

// An advance of 1.550,00 typed into June (INSS 124,00); 205 not registered:
// 13/2019 holds him. The clerk registers 205 as told, then types it by hand
// into 13/2019 for him ("Lançar Débito", 205, "Valor" 1.550,00) and saves
// him in the employee form logged into 13/2019, or runs 13/2019: it pays
// 200 3.100,00 and 205 1.550,00 and withholds 217,00 and 64,13, the year
// 3.100,00, 341,00 and 64,13, and "Parâmetros" closes it. The same with 205
// registered from the start, typed by hand where the run would have posted it.
TEST_F(DecimoSustadoAteO205, A205TypedByHandIntoTheThirteenthsPayrollTakesBackTheYearsAdvanceForItsTaxesToo) {
    struct Caso {
        const char* nome;
        bool cadastrado;
        bool peloFormulario;   // saved in the employee form, or 13/2019 run
        bool digita = true;    // 205 typed; otherwise, registered once the save held him, and 13/2019 run
        bool automatico = false;   // posted as "Lançar Débito" posts an automatic event: "S", 0,00
        const char* valor = "1550";
    };
    const Caso casos[] = {
        {"held, saved in the employee form", false, true},
        {"held, 13/2019 run", false, false},
        {"205 registered, saved in the employee form", true, true},
        {"205 registered, 13/2019 run", true, false},
        {"held, saved in the employee form with nothing typed, then 205 registered", false, true, false},
        {"held, 205 posted as its automatic event (0,00), saved in the employee form", false, true, true, true},
        {"205 registered, posted as its automatic event (0,00), saved in the employee form", true, true, true, true},
        {"205 registered, 1.000,00 typed, saved in the employee form", true, true, true, false, "1000"},
        {"205 registered, 1.000,00 typed, 13/2019 run", true, false, true, false, "1000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        com205();
        if (!c.cadastrado) sem205();
        prepara(NoAno::Adiantamento);
        const folha::RelatorioFolha r = calculaMes(L("13"), Processamento::Decimo);
        EXPECT_EQ(T(r.decimosSem205), c.cadastrado ? "" : "00000005 (1.550,00)");
        if (!c.cadastrado && c.digita) cadastra205();
        if (c.digita)
            lancamento(kId, "13", "2019", "205", c.automatico ? "S" : "N", "D", c.automatico ? "0" : c.valor, 1, 1, 2);
        QString avisos;
        if (c.peloFormulario)
            avisos = SalvaNoCadastro(conexao(), L(kId), L("13"), [](TdmServidores&) {}).join(u'\n');
        else
            avisos = calculaMes(L("13")).avisos();
        if (!c.digita) {
            EXPECT_EQ(totais(kId, "13", "2019"), L("0.00|0.00|0.00|SUSTADO")) << qPrintable(avisos);
            EXPECT_TRUE(avisos.contains(L("00000005 (1.550,00)"))) << qPrintable(avisos);
            EXPECT_FALSE(recusa("13").isEmpty());
            cadastra205();
            avisos = calculaMes(L("13")).avisos();
        }
        EXPECT_EQ(doDecimo(), "06: 200 1550.00 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13")
            << qPrintable(avisos) << " | " << emCadaFolha();
        EXPECT_EQ(recusa("13"), QString());
        const std::string noAno = pagoNoAno({L(kId)});
        EXPECT_EQ(noAno, "3100.00|341.00|64.13");
        EXPECT_EQ(noAno, nasTabelas(noAno));
    }
}

// The organisation pays the advance by an event of its own: 201, a credit
// on the bases of the thirteenth's INSS and income tax (995, 996) and of
// 205 where 205 is registered, typed 1.550,00 into June (INSS 124,00).
// 13/2019 pays 200 3.100,00 and takes it back by 205, 1.550,00, withholding
// 217,00 and 64,13: the year paid 3.100,00 of the thirteenth, 341,00 and
// 64,13 withheld on it, as the year's amounts read it for the returns;
// with no 205 registered it holds him, named, until one is. 13/2019
// closed, a raise to 3.300,00 from 01/07 names the 200,00 it now owes.
// Dismissed on 20/12, December's rescission pays the 1.550,00 the year
// has not paid. With 205 registered but 201 left out of its base, the 205
// the run calculates would take nothing back: 13/2019 holds him, named
// with the event, and does not close until 201 is on 205's base.
TEST_F(DecimoSustadoAteO205, AnAdvancePaidByAnEventOfTheThirteenthsBaseIsWhatTheYearPaidOfIt) {
    struct Caso {
        const char* nome;
        bool cadastrado;
        bool aumento;   // 13/2019 closed, then the raise, July run
        bool demitido = false;   // dismissed on 20/12, December's rescission posted before 13/2019 runs
        bool foraDo205 = false;  // 205 registered, 201 left out of its base
    };
    // Dismissed on 20/12: December's rescission pays what the year has not,
    // 1.550,00, withholding the year's taxes less June's, 217,00 and 64,13;
    // 13/2019 then takes off 200 what December paid, and by 205 what June did.
    const Caso casos[] = {
        {"205 registered, 201 on its base", true, false},
        {"205 not registered", false, false},
        {"205 registered, 13/2019 closed, then a raise from 01/07", true, true},
        {"205 registered, dismissed on 20/12", true, false, true},
        {"205 registered, 201 left out of its base", true, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pagos.clear();
        com205();
        if (!c.cadastrado) sem205();
        std::vector<const char*> bases{"995", "996"};
        if (c.cadastrado && !c.foraDo205) bases.push_back("205");
        evento201(bases);
        prepara(NoAno::Nada);
        lancamento(kId, "06", "2019", "201", "N", "C", "1550", 1, 1, 2);
        calculaMes(L("06"));
        ASSERT_EQ(doDecimo(), "06: 995 124.00");
        if (c.demitido) {
            ateDezembro();
            demissao("2019-12-20");
            lancamento(kId, "12", "2019", "200", "S", "C", "0", 999, 999, 2);
            const Ditos ditos = balconista({L("12")});
            EXPECT_EQ(doDecimo(), "06: 995 124.00 | 12: 200 1550.00 995 217.00 996 64.13")
                << qPrintable(ditos.at(L("12")).avisos());
        }
        const folha::RelatorioFolha r = calculaMes(L("13"), Processamento::Decimo);
        if (!c.cadastrado) {
            EXPECT_EQ(T(r.decimosSem205), "00000005 (1.550,00)")
                << qPrintable(r.avisos()) << " | " << doDecimo() << " | " << pagoNoAno({L(kId)});
            EXPECT_FALSE(recusa("13").isEmpty());
            cadastra205();
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '201')"));
            calculaMes(L("13"));
        } else if (c.foraDo205) {
            EXPECT_EQ(T(r.decimosForaDo205), "00000005 (201 1.550,00)")
                << qPrintable(r.avisos()) << " | " << doDecimo();
            EXPECT_EQ(T(r.decimosSem205), "");
            EXPECT_EQ(totais(kId, "13", "2019"), L("0.00|0.00|0.00|SUSTADO")) << doDecimo();
            EXPECT_TRUE(recusa("13").contains(L("fora da base de cálculo do evento 205, que não os desconta: 00000005.")))
                << qPrintable(recusa("13"));
            exec(L("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('205', '201')"));
            calculaMes(L("13"));
        }
        EXPECT_EQ(doDecimo(), c.demitido ? "06: 995 124.00 | 12: 200 1550.00 995 217.00 996 64.13 | 13: 200 1550.00 205 1550.00"
                                         : "06: 995 124.00 | 13: 200 3100.00 205 1550.00 998 217.00 999 64.13")
            << emCadaFolha();
        EXPECT_EQ(recusa("13"), QString());
        const std::string noAno = pagoNoAno({L(kId)});
        EXPECT_EQ(noAno, "3100.00|341.00|64.13");
        EXPECT_EQ(declarado(), "00000005 3100.00");
        if (c.aumento) {
            fecha("13");
            exec(L("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES ('0001', '0001',"
                   " '0002', 3300, '2019-07-01')"));
            const folha::RelatorioFolha julho = calculaMes(L("07"));
            EXPECT_EQ(T(julho.decimosAPagar), "13/2019 00000005 (200 200,00)") << qPrintable(julho.avisos());
        }
    }
}

}  // namespace test_DecimoSustadoAteO205
