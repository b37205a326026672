#include "platform/report/Colors.h"

#include <stdexcept>

namespace report {

namespace {
struct Named {
    const char* name;
    QRgb rgb;
};
// cl3DLight follows the system's light 3-D face, which has no fixed value; this
// is the value it has on a standard desktop.
constexpr Named kNamed[] = {
    {"clSilver", 0xC0C0C0},   {"clWhite", 0xFFFFFF}, {"clSkyBlue", 0xA6CAF0}, {"clMoneyGreen", 0xC0DCC0},
    {"clNavy", 0x000080},     {"clGray", 0x808080},  {"clBlack", 0x000000},   {"cl3DLight", 0xE3E3E3},
};
}  // namespace

QColor colorByName(const QString& name) {
    for (const Named& n : kNamed)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return QColor(QRgb(n.rgb));
    // "$00BBGGRR": blue, green and red from the high byte down.
    if (name.size() == 9 && name.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const uint v = name.mid(1).toUInt(&ok, 16);
        if (ok && (v >> 24) == 0) return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }
    throw std::invalid_argument("unknown colour name: " + name.toStdString());
}

QStringList colorNames() {
    QStringList l;
    for (const Named& n : kNamed) l << QLatin1String(n.name);
    return l;
}

}  // namespace report
