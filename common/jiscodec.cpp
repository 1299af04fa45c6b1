// EUC-JP and ISO-2022-JP: the two encodings of JIS X 0208 besides CP932, read and written
// through tables gathered once from iconv, as CP932 is (codec.cpp).
#include "codec.h"

#include "codecparts.h"
#include "largebuffer.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <iconv.h>
#include <optional>
#include <vector>

using namespace codecparts;

namespace {

constexpr uchar kEscape = 0x1B;
constexpr uchar kShiftOut = 0x0E;
constexpr uchar kShiftIn = 0x0F;
constexpr char16_t kFirstHalfWidthKatakana = 0xFF61;
constexpr char16_t kLastHalfWidthKatakana = 0xFF9F;
constexpr char16_t kYen = 0x00A5;
constexpr char16_t kOverline = 0x203E;

// EUC-JP codes packed into 16 bits: a single byte as itself, 8E xx as 0x8Exx, two bytes A1A1..FEFE
// as themselves, and the three bytes 8F xx yy of JIS X 0212 as (xx yy) less 0x8080, which no other
// code uses (0x2121..0x7E7E).
quint16 packedThreeByteCode(uchar first, uchar second)
{
    return static_cast<quint16>((first & 0x7F) << 8 | (second & 0x7F));
}

bool isThreeByteCode(quint16 code)
{
    return code >= 0x2121 && code <= 0x7E7E;
}

bool isEucByte(uchar b)
{
    return b >= 0xA1 && b <= 0xFE;
}

// EUC-JP-MS as glibc's iconv reads and writes it. The C1 bytes 0x80..0x9F, which it reads as C1
// controls, are left out: no page holds them as text, and as placeholders they tell a CP932 page
// from an EUC-JP one.
struct EucJpTable : CodeMap
{
    std::array<char16_t, 0x80> single;
    std::array<bool, 0x80> isSingle;
    // Packed multi-byte code -> character; 0 when it is none.
    std::vector<char16_t> character = std::vector<char16_t>(0x10000, 0);
};

EucJpTable buildEucJpTable()
{
    EucJpTable table;
    table.isSingle.fill(false);
    table.single.fill(0);
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    const char *name = "EUC-JP-MS";
    iconv_t decoder = iconv_open("UTF-16LE", name);
    if (decoder == none) {
        name = "EUC-JP";
        decoder = iconv_open("UTF-16LE", name);
    }
    const iconv_t encoder = iconv_open(name, "UTF-16LE");
    if (decoder == none || encoder == none) {
        // Without EUC-JP in the system only ASCII is text; every other byte is still kept.
        for (int b = 0; b < 0x80; ++b) {
            table.isSingle[b] = true;
            table.single[b] = static_cast<char16_t>(b);
            table.code[b] = static_cast<quint16>(b);
        }
    } else {
        CodeMapBuilder codes(&table);
        for (int b = 0; b < 0x80; ++b) {
            const char byte = static_cast<char>(b);
            const int c = ConvertOne(decoder, &byte, 1);
            if (c < 0)
                continue;
            table.isSingle[b] = true;
            table.single[b] = static_cast<char16_t>(c);
            codes.add(static_cast<char16_t>(c), static_cast<quint16>(b));
        }
        const auto addCode = [&](const char *bytes, size_t size, quint16 code) {
            const int c = ConvertOne(decoder, bytes, size);
            if (c <= 0)
                return;
            table.character[code] = static_cast<char16_t>(c);
            codes.add(static_cast<char16_t>(c), code);
        };
        for (int first = 0xA1; first <= 0xFE; ++first) {
            for (int second = 0xA1; second <= 0xFE; ++second) {
                const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
                addCode(bytes, 2, static_cast<quint16>(first << 8 | second));
            }
        }
        for (int second = 0xA1; second <= 0xFE; ++second) {
            const char bytes[2] = {'\x8E', static_cast<char>(second)};
            addCode(bytes, 2, static_cast<quint16>(0x8E00 | second));
        }
        for (int first = 0xA1; first <= 0xFE; ++first) {
            for (int second = 0xA1; second <= 0xFE; ++second) {
                const char bytes[3] = {'\x8F', static_cast<char>(first), static_cast<char>(second)};
                addCode(bytes, 3, packedThreeByteCode(first, second));
            }
        }
        codes.finish([encoder](char16_t c) {
            const QByteArray bytes = IconvBytes(encoder, c);
            const auto byte = [&bytes](int i) { return static_cast<uchar>(bytes[i]); };
            if (bytes.size() == 1)
                return static_cast<quint16>(byte(0));
            if (bytes.size() == 2)
                return static_cast<quint16>(byte(0) << 8 | byte(1));
            if (bytes.size() == 3 && byte(0) == 0x8F)
                return packedThreeByteCode(byte(1), byte(2));
            return kNoCode;
        });
    }
    if (decoder != none)
        iconv_close(decoder);
    if (encoder != none)
        iconv_close(encoder);
    table.indexCodes();
    return table;
}

const EucJpTable &eucJpTable()
{
    static const EucJpTable table = buildEucJpTable();
    return table;
}

// The kinds of code that EUC-JP has twice: NEC row 13 beside JIS row 2 and the IBM extensions in
// JIS X 0212.
enum EucCodeKind { EucJisCode, EucNecRow13Code, EucSupplementaryCode };

int kindOfEucCode(quint16 code)
{
    if (isThreeByteCode(code))
        return EucSupplementaryCode;
    if (code >> 8 == 0xAD)
        return EucNecRow13Code;
    return EucJisCode;
}

// The character of a multi-byte EUC-JP code at p, and its length; 0 when there is none.
int eucCodeAt(const EucJpTable &table, const uchar *p, const uchar *end, char16_t *c, quint16 *code)
{
    const uchar b = *p;
    if (b == 0x8F) {
        if (end - p < 3 || !isEucByte(p[1]) || !isEucByte(p[2]))
            return 0;
        *code = packedThreeByteCode(p[1], p[2]);
        *c = table.character[*code];
        return *c ? 3 : 0;
    }
    if (b != 0x8E && !isEucByte(b))
        return 0;
    if (end - p < 2 || !isEucByte(p[1]))
        return 0;
    *code = static_cast<quint16>(b << 8 | p[1]);
    *c = table.character[*code];
    return *c ? 2 : 0;
}

// Bytes in the output for each code: single, two or three bytes.
char *writeEucCode(char *o, quint16 code)
{
    if (code < 0x100) {
        *o++ = static_cast<char>(code);
    } else if (isThreeByteCode(code)) {
        *o++ = '\x8F';
        *o++ = static_cast<char>((code >> 8) | 0x80);
        *o++ = static_cast<char>((code & 0xFF) | 0x80);
    } else {
        *o++ = static_cast<char>(code >> 8);
        *o++ = static_cast<char>(code & 0xFF);
    }
    return o;
}

// ---------------------------------------------------------------------------------------------
// ISO-2022-JP

// JIS X 0208 in ISO-2022-JP: the two-byte codes of EUC-JP, less 0x8080 on the wire.
struct Iso2022JpTable : CodeMap
{
    // One bit for each character ISO-2022-JP writes as itself, in whichever set.
    std::vector<quint64> writableBits = std::vector<quint64>(0x10000 / 64, 0);
};

Iso2022JpTable buildIso2022JpTable()
{
    const EucJpTable &euc = eucJpTable();
    Iso2022JpTable table;
    CodeMapBuilder codes(&table);
    for (int first = 0xA1; first <= 0xFE; ++first) {
        for (int second = 0xA1; second <= 0xFE; ++second) {
            const auto code = static_cast<quint16>(first << 8 | second);
            if (const char16_t c = euc.character[code])
                codes.add(c, code);
        }
    }
    codes.finish([&euc](char16_t c) { return euc.code[c]; });
    table.indexCodes();
    table.writableBits = table.codeBits;
    const auto writable = [&table](char16_t c) { table.writableBits[c >> 6] |= quint64(1) << (c & 63); };
    for (char16_t c = 0; c < 0x80; ++c) {
        if (c != kEscape && c != kShiftOut && c != kShiftIn)
            writable(c);
    }
    for (char16_t c = kFirstHalfWidthKatakana; c <= kLastHalfWidthKatakana; ++c)
        writable(c);
    writable(kYen);
    writable(kOverline);
    return table;
}

const Iso2022JpTable &iso2022JpTable()
{
    static const Iso2022JpTable table = buildIso2022JpTable();
    return table;
}

// The set G0 holds; katakana may also be shifted in over it from G1.
enum class IsoSet : quint8 { Ascii, Roman, Kanji, Katakana };

struct IsoState
{
    IsoSet g0 = IsoSet::Ascii;
    bool g1Katakana = false;
    bool shifted = false;

