// Speed of the paper-work passes on a 100,000-contact log: the summary
// sheet (both tallies and tables), the suspected-problems sheet, and a
// scrub with every box ticked (one transaction). Each must finish in
// under 10 s; the window events run during a run and count too.
#include "AdifBenchData.h"
#include "BenchPrefixDb.h"
#include "contest/definitions/ContestRecord.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "reports/ReportWindows.h"
#include "reports/TmpDb.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void makeLog(const QString& path)
{
    logdb::createLog(path);
    platform::Database db(path);
    db.BeginTrans();
    static const char* const bands[] = {"160", "80", "40", "20", "15", "10", "6", "2"};
    static const char* const freqs[] = {"1825", "3525.5", "7.025", "14025", "21025", "28025", "50125", "144.2"};
    static const char* const modes[] = {"CW", "PH", "RY", "PSK31", "SSB", ""};
    for (int i = 0; i < 100000; ++i)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Prefix, Pref, Entity, Date, Zone, CQzone, Operator, Band, "
                                  "Freq, mode, pts, Invalid, Dupe) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   {i + 1, QStringLiteral("%1%2AB").arg(i % 3 ? QStringLiteral("DL") : QStringLiteral("K")).arg(i % 10),
                    i % 7 ? QStringLiteral("P%1").arg(i % 3000) : QString(), QString(),
                    i % 5 ? QStringLiteral("DL") : QStringLiteral("ON"), QDate(2024, 3, 1), QStringLiteral("5"),
                    QStringLiteral("14"), i % 9 ? QStringLiteral("OP%1").arg(i % 8) : QString(),
                    QString::fromLatin1(bands[i % 8]), QString::fromLatin1(freqs[(i / 3) % 8]),
                    QString::fromLatin1(modes[i % 6]), double(i % 4), i % 50 == 0, i % 97 == 0});
    db.CommitTrans();
}

const QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        tmpdb::create(dir.filePath(QStringLiteral("TMP.MDB")));
        // Every call the passes look up is found in a real country data base.
        benchdata::placePrefixDb(dir.filePath(QStringLiteral("PREFIX.MDB")));
        platform::Database contests = contest::openContestDatabase(dir.filePath(QStringLiteral("CONTEST.MDB")), true);
        contests.execute(QStringLiteral("INSERT INTO Contest (Contest) VALUES (?)"), {QStringLiteral("BENCH")});
        return true;
    }();
    (void)made;
    return dir;
}

enum Pass { Summary, Problems, Scrub };

void BM_Sheets(benchmark::State& state)
{
    const QTemporaryDir& dir = folder();
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    ui::ScriptedDialogs dialogs;
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    TextEditorProgram = QStringLiteral("/bin/true");
    OwnCall = QStringLiteral("K1ABC"); // a station that is set up
    {
        auto* main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->ContestCombo->setText(QStringLiteral("BENCH"));
        const Pass pass = Pass(state.range(0));
        state.SetLabel(pass == Summary ? "summary sheet" : pass == Problems ? "problem sheet" : "scrub, every box");
        for (auto _ : state) {
            state.PauseTiming();
            const QString log = dir.filePath(QStringLiteral("BIG%1.LG").arg(int(pass)));
            QFile::remove(log);
            makeLog(log);
            main->UsingDataBase->setText(log);
            state.ResumeTiming();
            if (pass == Summary) {
                SummaryF* w = ui::form<SummaryF>();
                w->FlName->setText(QStringLiteral("summary.txt"));
                w->CreateFile();
            } else if (pass == Problems) {
                ProblemsF* w = ui::form<ProblemsF>();
                w->FlName->setText(QStringLiteral("problems.txt"));
                w->CreateFile();
            } else {
                ui::form<ScrubF>()->GetPref();
                // What the main window shows after the scrub, kept for comparing.
                QStringList shown{main->TotalScore->text(), main->TotalPoints->text(), main->TotalMult->text(),
                                  main->CCount->text()};
                for (QLabel* total : main->ContTotal)
                    shown << total->text();
                QFile file(QStringLiteral("SCRUBWINDOW.TXT"));
                if (file.open(QIODevice::WriteOnly))
                    file.write(shown.join(u'\n').toUtf8() + '\n');
                file.close();
                adifbench::keepOutput(QStringLiteral("SCRUBWINDOW.TXT"), QStringLiteral("sheet2-window.txt"));
            }
            adifbench::keepOutput(pass == Summary ? QStringLiteral("SUMMARY.TXT") : QStringLiteral("PROBLEMS.TXT"),
                                  QStringLiteral("sheet%1.txt").arg(int(pass)));
            adifbench::keepOutput(log, QStringLiteral("sheet%1.LG").arg(int(pass)));
        }
        ui::resetForms();
    }
    OwnCall.clear();
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_Sheets)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
