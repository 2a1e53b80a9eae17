#include "contest/MainLookup.h"

#include "platform/Database.h"

#include <exception>
#include <optional>

namespace mainlookup {
namespace {

template <class F> void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

std::optional<platform::Recordset> countryTable(std::optional<platform::Database>& db, const QString& path)
{
    std::optional<platform::Recordset> rs;
    step([&] {
        db.emplace(path, platform::OpenOptions{false, false, true});
        rs.emplace(db->openTable(QStringLiteral("Country"), platform::LockMode::ReadOnly));
        rs->setIndex(QStringLiteral("Prefix"));
    });
    return rs;
}

// Copies a field into its result unless it is Null or missing.
void take(const platform::Recordset& rs, const char* field, QString& into)
{
    step([&] {
        const QVariant v = rs.field(QLatin1String(field));
        if (v.isValid() && !v.isNull())
            into = v.toString();
    });
}

}  // namespace

void getPre(const QString& prefixPath, const QString& call, bool useEntity, Results& r)
{
    r.mulAbrev.clear();
    std::optional<platform::Database> db;
    std::optional<platform::Recordset> rs = countryTable(db, prefixPath);
    bool found = false;
    for (int n = 6; n >= 1 && rs && !found; --n)
        step([&] {
            rs->seek(QStringLiteral("="), call.left(n));
            found = !rs->noMatch();
        });
    r.found = found;
    if (!found)
        return;
    take(*rs, useEntity ? "Entity" : "Prefix", r.key);
    take(*rs, "CQZone", r.cqZone);
    take(*rs, "ITUZone", r.ituZone);
    take(*rs, "Entity", r.entity);
    take(*rs, "Prefix", r.prefix);
    QString mul = r.mulAbrev;
    take(*rs, "MulAbrev", mul);
    r.mulAbrev = mul.trimmed();
}

QString checkSA(const QString& prefixPath, const QString& call, QString& wpxPrefix)
{
    wpxPrefix.clear();
    std::optional<platform::Database> db;
    std::optional<platform::Recordset> rs = countryTable(db, prefixPath);
    for (int p = call.size(); p >= 2; --p)
        if (call.at(p - 1).isDigit() && call.at(p - 1).unicode() < 128) {
            wpxPrefix = call.left(p - 1);
            break;
        }
    QString result;
    step([&] {
        if (!rs)
            return;
        rs->seek(QStringLiteral("="), wpxPrefix);
        if (rs->noMatch())
            return;
        result = rs->field(QStringLiteral("CONT")).toString() == QLatin1String("SA") ? QStringLiteral("Yes")
                                                                                     : QStringLiteral("NO");
    });
    return result;
}

}  // namespace mainlookup
