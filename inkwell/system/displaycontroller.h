#pragma once

#include "inkwell/system/displaysettings.h"
#include "inkwell/system/setting.h"

#include <QObject>
#include <QPointer>

class Dialogs;
class QAction;
class QPlainTextEdit;
class SettingsStore;

// Keeps the current display settings and puts them on the source box: colours and font name
// from the section "color", the size from the font-size menu, the dialog "詳細" on request.
class DisplayController : public QObject
{
    Q_OBJECT
public:
    DisplayController(QPlainTextEdit *srcBox, SettingsStore &store, Dialogs &dialogs, QObject *parent = nullptr);
    ~DisplayController() override;

    // Reads the section "color" into the current values.
    void load();
    const ColorSettings &current() const { return m_current; }

    // Background colour, text colour and font name of the source box from back, str, strfont.
    void applyToBox();

    // Shows the dialog "詳細", made anew each time, modeless and without owner.
    Setting *openSetting();
    Setting *settingWindow() const { return m_setting; }

    // Ties the font-size items "8", "9", "11", "13" to the box; "9" carries the check mark.
    void attachFontSizeMenu(const QList<QAction *> &items);
    // Checks only item index and sets the box to its size.
    void chooseFontSize(int index);

private:
    QPlainTextEdit *m_box;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
    ColorSettings m_current;
    QPointer<Setting> m_setting;
    QList<QAction *> m_sizeItems;
};
