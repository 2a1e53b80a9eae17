// The short-wave list's files: swave.csv as Import reads it, the export
// file, sw_upd.dat through Convert, and the import into ShortW.MDB.
#include "TestSupport.h"

#include "dialogs/ShortWaveFiles.h"
#include "platform/Errors.h"

namespace {

using shortwave::Station;

struct Row
{
    QString country, station, freq, notes, mode;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << '[' << r.country.toStdString() << '|' << r.station.toStdString() << '|' << r.freq.toStdString()
              << '|' << r.notes.toStdString() << '|' << r.mode.toStdString() << ']';
}

class ShortWaveDbTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        shortwave::createDatabase(path(QStringLiteral("ShortW.MDB")));
        db.emplace(path(QStringLiteral("ShortW.MDB")));
    }
    void TearDown() override
    {
        db.reset();
        ProgramFolderTest::TearDown();
    }
    void import(const QString& text) { shortwave::importStations(*db, shortwave::readImport(text)); }
    QList<Row> rows()
    {
        QList<Row> out;
        platform::Recordset rs = db->openSnapshot(QStringLiteral("SELECT * FROM ShortW ORDER BY rowid"));
        for (; !rs.eof(); rs.MoveNext()) {
            const auto f = [&](const char* n) {
                const QVariant v = rs.field(QLatin1String(n));
                return v.isNull() ? QStringLiteral("<null>") : v.toString();
            };
            out << Row{f("Country"), f("Station"), f("Freq"), f("SWNotes"), f("Mode")};
        }
        return out;
    }
    std::optional<platform::Database> db;
};

TEST(ShortWaveCsv, OneStationALineOfThreeFourOrFiveValues)
{
    const QString text = QStringLiteral("* a comment, with, five, values, here\r\n"
                                        "Canada,CHU Ottawa,7850\r\n"
                                        "USA,WWV,10000,AM\r\n"
                                        "\"Korea, South\",\"KBS \"\"World\"\"\",9570,\"news, music\",AM\r\n"
                                        "\r\n"
                                        "too,short\r\n"
                                        "a,b,c,d,e,f\r\n"
                                        "China, BPM ,5000,AM");
    const QList<Station> s = shortwave::readImport(text);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].country, QStringLiteral("Canada"));
    EXPECT_EQ(s[0].freq, QStringLiteral("7850"));
    EXPECT_FALSE(s[0].hasMode);
    EXPECT_EQ(s[1].mode, QStringLiteral("AM"));
    EXPECT_TRUE(s[1].hasMode);
    EXPECT_FALSE(s[1].hasNotes);
    EXPECT_EQ(s[2].country, QStringLiteral("Korea, South"));
    EXPECT_EQ(s[2].station, QStringLiteral("KBS \"World\""));
    EXPECT_EQ(s[2].notes, QStringLiteral("news, music"));
    EXPECT_TRUE(s[2].hasNotes);
    // Values as read; the import trims them.
    EXPECT_EQ(s[3].station, QStringLiteral(" BPM "));
}

TEST_F(ShortWaveDbTest, ImportAddsUpdatesAndKeepsNotes)
{
    const QString longCountry(60, u'X');
    const QString file = QStringLiteral("USA,WWV,10000,AM\r\n Canada ,CHU,7850,USB\r\n") + longCountry +
                         QStringLiteral(",Far away,6000,CW\r\n");
    import(file);
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[1], (Row{"Canada", "CHU", "7850", "<null>", "USB"}));
    EXPECT_EQ(rows()[2].country, QString(50, u'X'));
    db->execute(QStringLiteral("UPDATE ShortW SET SWNotes = 'my note' WHERE Freq = '10000'"));
    // Twice: nothing added, nothing changed, the long country found again.
    const QList<Row> once = rows();
    import(file);
    EXPECT_EQ(rows(), once);
    // A known pair (case aside) rewrites station and mode and keeps the notes;
    // a line of three values leaves the mode alone.
    import(QStringLiteral("usa,WWV Fort Collins,10000,FM\r\ncanada,CHU Ottawa,7850\r\nUSA,WWV,15000,AM\r\n"));
    const QList<Row> after = rows();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], (Row{"USA", "WWV Fort Collins", "10000", "my note", "FM"}));
    EXPECT_EQ(after[1], (Row{"Canada", "CHU Ottawa", "7850", "<null>", "USB"}));
    EXPECT_EQ(after[3], (Row{"USA", "WWV", "15000", "<null>", "AM"}));
}

