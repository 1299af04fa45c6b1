#pragma once

#include "inkwell/generators/fontcode.h"

#include "common/widgets/toolwindow.h"

#include <QObject>
#include <QWidget>

#include <array>

class ColorSwatch;
class PaletteControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class SourceEditor;
class QToolButton;

// The font dialog "Font Style": wraps the selection of the source box in the FONT, BLINK,
// MARQUEE and style tags its controls choose, and takes the last such wrap back. Every control
// carries its design name as objectName ("Fopt(0)", "Fval(1)", "ColorLabel", "ganma", ...).
class FontForm : public QWidget
{
    Q_OBJECT
public:
    // Loads the dialog hidden: font list, palette copy and stored geometry.
    explicit FontForm(SourceEditor &editor);

    // The options as the controls hold them now.
    FontOptions options() const;
    // Builds the opening and closing tags from the controls into Text1 and Text2.
    void MakeFontTags();
    // The source text changed: the last wrap can no longer be taken back.
    void Q2VSrcValdt();
    // Paste: Text1 before and Text2 after the selection in one edit, the same text kept selected.
    void paste();
    // UnDo: the text and selection as they were before the last Paste.
    void undo();

    // The colour last picked from the palette (&H00BBGGRR); 0 before any pick.
    qint32 pickedColor() const { return m_pickedColor; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The source text and selection before the last Paste.
    QString bkSrc;
    qint32 bkSrcSS = 0;
    qint32 bkSrcSL = 0;

protected:
    // The close box unloads the dialog: its geometry is stored and it is destroyed.
    void closeEvent(QCloseEvent *event) override;
    // The two tag boxes share the room below the other controls.
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggleStyle(int index);
    // The colour under the palette's pointer becomes the picked colour, shown as it is.
    void colorPointed(qint32 color);
    // Shows the picked colour under the gamma step in ColorLabel and rebuilds the tags.
    void applyGamma();
    void showColor(qint32 color);
    void startPick();
    void setOuterHeight(int twips);

    SourceEditor &m_editor;
    // Stored on close and when the program ends with the dialog open or hidden.
    ToolWindowGeometry m_geometry;
    std::array<QCheckBox *, 2> m_fopt;
    std::array<QComboBox *, 2> m_fval;
    QCheckBox *m_fcolor;
    ColorSwatch *m_colorLabel;
    QScrollBar *m_ganma;
    std::array<QToolButton *, 4> m_fstyle;
    QCheckBox *m_fblink;
    QCheckBox *m_fmarq;
    QPushButton *m_paste;
    QPushButton *m_undo;
    QPushButton *m_hide;
    QPlainTextEdit *m_text1;
    QPlainTextEdit *m_text2;
    QLabel *m_label2;
    QLabel *m_label1;
    PaletteControl *m_picture1;
    qint32 m_pickedColor = 0;
    // The source text as the last Paste left it.
    QString m_afterPaste;
};
