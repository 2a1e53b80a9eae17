#include "dialogs/ShortWaveFiles.h"

#include "platform/Convert.h"
#include "platform/Csv.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace shortwave {

using platform::Database;
using platform::FieldDef;
using platform::FieldType;
using platform::Recordset;

platform::TableDef table()
{
    return {QStringLiteral("ShortW"),
            {FieldDef{QStringLiteral("Country"), FieldType::Text, CountryLength},
             FieldDef{QStringLiteral("Station"), FieldType::Text, StationLength},
             FieldDef{QStringLiteral("Freq"), FieldType::Text, FreqLength},
             FieldDef{QStringLiteral("SWNotes"), FieldType::Text, 255},
             FieldDef{QStringLiteral("Mode"), FieldType::Text, ModeLength},
             // The row's own number, which the grid edits and deletes by.
             FieldDef{QStringLiteral("ID"), FieldType::Counter}},
            {{QStringLiteral("Country"), {QStringLiteral("Country"), QStringLiteral("Freq")}}}};
}

void createDatabase(const QString& path)
{
    platform::OpenOptions create;
    create.create = true;
    Database db(path, create);
    db.createTable(table());
}

QList<Station> readImport(const QString& text)
{
    QList<Station> out;
    platform::csv::Reader reader(text);
    while (!reader.atEnd()) {
        const platform::csv::Record record = reader.next();
        const QList<platform::csv::Value>& v = record.values;
        if (v.size() < 3 || v.size() > 5 || v[0].text.contains(u'*'))
            continue;
        Station s;
        s.country = v[0].text;
        s.station = v[1].text;
        s.freq = v[2].text;
        if (v.size() == 4) {
            s.mode = v[3].text;
            s.hasMode = true;
        } else if (v.size() == 5) {
            s.notes = v[3].text;
            s.mode = v[4].text;
            s.hasMode = s.hasNotes = true;
        }
        out << s;
    }
    return out;
}

ImportResult importStations(Database& db, const QList<Station>& stations)
{
    ImportResult result;
    db.BeginTrans();
    try {
        for (const Station& s : stations) {
            // Cut to its length without surrounding blanks, also where the
            // cut falls among blanks, so that a stored value reads back as itself.
            const auto stored = [](const QString& v, int length) { return v.trimmed().left(length).trimmed(); };
            const QString country = stored(s.country, CountryLength);
            const QString freq = stored(s.freq, FreqLength);
            const QString station = stored(s.station, StationLength);
            const QString mode = stored(s.mode, ModeLength);
            // The first row of the pair in index order is the one rewritten,
            // as a seek on the index finds it.
            QString set = QStringLiteral("Station = ?");
            QVariantList params{station};
            if (s.hasMode) {
                set += QStringLiteral(", Mode = ?");
                params << mode;
            }
            if (s.hasNotes) {
                set += QStringLiteral(", SWNotes = ?");
                params << s.notes;
            }
            params << country << freq;
            const int changed = db.execute(
                QStringLiteral("UPDATE ShortW SET ") + set +
                    QStringLiteral(" WHERE rowid = (SELECT rowid FROM ShortW WHERE Country = ? AND Freq = ? "
                                   "ORDER BY rowid LIMIT 1)"),
                params);
            if (changed > 0) {
                ++result.updated;
                continue;
            }
            db.execute(QStringLiteral("INSERT INTO ShortW (Country, Station, Freq, SWNotes, Mode) VALUES (?, ?, ?, ?, ?)"),
                       {country, station, freq, s.hasNotes ? QVariant(s.notes) : QVariant(),
                        s.hasMode ? QVariant(mode) : QVariant()});
            ++result.added;
        }
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
    return result;
}

QString exportText(Database& db)
{
    Recordset rs = db.openTable(QStringLiteral("ShortW"));
    rs.MoveLast();
    const int count = rs.RecordCount();
    rs.MoveFirst();
    QString out;
    const char* fields[] = {"Country", "Station", "Freq", "SWNotes", "Mode"};
    for (int k = 0; k < count && !rs.eof(); ++k) {
        QStringList values;
        for (const char* f : fields)
            values << platform::csv::field(conv::Nz(rs.field(QLatin1String(f))));
        out += values.join(u',') + QStringLiteral("\r\n");
        rs.MoveNext();
    }
    return out;
}

QString convertUpdate(const QByteArray& data)
{
    QString out;
    const qsizetype records = data.size() / UpdateRecordLength;
    for (qsizetype r = 1; r < records; ++r) {
        const QByteArray record = data.mid(r * UpdateRecordLength, UpdateRecordLength);
        const auto at = [&](int position, int length) {
            return platform::fromFileText(record.mid(position - 1, length)).trimmed();
        };
        const QString country = at(47, 20);
        QString station = at(69, 26);
        if (station.startsWith(QLatin1String("G ")))
            station.remove(0, 2);
        // A leading lower-case letter (or any byte above 'z'): what the
        // update file puts before a name that is not one.
        if (!station.isEmpty() && static_cast<unsigned char>(platform::toFileText(station.left(1)).at(0)) > 96)
            station.remove(0, 1);
        const QString freq = at(115, 14);
        if (conv::Val(freq) > 2000)
            out += platform::csv::quoted(country) + u',' + platform::csv::quoted(station) + u',' +
                   platform::csv::quoted(freq) + QStringLiteral("\r\n");
    }
    return out;
}

} // namespace shortwave
