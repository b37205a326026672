// The run over every employee and the employee on screen on the same
// snapshot: where the two must part, and where they must not. Amounts worked
// by hand.
#include <gtest/gtest.h>

#include <functional>

#include "payroll/Calculo.h"
#include "payroll/FontesMemoria.h"

namespace test_CalculoModos {

using namespace folha;

namespace {

// Reads the text day first, so "10/06/2019" is 10 June. Text that doesn't fit the pattern yields
// an invalid QDate instead of an error, so a mistyped date in a case shows up only in its results.
QDate dia(const char* s) { return QDate::fromString(QString::fromLatin1(s), QStringLiteral("dd/MM/yyyy")); }
QString txt(const Decimal& d) { return d.toString(); }

// The seeded events with their priorities and links, one employee of bond 1.
struct Caso {
    // The cases edit these four members directly between construction and calcula(). The
    // constructor therefore has to leave a complete, neutral employee behind, on which a case
    // changes only what it is about.
    Cadastro cadastro;
    FontesMemoria fontes;
    Instantaneo s;
    Periodo p;

    // Without mesSefip both the SEFIP month and its year are empty strings; with it, the SEFIP
    // year is the payroll's own year. Periods such as "13" and "14" aren't calendar months, so a
    // Caso for them needs mesSefip.
    Caso(const char* mes, const char* ano = "2019", const char* mesSefip = nullptr) {
        const char* const sistema[][3] = {
            {"100", "C", "0"}, {"101", "C", "0"}, {"102", "C", "0"}, {"103", "C", "0"}, {"191", "C", "2"},
            {"192", "C", "2"}, {"193", "C", "2"}, {"194", "C", "2"}, {"200", "C", "2"}, {"887", "C", "0"},
            {"888", "C", "3"}, {"897", "C", "3"}, {"898", "C", "3"}, {"991", "D", "3"}, {"994", "D", "6"},
            {"995", "D", "6"}, {"996", "D", "9"}, {"997", "D", "6"}, {"998", "D", "6"}, {"999", "D", "9"},
        };
        // Each code goes into both eventosSistema and eventos. A case that removes an event from
        // eventos alone leaves it listed as a system event.
        for (const auto& e : sistema) {
            cadastro.eventosSistema << QString::fromLatin1(e[0]);
            Evento ev;
            ev.tipo = QString::fromLatin1(e[1]);
            ev.prioridade = QString::fromLatin1(e[2]).toInt();
            cadastro.eventos.insert(QString::fromLatin1(e[0]), ev);
        }
        ligaSementes(cadastro, false);

        const QString anoFolha = QString::fromLatin1(ano);
        p.competencia = regras::Competencia(QString::fromLatin1(mes), anoFolha,
                                            mesSefip ? QString::fromLatin1(mesSefip) : QString(),
                                            mesSefip ? anoFolha : QString());
        p.anoInformacao = anoFolha;
        p.dias = p.competencia.dias(false);
        // A period above the monthly ones has no calendar month of its own, and QDate(2019, 13, 1)
        // would be invalid, so the date is built from the SEFIP month. Period "13" with SEFIP
        // month "12" gives 31/12/2019.
        const QString mesData = p.acimaDoMensal() ? p.competencia.mesSefip() : p.competencia.mes();
        const QDate primeiro(anoFolha.toInt(), mesData.toInt(), 1);
        // Adding the month's length less one to its first day lands on its last day: 01/07/2019
        // plus 30 days is 31/07/2019.
        p.dataLancamento = primeiro.addDays(primeiro.daysInMonth() - 1);
        fontes.tabelas[TabelaLegal::INSS] = inss2019();
        fontes.tabelas[TabelaLegal::IRRF] = irrf2019();
        fontes.tabelas[TabelaLegal::SFamiliaINSS] = salarioFamilia2019();
        fontes.tabelas[TabelaLegal::RPPS] =
            tabelaFaixas({{"1000", "11", "0"}, {"2000", "12", "0"}, {"3000", "13", "0"}, {"9000", "14", "0"}}, 4);
        fontes.tabelas[TabelaLegal::SFamiliaRPPS] = salarioFamilia2019();
        s.servidor.id = QStringLiteral("00000001");
        s.servidor.idvinculo = QStringLiteral("1");
        // Old enough that the whole of 2019 counts for the thirteenth. Cases about partial months
        // or twelfths put a later admission in its place.
        s.servidor.admissao = dia("01/03/2010");
        s.servidor.nascimento = dia("10/01/1980");
        s.servidor.cpf = QStringLiteral("111.111.111-11");
        s.mensal.idpccs = QStringLiteral("0001");
        s.mensal.situacao = QStringLiteral("ATIVO");
        // Every switch starts at "N", and decimo below as well, so a case gets only the salary,
        // bonuses or deductions it turns on itself. Looping over pointers writes to the members;
        // looping over the strings would change copies.
        for (QString* sw : {&s.mensal.descontaIrrf, &s.mensal.descontaInss, &s.mensal.descontaRpps, &s.mensal.lancaAnuenio,
                            &s.mensal.lancaTrienio, &s.mensal.lancaQuinquenio, &s.mensal.lancaDecenio,
                            &s.mensal.lancaSalario, &s.mensal.lancaFuncao, &s.mensal.decimoAniv})
            *sw = QStringLiteral("N");
        s.servidor.decimo = QStringLiteral("N");
    }
    // The key has to equal the idpccs set in the constructor, since that is what ties the employee
    // to this salary. Calling it alone posts no salary: the cases also set lancaSalario to "S".
    void classe(const char* valor) { fontes.planos[QStringLiteral("0001")] = {{reais(valor), 0, 99}}; }
    // Both modes run on the same Caso, so the mode is the only argument that differs between two
    // calls and any difference in the result comes from it.
    Alteracoes calcula(const Modo& m) { return CalculaServidor(s, p, cadastro, fontes, m); }
};

// Returns the first row with that code, or null when there is none. The pointer leads into
// a.linhas, so it is good only while that change set lives and its rows stay put.
const Lancamento* linha(const Alteracoes& a, const char* evento) {
    for (const Lancamento& l : a.linhas)
        if (l.idevento == QLatin1String(evento)) return &l;
    return nullptr;
}

// An event's value and reference, or "-" when the employee has no row of it.
QString evento(const Alteracoes& a, const char* codigo) {
    // A row of zero and a missing row read differently: a zero value with an empty reference gives
    // "0.00 " with its trailing space, no row gives "-". Expected texts must keep that space.
    const Lancamento* l = linha(a, codigo);
    return l ? txt(l->valor) + QLatin1Char(' ') + l->referencia : QStringLiteral("-");
}

Lancamento lancamento(const char* evento, const char* tipo, const char* valor, int prioridade = 0) {
    Lancamento l;
    l.idevento = QString::fromLatin1(evento);
    l.tipo = QString::fromLatin1(tipo);
    // Rows start out as hand postings. A case that needs an automatic one sets automatica to "S"
    // afterwards.
    l.automatica = QStringLiteral("N");
    l.valor = reais(valor);
    l.prioridade = prioridade;
    return l;
}

// Everything a change set says, one line per row.
QString tudo(const Alteracoes& a) {
    QStringList out;
    const Mensal& m = a.mensal;
    // The rates are brought to a fixed number of decimals first, so the text compares their values
    // at that precision and not the scale each mode happened to leave them with.
    out << QStringLiteral("MENSAL %1 %2 %3 %4 %5 %6 %7 %8 %9")
               .arg(m.situacao, txt(m.bruto), txt(m.descontos), txt(m.liquido), txt(m.inssAliquota.rescaled(2)),
                    txt(m.inssAcima.rescaled(6)), txt(m.rppsAliquota.rescaled(2)), QString::number(m.diasMaternidade),
                    txt(m.vlrMaternidade));
    out << QStringLiteral("APAGAR ") + a.apagar.join(QLatin1Char(' '));
    out << QStringLiteral("AUSENTES ") + a.eventosAusentes.join(QLatin1Char(' '));
    // Rows are written in the order the vectors hold them, so the same rows in another order make
    // the two texts differ.
    for (const auto* v : {&a.incluir, &a.alterar, &a.linhas})
        for (const Lancamento& l : *v)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(l.idevento, l.referencia, txt(l.valor), txt(l.baseEspecial), txt(l.base), txt(l.desconto),
                            txt(l.saldo), txt(l.valorPatronal), QString::number(l.anos) + QLatin1Char('/') +
                                                                     QString::number(l.dias) + QLatin1Char('/') +
                                                                     QString::number(l.depIn + 10 * l.depRp + 100 * l.depIr));
    return out.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- where the two part

TEST(ModosDoCalculo, TheSameSnapshotPartsWhereTheEmployeeFormDiffers) {
    struct Diferenca {
        const char* nome;
        std::function<void(Caso&)> prepara;
        std::function<QString(const Alteracoes&)> mostra;
        const char* todos;
        const char* umServidor;
    };
    // Fills only the year's rows, 1200 in each of the twelve months, and leaves lancamentosSefip
    // empty. The run then finds 1200.00 with twelve twelfths, while the form has nothing to
    // compute from and shows zero.
    auto decimoDoAno = [](Caso& c) {
        c.s.servidor.decimo = QStringLiteral("S");
        std::vector<Lancamento> ano;
        for (int mes = 12; mes >= 1; --mes) {
            Lancamento sal = lancamento("101", "C", "1200");
            sal.mes = ReferenciaDias(mes);
            ano.push_back(sal);
        }
        c.fontes.ano[c.s.servidor.id] = ano;
    };
    // Period "13" whose SEFIP month paid 1200: both modes compute 200 from it.
    auto decimoDeDezembro = [](const char* admissao, int perfil) {
        // The closure is called after decimoDeDezembro has returned, so it captures by value. What
        // it copies of admissao is the pointer, which holds because the callers pass string
        // literals.
        return [=](Caso& c) {
            c.s.servidor.decimo = QStringLiteral("S");
            c.s.servidor.admissao = dia(admissao);
            c.s.lancamentosSefip = {lancamento("101", "C", "1200")};
            c.p.codigoCliente = perfil;
        };
    };
    const auto ev = [](const char* codigo) { return [=](const Alteracoes& a) { return evento(a, codigo); }; };
    // For the admission on 10/06/2019, June has 30 - 10 + 1 = 21 days, at least fifteen, so June
    // to December make 7 twelfths: 1200 * 7 / 12 = 700.00.
    const Diferenca casos[] = {
        {"period 13 with year rows and no December amounts: the year scan only in the run",
         decimoDoAno, ev("200"), "1200.00 12-1/12", "0.00 "},
        // The thirteenth's twelfths follow the fifteen-day rule in both, whatever the profile.
        {"200 of an admission on 10/06/2019, profile 0: June's 21 days count in both", decimoDeDezembro("10/06/2019", 0),
         ev("200"), "700.00 07 - 1/12", "700.00 07 - 1/12"},
        {"200 of an admission on 10/06/2019, profile 9", decimoDeDezembro("10/06/2019", 9), ev("200"),
         "700.00 07 - 1/12", "700.00 07 - 1/12"},
        {"200 of an admission on 02/01/2019: the whole year in both", decimoDeDezembro("02/01/2019", 0), ev("200"),
         "1200.00 12-1/12", "1200.00 12-1/12"},
        {"995 above the ceiling, then 998 at a percentage of 0: the excess stays on screen",
         [](Caso& c) {
             // The loop below builds its cases on a thirteenth period; this swaps in July's period
             // alone and keeps the rest of the Caso. July is also the birth month set here, which
             // decimoAniv needs.
             c.p = Caso("07").p;
             // 7000 lies above the 2019 ceiling of 5839.45. 11% of the ceiling is 642.34, the
             // value of 995, and the excess is (7000 - 5839.45) / 7000 = 16.579286%, which the
             // form keeps in inssAcima while the run ends at zero.
             c.classe("7000");
             c.s.servidor.nascimento = dia("10/07/1980");
             c.s.mensal.decimoAniv = c.s.mensal.descontaInss = c.s.mensal.lancaSalario = QStringLiteral("S");
             c.fontes.percentuais[QStringLiteral("998")] = reais("0");
         },
         [](const Alteracoes& a) {
             return evento(a, "995") + QStringLiteral(" | ") + evento(a, "998") + QStringLiteral(" | ") +
                    txt(a.mensal.inssAliquota.rescaled(2)) + QLatin1Char(' ') + txt(a.mensal.inssAcima.rescaled(6));
         },
         "642.34 11,00% | 0.00  | 0.00 0.000000", "642.34 11,00% | 0.00  | 0.00 16.579286"},
    };
    for (const Diferenca& d : casos) {
        // The case's name is part of its setup: "period 14" in it selects period 14, any other
        // wording 13. Rewording a name can change what is calculated.
        const char* mes = QByteArray(d.nome).contains("period 14") ? "14" : "13";
        Caso c(mes, "2019", "12");
        d.prepara(c);
        EXPECT_EQ(d.mostra(c.calcula(Modo::Todos)), QString::fromUtf8(d.todos)) << d.nome;
        EXPECT_EQ(d.mostra(c.calcula(Modo::UmServidor)), QString::fromUtf8(d.umServidor)) << d.nome;
    }
}

// The one proration of the period's days: the examples of the employee form's
// calculation come out the same in the run.
TEST(ModosDoCalculo, ProrationsByThePeriodsDaysAgree) {
    // One expected text serves both modes here, so a case fails if either drifts from the
    // hand-worked amount, even if both drift together.
    struct Rateio {
        const char* nome;
        std::function<void(Caso&)> prepara;
        std::function<QString(const Alteracoes&)> mostra;
        const char* esperado;
    } casos[] = {
        {"3100 with 3 absences in 31 days",
         [](Caso& c) {
             // One day is 3100 / 31 = 100, so three absences cost 300.00.
             c.classe("3100");
             c.s.mensal.lancaSalario = QStringLiteral("S");
             c.s.mensal.faltas = reais("3");
         },
         [](const Alteracoes& a) { return evento(a, "991"); }, "300.00 3,00"},
        {"a commission of 1500 for 15 days worked of 31",
         [](Caso& c) {
             // 17 to 31 July, both included, is 15 days: 1500 * 15 / 31 = 725.806, rounded to
             // 725.81.
             c.s.servidor.admissao = dia("17/07/2019");
             c.s.mensal.lancaFuncao = QStringLiteral("S");
             c.s.mensal.idfuncao = QStringLiteral("0001");
             c.fontes.comissoes[QStringLiteral("0001")] = reais("1500");
         },
         [](const Alteracoes& a) { return evento(a, "103"); }, "725.81 15"},
        {"a maternity leave over the whole 31-day month",
         [](Caso& c) {
             c.classe("3000");
             c.s.mensal.lancaSalario = QStringLiteral("S");
             // The empty second date leaves the leave open. Having begun in June, it covers all 31
             // days of July and so the full 3000.
             c.s.maternidades = {{dia("10/06/2019"), {}}};
         },
         [](const Alteracoes& a) {
             return QString::number(a.mensal.diasMaternidade) + QLatin1Char(' ') + txt(a.mensal.vlrMaternidade);
         },
         "31 3000.00"},
    };
    for (const Rateio& r : casos) {
        Caso c("07");
        r.prepara(c);
        EXPECT_EQ(r.mostra(c.calcula(Modo::Todos)), QLatin1String(r.esperado)) << r.nome;
        EXPECT_EQ(r.mostra(c.calcula(Modo::UmServidor)), QLatin1String(r.esperado)) << r.nome;
    }
}

// ---------------------------------------------------------------- where they do not

TEST(ModosDoCalculo, EveryOtherRuleFamilyGivesTheSameChangeSet) {
    // No amounts are expected here: each mode is checked against the other. An error common to
    // both passes, so amounts have to be pinned in the tests above.
    struct Familia {
        const char* nome;
        const char* mes;
        std::function<void(Caso&)> prepara;
    } casos[] = {
        {"salary, INSS and income tax of a main bond with a second bond's credits", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.mensal.lancaSalario = c.s.mensal.descontaInss = c.s.mensal.descontaIrrf = QStringLiteral("S");
             c.fontes.creditos[c.s.servidor.id] = reais("1000");
         }},
        {"length-of-service bonuses", "07",
         [](Caso& c) {
             c.classe("2000");
             // Admitted on 01/03/2010, the employee has nine full years in July 2019: three spans
             // of three years, one of five, and not yet one of ten.
             c.s.mensal.lancaSalario = c.s.mensal.lancaAnuenio = c.s.mensal.lancaTrienio = QStringLiteral("S");
             c.s.mensal.lancaQuinquenio = c.s.mensal.lancaDecenio = QStringLiteral("S");
         }},
        {"family allowance and RPPS below 13 with dependants", "07",
         [](Caso& c) {
             c.classe("800");
             c.s.mensal.lancaSalario = c.s.mensal.descontaInss = c.s.mensal.descontaRpps = QStringLiteral("S");
             c.s.dependentes = {{true, {}, {}, {}}, {false, dia("31/12/2025"), dia("31/12/2025"), {}}};
         }},
        {"a leave from the 21st and the situation it gives", "07",
         [](Caso& c) {
             c.classe("3100");
             c.s.mensal.lancaSalario = QStringLiteral("S");
             c.s.mensal.situacao = QStringLiteral("SUSTADO");
             // Open-ended from the 21st, the leave takes 11 of July's 31 days, so the month is
             // split between work and leave.
             c.s.sustados = {{dia("21/07/2019"), {}}};
         }},
        {"dismissed in an earlier month", "07",
         [](Caso& c) {
             c.classe("3100");
             c.s.mensal.lancaSalario = QStringLiteral("S");
             c.s.servidor.demissao = dia("15/05/2019");
         }},
        {"an alimony payee, a hand posting replaced and another kept", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.mensal.lancaSalario = QStringLiteral("S");
             c.s.mensal.faltas = reais("1");
             c.s.servidor.origemPensao = QStringLiteral("00000007");
             Evento pensao;
             pensao.tipo = QStringLiteral("C");
             pensao.prioridade = 5;
             pensao.pensao = {QStringLiteral("02"), QString(), QString()};
             c.cadastro.eventos.insert(QStringLiteral("300"), pensao);
             c.fontes.pensoes[QStringLiteral("00000007")] = {reais("400"), reais("0"), reais("0")};
             Lancamento automatico = lancamento("300", "C", "0", 5);
             automatico.automatica = QStringLiteral("S");
             // The hand-posted 991 of 50 meets an absence that by itself is worth 3000 / 31 =
             // 96.77, while 700 has no entry in the registry at all.
             c.s.lancamentos = {lancamento("101", "C", "2800"), lancamento("991", "D", "50", 3), automatico,
                                lancamento("700", "D", "120", 5)};
         }},
        {"a fixed base and a percentage of a kept automatic event", "07",
         [](Caso& c) {
             Evento e;
             e.tipo = QStringLiteral("C");
             e.prioridade = 4;
             e.baseFixa = QStringLiteral("001");
             c.cadastro.eventos.insert(QStringLiteral("150"), e);
             // The fixed base is found by the event's baseFixa, the percentage by the event's own
             // code; both keys must match. 20% of 500 is 100, against the 0 the row comes in with.
             c.fontes.fixas[QStringLiteral("001")] = reais("500");
             c.fontes.percentuais[QStringLiteral("150")] = reais("20");
             Lancamento l = lancamento("150", "C", "0", 4);
             l.automatica = QStringLiteral("S");
             c.s.lancamentos = {l};
         }},
        {"the birth month's thirteenth of a main bond", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.servidor.nascimento = dia("10/07/1980");
             c.s.mensal.lancaSalario = c.s.mensal.decimoAniv = QStringLiteral("S");
             c.s.mensal.descontaInss = c.s.mensal.descontaIrrf = QStringLiteral("S");
         }},
        {"period 13 from the SEFIP month, without year rows", "13",
         [](Caso& c) {
             c.s.servidor.decimo = c.s.mensal.descontaInss = QStringLiteral("S");
             // With no rows in fontes.ano, the year scan that separates the modes in the first
             // test has nothing to read, and the SEFIP month's 2500 is the base for both.
             c.s.lancamentosSefip = {lancamento("101", "C", "2500")};
         }},
        // One routine decides which row withholds what, for both.
        {"a second bond's birth month, its main bond calculated: no 995 or 996 of its own", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.servidor.vinculoPrincipal = QStringLiteral("00000009");
             c.s.servidor.nascimento = dia("10/07/1980");
             c.s.mensal.lancaSalario = c.s.mensal.decimoAniv = QStringLiteral("S");
             c.s.mensal.descontaInss = c.s.mensal.descontaIrrf = QStringLiteral("S");
         }},
        {"a second bond in its main bond's place, its income-tax switch off, in its birth month", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.servidor.vinculoPrincipal = QStringLiteral("00000009");
             c.s.servidor.nascimento = dia("10/07/1980");
             c.s.mensal.lancaSalario = c.s.mensal.decimoAniv = c.s.mensal.descontaInss = QStringLiteral("S");
             // descontaIrrf stays at the constructor's "N" while the irrf flag here is on, so the
             // case covers the two disagreeing.
             c.s.noLugarDoPrincipal.inss = c.s.noLugarDoPrincipal.irrf = true;
             c.fontes.creditos[c.s.servidor.id] = reais("800");
         }},
        // A complementary payroll withholds its month's contributions and tax,
        // less what the month withheld, and pays no family allowance again.
        {"a complementary payroll's INSS, RPPS and income tax", "14",
         [](Caso& c) {
             c.s.mensal.descontaInss = c.s.mensal.descontaRpps = c.s.mensal.descontaIrrf = QStringLiteral("S");
             c.s.dependentes = {{true, {}, {}, {}}};
             c.s.lancamentos = {lancamento("101", "C", "1500")};
             c.s.lancamentosSefip = {lancamento("101", "C", "900")};
             // Each pair is a base and what was withheld on it. The three fit together: 99 is 11%
             // of 900, 72 is 8% of 900, and the income-tax base is 900 - 99 - 72 = 729, with
             // nothing withheld.
             c.fontes.mesSefip[QStringLiteral("997")] = {reais("900"), reais("99")};
             c.fontes.mesSefip[QStringLiteral("998")] = {reais("900"), reais("72")};
             c.fontes.mesSefip[QStringLiteral("999")] = {reais("729"), reais("0")};
         }},
        {"a system event missing from the registry", "07",
         [](Caso& c) {
             c.classe("3000");
             c.s.mensal.lancaSalario = c.s.mensal.descontaInss = QStringLiteral("S");
             c.cadastro.eventos.remove(QStringLiteral("898"));
         }},
    };
    for (const Familia& f : casos) {
        Caso c(f.mes, "2019", "12");
        f.prepara(c);
        // The run's text is taken first and serves as the expected value for the employee form.
        const QString todos = tudo(c.calcula(Modo::Todos));
        EXPECT_EQ(tudo(c.calcula(Modo::UmServidor)), todos) << f.nome;
        // Two empty results would also be equal. The three header lines alone hold two line
        // breaks, so more than three means at least two event rows were written.
        EXPECT_GT(todos.count(QLatin1Char('\n')), 3) << f.nome;   // something was calculated
    }
}

}  // namespace

}  // namespace test_CalculoModos
