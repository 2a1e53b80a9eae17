// The multiplier schemes of the look-up for an own station in North America,
// chosen by ContestType: 1 list multipliers (states, sections, provinces of
// the contest's list file) with the registration of a new list entry,
// 2 WPX prefixes and ITU zones, 3 call areas and CQ zones, 4 counties.
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

namespace lookup {

namespace {

// 1-based text helpers of the list rules.
int posOf(const QString& what, const QString& in) { return static_cast<int>(in.indexOf(what)) + 1; }
QString mid(const QString& s, int pos, int n) { return pos < 1 ? QString() : s.mid(pos - 1, n); }

// Prefixes of the SEANET contest's member area, framed by commas.
const QLatin1StringView kSeanetPrefixes{
    ",4S,4W,8Q,9M,DX0,1S0,9M2,9M6,9M7,9M8,9N,9V,A5,BS7,BV,BV9P,BY,DU,H4,HL,DS,HS,E2,JA,JD/M,JD/O,JD1/O,KH0,KH2,"
    "P2,P5,S2,T8,V6,V8,VK,VK9C,VK9X,VR2,VU,VU4,VU7,XU,XV,3W,XW,XX9,XY,YB,"};

bool inSeanetArea(const QString& prefix)
{
    return QString(kSeanetPrefixes).contains(QLatin1Char(',') + prefix + QLatin1Char(','));
}

} // namespace

QString StateN(const QString& call)
{
    QString digit = QStringLiteral("11");
    for (const QChar d : QStringLiteral("1234567890"))
        if (call.contains(d))
            digit = d;
    return digit;
}

Flow Pass::schemeDispatch()
{
    switch (ContestType) {
    case 1: return listMultipliers();
    case 2: return prefixZoneMults();
    case 3: return callAreaMults();
    case 4: return countyMults();
    default: return Flow::Registered;
    }
}

// ---- shared pieces ----

QString Pass::listName(int n) const { return mid(listEntry_, 2, n); }

void Pass::writeMultText(const QString& text)
{
    QsoCols[14] = text;
    if (QsoCols[14].endsWith(u'^'))
        QsoCols[14].back() = QLatin1Char(' ');
}

void Pass::portablePoints()
{
    const QString entry = host_.text(Box::ECall);
    if (TMode && !CountyCB && (entry.contains(QLatin1String("/N")) || entry.contains(QLatin1String("/T"))))
        QsoCols[8] = numText(pointsSC_);
}

void Pass::countryMarks(bool memberRule)
{
    auto mark = [&](const QString& answer, const char* country) {
        if (!yes(answer))
            return;
        const QString c = QLatin1String(country);
        host_.setText(Box::DispCountry, QStringLiteral("NA"));
        QsoCols[51] = QStringLiteral("NA");
        QsoCols[25] = c;
        col(ExchCol) = c;
        showInColumn(ExchCol, c);
        if (memberRule && Member.contains(QLatin1String("??")))
            col(PutCell) = WpxKey;
    };
    if (UseK) {
        step([&] { resultK_ = host_.CheckK(WpxKey); });
        mark(resultK_, "K");
    }
    if (UseVe) {
        step([&] { resultVE_ = host_.CheckVe(WpxKey); });
        mark(resultVE_, "VE");
    }
}

void Pass::continentByCall()
{
    const QString entry = host_.text(Box::ECall);
    const QString continent =
        yes(host_.CheckK(entry)) || yes(host_.CheckVe(entry)) ? QStringLiteral("NA") : QStringLiteral("UNK");
    host_.setText(Box::DispCountry, continent);
    QsoCols[51] = continent;
}

// ---- type 1: entries of the contest's multiplier list ----

Flow Pass::listMultipliers()
{
    // Country marks.
    auto mark = [&](const QString& answer, const char* country) {
        if (!yes(answer))
            return;
        host_.setText(Box::DispCountry, QStringLiteral("NA"));
        QsoCols[51] = QStringLiteral("NA");
        QsoCols[25] = QLatin1String(country);
        col(PutCell) = QLatin1String(country);
    };
    if (UseK) {
        step([&] { resultK_ = host_.CheckK(WpxKey); });
        mark(resultK_, "K");
    }
    if (UseVe) {
        step([&] { resultVE_ = host_.CheckVe(WpxKey); });
        mark(resultVE_, "VE");
    }

    // A contest of the U.S. learns long exchanges its list lacks.
    if (upContains("U.S.") && col(ExchCol).size() > 2) {
        const QString x = col(ExchCol);
        if (!MultListNames.contains(QLatin1Char('@') + x + QLatin1Char(' ')))
            MultListNames += QLatin1Char('@') + x + QLatin1String(" 1X^");
    }
    if (upContains("ANARTS WW"))
        return registerListMult();

    const QString entry = host_.text(Box::ECall);
    multPos_ = 0;
    listPos_ = 0;
    QString member;
    step([&] { member = host_.CheckMember(ExchCol); });
    auto find = [&](int n) {
        return posOf(QLatin1Char('@') + col(ExchCol).toUpper().left(n) + QLatin1Char(' '), MultListNames);
    };
    auto findBare = [&] {
        const QString e = col(ExchCol).toUpper();
        listPos_ = posOf(e.left(3) + QLatin1Char(' '), MultListNames);
        if (listPos_ == 0)
            listPos_ = posOf(e.left(2) + QLatin1Char(' '), MultListNames);
    };
    if (DAT == QLatin1String("BLANK.DAT") && yes(member)) {
        // A member contest without a list: the member text stands in for
        // the list until the contest is loaded again.
        MultListNames = col(ExchCol);
        multPos_ = 1;
        if (!NoMult && SPisMult && !ALLPrefixCopy)
            step([&] { host_.AdjMult(CurBand); });
        if (!NoMult && SPisMult && typedContains("UCWC") &&
            (QsoCols[1] == QLatin1String("40") || QsoCols[1] == QLatin1String("80")) && !ALLPrefixCopy)
            step([&] { host_.AdjMult(CurBand); });
    } else if ((CQZoneCB && UseEntity) || HasCountyColumn) {
        if (col(ExchCol).isEmpty() && CQZoneCB)
            return Flow::Common;
        for (int n = 4; n >= 2 && multPos_ == 0; --n) {
            if (host_.CheckVe(entry) != QLatin1String("No"))
                break;
            multPos_ = find(n);
        }
        if (multPos_ == 0 && yes(host_.CheckVe(entry)))
            findBare();
    } else {
        for (int n : {4, 3, 2, 2, 1})
            if (multPos_ == 0)
                multPos_ = find(n);
        if (multPos_ == 0) {
            if (col(ExchCol).isEmpty() && yes(host_.CheckVe(entry))) {
                // A Canadian station that sent nothing yet: its province
                // from the call-area prefix its list entry carries.
                const int prefixPos = posOf(entry.left(3).toUpper() + QLatin1Char('^'), MultListNames);
                if (prefixPos == 0)
                    return Flow::Scoring;
                if (col(ExchCol).isEmpty() && prefixPos > 12) {
                    // Two-letter provinces are padded in the list; the
                    // exchange takes the name without its blank.
                    const QString province = mid(MultListNames, prefixPos - 12, 3).trimmed();
                    col(ExchCol) = province;
                    showInColumn(ExchCol, province);
                }
            }
            listPos_ = posOf(col(ExchCol).toUpper().left(3) + QLatin1Char(' '), MultListNames);
        }
    }

    // Validity, points and continent.
    const QString x = col(ExchCol);
    if (HasCountyColumn && !x.isEmpty() && x.size() < 3) {
        col(PutCell) += QLatin1Char('*');
        return Flow::Scoring;
    }
    if (multPos_ == 0 && listPos_ == 0) {
        if (!Member.isEmpty() && Member != QLatin1String(" ") &&
            (MemberIsCountry || MemberIsEntity || ::OnlyContinent || MemberIsCall)) {
            QString answer;
            step([&] { answer = host_.CheckMember(ExchCol); });
            if (!yes(answer) && !upContains("MANCHESTER") && !upContains("WORLD WIDE IRON"))
                QsoCols[8] = QStringLiteral("0");
        }
        return Flow::Scoring;
    }
    listEntry_ = mid(MultListNames, listPos_ != 0 ? listPos_ : multPos_, 20);
    listEntry_ = listEntry_.left(posOf(QStringLiteral("^"), listEntry_) + 1);
    auto countNorthAmerica = [&] {
        if (!WorkedContinents.contains(QLatin1String("@NA^"))) {
            raiseCaption(Box::MCont);
            WorkedContinents += QLatin1String("@NA^");
        }
    };
    if (multPos_ != 0) {
        if (!UseCQTable)
            step([&] { host_.Set8(); });
        if (QsoCols[4].isEmpty() || !QStringLiteral("WKNA").contains(QsoCols[4].at(0)))
            step([&] { host_.Set8(); });
        portablePoints();
        host_.setText(Box::DispCountry, QStringLiteral("NA"));
        countNorthAmerica();
    }
    if (listPos_ != 0) {
        if (!UseCQTable) {
            double points = PointsHome;
            if (QsoCols[51] == MyContinent && QsoCols[25] != MyEntity)
                points = PointsNear;
            else if (QsoCols[51] != MyContinent)
                points = PointsDX;
            QsoCols[8] = numText(points);
            step([&] { host_.Set8(); });
        }
        portablePoints();
        countNorthAmerica();
    }
    if (listEntry_.startsWith(u' '))
        return Flow::Scoring;
    if (!listEntry_.startsWith(u'@'))
        listEntry_.prepend(QLatin1Char('@'));

    // Already worked on this key?
    multPos_ = 0;
    for (int n = 4; n >= 2 && multPos_ == 0; --n)
        multPos_ = posOf(token(listName(n)), WorkedMults);
    if (multPos_ == 0 && mid(listEntry_, 3, 1) == QLatin1String(" "))
        multPos_ = posOf(token(listName(1)), WorkedMults);
    // A new zone counts on the way, worked multiplier or not.
    if (ZoneColumn > 0 && !col(ZoneColumn).isEmpty() && (CQZoneCB || ITUZoneCB || CountyCB)) {
        const QString t = token(col(ZoneColumn));
        if (!WorkedCQZones.contains(t) && SumMult) {
            WorkedCQZones += t;
            raiseCaption(CQZoneCB ? Box::CQZ : Box::ITUZ);
        }
    }
    if (multPos_ != 0)
        return Flow::Scoring;
    return registerListMult();
}

// ---- registration of a new list multiplier ----

Flow Pass::registerListMult()
{
    if (EntryColumn < AdvanceCol)
        return Flow::Registered;
    if (!listEntry_.startsWith(u'@'))
        listEntry_.prepend(QLatin1Char('@'));

    // The count gate: Skip when none of the branch's switches is set,
    // WriteOnly when the contest counts no multiplier here.
    enum class Gate { Skip, WriteOnly, Count };
    const bool blocked = NoMult || !(SCSCisMult || SCDCisMult) || ALLPrefixCopy;
    auto gate = [&](bool anySwitch, bool alsoBlocked = false) {
        if (!anySwitch)
            return Gate::Skip;
        return blocked || alsoBlocked ? Gate::WriteOnly : Gate::Count;
    };
    const bool sections = ARRLRAC || USAPrefixCB || HasCountyColumn || VEProv;
    auto adj = [&] { step([&] { host_.AdjMult(CurBand); }); };
    auto addPPower = [&] {
        host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower).trimmed()) + 500));
    };
    // Enters a token in WorkedEntities; true when it was there already.
    auto knownEntity = [&](const QString& t) {
        multPos_ = posOf(t, WorkedEntities);
        if (multPos_ == 0)
            WorkedEntities += t;
        return multPos_ != 0;
    };

    const int length = static_cast<int>(col(ExchCol).size());
    if (length == 4 || length == 3) {
        const QString name = listName(length);
        const QString t = token(name);
        multPos_ = posOf(t, WorkedMults);
        if (multPos_ == 0) {
            WorkedMults += t;
            if (length == 3 && upContains("PENNSYLVANIA Q")) {
                adj();
                writeMultText(name);
                return Flow::Registered;
            }
        }
        if (knownEntity(t))
            return Flow::Registered;
        const Gate g = gate(sections);
        if (g == Gate::Skip)
            return Flow::Registered;
        if (g == Gate::Count)
            adj();
        writeMultText(name);
        return Flow::Registered;
    }

    if (upContains("SEANET") && !inSeanetArea(QsoCols[11]) && !inSeanetArea(MyPrefix)) {
        writeMultText(listName(2));
        return Flow::Registered;
    }

    if (length == 2) {
        const QString name = listName(2);
        const QString t = token(name);
        if (upContains("ARRL ROOKIE")) {
            QString mexican;
            step([&] { mexican = host_.CheckXE(QsoCols[4]); });
            if (yes(mexican)) {
                writeMultText(name);
                return Flow::Registered;
            }
        }
        if (upContains("DUTCH KINGDOM")) {
            step([&] { host_.DOZ(name, MultKey, QsoCols[4]); });
            writeMultText(name);
            return Flow::Registered;
        }
        if (!WorkedMults.contains(t) && !upContains("UBA SPRING") && !upContains("DUTCH SUMMER"))
            WorkedMults += t;
        bool skip = false;
        multPos_ = posOf(t, WorkedEntities);
        if (multPos_ == 0) {
            // Alabama counts a name once, whatever the key it was worked on.
            if (upContains("ALABAMA QSO") && WorkedEntities.contains(name + QLatin1Char('^')))
                skip = true;
            WorkedEntities += t;
            step([&] { host_.chkKVEx(QsoCols[4], MultKey, LookKey, CurBand); });
        }
        if (skip || upContains("QRP HF RTTY") || upContains("JARTS") || upContains("BUCHAREST") ||
            (upContains("QRP ARCI FALL") && QsoCols[11].contains(u'W'))) {
            writeMultText(name);
            return Flow::Registered;
        }
        if (multPos_ != 0)
            return Flow::Registered;
        const bool uba = typedContains("UBA DX") || typedContains("UBA LOW BAND WINTER-C (ON)");
        const Gate g = gate(sections || UseVe || UseK, uba);
        if (g == Gate::Skip)
            return Flow::Registered;
        if (g == Gate::Count) {
            if (upContains("UKSMG SUMMER"))
                addPPower();
            else if (upContains("QRP ARCI HOL") || contest_.contains(contestkeys::NameMemorialKey))
                ;
            else if ((upContains("TEN-METER RTTY") || upContains("ARRL TEN")) &&
                     (QsoCols[11] == QLatin1String("HI") || QsoCols[11] == QLatin1String("AK")))
                ;
            else
                adj();
        }
        writeMultText(name);
        return Flow::Registered;
    }

    if (length == 1) {
        const QString name = listName(1);
        const QString t = token(name);
        if (!WorkedMults.contains(t) && !upContains("UBA SPRING") && !upContains("DUTCH KINGDOM") &&
            !typedContains("50MHz"))
            WorkedMults += t;
        const bool known = knownEntity(t);
        if (typedContains("WAB HF") && !MyEntity.startsWith(u'G') && !QsoCols[25].startsWith(u'G')) {
            writeMultText(name);
            return Flow::Registered;
        }
        if (known)
            return Flow::Registered;
        QString yonder;
        step([&] { yonder = host_.Yonder(); });
        const Gate g = gate(ARRLRAC || USAPrefixCB || VEProv || UseVe || UseK, yes(yonder));
        if (g == Gate::Skip)
            return Flow::Registered;
        if (g == Gate::Count) {
            if (upContains("DUTCH KINGDOM"))
                step([&] { host_.DOZ(name, MultKey, QsoCols[4]); });
            else if (upContains("UKSMG SUMMER"))
                addPPower();
            else
                adj();
        }
        writeMultText(name);
        return Flow::Registered;
    }

    // An empty or long exchange: an empty one takes the name from the list,
    // without the blanks of a shorter name.
    auto fill = [&](int n) {
        col(ExchCol) = listName(n);
        showInColumn(ExchCol, listName(n));
    };
    if (col(ExchCol).isEmpty())
        fill(4);
    if (col(ExchCol).endsWith(u' '))
        fill(3);
    if (col(ExchCol).endsWith(u' '))
        fill(2);
    // The name is registered with the tokens of the other branches, so it
    // counts once per key like them.
    auto registerName = [&](const QString& name, bool anySwitch) {
        const QString t = token(name);
        const bool isNew = !WorkedMults.contains(t);
        if (isNew)
            WorkedMults += t;
        if (!WorkedEntities.contains(t))
            WorkedEntities += t;
        const Gate g = gate(anySwitch);
        if (g == Gate::Skip)
            return false;
        if (g == Gate::Count && isNew)
            adj();
        writeMultText(name);
        return true;
    };
    const bool listSections = ARRLRAC || USAPrefixCB || VEProv;
    if (mid(listEntry_, 5, 1) == QLatin1String(" ")) {
        // A name of up to three characters.
        if (!registerName(listName(3).trimmed(), listSections))
            registerName(listName(2).trimmed(), listSections || HasCountyColumn || UseVe || UseK);
    } else if (mid(listEntry_, 6, 1) == QLatin1String(" ")) {
        registerName(listName(4), listSections);
    }
    return Flow::Registered;
}

