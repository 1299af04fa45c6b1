#include "codec.h"

#include "largebuffer.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <iconv.h>
#include <optional>
#include <vector>

namespace {

constexpr quint16 kNoCode = 0xFFFF;
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

enum class ByteKind : quint8 { Single, Lead, Invalid };

// CP932 as glibc's iconv reads and writes it, gathered once by converting every code one at a
// time. Converting from these tables instead of calling iconv shows which of two equal codes
// the bytes held, and keeps a character from being written with a code that reads back as
// another one (glibc writes U+00A5 as 0x5C, which reads back as "\").
struct Cp932Table
{
    std::array<ByteKind, 256> kind;
    std::array<char16_t, 256> single;
    // Double-byte code -> character; 0 when the two bytes are not a code.
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000, 0);
    // Character -> its usual code (the one glibc writes); kNoCode when no code reads back as it.
    std::vector<quint16> code = std::vector<quint16>(0x10000, kNoCode);
    // Characters with more than one code, each with its codes, the usual one first.
    std::vector<quint64> twinBits = std::vector<quint64>(0x10000 / 64, 0);
    QHash<char16_t, QVarLengthArray<quint16, 3>> twins;

    bool isTwin(char16_t c) const { return (twinBits[c >> 6] >> (c & 63)) & 1; }
};

// The one character bytes convert to, or -1 when they are not exactly one character.
int convertOne(iconv_t cd, const char *bytes, size_t size)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(bytes);
    size_t inLeft = size;
    char out[8];
    char *outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outPtr - out != 2)
        return -1;
    const int c = static_cast<uchar>(out[0]) | static_cast<uchar>(out[1]) << 8;
    return (c >= 0xD800 && c <= 0xDFFF) ? -1 : c;
}

// The code glibc writes a character as, or kNoCode.
quint16 glibcCode(iconv_t cd, char16_t c)
{
    const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *inPtr = const_cast<char *>(in);
    size_t inLeft = 2;
    char out[4];
    char *outPtr = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return kNoCode;
    if (outPtr - out == 1)
        return static_cast<uchar>(out[0]);
    if (outPtr - out == 2)
        return static_cast<quint16>(static_cast<uchar>(out[0]) << 8 | static_cast<uchar>(out[1]));
    return kNoCode;
}

Cp932Table buildCp932Table()
{
    Cp932Table table;
    table.kind.fill(ByteKind::Invalid);
    table.single.fill(0);
    const iconv_t decoder = iconv_open("UTF-16LE", "CP932");
    const iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    if (decoder == none || encoder == none) {
        // Without CP932 in the system only ASCII is text; every other byte is still kept.
        for (int b = 0; b < 0x80; ++b) {
            table.kind[b] = ByteKind::Single;
            table.single[b] = static_cast<char16_t>(b);
            table.code[b] = static_cast<quint16>(b);
        }
    } else {
        // Each character gets the first code that reads as it; further codes are gathered apart.
        std::vector<std::pair<char16_t, quint16>> moreCodes;
        const auto add = [&](int c, quint16 code) {
            quint16 &first = table.code[static_cast<char16_t>(c)];
            if (first == kNoCode)
                first = code;
            else
                moreCodes.emplace_back(static_cast<char16_t>(c), code);
        };
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const int c = convertOne(decoder, &byte, 1);
            if (c >= 0) {
                table.kind[b] = ByteKind::Single;
                table.single[b] = static_cast<char16_t>(c);
                add(c, static_cast<quint16>(b));
            } else if (b >= 0x80) {
                table.kind[b] = ByteKind::Lead; // trusted only for pairs that convert below
            }
        }
        for (int lead = 0x80; lead < 256; ++lead) {
            if (table.kind[lead] != ByteKind::Lead)
                continue;
            for (int trail = 0; trail < 256; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const int c = convertOne(decoder, bytes, 2);
                if (c <= 0)
                    continue;
                const auto code = static_cast<quint16>(lead << 8 | trail);
                table.pair[code] = static_cast<char16_t>(c);
                add(c, code);
            }
        }
        for (const auto &[c, code] : moreCodes) {
            QVarLengthArray<quint16, 3> &codes = table.twins[c];
            if (codes.isEmpty())
                codes.append(table.code[c]);
            codes.append(code);
            table.twinBits[c >> 6] |= quint64(1) << (c & 63);
        }
        // The code glibc writes leads; a character it writes otherwise keeps its lowest code.
        for (auto it = table.twins.begin(); it != table.twins.end(); ++it) {
            QVarLengthArray<quint16, 3> &codes = it.value();
            const qsizetype usual = std::max<qsizetype>(codes.indexOf(glibcCode(encoder, it.key())), 0);
            std::swap(codes[0], codes[usual]);
            table.code[it.key()] = codes[0];
        }
    }
    if (decoder != none)
        iconv_close(decoder);
    if (encoder != none)
        iconv_close(encoder);
    return table;
}

