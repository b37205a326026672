// The employee registry's rules without database or window: code widths,
// dependants' end dates, the social-security scheme of the two switches, new
// rows, the next registration number, whether the period may be changed, the
// order of the save's checks, leave dates, the required-field walk, and the
// CPF and PIS/PASEP the handlers accept.
#include <gtest/gtest.h>

#include <QStringList>

#include "employees/RegrasServidores.h"
#include "platform/text/ZeroFill.h"

namespace test_RegrasServidores {

using namespace servidores;

namespace {

// Text that is not a full dd/MM/yyyy date, the empty string included, gives an invalid QDate; the
// leave cases use "" in this way for a date not filled in.
QDate d(const char* texto) { return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy")); }

// Filling adds zeros on the left and never cuts: "45" at width 8 becomes "00000045", while "12345"
// at width 3 stays whole. An empty code becomes all zeros, a value the save checks later on treat
// as an empty field.
TEST(RegrasServidores, CodesAreFilledWithZerosToTheirColumnWidth) {
    struct Caso {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {{"12", 4, "0012"}, {"", 4, "0000"}, {"123", 4, "0123"}, {"1234", 4, "1234"},
                 {"45", 8, "00000045"}, {"7", 3, "007"}, {"", 12, "000000000000"}, {"12345", 3, "12345"}};
    for (const Caso& c : casos)
        EXPECT_EQ(codes::zeroFill(QString::fromLatin1(c.texto), c.largura), QString::fromLatin1(c.esperado)) << c.texto;

    // The list the data module hangs the fill on: every code of the record and its details.
    QStringList lista;
    // Set and field go in through one arg() call and the width through a second, giving entries
    // such as "cdsMensal.IDCARGO=4".
    for (const CampoZerado& c : CamposZerados())
        lista << QStringLiteral("%1.%2=%3").arg(QString::fromLatin1(c.conjunto), QString::fromLatin1(c.campo)).arg(c.largura);
    // The whole list is compared as one string, so a field added, dropped, resized or moved shows
    // up here.
    EXPECT_EQ(lista.join(QLatin1Char(' ')),
              QStringLiteral("cdsServidores.IDSERVIDOR=8 cdsServidores.TITULO=20 cdsServidores.TITULOSECAO=4 "
                             "cdsServidores.TITULOZONA=4 cdsServidores.BANCO_AGENCIA=5 cdsServidores.BANCO_CONTA=12 "
                             "cdsServidores.BANCO_OPERACAO=3 cdsServidores.IDBANCO=5 cdsServidores.SIOPE_CODIGOLOCAL=8 "
                             "cdsMensal.IDCARGO=4 cdsMensal.IDCENTRO=4 cdsMensal.IDFUNCAO=4 cdsMensal.IDLOCACAO=4 "
                             "cdsMensal.IDPCCS=4 cdsFinanceiro.IDEVENTO=3 cdsDependentes.IDDEPENDENTE=3 "
                             "cdsSustado.MOVIMENTO=2 cdsMaternidade.MOVIMENTO=2"));
}

// The INSS and RPPS dates fall 14 years after the birth and the IRRF date 21 years after:
// 10/03/2010 gives 10/03/2024 and 10/03/2031. Neither distance is a multiple of four, so a 29
// February birthday always lands in a year without that day and has to be moved back to the 28th.
TEST(RegrasServidores, DependantsEndDatesComeFromTheBirthDate) {
    struct Caso {
        const char* nascimento;
        const char* inss;
        const char* rpps;
        const char* irrf;
    } casos[] = {
        {"10/03/2010", "10/03/2024", "10/03/2024", "10/03/2031"},
        // A birthday the target years do not have falls on the last day of their February.
        {"29/02/2012", "28/02/2026", "28/02/2026", "28/02/2033"},
        {"28/02/2012", "28/02/2026", "28/02/2026", "28/02/2033"},
        {"01/03/2012", "01/03/2026", "01/03/2026", "01/03/2033"},
        {"31/12/1999", "31/12/2013", "31/12/2013", "31/12/2020"},
    };
    for (const Caso& c : casos) {
        const PrazosDependente p = PrazosDoDependente(d(c.nascimento));
        EXPECT_EQ(p.inss, d(c.inss)) << c.nascimento;
        EXPECT_EQ(p.rpps, d(c.rpps)) << c.nascimento;
        EXPECT_EQ(p.irrf, d(c.irrf)) << c.nascimento;
    }
    // Without a birth date all three dates come back invalid, not counted from some default day.
    const PrazosDependente limpo = PrazosDoDependente(QDate());
    EXPECT_FALSE(limpo.inss.isValid());
    EXPECT_FALSE(limpo.rpps.isValid());
    EXPECT_FALSE(limpo.irrf.isValid());
}

// Each function sees just the value of its own switch, so the result depends on which one was
// changed last and not on the pair. INSS "S" and RPPS "N" give "2"; RPPS "S" and INSS "N" give
// "1". An emptied INSS switch counts as off.
TEST(RegrasServidores, TheLaterDeductionSwitchDecidesTheScheme) {
    // New row ("S" INSS, then "N" RPPS), RPPS switched on, INSS switched off,
    // RPPS switched off again: the sequence of the scheme's values.
    struct Passo {
        const char* chave;
        const char* valor;
        const char* previdencia;
    } passos[] = {{"INSS", "S", "2"}, {"RPPS", "N", "2"}, {"RPPS", "S", "1"},
                  {"INSS", "N", "1"}, {"RPPS", "N", "2"}, {"INSS", "", "1"}};
    for (const Passo& p : passos) {
        const QString v = QString::fromLatin1(p.valor);
        // The step's key picks the function, as the handler of that switch would; nothing is
        // carried over from the step before.
        const QString r = QLatin1String(p.chave) == QLatin1String("INSS") ? PrevidenciaPorINSS(v) : PrevidenciaPorRPPS(v);
        EXPECT_EQ(r, QString::fromLatin1(p.previdencia)) << p.chave << "=" << p.valor;
    }
}

// Writes the defaults as one line in which the type can be seen: text in quotes, numbers bare,
// dates as dd/MM/yyyy. A text "0" and a number 0 therefore differ, as in BANCO_CONTA_DIGITO="0"
// against N_BRUTO=0. The last branch takes whatever is left to be a QDate, and std::get throws if
// it is not.
QString lista(const std::vector<ValorPadrao>& v) {
    QStringList out;
    for (const ValorPadrao& p : v) {
        QString valor;
        if (const auto* t = std::get_if<QString>(&p.valor)) valor = QLatin1Char('"') + *t + QLatin1Char('"');
        else if (const auto* n = std::get_if<qint64>(&p.valor)) valor = QString::number(*n);
        else valor = std::get<QDate>(p.valor).toString(QStringLiteral("dd/MM/yyyy"));
        out << p.campo + QLatin1Char('=') + valor;
    }
    return out.join(QLatin1Char(' '));
}

// The joined text fixes the order as well as the values. The monthly defaults agree with the
// switch rules tested above: INSS "S" and RPPS "N" both lead to PREVIDENCIA "2".
TEST(RegrasServidores, NewRowsGetTheirDefaultsInOrder) {
    EXPECT_EQ(lista(PadroesServidor()),
              QStringLiteral("BANCO_AGENCIA=\"00000\" BANCO_AGENCIA_DIGITO=\"0\" BANCO_CONTA=\"000000000000\" "
                             "BANCO_CONTA_DIGITO=\"0\" BANCO_OPERACAO=\"000\" RAIS=\"S\" DIRF=\"S\" SEFIP=\"S\" SICAP=\"S\" "
                             "DECIMO=\"S\" IDVINCULO=\"1\" CATEGORIA_SEFIP=\"12\" SEXO=\"M\" ESTADOCIVIL=\"S\" "
                             "REGIME=\"01\" HOLERITE=\"S\" TRANSPARENCIA=\"S\""));
    const QString mensal = QStringLiteral(
        "DESCONTA_IRRF=\"S\" DESCONTA_INSS=\"S\" PREVIDENCIA=\"2\" DESCONTA_RPPS=\"N\" LANCA_ANUENIO=\"N\" "
        "LANCA_TRIENIO=\"N\" LANCA_QUINQUENIO=\"S\" LANCA_DECENIO=\"N\" LANCA_SALARIO=\"S\" LANCA_FUNCAO=\"S\" "
        "FGTS=\"N\" N_BRUTO=0 N_DESCONTOS=0 N_LIQUIDO=0 N_FALTAS=0 I_DIASMATERNIDADE=0 N_VLRMATERNIDADE=0 "
        "N_INSS_ALIQUOTA=0 N_RPPS_ALIQUOTA=0 N_INSS_ACIMA=0 N_RPPS_ACIMA=0 TIPOBENEFICIO=\"\" "
        "SITUACAOFUNCIONAL=\"TRABALHANDO\" DECIMO_ANIV=");
    // The flag changes only DECIMO_ANIV, the last default, so both calls share the rest of the
    // expected text.
    EXPECT_EQ(lista(PadroesMensal(true)), mensal + QStringLiteral("\"S\""));
    EXPECT_EQ(lista(PadroesMensal(false)), mensal + QStringLiteral("\"N\""));
    const QString zeros = QStringLiteral(
        "N_VALOR=0 N_BASEESPECIAL=0 N_BASE=0 N_BASEFIXA=0 N_DESCONTO=0 N_SALDO=0 N_PERCENTUAL=0 I_ANOS=0 I_DIAS=0 "
        "I_DEP_IN=0 I_DEP_RP=0 I_DEP_IR=0 N_VALORPATRONAL=0");
    // With a date, D_DATA comes first and the zeros follow. Without one the entry is left out
    // altogether, not written as an empty date.
    EXPECT_EQ(lista(PadroesFinanceiro(d("31/12/2019"))), QStringLiteral("D_DATA=31/12/2019 ") + zeros);
    // No date could be formed: the row keeps none (and the module refuses it).
    EXPECT_EQ(lista(PadroesFinanceiro(std::nullopt)), zeros);
    EXPECT_EQ(lista(PadroesDependente()), QStringLiteral("TIPO=\"FILHO\" PERMANENTE=\"N\" PENSIONISTA=\"N\""));
    EXPECT_EQ(lista(PadroesSustado()), QStringLiteral("MOVIMENTO_SEFIP=\"P1\""));
}

// The code is taken from the front of the label, and a bare code passes unchanged. The initial
// value has to match the CATEGORIA_SEFIP default of a new employee, "12" in both.
TEST(RegrasServidores, SefipCategoryShowsAsItsTwoDigitCode) {
    EXPECT_EQ(CategoriaSefipInicial(), QStringLiteral("12"));
    EXPECT_EQ(CodigoCategoriaSefip(QStringLiteral("12 - DEMAIS AGENTE PÚBLICO")), QStringLiteral("12"));
    EXPECT_EQ(CodigoCategoriaSefip(QStringLiteral("01")), QStringLiteral("01"));
}

// The result keeps eight digits through a carry: 00000099 gives 00000100. An empty text, as from a
// registry without employees, starts at 00000001. After 99999999 no eight-digit number is left, so
// the answer is an empty optional, the same as for text that is not a number.
TEST(RegrasServidores, NextRegistrationNumberIsTheHighestPlusOne) {
    struct Caso {
        const char* maior;
        const char* proxima;   // nullptr: none left / not a number
    } casos[] = {{"", "00000001"},         {"00000000", "00000001"}, {"00000041", "00000042"},
                 {"00000099", "00000100"}, {"99999998", "99999999"}, {"99999999", nullptr},
                 {"ABC", nullptr}};
    for (const Caso& c : casos) {
        const auto r = ProximaMatricula(QString::fromLatin1(c.maior));
        if (c.proxima) {
            // An ASSERT, because the next line dereferences the optional and must not be reached
            // when it is empty.
            ASSERT_TRUE(r.has_value()) << c.maior;
            EXPECT_EQ(*r, QString::fromLatin1(c.proxima)) << c.maior;
        } else {
            EXPECT_FALSE(r.has_value()) << c.maior;
        }
    }
}

// A closed period stays closed whatever the counts say. In an open one, no rows for the period
// while others exist (0 of 10) means the payroll was not generated yet, and the form treats that
// as closed with a label of its own; 0 of 0 counts as open.
TEST(RegrasServidores, PayrollOpenStateOfTheForm) {
    struct Caso {
        bool aberto;
        qint64 periodo, total;
        bool aberta;
        const char* palavra;
        const char* rotulo;
    } casos[] = {
        {false, 5, 5, false, "Fechada", "F O L H A  F E C H A D A !"},
        {false, 0, 0, false, "Fechada", "F O L H A  F E C H A D A !"},
        {true, 3, 10, true, "Aberta", ""},
        {true, 0, 0, true, "Aberta", ""},   // an empty database
        {true, 0, 10, false, "Fechada", "F O L H A  A I N D A  N Ã O  F O I  G E R A D A !"},
    };
    for (const Caso& c : casos) {
        const EstadoFolha e = DecideFolhaAberta(c.aberto, c.periodo, c.total);
        EXPECT_EQ(e.aberta, c.aberta);
        EXPECT_EQ(e.palavra, QString::fromUtf8(c.palavra));
        EXPECT_EQ(e.rotulo, QString::fromUtf8(c.rotulo));
    }
    // The title takes only the state's word, not its longer label. The month is shown as given, so
    // "13" passes through.
    EXPECT_EQ(TituloFormulario(QStringLiteral("PREFEITURA"), QStringLiteral("03"), QStringLiteral("2019"),
                               DecideFolhaAberta(true, 1, 1), QStringLiteral("Servidores")),
              QStringLiteral("PREFEITURA | Folha : 03/2019 Aberta | Servidores"));
    EXPECT_EQ(TituloFormulario(QStringLiteral("CÂMARA"), QStringLiteral("13"), QStringLiteral("2019"),
                               DecideFolhaAberta(false, 0, 0), QStringLiteral("Servidores")),
              QStringLiteral("CÂMARA | Folha : 13/2019 Fechada | Servidores"));
}

// A record that passes every check; each case spoils one thing.
DadosSalvar completo() {
    DadosSalvar d;
    d.centroPermitido = true;
    d.idServidor = QStringLiteral("00000001");
    d.situacao = QStringLiteral("ATIVO");
    d.pispasep = QStringLiteral("120.45678.90.5");
    d.admissaoInformada = true;
    // The upper limit for the absences: 30 passes and 30.01 is refused. With 0 days the limit is
    // unknown and no longer applies, so 40 absences are accepted.
    d.diasPeriodo = 30;
    // This is 2.50 absences; the field holds fractions, so the limits have to be compared as
    // decimals.
    d.faltas = Decimal::fromCents(250);
    // Each entry holds the control to focus, the field named in the message, the text on screen
    // and its mask. The CPF needs the mask so that its dots and dash are not taken for typed text.
    d.obrigatorios = {{QStringLiteral("C1J"), QStringLiteral("SERVIDOR"), QStringLiteral("MARIA"), {}},
                      {QStringLiteral("C2J"), QStringLiteral("CPF"), QStringLiteral("529.982.247-25"),
                       QStringLiteral("###.###.###-##")}};
    // The record keeps pointers into this list, so the list has to outlive the record that is
    // returned. Entry 0 is the centre and entry 1 the location, an order the cases below rely on
    // by index.
    const auto& chaves = ChavesCadastradas();
    d.chavesDoPeriodo = {{&chaves[0], QStringLiteral("0001"), true}, {&chaves[1], QStringLiteral("0003"), true}};
    return d;
}

// The order is centre permission, registration number, situation, absences, then the calculation,
// then PIS/PASEP, admission date, required fields and registered codes. Several cases also spoil a
// later check, so that a swapped order would bring up the wrong message: "pis" also removes the
// admission date, and "admission" also clears the name.
TEST(RegrasServidores, SaveChecksComeInTheirOrderAroundTheCalculation) {
    struct Caso {
        const char* nome;
        // Spoils a fresh copy of the complete record, so no case inherits the damage of another.
        std::function<void(DadosSalvar&)> estraga;
        const char* mensagem;   // nullptr: accepted
        // The control that should receive the focus; empty where the refusal points at none, as
        // for the centre and the situation.
        const char* foco;
        // False for refusals that come before the calculation. From the PIS/PASEP check on it is
        // true even when the save is refused, so the calculation must not count on the save going
        // through.
        bool calculou;
    } casos[] = {
        {"ok", [](DadosSalvar&) {}, nullptr, "", true},
        // Everything wrong at once: the centre is reported first.
        {"all", [](DadosSalvar& d) { d = DadosSalvar{}; d.idServidor = QStringLiteral("00000000"); },
         "Atenção, procedimento cancelado! \r\rEste Centro de Custos não faz parte de suas credenciais.", "", false},
        {"number", [](DadosSalvar& d) { d.idServidor = QStringLiteral("00000000"); d.situacao.clear(); d.pispasep.clear(); },
         "Atenção, matricula inválida!", "K1", false},
        {"letter in number", [](DadosSalvar& d) { d.idServidor = QStringLiteral("0000012A"); },
         "Atenção, matricula inválida!", "K1", false},
        {"situation", [](DadosSalvar& d) { d.situacao.clear(); d.pispasep.clear(); },
         "Atenção, informe Situação do Servidor!\r Ativo / Sustado / Demitido", "", false},
        // Absences: from 0 up to the period's days.
        {"absences equal to the days", [](DadosSalvar& d) { d.faltas = Decimal::fromInt(30); }, nullptr, "", true},
        {"absences above the days", [](DadosSalvar& d) { d.faltas = Decimal::fromCents(3001); d.pispasep.clear(); },
         "Atenção, Faltas deve ficar entre 0 e 30, os dias do período.", "C81", false},
        {"a million absences", [](DadosSalvar& d) { d.faltas = Decimal::fromInt(1000000); d.diasPeriodo = 28; },
         "Atenção, Faltas deve ficar entre 0 e 28, os dias do período.", "C81", false},
        {"negative absences", [](DadosSalvar& d) { d.faltas = Decimal::fromInt(-1); },
         "Atenção, Faltas deve ficar entre 0 e 30, os dias do período.", "C81", false},
        {"days unknown", [](DadosSalvar& d) { d.faltas = Decimal::fromInt(40); d.diasPeriodo = 0; }, nullptr, "", true},
        {"pis", [](DadosSalvar& d) { d.pispasep = QStringLiteral("   .     .  . "); d.admissaoInformada = false; },
         "Atenção, informe PISPASEP!", "C3J", true},
        {"admission", [](DadosSalvar& d) { d.admissaoInformada = false; d.obrigatorios[0].texto.clear(); },
         "Atenção, informe Dt. Admissão!", "C100J", true},
        {"name", [](DadosSalvar& d) { d.obrigatorios[0].texto = QStringLiteral("  "); d.chavesDoPeriodo[1].cadastrado = false; },
         "Campo SERVIDOR com preenchimento obrigatório!", "C1J", true},
        // Last, the centre and the location must name registered rows; the centre is told first.
        {"centre and location unregistered",
         [](DadosSalvar& d) {
             // The new entry keeps the pointer to its key description, which supplies the field's
             // label and control, and replaces the code and the registered flag.
             d.chavesDoPeriodo[0] = {d.chavesDoPeriodo[0].chave, QStringLiteral("0007"), false};
             d.chavesDoPeriodo[1] = {d.chavesDoPeriodo[1].chave, QStringLiteral("0099"), false};
         },
         "Atenção, o campo Cód.Centro de Custos tem o código 0007, que não está cadastrado; nada foi gravado.", "C64", true},
        {"location unregistered", [](DadosSalvar& d) { d.chavesDoPeriodo[1] = {d.chavesDoPeriodo[1].chave, QStringLiteral("0099"), false}; },
         "Atenção, o campo Cód.Locação tem o código 0099, que não está cadastrado; nada foi gravado.", "C66J", true},
        // An emptied code is all zeros, which no registry accepts, even where an import left such a row.
        {"location cleared", [](DadosSalvar& d) { d.chavesDoPeriodo[1] = {d.chavesDoPeriodo[1].chave, QStringLiteral("0000"), true}; },
         "Atenção, o campo Cód.Locação está vazio (0000); nada foi gravado.", "C66J", true},
        {"location never typed", [](DadosSalvar& d) { d.chavesDoPeriodo[1] = {d.chavesDoPeriodo[1].chave, QString(), false}; },
         "Atenção, o campo Cód.Locação está vazio; nada foi gravado.", "C66J", true},
        {"no period row", [](DadosSalvar& d) { d.chavesDoPeriodo.clear(); }, nullptr, "", true},
    };
    for (const Caso& c : casos) {
        DadosSalvar dados = completo();
        c.estraga(dados);
        bool calculou = false;
        // The calculation is passed in as a callback. Here it only sets a flag, which shows
        // whether the checks got as far as calling it.
        const auto r = VerificaSalvar(dados, [&] { calculou = true; });
        EXPECT_EQ(calculou, c.calculou) << c.nome;
        // For an accepted record there is no refusal to read, so the case ends before the optional
        // is dereferenced.
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value()) << c.nome;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(r->foco, QString::fromLatin1(c.foco)) << c.nome;
    }
}

// The walk goes through the edits in the given order and stops at the first empty one. What counts
// as empty depends on the mask: "   .   .   -  " is empty under the CPF mask, while a lone "-" in
// an edit without a mask is text.
TEST(RegrasServidores, RequiredFieldWalkReportsTheFirstEmptyJEdit) {
    const QString cpf = QStringLiteral("###.###.###-##");
    // The slashes belong to the mask, so "  /  /    " holds no typed character and counts as
    // empty.
    const QString dataM = QStringLiteral("##/##/####");
    struct Caso {
        const char* nome;
        std::vector<CampoObrigatorio> campos;
        const char* controle;   // nullptr: none empty
    } casos[] = {
        {"all filled",
         {{"C1J", "SERVIDOR", "ANA", ""}, {"C2J", "CPF", "529.982.247-25", cpf}, {"C5J", "D_NASCIMENTO", "01/02/1990", dataM}},
         nullptr},
        {"first empty wins",
         {{"C1J", "SERVIDOR", "", ""}, {"C2J", "CPF", "", cpf}}, "C1J"},
        // A masked edit showing only its mask is empty.
        {"cpf mask only",
         {{"C1J", "SERVIDOR", "ANA", ""}, {"C2J", "CPF", "   .   .   -  ", cpf}}, "C2J"},
        {"date mask only",
         {{"C1J", "SERVIDOR", "ANA", ""}, {"C5J", "D_NASCIMENTO", "  /  /    ", dataM}}, "C5J"},
        // Only edits whose name ends in J take part, either case.
        {"not required", {{"C6", "RG", "", ""}, {"c10j", "TITULO", "", ""}}, "c10j"},
        {"typed literal outside mask counts", {{"C1J", "SERVIDOR", "-", ""}}, nullptr},
    };
    for (Caso& c : casos) {
        const auto r = VerificaObrigatorios(c.campos);
        if (!c.controle) {
            EXPECT_FALSE(r.has_value()) << c.nome;
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(r->foco, QString::fromLatin1(c.controle)) << c.nome;
        // The refusal gives the control, but its message names the field, so the field is looked
        // up from the control: "C2J" leads to "CPF".
        QString campo;
        for (const CampoObrigatorio& e : c.campos)
            if (e.controle == r->foco) campo = e.campo;
        EXPECT_EQ(r->mensagem, QStringLiteral("Campo ") + campo + QStringLiteral(" com preenchimento obrigatório!"));
    }
}

// The edit state is checked first, then the start of the leave, then the return, and last that the
// return is later. The same day is refused: 10/03 to 10/03 fails and 10/03 to 11/03 passes. The
// first case has good dates, so only the edit state can cause its refusal.
TEST(RegrasServidores, LeaveDatesAreCheckedInOrder) {
    struct Caso {
        bool editando;
        const char* afastamento;
        const char* retorno;
        const char* mensagem;
    } casos[] = {
        {false, "01/03/2019", "10/03/2019", "Atenção, primeiro clique em alterar o Servidor"},
        {true, "", "", "Atenção, necessário informar data de Afastamento"},
        {true, "01/03/2019", "", "Atenção, necessário informar data de Retorno"},
        {true, "10/03/2019", "10/03/2019", "Atenção, necessário informar data de Retorno maior que data de afastamento"},
        {true, "11/03/2019", "10/03/2019", "Atenção, necessário informar data de Retorno maior que data de afastamento"},
        {true, "10/03/2019", "11/03/2019", nullptr},
    };
    for (const Caso& c : casos) {
        const auto r = VerificaDatasAfastamento(c.editando, d(c.afastamento), d(c.retorno));
        if (c.mensagem) {
            // The message is read through the optional next, so a missing refusal has to end the
            // test here.
            ASSERT_TRUE(r.has_value()) << c.afastamento << " " << c.retorno;
            EXPECT_EQ(*r, QString::fromUtf8(c.mensagem));
        } else {
            EXPECT_FALSE(r.has_value());
        }
    }
}

// Empty text is accepted, while a mask holding only blanks is not. Equal digits need a rule of
// their own for the CPF, since 111.111.111-11 satisfies its check digits. For 529.982.247 the
// weights 10 to 2 add up to 295, which leaves 9 over 11 and gives the digit 2; the weights 11 to
// 2, with that 2 included, add up to 347, which leaves 6 and gives 5.
TEST(RegrasServidores, CpfAndPisAsTheHandlersTakeThem) {
    struct Caso {
        const char* texto;
        bool aceito;
    } cpfs[] = {{"", true},
                {"529.982.247-25", true},
                {"529.982.247-24", false},   // wrong check digit
                {"111.111.111-11", false},   // all digits equal
                {"   .   .   -  ", false},   // blanks only
                {"529.982.2 7-25", false},   // a blank among the digits
                {"529.982.24", false}};      // too few digits
    for (const Caso& c : cpfs) EXPECT_EQ(CPFAceito(QString::fromLatin1(c.texto)), c.aceito) << "CPF " << c.texto;
    // The PIS has a single check digit. For 120.45678.90 the weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2
    // add up to 204, which leaves 6 over 11, and 11 - 6 gives 5; the same number ending in 4 is
    // therefore refused.
    const Caso pis[] = {{"", true},
                        {"120.45678.90.5", true},
                        {"120.45678.90.4", false},   // wrong check digit
                        {"111.11111.11.1", false},   // all digits equal
                        {"   .     .  . ", false},   // blanks only
                        {"120.4567", false}};        // too few digits
    for (const Caso& c : pis) EXPECT_EQ(PISAceito(QString::fromLatin1(c.texto)), c.aceito) << "PIS " << c.texto;
    EXPECT_EQ(MensagemCPF(), QStringLiteral("CPF incorreto!"));
    EXPECT_EQ(MensagemPIS(), QStringLiteral("PIS/PASEP incorreto!"));
}

}  // namespace

}  // namespace test_RegrasServidores
