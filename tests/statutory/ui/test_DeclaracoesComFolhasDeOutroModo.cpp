// The returns written while an open monthly payroll of their years holds
// someone otherwise than its calculation would now (the months "Parâmetros"
// refuses to close): the file is written as the months stand, and the form
// names those months and employees.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/uGlobal.h"
#include "core/ui/PrincipalTestSupport.h"
#include "platform/text/Clock.h"
#include "platform/ui/FormCatalog.h"
#include "statutory/Dirf.h"
#include "statutory/ManadArquivo.h"
#include "statutory/ManadPlanilha.h"
#include "statutory/Rais.h"
#include "statutory/ui/RegistraFormularios.h"
#include "statutory/ui/uFrm_GerarRAIS_204.h"
#include "statutory/ui/uFrm_Gerar_DIRF2014.h"
#include "statutory/ui/uFrm_Manad.h"
#include "statutory/ui/uFrm_Manad_Top.h"
#include "support/ScriptedDialogs.h"

namespace test_DeclaracoesComFolhasDeOutroModo {

namespace {

// Runs four forms that write statutory files, each twice over the same seeded database, and
// compares the messages shown and the bytes written. The fixture fixes the clock, fills the
// globals and tables and registers the forms; a table of cases then gives each form's output path,
// closing message, warning and driving steps. One loop closes 06 and 07/2018, runs the form, opens
// them and runs it again, so the first file is the reference for the second. The case table reads
// its folder from Global(), so it can only be built once SetUp has run.
QString L(const char* s) { return QString::fromUtf8(s); }

// ANA paid in 01/2018; EVA, admitted in 2010 and in no leave, "SUSTADO" at
// 0,00 in 06/2018, 07/2018 and 06/2019, as a run of an earlier month leaves
// the later months it changes until they are run.
class DeclaracoesComFolhasDeOutroModo : public principaltest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        comoAposLogin();
        TGlobal& g = Global();
        g.MesFolha = L("06");
        g.AnoFolha = L("2018");
        g.CNPJOrgao = L("12.345.678/0001-90");
        g.NomeOrgao = L("PREFEITURA");
        g.CodigoIBGE = L("2704302");
        g.NomeResponsavel = L("FULANO");
        g.CPFResponsavel = L("11122233344");
        db::Connection& c = banco();
        // The table is emptied first, so the row inserted next is the only ORGAO the forms can
        // find.
        c.execute("DELETE FROM ORGAO");
        c.execute("INSERT INTO ORGAO (IDORGAO, ORGAO, CPF_GESTOR, DIRF_RESPONSAVEL_NOME, DIRF_RESPONSAVEL_CPF,"
                  " DIRF_RESPONSAVEL_DDD, DIRF_RESPONSAVEL_TELEFONE, DIRF_RESPONSAVEL_EMAIL, CODIGO_IBGE, UF)"
                  " VALUES ('12.345.678/0001-90', 'PREFEITURA', '555.666.777-88', 'JOSE', '11122233344', '65',"
                  " '32221234', 'x@y', '5103403', 'MT')");
        // UPDATE OR INSERT with MATCHING overwrites a row that has this key and inserts one
        // otherwise, so the seed does not depend on what the base fixture already put in the
        // table.
        c.execute("UPDATE OR INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO') MATCHING (IDVINCULO)");
        c.execute("UPDATE OR INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2410.05')"
                  " MATCHING (IDCARGO)");
        c.execute("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'SEDE')");
        c.execute("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, VINCULACAO_DIRF) VALUES ('001', 'VENCIMENTO',"
                  " 'C', 'RTRT') MATCHING (IDEVENTO)");
        // Each string stands for four quoted values at once: it replaces the single %1 and fills
        // IDSERVIDOR, SERVIDOR, CPF and PISPASEP, while the other six columns are the same for
        // both employees.
        for (const char* s : {"'00000001', 'ANA', '12345678909', '12345678901'",
                              "'00000005', 'EVA', '98765432100', '10987654321'"})
            c.execute(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, D_ADMISSAO, IDVINCULO,"
                                     " IDESCOLARIDADE, ESCOLARIDADERAIS, DIRF, RAIS) VALUES (%1, '2010-01-04', '1',"
                                     " '1', '05', 'S', 'S')")
                          .arg(QLatin1String(s)));
        const struct {
            const char *id, *mes, *ano, *situacao;
        } mensal[] = {{"00000001", "01", "2018", "ATIVO"},
                      {"00000005", "06", "2018", "SUSTADO"},
                      {"00000005", "07", "2018", "SUSTADO"},
                      {"00000005", "06", "2019", "SUSTADO"}};
        for (const auto& m : mensal)
            c.execute("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDLOCACAO, N_BRUTO, N_DESCONTOS,"
                      " N_LIQUIDO) VALUES (?, ?, ?, ?, '0001', '0001', 0, 0, 0)",
                      {L(m.id), L(m.mes), L(m.ano), L(m.situacao)});
        // All months went in at zero. ANA has one row only, so filtering by employee alone reaches
        // just 01/2018, and the 1000 agrees with the FINANCEIRO entry below; EVA's months stay at
        // zero.
        c.execute("UPDATE MENSAL SET N_BRUTO = 1000, N_LIQUIDO = 1000 WHERE IDSERVIDOR = '00000001'");
        c.execute("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) VALUES ('00000001', '01',"
                  " '2018', '001', 'C', 1000)");
        // Each month used in MENSAL needs its row here: the test later switches SITUACAO with an
        // UPDATE, which would change nothing if the row were absent.
        for (const char* p : {"'01', '2018'", "'06', '2018'", "'07', '2018'", "'06', '2019'"})
            c.execute(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES (%1, 'ABERTA')").arg(QLatin1String(p)));
        QFile ini(Global().PastaSistema + "/clientes.ini");
        // The leading line break ends whatever line the file stops on, so that [manad] starts a
        // line of its own and is read as a section.
        if (ini.open(QIODevice::Append)) ini.write("\r\n[manad]\r\nnome=ANA\r\ncpf=55566677788\r\n");
        RegistraFormulariosTransmissoes();
        janela();
    }
    void TearDown() override {
        // The catalogue is reached through free functions and outlives this object, so the forms
        // are taken out by name. "TFrm_Manad" also covers TFrm_Manad_Top, and "TFrm_Ger" covers
        // both TFrm_GerarRais_2014 and TFrm_Gerar_DIRF2014.
        for (const QString& f : ui::registeredForms())
            if (f.startsWith("TFrm_Manad") || f.startsWith("TFrm_Ger") || f == "TFrm_Escolaridade") ui::unregisterForm(f);
        Fixture::TearDown();
    }
    // Gives an empty array for a file that cannot be opened, so the test's check for emptiness
    // catches a missing file as well as a blank one.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Built with the fixture, before SetUp, and held until the test ends. Any date the writers
    // take from Clock is then equal in both passes, which the byte comparison relies on.
    Clock::Fixed relogio{QDateTime(QDate(2019, 6, 10), QTime(9, 0))};
};

