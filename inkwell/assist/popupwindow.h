#pragma once

#include "inkwell/assist/assistrules.h"
#include "inkwell/assist/completionpopup.h"

#include <QWidget>

class QListView;
class QPlainTextEdit;
class QStringListModel;

// The source box seen through its text cursor; line breaks read as "\n".
class SrcBoxText : public SourceText
{
public:
    explicit SrcBoxText(QPlainTextEdit *box) : m_box(box) {}
    qint64 caret() const override;
    void select(qint64 start, qint64 length) override;
    QString selectedText() const override;
    void replaceSelection(const QString &text) override;
    // Up to length characters before the caret.
    QString textBeforeCaret(qsizetype length) const;

private:
    QPlainTextEdit *m_box;
};

// A borderless completion popup without task-bar entry: a sorted list that opens under the
// caret, takes the keys while it is shown and writes into the source box. Keys typed into it
// go first to the popup's state (the window's key preview), then to the list.
class CompletionPopupWindow : public QWidget
{
    Q_OBJECT
public:
    // designSize: the window's size in twips; listFont: the list's font until the first opening.
    CompletionPopupWindow(PopupKind kind, QPlainTextEdit *box, QWidget *owner, QSize designSize,
                          const QFont &listFont);

    // The list "List1": a view of the state's entries, however many there are.
    QListView *list() const { return m_list; }
    const CompletionPopup &state() const { return m_state; }

    // Replaces the list's entries (kept sorted).
    void setEntries(const QStringList &entries);
    // The computed position in twips of the last opening.
    QPoint position() const { return m_position; }

signals:
    // The attribute popup chose with "=", which now goes to the source box.
    void equalsChosen();

protected:
    // Places the popup under (or above) the caret, sizes the list to the source box's font
    // and shows it with the focus in the list; ss becomes the caret offset.
    void openAt(CaretScreenPos caret);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QPlainTextEdit *m_box;

private:
    // Shows the state's selection in the list, with the selected entry as fourth visible row.
    void showSelection();
    void keepSelectedAsFourthRow();
    void choose();

    CompletionPopup m_state;
    QStringListModel *m_entries;
    QListView *m_list;
    SrcBoxText m_text;
    QSize m_designSize;
    QPoint m_position;
    bool m_syncing = false;
    // A mouse button is down on the list.
    bool m_clicking = false;
};

// The font size of the source box in points.
double SrcBoxFontPoints(const QPlainTextEdit *box);

// A list font: the first of the families the system has, else its sans-serif face.
QFont PopupFont(const QStringList &families, double points);

// Twips per pixel of the screen a widget is on, horizontally and vertically.
QPointF ScreenTwipsPerPixel(const QWidget *widget);
