#include "TestSupport.h"
#include "log/ContactFields.h"
#include "contest/lookup/Zones.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "log/LogSwitch.h"
#include "platform/db/Database.h"

using contactfields::Entry;
using logstore::FieldWrites;

namespace {

// The last value each field gets from a list of writes.
QVariant finalValue(const FieldWrites& writes, const QString& field)
{
    QVariant v(QStringLiteral("<not written>"));
    for (const auto& w : writes)
        if (w.field.compare(field, Qt::CaseInsensitive) == 0)
            v = w.value;
    return v;
}

Entry contact()
{
    Entry e;
    e.cols[1] = QStringLiteral("20");
    e.cols[2] = QStringLiteral("14025.00");
    e.cols[3] = QStringLiteral("CW");
    e.cols[4] = QStringLiteral("DL1ABC");
    e.cols[5] = QStringLiteral("9:5:7");
    e.cols[8] = QStringLiteral("3");
    e.cols[13] = QStringLiteral("3/7/2024");
    e.cols[19] = QStringLiteral("EU-001 ");
    e.cols[21] = QStringLiteral("CQ WW ");
    e.cols[51] = QStringLiteral("EU");
    e.callField = QStringLiteral(" DL1ABC/PORTABLE ");
    e.hisRst = QStringLiteral(" 599");
    e.myRst = QStringLiteral("579 ");
    e.iota = QStringLiteral("EU-128");
    e.op = QStringLiteral("W1XYZ-OPERATOR");
    e.prefixBox = QStringLiteral("DL");
    e.entityBox = QStringLiteral("DL");
    e.ownCall = QStringLiteral("W1XYZ");
    e.todayUtc = QDate(2024, 6, 1);
    return e;
}

class ContactFieldsTest : public qvktest::ProgramFolderTest
{
};

// The network message of a contact: the record as it is stored, each field
// in its place (as the whole-log update sends it).
TEST_F(ContactFieldsTest, EntryMessageCarriesTheStoredValuesAtTheirPlaces)
{
    logdb::createLog(QStringLiteral("TEST.LG"));
    struct Host : logstore::SaveHost
    {
        Entry e = contact();
        double contactCount() const override { return 0; }
        QStringList journalColumns() const override { return {}; }
        bool entryIsEmpty() const override { return false; }
        FieldWrites entryFields() override { return contactfields::entryWrites(e); }
        FieldWrites recalcFields() override { return contactfields::recalcWrites(e); }
        FieldWrites receivedFields() override { return {}; }
        QString entryCall() const override { return e.cols[4]; }
    } host;
    logstore::SaveRequest request;
    request.logPath = QStringLiteral("TEST.LG");
    const auto r = logstore::saveContact(request, host);
    ASSERT_EQ(r.end, logstore::SaveResult::End::Stored);
    const QStringList parts = r.message.split(u'^');
    ASSERT_EQ(parts.size(), 28);
    EXPECT_EQ(parts[0], QStringLiteral("//DBUPDATE://Call:DL1ABC/PO"));
    EXPECT_EQ(parts[1], QStringLiteral("EU-001")); // the stored Info5: column 19 replaced the IOTA box
    EXPECT_EQ(parts[2], QStringLiteral("DL"));
    EXPECT_EQ(parts[4], QStringLiteral("03/07/2024"));
    EXPECT_EQ(parts[5], QStringLiteral("09:05:07"));
    EXPECT_EQ(parts[6], QStringLiteral("599"));
    EXPECT_EQ(parts[10], QStringLiteral("W1XYZ-OPER"));
    EXPECT_EQ(parts[16], QStringLiteral("EU-001"));    // column 19 replaced the IOTA box
    EXPECT_EQ(parts[17], QStringLiteral("CQ WW"));
    EXPECT_EQ(parts[23], QStringLiteral("14025"));
    EXPECT_EQ(parts[24], QStringLiteral("20"));
    EXPECT_EQ(parts[25], QStringLiteral("//PTS:3"));
    EXPECT_EQ(parts[26], QStringLiteral("//DONE:"));
    EXPECT_EQ(parts[27], QStringLiteral(";"));

    platform::Database db(QStringLiteral("TEST.LG"));
    auto rs = db.openTable(QStringLiteral("LOG"));
    EXPECT_EQ(rs.field(QStringLiteral("Info5")).toString(), QStringLiteral("EU-001"));
    EXPECT_EQ(rs.field(QStringLiteral("pts")).toDouble(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("user2")).toString(), QStringLiteral("W1XYZ"));
}

TEST(ContactFields, PrefixFromTheColumnTheBoxOrTheQthState)
{
    struct Case
    {
        int prefixColumn;
        const char* columnText;
        const char* box;
        const char* qth;
        const char* prefix;
    };
    const Case cases[] = {
        {10, " ON ", "VE3", "", "ON"},
        {10, "", "W1", "", "W1"},
        {10, "", "", "SPRINGFIELD, IL", "IL"},
        {10, "", "VE", "KINGSTON, ON", "ON"},       // a "V" prefix gives way to the state
        {10, "VO1", "", "ST JOHNS, NL", "NL"},
        {10, "", "", "NOWHERE", ""},
        {0, "", "DL", "", "DL"},                    // no prefix column: the box, not the contact number
    };
    for (const Case& c : cases) {
        Entry e = contact();
        e.cols[0] = QStringLiteral("42");
        e.prefixColumn = c.prefixColumn;
        e.cols[10] = QString::fromLatin1(c.columnText);
        e.prefixBox = QString::fromLatin1(c.box);
        e.qth = QString::fromLatin1(c.qth);
        EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("Prefix")).toString(),
                  QString::fromLatin1(c.prefix))
            << c.columnText << "/" << c.box << "/" << c.qth;
    }
}

