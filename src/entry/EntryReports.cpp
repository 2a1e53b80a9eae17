// The two report fields: his report (sent) and my report (received).
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "contest/definitions/EntryColumns.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

namespace {

bool shown(const QWidget* w) { return !w->isHidden(); }

// Esc with the digital-mode window open: the rig back to receive twice, a
// second apart, and the focus back on the entry screen.
void digitalEscape(InpScreen* s)
{
    ui::form<QVKVARIF>()->StopXMT();
    if (RIGform* rig = ui::ifLoaded<RIGform>()) {
        rig->SendData(QStringLiteral("XBR"), QString());
        ui::PauseWithEvents(1.0);
        rig->SendData(QStringLiteral("XBR"), QString());
    }
    s->setFocus();
}

void stopSending()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->SendBox->setText(QStringLiteral("ESC"));
}

} // namespace

void InpScreen::HisRST_Change()
{
    const QString text = HisRST->text();
    if (text.endsWith(u'\'')) {
        HisRST->setText(text.chopped(1));
        return;
    }
    QsoCols.hisRst = text;
    if (!text.isEmpty())
        HisRstText = text;
}

void InpScreen::myRST_Change()
{
    const QString text = myRST->text();
    if (text.endsWith(u'\'')) {
        myRST->setText(text.chopped(1));
        return;
    }
    QsoCols.myRst = text;
}

void InpScreen::HisRST_GotFocus()
{
    if (shown(EntryDot) || shown(EntryDot1)) {
        HisRST->selectAll();
        return;
    }
    ui::msgBox(QStringLiteral("Select RUN or SandP"));
    ECall->setFocus();
}

void InpScreen::myRST_GotFocus()
{
    if (BackFromSendBox) {
        myRST->deselect();
        myRST->setCursorPosition(static_cast<int>(myRST->text().size()));
    } else {
        myRST->selectAll();
    }
    BackFromSendBox = 0;
    if (myRST->text().isEmpty() && FieldInFocus < 3 && !ClickFocus && !shown(EntryDot1))
        TDBChange(7);
    PrevFieldInFocus = FieldInFocus;
    FieldInFocus = 3;
}

void InpScreen::Rst_KeyDown(int& keyCode, int shift)
{
    if (keyCode == 13 && shift == 1)
        keyCode = 213;
    formkeydown(keyCode, shift);
}

void InpScreen::HisRST_KeyPress(int& keyAscii)
{
    if (keyAscii == 32) {
        keyAscii = 0;
        LeftBySpace = -1;
        CallFieldLeft = 0;
        (shown(myRST) ? myRST : ColField(contest::firstExchangeColumn()))->setFocus();
        return;
    }
    PrevFieldInFocus = FieldInFocus;
    FieldInFocus = 2;
    if (keyAscii == 27 && VariWindowShown) {
        keyAscii = 0;
        digitalEscape(this);
    }
    if (keyAscii == 11) {
        keyAscii = 0;
        ui::form<KeyScreen>()->Show();
        return;
    }
    if (keyAscii == 27)
        stopSending();
    if (keyAscii == 13) {
        // The report left empty is the station's report of Setup: Enter
        // goes on as after a typed one, the exchange keyed once (Enter
        // kept on the empty report would key it again and again).
        if (HisRST->text().isEmpty() && !BackFromSendBox && !ClickFocus && CallFieldLeft)
            HisRST->setText(DefaultHisRst.trimmed());
        if (!HisRST->text().isEmpty()) {
            if (shown(EntryDot))
                TDBChange(5);
            (shown(myRST) ? myRST : ColField(contest::firstExchangeColumn()))->setFocus();
        } else if (!BackFromSendBox && !ClickFocus && CallFieldLeft) {
            TDBChange(7);
        }
        keyAscii = 0;
    }
    if (keyAscii == 93)
        keyAscii = 0;
    if (keyAscii > 0 && keyAscii < 256)
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

void InpScreen::MyRST_KeyPress(int& keyAscii)
{
    if (keyAscii == 32) {
        keyAscii = 0;
        LeftBySpace = -1;
        CallFieldLeft = 0;
        ColField(contest::firstExchangeColumn())->setFocus();
        return;
    }
    if (keyAscii == 27 && VariWindowShown) {
        keyAscii = 0;
        digitalEscape(this);
    }
    if (keyAscii == 11) {
        keyAscii = 0;
        ui::form<KeyScreen>()->Show();
        return;
    }
    if (keyAscii == 27)
        stopSending();
    if (keyAscii == 13) {
        if (!myRST->text().isEmpty()) {
            ColField(contest::firstExchangeColumn())->setFocus();
        } else if (!HisRST->text().isEmpty() && !DefaultMyRst.trimmed().isEmpty()) {
            // The exchange went out with the report sent: the report
            // received left empty is the station's report of Setup.
            myRST->setText(DefaultMyRst.trimmed());
            ColField(contest::firstExchangeColumn())->setFocus();
        } else if (!BackFromSendBox && !ClickFocus && CallFieldLeft) {
            TDBChange(7);
        }
        return;
    }
    if (keyAscii == 93)
        keyAscii = 0;
    if (keyAscii > 0 && keyAscii < 256)
        keyAscii = QChar(keyAscii).toUpper().unicode();
}

void InpScreen::Rst_MouseDown(QLineEdit* field, int button)
{
    ClickFocus = -1;
    if (button == 2 && SpeechOn)
        speakField(field, (field == HisRST ? QStringLiteral("His R S T = ") : QStringLiteral("MY R S T = "))
                              + field->text());
}

void InpScreen::Rst_MouseUp() { ClickFocus = 0; }
