/*
 * Decides what a typed key does and computes popup positions and the stored slot, from the
 * arguments alone, without widgets or kept state.
 */
#include "inkwell/assist/assistrules.h"

#include "inkwell/html/caretcontext.h"

#include "common/dictionary.h"
#include "common/numerictext.h"

#include <algorithm>
#include <climits>

CaretScreenPos CaretTwips(QPointF globalPixels, double twipsPerPixelX, double twipsPerPixelY)
{
    // A product that does not round to a 32-bit value becomes 0. For example, 100 pixels at 15
    // twips each give 1500.
    return {RoundToInt32(globalPixels.x() * twipsPerPixelX).value_or(0),
            RoundToInt32(globalPixels.y() * twipsPerPixelY).value_or(0)};
}

bool ValueListOffered(const QString &name, const QString &directory)
{
    if (name.isEmpty())
        return !directory.isEmpty();
    return DirectoryHasName(directory, name);
}

KeyPressDecision DecideKeyPress(char16_t typed, qint64 caret, QStringView before, int slot,
                                bool tagListVisible, const QString &directory)
{
    if (caret <= 0)
        return {};
    switch (typed) {
    // Enter at the start of a line that follows another gives "<BR>"; after other text it stays a
    // normal line break.
    case u'\r':
        // The box holds a line break as one character: the caret stands right after one.
        if (!before.isEmpty() &&
            (before.back() == u'\n' || before.back() == u'\r' || before.back() == QChar::ParagraphSeparator))
            return {KeyPressAction::InsertBr, {}};
        return {};
    case u' ': {
        QString name = TagBeforeCaret(before);
        if (name.isEmpty())
            return {KeyPressAction::PlainSpace, {}};
        return {KeyPressAction::OpenAttributes, name};
    }
    case u'<':
        if (slot == 0)
            return {};
        return {KeyPressAction::OpenTagList, {}};
    case u'>':
        return {tagListVisible ? KeyPressAction::HideTagList : KeyPressAction::Insert, {}};
    case u'=': {
        // No name at all means plain input, while an empty name can still open the list when the
        // directory has text.
        const std::optional<QString> name = ValueNameBeforeCaret(before);
        if (name && ValueListOffered(*name, directory))
            return {KeyPressAction::OpenValueList, *name};
        return {};
    }
    default:
        return {};
    }
}

QPoint PopupPlacement(CaretScreenPos caret, double fontPoints, qint32 popupHeight, qint32 screenBottom)
{
    const qint64 line = RoundToInt32(20.0 * fontPoints).value_or(0);
    // Summed in 64 bits so that large coordinates cannot overflow. With caret y 3000, 9 points and
    // height 1815, top is 3180 and the popup ends at 4995; if the screen ends at 4900, top becomes
    // 3000 - 1815 - 60 = 1125.
    qint64 top = qint64(caret.y) + line;
    if (top + popupHeight > screenBottom)
        top = qint64(caret.y) - popupHeight - 60;
    return QPoint(caret.x, int(std::clamp<qint64>(top, INT_MIN, INT_MAX)));
}

int SlotFromSetting(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return 0;
    // A text that does not begin with a number is damaged; the default slot serves.
    const std::optional<qint32> slot = StoredInt32(stored);
    // "3" gives slot 3, but "-1" gives slot 1, not the nearest valid slot.
    if (!slot || *slot < 0 || *slot > kDictionarySlotCount)
        return 1;
    return *slot;
}
