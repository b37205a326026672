/*
 * Prepares one SQL command on the server, binds values to its parameters, runs it and turns the
 * returned rows into typed values. The constructor fixes the layout of two raw message buffers;
 * bind() encodes values into the input one, execute() sends it, and next() brings a row into the
 * output one, from which the typed getters decode. Reading a value therefore needs an execute()
 * and then a next() that returned true. Bindings survive execute(), so a command can run again
 * with just the changed parameters rebound. Server errors caught in the public methods pass
 * through fb::rethrow, while errors found here are thrown by fail().
 */
#include <QHash>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/db/FbInternal.h"
#include "platform/db/SqlParams.h"
#include "platform/text/Cp1252.h"

namespace db {

using namespace Firebird;

namespace {

// Days between the server's day zero (1858-11-17) and the Julian day count.
constexpr qint64 kJulianOffset = 2400001;
// Columns in this character set hold raw bytes: they are read as Blob values, not decoded as text,
// and short CHAR values bound as bytes are padded with zeros instead of blanks.
constexpr unsigned kCharsetOctets = 1;
// Piece size for blob traffic in both directions; readBlob() also puts a buffer of this size on
// the stack.
constexpr unsigned kBlobSegment = 32768;

// How a column's bytes become a Value, decided once at prepare.
enum class Kind : unsigned char {
    Text, Octets, Int, Scaled, Float, Double, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean, Null, Unsupported
};

// Expects the type code without its nullable bit. A negative scale is what separates decimals from
// integers: a NUMERIC(9,2) stored as SQL_LONG has scale -2 and becomes Scaled, while an INTEGER
// with scale 0 becomes Int. An unknown type does not fail here but when a non-null value of it is
// read, so the other columns of the row stay readable.
Kind kindOf(unsigned type, int subType, int scale, unsigned charset) {
    switch (type) {
    case SQL_VARYING:
    case SQL_TEXT: return charset == kCharsetOctets ? Kind::Octets : Kind::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return scale < 0 ? Kind::Scaled : Kind::Int;
    case SQL_FLOAT: return Kind::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Kind::Double;
    case SQL_TYPE_DATE: return Kind::Date;
    case SQL_TYPE_TIME: return Kind::Time;
    case SQL_TIMESTAMP: return Kind::Timestamp;
    case SQL_BLOB: return subType == isc_blob_text ? Kind::TextBlob : Kind::BinaryBlob;
    case SQL_BOOLEAN: return Kind::Boolean;
    case SQL_NULL: return Kind::Null;
    default: return Kind::Unsupported;
    }
}

// One input parameter or one result column. Inputs are reached through the offsets into inBuf;
// outputs through the direct pointers, which the Statement constructor sets once outBuf has its
// final size.
struct Field {
    unsigned type = 0;  // SQL_* without the nullable bit
    Kind kind = Kind::Unsupported;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    // Outputs: where the value and its NULL flag sit in the row buffer.
    const unsigned char* at = nullptr;
    const unsigned char* nullFlag = nullptr;
    // Meaningful when kind is Text; for another kind it stays 0, which is not that column's own
    // cache.
    unsigned textCache = 0;  // outputs: index of the column's TextCache
    QString label;  // for messages: "o campo NOME" / "o parâmetro 3"; for columns: the name
    QString field;  // inputs: the column or parameter name when known
};

// Short texts recently read from one column. Codes, periods, kinds and names
// repeat from row to row, and a repeat then costs a hash and a compare
// instead of an allocation and a decode; the rows also share one QString.
class TextCache {
public:
    // Must stay a multiple of 8, because Words is sized as kMaxBytes / 8: 40 bytes are exactly
    // five words.
    static constexpr qsizetype kMaxBytes = 40;

