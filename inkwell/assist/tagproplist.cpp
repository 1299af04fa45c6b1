/*
 * Lists the attributes of one tag in a popup at the caret, read through the dictionary cache at
 * each opening.
 */
#include "tagproplist.h"

#include <QColor>
#include <QListWidget>
#include <QPalette>

namespace {

QFont listFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                      QStringLiteral("sans-serif")});
    font.setPointSizeF(11.25);
    return font;
}

} // namespace

// The design size is in twips: at 15 twips per pixel, 2655 x 1425 gives 177 x 95 pixels.
Tagproplist::Tagproplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries)
    : CompletionPopupWindow(PopupKind::Attributes, box, owner, QSize(2655, 1425), listFont()),
      m_dictionaries(dictionaries)
{
    setObjectName(QStringLiteral("tagproplist"));
    QPalette palette = list()->palette();
    palette.setColor(QPalette::Base, QColor(0xF0, 0xFF, 0xF0));
    list()->setPalette(palette);
}

void Tagproplist::open(const QString &tag, CaretScreenPos caret)
{
    m_tag = tag;
    const QStringList entries = m_dictionaries.sectionEntries(m_ppfile, tag);
    // Leaving here keeps the previous tag's entries in the hidden list, though tag() already gives
    // the new one.
    if (entries.isEmpty()) {
        hide();
        return;
    }
    setEntries(entries);
    openAt(caret);
}
