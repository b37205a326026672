// The event and fixed-base lookups: what each lists, the zero-padded key
// search, and what a choice (or none) leaves in the program-wide values.
#include <QLabel>

#include "platform/ui/DBGrid.h"
#include "registries/ui/uFrm_Procura.h"
#include "rules/EventosFixture.h"
#include "support/TypeText.h"

namespace test_ProcuraEventos {

namespace {

using ProcuraEventos = EventosFixture;

// Column i of every row of the dialog's list, in the order shown.
QStringList coluna(ui::LookupDialog& d, int i) {
    // Cells are read by row number and formatted by the field itself, so the list can be copied
    // without stepping the dialog from row to row.
    QStringList out;
    dataset::DataSet& ds = d.cdsPesquisa();
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.field(i).asStringOf(ds.valueAt(r, i));
    return out;
}

// The box is cleared first because one dialog may serve several searches in a row. Without that,
// typing "50" after "5" would search for "550".
void digita(ui::LookupDialog& d, const QString& texto) {
    auto* p = CadastrosFixture::child<QLineEdit>(&d, "Procura");
    p->clear();
    testsupport::typeText(p, texto);
}

// Each case opens one of the three event dialogs, checks its list, then picks a row by typing a
// code and pressing Enter. The two added events have one type each, so both filtered lists grow by
// one.
TEST_F(ProcuraEventos, EachEventLookupListsItsTypesAndReturnsItsValues) {
    evento("005", "Hora extra", "C", "n");
    evento("300", "Empréstimo", "D", "N");
    struct Caso {
        const char* nome;
        std::function<ui::LookupDialog*()> cria;
        const char* titulo;
        int colunas;
        const char* tipos;      // the types listed
        int linhas;             // 20 seeded system events (13 earnings, 7 deductions) and two more
        const char* escolha;    // typed in the key search, then Enter
        const char* codigo;
        const char* nome2;      // EventoNome afterwards ("antes": left alone)
        const char* tipo;
        const char* automatico;
    };
    // The counts come from the seed plus the added events: 13 + 1 = 14 earnings, 7 + 1 = 8
    // deductions, 22 together. The full lookup hands back name, type and automatic flag, and "Hora
    // extra" with "n" comes back as "HORA EXTRA" and "N". The two filtered lookups return the code
    // alone.
    const Caso casos[] = {
        {"todos", [] { return new TFrm_ProcuraEventos(nullptr); }, "E V E N T O S", 4, "CD", 22, "5", "005",
         "HORA EXTRA", "C", "N"},
        {"creditos", [] { return new TFrm_ProcuraEventosC(nullptr); }, "E V E N T O S   -   C R É D I T O", 2, "C", 14,
         "5", "005", "antes", "antes", "antes"},
        {"debitos", [] { return new TFrm_ProcuraEventosD(nullptr); }, "E V E N T O S   -   D É B I T O", 2, "D", 8, "300",
         "300", "antes", "antes", "antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<ui::LookupDialog> d(c.cria());
        d->show();
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d->cdsPesquisa().fieldCount(), c.colunas);
        EXPECT_EQ(d->cdsPesquisa().recordCount(), c.linhas);
        // Comparing the list with a sorted copy of itself proves the order by code whatever codes
        // the seed holds.
        const QStringList codigos = coluna(*d, 0);
        QStringList ordenados = codigos;
        ordenados.sort();
        EXPECT_EQ(codigos, ordenados);
        // The type of each listed code, read from the table.
        QString tipos;
        // The type is asked of the table by code, so the check does not depend on which columns a
        // dialog lists. Each distinct type is added once.
        for (const QString& cod : codigos) {
            const QString t = rows(QStringLiteral("SELECT TIPO FROM EVENTOS WHERE IDEVENTO = '%1'").arg(cod)).value(0);
            if (!tipos.contains(t)) tipos += t;
        }
        // Sorting makes the result independent of which type was met first: "DC" and "CD" both
        // compare as "CD".
        std::sort(tipos.begin(), tipos.end());
        EXPECT_EQ(tipos, QString::fromLatin1(c.tipos));

        TGlobal& g = Global();
        // The first two cases both expect "005", so a code left from the first would let the
        // second pass without a choice. The "antes" marker tells a value left alone from one
        // overwritten with an empty text.
        g.EventoCodigo.clear();
        g.EventoNome = g.EventoTipo = g.EventoAutomatico = QStringLiteral("antes");
        // The click on the first column's title makes the code the searched column, so it has to
        // come before the typing.
        d->search()->titleClick(0);
        digita(*d, QString::fromLatin1(c.escolha));
        QTest::keyClick(CadastrosFixture::child<QWidget>(d.get(), "Procura"), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(g.EventoCodigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(g.EventoNome, QString::fromUtf8(c.nome2));
        EXPECT_EQ(g.EventoTipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(g.EventoAutomatico, QString::fromLatin1(c.automatico));
    }
}

// A typed code is padded to three digits before the search: "5" finds "005" and "50" finds "050".
// Compared unpadded as text, "5" would sort after "191".
TEST_F(ProcuraEventos, TheKeySearchIsZeroPaddedAndTheNameSearchIsNot) {
    evento("005", "Hora extra", "C");
    evento("050", "Adicional", "C");
    TFrm_ProcuraEventos d(nullptr);
    d.show();
    // No event has code 150, so that search stops on the next one up, "191". The names are found
    // by their beginning, as typed, with no zeros put in front.
    const struct {
        int coluna;
        const char* texto;
        const char* linha;   // the key of the row reached
    } casos[] = {{0, "5", "005"},   {0, "50", "050"}, {0, "101", "101"},
                 {0, "150", "191"}, {1, "SAL", "100"}, {1, "INSS", "998"}};
    for (const auto& c : casos) {
        d.search()->titleClick(c.coluna);
        digita(d, QString::fromLatin1(c.texto));
        EXPECT_EQ(d.cdsPesquisa().field(0).asString(), QString::fromLatin1(c.linha)) << c.texto;
    }
    // The last search was by name, and the prompt still reads the same.
    EXPECT_EQ(CadastrosFixture::child<QLabel>(&d, "LProcura")->text(), QStringLiteral("Informe Evento"));
}

// Fixed bases have four-digit keys, so "7" must reach "0007". The expected list runs in key order,
// since by name GRATIFICAÇÃO would precede PISO SALARIAL.
TEST_F(ProcuraEventos, FixedBaseLookup) {
    baseFixa("0007", "Piso salarial");
    baseFixa("0012", "Gratificação");
    TFrm_ProcuraBaseFixa d(nullptr);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("BASES DE CÁLCULOS FIXAS"));
    EXPECT_EQ(coluna(d, 1), (QStringList{QStringLiteral("PISO SALARIAL"), QStringLiteral("GRATIFICAÇÃO")}));
    d.search()->titleClick(0);
    digita(d, QStringLiteral("7"));
    // Emptied after the search and just before the double click, so the code checked below can
    // come from the choice alone.
    Global().BaseFixaCodigo.clear();
    d.DBGrid1DblClick();
    EXPECT_EQ(Global().BaseFixaCodigo, QStringLiteral("0007"));
    // The chosen row is also left as a list of its columns, where index 1 is the name.
    EXPECT_EQ(Global().LinhaEscolhida[1], QStringLiteral("PISO SALARIAL"));
}

// Nothing chosen: an empty list, or the dialog closed, leaves the code as the caller emptied it.
TEST_F(ProcuraEventos, NoChoiceLeavesTheCodeEmpty) {
    const struct {
        const char* nome;
        std::function<ui::LookupDialog*()> cria;
        QString TGlobal::*codigo;
        const char* esvazia;   // the table emptied first; nullptr: the dialog is closed instead
    } casos[] = {
        {"base fixa vazia", [] { return new TFrm_ProcuraBaseFixa(nullptr); }, &TGlobal::BaseFixaCodigo, "BASE_FIXA"},
        {"eventos vazios", [] { return new TFrm_ProcuraEventos(nullptr); }, &TGlobal::EventoCodigo, "EVENTOS"},
        {"debitos fechado", [] { return new TFrm_ProcuraEventosD(nullptr); }, &TGlobal::EventoCodigo, nullptr},
        {"creditos fechado", [] { return new TFrm_ProcuraEventosC(nullptr); }, &TGlobal::EventoCodigo, nullptr},
    };
    // The table is emptied before the dialog is created, and the code after it, so whatever the
    // code holds at the end was put there by the dialog's use.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.esvazia) exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.esvazia)));
        std::unique_ptr<ui::LookupDialog> d(c.cria());
        Global().*c.codigo = QString();
        if (c.esvazia) {
            d->show();
            EXPECT_EQ(d->cdsPesquisa().recordCount(), 0);
            // A double click on a list without rows has no row to take a code from and must leave
            // the value empty.
            d->DBGrid1DblClick();
        } else {
            // exec() blocks until the dialog closes, so the closing action is arranged beforehand.
            // The flag it returns proves that the action really ran.
            auto fechou = whenModal<ui::LookupDialog>([](ui::LookupDialog* w) { w->close(); });
            d->exec();
            EXPECT_TRUE(*fechou);
            EXPECT_EQ(d->result(), QDialog::Rejected);
        }
        EXPECT_EQ(Global().*c.codigo, QString());
    }
}

}  // namespace

}  // namespace test_ProcuraEventos
