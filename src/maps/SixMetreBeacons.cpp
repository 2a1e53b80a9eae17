#include "maps/SixMetreBeacons.h"

#include "platform/Files.h"

#include <QFile>
#include <algorithm>
#include <numeric>

namespace beacons {

namespace {

// The text up to the next comma (or all of it), and the rest after that comma.
QString takeField(QString& rest)
{
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    QString field = comma < 0 ? rest : rest.left(comma);
    rest = comma < 0 ? QString() : rest.mid(comma + 1).left(255);
    return field;
}

} // namespace

Parsed parse(const QString& text, const std::function<void()>& events)
{
    Parsed out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (events)
            events();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        QString rest = line;
        SixMetreBeacon b;
        b.Frequency = takeField(rest);
        b.Call = takeField(rest);
        b.Description = takeField(rest);
        b.Grid = takeField(rest);
        if (b.Call.isEmpty())
            continue;
        if (static_cast<int>(out.rows.size()) < MaxBeacons)
            out.rows.push_back(std::move(b));
        else
            ++out.leftOut;
    }
    return out;
}

bool loadTable(const std::function<void()>& events)
{
    if (!platform::existsNoCase(FileName))
        return false;
    QFile file(platform::resolveCase(FileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const Parsed parsed = parse(platform::fromFileText(file.readAll()), events);
    SixMetreBeaconList = {};
    for (size_t i = 0; i < parsed.rows.size(); ++i)
        SixMetreBeaconList[i + 1] = parsed.rows[i];
    SixMetreBeaconCount = static_cast<int16_t>(parsed.rows.size());
    SixMetreBeaconsLeftOut = parsed.leftOut;
    return true;
}

std::vector<int> callOrder()
{
    std::vector<int> rows(static_cast<size_t>(std::clamp<int>(SixMetreBeaconCount, 0, MaxBeacons)));
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [](int a, int b) {
        const int c = QString::compare(SixMetreBeaconList[a].Call, SixMetreBeaconList[b].Call, Qt::CaseSensitive);
        return c != 0 ? c < 0 : a > b;
    });
    return rows;
}

} // namespace beacons
