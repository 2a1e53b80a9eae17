// The station commands of the voice control: a fixed vocabulary, each
// phrase compared as a whole, acting on the main window, the entry screen
// and the rig window, most confirming themselves by voice.
#include "speech/SpeechForm.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "speech/DebugForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoiceCommand.h"
#include "station/AccessoryWindows.h"
#include "ui/Pause.h"

#include <QPointer>
#include <functional>
#include <map>

namespace {

void toggle(ui::CheckBox* box) { box->setValue(box->Value() == 0 ? 1 : 0); }

bool rigOpen() { return Module::IsFormVisible<RIGform>(); }

} // namespace

void SpeechForm::announce(const QString& text)
{
    if (ui::form<DebugForm>()->ExecutingCB->Value() == 1)
        say(text);
}

void SpeechForm::say(const QString& text)
{
    TTSSetup* tts = ui::form<TTSSetup>();
    tts->MainTxtBox->setPlainText(text);
    tts->SpeakIt();
}

void SpeechForm::CheckQVK()
{
    FoundQVK = false;
    if (RecoText == QLatin1String("WHITE"))
        RecoText = QStringLiteral("WIPE");
    const QString command = RecoText.toUpper().trimmed();
    if (!voicecmd::stationCommands().contains(command))
        return;
    Kestrion* k = ui::form<Kestrion>();
    auto band = [this](void (RIGform::*set)(), const char* meters) {
        if (!rigOpen())
            return;
        (ui::form<RIGform>()->*set)();
        announce(QStringLiteral("Band set to %1 Meters").arg(QLatin1String(meters)));
    };
    auto mode = [this](void (RIGform::*set)(), const QString& reply) {
        if (!rigOpen())
            return;
        (ui::form<RIGform>()->*set)();
        announce(reply);
    };

    using Action = std::function<void()>;
    const std::map<QString, Action> actions{
        {QStringLiteral("VOICE KEYER"), [k] { toggle(k->VoiceKeyer); }},
        {QStringLiteral("SYNTH KEYER"), [k] { toggle(k->VSynth); }},
        {QStringLiteral("RTTY MODE"), [k] { toggle(k->RttyKeyer); }},
        {QStringLiteral("READY MODE"), [k] { toggle(k->RttyKeyer); }},
        {QStringLiteral("USE PADDLE"), [k] { toggle(k->Paddle); }},
        {QStringLiteral("SPEAKER"), [k] { toggle(k->SpeakerYN); }},
        {QStringLiteral("QRN"), [k] { toggle(k->QRN); }},
        {QStringLiteral("PRACTICE"), [k] { toggle(k->Practice); }},
        {QStringLiteral("WORK DUPLICATES"), [k] { toggle(k->WorkDupes); }},
        {QStringLiteral("DUPLICATES IGNORE BAND"), [k] { toggle(k->DupIF); }},
        {QStringLiteral("SET SPEED"),
         [this, k] {
             const double speed = conv::Val(ComParam);
             if (speed < 5 || speed > 50)
                 return;
             k->HScroll1->setValue(conv::CInt(speed));
             announce(QStringLiteral("CW Speed set to ") + ComParam);
         }},
        {QStringLiteral("FUNCTION 2"), [k] { k->Command1_Click(); }},
        {QStringLiteral("FUNCTION 3"), [k] { k->Command2_Click(); }},
        {QStringLiteral("FUNCTION 4"), [k] { k->Command3_Click(); }},
        {QStringLiteral("FUNCTION 5"), [k] { k->Command4_Click(); }},
        {QStringLiteral("FUNCTION 6"), [k] { k->Command5_Click(); }},
        {QStringLiteral("FUNCTION 7"), [k] { k->Command6_Click(); }},
        {QStringLiteral("FUNCTION 8"), [k] { k->Command7_Click(); }},
        {QStringLiteral("FUNCTION 9"),
         [k] {
             k->Command8_Click();
             if (QLineEdit* box = k->CF2[7])
                 box->setFocus();
         }},
        {QStringLiteral("FUNCTION 10"), [k] { k->Command27_Click(); }},
        {QStringLiteral("FUNCTION 11"), [k] { k->Resend(); }},
        {QStringLiteral("FUNCTION 12"), [] { ui::form<InpScreen>()->ABBB(); }},
        {QStringLiteral("WIPE"), [] { ui::form<InpScreen>()->ABBB(); }},
        {QStringLiteral("CHECK DUPLICATE"),
         [] {
             InpScreen* entry = ui::form<InpScreen>();
             QString call = entry->ECall->text();
             entry->CheckDupe(call);
         }},
        {QStringLiteral("OPERATOR"), [k] { k->Op->setFocus(); }},
        {QStringLiteral("FILE SAVE"), [k] { k->FSave(); }},
        {QStringLiteral("LOOP"), [] { ui::form<InpScreen>()->LoopRun(); }},
        {QStringLiteral("SEARCH"),
         [this] {
             InpScreen* entry = ui::form<InpScreen>();
             entry->SearchandP();
             announce(entry->EntryDot1->isVisibleTo(entry) ? QStringLiteral("Search and Pounce mode is active")
                                                           : QStringLiteral("Search and Pounce mode is OFF"));
         }},
        {QStringLiteral("RUN"),
         [this] {
             InpScreen* entry = ui::form<InpScreen>();
             entry->RunMode();
             announce(entry->EntryDot->isVisibleTo(entry) ? QStringLiteral("Run mode is active")
                                                          : QStringLiteral("RUN mode is OFF"));
         }},
        {QStringLiteral("SEND"), [this, k] { sendText(k); }},
        {QStringLiteral("DISPLAY"),
         [] {
             if (rigOpen())
                 ui::form<RIGform>()->PollingOF();
         }},
        {QStringLiteral("UPPER"), [mode] { mode(&RIGform::SetUpper, QStringLiteral("Mode set to Upper Sideband")); }},
        {QStringLiteral("LOWER"), [mode] { mode(&RIGform::SetLower, QStringLiteral("Mode set to Lower Sideband")); }},
        {QStringLiteral("CW"), [mode] { mode(&RIGform::SetCW, QStringLiteral("Mode Set TO CW")); }},
        {QStringLiteral("ONE SIXTY"), [band] { band(&RIGform::setband160, "160"); }},
        {QStringLiteral("EIGHTY"), [band] { band(&RIGform::setband80, "80"); }},
        {QStringLiteral("SIXTY"), [band] { band(&RIGform::setband60, "60"); }},
        {QStringLiteral("FORTY"), [band] { band(&RIGform::SetBand40, "40"); }},
        {QStringLiteral("THIRTY"), [band] { band(&RIGform::setband30, "30"); }},
        {QStringLiteral("TWENTY"), [band] { band(&RIGform::SetBand20, "20"); }},
        {QStringLiteral("SEVENTEEN"), [band] { band(&RIGform::setband17, "17"); }},
        {QStringLiteral("FIFTEEN"), [band] { band(&RIGform::SetBand15, "15"); }},
        {QStringLiteral("TWELVE"), [band] { band(&RIGform::setband12, "12"); }},
        {QStringLiteral("TEN"), [band] { band(&RIGform::setband10, "10"); }},
        {QStringLiteral("SIX"), [band] { band(&RIGform::setband6, "6"); }},
        {QStringLiteral("TWO"), [band] { band(&RIGform::setband2, "2"); }},
        {QStringLiteral("TWO TWENTY"), [band] { band(&RIGform::setband220, "220"); }},
        {QStringLiteral("FOUR FORTY"), [band] { band(&RIGform::setband440, "440"); }},
        {QStringLiteral("THIRTY FIVE"), [band] { band(&RIGform::setband35, "35"); }},
        {QStringLiteral("SET FREQUENCY"),
         [this] {
             if (!rigOpen() || conv::Val(ComParam) <= 0)
                 return;
             RIGform* rig = ui::form<RIGform>();
             rig->FreqDisp->setText(ComParam);
             rig->Command1->setFocus();
             announce(QStringLiteral("Frequency set to ") + ComParam);
         }},
        {QStringLiteral("WHAT FREQUENCY"),
         [] {
             TTSSetup* tts = ui::form<TTSSetup>();
             if (rigOpen())
                 tts->MainTxtBox->setPlainText(QStringLiteral("Frequency is ") + ui::form<RIGform>()->FreqDisp->text());
             tts->SpeakIt();
         }},
        {QStringLiteral("GET METER"),
         [this] {
             if (!rigOpen())
                 return;
             const int value = static_cast<int>(ui::form<RIGform>()->Gauge1Value());
             say(QStringLiteral("Meter reading is ") + voicecmd::meterWord(value));
         }},
        {QStringLiteral("NEXT SPOT"), [this] { nextSpot(); }},
        {QStringLiteral("SPOT"),
         [this] {
             if (!rigOpen())
                 return;
             ui::form<RIGform>()->SSpot();
             announce(QStringLiteral("Spots have been retrieved"));
         }},
        {QStringLiteral("PORT"),
         [this] {
             ComParam = voicecmd::portDigit(ComParam);
             const double slot = conv::Val(ComParam);
             if (slot <= 0 || slot >= 9)
                 return;
             ui::form<RIGform>()->SetC(ComParam.trimmed());
             announce(QStringLiteral("COM PORT SET TO ") + ComParam);
         }},
        {QStringLiteral("DISPLAY RADIO"),
         [this, k] {
             if (rigOpen())
                 return;
             ui::form<RIGform>()->Show();
             if (ui::form<DebugForm>()->ExecutingCB->Value() == 1) {
                 say(QStringLiteral("Rig Is in View"));
                 k->RIG1->setChecked(true);
             }
         }},
        {QStringLiteral("CLOSE RADIO"),
         [this, k] {
             if (!rigOpen())
                 return;
             ui::unload<RIGform>();
             if (ui::form<DebugForm>()->ExecutingCB->Value() == 1) {
                 say(QStringLiteral("Rig Is Closed"));
                 k->RIG1->setChecked(false);
             }
         }},
        {QStringLiteral("LARGE CW"),
         [this] {
             if (Module::IsFormVisible<BigCw>())
                 return;
             ui::form<BigCw>()->Show();
             announce(QStringLiteral("Large CW Display is now visible ") + ComParam);
         }},
        {QStringLiteral("CLOSE CW"),
         [this] {
             if (!Module::IsFormVisible<BigCw>())
                 return;
             ui::unload<BigCw>();
             announce(QStringLiteral("Big CW Is Closed"));
         }},
        {QStringLiteral("LARGE DISPLAY"),
         [this] {
             if (!rigOpen() || Module::IsFormVisible<LDisplay>())
                 return;
             ui::form<RIGform>()->DispLarge(QString());
             announce(QStringLiteral("Large Frequency Display is now visible ") + ComParam);
         }},
        {QStringLiteral("DISPLAY DIGITAL"),
         [this, k] {
             if (VariWindowShown)
                 return;
             ui::unload<QVKSSTVF>();
             QVKVARIF* digital = ui::form<QVKVARIF>();
             k->RTTYP->setChecked(true);
             digital->Show();
             announce(QStringLiteral("Digital Display is now visible ") + ComParam);
         }},
        {QStringLiteral("MOVE LEFT"),
         [this] {
             if (!VariWindowShown)
                 return;
             ui::form<QVKVARIF>()->MoveLft();
             announce(QStringLiteral("Moving left"));
         }},
        {QStringLiteral("MOVE RIGHT"),
         [this] {
             if (!VariWindowShown)
                 return;
             ui::form<QVKVARIF>()->MoveRgt();
             announce(QStringLiteral("Moving Right"));
         }},
    };
    // Phrases that mean the same command.
    static const std::map<QString, QString> sameAs{
        {QStringLiteral("FUNCTION TO"), QStringLiteral("FUNCTION 2")},
        {QStringLiteral("FUNCTION TWO"), QStringLiteral("FUNCTION 2")},
        {QStringLiteral("FUNCTION THREE"), QStringLiteral("FUNCTION 3")},
        {QStringLiteral("FUNCTION FOUR"), QStringLiteral("FUNCTION 4")},
        {QStringLiteral("FUNCTION FOR"), QStringLiteral("FUNCTION 4")},
        {QStringLiteral("FUNCTION FIVE"), QStringLiteral("FUNCTION 5")},
        {QStringLiteral("FUNCTION SIX"), QStringLiteral("FUNCTION 6")},
        {QStringLiteral("FUNCTION SEVEN"), QStringLiteral("FUNCTION 7")},
        {QStringLiteral("FUNCTION EIGHT"), QStringLiteral("FUNCTION 8")},
        {QStringLiteral("FUNCTION NINE"), QStringLiteral("FUNCTION 9")},
        {QStringLiteral("FUNCTION TEN"), QStringLiteral("FUNCTION 10")},
        {QStringLiteral("FUNCTION ONE ZERO"), QStringLiteral("FUNCTION 10")},
        {QStringLiteral("FUNCTION ELEVEN"), QStringLiteral("FUNCTION 11")},
        {QStringLiteral("FUNCTION ONE ONE"), QStringLiteral("FUNCTION 11")},
        {QStringLiteral("FUNCTION TWELVE"), QStringLiteral("FUNCTION 12")},
        {QStringLiteral("FUNCTION ONE TWO"), QStringLiteral("FUNCTION 12")},
        {QStringLiteral("WHITE"), QStringLiteral("WIPE")},
        {QStringLiteral("HOPPER"), QStringLiteral("UPPER")},
        {QStringLiteral("A D"), QStringLiteral("EIGHTY")},
        {QStringLiteral("AD"), QStringLiteral("EIGHTY")},
        {QStringLiteral("AE"), QStringLiteral("EIGHTY")},
        {QStringLiteral("60"), QStringLiteral("SIXTY")},
        {QStringLiteral("FOURTY"), QStringLiteral("FORTY")},
        {QStringLiteral("WHAT FREQUENT SAY"), QStringLiteral("WHAT FREQUENCY")},
        // The RTTY display is the digital-mode window.
        {QStringLiteral("DISPLAY RTTY"), QStringLiteral("DISPLAY DIGITAL")},
    };
    const auto alias = sameAs.find(command);
    const auto action = actions.find(alias == sameAs.end() ? command : alias->second);
    if (action != actions.end())
        action->second();
    FoundQVK = true;
}

