// The per-contest phases of the prefix look-up that run before its look-up
// core: the multiplier key and worked prefixes, the grid-square contests, the
// callbook, the call-area groups, the band points, the VHF and area rules and
// the member multipliers.
#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanRules.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

namespace lookup {

// ---- F5: multiplier key and worked prefix ----

void Pass::multiplierKey()
{
    const QString entry = host_.text(Box::ECall);
    bool southAmerica = false;
    // The answer must be in before the band test below. If the question fails, southAmerica stays
    // false and the contest is treated like one without the South American rule.
    if (upper_.trimmed() == QLatin1String("CQMMDX"))
        step([&] { southAmerica = yes(host_.checkSA(entry)); });
    // The method does not clear MultKey. Without either condition the parts below are appended to
    // what the key held on entry. With Each_Band set, band "20" and PerMode in mode "CW", the key
    // becomes "20CW".
    if (Each_Band || southAmerica)
        MultKey = CurBand;
    if (PerMode)
        MultKey += QsoCols[3].trimmed();
    if (upEquals("RSGB IOTA CONTEST") || upContains("UKRAINIAN DX DIGI CONTEST") || upContains("WWPMC"))
        MultKey += QsoCols[3].trimmed();
    if (upContains(contestkeys::DailyMemorialKey))
        MultKey += host_.Today();

    PrefixOnly = kTrue;
    WpxPrefix = callentity::wpxPrefix(entry);
    const QString t = token(WpxPrefix);
    // The worked prefixes' tokens, kept beside the string: every key asks
    // for the prefix of a call typed anew.
    static rescanrules::WorkedTokens prefixes;
    // The string and its token set must describe the same prefixes, so append gets both. A prefix
    // already present skips the whole block and can raise no multiplier here.
    if (!prefixes.has(WorkedPrefixes, t)) {
        NewPrefixSeen = kTrue;
        prefixes.append(WorkedPrefixes, t);
        // The prefix is recorded as worked under every list file, but it is a multiplier candidate
        // only with this one.
        if (DAT == QLatin1String("ALLPREF.DAT")) {
            bool counted = true;
            if (upContains("FRACAP")) {
                // The entity look-up goes before the test because IsFRACAP is asked about
                // WorkedEntity.
                GetEntityX(host_, QString());
                if (host_.IsFRACAP(WorkedEntity) == QLatin1String("NO"))
                    counted = false;
            }
            // QsoCols[51] holds the continent of the station worked. For an own station outside
            // Asia, a prefix from another continent than AS does not count.
            if (counted && upContains("ALL ASIA") && MyContinent != QLatin1String("AS") &&
                QsoCols[51].trimmed() != QLatin1String("AS"))
                counted = false;
            if (counted) {
                // The first two contests add the token once. ASIA-PACIFIC appends it without
                // asking whether WorkedMults already holds it. In other contests WorkedMults is
                // left alone here and WorkedPrefixes alone remembers the prefix.
                if ((!WorkedMults.contains(t) && (upContains("UBA PSK63 PREFIX") || upContains("ALL ASIA"))) ||
                    upContains("ASIA-PACIFIC"))
                    WorkedMults += t;
                if (upContains("ES-OPEN HF") && QsoCols[25] != QLatin1String("ES"))
                    counted = false;
            }
            if (counted)
                step([&] { host_.AdjMult(CurBand); });
        }
    }
    LastMultKey = MultKey;
    // WWPMC keeps just the mode as the last key, although MultKey itself may hold band and mode.
    if (typedContains("WWPMC"))
        LastMultKey = QsoCols[3];
    step([&] { host_.SetCounty(); });
}

// ---- F8: grid-square contests ----

namespace {
// Links a frequency range to the band text used in the log and to the place where that band's
// points are kept.
struct GridBand
{
    double from;
    double upTo;
    // Set for the last row alone: no further row would take a frequency exactly on its upper
    // limit.
    bool upToInclusive;
    const char* band;
    // An address, not a value, so that the points are those in force at the moment of the look-up
    // and not at program start.
    const double* points;
};
// The ranges join without gaps, and a shared limit belongs to the higher band: 144000 gives "2",
// 143999 gives "6". A frequency below 50000 or above 2300000 matches no row.
const GridBand kGridBands[] = {
    {50000, 144000, false, "6", &QSOPoints},       {144000, 222000, false, "2", &QSOPoints8},
    {222000, 420000, false, "220", &QSOPoints4},   {420000, 902000, false, "440", &QSOPoints2},
    {902000, 1240000, false, "35", &QSOPoints5},   {1240000, 2300000, true, "23", &QSOPoints0},
};
} // namespace

Flow Pass::gridSquares()
{
    // The radio's frequency overrides the band typed only while the rig window is open. A
    // frequency outside the table leaves the three band values as they were, though column 2 has
    // already taken the displayed text.
    if (host_.isVisible(Window::RigForm)) {
        QsoCols[2] = host_.text(Box::FreqDisp);
        const double f = conv::Val(QsoCols[2]);
        for (const GridBand& b : kGridBands) {
            if (f >= b.from && (b.upToInclusive ? f <= b.upTo : f < b.upTo)) {
                QsoCols[1] = QLatin1String(b.band);
                CurBand = QsoCols[1];
                EntryBand = QsoCols[1];
                break;
            }
        }
    }
    // Runs for a typed band as well as for one read from the radio. A band that is not in the
    // table keeps the points already in the column.
    for (const GridBand& b : kGridBands)
        if (QsoCols[1] == QLatin1String(b.band))
            QsoCols[8] = numText(*b.points);
    // Kept aside because OnlyContinent runs before the column is settled; the value is written
    // back afterwards for nearly all contests.
    QString bandPoints = QsoCols[8];

    // The grid column is the one the contest's set-up stores in field Grid,
    // the field the log's rescan reads the square from.
    if (!col(GridColumn).isEmpty() && !upContains("NAC 50 MHZ")) {
        const QString t = token(col(GridColumn));
        const bool worked = WorkedMults.contains(t);
        // A square worked before gives no points in these contests. Both values must be zeroed, or
        // the write-back further down would restore the band's points.
        if (worked && (upContains("UKSMG ANUAL WINTER") || upContains("UKSMG ANNUAL WINTER"))) {
            QsoCols[8] = QStringLiteral("0");
            bandPoints = QStringLiteral("0");
        }
        if (!worked) {
            // In the contests named here the square is not added to WorkedMults at this point, but
            // it still goes through the counting below.
            if (!upContains("NAC OPEN TUESDAY") && !typedContains("RSGB 50") && !typedContains("50MHz"))
                WorkedMults += t;
            const bool counts = !NoMult && (SCSCisMult || SCDCisMult || DCisMult || SPisMult) && !ALLPrefixCopy;
            if (counts) {
                // A new square is worth a fixed 500 in this contest, added to the power box in
                // place of a multiplier: 1000 becomes 1500.
                if (upContains("UKSMG SUMMER"))
                    host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower)) + 500));
                else
                    step([&] { host_.AdjMult(CurBand); });
            }
        }
    }
    step([&] { host_.OnlyContinent(); });
    // These two contests keep what column 8 holds after OnlyContinent; in the others the band's
    // points win.
    if (!upContains("LZ DX VHF") && !upContains("DSW CONTEST"))
        QsoCols[8] = bandPoints;
    if (upContains("UKSMG SUMMER") || typedContains("RSGB 50") || upContains("50 MHZ IARU") || upContains("LZ DX VHF")) {
        // GetGrid is handed a local zero here, whereas vhfRules hands it PointsDX.
        double none = 0;
        step([&] { host_.GetGrid(MultKey, none); });
    }
    // Contests named here still need the later phases, and vhfRules tests many of the same names
    // again. Other grid contests are finished and go straight to the common end.
    const bool goesOn = upContains("(NAC)") || typedContains("RSGB 50") || upContains("NAC OPEN") ||
                        upContains("EDR NORDIC") || upContains("DIGIFEST CONTEST") || upContains("UKSMG SUMMER") ||
                        upContains("SSA PORT") || upContains("SRR") || upContains("DSW CONTEST VHF") ||
                        upContains("50 MHZ SPRING") || upContains("MOON") || upContains("50MHZ") ||
                        upContains(contestkeys::MemorialContestKey);
    return goesOn ? Flow::Next : Flow::Common;
}

