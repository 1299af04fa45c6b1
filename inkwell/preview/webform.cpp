/*
 * Shows a page file in a web view in its own window and links it both ways with a source editor: a
 * given element path is scrolled to and framed, and an element picked on the page is sent out as a
 * path. Navigate, Refresh and showWholePage all go through loadPage, which chooses between the
 * whole file and its first part. When loading ends, the load flags are cleared, a waiting path is
 * shown and rendered is emitted. Window width and width box drive each other until they agree. An
 * event filter on the application sees clicks and keys before their receivers do.
 */
#include "inkwell/preview/webform.h"

#include "inkwell/preview/previewlayout.h"

#include "common/widgets/accessiblenames.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QHBoxLayout>
#include <QFrame>
#include <QFileInfo>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <cmath>

namespace {

const QString kPartNotice =
    QStringLiteral("大きなページ（%1 MB）なので、先頭の %2 KB "
                   "だけを表示しています。全体のレイアウトを見るときは「全体を表示」を押してください。");
const QString kWholeCaption = QStringLiteral("全体を表示");
const QString kCaption = QStringLiteral("IE PreView");
const QStringList kWidths = {QStringLiteral("320"), QStringLiteral("400"), QStringLiteral("640"),
                             QStringLiteral("800"), QStringLiteral("1024")};
// Has to be one of kWidths; otherwise indexOf gives -1 and the box starts with nothing selected.
const QString kInitialWidth = QStringLiteral("400");
const QString kWidthName = QStringLiteral("表示幅");
// Tool tips of the buttons Command1(0)..Command1(3), in index order.
const char *const kButtonTips[4] = {"GoBack", "GoForward", "Stop", "Reroad"};
// Left edges of Command1(0)..Command1(3) in twips; the buttons are 255 twips square at top 20.
constexpr double kButtonLefts[4] = {840, 1360, 1100, 1680};
constexpr double kButtonTop = 20;
constexpr double kButtonSize = 255;
// The window's size as designed, in twips.
constexpr double kDesignWidth = 9600;
constexpr double kDesignHeight = 8295;

const QString kShowSource = QStringLiteral("ソースを表示");

// Runs in a world of its own beside the page's scripts, which can neither see nor change it.
// An element is addressed by its path from the root: [index, name] steps, counting only the
// elements the page's source made, so that what its scripts add later shifts no index.
const QString kFollowScript = QStringLiteral(R"js(
(() => {
  'use strict';
  const fromSource = new WeakSet();
  const markSource = () => {
    for (const element of document.querySelectorAll('*')) fromSource.add(element);
  };
  // Captured on the window, before any listener of the page can add elements.
  if (document.readyState === 'loading')
    window.addEventListener('DOMContentLoaded', markSource, {capture: true, once: true});
  else
    markSource();

  const sourceChildren = (element) =>
    Array.prototype.filter.call(element.children, (child) => fromSource.has(child));

  // The element a path leads to; where the page differs, the last element that matched.
  function find(path) {
    let element = document.documentElement;
    for (const [index, name] of path) {
      const child = sourceChildren(element)[index];
      if (!child || child.localName.toLowerCase() !== name) break;
      element = child;
    }
    return element;
  }

  // The path of an element, or of its nearest ancestor that the source made.
  function pathOf(element) {
    const path = [];
    for (let e = element; e && e !== document.documentElement; e = e.parentElement) {
      if (!fromSource.has(e) || !fromSource.has(e.parentElement)) {
        path.length = 0;
        continue;
      }
      path.unshift([sourceChildren(e.parentElement).indexOf(e), e.localName.toLowerCase()]);
    }
    return path;
  }

  // How far to scroll along one axis: not at all while the box is in view (or fills the view),
  // else to centre it, or to its start when it is larger than the view.
  function shift(start, end, size) {
    if (end - start <= size) return start >= 0 && end <= size ? 0 : (start + end - size) / 2;
    return start < size && end > 0 ? 0 : start;
  }

  let outline = null;
  function show(path) {
    const element = find(path);
    // No box (an element of the head, a hidden one): nothing to show.
    if (element.getClientRects().length === 0) return false;
    let box = element.getBoundingClientRect();
    window.scrollBy({left: shift(box.left, box.right, innerWidth),
                     top: shift(box.top, box.bottom, innerHeight), behavior: 'instant'});
    if (outline) outline.remove();
    // The whole page needs no frame.
    if (element === document.documentElement || element === document.body) return true;
    box = element.getBoundingClientRect();
    outline = document.createElement('div');
    outline.style.cssText = 'all: initial; position: absolute; pointer-events: none; ' +
        'z-index: 2147483647; box-sizing: border-box; border: 2px solid #F08000; ' +
        `left: ${box.left + scrollX - 2}px; top: ${box.top + scrollY - 2}px; ` +
        `width: ${box.width + 4}px; height: ${box.height + 4}px;`;
    document.documentElement.appendChild(outline);
    const shown = outline;
    setTimeout(() => shown.remove(), 1000);
    return true;
  }

  function pathAt(x, y) {
    const element = document.elementFromPoint(x, y);
    return element ? pathOf(element) : null;
  }

  window.quillFollow = {show, pathAt};
})();
)js");

// The path as the script reads it: [[1,"body"],[0,"table"]].
QString pathToScript(const ElementPath &path)
{
    QJsonArray steps;
    for (const PathStep &step : path)
        steps.append(QJsonArray{step.index, step.name});
    // The JSON text is pasted into a script call as a literal, so the escaping of names is left to
    // QJsonDocument. An empty path becomes [], which the script's find() answers with the root
    // element.
    return QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact));
}

