// The Function Definitions window's actions: the recall of a row on the rig,
// the memory scan and its buttons, the delete, the level meter button, the
// function list, the help text and the table's export and import.
#include "rig/scan/FNForm.h"

#include "controls/CandyButton.h"
#include "core/Module.h"
#include "dialogs/HelpForm.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/scan/FunctionGrid.h"
#include "rig/scan/FunctionTableCsv.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void fail()
{
    throw platform::RuntimeError(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

bool flagSet(const QVariant& v)
{
    if (conv::IsNull(v))
        return false;
    // Stored as a yes/no value, a number (set is -1, or 1 as the database
    // keeps it) or its text.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || conv::Val(text) != 0;
}

bool hasValue(const QVariant& v) { return !conv::IsNull(v) && !v.toString().isEmpty(); }

// A stored slider value for a slider control of the rig window: a whole
// number (half to even) inside the control's range, else a failure.
void setSlider(ui::ScrollBar* control, const QVariant& stored)
{
    const QString text = stored.toString();
    if (!conv::IsNumeric(text))
        fail();
    const int16_t value = conv::CInt(conv::Val(text));
    if (value < std::min(control->Min(), control->Max()) || value > std::max(control->Min(), control->Max()))
        fail();
    control->setValue(value);
}

// Moves the keyboard focus on the rig window. A window that is not shown
// cannot take it. While the window is not the active one the focus moves
// without its events, so leaving the frequency box is handled here as the
// box's own focus-out would be.
void focusOn(RIGform* rig, QWidget* target)
{
    if (!rig || !Module::IsFormVisible(rig) || !target->isEnabled())
        fail();
    const bool leavesBox = rig->focusWidget() == rig->FreqDisp && target != rig->FreqDisp;
    target->setFocus();
    if (leavesBox && !rig->isActiveWindow())
        rig->FreqDisp_LostFocus();
}

} // namespace

// ---- recall ----

void FNForm::applyMode(RIGform& rig, const QString& mode)
{
    const std::pair<const char*, void (RIGform::*)()> tokens[] = {{"CW", &RIGform::SetCW},     {"AM", &RIGform::SetAM},
                                                                  {"FM", &RIGform::SetFM},     {"USB", &RIGform::SetUpper},
                                                                  {"LSB", &RIGform::SetLower}, {"RTTY", &RIGform::SetRTTY}};
    for (const auto& [token, set] : tokens)
        if (mode.contains(QLatin1String(token)))
            (rig.*set)();
}

void FNForm::applyFreq(const QString& freq)
{
    // Twice, so that the rig hears the frequency also when the box already
    // showed it: the box losing the focus sends the dial once more.
    for (int pass = 0; pass < 2; ++pass) {
        RIGform* rig = ui::form<RIGform>();
        rig->FreqDisp->setText(freq);
        focusOn(rig, rig->FreqDisp);
        focusOn(rig, rig->Command1);
    }
}

void FNForm::SetOtherStuff()
{
    const int row = currentRow();
    if (row < 0)
        fail();
    // The row is read first: the pauses below let the window go.
    std::array<QVariant, 10> values, pressed;
    std::array<QVariant, 6> sliders;
    for (int k = 1; k <= 9; ++k) {
        values[static_cast<size_t>(k)] = rowValue(row, QStringLiteral("FNT%1").arg(k));
        pressed[static_cast<size_t>(k)] = rowValue(row, QStringLiteral("FNP%1").arg(k));
    }
    for (int n = 1; n <= 5; ++n)
        sliders[static_cast<size_t>(n)] = rowValue(row, QStringLiteral("Slider%1").arg(n));

    QPointer<RIGform> rig(ui::form<RIGform>());
    for (QLineEdit* box : rig->Text5)
        box->clear();
    for (int k = 1; k <= 9; ++k)
        if (hasValue(values[static_cast<size_t>(k)]))
            rig->Text5[static_cast<size_t>(k - 1)]->setText(values[static_cast<size_t>(k)].toString());
    // A key's command takes its value from the key's box, loaded above; a
    // pause after every key keeps the commands apart.
    for (int k = 1; k <= 9; ++k) {
        if (!rig)
            fail();
        if (flagSet(pressed[static_cast<size_t>(k)]))
            rig->SendData(QStringLiteral("XFN%1").arg(k));
        ui::PauseWithEvents(0.1);
    }
    if (!rig)
        fail();
    // Each stored slider drives its own control, in the order of the
    // rig's slider columns: AF, RF, power, filter, notch.
    const std::array<ui::ScrollBar*, 6> controls{nullptr, rig->AFGain, rig->RFGain, rig->PGain, rig->Filter, rig->KNotch};
    if (hasValue(sliders[1]))
        setSlider(controls[1], sliders[1]);
    ui::PauseWithEvents(0.1);
    if (!rig)
        fail();
    for (size_t n = 2; n <= 5; ++n)
        if (hasValue(sliders[n]))
            setSlider(controls[n], sliders[n]);
}

void FNForm::DBGrid1_DblClick()
{
    RIGform* shown = ui::ifLoaded<RIGform>();
    if (!shown || !Module::IsFormVisible(shown)) {
        FreqFromRig = 0;
        return;
    }
    FreqFromRig = 0;
    const int row = currentRow();
    const QString freq = conv::Nz(rowValue(row, QStringLiteral("Freq")));
    // A row without a frequency has nothing to recall.
    if (row < 0 || freq.isEmpty())
        return;
    const QString mode = conv::Nz(rowValue(row, QStringLiteral("Mode")));
    QPointer<FNForm> self(this);
    QPointer<RIGform> rig(shown);
    try {
        rig->FreqDisp->setText(freq);
        ui::PauseWithEvents(0.1);
        focusOn(rig, rig ? rig->FreqDisp : nullptr);
        ui::PauseWithEvents(0.1);
        focusOn(rig, rig ? rig->Command27 : nullptr);
        ui::PauseWithEvents(0.1);
        if (!rig || !self)
            fail();
        applyMode(*rig, mode);
        SetOtherStuff();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
    FreqFromRig = 0;
}

// ---- the scan ----

int FNForm::findFreq(const QString& freq) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (conv::Nz(rowValue(r, QStringLiteral("Freq"))) == freq)
            return r;
    return -1;
}

int FNForm::nextMarked(int from) const
{
    for (int r = std::max(from + 1, 0); r < rowCount(); ++r) {
        const QString mark = conv::Nz(rowValue(r, QStringLiteral("Scan")));
        if (mark == QLatin1String("Y") || mark == QLatin1String("y"))
            return r;
    }
    return -1;
}

void FNForm::SetFrq()
{
    if (!ScanOn)
        return;
    QPointer<FNForm> self(this);
    try {
        if (ScanTicks < 32767)
            ++ScanTicks;
        const double dwell = conv::Val(Text1->text());
        const auto recallCurrent = [&] {
            const int row = currentRow();
            if (row < 0)
                fail();
            applyMode(*ui::form<RIGform>(), conv::Nz(rowValue(row, QStringLiteral("Mode"))));
            applyFreq(conv::Nz(rowValue(row, QStringLiteral("Freq"))));
            SetOtherStuff();
            if (!self)
                fail();
        };
        if (ScanTicks >= dwell && ScanRestart) {
            ScanTicks = 0;
            ScanRestart = false;
            const int start = findFreq(ScanStartF->text());
            if (start >= 0)
                setCurrentRow(start);
            recallCurrent();
        }
        if (ScanTicks >= dwell) {
            ScanTicks = 0;
            const int next = nextMarked(currentRow());
            if (next >= 0) {
                setCurrentRow(next);
            } else {
                ScanOn = 0;
                ui::msgBox(QStringLiteral("Could not find a row that had a 'Y' in the scan field"));
                if (!self)
                    fail();
            }
            recallCurrent();
            if (conv::Nz(rowValue(currentRow(), QStringLiteral("Freq"))) == ScanEndF->text())
                ScanRestart = true;
        }
    } catch (const platform::RuntimeError&) {
        // Silent: the next dwell goes back to the start row.
        ScanRestart = true;
    }
}

void FNForm::Command4_Click()
{
    if (ScanStartF->text().isEmpty() || ScanEndF->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please set the start and end frequencies before clicking the scan button."));
        return;
    }
    const int start = findFreq(ScanStartF->text());
    if (start < 0) {
        ui::msgBox(QStringLiteral("Could not find ") + ScanStartF->text());
        ScanOn = 0;
        return;
    }
    setCurrentRow(start);
    ScanOn = -1;
    ScanRestart = true;
    // The step run at once goes back to the start row: its count stands
    // above the dwell.
    const double ticks = std::clamp(conv::Val(Text1->text()) + 1, -32768.0, 32767.0);
    ScanTicks = conv::CInt(ticks);
    SetFrq();
}

void FNForm::takeScanBound(QLineEdit* box, const QString& told)
{
    ScanOn = 0;
    const int row = currentRow();
    if (row < 0)
        return;
    box->setText(conv::Nz(rowValue(row, QStringLiteral("Freq"))));
    ui::msgBox(told + box->text());
}

void FNForm::Command5_Click() { takeScanBound(ScanStartF, QStringLiteral("Start Freq set at ")); }

void FNForm::Command6_Click() { takeScanBound(ScanEndF, QStringLiteral("End Freq set at ")); }

void FNForm::Command7_Click() { ScanOn = 0; }

void FNForm::Command10_Click()
{
    ScanHold = true;
    ScanOn = -1;
    // The scan goes on during the wait; the window's own level check leaves
    // it alone meanwhile.
    ui::PauseWithEvents(std::max(0.0, conv::Val(Text1->text()) + 1));
    ScanHold = false;
}

// ---- delete ----

void FNForm::DELREC()
{
    const int row = currentRow();
    const QString rig = conv::Nz(rowValue(row, QStringLiteral("RigName")));
    const QString freq = conv::Nz(rowValue(row, QStringLiteral("Freq")));
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete record ") + rig + u' ' + freq + u'?', ui::vbYesNo)
        != ui::vbYes)
        return;
    // From here a failure is passed over and the next step still runs.
    if (Data1 && row >= 0 && conv::Val(conv::Nz(rowValue(row, QStringLiteral("Freq")))) == conv::Val(freq))
        Data1->deleteRow(row);
    Data1_Refresh();
}

