// The look-up pass for an own station outside North America
// (InpScreen.FindPreEU): it recognises the exchange in the contest's
// multiplier list, counts continents and zones, registers a new list
// multiplier by the length of the exchange, and finishes the contact's
// look-up with its tail and end steps. It runs on the plain state of the
// look-up (LookupState.h, ScoringState.h, ContestState.h) and reaches the
// windows only through LookupHost.
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupHost.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"

#include <functional>

namespace lookup {

namespace {

// Prefixes of the SEANET contest's member area, framed by commas.
const QLatin1StringView kSeanetPrefixes{
    ",4S,4W,8Q,9M,DX0,1S0,9M2,9M6,9M7,9M8,9N,9V,A5,BS7,BV,BV9P,BY,DU,H4,HL,DS,HS,E2,JA,JD/M,JD/O,JD1/O,KH0,KH2,"
    "P2,P5,S2,T8,V6,V8,VK,VK9C,VK9X,VR2,VU,VU4,VU7,XU,XV,3W,XW,XX9,XY,YB,"};

// 1-based text helpers of the list rules.
int posOf(const QString& what, const QString& in) { return static_cast<int>(in.indexOf(what)) + 1; }
QString mid(const QString& s, int pos, int n) { return pos < 1 ? QString() : s.mid(pos - 1, n); }

class OutsideNaPass
{
public:
    OutsideNaPass(LookupHost& host, const QString& stage, int16_t& zoneColumn, const QString& multKey)
        : host_(host), stage_(stage), cz_(zoneColumn), key_(multKey)
    {
    }

    void run()
    {
        contest_ = host_.text(Box::ContestName);
        upper_ = contest_.toUpper();
        const Phase p = recognise();
        if (p == Phase::Register)
            registerMult();
        else if (p == Phase::Tail)
            tail();
        endSteps();
    }

private:
    enum class Phase { Register, Tail, End };

    bool upContains(const QString& key) const { return upper_.contains(key); }
    bool upContains(const char* key) const { return upper_.contains(QLatin1String(key)); }
    bool upStarts(const char* key) const { return upper_.startsWith(QLatin1String(key)); }
    bool typedContains(const char* key) const { return contest_.contains(QLatin1String(key)); }
    static bool yes(const QString& answer) { return answer == QLatin1String("Yes"); }

    // Every statement of the pass runs with run-time errors ignored.
    static void step(const std::function<void()>& statement)
    {
        try {
            statement();
        } catch (const platform::RuntimeError&) {
        }
    }

    QString& col(int index)
    {
        static QString scratch;
        if (index < 0 || index >= static_cast<int>(QsoCols.size())) {
            scratch.clear();
            return scratch;
        }
        return QsoCols[static_cast<size_t>(index)];
    }
    // Writes an exchange column and its box (7, 10, 11, 12; no box for others).
    void setColumn(int column, const QString& text)
    {
        col(column) = text;
        switch (column) {
        case 7: host_.setText(Box::Col7, text); break;
        case 10: host_.setText(Box::Col10, text); break;
        case 11: host_.setText(Box::Col11, text); break;
        case 12: host_.setText(Box::Col12, text); break;
        default: break;
        }
    }
    void raiseCaption(Box box) { host_.setText(box, conv::Str(conv::Val(host_.text(box)) + 1)); }
    void countContinent(const QString& continent)
    {
        const QString t = QLatin1Char('@') + continent + QLatin1Char('^');
        if (!continent.isEmpty() && !WorkedContinents.contains(t)) {
            raiseCaption(Box::MCont);
            WorkedContinents += t;
        }
    }
    // The band's points for a portable (/N, /T) station of a mode contest.
    static double portablePoints()
    {
        const QString band = QsoCols[1].trimmed();
        if (band.left(3) == QLatin1String("160"))
            return QSOPointsSC;
        const std::pair<const char*, const double*> bands[] = {
            {"80", &QSOPointsSC8}, {"40", &QSOPointsSC4}, {"20", &QSOPointsSC2}, {"15", &QSOPointsSC5},
            {"10", &QSOPointsSC0}};
        for (const auto& [name, value] : bands)
            if (band.left(2) == QLatin1String(name))
                return *value;
        return 0;
    }
    void modePoints()
    {
        const QString entry = host_.text(Box::ECall);
        if (TMode && !CountyCB && (entry.contains(QLatin1String("/N")) || entry.contains(QLatin1String("/T"))))
            QsoCols[8] = numText(portablePoints());
    }
    QString tokenOf(int n) const { return QLatin1Char('@') + key_ + mid(listEntry_, 2, n) + QLatin1Char('^'); }