TEST(ContactFields, CountryRulesEntityAndCounty)
{
    Entry e = contact();
    e.callIsK = true;
    e.useK = true;
    FieldWrites w = contactfields::entryWrites(e);
    EXPECT_EQ(finalValue(w, QStringLiteral("Entity")).toString(), QStringLiteral("K"));
    EXPECT_EQ(finalValue(w, QStringLiteral("Prefix")).toString(), QStringLiteral("K"));

    e = contact();
    e.cols[25] = QStringLiteral("FEDERAL REPUBLIC");
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("Entity")).toString(), QStringLiteral("FEDERAL RE"));
    e.cols[25].clear();
    e.entityBox.clear();
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("Entity")).toString(), QStringLiteral("<not written>"));

    e = contact();
    e.county = QStringLiteral("BOX");
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("County")).toString(), QStringLiteral("BOX"));
    e.countyColumn = 11;
    e.cols[11] = QStringLiteral(" ESSEX ");
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("County")).toString(), QStringLiteral("ESSEX"));
    e.contestName = QStringLiteral("Main QSO Party");
    e.exchangeColumn = 10;
    e.cols[10] = QStringLiteral("YORK");
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("County")).toString(), QStringLiteral("YORK"));
}

TEST(ContactFields, ExchangeColumnsAreWrittenLastIntoTheirFields)
{
    Entry e = contact();
    e.cols[15] = QStringLiteral("from column 15");
    e.field7 = QStringLiteral("Info1");
    e.field10 = QStringLiteral(" Info2 ");
    e.field11 = QStringLiteral("Info3");
    e.field12 = QString(); // column 12 has no field
    e.col7 = QStringLiteral("14");
    e.col10 = QStringLiteral("MA");
    e.col11 = QStringLiteral("X");
    e.lastExchangeColumn = 10;
    FieldWrites w = contactfields::entryWrites(e);
    EXPECT_EQ(finalValue(w, QStringLiteral("Info1")).toString(), QStringLiteral("14"));
    EXPECT_EQ(finalValue(w, QStringLiteral("Info2")).toString(), QStringLiteral("MA"));
    EXPECT_EQ(finalValue(w, QStringLiteral("Info3")).toString(), QString()); // column 11 not in use
    e.lastExchangeColumn = 12;
    w = contactfields::entryWrites(e);
    EXPECT_EQ(finalValue(w, QStringLiteral("Info3")).toString(), QStringLiteral("X"));
    EXPECT_EQ(w.last().field, QStringLiteral("Info3"));
}

