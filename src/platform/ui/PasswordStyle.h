#pragma once
// The style of the program's password edits: an at sign for every character
// typed instead of the platform's bullet.
class QStyle;

namespace ui {

// One for the whole run, owned by the application so it outlives every edit using it.
QStyle* atSignPasswordStyle();
// The same with a "#" for every character.
QStyle* hashPasswordStyle();

}  // namespace ui
