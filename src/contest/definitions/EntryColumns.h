#pragma once
// The entry columns of the active contest: where the entry screen puts its
// call, report and exchange fields and which of them it shows, and which
// fields and captions the log grid's contest columns take. Kestrion.ContSetup
// applies the layout; the rule itself is this plain function.
#include <QString>
#include <array>
#include <optional>

class InpScreen;
class Kestrion;

namespace contest {

// The exchange columns a contest uses, and the order the cursor goes
// through them: the columns whose "Include" flag is set (Col7A, Col10A,
// Col11A, Col12A), up to the contest's last column (AdvanceCol). A contest
// that sets no flag uses column 7 and the columns up to its last one, as
// the entry screen always showed them.
struct ColumnUse
{
    std::array<bool, 4> included{}; // columns 7, 10, 11, 12
    int lastColumn = 0;
};
bool inUse(const ColumnUse& use, int column);
// The first column in use (7 when none is).
int firstInUse(const ColumnUse& use);
// The column in use after the given one, up to the last column; 0 after it.
int nextInUse(const ColumnUse& use, int column);

// The same for the contest loaded.
ColumnUse columnUseOfContest();
int firstExchangeColumn();
int nextExchangeColumn(int column);

struct EntryColumnsInput
{
    // Headings and LOG store fields of columns 7 to 12 (index 0 is column 7).
    std::array<QString, 6> labels;
    std::array<QString, 6> fields;
    int advanceCol = 0;
    // The "Include" flags of columns 7, 10, 11, 12.
    std::array<bool, 4> included{};
    int putCell = 0;
    // The text of Kestrion.ContestCombo, exact case.
    QString contestName;
    // CHGSKIM= and GETSERIAL=.
    bool autoFillFromSpot = false;
    bool multiUserLog = false;
    // Width of the main window's report box myRST(0), in twips.
    int myRstWidth = 0;
};

struct EntryColumns
{
    // Log grid columns 7 to 12 (index 0 is column 7): field and caption, trimmed.
    std::array<QString, 6> gridFields;
    std::array<QString, 6> gridCaptions;
    // The last of columns 7 to 12 stored in Info4; nothing keeps the old value.
    std::optional<int> info4Column;
    // Entry screen, in twips.
    int callLeft = 45;
    int callCaptionLeft = 570;
    bool callCaptionRed = false;
    int hisRstLeft = 1320;
    bool showMyRst = true;
    // Captions of columns 7, 10, 11, 12, trimmed.
    std::array<QString, 4> captions;
    // Whether column 7 is shown: the columns a contest does not use are not.
    bool show7 = true;
    // Whether columns 10, 11, 12 are shown; nothing leaves them as they are.
    std::optional<bool> show10, show11, show12;
    // The log grid column that shows field Prefix.
    int prefixGridColumn = 0;
    // Widths of log grid columns 6 and 7, in twips.
    double gridWidth6 = 599.811;
    double gridWidth7 = 599.811;
};

EntryColumns entryColumns(const EntryColumnsInput& in);

// The layout of the contest the main window holds.
EntryColumns entryColumnsOf(Kestrion& k);
// Gives an entry screen the layout's captions and shown columns.
void showEntryColumns(InpScreen& entry, const EntryColumns& layout);

} // namespace contest
