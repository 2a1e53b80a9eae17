#pragma once
// A main window over a small log for the whole-log commands, and a dialog
// provider that answers in order and records every prompt.
#include "../contest/ContestTestSupport.h"

#include "core/Kestrion.h"
#include "core/StartupSupport.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <deque>

namespace wholelogtest {

class AnsweringDialogs : public ui::DialogProvider
{
public:
    std::deque<int> answers; // buttons in order; OK once they are used up
    QStringList prompts;
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        prompts << request.prompt;
        ui::DialogAnswer a;
        if (!answers.empty()) {
            a.button = answers.front();
            answers.pop_front();
        }
        return a;
    }
};

class WholeLogTest : public contesttest::ContestFolderTest
{
protected:
    void SetUp() override
    {
        ContestFolderTest::SetUp();
        qvktest::resetProgramState();
        previous_ = ui::setDialogProvider(&dialogs);
        logdb::createLog(QStringLiteral("TEST.LG"));
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
    }
    void TearDown() override
    {
        ui::resetForms();
        ui::setDialogProvider(previous_);
        ContestFolderTest::TearDown();
    }
    void add(const QVariant& nr, const QVariant& call, const QString& date = QStringLiteral("2026-12-01"),
             const QString& time = QStringLiteral("12:00"))
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, Freq, mode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {nr, call, QDate::fromString(date, Qt::ISODate), time, QStringLiteral("20"),
                    QStringLiteral("14025"), QStringLiteral("CW")});
    }
    // Call of each record in NR order ("<null>" for Null).
    QStringList calls(const QString& order = QStringLiteral("NR"))
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT NR, Call FROM LOG ORDER BY ") + order);
        QStringList out;
        while (!rs.eof()) {
            const QVariant c = rs.field(QStringLiteral("Call"));
            out << (c.isNull() ? QStringLiteral("<null>") : c.toString());
            rs.MoveNext();
        }
        return out;
    }

    AnsweringDialogs dialogs;
    ui::DialogProvider* previous_ = nullptr;
    Kestrion* k = nullptr;
};

}  // namespace wholelogtest