// The path the script answered; nothing for anything else.
std::optional<ElementPath> pathFromScript(const QVariant &answer)
{
    // The script answers null when no element lies under the point. An empty list is a real
    // answer, though: the path of the root element.
    if (answer.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    ElementPath path;
    for (const QVariant &item : answer.toList()) {
        const QVariantList step = item.toList();
        // One malformed step discards the whole path, since a shortened one would name a different
        // element.
        if (step.size() != 2)
            return std::nullopt;
        path.append({step[0].toInt(), step[1].toString()});
    }
    return path;
}

enum class Picture { Back, Forward, Stop, Reload };

// A small picture for a navigation button, drawn here so that nothing is borrowed.
QIcon buttonPicture(Picture picture)
{
    constexpr int size = 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 70, 140);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    switch (picture) {
    case Picture::Back:
    case Picture::Forward: {
        QPainterPath arrow;
        arrow.moveTo(3, 8);
        arrow.lineTo(9, 2.5);
        arrow.lineTo(9, 5.5);
        arrow.lineTo(13.5, 5.5);
        arrow.lineTo(13.5, 10.5);
        arrow.lineTo(9, 10.5);
        arrow.lineTo(9, 13.5);
        arrow.closeSubpath();
        // Maps x to 16 - x, which moves the arrow's tip from 3 to 13, so one outline serves both
        // directions.
        if (picture == Picture::Forward)
            painter.setTransform(QTransform(-1, 0, 0, 1, size, 0));
        painter.drawPath(arrow);
        break;
    }
    case Picture::Stop:
        painter.setBrush(QColor(190, 40, 40));
        painter.drawRoundedRect(QRectF(3, 3, 10, 10), 1.5, 1.5);
        break;
    case Picture::Reload: {
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // Angles count in sixteenths of a degree, anticlockwise from three o'clock. The arc runs
        // from the top round to the right, leaving the upper right quarter open for the arrow head
        // at the top.
        painter.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        QPainterPath head;
        head.moveTo(7, 0.5);
        head.lineTo(11, 4);
        head.lineTo(7, 7.5);
        head.closeSubpath();
        painter.drawPath(head);
        break;
    }
    }
    return QIcon(pixmap);
}

