#pragma once

#include <QLabel>
#include <QObject>
#include <QString>

class QKeyEvent;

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
