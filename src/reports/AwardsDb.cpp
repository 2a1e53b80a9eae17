#include "reports/AwardsDb.h"

#include "platform/Csv.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"

#include <QFileInfo>
#include <QSet>
#include <cstring>

namespace awards {

namespace {

platform::FieldDef text(const char* name, int size)
{
    return {QLatin1String(name), platform::FieldType::Text, size};
}

QList<platform::TableDef> tables()
{
    return {
        {QStringLiteral("County"), {text("County", 50), text("state", 2)},
         {{QStringLiteral("County"), {QStringLiteral("state"), QStringLiteral("County")}}}},
        {QStringLiteral("States"), {text("State", 2), text("Name", 30)}, {}},
        {QStringLiteral("DXCC"),
         {text("Entity", 10), text("Prefix", 20), text("Name", 50), text("ARRL", 5), text("CONT", 2)},
         {{QStringLiteral("Entity"), {QStringLiteral("Entity")}}}},
        {QStringLiteral("IOTA"), {text("IOTA", 10), text("Name", 80), text("Entity", 10)}, {}},
    };
}

} // namespace

void create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw platform::databaseError(platform::dberr::DatabaseExists, path);
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    for (const platform::TableDef& t : tables())
        db.createTable(t);
}

const QList<std::pair<QString, QString>>& states()
{
    static const QList<std::pair<QString, QString>> list = [] {
        static const char* const pairs[][2] = {
            {"AL", "Alabama"},        {"AK", "Alaska"},       {"AZ", "Arizona"},       {"AR", "Arkansas"},
            {"CA", "California"},     {"CO", "Colorado"},     {"CT", "Connecticut"},   {"DE", "Delaware"},
            {"FL", "Florida"},        {"GA", "Georgia"},      {"HI", "Hawaii"},        {"ID", "Idaho"},
            {"IL", "Illinois"},       {"IN", "Indiana"},      {"IA", "Iowa"},          {"KS", "Kansas"},
            {"KY", "Kentucky"},       {"LA", "Louisiana"},    {"ME", "Maine"},         {"MD", "Maryland"},
            {"MA", "Massachusetts"},  {"MI", "Michigan"},     {"MN", "Minnesota"},     {"MS", "Mississippi"},
            {"MO", "Missouri"},       {"MT", "Montana"},      {"NE", "Nebraska"},      {"NV", "Nevada"},
            {"NH", "New Hampshire"},  {"NJ", "New Jersey"},   {"NM", "New Mexico"},    {"NY", "New York"},
            {"NC", "North Carolina"}, {"ND", "North Dakota"}, {"OH", "Ohio"},          {"OK", "Oklahoma"},
            {"OR", "Oregon"},         {"PA", "Pennsylvania"}, {"RI", "Rhode Island"},  {"SC", "South Carolina"},
            {"SD", "South Dakota"},   {"TN", "Tennessee"},    {"TX", "Texas"},         {"UT", "Utah"},
            {"VT", "Vermont"},        {"VA", "Virginia"},     {"WA", "Washington"},    {"WV", "West Virginia"},
            {"WI", "Wisconsin"},      {"WY", "Wyoming"},
        };
        QList<std::pair<QString, QString>> out;
        for (const auto& p : pairs)
            out.append({QLatin1String(p[0]), QLatin1String(p[1])});
        return out;
    }();
    return list;
}

QList<std::pair<QString, QString>> readCountyCsv(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    platform::csv::Reader reader(text);
    if (reader.atEnd())
        return out;
    QStringList heading;
    for (const platform::csv::Value& v : reader.next().values)
        heading << v.text.trimmed();
    const qsizetype stateAt = heading.indexOf(QStringLiteral("state"));
    const qsizetype nameAt = heading.indexOf(QStringLiteral("countyname"));
    if (stateAt < 0 || nameAt < 0)
        return out;
    QSet<QString> wanted;
    for (const auto& s : states())
        wanted.insert(s.first);
    static const char* const suffixes[] = {" County", " Parish", " Borough", " Census Area"};
    while (!reader.atEnd()) {
        const QList<platform::csv::Value> f = reader.next().values;
        if (f.size() <= std::max(stateAt, nameAt) || !wanted.contains(f[stateAt].text.trimmed()))
            continue;
        QString name = f[nameAt].text.trimmed();
        for (const char* s : suffixes)
            if (name.endsWith(QLatin1String(s))) {
                name.chop(qsizetype(strlen(s)));
                break;
            }
        out.append({f[stateAt].text.trimmed(), name});
    }
    return out;
}

void fill(const QString& path, const QList<std::pair<QString, QString>>& counties, const QList<cty::Entity>& entities)
{
    platform::Database db(path);
    db.BeginTrans();
    for (const auto& [state, county] : counties)
        db.execute(QStringLiteral("INSERT INTO County (County, state) VALUES (?, ?)"), {county, state});
    for (const auto& [abbrev, name] : states())
        db.execute(QStringLiteral("INSERT INTO States (State, Name) VALUES (?, ?)"), {abbrev, name});
    for (const cty::Entity& e : entities)
        if (!e.waeOnly())
            db.execute(QStringLiteral("INSERT INTO DXCC (Entity, Prefix, Name, ARRL, CONT) VALUES (?, ?, ?, ?, ?)"),
                       {e.code, e.primary, e.name, e.arrl, e.continent});
    db.CommitTrans();
}

} // namespace awards