bool isNormalState(Qt::WindowStates state)
{
    // Tests the three bits instead of comparing with Qt::WindowNoState, because Qt::WindowActive
    // may be set as well.
    return !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}
} // namespace

// The engine reads this variable when it starts, so the call has to come before the first web view
// is made. Without an active assistive tool the flags stay untouched.
void RequestRendererAccessibility()
{
    if (QAccessible::isActive())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                WithRendererAccessibility(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
}

// The window has no parent, even when mainWindow is given: that one lends only its icon and its
// place on the screen, and does not delete the preview.
webform::webform(QWidget *mainWindow)
    : QWidget(nullptr), m_combo2(new QComboBox(this)), m_label1(new QLabel(this)),
      m_browser(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("webform"));
    setWindowTitle(kCaption);
    // The program shows the preview beside the source; the user activates it by choice.
    setAttribute(Qt::WA_ShowWithoutActivating);

    QFont comboFont(QStringLiteral("MS UI Gothic"), 9);
    // Where that face is missing, a Japanese face of the system takes its place.
    comboFont.setFamilies(
        {QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setEditable(true);
    m_combo2->setInsertPolicy(QComboBox::NoInsert);
    m_combo2->setFont(comboFont);
    m_combo2->addItems(kWidths);
    m_combo2->setCurrentIndex(int(kWidths.indexOf(kInitialWidth)));
    NameComboBox(m_combo2, kWidthName);

    // Index i links the picture, tool tip, left edge and connected slot of one button, so the
    // lists have to keep the same order. It is not the order on screen, where Stop (1100) stands
    // between Back (840) and Forward (1360).
    const Picture pictures[4] = {Picture::Back, Picture::Forward, Picture::Stop, Picture::Reload};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setToolTip(QString::fromLatin1(kButtonTips[i]));
        // A picture alone says nothing to a screen reader; the tool tip names the button.
        button->setAccessibleName(button->toolTip());
        button->setIcon(buttonPicture(pictures[i]));
        button->setIconSize(QSize(12, 12));
        // A click on a button leaves the keyboard focus where it is.
        button->setFocusPolicy(Qt::NoFocus);
        m_command1[i] = button;
    }
    // Nothing to go back to, nothing loading: the browser simply does nothing.
    connect(m_command1[0], &QToolButton::clicked, m_browser, &QWebEngineView::back);
    connect(m_command1[1], &QToolButton::clicked, m_browser, &QWebEngineView::forward);
    connect(m_command1[2], &QToolButton::clicked, m_browser, &QWebEngineView::stop);
    connect(m_command1[3], &QToolButton::clicked, m_browser, &QWebEngineView::reload);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);

    m_browser->setObjectName(QStringLiteral("srcbox1"));
    QWebEngineScript follow;
    follow.setName(QStringLiteral("quillFollow"));
    follow.setSourceCode(kFollowScript);
    // Running before the document is parsed lets the script register its DOMContentLoaded listener
    // ahead of those of the page, and so tell source elements from added ones.
    follow.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The runJavaScript calls below have to name this same world; in another one
    // window.quillFollow does not exist.
    follow.setWorldId(QWebEngineScript::ApplicationWorld);
    follow.setRunsOnSubFrames(false);
    // Scripts in the page's collection are injected again into each document it loads, so one
    // insertion is enough.
    m_browser->page()->scripts().insert(follow);
    m_browser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_browser, &QWidget::customContextMenuRequested, this, &webform::showContextMenu);

    m_notice = new QFrame(this);
    m_notice->setObjectName(QStringLiteral("partNotice"));
    m_notice->setAutoFillBackground(true);
    m_notice->setStyleSheet(
        QStringLiteral("QFrame#partNotice { background: #FFFFE0; border-top: 1px solid #C0C0A0; }"));
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setWordWrap(true);
    auto *whole = new QPushButton(kWholeCaption, m_notice);
    whole->setObjectName(QStringLiteral("showWhole"));
    connect(whole, &QPushButton::clicked, this, &webform::showWholePage);
    auto *noticeLayout = new QHBoxLayout(m_notice);
    noticeLayout->setContentsMargins(6, 3, 6, 3);
    noticeLayout->addWidget(m_noticeText, 1);
    noticeLayout->addWidget(whole);
    m_notice->hide();
    // Following a link on the page comes through here as well, so the address label keeps up and
    // the window is shown without a call to Navigate.
    connect(m_browser, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        if (!url.isEmpty())
            navigateComplete(url);
    });
    // A navigation to the page already shown changes no address; its end completes it.
    connect(m_browser, &QWebEngineView::loadStarted, this, [this] { m_rendering = true; });
    connect(m_browser, &QWebEngineView::loadFinished, this, [this] {
        // Both flags have to be cleared before the waiting path is shown, or showElement would
        // only store it again. The signal's success argument is not taken, so a failed load clears
        // them too.
        m_rendering = false;
        m_loadAsked = false;
        if (m_pendingElement)
            showElement(*std::exchange(m_pendingElement, std::nullopt));
        emit rendered();
        if (m_navigating)
            navigateComplete(m_browser->url());
    });

    const double twips = twipsPerPixel();
    m_combo2->setGeometry(placeInPixels(0, 0, 855, 300));
    for (int i = 0; i < 4; ++i)
        m_command1[i]->setGeometry(placeInPixels(kButtonLefts[i], kButtonTop, kButtonSize, kButtonSize));
    QRect label = placeInPixels(PreviewPlace::kLabel1Left, 50, 525, 180);
    // Tall enough for its font where the design's face is missing.
    label.setHeight(std::max(label.height(), m_label1->fontMetrics().height()));
    m_label1->setGeometry(label);
    // Only the position is set here; the size comes from arrangeControls at each resize.
    m_browser->move(placeInPixels(PreviewPlace::kBrowserLeft, PreviewPlace::kBrowserTop, 0, 0).topLeft());

    // At 15 twips per pixel the design size makes 640 x 553 pixels.
    resize(OuterPixels(kDesignWidth, twips), OuterPixels(kDesignHeight, twips));
    if (mainWindow) {
        setWindowIcon(mainWindow->windowIcon());
        const QRect outer = mainWindow->frameGeometry();
        move(outer.x() + outer.width(), outer.y());
    }

    // Connected last: the design text "400" stands until the first layout writes the real width.
    connect(m_combo2, &QComboBox::editTextChanged, this, &webform::chooseWidth);
    connect(m_combo2, &QComboBox::textActivated, this, &webform::chooseWidth);

    // Every key of this window, and the clicks on the address, are seen here first, as the
    // window's own key preview.
    qApp->installEventFilter(this);
}

