/*
 * Shows one section of a dictionary file as a popup list at the caret. SectionPopup does the
 * lookup, filling and opening; its two subclasses only fix the popup kind, the list's colour and
 * the object name.
 */
#include "inkwell/assist/sectionpopup.h"

#include <QColor>
#include <QListView>
#include <QPalette>

namespace {

// The size holds only until the first opening: openAt then sets the source box's point size, if
// that is above 0.
QFont sectionFont()
{
    return PopupFont({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic")},
                     11.25);
}

} // namespace

SectionPopup::SectionPopup(PopupKind kind, QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries,
                           const QColor &background)
    : CompletionPopupWindow(kind, box, owner, QSize(2655, 1425), sectionFont()), m_dictionaries(dictionaries)
{
    QPalette palette = list()->palette();
    palette.setColor(QPalette::Base, background);
    list()->setPalette(palette);
}

void SectionPopup::open(const QString &section, CaretScreenPos caret)
{
    // Stored before the lookup, so tag() names the requested section even when it has no entries
    // and nothing opens.
    m_tag = section;
    const QStringList entries = m_dictionaries.sectionEntries(m_file, section);
    if (entries.isEmpty()) {
        hide();
        return;
    }
    setEntries(entries);
    openAt(caret);
}

Tagproplist::Tagproplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries)
    : SectionPopup(PopupKind::Attributes, box, owner, dictionaries, QColor(0xF0, 0xFF, 0xF0))
{
    setObjectName(QStringLiteral("tagproplist"));
}

Proplist::Proplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries)
    : SectionPopup(PopupKind::Values, box, owner, dictionaries, QColor(0xFF, 0xF0, 0xFF))
{
    setObjectName(QStringLiteral("proplist"));
}
