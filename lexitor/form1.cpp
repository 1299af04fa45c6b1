/*
 * Builds the editor window in code and stands between its widgets and the DictionaryEditor it
 * owns. A selection, a deletion, a conversion, a slot choice or a reload calls m_editor and then
 * showLists(), which copies the editor's entries and selected rows back into the widgets. Adding
 * takes two steps: CommandAdd_Click() notes the target list in m_text1Tag and brings up the add
 * frame, then OK or Cancel ends in closeAddFrame(), which resets that index and unlocks the
 * controls.
 */
#include "lexitor/form1.h"

#include "common/dictionary.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("TAG支援データ修正");
const QString kAdd = QStringLiteral("追加");
const QString kDelete = QStringLiteral("削除");
const QString kConversionFrame = QStringLiteral("Tagの変換");
const QString kAll = QStringLiteral("すべて");
const QString kUpperCase = QStringLiteral("大文字");
const QString kLowerCase = QStringLiteral("小文字");
const QString kConvert = QStringLiteral("変換");
const QString kReload = QStringLiteral("再読み込み");
const QString kQuit = QStringLiteral("終了");
const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Cancel");
const QString kSlotItem = QStringLiteral("辞書%1");
// What a screen reader calls the three lists, and their buttons: "タグを追加", "値を削除".
const QString kListNames[3] = {QStringLiteral("タグ"), QStringLiteral("属性"), QStringLiteral("値")};
const QString kAddName = QStringLiteral("%1を追加");
const QString kAddedEntryName = QStringLiteral("追加する項目");
const QString kDeleteName = QStringLiteral("%1を削除");

// The window's size in twips; twips per pixel follow the screen's logical DPI.
constexpr int kWidthTwips = 7680;
// At 96 DPI a pixel is 15 twips, so the window opens at 512 by 327 pixels.
constexpr int kHeightTwips = 4905;

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The row of the list's selected entry, -1 for none.
int selectedRow(const QListWidget *list)
{
    // The selection is asked for, not currentRow(), because the cursor can stand on a row that is
    // not selected. The lists allow a single selection, so the first item is the only one.
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

} // namespace

Form1::Form1(Dialogs &dialogs, const DataFolders &folders, QWidget *parent)
    : QWidget(parent), m_editor(folders, dialogs)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    // Must come before showLists(), which writes to the list widgets made here.
    buildControls();

    resize(PixelsOfTwips(this, kWidthTwips), PixelsOfTwips(this, kHeightTwips));

    m_editor.start();
    {
        // Item 0 is slot 1. This only sets what the box displays: the handler below listens to
        // activated, which Qt emits for a user's choice and not for a change made in code, so
        // chooseSlot() is not reached.
        const QSignalBlocker blocker(Combo1);
        Combo1->setCurrentIndex(0);
    }
    showLists();
}