// While the whole log is recalculated a contact gets the save's writes of
// the fields the look-up and the scoring work out, and of the contest's
// exchange fields, in the save's order and with the save's values.
TEST(ContactFields, RecalcWritesAreTheSavesWorkedOutAndExchangeFields)
{
    const QStringList workedOut{"Prefix", "Entity", "Cont", "nprefix", "Multiplier", "dupe",
                                "Pref",   "Zone",   "CQzone", "info",  "pts"};
    struct Case
    {
        const char* name;
        void (*change)(Entry&);
    };
    const Case cases[] = {
        {"no exchange fields", [](Entry&) {}},
        {"exchange into other fields",
         [](Entry& e) {
             e.field7 = QStringLiteral(" info1 ");
             e.field10 = QStringLiteral("County");
             e.col7 = QStringLiteral("14");
             e.col10 = QStringLiteral("ESX");
             e.countyColumn = 12;
             e.cols[12] = QStringLiteral(" MDX ");
             e.county = QStringLiteral("box");
             e.cols[15] = QStringLiteral("column 15");
             e.lastExchangeColumn = 10;
         }},
        {"exchange into a worked-out field, in other capitals",
         [](Entry& e) {
             e.field7 = QStringLiteral("cqzone");
             e.col7 = QStringLiteral("14");
             e.cqZone = QStringLiteral("15");
             e.multGain = 2;
             e.cols[22] = QStringLiteral("True");
             e.cols[14] = QStringLiteral(" DL ");
             e.wpxPrefix = QStringLiteral("DL1");
         }},
        {"no entity, a country test's prefix",
         [](Entry& e) {
             e.entityBox.clear();
             e.useVe = e.callIsVe = true;
             e.qth = QStringLiteral("TORONTO, ON");
         }},
        {"prefix of the QTH's state, empty date",
         [](Entry& e) {
             e.prefixBox.clear();
             e.qth = QStringLiteral("SPRINGFIELD, IL");
             e.cols[13].clear();
             e.cols[5].clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entry e = contact();
        c.change(e);
        QStringList kept = workedOut;
        for (const QString& field : {e.field7, e.field10, e.field11, e.field12})
            if (!field.trimmed().isEmpty())
                kept << field.trimmed();
        FieldWrites expected;
        for (const auto& w : contactfields::entryWrites(e))
            if (kept.contains(w.field, Qt::CaseInsensitive))
                expected << w;
        const FieldWrites got = contactfields::recalcWrites(e);
        ASSERT_EQ(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(expected[i].field.toStdString());
            EXPECT_EQ(got[i].field, expected[i].field);
            EXPECT_EQ(got[i].value, expected[i].value);
            EXPECT_EQ(got[i].value.typeId(), expected[i].value.typeId());
            EXPECT_EQ(got[i].ignoreErrors, expected[i].ignoreErrors);
            EXPECT_EQ(got[i].place, expected[i].place);
            EXPECT_EQ(got[i].form, expected[i].form);
        }
    }
    // A contact whose date is none fails as its save does, though the
    // date is not among its writes.
    Entry e = contact();
    e.cols[13] = QStringLiteral("31/12/2024");
    EXPECT_THROW(contactfields::recalcWrites(e), platform::RuntimeError);
}

// A zone is stored one way whichever way the contact came: typed into the
// entry screen's zone column, looked up, typed on the Daily Log page or sent
// by another station, "04" and " 4" are "4", as the country table and the
// import write it; what is no zone number stays as it came.
TEST(ContactFields, AZoneIsStoredOneWayWhicheverWayItCame)
{
    const struct
    {
        const char* given;
        const char* stored;
    } cases[] = {{"4", "4"}, {"04", "4"}, {" 4 ", "4"}, {"40", "40"}, {"004", "4"}, {"0", "0"}, {"", ""},
                 {"4A", "4A"}, {"DARC", "DARC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.given + "\"");
        const QString given = QString::fromLatin1(c.given);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(zones::storedZone(given), stored);
        // The entry screen: the look-up's zones, and a zone typed into the
        // exchange column that the contest writes into CQzone.
        Entry e = contact();
        e.zone = given;
        e.cqZone = given;
        FieldWrites w = contactfields::entryWrites(e);
        EXPECT_EQ(finalValue(w, QStringLiteral("Zone")).toString(), stored);
        EXPECT_EQ(finalValue(w, QStringLiteral("CQzone")).toString(), stored);
        e.cqZone = QStringLiteral("15");
        e.field7 = QStringLiteral("CQZone");
        e.col7 = given;
        EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("CQzone")).toString(), stored);
        // The Daily Log page.
        contactfields::DailyLogPage p;
        p.callSign = QStringLiteral("VE3ABC");
        p.zone = given;
        p.cqZone = given;
        p.qsoDate = QStringLiteral("06/01/2024");
        w = contactfields::dailyLogWrites(p);
        EXPECT_EQ(finalValue(w, QStringLiteral("Zone")).toString(), stored);
        EXPECT_EQ(finalValue(w, QStringLiteral("CQzone")).toString(), stored);
        // Another station's record.
        QStringList f(28);
        f[0] = QStringLiteral("//Call:VE3ABC");
        f[19] = given;
        f[22] = given;
        w = contactfields::receivedWrites(f);
        if (!stored.isEmpty()) {
            EXPECT_EQ(finalValue(w, QStringLiteral("Zone")).toString(), stored);
            EXPECT_EQ(finalValue(w, QStringLiteral("CQzone")).toString(), stored);
        }
    }
}

