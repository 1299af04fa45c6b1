/*
 * Lets the user pick a background colour, a text colour and a font, with two samples showing the
 * result. The pending choice lives in the widgets themselves: the samples' palettes hold the
 * colours and the background sample's font holds the family. A click on a sample decides what the
 * swatch edits, and a click on the swatch asks for a new colour. OK copies the choice into the
 * caller's ColorSettings and closes the window; closing writes those settings to the store.
 */
#include "setting.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/widgets/placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("詳細");
const QString kSampleFont = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

Setting::Setting(ColorSettings &current, SettingsStore &store, Dialogs &dialogs, std::function<void()> applied,
                 const QIcon &icon)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_current(current), m_store(store), m_dialogs(dialogs), m_applied(std::move(applied))
{
    setObjectName(QStringLiteral("Setting"));
    // The window deletes itself once closed, so it must be made with new, and the settings, store
    // and dialogs it refers to must outlive it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowIcon(icon);
    // Places are given in twips, 1/1440 inch: 4500 twips are 3.125 inches, or 300 pixels at 96
    // dpi.
    auto px = [this](int twips) { return PixelsOfTwips(this, twips); };
    const auto place = PlaceInTwips;
    setFixedSize(px(4500), px(2445));

    auto *tabStrip = new QFrame(this);
    tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip->setFrameShape(QFrame::StyledPanel);
    place(tabStrip, 0, 0, 4455, 1935);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    place(frame, 120, 480, 4215, 1455);

    m_swatch = new QLabel(QStringLiteral("色"), frame);
    m_swatch->setObjectName(QStringLiteral("Label2"));
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAlignment(Qt::AlignCenter);
    // The label fills itself with its Window colour only with this on; otherwise setSwatchColor
    // would change nothing visible.
    m_swatch->setAutoFillBackground(true);
    m_swatch->setCursor(Qt::PointingHandCursor);
    place(m_swatch, 240, 600, 975, 255);

    m_fonts = new QComboBox(frame);
    m_fonts->setObjectName(QStringLiteral("Combo2"));
    m_fonts->setEditable(false);
    place(m_fonts, 120, 960, 1935, 300);

    m_backSample = new QLabel(QStringLiteral("   背景色"), frame);
    m_backSample->setObjectName(QStringLiteral("Label1(0)"));
    m_backSample->setFrameShape(QFrame::Box);
    m_backSample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_backSample->setAutoFillBackground(true);
    place(m_backSample, 2160, 240, 1935, 1095);

    m_textSample = new QLabel(QStringLiteral("文字の色の 設定"), frame);
    m_textSample->setObjectName(QStringLiteral("Label1(2)"));
    QFont sampleFont(kSampleFont);
    sampleFont.setPointSizeF(11.25);
    m_textSample->setFont(sampleFont);
    // A sibling of the background sample laid over it, not its child: raising it keeps it visible
    // and lets it get its own clicks.
    m_textSample->move(px(2280), px(720));
    m_textSample->adjustSize();
    m_textSample->raise();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    place(m_ok, 2160, 2040, 1095, 375);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    place(m_close, 3360, 2040, 1095, 375);

    for (QLabel *label : {m_swatch, m_backSample, m_textSample})
        label->installEventFilter(this);
    // Connected before the list is filled, so that selecting the stored font further down also
    // sets it on the background sample. Index -1 means no selection and has no family to show.
    connect(m_fonts, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        QFont font = m_backSample->font();
        font.setFamily(m_fonts->itemText(index));
        m_backSample->setFont(font);
    });
    connect(m_ok, &QPushButton::clicked, this, &Setting::accept);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // The samples start from the current values; the swatch edits the background.
    setBackColor(ColorOfValue(m_current.back));
    setTextColor(ColorOfValue(m_current.str));
    setSwatchColor(backColor());
    m_fonts->addItems(QFontDatabase::families());
    selectFont(m_current.strfont);
    QFont textFont = m_textSample->font();
    textFont.setFamily(m_current.strfont);
    m_textSample->setFont(textFont);
    m_textSample->adjustSize();
}

bool Setting::eventFilter(QObject *watched, QEvent *event)
{
    // A QLabel has no clicked signal, so the release of the left button takes its place. The event
    // is passed on, not swallowed.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_swatch)
            swatchClicked();
        else if (watched == m_backSample)
            sampleClicked(0);
        else if (watched == m_textSample)
            sampleClicked(2);
    }
    return QWidget::eventFilter(watched, event);
}

void Setting::sampleClicked(int index)
{
    // Remembered for swatchClicked: 0 sends the next chosen colour to the background, 2 to the
    // text.
    m_swatchTag = index;
    if (index == 0) {
        setSwatchColor(backColor());
        return;
    }
    setSwatchColor(textColor());
    // The stored font comes back into the list (and onto the background sample).
    selectFont(m_current.strfont);
}

void Setting::swatchClicked()
{
    const QColor initial = m_swatchTag == 0 ? backColor() : textColor();
    const std::optional<qint32> chosen = m_dialogs.color(ValueOfColor(initial));
    if (!chosen)
        return;
    const QColor color = ColorOfValue(*chosen);
    setSwatchColor(color);
    if (m_swatchTag == 0)
        setBackColor(color);
    else
        setTextColor(color);
    activateWindow();
}

void Setting::selectFont(const QString &name)
{
    // A font that is not installed leaves the list without a selection and the sample as it is.
    const int index = m_fonts->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The sample's font follows through the currentIndexChanged handler, which does not run when
    // the index stays the same.
    m_fonts->setCurrentIndex(index);
}

void Setting::accept()
{
    m_current.back = ValueOfColor(backColor());
    m_current.str = ValueOfColor(textColor());
    // Read from the sample rather than the list, which may have no selection.
    m_current.strfont = m_backSample->font().family();
    if (m_applied)
        m_applied();
    // Closing runs closeEvent, which does the saving, so m_current has to be complete by now.
    close();
}

void Setting::closeEvent(QCloseEvent *event)
{
    // Runs after Close as well as OK; without OK, m_current still holds its earlier values and
    // those are written again.
    SaveColorSettings(m_store, m_current);
    m_store.flush();
    event->accept();
}

QColor Setting::backColor() const
{
    return m_backSample->palette().color(QPalette::Window);
}

QColor Setting::textColor() const
{
    return m_textSample->palette().color(QPalette::WindowText);
}

void Setting::setBackColor(const QColor &color)
{
    // The palette is copied, changed in one role and set back, so the label's other colours stay.
    QPalette palette = m_backSample->palette();
    palette.setColor(QPalette::Window, color);
    m_backSample->setPalette(palette);
}

void Setting::setTextColor(const QColor &color)
{
    QPalette palette = m_textSample->palette();
    palette.setColor(QPalette::WindowText, color);
    m_textSample->setPalette(palette);
}

void Setting::setSwatchColor(const QColor &color)
{
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, color);
    m_swatch->setPalette(palette);
}