void FNForm::Command2_Click() { DELREC(); }

// ---- other buttons ----

void FNForm::Command1_Click() { ui::unload(this); }

void FNForm::Command8_Click() { fntable::exportFile(fntable::Layout::Full); }

void FNForm::Command9_Click()
{
    if (fntable::importFile(fntable::Layout::Full))
        Data1_Refresh();
}

void FNForm::Command11_Click()
{
    if (!VuOn) {
        SoundMeter::StartCapture();
        VuOn = -1;
        Command11->setText(QStringLiteral("Stop VU"));
    } else {
        VuOn = 0;
        SoundMeter::StopCapture();
        Command11->setText(QStringLiteral("Start VU"));
    }
}

void FNForm::Command12_Click()
{
    if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && Module::IsFormVisible(rig))
        rig->Command25_MouseDown(1);
}

void FNForm::Command3_Click()
{
    HelpForm* help = ui::form<HelpForm>();
    help->Show();
    const QString crlf = QStringLiteral("\r\n");
    help->HelpText->setPlainText(
        QStringLiteral("This example uses the FT-857.") + crlf
        + QStringLiteral("This rig's function keys are defined as follows (check them in the command set-up window):")
        + crlf + QStringLiteral("F1 Repeater offset value minus") + crlf + QStringLiteral("F2 Repeater offset value plus")
        + crlf + QStringLiteral("F3 CTCSS on and off") + crlf + QStringLiteral("F4 Tone") + crlf
        + QStringLiteral("F5 Offset value") + crlf + QStringLiteral("F6 DBF on and off") + crlf
        + QStringLiteral("F7 Clarifier on and off") + crlf
        + QStringLiteral("Columns FN1 to FN9 hold the value stored in each function. ")
        + QStringLiteral(
            "The next nine columns hold true or false (-1 is true); a true column makes that function be pressed "
            "when the row is retrieved with a double click. Values must match the rig's CAT definition: for "
            "example a 6 MHz offset is written 00060000 and a transmit tone of 74.4 is written 07440744. To "
            "delete a row, select it and press the Delete key. To scan, put a Y in the Scan column of each row "
            "to be scanned, put the cursor on the start row and click Scan Start Freq, move to the end row and "
            "click Scan End Freq, then click Scan; click Stop to stop. Rows get into this list when you click a "
            "function key on the rig window while that frequency is shown. With the rig's audio going into the "
            "computer the VU meter works, and the slider sets the level above which the scan stops."));
}