// ---- F9: callbook ----

void Pass::callbook()
{
    // Skipped while the call box shows the own call, and in contests with a county column.
    if (host_.useQrzTicked() && host_.text(Box::CallSign) != OwnCall && !HasCountyColumn) {
        step([&] { host_.ClearScreen(); });
        if (host_.isVisible(Window::AddressF))
            host_.setText(Box::AddressText, QString());
        host_.setText(Box::DisplayName, QString());
        // The entered call takes the place of the call box's text for the duration of the
        // call-book query, and the saved text is put back straight after it. Code between the two
        // must not leave the method, or the box would keep the wrong call.
        SavedCallSign = host_.text(Box::CallSign);
        host_.setText(Box::CallSign, host_.text(Box::ECall));
        if (DAT != QLatin1String("BLANK.DAT"))
            step([&] { host_.GetQrz(QStringLiteral("CONTEST")); });
        host_.setText(Box::CallSign, SavedCallSign);
        const QString handle = host_.text(Box::Handle);
        if (typedContains("Net Control") && EntryActive && !handle.isEmpty())
            QsoCols[7] = handle;
        host_.setText(Box::DisplayName, handle);
        // A rescan leaves the address window alone. Without a name the address is emptied, so that
        // no text of an earlier station stays beside the new call.
        if (host_.isVisible(Window::AddressF) && !RecalcRunning)
            host_.setText(Box::AddressText,
                          host_.text(Box::DisplayName).isEmpty() ? QString() : host_.text(Box::AllText));
        const QString entity = host_.text(Box::Entity);
        // A contest without a multiplier list (BLANK.DAT) never takes the
        // station's country into its exchange column: the column holds what
        // the station sends (the zone in CQ WW, a power, a grid), and no
        // other step of the look-up writes it either. The entity box then
        // holds the country table's entity, not a call-book answer.
        if (col(ExchCol).isEmpty() && !ALLPrefixCopy && DAT != QLatin1String("BLANK.DAT")) {
            // The entity box has precedence; WorkedEntity is the substitute when the box is empty.
            if (!entity.isEmpty()) {
                col(ExchCol) = entity;
            } else {
                // USA and Canada give no exchange text. Canada's entity is
                // written "VE" or "V" by different rules, so Canada is asked
                // of the country test, not read from the text.
                const bool usaOrCanada = WorkedEntity == QLatin1String("K") || WorkedEntity == QLatin1String("VE") ||
                                         (!WorkedEntity.isEmpty() && yes(host_.CheckVe(QsoCols[4])));
                if (!usaOrCanada)
                    col(ExchCol) = WorkedEntity;
            }
            // The filter runs on the stored value, so the column and the display show the same
            // text.
            col(ExchCol) = checkFD(col(ExchCol));
            showInColumn(ExchCol, col(ExchCol));
        }
        const QString name = host_.text(Box::DisplayName);
        if (!name.isEmpty()) {
            // Each column is filled only while it is empty, so an exchange already entered is
            // kept.
            if (!entity.isEmpty() && (USAPrefixCB || VEProv)) {
                if (col(ExchCol).isEmpty())
                    col(ExchCol) = entity;
                if (col(InfoCol).isEmpty())
                    col(InfoCol) = entity;
            }
            // The first word of the name: "ANNA MARIA" gives "ANNA", and a name without a blank is
            // taken whole.
            NameWord = name.contains(u' ') ? name.left(name.indexOf(u' ')) : name;
        }
    }
}

