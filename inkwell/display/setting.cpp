/*
 * Builds a settings dialog by hand and keeps most of the edited values in its own widgets: the
 * background colour and font live in one sample label, the text colour in another, and the token
 * colours in a working copy. Each colour change goes through a setter that also recolours the
 * token list, so the list follows the edited background and text. Accepting copies the edits into
 * the shared settings record, calls the callback and then closes. The close handler stores that
 * record rather than the widgets, so edits that were not accepted are dropped.
 */
#include "inkwell/display/setting.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("詳細");
const QString kSampleFont = QStringLiteral("ＭＳ Ｐゴシック");
const QString kTokenCaption = QStringLiteral("色分けの色");
// What a screen reader calls the font list, which has no caption of its own.
const QString kFontName = QStringLiteral("フォント");
const QString kTokenColor = QStringLiteral("色...");
const QString kTokenAuto = QStringLiteral("自動");
// The kinds of source text by HtmlTokenKind.
const QString kTokenNames[kHtmlTokenKinds] = {
    QStringLiteral("タグの外の文字"), QStringLiteral("タグ"),     QStringLiteral("属性名"),
    QStringLiteral("属性値"),         QStringLiteral("コメント"), QStringLiteral("文字参照"),
};

// A small square of the colour, framed so that it shows on any background.
QIcon swatchIcon(const QColor &color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel pen draws a 13 by 13 rectangle over pixels 0 to 13, so the frame lies exactly on
    // the outer edge of the 14-pixel square.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

// Keeps each kind in its own colour on a selected row too: the selection is a tint of the
// background rather than the usual fill, which would paint every name alike.
class TokenRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the index, so it has to run before the palette
        // changes below.
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        // Selected text is painted with HighlightedText, which the base class does not take from
        // the item's foreground. A row without a brush keeps the palette's own colour.
        if (foreground.canConvert<QBrush>())
            option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
        // Base is the background being edited, which showTokenColors puts into the list's palette.
        // For white each channel becomes (255 * 4 + 128) / 5 = 229, for black 128 / 5 = 25.
        const QColor base = option->palette.color(QPalette::Base);
        // A fifth of the way to grey, which shows on light and dark backgrounds alike.
        option->palette.setColor(
            QPalette::Highlight,
            QColor((base.red() * 4 + 128) / 5, (base.green() * 4 + 128) / 5, (base.blue() * 4 + 128) / 5));
    }
};

} // namespace

// The record is held by reference and changes only in accept, while m_tokens is a copy that can be
// edited freely until then.
Setting::Setting(ColorSettings &current, SettingsStore &store, Dialogs &dialogs,
                 std::function<void()> applied, const QIcon &icon)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_current(current), m_store(store), m_dialogs(dialogs), m_applied(std::move(applied)),
      m_tokens(current.tokens)
{
    setObjectName(QStringLiteral("Setting"));
    // Closing destroys the dialog, so it must be created with new, and a pointer to it must not be
    // used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowIcon(icon);
    auto px = [this](int twips) { return PixelsOfTwips(this, twips); };
    const auto place = PlaceInTwips;
    // The token colours stand to the right of the design's controls, which keep their places.
    setFixedSize(px(7800), px(2445));

    auto *tabStrip = new QFrame(this);
    tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip->setFrameShape(QFrame::StyledPanel);
    place(tabStrip, 0, 0, 4455, 1935);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // Children of the frame are placed relative to it: the swatch at 240, 600 stands at 360, 1080
    // in the window.
    place(frame, 120, 480, 4215, 1455);

    m_swatch = new QLabel(QStringLiteral("色"), frame);
    m_swatch->setObjectName(QStringLiteral("Label2"));
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its palette's Window colour, which is what
    // setSwatchColor changes.
    m_swatch->setAutoFillBackground(true);
    m_swatch->setCursor(Qt::PointingHandCursor);
    place(m_swatch, 240, 600, 975, 255);

    m_fonts = new QComboBox(frame);
    m_fonts->setObjectName(QStringLiteral("Combo2"));
    m_fonts->setEditable(false);
    NameComboBox(m_fonts, kFontName);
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
    m_textSample->move(px(2280), px(720));
    m_textSample->adjustSize();
    // The text sample lies over the background sample as its sibling and fills no background of
    // its own, so the edited background shows behind the letters.
    m_textSample->raise();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    place(m_ok, 2160, 2040, 1095, 375);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    place(m_close, 3360, 2040, 1095, 375);

    auto *tokenCaption = new QLabel(kTokenCaption, this);
    tokenCaption->setObjectName(QStringLiteral("TokenCaption"));
    place(tokenCaption, 4560, 60, 3000, 255);
    m_tokenList = new QListWidget(this);
    m_tokenList->setObjectName(QStringLiteral("TokenList"));
    m_tokenList->setAccessibleName(kTokenCaption);
    m_tokenList->setUniformItemSizes(true);
    // The view does not take ownership of a delegate; the list as its parent deletes it.
    m_tokenList->setItemDelegate(new TokenRowDelegate(m_tokenList));
    m_tokenList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    place(m_tokenList, 4560, 360, 2100, 2055);
    // Rows are added in array order, so a row number serves directly as the index into m_tokens
    // and the effective colours.
    for (const QString &name : kTokenNames)
        m_tokenList->addItem(name);
    m_tokenColor = new QPushButton(kTokenColor, this);
    m_tokenColor->setObjectName(QStringLiteral("TokenColor"));
    place(m_tokenColor, 6750, 360, 930, 375);
    m_tokenAuto = new QPushButton(kTokenAuto, this);
    m_tokenAuto->setObjectName(QStringLiteral("TokenAuto"));
    place(m_tokenAuto, 6750, 840, 930, 375);
    connect(m_tokenColor, &QPushButton::clicked, this, &Setting::chooseTokenColor);
    connect(m_tokenList, &QListWidget::itemDoubleClicked, this, &Setting::chooseTokenColor);
    connect(m_tokenAuto, &QPushButton::clicked, this, &Setting::autoTokenColor);
    connect(m_tokenList, &QListWidget::currentRowChanged, this, &Setting::showTokenColors);
    // Selecting a row runs showTokenColors through the connection above, which needs all rows and
    // m_tokenAuto to exist already.
    m_tokenList->setCurrentRow(int(HtmlTokenKind::Tag));

    // A QLabel has no clicked signal, so eventFilter picks the clicks out of the labels' mouse
    // events.
    for (QLabel *label : {m_swatch, m_backSample, m_textSample})
        label->installEventFilter(this);
    // Only the family changes, so the sample keeps its size. Index -1 means that no font is
    // selected and leaves the sample alone.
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
    // Matches the initial m_swatchTag of 0, the background.
    setSwatchColor(backColor());
    m_fonts->addItems(QFontDatabase::families());
    // The list must be filled first, since selectFont can only find a name that is in it.
    selectFont(m_current.strfont);
    QFont textFont = m_textSample->font();
    textFont.setFamily(m_current.strfont);
    m_textSample->setFont(textFont);
    // Another family can change the width of the text, so the label is measured again.
    m_textSample->adjustSize();
}

