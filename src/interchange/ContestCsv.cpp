#include "interchange/ContestCsv.h"

#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

namespace contestcsv {

namespace {

using contest::FieldKind;
using platform::csv::Record;
using platform::csv::Value;

const QString kNull = QStringLiteral("Null");

// The kind of a column's field.
FieldKind kindOf(const QString& column)
{
    const int pos = contest::contestFieldPosition(column);
    return pos < 0 ? FieldKind::Text : contest::contestFields()[size_t(pos)].kind;
}

// A stored value in its display form, without quotes; Null is not asked for.
QString displayForm(FieldKind kind, const QVariant& v)
{
    switch (kind) {
    case FieldKind::YesNo:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Number:
    case FieldKind::Whole:
        return conv::Str(v.toDouble());
    default:
        return v.toString();
    }
}

} // namespace

const QStringList& columns()
{
    static const QStringList list = {
    "Contest", "Col7Label", "Col8Label", "Col9Label", "Col10Label", "Col11Label",
    "Col12Label", "Col7Field", "Col8Field", "Col9Field", "Col10Field", "Col11Field",
    "Col12Field", "QSOPoints", "NAPoints", "VEPoints", "RPLY", "PutCell",
    "SET", "IotaIslandName", "DAT", "ContestType", "Out1", "Out2",
    "Out3", "Out4", "Out5", "Out6", "Out7", "Out8",
    "Out9", "Out10", "Out11", "Out12", "Out13", "Out14",
    "Out15", "NumCols", "1Len", "2Len", "3Len", "4Len",
    "5Len", "6Len", "7Len", "8Len", "9Len", "10Len",
    "11Len", "12Len", "13Len", "14Len", "15Len", "CallSign",
    "ARRLSECTION", "Category", "CategoryAssisted", "CategoryDxpedition", "CategoryOverlay", "CategoryTime",
    "ClaimedScore", "ContestName", "Name", "Address1", "Address2", "Address3",
    "Address4", "Operators", "Soapbox1", "SoapBox2", "SoapBox3", "SoapBox4",
    "Club", "Power", "QSOPoints8", "QSOPoints4", "QSOPoints2", "QSOPoints5",
    "QSOPoints0", "NAPoints8", "NAPoints4", "NAPoints5", "NAPoints0", "VEPoints8",
    "VEPoints4", "VEPoints5", "VEPoints0", "NAPoints2", "SprintMode", "QSOPointsSC",
    "QSOPointsSC8", "QSOPointsSC4", "QSOPointsSC2", "QSOPointsSC5", "QSOPointsSC0", "DXPrefixCB",
    "CPrefixCB", "ALLPrefixCB", "USAStateCB", "CountyCB", "VEProv", "CQZoneCB",
    "ITUZoneCB", "MTMobileCB", "GridCB", "ARRLRAC", "Out16", "Out17",
    "Out18", "Out19", "Out20", "16Len", "17Len", "18Len",
    "19Len", "20Len", "Col7A", "Col10A", "Col11A", "Col12A",
    "AdvanceCol", "IgnoreBand", "User1", "User2", "User3", "User4",
    "User5", "Each_Band", "Practice1", "Practice2", "Practice3", "Practice4",
    "PowerLow", "PowerMed", "PowerHigh", "TMode", "SumMult", "PerMode",
    "UseCQTable", "QSOMult", "TotalQSOs", "JACall", "VECall", "VKCall",
    "WCall", "ZLCall", "UseEntity", "DXRnd", "NTMult", "MYCounty",
    "UseMember", "RAArea", "NoMult", "FirstCountry", "UseK", "Member",
    "OnlyContinent", "URL", "MemberIsCountry", "MemberIsEntity", "MemberIsCall", "UseVe",
    "DCisMult", "SCDCisMult", "SCSCisMult", "SPisMult", "MContains", "FirstW",
    "GridHF", "USAPrefixCB", "PowerM", "VEPoints2", "AUTORst",
    };
    return list;
}

QString headerLine()
{
    QString line;
    for (const QString& c : columns())
        line += c + u',';
    return line;
}

QString recordLine(const platform::Recordset& rs, bool fullLayout)
{
    const QStringList& cols = columns();
    const int count = fullLayout ? int(cols.size()) : kShortColumns;
    QString line;
    for (int i = 0; i < count; ++i) {
        const FieldKind kind = kindOf(cols[i]);
        QVariant v;
        bool read = true;
        try {
            v = rs.field(cols[i]);
        } catch (const platform::RuntimeError&) {
            read = false;
        }
        QString text;
        if (!read) {
            text = fullLayout ? QString() : QStringLiteral("\"\"");
        } else if (conv::IsNull(v)) {
            text = kNull;
        } else if (fullLayout) {
            const QString shown = displayForm(kind, v);
            if (kind == FieldKind::Number || kind == FieldKind::Whole)
                text = shown + u' ';
            else if (shown == kNull)
                text = platform::csv::quoted(shown);
            else
                text = platform::csv::field(shown);
        } else {
            QString shown = displayForm(kind, v).trimmed();
            if (cols[i] == QLatin1String("Name"))
                shown = shown.left(40);
            text = platform::csv::quoted(shown);
        }
        if (fullLayout)
            line += text + u',';
        else
            line += (i == 0 ? QString() : QStringLiteral(",")) + text;
    }
    return line;
}

bool isHeader(const Record& record)
{
    const QStringList& cols = columns();
    const qsizetype n = record.values.size();
    if (n != cols.size() && !(n == cols.size() + 1 && record.values.last().text.trimmed().isEmpty()))
        return false;
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (record.values[i].text.trimmed().compare(cols[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool fitsLayout(const Record& record)
{
    const qsizetype n = record.values.size();
    return n == kShortColumns || n == columns().size() || n == columns().size() + 1;
}

FieldValue readValue(FieldKind kind, const Value& value)
{
    if (!value.quoted && value.text == kNull)
        return {true, QVariant()};
    switch (kind) {
    case FieldKind::YesNo: {
        const QString t = value.text.trimmed().toUpper();
        if (t == QLatin1String("TRUE") || t == QLatin1String("YES") || t == QLatin1String("-1"))
            return {true, true};
        if (t == QLatin1String("FALSE") || t == QLatin1String("NO") || t == QLatin1String("0"))
            return {true, false};
        return {false, QVariant()};
    }
    case FieldKind::Number:
    case FieldKind::Whole: {
        // Files written under a decimal-comma locale hold "2,5".
        QString t = value.text;
        if (!t.contains(u'.'))
            t.replace(u',', u'.');
        const double n = conv::Val(t);
        if (kind == FieldKind::Whole)
            return {true, int(conv::CInt(n))};
        return {true, n};
    }
    default:
        return {true, value.text};
    }
}

} // namespace contestcsv
