/*
 * Builds a modal dialog that loads the employer and the employees at its first show and later
 * writes the declaration from that same copy. Typing runs through DiaChange, which decides whether
 * the generate button is enabled and when focus moves on. The button's handler checks the entries,
 * asks for a path, writes, reports the outcome and, after a successful write, looks for months
 * held in another mode. empresa_ and funcionarios_ join the load to the writing, so with no
 * employees loaded the handler stops at its first check.
 */
#include "statutory/ui/uFrm_GerarRAIS_204.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/udmPrincipal.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"
#include "statutory/AnoBase.h"

namespace {
// Qt splits the filters at the double semicolon.
const QString kFiltros = QStringLiteral("Todos(*.*);;Textos (*.txt)");
}

TFrm_GerarRais_2014::TFrm_GerarRais_2014(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_GerarRais_2014"));
    setWindowTitle(QStringLiteral("Gerar Arquivo GDRAIS 2019 - Ano Base 2018"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* campos = new QGridLayout;
    Label1 = ui::namedLabel(this, "Label1", QStringLiteral("DATA DA GERAÇÃO DO ARQUIVO :"));
    Dia = ui::namedEdit(this, "Dia", {}, false, 2);
    Mes = ui::namedEdit(this, "Mes", {}, false, 2);
    Ano = ui::namedEdit(this, "Ano", {}, false, 4);
    CNPJ_Mensal = ui::namedEdit(this, "CNPJ_Mensal", {}, false, 14);
    CNPJ_ANUAL = ui::namedEdit(this, "CNPJ_ANUAL", {}, false, 14);
    campos->addWidget(Label1, 1, 0);
    // Captions go in grid row 0 and edits in row 1. Column 0 belongs to Label1, so counting from 1
    // puts Dia, Mes and Ano in columns 1, 2 and 3. The table copies the edit pointers, so the
    // edits must exist before it.
    const struct {
        const char* nome;
        const char* texto;
        QLineEdit* edit;
    } datas[] = {{"Label2", "Dia", Dia}, {"Label3", "Mês", Mes}, {"Label4", "Ano", Ano}};
    int coluna = 1;
    for (const auto& d : datas) {
        campos->addWidget(ui::namedLabel(this, d.nome, QString::fromUtf8(d.texto)), 0, coluna);
        campos->addWidget(d.edit, 1, coluna++);
        d.edit->setMaximumWidth(d.edit == Ano ? 70 : 45);
    }
    campos->addWidget(ui::namedLabel(this, "Label5", QStringLiteral("CNPJ Contribuição Sindical - Mensal")), 2, 0);
    campos->addWidget(CNPJ_Mensal, 2, 1, 1, 3);
    campos->addWidget(ui::namedLabel(this, "Label6", QStringLiteral("CNPJ Contribuição Associativa - Anual")), 3, 0);
    campos->addWidget(CNPJ_ANUAL, 3, 1, 1, 3);
    // The empty column 4 takes the spare width, which keeps the three narrow date edits side by
    // side.
    campos->setColumnStretch(4, 1);
    layout->addLayout(campos);

    auto* linhaTotal = new QHBoxLayout;
    Label9 = ui::namedLabel(this, "Label9", QStringLiteral("FUNCIONÁRIOS:"));
    // Holds the same text as Label9 until FormShow puts the count here.
    Total = ui::namedLabel(this, "Total", QStringLiteral("FUNCIONÁRIOS:"));
    linhaTotal->addWidget(Label9);
    linhaTotal->addWidget(Total);
    linhaTotal->addStretch();
    layout->addLayout(linhaTotal);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(4);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Matrícula"), QStringLiteral("Nome"), QStringLiteral("CPF"),
                                        QStringLiteral("PIS/PASEP")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    Botao_Gerar = ui::namedButton(this, "Botao_Gerar", QStringLiteral("Gerar Arquivo GDRAIS 2019"));
    // Stays off until DiaChange finds the entries complete; loading the employees does not turn it
    // on.
    Botao_Gerar->setEnabled(false);
    Botao_Fechar = ui::namedButton(this, "Botao_Fechar", QStringLiteral("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(Botao_Gerar);
    botoes->addWidget(Botao_Fechar);
    layout->addLayout(botoes);

    // textEdited fires for the user's typing and not for setText, so filling an edit from code
    // neither enables the button nor moves the focus. The lambda copies e because the loop
    // variable changes at each turn.
    for (QLineEdit* e : {Dia, Mes, Ano, CNPJ_Mensal, CNPJ_ANUAL})
        connect(e, &QLineEdit::textEdited, this, [this, e] { DiaChange(e); });
    connect(Botao_Gerar, &QPushButton::clicked, this, [this] { ui::runGuarded(this, [this] { Botao_GerarClick(); }); });
    connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
    ui::installEnterMovesFocus(this);
    resize(760, 520);
}

void TFrm_GerarRais_2014::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The flag is set before the load, so showing the form again does not read a second time, even
    // when the first load failed.
    if (!carregado_) {
        carregado_ = true;
        ui::runGuarded(this, [this] { FormShow(); });
    }
}

void TFrm_GerarRais_2014::FormShow() {
    // The rows move into the members, so the grid and the later file come from one read; changes
    // made in the database meanwhile are not seen.
    rais::Leitura l = rais::Le(ConexaoPrincipal());
    empresa_ = std::move(l.empresa);
    funcionarios_ = std::move(l.funcionarios);
    // The rows must exist before setItem, which places nothing outside the table's bounds. The
    // table then owns the items.
    DBGrid1->setRowCount(int(funcionarios_.size()));
    int linha = 0;
    for (const rais::Funcionario& f : funcionarios_) {
        int coluna = 0;
        for (const QString& t : {f.IDSERVIDOR, f.NOME, f.CPF, f.PIS_PASEP})
            DBGrid1->setItem(linha, coluna++, new QTableWidgetItem(t));
        ++linha;
    }
    DBGrid1->resizeColumnsToContents();
    Total->setText(numfmt::formatMask(Decimal::fromInt(qint64(funcionarios_.size())), u"###,###,##0") +
                   QStringLiteral(" Funcionários."));
}

// The values fill rais::Escolhas by position, so this order must follow the order of its fields.
rais::Escolhas TFrm_GerarRais_2014::escolhas() const {
    return {Dia->text(), Mes->text(), Ano->text(), CNPJ_Mensal->text(), CNPJ_ANUAL->text()};
}

// The button is judged again at each edit, so clearing a field can turn it off. Focus moves once
// the text reaches the edit's maxLength: with a limit of 2, "3" stays and "31" goes on. Length
// alone counts, so changing a digit in a full field moves on too.
void TFrm_GerarRais_2014::DiaChange(QLineEdit* edit) {
    Botao_Gerar->setEnabled(rais::EdicoesCompletas(escolhas()));
    if (edit && edit->text().size() >= edit->maxLength())
        if (QWidget* next = ui::EnterMovesFocus::nextControl(this, edit)) next->setFocus(Qt::TabFocusReason);
}

void TFrm_GerarRais_2014::aviso(const QString& texto) { dialogs().info(this, Global().TituloSistema, texto); }

void TFrm_GerarRais_2014::Botao_GerarClick() {
    rais::Entrada e{escolhas(), empresa_, funcionarios_};
    // The list is tested before the typed entries, and both before the save dialog, so the clerk
    // is not asked for a path that cannot be used.
    if (e.funcionarios.empty()) return aviso(rais::kNenhumServidor);
    if (const QString m = rais::ChecaEscolhas(e.escolhas); !m.isEmpty()) return aviso(m);
    const QString caminho = dialogs().saveFile(this, windowTitle(), rais::kArquivo, kFiltros);
    // An empty path means no file was chosen; the form stays open without a message.
    if (caminho.isEmpty()) return;
    // Lives to the end of the method, so it spans the writing and the messages after it.
    ui::BusyButtons ocupados{Botao_Gerar, Botao_Fechar};
    const rais::Gerado g = rais::Grava(e, caminho);
    aviso(g ? QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !") : g.recusa);
    // Written as the months stand: one that holds someone otherwise until it is run is named.
    if (!g) return;
    // The base year is given as both ends of the range, since the declaration covers one year.
    const QString deOutroModo =
        anobase::AvisoDeOutroModo(ConexaoPrincipal(), rais::kAnoBase, rais::kAnoBase, Global().MesComercial);
    if (!deOutroModo.isEmpty()) dialogs().info(this, Global().TituloSistema, deOutroModo, Dialogs::Icon::Warning);
}
