#include "platform/CurrentFolder.h"
#include "TestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFileSystem.h"
#include "platform/db/FileWrites.h"
#include "platform/Files.h"
#include "platform/db/AnotherProgramSaves.h"
#include "platform/db/NameLeadsElsewhere.h"
#include "platform/db/WalSyncWatch.h"
#include "log/LogDatabase.h"

#include <QDir>
#include <QTimeZone>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <sqlite3.h>

using namespace platform;

namespace {

// A log table as the program's logs hold it, with a multi-column index.
TableDef logTable()
{
    return {QStringLiteral("LOG"),
            {{QStringLiteral("ID"), FieldType::Counter},
             {QStringLiteral("NR"), FieldType::Long},
             {QStringLiteral("Call"), FieldType::Text, 10},
             {QStringLiteral("name"), FieldType::Text, 40},
             {QStringLiteral("Freq"), FieldType::Text, 12},
             {QStringLiteral("Operator"), FieldType::Text, 10},
             {QStringLiteral("Band"), FieldType::Text, 5, false, QStringLiteral("20")},
             {QStringLiteral("pts"), FieldType::Double, 0, false, 0},
             {QStringLiteral("Power"), FieldType::Integer},
             {QStringLiteral("dupe"), FieldType::Boolean, 0, false, false},
             {QStringLiteral("Date"), FieldType::DateTime},
             {QStringLiteral("memo"), FieldType::Memo}},
            {{QStringLiteral("NR"), {QStringLiteral("NR")}},
             {QStringLiteral("CallFreqOp"), {QStringLiteral("Call"), QStringLiteral("Freq"), QStringLiteral("Operator")}}}};
}

// The number of the database error that action raises, -1 when none.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return -1;
}

class DatabaseTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        savedTimeout_ = Database::defaultBusyTimeout();
        // Lock conflicts fail at once instead of waiting for the other user.
        Database::setDefaultBusyTimeout(1);
        db = Database(QStringLiteral("TEST.LG"), OpenOptions{.create = true});
        db.createTable(logTable());
    }
    void TearDown() override
    {
        db.close();
        Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    void addContact(int nr, const QString& call, const QString& freq = QStringLiteral("14000.00"),
                    const QString& op = QStringLiteral("K1ABC"))
    {
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Operator) VALUES (?, ?, ?, ?)"),
                   {nr, call, freq, op});
    }
    int count(const QString& where, const QVariantList& params = {})
    {
        Recordset rs = db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG WHERE ") + where, params);
        return rs.field(0).toInt();
    }
    // The NR of every record from the current one to the end.
    static QList<int> numbersToEnd(Recordset& rs)
    {
        QList<int> out;
        for (; !rs.eof(); rs.MoveNext())
            out << rs.field(QStringLiteral("NR")).toInt();
        return out;
    }

    Database db;

private:
    int savedTimeout_ = 0;
};

// A record added in one step is the record AddNew, setField of each value in
// turn and Update add: the same values stored, each value taken told as its
// field then holds it, a refused value passed over where asked, else the
// same error (and then nothing stored and nothing pending); the current
// record stays and LastModified is the new one. On a table set and on a
// dynaset alike.
TEST_F(DatabaseTest, ARecordAddedInOneStepIsTheOneAddNewAndUpdateAdd)
{
    struct Value
    {
        const char* field;
        QVariant value;
        bool passedOver = false;
    };
    struct Case
    {
        const char* what;
        std::vector<Value> values;
    };
    const QString tooLong = QStringLiteral("K1AAAAAAAAAAAA");
    const Case cases[] = {
        {"values converted for their fields",
         {{"NR", 5}, {"Call", QStringLiteral("K1AA")}, {"pts", QStringLiteral("2.5")}, {"Power", 100.4},
          {"dupe", QStringLiteral("Yes")}, {"Date", QDate(2024, 3, 7)}, {"Freq", 14025.5}, {"memo", QVariant()}}},
        {"a later value of a field in place of an earlier one", {{"Call", QStringLiteral("K1AA")}, {"Call", QStringLiteral("K2BB")}}},
        {"a refused value passed over", {{"Call", QStringLiteral("K1AA")}, {"Call", tooLong, true}, {"pts", 3}}},
        {"a field the set lacks, passed over", {{"Nope", QStringLiteral("x"), true}, {"NR", 6}}},
        {"nothing written", {}},
        {"a text too long for its field", {{"NR", 7}, {"Call", tooLong}}},
        {"a write to the counter", {{"ID", 70}}},
        {"a field the set lacks", {{"Nope", QStringLiteral("x")}}},
        {"a number beyond its field", {{"Power", 70000}}},
    };
    struct Added
    {
        int error = -1;
        QVariantList held;
        QVariantMap record; // the new record's fields but its counter
        int current = 0;    // the NR of the current record afterwards
        int records = 0;
    };
    const auto addBy = [&](bool dynaset, bool oneStep, const std::vector<Value>& values) {
        Added a;
        Recordset rs = dynaset ? db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR >= ? ORDER BY NR"), {0})
                               : db.openTable(QStringLiteral("LOG"));
        std::vector<Recordset::NewValue> newValues;
        for (const Value& v : values)
            newValues.push_back({rs.fieldIndex(QString::fromLatin1(v.field)), &v.value, v.passedOver});
        a.error = errorOf([&] {
            if (oneStep) {
                rs.addRecord(newValues, [&a](size_t, const QVariant& held) { a.held << held; });
                return;
            }
            rs.AddNew();
            for (const Value& v : values)
                try {
                    rs.setField(QString::fromLatin1(v.field), v.value);
                    a.held << rs.field(QString::fromLatin1(v.field));
                } catch (const RuntimeError&) {
                    if (!v.passedOver)
                        throw;
                }
            rs.Update();
        });
        if (a.error >= 0) {
            EXPECT_EQ(rs.editMode(), oneStep ? Recordset::EditMode::None : Recordset::EditMode::AddNew);
        } else {
            a.current = rs.field(QStringLiteral("NR")).toInt();
            rs.setBookmark(rs.LastModified());
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (rs.fields().at(i).type != FieldType::Counter)
                    a.record.insert(rs.fields().at(i).name, rs.field(i));
        }
        a.records = count(QStringLiteral("1"));
        return a;
    };
    for (const bool dynaset : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dynaset ? " (dynaset)" : " (table)"));
            db.execute(QStringLiteral("DELETE FROM LOG"));
            addContact(1, QStringLiteral("K0AA"));
            const Added byField = addBy(dynaset, false, c.values);
            db.execute(QStringLiteral("DELETE FROM LOG WHERE NR IS NOT 1"));
            const Added oneStep = addBy(dynaset, true, c.values);
            EXPECT_EQ(oneStep.error, byField.error);
            EXPECT_EQ(oneStep.held, byField.held);
            EXPECT_EQ(oneStep.record, byField.record);
            EXPECT_EQ(oneStep.current, byField.current);
            EXPECT_EQ(oneStep.records, byField.records);
        }
}

TEST_F(DatabaseTest, SeekFindsTheFirstRecordOfAMultiColumnKey)
{
    addContact(1, QStringLiteral("W1AW"), QStringLiteral("14000.00"), QStringLiteral("K1ABC"));
    addContact(2, QStringLiteral("W1AW"), QStringLiteral("7000.00"), QStringLiteral("K1ABC"));
    addContact(3, QStringLiteral("DL1XYZ"), QStringLiteral("14000.00"), QStringLiteral("K1ABC"));
    addContact(4, QStringLiteral("W1AW"), QStringLiteral("14000.00"), QStringLiteral("N2XX"));
    Recordset rs = db.openTable(QStringLiteral("log"));
    rs.setIndex(QStringLiteral("CallFreqOp"));

    struct Case
    {
        const char* what;
        QVariantList key;
        int nr; // 0 for no match
    };
    const Case cases[] = {
        {"whole key", {"W1AW", "14000.00", "N2XX"}, 4},
        {"text without regard to case", {"w1aw", "7000.00", "k1abc"}, 2},
        {"leading field only: first in index order", {"W1AW"}, 1},
        {"two leading fields", {"W1AW", "14000.00"}, 1},
        {"no such frequency", {"W1AW", "3500.00"}, 0},
        {"no such call", {"K9ZZ"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rs.seek(QStringLiteral("="), c.key);
        EXPECT_EQ(rs.noMatch(), c.nr == 0);
        if (c.nr)
            EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), c.nr);
        else
            EXPECT_EQ(errorOf([&] { rs.field(QStringLiteral("NR")); }), dberr::NoCurrentRecord);
    }

    // The variadic form and the primary key (the counter).
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek("=", 3);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("DL1XYZ"));
    // After a seek the moves go on in index order.
    rs.MoveNext();
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 4);
}

TEST_F(DatabaseTest, DynasetParametersAreBoundNotPasted)
{
    addContact(1, QStringLiteral("O'BRIEN"));
    addContact(2, QStringLiteral("W1AW"));
    addContact(3, QStringLiteral("X' OR '1'='1"));
    const QString sql = QStringLiteral("SELECT * FROM log WHERE Call = ? ORDER BY NR");

    struct Case
    {
        QString call;
        QList<int> numbers;
    };
    const Case cases[] = {
        {QStringLiteral("o'brien"), {1}},
        {QStringLiteral("X' OR '1'='1"), {3}},
        {QStringLiteral("' OR ''='"), {}},
        {QStringLiteral("W1AW'--"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.toStdString());
        Recordset rs = db.openDynaset(sql, {c.call});
        EXPECT_EQ(rs.RecordCount(), c.numbers.size());
        EXPECT_EQ(numbersToEnd(rs), c.numbers);
    }

    Recordset recent = db.openDynaset(QStringLiteral("Select * from log Where NR >= ? Order By NR"), {2});
    EXPECT_EQ(numbersToEnd(recent), (QList<int>{2, 3}));
}

TEST_F(DatabaseTest, AddEditDeleteRoundTrip)
{
    addContact(10, QStringLiteral("K1AA"));
    addContact(30, QStringLiteral("K3CC"));
    Recordset table = db.openTable(QStringLiteral("LOG"));
    table.setIndex(QStringLiteral("NR"));
    ASSERT_EQ(table.field(QStringLiteral("NR")).toInt(), 10);

    // Add: the current record stays; the new one is found by LastModified,
    // carries its counter and the field defaults, and takes its place in index order.
    table.AddNew();
    EXPECT_EQ(table.editMode(), Recordset::EditMode::AddNew);
    table.setField(QStringLiteral("NR"), 20);
    table.setField(QStringLiteral("Call"), QStringLiteral("K2BB"));
    table.Update();
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 10);
    table.setBookmark(table.LastModified());
    EXPECT_EQ(table.field(QStringLiteral("Call")).toString(), QStringLiteral("K2BB"));
    EXPECT_GT(table.field(QStringLiteral("ID")).toInt(), 0);
    EXPECT_EQ(table.field(QStringLiteral("Band")).toString(), QStringLiteral("20"));
    EXPECT_EQ(table.field(QStringLiteral("dupe")), QVariant(false));
    table.MoveFirst();
    EXPECT_EQ(numbersToEnd(table), (QList<int>{10, 20, 30}));

    // Edit through a dynaset; another recordset sees the change.
    Recordset dyn = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {20});
    dyn.Edit();
    dyn.setField(QStringLiteral("name"), QStringLiteral("Hiram"));
    dyn.Update();
    EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT name FROM LOG WHERE NR = 20")).field(0).toString(),
              QStringLiteral("Hiram"));

    // CancelUpdate drops the pending values; writing needs Edit or AddNew.
    dyn.Edit();
    dyn.setField(QStringLiteral("name"), QStringLiteral("Nobody"));
    dyn.CancelUpdate();
    EXPECT_EQ(dyn.field(QStringLiteral("name")).toString(), QStringLiteral("Hiram"));
    EXPECT_EQ(errorOf([&] { dyn.setField(QStringLiteral("name"), QStringLiteral("x")); }), dberr::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { dyn.Update(); }), dberr::UpdateWithoutEdit);

    // A record added to a dynaset joins its end even outside its selection.
    dyn.AddNew();
    dyn.setField(QStringLiteral("NR"), 5);
    dyn.Update();
    EXPECT_EQ(dyn.RecordCount(), 2);
    dyn.MoveLast();
    EXPECT_EQ(dyn.bookmark(), dyn.LastModified());
    EXPECT_EQ(dyn.field(QStringLiteral("NR")).toInt(), 5);

    // A walk from the start of the table meets the record the dynaset added.
    table.MoveFirst();
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 5);

    // Delete: no current record until the next move, which goes on past it.
    table.seek("=", 20);
    table.Delete();
    EXPECT_EQ(errorOf([&] { table.field(QStringLiteral("NR")); }), dberr::RecordDeleted);
    EXPECT_FALSE(table.eof());
    // A record added before it in index order does not lose that place.
    table.AddNew();
    table.setField(QStringLiteral("NR"), 1);
    table.Update();
    table.MoveNext();
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 30);
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(count(QStringLiteral("NR = ?"), {20}), 0);
}

TEST_F(DatabaseTest, NullIsKeptApartFromEmptyText)
{
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    rs.setField(QStringLiteral("NR"), 1);
    rs.setField(QStringLiteral("name"), QVariant());             // Null
    rs.setField(QStringLiteral("memo"), QStringLiteral(""));     // empty text
    rs.setField(QStringLiteral("Call"), QString());              // a null QString is text too
    rs.Update();
    rs.setBookmark(rs.LastModified());

    EXPECT_TRUE(rs.field(QStringLiteral("name")).isNull());
    EXPECT_FALSE(rs.field(QStringLiteral("name")).isValid());
    for (const char* text : {"memo", "Call"}) {
        SCOPED_TRACE(text);
        const QVariant v = rs.field(QString::fromLatin1(text));
        EXPECT_TRUE(v.isValid());
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v.toString(), QString());
    }
    EXPECT_TRUE(rs.field(QStringLiteral("Operator")).isNull()); // never written
    EXPECT_EQ(count(QStringLiteral("name IS NULL AND Operator IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("memo = ? AND Call = ?"), {QStringLiteral(""), QString()}), 1);
}

// Each new record starts from the table's defaults, whatever the records
// added before it through the same record set or another one were given.
TEST_F(DatabaseTest, EveryNewRecordStartsFromTheDefaults)
{
    Recordset first = db.openTable(QStringLiteral("LOG"));
    first.AddNew();
    first.setField(QStringLiteral("NR"), 1);
    first.setField(QStringLiteral("Call"), QStringLiteral("K1AA"));
    first.setField(QStringLiteral("Operator"), QStringLiteral("OP1"));
    first.Update();
    for (const bool sameSet : {true, false}) {
        SCOPED_TRACE(sameSet ? "the same record set" : "another record set");
        Recordset other = sameSet ? Recordset() : db.openTable(QStringLiteral("LOG"));
        Recordset& adding = sameSet ? first : other;
        const int nr = sameSet ? 2 : 3;
        adding.AddNew();
        adding.setField(QStringLiteral("NR"), nr);
        adding.Update();
        EXPECT_EQ(count(QStringLiteral("NR = ? AND Call IS NULL AND Operator IS NULL"), {nr}), 1);
    }
    EXPECT_EQ(count(QStringLiteral("NR = 1 AND Call = 'K1AA' AND Operator = 'OP1'")), 1);
}

// A table set may serve the next write in place of one opened afresh only
// while it is what openTable gave: its connection open and knowing the table
// as then, every field, no index chosen, no change pending; a set that has
// written its records (which must leave its fields the table's) still is.
TEST_F(DatabaseTest, ATableSetIsTheOneOpenTableGaveOnlyWhileNothingSetItApart)
{
    struct Case
    {
        const char* what;
        std::function<Recordset(Database& on)> make;
        bool held;
    };
    const auto added = [](Recordset rs, int nr) {
        rs.AddNew();
        rs.setField(QStringLiteral("NR"), nr);
        rs.setField(QStringLiteral("Call"), QStringLiteral("K1AA"));
        rs.Update();
        return rs;
    };
    const Case cases[] = {
        {"opened", [](Database& on) { return on.openTable(QStringLiteral("LOG")); }, true},
        {"after records added",
         [&](Database& on) { return added(added(on.openTable(QStringLiteral("LOG")), 1), 2); }, true},
        {"after a record edited",
         [&](Database& on) {
             Recordset rs = added(on.openTable(QStringLiteral("LOG")), 3);
             rs.MoveFirst();
             rs.Edit();
             rs.setField(QStringLiteral("Call"), QStringLiteral("K2BB"));
             rs.Update();
             return rs;
         },
         true},
        {"a new record pending",
         [](Database& on) {
             Recordset rs = on.openTable(QStringLiteral("LOG"));
             rs.AddNew();
             rs.setField(QStringLiteral("NR"), 9);
             return rs;
         },
         false},
        {"an index chosen",
         [](Database& on) {
             Recordset rs = on.openTable(QStringLiteral("LOG"));
             rs.setIndex(QStringLiteral("NR"));
             return rs;
         },
         false},
        {"opened for a few fields",
         [](Database& on) { return on.openTableReading(QStringLiteral("LOG"), {QStringLiteral("NR")}); }, false},
        {"read-only", [](Database& on) { return on.openTable(QStringLiteral("LOG"), LockMode::ReadOnly); }, false},
        {"a query's set", [](Database& on) { return on.openDynaset(QStringLiteral("SELECT * FROM LOG")); }, false},
        {"another connection's",
         [](Database&) {
             Database other(QStringLiteral("TEST.LG"));
             return other.openTable(QStringLiteral("LOG"));
         },
         false},
        {"its connection closed",
         [](Database& on) {
             Recordset rs = on.openTable(QStringLiteral("LOG"));
             Database::closeConnectionsTo(QStringLiteral("TEST.LG"));
             return rs;
         },
         false},
        {"closed", [](Database& on) {
             Recordset rs = on.openTable(QStringLiteral("LOG"));
             rs.Close();
             return rs;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database on(QStringLiteral("TEST.LG"));
        on.execute(QStringLiteral("DELETE FROM LOG"));
        const Recordset rs = c.make(on);
        EXPECT_EQ(on.holdsTableAsOpened(rs, QStringLiteral("LOG")), c.held);
        EXPECT_EQ(on.holdsTableAsOpened(rs, QStringLiteral("log")), c.held);
        EXPECT_FALSE(on.holdsTableAsOpened(rs, QStringLiteral("LogInfo")));
    }
}

TEST_F(DatabaseTest, FieldsByNameWithoutRegardToCaseAndByPosition)
{
    addContact(1, QStringLiteral("W1AW"), QStringLiteral("14000.00"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM log"));
    EXPECT_EQ(rs.field(QStringLiteral("CALL")), QVariant(QStringLiteral("W1AW")));
    EXPECT_EQ(rs.field(QStringLiteral("call")), QVariant(QStringLiteral("W1AW")));
    EXPECT_EQ(rs.field(2), QVariant(QStringLiteral("W1AW"))); // ID, NR, Call: from 0
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("fReQ")), 4);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("Antenna")), -1);
    EXPECT_EQ(errorOf([&] { rs.field(QStringLiteral("Antenna")); }), dberr::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.field(rs.fieldCount()); }), dberr::ItemNotFound);

    rs.Edit();
    rs.setField(QStringLiteral("FREQ"), QStringLiteral("7000.00"));
    EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("Antenna"), QStringLiteral("Yagi")); }), dberr::ItemNotFound);
    rs.Update();
    EXPECT_EQ(count(QStringLiteral("Freq = ?"), {QStringLiteral("7000.00")}), 1);

    // A select list with an alias: fields take the alias, writes reach the column.
    Recordset some = db.openDynaset(QStringLiteral("SELECT l.NR, l.Call AS Worked FROM LOG AS l WHERE l.NR = ?"), {1});
    EXPECT_EQ(some.type(), Recordset::Type::Dynaset);
    EXPECT_EQ(some.fieldCount(), 2);
    some.Edit();
    some.setField(QStringLiteral("worked"), QStringLiteral("W1AW/P"));
    some.Update();
    EXPECT_EQ(count(QStringLiteral("Call = ?"), {QStringLiteral("w1aw/p")}), 1); // NOCASE compare
}

