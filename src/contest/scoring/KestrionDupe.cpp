// The main window's dupe test: gathers what the dupe rule reads from the
// windows and the contest, runs it, and puts its answer on the entry
// screen, the count box and the program-wide flags.
#include "contest/definitions/ContestState.h"
#include "contest/scoring/DupeRule.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "contest/definitions/ContestCalls.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "log/LogDate.h"
#include "ui/Pause.h"
#include "ui/Form.h"


void Kestrion::FindDupe(QString& call, const QString& band, QString& mode)
{
    dupe::DupeQuery q;
    q.call = call;
    q.band = band;
    q.mode = mode;
    q.contest = ContestCombo->Text();
    q.hawaiiCall = contestcalls::DupeFreeHawaiiCall;
    q.westVirginiaCall = contestcalls::DupeFreeWestVirginiaCall;
    q.oncePerDayContest = contestcalls::OncePerDayContestCall;
    q.copyExchange = User5 == QLatin1String("True");
    q.pointsEachBand = User2 != 0;
    q.perMode = PerMode != 0;
    q.col7Field = Col7FieldCopy;
    q.col10Field = Col10FieldCopy;
    q.col11Field = Col11FieldCopy;
    q.col12Field = Col12FieldCopy;
    q.ignoreBand = DupIF->Value() == 1;
    q.workDupes = WorkDupes->Value() == 1;
    q.recalculating = RecalcRunning != 0;
    q.recalcNr = RecalcNR;
    q.notDupeArmed = NotDupe != 0;
    q.logPath = UsingDataBase->text();
    // A record scored again is tested at the time and on the day it was
    // made, a contact being entered now.
    q.utcClock = RecalcRunning ? QsoCols[5] : GMT->Caption();
    q.today = RecalcRunning ? logdate::parseDate(QsoCols[13]) : ui::clock().utcNow().date();
    q.countText = CCount->text();
    InpScreen* entry = ui::isLoaded<InpScreen>() ? ui::form<InpScreen>() : nullptr;
    if (entry) {
        q.entryShown = entry->isVisible();
        // A record being scored again is tested by its own call, not by the
        // call the operator has on the entry screen.
        q.entryCall = RecalcRunning ? QsoCols[4] : entry->ECall->text();
        q.col10Visible = entry->Col10->isVisible();
        q.col11Visible = entry->Col11->isVisible();
        q.col12Visible = entry->Col12->isVisible();
    }
    q.qsoMode = QsoCols[3];
    q.qsoCall = QsoCols[4];
    q.currentMode = CurrentMode;
    q.isSouthAmerican = [this](const QString& c) { return checkSA(c) == QLatin1String("Yes"); };

    const dupe::DupeAnswer a = dupe::findDupe(q);
    call = a.call;
    mode = a.mode;
    if (a.notDupeCleared)
        NotDupe = 0;
    if (a.workingDupe)
        WorkingDupe = kTrue;
    if (a.dupeMessage)
        DupeMessage = *a.dupeMessage;
    if (a.exchangeCopied)
        ExchangeCopied = kTrue;
    if (entry) {
        // The earlier contact's exchange, suggested until the operator types.
        for (int column : {7, 10, 11, 12})
            if (a.columns.contains(column))
                entry->SuggestInColumn(column, a.columns.value(column));
        if (a.showDupeLabel) {
            entry->Label3->setCaption(dupe::dupeCaption());
            entry->Label3->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
        }
    }
    // The log read afresh (a shared log's other stations add contacts): the
    // count the rule read through its connection, or the box reads it.
    if (a.newCount && a.contactCount) {
        const QString shown = *a.contactCount > 0 ? conv::Str(*a.contactCount).trimmed() : QString();
        if (CCount->text() != shown)
            CCount->setText(shown);
    } else if (a.newCount) {
        ShowContactCount();
    }
}