webform::~webform()
{
    // Stops the filtering before the members that eventFilter reads are destroyed.
    qApp->removeEventFilter(this);
}

void webform::Navigate(const QString &path)
{
    // Makes the end of this load show the window and write the address, even when the address
    // stays the same. Refresh leaves the flag alone.
    m_navigating = true;
    // Navigating to the same path keeps an earlier wish to see the whole page; another path begins
    // with the size check again.
    if (path != m_path)
        m_wholeAsked = false;
    m_path = path;
    loadPage(false);
}

void webform::Refresh()
{
    loadPage(true);
}

void webform::showWholePage()
{
    // Outlasts later refreshes, so the page does not shrink back to its first part after the next
    // edit.
    m_wholeAsked = true;
    m_navigating = true;
    loadPage(false);
}

void webform::setPartLimits(qint64 wholePageLimit, qsizetype partBytes)
{
    // Read by loadPage, so new limits count from the next load and do not change the page on show.
    m_wholePageLimit = wholePageLimit;
    m_partBytes = partBytes;
}

void webform::loadPage(bool refresh)
{
    const QFileInfo info(m_path);
    // A file of exactly the limit is still shown whole. One that does not exist has size 0 and
    // takes the same way, leaving the failure to the browser.
    const bool large = info.size() > m_wholePageLimit && !m_wholeAsked;
    // Covers the time until loadStarted arrives: a path shown in between would be looked up in the
    // old page.
    m_loadAsked = true;
    if (!large) {
        m_shownLineBreaks = std::nullopt;
        // After a part, which was handed over as bytes, the file itself has to be loaded once;
        // only then can a later refresh use reload().
        const bool wasPartial = std::exchange(m_partial, false);
        m_notice->hide();
        // A reload keeps the reader's place on the page.
        if (refresh && !wasPartial && !m_browser->url().isEmpty())
            m_browser->reload();
        else
            m_browser->load(QUrl::fromLocalFile(m_path));
        return;
    }
    QFile file(m_path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = PartialPage(file.read(m_partBytes), m_partBytes);
    m_partial = true;
    m_shownLineBreaks = head.count('\n');
    // A file of 2621440 bytes is given as 2.5 MB.
    m_noticeText->setText(kPartNotice.arg(QString::number(info.size() / (1024.0 * 1024.0), 'f', 1),
                                          QString::number(m_partBytes / 1024)));
    m_notice->show();
    // Comes after the text is set, because the height of the notice is taken from its size hint.
    placeNotice();
    // Relative links and pictures still resolve against the page's own folder.
    m_browser->setContent(head, QStringLiteral("text/html"), QUrl::fromLocalFile(m_path));
}

std::optional<qsizetype> webform::shownLineBreaks() const
{
    return m_shownLineBreaks;
}

bool webform::showsDocument() const
{
    // False once the user has followed a link to another page, which keeps paths made from the
    // source from being applied to a document they do not describe.
    return !m_path.isEmpty() && m_browser->url() == QUrl::fromLocalFile(m_path);
}

void webform::showElement(const ElementPath &path)
{
    // While a load is under way only the newest path is kept; loadFinished takes it from here.
    // Each call replaces the one before, so the page does not jump through outdated places.
    if (m_loadAsked || m_rendering) {
        m_pendingElement = path;
        return;
    }
    if (!showsDocument())
        return;
    // The test for quillFollow makes the call do nothing in a document where the script has not
    // run.
    m_browser->page()->runJavaScript(
        QStringLiteral("window.quillFollow && quillFollow.show(%1)").arg(pathToScript(path)),
        QWebEngineScript::ApplicationWorld);
}

void webform::chooseElementAt(const QPoint &point)
{
    if (!showsDocument())
        return;
    // The page counts in CSS pixels, which a zoom makes larger than the browser's.
    const double zoom = m_browser->zoomFactor();
    // At a zoom factor of 2, a click 300 pixels from the left asks for 150.
    const QString ask = QStringLiteral("window.quillFollow ? quillFollow.pathAt(%1, %2) : null")
                            .arg(point.x() / zoom)
                            .arg(point.y() / zoom);
    // The answer comes later, when the window may already be gone; the QPointer is then null and
    // nothing is emitted.
    m_browser->page()->runJavaScript(ask, QWebEngineScript::ApplicationWorld,
                                     [self = QPointer<webform>(this)](const QVariant &answer) {
                                         const std::optional<ElementPath> path = pathFromScript(answer);
                                         if (self && path)
                                             emit self->elementChosen(*path);
                                     });
}

void webform::showContextMenu(const QPoint &point)
{
    QMenu *menu = m_browser->createStandardContextMenu();
    // popup() returns at once, so the menu has to outlive this method and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (showsDocument()) {
        menu->addSeparator();
        QAction *showSource = menu->addAction(kShowSource);
        showSource->setObjectName(QStringLiteral("showSource"));
        // The point of the right click is captured, since the pointer has moved on to the menu by
        // the time the entry is chosen.
        connect(showSource, &QAction::triggered, this, [this, point] { chooseElementAt(point); });
    }
    menu->popup(m_browser->mapToGlobal(point));
}

