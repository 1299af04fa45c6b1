/*
 * Lays out a window's menu bar as data and then turns that data into Qt objects. menuTable returns
 * a flat list of rows, partly literal and partly filled by loops over encodings, recent files,
 * font sizes and dictionary slots. BuildMainMenus walks the list once from top to bottom, so row
 * order is menu order, and a menu's row must come before the rows that name it as parent. The
 * result is not returned: other code finds the actions and menus by their objectName. Nothing here
 * connects a command to its work; only the Alt shortcuts that open menus are wired.
 */
#include "inkwell/shell/mainmenus.h"

#include "inkwell/shell/commandnames.h"
#include "inkwell/shell/recentlist.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <vector>

namespace {

// How a command of the table starts.
enum Flag : unsigned {
    None = 0,
    // Usable from the start; every other command waits for whoever wires it.
    Enabled = 1,
    // The values are single bits, so a row can join them with "|": Checkable | Checked is 2 | 4 =
    // 6, and BuildMainMenus tests each bit on its own.
    Checkable = 2,
    // Goes together with Checkable, because a QAction shows a check mark only while it is
    // checkable.
    Checked = 4,
    // Not shown, but its keys still work (or are kept from the box, when it is disabled).
    Hidden = 8,
};

// One row: a menu (no parent), a submenu (parent and name of a menu), a command or a separator.
struct Row
{
    // Selects which fields are read: a Menu uses parent, name and caption, a Separator parent and
    // name, a Command all of them. Keys or flags put on a Menu row would have no effect.
    enum Kind { Menu, Command, Separator } kind;
    // The name of a Menu row earlier in the table. Empty puts a menu on the bar itself; commands
    // and separators must name a menu.
    QString parent;
    // Becomes the objectName, and for a menu also the key under which later rows find it, so menu
    // names must be unique. A separator may leave it empty.
    QString name;
    QString caption;
    // The first key is the primary one, which the menu displays; the others work as well. Redo
    // therefore shows Ctrl+Y and also answers to Ctrl+Shift+Z.
    QList<QKeySequence> keys;
    // Left out, it means a visible command that starts disabled and has no check mark.
    unsigned flags = None;
};

// The int parameter lets the table pass a bare key such as Qt::Key_F7 and a combination such as
// Qt::CTRL | Qt::Key_O in the same way.
QKeySequence key(int combination)
{
    return QKeySequence(combination);
}

// Appends one top-level menu after another, so the bar reads from left to right in the order of
// the blocks below. A submenu's rows may follow later, as long as its own row is already in the
// list.
std::vector<Row> menuTable()
{
    using Names::mnFile;
    std::vector<Row> rows = {
        // Alt + the letter in brackets opens the menu; the "&" only marks that letter.
        {Row::Menu, {}, mnFile, QStringLiteral("ファイル(&F)")},
        {Row::Command,
         mnFile,
         Names::mnOpen,
         QStringLiteral("開く(O)"),
         {key(Qt::CTRL | Qt::Key_O)},
         Enabled},
        {Row::Command, mnFile, Names::mnFnew, QStringLiteral("新規"), {key(Qt::CTRL | Qt::Key_N)}, Enabled},
        // Saving needs an open document: enabled when one is.
        {Row::Command,
         mnFile,
         Names::mnOverwrite,
         QStringLiteral("上書保存(&S)"),
         {key(Qt::CTRL | Qt::Key_S)}},
        {Row::Command,
         mnFile,
         Names::mnSave,
         QStringLiteral("名前を付けて保存"),
         {key(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        // Both need an open document: enabled when one is.
        {Row::Menu, mnFile, Names::mnReopenAs, QStringLiteral("文字コードを指定して開き直す(&R)")},
        {Row::Menu, mnFile, Names::mnConvert, QStringLiteral("文字コードの変換(&K)")},
        {Row::Command, mnFile, Names::mnEnd, QStringLiteral("終了"), {}, Enabled},
        {Row::Separator, mnFile, QStringLiteral("sep")},
    };
    // The item number equals the index in the encoding array, so a number leads back to its entry.
    // Reordering an array changes both the menu and what each number means.
    int item = 0;
    for (const EncodingItem &encoding : kReopenEncodings)
        rows.push_back({Row::Command,
                        Names::mnReopenAs,
                        Names::mnReopenAsItem(item++),
                        QString::fromLatin1(encoding.caption),
                        {},
                        Enabled});
    // Numbering starts again because the two arrays differ: Shift_JIS is item 0 for reopening but
    // item 2 for converting.
    item = 0;
    for (const EncodingItem &encoding : kConvertEncodings)
        rows.push_back({Row::Command,
                        Names::mnConvert,
                        Names::mnConvertItem(item++),
                        QString::fromLatin1(encoding.caption),
                        {},
                        Enabled});
    // Counts from 1, unlike the other numbered items, and the captions start as bare "1-", "2-"
    // and so on. These rows come after the separator named "sep", so they stand at the bottom of
    // the file menu.
    for (int i = 1; i <= RecentList::kItems; ++i)
        rows.push_back({Row::Command, mnFile, Names::mnrecent(i), QString::number(i) + u'-', {}, Enabled});

    const QString edit = Names::mnuEdit;
    rows.insert(
        rows.end(),
        {
            {Row::Menu, {}, edit, QStringLiteral("編集(&E)")},
            {Row::Command,
             edit,
             Names::mnuEditCut,
             QStringLiteral("切り取り(&T)"),
             {key(Qt::CTRL | Qt::Key_X)}},
            {Row::Command, edit, Names::mnuEditCopy, QStringLiteral("ｺﾋﾟｰ(&C)"), {key(Qt::CTRL | Qt::Key_C)}},
            {Row::Command,
             edit,
             Names::mnuEditPaste,
             QStringLiteral("貼り付け(&P)"),
             {key(Qt::CTRL | Qt::Key_V)}},
            {Row::Separator, edit, {}},
            {Row::Command,
             edit,
             Names::mnuEditDSelectAll,
             QStringLiteral("すべて選択(&A)"),
             {key(Qt::CTRL | Qt::Key_A)}},
            // Hidden and disabled, so that Ctrl+Z reaches the box and undoes there.
            {Row::Command,
             edit,
             Names::mnuEditUndo,
             QStringLiteral("元に戻す(&U)"),
             {key(Qt::CTRL | Qt::Key_Z)},
             Hidden},
            // Redo on both keys users know; the box's own Ctrl+Z undoes.
            {Row::Command,
             edit,
             Names::mnuEditRedo,
             QStringLiteral("やり直し(&R)"),
             {key(Qt::CTRL | Qt::Key_Y), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
            {Row::Separator, edit, {}},
            {Row::Command, edit, Names::mnSerch, QStringLiteral("検索"), {key(Qt::CTRL | Qt::Key_F)}},
            {Row::Command, edit, Names::mnFindNext, QStringLiteral("次を検索"), {key(Qt::CTRL | Qt::Key_G)}},
            {Row::Command,
             edit,
             Names::mnFindPrevious,
             QStringLiteral("前を検索"),
             {key(Qt::CTRL | Qt::SHIFT | Qt::Key_G)}},
            {Row::Separator, edit, {}},
            {Row::Command, edit, Names::mnHalfKana, QStringLiteral("半角カナを全角に(&K)")},
        });

    const QString insert = Names::mnInsert;
    rows.insert(
        rows.end(),
        {
            {Row::Menu, {}, insert, QStringLiteral("挿入")},
            {Row::Command, insert, Names::mnTable, QStringLiteral("表の挿入"), {key(Qt::Key_F7)}},
            {Row::Command, insert, Names::mnTxtBox, QStringLiteral("囲み文章（枠線）"), {key(Qt::Key_F6)}},
            {Row::Command, insert, Names::mnColPic, QStringLiteral("RGBカラーコード"), {key(Qt::Key_F4)}},
            {Row::Command, insert, Names::mnFont, QStringLiteral("文字の装飾"), {key(Qt::Key_F3)}},
            {Row::Command, insert, Names::tatefrm, QStringLiteral("縦書き"), {key(Qt::Key_F2)}},
            {Row::Command,
             insert,
             Names::mnRuby,
             QStringLiteral("ルビ..."),
             {key(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}},
        });

    const QString view = Names::view;
    rows.insert(
        rows.end(),
        {
            {Row::Menu, {}, view, QStringLiteral("表示")},
            {Row::Command, view, Names::ShowV, QStringLiteral("上下に並べる")},
            {Row::Command, view, Names::ShowH, QStringLiteral("左右に並べる")},
            {Row::Command, view, Names::ShowZ, QStringLiteral("重ねて表示")},
            {Row::Command, view, Names::mncoldsp, QStringLiteral("色分け表示する "), {key(Qt::Key_F11)}},
            {Row::Menu, view, Names::mnFS, QStringLiteral("フォントサイズ")},
        });
    const char *sizes[] = {"8", "9", "11", "13"};
    // Index 1, the caption "9", starts checked. No QActionGroup is made here, so the marks are
    // independent of each other as far as this code goes.
    for (int i = 0; i < 4; ++i)
        rows.push_back({Row::Command,
                        Names::mnFS,
                        Names::mnFSItem(i),
                        QString::fromLatin1(sizes[i]),
                        {},
                        Checkable | (i == 1 ? Checked : None)});
    // Only the order among rows with the same parent matters: these follow the sizes in the list,
    // yet appear right below the font size submenu in the view menu.
    rows.push_back({Row::Command, view, Names::mnSetting, QStringLiteral("詳細設定")});
    rows.push_back({Row::Separator, view, {}});
    rows.push_back({Row::Command,
                    view,
                    Names::mnInvisibles,
                    QStringLiteral("全角スペースなどを表示(&W)"),
                    {},
                    Checkable});
    rows.push_back({Row::Command,
                    view,
                    Names::mnFollowCaret,
                    QStringLiteral("プレビューをカーソルに追従(&P)"),
                    {},
                    Checkable | Enabled});

    const QString doing = Names::doing;
    rows.insert(
        rows.end(),
        {
            {Row::Menu, {}, doing, QStringLiteral("動作")},
            // Its check mark changes only through the stored setting.
            {Row::Command,
             doing,
             Names::drgmode,
             QStringLiteral("選択テキストの移動"),
             {},
             Checkable | Checked | Hidden},
            {Row::Command, doing, Names::Rmenu, QStringLiteral("右クリックメニューに追加"), {}, Checkable},
            {Row::Command, doing, Names::mnNs, QStringLiteral("NetScape")},
            {Row::Command, doing, Names::mnDicedit, QStringLiteral("支援辞書の編集")},
            {Row::Command,
             doing,
             Names::mnAutoPreview,
             QStringLiteral("自動プレビュー"),
             {},
             Checkable | Enabled},
            {Row::Separator, doing, {}},
            {Row::Command, doing, Names::mnFixMarkup, QStringLiteral("タグ内の全角記号を修正(&Z)")},
            {Row::Command,
             doing,
             Names::mnFixBeforeSave,
             QStringLiteral("保存の前にタグ内の全角記号を修正"),
             {},
             Checkable},
            {Row::Command,
             doing,
             Names::mnPageCheck,
             QStringLiteral("ページのチェック(&C)"),
             {key(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}},
            {Row::Separator, doing, {}},
            {Row::Menu, doing, Names::mnAsistm, QStringLiteral("入力支援モード")},
        });
    const char *slotCaptions[] = {"無し",         "辞書1(HTML3.2)", "辞書2( i-MODE)",
                                  "辞書3(J-Sky)", "辞書4",          "辞書5"};
    // Slot 1, "辞書1(HTML3.2)", starts checked, and slot 0 is the "無し" entry. The captions are not
    // plain ASCII, hence fromUtf8 where the sizes use fromLatin1.
    for (int i = 0; i < 6; ++i)
        rows.push_back({Row::Command,
                        Names::mnAsistm,
                        Names::mnAsist(i),
                        QString::fromUtf8(slotCaptions[i]),
                        {},
                        Checkable | (i == 1 ? Checked : None)});

    const QString help = Names::mnHelp;
    rows.insert(rows.end(),
                {
                    {Row::Menu, {}, help, QStringLiteral("ヘルプ")},
                    {Row::Command, help, Names::mnShelp, QStringLiteral("ヘルプ(H)"), {key(Qt::Key_F1)}},
                    {Row::Command,
                     help,
                     Names::mnAbout,
                     QStringLiteral("バージョン情報(M)"),
                     {key(Qt::CTRL | Qt::Key_M)}},
                });
    return rows;
}

// Menus whose captions show no letter still open with Alt + a letter of their own.
const std::pair<const QString &, Qt::Key> kUnmarkedMenus[] = {{Names::mnInsert, Qt::Key_I},
                                                              {Names::view, Qt::Key_V},
                                                              {Names::doing, Qt::Key_D},
                                                              {Names::mnHelp, Qt::Key_H}};

} // namespace

// Call it once per window: a second call would append a second set of menus with the same names.
// Commands become direct children of the window, while menus belong to the bar or to their parent
// menu.
void BuildMainMenus(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    // Holds the menus made so far by name, for finding parents and, at the end, the menus that get
    // an Alt key.
    QHash<QString, QMenu *> menus;
    for (const Row &row : menuTable()) {
        // Null when the parent is empty or not built yet. A menu then lands on the bar, but
        // separators and commands use the pointer directly, so their menu's row has to come first.
        QMenu *parent = menus.value(row.parent);
        switch (row.kind) {
        case Row::Menu: {
            // addMenu does not take ownership of a QMenu passed to it, so the parent given here is
            // what deletes the menu.
            auto *menu = new QMenu(row.caption, parent ? static_cast<QWidget *>(parent) : bar);
            menu->setObjectName(row.name);
            if (parent)
                parent->addMenu(menu);
            else
                bar->addMenu(menu);
            menus.insert(row.name, menu);
            break;
        }
        case Row::Separator: {
            QAction *separator = parent->addSeparator();
            // Only a named separator is meant to be found again. It is moved from the menu to the
            // window, which makes it a direct child there like the commands.
            if (!row.name.isEmpty()) {
                separator->setObjectName(row.name);
                separator->setParent(&window);
            }
            break;
        }
        case Row::Command: {
            auto *action = new QAction(row.caption, &window);
            action->setObjectName(row.name);
            action->setShortcuts(row.keys);
            action->setEnabled(row.flags & Enabled);
            action->setCheckable(row.flags & Checkable);
            action->setChecked(row.flags & Checked);
            parent->addAction(action);
            if (row.flags & Hidden)
                action->setVisible(false);
            break;
        }
        }
    }
    // Each name must belong to a Menu row of the table, since the looked-up pointer is used
    // unchecked when the key is pressed.
    for (const auto &[name, letter] : kUnmarkedMenus) {
        QMenu *menu = menus.value(name);
        auto *open = new QShortcut(QKeySequence(Qt::ALT | letter), &window);
        // The lambda keeps plain pointers to the bar and the menu, so both must live as long as
        // the shortcut; replacing the window's menu bar would break that.
        QObject::connect(open, &QShortcut::activated, &window,
                         [bar, menu] { bar->setActiveAction(menu->menuAction()); });
    }
}