// ---- F10: entity fallback and the DL-DX power bonus ----

void Pass::entityAndBonus()
{
    // An entity already in the box is kept; the fallback search runs only when nothing has filled
    // it.
    if (host_.text(Box::Entity).isEmpty())
        GetEntityX(host_, QString());
    // The flag lets the bonus through once; without it, a further pass over the same call would
    // add it again. An own station in Europe gets 3, others 5, so a power of 100 becomes 103 or
    // 105.
    if (typedContains("DL-DX") && host_.text(Box::ECall).startsWith(u'D') && !PowerBonusGiven) {
        PowerBonusGiven = kTrue;
        const int16_t bonus = MyContinent == QLatin1String("EU") ? 3 : 5;
        host_.setText(Box::PPower, conv::Str(conv::Val(host_.text(Box::PPower)) + bonus));
        PowerBonus = bonus;
    }
}

// ---- F11: call-area groups of W, JA, VE, VK and ZL stations ----

Pass::GroupEnd Pass::callAreaGroup(Group g)
{
    // Fills in continent, call area and exchange for one country group, then records the area as
    // worked and counts it. The result tells countryGroups whether to go on, to skip the key
    // preparation or to end the pass.
    const QString entry = host_.text(Box::ECall);
    struct Spec
    {
        const char* continent;
        const char* areaPrefix;
        QChar letter;
        // When set, the country's letter is noted only if FirstW is on.
        bool needsFirstW;
    };
    // Indexed by the value of Group, so the rows must keep the order of that enum. Australia is
    // marked with X, which keeps it apart from Canada's V in FirstLetters.
    static const Spec specs[] = {{"NA", "W", u'W', true},  {"AS", "JA", u'J', true}, {"NA", "VE", u'V', true},
                                 {"OC", "VK", u'X', true}, {"OC", "ZL", u'Z', false}};
    const Spec& s = specs[static_cast<int>(g)];
    // 1. The group's test once more.
    switch (g) {
    case Group::USA: if (!yes(host_.CheckK(entry))) return GroupEnd::Next; break;
    case Group::Japan: if (!yes(host_.CheckJA(entry))) return GroupEnd::Next; break;
    case Group::Canada: if (!yes(host_.CheckVe(entry))) return GroupEnd::Next; break;
    case Group::Australia: if (!yes(host_.CheckVK(entry))) return GroupEnd::Next; break;
    // Nothing to ask again: countryGroups has already compared the call's first two letters.
    case Group::NewZealand: break;
    }
    const QString continent = QLatin1String(s.continent);
    if (host_.text(Box::CallSign) != OwnCall) {
        QsoCols[51] = continent;
        host_.setText(Box::DispCountry, continent);
    }
    // The area the station is in: "K1ZW/4" is of the 4th.
    if (const QChar digit = callentity::areaDigit(entry); !digit.isNull())
        callArea_ = QString(QLatin1String(s.areaPrefix)) + digit;
    // An exchange already present is kept. The groups differ in what is stored and what is shown,
    // so the cases cannot simply be merged.
    if (col(ExchCol).isEmpty()) {
        switch (g) {
        case Group::USA:
        case Group::NewZealand: // the column first
            col(ExchCol) = checkFD(QString());
            showInColumn(ExchCol, callArea_);
            break;
        case Group::Japan:
        case Group::Australia: { // the filter first
            // One filtered text serves both the column and the display. In the Canadian case the
            // column keeps the unfiltered area.
            const QString v = checkFD(callArea_);
            col(ExchCol) = v;
            showInColumn(ExchCol, v);
            break;
        }
        case Group::Canada: // stored, then filtered
            col(ExchCol) = callArea_;
            showInColumn(ExchCol, checkFD(callArea_));
            break;
        }
    }
    // For the own call the pass ends before the lists of letters, areas and continents, so the own
    // station never enters them here.
    if (host_.text(Box::CallSign) == OwnCall)
        return GroupEnd::EndCommon;
    if ((!s.needsFirstW || FirstW) && !FirstLetters.contains(s.letter))
        FirstLetters += s.letter;
    const QString t = token(callArea_);
    // An area worked before needs no counting. New Zealand still goes on, to the CQ table test at
    // the end.
    if (WorkedMults.contains(t)) {
        if (g != Group::NewZealand)
            return GroupEnd::SkipToPoints;
    } else {
        // The area is recorded even if the flags below keep it from counting. USA, Japan and
        // Canada each depend on a flag of their own, and NoMult or ALLPrefixCopy blocks all three.
        WorkedMults += t;
        switch (g) {
        case Group::USA:
            if (!NoMult && SCSCisMult && !ALLPrefixCopy) {
                step([&] { host_.AdjMult(CurBand); });
                if (upContains("EA PSK63"))
                    step([&] { host_.chkKVEx(QsoCols[4], MultKey, LookKey, QStringLiteral("0")); });
            }
            break;
        case Group::Japan:
            if (!NoMult && DCisMult && !ALLPrefixCopy)
                step([&] { host_.AdjMult(CurBand); });
            break;
        case Group::Canada:
            if (!NoMult && SCDCisMult && !ALLPrefixCopy)
                step([&] { host_.AdjMult(CurBand); });
            break;
        case Group::Australia:
        case Group::NewZealand:
            // These two groups raise the total directly, without AdjMult and its flags: "12"
            // becomes "13".
            host_.setText(Box::TotalMult, numText(conv::Val(host_.text(Box::TotalMult)) + 1));
            break;
        }
        // The marks around the continent, as in "@NA^", make the search match a whole entry. This
        // part is reached only for a new area, and the caption is raised once for each continent.
        const QString contToken = QLatin1Char('@') + continent + QLatin1Char('^');
        if (!WorkedContinents.contains(contToken)) {
            raiseCaption(Box::MCont);
            WorkedContinents += contToken;
        }
    }
    // With the CQ table in use at these two stages, USECQtable takes over and the remaining phases
    // before the common end are left out.
    if ((stage_ == QLatin1String(" ") || stage_ == QLatin1String("FIRST")) && UseCQTable) {
        step([&] { host_.USECQtable(stage_); });
        return GroupEnd::EndCommon;
    }
    return GroupEnd::Next;
}

