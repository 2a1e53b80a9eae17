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
#include "interchange/LogToolWindows.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QTimer>
#include <memory>

namespace {

using Fields = QList<QPair<QString, QVariant>>;

class CabrilloTest : public qvktest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qvktest::seedContestData();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
        main_->TotalScore->setCaption(QStringLiteral(" 1234"));
        main_->DigiMode->setText(QStringLiteral("RY"));
        OwnCall = QStringLiteral("W1XYZ");
        OwnCqZone = QStringLiteral("5");
        OwnFirstName = QStringLiteral("Ann");
        OwnLastName = QStringLiteral("Lee");
        w = ui::form<CabrilloF>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        MainWindowTest::TearDown();
    }
    static void add(int nr, const QString& call, const Fields& more = {})
    {
        Fields f{{"NR", nr},          {"Call", call},           {"Band", "20"},     {"mode", "CW"},
                 {"Freq", "14025.50"}, {"Date", QDate(2024, 1, 5)}, {"Time", "14:05"}, {"hisRST", "599"},
                 {"myRST", "579"},     {"Operator", "W1XYZ"}};
        for (const auto& m : more) {
            auto it = std::find_if(f.begin(), f.end(), [&](const auto& e) { return e.first == m.first; });
            if (it != f.end())
                it->second = m.second;
            else
                f << m;
        }
        QStringList names, marks;
        QVariantList values;
        for (const auto& [name, value] : f) {
            names << name;
            marks << QStringLiteral("?");
            values << value;
        }
        platform::Database(QStringLiteral("TEST.LG"))
            .execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
    }
    static void setContest(const QString& contest, const Fields& fields)
    {
        platform::Database db(QStringLiteral("CONTEST.MDB"));
        for (const auto& [name, value] : fields)
            db.execute(QStringLiteral("UPDATE Contest SET \"%1\" = ? WHERE Contest = ?").arg(name), {value, contest});
    }
    // Write File answered as the operator would; the messages shown.
    QStringList write(const QString& name = QStringLiteral("out.cbr"))
    {
        w->FlName->setText(name);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        return dialogs_->prompts();
    }
    static QByteArray bytes(const QString& name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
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

    CabrilloF* w = nullptr;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

} // namespace

