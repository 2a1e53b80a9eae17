// The exchange-multiplier rules of the logging path, one contest rule after
// another; a rule that settles the contact ends the walk.
#include "contest/rules/ExchangeMultRules.h"

#include "contest/definitions/ContestCalls.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

#include <QStringList>

namespace exchmult {

const QString UbaSections = QStringLiteral(
    "AAA,CLR,HAC,MTT,RAF,TRA,ACC,CPN,HCC,MWV,RAM,TRC,ALT,CRD,HOB,NBT,RAT,TRK,ARC,DNZ,HRT,NLB,RBO,TWS,AST,DRC,"
    "IPR,NMR,RCA,UBA,ATH,DST,KSD,NNV,RCB,VHF,ATO,EKO,KTK,NOK,RCN,WLD,BDX,ERA,LGE,NOL,REM,WRA,BFA,ESM,LIR,ODE,"
    "RST,WRC,BLW,GBN,LLV,ONZ,RSX,WTN,BRC,GBX,LUS,ORA,SBS,WTO,BSE,GDV,LVN,OSA,SNW,XXX,BTS,GNT,MCL,OSB,THN,ZLB,"
    "BXE,GRC,MLB,OST,TLS,ZLZ,CDZ,GTM,MNS,RAC,TOR,ZTM");

namespace {

// The program's substring test: an empty sought text is in every text that
// is not empty; nothing is in an empty text.
bool has(const QString& text, const QString& sought)
{
    if (text.isEmpty())
        return false;
    return sought.isEmpty() || text.contains(sought);
}

QString& col(int n) { return QsoCols.at(static_cast<size_t>(n)); }

class Rules
{
public:
    explicit Rules(Host& host) : h_(host) {}

    void run()
    {
        key_ = MultKey;
        if (h_.contestText().trimmed().toUpper() == QLatin1String("CWT"))
            key_.clear();  // CWT counts its multipliers once per contest
        fillInfo4();

        if (upperHas("7QP") && col(18).trimmed().size() == 2 && !sevenQpState()) {
            col(8) = QStringLiteral("0");
            col(18).clear();
        }
        if (!upperHas("UBA SPRING") && (col(18).isEmpty() || col(18) == QLatin1String(" ") || USAStateCB == 0))
            return;
        if (typedHas("WWPMC") && conv::Val(col(18)) > 0)
            return;
        if (typedHas("Hungarian DX Contest") && conv::Val(col(18)) > 0)
            return;
        if (upperHas("BUCHAREST") && col(25) != QLatin1String("YO"))
            return;
        if (upperIs("RAC CANADA DAY CONTEST") || upperIs("RAC CANADA WINTER CONTEST")) {
            // The provinces count once per mode; serial numbers never count.
            key_ += col(3).trimmed();
            if (conv::Val(col(18)) > 0)
                return;
        }
        if (WorkedMults.contains(token()))
            return;
        if (upperHas("BLACK SEA") && col(18) == QLatin1String("BSCC"))
            col(18) = QStringLiteral("XXXX");
        if (!upperHas("UBA SPRING"))
            WorkedMults += token();
        if (upperHas("RSGB 1.8")) {
            h_.setBox(Host::Box::TotalMult, QStringLiteral("1"));
            if (CurBand == QLatin1String("160")) {
                addTo(Host::Box::PPower, 5);
                h_.setBox(Host::Box::TotalScore, number(value(Host::Box::TotalPoints) + value(Host::Box::PPower)));
            }
            return;
        }
        if (upperHas("SKCC")) {
            if (col(18).contains(QLatin1Char('C')))
                addTo(Host::Box::Bonus, 5);
            if (col(18).contains(QLatin1Char('T')))
                addTo(Host::Box::Bonus, 10);
            if (col(18).contains(QLatin1Char('S')))
                addTo(Host::Box::Bonus, 15);
            return;
        }
        if (upperHas("UFT HF") && col(11) == QLatin1String("NM"))
            return;
        if (has(upper(), contestcalls::ClubContestKey) && col(11) == QLatin1String("NM"))
            return;
        if (upperHas("CQC WINTER QSO") && !secondColumn())
            return;
        if (upperHas("UBA SPRING")) {
            ubaSpring();
            return;
        }
        if (upperHas("UFT HF") && col(10) == QLatin1String("NM"))
            return;
        if (upperHas("COUNTY H") && col(10) == QLatin1String("DX")) {
            col(8) = QStringLiteral("0");
            return;
        }
        if (upperHas("REF CONTEST") && conv::Val(col(10)) > 0)
            return;
        if (upperHas("CQC WINTER"))
            return;
        if (upperHas("BUCHAREST") && col(25) != QLatin1String("YO"))
            return;
        if (upperHas("WAB HF") && MyEntity.left(1) != QLatin1String("G") && col(25).left(1) != QLatin1String("G"))
            return;
        count(1);
    }

private:
    QString upper() { return rescanpass::upperContestName(h_.contestText()); }
    bool upperHas(const char* key) { return has(upper(), QLatin1String(key)); }
    bool upperIs(const char* key) { return upper() == QLatin1String(key); }
    bool typedHas(const char* key) { return has(h_.contestText(), QLatin1String(key)); }

