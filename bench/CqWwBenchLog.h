#pragma once
// A generated CQ WW log of n contacts in a program folder of its own, made
// once per size and kept for the run, and the station that works on it: the
// rescan, the recalculation and the entry screen's figures all read the same
// logs.
#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <map>
#include <memory>

namespace benchlog {

struct CqWwStation
{
    const char* prefix;
    const char* entity;
    const char* cont;
    int cqZone;
};

inline const CqWwStation kCqWwStations[] = {
    {"DL", "DL", "EU", 14}, {"G", "G", "EU", 14},    {"F", "F", "EU", 14},     {"I", "I", "EU", 15},
    {"EA", "EA", "EU", 14}, {"OH", "OH", "EU", 15},  {"SM", "SM", "EU", 14},   {"UA", "UA", "EU", 16},
    {"UA9", "UA9", "AS", 17}, {"JA", "JA", "AS", 25}, {"BY", "BY", "AS", 24},  {"VK", "VK", "OC", 30},
    {"ZL", "ZL", "OC", 32}, {"PY", "PY", "SA", 11},  {"LU", "LU", "SA", 13},   {"ZS", "ZS", "AF", 38},
    {"W", "K", "NA", 5},    {"K", "K", "NA", 4},     {"VE", "VE", "NA", 4},    {"XE", "XE", "NA", 6},
    {"KP4", "KP4", "NA", 8}, {"HB", "HB", "EU", 14}, {"OK", "OK", "EU", 15},   {"SP", "SP", "EU", 15},
    {"YO", "YO", "EU", 20}, {"LZ", "LZ", "EU", 20},  {"4X", "4X", "AS", 20},   {"A6", "A6", "AS", 21},
    {"VU", "VU", "AS", 22}, {"HS", "HS", "AS", 26},  {"5B", "5B", "AS", 20},   {"CN", "CN", "AF", 33},
};

inline const char* const kCqWwBands[] = {"160", "80", "40", "20", "15", "10"};
inline const char* const kCqWwFreqs[] = {"1825", "3525", "7025", "14025", "21025", "28025"};

// The call of contact i of the generated log.
inline QString cqWwCall(int i)
{
    const CqWwStation& s = kCqWwStations[(i * 7) % static_cast<int>(std::size(kCqWwStations))];
    return QLatin1String(s.prefix) + QString::number(1 + i % 9) + QChar(u'A' + i % 26) + QChar(u'A' + (i / 26) % 26)
           + QChar(u'A' + (i / 676) % 26);
}

class CqWwLog
{
public:
    static CqWwLog& of(int contacts)
    {
        static std::map<int, std::unique_ptr<CqWwLog>> logs;
        auto& log = logs[contacts];
        if (!log)
            log.reset(new CqWwLog(contacts));
        return *log;
    }
    // A log of its own with the contacts of the shared one of that size,
    // for a figure that adds so many that it would change the others'.
    static std::unique_ptr<CqWwLog> copyOf(int contacts)
    {
        const CqWwLog& shared = of(contacts);
        platform::Database::closeConnectionsTo(shared.path());
        return copyOfFile(shared.path());
    }
    // A log of its own with the contacts of that log file.
    static std::unique_ptr<CqWwLog> copyOfFile(const QString& file)
    {
        std::unique_ptr<CqWwLog> log(new CqWwLog);
        QFile::copy(file, log->path());
        return log;
    }
    QString folder() const { return dir_.path(); }
    QString path() const { return dir_.filePath(QStringLiteral("CQWW.LG")); }
    // The program's reference databases beside the log, as in a program folder.
    void addReferenceDatabases() const
    {
        for (const char* name : {"PREFIX.MDB", "CONTEST.MDB"})
            if (!QFile::exists(dir_.filePath(QLatin1String(name))))
                QFile::copy(QStringLiteral(QVK_DATA_DIR "/") + QLatin1String(name), dir_.filePath(QLatin1String(name)));
    }

private:
    CqWwLog() = default;
    explicit CqWwLog(int contacts)
    {
        logdb::createLog(path());
        platform::Database db(path());
        db.BeginTrans();
        const int stations = static_cast<int>(std::size(kCqWwStations));
        for (int i = 1; i <= contacts; ++i) {
            const CqWwStation& s = kCqWwStations[(i * 7) % stations];
            const int band = (i / 5) % 6;
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Entity, Cont, CQzone, Freq, Band, mode, "
                                      "pts, hisRST, invalid, dupe) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {i, cqWwCall(i), QLatin1String(s.prefix), QLatin1String(s.entity), QLatin1String(s.cont),
                        QString::number(s.cqZone), QLatin1String(kCqWwFreqs[band]), QLatin1String(kCqWwBands[band]),
                        QStringLiteral("CW"), QLatin1String(s.cont) == QLatin1String("EU") ? 1 : 3,
                        QStringLiteral("599"), false, false});
        }
        db.CommitTrans();
        db.close();
    }
    QTemporaryDir dir_;
};

