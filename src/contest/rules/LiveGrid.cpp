#include "contest/rules/LiveGrid.h"

#include "contest/rules/BandRules.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/lookup/Locator.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace livegrid {
namespace {

using Box = locatorcontest::Host::Box;

// How a key is matched: with its own case, or in the upper-cased name.
enum class By { Typed, Upper };

struct Key
{
    QString text;
    By by;
};

bool matches(const QString& name, const Key& k)
{
    if (k.by == By::Typed)
        return name.contains(k.text);
    return name.toUpper().contains(k.text.toUpper());
}

bool matchesAny(const QString& name, std::initializer_list<Key> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const Key& k) { return matches(name, k); });
}

// The contest keys named after people and stations (see ContestKeys.h).
const QString& kMemorial = contestkeys::MemorialContestKey;
const QString& kTopBand = contestkeys::DistanceMemorialKey;
const QString& kMinPoints = contestkeys::MinimumPointsMemorialKey;

// The grid contests: each key with its match for GTG and for GTGx. The
// memorial contest's key doubles as the district contest's key.
struct GridKey
{
    QString fixed;
    By gtg, gtgx;
    const QString* setting = nullptr;  // a contest key of the settings, read when matched
    const QString& text() const { return setting ? *setting : fixed; }
};

const std::vector<GridKey>& gridKeys()
{
    static const std::vector<GridKey> rows = {
        {QStringLiteral("TOEC WW"), By::Typed, By::Typed},
        {QStringLiteral("Makrothen"), By::Typed, By::Typed},
        {QStringLiteral("Wake"), By::Typed, By::Typed},
        {QString(), By::Typed, By::Typed, &kTopBand},
        {QStringLiteral("DSW"), By::Typed, By::Typed},
        {QString(), By::Typed, By::Typed, &kMinPoints},
        {QStringLiteral("SSA"), By::Typed, By::Typed},
        {QStringLiteral("TARA GRID DIP"), By::Upper, By::Upper},
        {QStringLiteral("Low Power Spring"), By::Typed, By::Typed},
        {QStringLiteral("50MHZ"), By::Upper, By::Upper},
        {QStringLiteral("UKEICC"), By::Typed, By::Typed},
        {QStringLiteral("50 MHZ SPRING"), By::Typed, By::Upper},
        {QStringLiteral("LZ DX VHF"), By::Upper, By::Upper},
        {QStringLiteral("SL CONTEST"), By::Upper, By::Upper},
        {QStringLiteral("(NAC)"), By::Typed, By::Typed},
        {QStringLiteral("50 MHZ IARU"), By::Upper, By::Upper},
        {QStringLiteral("ARRL JANUARY VHF"), By::Upper, By::Upper},
        {QStringLiteral("NEW YR V"), By::Upper, By::Upper},
        {QStringLiteral("RSGB 50"), By::Typed, By::Typed},
        {QStringLiteral("DIGITAL PEN"), By::Upper, By::Upper},
        {QStringLiteral("EDR NORDIC"), By::Typed, By::Typed},
        {QStringLiteral("DIGIFEST CONTEST"), By::Upper, By::Upper},
        {QStringLiteral("UKSMG SUMMER"), By::Upper, By::Upper},
        {QStringLiteral("SSA Port"), By::Typed, By::Typed},
        {QStringLiteral("NAC Open"), By::Typed, By::Typed},
        {QString(), By::Typed, By::Typed, &kMemorial},
        {QStringLiteral("Moon"), By::Typed, By::Typed},
        {QStringLiteral("SRR"), By::Typed, By::Typed},
    };
    return rows;
}

// Call-area positions of the Wake contest, in the order they are tried.
struct District
{
    QChar digit;
    double lat, lon;
};
const District kDistricts[] = {{u'2', 43, -75}, {u'3', 40, -77}, {u'1', 45, -69}, {u'4', 28, -82},
                               {u'5', 31, -98}, {u'6', 36, -119}, {u'7', 47, -120}, {u'8', 41, -83},
                               {u'9', 45, -90}, {u'0', 39, -105}};

bool inList(const char* const* list, std::size_t n, const QString& square)
{
    return std::any_of(list, list + n, [&](const char* s) { return square == QLatin1String(s); });
}

bool nacBonusSquare(const QString& square)
{
    static const char* const squares[] = {"JO44", "JO45", "JO46", "JO47", "JO48", "JO49", "JO50", "JO51",
                                          "JO52", "JO53", "JO54", "JO55", "JO56", "JO57", "JO58"};
    return inList(squares, std::size(squares), square);
}

