#include "qtdialogs.h"

#include "accessiblenames.h"
#include "colorvalue.h"
#include "placement.h"
#include "referencesdialog.h"

#include "common/settingsstore.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

const QString kFileDialogSection = QStringLiteral("FileDialog");

namespace {

const QString kWidthKey = QStringLiteral("width");
const QString kHeightKey = QStringLiteral("height");
// Rows of text the dialog is tall enough for when it opens the first time.
constexpr int kFirstRows = 24;

// Leaves out the files whose names begin with one of the given prefixes (folders all stay), and
// shows sizes, kinds and dates as the program's Japanese user interface writes them.
class HiddenNames : public QSortFilterProxyModel
{
public:
    HiddenNames(const QStringList &prefixes, QObject *parent)
        : QSortFilterProxyModel(parent), m_prefixes(prefixes)
    {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QString kHeaders[] = {QStringLiteral("名前"), QStringLiteral("サイズ"),
                                           QStringLiteral("種類"), QStringLiteral("更新日時")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return kHeaders[section];
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files || role != Qt::DisplayRole || index.column() < 1 || index.column() > 3)
            return QSortFilterProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        const QLocale locale;
        switch (index.column()) {
        case 1:
            return info.isDir()
                       ? QString()
                       : locale.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2: {
            if (info.isDir())
                return QStringLiteral("フォルダー");
            // Worked out once per file: the type of a name that does not settle it is read from
            // the file, and a view asks on every repaint.
            auto known = m_typeNames.constFind(info.filePath());
            if (known == m_typeNames.cend()) {
                const QString comment = m_types.mimeTypeForFile(info).comment();
                known = m_typeNames.insert(
                    info.filePath(),
                    comment.isEmpty() ? info.suffix().toUpper() + QStringLiteral(" ファイル") : comment);
            }
            return *known;
        }
        default:
            return QLocale().toString(info.lastModified(), QStringLiteral("yyyy/MM/dd HH:mm"));
        }
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index))
            return true;
        const QString name = files->fileName(index);
        return std::none_of(m_prefixes.begin(), m_prefixes.end(),
                            [&name](const QString &prefix) { return name.startsWith(prefix); });
    }

private:
    QStringList m_prefixes;
    QMimeDatabase m_types;
    mutable QHash<QString, QString> m_typeNames;
};

// Every column as wide as its header and the texts it shows; the name column keeps what is left.
void FitColumns(QTreeView *view)
{
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
        view->resizeColumnToContents(column);
}

// The width the dialog needs so that every column of view shows without scrolling.
int WidthForColumns(const QFileDialog &dialog, const QTreeView &view)
{
    const int missing = view.header()->length() - view.viewport()->width();
    return dialog.width() + std::max(0, missing);
}

} // namespace

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return filters.join(QStringLiteral(";;"));
}

Dialogs::Answer QtDialogs::message(const QString &text, Buttons buttons, Icon icon, const QString &title,
                                   Answer defaultAnswer)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (buttons != Buttons::Ok && defaultAnswer == Answer::No)
        box.setDefaultButton(QMessageBox::No);
    else if (buttons == Buttons::YesNoCancel && defaultAnswer == Answer::Cancel)
        box.setDefaultButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

QString QtDialogs::runFileDialog(QFileDialog &dialog)
{
    // Qt's own dialog: its view, its model and its size are ours to set.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setProxyModel(new HiddenNames(m_hiddenPrefixes, &dialog));
    NameScrollBars(&dialog);

    const double tpp = WindowTwipsPerPixel(m_parent ? m_parent : &dialog);
    qint32 width = m_width;
    qint32 height = m_height;
    if (m_settings) {
        width = m_settings->value(kFileDialogSection, kWidthKey, QString()).toInt();
        height = m_settings->value(kFileDialogSection, kHeightKey, QString()).toInt();
    }
    const bool userSize = width > 0 && height > 0;
    if (userSize) {
        dialog.resize(RoundedPixels(width, tpp), RoundedPixels(height, tpp));
    } else {
        dialog.resize(
            dialog.sizeHint().expandedTo(QSize(dialog.width(), dialog.fontMetrics().height() * kFirstRows)));
    }

    // The folder's files come in the background; each time they have, the columns take their
    // widths, and on a first opening the dialog widens until all of them show.
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *files = dialog.findChild<QFileSystemModel *>();
    if (view && files) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, view, userSize] {
            QTimer::singleShot(0, &dialog, [&dialog, view, userSize] {
                FitColumns(view);
                if (!userSize) {
                    const QScreen *screen = dialog.screen();
                    const int widest = screen ? screen->availableGeometry().width() : dialog.width();
                    const int wanted = std::min(WidthForColumns(dialog, *view), widest);
                    if (wanted > dialog.width())
                        dialog.resize(wanted, dialog.height());
                }
                // The name takes whatever width the other columns leave; on a screen too narrow
                // for all of it, the name gives way: size, type and date still read whole.
                QHeaderView *header = view->header();
                const int spare = view->viewport()->width() - header->length();
                if (spare != 0)
                    header->resizeSection(
                        0, std::max(header->sectionSize(0) + spare, header->sectionSizeHint(0)));
            });
        });
    }

    const bool chosen = dialog.exec() == QDialog::Accepted;
    m_width = RoundedTwips(dialog.width(), tpp);
    m_height = RoundedTwips(dialog.height(), tpp);
    if (m_settings) {
        m_settings->setValue(kFileDialogSection, kWidthKey, QString::number(m_width));
        m_settings->setValue(kFileDialogSection, kHeightKey, QString::number(m_height));
    }
    const QStringList selected = dialog.selectedFiles();
    return chosen && !selected.isEmpty() ? selected.front() : QString();
}

QString QtDialogs::openFileName(const QString &folder, const QString &filter)
{
    QFileDialog dialog(m_parent, QString(), folder, QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
}

QString QtDialogs::saveFileName(const QString &folder, const QString &filter)
{
    QFileDialog dialog(m_parent, QString(), folder, QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog);
}

std::optional<qint32> QtDialogs::color(qint32 initial)
{
    const QColor chosen = QColorDialog::getColor(ColorOfValue(initial), m_parent);
    if (!chosen.isValid())
        return std::nullopt;
    return ValueOfColor(chosen);
}

Dialogs::ReferenceAnswer QtDialogs::referenceChoice(const QList<ReferencedCharacter> &characters,
                                                    const QString &encodingName)
{
    ReferencesDialog dialog(characters, encodingName, m_parent);
    dialog.exec();
    return dialog.answer();
}
