// The rescan's pass tests by station group.
#include "contest/rescan/RescanPassTests.h"

#include "contest/definitions/ContestKeys.h"
#include "contest/scoring/WorkedText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace rescanpass {

const QString& upperContestName(const QString& name)
{
    static QString asked, upper;
    static bool known = false;
    if (known && name.isSharedWith(asked))
        return upper;
    // The same letters in a copy of their own (a box's text written again
    // from elsewhere): that copy is kept, so that the box's next asks
    // share it and skip the comparison.
    if (!known || name != asked)
        upper = name.toUpper();
    asked = name;
    known = true;
    return upper;
}

namespace {

// The answers for the one name last asked about. A key's slot is chosen by
// where its text lies; the slot keeps a copy of the key's letters, so a
// different text met at the same place is answered afresh.
class NameKeyMemo
{
public:
    // Inlined into each of the two tests below: asked dozens of times a
    // record, a call of its own costs a good part of the answer.
    Q_ALWAYS_INLINE bool has(const QString& name, QLatin1StringView key)
    {
        // A name sharing the kept copy's letters at the same length is the
        // same text: a change to either would have made it a copy of its own.
        const bool same = named_ && ((name_.isSharedWith(name) && name_.constData() == name.constData() &&
                                      name_.size() == name.size()) ||
                                     name_ == name);
        if (!same)
            startAfresh(name);
        const auto size = static_cast<size_t>(key.size());
        const auto matches = [&](const Slot& s) {
            return s.at == key.data() && s.letters.size() == size &&
                   (size == 0 || std::memcmp(s.letters.data(), key.data(), size) == 0);
        };
        size_t i = slotOf(key);
        for (;;) {
            Slot& s = keySlots_[i];
            if (s.round != round_)
                break;
            if (matches(s))
                return s.holds;
            i = (i + 1) % kSlots;
        }
        const bool holds = name.contains(key);
        if (!key.data())
            return holds;
        if (kept_ >= kMostKept) {
            // Full: start again with this name and this key alone.
            startAfresh(name);
            i = slotOf(key);
        }
        Slot& s = keySlots_[i];
        s.at = key.data();
        s.letters.assign(key.data(), size);
        s.holds = holds;
        s.round = round_;
        ++kept_;
        return holds;
    }

private:
    struct Slot
    {
        const char* at = nullptr;
        std::string letters;
        bool holds = false;
        quint64 round = 0; // the slot is empty unless it is the memo's round
    };
    static constexpr size_t kSlots = 256;
    static constexpr size_t kMostKept = kSlots / 2;
    static size_t slotOf(QLatin1StringView key)
    {
        return (reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % kSlots;
    }
    void startAfresh(const QString& name)
    {
        name_ = name;
        named_ = true;
        ++round_;
        kept_ = 0;
    }

    QString name_; // a copy of its own, shared with the name asked about
    bool named_ = false;
    std::array<Slot, kSlots> keySlots_;
    size_t kept_ = 0;
    quint64 round_ = 1;
};

NameKeyMemo upperNameMemo;
// A memo of its own: the rules ask of both spellings record after record,
// and one memo would start afresh at every change between them.
NameKeyMemo typedNameMemo;

} // namespace

bool upperNameHas(const QString& upper, QLatin1StringView key) { return upperNameMemo.has(upper, key); }

bool typedNameHas(const QString& typed, QLatin1StringView key) { return typedNameMemo.has(typed, key); }

const QString& PersonKey1 = contestkeys::QsoPartyMemorialKey;
const QString& PersonKey2 = contestkeys::DailyMemorialKey;
const QString& PersonKey3 = contestkeys::MemberCallMemorialKey;
const QString& PersonKey4 = contestkeys::MemorialContestKey;

const QLatin1StringView SeanetAreas{
    ",4S,4W,8Q,9M,DX0,1S0,9M2,9M6,9M7,9M8,9N,9V,A5,BS7,BV,BV9P,BY,DU,H4,HL,DS,HS,E2,JA,JD/M,JD/O,"
    "JD1/O,KH0,KH2,P2,P5,S2,T8,V6,V8,VK,VK9C,VK9X,VR2,VU,VU4,VU7,XU,XV,3W,XW,XX9,XY,YB,"};
const QLatin1StringView EuEntities{
    ",B,9A,9H,CT_,CT3,CU,DL,EA,EA6,EA8,EI,ES,F,FG,FM,FR,FY,G,GD,GI,GJ,GM,GU,GW,HA,I,IS,LX,LY,LZ,OE,"
    "OH_,OH0,OJ0,OK_,OM,OZ,PA_,S5,SM,SP,SV,SV5,SV9,SV/A,TK,YL,YO,ON_,"};
const QLatin1StringView MexicanStates{
    ",AGS,BAC,BCS,CAM,CHI,CHH,CMX,COA,COL,DF,DFE,DGO,EMX,GTO,GRO,HGO,JAL,MIC,MOR,NAY,NLE,OAX,PUE,QRO,"
    "QUI,SLP,SIN,SON,TAB,TAM,TLX,VER,YUC,ZAC,"};

namespace {

const QString Yes = QStringLiteral("Yes");

// A whole item of a comma-framed list.
bool inList(QLatin1StringView list, const QString& value)
{
    return QString(list).contains(QLatin1Char(',') + value + QLatin1Char(','));
}

// Field tests: a field without a value never meets its condition.
bool is(const Field& f, const char* value) { return f && *f == QLatin1String(value); }
bool begins(const Field& f, const char* value) { return f && f->startsWith(QLatin1String(value)); }

struct Name
{
    QString up;
    bool has(const QString& key) const { return up.contains(key); }
    bool has(const char* key) const { return up.contains(QLatin1String(key)); }
    bool is(const char* key) const { return up == QLatin1String(key); }
};

Name nameOf(const QString& contest) { return {contest.toUpper()}; }

}  // namespace

QString passIT(const PassContext& c, const PassRecord& r)
{
    const Name n = nameOf(c.contest);
    static const char* const always1[] = {"IN RUSSIA", "U.S. COUNTIES", "SCC RTTY", "TOEC WW", "UBA DX",
                                          "UCWC", "QRP HF RTTY", "OHIO STATE PARKS", "REF CONTEST",
                                          "MARAC COUNTY"};
    for (const char* k : always1)
        if (n.has(k))
            return Yes;
    if (n.has("WAB HF") && !c.ownEntity.startsWith(QLatin1Char('G')) && r.entity &&
        !r.entity->startsWith(QLatin1Char('G')))
        return Yes;
    if (n.has("UBA LOW BAND WINTER-C (ON)") || n.has("UKRAINIAN"))
        return Yes;
    if (n.has("ARRL DX CONTEST DX (NON DX)") && is(r.cont, "NA") && r.call && !r.call->startsWith(QLatin1Char('V')))
        return Yes;
    if (n.has("PENNSYLVANIA QSO") && is(r.cont, "NA"))
        return Yes;
    if (n.has("TENNESSEE QSO PARTY") && is(r.cont, "NA"))
        return Yes;
    if (n.has("7QP"))
        return Yes;
    if (n.has("TEXAS QSO PARTY") && is(r.cont, "NA"))
        return Yes;
    if (n.is("MICHIGAN QSO PARTY") && is(r.cont, "NA"))
        return Yes;
    if (n.has(PersonKey3))
        return Yes;
    static const char* const always2[] = {"(NAC)", "ARRL JANUARY VHF", "NEW YR V", "EDR NORDIC",
                                          "DIGIFEST CONTEST", "SSA PORT", "NAC OPEN"};
    for (const char* k : always2)
        if (n.has(k))
            return Yes;
    if (n.has(PersonKey4))
        return Yes;
    static const char* const always3[] = {"IRTS HF COUNTIES", "SRR", "MOON", "MICHIGAN QRP CLUB",
                                          "FOX HUNT", "QCWA", "WAB 1.8", "WAB 50"};
    for (const char* k : always3)
        if (n.has(k))
            return Yes;
    return QStringLiteral("NO");
}

QString checkAA(const PassContext& c, const PassRecord& r)
{
    const Name n = nameOf(c.contest);
    if (n.has("MINI-CWT TEST") || n.has("MINI-CONTEST") || n.has(PersonKey1) || n.has("HPC WORLD") ||
        n.has("EA PSK63") || n.has("DIGITAL PEN") || n.has("HUNGARIAN STRAIGHT"))
        return Yes;
    // A record without a prefix cannot be placed in the area list: the row
    // does not hold.
    if (n.has("SEANET") && r.prefix && !inList(SeanetAreas, c.ownPrefix) && !inList(SeanetAreas, *r.prefix))
        return Yes;
    if (n.has(PersonKey2) || n.has("SMIRK"))
        return Yes;
    if ((n.has("QRP ARCI HOL") || n.has("QRP ARCI FALL")) && r.info && r.info->contains(QLatin1Char('W')))
        return Yes;
    return QStringLiteral("No");
}

QString ggaa(const PassContext& c)
{
    const Name n = nameOf(c.contest);
    if (n.has("PENNSYLVANIA QSO") || contestkeys::isWestVirginiaQsoParty(n.up) || n.is("MICHIGAN QSO PARTY") ||
        n.is("UBA DX CONTEST") || n.has("WORLD-WIDE") || n.has("WAEDX") || n.is("UBA LOW BAND WINTER-C (ON)") ||
        n.is("SOUTH CAROLINA QSO P (NON SC)"))
        return Yes;
    return QStringLiteral("No");
}

QString aacc(const PassContext& c, const PassRecord& r, QString& workedMults, const CallTest& checkK,
             const CallTest& checkVe, const CallTest& checkXE)
{
    const Name n = nameOf(c.contest);
    const QString no = QStringLiteral("No");
    auto answer = [](const CallTest& t, const Field& call) { return call && t && t(*call) == QLatin1String("Yes"); };
    for (const char* k : {"NEW YR V", "(NAC)", "ARRL JANUARY VHF", "EA PSK63", "EDR NORDIC", "SSA PORT"})
        if (n.has(k))
            return Yes;
    // The record's own prefix stands for the exchange value, as in the US
    // group's test.
    if (n.has("SEANET") && r.prefix && !inList(SeanetAreas, *r.prefix) && !inList(SeanetAreas, c.ownPrefix))
        return Yes;
    // The Mexican station is told by the record's call.
    if (n.has("ARRL TEN") && answer(checkXE, r.call)) {
        if (!r.info || !r.band)
            return no;
        if (!QString(MexicanStates).contains(*r.info))
            return Yes;
        const QString token = QLatin1Char('@') + r.band->trimmed() + *r.info + QLatin1Char('^');
        if (worked::has(workedMults, token))
            return Yes;
        workedMults += token;
    }
    if (n.has("DIGIFEST CONTEST") || n.has("NAC OPEN") || n.has(PersonKey4) || n.has("SRR") ||
        n.has("UBA SPRING") || n.has(PersonKey1) || n.has("MOON") || n.has("QRP HF RTTY"))
        return Yes;
    if (n.has("ARRL ROOKIE")) {
        if (answer(checkK, r.call) || answer(checkVe, r.call))
            return no;
        if (answer(checkXE, r.call)) {
            const QString token = QLatin1Char('@') + r.call->left(3) + QLatin1Char('^');
            if (worked::has(workedMults, token))
                return Yes;
            const qsizetype at = workedMults.indexOf(QLatin1String("XE^"));
            if (at >= 0)
                workedMults.replace(at, 3, QStringLiteral("XX^"));
            workedMults += token;
            return no;
        }
        if (!worked::has(workedMults, QLatin1String("@DX^")))
            workedMults += QStringLiteral("@DX^");
        return no;
    }
    return no;
}

QString doPass(const PassContext& c, const PassRecord& r)
{
    const Name n = nameOf(c.contest);
    if (n.has("U.S. COUNTIES") || n.has("TOEC WW"))
        return Yes;
    for (const char* k : {"CALIFORNIA QSO PARTY", "COLORADO QSO PARTY", "DARC 10M-CONTEST", "DMC RTTY CONTEST"})
        if (n.is(k) && begins(r.entity, "VE"))
            return Yes;
    if (n.has("MARAC COUNTY") || n.has(PersonKey1) || n.has("KCJ"))
        return Yes;
    if (n.has("WAB HF") && !c.ownEntity.startsWith(QLatin1Char('G')))
        return Yes;
    if (n.is("OK DX RTTY") && begins(r.entity, "OK"))
        return Yes;
    if (n.has("PENNSYLVANIA QSO") || n.has("WEST VERGINIA QSO PARTY (WV)") || contestkeys::isWestVirginiaQsoParty(n.up) || n.is("MICHIGAN QSO PARTY"))
        return Yes;
    if (r.pts && *r.pts == 0)
        return Yes;
    if (n.is("QRP ARCI TOP BAND SPRINT") || n.has("SCC RTTY"))
        return Yes;
    if (n.has("UBA DX") && c.ownEntity != QLatin1String("ON_") && r.entity && !inList(EuEntities, *r.entity))
        return Yes;
    if (n.has("UK DX RTTY") && r.entity && !r.entity->startsWith(QLatin1Char('G')))
        return Yes;
    if (n.has("UBA LOW BAND WINTER-C (ON)") && is(r.entity, "ON_"))
        return Yes;
    if (n.has(PersonKey2) || n.has(PersonKey3) || n.has("QRP ARCI HOL"))
        return Yes;
    if (n.has("ARI INT") && begins(r.entity, "I"))
        return Yes;
    if (n.has("YO DX") && is(r.entity, "YO"))
        return Yes;
    if (n.has("QRP HF RTTY") || n.has("SP DX"))
        return Yes;
    if (n.has("BUCHAREST") && is(r.entity, "YO"))
        return Yes;
    if (n.has("UBA SPRING"))
        return Yes;
    return QStringLiteral("No");
}

}  // namespace rescanpass
