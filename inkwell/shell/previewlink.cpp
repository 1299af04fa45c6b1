#include "previewlink.h"

#include "documentsession.h"
#include "settingskeys.h"

#include "inkwell/preview/webform.h"

#include "common/datafolders.h"
#include "common/settingsstore.h"

#include <QAction>
#include <QTimer>

namespace {
const QString kStartPage = QStringLiteral("Title.htm");
// The pause in typing after which the live preview refreshes.
constexpr int kLivePreviewPause = 500;
// How often the working copy of a modified document is written on its own.
constexpr int kAutosaveInterval = 60 * 1000;
} // namespace

PreviewLink::PreviewLink(QWidget *owner, DocumentSession &session, QAction *autoPreview, SettingsStore &settings)
    : QObject(owner), m_owner(owner), m_session(session), m_autoPreview(autoPreview), m_settings(settings),
      m_livePreview(new QTimer(this)), m_autosave(new QTimer(this))
{
    m_livePreview->setSingleShot(true);
    m_livePreview->setInterval(kLivePreviewPause);
    connect(m_livePreview, &QTimer::timeout, this, &PreviewLink::refreshLivePreview);
    m_autosave->setInterval(kAutosaveInterval);
    connect(m_autosave, &QTimer::timeout, &session, &DocumentSession::keepWorkingCopy);
    m_autosave->start();

    connect(&session, &DocumentSession::opened, this, [this](const QString &workingCopy) {
        preview()->Navigate(workingCopy);
        emit workingCopyShown(workingCopy);
    });
    connect(&session, &DocumentSession::refreshed, this, &PreviewLink::showRefreshed);
    connect(&session, &DocumentSession::edited, this, [this] {
        if (m_autoPreview->isChecked())
            m_livePreview->start();
    });
}

PreviewLink::~PreviewLink()
{
    delete m_preview;
}

webform *PreviewLink::preview()
{
    if (!m_preview) {
        m_preview = new webform(m_owner);
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_preview, &webform::rendered, this, [this] {
            if (std::exchange(m_refreshAfterRendering, false))
                QMetaObject::invokeMethod(this, &PreviewLink::refreshLivePreview, Qt::QueuedConnection);
        });
        connect(m_preview, &webform::sourceFocusRequested, this, &PreviewLink::sourceFocusRequested);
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

void PreviewLink::restoreSettings()
{
    m_autoPreview->setChecked(m_settings.flag(SettingsKeys::kMainSection, SettingsKeys::kAutoPreview, false));
}

void PreviewLink::storeSettings()
{
    m_settings.setFlag(SettingsKeys::kMainSection, SettingsKeys::kAutoPreview, m_autoPreview->isChecked());
}