    bool operator==(const IsoState &) const = default;
};

// A switch between sets: an escape sequence, SO or SI.
enum class IsoSwitch : quint8 {
    ToAscii,
    ToRoman,
    ToKanji1983,
    ToKanji1978,
    ToKatakana,
    KatakanaInG1,
    ShiftOut,
    ShiftIn
};

// The switch that bytes at p begin with in state, and its length; nothing when they begin with
// none. SO switches only once katakana are in G1; an ESC of no known sequence is no switch.
std::optional<IsoSwitch> switchAt(const uchar *p, const uchar *end, const IsoState &state, int *length)
{
    if (*p == kShiftIn) {
        *length = 1;
        return IsoSwitch::ShiftIn;
    }
    if (*p == kShiftOut) {
        *length = 1;
        return state.g1Katakana ? std::optional(IsoSwitch::ShiftOut) : std::nullopt;
    }
    if (*p != kEscape || end - p < 3)
        return std::nullopt;
    *length = 3;
    if (p[1] == '(') {
        if (p[2] == 'B')
            return IsoSwitch::ToAscii;
        if (p[2] == 'J')
            return IsoSwitch::ToRoman;
        if (p[2] == 'I')
            return IsoSwitch::ToKatakana;
    } else if (p[1] == '$') {
        if (p[2] == 'B')
            return IsoSwitch::ToKanji1983;
        if (p[2] == '@')
            return IsoSwitch::ToKanji1978;
    } else if (p[1] == ')' && p[2] == 'I') {
        return IsoSwitch::KatakanaInG1;
    }
    return std::nullopt;
}

void applySwitch(IsoState *state, IsoSwitch change)
{
    switch (change) {
    case IsoSwitch::ToAscii:
        state->g0 = IsoSet::Ascii;
        break;
    case IsoSwitch::ToRoman:
        state->g0 = IsoSet::Roman;
        break;
    case IsoSwitch::ToKanji1983:
    case IsoSwitch::ToKanji1978:
        state->g0 = IsoSet::Kanji;
        break;
    case IsoSwitch::ToKatakana:
        state->g0 = IsoSet::Katakana;
        break;
    case IsoSwitch::KatakanaInG1:
        state->g1Katakana = true;
        break;
    case IsoSwitch::ShiftOut:
        state->shifted = true;
        break;
    case IsoSwitch::ShiftIn:
        state->shifted = false;
        break;
    }
}

// What the next thing to write needs of the state.
enum class IsoNeed : quint8 {
    // ASCII or Roman, not shifted: most ASCII characters, references.
    Line,
    // A blank or a control, line breaks among them, which Roman lacks (it holds 0x21..0x7E only):
    // ASCII, or Roman too where kanji return to Roman.
    Blank,
    // ASCII itself: "\" and "~", which Roman reads as "¥" and "‾".
    Ascii,
    Roman,
    Kanji,
    Katakana,
    // The end of the text: as a blank, when the text returns at its end.
    End,
};

bool holds(const IsoState &state, IsoNeed need, const Iso2022JpEscapes &escapes)
{
    const bool line = !state.shifted && (state.g0 == IsoSet::Ascii || state.g0 == IsoSet::Roman);
    const bool blank = !state.shifted &&
                       (state.g0 == IsoSet::Ascii || (state.g0 == IsoSet::Roman && escapes.romanAfterKanji));
    switch (need) {
    case IsoNeed::Line:
        return line;
    case IsoNeed::Blank:
        return blank;
    case IsoNeed::Ascii:
        return !state.shifted && state.g0 == IsoSet::Ascii;
    case IsoNeed::Roman:
        return !state.shifted && state.g0 == IsoSet::Roman;
    case IsoNeed::Kanji:
        return !state.shifted && state.g0 == IsoSet::Kanji;
    case IsoNeed::Katakana:
        return state.shifted || state.g0 == IsoSet::Katakana;
    case IsoNeed::End:
        return !escapes.returnsAtEnd || blank;
    }
    return true;
}

// Appends the switches the encoder writes before something that needs need, and makes them.
void writeSwitches(IsoState *state, IsoNeed need, const Iso2022JpEscapes &escapes, QByteArray *out)
{
    if (holds(*state, need, escapes))
        return;
    const auto write = [&](const char *bytes, IsoSwitch change) {
        out->append(bytes);
        applySwitch(state, change);
    };
    const auto shiftIn = [&] {
        if (state->shifted)
            write("\x0F", IsoSwitch::ShiftIn);
    };
    // Back from kanji or katakana to the set the text returns to.
    const auto returnToLine = [&] {
        if (state->g0 == IsoSet::Kanji || state->g0 == IsoSet::Katakana) {
            if (escapes.romanAfterKanji)
                write("\x1B(J", IsoSwitch::ToRoman);
            else
                write("\x1B(B", IsoSwitch::ToAscii);
        }
    };
    switch (need) {
    case IsoNeed::Line:
        shiftIn();
        returnToLine();
        break;
    case IsoNeed::Blank:
    case IsoNeed::End:
        shiftIn();
        returnToLine();
        if (!holds(*state, IsoNeed::Blank, escapes))
            write("\x1B(B", IsoSwitch::ToAscii);
        break;
    case IsoNeed::Ascii:
        shiftIn();
        if (state->g0 != IsoSet::Ascii)
            write("\x1B(B", IsoSwitch::ToAscii);
        break;
    case IsoNeed::Roman:
        shiftIn();
        if (state->g0 != IsoSet::Roman)
            write("\x1B(J", IsoSwitch::ToRoman);
        break;
    case IsoNeed::Kanji:
        shiftIn();
        if (escapes.kanji1978)
            write("\x1B$@", IsoSwitch::ToKanji1978);
        else
            write("\x1B$B", IsoSwitch::ToKanji1983);
        break;
    case IsoNeed::Katakana:
        if (escapes.shiftOutKatakana) {
            returnToLine();
            if (!state->g1Katakana)
                write("\x1B)I", IsoSwitch::KatakanaInG1);
            write("\x0E", IsoSwitch::ShiftOut);
        } else {
            shiftIn();
            write("\x1B(I", IsoSwitch::ToKatakana);
        }
        break;
    }
}

// One thing read in a state: a character, a byte that is not text there, or the end.
struct IsoItem
{
    enum Kind : quint8 { Character, Raw, End } kind = End;
    char16_t character = 0;
    // The EUC-JP code of a kanji, for the record of twins; 0 otherwise.
    quint16 code = 0;
    int length = 0;
    IsoNeed need = IsoNeed::End;
};

// Reads the character (or byte that is not one) at p in state; p does not begin a switch.
IsoItem itemAt(const uchar *p, const uchar *end, const IsoState &state)
{
    IsoItem item;
    if (p == end)
        return item;
    const uchar b = *p;
    item.kind = IsoItem::Raw;
    item.length = 1;
    if (b == kEscape || b == kShiftOut || b == kShiftIn || b >= 0x80)
        return item;
    const IsoSet set = state.shifted ? IsoSet::Katakana : state.g0;
    switch (set) {
    case IsoSet::Ascii:
    case IsoSet::Roman: {
        const bool roman = set == IsoSet::Roman;
        item.kind = IsoItem::Character;
        item.character = b;
        item.need = (b <= 0x20 || b == 0x7F) ? IsoNeed::Blank : IsoNeed::Line;
        if (b == 0x5C || b == 0x7E) {
            item.character = !roman ? b : b == 0x5C ? kYen : kOverline;
            item.need = roman ? IsoNeed::Roman : IsoNeed::Ascii;
        }
        break;
    }
    case IsoSet::Katakana:
        if (b >= 0x21 && b <= 0x5F) {
            item.kind = IsoItem::Character;
            item.character = static_cast<char16_t>(kFirstHalfWidthKatakana + b - 0x21);
            item.need = IsoNeed::Katakana;
        }
        break;
    case IsoSet::Kanji:
        if (b >= 0x21 && b <= 0x7E && end - p >= 2 && p[1] >= 0x21 && p[1] <= 0x7E) {
            const auto code = static_cast<quint16>((b | 0x80) << 8 | (p[1] | 0x80));
            if (const char16_t c = eucJpTable().character[code]) {
                item.kind = IsoItem::Character;
                item.character = c;
                item.code = code;
                item.length = 2;
                item.need = IsoNeed::Kanji;
            }
        }
        break;
    }
    return item;
}

// As itemAt, with a character the encoder would not write in state without a switch (a line
// break in Roman where lines return to ASCII) read as a byte that is not text.
IsoItem readItem(const uchar *p, const uchar *end, const IsoState &state, const Iso2022JpEscapes &escapes)
{
    IsoItem item = itemAt(p, end, state);
    if (item.kind == IsoItem::Character && !holds(state, item.need, escapes)) {
        item.kind = IsoItem::Raw;
        item.length = 1;
    }
    return item;
}

// The escapes a text uses: the first of each kind decides, and a text that ends where a blank
// would need a switch does not return at its end.
Iso2022JpEscapes escapesOf(const uchar *p, const uchar *end)
{
    Iso2022JpEscapes escapes;
    bool kanjiKnown = false, returnKnown = false, katakanaKnown = false;
    IsoState state;
    while (p < end) {
        int length = 0;
        const std::optional<IsoSwitch> change = switchAt(p, end, state, &length);
        if (!change) {
            // A blank read in Roman shows a text that returns to Roman, as ESC ( J after kanji does.
            const IsoItem item = itemAt(p, end, state);
            if (!returnKnown && item.need == IsoNeed::Blank && state.g0 == IsoSet::Roman && !state.shifted) {
                escapes.romanAfterKanji = true;
                returnKnown = true;
            }
            p += item.length;
            continue;
        }
        switch (*change) {
        case IsoSwitch::ToKanji1983:
        case IsoSwitch::ToKanji1978:
            if (!kanjiKnown)
                escapes.kanji1978 = *change == IsoSwitch::ToKanji1978;
            kanjiKnown = true;
            break;
        case IsoSwitch::ToAscii:
        case IsoSwitch::ToRoman:
            // A return from kanji or katakana, unless it is there for the "\\", "~", "¥" or "‾"
            // that follows, which need their own set in either style.
            if (!returnKnown && (state.g0 == IsoSet::Kanji || state.g0 == IsoSet::Katakana)) {
                IsoState after = state;
                applySwitch(&after, *change);
                int nextLength = 0;
                const IsoItem next = itemAt(p + length, end, after);
                const bool switches = p + length < end && switchAt(p + length, end, after, &nextLength);
                const bool returns =
                    !switches && (next.kind == IsoItem::End ||
                                  (next.kind == IsoItem::Character &&
                                   (next.need == IsoNeed::Line || next.need == IsoNeed::Blank)));
                if (returns) {
                    escapes.romanAfterKanji = *change == IsoSwitch::ToRoman;
                    returnKnown = true;
                }
            }
            break;
        case IsoSwitch::ToKatakana:
        case IsoSwitch::KatakanaInG1:
        case IsoSwitch::ShiftOut:
            if (!katakanaKnown)
                escapes.shiftOutKatakana = *change != IsoSwitch::ToKatakana;
            katakanaKnown = true;
            break;
        case IsoSwitch::ShiftIn:
            break;
        }
        applySwitch(&state, *change);
        p += length;
    }
    escapes.returnsAtEnd = holds(state, IsoNeed::Blank, escapes);
    return escapes;
}

// Follows the placeholders the encoder writes as bytes through the switches they make when read,
// as the decoder did when it made them.
class RawSwitchTracker
{
public:
    // The placeholder at units[i] is written; returns how many units (from i) were written.
    qsizetype write(const char16_t *units, qsizetype size, qsizetype i, IsoState *state, QByteArray *out)
    {
        uchar bytes[3];
        int count = 0;
        for (qsizetype j = i; j < size && count < 3; ++j) {
            if (!isPlaceholder(units[j]) || (j > 0 && QChar::isHighSurrogate(units[j - 1])))
                break;
            bytes[count++] = static_cast<uchar>(units[j] - kFirstRawBytePlaceholder);
        }
        int length = 0;
        const std::optional<IsoSwitch> change = switchAt(bytes, bytes + count, *state, &length);
        if (!change) {
            out->append(static_cast<char>(bytes[0]));
            return 1;
        }
        out->append(reinterpret_cast<const char *>(bytes), length);
        applySwitch(state, *change);
        return length;
    }

private:
    static bool isPlaceholder(char16_t c)
    {
        return c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder;
    }
};

// Whether c can be written in ISO-2022-JP, and what it needs.
std::optional<IsoNeed> needOf(char16_t c, const Iso2022JpTable &table)
{
    if (c < 0x80) {
        if (c == kEscape || c == kShiftOut || c == kShiftIn)
            return std::nullopt; // their bytes would be read as switches
        if (c <= 0x20 || c == 0x7F)
            return IsoNeed::Blank;
        return (c == 0x5C || c == 0x7E) ? IsoNeed::Ascii : IsoNeed::Line;
    }
    if (c == kYen || c == kOverline)
        return IsoNeed::Roman;
    if (c >= kFirstHalfWidthKatakana && c <= kLastHalfWidthKatakana)
        return IsoNeed::Katakana;
    if (table.code[c] != kNoCode)
        return IsoNeed::Kanji;
    return std::nullopt;
}

} // namespace

