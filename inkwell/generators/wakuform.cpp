/*
 * Runs the dialog that sets up a framed block of text and puts its code into the source editor.
 * Clicking a swatch starts a pick and opens the palette; each colour pointed at then updates the
 * swatch and its code label, and those labels are what options() reads later. Check and OK both
 * build the code afresh from the controls, so no generated text is kept as state. Hiding the
 * dialog keeps its controls as they are, while closing it stores the window geometry. Positions
 * are given in twips and converted to pixels when applied.
 */
#include "inkwell/generators/wakuform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/palette/colorswatch.h"
#include "inkwell/palette/palettecontrol.h"
#include "common/lineends.h"
#include "inkwell/shell/sourceeditor.h"

#include "common/colorcode.h"
#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/plaintext.h"
#include "common/widgets/placement.h"
#include "common/widgets/toolwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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

const QString &kSection = SettingsKeys::kWakuFormSection;
const QString kCaption = QStringLiteral("囲み枠");
const QString kPickTip = QStringLiteral("ClickToPicColor");
const QString kCodeTip = QStringLiteral("枠線の明るい色");
const QString kCodeName = QStringLiteral("囲み枠のコード");
// What a screen reader calls each swatch.
const std::array<QString, 3> kSwatchNames = {QStringLiteral("枠線の色"), QStringLiteral("枠線の暗い色"),
                                             QStringLiteral("背景色")};

// The dialog's outer size; a stored geometry of another width gives way to it.
constexpr qint32 kWidth = 7140;
constexpr qint32 kHeight = 3360;
// Where the code box starts; it fills the rest of the dialog.
constexpr int kText1Top = 1560;
constexpr int kMargin = 60;
// Where the palette opens: over the border pairs, or clear of the background swatch.
constexpr int kBorderPaletteLeft = 0;
constexpr int kBackPaletteLeft = 2700;

// The swatch colours a new dialog starts with (&H00BBGGRR) beside the codes of FrameOptions.
// The dark colour's swatch shows the colour its code writes.
constexpr std::array<qint32, 3> kSwatchColors = {0xA0C0FF, 0x8080FF, 0xE0FFFF};

// Swatch values and code texts are two spellings of the same colours and must change together.
// 0xA0C0FF is blue A0, green C0, red FF, which matches "#FFc0A0" in FrameOptions.
std::array<ColorPair, 3> InitialPairs()
{
    const FrameOptions defaults;
    return {ColorPair{kSwatchColors[0], defaults.lightColor}, ColorPair{kSwatchColors[1], defaults.darkColor},
            ColorPair{kSwatchColors[2], defaults.backColor}};
}

} // namespace

