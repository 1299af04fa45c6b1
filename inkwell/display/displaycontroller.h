#pragma once

#include "inkwell/display/displaysettings.h"
#include "inkwell/display/setting.h"
#include "inkwell/display/sourcehighlighter.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Dialogs;
class InvisibleMarks;
class QAction;
class QPlainTextEdit;
class SettingsStore;

// Keeps the current display settings and puts them on the source box: colours and font name
// from the section "color", the size from the font-size menu, the colour-coded display, the
// dialog "詳細" on request.
class DisplayController : public QObject
{
    Q_OBJECT
public:
    DisplayController(QPlainTextEdit *srcBox, SettingsStore &store, Dialogs &dialogs,
                      QObject *parent = nullptr);
    ~DisplayController() override;

    // Reads the section "color" into the current values.
    void load();
    const ColorSettings &current() const { return m_current; }

    // Background colour, text colour and font name of the source box from back, str, strfont,
    // and the colours of the colour-coded display.
    void applyToBox();

    // Shows the dialog "詳細", made anew each time, modeless and without owner.
    Setting *openSetting();
    Setting *settingWindow() const { return m_setting; }

    // Ties the font-size items "8", "9", "11", "13" to the box; "9" carries the check mark.
    void attachFontSizeMenu(const QList<QAction *> &items);
    // Checks only item index and sets the box to its size.
    void chooseFontSize(int index);
    // The box's font size as stored, and storing it.
    void restoreFontSize();
    void storeFontSize();

    // Ties "色分け表示する " to the colouring of the box: an enabled check item, checked as the
    // stored switch says; choosing it switches the colouring and stores the choice. note tells
    // the user when a document is too long to be coloured.
    void attachColouringCommand(QAction *command, std::function<void(const QString &)> note);
    // Switches the colouring of the box and stores the choice.
    void setColouring(bool on);
    SourceHighlighter *highlighter() const { return m_highlighter; }

    // Ties "全角スペースなどを表示" to the marks over the box: an enabled check item, checked as
    // stored (off at first); each choice shows or hides the marks and is stored at once.
    void attachInvisibleMarksCommand(QAction *command);

private:
    // The colours of the colour-coded display from the current values and the box's colours.
    void applyTokenColors();

    QPlainTextEdit *m_box;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
    ColorSettings m_current;
    QPointer<Setting> m_setting;
    QList<QAction *> m_sizeItems;
    // Belongs to the box's document.
    QPointer<SourceHighlighter> m_highlighter;
    QPointer<QAction> m_colouringCommand;
    QPointer<InvisibleMarks> m_marks;
};
