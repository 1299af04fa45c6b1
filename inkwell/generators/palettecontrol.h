#pragma once

#include <QImage>
#include <QLabel>
#include <QObject>

// Shows a palette picture on a label at exactly its size, with a cross-hair pointer, and reports
// the colour under the pointer. Only points inside the picture are read: a pointer dragged
// beyond it with a button held reports nothing.
class PalettePointer : public QObject
{
    Q_OBJECT
public:
    PalettePointer(QLabel *label, const QImage &picture);

    const QImage &picture() const { return m_picture; }
    // The colour value &H00BBGGRR of the pixel at point (label coordinates); -1 outside the picture.
    qint32 colorAt(const QPoint &point) const;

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
    QLabel *m_label;
    QImage m_picture;
    bool m_leftDown = false;
};

// The palette of a dialog: a copy of the shared palette picture, hidden until the dialog shows it.
// Connect colorPointed to the swatch being picked, and pressed or clicked to end the pick.
class PaletteControl : public QLabel
{
    Q_OBJECT
public:
    explicit PaletteControl(QWidget *parent = nullptr);
    PaletteControl(const QImage &picture, QWidget *parent);

    const QImage &picture() const { return m_pointer->picture(); }
    // The colour value of the pixel at point; -1 outside the picture.
    qint32 colorAt(const QPoint &point) const { return m_pointer->colorAt(point); }

signals:
    void colorPointed(qint32 color);
    void pressed();
    void clicked();

private:
    PalettePointer *m_pointer;
};
