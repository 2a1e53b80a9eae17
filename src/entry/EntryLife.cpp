// The entry screen's load, activation and unload with its position file, the
// speech switch, the local CW notice and volume, and the band of the entry.
#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "log/NextContactBand.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

void InpScreen::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    // A failing step of the load is skipped.
    auto step = [](const auto& work) {
        try {
            work();
        } catch (const std::exception&) {
        }
    };
    posfile::Reader pos(QStringLiteral("InpScreen.pos"));
    if (!pos.exists()) {
        // The main window is centred as it is shown, which may come after
        // this load: the place follows it then.
        underMainWindow_ = true;
        step([this] { placeUnderMainWindow(); });
    } else {
        step([&] {
            const double top = pos.number();
            if (top > 0)
                setTop(conv::CLng(top));
            EntryScreenTop = conv::CLng(top);
        });
        step([&] {
            const double left = pos.number();
            if (left > 0)
                setLeft(conv::CLng(left));
        });
        if (!pos.atEnd())
            step([&] {
                if (pos.number() == 1)
                    ZoomAtStart = -1;
            });
        if (!pos.atEnd())
            step([&] {
                LocalCW->setValue(conv::CLng(pos.number()));
                if (LocalCW->Value() == 1) {
                    NoticeTicks = -1;
                    HScroll4->show();
                    HScroll4->setValue(HScroll4->Value() + 1);
                    Text1->show();
                }
            });
        if (!pos.atEnd())
            step([&] { HScroll4->setValue(conv::CLng(pos.number())); });
    }
    // The contest may have been chosen before the screen was made (at the
    // start, from the settings).
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        labelDual(k->ContestCombo->Text());
    Col7Caption->setCaption(Col7Label.trimmed());
    Col10Caption->setCaption(Col10Label.trimmed());
    Col11Caption->setCaption(Col11Label.trimmed());
    Col12Caption->setCaption(Col12Label.trimmed());
}

void InpScreen::placeUnderMainWindow()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        Move(k->Left() + 150, k->Top() + 5340);
}

void InpScreen::setVisible(bool visible)
{
    if (visible && underMainWindow_ && !isVisible()) {
        underMainWindow_ = false;
        if (const Kestrion* k = ui::ifLoaded<Kestrion>(); k && k->isVisible())
            placeUnderMainWindow();
    }
    ui::Form::setVisible(visible);
}

void InpScreen::Form_Activate()
{
    try {
        if (EntryActivations < 3) {
            ++EntryActivations;
            if (Module::IsFormVisible(this)) {
                // A window takes the focus through its control that had it
                // last, or else the call field, which comes first.
                QWidget* last = focusWidget();
                (last && last != this ? last : static_cast<QWidget*>(ECall))->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        TalkOnOff->setColorButtonUp(SpeechOn ? static_cast<ColorMath::OleColor>(ButtonOnColor) : entry::SwitchOff);
        if (!LocalCwStarted && Module::IsFormVisible(this) && LocalCW->Value() == 1) {
            LocalCwStarted = -1;
            if (platform::SoundBuffer* old = Module1::SoundBufferSlot(1))
                old->stop();
            Kestrion* k = ui::ifLoaded<Kestrion>();
            const double tone = k ? conv::Val(k->SendTone->text().trimmed()) : 0;
            if (platform::SoundBuffer* tone1 =
                    Module1::LoadSoundBuffer(QStringLiteral("cw.wav"), 1, static_cast<int>(tone * 70.5))) {
                tone1->play(false);
                tone1->play(true);
                tone1->setVolume(-10000);
            }
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

namespace {

void tickViewItem(bool shown)
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        if (k->ESCreen)
            k->ESCreen->setChecked(shown);
}

} // namespace

void InpScreen::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    tickViewItem(true);
    showBandLoggedOn();
}

void InpScreen::showBandLoggedOn()
{
    const QString text = logband::shownText(logband::nextContact(QsoCols[2]));
    if (BandShown->text() != text) {
        BandShown->setText(text);
        BandShown->setAccessibleDescription(text);
    }
}

void InpScreen::hideEvent(QHideEvent* event)
{
    ui::Form::hideEvent(event);
    tickViewItem(false);
}

void InpScreen::Form_Unload(int& cancel)
{
    (void)cancel;
    try {
        if (Module::IsFormVisible(this) && Top() > -100)
            posfile::write(QStringLiteral("InpScreen.pos"),
                           {posfile::singleText(Top()), posfile::singleText(Left()),
                            QString::number(LargeEntryLayout ? 1 : 0), QString::number(LocalCW->Value()),
                            QString::number(HScroll4->Value())});
        Kestrion* k = ui::ifLoaded<Kestrion>();
        if (k) {
            k->EntryScreenOn = false;
            k->ESCreen->setChecked(false);
        }
        // A transmitter keyed for tuning is released with the window, also
        // when the program ends.
        if (XmtrKeyed)
            Command29_C();
        EntryActive = 0;
        if (k) {
            k->ReFresh2(QString());
            k->SSTab1->setCurrentIndex(0);
            k->SSTab1->setCurrentIndex(2);
        }
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 52 ") + QString::fromUtf8(e.what()));
    }
    CallFieldFocused = 0;
}

void InpScreen::UnloadMe() { ui::unload(this); }

void InpScreen::Form_MouseMove()
{
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>(); wait && wait->isVisible())
        wait->Hide();
}

void InpScreen::TalkOnOff_Click()
{
    const auto on = static_cast<ColorMath::OleColor>(ButtonOnColor);
    if (TalkOnOff->ColorButtonUp() == on) {
        TalkOnOff->setColorButtonUp(entry::SwitchOff);
        SpeechOn = 0;
    } else {
        TalkOnOff->setColorButtonUp(on);
        SpeechOn = -1;
    }
    if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && rig->isVisible())
        rig->Command58_Click();
}

void InpScreen::TalkOnOff_MouseMove()
{
    if (DisplayPrompts)
        TalkOnOff->setToolTip(QStringLiteral("Turn Visually Impared feature on/off"));
    if (Module::IsFormVisible<LDisplay>()) {
        const bool on = TalkOnOff->ColorButtonUp() == static_cast<ColorMath::OleColor>(ButtonOnColor);
        PLWaitx* wait = ui::form<PLWaitx>();
        wait->Show();
        wait->PlWait->setCaption(QStringLiteral("VOICE ") + (on ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
}

void InpScreen::Text1_Click() { LocalCW->setValue(0); }

void InpScreen::HScroll4_Change()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->HScroll4->setValue(HScroll4->Value());
}

void InpScreen::SetBand(const QString& text)
{
    (void)text;
    RIGform* rig = ui::ifLoaded<RIGform>();
    const entry::EntryBand b = entry::entryBand(QsoCols[2], rig ? rig->FreqDisp->text() : QString());
    if (b.band.isEmpty())
        return;
    QsoCols[1] = b.band;
    CurBand = b.band;
    if (!b.frequency.isEmpty())
        CurrentFreq = b.frequency;
}
