// The ADIF import engine on temporary logs: records to stored rows (look-up,
// defaults, fix-ups, band edges), the new-records decision, the special
// pairs, refused and over-long values, the stops, and the datagram's first
// record only.
#include "TestSupport.h"
#include "platform/PgTestServer.h"

#include "contest/lookup/CtyImport.h"
#include "contest/lookup/PrefixTable.h"
#include "interchange/adif/AdifImport.h"
#include "interchange/adif/ImportWriter.h"
#include "lookup/CallCheck.h"
#include "log/Bands.h"
#include "log/LogDatabase.h"
#include "log/RecordStore.h"
#include "log/WriteGroup.h"
#include "platform/db/Database.h"
#include "platform/db/WalSyncWatch.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QThread>
#include <QRegularExpression>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <array>
#include <functional>

namespace {

// Table Country: the entities the cases need.
const char* const kCountries =
    "United States:             05:   08:   NA:    37.60:     91.87:      5.0:  K:\n"
    "    AA,K,N,W;\n"
    "Alaska:                    01:   01:   NA:    61.40:    148.87:      8.0:  KL:\n"
    "    AL,KL,NL,WL;\n"
    "Finland:                   15:   18:   EU:    61.38:    -24.82:     -2.0:  OH:\n"
    "    OF,OG,OH,OI,OJ;\n"
    "Canada:                    05:   09:   NA:    44.35:     78.75:      5.0:  VE:\n"
    "    VA,VE,VE2[4];\n"
    "Belgium:                   14:   27:   EU:    50.70:     -4.85:     -1.0:  ON:\n"
    "    ON,OO,OP,OQ,OR,OS,OT;\n"
    "Netherlands:               14:   27:   EU:    52.28:     -5.47:     -1.0:  PA:\n"
    "    PA,PB,PC,PD,PE,PF,PG,PH,PI;\n"
    "Cuba:                      08:   11:   NA:    21.50:     80.00:      5.0:  CM:\n"
    "    CL,CM,CO,T4;\n"
    "Colombia:                  09:   12:   SA:     4.00:     73.00:      5.0:  HK:\n"
    "    5J,5K,HJ,HK;\n"
    "Fed. Rep. of Germany:      14:   28:   EU:    51.00:    -10.00:     -1.0:  DL:\n"
    "    DA,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL,DM,DN,DO,DP,DQ,DR;\n";

QByteArray f(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// A record of a call on 7 March 2024 at 12:05, with more fields.
QByteArray rec(const char* call, const QByteArray& more = {})
{
    return f("CALL", call) + f("QSO_DATE", "20240307") + f("TIME_ON", "1205") + more + "<EOR>\n";
}

class FakeHost : public adifimport::Host
{
public:
    void processEvents() override
    {
        if (onEvents)
            onEvents();
    }
    bool stopRequested() override { return stop; }
    bool escapeRequested() override
    {
        if (!escape)
            return false;
        escape = false;
        return true;
    }
    void showCount(int records) override { shown = records; }
    const adif::ImportPairs& pairs() override { return pairList; }
    bool onlyNewRecords() override { return onlyNewAt ? onlyNewAt(shown) : onlyNew; }
    bool scoringStopped() override { return scoringStop; }
    std::optional<adifimport::CallbookAnswer> callbook(const QString& call) override
    {
        askedCallbook << call;
        return answer;
    }
    QString contactCount() override { return count; }
    void setContactCount(const QString& text) override { count = text; }
    void recentCall(const QString& call) override { recent << call; }

    std::function<void()> onEvents;
    bool stop = false;
    bool escape = false;
    int shown = 0;
    adif::ImportPairs pairList;
    bool onlyNew = false;
    // The box as it stands at each record read (by its number), when given.
    std::function<bool(int)> onlyNewAt;
    bool scoringStop = false;
    std::optional<adifimport::CallbookAnswer> answer;
    QStringList askedCallbook;
    QString count;
    QStringList recent;
};

class AdifImportTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createLog(QStringLiteral("TEST.LG"));
        // The DXCC numbers of two of the entities.
        auto rows = cty::parseCtyDat(QString::fromLatin1(kCountries)).rows;
        for (prefix::CountryRecord& r : rows)
            r.ARRL = r.Entity == QLatin1String("DL") ? QStringLiteral("230")
                     : r.Entity == QLatin1String("K") ? QStringLiteral("291")
                                                       : QString();
        cty::writePrefixDb(QStringLiteral("PREFIX.MDB"), rows);
        countries_.open(QStringLiteral("PREFIX.MDB"));
        settings_.ownCall = QStringLiteral("N0OWN");
    }
    void TearDown() override
    {
        countries_.close();
        ProgramFolderTest::TearDown();
    }

    adifimport::Result import(const QByteArray& input, const adifimport::Config& config = adifimport::fullImport(false))
    {
        platform::Database log(logPath_);
        return adifimport::run(input, log, countries_, config, settings_, host_);
    }
    // The stored rows, in the order they were stored.
    QList<QVariantMap> rows() const
    {
        QList<QVariantMap> out;
        platform::Database db(logPath_);
        platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
        for (; !rs.eof(); rs.MoveNext()) {
            QVariantMap m;
            for (const platform::FieldInfo& fi : rs.fields())
                m.insert(fi.name.toUpper(), rs.field(fi.name));
            out << m;
        }
        return out;
    }

    prefix::PrefixTable countries_;
    adifimport::Settings settings_;
    FakeHost host_;
    QString logPath_ = QStringLiteral("TEST.LG");
};

// Starts this test program in the process, for the one test of this suite
// with the values in its environment: the test's part in another process.
// It runs that test alone, whatever share of the tests this process runs.
void startThisTestIn(QProcess& process, const QString& test, const QList<std::pair<QString, QString>>& values)
{
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QStringLiteral("--gtest_filter=AdifImportTest.") + test});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : values)
        environment.insert(name, value);
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    process.setProcessEnvironment(environment);
    process.start();
}

} // namespace

