// The zip-code table ZIPCODE.MDB: the operator supplies it (the program
// never makes it), so its table may lack its index or columns, or be
// missing, and its values may be of any kind. The one reader of a zip
// code's place serves the call-book fill, the address window, the band
// map's heading and the ADIF export, which turn its latitude and longitude
// into a grid square and a heading; the zip-code window shows the records
// a search finds.
//
// The input is a byte that picks the table's form (the program's, one
// without index, one with the zip code and county only, none), then the
// records, one a line, their ten values (zip, city, state, latitude,
// longitude, area, county, abbreviation, time zone, daylight saving)
// separated by tabs ("~" a Null, "#" before a number), then, after an empty
// line, the zip codes and searches asked for. A place is found exactly when
// a record has the zip code, and it is that record's; a square is a
// grid square; a heading a number from 0 to 360; the window shows a record
// of the table or none.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "cluster/SpotWindowSteps.h"
#include "contest/lookup/Locator.h"
#include "core/startup/StationSettings.h"
#include "lookup/ZipCode.h"
#include "lookup/ZipTable.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QStringList kColumns{QStringLiteral("zip"),    QStringLiteral("city"),     QStringLiteral("state"),
                           QStringLiteral("latitude"), QStringLiteral("longitude"), QStringLiteral("area"),
                           QStringLiteral("county"), QStringLiteral("Abbrev"),   QStringLiteral("timezone"),
                           QStringLiteral("daylightsave")};

platform::Database& zipDb()
{
    static auto* db = [] {
        platform::OpenOptions options;
        options.create = true;
        return new platform::Database(QStringLiteral("ZIPCODE.MDB"), options);
    }();
    return *db;
}

ZipCode& window()
{
    static ZipCode* w = [] {
        zipDb();
        auto* z = new ZipCode;
        ZipCode::MissingTold = true;
        z->Form_Load();
        return z;
    }();
    return *w;
}

QVariant valueOf(const QString& field)
{
    if (field == u'~')
        return QVariant();
    if (field.startsWith(u'#'))
        return conv::Val(field.mid(1));
    return field;
}

// The counties of the records with the zip code, by the table's own
// comparison; nothing when there is no table.
std::optional<QStringList> countiesOf(const QString& zip, bool hasCounty)
{
    try {
        platform::Recordset rs = zipDb().openDynaset(
            hasCounty ? QStringLiteral("SELECT county FROM zipcode WHERE zip = ?") : QStringLiteral("SELECT zip FROM zipcode WHERE zip = ?"),
            {zip});
        QStringList counties;
        while (rs.RecordCount() > 0 && !rs.eof()) {
            counties << (hasCounty ? conv::Nz(rs.field(0)) : QString());
            rs.MoveNext();
        }
        return counties;
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

bool isZipOfTable(const QString& zip)
{
    try {
        platform::Recordset rs = zipDb().openDynaset(QStringLiteral("SELECT zip FROM zipcode WHERE zip = ?"), {zip});
        return rs.RecordCount() > 0;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_zip_table");
    ZipCode& w = window();
    platform::Database& db = zipDb();
    fuzz::Input in(data, size);
    const int form = in.byte() % 4;
    db.execute(QStringLiteral("DROP TABLE IF EXISTS zipcode"));
    QStringList columns = kColumns;
    if (form == 0) {
        db.createTable(ziptable::zipTable());
    } else if (form == 1) {
        db.execute(QStringLiteral("CREATE TABLE zipcode (zip TEXT, city TEXT, state TEXT, latitude TEXT, longitude TEXT, "
                                  "area TEXT, county TEXT, Abbrev TEXT, timezone TEXT, daylightsave TEXT)"));
    } else if (form == 2) {
        platform::TableDef t = ziptable::zipTable();
        t.fields = {t.fields[0], t.fields[6]};
        db.createTable(t);
        columns = {QStringLiteral("zip"), QStringLiteral("county")};
    }
    for (QByteArrayView line = in.line(); !line.isEmpty() && !in.atEnd(); line = in.line()) {
        if (form == 3)
            continue;
        const QStringList fields = QString::fromLatin1(line).split(u'\t');
        QVariantList values;
        for (qsizetype i = 0; i < columns.size(); ++i)
            values << (i < fields.size() ? valueOf(fields[i]) : QVariant());
        QString marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks += i ? QStringLiteral(",?") : QStringLiteral("?");
        try {
            db.execute(QStringLiteral("INSERT INTO zipcode (") + columns.join(u',') + QStringLiteral(") VALUES (") +
                           marks + u')',
                       values);
        } catch (const platform::RuntimeError&) {
            // A record the table refuses is not in the operator's file either.
        }
    }

    const QString ownLatitude = OwnLatitude, ownLongitude = OwnLongitudeWest;
    OwnLatitude = QStringLiteral("41.7");
    OwnLongitudeWest = QStringLiteral("72.7");
    static const QRegularExpression square(QStringLiteral("^([A-R][A-R][0-9][0-9]|00)$"));
    while (!in.atEnd()) {
        const QString asked = QString::fromLatin1(in.line());
        // The callers ask with the five characters of a zip code.
        const QString zip = asked.left(5);
        const std::optional<ziptable::Place> place = ziptable::placeOf(zip);
        const std::optional<QStringList> counties = countiesOf(zip, form != 3 && columns.contains(QStringLiteral("county")));
        if (form == 2) {
            // Without latitude and longitude the record cannot be read whole.
            FUZZ_CHECK(!place);
        } else if (form == 0) {
            FUZZ_CHECK(place.has_value() == (counties && !counties->isEmpty()), zip);
            if (place)
                FUZZ_CHECK(counties->contains(place->county), place->county);
        } else if (place) {
            FUZZ_CHECK(counties && counties->contains(place->county), place->county);
        }
        if (place) {
            if (const std::optional<QString> grid = locator::northAmericanSquare(place->latitude, place->longitude))
                FUZZ_CHECK(square.match(*grid).hasMatch(), *grid);
            const double latitude = conv::Val(place->latitude.toString());
            const double longitudeWest = -conv::Val(place->longitude.toString());
            const QString heading = spotwindow::calcBearing(conv::Str(latitude), conv::Str(longitudeWest));
            if (!heading.isEmpty()) {
                bool ok = false;
                const double h = heading.trimmed().toDouble(&ok);
                FUZZ_CHECK(ok && h >= 0 && h <= 360, heading);
            }
        }

        // The zip-code window's search by zip code, city or county.
        QLineEdit* boxes[] = {w.ZipSearch, w.SearchCity, w.SearchCounty};
        boxes[asked.size() % 3]->setText(asked);
        w.FindIt();
        if (!w.Zip->text().isEmpty())
            FUZZ_CHECK(isZipOfTable(w.Zip->text()), w.Zip->text());
    }
    OwnLatitude = ownLatitude;
    OwnLongitudeWest = ownLongitude;
    // The window's events run now, not with the next input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return 0;
}
