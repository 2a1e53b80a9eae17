// The digital-mode window's load and close: the function-key titles, the
// sound-device menus, the modem's start values and the options file
// MMVARI.POS, read back at the load and written at the close together with
// the keyer window's KeyScreen.pos.
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/MMVariSet.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/DigitalOptions.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "platform/sound/Audio.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <exception>

namespace {

// One step of the load: a failure skips it quietly.
template <class F> void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

bool optionsClient() { return ClientMode && !RemoteServerMode; }

} // namespace

void QVKVARIF::LoadKeyTitles()
{
    posfile::Reader file(digitalopts::kKeyerFile, posfile::Profile::Shared);
    if (file.exists()) {
        for (int skip = 0; skip < 2 && !file.atEnd(); ++skip)
            file.text();
        for (size_t i = 0; i < 12 && !file.atEnd(); ++i)
            KeyerTexts[i] = file.text();
    }
    for (size_t i = 0; i < Command7.size(); ++i)
        if (!KeyerTexts[i].isEmpty())
            Command7[i]->setText(KeyerTexts[i].left(3));
}

void QVKVARIF::NameSoundDevices()
{
    // The audio layer lists the system's default device first; the devices
    // after it are numbered from 0 as the modem numbers them.
    platform::AudioDevice& audio = platform::AudioDevice::instance();
    auto fill = [](QAction* byDefault, std::array<QAction*, 21>& items, const QList<platform::SoundDeviceEntry>& devices) {
        byDefault->setText(devices.isEmpty() ? QStringLiteral("Default") : devices.first().description);
        for (QAction* item : items)
            item->setText(QString());
        for (qsizetype d = 1; d < devices.size() && d <= static_cast<qsizetype>(items.size()); ++d)
            items[static_cast<size_t>(d - 1)]->setText(devices[d].description);
    };
    fill(TXDF, SoundTx, audio.outputDevices());
    fill(DF, SoundRx, audio.inputDevices());
    RDEFAULT->setText(QString());
    for (QAction* item : RTXS)
        item->setText(QString());
}

void QVKVARIF::Form_Load()
{
    if (ShuttingDown)
        return;
    if (ui::isLoaded<Kestrion>()) {
        Kestrion* main = ui::form<Kestrion>();
        if (main->Practice->Value() == 1 && main->CWKEY->Value() == 1)
            return;
    }
    startupRan_ = true;
    step([this] { LoadKeyTitles(); });
    step([this] { NameSoundDevices(); });
    setWindowTitle(QStringLiteral("QVK Digital Interface"));
    step([this] {
        for (ui::ComboBox* list : CBMode)
            list->Clear();
        const int modes = MMVARI.Property(ModemControl::kModeCount).toInt();
        for (int k = 0; k < modes; ++k) {
            const QString name = MMVARI.Property(ModemControl::kModeName, k).toString();
            CBMode[0]->AddItem(name);
            CBMode[1]->AddItem(name);
        }
        // The lists show the mode the modem is in until the saved one is read
        // (a list without a choice reads blank, as if the modem had no modes).
        for (int channel = 0; channel < 2; ++channel) {
            const QVariant mode = MMVARI.Property(ModemControl::kChannelMode, channel);
            if (mode.isValid())
                CBMode[static_cast<size_t>(channel)]->setListIndex(CBMode[static_cast<size_t>(channel)]->findText(mode.toString()));
        }
    });
    // Text is Unicode here: each channel takes the modem's own character set.
    step([this] {
        const QVariant charset = MMVARI.Property(ModemControl::kTextCharset);
        if (charset.isValid())
            for (int channel = 0; channel < 2; ++channel)
                MMVARI.SetProperty(ModemControl::kChannelCharset, channel, charset);
    });
    step([this] { XMMVView->setViewRange(HSW->Value()); });
    step([this] { ShowViewBPF(); });
    step([this] {
        MMVARI.SetProperty(ModemControl::kNet, BtnNET->isChecked());
        MMVARI.SetProperty(ModemControl::kAfc, 0, BtnAFC[0]->isChecked());
        MMVARI.SetProperty(ModemControl::kAfc, 1, BtnAFC[1]->isChecked());
        MMVARI.SetProperty(ModemControl::kRun, true);
        MMVARI.SetProperty(ModemControl::kChannelOn, 1, true);
    });
    if (!platform::existsNoCase(posfile::path(digitalopts::kFile)))
        return;
    step([this] { ReadOptions(); });
    if (DF->isChecked() + SoundRx[0]->isChecked() + SoundRx[1]->isChecked() + SoundRx[2]->isChecked() +
            SoundRx[3]->isChecked() ==
        0)
        DF->setChecked(true);
    if (TXDF->isChecked() + SoundTx[0]->isChecked() + SoundTx[1]->isChecked() + SoundTx[2]->isChecked() +
            SoundTx[3]->isChecked() ==
        0)
        TXDF->setChecked(true);
    SetSound();
    step([this] { MMVARI.SetProperty(ModemControl::kSoundDevices, digitalopts::devicePair(VariRxIndex, VariTxIndex)); });
    if (Front->Value() == 1)
        step([this] { Module1::SetTopMost(this, -1); });
}