// One record at a time into an empty log: the columns named are what is
// stored (upper-case names; "*" stands for any locator of four characters).
TEST_F(AdifImportTest, RecordsBecomeRowsWithLookUpDefaultsAndFixUps)
{
    const QByteArray longName(300, 'A');
    const struct
    {
        const char* what;
        QByteArray record;
        QList<QPair<const char*, const char*>> expected;
    } cases[] = {
        {"look-up and defaults",
         rec("DL1ABC", f("FREQ", "14.025")),
         {{"CALL", "DL1ABC"}, {"PREFIX", "DL"}, {"ENTITY", "DL"}, {"CQZONE", "14"}, {"ZONE", "28"},
          {"CONT", "EU"}, {"GRID", "*"}, {"PREF", "DL1"}, {"OPERATOR", "N0OWN"}, {"NAME", " "},
          {"MODE", "PH"}, {"BAND", "20"}, {"FREQ", "14025"}, {"TIME", "12:05"}, {"CONTESTNAME", " "}}},
        {"long call and six-character grid kept whole",
         rec("DL1ABCDEFGH/P", f("GRIDSQUARE", "JO31lk")),
         {{"CALL", "DL1ABCDEFGH/P"}, {"GRID", "JO31LK"}, {"PREF", "DL1"}}},
        {"entity OH of the table", rec("OH2BH"), {{"ENTITY", "OH_"}, {"PREFIX", "OH"}}},
        {"entity OH of the record", rec("DL1ABC", f("ENTITY", "OH")), {{"ENTITY", "OH_"}}},
        {"entity LA as this program writes it", rec("LA1ABC", f("APP_QVK_ENTITY", "LA")), {{"ENTITY", "LA_"}}},
        {"zones of an older file as numbers", rec("DL1ABC", f("CQZONE", "05") + f("ZONE", " 5 ")),
         {{"CQZONE", "5"}, {"ZONE", "5"}}},
        {"zones of the file kept", rec("DL1ABC", f("CQZ", "15") + f("ITUZ", "27") + f("CONT", "eu")),
         {{"CQZONE", "15"}, {"ZONE", "27"}, {"CONT", "EU"}}},
        {"zones and continent of a US call with its state", rec("W6XYZ", f("STATE", "CA") + f("CQZ", "3") +
         f("ITUZ", "6") + f("CONT", "NA")), {{"ENTITY", "K"}, {"PREFIX", "CA"}, {"CQZONE", "3"}, {"ZONE", "6"},
         {"CONT", "NA"}}},
        {"zones of a Canadian call with its province", rec("VE3ABC", f("STATE", "ON") + f("CQZ", "4") +
         f("ITUZ", "4")), {{"ENTITY", "VE"}, {"CQZONE", "4"}, {"ZONE", "4"}, {"CONT", "NA"}}},
        {"the entity of the DXCC number", rec("KG4XX", f("DXCC", "230")), {{"ENTITY", "DL"}}},
        {"the DXCC number of the call's entity", rec("K1ABC", f("DXCC", "291")), {{"ENTITY", "K"}}},
        {"name, place and comment keep their case", rec("DL1ABC", f("NAME", "Jürgen") + f("QTH", "München") +
         f("COMMENT", "Grüße")), {{"NAME", "Jürgen"}, {"QTH", "München"}, {"MEMO", "Grüße"}}},
        {"power, LoTW and the card requested", rec("DL1ABC", f("TX_PWR", "100") + f("LOTW_QSL_RCVD", "Y") +
         f("QSL_RCVD", "R") + f("QSL_SENT", "Y")), {{"POWER", "100"}, {"LOTWRCVD", "Y"}, {"QSLRCVDSTATUS", "R"},
         {"CONTEST", "0"}, {"QSLSENT", "-1"}}},
        {"serials and exchanges", rec("DL1ABC", f("STX", "12") + f("SRX", "7") + f("STX_STRING", "5") +
         f("SRX_STRING", "14")), {{"SENTNR", "12"}, {"COUNT", "7"}, {"SENTEXCH", "5"}, {"RCVDEXCH", "14"}}},
        {"operator of the record", rec("DL1ABC", f("OPERATOR", "DL9OP")), {{"OPERATOR", "DL9OP"}}},
        {"SSB with its sideband", rec("DL1ABC", f("MODE", "SSB") + f("SUBMODE", "USB") + f("GRIDSQUARE", "JO31")),
         {{"MODE", "PH"}, {"ADIFFIELDS", "<SUBMODE:3>USB"}}},
        {"fields of no column kept as read, in their order",
         rec("DL1ABC", f("TIME_OFF", "1210") + f("NAME_INTL", "Jürgen") + f("COUNTRY", "Germany") +
                           f("CONTEST_ID", "CQ-WW-CW") + f("APP_OTHER_X", "a<b") + f("GRIDSQUARE", "JO31")),
         {{"ADIFFIELDS", "<TIME_OFF:4>1210<NAME_INTL:7>Jürgen<CONTEST_ID:8>CQ-WW-CW<APP_OTHER_X:3>a<b"}}},
        {"a record with nothing to keep", rec("DL1ABC", f("MODE", "MFSK") + f("SUBMODE", "FT4") + f("GRIDSQUARE", "JO31")),
         {{"ADIFFIELDS", " "}}},
        {"the locator and frequency looked up are noted as such", rec("DL1ABC", f("BAND", "20M")),
         {{"GRID", "*"}, {"FREQ", "14000"},
          {"ADIFFIELDS", "~^<APP_QVK_LOOKED_UP_GRIDSQUARE:4>[A-R]{2}[0-9]{2}<APP_QVK_LOOKED_UP_FREQ:5>14000$"}}},
        {"LSB alone", rec("DL1ABC", f("MODE", "LSB")), {{"MODE", "PH"}}},
        {"PSK31", rec("DL1ABC", f("MODE", "PSK") + f("SUBMODE", "PSK31")), {{"MODE", "PSK"}}},
        {"BPSK63", rec("DL1ABC", f("MODE", "PSK") + f("SUBMODE", "BPSK63")), {{"MODE", "PSK63"}}},
        {"FT4", rec("DL1ABC", f("MODE", "MFSK") + f("SUBMODE", "FT4")), {{"MODE", "FT4"}}},
        {"RTTY", rec("DL1ABC", f("MODE", "RTTY")), {{"MODE", "RY"}}},
        {"Finnish call with state OH", rec("OH2BH", f("STATE", "OH")), {{"ENTITY", "OH_"}, {"PREFIX", "OH"}}},
        {"US call with state OH", rec("W8XX", f("STATE", "OH")), {{"ENTITY", "K"}}},
        {"Colombian call with state CO", rec("HK3XX", f("STATE", "CO")), {{"ENTITY", "HK"}}},
        {"US call with state CO", rec("K0XX", f("STATE", "CO")), {{"ENTITY", "K"}}},
        {"Cuban call", rec("CO2XX"), {{"PREFIX", "CO"}, {"ENTITY", "CM"}}},
        {"Alaska by the call", rec("KL7XX", f("STATE", "AK")), {{"ENTITY", "KL"}}},
        {"VE2 with province QC", rec("VE2ABC", f("STATE", "QC")), {{"ENTITY", "VE"}}},
        {"VE3 with section ON", rec("VE3ABC", f("ARRL_SECT", "ON")), {{"ENTITY", "VE"}}},
        {"Belgian call", rec("ON4XX"), {{"PREFIX", "ON"}, {"ENTITY", "ON_"}}},
        {"Dutch call PE", rec("PE1XX"), {{"PREFIX", "PE"}, {"ENTITY", "PA_"}}},
        {"frequency from the comment in MHz", rec("DL1ABC", f("COMMENT", "qso freq 7.0255 mhz")),
         {{"FREQ", "7025.5"}, {"BAND", "40"}}},
        {"frequency from the comment in kHz", rec("DL1ABC", f("COMMENT", "FREQ: 14074")),
         {{"FREQ", "14074"}, {"BAND", "20"}}},
        {"frequency from the band", rec("DL1ABC", f("BAND", "80M")), {{"FREQ", "3500"}, {"BAND", "80"}}},
        {"frequency beats the band tag", rec("DL1ABC", f("BAND", "40M") + f("FREQ", "14.074")), {{"BAND", "20"}}},
        {"a prefix the table lacks takes the call's digit prefix", rec("ZZ9ZZ"),
         {{"PREFIX", "ZZ9"}, {"ENTITY", " "}, {"PREF", "ZZ9"}}},
        {"a name of 300 characters", rec("DL1ABC", f("NAME", longName)), {{"NAME", nullptr}}},
    };
    int nr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const adifimport::Result r = import(c.record);
        EXPECT_EQ(r.end, adifimport::End::Done);
        EXPECT_EQ(r.stored, 1);
        ++nr;
        const QList<QVariantMap> stored = rows();
        ASSERT_EQ(stored.size(), nr);
        const QVariantMap& row = stored.last();
        EXPECT_EQ(row.value(QStringLiteral("NR")).toInt(), nr);
        for (const auto& [column, value] : c.expected) {
            const QString got = row.value(QString::fromLatin1(column)).toString();
            if (!value)
                EXPECT_EQ(got, QString(255, u'A')) << column;
            else if (QByteArray(value) == "*")
                EXPECT_EQ(got.size(), 4) << column;
            else if (value[0] == '~')
                EXPECT_TRUE(QRegularExpression(QString::fromUtf8(value + 1)).match(got).hasMatch())
                    << column << ": " << got.toStdString();
            else
                EXPECT_EQ(got, QString::fromUtf8(value)) << column;
        }
    }
    EXPECT_EQ(host_.count, QString::number(nr));
}

// The records of one file from stations of the USA: each takes the zones of
// its own state, whatever state the records before it named; a zone the
// record brings is kept, and a station without a state (or with a key that
// names none) has its country's zones.
TEST_F(AdifImportTest, EachUsRecordOfAFileTakesTheZonesOfItsOwnState)
{
    const struct
    {
        const char* call;
        QByteArray more;
        const char *cqZone, *ituZone;
    } cases[] = {
        {"W6XYZ", f("STATE", "CA"), "3", "6"},
        {"K0ABC", f("STATE", "MN"), "4", "7"},
        {"W1ABC", f("STATE", "ct"), "5", "8"},
        {"K6ABC", f("STATE", "CA"), "3", "6"},
        {"N0XYZ", f("STATE", "MN") + f("CQZ", "5"), "5", "7"},
        {"K6XYZ", f("STATE", "CA") + f("ITUZ", "7"), "3", "7"},
        {"W2ABC", {}, "5", "8"},
        {"W3ABC", f("STATE", "XX"), "5", "8"},
        {"W7ABC", f("STATE", " MN "), "4", "7"},
    };
    QByteArray input;
    for (const auto& c : cases)
        input += rec(c.call, c.more);
    ASSERT_EQ(import(input).stored, int(std::size(cases)));
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].call);
        EXPECT_EQ(stored[qsizetype(i)].value(QStringLiteral("CALL")).toString(), QString::fromLatin1(cases[i].call));
        EXPECT_EQ(stored[qsizetype(i)].value(QStringLiteral("CQZONE")).toString(), QString::fromLatin1(cases[i].cqZone));
        EXPECT_EQ(stored[qsizetype(i)].value(QStringLiteral("ZONE")).toString(), QString::fromLatin1(cases[i].ituZone));
    }
}

// A file that ends inside its last record: the records before it are
// stored, the cut one is not, and the closing message names it.
TEST_F(AdifImportTest, ALastRecordCutShortIsReportedAndNotStored)
{
    const adifimport::Result r = import(rec("DL1ABC") + f("CALL", "OH2XX") + f("QSO_DATE", "20240307") + "<NAME:5>Ma");
    EXPECT_EQ(r.stored, 1);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.truncatedCall, QStringLiteral("OH2XX"));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(adifimport::closingMessage(r).contains(
        QLatin1String("The file ends inside its last record (OH2XX), which has no <EOR>")))
        << adifimport::closingMessage(r).toStdString();
    EXPECT_FALSE(import(rec("DL1ABC")).truncated);
}

