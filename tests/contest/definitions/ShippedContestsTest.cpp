// Every contest shipped in CONTEST.MDB chosen in turn on a station that is
// set up, as an operator does: the choice, the RUN and S&P message sets and
// a rescan each run without a single message box (the dialog service fails
// the test on any dialog), and the sets the choice made are the contest's.
#include "core/StartupSupport.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/definitions/SetFile.h"
#include "entry/InpScreen.h"
#include "interchange/cabrillo/Cabrillo.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "sending/MessageTags.h"

namespace {

class ShippedContestsTest : public qvktest::OperatedStationFixture
{
};

// Each record of the shipped CONTEST.MDB: its contest name, and its fields
// by their names in small letters.
QList<QPair<QString, QHash<QString, QVariant>>> contestRecordsOfTheShippedDatabase()
{
    QList<QPair<QString, QHash<QString, QVariant>>> definitions;
    platform::Database contests(QStringLiteral("CONTEST.MDB"));
    platform::Recordset rs = contests.openDynaset(QStringLiteral("SELECT * FROM Contest"));
    for (; !rs.eof(); rs.MoveNext()) {
        QHash<QString, QVariant> r;
        for (const platform::FieldInfo& f : rs.fields())
            r.insert(f.name.toLower(), rs.field(f.name));
        definitions.append({conv::Nz(r.value(QStringLiteral("contest"))), r});
    }
    return definitions;
}

TEST_F(ShippedContestsTest, ChoosingEveryShippedContestShowsNoMessage)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    InpScreen* entry = ui::form<InpScreen>();

    QStringList names;
    for (int i = 0; i < k->ContestCombo->count(); ++i)
        names << k->ContestCombo->itemText(i);
    ASSERT_GE(names.size(), 200);
    QStringList setNames;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Chosen on the Functions page, then operated on the Contest Log page.
        k->SSTab1->setCurrentIndex(3);
        k->ContestCombo->setText(name);
        k->ContestCombo_LostFocus();
        k->SSTab1->setCurrentIndex(2);
        entry->StartE_Click();
        entry->SANDP_Click();
        k->ContestInit(QString());
        ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        // The sets made for the contest name it on their first line (two
        // contests that share a set-up name share its sets).
        QStringList lines;
        ASSERT_TRUE(setfile::readLines(setfile::fileName(SET, QStringLiteral("C")), lines, 1));
        if (!setNames.contains(SET)) {
            EXPECT_EQ(lines.value(0), name);
        }
        setNames << SET;
    }
}

// A contest whose yearly station is not set says so when it is chosen, and
// names the settings line; filled, the choice is silent again.
TEST_F(ShippedContestsTest, ChoosingAContestWhoseYearlyStationIsNotSetSaysWhichLine)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    contestcalls::CvaBonusCall.clear();
    dialogs.answer(ui::vbOK);
    k->ContestCombo->setText(QStringLiteral("CVA DX Contest"));
    k->ContestCombo_LostFocus();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_TRUE(dialogs.prompts()[0].startsWith(
        QLatin1String("The stations of this contest that change every year are not set: BONUSCALL CVA DX=.")))
        << dialogs.prompts()[0].toStdString();

    contestcalls::CvaBonusCall = QStringLiteral("PY2XYZ");
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->ContestCombo_LostFocus();
    k->ContestCombo->setText(QStringLiteral("CVA DX Contest"));
    k->ContestCombo_LostFocus();
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

// A set the operator saved is the operator's: choosing the contest again
// keeps it as it is.
TEST_F(ShippedContestsTest, ASavedSetIsNeverReplaced)
{
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    writeFile(QStringLiteral("CQWORLDC.SET"), qvktest::crlf({"CQ World Wide DX Contest", "mine"}));
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    k->ContestCombo->setText(QStringLiteral("CQ World Wide DX Contest"));
    k->ContestCombo_LostFocus();
    EXPECT_EQ(readFile(QStringLiteral("CQWORLDC.SET")), qvktest::crlf({"CQ World Wide DX Contest", "mine"}));
    for (const char* made : {"CQWORLD.SET", "CQWORLDW.SET", "CQWORLD1.SET", "CQWORLD2.SET"})
        EXPECT_TRUE(platform::existsNoCase(QLatin1String(made))) << made;
}