QString DecodeEucJp(const QByteArray &bytes, Cp932Choices *choices)
{
    bool complete = true;
    return ReadEucJp(bytes, choices, &complete);
}

QString codecparts::ReadEucJp(const QByteArray &bytes, Cp932Choices *choices, bool *complete)
{
    const EucJpTable &table = eucJpTable();
    std::optional<ChoiceRecorder> recorder;
    if (choices) {
        *choices = Cp932Choices();
        recorder.emplace(choices);
    }
    // Every EUC-JP code decodes to one UTF-16 unit at most per byte.
    QString out(bytes.size(), Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size() * 2);
    auto *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const uchar b = *p;
        if (b < 0x80) {
            if (table.isSingle[b]) {
                *o++ = table.single[b];
            } else {
                *o++ = RawBytePlaceholder(b);
                *complete = false;
            }
            ++p;
            continue;
        }
        char16_t c = 0;
        quint16 code = 0;
        if (const int length = eucCodeAt(table, p, end, &c, &code)) {
            *o++ = c;
            if (recorder && table.isTwin(c))
                recorder->note(c, code);
            p += length;
            continue;
        }
        // Not a code: keep the first byte as a placeholder and go on with the next one.
        *o++ = RawBytePlaceholder(b);
        *complete = false;
        ++p;
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    if (recorder)
        recorder->finish();
    return out;
}

