// An amount typed in the notation the forms show ("1.500,00") is stored as
// the clerk meant it, wherever he types it: a band of a legal table, a salary
// reference of a career plan, a function's commission and the employee's
// posting dialog. Any other notation, and a number too large for its column,
// is refused by the caption the form shows the field under, and nothing is
// stored; no character is dropped on the way to make another number of it.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "core/uGlobal.h"
#include "employees/ServidoresFixture.h"
#include "employees/ui/uFrm_Lancamento.h"
#include "platform/ui/LookupDialog.h"
#include "registries/ui/uFrm_Funcoes.h"
#include "registries/ui/uFrm_PCCS.h"
#include "rules/ui/uFrm_INSS.h"
#include "support/WhenModal.h"

namespace test_ValoresDigitados {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class ValoresDigitados : public ServidoresFixture {
protected:
    void SetUp() override {
        ServidoresFixture::SetUp();
        exec(QStringLiteral("DELETE FROM EVENTOS"));
        exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, BASEHORAEXTRA, PRAZADO) VALUES "
                            "('100', 'SALARIO', 'C', 'N', 'S', 'N')"));
        exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, BASEHORAEXTRA, PRAZADO) VALUES "
                            "('500', 'GRATIFICACAO', 'C', 'N', 'N', 'N')"));
    }

    // Where an amount is typed: the flow that opens the form on a stored row,
    // types `texto` into the amount and saves; it answers the amount then
    // stored ("" when there is no row).
    struct Lugar {
        const char* nome;
        const char* rotulo;   // the caption the form shows for the amount
        std::function<QString(const QString& texto)> digita;
        QString antes;        // what is stored before anything is typed
        bool semSinal = false;   // a posting: its type gives the direction, a minus is refused
    };

    static void pagina(QWidget* f, const char* nome) {
        child<QTabWidget>(f, "PageControl1")->setCurrentWidget(child<QWidget>(f, nome));
    }
    static QString primeira(const QString& sql) { return rows(sql).value(0); }
    // Active, as the clerk has it: a click takes the focus from the amount
    // before the button saves, and the refusal is told once all the same.
    static void mostra(QWidget& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // The row's "Salvar", then the record's once the row is taken; a refused
    // row keeps its "Salvar" enabled, and the clerk stops there to correct it.
    void salvaDetalheERegistro(QWidget* f) {
        click(f, "Botao_Salvar2");
        esperaMensagens();
        if (!child<QPushButton>(f, "Botao_Salvar2")->isEnabled()) click(f, "Botao_Salvar");
        esperaMensagens();
    }
    // The messages a refusal shows are told once the focus has moved on.
    void esperaMensagens() { QTest::qWait(50); }

    QString faixaDoINSS(const QString& texto) {
        exec(QStringLiteral("DELETE FROM INSS"));
        exec(QStringLiteral("INSERT INTO INSS (IDINSS, D_DATA, N_INICIAL1, N_FINAL1) VALUES ('0001', '2019-01-01', 0, 7)"));
        TFrm_INSS f(nullptr);
        mostra(f);
        click(&f, "Botao_Alterar");
        type(&f, "C2", texto);
        click(&f, "Botao_Salvar");
        esperaMensagens();
        return primeira(QStringLiteral("SELECT N_FINAL1 FROM INSS"));
    }

    QString referenciaDoPCCS(const QString& texto) {
        for (const char* t : {"REFERENCIAS", "CLASSES", "PCCS"}) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'MAGISTERIO')"));
        exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('0001', '0001', 'A')"));
        exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, N_VALOR, D_DATA) VALUES "
                            "('0001', '0001', '0001', 2000, '2019-01-01')"));
        TFrm_PCCS f(nullptr);
        mostra(f);
        click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet1");
        click(&f, "Botao_Alterar2");
        type(&f, "B2", texto);
        salvaDetalheERegistro(&f);
        return primeira(QStringLiteral("SELECT N_VALOR FROM REFERENCIAS"));
    }

    QString comissaoDaFuncao(const QString& texto) {
        exec(QStringLiteral("DELETE FROM COMISSOES"));
        exec(QStringLiteral("DELETE FROM FUNCOES"));
        exec(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')"));
        exec(QStringLiteral("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, COMISSAO, D_DATA, N_VALOR) VALUES "
                            "('0001', '0001', 'INICIAL', '2019-01-01', 1500)"));
        TFrm_Funcoes f(nullptr);
        mostra(f);
        click(&f, "Botao_Alterar");
        pagina(&f, "TabSheet1");
        click(&f, "Botao_Alterar2");
        type(&f, "B3", texto);
        salvaDetalheERegistro(&f);
        return primeira(QStringLiteral("SELECT N_VALOR FROM COMISSOES"));
    }

    // A credit posted on the employee's "Financeiro" page: the value typed in
    // the posting dialog, the row written by the employee's save.
    QString lancamento(const QString& texto) {
        exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDEVENTO = '500'"));
        if (rows(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")).isEmpty())
            servidorGravado(QStringLiteral("00000005"), QStringLiteral("0001"));
        TFrm_Servidores f(nullptr);
        f.show();
        f.module().openRecord(QStringLiteral("00000005"));
        f.Botao_AtivaDesativaClick();
        click(&f, "Botao_Alterar");
        auto lookup = whenModal<ui::LookupDialog>([](ui::LookupDialog* d) {
            d->cdsPesquisa().locate(QStringLiteral("IDEVENTO"), QStringLiteral("500"));
            d->DBGrid1DblClick();
        });
        auto dialogo = whenModal<TFrm_Lancamento>([&](TFrm_Lancamento* d) {
            type(d, "E_Valor", texto);
            click(d, "BitBtn1");
            if (d->isVisible()) d->close();   // refused: the clerk gives up
        });
        click(&f, "Evento_Credito");
        EXPECT_TRUE(*lookup);
        EXPECT_TRUE(*dialogo);
        click(&f, "Botao_Salvar");
        esperaMensagens();
        return primeira(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDEVENTO = '500'"));
    }
};

TEST_F(ValoresDigitados, AmountsTypedAsTheFormsShowThemAreStoredAndOtherNotationsRefused) {
    const Lugar lugares[] = {
        {"faixa do INSS", "Valor Final da faixa 1", [this](const QString& t) { return faixaDoINSS(t); }, "7.00"},
        {"referência do PCCS", "Valor", [this](const QString& t) { return referenciaDoPCCS(t); }, "2000.00"},
        {"comissão da função", "Valor", [this](const QString& t) { return comissaoDaFuncao(t); }, "1500.00"},
        {"lançamento do servidor", "Valor", [this](const QString& t) { return lancamento(t); }, "", true},
    };
    enum class Recusa { Nenhuma, Notacao, GrandeDemais };
    const struct {
        const char* digitado;
        const char* gravado;   // nullptr: refused, what was stored stays
        Recusa recusa;
    } casos[] = {
        {"1.000", "1000.00", Recusa::Nenhuma},
        {"2.500", "2500.00", Recusa::Nenhuma},
        {"1.000.000", "1000000.00", Recusa::Nenhuma},
        {"1.500,50", "1500.50", Recusa::Nenhuma},
        {"1500", "1500.00", Recusa::Nenhuma},
        {"10,5", "10.50", Recusa::Nenhuma},
        {"9.999.999.999.999,99", "9999999999999.99", Recusa::Nenhuma},
        // Where the field's sign is its own the minus is kept; a posting refuses it (semSinal).
        {"-1.000,50", "-1000.50", Recusa::Nenhuma},
        {"1.50", nullptr, Recusa::Notacao},
        {"1.5", nullptr, Recusa::Notacao},
        {"1,000.50", nullptr, Recusa::Notacao},
        {"1.0000", nullptr, Recusa::Notacao},
        {"abc", nullptr, Recusa::Notacao},
        {"R$ 1.000,00", nullptr, Recusa::Notacao},
        {"1 000", nullptr, Recusa::Notacao},
        {"10.000.000.000.000", nullptr, Recusa::GrandeDemais},
        {"99.999.999.999.999.999", nullptr, Recusa::GrandeDemais},
    };
    for (const Lugar& l : lugares) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(l.nome) + " <- " + c.digitado);
            dialogs_->shown.clear();
            const QString gravado = l.digita(QString::fromLatin1(c.digitado));
            const bool semSinal = l.semSinal && c.digitado[0] == '-';
            EXPECT_EQ(gravado, c.gravado && !semSinal ? QString::fromLatin1(c.gravado) : l.antes);
            QString mensagem;
            if (semSinal)
                mensagem = u8("Atenção, valor negativo no campo ") + u8(l.rotulo) +
                           u8(": informe-o sem o sinal de menos, pois é o tipo do lançamento (crédito ou débito) que "
                              "diz se ele soma ou desconta.");
            else if (c.recusa == Recusa::Notacao)
                mensagem = u8("Atenção, valor inválido no campo ") + u8(l.rotulo) +
                           u8(": use vírgula para os centavos, como 1.500,50.");
            else if (c.recusa == Recusa::GrandeDemais)
                mensagem = u8("Atenção, valor grande demais no campo ") + u8(l.rotulo) +
                           u8(": o maior valor aceito é 9.999.999.999.999,99.");
            EXPECT_EQ(dialogs_->shown.join(QStringLiteral(" / ")).toStdString(), mensagem.toStdString());
        }
    }
}

}  // namespace

}  // namespace test_ValoresDigitados