// Sets this program made before they carried the whole exchange, and never
// edited since, are made again when their contest is chosen: the Sweepstakes
// sets that sent "5NN <ZCOUNT>" (their CW speed, saved since, is kept) and
// the CQ 160 sets as the first start put them into the folder. A set whose
// messages the operator edited is the operator's and stays as it is.
TEST_F(ShippedContestsTest, ProgramMadeSetsAreRenewedAndEditedOnesKept)
{
    // A set as the earlier program made it from its template: the contest's
    // name on line 1 and its own tag in place of the templates' "<STATE>".
    auto madeBefore = [](const char* templ, const char* ownTag, const char* contest = "ARRL November Sweepstakes") {
        QStringList lines;
        EXPECT_TRUE(setfile::readLines(QLatin1String(templ), lines));
        lines[0] = QLatin1String(contest);
        for (int n = setfile::FirstKeyLine; n <= setfile::LastKeyLine; ++n)
            lines[n - 1].replace(QLatin1String("<STATE>"), QLatin1String(ownTag));
        return lines;
    };
    QStringList run = madeBefore("cq160C.Set", "<ZCOUNT>");
    run[33] = QStringLiteral("30"); // the CW speed, saved by the operator
    ASSERT_TRUE(setfile::writeLines(QStringLiteral("ARRLNOVC.SET"), run));
    QStringList search = madeBefore("cq160W.Set", "<ZCOUNT>");
    search[12] = QStringLiteral("QRL,QRL? DE <MYCALL>"); // the operator's own F2
    ASSERT_TRUE(setfile::writeLines(QStringLiteral("ARRLNOVW.SET"), search));

    // The CQ 160 sets as earlier versions shipped them.
    for (const auto& [templ, set] : {std::pair{"cq160C.Set", "CQ160MEC.SET"}, std::pair{"cq1602.Set", "CQ160ME2.SET"}})
        ASSERT_TRUE(setfile::writeLines(QLatin1String(set), madeBefore(templ, "<STATE>", "CQ 160 Meter Contest")));

    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    // The start loaded CQ 160, whose sets were shipped as this program makes them.
    QStringList lines;
    ASSERT_TRUE(setfile::readLines(QStringLiteral("CQ160MEC.SET"), lines));
    EXPECT_EQ(lines.value(18).toStdString(), "Exc,<CALL> 5NN <STATE>|<CQZONE>");
    ASSERT_TRUE(setfile::readLines(QStringLiteral("CQ160ME2.SET"), lines));
    EXPECT_EQ(lines.value(18).toStdString(), "Exc,THANK YOU 59 <STATE>|<CQZONE>");

    k->ContestCombo->setText(QStringLiteral("ARRL November Sweepstakes"));
    k->ContestCombo_LostFocus();
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
    QStringList renewed;
    ASSERT_TRUE(setfile::readLines(QStringLiteral("ARRLNOVC.SET"), renewed));
    for (int n = 1; n <= setfile::LineCount; ++n)
        EXPECT_EQ(renewed.value(n - 1).toStdString(),
                  n == 19 ? std::string("Exc,<CALL> <ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>") : run.value(n - 1).toStdString())
            << "line " << n;
    QStringList kept;
    ASSERT_TRUE(setfile::readLines(QStringLiteral("ARRLNOVW.SET"), kept));
    EXPECT_EQ(kept, search);
    // The sets it lacked are made with the contest's exchange.
    ASSERT_TRUE(setfile::readLines(QStringLiteral("ARRLNOV2.SET"), lines));
    EXPECT_EQ(lines.value(18).toStdString(), "Exc,THANK YOU <ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>");
}