void SpeechForm::sendText(Kestrion* k)
{
    const bool cw = k->CWKEY->Value() == 1;
    const bool digital = k->RttyKeyer->Value() == 1;
    if (!((!ComParam.isEmpty() && cw) || digital)) {
        say(QStringLiteral("Keyer is not set for CW or Digital"));
        return;
    }
    if (ui::form<DebugForm>()->ExecutingCB->Value() == 1) {
        QPointer<TTSSetup> tts = ui::form<TTSSetup>();
        tts->MainTxtBox->setPlainText(QStringLiteral("Sending ") + ComParam);
        tts->SpeakIt();
        // The announcement is never heard over the keying.
        while (tts && !tts->SpeakBtn->isEnabled()) {
            ui::clock().waitForEvents(0.1);
            ui::DoEvents();
        }
    }
    k->setFocus();
    if (k->CWKEY->Value() != 1) {
        k->SendRTTYFun(ComParam);
        return;
    }
    const QString text = ComParam.toUpper();
    for (const QChar c : text) {
        ui::DoEvents();
        if (k->SendBox->text() == QLatin1String("ESC") || StopSend) {
            k->SendBox->clear();
            StopSend = kFalse;
            return;
        }
        k->SendChar1(conv::CInt(conv::Val(k->CWspeed->text())), static_cast<int16_t>(c.unicode()),
                     conv::CInt(conv::Val(k->SendTone->text())), KeyerOutputMode, 0, CwCalibration);
    }
}

void SpeechForm::nextSpot()
{
    if (!rigOpen())
        return;
    InpScreen* entry = ui::form<InpScreen>();
    QString empty;
    entry->ClearIt(empty);
    ui::form<RIGform>()->NXTSpot();
    announce(QStringLiteral("Moving to next spot"));
    const double start = ui::clock().monotonicSeconds();
    QPointer<InpScreen> guard = entry;
    while (guard && guard->ECall->text().isEmpty() && ui::clock().monotonicSeconds() - start < 2) {
        ui::clock().waitForEvents(0.1);
        ui::DoEvents();
    }
    if (guard && !guard->ECall->text().isEmpty()) {
        ui::form<Kestrion>()->Pronounce1(guard->ECall->text());
        say(PronouncedText);
    }
}
