/*
 * Drives a CompletionPopup without any window: keys go in through typeKey, and the popup edits a
 * plain string through the SourceText interface. A test builds a popup of one PopupKind, fills it
 * with setEntries, calls open with the caret position, then types or chooses and compares text,
 * selection and selected entry. Entries are set before open, and open comes before the first key,
 * because the caret handed over marks where typing starts. The tag, attribute and value kinds
 * share these steps but differ in how they treat "=", quotes and Space.
 */
#include "inkwell/assist/completionpopup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A source box over a plain string.
class StringText : public SourceText
{
public:
    // The parameter hides the member and has been moved from by the time start is set, so the size
    // is read through this->text. This relies on text being declared before start.
    explicit StringText(QString text) : text(std::move(text)), start(this->text.size()) {}
    qint64 caret() const override { return start; }
    void select(qint64 s, qint64 l) override
    {
        // The start is clamped first because the length limit depends on it: with "x<", select(1,
        // 9) gives start 1 and length 1.
        start = qBound<qint64>(0, s, text.size());
        length = qBound<qint64>(0, l, text.size() - start);
    }
    QString selectedText() const override { return text.mid(start, length); }
    void replaceSelection(const QString &t) override
    {
        text.replace(start, length, t);
        // The caret ends behind the inserted text with nothing selected, so a "*" is selected only
        // if the popup calls select afterwards.
        start += t.size();
        length = 0;
    }
    QString text;
    qint64 start;
    qint64 length = 0;
};

const QStringList kTags = {"TD", "TABLE", "/TABLE", "A HREF=\"*\"></A>", "TR", "a", "TITLE", "!-- * -->"};

// Types keys into a popup and reports whether it hid.
bool type(CompletionPopup &popup, StringText &box, const QString &keys)
{
    bool hidden = false;
    // typeKey stands left of || so that it runs for every key, even after an earlier one has asked
    // to hide. The result is true if any key hid the popup, not just the last.
    for (QChar k : keys)
        hidden = popup.typeKey(k.unicode(), box).hide || hidden;
    return hidden;
}

TEST(CompletionPopup, sortsEntriesCaseBlind)
{
    CompletionPopup popup(PopupKind::TagList);
    popup.setEntries(kTags);
    EXPECT_EQ(popup.entries(),
              QStringList({"!-- * -->", "/TABLE", "a", "A HREF=\"*\"></A>", "TABLE", "TD", "TITLE", "TR"}));
}

// The quick comparison of the popup lists gives Qt's case-blind order, also for letters whose
// case is not plain ASCII (sharp s, final sigma, dotted I, Kelvin sign, full-width and Deseret
// letters) and for texts that are ASCII only in part.
TEST(CompletionPopup, sortEntriesGivesQtsCaseBlindOrder)
{
    const QStringList pieces = {"a",
                                "A",
                                "b",
                                "B",
                                "k",
                                "K",
                                "1",
                                "/",
                                " ",
                                "ß",
                                "ẞ",
                                "ss",
                                "Σ",
                                "σ",
                                "ς",
                                "İ",
                                "i",
                                "ı",
                                "K",
                                "Ａ",
                                "ａ",
                                "ｱ",
                                "あ",
                                "é",
                                "É",
                                u"\U00010400"_qs,
                                u"\U00010428"_qs};
    quint32 seed = 17;
    // The comma expression first advances the seed, then returns its bits 16 to 30, a number from
    // 0 to 32767. The fixed seed gives the same entries on every run, so a failure can be
    // repeated.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    QStringList entries;
    for (int i = 0; i < 3000; ++i) {
        QString entry;
        // One to four pieces are joined, which puts plain ASCII, partly ASCII and wholly non-ASCII
        // texts next to each other in the sort.
        for (int n = int(next() % 4) + 1; n > 0; --n)
            entry += pieces[next() % pieces.size()];
        entries << entry;
    }
    QStringList expected = entries;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int blind = a.compare(b, Qt::CaseInsensitive);
        // Texts that differ only in case are ordered by code unit, "A" before "a". Only identical
        // texts then compare equal, so exactly one result is right.
        return blind != 0 ? blind < 0 : a < b;
    });
    SortEntries(entries);
    EXPECT_EQ(entries, expected);
}

