// The main window's start-up keys: values cut at their fixed places, the two
// number conversions, the flags that only ever switch on, the UTC offset
// rule, the reading that stops at an unusable value, and the spot database
// check with the operator's answers.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupKeys.h"
#include "core/startup/StationSettings.h"
#include "platform/db/Database.h"
#include "rig/setup/PortConfig.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using startkeys::End;
using startkeys::Keys;

namespace {

const startkeys::Range kSpeed{50, 5};
const startkeys::Range kGap{9000, 0};

// A spot check that must not be reached.
startkeys::SpotCheck noSpotCheck()
{
    startkeys::SpotCheck s;
    s.currentFolder = QStringLiteral("/prog/");
    s.anyFile = [](const QString&) { return true; };
    s.fileExists = [](const QString&) { return true; };
    s.askFolder = [](const QString& p) -> std::optional<QString> {
        ADD_FAILURE() << p.toStdString();
        return QString();
    };
    s.askCopy = [](const QString& q) {
        ADD_FAILURE() << q.toStdString();
        return false;
    };
    s.copyDatabase = [](const QString&) {};
    return s;
}

End readLines(const QStringList& lines, Keys& k) { return startkeys::read(lines, k, kSpeed, kGap, noSpotCheck()); }

TEST(StartupKeysTest, ValuesAreCutAtTheirPlacesAndConverted)
{
    const struct
    {
        const char* line;
        std::function<QString(const Keys&)> value;
        const char* expected;
    } cases[] = {
        {"CWSKIMMER=123", [](const Keys& k) { return QString::number(k.emulatedRigPort); }, "12"},
        {"CTIMEOUT=12345", [](const Keys& k) { return QString::number(k.connectTimeout); }, "1234"},
        {"INVERT=1", [](const Keys& k) { return QString::number(k.keyerInvert); }, "1"},
        {"CTIMEOUT=2.5", [](const Keys& k) { return QString::number(k.connectTimeout); }, "2"}, // half to even
        {"CTIMEOUT=abc", [](const Keys& k) { return QString::number(k.connectTimeout); }, "0"},
        {"GMT=0", [](const Keys& k) { return QString::number(k.gmt); }, "0"}, // a station on UTC
        {"GMT=-3", [](const Keys& k) { return QString::number(k.gmt); }, "-3"},
        {"GMT=2.5", [](const Keys& k) { return QString::number(k.gmt); }, "2"},
        {"CWSPEED= 24.9", [](const Keys& k) { return QString::number(k.cwSpeed.value_or(-1)); }, "24"},
        {"CWGAP=300", [](const Keys& k) { return QString::number(k.cwGap.value_or(-1)); }, "300"},
        {"CWSHEADER=CW Skimmer - [Receiver]", [](const Keys& k) { return k.skimmerHeader; },
         "CW Skimmer - [Receiver]"},
        {"F3=/usr/bin/fldigi --config-dir x", [](const Keys& k) { return k.appPath[3]; },
         "/usr/bin/fldigi --config-dir x"},
        {"F3TITLE=Logger", [](const Keys& k) { return k.appTitle[3]; }, "Logger"},
        {"f3title=lower", [](const Keys& k) { return k.appTitle[3]; }, "lower"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Keys k;
        EXPECT_EQ(readLines({QLatin1String(c.line)}, k), End::Read);
        EXPECT_EQ(c.value(k), QLatin1String(c.expected));
    }
    // No offset set up (no line, or an empty one): the computer's time
    // zone's, never a fixed zone of its own.
    const int local = static_cast<int>(std::nearbyint(-QDateTime::currentDateTime().offsetFromUtc() / 3600.0));
    for (const char* line : {"SomethingElse=1", "GMT=", "GMT=  "}) {
        Keys k;
        EXPECT_EQ(readLines({QLatin1String(line)}, k), End::Read);
        EXPECT_EQ(k.gmt, local) << line;
    }
    Keys untouched;
    untouched.gmt = 0;
    EXPECT_EQ(readLines({}, untouched), End::Read);
    EXPECT_EQ(untouched.gmt, 0); // no lines, no rule
}

TEST(StartupKeysTest, FlagsOnlySwitchOnAndLaterLinesOverride)
{
    Keys k;
    readLines({QStringLiteral("OUTOFB=NO"), QStringLiteral("chgskim=yes"), QStringLiteral("UPDATECWS1=YES"),
               QStringLiteral("F1=first"), QStringLiteral("F1=second")},
              k);
    EXPECT_EQ(k.notifyOutOfBand, 0);
    EXPECT_EQ(k.autoFillFromSpot, -1);
    EXPECT_EQ(k.rigFollowsSkimmer, -1);
    EXPECT_EQ(k.updateSkimmerOnClick, 0);
    EXPECT_EQ(k.appPath[1], QStringLiteral("second"));
    EXPECT_FALSE(k.titleRead[1]);

    k.notifyOutOfBand = -1;
    readLines({QStringLiteral("OUTOFB=NO")}, k);
    EXPECT_EQ(k.notifyOutOfBand, -1);
}

TEST(StartupKeysTest, AnUnusableNumberStopsTheReadingAtItsLine)
{
    const char* stoppers[] = {"CWSPEED=", "CWSPEED=fast", "CWSPEED=51", "CWGAP=-1", "GMT=99999"};
    for (const char* stopper : stoppers) {
        SCOPED_TRACE(stopper);
        Keys k;
        const End end = readLines({QStringLiteral("F1=before"), QLatin1String(stopper), QStringLiteral("F2=after")}, k);
        EXPECT_EQ(end, End::Stopped);
        EXPECT_EQ(k.appPath[1], QStringLiteral("before"));
        EXPECT_TRUE(k.appPath[2].isEmpty());
        EXPECT_FALSE(k.cwSpeed.has_value());
    }
}

// The spot folder check, with a scripted operator and a fake file system.
struct SpotScript
{
    SpotScript(QStringList f, QStringList answers, QList<bool> copy)
        : files(std::move(f)), folderAnswers(std::move(answers)), copyAnswers(std::move(copy))
    {
    }
    QStringList files;           // paths that exist
    QStringList folderAnswers;   // answers to the folder prompt, in order
    QList<bool> copyAnswers;     // answers to the copy question
    QStringList prompts, questions, copies;

    startkeys::SpotCheck check()
    {
        startkeys::SpotCheck s;
        s.currentFolder = QStringLiteral("/prog/");
        s.anyFile = [this](const QString& p) {
            for (const QString& f : files)
                if (p.endsWith(u'/') ? f.startsWith(p) : f == p)
                    return true;
            return false;
        };
        s.fileExists = [this](const QString& p) { return files.contains(p); };
        s.askFolder = [this](const QString& p) -> std::optional<QString> {
            prompts << p;
            if (folderAnswers.isEmpty())
                return std::nullopt;
            return folderAnswers.takeFirst();
        };
        s.askCopy = [this](const QString& q) {
            questions << q;
            return !copyAnswers.isEmpty() && copyAnswers.takeFirst();
        };
        s.copyDatabase = [this](const QString& folder) {
            copies << folder;
            files << folder + QStringLiteral("DXSPOT.MDB");
        };
        return s;
    }
};

TEST(StartupKeysTest, SpotFolderIsCheckedAndTheDatabaseOfferedForCopying)
{
    {
        SCOPED_TRACE("a folder without its separator, then a blank answer: the current folder");
        SpotScript s({QStringLiteral("/prog/DXSPOT.MDB")}, {QString()}, {});
        Keys k;
        EXPECT_EQ(startkeys::read({QStringLiteral("SPOTPATH=/prog"), QStringLiteral("F1=read on")}, k, kSpeed,
                                  kGap, s.check()),
                  End::Read);
        EXPECT_EQ(k.spotPath, QStringLiteral("/prog/"));
        ASSERT_EQ(s.prompts.size(), 1);
        EXPECT_EQ(s.prompts[0], QStringLiteral("The path '/prog' is not valid. Please enter a new path to DXSPOT.MDB "
                                               "(Blank equals current dir). Or type 'EXIT' to end the program. "));
        EXPECT_EQ(k.appPath[1], QStringLiteral("read on"));
    }
    {
        SCOPED_TRACE("exit in any case ends the program");
        SpotScript s({}, {QStringLiteral("eXiT")}, {});
        Keys k;
        EXPECT_EQ(startkeys::read({QStringLiteral("SPOTPATH=/nowhere/"), QStringLiteral("F1=never")}, k, kSpeed,
                                  kGap, s.check()),
                  End::Exit);
        EXPECT_TRUE(k.appPath[1].isEmpty());
    }
    {
        SCOPED_TRACE("a folder without the database: copied on Yes, the rest still read");
        SpotScript s({QStringLiteral("/spots/other.txt"), QStringLiteral("/prog/DXSPOT.MDB")}, {}, {true});
        Keys k;
        EXPECT_EQ(startkeys::read({QStringLiteral("SPOTPATH=/spots/"), QStringLiteral("F2=read on")}, k, kSpeed,
                                  kGap, s.check()),
                  End::Read);
        EXPECT_EQ(s.questions, QStringList{QStringLiteral("I Could not find DXSPOT.MDB in folder '/spots/' Shall I "
                                                          "Copy /prog/DXSPOT.MDB to that folder. Continue?")});
        EXPECT_EQ(s.copies, QStringList{QStringLiteral("/spots/")});
        EXPECT_EQ(k.appPath[2], QStringLiteral("read on"));
    }
    {
        SCOPED_TRACE("No goes on without the database");
        SpotScript s({QStringLiteral("/spots/other.txt")}, {}, {false});
        Keys k;
        EXPECT_EQ(startkeys::read({QStringLiteral("SPOTPATH=/spots/")}, k, kSpeed, kGap, s.check()), End::Read);
        EXPECT_EQ(s.questions.size(), 1);
        EXPECT_TRUE(s.copies.isEmpty());
    }
}

class InitRigTest : public qvktest::MainWindowTest
{
};

TEST_F(InitRigTest, SettingsFileReachesTheScrollBarsMenusAndSettings)
{
    if (!main_->funf[3])
        main_->funf[3] = new QAction(QStringLiteral("3 - old"), main_);
    main_->funf[3]->setText(QStringLiteral("3 - old"));
    writeFile(QStringLiteral("KESTRION.INI"), "CWSPEED= 31\nCWGAP=120\nF3TITLE=Logger\nF4=/usr/bin/xterm\n"
                                              "CWSKIMMER=7\nUPDATECWS=YES\nGMT=-2\n");
    QString unused;
    main_->InitRig(unused);
    EXPECT_EQ(main_->VScroll2->Value(), 31);
    EXPECT_EQ(main_->VScroll4->Value(), 120);
    EXPECT_EQ(main_->funf[3]->text(), QStringLiteral("3 - Logger"));
    EXPECT_EQ(AppPath[4], QStringLiteral("/usr/bin/xterm"));
    EXPECT_EQ(EmulatedRigPortNumber, 7);
    EXPECT_EQ(UpdateSkimmerOnClick, -1);
    EXPECT_EQ(GMT, -2);
}

} // namespace

// The start-up and the station set-up offer to copy the program folder's
// DXSPOT.MDB to the spot folder: the installed data must hold it, or every
// start of a fresh installation would ask for a file that is nowhere.
TEST(StartupKeysTest, InstalledDataHoldsAnEmptySpotDatabase)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/DXSPOT.MDB");
    ASSERT_TRUE(QFile::exists(shipped));
    platform::Database db(shipped, platform::OpenOptions{.readOnly = true});
    EXPECT_TRUE(db.tableNames().contains(QStringLiteral("DXspot"), Qt::CaseInsensitive));
    platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call, Freq, SDate, STime FROM DXspot"));
    EXPECT_TRUE(rs.eof());
}
