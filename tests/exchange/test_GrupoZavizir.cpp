// The consignment manager's three files, byte for byte from the rows read:
// line order F, P, D, T, M, money with a point, dates, the closing ";;" of F,
// CR LF and Windows-1252; the file names; the checks of the typed month and
// year; a value that would shift the columns; the three files saved together.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>

#include "exchange/GrupoZavizir.h"
#include "platform/text/Cp1252.h"
#include "support/Controles.h"

namespace test_GrupoZavizir {

using namespace zavizir;

namespace {

// Gera turns an Entrada into a list of pending files, each a path with its bytes, or into a
// message and no files when it refuses. Saving is a separate step, textfile::saveAll, so refusals
// are judged on the returned Geracao alone and only the last test opens files on disk. The byte
// test calls the three generators directly, each with its own writer. Most cases start from a new
// entrada() and change just what they are about, so they do not affect one another.
QString L(const char* s) { return QString::fromUtf8(s); }
// Rescaling fixes two decimals, so a plain "0" reaches the P line as 0.00.
Decimal D(const char* s) { return Decimal::parse(L(s)).rescaled(2); }

// Builds one employee with nearly all fields filled and one with only a number and a name, so the
// expected bytes show both how values are reformatted and what empty ones leave behind. A value
// changed here changes the byte test, and the refusal messages rely on the numbers 00000123 and
// 00000200.
Entrada entrada() {
    Entrada e;
    e.empresa = {L("0001"), L("12.345.678/0001-90"), L("PREFEITURA DE AÇAÍ"), L("0002"), L("05"), L("2019"), false};
    Servidor s;
    s.idservidor = L("00000123");
    s.servidor = L("JOÃO DA SILVA");
    // The files carry this without punctuation, as 12345678909. The RG, PIS/PASEP, CBO and postal
    // code lose theirs too: 57.000-000 becomes 57000000.
    s.cpf = L("123.456.789-09");
    s.rg = L("12.345-6");
    s.pispasep = L("123.45678.90-1");
    s.endereco = L("RUA A");
    s.numero = L("10");
    s.complemento = L("");
    s.bairro = L("CENTRO");
    s.cidade = L("MACEIO");
    s.uf = L("AL");
    s.cep = L("57.000-000");
    s.dddFone = L("82");
    s.fone = L("3333-0000");
    // With no area code here, the mobile number below does not appear in the SERVIDORES line,
    // while 82 and 3333-0000 are joined as 8233330000.
    s.dddCelular = L("");
    s.celular = L("99999-0000");
    s.email = L("joao@x.br");
    s.nascimento = QDate(1980, 5, 10);
    s.admissao = QDate(2015, 2, 1);
    s.idvinculo = L("1");
    s.vinculo = L("EFETIVO");
    s.cargo = L("PROFESSOR");
    s.cbo = L("2312-10");
    s.idlocacao = L("0003");
    s.locacao = L("ESCOLA");
    s.idbanco = L("001");
    s.agencia = L("1234");
    s.agenciaDigito = L("5");
    // Leading zeros are kept, and the check digit is joined with a hyphen: 000012345678-9.
    s.conta = L("000012345678");
    s.contaDigito = L("9");
    s.creditos = {{L("100"), L("SALARIO"), D("987.60")}, {L("101"), L("QUINQUENIO"), D("0")}};
    // A negative debit keeps its sign in the D and T lines and raises the net pay: 987.60 -
    // (-12.50) = 1000.10, the liquido set below.
    s.debitos = {{L("141"), L("CONSIGNADO - BANCO DO BRASIL I"), D("-12.50")}};
    s.idlocacaoPeriodo = L("0003");
    s.bruto = D("987.60");
    s.descontos = D("-12.50");
    s.liquido = D("1000.10");
    s.salarioBase = D("987.60");
    e.servidores.push_back(s);
    // Shows the defaults: null dates become empty columns, amounts 0.00, and agency and account a
    // lone hyphen. Without postings there are no P or D lines, but F, T and M are still written.
    Servidor b;
    b.idservidor = L("00000200");
    b.servidor = L("MARIA");
    e.servidores.push_back(b);
    return e;
}

// The literals are UTF-8, where Ç takes two bytes, while the files hold it as one. A character the
// code page lacks makes encode return false and fails the calling test.
QByteArray em1252(const char* utf8) {
    QByteArray out;
    EXPECT_TRUE(cp1252::encode(L(utf8), out));
    return out;
}

}  // namespace

TEST(GrupoZavizirArquivos, EachFileByteForByte) {
    const Entrada e = entrada();
    delimited::Writer emp(Formato()), serv(Formato()), fp(Formato());
    ASSERT_TRUE(GeraEmpresas(e, emp));
    ASSERT_TRUE(GeraServidores(e, serv));
    int servidores = 0;
    // The callback counts employees, not lines: two calls for the nine lines expected below.
    ASSERT_TRUE(GeraFPDTM(e, fp, nullptr, [&] { ++servidores; }));
    EXPECT_EQ(servidores, 2);
    EXPECT_EQ(emp.bytes(), em1252("2;PREFEITURA DE AÇAÍ\r\n"));
    EXPECT_EQ(serv.bytes(),
              em1252("PREFEITURA DE AÇAÍ;12345678909;00000123;JOÃO DA SILVA;RUA A;10;;CENTRO;MACEIO;AL;57000000;"
                     "8233330000;;;10/05/1980;EFETIVO;0;0;0;joao@x.br;2;PROFESSOR;01/02/2015;0;0\r\n"
                     "PREFEITURA DE AÇAÍ;;00000200;MARIA;;;;;;;;;;;;;0;0;0;;2;;;0;0\r\n"));
    // The unit code takes two forms here: 0002 is a plain 2 in the second column, but stays whole
    // in front of the event code, so event 100 becomes 0002100.
    EXPECT_EQ(fp.bytes(),
              em1252("F;2;0003;12345678909;00000123;JOÃO DA SILVA;231210;PREFEITURA DE AÇAÍ;ESCOLA;10/05/1980;01/02/2015;"
                     "05/2019;PROFESSOR;ESCOLA;0003;1;EFETIVO;001;1234-5;000012345678-9;12345678901;123456;;\r\n"
                     "P;2;0003;12345678909;00000123;0002100;SALARIO;;987.60\r\n"
                     "P;2;0003;12345678909;00000123;0002101;QUINQUENIO;;0.00\r\n"
                     "D;2;0003;12345678909;00000123;0002141;CONSIGNADO - BANCO DO BRASIL I;;-12.50\r\n"
                     "T;2;0003;12345678909;00000123;987.60;-12.50;1000.10;987.60;987.60;0.00;0.00;987.60;0.00;;;;;\r\n"
                     "M;2;0003;12345678909;00000123;;;;;\r\n"
                     "F;2;;;00000200;MARIA;;PREFEITURA DE AÇAÍ;;;;05/2019;;;;;;;-;-;;;;\r\n"
                     "T;2;;;00000200;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;;;;;\r\n"
                     "M;2;;;00000200;;;;;\r\n"));
}

// With nobody to send, three files (a company line and two empty ones)
// would replace the manager's last ones: nothing is built, and it says so.
TEST(GrupoZavizirArquivos, NoEmployeesWritesNothingAndSaysSo) {
    Entrada e = entrada();
    e.servidores.clear();
    QTemporaryDir dir;
    const Geracao g = Gera(e, dir.path());
    EXPECT_FALSE(g.ok);
    EXPECT_TRUE(g.arquivos.empty());
    EXPECT_EQ(g.mensagem, L("Atenção, nenhum servidor ativo nesta unidade no período 05/2019; nenhum arquivo foi gerado."));
    // The flag changes only the wording expected, from "nesta unidade" to "no órgão"; the refusal
    // is the same.
    e.empresa.todaOrganizacao = true;
    EXPECT_EQ(Gera(e, dir.path()).mensagem,
              L("Atenção, nenhum servidor ativo no órgão no período 05/2019; nenhum arquivo foi gerado."));
}

TEST(GrupoZavizirArquivos, NamesChecksAndRefusals) {
    Empresa emp = entrada().empresa;
    // The slash is dropped and nothing takes its place, so SAUDE/PSF becomes SAUDEPSF in the three
    // names. The month and year before it are run together as 052019.
    emp.nome = L("SAUDE/PSF");
    EXPECT_EQ(NomeArquivo(Tipo::Empresas, emp), L("GrupoZavizir_EMPRESAS_052019_0002_SAUDEPSF.txt"));
    EXPECT_EQ(NomeArquivo(Tipo::Servidores, emp), L("GrupoZavizir_SERVIDORES_052019_0002_SAUDEPSF.txt"));
    EXPECT_EQ(NomeArquivo(Tipo::FPDTM, emp), L("GrupoZavizir_FPDTM_052019_0002_SAUDEPSF.txt"));
    EXPECT_TRUE(ConfereUnidade(emp).isEmpty());
    // Nothing usable is left of a name made of slashes, so it is refused although it is not empty.
    // The empty name below is a separate case, with a message asking for a unit to be chosen.
    emp.nome = L("//");
    EXPECT_FALSE(ConfereUnidade(emp).isEmpty());
    emp.nome.clear();
    EXPECT_EQ(ConfereUnidade(emp), L("Atenção, procedimento cancelado!\r\rEscolha Unidade Autônoma."));

    // The whole organisation's code is the profile's CodigoOrgao as typed: it
    // is made safe like the name, and refused when nothing of it is left.
    const struct {
        const char* codigo;
        const char* parte;   // nullptr: refused
    } codigos[] = {
        {"0002", "0002"}, {"00a/b", "00ab"}, {"/etc/passwd", "etcpasswd"}, {"..\\..\\X", "....X"},
        {"////", nullptr}, {"...", nullptr},
    };
    // Dots are kept when something else remains: "..\..\X" loses its backslashes and becomes
    // "....X", while "..." alone is refused. The refusal message quotes the code as typed, not its
    // reduced form.
    for (const auto& c : codigos) {
        Empresa e = entrada().empresa;
        e.todaOrganizacao = true;
        e.codigo = L(c.codigo);
        if (!c.parte) {
            EXPECT_EQ(ConfereUnidade(e), L("Atenção, procedimento cancelado! O código \"%1\" não pode fazer parte do nome de um arquivo.")
                                             .arg(e.codigo))
                << c.codigo;
            continue;
        }
        EXPECT_TRUE(ConfereUnidade(e).isEmpty()) << c.codigo;
        // The reduced code has to appear between the period and the unit name in the three file
        // names alike, since each is built by its own call.
        for (const Tipo t : {Tipo::Empresas, Tipo::Servidores, Tipo::FPDTM}) {
            const QString nome = NomeArquivo(t, e);
            EXPECT_TRUE(nome.contains(L("_052019_%1_").arg(L(c.parte)))) << c.codigo << ": " << nome.toStdString();
            EXPECT_FALSE(nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'))) << nome.toStdString();
        }
        // The files land in the folder asked for, whatever the code held.
        QTemporaryDir dir;
        Entrada x = entrada();
        x.empresa = e;
        const Geracao g = Gera(x, dir.path());
        ASSERT_TRUE(g.ok) << g.mensagem.toStdString();
        for (const textfile::Pending& p : g.arquivos) EXPECT_EQ(QFileInfo(p.path).absolutePath(), QDir(dir.path()).absolutePath());
    }

    // One digit is enough for a month, so "1" passes, but the value must lie from 1 to 12 and
    // three characters are too many. The year needs exactly four digits: "19" and "20190" both
    // fail.
    for (const char* m : {"13", "00", "ab", "", "0", "123"}) EXPECT_EQ(ConfereMes(L(m)), L("Mês inválido!")) << m;
    for (const char* m : {"1", "05", "12"}) EXPECT_TRUE(ConfereMes(L(m)).isEmpty()) << m;
    for (const char* a : {"19", "20x9", "", "20190"}) EXPECT_EQ(ConfereAno(L(a)), L("Exercício inválido!")) << a;
    EXPECT_TRUE(ConfereAno(L("2019")).isEmpty());

    const struct {
        const char* nome;
        // A plain function pointer is enough because these lambdas capture nothing. The mensagem
        // beside it holds only the start of the expected text, after the common first sentence.
        void (*muda)(Entrada&);
        const char* mensagem;
    } recusas[] = {
        {"address", [](Entrada& e) { e.servidores[0].endereco = L("RUA A; 10"); }, "Servidor : 00000123, campo ENDERECO"},
        {"event name", [](Entrada& e) { e.servidores[1].debitos = {{L("150"), L("A\r\nB"), D("1")}}; },
         "Servidor : 00000200, campo RUBRICA"},
        {"event name outside Windows-1252", [](Entrada& e) { e.servidores[1].creditos = {{L("150"), L("A \u03A9"), D("1")}}; },
         "Servidor : 00000200: o caractere"},
        {"unit name", [](Entrada& e) { e.empresa.nome = L("A;B"); }, "Empresa, campo EMPRESA"},
    };
    QTemporaryDir dir;
    // The manager's program knows no quoting: any control character refuses
    // the export naming the employee and the field, and no file is made.
    for (const testsupport::Controle& k : testsupport::Controles()) {
        // The table is rebuilt for each control character because its lambdas capture k by
        // reference. That capture is also why muda is a std::function: a capturing lambda does not
        // convert to a function pointer.
        const struct {
            const char* onde;
            std::function<void(Entrada&)> muda;
            QString mensagem;
        } casos[] = {
            {"name", [&](Entrada& e) { e.servidores[0].servidor = k.entre("ANA", "LIMA"); }, L("Servidor : 00000123, campo NOME_COMPLETO: ")},
            {"posting", [&](Entrada& e) { e.servidores[1].creditos = {{L("150"), k.entre("A", "B"), D("1")}}; },
             L("Servidor : 00000200, campo RUBRICA: ")},
            {"unit", [&](Entrada& e) { e.empresa.nome = k.entre("SAUDE", "PSF"); }, L("Empresa, campo EMPRESA: ")},
        };
        for (const auto& c : casos) {
            Entrada e = entrada();
            c.muda(e);
            const Geracao g = Gera(e, dir.path());
            EXPECT_FALSE(g.ok) << k.nome << " " << c.onde;
            EXPECT_TRUE(g.arquivos.empty()) << k.nome << " " << c.onde;
            // The whole message is compared here: the common sentence, the employee or company
            // with its field, and the reason that comes with the control character.
            EXPECT_EQ(g.mensagem, L("Atenção, procedimento cancelado! Nenhum arquivo foi gerado.\r") + c.mensagem + L(k.motivo))
                << k.nome << " " << c.onde;
        }
    }
    for (const auto& r : recusas) {
        Entrada e = entrada();
        r.muda(e);
        const Geracao g = Gera(e, dir.path());
        EXPECT_FALSE(g.ok) << r.nome;
        EXPECT_TRUE(g.arquivos.empty()) << r.nome;
        // Only the start is compared. For the Omega, which Windows-1252 does not have, that start
        // names the employee but no field, unlike the other rows.
        EXPECT_TRUE(g.mensagem.startsWith(L("Atenção, procedimento cancelado! Nenhum arquivo foi gerado.\r") +
                                          L(r.mensagem)))
            << g.mensagem.toStdString();
    }
}

namespace {

// Fails the rename of the third file, as a folder that refuses a new name would.
class FalhaNoTerceiro final : public textfile::FileSink {
public:
    // Looks at the target name, so a rename to a path containing FPDTM fails and the others go
    // through to the real FileSink. The error text is written only when the caller passed a
    // pointer for it.
    bool rename(const QString& from, const QString& to, QString* error) override {
        if (to.contains(QLatin1String("FPDTM"))) {
            if (error) *error = QStringLiteral("sem permissão");
            return false;
        }
        return FileSink::rename(from, to, error);
    }
};

}  // namespace

// A first set is saved normally, then a second with the same names is saved through the failing
// sink. The first set must still be there afterwards, byte for byte.
TEST(GrupoZavizirArquivos, TheThreeFilesStandOrFallTogether) {
    QTemporaryDir dir;
    const Entrada e = entrada();
    const Geracao primeira = Gera(e, dir.path());
    ASSERT_TRUE(primeira.ok);
    ASSERT_TRUE(textfile::saveAll(primeira.arquivos));
    for (const textfile::Pending& p : primeira.arquivos) {
        QFile f(p.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.path.toStdString();
        EXPECT_EQ(f.readAll(), p.bytes);
        // Masks the two read bits and expects neither: the files carry CPFs and pay, so group and
        // others may not read them.
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }
    Entrada outra = e;
    // One employee fewer changes the SERVIDORES and FPDTM bytes but not the names, which come from
    // the company, so the second set aims at the same paths. Without different bytes, the
    // comparison below could not tell old from new.
    outra.servidores.pop_back();
    const Geracao segunda = Gera(outra, dir.path());
    FalhaNoTerceiro sink;
    const textfile::Outcome r = textfile::saveAll(segunda.arquivos, sink);
    EXPECT_FALSE(r.ok);
    // The reason given by the sink must not get lost: the outcome has to carry some text for the
    // user as well as ok = false.
    EXPECT_FALSE(r.error.isEmpty());
    // Checks the old bytes in all three files, not just FPDTM: a SERVIDORES file already replaced
    // when the rename failed must have been put back.
    for (const textfile::Pending& p : primeira.arquivos) {
        QFile f(p.path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), p.bytes) << p.path.toStdString();
    }
    // Still three entries, so the failed save leaves no temporary or backup copy in the listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

}  // namespace test_GrupoZavizir