// m_store is initialised before m_geometry, which is constructed with it, and m_pick is ready
// before the body reads its pairs for the labels. Members are initialised in the order the class
// declares them, so that order matters.
WAKUform::WAKUform(SourceEditor &editor)
    : QWidget(editor.owner(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_editor(editor), m_store(editor.settings()), m_geometry(this, m_store, kSection),
      m_pick(InitialPairs())
{
    SetUpToolWindow(this, kSection, kCaption, editor.owner());
    const auto place = PlaceInTwips;
    auto named = [](QWidget *w, const QString &name, const QString &tip = {}) {
        w->setObjectName(name);
        if (!tip.isEmpty())
            w->setToolTip(tip);
        return w;
    };

    // Frame width: value and unit.
    auto *frame1 = new QGroupBox(QStringLiteral("枠幅"), this);
    named(frame1, QStringLiteral("Frame1"), QStringLiteral("テーブルの幅の設定"));
    place(frame1, kMargin, 0, 1500, 1080);
    m_width = new QLineEdit(FrameOptions().width, frame1);
    named(m_width, QStringLiteral("Table(3)"));
    m_width->setAlignment(Qt::AlignRight);
    place(m_width, 120, 360, 600, 330);
    // Radio buttons exclude each other among children of the same parent, so this pair and the
    // colour pair each need their own group box. Index 0 is the percent unit, which options()
    // relies on.
    m_widthUnit = {new QRadioButton(QStringLiteral("%"), frame1),
                   new QRadioButton(QStringLiteral("Pixel"), frame1)};
    for (int i = 0; i < 2; ++i) {
        named(m_widthUnit[i], QStringLiteral("OptionWidth(%1)").arg(i));
        place(m_widthUnit[i], 780, 300 + i * 360, 700, 330);
    }
    m_widthUnit[0]->setChecked(true);

    // Border: width, one or two colours and their swatch/code pairs.
    auto *frame2 = new QGroupBox(QStringLiteral("枠線"), this);
    named(frame2, QStringLiteral("Frame2"), QStringLiteral("枠線の色"));
    place(frame2, 1620, 0, 3060, 1080);
    auto *borderLabel = new QLabel(QStringLiteral("線幅"), frame2);
    named(borderLabel, QStringLiteral("Label1(2)"), QStringLiteral("枠線の幅"));
    place(borderLabel, 120, 360, 480, 330);
    m_border = new QLineEdit(FrameOptions().border, frame2);
    named(m_border, QStringLiteral("Table(2)"), QStringLiteral("枠線の幅"));
    m_border->setAlignment(Qt::AlignRight);
    place(m_border, 600, 360, 420, 330);
    borderLabel->setBuddy(m_border);
    m_colours = {new QRadioButton(QStringLiteral("単色"), frame2),
                 new QRadioButton(QStringLiteral("２色"), frame2)};
    for (int i = 0; i < 2; ++i) {
        named(m_colours[i], QStringLiteral("Option1(%1)").arg(i));
        place(m_colours[i], 120 + i * 780, 720, 780, 330);
    }
    // Index 1 means two colours, as options() reads it. The checked states set in this constructor
    // repeat the defaults of FrameOptions by hand and have to follow them.
    m_colours[1]->setChecked(true);

    // Background: on or off, and its swatch/code pair.
    m_background = new QCheckBox(QStringLiteral("背景色"), this);
    named(m_background, QStringLiteral("Check1"));
    m_background->setChecked(true);
    place(m_background, 4740, 120, 1020, 330);

    const std::array<QPoint, 3> pairPlaces = {QPoint(1740, 300), QPoint(1740, 660), QPoint(5760, 120)};
    for (int i = 0; i < 3; ++i) {
        // The places are relative to the holder: the first two pairs sit inside the border group,
        // the third directly on the dialog. The first swatch's x of 1740 is thus 1620 + 1740 =
        // 3360 from the dialog's left edge.
        QWidget *holder = i < 2 ? static_cast<QWidget *>(frame2) : this;
        const QPoint at = pairPlaces[i];
        m_colorPic[i] = new ColorSwatch(kSwatchNames[i], holder);
        named(m_colorPic[i], QStringLiteral("ColorPic(%1)").arg(i), kPickTip);
        place(m_colorPic[i], at.x(), at.y(), 270, 300);
        // The index is captured by value, since the loop variable is gone when the click arrives.
        connect(m_colorPic[i], &ColorSwatch::activated, this, [this, i] { startPick(i); });
        m_bcolor[i] = new QLabel(m_pick.pair(i).code, holder);
        named(m_bcolor[i], QStringLiteral("Bcolor(%1)").arg(i), kCodeTip);
        place(m_bcolor[i], at.x() + 330, at.y(), 900, 300);
        setSwatch(i, m_pick.pair(i).color);
    }

    // Position, preformatted text and placeholder.
    auto *alignLabel = new QLabel(QStringLiteral("表示位置"), this);
    named(alignLabel, QStringLiteral("Label2"));
    place(alignLabel, 4740, 480, 960, 330);
    m_align = new QComboBox(this);
    named(m_align, QStringLiteral("Align"));
    m_align->addItems({QStringLiteral("CENTER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT")});
    // Entry 1 is "LEFT", the default of FrameOptions; reordering the entries would change the
    // starting choice.
    m_align->setCurrentIndex(1);
    place(m_align, 5700, 450, 1260, 360);
    alignLabel->setBuddy(m_align);
    m_pre = new QCheckBox(QStringLiteral("整形済み〈PRE〉"), this);
    named(m_pre, QStringLiteral("Check2"));
    place(m_pre, 4740, 840, 2220, 330);
    m_dummy = new QCheckBox(QStringLiteral("Insert DumyText"), this);
    named(m_dummy, QStringLiteral("DumyFrg"));
    m_dummy->setChecked(true);
    place(m_dummy, kMargin + 60, 1140, 2400, 330);

    auto *check = new QPushButton(QStringLiteral("Check"), this);
    named(check, QStringLiteral("Command3"));
    place(check, 3960, 1140, 960, 360);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    named(ok, QStringLiteral("Command1"));
    place(ok, 4980, 1140, 960, 360);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    named(close, QStringLiteral("Command2"));
    place(close, 6000, 1140, 960, 360);

    m_text1 = new QPlainTextEdit(this);
    MakeTabMoveFocus(m_text1);
    named(m_text1, QStringLiteral("Text1"));
    m_text1->setAccessibleName(kCodeName);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A starting size only; resizeEvent fits the box to the window.
    place(m_text1, kMargin, kText1Top, 6900, 1200);

    // The palette lies over the other controls while it is shown.
    m_picture1 = new PaletteControl(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    connect(m_picture1, &PaletteControl::colorPointed, this, &WAKUform::colorPointed);
    // A click needs only to close the palette, because the colour was already taken over while it
    // was being pointed at.
    connect(m_picture1, &PaletteControl::clicked, m_picture1, &QWidget::hide);

    connect(check, &QPushButton::clicked, this, &WAKUform::MakeFrameCode);
    connect(ok, &QPushButton::clicked, this, &WAKUform::accept);
    // Connected to hide rather than close, so no close event is sent: the dialog keeps its
    // contents and no geometry is stored.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    // Esc anywhere in the dialog hides it, whichever control has the focus.
    installEventFilter(this);
    // A key press goes to the focused control first, so a filter on the dialog alone could miss
    // it. findChildren also reaches controls nested in the group boxes, but only those that exist
    // by now; a control created later needs its own filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    NameScrollBars(this);

    // Comes after the controls are built, because a change of size leads to resizeEvent, which
    // uses m_text1.
    m_geometry.restore(kWidth, kHeight);
}

void WAKUform::setSwatch(int index, qint32 color)
{
    m_colorPic[index]->setColor(color);
}

void WAKUform::startPick(int index)
{
    // The target is set before the palette appears, so the first colour it reports already goes to
    // the right pair.
    m_pick.start(index);
    const int left = index == 2 ? kBackPaletteLeft : kBorderPaletteLeft;
    m_picture1->move(PixelsOfTwips(this, left), 0);
    m_picture1->show();
    m_picture1->raise();
}

void WAKUform::colorPointed(qint32 color)
{
    // When the pick does not take the colour, swatch and label stay as they are. Otherwise both
    // are refreshed from the same pair, which keeps the colour shown and the code written in step.
    if (!m_pick.point(color))
        return;
    const int index = m_pick.target();
    setSwatch(index, m_pick.pair(index).color);
    m_bcolor[index]->setText(m_pick.pair(index).code);
}

FrameOptions WAKUform::options() const
{
    FrameOptions options;
    options.width = m_width->text();
    options.widthPercent = m_widthUnit[0]->isChecked();
    options.border = m_border->text();
    options.twoColours = m_colours[1]->isChecked();
    // The colour codes come from the labels, so a label's text has to remain exactly the code to
    // be written.
    options.lightColor = m_bcolor[0]->text();
    options.darkColor = m_bcolor[1]->text();
    options.backColor = m_bcolor[2]->text();
    options.background = m_background->isChecked();
    options.align = m_align->currentText();
    options.pre = m_pre->isChecked();
    options.dummyText = m_dummy->isChecked();
    return options;
}

void WAKUform::MakeFrameCode()
{
    m_text1->setPlainText(boxCode());
}

// The code is built anew here, so OK works without a Check before it, and anything typed into
// Text1 by hand is replaced.
void WAKUform::accept()
{
    // The code goes in as built rather than read back from Text1, whose plain text would turn
    // a no-break space typed into a number box into a plain one.
    const QString code = boxCode();
    m_text1->setPlainText(code);
    m_editor.replaceSelection(code);
    hide();
}

// The call needs its leading "::" to reach the free function of the code generator; without it the
// name would resolve to the member MakeFrameCode, which returns nothing.
QString WAKUform::boxCode() const
{
    // The boxes hold one line break per CR LF.
    return BoxTextFromFile(::MakeFrameCode(options()));
}

bool WAKUform::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the cast is valid only for key events.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hide();
        // Returning true ends the handling, so the focused control never sees the Esc.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WAKUform::closeEvent(QCloseEvent *event)
{
    // Hiding through OK, Close or Esc does not come through here, so a moved or resized window is
    // remembered only once it is really closed.
    m_geometry.store();
    event->accept();
}

void WAKUform::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = PixelsOfTwips(this, kText1Top);
    const int margin = PixelsOfTwips(this, kMargin);
    // Margins are taken off left, right and bottom. In twips, an inner size of 7140 by 2000 leaves
    // 7020 by 380 for the box; a window lower than 1620 would give a negative height, which is
    // held at 0.
    m_text1->setGeometry(margin, top, std::max(0, width() - 2 * margin),
                         std::max(0, height() - top - margin));
}