    // The cached text for these bytes (n <= kMaxBytes), or nullptr; `slot`
    // then tells store() where they go. Up to 7 bytes past data + n are read
    // (and ignored): the row buffer carries that much slack at its end.
    const QString* find(const char* data, qsizetype n, unsigned& slot) {
        // Left uninitialised on purpose: toWords() fills the first `count` words, and neither the
        // hash nor holds() looks beyond them.
        Words w;
        const int count = toWords(data, n, w);
        // Most often the column holds what it held in the row before: that
        // slot is tried before any hashing.
        if (holds(slots_[last_], w, count, n)) {
            slot = last_;
            return &slots_[last_].text;
        }
        // The length seeds the hash, since the zero padding of the last word alone would not tell
        // "A" from "A" followed by a zero byte.
        std::uint64_t h = std::uint64_t(n) * 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < count; ++i) h = (h ^ w[i]) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;  // short codes differ in few bits: spread them before taking the slot
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        // The mask works as a modulo because kSlots is a power of two: with 16 slots the low four
        // bits are kept, giving 0 to 15.
        slot = unsigned(h) & (kSlots - 1);
        // On a miss last_ stays where it was; the caller decodes the text and hands `slot` back to
        // store(), which moves it.
        if (!holds(slots_[slot], w, count, n)) return nullptr;
        last_ = slot;
        return &slots_[slot].text;
    }
    // Takes the slot from the preceding find() for the same bytes and overwrites what was there.
    // Two texts that share a slot just evict each other, at the cost of another decode. Words
    // beyond the new text may keep old content, which holds() does not compare.
    void store(unsigned slot, const char* data, qsizetype n, const QString& text) {
        Slot& s = slots_[slot];
        toWords(data, n, s.words);
        s.size = n;
        s.text = text;
        last_ = slot;
    }

private:
    static constexpr unsigned kSlots = 16;
    using Words = std::uint64_t[kMaxBytes / 8];
    // The bytes as 64-bit words, the last one masked to its bytes; returns how many.
    static int toWords(const char* data, qsizetype n, Words& w) {
        // Rounds up to whole words. For n = 10 this gives 2 words, of which the second has 2 bytes
        // of text, so the mask below keeps its low 16 bits. For n = 0 there are no words and
        // nothing is read.
        const int count = int((n + 7) / 8);
        for (int i = 0; i < count; ++i) std::memcpy(&w[i], data + i * 8, 8);
        // Without the mask, whatever follows the text in the row buffer would enter the hash and
        // the comparison, and equal texts would miss. A full last word (n % 8 == 0) must skip it,
        // as its tail is 0 and the mask would wipe the word.
        if (const int tail = int(n % 8); tail != 0) w[count - 1] &= (std::uint64_t(1) << (8 * tail)) - 1;
        return count;
    }
    struct Slot {
        QString text;
        // -1 marks an unused slot. No text has that length, so even the empty text misses until it
        // has been stored once.
        qsizetype size = -1;
        Words words = {};
    };
    // The size is compared first, which also guarantees that both sides have `count` meaningful
    // words.
    static bool holds(const Slot& s, const Words& w, int count, qsizetype n) {
        if (s.size != n) return false;
        for (int i = 0; i < count; ++i)
            if (s.words[i] != w[i]) return false;
        return true;
    }
    Slot slots_[kSlots];
    unsigned last_ = 0;
};

// Copies the server's description of a message into Fields, in message order, so that entry i
// describes parameter or column i + 1. Labels, pointers and cache indexes are left for the
// constructor to fill.
std::vector<Field> layout(ThrowStatusWrapper& st, IMessageMetadata* m) {
    std::vector<Field> out;
    const unsigned n = m->getCount(&st);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Field f;
        // Bit 0 flags a nullable field: clearing it turns 449 into 448 (SQL_VARYING), the form
        // that the switches on the type compare with.
        f.type = m->getType(&st, i) & ~1u;
        f.subType = m->getSubType(&st, i);
        f.scale = m->getScale(&st, i);
        f.length = m->getLength(&st, i);
        f.charset = m->getCharSet(&st, i);
        f.offset = m->getOffset(&st, i);
        f.nullOffset = m->getNullOffset(&st, i);
        f.kind = kindOf(f.type, f.subType, f.scale, f.charset);
        out.push_back(std::move(f));
    }
    return out;
}

// Copies instead of casting the pointer, so the value may sit at any offset of the byte buffer
// without breaking alignment or aliasing rules.
template <class T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Counterpart of load(). T decides how many bytes are written, so callers name it explicitly to
// match the field's type.
template <class T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// For errors detected on this side, hence the two zeros where no server code exists. `field` lets
// the receiver point at the offending input and stays empty when none is concerned.
[[noreturn]] void fail(ErrorKind k, const QString& msg, const QString& field = {}) {
    throw DbError(k, msg, 0, 0, field);
}

// The table follows the order of the alternatives in Value: 0 null, 1 integer, 2 decimal, 3 text,
// 4 date, 5 blob, 6 double, 7 date with time, 8 time. The switches on v.index() below use these
// same numbers, so reordering Value means changing them together.
QString typeName(const Value& v) {
    static const char* const names[] = {"nulo",  "inteiro", "decimal",   "texto", "data",
                                        "blob", "real",    "data e hora", "hora"};
    return QString::fromLatin1(names[v.index()]);
}

}  // namespace

// State behind a Statement. It keeps references to the transaction and to its connection's
// internals, so both must outlive it, destructor included. Server calls report through the
// connection's status wrapper c.st, which throws FbException on error.
struct Statement::Impl {
    Transaction& tra;
    Connection::Impl& c;
    ParsedSql parsed;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<Field> in, out;
    // Messages in the server's own layout. The Fields of `out` point into outBuf, so it must not
    // be resized after the constructor.
    std::vector<unsigned char> inBuf, outBuf;
    std::vector<QByteArray> blobs;      // per input: bytes of a bound blob, written at execute()
    // Nonzero where the matching entry of blobs has to be sent; bytes left from an earlier binding
    // are ignored while it is 0.
    std::vector<char> blobBound;
    QHash<QString, int> columnByName;  // upper-case name -> 1-based index
    // Mutable because the const getters fill it while reading.
    mutable std::vector<TextCache> textCache;  // one per text column of the result
    bool hasCursor = false;
    IResultSet* rs = nullptr;
    bool singletonPending = false;  // EXECUTE PROCEDURE / RETURNING: one row, no cursor
    // True while outBuf holds a row that may be read; column() refuses access otherwise.
    bool onRow = false;
    // Same number as out.size(), kept as unsigned so that column() can test both ends of the range
    // with one comparison.
    unsigned outCount = 0;

    explicit Impl(Transaction& t) : tra(t), c(t.connection().impl()) {}

