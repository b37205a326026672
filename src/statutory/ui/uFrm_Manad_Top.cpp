/*
 * Gathers a header from the form's fields, checks it, asks where to save, then reads the data by
 * year and writes the file. FormCreate fills the employer and analyst fields during construction,
 * while FormShow sets the dates at the first show. Leaving a date edit passes through eventFilter
 * to DataExit, which rewrites or rejects the date. Botao_PesquisarClick relies on cabecalho for a
 * copy of the fields, so the check and the writing see the same values.
 */
#include "statutory/ui/uFrm_Manad_Top.h"

#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "statutory/AnoBase.h"

namespace {

// The first item is selected at once, so currentText gives an entry without any choice by the
// clerk. The parent owns the combo.
QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

// The gauge's colour of each pass of block K.
const Qt::GlobalColor kCores[] = {Qt::blue, Qt::darkMagenta, Qt::darkYellow, Qt::cyan, Qt::magenta};

}  // namespace

TFrm_Manad_Top::TFrm_Manad_Top(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Manad_Top"));
    setWindowTitle(QStringLiteral("MANAD - MAnual Normativo dos Arquivos Digitais"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int linha = 0;
    // Each call fills one grid row and steps linha, so the order of the calls is the order on
    // screen.
    auto par = [&](const char* rotulo, const QString& texto, QWidget* w) {
        g->addWidget(ui::namedLabel(this, rotulo, texto), linha, 0);
        g->addWidget(w, linha++, 1);
    };
    Data_01 = ui::namedEdit(this, "Data_01", {}, false, 10);
    Data_02 = ui::namedEdit(this, "Data_02", {}, false, 10);
    par("Label1", QStringLiteral("Data Inicial"), Data_01);
    par("Label2", QStringLiteral("Data Final"), Data_02);
    // cabecalho passes the whole text of the chosen item, not its index, so a change of wording
    // here also changes what the header carries.
    Campo1 = lista(this, "Campo1",
                   {QStringLiteral("61 - Solicitação de Auditor-Fiscal da Secretaria da Receita Previdenciária através de MPF"),
                    QStringLiteral("62 - Entrega na Secretaria da Receita Previdenciária - Movimento Anual de Órgão "
                                   "Público, conforme intimação"),
                    QStringLiteral("90 - Dados Internos UF")});
    par("Label3", QStringLiteral("Escolha Código da Finalidade"), Campo1);
    ComboBox1 = lista(this, "ComboBox1",
                      {QStringLiteral("00 - I N S S / R P P S"), QStringLiteral("01 - I N S S"), QStringLiteral("02 - R P P S")});
    par("Label4", QStringLiteral("Escolha Previdência"), ComboBox1);
    LNomeArquivo = ui::namedEdit(this, "LNomeArquivo");
    par("Label5", QStringLiteral("Nome do Arquivo :"), LNomeArquivo);
    LCNPJ = ui::namedEdit(this, "LCNPJ", {}, true);
    LOrgao = ui::namedEdit(this, "LOrgao", {}, true);
    LCodigoIBGE = ui::namedEdit(this, "LCodigoIBGE", {}, true);
    LResponsavel = ui::namedEdit(this, "LResponsavel", {}, true);
    LResponsavelCPFCNPJ = ui::namedEdit(this, "LResponsavelCPFCNPJ", {}, true);
    par("Label6", QStringLiteral("CNPJ :"), LCNPJ);
    par("Label7", QStringLiteral("Órgão"), LOrgao);
    par("Label8", QStringLiteral("Código Município no IBGE"), LCodigoIBGE);
    par("Label9", QStringLiteral("Responsável"), LResponsavel);
    par("Label10", QStringLiteral("C P F / C N P J"), LResponsavelCPFCNPJ);
    layout->addLayout(g);

    auto* analista = new QGroupBox(QStringLiteral("Analista de Sistemas Responsável pela Folha"), this);
    analista->setObjectName(QStringLiteral("GroupBox1"));
    auto* ga = new QGridLayout(analista);
    // The table keeps the addresses of the members, because the edits do not exist yet; the loop
    // creates each one and stores it through its address.
    const struct {
        const char* nome;
        const char* rotulo;
        const char* texto;
        QLineEdit** edit;
    } analistas[] = {
        {"LAnalista_Nome", "Label11", "Analista", &LAnalista_Nome},   {"LAnalista_Cargo", "Label12", "Cargo", &LAnalista_Cargo},
        {"LAnalista_CNPJ", "Label13", "CNPJ", &LAnalista_CNPJ},       {"LAnalista_CPF", "Label14", "CPF", &LAnalista_CPF},
        {"LAnalista_Fone", "Label15", "Telefone", &LAnalista_Fone},   {"LAnalista_Fax", "Label16", "Fax", &LAnalista_Fax},
        {"LAnalista_Email", "Label17", "E-mail", &LAnalista_Email},
    };
    int i = 0;
    for (const auto& a : analistas) {
        *a.edit = ui::namedEdit(analista, a.nome, {}, true);
        // Two label and edit pairs share a row. For i = 3 the row is 1 and the columns are 2 and
        // 3; the last one, i = 6, stands alone in row 3, columns 0 and 1.
        ga->addWidget(ui::namedLabel(analista, a.rotulo, QString::fromUtf8(a.texto)), i / 2, (i % 2) * 2);
        ga->addWidget(*a.edit, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    layout->addWidget(analista);

    Gauge1 = ui::progressGauge(this, QColor(Qt::blue));
    layout->addWidget(Gauge1);
    auto* botoes = new QHBoxLayout;
    Botao_Pesquisar = ui::namedButton(this, "Botao_Pesquisar", QStringLiteral("&Gerar Arquivo Manad"));
    Botao_Fechar = ui::namedButton(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(Botao_Pesquisar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    // Only the two dates are watched for loss of focus; eventFilter tests for the same two.
    for (QLineEdit* e : {Data_01, Data_02}) e->installEventFilter(this);
    connect(Botao_Pesquisar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_PesquisarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
    // Comes after all the edits are made, since it writes into them.
    FormCreate();
    resize(820, 560);
}

void TFrm_Manad_Top::FormCreate() {
    const TGlobal& g = Global();
    // The working year completes the suggested name: 2018 gives MANAD_2018. The click adds .txt to
    // it.
    LNomeArquivo->setText(QStringLiteral("MANAD_") + g.AnoFolha);
    LCNPJ->setText(g.CNPJOrgao);
    LOrgao->setText(g.NomeOrgao);
    LCodigoIBGE->setText(g.CodigoIBGE);
    LResponsavel->setText(g.NomeResponsavel);
    LResponsavelCPFCNPJ->setText(g.CPFResponsavel);
    // The analyst's data is read through the system folder, while the employer's comes from
    // Global().
    const manad::Analista a = manad::LeAnalista(g.PastaSistema);
    LAnalista_Nome->setText(a.nome);
    LAnalista_Cargo->setText(a.cargo);
    LAnalista_CNPJ->setText(a.cnpj);
    LAnalista_CPF->setText(a.cpf);
    LAnalista_Fone->setText(a.fone);
    LAnalista_Fax->setText(a.fax);
    LAnalista_Email->setText(a.email);
}

void TFrm_Manad_Top::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set once, so hiding and showing the form again keeps the dates the clerk typed.
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFrm_Manad_Top::FormShow() {
    // Runs from the first day of the working year to today by Clock, which may span years: working
    // year 2018 seen on 10/02/2019 gives 01/01/2018 to 10/02/2019.
    Data_01->setText(QStringLiteral("01/01/") + Global().AnoFolha);
    // In Qt's format MM is the month; mm would be minutes.
    Data_02->setText(Clock::now().date().toString(QStringLiteral("dd/MM/yyyy")));
    Data_01->setFocus(Qt::OtherFocusReason);
}

bool TFrm_Manad_Top::eventFilter(QObject* watched, QEvent* event) {
    // The date is handled first and the event is then passed on, so the edit still deals with its
    // own loss of focus.
    if (event->type() == QEvent::FocusOut && (watched == Data_01 || watched == Data_02))
        DataExit(static_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

void TFrm_Manad_Top::aviso(const QString& texto) { dialogs().info(this, Global().TituloSistema, texto); }

// A date that manad::Data can read is rewritten as dd/MM/yyyy, which gives the later steps one
// form. Otherwise the text stays as typed and focus returns to the edit for correction.
void TFrm_Manad_Top::DataExit(QLineEdit* edit) {
    const QDate d = manad::Data(edit->text());
    if (d.isValid()) {
        edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    aviso(manad::kDataInvalida);
    edit->setFocus(Qt::OtherFocusReason);
}

// Filled by position, with the analyst as a nested group; the order must match the fields of
// manad::Cabecalho. Reading the widgets here keeps them out of the writer.
manad::Cabecalho TFrm_Manad_Top::cabecalho() const {
    return {Data_01->text(),      Data_02->text(), LNomeArquivo->text(),
            LCNPJ->text(),        LOrgao->text(),  LCodigoIBGE->text(),
            LResponsavel->text(), LResponsavelCPFCNPJ->text(),
            Campo1->currentText(),
            {LAnalista_Nome->text(), LAnalista_Cargo->text(), LAnalista_CNPJ->text(), LAnalista_CPF->text(),
             LAnalista_Fone->text(), LAnalista_Fax->text(), LAnalista_Email->text()}};
}

void TFrm_Manad_Top::Botao_PesquisarClick() {
    const manad::Cabecalho c = cabecalho();
    // Checked again at the click, since leaving a field is not the only way to reach the button
    // with its text unchecked.
    if (const QString m = manad::Checa(c); !m.isEmpty()) {
        aviso(m);
        // The message alone does not say which date failed. If the first is valid the focus goes
        // to Data_02; if the first is invalid, or both are, it goes to Data_01.
        if (m == manad::kDataInvalida)
            (manad::Data(c.Data_01).isValid() ? Data_02 : Data_01)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString caminho = dialogs().saveFile(this, windowTitle(), c.LNomeArquivo + QStringLiteral(".txt"),
                                               QStringLiteral("*.*"));
    // Here a cancelled save dialog is reported, before anything is read from the database.
    if (caminho.isEmpty()) return aviso(manad::kGeracaoCancelada);
    ui::BusyButtons ocupados{Botao_Pesquisar, Botao_Fechar};
    // The data is read by whole years: 15/03/2018 to 10/02/2019 gives 2018 and 2019. The full
    // dates still reach the writer in c.
    const int ano1 = manad::Data(c.Data_01).year(), ano2 = manad::Data(c.Data_02).year();
    const manad::Dados d = manad::LeDados(ConexaoPrincipal(), ano1, ano2);
    // Matches no pass counted from 0, so the first call paints the gauge.
    int passoAtual = -1;
    const manad::Gerado g = manad::GravaArquivo(c, d, caminho, textfile::systemSink(), [&](int passo, int feito, int total) {
        // Repaints only when the pass changes. passo indexes kCores, which has five colours, so it
        // must stay between 0 and 4; a further pass needs a further colour.
        if (passo != passoAtual) {
            passoAtual = passo;
            ui::paintGauge(Gauge1, QColor(kCores[passo]));
        }
        // Set at each call because total arrives with it and may differ between passes. The floor
        // of 1 keeps an empty pass from showing a busy bar.
        Gauge1->setRange(0, std::max(1, total));
        Gauge1->setValue(feito);
    });
    aviso(g ? manad::kArquivoGerado : g.recusa);
    // Written as the months stand: one that holds someone otherwise until it is run is named.
    if (!g) return;
    // Asks about the same years that were read, so a range of 2018 to 2019 is looked at from end
    // to end.
    const QString deOutroModo = anobase::AvisoDeOutroModo(ConexaoPrincipal(), ano1, ano2, Global().MesComercial);
    if (!deOutroModo.isEmpty()) dialogs().info(this, Global().TituloSistema, deOutroModo, Dialogs::Icon::Warning);
}