void QVKVARIF::ReadOptions()
{
    posfile::Reader file(digitalopts::kFile);
    // Each line is applied on its own; a value that does not fit skips it.
    auto line = [&](auto&& apply) {
        if (file.atEnd())
            return false;
        const QString text = file.text();
        step([&] { apply(text); });
        return true;
    };
    auto number = [](const QString& t) { return conv::Val(t); };
    auto pressed = [](QPushButton* b) { return [b](const QString& t) { b->setChecked(t.trimmed() != QLatin1String("False")); }; };
    auto tickIfTrue = [](QAction* a) { return [a](const QString& t) { if (t.trimmed() == QLatin1String("True")) a->setChecked(true); }; };

    if (!line([&](const QString& t) { if (number(t) > -100) setTop(conv::CLng(number(t))); }))
        return;
    if (!line([&](const QString& t) { if (number(t) > -100) setLeft(conv::CLng(number(t))); }))
        return;
    if (!line([&](const QString& t) { if (number(t) >= 2900) setHeight(conv::CLng(number(t))); }))
        return;
    if (!line([&](const QString& t) { if (number(t) >= 3000) setWidth(conv::CLng(number(t))); }))
        return;
    if (!line([&](const QString& t) {
            QStringList modes;
            for (int k = 0; k < CBMode[0]->ListCount(); ++k)
                modes << CBMode[0]->List(k);
            const int at = digitalopts::modeIndexFromFile(t, modes);
            if (at >= 0)
                CBMode[0]->setListIndex(at);
        }))
        return;
    if (!line([&](const QString& t) {
            if (number(t) > 0)
                MMVARI.SetProperty(ModemControl::kRxCarrier, 0, static_cast<int>(conv::CInt(number(t))));
        }))
        return;
    for (QPushButton* b : {BtnAFC[0], BtnNET, BtnFFT[0], BtnFFT[1], BtnFFT[2], BtnFFT[3]})
        if (!line(pressed(b)))
            return;
    step([this] {
        const auto view = digitalopts::viewFromButtons(BtnFFT[0]->isChecked(), BtnFFT[1]->isChecked(),
                                                       BtnFFT[2]->isChecked(), BtnFFT[3]->isChecked());
        XMMVView->setViewType(view.viewType);
        MMVARI.SetProperty(ModemControl::kDisplaySource, view.displaySource);
    });
    if (!line([&](const QString& t) {
            if (t.trimmed() != QLatin1String("False")) {
                Dual->setChecked(true);
                DullIt(1);
                DualLatch = true;
            }
        }))
        return;
    if (!line([&](const QString& t) { TalkBTN->setChecked(t.trimmed() == QLatin1String("YES")); }))
        return;
    if (!line([&](const QString& t) {
            const bool on = t.trimmed() == QLatin1String("YES");
            ZoomBTN->setChecked(on);
            if (on)
                ui::form<LDigitalDisplay>()->Show();
        }))
        return;
    for (QString* value : {&LvlSetting, &LvlCursorX, &LvlCursorY})
        if (!line([value](const QString& t) { *value = t; }))
            return;
    if (!line([&](const QString& t) { Front->setValue(conv::CInt(number(t)) != 0 ? 1 : 0); }))
        return;
    if (!line([&](const QString& t) {
            CBSpeed[0]->setText(t);
            MMVARI.SetProperty(ModemControl::kChannelSpeed, 0, number(t));
        }))
        return;
    if (!line([&](const QString& t) { if (digitalopts::readsTrue(t)) DF->setChecked(true); }))
        return;
    for (size_t d = 0; d < 4; ++d)
        if (!line(tickIfTrue(SoundRx[d])))
            return;
    if (!line([&](const QString& t) { if (digitalopts::readsTrue(t)) TXDF->setChecked(true); }))
        return;
    for (size_t d = 0; d < 4; ++d)
        if (!line(tickIfTrue(SoundTx[d])))
            return;
    if (!line([&](const QString& t) { if (number(t) == 1) Command6_Click(); }))
        return;
    // The modem's PTT port and its options; the port is checked whether or
    // not the line named one.
    if (!line([&](const QString& t) {
            if (const auto port = digitalopts::portFromLine(t)) {
                MMVARI.SetProperty(ModemControl::kPttPort, *port);
                CPE->setText(QStringLiteral("COM Port = ") + MMVARI.Property(ModemControl::kPttPort).toString());
            }
        }))
        return;
    step([this] {
        ui::PauseWithEvents(0.2);
        const QString port = MMVARI.Property(ModemControl::kPttPort).toString();
        if (port.left(3) == QLatin1String("COM") && MMVARI.Property(ModemControl::kPttPortState).toInt() != 1)
            ui::msgBox(port + QStringLiteral(" failed to open in the digital interface"));
    });
    if (!line([&](const QString& t) {
            if (const auto on = digitalopts::optionFromLine(t, digitalopts::kOutputKey))
                MMVARI.SetProperty(ModemControl::kOutputOption, *on);
        }))
        return;
    ui::PauseWithEvents(0.1);
    if (!line([&](const QString& t) {
            if (const auto on = digitalopts::optionFromLine(t, digitalopts::kInvertKey))
                MMVARI.SetProperty(ModemControl::kInvertOption, *on);
        }))
        return;
    if (!line([&](const QString& t) {
            if (const auto on = digitalopts::optionFromLine(t, digitalopts::kExclusiveKey))
                MMVARI.SetProperty(ModemControl::kExclusiveOption, *on);
        }))
        return;
    for (size_t d = 4; d < 10; ++d)
        if (!line(tickIfTrue(SoundRx[d])))
            return;
    for (size_t d = 4; d < 10; ++d)
        if (!line(tickIfTrue(SoundTx[d])))
            return;
    if (!line([&](const QString& t) {
            if (t.isEmpty())
                return;
            QFont f = RxWindow[0]->font();
            f.setFamily(t.trimmed());
            RxWindow[0]->setFont(f);
        }))
        return;
    if (!line([&](const QString& t) {
            if (t.trimmed().isEmpty() || !(number(t) > 0))
                return;
            QFont f = RxWindow[0]->font();
            f.setPointSizeF(number(t));
            RxWindow[0]->setFont(f);
        }))
        return;
    for (size_t d = 10; d < 21; ++d)
        if (!line(tickIfTrue(SoundRx[d])))
            return;
    for (size_t d = 10; d < 21; ++d)
        if (!line(tickIfTrue(SoundTx[d])))
            return;
    for (int16_t* device : {&PgmInIndex, &VariRxIndex, &PgmOutIndex, &VariTxIndex})
        if (!line([&](const QString& t) { *device = conv::CInt(number(t)); }))
            return;
}

