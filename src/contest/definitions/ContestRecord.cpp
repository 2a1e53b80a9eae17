#include "contest/definitions/ContestRecord.h"

#include "platform/Convert.h"
#include "platform/Files.h"

#include <QFileInfo>

namespace contest {

namespace {
using K = FieldKind;

std::vector<ContestField> makeFields()
{
    std::vector<ContestField> f = {
        {"Contest", K::Text},
        // Page "Column Setup".
        {"Col7Label", K::Text}, {"Col10Label", K::Text}, {"Col11Label", K::Text}, {"Col12Label", K::Text},
        {"Col7Field", K::Text}, {"Col10Field", K::Text}, {"Col11Field", K::Text}, {"Col12Field", K::Text},
        {"Practice1", K::Text}, {"Practice2", K::Text}, {"Practice3", K::Text}, {"Practice4", K::Text},
        {"Col7A", K::YesNo}, {"Col10A", K::YesNo}, {"Col11A", K::YesNo}, {"Col12A", K::YesNo},
        {"AdvanceCol", K::Whole}, {"DXRnd", K::Whole}, {"URL", K::Text}, {"AUTORst", K::YesNo},
        {"User3", K::FlagText},
    };
    // Page " Options": the point table, row by row, band columns in the
    // editor's order (160, 80, 40, 20, 15, 10 m).
    static const char* const pointNames[] = {
        "QSOPoints", "QSOPoints8", "QSOPoints4", "QSOPoints2", "QSOPoints5", "QSOPoints0",
        "NAPoints", "NAPoints8", "NAPoints4", "NAPoints2", "NAPoints5", "NAPoints0",
        "VEPoints", "VEPoints8", "VEPoints4", "VEPoints2", "VEPoints5", "VEPoints0",
        "QSOPointsSC", "QSOPointsSC8", "QSOPointsSC4", "QSOPointsSC2", "QSOPointsSC5", "QSOPointsSC0",
    };
    for (const char* n : pointNames)
        f.push_back({n, K::Number});
    const std::vector<ContestField> options = {
        {"TMode", K::YesNo}, {"DCisMult", K::YesNo}, {"SCSCisMult", K::YesNo}, {"SCDCisMult", K::YesNo},
        {"SPisMult", K::YesNo}, {"SprintMode", K::YesNo}, {"PutCell", K::Whole}, {"UseEntity", K::YesNo},
        {"UseK", K::YesNo}, {"UseVe", K::YesNo}, {"SET", K::Text}, {"DAT", K::Text},
        {"IgnoreBand", K::YesNo}, {"UseCQTable", K::YesNo}, {"QSOMult", K::YesNo}, {"UseMember", K::YesNo},
        {"Member", K::Text}, {"MContains", K::YesNo}, {"MemberIsCountry", K::YesNo}, {"MemberIsCall", K::YesNo},
        {"MemberIsEntity", K::YesNo}, {"OnlyContinent", K::YesNo},
    };
    f.insert(f.end(), options.begin(), options.end());
    // Page "Cabrillo File Format".
    static const char* const outNames[] = {"Out1",  "Out2",  "Out3",  "Out4",  "Out5",  "Out6",  "Out7",
                                           "Out8",  "Out9",  "Out10", "Out11", "Out12", "Out13", "Out14",
                                           "Out15", "Out16", "Out17", "Out18", "Out19", "Out20"};
    for (const char* n : outNames)
        f.push_back({n, K::Text});
    static const char* const lenNames[] = {"1Len",  "2Len",  "3Len",  "4Len",  "5Len",  "6Len",  "7Len",
                                           "8Len",  "9Len",  "10Len", "11Len", "12Len", "13Len", "14Len",
                                           "15Len", "16Len", "17Len", "18Len", "19Len", "20Len"};
    for (const char* n : lenNames)
        f.push_back({n, K::Whole});
    f.push_back({"NumCols", K::Whole});
    const std::vector<ContestField> rest = {
        // Page "Cabrillo Header".
        {"CallSign", K::Text}, {"ARRLSECTION", K::Text}, {"Category", K::Text}, {"CategoryAssisted", K::Text},
        {"CategoryDxpedition", K::Text}, {"CategoryOverlay", K::Text}, {"CategoryTime", K::Text},
        {"Club", K::Text}, {"ContestName", K::Text}, {"IotaIslandName", K::Text},
        // Page "Carbrillo 2".
        {"Name", K::Text}, {"Address1", K::Text}, {"Address2", K::Text}, {"Address3", K::Text},
        {"Address4", K::Text}, {"Operators", K::Text}, {"Soapbox1", K::Text}, {"SoapBox2", K::Text},
        {"SoapBox3", K::Text}, {"SoapBox4", K::Text},
        // Page "Multipliers": the kinds, then the counting rules.
        {"DXPrefixCB", K::YesNo}, {"USAPrefixCB", K::YesNo}, {"VEProv", K::YesNo}, {"ALLPrefixCB", K::YesNo},
        {"CountyCB", K::YesNo}, {"CPrefixCB", K::YesNo}, {"CQZoneCB", K::YesNo}, {"ITUZoneCB", K::YesNo},
        {"GridCB", K::YesNo}, {"GridHF", K::YesNo}, {"ARRLRAC", K::YesNo}, {"PowerM", K::YesNo},
        {"JACall", K::YesNo}, {"VECall", K::YesNo}, {"VKCall", K::YesNo}, {"WCall", K::YesNo},
        {"ZLCall", K::YesNo}, {"RAArea", K::YesNo}, {"FirstCountry", K::YesNo}, {"FirstW", K::YesNo},
        {"MTMobileCB", K::YesNo}, {"USAStateCB", K::YesNo},
        {"Each_Band", K::YesNo}, {"User2", K::FlagText}, {"PerMode", K::YesNo}, {"TotalQSOs", K::YesNo},
        {"MYCounty", K::YesNo}, {"NoMult", K::YesNo}, {"SumMult", K::YesNo}, {"User4", K::FlagText},
        {"User5", K::FlagText}, {"PowerLow", K::Number}, {"PowerMed", K::Number}, {"PowerHigh", K::Number},
        {"NTMult", K::Whole},
        // Fields without a control in the editor.
        {"Col8Label", K::Text}, {"Col9Label", K::Text}, {"Col8Field", K::Text}, {"Col9Field", K::Text},
        {"RPLY", K::Text}, {"ContestType", K::Whole}, {"ClaimedScore", K::Text}, {"Power", K::Text},
        {"User1", K::Text},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

platform::FieldType storedType(FieldKind kind)
{
    switch (kind) {
    case K::YesNo:
        return platform::FieldType::Boolean;
    case K::Number:
        return platform::FieldType::Double;
    case K::Whole:
        return platform::FieldType::Integer;
    default:
        return platform::FieldType::Text;
    }
}
} // namespace

const std::vector<ContestField>& contestFields()
{
    static const std::vector<ContestField> fields = makeFields();
    return fields;
}

int contestFieldPosition(const QString& name)
{
    const auto& f = contestFields();
    for (size_t i = 0; i < f.size(); ++i)
        if (name.compare(QLatin1String(f[i].name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

platform::TableDef contestTable()
{
    platform::TableDef t;
    t.name = QStringLiteral("Contest");
    for (const ContestField& f : contestFields()) {
        platform::FieldDef d;
        d.name = QLatin1String(f.name);
        d.type = storedType(f.kind);
        // The member list, the web page and the comment lines may be long.
        const QString n = d.name.toUpper();
        if (n == QLatin1String("MEMBER") || n == QLatin1String("URL") || n.startsWith(QLatin1String("SOAPBOX")))
            d.type = platform::FieldType::Memo;
        t.fields << d;
    }
    t.indexes << platform::IndexDef{QStringLiteral("Contest"), {QStringLiteral("Contest")}, false, false};
    return t;
}

platform::Database openContestDatabase(const QString& path, bool create)
{
    platform::OpenOptions o;
    o.create = create;
    platform::Database db(path, o);
    if (create && !db.tableExists(QStringLiteral("Contest")))
        db.createTable(contestTable());
    return db;
}

QVariant blankValue(FieldKind kind)
{
    switch (kind) {
    case K::YesNo:
        return false;
    case K::Number:
        return 0.0;
    case K::Whole:
        return 0;
    default:
        return QString();
    }
}

QString setNameFromContestName(const QString& contestName)
{
    QString out;
    for (QChar c : contestName) {
        const ushort u = c.unicode();
        const bool keep = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!keep)
            continue;
        out += c.toUpper();
        if (out.size() == 7)
            break;
    }
    return out;
}

int columnCount(const QStringList& widths)
{
    int n = 0;
    for (int i = 0; i < widths.size(); ++i)
        if (conv::Val(widths[i]) > 0)
            n = i + 1;
    return n;
}

QStringList contestNames(platform::Database& db)
{
    // The names alone, in the order of the table's index on them (the
    // index's columns, then the order the records were added in): a walk
    // through the table would read every definition whole for its name.
    QStringList names;
    for (platform::Recordset rs =
             db.openDynaset(QStringLiteral("SELECT Contest FROM Contest ORDER BY Contest, rowid"));
         !rs.eof(); rs.MoveNext())
        names << conv::Nz(rs.field(0));
    return names;
}

} // namespace contest