void Pass::prepareLookKeyTrimmed()
{
    // The blanks are cut from LookCall itself, so later readers also get the shortened call.
    while (LookCall.endsWith(u' '))
        LookCall.chop(1);
    LookKey = checkFD(LookCall);
    // The bare prefix is not used as a key: "KL" is searched as "KL7".
    if (LookKey == QLatin1String("KL"))
        LookKey = QStringLiteral("KL7");
    // Set by this variant alone; prepareLookKey leaves the mark as it is.
    lookKeyPrepared_ = true;
}

void Pass::prepareLookKey()
{
    // Builds the key from LookCall as it stands, without cutting blanks. bandPoints uses it after
    // the country groups and so replaces a key made there.
    LookKey = checkFD(LookCall);
    if (LookKey == QLatin1String("KL"))
        LookKey = QStringLiteral("KL7");
}

Flow Pass::countryGroups()
{
    const QString entry = host_.text(Box::ECall);
    // Turns a group's result into the phase's result. True means the phase is over; SkipToPoints
    // then becomes Next, which leads to the band points without preparing the look-up key.
    auto finish = [](GroupEnd e, Flow& out) {
        if (e == GroupEnd::EndCommon) {
            out = Flow::Common;
            return true;
        }
        if (e == GroupEnd::SkipToPoints) {
            out = Flow::Next;
            return true;
        }
        return false;
    };
    Flow out = Flow::Next;
    // The USA group is the one of the first four that can fall through: after GroupEnd::Next the
    // tests below still run and the key is prepared.
    if (yes(host_.CheckK(entry)) && WCall && finish(callAreaGroup(Group::USA), out))
        return out;
    if (yes(host_.CheckJA(entry)) && JACall) {
        // The returned truth value does not matter here, because the method leaves in either case.
        // It ends with Common if the group said so and with Next otherwise.
        finish(callAreaGroup(Group::Japan), out);
        return out;
    }
    if (yes(host_.CheckVe(entry)) && VECall) {
        finish(callAreaGroup(Group::Canada), out);
        return out;
    }
    if (yes(host_.CheckVK(entry)) && VKCall) {
        finish(callAreaGroup(Group::Australia), out);
        return out;
    }
    if (ZLCall && (entry.startsWith(QLatin1String("ZK")) || entry.startsWith(QLatin1String("ZL")) ||
                   entry.startsWith(QLatin1String("ZM")))) {
        // Only EndCommon needs handling, since this group never answers SkipToPoints. A worked or
        // new area goes on to the key preparation.
        if (callAreaGroup(Group::NewZealand) == GroupEnd::EndCommon)
            return Flow::Common;
    }
    prepareLookKeyTrimmed();
    return Flow::Next;
}