bool memorialBonusSquare(const QString& square)
{
    static const char* const squares[] = {
        "SP01", "SP02", "SP03", "SP04", "SP05", "SP06", "SP07", "SP08", "SP09", "SP10", "SP12", "SP13",
        "SP14", "SP16", "SP17", "SP18", "SP19", "SP20", "LO16", "LO20", "LO21", "LO22", "LO23", "LO24",
        "LO25", "LO26", "LO27", "LO28", "LO29", "LO30", "LO31", "LO32", "LO33", "LO34", "LO35", "LO36"};
    return inList(squares, std::size(squares), square);
}

bool isUkEntity(const QString& entity)
{
    static const char* const uk[] = {"G", "GW", "GI", "GD", "GU", "GJ"};
    return inList(uk, std::size(uk), entity);
}

QString token(const QString& key) { return QLatin1Char('@') + key + QLatin1Char('^'); }

void addTo(Host& host, Box b, double n)
{
    host.setBox(b, bandrules::numberText(conv::Val(host.box(b)) + n).trimmed());
}

// The own locator as the contest uses it.
QString ownSquare(const State& s) { return s.ownGrid.left(std::max(0, s.gridLength)); }

// The distance factors of the general rule.
double factorOf(const State& s, const QString& band)
{
    const QString upper = s.contest.toUpper();
    double f = 1;
    if (upper.contains(QLatin1String("LZ DX VHF"))) {
        if (band == QLatin1String("220") || band == QLatin1String("440"))
            f *= 2;
        else if (band == QLatin1String("35"))
            f *= 4;
        else if (band == QLatin1String("23"))
            f *= 6;
    }
    if (upper.contains(kMemorial.toUpper()))
        f *= 10;
    if (upper.contains(QLatin1String("MAKROTHEN"))) {
        if (band == QLatin1String("80"))
            f *= 2;
        else if (band == QLatin1String("40"))
            f *= 1.5;
    }
    return f;
}

// The square rule of the RSGB 50 MHz contest.
void squareRule(Host& host, State& s, double d)
{
    const bool workedUk = isUkEntity(host.cell(25));
    if (!workedUk && !isUkEntity(s.myEntity))
        return;
    double value = 0;
    if (workedUk) {
        value = d * 2;
    } else {
        const QString t = token(host.cell(10).left(4));
        if (!s.workedMults.contains(t))
            s.workedMults += t;
        value = d * s.workedMults.count(QLatin1Char('@'));
    }
    const QString points = locator::pointsText(value);
    host.setCell(8, points == QLatin1String("0") ? QStringLiteral("1") : points);
}

void generalRule(Host& host, State& s, double d)
{
    d *= factorOf(s, host.cell(1).trimmed());
    if (host.cell(10).left(4) == QLatin1String("JO02"))
        addTo(host, Box::Bonus, 500);
    if (ownSquare(s).left(4) == host.cell(7).trimmed().left(4)) {
        host.setCell(8, QStringLiteral("100"));
        return;
    }
    if (s.contest.toUpper().contains(QLatin1String("SRR")))
        host.setCell(8, bandrules::numberText(locator::srrPoints(d)));
    else
        host.setCell(8, locator::pointsText(d));
}

// One bonus of a square, field or six-character locator: nothing for a
// contact without points, once per contact and once per key. True when the
// key was new (the caller adds the bonus).
bool newBonusKey(Host& host, State& s, const QString& key)
{
    const QString points = host.cell(8);
    if (!conv::IsNumeric(points))
        throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    if (conv::Val(points) == 0 || s.gridCounted)
        return false;
    if (s.workedMults.contains(token(key)))
        return false;
    s.workedMults += token(key);
    s.gridCounted = true;
    return true;
}

// The worked station's position in the Wake contest.
Position wakePosition(Host& host, State& s)
{
    Position pos;
    const QString call = host.cell(4);
    const QString box = host.locatorBox();
    if (box.size() == 4) {
        pos = locatorToPosition(box, QStringLiteral("KK")).value_or(Position{});
        s.gridColumn = s.infoColumn;
    } else {
        for (const District& d : kDistricts)
            if (call.contains(d.digit)) {
                pos = {d.lat, d.lon};
                break;
            }
    }
    const bool canada = host.isCanada(call);
    if (!host.isUsa(call) && !canada) {
        if (const std::optional<Position> p = host.prefixPosition(call)) {
            pos = *p;
        } else {
            pos.lon = 10 + 13 * host.random();
            pos.lat = 10 + 20 * host.random();
        }
    }
    if (canada && pos.lon == 0) {
        pos.lon = std::clamp(-(50 + 100 * host.random()), -120.0, -72.0);
        pos.lat = 53;
    }
    return pos;
}

