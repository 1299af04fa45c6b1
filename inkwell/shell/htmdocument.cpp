#include "htmdocument.h"

#include "common/dialogs.h"
#include "common/filehandling.h"
#include "common/pathtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>

namespace {

const QString kTagOpen = QStringLiteral("open");
const QString kTagNew = QStringLiteral("new");
const QString kNewName = QStringLiteral("NewHtm.Htm");

const QString kAskSave = QStringLiteral("変更を保存しますか。");
const QString kAskDiscard = QStringLiteral("現在の編集を破棄します。");
const QString kAskNewFile = QStringLiteral("Create newfile?");

FileStep failed(const QString &file, const QString &error)
{
    return FileStep{false, file, error};
}

} // namespace

HtmDocument::HtmDocument(Dialogs &dialogs) : m_dialogs(dialogs)
{
}

QString HtmDocument::tag() const
{
    switch (m_state) {
    case State::None:
        return QString();
    case State::Creating:
        return kTagNew;
    case State::Loading:
        return kTagOpen;
    case State::Open:
        return m_workingCopy;
    }
    return QString();
}

bool HtmDocument::hasWorkingCopy() const
{
    return m_state == State::Open && QFileInfo(m_workingCopy).isFile();
}

bool HtmDocument::mayReplace(const std::function<void()> &saveAs)
{
    if (m_editFrg && m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAs();
    return !m_editFrg || m_dialogs.message(kAskDiscard, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
}

void HtmDocument::offerToSave(const std::function<void()> &saveAs)
{
    if (m_state != State::None && m_editFrg &&
        m_dialogs.message(kAskSave, Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes)
        saveAs();
}

bool HtmDocument::mayQuit(const std::function<void()> &saveAs)
{
    if (!m_editFrg)
        return true;
    const Dialogs::Answer answer = m_dialogs.message(kAskSave, Dialogs::Buttons::YesNoCancel);
    if (answer == Dialogs::Answer::Cancel)
        return false;
    if (answer == Dialogs::Answer::Yes) {
        saveAs();
        return !m_editFrg;
    }
    return true;
}

bool HtmDocument::askToCreate()
{
    if (m_dialogs.message(kAskNewFile, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return false;
    m_state = State::Creating;
    return true;
}

void HtmDocument::abandonCreating()
{
    if (m_state == State::Creating)
        m_state = State::None;
}

HtmDocument::Read HtmDocument::ReadDocument(const QString &fname)
{
    Read read;
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(fname, &bytes, &error)) {
        read.step = failed(fname, error);
        return read;
    }
    read.listedName = ListedName(fname);
    read.workingCopy = SiblingPath(fname, WorkingCopyName(read.listedName));
    // The copy is written while the text is decoded; nothing changes until both are done.
    const QString workingCopy = read.workingCopy;
    std::future<FileStep> copied = std::async(std::launch::async, [workingCopy, bytes] {
        FileStep step{true, workingCopy, QString()};
        step.ok = WriteFileAtomically(workingCopy, bytes, &step.error);
        return step;
    });
    DecodedText decoded = DecodeText(bytes);
    bytes = QByteArray(); // the document may be large: keep one copy of it only
    read.text = BoxTextFromFileText(std::move(decoded.text));
    read.encoding = decoded.encoding;
    read.step = copied.get();
    return read;
}

void HtmDocument::beginLoading(const Read &read)
{
    if (m_state == State::Open && m_workingCopy != read.workingCopy && QFileInfo(m_workingCopy).isFile())
        QFile::remove(m_workingCopy);
    m_state = State::Loading;
    m_srcboxstr = read.text;
    m_encoding = read.encoding;
    m_editFrg = false;
}

void HtmDocument::finishLoading(const QString &fname, const Read &read)
{
    m_path = fname;
    m_listedName = read.listedName;
    m_workingCopy = read.workingCopy;
    m_state = State::Open;
}

FileStep HtmDocument::HtmFileWrite(const QString &path, const QString &boxText) const
{
    FileStep step{true, path, QString()};
    step.ok = WriteFileAtomically(path, TextFileBytes(FileTextFromBoxText(boxText), m_encoding), &step.error);
    return step;
}

FileStep HtmDocument::writeWorkingCopy(const QString &boxText) const
{
    if (m_state != State::Open)
        return FileStep{};
    return HtmFileWrite(m_workingCopy, boxText);
}

QString HtmDocument::backupPath() const
{
    return m_state == State::Open ? SiblingPath(m_workingCopy, BackupName(m_listedName)) : QString();
}

FileStep HtmDocument::overwriteFromWorkingCopy()
{
    const FileStep step = OverwriteDocumentFromWorkingCopy(m_workingCopy, SiblingPath(m_workingCopy, m_listedName),
                                                           backupPath());
    if (step.ok)
        m_editFrg = false;
    return step;
}

HtmDocument::Made HtmDocument::MakeNewDocument(const QString &folder, const QString &templateFile)
{
    Made made;
    if (!QDir().mkpath(folder)) {
        made.folderMissing = true;
        made.step = failed(folder, QString());
        return made;
    }
    made.path = NextFreeName(folder, kNewName);
    QString text = NewHtmlText();
    const TextFileRead templ = ReadAllText(templateFile);
    if (templ.ok && !templ.content.text.isEmpty())
        text = templ.content.text;
    // New documents are written in the system code page.
    made.step.file = made.path;
    made.step.ok = WriteFileAtomically(made.path, TextFileBytes(text, TextEncoding::Cp932), &made.step.error);
    return made;
}

void HtmDocument::removeWorkingCopy()
{
    if (hasWorkingCopy())
        QFile::remove(m_workingCopy); // a copy that cannot be deleted does not stop the exit
}