QByteArray EncodeEucJp(const QString &text, const Cp932Choices &choices)
{
    const EucJpTable &table = eucJpTable();
    std::optional<CodeChooser> chooser;
    if (!choices.isEmpty())
        chooser.emplace(table, choices, kindOfEucCode);
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    QByteArray out(size * 2 + 16, Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size());
    char *o = out.data();
    char *limit = o + out.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Room for a reference or a code of three bytes.
        if (limit - o < 16) {
            const qsizetype written = o - out.data();
            out.resize(out.size() + std::max<qsizetype>(out.size() / 2, 64));
            o = out.data() + written;
            limit = out.data() + out.size();
        }
        const char16_t c = units[i];
        quint16 code = table.code[c];
        if (code != kNoCode) {
            if (chooser && table.isTwin(c))
                code = chooser->code(c, code);
            o = writeEucCode(o, code);
            continue;
        }
        if (QChar::isLowSurrogate(c) && IsPairTailOrPlaceholder(units, i)) {
            // Reached here, a low surrogate follows no high one: a kept byte.
            *o++ = static_cast<char>(c - kFirstRawBytePlaceholder);
            continue;
        }
        qsizetype consumed = 1;
        o = WriteCharacterReference(o, ReferencedCodePoint(units, size, i, &consumed));
        i += consumed - 1;
    }
    out.truncate(o - out.data());
    return out;
}