    QString token() const { return QLatin1Char('@') + key_ + col(18) + QLatin1Char('^'); }

    static bool sevenQpState()
    {
        static const QStringList states = {QStringLiteral("ID"), QStringLiteral("WA"), QStringLiteral("OR"),
                                           QStringLiteral("NV"), QStringLiteral("MT"), QStringLiteral("WY"),
                                           QStringLiteral("UT"), QStringLiteral("AZ")};
        return states.contains(OwnState);
    }

    static QString number(double n) { return conv::Str(n).trimmed(); }
    double value(Host::Box b) { return conv::Val(h_.box(b)); }
    void addTo(Host::Box b, double n) { h_.setBox(b, number(value(b) + n)); }
    void count(double n) { addTo(Host::Box::TotalMult, n); }

    // CQC WINTER QSO: a repeat of the second column's value counts once more;
    // column 12 is a multiplier of its own. False: the walk ends here.
    bool secondColumn()
    {
        if (WorkedMults.endsWith(col(11) + QLatin1Char('^'))) {
            WorkedMults += QLatin1Char('^');
            count(1);
        }
        if (has(col(12), QStringLiteral("W")))
            return false;
        const QString second = QLatin1Char('@') + key_ + col(12) + QLatin1Char('^');
        if (WorkedMults.contains(second))
            return false;
        WorkedMults += second;
        return true;
    }

    // UBA SPRING: a section counts 3, the club codes and Belgium count 1,
    // each once per contest.
    void ubaSpring()
    {
        if (has(UbaSections, col(11)))
            once(col(11), 3);
        else if (col(11) == QLatin1String("UAB") || col(11) == QLatin1String("XXX"))
            once(col(11), 1);
        else if (col(25) == QLatin1String("ON_"))
            once(col(25), 1);
        else if (MyEntity == QLatin1String("ON_"))
            once(col(25), 1);
    }

    void once(const QString& value, double weight)
    {
        const QString t = QLatin1Char('@') + value + QLatin1Char('^');
        if (WorkedMults.contains(t))
            return;
        WorkedMults += t;
        count(weight);
    }

    Host& h_;
    QString key_;
};

}  // namespace

void checkMoreS(Host& host) { Rules(host).run(); }

void fillInfo4()
{
    // Only an exchange column (7 to 12) feeds it: before a contest names one,
    // the contact's number is no value of Info4 (and counted as a state or
    // section, it would be a multiplier of its own).
    if (col(18).isEmpty() && Info4Column >= 7 && Info4Column <= 12)
        col(18) = col(Info4Column);
}

}  // namespace exchmult
