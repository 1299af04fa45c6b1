/*
 * Checks the dictionary data itself, using the same reading functions and popup that serve the
 * editor. For each slot the file paths come from DictionaryFilesForSlot, the directories name the
 * sections, and each section must yield entries. The last test feeds real sections into a
 * CompletionPopup to show that typing finds the expected entry. The data is read from the folder
 * under QUILL_SOURCE_DIR, so that variable must be set.
 */
#include "inkwell/assist/assistdictionary.h"
#include "inkwell/assist/completionpopup.h"

#include "common/dictionary.h"
#include "common/filehandling.h"
#include "common/profilefile.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString dataFolder()
{
    return qEnvironmentVariable("QUILL_SOURCE_DIR") + QStringLiteral("/data");
}

// The tag name an entry inserts: "TABLE BORDER=..." -> "TABLE", "/TD" -> "TD", "!-- * -->" -> "--".
QString tagName(const QString &entry)
{
    // An entry that does not match gives an empty capture, which the tests take as a malformed
    // tag. Digits are allowed after the first letter, so "H1" stays whole.
    static const QRegularExpression name(QStringLiteral("^[/!]?([A-Za-z][A-Za-z0-9]*|--)"));
    return name.match(entry).captured(1);
}

TEST(ShippedDictionaries, everySlotIsCompleteAndConsistent)
{
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        const DictionaryFiles files = DictionaryFilesForSlot(dataFolder(), slot);
        for (const QString &path : {files.tagList, files.attributes, files.values}) {
            QByteArray bytes;
            QString error;
            // A file that cannot be read ends the whole test, so later slots go unchecked until it
            // is mended.
            ASSERT_TRUE(ReadFileBytes(path, &bytes, &error)) << path.toStdString();
            EXPECT_TRUE(bytes.endsWith("\r\n"));
            // Equal counts mean that no LF stands without a CR before it.
            EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "CR LF only";
        }
        const QStringList tags = ReadTagList(files.tagList);
        ASSERT_FALSE(tags.isEmpty());
        for (const QString &tag : tags)
            EXPECT_FALSE(tagName(tag).isEmpty()) << tag.toStdString();

        // Every attribute section belongs to a listed tag and has its entries.
        ProfileFile attributes;
        ASSERT_TRUE(attributes.load(files.attributes));
        const QString tagDirectory = attributes.value("main", "propsstr", {});
        // The directory is one string of names separated by dots; empty parts from leading,
        // trailing or doubled dots are skipped.
        for (const QString &tag : tagDirectory.split(u'.', Qt::SkipEmptyParts)) {
            // The comparison is case-sensitive, so the directory must write a tag in the same case
            // as the tag list.
            EXPECT_TRUE(std::any_of(tags.cbegin(), tags.cend(), [&](const QString &t) {
                return tagName(t) == tag;
            })) << tag.toStdString();
            // kNoEntry is the fallback handed to the reader, so finding it among the entries would
            // mean a gap in the section.
            const QStringList entries = ReadSectionEntries(attributes, tag, kNoEntry);
            EXPECT_FALSE(entries.isEmpty()) << tag.toStdString();
            EXPECT_FALSE(entries.contains(kNoEntry)) << tag.toStdString();
        }

        // Every value section is reachable through the directory; no value holds a quote.
        ProfileFile values;
        ASSERT_TRUE(values.load(files.values));
        const QString valueDirectory = ReadDirectory(files.values, kNoEntry);
        for (const QString &attribute : valueDirectory.split(u'.', Qt::SkipEmptyParts)) {
            const QStringList entries = ReadSectionEntries(values, attribute, kNoEntry);
            EXPECT_FALSE(entries.isEmpty()) << attribute.toStdString();
            // The value popup puts quotes around what it inserts, so a quote inside a value would
            // end the attribute early.
            for (const QString &value : entries)
                EXPECT_FALSE(value.contains(u'"') || value == kNoEntry) << value.toStdString();
        }
    }
}

