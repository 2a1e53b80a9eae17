// The band a start logs on without a rig: the band and frequency of the
// log's last contact, not the set-up's band; the set-up's band only for a log
// without contacts.
#include "core/StartupSupport.h"
#include "entry/KeyboardSupport.h"

#include "entry/InpScreen.h"
#include "platform/db/Database.h"

#include <QApplication>

namespace {

class StartBandTest : public qvktest::OperatedStationFixture
{
protected:
    // A contact of the log, written as an earlier run stored it.
    void logged(int nr, const char* call, const char* band, const char* freq)
    {
        platform::Database db(path(QStringLiteral("K1ABC.LG")));
        db.execute(QStringLiteral("INSERT INTO log (NR, Call, Band, Freq, Mode, Date, Time) VALUES (?, ?, ?, ?, 'CW', "
                                  "'03/06/2026', '1200')"),
                   {nr, QLatin1String(call), QLatin1String(band), QLatin1String(freq)});
        db.close();
    }
    // The band and frequency of a stored contact.
    QPair<QString, QString> stored(const QString& call)
    {
        platform::Database db(path(QStringLiteral("K1ABC.LG")), platform::OpenOptions{.readOnly = true});
        auto rs = db.openDynaset(QStringLiteral("SELECT Band, Freq FROM log WHERE Call = ?"), {call});
        return rs.eof() ? QPair<QString, QString>() : qMakePair(rs.field(0).toString(), rs.field(1).toString());
    }
};

TEST_F(StartBandTest, ARestartWithoutARigLogsOnTheBandAndFrequencyOfTheLogsLastContact)
{
    writeSettings();
    logged(1, "G4AAA", "20", "14025.00");
    logged(2, "G4BBB", "10", "28025.00");
    ui::ScriptedDialogs dialogs;
    // A run that ends cleanly: its score file is kept with the log.
    ui::unload(startStation());
    ASSERT_TRUE(Kestrion::ProgramEnded);
    ASSERT_TRUE(exists(QStringLiteral("K1ABC.SCR")));
    ui::resetForms();
    qvktest::resetProgramState();
    // The next start, on the set-up's 20 m.
    startStation();
    ASSERT_FALSE(Kestrion::ProgramEnded) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(CurBand, QStringLiteral("10"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("28025.00"));
    InpScreen* e = entryInFront();
    // The entry screen says the band and frequency it logs on.
    EXPECT_EQ(e->BandShown->text(), QStringLiteral("Logs on 10 m, 28025.00"));
    EXPECT_TRUE(e->BandShown->isVisible());
    EXPECT_EQ(e->BandShown->accessibleName(), QStringLiteral("Band logged on"));
    e->StartE_Click();
    QApplication::processEvents();
    for (const char* text : {"g4xyz", "599", "599", "14"})
        entrytest::enter(text);
    EXPECT_TRUE(e->ECall->text().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("G4XYZ")), qMakePair(QStringLiteral("10"), QStringLiteral("28025.00")));
    // A frequency typed into the call field moves it, and the next contact.
    entrytest::enter("21030");
    QApplication::processEvents();
    e->showBandLoggedOn(); // the clock's next second
    EXPECT_EQ(e->BandShown->text(), QStringLiteral("Logs on 15 m, 21030"));
    for (const char* text : {"dl1abc", "599", "599", "14"})
        entrytest::enter(text);
    EXPECT_EQ(stored(QStringLiteral("DL1ABC")).first, QStringLiteral("15"));
    EXPECT_EQ(e->BandShown->text().section(u',', 0, 0), QStringLiteral("Logs on 15 m"));
}

} // namespace
