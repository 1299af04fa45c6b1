#include "q2vmain.h"

#include "boxtextloader.h"
#include "commandnames.h"
#include "document.h"
#include "drophandler.h"
#include "windowchrome.h"

#include "inkwell/preview/webform.h"

#include "common/datafolders.h"
#include "common/dialogs.h"
#include "common/filehandling.h"
#include "common/pathtext.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"
#include "common/widgets/plaintext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QLockFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

#include <future>

namespace {
const QString kCaption = QStringLiteral("Quillpad TextEditer");
const QString kSection = QStringLiteral("Q2Vmain");
const QString kStartText = QStringLiteral("Open Html File\n");
const QString kNoDocumentCaption = QStringLiteral("Drop Htm File");
const QString kOpenFilter = QStringLiteral("Htm|*.Htm;*.Html");
const QString kByte = QStringLiteral("Byte");
const QString kTemplateFile = QStringLiteral("Template.dat");
const QString kStartPage = QStringLiteral("Title.htm");
const QString kCacheSubfolder = QStringLiteral("/Quillpad");
const QString kDeclarationDisagrees =
    QStringLiteral("宣言と実際の文字コードが違います: 宣言は %1、実際は %2 です。%2 のまま保存します。");
const QString kChangedOnDisk = QStringLiteral("「%1」は他のプログラムで変更されました。読み込み直しますか？");
const QString kChangedOnDiskWithEdits =
    QStringLiteral("「%1」は他のプログラムで変更されました。読み込み直すと、保存していない編集は失われます。"
                   "読み込み直しますか？");
const QString kRemovedOnDisk = QStringLiteral(
    "「%1」は他のプログラムによって削除されました。編集中の内容は上書き保存か名前を付けて保存で残せます。");
const QString kSourceName = QStringLiteral("ソース");
const QString kAskRestore = QStringLiteral("前回の編集内容が残っています。復元しますか？");
const QString kMixedLineEnds = QStringLiteral("改行コードが混在しています。保存すると CR LF にそろえます。");
const QString kWorkingCopyInCache = QStringLiteral(
    "文書のフォルダーに作業用コピーを置けません（%1）。プレビューはキャッシュのコピーで表示します。"
    "上書き保存はできないので、名前を付けて保存してください。");

const QString kAskReplace = QStringLiteral("同名ファイルがあります。上書きしますか？");
const QString kAskOverwrite = QStringLiteral("ファイルを上書き保存します。");
const QString kCannotRead = QStringLiteral("ファイルを読み込めませんでした。\n%1\n%2");
const QString kCannotWrite = QStringLiteral("ファイルに書き込めませんでした。\n%1\n%2");
const QString kCannotMakeFolder = QStringLiteral("フォルダーを作成できませんでした。\n%1%2");

// The pause in typing after which the live preview refreshes.
constexpr int kLivePreviewPause = 500;
// How often the working copy of a modified document is written on its own.
constexpr int kAutosaveInterval = 60 * 1000;
const QString kAutoPreviewKey = QStringLiteral("autopreview");

// How long a passing note stays in the status line.
constexpr int kNoteMilliseconds = 8000;

// The caret offset of a new document, counted with CR LF line breaks: before "meta".
constexpr int kNewDocumentCaret = 20;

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
    : QMainWindow(parent), m_settings(settings), m_dialogs(dialogs), m_document(dialogs), m_recent(settings)
{
    setObjectName(kSection);
    setWindowTitle(kCaption);
    createControls();
    createMenus();
    createStatusBar();
    m_chrome = new WindowChrome(*this);
    // Design place and size; the stored geometry replaces them at load.
    setGeometry(twips(420), twips(750), twips(12360), twips(9000) - menuBar()->sizeHint().height());
    arrangeControls();
    NameScrollBars(this);
    qApp->installEventFilter(this);
}

Q2Vmain::~Q2Vmain()
{
    qApp->removeEventFilter(this);
    delete m_preview;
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

void Q2Vmain::createStatusBar()
{
    auto add = [this](const QString &name, int stretch) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        statusBar()->addPermanentWidget(label, stretch);
        return label;
    };
    m_statusName = add(QStringLiteral("statusName"), 1);
    m_statusModified = add(QStringLiteral("statusModified"), 0);
    m_statusEncoding = add(QStringLiteral("statusEncoding"), 0);
    m_statusLineEnds = add(QStringLiteral("statusLineEnds"), 0);
    m_statusPosition = add(QStringLiteral("statusPosition"), 0);
    connect(m_srcBox, &QPlainTextEdit::cursorPositionChanged, this, &Q2Vmain::showCaretPosition);
    showStatus();
}

DocumentStatus Q2Vmain::documentStatus() const
{
    DocumentStatus status;
    if (m_document.state() == HtmDocument::State::Open) {
        status.name = m_document.listedName();
        status.path = m_document.path();
    }
    status.modified = m_document.EditFrg();
    status.encoding = m_document.encoding();
    status.lineEnds = LineEndsName(m_document.format().lineEnds);
    const QTextCursor cursor = m_srcBox->textCursor();
    status.line = cursor.blockNumber() + 1;
    status.column = cursor.positionInBlock() + 1;
    return status;
}

void Q2Vmain::showStatus()
{
    const DocumentStatus status = documentStatus();
    m_statusName->setText(status.name);
    // A screen reader names the box after the document it holds.
    m_srcBox->setAccessibleName(status.name.isEmpty() ? kSourceName : kSourceName + u' ' + status.name);
    m_statusName->setToolTip(QDir::toNativeSeparators(status.path));
    m_statusModified->setText(status.modified ? kModifiedMark : QString());
    m_statusEncoding->setText(status.name.isEmpty() ? QString() : EncodingName(status.encoding));
    m_statusLineEnds->setText(status.name.isEmpty() ? QString() : status.lineEnds);
    showCaretPosition();
}

void Q2Vmain::showCaretPosition()
{
    const QTextCursor cursor = m_srcBox->textCursor();
    m_statusPosition->setText(CaretPositionText(cursor.blockNumber() + 1, cursor.positionInBlock() + 1));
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
    m_rtfLabel->installEventFilter(this);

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
    m_srcBox->installEventFilter(this);
    m_srcBox->viewport()->installEventFilter(this);
    m_srcBox->viewport()->setMouseTracking(true);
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

    m_newHtmlText = new QPlainTextEdit(centre);
    m_newHtmlText->setObjectName(Names::NewHtmlText);
    m_newHtmlText->setPlainText(NewHtmlText());
    m_newHtmlText->hide();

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

    // The live preview refreshes once the typing pauses; the working copy is kept up to date
    // while the document is modified, so that a crash loses little.
    m_livePreview = new QTimer(this);
    m_livePreview->setSingleShot(true);
    m_livePreview->setInterval(kLivePreviewPause);
    connect(m_livePreview, &QTimer::timeout, this, &Q2Vmain::refreshLivePreview);
    m_autosave = new QTimer(this);
    m_autosave->setInterval(kAutosaveInterval);
    connect(m_autosave, &QTimer::timeout, this, &Q2Vmain::keepWorkingCopy);
    m_autosave->start();
}

QAction *Q2Vmain::addCommand(QMenu *menu, const QString &name, const QString &caption,
                             const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setEnabled(false); // enabled by whoever wires the command
    menu->addAction(action);
    return action;
}

void Q2Vmain::createMenus()
{
    QMenuBar *bar = menuBar();
    auto addMenu = [](QWidget *parent, const QString &name, const QString &caption) {
        auto *menu = new QMenu(caption, parent);
        menu->setObjectName(name);
        if (auto *bar = qobject_cast<QMenuBar *>(parent))
            bar->addMenu(menu);
        else
            static_cast<QMenu *>(parent)->addMenu(menu);
        return menu;
    };
    auto addSeparator = [this](QMenu *menu, const QString &name) {
        QAction *separator = menu->addSeparator();
        separator->setObjectName(name);
        separator->setParent(this);
    };
    auto enabled = [](QAction *action) { action->setEnabled(true); };

    // The File menu's commands are there from the start.
    // Alt + the letter in brackets opens the menu; the "&" only marks that letter.
    QMenu *file = addMenu(bar, Names::mnFile, QStringLiteral("ファイル(&F)"));
    enabled(addCommand(file, Names::mnOpen, QStringLiteral("開く(O)"), QKeySequence(Qt::CTRL | Qt::Key_O)));
    enabled(addCommand(file, Names::mnFnew, QStringLiteral("新規"), QKeySequence(Qt::CTRL | Qt::Key_N)));
    // Saving needs an open document: enabled when one is.
    addCommand(file, Names::mnOverwrite, QStringLiteral("上書保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    addCommand(file, Names::mnSave, QStringLiteral("名前を付けて保存"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    enabled(addCommand(file, Names::mnEnd, QStringLiteral("終了")));
    addSeparator(file, QStringLiteral("sep"));
    for (int i = 1; i <= RecentList::kItems; ++i)
        enabled(addCommand(file, Names::mnrecent(i), QString::number(i) + u'-'));

    QMenu *edit = addMenu(bar, Names::mnuEdit, QStringLiteral("編集(&E)"));
    addCommand(edit, Names::mnuEditCut, QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    addCommand(edit, Names::mnuEditCopy, QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    addCommand(edit, Names::mnuEditPaste, QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    addCommand(edit, Names::mnuEditDSelectAll, QStringLiteral("すべて選択(&A)"),
               QKeySequence(Qt::CTRL | Qt::Key_A));
    // Hidden and disabled, so that Ctrl+Z reaches the box and undoes there.
    addCommand(edit, Names::mnuEditUndo, QStringLiteral("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z))
        ->setVisible(false);
    // Redo on both keys users know; the box's own Ctrl+Z undoes.
    addCommand(edit, Names::mnuEditRedo, QStringLiteral("やり直し(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Y))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    addCommand(edit, Names::mnSerch, QStringLiteral("検索"), QKeySequence(Qt::CTRL | Qt::Key_F));
    addCommand(edit, Names::mnFindNext, QStringLiteral("次を検索"), QKeySequence(Qt::CTRL | Qt::Key_G));
    addCommand(edit, Names::mnFindPrevious, QStringLiteral("前を検索"),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));

    QMenu *insert = addMenu(bar, Names::mnInsert, QStringLiteral("挿入"));
    addCommand(insert, Names::mnTable, QStringLiteral("表の挿入"), QKeySequence(Qt::Key_F7));
    addCommand(insert, Names::mnTxtBox, QStringLiteral("囲み文章（枠線）"), QKeySequence(Qt::Key_F6));
    addCommand(insert, Names::mnColPic, QStringLiteral("RGBカラーコード"), QKeySequence(Qt::Key_F4));
    addCommand(insert, Names::mnFont, QStringLiteral("文字の装飾"), QKeySequence(Qt::Key_F3));
    addCommand(insert, Names::tatefrm, QStringLiteral("縦書き"), QKeySequence(Qt::Key_F2));

    QMenu *view = addMenu(bar, Names::view, QStringLiteral("表示"));
    addCommand(view, Names::ShowV, QStringLiteral("上下に並べる"));
    addCommand(view, Names::ShowH, QStringLiteral("左右に並べる"));
    addCommand(view, Names::ShowZ, QStringLiteral("重ねて表示"));
    addCommand(view, Names::mncoldsp, QStringLiteral("色分け表示する "), QKeySequence(Qt::Key_F11));
    QMenu *fontSize = addMenu(view, Names::mnFS, QStringLiteral("フォントサイズ"));
    const char *sizes[] = {"8", "9", "11", "13"};
    for (int i = 0; i < 4; ++i) {
        QAction *size = addCommand(fontSize, Names::mnFSItem(i), QString::fromLatin1(sizes[i]));
        size->setCheckable(true);
        size->setChecked(i == 1);
    }
    addCommand(view, Names::mnSetting, QStringLiteral("詳細設定"));

    QMenu *doing = addMenu(bar, Names::doing, QStringLiteral("動作"));
    QAction *drgmode = addCommand(doing, Names::drgmode, QStringLiteral("選択テキストの移動"));
    drgmode->setCheckable(true);
    drgmode->setChecked(true);
    drgmode->setVisible(false); // its check mark changes only through the stored setting
    addCommand(doing, Names::Rmenu, QStringLiteral("右クリックメニューに追加"))->setCheckable(true);
    addCommand(doing, Names::mnNs, QStringLiteral("NetScape"));
    addCommand(doing, Names::mnDicedit, QStringLiteral("支援辞書の編集"));
    QAction *autoPreview = addCommand(doing, Names::mnAutoPreview, QStringLiteral("自動プレビュー"));
    autoPreview->setCheckable(true);
    autoPreview->setEnabled(true);
    QMenu *assist = addMenu(doing, Names::mnAsistm, QStringLiteral("入力支援モード"));
    const char *slotCaptions[] = {"無し",         "辞書1(HTML3.2)", "辞書2( i-MODE)",
                                  "辞書3(J-Sky)", "辞書4",          "辞書5"};
    for (int i = 0; i < 6; ++i) {
        QAction *slot = addCommand(assist, Names::mnAsist(i), QString::fromUtf8(slotCaptions[i]));
        slot->setCheckable(true);
        slot->setChecked(i == 1);
    }

    QMenu *help = addMenu(bar, Names::mnHelp, QStringLiteral("ヘルプ"));
    addCommand(help, Names::mnShelp, QStringLiteral("ヘルプ(H)"), QKeySequence(Qt::Key_F1));
    addCommand(help, Names::mnAbout, QStringLiteral("バージョン情報(M)"), QKeySequence(Qt::CTRL | Qt::Key_M));

    // Menus whose captions show no letter still open with Alt + a letter of their own.
    const std::pair<QMenu *, Qt::Key> unmarked[] = {
        {insert, Qt::Key_I}, {view, Qt::Key_V}, {doing, Qt::Key_D}, {help, Qt::Key_H}};
    for (const auto &[menu, letter] : unmarked) {
        auto *open = new QShortcut(QKeySequence(Qt::ALT | letter), this);
        connect(open, &QShortcut::activated, this,
                [bar, menu = menu] { bar->setActiveAction(menu->menuAction()); });
    }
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

void Q2Vmain::openRecent(int i)
{
    const QString path = m_recent.pathToReopen(i);
    if (!path.isEmpty())
        HtmFileOpen(path);
}

webform *Q2Vmain::preview()
{
    if (!m_preview) {
        m_preview = new webform(this);
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_preview, &webform::rendered, this, [this] {
            if (std::exchange(m_refreshAfterRendering, false))
                QMetaObject::invokeMethod(this, &Q2Vmain::refreshLivePreview, Qt::QueuedConnection);
        });
        connect(m_preview, &webform::sourceFocusRequested, this,
                [this](int key, Qt::KeyboardModifiers modifiers, const QString &text) {
                    show();
                    raise();
                    activateWindow();
                    m_srcBox->setFocus();
                    // The key that sent the user back is typed into the document, not lost.
                    if (key != 0) {
                        QCoreApplication::postEvent(m_srcBox,
                                                    new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
                        QCoreApplication::postEvent(m_srcBox,
                                                    new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
                    }
                });
    }
    return m_preview;
}

void Q2Vmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    arrangeControls();
}

void Q2Vmain::arrangeControls()
{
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

    const MainWindowSettings stored = ParseMainWindowSettings(
        m_settings.value(kSection, QStringLiteral("asistmode"), QStringLiteral("1")),
        m_settings.value(kSection, QStringLiteral("dragmode"), QStringLiteral("True")),
        m_settings.value(kSection, QStringLiteral("font"), QStringLiteral("9")));
    for (int i = 0; i < 6; ++i)
        action(Names::mnAsist(i))->setChecked(i == stored.asistmode);
    emit dictionarySlotSelected(stored.asistmode);

    action(Names::drgmode)->setChecked(stored.dragmode);
    action(Names::mnAutoPreview)
        ->setChecked(m_settings.value(kSection, kAutoPreviewKey, QStringLiteral("False"))
                         .compare(u"True", Qt::CaseInsensitive) == 0);

    // Stored geometry of the window, then colours and font name of the box.
    m_chrome->restoreMainWindow();
    emit displaySettingsDue();

    m_document.setSrcboxstr(boxText());

    m_recent.load();
    showRecentCaptions();

    QFont font = m_srcBox->font();
    font.setPointSizeF(stored.font);
    m_srcBox->setFont(font);

    m_document.setEditFrg(false);
    updateDocumentCommands();
    showStatus();
    emit loaded();
}

QString Q2Vmain::boxText() const
{
    m_boxLoader->finish();
    return PlainTextOf(m_srcBox);
}

QString Q2Vmain::documentPath() const
{
    return m_document.path();
}

bool Q2Vmain::isLoadingText() const
{
    return m_boxLoader->isLoading();
}

void Q2Vmain::onSrcBoxChange()
{
    if (m_boxLoader->isAppending() || m_srcBox->document()->property(kFormatPassProperty).toBool())
        return;
    // The length tells at once that the text differs; only an edit that keeps the length, made
    // while the text may still equal the loaded one, needs the full comparison.
    const qsizetype length = m_srcBox->document()->characterCount() - 1;
    const bool noDocument = m_document.state() == HtmDocument::State::None;
    // Without a document only the user's own edits count: the start text and the colouring of
    // the box (which reports a change of formats as a change of contents) are not typing.
    if (noDocument && !m_srcBox->document()->isModified())
        return;
    if (length == m_document.Srcboxstr().size() && !(m_document.EditFrg() && !noDocument) &&
        boxText() == m_document.Srcboxstr())
        return;

    if (noDocument && length > 0 && m_document.askToCreate()) {
        newCommand();
        m_document.abandonCreating(); // when the new document could not be made: still none
    }
    if (m_document.state() == HtmDocument::State::None) {
        // No document to edit: the box is emptied, and there is nothing to save.
        if (m_srcBox->document()->characterCount() > 1)
            m_srcBox->clear();
        return;
    }
    if (!m_document.EditFrg()) {
        m_document.setEditFrg(true);
        showStatus();
    }
    if (action(Names::mnAutoPreview)->isChecked())
        m_livePreview->start();
    emit srcBoxChanged();
}

void Q2Vmain::showNote(const QString &text)
{
    statusBar()->showMessage(text, kNoteMilliseconds);
}

void Q2Vmain::showFailure(const QString &format, const QString &file, const QString &reason)
{
    m_dialogs.message(format.arg(QDir::toNativeSeparators(file), reason), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
}

void Q2Vmain::setLabel2FromFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    m_label2->setText(QString::number(info.size()) + kByte);
    placeLabel2();
}

void Q2Vmain::HtmFileOpen(const QString &fname)
{
    openDocument(fname, false);
}

void Q2Vmain::openDocument(const QString &fname, bool saveAlreadyAsked)
{
    if (!m_document.mayReplace([this] { saveAsCommand(); }, saveAlreadyAsked))
        return;
    if (fname.isEmpty() || !QFileInfo::exists(fname))
        return;

    // A working copy left by a run that ended without cleaning up holds its unsaved edits;
    // it is read before the opening replaces it. A run that still has the document open keeps
    // its own, and is no crash.
    const QString cacheFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + kCacheSubfolder;
    std::unique_ptr<QLockFile> lock = HtmDocument::LockDocument(fname, cacheFolder);
    const QString leftover = lock ? HtmDocument::LeftoverText(fname) : QString();

    // Read and copy before anything changes, so a failure leaves the open document as it was.
    const HtmDocument::Read read = HtmDocument::ReadDocument(fname, cacheFolder);
    if (!read.step.ok) {
        showFailure(read.step.file == fname ? kCannotRead : kCannotWrite, read.step.file, read.step.error);
        return;
    }
    m_document.keepLock(fname, std::move(lock));

    m_document.beginLoading(read);
    // A large document shows its first screenful at once; the rest follows once this is done,
    // and before any use.
    m_boxLoader->load(read.text);
    m_srcBox->moveCursor(QTextCursor::Start);
    m_dialogPath = fname;

    QCoreApplication::processEvents();
    m_rtfLabel->setText(read.listedName);
    m_rtfLabel->setToolTip(fname);
    m_document.finishLoading(fname, read);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    m_lastOpened = fname;
    setNrecent();
    preview()->Navigate(read.workingCopy);
    setLabel2FromFile(read.workingCopy);
    updateDocumentCommands();
    showStatus();
    showOpeningNotes(read);
    emit srcBoxChanged();
    m_boxLoader->startSlices();

    if (HtmDocument::HoldsEdits(leftover, read.text) &&
        m_dialogs.message(kAskRestore, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
            Dialogs::Answer::Yes) {
        // The edits come back as unsaved edits: the file on disk stays as it is until a save.
        m_boxLoader->finish();
        QTextCursor cursor(m_srcBox->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(leftover);
        m_srcBox->moveCursor(QTextCursor::Start);
        RrloadWab();
    }
}

void Q2Vmain::checkDocumentOnDisk()
{
    const QString name = m_document.listedName();
    switch (m_document.checkDisk()) {
    case HtmDocument::DiskChange::None:
        break;
    case HtmDocument::DiskChange::Changed:
        if (m_dialogs.message((m_document.EditFrg() ? kChangedOnDiskWithEdits : kChangedOnDisk).arg(name),
                              Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
            // The question said what happens to the edits: no second question.
            m_document.setEditFrg(false);
            HtmFileOpen(m_document.path());
        }
        break;
    case HtmDocument::DiskChange::Removed:
        m_dialogs.message(kRemovedOnDisk.arg(name), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        break;
    }
}

void Q2Vmain::showStartPage()
{
    if (m_unloaded || m_document.state() != HtmDocument::State::None)
        return;
    m_chrome->restoreToolWindows();
    preview()->Navigate(DataFileToRead(CurrentDataFolders(), kStartPage));
}

void Q2Vmain::refreshLivePreview()
{
    if (!action(Names::mnAutoPreview)->isChecked() || !m_document.hasWorkingCopy())
        return;
    // One page at a time: a refresh waits for the one still rendering, and typing never waits
    // for either (the page renders in its own process).
    if (m_preview && m_preview->isRendering()) {
        m_refreshAfterRendering = true;
        return;
    }
    RrloadWab();
}

void Q2Vmain::keepWorkingCopy()
{
    if (!m_document.EditFrg() || !m_document.hasWorkingCopy() || m_boxLoader->isLoading())
        return;
    // Quietly: the user did not ask for it, and the next F5 or save reports any failure.
    m_document.writeWorkingCopy(boxText());
}

void Q2Vmain::showOpeningNotes(const HtmDocument::Read &read)
{
    QStringList notes;
    if (!read.disagreeingCharset.isEmpty())
        notes << kDeclarationDisagrees.arg(read.disagreeingCharset, EncodingName(read.format.encoding));
    if (read.format.lineEnds == LineEnds::Mixed)
        notes << kMixedLineEnds;
    if (read.workingCopyInCache)
        notes << kWorkingCopyInCache.arg(read.cacheReason);
    if (!notes.isEmpty())
        showNote(notes.join(u'　'));
}

void Q2Vmain::updateDocumentCommands()
{
    const bool open = m_document.state() == HtmDocument::State::Open;
    action(Names::mnOverwrite)->setEnabled(open);
    action(Names::mnSave)->setEnabled(open);
}

void Q2Vmain::setNrecent()
{
    if (m_recent.setNrecent(m_lastOpened))
        showRecentCaptions();
}

void Q2Vmain::showRecentCaptions()
{
    for (int i = 1; i <= RecentList::kItems; ++i) {
        QString caption = m_recent.caption(i);
        action(Names::mnrecent(i))->setText(caption.replace(u'&', QStringLiteral("&&")));
    }
}

void Q2Vmain::openCommand()
{
    m_dialogFilter = kOpenFilter;
    const QString chosen = m_dialogs.openFileName(m_dialogPath, m_dialogFilter);
    if (chosen.isEmpty())
        return;
    HtmFileOpen(chosen);
}

void Q2Vmain::saveAsCommand()
{
    // Only an open document has a name and folder to offer.
    if (m_document.state() != HtmDocument::State::Open)
        return;
    m_dialogPath = SiblingPath(m_document.workingCopy(), m_document.listedName());
    const QString chosen = m_dialogs.saveFileName(m_dialogPath, m_dialogFilter);
    if (chosen.isEmpty())
        return;
    if (QFileInfo::exists(chosen) &&
        m_dialogs.message(kAskReplace, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    const FileStep written = m_document.HtmFileWrite(chosen, boxText());
    if (!written.ok) {
        showFailure(kCannotWrite, written.file, written.error);
        return;
    }
    m_document.setEditFrg(false);
    HtmFileOpen(chosen);
    m_document.setSrcboxstr(boxText());
    showStatus();
}

void Q2Vmain::newCommand()
{
    // Each question once per command: the opening below does not ask about saving again.
    const bool saveAsked = m_document.offerToSave([this] { saveAsCommand(); });
    const HtmDocument::Made made = HtmDocument::MakeNewDocument(
        NewDocumentFolder(CurrentDataFolders()), DataFileToRead(CurrentDataFolders(), kTemplateFile));
    if (!made.step.ok) {
        showFailure(made.folderMissing ? kCannotMakeFolder : kCannotWrite, made.step.file, made.step.error);
        return;
    }
    openDocument(made.path, saveAsked);
    QTextCursor cursor = m_srcBox->textCursor();
    cursor.setPosition(BoxPositionOfOffset(boxText(), kNewDocumentCaret));
    m_srcBox->setTextCursor(cursor);
}

bool Q2Vmain::writeWorkingCopy(bool *changed)
{
    const FileStep written = m_document.writeWorkingCopy(boxText(), changed);
    if (!written.ok) {
        showFailure(kCannotWrite, written.file, written.error);
        return false;
    }
    return true;
}

void Q2Vmain::RrloadWab()
{
    refreshPreview();
}

bool Q2Vmain::refreshPreview()
{
    const QString path = m_document.workingCopy();
    const bool hasWorkingCopy = m_document.hasWorkingCopy();
    if (hasWorkingCopy) {
        bool changed = true;
        if (!writeWorkingCopy(&changed))
            return false;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // A preview window opened again after being closed shows no page yet; a page that did
        // not change is not laid out again.
        if (preview()->srcbox1()->url().isEmpty())
            preview()->Navigate(path);
        else if (changed)
            preview()->Refresh();
    }
    // While the external preview is on, the external browser gets the working copy too; one
    // that cannot be started does not keep the preview window from showing.
    if (hasWorkingCopy)
        emit previewRefreshed(path);
    preview()->showBeside();
    if (hasWorkingCopy)
        setLabel2FromFile(path);
    return true;
}

void Q2Vmain::overwriteSave()
{
    if (m_dialogs.message(kAskOverwrite, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    const bool wasOpen = m_document.hasWorkingCopy();
    if (!refreshPreview())
        return; // the document is never replaced by a working copy that failed to be written
    if (!wasOpen || !m_document.hasWorkingCopy())
        return;
    const FileStep step = m_document.overwriteFromWorkingCopy();
    if (!step.ok)
        showFailure(kCannotWrite, step.file, step.error);
    showStatus();
}

bool Q2Vmain::askToSaveBeforeQuit()
{
    return m_document.mayQuit([this] { saveAsCommand(); });
}

void Q2Vmain::quitWithQuestion()
{
    if (!askToSaveBeforeQuit())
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
    if (!m_quitAsked && !askToSaveBeforeQuit()) {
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
    if (m_document.hasWorkingCopy()) {
        QCoreApplication::processEvents();
        m_document.removeWorkingCopy();
    }
    int slot = -1;
    for (int i = 0; i < 6; ++i) {
        if (action(Names::mnAsist(i))->isChecked())
            slot = i;
    }
    m_chrome->saveGeometries();
    emit unloading();
    m_settings.setValue(kSection, QStringLiteral("font"), FontSizeText(m_srcBox->font().pointSizeF()));
    m_settings.setValue(kSection, QStringLiteral("dragmode"),
                        action(Names::drgmode)->isChecked() ? QStringLiteral("True")
                                                            : QStringLiteral("False"));
    m_settings.setValue(kSection, QStringLiteral("asistmode"), slot < 0 ? QString() : QString::number(slot));
    m_settings.setValue(kSection, kAutoPreviewKey,
                        action(Names::mnAutoPreview)->isChecked() ? QStringLiteral("True")
                                                                  : QStringLiteral("False"));
    m_settings.flush();
    if (m_preview)
        m_preview->close();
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
        QMetaObject::invokeMethod(this, &Q2Vmain::checkDocumentOnDisk, Qt::QueuedConnection);
    } else if (QApplication::activeWindow())
        m_dropMode = DropMode::None;
    // Another program taking over (a file manager the user drags from) is no deactivation
    // among our own windows; the drop mode stays, so the file can still be dropped.
}

bool Q2Vmain::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this) {
            // A key a control leaves unhandled travels on to its parents: see it only once.
            auto *receiver = static_cast<QWidget *>(watched);
            const bool travelling = event == m_lastKeyEvent && m_lastKeyReceiver &&
                                    receiver != m_lastKeyReceiver &&
                                    receiver->isAncestorOf(m_lastKeyReceiver);
            m_lastKeyEvent = event;
            m_lastKeyReceiver = receiver;
            if (!travelling) {
                // Window-wide keys see every key before the focused control; none is consumed.
                auto *key = static_cast<QKeyEvent *>(event);
                emit windowKeyPressed(key->key(), key->modifiers(), key->isAutoRepeat());
            }
            // Alt + a letter that opens no menu types nothing: it is a command key, never text.
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
                !key->text().isEmpty() && key->text().front().isPrint())
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_rtfLabel)
            openCommand();
        else if (watched == m_srcBox->viewport() && action(Names::drgmode)->isChecked())
            m_dropMode = DropMode::None;
        break;
    case QEvent::MouseMove:
        if (watched == m_srcBox->viewport()) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::NoButton && !m_srcBox->textCursor().hasSelection())
                m_dropMode = DropMode::Manual;
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_srcBox->viewport() && action(Names::drgmode)->isChecked() &&
            static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            m_dropMode = m_srcBox->textCursor().hasSelection() ? DropMode::Automatic : DropMode::Manual;
        break;
    case QEvent::FocusIn:
        if (watched == m_srcBox)
            m_list1->lower();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (watched == m_srcBox->viewport() || watched == m_srcBox) {
            auto *drop = static_cast<QDropEvent *>(event);
            // A file goes to the drop handler whatever the mode: the modes only decide what
            // becomes of dragged text, and a file dragged straight from a file manager has had
            // no chance to hover the box first.
            const bool file = !DroppedFiles(drop->mimeData()).isEmpty();
            if (m_dropMode == DropMode::Automatic && !file)
                return false; // the box inserts dropped text itself
            if ((m_dropMode == DropMode::Manual || file) && m_manualDrop) {
                if (event->type() == QEvent::Drop)
                    m_manualDrop(drop);
                else
                    AcceptFileDrag(drop);
                return true;
            }
            drop->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
