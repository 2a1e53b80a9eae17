#include "contest/definitions/EntryColumns.h"

#include "contest/definitions/ContestState.h"

namespace contest {

namespace {

constexpr int kExchangeColumnNumbers[] = {7, 10, 11, 12};

int indexOfColumn(int column)
{
    for (int i = 0; i < 4; ++i)
        if (kExchangeColumnNumbers[i] == column)
            return i;
    return -1;
}

bool anyIncluded(const ColumnUse& use)
{
    for (bool b : use.included)
        if (b)
            return true;
    return false;
}

bool lastColumnValid(int last) { return indexOfColumn(last) >= 0; }

} // namespace

bool inUse(const ColumnUse& use, int column)
{
    const int i = indexOfColumn(column);
    if (i < 0)
        return false;
    const bool withinLast = column == 7 || (lastColumnValid(use.lastColumn) && column <= use.lastColumn);
    if (!anyIncluded(use))
        return withinLast;
    return use.included[size_t(i)] && withinLast;
}

int firstInUse(const ColumnUse& use)
{
    for (int column : kExchangeColumnNumbers)
        if (inUse(use, column))
            return column;
    return 7;
}

int nextInUse(const ColumnUse& use, int column)
{
    const int i = indexOfColumn(column);
    if (i < 0 || (lastColumnValid(use.lastColumn) && column >= use.lastColumn))
        return 0;
    for (int n = i + 1; n < 4; ++n)
        if (inUse(use, kExchangeColumnNumbers[n]))
            return kExchangeColumnNumbers[n];
    return 0;
}

ColumnUse columnUseOfContest()
{
    return {{Col7A != 0, Col10A != 0, Col11A != 0, Col12A != 0}, AdvanceCol};
}

int firstExchangeColumn() { return firstInUse(columnUseOfContest()); }

int nextExchangeColumn(int column) { return nextInUse(columnUseOfContest(), column); }

EntryColumns entryColumns(const EntryColumnsInput& in)
{
    EntryColumns out;
    // The call caption is red and sits over the call field when spots fill
    // the call field on a log that only this station writes.
    out.callCaptionRed = in.autoFillFromSpot && !in.multiUserLog;
    for (int i = 0; i < 6; ++i) {
        out.gridFields[i] = in.fields[i].trimmed();
        out.gridCaptions[i] = in.labels[i].trimmed();
        if (in.fields[i].trimmed().toUpper() == QLatin1String("INFO4"))
            out.info4Column = 7 + i;
    }
    // Columns 7, 10, 11, 12 are elements 0, 3, 4, 5.
    const int shown[4] = {0, 3, 4, 5};
    bool myRstColumn = false;
    for (int k = 0; k < 4; ++k) {
        out.captions[k] = in.labels[shown[k]].trimmed();
        if (out.captions[k].toUpper() == QLatin1String("MYRST"))
            myRstColumn = true;
    }
    // The columns up to the contest's last one, of those it uses; with a
    // last column that is none, columns 10 to 12 stay as they are.
    const ColumnUse use{in.included, in.advanceCol};
    out.show7 = inUse(use, 7);
    if (lastColumnValid(in.advanceCol)) {
        out.show10 = inUse(use, 10);
        out.show11 = inUse(use, 11);
        out.show12 = inUse(use, 12);
    }
    // A contest that takes the received report as an exchange column needs
    // no report box of its own: the call moves right into its place.
    if (myRstColumn) {
        const int w = in.myRstWidth / 2;
        out.showMyRst = false;
        out.callLeft = w + 45;
        out.callCaptionLeft = w + 570;
        out.hisRstLeft = 1920;
    }
    if (out.callCaptionRed)
        out.callCaptionLeft = out.callLeft;
    out.prefixGridColumn = in.putCell;
    if (in.contestName.contains(QLatin1String("Net Control"))) {
        out.gridWidth6 = 1;
        out.gridWidth7 = 3000;
    }
    return out;
}

} // namespace contest
