#include "core/Module.h"
#include "platform/db/Database.h"

#include "TestSupport.h"

#include <QCoreApplication>

namespace {

using CompactEventsTest = qvktest::ProgramFolderTest;

// A handler that writes to the database while it is being compacted must
// write to the compacted file, not to the one the copy replaces.
TEST_F(CompactEventsTest, NoEventRunsBetweenCompactionAndRename)
{
    {
        platform::Database db(QStringLiteral("Field.LG"), platform::OpenOptions{.create = true});
        db.execute(QStringLiteral("CREATE TABLE LOG (Call VARCHAR(20) COLLATE NOCASE)"));
        db.execute(QStringLiteral("INSERT INTO LOG (Call) VALUES (?)"), {QStringLiteral("K1ABC")});
    }
    bool handlerRan = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            platform::Database db(QStringLiteral("Field.LG"));
            db.execute(QStringLiteral("INSERT INTO LOG (Call) VALUES (?)"), {QStringLiteral("W2XYZ")});
            handlerRan = true;
        },
        Qt::QueuedConnection);

    Module::CompactDB(QStringLiteral("Field.LG"), QString());
    EXPECT_FALSE(handlerRan);
    QCoreApplication::processEvents();
    ASSERT_TRUE(handlerRan);

    platform::Database db(QStringLiteral("Field.LG"));
    auto rs = db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG"));
    EXPECT_EQ(rs.field(0).toInt(), 2);
}

} // namespace
