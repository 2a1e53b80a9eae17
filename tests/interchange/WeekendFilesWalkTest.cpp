// A weekend of a station in Boston as its operator works it, from a fresh
// start: everyday contacts on the Daily Log page with names in five
// languages, a CQ 160 evening on the entry screen, the Cabrillo file of the
// contest, more everyday contacts and another program's file imported, and
// the whole log exported as ADIF. Each file is read as its receiver reads
// it, field by field: the ADIF file by adif-parser-ts (counting characters
// and counting bytes) and by a reader that counts bytes, the Cabrillo file
// by the sponsor's template. And the claimed score of an IARU HF log is the
// score the program shows after it re-scored the log.
#include "core/LoggedContactSupport.h"
#include "entry/EntryWalk.h"
#include "interchange/AdifConformance.h"
#include "interchange/AdifWindowSupport.h"
#include "interchange/CabrilloConformance.h"

#include "interchange/adif/ADIF.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "core/startup/SetDef.h"
#include "platform/Convert.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

using namespace loggedtest;

// Types text into the box that holds the cursor, one key event per
// character through the program's own key handling, letters beyond Latin-1
// among them (the keyboard of a Polish or a Japanese operator).
void typeText(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no field has the focus for " << text.toStdString();
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
}

// An everyday contact of the Daily Log page.
struct Everyday
{
    const char* call;
    const char* name;    // as typed (UTF-8)
    const char* memo;    // as typed, "" for none
    const char* freq;    // typed into the frequency box, "" for the band set
    const char* adifName; // NAME in the file, "" for none
    const char* comment;  // COMMENT in the file, "" for none
};

// A contact of the contest, on the entry screen.
struct ContestContact
{
    const char* call;
    const char* exchange;
};

class WeekendFilesWalkTest : public LoggedContactFixture
{
protected:
    Kestrion* startInBoston()
    {
        return start(qvktest::crlf({"FIRSTNAME=Ann", "LASTNAME=Lee", "ADDRESS1=1 Main St", "CITY=Boston", "STATE=MA",
                                    "ZIPCODE=02101", "CQZONE=5", "ITUZONE=8", "POWER=100"}));
    }
    // The Daily Log page's contact: the page cleared by F4, the call, Tab
    // into the name, the note, the frequency where one is given, F2.
    void logEveryday(const Everyday& c)
    {
        showPage(0);
        click(main_->CallSign);
        key(Qt::Key_F4);
        ASSERT_TRUE(main_->CallSign->hasFocus()) << focused();
        type(c.call);
        key(Qt::Key_Tab);
        ASSERT_TRUE(main_->Handle->hasFocus()) << focused();
        typeText(QString::fromUtf8(c.name));
        if (*c.freq)
            retype(main_->freq, c.freq);
        // The note is written on the Memo Pad page.
        if (*c.memo) {
            showPage(1);
            click(main_->MemoRcv);
            typeText(QString::fromUtf8(c.memo));
        }
        key(Qt::Key_F2);
    }
    // The entry screen's contacts on the frequency typed into its call field.
    void logContest(const char* freq, std::initializer_list<ContestContact> contacts)
    {
        showPage(2);
        entry_ = entryInFront();
        clickCallField();
        enter(freq);
        for (const ContestContact& c : contacts)
            keyContact(c.call, c.exchange);
    }
    // Create Cabrillo File from the File menu: no check of suspected
    // problems, the score re-calculated (that and the multiplier columns'
    // update confirmed), the file named, Write File, the categories taken as
    // offered (asked once, the first time); the file's lines.
    QStringList writeCabrillo(const QString& name, bool categoriesAsked = true)
    {
        dialogs_.answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbYes);
        if (!categoriesAsked)
            dialogs_.answer(ui::vbOK);
        main_->Cabrillo_File->trigger();
        QApplication::processEvents();
        CabrilloF* w = ui::ifLoaded<CabrilloF>();
        EXPECT_TRUE(w && w->isVisible());
        if (!w)
            return {};
        retype(w->FlName, name.toLatin1().constData());
        click(w->Command1);
        if (!categoriesAsked)
            return writtenLines(name);
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        EXPECT_TRUE(categories && categories->isVisible());
        if (!categories)
            return {};
        dialogs_.answer(ui::vbOK);
        click(categories->Command1);
        return writtenLines(name);
    }
    // The lines of a file written, once "Done" was said.
    QStringList writtenLines(const QString& name)
    {
        EXPECT_EQ(dialogs_.prompts().value(dialogs_.prompts().size() - 1), QStringLiteral("Done"));
        QStringList lines = QString::fromLatin1(readFile(name)).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    ui::ScriptedDialogs dialogs_;
};

