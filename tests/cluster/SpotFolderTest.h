#pragma once
// A program folder holding what the spot store opens: an empty DXSPOT.MDB,
// a PREFIX.MDB made from the country-file fixture and an empty MASTER.MDB.
#include "TestSupport.h"
#include "contest/LookupTestSupport.h"
#include "log/LogDatabase.h"
#include "lookup/MasterList.h"

class SpotFolderTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createSpotDatabase(path(QStringLiteral("DXSPOT.MDB")));
        lookuptest::makeFixturePrefixDb(path(QStringLiteral("PREFIX.MDB")));
        masterlist::openForWriting(path(QStringLiteral("MASTER.MDB")));
    }
};