TEST_F(DatabaseTest, MovesEndsAndRecordCount)
{
    for (int nr : {3, 1, 2})
        addContact(nr, QStringLiteral("K%1X").arg(nr));

    struct Case
    {
        const char* what;
        std::function<Recordset()> open;
        QList<int> numbers; // in the set's order
    };
    const Case cases[] = {
        {"table in index order",
         [&] {
             Recordset rs = db.openTable(QStringLiteral("LOG"));
             rs.setIndex(QStringLiteral("NR"));
             return rs;
         },
         {1, 2, 3}},
        {"table without index: in the order stored", [&] { return db.openTable(QStringLiteral("LOG")); }, {3, 1, 2}},
        {"dynaset", [&] { return db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR DESC")); }, {3, 2, 1}},
        {"snapshot of a grouped query",
         [&] { return db.openDynaset(QStringLiteral("SELECT NR, count(*) FROM LOG GROUP BY NR ORDER BY NR")); },
         {1, 2, 3}},
        {"empty dynaset", [&] { return db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR > ?"), {100}); }, {}},
        {"empty table",
         [&] {
             db.createTable({QStringLiteral("Offtime"), {{QStringLiteral("NR"), FieldType::Long}}});
             return db.openTable(QStringLiteral("Offtime"));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = c.open();
        // The count is right before any move, not only after MoveLast.
        EXPECT_EQ(rs.RecordCount(), c.numbers.size());
        if (c.numbers.isEmpty()) {
            EXPECT_TRUE(rs.eof());
            EXPECT_TRUE(rs.bof());
            for (auto move : {&Recordset::MoveFirst, &Recordset::MoveLast, &Recordset::MoveNext, &Recordset::MovePrevious})
                EXPECT_EQ(errorOf([&] { (rs.*move)(); }), dberr::NoCurrentRecord);
            EXPECT_EQ(errorOf([&] { rs.field(0); }), dberr::NoCurrentRecord);
            continue;
        }
        EXPECT_FALSE(rs.bof());
        EXPECT_EQ(numbersToEnd(rs), c.numbers);
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), dberr::NoCurrentRecord);
        EXPECT_EQ(errorOf([&] { rs.field(0); }), dberr::NoCurrentRecord);
        rs.MovePrevious();
        EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), c.numbers.back());
        rs.MoveFirst();
        rs.MovePrevious();
        EXPECT_TRUE(rs.bof());
        EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), dberr::NoCurrentRecord);
        rs.MoveLast();
        EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), c.numbers.back());
        EXPECT_EQ(rs.RecordCount(), c.numbers.size());
    }
}

// Bound values of a statement keep their stored forms: a date as its
// midnight's text (a year of four digits or not), a null text as empty text,
// a text outside ASCII as its UTF-8, whatever lies between them in the list.
TEST_F(DatabaseTest, BoundParametersAreStoredInTheirStoredForms)
{
    const QString insert = QStringLiteral("INSERT INTO LOG (NR, Call, name, Freq, Operator, Band, pts, Power, Date, memo) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const struct
    {
        QVariantList values;
        const char* quoted; // each column as the file holds it
    } cases[] = {
        {{1, QStringLiteral("W1AW"), QStringLiteral("Ann"), QStringLiteral("14025"), QStringLiteral("K1ABC"),
          QStringLiteral("20"), 3.0, 100, QDate(2024, 1, 5), QStringLiteral("first")},
         "1|'W1AW'|'Ann'|'14025'|'K1ABC'|'20'|3.0|100|'2024-01-05 00:00:00'|'first'"},
        {{2, QString(), QStringLiteral("J\u00f6rg \u00c5s"), QStringLiteral("7000"), QStringLiteral("OK1AB"),
          QStringLiteral("40"), 1.5, QVariant(), QDate(999, 12, 31), QStringLiteral("second")},
         "2|''|'J\xc3\xb6rg \xc3\x85s'|'7000'|'OK1AB'|'40'|1.5|NULL|'0999-12-31 00:00:00'|'second'"},
        {{3, QStringLiteral("DL1AA"), QStringLiteral(""), QStringLiteral("3500"), QStringLiteral("DL1AA"),
          QStringLiteral("80"), 0.0, 5, QDateTime(QDate(2024, 3, 10), QTime(2, 30, 15), Qt::UTC),
          QStringLiteral("a memo longer than the others, with \u00e9")},
         "3|'DL1AA'|''|'3500'|'DL1AA'|'80'|0.0|5|'2024-03-10 02:30:15'|'a memo longer than the others, with \xc3\xa9'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        db.execute(insert, c.values);
        Recordset rs = db.openDynaset(
            QStringLiteral("SELECT quote(NR) || '|' || quote(Call) || '|' || quote(name) || '|' || quote(Freq) || '|' || "
                           "quote(Operator) || '|' || quote(Band) || '|' || quote(pts) || '|' || quote(Power) || '|' || "
                           "quote(Date) || '|' || quote(memo) FROM LOG WHERE NR = ?"),
            {c.values.first()});
        EXPECT_EQ(rs.field(0).toString().toUtf8(), QByteArray(c.quoted));
    }
}

TEST_F(DatabaseTest, FieldWritesConvertToTheFieldType)
{
    const QDateTime utc(QDate(2024, 3, 10), QTime(2, 30), Qt::UTC);
    struct Case
    {
        const char* field;
        QVariant value;
        QVariant stored; // what reads back; invalid when an error is expected
        int error = -1;
    };
    const Case cases[] = {
        {"Call", QStringLiteral("W1AW/VE3XX"), QStringLiteral("W1AW/VE3XX")}, // exactly 10
        {"Call", QStringLiteral("W1AW/VE3XYZ"), {}, dberr::FieldTooSmall},
        {"Freq", 14000, QStringLiteral("14000")},
        {"NR", QStringLiteral(" 42 "), 42},
        {"NR", 2.5, 2}, // half to even
        {"NR", 3.5, 4},
        {"NR", true, -1},
        {"NR", QStringLiteral("abc"), {}, dberr::ConversionError},
        {"NR", QStringLiteral(""), {}, dberr::ConversionError},
        {"Power", 40000, {}, dberr::NumericOverflow},
        {"pts", QStringLiteral("1.5"), 1.5},
        {"dupe", QStringLiteral("True"), true},
        {"dupe", 0, false},
        {"dupe", QStringLiteral("maybe"), {}, dberr::ConversionError},
        {"Date", QStringLiteral("2024-03-10 02:30"), utc}, // a local clock change never shifts it
        {"Date", QDate(2024, 1, 5), QDateTime(QDate(2024, 1, 5), QTime(0, 0), Qt::UTC)},
        {"Date", QStringLiteral("yesterday"), {}, dberr::ConversionError},
        {"ID", 5, {}, dberr::FieldNotUpdatable},
    };
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.toString().toStdString());
        rs.AddNew();
        const int error = errorOf([&] { rs.setField(QString::fromLatin1(c.field), c.value); });
        EXPECT_EQ(error, c.error);
        if (c.error != -1) {
            rs.CancelUpdate();
            continue;
        }
        rs.Update();
        rs.setBookmark(rs.LastModified());
        const QVariant back = rs.field(QString::fromLatin1(c.field));
        EXPECT_EQ(back.typeId(), c.stored.typeId());
        EXPECT_EQ(back, c.stored);
    }
}

TEST_F(DatabaseTest, TransactionsCommitRollBackAndNest)
{
    db.BeginTrans();
    addContact(1, QStringLiteral("K1AA"));
    db.Rollback();
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 0);

    db.BeginTrans();
    addContact(1, QStringLiteral("K1AA"));
    db.BeginTrans();
    addContact(2, QStringLiteral("K2BB"));
    EXPECT_EQ(db.transactionLevel(), 2);
    db.Rollback(); // the inner level only
    db.CommitTrans();
    EXPECT_EQ(db.transactionLevel(), 0);
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("NR = 1")), 1);

    EXPECT_EQ(errorOf([&] { db.CommitTrans(); }), dberr::NoTransaction);
    EXPECT_EQ(errorOf([&] { db.Rollback(); }), dberr::NoTransaction);
}

// Two Database objects on one file are two users: what one holds, the other
// meets as a lock error that the save retries.
TEST_F(DatabaseTest, LockHeldByOneUserIsALockErrorForTheOther)
{
    addContact(1, QStringLiteral("K1AA"));
    Database other(QStringLiteral("TEST.LG"));
    const auto insert = QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)");

    struct Case
    {
        const char* what;
        std::function<void()> hold;   // by the other user
        std::function<void()> action; // by us
        int number;
    };
    const Case cases[] = {
        {"a write while the other writes",
         [&] {
             other.BeginTrans();
             other.execute(insert, {2, QStringLiteral("K2BB")});
         },
         [&] { db.execute(insert, {3, QStringLiteral("K3CC")}); }, dberr::RecordLocked},
        {"an update while the other writes",
         [&] {
             other.BeginTrans();
             other.execute(QStringLiteral("UPDATE LOG SET pts = 1"));
         },
         [&] {
             Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {1});
             rs.Edit();
             rs.setField(QStringLiteral("pts"), 3);
             rs.Update();
         },
         dberr::RecordLocked},
        {"a transaction begun while the other writes",
         [&] {
             other.BeginTrans();
             other.execute(insert, {4, QStringLiteral("K4DD")});
         },
         [&] { db.BeginTrans(); }, dberr::RecordLocked},
        {"a new table while the other writes",
         [&] {
             other.BeginTrans();
             other.execute(insert, {6, QStringLiteral("K6FF")});
         },
         [&] { db.createTable({QStringLiteral("Offtime"), {{QStringLiteral("Operator"), FieldType::Text}}}); },
         dberr::TableLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        try {
            c.action();
            ADD_FAILURE() << "no lock error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
            EXPECT_TRUE(isLockError(e.number()));
        }
        // Readers are never held up by a writer.
        EXPECT_GE(count(QStringLiteral("NR = 1")), 1);
        if (db.transactionLevel())
            db.Rollback();
        other.Rollback();
    }
}

TEST_F(DatabaseTest, LockMessageNamesTheMachineAndAFailedUpdateCanBeRetried)
{
    Database other(QStringLiteral("TEST.LG"));
    other.BeginTrans();
    other.execute(QStringLiteral("DELETE FROM LOG"));

    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.AddNew();
    rs.setField(QStringLiteral("Call"), QStringLiteral("K1AA"));
    try {
        rs.Update();
        FAIL() << "no lock error";
    } catch (const RuntimeError& e) {
        ASSERT_EQ(e.number(), dberr::RecordLocked);
        // The program takes the lock owner from after "ON MACHINE".
        EXPECT_TRUE(e.description().toUpper().contains(QLatin1String("ON MACHINE '")));
    }
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::AddNew);
    other.Rollback();
    rs.Update();
    EXPECT_EQ(count(QStringLiteral("Call = ?"), {QStringLiteral("K1AA")}), 1);
}

// A transaction holds the write lock from its start: what it read cannot be
// made stale by another user's commit, so its own writes never fail on that,
// and the other user meets the lock (and retries) instead.
TEST_F(DatabaseTest, TransactionHoldsTheWriteLockFromItsStart)
{
    addContact(1, QStringLiteral("K1AA"));
    Database other(QStringLiteral("TEST.LG"));
    const auto insert = QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)");

    db.BeginTrans();
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 1);
    EXPECT_TRUE(isLockError(errorOf([&] { other.execute(insert, {2, QStringLiteral("K2BB")}); })));
    addContact(3, QStringLiteral("K3CC"));
    db.CommitTrans();

    other.execute(insert, {2, QStringLiteral("K2BB")});
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 3);

    // A read-only user still reads inside a transaction of its own.
    Database reader(QStringLiteral("TEST.LG"), OpenOptions{.readOnly = true});
    reader.BeginTrans();
    EXPECT_EQ(reader.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 3);
    other.execute(insert, {4, QStringLiteral("K4DD")});
    reader.CommitTrans();
}

// SQLite libraries are built with different defaults for how a commit is
// synced; the layer must not depend on the default. The SQLite library that
// Qt loaded is made to start every connection with synchronous=NORMAL, as
// such a build would, while the files are opened.
class OtherSyncDefault
{
public:
    OtherSyncDefault()
    {
        lib_ = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!lib_)
            return;
        exec_ = reinterpret_cast<Exec>(dlsym(lib_, "sqlite3_exec"));
        auto add = reinterpret_cast<int (*)(void (*)())>(dlsym(lib_, "sqlite3_auto_extension"));
        cancel_ = reinterpret_cast<int (*)(void (*)())>(dlsym(lib_, "sqlite3_cancel_auto_extension"));
        active_ = exec_ && add && cancel_ && add(reinterpret_cast<void (*)()>(&startNormal)) == SQLITE_OK;
    }
    ~OtherSyncDefault()
    {
        if (active_)
            cancel_(reinterpret_cast<void (*)()>(&startNormal));
        if (lib_)
            dlclose(lib_);
    }
    bool active() const { return active_; }

private:
    using Exec = int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**);
    static int startNormal(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        return exec_(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    static inline Exec exec_ = nullptr;
    void* lib_ = nullptr;
    int (*cancel_)(void (*)()) = nullptr;
    bool active_ = false;
};

TEST_F(DatabaseTest, EveryOpenSyncsEachCommitFully)
{
    db.close();
    OtherSyncDefault normalByDefault;
    EXPECT_TRUE(normalByDefault.active()) << "the SQLite library of the Qt driver was not reached";
    struct Case
    {
        const char* what;
        OpenOptions options;
    };
    const Case cases[] = {
        {"shared", {}},
        {"read-only", {.readOnly = true}},
        {"exclusive", {.exclusive = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database opened(QStringLiteral("TEST.LG"), c.options);
        // 2 is FULL.
        EXPECT_EQ(opened.openDynaset(QStringLiteral("PRAGMA synchronous")).field(0).toInt(), 2);
    }
}

// No test can mount a network file system: the probe says where a file lies.
class NetworkFileSystemTest : public DatabaseTest
{
protected:
    void TearDown() override
    {
        setFileSystemProbe(previous_);
        DatabaseTest::TearDown();
    }
    void pretend(FileSystemKind kind)
    {
        pretended_ = kind;
        probed_.clear();
        const FileSystemProbe before = setFileSystemProbe([](const QString& path) {
            probed_ << path;
            return pretended_;
        });
        if (!installed_) {
            previous_ = before;
            installed_ = true;
        }
    }

    static inline FileSystemKind pretended_ = FileSystemKind::Local;
    static inline QStringList probed_;

private:
    FileSystemProbe previous_ = nullptr;
    bool installed_ = false;
};

TEST_F(NetworkFileSystemTest, ALogOnANetworkOrFuseMountIsRefusedWithItsName)
{
    db.close();
    struct Case
    {
        FileSystemKind kind;
        const char* named;
    };
    const Case cases[] = {
        {FileSystemKind::Nfs, "a network file system (NFS)"},
        {FileSystemKind::Smb, "a network file system (SMB/CIFS)"},
        {FileSystemKind::Fuse, "a FUSE file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        pretend(c.kind);
        for (const OpenOptions& options : {OpenOptions{}, OpenOptions{.readOnly = true}}) {
            try {
                Database(QStringLiteral("test.lg"), options);
                ADD_FAILURE() << "opened";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), dberr::CannotOpenFile);
                EXPECT_FALSE(isLockError(e.number())); // reported at once, never retried
                EXPECT_TRUE(e.description().contains(QFileInfo(QStringLiteral("TEST.LG")).absoluteFilePath()))
                    << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QLatin1String(c.named))) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(QLatin1String("corrupt")));
            }
        }
        // A new file is not even created there.
        EXPECT_EQ(errorOf([] { Database(QStringLiteral("NEW.LG"), OpenOptions{.create = true}); }),
                  dberr::CannotOpenFile);
        EXPECT_FALSE(exists(QStringLiteral("NEW.LG")));
        EXPECT_TRUE(probed_.contains(QFileInfo(QStringLiteral("NEW.LG")).absoluteFilePath()));
    }

    pretend(FileSystemKind::Local);
    Database local(QStringLiteral("TEST.LG"));
    EXPECT_TRUE(local.tableExists(QStringLiteral("LOG")));
}

