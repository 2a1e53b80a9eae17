#include "contest/CtyImport.h"

#include "platform/Database.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace cty {

namespace {

// The text between an opening and a closing mark, removed from the token.
QString takeOverride(QString& token, QChar open, QChar closeMark)
{
    const int a = static_cast<int>(token.indexOf(open));
    if (a < 0)
        return QString();
    const int b = static_cast<int>(token.indexOf(closeMark, a + 1));
    if (b < 0)
        return QString();
    const QString inner = token.mid(a + 1, b - a - 1);
    token.remove(a, b - a + 1);
    return inner;
}

// The eight header fields of an entity record ("Name: 14: 28: EU: ...:
// DL:") and the prefix list after them; false when the text is no record.
bool splitRecord(const QString& record, QStringList& header, QString& list)
{
    header.clear();
    qsizetype from = 0;
    for (int i = 0; i < 8; ++i) {
        const qsizetype colon = record.indexOf(u':', from);
        if (colon < 0)
            return false;
        header << record.mid(from, colon - from).trimmed();
        from = colon + 1;
    }
    list = record.mid(from);
    bool zonesOk = false;
    header[1].toInt(&zonesOk);
    return zonesOk && !header[0].isEmpty() && !header[7].isEmpty();
}

} // namespace

ImportResult parseCtyDat(const QString& text)
{
    ImportResult result;
    QList<prefix::CountryRecord> exact;
    QSet<QString> keys;
    auto add = [&](QList<prefix::CountryRecord>& list, prefix::CountryRecord r) {
        const QString k = r.Prefix.toUpper();
        if (keys.contains(k)) {
            ++result.duplicates;
            return;
        }
        keys.insert(k);
        list.append(std::move(r));
    };
    // Prefixes of every entity go in before any exact call.
    QList<std::pair<prefix::CountryRecord, QString>> entities;
    for (const QString& record : text.split(u';')) {
        QStringList f;
        QString list;
        if (!splitRecord(record, f, list))
            continue;
        prefix::CountryRecord base;
        QString primary = f[7];
        if (primary.startsWith(u'*'))
            primary.remove(0, 1);
        base.Entity = prefix::storedEntityCode(primary);
        base.Name = f[0];
        base.CQZone = QString::number(f[1].toInt());
        base.ITUzone = QString::number(f[2].toInt());
        base.CONT = f[3];
        base.MulAbrev = base.CONT;
        base.Lat = f[4].toDouble();
        base.Lng = f[5].toDouble();
        entities.append({base, list});
        ++result.entities;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [base, list] : entities) {
            for (QString token : list.split(u',', Qt::SkipEmptyParts)) {
                token = token.trimmed();
                const bool isExact = token.startsWith(u'=');
                if (isExact != (pass == 1))
                    continue;
                if (isExact)
                    token.remove(0, 1);
                prefix::CountryRecord r = base;
                const QString cq = takeOverride(token, u'(', u')');
                const QString itu = takeOverride(token, u'[', u']');
                const QString cont = takeOverride(token, u'{', u'}');
                const QString pos = takeOverride(token, u'<', u'>');
                takeOverride(token, u'~', u'~');
                if (!cq.isEmpty())
                    r.CQZone = QString::number(cq.toInt());
                if (!itu.isEmpty())
                    r.ITUzone = QString::number(itu.toInt());
                if (!cont.isEmpty()) {
                    r.CONT = cont;
                    r.MulAbrev = cont;
                }
                if (!pos.isEmpty()) {
                    const QStringList ll = pos.split(u'/');
                    if (ll.size() == 2) {
                        r.Lat = ll[0].toDouble();
                        r.Lng = ll[1].toDouble();
                    }
                }
                token = token.trimmed();
                if (token.isEmpty())
                    continue;
                r.Prefix = token;
                if (isExact) {
                    r.Call = token;
                    ++result.exactCalls;
                    add(exact, std::move(r));
                } else {
                    add(result.rows, std::move(r));
                }
            }
        }
    }
    result.rows.append(exact);
    return result;
}

void writePrefixDb(const QString& path, const QList<prefix::CountryRecord>& rows)
{
    QFile::remove(path);
    platform::OpenOptions options;
    options.create = true;
    platform::Database db(path, options);
    using platform::FieldType;
    platform::TableDef table{QStringLiteral("Country"),
                             {{QStringLiteral("Prefix"), FieldType::Text, 20},
                              {QStringLiteral("Entity"), FieldType::Text, 10},
                              {QStringLiteral("Name"), FieldType::Text, 50},
                              {QStringLiteral("MulAbrev"), FieldType::Text, 10},
                              {QStringLiteral("CONT"), FieldType::Text, 2},
                              {QStringLiteral("CQZone"), FieldType::Text, 3},
                              {QStringLiteral("ITUzone"), FieldType::Text, 3},
                              {QStringLiteral("Lat"), FieldType::Double},
                              {QStringLiteral("Lng"), FieldType::Double},
                              {QStringLiteral("Call"), FieldType::Text, 20}},
                             {{QStringLiteral("prefix"), {QStringLiteral("Prefix")}, false, true}}};
    db.createTable(table);
    db.BeginTrans();
    for (const prefix::CountryRecord& r : rows)
        db.execute(QStringLiteral("INSERT INTO Country (Prefix, Entity, Name, MulAbrev, CONT, CQZone, ITUzone, "
                                  "Lat, Lng, Call) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                   {r.Prefix, r.Entity, r.Name, r.MulAbrev, r.CONT, r.CQZone, r.ITUzone, r.Lat, r.Lng,
                    r.Call.isEmpty() ? QVariant(QString()) : QVariant(r.Call)});
    db.CommitTrans();
    db.close();
}

} // namespace cty
