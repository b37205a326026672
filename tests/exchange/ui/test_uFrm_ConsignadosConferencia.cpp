// The consignment import form, driven as the clerk does: another station
// imports its file of the month while this one's file has been checked but
// not yet applied. The clerk is told, every button comes back, and the month
// keeps the other station's consignments.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exchange/Consignados.h"
#include "exchange/EventosConsignados.h"
#include "exchange/ui/uFrm_ConsignadosImportarGrupoZavizir.h"
#include "platform/text/CsvSheet.h"
#include "support/EntreLeituras.h"
#include "support/ScriptedDialogs.h"
#include "support/fixtures/FolhaDatabase.h"
#include "support/fixtures/PrincipalDoCaso.h"
#include "exchange/ui/GlobaisConsignados.h"

namespace test_uFrm_ConsignadosConferencia {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

const consignados::Bases kBases{{140, 160, 170, 180, 190, 200}};
const QByteArray kCabecalho = "MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n";

}  // namespace

TEST(uFrm_ConsignadosConferencia, AnotherStationsFileAppliedAfterTheCheckIsKeptAndTheClerkIsTold) {
    fixtures::FolhaDatabase db;
    fixtures::FolhaOpcoes o;
    o.servidores = 4;
    o.mes = L("02");
    fixtures::PreencheFolha(db.connection(), o);
    consignados::CadastraEventos(db.connection(), kBases);
    fixtures::PrincipalDoCaso principal(db.attachAnother());
    ScriptedDialogsGuard caixas;
    GlobaisConsignados();

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(L("consignados.csv"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kCabecalho + "1;02;2019;001;3;10;150,00;11111111111\r\n");
    }
    const auto consignados = [&db] {
        return fixtures::linhas(db.connection(), L("SELECT A.IDSERVIDOR, A.IDEVENTO, A.N_VALOR FROM FINANCEIRO A JOIN"
                                                   " EVENTOS B ON A.IDEVENTO = B.IDEVENTO WHERE B.CONSIGNADO = 'S'"
                                                   " AND A.MES = '02' AND A.ANO = '2019' ORDER BY 1, 2"));
    };

    // The other station checks and applies its file once this one's is
    // checked, just before this one takes the period to apply it.
    std::unique_ptr<db::Connection> outra = db.attachAnother();
    const consignados::Periodo periodo{L("02"), L("2019"), QDate(2019, 2, 1)};
    EntreLeituras entre(L("WITH LOCK"), [&] {
        const consignados::Plano p = consignados::Planeja(
            CsvSheet::parse(kCabecalho + "4;02;2019;655;7;48;99,99;44444444444\r\n"), consignados::Modelo::Completo,
            periodo, kBases, consignados::LeContexto(*outra, periodo.mes, periodo.ano, kBases), L("outro.csv"));
        ASSERT_EQ(consignados::Aplica(*outra, periodo, p, false).desfecho, consignados::Desfecho::Concluido);
    });

    TFrm_ConsignadosImportarGrupoZavizir f;
    caixas->files.push_back(caminho);
    f.findChild<QToolButton*>(L("SpeedButton1"))->click();
    caixas->log.clear();
    caixas->shown.clear();
    f.findChild<QLineEdit*>(L("Senha"))->setText(L("5190362"));
    f.Botao_GerarClick();

    ASSERT_TRUE(entre.feito());
    EXPECT_EQ(caixas->shown,
              QStringList{L("Atenção, procedimento cancelado! Os consignados de 02/2019 foram alterados em outra "
                            "estação depois da conferência do arquivo; importe-o novamente. Nada foi alterado.")});
    EXPECT_EQ(consignados(), QStringList{L("00000004|201|99.99")});
    // The clerk may import the file again, now checked on what the month holds.
    for (const char* b : {"Botao_Gerar", "Botao_Passo2", "Botao_Passo3", "Botao_Passo4", "Botao_Fechar"})
        EXPECT_TRUE(f.findChild<QPushButton*>(QString::fromLatin1(b))->isEnabled()) << b;
}

}  // namespace test_uFrm_ConsignadosConferencia