void webform::placeNotice()
{
    const QRect browser = m_browser->geometry();
    const int height = m_notice->sizeHint().height();
    // The notice lies over the browser's lower edge without making it smaller. QRect::bottom() is
    // the last row inside, hence the 1: for a browser at 21 with height 500 it is 520, and a
    // notice 30 high starts at 491. In a very low window it stops at the browser's top edge.
    m_notice->setGeometry(browser.x(), std::max(browser.y(), browser.bottom() + 1 - height), browser.width(),
                          height);
    m_notice->raise();
}

void webform::showBeside()
{
    QWidget *active = QApplication::activeWindow();
    // When the preview is already active there is no focus to give back. When no window of the
    // program is active, the remembered owner is null and changeEvent does nothing.
    if (active != this) {
        m_keyboardOwner = active;
        m_shownAt.start();
    }
    show();
    raise();
}

void webform::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_keyboardOwner)
        return;
    // Activated as it appeared, not by the user: the keyboard goes back where it was.
    constexpr qint64 kShowingMilliseconds = 1500;
    // Counted from showBeside: an activation after 400 ms is undone, one after 3000 ms is taken as
    // the user's own.
    if (m_shownAt.isValid() && m_shownAt.elapsed() < kShowingMilliseconds)
        m_keyboardOwner->activateWindow();
    // Forgotten in both cases, so the focus is returned at most once for each showing.
    m_keyboardOwner = nullptr;
}

