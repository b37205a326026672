// A bond whose "Vínculo Principal" names a bond of another CPF is no bond of
// that person: it is a person of its own, its INSS and income tax withheld
// on it alone, and the run names it for the clerk to mend the registry. The
// fault: gathered with the main bond by some reads and not by others, it
// withheld nothing at all, neither did the main bond withhold for it.
#include "payroll/DecimoFechadoFixture.h"

namespace test_VinculoDeOutroCpf {

namespace {

class VinculoDeOutroCpf : public DecimoFechadoFixture {
protected:
    // INSS and income tax of a bond's payroll (998 and 999 of a month's pay
    // and of 13/2019, 995 and 996 of a month's thirteenth), and its net.
    std::string impostos(const char* id, const char* mes) {
        const QString mensal = QString::fromLatin1(mes) == L("13") ? L("('998', '999')") : L("('998', '999', '995', '996')");
        QStringList r = linhas(L("SELECT IDEVENTO, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ?"
                                 " AND ANO = '2019' AND N_VALOR <> 0 AND IDEVENTO IN %1 ORDER BY IDEVENTO")
                                   .arg(mensal),
                               {L(id), L(mes)});
        r << L("net ") + linhas(L("SELECT N_LIQUIDO FROM MENSAL WHERE IDSERVIDOR = ? AND MES = ? AND ANO = '2019'"),
                                {L(id), L(mes)})
                             .value(0);
        return r.join(L("; ")).toStdString();
    }
};

}  // namespace

// Bond 00000005 (CPF 222, 3.100,00) names 00000006 (CPF 111, 2.000,00) as
// its main bond; both born on 15/06, with the birth month's thirteenth in
// June. 00000005 withholds on its own 3.100,00: INSS 11 % = 341,00, income
// tax 7,5 % of 2.759,00 less 142,80 = 64,13, in June's thirteenth and in
// July's pay (13/2019 takes back what June paid of the thirteenth, and
// withholds nothing more of it); 00000006 its own INSS, 9 % of 2.000,00 =
// 180,00, and no income tax. The run names 00000005 and the main bond it names.
TEST_F(VinculoDeOutroCpf, IsAPersonOfItsOwnTaxedOnItsOwnAndNamed) {
    prepara(NoAno::Aniversario, [this] {
        segundoVinculo();
        exec(L("UPDATE SERVIDORES SET CPF = '222.222.222-22' WHERE IDSERVIDOR = ?"), {L(kId)});
    });
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR = ? AND MES = '06'"), {L(kPrincipal)});
    calculaMes(L("06"));
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    decimoDaPessoa();
    const struct {
        const char* id;
        const char* mes;
        const char* esperado;
    } casos[] = {
        {kId, "06", "995|341.00; 996|64.13; 998|341.00; 999|64.13; net 5139.74"},
        {kId, "07", "998|341.00; 999|64.13; net 2444.87"},
        // June withheld on the whole thirteenth, which 13/2019 pays and takes back.
        {kId, "13", "net 0.00"},
        {kPrincipal, "06", "995|180.00; 998|180.00; net 3640.00"},
        {kPrincipal, "07", "998|180.00; net 1820.00"},
        {kPrincipal, "13", "net 0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.id) + " " + c.mes);
        EXPECT_EQ(impostos(c.id, c.mes), c.esperado) << doDecimo(c.id);
    }
    const std::string disse = julho.avisos().toStdString();
    EXPECT_NE(disse.find("Vínculo Principal de outro CPF"), std::string::npos) << disse;
    EXPECT_NE(disse.find("calculado à parte: 00000005 (00000006)"), std::string::npos) << disse;
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// The thirteenth's payroll holds a person until the month of the year that
// holds him is run (June "SUSTADO" after a leave over May typed late and
// taken out; each bond a loan at 2/10 from April). Of the bond that names a main bond of another CPF, the person
// held is that bond alone, as the run gathers him: June of 00000005 held,
// 13/2019 holds 00000005 and pays 00000006 its own thirteenth; June of
// 00000006 held, 13/2019 holds 00000006 and pays 00000005; "Parâmetros"
// names the held bond alone. June and July
// (held too) then run calculate 13/2019 again for the bond it held, as for
// anyone.
TEST_F(VinculoDeOutroCpf, TheThirteenthsPayrollHoldsTheBondWhoseMonthIsHeldNotTheMainBondOfAnotherCpf) {
    const struct {
        const char* sustado;   // whose June is held
        const char* livre;     // the other, paid his thirteenth
    } casos[] = {{kId, kPrincipal}, {kPrincipal, kId}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sustado);
        prepara(NoAno::Nada, [this] {
            segundoVinculo();
            lancamento(kPrincipal, "04", "2019", "751", "N", "D", "250", 2, 10);
            exec(L("UPDATE SERVIDORES SET CPF = '222.222.222-22' WHERE IDSERVIDOR = ?"), {L(kId)});
        });
        exec(L("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES (?, '01', '2019-05-01',"
               " '2019-06-01')"),
             {L(c.sustado)});
        segue({L("05")});
        exec(L("DELETE FROM SUSTADO"));
        calculaMes(L("05"));
        ASSERT_TRUE(totais(c.sustado, "06", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha(c.sustado);
        ASSERT_TRUE(totais(c.livre, "06", "2019").endsWith(L("|ATIVO"))) << emCadaFolha(c.livre);
        calculaMes(L("13"), folha::Processamento::Decimo);
        const folha::RelatorioFolha r = calculaMes(L("13"));
        EXPECT_TRUE(totais(c.sustado, "13", "2019").endsWith(L("|SUSTADO"))) << emCadaFolha(c.sustado);
        EXPECT_TRUE(totais(c.livre, "13", "2019").endsWith(L("|ATIVO"))) << emCadaFolha(c.livre);
        EXPECT_EQ(r.sustadosAteAnteriores.join(L("; ")).toStdString(),
                  (L("06/2019 (") + L(c.sustado) + L(")")).toStdString())
            << r.avisos().toStdString();
        // "Parâmetros" refuses to close 13/2019 naming the month that holds
        // that bond, and no other bond as held.
        const std::string fecha = recusa("13").toStdString();
        EXPECT_NE(fecha.find("06/2019 (" + std::string(c.sustado) + ")"), std::string::npos) << fecha;
        EXPECT_EQ(fecha.find(c.livre), std::string::npos) << fecha;
        // June and July run: 13/2019 is calculated again for the bond it held.
        calculaMes(L("06"));
        const folha::RelatorioFolha julho = calculaMes(L("07"));
        EXPECT_TRUE(totais(c.sustado, "13", "2019").endsWith(L("|ATIVO")))
            << emCadaFolha(c.sustado) << '\n' << julho.avisos().toStdString();
    }
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// A leave over May typed for 00000005 after May was run: May holds him
// otherwise than its calculation would now, and a month generated meanwhile
// holds him ("SUSTADO", his rows left behind) until May is run. August
// generated from July holds 00000005 alone: 00000006, the main bond of
// another CPF it names, is no bond of his person, and August carries its
// rows as for anyone. The fault: the generation gathered the bonds by
// "Vínculo Principal" alone and swapped them: 00000006 held with nothing
// carried (0,00 where 2.000,00 less 180,00 of INSS), 00000005 carried from
// July while May awaits its run.
TEST_F(VinculoDeOutroCpf, AMonthGeneratedHoldsTheBondWaitingForAnEarlierMonthNotTheMainBondOfAnotherCpf) {
    // August generated, with or without the leave typed: what it gives
    // 00000006 (its period row's totals and situation, its rows), and 00000005's situation.
    auto agosto = [this](bool licencaEmMaio) {
        prepara(NoAno::Nada, [this] {
            segundoVinculo();
            exec(L("UPDATE SERVIDORES SET CPF = '222.222.222-22' WHERE IDSERVIDOR = ?"), {L(kId)});
        });
        if (licencaEmMaio) licenca("2019-05-01", "2019-06-01");
        periodo("08", "2019", "ABERTA", "07", "2019");
        calculaMes(L("08"), folha::Processamento::Mensal);
        return std::pair{(totais(kPrincipal, "08", "2019") + L(" | ") + eventos(kPrincipal, "08", "2019").join(L("; ")))
                             .toStdString(),
                         totais(kId, "08", "2019").section(u'|', 3).toStdString()};
    };
    const auto [semLicenca, situacaoSem] = agosto(false);
    const auto [comLicenca, situacaoCom] = agosto(true);
    EXPECT_EQ(situacaoCom, "SUSTADO");
    EXPECT_EQ(comLicenca, semLicenca);
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// A third bond, 00000017 (2.000,00, the same CPF), names 00000005 as its main
// bond, itself a second bond of 00000006: the person's pay, 7.100,00, owes
// the INSS ceiling, 642,34, taken as one person, or 00000017 withholds its own
// 180,00 beside 00000006's 561,00 on 5.100,00 (741,00) and the run names it,
// taken as a person of its own. Either way its 2.000,00 is taxed. Today July
// withholds 561,00 on 00000006 alone and 00000017 nothing, and nothing is said.
TEST_F(VinculoDeOutroCpf, ABondNamingASecondBondIsTaxedSomewhere) {
    prepara(NoAno::Aniversario, [this] {
        segundoVinculo();
        servidor("00000017", "2010-03-01", "111.111.111-11", kId, "1", "S", "1985-06-15");
        mensal("00000017", "04", "2019", "SIT", "0002");
    });
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    const QString inss = linhas(L("SELECT SUM(N_VALOR) FROM FINANCEIRO WHERE MES = '07' AND ANO = '2019'"
                                  " AND IDEVENTO = '998' AND IDSERVIDOR IN (?, ?, ?)"),
                                {L(kPrincipal), L(kId), L("00000017")})
                             .value(0);
    const bool deUmaPessoa = inss == L("642.34");
    const bool aParteENomeado = inss == L("741.00") && julho.avisos().contains(L("00000017 (00000005)"));
    EXPECT_TRUE(deUmaPessoa || aParteENomeado)
        << inss.toStdString() << " | " << impostos("00000017", "07") << " | " << julho.avisos().toStdString();
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// The same chain, each bond born on 15/06 with the birth month's thirteenth
// in June: June's thirteenth, July's pay and 13/2019 each take 00000017
// apart, withholding on its own 2.000,00 (INSS 9 % = 180,00, no income tax),
// and name it; the person of 00000006 and 00000005 keeps his 5.100,00 (INSS
// 11 % = 561,00 in June's pay and in its thirteenth, and in July's pay).
TEST_F(VinculoDeOutroCpf, ABondNamingASecondBondIsAPersonOfItsOwnInEachPayrollOfTheYear) {
    prepara(NoAno::Aniversario, [this] {
        segundoVinculo();
        servidor("00000017", "2010-03-01", "111.111.111-11", kId, "1", "S", "1985-06-15");
        mensal("00000017", "04", "2019", "SIT", "0002");
    });
    exec(L("UPDATE MENSAL SET DECIMO_ANIV = 'S' WHERE IDSERVIDOR IN (?, '00000017') AND MES = '06'"), {L(kPrincipal)});
    const folha::RelatorioFolha junho = calculaMes(L("06"));
    const folha::RelatorioFolha julho = calculaMes(L("07"));
    calculaMes(L("13"), folha::Processamento::Decimo);
    for (const QString& id : linhas(L("SELECT IDSERVIDOR FROM MENSAL WHERE MES = '13' AND ANO = '2019'")))
        lancamento(qPrintable(id), "13", "2019", "205", "N", "D", "0", 1, 1, 2);
    const folha::RelatorioFolha treze = calculaMes(L("13"));
    auto daPessoa = [this](const char* mes) {
        return linhas(L("SELECT F.IDEVENTO, SUM(F.N_VALOR) FROM FINANCEIRO F WHERE F.MES = ? AND F.ANO = '2019'"
                        " AND F.IDEVENTO IN ('995', '998') AND F.IDSERVIDOR IN (?, ?) GROUP BY F.IDEVENTO"
                        " HAVING SUM(F.N_VALOR) <> 0 ORDER BY 1"),
                      {L(mes), L(kPrincipal), L(kId)})
            .join(L("; "))
            .toStdString();
    };
    const struct {
        const char* mes;
        const folha::RelatorioFolha& r;
        const char *doTerceiro, *daPessoa;
    } casos[] = {
        {"06", junho, "995|180.00; 998|180.00; net 3640.00", "995|561.00; 998|561.00"},
        {"07", julho, "998|180.00; net 1820.00", "998|561.00"},
        {"13", treze, "net 0.00", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(impostos("00000017", c.mes), c.doTerceiro) << doDecimo("00000017");
        EXPECT_EQ(daPessoa(c.mes), c.daPessoa);
        EXPECT_TRUE(c.r.avisos().contains(L("calculado à parte: 00000017 (00000005)"))) << c.r.avisos().toStdString();
    }
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// 00000005 (3.100,00) names 00000006 (2.000,00) as its main bond, the CPF
// stored masked on 00000006 and, on 00000005, masked or not (the
// temporary-staff load stores either): one CPF, one person, his 5.100,00
// taxed once, as the DIRF takes him, by his main bond: INSS 11 % = 561,00,
// income tax 22,5 % of 4.539,00 less 636,13 = 385,15; 00000005
// only its loan (250,00). Nothing named.
TEST_F(VinculoDeOutroCpf, AMaskedAndAnUnmaskedCpfAreOnePersonTaxedOnce) {
    for (const char* cpf : {"111.111.111-11", "11111111111"}) {
        SCOPED_TRACE(cpf);
        prepara(NoAno::Nada, [&] {
            segundoVinculo();
            exec(L("UPDATE SERVIDORES SET CPF = ? WHERE IDSERVIDOR = ?"), {L(cpf), L(kId)});
        });
        const folha::RelatorioFolha julho = calculaMes(L("07"));
        EXPECT_EQ(impostos(kPrincipal, "07") + " | " + impostos(kId, "07"),
                  "998|561.00; 999|385.15; net 1053.85 | net 2850.00");
        EXPECT_FALSE(julho.avisos().contains(L("calculado à parte"))) << julho.avisos().toStdString();
    }
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// A read that gathers a person in SQL (SqlVinculoDaPessoa, bound to his
// main bond) gathers the bonds the rule gives him (PrincipalDaPessoa), over
// every shape of link: a CPF masked on one bond and not on the other, or
// with other characters among its digits, a main bond of another CPF, a chain, a main bond naming itself, one not in
// the registry. One read counting a bond into a person the other leaves
// apart would tax it twice or nowhere.
TEST_F(VinculoDeOutroCpf, TheSqlOfThePersonGathersTheBondsTheRuleGathers) {
    limpa();
    const char* const cadastro[][3] = {
        {"00000006", "111.111.111-11", nullptr}, {"00000005", "11111111111", "00000006"},
        {"00000017", "111.111.111-11", "00000005"}, {"00000021", "222.222.222-22", nullptr},
        {"00000022", "333.333.333-33", "00000021"}, {"00000023", "222222222-22", "00000021"},
        {"00000031", "444.444.444-44", "00000031"}, {"00000041", "555.555.555-55", "00000099"},
        // Loaded from a sheet: a tab, a comma, an underscore among the digits.
        {"00000051", "666.666.666-66", nullptr}, {"00000052", "666666666-66\t", "00000051"},
        {"00000053", "666,666,666-66", "00000051"}, {"00000054", "666666666_66", "00000051"},
    };
    for (const auto& [id, cpf, principal] : cadastro) servidor(id, "2010-03-01", cpf, principal);
    QHash<QString, QSet<QString>> daRegra;
    {
        db::Transaction t(conexao(), {.readOnly = true});
        db::Statement s(t, QStringLiteral("SELECT S.IDSERVIDOR, ") + QLatin1String(folha::kColunasDaPessoa) +
                               QStringLiteral(" FROM SERVIDORES S"));
        s.execute();
        while (s.next()) {
            const QString id = s.text(1).trimmed(), principal = folha::PrincipalDaPessoa(s, 2);
            daRegra[principal.isEmpty() ? id : principal].insert(id);
        }
        t.commit();
    }
    EXPECT_EQ(daRegra.value(L("00000006")), (QSet<QString>{L("00000006"), L("00000005")}));
    EXPECT_EQ(daRegra.value(L("00000021")), (QSet<QString>{L("00000021"), L("00000023")}));
    db::Transaction t(conexao(), {.readOnly = true});
    db::Statement s(t, L("SELECT S.IDSERVIDOR FROM SERVIDORES S WHERE ") + folha::SqlVinculoDaPessoa());
    for (auto it = daRegra.cbegin(); it != daRegra.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        s.bind(L("PRINCIPAL"), it.key());
        s.execute();
        QSet<QString> lidos;
        while (s.next()) lidos.insert(s.text(1).trimmed());
        QStringList lidas(lidos.begin(), lidos.end()), devidas(it->begin(), it->end());
        lidas.sort();
        devidas.sort();
        EXPECT_EQ(lidas.join(u' ').toStdString(), devidas.join(u' ').toStdString());
    }
    t.commit();
}

}  // namespace test_VinculoDeOutroCpf

namespace test_VinculoDeOutroCpf {

// A bond naming itself as its main bond, typed so or loaded so, is one bond
// of one person, taxed as with no link of his own: 00000005 alone (3.100,00)
// withholds INSS 341,00 and income tax 64,13 in July; 00000006 (2.000,00)
// naming itself, with 00000005 as its second bond, withholds for both INSS
// 11 % of 5.100,00 = 561,00 and income tax 385,15. The fault: a person
// listed his main bond among his second bonds, and July withheld nothing
// for the two.
TEST_F(VinculoDeOutroCpf, AMainBondNamingItselfIsOneBondOfItsPerson) {
    const struct {
        const char* nome;
        const char* id;
        bool segundo;
        const char* devido;
    } casos[] = {
        {"alone", kId, false, "998|341.00; 999|64.13; net 2444.87"},
        {"with a second bond", kPrincipal, true, "998|561.00; 999|385.15; net 1053.85"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        prepara(NoAno::Nada, [&] {
            if (c.segundo) segundoVinculo();
            exec(L("UPDATE SERVIDORES SET VINCULO_PRINCIPAL = IDSERVIDOR WHERE IDSERVIDOR = ?"), {L(c.id)});
        });
        calculaMes(L("07"));
        EXPECT_EQ(impostos(c.id, "07"), c.devido);
    }
}

}  // namespace test_VinculoDeOutroCpf
