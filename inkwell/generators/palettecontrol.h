#pragma once

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>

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

// The palette of a dialog: a copy of the shared palette picture, hidden until the dialog shows it.
// Connect colorPointed to the swatch being picked, and pressed or clicked to end the pick.
// Shown, it takes the keyboard focus and marks the pick point; hidden, it hands the focus back
// to the control that had it, normally the swatch that opened it.
class PaletteControl : public QLabel
{
    Q_OBJECT
public:
    explicit PaletteControl(QWidget *parent = nullptr);
    PaletteControl(const QImage &picture, QWidget *parent);

    const QImage &picture() const { return m_pointer->picture(); }
    // The colour value of the pixel at point; -1 outside the picture.
    qint32 colorAt(const QPoint &point) const { return m_pointer->colorAt(point); }
    QPoint pickPoint() const { return m_pointer->pickPoint(); }

signals:
    void colorPointed(qint32 color);
    void pressed();
    void clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PalettePointer *m_pointer;
    QPointer<QWidget> m_returnFocus;
};

// A colour swatch of a dialog: a bordered label filled with its colour that opens the dialog's
// palette. A left click, Space or Enter activates it, so that the keyboard reaches every colour;
// screen readers see a button named after the colour it holds, whose value is its colour code.
class ColorSwatch : public QLabel
{
    Q_OBJECT
public:
    ColorSwatch(const QString &accessibleName, QWidget *parent);

    // Fills the swatch with a colour value &H00BBGGRR.
    void setColor(qint32 colorValue);
    // The colour code the swatch shows: its text when it has one (the font dialog's swatch writes
    // its code on itself), else the code "#RRGGBB" of its colour; empty before the first setColor.
    // Screen readers hear it as the swatch's value and at the start of its description.
    QString colorCode() const;

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
};

// Space, Return or Enter with no modifier but the keypad's: the keys that activate a swatch.
bool IsSwatchKey(const QKeyEvent *key);
