#pragma once

#include "inkwell/generators/palettepick.h"
#include "inkwell/generators/wakucode.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>

class PaletteControl;
class Q2Vmain;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;

// The framed-text dialog "囲み枠": builds the code of a framed block of text from its controls,
// shows it for checking and puts it into the source box on OK. Every control carries its
// design name as objectName ("Table(3)", "Option1(1)", "Bcolor(0)", "Command1", ...).
class WAKUform : public QWidget
{
    Q_OBJECT
public:
    // srcBox receives the code; the stored geometry is applied at once.
    WAKUform(QPlainTextEdit *srcBox, SettingsStore &store, QWidget *owner);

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

    QPointer<QPlainTextEdit> m_srcBox;
    SettingsStore &m_store;
    QLineEdit *m_width;
    std::array<QRadioButton *, 2> m_widthUnit;
    QLineEdit *m_border;
    std::array<QRadioButton *, 2> m_colours;
    std::array<QLabel *, 3> m_colorPic;
    std::array<QLabel *, 3> m_bcolor;
    QCheckBox *m_background;
    QComboBox *m_align;
    QCheckBox *m_pre;
    QCheckBox *m_dummy;
    QPlainTextEdit *m_text1;
    PaletteControl *m_picture1;
    PalettePick m_pick;
};

// Wires the menu command "囲み文章（枠線）" (F6, and its toolbar button) of the main window to
// the dialog, which is made on first use and again after its close box has unloaded it.
class WakuFormOpener : public QObject
{
    Q_OBJECT
public:
    explicit WakuFormOpener(Q2Vmain &window);

    // Shows the dialog, loading it first when it is not loaded.
    void show();
    // The loaded dialog, or null.
    WAKUform *form() const { return m_form; }

private:
    Q2Vmain &m_window;
    QPointer<WAKUform> m_form;
};
