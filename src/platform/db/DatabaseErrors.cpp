#include "platform/db/DatabaseErrors.h"

#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <array>

namespace platform {

namespace {

// SQLite result codes (primary codes are the low byte of extended ones).
enum : int {
    SqliteError = 1,
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteTooBig = 18,
    SqliteConstraint = 19,
    SqliteMismatch = 20,
    SqliteAuth = 23,
    SqliteRange = 25,
    SqliteNotADb = 26,
    SqliteBusySnapshot = SqliteBusy | (2 << 8),
    SqliteConstraintNotNull = SqliteConstraint | (5 << 8),
    SqliteConstraintPrimaryKey = SqliteConstraint | (6 << 8),
    SqliteConstraintUnique = SqliteConstraint | (8 << 8),
};

const QHash<int, QString>& descriptions()
{
    static const QHash<int, QString> texts{
        {dberr::Reserved, QStringLiteral("Database engine error: %1")},
        {dberr::InvalidArgument, QStringLiteral("Invalid argument.")},
        {dberr::TableExists, QStringLiteral("Table '%1' already exists.")},
        {dberr::NoCurrentIndex, QStringLiteral("Operation invalid without a current index.")},
        {dberr::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")},
        {dberr::NoCurrentRecord, QStringLiteral("No current record.")},
        {dberr::DuplicateKey,
         QStringLiteral("The changes you requested to the table were not successful because they would create "
                        "duplicate values in the index, primary key, or relationship. Change the data in the "
                        "field or fields that contain duplicate data, remove the index, or redefine the index to "
                        "permit duplicate entries and try again.")},
        {dberr::FileNotFound, QStringLiteral("Could not find file '%1'.")},
        {dberr::DiskFull, QStringLiteral("Not enough space on disk.")},
        {dberr::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only.")},
        {dberr::NoTransaction,
         QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.")},
        {dberr::DiskOrNetwork, QStringLiteral("Disk or network error.")},
        {dberr::FileInUse, QStringLiteral("Could not use '%1'; file already in use.")},
        {dberr::CannotOpenFile,
         QStringLiteral("The database engine cannot open or write to the file '%1'. It is already opened "
                        "exclusively by another user, or you need permission to view and write its data.")},
        {dberr::TooFewParameters, QStringLiteral("Too few parameters. Expected %1.")},
        {dberr::SyntaxError, QStringLiteral("Syntax error in query expression '%1'.")},
        {dberr::TableNotFound,
         QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure it exists "
                        "and that its name is spelled correctly.")},
        {dberr::AmbiguousField,
         QStringLiteral("The specified field '%1' could refer to more than one table listed in the FROM clause "
                        "of your SQL statement.")},
        {dberr::UndefinedFunction, QStringLiteral("Undefined function '%1' in expression.")},
        {dberr::InvalidBookmark, QStringLiteral("Not a valid bookmark.")},
        {dberr::FieldTooSmall,
         QStringLiteral("The field is too small to accept the amount of data you attempted to add. Try "
                        "inserting or pasting less data.")},
        {dberr::FieldNotUpdatable, QStringLiteral("Field cannot be updated.")},
        {dberr::RecordDeleted, QStringLiteral("Record is deleted.")},
        {dberr::CouldNotSaveLocked, QStringLiteral("Couldn't save; currently locked by another user on machine '%1'.")},
        {dberr::LockedBySession, QStringLiteral("Couldn't update; currently locked by another session on this machine.")},
        {dberr::DuplicateField, QStringLiteral("Cannot define field more than once.")},
        {dberr::ConcurrentChange,
         QStringLiteral("The database engine stopped the process because you and another user are attempting "
                        "to change the same data at the same time.")},
        {dberr::DatabaseExists, QStringLiteral("Database already exists.")},
        {dberr::TableLocked,
         QStringLiteral("The database engine could not lock table '%1' because it is already in use by another "
                        "person or process.")},
        {dberr::NotSupported, QStringLiteral("Operation is not supported for this type of object.")},
        {dberr::RecordLocked, QStringLiteral("Couldn't update; currently locked by another user on machine '%1'.")},
        {dberr::TableInUse,
         QStringLiteral("Couldn't lock '%1'; currently in use by another user on machine '%2'.")},
        {dberr::ItemNotFound, QStringLiteral("Item not found in this collection.")},
        {dberr::RequiredNull,
         QStringLiteral("The field '%1' cannot contain a Null value because the Required property for this field "
                        "is set to True. Enter a value in this field.")},
        {dberr::ValidationRule,
         QStringLiteral("One or more values are prohibited by the validation rule set for '%1'. Enter a value "
                        "that the expression for this field can accept.")},
        {dberr::UnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.")},
        {dberr::NumericOverflow, QStringLiteral("Numeric field overflow.")},
        {dberr::IndexExists, QStringLiteral("An index named '%1' already exists.")},
        {dberr::ObjectInvalid, QStringLiteral("Object invalid or no longer set.")},
        {dberr::ConversionError, QStringLiteral("Data type conversion error.")},
        {dberr::CriteriaMismatch, QStringLiteral("Data type mismatch in criteria expression.")},
        {dberr::NotAnIndex, QStringLiteral("'%1' is not an index in this table.")},
    };
    return texts;
}

// The name after "prefix: " in an SQLite message ("no such table: LOG").
QString nameAfter(const QString& message, const QString& prefix)
{
    int at = message.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    return message.mid(at + prefix.size()).trimmed();
}

// "NOT NULL constraint failed: LOG.Call" names the field after the table.
QString fieldOfConstraint(const QString& message)
{
    QString name = nameAfter(message, QStringLiteral("failed:"));
    int dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

QString thisMachine() { return QSysInfo::machineHostName(); }

} // namespace

bool isLockError(int number)
{
    static constexpr std::array<int, 23> numbers{0,    3008, 3009, 3158, 3186, 3187, 3188, 3197,
                                                 3211, 3212, 3218, 3250, 3254, 3260, 3261, 3262,
                                                 3330, 3412, 3413, 3414, 3418, 3624, 3667};
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

RuntimeError databaseError(int number, const QString& arg1, const QString& arg2)
{
    QString text = descriptions().value(number, QStringLiteral("Database engine error %1."));
    if (!descriptions().contains(number))
        return RuntimeError(number, text.arg(number));
    if (text.contains(QLatin1String("%2")))
        text = text.arg(arg1, arg2);
    else if (text.contains(QLatin1String("%1")))
        text = text.arg(arg1);
    return RuntimeError(number, text);
}

RuntimeError sqliteError(int resultCode, const QString& message, SqlOperation operation, const QString& object,
                         const QString& sql)
{
    const int primary = resultCode & 0xff;
    const bool reading = operation == SqlOperation::Open || operation == SqlOperation::OpenExclusive
                         || operation == SqlOperation::Read;
    switch (primary) {
    case SqliteBusy:
    case SqliteLocked:
        // Another user holds the file: a lock conflict the save retries,
        // except for an exclusive open, which is refused while others use it.
        if (operation == SqlOperation::OpenExclusive)
            return databaseError(dberr::FileInUse, object);
        if (reading)
            return databaseError(dberr::TableInUse, object, thisMachine());
        if (operation == SqlOperation::Schema)
            return databaseError(dberr::TableLocked, object);
        if (resultCode == SqliteBusySnapshot)
            return databaseError(dberr::ConcurrentChange);
        if (primary == SqliteLocked)
            return databaseError(dberr::LockedBySession);
        if (operation == SqlOperation::Commit)
            return databaseError(dberr::CouldNotSaveLocked, thisMachine());
        return databaseError(dberr::RecordLocked, thisMachine());
    case SqliteReadOnly:
        return databaseError(dberr::ReadOnly);
    case SqliteCantOpen:
    case SqlitePerm:
    case SqliteAuth:
        return databaseError(dberr::CannotOpenFile, object);
    case SqliteNotADb:
    case SqliteCorrupt:
        return databaseError(dberr::UnrecognizedFormat, object);
    case SqliteFull:
        return databaseError(dberr::DiskFull);
    case SqliteIoErr:
        return databaseError(dberr::DiskOrNetwork);
    case SqliteConstraint:
        if (resultCode == SqliteConstraintUnique || resultCode == SqliteConstraintPrimaryKey
            || message.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            return databaseError(dberr::DuplicateKey);
        if (resultCode == SqliteConstraintNotNull || message.contains(QLatin1String("NOT NULL"), Qt::CaseInsensitive))
            return databaseError(dberr::RequiredNull, fieldOfConstraint(message));
        return databaseError(dberr::ValidationRule, fieldOfConstraint(message));
    case SqliteTooBig:
        return databaseError(dberr::FieldTooSmall);
    case SqliteMismatch:
        return databaseError(reading ? dberr::CriteriaMismatch : dberr::ConversionError);
    case SqliteRange:
        return databaseError(dberr::TooFewParameters, QStringLiteral("1"));
    case SqliteError: {
        if (message.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            return databaseError(dberr::TableNotFound, nameAfter(message, QStringLiteral("no such table:")));
        if (message.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            return databaseError(dberr::TooFewParameters, QStringLiteral("1"));
        if (message.contains(QLatin1String("no such function"), Qt::CaseInsensitive))
            return databaseError(dberr::UndefinedFunction, nameAfter(message, QStringLiteral("no such function:")));
        if (message.contains(QLatin1String("ambiguous column name"), Qt::CaseInsensitive))
            return databaseError(dberr::AmbiguousField, nameAfter(message, QStringLiteral("ambiguous column name:")));
        if (message.contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
            return databaseError(dberr::DuplicateField);
        static const QRegularExpression exists(QStringLiteral("^(table|index) (\\S+) already exists"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (auto m = exists.match(message); m.hasMatch()) {
            QString name = m.captured(2);
            return databaseError(m.captured(1).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0
                                     ? dberr::TableExists
                                     : dberr::IndexExists,
                                 name);
        }
        if (message.contains(QLatin1String("syntax error"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("incomplete input"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("unrecognized token"), Qt::CaseInsensitive))
            return databaseError(dberr::SyntaxError, sql.isEmpty() ? message : sql);
        return databaseError(dberr::Reserved, message);
    }
    default:
        return databaseError(dberr::Reserved, message);
    }
}

RuntimeError serverError(const QString& sqlState, const QString& message, SqlOperation operation,
                         const QString& object, const QString& sql, const QString& holder)
{
    const bool reading = operation == SqlOperation::Open || operation == SqlOperation::OpenExclusive
                         || operation == SqlOperation::Read;
    const QString machine = holder.isEmpty() ? QStringLiteral("the server") : holder;
    const QString klass = sqlState.left(2);
    // The quoted name in a server message: relation "log" does not exist.
    auto quoted = [&message]() {
        static const QRegularExpression name(QStringLiteral("\"([^\"]*)\""));
        const auto m = name.match(message);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    if (sqlState == QLatin1String("55P03") || sqlState == QLatin1String("40P01")) {
        if (operation == SqlOperation::OpenExclusive)
            return databaseError(dberr::FileInUse, object);
        if (reading)
            return databaseError(dberr::TableInUse, object, machine);
        if (operation == SqlOperation::Schema)
            return databaseError(dberr::TableLocked, object);
        if (operation == SqlOperation::Commit)
            return databaseError(dberr::CouldNotSaveLocked, machine);
        return databaseError(dberr::RecordLocked, machine);
    }
    if (sqlState == QLatin1String("40001"))
        return databaseError(dberr::ConcurrentChange);
    if (sqlState == QLatin1String("23505"))
        return databaseError(dberr::DuplicateKey);
    if (sqlState == QLatin1String("23502"))
        return databaseError(dberr::RequiredNull, quoted());
    if (klass == QLatin1String("23"))
        return databaseError(dberr::ValidationRule, object);
    if (sqlState == QLatin1String("22001"))
        return databaseError(dberr::FieldTooSmall);
    if (sqlState == QLatin1String("22003"))
        return databaseError(dberr::NumericOverflow);
    if (sqlState == QLatin1String("22P02") || sqlState == QLatin1String("22007") || sqlState == QLatin1String("22008"))
        return databaseError(reading ? dberr::CriteriaMismatch : dberr::ConversionError);
    if (sqlState == QLatin1String("25006") || sqlState == QLatin1String("42501"))
        return databaseError(dberr::ReadOnly);
    if (sqlState == QLatin1String("42P01"))
        return databaseError(dberr::TableNotFound, quoted());
    if (sqlState == QLatin1String("42703"))
        return databaseError(dberr::TooFewParameters, QStringLiteral("1"));
    if (sqlState == QLatin1String("42601"))
        return databaseError(dberr::SyntaxError, sql.isEmpty() ? message : sql);
    if (sqlState == QLatin1String("42883"))
        return databaseError(dberr::UndefinedFunction, message);
    if (sqlState == QLatin1String("42P07"))
        return databaseError(message.contains(QLatin1String("index"), Qt::CaseInsensitive) ? dberr::IndexExists
                                                                                           : dberr::TableExists,
                             quoted());
    if (sqlState == QLatin1String("42702"))
        return databaseError(dberr::AmbiguousField, quoted());
    if (sqlState == QLatin1String("42701"))
        return databaseError(dberr::DuplicateField);
    if (sqlState == QLatin1String("3D000"))
        return databaseError(dberr::FileNotFound, object);
    if (klass == QLatin1String("28"))
        return databaseError(dberr::CannotOpenFile, object);
    if (sqlState == QLatin1String("53100"))
        return databaseError(dberr::DiskFull);
    if (sqlState.isEmpty() || klass == QLatin1String("08") || sqlState.startsWith(QLatin1String("57P0")))
        return databaseError(dberr::DiskOrNetwork);
    return databaseError(dberr::Reserved, message);
}

bool isConnectionError(int number) { return number == dberr::DiskOrNetwork; }

} // namespace platform
