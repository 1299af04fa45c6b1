/*
 * Edits one dictionary slot as three linked lists: picking a tag fills the attributes from the
 * section it names, and picking an attribute fills the values in the same way. An add or remove
 * changes the list in memory first and then saves the tag file or one section; if the write fails,
 * the list is read back from disk. The attribute and value files each have a directory text of
 * dotted names, held in memory and passed along with every section save. The constructor only sets
 * the paths, so start or chooseSlot must run before any editing.
 */
#include "lexitor/dictionaryeditor.h"

#include "common/dialogs.h"
#include "common/dictionary.h"
#include "common/filehandling.h"
#include "common/textlines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kTagStringLabel = QStringLiteral("Tag String");
const QString kCannotAdd = QStringLiteral("追加できません。");
const QString kWriteFailed = QStringLiteral("ファイルに書き込めませんでした。");
const QString kReadFailed = QStringLiteral("ファイルを読み込めませんでした。");

// Missing values read as the empty text in the dictionary editor.
const QString kNoValue;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool allBlank(const QString &text)
{
    // Also true for an empty text, so add ignores that too.
    return std::all_of(text.begin(), text.end(), isBlank);
}

QString firstLine(const QString &text)
{
    // Either character ends the line: "B\r\nI" gives "B". A text that starts with a break gives an
    // empty one, which add then drops.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

// The section that an entry names: a section header drops the blanks around its name, so
// " b " and "b" are one section.
QString sectionOf(const QString &entry)
{
    // An entry made only of blanks moves begin up to end and gives the empty name; both loops test
    // the bounds before reading a character.
    qsizetype begin = 0;
    qsizetype end = entry.size();
    while (begin < end && isBlank(entry[begin]))
        ++begin;
    while (end > begin && isBlank(entry[end - 1]))
        --end;
    return entry.mid(begin, end - begin);
}

// A section header ends at its first "]", so a name holding one could never be found again.
bool canNameSection(const QString &entry)
{
    return !entry.contains(u']');
}

QStringList sorted(const QStringList &entries)
{
    // Inserting one by one puts an entry behind its equals, so entries that differ only in case
    // keep their file order: b, A, B becomes A, b, B.
    QStringList list;
    for (const QString &entry : entries)
        InsertSorted(list, entry);
    return list;
}

} // namespace

int InsertSorted(QStringList &list, const QString &text)
{
    // The binary search needs a list already in this order. upper_bound stops behind equal
    // entries: "b" put into A, B, C goes to row 2.
    const auto at = std::upper_bound(list.begin(), list.end(), text, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int row = static_cast<int>(at - list.begin());
    list.insert(row, text);
    return row;
}

bool DirectoryNamesSection(const QString &directory, const QString &name)
{
    // An empty name would otherwise be found at position 0 of ".A" and count as present.
    if (name.isEmpty())
        return false;
    // A partial match moves the search on by one character. In ".COLSPAN.COLS", "COLS" is found at
    // 1, where "P" follows, and then at 9, where it ends the text and counts.
    for (qsizetype at = directory.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = directory.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || directory[at - 1] == u'.') && (end == directory.size() || directory[end] == u'.'))
            return true;
    }
    return false;
}

QString DirectoryWithout(const QString &directory, const QString &name)
{
    const QString dotted = u'.' + name;
    QString result = directory;
    qsizetype at = result.indexOf(dotted);
    while (at >= 0) {
        const qsizetype end = at + dotted.size();
        if (end == result.size() || result[end] == u'.') {
            result.remove(at, dotted.size());
            // The search resumes at the same position because the rest of the text has moved
            // there: taking "A" out of ".A.A.B" removes at 0 twice and leaves ".B".
            at = result.indexOf(dotted, at);
        } else {
            at = result.indexOf(dotted, at + 1);
        }
    }
    return result;
}

DictionaryEditor::DictionaryEditor(const DataFolders &folders, Dialogs &dialogs)
    : m_folders(folders), m_dialogs(dialogs)
{
    setSlotFiles(1);
}