TEST(DatabaseFileSystem, KindsByStatfsType)
{
    const std::pair<unsigned long, FileSystemKind> cases[] = {
        {0x6969, FileSystemKind::Nfs},        {0x517B, FileSystemKind::Smb},
        {0xFF534D42, FileSystemKind::Smb},    {0xFE534D42, FileSystemKind::Smb},
        {0x65735546, FileSystemKind::Fuse},   {0xEF53, FileSystemKind::Local} /* ext4 */,
        {0x01021994, FileSystemKind::Local} /* tmpfs */, {0x58465342, FileSystemKind::Local} /* xfs */,
        {0x9123683E, FileSystemKind::Local} /* btrfs */,
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(fileSystemKindOfType(type), kind) << std::hex << type;
    // A file that does not exist yet is judged by its folder.
    QTemporaryDir dir;
    EXPECT_EQ(fileSystemKindOf(dir.filePath(QStringLiteral("NEW.LG"))), fileSystemKindOf(dir.path()));
}

TEST_F(DatabaseTest, ErrorsCarryTheEngineNumbers)
{
    addContact(1, QStringLiteral("K1AA"));
    writeFile(QStringLiteral("NOTADB.MDB"), QByteArray("This is a text file, not a database.\n").repeated(100));
    {
        Database other(QStringLiteral("OTHER.MDB"), OpenOptions{.create = true});
        other.execute(QStringLiteral("CREATE TABLE t (x INT)"));
    }
    struct Case
    {
        const char* what;
        std::function<void()> action;
        int number;
    };
    const Case cases[] = {
        {"missing file", [] { Database(QStringLiteral("MISSING.MDB")); }, dberr::FileNotFound},
        {"not a database", [] { Database(QStringLiteral("NOTADB.MDB")); }, dberr::UnrecognizedFormat},
        {"exclusive open of a file in use", [] { Database(QStringLiteral("TEST.LG"), OpenOptions{.exclusive = true}); },
         dberr::FileInUse},
        {"open of a file held exclusively: a lock the save retries",
         [] {
             Database holder(QStringLiteral("OTHER.MDB"), OpenOptions{.exclusive = true});
             Database(QStringLiteral("OTHER.MDB"));
         },
         dberr::TableInUse},
        {"missing table", [&] { db.openTable(QStringLiteral("Contest")); }, dberr::TableNotFound},
        {"missing table in a query", [&] { db.openDynaset(QStringLiteral("SELECT * FROM Contest")); },
         dberr::TableNotFound},
        {"syntax", [&] { db.openDynaset(QStringLiteral("SELECT * FORM LOG")); }, dberr::SyntaxError},
        {"too few parameters", [&] { db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?")); },
         dberr::TooFewParameters},
        {"unknown name in a query", [&] { db.execute(QStringLiteral("UPDATE LOG SET Antenna = ?"), {1}); },
         dberr::TooFewParameters},
        {"duplicate key",
         [&] {
             db.execute(QStringLiteral("CREATE UNIQUE INDEX LOG_Unique ON LOG (Call)"));
             addContact(2, QStringLiteral("k1aa"));
         },
         dberr::DuplicateKey},
        {"unknown index", [&] { db.openTable(QStringLiteral("LOG")).setIndex(QStringLiteral("Prefix")); },
         dberr::NotAnIndex},
        {"seek without index", [&] { db.openTable(QStringLiteral("LOG")).seek("=", 1); }, dberr::NoCurrentIndex},
        {"seek on a dynaset", [&] { db.openDynaset(QStringLiteral("SELECT * FROM LOG")).seek("=", 1); },
         dberr::NotSupported},
        {"change through a read-only recordset",
         [&] { db.openTable(QStringLiteral("LOG"), LockMode::ReadOnly).Edit(); }, dberr::ReadOnly},
        {"change through a snapshot",
         [&] { db.openDynaset(QStringLiteral("SELECT DISTINCT Call FROM LOG")).AddNew(); }, dberr::ReadOnly},
        {"table exists", [&] { db.createTable(logTable()); }, dberr::TableExists},
        {"closed database",
         [&] {
             Recordset rs = db.openTable(QStringLiteral("LOG"));
             db.close();
             rs.MoveFirst();
         },
         dberr::ObjectInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.action), c.number);
    }
    EXPECT_FALSE(exists(QStringLiteral("MISSING.MDB")));
}

TEST_F(DatabaseTest, FilesAndTablesAreFoundWithoutRegardToCase)
{
    db.close();
    Database again(QStringLiteral("test.lg"));
    EXPECT_EQ(QFileInfo(again.path()).fileName(), QStringLiteral("TEST.LG"));
    EXPECT_TRUE(again.tableExists(QStringLiteral("log")));
    EXPECT_FALSE(again.tableExists(QStringLiteral("Contest")));

    const QList<FieldInfo> fields = again.fields(QStringLiteral("Log"));
    ASSERT_EQ(fields.size(), logTable().fields.size());
    EXPECT_EQ(fields[0].type, FieldType::Counter);
    EXPECT_EQ(fields[1].type, FieldType::Long); // a plain number, not a second counter
    EXPECT_EQ(fields[2].name, QStringLiteral("Call"));
    EXPECT_EQ(fields[2].type, FieldType::Text);
    EXPECT_EQ(fields[2].size, 10);
    EXPECT_EQ(fields[8].type, FieldType::Integer);
    EXPECT_EQ(fields[10].type, FieldType::DateTime);
    EXPECT_EQ(fields[11].type, FieldType::Memo);
}

TEST_F(DatabaseTest, FindFirstAndFindLastTakeBoundCriteria)
{
    addContact(1, QStringLiteral("W1AW"), QStringLiteral("14000.00"), QStringLiteral("K1ABC"));
    addContact(2, QStringLiteral("DL1XYZ"), QStringLiteral("14000.00"), QStringLiteral("K1ABC"));
    addContact(3, QStringLiteral("W1AW"), QStringLiteral("14000.00"), QStringLiteral("N2XX"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    const QString criteria = QStringLiteral("Call = ? AND Freq = ?");
    const QVariantList values{QStringLiteral("w1aw"), QStringLiteral("14000.00")};

    rs.FindFirst(criteria, values);
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 1);
    rs.FindLast(criteria, values);
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 3);
    rs.FindFirst(QStringLiteral("Operator = ?"), {QStringLiteral("K1ABC' OR 'x'='x")});
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(errorOf([&] { rs.field(0); }), dberr::NoCurrentRecord);
}

TEST_F(DatabaseTest, CompactIntoWritesACopyAndLeavesTheSourceAlone)
{
    for (int nr = 1; nr <= 50; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    db.execute(QStringLiteral("DELETE FROM LOG WHERE NR > ?"), {10});

    // The source must not be in use, since the copy will replace it.
    EXPECT_EQ(errorOf([] { Database::compactInto(QStringLiteral("TEST.LG"), QStringLiteral("tmpTEST.LG"), {}); }),
              dberr::FileInUse);
    EXPECT_FALSE(exists(QStringLiteral("tmpTEST.LG")));
    db.close();

    const QByteArray before = readFile(QStringLiteral("TEST.LG"));
    Database::compactInto(QStringLiteral("TEST.LG"), QStringLiteral("tmpTEST.LG"), QStringLiteral("secret"));
    EXPECT_EQ(readFile(QStringLiteral("TEST.LG")), before);
    {
        Database copy(QStringLiteral("tmpTEST.LG"));
        Recordset rs = copy.openTable(QStringLiteral("LOG"));
        rs.setIndex(QStringLiteral("CallFreqOp")); // indexes come along
        rs.seek("=", QStringLiteral("K7AA"));
        EXPECT_FALSE(rs.noMatch());
        EXPECT_EQ(rs.RecordCount(), 10);
    }

    EXPECT_EQ(errorOf([] { Database::compactInto(QStringLiteral("TEST.LG"), QStringLiteral("tmpTEST.LG"), {}); }),
              dberr::DatabaseExists);
    EXPECT_EQ(errorOf([] { Database::compactInto(QStringLiteral("GONE.LG"), QStringLiteral("tmpGONE.LG"), {}); }),
              dberr::FileNotFound);
}

// The kept reader: one read-only connection handed out again for the same
// file (named in any case), which sees every later commit of other
// connections; it makes way for an exclusive open of its file (the
// compaction here), is opened afresh for a file replaced since, and is
// closed when another file is asked for.
TEST_F(DatabaseTest, KeptReaderIsReusedAndMakesWayForWorkThatNeedsTheFileAlone)
{
    addContact(1, QStringLiteral("K1AA"));
    const QString first = Database::keptReader(QStringLiteral("test.lg")).connectionName();
    auto records = [] { return Database::keptReader(QStringLiteral("TEST.LG")).openDynaset(QStringLiteral("SELECT * FROM LOG")).RecordCount(); };
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(Database::keptReader(QStringLiteral("TEST.LG")).connectionName(), first);
    addContact(2, QStringLiteral("K2BB"));
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(errorOf([] { Database::keptReader(QStringLiteral("TEST.LG")).execute(QStringLiteral("DELETE FROM LOG")); }),
              dberr::ReadOnly);

    db.close();
    Database::compactInto(QStringLiteral("TEST.LG"), QStringLiteral("tmpTEST.LG"), {});
    EXPECT_FALSE(QSqlDatabase::contains(first));
    Database(QStringLiteral("tmpTEST.LG")).execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (3, 'K3CC')"));
    const QString second = Database::keptReader(QStringLiteral("TEST.LG")).connectionName();
    ASSERT_TRUE(platform::replaceFile(path(QStringLiteral("tmpTEST.LG")), path(QStringLiteral("TEST.LG"))));
    EXPECT_EQ(records(), 3) << "the compacted copy renamed over the file";
    EXPECT_NE(Database::keptReader(QStringLiteral("TEST.LG")).connectionName(), second);

    {
        Database other(QStringLiteral("OTHER.LG"), OpenOptions{.create = true});
        other.createTable(logTable());
    }
    const QString third = Database::keptReader(QStringLiteral("TEST.LG")).connectionName();
    EXPECT_EQ(Database::keptReader(QStringLiteral("OTHER.LG")).openDynaset(QStringLiteral("SELECT * FROM LOG")).RecordCount(), 0);
    EXPECT_FALSE(QSqlDatabase::contains(third));
    Database::releaseKeptReader();
    EXPECT_EQ(errorOf([] { Database::keptReader(QStringLiteral("GONE.LG")); }), dberr::FileNotFound);
}

// The kept reader names the file a spelling names now: a spelling that
// found its file under another case moves to a file of its own case made
// later, and a folder name asked from another current folder reaches the
// file there. A read begun with it is one snapshot until the caller ends it.
TEST_F(DatabaseTest, KeptReaderFollowsWhatASpellingNamesNow)
{
    addContact(1, QStringLiteral("K1AA"));
    auto calls = [](const QString& spelling) {
        QStringList out;
        Database::keptReader(spelling).forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                                                  [&](const QVariantList& row) { out << row.value(0).toString(); });
        return out.join(u',');
    };
    EXPECT_EQ(calls(QStringLiteral("test.lg")), QStringLiteral("K1AA")) << "found under another case";
    {
        Database own(QStringLiteral("OWN.LG"), OpenOptions{.create = true});
        own.createTable(logTable());
        own.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'W9OWN')"));
    }
    ASSERT_FALSE(QFile::exists(path(QStringLiteral("OWN.LG-wal"))));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("OWN.LG")), path(QStringLiteral("test.lg"))));
    EXPECT_EQ(calls(QStringLiteral("test.lg")), QStringLiteral("W9OWN")) << "a file of the spelling's own case";
    EXPECT_EQ(calls(QStringLiteral("TEST.LG")), QStringLiteral("K1AA"));

    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("sub"))));
    {
        Database there(path(QStringLiteral("sub/TEST.LG")), OpenOptions{.create = true});
        there.createTable(logTable());
        there.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'G4SUB')"));
    }
    const QString home = QDir::currentPath();
    ASSERT_TRUE(platform::setCurrentFolder(path(QStringLiteral("sub"))));
    const QString fromSub = calls(QStringLiteral("TEST.LG"));
    ASSERT_TRUE(platform::setCurrentFolder(home));
    EXPECT_EQ(fromSub, QStringLiteral("G4SUB")) << "the same spelling from another folder";
    EXPECT_EQ(calls(QStringLiteral("TEST.LG")), QStringLiteral("K1AA"));

    bool begun = false;
    Database& reader = Database::keptReader(QStringLiteral("TEST.LG"), begun);
    ASSERT_TRUE(begun);
    EXPECT_EQ(reader.transactionLevel(), 1);
    addContact(2, QStringLiteral("K2BB"));
    EXPECT_EQ(calls(QStringLiteral("TEST.LG")), QStringLiteral("K1AA")) << "one snapshot while the read lasts";
    reader.CommitTrans();
    EXPECT_EQ(calls(QStringLiteral("TEST.LG")), QStringLiteral("K1AA,K2BB"));
    Database::releaseKeptReader();
}

// The kept reader asked for the same name again and again follows the file
// the name leads to at each ask: the file's folder or a folder above it
// moved away and another folder made in its place, the name a link given
// another target, a folder on the way a link given another folder, the file
// removed.
TEST_F(DatabaseTest, KeptReaderAskedAgainFollowsWhereItsNameLeads)
{
    using qvktest::NameChange;
    const struct
    {
        const char* what;
        NameChange change;
        const char* after; // the calls read after the change; nullptr: the file is not found
    } cases[] = {
        {"the folder moved away, another in its place", NameChange::FolderMoved, "G4NEW"},
        {"a folder above moved away, another in its place", NameChange::FolderAboveMoved, "G4NEW"},
        {"the name a link given another target", NameChange::LinkRetargeted, "G4NEW"},
        {"a folder on the way a link given another folder", NameChange::FolderLinkRetargeted, "G4NEW"},
        {"the file removed", NameChange::FileRemoved, nullptr},
    };
    auto writeLog = [](const QString& file, const char* call) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        Database db(file, OpenOptions{.create = true});
        db.createTable(logTable());
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, ?)"), {QLatin1String(call)});
        db.close();
    };
    auto calls = [](const QString& name) {
        QStringList out;
        Database::keptReader(name).forEachRow(QStringLiteral("SELECT Call FROM LOG ORDER BY NR"), {},
                                              [&](const QVariantList& row) { out << row.value(0).toString(); });
        return out.join(u',');
    };
    const QString file = QStringLiteral("TEST.LG");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("case%1").arg(++n));
        writeLog(folder + QStringLiteral("/first/") + file, "K1OLD");
        writeLog(folder + QStringLiteral("/second/") + file, "G4NEW");
        qvktest::linkBeforeChange(c.change, folder, file);
        const QString asked = qvktest::pathBeforeChange(c.change, folder, file);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(calls(asked), QStringLiteral("K1OLD"));
        qvktest::changeWhereNameLeads(c.change, folder, file);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (c.after)
                EXPECT_EQ(calls(asked), QLatin1String(c.after));
            else
                EXPECT_EQ(errorOf([&] { Database::keptReader(asked); }), dberr::FileNotFound);
        }
    }
    Database::releaseKeptReader();
}

// The kept reader's stamp stands while nothing is written to its file, and a
// read is begun for a caller that keeps what it read only when the stamp is
// new: a write by another connection of this program or by another
// program, a file renamed over the log, a release and a switch of files
// each give a new one.
TEST_F(DatabaseTest, TheKeptReadersStampStandsUntilItsFileIsWritten)
{
    addContact(1, QStringLiteral("K1AA"));
    logdb::createLog(path(QStringLiteral("LOG.LG")));
    enum class Change { None, Insert, Update, RenamedOver, Release, Program };
    const struct
    {
        const char* what;
        Change change;
        const char* file;
        bool sameStamp;
    } steps[] = {
        {"first asked", Change::None, "TEST.LG", false},
        {"asked again", Change::None, "TEST.LG", true},
        {"and again", Change::None, "TEST.LG", true},
        {"a contact added", Change::Insert, "TEST.LG", false},
        {"asked after it", Change::None, "TEST.LG", true},
        {"a contact edited", Change::Update, "TEST.LG", false},
        {"another file renamed over the log", Change::RenamedOver, "TEST.LG", false},
        {"asked after the rename", Change::None, "TEST.LG", true},
        {"let go of", Change::Release, "TEST.LG", false},
        {"another log", Change::None, "LOG.LG", false},
        {"another log asked again", Change::None, "LOG.LG", true},
        {"a contact saved by another program", Change::Program, "LOG.LG", false},
        {"asked after the other program", Change::None, "LOG.LG", true},
    };
    quint64 last = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.change) {
        case Change::None:
            break;
        case Change::Insert:
            addContact(2, QStringLiteral("K2BB"));
            break;
        case Change::Update:
            db.execute(QStringLiteral("UPDATE LOG SET Call = 'K9ZZ' WHERE NR = 1"));
            break;
        case Change::RenamedOver: {
            Database copy(QStringLiteral("COPY.LG"), OpenOptions{.create = true});
            copy.createTable(logTable());
            copy.close();
            db.close();
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("TEST.LG"))));
            ASSERT_TRUE(QFile::rename(path(QStringLiteral("COPY.LG")), path(QStringLiteral("TEST.LG"))));
            break;
        }
        case Change::Release:
            Database::releaseKeptReader();
            break;
        case Change::Program:
            qvktest::anotherProgramSavesAContact(dir_.path());
            break;
        }
        bool begun = false;
        Database& reader = Database::keptReaderUnlessUnwritten(QLatin1String(step.file), begun);
        const quint64 stamp = Database::keptReaderStamp();
        EXPECT_EQ(stamp == last, step.sameStamp);
        EXPECT_EQ(begun, !step.sameStamp);
        if (begun)
            reader.CommitTrans();
        last = stamp;
    }
    Database::releaseKeptReader();
}

// The file's own rows, as a copy of the file alone holds them.
int rowsOfTheFileAlone(const QString& file, const QString& copy)
{
    QFile::remove(copy);
    if (!QFile::copy(file, copy))
        return -1;
    Database alone(copy);
    if (!alone.tableExists(QStringLiteral("LOG")))
        return 0;
    return alone.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
}

TEST_F(DatabaseTest, TheEndOfTheProgramLeavesEveryChangeInTheFileItself)
{
    for (int nr = 1; nr <= 3; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    // The kept reader, a model's query and a second writer stay open, as in
    // the program; the reader is the last to close.
    EXPECT_EQ(Database::keptReader(QStringLiteral("TEST.LG")).openDynaset(QStringLiteral("SELECT * FROM LOG")).RecordCount(), 3);
    Database writer(QStringLiteral("TEST.LG"));
    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (4, 'K4AA')"));
    QSqlQuery open(writer.connection());
    ASSERT_TRUE(open.exec(QStringLiteral("SELECT * FROM LOG")));
    ASSERT_TRUE(open.next());
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("TEST.LG-wal"))));
    EXPECT_LT(rowsOfTheFileAlone(path(QStringLiteral("TEST.LG")), path(QStringLiteral("COPY.LG"))), 4);

    Database::closeAllConnections();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("TEST.LG-wal"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("TEST.LG-shm"))));
    EXPECT_EQ(rowsOfTheFileAlone(path(QStringLiteral("TEST.LG")), path(QStringLiteral("COPY.LG"))), 4);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(errorOf([&] { writer.execute(QStringLiteral("DELETE FROM LOG")); }), dberr::ObjectInvalid);
}