// Every band of the band table, at both edges and just outside them.
TEST_F(AdifImportTest, BandFollowsTheFrequencyAtBothEdgesOfEveryBand)
{
    QByteArray input;
    QStringList expected;
    for (const bands::Band& b : bands::all()) {
        for (const double kHz : {b.lowKHz, b.highKHz}) {
            input += rec("DL1ABC", f("FREQ", QByteArray::number(kHz / 1000, 'f', 6)));
            expected << QString::fromLatin1(b.name);
        }
        input += rec("DL1ABC", f("FREQ", QByteArray::number((b.lowKHz - 0.5) / 1000, 'f', 7)));
        expected << bands::bandOf(b.lowKHz - 0.5);
    }
    EXPECT_EQ(import(input).stored, expected.size());
    QStringList got;
    for (const QVariantMap& row : rows())
        got << row.value(QStringLiteral("BAND")).toString().trimmed();
    EXPECT_EQ(got, expected);
}

// A call whose prefix the table lacks is looked up in the call book; its
// answer fills only what the record left out, never the continent.
TEST_F(AdifImportTest, UnknownPrefixTakesTheCallbookAnswer)
{
    host_.answer = adifimport::CallbookAnswer{QStringLiteral("JOE"), QStringLiteral("MAIN ST"), QStringLiteral("XX"),
                                              QStringLiteral("ZZ"),  QStringLiteral("TOWN"),    QStringLiteral("7"),
                                              QStringLiteral("AB12"), QStringLiteral("3")};
    import(rec("ZZ9ZZ", f("NAME", "ANN")));
    EXPECT_EQ(host_.askedCallbook, QStringList{QStringLiteral("ZZ9ZZ")});
    const QVariantMap row = rows().value(0);
    EXPECT_EQ(row.value(QStringLiteral("NAME")).toString(), QStringLiteral("ANN"));
    EXPECT_EQ(row.value(QStringLiteral("ADDRESS")).toString(), QStringLiteral("MAIN ST"));
    EXPECT_EQ(row.value(QStringLiteral("PREFIX")).toString(), QStringLiteral("XX"));
    EXPECT_EQ(row.value(QStringLiteral("ENTITY")).toString(), QStringLiteral("ZZ"));
    EXPECT_EQ(row.value(QStringLiteral("ZONE")).toString(), QStringLiteral("7"));
    EXPECT_EQ(row.value(QStringLiteral("CQZONE")).toString(), QStringLiteral("3"));
    EXPECT_EQ(row.value(QStringLiteral("GRID")).toString(), QStringLiteral("AB12"));
    EXPECT_EQ(row.value(QStringLiteral("CONT")).toString(), QStringLiteral(" "));
}

// With "only new records" a contact the log holds (call, date, band, mode
// and minute) is skipped; any other contact is added.
TEST_F(AdifImportTest, NewRecordsImportSkipsOnlyTheSameContact)
{
    const QByteArray base = f("BAND", "20M") + f("MODE", "CW");
    import(rec("DL1ABC", base));
    host_.onlyNew = true;
    const struct
    {
        const char* what;
        QByteArray record;
        bool added;
    } cases[] = {
        {"the same contact", rec("DL1ABC", base), false},
        {"the same minute, other seconds",
         f("CALL", "dl1abc") + f("QSO_DATE", "20240307") + f("TIME_ON", "120559") + base + "<EOR>", false},
        {"another mode", rec("DL1ABC", f("BAND", "20M") + f("MODE", "SSB")), true},
        {"another hour", f("CALL", "DL1ABC") + f("QSO_DATE", "20240307") + f("TIME_ON", "1305") + base + "<EOR>",
         true},
        {"another band", rec("DL1ABC", f("BAND", "40M") + f("MODE", "CW")), true},
        {"another day", f("CALL", "DL1ABC") + f("QSO_DATE", "20240308") + f("TIME_ON", "1205") + base + "<EOR>",
         true},
        {"the added one again", rec("DL1ABC", f("BAND", "40M") + f("MODE", "CW")), false},
    };
    int stored = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const adifimport::Result r = import(c.record, adifimport::newRecordsImport());
        EXPECT_EQ(r.records, 1);
        EXPECT_EQ(r.stored, c.added ? 1 : 0);
        EXPECT_EQ(r.skipped, c.added ? 0 : 1);
        stored += c.added ? 1 : 0;
        EXPECT_EQ(rows().size(), stored);
    }
    // Unticked, the same contact is added again; the full import never asks.
    host_.onlyNew = false;
    EXPECT_EQ(import(rec("DL1ABC", base), adifimport::newRecordsImport()).stored, 1);
    host_.onlyNew = true;
    EXPECT_EQ(import(rec("DL1ABC", base)).stored, 1);
}

// A long file's new-records import, whose rows a thread of their own
// stores, tells a record from the file's records before it, which that
// thread has not committed yet (here it commits none before the run's end):
// in a log as the program makes it, and in one whose dates are texts, whose
// rows that thread commits at once so that the log answers for them.
TEST_F(AdifImportTest, NewRecordsStoredAsideAreToldFromTheFilesEarlierRecords)
{
    const QByteArray base = f("BAND", "20M") + f("MODE", "CW");
    const struct
    {
        const char* what;
        QByteArray again;
        bool added;
    } cases[] = {
        {"the same contact", rec("DL1ABC", base), false},
        {"the same minute, other seconds, the call in small letters",
         f("CALL", "dl1abc") + f("QSO_DATE", "20240307") + f("TIME_ON", "120559") + base + "<EOR>\n", false},
        {"another band", rec("DL1ABC", f("BAND", "40M") + f("MODE", "CW")), true},
        {"another day", f("CALL", "DL1ABC") + f("QSO_DATE", "20240308") + f("TIME_ON", "1205") + base + "<EOR>\n",
         true},
    };
    host_.onlyNew = true;
    for (const bool textDates : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(textDates ? "dates as texts: " : "") + c.what);
            QFile::remove(logPath_);
            if (textDates) {
                platform::TableDef log = logdb::logTable();
                for (platform::FieldDef& field : log.fields)
                    if (field.name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
                        field.type = platform::FieldType::Text;
                platform::Database(logPath_, platform::OpenOptions{.create = true}).createTable(log);
            } else {
                logdb::createLog(logPath_);
            }
            host_.count.clear();
            adifimport::Config config = adifimport::newRecordsImport();
            config.storeAsideFrom = 0;
            config.groupMilliseconds = 3600 * 1000;
            const adifimport::Result r = import(rec("DL1ABC", base) + rec("DL2XYZ", base) + c.again, config);
            EXPECT_EQ(r.end, adifimport::End::Done);
            EXPECT_EQ(r.records, 3);
            EXPECT_EQ(r.stored, c.added ? 3 : 2);
            EXPECT_EQ(r.skipped, c.added ? 0 : 1);
            EXPECT_EQ(rows().size(), r.stored);
        }
}

// Once that thread has committed a record the log answers for it, and the
// run no longer keeps it beside the log; a record handed over after that
// commit is still told from the run's own. Here the second record's date,
// written as a text by a special pair, is one the log would not give back as
// bound: the thread commits it, and the record before it, at once.
TEST_F(AdifImportTest, NewRecordsStoredAsideAreToldApartBeforeAndAfterTheirCommit)
{
    const QByteArray base = f("BAND", "20M") + f("MODE", "CW");
    const struct
    {
        const char* what;
        QByteArray again;
    } cases[] = {
        {"the record committed", rec("DL1ABC", base)},
        {"the record handed over after the commit", rec("DL3CCC", base)},
    };
    host_.onlyNew = true;
    host_.pairList = {{{QStringLiteral("<APP_DAY:"), QStringLiteral("Date")}, {}, {}, {}, {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        host_.count.clear();
        adifimport::Config config = adifimport::newRecordsImport();
        config.storeAsideFrom = 0;
        config.groupMilliseconds = 3600 * 1000;
        const adifimport::Result r = import(rec("DL1ABC", base) + rec("DL2XYZ", f("APP_DAY", "2024-03-07") + base) +
                                                rec("DL3CCC", base) + c.again,
                                            config);
        EXPECT_EQ(r.end, adifimport::End::Done);
        EXPECT_EQ(r.records, 4);
        EXPECT_EQ(r.stored, 3);
        EXPECT_EQ(r.skipped, 1);
        EXPECT_EQ(rows().size(), 3);
    }
}

// "Only new records" ticked part way through a long file's import tells the
// record in hand from every record before it, those stored while the box was
// not ticked too (the thread has committed none of them on its own here).
TEST_F(AdifImportTest, OnlyNewRecordsTickedPartWayToldFromEveryRecordBefore)
{
    const QByteArray base = f("BAND", "20M") + f("MODE", "CW");
    const struct
    {
        const char* what;
        std::array<bool, 3> ticked; // at each record
        QByteArray third;
    } cases[] = {
        {"ticked from the third record", {false, false, true}, rec("DL1ABC", base)},
        {"ticked, unticked and ticked again", {true, false, true}, rec("DL2XYZ", base)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        host_.count.clear();
        host_.onlyNewAt = [&c](int record) { return record >= 1 && record <= 3 && c.ticked[size_t(record - 1)]; };
        adifimport::Config config = adifimport::newRecordsImport();
        config.storeAsideFrom = 0;
        config.groupMilliseconds = 3600 * 1000;
        const adifimport::Result r = import(rec("DL1ABC", base) + rec("DL2XYZ", base) + c.third, config);
        EXPECT_EQ(r.end, adifimport::End::Done);
        EXPECT_EQ(r.stored, 2);
        EXPECT_EQ(r.skipped, 1);
        EXPECT_EQ(rows().size(), 2);
    }
}

// The new-records test reads the day of each of the call's contacts as the
// log stores it, in any of the forms a log may hold, and tells the same
// contact from one of another day.
TEST_F(AdifImportTest, NewRecordsTestReadsEveryStoredFormOfTheDay)
{
    const struct
    {
        const char* stored;
        bool same;
    } cases[] = {
        {"2024-03-07 00:00:00", true},  {"2024-03-07 12:05:00", true},  {"2024-03-08 00:00:00", false},
        {"2024-03-06 23:59:59", false}, {"2024-03-07", true},           {"2024-03-07T12:05:00", true},
        {" 2024-03-07 00:00:00", true}, {"2024-03-07 24:00:00", true}, {"2024-02-30 00:00:00", false},
        {"2024-03-07 0a:00:00", true},  {"2024/03/07 00:00:00", true}, {"", false},
    };
    host_.onlyNew = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        {
            platform::Database db(logPath_);
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, mode) VALUES (1, 'DL1ABC', ?, "
                                      "'12:05', '20', 'CW')"),
                       {QString::fromLatin1(c.stored)});
        }
        host_.count = QStringLiteral("1");
        const adifimport::Result r = import(rec("DL1ABC", f("BAND", "20M") + f("MODE", "CW")),
                                            adifimport::newRecordsImport());
        EXPECT_EQ(r.skipped, c.same ? 1 : 0);
        EXPECT_EQ(r.stored, c.same ? 0 : 1);
    }
}