// The sets made for a contest carry the roles the sequencer sends by (F3
// closes a RUN contact, F9 gives the exchange, F8 the own call in S&P) and
// the contest's own exchange: the zone in CQ World Wide, the serial number
// in CQ WPX.
TEST_F(ShippedContestsTest, MadeSetsSendTheContestsExchange)
{
    struct Case
    {
        const char* contest;
        const char* key;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"CQ World Wide DX Contest", "CQWORLDC.SET", 13, "TU,TU <MYCALL> TEST"},
        {"CQ World Wide DX Contest", "CQWORLDC.SET", 19, "Exc,<CALL> 5NN <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLDW.SET", 18, "S&P,<MYCALL>"},
        {"CQ World Wide DX Contest", "CQWORLDW.SET", 19, "Exc,TU 5NN <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLD1.SET", 19, "Exc,<CALL> 59 <CQZONE>"},
        {"CQ World Wide DX Contest", "CQWORLD.SET", 52, "C"},
        {"CQ World Wide DX Contest", "CQWORLD2.SET", 51, "2"},
    };
    writeSettings();
    qvktest::writeStartupWavs(dir_.path());
    ui::ScriptedDialogs dialogs;
    Kestrion* k = ui::form<Kestrion>();
    ASSERT_FALSE(Kestrion::ProgramEnded);
    for (const char* contest : {"CQ World Wide DX Contest", "CQ WPX Contest"}) {
        k->ContestCombo->setText(QLatin1String(contest));
        k->ContestCombo_LostFocus();
    }
    for (const Case& c : cases) {
        QStringList lines;
        ASSERT_TRUE(setfile::readLines(QLatin1String(c.key), lines)) << c.key;
        EXPECT_EQ(lines.value(0), QLatin1String(c.contest)) << c.key;
        EXPECT_EQ(lines.value(c.line - 1), QLatin1String(c.text)) << c.key << " line " << c.line;
    }
    QStringList wpx;
    ASSERT_TRUE(setfile::readLines(setfile::fileName(SET, QStringLiteral("C")), wpx));
    EXPECT_EQ(wpx.value(18), QStringLiteral("Exc,<CALL> 5NN <ZCOUNT>"));
}

// Every shipped contest, chosen in the contest box, sends its own exchange:
// the exchange message (F9) of each of its sets (CW and phone, RUN and S&P,
// and the set without a key) carries, in order, every value the QSO line
// of its Cabrillo file gives between the own call and the worked call, the
// keyer's values and the file's coming from the same station: the Cabrillo
// writer's own column values are the measure, for a station in the USA and
// one elsewhere. The RUN message starts with the worked call, the S&P one
// with the thanks.
TEST_F(ShippedContestsTest, EveryShippedContestsMessagesSendItsCabrilloExchange)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    const QList<QPair<QString, QHash<QString, QVariant>>> definitions = contestRecordsOfTheShippedDatabase();
    ASSERT_EQ(definitions.size(), 266);

    struct Set
    {
        const char* key;
        const char* report;
        const char* opening; // the RUN set's worked call, the S&P set's thanks
    };
    const Set sets[] = {{"", "5NN", "K9ABC"}, {"C", "5NN", "K9ABC"}, {"W", "5NN", "TU"},
                        {"1", "59", "K9ABC"}, {"2", "59", "THANK YOU"}};
    for (const auto& definition : definitions) {
        // Named, not bound: a lambda below captures the record.
        const QString& contest = definition.first;
        const QHash<QString, QVariant>& record = definition.second;
        SCOPED_TRACE(contest.toStdString());
        k->ContestCombo->setText(contest);
        k->ContestCombo_LostFocus();
        ASSERT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
        const cabrillo::Template layout =
            cabrillo::templateOf([&record](const QString& name) { return record.value(name.toLower()); });
        // The sent columns of the QSO line.
        QList<cabrillo::Column> sent;
        bool between = false;
        for (int i = 0; i < layout.count; ++i) {
            const cabrillo::Column& c = layout.columns[size_t(i)];
            const QString source = c.source.trimmed();
            if (c.width <= 0 || source.isEmpty())
                continue;
            if (source == QLatin1String("MyCall"))
                between = true;
            else if (source.compare(QLatin1String("call"), Qt::CaseInsensitive) == 0)
                break;
            else if (between)
                sent << c;
        }
        ASSERT_FALSE(sent.isEmpty());
        for (const bool northAmerican : {true, false}) {
            cabrillo::Station station;
            station.call = QStringLiteral("W1XYZ");
            station.firstName = QStringLiteral("JOE");
            station.county = QStringLiteral("HAR");
            station.grid = QStringLiteral("FN31PR");
            station.state = QStringLiteral("CT");
            station.cqZone = QStringLiteral("5");
            station.ituZone = QStringLiteral("8");
            station.northAmerican = northAmerican;
            station.section = QStringLiteral("CT");
            station.precedence = QStringLiteral("A");
            for (const int n : {7, 10, 11, 12})
                station.sent.insert(n, QStringLiteral("X%1").arg(n));
            sending::TagValues v;
            v.currentCall = v.callBeingEntered = QStringLiteral("K9ABC");
            v.contactCount = QStringLiteral("122");
            v.ownCall = station.call;
            v.ownFirstName = station.firstName;
            v.ownCounty = station.county;
            v.ownGrid = station.grid;
            v.ownState = station.state;
            v.ownCqZone = station.cqZone;
            v.ownItuZone = station.ituZone;
            v.contestName = contest;
            v.section = station.section;
            v.precedence = station.precedence;
            v.sent = station.sent;
            v.northAmerican = northAmerican;
            for (const Set& set : sets) {
                SCOPED_TRACE(std::string(northAmerican ? "USA " : "elsewhere ") + set.key);
                QStringList lines;
                ASSERT_TRUE(setfile::readLines(setfile::fileName(SET, QLatin1String(set.key)), lines));
                const QString message = setfile::decodeDefinition(lines.value(setfile::LastKeyLine - 1), 9).message;
                const sending::TagResult r = sending::expandTags(message, v);
                ASSERT_EQ(r.error, QString()) << message.toStdString();
                // The contact as its QSO line gives it.
                const cabrillo::FieldReader contact = [&set](const QString& name) -> QVariant {
                    if (name.compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0)
                        return 123;
                    if (name.compare(QLatin1String("hisRST"), Qt::CaseInsensitive) == 0)
                        return QString::fromLatin1(set.report);
                    if (name.compare(QLatin1String("Call"), Qt::CaseInsensitive) == 0)
                        return QStringLiteral("K9ABC");
                    return {};
                };
                QStringList expected;
                for (const cabrillo::Column& c : sent)
                    if (const QString value = cabrillo::columnValue(contact, c, layout, station, nullptr); !value.isEmpty())
                        expected << value;
                const QStringList words = r.text.split(u' ', Qt::SkipEmptyParts);
                qsizetype at = 0;
                for (const QString& value : expected) {
                    while (at < words.size() && words[at] != value)
                        ++at;
                    EXPECT_LT(at, words.size()) << value.toStdString() << " of " << expected.join(u' ').toStdString()
                                                << " not in order in " << r.text.toStdString();
                    ++at;
                }
                EXPECT_TRUE(r.text.startsWith(QLatin1String(set.opening) + u' ')) << r.text.toStdString();
                EXPECT_FALSE(r.text.contains(u'|') || r.text.contains(u'<')) << r.text.toStdString();
            }
        }
    }
}

