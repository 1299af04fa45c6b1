#include "inkwell/shell/documentsession.h"

#include "inkwell/shell/documenttext.h"
#include "inkwell/shell/recovery.h"
#include "inkwell/shell/statustext.h"

#include "inkwell/html/charsetdeclaration.h"

#include "common/datafolders.h"
#include "common/referencedcharacters.h"
#include "common/dialogs.h"
#include "common/pathtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

const QString kOpenFilter = QStringLiteral("Htm|*.Htm;*.Html");
const QString kTemplateFile = QStringLiteral("Template.dat");

const QString kAskSave = QStringLiteral("変更を保存しますか。");
const QString kAskDiscard = QStringLiteral("現在の編集を破棄します。");
const QString kAskNewFile = QStringLiteral("Create newfile?");
const QString kAskReplace = QStringLiteral("同名ファイルがあります。上書きしますか？");
const QString kAskOverwrite = QStringLiteral("ファイルを上書き保存します。");
const QString kAskRestore = QStringLiteral("前回の編集内容が残っています。復元しますか？");
const QString kRestoreTime = QStringLiteral("%1 に保存された編集内容です。");
const QString kOpenElsewhere =
    QStringLiteral("このファイルは別のウィンドウで開かれています。そのウィンドウに切り替えますか？");
const QString kCannotRead = QStringLiteral("ファイルを読み込めませんでした。\n%1\n%2");
const QString kCannotWrite = QStringLiteral("ファイルに書き込めませんでした。\n%1\n%2");
const QString kCannotMakeFolder = QStringLiteral("フォルダーを作成できませんでした。\n%1%2");
const QString kChangedOnDisk = QStringLiteral("「%1」は他のプログラムで変更されました。読み込み直しますか？");
const QString kChangedOnDiskWithEdits =
    QStringLiteral("「%1」は他のプログラムで変更されました。読み込み直すと、保存していない編集は失われます。"
                   "読み込み直しますか？");
const QString kRemovedOnDisk = QStringLiteral(
    "「%1」は他のプログラムによって削除されました。編集中の内容は上書き保存か名前を付けて保存で残せます。");

const QString kDeclarationDisagrees =
    QStringLiteral("宣言と実際の文字コードが違います: 宣言は %1、実際は %2 です。%2 のまま保存します。");
const QString kMixedLineEnds = QStringLiteral("改行コードが混在しています。保存すると CR LF にそろえます。");
const QString kWorkingCopyInCache = QStringLiteral(
    "文書のフォルダーに作業用コピーを置けません（%1）。プレビューはキャッシュのコピーで表示します。"
    "上書き保存はできないので、名前を付けて保存してください。");
const QString kPrivateWorkingCopy =
    QStringLiteral("別のウィンドウでも開かれているため、作業用コピーはキャッシュに置きました。");
const QString kStraysRemoved = QStringLiteral("前回の保存で残った一時ファイルを %1 個削除しました。");
const QString kConversionLosesCharacters =
    QStringLiteral("次の文字は %1 で表せないため、文字参照として書き込みます。変換しますか？\n\n%2");
const QString kListedCharacter = QStringLiteral("%1 (%2, %3 行目) → %4");
const QString kMoreCharacters = QStringLiteral("ほか %1 文字");
const QString kConverted =
    QStringLiteral("文字コードを %1 に変換しました。次の保存からこの文字コードで書き込みます。");
// The characters a conversion question lists before it says how many more there are.
constexpr int kListedCharacters = 20;

// The caret offset of a new document, counted with CR LF line breaks: before "meta".
constexpr int kNewDocumentCaret = 20;

} // namespace

DocumentSession::DocumentSession(DocumentText &box, Dialogs &dialogs, SettingsStore &settings,
                                 QObject *parent)
    : QObject(parent), m_box(box), m_dialogs(dialogs), m_recent(settings), m_cacheFolder(ProgramCacheFolder())
{}

DocumentSession::~DocumentSession() = default;

void DocumentSession::start()
{
    m_document.setSrcboxstr(m_box.text());
    m_document.setEditFrg(false);
    m_recent.load();
    emit recentChanged();
    emit documentChanged();
}

void DocumentSession::setModified(bool modified)
{
    if (m_document.EditFrg() == modified)
        return;
    m_document.setEditFrg(modified);
    emit modifiedChanged(modified);
}

