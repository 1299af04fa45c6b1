#pragma once

#include "inkwell/assist/popupwindow.h"

class DictionaryCache;
class SettingsStore;

// The tag list popup: the entries of the current tag list, opened after "<". Its list is
// filled by loadList and keeps its selection between openings.
class Listform : public CompletionPopupWindow
{
    Q_OBJECT
public:
    Listform(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries);

    // Refills the list from the tag list file at path; a missing or refused file leaves it empty.
    void loadList(const QString &path);
    // Opens under the caret.
    void open(CaretScreenPos caret) { openAt(caret); }
    // Stores the last computed position ("PosLabel": "top" and "left", twips) when unloading.
    void storePosition(SettingsStore &settings) const;

private:
    DictionaryCache &m_dictionaries;
};
