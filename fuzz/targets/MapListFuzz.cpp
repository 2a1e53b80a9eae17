// A multiplier list file as the North America map's worked-area view walks
// it, and as the contest load reads it with SECTIONS.DAT and ALLPREF.DAT.
//
// The input is a byte whose low bit picks the all-prefix list and whose
// next bits clear band boxes, then the list text, then after a NUL the
// worked registry the map searches. The walk ends within its budget: at
// most 800 white dots and ten digit labels, every dot on the window, every
// worked area one the list placed; the registry it was given stays as it
// was. The load reads the same text as all three files and ends.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "contest/scoring/MultRegistry.h"
#include "maps/usa/UsaMapRules.h"

#include <QBuffer>

QVK_FUZZ_TARGET(data, size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const qsizetype nul = rest.indexOf('\0');
    const QByteArray list = nul < 0 ? rest : rest.left(nul);
    const QString registry = nul < 0 ? QString() : QString::fromLatin1(rest.mid(nul + 1));

    usamap::BandBoxes bands;
    bands.twenty = !(flags & 2);
    bands.other = !(flags & 4);
    bands.oneSixty = !(flags & 8);
    QBuffer buffer;
    buffer.setData(list);
    buffer.open(QIODevice::ReadOnly);
    const QString before = registry;
    const usamap::WorkedAreaPlan plan = usamap::ShowContacts(&buffer, flags & 1, registry, bands);
    FUZZ_CHECK(registry == before);
    FUZZ_CHECK(plan.whiteDots.size() <= 800, QString::number(plan.whiteDots.size()));
    FUZZ_CHECK(plan.heads.size() <= 10);
    for (const QPointF& d : plan.whiteDots)
        FUZZ_CHECK(d.x() >= 0 && d.x() <= 10935 && d.y() >= 0 && d.y() <= 5625,
                   QStringLiteral("%1,%2").arg(d.x()).arg(d.y()));
    FUZZ_CHECK(plan.worked.size() <= plan.placed.size());
    for (const usamap::WorkedArea& a : plan.worked)
        FUZZ_CHECK(!a.code.isEmpty());

    const QStringList lines = QString::fromLatin1(list).split(QLatin1Char('\n'));
    const registry::ListLoad load = registry::loadLists(QStringLiteral("LIST.DAT"), flags & 16,
                                                        [&lines](const QString&, QStringList& out) {
                                                            out = lines;
                                                            return true;
                                                        });
    FUZZ_CHECK(load.ok);
    return 0;
}
