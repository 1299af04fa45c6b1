#pragma once

#include "assistdictionary.h"
#include "popupwindow.h"

// The value popup: the values the value dictionary lists for an attribute, opened after "="
// and inserted in double quotes.
class Proplist : public CompletionPopupWindow
{
    Q_OBJECT
public:
    Proplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries);

    // The value dictionary of the slot ("Ppvaluefile"), as a full path.
    void setFile(const QString &path) { m_ppvaluefile = path; }
    const QString &file() const { return m_ppvaluefile; }
    // Opens for the attribute; hides at once when the dictionary has no values for it.
    void open(const QString &attribute, CaretScreenPos caret);
    QString tag() const { return m_tag; }

private:
    DictionaryCache &m_dictionaries;
    QString m_ppvaluefile;
    QString m_tag;
};
