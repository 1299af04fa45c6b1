#include "inkwell/assist/completionpopup.h"

#include <algorithm>

namespace {

char16_t asciiFolded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// QString::compare(Qt::CaseInsensitive), quicker over ASCII: a list of hundreds of thousands
// is sorted with millions of comparisons. The first character outside ASCII hands the rest of
// both texts to Qt; nothing before it can be half a surrogate pair.
int compareCaseBlind(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x != y && asciiFolded(x) != asciiFolded(y))
            return asciiFolded(x) < asciiFolded(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool EntryLess(const QString &a, const QString &b)
{
    const int blind = compareCaseBlind(a, b);
    if (blind != 0)
        return blind < 0;
    // Entries equal but for case keep a fixed order.
    return a < b;
}

void SortEntries(QStringList &entries)
{
    // Through a lambda the comparison is inlined. Entries that EntryLess does not order are
    // the same text, so an unstable sort gives the same list.
    const auto less = [](const QString &a, const QString &b) { return EntryLess(a, b); };
    if (!std::is_sorted(entries.cbegin(), entries.cend(), less))
        std::sort(entries.begin(), entries.end(), less);
}

bool TypedThroughPopup(char16_t key)
{
    return (key > 32 && key < 127) || (key >= 0xFF61 && key <= 0xFF9F);
}

void CompletionPopup::setEntries(QStringList entries)
{
    SortEntries(entries);
    m_entries = std::move(entries);
    m_selected = -1;
}

void CompletionPopup::setSelected(int index)
{
    m_selected = (index >= 0 && index < m_entries.size()) ? index : -1;
}

void CompletionPopup::open(qint64 caret)
{
    m_sl = 0;
    m_ss = caret;
    if (m_kind != PopupKind::TagList || m_selected <= 0)
        m_selected = m_entries.isEmpty() ? -1 : 0;
}

PopupKeyResult CompletionPopup::typeKey(char16_t key, SourceText &box)
{
    PopupKeyResult result;
    // What the window sees first: typing goes on in the source box.
    if (key == kBackspace) {
        --m_sl;
        const qint64 at = m_ss + m_sl;
        if (at >= 0) {
            box.select(at, 1);
            box.replaceSelection(QString());
        }
    } else if (TypedThroughPopup(key)) {
        box.replaceSelection(QString(QChar(key)));
        ++m_sl;
    }
    if (m_sl < 0)
        result.hide = true;
    if (key == kEscape || key == u'>')
        result.hide = true;

    // Then the list's own handling.
    switch (m_kind) {
    case PopupKind::TagList:
        if (key == u' ') {
            choose(box);
            result.hide = true;
            // The list follows what was typed for its next opening; the placeholder the choice
            // selected stays selected, so that typing replaces it.
            if (m_sl > 0) {
                selectTyped(box);
                selectPlaceholder(box);
            }
        } else if (m_sl > 0) {
            // The tag list discards every key, so only this prefix search moves its selection.
            selectTyped(box);
        }
        break;
    case PopupKind::Attributes:
    case PopupKind::Values:
        if (key == u' ') {
            choose(box);
            result.hide = true;
        } else if (key == u'=' && m_kind == PopupKind::Attributes) {
            choose(box);
            result.hide = true;
            result.sendEquals = true;
        } else if (TypedThroughPopup(key) || key == kBackspace) {
            selectBeginning(box);
        }
        break;
    }
    return result;
}

QString CompletionPopup::insertedText() const
{
    const QString entry = m_selected >= 0 ? m_entries[m_selected] : QString();
    if (m_kind == PopupKind::Values)
        return u'"' + entry + u'"';
    return entry;
}

void CompletionPopup::choose(SourceText &box)
{
    const QString text = insertedText();
    box.select(m_ss, std::max<qint64>(m_sl, 0));
    box.replaceSelection(text);
    m_chosen = text;
    selectPlaceholder(box);
}

void CompletionPopup::selectPlaceholder(SourceText &box) const
{
    const qsizetype star = m_chosen.indexOf(u'*');
    if (star >= 0)
        box.select(m_ss + star, 1);
}

QString CompletionPopup::typedText(SourceText &box) const
{
    const qint64 caret = box.caret();
    box.select(m_ss, m_sl);
    const QString typed = box.selectedText();
    box.select(caret, 0);
    return typed;
}

void CompletionPopup::selectBeginning(SourceText &box)
{
    if (m_sl <= 0)
        return;
    const QString typed = typedText(box);
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(), [&typed](const QString &entry) {
        return entry.startsWith(typed, Qt::CaseInsensitive);
    });
    if (found != m_entries.cend())
        m_selected = int(found - m_entries.cbegin());
}

void CompletionPopup::selectTyped(SourceText &box)
{
    const QString typed = typedText(box);
    const auto found = std::lower_bound(m_entries.cbegin(), m_entries.cend(), typed,
                                        [](const QString &entry, const QString &prefix) {
                                            return entry.compare(prefix, Qt::CaseInsensitive) < 0;
                                        });
    if (found != m_entries.cend())
        m_selected = int(found - m_entries.cbegin());
}