TEST(ContactFields, EmptyDateIsTodayAndAWrongDateFails)
{
    Entry e = contact();
    e.cols[13].clear();
    EXPECT_EQ(finalValue(contactfields::entryWrites(e), QStringLiteral("Date")).toDate(), QDate(2024, 6, 1));
    e.cols[13] = QStringLiteral("31/12/2024");
    EXPECT_THROW(contactfields::entryWrites(e), platform::RuntimeError);
}

TEST(ContactFields, ReceivedRecordWritesOnlyWhatItCarries)
{
    QStringList f(28);
    f[0] = QStringLiteral("//Call:DL1ABC");
    f[4] = QStringLiteral("03/07/2024");
    f[9] = QStringLiteral(" CW ");
    f[10] = QStringLiteral("O'HARA");
    f[23] = QStringLiteral("14025.00");
    f[25] = QStringLiteral("//PTS:3");
    const auto key = contactfields::receivedKey(f);
    EXPECT_EQ(key.call, QStringLiteral("DL1ABC"));
    EXPECT_EQ(key.freq, QStringLiteral("14025.00"));
    EXPECT_EQ(key.op, QStringLiteral("O'HARA"));

    const FieldWrites w = contactfields::receivedWrites(f);
    EXPECT_EQ(finalValue(w, QStringLiteral("mode")).toString(), QStringLiteral("CW"));
    EXPECT_EQ(finalValue(w, QStringLiteral("pts")).toDouble(), 3);
    EXPECT_EQ(finalValue(w, QStringLiteral("Date")).toDate(), QDate(2024, 3, 7));
    EXPECT_EQ(finalValue(w, QStringLiteral("user2")).toString(), QStringLiteral("O'HARA"));
    for (const char* kept : {"name", "Entity", "Address", "QTH", "memo", "Grid", "County"})
        EXPECT_EQ(finalValue(w, QString::fromLatin1(kept)).toString(), QStringLiteral("<not written>")) << kept;

    f[25] = QStringLiteral("//PTS:");
    EXPECT_EQ(finalValue(contactfields::receivedWrites(f), QStringLiteral("pts")).toString(), QStringLiteral("<not written>"));
}

