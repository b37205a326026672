/*
 * Two modal dialogs turn a query result into a CSV file under the system folder. In both, showing
 * the form refills the year list, and the export button runs one chain: abre opens a fresh set,
 * semServidores stops on an empty one, MontaMensal or MontaAnual builds the bytes, and grava saves
 * them and reports. The form owns its set through cdsDados, and opening again frees the previous
 * one, so whatever still points at the old set must be detached first. The yearly form has that
 * duty towards its grid, while the monthly form also lends its set to the generic exporters.
 */
#include "exports/ui/uFrm_Transparencia.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "exports/Transparencia.h"
#include "exports/ui/ExportadoresGenericos.h"
#include "payroll/ui/ProcedimentosUi.h"
#include "platform/dataset/DataSet.h"
#include "platform/text/TextFile.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"

using namespace procedimentos_ui;

// Plain pointers that own nothing. Each dialog's destructor resets its own, so code reading them
// after the form is gone finds null.
TFrm_GeraCSV_Transparencia* Frm_GeraCSV_Transparencia = nullptr;
TFrm_TransparenciaFolha* Frm_TransparenciaFolha = nullptr;

namespace {

// The parent owns the combo, so nobody deletes it by hand. As it is not editable, its text is one
// of the entries or, with no entry chosen, empty; the year checks in the click handlers rely on
// that.
QComboBox* lista(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(false);
    return c;
}

// The profile's years, the working year chosen (its last entry), else the first.
void preencheAnos(QComboBox* ano) {
    const TGlobal& g = Global();
    ano->clear();
    if (g.ListaAnos) ano->addItems(*g.ListaAnos);
    // With the years 2022, 2023, 2024 and AnoFolha 2023 the index is 1. A year not in the list
    // gives -1, which max raises to 0, the first entry. An empty list gives -1, no selection; the
    // count test also keeps a null ListaAnos from being dereferenced.
    const int i = int(ano->count() > 0 ? std::max<qsizetype>(0, g.ListaAnos->lastIndexOf(g.AnoFolha)) : -1);
    ano->setCurrentIndex(i);
}

// Opens the form's set on its statement; the rows stay for the grid.
void abre(std::unique_ptr<dataset::DataSet>& ds, const QString& sql, const QString& mes, const QString& ano) {
    // The assignment destroys the set of the previous run, so a reference or pointer taken from it
    // earlier is dead from here on.
    ds = std::make_unique<dataset::DataSet>(&ConexaoPrincipal());
    ds->setSql(sql);
    // A null mes, not merely an empty one, means the statement has no MES parameter; the yearly
    // export passes QString() for this.
    if (!mes.isNull()) ds->setParam(QStringLiteral("MES"), mes);
    ds->setParam(QStringLiteral("ANO"), ano);
    ds->open();
}

// Writes a built file, fills the gauge and tells the clerk; false when nothing
// was written.
bool grava(QWidget* dono, const transparencia::Arquivo& a, const QString& caminho, QProgressBar* gauge) {
    const TGlobal& g = Global();
    // A refused build arrives as an Arquivo that tests false with its reason in recusa, so the
    // disk is not touched.
    if (!a) {
        dialogs().info(dono, g.TituloSistema, a.recusa, Dialogs::Icon::Warning);
        return false;
    }
    if (const textfile::Outcome o = textfile::save(caminho, a.bytes); !o) {
        dialogs().info(dono, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return false;
    }
    // The gauge is filled only once the file is saved; after a refusal or a failed save it stays
    // where the caller put it, at 0.
    gauge->setValue(gauge->maximum());
    dialogs().info(dono, g.TituloSistema, transparencia::MensagemConclusao(a.semCpf));
    return true;
}

QString semAno() { return QStringLiteral("Atenção, informe o ano"); }

// True, with the clerk told, when the selection holds nobody: an empty file
// published in place of the last one would say the organisation paid no one.
bool semServidores(QWidget* dono, const dataset::DataSet& dados, const QString& quem, const QString& periodo) {
    // The callers ask this before building, so an empty selection leaves an earlier file of the
    // same name as it was.
    if (dados.recordCount() > 0) return false;
    dialogs().info(dono, Global().TituloSistema,
                   QStringLiteral("Atenção, nenhum servidor %1 no período %2; nenhum arquivo foi gerado.").arg(quem, periodo),
                   Dialogs::Icon::Warning);
    return true;
}

}  // namespace

// The widgets are children of the dialog and go with it; the members only point at them. The month
// list is filled once here, the year list at each show, so a month chosen earlier survives closing
// and reopening the same object while the year goes back to the working one.
TFrm_GeraCSV_Transparencia::TFrm_GeraCSV_Transparencia(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_GeraCSV_Transparencia"));
    setWindowTitle(QStringLiteral("Exporta dados(CSV) - Transparência"));
    setModal(true);
    LSelecao = lista(this, "LSelecao");
    LSelecao->addItems(transparencia::Meses());
    LSelecao->setCurrentIndex(0);
    LAno = lista(this, "LAno");
    Gauge1 = gauge(this, QColor(0, 0, 255));
    BCSV = botao(this, "BCSV", QStringLiteral("&Exporta Funções para C S V (Excel)"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    auto* layout = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(this, "Label1", QStringLiteral("Selecione Mês")), 0, 0);
    grade->addWidget(LSelecao, 1, 0);
    grade->addWidget(rotulo(this, "Label2", QStringLiteral("Ano")), 0, 1);
    grade->addWidget(LAno, 1, 1);
    layout->addLayout(grade);
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BCSV);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);
    connect(BCSV, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BCSVClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    // The exporters call back when they need rows, so they get the month and year selected at that
    // moment. The set returned still belongs to the form and lasts until the next abre, whether
    // from here or from BCSVClick.
    AdicionaExportadoresGenericos(this, [this]() -> dataset::DataSet& {
        abre(cdsDados, transparencia::SqlMensal(), LSelecao->currentText().left(2), LAno->currentText());
        return *cdsDados;
    });
    ui::installEnterMovesFocus(this);
}

TFrm_GeraCSV_Transparencia::~TFrm_GeraCSV_Transparencia() {
    // The test keeps a second instance, when destroyed, from clearing the pointer to another that
    // is still alive.
    if (Frm_GeraCSV_Transparencia == this) Frm_GeraCSV_Transparencia = nullptr;
}

void TFrm_GeraCSV_Transparencia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrm_GeraCSV_Transparencia::FormShow() { preencheAnos(LAno); }

void TFrm_GeraCSV_Transparencia::BCSVClick() {
    // Declared first so that it lives to the end of the method and covers the early returns as
    // well as the full run.
    BotoesOcupados ocupado{BCSV, Botao_Fechar};
    const TGlobal& g = Global();
    if (LAno->currentText().isEmpty()) {
        dialogs().info(this, g.TituloSistema, semAno());
        return;
    }
    // MES takes the first two characters of the month entry, so the entries of Meses must begin
    // with the month's two digits. Month "03" and year 2024 appear as "03/2024" in the message for
    // an empty selection.
    abre(cdsDados, transparencia::SqlMensal(), LSelecao->currentText().left(2), LAno->currentText());
    if (semServidores(this, *cdsDados, QStringLiteral("ativo com líquido a receber"),
                      LSelecao->currentText().left(2) + QLatin1Char('/') + LAno->currentText()))
        return;
    // The maximum goes in before the value because QProgressBar ignores a value outside its range.
    Gauge1->setMaximum(std::max(1, cdsDados->recordCount()));
    Gauge1->setValue(0);
    const transparencia::Arquivo a = transparencia::MontaMensal(*cdsDados);
    // The name holds the whole month entry but not the year, so the same month of two different
    // years leads to the same path.
    const QString caminho = QDir(QDir(g.PastaSistema).filePath(QStringLiteral("Exportar_TRANSPARENCIA")))
                                .filePath(QStringLiteral("TRANSPARENCIA_") + LSelecao->currentText() + QStringLiteral(".csv"));
    grava(this, a, caminho, Gauge1);
}

TFrm_TransparenciaFolha::TFrm_TransparenciaFolha(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Frm_TransparenciaFolha"));
    setWindowTitle(QStringLiteral("Transparência Folha Orvela"));
    setModal(true);
    LAno = lista(this, "LAno");
    Gauge1 = gauge(this, QColor(0, 0, 255));
    BCSV = botao(this, "BCSV", QStringLiteral("&Exporta Folha para C S V (Excel)"));
    Botao_Fechar = botao(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMinimumSize(900, 360);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, "Label2", QStringLiteral("Ano")));
    linha->addWidget(LAno);
    linha->addStretch();
    linha->addWidget(BCSV);
    linha->addWidget(Botao_Fechar);
    layout->addLayout(linha);
    layout->addWidget(Gauge1);
    layout->addWidget(DBGrid1);
    connect(BCSV, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { BCSVClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
}

TFrm_TransparenciaFolha::~TFrm_TransparenciaFolha() {
    // The grid is a child widget, deleted by the base class after this form's members. cdsDados
    // would be freed before it, so the grid must let go of the set here.
    DBGrid1->setDataSet(nullptr);
    if (Frm_TransparenciaFolha == this) Frm_TransparenciaFolha = nullptr;
}

void TFrm_TransparenciaFolha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrm_TransparenciaFolha::FormShow() { preencheAnos(LAno); }

void TFrm_TransparenciaFolha::BCSVClick() {
    BotoesOcupados ocupado{BCSV, Botao_Fechar};
    const TGlobal& g = Global();
    if (LAno->currentText().isEmpty()) {
        dialogs().info(this, g.TituloSistema, semAno());
        return;
    }
    // abre is about to free the set the grid shows from the previous run; detaching comes first or
    // the grid would be left with a dangling pointer.
    DBGrid1->setDataSet(nullptr);
    abre(cdsDados, transparencia::SqlAnual(), QString(), LAno->currentText());
    // This runs before the check for an empty selection, so the count can be 0. A QProgressBar
    // with both limits at 0 shows a busy animation; the 1 avoids it.
    Gauge1->setMaximum(std::max(1, cdsDados->recordCount()));
    Gauge1->setValue(0);
    // The grid borrows the open set and the form keeps ownership. The first text of each column
    // pair is the field name in the statement's result, the second the heading, so a field renamed
    // in SqlAnual must be renamed here too.
    DBGrid1->setDataSet(cdsDados.get());
    DBGrid1->setColumns({{QStringLiteral("MATRICULA"), QStringLiteral("Matricula")},
                         {QStringLiteral("MES"), QStringLiteral("Mês")},
                         {QStringLiteral("ANO"), QStringLiteral("Ano")},
                         {QStringLiteral("NOME"), QStringLiteral("Nome")},
                         {QStringLiteral("CPF"), QStringLiteral("CPF")},
                         {QStringLiteral("CARGO"), QStringLiteral("Cargo")},
                         {QStringLiteral("N_REMUNERACAO"), QStringLiteral("Remuneração")},
                         {QStringLiteral("N_ABONO"), QStringLiteral("Abono")},
                         {QStringLiteral("N_EVENTUAIS"), QStringLiteral("Eventuais")},
                         {QStringLiteral("N_DESCONTOS"), QStringLiteral("Descontos")},
                         {QStringLiteral("N_LIQUIDO"), QStringLiteral("Líquido")},
                         {QStringLiteral("VINCULO"), QStringLiteral("Vínculo")}});
    // Checked after the grid is attached, so an empty year also replaces the rows of the previous
    // run on screen. For 2024 the period reads "01 a 12/2024".
    if (semServidores(this, *cdsDados, QStringLiteral("ativo marcado para Transparência"),
                      QStringLiteral("01 a 12/") + LAno->currentText()))
        return;
    const transparencia::Arquivo a = transparencia::MontaAnual(*cdsDados);
    const QString caminho = QDir(QDir(g.PastaSistema).filePath(QStringLiteral("Exportar_Transparencia")))
                                .filePath(QStringLiteral("TransparenciaFolha_") + LAno->currentText() + QStringLiteral(".csv"));
    grava(this, a, caminho, Gauge1);
}