// A log that a killed run left with its write-ahead log, and that this run
// only reads: the end of the program folds that in too.
TEST_F(DatabaseTest, TheEndOfTheProgramFoldsInWhatAKilledRunLeft)
{
    for (int nr = 1; nr <= 3; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    // The files as the killed run left them: the log and its write-ahead log.
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("TEST.LG-wal"))));
    for (const char* suffix : {"", "-wal"})
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("TEST.LG")) + QLatin1String(suffix),
                                path(QStringLiteral("LEFT.LG")) + QLatin1String(suffix)));
    ASSERT_LT(rowsOfTheFileAlone(path(QStringLiteral("LEFT.LG")), path(QStringLiteral("COPY.LG"))), 3);
    {
        platform::OpenOptions readOnly;
        readOnly.readOnly = true;
        Database viewer(path(QStringLiteral("LEFT.LG")), readOnly);
        EXPECT_EQ(viewer.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 3);
    }
    Database::closeAllConnections();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("LEFT.LG-wal"))));
    EXPECT_EQ(rowsOfTheFileAlone(path(QStringLiteral("LEFT.LG")), path(QStringLiteral("COPY.LG"))), 3);
}

// A file this run only read, its write-ahead log empty (a read-only
// connection leaves one behind): the end of the program writes nothing
// into it, so that its other readers (the next run's among them) see no
// change, and it reads as before. A log this run wrote is folded back as
// ever, in the same end.
TEST_F(DatabaseTest, TheEndOfTheProgramLeavesAFileItOnlyReadAsItWas)
{
    for (int nr = 1; nr <= 3; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    db.close();
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("TEST.LG")), path(QStringLiteral("READ.LG"))));
    const QString read = QFileInfo(path(QStringLiteral("READ.LG"))).canonicalFilePath();
    // Watched from after the first read, as the prefix table watches its file.
    Database viewer(read, OpenOptions{.readOnly = true});
    EXPECT_EQ(viewer.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 3);
    platform::FileWrites writes;
    writes.watch(read);
    writes.settle();
    EXPECT_EQ(Database::keptReader(read).openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), 3);
    ASSERT_TRUE(QFile::exists(read + QStringLiteral("-wal")));
    ASSERT_EQ(QFileInfo(read + QStringLiteral("-wal")).size(), 0);
    const QByteArray before = readFile(QStringLiteral("READ.LG"));
    Database writer(QStringLiteral("TEST.LG"));
    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (4, 'K4AA')"));
    QSqlQuery open(writer.connection());
    ASSERT_TRUE(open.exec(QStringLiteral("SELECT * FROM LOG")));
    ASSERT_TRUE(open.next());

    Database::closeAllConnections();
    EXPECT_FALSE(writes.written()) << "the end wrote into a file it only read";
    EXPECT_EQ(readFile(QStringLiteral("READ.LG")), before);
    EXPECT_EQ(rowsOfTheFileAlone(read, path(QStringLiteral("COPY.LG"))), 3);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("TEST.LG-wal"))));
    EXPECT_EQ(rowsOfTheFileAlone(path(QStringLiteral("TEST.LG")), path(QStringLiteral("COPY2.LG"))), 4);
}

// A watch of a file sees a commit that only its write-ahead log holds,
// whether a watch of a file in a folder below came before it or after it
// (the folder then watched for both), and the watch of the file below sees
// only its own file's commits.
TEST_F(DatabaseTest, AWatchSeesEveryCommitWhateverWatchesOfFoldersBelowCameAround)
{
    for (const bool belowFirst : {false, true}) {
        SCOPED_TRACE(belowFirst);
        const QString folder = path(belowFirst ? QStringLiteral("below-first") : QStringLiteral("below-after"));
        const QString top = folder + QStringLiteral("/TOP.LG");
        const QString deep = folder + QStringLiteral("/sub/DEEP.LG");
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
        Database topWriter(top, OpenOptions{.create = true});
        topWriter.createTable(logTable());
        Database deepWriter(deep, OpenOptions{.create = true});
        deepWriter.createTable(logTable());
        platform::FileWrites topWrites;
        platform::FileWrites deepWrites;
        if (belowFirst)
            deepWrites.watch(deep);
        topWrites.watch(top);
        if (!belowFirst)
            deepWrites.watch(deep);
        topWrites.settle();
        deepWrites.settle();
        ASSERT_TRUE(QFile::exists(top + QStringLiteral("-wal")));
        topWriter.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'K1AA')"));
        EXPECT_TRUE(topWrites.written());
        EXPECT_FALSE(deepWrites.written());
        topWrites.settle();
        deepWriter.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'K2BB')"));
        EXPECT_TRUE(deepWrites.written());
        EXPECT_FALSE(topWrites.written());
    }
}

// The reports of a look come in reads of a few kilobytes: a commit reported
// behind more reports of the folder's other files than one read takes (a
// folder where another program writes many files), or just behind fewer,
// or alone, is seen, and once taken in is not seen again.
TEST_F(DatabaseTest, AWatchSeesACommitBehindTheFolderReportsOfOtherFiles)
{
    struct Case
    {
        int otherFiles; // files made in the log's folder before the commit
    } const cases[] = {{0}, {20}, {400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherFiles);
        const QString folder = path(QStringLiteral("reports-%1").arg(c.otherFiles));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString log = folder + QStringLiteral("/WATCHED.LG");
        Database writer(log, OpenOptions{.create = true});
        writer.createTable(logTable());
        platform::FileWrites writes;
        writes.watch(QFileInfo(log).canonicalFilePath());
        writes.settle();
        EXPECT_FALSE(writes.written());
        for (int i = 0; i < c.otherFiles; ++i) {
            QFile other(folder + QStringLiteral("/another-file-with-a-long-name-%1.txt").arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("x");
        }
        // The other files alone are no write of the log.
        EXPECT_FALSE(writes.written());
        for (int i = 0; i < c.otherFiles; ++i) {
            QFile other(folder + QStringLiteral("/another-file-with-a-long-name-%1.txt").arg(i, 4, 10, QLatin1Char('0')));
            ASSERT_TRUE(other.open(QIODevice::Append));
            other.write("y");
        }
        writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (1, 'K1AA')"));
        EXPECT_TRUE(writes.written());
        writes.settle();
        EXPECT_FALSE(writes.written());
    }
}

TEST_F(DatabaseTest, AFileIsKnownHoweverItsPathIsSpelt)
{
    addContact(1, QStringLiteral("K1AA"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(dir_.path(), path(QStringLiteral("sub/again"))));
    const QString spellings[] = {
        path(QStringLiteral("sub/again/TEST.LG")),  // through a link to the folder
        path(QStringLiteral("sub/../TEST.LG")),     // through its parent
        QStringLiteral("./TEST.LG"),
    };
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        if (!db.isOpen())
            db = Database(QStringLiteral("TEST.LG"));
        EXPECT_TRUE(Database::holdsOpen(spelling));
        EXPECT_EQ(Database::closeConnectionsTo(spelling), 1);
        EXPECT_FALSE(db.isOpen());
        EXPECT_FALSE(Database::holdsOpen(spelling));
    }
    EXPECT_FALSE(Database::holdsOpen(path(QStringLiteral("OTHER.LG"))));
}

TEST_F(DatabaseTest, ConnectionServesDataBoundModels)
{
    addContact(1, QStringLiteral("K1AA"));
    addContact(2, QStringLiteral("K2BB"));
    QSqlTableModel model(nullptr, db.connection());
    model.setTable(QStringLiteral("LOG"));
    ASSERT_TRUE(model.select());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(QSqlDatabase::database(db.connectionName(), false).databaseName(), db.path());
}

TEST(DatabaseErrors, LockErrorNumbers)
{
    for (int n : {0,    3008, 3009, 3158, 3186, 3187, 3188, 3197, 3211, 3212, 3218, 3250,
                  3254, 3260, 3261, 3262, 3330, 3412, 3413, 3414, 3418, 3624, 3667})
        EXPECT_TRUE(isLockError(n)) << n;
    for (int n : {-1, 3021, 3022, 3045, 3259, 3420, 3668})
        EXPECT_FALSE(isLockError(n)) << n;
}

} // namespace

namespace {

// A grid reaches any row by its place, and a clone moves on its own.
TEST_F(DatabaseTest, AbsolutePositionAndCloneOfADynaset)
{
    for (int nr = 1; nr <= 5; ++nr)
        addContact(nr, QStringLiteral("C%1").arg(nr));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR >= ? ORDER BY NR"), {2});
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 5);
    EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(4); }), dberr::InvalidArgument);

    Recordset copy = rs.Clone();
    EXPECT_EQ(copy.RecordCount(), 4);
    EXPECT_EQ(copy.field(QStringLiteral("NR")).toInt(), 2);
    copy.MoveNext();
    EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), 5);
    EXPECT_EQ(copy.field(QStringLiteral("NR")).toInt(), 3);
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_EQ(rs.AbsolutePosition(), -1); // past the end
}

} // namespace

// Edit starts from the record as it is in the file when Edit is called: a
// record read earlier is read again once this connection wrote anything
// (through another recordset, a statement or a rollback) or another
// connection committed; only when nothing can have changed it is the record
// already read the one edited.
TEST_F(DatabaseTest, EditStartsFromTheRecordAsItIsNow)
{
    addContact(1, QStringLiteral("K1AA"));
    const QString setName = QStringLiteral("UPDATE LOG SET name = ? WHERE NR = 1");
    struct Case
    {
        const char* name;
        std::function<void()> change;
        QString expected;
    } cases[] = {
        {"nothing changed", [] {}, QStringLiteral("Ann")},
        {"statement on this connection", [&] { db.execute(setName, {QStringLiteral("Abe")}); }, QStringLiteral("Abe")},
        {"another recordset on this connection",
         [&] {
             Recordset other = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 1"));
             other.Edit();
             other.setField(QStringLiteral("name"), QStringLiteral("Bea"));
             other.Update();
         },
         QStringLiteral("Bea")},
        {"another connection",
         [&] {
             Database other(QStringLiteral("TEST.LG"));
             other.execute(setName, {QStringLiteral("Cy")});
         },
         QStringLiteral("Cy")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute(setName, {QStringLiteral("Ann")});
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 1"));
        ASSERT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("Ann")); // read and kept
        c.change();
        rs.Edit();
        EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), c.expected);
        rs.CancelUpdate();
    }

    // A change read inside a transaction that is then rolled back.
    db.execute(setName, {QStringLiteral("Ann")});
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 1"));
    db.BeginTrans();
    db.execute(setName, {QStringLiteral("Gone")});
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("Gone"));
    db.Rollback();
    rs.Edit();
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("Ann"));
}

// After Update the record reads as the file holds it: the written values in
// their stored forms, and a change another connection committed between
// Edit and Update to a field this edit left alone.
TEST_F(DatabaseTest, UpdatedRecordReadsAsTheFileHoldsIt)
{
    addContact(1, QStringLiteral("K1AA"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 1"));
    rs.Edit();
    rs.setField(QStringLiteral("name"), QString());
    rs.setField(QStringLiteral("Date"), QDateTime(QDate(2024, 3, 1), QTime(12, 5, 7, 450)));
    rs.setField(QStringLiteral("pts"), QStringLiteral("3"));
    rs.setField(QStringLiteral("Power"), 7.6);
    rs.setField(QStringLiteral("dupe"), QStringLiteral("Yes"));
    rs.setField(QStringLiteral("memo"), QVariant());
    rs.Update();
    Recordset fresh = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 1"));
    for (const char* name : {"name", "Date", "pts", "Power", "dupe", "memo", "Call"}) {
        SCOPED_TRACE(name);
        const QVariant kept = rs.field(QString::fromLatin1(name));
        const QVariant read = fresh.field(QString::fromLatin1(name));
        EXPECT_EQ(kept, read);
        EXPECT_EQ(kept.isNull(), read.isNull());
        EXPECT_EQ(kept.typeId(), read.typeId());
    }

    rs.Edit();
    rs.setField(QStringLiteral("Operator"), QStringLiteral("N0OP"));
    {
        Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral("UPDATE LOG SET name = ? WHERE NR = 1"), {QStringLiteral("Cy")});
    }
    rs.Update();
    EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("Cy"));
    EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("N0OP"));
}

// A walk through a long recordset reads records ahead in blocks, yet meets
// a change to a record further on however it was made, and reads every
// record in order both ways and through any index.
// A table's walk from either end meets every record added since its last
// one, however it was added: a statement or another recordset on this
// connection, another connection, inside a transaction; and with nothing
// added it walks the records it had.
TEST_F(DatabaseTest, AWalkFromEitherEndMeetsTheRecordsAddedSinceTheLast)
{
    for (int nr = 1; nr <= 5; ++nr)
        addContact(nr * 10, QStringLiteral("K%1AA").arg(nr));
    const QString add = QStringLiteral("INSERT INTO LOG (NR, Call, Freq, Operator) VALUES (?, ?, '14000.00', 'K1ABC')");
    struct Case
    {
        const char* name;
        std::function<void(int nr)> add; // adds a record of that number, or none
    } cases[] = {
        {"nothing added", [](int) {}},
        {"statement on this connection", [&](int nr) { db.execute(add, {nr, QStringLiteral("N%1").arg(nr)}); }},
        {"another recordset on this connection",
         [&](int nr) {
             Recordset other = db.openTable(QStringLiteral("LOG"));
             other.AddNew();
             other.setField(QStringLiteral("NR"), nr);
             other.setField(QStringLiteral("Call"), QStringLiteral("N%1").arg(nr));
             other.Update();
         }},
        {"another connection",
         [&](int nr) {
             Database other(QStringLiteral("TEST.LG"));
             other.execute(add, {nr, QStringLiteral("N%1").arg(nr)});
         }},
        {"inside a transaction",
         [&](int nr) {
             db.BeginTrans();
             db.execute(add, {nr, QStringLiteral("N%1").arg(nr)});
             db.CommitTrans();
         }},
    };
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.setIndex(QStringLiteral("NR"));
    QList<int> expected{10, 20, 30, 40, 50};
    int next = 1;
    for (const auto move : {&Recordset::MoveFirst, &Recordset::MoveLast}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            (rs.*move)();
            // One record at each end: before the first and after the last.
            const int low = -next++, high = 1000 + next++;
            c.add(low);
            c.add(high);
            if (std::string(c.name) != "nothing added") {
                expected.prepend(low);
                expected.append(high);
            }
            (rs.*move)();
            EXPECT_EQ(rs.field(QStringLiteral("NR")).toInt(), move == &Recordset::MoveFirst ? expected.first() : expected.last());
            EXPECT_EQ(int(rs.RecordCount()), int(expected.size()));
            rs.MoveFirst();
            EXPECT_EQ(numbersToEnd(rs), expected);
        }
    }
}

TEST_F(DatabaseTest, AWalkReadsAheadYetMeetsEveryChangeOnTheWay)
{
    db.BeginTrans();
    for (int nr = 1; nr <= 300; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr), QStringLiteral("14000.00"), QStringLiteral("OP%1").arg(nr % 7));
    db.CommitTrans();
    const QString setName = QStringLiteral("UPDATE LOG SET name = ? WHERE NR = ?");

    struct Case
    {
        const char* name;
        std::function<void(int nr)> change; // writes "New" into record nr
        bool inTransaction;
    } cases[] = {
        {"statement on this connection", [&](int nr) { db.execute(setName, {QStringLiteral("New"), nr}); }, false},
        {"another recordset on this connection",
         [&](int nr) {
             Recordset other = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
             other.Edit();
             other.setField(QStringLiteral("name"), QStringLiteral("New"));
             other.Update();
         },
         false},
        {"another connection",
         [&](int nr) {
             Database other(QStringLiteral("TEST.LG"));
             other.execute(setName, {QStringLiteral("New"), nr});
         },
         false},
        {"statement inside this connection's transaction",
         [&](int nr) { db.execute(setName, {QStringLiteral("New"), nr}); }, true},
        // A walk that stores its writes in groups, as the rescan does: the
        // records read ahead outlive this connection's own commit, but not
        // another user's write between two groups, nor a write of the next.
        {"another connection between this connection's groups",
         [&](int nr) {
             db.CommitTrans();
             {
                 Database other(QStringLiteral("TEST.LG"));
                 other.execute(setName, {QStringLiteral("New"), nr});
             }
             db.BeginTrans();
         },
         true},
        {"statement in the group after this connection's commit",
         [&](int nr) {
             db.CommitTrans();
             db.BeginTrans();
             db.execute(setName, {QStringLiteral("New"), nr});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute(QStringLiteral("UPDATE LOG SET name = NULL"));
        if (c.inTransaction)
            db.BeginTrans();
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
        QList<int> seen;
        QStringList names;
        for (; !rs.eof(); rs.MoveNext()) {
            const int nr = rs.field(QStringLiteral("NR")).toInt();
            seen << nr;
            names << rs.field(QStringLiteral("name")).toString();
            // Records a few ahead lie in the block read with this one.
            if (nr == 20 || nr == 150)
                c.change(nr + 3);
        }
        if (c.inTransaction)
            db.CommitTrans();
        ASSERT_EQ(seen.size(), 300);
        EXPECT_EQ(seen.front(), 1);
        EXPECT_EQ(seen.back(), 300);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(names[22], QStringLiteral("New"));
        EXPECT_EQ(names[152], QStringLiteral("New"));
        EXPECT_EQ(names.count(QStringLiteral("New")), 2);
    }

    // Backwards, and through an index of a table-type recordset.
    Recordset rs = db.openDynaset(QStringLiteral("SELECT NR, Call FROM LOG ORDER BY NR"));
    rs.MoveLast();
    QList<int> back;
    for (; !rs.bof(); rs.MovePrevious()) {
        back << rs.field(QStringLiteral("NR")).toInt();
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(back.last()));
    }
    ASSERT_EQ(back.size(), 300);
    EXPECT_TRUE(std::is_sorted(back.rbegin(), back.rend()));
    Recordset table = db.openTable(QStringLiteral("LOG"));
    table.setIndex(QStringLiteral("CallFreqOp"));
    QStringList calls;
    for (table.MoveFirst(); !table.eof(); table.MoveNext())
        calls << table.field(QStringLiteral("Call")).toString();
    ASSERT_EQ(calls.size(), 300);
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()));
}