void DictionaryEditor::start()
{
    chooseSlot(0);
}

void DictionaryEditor::setSlotFiles(int slot)
{
    m_slot = slot;
    const DictionaryFiles files = DictionaryFilesToRead(m_folders, slot);
    TagFile = files.tagList;
    TagPropFile = files.attributes;
    TagValFile = files.values;
}

bool DictionaryEditor::readyForWriting(QString *failedPath, QString *error)
{
    // The paths change only after the copy succeeds. On failure they still name the files the
    // lists were read from, and reportWriteFailure can read those again.
    if (!CopyDictionaryToUserFolder(m_folders, m_slot, failedPath, error))
        return false;
    const DictionaryFiles files = DictionaryFilesToWrite(m_folders, m_slot);
    TagFile = files.tagList;
    TagPropFile = files.attributes;
    TagValFile = files.values;
    return true;
}

void DictionaryEditor::chooseSlot(int item)
{
    if (item >= 0 && item < kDictionarySlotCount) {
        setSlotFiles(item + 1);
        // The directories must belong to the slot's own files, since SaveDataFile extends these
        // texts and passes them on with each section it writes.
        TagPropList = ReadDirectory(TagPropFile, kNoValue);
        TagVallist = ReadDirectory(TagValFile, kNoValue);
    }
    ReloadTags();
}

void DictionaryEditor::tagfileopen()
{
    m_lists[TagsList] = sorted(ReadTagList(TagFile));
    m_selected[TagsList] = -1;
}

void DictionaryEditor::ReloadTags()
{
    tagfileopen();
    // Lists left over from another slot or from before a conversion must not be saved into
    // this slot's files, so they go even when there is no first tag to fill them.
    m_lists[AttributesList].clear();
    m_selected[AttributesList] = -1;
    m_attributeSection.clear();
    clearValues();
    if (!m_lists[TagsList].isEmpty())
        selectTag(0);
}

void DictionaryEditor::selectTag(int row)
{
    if (row < 0 || row >= m_lists[TagsList].size()) {
        m_selected[TagsList] = -1;
        return;
    }
    m_selected[TagsList] = row;
    GetTagPropList(m_lists[TagsList][row]);
    // Selecting the first attribute fills the value list in turn. A tag without attributes has to
    // empty it, or the previous tag's values would stay on show and still be open to removal.
    if (!m_lists[AttributesList].isEmpty())
        selectAttribute(0);
    else
        clearValues();
}

void DictionaryEditor::selectAttribute(int row)
{
    if (row < 0 || row >= m_lists[AttributesList].size()) {
        m_selected[AttributesList] = -1;
        return;
    }
    m_selected[AttributesList] = row;
    GetTagValList(m_lists[AttributesList][row]);
}

void DictionaryEditor::selectValue(int row)
{
    m_selected[ValuesList] = (row >= 0 && row < m_lists[ValuesList].size()) ? row : -1;
}

void DictionaryEditor::GetTagPropList(const QString &liststr)
{
    m_attributeSection = sectionOf(liststr);
    m_lists[AttributesList] = sorted(ReadSectionEntries(TagPropFile, m_attributeSection, kNoValue));
    m_selected[AttributesList] = -1;
}

void DictionaryEditor::GetTagValList(const QString &liststr)
{
    m_valueSection = sectionOf(liststr);
    m_lists[ValuesList] = ReadSectionEntries(TagValFile, m_valueSection, kNoValue);
    m_selected[ValuesList] = -1;
    // Set even when the section has no entries: the list then shows an empty section, unlike after
    // clearValues, when it shows none.
    m_valuesShown = true;
}

void DictionaryEditor::clearValues()
{
    m_lists[ValuesList].clear();
    m_selected[ValuesList] = -1;
    m_valueSection.clear();
    m_valuesShown = false;
}

