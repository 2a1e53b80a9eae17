#pragma once
// The entry screen and the main window set up for contacts made by keyboard:
// a CW or phone contest with one exchange column (the zone) after the
// reports, a fresh log TEST.LG, a fixed clock and the keyer's characters
// recorded. Keys go to the field that has the focus, as an operator types.
#include "core/StartupSupport.h"
#include "KeyboardSupport.h"

#include "../contest/LookupTestSupport.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "platform/sound/AudioWav.h"
#include "platform/db/Database.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace entrytest {

// The main window with its voice keyer watched: the recorded-voice player
// arrives with the voice keyer window.
class MainWithVoice : public Kestrion
{
public:
    QStringList played;
    void SendVoice(const QString& player, const QString& message) override
    {
        (void)player;
        played << message;
    }
};

class ContactFlowFixture : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        qvktest::resetProgramState();
        qvktest::seedContestData();
        lookuptest::makeFixturePrefixDb();
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) { ADD_FAILURE() << "unexpected dialog: " << p.toStdString(); };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        savedTimeout_ = platform::Database::defaultBusyTimeout();
        platform::Database::setDefaultBusyTimeout(1);
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
        logdb::createLog(QStringLiteral("TEST.LG"));
        platform::makeToneWav(path(QStringLiteral("cw.WAV")), 563, 100, 39690, 0.5);

        k = new MainWithVoice;
        ui::detail::add(typeid(Kestrion), k);
        PrevContest = QStringLiteral("TEST.LG");
        k->UsingDataBase->setText(QStringLiteral("TEST.LG"));
        k->GMTdate->setCaption(QStringLiteral("03/07/2024"));
        k->GMT->setCaption(QStringLiteral("12:00:00"));
        k->CCount->setText(QStringLiteral("0"));
        k->Op->setText(QStringLiteral("W1XYZ"));
        k->CWspeed->setText(QStringLiteral("28"));
        k->SendTone->setText(QStringLiteral("700"));
        k->SSTab1->setCurrentIndex(2);
        Kestrion::KeyingLibrarySendChar = [this](int16_t, int16_t character, int16_t, int16_t, int16_t, int16_t) {
            keyed += QChar(character);
        };

        // The own station and the contest: one exchange column (the zone)
        // after the report, which logs the contact.
        OwnCall = QStringLiteral("W1XYZ");
        MyContinent = QStringLiteral("NA");
        CurBand = QStringLiteral("20");
        Col7A = kTrue;
        Col10A = Col11A = Col12A = kFalse;
        AdvanceCol = 7;
        PutCell = 33;
        QSOPoints2 = NAPoints2 = VEPoints2 = 3;
        FKeyMessage(3) = QStringLiteral("TU <CALL>");
        FKeyMessage(8) = QStringLiteral("W1XYZ");
        FKeyMessage(9) = QStringLiteral("<CALL> 5NN 05");

        // The one-time work of the call field's first focus is not part of a contact.
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        s = ui::form<InpScreen>();
        for (QLineEdit* f : {s->Col10, s->Col11, s->Col12})
            f->hide();
        s->Col7Caption->setText(QStringLiteral("Zone"));
        k->ContestCombo->setText(QStringLiteral("CQ WW DX"));
    }
    // The entry screen comes up in RUN or in search and pounce; the call
    // field takes the cursor, which starts the entry.
    void start(bool run)
    {
        RunOn = run ? kTrue : kFalse;
        SandPOn = run ? kFalse : kTrue;
        // The message set of the mode is the one loaded (the definition boxes
        // painted in its colour), so Enter does not load it from a set file.
        k->ChangeCF2(run ? 0xC0C0FF : 0xC0FFC0);
        s->EntryDot->setVisible(run);
        s->EntryDot1->setVisible(!run);
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QApplication::processEvents();
        focus(s->ECall);
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        Kestrion::KeyingLibrarySendChar = nullptr;
        platform::Database::setDefaultBusyTimeout(savedTimeout_);
        ProgramFolderTest::TearDown();
    }

    void focus(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
    }
    static void type(const char* text) { entrytest::type(text); }
    static void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { entrytest::key(which, modifiers); }
    static void enter(const char* text) { entrytest::enter(text); }
    QVariant field(const QString& name, int nr = 1)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        auto rs = db.openDynaset(QStringLiteral("SELECT * FROM log WHERE NR = %1").arg(nr));
        return rs.eof() ? QVariant(QStringLiteral("<none>")) : rs.field(name);
    }
    int records()
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        return db.openDynaset(QStringLiteral("SELECT count(*) FROM log")).field(0).toInt();
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    int savedTimeout_ = 0;
    MainWithVoice* k = nullptr;
    InpScreen* s = nullptr;
    QString keyed;
};

} // namespace entrytest
