#include "reports/ScrubRules.h"

namespace scrub {

QString callPrefix(const QString& call)
{
    QString prefix;
    for (qsizetype i = call.size() - 2; i >= 0; --i)
        if (call.at(i).isDigit() && call.at(i).unicode() < 128) {
            prefix = call.left(i + 1);
            break;
        }
    if (prefix.size() == 1)
        prefix = call.left(2);
    return prefix.trimmed();
}

void stateClashes(recount::Record& r)
{
    if (!r.prefix || !r.entity)
        return;
    if (*r.prefix == QLatin1String("CO") && *r.entity == QLatin1String("CM"))
        r.entity = QStringLiteral("CO");
    for (const char* code : {"ON", "OH", "CT", "HI", "OK", "PA", "TN"})
        if (*r.entity == QLatin1String(code))
            r.entity = QString::fromLatin1(code) + u'_';
}

void repair(recount::Record& r, const std::function<bool(int)>& box, const Context& c)
{
    if (box(6))
        recount::prefixFill(r, c.lookups.prefix);
    if (box(2))
        recount::canadianSections(r, c.lookups.isCanada);
    if (box(1))
        recount::plainZones(r);
    if (box(3) || box(6)) {
        recount::Record filled = r;
        recount::operatorAndPref(filled, callPrefix(r.call.value_or(QString())), c.ownCall);
        if (box(3))
            r.op = filled.op;
        if (box(6))
            r.pref = filled.pref;
    }
    if (box(9))
        stateClashes(r);
    if (!recount::entityGate(r))
        return;
    if (box(4))
        recount::alaskaRule(r);
    if (box(8))
        recount::usSections(r, c.lookups.isUsa);
    if (box(10))
        recount::modeRules(r);
    if (!r.freq)
        return;
    if (box(7))
        recount::frequencyUnit(r);
    if (box(5))
        recount::bandFromFrequency(r);
}

} // namespace scrub
