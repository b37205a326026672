#include "payroll/ui/ProcedimentosUi.h"

#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <stdexcept>

#include "core/uGlobal.h"
#include "payroll/ui/uFrm_AtualizarFolha.h"
#include "platform/ui/FormCatalog.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/LookupChoice.h"

namespace procedimentos_ui {

std::optional<Decimal> LeNumero(const QString& texto) {
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression simples(QStringLiteral("^-?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = texto.trimmed();
    if (!agrupado.match(t).hasMatch() && !simples.match(t).hasMatch()) return std::nullopt;
    QString limpo = t;
    limpo.remove(QLatin1Char('.'));
    if (limpo.endsWith(QLatin1Char(','))) limpo.chop(1);
    if (limpo.startsWith(QLatin1Char(','))) limpo.prepend(QLatin1Char('0'));
    limpo.replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        return Decimal::parse(limpo);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AcimaDeZero(const QString& texto) {
    const std::optional<Decimal> v = LeNumero(texto);
    return v && *v > Decimal::fromInt(0);
}

void Procura(QWidget* dono, const QString& classe, const std::function<void()>& limpa,
             const std::function<QString()>& escolhido, const std::function<void(const QString&)>& copia) {
    const QString codigo = ui::chooseFromLookup(classe, dono, limpa, escolhido);
    if (!codigo.isEmpty()) copia(codigo);
}

void AbreCadastroEventos(QWidget* dono) {
    QDialog* f = ui::createForm(QStringLiteral("TFrm_Eventos"), dono);
    if (!f) return;
    struct Libera {
        QDialog*& f;
        ~Libera() { ui::freeForm(f); }
    } libera{f};
    if (auto* b = f->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))) b->click();
    ui::showModal(f);
}

void AtualizaFolha(QWidget* dono) {
    TGlobal& g = Global();
    g.TipoProcessamento = folha::Processamento::Atualizar;
    g.AtualizacaoAutomatica = true;
    ui::createShowFree<TFrm_AtualizarFolha>(Frm_AtualizarFolha, dono);
}

}  // namespace procedimentos_ui