    // Here rather than in ~Statement so that a failed prepare cleans up too.
    ~Impl() {
        // The cursor goes first, while the statement and the metadata it was opened with still
        // exist.
        closeCursor();
        if (inMeta) inMeta->release();
        if (outMeta) outMeta->release();
        if (stmt) {
            try {
                // A successful free() also gives up the interface; when it throws, the handle is
                // still ours and is released instead. closeCursor() follows the same pattern.
                stmt->free(&c.st);
            } catch (const FbException&) {
                stmt->release();
            }
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Asks the transaction for its handle at each use instead of keeping it, so one that has ended
    // gives a clear message rather than a stale pointer.
    ITransaction* activeTra() const {
        auto* h = static_cast<ITransaction*>(tra.handle());
        if (!h) fail(ErrorKind::Other, QStringLiteral("A transação não está ativa."));
        return h;
    }

    // Can be called in any state, repeatedly. The flags are reset even without a cursor, because
    // the single row of a RETURNING has none and must stop being readable too.
    void closeCursor() {
        onRow = false;
        singletonPending = false;
        if (!rs) return;
        try {
            rs->close(&c.st);
        } catch (const FbException&) {
            rs->release();
        }
        rs = nullptr;
    }

    // ------------------------------------------------------------ binding

    Field& param(int index) {
        // Parameters count from 1, as callers and messages do; in[] counts from 0.
        if (index < 1 || index > int(in.size()))
            fail(ErrorKind::Other, QStringLiteral("O comando não tem o parâmetro %1.").arg(index));
        return in[size_t(index - 1)];
    }

    // The server reads -1 as NULL and 0 as a value present. The data bytes are left alone, so
    // clearing the flag without writing a value would send what was there before.
    void setNull(const Field& f, bool null) { store<short>(&inBuf[f.nullOffset], null ? -1 : 0); }

    [[noreturn]] void wrongType(const Field& f, const Value& v) {
        fail(ErrorKind::Other,
             QStringLiteral("Um valor do tipo %1 não serve para %2.").arg(typeName(v), f.label));
    }

    // Windows-1252 (or UTF-8) bytes of s for a text field; refuses characters
    // the connection cannot carry and texts longer than the field.
    void putText(const Field& f, QStringView s) {
        // SQL_VARYING starts with a two-byte length and the text follows it; SQL_TEXT has the text
        // right at the offset.
        unsigned char* base = &inBuf[f.offset];
        char* dst = reinterpret_cast<char*>(f.type == SQL_VARYING ? base + 2 : base);
        qsizetype n = s.size();
        if (c.codec == fb::Codec::Cp1252) {
            // One character is one byte in this code page, so characters compare directly with the
            // field's length. "ABCDE" plus two blanks fits a length of 5 (n goes from 7 to 5);
            // "ABCDEFG" does not.
            if (n > qsizetype(f.length)) {
                // The server drops trailing blanks that do not fit; so do we.
                while (n > qsizetype(f.length) && s[n - 1] == u' ') --n;
                if (n > qsizetype(f.length)) {
                    // A text that is both too long and not encodable reports the character, since
                    // shortening it might not remove the problem.
                    const cp1252::Unmappable bad = cp1252::firstUnmappable(s);
                    if (bad.index >= 0) refuseCharacter(f, bad.codePoint);
                    tooLong(f, s.size());
                }
            }
            cp1252::Unmappable bad;
            if (!cp1252::encodeTo(s.left(n), dst, &bad)) refuseCharacter(f, bad.codePoint);
        } else {
            // Here the length limit counts bytes, so the text must be encoded before it can be
            // measured. Chopping blanks cannot split a character, as a blank is a single byte.
            QByteArray u = s.toUtf8();
            while (u.size() > qsizetype(f.length) && u.endsWith(' ')) u.chop(1);
            if (u.size() > qsizetype(f.length)) tooLong(f, s.size());
            n = u.size();
            std::memcpy(dst, u.constData(), size_t(n));
        }
        // A varying field carries its length in front; a fixed one has none, so the rest is filled
        // with blanks, which also covers what a longer earlier value left there.
        if (f.type == SQL_VARYING)
            store<unsigned short>(base, static_cast<unsigned short>(n));
        else
            std::memset(dst + n, ' ', f.length - size_t(n));
    }

    // Bytes go in as they are, without transcoding. Unlike putText() nothing is trimmed to make
    // them fit, because a trailing 0x20 may be data.
    void putBytes(const Field& f, const QByteArray& b) {
        unsigned char* base = &inBuf[f.offset];
        qsizetype n = b.size();
        if (n > qsizetype(f.length)) tooLong(f, n);
        unsigned char* dst = f.type == SQL_VARYING ? base + 2 : base;
        std::memcpy(dst, b.constData(), size_t(n));
        // Two bytes AB CD bound to a four-byte OCTETS column are sent as AB CD 00 00; in a column
        // of another character set the filler is blanks.
        if (f.type == SQL_VARYING)
            store<unsigned short>(base, static_cast<unsigned short>(n));
        else
            std::memset(dst + n, f.charset == kCharsetOctets ? 0 : ' ', f.length - size_t(n));
    }

    [[noreturn]] void refuseCharacter(const Field& f, char32_t cp) {
        fail(ErrorKind::Transliteration,
             QStringLiteral("O texto para %1 contém o caractere %2, que o banco de dados (Windows-1252) não aceita.")
                 .arg(f.label, cp1252::describe(cp)),
             f.field);
    }

    // Under UTF-8 the field length is in bytes with four reserved per character, so a VARCHAR(10)
    // has length 40 and the message says 10.
    [[noreturn]] void tooLong(const Field& f, qsizetype size) {
        fail(ErrorKind::Overflow,
             QStringLiteral("O texto para %1 tem %2 caracteres; cabem no máximo %3.")
                 .arg(f.label)
                 .arg(size)
                 .arg(c.codec == fb::Codec::Utf8 ? f.length / 4 : f.length),
             f.field);
    }

    [[noreturn]] void tooLarge(const Field& f, const QString& shown) {
        fail(ErrorKind::Overflow, QStringLiteral("O valor %1 não cabe em %2.").arg(shown, f.label), f.field);
    }

    // Brings a value to exactly `scale` decimal places. Blank text is reported through isNullOut,
    // with a zero-initialised Decimal the caller must not store. An overflow while rescaling, from
    // whichever source type, becomes the "does not fit" message that names the field.
    Decimal numberFrom(const Field& f, const Value& v, int scale, bool& isNullOut) {
        isNullOut = false;
        try {
            switch (v.index()) {
            case 1: return Decimal(std::get<qint64>(v), 0).rescaled(scale);
            case 2: return std::get<Decimal>(v).rescaled(scale);
            case 6: return Decimal::fromDouble(std::get<double>(v), scale);
            case 3: {
                const QString t = std::get<QString>(v).trimmed();
                if (t.isEmpty()) {
                    isNullOut = true;
                    return {};
                }
                try {
                    return Decimal::parse(t).rescaled(scale);
                } catch (const std::invalid_argument&) {
                    fail(ErrorKind::Other, QStringLiteral("O valor \u201C%1\u201D para %2 não é um número.").arg(t, f.label),
                         f.field);
                }
            }
            default: wrongType(f, v);
            }
        } catch (const std::overflow_error&) {
            tooLarge(f, toText(v));
        }
    }

    void putNumber(const Field& f, const Value& v) {
        bool null = false;
        // The server's scale is negative, the Decimal's is positive. 12.5 for a NUMERIC(9,2) is
        // brought to 2 places and stored as the integer 1250.
        const Decimal d = numberFrom(f, v, -f.scale, null);
        if (null) return setNull(f, true);
        const qint64 u = d.units();
        unsigned char* p = &inBuf[f.offset];
        switch (f.type) {
        case SQL_SHORT:
            // The limits apply to the scaled units, not to the number as written: 400 in a
            // SMALLINT-based column of scale -2 is 40000 units, above 32767, and is refused.
            // Without the test the cast would wrap silently.
            if (u < std::numeric_limits<short>::min() || u > std::numeric_limits<short>::max()) tooLarge(f, toText(v));
            store<short>(p, short(u));
            break;
        case SQL_LONG:
            if (u < std::numeric_limits<ISC_LONG>::min() || u > std::numeric_limits<ISC_LONG>::max())
                tooLarge(f, toText(v));
            store<ISC_LONG>(p, ISC_LONG(u));
            break;
        // units() is already 64 bits wide, so no range test is needed; an overflow would have
        // shown up while rescaling.
        default: store<ISC_INT64>(p, u); break;
        }
    }

    // Text is parsed by numberFrom() so that blank and malformed input behave as they do for the
    // integer and decimal types: blank gives NULL, a non-number is an error.
    void putFloat(const Field& f, const Value& v) {
        double x = 0;
        switch (v.index()) {
        case 1: x = double(std::get<qint64>(v)); break;
        case 2: x = std::get<Decimal>(v).toDouble(); break;
        case 6: x = std::get<double>(v); break;
        case 3: {
            bool null = false;
            x = numberFrom(f, v, Decimal::kMaxScale, null).toDouble();
            if (null) return setNull(f, true);
            break;
        }
        default: wrongType(f, v);
        }
        if (f.type == SQL_FLOAT)
            store<float>(&inBuf[f.offset], float(x));
        else
            store<double>(&inBuf[f.offset], x);
    }

    // Day zero maps to 0: 1858-11-17 is Julian day 2400001. 2000-01-01 is 2451545 and gives 51544.
    static ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kJulianOffset); }
    // The server counts time in tenths of a millisecond: 00:00:01.500 is 1500 ms and is stored as
    // 15000.
    static ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

