#include "interchange/adif/ImportScorer.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/MultRegistry.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"

#include <QLatin1String>

#include <cmath>

namespace importscorer {

using rescan::Box;
using rescanpass::boxValue;

namespace {

const QLatin1String kYes("Yes");
const QLatin1String kAllPref("ALLPREF.DAT");

bool on(int16_t flag) { return flag != 0; }
QString text(const Field& f) { return f.value_or(QString()); }
QString trimmed(const Field& f) { return text(f).trimmed(); }

class Road
{
public:
    Road(Profile p, const Record& r, const Hooks& h) : form_(profileData(p)), r_(r), h_(h) {}

    Flow run()
    {
        if (h_.processEvents)
            h_.processEvents();
        key_ = bandModeKey(r_);
        zones();
        firstCountry();
        entityAndPrefix();
        countryLetters();
        prefixMult();
        nPrefixMult();
        memberByPrefix();
        gridMult();
        memberByInfo();
        continent();
        if (h_.whatBand)
            h_.whatBand(trimmed(r_.band));
        if (!r_.invalid) {
            if (r_.pts)
                setNumber(Box::TotalPoints, value(Box::TotalPoints) + *r_.pts, false);
            if (!r_.call)
                return Flow::NoCall;
            continentClass();
            scoreLine();
        }
        // The contact count as shown before the single-record scoring
        // empties the counters.
        contacts_ = value(Box::CCount);
        if (h_.clearCounters)
            h_.clearCounters();
        if (r_.freq && !r_.freq->isEmpty())
            CurrentFreq = *r_.freq;
        if (h_.refreshLog)
            h_.refreshLog();
        if (h_.sendBox && h_.sendBox() == QLatin1String("ESC")) {
            if (h_.setSendBox)
                h_.setSendBox(QString());
            RescanRunning = 0;
            return Flow::Escaped;
        }
        if (h_.clearCounters)
            h_.clearCounters();
        scoreFactors();
        if (WorkedMults.contains(QLatin1String("@KH6^")) && !WorkedMults.contains(QLatin1String("@HI^")))
            WorkedMults += QLatin1String("@HI^");
        return Flow::Go;
    }

private:
    bool yes(const rescanpass::CallTest& test, const QString& call) const { return test && test(call) == kYes; }
    double value(Box b) const
    {
        if (h_.heldNumber)
            if (const std::optional<double> n = h_.heldNumber(b))
                return *n;
        return boxValue(h_.box(b));
    }
    void setNumber(Box b, double n, bool blank)
    {
        if (!h_.holdNumber || !h_.holdNumber(b, n, blank))
            h_.setBox(b, counterText(n, blank));
    }
    void setCounter(Box b, double n) { setNumber(b, n, form_.blankBeforeCount); }
    void add(Box b, double n) { setCounter(b, value(b) + n); }
    void countMult() { add(Box::TotalMult, 1); }
    double multTotal() const { return h_.multTotal ? h_.multTotal() : 0.0; }
    bool member() const { return h_.checkMem1 && h_.checkMem1(r_) == kYes; }
    bool allPrefList() const { return DAT == kAllPref; }
    // Tests the worked token of a key and records it; true when it was new.
    bool newToken(const QString& key) const { return !registry::isRecorded(WorkedMults, tokenBuffer(), key_, key); }
    // Records key_ + key in a worked string; true when it was new.
    bool recordKey(QString& worked, QStringView key) const { return registry::record(worked, tokenBuffer(), key_, key); }
    // The room the worked tokens are built in, kept from record to record.
    static QString& tokenBuffer()
    {
        static thread_local QString buffer;
        return buffer;
    }

    void zones()
    {
        if (!on(CQZoneCB) && !on(ITUZoneCB))
            return;
        // A record without a zone, or whose zone is 0 or no number, counts
        // none (as the rescan judges it).
        const Field& zone = on(CQZoneCB) ? r_.cqZone : r_.zone;
        if (zone && conv::Val(*zone) != 0 && recordKey(WorkedCQZones, *zone))
            add(on(CQZoneCB) ? Box::CQZ : Box::ITUZ, 1);
    }

