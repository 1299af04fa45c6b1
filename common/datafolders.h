#pragma once

#include "dictionary.h"

#include <QString>

// Where the programs read the files they ship with (dictionaries, template, pages, palette
// picture) and where they write what they make (new documents, saved dictionaries). In the build
// tree both are the program folder. An installed program reads its shipped files from
// share/quillpad beside its bin/ folder, which may be read-only, and writes into the user's data
// folder, whose copy of a file wins over the shipped one of the same name.
struct DataFolders
{
    QString shipped;
    QString user;
    bool operator==(const DataFolders &) const = default;
};

// "$XDG_DATA_HOME/Quillpad", by default "~/.local/share/Quillpad".
QString UserDataFolder();

// The folders of a program that lies in programFolder. It counts as installed when the shipped
// data folder is where an install puts it relative to the program ("../share/quillpad"): then
// {that folder, userDataFolder}. Anything else is the build tree: {programFolder, programFolder}.
DataFolders DataFoldersFor(const QString &programFolder, const QString &userDataFolder);

// The folders of the running program: DataFoldersFor(ProgramFolder(), UserDataFolder()).
DataFolders CurrentDataFolders();

// The file to read for name ("Template.dat"): the user's copy when the user folder holds a file
// of that name, else the shipped one.
QString DataFileToRead(const DataFolders &folders, const QString &name);

// Where a file of that name is written: in the user folder.
QString DataFileToWrite(const DataFolders &folders, const QString &name);

// The folder that receives new documents: HtmNew in the user folder.
QString NewDocumentFolder(const DataFolders &folders);

// The three files of a dictionary slot as both programs read them, each the user's copy when
// there is one. Slot 0 (no assistance) names the shipped folder for all three.
DictionaryFiles DictionaryFilesToRead(const DataFolders &folders, int slot);

// The three files of a slot in the user folder, where its saves go.
DictionaryFiles DictionaryFilesToWrite(const DataFolders &folders, int slot);

// Makes the slot ready for its first save in the user folder: each of its shipped files that the
// user folder lacks is copied there byte for byte (the folder made first), so that the slot's
// three files stay one set. A user's own file is never replaced. Nothing to do in the build tree.
// On failure, failedPath and error name the file and the reason; copies already made stay.
bool CopyDictionaryToUserFolder(const DataFolders &folders, int slot, QString *failedPath, QString *error);