// What the worked station sends is typed once and kept once: in every
// shipped contest no two exchange columns write one field of the log (the
// second would overwrite the first), no two ask for a serial number (a
// station that sends its number sends it once; one that sends its province
// or district sends no number), and the QSO line of its Cabrillo file gives
// each received field once, each one an exchange column fills.
TEST_F(ShippedContestsTest, EveryShippedContestKeepsEachReceivedValueOnceInAFieldOfItsOwn)
{
    const QList<QPair<QString, QHash<QString, QVariant>>> definitions = contestRecordsOfTheShippedDatabase();
    ASSERT_GE(definitions.size(), 200);
    for (const auto& definition : definitions) {
        const QHash<QString, QVariant>& record = definition.second;
        SCOPED_TRACE(definition.first.toStdString());
        const cabrillo::Template layout =
            cabrillo::templateOf([&record](const QString& name) { return record.value(name.toLower()); });
        QStringList fields, serials;
        for (const cabrillo::ExchangeColumn& e : layout.exchange) {
            if (e.label.isEmpty())
                continue;
            EXPECT_FALSE(fields.contains(e.field, Qt::CaseInsensitive))
                << "column " << e.number << " (" << e.label.toStdString() << ") writes " << e.field.toStdString()
                << ", which another column writes";
            fields << e.field;
            if (e.label.contains(QLatin1String("Serial"), Qt::CaseInsensitive))
                serials << e.label;
        }
        EXPECT_LE(serials.size(), 1) << "serial asked in " << serials.join(QStringLiteral(", ")).toStdString();
        QStringList received;
        bool afterCall = false;
        for (int i = 0; i < layout.count; ++i) {
            const QString source = layout.columns[size_t(i)].source.trimmed();
            if (source.compare(QLatin1String("call"), Qt::CaseInsensitive) == 0) {
                afterCall = true;
                continue;
            }
            if (!afterCall || layout.columns[size_t(i)].width <= 0 || source.isEmpty() || source.startsWith(u'<') ||
                source.startsWith(u'@') || source.compare(QLatin1String("myRST"), Qt::CaseInsensitive) == 0 ||
                source.compare(QLatin1String("hisRST"), Qt::CaseInsensitive) == 0 || source == QLatin1String("Blank"))
                continue;
            EXPECT_FALSE(received.contains(source, Qt::CaseInsensitive)) << source.toStdString() << " written twice";
            EXPECT_TRUE(fields.contains(source, Qt::CaseInsensitive))
                << source.toStdString() << " is received, and no exchange column fills it";
            received << source;
        }
    }
}

