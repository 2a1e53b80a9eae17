#include "lookup/ZipTable.h"

#include "platform/Convert.h"
#include "platform/Files.h"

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

} // namespace ziptable