    Phase recognise();
    void registerMult();
    void dupeMarks();
    void writeMultText(int n);
    bool seanetCounts() const;
    void tail();
    void endSteps();

    LookupHost& host_;
    const QString stage_;
    int16_t& cz_;
    const QString key_;
    QString contest_;
    QString upper_;
    // Work values of the pass.
    int abbrevPos_ = 0;
    int listPos_ = 0;
    QString listEntry_;
    int multPos_ = 0;
};

// ---- opening, exchange recognition, continent and zone counts ----

OutsideNaPass::Phase OutsideNaPass::recognise()
{
    // Opening.
    step([&] { host_.Set8(); });
    const QString entry = host_.text(Box::ECall);
    auto markNa = [&](const char* mark) {
        host_.setText(Box::DispCountry, QStringLiteral("NA"));
        QsoCols[51] = QStringLiteral("NA");
        col(PutCell) = QLatin1String(mark);
    };
    if (UseK && yes(host_.CheckK(entry)))
        markNa("K");
    if (UseVe && yes(host_.CheckVe(entry)))
        markNa("VE");
    if (upContains("U.S.") && col(ExchCol).size() > 2) {
        // The list learns an exchange it lacks, for the contacts to come.
        const QString x = col(ExchCol);
        if (!MultListNames.contains(QLatin1Char('@') + x + QLatin1Char(' ')))
            MultListNames += QLatin1Char('@') + x + QLatin1String(" 1X^");
    }
    if (upContains("ANARTS WW"))
        return Phase::Register;

    // Exchange recognition.
    const QString x = col(ExchCol);
    const QString veAnswer = host_.CheckVe(entry);
    QString member;
    step([&] { member = host_.CheckMember(ExchCol); });
    auto abbrevOf = [&](int from, int to) {
        for (int n = from; n >= to && abbrevPos_ == 0; --n)
            abbrevPos_ = posOf(QLatin1Char('@') + x.left(n).toUpper() + QLatin1Char(' '), MultListNames);
    };
    auto listOf = [&](const QString& text) {
        for (int n = 3; n >= 2 && listPos_ == 0; --n)
            listPos_ = posOf(text.left(n).toUpper() + QLatin1Char(' '), MultListNames);
    };
    if (DAT == QLatin1String("BLANK.DAT") && yes(member)) {
        // A member contest without a list file: the member text stands in
        // for the list in this pass.
        MultListNames = x;
        abbrevPos_ = 1;
        if (!NoMult && SPisMult) {
            if (!ALLPrefixCopy)
                step([&] { host_.AdjMult(CurBand); });
            if (typedContains("UCWC") && (QsoCols[1] == QLatin1String("40") || QsoCols[1] == QLatin1String("80")) &&
                !ALLPrefixCopy)
                step([&] { host_.AdjMult(CurBand); });
        }
    } else if ((CQZoneCB && UseEntity) || HasCountyColumn) {
        if (x.isEmpty() && CQZoneCB)
            return Phase::End;
        if (veAnswer == QLatin1String("No"))
            abbrevOf(4, 2);
        if (abbrevPos_ == 0 && yes(veAnswer))
            listOf(x);
    } else {
        abbrevOf(4, 1);
        if (abbrevPos_ == 0) {
            if (x.isEmpty() && yes(veAnswer)) {
                // A Canadian station without exchange: its province from the
                // call-area prefix that the province's list entry carries.
                const int prefixPos = posOf(entry.left(3).toUpper() + QLatin1Char('^'), MultListNames);
                if (prefixPos == 0)
                    return Phase::Tail;
                if (prefixPos > 12)
                    setColumn(ExchCol, mid(MultListNames, prefixPos - 12, 3));
            }
            listOf(col(ExchCol));
        }
    }
    // Short county exchange.
    if (!x.isEmpty() && HasCountyColumn && x.size() < 3) {
        col(PutCell) += QLatin1Char('*');
        return Phase::Tail;
    }
    // Exchange not recognised.
    if (abbrevPos_ == 0 && listPos_ == 0) {
        if (!Member.isEmpty() && Member != QLatin1String(" ") &&
            (MemberIsCountry || MemberIsEntity || OnlyContinent || MemberIsCall)) {
            QString answer;
            step([&] { answer = host_.CheckMember(ExchCol); });
            if (!yes(answer) && !upContains("MANCHESTER") && !upContains("WORLD WIDE IRON"))
                QsoCols[8] = QStringLiteral("0");
        }
        return Phase::Tail;
    }
    if (abbrevPos_ != 0)
        listEntry_ = mid(MultListNames, abbrevPos_, 20);
    else
        listEntry_ = mid(MultListNames, listPos_, 20);
    // The entry up to its "^" and the character after it.
    listEntry_ = listEntry_.left(posOf(QStringLiteral("^"), listEntry_) + 1);

    // Continent count and mode points.
    if (abbrevPos_ != 0) {
        if (!UseCQTable)
            step([&] { host_.Set8(); });
        step([&] { host_.Set8(); });
        modePoints();
        host_.setText(Box::DispCountry, WorkedEntity);
        countContinent(StationContinent);
    }
    if (listPos_ != 0) {
        if (!UseCQTable)
            step([&] { host_.Set8(); });
        modePoints();
        // The worked station's continent, as for a match by abbreviation.
        countContinent(StationContinent);
    }
    if (listEntry_.startsWith(u' '))
        return Phase::Tail;

    // Zone column, already-worked test, zone count.
    if (upContains("TRC DX") || upContains("RRTC"))
        cz_ = 10;
    if (!listEntry_.startsWith(u'@'))
        listEntry_.prepend(QLatin1Char('@'));
    for (int n = 4; n >= 1 && multPos_ == 0; --n)
        multPos_ = posOf(tokenOf(n), WorkedMults);
    if (cz_ > 0 && !col(cz_).isEmpty() && (CQZoneCB || ITUZoneCB || CountyCB)) {
        const QString t = QLatin1Char('@') + key_ + col(cz_) + QLatin1Char('^');
        if (!WorkedCQZones.contains(t) && SumMult) {
            WorkedCQZones += t;
            raiseCaption(CQZoneCB ? Box::CQZ : Box::ITUZ);
        }
    }
    return multPos_ != 0 ? Phase::Tail : Phase::Register;
}

// ---- registration of a new multiplier ----

void OutsideNaPass::writeMultText(int n)
{
    QsoCols[14] = mid(listEntry_, 2, n);
    if (QsoCols[14].endsWith(u'^'))
        QsoCols[14].back() = QLatin1Char(' ');
}

bool OutsideNaPass::seanetCounts() const
{
    const QString framedExch = QLatin1Char(',') + QsoCols[11] + QLatin1Char(',');
    const QString framedOwn = QLatin1Char(',') + MyPrefix + QLatin1Char(',');
    return QString(kSeanetPrefixes).contains(framedExch) || QString(kSeanetPrefixes).contains(framedOwn);
}

void OutsideNaPass::dupeMarks()
{
    if (WorkingDupe)
        QsoCols[22] = QStringLiteral("True");
    QsoCols[9] = QStringLiteral("True");
    step([&] { host_.FirstFF(QString()); });
}

void OutsideNaPass::registerMult()
{
    if (EntryColumn < AdvanceCol)
        return dupeMarks();
    if (!listEntry_.startsWith(u'@'))
        listEntry_.prepend(QLatin1Char('@'));
    const bool section = ARRLRAC || USAPrefixCB || VEProv;
    const bool wide = section || UseVe || UseK;
    const bool count = !NoMult && (SCSCisMult || SCDCisMult);
    auto addTo = [](QString& registry, const QString& t) {
        if (!registry.contains(t))
            registry += t;
    };
    // Enters a token in WorkedEntities; true when it was there already.
    auto knownEntity = [&](const QString& t) {
        multPos_ = posOf(t, WorkedEntities);
        if (multPos_ == 0)
            WorkedEntities += t;
        return multPos_ != 0;
    };
    const QString x = col(ExchCol);
    int block = static_cast<int>(x.size());
    if (block == 2 && upContains(contestkeys::CallKeyOne))
        block = 0;
    if (block > 4)
        block = 0;

    switch (block) {
    case 4: {
        const QString t = tokenOf(4);
        addTo(WorkedMults, t);
        if (knownEntity(t) || !section)
            break;
        if (count && !ALLPrefixCopy)
            step([&] { host_.AdjMult(CurBand); });
        writeMultText(4);
        break;
    }
    case 3: {
        const QString t = tokenOf(3);
        QString mexican;
        if (upContains("ARRL ROOKIE"))
            mexican = host_.CheckXE(QsoCols[4]);
        if (yes(mexican)) {
            writeMultText(2);
            break;
        }
        multPos_ = posOf(t, WorkedMults);
        if (multPos_ == 0 && upContains("PENNSYLVANIA Q")) {
            WorkedMults += t;
            step([&] { host_.AdjMult(CurBand); });
            writeMultText(3);
            break;
        }
        if (multPos_ == 0)
            WorkedMults += t;
        if (knownEntity(t) || !section)
            break;
        if (count && !ALLPrefixCopy)
            step([&] { host_.AdjMult(CurBand); });
        writeMultText(3);
        break;
    }
    case 2: {
        const QString t = tokenOf(2);
        if (posOf(t, WorkedMults) == 0) {
            if (upContains("DUTCH KINGDOM")) {
                step([&] { host_.DOZ(mid(listEntry_, 2, 2), key_, QsoCols[4]); });
                writeMultText(2);
                break;
            }
            WorkedMults += t;
        }
        if (knownEntity(t) || !wide)
            break;
        const bool skipped =
            upContains("UBA DX") || upContains("UBA LOW BAND WINTER-C (ON)") || upContains("QRP ARCI HOL") ||
            (upContains("QRP ARCI FALL") && QsoCols[11].contains(u'W')) || (upContains("SEANET") && !seanetCounts()) ||
            upContains(contestkeys::NameMemorialKey) ||
            ((upContains("TEN-METER RTTY") || upContains("ARRL TEN")) &&
             (QsoCols[11] == QLatin1String("HI") || QsoCols[11] == QLatin1String("AK")));
        if (count && !ALLPrefixCopy && !skipped)
            step([&] { host_.AdjMult(CurBand); });
        writeMultText(2);
        break;
    }
    case 1: {
        const QString t = tokenOf(1);
        if (!WorkedMults.contains(t) && !upContains("UBA SPRING")) {
            if (upContains("DUTCH KINGDOM")) {
                step([&] { host_.DOZ(mid(listEntry_, 2, 1), key_, QsoCols[4]); });
                writeMultText(1);
                break;
            }
            WorkedMults += t;
        }
        if (knownEntity(t) || !wide)
            break;
        bool skipped = false;
        for (const char* k : {"ARRL DX CONTEST DX (NON DX)", "SCC RTTY", "UCWC", "QRP HF RTTY", "50 MHZ SPRING",
                              "WAB 50 MHZ", "UBA DX", "UBA LOW BAND WINTER-C (ON)", "HUNGARIAN STRAIGHT"})
            skipped = skipped || upContains(k);
        skipped = skipped || upContains(contestkeys::CallKeyTwo) || upContains(contestkeys::NameMemorialKey);
        if (!skipped && upContains("JAPAN INT DX")) {
            QString ja;
            step([&] { ja = host_.CheckJA(OwnCall); });
            skipped = !yes(ja);
        }
        if (!skipped && upContains("SEANET"))
            skipped = !seanetCounts();
        if (!skipped && upContains("WAB HF"))
            skipped = !MyEntity.startsWith(u'G') && !QsoCols[25].startsWith(u'G');
        if (count && !skipped && !ALLPrefixCopy) {
            if (upContains("UKSMG SUMMER"))
                host_.setText(Box::PPower, numText(conv::Val(host_.text(Box::PPower)) + 500));
            else
                step([&] { host_.AdjMult(CurBand); });
        }
        writeMultText(1);
        break;
    }
    default: {
        // An empty exchange takes the abbreviation from the list entry,
        // without the blanks of a shorter one.
        auto fill = [&](int n) { setColumn(ExchCol, mid(listEntry_, 2, n)); };
        if (col(ExchCol).isEmpty())
            fill(4);
        if (col(ExchCol).endsWith(u' '))
            fill(3);
        if (col(ExchCol).endsWith(u' '))
            fill(2);
        // The abbreviation is registered with the tokens of the other
        // lengths, so it counts once per key like them.
        int n = 0;
        if (mid(listEntry_, 6, 1) == QLatin1String(" "))
            n = 4;
        else if (mid(listEntry_, 5, 1) == QLatin1String(" "))
            n = 3;
        if (n == 0)
            break;
        const QString t = tokenOf(n);
        const bool isNew = !WorkedMults.contains(t);
        addTo(WorkedMults, t);
        addTo(WorkedEntities, t);
        if (section) {
            if (isNew && count && !ALLPrefixCopy)
                step([&] { host_.AdjMult(CurBand); });
            writeMultText(n);
        } else if (n == 3) {
            const QString two = tokenOf(2);
            addTo(WorkedMults, two);
            addTo(WorkedEntities, two);
        }
        break;
    }
    }
    dupeMarks();
}

// ---- the tail and the end steps ----

void OutsideNaPass::tail()
{
    step([&] { host_.FirstFF(QString()); });
    const QString entry = host_.text(Box::ECall);
    if (upStarts("RAC CANADA W")) {
        if (!entry.isEmpty() && QStringLiteral("WKAN").contains(entry.at(0)))
            QsoCols[8] = conv::Str(PointsDX);
        step([&] { host_.Set8(); });
    }
    if (DAT == QLatin1String("xallpref.dat")) {
        step([&] { host_.ClearScreen(); });
        if (host_.isVisible(Window::AddressF))
            host_.setText(Box::AddressText, QString());
        host_.setText(Box::CallSign, entry);
        step([&] { host_.GetQrz(QStringLiteral("CONTEST")); });
        QString state;
        step([&] { state = host_.QrzState(); });
        if (!state.isEmpty()) {
            QsoCols[11] = state;
            host_.setText(Box::Col11, state);
        }
        const QString t = QLatin1Char('@') + key_ + QsoCols[23] + QLatin1Char('^');
        if (!WorkedMults.contains(t)) {
            WorkedMults += t;
            if (!WorkedEntities.contains(t))
                WorkedEntities += t;
        }
    }
    if (upStarts("COUNTY H") || conv::Val(QsoCols[8]) == 0) {
        QString usa;
        step([&] { usa = host_.CheckK(QsoCols[4]); });
        if (yes(usa))
            step([&] { host_.Set8(); });
    }
    if ((stage_ == QLatin1String(" ") || stage_ == QLatin1String("FIRST")) && UseCQTable)
        step([&] { host_.USECQtable(stage_); });
    if (PowerM && !ALLPrefixCopy)
        host_.setText(Box::TotalMult, QStringLiteral("1"));
    step([&] { host_.OnlyContinent(); });
    step([&] { host_.FirstFF(stage_); });
    step([&] { host_.CalcIt(key_); });
}

void OutsideNaPass::endSteps()
{
    if (upContains("ALL ASIA")) {
        const bool b160 = CurBand == QLatin1String("160");
        const bool b80or10 = CurBand == QLatin1String("80") || CurBand == QLatin1String("10");
        if (QsoCols[51] == QLatin1String("AS"))
            QsoCols[8] = b160 ? QStringLiteral("3") : b80or10 ? QStringLiteral("2") : QStringLiteral("1");
        else if (MyContinent == QLatin1String("AS"))
            QsoCols[8] = b160 ? QStringLiteral("9") : b80or10 ? QStringLiteral("6") : QStringLiteral("3");
        step([&] { host_.Set8(); });
    }
    if (upContains("CZEBRIS"))
        step([&] { host_.SetCZEBRISPoints(); });
    if (upContains("ARRL SCHOOL")) {
        const QString t = QLatin1Char('@') + key_ + QsoCols[10] + QLatin1Char('^');
        if (!WorkedMults.contains(t)) {
            WorkedMults += t;
            const double bonus = conv::Val(host_.text(Box::PMult));
            if (QsoCols[10].toUpper().contains(u'C'))
                host_.setText(Box::PMult, conv::Str(bonus + 2));
            else if (QsoCols[10].contains(u'S'))
                host_.setText(Box::PMult, conv::Str(bonus + 5));
        }
    }
    step([&] { host_.chkKVEx(QsoCols[4], key_, QString(), CurBand); });
}

} // namespace

void FindPreEU(LookupHost& host, const QString& stage, int16_t& zoneColumn, const QString& multKey)
{
    OutsideNaPass pass(host, stage, zoneColumn, multKey);
    pass.run();
}

} // namespace lookup
