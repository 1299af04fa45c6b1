#pragma once

#include "inkwell/pagecheck/linkcheck.h"
#include "inkwell/pagecheck/pagefinding.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SourceEditor;

// The tool window "チェック結果": what "ページのチェック" found in the box text, a row each with
// line, column, kind and message. Enter or a double-click on a row puts the caret there and the
// focus in the box; "再チェック" checks again; "サイズを追加" writes the missing image sizes in one
// undo step; Esc closes it. The check runs on another thread over a copy of the text, so typing
// goes on meanwhile; a result for a text changed since says that its places may have moved.
class PageCheckForm : public QWidget
{
    Q_OBJECT
public:
    // The document's file as the check sees it; empty for a document never saved.
    using DocumentPath = std::function<QString()>;

    // A tool window of the editor's owner, with its stored geometry; it checks nothing yet.
    // imageSize reads an image's pixel size on the checking thread.
    PageCheckForm(SourceEditor &editor, DocumentPath documentPath, ImageSizeReader imageSize = ImageFileSize);
    ~PageCheckForm() override;

    // Checks the box text as it is now. Asked while a check runs, it checks again once that one
    // is done, and only the later result is shown.
    void check();
    // "サイズを追加": the width and height of every image the result lists without them, in one
    // undo step, then a new check. A result for an older text is brought up to date first.
    void addSizes();
    // Stores the window's geometry, as closing does.
    void storeGeometry();

    bool isChecking() const;
    // The result shown, and whether the box text changed after it was taken.
    const PageCheckResult &result() const { return m_result; }
    bool isStale() const { return m_stale; }

    QTreeWidget *list() const { return m_list; }
    QPushButton *recheckButton() const { return m_recheck; }
    QPushButton *addSizesButton() const { return m_addSizes; }
    QLabel *note() const { return m_note; }

    // QImageReader's size of an image file from its header, turned as its orientation says.
    static std::optional<QSize> ImageFileSize(const QString &path);

signals:
    // A result is in the list.
    void checked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void start();
    void finished();
    void showResult(int keepRow);
    void showNote();
    void jumpTo(QTreeWidgetItem *item);
    void applySizes();

    SourceEditor &m_editor;
    DocumentPath m_documentPath;
    ImageSizeReader m_imageSize;
    QTreeWidget *m_list;
    QLabel *m_note;
    QPushButton *m_recheck;
    QPushButton *m_addSizes;
    QFutureWatcher<PageCheckResult> m_watcher;

    // The copy of the box text the running check reads.
    QString m_runningText;
    // The running check, or the one shown, had no folder to look into.
    bool m_runningWithoutFolder = false;
    bool m_checkedWithoutFolder = false;
    PageCheckResult m_result;
    bool m_hasResult = false;
    // The box text changed after the result shown, or the running check, took its copy.
    bool m_stale = false;
    bool m_changedWhileChecking = false;
    // A check runs, or its result is still to be shown.
    bool m_checking = false;
    // Another check was asked for while one ran.
    bool m_again = false;
    // "サイズを追加" waits for the running check.
    bool m_sizesAfterCheck = false;
};
