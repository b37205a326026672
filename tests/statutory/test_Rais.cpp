// The RAIS writer on typed inputs: records 0, 1, 2 and 9 as the declaration's
// layout gives them, the edge cases of record 2, and every refusal leaving
// an older file as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "statutory/Rais.h"
#include "support/Controles.h"
#include "support/SinkFalho.h"

namespace test_Rais {

using namespace rais;

namespace {

// B and Z build blank and zero fields, P pads text on the right and L on the left. P and L never
// cut: a text longer than n makes the expected record too long instead of hiding the mistake.
QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString Z(int n) { return QString(n, QLatin1Char('0')); }
QString P(const char* s, int n) { return QString::fromLatin1(s).leftJustified(n, QLatin1Char(' ')); }
QString L(const char* s, int n) { return QString::fromLatin1(s).rightJustified(n, QLatin1Char(' ')); }
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }

// The accents and punctuation are there to be cleaned: SÃO JOSÉ is written SAO JOSE, 78.000-000
// becomes 78000000, and (65) 3322-1100 splits into area code 65 and the number 033221100, filled
// to nine digits.
Empresa empresa() {
    Empresa c;
    c.CNPJ = "12.345.678/0001-90";
    c.EMPRESA = QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO JOSÉ");
    c.ENDERECO = "RUA A";
    c.BAIRRO = "CENTRO";
    c.NUMERO = "100";
    c.CEP_EMPRESA = "78.000-000";
    c.CODIGO_IBGE = "5103403";
    c.CODIGO_CNAE = "8411600";
    c.UF = "MT";
    c.TELEFONE_EMPRESA = "(65) 3322-1100";
    c.EMAIL = "pm@x.gov.br";
    c.INSCRICAO_RESPONSAVEL = "12345678000190";
    c.TIPO_INSC_RESPONSAVEL = "1";
    c.NOME_RESPONSAVEL = QString::fromUtf8("JOÃO DA SILVA");
    c.ENDERECO_RESPONSAVEL = "RUA B";
    c.NUMERO_RESPONSAVEL = "20";
    c.BAIRRO_RESPONSAVEL = "NORTE";
    c.CPF_RESPONSAVEL = "11122233344";
    c.CEP_RESPONSAVEL = "78000-100";
    c.UF_RESPONSAVEL = "MT";
    c.TELEFONE_RESPONSAVEL = "65999887766";
    c.EMAIL_RESPONSAVEL = "resp@x.gov.br";
    c.CREA = "12345";
    c.DT_NASCIMENTO_RESPONSAVEL = QDate(1970, 5, 20);
    return c;
}

Funcionario maria() {
    Funcionario f;
    f.IDSERVIDOR = "00000001";
    f.NOME = QString::fromUtf8("MARIA CONCEIÇÃO");
    f.CPF = "123.456.789-09";
    f.PIS_PASEP = "123.45678.90-1";
    f.DATA_NASCIMENTO = QDate(1980, 1, 2);
    f.CODIGO_INSTRUCAO = "07";
    f.CARTEIRA_PROFISSIONAL = "12345";
    f.SERIE_CARTEIRAPROF = "12";
    f.DATA_ADMISSAO = QDate(2010, 2, 3);
    f.RACA = "4";
    f.SEXO = "F";
    f.CBO = "2410.05";
    f.total = {{"01", "2018", {}, D("1000.00")}, {"02", "2018", {}, D("1100.00")}, {"06", "2018", {}, D("1200.00")},
               {"13", "2018", {}, D("900.00")}};
    // The thirteenth salary in June and in payroll 13; 111 out of June's pay.
    f.naoVai = {{"06", "2018", "111", D("50.00")}, {"06", "2018", "200", D("500.00")}, {"13", "2018", "200", D("600.00")}};
    // These rows repeat the 200 rows of naoVai: the same money leaves the monthly pay and is
    // summed as the thirteenth, 500.00 + 600.00 = 1100.00.
    f.decimo = {{"06", "2018", "200", D("500.00")}, {"13", "2018", "200", D("600.00")}};
    return f;
}

// No 2018 rows, no job, no birth date, no sex or race.
Funcionario jose() {
    // An employee who leans on the defaults: race 2, sex 1, occupation 411010, and zeros for
    // dates, work card and pay. CPF and PIS are filled because a bad one refuses the file.
    Funcionario f;
    f.IDSERVIDOR = "00000002";
    f.NOME = QString::fromUtf8("JOSÉ");
    f.CPF = "98765432100";
    f.PIS_PASEP = "10987654321";
    return f;
}

Entrada entrada() {
    Entrada e;
    // Day, month and year of the declaration, then the monthly and the yearly CNPJ. The date
    // appears twice in record 0 as 05032019, while record 1 carries 2018, the year of the payroll
    // rows.
    e.escolhas = {"05", "03", "2019", "00012345000100", "98765432000155"};
    e.empresa = empresa();
    e.funcionarios = {maria(), jose()};
    return e;
}

QStringList linhas(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.last(), QString());
    l.removeLast();
    return l;
}