QString DictionaryEditor::beginAdd(int list)
{
    switch (list) {
    case TagsList:
        return kTagStringLabel;
    case AttributesList: {
        if (m_selected[TagsList] < 0)
            return {};
        const QString tag = m_lists[TagsList][m_selected[TagsList]];
        // A slash anywhere refuses the tag, so "BR/" is turned down just as "/B" is.
        if (tag.contains(u'/') || !canNameSection(tag)) {
            m_dialogs.message(kCannotAdd, Dialogs::Buttons::Ok);
            return {};
        }
        return tag;
    }
    case ValuesList: {
        if (m_selected[AttributesList] < 0)
            return {};
        const QString attribute = m_lists[AttributesList][m_selected[AttributesList]];
        if (!canNameSection(attribute)) {
            m_dialogs.message(kCannotAdd, Dialogs::Buttons::Ok);
            return {};
        }
        return attribute;
    }
    default:
        return {};
    }
}

void DictionaryEditor::add(int list, const QString &pasted)
{
    // An entry is one line of its file: pasted text keeps its first line only, as a one-line
    // text box does.
    const QString text = firstLine(pasted);
    if (allBlank(text))
        return;
    // The same conditions as beginAdd: there must be a tag or attribute to add to.
    if (list < TagsList || list > ValuesList || (list == AttributesList && m_selected[TagsList] < 0) ||
        (list == ValuesList && m_selected[AttributesList] < 0))
        return;
    // The entry goes into the list before the save because SaveDataFile writes the list as a
    // whole.
    addlist(list, text);
    SaveDataFile(list, sectionShownIn(list));
}

QString DictionaryEditor::sectionShownIn(int list) const
{
    return list == AttributesList ? m_attributeSection : list == ValuesList ? m_valueSection : QString();
}

void DictionaryEditor::addlist(int indx, const QString &text)
{
    if (indx == ValuesList) {
        m_lists[ValuesList].append(text);
        return;
    }
    // A selection at row 2 becomes 3 after an insert at row 0, 1 or 2 and stays after one at row
    // 3. No selection, -1, is below every row and stays -1.
    const int row = InsertSorted(m_lists[indx], text);
    // The selected entry stays selected when the new one goes in above it.
    if (m_selected[indx] >= row)
        ++m_selected[indx];
}

void DictionaryEditor::remove(int list)
{
    if (list < TagsList || list > ValuesList || m_selected[list] < 0)
        return;
    if (list == ValuesList && !m_valuesShown)
        return;
    m_lists[list].removeAt(m_selected[list]);
    // The old row number would now mean the following entry, or lie past the end of the list.
    m_selected[list] = -1;
    SaveDataFile(list, sectionShownIn(list));
}

void DictionaryEditor::SaveDataFile(int indx, const QString &keystr)
{
    QString error;
    QString failedPath;
    // This must come before the switch: it points the paths used there at the user's files, so the
    // files read at first are not the ones written unless they are already the user's.
    if (!readyForWriting(&failedPath, &error)) {
        reportWriteFailure(indx, failedPath, error);
        return;
    }
    switch (indx) {
    case TagsList:
        if (!WriteTagList(TagFile, m_lists[TagsList], &error))
            reportWriteFailure(indx, TagFile, error);
        break;
    case AttributesList: {
        // Kept so that a failed write can put the directory back as it was, without a name added
        // or dropped for a save that did not happen.
        const QString before = TagPropList;
        if (!DirectoryNamesSection(TagPropList, keystr))
            TagPropList += u'.' + keystr;
        // The directory goes to the file before an emptied section's name is dropped, so the
        // file keeps naming it until the next save of another section.
        const QString written = TagPropList;
        if (m_lists[AttributesList].isEmpty())
            TagPropList = DirectoryWithout(TagPropList, keystr);
        if (!WriteSection(TagPropFile, written, keystr, m_lists[AttributesList], &error)) {
            TagPropList = before;
            reportWriteFailure(indx, TagPropFile, error);
        }
        break;
    }
    case ValuesList: {
        const QString before = TagVallist;
        if (!DirectoryNamesSection(TagVallist, keystr))
            TagVallist += u'.' + keystr;
        // Here an emptied section's name goes before the write: with ".COLS.ALIGN" and no values
        // left in COLS, WriteSection is given ".ALIGN". The attributes case passes the text that
        // still has the name.
        if (m_lists[ValuesList].isEmpty())
            TagVallist = DirectoryWithout(TagVallist, keystr);
        if (!WriteSection(TagValFile, TagVallist, keystr, m_lists[ValuesList], &error)) {
            TagVallist = before;
            reportWriteFailure(indx, TagValFile, error);
        }
        break;
    }
    default:
        break;
    }
}

