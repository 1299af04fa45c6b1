#include "plaintext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

QString PlainTextOf(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}