    // Returns an invalid QDateTime for blank text, which the caller writes as NULL; text that is
    // present but unreadable is an error instead. Plain dates and times do not come here,
    // putDateTime() having dealt with them.
    QDateTime timestampFrom(const Field& f, const Value& v) {
        switch (v.index()) {
        case 7: return std::get<QDateTime>(v);
        case 3: {
            const QString t = std::get<QString>(v).trimmed();
            if (t.isEmpty()) return {};
            QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
            // Text that is not ISO gets a second chance as a date in the forms toDate() accepts,
            // taken at midnight.
            if (!dt.isValid()) dt = QDateTime(toDate(v), QTime(0, 0));
            if (!dt.isValid()) fail(ErrorKind::Other, QStringLiteral("O valor \u201C%1\u201D para %2 não é uma data.").arg(t, f.label));
            return dt;
        }
        default: wrongType(f, v);
        }
    }

    void putDateTime(const Field& f, const Value& v) {
        unsigned char* p = &inBuf[f.offset];
        // A plain date or time is written as it stands: going through a local
        // QDateTime would ask the C library for the time zone (a file lookup)
        // on every row, and could move a midnight that a clock change skips.
        if (v.index() == 4 || v.index() == 8) {
            const QDate* d = std::get_if<QDate>(&v);
            const QTime* t = std::get_if<QTime>(&v);
            // An invalid QDate or QTime stands for "no value" and becomes NULL.
            if (d ? !d->isValid() : !t->isValid()) return setNull(f, true);
            // The half that the value lacks gets a fixed filling: a lone time bound to a TIMESTAMP
            // takes the server's day zero, a lone date takes 00:00.
            const ISC_DATE data = d ? encodeDate(*d) : encodeDate(QDate(1858, 11, 17));
            const ISC_TIME hora = t ? encodeTime(*t) : 0;
            if (f.type == SQL_TYPE_DATE) store<ISC_DATE>(p, data);
            else if (f.type == SQL_TYPE_TIME) store<ISC_TIME>(p, hora);
            else store<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{data, hora});
            return;
        }
        const QDateTime dt = timestampFrom(f, v);
        if (!dt.isValid()) return setNull(f, true);
        if (f.type == SQL_TYPE_DATE) {
            store<ISC_DATE>(p, encodeDate(dt.date()));
        } else if (f.type == SQL_TYPE_TIME) {
            store<ISC_TIME>(p, encodeTime(dt.time()));
        } else {
            ISC_TIMESTAMP ts{encodeDate(dt.date()), encodeTime(dt.time())};
            store<ISC_TIMESTAMP>(p, ts);
        }
    }

    // Just keeps the encoded bytes. A blob has to be created inside a transaction, so writeBlobs()
    // sends it at execute() and fills in the id that the input message carries.
    void putBlob(int index, const Field& f, const Value& v) {
        QByteArray& b = blobs[size_t(index - 1)];
        if (const auto* bl = std::get_if<Blob>(&v)) {
            b = bl->bytes;
        } else {
            const QString s = toText(v);
            if (c.codec == fb::Codec::Utf8) {
                b = s.toUtf8();
            } else {
                cp1252::Unmappable bad;
                if (!cp1252::encode(s, b, &bad)) refuseCharacter(f, bad.codePoint);
            }
        }
        blobBound[size_t(index - 1)] = 1;
    }

    // Accepts 1, S, T, TRUE and SIM in any case and with blanks around; other text, the empty one
    // included, counts as false. Of the remaining types just integers and decimals are accepted.
    void putBoolean(const Field& f, const Value& v) {
        bool b = false;
        if (const auto* s = std::get_if<QString>(&v)) {
            const QString t = s->trimmed().toUpper();
            b = t == u"1" || t == u"S" || t == u"T" || t == u"TRUE" || t == u"SIM";
        } else if (v.index() == 1 || v.index() == 2) {
            b = toInt(v) != 0;
        } else {
            wrongType(f, v);
        }
        store<FB_BOOLEAN>(&inBuf[f.offset], b ? FB_TRUE : FB_FALSE);
    }

    void bind(int index, const Value& v) {
        const Field& f = param(index);
        // Must come before the null test: rebinding a blob parameter to null would otherwise still
        // send the earlier bytes at execute().
        blobBound[size_t(index - 1)] = 0;
        if (v.index() == 0) return setNull(f, true);
        // Cleared before the value is written because the put functions may set it again, for
        // instance when blank text is bound to a numeric field.
        setNull(f, false);
        switch (f.type) {
        case SQL_VARYING:
        case SQL_TEXT:
            switch (v.index()) {
            case 3: return putText(f, std::get<QString>(v));
            case 5: return putBytes(f, std::get<Blob>(v).bytes);
            case 4:
                // Keeps an invalid date from being stored as text; it becomes NULL here as it does
                // in a date field.
                if (!std::get<QDate>(v).isValid()) return setNull(f, true);
                return putText(f, toText(v));
            default: return putText(f, toText(v));
            }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: return putNumber(f, v);
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return putFloat(f, v);
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP: return putDateTime(f, v);
        case SQL_BLOB: return putBlob(index, f, v);
        case SQL_BOOLEAN: return putBoolean(f, v);
        // Null returned before the switch, so it can be bound even to a parameter whose type has
        // no encoder here.
        default:
            fail(ErrorKind::Other, QStringLiteral("Tipo de parâmetro %1 não suportado em %2.").arg(f.type).arg(f.label));
        }
    }

    // Runs at each execute() and creates new blobs from the retained bytes, so repeating a command
    // does not reuse an earlier blob id. Parameters that are null or not blobs are skipped.
    void writeBlobs(ITransaction* t) {
        for (size_t i = 0; i < in.size(); ++i) {
            if (!blobBound[i]) continue;
            const QByteArray& b = blobs[i];
            ISC_QUAD id;
            IBlob* blob = c.att->createBlob(&c.st, t, &id, 0, nullptr);
            try {
                // 70000 bytes go out as 32768, 32768 and 4464. An empty value sends no segment and
                // yields an empty blob, which is not NULL.
                for (qsizetype at = 0; at < b.size(); at += kBlobSegment)
                    blob->putSegment(&c.st, unsigned(std::min<qsizetype>(kBlobSegment, b.size() - at)), b.constData() + at);
                blob->close(&c.st);
            } catch (const FbException&) {
                // A cancel that fails too (the link is gone) must neither hide
                // the first error nor keep the blob's handle.
                try {
                    blob->cancel(&c.st);
                } catch (const FbException&) {
                    blob->release();
                }
                throw;
            }
            // The message carries the id alone, so it must be in inBuf before the command is sent.
            store<ISC_QUAD>(&inBuf[in[i].offset], id);
        }
    }

    // ------------------------------------------------------------ reading

    const Field& column(int i) const {
        // One unsigned comparison covers both ends: i = 0 wraps to 4294967295, which is not below
        // outCount. The check lives here because the getters read straight from the row buffer.
        if (unsigned(i - 1) >= outCount || !onRow) [[unlikely]]
            noColumn(i);
        return out[size_t(i - 1)];
    }

    // Kept apart from column() so the failing case adds no code to the fast path. It repeats the
    // range test to choose the message: a bad index is reported even when there is no row.
    [[noreturn]] void noColumn(int i) const {
        if (i < 1 || i > int(out.size()))
            fail(ErrorKind::Other, QStringLiteral("O resultado não tem a coluna %1.").arg(i));
        fail(ErrorKind::Other, QStringLiteral("Não há linha corrente."));
    }

    static bool nullAt(const Field& f) { return load<short>(f.nullFlag) != 0; }

    // Inline: a text column costs the caller no call when its text is cached.
    [[gnu::always_inline]] QString textAt(const Field& f) const {
        const unsigned char* p = f.at;
        const char* data;
        qsizetype n;
        if (f.type == SQL_VARYING) {
            n = load<unsigned short>(p);
            data = reinterpret_cast<const char*>(p + 2);
        } else {
            // CHAR comes back padded to its length; the blanks are not the value's.
            n = f.length;
            data = reinterpret_cast<const char*>(p);
            while (n > 0 && data[n - 1] == ' ') --n;
        }
        if (n > TextCache::kMaxBytes) [[unlikely]]
            return decodeText(data, n);
        // One character (the many one-letter flags and kinds) is the decoding
        // table's own entry: nothing to allocate, no count to keep.
        if (n == 1 && (c.codec == fb::Codec::Cp1252 || static_cast<unsigned char>(*data) < 0x80))
            return QString::fromRawData(reinterpret_cast<const QChar*>(cp1252::kToUnicode + static_cast<unsigned char>(*data)), 1);
        // What arrives here has no bytes, or up to kMaxBytes of them. The empty text is cached
        // like the others, with size 0 and no words to compare.
        TextCache& cache = textCache[f.textCache];
        unsigned slot;
        if (const QString* hit = cache.find(data, n, slot)) [[likely]]
            return *hit;
        return firstSeen(cache, slot, data, n);
    }

    // The slow half of textAt(), kept out of line because textAt() is forced inline into its
    // callers. `slot` has to come from the find() that has just missed for these same bytes.
    [[gnu::noinline]] QString firstSeen(TextCache& cache, unsigned slot, const char* data, qsizetype n) const {
        QString s = decodeText(data, n);
        cache.store(slot, data, n, s);
        return s;
    }

    QString decodeText(const char* data, qsizetype n) const {
        return c.codec == fb::Codec::Utf8 ? QString::fromUtf8(data, n) : cp1252::decode(data, n);
    }

    // A fixed-length column returns its full length, padding included, since for raw bytes the
    // filler cannot be told from data.
    static QByteArray bytesAt(const Field& f) {
        const unsigned char* p = f.at;
        if (f.type == SQL_VARYING) return QByteArray(reinterpret_cast<const char*>(p + 2), load<unsigned short>(p));
        return QByteArray(reinterpret_cast<const char*>(p), f.length);
    }

    // Goes back to the server, so it needs an active transaction even though the row is already
    // here, and costs that trip each time the column is read.
    QByteArray readBlob(const Field& f) const {
        ISC_QUAD id = load<ISC_QUAD>(f.at);
        QByteArray bytes;
        IBlob* blob = c.att->openBlob(&c.st, activeTra(), &id, 0, nullptr);
        try {
            char buf[kBlobSegment];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(&c.st, sizeof buf, buf, &got);
                // RESULT_SEGMENT means the segment was larger than the buffer and the rest follows
                // with the next call, so it counts as data just like RESULT_OK. Another result
                // ends the blob; errors arrive as exceptions.
                if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) break;
                bytes.append(buf, got);
            }
            blob->close(&c.st);
        } catch (const FbException&) {
            // Covers a failing close() as well as a failing read, so the handle is given up before
            // the error goes on to value(), which translates it.
            blob->release();
            throw;
        }
        return bytes;
    }

    // Returns the stored integer without applying the scale: 12.50 in a NUMERIC(9,2) gives 1250.
    // Meant for Int and Scaled columns, as another type would be read as 64 bits.
    static qint64 scaledAt(const Field& f) {
        const unsigned char* p = f.at;
        switch (f.type) {
        case SQL_SHORT: return load<short>(p);
        case SQL_LONG: return load<ISC_LONG>(p);
        default: return load<ISC_INT64>(p);
        }
    }

    static QDate dateOf(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianOffset); }
    // Drops the last digit, which QTime cannot hold: 15009 tenths of a millisecond become 1500 ms.
    static QTime timeOf(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

    // The common kinds inline; the rest out of line, so the hot path stays small.
    Value valueAt(const Field& f) const {
        // The flag has to be looked at first: for a NULL column the data bytes mean nothing.
        if (nullAt(f)) return {};
        switch (f.kind) {
        case Kind::Text: return textAt(f);
        case Kind::Scaled: return Decimal(scaledAt(f), -f.scale);
        case Kind::Int: return qint64(scaledAt(f));
        case Kind::Date: return dateOf(load<ISC_DATE>(f.at));
        default: return rareValueAt(f);
        }
    }

    // Handles the full list of kinds, the common ones too, so it gives a right answer whichever
    // kind it is called with.
    [[gnu::noinline]] Value rareValueAt(const Field& f) const {
        const unsigned char* p = f.at;
        switch (f.kind) {
        case Kind::Text: return textAt(f);
        case Kind::Scaled: return Decimal(scaledAt(f), -f.scale);
        case Kind::Int: return qint64(scaledAt(f));
        case Kind::Octets: return Blob{bytesAt(f)};
        case Kind::Float: return double(load<float>(p));
        case Kind::Double: return load<double>(p);
        case Kind::Date: return dateOf(load<ISC_DATE>(p));
        case Kind::Time: return timeOf(load<ISC_TIME>(p));
        case Kind::Timestamp: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            return QDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time));
        }
        case Kind::TextBlob: {
            // The whole blob is joined before decoding, because a segment may end in the middle of
            // a UTF-8 character.
            const QByteArray b = readBlob(f);
            return c.codec == fb::Codec::Utf8 ? QString::fromUtf8(b) : cp1252::decode(b);
        }
        case Kind::BinaryBlob: return Blob{readBlob(f)};
        // Value has no boolean alternative, so callers get the integer 1 or 0.
        case Kind::Boolean: return qint64(load<FB_BOOLEAN>(p) ? 1 : 0);
        case Kind::Null: return {};
        case Kind::Unsupported: break;
        }
        fail(ErrorKind::Other, QStringLiteral("Tipo de coluna %1 não suportado em %2.").arg(f.type).arg(f.label));
    }
};

