#pragma once
// A typing rule on an edit: each character typed goes through the rule, and a
// null character from it drops the key. Keys that type nothing (arrows,
// Delete, Backspace, Enter, Tab) and shortcuts with Ctrl or Alt always pass.
#include <QChar>
#include <functional>

class QWidget;

namespace ui {

// The filter lives as long as the edit.
void installKeyFilter(QWidget* edit, std::function<QChar(QChar)> rule);

}  // namespace ui