TEST(CompletionPopup, tagListTypingAndChoosing)
{
    struct Case
    {
        const char *name;
        QString keys; // typed after the popup opened; \b Backspace, \x1b Escape
        QString text; // the source box afterwards
        qint64 selStart, selLength;
        bool hidden;
        QString selectedEntry;
    };
    // With typed text the selection goes to the first entry not less than it, ignoring case. "td>"
    // passes "TD", which is shorter, and lands on "TITLE"; "zz" is above every entry, so the
    // selection stays at the first one. For the lone Space, "x<" takes positions 0 and 1 and "!--
    // " takes 2 to 5, which puts the selected "*" at 6.
    const Case cases[] = {
        {"typedPrefix_selectsFirstNotLess", "ta", "x<ta", 4, 0, false, "TABLE"},
        {"spaceChooses_replacesTyped", "ta ", "x<TABLE", 7, 0, true, "TABLE"},
        {"prefixAboveAll_keepsSelection", "zz", "x<zz", 4, 0, false, "!-- * -->"},
        {"backspaceWithNothingTyped_deletesOpenerAndHides", "\b", "x", 1, 0, true, "!-- * -->"},
        {"backspaceAfterTyping_removesLastTyped", "tr\b", "x<t", 3, 0, false, "TABLE"},
        {"greaterThan_insertedAndHides", "td>", "x<td>", 5, 0, true, "TITLE"},
        {"escape_hidesKeepingTyped", "ti\x1b", "x<ti", 4, 0, true, "TITLE"},
        {"enter_doesNothing", "t\r", "x<t", 3, 0, false, "TABLE"},
        {"spaceWithNothingTyped_selectsStar", " ", "x<!-- * -->", 6, 1, true, "!-- * -->"},
        {"doubleByteCharacter_ignored", u"あ"_qs, "x<", 2, 0, false, "!-- * -->"},
        {"halfWidthKana_typedThrough", u"ｱ"_qs, u"x<ｱ"_qs, 3, 0, false, "!-- * -->"},
    };
    for (const Case &c : cases) {
        // A popup keeps its selection between openings, so each case needs a new one to start from
        // the first entry.
        CompletionPopup popup(PopupKind::TagList);
        popup.setEntries(kTags);
        StringText box("x<");
        popup.open(box.caret());
        const bool hidden = type(popup, box, c.keys);
        EXPECT_EQ(hidden, c.hidden) << c.name;
        // A negative index means that nothing is selected and must not reach the list.
        EXPECT_EQ(popup.selected() >= 0 ? popup.entries()[popup.selected()] : QString(), c.selectedEntry)
            << c.name;
        EXPECT_EQ(box.text, c.text) << c.name;
        EXPECT_EQ(box.start, c.selStart) << c.name;
        EXPECT_EQ(box.length, c.selLength) << c.name;
    }
}

// After typing, Space and a double-click both select the "*", so that typing replaces it.
TEST(CompletionPopup, starTemplateChosenAfterTyping)
{
    for (const bool bySpace : {true, false}) {
        CompletionPopup popup(PopupKind::TagList);
        popup.setEntries(kTags);
        StringText box("x<");
        popup.open(box.caret());
        type(popup, box, "a");
        // In sorted order "a" is entry 2 and the template entry 3. Typing "a" stops at entry 2, so
        // the template can only be reached by moving.
        popup.setSelected(3); // moved down to the template with the arrow key
        if (bySpace)
            EXPECT_TRUE(type(popup, box, " "));
        else
            popup.choose(box);
        EXPECT_EQ(box.text, "x<A HREF=\"*\"></A>");
        // "x<" and the eight characters up to the opening quote come before the "*", hence 10.
        EXPECT_EQ(box.start, 10);
        EXPECT_EQ(box.length, 1);
    }
}

TEST(CompletionPopup, tagListKeepsSelectionBetweenOpenings)
{
    CompletionPopup popup(PopupKind::TagList);
    popup.setEntries(kTags);
    StringText box("x<");
    popup.open(box.caret());
    type(popup, box, "tr\x1b");
    // Escape left "tr" in the box, so this opening starts at caret 4, with "TR" still selected
    // from the first.
    popup.open(box.caret());
    EXPECT_EQ(popup.entries()[popup.selected()], "TR");
    EXPECT_EQ(popup.sl(), 0);
    EXPECT_EQ(popup.ss(), box.caret());
}

