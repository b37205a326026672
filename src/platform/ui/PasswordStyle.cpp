/*
 * Offers two shared styles that answer the password character hint themselves and leave other
 * hints to the proxied style. Each is created on its first request and handed out again
 * afterwards.
 */
#include "platform/ui/PasswordStyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace ui {

namespace {

class AtSignPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // A style hint is an int, so the character goes back as its code: '@' is 64.
        if (hint == SH_LineEdit_PasswordCharacter) return '@';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class HashPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle* atSignPasswordStyle() {
    // The QPointer turns null when the application deletes the style, so a later call creates a
    // new one instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new AtSignPasswordStyle;
        style->setParent(qApp);
    }
    return style;
}

QStyle* hashPasswordStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new HashPasswordStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace ui
