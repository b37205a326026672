/*
 * Lays out the form of a dated legal table row by row on the Cadastro grid. A derived form calls
 * the adiciona methods in display order and conclui() last; they share linha_, the next free grid
 * row, and ordem_, the edits collected for the Tab key. Every edit comes from novoEdit, which
 * binds it to its column and sizes numeric ones for the largest value they can hold. Before a save
 * the form insists on a date.
 */
#include "rules/ui/FormTabelaLegal.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRow.h"
#include "platform/ui/RecordSave.h"

namespace {

// The specification keeps the pointer campo, not a copy of the text, so the string it points to
// must outlive the form.
ui::RegistryFormSpec especificacao(const registry::RegistryModule& m, const QString& titulo, QString* campo,
                                   QSize tamanho) {
    ui::RegistryFormSpec s;
    s.titulo = titulo;
    s.clientSize = tamanho;
    s.initialCode = QStringLiteral("0001");
    s.searchPad = 4;
    s.searchColumns = {{m.spec().keyField, QStringLiteral("Sequência"), 100},
                       {QStringLiteral("D_DATA"), QStringLiteral("Data"), 100}};
    s.campoPesquisaComposta = campo;
    return s;
}

// The width of non-numeric edits and the least width of numeric ones.
constexpr int kLarguraValor = 130;

// Every amount of these tables is a NUMERIC(15, n), and the top band's upper
// bound is the largest of them (no ceiling): an amount's edit is as wide as
// that value's text under the field's mask, or its first digits scroll out of
// sight behind the right alignment.
constexpr std::int64_t kMaiorNumeric15 = 999999999999999;

int larguraDoMaiorValor(const QLineEdit* e, const dataset::Field& f) {
    // The fifteen nines take the field's own scale: with two decimals the text measured is that of
    // 9999999999999.99, plus whatever separators the mask adds.
    const QString maior = f.displayTextOf(db::Value{Decimal(kMaiorNumeric15, f.scale())});
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
    // The text, the cursor's pixel, the edit's two-pixel margin on each side and its text margins.
    const QMargins m = e->textMargins();
    const int texto = e->fontMetrics().horizontalAdvance(maior) + 1 + 4 + m.left() + m.right();
    const QSize s = e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(texto, e->fontMetrics().height()), e);
    return std::max(kLarguraValor, s.width());
}

}  // namespace

TabelaLegalForm::TabelaLegalForm(QWidget* owner, registry::RegistryModule* module, const QString& titulo,
                                 QString* campoPesquisaComposta, QSize tamanho)
    : RegistryForm(owner, module, especificacao(*module, titulo, campoPesquisaComposta, tamanho)) {}

// Labels are named Label1, Label2 and so on in order of creation, so adding one in the middle
// renames those after it.
QLabel* TabelaLegalForm::novoRotulo(const QString& texto) {
    auto* l = new QLabel(texto, cadastroLayout()->parentWidget());
    l->setObjectName(QStringLiteral("Label%1").arg(++rotulos_));
    return l;
}

// Records each edit in ordem_ as it is created, so the order of the calls becomes the tab order.
ui::DBEdit* TabelaLegalForm::novoEdit(const char* controle, const char* coluna) {
    ui::DBEdit* e = ui::dataEdit(cadastroLayout()->parentWidget(), QString::fromLatin1(controle), &dados(),
                                 QString::fromLatin1(coluna), kLarguraValor);
    if (dataset::Field* f = dados().findField(QString::fromLatin1(coluna)); f && f->isNumeric()) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(larguraDoMaiorValor(e, *f));
    }
    ordem_.push_back(e);
    return e;
}

void TabelaLegalForm::adicionaChave() {
    QGridLayout* g = cadastroLayout();
    g->addWidget(novoRotulo(QStringLiteral("Sequência")), linha_, 0);
    // The temporary byte array from toLatin1() lives until the whole statement ends, long enough
    // for novoEdit to turn the pointer back into a QString.
    g->addWidget(novoEdit("K1", module().spec().keyField.toLatin1().constData()), linha_, 1, Qt::AlignLeft);
    ++linha_;
}

void TabelaLegalForm::adicionaFaixas(const QStringList& titulos, const std::vector<std::vector<Celula>>& linhas) {
    QGridLayout* g = cadastroLayout();
    // Titles start at grid column 1, leaving column 0 for the row labels of the single fields, so
    // cell c belongs to title c - 1.
    for (int c = 0; c < titulos.size(); ++c) g->addWidget(novoRotulo(titulos[c]), linha_, c + 1);
    ++linha_;
    int numero = 0;
    for (const auto& faixa : linhas) {
        ++numero;
        int c = 1;
        for (const Celula& celula : faixa) {
            ui::DBEdit* e = novoEdit(celula.first, celula.second);
            // The column's title and the band's number name the cell in a refusal.
            e->setAccessibleName(QStringLiteral("%1 da faixa %2").arg(titulos.value(c - 1)).arg(numero));
            g->addWidget(e, linha_, c++, Qt::AlignLeft);
        }
        ++linha_;
    }
}

ui::DBEdit* TabelaLegalForm::adicionaCampo(const QString& rotulo, const char* controle, const char* coluna,
                                           bool somenteLeitura) {
    QGridLayout* g = cadastroLayout();
    ui::DBEdit* e = novoEdit(controle, coluna);
    if (somenteLeitura) {
        // novoEdit has just pushed this edit, so removing the last entry takes exactly this one
        // out of the tab order.
        ordem_.pop_back();
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::setControlColor(e, ui::silver());
    }
    g->addWidget(novoRotulo(rotulo), linha_, 0);
    g->addWidget(e, linha_, 1, Qt::AlignLeft);
    ++linha_;
    return e;
}

// Must come after the last field has been added, because the tab chain is built from ordem_ as it
// stands here.
void TabelaLegalForm::conclui() {
    FormCreate();
    std::vector<QWidget*> cadeia = ordem_;
    // A button that is not found is skipped, and the chain then links its neighbours directly.
    for (const char* b : {"Botao_Salvar", "Botao_Novo", "Botao_Alterar", "Botao_Cancelar", "Botao_Excluir", "Botao_Fechar"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(b))) cadeia.push_back(w);
    for (size_t i = 1; i < cadeia.size(); ++i) setTabOrder(cadeia[i - 1], cadeia[i]);
}

// Returning false refuses the save; only a null date is refused here, whatever the key or the
// amounts hold.
bool TabelaLegalForm::checksBeforeSave() {
    if (!dados().fieldByName(QStringLiteral("D_DATA")).isNull()) return true;
    ui::inform(this, QStringLiteral("Atenção, informe data do cadastro"));
    return false;
}
