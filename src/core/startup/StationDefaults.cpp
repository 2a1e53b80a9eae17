#include "core/startup/StationDefaults.h"

#include "core/startup/SettingsFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/db/Database.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace stationdefaults {

QString longitudeWest(const QString& longitude)
{
    if (!longitude.contains(u'-'))
        return QStringLiteral("-") + longitude.trimmed();
    return longitude.mid(1, 5);
}

namespace {

qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString realTimeAdifName(const QString& logPath)
{
    const qsizetype nameStart = lastSeparator(logPath) + 1;
    const qsizetype dot = logPath.indexOf(u'.', nameStart);
    if (dot < 0)
        return logPath + QStringLiteral(".ADI");
    return logPath.left(dot + 1) + QStringLiteral("ADI");
}

bool endsWithSeparator(const QString& folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\');
}

QString spotFolder(const QString& typed)
{
    QString folder = typed.trimmed();
    if (!folder.isEmpty() && !endsWithSeparator(folder))
        folder += u'/';
    return folder;
}

QString folderOf(const QString& path)
{
    const qsizetype at = lastSeparator(path);
    return at < 0 ? QString() : path.left(at + 1);
}

void readSpotSettings(const QString& iniPath)
{
    std::vector<settings::Line> lines;
    if (!settings::readFile(platform::resolveCase(iniPath), lines))
        return;
    for (const settings::Line& line : lines) {
        if (settings::containsKey(line.upper, QStringLiteral("AUTODELSPOTS=YES")))
            AutoDeleteWorkedSpots = kTrue;
        if (settings::containsKey(line.upper, QStringLiteral("AUTODELSPOTS=NO")))
            AutoDeleteWorkedSpots = kFalse;
        if (auto v = settings::valueOf(line, QStringLiteral("SPOTPATH="));
            v && settings::containsKey(line.upper, QStringLiteral("SPOTPATH=")))
            SpotPath = spotFolder(*v);
    }
}

const std::array<DigitalPreset, 9>& digitalPresets()
{
    static const std::array<DigitalPreset, 9> table{{
        {"Set MMTTY Defaults", "MMTTY", "", "{F9}", "{F9}", "", ".1", ".1", false, false},
        {"Set HAMSCOPE Defaults", "HAMSCOPE", "", "{F9}", "{F9}", "", ".2", ".2", false, true},
        {"Set DIGIPAN Defaults", "DIGIPAN", "", "{F9}", "{F9}", "", ".1", ".1", true, false},
        {"Set Ham Radio Deluxe PSK31", "HRD PSK31", "", "{F1}", "{F1}", "", ".1", ".1", true, false},
        {"Set  QVK RTTY/Digital  Defaults", "QVKRTTY", "", "{F9}", "{F9}", "", ".05", ".05", false, false},
        {"Set Hellschreiber Defaults", "HELLSCHREIBER", "", "", "{ENTER}", "", ".05", ".05", false, false},
        {"Set MixW Defaults", "MixW", "", "{F9}", "{F10}", "", ".05", ".05", false, false},
        {"Set FLdigi Defaults", "FLDigi", "", "^T", "^r", "", ".2", ".2", false, false},
        {"Set MULTIPSK Defaults", "MULTIPSK", "", "{ESC}", "{ESC}", "", ".2", ".2", false, false},
    }};
    return table;
}

namespace {

// Copies a file through a temporary file renamed over the target.
bool copyOver(const QString& from, const QString& to, QString* error)
{
    QFile source(platform::resolveCase(from));
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        if (error)
            *error = source.errorString();
        return false;
    }
    source.close();
    return platform::writeFileAtomic(platform::resolveCase(to), bytes, error);
}

} // namespace

bool saveLastVersion(const QString& iniPath, QString* error)
{
    return copyOver(iniPath, lastVersionFile(), error);
}

bool restoreLastVersion(const QString& iniPath, QString* error)
{
    if (error)
        error->clear();
    if (!platform::existsNoCase(lastVersionFile()))
        return false;
    return copyOver(lastVersionFile(), iniPath, error);
}

