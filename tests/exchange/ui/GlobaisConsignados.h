#pragma once
// The station's settings the consignment forms read: February of 2019 and the
// events each lender's consignments start from.
#include "core/uGlobal.h"

inline void GlobaisConsignados() {
    TGlobal& g = Global();
    g.TituloSistema = QStringLiteral("Folha");
    g.MesFolha = QStringLiteral("02");
    g.AnoFolha = QStringLiteral("2019");
    g.CodigoGuarda = QStringLiteral("5190362");
    g.BaseConsignado001 = 140;
    g.BaseConsignado104 = 160;
    g.BaseConsignado237 = 170;
    g.BaseConsignado394 = 180;
    g.BaseConsignado318 = 190;
    g.BaseConsignado655 = 200;
}
