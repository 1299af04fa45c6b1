#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// tidy-html5 reading a page for its errors and warnings. It gets the text as UTF-8 and only
// reads it: nothing is written, its output and wrapping are off.
class HtmlTidy
{
public:
    // An error or warning as tidy gives it.
    struct Message
    {
        // Line and column from 1 as tidy counts them: the column in characters (a character
        // outside the basic plane is one, a tab is one).
        int line = 0;
        int column = 0;
        bool error = false;
        // tidy's name for the message ("MISSING_ENDTAG_BEFORE") and its own English text.
        QString key;
        QString text;

        bool operator==(const Message &) const = default;
    };

    // The doctype rule tidy is given for a page: "auto" (its own) for a page that has a
    // doctype, so "<!DOCTYPE html>" is read as HTML5 and an HTML 4.01 doctype as HTML 4.01;
    // "loose" (HTML 4.01 Transitional) for a page without one, as the editor's template and
    // generators write them, so <FONT> and <CENTER> are not taken for HTML5 mistakes.
    static QString DoctypeRule(QStringView text);

    // tidy's errors and warnings about text ("\n" line breaks), in the order it gives them.
    static QList<Message> Check(const QString &text);
};
