#pragma once

#include "inkwell/display/displaysettings.h"

#include "common/widgets/colorvalue.h"

#include <QWidget>

#include <functional>

class Dialogs;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class SettingsStore;

// The dialog "詳細": background and text colour of the source box and its font, shown on two
// samples, and beside them the colours of the colour-coded display, each kind's name in its
// colour on the background being edited. "OK" makes them current and applies them; closing in
// any way stores the current "back", "str", "strfont" and token colours.
class Setting : public QWidget
{
    Q_OBJECT
public:
    // current is the program's record of display settings (it outlives the dialog); applied is
    // called after "OK" has changed it.
    Setting(ColorSettings &current, SettingsStore &store, Dialogs &dialogs, std::function<void()> applied,
            const QIcon &icon);

    QLabel *backSample() const { return m_backSample; }
    QLabel *textSample() const { return m_textSample; }
    QLabel *swatch() const { return m_swatch; }
    QComboBox *fontList() const { return m_fonts; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *closeButton() const { return m_close; }
    // One row per kind of source text, in the order of HtmlTokenKind.
    QListWidget *tokenList() const { return m_tokenList; }
    // "色...": asks for a colour for the selected kind; "自動": the program chooses it again
    // (enabled while the selected kind has a colour the user chose).
    QPushButton *tokenColorButton() const { return m_tokenColor; }
    QPushButton *tokenAutoButton() const { return m_tokenAuto; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void sampleClicked(int index);
    void swatchClicked();
    void selectFont(const QString &name);
    void accept();
    QColor backColor() const;
    QColor textColor() const;
    void setBackColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setSwatchColor(const QColor &color);
    // Shows each kind in the colour it gets with the colours being edited.
    void showTokenColors();
    void chooseTokenColor();
    void autoTokenColor();

    ColorSettings &m_current;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
    std::function<void()> m_applied;
    QLabel *m_swatch;
    QComboBox *m_fonts;
    QLabel *m_backSample;
    QLabel *m_textSample;
    QPushButton *m_ok;
    QPushButton *m_close;
    QListWidget *m_tokenList = nullptr;
    QPushButton *m_tokenColor;
    QPushButton *m_tokenAuto;
    // The token colours being edited.
    ChosenTokenColors m_tokens;
    // Which element the swatch edits: 0 the background, 2 the text.
    int m_swatchTag = 0;
};
