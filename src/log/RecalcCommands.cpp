// The main window's whole-log score commands: "Recalculate all Points",
// "Recalculate Mult and Score" and "Renumber All Records".
#include "log/Recalc.h"

#include "contest/definitions/ContestState.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The entry path of the windows, driven record by record.
class WindowRecalcHost : public recalc::Host
{
public:
    WindowRecalcHost(Kestrion& k, InpScreen& e, RIGform& r) : k_(k), e_(e), r_(r) {}

    bool stopRequested() override { return k_.SendBox->text() == QLatin1String("ESC"); }
    int contactCount() override { return static_cast<int>(k_.CCount->text().trimmed().toDouble()); }
    void clearEntry() override
    {
        QString none;
        e_.ClearIt(none);
    }
    void setAddress(const QString& address) override { k_.Address->setText(address); }
    void setFrequency(const QString& freq) override
    {
        r_.FreqDisp->setText(freq);
        QsoCols[2] = freq;
        e_.SetBand(QString());
    }
    void setMode(const QString& mode, const recalc::ModeChoice& choice) override
    {
        CurrentMode = mode;
        ui::DoEvents();
        using Route = recalc::ModeChoice::Route;
        if (choice.route == Route::Unchanged)
            return;
        r_.Mode->setCaption(choice.rigMode);
        switch (choice.route) {
        case Route::Digital:
            k_.DigiMode->setText(mode);
            k_.RttyKeyer->setValue(1);
            k_.UseP[3]->setValue(1);
            k_.UseP[5]->setValue(1);
            break;
        case Route::Cw:
            k_.CWKEY->setValue(1);
            k_.UseP[2]->setValue(1);
            k_.UseP[4]->setValue(1);
            break;
        default:
            k_.CWKEY->setValue(0);
        }
    }
    void setBand(const QString& band) override { CurBand = band; }
    void showEntry() override
    {
        e_.setWindowStateValue(0);
        if (EntryScreenTop > 0)
            e_.setTop(EntryScreenTop);
    }
    void enterCall(const QString& call) override
    {
        // Each record is an entry of its own, whether or not the operator
        // had one going on the entry screen.
        EntryActive = kTrue;
        ClickFocus = 0;
        e_.ECall->setText(call);
        e_.ECall->setFocus();
        int key = 13;
        e_.ECall_KeyPress(key);
    }
    void setReports(const QString& hisRst, const QString& myRst) override
    {
        if (k_.HisRST->isVisibleTo(&k_))
            k_.HisRST->setText(hisRst);
        // The entry screen's report is what the save of the contact needs.
        e_.HisRST->setText(hisRst);
        QsoCols[6] = hisRst;
        if (e_.myRST->isVisibleTo(&e_))
            e_.myRST->setText(myRst);
    }
    bool columnVisible(int column) override { return box(column)->isVisibleTo(&e_); }
    void setColumn(int column, const QString& value) override { box(column)->setText(value); }
    void pressEnter(int column) override
    {
        int key = 13;
        e_.Col_KeyPress(column, key);
    }
    void processEvents() override { ui::DoEvents(); }

private:
    QLineEdit* box(int column) const
    {
        switch (column) {
        case 7: return e_.Col7;
        case 10: return e_.Col10;
        case 11: return e_.Col11;
        default: return e_.Col12;
        }
    }
    Kestrion& k_;
    InpScreen& e_;
    RIGform& r_;
};

// The number box form of the score displays: " 0", " 1".
QString shown(double value) { return conv::Str(value); }

}  // namespace

void Kestrion::CycleSharedLogTab()
{
    if (!MultiUserLog)
        return;
    const int shownTab = SSTab1->currentIndex();
    SSTab1->setCurrentIndex(4);
    SSTab1->setCurrentIndex(shownTab);
}

void Kestrion::ClearRunningScore()
{
    for (QString* s : {&WorkedMults, &WorkedEntities, &WorkedPrefixes, &WorkedNPrefixes, &WorkedContinents,
                       &WorkedCQZones, &FirstLetters, &FirstCountryMults, &BonusSquaresSeen, &PhraseTarget,
                       &PhraseLetters, &MultMarkCall})
        s->clear();
    MultMarkTotal = 0;
    MultTotal = 0;
    RuleBookTally.clear();
}

void Kestrion::ClearScoreLine()
{
    ClearRunningScore();
    TotalMult->setText(shown(NoMult ? 1 : 0));
    PPower->setText(shown(0));
    MCont->setCaption(shown(0));
    if (PWM->text().trimmed().toDouble() == 0)
        PWM->setText(QStringLiteral("1"));
    PMult->setText(shown(0));
    NovTec->setCaption(shown(NTMult));
    CQZ->setCaption(shown(0));
    ITUZ->setCaption(shown(0));
    Bonus->setText(shown(0));
    TotalScore->setCaption(shown(0));
    TotalPoints->setCaption(shown(0));
    MultParts->setCaption(QString());
    for (QLabel* box : ContTotal)
        if (box)
            box->clear();
}

