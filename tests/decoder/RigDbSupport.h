#pragma once
// A RIGSETUP.MDB of the test's own in its program folder, and rows put into
// table rigsetup and read back by name.
#include "DecoderSupport.h"

#include "platform/db/Database.h"
#include "platform/db/RigDatabase.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace dectest {

using Columns = std::vector<std::pair<const char*, QVariant>>;

class RigDbTest : public FolderTest
{
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        platform::rigdb::openRigDatabase(platform::rigdb::databaseName(), true).close();
    }
    static platform::Database db() { return platform::rigdb::openRigDatabase(platform::rigdb::databaseName()); }
    // Adds a row; a name that is not valid (QVariant()) leaves RigName Null.
    static void addRig(const QVariant& name, const Columns& columns = {})
    {
        platform::Database d = db();
        platform::Recordset rs = d.openTable(platform::rigdb::RigSetup);
        rs.AddNew();
        rs.setField(0, name);
        for (const auto& [column, value] : columns)
            rs.setField(QLatin1String(column), value);
        rs.Update();
    }
    // The stored value of a rig's column; Null when there is no such rig.
    static QVariant stored(const QString& name, const char* column)
    {
        platform::Database d = db();
        platform::Recordset rs =
            d.openDynaset(QStringLiteral("SELECT * FROM rigsetup WHERE RigName = ?"), {name}, platform::LockMode::ReadOnly);
        if (rs.RecordCount() == 0)
            return {};
        rs.MoveFirst();
        return rs.field(QLatin1String(column));
    }
    static int rigCount()
    {
        platform::Database d = db();
        return d.openDynaset(QStringLiteral("SELECT RigName FROM rigsetup")).RecordCount();
    }
};

} // namespace dectest