QString DecodeIso2022Jp(const QByteArray &bytes, Cp932Choices *choices)
{
    bool complete = true;
    return ReadIso2022Jp(bytes, choices, &complete);
}

QString codecparts::ReadIso2022Jp(QByteArrayView bytes, Cp932Choices *choices, bool *complete)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const auto *end = p + bytes.size();
    const Iso2022JpTable &table = iso2022JpTable();
    Cp932Choices record;
    record.escapes = escapesOf(p, end);
    ChoiceRecorder recorder(&record);
    QString out;
    out.reserve(bytes.size());
    const auto placeholders = [&out, complete](const uchar *from, const uchar *to) {
        for (; from < to; ++from) {
            out += QChar(RawBytePlaceholder(*from));
            *complete = false;
        }
    };
    IsoState state;
    while (p < end) {
        int length = 0;
        std::optional<IsoSwitch> change = switchAt(p, end, state, &length);
        if (!change) {
            const IsoItem item = readItem(p, end, state, record.escapes);
            if (item.kind == IsoItem::Character) {
                out += QChar(item.character);
                if (item.code && table.isTwin(item.character))
                    recorder.note(item.character, item.code);
            } else {
                placeholders(p, p + item.length);
            }
            p += item.length;
            continue;
        }
        // A run of switches and what follows it. The switches the encoder would write before
        // it, from the state it would be in, are read as nothing; those before them (repeated
        // or of another style) stay as placeholders, switching as they did.
        QVarLengthArray<std::pair<IsoSwitch, int>, 4> run;
        IsoState after = state;
        const uchar *q = p;
        while (change) {
            run.append({*change, length});
            applySwitch(&after, *change);
            q += length;
            change = q < end ? switchAt(q, end, after, &length) : std::nullopt;
        }
        const IsoItem next = readItem(q, end, after, record.escapes);
        const IsoNeed need = next.kind == IsoItem::End   ? IsoNeed::End
                             : next.kind == IsoItem::Raw ? IsoNeed::Line
                                                         : next.need;
        IsoState from = state;
        const uchar *kept = p;
        for (qsizetype j = 0; j < run.size(); ++j) {
            // Before a byte that is not text the encoder writes no switch.
            QByteArray written;
            IsoState emitted = from;
            if (next.kind != IsoItem::Raw)
                writeSwitches(&emitted, need, record.escapes, &written);
            if (written == QByteArrayView(kept, q - kept) && emitted == after)
                break;
            applySwitch(&from, run[j].first);
            kept += run[j].second;
        }
        placeholders(p, kept);
        state = after;
        p = q;
    }
    recorder.finish();
    if (choices)
        *choices = std::move(record);
    return out;
}

