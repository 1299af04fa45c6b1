#pragma once

#include <QString>
#include <QStringList>

// The source box as a popup sees it: caret, selection, and replacing the selection.
class SourceText
{
public:
    virtual ~SourceText() = default;
    // The start of the selection (the caret when nothing is selected).
    virtual qint64 caret() const = 0;
    virtual void select(qint64 start, qint64 length) = 0;
    virtual QString selectedText() const = 0;
    // Replaces the selection, or inserts at the caret; the caret ends after the text.
    virtual void replaceSelection(const QString &text) = 0;
};

// The three popups: the tag list after "<", the attributes after a space in a tag, the values
// after "=".
enum class PopupKind { TagList, Attributes, Values };

// Key codes a popup reacts to besides typed characters.
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kEnter = 13;
inline constexpr char16_t kEscape = 27;

// What the popup window does after a key.
struct PopupKeyResult
{
    bool hide = false;
    // The attribute popup chose with "=": a "=" keystroke goes to the source box.
    bool sendEquals = false;
};

// Case-blind order of the popup lists ("/A" < "a" < "A HREF" < "ADDRESS").
bool EntryLess(const QString &a, const QString &b);

// Sorts entries in EntryLess order; a sorted list is only checked.
void SortEntries(QStringList &entries);

// The state of one completion popup: its sorted entries, the selected one, the caret offset
// when it opened (ss) and how many characters were typed through it since (sl).
class CompletionPopup
{
public:
    explicit CompletionPopup(PopupKind kind) : m_kind(kind) {}

    PopupKind kind() const { return m_kind; }

    // Replaces the entries, sorted case-blind; nothing is selected.
    void setEntries(QStringList entries);
    const QStringList &entries() const { return m_entries; }

    // The selected entry, -1 for none.
    int selected() const { return m_selected; }
    void setSelected(int index);
    // The list row shown at the top: the selected entry stays the fourth visible row.
    int topRow() const { return m_selected > 3 ? m_selected - 3 : 0; }

    qint64 ss() const { return m_ss; }
    qint64 sl() const { return m_sl; }

    // Opens at the caret offset. The tag list keeps its earlier selection unless it was the
    // first entry or none; the other popups, refilled at each opening, select the first entry.
    void open(qint64 caret);

    // A key typed while the popup has the focus: Backspace, Escape, Enter, or a character.
    // Printable single-byte characters go into the source box; the rest act on the list.
    PopupKeyResult typeKey(char16_t key, SourceText &box);

    // Chooses the selected entry (double-click or Space): it replaces what was typed through
    // the popup, and its first "*" is selected, so that typing replaces it. The popup then hides.
    void choose(SourceText &box);

    // The text a choice inserts: the selected entry, quoted for the value popup.
    QString insertedText() const;

private:
    // The text typed through the popup; the caret goes back where it was, nothing selected.
    QString typedText(SourceText &box) const;
    // The tag list: selects the first entry not less than the typed text, case-blind.
    void selectTyped(SourceText &box);
    // The attribute and value lists: selects the first entry that begins with the typed text,
    // case-blind ("A" and "AL" find ALIGN before ALT); the selection stays when none does.
    void selectBeginning(SourceText &box);
    // Selects the first "*" of the text the last choice inserted.
    void selectPlaceholder(SourceText &box) const;

    PopupKind m_kind;
    QStringList m_entries;
    int m_selected = -1;
    qint64 m_ss = 0;
    qint64 m_sl = 0;
    QString m_chosen;
};

// True for the characters typed through a popup into the source box: the printable
// single-byte characters of the system code page (ASCII and half-width katakana).
bool TypedThroughPopup(char16_t key);
