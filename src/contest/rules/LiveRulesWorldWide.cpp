// Live rule rows from CQ World Wide to RSGB Commonwealth, with the two
// statements every contest runs after the ARRL Rookie row.
#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveScoring.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"

namespace livescore {

namespace {

using Box = Host::Box;
using Country = Host::Country;

const QString& col(int n) { return QsoCols[static_cast<size_t>(n)]; }
bool eq(const QString& a, const char* b) { return a == QLatin1String(b); }
bool has(const QString& text, const QString& sought) { return Run::contains(text, sought); }
bool has(const QString& text, const char* sought) { return Run::contains(text, QLatin1String(sought)); }
QString firstChar(const QString& s) { return s.left(1); }

// The own and the worked station, as the look-up left them.
const QString& myEntity() { return MyEntity; }
const QString& hisEntity() { return WorkedEntity; }
const QString& hisContinent() { return StationContinent; }

const QString kSeanetPrefixes = QStringLiteral(
    ",4S,4W,8Q,9M,DX0,1S0,9M2,9M6,9M7,9M8,9N,9V,A5,BS7,BV,BV9P,BY,DU,H4,HL,DS,HS,E2,JA,JD/M,JD/O,JD1/O,"
    "KH0,KH2,P2,P5,S2,T8,V6,V8,VK,VK9C,VK9X,VR2,VU,VU4,VU7,XU,XV,3W,XW,XX9,XY,YB,");
const QString kUkPrefixes = QStringLiteral(",G,M,2E,GD,MD,2D,GI,MI,2I,GJ,MJ,2J,GM,MM,2M,GU,MU,2U,GW,MW,2W,");

bool isBaltic(const QString& entity) { return eq(entity, "ES") || eq(entity, "YL") || eq(entity, "LY"); }

bool isNcccSprintEntity(const QString& entity)
{
    for (const char* e : {"9Y", "9Z", "P4", "PJ0", "PJ1", "PJ2", "PJ3", "PJ4", "PJ9", "HI_", "DC"})
        if (eq(entity, e))
            return true;
    return false;
}

// EA RTTY and EA PSK63: 1 point, 2 among Spanish stations, 3 for a Spanish
// station worked from abroad.
void eaPoints(Run& r)
{
    r.set(QStringLiteral("1"));
    if (eq(myEntity(), "EA") && eq(col(25), "EA"))
        r.set(QStringLiteral("2"));
    if (!eq(myEntity(), "EA") && eq(col(25), "EA"))
        r.set(QStringLiteral("3"));
}

// ---- CQ World Wide ... RSGB 80 metres ----

void cqWorldWide(Run& r)
{
    if (eq(MyContinent, "NA") && eq(col(51), "NA") && myEntity() != hisEntity())
        r.set(QStringLiteral("2"));
}

void hungarianStraight(Run& r)
{
    r.set(QStringLiteral("1"));
    if (eq(col(11), "A"))
        r.set(QStringLiteral("3"));
}

void workedAllGermany(Run& r)
{
    if (eq(myEntity(), "DL")) {
        r.set(QStringLiteral("5"));
        if (!eq(hisEntity(), "DL") && eq(hisContinent(), "EU"))
            r.set(QStringLiteral("2"));
        if (eq(hisEntity(), "DL"))
            r.set(QStringLiteral("1"));
    }
    if (!eq(myEntity(), "DL")) {
        r.set(QStringLiteral("0"));
        if (eq(hisEntity(), "DL"))
            r.set(QStringLiteral("3"));
    }
}

void qrpArciFoxhunt(Run& r)
{
    if (!has(col(11), "W"))
        return;
    r.set(QStringLiteral("4"));
    if (hisContinent() == MyContinent)
        r.set(QStringLiteral("2"));
}

void maracCounty(Run& r)
{
    if (!r.host.isIn(Country::Usa, col(4)) && !r.host.isIn(Country::Usa, OwnCall))
        r.set(QStringLiteral("0"));
}

void huntingLions(Run& r)
{
    if (!contestcalls::LionsClubCall.isEmpty() && col(4) == contestcalls::LionsClubCall)
        r.set(QStringLiteral("25"));
}

void esOpen(Run& r)
{
    if (!eq(hisEntity(), "ES") && !eq(myEntity(), "ES"))
        r.set(QStringLiteral("0"));
}

void epcWorldWide(Run& r)
{
    if (has(col(4), "/MM"))
        r.set(QStringLiteral("3"));
}

void allAsia(Run& r)
{
    if (!eq(MyContinent, "AS"))
        r.set(QStringLiteral("X"));
}

void rsgbLowPower(Run& r)
{
    r.set(QStringLiteral("5"));
    const bool lowPower = conv::Val(col(11)) <= 10;
    if (lowPower)
        r.set(QStringLiteral("10"));
    if (lowPower && has(col(4), "/"))
        r.set(QStringLiteral("15"));
}

void ukrainianDigi(Run& r)
{
    if (eq(myEntity(), "UR") && eq(hisEntity(), "UR")) {
        r.set(QStringLiteral("1"));
        if (eq(col(1), "80"))
            r.set(QStringLiteral("2"));
    }
    // The entity code "EU", not the continent.
    if (eq(myEntity(), "EU") && eq(hisEntity(), "UR")) {
        r.set(QStringLiteral("5"));
        if (eq(col(1), "80"))
            r.set(QStringLiteral("10"));
    }
}

void gacwCw(Run& r)
{
    if (!eq(hisContinent(), "SA"))
        return;
    if (eq(MyContinent, "SA") && hisEntity() == myEntity())
        r.set(QStringLiteral("0"));
    if (eq(MyContinent, "SA") && hisEntity() != myEntity())
        r.set(QStringLiteral("2"));
    if (hisContinent() != MyContinent)
        r.set(QStringLiteral("3"));
}

void onContest(Run& r)
{
    if (!eq(myEntity(), "ON_") && !eq(hisEntity(), "ON_"))
        r.set(QStringLiteral("0"));
}

void eaQrp(Run& r)
{
    if (eq(col(10), "B"))
        r.set(QStringLiteral("5"));
}

void phoneFray(Run& r)
{
    if (!eq(col(51), "NA") && !eq(MyContinent, "NA"))
        r.set(QStringLiteral("0"));
    if (eq(col(51), "NA") && eq(MyContinent, "NA"))
        r.set(QStringLiteral("0"));
}

void seanet(Run& r)
{
    if (!has(kSeanetPrefixes, col(11)) && !has(kSeanetPrefixes, MyPrefix))
        r.set(QStringLiteral("0"));
}

void ncccSprint(Run& r)
{
    r.set(QStringLiteral("0"));
    if (eq(hisContinent(), "NA"))
        r.set(QStringLiteral("1"));
    if (isNcccSprintEntity(hisEntity()))
        r.set(QStringLiteral("1"));
}

void vkShires(Run& r)
{
    if (!eq(myEntity(), "VK") && !eq(hisEntity(), "VK"))
        r.set(QStringLiteral("0"));
}

void portugueseQrp(Run& r)
{
    if (has(col(10), "B"))
        r.set(QStringLiteral("5"));
    if (!has(col(10), "M"))
        return;
    if (hisEntity() == myEntity())
        r.set(QStringLiteral("1"));
    if (hisContinent() == MyContinent && hisEntity() != myEntity())
        r.set(QStringLiteral("2"));
    if (hisContinent() != MyContinent)
        r.set(QStringLiteral("4"));
}

void racCanadaDay(Run& r)
{
    r.set(QStringLiteral("2"));
    if (r.host.isIn(Country::Canada, col(4)))
        r.set(QStringLiteral("10"));
}

void balticContest(Run& r)
{
    if (isBaltic(myEntity()))
        r.set(eq(hisContinent(), "EU") ? QStringLiteral("1") : QStringLiteral("2"));
    if (eq(MyContinent, "EU") && !isBaltic(myEntity()))
        r.set(isBaltic(hisEntity()) ? QStringLiteral("10") : QStringLiteral("1"));
}

void qcwaQso(Run& r)
{
    if (!contestcalls::QcwaBonusCall.isEmpty() && col(4) == contestcalls::QcwaBonusCall && Run::enter(r.scoped(col(4))))
        r.addBonus(100);
}

void helvetia(Run& r)
{
    r.set(QStringLiteral("1"));
    if (eq(myEntity(), "HB") && !eq(col(51), "EU"))
        r.set(QStringLiteral("3"));
    if (!eq(myEntity(), "HB") && eq(col(25), "HB"))
        r.set(QStringLiteral("3"));
}

// Tested on the contest box read again at this point.
void wabHf(Run& r)
{
    if (!Run::contains(r.host.contestText().toUpper(), QStringLiteral("WAB HF")))
        return;
    const bool mineG = eq(firstChar(myEntity()), "G");
    const bool hisG = eq(firstChar(col(25)), "G");
    if (!mineG && !hisG)
        r.set(QStringLiteral("0"));
    if (mineG && hisG)
        r.set(QStringLiteral("0"));
}

void skcc(Run& r)
{
    if (col(4) == contestcalls::SkccClubCall && Run::enter(r.scoped(contestcalls::SkccClubCall)))
        r.addBonus(25);
}

void rsgb80(Run& r)
{
    if (!eq(firstChar(col(25)), "G") && !eq(firstChar(myEntity()), "G"))
        r.set(QStringLiteral("0"));
}

const Row kWorldWideToRsgb80[] = {
    {"CQ WORLD WIDE DX", Match::Contains, cqWorldWide},
    {"HUNGARIAN STRAIGHT", Match::Contains, hungarianStraight},
    {"WORKED ALL GERMANY", Match::Contains, workedAllGermany},
    {"QRP ARCI F", Match::Contains, qrpArciFoxhunt},
    {"MARAC COUNTY", Match::Contains, maracCounty},
    {"HUNTING LIONS", Match::Contains, huntingLions},
    {"ES-OPEN HF", Match::Contains, esOpen},
    {"EPC WW DX", Match::Contains, epcWorldWide},
    {"ALL ASIA", Match::Contains, allAsia},
    {"RSGB LOW POWER", Match::Contains, rsgbLowPower},
    {"UKRAINIAN DX DIGI", Match::Contains, ukrainianDigi},
    {"GACW CW", Match::Contains, gacwCw},
    {"ON CONTEST", Match::Contains, onContest},
    {"EA QRP", Match::Contains, eaQrp},
    {"PHONE FRAY", Match::Contains, phoneFray},
    {"SEANET", Match::Contains, seanet},
    {"NCCCSPRINT", Match::Contains, ncccSprint},
    {"VK SHIRES", Match::Contains, vkShires},
    {"POTUGUESE QRP", Match::Contains, portugueseQrp},
    {"PORTUGUESE QRP", Match::Contains, portugueseQrp},
    {"RAC CANADA DAY", Match::Contains, racCanadaDay},
    {"BALTIC CONTEST", Match::Equals, balticContest},
    {"QCWA QSO", Match::Contains, qcwaQso},
    {"HELVETIA", Match::Contains, helvetia},
    {"WAB HF (contest box read again)", Match::Own, wabHf},
    {"SKCC", Match::Contains, skcc},
    {"RSGB 80 MTR", Match::Contains, rsgb80},
};

// ---- EA RTTY ... RSGB Commonwealth ----

void springLites(Run& r)
{
    if (r.host.box(Box::AllText).toUpper().contains(QLatin1String("LIGHTHOUSE")))
        r.add(3);
}

void sarlFieldDay(Run& r)
{
    if (eq(col(11).trimmed(), "DX"))
        r.set(QStringLiteral("1"));
}

void pgaDigi(Run& r)
{
    if (eq(myEntity(), "SP"))
        r.set(QStringLiteral("1"));
}

void qrpArciNew(Run& r)
{
    if (!has(col(11), "W"))
        r.set(QStringLiteral("5"));
}

void openUkraine(Run& r)
{
    if (Run::enter(QLatin1Char('@') + col(25) + QStringLiteral("X^")))
        r.addBonus(10);
}

void agcwYl(Run& r)
{
    // The own class is typed at the end of the operator name box.
    QString ownClass = r.host.box(Box::OPName).right(2);
    if (ownClass.isEmpty())
        ownClass = QStringLiteral("OM");
    r.set(QStringLiteral("1"));
    if (!eq(col(11), "YL") && !eq(ownClass, "YL"))
        r.set(QStringLiteral("0"));
    if (eq(col(11), "YL") && eq(ownClass, "YL"))
        r.set(QStringLiteral("2"));
    if (Run::enter(QLatin1Char('@') + col(25) + QStringLiteral("X^")))
        r.addBonus(1);
}

void nsara(Run& r) { r.set(eq(col(3).trimmed(), "PH") ? QStringLiteral("1") : QStringLiteral("2")); }

void awaAm(Run& r)
{
    if (contestcalls::AwaBonusCalls.contains(col(4)) && Run::enter(Run::unscoped(col(4))))
        r.set(QStringLiteral("10"));
}

void cqcWinter(Run& r)
{
    // A member sends the member number; a non-member sends the power
    // ("5W"), which is no member number even though it begins with one.
    r.set(QStringLiteral("4"));
    const QString member = col(12).trimmed();
    bool number = false;
    const int value = member.toInt(&number);
    if (number && value > 0)
        r.set(QStringLiteral("6"));
}

void wwpmc(Run& r)
{
    r.set(QStringLiteral("5"));
    // The own member number is typed at the end of the operator name box.
    QString member = r.host.box(Box::OPName).right(3);
    if (eq(member, "ZZZ") || has(member, ">"))
        member = QStringLiteral("111");
    const double own = conv::Val(member);
    const double worked = conv::Val(col(10));
    if (own > 0 && worked == 0)
        r.set(QStringLiteral("25"));
    if (own == 0 && worked == 0)
        r.set(QStringLiteral("10"));
}

void locust(Run& r)
{
    if (eq(col(7), "LOCUST") && Run::enter(Run::unscoped(col(4))))
        r.addBonus(5000);
}

void astrakhan(Run& r)
{
    const QString& call = col(4);
    if (has(call, "RA6") || has(call, "RU6") || has(call, "RA7") || eq(col(11), "R6U") || eq(col(11), "R7U"))
        r.set(QStringLiteral("10"));
}

void racCanadaWinter(Run& r)
{
    r.set(QStringLiteral("2"));
    if (r.host.isIn(Country::Canada, col(4)))
        r.set(QStringLiteral("10"));
    if (has(contestcalls::RacOfficialCalls, col(4)))
        r.set(QStringLiteral("20"));
}

void eanet(Run& r)
{
    // "SEANET" holds this key too; that contest has its own row.
    if (r.has(QStringLiteral("SEANET")))
        return;
    r.set(QStringLiteral("1"));
    if (has(col(10), "C") || r.host.box(Box::AllText).toUpper().contains(QLatin1String("CLUB")))
        r.set(QStringLiteral("5"));
    if (has(col(10), "F"))
        r.set(QStringLiteral("3"));
}

// The text the operator completes with the own licence year.
const QString kRookiePrompt = QStringLiteral("PLEAE PUT YOUR CHECK HERE ON BOTH RUN AND S&P ----> ");

void arrlRookie(Run& r)
{
    const QString opName = r.host.box(Box::OPName);
    const int arrow = conv::InStr(opName, QStringLiteral("->"));
    const QString code = arrow > 0 ? conv::Mid(opName, arrow + 3, 2) : QString();
    const double own = conv::Val(code);
    if (arrow == 0 || own == 0) {
        r.set(QStringLiteral("0"));
        r.host.setBox(Box::OPName, kRookiePrompt);
        r.end();
        return;
    }
    const double year = conv::Val(r.host.today().right(2));
    const double worked = conv::Val(col(10));
    const bool ownRecent = year - 4 < own && year + 1 > own;
    const bool workedRecent = year - 4 < worked && year + 1 > worked;
    r.set(ownRecent && workedRecent ? QStringLiteral("2") : QStringLiteral("1"));
    if ((year < own || year - 3 > own) && (year < worked || year - 3 > worked))
        r.set(QStringLiteral("0"));
}

// Every run that gets this far has scored its contact.
void markScored(Run&) { QsoScored = kTrue; }

// Contests that score by the number of contacts.
void contactCountScore(Run& r)
{
    if (!TotalQSOs)
        return;
    const double contacts = conv::Val(r.host.box(Box::CCount));
    r.host.setBox(Box::TotalScore, conv::Str(conv::Val(r.host.box(Box::TotalScore)) * contacts));
    r.host.setBox(Box::TotalMult, conv::Str(contacts + 1).trimmed());
}

void worldWideSa(Run& r)
{
    if (eq(MyContinent, "SA") && eq(hisContinent(), "SA"))
        r.set(QStringLiteral("1"));
}

void ylrlDx(Run& r)
{
    r.set(QStringLiteral("1"));
    if (eq(MyContinent, "NA") && eq(hisContinent(), "NA"))
        r.set(QStringLiteral("0"));
    if (!eq(MyContinent, "NA") && !eq(hisContinent(), "NA"))
        r.set(QStringLiteral("0"));
}

void memoryLives(Run& r) { r.set(col(10)); }

void haQrp(Run& r)
{
    if (eq(col(51), "EU"))
        r.set(QStringLiteral("2"));
}

void polskaWw(Run& r)
{
    const bool sameEntity = col(25) == myEntity();
    const bool sameContinent = col(51) == MyContinent;
    if (!sameEntity && sameContinent)
        r.set(QStringLiteral("2"));
    if (sameEntity && sameContinent)
        r.set(QStringLiteral("1"));
    if (!sameEntity && !sameContinent)
        r.set(QStringLiteral("3"));
}

void asiaPacific(Run& r)
{
    if (eq(col(51), "OC") || eq(col(51), "AS"))
        r.set(QStringLiteral("1"));
}

void autumnSprint(Run& r)
{
    if (!contestcalls::AutumnSprintBonusCall.isEmpty() && col(4) == contestcalls::AutumnSprintBonusCall)
        r.set(QStringLiteral("7"));
    if (eq(col(25), "UA9") && col(11).size() > 1 && Run::enter(Run::unscoped(col(11))))
        r.addBonus(20);
}

void rsgbCommonwealth(Run& r)
{
    r.set(QStringLiteral("5"));
    QString list = kUkPrefixes;
    if (has(col(10), "HQ"))
        list += col(4) + QLatin1Char(',');
    // An entry of the comma list, whole: "I" is not a UK entity because
    // "GI" is.
    const auto listed = [&list](const QString& text) {
        return !text.isEmpty() && list.contains(QLatin1Char(',') + text + QLatin1Char(','));
    };
    // Each UK entity, or headquarters station, brings its bonus up to three
    // times per scope.
    const bool byEntity = listed(col(25));
    if (byEntity || listed(col(4))) {
        const QString& key = byEntity ? col(25) : col(4);
        for (const char* n : {"@1", "@2", "@3"}) {
            const QString token = QLatin1String(n) + r.scope + key + QLatin1Char('^');
            if (!WorkedMults.contains(token)) {
                r.addBonus(10);
                WorkedMults += token;
                break;
            }
        }
    }
    if (listed(myEntity()) && !has(col(4), contestcalls::CommonwealthHqCall))
        r.set(QStringLiteral("0"));
}

const Row kEaRttyToCommonwealth[] = {
    {"EA RTTY", Match::Contains, eaPoints},
    {"SPRING LITES", Match::Contains, springLites},
    {"SARL FIELD DAY", Match::Contains, sarlFieldDay},
    {"PGA-DIGI", Match::Contains, pgaDigi},
    {"QRP ARCI NEW", Match::Contains, qrpArciNew},
    {"OPEN UKRAINE", Match::Contains, openUkraine},
    {"EA PSK63", Match::Contains, eaPoints},
    {"AGCW YL CW", Match::Contains, agcwYl},
    {"NSARA", Match::Contains, nsara},
    {"AWA AM", Match::Contains, awaAm},
    {"CQC WINTER", Match::Contains, cqcWinter},
    {"WWPMC CONTEST", Match::Contains, wwpmc},
    {"LQP - LOCUST", Match::Contains, locust},
    {"ASTRAKHAN", Match::Contains, astrakhan},
    {"RAC CANADA WINTER", Match::Contains, racCanadaWinter},
    {"EANET", Match::Contains, eanet},
    {"ARRL ROOKIE", Match::Contains, arrlRookie},
    {"every contest: the contact is scored", Match::Own, markScored},
    {"every contest: score by the number of contacts", Match::Own, contactCountScore},
    {"WORLD-WIDE S. A.", Match::Contains, worldWideSa},
    {"YLRL DX Y", Match::Contains, ylrlDx},
    {"MEMORY LIVES", Match::Contains, memoryLives},
    {"HA-QRP", Match::Contains, haQrp},
    {"POLSKA WW", Match::Contains, polskaWw},
    {"ASIA-PACIFIC", Match::Contains, asiaPacific},
    {"AUTUMN SPRINT", Match::Contains, autumnSprint},
    {"RSGB COMMONWELTH", Match::Contains, rsgbCommonwealth},
    {"RSGB COMMONWEALTH", Match::Contains, rsgbCommonwealth},
};

}  // namespace

std::span<const Row> rowsWorldWideToRsgb80() { return kWorldWideToRsgb80; }
std::span<const Row> rowsEaRttyToCommonwealth() { return kEaRttyToCommonwealth; }

}  // namespace livescore
