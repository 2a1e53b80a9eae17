#include "contest/lookup/CountryTests.h"

#include "contest/lookup/CallEntity.h"

#include <initializer_list>
#include <string_view>

namespace country {
namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// The items' lengths are known where they are written: nothing is counted
// at each test. The items are ASCII, compared character by character (the
// tests run several times for every contact scored).
bool oneOf(QStringView s, std::initializer_list<std::string_view> list)
{
    for (const std::string_view item : list) {
        if (qsizetype(item.size()) != s.size())
            continue;
        qsizetype i = 0;
        while (i < s.size() && s[i].unicode() == char16_t(static_cast<unsigned char>(item[size_t(i)])))
            ++i;
        if (i == s.size())
            return true;
    }
    return false;
}

// A call written with a "/" is tested by the part that tells where the
// station is, as the look-up reads it ("W1ABC/VE3" is Canadian, "DL/W1ABC"
// German, "K1ZW/4" of the USA); any other call as it is given.
QString placeOf(const QString& call) { return call.contains(u'/') ? callentity::searchCall(call, false) : call; }

// The first two characters; a shorter call compares by what it has.
QStringView two(const QString& call) { return QStringView(call).left(2); }
QChar at(const QString& call, int i) { return i < call.size() ? call.at(i) : QChar(); }

// The contests whose rules change the tests, read from the contest's name.
struct CountryTestContest
{
    bool tenMeter = false;      // "ARRL TEN"
    bool northAmerican = false; // "NORTH AMERICAN QSO": every call answers yes
    bool pskfest = false;       // "CLUB PSKFEST"
    bool wae = false;           // "WAEDX"
};

// The tests are asked several times for every contact while the contest
// stays the same: its name is read again only when it is another text.
const CountryTestContest& countryTestContest(const QString& contestUpper)
{
    static thread_local QString asked;
    static thread_local bool known = false;
    static thread_local CountryTestContest rules;
    if (!known || (!contestUpper.isSharedWith(asked) && contestUpper != asked)) {
        rules.tenMeter = contestUpper.contains(QLatin1String("ARRL TEN"));
        rules.northAmerican = contestUpper.contains(QLatin1String("NORTH AMERICAN QSO"));
        rules.pskfest = contestUpper.contains(QLatin1String("CLUB PSKFEST"));
        rules.wae = contestUpper.contains(QLatin1String("WAEDX"));
        asked = contestUpper;
        known = true;
    }
    return rules;
}

}  // namespace

Answer checkK(const QString& typed, const Context& c)
{
    const QString call = placeOf(typed);
    const CountryTestContest& contest = countryTestContest(c.contestUpper);
    const bool ten = contest.tenMeter;
    if (ten && c.qsoCall.contains(QLatin1String("/MM")))
        return {No, {}};
    if (contest.northAmerican)
        return {Yes, {}};
    const QChar first = at(call, 0);
    if (first != u'W' && first != u'N' && first != u'A' && first != u'K')
        return {No, {}};
    const QString entity = c.spotTestActive ? QString() : QStringLiteral("K");
    const QChar second = at(call, 1);
    if (ten && (second == u'L' || second == u'H'))
        return {Yes, entity};
    if (oneOf(two(call), {"NP", "WP", "KH", "KL", "KP", "AH", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AR",
                          "AS", "AT", "AU", "AV", "AW", "AY", "AZ", "A2", "A4", "A5", "A6", "A7", "A8", "A9"}))
        return {No, {}};
    if (second == u'H' || (contest.pskfest && second == u'L'))
        return {No, {}};
    return {Yes, entity};
}

Answer checkVe(const QString& typed, const Context& c)
{
    const QString call = placeOf(typed);
    if (countryTestContest(c.contestUpper).northAmerican)
        return {Yes, {}};
    const QStringView p = two(call);
    if (at(call, 0) != u'V'
        && !oneOf(p, {"CF", "CG", "CH", "CI", "CJ", "CK", "CY", "CZ", "XJ", "XK", "XL", "XM", "XN", "XO"}))
        return {No, {}};
    if (oneOf(p, {"VK", "VP", "VQ", "VR", "VH", "VI", "VJ", "VL", "VM", "VN", "VT", "VU", "VV", "VW", "VZ", "V0",
                  "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9"}))
        return {No, {}};
    return {Yes, QStringLiteral("VE")};
}

Answer checkJA(const QString& typed)
{
    const QString call = placeOf(typed);
    const QChar first = at(call, 0);
    if ((first == u'J' || first == u'7' || first == u'8')
        && !oneOf(two(call), {"70", "7P", "7Q", "7S", "7X", "8P", "8Q", "8R"}))
        return {Yes, {}};
    return {No, {}};
}

Answer checkVK(const QString& typed, const Context& c)
{
    const QString call = placeOf(typed);
    if (oneOf(two(call), {"VK", "VH", "VI", "VJ", "VL", "VN", "VZ"}))
        return {Yes, {}};
    if (countryTestContest(c.contestUpper).wae) {
        const Answer py = checkPY(call);
        if (py.answer == Yes)
            return py;
        if (checkZS(call).answer == Yes)
            return {Yes, {}};
    }
    return {No, {}};
}

Answer checkTA(const QString& call) { return {two(placeOf(call)) == QLatin1String("TK") ? Yes : No, {}}; }

Answer checkXE(const QString& call)
{
    return {oneOf(two(placeOf(call)), {"XA", "XB", "XC", "XD", "XE", "XF", "XG", "XH", "XI", "4A", "4B", "4C", "6D", "6E",
                              "6F", "6G", "6H", "6I", "6J"})
                ? Yes
                : No,
            {}};
}

Answer checkPY(const QString& call)
{
    if (oneOf(two(placeOf(call)), {"PP", "PQ", "PR", "PS", "PT", "PU", "PV", "PW", "PX", "PY", "ZV", "ZW", "ZX", "ZY", "ZZ"}))
        return {Yes, QStringLiteral("PY")};
    return {No, {}};
}

Answer checkZS(const QString& call)
{
    return {oneOf(two(placeOf(call)), {"ZT", "ZR", "ZS", "ZU", "V9", "S8", "S4", "HS"}) ? Yes : No, {}};
}

Answer isFRACAP(const QString& entity)
{
    return {oneOf(entity, {"HR", "HP", "TG", "TI", "YN", "YS"}) ? Yes : QStringLiteral("NO"), {}};
}

}  // namespace country