    void firstCountry()
    {
        if (!on(FirstCountry))
            return;
        QString token;
        if (yes(h_.checkVe, text(r_.call))) {
            token = QStringLiteral("@VE");
        } else if (yes(h_.checkK, text(r_.call))) {
            token = QStringLiteral("@US");
        } else {
            // A record without the prefix registers and counts nothing.
            const Field& prefix = allPrefList() ? r_.pref : r_.prefix;
            if (!prefix)
                return;
            token = QLatin1Char('@') + *prefix;
        }
        // Points without a value are not 0.
        if (FirstCountryMults.contains(token) || (r_.pts && *r_.pts == 0))
            return;
        FirstCountryMults += token;
        if (!r_.dupe && !on(NoMult))
            countMult();
    }

    void entityAndPrefix()
    {
        if (!r_.entity || r_.entity->isEmpty())
            return;
        recordKey(WorkedEntities, *r_.entity);
        recordKey(WorkedEntities, r_.prefix ? QStringView(*r_.prefix) : QStringView());
    }

    void addLetter(QChar letter)
    {
        if (!FirstLetters.contains(letter))
            FirstLetters += letter;
    }

    void countryLetters()
    {
        const QString call = text(r_.call);
        if (on(WCall) || on(FirstW)) {
            if (ContestName().left(5) == QLatin1String("DL-DX") && call.startsWith(u'D'))
                add(Box::PPower, MyContinent == QLatin1String("EU") ? 3 : 5);
            if (yes(h_.checkK, call))
                addLetter(u'W');
        }
        if (on(VKCall) && yes(h_.checkVK, call))
            addLetter(u'X');
        if (on(JACall) && yes(h_.checkJA, call))
            addLetter(u'J');
        if ((on(VECall) || on(FirstW)) && yes(h_.checkVe, call))
            addLetter(u'V');
        if (on(ZLCall) && (call.startsWith(QLatin1String("ZK")) || call.startsWith(QLatin1String("ZL")) ||
                           call.startsWith(QLatin1String("ZM"))))
            addLetter(u'Z');
    }

    static bool zlKey(const QString& key) { return key.startsWith(QLatin1String("ZK")) || key.startsWith(QLatin1String("ZL")); }

    // The class rows of the prefix multipliers: each row that holds counts
    // and registers the key in `worked`.
    void classCounts(const QString& key, const QString& tested, bool jaVkNeedDc, QString& worked)
    {
        if (on(NoMult))
            return;
        const bool rows[] = {
            on(WCall) && on(SCSCisMult) && yes(h_.checkK, tested),
            on(VECall) && on(SCDCisMult) && yes(h_.checkVe, tested),
            on(JACall) && (jaVkNeedDc ? on(DCisMult) : on(SCDCisMult)) && yes(h_.checkJA, tested),
            on(VKCall) && (jaVkNeedDc ? on(DCisMult) : on(SCDCisMult)) && yes(h_.checkVK, tested),
            on(ZLCall) && on(DCisMult) && zlKey(key),
        };
        for (bool holds : rows) {
            if (holds) {
                countMult();
                recordKey(worked, key);
            }
        }
    }

    void prefixMult()
    {
        const QString call = text(r_.call);
        const bool w = yes(h_.checkK, call), ja = yes(h_.checkJA, call), ve = yes(h_.checkVe, call),
                   vk = yes(h_.checkVK, call);
        if (!((on(WCall) && w) || (on(JACall) && ja) || (on(VECall) && ve) || on(ZLCall) || (on(VKCall) && vk)))
            return;
        Field key;
        if (on(HasCountyColumn)) {
            key = r_.county;
        } else if (allPrefList()) {
            if (r_.pref)
                FirstCountryMults += QLatin1Char('@') + *r_.pref;
            key = r_.pref;
        } else {
            key = r_.prefix;
        }
        if (!key || r_.dupe)
            return;
        const QString k = key->trimmed();
        if (!newToken(k))
            return;
        classCounts(k, call, true, WorkedMults);
        if (on(PowerM))
            h_.setBox(Box::TotalMult, QStringLiteral("1"));
    }