double webform::twipsPerPixel() const
{
    const QScreen *where = screen();
    // A twip is 1/1440 inch, so 96 dots per inch mean 15 twips per pixel. The horizontal
    // resolution serves for heights too.
    return TwipsPerPixel(where ? where->logicalDotsPerInchX() : 96.0);
}

QRect webform::placeInPixels(double left, double top, double width, double height) const
{
    const double twips = twipsPerPixel();
    // Rounds the edges and takes the size from their difference, so that neighbouring controls
    // neither overlap nor drift apart. At 12 twips per pixel, a button from 840 to 1095 reaches
    // from 70 to 91 and is 21 wide.
    const int x = int(std::lround(left / twips));
    const int y = int(std::lround(top / twips));
    return QRect(x, y, int(std::lround((left + width) / twips)) - x,
                 int(std::lround((top + height) / twips)) - y);
}

void webform::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeControls();
}

void webform::arrangeControls()
{
    // A minimized window's size says nothing about the width the user chose, and would overwrite
    // it in the box.
    if (windowState() & Qt::WindowMinimized)
        return;
    // The notice follows the browser once it has its new size.
    QMetaObject::invokeMethod(this, &webform::placeNotice, Qt::QueuedConnection);
    const double twips = twipsPerPixel();
    // The width is that of the window with its frame, the height that of the inside. With an outer
    // width of 408 at 15 twips, 6120 - 120 leaves 6000, and the box shows 400.
    const PreviewLayout layout = LayoutPreview(frameGeometry().width() * twips, height() * twips, twips);

    const QPoint browserAt = m_browser->pos();
    // The height is worked out in pixels from the window itself, so rounding twips cannot leave a
    // gap at the bottom.
    m_browser->resize(WholePixels(layout.browserWidth, twips), std::max(0, height() - browserAt.y()));
    m_label1->resize(std::max(1, int(std::lround(layout.label1Width / twips))), m_label1->height());
    // Setting the text calls chooseWidth, which may resize the window and lead back here. The
    // cycle ends because 400 gives an outer width of 408 again, and because equal text is not
    // written a second time.
    if (m_combo2->currentText() != layout.comboText)
        m_combo2->setEditText(layout.comboText);
}

