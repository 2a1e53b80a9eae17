// Whether a field write would leave a log file's stored value as it is: the
// answer must never be yes where the write changes what the file holds
// (storage class or bytes), and it is yes where the value is the one stored.
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QDateTime>

using namespace platform;

namespace {

class StoredWriteCompareTest : public qvktest::ProgramFolderTest
{
};

} // namespace

TEST_F(StoredWriteCompareTest, AWriteKeepsTheStoredValueOnlyWhereTheFileWouldHoldTheSame)
{
    const QDateTime noon(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC);
    const struct
    {
        const char* declared;
        const char* stored; // an SQL literal
        QVariant value;
        bool keeps;
        bool refused = false; // the field refuses the value
    } cases[] = {
        {"VARCHAR(10)", "'K'", QStringLiteral("K"), true},
        {"VARCHAR(10)", "'k'", QStringLiteral("K"), false},          // another case, though the column compares without it
        {"VARCHAR(10)", "''", QStringLiteral(""), true},
        {"VARCHAR(10)", "NULL", QVariant(), true},
        {"VARCHAR(10)", "NULL", QStringLiteral(""), false},          // Null stays apart from the empty text
        {"VARCHAR(10)", "''", QVariant(), false},
        {"VARCHAR(10)", "'3'", 3, true},                             // a text field stores the number's text
        {"VARCHAR(10)", "x'4B'", QStringLiteral("K"), false},        // the same bytes as a blob
        {"VARCHAR(10)", "'DL1ÄÖ'", QStringLiteral("DL1ÄÖ"), true},
        {"VARCHAR(10)", "'DL1ÄÖ'", QStringLiteral("DL1ÄO"), false},
        {"VARCHAR(10)", "'DL1AOX'", QStringLiteral("DL1ÄÖ"), false},     // as many bytes as the other's UTF-8
        {"VARCHAR(10)", "'K1A'", QStringLiteral("K1AB"), false},
        {"VARCHAR(10)", "'K1AB'", QStringLiteral("K1A"), false},
        {"VARCHAR(10)", "CAST(x'C3' AS TEXT)", QString(QChar(0xFFFD)), false}, // a broken letter stays apart from its stand-in
        {"VARCHAR(2)", "'ab'", QStringLiteral("abc"), false, true},
        {"VARCHAR(2)", "'abc'", QStringLiteral("abc"), false, true}, // stored longer than the field takes: refused all the same
        {"VARCHAR(3)", "'abc'", QStringLiteral("abc"), true},
        {"VARCHAR(10)", "''", QVariant(QString()), true},           // a null text is written as the empty one
        {"VARCHAR(10)", "NULL", QVariant(QString()), false},
        {"VARCHAR(10)", "'x'", QVariant(QString()), false},
        {"TEXT", "''", QVariant(QString()), true},
        {"TEXT", "'a memo'", QStringLiteral("a memo"), true},
        {"BOOLEAN", "1", true, true},
        {"BOOLEAN", "0", false, true},
        {"BOOLEAN", "'True'", true, false},                          // reads as yes, stored as a text
        {"BOOLEAN", "5", true, false},
        {"BOOLEAN", "1", 5, true},                                   // a number is yes or no
        {"BOOLEAN", "0", 0.0, true},
        {"BOOLEAN", "-1", true, false},                              // yes is stored as 1
        {"SMALLINT", "3", 3, true},
        {"SMALLINT", "3", QStringLiteral("3"), true},
        {"SMALLINT", "3.5", 3, false},
        {"SMALLINT", "-1", true, true},                              // yes in a number field is -1
        {"SMALLINT", "1", true, false},
        {"SMALLINT", "2", 2.5, true},                                // to nearest, ties to even
        {"SMALLINT", "3", 2.5, false},
        {"SMALLINT", "3", 2.6, true},
        {"SMALLINT", "40000", 40000, false, true},                   // past the field's range
        {"INT", "40000", 40000, true},
        {"INT", "3000000000", qlonglong(3000000000), false, true},
        {"INT", "7", qlonglong(7), true},
        {"INT", "7", 7.0, true},
        {"INT", "'seven'", 0, false},
        {"DOUBLE PRECISION", "1.0", 1, true},
        {"DOUBLE PRECISION", "1.0", QStringLiteral("1"), true},
        {"DOUBLE PRECISION", "2.5", 2.5, true},
        {"DOUBLE PRECISION", "2.5", 2.25, false},
        {"DOUBLE PRECISION", "'none'", 0, false},                    // reads as 0
        {"DOUBLE PRECISION", "1.0", QStringLiteral("x"), false, true},
        {"REAL", "1.5", 1.5, true},
        {"REAL", "1e300", 1e300, false, true},                       // past a single's range
        {"DOUBLE PRECISION", "1e300", 1e300, true},
        {"DOUBLE PRECISION", "-1.0", true, true},
        {"DOUBLE PRECISION", "1.0", true, false},
        {"DOUBLE PRECISION", "3", qlonglong(3), true},
        {"TIMESTAMP", "'2026-12-28 12:00:00'", noon, true},
        {"TIMESTAMP", "'2026-12-28T12:00:00'", noon, false},
        {"WHATEVER", "'x'", QStringLiteral("x"), false},             // a field of no known type is always written
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString table = QStringLiteral("T%1").arg(++n);
        const QString what = QString::fromUtf8(c.declared) + u' ' + QString::fromUtf8(c.stored) + QStringLiteral(" <- ")
                           + c.value.toString();
        Database db(QStringLiteral("TEST.LG"), OpenOptions{.create = true});
        db.execute(QStringLiteral("CREATE TABLE %1 (C %2)").arg(table, QString::fromUtf8(c.declared)));
        db.execute(QStringLiteral("INSERT INTO %1 (C) VALUES (%2)").arg(table, QString::fromUtf8(c.stored)));
        const auto quoted = [&] {
            QString q;
            db.forEachRow(QStringLiteral("SELECT quote(C) || ' ' || hex(C) FROM %1").arg(table), {}, [&](const QVariantList& v) { q = v[0].toString(); });
            return q;
        };
        Recordset rs = db.openTable(table);
        bool keeps = !c.keeps;
        ASSERT_TRUE(db.eachStoredRow(QStringLiteral("SELECT C FROM %1").arg(table), {},
                                     [&](const StoredRow& row) { keeps = writeKeepsStored(rs.fields()[0], c.value, row.at(0)); }));
        EXPECT_EQ(keeps, c.keeps) << what.toStdString();
        if (c.refused)
            continue;
        const QString before = quoted();
        rs.Edit();
        rs.setField(0, c.value);
        rs.Update();
        const bool fileSame = quoted() == before;
        if (keeps) {
            EXPECT_TRUE(fileSame) << what.toStdString() << ": " << before.toStdString() << " became " << quoted().toStdString();
        } else if (QByteArray(c.declared) != "WHATEVER") {
            EXPECT_FALSE(fileSame) << what.toStdString();
        }
    }
}
