// The Cabrillo window's writer on real logs: the files of the shipped
// CQ WW and WPX templates compared line by line and read back by an
// independent Cabrillo 3.0 checker, the field rules, the header cases,
// the refusals and the stop when the window closes; and the dupe sheet.
#include "interchange/CabrilloConformance.h"
#include "core/MainWindowSupport.h"
#include "core/StartupSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "interchange/cabrillo/CabrilloCategories.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/LogToolWindows.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "platform/Convert.h"

#include <QSet>

#include <QFile>
#include <functional>
#include <QTimer>
#include <memory>

namespace cabrillotest {

using Fields = QList<QPair<QString, QVariant>>;

// The fixture puts one log, one contest and one station in place, and each test then changes only
// what it is about. A test adds contacts with add(), edits a contest's record with setContest(),
// writes through the real window with write() and reads the result back from disk with lines() or
// qsoLines(). The log, the main window's fields and the Own... globals are shared state, so a test
// that loops over cases has to reset what the previous case left.
class CabrilloTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        // A dialog the test has not scripted becomes a test failure that shows its text. Every
        // test therefore queues its answers with dialogs_->answer() before the click that raises
        // the dialog, in the order in which the dialogs come up.
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        // The leading space is deliberate: the header test expects "CLAIMED-SCORE: 1234", so the
        // writer has to trim the caption.
        main_->TotalScore->setCaption(QStringLiteral(" 1234"));
        main_->DigiMode->setText(QStringLiteral("RY"));
        OwnCall = QStringLiteral("W1XYZ");
        OwnCqZone = QStringLiteral("5");
        OwnFirstName = QStringLiteral("Ann");
        OwnLastName = QStringLiteral("Lee");
        // The window is made last because the file name it offers comes from the log's name set
        // above: TEST.LG gives TEST.CBR, which one test reads without touching the box first.
        w = ui::form<CabrilloF>();
    }
    void TearDown() override
    {
        // The forms go before the scripted dialogs, so a dialog raised while a form closes still
        // meets the script. After this call w points at nothing usable.
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }
    // Inserts one contact into TEST.LG. The defaults make a complete CQ WW contact on 20 m CW, and
    // an entry of more replaces the default of the same name or adds a further column. The names
    // are compared with their letter case, so an override must be spelt as the default is: "mode"
    // replaces the mode, while "Mode" would be added as a second column beside it.
    static void add(int nr, const QString& call, const Fields& more = {})
    {
        // The report sent (hisRST, 599) and the one received (myRST, 579) differ on purpose: a
        // writer that swapped the two sides would fail the line comparisons. The frequency ends in
        // .50 so that cutting and rounding give different results.
        Fields f{{"NR", nr},          {"Call", call},           {"Band", "20"},     {"mode", "CW"},
                 {"Freq", "14025.50"}, {"Date", QDate(2024, 1, 5)}, {"Time", "14:05"}, {"hisRST", "599"},
                 {"myRST", "579"},     {"Operator", "W1XYZ"}, {"CQzone", "14"}};
        for (const auto& m : more) {
            auto it = std::find_if(f.begin(), f.end(), [&](const auto& e) { return e.first == m.first; });
            if (it != f.end())
                it->second = m.second;
            else
                f << m;
        }
        // The column names are spliced into the statement while the values are bound to question
        // marks, so a null QVariant arrives as a null field and no value needs quoting. The three
        // lists are filled in one loop to stay in step.
        QStringList names, marks;
        QVariantList values;
        for (const auto& [name, value] : f) {
            names << name;
            marks << QStringLiteral("?");
            values << value;
        }
        // The database object is a temporary, so this connection ends with the statement and is
        // not held while the window reads the same log.
        platform::Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
    }
    // Overwrites columns of one contest's record, one UPDATE per column. An empty list changes
    // nothing, which is how the case of a contest without a record uses it. The change stays for
    // the rest of the test, so cases that share a loop have to use different contests.
    static void setContest(const QString& contest, const Fields& fields)
    {
        platform::Database db(QStringLiteral("CONTEST.MDB"));
        for (const auto& [name, value] : fields)
            db.execute(QStringLiteral("UPDATE Contest SET \"%1\" = ? WHERE Contest = ?").arg(name), {value, contest});
    }
    // Write File answered as the operator would (the categories asked the
    // first time taken as offered); the messages shown.
    QStringList write(const QString& name = QStringLiteral("out.cbr"))
    {
        // Only one OK is queued, for the message that ends the run, whether that is "Done" or a
        // refusal. A test that expects a further dialog, such as the question before a file is
        // replaced, has to queue that answer itself.
        w->FlName->setText(name);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        // The categories window comes up only while the contest has no stored answers. The write
        // then waits for it, and its Command1_Click carries the run on to the final message. With
        // stored answers the click above has already done everything.
        if (auto* categories = ui::ifLoaded<CabrilloCategoriesF>(); categories && categories->isVisible())
            categories->Command1_Click();
        // Tests that write once compare the whole list, which also proves that nothing else was
        // shown. Tests that write several times look at the last entry.
        return dialogs_->prompts();
    }
    // A missing file and an empty one both give an empty array, so tests that care about the
    // difference ask QFile::exists instead.
    static QByteArray bytes(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Splits at CR LF only, so a file with bare line feeds would come back as one long line and
    // fail the comparisons. The empty piece after the final line end is dropped, which makes
    // last() the END-OF-LOG: line. A missing file gives an empty list.
    static QStringList lines(const QString& name)
    {
        QStringList out = QString::fromLatin1(bytes(name)).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    static QStringList qsoLines(const QString& name)
    {
        return lines(name).filter(QRegularExpression(QStringLiteral("^QSO:")));
    }

    // Points to the window that the form registry holds; the fixture does not own it. It is stale
    // once a test closes or unloads CabrilloF, and such tests do not use it afterwards.
    CabrilloF* w = nullptr;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

// Checks the field rules as plain functions, without a window or a log. Decimals are cut and not
// rounded: 14025.50 gives 14025. Shortwave stays in kHz (28450), while from 6 m up the band's name
// is written (50125.00 gives 50, 144200.00 gives 144, 1296100 gives 1.2G). Serials are padded to
// three digits but not shortened, and input that can not be read gives an empty string.
TEST(CabrilloValues, FieldsTakeTheirCabrilloForms)
{
    struct Case
    {
        const char* what;
        // The result is computed while the table is built, so one table can hold calls of five
        // different functions. The second argument of modeValue is the station's word for its
        // digital mode. It decides only what RTTY becomes (RY, or DG for PSK); the PSK and FT8
        // rows give DG although the word is RY.
        QString got;
        const char* want;
    };
    const Case cases[] = {
        {"two decimals", cabrillo::frequencyValue("14025.50"), "14025"},
        {"four digits", cabrillo::frequencyValue(" 7025.5 "), "7025"},
        {"no decimal point", cabrillo::frequencyValue("3525"), "3525"},
        {"two metres by its band", cabrillo::frequencyValue("144200.00"), "144"},
        {"23 cm by its band", cabrillo::frequencyValue("1296100"), "1.2G"},
        {"6 m by its band", cabrillo::frequencyValue("50125.00"), "50"},
        {"10 m in kHz", cabrillo::frequencyValue("28450.00"), "28450"},
        {"empty", cabrillo::frequencyValue(""), ""},
        {"SSB", cabrillo::modeValue("SSB", "RY"), "PH"},
        {"USB", cabrillo::modeValue("usb", "RY"), "PH"},
        {"AM", cabrillo::modeValue("AM", "RY"), "PH"},
        {"CW", cabrillo::modeValue("CW", "RY"), "CW"},
        {"FM", cabrillo::modeValue("FM", "RY"), "FM"},
        {"RTTY", cabrillo::modeValue("RTTY", "RY"), "RY"},
        {"RTTY with empty word", cabrillo::modeValue("RTTY", ""), "RY"},
        {"RTTY as PSK word", cabrillo::modeValue("RTTY", "PSK"), "DG"},
        {"PSK", cabrillo::modeValue("PSK", "RY"), "DG"},
        {"FT8", cabrillo::modeValue("FT8", "RY"), "DG"},
        {"date value", cabrillo::dateValue(QDate(2024, 3, 7)), "2024-03-07"},
        {"date text M/D/YYYY", cabrillo::dateValue(QStringLiteral("3/7/2024")), "2024-03-07"},
        {"no date", cabrillo::dateValue(QVariant()), ""},
        {"time H:MM:SS", cabrillo::timeValue("9:05:07"), "0905"},
        {"time HH:M", cabrillo::timeValue("12:5"), "1205"},
        {"time hhmm", cabrillo::timeValue("2359"), "2359"},
        {"not a time", cabrillo::timeValue("x"), ""},
        {"number 7", cabrillo::numberValue(7), "007"},
        {"number 12", cabrillo::numberValue(12), "012"},
        {"number 1234 is kept whole", cabrillo::numberValue(1234), "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want)) << c.what;
}

// Seven contacts go in and five lines come out, because contact 3 (a call with a leading minus)
// and contact 4 (marked invalid) are left out. Dupes stay in. The one SSB contact among the CW
// ones gets PH in its own line and leaves the contest name at CQ-WW-CW.
TEST_F(CabrilloTest, CqWwFileHoldsOneLinePerValidContactAndPassesTheChecker)
{
    // The Prefix is filled although CQ WW does not exchange it, so the comparison would show a
    // column taken from the wrong field.
    add(1, "DL1ABC", {{"CQzone", "14"}, {"Prefix", "ON_"}});
    add(2, "DL1ABC", {{"CQzone", "14"}, {"dupe", true}, {"Freq", "14030.00"}});
    add(3, "-K1AB", {{"CQzone", "5"}});
    add(4, "JA1XYZ", {{"CQzone", "25"}, {"invalid", true}});
    add(5, "VE3ABC", {{"CQzone", "4"}, {"mode", "SSB"}, {"Freq", "3750.00"}, {"Date", QDate(2024, 1, 6)},
                      {"Time", "9:05:00"}, {"hisRST", "59"}, {"myRST", "57"}});
    // The call is 18 characters long and the call column only 13. The expected line keeps the call
    // whole and moves what follows to the right. The contact also brings in the second operator,
    // K2ABC, for the OPERATORS line.
    add(6, "LU1ABCDEFGHIJKLM/P", {{"CQzone", "13"}, {"Operator", "K2ABC"}});
    // A dupe logged without its reports.
    add(7, "DL1ABC", {{"CQzone", "14"}, {"dupe", true}, {"hisRST", QVariant()}, {"myRST", ""}});

    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    const QStringList expected = {
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 5      DL1ABC        579 14",
        "QSO: 14030 CW 2024-01-05 1405 W1XYZ         599 5      DL1ABC        579 14",
        "QSO:  3750 PH 2024-01-06 0905 W1XYZ         59  5      VE3ABC        57  4",
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 5      LU1ABCDEFGHIJKLM/P 579 13",
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 5      DL1ABC        599 14",
    };
    // The name was typed as out.cbr and the file is read as OUT.CBR, because the window writes the
    // name in upper case. In the last expected line the received report is 599 and not the usual
    // 579: contact 7 has no reports, and the writer fills in 599 for both sides.
    EXPECT_EQ(qsoLines("OUT.CBR"), expected);
    const QStringList all = lines("OUT.CBR");
    EXPECT_EQ(all.first(), QStringLiteral("START-OF-LOG: 3.0"));
    EXPECT_TRUE(all.contains(QStringLiteral("CALLSIGN: W1XYZ")));
    EXPECT_TRUE(all.contains(QStringLiteral("CONTEST: CQ-WW-CW")));
    EXPECT_TRUE(all.contains(QStringLiteral("CLAIMED-SCORE: 1234")));
    EXPECT_TRUE(all.contains(QStringLiteral("OPERATORS: W1XYZ K2ABC")));
    EXPECT_TRUE(all.contains(QStringLiteral("NAME: Ann Lee")));
    EXPECT_EQ(all.last(), QStringLiteral("END-OF-LOG:"));
    // The categories asked, as offered: the contest's one mode among them.
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^CATEGORY-"))),
              (QStringList{"CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-ASSISTED: NON-ASSISTED", "CATEGORY-BAND: ALL",
                           "CATEGORY-MODE: CW", "CATEGORY-POWER: HIGH", "CATEGORY-STATION: FIXED",
                           "CATEGORY-TRANSMITTER: ONE"}));
    // ARRL-SECTION and a bare CATEGORY line are tags of the older Cabrillo 2, which a 3.0 file
    // replaces by LOCATION and the separate CATEGORY- lines.
    EXPECT_TRUE(all.filter(QRegularExpression(QStringLiteral("^(ARRL-SECTION|CATEGORY):"))).isEmpty());
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

// The serial sent is the contact's number, padded to three digits (1 gives 001, 12 gives 012, 1234
// stays whole). The serial received comes from Count and is written as it was logged, without
// padding, so the two sides look different for the same number.
TEST_F(CabrilloTest, WpxFileSendsTheContactNumberAndTheReceivedSerial)
{
    main_->ContestCombo->setText(QStringLiteral("CQ WPX Contest"));
    add(1, "DL1ABC", {{"Count", "1"}});
    add(12, "OH2XX", {{"Count", "345"}, {"Freq", "7012.00"}});
    add(1234, "ON4ZZ", {{"Count", "9"}});
    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    const QStringList expected = {
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 001    DL1ABC        579 1",
        "QSO:  7012 CW 2024-01-05 1405 W1XYZ         599 012    OH2XX         579 345",
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 1234   ON4ZZ         579 9",
    };
    EXPECT_EQ(qsoLines("OUT.CBR"), expected);
    EXPECT_TRUE(lines("OUT.CBR").contains(QStringLiteral("CONTEST: CQ-WPX-CW")));
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

TEST_F(CabrilloTest, CqWwRttyKeepsTheStateOnlyForZonesThreeToFive)
{
    // The digital word is cleared below so that the writer has to supply it: after the run the box
    // reads RY again, and the lines carry RY as their mode.
    main_->ContestCombo->setText(QStringLiteral("CQ WWDX RTTY"));
    main_->DigiMode->clear();
    OwnState = QStringLiteral("CT");
    // The two contacts lie on either side of the rule. Zone 4 keeps its logged state GA, while
    // zone 14 gets DX although a Prefix is logged. The state sent, CT, comes from OwnState for
    // both.
    add(1, "K4ABC", {{"mode", "RTTY"}, {"CQzone", "4"}, {"Prefix", "GA"}});
    add(2, "DL1ABC", {{"mode", "RTTY"}, {"CQzone", "14"}, {"Prefix", "ON_"}});
    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    EXPECT_EQ(main_->DigiMode->text(), QStringLiteral("RY"));
    const QStringList expected = {
        "QSO: 14025 RY 2024-01-05 1405 W1XYZ         599 5  CT  K4ABC         579 4  GA",
        "QSO: 14025 RY 2024-01-05 1405 W1XYZ         599 5  CT  DL1ABC        579 14 DX",
    };
    EXPECT_EQ(qsoLines("OUT.CBR"), expected);
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

// A contest whose sponsor names one identifier per mode is written under
// the one of its contacts' mode, and the mode category the window offers
// and writes is theirs too, whatever mode the contest was set up in.
TEST_F(CabrilloTest, ContestNameAndModeCategoryFollowTheContacts)
{
    OwnState = QStringLiteral("CT");
    struct Case
    {
        // The three expected words are separate because Cabrillo names a mode differently in each
        // place: a phone log is SSB in the contest name and in CATEGORY-MODE, but PH in the QSO
        // lines.
        const char* contest;
        QStringList modes; // of the contacts, in the log's words
        const char* identifier;
        const char* category;
        const char* qsoMode;
    };
    const Case cases[] = {
        {"CQ World Wide DX Contest", {"PH", "PH"}, "CQ-WW-SSB", "SSB", "PH"},
        {"CQ World Wide DX Contest", {"CW", "CW"}, "CQ-WW-CW", "CW", "CW"},
        {"CQ WPX Contest", {"PH", "PH"}, "CQ-WPX-SSB", "SSB", "PH"},
        {"CQ WPX Contest", {"RY", "RY"}, "CQ-WPX-RTTY", "RTTY", "RY"},
        {"ARRL DX Contest DX (Non DX)", {"PH", "PH"}, "ARRL-DX-SSB", "SSB", "PH"},
        {"CQ 160 Meter Contest", {"PH", "PH"}, "CQ-160-SSB", "SSB", "PH"},
        {"CQ WWDX RTTY", {"RY", "RY"}, "CQ-WW-RTTY", "RTTY", "RY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contest) + " " + c.modes.join(u' ').toStdString());
        // Each case starts with an empty log and without CABRILLO.CAT. With the answers of an
        // earlier case still stored for the same contest, the categories window would not open and
        // the assertion on it below would fail.
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        const bool phone = c.modes.first() == QLatin1String("PH");
        int nr = 0;
        for (const QString& mode : c.modes) {
            ++nr;
            // One contact record serves every contest in the table: Count, info and Prefix are all
            // filled, so no case is refused for a missing exchange value. Phone contacts get
            // two-digit reports.
            add(nr, nr == 1 ? "DL1ABC" : "OH2XX",
                {{"mode", mode}, {"Count", "7"}, {"info", "100"}, {"Prefix", "DL"}, {"hisRST", phone ? "59" : "599"},
                 {"myRST", phone ? "57" : "579"}});
        }
        main_->ContestCombo->setText(QString::fromLatin1(c.contest));
        main_->DigiMode->clear();
        w->FlName->setText(QStringLiteral("mode.cbr"));
        // From the second case on MODE.CBR exists, and the question whether to replace it comes
        // before the final message. Its Yes must therefore be queued ahead of the OK.
        if (QFile::exists(QStringLiteral("MODE.CBR")))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        // The window offers the contacts' mode.
        for (ui::ComboBox* box : categories->Combo1) {
            if (box->accessibleName() == QLatin1String("Mode")) {
                EXPECT_EQ(box->currentText(), QLatin1String(c.category));
            }
        }
        categories->Command1_Click();
        ASSERT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
        const QStringList all = lines(QStringLiteral("MODE.CBR"));
        EXPECT_TRUE(all.contains(QStringLiteral("CONTEST: ") + QLatin1String(c.identifier))) << all.join(u'\n').toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("CATEGORY-MODE: ") + QLatin1String(c.category)))
            << all.join(u'\n').toStdString();
        // The mode stands at offset 11: "QSO: " takes five characters, the frequency five and a
        // space one, as in "QSO: 14025 CW".
        for (const QString& line : qsoLines(QStringLiteral("MODE.CBR")))
            EXPECT_EQ(line.mid(11, 2), QLatin1String(c.qsoMode)) << line.toStdString();
        EXPECT_EQ(cabrillocheck::problems(bytes(QStringLiteral("MODE.CBR"))), QStringList());
    }
}

// The band the last contest was given (10M, a single-band contest) is not
// offered where the contacts rule it out: ALL for contacts on several
// bands, the list's first for contacts on another band. It is offered for
// contacts on its band, and a band given for this contest is offered again.
TEST_F(CabrilloTest, TheBandCategoryOfferedIsTheContactsUnlessGivenForTheContest)
{
    struct Case
    {
        const char* name;
        QStringList bands;           // of the contacts
        const char* givenForContest; // the band given for this contest before; nullptr: none
        const char* offered;
    };
    const Case cases[] = {
        {"several bands", {"20", "40", "15"}, nullptr, "ALL"},
        {"another band", {"40", "40"}, nullptr, "ALL"},
        {"the last contest's band", {"10", "10"}, nullptr, "10M"},
        {"given for the contest", {"20", "40"}, "20M", "20M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        // The last contest, of one band, was given 10M.
        ASSERT_TRUE(cabrillocats::store(QStringLiteral("DARC 10m-Contest"), {{QStringLiteral("CATEGORY-BAND"), QStringLiteral("10M")}}));
        // Storing answers also makes that contest the last one answered. The DARC contest is
        // therefore stored again after CQ WW, so that 10M is still the last band given. Without
        // the second store the 20M could be offered merely as the latest answer, and the case
        // would not prove that the contest's own answer counts.
        if (c.givenForContest) {
            ASSERT_TRUE(cabrillocats::store(QStringLiteral("CQ World Wide DX Contest"),
                                            {{QStringLiteral("CATEGORY-BAND"), QLatin1String(c.givenForContest)}}));
            ASSERT_TRUE(cabrillocats::store(QStringLiteral("DARC 10m-Contest"), {{QStringLiteral("CATEGORY-BAND"), QStringLiteral("10M")}}));
        }
        int nr = 0;
        for (const QString& band : c.bands) {
            ++nr;
            add(nr, nr == 1 ? "DL1ABC" : "OH2XX", {{"Band", band}, {"Prefix", "DL"}});
        }
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        w->FlName->setText(QStringLiteral("band.cbr"));
        if (QFile::exists(QStringLiteral("BAND.CBR")))
            dialogs_->answer(ui::vbYes);
        // No OK is queued for a "Done" message, because this test only looks at the offer and
        // leaves the categories window by Command2_Click. A message at that point would be
        // reported as an unexpected dialog.
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        QString offered;
        for (ui::ComboBox* box : categories->Combo1)
            if (box->accessibleName() == QLatin1String("Band"))
                offered = box->currentText();
        EXPECT_EQ(offered.toStdString(), c.offered);
        categories->Command2_Click();
    }
}

// A contact without a value its QSO line needs is not written with a blank
// column (the checker would read the columns shifted): the file is refused
// and the message names the contact and what it lacks.
TEST_F(CabrilloTest, AContactLackingAnExchangeValueIsNamedAndNoFileIsWritten)
{
    // The first contact is complete and the second has an empty zone. The message has to count one
    // contact, name JA1XYZ by its number and call, and not mention DL1ABC; one faulty contact is
    // enough to keep the whole file from being written.
    add(1, "DL1ABC");
    add(2, "JA1XYZ", {{"CQzone", ""}});
    const QStringList said = write();
    EXPECT_FALSE(QFile::exists(QStringLiteral("OUT.CBR")));
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith(QStringLiteral("The Cabrillo file was not written: 1 contact(s)")))
        << said.last().toStdString();
    EXPECT_TRUE(said.last().contains(QStringLiteral("contact 2 JA1XYZ"))) << said.last().toStdString();
    EXPECT_FALSE(said.last().contains(QStringLiteral("DL1ABC"))) << said.last().toStdString();
}

TEST_F(CabrilloTest, HeaderTakesCategoriesPlaceholdersOperatorsAndOffTimes)
{
    // The record's column names do not match what they fill. CallSign holds the operator category,
    // CategoryOverlay holds the power class (the header shows CATEGORY-POWER: LOW, where the offer
    // would otherwise be HIGH) and ArrlSection ends up in LOCATION. The text <ADDRESS2> is a
    // placeholder that the writer replaces by OwnAddress2.
    setContest(QStringLiteral("CQ World Wide DX Contest"),
               {{"CallSign", "SINGLE-OP"}, {"CategoryOverlay", "LOW"}, {"ArrlSection", "CT"},
                {"Name", "<FIRSTNAME>"}, {"Address1", "1 Main St"}, {"Address2", "<ADDRESS2>"},
                {"SoapBox2", "Fun"}});
    OwnAddress2 = QStringLiteral("Town");
    // The parts of the address Setup keeps apart, and the own call's country.
    OwnCity = QStringLiteral("Boston");
    OwnState = QStringLiteral("MA");
    OwnZipCode = QStringLiteral("02101");
    // The country in the address is looked up from the own call, which needs the prefix database
    // in the program folder: W1XYZ gives United States of America.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
    // ABC is part of ABCD and comes after it, so a writer that searched for the name inside the
    // line built so far would lose it. The expected line lists both in the order of their first
    // contact and ABCD only once.
    add(1, "DL1ABC", {{"Operator", "ABCD"}, {"CQzone", "14"}});
    add(2, "DL2ABC", {{"Operator", "ABC"}, {"CQzone", "14"}});
    add(3, "DL3ABC", {{"Operator", "ABCD"}, {"CQzone", "14"}});
    platform::Database log(QStringLiteral("TEST.LG"));
    // The same off time is entered twice and both lines are expected: unlike operators, off times
    // are written one for one.
    for (int i = 0; i < 2; ++i)
        log.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                   "VALUES ('ABC', ?, '13:00', ?, '14:30')"),
                    {QDate(2024, 1, 5), QDate(2024, 1, 5)});
    log.close();
    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    // The first 23 lines are compared as a block, so their order is checked too. The soapbox line
    // follows at index 23, and only SoapBox2 was set for it.
    const QStringList header = lines("OUT.CBR").mid(0, 23);
    const QStringList expected = {"START-OF-LOG: 3.0",
                                  "LOCATION: CT",
                                  "CALLSIGN: W1XYZ",
                                  "CONTEST: CQ-WW-CW",
                                  "CATEGORY-OPERATOR: SINGLE-OP",
                                  "CATEGORY-ASSISTED: NON-ASSISTED",
                                  "CATEGORY-BAND: ALL",
                                  "CATEGORY-MODE: CW",
                                  "CATEGORY-POWER: LOW",
                                  "CATEGORY-STATION: FIXED",
                                  "CATEGORY-TRANSMITTER: ONE",
                                  "CLAIMED-SCORE: 1234",
                                  "CREATED-BY: Kestrion (QVK) " QVK_VERSION,
                                  "NAME: Ann Lee",
                                  "ADDRESS: 1 Main St",
                                  "ADDRESS: Town",
                                  "ADDRESS-CITY: Boston",
                                  "ADDRESS-STATE-PROVINCE: MA",
                                  "ADDRESS-POSTALCODE: 02101",
                                  "ADDRESS-COUNTRY: United States of America",
                                  "OPERATORS: ABCD ABC",
                                  "OFFTIME: 2024-01-05 1300 2024-01-05 1430",
                                  "OFFTIME: 2024-01-05 1300 2024-01-05 1430"};
    EXPECT_EQ(header, expected);
    EXPECT_EQ(lines("OUT.CBR").value(23), QStringLiteral("SOAPBOX: Fun"));
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

// The box of a category in the categories window.
ui::ComboBox* categoryBox(CabrilloCategoriesF* w, const char* caption)
{
    // Boxes are found by their accessible name, which carries the question's caption. A null
    // result means that the contest does not ask this question.
    for (ui::ComboBox* box : w->Combo1)
        if (box->accessibleName() == QLatin1String(caption))
            return box;
    return nullptr;
}

// Picks an answer as the operator would and fails if the question or the value is not offered. The
// ASSERT macros need a function returning void, and they leave only this helper: the calling test
// goes on, so later failures may just be the result of the first.
void choose(CabrilloCategoriesF* w, const char* caption, const char* value)
{
    ui::ComboBox* box = categoryBox(w, caption);
    ASSERT_NE(box, nullptr) << caption;
    const int at = box->findText(QString::fromLatin1(value));
    ASSERT_GE(at, 0) << caption << " " << value;
    box->setListIndex(at);
}

// Reads a golden file with the program's version put in place of @VERSION@, so the files need no
// edit when the version changes. A missing fixture gives an empty list, which fails the comparison
// with the written file.
QStringList goldenLines(const QString& name)
{
    QFile f(qvktest::fixture(QStringLiteral("cabrillo/") + name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out = QString::fromLatin1(f.readAll()).replace(QLatin1String("@VERSION@"), QLatin1String(QVK_VERSION))
                          .split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// One golden file per contest the rule book scores, written through the
// window with the categories answered in its categories window, and read
// back by the independent checker (tags, values, the QSO template's field
// count and columns).
TEST_F(CabrilloTest, GoldenFilesOfTheRuleBookContests)
{
    OwnState = QStringLiteral("CT");
    struct Case
    {
        const char* contest;
        const char* golden;
        // Fills the log for the case. It is a function because the contacts must go in only after
        // the loop has emptied the log of the case before.
        std::function<void()> log;
        QList<QPair<const char*, const char*>> answers;
        QStringList captions; // the questions the window asks
    };
    // The seven questions that all these contests ask, in the order of the boxes. Overlay is added
    // only in the cases of contests that offer it, so the comparison also shows a question that is
    // asked where it should not be.
    const QStringList allBut = {"Operator", "Assisted", "Band", "Mode", "Power", "Station", "Transmitter"};
    const Case cases[] = {
        {"CQ World Wide DX Contest", "cq-ww-cw.cbr",
         [] {
             add(1, "DL1ABC", {{"CQzone", "14"}});
             add(2, "JA1XYZ", {{"CQzone", "25"}, {"Band", "15"}, {"Freq", "21025.10"}, {"Time", "15:31:07"}});
             add(3, "DL1ABC", {{"CQzone", "14"}, {"dupe", true}, {"hisRST", QVariant()}, {"myRST", ""}});
             add(4, "VE3ABC", {{"CQzone", "4"}, {"Band", "40"}, {"Freq", "7012.00"}, {"Date", QDate(2024, 1, 6)}});
             add(5, "LU1ABC", {{"CQzone", "13"}, {"Band", "80"}, {"Freq", "3525.00"}, {"Date", QDate(2024, 1, 6)},
                               {"Time", "2:05:00"}});
         },
         {{"Power", "LOW"}, {"Assisted", "ASSISTED"}, {"Overlay", "CLASSIC"}}, allBut + QStringList{"Overlay"}},
        {"CQ WPX Contest", "cq-wpx-cw.cbr",
         [] {
             add(1, "DL1ABC", {{"Count", "1"}});
             add(2, "OH2XX", {{"Count", "345"}, {"Freq", "7012.00"}, {"Band", "40"}});
             add(3, "OH2XX", {{"Count", "346"}, {"dupe", true}, {"hisRST", ""}, {"myRST", QVariant()}});
             // NR is 4 and SentNr is 13, so the golden file shows which of the two numbers the
             // line sends.
             add(4, "ON4ZZ", {{"Count", "9"}, {"SentNr", "13"}});
         },
         {{"Power", "QRP"}, {"Overlay", "TB-WIRES"}}, allBut + QStringList{"Overlay"}},
        {"ARRL DX Contest DX (Non DX)", "arrl-dx-cw.cbr",
         [] {
             add(1, "DL1ABC", {{"info", "100"}});
             add(2, "JA1XYZ", {{"info", "KW"}, {"Band", "15"}, {"Freq", "21030.00"}});
             add(3, "JA1XYZ", {{"info", "KW"}, {"Band", "15"}, {"Freq", "21030.00"}, {"dupe", true},
                               {"hisRST", QVariant()}, {"myRST", QVariant()}});
         },
         {{"Power", "HIGH"}, {"Transmitter", "TWO"}, {"Operator", "MULTI-OP"}}, allBut},
        {"CQ 160 Meter Contest", "cq-160-cw.cbr",
         [] {
             add(1, "K9ABC", {{"Prefix", "IL"}, {"Band", "160"}, {"Freq", "1825.00"}});
             add(2, "DL1ABC", {{"Prefix", "DL"}, {"Band", "160"}, {"Freq", "1830.50"}, {"Time", "23:59:59"}});
             add(3, "K9ABC", {{"Prefix", "IL"}, {"Band", "160"}, {"Freq", "1825.00"}, {"dupe", true},
                              {"hisRST", QVariant()}, {"myRST", QVariant()}});
         },
         {{"Power", "LOW"}}, allBut},
        // BARTG's exchange is the report, the serial and the time: the line
        // sends the contact's time after the serial and gives the time
        // received after the serial received.
        {"BARTG HF RTTY Contest", "bartg-rtty.cbr",
         [] {
             // The time received (1404) differs from the time of the contact (14:05), so the two
             // sides can not be mixed up unnoticed. In the second contact the seconds, 14:07:50,
             // put cutting and rounding to the minute apart.
             add(1, "DL1ABC", {{"mode", "RY"}, {"Count", "5"}, {"Info", "1404"}, {"Freq", "14085.00"}});
             add(2, "K5XYZ", {{"mode", "RY"}, {"Count", "212"}, {"Info", "1407"}, {"Band", "40"}, {"Freq", "7045.00"},
                              {"Time", "14:07:50"}});
         },
         {{"Power", "LOW"}}, allBut + QStringList{"Overlay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        // Only the log is emptied here and CABRILLO.CAT stays. Each contest appears once in the
        // table, so its first write still asks for the categories, and the second write further
        // down relies on the answers just stored.
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        c.log();
        main_->ContestCombo->setText(QString::fromLatin1(c.contest));
        const QString file = QString::fromLatin1(c.golden);
        w->FlName->setText(file);
        w->Command1_Click();
        // The first file of a contest asks its categories.
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        QStringList captions;
        for (ui::ComboBox* box : categories->Combo1)
            captions << box->accessibleName();
        EXPECT_EQ(captions, c.captions);
        for (const auto& [caption, value] : c.answers)
            choose(categories, caption, value);
        dialogs_->answer(ui::vbOK);
        categories->Command1_Click();
        EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
        const QStringList written = lines(file.toUpper());
        EXPECT_EQ(written, goldenLines(file)) << written.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(cabrillocheck::problems(bytes(file.toUpper())), QStringList());
        // The second file of the contest asks nothing and writes the same.
        dialogs_->answer(ui::vbYes).answer(ui::vbOK);
        // Yes replaces the file of the first run and OK closes the final message. The categories
        // window must not load, and the same lines must come out, which shows that the stored
        // answers give the same header as the ones just chosen.
        w->Command1_Click();
        EXPECT_FALSE(ui::isLoaded<CabrilloCategoriesF>());
        EXPECT_EQ(lines(file.toUpper()), written);
    }
}

// The fields of a QSO line by the sponsor's template: the date and time
// part, then the own call and the exchange sent, then the call and the
// exchange received. Most sponsors name the common template (a report and
// the exchange); the others are listed by their contest name.
int templateFields(const QString& identifier, const QStringList& exchangeFields, bool report)
{
    // The counts leave out the "QSO:" tag. An entry is needed wherever the general formula below
    // would not match the sponsor's template, for instance because the contest sends no report.
    static const QHash<QString, int> named = {
        {"ARRL-SS-CW", 14},   {"ARRL-SS-SSB", 14}, // nr prec check section
        {"ARRL-VHF-JAN", 8},  {"STEW-PERRY", 8},    // grid
        {"ARRL-VHF-JUN", 8},  {"ARRL-VHF-SEP", 8},  {"ARRL-UHF-AUG", 8}, {"CQ-VHF", 8},
        {"CW-OPS", 10},       {"CW-OPEN", 10},      // name and number
        {"CQ-WW-RTTY", 12},                         // zone and state
        {"IARU-HF", 10},                            // zone or society, one field
        {"ARRL-FD", 10},      {"WFD", 10},          // class and section, no report
        {"NAQP-CW", 10},      {"NAQP-SSB", 10},     // name and place, no report
        {"NAQP-RTTY", 10},
        {"NA-SPRINT-CW", 12}, {"NA-SPRINT-SSB", 12}, // serial, name and place, no report
    };
    if (named.contains(identifier))
        return named.value(identifier);
    // Frequency, mode, date and time make 4, and each side adds its call, a report if there is
    // one, and the exchange fields. With a report and one exchange field that is 4 + 2 * 3 = 10;
    // without the report it is 8.
    return 4 + 2 * (1 + (report ? 1 : 0) + int(exchangeFields.size()));
}

// Every shipped definition writes a file: one contact with its exchange
// typed, the own station set up, the categories and the exchange sent
// answered as the window offers them (a sent value the window cannot guess
// typed in). The QSO line has the sponsor's template's field count and the
// independent checker takes the file.
TEST_F(CabrilloTest, EveryShippedDefinitionWritesItsTemplatesFieldCount)
{
    OwnState = QStringLiteral("CT");
    OwnCounty = QStringLiteral("HAR");
    OwnGrid = QStringLiteral("FN31PR");
    OwnItuZone = QStringLiteral("8");
    platform::Database contests(QStringLiteral("CONTEST.MDB"));
    QList<QPair<QString, QHash<QString, QVariant>>> definitions;
    {
        // All records are copied out first, with lower-case keys so that lookups do not depend on
        // the spelling of the columns. The block ends the recordset before the database is closed,
        // and the database is closed before the window is used in the loop.
        platform::Recordset rs = contests.openDynaset(QStringLiteral("SELECT * FROM Contest"));
        for (; !rs.eof(); rs.MoveNext()) {
            QHash<QString, QVariant> r;
            for (const platform::FieldInfo& f : rs.fields())
                r.insert(f.name.toLower(), rs.field(f.name));
            definitions.append({conv::Nz(r.value("contest")), r});
        }
    }
    contests.close();
    // A fixed count, because a loop over an empty or shortened table would pass without testing
    // anything. It has to be changed whenever a definition is added or removed.
    ASSERT_EQ(definitions.size(), 266);
    // Contests that exchange no report and have to be told apart by their name here. The flag only
    // matters for those that templateFields does not list by identifier.
    static const QSet<QString> noReport = {"California QSO Party", "Michigan QSO Party", "Pennsylvania QSO Party",
                                           "NCCCSprint Ladder", "Phone Fray", "ARRL Rookie Roundup"};
    for (const auto& [contest, record] : definitions) {
        SCOPED_TRACE(contest.toStdString());
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        // Each contest is answered afresh (a file of 257 answered contests
        // would only slow the run down).
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        // The exchange typed, each column in the LOG field the entry writes it to.
        Fields typed{{"Call", "K9ABC"}};
        QStringList exchange;
        // These four column numbers of the definition name the LOG fields of the received
        // exchange. An empty one is skipped, and so is a field already named by another column: it
        // would stand twice in the INSERT and be counted twice in the expected number of fields.
        for (const int n : {7, 10, 11, 12}) {
            const QString field = conv::Nz(record.value(QStringLiteral("col%1field").arg(n))).trimmed();
            if (field.isEmpty() || exchange.contains(field, Qt::CaseInsensitive))
                continue;
            exchange << field;
            const QString f = field.toLower();
            typed << QPair<QString, QVariant>(field, f == "grid" ? "EN52" : f == "name" ? "BOB" : f == "prefix" ? "IL" : "5");
        }
        add(1, "K9ABC", typed);
        main_->ContestCombo->setText(contest);
        w->FlName->setText(QStringLiteral("table.cbr"));
        if (QFile::exists("TABLE.CBR"))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        if (auto* categories = ui::ifLoaded<CabrilloCategoriesF>(); categories && categories->isVisible()) {
            // An editable box that is still empty is a sent value the window could not work out
            // from the station's data. Any text will do, since only the number of fields is
            // checked.
            for (ui::ComboBox* box : categories->Combo1)
                if (box->isEditable() && box->currentText().trimmed().isEmpty())
                    box->setEditText(QStringLiteral("72"));
            categories->Command1_Click();
        }
        // value() gives an empty string for an index outside the list, so a run without any
        // message fails here with a readable comparison, where last() needs a list that is not
        // empty.
        ASSERT_EQ(dialogs_->prompts().value(dialogs_->prompts().size() - 1), QStringLiteral("Done"));
        const QByteArray file = bytes("TABLE.CBR");
        const QString identifier = conv::Nz(record.value("contestname")).trimmed();
        // The log holds one contact, so the list must have exactly one entry; this checks the
        // number of QSO lines together with their field count.
        EXPECT_EQ(cabrillocheck::qsoFieldCounts(file),
                  QList<int>{templateFields(identifier, exchange, !noReport.contains(contest))})
            << QString::fromLatin1(file).toStdString();
        EXPECT_EQ(cabrillocheck::problems(file), QStringList());
    }
}

// The checker itself finds what a robot refuses: no categories, a line
// laid out by widths the template does not have (the old CQ 160 layout), a
// blank column.
TEST(CabrilloCheck, FindsTheFaultsItIsFor)
{
    const QByteArray file = "START-OF-LOG: 3.0\r\nCALLSIGN: W1XYZ\r\nCONTEST: CQ-160-CW\r\n"
                            "QSO:   1825 CW  2024-01-05  1405  W1XYZ          599  CT   K9ABC          579  IL\r\n"
                            "QSO:  1825 CW 2024-01-05 1405 W1XYZ         599 CT     K9ABC             IL\r\n"
                            "END-OF-LOG:\r\n";
    const QString found = cabrillocheck::problems(file).join(u'|');
    // Looks for each expected fault in the joined report. Further findings do not fail the test,
    // since the short file has other gaps as well.
    for (const char* p : {"no CATEGORY-OPERATOR:", "no CATEGORY-POWER:", "line 4: field 1 (1825) is not in its column",
                          "line 5: 9 QSO fields"})
        EXPECT_TRUE(found.contains(QLatin1String(p))) << p << " in " << found.toStdString();
}

TEST(CabrilloCategories, QuestionsFollowTheContestsRulesAndOfferTheLastAnswers)
{
    // Turns each question into one short text for comparison. mid(9) cuts off "CATEGORY-", so a
    // question with a single choice reads "BAND=160M". A value list that starts with an empty
    // entry, meaning the question may be left open, reads "OVERLAY=/CLASSIC".
    const auto tags = [](const QList<cabrillocats::Question>& q) {
        QStringList out;
        for (const cabrillocats::Question& one : q)
            out << one.tag.mid(9) + u'=' + one.values.join(u'/');
        return out;
    };
    const QStringList cq160 = tags(cabrillocats::questionsFor(QStringLiteral("CQ 160 Meter Contest"), "CQ-160-SSB"));
    EXPECT_TRUE(cq160.contains(QStringLiteral("BAND=160M")));
    EXPECT_TRUE(cq160.contains(QStringLiteral("MODE=SSB")));
    EXPECT_FALSE(cq160.join(u' ').contains(QLatin1String("OVERLAY")));
    // The IARU HF World Championship keeps its HQ stations' category.
    const QStringList iaru = tags(cabrillocats::questionsFor(QStringLiteral("IARU HF World Championship"), "IARU-HF"));
    EXPECT_TRUE(iaru.filter(QStringLiteral("STATION=")).join(u' ').contains(QLatin1String("/HQ/")));
    // Each contest of the rule book offers its own bands.
    EXPECT_TRUE(tags(cabrillocats::questionsFor(QStringLiteral("Stew Perry Topband Distance Challenge"), "STEW-PERRY"))
                    .contains(QStringLiteral("BAND=160M")));
    EXPECT_TRUE(tags(cabrillocats::questionsFor(QStringLiteral("WAEDX Contest"), "DARC-WAEDC-CW"))
                    .contains(QStringLiteral("BAND=ALL/80M/40M/20M/15M/10M")));
    // The Field Day's bands above 2 m by their frequencies, and the source
    // of its power, which its multiplier of 5 needs.
    const QStringList fieldDay = tags(cabrillocats::questionsFor(QStringLiteral("ARRL Field Day"), "ARRL-FD"));
    EXPECT_TRUE(fieldDay.contains(QStringLiteral("BAND=ALL/160M/80M/40M/20M/15M/10M/6M/2M/222/432/902/1.2G")))
        << fieldDay.join(u' ').toStdString();
    EXPECT_EQ(fieldDay.filter(QStringLiteral("SOURCE=COMMERCIAL/GENERATOR/BATTERY")).size(), 1);
    // With an empty identifier the general list is offered, MIXED included, where a contest with
    // one mode has only that mode to choose.
    const QStringList other = tags(cabrillocats::questionsFor(QStringLiteral("NAQP CW"), ""));
    EXPECT_TRUE(other.contains(QStringLiteral("MODE=MIXED/CW/SSB/RTTY/DIGI/FM")));
    EXPECT_TRUE(other.filter(QStringLiteral("OVERLAY=/CLASSIC")).size() == 1);

    const auto q = cabrillocats::questionsFor(QStringLiteral("CQ World Wide DX Contest"), "CQ-WW-SSB");
    // Three sources of answers compete, and each holds something the others do not. The stored
    // answer beats the record (QRP over LOW), the record is matched without regard to case
    // ("multi-op" gives MULTI-OP), and the last answers fill what is left. An answer that the
    // question does not list is passed over, as with CW and 6M here.
    const cabrillocats::Answers stored{{"CATEGORY-POWER", "QRP"}};
    const cabrillocats::Answers record{{"CATEGORY-POWER", "LOW"}, {"CATEGORY-OPERATOR", "multi-op"}};
    const cabrillocats::Answers last{{"CATEGORY-ASSISTED", "ASSISTED"}, {"CATEGORY-MODE", "CW"},
                                     {"CATEGORY-BAND", "6M"}};
    const cabrillocats::Answers a = cabrillocats::offered(q, stored, record, last);
    EXPECT_EQ(a.value("CATEGORY-POWER"), QStringLiteral("QRP"));        // this contest's own
    EXPECT_EQ(a.value("CATEGORY-OPERATOR"), QStringLiteral("MULTI-OP")); // the record's
    EXPECT_EQ(a.value("CATEGORY-ASSISTED"), QStringLiteral("ASSISTED")); // the last given
    EXPECT_EQ(a.value("CATEGORY-MODE"), QStringLiteral("SSB"));         // the contest has one mode
    EXPECT_EQ(a.value("CATEGORY-BAND"), QStringLiteral("ALL"));         // 6 m is no band of it
    EXPECT_EQ(a.value("CATEGORY-OVERLAY"), QString());
    // A question left open gives an empty answer, and no header line is written for it.
    EXPECT_FALSE(cabrillocats::lines(q, a).join(u' ').contains(QLatin1String("OVERLAY")));
}

// The power category of the station's power by the contest's classes:
// QRP to 5 W, low power to 100 W (150 W in the ARRL's HF contests).
TEST(CabrilloCategories, PowerCategoryFollowsTheStationsPowerAndTheContestsClasses)
{
    // The table sits on the borders of the classes: 5 is QRP and 5.5 is LOW, 100 is LOW and 101 is
    // HIGH, and 150 is HIGH in CQ WW but LOW in ARRL DX. Units are read too, so "1.5 kW" counts as
    // 1500 W. Text without a number, an empty string and 0 give no category at all.
    const struct
    {
        const char* power;
        const char* contest;
        const char* category;
    } cases[] = {
        {"100", "CQ-WW-CW", "LOW"},     {"100W", "CQ-WPX-SSB", "LOW"}, {"101", "CQ-160-CW", "HIGH"},
        {"150", "CQ-WW-SSB", "HIGH"},   {"150", "ARRL-DX-CW", "LOW"},  {"151 w", "ARRL-160", "HIGH"},
        {"100", "IARU-HF", "LOW"},      {"5", "CQ-WW-CW", "QRP"},      {"5.5", "CQ-WW-CW", "LOW"},
        {"1.5 kW", "CQ-WW-CW", "HIGH"}, {"1500", "", "HIGH"},          {"50", "", "LOW"},
        {"", "CQ-WW-CW", ""},           {"KW", "CQ-WW-CW", ""},        {"0", "CQ-WW-CW", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cabrillocats::powerCategory(QString::fromLatin1(c.power), QString::fromLatin1(c.contest)),
                  QLatin1String(c.category))
            << c.power << " " << c.contest;
}

// The categories window offers the power class of the station's power
// (100 W is low power in CQ WW), over the last answers of another contest.
TEST_F(CabrilloTest, CategoriesOfferThePowerClassOfTheStationsPower)
{
    add(1, "DL1ABC");
    // Another contest's HIGH is the last answer on file. With 100 W the offer must still be LOW,
    // so the station's power has to win over it.
    ASSERT_TRUE(cabrillocats::store(QStringLiteral("CQ WPX Contest"), {{"CATEGORY-POWER", "HIGH"}}));
    for (const auto& [power, offered] : {std::pair{"100", "LOW"}, std::pair{"1000", "HIGH"}, std::pair{"5", "QRP"}}) {
        DefaultPower = QString::fromLatin1(power);
        w->FlName->setText(QStringLiteral("OUT.CBR"));
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        EXPECT_EQ(categoryBox(categories, "Power")->Text(), QLatin1String(offered)) << power;
        // The window is dropped without being answered, so nothing is stored for CQ WW and the
        // next power value is asked about afresh.
        ui::unload<CabrilloCategoriesF>();
    }
}

// Tests of the answers file alone: they need a folder of their own and the helpers to read and
// write files there, but no window or log.
class CabrilloAnswersFile : public qvktest::ProgramFolderTest
{
};

// Keeping a contest's answers rewrites the file: the other sections come
// back as they were read, a tag of other letters than ASCII among them.
TEST_F(CabrilloAnswersFile, KeepingAnswersKeepsTheOtherSectionsAsRead)
{
    // The file mixes what a rewrite could spoil: a tag in small letters, a tag with the Latin-1
    // byte B5, and a section with an empty name. The hex escape ends at the letter O, which is no
    // hex digit; a letter from A to F in its place would be taken into the escape.
    writeFile(QStringLiteral("CABRILLO.CAT"), "[CQ WPX Contest]\r\ncategory-power=low\r\nCATEGORY-\xb5ODE=CW\r\n"
                                              "[]\r\nCATEGORY-MODE=SSB\r\n");
    // Tags come back in upper case while values stay as they stand ("low"). The micro sign must
    // stay as it is: its Unicode capital is a Greek letter outside Latin-1, which could not be
    // written back as the same byte.
    const cabrillocats::Answers wpx{{"CATEGORY-POWER", "low"}, {QStringLiteral("CATEGORY-\u00b5ODE"), "CW"}};
    EXPECT_EQ(cabrillocats::stored(QStringLiteral("CQ WPX Contest")), wpx);
    const cabrillocats::Answers ww{{"CATEGORY-MODE", "CW"}, {"CATEGORY-POWER", "HIGH"}};
    ASSERT_TRUE(cabrillocats::store(QStringLiteral("CQ World Wide DX Contest"), ww));
    EXPECT_EQ(cabrillocats::stored(QStringLiteral("CQ WPX Contest")), wpx);
    EXPECT_EQ(cabrillocats::stored(QStringLiteral("CQ World Wide DX Contest")), ww);
    EXPECT_EQ(cabrillocats::last(), ww);
    // Compares the raw bytes on disk, since the reads above would also succeed if the file had
    // been saved in another encoding that the reader understands.
    EXPECT_TRUE(readFile(QStringLiteral("CABRILLO.CAT")).contains("\r\nCATEGORY-\xb5ODE=CW\r\n"));
}

TEST(CabrilloValues, OperatorsAreComparedAsWholeEntriesInEitherOrder)
{
    QStringList ops;
    // ABC appears twice and is also the beginning of ABCD, while AB is the beginning of both. Only
    // the exact repeat is dropped, and the order of first entry is kept.
    for (const char* name : {"ABC", "ABCD", "ABC", "AB"})
        cabrillo::addOperator(ops, QString::fromLatin1(name));
    EXPECT_EQ(cabrillo::operatorsLine(ops, "X"), QStringLiteral("OPERATORS: ABC ABCD AB"));
    // The second argument is used only when the list is empty, and the third only when the second
    // is blank, a lone space included. If all of them are empty the result is an empty string and
    // not a bare tag.
    EXPECT_EQ(cabrillo::operatorsLine({}, "K1A K1B"), QStringLiteral("OPERATORS: K1A K1B"));
    EXPECT_EQ(cabrillo::operatorsLine({}, ""), QString());
    EXPECT_EQ(cabrillo::operatorsLine({}, " ", QStringLiteral("W1XYZ")), QStringLiteral("OPERATORS: W1XYZ"));
}

TEST_F(CabrilloTest, RefusalsLeaveNoFile)
{
    struct Case
    {
        const char* what;
        QString contest;
        Fields change;
        QString message;
    };
    // The messages are compared in full, exactly as the program builds them, so a change of
    // wording there needs the same change here. Each case breaks the setup at another point: no
    // record, zero columns, a tag the writer does not know and a null column count.
    const Case cases[] = {
        {"not set up", "No Such Test", {}, "Contest No Such TestNot set up."},
        {"no template", "ARRL 160 Meter Contest", {{"NumCols", 0}},
         "The contest ARRL 160 Meter Contest has no Cabrillo QSO line layout. Enter its columns in the contest setup "
         "first."},
        {"unknown tag", "CQ World Wide DX Contest", {{"Out7", "<ZONE>"}},
         "There is an invalid value in the contest setup. The value is <ZONE>"},
        {"no column count", "CQ WPX Contest", {{"NumCols", QVariant()}},
         "Error. File creation aborted. Possible problem with contest setup"},
    };
    add(1, "DL1ABC");
    for (const Case& c : cases) {
        // The edits of the records pile up over the loop, which does no harm because each case
        // uses a contest of its own.
        setContest(c.contest, c.change);
        main_->ContestCombo->setText(c.contest);
        EXPECT_EQ(write().last(), c.message) << c.what;
        EXPECT_FALSE(QFile::exists("OUT.CBR")) << c.what;
    }
}

TEST_F(CabrilloTest, FileThatCanNotBeCreatedIsReported)
{
    add(1, "DL1ABC");
    const QStringList shown = write(QStringLiteral("nofolder/out.cbr"));
    ASSERT_EQ(shown.size(), 1);
    // Only the file name is put in upper case; the folder stays as it was typed. The single entry
    // in the list shows that the run stops at this message.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The file nofolder/OUT.CBR can not be created"))) << shown[0].toStdString();
}

TEST_F(CabrilloTest, ClosingTheWindowDuringTheWriteStopsWithoutTheEndLine)
{
    add(1, "DL1ABC");
    add(2, "DL2ABC");
    // The timer is set before the write and fires when the writer lets events be processed, so the
    // window is closed in the middle of the run. This depends on the writer handling events while
    // it works; without that the close would come only after the file was finished.
    QTimer::singleShot(0, [] { ui::form<CabrilloF>()->CloseF_Click(); });
    const QStringList shown = write();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Error. File creation aborted. Possible problem with contest setup")});
    EXPECT_FALSE(ui::isLoaded<CabrilloF>());
    // The part written so far stays on disk, but without its END-OF-LOG: line, so it can be told
    // from a complete file.
    EXPECT_FALSE(lines("OUT.CBR").contains(QStringLiteral("END-OF-LOG:")));
    EXPECT_TRUE(lines("OUT.CBR").contains(QStringLiteral("START-OF-LOG: 3.0")));
    // The flag is static and outlives the window. If it stayed set after a run that was cut short,
    // it would still be set for the next window.
    EXPECT_FALSE(CabrilloF::Running);
}

TEST_F(CabrilloTest, SecondWriteDuringARunIsRefused)
{
    add(1, "DL1ABC");
    QStringList inner;
    // Calls the writer again from inside the running write. The list is captured by reference and
    // filled before write() returns, so it holds the messages shown up to the refusal. Two dialogs
    // come up in this test, the refusal and the final "Done", which is why one more OK is queued
    // before write() adds its own.
    QTimer::singleShot(0, [this, &inner] {
        w->CreateFile();
        inner = dialogs_->prompts();
    });
    dialogs_->answer(ui::vbOK);
    write();
    EXPECT_EQ(inner.value(0), QStringLiteral("A Cabrillo file is being written. Try again when it is done."));
    EXPECT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
    EXPECT_TRUE(lines("OUT.CBR").contains(QStringLiteral("END-OF-LOG:")));
}

// The file offered is named after the open log (an export of another log
// never offers the file of this one), and replacing a file asks with No as
// the default answer.
TEST_F(CabrilloTest, WindowProposesTheLogsNameAndAsksBeforeReplacing)
{
    // This reads the name before anything is typed, so it is the one the window chose when SetUp
    // made it.
    EXPECT_EQ(w->FlName->text(), QStringLiteral("TEST.CBR"));
    QFile f(QStringLiteral("TEST.CBR"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    dialogs_->answer(ui::vbNo);
    w->Command1_Click();
    // The old content must be untouched after No, which also shows that the file is not opened for
    // writing before the question is answered.
    EXPECT_EQ(bytes("TEST.CBR"), QByteArray("old"));
    EXPECT_EQ(dialogs_->prompts().value(0), QStringLiteral("TEST.CBR Exists.\nDo you want to continue? "));
    ASSERT_FALSE(dialogs_->shown().empty());
    EXPECT_TRUE(dialogs_->shown().front().style & ui::vbDefaultButton2);
    // The dupe sheet window takes its name from the own call when it is made. Any loaded one is
    // therefore dropped before the call is changed, and the call goes into the name in its own
    // letter case.
    ui::unload<DupeShF>();
    OwnCall = QStringLiteral("k1ab");
    EXPECT_EQ(ui::form<DupeShF>()->FlName->text(), QStringLiteral("DUPEk1ab.LOG"));
}

TEST(DupeSheet, CallsGoIntoTheirLetterColumnsOncePerBand)
{
    // The entries cover the rules for finding a column: K1AB and W1AW go by the letter after the
    // digit, DL1ABC and WK1AB by their first letter, and 4X1AA by its second character. DL1ABC is
    // there twice on 20 m and once on 40 m, so two entries must remain.
    const QList<dupesheet::Contact> log = {
        {"4X1AA", "20"}, {"AB", "20"},   {"DL1ABC", "20"}, {"DL1ABC", "20"}, {"DL1ABC", "40"},
        {"K1AB", "20"},  {"W1AW", "17"}, {"WK1AB", "20"},  {"k1xx", "20"}};
    const QString all = QString::fromLatin1(dupesheet::sheet(log, true));
    const QStringList lines = all.split(QStringLiteral("\r\n"));
    // Block 1 (A-G): K1AB and W1AW under A (their suffix), DL1ABC twice
    // under D (two bands); 4X1AA goes under X (its second character).
    EXPECT_EQ(lines[0], QStringLiteral("A         B         C         D         E         F         G         "));
    EXPECT_EQ(lines[1], QString("--------- ").repeated(7));
    // Each column is ten characters wide and a block has seven, so a row is 70 long. Column D
    // starts at 30, and DL1ABC with its 34 trailing spaces fills the row to the end.
    EXPECT_EQ(lines[2], QStringLiteral("K1AB                          DL1ABC") + QString(34, u' '));
    EXPECT_EQ(lines[3].left(10), QStringLiteral("W1AW      "));
    EXPECT_EQ(lines[3].mid(30, 10), QStringLiteral("DL1ABC    "));
    // The first row of a block comes two lines after its heading, with the rule between them. In
    // the block from V on, column V is empty, WK1AB stands under W and 4X1AA under X.
    EXPECT_EQ(lines.indexOf(QRegularExpression(QStringLiteral("^V .*"))) + 2,
              lines.indexOf(QRegularExpression(QStringLiteral("^ {10}WK1AB {5}4X1AA.*"))));
    EXPECT_TRUE(all.contains(QStringLiteral("WK1AB")));   // not taken for K1AB's tail
    EXPECT_TRUE(all.contains(QStringLiteral("W1AW")));    // 17 m in the all-bands sheet
    EXPECT_FALSE(all.contains(QStringLiteral("k1xx")));   // small letter: not placed

    // With false the sheet has one part per band, headed even when the band has no contacts, as
    // 160 m shows here. The contact on 17 m has no part and is left out, although the sheet over
    // all bands includes it.
    const QString perBand = QString::fromLatin1(dupesheet::sheet(log, false));
    EXPECT_TRUE(perBand.startsWith(QStringLiteral("Band 160 Meters\r\n")));
    EXPECT_EQ(perBand.count(QStringLiteral("DL1ABC")), 2);
    EXPECT_FALSE(perBand.contains(QStringLiteral("W1AW")));
    const qsizetype band40 = perBand.indexOf(QStringLiteral("Band 40 Meters"));
    const qsizetype band20 = perBand.indexOf(QStringLiteral("Band 20 Meters"));
    // The first DL1ABC must stand between the headings of 40 and 20 m: the parts run from the long
    // bands to the short ones, and each holds only its own contacts.
    EXPECT_LT(band40, perBand.indexOf(QStringLiteral("DL1ABC")));
    EXPECT_LT(perBand.indexOf(QStringLiteral("DL1ABC")), band20);
}

TEST(DupeSheet, EmptyLogGivesHeadingsAndBlankClosingLines)
{
    const QStringList lines = QString::fromLatin1(dupesheet::sheet({}, true)).split(QStringLiteral("\r\n"));
    const QStringList expected = {QStringLiteral("A         B         C         D         E         F         G         "),
                                  QString("--------- ").repeated(7),
                                  QString(70, u' ')};
    EXPECT_EQ(lines.mid(0, 3), expected);
    // Block 4: heading, rule, a row of 50 spaces, an empty line; then the end.
    EXPECT_EQ(lines.mid(9), (QStringList{QStringLiteral("V         W         X         Y         Z         "),
                                         QString("--------- ").repeated(5), QString(50, u' '), QString(), QString(),
                                         QString()}));
}

TEST_F(CabrilloTest, DupeSheetWindowWritesTheLayoutOfDupeIgnoreBand)
{
    add(1, "DL1ABC");
    add(2, "DL1ABC", {{"Band", "40"}});
    // The Cabrillo window is closed first, so w must not be used in the rest of this test.
    ui::unload<CabrilloF>();
    auto* d = ui::form<DupeShF>();
    d->FlName->setText(QStringLiteral("dupe.log"));
    // The main window's setting for dupes regardless of band selects the sheet over all bands: the
    // file does not start with a "Band" heading, yet a call worked on two bands is still listed
    // twice.
    main_->DupIF->setValue(1);
    dialogs_->answer(ui::vbOK);
    d->Command1_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Done")});
    EXPECT_EQ(QString::fromLatin1(bytes("DUPE.LOG")).count(QStringLiteral("DL1ABC")), 2);
    EXPECT_FALSE(bytes("DUPE.LOG").startsWith("Band"));
}

// Sweepstakes: the precedence sent is the one of the categories answered,
// the check the one typed in the categories window, the section the
// station's; the contact's power column plays no part.
TEST_F(CabrilloTest, SweepstakesSendsThePrecedenceCheckAndSectionOfTheStation)
{
    OwnState = QStringLiteral("CT");
    struct Case
    {
        QList<QPair<const char*, const char*>> answers;
        const char* precedence;
    };
    // Each row is the smallest set of answers that leads to its letter; the questions it does not
    // name keep what the window offers. For a single operator the power decides (A, B or Q), but
    // assisted operation gives U even at low power, and several operators give M.
    const Case cases[] = {
        {{{"Power", "LOW"}}, "A"},
        {{{"Power", "HIGH"}}, "B"},
        {{{"Power", "QRP"}}, "Q"},
        {{{"Power", "LOW"}, {"Assisted", "ASSISTED"}}, "U"},
        {{{"Operator", "MULTI-OP"}}, "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precedence);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        // Every received value is different from the one sent (serial 12 against 001, check 85
        // against 72, section IL against CT), so swapped sides would show. The power column holds
        // KW, which must not turn up in the line.
        add(1, "K9ABC", {{"Count", "12"}, {"info", "A"}, {"Info1", "85"}, {"Prefix", "IL"}, {"power", "KW"}});
        main_->ContestCombo->setText(QStringLiteral("ARRL November Sweepstakes"));
        w->FlName->setText(QStringLiteral("ss.cbr"));
        if (QFile::exists(QStringLiteral("SS.CBR")))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        for (const auto& [caption, value] : c.answers)
            choose(categories, caption, value);
        QStringList captions;
        bool checkAsked = false;
        // Fills the one value that the window can not know, the check. The flag proves that it was
        // asked at all; otherwise the failure would show only later, in the QSO line.
        for (ui::ComboBox* box : categories->Combo1) {
            captions << box->accessibleName();
            if (box->isEditable() && box->currentText().trimmed().isEmpty()) {
                box->setEditText(QStringLiteral("72"));
                checkAsked = true;
            }
        }
        EXPECT_TRUE(checkAsked) << captions.join(u'|').toStdString();
        categories->Command1_Click();
        ASSERT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
        const QStringList qso = qsoLines(QStringLiteral("SS.CBR"));
        ASSERT_EQ(qso.size(), 1);
        const QStringList fields = qso.first().split(u' ', Qt::SkipEmptyParts);
        // "QSO:" and the sponsor's fourteen fields.
        ASSERT_EQ(fields.size(), 15) << qso.first().toStdString();
        // After splitting, index 0 is "QSO:", 1 to 4 are frequency, mode, date and time, and 5 is
        // the own call. The exchange sent is therefore at 6 to 9, and the other station's call and
        // exchange at 10 to 14.
        EXPECT_EQ(fields.mid(6, 4), (QStringList{"001", QLatin1String(c.precedence), "72", "CT"}))
            << qso.first().toStdString();
        EXPECT_EQ(fields.mid(10, 5), (QStringList{"K9ABC", "12", "A", "85", "IL"})) << qso.first().toStdString();
    }
}

// The REF Contest's lines carry what each side sends by the REF's rules: a
// French station its department (typed as the exchange sent) and no
// serial, any other station its serial; what was received is the worked
// station's department or serial, each in the one exchange column.
TEST_F(CabrilloTest, RefLinesCarryTheDepartmentOrTheSerialEachSideSends)
{
    struct Case
    {
        const char* own;
        const char* sentAnswer; // typed into the sent exchange's box; nullptr: as offered
        const char* worked;
        const char* received;
        QStringList sent;  // the own call and the exchange sent
        QStringList heard; // the call and the exchange received
    };
    // The first two rows keep the French station and change who is worked, to show that the
    // department sent does not depend on the other side. The third is a station outside France,
    // whose box is left as offered and whose line carries the serial 001 from the contact's number
    // 1.
    const Case cases[] = {
        {"F5QAA", "75", "F6ABC", "33", {"F5QAA", "599", "75"}, {"F6ABC", "579", "33"}},
        {"F5QAA", "75", "W1ABC", "123", {"F5QAA", "599", "75"}, {"W1ABC", "579", "123"}},
        {"W1XYZ", nullptr, "F5ABC", "75", {"W1XYZ", "599", "001"}, {"F5ABC", "579", "75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " works " + c.worked);
        platform::Database(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG"));
        QFile::remove(QStringLiteral("CABRILLO.CAT"));
        // The call is changed after the window was made, so the writer has to use the value in
        // force at the click.
        OwnCall = QLatin1String(c.own);
        add(1, QLatin1String(c.worked), {{"Info", QLatin1String(c.received)}});
        main_->ContestCombo->setText(QStringLiteral("REF Contest"));
        w->FlName->setText(QStringLiteral("ref.cbr"));
        if (QFile::exists(QStringLiteral("REF.CBR")))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        ASSERT_TRUE(categories && categories->isVisible());
        int sentBoxes = 0;
        for (ui::ComboBox* box : categories->Combo1)
            if (box->accessibleName().startsWith(QLatin1String("Sent "))) {
                // The boxes of the exchange sent have captions that start with "Sent ". Counting
                // them checks that a station is asked for its department or its serial, but not
                // for both.
                ++sentBoxes;
                if (c.sentAnswer)
                    box->setEditText(QLatin1String(c.sentAnswer));
            }
        EXPECT_EQ(sentBoxes, 1) << "one exchange is sent";
        categories->Command1_Click();
        ASSERT_EQ(dialogs_->prompts().last(), QStringLiteral("Done"));
        const QStringList qso = qsoLines(QStringLiteral("REF.CBR"));
        ASSERT_EQ(qso.size(), 1);
        const QStringList fields = qso.first().split(u' ', Qt::SkipEmptyParts);
        // "QSO:", frequency, mode, date, time, then each side.
        ASSERT_EQ(fields.size(), 11) << qso.first().toStdString();
        // The own call, report and exchange stand at 5 to 7 and the other side's at 8 to 10, so
        // each side has exactly one exchange column after its report.
        EXPECT_EQ(fields.mid(5, 3), c.sent) << qso.first().toStdString();
        EXPECT_EQ(fields.mid(8, 3), c.heard) << qso.first().toStdString();
    }
}

}  // namespace cabrillotest