// The special pairs: "PTS", "NR" and "COUNT" as numbers, any other column as
// text, into a log made before the field Count as well; a column the log
// lacks is named once.
TEST_F(AdifImportTest, SpecialPairsWriteTheirColumnsLast)
{
    for (const bool withCount : {true, false}) {
        SCOPED_TRACE(withCount ? "log with Count" : "log without Count");
        QFile::remove(QStringLiteral("TEST.LG"));
        if (withCount)
            logdb::createLog(QStringLiteral("TEST.LG"));
        else
            qvktest::makeLogWithoutCount(QStringLiteral("TEST.LG"));
        host_.pairList = {{{QStringLiteral("<APP_A:"), QStringLiteral("PTS")},
                           {QStringLiteral("<APP_B:"), QStringLiteral("Count")},
                           {QStringLiteral("<APP_C:"), QStringLiteral("Info")},
                           {QStringLiteral("<APP_D:"), QStringLiteral("NoSuchField")},
                           {QStringLiteral("<APP_E:"), QStringLiteral("NoSuchField")},
                           {}}};
        const adifimport::Result r =
            import(rec("DL1ABC", f("APP_A", "7A") + f("APP_B", "012") + f("APP_C", "x") + f("APP_D", "1") +
                                     f("APP_N1MM_EXCHANGE1", "EXCH")) +
                   rec("DL2ABC", f("APP_E", "2")));
        EXPECT_EQ(r.stored, 2);
        EXPECT_EQ(r.missingFields, QStringList{QStringLiteral("NoSuchField")});
        const QVariantMap row = rows().value(0);
        EXPECT_EQ(row.value(QStringLiteral("PTS")).toDouble(), 7.0);
        EXPECT_EQ(row.value(QStringLiteral("COUNT")).toString(), QStringLiteral("012"));
        EXPECT_EQ(row.value(QStringLiteral("INFO")).toString(), QStringLiteral("X"));
        EXPECT_TRUE(adifimport::closingMessage(r).contains(QStringLiteral("NoSuchField")));
        // Record 2 does not carry pair 1's tag: nothing from it.
        EXPECT_EQ(rows().value(1).value(QStringLiteral("PTS")).toDouble(), 0.0);
    }
}

// A record without a call or a valid date, or with a call that is no call
// sign, is not stored: the closing message names each (call, date, line of
// the file, why) and says how many were imported; a value longer than its
// field is counted.
TEST_F(AdifImportTest, RecordsWithoutCallOrDateAreRefusedByName)
{
    const adifimport::Result r =
        import(f("QSO_DATE", "20240307") + "<EOR>\n" + f("CALL", "DL1ABC") + "<EOR>\n" +
               f("CALL", "DL1ABC") + f("QSO_DATE", "20241399") + "<EOR>\n" + rec("DL2ABC", f("NAME", QByteArray(256, 'B'))) +
               rec("///") + rec(QByteArray(500, 'K').constData()));
    EXPECT_EQ(r.end, adifimport::End::Done);
    EXPECT_EQ(r.records, 6);
    EXPECT_EQ(r.refused, 5);
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.overlong, 1);
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(r.refusedRecords,
              (QStringList{QStringLiteral("(no call) of 20240307, line 1: no call"), QStringLiteral("DL1ABC, line 2: no date"),
                           QStringLiteral("DL1ABC of 20241399, line 3: no valid date"),
                           QStringLiteral("/// of 20240307, line 5: not a call sign: ") + callcheck::problem(QStringLiteral("///")),
                           QString(30, u'K') + QStringLiteral(" of 20240307, line 6: not a call sign: ")
                               + callcheck::problem(QString(500, u'K'))}));
    const QString message = adifimport::closingMessage(r);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Done. 1 record(s) imported. 5 record(s) were not imported: (no call) of "
                                                  "20240307, line 1: no call; DL1ABC, line 2")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("DL1ABC of 20241399, line 3: no valid date")));
    EXPECT_TRUE(message.contains(QStringLiteral("1 value(s) longer")));
    EXPECT_EQ(adifimport::closingMessage({}), QStringLiteral("Done. 0 record(s) imported"));
}

// Each value reaches its own column, a text longer than its text column cut
// to the column's size and counted (a memo never), in a log of the current
// layout and in one of an older layout (brought up to date as it opens),
// whatever columns the row before named.
TEST_F(AdifImportTest, EachValueReachesItsColumnCutToItsSize)
{
    struct Case
    {
        const char* call;
        const char* pref;
        int name, address, comment, rcvd; // lengths of the values (SRX_STRING: 0 none)
        const char* lotw;                 // LOTW_QSL_RCVD, nullptr: none
    };
    const Case cases[] = {
        {"DL1AA", "DL1", 5, 4, 10, 0, nullptr},    {"DL2AB", "DL2", 300, 4, 300, 300, "Y"},
        {"DL3AC", "DL3", 5, 256, 2, 0, nullptr},   {"DL4AD", "DL4", 255, 255, 1, 3, "V"},
        {"DL5AE", "DL5", 256, 900, 700, 0, "Y"},   {"DL6AF", "DL6", 6, 3, 5, 256, nullptr},
    };
    for (const bool current : {true, false}) {
        SCOPED_TRACE(current ? "current layout" : "log without Count");
        QFile::remove(logPath_);
        if (current)
            logdb::createLog(logPath_);
        else
            qvktest::makeLogWithoutCount(logPath_);
        QHash<QString, int> sizes;
        {
            platform::Database db(logPath_);
            for (const platform::FieldInfo& fi : db.fields(QStringLiteral("LOG")))
                sizes.insert(fi.name.toUpper(), fi.size);
        }
        ASSERT_GT(sizes.value(QStringLiteral("NAME")), 0);
        ASSERT_GT(sizes.value(QStringLiteral("ADDRESS")), 0);
        ASSERT_GT(sizes.value(QStringLiteral("RCVDEXCH")), 0);
        QByteArray file;
        int cut = 0;
        for (const Case& c : cases) {
            file += rec(c.call, f("NAME", QByteArray(c.name, 'n')) + f("ADDRESS", QByteArray(c.address, 'a')) +
                                    f("COMMENT", QByteArray(c.comment, 'c')) +
                                    (c.rcvd ? f("SRX_STRING", QByteArray(c.rcvd, 'R')) : QByteArray()) +
                                    (c.lotw ? f("LOTW_QSL_RCVD", c.lotw) : QByteArray()));
            cut += int(c.name > sizes.value(QStringLiteral("NAME"))) + int(c.address > sizes.value(QStringLiteral("ADDRESS"))) +
                   int(c.rcvd > sizes.value(QStringLiteral("RCVDEXCH")));
        }
        host_.count.clear();
        const adifimport::Result r = import(file);
        EXPECT_EQ(r.end, adifimport::End::Done) << r.error.toStdString();
        EXPECT_EQ(r.stored, 6);
        EXPECT_EQ(r.overlong, cut);
        const QList<QVariantMap> stored = rows();
        ASSERT_EQ(stored.size(), 6);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            const QVariantMap& row = stored[qsizetype(i)];
            SCOPED_TRACE(c.call);
            EXPECT_EQ(row.value(QStringLiteral("CALL")).toString(), QLatin1String(c.call));
            EXPECT_EQ(row.value(QStringLiteral("NAME")).toString(),
                      QString(std::min(c.name, sizes.value(QStringLiteral("NAME"))), u'n'));
            EXPECT_EQ(row.value(QStringLiteral("ADDRESS")).toString(),
                      QString(std::min(c.address, sizes.value(QStringLiteral("ADDRESS"))), u'a'));
            EXPECT_EQ(row.value(QStringLiteral("MEMO")).toString(), QString(c.comment, u'c'));
            EXPECT_EQ(row.value(QStringLiteral("PREF")).toString(), QLatin1String(c.pref));
            EXPECT_EQ(row.value(QStringLiteral("NR")).toInt(), int(i) + 1);
            EXPECT_EQ(row.value(QStringLiteral("RCVDEXCH")).toString(),
                      QString(std::min(c.rcvd, sizes.value(QStringLiteral("RCVDEXCH"))), u'R'));
            EXPECT_EQ(row.value(QStringLiteral("LOTWRCVD")).toString(), c.lotw ? QStringLiteral("Y") : QString());
        }
    }
}