void webform::chooseWidth(const QString &comboText)
{
    // A maximized, minimized or full-screen window keeps its size whatever the box says.
    if (!isNormalState(windowState()))
        return;
    const double twips = twipsPerPixel();
    const int outer = OuterPixels(OuterWidthForBrowser(RequestedBrowserPixels(comboText), twips), twips);
    // The frame is the platform's; only the inner width can be set.
    const int frame = frameGeometry().width() - width();
    // With a frame of 16 pixels, a request for 400 gives an outer width of 408 and an inner one of
    // 392.
    const int inner = std::max(0, outer - frame);
    if (inner != width())
        resize(inner, height());
}

void webform::navigateComplete(const QUrl &url)
{
    // Cleared when the address changes, so that loadFinished does not complete the same navigation
    // a second time.
    m_navigating = false;
    showBeside();
    m_label1->setText(url.toDisplayString(QUrl::PreferLocalFile));
}

// Installed on the application, so events of other windows pass through as well and each branch
// has to check whose they are. Returning true keeps an event from its receiver. The mouse branches
// come first, because everything that is not a key press is let go before the key handling.
bool webform::eventFilter(QObject *watched, QEvent *event)
{
    // The user's own click makes this window theirs.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this)
        m_keyboardOwner = nullptr;
    // A click with Ctrl held on the page chooses an element; the page never sees it, so that a
    // link does not open. A plain click is the page's.
    const bool mouseButton = event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonRelease ||
                             event->type() == QEvent::MouseButtonDblClick;
    // The page is drawn by a child widget of the view, and that child gets the mouse events, hence
    // the test for an ancestor.
    if (mouseButton && watched->isWidgetType() && m_browser->isAncestorOf(static_cast<QWidget *>(watched))) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton &&
            (mouse->modifiers() & Qt::ControlModifier)) {
            // The page must not see a release without its press, so that release is held back too,
            // even if Ctrl has been let go by then.
            m_swallowRelease = true;
            // The position is relative to the child widget, while chooseElementAt expects the
            // browser's coordinates.
            chooseElementAt(static_cast<QWidget *>(watched)->mapTo(m_browser, mouse->position().toPoint()));
            return true;
        }
        // The second press of a double click arrives as this type and would otherwise reach the
        // page.
        if (event->type() == QEvent::MouseButtonDblClick && (mouse->modifiers() & Qt::ControlModifier))
            return true;
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            std::exchange(m_swallowRelease, false))
            return true;
    }
    if (watched == m_label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_label1->rect().contains(mouse->position().toPoint()))
            emit sourceFocusRequested();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != this)
        return false;
    // Qt hands a key the focused control ignores on to its parents: one key, one request.
    const bool passedUp = event == m_lastKey && m_lastKeyReceiver && target->isAncestorOf(m_lastKeyReceiver);
    // A later event can have the same address as an earlier one, so the address alone proves
    // nothing; the previous receiver must also lie inside this target.
    m_lastKey = event;
    m_lastKeyReceiver = target;
    if (passedUp)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // A modifier on its own is not a key the user typed (it may start Alt+Tab).
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    // The width box takes typed widths and the keys that edit or choose them; every other key
    // sends the user back to the source, and goes there with them rather than being lost.
    if ((target == m_combo2 || m_combo2->isAncestorOf(target)) && IsWidthEditingKey(key->key(), key->text()))
        return false;
    // The key travels with the signal, so the receiver can both take the focus and act on the key.
    // A click on the address label sends the signal without one.
    emit sourceFocusRequested(key->key(), key->modifiers(), key->text());
    // Keeps the key from the page and the controls here, which would otherwise act on it as well.
    return true;
}

bool webform::hasPage() const
{
    // True from the moment Navigate is given a path, before anything has loaded.
    return !m_path.isEmpty();
}