const Cp932Table &cp932Table()
{
    static const Cp932Table table = buildCp932Table();
    return table;
}

// The kinds of code that CP932 has twice, so that a new character can follow the kind a
// document used for its kin.
enum CodeKind { JisCode, NecRow13Code, NecSelectedIbmCode, IbmCode, kCodeKinds };

CodeKind kindOfCode(quint16 code)
{
    const int lead = code >> 8;
    if (lead == 0x87)
        return NecRow13Code;
    if (lead == 0xED || lead == 0xEE)
        return NecSelectedIbmCode;
    if (lead >= 0xFA && lead <= 0xFC)
        return IbmCode;
    return JisCode;
}

// Notes the code of each character that has two while a text is decoded.
class ChoiceRecorder
{
public:
    explicit ChoiceRecorder(Cp932Choices *choices) : m_choices(choices) {}
    void note(char16_t c, quint16 code)
    {
        qsizetype &seen = m_seen[c];
        const auto first = m_choices->codes.constFind(c);
        if (first == m_choices->codes.cend())
            m_choices->codes.insert(c, code);
        else if (*first != code)
            m_choices->exceptions.append({c, code, seen});
        ++seen;
    }

    // Sorts the exceptions, noted in text order, by character; each character's stay in order.
    void finish()
    {
        std::stable_sort(m_choices->exceptions.begin(), m_choices->exceptions.end(),
                         [](const auto &a, const auto &b) { return a.character < b.character; });
    }

private:
    Cp932Choices *m_choices;
    QHash<char16_t, qsizetype> m_seen;
};

// Picks the code of each character that has two while a text is encoded.
class CodeChooser
{
public:
    CodeChooser(const Cp932Table &table, const Cp932Choices &choices) : m_table(table), m_choices(choices)
    {
        // Which kind of code the document took over which, counted over the characters it holds.
        for (auto it = choices.codes.cbegin(); it != choices.codes.cend(); ++it) {
            const auto twin = table.twins.constFind(it.key());
            if (twin == table.twins.cend() || !twin->contains(*it))
                continue;
            for (const quint16 other : *twin) {
                if (other != *it)
                    ++m_taken[kindOfCode(*it)][kindOfCode(other)];
            }
        }
    }

    quint16 code(char16_t c, quint16 usual)
    {
        const auto twin = m_table.twins.constFind(c);
        if (twin == m_table.twins.cend())
            return usual;
        // A record made for other text may name a code that is not this character's: ignore it.
        if (!m_choices.exceptions.isEmpty()) {
            const qsizetype occurrence = m_seen[c]++;
            const auto &list = m_choices.exceptions;
            const auto exception = std::lower_bound(list.cbegin(), list.cend(), std::pair(c, occurrence),
                                                    [](const Cp932Choices::Exception &e, const auto &key) {
                                                        return std::pair(e.character, e.occurrence) < key;
                                                    });
            if (exception != list.cend() && exception->character == c &&
                exception->occurrence == occurrence && twin->contains(exception->code))
                return exception->code;
        }
        const auto own = m_choices.codes.constFind(c);
        if (own != m_choices.codes.cend() && twin->contains(*own))
            return *own;
        quint16 best = usual;
        for (const quint16 other : *twin) {
            if (m_taken[kindOfCode(other)][kindOfCode(best)] > m_taken[kindOfCode(best)][kindOfCode(other)])
                best = other;
        }
        return best;
    }

private:
    const Cp932Table &m_table;
    const Cp932Choices &m_choices;
    qsizetype m_taken[kCodeKinds][kCodeKinds] = {};
    QHash<char16_t, qsizetype> m_seen;
};

// Writes "&#N;" at out; returns the end.
char *writeCharacterReference(char *out, char32_t codePoint)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + codePoint % 10);
        codePoint /= 10;
    } while (codePoint > 0);
    *out++ = '&';
    *out++ = '#';
    while (count > 0)
        *out++ = digits[--count];
    *out++ = ';';
    return out;
}