// What no log should keep: control characters inside a call refuse the
// record by name, inside a name or a note they are removed; a FREQ that is
// no frequency leaves the frequency empty instead of one made up from the
// band, and the message counts it.
TEST_F(AdifImportTest, ControlCharactersAndFrequenciesThatAreNone)
{
    const adifimport::Result r = import(rec("DL1\aAB") + rec("DL2\x1b" "AB") + rec("DL3AB", f("NAME", "Hans\aPeter\x1b")) +
                                        rec("DL4AB", f("COMMENT", QByteArray("line one\r\nline\0two", 19))) +
                                        rec("DL5AB", f("FREQ", "abc") + f("BAND", "20m")) +
                                        rec("DL6AB", f("FREQ", "99999999999") + f("BAND", "40m")) +
                                        rec("DL7AB", f("FREQ", "14.07x")) + rec("DL8AB", f("FREQ", "14.074")) +
                                        rec("DL9AB", f("BAND", "20m")));
    EXPECT_EQ(r.refused, 2);
    ASSERT_EQ(r.refusedRecords.size(), 2);
    EXPECT_TRUE(r.refusedRecords[0].startsWith(QStringLiteral("DL1<7>AB of 20240307, line 1: not a call sign: U+0007")))
        << r.refusedRecords[0].toStdString();
    EXPECT_TRUE(r.refusedRecords[1].startsWith(QStringLiteral("DL2<27>AB of 20240307, line 2: not a call sign: U+001B")))
        << r.refusedRecords[1].toStdString();
    EXPECT_EQ(r.badFrequencies, 3);
    EXPECT_TRUE(adifimport::closingMessage(r).contains(QStringLiteral("3 frequency value(s) that are no frequency were left empty")));
    QMap<QString, QVariantMap> byCall;
    for (const QVariantMap& row : rows())
        byCall.insert(row.value(QStringLiteral("CALL")).toString(), row);
    ASSERT_EQ(byCall.size(), 7);
    EXPECT_EQ(byCall[QStringLiteral("DL3AB")].value(QStringLiteral("NAME")).toString(), QStringLiteral("HansPeter"));
    EXPECT_EQ(byCall[QStringLiteral("DL4AB")].value(QStringLiteral("MEMO")).toString().remove(u'\r'),
              QStringLiteral("line one\nlinetwo"));
    const struct
    {
        const char* call;
        const char* freq;
        const char* band;
    } freqs[] = {{"DL5AB", "", "20"}, {"DL6AB", "", "40"}, {"DL7AB", "", ""}, {"DL8AB", "14074", "20"}, {"DL9AB", "14000", "20"}};
    for (const auto& fr : freqs) {
        SCOPED_TRACE(fr.call);
        EXPECT_EQ(byCall[QLatin1String(fr.call)].value(QStringLiteral("FREQ")).toString().trimmed(), QLatin1String(fr.freq));
        EXPECT_EQ(byCall[QLatin1String(fr.call)].value(QStringLiteral("BAND")).toString().trimmed(), QLatin1String(fr.band));
    }
    for (const QVariantMap& row : rows())
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            for (QChar c : it.value().toString())
                EXPECT_FALSE(c.category() == QChar::Other_Control && c != u'\n' && c != u'\r')
                    << it.key().toStdString() << " keeps a control character";
}

// A stop (Close) before the third record and Escape in the third record:
// the records before stay stored, the one in hand is not.
TEST_F(AdifImportTest, StopAndEscapeKeepTheRecordsBefore)
{
    const QByteArray three = rec("DL1A") + rec("DL1B") + rec("DL1C");
    // Close pressed before the third record.
    host_.onEvents = [this] { host_.stop = host_.shown == 2; };
    adifimport::Result r = import(three);
    EXPECT_EQ(r.end, adifimport::End::Stopped);
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(rows().size(), 2);

    QFile::remove(QStringLiteral("TEST.LG"));
    logdb::createLog(QStringLiteral("TEST.LG"));
    host_.stop = false;
    host_.shown = 0;
    host_.count.clear();
    host_.recent.clear();
    // Escape pressed while the third record is read.
    host_.onEvents = [this] { host_.escape = host_.shown == 2; };
    r = import(three);
    EXPECT_EQ(r.end, adifimport::End::Escaped);
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(rows().size(), 2);
    // The record whose test saw Escape was put on the recent-calls list.
    EXPECT_EQ(host_.recent, (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B"), QStringLiteral("DL1C")}));
    EXPECT_EQ(host_.count, QStringLiteral("2"));

    // A scoring stop ends the new-records import before its first store;
    // the full import does not ask.
    host_.onEvents = nullptr;
    host_.scoringStop = true;
    r = import(three, adifimport::newRecordsImport());
    EXPECT_EQ(r.end, adifimport::End::Stopped);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(import(rec("DL1D")).stored, 1);
}

// The rows are committed in groups that end once they have held the write
// lock for the run's time: with no time every record is committed before the
// next is read, with a long one no other connection sees a row before the
// run ends; each way every record is stored once.
TEST_F(AdifImportTest, GroupsEndOnceTheyHaveHeldTheLogForTheirTime)
{
    const QByteArray four = rec("DL1A") + rec("DL1B") + rec("DL1C") + rec("DL1D");
    const struct
    {
        const char* what;
        int milliseconds;
        QList<int> seenBeforeEachRecord;
    } cases[] = {
        {"no time: each record its own group", 0, {0, 1, 2, 3}},
        {"a long time: one group", 3600 * 1000, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        host_.count.clear();
        QList<int> seen;
        host_.onEvents = [&] {
            platform::Database other(logPath_);
            seen << other.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
        };
        adifimport::Config config = adifimport::fullImport(false);
        config.groupMilliseconds = c.milliseconds;
        const adifimport::Result r = import(four, config);
        host_.onEvents = nullptr;
        EXPECT_EQ(r.end, adifimport::End::Done);
        EXPECT_EQ(r.stored, 4);
        EXPECT_EQ(seen, c.seenBeforeEachRecord);
        QStringList calls;
        for (const QVariantMap& row : rows())
            calls << row.value(QStringLiteral("CALL")).toString();
        EXPECT_EQ(calls, (QStringList{QStringLiteral("DL1A"), QStringLiteral("DL1B"), QStringLiteral("DL1C"),
                                      QStringLiteral("DL1D")}));
    }
}

// A save of this program while a long file's rows are stored by the
// import's writer thread (here a group would hold the log to the end): the
// save finds every record read before it stored and committed, and the log
// free to write.
TEST_F(AdifImportTest, ASaveMeanwhileFindsEveryRecordBeforeItStored)
{
    QByteArray file;
    QList<int> each;
    for (int n = 0; n < 10; ++n) {
        file += rec(QByteArray("DL" + QByteArray::number(n + 1) + "A").constData());
        each << n;
    }
    QList<int> seen;
    bool free = true;
    host_.onEvents = [&] {
        logstore::WriteGroup::yieldAll();
        platform::Database other(logPath_);
        other.setBusyTimeout(0);
        try {
            other.BeginTrans();
            other.Rollback();
        } catch (const std::exception&) {
            free = false;
        }
        seen << other.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
    };
    adifimport::Config config = adifimport::fullImport(false);
    config.storeAsideFrom = 0;
    config.groupMilliseconds = 3600 * 1000;
    const adifimport::Result r = import(file, config);
    host_.onEvents = nullptr;
    EXPECT_EQ(r.end, adifimport::End::Done);
    EXPECT_EQ(r.stored, 10);
    EXPECT_EQ(seen, each);
    EXPECT_TRUE(free);
    EXPECT_EQ(rows().size(), 10);
}

// The log's connections closed while a long import stores its rows on its
// own thread (a compact of the log, or a save settling a disk error, closes
// them all): the import stops and says so, and what it counts stored is in
// the log, the file's first records in their order.
TEST_F(AdifImportTest, ConnectionsClosedPartWayStopTheImportWithWhatWasStored)
{
    QByteArray file;
    for (int n = 1; n <= 2000; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "C").constData());
    int records = 0;
    host_.onEvents = [&] {
        if (++records == 500)
            platform::Database::closeConnectionsTo(logPath_);
    };
    adifimport::Config config = adifimport::fullImport(false);
    config.storeAsideFrom = 0;
    config.groupMilliseconds = 5;
    const adifimport::Result r = import(file, config);
    host_.onEvents = nullptr;
    EXPECT_EQ(r.end, adifimport::End::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    const QList<QVariantMap> stored = rows();
    EXPECT_EQ(r.stored, stored.size());
    EXPECT_LT(stored.size(), 2000);
    for (int i = 0; i < stored.size(); ++i)
        ASSERT_EQ(stored[i].value(QStringLiteral("CALL")).toString(), QStringLiteral("DL%1C").arg(i + 1)) << i;
}

// A record whose insert the log refuses, in a long file's import stored by
// its writer thread, ends the import there: every record before it is
// stored, in its order, and the import counts the records it read up to it
// (the refused one the last), wherever the record stands among the rows its
// thread inserts together.
TEST_F(AdifImportTest, ARecordTheLogRefusesEndsTheImportWithEveryRecordBeforeItStored)
{
    constexpr int kRecords = 60;
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "R").constData());
    for (const int refused : {1, 16, 17, 30, 48, 57, 60}) {
        SCOPED_TRACE(refused);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        platform::Database(logPath_).execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON LOG WHEN NEW.Call = 'DL%1R' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                                 .arg(refused));
        host_.count.clear();
        adifimport::Config config = adifimport::fullImport(false);
        config.storeAsideFrom = 0;
        config.groupMilliseconds = 3600 * 1000;
        const adifimport::Result r = import(file, config);
        EXPECT_EQ(r.end, adifimport::End::Failed);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.stored, refused - 1);
        EXPECT_EQ(r.records, refused);
        const QList<QVariantMap> stored = rows();
        ASSERT_EQ(stored.size(), refused - 1);
        for (int i = 0; i < stored.size(); ++i)
            ASSERT_EQ(stored[i].value(QStringLiteral("CALL")).toString(), QStringLiteral("DL%1R").arg(i + 1)) << i;
    }
}