TEST(ShippedDictionaries, caseFollowsTheEra)
{
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        const DictionaryFiles files = DictionaryFilesForSlot(dataFolder(), slot);
        for (const QString &tag : ReadTagList(files.tagList)) {
            const QString name = tagName(tag);
            // Comments and declarations begin with "!" and are left out of the case rule.
            if (tag.startsWith(u'!'))
                continue;
            // Slots 1 to 3 must be upper case and slot 4 lower case. Digits do not change under
            // either conversion, so "H1" passes as upper case.
            if (slot < 4)
                EXPECT_EQ(name, name.toUpper()) << tag.toStdString();
            else
                EXPECT_EQ(name, name.toLower()) << tag.toStdString();
        }
    }
    const QString html32 = DictionaryFilesForSlot(dataFolder(), 1).tagList;
    EXPECT_TRUE(ReadTagList(html32).contains("TABLE"));
    EXPECT_TRUE(ReadTagList(html32).contains("/TABLE"));
    EXPECT_EQ(ReadSectionEntries(DictionaryFilesForSlot(dataFolder(), 2).values, "istyle", kNoEntry),
              QStringList({"1", "2", "3", "4"}));
}

// The box as the attribute popup types into it: the text, the selection.
class Box : public SourceText
{
public:
    explicit Box(QString text) : text(std::move(text)), start(this->text.size()) {}
    qint64 caret() const override { return start; }
    // Positions are stored as given, without clamping, so the caller must keep them inside the
    // text.
    void select(qint64 from, qint64 count) override
    {
        start = from;
        length = count;
    }
    QString selectedText() const override { return text.mid(start, length); }
    void replaceSelection(const QString &with) override
    {
        text.replace(start, length, with);
        // Moves the caret behind the new text, so the next key is added after it.
        start += with.size();
        length = 0;
    }
    QString text;
    qint64 start;
    qint64 length = 0;
};

TEST(ShippedDictionaries, typingInTheAttributeAndValueLists_landsOnTheFirstEntryBeginningWithIt)
{
    // Here the selection moves only to an entry that begins with the typed text, unlike the tag
    // list, where "td>" moves on to "TITLE". "Q" therefore leaves ALIGN selected although SRC
    // sorts after it. For "alt", "al" still fits ALIGN and the "t" moves the selection to ALT.
    struct Case
    {
        int slot;
        PopupKind kind;
        const char *section;
        const char *typed;
        const char *expected;
    } cases[] = {
        {1, PopupKind::Attributes, "IMG", "A", "ALIGN"},
        {1, PopupKind::Attributes, "IMG", "AL", "ALIGN"},
        {1, PopupKind::Attributes, "IMG", "alt", "ALT"},
        {1, PopupKind::Attributes, "IMG", "H", "HEIGHT"},
        {1, PopupKind::Attributes, "IMG", "hs", "HSPACE"},
        {1, PopupKind::Attributes, "IMG", "Q", "ALIGN"}, // nothing begins so: the selection stays
        {1, PopupKind::Attributes, "IMG", "SX", "SRC"},  // the selection stays where "S" took it
        {1, PopupKind::Attributes, "TD", "V", "VALIGN"},
        {1, PopupKind::Attributes, "TABLE", "C", "CELLPADDING"},
        {1, PopupKind::Attributes, "TABLE", "CELLS", "CELLSPACING"},
        {1, PopupKind::Values, "ALIGN", "c", "CENTER"},
        {1, PopupKind::Values, "ALIGN", "r", "RIGHT"},
        {1, PopupKind::Values, "ALIGN", "M", "MIDDLE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.typed);
        const DictionaryFiles files = DictionaryFilesForSlot(dataFolder(), c.slot);
        ProfileFile dictionary;
        // Attribute sections are named after tags and value sections after attributes, so the kind
        // decides which file holds the section.
        ASSERT_TRUE(dictionary.load(c.kind == PopupKind::Attributes ? files.attributes : files.values));
        CompletionPopup popup(c.kind);
        popup.setEntries(ReadSectionEntries(dictionary, c.section, kNoEntry));
        Box box(QStringLiteral("<X "));
        popup.open(box.caret());
        // Keys go in one at a time, as the selection after each key depends on what was typed
        // before it.
        for (const QChar key : QString::fromLatin1(c.typed))
            popup.typeKey(key.unicode(), box);
        // Stops before the index is used, since a negative one would read outside the list.
        ASSERT_GE(popup.selected(), 0);
        EXPECT_EQ(popup.entries()[popup.selected()], c.expected);
    }
}

} // namespace