// ---------------------------------------------------------------- Statement

Statement::Statement(Transaction& t, const QString& sql) : d(std::make_unique<Impl>(t)) {
    Impl& s = *d;
    s.parsed = parseSqlParams(sql);
    QByteArray text;
    if (s.c.codec == fb::Codec::Utf8) {
        text = s.parsed.sql.toUtf8();
    } else {
        cp1252::Unmappable bad;
        if (!cp1252::encode(s.parsed.sql, text, &bad))
            fail(ErrorKind::Transliteration,
                 QStringLiteral("O comando SQL contém o caractere %1, que o banco de dados (Windows-1252) não aceita.")
                     .arg(cp1252::describe(bad.codePoint)));
    }
    try {
        s.stmt = s.c.att->prepare(&s.c.st, s.activeTra(), unsigned(text.size()), text.constData(), 3,
                                  IStatement::PREPARE_PREFETCH_METADATA);
        // Decides how execute() runs the command: through a cursor fetched row by row, or in a
        // single call.
        s.hasCursor = (s.stmt->getFlags(&s.c.st) & IStatement::FLAG_HAS_CURSOR) != 0;
        s.inMeta = s.stmt->getInputMetadata(&s.c.st);
        s.outMeta = s.stmt->getOutputMetadata(&s.c.st);
        s.in = layout(s.c.st, s.inMeta);
        s.out = layout(s.c.st, s.outMeta);
        s.inBuf.assign(s.inMeta->getMessageLength(&s.c.st), 0);
        s.outBuf.assign(s.outMeta->getMessageLength(&s.c.st) + 8, 0);  // slack for TextCache
        s.outCount = unsigned(s.out.size());
        for (Field& f : s.out) {  // the buffer never moves after this
            if (f.kind == Kind::Text) {
                // An index rather than a pointer, because the vector can still reallocate while
                // later columns add their caches.
                f.textCache = unsigned(s.textCache.size());
                s.textCache.emplace_back();
            }
            f.at = s.outBuf.data() + f.offset;
            f.nullFlag = s.outBuf.data() + f.nullOffset;
        }
        for (unsigned i = 0; i < s.out.size(); ++i) {
            Field& f = s.out[i];
            f.label = fb::decodeLoose(s.outMeta->getAlias(&s.c.st, i));
            if (f.label.isEmpty()) f.label = fb::decodeLoose(s.outMeta->getField(&s.c.st, i));
            // With repeated names the first column wins: for SELECT A.ID, B.ID a lookup of "ID"
            // finds column 1, and the second is reachable by its number. Keys are upper case to
            // make lookups ignore case.
            if (!s.columnByName.contains(f.label.toUpper())) s.columnByName.insert(f.label.toUpper(), int(i) + 1);
        }
        for (unsigned i = 0; i < s.in.size(); ++i) {
            Field& f = s.in[i];
            // The server does not name input fields; the statement text usually does.
            auto at = [](const QStringList& l, unsigned k) { return k < unsigned(l.size()) ? l[int(k)] : QString(); };
            // The most telling name is taken first: the column from the SQL text, then the
            // marker's own name, then what the server reports. For "WHERE T.A = :X" the label is
            // "o campo A". With none of them the label falls back to the parameter's number.
            f.field = at(s.parsed.markerColumns, i);
            if (f.field.isEmpty()) f.field = at(s.parsed.markerNames, i);
            if (f.field.isEmpty()) f.field = fb::decodeLoose(s.inMeta->getField(&s.c.st, i));
            f.label = f.field.isEmpty() ? QStringLiteral("o parâmetro %1").arg(i + 1)
                                        : QStringLiteral("o campo %1").arg(f.field);
        }
    } catch (const FbException& e) {
        fb::rethrow(e);
    }
    s.blobs.resize(s.in.size());
    s.blobBound.assign(s.in.size(), 0);
    // Needed because inBuf starts as zeros and a zero null flag means "value present": a parameter
    // left unbound would go out as 0 or an empty text instead of NULL.
    clearBindings();
}