// Where the worked locator is read from outside the Wake contest.
int locatorColumn(const QString& name)
{
    int column = 7;
    if (matchesAny(name, {{QStringLiteral("(NAC)"), By::Typed},
                          {QStringLiteral("NAC Open"), By::Typed},
                          {QStringLiteral("SRR"), By::Typed},
                          {QStringLiteral("RSGB 50"), By::Typed},
                          {QStringLiteral("50MHZ"), By::Upper},
                          {kMemorial, By::Upper},
                          {QStringLiteral("LOW POWER SPRING"), By::Upper},
                          {QStringLiteral("DIGIFEST CONTEST"), By::Upper},
                          {QStringLiteral("UKSMG SUMMER"), By::Upper},
                          {QStringLiteral("DIGITAL PEN"), By::Upper},
                          {QStringLiteral("TOEC WW"), By::Upper},
                          {QStringLiteral("LZ DX VHF"), By::Upper}}))
        column = 10;
    if (matchesAny(name, {{QStringLiteral("Moon"), By::Typed},
                          {QStringLiteral("DSW"), By::Typed},
                          {QStringLiteral("NEW YR V"), By::Upper},
                          {QStringLiteral("SL CONTEST"), By::Upper},
                          {QStringLiteral("EDR NORDIC"), By::Typed},
                          {QStringLiteral("SSA"), By::Typed},
                          {QStringLiteral("SSA PORT"), By::Upper},
                          {kMinPoints, By::Upper},
                          {QStringLiteral("50 MHZ IARU"), By::Upper}}))
        column = 11;
    return column;
}

enum class Flow { Go, Leave };

// Steps 5 to 7: the square, field and six-character bonuses.
Flow bonuses(Host& host, State& s)
{
    const QString& name = s.contest;
    if (matchesAny(name, {{QStringLiteral("(NAC)"), By::Upper},
                          {QStringLiteral("EDR NORDIC"), By::Upper},
                          {QStringLiteral("NAC Open"), By::Typed},
                          {QStringLiteral("50MHz"), By::Typed},
                          {kMemorial, By::Typed}})) {
        const QString square = host.cell(10).left(4);
        if (!newBonusKey(host, s, square))
            return Flow::Leave;
        if (name.contains(kMemorial)) {
            if (!s.bonusSquaresSeen.contains(square)) {
                s.bonusSquaresSeen += square;
                if (memorialBonusSquare(square))
                    addTo(host, Box::Bonus, 300);
            }
        } else if (!name.toUpper().contains(QLatin1String("(NAC)")) || nacBonusSquare(square)) {
            addTo(host, Box::Bonus, 500);
        }
        return Flow::Leave;
    }
    const QString upper = name.toUpper();
    if (upper.contains(QLatin1String("SRR"))) {
        if (newBonusKey(host, s, host.cell(10).left(2)))
            addTo(host, Box::Bonus, 100);
        return Flow::Leave;
    }
    if (upper.contains(QLatin1String("MOON"))) {
        if (newBonusKey(host, s, host.cell(11).left(6)))
            addTo(host, Box::Bonus, 10);
        return Flow::Leave;
    }
    return Flow::Go;
}

void scoreLine(Host& host)
{
    const auto v = [&](Box b) { return conv::Val(host.box(b)); };
    const double score =
        (v(Box::TotalPoints) + v(Box::PPower)) * (host.lastTotalMult() + v(Box::PMult)) * v(Box::PWM) + v(Box::Bonus);
    host.setBox(Box::TotalScore, bandrules::numberText(score).trimmed());
}