// The import's writer thread stores each row by its own statement, also
// where it inserts rows together: sixteen rows that name the columns in one
// order, sixteen that name them in the other, and sixteen of the first
// again are each stored into their own columns.
TEST_F(AdifImportTest, TheWritersRowsAreEachStoredByTheirOwnStatement)
{
    platform::Database(logPath_).execute(QStringLiteral("CREATE TABLE Pairs (a, b)"));
    QString error;
    std::unique_ptr<adifimport::RowWriter> writer = adifimport::RowWriter::start(logPath_, 3600 * 1000, 20000, error);
    ASSERT_TRUE(writer) << error.toStdString();
    const QString ab = QStringLiteral("INSERT INTO Pairs (a, b) VALUES (?, ?)");
    const QString ba = QStringLiteral("INSERT INTO Pairs (b, a) VALUES (?, ?)");
    for (int n = 0; n < 48; ++n)
        writer->add(n / 16 == 1 ? ba : ab, {QStringLiteral("b%1").arg(n), QStringLiteral("a%1").arg(n)});
    const adifimport::RowWriter::Outcome out = writer->finish();
    EXPECT_TRUE(out.error.isEmpty()) << out.error.toStdString();
    EXPECT_EQ(out.stored, 48);
    platform::Database db(logPath_);
    platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT a, b FROM Pairs ORDER BY rowid"));
    int n = 0;
    for (; !rs.eof(); rs.MoveNext(), ++n) {
        SCOPED_TRACE(n);
        const bool swapped = n / 16 == 1;
        EXPECT_EQ(rs.field(QStringLiteral("a")).toString(), QStringLiteral("%1%2").arg(QChar(swapped ? u'a' : u'b')).arg(n));
        EXPECT_EQ(rs.field(QStringLiteral("b")).toString(), QStringLiteral("%1%2").arg(QChar(swapped ? u'b' : u'a')).arg(n));
    }
    EXPECT_EQ(n, 48);
}

// The import's thread runs far ahead of its writer (rows of many batches
// wait for it, more than the writer takes in one go): a save asked for
// meanwhile finds every row handed over before it committed, and a row the
// log refuses, wherever it stands among the waiting ones, ends the storing
// there, with every row before it stored in its order and none after it.
TEST_F(AdifImportTest, TheWritersWaitingRowsAreStoredInTheirOrderUpToARefusedOne)
{
    constexpr int kRows = 20000;
    const struct
    {
        const char* what;
        int refused; // the row the log refuses (-1: none)
        int savedAt; // the rows handed over when a save asks (-1: none)
    } cases[] = {
        {"a save after many waiting batches", -1, 12000},
        {"a save once every row is handed over", -1, kRows},
        {"the first row refused", 0, -1},
        {"a row refused deep in the waiting rows", 9000, -1},
        {"the last row refused", kRows - 1, -1},
        {"a row refused after a save", 15001, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath_);
        platform::Database log(logPath_, platform::OpenOptions{.create = true});
        log.execute(QStringLiteral("CREATE TABLE Rows (n, text)"));
        if (c.refused >= 0)
            log.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Rows WHEN NEW.n = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(c.refused));
        log.close();
        QString error;
        std::unique_ptr<adifimport::RowWriter> writer =
            adifimport::RowWriter::start(logPath_, 3600 * 1000, 20000, error);
        ASSERT_TRUE(writer) << error.toStdString();
        const QString insert = QStringLiteral("INSERT INTO Rows (n, text) VALUES (?, ?)");
        int seenAtSave = -1;
        for (int n = 0; n < kRows; ++n) {
            if (n == c.savedAt) {
                logstore::WriteGroup::yieldAll();
                seenAtSave = platform::Database(logPath_).openSnapshot(QStringLiteral("SELECT count(*) FROM Rows")).field(0).toInt();
            }
            writer->add(insert, {n, QStringLiteral("row %1").arg(n)});
        }
        if (c.savedAt == kRows) {
            logstore::WriteGroup::yieldAll();
            seenAtSave = platform::Database(logPath_).openSnapshot(QStringLiteral("SELECT count(*) FROM Rows")).field(0).toInt();
        }
        const adifimport::RowWriter::Outcome out = writer->finish();
        writer.reset();
        const int expected = c.refused >= 0 ? c.refused : kRows;
        if (c.savedAt >= 0)
            EXPECT_EQ(seenAtSave, c.savedAt);
        EXPECT_EQ(out.stored, expected);
        EXPECT_EQ(out.failedRow, c.refused);
        EXPECT_EQ(out.error.isEmpty(), c.refused < 0) << out.error.toStdString();
        platform::Database db(logPath_);
        platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT n, text FROM Rows ORDER BY rowid"));
        int n = 0;
        for (; !rs.eof(); rs.MoveNext(), ++n) {
            ASSERT_EQ(rs.field(QStringLiteral("n")).toInt(), n);
            ASSERT_EQ(rs.field(QStringLiteral("text")).toString(), QStringLiteral("row %1").arg(n));
        }
        EXPECT_EQ(n, expected);
    }
}

// The groups of an import are written without waiting for the disk, and
// the import brings them all to it before it ends: once it has said how it
// ended, nothing of the log's write-ahead log is left unsynced. For a short
// file stored by the import's own thread, and a long one stored by its
// writer in many groups. Another connection stays open, so that no close
// folds the log back on its own.
TEST_F(AdifImportTest, EveryGroupIsOnTheDiskWhenTheImportEnds)
{
    const struct
    {
        const char* what;
        int records;
    } cases[] = {
        {"a short file", 20},
        {"a long file in many groups", 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        QByteArray file;
        for (int n = 1; n <= c.records; ++n)
            file += rec(QByteArray("DL" + QByteArray::number(n) + "W").constData());
        qvktest::WalSyncWatch watch;
        platform::Database other(logPath_);
        other.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG"));
        adifimport::Config config = adifimport::fullImport(false);
        config.groupMilliseconds = 2;
        const adifimport::Result r = import(file, config);
        EXPECT_EQ(r.end, adifimport::End::Done) << r.error.toStdString();
        EXPECT_EQ(r.stored, c.records);
        EXPECT_FALSE(watch.unsynced(logPath_));
        EXPECT_EQ(other.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), c.records);
        other.close();
    }
}

// A log that cannot be brought to the disk at the end of an import (its
// sync fails as a failing disk's does) ends the import as failed, saying
// so: for a short file and a long one alike.
TEST_F(AdifImportTest, AnImportWhoseGroupsCannotReachTheDiskSaysSo)
{
    for (const int records : {20, 6000}) {
        SCOPED_TRACE(records);
        QFile::remove(logPath_);
        logdb::createLog(logPath_);
        QByteArray file;
        for (int n = 1; n <= records; ++n)
            file += rec(QByteArray("DL" + QByteArray::number(n) + "F").constData());
        qvktest::WalSyncWatch watch;
        platform::Database other(logPath_);
        other.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG"));
        watch.failSyncs(true);
        const adifimport::Result r = import(file);
        watch.failSyncs(false);
        EXPECT_EQ(r.end, adifimport::End::Failed);
        EXPECT_TRUE(r.error.contains(QLatin1String("Disk or network error"))) << r.error.toStdString();
        other.close();
    }
}