TEST(CabrilloValues, FieldsTakeTheirCabrilloForms)
{
    struct Case
    {
        const char* what;
        QString got;
        const char* want;
    };
    const Case cases[] = {
        {"two decimals", cabrillo::frequencyValue("14025.50"), "14025"},
        {"four digits", cabrillo::frequencyValue(" 7025.5 "), "7025"},
        {"no decimal point", cabrillo::frequencyValue("3525"), "3525"},
        {"two metres", cabrillo::frequencyValue("144200.00"), "144200"},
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

TEST_F(CabrilloTest, CqWwFileHoldsOneLinePerValidContactAndPassesTheChecker)
{
    add(1, "DL1ABC", {{"CQzone", "14"}, {"Prefix", "ON_"}});
    add(2, "DL1ABC", {{"CQzone", "14"}, {"dupe", true}, {"Freq", "14030.00"}});
    add(3, "-K1AB", {{"CQzone", "5"}});
    add(4, "JA1XYZ", {{"CQzone", "25"}, {"invalid", true}});
    add(5, "VE3ABC", {{"CQzone", "4"}, {"mode", "SSB"}, {"Freq", "3750.00"}, {"Date", QDate(2024, 1, 6)},
                      {"Time", "9:05:00"}, {"hisRST", "59"}, {"myRST", "57"}});
    add(6, "LU1ABCDEFGHIJKLM/P", {{"CQzone", "13"}, {"Operator", "K2ABC"}});

    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    const QStringList expected = {
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 5      DL1ABC        579 14",
        "QSO: 14030 CW 2024-01-05 1405 W1XYZ         599 5      DL1ABC        579 14",
        "QSO:  3750 PH 2024-01-06 0905 W1XYZ         59  5      VE3ABC        57  4",
        "QSO: 14025 CW 2024-01-05 1405 W1XYZ         599 5      LU1ABCDEFGHIJKLM/P 579 13",
    };
    EXPECT_EQ(qsoLines("OUT.CBR"), expected);
    const QStringList all = lines("OUT.CBR");
    EXPECT_EQ(all.first(), QStringLiteral("START-OF-LOG: 3.0"));
    EXPECT_TRUE(all.contains(QStringLiteral("CALLSIGN: W1XYZ")));
    EXPECT_TRUE(all.contains(QStringLiteral("CONTEST: CQ-WW-CW")));
    EXPECT_TRUE(all.contains(QStringLiteral("CLAIMED-SCORE: 1234")));
    EXPECT_TRUE(all.contains(QStringLiteral("OPERATORS: W1XYZ K2ABC")));
    EXPECT_TRUE(all.contains(QStringLiteral("NAME: Ann Lee")));
    EXPECT_EQ(all.last(), QStringLiteral("END-OF-LOG:"));
    EXPECT_TRUE(all.filter(QRegularExpression(QStringLiteral("^(CATEGORY|ARRL-SECTION):"))).isEmpty());
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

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
    main_->ContestCombo->setText(QStringLiteral("CQ WWDX RTTY"));
    main_->DigiMode->clear();
    OwnState = QStringLiteral("CT");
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

TEST_F(CabrilloTest, HeaderTakesCategoriesPlaceholdersOperatorsAndOffTimes)
{
    setContest(QStringLiteral("CQ World Wide DX Contest"),
               {{"CallSign", "SINGLE-OP"}, {"CategoryOverlay", "LOW"}, {"ArrlSection", "CT"},
                {"Name", "<FIRSTNAME>"}, {"Address1", "1 Main St"}, {"Address2", "<ADDRESS2>"},
                {"SoapBox2", "Fun"}});
    OwnAddress2 = QStringLiteral("Town");
    add(1, "DL1ABC", {{"Operator", "ABCD"}});
    add(2, "DL2ABC", {{"Operator", "ABC"}});
    add(3, "DL3ABC", {{"Operator", "ABCD"}});
    platform::Database log(QStringLiteral("TEST.LG"));
    for (int i = 0; i < 2; ++i)
        log.execute(QStringLiteral("INSERT INTO Offtime (Operator, StartDate, StartTime, EndDate, EndTime) "
                                   "VALUES ('ABC', ?, '13:00', ?, '14:30')"),
                    {QDate(2024, 1, 5), QDate(2024, 1, 5)});
    log.close();
    EXPECT_EQ(write(), QStringList{QStringLiteral("Done")});
    const QStringList header = lines("OUT.CBR").mid(0, 14);
    const QStringList expected = {"START-OF-LOG: 3.0",
                                  "LOCATION: CT",
                                  "CALLSIGN: W1XYZ",
                                  "CONTEST: CQ-WW-CW",
                                  "CATEGORY-OPERATOR: SINGLE-OP",
                                  "CATEGORY-POWER: LOW",
                                  "CLAIMED-SCORE: 1234",
                                  "CREATED-BY: KESTRION",
                                  "NAME: Ann Lee",
                                  "ADDRESS: 1 Main St",
                                  "ADDRESS: Town",
                                  "OPERATORS: ABCD ABC",
                                  "OFFTIME: 2024-01-05 1300 2024-01-05 1430",
                                  "OFFTIME: 2024-01-05 1300 2024-01-05 1430"};
    EXPECT_EQ(header, expected);
    EXPECT_EQ(lines("OUT.CBR").value(14), QStringLiteral("SOAPBOX: Fun"));
    EXPECT_EQ(cabrillocheck::problems(bytes("OUT.CBR")), QStringList());
}

TEST(CabrilloValues, OperatorsAreComparedAsWholeEntriesInEitherOrder)
{
    QStringList ops;
    for (const char* name : {"ABC", "ABCD", "ABC", "AB"})
        cabrillo::addOperator(ops, QString::fromLatin1(name));
    EXPECT_EQ(cabrillo::operatorsLine(ops, "X"), QStringLiteral("OPERATORS: ABC ABCD AB"));
    EXPECT_EQ(cabrillo::operatorsLine({}, "K1A K1B"), QStringLiteral("OPERATORS: K1A K1B"));
    EXPECT_EQ(cabrillo::operatorsLine({}, ""), QString());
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
    const Case cases[] = {
        {"not set up", "No Such Test", {}, "Contest No Such TestNot set up."},
        {"no template", "ARRL 160 Meter Contest", {},
         "The contest ARRL 160 Meter Contest has no Cabrillo QSO line layout. Enter its columns in the contest setup "
         "first."},
        {"unknown tag", "CQ World Wide DX Contest", {{"Out7", "<ZONE>"}},
         "There is an invalid value in the contest setup. The value is <ZONE>"},
        {"no column count", "CQ WPX Contest", {{"NumCols", QVariant()}},
         "Error. File creation aborted. Possible problem with contest setup"},
    };
    add(1, "DL1ABC");
    for (const Case& c : cases) {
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
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The file nofolder/OUT.CBR can not be created"))) << shown[0].toStdString();
}

TEST_F(CabrilloTest, ClosingTheWindowDuringTheWriteStopsWithoutTheEndLine)
{
    add(1, "DL1ABC");
    add(2, "DL2ABC");
    QTimer::singleShot(0, [] { ui::form<CabrilloF>()->CloseF_Click(); });
    const QStringList shown = write();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Error. File creation aborted. Possible problem with contest setup")});
    EXPECT_FALSE(ui::isLoaded<CabrilloF>());
    EXPECT_FALSE(lines("OUT.CBR").contains(QStringLiteral("END-OF-LOG:")));
    EXPECT_TRUE(lines("OUT.CBR").contains(QStringLiteral("START-OF-LOG: 3.0")));
    EXPECT_FALSE(CabrilloF::Running);
}

TEST_F(CabrilloTest, SecondWriteDuringARunIsRefused)
{
    add(1, "DL1ABC");
    QStringList inner;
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
    EXPECT_EQ(w->FlName->text(), QStringLiteral("TEST.CBR"));
    QFile f(QStringLiteral("TEST.CBR"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    dialogs_->answer(ui::vbNo);
    w->Command1_Click();
    EXPECT_EQ(bytes("TEST.CBR"), QByteArray("old"));
    EXPECT_EQ(dialogs_->prompts().value(0), QStringLiteral("TEST.CBR Exists. \rDo you want to continue? "));
    ASSERT_FALSE(dialogs_->shown().empty());
    EXPECT_TRUE(dialogs_->shown().front().style & ui::vbDefaultButton2);
    ui::unload<DupeShF>();
    OwnCall = QStringLiteral("k1ab");
    EXPECT_EQ(ui::form<DupeShF>()->FlName->text(), QStringLiteral("DUPEk1ab.LOG"));
}

TEST(DupeSheet, CallsGoIntoTheirLetterColumnsOncePerBand)
{
    const QList<dupesheet::Contact> log = {
        {"4X1AA", "20"}, {"AB", "20"},   {"DL1ABC", "20"}, {"DL1ABC", "20"}, {"DL1ABC", "40"},
        {"K1AB", "20"},  {"W1AW", "17"}, {"WK1AB", "20"},  {"k1xx", "20"}};
    const QString all = QString::fromLatin1(dupesheet::sheet(log, true));
    const QStringList lines = all.split(QStringLiteral("\r\n"));
    // Block 1 (A-G): K1AB and W1AW under A (their suffix), DL1ABC twice
    // under D (two bands); 4X1AA goes under X (its second character).
    EXPECT_EQ(lines[0], QStringLiteral("A         B         C         D         E         F         G         "));
    EXPECT_EQ(lines[1], QString("--------- ").repeated(7));
    EXPECT_EQ(lines[2], QStringLiteral("K1AB                          DL1ABC") + QString(34, u' '));
    EXPECT_EQ(lines[3].left(10), QStringLiteral("W1AW      "));
    EXPECT_EQ(lines[3].mid(30, 10), QStringLiteral("DL1ABC    "));
    EXPECT_EQ(lines.indexOf(QRegularExpression(QStringLiteral("^V .*"))) + 2,
              lines.indexOf(QRegularExpression(QStringLiteral("^ {10}WK1AB {5}4X1AA.*"))));
    EXPECT_TRUE(all.contains(QStringLiteral("WK1AB")));   // not taken for K1AB's tail
    EXPECT_TRUE(all.contains(QStringLiteral("W1AW")));    // 17 m in the all-bands sheet
    EXPECT_FALSE(all.contains(QStringLiteral("k1xx")));   // small letter: not placed

    const QString perBand = QString::fromLatin1(dupesheet::sheet(log, false));
    EXPECT_TRUE(perBand.startsWith(QStringLiteral("Band 160 Meters\r\n")));
    EXPECT_EQ(perBand.count(QStringLiteral("DL1ABC")), 2);
    EXPECT_FALSE(perBand.contains(QStringLiteral("W1AW")));
    const qsizetype band40 = perBand.indexOf(QStringLiteral("Band 40 Meters"));
    const qsizetype band20 = perBand.indexOf(QStringLiteral("Band 20 Meters"));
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
    ui::unload<CabrilloF>();
    auto* d = ui::form<DupeShF>();
    d->FlName->setText(QStringLiteral("dupe.log"));
    main_->DupIF->setValue(1);
    dialogs_->answer(ui::vbOK);
    d->Command1_Click();
    EXPECT_EQ(dialogs_->prompts(), QStringList{QStringLiteral("Done")});
    EXPECT_EQ(QString::fromLatin1(bytes("DUPE.LOG")).count(QStringLiteral("DL1ABC")), 2);
    EXPECT_FALSE(bytes("DUPE.LOG").startsWith("Band"));
}