namespace {

platform::TableDef stationTable()
{
    using platform::FieldType;
    return {QStringLiteral("STATION"),
            {{QStringLiteral("Operator"), FieldType::Text, 50},
             {QStringLiteral("Name"), FieldType::Text, 255},
             {QStringLiteral("Address1"), FieldType::Text, 255},
             {QStringLiteral("Address2"), FieldType::Text, 255},
             {QStringLiteral("Address3"), FieldType::Text, 255},
             {QStringLiteral("Address4"), FieldType::Text, 255}},
            {{QStringLiteral("Operator"), {QStringLiteral("Operator")}}}};
}

} // namespace

std::optional<TooLongField> tooLongForStation(const StationRecord& record)
{
    QList<platform::FieldInfo> fields;
    for (const platform::FieldDef& f : stationTable().fields)
        fields.append({f.name, f.type, f.size, false, {}});
    if (QFileInfo::exists(platform::resolveCase(stationDatabase()))) {
        try {
            platform::OpenOptions options;
            options.readOnly = true;
            platform::Database db(stationDatabase(), options);
            if (db.tableExists(QStringLiteral("STATION")))
                fields = db.fields(QStringLiteral("STATION"));
            db.close();
        } catch (const platform::RuntimeError&) {
        }
    }
    const std::pair<const char*, const QString*> values[] = {
        {"Operator", &record.call},         {"Name", &record.name},
        {"Address1", &record.address1},     {"Address2", &record.address2},
        {"Address3", &record.address3},     {"Address4", &record.address4},
    };
    for (const auto& [name, value] : values)
        for (const platform::FieldInfo& f : fields)
            if (f.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && f.type == platform::FieldType::Text
                && f.size > 0 && value->size() > f.size)
                return TooLongField{QString::fromLatin1(name), f.size, value->size()};
    return std::nullopt;
}

bool isZone(const QString& text, int highest)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    if (t.size() > 4 || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int zone = t.toInt();
    return zone >= 1 && zone <= highest;
}

std::optional<PositionOffGrid> positionOffGrid(const QString& latitude, const QString& longitude,
                                               const QString& grid)
{
    const QString g = grid.trimmed().toUpper();
    if (g.size() < 4 || g[0] < u'A' || g[0] > u'R' || g[1] < u'A' || g[1] > u'R' || !g[2].isDigit() || !g[3].isDigit())
        return std::nullopt;
    bool latOk = false, lonOk = false;
    const double lat = latitude.trimmed().toDouble(&latOk);
    const double lon = longitude.trimmed().toDouble(&lonOk);
    if (!latOk || !lonOk)
        return std::nullopt;
    PositionOffGrid off;
    off.west = (g[0].unicode() - u'A') * 20.0 - 180 + (g[2].unicode() - u'0') * 2.0;
    off.south = (g[1].unicode() - u'A') * 10.0 - 90 + (g[3].unicode() - u'0');
    off.longitudeOff = lon < off.west - 2 || lon > off.west + 4;
    off.latitudeOff = lat < off.south - 1 || lat > off.south + 2;
    if (!off.latitudeOff && !off.longitudeOff)
        return std::nullopt;
    return off;
}

void writeStationRecord(const StationRecord& record)
{
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(stationDatabase(), options);
    if (!db.tableExists(QStringLiteral("STATION")))
        db.createTable(stationTable());
    platform::Recordset rs = db.openTable(QStringLiteral("STATION"));
    if (!record.call.isEmpty()) {
        rs.setIndex(QStringLiteral("Operator"));
        rs.seek(QStringLiteral("="), record.call);
        if (rs.noMatch())
            rs.AddNew();
        else
            rs.Edit();
        rs.setField(QStringLiteral("Operator"), record.call);
        rs.setField(QStringLiteral("Name"), record.name);
        rs.setField(QStringLiteral("Address1"), record.address1);
        rs.setField(QStringLiteral("Address2"), record.address2);
        rs.setField(QStringLiteral("Address3"), record.address3);
        rs.setField(QStringLiteral("Address4"), record.address4);
        rs.Update();
    }
    // Errors while closing are of no consequence: the record is stored.
    try {
        rs.Close();
    } catch (const std::exception&) {
    }
    try {
        db.close();
    } catch (const std::exception&) {
    }
}

} // namespace stationdefaults
