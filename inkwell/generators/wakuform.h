#pragma once

#include "inkwell/palette/palettepick.h"
#include "inkwell/generators/wakucode.h"

#include "common/widgets/toolwindow.h"

#include <QObject>
#include <QWidget>

#include <array>

class ColorSwatch;
class PaletteControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;
class SourceEditor;

// The framed-text dialog "囲み枠": builds the code of a framed block of text from its controls,
// shows it for checking and puts it into the source box on OK. Every control carries its
// design name as objectName ("Table(3)", "Option1(1)", "Bcolor(0)", "Command1", ...).
class WAKUform : public QWidget
{
    Q_OBJECT
public:
    // A tool window of the editor's owner; the stored geometry is applied at once.
    explicit WAKUform(SourceEditor &editor);

    // The options as the controls hold them now.
    FrameOptions options() const;
    // Builds the code from the controls into Text1, replacing whatever it held.
    void MakeFrameCode();
    // OK: builds the code, puts Text1's text in place of the box's selection, hides the dialog.
    void accept();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    // The close box unloads the dialog: its geometry is stored and it is destroyed.
    void closeEvent(QCloseEvent *event) override;
    // The code box takes the room below the other controls.
    void resizeEvent(QResizeEvent *event) override;

private:
    // The code of the controls with "\n" line breaks, as the text boxes hold it.
    QString boxCode() const;
    void setSwatch(int index, qint32 color);
    // A click on swatch index: the palette opens beside it and its colours go to that pair.
    void startPick(int index);
    // The colour under the palette's pointer goes to the pair being picked, when there is one.
    void colorPointed(qint32 color);

    SourceEditor &m_editor;
    SettingsStore &m_store;
    ToolWindowGeometry m_geometry;
    QLineEdit *m_width;
    std::array<QRadioButton *, 2> m_widthUnit;
    QLineEdit *m_border;
    std::array<QRadioButton *, 2> m_colours;
    std::array<ColorSwatch *, 3> m_colorPic;
    std::array<QLabel *, 3> m_bcolor;
    QCheckBox *m_background;
    QComboBox *m_align;
    QCheckBox *m_pre;
    QCheckBox *m_dummy;
    QPlainTextEdit *m_text1;
    PaletteControl *m_picture1;
    PalettePick m_pick;
};