bool Setting::eventFilter(QObject *watched, QEvent *event)
{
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
    // The tag set by the last clicked sample decides both the colour offered here and the setter
    // that receives the choice.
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
    // The match covers the whole name and its case, so "arial" does not find "Arial"; findText
    // then gives -1, which clears the selection.
    m_fonts->setCurrentIndex(index);
}

// All four values are written before the callback runs, so it sees the complete new settings.
// Closing comes last because closeEvent stores the record.
void Setting::accept()
{
    m_current.back = ValueOfColor(backColor());
    m_current.str = ValueOfColor(textColor());
    m_current.strfont = m_backSample->font().family();
    m_current.tokens = m_tokens;
    if (m_applied)
        m_applied();
    close();
}

void Setting::closeEvent(QCloseEvent *event)
{
    SaveColorSettings(m_store, m_current);
    m_store.flush();
    event->accept();
}

// The sample's palette is the only place where the edited background is kept; accept and
// showTokenColors read it from here.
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
    QPalette palette = m_backSample->palette();
    palette.setColor(QPalette::Window, color);
    m_backSample->setPalette(palette);
    showTokenColors();
}

void Setting::setTextColor(const QColor &color)
{
    QPalette palette = m_textSample->palette();
    palette.setColor(QPalette::WindowText, color);
    m_textSample->setPalette(palette);
    showTokenColors();
}

void Setting::showTokenColors()
{
    // The samples are made before the list; their first colours come before it exists.
    if (!m_tokenList)
        return;
    // Works on a copy, so that the preview leaves the shared record untouched until accept.
    ColorSettings edited = m_current;
    edited.back = ValueOfColor(backColor());
    edited.str = ValueOfColor(textColor());
    edited.tokens = m_tokens;
    const TokenColors colors = EffectiveTokenColors(edited);
    QPalette palette = m_tokenList->palette();
    // TokenRowDelegate derives the tint of the selected row from this Base colour.
    palette.setColor(QPalette::Base, backColor());
    m_tokenList->setPalette(palette);
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind) {
        QListWidgetItem *item = m_tokenList->item(kind);
        const QColor color = ColorOfValue(colors[kind]);
        // chooseTokenColor reads this foreground back as the colour to start from.
        item->setForeground(color);
        item->setIcon(swatchIcon(color));
    }
    // Only a colour the user chose can go back to the program's choice.
    const int selected = m_tokenList->currentRow();
    // The row is tested first, so that -1 is never used as an index when nothing is selected.
    m_tokenAuto->setEnabled(selected >= 0 && m_tokens[selected].has_value());
}

void Setting::chooseTokenColor()
{
    const int kind = m_tokenList->currentRow();
    if (kind < 0)
        return;
    // Starts from the colour on display, which may be one the program chose, as m_tokens holds
    // nothing for such a kind.
    const QColor shown = m_tokenList->item(kind)->foreground().color();
    const std::optional<qint32> chosen = m_dialogs.color(ValueOfColor(shown));
    if (!chosen)
        return;
    // Giving the optional a value marks the kind as chosen by the user, and the refresh below then
    // enables the automatic button.
    m_tokens[kind] = *chosen;
    showTokenColors();
    activateWindow();
}

void Setting::autoTokenColor()
{
    const int kind = m_tokenList->currentRow();
    if (kind < 0)
        return;
    // An empty optional hands the kind back to EffectiveTokenColors, and the refresh shows its
    // result and disables the button.
    m_tokens[kind].reset();
    showTokenColors();
}

// The swatch only mirrors a colour kept in one of the samples, so changing it needs no refresh of
// the token list.
void Setting::setSwatchColor(const QColor &color)
{
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, color);
    m_swatch->setPalette(palette);
}