    void nPrefixMult()
    {
        if (r_.dupe || !r_.nPrefix || !on(ALLPrefixCB) || on(HasCountyColumn))
            return;
        const QString k = r_.nPrefix->trimmed();
        if (registry::isRecorded(WorkedNPrefixes, tokenBuffer(), key_, k))
            return;
        if (on(PowerM))
            h_.setBox(Box::TotalMult, QStringLiteral("1"));
        classCounts(k, k, false, WorkedNPrefixes);
    }

    static bool hasMembers() { return !Member.trimmed().isEmpty(); }
    bool memberOpening() const { return !r_.dupe && on(SPisMult) && on(MemberIsCountry) && hasMembers(); }

    // A new member multiplier: counted once, twice on 40 and 80 m in UCWC.
    void memberCount(const QString& k)
    {
        if (!recordKey(WorkedMults, k))
            return;
        countMult();
        const QString band = trimmed(r_.band);
        if (ContestName().contains(QLatin1String("UCWC")) && (band == QLatin1String("40") || band == QLatin1String("80")))
            countMult();
    }

    void memberByPrefix()
    {
        if (!memberOpening() || !member() || on(NoMult) || MemberValue1.isEmpty())
            return;
        const Field key = allPrefList() ? r_.pref : r_.prefix;
        if (key)
            memberCount(key->trimmed());
    }

    void gridMult()
    {
        if (!on(GridHF) || on(NoMult) || !r_.grid)
            return;
        QString k = r_.grid->trimmed();
        if (ContestName().contains(QLatin1String("TOEC WW GRID")))
            k = k.left(2);
        if (recordKey(WorkedMults, k))
            countMult();
    }

    void memberByInfo()
    {
        if (memberOpening()) {
            if (member() && !on(NoMult) && !MemberValue2.isEmpty() && r_.info)
                memberCount(r_.info->trimmed());
            if (h_.processEvents)
                h_.processEvents();
        } else if (on(SPisMult) && on(MemberIsCall) && hasMembers() && member() && !on(NoMult)) {
            countMult();
        }
    }

    void continent()
    {
        if (!r_.cont || r_.cont->isEmpty())
            return;
        const QString c = r_.cont->trimmed();
        if (registry::record(WorkedContinents, tokenBuffer(), QStringView(), c) && c != QLatin1String("UNK"))
            add(Box::MCont, 1);
    }

    Field classKey() const
    {
        const QString contest = ContestName();
        const bool numericPrefix = boxValue(text(r_.prefix)) > 0;
        if (on(HasCountyColumn))
            return r_.county;
        if (on(GridCB)) {
            if (r_.grid && contest.contains(QLatin1String("TOEC WW")))
                return r_.grid->trimmed().left(2);
            return r_.grid;
        }
        if ((contest.contains(QLatin1String("ARRL RTTY Round")) || contest.contains(QLatin1String("TARA RTTY M"))) &&
            numericPrefix)
            return r_.nPrefix;
        if (allPrefList() && r_.pref)
            return r_.pref;
        return r_.prefix;
    }