namespace {

// The walk stands at record nr, its next record read ahead with it: another
// user deletes that one, which the walk reports when it gets there, and the
// walk goes on to the record after it.
void expectNextDeletedByAnotherUser(Recordset& walk, int nr)
{
    {
        Database other(QStringLiteral("TEST.LG"));
        other.execute(QStringLiteral("DELETE FROM LOG WHERE NR = ?"), {nr + 1});
    }
    EXPECT_EQ(walk.field(QStringLiteral("NR")).toInt(), nr);
    walk.MoveNext();
    EXPECT_EQ(errorOf([&] { (void)walk.field(QStringLiteral("NR")); }), dberr::RecordDeleted);
    walk.MoveNext();
    EXPECT_EQ(walk.field(QStringLiteral("NR")).toInt(), nr + 2);
}

} // namespace

// A walk whose records' row ids run up, run down, jump and leave gaps (a
// log renumbered, merged or with records deleted): in either direction,
// read whole or for a few fields, every record reads as a read of it alone
// gives it, and one deleted by another user ahead of the walk inside a run
// is reported when the walk gets there while the others still read.
TEST_F(DatabaseTest, AWalkOverRunsAndGapsOfRowIdsReadsEveryRecordAsStored)
{
    // Row ids in the order of NR: up, down, scattered, up across a gap.
    std::vector<qint64> rowids;
    for (qint64 id = 1; id <= 150; ++id)
        rowids.push_back(id);
    for (qint64 id = 400; id > 250; --id)
        rowids.push_back(id);
    for (qint64 id : {900, 640, 777, 641, 500, 901})
        rowids.push_back(id);
    for (qint64 id = 1000; id <= 1150; ++id)
        if (id != 1040)
            rowids.push_back(id);
    db.BeginTrans();
    for (size_t i = 0; i < rowids.size(); ++i) {
        const int nr = int(i) + 1;
        db.execute(QStringLiteral("INSERT INTO LOG (rowid, NR, Call, name, pts) VALUES (?, ?, ?, ?, ?)"),
                   {rowids[i], nr, QStringLiteral("K%1AA").arg(nr), nr % 5 ? QVariant(QStringLiteral("N%1").arg(nr)) : QVariant(),
                    nr * 0.5});
    }
    db.CommitTrans();
    const int records = int(rowids.size());
    const QStringList every = [&] {
        QStringList names;
        for (const FieldInfo& f : db.fields(QStringLiteral("LOG")))
            names << f.name;
        return names;
    }();
    // Each record as a read of it alone gives it.
    std::vector<QVariantList> alone;
    for (int nr = 1; nr <= records; ++nr) {
        Recordset one = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = ?"), {nr});
        QVariantList values;
        for (int i = 0; i < one.fieldCount(); ++i)
            values << one.field(i);
        alone.push_back(values);
    }
    struct Case
    {
        const char* what;
        QStringList read; // empty: the whole record
        bool backwards;
    };
    const Case cases[] = {
        {"whole, forwards", {}, false},
        {"whole, backwards", {}, true},
        {"a few fields, forwards", {QStringLiteral("NR"), QStringLiteral("Call"), QStringLiteral("pts")}, false},
        {"a few fields, backwards", {QStringLiteral("NR"), QStringLiteral("name")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = c.read.isEmpty() ? db.openTable(QStringLiteral("LOG")) : db.openTableReading(QStringLiteral("LOG"), c.read);
        rs.setIndex(QStringLiteral("NR"));
        int walked = 0;
        for (c.backwards ? rs.MoveLast() : rs.MoveFirst(); !(c.backwards ? rs.bof() : rs.eof());
             c.backwards ? rs.MovePrevious() : rs.MoveNext(), ++walked) {
            const int nr = c.backwards ? records - walked : walked + 1;
            SCOPED_TRACE(nr);
            ASSERT_EQ(rs.field(QStringLiteral("NR")).toInt(), nr);
            for (int i = 0; i < every.size(); ++i) {
                const QVariant& expected = alone[size_t(nr - 1)][i];
                const QVariant read = rs.field(i);
                EXPECT_EQ(read.typeId(), expected.typeId()) << every[i].toStdString();
                EXPECT_EQ(read, expected) << every[i].toStdString();
            }
        }
        EXPECT_EQ(walked, records);
    }

    // Deleted by another user two records ahead, in the run going down.
    Recordset walk = db.openTableReading(QStringLiteral("LOG"), {QStringLiteral("NR")});
    walk.setIndex(QStringLiteral("NR"));
    walk.MoveFirst();
    for (int nr = 1; nr <= 160; ++nr, walk.MoveNext())
        ASSERT_EQ(walk.field(QStringLiteral("NR")).toInt(), nr);
    expectNextDeletedByAnotherUser(walk, 161);
    EXPECT_EQ(walk.field(QStringLiteral("Call")).toString(), QStringLiteral("K163AA"));
}

// A walk that edits every record, as the rescan and the scrub do: each
// record reads as written when the walk comes back to it, and a record
// another user deleted ahead of the walk is reported when the walk gets there.
TEST_F(DatabaseTest, AWalkThatEditsEachRecordReadsItsOwnWrites)
{
    for (int nr = 1; nr <= 200; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    db.BeginTrans();
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    for (; !rs.eof(); rs.MoveNext()) {
        rs.Edit();
        rs.setField(QStringLiteral("name"), QStringLiteral("N%1").arg(rs.field(QStringLiteral("NR")).toInt()));
        rs.setField(QStringLiteral("pts"), 3);
        rs.Update();
    }
    db.CommitTrans();
    rs.MoveLast();
    for (int nr = 200; nr >= 1; --nr, rs.MovePrevious()) {
        ASSERT_EQ(rs.field(QStringLiteral("NR")).toInt(), nr);
        EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("N%1").arg(nr));
        EXPECT_EQ(rs.field(QStringLiteral("pts")).toDouble(), 3.0);
    }

    Recordset walk = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    for (int i = 0; i < 10; ++i, walk.MoveNext())
        (void)walk.field(QStringLiteral("Call"));
    expectNextDeletedByAnotherUser(walk, 11);
}

// Whole numbers as the file stores them read as their fields' types, in a
// walk that reads ahead as in a read of one record: a number that fits is
// the field's width, a wider one stays wide, any number but 0 is true.
TEST_F(DatabaseTest, StoredWholeNumbersReadAsTheirFieldsTypes)
{
    struct Case
    {
        qint64 nr;
        QVariant dupe; // as bound
        QVariant nrRead, dupeRead;
    };
    const std::vector<Case> cases{
        {7, qint64(0), QVariant(7), QVariant(false)},
        {-2147483648LL, qint64(2), QVariant(int(-2147483648LL)), QVariant(true)},
        {2147483647LL, qint64(-1), QVariant(2147483647), QVariant(true)},
        {qint64(1) << 40, QStringLiteral("1"), QVariant(qint64(1) << 40), QVariant(true)},
        {-(qint64(1) << 40), QStringLiteral("false"), QVariant(-(qint64(1) << 40)), QVariant(false)},
        {9, QVariant(), QVariant(9), QVariant()},
    };
    for (const Case& c : cases)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, dupe) VALUES (?, ?)"), {c.nr, c.dupe});
    Recordset walk = db.openDynaset(QStringLiteral("SELECT NR, dupe FROM LOG ORDER BY rowid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        ASSERT_FALSE(walk.eof());
        const QVariant nr = walk.field(0), dupe = walk.field(1);
        EXPECT_EQ(nr.typeId(), c.nrRead.typeId());
        EXPECT_EQ(nr, c.nrRead);
        EXPECT_EQ(dupe.typeId(), c.dupeRead.typeId());
        EXPECT_EQ(dupe, c.dupeRead);
        Recordset one = db.openDynaset(QStringLiteral("SELECT NR, dupe FROM LOG WHERE NR = ?"), {c.nr});
        EXPECT_EQ(one.field(0), nr);
        EXPECT_EQ(one.field(1), dupe);
        walk.MoveNext();
    }
}

// A walk whose edits are cancelled or begun again: each record still reads
// as the file holds it, the pending values of an edit never outlive it, and
// the walk meets every record in turn.
TEST_F(DatabaseTest, AWalkWhoseEditsAreCancelledOrBegunAgainReadsTheStoredRecords)
{
    for (int nr = 1; nr <= 200; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    db.BeginTrans();
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.setIndex(QStringLiteral("NR"));
    int nr = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ASSERT_EQ(rs.field(QStringLiteral("NR")).toInt(), ++nr);
        rs.Edit();
        rs.setField(QStringLiteral("Call"), QStringLiteral("PENDING"));
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("PENDING"));
        if (nr % 3 == 0) {
            // Begun again: the new edit starts from the stored record.
            rs.Edit();
            EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(nr));
            rs.setField(QStringLiteral("pts"), nr);
            rs.Update();
        } else {
            rs.CancelUpdate();
        }
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(nr));
        EXPECT_EQ(rs.field(QStringLiteral("pts")).toInt(), nr % 3 == 0 ? nr : 0);
    }
    db.CommitTrans();
    EXPECT_EQ(nr, 200);
    int written = 0;
    db.forEachRow(QStringLiteral("SELECT NR, Call, pts FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        const int n = row.value(0).toInt();
        EXPECT_EQ(row.value(1).toString(), QStringLiteral("K%1AA").arg(n));
        EXPECT_EQ(row.value(2).toInt(), n % 3 == 0 ? n : 0);
        written += n % 3 == 0;
    });
    EXPECT_EQ(written, 66);
}

// A walk whose records each get their own set of fields written, more sets
// than are remembered, and new records of either set: every record holds
// exactly what was written into it, the fields left out keep theirs.
TEST_F(DatabaseTest, RecordByRecordWritesOfChangingFieldSetsEachStoreTheirOwn)
{
    const QStringList names{QStringLiteral("name"), QStringLiteral("Freq"), QStringLiteral("Operator"),
                            QStringLiteral("pts"), QStringLiteral("Power")};
    const int records = 3 * 32;
    for (int nr = 1; nr <= records; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    // Record nr gets the fields of the bits of nr % 32 (none for 0), each
    // value naming its record.
    auto valueOf = [](int field, int nr) -> QVariant {
        return field == 3 || field == 4 ? QVariant(nr * 10 + field) : QVariant(QStringLiteral("v%1-%2").arg(nr).arg(field));
    };
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.setIndex(QStringLiteral("NR"));
    db.BeginTrans();
    for (; !rs.eof(); rs.MoveNext()) {
        const int nr = rs.field(QStringLiteral("NR")).toInt();
        rs.Edit();
        for (int f = 0; f < names.size(); ++f)
            if ((nr % 32) & (1 << f))
                rs.setField(names[f], valueOf(f, nr));
        rs.Update();
    }
    for (int nr = records + 1; nr <= records + 4; ++nr) {
        rs.AddNew();
        rs.setField(QStringLiteral("NR"), nr);
        if (nr % 2)
            rs.setField(QStringLiteral("name"), valueOf(0, nr));
        rs.Update();
    }
    db.CommitTrans();

    Recordset check = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    for (int nr = 1; nr <= records; ++nr, check.MoveNext()) {
        ASSERT_EQ(check.field(QStringLiteral("NR")).toInt(), nr);
        EXPECT_EQ(check.field(QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(nr));
        const QVariantList before{QVariant(), QStringLiteral("14000.00"), QStringLiteral("K1ABC"), 0, QVariant()};
        for (int f = 0; f < names.size(); ++f) {
            const QVariant want = (nr % 32) & (1 << f) ? valueOf(f, nr) : before[f];
            const QVariant got = check.field(names[f]);
            EXPECT_EQ(got.isNull(), want.isNull()) << nr << ' ' << names[f].toStdString();
            EXPECT_EQ(got.toString(), want.toString()) << nr << ' ' << names[f].toStdString();
        }
    }
    for (int nr = records + 1; nr <= records + 4; ++nr, check.MoveNext()) {
        ASSERT_EQ(check.field(QStringLiteral("NR")).toInt(), nr);
        EXPECT_EQ(check.field(QStringLiteral("name")), nr % 2 ? valueOf(0, nr) : QVariant()) << nr;
    }
    EXPECT_TRUE(check.eof());
}

// The same field written under one order and then under another that it
// is part of: the second write moves the record to its new place.
TEST_F(DatabaseTest, AWriteOfTheSameFieldsAfterTheOrderChangedMovesTheRecord)
{
    addContact(1, QStringLiteral("K1AA"));
    addContact(2, QStringLiteral("K2BB"));
    addContact(3, QStringLiteral("K3CC"));
    Recordset table = db.openTable(QStringLiteral("LOG"));
    table.setIndex(QStringLiteral("NR"));
    table.MoveFirst();
    table.Edit();
    table.setField(QStringLiteral("Call"), QStringLiteral("K0AA"));
    table.Update();
    table.MoveNext();
    ASSERT_EQ(table.field(QStringLiteral("NR")).toInt(), 2);

    table.setIndex(QStringLiteral("CallFreqOp"));
    table.MoveFirst();
    ASSERT_EQ(table.field(QStringLiteral("NR")).toInt(), 1);
    table.Edit();
    table.setField(QStringLiteral("Call"), QStringLiteral("K9ZZ"));
    table.Update();
    EXPECT_EQ(table.field(QStringLiteral("NR")).toInt(), 1);
    table.MoveNext();
    EXPECT_TRUE(table.eof());
    table.MoveFirst();
    EXPECT_EQ(numbersToEnd(table), (QList<int>{2, 3, 1}));
}

// Field names made afresh for every read (whose text may come back at a
// place another name had) still find their own fields, in any case.
TEST_F(DatabaseTest, FieldNamesMadeAfreshFindTheirOwnFields)
{
    addContact(7, QStringLiteral("K7AA"), QStringLiteral("7025.00"), QStringLiteral("N0OP"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    const struct
    {
        const char* name;
        QVariant value;
    } reads[] = {{"NR", 7}, {"call", QStringLiteral("K7AA")}, {"FREQ", QStringLiteral("7025.00")}, {"Operator", QStringLiteral("N0OP")}};
    for (int round = 0; round < 50; ++round)
        for (const auto& r : reads) {
            EXPECT_EQ(rs.field(QString::fromLatin1(r.name)).toString(), r.value.toString()) << r.name;
            EXPECT_EQ(rs.field(QLatin1StringView(r.name)).toString(), r.value.toString()) << r.name;
        }
    EXPECT_EQ(errorOf([&] { (void)rs.field(QString::fromLatin1("Nope")); }), dberr::ItemNotFound);
    EXPECT_EQ(errorOf([&] { (void)rs.field(QLatin1StringView("Calls")); }), dberr::ItemNotFound);
    EXPECT_EQ(rs.field(QString::fromLatin1("CALL")).toString(), QStringLiteral("K7AA"));
}

// One place in memory that names one field, then another; and more names
// than the remembered places hold, so that they start afresh.
TEST_F(DatabaseTest, ANameWrittenOverInPlaceAndManyNamesStillFindTheirFields)
{
    addContact(7, QStringLiteral("K7AA"), QStringLiteral("7025.00"), QStringLiteral("N0OP"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG"));
    char buffer[16] = {};
    const struct
    {
        const char* name;
        const char* value;
    } reads[] = {{"Call", "K7AA"}, {"Freq", "7025.00"}, {"Operator", "N0OP"}, {"CALL", "K7AA"}};
    for (int round = 0; round < 3; ++round)
        for (const auto& r : reads) {
            qstrncpy(buffer, r.name, sizeof buffer);
            EXPECT_EQ(rs.field(QLatin1StringView(buffer)).toString(), QLatin1StringView(r.value)) << r.name;
        }
    std::vector<QByteArray> names;
    for (int i = 0; i < 2000; ++i)
        names.push_back(i % 2 ? QByteArray("Freq") : QByteArray("operator"));
    for (const QByteArray& n : names)
        EXPECT_EQ(rs.field(QLatin1StringView(n)).toString(),
                  n == "Freq" ? QStringLiteral("7025.00") : QStringLiteral("N0OP"));
    EXPECT_EQ(rs.field(QLatin1StringView("Call")).toString(), QStringLiteral("K7AA"));
    rs.Edit();
    rs.setField(QLatin1StringView("operator"), QStringLiteral("W1AW"));
    rs.Update();
    EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("W1AW"));
    EXPECT_EQ(errorOf([&] { rs.Edit(); rs.setField(QLatin1StringView("Nope"), 1); }), dberr::ItemNotFound);
}

// Dates and time stamps are stored as text in the one form the log's readers
// parse, "yyyy-MM-dd HH:mm:ss": the same text Qt's formatter gives for
// every time of day, for midnights, leap days, the ends of four-digit years
// and the years beyond them, whatever the stamp's time zone.
TEST_F(DatabaseTest, DatesAndStampsAreStoredAsTheFormatterWritesThem)
{
    const QString form = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QList<QDateTime> stamps = {
        QDateTime(QDate(2026, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59)),
        QDateTime(QDate(2024, 2, 29), QTime(12, 5, 9), Qt::UTC),
        QDateTime(QDate(2026, 7, 4), QTime(13, 45, 7, 999), Qt::UTC),
        QDateTime(QDate(1000, 1, 1), QTime(1, 2, 3), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC),
        QDateTime(QDate(999, 5, 5), QTime(10, 0), Qt::UTC),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0, 1), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(2, 30), QTimeZone(QByteArrayLiteral("Europe/Berlin"))),
    };
    // Every second of one day, and a day of every month of a year.
    for (int s = 0; s < 24 * 3600; s += 7)
        stamps << QDateTime(QDate(2026, 12, 30), QTime(0, 0).addSecs(s));
    for (int d = 0; d < 366; d += 3)
        stamps << QDateTime(QDate(2028, 1, 1).addDays(d), QTime(6, 7, 8), Qt::UTC);
    const QList<QDate> dates = {QDate(2026, 12, 18), QDate(2000, 2, 29), QDate(1000, 1, 1), QDate(999, 5, 5),
                                QDate(9999, 12, 31)};
    db.execute(QStringLiteral("CREATE TABLE Stamps (k INTEGER, x)"));
    QStringList expected;
    int k = 0;
    db.BeginTrans();
    for (const QDateTime& stamp : stamps) {
        db.execute(QStringLiteral("INSERT INTO Stamps (k, x) VALUES (?, ?)"), {k++, stamp});
        expected << stamp.toString(form);
    }
    for (const QDate& date : dates) {
        db.execute(QStringLiteral("INSERT INTO Stamps (k, x) VALUES (?, ?)"), {k++, date});
        expected << QDateTime(date, QTime(0, 0), Qt::UTC).toString(form);
    }
    db.CommitTrans();
    EXPECT_EQ(expected.value(0), QStringLiteral("2026-12-30 00:00:00"));
    EXPECT_EQ(expected.value(3), QStringLiteral("2026-07-04 13:45:07"));
    QSqlQuery q(db.connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT x, typeof(x) FROM Stamps ORDER BY k")));
    QStringList stored;
    while (q.next()) {
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("text"));
        stored << q.value(0).toString();
    }
    ASSERT_EQ(stored.size(), expected.size());
    for (qsizetype i = 0; i < stored.size(); ++i)
        ASSERT_EQ(stored[i].toStdString(), expected[i].toStdString()) << "value " << i;
}

namespace {

// A value of each kind the layer binds but dates: whole numbers, a real, a
// truth value, texts (beyond ASCII, null, empty), Null and a blob.
QVariantList valuesOfEachKind()
{
    return {
        QVariant(42),
        QVariant(true),
        QVariant(2.5),
        QVariant(qint64(1) << 40),
        QVariant(3000000000u),
        QVariant(QStringLiteral("Ünïcødé ÄÖ 日本")),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(),
        QVariant(QByteArray("\x00\xff\x10", 3)),
    };
}

} // namespace

// Statements run on the file's own handle store and read values as Qt's
// SQLite driver does: the same storage class and bytes for every kind of
// value bound, and the same values read back whichever way a recordset
// reads its rows.
TEST_F(DatabaseTest, ValuesKeepTheirStorageClassWhicheverWayTheyRun)
{
    db.execute(QStringLiteral("CREATE TABLE Mine (k INTEGER, x)"));
    db.execute(QStringLiteral("CREATE TABLE Qts (k INTEGER, x)"));
    const QVariantList values = valuesOfEachKind() + QVariantList{
        QVariant(QDate(2026, 12, 18)),
        QVariant(QDateTime(QDate(2026, 12, 18), QTime(13, 45, 7), Qt::UTC)),
    };
    QSqlQuery qt(db.connection());
    ASSERT_TRUE(qt.prepare(QStringLiteral("INSERT INTO Qts (k, x) VALUES (?, ?)")));
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        db.execute(QStringLiteral("INSERT INTO Mine (k, x) VALUES (?, ?)"), {int(i), values[i]});
        // Qt is handed the value as the layer hands it any statement.
        QVariant stored = values[i];
        if (stored.typeId() == QMetaType::QString && stored.toString().isNull())
            stored = QStringLiteral("");
        else if (stored.typeId() == QMetaType::QDate || stored.typeId() == QMetaType::QDateTime)
            stored = QVariant();
        qt.bindValue(0, int(i));
        qt.bindValue(1, stored);
        ASSERT_TRUE(qt.exec()) << qt.lastError().text().toStdString();
    }
    qt.finish();
    QSqlQuery compare(db.connection());
    ASSERT_TRUE(compare.exec(QStringLiteral(
        "SELECT m.k, typeof(m.x), quote(m.x), typeof(q.x), quote(q.x) FROM Mine m JOIN Qts q ON q.k = m.k ORDER BY m.k")));
    int rows = 0;
    while (compare.next()) {
        ++rows;
        const int k = compare.value(0).toInt();
        SCOPED_TRACE(k);
        const QVariant& v = values[k];
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            // The layer writes dates as the log's date text.
            EXPECT_EQ(compare.value(1).toString(), QStringLiteral("text"));
            continue;
        }
        EXPECT_EQ(compare.value(1).toString(), compare.value(3).toString());
        EXPECT_EQ(compare.value(2).toString(), compare.value(4).toString());
    }
    compare.finish();
    EXPECT_EQ(rows, values.size());

    // A snapshot reads through Qt; a dynaset's walk reads on the handle.
    Recordset snapshot = db.openSnapshot(QStringLiteral("SELECT DISTINCT k, x FROM Mine ORDER BY k"));
    Recordset dynaset = db.openDynaset(QStringLiteral("SELECT k, x FROM Mine ORDER BY k"));
    int walked = 0;
    for (; !snapshot.eof() && !dynaset.eof(); snapshot.MoveNext(), dynaset.MoveNext(), ++walked) {
        SCOPED_TRACE(walked);
        const QVariant a = snapshot.field(QStringLiteral("x"));
        const QVariant b = dynaset.field(QStringLiteral("x"));
        EXPECT_EQ(a.typeId(), b.typeId());
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(walked, values.size());
}

// Values made ready before (for another thread's connection) are stored as
// the same values bound at once: the same storage class and bytes for every
// kind of value, each text of a row at its own place in the one buffer.
TEST_F(DatabaseTest, ValuesMadeReadyBeforeAreStoredAsTheSameValuesBoundAtOnce)
{
    const QVariantList values = valuesOfEachKind() + QVariantList{
        QVariant(QStringLiteral("K1ABC")),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QByteArray()),
        QVariant(QDate(2026, 12, 18)),
        QVariant(QDate(999, 12, 31)),
        QVariant(QDate()),
        QVariant(QDateTime(QDate(2026, 12, 18), QTime(13, 45, 7, 250), Qt::UTC)),
        QVariant(QTime(9, 5, 3, 40)),
        QVariant(1.5f),
        QVariant(QStringLiteral("20")),
    };
    QStringList columns, marks;
    for (qsizetype i = 0; i < values.size(); ++i) {
        columns << QStringLiteral("x%1").arg(i);
        marks << QStringLiteral("?");
    }
    for (const char* table : {"AtOnce", "Ready"})
        db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), columns.join(u',')));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(u"%1", columns.join(u','), marks.join(u','));
    // Twice, so that the second row is bound over a statement that held the
    // first, each time in the room that other values took before.
    BoundValues ready(QVariantList{QStringLiteral("W1AW/7 Überall"), 7, QVariant(), QByteArray("\x01")});
    for (int row = 0; row < 2; ++row) {
        db.execute(insert.arg(u"AtOnce"), values);
        ready.assign(values);
        EXPECT_EQ(db.executeReady(insert.arg(u"Ready"), ready), 1);
    }
    QStringList read;
    for (const QString& c : columns)
        read << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c);
    const auto a = db.tableRows(QStringLiteral("AtOnce"), QStringLiteral("SELECT %1 FROM AtOnce").arg(read.join(u',')));
    const auto b = db.tableRows(QStringLiteral("Ready"), QStringLiteral("SELECT %1 FROM Ready").arg(read.join(u',')));
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (size_t row = 0; row < 2; ++row)
        for (qsizetype i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << row << " value " << i);
            EXPECT_EQ(b[row].value(i).toString(), a[row].value(i).toString());
        }
    // A date is stored as the log's date text.
    EXPECT_EQ(b[0].value(values.indexOf(QVariant(QDate(999, 12, 31)))).toString(),
              QStringLiteral("text:'0999-12-31 00:00:00'"));
    // A statement the values do not fit is refused as any other.
    EXPECT_EQ(errorOf([&] { db.executeReady(insert.arg(u"Ready"), BoundValues(values.mid(1))); }), 3061);
}

