#include "lookup/ZipTable.h"

#include "platform/Convert.h"
#include "platform/Files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace ziptable {

platform::TableDef zipTable()
{
    QList<platform::FieldDef> fields;
    for (const char* name : {"zip", "city", "state", "latitude", "longitude", "area", "county", "Abbrev", "timezone",
                             "daylightsave"})
        fields << platform::FieldDef{QString::fromLatin1(name), platform::FieldType::Text, 30};
    return {QStringLiteral("zipcode"), fields, {{QStringLiteral("zipcode"), {QStringLiteral("zip")}}}};
}

std::optional<Place> placeOf(const QString& zip)
{
    try {
        platform::OpenOptions options;
        options.readOnly = true;
        platform::Database db(platform::resolveCase(QStringLiteral("ZIPCODE.MDB")), options);
        platform::Recordset rs = db.openTable(QStringLiteral("zipcode"), platform::LockMode::ReadOnly);
        rs.setIndex(QStringLiteral("zipcode"));
        rs.seek(QStringLiteral("="), zip);
        if (rs.noMatch())
            return std::nullopt;
        return Place{conv::Nz(rs.field(QStringLiteral("county"))), conv::Nz(rs.field(QStringLiteral("abbrev"))),
                     rs.field(QStringLiteral("latitude")), rs.field(QStringLiteral("longitude"))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QList<ListedZip> readZipList(QByteArrayView text)
{
    // "exports.codes = { ... };" (other exports may follow): the object
    // from its "{" to the brace that closes it, braces in strings aside.
    const QByteArray bytes = text.toByteArray();
    const qsizetype named = bytes.indexOf("exports.codes");
    const qsizetype open = bytes.indexOf('{', named < 0 ? 0 : named);
    if (open < 0)
        return {};
    qsizetype close = -1;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < bytes.size() && close < 0; ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            close = i;
        }
    }
    if (close < 0)
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.mid(open, close - open + 1), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    static const QRegularExpression fiveDigits(QStringLiteral("^[0-9]{5}$"));
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    QList<ListedZip> zips;
    QSet<QString> seen;
    const QJsonObject all = doc.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        ListedZip z;
        z.zip = o.value(QLatin1String("zip")).toString();
        z.city = o.value(QLatin1String("city")).toString().trimmed().left(30);
        z.state = o.value(QLatin1String("state")).toString();
        const QJsonValue country = o.value(QLatin1String("country"));
        if (!country.isUndefined() && country.toString() != QLatin1String("US"))
            continue;
        if (!fiveDigits.match(z.zip).hasMatch() || !twoLetters.match(z.state).hasMatch() || z.city.isEmpty())
            continue;
        const QJsonValue lat = o.value(QLatin1String("latitude"));
        const QJsonValue lon = o.value(QLatin1String("longitude"));
        if (!lat.isDouble() || !lon.isDouble() || std::abs(lat.toDouble()) > 90 || std::abs(lon.toDouble()) > 180)
            continue;
        z.latitude = lat.toDouble();
        z.longitude = lon.toDouble();
        if (seen.contains(z.zip))
            continue;
        seen.insert(z.zip);
        zips << z;
    }
    std::sort(zips.begin(), zips.end(), [](const ListedZip& a, const ListedZip& b) { return a.zip < b.zip; });
    return zips;
}

void createDatabase(const QString& path, const QList<ListedZip>& zips)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    db.createTable(zipTable());
    db.BeginTrans();
    try {
        for (const ListedZip& z : zips)
            db.execute(QStringLiteral("INSERT INTO zipcode (zip, city, state, latitude, longitude) VALUES (?, ?, ?, ?, ?)"),
                       {z.zip, z.city, z.state, QString::number(z.latitude, 'g', 8), QString::number(z.longitude, 'g', 8)});
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

} // namespace ziptable