TEST(CompletionPopup, emptyTagList_spaceRemovesTyped)
{
    CompletionPopup popup(PopupKind::TagList);
    StringText box("x<");
    popup.open(box.caret());
    // Space still replaces the typed "ab" when there is no entry to choose, and the replacement is
    // nothing.
    EXPECT_TRUE(type(popup, box, "ab "));
    EXPECT_EQ(box.text, "x<");
}

TEST(CompletionPopup, attributeEquals_choosesAndHandsOverEquals)
{
    CompletionPopup popup(PopupKind::Attributes);
    popup.setEntries({"BORDER", "ALIGN", "WIDTH"});
    StringText box("<TABLE ");
    popup.open(box.caret());
    EXPECT_EQ(popup.entries()[popup.selected()], "ALIGN");
    popup.typeKey(u'b', box);
    EXPECT_EQ(popup.entries()[popup.selected()], "BORDER");
    // typeKey is called directly because the type helper passes on only the hide flag and would
    // lose sendEquals.
    const PopupKeyResult equals = popup.typeKey(u'=', box);
    EXPECT_TRUE(equals.hide);
    EXPECT_TRUE(equals.sendEquals);
    // The "=" is not in the box yet: the popup only reports it, and writing it is left to the
    // caller.
    EXPECT_EQ(box.text, "<TABLE BORDER");
    EXPECT_EQ(box.start, 13);
}

TEST(CompletionPopup, attributeAndValueKeys)
{
    struct Case
    {
        PopupKind kind;
        QString keys;
        QString text;
        bool hidden;
    };
    // "ce" sorts after the only entry, so "ALIGN" stays selected and Space puts it, quoted, in
    // place of the typed text. Backspace with nothing typed removes the blank before the caret.
    const Case cases[] = {
        {PopupKind::Attributes, " ", "<P ALIGN", true},
        {PopupKind::Attributes, "\b", "<P", true},
        {PopupKind::Attributes, "al\x1b", "<P al", true},
        {PopupKind::Attributes, "al>", "<P al>", true},
        {PopupKind::Attributes, "\r", "<P ", false},
        {PopupKind::Values, "ce ", "<P \"ALIGN\"", true}, // quoted on choice
        {PopupKind::Values, "=", "<P =", false},          // "=" is plain typing here
        {PopupKind::Values, "\b", "<P", true},
    };
    for (const Case &c : cases) {
        CompletionPopup popup(c.kind);
        popup.setEntries({"ALIGN"});
        StringText box("<P ");
        popup.open(box.caret());
        EXPECT_EQ(type(popup, box, c.keys), c.hidden) << c.keys.toStdString();
        EXPECT_EQ(box.text, c.text) << c.keys.toStdString();
    }
}

TEST(CompletionPopup, valueWithStar_selectsStarInsideQuotes)
{
    CompletionPopup popup(PopupKind::Values);
    popup.setEntries({"#*"});
    StringText box("<FONT COLOR=");
    popup.open(box.caret());
    popup.choose(box);
    EXPECT_EQ(box.text, "<FONT COLOR=\"#*\"");
    // The twelve characters of the box, the opening quote and "#" precede the "*", hence 14.
    EXPECT_EQ(box.start, 14);
    EXPECT_EQ(box.length, 1);
}

TEST(CompletionPopup, selectedEntryStaysFourthRow)
{
    CompletionPopup popup(PopupKind::Values);
    popup.setEntries({"a", "b", "c", "d", "e", "f", "g"});
    // The pairs follow max(0, selected - 3): entry 3 still fits with row 0 on top, and entry 4
    // scrolls by one.
    const std::pair<int, int> rows[] = {{0, 0}, {3, 0}, {4, 1}, {6, 3}};
    for (auto [selected, top] : rows) {
        popup.setSelected(selected);
        EXPECT_EQ(popup.topRow(), top);
    }
}

} // namespace