// The fields of a record as adif-parser-ts gives them, names in capitals.
QMap<QString, QString> fieldsOf(const QJsonObject& r)
{
    QMap<QString, QString> out;
    for (auto it = r.begin(); it != r.end(); ++it)
        out.insert(it.key().toUpper(), it.value().toString());
    return out;
}

// The claimed score a Cabrillo file's header gives.
QString claimedScore(const QStringList& lines)
{
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("CLAIMED-SCORE: ")))
            return l.mid(15);
    return {};
}

} // namespace

TEST_F(WeekendFilesWalkTest, EachFileReadsAsItsReceiverReadsIt)
{
    if (qvktest::nodeToolsMissing())
        GTEST_SKIP() << "node or the npm package adif-parser-ts is missing (scripts/install-node-tools.sh)";
    startInBoston();
    ASSERT_EQ(main_->ContestCombo->Text(), QStringLiteral("CQ 160 Meter Contest"));
    // The main window takes every letter typed in capitals.
    const Everyday saturday[] = {
        {"sp9abc", "Łukasz", "tnx fer FT4 – 73", "", "LUKASZ", "TNX FER FT4 - 73"},
        {"ea4abc", "José", "", "", "JOSE", ""},
        {"dl1abc", "Jürgen", "Grüße", "", "JURGEN", "GRUSSE"},
        {"ok1abc", "Jiří", "", "7030", "JIRI", ""},
        {"ja1abc", "山田太郎", "よろしく", "", "", ""},
    };
    for (const Everyday& c : saturday)
        logEveryday(c);
    // Saturday evening: CQ 160 on the entry screen. A station of the USA
    // sends its state.
    const ContestContact evening[] = {{"w1aw", "CT"}, {"dl2abc", "14"}, {"ve3abc", "ON"}};
    logContest("1830", {evening[0], evening[1], evening[2]});
    ASSERT_EQ(records(log()), 8);

    // The Cabrillo file of the evening, sent after the contest: the header
    // from the station's settings, one QSO line per contest contact.
    const QStringList cabrillo = writeCabrillo(QStringLiteral("WEEKEND.CBR"));
    EXPECT_EQ(cabrillocheck::problems(readFile(QStringLiteral("WEEKEND.CBR"))), QStringList());
    for (const char* line : {"CALLSIGN: K1ABC", "CONTEST: CQ-160-CW", "CATEGORY-BAND: 160M", "CATEGORY-MODE: CW",
                             "CATEGORY-POWER: LOW", "NAME: Ann Lee", "ADDRESS: 1 Main St", "ADDRESS-CITY: Boston",
                             "ADDRESS-STATE-PROVINCE: MA", "ADDRESS-POSTALCODE: 02101",
                             "ADDRESS-COUNTRY: United States of America", "LOCATION: MA"})
        EXPECT_TRUE(cabrillo.contains(QLatin1String(line))) << line << "\n" << cabrillo.join(u'\n').toStdString();
    EXPECT_EQ(conv::Val(claimedScore(cabrillo)), std::round(conv::Val(main_->TotalScore->Caption())));
    const QStringList qso = cabrillo.filter(QRegularExpression(QStringLiteral("^QSO:")));
    ASSERT_EQ(qso.size(), 3) << cabrillo.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(evening[i].call);
        const Record r = recordOf(log(), QString::fromLatin1(evening[i].call).toUpper());
        // QSO: freq mo date time call rst exch call rst exch
        const QStringList fields = qso[i].split(u' ', Qt::SkipEmptyParts).mid(1);
        const QStringList expected = {QStringLiteral("1830"),
                                      QStringLiteral("CW"),
                                      r.value(QStringLiteral("date")).toDate().toString(QStringLiteral("yyyy-MM-dd")),
                                      text(r, "Time").left(5).remove(u':'),
                                      QStringLiteral("K1ABC"),
                                      QStringLiteral("599"),
                                      QStringLiteral("MA"),
                                      QString::fromLatin1(evening[i].call).toUpper(),
                                      QStringLiteral("599"),
                                      QLatin1String(evening[i].exchange)};
        EXPECT_EQ(fields, expected) << qso[i].toStdString();
    }

    // Sunday: another everyday contact on 15 m, then the contacts another
    // program logged, imported with its exchange field taken into Info.
    const Everyday sunday = {"f5abc", "François", "", "21074", "FRANCOIS", ""};
    logEveryday(sunday);
    const char* const ft8 =
        "OtherLog ADIF export\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:8>OtherLog <EOH>\r\n"
        "<CALL:6>EA6DEF <QSO_DATE:8>20260308 <TIME_ON:6>101500 <BAND:3>20m <FREQ:9>14.074000 <MODE:3>FT8 "
        "<RST_SENT:3>-10 <RST_RCVD:3>-12 <APP_OTHERLOG_EXCHANGE1:3>ABC <NAME:4>Joan <NAME_INTL:4>Joan <EOR>\r\n"
        "<CALL:6>JA3XYZ <QSO_DATE:8>20260308 <TIME_ON:6>102000 <BAND:3>20m <FREQ:9>14.074000 <MODE:3>FT8 "
        "<RST_SENT:3>-05 <RST_RCVD:3>-08 <APP_OTHERLOG_RATING:1>4 <EOR>\r\n"
        "<CALL:6>ZS6ABC <QSO_DATE:8>20260308 <TIME_ON:6>103000 <BAND:3>17m <FREQ:9>18.100000 <MODE:3>FT8 "
        "<RST_SENT:3>+02 <RST_RCVD:3>-01 <EOR>\r\n";
    writeFile(QStringLiteral("FT8.ADI"), ft8);
    main_->ImpAdifF->trigger();
    ImpADIF* import = ui::ifLoaded<ImpADIF>();
    ASSERT_TRUE(import && import->isVisible());
    retype(import->FlName, "FT8.ADI");
    retype(import->Text2, "<APP_OTHERLOG_EXCHANGE1:");
    import->Combo1->setText(QStringLiteral("Info"));
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {}; // the reload's notes of the contest set-up
    dialogs_.answer(ui::vbYes).answer(ui::vbOK);
    click(import->Command1);
    ASSERT_EQ(records(log()), 12);

    // The whole log exported from the File menu.
    main_->Export_ADIF->trigger();
    ADIF* exportWindow = ui::ifLoaded<ADIF>();
    ASSERT_TRUE(exportWindow && exportWindow->isVisible());
    retype(exportWindow->FlName, "WEEKEND.ADI");
    dialogs_.answer(ui::vbOK);
    click(exportWindow->Command1);
    EXPECT_EQ(dialogs_.prompts().last(), QStringLiteral("Done"));

    // The file is ASCII with counts that agree: a reader of bytes finds no
    // fault, and readers of characters and of bytes read the same values.
    const QByteArray file = readFile(QStringLiteral("WEEKEND.ADI"));
    const adifcheck::Result check = adifcheck::check(file, {QStringLiteral("APP_OTHERLOG_EXCHANGE1")});
    EXPECT_TRUE(check.problems.isEmpty()) << check.problems.join(u'\n').toStdString();
    const QJsonArray read = qvktest::readByAdifParserEitherWay(path(QStringLiteral("WEEKEND.ADI")));
    ASSERT_EQ(read.size(), 12);
    ASSERT_EQ(check.records.size(), 12);

    const QList<Record> stored = storedRecords(log());
    for (int i = 0; i < 12; ++i) {
        const QMap<QString, QString> r = fieldsOf(read[i].toObject());
        const Record& s = stored[i];
        const QString call = text(s, "Call");
        SCOPED_TRACE(call.toStdString());
        // The byte-counting reader reads the same value of every field.
        for (const adifcheck::Field& f : check.records[i])
            EXPECT_EQ(r.value(f.name), QString::fromLatin1(f.value)) << f.name.toStdString();
        EXPECT_EQ(r.value("CALL"), call);
        EXPECT_EQ(r.value("QSO_DATE"), s.value(QStringLiteral("date")).toDate().toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(r.value("TIME_ON"), text(s, "Time").remove(u':'));
        EXPECT_DOUBLE_EQ(r.value("FREQ").toDouble() * 1000, conv::Val(text(s, "Freq")));
        EXPECT_FALSE(r.contains("GRIDSQUARE")) << "no locator was typed or given";
        EXPECT_FALSE(r.contains("NAME_INTL"));
        EXPECT_FALSE(r.value("DXCC").isEmpty());
        EXPECT_FALSE(r.value("COUNTRY").isEmpty());
        const bool everyday = i < 5 || i == 8;
        const bool contest = i >= 5 && i < 8;
        if (everyday) {
            const Everyday& c = i < 5 ? saturday[i] : sunday;
            EXPECT_EQ(r.value("NAME"), QLatin1String(c.adifName));
            EXPECT_EQ(r.contains("NAME"), *c.adifName != 0);
            EXPECT_EQ(r.value("COMMENT").toStdString(), c.comment) << text(s, "memo").toStdString();
            EXPECT_EQ(r.contains("COMMENT"), *c.comment != 0);
            EXPECT_EQ(r.value("MODE"), QStringLiteral("CW"));
        }
        if (contest) {
            EXPECT_EQ(r.value("CONTEST_ID"), QStringLiteral("CQ-160-CW"));
            EXPECT_EQ(r.value("STX_STRING"), QStringLiteral("MA"));
            EXPECT_EQ(r.value("SRX_STRING"), QLatin1String(evening[i - 5].exchange));
            EXPECT_EQ(r.value("BAND"), QStringLiteral("160M"));
        } else {
            for (const char* none : {"CONTEST_ID", "STX_STRING", "SRX_STRING", "STX"})
                EXPECT_FALSE(r.contains(QLatin1String(none))) << none << " " << r.value(QLatin1String(none)).toStdString();
        }
    }
    // The other program's fields go out under their own names.
    EXPECT_EQ(fieldsOf(read[9].toObject()).value("APP_OTHERLOG_EXCHANGE1"), QStringLiteral("ABC"));
    EXPECT_EQ(fieldsOf(read[9].toObject()).value("NAME"), QStringLiteral("Joan"));
    EXPECT_EQ(fieldsOf(read[10].toObject()).value("APP_OTHERLOG_RATING"), QStringLiteral("4"));
    // The entities by the names of their DXCC entities.
    const std::pair<int, const char*> countries[] = {{0, "Poland"}, {3, "Czech Republic"}, {4, "Japan"},
                                                     {9, "Balearic Islands"}, {11, "South Africa"}};
    for (const auto& [at, country] : countries)
        EXPECT_EQ(fieldsOf(read[at].toObject()).value("COUNTRY"), QLatin1String(country)) << at;
}

