// Entity, zones and home-country class of a call sign, and the main window's
// operations that spread them into its fields.
#include "contest/lookup/CallEntity.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"

#include <QStringList>
#include <array>
#include <exception>
#include <utility>

namespace callentity {

namespace {

bool startsWithAny(const QString& text, std::initializer_list<const char*> heads)
{
    for (const char* h : heads)
        if (text.startsWith(QLatin1String(h)))
            return true;
    return false;
}

QChar firstDigit(const QString& call)
{
    for (const QChar c : call)
        if (c >= u'0' && c <= u'9')
            return c;
    return QChar();
}

}  // namespace

bool isOperatingSuffix(const QString& part)
{
    // N and T: the licence-class marks of novice and technician stations
    // (the ARRL 10 m contest), no place.
    static const QStringList kSuffixes{QStringLiteral("P"),  QStringLiteral("M"),   QStringLiteral("MM"),
                                       QStringLiteral("AM"), QStringLiteral("QRP"), QStringLiteral("A"),
                                       QStringLiteral("B"),  QStringLiteral("N"),   QStringLiteral("T")};
    return kSuffixes.contains(part);
}

bool maritimeMobile(const QString& call)
{
    const QStringList parts = call.trimmed().toUpper().split(u'/');
    return parts.size() > 1 && parts.mid(1).contains(QStringLiteral("MM"));
}

bool wholeCallContest(const QString& contestName)
{
    // Asked several times for every contact, of the one contest chosen: the
    // last name's answer is kept.
    static QString asked;
    static bool known = false, answer = false;
    if (!known || (!contestName.isSharedWith(asked) && contestName != asked)) {
        answer = contestName.toUpper().contains(QLatin1String("DUTCH KINGDOM"));
        asked = contestName;
        known = true;
    }
    return answer;
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAreaDigit(const QString& part) { return part.size() == 1 && isDigit(part.at(0)); }

// The letters that end a part after a digit ("ABC" of "W1ABC"), counted;
// 0 when the part ends in a digit or holds none.
qsizetype suffixLength(const QString& part)
{
    qsizetype i = part.size() - 1;
    while (i >= 0 && part.at(i).isLetter())
        --i;
    return i >= 0 && isDigit(part.at(i)) ? part.size() - 1 - i : 0;
}

// A part shaped like a call: it ends in a digit followed by letters.
bool callShaped(const QString& part) { return suffixLength(part) > 0; }

// A call read by its parts: the part that tells where the station is, and
// the lone call-area digit given after a "/" (empty when none).
struct Reading
{
    QString place;
    QString areaDigit;
};

Reading readCall(const QString& upper)
{
    Reading r;
    // A call of one part, as most are: read without being split.
    if (!upper.contains(u'/')) {
        if (upper.isEmpty() || isOperatingSuffix(upper))
            return r;
        (isAreaDigit(upper) ? r.areaDigit : r.place) = upper;
        return r;
    }
    QStringList parts;
    for (const QString& part : upper.split(u'/', Qt::SkipEmptyParts)) {
        if (isOperatingSuffix(part))
            continue;
        if (isAreaDigit(part))
            r.areaDigit = part;
        else
            parts << part;
    }
    if (parts.size() > 2)
        parts = parts.mid(0, 2);
    if (parts.size() == 2) {
        // The part that is a prefix rather than a call, else the shorter one.
        // Of two parts of one length, the one with fewer letters after its
        // digit ("VP2E" beside "W1AW"). Two parts alike in shape
        // ("VK9N/RA1T") are read as written in the recommended form, the
        // place first.
        const bool first = callShaped(parts[0]);
        const bool second = callShaped(parts[1]);
        const auto rank = [](const QString& p) { return std::pair{p.size(), suffixLength(p)}; };
        if (first != second)
            r.place = first ? parts[1] : parts[0];
        else
            r.place = rank(parts[1]) < rank(parts[0]) ? parts[1] : parts[0];
    } else {
        r.place = parts.value(0);
    }
    return r;
}

// The position (from 0) of the part's last digit after its first character:
// 2 in "WT2P", 3 in "HG19ABC", 2 in "2E0ABC"; -1 when there is none.
qsizetype lastAreaDigit(const QString& part)
{
    for (qsizetype i = part.size() - 1; i >= 1; --i)
        if (isDigit(part.at(i)))
            return i;
    return -1;
}

// The call's prefix with the given area digit in place of its own:
// "WT2P" and "9" give "WT9".
QString withAreaDigit(const QString& call, const QString& digit)
{
    const qsizetype at = lastAreaDigit(call);
    return (at < 0 ? call : call.left(at)) + digit;
}

}  // namespace

QString searchCall(const QString& call, bool wholeCall)
{
    const QString upper = call.trimmed().toUpper();
    if (wholeCall || !upper.contains(u'/'))
        return upper;
    const Reading r = readCall(upper);
    if (r.place.isEmpty())
        return QString();
    return r.areaDigit.isEmpty() ? r.place : withAreaDigit(r.place, r.areaDigit);
}

namespace {

Match searchCountryTable(const prefix::PrefixTable& table, const QString& call, bool wholeCall)
{
    const QString whole = call.trimmed().toUpper();
    const QString key = searchCall(whole, wholeCall);
    if (whole != key)
        if (const prefix::CountryRecord* rec = table.seek(whole))
            return {rec, whole};
    for (qsizetype n = key.size(); n >= 1; --n) {
        const QStringView tried = QStringView(key).left(n);
        const prefix::CountryRecord* rec = table.seek(tried);
        if (rec && (rec->Call.isEmpty() || n == key.size()))
            return {rec, n == key.size() ? key : tried.toString()};
    }
    return {nullptr, key.left(1)};
}

} // namespace

Match lookUp(const prefix::PrefixTable& table, const QString& call, bool wholeCall)
{
    // The same call asked again of the same copy of the table has the same
    // answer: the rescan's own look-up and the rule book's meet it.
    prefix::PrefixTable::LastSearch* last = table.lastSearch();
    if (last && last->held && last->wholeCall == wholeCall && last->call == call)
        return {last->rec, last->key};
    Match m = searchCountryTable(table, call, wholeCall);
    if (last)
        *last = {true, wholeCall, call, m.rec, m.key};
    return m;
}

namespace {

QString wpxPrefixWorkedOut(const QString& call)
{
    const QString upper = call.trimmed().toUpper();
    const Reading r = readCall(upper);
    if (r.place.isEmpty())
        return QString();
    const qsizetype at = lastAreaDigit(r.place);
    const QString prefix = at < 0 ? r.place.left(2) + u'0' : r.place.left(at + 1);
    return r.areaDigit.isEmpty() ? prefix : prefix.left(prefix.size() - 1) + r.areaDigit;
}

} // namespace

QString wpxPrefix(const QString& call)
{
    // The look-up and the scoring of one contact ask for the prefix of its
    // call several times, as typed and as padded for the search: the last
    // two calls asked keep their answers, each thread's its own (a tally
    // made on a thread of its own asks beside the program's thread).
    struct Asked
    {
        QString call, prefix;
        bool held = false;
    };
    static thread_local std::array<Asked, 2> asked;
    static thread_local size_t older = 0;
    for (const Asked& a : asked)
        if (a.held && a.call == call)
            return a.prefix;
    Asked& slot = asked[older];
    older = 1 - older;
    slot = {call, wpxPrefixWorkedOut(call), true};
    return slot.prefix;
}

QChar areaDigit(const QString& call) { return firstDigit(searchCall(call, false)); }

QString checkRA(const QString& call)
{
    static const QString kBlocks = QStringLiteral(",RA,RB,RC,RD,RE,RF,RG,RH,RI,RJ,RK,RM,RN,RO,RP,RU,RS,RT,RU,RV,RV,RW,"
                                                  "RX,RY,RZ,UA,UB,UC,UD,UE,UF,UG,UH,UI,4U,EM,EN,EO,UR,US,UT,UV,UW,"
                                                  "UX,UY,UZ,");
    if (call.size() < 2)
        return QStringLiteral("No");
    const QString key = u',' + call.left(2) + u',';
    return kBlocks.contains(key) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString homeCallArea(const QString& call, const HomeSwitches& switches)
{
    const QChar digit = areaDigit(call);
    if (digit.isNull())
        return QString();
    const QChar first = call.isEmpty() ? QChar() : call.at(0);
    const QString two = call.left(2);

    if ((first == u'W' || first == u'N' || first == u'A' || first == u'K')
        && !startsWithAny(two, {"KP", "A3", "KK", "A4", "KG", "A5", "KH", "A6", "AH", "A7", "AP", "A8", "AT", "A9",
                                "AX", "A2", "AM", "AN", "AO"}))
        return QStringLiteral("W") + digit;
    if (switches.ja && (first == u'J' || first == u'7' || first == u'8')
        && !startsWithAny(two, {"70", "7P", "7Q", "7S", "7X", "8P", "8Q", "8R"}))
        return QStringLiteral("JA") + digit;
    if (switches.ve
        && (first == u'V'
            || startsWithAny(two, {"CF", "XJ", "CG", "XK", "CH", "XL", "CI", "XM", "CJ", "XN", "CK", "CY", "CZ", "XO"}))
        && !startsWithAny(two, {"VK", "VP", "VQ", "VR", "VH", "VI", "VJ", "VL", "VN", "VZ", "VU", "VW"}))
        return QStringLiteral("VE") + digit;
    if (switches.vk && startsWithAny(two, {"VK", "VH", "VI", "VJ", "VL", "VN", "VZ"}))
        return QStringLiteral("VK") + digit;
    if (switches.zl && startsWithAny(two, {"ZK", "ZL", "ZM"}))
        return QStringLiteral("ZL") + digit;
    return QString();
}

}  // namespace callentity

// ---- The main window's operations ------------------------------------------

QString Kestrion::CheckRA(const QString& text) { return callentity::checkRA(text); }

void Kestrion::GetEntity(const QString& call, int mode)
{
    // A number never equals the empty text: the prefix box is left alone.
    (void)mode;
    GetEntity(call, QStringLiteral("0"));
}

namespace {

// A box of the call's details takes a text only when it holds another: the
// look-up runs more than once for one call, and setting a box's text lays
// it out again even when it stays the same.
void showEntityText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

}  // namespace

void Kestrion::GetEntity(const QString& call, const QString& noPrefix)
{
    const QString upper = call.toUpper();
    const bool wholeCall = callentity::wholeCallContest(ContestCombo->Text());
    std::optional<prefix::CountryRecord> rec;
    try {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        if (const callentity::Match m = callentity::lookUp(table, upper, wholeCall); m.rec)
            rec = *m.rec;
        table.close();
    } catch (const std::exception&) {
        // A missing or unreadable prefix table ends the look-up silently.
        return;
    }
    if (rec) {
        const bool prefix = noPrefix.isEmpty() && !EntryActive;
        if (prefix)
            showEntityText(Prefix, rec->Prefix);
        showEntityText(Entity, rec->Entity);
        WorkedEntity = Entity->text();
        QsoCols[25] = rec->Entity;
        QsoCols[51] = rec->MulAbrev;
        showEntityText(Text2, rec->ITUzone);
        showEntityText(Text4, rec->CQZone);
        // The contact being entered keeps what was found for its call.
        NoteFound(call, {Entity, Text2, Text4});
        if (prefix)
            NoteFound(call, {Prefix});
        if (QsoCols.foundFor == WorkingContact::callKey(call))
            QsoCols.found.country = rec->Name.trimmed();
        // The country box names the country of the call looked up.
        showEntityText(DispCountry, rec->Name.trimmed());
        return;
    }
    // Not in the table: the country tests, each overriding the one before.
    const QString key = callentity::searchCall(upper, wholeCall);
    if (CheckVe(key) == QLatin1String("Yes")) {
        WorkedEntity = QStringLiteral("VE");
        QsoCols[51] = QStringLiteral("NA");
    }
    if (CheckK(key) == QLatin1String("Yes")) {
        WorkedEntity = QStringLiteral("K");
        QsoCols[51] = QStringLiteral("NA");
    }
    if (CheckVK(key) == QLatin1String("Yes")) {
        WorkedEntity = QStringLiteral("VK");
        QsoCols[51] = QStringLiteral("OC");
    }
}
