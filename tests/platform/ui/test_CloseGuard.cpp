// A form whose record is being typed refuses the window's close, while its
// own "Fechar" button still closes it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "platform/ui/CloseGuard.h"

namespace test_CloseGuard {

TEST(EditingCloseGuard, RefusesTheWindowsCloseOnlyWhileEditing) {
    enum class Pedido { JanelaFecha, BotaoFechar };
    struct Caso {
        const char* nome;
        bool editando;
        Pedido pedido;
        bool continuaAberto;
    } casos[] = {
        {"window close while browsing", false, Pedido::JanelaFecha, false},
        {"window close while editing", true, Pedido::JanelaFecha, true},
        {"Fechar while editing", true, Pedido::BotaoFechar, false},
        {"Fechar while browsing", false, Pedido::BotaoFechar, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDialog form;
        auto* fechar = new QPushButton(&form);
        bool editando = c.editando;
        new ui::EditingCloseGuard(&form, [&] { return editando; }, fechar);
        form.show();
        if (c.pedido == Pedido::JanelaFecha) form.close();
        else fechar->click();
        EXPECT_EQ(form.isVisible(), c.continuaAberto);
        if (c.continuaAberto) {
            // Once the record is saved or cancelled the window closes again.
            editando = false;
            form.close();
            EXPECT_FALSE(form.isVisible());
        }
    }
}

}  // namespace test_CloseGuard
