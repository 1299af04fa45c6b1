#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>

class QKeyEvent;
class QLabel;

// Shows a palette picture on a label at exactly its size, with a cross-hair pointer, and reports
// the colour under the pointer. Only points inside the picture are read: a pointer dragged
// beyond it with a button held reports nothing. While the label has the keyboard focus the arrow
// keys move the pick point as the mouse would, and Space or Enter clicks there.
class PalettePointer : public QObject
{
    Q_OBJECT
public:
    PalettePointer(QLabel *label, const QImage &picture);

    const QImage &picture() const { return m_picture; }
    // The colour value &H00BBGGRR of the pixel at point (label coordinates); -1 outside the picture.
    qint32 colorAt(const QPoint &point) const;
    // Where the pointer or the arrow keys last stood; the picture's centre at first.
    QPoint pickPoint() const { return m_pickPoint; }

signals:
    // The pointer moved over the pixel of color; also sent for the point of a press, before pressed.
    void colorPointed(qint32 color);
    // A mouse button went down on the label.
    void pressed();
    // The left button went down and up again on the label.
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Arrows move, Space and Enter click; false for any other key.
    bool keyPressed(const QKeyEvent *key);

    QLabel *m_label;
    QImage m_picture;
    QPoint m_pickPoint;
    bool m_leftDown = false;
};
