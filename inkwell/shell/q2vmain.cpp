#include "inkwell/shell/q2vmain.h"

#include "inkwell/shell/boxdocumenttext.h"
#include "inkwell/shell/boxtextloader.h"
#include "inkwell/shell/commandnames.h"
#include "inkwell/shell/documentstatusbar.h"
#include "inkwell/shell/mainmenus.h"
#include "inkwell/shell/previewlink.h"
#include "inkwell/shell/settingskeys.h"
#include "inkwell/shell/windowchrome.h"

#include "inkwell/preview/webform.h"

#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"
#include "common/widgets/plaintext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {
const QString kCaption = QStringLiteral("Quillpad TextEditer");
const QString kStartText = QStringLiteral("Open Html File\n");
const QString kNoDocumentCaption = QStringLiteral("Drop Htm File");
const QString kByte = QStringLiteral("Byte");

// A fixed-pitch CJK face for the source, falling back to any face that holds Japanese.
QFont SourceFont()
{
    for (const char *family : {"Noto Sans Mono CJK JP", "Noto Sans CJK JP", "Droid Sans Fallback"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QFont(QString::fromLatin1(family), 9);
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    return font;
}
} // namespace

Q2Vmain::Q2Vmain(SettingsStore &settings, Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_dialogs(dialogs)
{
    setObjectName(SettingsKeys::kMainSection);
    setWindowTitle(kCaption);
    createControls();
    BuildMainMenus(*this);
    m_boxText = std::make_unique<BoxDocumentText>(m_srcBox, m_boxLoader);
    m_session = std::make_unique<DocumentSession>(*m_boxText, dialogs, settings);
    m_statusBar = new DocumentStatusBar(statusBar(), m_srcBox, *m_session);
    m_previewLink = new PreviewLink(this, m_srcBox, *m_session, action(Names::mnAutoPreview),
                                    action(Names::mnFollowCaret), settings);
    m_input = new SourceBoxInput(this, m_srcBox, m_rtfLabel, m_list1, action(Names::drgmode));
    wireDocument();
    m_chrome = new WindowChrome(*this);
    // Design place and size; the stored geometry replaces them at load.
    setGeometry(twips(420), twips(750), twips(12360), twips(9000) - menuBar()->sizeHint().height());
    m_chrome->layOut();
    NameScrollBars(this);
}

Q2Vmain::~Q2Vmain()
{
    // The session's signals reach parts that go before it.
    m_session->disconnect();
    delete m_input;
    delete m_previewLink;
}

int Q2Vmain::twips(int value) const
{
    return PixelsOfTwips(this, value);
}

void Q2Vmain::placeLabel2()
{
    // As tall as its font needs and wholly inside the frame, so no stroke of the text is cut.
    m_label2->adjustSize();
    const int top = std::clamp(twips(195), 0, std::max(0, m_frame1->height() - m_label2->height()));
    m_label2->move(m_label2->x(), top);
}

void Q2Vmain::createControls()
{
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(centre);

    m_toolbar1 = new QToolBar(centre);
    m_toolbar1->setObjectName(Names::Toolbar1);
    m_toolbar1->setGeometry(0, 0, twips(5385), twips(330));

    // The frame shows only Label2 and image1; the buttons and RTFlabel lie beyond its right edge
    // and are reached through menus, toolbar and keys.
    m_frame1 = new QFrame(centre);
    m_frame1->setObjectName(Names::Frame1);
    m_frame1->setGeometry(twips(5400), twips(-80), twips(1850), twips(405));

    m_label2 = new QLabel(m_frame1);
    m_label2->setObjectName(Names::Label2);
    m_label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label2->move(0, twips(195));
    placeLabel2();

    m_image1 = new QLabel(QStringLiteral("C"), m_frame1);
    m_image1->setObjectName(Names::image1);
    m_image1->setToolTip(QStringLiteral("Get RGB Color"));
    m_image1->setFrameShape(QFrame::Box);
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->setGeometry(twips(1320), twips(120), twips(495), twips(255));

    m_rtfLabel = new QLabel(kNoDocumentCaption, m_frame1);
    m_rtfLabel->setObjectName(Names::RTFlabel);
    m_rtfLabel->setGeometry(twips(2760), twips(120), twips(1935), twips(255));

    m_command5 = new QPushButton(QStringLiteral("見る(F5)"), m_frame1);
    m_command5->setObjectName(Names::Command5);
    m_command5->move(twips(3720), 0);

    m_command2 = new QPushButton(QStringLiteral("上書保存"), m_frame1);
    m_command2->setObjectName(Names::Command2);
    m_command2->move(twips(4920), 0);

    m_command4 = new QPushButton(QStringLiteral("終了"), m_frame1);
    m_command4->setObjectName(Names::Command4);
    m_command4->move(twips(6120), 0);

    m_srcBoxLbl = new QLabel(centre);
    m_srcBoxLbl->setObjectName(Names::SrcBoxLbl);
    m_srcBoxLbl->setGeometry(twips(-120), twips(240), twips(3855), twips(5295));
    m_srcBoxLbl->hide();

    m_srcBox = new QPlainTextEdit(centre);
    m_srcBox->setObjectName(Names::SrcBox);
    m_srcBox->setGeometry(0, twips(360), twips(5895), twips(5175));
    m_srcBox->setFont(SourceFont());
    m_srcBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_srcBox->setPlainText(kStartText);
    connect(m_srcBox, &QPlainTextEdit::textChanged, this, &Q2Vmain::onSrcBoxChange);
    m_boxLoader = new BoxTextLoader(m_srcBox);

    m_list1 = new QListWidget(centre);
    m_list1->setObjectName(Names::List1);
    m_list1->setGeometry(twips(240), twips(6000), twips(255), twips(960));
    m_list1->setStyleSheet(QStringLiteral("QListWidget { background-color: #FFFFE0; }"));

    m_pic1 = new QLabel(centre);
    m_pic1->setObjectName(Names::pic1);
    m_pic1->move(twips(240), twips(1560));
    m_pic1->setCursor(Qt::CrossCursor);
    m_pic1->hide();

    m_ns = new QCheckBox(QStringLiteral("Nscape"), centre);
    m_ns->setObjectName(Names::NS);
    m_ns->move(twips(7320), twips(7680));
    m_ns->setEnabled(false); // until load finds an external browser
    m_ns->hide();

    // Two timers that do nothing: the first switches itself off at its first tick, the second
    // is never started.
    m_webstimer = new QTimer(this);
    m_webstimer->setObjectName(QStringLiteral("webstimer"));
    m_webstimer->setInterval(300);
    connect(m_webstimer, &QTimer::timeout, m_webstimer, &QTimer::stop);
    m_webstimer->start();
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(10000);
}

void Q2Vmain::wireDocument()
{
    DocumentSession &session = *m_session;
    connect(&session, &DocumentSession::documentChanged, this, [this] {
        updateDocumentCommands();
        showDocumentName();
    });
    connect(&session, &DocumentSession::recentChanged, this, &Q2Vmain::showRecentCaptions);
    connect(&session, &DocumentSession::opened, this, [this] {
        emit srcBoxChanged();
        // The rest of a long text follows once the opening has done its own work.
        m_boxLoader->startSlices();
    });
    connect(&session, &DocumentSession::edited, this, &Q2Vmain::srcBoxChanged);
    connect(&session, &DocumentSession::endRequested, this, [this] {
        // Nothing of this run's is open: it gives way to the other one.
        m_quitAsked = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    connect(m_previewLink, &PreviewLink::workingCopyShown, this, &Q2Vmain::showSize);
    connect(m_previewLink, &PreviewLink::previewRefreshed, this, &Q2Vmain::previewRefreshed);
    connect(m_previewLink, &PreviewLink::sourceFocusRequested, this, &Q2Vmain::takeKeyFromPreview);
    connect(m_previewLink, &PreviewLink::sourcePositionChosen, this, [this](int position) {
        m_boxText->setCaret(position);
        m_srcBox->centerCursor();
        takeKeyFromPreview(0, Qt::NoModifier, QString());
    });
    connect(m_input, &SourceBoxInput::windowKeyPressed, this, &Q2Vmain::windowKeyPressed);
    connect(m_input, &SourceBoxInput::nameClicked, &session, &DocumentSession::openCommand);
}

QAction *Q2Vmain::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *Q2Vmain::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QObject *Q2Vmain::command(const QString &name) const
{
    if (QAction *found = action(name))
        return found;
    for (QPushButton *button : {m_command2, m_command5, m_command4}) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

webform *Q2Vmain::preview()
{
    return m_previewLink->preview();
}

void Q2Vmain::takeKeyFromPreview(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    show();
    raise();
    activateWindow();
    m_srcBox->setFocus();
    // The key that sent the user back is typed into the document, not lost.
    if (key != 0) {
        QCoreApplication::postEvent(m_srcBox, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
        QCoreApplication::postEvent(m_srcBox, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
    }
}

void Q2Vmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_chrome)
        m_chrome->layOut();
}

void Q2Vmain::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;

    // NS and mnNs are enabled only when the key store names an installed external browser.
    emit externalBrowserLookup();
    emit dictionarySlotDue();
    action(Names::drgmode)
        ->setChecked(m_settings.flag(SettingsKeys::kMainSection, SettingsKeys::kDragMode, true));
    m_previewLink->restoreSettings();

    // Stored geometry of the window, then colours, font name and size of the box.
    m_chrome->restoreMainWindow();
    emit displaySettingsDue();

    m_session->start();
    updateDocumentCommands();
    emit loaded();
}

void Q2Vmain::showStartPage()
{
    if (m_unloaded || m_session->document().state() != HtmDocument::State::None)
        return;
    m_chrome->restoreToolWindows();
    m_previewLink->showStartPage();
}

QString Q2Vmain::boxText() const
{
    return m_boxText->text();
}

bool Q2Vmain::isLoadingText() const
{
    return m_boxLoader->isLoading();
}

void Q2Vmain::onSrcBoxChange()
{
    if (m_boxLoader->isAppending() || m_srcBox->document()->property(kFormatPassProperty).toBool())
        return;
    // The colouring of the box reports a change of formats as a change of contents; only what
    // the user did marks the box's document modified.
    m_session->boxChanged(m_srcBox->document()->isModified(), m_srcBox->document()->characterCount() - 1);
}

void Q2Vmain::showNote(const QString &text)
{
    m_statusBar->showNote(text);
}

void Q2Vmain::showSize(const QString &workingCopy)
{
    const QFileInfo info(workingCopy);
    if (!info.isFile())
        return;
    m_label2->setText(QString::number(info.size()) + kByte);
    placeLabel2();
}

void Q2Vmain::showDocumentName()
{
    const HtmDocument &document = m_session->document();
    if (document.state() != HtmDocument::State::Open)
        return;
    m_rtfLabel->setText(document.listedName());
    m_rtfLabel->setToolTip(document.path());
}

void Q2Vmain::updateDocumentCommands()
{
    const bool open = m_session->document().state() == HtmDocument::State::Open;
    action(Names::mnOverwrite)->setEnabled(open);
    action(Names::mnSave)->setEnabled(open);
    menu(Names::mnReopenAs)->menuAction()->setEnabled(open);
    menu(Names::mnConvert)->menuAction()->setEnabled(open);
}

void Q2Vmain::showRecentCaptions()
{
    for (int i = 1; i <= RecentList::kItems; ++i) {
        QString caption = m_session->recent().caption(i);
        action(Names::mnrecent(i))->setText(caption.replace(u'&', QStringLiteral("&&")));
    }
}

void Q2Vmain::quitWithQuestion()
{
    if (!m_session->mayQuit())
        return;
    m_quitAsked = true;
    close();
}

void Q2Vmain::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Unsaved edits are never dropped without a question, whichever way the window closes.
    if (!m_quitAsked && !m_session->mayQuit()) {
        event->ignore();
        return;
    }
    m_quitAsked = false;
    Unload();
    event->accept();
}

void Q2Vmain::Unload()
{
    m_unloaded = true;
    m_session->close();
    m_chrome->saveGeometries();
    emit unloading();
    m_settings.setFlag(SettingsKeys::kMainSection, SettingsKeys::kDragMode,
                       action(Names::drgmode)->isChecked());
    m_previewLink->storeSettings();
    m_settings.flush();
    if (webform *preview = m_previewLink->existingPreview())
        preview->close();
    emit programEnded();
}

void Q2Vmain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        m_srcBox->setFocus();
        // Asked once the activation is done: a question box itself deactivates the window.
        QMetaObject::invokeMethod(m_session.get(), &DocumentSession::checkDisk, Qt::QueuedConnection);
    } else if (QApplication::activeWindow()) {
        m_input->windowDeactivated();
    }
    // Another program taking over (a file manager the user drags from) is no deactivation
    // among our own windows; the drop mode stays, so the file can still be dropped.
}
