#include "cluster/SpotStore.h"

#include "contest/CallEntity.h"
#include "contest/PrefixTable.h"
#include "lookup/MasterList.h"
#include "platform/Convert.h"
#include "platform/Database.h"

#include <QDateTime>

namespace spotstore {

namespace {

QVariant dateValue(const QString& mmddyyyy)
{
    const QDate d = QDate::fromString(mmddyyyy, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

void storeSpot(const StoreRequest& r)
{
    const spotparse::Spot& s = r.spot;

    prefix::PrefixTable prefixes;
    prefixes.open(r.prefixDb);
    const callentity::Match match = callentity::lookUp(prefixes, s.call);

    {
        platform::Database db(r.spotDb);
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
        const double kHz = conv::Val(rs.field(QStringLiteral("Freq")).toString());
        rs.Update();
        rs.Close();
        db.close();
        if (r.afterSave)
            r.afterSave(kHz);
    }

    platform::Database master(r.masterDb);
    platform::Recordset calls = master.openTable(QStringLiteral("Call"));
    calls.setIndex(QStringLiteral("Call"));
    calls.seek(QStringLiteral("="), s.call);
    if (calls.noMatch()) {
        calls.AddNew();
        calls.setField(QStringLiteral("Call"), s.call);
        calls.Update();
    }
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
