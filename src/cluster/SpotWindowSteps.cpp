#include "cluster/SpotWindowSteps.h"

#include "cluster/ClusterState.h"
#include "contest/lookup/Locator.h"
#include "contest/lookup/PrefixTable.h"
#include "core/Launchers.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryFreq.h"
#include "entry/MainWindowState.h"
#include "log/LogState.h"
#include "lookup/CallbookFill.h"
#include "lookup/LookupControls.h"
#include "lookup/ZipTable.h"
#include "platform/comms/Callbook.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Files.h"
#include "sending/MessageTags.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <cmath>

namespace spotwindow {

namespace {

bool fileHere(const QString& name) { return QFileInfo::exists(platform::resolveCase(name)); }

// The longest prefix of the call's first ten characters in table Country.
const prefix::CountryRecord* longestPrefix(const prefix::PrefixTable& table, const QString& call)
{
    for (int i = 10; i >= 1; --i)
        if (const prefix::CountryRecord* rec = table.seek(call.left(i)))
            return rec;
    return nullptr;
}

} // namespace

void importSpotLog(SpotLogHost& host, bool telnetCheck)
{
    const bool fromLog = host.fromSpotLog();
    if (telnetCheck && fromLog && TelnetTaskId == 0)
        host.message(TelnetMissing);
    if (!fromLog || SpotLogImported != 0)
        return;
    // Set first: a list rebuilt while the import lets events run must not
    // import again.
    SpotLogImported = kTrue;
    if (TelnetCommands[1].isEmpty() && fileHere(QStringLiteral("TELNET.CMD"))) {
        QStringList lines;
        platform::readLines(platform::resolveCase(QStringLiteral("TELNET.CMD")), lines);
        for (int i = 0; i < lines.size() && i < 20; ++i)
            TelnetCommands[static_cast<size_t>(i + 1)] = lines[i];
    }
    if (!fileHere(QStringLiteral("SPOT.LOG")))
        return;
    QStringList lines;
    platform::readLines(platform::resolveCase(QStringLiteral("SPOT.LOG")), lines);
    for (const QString& line : lines) {
        host.toggleImportLabel();
        host.doEvents();
        host.storeLine(line);
    }
    host.hideImportLabel();
    if (TelnetCommands[1].isEmpty() || TelnetTaskId <= 0)
        return;
    if (!host.activateTask(TelnetTaskId)) {
        // The telnet program is gone: it gets no keys, and no more tries.
        TelnetTaskId = 0;
        return;
    }
    for (size_t i = 1; i <= 20 && !TelnetCommands[i].isEmpty(); ++i) {
        // The operator's own key lines, typed as written.
        host.typeKeys(TelnetCommands[i]);
        host.pause(0.2);
    }
    host.focusPageButton();
}

bool deleteSpot(DeleteHost& host, const DeleteRequest& request)
{
    int lockRetries = 0;
    for (;;) {
        host.showLastDeleted();
        platform::Database db;
        platform::Recordset spots;
        auto closeAll = [&] {
            try {
                spots.Close();
                db.close();
            } catch (const std::exception&) {
            }
        };
        try {
            db = platform::Database(request.spotDb);
            // A spot is its call on its frequency; the time only chooses
            // between records that share both.
            spots = db.openDynaset(QStringLiteral("SELECT * FROM DXspot WHERE Call = ? AND TRIM(Freq) = ?"),
                                   {request.call, request.freq.trimmed()});
            std::optional<platform::Recordset::Bookmark> chosen;
            for (; !spots.eof(); spots.MoveNext()) {
                if (!chosen)
                    chosen = spots.bookmark();
                if (conv::Nz(spots.field(QStringLiteral("STime"))) == request.time) {
                    chosen = spots.bookmark();
                    break;
                }
            }
            const bool found = chosen.has_value();
            if (found) {
                spots.setBookmark(*chosen);
                spots.Delete();
            }
            closeAll();
            if (lockRetries > 0)
                host.closeWait();
            if (!found)
                return false;
            host.doEvents();
            SpotLogImported = kFalse;
            PageStart = 0;
            SpotRefreshRequest = kTrue;
            host.rebuild();
            return true;
        } catch (const platform::RuntimeError& e) {
            if (platform::isLockError(e.number())) {
                ++lockRetries;
                if (lockRetries < 5) {
                    if (ui::pauseAllowedAt(host.secondsOfDay())) {
                        host.pause(0.2);
                        if (lockRetries > 2) {
                            host.showWait(QStringLiteral("Rec Locked Please Wait"));
                            host.doEvents();
                            closeAll();
                        }
                    }
                    continue;
                }
                closeAll();
                SaveInProgress = kFalse;
                host.message(LockUnresolved);
                host.closeWait();
                return false;
            }
            closeAll();
            host.closeWait();
            SaveInProgress = kFalse;
            host.message(QStringLiteral("Error 25-") + QString::number(e.number()) + QLatin1Char(' ') +
                         e.description() +
                         QStringLiteral(" There was an error when trying to delete this record. Please enter it "
                                        "and try again. Please wait a few seconds and try again"));
            return false;
        }
    }
}

void propagationLookup(DesktopHost& host, const QString& callLabel, const QString& prefixDb)
{
    QString call = callLabel.trimmed();
    if (call.startsWith(QLatin1Char('#')))
        call = conv::Mid(call, 2, 255);
    // "DL/K1ABC" is looked up by the home call, "K1ABC/P" by "P".
    if (const int slash = conv::InStr(call, QStringLiteral("/")); slash > 0)
        call = conv::Mid(call, slash + 1, 10);
    prefix::PrefixTable table;
    try {
        table.open(prefixDb);
        const prefix::CountryRecord* rec = longestPrefix(table, call);
        if (!rec || PropTaskId == 0 || !host.activateTask(PropTaskId))
            return;
        host.pause(0.2);
        if (!host.typeKeys(QStringLiteral("C")) || !host.typeKeys(QStringLiteral("%{P}")))
            return;
        host.pause(0.2);
        // The name is typed as it stands; only the program's own keys are notation.
        for (const QString& keys : {QStringLiteral("{ENTER}"), QStringLiteral("{ENTER}"),
                                    sending::escapeKeyNotation(rec->Name), QStringLiteral("{F9}")})
            if (!host.typeKeys(keys))
                return;
        host.pause(1);
        host.typeKeys(QStringLiteral("S"));
    } catch (const std::exception&) {
        // Without the prefix table nothing is sent.
    }
}

QString calcBearing(const QString& latitude, const QString& longitudeWest)
{
    const double ownLatitude = conv::Val(OwnLatitude);
    const double ownLongitude = conv::Val(OwnLongitudeWest);
    if (ownLatitude == 0 || ownLongitude == 0) {
        lookupui::tell(lookupui::NoOwnPosition);
        return QString();
    }
    const locator::GreatCircle g =
        locator::greatCircle(ownLatitude, ownLongitude, conv::Val(latitude), conv::Val(longitudeWest));
    if (!g.heading || !std::isfinite(*g.heading))
        return QString();
    // Two decimals, then the number's own text (" 50.51", " 360").
    return conv::Str(std::round(*g.heading * 100) / 100);
}

void findPre(BeamHost& host, const QString& label, const QString& prefixDb)
{
    // A skimmer spot's label carries "#" before the call, which no prefix has.
    const QString call = entryfreq::spotCall(label);
    // The call-book's address is asked for on every call while the library
    // is there; its ZIP code counts only when no prefix places the station.
    std::optional<ziptable::Place> zipPlace;
    if (CallbookReady) {
        try {
            if (QRZSearch(call, CallbookAnswer) > 0) {
                const int length = QRZField(101, CallbookAnswer);
                const QString address = CallbookAnswer.left(length).left(40).trimmed();
                const QString zip = callbookfill::zipOf(address);
                if (!zip.isEmpty() && conv::Val(zip) > 0)
                    zipPlace = ziptable::placeOf(zip);
            }
        } catch (const std::exception&) {
        }
    }
    prefix::PrefixTable table;
    const prefix::CountryRecord* rec = nullptr;
    try {
        table.open(prefixDb);
        rec = longestPrefix(table, call);
    } catch (const std::exception&) {
    }
    if (rec) {
        host.setBearing(calcBearing(conv::Str(rec->Lat), conv::Str(rec->Lng)));
        host.sendIt();
        return;
    }
    if (zipPlace) {
        // The ZIP table holds longitudes east positive.
        const double latitude = conv::Val(zipPlace->latitude.toString());
        const double longitudeWest = -conv::Val(zipPlace->longitude.toString());
        host.setBearing(calcBearing(conv::Str(latitude), conv::Str(longitudeWest)));
        host.sendIt();
        return;
    }
    host.setBearing(QString());
    host.clearLastBearing();
}

} // namespace spotwindow