Statement::~Statement() = default;

int Statement::paramCount() const { return int(d->in.size()); }
QStringList Statement::paramNames() const { return d->parsed.names; }

void Statement::bind(int index, const Value& v) { d->bind(index, v); }

// A name used several times in the text has several markers, and each gets the value encoded for
// its own field type. Names are matched in upper case, as the parser stores them.
void Statement::bind(const QString& name, const Value& v) {
    const qsizetype at = d->parsed.names.indexOf(name.toUpper());
    if (at < 0) fail(ErrorKind::Other, QStringLiteral("O comando não tem o parâmetro :%1.").arg(name));
    for (int pos : d->parsed.positions[size_t(at)]) d->bind(pos, v);
}

// Sets the parameters to NULL rather than leaving them undefined, so a command can be executed
// with some of them not bound.
void Statement::clearBindings() {
    for (const Field& f : d->in) d->setNull(f, true);
    std::fill(d->blobBound.begin(), d->blobBound.end(), 0);
}

namespace statement {
// Held in a function so that it is built on first use, whatever the order in which other static
// objects are initialised.
ExecutionObserver& observer() {
    static ExecutionObserver o;
    return o;
}
// Set while the observer runs on this thread. A statement that the observer itself executes is
// then not reported, which would otherwise recurse without end.
thread_local bool observing = false;
}  // namespace statement