// The length of the valid UTF-8 sequence that starts with a non-ASCII byte at p, or 0.
int utf8SequenceLength(const uchar *p, const uchar *end, char32_t *codePoint)
{
    const uchar c = *p;
    int trailing;
    char32_t value;
    if (c >= 0xC2 && c <= 0xDF) {
        trailing = 1;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        trailing = 2;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        trailing = 3;
        value = c & 0x07;
    } else {
        return 0;
    }
    if (end - p <= trailing)
        return 0;
    for (int i = 1; i <= trailing; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < smallest[trailing] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return trailing + 1;
}

// Whether bytes are valid UTF-8; stops at the first byte that cannot be, so CP932 documents are
// told apart at once.
bool isValidUtf8(QByteArrayView bytes, bool *hasNonAscii)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    *hasNonAscii = false;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        *hasNonAscii = true;
        char32_t codePoint;
        const int length = utf8SequenceLength(p, end, &codePoint);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Valid UTF-8 to text. Byte-order marks after the first are text (fromUtf8 would drop one more
// of them).
QString decodeValidUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

// UTF-8 that is not all valid to text: each byte outside a valid sequence becomes its placeholder.
QString decodeUtf8KeepingRawBytes(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    auto *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        char32_t codePoint = *p;
        const int length = codePoint < 0x80 ? 1 : utf8SequenceLength(p, end, &codePoint);
        if (length == 0) {
            *o++ = RawBytePlaceholder(*p++);
        } else if (codePoint > 0xFFFF) {
            // Four bytes give two units, so the text never outgrows the bytes.
            *o++ = QChar::highSurrogate(codePoint);
            *o++ = QChar::lowSurrogate(codePoint);
            p += length;
        } else {
            *o++ = static_cast<char16_t>(codePoint);
            p += length;
        }
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    return out;
}

// Text to UTF-8. A broken surrogate becomes U+FFFD, a placeholder its byte when rawBytes is set.
QByteArray encodeUtf8(const QString &text, bool rawBytes)
{
    if (text.isValidUtf16())
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size() * 3);
    const QStringView view(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < view.size() && view[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        out += view.mid(start, i - start).toUtf8();
        if (rawBytes && c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder)
            out += static_cast<char>(c - kFirstRawBytePlaceholder);
        else
            out += "\xEF\xBF\xBD";
        start = i + 1;
    }
    out += view.mid(start).toUtf8();
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView word)
{
    return text.size() - at >= word.size() &&
           text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// One attribute of a tag: its name in lower case and its value.
struct Attribute
{
    QByteArray name;
    QByteArrayView value;
};

// Reads the attributes of the tag whose name ends at `at`, up to its ">". False when the text
// ends before a value or the tag does.
bool readAttributes(QByteArrayView text, qsizetype at, QVarLengthArray<Attribute, 8> *attributes)
{
    const qsizetype size = text.size();
    qsizetype i = at;
    for (;;) {
        while (i < size && (isBlank(text[i]) || text[i] == '/' || text[i] == '?'))
            ++i;
        if (i >= size)
            return false;
        if (text[i] == '>')
            return true;
        const qsizetype nameStart = i;
        while (i < size && !isBlank(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        Attribute attribute{text.sliced(nameStart, i - nameStart).toByteArray().toLower(), {}};
        qsizetype j = i;
        while (j < size && isBlank(text[j]))
            ++j;
        if (j < size && text[j] == '=') {
            ++j;
            while (j < size && isBlank(text[j]))
                ++j;
            if (j >= size)
                return false;
            if (text[j] == '"' || text[j] == '\'') {
                const qsizetype close = text.indexOf(text[j], j + 1);
                if (close < 0)
                    return false;
                attribute.value = text.sliced(j + 1, close - j - 1);
                i = close + 1;
            } else {
                const qsizetype valueStart = j;
                while (j < size && !isBlank(text[j]) && text[j] != '>' && text[j] != '/' && text[j] != '?')
                    ++j;
                if (j >= size)
                    return false; // the name may go on past the part that is read
                attribute.value = text.sliced(valueStart, j - valueStart);
                i = j;
            }
        }
        attributes->append(attribute);
    }
}

QByteArrayView attributeValue(const QVarLengthArray<Attribute, 8> &attributes, QByteArrayView name,
                              bool *found)
{
    for (const Attribute &attribute : attributes) {
        if (attribute.name == name) {
            *found = true;
            return attribute.value;
        }
    }
    *found = false;
    return {};
}

// "text/html; charset=Shift_JIS" -> "Shift_JIS"; empty when the content names no charset.
QByteArrayView charsetInContent(QByteArrayView content)
{
    for (qsizetype at = 0; at + 7 <= content.size(); ++at) {
        if (!startsWithNoCase(content, at, "charset"))
            continue;
        qsizetype i = at + 7;
        while (i < content.size() && isBlank(content[i]))
            ++i;
        if (i >= content.size() || content[i] != '=')
            continue;
        ++i;
        while (i < content.size() && isBlank(content[i]))
            ++i;
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            const qsizetype close = content.indexOf(content[i], i + 1);
            return close < 0 ? QByteArrayView() : content.sliced(i + 1, close - i - 1);
        }
        const qsizetype start = i;
        while (i < content.size() && !isBlank(content[i]) && content[i] != ';')
            ++i;
        return content.sliced(start, i - start);
    }
    return {};
}

} // namespace

QString DecodeCp932(const QByteArray &bytes, Cp932Choices *choices)
{
    const Cp932Table &table = cp932Table();
    std::optional<ChoiceRecorder> recorder;
    if (choices) {
        *choices = Cp932Choices();
        recorder.emplace(choices);
    }
    // Every CP932 byte sequence decodes to at most one UTF-16 unit per byte.
    QString out(bytes.size(), Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size() * 2);
    auto *o = reinterpret_cast<char16_t *>(out.data());
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const uchar b = *p;
        const ByteKind kind = table.kind[b];
        if (kind == ByteKind::Single) {
            *o++ = table.single[b];
            ++p;
            continue;
        }
        if (kind == ByteKind::Lead && end - p >= 2) {
            const auto code = static_cast<quint16>(b << 8 | p[1]);
            const char16_t c = table.pair[code];
            if (c != 0) {
                *o++ = c;
                if (recorder && table.isTwin(c))
                    recorder->note(c, code);
                p += 2;
                continue;
            }
        }
        // Not a code: keep the first byte as a placeholder and go on with the next one.
        *o++ = RawBytePlaceholder(b);
        ++p;
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    if (recorder)
        recorder->finish();
    return out;
}

QByteArray EncodeCp932(const QString &text, const Cp932Choices &choices)
{
    const Cp932Table &table = cp932Table();
    std::optional<CodeChooser> chooser;
    if (!choices.isEmpty())
        chooser.emplace(table, choices);
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // Two bytes per unit hold every code; only character references need more.
    QByteArray out(size * 2, Qt::Uninitialized);
    PrepareLargeBuffer(out.data(), out.size());
    char *o = out.data();
    char *limit = o + out.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        quint16 code = table.code[c];
        if (code != kNoCode) {
            if (chooser && table.isTwin(c))
                code = chooser->code(c, code);
            if (code < 0x100) {
                *o++ = static_cast<char>(code);
            } else {
                *o++ = static_cast<char>(code >> 8);
                *o++ = static_cast<char>(code & 0xFF);
            }
            continue;
        }
        char32_t reference = c;
        qsizetype consumed = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            reference = QChar::surrogateToUcs4(c, units[i + 1]);
            consumed = 2;
        } else if (c >= kFirstRawBytePlaceholder && c <= kLastRawBytePlaceholder) {
            // A low surrogate reached here follows no high one: a kept byte.
            *o++ = static_cast<char>(c - kFirstRawBytePlaceholder);
            continue;
        } else if (QChar::isSurrogate(c)) {
            reference = 0xFFFD; // a broken pair holds no character
        }
        // Room for this reference and two bytes for each unit after it.
        const qsizetype needed = 12 + (size - i - consumed) * 2;
        if (limit - o < needed) {
            const qsizetype written = o - out.data();
            out.resize(std::max(out.size() * 2, written + needed));
            o = out.data() + written;
            limit = out.data() + out.size();
        }
        o = writeCharacterReference(o, reference);
        i += consumed - 1;
    }
    out.truncate(o - out.data());
    return out;
}

QString DeclaredCharset(const QByteArray &bytes)
{
    const QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 1024));
    for (qsizetype at = head.indexOf('<'); at >= 0; at = head.indexOf('<', at + 1)) {
        if (head.sliced(at).startsWith("<!--")) {
            const qsizetype close = head.indexOf("-->", at + 4);
            if (close < 0)
                return QString();
            at = close + 2;
            continue;
        }
        const bool xml = startsWithNoCase(head, at, "<?xml");
        const bool meta = startsWithNoCase(head, at, "<meta");
        const qsizetype nameEnd = at + 5;
        if ((!xml && !meta) || nameEnd >= head.size())
            continue;
        if (!isBlank(head[nameEnd]) && head[nameEnd] != '/' && head[nameEnd] != '>')
            continue; // <metadata>, <?xml-stylesheet ...>
        QVarLengthArray<Attribute, 8> attributes;
        if (!readAttributes(head, nameEnd, &attributes))
            return QString();
        bool found = false;
        if (xml) {
            const QByteArrayView encoding = attributeValue(attributes, "encoding", &found);
            if (found)
                return QString::fromLatin1(encoding).trimmed();
            continue;
        }
        const QByteArrayView charset = attributeValue(attributes, "charset", &found);
        if (found)
            return QString::fromLatin1(charset).trimmed();
        const QByteArrayView httpEquiv = attributeValue(attributes, "http-equiv", &found);
        if (!found || httpEquiv.trimmed().compare("content-type", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArrayView content = attributeValue(attributes, "content", &found);
        const QString name = QString::fromLatin1(charsetInContent(content)).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

TextEncoding EncodingOfCharset(const QString &name)
{
    const QString trimmed = name.trimmed();
    const bool utf8 = trimmed.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
                      trimmed.compare(u"utf8", Qt::CaseInsensitive) == 0;
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

std::optional<TextEncoding> DeclaredEncoding(const QByteArray &bytes)
{
    const QString name = DeclaredCharset(bytes);
    if (name.isEmpty())
        return std::nullopt;
    return EncodingOfCharset(name);
}

namespace {

// The encoding, and whether the bytes after a mark are all valid UTF-8.
TextEncoding detectEncoding(const QByteArray &bytes, bool *validUtf8)
{
    bool hasNonAscii = false;
    if (bytes.startsWith(kByteOrderMark)) {
        *validUtf8 = isValidUtf8(QByteArrayView(bytes).sliced(kByteOrderMark.size()), &hasNonAscii);
        return TextEncoding::Utf8WithBom;
    }
    *validUtf8 = isValidUtf8(bytes, &hasNonAscii);
    if (!*validUtf8)
        return TextEncoding::Cp932;
    if (hasNonAscii)
        return TextEncoding::Utf8;
    return DeclaredEncoding(bytes).value_or(TextEncoding::Cp932);
}

} // namespace

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    bool validUtf8 = false;
    return detectEncoding(bytes, &validUtf8);
}

DecodedText DecodeText(const QByteArray &bytes)
{
    DecodedText result;
    bool validUtf8 = false;
    result.encoding = detectEncoding(bytes, &validUtf8);
    switch (result.encoding) {
    case TextEncoding::Cp932:
        result.text = DecodeCp932(bytes, &result.cp932);
        break;
    case TextEncoding::Utf8:
        result.text = decodeValidUtf8(bytes);
        break;
    case TextEncoding::Utf8WithBom: {
        const QByteArrayView body = QByteArrayView(bytes).sliced(kByteOrderMark.size());
        result.text = validUtf8 ? decodeValidUtf8(body) : decodeUtf8KeepingRawBytes(body);
        break;
    }
    }
    result.declaredCharset = DeclaredCharset(bytes);
    if (!result.declaredCharset.isEmpty()) {
        const TextEncoding read =
            result.encoding == TextEncoding::Cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8;
        result.declarationDisagrees = EncodingOfCharset(result.declaredCharset) != read;
    }
    return result;
}

QByteArray EncodeText(const QString &text, TextEncoding encoding, const Cp932Choices &cp932)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return encodeUtf8(text, false);
    case TextEncoding::Utf8WithBom:
        return kByteOrderMark + encodeUtf8(text, true);
    case TextEncoding::Cp932:
        break;
    }
    return EncodeCp932(text, cp932);
}

QByteArray EncodeText(const QString &text, TextEncoding encoding)
{
    return EncodeText(text, encoding, Cp932Choices());
}
