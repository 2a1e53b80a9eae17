// The rescan's grid, member, continent, points, candidate and pass steps.
#include "contest/rescan/RescanPasses.h"

#include "contest/definitions/ContestKeys.h"
#include "contest/scoring/WorkedText.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace rescanpass {

namespace {

// gridSquares searches this list as plain text for the first four characters of the grid field, so
// the case has to match: "JO44AB" is looked up as "JO44" and found, "jo44ab" is not.
const QLatin1StringView NationalSquares{
    "JO44,JO45,JO46,JO47,JO48,JO49,JO50,JO51,JO52,JO53,JO54,JO55,JO56,JO57,JO58,JOF9"};
const QLatin1StringView MemorialSquares{
    ",SP01,SP02,SP03,SP04,SP05,SP06 ,SP07,SP08,SP09,SP10,SP12,SP13,SP14,SP16,SP17,SP18,SP19,SP20,LO16,"
    "LO20,LO21,LO22,LO23,LO24,LO25,LO26,LO27,LO28,LO29,LO30,LO31,LO32,LO33,LO34,LO35,LO36,"};

// Contests named after a station or a person (their texts are shared with
// the entry screen's rules).
const QString& MemorialSquareKey = contestkeys::MemorialContestKey;
const QString& SharedMemberKey = contestkeys::SharedMultMemorialKey;
const QString& MemberCallKey = contestkeys::MemberCallMemorialKey;
const QString& DatedBandKey = contestkeys::DailyMemorialKey;
const QString& HomeCandidatesKey = contestkeys::SprintMemorialKey;
const QString& WorkedMarkKey = contestkeys::NameMemorialKey;

// Whether a contest name holds a key given as text (a contest key, which
// the settings may rename), asked at every record: the answers for the last
// few names and keys asked are kept with copies of both, and given again
// only for the same name and the same key.
bool nameHoldsKey(const QString& name, const QString& key)
{
    // One remembered answer. The used flag keeps an unfilled slot from answering for an empty name
    // with an empty key.
    struct Asked
    {
        QString name, key;
        bool holds = false;
        bool used = false;
    };
    // Plain static state without a lock, shared by every caller: calls have to come from one
    // thread at a time.
    static std::array<Asked, 4> asked;
    static size_t older = 0;
    // The name's length is compared first as a cheap way to reject a slot; the full comparison of
    // key and name still decides.
    for (const Asked& a : asked)
        if (a.used && a.name.size() == name.size() && a.key == key && a.name == name)
            return a.holds;
    // The slots are overwritten in turn, so a fifth different question replaces the first one.
    // Four places let a few keys, asked of both the typed and the capital name, stay remembered
    // side by side.
    Asked& slot = asked[older];
    older = (older + 1) % asked.size();
    slot = {name, key, name.contains(key), true};
    return slot.holds;
}

// The contest name in both spellings the rules compare. Keys given to has(), is() and any() must
// be in capitals, since they meet the capital name; a mixed-case key such as "NAC Open" can match
// through typedHas() only.
struct Name
{
    QString typed, up;
    bool has(const char* k) const { return upperNameHas(up, QLatin1StringView(k)); }
    // A key held in a QString goes to nameHoldsKey, which compares the key's text, because a
    // contest key can change its text. The literal overload above uses the cache that finds a key
    // by where its text lies.
    bool has(const QString& k) const { return nameHoldsKey(up, k); }
    bool typedHas(const char* k) const { return typedNameHas(typed, QLatin1StringView(k)); }
    bool typedHas(const QString& k) const { return nameHoldsKey(typed, k); }
    // Compares the whole name without trimming, so a trailing blank makes it fail; passSteps trims
    // the name itself where that matters.
    bool is(const char* k) const { return up == QLatin1String(k); }
    bool any(std::initializer_list<const char*> keys) const
    {
        for (const char* k : keys)
            if (has(k))
                return true;
        return false;
    }
};

Name nameOf(const Frame& f) { return {f.contest, upperContestName(f.contest)}; }

// A Null call or a hook that is not set answers false, and of the hook's answers only the exact
// text "Yes" is true.
bool yes(const CallTest& t, const Field& call)
{
    return call && t && t(*call) == QLatin1String("Yes");
}
bool yes(const CallTest& t, const QString& text) { return t && t(text) == QLatin1String("Yes"); }

// Makes a Null field and an empty one look the same; steps that must tell them apart test the
// optional itself.
QString text(const Field& f) { return f.value_or(QString()); }
QString trimmed(const Field& f) { return f ? f->trimmed() : QString(); }
// Null is not false. A record whose dupe mark is Null therefore skips the country and entity
// branches of memberMults, and one whose invalid mark is Null is sent to RecordWrite by
// pointsStep.
bool isFalse(const std::optional<bool>& b) { return b && !*b; }

// The steps here credit a multiplier through this one call, which hands the band to the hook
// untrimmed, or as empty text when it is Null. Nothing is registered here: the caller adds its
// token to workedMults itself.
void count(const PassRecord& r, const Hooks& h)
{
    if (h.adjMult)
        h.adjMult(text(r.band));
}
void events(const Hooks& h)
{
    if (h.processEvents)
        h.processEvents();
}
// The hook receives the changeable frame, so callers ask it before they read memberInfoKey or
// memberCallKey. Without a hook the answer is empty, which counts as not "Yes".
QString memberTest(Frame& f, const Hooks& h) { return h.checkMem1 ? h.checkMem1(f) : QString(); }

// Overwrites the first two characters of the first occurrence of what.
void deface(QString& s, const QString& what)
{
    // The text keeps its length and its framing: "@20YV^" becomes "@20XX^". A later search for
    // "YV^" no longer finds that token, so the multiplier can be new again.
    const qsizetype at = s.indexOf(what);
    if (at >= 0)
        s.replace(at, 2, QStringLiteral("XX"));
}

}  // namespace