// The values of several rows made ready before, bound to one statement
// that inserts them all (an INSERT of several VALUES lists), are stored as
// each row's own values bound at once: every row in its place, in the order
// given, with every kind of value at each place of a row.
TEST_F(DatabaseTest, ReadyValuesOfSeveralRowsAreStoredAsEachRowBoundAtOnce)
{
    const QVariantList kinds = valuesOfEachKind() + QVariantList{
        QVariant(QStringLiteral("W1AW/7 Überall")), QVariant(QMetaType::fromType<QString>()), QVariant(QByteArray()),
        QVariant(QDate(2026, 12, 18)), QVariant(QTime(9, 5, 3, 40)), QVariant(QStringLiteral("20")),
    };
    constexpr int kColumns = 4;
    const int kRows = int(kinds.size());
    QStringList columns, marks;
    for (int i = 0; i < kColumns; ++i) {
        columns << QStringLiteral("x%1").arg(i);
        marks << QStringLiteral("?");
    }
    for (const char* table : {"AtOnce", "Several"})
        db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table), columns.join(u',')));
    const QString list = u'(' + marks.join(u',') + u')';
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(u"%1", columns.join(u','));
    // Each row holds another kind at each of its places.
    std::vector<BoundValues> ready;
    std::vector<const BoundValues*> each;
    ready.reserve(size_t(kRows));
    for (int row = 0; row < kRows; ++row) {
        QVariantList values;
        for (int i = 0; i < kColumns; ++i)
            values << kinds[(row + i * 5) % kRows];
        db.execute(insert.arg(u"AtOnce") + list, values);
        ready.emplace_back(values);
        each.push_back(&ready.back());
    }
    QStringList lists(kRows, list);
    db.BeginTrans();
    EXPECT_TRUE(db.inLiteTransaction());
    EXPECT_EQ(db.executeReady(insert.arg(u"Several") + lists.join(u','), each), kRows);
    db.CommitTrans();
    EXPECT_FALSE(db.inLiteTransaction());
    QStringList read;
    for (const QString& c : columns)
        read << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c);
    const auto a = db.tableRows(QStringLiteral("AtOnce"), QStringLiteral("SELECT %1 FROM AtOnce ORDER BY rowid").arg(read.join(u',')));
    const auto b = db.tableRows(QStringLiteral("Several"), QStringLiteral("SELECT %1 FROM Several ORDER BY rowid").arg(read.join(u',')));
    ASSERT_EQ(a.size(), size_t(kRows));
    ASSERT_EQ(b.size(), size_t(kRows));
    for (size_t row = 0; row < a.size(); ++row)
        for (int i = 0; i < kColumns; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << row << " value " << i);
            EXPECT_EQ(b[row].value(i).toString(), a[row].value(i).toString());
        }
    // A statement the rows' values do not fill is refused as any other.
    each.pop_back();
    EXPECT_EQ(errorOf([&] { db.executeReady(insert.arg(u"Several") + lists.join(u','), each); }), 3061);
}

TEST_F(DatabaseTest, RecordPassReadsTheNamedFieldsAsADynasetReadsThem)
{
    addContact(3, QStringLiteral("K3CC"));
    addContact(1, QStringLiteral("K1AA"), QStringLiteral("7000.5"));
    addContact(2, QStringLiteral("K2BB"));
    db.execute(QStringLiteral("UPDATE LOG SET Date = '2024-03-07 10:00:00', dupe = 1, pts = 3 WHERE NR = 2"));
    const QStringList names = {QStringLiteral("call"), QStringLiteral("NoSuchField"), QStringLiteral("Freq"),
                               QStringLiteral("Date"), QStringLiteral("dupe"), QStringLiteral("pts"), QStringLiteral("Power"), QStringLiteral("NR")};
    QList<QVariantList> passed;
    db.forEachRecord(QStringLiteral("log"), names, QStringLiteral("nr"), [&](const QVariantList& v) { passed << v; });
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    int n = 0;
    for (; !rs.eof(); rs.MoveNext(), ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, passed.size());
        ASSERT_EQ(passed[n].size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QVariant expected = rs.fieldIndex(names[i]) < 0 ? QVariant() : rs.field(names[i]);
            EXPECT_EQ(passed[n][i].typeId(), expected.typeId()) << names[i].toStdString();
            EXPECT_EQ(passed[n][i], expected) << names[i].toStdString();
        }
    }
    EXPECT_EQ(n, passed.size());
    EXPECT_EQ(passed.value(0).value(0).toString(), QStringLiteral("K1AA")); // in NR order
    EXPECT_EQ(errorOf([&] {
                  db.forEachRecord(QStringLiteral("NoTable"), names, QStringLiteral("NR"), [](const QVariantList&) {});
              }),
              3078);
}

TEST_F(DatabaseTest, TableRowsHoldEveryFieldAsADynasetReadsIt)
{
    addContact(3, QStringLiteral("K3CC"));
    addContact(1, QStringLiteral("K1AA"), QStringLiteral("7000.5"));
    addContact(2, QStringLiteral("K2BB"));
    db.execute(QStringLiteral("UPDATE LOG SET Date = '2024-03-07 10:00:00', dupe = 1, pts = 3 WHERE NR = 2"));
    const std::vector<QVariantList> rows =
        db.tableRows(QStringLiteral("log"), QStringLiteral("SELECT * FROM LOG WHERE NR >= ? ORDER BY NR"), {2});
    const QList<platform::FieldInfo> fields = db.fields(QStringLiteral("LOG"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR >= 2 ORDER BY NR"));
    size_t n = 0;
    for (; !rs.eof(); rs.MoveNext(), ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, rows.size());
        ASSERT_EQ(rows[n].size(), fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QVariant expected = rs.field(fields[i].name);
            EXPECT_EQ(rows[n][i].typeId(), expected.typeId()) << fields[i].name.toStdString();
            EXPECT_EQ(rows[n][i], expected) << fields[i].name.toStdString();
        }
    }
    EXPECT_EQ(n, rows.size());
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(errorOf([&] { db.tableRows(QStringLiteral("NoTable"), QStringLiteral("SELECT * FROM LOG")); }), 3078);
}

// A row read from its stored bytes gives each value in the file's storage
// class, a text as its UTF-8 bytes (characters of three and four bytes
// counted in bytes), and each value as tableRows reads it from that field.
TEST_F(DatabaseTest, StoredRowsGiveTheFilesBytesAndTheValuesTableRowsReads)
{
    struct Case
    {
        const char* column;
        QVariant bound;
        StoredValue::Kind kind;
        QByteArray bytes; // a text's or blob's bytes
        qint64 integer = 0;
        double real = 0;
    };
    const Case cases[] = {
        {"memo", QVariant(), StoredValue::Null, {}},
        {"memo", QStringLiteral(""), StoredValue::Text, ""},
        {"name", QStringLiteral("Jos\u00e9 \u20ac \U0001D11E"), StoredValue::Text, "Jos\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e"},
        {"Power", 1500, StoredValue::Integer, {}, 1500},
        {"Power", qint64(1) << 40, StoredValue::Integer, {}, qint64(1) << 40},
        {"pts", 2.5, StoredValue::Real, {}, 0, 2.5},
        {"Power", QStringLiteral("12 W"), StoredValue::Text, "12 W"}, // a text in a number field
        {"Date", QStringLiteral("2024-03-07 10:00:00"), StoredValue::Text, "2024-03-07 10:00:00"},
        {"memo", QByteArray("\x00\x01\xff", 3), StoredValue::Blob, QByteArray("\x00\x01\xff", 3)},
    };
    int nr = 0;
    for (const Case& c : cases)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, %1) VALUES (?, ?)").arg(QLatin1String(c.column)),
                   {++nr, c.bound});
    const QString sql = QStringLiteral("SELECT * FROM LOG WHERE NR >= ? ORDER BY NR");
    const QList<FieldInfo> fields = db.fields(QStringLiteral("LOG"));
    struct Seen
    {
        std::vector<StoredValue::Kind> kinds;
        std::vector<QByteArray> bytes;
        std::vector<qint64> integers;
        std::vector<double> reals;
        QVariantList values;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(db.eachStoredRow(sql, {1}, [&](const StoredRow& row) {
        Seen s;
        for (int i = 0; i < row.size(); ++i) {
            const StoredValue v = row.at(i);
            s.kinds.push_back(v.kind);
            s.bytes.push_back(v.bytes.toByteArray());
            s.integers.push_back(v.integer);
            s.reals.push_back(v.real);
            s.values << row.value(i, fields[i]);
            // The reading of a whole row's columns gives the same.
            const StoredValue r = row.read(i);
            EXPECT_EQ(r.kind, v.kind) << i;
            EXPECT_EQ(r.bytes.toByteArray(), v.bytes.toByteArray()) << i;
            EXPECT_EQ(r.bytes.isNull(), v.bytes.isNull()) << i;
            EXPECT_EQ(r.integer, v.integer) << i;
            EXPECT_EQ(r.real, v.real) << i;
        }
        seen.push_back(std::move(s));
    }));
    const std::vector<QVariantList> rows = db.tableRows(QStringLiteral("LOG"), sql, {1});
    ASSERT_EQ(seen.size(), std::size(cases));
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n];
        ASSERT_EQ(seen[n].values.size(), fields.size());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(seen[n].values[i].typeId(), rows[n][i].typeId()) << fields[i].name.toStdString();
            EXPECT_EQ(seen[n].values[i], rows[n][i]) << fields[i].name.toStdString();
        }
        qsizetype col = -1;
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].name == QLatin1String(c.column))
                col = i;
        ASSERT_GE(col, 0);
        EXPECT_EQ(seen[n].kinds[size_t(col)], c.kind);
        EXPECT_EQ(seen[n].bytes[size_t(col)], c.bytes);
        EXPECT_EQ(seen[n].integers[size_t(col)], c.integer);
        EXPECT_EQ(seen[n].reals[size_t(col)], c.real);
    }
}

// A text that follows the same column's text of the row before is read as
// it is stored: the same letters again, the empty text after a Null and a
// Null after the empty text, and UTF-8 whose bytes spell the text before in
// Latin-1 ("\u00e9" after "\u00c3\u00a9").
TEST_F(DatabaseTest, TextsRepeatedFromRowToRowReadAsStored)
{
    const QVariant texts[] = {QStringLiteral("CW"), QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral(""),
                              QVariant(), QStringLiteral(""), QStringLiteral(""), QStringLiteral("\u00c3\u00a9"),
                              QStringLiteral("\u00e9"), QStringLiteral("\u00e9"), QStringLiteral("CW")};
    for (int nr = 1; nr <= int(std::size(texts)); ++nr)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Operator) VALUES (?, ?, ?)"),
                   {nr, QStringLiteral("K%1AA").arg(nr), texts[nr - 1]});
    const QString sql = QStringLiteral("SELECT * FROM LOG ORDER BY NR");
    const int op = db.openDynaset(sql).fieldIndex(QStringLiteral("Operator"));
    const std::vector<QVariantList> rows = db.tableRows(QStringLiteral("LOG"), sql);
    Recordset walk = db.openDynaset(sql);
    Recordset snapshot = db.openSnapshot(QStringLiteral("SELECT Operator FROM LOG ORDER BY NR"));
    ASSERT_EQ(rows.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i, walk.MoveNext(), snapshot.MoveNext()) {
        SCOPED_TRACE(i);
        for (const QVariant& read : {rows[i][op], walk.field(op), snapshot.field(0)}) {
            EXPECT_EQ(read.isValid(), texts[i].isValid());
            EXPECT_EQ(read.toString(), texts[i].toString());
        }
    }
}

