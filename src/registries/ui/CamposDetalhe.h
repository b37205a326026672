#pragma once
// Controls of a registry's detail tab: a labelled data-aware edit on the
// detail's set, and the read-only grid of its rows.
#include <QString>
#include <vector>

#include "platform/ui/DBGrid.h"
#include "platform/ui/RegistryForm.h"

namespace ui {
class DBEdit;
}

// Adds "label | edit" on the next row of the tab's layout.
ui::DBEdit* CampoDetalhe(ui::RegistryForm::DetailTab& d, const QString& labelText, const QString& editName,
                         const QString& fieldName, int width);
// The grid of the tab's rows under its edits.
ui::DBGrid* GradeDetalhe(ui::RegistryForm::DetailTab& d, const QString& name, const std::vector<ui::DBGrid::Column>& columns);
