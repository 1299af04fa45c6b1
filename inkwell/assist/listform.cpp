/*
 * Sets up the tag list popup with its size and fonts, fills it through the shared dictionary cache
 * and stores its window position in the settings.
 */
#include "inkwell/assist/listform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/assist/assistdictionary.h"

#include "common/settingsstore.h"
#include "common/storedgeometry.h"

Listform::Listform(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries)
    : CompletionPopupWindow(PopupKind::TagList, box, owner, QSize(2640, 1815),
                            PopupFont({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"),
                                       QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic")},
                                      9.75)),
      m_dictionaries(dictionaries)
{
    setObjectName(QStringLiteral("Listform"));
}

void Listform::loadList(const QString &path)
{
    // A missing or refused file yields no lines, so the list then gets no entries.
    setEntries(m_dictionaries.tagList(path));
}

void Listform::storePosition(SettingsStore &settings) const
{
    // The vertical coordinate is passed before the horizontal one.
    StorePosition(settings, SettingsKeys::kPosLabelSection, position().y(), position().x());
}
