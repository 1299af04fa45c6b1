#pragma once

#include <QWidget>

class QWebEngineView;

// The preview window: the document's working copy rendered by an embedded browser, with
// back / stop / forward / reload buttons, a width choice and the current address.
class webform : public QWidget
{
    Q_OBJECT
public:
    // Places itself beside mainWindow (top aligned, left edge at its right edge) and takes its icon.
    explicit webform(QWidget *mainWindow);

    // Shows the file at path (a native path) in the browser.
    void Navigate(const QString &path);
    // Reloads whatever page the browser shows.
    void Refresh();

    QWebEngineView *srcbox1() const { return m_browser; }

signals:
    // A key was pressed in the window or the address label was clicked: the source box wants the focus.
    void sourceFocusRequested();

private:
    QWebEngineView *m_browser;
};