// IARU HF: the claimed score of the Cabrillo file is the score the main
// window shows once the log is re-scored before the file is made.
TEST_F(WeekendFilesWalkTest, TheClaimedScoreOfIaruHfIsTheScoreShownAfterTheRescore)
{
    startInBoston();
    useLog("IARU");
    chooseContest("IARU HF World Championship");
    // The ITU zone (column 7) and the zone or society sent (column 10), each
    // typed at the box the cursor stops at.
    const struct
    {
        const char* call;
        const char* zone;
        const char* sent;
    } contacts[] = {{"dl1abc", "28", "28"}, {"w1aw", "8", "8"}, {"dk0hq", "28", "DARC"}};
    for (const auto& [call, zone, sent] : contacts) {
        SCOPED_TRACE(call);
        const qvktest::KeyedWalk walk = qvktest::enterByKeys(
            entry_,
            {QString::fromLatin1(call), QStringLiteral("20"),
             {{7, QString::fromLatin1(zone)}, {10, QString::fromLatin1(sent)}}},
            [this] { return records(log()); });
        ASSERT_TRUE(walk.logged) << walk.stuckAt.toStdString();
    }
    ASSERT_EQ(records(log()), 3);
    const QStringList cabrillo = writeCabrillo(QStringLiteral("IARU.CBR"));
    EXPECT_EQ(cabrillocheck::problems(readFile(QStringLiteral("IARU.CBR"))), QStringList());
    ASSERT_FALSE(claimedScore(cabrillo).isEmpty()) << cabrillo.join(u'\n').toStdString();
    EXPECT_EQ(conv::Val(claimedScore(cabrillo)), std::round(conv::Val(main_->TotalScore->Caption())))
        << main_->TotalScore->Caption().toStdString();
    EXPECT_EQ(cabrillo.filter(QRegularExpression(QStringLiteral("^QSO:"))).size(), 3) << cabrillo.join(u'\n').toStdString();
}