TEST_F(ShortWaveDbTest, ExportThenImportGivesBackEveryRowWithItsNotes)
{
    import(QStringLiteral("\"Korea, South\",\"KBS \"\"World\"\"\",9570,\"news, music\",AM\r\n"
                          "USA,WWV,10000,,AM\r\nCanada,CHU,7850\r\n"));
    const QList<Row> before = rows();
    const QString exported = shortwave::exportText(*db);
    EXPECT_TRUE(exported.startsWith(QStringLiteral("\"Korea, South\",\"KBS \"\"World\"\"\",9570,\"news, music\",AM\r\n")));
    EXPECT_TRUE(exported.endsWith(QStringLiteral("Canada,CHU,7850,,\r\n")));
    db->execute(QStringLiteral("DELETE FROM ShortW"));
    import(exported);
    QList<Row> back = rows();
    ASSERT_EQ(back.size(), before.size());
    for (int i = 0; i < back.size(); ++i) {
        // An empty value comes back as the empty text.
        Row expected = before[i];
        for (QString* v : {&expected.notes, &expected.mode})
            if (*v == QLatin1String("<null>"))
                v->clear();
        EXPECT_EQ(back[i], expected) << i;
    }
}

TEST_F(ShortWaveDbTest, AnEmptyTableHasNothingToExport)
{
    try {
        shortwave::exportText(*db);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
}

TEST_F(ShortWaveDbTest, AFailedRowStoresNothingOfTheImport)
{
    import(QStringLiteral("USA,WWV,10000,AM\r\n"));
    db->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ShortW WHEN NEW.Freq = '666' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(import(QStringLiteral("USA,WWV,15000,AM\r\nX,Y,666,AM\r\n")), platform::RuntimeError);
    EXPECT_EQ(rows().size(), 1);
}

// sw_upd.dat: fixed records of 389 characters, the first a header.
QByteArray updateRecord(const QByteArray& country, const QByteArray& station, const QByteArray& freq)
{
    QByteArray r(shortwave::UpdateRecordLength, ' ');
    r.replace(46, country.size(), country);
    r.replace(68, station.size(), station);
    r.replace(114, freq.size(), freq);
    r[shortwave::UpdateRecordLength - 2] = '\r';
    r[shortwave::UpdateRecordLength - 1] = '\n';
    return r;
}

TEST(ShortWaveUpdate, ConvertKeepsStationsAboveTwoMegahertz)
{
    struct Case
    {
        const char* what;
        QByteArray country, station, freq;
        const char* line; // nullptr: not written
    } cases[] = {
        {"plain", "Germany", "Deutsche Welle", "6075", "\"Germany\",\"Deutsche Welle\",\"6075\""},
        {"2000 dropped", "Peru", "Radio X", "2000", nullptr},
        {"2000.5 kept", "Peru", "Radio Y", "2000.5", "\"Peru\",\"Radio Y\",\"2000.5\""},
        {"G and a lower-case letter", "UK", "G abcd", "9410", "\"UK\",\"bcd\",\"9410\""},
        {"lower-case first letter", "UK", "xBBC", "9410", "\"UK\",\"BBC\",\"9410\""},
        {"not a number", "UK", "BBC", "n/a", nullptr},
        {"quote in a name", "USA", "The \"Voice\"", "9700", "\"USA\",\"The \"\"Voice\"\"\",\"9700\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray data = updateRecord("COUNTRY", "STATION", "99999") + updateRecord(c.country, c.station, c.freq);
        const QString out = shortwave::convertUpdate(data);
        EXPECT_EQ(out, c.line ? QString::fromLatin1(c.line) + QStringLiteral("\r\n") : QString());
    }
    // Three records (the header among them) and a short tail: two lines at most.
    const QByteArray three = updateRecord("H", "H", "99999") + updateRecord("A", "One", "5000") +
                             updateRecord("B", "Two", "7000") + QByteArray(100, 'z');
    EXPECT_EQ(shortwave::convertUpdate(three).count(QStringLiteral("\r\n")), 2);
    EXPECT_EQ(shortwave::convertUpdate(QByteArray(388, ' ')), QString());
}

} // namespace