QByteArray EncodeIso2022Jp(const QString &text, const Cp932Choices &choices)
{
    const Iso2022JpTable &table = iso2022JpTable();
    std::optional<CodeChooser> chooser;
    if (!choices.isEmpty())
        chooser.emplace(table, choices, kindOfEucCode);
    const Iso2022JpEscapes &escapes = choices.escapes;
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    QByteArray out;
    out.reserve(size + size / 4 + 16);
    IsoState state;
    RawSwitchTracker raw;
    const auto writeLineText = [&](const char *bytes, qsizetype length) {
        writeSwitches(&state, IsoNeed::Line, escapes, &out);
        out.append(bytes, length);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (const std::optional<IsoNeed> need = needOf(c, table)) {
            writeSwitches(&state, *need, escapes, &out);
            switch (*need) {
            case IsoNeed::Roman:
                out.append(c == kYen ? '\x5C' : '\x7E');
                break;
            case IsoNeed::Katakana:
                out.append(static_cast<char>(c - kFirstHalfWidthKatakana + 0x21));
                break;
            case IsoNeed::Kanji: {
                quint16 code = table.code[c];
                if (chooser && table.isTwin(c))
                    code = chooser->code(c, code);
                out.append(static_cast<char>((code >> 8) & 0x7F));
                out.append(static_cast<char>(code & 0x7F));
                break;
            }
            default:
                out.append(static_cast<char>(c));
                break;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c) && IsPairTailOrPlaceholder(units, i)) {
            i += raw.write(units, size, i, &state, &out) - 1;
            continue;
        }
        qsizetype consumed = 1;
        char reference[12];
        const char *referenceEnd =
            WriteCharacterReference(reference, ReferencedCodePoint(units, size, i, &consumed));
        writeLineText(reference, referenceEnd - reference);
        i += consumed - 1;
    }
    writeSwitches(&state, IsoNeed::End, escapes, &out);
    return out;
}

