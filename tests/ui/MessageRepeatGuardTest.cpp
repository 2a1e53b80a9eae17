// Messages that come back by themselves: while the guard is on, a message of
// OK alone that was answered less than a minute ago comes back only when the
// operator did something since (a key, a click); a question always comes.
// A message that closes by itself does so when nobody answers it.
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageRepeatGuardTest, AMessageThatComesBackOnItsOwnIsHeldBackForAMinute)
{
    const QString note = QStringLiteral("1.SET Not Found.");
    enum Between { Nothing, AKey, AClick, SixtyOneSeconds, FiftyNineSeconds };
    const struct
    {
        const char* what;
        bool guardOn;
        int style;      // of both messages
        QString second; // the text of the second message
        Between between;
        bool secondShown;
    } rows[] = {
        {"the guard off", false, ui::vbOKOnly, note, Nothing, true},
        {"the same note again at once", true, ui::vbOKOnly, note, Nothing, false},
        {"the same note after 59 s", true, ui::vbOKOnly, note, FiftyNineSeconds, false},
        {"the same note after 61 s", true, ui::vbOKOnly, note, SixtyOneSeconds, true},
        {"the same note after a key", true, ui::vbOKOnly, note, AKey, true},
        {"the same note after a click", true, ui::vbOKOnly, note, AClick, true},
        {"another note", true, ui::vbOKOnly, QStringLiteral("You have not selected a contest."), Nothing, true},
        {"a question asked again", true, ui::vbYesNo, note, Nothing, true},
        {"a note with its icon", true, ui::vbOKOnly | ui::vbExclamation, note, Nothing, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ui::FakeClock clock(QDateTime(QDate(2026, 11, 28), QTime(12, 0)));
        ui::Clock* previousClock = ui::setClock(&clock);
        ui::setRepeatGuard(row.guardOn);
        QLineEdit box;
        box.show();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        ui::msgBox(note, row.style);
        switch (row.between) {
        case Nothing:
            break;
        case AKey:
            QTest::keyClick(&box, Qt::Key_A);
            break;
        case AClick:
            QTest::mouseClick(&box, Qt::LeftButton);
            break;
        case SixtyOneSeconds:
            clock.advance(61);
            break;
        case FiftyNineSeconds:
            clock.advance(59);
            break;
        }
        ui::msgBox(row.second, row.style);
        EXPECT_EQ(dialogs.prompts().size(), row.secondShown ? 2 : 1) << dialogs.prompts().join(u'|').toStdString();
        ui::setRepeatGuard(false);
        ui::setClock(previousClock);
    }
}

// The Qt message box of a timed message closes by itself, answered OK; a
// watchdog closes a box that stays, so that the test ends either way.
TEST(MessageRepeatGuardTest, ATimedMessageClosesByItselfWhenNobodyAnswers)
{
    ui::DialogProvider* previous = ui::setDialogProvider(nullptr);
    bool closedByWatchdog = false;
    QTimer watchdog;
    watchdog.setInterval(30000);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                closedByWatchdog = true;
                box->done(QMessageBox::Ok);
            }
    });
    watchdog.start();
    ui::timedMsgBox(QStringLiteral("There is an instance of QVK already running"), 0.05);
    EXPECT_FALSE(closedByWatchdog);
    ui::setDialogProvider(previous);
}

} // namespace