TEST_F(DatabaseTest, RecordsListedAfterTheLastJoinADynasetsEnd)
{
    addContact(1, QStringLiteral("K1AA"));
    addContact(2, QStringLiteral("K2BB"));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    rs.MoveFirst();
    addContact(3, QStringLiteral("K3CC"));
    const Recordset::Bookmark added =
        db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 3")).bookmark();
    // One listed already is no new record: the set stays as it was.
    EXPECT_FALSE(rs.appendListed({added, rs.bookmarkAt(0)}));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(rs.appendListed({added}));
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.bookmarkAt(2), added);
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K1AA")); // the current record stays
    rs.MoveLast();
    EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K3CC"));
    EXPECT_EQ(errorOf([&] { rs.bookmarkAt(3); }), 3001);
}

// A mark already listed is refused wherever it stands in the set's order,
// also one the set added itself; the highest mark need not stand last.
TEST_F(DatabaseTest, AMarkListedAnywhereIsNoNewRecord)
{
    for (int nr = 1; nr <= 4; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    struct Case
    {
        const char* order;
        bool addsOwn;  // the set stores a record of its own first
        int position;  // of the mark offered again; -1: the set's own record
    };
    const Case cases[] = {{"NR", false, 0},    {"NR", false, 3},   {"NR DESC", false, 0},
                          {"NR DESC", true, 0}, {"NR DESC", true, -1}, {"NR", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + std::to_string(c.addsOwn) + " " + std::to_string(c.position));
        Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY %1").arg(QLatin1String(c.order)));
        if (c.addsOwn) {
            rs.AddNew();
            rs.setField(QStringLiteral("NR"), 90);
            rs.setField(QStringLiteral("Call"), QStringLiteral("K9ZZ"));
            rs.Update();
        }
        const int listed = rs.RecordCount();
        const Recordset::Bookmark again = c.position < 0 ? rs.LastModified() : rs.bookmarkAt(c.position);
        EXPECT_FALSE(rs.appendListed({again}));
        EXPECT_EQ(rs.RecordCount(), listed);
        addContact(91, QStringLiteral("K8YY"));
        const Recordset::Bookmark added = db.openDynaset(QStringLiteral("SELECT * FROM LOG WHERE NR = 91")).bookmark();
        EXPECT_TRUE(rs.appendListed({added}));
        EXPECT_FALSE(rs.appendListed({added}));
        EXPECT_EQ(rs.RecordCount(), listed + 1);
        db.execute(QStringLiteral("DELETE FROM LOG WHERE NR >= 90"));
    }
}

// Records read by place in blocks give what field() reads record by record,
// for every kind of set, across a block's edge and at the set's end; the
// current record stays where it was.
TEST_F(DatabaseTest, RecordsByPlaceAreWhatFieldReadsGive)
{
    for (int nr = 1; nr <= 300; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr), QStringLiteral("%1.00").arg(14000 + nr));
    db.execute(QStringLiteral("UPDATE LOG SET name = NULL, Date = ? WHERE NR = 129"), {QDateTime(QDate(2024, 3, 1), QTime(12, 0))});
    const QString sql = QStringLiteral("SELECT * FROM LOG ORDER BY NR DESC");
    struct Case
    {
        const char* kind;
        std::function<Recordset()> open;
    };
    const Case kinds[] = {
        {"dynaset", [&] { return db.openDynaset(sql); }},
        {"snapshot", [&] { return db.openSnapshot(sql); }},
        {"table", [&] { return db.openTable(QStringLiteral("LOG")); }},
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.kind);
        Recordset rs = c.open();
        Recordset walk = c.open();
        rs.MoveFirst();
        rs.MoveNext();
        const QString current = rs.field(QStringLiteral("Call")).toString();
        for (const auto& [first, n] : {std::pair{0, 1}, std::pair{100, 60}, std::pair{0, 300}, std::pair{299, 1}, std::pair{300, 0},
                                       std::pair{7, 2}, std::pair{284, 16}, std::pair{10, 17}, std::pair{20, 129}}) {
            const QList<QVariantList> rows = rs.recordsAt(first, n);
            ASSERT_EQ(rows.size(), n);
            for (int i = 0; i < n; ++i) {
                walk.setAbsolutePosition(first + i);
                ASSERT_EQ(rows[i].size(), walk.fieldCount());
                for (int f = 0; f < walk.fieldCount(); ++f) {
                    ASSERT_EQ(rows[i][f], walk.field(f)) << first + i << " " << f;
                    ASSERT_EQ(rows[i][f].isNull(), walk.field(f).isNull());
                }
            }
        }
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), current);
        EXPECT_EQ(errorOf([&] { rs.recordsAt(299, 2); }), 3001);
        EXPECT_EQ(errorOf([&] { rs.recordsAt(-1, 1); }), 3001);
    }
}

TEST_F(DatabaseTest, ARecordDeletedByAnotherUserIsNoRecordByPlace)
{
    for (int nr = 1; nr <= 5; ++nr)
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
    Recordset rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    ASSERT_EQ(rs.RecordCount(), 5);
    Database other(QStringLiteral("TEST.LG"));
    other.execute(QStringLiteral("DELETE FROM LOG WHERE NR = 4"));
    EXPECT_EQ(rs.recordsAt(0, 3).size(), 3);
    EXPECT_EQ(errorOf([&] { rs.recordsAt(2, 3); }), 3167);
    other.close();
}

// A long run of big commits with the copying back deferred: what a crash
// leaves at any point between two commits (the file and its write-ahead
// log as they lie) opens sound with every committed group in it and none of
// the group in hand; once the deferral ends and its last copying back is
// over, the file alone holds them all.
TEST_F(DatabaseTest, DeferredCheckpointsKeepEveryCommitAndFoldBackAtTheEnd)
{
    const QString memo(2000, u'x'); // some 5 MB a group: past the usual threshold
    constexpr int kGroup = 2500;
    auto inCopy = [&](const QString& name, bool withLog) {
        const QString copy = QDir::current().filePath(name + QStringLiteral(".LG"));
        EXPECT_TRUE(QFile::copy(db.path(), copy));
        if (withLog) {
            EXPECT_TRUE(QFile::copy(db.path() + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        }
        EXPECT_TRUE(Database::integrityProblems(copy).isEmpty());
        Database c(copy);
        Recordset rs = c.openDynaset(QStringLiteral("SELECT count(*), max(NR) FROM LOG"));
        const int rows = rs.field(0).toInt();
        EXPECT_EQ(rs.field(1).toInt(), rows);
        rs.Close();
        c.close();
        return rows;
    };
    db.deferCheckpoints(true);
    int nr = 0;
    for (int group = 1; group <= 3; ++group) {
        SCOPED_TRACE(group);
        db.BeginTrans();
        for (int i = 0; i < kGroup; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, memo) VALUES (?, ?, ?)"),
                       {++nr, QStringLiteral("DL%1").arg(nr), memo});
        db.CommitTrans();
        // The next group under way, not committed: a crash now loses it alone.
        db.BeginTrans();
        addContact(++nr, QStringLiteral("K1PENDING"));
        EXPECT_EQ(inCopy(QStringLiteral("CRASH%1").arg(group), true), group * kGroup + group - 1);
        db.Rollback();
        --nr;
        addContact(++nr, QStringLiteral("K1ONE"));
    }
    db.deferCheckpoints(false);
    Database::awaitCopyingBack(db.path());
    EXPECT_EQ(inCopy(QStringLiteral("ALONE"), false), nr);
    // The usual rule again: a big commit is copied back at once.
    db.BeginTrans();
    for (int i = 0; i < kGroup; ++i)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, memo) VALUES (?, ?, ?)"), {++nr, QStringLiteral("W1X"), memo});
    db.CommitTrans();
    EXPECT_EQ(inCopy(QStringLiteral("AFTER"), false), nr);
}

// A deferral's commits are written without waiting for the disk, and its
// copying back runs beside them: each way it can end (the deferral ended,
// the connection closed, all connections to the file closed from outside)
// brings every commit to the disk first and leaves the file to an exclusive
// open, with no copying still under way. A commit of another connection
// meanwhile reaches the disk before it returns, as every commit does. A
// reader stays open throughout, so that no close folds the log back (and
// syncs it) on its own.
TEST_F(DatabaseTest, ADeferralsCommitsAreOnTheDiskWhenItEndsAndOtherConnectionsKeepTheirOwnSync)
{
    const struct
    {
        const char* what;
        int rows;
        QString memo;
    } runs[] = {
        {"big groups: the copying back runs", 2500, QString(2000, u'x')}, // some 5 MB a group
        {"small groups: nothing to copy back", 5, QString()},
    };
    const struct
    {
        const char* what;
        std::function<void(Database&)> end;
    } ends[] = {
        {"the deferral ends", [](Database& d) { d.deferCheckpoints(false); }},
        {"the connection closes", [](Database& d) { d.close(); }},
        {"its file's connections are closed", [](Database&) { Database::closeConnectionsTo(QStringLiteral("W.LG")); }},
    };
    for (const auto& run : runs)
        for (const auto& c : ends) {
            SCOPED_TRACE(std::string(run.what) + ", " + c.what);
            QFile::remove(QStringLiteral("W.LG"));
            {
                Database create(QStringLiteral("W.LG"), OpenOptions{.create = true});
                create.createTable(logTable());
                create.close();
            }
            qvktest::WalSyncWatch watch;
            Database reader(QStringLiteral("W.LG"));
            reader.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG"));
            Database writer(QStringLiteral("W.LG"));
            writer.deferCheckpoints(true);
            int nr = 0;
            for (int group = 0; group < 3; ++group) {
                writer.BeginTrans();
                for (int i = 0; i < run.rows; ++i)
                    writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call, memo) VALUES (?, ?, ?)"),
                                   {++nr, QStringLiteral("DL%1").arg(nr), run.memo});
                writer.CommitTrans();
                Database other(QStringLiteral("W.LG"));
                other.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)"), {++nr, QStringLiteral("K1SAVE")});
                EXPECT_FALSE(watch.unsynced(QStringLiteral("W.LG"))) << "another connection's commit, group " << group;
                other.close();
            }
            writer.BeginTrans();
            writer.execute(QStringLiteral("INSERT INTO LOG (NR, Call) VALUES (?, ?)"), {++nr, QStringLiteral("DL0LAST")});
            writer.CommitTrans();
            c.end(writer);
            EXPECT_FALSE(watch.unsynced(QStringLiteral("W.LG")));
            Database::closeConnectionsTo(QStringLiteral("W.LG"));
            EXPECT_NO_THROW(Database(QStringLiteral("W.LG"), OpenOptions{.exclusive = true}).close());
            Database check(QStringLiteral("W.LG"));
            EXPECT_EQ(check.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt(), nr);
            check.close();
        }
}

// A statement text run again is the statement it says, whatever ran before
// it: two texts of the same length in turn, the same words in another string,
// a text changed after it ran, and one whose table was made anew meanwhile.
TEST_F(DatabaseTest, EachStatementTextRunsAsItSaysWhateverRanBefore)
{
    const QString intoCall = QString::fromLatin1("INSERT INTO LOG (NR, Call) VALUES (?, ?)");
    const QString intoName = QString::fromLatin1("INSERT INTO LOG (NR, name) VALUES (?, ?)");
    QString changed = intoCall;
    int nr = 0;
    // The text run with the next number and a value of its own, which the
    // column named must then hold.
    auto expectStored = [&](const QString& sql, const QString& column) {
        const QString written = QStringLiteral("V%1").arg(++nr);
        db.execute(sql, {nr, written});
        EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM LOG WHERE NR = ?"), {nr})
                      .field(0)
                      .toString(),
                  written)
            << sql.toStdString();
    };
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        expectStored(intoCall, QStringLiteral("Call"));
        expectStored(intoName, QStringLiteral("name"));
        expectStored(intoName, QStringLiteral("name"));
        expectStored(QString::fromLatin1(intoCall.toLatin1()), QStringLiteral("Call"));
    }
    expectStored(changed, QStringLiteral("Call"));
    changed.replace(QLatin1String("Call"), QLatin1String("memo"));
    expectStored(changed, QStringLiteral("memo"));
    // The table made anew with its columns in another order.
    expectStored(intoName, QStringLiteral("name"));
    db.execute(QStringLiteral("DROP TABLE LOG"));
    db.execute(QStringLiteral("CREATE TABLE LOG (name TEXT, memo TEXT, NR INTEGER, Call TEXT)"));
    expectStored(intoName, QStringLiteral("name"));
    expectStored(intoCall, QStringLiteral("Call"));
}

// Texts bound to one statement are each stored as their own UTF-8 bytes,
// whatever the texts beside them: empty ones as empty texts (never Null),
// letters beyond ASCII and beyond the 16-bit plane, long ones, and a text
// next to a number or a Null.
TEST_F(DatabaseTest, EveryBoundTextIsStoredAsItsOwnBytes)
{
    const QString longText = QString(3000, u'x') + QStringLiteral("\u00e9");
    const struct
    {
        const char* what;
        QVariant memo, name, call;
    } cases[] = {
        {"all empty", QStringLiteral(""), QString(), QStringLiteral("")},
        {"all ASCII", QStringLiteral("a memo"), QStringLiteral("Hans"), QStringLiteral("DL1ABC")},
        {"empty beside ASCII", QStringLiteral(""), QStringLiteral("Ann"), QString()},
        {"beyond ASCII", QStringLiteral("caf\u00e9 \u20ac"), QStringLiteral("J\u00f6rg"), QStringLiteral("OH2\u00c5")},
        {"beyond the 16-bit plane", QStringLiteral("\U0001F4FB radio"), QStringLiteral("x"), QStringLiteral("\U0001F600")},
        {"a long text first", longText, QStringLiteral("after it"), QStringLiteral("K1")},
        {"beside a number and a Null", QStringLiteral("m"), QVariant(42), QVariant()},
    };
    int nr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("INSERT INTO LOG (NR, memo, name, Call) VALUES (?, ?, ?, ?)"),
                   {++nr, c.memo, c.name, c.call});
        QStringList stored;
        db.forEachRow(QStringLiteral("SELECT typeof(memo), hex(memo), typeof(name), hex(name), typeof(Call), hex(Call) "
                                     "FROM LOG WHERE NR = ?"),
                      {nr}, [&](const QVariantList& row) {
                          for (const QVariant& v : row)
                              stored << v.toString();
                      });
        QStringList expected;
        for (const QVariant& v : {c.memo, c.name, c.call}) {
            if (!v.isValid())
                expected << QStringLiteral("null") << QString();
            else // a number in a text column is kept as its text
                expected << QStringLiteral("text") << QString::fromLatin1(v.toString().toUtf8().toHex().toUpper());
        }
        EXPECT_EQ(stored, expected);
    }
}

// A date bound as a value is stored as the text of its midnight, as the
// general formatter writes it, at the edges of the four-digit years and
// beyond them; one of years 1 to 9999 reads back as itself.
TEST_F(DatabaseTest, DatesAreStoredAsTheTextOfTheirMidnight)
{
    const QDate cases[] = {QDate(2024, 3, 7),   QDate(1000, 1, 1),  QDate(9999, 12, 31), QDate(999, 12, 31),
                           QDate(10000, 1, 1),  QDate(1, 1, 1),     QDate(2024, 2, 29),  QDate(-44, 3, 15),
                           QDate(2024, 12, 31), QDate(1987, 10, 5)};
    int nr = 0;
    for (const QDate& d : cases) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Date) VALUES (?, ?)"), {++nr, d});
        QString stored;
        db.forEachRow(QStringLiteral("SELECT Date FROM LOG WHERE NR = ?"), {nr},
                      [&](const QVariantList& row) { stored = row.value(0).toString(); });
        EXPECT_EQ(stored, QDateTime(d, QTime(0, 0), Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (d.year() > 0 && d.year() <= 9999) {
            EXPECT_EQ(db.openDynaset(QStringLiteral("SELECT Date FROM LOG WHERE NR = ?"), {nr}).field(0).toDate(), d);
        }
    }
}

