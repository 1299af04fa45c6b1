#pragma once

#include <QObject>
#include <QPointer>

class DocumentSession;
class PreviewFollower;
class QAction;
class QPlainTextEdit;
class QTimer;
class QWidget;
class SettingsStore;
class webform;

// Keeps the preview window showing the document: it navigates to the working copy when a
// document opens, reloads it after each refresh (F5, save), refreshes on its own half a second
// after typing stops while "自動プレビュー" is on, and writes the working copy of a modified
// document every minute so that a crash loses little. While "プレビューをカーソルに追従" is on, the
// preview shows the element that holds the caret after each refresh and once the caret rests;
// an element chosen in the preview (Ctrl+click, "ソースを表示") brings the caret to its source.
class PreviewLink : public QObject
{
    Q_OBJECT
public:
    PreviewLink(QWidget *owner, QPlainTextEdit *box, DocumentSession &session, QAction *autoPreview,
                QAction *followCaret, SettingsStore &settings);
    ~PreviewLink() override;

    // The preview window, created (hidden, empty) when it does not exist; closing it destroys it.
    webform *preview();
    // The preview window when it exists, else null.
    webform *existingPreview() const;
    // Start-up without a document: the preview shows the start page.
    void showStartPage();

    // "自動プレビュー" and "プレビューをカーソルに追従" as stored, and storing them.
    void restoreSettings();
    void storeSettings();

signals:
    // A refresh reloaded the preview: the external preview follows with the same working copy.
    void previewRefreshed(const QString &workingCopy);
    // The working copy the preview shows was written: its size is news.
    void workingCopyShown(const QString &workingCopy);
    // A key in the preview asked for the source: the key is to be typed into the box.
    void sourceFocusRequested(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    // The user chose an element in the preview: its start tag is at position in the box.
    void sourcePositionChosen(int position);

private:
    void showRefreshed(const QString &workingCopy, bool changed);
    // The live preview's refresh after a pause in typing.
    void refreshLivePreview();
    // The preview shows the element that holds the caret, when following is on.
    void showCaretElement();

    QWidget *m_owner;
    DocumentSession &m_session;
    QPlainTextEdit *m_box;
    QAction *m_autoPreview;
    QAction *m_followCaret;
    PreviewFollower *m_follower;
    QTimer *m_caretRest;
    // Counts the box's edits, so that the follower parses a text only once.
    quint64 m_revision = 0;
    SettingsStore &m_settings;
    QPointer<webform> m_preview;
    QTimer *m_livePreview;
    QTimer *m_autosave;
    bool m_refreshAfterRendering = false;
};