// A long file's import killed part-way, as a crash or a power cut ends it:
// the log is sound and holds the file's first records in their order, every
// one seen committed before the kill among them. The import runs in a
// process of its own (this test program, asked for this test with the log's
// name), which says each time how many rows another connection reads.
TEST_F(AdifImportTest, AnImportKilledPartWayLeavesTheFilesFirstRecords)
{
    constexpr int kRecords = 20000;
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "K").constData());
    if (const QString log = qEnvironmentVariable("QVK_KILLED_IMPORT_LOG"); !log.isEmpty()) {
        // The process to be killed: past the first rows it goes slowly, so
        // that the kill comes while it runs.
        logPath_ = log;
        int records = 0;
        host_.onEvents = [&] {
            if (++records % 100 != 0)
                return;
            const int seen = platform::Database(logPath_).openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
            std::printf("%d\n", seen);
            std::fflush(stdout);
            if (seen >= 1000)
                QThread::msleep(20);
        };
        adifimport::Config config = adifimport::fullImport(false);
        config.groupMilliseconds = 20;
        import(file, config);
        std::printf("ended\n");
        std::fflush(stdout);
        QThread::sleep(60);
        return;
    }
    const QString log = path(QStringLiteral("KILLED.LG"));
    logdb::createLog(log);
    QProcess child;
    startThisTestIn(child, QStringLiteral("AnImportKilledPartWayLeavesTheFilesFirstRecords"),
                    {{QStringLiteral("QVK_KILLED_IMPORT_LOG"), log}});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    int seen = 0;
    while (seen < 2000 && !said.contains("ended") && child.waitForReadyRead(30000)) {
        said += child.readAllStandardOutput();
        const QList<QByteArray> lines = said.trimmed().split('\n');
        seen = lines.last().trimmed().toInt();
    }
    ASSERT_EQ(child.state(), QProcess::Running) << said.toStdString() << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: the process ends at once
    ASSERT_TRUE(child.waitForFinished(10000));
    said += child.readAllStandardOutput();
    ASSERT_FALSE(said.contains("ended")) << "the import ended before the kill";
    ASSERT_GE(seen, 2000) << child.readAllStandardError().toStdString();

    platform::Database db(log);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).field(0).toString(), QStringLiteral("ok"));
    QStringList calls;
    QList<int> numbers;
    db.forEachRow(QStringLiteral("SELECT NR, Call FROM LOG ORDER BY rowid"), {}, [&](const QVariantList& row) {
        numbers << row.value(0).toInt();
        calls << row.value(1).toString();
    });
    EXPECT_GE(calls.size(), seen);
    EXPECT_LT(calls.size(), kRecords);
    QStringList first;
    QList<int> each;
    for (int n = 1; n <= calls.size(); ++n) {
        first << QStringLiteral("DL%1K").arg(n);
        each << n;
    }
    EXPECT_EQ(calls, first);
    EXPECT_EQ(numbers, each);
}

// Another copy of the program typing contacts into the same log file while
// a long file's import stores its rows: every save of the other process is
// stored, none is refused for a locked log, and the import stores every
// record. The other process is this test program, asked for this test with
// the log's name; it saves contact after contact through the log's store
// until the file that tells it to end is there, printing each one stored.
TEST_F(AdifImportTest, SavesOfAnotherProcessBesideALongImportAreAllStored)
{
    if (const QString log = qEnvironmentVariable("QVK_SAVING_PROCESS_LOG"); !log.isEmpty()) {
        class SavingHost : public logstore::SaveHost
        {
        public:
            int saved = 0;
            double contactCount() const override { return saved; }
            QStringList journalColumns() const override { return QStringList(14, QStringLiteral("X")); }
            bool entryIsEmpty() const override { return false; }
            logstore::FieldWrites entryFields() override
            {
                return {{QStringLiteral("Call"), entryCall(), false, logstore::CallPlace},
                        {QStringLiteral("Date"), QDate(2024, 3, 8)},
                        {QStringLiteral("Time"), QStringLiteral("12:00:00")},
                        {QStringLiteral("Freq"), QStringLiteral("14025.00")},
                        {QStringLiteral("mode"), QStringLiteral("CW")},
                        {QStringLiteral("pts"), 1, false, logstore::PointsPlace}};
            }
            logstore::FieldWrites recalcFields() override { return {}; }
            logstore::FieldWrites receivedFields() override { return {}; }
            QString entryCall() const override { return QStringLiteral("SAVED%1").arg(saved + 1); }
        };
        // Every message the save would show the operator is told, and ends the run.
        ui::ScriptedDialogs dialogs;
        bool told = false;
        ui::ScriptedDialogs::onUnexpected() = [&](const QString& prompt) {
            std::printf("told %s\n", prompt.toLocal8Bit().constData());
            std::fflush(stdout);
            told = true;
        };
        const QString stop = qEnvironmentVariable("QVK_SAVING_PROCESS_STOP");
        logstore::SaveRequest request;
        request.logPath = log;
        SavingHost host;
        while (!told && !QFile::exists(stop)) {
            const QString call = host.entryCall();
            const logstore::SaveResult r = logstore::saveContact(request, host);
            if (r.end != logstore::SaveResult::End::Stored) {
                std::printf("lost %s\n", call.toLatin1().constData());
                std::fflush(stdout);
                break;
            }
            ++host.saved;
            std::printf("saved %s\n", call.toLatin1().constData());
            std::fflush(stdout);
        }
        logstore::releaseKeptLogWriter();
        return;
    }
    constexpr int kRecords = 100000;
    QByteArray file;
    for (int n = 1; n <= kRecords; ++n)
        file += rec(QByteArray("DL" + QByteArray::number(n) + "S").constData());
    logPath_ = path(QStringLiteral("SHARED.LG"));
    logdb::createLog(logPath_);
    const QString stop = path(QStringLiteral("STOP"));
    QProcess other;
    startThisTestIn(other, QStringLiteral("SavesOfAnotherProcessBesideALongImportAreAllStored"),
                    {{QStringLiteral("QVK_SAVING_PROCESS_LOG"), logPath_}, {QStringLiteral("QVK_SAVING_PROCESS_STOP"), stop}});
    ASSERT_TRUE(other.waitForStarted(10000));
    // The import starts once the other process has stored its first contact.
    QByteArray said;
    while (!said.contains("saved") && !said.contains("lost") && !said.contains("told") && other.waitForReadyRead(30000))
        said += other.readAllStandardOutput();
    ASSERT_TRUE(said.contains("saved")) << said.toStdString() << other.readAllStandardError().toStdString();

    const adifimport::Result r = import(file);
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(other.waitForFinished(60000));
    said += other.readAllStandardOutput();
    EXPECT_EQ(r.end, adifimport::End::Done) << r.error.toStdString();
    EXPECT_EQ(r.stored, kRecords);
    EXPECT_FALSE(said.contains("lost")) << said.toStdString();
    EXPECT_FALSE(said.contains("told")) << said.toStdString();
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    // Every contact the other process stored is in the log, and some of
    // them came between the import's rows.
    QStringList savedCalls;
    for (const QByteArray& line : said.split('\n'))
        if (line.startsWith("saved "))
            savedCalls << QString::fromLatin1(line.mid(6).trimmed());
    QStringList inLog;
    qint64 firstImported = -1, lastImported = -1;
    int savedAmongImported = 0;
    std::vector<qint64> savedRows;
    platform::Database db(logPath_);
    db.forEachRow(QStringLiteral("SELECT rowid, Call FROM LOG ORDER BY rowid"), {}, [&](const QVariantList& row) {
        const QString call = row[1].toString();
        if (call.startsWith(QLatin1String("SAVED"))) {
            inLog << call;
            savedRows.push_back(row[0].toLongLong());
        } else {
            if (firstImported < 0)
                firstImported = row[0].toLongLong();
            lastImported = row[0].toLongLong();
        }
    });
    for (const qint64 at : savedRows)
        if (at > firstImported && at < lastImported)
            ++savedAmongImported;
    EXPECT_EQ(inLog, savedCalls);
    EXPECT_GT(savedAmongImported, 0) << "no save came while the import stored its rows";
}

// A datagram imports its first record only; numbering goes on from the
// main window's count.
TEST_F(AdifImportTest, DatagramImportsItsFirstRecordOnly)
{
    host_.count = QStringLiteral("57");
    const adifimport::Result r = import(rec("DL1A") + rec("DL1B"), adifimport::fullImport(true));
    EXPECT_EQ(r.stored, 1);
    EXPECT_EQ(r.records, 1);
    EXPECT_EQ(rows().value(0).value(QStringLiteral("NR")).toInt(), 58);
    EXPECT_EQ(host_.count, QStringLiteral("58"));
}

// The serial number goes where the contest keeps it in the full import, and
// into Info (above 0) in the new-records import, under the exchange.
TEST_F(AdifImportTest, SerialNumberGoesWhereEachImportKeepsIt)
{
    settings_.exchangeColumns[0] = {QStringLiteral("Serial"), QStringLiteral("Count")};
    import(rec("DL1A", f("SRX", "001")));
    import(rec("DL1B", f("SRX", "001")), adifimport::newRecordsImport());
    import(rec("DL1C", f("SRX", "0") + f("APP_QVK_INFO", "I")), adifimport::newRecordsImport());
    import(rec("DL1D", f("SRX", "5") + f("APP_N1MM_EXCHANGE1", "X")), adifimport::newRecordsImport());
    const QList<QVariantMap> r = rows();
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].value(QStringLiteral("COUNT")).toString(), QStringLiteral("001"));
    EXPECT_TRUE(r[0].value(QStringLiteral("INFO")).isNull());
    EXPECT_EQ(r[1].value(QStringLiteral("INFO")).toString(), QStringLiteral("001"));
    EXPECT_EQ(r[2].value(QStringLiteral("INFO")).toString(), QStringLiteral("I"));
    EXPECT_EQ(r[3].value(QStringLiteral("INFO")).toString(), QStringLiteral("X"));
}

