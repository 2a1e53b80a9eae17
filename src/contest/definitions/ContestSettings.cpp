#include "contest/definitions/ContestSettings.h"

#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <optional>

namespace contest {

namespace {

// One field of the current record, or nothing when the field is missing,
// Null or unreadable.
std::optional<QVariant> fieldOf(const platform::Recordset& rs, const QString& name)
{
    try {
        if (rs.fieldIndex(name) < 0)
            return std::nullopt;
        QVariant v = rs.field(name);
        if (conv::IsNull(v))
            return std::nullopt;
        return v;
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

// A truth value as the original engine converted it; nothing when the value
// is no truth value.
std::optional<int16_t> truthOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? kTrue : kFalse;
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return kTrue;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return kFalse;
    if (conv::IsNumeric(t))
        return conv::Val(t) != 0 ? kTrue : kFalse;
    return std::nullopt;
}

void readTruth(const platform::Recordset& rs, const char* name, int16_t& target)
{
    if (auto v = fieldOf(rs, QLatin1String(name)))
        if (auto t = truthOf(*v))
            target = *t;
}

void readWhole(const platform::Recordset& rs, const char* name, int16_t& target)
{
    if (auto v = fieldOf(rs, QLatin1String(name))) {
        try {
            target = conv::CInt(v->toString().trimmed());
        } catch (const platform::RuntimeError&) {
        }
    }
}

void readNumber(const platform::Recordset& rs, const char* name, double& target)
{
    if (auto v = fieldOf(rs, QLatin1String(name))) {
        const QString t = v->toString().trimmed();
        if (conv::IsNumeric(t))
            target = conv::Val(t);
    }
}

void readText(const platform::Recordset& rs, const char* name, QString& target)
{
    if (auto v = fieldOf(rs, QLatin1String(name)))
        target = v->toString();
}

// A text read only when the field holds at least one character.
void readTextIfAny(const platform::Recordset& rs, const char* name, QString& target)
{
    if (auto v = fieldOf(rs, QLatin1String(name)); v && !v->toString().isEmpty())
        target = v->toString();
}

struct PointField
{
    const char* name;
    double* value;
};

} // namespace

void applyContestRecord(const platform::Recordset& rs, const SettingsRequest& request)
{
    LoadedContest = request.contestName;
    LoadedCabrilloName.clear();
    readText(rs, "ContestName", LoadedCabrilloName);
    // Step 4: what a new contest starts from.
    for (QString* s : {&Col7Label, &Col8Label, &Col9Label, &Col10Label, &Col11Label, &Col12Label, &Col7Field,
                       &Col8Field, &Col9Field, &Col10Field, &Col11Field, &Col12Field, &SET})
        s->clear();
    QSOPoints = NAPoints = VEPoints = 0;
    PutCell = ContestType = 0;
    AutoRSTOn = request.autoRstSetting;

    // 5.1
    if (auto v = fieldOf(rs, QStringLiteral("AUTORst")))
        if (truthOf(*v).value_or(kFalse) == kTrue)
            AutoRSTOn = kFalse;
    // 5.2: headings, then store fields, each only when not empty.
    const std::pair<const char*, QString*> labels[] = {
        {"Col7Label", &Col7Label},   {"Col8Label", &Col8Label},   {"Col9Label", &Col9Label},
        {"Col10Label", &Col10Label}, {"Col11Label", &Col11Label}, {"Col12Label", &Col12Label},
        {"Col7Field", &Col7Field},   {"Col8Field", &Col8Field},   {"Col9Field", &Col9Field},
        {"Col10Field", &Col10Field}, {"Col11Field", &Col11Field}, {"Col12Field", &Col12Field}};
    for (const auto& [name, target] : labels)
        readTextIfAny(rs, name, *target);
    // 5.3: the copies, read again without a test.
    readText(rs, "Col7Field", Col7FieldCopy);
    readText(rs, "Col10Field", Col10FieldCopy);
    readText(rs, "Col11Field", Col11FieldCopy);
    readText(rs, "Col12Field", Col12FieldCopy);
    // 5.4: the Info column.
    const QString* fields[] = {&Col7Field, &Col8Field, &Col9Field, &Col10Field, &Col11Field, &Col12Field};
    InfoCol = 11;
    for (int n = 7; n <= 12; ++n)
        if (*fields[n - 7] == QLatin1String("Info"))
            InfoCol = static_cast<int16_t>(n);
    if (request.comboText.contains(QLatin1String("U.S")))
        InfoCol = 10;
    // 5.5: the locator column.
    GridColumn = 10;
    for (int n = 7; n <= 12; ++n)
        if (fields[n - 7]->trimmed() == QLatin1String("Grid"))
            GridColumn = static_cast<int16_t>(n);
    // 5.6, 5.7
    if (!request.keepDisplays)
        NTMult = 1;
    Practice1.clear();
    Practice2.clear();
    Practice3.clear();
    Practice4.clear();
    if (!request.keepDisplays)
        PowerM = kTrue;
    PowerLow.clear();
    PowerMed.clear();
    PowerHigh.clear();
    // 5.8 to 5.11
    readTruth(rs, "DXPrefixCB", DXPrefixCB);
    readTruth(rs, "CPrefixCB", CPrefixCB);
    readTruth(rs, "ALLPrefixCB", ALLPrefixCB);
    ALLPrefixCopy = ALLPrefixCB;
    readTruth(rs, "USAStateCB", USAStateCB);
    readTruth(rs, "USAPrefixCB", USAPrefixCB);
    readTruth(rs, "CountyCB", CountyCB);
    readTruth(rs, "VEProv", VEProv);
    readTruth(rs, "CQZoneCB", CQZoneCB);
    readTruth(rs, "ITUZoneCB", ITUZoneCB);
    readTruth(rs, "NoMult", NoMult);
    UseMember = kFalse;
    readTruth(rs, "MYCounty", MYCounty);
    if (auto v = fieldOf(rs, QStringLiteral("NTMult")); v && !v->toString().isEmpty()) {
        try {
            NTMult = conv::CInt(conv::Val(v->toString()));
        } catch (const platform::RuntimeError&) {
        }
    }
    if (NTMult == 0)
        NTMult = 1;
    if (auto v = fieldOf(rs, QStringLiteral("DXRnd"))) {
        try {
            DXRnd = conv::CInt(conv::Val(v->toString()));
        } catch (const platform::RuntimeError&) {
        }
    }
    readTruth(rs, "MTMobileCB", MTMobileCB);
    readTruth(rs, "GridCB", GridCB);
    readTruth(rs, "GridHF", GridHF);
    readTruth(rs, "ARRLRAC", ARRLRAC);
    readTruth(rs, "Col7A", Col7A);
    readTruth(rs, "Col10A", Col10A);
    readTruth(rs, "Col11A", Col11A);
    readTruth(rs, "Col12A", Col12A);
    readWhole(rs, "AdvanceCol", AdvanceCol);
    readTruth(rs, "Each_Band", Each_Band);
    // 5.12: the member list is framed by commas so that a rule finds an
    // entry by searching for "," + entry + ",". Only a list read now is
    // framed; a list kept from the previous contest is framed already.
    if (auto v = fieldOf(rs, QStringLiteral("Member"))) {
        Member = v->toString();
        if (!Member.trimmed().isEmpty())
            Member = QLatin1Char(',') + Member + QLatin1Char(',');
    }
    readTruth(rs, "OnlyContinent", OnlyContinent);
    readTruth(rs, "UseVe", UseVe);
    readTruth(rs, "MemberIsCountry", MemberIsCountry);
    readTruth(rs, "MemberIsCall", MemberIsCall);
    readTruth(rs, "MemberIsEntity", MemberIsEntity);
    readTruth(rs, "DCisMult", DCisMult);
    readTruth(rs, "SCDCisMult", SCDCisMult);
    readTruth(rs, "SCSCisMult", SCSCisMult);
    readTruth(rs, "SPisMult", SPisMult);
    readTruth(rs, "MContains", MContains);
    // 5.13
    readTextIfAny(rs, "Practice1", Practice1);
    readTextIfAny(rs, "Practice2", Practice2);
    readTextIfAny(rs, "Practice3", Practice3);
    readTextIfAny(rs, "Practice4", Practice4);
    if (auto v = fieldOf(rs, QStringLiteral("PowerM")); v && !v->toString().isEmpty())
        if (auto t = truthOf(*v))
            PowerM = *t;
    readTextIfAny(rs, "PowerLow", PowerLow);
    readTextIfAny(rs, "PowerMed", PowerMed);
    readTextIfAny(rs, "PowerHigh", PowerHigh);
    // 5.14
    readTruth(rs, "TMode", TMode);
    readTruth(rs, "SumMult", SumMult);
    readTruth(rs, "PerMode", PerMode);
    readNumber(rs, "QSOPoints", QSOPoints);
    readNumber(rs, "NAPoints", NAPoints);
    readNumber(rs, "VEPoints", VEPoints);
    readText(rs, "SET", SET);
    readText(rs, "DAT", DAT);
    readWhole(rs, "PutCell", PutCell);
    readWhole(rs, "ContestType", ContestType);
    readNumber(rs, "QSOPointsSC", QSOPointsSC);
    const PointField otherBands[] = {
        {"QSOPoints8", &QSOPoints8}, {"NAPoints8", &NAPoints8}, {"VEPoints8", &VEPoints8}, {"QSOPointsSC8", &QSOPointsSC8},
        {"QSOPoints4", &QSOPoints4}, {"NAPoints4", &NAPoints4}, {"VEPoints4", &VEPoints4}, {"QSOPointsSC4", &QSOPointsSC4},
        {"QSOPoints2", &QSOPoints2}, {"NAPoints2", &NAPoints2}, {"VEPoints2", &VEPoints2}, {"QSOPointsSC2", &QSOPointsSC2},
        {"QSOPoints5", &QSOPoints5}, {"NAPoints5", &NAPoints5}, {"VEPoints5", &VEPoints5}, {"QSOPointsSC5", &QSOPointsSC5},
        {"QSOPoints0", &QSOPoints0}, {"NAPoints0", &NAPoints0}, {"VEPoints0", &VEPoints0}, {"QSOPointsSC0", &QSOPointsSC0},
    };
    for (const PointField& p : otherBands)
        readNumber(rs, p.name, *p.value);
    // 5.15
    readTruth(rs, "JACall", JACall);
    readTruth(rs, "VECall", VECall);
    readTruth(rs, "VKCall", VKCall);
    readTruth(rs, "WCall", WCall);
    readTruth(rs, "ZLCall", ZLCall);
    readTruth(rs, "UseEntity", UseEntity);
    readText(rs, "User5", User5);
    // User2 and User4 are on only for exactly "True".
    if (auto v = fieldOf(rs, QStringLiteral("User2")))
        User2 = v->toString() == QLatin1String("True") ? kTrue : kFalse;
    if (auto v = fieldOf(rs, QStringLiteral("User4")))
        User4 = v->toString() == QLatin1String("True") ? kTrue : kFalse;
    readTruth(rs, "UseK", UseK);
    readTruth(rs, "RAArea", RAArea);
    readTruth(rs, "FirstCountry", FirstCountry);
    readTruth(rs, "FirstW", FirstW);
    readTruth(rs, "UseCQTable", UseCQTable);
    readTruth(rs, "QSOMult", QSOMult);
    readTruth(rs, "TotalQSOs", TotalQSOs);
    readTruth(rs, "SprintMode", SprintMode);
    // Step 7: Each_Band a second time, as -1/0: the dupe rule's band. A
    // contest that scores a station on each band but counts its multipliers
    // once ("Points Only on each band") takes repeats on another band too.
    readTruth(rs, "Each_Band", DupeEachBand);
    if (User2)
        DupeEachBand = kTrue;
}

int16_t stateColumnFor(const QString& col7, const QString& col10, const QString& col11, const QString& col12,
                       int advanceCol)
{
    const std::pair<int, QString> headings[] = {
        {7, col7.toUpper()}, {10, col10.toUpper()}, {11, col11.toUpper()}, {12, col12.toUpper()}};
    int16_t column = 0;
    for (const char* keyword : {"STATE", "RAC", "PREFIX", "SECTION"})
        for (const auto& [n, heading] : headings)
            if (heading.contains(QLatin1String(keyword)) && advanceCol >= n)
                column = static_cast<int16_t>(n);
    return column;
}

int16_t gridLengthFor(const QString& contestName)
{
    static const char* const sixCharacterContests[] = {
        "50 Mhz Spring Sprint",         "50MHz Open Cumulative Contest", "NAC 50 Mhz (NAC)",
        "10 Meter NRAU Activity (NAC)", "Digital Pentathlon",            "SSA Manadstest",
        "SSA Portabeltest",
        // The grid rules know the spring sprint by "50 MHZ SPRING" in capitals,
        // which the spelling above does not hold: the name the definition
        // ships under.
        "50 MHZ SPRING Sprint"};
    for (const char* name : sixCharacterContests)
        if (contestName == QLatin1String(name))
            return 6;
    return 4;
}

void applyContestNameRules(const SettingsRequest& request)
{
    // Stations in South America score the "KING OF SPAIN" contest by a table
    // of their own.
    if (request.comboText.toUpper().contains(QLatin1String("KING OF SPAIN")) && request.ownCallInSouthAmerica
        && request.ownCallInSouthAmerica()) {
        for (double* low : {&QSOPoints, &QSOPoints8, &QSOPoints4, &NAPoints, &NAPoints8, &NAPoints4, &VEPoints,
                            &VEPoints8, &VEPoints4})
            *low = 6;
        QSOPointsSC = QSOPointsSC8 = QSOPointsSC4 = 5;
        for (double* high : {&QSOPoints2, &QSOPoints5, &QSOPoints0, &NAPoints2, &NAPoints5, &NAPoints0, &VEPoints2,
                             &VEPoints5, &VEPoints0})
            *high = 3;
        QSOPointsSC2 = QSOPointsSC5 = QSOPointsSC0 = 2;
    }
    StateColumn = stateColumnFor(Col7Label, Col10Label, Col11Label, Col12Label, AdvanceCol);
    GridLength = gridLengthFor(request.comboText);
}

SettingsResult loadContestSettings(const QString& path, const SettingsRequest& request)
{
    SettingsResult result;
    StateColumn = 0;
    try {
        platform::Database db = openContestDatabase(path, true);
        platform::Recordset rs = db.openTable(QStringLiteral("Contest"));
        rs.setIndex(QStringLiteral("Contest"));
        rs.seek(QStringLiteral("="), request.contestName);
        if (rs.noMatch())
            result.outcome = SettingsOutcome::RecordMissing;
        else
            applyContestRecord(rs, request);
    } catch (const platform::RuntimeError& e) {
        result.outcome = SettingsOutcome::DatabaseUnreadable;
        result.error = e.description();
    }
    applyContestNameRules(request);
    return result;
}

} // namespace contest
