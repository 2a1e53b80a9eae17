// Entity, zones and home-country class of a call sign, and the main window's
// operations that spread them into its fields.
#include "contest/CallEntity.h"

#include "contest/ContestState.h"
#include "contest/LookupState.h"
#include "contest/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"

#include <QStringList>
#include <exception>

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
    static const QStringList kSuffixes{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("MM"),
                                       QStringLiteral("AM"), QStringLiteral("QRP")};
    if (kSuffixes.contains(part))
        return true;
    return part.size() == 1 && part.at(0) >= u'0' && part.at(0) <= u'9';
}

QString searchCall(const QString& call, bool wholeCall)
{
    const QString upper = call.toUpper();
    if (wholeCall || !upper.contains(u'/'))
        return upper;
    QStringList kept;
    for (const QString& part : upper.split(u'/'))
        if (!part.isEmpty() && !isOperatingSuffix(part))
            kept << part;
    if (kept.size() <= 1)
        return kept.value(0);
    // A prefix and a call: the part after the first "/" decides.
    return kept.mid(1).join(u'/').left(10);
}

std::optional<prefix::CountryRecord> findEntity(const prefix::PrefixTable& table, const QString& call,
                                                const QString& contestName)
{
    const bool wholeCall = contestName.toUpper().contains(QLatin1String("DUTCH KINGDOM"));
    const QString key = searchCall(call, wholeCall);
    for (int i = static_cast<int>(key.size()); i >= 1; --i)
        if (const prefix::CountryRecord* rec = table.seek(key.left(i)))
            return *rec;
    return std::nullopt;
}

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
    const QChar digit = firstDigit(call);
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

void Kestrion::GetEntity(const QString& call, const QString& noPrefix)
{
    const QString upper = call.toUpper();
    std::optional<prefix::CountryRecord> rec;
    try {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        rec = callentity::findEntity(table, upper, ContestCombo->Text());
        table.close();
    } catch (const std::exception&) {
        // A missing or unreadable prefix table ends the look-up silently.
        return;
    }
    if (rec) {
        if (noPrefix.isEmpty() && !EntryActive)
            Prefix->setText(rec->Prefix);
        Entity->setText(rec->Entity);
        WorkedEntity = Entity->text();
        QsoCols[25] = rec->Entity;
        QsoCols[51] = rec->MulAbrev;
        Text2->setText(rec->ITUzone);
        Text4->setText(rec->CQZone);
        return;
    }
    // Not in the table: the country tests, each overriding the one before.
    const bool wholeCall = ContestCombo->Text().toUpper().contains(QLatin1String("DUTCH KINGDOM"));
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
