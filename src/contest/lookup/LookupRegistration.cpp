// The found branch of the look-up loop: zone and multiplier registration of
// a found prefix, the counting gates and contest adjustments, and the loop's
// closing step.
#include "contest/definitions/ContestKeys.h"
#include "contest/scoring/WorkedText.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

namespace lookup {

namespace {
// Whether the registry holds the token: 1 when it does, 0 when not. The
// registries are tens of thousands of characters long in a big log, and a
// token asked again (the same prefix key on every keystroke of a call) is
// answered from what was found before while the registry stands.
int positionOf(const QString& registry, const QString& token) { return worked::has(registry, token) ? 1 : 0; }
} // namespace

Pass::Loop Pass::registerFound(const prefix::CountryRecord& rec)
{
    // Zone multiplier.
    if (upContains("TRC DX"))
        ZoneColumn = 10;
    if (typedContains("RRTC"))
        ZoneColumn = 10;
    if (ZoneColumn > 0 && !col(ZoneColumn).isEmpty() && (CQZoneCB || ITUZoneCB)) {
        const QString t = token(col(ZoneColumn));
        if (!worked::has(WorkedCQZones, t)) {
            if (CQZoneCB) {
                WorkedCQZones += t;
                raiseCaption(Box::CQZ);
            } else if (conv::Val(col(ZoneColumn)) > 0) {
                WorkedCQZones += t;
                raiseCaption(Box::ITUZ);
            }
        }
    }

    auto member = [&] {
        QString answer;
        step([&] { answer = host_.CheckMember(ExchCol); });
        return answer;
    };
    // 1. Member stop.
    const QString m1 = member();
    if (SPisMult && ::OnlyContinent && m1 == QLatin1String("No") && !upContains("GACW") && !upContains("WWSA CW") &&
        !upContains("WORLD-WIDE"))
        return Loop::Leave;
    // 2. Not yet at the contest's multiplier column.
    if (EntryColumn < AdvanceCol)
        return Loop::Close;
    // 3.
    if (ITUZoneCB)
        WpxKey = QsoCols[10];
    // 4. First test by the contest's multiplier kind.
    const QString entity = rec.Entity.trimmed();
    int multPos = 0;
    if (UseEntity) {
        if (!worked::has(WorkedEntities, token(entity)))
            WorkedEntities += token(entity);
        multPos = positionOf(WorkedMults, token(entity));
        if (multPos == 0 && upContains("JAPAN INT DX"))
            worked::append(WorkedMults, token(entity));
    } else if (ITUZoneCB) {
        multPos = positionOf(WorkedMults, token(WpxKey));
    } else {
        multPos = positionOf(WorkedMults, token(LookKey));
        if (LookKey.isEmpty())
            return Loop::Leave;
    }
    // 5 - 8. Contest keys.
    if (upContains("TARA RTTY"))
        LookKey = entity;
    QString& memberValue = host_.MemberInfo();
    if (upContains("OK DX RTTY")) {
        LookKey = memberValue;
        multPos = positionOf(WorkedMults, token(memberValue));
        if (multPos == 0) {
            worked::append(WorkedMults, token(memberValue));
            step([&] { host_.AdjMult(CurBand); });
            multPos = 1;
        }
    }
    if (memberValue == QLatin1String("KL"))
        LookKey = QStringLiteral("KL7");
    if (upContains("ARRL TEN") && WorkedEntity == QLatin1String("XE"))
        multPos = positionOf(WorkedMults, token(LookKey));
    // 9. Already worked.
    if (multPos != 0) {
        if (upContains(contestkeys::NameMemorialKey))
            QsoCols[8] = QStringLiteral("0");
        MultDone = kTrue;
        return Loop::Leave;
    }
    // 10. New multiplier of an entity contest.
    const QString m10 = member();
    if (UseEntity && !HasCountyColumn && m10 == QLatin1String("No") && !typedContains("50MHz")) {
        // A key that a contest rule put in place of the table's prefix may be
        // counted already; the prefix itself never is in an entity contest,
        // and a state's token spelled like it ("OH" Ohio, Finland's prefix
        // "OH") must not stop the entity.
        const bool ruleKey = LookKey.compare(rec.Prefix, Qt::CaseInsensitive) != 0;
        if ((ruleKey && !LookKey.isEmpty() && worked::has(WorkedMults, token(LookKey))) || upContains("AUTUMN SPRINT"))
            return Loop::Close;
        if (!upContains("UBA SPRING") && !upContains("ARRL TEN") && !upContains(contestkeys::SprintMemorialKey))
            worked::append(WorkedMults, token(entity));
        WorkedEntities += token(entity);
        if (upContains("ARRL TEN"))
            WorkedMults += WorkedEntity == QLatin1String("XE") ? token(LookKey) : token(entity);
    } else {
        // 11. Other contests, first matching branch.
        if ((DAT == QLatin1String("xallpref.dat") || ITUZoneCB) && !HasCountyColumn) {
            if (!WpxKey.isEmpty())
                worked::append(WorkedMults, token(WpxKey));
        } else if (HasCountyColumn) {
            if (!QsoCols[51].isEmpty()) {
                if (worked::has(WorkedMults, token(LookKey)))
                    return Loop::Close;
                // The county contests test the token of LookKey, so the same
                // token is recorded.
                worked::append(WorkedMults, token(LookKey));
                step([&] { host_.chkKVEx(QsoCols[4], MultKey, LookKey, CurBand); });
            }
        } else {
            step([&] { host_.chkKVEx(QsoCols[4], MultKey, LookKey, CurBand); });
            if (upContains("TRIATHLON") && LookKey == QLatin1String("SV")) {
                LookKey = QStringLiteral("XX");
                return Loop::Close;
            }
            if (!LookKey.isEmpty() && !upContains("HOLYLAND") && !upContains(contestkeys::SprintMemorialKey) &&
                !upEquals("QRP ARCI TOP BAND SPRINT"))
                worked::append(WorkedMults, token(LookKey));
            if (upContains(contestkeys::SprintMemorialKey)) {
                QString k, ve;
                step([&] { k = host_.CheckK(QsoCols[4]); });
                step([&] { ve = host_.CheckVe(QsoCols[4]); });
                if (yes(k) || yes(ve))
                    worked::append(WorkedMults, token(LookKey));
            }
        }
    }
    // 12.
    QString pass;
    step([&] { pass = host_.FFAA(LookKey); });
    if (yes(pass))
        return Loop::Close;
    return gates(rec);
}

Pass::Loop Pass::gates(const prefix::CountryRecord& rec)
{
    (void)rec;
    // 1. Counting gate.
    QString member;
    step([&] { member = host_.CheckMember(ExchCol); });
    if (!((SPisMult && yes(member)) || (DXPrefixCB && DCisMult)))
        return Loop::Close;
    // 2 - 5.
    if (!HasCountyColumn && !NoMult && !upEquals("UBA LOW BAND WINTER-CONTEST") &&
        !upEquals("UBA LOW BAND WINTER-C (ON)")) {
        QString passAnswer;
        step([&] { passAnswer = host_.CheckPass(WpxKey); });
        if (yes(passAnswer))
            return Loop::Close;
        auto mask = [](const QString& search) {
            const qsizetype p = WorkedMults.indexOf(search);
            if (p >= 0)
                WorkedMults.replace(p, 2, QStringLiteral("XX"));
        };
        if (upContains("FISTS SPRINT"))
            mask(LookKey + QLatin1Char('^'));
        if (upContains("VENEZUELAN"))
            mask(QStringLiteral("YV^"));
        if (upContains("CVA DX"))
            mask(QStringLiteral("PY^"));
        if (upContains("UKSMG SUMMER"))
            host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower).trimmed()) + 500));
        else
            step([&] { host_.AdjMult(CurBand); });
        step([&] { host_.chkKVEx(QsoCols[4], MultKey, LookKey, CurBand); });
    }
    // 6. UCWC counts 40 and 80 m twice.
    if (typedContains("UCWC") && (QsoCols[1] == QLatin1String("40") || QsoCols[1] == QLatin1String("80")) &&
        !ALLPrefixCopy)
        step([&] { host_.AdjMult(CurBand); });
    return Loop::Close;
}

} // namespace lookup
