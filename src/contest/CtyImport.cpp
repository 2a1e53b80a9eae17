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

} // namespace

ImportResult parseCsv(const QString& text)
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
    QList<std::pair<prefix::CountryRecord, QString>> entityLines;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(u',');
        if (f.size() < 10)
            continue;
        prefix::CountryRecord base;
        base.Entity = f[0].trimmed();
        if (base.Entity.startsWith(u'*'))
            base.Entity.remove(0, 1);
        base.Name = f[1].trimmed();
        base.CONT = f[3].trimmed();
        base.MulAbrev = base.CONT;
        base.CQZone = QString::number(f[4].trimmed().toInt());
        base.ITUzone = QString::number(f[5].trimmed().toInt());
        base.Lat = f[6].trimmed().toDouble();
        base.Lng = f[7].trimmed().toDouble();
        // The prefix list is the rest of the line (a name never holds a comma
        // in this file, but the list is taken whole all the same).
        QString list = f.mid(9).join(u',');
        list = list.left(list.indexOf(u';') < 0 ? list.size() : list.indexOf(u';'));
        entityLines.append({base, list});
        ++result.entities;
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [base, list] : entityLines) {
            for (QString token : list.split(u' ', Qt::SkipEmptyParts)) {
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
