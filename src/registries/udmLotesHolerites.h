#pragma once
// The data module of the payslip lots: table LOTESHOLERITES, text key IDLOTE
// left-filled with "0" to 9 characters. A new lot takes type "001" and the
// working period; the list of payslip types feeds the form's type choice.
#include "registries/RegistroNovoModulo.h"

class TdmLotesHolerites : public RegistroNovoModulo {
    Q_OBJECT
public:
    explicit TdmLotesHolerites(QObject* owner);

    // Every payslip type (IDTIPO, TIPO); only read.
    dataset::DataSet* cdsTipoComprovante = nullptr;
    // Closes and reopens the list of types, ordered by name.
    void RecarregaTipos();
};

extern TdmLotesHolerites* dmLotesHolerites;
