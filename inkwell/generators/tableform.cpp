/*
 * Builds the table dialog's controls by hand and turns their state into table markup. The controls
 * are the only store of the options: options() reads them, setOptions() fills them, and both Check
 * and OK build the code from a fresh read. Colours come in through a pick, in which a swatch names
 * the target pair, the palette reports colours, and the code label beside the swatch holds the
 * text that goes into the markup. One event filter on the child widgets handles Esc, arrow keys
 * and the correction of the number boxes. Closing writes the settings, whereas hiding does not.
 */
#include "inkwell/generators/tableform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/palette/colorswatch.h"
#include "inkwell/palette/palettecontrol.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"
#include "common/widgets/toolwindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <cmath>

namespace {

// A reference, not a copy: binding it reads nothing, so the key string need not have been built
// yet when this file's constants are set up.
const QString &kSection = SettingsKeys::kTableFormSection;
const QString kCaption = QStringLiteral("Inset Table");
const QString kText1Start = QStringLiteral("Check Table Code\n");
const QString kPickTip = QStringLiteral("ClickToPicColor");
const QString kCodeName = QStringLiteral("表のコード");
// The dialog is always this wide; a stored height counts only when the stored width matches.
constexpr qint32 kWidth = 9450;
constexpr qint32 kHeight = 3360;

// In index order light, dark, background. They must agree with the colour defaults of
// TableOptions: the constructor shows these pairs first, then setOptions overwrites the code
// labels with the loaded options and leaves the swatches as they are.
const std::array<ColorPair, 3> kInitialPairs = {ColorPair{0xE0E0E0, QStringLiteral("#E0E0E0")},
                                                ColorPair{0x808080, QStringLiteral("#808080")},
                                                ColorPair{0xE0F0E0, QStringLiteral("#E0F0E0")}};

} // namespace

