#pragma once

#include <QString>
#include <array>
#include <functional>

// The stand editor's rules that need no window: the shelf list of a stand and the check of an
// edited stand before it is sent.
namespace StandEditorRules {

// The row combo's list: "wybierz" and every row.
QString rankListText();
// The stand combo's list for a row: "wybierz", its stands, "Nowy".
QString standListText(qint16 rank);

// The constant rows of the shelf combo for a stored shelf count (-1 with stand -1: a new
// stand; 0 with stand 0: nothing chosen); "" for a count the combo cannot list.
QString shelfListText(qint16 stand, qint16 shelfCount);

// What the editor holds when a stand is saved.
struct EditedStand {
    std::array<QString, 4> shelfTexts;  // the texts of cmbShelf_1 .. cmbShelf_4
    QString iconName;                   // txtImageName
    QString leftText, topText;          // txtLeft, txtTop
};

// Checks the shelves that are sent (1 to sentShelf), then the icon (a plain file name of the
// folder, trimmed), then X and Y, and gives the first fault's message or "". The counts to
// send go into counts (0 above sentShelf); "-----" on a sent shelf below the edited one sends
// that shelf's stored count (storedCount(k)), on the edited shelf it is a fault.
QString check(const EditedStand& stand, int sentShelf, const QString& iconFolder,
              const std::function<qint16(int shelf)>& storedCount, std::array<qint16, 4>& counts);

// A plain file name of a file in the folder.
bool iconInFolder(const QString& iconFolder, const QString& name);

}
