#pragma once

#include "inkwell/ruby/rubycode.h"

#include <QHash>
#include <QObject>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class ReadingAnalyser;
class SettingsStore;
class SourceEditor;

// The dialog "ルビ": the source box's selection (or, with nothing selected, what the user types)
// cut into words, each word with kanji in a row with its suggested reading to edit and a check for
// whether it gets ruby; "熟語ルビ" or "モノルビ" for all words (モノルビ only where the reading
// can be cut at the kanji, 熟語ルビ elsewhere). OK writes the ruby code over the selection as one
// undo step, in the case of the tags around the caret. A modal tool window of the editor's owner:
// the selection cannot change under it. Esc, Close and OK close and destroy it.
class RubyForm : public QWidget
{
    Q_OBJECT
public:
    // Over the editor's selection, with the program's analyser.
    explicit RubyForm(SourceEditor &editor);
    // Over the editor's selection, with the given analyser, which must outlive the dialog.
    RubyForm(SourceEditor &editor, ReadingAnalyser &analyser);
    ~RubyForm() override;

    // The text to give ruby to: the selection, editable.
    QPlainTextEdit *textBox() const { return m_text; }
    // One row per word with kanji: column 0 the word with its ruby check, 1 the reading,
    // 2 the reading cut at the kanji when モノルビ can be written.
    QTableWidget *wordTable() const { return m_table; }
    QRadioButton *jukugoButton() const { return m_jukugo; }
    QRadioButton *monoButton() const { return m_mono; }
    QPlainTextEdit *codeBox() const { return m_code; }
    // Why no reading is suggested; hidden when readings are.
    QLabel *note() const { return m_note; }

    // Every word of the text, markup included, as the table holds them now.
    QList<RubyWord> words() const { return m_words; }
    RubyStyle style() const;
    // The code OK writes.
    QString code() const;
    // OK: the code over the source box's selection, then close.
    void accept();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing stores the chosen style.
    void closeEvent(QCloseEvent *event) override;

private:
    // Cuts the text box's text into words again; readings and checks the user changed are kept
    // for the same words.
    void analyse();
    void fillTable();
    void itemChanged(QTableWidgetItem *item);
    // The モノルビ column and the code box, after any change.
    void refresh();
    // The analyser's readings of single characters, for モノルビ.
    CharacterReadings readingsOf() const;

    SourceEditor &m_editor;
    ReadingAnalyser &m_analyser;
    SettingsStore &m_store;
    TagCase m_tagCase;
    QList<RubyWord> m_words;
    // The index in m_words of each table row.
    QList<qsizetype> m_rows;
    // What the user set for a word: its reading and its check, by the word's text.
    QHash<QString, std::pair<QString, bool>> m_edits;
    bool m_filling = false;

    QPlainTextEdit *m_text;
    QLabel *m_note;
    QTableWidget *m_table;
    QRadioButton *m_jukugo;
    QRadioButton *m_mono;
    QPlainTextEdit *m_code;
    QPushButton *m_ok;
    QPushButton *m_close;
};