    void continentClass()
    {
        const QString call = text(r_.call);
        if (text(r_.prefix).contains(u'*'))
            return;
        const QString k = text(classKey()).trimmed();
        // The member test is asked for every record that gets this far.
        const bool isMember = member();
        const bool areaClasses = on(WCall) || on(JACall) || on(VECall) || on(ZLCall) || on(VKCall);
        const bool memberGate = on(OnlyContinent) && !isMember;
        // An empty or worked key ends here: the closing actions are only
        // for a new key (or one the member gate or the area classes stop).
        if (!memberGate && (k.isEmpty() || !newToken(k)))
            return;
        const bool counts = !memberGate && !(areaClasses && (yes(h_.checkK, k) || yes(h_.checkVe, k) ||
                                                             yes(h_.checkVK, k) || yes(h_.checkJA, k)));
        if (counts) {
            recordKey(WorkedMults, k);
            if (((!on(HasCountyColumn) && on(ALLPrefixCB) && !on(NoMult)) || (on(OnlyContinent) && member())) &&
                !areaClasses && !on(NoMult))
                countMult();
            if (!r_.dupe && (!on(ALLPrefixCB) || on(HasCountyColumn)) && !on(NoMult)) {
                const QString cont = text(r_.cont);
                if ((on(SCSCisMult) && yes(h_.checkK, call)) || (on(SCDCisMult) && cont == QLatin1String("NA")) ||
                    (on(DCisMult) && cont != QLatin1String("NA")))
                    countMult();
            }
        }
        if (on(PowerM))
            h_.setBox(Box::TotalMult, QStringLiteral("1"));
        const bool us = yes(h_.checkK, call), ve = yes(h_.checkVe, call);
        if ((us || ve) && h_.getPre)
            h_.getPre(call);
    }

    void setScore(double s) { setCounter(Box::TotalScore, s); }
    double points() const { return value(Box::TotalPoints) + value(Box::PPower); }

    void scoreLine()
    {
        if ((!on(WCall) && !on(FirstW)) || on(UseCQTable))
            FirstLetters.clear();
        double s = (multTotal() + FirstLetters.size()) * points() * value(Box::PWM);
        if (form_.addsBonus)
            s += value(Box::Bonus);
        setScore(s);
        if (on(CPrefixCB))
            setScore(value(Box::TotalScore) * value(Box::MCont));
    }

    void scoreFactors()
    {
        if (!on(ITUZoneCB) || on(SumMult)) {
            if (on(TotalQSOs))
                setScore(contacts_ * value(Box::TotalScore));
            setScore(value(Box::TotalScore) * value(Box::NovTec));
            const bool anyClass = on(DCisMult) || on(SCDCisMult) || on(SCSCisMult) || on(SPisMult);
            if (on(SumMult) && on(CQZoneCB) && anyClass)
                setScore(points() * (multTotal() + value(Box::CQZ)) * value(Box::PWM));
            if (on(SumMult) && on(ITUZoneCB))
                setScore(points() * (multTotal() + value(Box::ITUZ)));
        } else {
            h_.setBox(Box::TotalMult, QStringLiteral(" 0"));
            setScore(points() * value(Box::ITUZ) * value(Box::PWM));
        }
    }

    QString ContestName() const { return h_.contestName ? h_.contestName() : QString(); }

    ProfileData form_;
    const Record& r_;
    const Hooks& h_;
    QString key_;
    double contacts_ = 0;
};

}  // namespace

ProfileData profileData(Profile p)
{
    if (p == Profile::NewRecords)
        return {false, true};
    return {true, false};
}

QString counterText(double n, bool blank)
{
    const QString plain = rescanpass::strNumber(n).trimmed();
    return blank && n >= 0 ? QLatin1Char(' ') + plain : plain;
}

double counterValue(double n, bool blank)
{
    // A whole number below 10^15 is written as its digits and reads back as
    // itself (a negative zero as zero).
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        return n == 0 ? 0.0 : n;
    return boxValue(counterText(n, blank));
}

QString bandModeKey(const Record& r)
{
    QString key;
    if (on(Each_Band))
        key = trimmed(r.band);
    if (on(PerMode))
        key += trimmed(r.mode);
    return key;
}

Flow score(Profile profile, const Record& record, const Hooks& hooks)
{
    return Road(profile, record, hooks).run();
}

}  // namespace importscorer