// The organisation's CNPJ without punctuation; it follows the six-digit sequence number in each
// record.
const QString kCnpj = "12345678000190";

}  // namespace

TEST(Rais, TheFourRecords) {
    const Gerado g = Escreve(entrada());
    ASSERT_TRUE(g) << g.recusa.toStdString();
    const QStringList l = linhas(g.bytes);
    // Five lines for four kinds of record, because record 2 is repeated for each employee.
    ASSERT_EQ(l.size(), 5);
    // The length is measured after the split, so the CRLF is not part of the 551.
    for (const QString& r : l) EXPECT_EQ(r.size(), 551);

    // The organisation's name is cut to 30 characters here, and record 1 also holds it at 52.
    // Short numbers are filled on the left, as in 000020, but the CREA 12345 is filled with zeros
    // on the right, up to twelve positions.
    const QString r0 = "000001" + kCnpj + "00" + "0" + "1" + "12345678000190" + "1" + P("JOAO DA SILVA", 40) +
                       P("RUA B", 40) + "000020" + B(21) + P("NORTE", 19) + "78000100" + "5103403" +
                       "PREFEITURA MUNICIPAL DE SAO JO" + "MT" + "65" + "099988776" + "2" + "05032019" + "05032019" +
                       P("resp@x.gov.br", 45) + P("JOAO DA SILVA", 52) + B(24) + "11122233344" + "123450000000" +
                       "20051970" + B(159);
    EXPECT_EQ(l[0], r0);

    // The district is aligned right in this record (CENTRO) and left in record 0 (NORTE), so the
    // two cannot share one expected field. The yearly CNPJ goes before the monthly one.
    const QString r1 = "000002" + kCnpj + "00" + "1" + P("PREFEITURA MUNICIPAL DE SAO JOSE", 52) + P("RUA A", 40) +
                       "000100" + B(21) + L("CENTRO", 19) + "78000000" + "5103403" + "PREFEITURA MUNICIPAL DE SAO JO" +
                       "MT" + "65" + "033221100" + P("pm@x.gov.br", 45) + "8411600" + "1031" + "0000" + "05" + "1" +
                       "0" + "00" + Z(12) + "2018" + "3" + "2" + "2" + "000000" + "000000" + Z(18) + "2" + Z(8) +
                       "98765432000155" + Z(9) + "00012345000100" + Z(9) + Z(14) + Z(9) + Z(14) + Z(9) + "1" + "2" +
                       Z(14) + "2" + "02" + B(85) + B(12);
    EXPECT_EQ(l[1], r1);

    // The end of record 2 is the same for both employees except for race and sex, so a change in
    // the layout is made here once.
    auto fim2 = [](const char* raca, const char* sexo) {
        return QString::fromLatin1(raca) + "2" + "0" + "2" + Z(9) + QString::fromLatin1(sexo) + "00" + "0000" + "0000" +
               "00" + "0000" + "0000" + "00" + "0000" + "0000" + "000" + Z(8) + Z(8) + "00" + Z(8) + "00" + Z(8) + "00" +
               Z(8) + "98765432000155" + Z(8) + Z(14) + Z(8) + "00012345000100" + Z(8) + Z(14) + Z(8) + Z(14) + Z(8) +
               "5103403" + Z(36) + "2" + B(12);
    };
    // Twelve months of nine digits in cents: January 1000.00, February 1100.00, three empty
    // months, June 650.00 and six empty months, 108 positions in all. The QString in the middle is
    // needed because two bare literals cannot be joined with +.
    const QString meses = "000100000" + QString("000110000") + Z(27) + "000065000" + Z(54);
    // The thirteenth is one sum, 000110000, with the month of its last payment. That is payroll
    // 13, which is written as 12.
    const QString r2 = "000003" + kCnpj + "00" + "2" + "12345678901" + P("MARIA CONCEICAO", 52) + "02011980" + "10" +
                       "0000" + "07" + "12345678909" + "00012345" + "00012" + "03022010" + "01" + "000100000" + "1" +
                       "40" + "241005" + "31" + "00" + "0000" + meses + Z(9) + "00" + "000110000" + "12" +
                       fim2("4", "2");
    EXPECT_EQ(l[2], r2);

    const QString r3 = "000004" + kCnpj + "00" + "2" + "10987654321" + P("JOSE", 52) + "00000000" + "10" + "0000" + "00" +
                       "98765432100" + "00000000" + "00000" + "00000000" + "01" + Z(9) + "1" + "40" + "411010" + "31" +
                       "00" + "0000" + Z(108) + Z(9) + "00" + Z(9) + "00" + fim2("2", "1");
    EXPECT_EQ(l[3], r3);

    // The two counts are one record 1 and two records 2; neither the closing line nor record 0 is
    // in them.
    EXPECT_EQ(l[4], "000005" + kCnpj + "00" + "9" + "000001" + "000002" + B(516));
}

