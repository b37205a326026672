#pragma once
// The registry form of cost centres: the centre's autonomous unit is picked
// from the organisation profile's list and shown in two read-only edits; the
// FUNDEB share lives on the "SIOPE" tab.
#include "platform/ui/RegistryForm.h"

class QComboBox;

class TFrm_Centros : public ui::RegistryForm {
    Q_OBJECT
public:
    explicit TFrm_Centros(QWidget* owner);
    void PreencheUnidades();
    void Campo1Change(int index);

protected:
    bool checksBeforeSave() override;
    QString deleteRefusal() override;
    void showEvent(QShowEvent* e) override;

private:
    QComboBox* Campo1 = nullptr;
};