// A table read for a few of its fields gives every field of every record,
// read or not, of every type (Null and the empty text among them), as a
// whole read of the table gives it, whichever field is asked first; a name
// the table lacks still raises 3265.
TEST_F(DatabaseTest, ATableReadForSomeFieldsGivesEveryFieldAsAWholeReadDoes)
{
    const QString insert = QStringLiteral(
        "INSERT INTO LOG (NR, Call, name, Freq, Operator, Band, pts, Power, dupe, Date, memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Records of a few kinds, many of each, so that the walk reads ahead.
    for (int n = 0; n < 40; ++n) {
        const int nr = 40 - n;
        switch (n % 4) {
        case 0:
            db.execute(insert, {nr, QStringLiteral("K%1AA").arg(nr), QStringLiteral(""), QStringLiteral("14000.5"), QVariant(),
                                QStringLiteral("20"), 2.5, 100, true, QDateTime(QDate(2024, 3, 7), QTime(10, 0)),
                                QStringLiteral("a memo")});
            break;
        case 1:
            db.execute(insert, {nr, QVariant(), QVariant(), QStringLiteral(""), QStringLiteral("N0OP"), QVariant(), 0, QVariant(),
                                false, QVariant(), QStringLiteral("")});
            break;
        case 2:
            db.execute(insert, {nr, QStringLiteral("SM%1ÅÖ").arg(nr), QStringLiteral("Åsa"), QStringLiteral("7000"),
                                QStringLiteral("K1ABC"), QStringLiteral("40"), -1.25, -5, QVariant(),
                                QDateTime(QDate(2024, 12, 31), QTime(0, 0)), QVariant()});
            break;
        default:
            db.execute(QStringLiteral("INSERT INTO LOG (NR) VALUES (?)"), {nr}); // the defaults
            break;
        }
    }
    QStringList every;
    for (const FieldInfo& f : db.fields(QStringLiteral("LOG")))
        every << f.name;
    struct Case
    {
        const char* what;
        QStringList read;
        bool unreadFirst;
    };
    const Case cases[] = {
        {"a number and a text", {QStringLiteral("NR"), QStringLiteral("Call")}, false},
        {"one of each type, those not read asked first",
         {QStringLiteral("call"), QStringLiteral("PTS"), QStringLiteral("Power"), QStringLiteral("dupe"), QStringLiteral("Date"),
          QStringLiteral("memo"), QStringLiteral("ID")},
         true},
        {"a name the table lacks beside those it has", {QStringLiteral("NoSuchField"), QStringLiteral("name"), QStringLiteral("Band")}, true},
        {"only a name the table lacks", {QStringLiteral("NoSuchField")}, false},
        {"every field", every, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset some = db.openTableReading(QStringLiteral("LOG"), c.read);
        Recordset whole = db.openTable(QStringLiteral("LOG"));
        some.setIndex(QStringLiteral("NR"));
        whole.setIndex(QStringLiteral("NR"));
        EXPECT_EQ(some.fieldCount(), whole.fieldCount());
        QList<int> order;
        for (int i = 0; i < whole.fieldCount(); ++i)
            order << i;
        if (c.unreadFirst)
            std::stable_partition(order.begin(), order.end(),
                                  [&](int i) { return !c.read.contains(every[i], Qt::CaseInsensitive); });
        int records = 0;
        for (some.MoveFirst(), whole.MoveFirst(); !whole.eof(); some.MoveNext(), whole.MoveNext(), ++records) {
            ASSERT_FALSE(some.eof());
            for (int i : order) {
                SCOPED_TRACE(every[i].toStdString() + " of record " + std::to_string(records));
                const QVariant expected = whole.field(i);
                const QVariant byPlace = some.field(i);
                EXPECT_EQ(byPlace.typeId(), expected.typeId());
                EXPECT_EQ(byPlace.isNull(), expected.isNull());
                EXPECT_EQ(byPlace, expected);
                EXPECT_EQ(some.field(every[i]), expected);
            }
        }
        EXPECT_TRUE(some.eof());
        EXPECT_EQ(records, 40);
        some.MoveFirst();
        EXPECT_EQ(errorOf([&] { some.field(QStringLiteral("NoSuchField")); }), 3265);
        EXPECT_EQ(errorOf([&] { some.field(every.size()); }), 3265);
    }
}

// An edit of a table read for a few fields: a field not read gives its
// pending value once written and its stored value until then, also after a
// cancelled edit and after an edit that wrote only fields read, and the
// file holds exactly what was written.
TEST_F(DatabaseTest, AnEditOfATableReadForSomeFieldsStoresWhatItIsGiven)
{
    for (int nr = 1; nr <= 30; ++nr) {
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
        db.execute(QStringLiteral("UPDATE LOG SET name = ?, pts = ? WHERE NR = ?"), {QStringLiteral("N%1").arg(nr), nr, nr});
    }
    db.BeginTrans();
    Recordset rs = db.openTableReading(QStringLiteral("LOG"), {QStringLiteral("NR"), QStringLiteral("Call")});
    rs.setIndex(QStringLiteral("NR"));
    int nr = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ASSERT_EQ(rs.field(QStringLiteral("NR")).toInt(), ++nr);
        const QString name = QStringLiteral("N%1").arg(nr);
        switch (nr % 4) {
        case 0: // written, a field not read asked while editing
            rs.Edit();
            rs.setField(QStringLiteral("pts"), nr * 10);
            rs.setField(QStringLiteral("Call"), QStringLiteral("W%1ZZ").arg(nr));
            EXPECT_EQ(rs.field(QStringLiteral("pts")), QVariant(double(nr * 10)));
            EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), name);
            EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("K1ABC"));
            rs.Update();
            break;
        case 1: // cancelled, a field read and one not read written
            rs.Edit();
            rs.setField(QStringLiteral("name"), QStringLiteral("PENDING"));
            rs.setField(QStringLiteral("Call"), QStringLiteral("PENDING"));
            EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), QStringLiteral("PENDING"));
            EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("PENDING"));
            rs.CancelUpdate();
            EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), QStringLiteral("K%1AA").arg(nr));
            break;
        case 2: // a field not read asked first, then written
            EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("K1ABC"));
            rs.Edit();
            rs.setField(QStringLiteral("Operator"), QStringLiteral("N0OP"));
            rs.Update();
            break;
        default: // only a field read written, those not read asked after
            rs.Edit();
            rs.setField(QStringLiteral("Call"), QStringLiteral("W%1ZZ").arg(nr));
            rs.Update();
            break;
        }
        EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), name);
        EXPECT_EQ(rs.field(QStringLiteral("pts")), QVariant(double(nr % 4 == 0 ? nr * 10 : nr)));
        EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), nr % 4 == 2 ? QStringLiteral("N0OP") : QStringLiteral("K1ABC"));
        EXPECT_FALSE(rs.field(QStringLiteral("Power")).isValid());
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(),
                  nr % 4 == 0 || nr % 4 == 3 ? QStringLiteral("W%1ZZ").arg(nr) : QStringLiteral("K%1AA").arg(nr));
    }
    db.CommitTrans();
    EXPECT_EQ(nr, 30);
    db.forEachRow(QStringLiteral("SELECT NR, Call, name, pts, Operator, Freq FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        const int n = row.value(0).toInt();
        SCOPED_TRACE(n);
        EXPECT_EQ(row.value(1).toString(), n % 4 == 0 || n % 4 == 3 ? QStringLiteral("W%1ZZ").arg(n) : QStringLiteral("K%1AA").arg(n));
        EXPECT_EQ(row.value(2).toString(), QStringLiteral("N%1").arg(n));
        EXPECT_EQ(row.value(3).toDouble(), n % 4 == 0 ? n * 10 : n);
        EXPECT_EQ(row.value(4).toString(), n % 4 == 2 ? QStringLiteral("N0OP") : QStringLiteral("K1ABC"));
        EXPECT_EQ(row.value(5).toString(), QStringLiteral("14000.00"));
    });
}

// An edit of a table read for a few fields starts from the record as it was
// read and becomes full width only when a field not read is read or
// written: each way through it gives the pending values while editing, the
// record as it was after a cancel, and the stored ones after the update,
// with the fields not read kept as the file holds them.
TEST_F(DatabaseTest, AnEditOfAFewFieldsReadGivesPendingAndStoredValuesEachWayThroughIt)
{
    enum Step { WriteCall, WritePts, WriteName, ReadName, Cancel };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a field read written, then cancelled", {WriteCall, Cancel}},
        {"a field read written, then one not read asked", {WriteCall, ReadName}},
        {"two fields read written", {WriteCall, WritePts}},
        {"a field read written, then one not read written", {WriteCall, WriteName}},
        {"one not read asked, then a field read written", {ReadName, WritePts}},
        {"nothing written", {}},
        {"nothing written, then cancelled", {Cancel}},
    };
    const int records = int(std::size(cases));
    for (int nr = 1; nr <= records; ++nr) {
        addContact(nr, QStringLiteral("K%1AA").arg(nr));
        db.execute(QStringLiteral("UPDATE LOG SET name = ?, pts = ? WHERE NR = ?"), {QStringLiteral("N%1").arg(nr), nr, nr});
    }
    db.BeginTrans();
    Recordset rs = db.openTableReading(QStringLiteral("LOG"), {QStringLiteral("NR"), QStringLiteral("Call"), QStringLiteral("pts")});
    rs.setIndex(QStringLiteral("NR"));
    rs.MoveFirst();
    for (int nr = 1; nr <= records; ++nr, rs.MoveNext()) {
        const Case& c = cases[nr - 1];
        SCOPED_TRACE(c.what);
        ASSERT_EQ(rs.field(QStringLiteral("NR")).toInt(), nr);
        const QString call = QStringLiteral("K%1AA").arg(nr), name = QStringLiteral("N%1").arg(nr);
        QString pendingCall = call, pendingName = name;
        double pendingPts = nr;
        bool cancelled = false;
        rs.Edit();
        for (Step step : c.steps) {
            switch (step) {
            case WriteCall:
                pendingCall = QStringLiteral("W%1ZZ").arg(nr);
                rs.setField(QStringLiteral("Call"), pendingCall);
                break;
            case WritePts:
                pendingPts = nr * 10;
                rs.setField(QStringLiteral("pts"), nr * 10);
                break;
            case WriteName:
                pendingName = QStringLiteral("NEW%1").arg(nr);
                rs.setField(QStringLiteral("name"), pendingName);
                break;
            case ReadName: EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), name); break;
            case Cancel:
                rs.CancelUpdate();
                cancelled = true;
                break;
            }
            if (cancelled)
                break;
            EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), pendingCall);
            EXPECT_EQ(rs.field(QStringLiteral("pts")), QVariant(pendingPts));
            // Read together, the pending values as well.
            std::vector<QVariant> pending;
            rs.fieldsAt({rs.fieldIndex(QStringLiteral("Call")), rs.fieldIndex(QStringLiteral("pts"))}, pending);
            ASSERT_EQ(pending.size(), 2u);
            EXPECT_EQ(pending[0].toString(), pendingCall);
            EXPECT_EQ(pending[1], QVariant(pendingPts));
            std::vector<const QVariant*> pendingInHand;
            ASSERT_TRUE(rs.fieldsInHand({rs.fieldIndex(QStringLiteral("Call")), rs.fieldIndex(QStringLiteral("pts"))},
                                        pendingInHand));
            EXPECT_EQ(pendingInHand[0]->toString(), pendingCall);
            EXPECT_EQ(*pendingInHand[1], QVariant(pendingPts));
        }
        if (cancelled) {
            pendingCall = call;
            pendingName = name;
            pendingPts = nr;
        } else {
            rs.Update();
        }
        EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), pendingCall);
        EXPECT_EQ(rs.field(QStringLiteral("pts")), QVariant(pendingPts));
        EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), pendingName);
        EXPECT_EQ(rs.field(QStringLiteral("Operator")).toString(), QStringLiteral("K1ABC"));
        // Several fields at once read as each alone, read or not, and a
        // position of -1 as none.
        const std::vector<int> positions{rs.fieldIndex(QStringLiteral("pts")), -1, rs.fieldIndex(QStringLiteral("Call")),
                                         rs.fieldIndex(QStringLiteral("Freq")), rs.fieldIndex(QStringLiteral("NR"))};
        std::vector<QVariant> together;
        rs.fieldsAt(positions, together);
        ASSERT_EQ(together.size(), positions.size());
        for (size_t k = 0; k < positions.size(); ++k)
            EXPECT_EQ(together[k], positions[k] < 0 ? QVariant() : rs.field(positions[k])) << k;
        // In hand: the fields read with the record where it holds them, none
        // for -1, and no answer at all once a field not read is among them.
        const std::vector<int> read{rs.fieldIndex(QStringLiteral("pts")), -1, rs.fieldIndex(QStringLiteral("Call")),
                                    rs.fieldIndex(QStringLiteral("NR"))};
        std::vector<const QVariant*> inHand;
        ASSERT_TRUE(rs.fieldsInHand(read, inHand));
        ASSERT_EQ(inHand.size(), read.size());
        for (size_t k = 0; k < read.size(); ++k) {
            if (read[k] < 0)
                EXPECT_EQ(inHand[k], nullptr) << k;
            else
                EXPECT_EQ(*inHand[k], rs.field(read[k])) << k;
        }
        EXPECT_FALSE(rs.fieldsInHand(positions, inHand));
        // A second edit of the same record starts from what the first left.
        rs.Edit();
        EXPECT_EQ(rs.field(QStringLiteral("Call")).toString(), pendingCall);
        EXPECT_EQ(rs.field(QStringLiteral("name")).toString(), pendingName);
        rs.CancelUpdate();
    }
    db.CommitTrans();
    std::vector<QVariant> none;
    EXPECT_EQ(errorOf([&] { rs.fieldsAt({0}, none); }), 3021); // past the last record
    rs.MoveFirst();
    EXPECT_EQ(errorOf([&] { rs.fieldsAt({0, rs.fieldCount()}, none); }), 3265);
    db.forEachRow(QStringLiteral("SELECT NR, Call, name, pts, Operator FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        const int nr = row.value(0).toInt();
        const Case& c = cases[nr - 1];
        SCOPED_TRACE(c.what);
        const bool cancelled = std::find(c.steps.begin(), c.steps.end(), Cancel) != c.steps.end();
        const auto did = [&](Step s) { return !cancelled && std::find(c.steps.begin(), c.steps.end(), s) != c.steps.end(); };
        EXPECT_EQ(row.value(1).toString(), did(WriteCall) ? QStringLiteral("W%1ZZ").arg(nr) : QStringLiteral("K%1AA").arg(nr));
        EXPECT_EQ(row.value(2).toString(), did(WriteName) ? QStringLiteral("NEW%1").arg(nr) : QStringLiteral("N%1").arg(nr));
        EXPECT_EQ(row.value(3).toDouble(), did(WritePts) ? nr * 10 : nr);
        EXPECT_EQ(row.value(4).toString(), QStringLiteral("K1ABC"));
    });
}

// Each step opens a recordset of its own, as a save does, and writes some
// fields of one table: every write lands in its own table, columns and
// kind of statement, also after a table of the same name was made again
// with its columns in another order and beside a table laid out alike.
TEST_F(DatabaseTest, WritesThroughRecordsetsOpenedOneAfterAnotherStoreInTheirOwnColumns)
{
    db.execute(QStringLiteral("CREATE TABLE T1 (A TEXT, B TEXT, C TEXT)"));
    db.execute(QStringLiteral("CREATE TABLE T2 (A TEXT, B TEXT, C TEXT)"));
    struct Step
    {
        const char* remake; // a statement run before the step, or none
        const char* table;
        bool add;           // else the table's first record is edited
        QStringList fields; // each written with the text "<field><step>"
        const char* want;   // the table's rows after the step: A|B|C, rows by ';'
    };
    const Step steps[] = {
        {nullptr, "T1", true, {"B"}, "|B0|"},
        {nullptr, "T1", true, {"B"}, "|B0|;|B1|"},
        {nullptr, "T2", true, {"B"}, "|B2|"},
        {nullptr, "T1", false, {"B"}, "|B3|;|B1|"},
        {nullptr, "T1", true, {"C", "A"}, "|B3|;|B1|;A4||C4"},
        {nullptr, "T2", false, {"C", "A"}, "A5|B2|C5"},
        {"DROP TABLE T1", nullptr, true, {}, nullptr},
        {"CREATE TABLE T1 (B TEXT, A TEXT, C TEXT)", "T1", true, {"B"}, "|B7|"},
        {nullptr, "T1", true, {"A"}, "|B7|;A8||"},
        {nullptr, "T1", false, {"A"}, "A9|B7|;A8||"},
    };
    int n = 0;
    for (const Step& step : steps) {
        const int at = n++;
        if (step.remake)
            db.execute(QString::fromLatin1(step.remake));
        if (!step.table)
            continue;
        const QString table = QString::fromLatin1(step.table);
        {
            Recordset rs = db.openTable(table);
            if (step.add)
                rs.AddNew();
            else
                rs.Edit();
            for (const QString& f : step.fields)
                rs.setField(f, QStringLiteral("%1%2").arg(f).arg(at));
            rs.Update();
        }
        QStringList rows;
        Recordset check = db.openDynaset(QStringLiteral("SELECT A, B, C FROM %1 ORDER BY rowid").arg(table));
        for (; !check.eof(); check.MoveNext())
            rows << check.field(0).toString() + u'|' + check.field(1).toString() + u'|' + check.field(2).toString();
        EXPECT_EQ(rows.join(u';'), QString::fromLatin1(step.want)) << "step " << at;
    }
}

// One recordset writes record after record a field of a wide table, the
// fields 64 places apart: each lands in its own column.
TEST_F(DatabaseTest, FieldsSixtyFourPlacesApartAreEachWrittenToTheirOwnColumn)
{
    QStringList columns;
    for (int c = 0; c < 70; ++c)
        columns << QStringLiteral("C%1 TEXT").arg(c);
    db.execute(QStringLiteral("CREATE TABLE WIDE (%1)").arg(columns.join(QStringLiteral(", "))));
    const int written[] = {1, 65, 1, 65, 0, 64};
    {
        Recordset rs = db.openTable(QStringLiteral("WIDE"));
        for (const int c : written) {
            rs.AddNew();
            rs.setField(QStringLiteral("C%1").arg(c), QStringLiteral("v%1").arg(c));
            rs.Update();
        }
    }
    Recordset check = db.openDynaset(QStringLiteral("SELECT * FROM WIDE ORDER BY rowid"));
    for (const int c : written) {
        ASSERT_FALSE(check.eof());
        for (int f = 0; f < 70; ++f)
            EXPECT_EQ(check.field(f).toString(), f == c ? QStringLiteral("v%1").arg(c) : QString()) << c << ' ' << f;
        check.MoveNext();
    }
    EXPECT_TRUE(check.eof());
}

// A column's texts are read as stored, however alike they are: texts of one
// length that share their first, middle and last letters, a text met again
// after another, the empty text apart from Null, texts beyond plain ASCII and
// texts longer than a short one, walked record by record and read at once.
TEST_F(DatabaseTest, TextsAlikeInAColumnAreEachReadAsStored)
{
    const QString longText = QStringLiteral("a text longer than the short ones, ending in A");
    const QString longOther = QStringLiteral("a text longer than the short ones, ending in B");
    const std::vector<QVariant> calls{
        QStringLiteral("ABCDE"), QStringLiteral("AQCRE"), QStringLiteral("ABCDE"), QStringLiteral("AQCRE"),
        QStringLiteral("599"),   QStringLiteral("579"),   QStringLiteral("599"),   QStringLiteral(""),
        QVariant(),              QStringLiteral(""),      QStringLiteral("Zürich"), QStringLiteral("Zürich"),
        QStringLiteral("Zurich"), QStringLiteral("Zürich"), QStringLiteral("20"),  QStringLiteral("40"),
        QStringLiteral("20"),    longText,                longOther,               longText,
    };
    for (size_t i = 0; i < calls.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name) VALUES (?, ?, ?)"),
                   {int(i + 1), calls[i], calls[calls.size() - 1 - i]});
    const auto same = [](const QVariant& read, const QVariant& stored) {
        if (!stored.isValid())
            return !read.isValid();
        return read.isValid() && !read.isNull() && read.toString() == stored.toString();
    };
    // A table walked in order, read ahead in blocks.
    Recordset rs = db.openTable(QStringLiteral("LOG"));
    rs.setIndex(QStringLiteral("NR"));
    size_t at = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++at) {
        ASSERT_LT(at, calls.size());
        EXPECT_TRUE(same(rs.field(QStringLiteral("Call")), calls[at])) << at;
        EXPECT_TRUE(same(rs.field(QStringLiteral("name")), calls[calls.size() - 1 - at])) << at;
    }
    EXPECT_EQ(at, calls.size());
    // The rows of one query.
    at = 0;
    db.forEachRow(QStringLiteral("SELECT Call, name FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
        ASSERT_LT(at, calls.size());
        EXPECT_TRUE(same(row.value(0), calls[at])) << at;
        EXPECT_TRUE(same(row.value(1), calls[calls.size() - 1 - at])) << at;
        ++at;
    });
    EXPECT_EQ(at, calls.size());
}