// The return reads 14 digits in positions 25-38: the inscription's dots,
// slash and dash, as the organisation form takes them, are left out.
TEST(Rais, TheResponsibleInscriptionGoesInDigitsOnly) {
    const struct {
        const char* guardada;
        const char* escrita;
    } casos[] = {
        {"111.222.333-44", "00011122233344"},
        {"12.345.678/0001-90", "12345678000190"},
        {"12345678000190", "12345678000190"},
        {"", "00000000000000"},
    };
    for (const auto& c : casos) {
        Entrada e = entrada();
        // An inscription of 11 digits gets three zeros on the left to fill its 14 positions, and
        // an empty one is all zeros.
        e.empresa->INSCRICAO_RESPONSAVEL = QString::fromLatin1(c.guardada);
        const Gerado g = Escreve(e);
        ASSERT_TRUE(g) << c.guardada << ": " << g.recusa.toStdString();
        const QString r0 = linhas(g.bytes)[0];
        EXPECT_EQ(r0.size(), 551) << c.guardada;
        EXPECT_EQ(r0.mid(24, 14), QString::fromLatin1(c.escrita)) << c.guardada;
        // The type code comes right after the inscription, so finding it in place shows that
        // nothing was shifted.
        EXPECT_EQ(r0.mid(38, 1), "1") << c.guardada;
    }
}

