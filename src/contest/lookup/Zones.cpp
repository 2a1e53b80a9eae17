#include "contest/lookup/Zones.h"

#include <initializer_list>

namespace zones {
namespace {

struct Row
{
    const char* zone;
    std::initializer_list<const char*> keys;
};

// The key is compared with each table entry character by character: an
// import asks for every record, and the entries are two or three letters.
bool zoneKeyIs(const QString& key, const char* entry)
{
    const QChar* chars = key.constData();
    const qsizetype size = key.size();
    for (qsizetype i = 0; i < size; ++i)
        if (entry[i] == '\0' || chars[i].unicode() != static_cast<unsigned char>(entry[i]))
            return false;
    return entry[size] == '\0';
}

QString find(const QString& key, std::initializer_list<Row> rows)
{
    for (const Row& r : rows)
        for (const char* k : r.keys)
            if (zoneKeyIs(key, k))
                return QString::fromLatin1(r.zone);
    return {};
}

}  // namespace

// Michigan and West Virginia lie in ITU zone 8 like their neighbours.
QString ituZoneOf(const QString& key)
{
    return find(key, {
                         {"02", {"VE7", "VA7", "VE6", "VA6"}},
                         {"03", {"VE5", "VA5"}},
                         {"04", {"VE4", "VA4", "VA9"}},
                         {"09", {"VE9"}},
                         {"06", {"WA", "OR", "ID", "NV", "UT", "CA", "AZ"}},
                         {"07", {"MT", "ND", "MN", "WY", "SD", "CO", "NE", "IA", "NM", "KS", "MO", "OK", "AR", "TX",
                                 "LA"}},
                         {"08", {"WI", "IL", "MS", "IN", "KY", "TN", "AL", "OH", "GA", "FL", "SC", "NC", "VA", "PA",
                                 "NY", "VT", "ME", "NH", "MA", "RI", "CT", "NJ", "DE", "MD", "DC", "MI", "WV"}},
                     });
}

// Montana and Kansas lie in CQ zone 4 like their neighbours.
QString cqZoneOf(const QString& key)
{
    return find(key, {
                         {"03", {"VA7", "VE7", "WA", "OR", "ID", "NV", "UT", "CA", "AZ"}},
                         {"04", {"VA6", "VE6", "VA5", "VE5", "VA4", "VE4", "VA3", "VE3", "NT", "ND", "MN", "WI",
                                 "MI", "WY", "SD", "CO", "NE", "IA", "IL", "MS", "OH", "IN", "NM", "OK", "MO", "KY",
                                 "TN", "AR", "TX", "LA", "AL", "MT", "KS"}},
                         {"05", {"VA2", "VE2", "VE9", "ME", "VT", "NH", "MA", "NY", "PA", "RI", "CT", "NJ", "DE",
                                 "MD", "DC", "WV", "VA", "NC", "SC", "GA", "FL"}},
                     });
}

QString placeOfSection(const QString& key)
{
    const QString place = find(key, {
                                        {"MA", {"EMA", "WMA"}},
                                        {"NY", {"ENY", "NLI", "NNY", "WNY"}},
                                        {"NJ", {"NNJ", "SNJ"}},
                                        {"PA", {"EPA", "WPA"}},
                                        {"MD", {"MDC"}},
                                        {"FL", {"NFL", "SFL", "WCF"}},
                                        {"TX", {"NTX", "STX", "WTX"}},
                                        {"CA", {"EB", "LAX", "ORG", "SB", "SCV", "SDG", "SF", "SJV", "SV"}},
                                        {"WA", {"EWA", "WWA"}},
                                        {"VE1", {"NB", "NS"}},
                                        {"VY2", {"PE"}},
                                        {"VO1", {"NL", "NF"}},
                                        {"VO2", {"LB"}},
                                        {"VE2", {"QC"}},
                                        {"VE3", {"ON", "ONE", "ONN", "ONS", "GTA", "GH"}},
                                        {"VE4", {"MB"}},
                                        {"VE5", {"SK"}},
                                        {"VE6", {"AB"}},
                                        {"VE7", {"BC"}},
                                        {"VE8", {"NT", "TER"}},
                                        {"VY0", {"NU"}},
                                        {"VY1", {"YT"}},
                                    });
    return place.isEmpty() ? key : place;
}

QString storedZone(const QString& zone)
{
    const QString z = zone.trimmed();
    bool digits = !z.isEmpty() && z.size() <= 9;
    for (const QChar c : z)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits || z.toInt() <= 0)
        return zone;
    return QString::number(z.toInt());
}

}  // namespace zones
