#pragma once
// Windows-1252, the code page of the database connection and of the text
// files this system writes. Our own table rather than a platform codec, so the
// result never depends on how Qt or the C library was built.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// decode to the C1 control of the same value and encode back to it, so any
// byte string survives a decode/encode round trip unchanged.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace cp1252 {

// Byte -> UTF-16 code unit, all 256 entries.
extern const char16_t kToUnicode[256];

// The byte for one code point, or -1 when Windows-1252 has none.
int toByte(char32_t codePoint);
inline bool canEncode(char32_t codePoint) { return toByte(codePoint) >= 0; }

QString decode(QByteArrayView bytes);
QString decode(const char* data, qsizetype size);

// The first character that cannot be encoded: where it is (in UTF-16 code
// units) and which one it is (a whole code point, surrogate pairs joined).
struct Unmappable {
    qsizetype index = -1;
    char32_t codePoint = 0;
};

// Writes s as Windows-1252 into out (which has room for s.size() bytes; every
// encodable character takes one byte). Returns false at the first character
// that cannot be held and fills *bad; out then holds only the bytes before it.
bool encodeTo(QStringView s, char* out, Unmappable* bad = nullptr);

// Whole-string forms. encode() returns false and leaves out empty on failure.
bool encode(QStringView s, QByteArray& out, Unmappable* bad = nullptr);
Unmappable firstUnmappable(QStringView s);   // index -1 when every character fits
// For writers that must not fail: each unmappable character becomes `replacement`.
QByteArray encodeLossy(QStringView s, char replacement = '?');

// "“Ł” (U+0141)": how a refused character is named in messages. A control
// character is named by its code alone, "um caractere de controle (U+0000)":
// shown as it is, a line break or a NUL would cut the message. So is one the
// clerk could not see or would take for another: "um espaço não separável
// (U+00A0)", another space, or an invisible one (a zero-width space, a soft
// hyphen, a C1 control).
QString describe(char32_t codePoint);
// "U+0141".
QString codeOf(char32_t codePoint);

// A control character: below U+0020, or DEL. In a line it ends the record
// early (CR, LF), moves every field after it (tab, for a reader that splits
// on it) or is read as the end of the text (NUL): the bank or the agency then
// rejects the whole file, or reads an account or an amount from the wrong
// positions. No field of the system may hold one.
constexpr bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace cp1252
