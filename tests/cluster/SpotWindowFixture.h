#pragma once
// The ground of the spot-window tests: a program folder with an empty spot
// table and log, and a main window bound to the log.
#include "TestSupport.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Form.h"

class SpotWindowFixture : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        logdb::createSpotDatabase(path(QStringLiteral("DXSPOT.MDB")));
        logdb::createLog(path(QStringLiteral("TEST.LG")));
        prepareFolder();
        SpotPath.clear();
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(QStringLiteral("TEST.LG"));
    }
    void TearDown() override
    {
        ui::resetForms();
        platform::Database::releaseKeptReader();
        ProgramFolderTest::TearDown();
    }
    // Further files the tests need before the main window is made.
    virtual void prepareFolder() {}

    Kestrion* main = nullptr;
};
