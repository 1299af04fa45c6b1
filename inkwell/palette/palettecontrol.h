#pragma once

#include "inkwell/palette/palettepointer.h"

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>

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
