#include "inkwell/shell/previewlink.h"

#include "inkwell/shell/documentsession.h"
#include "inkwell/shell/settingskeys.h"

#include "inkwell/preview/previewfollower.h"
#include "inkwell/preview/webform.h"
#include "inkwell/shell/sourceeditor.h"

#include "common/datafolders.h"
#include "common/settingsstore.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
const QString kStartPage = QStringLiteral("Title.htm");
// The pause in typing after which the live preview refreshes.
constexpr int kLivePreviewPause = 500;
// How often the working copy of a modified document is written on its own.
constexpr int kAutosaveInterval = 60 * 1000;
// How long the caret rests before the preview follows it.
constexpr int kCaretRest = 300;
} // namespace

PreviewLink::PreviewLink(QWidget *owner, QPlainTextEdit *box, DocumentSession &session, QAction *autoPreview,
                         QAction *followCaret, SettingsStore &settings)
    : QObject(owner), m_owner(owner), m_session(session), m_box(box), m_autoPreview(autoPreview),
      m_followCaret(followCaret), m_follower(new PreviewFollower(this)), m_caretRest(new QTimer(this)),
      m_settings(settings), m_livePreview(new QTimer(this)), m_autosave(new QTimer(this))
{
    m_livePreview->setSingleShot(true);
    m_livePreview->setInterval(kLivePreviewPause);
    connect(m_livePreview, &QTimer::timeout, this, &PreviewLink::refreshLivePreview);
    m_autosave->setInterval(kAutosaveInterval);
    connect(m_autosave, &QTimer::timeout, &session, &DocumentSession::keepWorkingCopy);
    m_autosave->start();

    connect(&session, &DocumentSession::opened, this, [this](const QString &workingCopy) {
        // The working copy holds the text as it was opened.
        m_follower->setText(++m_revision, [this] { return m_session.document().Srcboxstr(); });
        preview()->Navigate(workingCopy);
        emit workingCopyShown(workingCopy);
    });
    // The elements are found in the text the preview is given; edits from then on are mapped.
    connect(&session, &DocumentSession::refreshWritten, this,
            [this](const QString &text) { m_follower->setText(m_revision, [&text] { return text; }); });
    connect(&session, &DocumentSession::refreshed, this, &PreviewLink::showRefreshed);
    connect(&session, &DocumentSession::edited, this, [this] {
        if (m_autoPreview->isChecked())
            m_livePreview->start();
    });

    // The follower maps the caret through the edits made since the preview was given its text,
    // so that a caret move costs no copy of the text.
    connect(box->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                // Colouring is no edit, and neither is a text being put into the box a slice at a
                // time (it keeps no undo history meanwhile).
                if (m_box->document()->property(kFormatPassProperty).toBool() ||
                    (removed == 0 && added == 0) || !m_box->document()->isUndoRedoEnabled())
                    return;
                ++m_revision;
                m_follower->noteEdit({position, removed, added});
            });
    m_caretRest->setSingleShot(true);
    m_caretRest->setInterval(kCaretRest);
    connect(m_caretRest, &QTimer::timeout, this, &PreviewLink::showCaretElement);
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (m_followCaret->isChecked())
            m_caretRest->start();
    });
    connect(m_follower, &PreviewFollower::ready, this, &PreviewLink::showCaretElement);
    connect(m_followCaret, &QAction::toggled, this, [this](bool on) {
        m_settings.setFlag(SettingsKeys::kMainSection, SettingsKeys::kFollowCaret, on);
        if (on)
            showCaretElement();
    });
}

PreviewLink::~PreviewLink()
{
    delete m_preview;
}

webform *PreviewLink::preview()
{
    if (!m_preview) {
        RequestRendererAccessibility();
        m_preview = new webform(m_owner);
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_preview, &webform::rendered, this, [this] {
            m_follower->setShownPart(m_preview->shownLineBreaks());
            showCaretElement();
            if (std::exchange(m_refreshAfterRendering, false))
                QMetaObject::invokeMethod(this, &PreviewLink::refreshLivePreview, Qt::QueuedConnection);
        });
        connect(m_preview, &webform::sourceFocusRequested, this, &PreviewLink::sourceFocusRequested);
        connect(m_preview, &webform::elementChosen, this, [this](const ElementPath &path) {
            if (const std::optional<qsizetype> offset = m_follower->sourceOffset(path))
                emit sourcePositionChosen(int(*offset));
        });
    }
    return m_preview;
}

webform *PreviewLink::existingPreview() const
{
    return m_preview;
}

void PreviewLink::showStartPage()
{
    preview()->Navigate(DataFileToRead(CurrentDataFolders(), kStartPage));
}

void PreviewLink::showRefreshed(const QString &workingCopy, bool changed)
{
    if (!workingCopy.isEmpty()) {
        // A preview window opened again after being closed shows no page yet; a page that did
        // not change is not laid out again.
        if (!preview()->hasPage())
            preview()->Navigate(workingCopy);
        else if (changed)
            preview()->Refresh();
        // While the external preview is on, the external browser gets the working copy too; one
        // that cannot be started does not keep the preview window from showing.
        emit previewRefreshed(workingCopy);
    }
    preview()->showBeside();
    if (!workingCopy.isEmpty())
        emit workingCopyShown(workingCopy);
}

void PreviewLink::refreshLivePreview()
{
    if (!m_autoPreview->isChecked() || m_session.document().state() != HtmDocument::State::Open)
        return;
    // One page at a time: a refresh waits for the one still rendering, and typing never waits
    // for either (the page renders in its own process).
    if (m_preview && m_preview->isRendering()) {
        m_refreshAfterRendering = true;
        return;
    }
    m_session.refresh();
}

void PreviewLink::showCaretElement()
{
    if (!m_followCaret->isChecked() || !m_preview || !m_preview->hasPage() ||
        m_session.document().state() != HtmDocument::State::Open)
        return;
    if (const std::optional<ElementPath> path = m_follower->pathAt(m_box->textCursor().position()))
        m_preview->showElement(*path);
}

void PreviewLink::restoreSettings()
{
    m_autoPreview->setChecked(m_settings.flag(SettingsKeys::kMainSection, SettingsKeys::kAutoPreview, false));
    m_followCaret->setChecked(m_settings.flag(SettingsKeys::kMainSection, SettingsKeys::kFollowCaret, true));
}

void PreviewLink::storeSettings()
{
    m_settings.setFlag(SettingsKeys::kMainSection, SettingsKeys::kAutoPreview, m_autoPreview->isChecked());
}