void DocumentSession::showFailure(const QString &format, const QString &file, const QString &reason)
{
    m_dialogs.message(format.arg(QDir::toNativeSeparators(file), reason), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
}

bool DocumentSession::mayReplace(bool saveAlreadyAsked)
{
    if (m_document.EditFrg() && !saveAlreadyAsked &&
        m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAsCommand();
    return !m_document.EditFrg() ||
           m_dialogs.message(kAskDiscard, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

bool DocumentSession::offerToSave()
{
    if (m_document.state() == HtmDocument::State::None || !m_document.EditFrg())
        return false;
    if (m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAsCommand();
    return true;
}

bool DocumentSession::mayQuit()
{
    if (!m_document.EditFrg())
        return true;
    const Dialogs::Answer answer = m_dialogs.message(kAskSave, Dialogs::Buttons::YesNoCancel);
    if (answer == Dialogs::Answer::Cancel)
        return false;
    if (answer == Dialogs::Answer::Yes) {
        saveAsCommand();
        return !m_document.EditFrg();
    }
    return true;
}

void DocumentSession::HtmFileOpen(const QString &fname)
{
    openDocument(fname, false);
}

void DocumentSession::openDocument(const QString &fname, bool saveAlreadyAsked,
                                   std::optional<TextEncoding> encoding)
{
    if (!mayReplace(saveAlreadyAsked))
        return;
    if (fname.isEmpty() || (!QFileInfo::exists(fname) && !QFileInfo(fname).isSymLink()))
        return;
    QString linkError;
    DocumentFiles files = FilesOfDocument(fname, m_cacheFolder, &linkError);
    if (!linkError.isEmpty()) {
        showFailure(kCannotRead, fname, linkError);
        return;
    }

    // The lock says a run has the document open. A run that crashed left a stale lock, taken
    // over here; a living run keeps its own, and is asked to come forward instead.
    auto lock = std::make_unique<QLockFile>(files.lock);
    lock->setStaleLockTime(0); // stale only when its process is gone, never merely old
    const bool ownDocument = m_lock && m_lock->fileName() == files.lock;
    bool privateCopy = false;
    if (!ownDocument && (!QDir().mkpath(QFileInfo(files.lock).path()) || !lock->tryLock(0))) {
        qint64 pid = 0;
        QString host, application;
        if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &application)) {
            if (m_dialogs.message(kOpenElsewhere, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
                    Dialogs::Answer::Yes &&
                m_activateOtherRun && m_activateOtherRun(pid)) {
                if (m_document.state() == HtmDocument::State::None)
                    emit endRequested();
                return;
            }
            // Opened here after all (asked to, or the other window could not be raised): each run
            // writes a working copy of its own, so neither removes the other's.
            privateCopy = true;
            files.cacheFolder += QStringLiteral("/run") + QString::number(QCoreApplication::applicationPid());
        }
        lock.reset();
    }
    // Reading its own document again (reload, "reopen as"), the run keeps the lock it holds; its
    // own working copy is no leftover.
    if (ownDocument)
        lock.reset();

    // A working copy left by a run that ended without cleaning up holds its unsaved edits; it is
    // read before the opening replaces it. Temporaries such a run left are cleaned up.
    std::optional<LeftoverWork> leftover;
    int strays = 0;
    if (lock) {
        leftover = FindLeftoverWork(files);
        strays = RemoveStrayTemporaries(files, QDateTime::currentDateTime());
    }

    // Read and copy before anything changes, so a failure leaves the open document as it was.
    const HtmDocument::Read read = HtmDocument::ReadDocument(files, privateCopy, encoding);
    if (!read.step.ok) {
        showFailure(read.step.file == fname ? kCannotRead : kCannotWrite, read.step.file, read.step.error);
        return;
    }
    if (!ownDocument)
        m_lock = std::move(lock);

    m_document.beginLoading(read);
    m_referencesAccepted = false;
    // A large document shows its first screenful at once; the rest follows once this is done.
    m_box.load(read.text);
    m_dialogPath = fname;

    QCoreApplication::processEvents();
    m_document.finishLoading(read);
    emit modifiedChanged(false);
    // Twice: a pass runs only the events already waiting, and what their handlers post (a
    // repaint after a new layout, a queued signal) waits for the next pass. So the opened page
    // is on screen before the recent list and the preview take their turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    if (m_recent.setNrecent(fname))
        emit recentChanged();
    emit opened(read.files.workingCopy);
    emit documentChanged();
    showOpeningNotes(read, strays, privateCopy);

    const std::optional<QString> restorable =
        leftover ? RecoverableText(*leftover, read.format.encoding, read.text) : std::nullopt;
    if (restorable &&
        m_dialogs.message(kAskRestore + u'\n' +
                              kRestoreTime.arg(leftover->saved.toString(QStringLiteral("yyyy/MM/dd HH:mm"))),
                          Dialogs::Buttons::YesNo, Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
        // The edits come back as unsaved edits: the file on disk stays as it is until a save.
        m_box.replaceAll(*restorable);
        m_box.setCaret(0);
        refresh();
    }
}

void DocumentSession::showOpeningNotes(const HtmDocument::Read &read, int straysRemoved, bool privateCopy)
{
    QStringList notes;
    if (!read.disagreeingCharset.isEmpty())
        notes << kDeclarationDisagrees.arg(read.disagreeingCharset, EncodingName(read.format.encoding));
    if (read.format.lineEnds == LineEnds::Mixed)
        notes << kMixedLineEnds;
    if (privateCopy)
        notes << kPrivateWorkingCopy;
    else if (read.workingCopyInCache)
        notes << kWorkingCopyInCache.arg(read.cacheReason);
    if (straysRemoved > 0)
        notes << kStraysRemoved.arg(straysRemoved);
    if (!notes.isEmpty())
        emit note(notes.join(u'　'));
}

void DocumentSession::checkDisk()
{
    const QString name = m_document.listedName();
    switch (m_document.checkDisk()) {
    case HtmDocument::DiskChange::None:
        break;
    case HtmDocument::DiskChange::Changed: {
        // A reflexive Enter must not throw unsaved edits away.
        const bool edits = m_document.EditFrg();
        if (m_dialogs.message((edits ? kChangedOnDiskWithEdits : kChangedOnDisk).arg(name),
                              Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QString(),
                              edits ? Dialogs::Answer::No : Dialogs::Answer::Yes) == Dialogs::Answer::Yes) {
            // The question said what happens to the edits: no second question.
            setModified(false);
            HtmFileOpen(m_document.path());
        }
        break;
    }
    case HtmDocument::DiskChange::Removed:
        m_dialogs.message(kRemovedOnDisk.arg(name), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        break;
    }
}

void DocumentSession::openCommand()
{
    m_dialogFilter = kOpenFilter;
    const QString chosen = m_dialogs.openFileName(m_dialogPath, m_dialogFilter);
    if (chosen.isEmpty())
        return;
    HtmFileOpen(chosen);
}

void DocumentSession::openRecent(int i)
{
    const QString path = m_recent.pathToReopen(i);
    if (!path.isEmpty())
        HtmFileOpen(path);
}

void DocumentSession::saveAsCommand()
{
    // Only an open document has a name and folder to offer.
    if (m_document.state() != HtmDocument::State::Open)
        return;
    m_dialogPath = m_document.path();
    const QString chosen = m_dialogs.saveFileName(m_dialogPath, m_dialogFilter);
    if (chosen.isEmpty())
        return;
    if ((QFileInfo::exists(chosen) || QFileInfo(chosen).isSymLink()) &&
        m_dialogs.message(kAskReplace, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    emit aboutToSave();
    if (!confirmReferences())
        return;
    const QString text = m_box.text();
    const FileStep written = m_document.HtmFileWrite(chosen, text);
    if (!written.ok) {
        showFailure(kCannotWrite, written.file, written.error);
        return;
    }
    setModified(false);
    HtmFileOpen(chosen);
    m_document.setSrcboxstr(m_box.text());
}

void DocumentSession::newCommand()
{
    // Each question once per command: the opening below does not ask about saving again.
    const bool saveAsked = offerToSave();
    const HtmDocument::Made made = HtmDocument::MakeNewDocument(
        NewDocumentFolder(CurrentDataFolders()), DataFileToRead(CurrentDataFolders(), kTemplateFile));
    if (!made.step.ok) {
        showFailure(made.folderMissing ? kCannotMakeFolder : kCannotWrite, made.step.file, made.step.error);
        return;
    }
    openDocument(made.path, saveAsked);
    m_box.setCaret(BoxPositionOfOffset(m_box.text(), kNewDocumentCaret));
}

void DocumentSession::reopenAs(TextEncoding encoding)
{
    if (m_document.state() != HtmDocument::State::Open)
        return;
    openDocument(m_document.path(), false, encoding);
}

bool DocumentSession::convertTo(TextEncoding encoding)
{
    if (m_document.state() != HtmDocument::State::Open || encoding == m_document.encoding())
        return false;
    const QList<ReferencedCharacter> lost = CharactersWrittenAsReferences(m_box.text(), encoding);
    if (!lost.isEmpty()) {
        QStringList lines;
        for (const ReferencedCharacter &c : lost.first(std::min<qsizetype>(lost.size(), kListedCharacters))) {
            const QString character = QString::fromUcs4(&c.codePoint, 1);
            lines << kListedCharacter.arg(character, CodePointName(c.codePoint)).arg(c.line).arg(c.written);
        }
        if (lost.size() > kListedCharacters)
            lines << kMoreCharacters.arg(lost.size() - kListedCharacters);
        if (m_dialogs.message(kConversionLosesCharacters.arg(EncodingName(encoding), lines.join(u'\n')),
                              Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QString(),
                              Dialogs::Answer::No) != Dialogs::Answer::Yes)
            return false;
    }
    convertQuietly(encoding);
    return true;
}

void DocumentSession::convertQuietly(TextEncoding encoding)
{
    if (const std::optional<TextEdit> edit = CharsetDeclarationEdit(m_box.text(), CharsetName(encoding)))
        m_box.applyEdits({*edit});
    m_document.convertTo(encoding);
    setModified(true);
    emit documentChanged();
    emit note(kConverted.arg(EncodingName(encoding)));
}

bool DocumentSession::confirmReferences()
{
    if (m_referencesAccepted)
        return true;
    const TextEncoding encoding = m_document.encoding();
    const QList<ReferencedCharacter> written = CharactersWrittenAsReferences(m_box.text(), encoding);
    if (written.isEmpty())
        return true;
    const Dialogs::ReferenceAnswer answer = m_dialogs.referenceChoice(written, EncodingName(encoding));
    switch (answer.choice) {
    case Dialogs::ReferenceChoice::Cancel:
        return false;
    case Dialogs::ReferenceChoice::ConvertToUtf8:
        convertQuietly(TextEncoding::Utf8);
        break;
    case Dialogs::ReferenceChoice::SaveWithReferences:
        break;
    }
    m_referencesAccepted = answer.dontAskAgain;
    return true;
}

bool DocumentSession::refresh()
{
    if (m_document.state() != HtmDocument::State::Open) {
        emit refreshed(QString(), false);
        return true;
    }
    bool changed = true;
    const QString text = m_box.text();
    const FileStep written = m_document.writeWorkingCopy(text, &changed);
    if (!written.ok) {
        showFailure(kCannotWrite, written.file, written.error);
        return false;
    }
    emit refreshWritten(text);
    // Twice, as when opening: what the first pass's handlers post runs before the preview
    // reloads.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    emit refreshed(m_document.workingCopy(), changed);
    return true;
}

void DocumentSession::keepWorkingCopy()
{
    if (!m_document.EditFrg() || m_document.state() != HtmDocument::State::Open || m_box.isLoading())
        return;
    // Quietly: the user did not ask for it, and the next F5 or save reports any failure.
    m_document.writeWorkingCopy(m_box.text());
}

void DocumentSession::overwriteSave()
{
    if (m_dialogs.message(kAskOverwrite, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    if (m_document.state() != HtmDocument::State::Open)
        return;
    emit aboutToSave();
    if (!confirmReferences())
        return;
    if (!refresh())
        return; // the document is never replaced by a working copy that failed to be written
    const FileStep step = m_document.overwriteFromWorkingCopy();
    if (!step.ok)
        showFailure(kCannotWrite, step.file, step.error);
    emit modifiedChanged(m_document.EditFrg());
}

void DocumentSession::close()
{
    if (m_document.state() == HtmDocument::State::Open) {
        QCoreApplication::processEvents();
        m_document.removeWorkingCopy();
    }
    m_lock.reset();
}

void DocumentSession::boxChanged(bool userEdit, qsizetype length)
{
    const bool noDocument = m_document.state() == HtmDocument::State::None;
    // Without a document only the user's own edits count: the start text is not typing.
    if (noDocument && !userEdit)
        return;
    // The length tells at once that the text differs; only an edit that keeps the length, made
    // while the text may still equal the loaded one, needs the full comparison.
    if (length == m_document.Srcboxstr().size() && !(m_document.EditFrg() && !noDocument) &&
        m_box.text() == m_document.Srcboxstr())
        return;

    if (noDocument && length > 0 &&
        m_dialogs.message(kAskNewFile, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        m_document.beginCreating();
        newCommand();
        m_document.abandonCreating(); // when the new document could not be made: still none
    }
    if (m_document.state() == HtmDocument::State::None) {
        // No document to edit: the box is emptied, and there is nothing to save.
        if (length > 0)
            m_box.clear();
        return;
    }
    setModified(true);
    emit edited();
}