void setExecutionObserver(ExecutionObserver o) { statement::observer() = std::move(o); }

void Statement::execute() {
    Impl& s = *d;
    if (statement::observer() && !statement::observing) {
        statement::observing = true;
        // Clears the flag when the block is left, even by an exception from the observer;
        // otherwise this thread would stop reporting.
        struct Reset {
            ~Reset() { statement::observing = false; }
        } reset;
        statement::observer()(s.parsed.sql);
    }
    // Ends the previous run: its cursor is closed and its row is no longer readable before the new
    // one starts.
    s.closeCursor();
    ITransaction* t = s.activeTra();
    try {
        // Has to precede both calls below, since they send inBuf and the blob ids are written into
        // it here.
        s.writeBlobs(t);
        if (s.hasCursor) {
            s.rs = s.stmt->openCursor(&s.c.st, t, s.inMeta, s.inBuf.data(), s.outMeta, 0);
        } else {
            // Without a cursor the output row, if there is one, lands in outBuf during this very
            // call. singletonPending then makes next() hand it out once.
            s.stmt->execute(&s.c.st, t, s.inMeta, s.inBuf.data(), s.out.empty() ? nullptr : s.outMeta,
                            s.out.empty() ? nullptr : s.outBuf.data());
            s.singletonPending = !s.out.empty();
        }
    } catch (const FbException& e) {
        fb::rethrow(e);
    }
}

