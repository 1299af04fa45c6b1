#pragma once

#include "assistdictionary.h"
#include "popupwindow.h"

// The attribute popup: the attributes the attribute dictionary lists for the tag, opened after
// a space inside a tag and refilled at each opening. "=" chooses and hands "=" to the source box.
class Tagproplist : public CompletionPopupWindow
{
    Q_OBJECT
public:
    Tagproplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries);

    // The attribute dictionary of the slot ("ppfile"), as a full path.
    void setFile(const QString &path) { m_ppfile = path; }
    // Opens for the tag; hides at once when the dictionary has no attributes for it.
    void open(const QString &tag, CaretScreenPos caret);
    // The tag of the last opening.
    QString tag() const { return m_tag; }

private:
    DictionaryCache &m_dictionaries;
    QString m_ppfile;
    QString m_tag;
};
