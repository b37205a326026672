/*
 * Lets the clerk choose a bimester and a year and writes the SIOPE rows of those two months to a
 * CSV file. The form's own button reads the rows with siope::Le, builds the bytes with
 * siope::Monta and saves them. The hidden generic exporters instead run siope::Sql through the
 * data set cdsDados. Both paths take the period from the same two lists at the moment of the
 * click.
 */
#include "exports/ui/uFrm_GeraCSV.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exports/Siope.h"
#include "exports/ui/ExportadoresGenericos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

TFrm_GeraCSV* Frm_GeraCSV = nullptr;

namespace {
// The list cannot be typed into and starts on its first item, so with a non-empty `itens`
// currentText() is one of them. MesesDoBimestre is given that text.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(false);
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}
}  // namespace

TFrm_GeraCSV::TFrm_GeraCSV(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_GeraCSV"));
    setWindowTitle(QStringLiteral("Exporta dados(CSV) - SIOPE"));
    setModal(true);
    LSelecao = lista(this, "LSelecao", siope::Bimestres());
    LAno = lista(this, "LAno", siope::Anos());
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems({
        QStringLiteral("Atenção, antes de gerar o CSV do SIOPE, certifique-se de ter realizado essas configurações"),
        QStringLiteral("1 - Importe do SIOPE - Local do Exercício da Função;"),
        QStringLiteral("2 - Importe do SIOPE - Tipos de Categorias;"),
        QStringLiteral("3 - Importe do SIOPE - Categorias;"),
        QStringLiteral("4 - Identifique em Eventos qual evento usado para salário-base dos Servidores da Educação;"),
        QStringLiteral("5 - Informe nos Centro de Custos do FUNDEB, 40% ou 60% ;"),
        QStringLiteral("6 - Marque no PCCS, os PCCS que serão transmitidos;"),
        QStringLiteral("7 - Informe o Local do Exercício da Função de todos os Servidores da Educação"),
        QStringLiteral("As importações e alterações acima, serão realizadas respectivamente, no menu SIOPE e aba SIOPE"),
    });
    // The palette is copied, changed and set back, so the list's other colours stay as they are.
    QPalette p = ListBox1->palette();
    p.setColor(QPalette::Base, ui::silver());
    ListBox1->setPalette(p);
    ListBox1->setMinimumWidth(640);
    Gauge1 = gauge(this, QColor(0, 0, 255));
    BCSV = botao(this, "BCSV", QStringLiteral("&Exporta Funções para C S V (Excel)"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));

    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label1", QStringLiteral("Selecione Bimestre para Exportação")), 0, 0);
    grade->addWidget(LSelecao, 1, 0);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("Ano")), 0, 1);
    grade->addWidget(LAno, 1, 1);
    layout->addLayout(grade);
    layout->addWidget(ListBox1);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BCSV);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    // The click runs inside ui::runGuarded, as the generic exporters' clicks do, and not straight
    // from the signal.
    connect(BCSV, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BCSVClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    // This runs at each export click and not here, so it sees the lists as they stand then.
    // Storing the new data set destroys the one before it, and with it any reference an earlier
    // call gave out.
    AdicionaExportadoresGenericos(this, [this]() -> dataset::DataSet& {
        const auto [mes1, mes2] = siope::MesesDoBimestre(LSelecao->currentText());
        cdsDados = std::make_unique<dataset::DataSet>(&ConexaoPrincipal());
        cdsDados->setSql(siope::Sql());
        // The three parameters must be set between setSql and open, because open runs the query
        // with them.
        cdsDados->setParam(QStringLiteral("MES1"), mes1);
        cdsDados->setParam(QStringLiteral("MES2"), mes2);
        cdsDados->setParam(QStringLiteral("ANO"), LAno->currentText());
        cdsDados->open();
        return *cdsDados;
    });
    ui::installEnterMovesFocus(this);
}

// The destructor is defined here because the header only declares DataSet, and the unique_ptr
// needs the full type to delete it. The global pointer is cleared only if it points to this form,
// so the closing of one instance leaves another's pointer alone.
TFrm_GeraCSV::~TFrm_GeraCSV() {
    if (Frm_GeraCSV == this) Frm_GeraCSV = nullptr;
}

// Reads, builds and saves in that order. An empty reading, a refusal by Monta or a failed save
// ends the run with a warning, and the success message is reached only after the save.
void TFrm_GeraCSV::BCSVClick() {
    // A local object that lives until the function returns, by whichever of its exits.
    BotoesOcupados ocupado{BCSV, Botao_Fechar};
    const TGlobal& g = Global();
    const auto [mes1, mes2] = siope::MesesDoBimestre(LSelecao->currentText());
    const std::vector<siope::Linha> linhas = siope::Le(ConexaoPrincipal(), mes1, mes2, LAno->currentText());
    if (linhas.empty()) {
        // A file of headings alone would stand in for the last one as if the
        // bimester had no education payroll.
        dialogs().info(this, g.TituloSistema,
                       QStringLiteral("Atenção, nenhum servidor ativo do FUNDEB com PCCS do SIOPE no período %1 e %2/%3; "
                                      "nenhum arquivo foi gerado.")
                           .arg(mes1, mes2, LAno->currentText()),
                       Dialogs::Icon::Warning);
        return;
    }
    Gauge1->setMaximum(std::max<int>(1, int(linhas.size())));
    Gauge1->setValue(0);
    // The whole file is built in memory first, so a refusal returns before anything is written.
    const siope::Arquivo a = siope::Monta(linhas, mes1, mes2);
    if (!a) {
        dialogs().info(this, g.TituloSistema, a.recusa, Dialogs::Icon::Warning);
        return;
    }
    // The text of the chosen bimester becomes part of the name, SIOPE_ before it and .csv after
    // it, so another choice in LSelecao writes to another file.
    const QString caminho = QDir(QDir(g.PastaSistema).filePath(QStringLiteral("Exportar_SIOPE")))
                                .filePath(QStringLiteral("SIOPE_") + LSelecao->currentText() + QStringLiteral(".csv"));
    if (const textfile::Outcome o = textfile::save(caminho, a.bytes); !o) {
        dialogs().info(this, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return;
    }
    // Monta reports no progress, so the gauge goes from 0 to its maximum once the file is saved.
    Gauge1->setValue(Gauge1->maximum());
    dialogs().info(this, g.TituloSistema, QStringLiteral("Procedimento concluído com sucesso!"));
}
