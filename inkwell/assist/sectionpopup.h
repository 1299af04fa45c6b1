#pragma once

#include "inkwell/assist/assistdictionary.h"
#include "inkwell/assist/popupwindow.h"

// A popup filled at each opening from one section of a profile dictionary: the attributes of
// a tag, or the values of an attribute.
class SectionPopup : public CompletionPopupWindow
{
    Q_OBJECT
public:
    // background: the list's colour.
    SectionPopup(PopupKind kind, QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries,
                 const QColor &background);

    // The dictionary of the slot, as a full path.
    void setFile(const QString &path) { m_file = path; }
    const QString &file() const { return m_file; }
    // Opens for the section; hides at once when the dictionary has no entries for it.
    void open(const QString &section, CaretScreenPos caret);
    // The section of the last opening (the window's "Tag").
    QString tag() const { return m_tag; }

private:
    DictionaryCache &m_dictionaries;
    QString m_file;
    QString m_tag;
};

// The attribute popup: the attributes the attribute dictionary lists for the tag, opened after
// a space inside a tag. "=" chooses and hands "=" to the source box.
class Tagproplist : public SectionPopup
{
    Q_OBJECT
public:
    Tagproplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries);
};

// The value popup: the values the value dictionary lists for an attribute, opened after "="
// and inserted in double quotes.
class Proplist : public SectionPopup
{
    Q_OBJECT
public:
    Proplist(QPlainTextEdit *box, QWidget *owner, DictionaryCache &dictionaries);
};
