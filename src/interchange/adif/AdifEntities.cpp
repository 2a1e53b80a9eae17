#include "interchange/adif/AdifEntities.h"

#include "contest/lookup/PrefixTable.h"

namespace adif {

EntityTable::EntityTable(const prefix::PrefixTable& countries) : countries_(countries)
{
    QHash<QString, int> rows;
    QHash<QString, bool> primary;
    QHash<QString, QString> stored; // the code as the table writes it
    for (const prefix::CountryRecord& r : countries.records()) {
        const QString code = r.Entity.trimmed().toUpper();
        if (code.isEmpty())
            continue;
        ++rows[code];
        if (!stored.contains(code))
            stored.insert(code, r.Entity.trimmed());
        // The entity's own row (its primary prefix) names it best.
        const bool own = r.Call.isEmpty() && prefix::primaryPrefixOf(code) == r.Prefix.trimmed().toUpper();
        if (!byEntity_.contains(code) || (own && !primary.value(code))) {
            byEntity_.insert(code, EntityInfo{r.ARRL.trimmed(), r.Name.trimmed()});
            primary.insert(code, own);
        }
    }
    QHash<QString, int> best;
    for (auto it = byEntity_.constBegin(); it != byEntity_.constEnd(); ++it) {
        bool ok = false;
        const int value = it->dxcc.toInt(&ok);
        if (!ok || value <= 0)
            continue;
        const QString number = QString::number(value);
        const int n = rows.value(it.key());
        if (!best.contains(number) || n > best.value(number)) {
            best.insert(number, n);
            byNumber_.insert(number, stored.value(it.key()));
        }
    }
    // COUNTRY names the DXCC entity: an entity of the WAE list (Shetland
    // Islands) goes by the name of the DXCC entity it lies in (Scotland).
    for (auto it = byNumber_.constBegin(); it != byNumber_.constEnd(); ++it)
        dxccNames_.insert(it.key(), byEntity_.value(it->toUpper()).name);
    for (auto it = byEntity_.begin(); it != byEntity_.end(); ++it)
        it->name = dxccName(it->dxcc, it->name);
}

QString EntityTable::dxccName(const QString& dxcc, const QString& fallback) const
{
    bool ok = false;
    const int value = dxcc.trimmed().toInt(&ok);
    const QString name = ok ? dxccNames_.value(QString::number(value)) : QString();
    return name.isEmpty() ? fallback : name;
}

EntityInfo EntityTable::of(const QString& entity, const QString& call) const
{
    static const EntityInfo none{QStringLiteral("0"), QString()};
    const QString c = call.trimmed();
    if (c.toUpper().split(u'/').mid(1).contains(QLatin1String("MM")))
        return none;
    const QString code = entity.trimmed().toUpper();
    if (!code.isEmpty()) {
        const auto it = byEntity_.constFind(code);
        if (it != byEntity_.constEnd())
            return *it;
    }
    if (!countries_.isOpen())
        return {};
    for (int n = std::min<int>(10, int(c.size())); n >= 1; --n)
        if (const prefix::CountryRecord* r = countries_.seek(c.left(n)))
            return {r->ARRL.trimmed(), dxccName(r->ARRL, r->Name.trimmed())};
    return c.isEmpty() ? EntityInfo{} : none;
}

QString EntityTable::entityOfNumber(const QString& dxcc) const
{
    const QString n = dxcc.trimmed();
    // "291" and "0291" are one number.
    bool ok = false;
    const int value = n.toInt(&ok);
    return ok ? byNumber_.value(QString::number(value)) : QString();
}

} // namespace adif
