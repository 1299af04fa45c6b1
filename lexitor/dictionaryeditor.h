#pragma once

#include "common/datafolders.h"

#include <QString>
#include <QStringList>

class Dialogs;

// The three lists of one dictionary slot (tags, attributes of a tag, values of an attribute) and
// the edits made to them. Every add, delete and case conversion is written to disk at once;
// a write that fails is reported and the list then shows what the file holds. A slot is read
// from the user's copies where there are any, else from the shipped files; its first save
// copies the files it lacks into the user's folder, where that save and every later one go.
class DictionaryEditor
{
public:
    // The lists, as the window's list and button indexes number them.
    enum ListIndex { TagsList = 0, AttributesList = 1, ValuesList = 2 };

    DictionaryEditor(const DataFolders &folders, Dialogs &dialogs);

    // Slot 1: its directories and tags, the first tag selected.
    void start();

    // Combo item 0..4 switches to slot item + 1 and reads its directories again; every item
    // then reloads the tags.
    void chooseSlot(int item);

    // The tag list read again with the first tag selected; the directories are not read again.
    // With no tags, the attribute and value lists are emptied too.
    void ReloadTags();

    // Selecting a tag shows its attributes with the first one selected, and that attribute's
    // values; -1 selects nothing and changes nothing else.
    void selectTag(int row);
    // Selecting an attribute shows its values.
    void selectAttribute(int row);
    // Selecting a value only marks it for deleting.
    void selectValue(int row);

    // What the add frame is adding to: "Tag String" for tags, the selected tag or attribute
    // otherwise. Empty when nothing can be added: nothing selected, or (after the message
    // "追加できません。") a closing tag, which has no attributes, or a name holding "]", which
    // cannot name a section.
    QString beginAdd(int list);

    // Adds the first line of text, blanks kept, to the list that beginAdd was asked for and
    // saves that list; a text of blanks only adds nothing.
    void add(int list, const QString &text);

    // Removes the selected entry of the list and saves the list; nothing when none is selected.
    // Afterwards no entry of that list is selected and the lists to its right are unchanged.
    void remove(int list);

    // Turns every line of the three files to upper or lower case, then reloads the tags.
    void tagconv(bool upperCase);

    int slot() const { return m_slot; }
    QString tagFile() const { return TagFile; }
    QString tagPropFile() const { return TagPropFile; }
    QString tagValFile() const { return TagValFile; }
    // The directory texts as held in memory.
    QString tagPropList() const { return TagPropList; }
    QString tagValList() const { return TagVallist; }

    // The entries of a list in display order: tags and attributes sorted, values in file order.
    const QStringList &entries(int list) const;
    // The selected row of a list, -1 for none.
    int selected(int list) const;

private:
    // The three paths of slot 1..5 to read.
    void setSlotFiles(int slot);
    // Copies the slot into the user's folder if it is not there yet and points the three paths
    // at the user's files; false when a copy cannot be made, failedPath and error saying why.
    bool readyForWriting(QString *failedPath, QString *error);
    // Fills the tag list from the tag file, nothing selected; a missing file gives no tags.
    void tagfileopen();
    // Fills the attribute list, sorted, from section liststr of the attribute dictionary.
    void GetTagPropList(const QString &liststr);
    // Fills the value list, in key order, from section liststr of the value dictionary.
    void GetTagValList(const QString &liststr);
    // Empties the value list; it then shows no section.
    void clearValues();
    // Inserts text into a list; sorted lists keep their order.
    void addlist(int indx, const QString &text);
    // The section whose entries the attribute or value list shows; empty for the tags.
    QString sectionShownIn(int list) const;
    // Writes the file of list indx; keystr names the section of attributes and values.
    void SaveDataFile(int indx, const QString &keystr);
    // Converts one file in place; a missing file is skipped.
    void tagconvd(const QString &convfile, bool upperCase);
    // Shows the write failure and makes the list show what the file now holds.
    void reportWriteFailure(int indx, const QString &path, const QString &reason);
    void selectByText(int list, const QString &text);

    DataFolders m_folders;
    Dialogs &m_dialogs;
    int m_slot = 1;

    QString TagFile;
    QString TagPropFile;
    QString TagValFile;
    QString TagPropList;
    QString TagVallist;

    QStringList m_lists[3];
    int m_selected[3] = {-1, -1, -1};
    // The sections the attribute and value lists show (the entry without blanks around it);
    // saves go there even when the tag or attribute that filled the list is no longer selected.
    QString m_attributeSection;
    QString m_valueSection;
    bool m_valuesShown = false;
};

// Inserts text into a list sorted without regard to case, after any equal entries, as a sorted
// list box does; returns its row.
int InsertSorted(QStringList &list, const QString &text);

// True when name stands in the directory as a whole name between dots (case-blind), so that
// ".COLSPAN" does not count as naming "COLS".
bool DirectoryNamesSection(const QString &directory, const QString &name);

// The directory without any "." + name (exact case) that stands as a whole name:
// (".COLS.COLSPAN", "COLS") -> ".COLSPAN".
QString DirectoryWithout(const QString &directory, const QString &name);
