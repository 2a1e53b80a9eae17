#include "contest/rules/RuleBookNorthAmericanPlaces.h"

#include "contest/rules/RuleBookDxTables.h"

namespace rulebook::places {

bool entityIs(const Station& s, int dxcc, const char* entity)
{
    if (!s.dxcc.trimmed().isEmpty())
        return tables::dxccIs(s, {dxcc});
    return s.entity.trimmed().compare(QLatin1String(entity), Qt::CaseInsensitive) == 0;
}

bool inFiftyStates(const Station& s)
{
    return entityIs(s, 291, "K") || entityIs(s, 6, "KL") || entityIs(s, 110, "KH6");
}

bool inCanadaEntity(const Station& s) { return entityIs(s, 1, "VE"); }

} // namespace rulebook::places
