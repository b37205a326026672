#pragma once
// The registry form of the payroll events: the event with its switches and
// codes, its four calculation links (base events, fixed bases, discount
// events, dated percentages), the import tab and the SIOPE switch. The links
// are edited only while the event itself is and stored by its "&Salvar"; the
// twenty system events cannot be deleted and all but event 200 are always
// automatic.
#include "platform/ui/RegistryForm.h"

class TdmEventos;

class TFrm_Eventos : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Eventos(QWidget* owner);

    TdmEventos& dm() const;

    // The system-event guard before the frame's delete.
    void Botao_ExcluirClick();
    // Adding a base event, a discount event or a fixed base through its lookup.
    void Botao_Novo2Click();
    void Botao_Novo3Click();
    void Botao_Novo4Click();

protected:
    bool checksBeforeSave() override;

private:
    enum class Ligacao { Base, Desconto, BaseFixa };
    void adicionaLigacao(Ligacao qual);
    void substituiClique(const char* botao, void (TFrm_Eventos::*handler)());

    DetailTab* base_ = nullptr;
    DetailTab* desconto_ = nullptr;
    DetailTab* baseFixa_ = nullptr;
};