// Every question is answered Yes; those other than the confirmations of
// the commands the figures run are counted.
struct YesToAll : ui::DialogProvider
{
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        if (!r.prompt.startsWith(QLatin1String("Are you sure")))
            ++shown;
        ui::DialogAnswer a;
        a.button = ui::vbYes;
        return a;
    }
    int shown = 0;
};

// The main window on the log with the CQ WW contest chosen as the operator
// chooses it and the entry screen open, as a running station has them (the
// rescan's first pass has loaded the entry screen); undone when it goes.
class EntryStation
{
public:
    explicit EntryStation(benchlog::CqWwLog& log)
    {
        previousDir_ = QDir::currentPath();
        log.addReferenceDatabases();
        platform::setCurrentFolder(log.folder());
        previous_ = ui::setDialogProvider(&dialogs);
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("CQWW.LG"));
        k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        k->PWM->setText(QStringLiteral("1"));
        NewContestPending = -1;
        OwnCall = QStringLiteral("K1ABC");
        MyContinent = QStringLiteral("NA");
        entry = ui::form<InpScreen>();
        entry->Show();
        k->ContestCombo_LostFocus();
        k->ContestInit(QString());
        QApplication::processEvents();
        dialogs.shown = 0;
    }
    ~EntryStation()
    {
        ui::resetForms();
        ui::setDialogProvider(previous_);
        NewContestPending = 0;
        OwnCall.clear();
        MyContinent.clear();
        platform::setCurrentFolder(previousDir_);
    }
    YesToAll dialogs;
    Kestrion* k = nullptr;
    InpScreen* entry = nullptr;

private:
    ui::DialogProvider* previous_ = nullptr;
    QString previousDir_;
};

// With QVK_BENCH_KEEP_LOGS naming a folder, the log as a figure leaves it
// is copied there (CQWW-<figure>-<contacts>.LG), so that the stored results
// of two builds can be compared record by record.
inline void keepRescannedLog(const CqWwLog& log, const char* figure, int contacts)
{
    const QString folder = qEnvironmentVariable("QVK_BENCH_KEEP_LOGS");
    if (folder.isEmpty())
        return;
    platform::Database::closeConnectionsTo(log.path());
    const QString target =
        QDir(folder).filePath(QStringLiteral("CQWW-%1-%2.LG").arg(QLatin1String(figure)).arg(contacts));
    // The write-ahead file goes with it: a connection the figure keeps open
    // may not have folded it back into the log yet.
    for (const char* tail : {"", "-wal"}) {
        QFile::remove(target + QLatin1String(tail));
        if (QFile::exists(log.path() + QLatin1String(tail)))
            QFile::copy(log.path() + QLatin1String(tail), target + QLatin1String(tail));
    }
}

} // namespace benchlog
