// The country window's import: its question and lock, the conversion of a
// new country file into CTY.CSV, the table replaced in one transaction (and
// kept when anything is wrong), the look-up seeing the new table at once,
// and the main window's download of the country file against a local web
// server.
#include "LookupWindowSupport.h"

#include "contest/lookup/CallEntity.h"
#include "core/Kestrion.h"
#include "entry/MainWindowState.h"
#include "lookup/CountryF.h"
#include "platform/Files.h"
#include "platform/HttpsTestServer.h"
#include "ui/Dialogs.h"

#include <QFile>

namespace {

const QString kQuestion = QStringLiteral("Do you want to Import the latest COUNTRY file ?");

class CountryImportTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The table before the import: one made-up country, and the numbers.
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), {lookuptest::country("QQ", "Old Land", 1, 2)},
                           lookuptest::excerptNumbers());
    }
    // Opens the window unlocked and runs its import, answering Yes.
    void importAnsweringYes(ui::ScriptedDialogs& dialogs)
    {
        CountryF* w = ui::form<CountryF>();
        w->Command7_Click();
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        w->Command4_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const prefix::CountryRecord* seek(const QString& key)
    {
        table_.open(QStringLiteral("PREFIX.MDB"));
        return table_.seek(key);
    }
    prefix::PrefixTable table_;
};

TEST_F(CountryImportTest, NoAndLockedDataLeaveTheTable)
{
    writeFile(QStringLiteral("cty.dat"), lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")).toUtf8());
    CountryF* w = ui::form<CountryF>();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbOK);
    w->Command4_Click();
    w->Command4_Click();
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].prompt, kQuestion);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Import CTY"));
    EXPECT_EQ(dialogs.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);
    EXPECT_EQ(dialogs.shown()[2].prompt, QStringLiteral("You must unlock data before you can import."));
    EXPECT_TRUE(exists(QStringLiteral("cty.dat")));
    EXPECT_NE(seek(QStringLiteral("QQ")), nullptr);
    EXPECT_TRUE(ui::isLoaded<CountryF>());
}

