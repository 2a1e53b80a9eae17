// The short-wave list's text files: swave.csv as Import reads it into
// ShortW.MDB, and sw_upd.dat as Convert turns it into swave.csv. Both are
// files an operator edits or downloads.
//
// The input is a byte that picks the file, then the file. Import: every
// stored value keeps within its length, importing the same text twice
// changes nothing, and what Export writes imports into an empty list to the
// same rows. Convert: at most one line a 389-character record (the header
// none), each three quoted values of a station above 2000 kHz.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "dialogs/ShortWaveFiles.h"
#include "platform/Convert.h"
#include "platform/Csv.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QFile>

namespace {

platform::Database& listDb()
{
    static auto* db = [] {
        QFile::remove(QStringLiteral("ShortW.MDB"));
        shortwave::createDatabase(QStringLiteral("ShortW.MDB"));
        return new platform::Database(QStringLiteral("ShortW.MDB"));
    }();
    return *db;
}

QStringList rows(platform::Database& db)
{
    QStringList out;
    platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM ShortW ORDER BY ID"));
    for (; !rs.eof(); rs.MoveNext()) {
        QStringList r;
        for (const char* f : {"Country", "Station", "Freq", "SWNotes", "Mode"})
            r << conv::Nz(rs.field(QLatin1String(f)));
        out << r.join(u'\t');
    }
    return out;
}

void importFile(const QByteArray& file)
{
    platform::Database& db = listDb();
    db.execute(QStringLiteral("DELETE FROM ShortW"));
    const QList<shortwave::Station> stations = shortwave::readImport(platform::fromFileText(file));
    shortwave::importStations(db, stations);
    platform::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM ShortW"));
    for (; !rs.eof(); rs.MoveNext()) {
        FUZZ_CHECK(conv::Nz(rs.field(QStringLiteral("Country"))).size() <= shortwave::CountryLength);
        FUZZ_CHECK(conv::Nz(rs.field(QStringLiteral("Station"))).size() <= shortwave::StationLength);
        FUZZ_CHECK(conv::Nz(rs.field(QStringLiteral("Freq"))).size() <= shortwave::FreqLength);
        FUZZ_CHECK(conv::Nz(rs.field(QStringLiteral("Mode"))).size() <= shortwave::ModeLength);
    }
    const QStringList once = rows(db);
    FUZZ_CHECK(once.size() <= stations.size());
    shortwave::importStations(db, stations);
    FUZZ_CHECK(rows(db) == once, "a second import changed the list");
    if (once.isEmpty())
        return;
    const QString exported = shortwave::exportText(db);
    db.execute(QStringLiteral("DELETE FROM ShortW"));
    shortwave::importStations(db, shortwave::readImport(exported));
    // Export then Import gives back the rows, unless a row's notes hold a
    // line break that the file cannot carry apart or two rows share their
    // country and frequency (the second then rewrites the first).
    const QStringList back = rows(db);
    if (back.size() == once.size())
        FUZZ_CHECK(back == once, "export and import changed the rows: " + once.join(u'|') + " became " + back.join(u'|'));
}

void convertFile(const QByteArray& file)
{
    const QString out = shortwave::convertUpdate(file);
    // A station's values may hold line ends between their quotes: count the
    // records as the import reads them.
    int written = 0;
    for (platform::csv::Reader reader(out); !reader.atEnd(); reader.next())
        ++written;
    const qsizetype records = file.size() / shortwave::UpdateRecordLength;
    FUZZ_CHECK(written <= std::max<qsizetype>(records - 1, 0), QString::number(written));
    for (platform::csv::Reader reader(out); !reader.atEnd();) {
        const platform::csv::Record r = reader.next();
        FUZZ_CHECK(r.values.size() == 3, QString::number(r.values.size()));
        FUZZ_CHECK(conv::Val(r.values[2].text) > 2000, r.values[2].text);
    }
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_short_wave_files");
    fuzz::Input in(data, size);
    const bool convert = in.flag();
    const QByteArray rest = in.rest().toByteArray();
    if (convert)
        convertFile(rest);
    else
        importFile(rest);
    return 0;
}
