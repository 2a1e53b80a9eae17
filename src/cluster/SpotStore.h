#pragma once
// The spot table DXspot of DXSPOT.MDB as the cluster terminals write it:
// one row per call and frequency text, with the entity and zones of the
// call, and the master call list grown by every spotted call. Also the one
// deletion of spots that the terminals' Spot menu and the band-map launcher
// use.
#include "cluster/SpotParser.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace spotstore {

struct StoreRequest
{
    QString spotDb;                         // SpotPath + "DXSPOT.MDB"
    QString prefixDb = QStringLiteral("PREFIX.MDB");
    QString masterDb = QStringLiteral("MASTER.MDB");
    spotparse::Spot spot;
    QString utcDate;                        // "MM/DD/YYYY", the main window's UTC date
    QString utcTime;                        // "hh:mm:ss"
    bool skimmer = false;                   // received from the local CW Skimmer
    // The entity from the callbook when the prefix table has none ("" none).
    std::function<QString(const QString& call)> callbookEntity;
    // Runs after the spot row is saved, before the master call list is
    // touched, with the row's frequency in kHz (the band window redraw).
    std::function<void(double kHz)> afterSave;
};

// Stores the spot: the same call and frequency text updates its row (a
// skimmer mark stays), another frequency text adds one. The entity is
// looked up in PREFIX.MDB's table Country; without a match the callbook's
// answer is stored and the zones are left as they were. A call the master
// list lacks is added. Database errors pass on (what was saved stays).
// Each change is committed (synced to disk) before the call returns; the
// spot and master databases stay open from one spot to the next (a file
// replaced since is opened afresh, and an error closes them).
void storeSpot(const StoreRequest& request);

// Closes the databases that storeSpot keeps open; the next spot opens them
// again. For whatever must have the files to itself (a compaction, a copy
// of the file with everything written to it).
void releaseConnections();

// Deletes spots from the table. bands: only spots whose frequency lies in
// one of the ranges (all spots when empty); keepManual: spots added by hand
// stay. Every row of the table is visited. Returns the rows deleted; errors
// of the database layer pass on (rows deleted before stay deleted).
int deleteSpots(const QString& spotDb, const std::vector<spotparse::Range>& bands = {}, bool keepManual = false);

} // namespace spotstore