// Each form writes its file alike whether or not the months of its years
// hold EVA so (here: open, or closed as they stand, which no run changes any
// more), and names them only while they do; 06/2019, in no year of the
// returns of 2018, is named by none.
// The fault: the returns left those months out without a word.
TEST_F(DeclaracoesComFolhasDeOutroModo, EachReturnIsWrittenAndItsFormNamesTheMonthsOfItsYearsThatHoldSomeone) {
    const QString pasta = Global().PastaSistema;
    const QString ambos = L("Atenção, folhas que não pagam servidores como o seu cálculo agora pede, e que este arquivo"
                            " declara como estão: 06/2018 (00000005); 07/2018 (00000005). Calcule-as e gere o arquivo"
                            " outra vez.");
    const QString junho = L("Atenção, folhas que não pagam servidores como o seu cálculo agora pede, e que este arquivo"
                            " declara como estão: 06/2018 (00000005). Calcule-as e gere o arquivo outra vez.");
    // One form's run and what it must leave behind. gera receives the scripted boxes so that it
    // can queue a file name before it presses the button.
    struct Caso {
        const char* nome;
        QString arquivo;
        QString concluido;
        QString aviso;                      // named while 06 and 07/2018 are open
        std::function<void(ScriptedDialogs&)> gera;
    };
    const Caso casos[] = {
        {"DIRF", dirf::Caminho(pasta), dirf::kSucesso, ambos,
         [](ScriptedDialogs&) {
             // The form lives only inside the lambda, so each pass starts from a fresh one and
             // carries over no field or state.
             TFrm_Gerar_DIRF2014 f(nullptr);
             f.show();
             f.Botao_Atualiza->click();
         }},
        {"RAIS", pasta + "/rais.dec", L("Arquivo ") + pasta + L("/rais.dec Gerado com SUCESSO !"), ambos,
         [&](ScriptedDialogs& caixas) {
             TFrm_GerarRais_2014 f(nullptr);
             f.show();
             const std::pair<QLineEdit*, const char*> v[] = {{f.Dia, "05"}, {f.Mes, "03"}, {f.Ano, "2019"},
                                                             {f.CNPJ_Mensal, "00012345000100"},
                                                             {f.CNPJ_ANUAL, "98765432000155"}};
             // Typed key by key, so that any mask or validator of the edit acts as it does for a
             // user.
             for (const auto& [e, t] : v) QTest::keyClicks(e, QString::fromLatin1(t));
             // Queued before the click, because the save box is answered while click() is still
             // running.
             caixas.files.push_back(pasta + "/rais.dec");
             f.Botao_Gerar->click();
         }},
        {"MANAD", pasta + "/manad.txt", manad::kArquivoGerado, ambos,
         [&](ScriptedDialogs& caixas) {
             TFrm_Manad_Top f(nullptr);
             f.show();
             // The range spans all of 2018, so both 06 and 07/2018 fall in it and the longer
             // warning is expected.
             f.Data_01->setText("01/01/2018");
             f.Data_02->setText("31/12/2018");
             caixas.files.push_back(pasta + "/manad.txt");
             f.Botao_Pesquisar->click();
         }},
        // The spreadsheet of the working month, 06/2018: that month alone.
        {"MANAD (CSV)", manad::CaminhoPlanilha(pasta, "06", "2018"), manad::kConcluido, junho,
         [](ScriptedDialogs&) {
             TFrm_Manad f(nullptr);
             f.show();
             f.Botao_CSV->click();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray escrito;
        // Closed comes first and gives the file without a warning; the next case sets the months
        // back to closed by itself.
        for (const char* situacao : {"FECHADA", "ABERTA"}) {
            SCOPED_TRACE(situacao);
            banco().execute("UPDATE PARAMETROS SET SITUACAO = ? WHERE ANO = '2018' AND MES IN ('06', '07')",
                            {L(situacao)});
            // Without this, a pass that wrote nothing would be judged by the file of the pass
            // before.
            QFile::remove(c.arquivo);
            ScriptedDialogsGuard caixas;
            c.gera(*caixas);
            // The order matters: the closing message comes first and the warning after it, as a
            // message of its own.
            const QStringList ditos = QByteArray(situacao) == "ABERTA" ? QStringList{c.concluido, c.aviso}
                                                                       : QStringList{c.concluido};
            QStringList mensagens;
            for (const ScriptedDialogs::Shown& x : caixas->log)
                if (x.kind == ScriptedDialogs::Kind::Message) mensagens << x.text;
            // Joined into one text, so a missing, extra or reordered message fails, and the
            // failure prints them all.
            EXPECT_EQ(mensagens.join(u'\n').toStdString(), ditos.join(u'\n').toStdString());
            const QByteArray agora = le(c.arquivo);
            EXPECT_FALSE(agora.isEmpty());
            // Empty only in the first pass, which has nothing to compare with.
            if (!escrito.isEmpty()) {
                EXPECT_EQ(agora, escrito);
            }
            escrito = agora;
        }
    }
}

}  // namespace

}  // namespace test_DeclaracoesComFolhasDeOutroModo
