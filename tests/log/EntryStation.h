#pragma once
// A station at work in a test: the main window and its entry screen up in
// search and pounce with CW for the CQ World Wide DX Contest, on the log
// the test names, with the shipped prefix database; contacts typed by
// keyboard and saved by Enter, as the operator does.
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "contest/lookup/PrefixTable.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "log/LogState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace qvktest {

// The entry screen in search and pounce, shown and active.
inline void entryScreenInSearchAndPounce(InpScreen* s)
{
    RunOn = kFalse;
    SandPOn = kTrue;
    s->EntryDot->setVisible(false);
    s->EntryDot1->setVisible(true);
    s->show();
    s->activateWindow();
    QApplication::setActiveWindow(s);
}

// The station's own call and continent, and the entry screen up in front in
// search and pounce with CW.
inline void stationInSearchAndPounce(Kestrion* k, InpScreen* s, const char* ownCall, const char* ownContinent)
{
    OwnCall = QLatin1String(ownCall);
    MyContinent = QLatin1String(ownContinent);
    k->Op->setText(OwnCall);
    s->GetEntityX(QStringLiteral("Mine"));
    k->CWKEY->setValue(1);
    entryScreenInSearchAndPounce(s);
}

class EntryStationTest : public ProgramFolderTest
{
protected:
    // The log the station opens (made by the test before openStation).
    QString address_;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        resetProgramState();
        seedContestData();
        prefix::PrefixTable::clearCache();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
        ui::ScriptedDialogs::onUnexpected() = [](const QString& p) {
            if (!p.contains(QLatin1String(".set not found"), Qt::CaseInsensitive))
                ADD_FAILURE() << "unexpected dialog: " << p.toStdString();
        };
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2024, 3, 7), QTime(12, 0, 0), Qt::UTC), 0.25);
        ui::setClock(clock_.get());
    }
    void TearDown() override
    {
        Kestrion::KeyingLibrarySendChar = nullptr;
        ui::resetForms();
        dialogs_.reset();
        ProgramFolderTest::TearDown();
    }
    // The main window on the log and its entry screen, the score line empty.
    void makeStation()
    {
        k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(address_);
        k->SetDataBase(QString());
        k->CCount->setText(QStringLiteral("0"));
        k->PWM->setText(QStringLiteral("1"));
        k->Bonus->setText(QStringLiteral("0"));
        k->TotalPoints->setCaption(QStringLiteral("0"));
        k->TotalMult->setText(QStringLiteral("0"));
        CurBand = QStringLiteral("20");
        CurrentFreq = QStringLiteral("14000");
        NewContestPending = kFalse;
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        SPModeInitDone = -1;
        CallFieldFocused = -1;
        s = ui::form<InpScreen>();
        k->SSTab1->setCurrentIndex(2);
    }
    // The station and its contest, on the entry screen in search and pounce with CW.
    void start(const char* contest, const char* ownCall, const char* ownContinent)
    {
        stationInSearchAndPounce(k, s, ownCall, ownContinent);
        k->ContestCombo->setText(QLatin1String(contest));
        k->ContestCombo_LostFocus();
        QApplication::processEvents();
    }
    // Both, for W1AW in the CQ World Wide DX Contest.
    void openStation()
    {
        makeStation();
        start("CQ World Wide DX Contest", "W1AW", "NA");
    }
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    }
    // One contact by keyboard on the band's frequency, saved by Enter.
    void contact(const char* call, const char* frequency, const char* exchange)
    {
        type(s->ECall, QLatin1String(frequency));
        type(s->ECall, QLatin1String(call));
        type(s->HisRST, QStringLiteral("599"));
        if (s->myRST->isVisible())
            type(s->myRST, QStringLiteral("599"));
        type(s->Col7, QLatin1String(exchange));
    }
    QStringList records(const char* fields) const
    {
        QStringList out;
        platform::Database db(address_);
        db.forEachRow(QStringLiteral("SELECT %1 FROM LOG ORDER BY NR").arg(QLatin1String(fields)), {},
                      [&](const QVariantList& row) {
                          QStringList parts;
                          for (const QVariant& v : row)
                              parts << conv::Nz(v).trimmed();
                          out << parts.join(u'|');
                      });
        return out;
    }

    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<ui::FakeClock> clock_;
    Kestrion* k = nullptr;
    InpScreen* s = nullptr;
};

} // namespace qvktest