QStringList QVKVARIF::OptionLines() const
{
    auto yes = [](const QPushButton* b) { return b->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO"); };
    auto pressed = [](const QPushButton* b) { return digitalopts::boolText(b->isChecked()); };
    auto ticks = [](const std::array<QAction*, 21>& items, size_t from, size_t to, QStringList& out) {
        for (size_t d = from; d < to; ++d)
            out << digitalopts::boolText(items[d]->isChecked());
    };
    auto& modem = const_cast<ModemControl&>(MMVARI);
    QStringList out;
    out << QString::number(Top()) << QString::number(Left()) << QString::number(Height()) << QString::number(Width());
    out << digitalopts::modeForFile(CBMode[0]->currentText());
    out << QString::number(conv::CInt(modem.Property(ModemControl::kRxCarrier, 0).toDouble()));
    for (const QPushButton* b : {BtnAFC[0], BtnNET, BtnFFT[0], BtnFFT[1], BtnFFT[2], BtnFFT[3], Dual})
        out << pressed(b);
    out << yes(TalkBTN) << yes(ZoomBTN);
    out << LvlSetting << LvlCursorX << LvlCursorY;
    out << QString::number(Front->Value());
    out << CBSpeed[0]->Text();
    out << digitalopts::boolText(DF->isChecked());
    ticks(SoundRx, 0, 4, out);
    out << digitalopts::boolText(TXDF->isChecked());
    ticks(SoundTx, 0, 4, out);
    out << (LargeTextOn ? QStringLiteral("1") : QStringLiteral("0"));
    out << digitalopts::kPortKey + modem.Property(ModemControl::kPttPort).toString();
    out << digitalopts::optionLine(digitalopts::kOutputKey, modem.Property(ModemControl::kOutputOption).toBool());
    out << digitalopts::optionLine(digitalopts::kInvertKey, modem.Property(ModemControl::kInvertOption).toBool());
    out << digitalopts::optionLine(digitalopts::kExclusiveKey, modem.Property(ModemControl::kExclusiveOption).toBool());
    ticks(SoundRx, 4, 10, out);
    ticks(SoundTx, 4, 10, out);
    out << RxWindow[0]->font().family() << QString::number(RxWindow[0]->font().pointSizeF());
    ticks(SoundRx, 10, 21, out);
    ticks(SoundTx, 10, 21, out);
    out << QString::number(PgmInIndex) << QString::number(VariRxIndex) << QString::number(PgmOutIndex)
        << QString::number(VariTxIndex);
    return out;
}

void QVKVARIF::Form_Unload(int&)
{
    auto tellServer = [] {
        if (!optionsClient())
            return;
        if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && rig->Winsock2->State() == platform::Socket::Connected)
            rig->EchoBack1(QStringLiteral("DIGITAL"), QStringLiteral("0"));
    };
    try {
        tellServer();
        ui::unload<MMVariSet>();
        VariWindowShown = kFalse;
        // A window whose load returned early holds its design values: the
        // files keep what the operator saved.
        if (startupRan_) {
            if (Module::IsFormVisible(this))
                if (!posfile::write(digitalopts::kFile, OptionLines()))
                    throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("Permission denied"));
            QStringList old;
            const QString keyer = posfile::path(digitalopts::kKeyerFile, posfile::Profile::Shared);
            const bool exists = platform::readLines(keyer, old);
            QStringList texts;
            for (size_t i = 0; i < 12; ++i)
                texts << KeyerTexts[i];
            if (!posfile::write(digitalopts::kKeyerFile, digitalopts::keyerFileLines(old, exists, texts),
                                posfile::Profile::Shared))
                throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("Permission denied"));
        }
        if (Kestrion* main = ui::ifLoaded<Kestrion>())
            main->RTTYP->setChecked(false);
        if (Module::IsFormVisible<LDigitalDisplay>())
            ui::unload<LDigitalDisplay>();
        LargeTextOn = kFalse;
        tellServer();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 54 ") + e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 54 ") + QString::fromUtf8(e.what()));
    }
    // Whatever ended the close early, the window is gone.
    VariWindowShown = kFalse;
    if (master_)
        master_->close();
    master_.reset();
}

void QVKVARIF::UnloadMe() { ui::unload(this); }

void QVKVARIF::Command6_Click()
{
    LargeTextOn = LargeTextOn ? kFalse : kTrue;
    const qreal size = LargeTextOn ? 14 : 9;
    for (QPlainTextEdit* box : {RxWindow[0], RxWindow[1], TxWindow}) {
        QFont f = box->font();
        f.setPointSizeF(size);
        box->setFont(f);
    }
}