TEST(Rais, DerivedFieldsOfTheEmployeeRecord) {
    EXPECT_EQ(CodigoSexo("F"), "2");
    // The match is exact: a lower-case f, a blank or an unknown letter all fall to 1.
    for (const char* s : {"M", "", "f", "X"}) EXPECT_EQ(CodigoSexo(QString::fromLatin1(s)), "1") << s;
    EXPECT_EQ(Raca(""), "2");
    EXPECT_EQ(Raca("8"), "8");
    EXPECT_EQ(Cbo(""), "411010");
    EXPECT_EQ(Cbo("5173.10"), "517310");

    // Field 50 follows the first three characters of the monthly CNPJ.
    Entrada e = entrada();
    // The usual choices have a monthly CNPJ that begins with 000, which gives 2 in this position;
    // one that begins with 123 gives 1.
    e.escolhas.CNPJ_Mensal = "12345678000190";
    const Gerado g = Escreve(e);
    ASSERT_TRUE(g);
    EXPECT_EQ(linhas(g.bytes)[1].mid(451, 1), "1");

    // A thirteenth with only non-positive rows: none, month "00".
    Funcionario f = jose();
    // A reversal of -10 and a zero do not count as a payment, even though they have the latest
    // months.
    f.decimo = {{"12", "2018", "200", D("-10")}, {"13", "2018", "200", D("0")}};
    const Decimo d = DecimoTerceiro(f);
    EXPECT_EQ(d.mes, "00");
    EXPECT_TRUE(d.valor.isZero());
    // The one positive row decides the month, ahead of the later rows 12 and 13, and its single
    // digit is filled to 07.
    f.decimo.push_back({"7", "2018", "200", D("1")});
    EXPECT_EQ(DecimoTerceiro(f).mes, "07");

    // Typing: the lengths alone enable the button.
    Escolhas x = entrada().escolhas;
    EXPECT_TRUE(EdicoesCompletas(x));
    x.Dia = "5";
    EXPECT_FALSE(EdicoesCompletas(x));
    // Two characters satisfy EdicoesCompletas although they are no day; ChecaEscolhas is what
    // catches them, so both calls are needed.
    x.Dia = "3a";
    EXPECT_TRUE(EdicoesCompletas(x));
    EXPECT_EQ(ChecaEscolhas(x), kDataInvalida);

    // Codes 1 to 6 have their own entry; 7, an empty code and the unknown 9 fall back to 05.
    for (const auto& [cod, rais] : std::vector<std::pair<const char*, const char*>>{
             {"1", "05"}, {"2", "04"}, {"3", "07"}, {"4", "06"}, {"5", "09"}, {"6", "08"}, {"7", "05"}, {"", "05"}, {"9", "05"}})
        EXPECT_EQ(EscolaridadeRais(QString::fromLatin1(cod)), QString::fromLatin1(rais)) << cod;
}

