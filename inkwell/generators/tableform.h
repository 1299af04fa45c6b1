#pragma once

#include "inkwell/palette/palettepick.h"
#include "inkwell/generators/tablecode.h"

#include "common/widgets/toolwindow.h"

#include <QObject>
#include <QWidget>

class ColorSwatch;
class PaletteControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SettingsStore;
class SourceEditor;

// The table dialog "Inset Table": rows, columns, width, border, colours and placeholder text of
// an empty table. Check shows the code, OK writes it over the source box's selection and closes.
// Esc only hides it, keeping every value; closing stores the options (not unit and colours).
class TableForm : public QWidget
{
    Q_OBJECT
public:
    // A tool window of the editor's owner; OK writes into the editor's document.
    explicit TableForm(SourceEditor &editor);

    // The options the controls hold now.
    TableOptions options() const;
    // Puts options into the controls; the check boxes enable their frames as they change.
    void setOptions(const TableOptions &options);

    // Check: the code of the current options into Text1; returns it with "\n" line breaks.
    QString MakeTableCode();
    // OK: Check, the code over the source box's selection, then close.
    void accept();

    QLineEdit *box(TableBox which) const { return m_boxes[int(which)]; }
    QLabel *swatch(int index) const;
    QLabel *code(int index) const { return m_codes[index]; }
    QPlainTextEdit *text1() const { return m_text1; }
    PaletteControl *palette() const { return m_palette; }
    // The palette's target: "0" to "2" while a pair is being picked, "3" otherwise.
    QString paletteTag() const { return m_pick.tag(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Each colour frame with its code labels, and the placeholder kinds, are enabled exactly
    // while their check box is checked.
    void enableChecked();
    void startPick(int index);
    void showPair(int index);

    SourceEditor &m_editor;
    SettingsStore &m_store;
    ToolWindowGeometry m_geometry;
    QLineEdit *m_boxes[4] = {};
    QRadioButton *m_percent = nullptr;
    QRadioButton *m_pixel = nullptr;
    QCheckBox *m_center = nullptr;
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QCheckBox *m_dumyFrg = nullptr;
    QRadioButton *m_dumy1[2] = {};
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    ColorSwatch *m_swatches[3] = {};
    QLabel *m_codes[3] = {};
    QPlainTextEdit *m_text1 = nullptr;
    PaletteControl *m_palette = nullptr;
    PalettePick m_pick;
};
