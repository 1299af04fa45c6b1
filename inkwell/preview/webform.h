#pragma once

#include "inkwell/preview/previewlayout.h"

#include "inkwell/html/elementtree.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QToolButton;
class QUrl;
class QWebEngineView;

// Before the first web view: while an assistive technology is active, the web engine builds each
// page's accessibility tree, so that a screen reader can read the preview.
void RequestRendererAccessibility();

// The preview window: the document's working copy rendered by an embedded browser, with
// back / stop / forward / reload buttons, a width choice and the current address.
class webform : public QWidget
{
    Q_OBJECT
public:
    // Places itself beside mainWindow (top aligned, left edge at its outer right edge) and takes
    // its icon. Not shown until a navigation completes or a caller shows it.
    explicit webform(QWidget *mainWindow);
    ~webform() override;

    // Shows the file at path (a native path) in the browser; the window appears when the page
    // has been reached. A page larger than kWholePageLimit shows its first part only, with a
    // notice on the window and a button that shows the whole.
    void Navigate(const QString &path);
    // Reloads whatever page the browser shows (the first part again, for a large page).
    void Refresh();
    // A large page is shown in part.
    bool showsPart() const { return m_partial; }
    // Shows the whole of the large page at last (the notice's button).
    void showWholePage();
    // The size above which a page shows in part, and how much of it shows (kWholePageLimit and
    // kPartialPageBytes unless changed).
    void setPartLimits(qint64 wholePageLimit, qsizetype partBytes);
    // Shows and raises the window for the program, not the user: the window that has the
    // keyboard keeps it. A window system that activates what is shown anyway is answered by
    // handing the activation straight back.
    void showBeside();
    // The browser is still loading or laying out the page it was last given.
    bool isRendering() const { return m_rendering; }
    // How many line breaks of the file the part shown of a large page holds; nothing while the
    // whole page shows.
    std::optional<qsizetype> shownLineBreaks() const;

    // Scrolls the element at path of the page given to Navigate into view (centred when it was
    // out of view, not moved when it is in view) and outlines it for a second; the focus stays
    // where it is. A path the page does not have leads to the last element of it that matches.
    // While a page is loading, the last path asked for is shown once it has loaded; another page
    // (a link followed in the preview) is left alone.
    void showElement(const ElementPath &path);

    QWebEngineView *srcbox1() const { return m_browser; }
    // Whether a page was navigated to (a preview window opened again after being closed shows none).
    bool hasPage() const;
    // The file the preview was last sent to; empty before the first.
    const QString &pagePath() const { return m_path; }

    // Twips per pixel of the screen the window is on.
    double twipsPerPixel() const;

signals:
    // The page the browser was given has been rendered (or failed to be).
    void rendered();
    // The address label was clicked, or a key was pressed in the window (key, modifiers and
    // text say which; the key itself belongs to the source box now): the source box wants the
    // focus.
    void sourceFocusRequested(int key = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                              const QString &text = QString());
    // The user chose an element of the page given to Navigate, by a click with Ctrl held or by
    // "ソースを表示" in its context menu: its path, counting only the elements of the page's
    // source (not those its scripts made; one of those gives its nearest ancestor from the source).
    void elementChosen(const ElementPath &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the browser and the address label to the window and writes the browser width in
    // pixels into the width combo.
    void arrangeControls();
    // Makes the browser as many pixels wide as the combo text asks, in the normal window state only.
    void chooseWidth(const QString &comboText);
    // A navigation reached its page: show the window and its address.
    void navigateComplete(const QUrl &url);
    // Asks the page for the element at a point of the browser, and reports its path.
    void chooseElementAt(const QPoint &point);
    // The browser shows the page given to Navigate (whole or in part), not one reached from it.
    bool showsDocument() const;
    void showContextMenu(const QPoint &point);
    // The place of a control given in twips, in pixels.
    QRect placeInPixels(double left, double top, double width, double height) const;

    QComboBox *m_combo2;
    QToolButton *m_command1[4];
    QLabel *m_label1;
    QWebEngineView *m_browser;
    // The notice over the browser's foot while a large page shows in part, and its button.
    QWidget *m_notice;
    QLabel *m_noticeText;
    // The file shown, and whether only its first part is (the user did not ask for the whole).
    QString m_path;
    bool m_partial = false;
    bool m_wholeAsked = false;
    std::optional<qsizetype> m_shownLineBreaks;
    // A page has been asked for and has not finished loading; the element to show once it has.
    bool m_loadAsked = false;
    std::optional<ElementPath> m_pendingElement;
    // The release of a click taken for choosing an element, which the page must not see either.
    bool m_swallowRelease = false;
    qint64 m_wholePageLimit = kWholePageLimit;
    qsizetype m_partBytes = kPartialPageBytes;
    // Loads path into the browser, whole or in part as its size says.
    void loadPage(bool refresh);
    void placeNotice();
    // Set by Navigate until its page has been reached, so that a navigation to the page already
    // shown also completes.
    bool m_navigating = false;
    bool m_rendering = false;
    // The key press last seen, so that one key raises the focus request once while Qt passes
    // it up through the parents of the focused control.
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    // The window that had the keyboard when the program last showed this one, until the user
    // touches this window or the moment has passed.
    QPointer<QWidget> m_keyboardOwner;
    QElapsedTimer m_shownAt;
};
