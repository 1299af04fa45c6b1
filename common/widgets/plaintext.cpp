/*
 * Reads a text box with its line breaks as "\n", and makes Tab leave the box while an event filter
 * on it turns Ctrl+Tab into a typed tab.
 */
#include "plaintext.h"

#include <QKeyEvent>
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

namespace {

// Types a tab for Ctrl+Tab, which the box itself would ignore.
class ControlTabTypesTab : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out and Control must be the only modifier left, so
        // Ctrl+Alt+Tab still goes on to the box.
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

} // namespace

void MakeTabMoveFocus(QPlainTextEdit *box)
{
    box->setTabChangesFocus(true);
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new ControlTabTypesTab(box));
}
