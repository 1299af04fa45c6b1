#pragma once

#include <QObject>

class DocumentSession;
class QLabel;
class QPlainTextEdit;
class QStatusBar;

// The status bar under the source box: the document's name (its path and link target as tool
// tip), whether it is modified, its encoding, its line ends and the caret's line and column. It
// follows the session and the box; passing notes show in its message area.
class DocumentStatusBar : public QObject
{
    Q_OBJECT
public:
    DocumentStatusBar(QStatusBar *bar, QPlainTextEdit *box, const DocumentSession &session);

    // Shows everything anew.
    void showStatus();
    // A passing note for the user.
    void showNote(const QString &text);

private:
    void showCaretPosition();

    QStatusBar *m_bar;
    QPlainTextEdit *m_box;
    const DocumentSession &m_session;
    QLabel *m_name = nullptr;
    QLabel *m_modified = nullptr;
    QLabel *m_encoding = nullptr;
    QLabel *m_lineEnds = nullptr;
    QLabel *m_position = nullptr;
};