// ---- type 2: WPX prefixes and ITU zones ----

Flow Pass::prefixZoneMults()
{
    countryMarks(true);
    if (col(ExchCol).isEmpty()) {
        col(ExchCol) = WpxKey;
        showInColumn(ExchCol, WpxKey);
    }
    QsoCols[14] = WpxKey;
    continentByCall();
    if (!UseCQTable)
        step([&] { host_.Set8(); });
    if (ITUZoneCB)
        WpxKey = QsoCols[10];
    if (EntryColumn < AdvanceCol || WpxKey.isEmpty())
        return Flow::Registered;
    const QString t = token(WpxKey);
    if (WorkedMults.contains(t))
        return Flow::Registered;
    WorkedMults += t;
    if (!WorkedEntities.contains(t))
        WorkedEntities += t;
    if (host_.text(Box::DispCountry) != QLatin1String("UNK") && !NoMult && (SCSCisMult || SCDCisMult) &&
        !typedContains("RRTC") && !upContains(contestkeys::NameMemorialKey) && !ALLPrefixCopy)
        step([&] { host_.AdjMult(CurBand); });
    if (ITUZoneCB)
        raiseCaption(Box::ITUZ);
    return Flow::Registered;
}

// ---- type 3: call areas and CQ zones ----

Flow Pass::callAreaMults()
{
    countryMarks(false);
    const QString entry = host_.text(Box::ECall);
    const int prefixPos = posOf(entry.left(3).toUpper() + QLatin1Char('^'), MultListNames);
    if (prefixPos != 0) {
        if (!UseCQTable)
            step([&] { host_.Set8(); });
        portablePoints();
        host_.setText(Box::DispCountry, QStringLiteral("NA"));
        // The name at that place of the list ends at the entry's "^".
        QString name = mid(MultListNames, prefixPos, 4);
        name = name.left(static_cast<int>(name.indexOf(u'^')) < 0 ? 4 : static_cast<int>(name.indexOf(u'^')));
        if (QsoCols[10].isEmpty()) {
            QString fill = name;
            for (int n = 3; n >= 2 && fill.endsWith(u' '); --n)
                fill = fill.left(n);
            QsoCols[10] = fill;
        }
        const QString t = token(name.left(3).trimmed());
        if (!WorkedMults.contains(t))
            WorkedMults += t;
        if (!WorkedEntities.contains(t))
            WorkedEntities += t;
        if (ZoneColumn > 0 && !col(ZoneColumn).isEmpty() && (SumMult || CountyCB)) {
            const QString z = token(col(ZoneColumn));
            if (!WorkedCQZones.contains(z)) {
                WorkedCQZones += z;
                raiseCaption(Box::CQZ);
            }
        }
        return Flow::Registered;
    }
    const QString digit = StateN(QsoCols[4]);
    if (digit == QLatin1String("11"))
        return Flow::Registered;
    if (QsoCols[10].isEmpty())
        QsoCols[10] = digit;
    if (!UseCQTable)
        step([&] { host_.Set8(); });
    portablePoints();
    host_.setText(Box::DispCountry, QStringLiteral("NA"));
    if (!WorkedContinents.contains(QLatin1String("@NA^"))) {
        raiseCaption(Box::MCont);
        WorkedContinents += QLatin1String("@NA^");
    }
    if (WorkedMults.contains(token(digit)))
        return Flow::Scoring;
    WorkedMults += token(digit);
    return Flow::Registered;
}