// A station that gives its name and address in Setup and saves, in the
// set-up window of the Defaults menu and in the one the start shows a
// station not yet set up: the next Cabrillo file's header holds them,
// without a restart of the program.
TEST_F(WeekendFilesWalkTest, TheCabrilloHeaderTakesTheNameAndAddressJustSavedInSetup)
{
    start(qvktest::crlf({"FIRSTNAME=", "LASTNAME=", "ADDRESS1=", "CITY=Boston", "STATE=MA", "CQZONE=5", "ITUZONE=8",
                         "POWER=100"}));
    logContest("1830", {{"w1aw", "CT"}});
    ASSERT_EQ(records(log()), 1);
    const struct
    {
        const char* way;
        bool fromMenu;
        const char *first, *last, *address, *file;
    } ways[] = {{"the start's set-up window", false, "Ann", "Lee", "1 Main St", "START.CBR"},
                {"Setup from the Defaults menu", true, "Bo", "Ek", "2 Elm St", "MENU.CBR"}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        if (w.fromMenu) {
            main_->defaults->trigger();
        } else {
            // As the start shows it when the settings name no call.
            SetupEditing = kFalse;
            ui::form<SetDef>()->Show();
        }
        QApplication::processEvents();
        SetDef* setup = ui::ifLoaded<SetDef>();
        ASSERT_TRUE(setup && setup->isVisible());
        retype(setup->FName, w.first);
        retype(setup->LName, w.last);
        retype(setup->Addr1, w.address);
        click(setup->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(ui::isLoaded<SetDef>()) << dialogs_.prompts().join(u'|').toStdString();
        const QStringList cabrillo = writeCabrillo(QString::fromLatin1(w.file), !w.fromMenu);
        for (const QString& line : {QStringLiteral("NAME: %1 %2").arg(w.first, w.last),
                                    QStringLiteral("ADDRESS: %1").arg(w.address), QStringLiteral("ADDRESS-CITY: Boston")})
            EXPECT_TRUE(cabrillo.contains(line)) << line.toStdString() << "\n" << cabrillo.join(u'\n').toStdString();
    }
}
