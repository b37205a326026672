/*
 * Puts nine hidden buttons on an export form and runs the export behind them. A click passes
 * through ui::runGuarded to executa, which has the form read its rows through the given callback
 * and hands them to exportador::Exporta to write under the start-up folder. For the visible
 * workbook the written file then goes to the opener, one replaceable function shared by the whole
 * program. The table kBotoes ties the object names to the actions.
 */
#include "exports/ui/ExportadoresGenericos.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>

#include "core/uGlobal.h"
#include "exports/ExportadorGenerico.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormOpener.h"
#include "platform/ui/ProcedureControls.h"

namespace {

// Made at the first call and given by reference, so DefineAbridorPlanilha can replace what executa
// later calls.
AbridorPlanilha& abridor() {
    static AbridorPlanilha a = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return a;
}

enum class Acao { Csv, Txt, Xml, PlanilhaVisivel, PlanilhaOculta };

struct Botao {
    const char* nome;
    const char* texto;
    std::optional<Acao> acao;   // none: the button does nothing
};

// The "Importa" buttons have always run the exports; nothing imports.
const Botao kBotoes[] = {
    {"Botao_Gerar_csv", "&Exporta Funções para C S V (Excel)", Acao::Csv},
    {"Botao_Gerar_txt", "&Exporta Funções para T X T", Acao::Txt},
    {"Botao_Gerar_xml", "&Exporta Funções para X M L", Acao::Xml},
    {"Botao_Gerar_excelV", "&Exporta Funções para E X C E L (Visível)", Acao::PlanilhaVisivel},
    {"Botao_Gerar_excelO", "&Exporta Funções para E X C E L (Oculto)", Acao::PlanilhaOculta},
    {"BitBtn1", "&Importa Funções do E X C E L (Oculto)", std::nullopt},
    {"BitBtn2", "&Importa Funções do C S V (Excel)", Acao::Csv},
    {"BitBtn3", "&Importa Funções do T X T", Acao::Txt},
    {"BitBtn4", "&Importa Funções do X M L", Acao::Xml},
};

// The two workbook actions share one format; they differ in what executa does after the file is
// written.
exportador::Formato formato(Acao a) {
    switch (a) {
    case Acao::Csv: return exportador::Formato::Csv;
    case Acao::Txt: return exportador::Formato::Txt;
    case Acao::Xml: return exportador::Formato::Xml;
    case Acao::PlanilhaVisivel:
    case Acao::PlanilhaOculta: return exportador::Formato::Planilha;
    }
    // Reached only by a value outside the enumeration; it gives the function a result on that path
    // too.
    return exportador::Formato::Csv;
}

QPushButton* botao(QDialog* form, const char* nome) { return form->findChild<QPushButton*>(QLatin1String(nome)); }

void executa(QDialog* form, const LeDadosExportacao& le, Acao acao) {
    const TGlobal& g = Global();
    ui::BusyButtons ocupados{botao(form, "Botao_Gerar_excelO"), botao(form, "Botao_Gerar_excelV"),
                             botao(form, "Botao_Gerar_csv"),    botao(form, "Botao_Gerar_txt"),
                             botao(form, "Botao_Gerar_xml"),    botao(form, "Botao_Fechar")};
    auto* gauge = form->findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    // The form owns this data set and may replace it at the next read, so the reference must not
    // be kept beyond this run.
    const dataset::DataSet& dados = le();
    const bool planilha = acao == Acao::PlanilhaVisivel || acao == Acao::PlanilhaOculta;
    if (gauge) {
        // With no rows the range would be 0 to 0, which Qt draws as an endless busy bar, hence the
        // maximum of at least 1.
        gauge->setRange(0, std::max(1, dados.recordCount()));
        gauge->setValue(0);
    }
    exportador::Passo passo;
    if (gauge) passo = [gauge](int feito) { gauge->setValue(feito); };
    const textfile::Outcome o =
        exportador::Exporta(dados, formato(acao), g.PastaSistema, textfile::systemSink(), planilha ? exportador::Passo{} : passo);
    if (!o) {
        if (planilha) dialogs().info(form, QStringLiteral("Erro"), o.error, Dialogs::Icon::Warning);
        else dialogs().info(form, g.TituloSistema, o.error, Dialogs::Icon::Warning);
        return;
    }
    if (acao == Acao::PlanilhaVisivel) {
        const QString caminho = exportador::Caminho(g.PastaSistema, exportador::Formato::Planilha);
        // The file is already on disk here, so a failed opening loses the display and not the
        // export.
        if (!abridor()(QUrl::fromLocalFile(caminho))) {
            dialogs().info(form, QStringLiteral("Erro"),
                           QStringLiteral("Não foi possível abrir a planilha %1: nenhum programa a abriu.")
                               .arg(QDir::toNativeSeparators(caminho)),
                           Dialogs::Icon::Warning);
            return;
        }
        // The workbook export was given an empty step function, so the gauge is filled in one go.
        if (gauge) {
            gauge->setRange(0, 1);
            gauge->setValue(1);
        }
    }
    dialogs().info(form, g.TituloSistema, QStringLiteral("Procedimento concluído com sucesso!"));
}

}  // namespace

// The old opener is moved out before the new one is stored, and a test can hand the result back to
// restore it.
AbridorPlanilha DefineAbridorPlanilha(AbridorPlanilha a) {
    AbridorPlanilha antes = std::move(abridor());
    abridor() = std::move(a);
    return antes;
}

void AdicionaExportadoresGenericos(QDialog* form, LeDadosExportacao cdsDados) {
    for (const Botao& b : kBotoes) {
        QPushButton* p = ui::namedButton(form, b.nome, QString::fromUtf8(b.texto));
        p->setVisible(false);
        // BitBtn1 has no action: it exists under its name but gets no connection.
        if (!b.acao) continue;
        const Acao acao = *b.acao;
        // The lambda holds its own copy of the reader, which outlives this call, and the
        // connection ends with the form it points to.
        QObject::connect(p, &QPushButton::clicked, form,
                         [form, cdsDados, acao] { ui::runGuarded(form, [&] { executa(form, cdsDados, acao); }); });
    }
}