// m_store is declared before m_geometry, which takes it as an argument. The body creates every
// control, then connects the signals, and only then loads the options, because setOptions and
// resizeEvent use the control pointers unchecked.
TableForm::TableForm(SourceEditor &editor)
    : QWidget(editor.owner(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_editor(editor),
      m_store(editor.settings()), m_geometry(this, m_store, kSection), m_pick(kInitialPairs)
{
    SetUpToolWindow(this, kSection, kCaption, editor.owner());

    const auto place = PlaceInTwips;
    auto label = [&place](const QString &name, const QString &caption, QWidget *parent, int x, int y,
                          int width) {
        auto *l = new QLabel(caption, parent);
        l->setObjectName(name);
        place(l, x, y, width, 255);
        return l;
    };
    // The enum value serves as both the array slot and the number in the object name; eventFilter
    // casts the slot back to TableBox to choose the correction rule.
    auto numberBox = [this, &place](TableBox which, QWidget *parent, int x, int y) {
        auto *box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("Table(%1)").arg(int(which)));
        box->setAlignment(Qt::AlignRight);
        place(box, x, y, 600, 300);
        // The loop over all children further down installs the same filter again. Qt keeps one
        // entry per filter object, so a box's events still arrive once.
        box->installEventFilter(this);
        m_boxes[int(which)] = box;
        return box;
    };

    // Each label is its box's buddy, which names the box for screen readers.
    label(QStringLiteral("Label1(1)"), QStringLiteral("Cols"), this, 120, 150, 450)
        ->setBuddy(numberBox(TableBox::Cols, this, 600, 120));
    m_boxes[int(TableBox::Cols)]->setText(QStringLiteral("2"));
    // Tab follows the order of creation, so Cols comes before Rows as on screen, although Rows has
    // the lower index.
    label(QStringLiteral("Label1(0)"), QStringLiteral("Lows"), this, 1320, 150, 450)
        ->setBuddy(numberBox(TableBox::Rows, this, 1800, 120));
    m_boxes[int(TableBox::Rows)]->setText(QStringLiteral("2"));
    QLabel *borderLabel = label(QStringLiteral("Label1(2)"), QStringLiteral("枠線幅"), this, 2520, 150, 700);
    borderLabel->setToolTip(QStringLiteral("枠線の幅"));
    QLineEdit *border = numberBox(TableBox::Border, this, 3240, 120);
    borderLabel->setBuddy(border);
    border->setText(QStringLiteral("2"));
    border->setToolTip(QStringLiteral("枠線の幅"));

    auto *frame1 = new QGroupBox(QStringLiteral("テーブルの幅"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setToolTip(QStringLiteral("テーブルの幅の設定"));
    place(frame1, 120, 480, 2400, 720);
    numberBox(TableBox::Width, frame1, 120, 300)->setText(QStringLiteral("100"));
    m_percent = new QRadioButton(QStringLiteral("%"), frame1);
    m_percent->setObjectName(QStringLiteral("OptionWidth(0)"));
    m_percent->setChecked(true);
    place(m_percent, 840, 300, 600, 300);
    // Having frame1 as their common parent makes the two unit buttons exclusive, so setOptions
    // checks one and the other clears itself.
    m_pixel = new QRadioButton(QStringLiteral("Pixel"), frame1);
    m_pixel->setObjectName(QStringLiteral("OptionWidth(1)"));
    place(m_pixel, 1440, 300, 900, 300);

    m_center = new QCheckBox(QStringLiteral("中央揃え"), this);
    m_center->setObjectName(QStringLiteral("CKCenter"));
    place(m_center, 2700, 780, 1500, 300);

    // The two colour frames carry their check box on the title line.
    m_frame2 = new QGroupBox(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setToolTip(QStringLiteral("枠線の色"));
    place(m_frame2, 120, 1320, 4620, 660);
    // A child of the dialog, not of the frame it overlaps: unchecking it disables the frame with
    // all its children, and a check box inside could then never be checked again. Being created
    // after the frame, it is drawn on top of it.
    m_check1 = new QCheckBox(QStringLiteral("枠線色"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setChecked(true);
    place(m_check1, 240, 1200, 1100, 270);

    m_frame3 = new QGroupBox(this);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    place(m_frame3, 120, 2160, 2400, 660);
    m_check2 = new QCheckBox(QStringLiteral("背景色"), this);
    m_check2->setObjectName(QStringLiteral("Check2"));
    place(m_check2, 240, 2040, 1100, 270);

    // One row per colour; the row number is also the index into m_pick, m_swatches and m_codes.
    struct Pair
    {
        QWidget *frame;
        const char *caption;
        int x;
        const char *tip;
        // What a screen reader calls the swatch.
        const char *name;
    } pairs[3] = {{m_frame2, "明るい色", 120, "枠線の明るい色", "枠線の明るい色"},
                  {m_frame2, "影の色", 2400, "枠線の暗い色", "枠線の影の色"},
                  {m_frame3, nullptr, 0, "枠線の暗い色", "背景色"}};
    for (int i = 0; i < 3; ++i) {
        const Pair &p = pairs[i];
        // Captioned rows shift the swatch right by the caption's 780: row 0 has its caption at
        // 120, swatch at 900 and code at 1380. Row 2 has no caption, so its swatch is at 120 and
        // its code at 600.
        int x = p.x;
        auto *swatch = new ColorSwatch(QString::fromUtf8(p.name), p.frame);
        if (p.caption) {
            QLabel *caption = label(QStringLiteral("Label2(%1)").arg(i), QString::fromUtf8(p.caption),
                                    p.frame, x, 300, 780);
            caption->setToolTip(QString::fromUtf8(p.tip));
            caption->setBuddy(swatch);
            x += 780;
        } else {
            x = 120;
        }
        swatch->setObjectName(QStringLiteral("ColorPic(%1)").arg(i));
        swatch->setToolTip(kPickTip);
        place(swatch, x, 270, 420, 300);
        connect(swatch, &ColorSwatch::activated, this, [this, i] { startPick(i); });
        m_swatches[i] = swatch;
        auto *code = label(QStringLiteral("Bcolor(%1)").arg(i), QString(), p.frame, x + 480, 300, 900);
        code->setToolTip(QString::fromUtf8(p.tip));
        // More than a display: options() takes the colour code for the markup from this label's
        // text.
        m_codes[i] = code;
        // Needs the swatch and label of this index to be in their arrays already.
        showPair(i);
    }

    m_dumyFrg = new QCheckBox(QStringLiteral("Insert DumyText"), this);
    m_dumyFrg->setObjectName(QStringLiteral("DumyFrg"));
    m_dumyFrg->setChecked(true);
    place(m_dumyFrg, 2700, 2100, 1920, 300);
    // The two placeholder kinds are one group of their own. Left to the buttons' automatic
    // exclusiveness they would count the width unit's buttons in the frame above as theirs too.
    const char *dumyCaptions[2] = {"Text", "HideText"};
    auto *dumyGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_dumy1[i] = new QRadioButton(QString::fromLatin1(dumyCaptions[i]), this);
        m_dumy1[i]->setObjectName(QStringLiteral("dumy1(%1)").arg(i));
        place(m_dumy1[i], 2700 + i * 840, 2460, i == 0 ? 840 : 1080, 300);
        dumyGroup->addButton(m_dumy1[i], i);
    }
    // Checking from code emits no idClicked, so neither this nor setOptions builds any code; the
    // start text stays until the user asks for a build.
    m_dumy1[0]->setChecked(true);
    // Clicks, Space and the arrow keys all end in a click.
    connect(dumyGroup, &QButtonGroup::idClicked, this, &TableForm::MakeTableCode);

    auto *check = new QPushButton(QStringLiteral("Check"), this);
    check->setObjectName(QStringLiteral("Command3"));
    place(check, 4800, 120, 1095, 360);
    connect(check, &QPushButton::clicked, this, &TableForm::MakeTableCode);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    place(ok, 6000, 120, 1095, 360);
    connect(ok, &QPushButton::clicked, this, &TableForm::accept);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command2"));
    place(close, 7200, 120, 1095, 360);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_text1 = new QPlainTextEdit(kText1Start, this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setAccessibleName(kCodeName);
    // Long lines wrap: the box scrolls up and down only.
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The cell lines start with a tab, which at this width puts them one blank deeper than the row
    // lines with their three blanks.
    m_text1->setTabStopDistance(4 * m_text1->fontMetrics().horizontalAdvance(u' '));
    place(m_text1, 4800, 600, 4440, 2220);

    for (QCheckBox *box : {m_check1, m_check2, m_dumyFrg})
        connect(box, &QCheckBox::toggled, this, &TableForm::enableChecked);

    m_palette = new PaletteControl(this);
    m_palette->setObjectName(QStringLiteral("Picture1"));
    m_palette->move(0, 0);
    // Swatch and code follow the pointer while a pick runs, so the press below has nothing left to
    // copy and just ends the pick.
    connect(m_palette, &PaletteControl::colorPointed, this, [this](qint32 color) {
        if (m_pick.point(color))
            showPair(m_pick.target());
    });
    connect(m_palette, &PaletteControl::pressed, this, [this] {
        m_pick.end();
        m_palette->hide();
    });

    // Esc hides the dialog from whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    NameScrollBars(this);

    setOptions(LoadTableSettings(m_store));
    m_geometry.restore(kWidth, kHeight);
}

// Defined here because the header only declares ColorSwatch, and converting its pointer to QLabel
// needs the full class.
QLabel *TableForm::swatch(int index) const
{
    return m_swatches[index];
}

// The boxes are read as they stand: one that still has the focus gives its text uncorrected.
TableOptions TableForm::options() const
{
    TableOptions o;
    o.rows = m_boxes[int(TableBox::Rows)]->text();
    o.cols = m_boxes[int(TableBox::Cols)]->text();
    o.width = m_boxes[int(TableBox::Width)]->text();
    o.border = m_boxes[int(TableBox::Border)]->text();
    o.percent = m_percent->isChecked();
    o.borderColor = m_check1->isChecked();
    o.lightCode = m_codes[0]->text();
    o.darkCode = m_codes[1]->text();
    o.backColor = m_check2->isChecked();
    o.backCode = m_codes[2]->text();
    o.center = m_center->isChecked();
    o.dummy = m_dumyFrg->isChecked();
    o.dummyText = m_dumy1[0]->isChecked();
    return o;
}

void TableForm::setOptions(const TableOptions &o)
{
    m_boxes[int(TableBox::Rows)]->setText(o.rows);
    m_boxes[int(TableBox::Cols)]->setText(o.cols);
    m_boxes[int(TableBox::Width)]->setText(o.width);
    m_boxes[int(TableBox::Border)]->setText(o.border);
    (o.percent ? m_percent : m_pixel)->setChecked(true);
    m_check1->setChecked(o.borderColor);
    m_codes[0]->setText(o.lightCode);
    m_codes[1]->setText(o.darkCode);
    m_check2->setChecked(o.backColor);
    m_codes[2]->setText(o.backCode);
    m_center->setChecked(o.center);
    m_dumyFrg->setChecked(o.dummy);
    m_dumy1[o.dummyText ? 0 : 1]->setChecked(true);
    // A stored value equal to the box's first state changes nothing, yet must hold too.
    enableChecked();
}

// Disabling a frame also disables its swatches, so no pick can start from them. The code labels
// carry a flag of their own and must be switched both ways: a label disabled explicitly stays so
// when its frame is enabled again.
void TableForm::enableChecked()
{
    const bool borderColor = m_check1->isChecked();
    m_frame2->setEnabled(borderColor);
    m_codes[0]->setEnabled(borderColor);
    m_codes[1]->setEnabled(borderColor);
    m_frame3->setEnabled(m_check2->isChecked());
    m_codes[2]->setEnabled(m_check2->isChecked());
    m_dumy1[0]->setEnabled(m_dumyFrg->isChecked());
    m_dumy1[1]->setEnabled(m_dumyFrg->isChecked());
}

QString TableForm::MakeTableCode()
{
    // The leading :: is needed, as the member of the same name hides the free function.
    QString code = ::MakeTableCode(options());
    // The box and Text1 count one line break per CR LF.
    code.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text1->setPlainText(code);
    return code;
}

void TableForm::accept()
{
    // The code as built: reading it back from Text1 would turn no-break spaces into blanks.
    m_editor.replaceSelection(MakeTableCode());
    // Runs closeEvent, so OK stores the options just as Close does.
    close();
}

// The target is set before the palette appears, so the first colour pointed at already goes to the
// right pair. Raising it puts it above the controls it covers.
void TableForm::startPick(int index)
{
    m_pick.start(index);
    m_palette->raise();
    m_palette->show();
}

void TableForm::showPair(int index)
{
    const ColorPair &pair = m_pick.pair(index);
    m_swatches[index]->setColor(pair.color);
    m_codes[index]->setText(pair.code);
}

bool TableForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            // Hiding skips closeEvent, so nothing is stored; returning true keeps the key from the
            // focused control.
            hide();
            return true;
        }
        // Every arrow goes to the other placeholder kind and chooses it: the two stand side by
        // side, and the buttons themselves would find nothing above or below.
        for (int i = 0; i < 2; ++i) {
            const bool arrow =
                key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
            if (watched == m_dumy1[i] && arrow && m_dumy1[1 - i]->isEnabled()) {
                m_dumy1[1 - i]->setFocus(Qt::TabFocusReason);
                // click() rather than setChecked(), because only a click emits idClicked and so
                // rebuilds the code. With "Text" focused, Right moves to "HideText", checks it and
                // shows the new code.
                m_dumy1[1 - i]->click();
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
        // Selects from the caret to the end. The length may overshoot, and Qt cuts it off: caret 1
        // in "100" selects "00".
        for (QLineEdit *box : m_boxes) {
            if (watched == box)
                box->setSelection(box->cursorPosition(), box->text().size());
        }
        break;
    // Runs before the control that takes the focus handles its click: "0" in the rows box is
    // already "1" when a clicked button that takes the focus builds the code.
    case QEvent::FocusOut:
        for (int i = 0; i < 4; ++i) {
            if (watched == m_boxes[i])
                m_boxes[i]->setText(CorrectedBoxText(TableBox(i), m_boxes[i]->text()));
        }
        break;
    default:
        break;
    }
    // Events not consumed above go on to the control, so focus changes still have their normal
    // effect there.
    return QWidget::eventFilter(watched, event);
}

void TableForm::closeEvent(QCloseEvent *event)
{
    SaveTableSettings(m_store, options());
    m_geometry.store();
    QWidget::closeEvent(event);
}

void TableForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The code view takes whatever room the window has beyond the controls.
    constexpr int kSmallest = 40;
    const QPoint at = m_text1->pos();
    // The lower limit keeps the size from reaching zero or below in a small window: with the view
    // at x 320, a width of 700 gives 376, while 350 would give 26 and becomes 40.
    m_text1->resize(qMax(kSmallest, width() - at.x() - 4), qMax(kSmallest, height() - at.y() - 4));
}
