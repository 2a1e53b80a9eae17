// The spot labels of a band window: a left click tunes the rig and hands the
// call to the entry screen, another button deletes the spot, a double click
// hands it to the propagation program, the mouse over a label shows its
// spot's time and comment. The steps that reach outside are in
// SpotWindowSteps.cpp; here are the window's hosts for them.
#include "cluster/BandWindows.h"

#include "cluster/SpotWindowSteps.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StationSettings.h"
#include "dialogs/LastDel.h"
#include "entry/EntryFreq.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "lookup/AddressF.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

namespace {

class WindowDesktop : public spotwindow::DesktopHost
{
public:
    bool activateTask(qint64 id) override { return platform::Desktop::activateProcess(id); }
    bool typeKeys(const QString& keys) override { return platform::Desktop::typeKeys(keys); }
    void pause(double seconds) override { ui::PauseWithEvents(seconds); }
    void doEvents() override { ui::DoEvents(); }
};

class WindowDelete : public spotwindow::DeleteHost
{
public:
    WindowDelete(BandWindow& w, const QString& call, const QString& freq) : w_(w), call_(call), freq_(freq) {}
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    void pause(double seconds) override { ui::PauseWithEvents(seconds); }
    void doEvents() override { ui::DoEvents(); }
    void showWait(const QString& caption) override { WaitWindow(caption); }
    void closeWait() override
    {
        if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
            wait->PlWait->setCaption(QStringLiteral("Please Wait"));
        CloseWaitWindow();
    }
    void message(const QString& text) override { ui::msgBox(text); }
    void showLastDeleted() override
    {
        auto* last = ui::form<LastDel>();
        last->Move(w_.Left(), w_.Top() - 300);
        last->Label1->setText(call_);
        last->Label2->setText(freq_);
        last->Show();
        last->raise();
    }
    void rebuild() override { w_.DisplayDX(QString()); }

private:
    BandWindow& w_;
    QString call_, freq_;
};

class AntennaBeam : public spotwindow::BeamHost
{
public:
    void setBearing(const QString& text) override { ui::form<AntContF>()->IBearing->setText(text); }
    void clearLastBearing() override { ui::form<AntContF>()->LastBearing->setText(QString()); }
    void sendIt() override { ui::form<AntContF>()->SendIt(); }
};

void focusCallField()
{
    if (Module::IsFormVisible<InpScreen>())
        ui::form<InpScreen>()->ECall->setFocus();
}

} // namespace

void beamToCall(const QString& call)
{
    AntennaBeam host;
    spotwindow::findPre(host, call);
}

void BandWindow::FindPre(const QString& call) { beamToCall(call); }

void BandWindow::CLabel_MouseDown(int index, int button)
{
    if (button == 1)
        leftClick(index, true);
    else
        deleteRow(index);
}

void BandWindow::LLabel_MouseDown(int index, int button)
{
    if (button == 1)
        leftClick(index, false);
    else
        deleteRow(index);
}

void BandWindow::CLabel_Click(int index)
{
    if (rec.propagationOnClick)
        PropagationLookup(index);
}

void BandWindow::CLabel_DblClick(int index)
{
    if (!rec.propagationOnClick)
        PropagationLookup(index);
}

void BandWindow::LLabel_DblClick(int index) { PropagationLookup(index); }

void BandWindow::leftClick(int index, bool callLabel)
{
    RttyTuneOffset = 0;
    Kestrion* main = ui::ifLoaded<Kestrion>();
    if (main && main->RttyKeyer->Value() == 1 && main->DigiMode->text() == QLatin1String("RY")) {
        if (Module::IsFormVisible<RIGform>())
            CurrentMode = ui::form<RIGform>()->Mode->text().trimmed();
        if (CurrentMode == QLatin1String("LSB") || CurrentMode == QLatin1String("RTTY"))
            RttyTuneOffset = 1;
        else if (CurrentMode == QLatin1String("USB"))
            RttyTuneOffset = -1;
    }
    UpdateFreq(index);
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->ChartLines();
    if (!callLabel || rec.callClickFocus)
        focusCallField();
}

void BandWindow::UpdateFreq(int index)
{
    if (!Module::IsFormVisible<RIGform>()) {
        ui::msgBox(QStringLiteral("The rig is not displayed"));
        return;
    }
    if (index < 1 || index > 45)
        return;
    const auto i = static_cast<size_t>(index);
    const QString call = entryfreq::spotCall(CLabel[i]->text());
    entryfreq::tuneRig(entryfreq::tunedFrequency(LLabel[i]->text(), RttyTuneOffset), SpotComments[i]);
    try {
        auto* entry = ui::form<InpScreen>();
        QString empty;
        entry->ClearIt(empty);
        entry->ECall->setText(call);
        if (Module::IsFormVisible(entry)) {
            entry->setFocus();
            entry->ECall->setFocus();
            if (Module::IsFormVisible<AddressF>()) {
                QString text = call;
                ui::form<Kestrion>()->FindCl(text);
            }
        }
        FieldInFocus = 1;
        if (Module::IsFormVisible<AntContF>())
            FindPre(CLabel[i]->text());
    } catch (const std::exception&) {
        // The hand-over stops where it failed.
    }
}

void BandWindow::deleteRow(int index)
{
    if (index < 1 || index > 45)
        return;
    const auto i = static_cast<size_t>(index);
    const QString shown = CLabel[i]->text().trimmed();
    if (PromptSpotDelete != 0 && ui::msgBox(QStringLiteral("Do you want to delete ") + shown, ui::vbYesNo) != ui::vbYes)
        return;
    const QString call = entryfreq::spotCall(shown);
    WindowDelete host(*this, call, LLabel[i]->text());
    spotwindow::deleteSpot(host, {SpotPath + QStringLiteral("DXSPOT.MDB"), call, LLabel[i]->text(), SpotTimes[i]});
    focusCallField();
}

void BandWindow::highlight(QLabel* label, const QString& tip)
{
    if (HighlightedLabel && HighlightedLabel != label)
        Form_MouseMove();
    HighlightedLabel = label;
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setToolTip(tip);
}

void BandWindow::CLabel_MouseMove(int index)
{
    const auto i = static_cast<size_t>(index);
    highlight(CLabel[i], LLabel[i]->text() + QLatin1Char(' ') + SpotTimes[i] + QLatin1Char(' ') + SpotComments[i]);
}

void BandWindow::LLabel_MouseMove(int index)
{
    const auto i = static_cast<size_t>(index);
    highlight(LLabel[i], SpotDates[i] + QLatin1Char(' ') + SpotTimes[i] + QLatin1Char(' ') + SpotComments[i]);
}

void BandWindow::PropagationLookup(int row)
{
    if (row < 1 || row > 45)
        return;
    WindowDesktop host;
    spotwindow::propagationLookup(host, CLabel[static_cast<size_t>(row)]->text());
}
