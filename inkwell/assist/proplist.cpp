/*
 * Looks up the values of one attribute in the file setFile last stored and lists them in a popup
 * at the caret. The list is refilled at each opening, and an attribute without values closes the
 * popup instead.
 */
#include "proplist.h"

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

Proplist::Proplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries)
    : CompletionPopupWindow(PopupKind::Values, box, owner, QSize(2655, 1425), listFont()),
      m_dictionaries(dictionaries)
{
    setObjectName(QStringLiteral("proplist"));
    QPalette palette = list()->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xF0, 0xFF));
    list()->setPalette(palette);
}

void Proplist::open(const QString &attribute, CaretScreenPos caret)
{
    m_tag = attribute;
    const QStringList entries = m_dictionaries.sectionEntries(m_ppvaluefile, attribute);
    if (entries.isEmpty()) {
        hide();
        return;
    }
    // The entries go in before openAt, which measures row 0 to cut the list's height to whole
    // rows.
    setEntries(entries);
    openAt(caret);
}
