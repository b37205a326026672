/*
 * Converts between Windows-1252 bytes and UTF-16 through one table, indexed by byte to decode and
 * searched to encode. Encoding first takes leading ASCII in blocks, then goes on character by
 * character. The strict forms stop at the first character without a byte, while the lossy one
 * writes a replacement and continues. Positions count UTF-16 units, but a refused character is
 * reported as a whole code point, which the last functions put into words for messages.
 */
#include "platform/text/Cp1252.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cp1252 {

// clang-format off
const char16_t kToUnicode[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,  // 0x00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,  // 0x10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// clang-format on

int toByte(char32_t c) {
    // Outside 0x80-0x9F the table maps each byte to itself, so é (U+00E9) is byte 0xE9 without a
    // search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    if (c > 0xFFFF) return -1;
    // Only these 32 entries can differ from their index: U+20AC is found at 0x80. U+0081 finds
    // itself, while U+0080 is in no entry and gives -1.
    for (int b = 0x80; b < 0xA0; ++b)
        if (kToUnicode[b] == c) return b;
    return -1;
}

QString decode(const char* data, qsizetype size) {
    // One byte gives one code unit, so the size is exact and the loop overwrites the whole
    // uninitialized buffer.
    QString s(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(s.data());
    // Where char is signed, bytes from 0x80 up would otherwise index before the table.
    const auto* in = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i) out[i] = kToUnicode[in[i]];
    return s;
}

QString decode(QByteArrayView bytes) { return decode(bytes.data(), bytes.size()); }

namespace {
// An unpaired surrogate comes back as its own value, which toByte() refuses like any other
// character outside the table.
char32_t codePointAt(QStringView s, qsizetype i) {
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i + 1]);
    return c.unicode();
}
}  // namespace

namespace {
// The files are nearly all ASCII, which maps to itself: runs of it are
// copied eight (or four) characters at a time, and only the rest goes
// through the table. Returns how many leading characters were ASCII and
// copied (none are written when out is null).
qsizetype asciiPrefix(const char16_t* in, qsizetype n, char* out) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Masks bits 7 to 15 of each unit: all clear means the unit is below 0x80.
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    for (; i + 8 <= n; i += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The mask has two bits per unit, so 0xFFFF means all eight are ASCII. Otherwise the block
        // is left to the loops after this one.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(w, high), _mm_setzero_si128())) != 0xFFFF) break;
        // Units below 0x80 narrow without saturating, and storing only the low half keeps the
        // write within eight bytes.
        if (out) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w, w));
    }
#endif
    for (; i + 4 <= n; i += 4) {
        std::uint64_t w;
        // Copying avoids an unaligned read through a pointer of another type.
        std::memcpy(&w, in + i, sizeof w);
        if (w & 0xFF80FF80FF80FF80ull) break;
        if (out)
            for (int k = 0; k < 4; ++k) out[i + k] = char(w >> (16 * k));
    }
    // This may fall short of the full ASCII run: for "abcdefé" it is 4, because the three units
    // left fill no block. Callers must continue one by one from here.
    return i;
}
}  // namespace

bool encodeTo(QStringView s, char* out, Unmappable* bad) {
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = asciiPrefix(in, n, out); i < n; ++i) {
        const char16_t c = in[i];
        // The same shortcut as in toByte(), repeated here to spare accented letters the call.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = char(c);
            continue;
        }
        const int b = toByte(c);
        if (b < 0) {
            // A pair is refused at its high half, since no surrogate has a byte, so the index
            // marks where the whole character begins.
            if (bad) *bad = Unmappable{i, codePointAt(s, i)};
            return false;
        }
        out[i] = char(b);
    }
    return true;
}

bool encode(QStringView s, QByteArray& out, Unmappable* bad) {
    // encodeTo() writes through a bare pointer and checks no capacity, so the room must exist
    // before the call.
    out.resize(s.size());
    if (encodeTo(s, out.data(), bad)) return true;
    out.clear();
    return false;
}

Unmappable firstUnmappable(QStringView s) {
    // With no output buffer the prefix is only scanned.
    for (qsizetype i = asciiPrefix(s.utf16(), s.size(), nullptr); i < s.size(); ++i)
        if (toByte(s[i].unicode()) < 0) return Unmappable{i, codePointAt(s, i)};
    return {};
}

// The result can be shorter than the input: "a", an emoji and "b" are four units but give the
// three bytes "a?b".
QByteArray encodeLossy(QStringView s, char replacement) {
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char32_t cp = codePointAt(s, i);
        if (cp > 0xFFFF) ++i;  // one replacement for the whole pair
        const int b = toByte(cp);
        out.append(b < 0 ? replacement : char(b));
    }
    return out;
}

QString codeOf(char32_t cp) {
    // Padding sets a minimum of four digits, not a maximum: 0xA gives U+000A, and 0x1F600 keeps
    // its five.
    return QStringLiteral("U+") + QString::number(uint(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString describe(char32_t cp) {
    // Tested before the categories, so below Other_Control is reached only by C1 controls.
    if (isControl(cp)) return QStringLiteral("um caractere de controle (%1)").arg(codeOf(cp));
    // Between quotes a non-breaking space reads as a plain one, and a
    // zero-width character or a C1 control as nothing at all.
    if (cp == 0x00A0) return QStringLiteral("um espaço não separável (%1)").arg(codeOf(cp));
    switch (QChar::category(cp)) {
    case QChar::Separator_Space:
        // The plain space shares this category but is shown between quotes like a visible
        // character.
        if (cp != u' ') return QStringLiteral("um espaço especial (%1)").arg(codeOf(cp));
        break;
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
    case QChar::Other_Control: return QStringLiteral("um caractere invisível (%1)").arg(codeOf(cp));
    default: break;
    }
    return QStringLiteral("\u201C%1\u201D (%2)").arg(QString::fromUcs4(&cp, 1), codeOf(cp));
}

}  // namespace cp1252
