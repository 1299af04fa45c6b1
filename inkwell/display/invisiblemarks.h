#pragma once

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QWidget;

// "全角スペースなどを表示": draws the characters a reader cannot see over the source box's text.
// An ideographic space (U+3000) gets a faint square outline, a no-break space (U+00A0) a faint
// dot under it, a zero-width character (U+200B–U+200D, U+2060, and U+FEFF anywhere but at the
// very start) a thin coloured bar, a tab a faint arrow. Nothing is put into the text, so copying
// and saving are unchanged. Only the lines in view are looked at, however long the page. The
// marks are light on a dark background and dark on a light one.
class InvisibleMarks : public QObject
{
    Q_OBJECT
public:
    // Attaches to box, switched off; belongs to box.
    explicit InvisibleMarks(QPlainTextEdit *box);

    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_box;
    // A layer over the box's text that lets every click, key and drop through; it is a child
    // of the viewport so that it is painted after the text whenever the text is.
    QPointer<QWidget> m_layer;
    bool m_enabled = false;
};