// ---- F12: QSO point values by band, mode and member status ----

void Pass::bandPoints()
{
    if (upContains("MARYLAND/DC")) {
        // The later test wins: a plain call gives 5, one containing "/M" gives 4, and one
        // containing "/C" gives 10 even if it also contains "/M".
        double v = 5;
        if (QsoCols[4].contains(QLatin1String("/M")))
            v = 4;
        if (QsoCols[4].contains(QLatin1String("/C")))
            v = 10;
        QSOPointsSC = QSOPointsSC2 = QSOPointsSC4 = QSOPointsSC0 = QSOPointsSC5 = v;
    }
    // The addresses of one band's four point values. In the mode rule below, dx, home and near
    // serve as the values for phone, CW and digital.
    struct Block
    {
        const char* band;
        double* dx;
        double* home;
        double* near;
        double* sc;
    };
    const Block blocks[] = {{"160", &QSOPoints, &NAPoints, &VEPoints, &QSOPointsSC},
                            {"80", &QSOPoints8, &NAPoints8, &VEPoints8, &QSOPointsSC8},
                            {"40", &QSOPoints4, &NAPoints4, &VEPoints4, &QSOPointsSC4},
                            {"20", &QSOPoints2, &NAPoints2, &VEPoints2, &QSOPointsSC2},
                            {"15", &QSOPoints5, &NAPoints5, &VEPoints5, &QSOPointsSC5},
                            {"10", &QSOPoints0, &NAPoints0, &VEPoints0, &QSOPointsSC0}};
    const QString band = QsoCols[1].trimmed();
    for (const Block& b : blocks) {
        // Only as many characters as the band name has are compared, so "20M" still matches "20".
        // Band "160" needs three, because its first two, "16", would match nothing.
        const bool is160 = QLatin1String(b.band) == QLatin1String("160");
        if (band.left(is160 ? 3 : 2) != QLatin1String(b.band))
            continue;
        // Asks afresh at each call. If the question fails, the answer is empty and counts neither
        // as "No" nor as "Yes".
        auto member = [&] {
            QString answer;
            step([&] { answer = is160 ? host_.KestrionCheckMember(ExchCol) : host_.CheckMember(ExchCol); });
            return answer;
        };
        const QString first = member();
        // For a non-member under TMode the mode picks the value, and all three distances then get
        // the same points. A mode that matches none of the tests leaves PointsDX unchanged before
        // it is copied.
        if (TMode && first == QLatin1String("No")) {
            const QString mode = QsoCols[3];
            if (mode == QLatin1String("PH"))
                PointsDX = *b.dx;
            if (mode == QLatin1String("CW"))
                PointsDX = *b.home;
            if (mode == host_.text(Box::DigiMode).trimmed())
                PointsDX = *b.near;
            prepareLookKey();
            PointsHome = PointsNear = PointsDX;
            pointsSC_ = *b.sc;
        } else if (UseMember) {
            // The member value replaces all three distances. This branch and the next neither
            // rebuild the look-up key nor set pointsSC_.
            PointsDX = PointsHome = PointsNear = *b.sc;
        } else if (!Member.trimmed().isEmpty() && member() == QLatin1String("Yes")) {
            PointsDX = PointsHome = PointsNear = *b.sc;
        } else {
            prepareLookKey();
            PointsDX = *b.dx;
            PointsHome = *b.home;
            PointsNear = *b.near;
            pointsSC_ = *b.sc;
        }
        break;
    }
}