TEST(ContactFields, DailyLogRecordBandAndLimits)
{
    struct Case
    {
        const char* freq;
        const char* band;
    };
    for (const Case& c : {Case{"18080", "17"}, Case{" 18140 ", "17"}, Case{"144000", "2"}, Case{"2300000", "<not written>"},
                          Case{"10120", "30"}, Case{"", "<not written>"}}) {
        contactfields::DailyLogPage p;
        p.freq = QString::fromLatin1(c.freq);
        EXPECT_EQ(finalValue(contactfields::dailyLogWrites(p), QStringLiteral("Band")).toString(), QString::fromLatin1(c.band))
            << c.freq;
    }
    contactfields::DailyLogPage p;
    p.handle = QString(50, u'N');
    p.qth = QString(45, u'Q');
    p.qsoDate = QStringLiteral(" ");
    p.todayUtc = QDate(2024, 6, 1);
    p.qslRcvd = 1;
    const FieldWrites w = contactfields::dailyLogWrites(p);
    // A long name and QTH are kept whole: the field takes them.
    EXPECT_EQ(finalValue(w, QStringLiteral("name")).toString(), p.handle);
    EXPECT_EQ(finalValue(w, QStringLiteral("QTH")).toString(), p.qth);
    EXPECT_EQ(finalValue(w, QStringLiteral("Date")).toDate(), QDate(2024, 6, 1));
    EXPECT_EQ(finalValue(w, QStringLiteral("Contest")).toInt(), 1);
}

TEST(ContactFields, PrefixBoxOfANewContact)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DL1ABC", "DL1"}, {"W1AW", "W1"}, {"4X4AA", "4"}, {"ABC", "ABC"}, {"", ""}};
    for (const auto& [call, prefix] : cases)
        EXPECT_EQ(contactfields::prefixUpToDigit(QString::fromLatin1(call)), QString::fromLatin1(prefix));
}

TEST(LogSwitch, PreviousSetupRecordsTheStation)
{
    logswitch::StationSetup s;
    s.digitalWindow = true;
    s.bandWindows[5] = true; // 80 m
    s.bandWindows[9] = true; // 20 m
    s.cluster1 = true;
    s.redRigSlot = 2;
    s.modeCaption = QStringLiteral("  CW");
    s.bandCode = QStringLiteral("6");
    EXPECT_EQ(logswitch::prevSetup(s), QStringLiteral("100000100011021A"));

    // FM and 80 m have codes of their own; a mode or band without one is
    // recorded as "0" or left out.
    logswitch::StationSetup none;
    none.modeCaption = QStringLiteral("FM");
    none.bandCode = QStringLiteral("80");
    EXPECT_EQ(logswitch::prevSetup(none), QStringLiteral("00000000000008" "6F"));
    none.modeCaption = QStringLiteral("PKT");
    none.bandCode = QStringLiteral("23");
    EXPECT_EQ(logswitch::prevSetup(none), QStringLiteral("000000000000080"));
}

TEST(LogSwitch, LockFolderIsTheLogsFolder)
{
    EXPECT_EQ(logswitch::lockFolderOf(QStringLiteral("D:\\LOGS\\TEST.LG")), std::optional<QString>(QStringLiteral("D:\\LOGS\\")));
    EXPECT_EQ(logswitch::lockFolderOf(QStringLiteral("/srv/logs/TEST.LG")), std::optional<QString>(QStringLiteral("/srv/logs/")));
    EXPECT_EQ(logswitch::lockFolderOf(QStringLiteral("TEST.LG")), std::nullopt);
}

} // namespace
