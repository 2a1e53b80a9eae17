#pragma once
// A program folder with a RIGSETUP.MDB of the test's own rigs.
#include "TestSupport.h"

#include "platform/Convert.h"
#include "platform/RigDatabase.h"

#include <QVariantMap>
#include <optional>

namespace rigtest {

class RigFolderTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
    }
    static platform::Database db() { return platform::rigdb::openRigDatabase(platform::rigdb::databaseName()); }
    // Adds a row to a table; values by column name.
    static void addRow(const QString& table, const QVariantMap& values)
    {
        platform::Database d = db();
        platform::Recordset rs = d.openTable(table);
        rs.AddNew();
        for (auto it = values.begin(); it != values.end(); ++it)
            rs.setField(it.key(), it.value());
        rs.Update();
    }
    // A rig's rigsetup row and, unless `second` is empty, its rigsetup1 row.
    static void addRig(const QString& name, QVariantMap first = {}, std::optional<QVariantMap> second = QVariantMap())
    {
        first[QStringLiteral("RigName")] = name;
        addRow(platform::rigdb::RigSetup, first);
        if (second) {
            (*second)[QStringLiteral("RigName")] = name;
            addRow(platform::rigdb::RigSetup1, *second);
        }
    }
    // A column of the row of that name, or nothing when there is no such row.
    static std::optional<QVariant> value(const QString& table, const QString& rig, const QString& column)
    {
        platform::Database d = db();
        platform::Recordset rs =
            d.openDynaset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE RigName = ?"), {rig});
        if (rs.RecordCount() == 0)
            return std::nullopt;
        rs.MoveFirst();
        return rs.field(column);
    }
    static QString text(const QString& table, const QString& rig, const QString& column)
    {
        const auto v = value(table, rig, column);
        return v ? conv::Nz(*v) : QStringLiteral("<no row>");
    }
    static int rowCount(const QString& table)
    {
        platform::Database d = db();
        return d.openTable(table).RecordCount();
    }
};

} // namespace rigtest
