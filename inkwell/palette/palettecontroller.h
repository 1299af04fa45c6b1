#pragma once

#include <QObject>

class PalettePointer;
class SourceEditor;
class QLabel;

// The main window's palette pic1 and its swatch image1: pointing at a colour shows it in the
// swatch and puts its code on the clipboard; a click writes the code's six digits into the
// source box. Shown by image1, the "RGBカラーコード" command (F4) and its toolbar button,
// hidden again by a click or Esc.
class PaletteController : public QObject
{
    Q_OBJECT
public:
    // Loads the palette picture from the program folder and wires the main window's palette
    // pic1 and swatch image1; clicks write into the editor's document.
    PaletteController(SourceEditor &editor, QLabel *pic1, QLabel *image1, QObject *parent = nullptr);

    void showPalette();
    // Esc: the palette goes away without a pick.
    void hidePalette();
    // The colour value of image1's background: the colour last pointed at.
    qint32 color() const { return m_color; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void point(qint32 color);
    void pick();

    SourceEditor &m_editor;
    QLabel *m_pic1 = nullptr;
    QLabel *m_image1 = nullptr;
    PalettePointer *m_pointer = nullptr;
    qint32 m_color;
};