// ---- type 4: counties ----

Flow Pass::countyMults()
{
    countryMarks(false);
    continentByCall();
    const QString county = col(CountyColumn);
    if (col(ExchCol).isEmpty() && MYCounty) {
        col(ExchCol) = county;
        showInColumn(ExchCol, county);
    }
    if (EntryColumn < AdvanceCol || county.trimmed().isEmpty())
        return Flow::Registered;
    step([&] { host_.Set8(); });
    if (WorkedMults.contains(token(county)))
        return Flow::Registered;
    const bool hunter = upStarts("COUNTY H");
    bool countAtOnce = false;
    if (!hunter) {
        WorkedMults += token(county);
    } else {
        // County hunters: every county and station pair is a multiplier.
        const QString pair = QLatin1Char('@') + MultKey + county + QsoCols[4] + QLatin1Char('^');
        if (!WorkedMults.contains(pair)) {
            WorkedMults += pair;
            countAtOnce = true;
        }
    }
    if (!countAtOnce) {
        if (!WorkedEntities.contains(token(county)))
            WorkedEntities += token(county);
        if (NoMult || !(SCSCisMult || SCDCisMult) || ALLPrefixCopy)
            return Flow::Registered;
    }
    step([&] { host_.AdjMult(CurBand); });
    if (upEquals("TENNESSEE QSO PARTY") && !WorkedMults.contains(QLatin1String("@TN^"))) {
        // The home state counts as one multiplier.
        WorkedMults += QLatin1String("@TN^");
        step([&] { host_.AdjMult(CurBand); });
    }
    return hunter ? Flow::Scoring : Flow::Registered;
}

} // namespace lookup
