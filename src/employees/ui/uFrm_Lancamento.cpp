/*
 * Takes the quantity, value and instalments of one posting and leaves them in the program's
 * globals for whoever opened the dialog. The caller may first fill the overtime group with
 * mostraHoraExtra and the instalments with prazos. While that group is showing, leaving the
 * quantity recalculates the value. BitBtn1Click judges the texts, then the parsed figures, then
 * the instalments, and only when all pass does it write the globals and accept.
 */
#include "employees/ui/uFrm_Lancamento.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/uGlobal.h"
#include "core/uGlobalRotinas.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/ProcedureControls.h"
#include "platform/ui/RecordSave.h"

using lancamento::Tipo;

namespace {

class SaidaQuantidade : public QObject {
public:
    // The object name is what the dialog's destructor finds the filter by.
    SaidaQuantidade(TFrm_Lancamento* f) : QObject(f), f_(f) { setObjectName(QStringLiteral("SaidaQuantidade")); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) f_->E_QuantidadeExit();
        return false;
    }

private:
    TFrm_Lancamento* f_;
};

}  // namespace

// Closing the dialog takes the focus from the quantity while QWidget tears the
// children down; its exit handler must not run on a dialog that is no longer whole.
TFrm_Lancamento::~TFrm_Lancamento() {
    // Deleting the filter also takes it off the edit, as Qt does for any destroyed filter. If none
    // is found, deleting null does nothing.
    delete findChild<QObject*>(QStringLiteral("SaidaQuantidade"), Qt::FindDirectChildrenOnly);
}

