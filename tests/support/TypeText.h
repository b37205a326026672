#pragma once
// Types text into a control key by key, as a clerk does. Characters with a key
// of their own (ASCII) go as that key; any other (accented letters, "ç", "Ł",
// "€") as a key event carrying the character, which is what a keyboard layout
// sends and what QTest::keyClicks cannot do (it aborts on non-ASCII text).
// A null control types into the one that has the focus.
#include <QStringView>
#include <QTest>
#include <QWidget>

namespace testsupport {

inline void typeText(QWidget* w, QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (n == 1 && text[i].unicode() < 0x80)
            QTest::keyClick(w, char(text[i].unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text.mid(i, n).toString(), Qt::NoModifier);
        i += n;
    }
}

}  // namespace testsupport