// Sets every widget pointer of the class; none of them has an initial value, so nothing may use
// them earlier. Qt parents own the widgets, which is why there is no matching delete.
void Form1::buildControls()
{
    auto *top = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *list = new QListWidget(this);
        // List names count from 1 and button names from 0: List1 goes with CommandAdd0 and
        // CommandDel0.
        list->setObjectName(QStringLiteral("List%1").arg(i + 1));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setAccessibleName(kListNames[i]);
        m_lists[i] = list;
        CommandAdd[i] = makeButton(kAdd, QStringLiteral("CommandAdd%1").arg(i), this);
        CommandDel[i] = makeButton(kDelete, QStringLiteral("CommandDel%1").arg(i), this);
        // Three buttons read "追加" alike; the name says which list each one acts on.
        CommandAdd[i]->setAccessibleName(kAddName.arg(kListNames[i]));
        CommandDel[i]->setAccessibleName(kDeleteName.arg(kListNames[i]));
        // Two buttons under each of three lists must fit the window's width.
        CommandAdd[i]->setMinimumWidth(60);
        CommandDel[i]->setMinimumWidth(60);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(CommandAdd[i]);
        buttons->addWidget(CommandDel[i]);
        auto *column = new QVBoxLayout;
        column->addWidget(list, 1);
        column->addLayout(buttons);
        top->addLayout(column);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(CommandAdd[i], &QPushButton::clicked, this, [this, i] { CommandAdd_Click(i); });
        connect(CommandDel[i], &QPushButton::clicked, this, [this, i] { CommandDel_Click(i); });
    }
    // Second names for the same three widgets; m_lists serves the loops, these serve the handlers
    // below.
    List1 = m_lists[0];
    List2 = m_lists[1];
    List3 = m_lists[2];
    // A click or an arrow key selects; focus alone only moves the list's cursor and must
    // select nothing.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        // An emptied selection reaches the editor as row -1. All three lists are refreshed
        // afterwards, not just the one that was clicked.
        m_editor.selectTag(selectedRow(List1));
        showLists();
    });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] {
        m_editor.selectAttribute(selectedRow(List2));
        showLists();
    });
    connect(List3, &QListWidget::itemSelectionChanged, this, [this] {
        m_editor.selectValue(selectedRow(List3));
        showLists();
    });

    // The add frame lies over the conversion frame; only one of them shows at a time.
    Frame1 = new QGroupBox(kAdd);
    // The frame has no parent yet; m_lowerLeft takes ownership when it is added further down.
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Label1 says what the entry is added to; the box has a name of its own for the moments the
    // label is empty.
    Label1->setBuddy(Text1);
    Text1->setAccessibleName(kAddedEntryName);
    Command4 = makeButton(kOk, QStringLiteral("Command4"), Frame1);
    Command3 = makeButton(kCancel, QStringLiteral("Command3"), Frame1);
    auto *frame1Layout = new QGridLayout(Frame1);
    frame1Layout->addWidget(Label1, 0, 0);
    frame1Layout->addWidget(Text1, 1, 0);
    frame1Layout->addWidget(Command4, 0, 1);
    frame1Layout->addWidget(Command3, 1, 1);
    frame1Layout->setColumnStretch(0, 1);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    // Enter in the text box does the same as the OK button.
    connect(Text1, &QLineEdit::returnPressed, this, &Form1::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    Frame2 = new QGroupBox(kConversionFrame);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2 = new QLabel(kAll, Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    Option1[0] = new QRadioButton(kUpperCase, Frame2);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1] = new QRadioButton(kLowerCase, Frame2);
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    Option1[0]->setChecked(true);
    Command5 = makeButton(kConvert, QStringLiteral("Command5"), Frame2);
    auto *frame2Layout = new QGridLayout(Frame2);
    frame2Layout->addWidget(Label2, 0, 0);
    frame2Layout->addWidget(Option1[0], 0, 1);
    frame2Layout->addWidget(Option1[1], 0, 2);
    frame2Layout->addWidget(Command5, 1, 2);
    // Column 3 is empty and takes the spare width, so the label and both choices stay together on
    // the left.
    frame2Layout->setColumnStretch(3, 1);
    connect(Command5, &QPushButton::clicked, this, [this] {
        // The two radio buttons share a parent and so exclude each other, and one is checked from
        // the start. Option1[0] alone therefore decides: true asks for upper case, false for lower
        // case.
        m_editor.tagconv(Option1[0]->isChecked());
        showLists();
    });

    m_lowerLeft = new QStackedWidget(this);
    m_lowerLeft->addWidget(Frame2);
    m_lowerLeft->addWidget(Frame1);
    m_lowerLeft->setCurrentWidget(Frame2);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    for (int slot = 1; slot <= kDictionarySlotCount; ++slot)
        Combo1->addItem(kSlotItem.arg(slot));
    // Choosing the slot that is already shown reads it again, as a click on the list does.
    connect(Combo1, &QComboBox::activated, this, [this](int item) {
        // The item number counts from 0 while the labels count from 1: choosing 辞書3 passes 2.
        m_editor.chooseSlot(item);
        showLists();
    });
    Command1 = makeButton(kReload, QStringLiteral("Command1"), this);
    Command2 = makeButton(kQuit, QStringLiteral("Command2"), this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_editor.ReloadTags();
        showLists();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    auto *lowerRight = new QGridLayout;
    lowerRight->addWidget(Combo1, 0, 0, 1, 2);
    lowerRight->addWidget(Command1, 1, 0);
    lowerRight->addWidget(Command2, 1, 1);
    // The empty third row absorbs spare height and keeps the box and buttons at the top.
    lowerRight->setRowStretch(2, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_lowerLeft, 1);
    bottom->addLayout(lowerRight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    NameScrollBars(this);
}

void Form1::showLists()
{
    for (int i = 0; i < 3; ++i) {
        QListWidget *list = m_lists[i];
        // Without the blocker, refilling or reselecting would emit itemSelectionChanged, whose
        // handler calls the editor and then this method again.
        const QSignalBlocker blocker(list);
        const QStringList &entries = m_editor.entries(i);
        // m_shown[i] is a copy of what the widget was last given. When only the selection has
        // moved, both tests fail and the rows stay untouched.
        if (entries != m_shown[i] || list->count() != entries.size()) {
            list->clear();
            list->addItems(entries);
            m_shown[i] = entries;
        }
        const int row = m_editor.selected(i);
        // Row -1 means that nothing is selected; clearSelection() then makes sure that no earlier
        // row stays highlighted.
        list->setCurrentRow(row);
        if (row < 0)
            list->clearSelection();
    }
}

void Form1::CommandAdd_Click(int index)
{
    m_text1Tag = index;
    Label1->clear();
    // An empty label ends the click here: the conversion frame stays up and the lists stay
    // enabled.
    const QString label = m_editor.beginAdd(index);
    Label1->setText(label);
    if (label.isEmpty())
        return;
    // Text1 takes the focus before the lists are disabled, so that it does not wander into one.
    m_lowerLeft->setCurrentWidget(Frame1);
    Text1->setFocus();
    setAdding(true);
}

void Form1::CommandDel_Click(int index)
{
    // Only the list's index is passed; the editor already knows the selected row from the
    // selection handlers.
    m_editor.remove(index);
    showLists();
}

void Form1::Command4_Click()
{
    // The text must be read before closeAddFrame(), which empties Text1 and sets the index back to
    // -1. With -1 there is no list to add to, and the frame just closes.
    if (m_text1Tag >= 0)
        m_editor.add(m_text1Tag, Text1->text());
    closeAddFrame();
    showLists();
}

void Form1::Command3_Click()
{
    // The editor is not called, so nothing is added and the lists need no refresh.
    closeAddFrame();
}

void Form1::closeAddFrame()
{
    // Kept in a local because the member is reset before the focus can go back. After adding an
    // attribute, index is 1 and the focus returns to List2.
    const int index = m_text1Tag;
    m_text1Tag = -1;
    Text1->clear();
    // The lists must be enabled again before setFocus() below, as a disabled widget cannot take
    // the focus.
    setAdding(false);
    m_lowerLeft->setCurrentWidget(Frame2);
    if (index >= 0)
        m_lists[index]->setFocus();
}

void Form1::setAdding(bool adding)
{
    for (int i = 0; i < 3; ++i) {
        m_lists[i]->setEnabled(!adding);
        CommandAdd[i]->setEnabled(!adding);
        CommandDel[i]->setEnabled(!adding);
    }
    // Command2 is left out, so the window can still be closed during an add. Command5 needs no
    // line here: it sits in Frame2, which is hidden while the add frame shows.
    Combo1->setEnabled(!adding);
    Command1->setEnabled(!adding);
}