// ---- F13: VHF and grid contests, IARU Region 1 field day, R-150-S areas ----

Flow Pass::vhfRules()
{
    const QString entry = host_.text(Box::ECall);
    const bool group1 = typedContains("Wake") || GridHF || upContains("(NAC)") || upContains("NEW YR V") ||
                        upContains("RSGB 50") || upContains("EDR NORDIC") || upContains("DIGIFEST CONTEST") ||
                        upContains("SSA PORT") || upContains("NAC OPEN") || upContains(contestkeys::GridMemorialKey) ||
                        upContains("50 MHZ IARU") || upContains("50 MHZ SPRING") || upContains("50MHZ");
    if (group1) {
        // PointsDX is replaced before GetGrid because that call works with it: USA stations get
        // the home value, Canadian ones the near value.
        if (yes(host_.CheckK(entry)))
            PointsDX = PointsHome;
        if (yes(host_.CheckVe(entry)))
            PointsDX = PointsNear;
        step([&] { host_.GetGrid(MultKey, PointsDX); });
        // The first key has exactly 18 characters, so this tests the start of the name. The extra
        // point comes after GetGrid, on top of what the column then holds.
        if (upper_.left(18) == QLatin1String("STEW PERRY TOPBAND") || upContains("UKEICC"))
            QsoCols[8] = numText(conv::Val(QsoCols[8]) + 1);
        step([&] { host_.SetMult(MultKey); });
        // The three exceptions go on to the rules below and the member multipliers, where WAKE has
        // branches of its own.
        if (!upContains("WAKE") && !upContains("50MHZ") && !upContains("50 MHZ SPRING"))
            return Flow::Common;
    }
    if (ITUZoneCB) {
        const QString c10 = host_.text(Box::Col10);
        if (typedContains("IARU REGION ONE FD") && !c10.isEmpty()) {
            // The key is reduced to the bare band number before the token is made, so mode or
            // other additions play no part in this contest's zones.
            MultKey = numText(conv::Val(QsoCols[1]));
            const QString t = token(c10);
            if (!WorkedMults.contains(t)) {
                step([&] { host_.AdjMult(CurBand); });
                WorkedMults += t;
            }
        }
    }
    if (RAArea) {
        // The first four characters of the call stand for the area; CheckRA decides whether they
        // name one.
        callArea_ = entry.left(4);
        if (yes(host_.CheckRA(callArea_))) {
            QsoCols[51] = QStringLiteral("EU");
            host_.setText(Box::DispCountry, callArea_);
            if (col(ExchCol).isEmpty()) {
                callArea_ = checkFD(callArea_);
                col(ExchCol) = callArea_;
                showInColumn(ExchCol, callArea_);
            }
            const QString t = token(callArea_);
            if (!WorkedMults.contains(t)) {
                WorkedMults += t;
                // One of the four multiplier flags is enough here, unlike in callAreaGroup, where
                // each country has its own.
                if (!NoMult && (SCSCisMult || SCDCisMult || DCisMult || SPisMult) && !ALLPrefixCopy)
                    step([&] { host_.AdjMult(CurBand); });
            }
            step([&] { host_.Set8(); });
            // A station of such an area never reaches the member multipliers.
            return Flow::Common;
        }
    }
    return Flow::Next;
}

