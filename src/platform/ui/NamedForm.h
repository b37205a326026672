#pragma once
// A form that is one row of a table, kept as a class of its own name:
// Named<Base, "TFrm_Bancos"> is the form Base builds from the row "TFrm_Bancos",
// so callers keep writing new TFrm_Bancos(owner) or createShowFree<TFrm_Bancos>
// while the form's code lives once, in Base, and a new member is a new row.
// Base takes (QWidget* owner, const char* className).
//
// The named class adds no meta-object of its own: qobject_cast sees Base, and
// only a C++ cast tells two rows apart.
#include <algorithm>
#include <cstddef>

class QWidget;

namespace ui {

template <std::size_t N>
struct ClassName {
    char text[N];
    constexpr ClassName(const char (&t)[N]) { std::copy_n(t, N, text); }
};

template <class Base, ClassName Name>
class Named final : public Base {
public:
    explicit Named(QWidget* owner) : Base(owner, Name.text) {}
};

}  // namespace ui
