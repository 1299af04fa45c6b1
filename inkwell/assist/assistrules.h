#pragma once

#include "inkwell/html/caretcontext.h"

#include <QPoint>
#include <QString>
#include <QStringView>

#include <optional>

// The caret's screen position in twips, taken when a key is typed into the source box and read
// by the popups when they open.
struct CaretScreenPos
{
    qint32 x = 0;
    qint32 y = 0;
};

// The caret position in twips from its top-left corner in global pixels, each coordinate
// rounded to the nearest whole twip (halves to even).
CaretScreenPos CaretTwips(QPointF globalPixels, double twipsPerPixelX, double twipsPerPixelY);

// True when the value popup is offered for name: name occurs in the directory, case-blind; the
// empty name occurs in every directory that is not empty.
bool ValueListOffered(const QString &name, const QString &directory);

// What the source box's key handling does with a typed character.
enum class KeyPressAction {
    Insert,         // inserted as usual
    InsertBr,       // "<BR>" replaces the selection, no line break
    PlainSpace,     // one half-width space replaces the selection
    OpenAttributes, // space inserted, then the attribute popup opens for the tag
    OpenTagList,    // "<" inserted, then the tag list opens
    HideTagList,    // the tag list hides, ">" inserted as usual
    OpenValueList,  // "=" inserted, then the value popup opens when the attribute has values
};

struct KeyPressDecision
{
    KeyPressAction action = KeyPressAction::Insert;
    // The tag of OpenAttributes, or the attribute of OpenValueList.
    QString name;
};

// The key handling for a typed character (13 for Enter). textBeforeCaret is the text before
// the caret (its last 256 characters are enough), with line breaks as "\n"; caret is the caret
// offset. The value list is offered only when directory lists the attribute.
KeyPressDecision DecideKeyPress(char16_t typed, qint64 caret, QStringView textBeforeCaret, int slot,
                                bool tagListVisible, const QString &directory);

// The top-left corner of a popup in twips: one text line (20 twips per point of the source
// box's font) below the caret, or above the caret when it would pass the screen's bottom.
QPoint PopupPlacement(CaretScreenPos caret, double fontPoints, qint32 popupHeight, qint32 screenBottom);

// The dictionary slot a stored "asistmode" selects: its leading number rounded; an empty text
// gives 0 (no assistance); a text without a number or outside 0..5 gives slot 1.
int SlotFromSetting(const QString &stored);
