// The DARC 10m-Contest's exchange: a German station sends its serial and its
// DOK (or "NM"), every other station its serial alone. A log of both kinds
// of contact, from Germany and from France, through "Recalculate all Points"
// and the Cabrillo file: a foreign station's empty DOK is no missing part of
// its exchange, a German station's is.
#include "DxPublishedSupport.h"

#include "core/Kestrion.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/LogToolWindows.h"
#include "ui/Dialogs.h"

#include <QDate>
#include <QFile>

namespace darc10mexchangetest {

// One contact of the log: the call, the mode, the serial and the DOK
// received (empty: none sent).
struct Sent
{
    const char* call;
    const char* mode;
    const char* serial;
    const char* dok;
};

class Darc10mExchangeTest : public dxpublished::PublishedStation
{
protected:
    static constexpr const char* kContest = "DARC 10m-Contest";

    // The contacts written into the log as a tool writes them, each with its
    // date and time, the DOK received in Info.
    static void write(const std::vector<Sent>& log)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        int nr = 0;
        for (const Sent& c : log) {
            ++nr;
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band, Freq, mode, hisRST, myRST, Date, Time, Count, "
                                      "Info) VALUES (?, ?, '10', '28030', ?, '599', '599', ?, ?, ?, ?)"),
                       {nr, QLatin1String(c.call), QLatin1String(c.mode), QDate(2025, 1, 12),
                        QStringLiteral("09:%1:00").arg(nr, 2, 10, QLatin1Char('0')), QLatin1String(c.serial),
                        QLatin1String(c.dok)});
        }
    }
    void startAt(const char* ownCall, const char* continent)
    {
        start(kContest, ownCall, continent);
        layOutTheDefinitionsColumns();
    }
    // The lines of the error file of the last re-score; none when it wrote
    // none.
    static QStringList errorLines()
    {
        QFile f(QStringLiteral("REDOPOINTS.ERR"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList writeCabrillo(const char* sentDok)
    {
        return PublishedStation::writeCabrillo(QStringLiteral("darc.cbr"), "Sent DOK", sentDok);
    }
    static std::string qsoFields() { return PublishedStation::qsoFields(QStringLiteral("DARC.CBR")); }
};

// "Recalculate all Points" lists the German station that sent no DOK, and
// none of the foreign stations, which send none.
TEST_F(Darc10mExchangeTest, RecalculateListsOnlyAGermanStationWithoutItsDok)
{
    const struct
    {
        const char* own;
        const char* prefix;
        const char* continent;
    } sides[] = {{"DL1QAA", "DL", "EU"}, {"F5QAA", "F", "EU"}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.own);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("REDOPOINTS.ERR"));
        write({{"DL2XQC", "CW", "12", "P33"},
               {"F5XQD", "CW", "33", ""},
               {"W1XQE", "PH", "5", ""},
               {"DL4XQE", "CW", "7", ""},
               {"DK3XQD", "CW", "40", "NM"},
               {"JA1XQF", "CW", "100", ""}});
        startAt(side.own, side.continent);
        SkipContSetup = kTrue;
        dialogs_->answer(ui::vbYes).answer(ui::vbNo);
        pickFromMenu(k->ToolsMenu, k->RePoints);
        SkipContSetup = kFalse;
        EXPECT_EQ(errorLines().join(u'\n').toStdString(), "4 DL4XQE has missing or invalid data");
        ASSERT_FALSE(dialogs_->prompts().isEmpty());
        EXPECT_TRUE(dialogs_->prompts().last().startsWith(QStringLiteral("There was 1 error.")))
            << dialogs_->prompts().last().toStdString();
    }
}