// A country file beside the program becomes CTY.CSV (then CTY.$$$) and the
// new table; the look-up sees it at once.
TEST_F(CountryImportTest, ANewCountryFileReplacesTheTable)
{
    ASSERT_EQ(seek(QStringLiteral("K")), nullptr);
    table_.close();
    writeFile(QStringLiteral("CTY.DAT"), lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")).toUtf8());
    writeFile(QStringLiteral("CTY.$$$"), "an older country file");
    ui::ScriptedDialogs dialogs;
    importAnsweringYes(dialogs);
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("DONE"));
    EXPECT_FALSE(ui::isLoaded<CountryF>()); // a completed import closes the window
    // CTY.CSV as the golden file, lines ended by CR LF, numbers from PREFIX.MDB.
    EXPECT_EQ(QString::fromUtf8(readFile(QStringLiteral("cty.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              lookuptest::fixtureText(QStringLiteral("cty/excerpt.csv")).split(u'\n', Qt::SkipEmptyParts));
    EXPECT_FALSE(exists(QStringLiteral("CTY.DAT")));
    EXPECT_EQ(readFile(QStringLiteral("CTY.$$$")), lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")).toUtf8());
    // The look-up's kept copy of the table is read afresh.
    EXPECT_EQ(seek(QStringLiteral("QQ")), nullptr);
    const callentity::Match us = callentity::lookUp(table_, QStringLiteral("K1ABC"));
    ASSERT_NE(us.rec, nullptr);
    EXPECT_EQ(us.rec->Name, QStringLiteral("United States of America"));
    EXPECT_EQ(us.rec->ARRL, QStringLiteral("291"));
    EXPECT_EQ(us.rec->Lat, 38);
    for (const char* call : {"JY1AA", "JX7DFA", "FT1EA"})
        EXPECT_NE(callentity::lookUp(table_, QLatin1String(call)).rec, nullptr) << call;
    table_.close();

    // A second import without a new country file reads CTY.CSV as it is.
    writeFile(QStringLiteral("cty.csv"), "ZZ,\"Zed\",EU,1,2,0,1N,1W,ZZ,\"ZZ\",,END\r\n");
    ui::ScriptedDialogs again;
    importAnsweringYes(again);
    EXPECT_EQ(seek(QStringLiteral("ZZ"))->Name, QStringLiteral("Zed"));
    EXPECT_EQ(seek(QStringLiteral("K")), nullptr);
    EXPECT_EQ(readFile(QStringLiteral("CTY.$$$")), lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")).toUtf8());
}

// What leaves the table as it was: a country file cut short, no list at
// all, a list without a single country. Refused records are told.
TEST_F(CountryImportTest, AWrongListKeepsTheTable)
{
    const QString dat = lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat"));
    const struct
    {
        const char* file;
        QByteArray content;
        const char* message; // the start of the message after the question
    } cases[] = {
        {"cty.dat", dat.left(dat.indexOf(QStringLiteral("Hawaii")) + 20).toUtf8(), "Error 39 Input past end of file"},
        {"cty.dat", "VP2E,Anguilla,...\n", "Error 39 Input past end of file"},
        {nullptr, {}, "CTY.CSV not found"},
        {"cty.csv", "ZZ,Zed,EU,1\r\n", "CTY.CSV holds no country. The country table was kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(platform::resolveCase(QStringLiteral("cty.dat")));
        QFile::remove(platform::resolveCase(QStringLiteral("cty.csv")));
        if (c.file)
            writeFile(QLatin1String(c.file), c.content);
        ui::ScriptedDialogs dialogs;
        importAnsweringYes(dialogs);
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_TRUE(dialogs.prompts()[1].startsWith(QLatin1String(c.message))) << dialogs.prompts()[1].toStdString();
        EXPECT_NE(seek(QStringLiteral("QQ")), nullptr);
        table_.close();
        ASSERT_TRUE(ui::isLoaded<CountryF>()); // an import that ended early leaves the window open
        EXPECT_TRUE(ui::form<CountryF>()->Label16->isHidden());
        if (c.file && QByteArray(c.file) == "cty.dat") {
            EXPECT_TRUE(exists(QStringLiteral("cty.dat"))); // kept under its name
        }
        ui::unload<CountryF>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CountryImportTest, RefusedRecordsAreToldAndTheRestImported)
{
    writeFile(QStringLiteral("cty.csv"), "E7,\"Bosnia\",EU,28,15,-1.0,44N,18E,E7,\"E7\",501,END\r\n"
                                         "4O,Monte, negro,EU,28,15,-1.0,43N,19E,4O,\"4O\",514,END\r\n"
                                         "9A,\"Croatia\",EU,28,15,-1.0,45N,16E,9A,\"9A\",497,END\r\n");
    ui::ScriptedDialogs dialogs;
    importAnsweringYes(dialogs);
    EXPECT_TRUE(dialogs.prompts().value(1).startsWith(QStringLiteral("DONE\n\n1 records were not imported:\nLine 2 (4O)")))
        << dialogs.prompts().value(1).toStdString();
    EXPECT_NE(seek(QStringLiteral("E7")), nullptr);
    EXPECT_NE(seek(QStringLiteral("9A")), nullptr);
    EXPECT_EQ(seek(QStringLiteral("4O")), nullptr);
}

TEST_F(CountryImportTest, ASecondStartIsRefusedWhileOneRuns)
{
    CountryF* w = ui::form<CountryF>();
    CountryF::ImportRunning = true;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    w->Command4_Click();
    EXPECT_EQ(dialogs.prompts(), QStringList{QStringLiteral("The country list is being imported already.")});
    // The window stays while its import runs.
    EXPECT_FALSE(ui::unload<CountryF>());
    CountryF::ImportRunning = false;
}

// The whole country file of hamradio-files through the window: the rows the
// build makes, but for positions in whole degrees.
TEST_F(CountryImportTest, TheWholeCountryFileGivesTheBuildRows)
{
    QFile::remove(QStringLiteral("PREFIX.MDB"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    QFile::setPermissions(QStringLiteral("PREFIX.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/hamradio-files/cty.dat"), QStringLiteral("cty.dat")));
    ui::ScriptedDialogs dialogs;
    importAnsweringYes(dialogs);
    EXPECT_EQ(dialogs.prompts().value(1), QStringLiteral("DONE"));
    table_.open(QStringLiteral("PREFIX.MDB"));
    prefix::PrefixTable built;
    built.open(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"));
    ASSERT_EQ(table_.size(), built.size());
    QStringList differing;
    for (const prefix::CountryRecord& want : built.records()) {
        const prefix::CountryRecord* got = table_.seek(want.Prefix);
        if (!got || got->Entity != want.Entity || got->Name != want.Name || got->CQZone != want.CQZone
            || got->ITUzone != want.ITUzone || got->MulAbrev != want.MulAbrev || got->Call != want.Call
            || got->ARRL != want.ARRL || std::llround(got->Lat) != std::llround(want.Lat)
            || std::llround(got->Lng) != std::llround(want.Lng))
            differing << want.Prefix;
    }
    EXPECT_TRUE(differing.isEmpty()) << differing.size() << " rows differ: " << differing.mid(0, 10).join(u' ').toStdString();
}

// ---- The main window's download of the country file ----

class CountryDownloadTest : public CountryImportTest
{
protected:
    void SetUp() override
    {
        CountryImportTest::SetUp();
        k = std::make_unique<Kestrion>();
    }
    void TearDown() override
    {
        k.reset();
        CountryImportTest::TearDown();
    }
    std::unique_ptr<Kestrion> k;
};

TEST_F(CountryDownloadTest, YesGivesTheNewTableATruncatedFileKeepsTheOld)
{
    const QByteArray dat = lookuptest::fixtureText(QStringLiteral("cty/excerpt.dat")).toUtf8();
    {
        // A file cut short: the conversion refuses it.
        qvktest::HttpsTestServer server(dat.left(dat.size() / 2));
        CountryFileAddress = server.address(QStringLiteral("/cty/wl_cty.dat"));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        k->DDD->trigger();
        EXPECT_TRUE(dialogs.prompts().value(1).startsWith(QStringLiteral("Error 39 "))) << dialogs.prompts().join(u'|').toStdString();
        EXPECT_NE(seek(QStringLiteral("QQ")), nullptr);
        table_.close();
    }
    qvktest::HttpsTestServer server(dat);
    CountryFileAddress = server.address(QStringLiteral("/cty/wl_cty.dat"));
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    k->DDD->trigger(); // unlocks the country data itself
    EXPECT_EQ(dialogs.prompts(), (QStringList{kQuestion, QStringLiteral("DONE")}));
    EXPECT_EQ(seek(QStringLiteral("QQ")), nullptr);
    ASSERT_NE(seek(QStringLiteral("JY")), nullptr);
    EXPECT_EQ(seek(QStringLiteral("JY"))->ARRL, QStringLiteral("342"));
}

} // namespace