// Before any Cabrillo answer is given, the exchange the messages send in a
// column whose heading offers a serial beside another station's place
// ("Province/Serial", "County/Serial", "Member/Serial") is the serial, for
// a station in the USA: the place is the home stations'. A heading that
// names the state ("State/Prov/Serial") sends the own state.
TEST_F(ShippedContestsTest, AStationInTheUsaSendsItsSerialWhereTheHeadingOffersOneBesideAnotherPlace)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    OwnCall = QStringLiteral("W1XYZ");
    OwnState = QStringLiteral("CT");
    int asked = 0;
    for (const auto& definition : contestRecordsOfTheShippedDatabase()) {
        SCOPED_TRACE(definition.first.toStdString());
        const cabrillo::Station station = cabrillofile::sentStation(definition.first, k);
        for (const int n : {7, 10, 11, 12}) {
            const QString heading = conv::Nz(definition.second.value(QStringLiteral("col%1label").arg(n))).toUpper();
            if (!heading.contains(QLatin1String("SERIAL")) || !station.sent.contains(n))
                continue;
            ++asked;
            const QString expected = heading.contains(QLatin1String("STATE")) ? QStringLiteral("CT")
                                                                               : QString::fromLatin1(cabrillo::SerialAnswer);
            EXPECT_EQ(station.sent.value(n).toUpper().toStdString(), expected.toUpper().toStdString())
                << "column " << n << " " << heading.toStdString();
        }
    }
    EXPECT_GT(asked, 10);
}

} // namespace

namespace {

// Every shipped contest whose stations send their ARRL or RAC section (its
// QSO line carries <SECTION>) sends the station's own: the one set in
// Setup, else its state where that state is a section of its own; never a
// state of several sections ("MA" is none: EMA and WMA are).
TEST_F(ShippedContestsTest, EveryContestThatSendsASectionSendsTheStations)
{
    ui::ScriptedDialogs dialogs;
    Kestrion* k = startStation();
    OwnCall = QStringLiteral("K1XYZ");
    int sending = 0;
    for (const auto& definition : contestRecordsOfTheShippedDatabase()) {
        // Named, not bound: a lambda below captures the record.
        const QString& contest = definition.first;
        const QHash<QString, QVariant>& record = definition.second;
        const cabrillo::Template layout =
            cabrillo::templateOf([&record](const QString& name) { return record.value(name.toLower()); });
        bool sendsSection = false;
        for (int i = 0; i < layout.count; ++i)
            sendsSection = sendsSection || layout.columns[size_t(i)].source.contains(QLatin1String("<SECTION>"));
        if (!sendsSection)
            continue;
        ++sending;
        SCOPED_TRACE(contest.toStdString());
        const struct
        {
            const char* state;
            const char* section;
            const char* sent;
        } stations[] = {{"MA", "EMA", "EMA"}, {"MA", "wma", "WMA"}, {"MA", "", ""}, {"CT", "", "CT"},
                        {"ON", "ONE", "ONE"}, {"TX", "NT", ""}};
        for (const auto& s : stations) {
            OwnState = QLatin1String(s.state);
            OwnSection = QLatin1String(s.section);
            EXPECT_EQ(cabrillofile::sentStation(contest, k).section.toStdString(), s.sent)
                << s.state << " / " << s.section;
        }
    }
    EXPECT_GE(sending, 2) << "Sweepstakes and the ARRL 160 Meter Contest";
    EXPECT_TRUE(dialogs.prompts().isEmpty()) << dialogs.prompts().join(u'|').toStdString();
}

} // namespace