void Kestrion::RePoints_Click()
{
    RecalcPosition = 1;
    if (ui::msgBox(QStringLiteral("Are you sure you want to refigure all points"), ui::vbYesNo) != ui::vbYes)
        return;
    InpScreen* entry = ui::form<InpScreen>();
    entry->Show();
    const int entryTop = entry->Top();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenTwips = screen ? screen->geometry().height() * 15 : 0;
    entry->setTop(entry->Height() + screenTwips + 500);

    // A pass that fails puts the entry screen back and tells the operator.
    auto failed = [&] {
        entry->setTop(entryTop);
        RecalcRunning = 0;
        ReFresh2(QString());
        ui::msgBox(QStringLiteral("Error during calculation. Please stop and start QVK and try again"));
        GridRefreshOff = 0;
        if (Module::IsFormVisible(entry)) {
            for (QLineEdit* box : {entry->ECall, entry->myRST, entry->HisRST})
                box->clear();
            for (QLineEdit* box : {entry->Col7, entry->Col10, entry->Col11, entry->Col12})
                if (box->isVisibleTo(entry))
                    box->clear();
        }
    };

    QString digiMode;
    int voice = 0, synth = 0, cw = 0, rtty = 0;
    try {
        ClearScoreLine();
        SendBox->clear();
        // The pass builds the tally of this log record by record.
        RuleBookTally.key = rulebook::activeRules(ContestCombo->Text(), UsingDataBase->text()).key;

        digiMode = DigiMode->text();
        voice = VoiceKeyer->Value();
        synth = VSynth->Value();
        cw = CWKEY->Value();
        rtty = RttyKeyer->Value();
        RIGform* rig = ui::form<RIGform>();
        if (!Module::IsFormVisible(rig))
            rig->Show();

        RecalcRunning = kTrue;
        SendBox->clear();
        WindowRecalcHost host(*this, *entry, *rig);
        const recalc::Result result =
            recalc::run(UsingDataBase->text(), {Col7Field, Col10Field, Col11Field, Col12Field}, host);
        // A pass stopped early leaves a tally of part of the log.
        if (result.stopped)
            RuleBookTally.key.clear();
    } catch (const std::exception&) {
        failed();
        return;
    }

    SendBox->setText(QStringLiteral("ESC"));
    DigiMode->setText(digiMode);
    VoiceKeyer->setValue(voice);
    VSynth->setValue(synth);
    CWKEY->setValue(cw);
    RttyKeyer->setValue(rtty);
    UseP[3]->setValue(rtty);
    UseP[5]->setValue(rtty);
    RecalcRunning = 0;
    ReFresh2(QString());
    SendBox->clear();

    // The points are rescored: the rescan that follows leaves bonus points
    // as the pass made them.
    BonusRecalcOn = 0;
    GridRefreshOff = kTrue;
    SSTab1->setCurrentIndex(2);
    RescanRunning = kTrue;
    RescanInterrupted = 0;
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;

    if (RedoErrorCount > 0
        && ui::msgBox(recalc::errorQuestion(RedoErrorCount), ui::vbYesNo) == ui::vbYes) {
        platform::Desktop::openInEditor(QString::fromLatin1(recalc::ErrorFile), TextEditorProgram);
        entry->setFocus();
    }
    entry->setTop(entryTop);

    if (ContestCombo->Text().toUpper().contains(QLatin1String("WAEDX"))) {
        SSTab1->setCurrentIndex(2);
        QString none;
        ReloadIt(none);
        RescanInterrupted = 0;
        RescanRunning = 0;
        ReFresh2(QString());
    }
}

void Kestrion::RRCA_Click()
{
    bool go = true;
    if (!AutoRefresh) {
        GridRefreshOff = kTrue;
        go = ui::msgBox(QStringLiteral("Are you sure you want to recalculate all entries"), ui::vbYesNo) == ui::vbYes;
        if (go) {
            if (conv::Val(Bonus->text()) != 0)
                BonusRecalcOn = ui::msgBox(QStringLiteral("Do you want to recalculate bonus points?"), ui::vbYesNo)
                                        == ui::vbYes
                                    ? kTrue
                                    : 0;
            MultColumnsOn =
                ui::msgBox(QStringLiteral("Do you want to upate multiplier columns?"), ui::vbYesNo) == ui::vbYes ? kTrue
                                                                                                                 : 0;
        }
    }
    if (go) {
        SSTab1->setCurrentIndex(2);
        QString none;
        ReloadIt(none);
        RescanInterrupted = 0;
        RescanRunning = 0;
    }
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;
}

void Kestrion::RNM_Click()
{
    SSTab1->setCurrentIndex(2);
    GridRefreshOff = kTrue;
    const QModelIndex current = TDBgrids1->currentIndex();
    const QString nr = current.isValid() && TDBgrids1->model()
                           ? TDBgrids1->model()->index(current.row(), 0).data().toString()
                           : QString();
    if (nr.trimmed().isEmpty()) {
        // An empty log: nothing to renumber, and the grid works normally again.
        GridRefreshOff = 0;
        return;
    }
    if (SpeechOn)
        SpeechEcho(QStringLiteral(
            "This may change the order of your Q S O's. Are you sure you want to re-number. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("This may change the order of your QSO's. Are you sure you want to re-number. "),
                   ui::vbYesNo)
        == ui::vbYes) {
        QString none;
        ReNumber(none);
        ReNumber(none);
        SSTab1->setCurrentIndex(1);
        SSTab1->setCurrentIndex(2);
    }
    ReFresh2(QString());
    CycleSharedLogTab();
    GridRefreshOff = 0;
}