namespace {

// The length of the number a plain ASCII box text begins with (blanks
// before it included), 0 when it begins with none: optional sign, digits
// with an optional point and decimals or a point and decimals, then an
// exponent only when it has digits.
qsizetype asciiNumberLength(const QString& box)
{
    const qsizetype n = box.size();
    // Checks the end of the text itself, so the code below may ask about a position one past the
    // last character.
    auto digit = [&](qsizetype i) { return i < n && box[i] >= u'0' && box[i] <= u'9'; };
    qsizetype i = 0;
    // Tab to carriage return covers the control blanks between those two codes, which the pattern
    // in boxValue skips as well.
    while (i < n && (box[i] == u' ' || (box[i] >= u'\t' && box[i] <= u'\r')))
        ++i;
    if (i < n && (box[i] == u'+' || box[i] == u'-'))
        ++i;
    // Remembers where the digits should begin, so that the test below can tell "digits were read"
    // from "none were".
    const qsizetype mantissa = i;
    while (digit(i))
        ++i;
    if (i > mantissa) {
        // The point belongs to the number even with no decimals after it: "5." has length 2.
        if (i < n && box[i] == u'.') {
            ++i;
            while (digit(i))
                ++i;
        }
    } else if (i < n && box[i] == u'.' && digit(i + 1)) {
        // Steps over the point and the first decimal, which the condition has already checked.
        i += 2;
        while (digit(i))
            ++i;
    } else {
        // Reached by text such as "K5", "-" or "." alone; the blanks and sign already passed are
        // dropped with it.
        return 0;
    }
    if (i < n && (box[i] == u'e' || box[i] == u'E')) {
        // The exponent is tried with its own index, and i moves on only once a digit is found.
        // "12e+" thus keeps length 2 and reads as 12, while "12e+3" has length 5.
        qsizetype e = i + 1;
        if (e < n && (box[e] == u'+' || box[e] == u'-'))
            ++e;
        if (digit(e)) {
            while (digit(e))
                ++e;
            i = e;
        }
    }
    return i;
}

// Empty text passes as ASCII, so boxValue answers it on the short path with 0.
bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

// Reads the number a text begins with and ignores the rest: "599 K" gives 599 and "K5" gives 0. No
// number and a written zero look alike, which is why callers test for a value above 0 when they
// ask whether an exchange is a serial number.
double boxValue(const QString& box)
{
    // The boxes hold plain numbers: read them without the pattern engine,
    // which stays for text beyond ASCII (other scripts' digits and blanks).
    if (isAscii(box)) {
        // The length includes leading blanks, so the cut piece is trimmed before it is converted.
        const qsizetype length = asciiNumberLength(box);
        return length > 0 ? QStringView(box).left(length).trimmed().toDouble() : 0.0;
    }
    // Static, so the pattern is compiled once. It describes the same number form as
    // asciiNumberLength; a change to one has to be made in the other, or equal numbers would read
    // differently depending on the text around them.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(box);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

namespace {

// A whole number below 10^15 is written as its digits, as 'g' with 15
// digits writes it, without the general conversion.
QString numberText(double n)
{
    // The size test runs before the cast and keeps it within qint64. Infinity fails the size test
    // and NaN fails the equality, so both go to the general conversion.
    if (n == std::trunc(n) && std::fabs(n) < 1e15)
        return QString::number(qint64(n));
    return QString::number(n, 'g', 15);
}

} // namespace

// The frame keeps its totals as text, so adding means read, add and write back. An empty box
// counts as 0: adding 500 gives "500", and adding 50 to that gives "550".
void addPlain(QString& box, double n) { box = numberText(boxValue(box) + n); }

// Puts a blank where a minus sign would stand: 3 becomes " 3" and -3 becomes "-3". boxValue skips
// the blank, so the text can be read back and counted up.
QString strNumber(double n)
{
    const QString t = numberText(n);
    return n >= 0 ? QLatin1Char(' ') + t : t;
}

// Builds the form in which worked multipliers are registered: band key "20" and key "K" give
// "@20K^". With an empty band key it gives "@K^", so the multiplier then counts once for the whole
// log and not once per band.
QString bandToken(const QString& bandKey, const QString& key)
{
    // Made in one piece: the steps make a token or two for every record.
    QString t;
    t.reserve(bandKey.size() + key.size() + 2);
    t += QLatin1Char('@');
    t += bandKey;
    t += key;
    t += QLatin1Char('^');
    return t;
}

QString bandToken(const Frame& f, const QString& key) { return bandToken(f.bandKey, key); }

// Filled by position, so the order has to follow the members of PassContext: contest, own entity,
// own prefix.
PassContext passContext(const Frame& f) { return {f.contest, f.myEntity, f.ownPrefix}; }

QString brokenRecordMessage(const QString& countText)
{
    return QStringLiteral("Can not continue. Record ") + countText + QStringLiteral(" is invalid");
}

// ---- Grid squares ------------------------------------------------------------

void gridSquares(Frame& f, const PassRecord& r, const Hooks& h)
{
    const Name n = nameOf(f);
    // These names are tested as typed, since several of the keys contain small letters.
    const bool nordicName = n.typedHas("EDR NORDIC") || n.typedHas("NAC Open") || n.typedHas("50MHz") ||
                            n.typedHas(MemorialSquareKey);
    // The step runs when gridHF is set or the name holds "(NAC)". Otherwise it needs one of the
    // names above, with noMult off and no "WAKE" in the name.
    if (!f.s.gridHF && !n.has("(NAC)") && !(!n.has("WAKE") && !f.s.noMult && nordicName))
        return;
    const QString grid = trimmed(r.grid);
    f.multKey = grid;
    if (n.typedHas("TOEC WW GRID"))
        f.multKey = f.multKey.left(2);
    // Both helpers refer to the frame, so they use multKey as it stands when they are called; each
    // branch must shorten the key first. Their tokens hold no band, so a square is worked once for
    // the whole log.
    const auto newPlain = [&f] { return !worked::has(f.workedMults, QLatin1Char('@') + f.multKey); };
    const auto appendPlain = [&f] { f.workedMults += QLatin1Char('@') + f.multKey + QLatin1Char('^'); };

    // "JO65AB" is cut to "JO65" and registered as "@JO65^". A later record from the same square
    // leaves here without any bonus.
    if (n.typedHas("(NAC)") || nordicName) {
        f.multKey = f.multKey.left(4);
        if (!newPlain())
            return;
        appendPlain();
        const QString square = text(r.grid).left(4);
        // Three bonus rules for a new square: "(NAC)" gives 500 for a square on the national list,
        // the other names of this group give 500 for whatever square is new, and the memorial
        // contest has its own list.
        if (!n.typedHas(MemorialSquareKey)) {
            if (n.has("(NAC)")) {
                if (f.recalcBonus && QString(NationalSquares).contains(square))
                    addPlain(f.bonus, 500);
            } else if (f.recalcBonus) {
                addPlain(f.bonus, 500);
            }
        } else {
            // A listed square brings 50, and 300 more if bonusSquaresWorked does not hold it yet:
            // a first "LO25" gives 350. The square is noted even when bonuses are not
            // recalculated.
            const bool listed = QString(MemorialSquares).contains(square);
            if (listed && f.recalcBonus)
                addPlain(f.bonus, 50);
            if (!f.bonusSquaresWorked.contains(square)) {
                f.bonusSquaresWorked += square;
                if (listed && f.recalcBonus)
                    addPlain(f.bonus, 300);
            }
        }
        return;
    }
    // Here the two-letter field is the multiplier, worth a bonus of 100 once per log.
    if (n.typedHas("SRR")) {
        f.multKey = f.multKey.left(2);
        if (newPlain()) {
            appendPlain();
            if (f.recalcBonus)
                addPlain(f.bonus, 100);
        }
        return;
    }
    if (n.has("DIGITAL PEN"))
        f.multKey = f.multKey.left(4);
    // The full six-character locator is the multiplier here, worth 10 once per log.
    if (n.typedHas("Moon")) {
        f.multKey = f.multKey.left(6);
        if (newPlain()) {
            appendPlain();
            if (f.recalcBonus)
                addPlain(f.bonus, 10);
        }
        return;
    }
    if (n.has("SL CONTEST") || n.has("NEW YR V"))
        f.multKey = f.multKey.left(4);
    // From here on the token carries the band key, so the same square can count again on another
    // band.
    const QString token = bandToken(f, f.multKey);
    if (worked::has(f.workedMults, token))
        return;
    f.workedMults += token;
    // Counted ahead of the allPrefixCopy exit, so this contest gets one count with that setting on
    // and goes on to the count below with it off.
    if (n.has("LOW POWER SPRING"))
        count(r, h);
    if (f.s.allPrefixCopy)
        return;
    // This contest earns 500 in pPower where the others get a counted multiplier.
    if (n.has("UKSMG SUMMER"))
        addPlain(f.pPower, 500);
    else
        count(r, h);
    // Renames the token just registered, "@20FRO^" to "@20XXX^", so the next FRO record finds no
    // token and counts again.
    if (n.has("SL CONTEST") && f.multKey == QLatin1String("FRO")) {
        const qsizetype at = f.workedMults.indexOf(QLatin1String("FRO^"));
        if (at >= 0)
            f.workedMults.replace(at, 3, QStringLiteral("XXX"));
    }
}

// ---- Member multipliers ----------------------------------------------------------

namespace {

// The second count of the UCWC contest on 40 and 80 m.
void ucwcSecondCount(const Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    // Trimmed, because the band is compared as a whole text and "40 " would not equal "40".
    const QString band = trimmed(r.band);
    if (n.typedHas("UCWC") && (band == QLatin1String("40") || band == QLatin1String("80")) && !f.s.allPrefixCopy)
        count(r, h);
}

void memberCountries(Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    // The member test stands first, so its hook runs for each record that gets here, even with
    // noMult set.
    if (memberTest(f, h) != QLatin1String("Yes") || f.s.noMult)
        return;
    if ((n.has("RSGB 21") || n.has("YLISSB")) && r.info)
        f.memberInfoKey = *r.info;
    // The member key serves as a gate here: empty or one blank means no credit. The multiplier
    // itself comes from the info field below.
    if (f.memberInfoKey.isEmpty() || f.memberInfoKey == QLatin1String(" "))
        return;
    if (r.info)
        f.multKey = r.info->trimmed();
    const QString info = text(r.info);
    // An emptied key is how these two contests refuse credit: the test for an empty key further
    // down then leaves the step.
    if (n.has("MICHIGAN QRP") && f.multKey.contains(QLatin1Char('W')))
        f.multKey.clear();
    if (n.has("QRP ARCI WINTER") && info.contains(QLatin1Char('W')))
        f.multKey.clear();
    // Made anew at each call, because multKey may change between the look-up and the registration.
    // DIG QSO leaves out the band, so its members count once for the whole log.
    const auto registryToken = [&] {
        return n.has("DIG QSO") ? QLatin1Char('@') + f.multKey + QLatin1Char('^') : bandToken(f, f.multKey);
    };
    if (f.multKey.isEmpty() || worked::has(f.workedMults, registryToken()))
        return;
    const QString call = text(r.call);
    // The look-up above used the real key, but "XX" is what gets registered. With band key "20"
    // the shared-member contest looks for "@20LB^" and stores "@20XX^", so LB is still new at the
    // next record and counts each time.
    if (n.has("VERNON") ||
        (n.has(SharedMemberKey) && (f.multKey == QLatin1String("LB") || f.multKey == QLatin1String("RC"))) ||
        (n.has("PORTUGUESE QRP") && f.multKey.contains(QLatin1Char('M'))) ||
        (n.has("FISAIC") && f.multKey == QLatin1String("F")) ||
        (n.has("ALL MIE") && !call.contains(QLatin1String("ME"))))
        f.multKey = QStringLiteral("XX");
    f.workedMults += registryToken();
    // Stays true in the empty branches below: they skip the normal count but still allow the
    // second UCWC count. The branches that set it to false refuse both.
    bool secondCount = true;
    // DARC XMAS gets its count even when allPrefixCopy holds back the others.
    if (n.has("DARC XMAS") || !f.s.allPrefixCopy) {
        const bool ownJa = yes(h.checkJA, f.ownCall);
        const bool callJa = yes(h.checkJA, r.call);
        // The order of this chain matters, as the first matching rule decides. KCJ gives no count
        // when neither side is Japanese, and JAPAN INT DX gives none when both sides are or
        // neither is.
        if (n.has("KCJ") && !ownJa && !callJa) {
        } else if (f.contest == QLatin1String("Mexico Intl RTTY Contest") && boxValue(info) > 0) {
            // An info of "023" reads as 23, so it is taken for a serial number and earns nothing;
            // a text such as "JAL" reads as 0 and goes on down the chain.
            secondCount = false;
        } else if (n.has("JAPAN INT DX") && ownJa == callJa) {
        } else if ((n.has("SNOWSHOE") || n.has("CQC WINTER QSO")) && info.contains(QLatin1Char('W'))) {
        } else if (n.any({"QRP ARCI NEW", "QRP ARCI SPRING", "QRP ARCI QRP", "QRP ARCI HOL", "TEXAS STATE",
                          "TRC DX"})) {
        } else if (n.has("FRANCE BPSK") && text(r.entity) != QLatin1String("F")) {
            secondCount = false;
        } else if (n.has("UKSMG SUMMER")) {
            addPlain(f.pPower, 500);
        } else {
            count(r, h);
        }
    }
    if (secondCount)
        ucwcSecondCount(f, n, r, h);
}

void memberEntities(Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    // Stations of 4X are counted ahead of the member test and without a token, so each such record
    // that is not a dupe counts.
    if (n.has("HOLYLAND") && text(r.entity) == QLatin1String("4X")) {
        count(r, h);
        events(h);
        return;
    }
    if (memberTest(f, h) != QLatin1String("Yes") || f.s.noMult)
        return;
    // Picks what must be present for credit. In contests not named here, the key the member test
    // left in the frame is used as it stands.
    if (n.has("OK DX RTTY") || n.has("TRIATHLON")) {
        f.memberInfoKey = text(r.entity);
    } else if (n.has("OK-OM")) {
        f.memberInfoKey = text(r.info);
        // A serial number is no multiplier: "045" reads as 45, the key is emptied and the step
        // ends just below.
        if (boxValue(f.memberInfoKey) > 0)
            f.memberInfoKey.clear();
    } else if (n.has("WAEDX")) {
        f.memberInfoKey = text(r.entity);
    }
    if (f.memberInfoKey.isEmpty())
        return;
    // For three contests the entity is the multiplier; for the rest the key above was a gate, and
    // the info field gives the multiplier.
    f.multKey = n.any({"OK DX RTTY", "WAEDX", "TRIATHLON"}) ? f.memberInfoKey : trimmed(r.info);
    if (!worked::has(f.workedMults, bandToken(f, f.multKey))) {
        // Replaced after the look-up and before the registration, so SV itself is not stored by
        // this step and stays open for the next record.
        if (n.has("TRIATHLON") && f.multKey == QLatin1String("SV"))
            f.multKey = QStringLiteral("XX");
        if (!n.has("OK DX RTTY"))
            f.workedMults += bandToken(f, f.multKey);
        if (!f.s.allPrefixCopy)
            count(r, h);
        ucwcSecondCount(f, n, r, h);
    }
    events(h);
}

// How often key occurs, each search starting two characters after the
// start of the hit before it.
int occurrences(const QString& s, const QString& key)
{
    // An empty text is found at every position, so it is answered with 0 before the search starts.
    if (key.isEmpty())
        return 0;
    int found = 0;
    // The two-character step means that "AA" is found twice in "AAAA", at 0 and 2. A one-character
    // key standing twice in a row is found once.
    for (qsizetype at = s.indexOf(key); at >= 0; at = s.indexOf(key, at + 2))
        ++found;
    return found;
}

void memberCalls(Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    // The member test is asked first here too, ahead of the settings and contest names that rule
    // out credit.
    if (memberTest(f, h) != QLatin1String("Yes") || f.s.noMult || n.has("MARYLAND/DC") ||
        f.contest.contains(QLatin1String("U.S.")) || f.s.allPrefixCopy)
        return;
    if (n.has("YU DX") || n.has("SARL HF")) {
        f.multKey = f.memberInfoKey;
        if (worked::has(f.workedMults, bandToken(f, f.multKey)))
            return;
        f.workedMults += bandToken(f, f.multKey);
        // SARL HF is counted here because its branch below adds power points only. YU DX gets its
        // count from the last branch of the chain.
        if (n.has("SARL HF"))
            count(r, h);
    }
    // Looks for the token without its closing mark, band key in front; the registration that
    // follows adds the full form.
    const auto newOnBand = [&f] { return !worked::has(f.workedMults, QLatin1Char('@') + f.bandKey + f.multKey); };
    if (n.has("SARL HF")) {
        addPlain(f.pPower, 2);
        f.multKey = f.memberInfoKey;
        // The token was already added above, so each new band stores it twice. After the first
        // band the key occurs twice and the record earns 2; after the second it occurs four times,
        // which is more than 2, and the record earns 2 + 2 = 4.
        f.workedMults += bandToken(f, f.multKey);
        if (occurrences(f.workedMults, f.multKey) > 2)
            addPlain(f.pPower, 2);
    } else if (n.has("HUNGARIAN STRAIGHT")) {
        const QString& c = f.memberCallKey;
        for (qsizetype i = 0; i < c.size(); ++i) {
            // Takes the first digit from 1 to 9 and the character after it: "HA8XY" gives "8X".
            // When the digit ends the call, the last two characters are used, so "HA8" gives "A8".
            // Zero is passed over.
            if (c[i] >= QLatin1Char('1') && c[i] <= QLatin1Char('9')) {
                f.multKey = i + 1 < c.size() ? c.mid(i, 2) : c.right(2);
                break;
            }
        }
        if (newOnBand()) {
            f.workedMults += bandToken(f, f.multKey);
            count(r, h);
        }
    } else if (n.any({"WAKE", "MINI-CWT TEST", "MINI-CONTEST", "FOX HUNT", "CWOPS CW OPEN", "HA - HAPPY NEW YEAR"}) ||
               n.has(MemberCallKey)) {
        // The member's call is the multiplier, once per band key, as the
        // entry screen's look-up counts it.
        f.multKey = f.memberCallKey;
        // Searches for the bare call without a band key, so in this contest a call already worked
        // on another band does not count again.
        if (n.has("MINI-CWT TEST") && worked::has(f.workedMults, f.multKey))
            return;
        if (newOnBand()) {
            f.workedMults += bandToken(f, f.multKey);
            count(r, h);
        }
    } else if (n.has("DDFM 50")) {
        // The hook gets the band key and does this contest's work; nothing is counted or
        // registered here.
        if (h.ddfm)
            h.ddfm(f.bandKey);
    } else {
        // No look-up and no token: each member record that gets this far counts, and twice in
        // AM-TEST.
        count(r, h);
        if (n.has("AM-TEST"))
            count(r, h);
    }
}

}  // namespace

// Chooses one member rule per record. The first two need a record marked as not a dupe; when that
// fails, the chain goes on, so a dupe can still reach memberCalls if memberIsCall is set too.
void memberMults(Frame& f, const PassRecord& r, const Hooks& h)
{
    if (f.s.member.trimmed().isEmpty() || !f.s.spIsMult)
        return;
    const Name n = nameOf(f);
    if (f.s.memberIsCountry && isFalse(r.dupe))
        memberCountries(f, n, r, h);
    else if (f.s.memberIsEntity && isFalse(r.dupe))
        memberEntities(f, n, r, h);
    else if (f.s.memberIsCall)
        memberCalls(f, n, r, h);
}

// ---- Continents and band key -------------------------------------------------------

void continentsAndBandKey(Frame& f, const PassRecord& r)
{
    if (r.cont && !r.cont->isEmpty()) {
        // A view into the record's own text, which stays unchanged while the token is built; this
        // saves a copy for every record.
        const QStringView cont = QStringView(*r.cont).trimmed();
        QString token;
        token.reserve(cont.size() + 2);
        token += QLatin1Char('@');
        token += cont;
        token += QLatin1Char('^');
        if (!worked::has(f.workedContinents, token)) {
            f.workedContinents += token;
            // "UNK" is registered like a continent but does not raise the count. The new count is
            // written with strNumber, so a first continent gives " 1".
            if (r.cont->trimmed() != QLatin1String("UNK"))
                f.mCont = strNumber(boxValue(f.mCont) + 1);
        }
    }
    // Cleared for each record, or a Null band would leave the key of the record before. Band "20"
    // and mode "CW" give "20CW" with both settings on; with both off the key is empty and
    // multipliers count once per log.
    f.bandKey.clear();
    if (f.s.eachBand && r.band)
        f.bandKey = r.band->trimmed();
    if (f.s.perMode && r.mode)
        f.bandKey += r.mode->trimmed();
    // With the day's text in front, yesterday's tokens no longer match, so every multiplier is new
    // again each day.
    if (nameHoldsKey(upperContestName(f.contest), DatedBandKey))
        f.bandKey = f.today + f.bandKey;
}

// ---- Band totals and QSO points ------------------------------------------------

void bandTotals(PassRecord& r, const Hooks& h)
{
    if (r.band && h.whatBand)
        h.whatBand(r.band->trimmed());
}

Next pointsStep(Frame& f, PassRecord& r, const Hooks& h)
{
    // Runs ahead of the validity test, so the band hook also sees records that are marked invalid.
    bandTotals(r, h);
    if (!isFalse(r.invalid))
        return Next::RecordWrite;
    // Null points add nothing; the record still goes on to the multiplier steps.
    if (r.pts)
        addPlain(f.totalPoints, *r.pts);
    f.msg.clear();
    return fracapEntity(f, r, h);
}

Next fracapEntity(Frame& f, const PassRecord& r, const Hooks& h)
{
    if (upperNameHas(upperContestName(f.contest), QLatin1StringView("FRACAP"))) {
        const QString entity = text(r.entity);
        const QString token = QLatin1Char('@') + entity + QLatin1Char('^');
        // This hook's answer is "NO" in capitals. The token has no band, so such an entity is
        // credited once per log, and the record closes out without the steps that follow.
        if (h.isFRACAP && h.isFRACAP(entity) == QLatin1String("NO") && !worked::has(f.workedMults, token)) {
            f.workedMults += token;
            return aaccClose(f, r, h);
        }
    }
    return Next::Continue;
}

// ---- AACC close, record check and candidate ---------------------------------------------

Next aaccClose(Frame& f, const PassRecord& r, const Hooks& h)
{
    const Name n = nameOf(f);
    // aacc gets workedMults by reference and may add to it, so it has to be called once per close.
    // "Yes" refuses the credit; either way the record closes out.
    if (aacc(passContext(f), r, f.workedMults, h.checkK, h.checkVe, h.checkXE) != QLatin1String("Yes")) {
        if (n.has("DUTCH KINGDOM")) {
            if (h.doz)
                h.doz(f.multKey, f.bandKey, text(r.call));
        } else if (n.has("UKSMG SUMMER")) {
            addPlain(f.pPower, 500);
        } else {
            count(r, h);
        }
    }
    return Next::CloseOut;
}

namespace {

void chooseCandidate(Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    // The candidate is kept only if its county is among the needed ones and not yet worked on this
    // band key.
    if (f.countyColumnUsed) {
        f.multCandidate = trimmed(r.county);
        if (!f.neededMults.contains(QLatin1Char('@') + f.multCandidate) ||
            worked::has(f.workedKeys, bandToken(f, f.multCandidate)))
            f.multCandidate.clear();
        // Noted after the candidate was tested: done earlier, the record's own county would look
        // worked and rule out its own candidate.
        const QString county = text(r.county);
        if (!county.isEmpty() && !worked::has(f.workedKeys, bandToken(f, county)))
            f.workedKeys += bandToken(f, county);
        return;
    }
    if (f.s.gridCB) {
        f.multCandidate = trimmed(r.grid);
        if (n.typedHas("TOEC WW"))
            f.multCandidate = f.multCandidate.left(2);
        // Counted and registered on the spot. recordCheck then finds the candidate worked, which
        // keeps newCandidate from counting it a second time.
        if (n.has("ARRL JANUARY VHF")) {
            f.multCandidate = f.multCandidate.left(4);
            if (!worked::has(f.workedMults, bandToken(f, f.multCandidate))) {
                f.workedMults += bandToken(f, f.multCandidate);
                count(r, h);
            }
        }
        return;
    }
    // A prefix field that begins with a number above 0 sends this contest to the nPrefix field
    // instead.
    if (n.typedHas("TARA RTTY M") && boxValue(text(r.prefix)) > 0) {
        f.multCandidate = trimmed(r.nPrefix);
        return;
    }
    f.multCandidate = f.s.dat == QLatin1String("xallpref.dat") ? trimmed(r.pref) : trimmed(r.prefix);
    // An entity contest whose exchange is not the prefix (a zone, a serial)
    // keeps no prefix in the log; the entry screen counted the station's
    // entity, which the log keeps, so the rescan counts that too.
    if (f.multCandidate.isEmpty() && f.s.useEntity && f.s.dat != QLatin1String("xallpref.dat"))
        f.multCandidate = trimmed(r.entity);
    if (n.has("ARR PSK63") && (f.multCandidate == QLatin1String("CT") || f.multCandidate == QLatin1String("CT_")))
        f.multCandidate = QStringLiteral("XX");
    // Comes last so that it overrides the choices above: stations outside K are counted by entity.
    if (n.has("ARRL TEN") && !yes(h.checkK, r.call))
        f.multCandidate = trimmed(r.entity);
}

// Compares whole texts, so "GM" or a full call starting with G is not matched.
bool ukEntity(const QString& e)
{
    for (const char* uk : {"G", "GW", "GI", "GD", "GU", "GJ"})
        if (e == QLatin1String(uk))
            return true;
    return false;
}

}  // namespace

Next recordCheck(Frame& f, const PassRecord& r, const Hooks& h)
{
    // The one place in these steps that returns Stop. It tests for Null, so an empty call text
    // passes.
    if (!r.call) {
        if (h.brokenRecord)
            h.brokenRecord(brokenRecordMessage(f.countText));
        return Next::Stop;
    }
    if (text(r.prefix).contains(QLatin1Char('*')))
        return Next::RecordTail;
    const Name n = nameOf(f);
    chooseCandidate(f, n, r, h);
    // A station that fails the member test closes out when the multiplier is tied to
    // onlyContinent, except in the four contests named.
    if (memberTest(f, h) != QLatin1String("Yes") && f.s.spIsMult && f.s.onlyContinent &&
        !n.any({"GACW", "WORLD-WIDE", "WWSA CW", "AFRICA ALL MD"}))
        return Next::CloseOut;
    // A state party and its own state, which earns no multiplier there. The whole flag asks for
    // the exact contest name; without it the text may stand anywhere in the name.
    struct HomeState
    {
        const char* contest;
        bool whole;
        const char* state;
    };
    static const HomeState homeStates[] = {
        {"PENNSYLVANIA QSO", false, "PA"},          {"INDIANA QSO PARTY", true, "IN"},
        {"MICHIGAN QSO PARTY", true, "MI"},         {"TENNESSEE QSO PARTY", true, "TN"},
        {"TEXAS QSO PARTY", true, "TX"},
    };
    for (const HomeState& s : homeStates)
        if ((s.whole ? n.is(s.contest) : n.has(s.contest)) && f.multCandidate == QLatin1String(s.state))
            f.multCandidate.clear();
    if (contestkeys::isWestVirginiaQsoParty(n.up) && f.multCandidate == QLatin1String("WV"))
        f.multCandidate.clear();
    // Reached when there was no candidate or one of the home-state rules emptied it: in the Texas
    // party "TX" ends here, and the record goes to RecordWrite.
    if (f.multCandidate.isEmpty())
        return Next::RecordWrite;
    const auto isWorked = [&f] { return worked::has(f.workedMults, bandToken(f, f.multCandidate)); };
    f.worked = isWorked();
    // Spelled out: a worked candidate leaves here unless the station is in K, and a new one leaves
    // only in SNOWSHOECCC. K stations with a worked candidate go on with f.worked set.
    if ((!yes(h.checkK, r.call) || !f.worked) && (f.worked || n.has("SNOWSHOECCC")))
        return Next::RecordTail;
    f.worked = isWorked();
    // At least one side must be a UK entity. When the station is not, its four-character square is
    // registered without a band, and no count is made here.
    if (n.typedHas("RSGB 50")) {
        const QString entity = text(r.entity);
        if (!ukEntity(entity) && !ukEntity(f.myEntity))
            return Next::RecordTail;
        if (!ukEntity(entity)) {
            const QString square = QLatin1Char('@') + text(r.grid).left(4) + QLatin1Char('^');
            if (!worked::has(f.workedMults, square))
                f.workedMults += square;
        }
    }
    // "DX" stands for every foreign station, so the entity replaces it. f.worked described the old
    // candidate and has to be asked again.
    if (contestkeys::isMaineQsoParty(n.up) && f.multCandidate == QLatin1String("DX")) {
        f.multCandidate = text(r.entity);
        f.worked = isWorked();
    }
    if (f.s.raArea && yes(h.checkRA, r.call)) {
        // The call is known to be present here, as a Null one stopped the step at the top. Its
        // first four characters become the candidate: "UA3ABC" gives "UA3A".
        f.multCandidate = r.call->left(4);
        f.worked = isWorked();
    }
    if (h.esStuff)
        h.esStuff(f.bandKey, f.memberInfoKey);
    return Next::Continue;
}

// ---- New candidates and the DX multiplier count -------------------------------------------

Next newCandidate(Frame& f, const PassRecord& r, const Hooks& h)
{
    const Name n = nameOf(f);
    f.alreadyCounted = false;
    const QString token = bandToken(f, f.multCandidate);
    // The tests of the count below decide before this record registers its
    // candidate, or the registration would decide for them: the QSO parties
    // counted here count a candidate that was new when the record came, and
    // the contests whose multipliers their own steps count leave the
    // candidate alone (neither registered nor counted here).
    const bool newWhenTheRecordCame = !worked::has(f.workedMults, token);
    const bool directCount = !f.multCandidate.isEmpty() &&
                             n.any({"INDIANA Q", "PENNSYLVANIA Q", "TEXAS Q", "IARU REGION ONE FD", "TENNESSEE Q"});
    const bool countedElsewhere = n.any({"OCEANIA DX", "TOPS ACTIVITY"});
    bool skipToCount = false;
    if (!n.up.startsWith(QLatin1String("COUNTY H")) && !f.worked && !n.has("OK DX RTTY")) {
        // Left without "@" and band key, the search finds the candidate on whatever band it was
        // worked: "K^" is found in "@20K^".
        const bool anyBand = worked::has(f.workedMults, f.multCandidate + QLatin1Char('^'));
        if (n.has("YLRL DX YL") && anyBand)
            f.worked = true;
        if (n.has("ALABAMA QSO") && anyBand)
            f.alreadyCounted = true;
        // Most contests register the candidate here and get their count later in passSteps. Those
        // named leave the token out, so a later look-up can still find it new.
        if (!n.any({"UBA SPRING", "DUTCH KINGDOM", "ALL ASIAN DX", "NCCCSPRINT", "AUTUMN SPRINT",
                    "DSW CONTEST VHF"}) &&
            !n.has(HomeCandidatesKey) && !countedElsewhere)
            f.workedMults += token;
        // The contest under this key registers candidates of K and VE stations only.
        if (n.has(HomeCandidatesKey) && (yes(h.checkK, r.call) || yes(h.checkVe, r.call)))
            f.workedMults += token;
        // Stations outside Japan pass over the worked test and the home rules below, though their
        // token was registered just above.
        skipToCount = n.has("JASTA SSTV") && !yes(h.checkJA, r.call);
    }
    if (!skipToCount) {
        if (f.worked) {
            if (n.has(WorkedMarkKey) && h.markColumn8)
                h.markColumn8(QStringLiteral("0"));
            return Next::RecordTail;
        }
        // The candidate, not the call, is given to the country tests here: with one of these
        // settings on, a candidate that is itself a home country earns nothing.
        const bool homeRules = f.s.wCall || f.s.jaCall || f.s.veCall || f.s.vkCall || f.s.zlCall;
        if (homeRules && (yes(h.checkK, f.multCandidate) || yes(h.checkVe, f.multCandidate) ||
                          yes(h.checkVK, f.multCandidate) || yes(h.checkJA, f.multCandidate)))
            return Next::CloseOut;
    }
    if (n.has("COUNTY H"))
        return Next::Continue;
    if (directCount) {
        // The token may have been added by the block above, so the count relies on the answer
        // taken before it; the second look-up just avoids storing the token twice.
        if (newWhenTheRecordCame) {
            if (!worked::has(f.workedMults, token))
                f.workedMults += token;
            count(r, h);
        }
        return Next::Continue;
    }
    const QString entity = text(r.entity);
    const bool eaContest = entity == QLatin1String("EA") && (n.has("EA PSK63 CONTEST") || n.has("EA RTTY CONTEST"));
    const bool member = memberTest(f, h) == QLatin1String("Yes");
    // Gathers the reasons for counting in this step and not in passSteps: a member under
    // onlyContinent, the two contest rules, or prefix counting without a county column.
    const bool candidate = (member && f.s.spIsMult && f.s.onlyContinent) || n.has("DSW CONTEST VHF") || eaContest ||
                           (!n.has("CQ WPX") && !f.countyColumnUsed && f.s.allPrefixCB && !f.s.noMult);
    const bool free = !(f.s.wCall || f.s.veCall || f.s.jaCall || f.s.vkCall || f.s.zlCall || f.s.noMult);
    // The EA contests count EA stations even when a home-call setting or noMult is on.
    const bool counted = candidate && (free || eaContest) && !countedElsewhere &&
                         !n.any({"FRACAP", "GACW", "UBA PSK63 PREFIX"});
    // Where the block above registered the token, this finds it and adds no count; it is meant for
    // candidates whose token was left out there.
    if (counted && !worked::has(f.workedMults, token)) {
        f.workedMults += token;
        count(r, h);
    }
    return Next::Continue;
}

// ---- Pass steps by station group ----------------------------------------------------------

namespace {

// The home-country tokens of the North America group and the AACC close.
Next homeTokens(Frame& f, const Name& n, const PassRecord& r, const Hooks& h)
{
    if (!f.s.allPrefixCopy) {
        // Registers the country under the current band key once. DUTCH KINGDOM is left out, since
        // aaccClose hands its key to the doz hook.
        const auto homeToken = [&](const char* key) {
            const QString token = bandToken(f, QLatin1String(key));
            if (!worked::has(f.workedMults, token) && !n.has("DUTCH KINGDOM"))
                f.workedMults += token;
        };
        // multKey is set before the close because aaccClose passes it on to the doz hook.
        if (f.s.useVe && f.s.dxPrefixCB && yes(h.checkVe, r.call)) {
            if (!worked::has(f.workedMults, bandToken(f, QStringLiteral("VE"))))
                f.multKey = QStringLiteral("VE");
            homeToken("VE");
            return aaccClose(f, r, h);
        }
        if (f.s.useK && f.s.dxPrefixCB && yes(h.checkK, r.call)) {
            f.multKey = QStringLiteral("K");
            homeToken("K");
            return aaccClose(f, r, h);
        }
    }
    // Reached when neither home rule applied; the hook then gets the call with its band before the
    // close.
    if (h.chkKVEx)
        h.chkKVEx(text(r.call), f.bandKey, text(r.band));
    return aaccClose(f, r, h);
}

}  // namespace

// Makes the count for one station group and returns CloseOut on every path. The groups are tried
// in order, so a K station with scscIsMult off can still fall into the North American group.
Next passSteps(Frame& f, const PassRecord& r, const Hooks& h)
{
    const Name n = nameOf(f);
    if (!isFalse(r.dupe) || (f.s.allPrefixCB && !f.countyColumnUsed))
        return Next::CloseOut;
    const QString trimmedUp = n.up.trimmed();
    // Indiana, Texas, Tennessee and the IARU field day had their count in newCandidate; going on
    // would count them twice.
    if (n.typedHas("IARU REGION ONE FD") || f.s.noMult || n.has("INDIANA") || trimmedUp == QLatin1String("CWT") ||
        trimmedUp == QLatin1String("TEXAS QSO PARTY") || n.is("TENNESSEE QSO PARTY"))
        return Next::CloseOut;
    const PassContext c = passContext(f);
    // A Null or differently written continent is not "NA", so such a record is treated as outside
    // North America.
    const bool na = text(r.cont) == QLatin1String("NA");
    const QString call = text(r.call);
    if (yes(h.checkK, r.call) && f.s.scscIsMult) {
        // Credit needs every condition to hold: both pass tests silent, the county still needed in
        // the South Carolina contest, no count made before and allPrefixCopy off. The needed
        // county is looked up with a blank behind it, so a shorter name does not match a longer
        // one.
        if (passIT(c, r) != QLatin1String("Yes") &&
            !(n.is("SOUTH CAROLINA QSO P (NON SC)") &&
              !f.neededMults.contains(QLatin1Char('@') + text(r.county) + QLatin1Char(' '))) &&
            !f.alreadyCounted && !f.s.allPrefixCopy && checkAA(c, r) != QLatin1String("Yes")) {
            if (n.has("DUTCH KINGDOM")) {
                if (h.doz)
                    h.doz(f.multCandidate, f.bandKey, call);
            } else if (n.has("UKSMG SUMMER")) {
                addPlain(f.pPower, 500);
                return homeTokens(f, n, r, h);
            } else {
                count(r, h);
                if (h.chkKVEx)
                    h.chkKVEx(call, f.bandKey, text(r.band));
            }
        }
        f.alreadyCounted = false;
        return Next::CloseOut;
    }
    if (na && f.s.scdcIsMult) {
        if (n.has("ARRL DX CONTEST DX (NON DX)") && (yes(h.checkK, r.call) || yes(h.checkVe, r.call)))
            return Next::CloseOut;
        if (n.has("WAB HF") && !f.myEntity.startsWith(QLatin1Char('G')) &&
            !text(r.entity).startsWith(QLatin1Char('G')))
            return Next::CloseOut;
        // Contests under the member-call key have the member's call as their multiplier, which
        // memberCalls counts.
        if (ggaa(c) == QLatin1String("Yes") || n.has(MemberCallKey))
            return Next::CloseOut;
        return homeTokens(f, n, r, h);
    }
    if (!na && f.s.dcIsMult) {
        if (doPass(c, r) == QLatin1String("Yes") || f.s.allPrefixCopy)
            return Next::CloseOut;
        if (n.has("DUTCH KINGDOM")) {
            if (h.doz)
                h.doz(f.multCandidate, f.bandKey, call);
        } else {
            if (n.has("WAB 50"))
                return Next::CloseOut;
            // These marks are broken before the count, so the same country or candidate can be new
            // again for a later record.
            if (n.has("VENEZUELAN"))
                deface(f.workedMults, QStringLiteral("YV^"));
            if (n.has("CVA DX"))
                deface(f.workedMults, QStringLiteral("PY^"));
            if (n.has("FISTS SPRINT") && !yes(h.checkK, r.call) && !yes(h.checkVe, r.call))
                deface(f.workedMults, f.multCandidate + QLatin1Char('^'));
            // A counted record earns 500, and 500 more if its entity's token, made without a band,
            // is not in the text yet: 1000 in that case, 500 afterwards.
            if (n.has("UKSMG SUMMER")) {
                addPlain(f.pPower, 500);
                const QString token = QLatin1Char('@') + text(r.entity) + QLatin1Char('^');
                if (!worked::has(f.workedMults, token)) {
                    addPlain(f.pPower, 500);
                    f.workedMults += token;
                }
            } else {
                count(r, h);
            }
        }
        if (h.chkKVEx)
            h.chkKVEx(call, f.bandKey, text(r.band));
        return Next::CloseOut;
    }
    return Next::CloseOut;
}

// Entry point once the band key is set. Any answer other than Continue ends the record's way
// through the steps and is handed to the caller unchanged.
Next afterBandKey(Frame& f, PassRecord& r, const Hooks& h)
{
    Next next = pointsStep(f, r, h);
    if (next != Next::Continue)
        return next;
    return afterPoints(f, r, h);
}

// The order is fixed by the shared frame: recordCheck sets multCandidate and worked, newCandidate
// reads both and sets alreadyCounted, and passSteps reads the candidate and that flag.
Next afterPoints(Frame& f, const PassRecord& r, const Hooks& h)
{
    Next next = recordCheck(f, r, h);
    if (next != Next::Continue)
        return next;
    next = newCandidate(f, r, h);
    if (next != Next::Continue)
        return next;
    return passSteps(f, r, h);
}

}  // namespace rescanpass
