#include "rig/setup/RigFiles.h"

#include "platform/Convert.h"
#include "platform/db/RigDatabase.h"

namespace rigfiles {

namespace rigdb = platform::rigdb;
using platform::Recordset;
using platform::RuntimeError;

namespace {

const QString Tab = QStringLiteral("\t");
const QString LineEnd = QStringLiteral("\r\n");
const QString EndMark = QStringLiteral("END");
const QString NullText = QStringLiteral("Null");

// The longest field the quote rule keeps after an opening quote.
constexpr int QuotedFieldLimit = 1024;

QString valueText(const QVariant& v)
{
    if (conv::IsNull(v))
        return QString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QString s = v.toString();
    return s == NullText ? QString() : s;
}

bool cannotTravel(const QString& value)
{
    return value.contains(u'\t') || value.contains(u'\r') || value.contains(u'\n');
}

// The table's own column names, position by position, as far as the file goes.
QStringList columnNames(platform::Database& db, const FileLayout& layout)
{
    QStringList names;
    for (const platform::FieldInfo& f : db.fields(layout.table))
        names << f.name;
    return names.mid(0, layout.columns);
}

} // namespace

const FileLayout& rigSetupFile()
{
    static const FileLayout f{QStringLiteral("RIGNAME.CSV.TXT"), rigdb::RigSetup, rigdb::RigSetupFileColumns, true,
                              rigdb::NumericColumn, true};
    return f;
}

const FileLayout& rigSetup1File()
{
    // Every column travels: the descriptions, on/off pairs and FF keys too.
    static const FileLayout f{QStringLiteral("RIGNAME1.CSV.TXT"), rigdb::RigSetup1,
                              static_cast<int>(rigdb::rigSetup1Columns().size()), false, -1, false,
                              rigdb::RigSetup1FileColumns};
    return f;
}

QString exportText(platform::Database& db, const FileLayout& layout, std::vector<Unreadable>* unreadable,
                   const std::function<void()>& yield)
{
    Recordset rs = db.openTable(layout.table, platform::LockMode::ReadOnly);
    rs.setIndex(rigdb::NameIndex);
    if (rs.RecordCount() == 0)
        return QString();
    const QStringList names = columnNames(db, layout);
    QString out;
    for (int i = 0; i < layout.columns; ++i)
        out += (i < names.size() ? names[i] : QString()) + Tab;
    out += EndMark + LineEnd;
    rs.MoveFirst();
    while (!rs.eof()) {
        QString line;
        for (int i = 0; i < layout.columns; ++i) {
            QString value;
            if (!(layout.blankSpares && i >= 1 && i <= 5) && i < names.size())
                value = valueText(rs.field(i));
            if (unreadable && cannotTravel(value))
                unreadable->push_back({valueText(rs.field(0)), names[i]});
            line += value + Tab;
        }
        out += line + EndMark + LineEnd;
        if (yield)
            yield();
        rs.MoveNext();
    }
    return out;
}

QStringList fileLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r') {
            line += c;
            continue;
        }
        lines << line;
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString unquoted(const QString& field)
{
    QString f = field;
    if (f.startsWith(u'"'))
        f = f.mid(1, QuotedFieldLimit);
    if (f.endsWith(u'"'))
        f.chop(1);
    return f;
}

ImportResult importText(platform::Database& db, const FileLayout& layout, const QString& text)
{
    ImportResult result;
    const QStringList lines = fileLines(text);
    if (lines.isEmpty())
        return result;
    const auto fail = [&result](ImportResult::Outcome outcome, const QString& message) {
        result.outcome = outcome;
        result.message = message;
        result.rows = 0;
        return result;
    };
    const auto loadError = [&] { return fail(ImportResult::LoadError, QStringLiteral("Error Loading File")); };

    // The header tells a file of the older, shorter layout by where its END stands.
    FileLayout file = layout;
    if (layout.olderColumns > 0) {
        const QStringList header = lines[0].split(Tab);
        const auto endAt = [&header](int at) { return header.size() > at && unquoted(header[at]).trimmed() == EndMark; };
        if (!endAt(layout.columns) && endAt(layout.olderColumns))
            file.columns = layout.olderColumns;
    }
    db.BeginTrans();
    try {
        const QStringList names = columnNames(db, file);
        Recordset rs = db.openTable(layout.table);
        rs.setIndex(rigdb::NameIndex);
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QStringList fields = lines[n].split(Tab);
            if (fields.size() < file.columns + 1) {
                db.Rollback();
                return loadError();
            }
            const QString endField = unquoted(fields[file.columns]);
            const QString name = unquoted(fields[0]);
            if (n == 0) {
                for (int i = 0; i < file.columns; ++i) {
                    const QString column = i < names.size() ? names[i] : QString();
                    const QString field = unquoted(fields[i]);
                    if (field != column) {
                        db.Rollback();
                        return fail(ImportResult::HeaderMismatch, QStringLiteral("Existing Column named ") + column
                                                                       + QStringLiteral(" lines up with ") + field
                                                                       + QStringLiteral(". Please adjust the CSV file"));
                    }
                }
                continue;
            }
            if (endField.trimmed() != EndMark) {
                db.Rollback();
                return fail(ImportResult::MissingEnd, QStringLiteral("Row ") + name
                                                          + QStringLiteral(" Does not end with 'END' but ends with ")
                                                          + endField);
            }
            rs.seek(QStringLiteral("="), name);
            if (rs.noMatch())
                rs.AddNew();
            else
                rs.Edit();
            for (int i = 0; i < file.columns; ++i) {
                QString field = unquoted(fields[i]);
                if (layout.caretIsComma)
                    field.replace(u'^', u',');
                if (i == layout.numericColumn)
                    rs.setField(i, conv::Val(field));
                else if (field != NullText)
                    rs.setField(i, field);
            }
            rs.Update();
            ++result.rows;
        }
        db.CommitTrans();
    } catch (const RuntimeError&) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        return loadError();
    }
    return result;
}

} // namespace rigfiles
