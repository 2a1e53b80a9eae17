#include "cluster/SpotStore.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/PrefixTable.h"
#include "lookup/MasterList.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace spotstore {

namespace {

// A database kept open from one spot to the next, and the file it was opened
// on: a skimmer feed stores tens of spots a second, and opening the files
// costs more than the upsert itself.
struct KeptFile
{
    platform::Database db;
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
};

struct KeptFiles
{
    KeptFile spots;
    KeptFile master;
};

KeptFiles& kept()
{
    // Never destroyed: the process ends without running destructors.
    static auto* k = new KeptFiles;
    return *k;
}

// The connection to path: the kept one while it is still open on the same
// file (one renamed over it or made anew is opened afresh), else a new one.
platform::Database& keptOpen(KeptFile& k, const QString& path)
{
    struct stat now = {};
    const bool found = ::stat(QFile::encodeName(path).constData(), &now) == 0;
    if (k.db.isOpen() && found && k.path == path && now.st_dev == k.device && now.st_ino == k.inode)
        return k.db;
    k.db = platform::Database();
    k.path.clear();
    platform::Database db(path);
    if (::stat(QFile::encodeName(db.path()).constData(), &now) == 0) {
        k.device = now.st_dev;
        k.inode = now.st_ino;
        k.path = path;
    }
    k.db = std::move(db);
    return k.db;
}

QVariant dateValue(const QString& mmddyyyy)
{
    const QDate d = QDate::fromString(mmddyyyy, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// Saves the spot row, then asks for the redraw.
void storeRow(const StoreRequest& r, const callentity::Match& match)
{
    const spotparse::Spot& s = r.spot;
    double kHz = 0;
    {
        platform::Database& db = keptOpen(kept().spots, r.spotDb);
        platform::Recordset rs = db.openTable(QStringLiteral("DXspot"));
        rs.setIndex(QStringLiteral("call"));
        rs.seek(QStringLiteral("="), s.call, s.freq);
        if (rs.noMatch())
            rs.AddNew();
        else
            rs.Edit();
        rs.setField(QStringLiteral("Call"), s.call);
        rs.setField(QStringLiteral("Freq"), s.freq);
        rs.setField(QStringLiteral("SDate"), dateValue(r.utcDate));
        rs.setField(QStringLiteral("STime"), r.utcTime);
        rs.setField(QStringLiteral("User1"), s.comment);
        if (r.skimmer)
            rs.setField(QStringLiteral("CWSkimmer"), true);
        if (match.rec) {
            rs.setField(QStringLiteral("Entity"), match.rec->Entity);
            rs.setField(QStringLiteral("CQZone"), match.rec->CQZone);
            rs.setField(QStringLiteral("ITUZone"), match.rec->ITUzone);
        } else {
            rs.setField(QStringLiteral("Entity"), r.callbookEntity ? r.callbookEntity(s.call) : QString());
        }
        kHz = conv::Val(rs.field(QStringLiteral("Freq")).toString());
        rs.Update();
        rs.Close();
    }
    if (r.afterSave)
        r.afterSave(kHz);
}

} // namespace

void storeSpot(const StoreRequest& r)
{
    const spotparse::Spot& s = r.spot;

    prefix::PrefixTable prefixes;
    prefixes.open(r.prefixDb);
    const callentity::Match match = callentity::lookUp(prefixes, s.call);

    try {
        storeRow(r, match);
        platform::Database& master = keptOpen(kept().master, r.masterDb);
        platform::Recordset calls = master.openTable(QStringLiteral("Call"));
        calls.setIndex(QStringLiteral("Call"));
        calls.seek(QStringLiteral("="), s.call);
        if (calls.noMatch()) {
            calls.AddNew();
            calls.setField(QStringLiteral("Call"), s.call);
            calls.Update();
        }
    } catch (...) {
        // A connection that failed is not trusted with the next spot.
        releaseConnections();
        throw;
    }
}

void releaseConnections()
{
    KeptFiles& k = kept();
    k.spots = KeptFile();
    k.master = KeptFile();
}

int deleteSpots(const QString& spotDb, const std::vector<spotparse::Range>& bands, bool keepManual)
{
    platform::Database db(spotDb);
    platform::Recordset rs = db.openTable(QStringLiteral("DXspot"));
    rs.setIndex(QStringLiteral("call"));
    int deleted = 0;
    if (rs.RecordCount() == 0)
        return 0;
    rs.MoveFirst();
    while (!rs.eof()) {
        bool remove = !(keepManual && rs.field(QStringLiteral("Manual")).toBool());
        if (remove && !bands.empty()) {
            const double kHz = conv::Val(rs.field(QStringLiteral("Freq")).toString());
            remove = std::any_of(bands.begin(), bands.end(), [kHz](const spotparse::Range& b) { return b.holds(kHz); });
        }
        if (remove) {
            rs.Delete();
            ++deleted;
        }
        rs.MoveNext();
    }
    return deleted;
}

} // namespace spotstore
