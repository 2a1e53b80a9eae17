#pragma once
// A main window with an empty log TEST.LG open, the contest "CQ WW DX",
// scripted dialogs (an unexpected one fails the test) and a fake clock on
// 7 March 2024, for the tests of the ADIF windows.
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDateTime>
#include <memory>

namespace qvktest {

class AdifWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0)), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        main_->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        main_->ContestCombo->setText(QStringLiteral("CQ WW DX"));
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setClock(nullptr);
        dialogs_.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
};

} // namespace qvktest
