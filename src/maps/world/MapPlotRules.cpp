#include "maps/world/MapPlotRules.h"

#include "cluster/SpotStats.h"
#include "log/Bands.h"
#include "platform/Convert.h"

#include <algorithm>

namespace mapplot {

namespace {

// Colours as RGB.
const QColor kPlotRed(255, 0, 0);
const QColor kPlotBlue(0, 0, 255);
const QColor kPlotOrange(255, 128, 0);
const QColor kPlotGreen(0, 192, 0);
const QColor kPlotCyan(0, 255, 255);
const QColor kPlotPink(255, 128, 255);
const QColor kPlotGrey(192, 192, 192);
const QColor kPlotPurple(192, 0, 192);
const QColor kPlotTeal(0, 192, 192);
const QColor kPlotLightGreen(0, 255, 0);
const QColor kPlotWhite(255, 255, 255);
const QColor kPlotBlack(0, 0, 0);

int bandIndex(const char* band)
{
    for (size_t i = 0; i < BandNames.size(); ++i)
        if (qstrcmp(BandNames[i], band) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool BandBoxes::isTicked(const QString& band) const
{
    const int i = bandIndex(band.toLatin1().constData());
    return i >= 0 && ticked[static_cast<size_t>(i)];
}

BandBoxes BandBoxes::all()
{
    BandBoxes b;
    b.ticked.fill(true);
    return b;
}

TokenIndex::TokenIndex(const QString& registry)
{
    qsizetype at = registry.indexOf(u'@');
    while (at >= 0) {
        const qsizetype end = registry.indexOf(u'^', at + 1);
        if (end < 0)
            break;
        // A token runs from its "@" to the next "^"; an "@" inside it starts
        // a shorter one that the substring test would find as well.
        const qsizetype inner = registry.lastIndexOf(u'@', end);
        keys_.insert(registry.mid(inner + 1, end - inner - 1));
        if (inner != at)
            keys_.insert(registry.mid(at + 1, end - at - 1));
        at = registry.indexOf(u'@', end + 1);
    }
    sorted_ = QStringList(keys_.begin(), keys_.end());
    std::sort(sorted_.begin(), sorted_.end());
}

bool TokenIndex::holdsStart(const QString& start) const
{
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), start);
    return it != sorted_.end() && it->startsWith(start);
}

// ---- Contacts plot ----

Selection select(const QString& key, const TokenIndex& worked, const TokenIndex* prefixes, const ContactBoxes& boxes,
                 const QSet<QString>& plotted, const LogProbe& log)
{
    Selection out;
    const auto value = [&](const QString& token) {
        if (worked.holds(token))
            return true;
        return prefixes != nullptr && prefixes->holdsStart(token);
    };
    bool W = value(key);
    // F by band name, in BandNames order.
    std::array<bool, 9> F{};
    for (size_t i = 0; i < BandNames.size(); ++i)
        F[i] = value(QString::fromLatin1(BandNames[i]) + key);
    const bool FCW = worked.holds(QStringLiteral("CW") + key);
    bool FPH = worked.holds(QStringLiteral("PH") + key);
    const auto f = [&](const char* band) { return F[static_cast<size_t>(bandIndex(band))]; };

    static const char* const shownOrder[] = {"10", "15", "20", "40", "80", "160", "6", "17", "30"};
    QString shown;
    for (const char* b : shownOrder)
        if (f(b) && boxes.bands.isTicked(QString::fromLatin1(b))) {
            shown = QString::fromLatin1(b);
            break;
        }
    bool worked_ = true;
    if (shown.isEmpty() && !FCW && !FPH) {
        if (W) {
            out.colour = kPlotGrey;
        } else if ((boxes.showAll || boxes.allPref) && !boxes.have) {
            out.colour = kPlotWhite;
            W = true;
            worked_ = false;
        } else {
            return out;
        }
    }
    if (worked_) {
        if (boxes.needed)
            return out;
        if (boxes.cw || boxes.ph || boxes.digi) {
            QStringList modes;
            if (boxes.cw)
                modes << QStringLiteral("CW");
            if (boxes.ph)
                modes << QStringLiteral("PH");
            if (boxes.digi)
                modes << boxes.digiText.trimmed().toUpper();
            const std::optional<QString> band = log.modeContact ? log.modeContact(key, modes) : std::nullopt;
            if (!band)
                return out;
            for (size_t i = 0; i < BandNames.size(); ++i)
                F[i] = band->trimmed() == QLatin1String(BandNames[i]);
            FPH = false;
        }
        if (boxes.qsl) {
            out.colour = kPlotWhite;
            if (!log.qslContact || !log.qslContact(key, shown))
                return out;
        }
    }
    if (!W && std::none_of(F.begin(), F.end(), [](bool b) { return b; }) && !FCW && !FPH)
        return out;
    if (plotted.contains(key))
        return out;

    struct Row
    {
        const char* band; // nullptr for the CW and phone rows
        bool cw;
        QColor colour;
        const char* entry;
    };
    const Row rows[] = {
        {"20", false, kPlotBlue, ",20"},   {"15", false, kPlotOrange, ",15"},     {"10", false, kPlotGreen, ",10"},
        {"40", false, kPlotRed, ",40"},    {"80", false, kPlotCyan, ",80"},       {"160", false, kPlotPink, ",160"},
        {nullptr, true, kPlotGrey, ",CW"}, {nullptr, false, kPlotGrey, ",Phone"}, {"6", false, kPlotPurple, ",6"},
        {"17", false, kPlotTeal, ",17"},   {"30", false, kPlotLightGreen, ",30"},
    };
    for (const Row& r : rows) {
        if (r.band) {
            if (f(r.band) && boxes.bands.isTicked(QString::fromLatin1(r.band))) {
                out.colour = r.colour;
                out.bandList += QLatin1String(r.entry);
                if (!boxes.showBand)
                    break;
            }
        } else if (r.cw ? FCW : FPH) {
            out.colour = r.colour;
            out.bandList += QLatin1String(r.entry);
        }
    }
    if (!boxes.prefixFilter.isEmpty() && !key.startsWith(boxes.prefixFilter.toUpper()))
        return out;
    out.plotted = true;
    return out;
}

MarkerTexts markerTexts(const QString& key, const prefix::CountryRecord& record, const QString& bandList,
                        const ContactBoxes& boxes)
{
    QString list = bandList;
    if (list.startsWith(u','))
        list = list.mid(1).left(255).trimmed();
    MarkerTexts t;
    t.label = key;
    t.hover = key + u' ' + record.Name;
    if (boxes.showIt)
        t.label += u' ' + record.Name + u'.';
    if (boxes.showBand)
        t.label += u' ' + list + u'.';
    if (boxes.itu)
        t.label += u' ' + record.ITUzone + u'.';
    if (boxes.cq)
        t.label += u' ' + record.CQZone + u'.';
    const QStringList lines = {
        QStringLiteral("           prefix: ") + key + u'.',
        QStringLiteral("          Name: ") + record.Name + u'.',
        QStringLiteral("Mode/Band: ") + list + u'.',
        QStringLiteral("     CQ Zone: ") + record.CQZone + u'.',
        QStringLiteral("    ITU Zone: ") + record.ITUzone + u'.',
        QStringLiteral("             Lon: ") + conv::Str(-record.Lng) + u'.',
        QStringLiteral("             Lat: ") + conv::Str(record.Lat) + u'.',
    };
    t.info = lines.join(QStringLiteral("\r\n"));
    return t;
}

// ---- Spots ----

SpotBand spotBand(double kHz)
{
    struct Row
    {
        const char* band;
        double low, high;
        QColor colour;
    };
    static const Row rows[] = {
        {"6", 50000, 54000, kPlotBlack},       {"30", 10100, 10150, kPlotLightGreen}, {"17", 18068, 18168, kPlotTeal},
        {"10", 28000, 30000, kPlotGreen},      {"15", 21000, 23500, kPlotOrange},     {"20", 14000, 14350, kPlotBlue},
        {"40", 7000, 7500, kPlotRed},          {"80", 3500, 4000, kPlotCyan},         {"160", 1800, 2500, kPlotPink},
    };
    for (const Row& r : rows)
        if (kHz >= r.low && kHz <= r.high)
            return {QString::fromLatin1(r.band), r.colour, bandIndex(r.band)};
    return {bands::bandOf(kHz), otherColour(), -1};
}

QColor otherColour() { return kPlotGrey; }

SpotLook spotLook(const QString& call, const QString& band, const QString& entity, bool manual,
                  const spotstats::WorkedLog& log, const QString& workedMults, bool neededOnly, bool eachBand)
{
    const bool inLog = log.hasCall(call);
    const bool onBand = inLog && log.hasCallOnBand(call, band);
    SpotLook look;
    look.colour = !inLog ? kPlotRed : onBand ? kPlotBlue : kPlotGreen;
    if (!inLog && !entity.isEmpty()) {
        static const char* const order[] = {"6", "17", "30", "10", "20", "40", "80", "15", "160"};
        bool hit = false;
        for (const char* b : order)
            if (workedMults.contains(u'@' + QString::fromLatin1(b) + entity + u'^')) {
                hit = true;
                break;
            }
        if (hit || workedMults.contains(u'@' + entity + u'^'))
            look.colour = kPlotBlack;
    }
    if (neededOnly && (onBand || (inLog && !eachBand))) {
        look.dropped = true;
        return look;
    }
    if (manual)
        look.colour = QColor(159, 39, 159);
    return look;
}

// ---- Worked grid squares ----

QString fieldOf(const QString& grid) { return grid.left(2).toUpper(); }

FieldMark fieldMark(const QString& grid)
{
    const QString f = fieldOf(grid);
    const double X = f.size() > 0 ? f.at(0).unicode() - 64 : 0;
    const double Y = f.size() > 1 ? f.at(1).unicode() - 64 : 0;
    return {11295.0 / 18 * X - 300, 5775.0 / 18 + 5775 - 5775.0 / 18 * Y - 50};
}

QString countedCaption(const QString& caption)
{
    return caption.left(2) + u'=' + QString::number(static_cast<long long>(conv::Val(caption.mid(3, 10))) + 1);
}

// ---- Step mode ----

std::optional<int> step(StepState& state, std::span<const prefix::CountryRecord> rows, bool byPrefix,
                        const TokenIndex& worked)
{
    const auto keyOf = [&](int i) {
        const prefix::CountryRecord& r = rows[static_cast<size_t>(i)];
        return byPrefix ? r.Prefix : r.Entity;
    };
    const auto after = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; };
    const int n = static_cast<int>(rows.size());
    if (state.end.isEmpty()) {
        for (int i = n - 1; i >= 0; --i)
            if (!rows[static_cast<size_t>(i)].Prefix.isEmpty() && after(rows[static_cast<size_t>(i)].Prefix, state.position)) {
                state.end = keyOf(i);
                break;
            }
    }
    static const char* const order[] = {"20", "40", "80", "10", "15", "160", "CW", "PH"};
    for (;;) {
        // The next row beyond the one examined last whose prefix sorts
        // after that row's: the table's order, never the same row twice.
        const QString from = state.row >= 0 ? rows[static_cast<size_t>(state.row)].Prefix : state.position;
        int next = -1;
        for (int i = state.row + 1; i < n; ++i)
            if (after(rows[static_cast<size_t>(i)].Prefix, from)) {
                next = i;
                break;
            }
        if (next < 0) {
            state.row = n;
            return std::nullopt;
        }
        state.row = next;
        const QString v = keyOf(next);
        state.position = v;
        bool hit = worked.holds(v);
        for (size_t b = 0; !hit && b < std::size(order); ++b)
            hit = worked.holds(QString::fromLatin1(order[b]) + v);
        if (v == state.end)
            return std::nullopt;
        if (hit)
            return next;
    }
}

} // namespace mapplot