TEST(AdifImportHelpers, DigitPrefixAndCommentFrequency)
{
    const std::pair<const char*, const char*> prefixes[] = {
        {"K1ABC", "K1"}, {"DL1ABC/3", "DL1"}, {"K1", ""}, {"ABC", ""}, {"9A1A", "9A1"}, {"", ""},
    };
    for (const auto& [call, expected] : prefixes)
        EXPECT_EQ(adifimport::digitPrefix(QString::fromLatin1(call)), QString::fromLatin1(expected)) << call;
    const std::pair<const char*, const char*> comments[] = {
        {"FREQ 14.074 MHZ", "14074"}, {"freq 7.0255", "7025.5"}, {"FREQ=3525", "3525"},
        {"FREQ unknown", ""},         {"no frequency", ""},      {"FREQ .", ""},
    };
    for (const auto& [notes, expected] : comments)
        EXPECT_EQ(adifimport::frequencyFromComment(QString::fromLatin1(notes)), QString::fromLatin1(expected)) << notes;
}

// A log on a PostgreSQL server takes the same statements: the dupe test,
// the store and a numeric pair.
TEST_F(AdifImportTest, ServerLogTakesTheSameStatements)
{
    QVK_REQUIRE_PG_SERVER(pg);
    logPath_ = pg->freshAddress();
    logdb::createLog(logPath_);
    host_.onlyNew = true;
    host_.pairList[0] = {QStringLiteral("<APP_A:"), QStringLiteral("PTS")};
    const QByteArray cw = f("BAND", "20M") + f("MODE", "CW") + f("APP_A", "3");
    const adifimport::Result r = import(rec("DL1ABC", cw) + rec("DL1ABC", cw) + rec("DL1ABC", f("MODE", "SSB")),
                                        adifimport::newRecordsImport());
    EXPECT_EQ(r.end, adifimport::End::Done) << r.error.toStdString();
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.skipped, 1);
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value(QStringLiteral("PTS")).toDouble(), 3.0);
    EXPECT_EQ(stored[0].value(QStringLiteral("DATE")).toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(stored[1].value(QStringLiteral("MODE")).toString(), QStringLiteral("PH"));
}

// A reader of many rows keeps where the last row held a column: each row
// still answers with its own value, wherever it holds the column (another
// place, another case of its name, not at all), and a row without the
// column leaves the kept place to the next.
TEST(AdifImportRowTest, AKeptPlaceReadsEachRowsOwnColumn)
{
    using Cells = std::vector<std::pair<const char*, const char*>>;
    const Cells rows[] = {
        {{"Call", "K1AA"}, {"Info", "5"}, {"Band", "20"}},
        {{"Info", "7"}, {"Call", "K2BB"}},
        {{"Call", "K3CC"}, {"Band", "40"}},
        {{"Band", "80"}, {"Call", "K4DD"}, {"INFO", "9"}},
        {{"Call", "K5EE"}, {"Info", nullptr}, {"Band", "15"}},
    };
    qsizetype infoAt = 0, bandAt = adifimport::rowplace::Band, callAt = adifimport::rowplace::None;
    for (const Cells& cells : rows) {
        adifimport::Row row;
        for (const auto& [name, value] : cells)
            row.set(QString::fromLatin1(name), value ? QVariant(QString::fromLatin1(value)) : QVariant());
        for (auto [name, place] : {std::pair{"Info", &infoAt}, {"Band", &bandAt}, {"Call", &callAt}}) {
            const QString column = QString::fromLatin1(name);
            const qsizetype before = *place;
            EXPECT_EQ(row.textFound(column, *place), row.text(column)) << name << " of " << cells[0].second;
            const bool held = std::any_of(cells.begin(), cells.end(),
                                          [&](const auto& c) { return column.compare(QLatin1String(c.first), Qt::CaseInsensitive) == 0; });
            if (!held) {
                EXPECT_EQ(*place, before) << name;
            }
            qsizetype again = *place;
            EXPECT_EQ(row.getFound(column, again), row.get(column)) << name;
        }
    }
}

// A row of a record's forty-odd columns answers for each of them in any
// case, and for a column it lacks with nothing, however many names share
// that column's length or letters; writing a column it lacks adds it. A
// name whose first or last letter is not ASCII still matches as a full
// case-blind comparison says (the Kelvin sign folds to k).
TEST(AdifImportRowTest, ManyColumnsEachFoundAndAMissingOneAdded)
{
    const char* const held[] = {"Call",   "memo",   "QSLSent", "Contest", "name",     "Address",    "Prefix",
                                "Entity", "QTH",    "Date",    "Time",    "hisRST",   "myRST",      "Freq",
                                "Info5",  "Band",   "power",   "mode",    "PTS",      "Cont",       "County",
                                "Zone",   "Grid",   "CQzone",  "Operator", "ContestName", "AdifFields", "Pref",
                                "info",   "Info1",  "Antenna", "AntennaHeight", "Count", "SentNr", "RcvdExch"};
    const QString kelvin = QString(QChar(0x212A)) + QStringLiteral("ind");
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "with a name that is not ASCII" : "ASCII names");
        adifimport::Row row;
        for (const char* name : held)
            row.add(QString::fromLatin1(name), QString::fromLatin1(name) + u'=');
        row.add(wide ? kelvin : QStringLiteral("Kind"), QStringLiteral("K="));
        for (const char* name : held) {
            const QString n = QString::fromLatin1(name);
            for (const QString& asked : {n, n.toUpper(), n.toLower()}) {
                EXPECT_EQ(row.text(asked), n + u'=') << asked.toStdString();
                EXPECT_EQ(row.text(asked, adifimport::rowplace::None), n + u'=') << asked.toStdString();
            }
        }
        for (const QString& asked : {QStringLiteral("kind"), QStringLiteral("KIND"), kelvin})
            EXPECT_EQ(row.text(asked), QStringLiteral("K=")) << asked.toStdString();
        const char* const lacking[] = {"Dupe", "NPrefix", "invalid", "Multiplier", "Calls", "Cal", "Infos",
                                       "Info2", "Zones", "Bandx", "", "C", "mod", "Grd"};
        for (const char* name : lacking) {
            const QString n = QString::fromLatin1(name);
            EXPECT_FALSE(row.text(n)) << name;
            EXPECT_TRUE(row.get(n).isNull()) << name;
            qsizetype place = 3;
            EXPECT_FALSE(row.textFound(n, place)) << name;
            EXPECT_EQ(place, 3) << name;
        }
        const qsizetype before = qsizetype(row.names().size());
        for (const char* name : lacking)
            row.set(QString::fromLatin1(name), QString::fromLatin1(name));
        ASSERT_EQ(qsizetype(row.names().size()), before + qsizetype(std::size(lacking)));
        for (const char* name : lacking)
            EXPECT_EQ(row.text(QString::fromLatin1(name).toUpper()), QString::fromLatin1(name)) << name;
        // Written again, a column keeps its one place.
        row.set(QStringLiteral("DUPE"), 1);
        row.set(QStringLiteral("call"), QStringLiteral("W1AW"));
        EXPECT_EQ(qsizetype(row.names().size()), before + qsizetype(std::size(lacking)));
        EXPECT_EQ(row.get(QStringLiteral("Dupe")).toInt(), 1);
        EXPECT_EQ(row.values().first().toString(), QStringLiteral("W1AW"));
    }
}

// A column is found by its whole name, in any case: never by a name that
// is another column's first letters, whether the two texts are stored
// apart or one is a view of the other's characters.
TEST(AdifImportRowTest, AColumnIsFoundByItsWholeName)
{
    const QString five = QStringLiteral("Info5");
    adifimport::Row row;
    row.add(five, QStringLiteral("a"));
    row.add(QStringLiteral("Info"), QStringLiteral("b"));
    row.add(QStringLiteral("Zoné"), QStringLiteral("c"));
    const struct
    {
        QString name;
        std::optional<QString> value;
    } cases[] = {
        {five, QStringLiteral("a")},
        {QString::fromRawData(five.constData(), 5), QStringLiteral("a")},
        {QString::fromRawData(five.constData(), 4), QStringLiteral("b")},
        {QString::fromRawData(five.constData(), 3), std::nullopt},
        {QStringLiteral("INFO5"), QStringLiteral("a")},
        {QStringLiteral("info"), QStringLiteral("b")},
        {QStringLiteral("Info6"), std::nullopt},
        {QStringLiteral("ZONÉ"), QStringLiteral("c")},
        {QStringLiteral("Zone"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(row.text(c.name), c.value);
        for (const qsizetype place : {qsizetype(0), qsizetype(1), qsizetype(adifimport::rowplace::None)})
            EXPECT_EQ(row.text(c.name, place), c.value) << place;
    }
}
