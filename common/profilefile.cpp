/*
 * Keeps a profile file as a list of raw lines and interprets them anew at each lookup, so an edit
 * replaces or inserts single lines and leaves the others alone. Reads and writes go the same way:
 * findSection gives the header line, then findKey or a loop up to the next header finds the key
 * lines. When names repeat, the first section and the first key in it win. load also records the
 * encoding that save uses, so an existing file has to be loaded before it is changed and saved;
 * ProfileWrite runs that cycle for a single value.
 */
#include "profilefile.h"

#include "filehandling.h"
#include "textlines.h"

#include <QFileInfo>

#include <optional>
#include <vector>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The name of a "[name]" line, or nothing when the line is not a section header.
std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    // Text after the first "]" is ignored: "[ Main ] x" names "Main".
    return trimBlanks(trimmed.mid(1, close - 1));
}

// The key of a "key=value" line, or nothing when it has no "=".
std::optional<QStringView> keyName(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return trimBlanks(line.left(equals));
}

QString valueOf(QStringView line)
{
    // Callers pass lines in which keyName has found a "=". Blanks are trimmed before the quotes
    // are removed, so those inside the quotes survive; a lone quote character is left as it is.
    QStringView value = trimBlanks(line.mid(line.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

// The number a key name stands for when it is written as QString::number writes it (digits
// without a leading zero): "12" -> 12; "012", "1a", "", "0" -> 0.
qint64 keyNumber(QStringView name)
{
    // At most 18 digits keep the number below 10^18, so the qint64 cannot overflow. The result 0
    // can mean "not a numbered key" because such keys start at 1.
    if (name.isEmpty() || name.size() > 18 || name.front() == u'0')
        return 0;
    qint64 number = 0;
    for (const QChar c : name) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool ProfileFile::load(const QString &path, QString *error)
{
    // The state is reset before the file is looked at, so a missing or unreadable file leaves an
    // empty profile in CP932 instead of the lines of an earlier load.
    m_lines.clear();
    m_encoding = TextEncoding::Cp932;
    m_cp932 = Cp932Choices();
    if (!QFileInfo::exists(path))
        return true;
    const TextFileRead read = ReadAllText(path);
    if (!read.ok) {
        if (error)
            *error = read.error;
        return false;
    }
    m_encoding = read.content.encoding;
    m_cp932 = read.content.cp932;
    m_lines = SplitLines(read.content.text);
    return true;
}

void ProfileFile::setText(const QString &text)
{
    m_lines = SplitLines(text);
}

qsizetype ProfileFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name && sameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype ProfileFile::findKey(qsizetype header, const QString &key) const
{
    for (qsizetype i = header + 1; i < m_lines.size(); ++i) {
        // The next header ends the search, so a key of the same name in a later section is not
        // found.
        if (sectionName(m_lines[i]))
            return -1;
        const auto name = keyName(m_lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

qsizetype ProfileFile::sectionInsertPoint(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < m_lines.size() && !sectionName(m_lines[end]))
        ++end;
    // Trailing blank lines stay below the new key as the gap to the next section: for "[a]",
    // "x=1", "", "[b]" and header 0, end falls from 3 to 2.
    while (end > header + 1 && trimBlanks(m_lines[end - 1]).isEmpty())
        --end;
    return end;
}

QString ProfileFile::value(const QString &section, const QString &key, const QString &defaultText) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return defaultText;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return defaultText;
    return valueOf(m_lines[line]);
}

QStringList ProfileFile::numberedValues(const QString &section, qint64 count,
                                        const QString &defaultText) const
{
    QStringList values;
    if (count <= 0)
        return values;
    // The line of each key; the first line of a key counts, as in value().
    std::vector<qsizetype> lineOfKey(size_t(count), -1);
    const qsizetype header = findSection(section);
    if (header >= 0) {
        for (qsizetype i = header + 1; i < m_lines.size() && !sectionName(m_lines[i]); ++i) {
            const auto name = keyName(m_lines[i]);
            const qint64 key = name ? keyNumber(*name) : 0;
            // The test for a line below 0 keeps the first of repeated keys. Keys beyond count are
            // skipped, which also keeps the index inside the vector.
            if (key >= 1 && key <= count && lineOfKey[size_t(key - 1)] < 0)
                lineOfKey[size_t(key - 1)] = i;
        }
    }
    values.reserve(count);
    for (const qsizetype line : lineOfKey)
        values << (line < 0 ? defaultText : valueOf(m_lines[line]));
    return values;
}

void ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    qsizetype header = findSection(section);
    if (header < 0) {
        m_lines << u'[' + section + u']';
        header = m_lines.size() - 1;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        // Keep the key as the file spells it.
        const QStringView existingKey = *keyName(m_lines[line]);
        // toString copies the key before the line it points into is replaced. The key was trimmed,
        // so " Key = 1" becomes "Key=2" for the value 2.
        m_lines[line] = existingKey.toString() + u'=' + value;
        return;
    }
    m_lines.insert(sectionInsertPoint(header), key + u'=' + value);
}

void ProfileFile::setNumberedValues(const QString &section, const QStringList &values)
{
    if (values.isEmpty())
        return;
    qsizetype header = findSection(section);
    if (header < 0) {
        m_lines << u'[' + section + u']';
        header = m_lines.size() - 1;
    }
    // The first line of each key takes its value, keeping the key as the file spells it.
    const qint64 count = values.size();
    std::vector<bool> written(size_t(count), false);
    for (qsizetype i = header + 1; i < m_lines.size() && !sectionName(m_lines[i]); ++i) {
        const auto name = keyName(m_lines[i]);
        const qint64 key = name ? keyNumber(*name) : 0;
        // Later lines of a repeated key stay untouched; reading takes the first one, which already
        // has the new value.
        if (key < 1 || key > count || written[size_t(key - 1)])
            continue;
        m_lines[i] = name->toString() + u'=' + values[key - 1];
        written[size_t(key - 1)] = true;
    }
    // The keys the section lacked go to its end, in order.
    QStringList added;
    for (qint64 key = 1; key <= count; ++key) {
        if (!written[size_t(key - 1)])
            added << QString::number(key) + u'=' + values[key - 1];
    }
    if (added.isEmpty())
        return;
    // The loop above replaced lines without adding or removing any, so header still points to the
    // section.
    const qsizetype point = sectionInsertPoint(header);
    QStringList lines;
    lines.reserve(m_lines.size() + added.size());
    // The list is rebuilt once; inserting key by key would move the rest of the file each time.
    lines << m_lines.mid(0, point) << added << m_lines.mid(point);
    m_lines = std::move(lines);
}

bool ProfileFile::save(const QString &path, QString *error) const
{
    QString ignored;
    return WriteFileAtomically(path, EncodeText(JoinLines(m_lines), m_encoding, m_cp932),
                               error ? error : &ignored);
}

QString ProfileRead(const QString &section, const QString &key, const QString &path,
                    const QString &defaultText)
{
    ProfileFile file;
    if (!file.load(path))
        return defaultText;
    return file.value(section, key, defaultText);
}

bool ProfileWrite(const QString &section, const QString &key, const QString &value, const QString &path,
                  QString *error)
{
    ProfileFile file;
    // Going on after a failed read would save a file holding just this one key over the existing
    // content.
    if (!file.load(path, error))
        return false;
    file.setValue(section, key, value);
    return file.save(path, error);
}
