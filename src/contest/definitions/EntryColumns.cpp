#include "contest/definitions/EntryColumns.h"

namespace contest {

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
    switch (in.advanceCol) {
    case 7:
        out.show10 = out.show11 = out.show12 = false;
        break;
    case 10:
        out.show10 = true;
        out.show11 = out.show12 = false;
        break;
    case 11:
        out.show10 = out.show11 = true;
        out.show12 = false;
        break;
    case 12:
        out.show10 = out.show11 = out.show12 = true;
        break;
    default:
        break;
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