// The Cabrillo file carries each side's exchange: the DOK a German entrant
// sends, a foreign entrant's serial alone, a German station's DOK received
// and a foreign station's serial alone, the blank column left as blanks
// (also where a re-score left the station's country in the DOK box).
// Only a DOK the rules ask for and nobody gave stops the file.
TEST_F(Darc10mExchangeTest, CabrilloLinesLeaveOutTheDokNobodySends)
{
    struct Case
    {
        const char* own;
        const char* sentDok;
        std::vector<Sent> log;
        const char* lines;        // the fields after the time, a line each; nullptr: no file
        const char* refusal;      // what the message names when no file is written
    };
    const Case cases[] = {
        {"DL1QAA",
         "P33",
         {{"DL2XQC", "CW", "12", "P33"}, {"F5XQD", "CW", "33", ""}, {"G4XQE", "CW", "34", "G"}},
         "DL1QAA 599 001 P33 DL2XQC 599 12 P33\n"
         "DL1QAA 599 002 P33 F5XQD 599 33\n"
         "DL1QAA 599 003 P33 G4XQE 599 34",
         nullptr},
        {"F5QAA",
         "",
         {{"DL2XQC", "CW", "12", "P33"}, {"W1XQE", "PH", "5", ""}},
         "F5QAA 599 001 DL2XQC 599 12 P33\n"
         "F5QAA 599 002 W1XQE 599 5",
         nullptr},
        {"DL1QAA", "P33", {{"DL4XQE", "CW", "7", ""}}, nullptr, "contact 1 DL4XQE (DOK)"},
        {"DL1QAA", "", {{"DL2XQC", "CW", "12", "P33"}}, nullptr, "the DOK you send"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " sends \"" + c.sentDok + "\"");
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        QFile::remove(QStringLiteral("DARC.CBR"));
        write(c.log);
        startAt(c.own, "EU");
        const QStringList said = writeCabrillo(c.sentDok);
        ASSERT_FALSE(said.isEmpty());
        if (!c.refusal) {
            EXPECT_EQ(said.last(), QStringLiteral("Done"));
            EXPECT_EQ(qsoFields(), c.lines);
        } else {
            EXPECT_FALSE(QFile::exists(QStringLiteral("DARC.CBR")));
            EXPECT_TRUE(said.last().contains(QLatin1String(c.refusal))) << said.last().toStdString();
        }
    }
}

// Keyed as the operator keys it from Germany: Enter in the DOK box goes on
// with the box left empty for a foreign station, which sends none, so each
// contact is logged by Enter alone; the DOKs sent are stored as typed.
TEST_F(Darc10mExchangeTest, AForeignStationIsLoggedByEnterThroughTheEmptyDokBox)
{
    startAt("DL1QAA", "EU");
    SkipContSetup = kTrue;
    const struct
    {
        const char* call;
        const char* serial;
        const char* dok;
    } keyed[] = {{"DL2XQC", "12", "P33"}, {"F5XQD", "33", ""}, {"DK3XQD", "40", "NM"}, {"JA1XQF", "100", ""}};
    for (const auto& c : keyed)
        keySerialAndPart("10", c.call, c.serial, c.dok);
    SkipContSetup = kFalse;
    EXPECT_EQ(callsSerialsAndInfos(), "DL2XQC 12 P33\nF5XQD 33 \nDK3XQD 40 NM\nJA1XQF 100 ");
}

// A station logged on 20 m by mistake, the band then set to 10 m and the
// station logged again: the first contact is no contact of the contest and
// earns nothing, the second is no dupe and counts, as stored and in the
// score line, and again after "Recalculate all Points".
TEST_F(Darc10mExchangeTest, AStationLoggedOffTheBandFirstCountsWhenLoggedOnTenMetres)
{
    startAt("DL1QAA", "EU");
    SkipContSetup = kTrue;
    for (const char* band : {"20", "10"}) {
        SCOPED_TRACE(band);
        const qvktest::KeyedWalk walk = enterByKeys(
            qvktest::KeyedContact{QStringLiteral("DL2XQC"), QLatin1String(band), {{7, QStringLiteral("12")}, {10, QStringLiteral("P33")}}});
        ASSERT_TRUE(walk.logged) << "stuck at " << walk.stuckAt.toStdString();
    }
    const auto stored = [] {
        QStringList rows;
        platform::Database db(QStringLiteral("TEST.LG"), platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT Band, PTS, Dupe FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            rows << row.value(0).toString().trimmed() + u' ' + QString::number(row.value(1).toDouble()) + u' ' +
                        QString::number(row.value(2).toInt());
        });
        return rows.join(u'\n').toStdString();
    };
    EXPECT_EQ(stored(), "20 0 0\n10 1 0");
    EXPECT_EQ(k->TotalScore->Caption().trimmed().toStdString(), "2");
    dialogs_->answer(ui::vbYes).answer(ui::vbNo);
    pickFromMenu(k->ToolsMenu, k->RePoints);
    SkipContSetup = kFalse;
    EXPECT_EQ(stored(), "20 0 0\n10 1 0");
    EXPECT_EQ(k->TotalScore->Caption().trimmed().toStdString(), "2");
}

} // namespace darc10mexchangetest