TEST(Rais, RefusalsLeaveTheOlderFileAsItWas) {
    struct Caso {
        const char* nome;
        std::function<void(Entrada&)> muda;
        QString mensagem;   // exact, or the start when `inicio`
        bool inicio = false;
    };
    const QString rem = QString::fromUtf8("Atenção, remuneração inválida do Servidor : ");
    // Several cases sit just past a limit. February's 1100.00 less 1100.01 gives -0.01, a work
    // card of nine digits does not fit in eight positions, and the inscription keeps sixteen
    // digits once its punctuation is gone. The responsible CPF is not stripped, so its dots and
    // dash make it too long. Each case changes one employee or field, so the message must name
    // that one.
    std::vector<Caso> casos = {
        {"no employee", [](Entrada& e) { e.funcionarios.clear(); }, kNenhumServidor},
        {"31 February", [](Entrada& e) { e.escolhas.Dia = "31"; e.escolhas.Mes = "02"; }, kDataInvalida},
        {"letter in the day", [](Entrada& e) { e.escolhas.Dia = "0a"; }, kDataInvalida},
        {"letter in the monthly CNPJ", [](Entrada& e) { e.escolhas.CNPJ_Mensal = "0001234500010A"; }, kCnpjMensal},
        {"short yearly CNPJ", [](Entrada& e) { e.escolhas.CNPJ_ANUAL = "9876543200015"; }, kCnpjAnual},
        {"CPF", [](Entrada& e) { e.funcionarios[1].CPF = "9876543210"; },
         QString::fromUtf8("Atenção, CPF inválido do Servidor : 00000002")},
        {"PIS", [](Entrada& e) { e.funcionarios[0].PIS_PASEP.clear(); },
         QString::fromUtf8("Atenção, PIS/PASEP inválido do Servidor : 00000001")},
        {"negative month",
         [](Entrada& e) { e.funcionarios[0].naoVai.push_back({"02", "2018", "115", D("1100.01")}); },
         rem + "00000001 - mês 02"},
        {"negative contractual pay", [](Entrada& e) { e.funcionarios[0].total[0].valor = D("-1"); },
         rem + "00000001 - mês 01"},
        {"too large a month",
         [](Entrada& e) {
             // Pay has nine digits in cents, so 9999999.99 is the highest that fits and
             // 10000000.00 needs ten. January is valid, which shows that the month named is the
             // bad one and not the first.
             e.funcionarios[1].total = {{"01", "2018", {}, D("100.00")}, {"11", "2018", {}, D("10000000.00")}};
         },
         rem + "00000002 - mês 11"},
        {"too large a thirteenth",
         [](Entrada& e) { e.funcionarios[1].decimo = {{"13", "2018", "200", D("10000000.00")}}; },
         rem + "00000002 - mês 12"},
        {"complementary payroll without its SEFIP month",
         [](Entrada& e) { e.funcionarios[1].total.push_back({"14", "2018", {}, D("250.00")}); },
         QString::fromUtf8("Atenção, informe mês e ano SEFIP para a folha 13 em diante! (folha 14/2018)")},
        {"too long a work card", [](Entrada& e) { e.funcionarios[0].CARTEIRA_PROFISSIONAL = "123456789"; },
         "RAIS: registro 2, Servidor : 00000001, CARTEIRA_PROFISSIONAL", true},
        {"too long a responsible CPF", [](Entrada& e) { e.empresa->CPF_RESPONSAVEL = "111.222.333-44"; },
         "RAIS: registro 0, CPF_RESPONSAVEL", true},
        {"an inscription of 15 digits", [](Entrada& e) { e.empresa->INSCRICAO_RESPONSAVEL = "123.456.789/0001-234"; },
         QString::fromUtf8("RAIS: registro 0, INSCRICAO_RESPONSAVEL \"1234567890001234\": não cabe em 14 posições")},
    };
    // A control character in a text of each record.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        const QString motivo = QString::fromUtf8(k.motivo);
        // The message shows a blank where the control character was, so it can be displayed on one
        // line. The lambda copies k because it runs after this loop has ended.
        casos.push_back({k.nome, [k](Entrada& e) { e.empresa->NOME_RESPONSAVEL = k.entre("JOAO", "DA SILVA"); },
                         "RAIS: registro 0, NOME_RESPONSAVEL \"JOAO DA SILVA\": " + motivo});
        casos.push_back({k.nome, [k](Entrada& e) { e.empresa->ENDERECO = k.entre("RUA", "A"); },
                         "RAIS: registro 1, ENDERECO \"RUA A\": " + motivo});
        casos.push_back({k.nome, [k](Entrada& e) { e.funcionarios[1].NOME = k.entre("JOSE", "LIMA"); },
                         "RAIS: registro 2, Servidor : 00000002, NOME \"JOSE LIMA\": " + motivo});
    }
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath("GDRAIS2019.DEC");
    const QByteArray antigo = "uma RAIS anterior\r\n";
    {
        // The block closes the file, so the old content is on disk before the first Grava.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    // Comparing the content is not enough: the listing, with hidden and system files, also shows
    // that no temporary file was left beside the old one.
    auto intacta = [&](const char* nome) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antigo) << nome;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"GDRAIS2019.DEC"})
            << nome;
    };
    for (const Caso& c : casos) {
        // A fresh entry for each case, so that one spoiled field does not carry over into the
        // next.
        Entrada e = entrada();
        c.muda(e);
        const Gerado g = Grava(e, caminho);
        if (c.inicio) EXPECT_TRUE(g.recusa.startsWith(c.mensagem)) << c.nome << ": " << g.recusa.toStdString();
        else EXPECT_EQ(g.recusa, c.mensagem) << c.nome;
        EXPECT_TRUE(g.bytes.isEmpty()) << c.nome;
        intacta(c.nome);
    }
    // The entry is valid here and the disk is what fails: first while the bytes are written, then
    // when the finished file is confirmed. Neither may touch the old file.
    for (bool naEscrita : {true, false}) {
        testsupport::SinkFalho falha;
        (naEscrita ? falha.falhaEscrita : falha.falhaConfirmacao) = true;
        EXPECT_FALSE(Grava(entrada(), caminho, falha));
        intacta(naEscrita ? "write" : "commit");
    }
    // Without an ORGAO row the organisation's fields are blank or zeros.
    Entrada e = entrada();
    // This comes last because the write succeeds, and intacta would no longer find the old
    // content.
    e.empresa.reset();
    const Gerado g = Grava(e, caminho);
    ASSERT_TRUE(g) << g.recusa.toStdString();
    // Positions 7 to 20 hold the organisation's CNPJ, here fourteen zeros instead of a refusal.
    EXPECT_EQ(linhas(g.bytes)[0].mid(6, 14), Z(14));
}

}  // namespace test_Rais
