/*
 * Turns a log record into lines of text, reads such lines back into values, and deletes a record
 * after writing those lines to a backup file. Both directions walk the field list of
 * logdb::logTable(), so a line's position alone ties it to its field. The deletion compares record
 * numbers, gathers the lines and a network message, writes the file, deletes, and then hands the
 * message to the host.
 */
#include "log/RecordDeletion.h"

#include "log/LogDatabase.h"
#include "log/LogDate.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "station/RelayLink.h"

namespace logstore {
namespace {

using platform::FieldType;

// Keeps a value on one physical line. The backslash is doubled as well, so a typed backslash
// followed by n comes back as those two characters and not as a line break.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

QString unescaped(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A backslash at the very end has no partner to decode and is kept as it stands.
        if (c != u'\\' || i + 1 >= line.size()) {
            out += c;
            continue;
        }
        const QChar next = line.at(i + 1);
        if (next == u'\\')
            out += u'\\';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'n')
            out += u'\n';
        else {
            // Not one of ours: a backslash of a file in the older form.
            out += c;
            // Skips the ++i below, so the character after the kept backslash is examined in its
            // own right.
            continue;
        }
        // Steps over the second half of the pair; otherwise the second backslash of a doubled one
        // would start a new escape.
        ++i;
    }
    return out;
}

bool isNumber(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Counter:
        return true;
    default:
        return false;
    }
}

} // namespace

// Null is tested first, whatever the type. Dates and numbers that arrive as text skip their
// formatting branches and are stored escaped, in their own spelling.
QString backupLine(const QVariant& value, FieldType type)
{
    if (conv::IsNull(value))
        return QString::fromLatin1(BackupNullMarker);
    if (type == FieldType::Boolean) {
        // Text counts as true only if it reads "True", ignoring case and outer blanks; toBool()
        // would also accept text such as "1".
        const bool on = value.typeId() == QMetaType::QString
                            ? value.toString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                            : value.toBool();
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (type == FieldType::DateTime && value.typeId() != QMetaType::QString)
        return logdate::dateText(value);
    if (isNumber(type) && value.typeId() != QMetaType::QString)
        return conv::Str(value.toDouble()).trimmed();
    return escaped(value.toString());
}

// The marker is checked before the type, so it yields an empty QVariant for numbers and text
// alike. A date that does not parse also becomes empty.
QVariant backupValue(const QString& line, FieldType type)
{
    if (line == QLatin1String(BackupNullMarker))
        return {};
    if (type == FieldType::Boolean)
        return line.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (type == FieldType::DateTime) {
        const QDate d = logdate::parseDate(line);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (isNumber(type))
        return conv::Val(line);
    return unescaped(line);
}

QStringList deletionBackupLines(const platform::Recordset& record)
{
    QStringList lines;
    for (const platform::FieldDef& f : logdb::logTable().fields) {
        QVariant v;
        // A column absent from the recordset still gets a line, which keeps later fields at their
        // positions.
        if (record.fieldIndex(f.name) >= 0)
            v = record.field(f.name);
        lines << backupLine(v, f.type);
    }
    return lines;
}

QVariantList readDeletionBackup(const QStringList& lines)
{
    QVariantList values;
    const auto fields = logdb::logTable().fields;
    // Missing trailing lines give empty values, and surplus lines are ignored.
    for (qsizetype i = 0; i < fields.size(); ++i)
        values << (i < lines.size() ? backupValue(lines.at(i), fields.at(i).type) : QVariant());
    return values;
}

// An empty result means there is nothing to announce; one null among the three values is enough
// for that.
QString deleteMessage(const QVariant& call, const QVariant& freq, const QVariant& op)
{
    if (conv::IsNull(call) || conv::IsNull(freq) || conv::IsNull(op))
        return {};
    return QStringLiteral("//DELETE://CALL:") + relaylink::safeValue(call.toString().trimmed())
           + QStringLiteral("^//FREQ:") + relaylink::safeValue(freq.toString().trimmed())
           + QStringLiteral("^//OPERATOR:") + relaylink::safeValue(op.toString().trimmed()) + QStringLiteral("^;");
}

DeletionResult deleteShownRecord(platform::Recordset& record, const QString& shownNr, const QString& backupPath,
                                 DeletionHost& host)
{
    DeletionResult result;
    QStringList lines;
    QString message;
    try {
        if (record.eof() || record.bof() || record.AbsolutePosition() < 0)
            return result;
        // Compared as numbers, so differences in spelling such as leading zeros do not count as a
        // mismatch.
        if (conv::Val(conv::Nz(record.field(QStringLiteral("NR")))) != conv::Val(shownNr)) {
            result.end = DeletionResult::End::NumberMismatch;
            return result;
        }
        // Both are built while the record still exists, since Delete() comes later.
        lines = deletionBackupLines(record);
        message = deleteMessage(record.field(QStringLiteral("Call")), record.field(QStringLiteral("FREQ")),
                                record.field(QStringLiteral("operator")));
    } catch (const platform::RuntimeError&) {
        return result;
    }

    // The copy comes first; a copy that cannot be written does not keep the
    // operator from deleting the record he confirmed.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::toFileText(line) + QByteArrayLiteral("\r\n");
    result.backupWritten = platform::writeFileAtomic(platform::resolveCase(backupPath), bytes);

    try {
        record.Delete();
    } catch (const platform::RuntimeError&) {
        // backupWritten keeps its value here, so a failed deletion can still report a written
        // copy.
        result.end = DeletionResult::End::Failed;
        return result;
    }
    result.end = DeletionResult::End::Deleted;

    // Reached only after a successful Delete(), so other stations are not told of a deletion that
    // failed.
    if (!message.isEmpty() && host.networkReady()) {
        host.sendNetwork(message);
        result.told = true;
    }
    return result;
}

} // namespace logstore
