#include "contest/lookup/MainLookup.h"

#include "contest/lookup/CallEntity.h"
#include "contest/lookup/PrefixTable.h"

#include <exception>

namespace mainlookup {
namespace {

// The record of the call, or nullptr; the table stays open while it is read.
const prefix::CountryRecord* find(prefix::PrefixTable& table, const QString& path, const QString& call)
{
    try {
        table.open(path);
        return callentity::lookUp(table, call).rec;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A field the record leaves empty keeps the result as it was.
void take(const QString& value, QString& into)
{
    if (!value.isNull())
        into = value;
}

}  // namespace

void getPre(const QString& prefixPath, const QString& call, bool useEntity, Results& r)
{
    r.mulAbrev.clear();
    prefix::PrefixTable table;
    const prefix::CountryRecord* rec = find(table, prefixPath, call);
    r.found = rec != nullptr;
    if (!rec)
        return;
    take(useEntity ? rec->Entity : rec->Prefix, r.key);
    take(rec->CQZone, r.cqZone);
    take(rec->ITUzone, r.ituZone);
    take(rec->Entity, r.entity);
    take(rec->Prefix, r.prefix);
    r.mulAbrev = rec->MulAbrev.trimmed();
}

QString checkSA(const QString& prefixPath, const QString& call, QString& wpxPrefix)
{
    wpxPrefix = callentity::wpxPrefix(call);
    prefix::PrefixTable table;
    const prefix::CountryRecord* rec = find(table, prefixPath, call);
    if (!rec)
        return QString();
    return rec->CONT == QLatin1String("SA") ? QStringLiteral("Yes") : QStringLiteral("NO");
}

}  // namespace mainlookup