void run(Host& host, State& s, const QString& bandKey, double points)
{
    const QString& name = s.contest;
    const QString upper = name.toUpper();
    if (upper.startsWith(kTopBand.toUpper()) || upper.contains(QLatin1String("UKEICC")))
        host.setBox(Box::PWM, QStringLiteral("1"));
    if (!gtg(name))
        return;
    if (gtgx(name, s.ownGrid, s.gridLength, host.cell(7))) {
        std::optional<Position> pos;
        if (!name.contains(QLatin1String("Wake")))
            pos = locatorToPosition(host.cell(locatorColumn(name)), QStringLiteral("LL"));
        else
            pos = wakePosition(host, s);
        // A worked locator not (yet) long enough to decode scores nothing.
        if (!pos)
            return;
        calcBearing(host, s, pos->lat, pos->lon);
    }
    if (bonuses(host, s) == Flow::Leave)
        return;
    if (upper.contains(kMinPoints.toUpper()) && conv::Val(host.cell(8)) < 90)
        host.setCell(8, QStringLiteral("90"));
    for (const char* key : {"WAKE", "UKEICC", "SSA PORT", "DSW", "DIGIFEST CONTEST", "50 MHZ IARU", "UKSMG SUMMER",
                            "MAKROTHEN", "50MHZ"})
        if (upper.contains(QLatin1String(key)))
            return;
    if (upper.contains(kTopBand.toUpper()) || upper.contains(kMinPoints.toUpper()))
        return;

    if (!upper.contains(QLatin1String("RSGB 50")) && !upper.contains(QLatin1String("LZ DX VHF")))
        host.setCell(8, bandrules::numberText(points).trimmed());
    QString grid = host.cell(s.gridColumn);
    if (name.contains(QLatin1String("RSGB 50")))
        grid.clear();
    if (name.contains(QLatin1String("TOEC WW GRID")))
        grid = grid.left(2);
    if (matchesAny(name, {{QStringLiteral("SL CONTEST"), By::Upper},
                          {QStringLiteral("NEW YR V"), By::Upper},
                          {QStringLiteral("DIGITAL PEN"), By::Upper}}))
        grid = grid.left(4);
    if (!grid.isEmpty() && !s.workedMults.contains(token(bandKey + grid))) {
        s.workedMults += token(bandKey + grid);
        if (!s.noMult)
            addTo(host, Box::TotalMult, 1);
    }
    // A grid FRO is never found as worked: every such contact counts anew.
    if (upper.contains(QLatin1String("SL CONTEST")) && grid == QLatin1String("FRO")) {
        const qsizetype at = s.workedMults.indexOf(QLatin1String("FRO^"));
        if (at >= 0)
            s.workedMults.replace(at, 3, QStringLiteral("XXX"));
    }
    scoreLine(host);
}

}  // namespace

std::optional<Position> locatorToPosition(const QString& text, const QString& padding)
{
    QString t = text.toUpper();
    if (t.size() == 4)
        t += padding.toUpper();
    t += QStringLiteral("55AA");
    return locatorcontest::positionOf(t);
}

bool gtg(const QString& contestName)
{
    const auto& rows = gridKeys();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const GridKey& k) { return matches(contestName, {k.text(), k.gtg}); });
}

bool gtgx(const QString& contestName, const QString& ownGrid, int gridLength, const QString& column7)
{
    if (ownGrid.left(std::max(0, gridLength)).size() == 4 && column7.trimmed().size() == 4)
        return true;
    const auto& rows = gridKeys();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const GridKey& k) { return matches(contestName, {k.text(), k.gtgx}); });
}

void getGridMe(Host& host, State& s)
{
    const std::optional<Position> p = locatorToPosition(ownSquare(s), QStringLiteral("LL"));
    if (!p) {
        host.fail(QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    s.gridLatitude = p->lat;
    s.gridLongitude = p->lon;
}

void calcBearing(Host& host, State& s, double latitude, double longitude)
{
    getGridMe(host, s);
    if (host.cell(25).isEmpty())
        host.getEntity(host.cell(4));
    // The shared great-circle helper takes the own longitude west positive.
    const std::optional<double> km = locator::distanceKm(s.gridLatitude, -s.gridLongitude, latitude, longitude);
    if (!km)
        return;
    const double d = *km;
    if (s.contest.contains(QLatin1String("UKEICC")) || s.contest.contains(kTopBand)) {
        host.setCell(8, locator::pointsText(d / 500 + 1));
    } else if (s.contest.contains(QLatin1String("SSA Port"))) {
        host.setCell(8, locator::pointsText(d / 50 + 1));
        if (!host.cell(4).contains(u'/') && !s.firstSetMessage.contains(u'/'))
            host.setCell(8, QStringLiteral("0"));
    } else if (s.contest.contains(QLatin1String("RSGB 50"))) {
        squareRule(host, s, d);
    } else {
        generalRule(host, s, d);
    }
}

void getGrid(Host& host, State& s, const QString& bandKey, double points)
{
    try {
        run(host, s, bandKey, points);
    } catch (const platform::RuntimeError& e) {
        host.fail(e.description());
    } catch (const std::exception& e) {
        host.fail(QString::fromUtf8(e.what()));
    }
}

}  // namespace livegrid