// ---- F14: member and exchange multipliers ----

Flow Pass::memberMults()
{
    if (Member.trimmed().isEmpty() || !SPisMult)
        return Flow::Next;
    QString answer;
    step([&] { answer = host_.CheckMember(InfoCol); });
    // WAKE goes on whatever the member test says. The others need a "Yes" and NoMult off, so a
    // failed question, which leaves the answer empty, ends the phase.
    if (!((!NoMult && yes(answer)) || upContains("WAKE")))
        return Flow::Next;
    // A reference to the host's own value: clearing it further down clears it for later readers
    // too. The member call is a copy.
    QString& memberValue = host_.MemberInfo();
    const QString memberCall = host_.MemberCall();
    if (memberValue.isEmpty() && memberCall.isEmpty())
        return Flow::Next;

    QString mult;
    // The first matching branch decides the multiplier text. If the member value is empty, these
    // two contests fall through, and without another match they take the information column.
    if ((upContains("SARL HF") || upContains("YU DX")) && !memberValue.isEmpty()) {
        mult = memberValue;
    } else if (upContains("DARC XMAS") || upContains("QRP ARCI WINTER") || upContains("QRP ARCI FALL")) {
        mult = memberValue;
        if ((upContains("QRP ARCI WINTER") || upContains("QRP ARCI FALL")) && memberValue.contains(u'W')) {
            // A value containing W is no multiplier here, and the host's value is emptied along
            // with it.
            mult.clear();
            memberValue.clear();
        }
    } else if (upContains("WAKE") || upContains("MINI-CWT TEST") || upContains("MINI-CONTEST") ||
               upContains("FOX HUNT") || upContains("CWOPS CW OPEN") || upContains("SNOWSHOECCC") ||
               upContains("HA - HAPPY NEW YEAR") || upContains("ASTRAKHAN") ||
               upContains(contestkeys::MemberCallMemorialKey)) {
        mult = memberCall;
    } else if (upContains("HUNGARIAN STRAIGHT")) {
        for (int i = 0; i < memberCall.size(); ++i) {
            // Finds the first digit from 1 to 9 and takes it with the character after it; a 0 is
            // passed over. "HA5XY" gives "5X". If the digit comes last, the final two characters
            // are taken, so "HA5" gives "A5".
            if (conv::Val(memberCall.mid(i, 1)) > 0) {
                mult = memberCall.size() - i >= 2 ? memberCall.mid(i, 2) : memberCall.right(2);
                break;
            }
        }
    } else if (upContains("NCCCSPRINT")) {
        mult = QsoCols[11];
    } else if (upContains("NAQCC")) {
        mult = QsoCols[10];
    } else {
        mult = col(InfoCol);
    }

    const bool digQso = upContains("DIG QSO");
    // Reads mult at the moment of each call, so a later change of the text gives a different
    // token.
    auto multToken = [&]() -> QString { return digQso ? QString(QLatin1Char('@') + mult + QLatin1Char('^')) : token(mult); };
    // A multiplier already worked ends the phase, except in OK DX RTTY, which carries on with the
    // later steps.
    if (WorkedMults.contains(multToken()) && !upContains("OK DX RTTY"))
        return Flow::Next;

    // Set when steps 4 to 9 do not apply; the recording and the final count in steps 10 and 11
    // still run.
    bool toStep10 = ALLPrefixCopy && upContains("DARC XMAS");
    if (!toStep10) {
        QString jaCall, jaOwn;
        if (upContains("KCJ") || upContains("JAPAN INT DX"))
            step([&] { jaCall = host_.CheckJA(QsoCols[4]); });
        if (upContains("JAPAN INT DX"))
            step([&] { jaOwn = host_.CheckJA(OwnCall); });
        // In JAPAN INT DX equal answers mean that both stations are Japanese or neither is, and
        // such a contact skips the middle steps. In KCJ a contact with a station outside Japan
        // does.
        toStep10 = upContains("HUNGARIAN DX") || (upContains("KCJ") && !yes(jaCall)) ||
                   (upContains("JAPAN INT DX") && yes(jaOwn) == yes(jaCall));
    }
    if (!toStep10) {
        // 4. SARL HF: bonus points for a member, and again from its third time.
        if (upContains("SARL HF")) {
            host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower)) + 2));
            // Recorded before the count, so this contact is included. It also makes the test for a
            // known text true, so step 7 is passed over.
            WorkedMults += token(mult);
            int count = 0;
            // An empty text would be found at every position, so it is not counted.
            if (!mult.isEmpty()) {
                for (qsizetype p = WorkedMults.indexOf(mult); p >= 0; p = WorkedMults.indexOf(mult, p + 2))
                    ++count;
            }
            // A second bonus on top of the first: a power of 10 becomes 12, and 14 from the third
            // occurrence on.
            if (count >= 3)
                host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower)) + 2));
        }
        // 5.
        const bool known = !mult.isEmpty() && WorkedMults.contains(token(mult));
        // 6. Texts that count as one shared multiplier.
        if ((upContains("PORTUGUESE QRP") && mult.contains(u'M')) || upContains("VERNON") ||
            (upContains(contestkeys::SharedMultMemorialKey) &&
             (mult == QLatin1String("LB") || mult == QLatin1String("RC"))) ||
            (upContains("TRIATHLON") && mult == QLatin1String("SV")) ||
            (upContains("FISAIC") && mult == QLatin1String("F")) ||
            (upContains("ARR PSK63") && (mult == QLatin1String("CT") || mult == QLatin1String("CT_"))) ||
            upContains("DUTCH KINGDOM"))
            mult = QStringLiteral("XX");
        // 7.
        if (!mult.isEmpty() && !known) {
            if (upContains("IG-RY") || upContains("IGRY")) {
                // The text has no closing mark, so a longer entry with the same beginning also
                // counts as worked: with "199" as the multiplier, an entry "1995" under the same
                // key prevents the count.
                const QString start = QLatin1Char('@') + MultKey + mult;
                if (!WorkedMults.contains(start))
                    step([&] { host_.AdjMult(CurBand); });
            }
            // Built from the current text, so after step 6 the shared "XX" is stored and not the
            // text received.
            WorkedMults += multToken();
        }
        // 8.
        const bool skip9 = upContains("QRP ARCI NEW") || upContains("QRP ARCI HOOT") ||
                           upContains("QRP ARCI SPRING") || upContains("RUN FOR THE BACON") ||
                           (upContains("TEXAS STATE") && (mult == QLatin1String("TEXAS") || mult == QLatin1String("DX")));
        if (!skip9) {
            // Outside the country or area these contests ask for, the text is emptied, which keeps
            // DOZ from being called.
            if ((upContains("FRANCE BPSK") && WorkedEntity != QLatin1String("F")) ||
                (upContains("ALL MIE") && !QsoCols[4].contains(QLatin1String("ME"))))
                mult.clear();
            if (!mult.isEmpty()) {
                step([&] { host_.DOZ(mult, MultKey, QsoCols[4]); });
                // WAKE leaves here, without steps 10 and 11, once DOZ has handled its multiplier.
                if (upContains("WAKE"))
                    return Flow::Common;
            }
        }
    }
    // 10.
    if (!upContains("OK DX RTTY") && !upContains("SNOWSHOE") && !upContains("QRP ARCI WINTER"))
        WorkedMults += token(mult);
    // 11.
    const QString band = QsoCols[1].trimmed();
    if ((typedContains("UCWC") && (band == QLatin1String("40") || band == QLatin1String("80"))) ||
        upContains("DARC XMAS")) {
        // ALLPrefixCopy holds back the count for UCWC but not for DARC XMAS, which came here
        // straight from the start of the steps when that flag was set.
        if (!ALLPrefixCopy || upContains("DARC XMAS"))
            step([&] { host_.AdjMult(CurBand); });
    }
    return Flow::Next;
}

} // namespace lookup
