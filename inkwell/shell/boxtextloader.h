#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;

// Puts a long text into a text box without making the user wait for all of it: the first
// screenful goes in at once, the rest follows in slices from the event loop once the caller has
// finished its own work and the box has shown the first part. Before the user
// can act on the box (a key, a click, a drop, a menu), the rest goes in at once, so no command
// and no edit ever sees part of the text. While slices are pending the box keeps no undo history.
class BoxTextLoader : public QObject
{
    Q_OBJECT

public:
    // Characters put in at once, and per slice afterwards.
    static constexpr qsizetype kFirstLength = 32 * 1024;
    static constexpr qsizetype kSliceLength = 1024 * 1024;
    // Milliseconds the slices wait for the box to paint the first part.
    static constexpr int kPaintWait = 100;

    explicit BoxTextLoader(QPlainTextEdit *box, qsizetype firstLength = kFirstLength,
                           qsizetype sliceLength = kSliceLength);
    ~BoxTextLoader() override;

    // Replaces the box text with text, with an empty undo history. Only the first part is in
    // the box when this returns.
    void load(const QString &text);
    // Lets the rest of the text follow in slices from the event loop.
    void startSlices();
    // Puts whatever is still pending into the box now.
    void finish();
    // Slices are still pending.
    bool isLoading() const { return m_next < m_text.size(); }
    // The box is being changed by this loader, not by the user.
    bool isAppending() const { return m_appending; }

signals:
    // The whole text is in the box.
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendSlice();
    void append(qsizetype end);
    void stop();

    QPlainTextEdit *m_box;
    const qsizetype m_firstLength;
    const qsizetype m_sliceLength;
    QString m_text;
    qsizetype m_next = 0;
    bool m_appending = false;
    // The box has painted since the text was loaded.
    bool m_shown = false;
    QTimer m_timer;
};
