// The zip-code table's reader and its window: the missing-database notice,
// the lock, Save, Delete, the searches and the added record.
#include "LookupWindowSupport.h"

#include "core/startup/StartupState.h"
#include "platform/ProgramHome.h"
#include "lookup/ZipCode.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QTest>

namespace {

const QString kMissing = QStringLiteral(
    "It doesn't appear you have downloaded ZIPCODE.ZIP from the website and unzipped the contents. Once you have "
    "done that then QVK will do a lookup for the County and Grid when USE QRZ is selected.");

class ZipCodeTest : public qvktest::ProgramFolderTest
{
protected:
    void makeTable()
    {
        lookuptest::makeZipDb({{"06111", "NEWINGTON", "CT", "41.69", "72.73", "860", "HARTFORD", "HART", "5", "Y"},
                               {"12201", "ALBANY", "NY", "42.65", "73.75", "518", "ALBANY", "ALB", "5", "Y"},
                               {"90210", "BEVERLY HILLS", "CA", "34.09", "118.41", "310", "LOS ANGELES", "LA", "8", "Y"}});
    }
    ZipCode* open()
    {
        w = ui::form<ZipCode>();
        return w;
    }
    QString field(const QString& zip, const char* name)
    {
        platform::Database db(QStringLiteral("ZIPCODE.MDB"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM zipcode WHERE zip = ?"), {zip});
        return rs.RecordCount() == 0 ? QStringLiteral("<none>") : conv::Nz(rs.field(QLatin1String(name)));
    }
    ZipCode* w = nullptr;
};

TEST_F(ZipCodeTest, TheReaderFindsAZipCodesPlace)
{
    EXPECT_FALSE(ziptable::placeOf(QStringLiteral("06111"))); // no ZIPCODE.MDB
    makeTable();
    const std::optional<ziptable::Place> p = ziptable::placeOf(QStringLiteral("06111"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->county, QStringLiteral("HARTFORD"));
    EXPECT_EQ(p->abbrev, QStringLiteral("HART"));
    EXPECT_EQ(conv::Val(p->latitude.toString()), 41.69);
    EXPECT_FALSE(ziptable::placeOf(QStringLiteral("99999")));
}

TEST_F(ZipCodeTest, AMissingDatabaseIsToldOncePerRun)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    open();
    ui::unload<ZipCode>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    EXPECT_EQ(dialogs.prompts(), QStringList{kMissing});
    EXPECT_TRUE(w->Zip->text().isEmpty());
}

TEST_F(ZipCodeTest, LockSaveAndDelete)
{
    makeTable();
    open();
    EXPECT_EQ(w->Zip->text(), QStringLiteral("06111"));
    EXPECT_TRUE(w->Zip->isReadOnly());
    EXPECT_FALSE(w->Text4->isReadOnly()); // the county abbreviation is never locked
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    w->Save_Click();
    w->Command3_Click();
    EXPECT_EQ(dialogs.prompts(), (QStringList{QStringLiteral("Can not save. Data is locked"),
                                              QStringLiteral("Can not delete. Data is locked")}));
    w->Command2_Click();
    w->Command2_Click();
    EXPECT_EQ(w->Command2->text(), QStringLiteral("Unlock Data"));
    w->Command2_Click();
    EXPECT_FALSE(w->Zip->isReadOnly());
    w->Text1->setText(QStringLiteral("newington center"));
    w->County->setText(QStringLiteral("hartford"));
    w->area->setText(QStringLiteral(" 860x "));
    w->Save_Click();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("NEWINGTON CENTER"));
    EXPECT_EQ(field(QStringLiteral("06111"), "city"), QStringLiteral("NEWINGTON CENTER"));
    EXPECT_EQ(field(QStringLiteral("06111"), "county"), QStringLiteral("HARTFORD"));
    EXPECT_EQ(field(QStringLiteral("06111"), "area"), QStringLiteral(" 860x ")); // as typed
    w->Command3_Click();
    EXPECT_EQ(field(QStringLiteral("06111"), "zip"), QStringLiteral("<none>"));
    EXPECT_TRUE(w->Zip->text().isEmpty());
    EXPECT_EQ(w->Text4->text(), QStringLiteral("HART"));
}

TEST_F(ZipCodeTest, SearchesAndTheAddedRecord)
{
    makeTable();
    open();
    const struct
    {
        const char* zip;
        const char* city;
        const char* county;
        const char* shown;
    } cases[] = {{"12201", "", "", "12201"},
                 {"99999", "", "", ""},
                 {"", "BB", "", "90210"},        // the first city at or after the text
                 {"", "b", "hart", "06111"},     // the county decides
                 {"", "", "", "06111"}};         // the last source again
    for (const auto& c : cases) {
        w->ZipSearch->setText(QLatin1String(c.zip));
        w->SearchCity->setText(QLatin1String(c.city));
        w->SearchCounty->setText(QLatin1String(c.county));
        w->SearchBox_KeyDown(13);
        EXPECT_EQ(w->Zip->text(), QLatin1String(c.shown)) << c.zip << c.city << c.county;
        EXPECT_TRUE(w->ZipSearch->text().isEmpty() && w->SearchCity->text().isEmpty() && w->SearchCounty->text().isEmpty());
    }
    w->Zip->setText(QStringLiteral("  330330  "));
    w->Text1->setText(QStringLiteral("miami"));
    w->ST->setText(QStringLiteral("fl"));
    w->area->setText(QStringLiteral("Area of Miami"));
    w->County->setText(QStringLiteral("dade"));
    w->Text4->setText(QStringLiteral("md"));
    w->ZipSearch->setText(QStringLiteral("33033"));
    w->CreateRec();
    EXPECT_EQ(w->Zip->text(), QStringLiteral("33033"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("MIAMI"));
    EXPECT_EQ(w->area->text(), QStringLiteral("Area of Mi"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("MD"));
}

TEST_F(ZipCodeTest, RightPressSpeaksTheBoxes)
{
    makeTable();
    open();
    SpeechOn = kTrue;
    w->Control_MouseDown(QStringLiteral("Zip"), 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Zip Code = 06111"));
    w->Control_MouseDown(QStringLiteral("SearchCity"), 2); // empty: nothing
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Zip Code = 06111"));
    w->SearchCity->setText(QStringLiteral("ALB"));
    w->Control_MouseDown(QStringLiteral("SearchCity"), 2);
    EXPECT_EQ(ui::form<TTSSetup>()->SPKBX->text(), QStringLiteral("Search for City = ALB"));
}

// The zip-code table the program ships reaches a new program folder, and the
// operator's search in the window finds a zip code's place in it: Newington
// CT lies in the Capitol planning region (the census's county level for
// Connecticut since 2022) at 41.686 N, 72.7296 W.
TEST_F(ZipCodeTest, TheShippedTableFindsNewingtonInANewFolder)
{
    if (!QFile::exists(home::dataFolder() + QStringLiteral("/ZIPCODE.MDB")))
        GTEST_SKIP() << "no ZIPCODE.MDB was built (the zip code list was not installed)";
    ASSERT_TRUE(home::seed(dir_.path(), home::dataFolder()));
    ASSERT_TRUE(exists(QStringLiteral("ZIPCODE.MDB")));
    ui::ScriptedDialogs dialogs; // nothing may be told
    open();
    w->show();
    QTest::keyClicks(w->ZipSearch, QStringLiteral("06111"));
    QTest::keyClick(w->ZipSearch, Qt::Key_Return);
    EXPECT_EQ(w->Zip->text(), QStringLiteral("06111"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("NEWINGTON"));
    EXPECT_EQ(w->ST->text(), QStringLiteral("CT"));
    EXPECT_EQ(w->County->text(), QStringLiteral("CAPITOL REGION"));
    EXPECT_EQ(w->lat->text(), QStringLiteral("41.686"));
    EXPECT_EQ(w->lon->text(), QStringLiteral("-72.7296"));
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    // The reader of the call-book fill, the heading and the ADIF export.
    const struct
    {
        const char* zip;
        const char* county;
        double latitude, longitude;
    } places[] = {{"06111", "CAPITOL REGION", 41.686, -72.7296},
                  {"90210", "LOS ANGELES", 34.0901, -118.4065},
                  {"99501", "ANCHORAGE MUNICIPALITY", 61.2116, -149.8761},
                  {"12201", "ALBANY", 42.6526, -73.7562}};
    for (const auto& c : places) {
        const std::optional<ziptable::Place> p = ziptable::placeOf(QLatin1String(c.zip));
        ASSERT_TRUE(p) << c.zip;
        EXPECT_EQ(p->county, QLatin1String(c.county)) << c.zip;
        EXPECT_TRUE(p->abbrev.isEmpty()) << c.zip; // the list has no abbreviations
        EXPECT_DOUBLE_EQ(conv::Val(p->latitude.toString()), c.latitude) << c.zip;
        EXPECT_DOUBLE_EQ(conv::Val(p->longitude.toString()), c.longitude) << c.zip;
    }
    EXPECT_FALSE(ziptable::placeOf(QStringLiteral("00000")));
}

} // namespace