bool HasIso2022JpEscapes(QByteArrayView bytes)
{
    bool escapes = false;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    for (; p < end; ++p) {
        if (*p >= 0x80)
            return false;
        if (*p == kEscape && end - p >= 3) {
            const QByteArrayView sequence(p + 1, 2);
            escapes = escapes || sequence == "$B" || sequence == "$@" || sequence == "(I" ||
                      sequence == ")I" || sequence == "(J";
        }
    }
    return escapes;
}

namespace codecparts {

bool IsCleanEucJp(QByteArrayView bytes)
{
    const EucJpTable &table = eucJpTable();
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            if (!table.isSingle[*p])
                return false;
            ++p;
            continue;
        }
        char16_t c = 0;
        quint16 code = 0;
        const int length = eucCodeAt(table, p, end, &c, &code);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

bool IsCleanIso2022Jp(QByteArrayView bytes)
{
    bool complete = true;
    ReadIso2022Jp(bytes, nullptr, &complete);
    return complete;
}

qsizetype NextEucJpReference(QStringView text, qsizetype from)
{
    return NextUnitWithoutCode(text, from, eucJpTable().codeBits);
}

qsizetype NextIso2022JpReference(QStringView text, qsizetype from)
{
    return NextUnitWithoutCode(text, from, iso2022JpTable().writableBits);
}

} // namespace codecparts