// Advances to a row and says whether there is one. The single row of a command without a cursor is
// returned by the first call; the second finds no cursor and returns false. Called before
// execute() it also returns false.
bool Statement::next() {
    Impl& s = *d;
    if (s.singletonPending) {
        s.singletonPending = false;
        s.onRow = true;
        return true;
    }
    if (!s.rs) {
        s.onRow = false;
        return false;
    }
    try {
        // Overwrites outBuf, so what the getters return must be taken before moving on.
        if (s.rs->fetchNext(&s.c.st, s.outBuf.data()) == IStatus::RESULT_OK) {
            s.onRow = true;
            return true;
        }
    } catch (const FbException& e) {
        s.onRow = false;
        fb::rethrow(e);
    }
    // The last row has gone by: the cursor is closed at once instead of waiting for the
    // destructor, and reading a column now fails with "no current row".
    s.closeCursor();
    return false;
}

int Statement::affected() const {
    try {
        return int(d->stmt->getAffectedRecords(&d->c.st));
    } catch (const FbException& e) {
        fb::rethrow(e);
    }
}

int Statement::columnCount() const { return int(d->out.size()); }

// An index out of range gives an empty name instead of an error, unlike the getters that read
// values.
QString Statement::columnName(int i) const {
    if (i < 1 || i > int(d->out.size())) return {};
    return d->out[size_t(i - 1)].label;
}

// Returns 0 for an unknown name, which cannot clash with a column because they count from 1.
int Statement::columnIndex(const QString& name) const { return d->columnByName.value(name.toUpper(), 0); }

Value Statement::value(int i) const {
    // Reading a blob talks to the server, so even a getter can meet a server error that needs
    // translating.
    try {
        return d->valueAt(d->column(i));
    } catch (const FbException& e) {
        fb::rethrow(e);
    }
}

Value Statement::value(const QString& name) const {
    const int i = columnIndex(name);
    if (i == 0) fail(ErrorKind::UnknownObject, QStringLiteral("O resultado não tem a coluna %1.").arg(name));
    return value(i);
}

bool Statement::isNull(int i) const { return d->nullAt(d->column(i)); }

// NULL gives a null QString. Text columns skip the trip through Value; other kinds are converted
// from it.
QString Statement::text(int i) const {
    const Field& f = d->column(i);
    if (d->nullAt(f)) return {};
    if (f.kind == Kind::Text) return d->textAt(f);
    return toText(value(i));
}

// NULL reads as 0; isNull() is what tells it from a stored zero. Decimal columns are not taken
// raw, since 12.50 would come out as 1250, but go through toInt().
qint64 Statement::integer(int i) const {
    const Field& f = d->column(i);
    if (d->nullAt(f)) return 0;
    if (f.kind == Kind::Int) return Impl::scaledAt(f);
    return toInt(value(i));
}

Decimal Statement::decimal(int i) const {
    const Field& f = d->column(i);
    if (d->nullAt(f)) return {};
    // Integers take the same path as decimals: with scale 0 the stored units are the number
    // itself.
    if (f.kind == Kind::Int || f.kind == Kind::Scaled) return Decimal(Impl::scaledAt(f), -f.scale);
    return toDecimal(value(i));
}

// NULL gives an invalid QDate. A column of another type, such as a TIMESTAMP, is converted by
// toDate().
QDate Statement::date(int i) const {
    const Field& f = d->column(i);
    if (d->nullAt(f)) return {};
    if (f.kind == Kind::Date) return Impl::dateOf(load<ISC_DATE>(f.at));
    return toDate(value(i));
}

}  // namespace db