TFrm_Lancamento::TFrm_Lancamento(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TFrm_Lancamento"));
    setWindowTitle(QStringLiteral("Lançamento"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    TGlobal& g = Global();
    // Starts from zero, so that after a dialog closed without "&Lançar" these three do not still
    // hold the figures of the previous posting.
    g.LancamentoValor = Decimal();
    g.LancamentoPrazo = 0;
    g.LancamentoPrazoTotal = 0;

    // Amounts and quantities take whatever is typed: "&Lançar" judges it by
    // the reading rule and tells what it refuses. A filter that dropped keys
    // would store another number than the one typed ("-1.000,50" as 1.000,50,
    // "R$ 1.000,00" as 1.000,00). The instalments take digits and the comma.
    auto edit = [&](const char* nome, QWidget* pai, bool numero = true) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setFixedWidth(110);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::blue);
        e->setPalette(p);
        ui::setControlColor(e, ui::skyBlue());
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        if (!numero) ui::installKeyFilter(e, TeclaNumeroVirgula);
        return e;
    };
    auto rotulo = [](const QString& texto, QWidget* pai, const char* nome = nullptr) {
        auto* l = new QLabel(texto, pai);
        if (nome) l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };

    auto* raiz = new QVBoxLayout(this);
    // One container for the three hourly edits and their captions: they are shown and hidden
    // together, and its hidden state tells the handlers whether the posting goes by hours.
    grupoHoraExtra_ = new QWidget(this);
    grupoHoraExtra_->setObjectName(QStringLiteral("GrupoHoraExtra"));
    auto* gh = new QGridLayout(grupoHoraExtra_);
    gh->setContentsMargins(0, 0, 0, 0);
    E_BaseCalculo = edit("E_BaseCalculo", grupoHoraExtra_);
    E_HoraSimples = edit("E_HoraSimples", grupoHoraExtra_);
    E_HoraCalculada = edit("E_HoraCalculada", grupoHoraExtra_);
    EL_HoraCalculada = rotulo(QStringLiteral("Valor hora extra 50%"), grupoHoraExtra_, "EL_HoraCalculada");
    gh->addWidget(rotulo(QStringLiteral("Base de cálculo"), grupoHoraExtra_, "EL_BaseCalculo"), 0, 0);
    gh->addWidget(E_BaseCalculo, 0, 1);
    gh->addWidget(rotulo(QStringLiteral("Valor hora extra simples"), grupoHoraExtra_, "EL_HoraSimples"), 1, 0);
    gh->addWidget(E_HoraSimples, 1, 1);
    gh->addWidget(EL_HoraCalculada, 2, 0);
    gh->addWidget(E_HoraCalculada, 2, 1);
    raiz->addWidget(grupoHoraExtra_);

    auto* linha = new QGridLayout;
    raiz->addLayout(linha);
    E_Quantidade = edit("E_Quantidade", this);
    E_Valor = edit("E_Valor", this);
    E_Prazo = edit("E_Prazo", this, false);
    E_Prazo->setText(QStringLiteral("999"));
    E_Prazo_Total = edit("E_Prazo_Total", this, false);
    E_Prazo_Total->setText(QStringLiteral("999"));
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Quantidade", E_Quantidade}, {"Valor", E_Valor}, {"Prazo", E_Prazo}, {"Prazo Total", E_Prazo_Total}};
    // c grows only in the second call of the loop, so a caption and its edit share a column.
    int c = 0;
    for (const auto& [texto, e] : campos) {
        linha->addWidget(rotulo(QString::fromUtf8(texto), this), 0, c);
        linha->addWidget(e, 1, c++);
    }
    BitBtn1 = new ui::BitmapButton(QStringLiteral("&Lançar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a QDialog are auto-default and would be pressed by Enter, which here has to
    // move the focus.
    BitBtn1->setAutoDefault(false);
    raiz->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrm_Lancamento::BitBtn1Click);
    E_Quantidade->installEventFilter(new SaidaQuantidade(this));

    // Tab would otherwise follow the order of creation and begin with the hourly edits. This puts
    // the four posting edits and the button first and the hourly ones behind them.
    setTabOrder(E_Quantidade, E_Valor);
    setTabOrder(E_Valor, E_Prazo);
    setTabOrder(E_Prazo, E_Prazo_Total);
    setTabOrder(E_Prazo_Total, BitBtn1);
    setTabOrder(BitBtn1, E_HoraSimples);
    setTabOrder(E_HoraSimples, E_HoraCalculada);
    setTabOrder(E_HoraCalculada, E_BaseCalculo);
    ui::installEnterMovesFocus(this);
    escondeHoraExtra();
    E_Quantidade->setFocus();
}

void TFrm_Lancamento::keyPressEvent(QKeyEvent* e) {
    // Enter moves on (the filter above); it never closes the dialog as a default button would.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    // Other keys keep their meaning in QDialog, such as Esc closing it.
    QDialog::keyPressEvent(e);
}

void TFrm_Lancamento::mostraHoraExtra(const lancamento::HoraExtra& h, Tipo tipo) {
    grupoHoraExtra_->show();
    // Types other than HoraExtra100 get the 50% caption. BitBtn1Click reads this label again to
    // name the edit when it refuses the hourly value.
    EL_HoraCalculada->setText(tipo == Tipo::HoraExtra100 ? QStringLiteral("Valor hora extra 100%")
                                                         : QStringLiteral("Valor hora extra 50%"));
    E_BaseCalculo->setText(lancamento::duasCasas(h.base));
    E_HoraSimples->setText(lancamento::duasCasas(h.simples));
    E_HoraCalculada->setText(lancamento::duasCasas(h.calculada));
}

void TFrm_Lancamento::escondeHoraExtra() { grupoHoraExtra_->hide(); }

void TFrm_Lancamento::prazos(int prazo, int total) {
    E_Prazo->setText(QString::number(prazo));
    E_Prazo_Total->setText(QString::number(total));
}

void TFrm_Lancamento::E_QuantidadeExit() {
    // With the group hidden the value is the clerk's own and stays untouched. isHidden reflects
    // the group's own state, so the test also works before the dialog is on screen, when isVisible
    // would be false in both cases.
    if (grupoHoraExtra_->isHidden()) return;
    // Works from the texts as they stand in the edits; when they give no result, the value keeps
    // its text.
    if (const auto valor = lancamento::valorDasHoras(E_HoraCalculada->text(), E_Quantidade->text()))
        E_Valor->setText(*valor);
}

// An amount of the posting as the reading rule judges it for its field, and
// without a sign: told by the field's caption, the edit gets the focus back.
bool TFrm_Lancamento::confere(QLineEdit* e, const QString& rotulo, int casas, int digitos) {
    // The reading rule comes first, and the sign is judged only on a text it let through.
    if (!ui::checkTypedNumber(this, e, rotulo, casas, digitos)) return false;
    const auto n = numfmt::parseTyped(e->text());
    // Zero passes, and so does a text that parses to nothing; the caller tests for a missing
    // number itself.
    if (!n || !n->isNegative()) return true;
    ui::inform(this, lancamento::recusaNegativo(rotulo));
    e->setFocus();
    return false;
}

void TFrm_Lancamento::BitBtn1Click() {
    // Stops at the first refusal, so the clerk gets one message at a time.
    if (!confere(E_Quantidade, QStringLiteral("Quantidade"), 0, lancamento::kDigitosQuantidade) ||
        !confere(E_Valor, QStringLiteral("Valor"), 2, numfmt::kColumnPrecision))
        return;
    // Hours typed: the value came from the hourly value, which is then judged too.
    const auto horas = numfmt::parseTyped(E_Quantidade->text());
    // With the group showing and a quantity of 8, the hourly value is checked as well; with 0 it
    // is passed over, as no hours were typed.
    if (!grupoHoraExtra_->isHidden() && horas && *horas > Decimal() &&
        !confere(E_HoraCalculada, EL_HoraCalculada->text(), 2, numfmt::kColumnPrecision))
        return;
    const auto quantidade = numfmt::parseTyped(E_Quantidade->text());
    const auto valor = numfmt::parseTyped(E_Valor->text());
    const auto prazo = lancamento::inteiro(E_Prazo->text());
    const auto total = lancamento::inteiro(E_Prazo_Total->text());
    // All four numbers must be present before the rest is evaluated, since the later terms
    // dereference them. The value may have two decimals at most: 12,34 has scale 2 and fits, a
    // scale of 3 does not. The reference text may have up to 10 characters; when referencia gives
    // none, it counts as empty and fits.
    const bool cabe = quantidade && valor && prazo && total && valor->scale() <= 2 &&
                      lancamento::referencia(*quantidade).value_or(QString()).size() <= 10;
    if (!cabe) {
        ui::inform(this, QStringLiteral("Informação inválida!"));
        return;
    }
    // Judges the two instalment numbers together; the refusal's total flag picks which of the two
    // edits gets the focus.
    if (const auto recusa = lancamento::confereParcelas(*prazo, *total, QStringLiteral("Prazo"),
                                                        QStringLiteral("Prazo Total"), true)) {
        ui::inform(this, recusa->mensagem);
        (recusa->total ? E_Prazo_Total : E_Prazo)->setFocus();
        return;
    }
    // Written together once every check has passed and before accept(), so a caller that sees the
    // dialog accepted finds the four figures of the same posting. A refused click changes none of
    // them.
    TGlobal& g = Global();
    g.LancamentoQuantidade = *quantidade;
    g.LancamentoValor = *valor;
    g.LancamentoPrazo = *prazo;
    g.LancamentoPrazoTotal = *total;
    accept();
}