void DictionaryEditor::reportWriteFailure(int indx, const QString &path, const QString &reason)
{
    m_dialogs.message(kWriteFailed + u'\n' + QDir::toNativeSeparators(path) + u'\n' + reason,
                      Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    // The selection is carried over by text, as the row may not fit the list read back. After a
    // failed add above the selected entry, row is one higher than that entry's place on disk. A
    // failed remove arrives with -1, so its entry comes back unselected.
    const int row = m_selected[indx];
    const QString selectedText = row >= 0 ? m_lists[indx][row] : QString();
    switch (indx) {
    case TagsList:
        m_lists[TagsList] = sorted(ReadTagList(TagFile));
        break;
    case AttributesList:
        m_lists[AttributesList] = sorted(ReadSectionEntries(TagPropFile, m_attributeSection, kNoValue));
        break;
    case ValuesList:
        m_lists[ValuesList] = ReadSectionEntries(TagValFile, m_valueSection, kNoValue);
        break;
    }
    m_selected[indx] = -1;
    if (row >= 0)
        selectByText(indx, selectedText);
}

void DictionaryEditor::selectByText(int list, const QString &text)
{
    // indexOf gives the first exact match, case included, or -1 when the text is gone, which means
    // no selection.
    m_selected[list] = static_cast<int>(m_lists[list].indexOf(text));
}

void DictionaryEditor::tagconv(bool upperCase)
{
    QString failedPath;
    QString error;
    if (!readyForWriting(&failedPath, &error)) {
        m_dialogs.message(kWriteFailed + u'\n' + QDir::toNativeSeparators(failedPath) + u'\n' + error,
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        ReloadTags();
        return;
    }
    // The files are converted one by one: a failure is reported for its own file, and the others
    // are still converted.
    tagconvd(TagFile, upperCase);
    tagconvd(TagPropFile, upperCase);
    tagconvd(TagValFile, upperCase);
    ReloadTags();
}

void DictionaryEditor::tagconvd(const QString &convfile, bool upperCase)
{
    // The tag list is emptied even if the file turns out to be missing or unreadable; ReloadTags
    // at the end of tagconv fills it again.
    m_lists[TagsList].clear();
    m_selected[TagsList] = -1;
    if (!QFileInfo::exists(convfile))
        return;
    const TextFileRead read = ReadAllText(convfile);
    if (!read.ok) {
        m_dialogs.message(kReadFailed + u'\n' + QDir::toNativeSeparators(convfile) + u'\n' + read.error,
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return;
    }
    // Whole lines change, section headers included, so once all three files are converted a tag
    // and the section it names are in the same case.
    QStringList lines = SplitLines(read.content.text);
    for (QString &line : lines)
        line = upperCase ? line.toUpper() : line.toLower();
    QString error;
    // The encoding noted while reading is passed on to EncodeText, so the converted text is
    // written back in it.
    if (!WriteFileAtomically(convfile,
                             EncodeText(JoinLines(lines), read.content.encoding, read.content.cp932), &error))
        m_dialogs.message(kWriteFailed + u'\n' + QDir::toNativeSeparators(convfile) + u'\n' + error,
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

const QStringList &DictionaryEditor::entries(int list) const
{
    // Static because a reference to it is returned and must outlive the call. For a valid index
    // the caller sees the live list, which changes with the next edit or reload.
    static const QStringList none;
    return (list >= TagsList && list <= ValuesList) ? m_lists[list] : none;
}

int DictionaryEditor::selected(int list) const
{
    return (list >= TagsList && list <= ValuesList) ? m_selected[list] : -1;
}
