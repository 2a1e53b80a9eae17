// The station defaults window's handlers that act at once: live settings,
// the boxes that exclude each other, the speech and voice switches, and the
// options of the shared log and its files.
#include "core/startup/SetDef.h"

#include "cluster/SpotStore.h"
#include "contest/definitions/ContestState.h"
#include "controls/CandyButton.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationDefaults.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "station/Chatfrm.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int16_t flagOf(const ui::CheckBox* box) { return box->Value() == 1 ? kTrue : kFalse; }

// Light grey: the up colour of a toggle button that is off.
constexpr ColorMath::OleColor kToggleOff = 14737632;

} // namespace

// ---- Check boxes that set a flag ----

void SetDef::AutoDSpots_Click() { AutoDeleteWorkedSpots = flagOf(AutoDSpots); }
void SetDef::AutoRef_Click() { AutoRefresh = flagOf(AutoRef); }
void SetDef::Check1_Click() { NoPrevCheck = flagOf(Check1); }
void SetDef::CheckBrenlo_Click() { RfRelayCompensate = flagOf(CheckBrenlo); }
void SetDef::DelayKeyOff_Click() { ::DelayKeyOff = static_cast<int16_t>(DelayKeyOff->Value() == 1 ? 1 : 0); }
void SetDef::DisplayP_Click() { DisplayPrompts = flagOf(DisplayP); }
void SetDef::FNPolling_Click() { ForcePoll = flagOf(FNPolling); }
void SetDef::FT2_Click() { RemoteServerMode = flagOf(FT2); }
void SetDef::FT8LookupChk_Click() { Ft8QrzLookup = flagOf(FT8LookupChk); }
void SetDef::MasterCheck_Click() {}
void SetDef::NoSpAdv_Click() { NoSpaceAdvance = flagOf(NoSpAdv); }
void SetDef::OOB_Click() { NotifyOutOfBand = flagOf(OOB); }
void SetDef::RevC_Click() { ReverseConnect = flagOf(RevC); }
void SetDef::RTTYCRx_Click() { RttyCrAfterPick = flagOf(RTTYCRx); }
void SetDef::SpotDelCB_Click() { PromptSpotDelete = flagOf(SpotDelCB); }
void SetDef::Stutter_Click() { StutterFix = flagOf(Stutter); }
void SetDef::UpdateCWS_Click() { UpdateSkimmerOnClick = flagOf(UpdateCWS); }

void SetDef::AutoSw_Click()
{
    // Two receivers of one radio never switch to search and pounce by the dial.
    if (SO2VCheck->Value() == 1 && AutoSw->Value() != 0) {
        AutoSw->setValue(0);
        AutoSwitchSandP = kFalse;
        return;
    }
    AutoSwitchSandP = flagOf(AutoSw);
}

void SetDef::Check2_Click()
{
    NetworkedLog = flagOf(Check2);
    if (Chatfrm* chat = ui::ifLoaded<Chatfrm>(); chat && Module::IsFormVisible(chat))
        chat->Shape2->setVisible(Check2->Value() == 1);
}

void SetDef::ChgSkim_Click()
{
    AutoFillFromSpot = flagOf(ChgSkim);
    QPalette pal = ui::form<InpScreen>()->Label1->palette();
    pal.setColor(QPalette::WindowText, ChgSkim->Value() == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0));
    ui::form<InpScreen>()->Label1->setPalette(pal);
}

void SetDef::DDECheck_Click()
{
    if (DDECheck->Value() != 1)
        return;
    AppName->setText(QStringLiteral("HAMSCOPE"));
    SPause->setText(QStringLiteral(".2"));
}

// ---- Boxes that exclude each other ----

void SetDef::OneKey1_Click()
{
    if (OneKey1->Value() != 1)
        return;
    OneKey2->setValue(0);
    RunKeyerKey = 1;
}

void SetDef::OneKey2_Click()
{
    if (OneKey2->Value() != 1)
        return;
    OneKey1->setValue(0);
    RunKeyerKey = 2;
}

void SetDef::TwoKey1_Click()
{
    if (TwoKey1->Value() != 1)
        return;
    TwoKey2->setValue(0);
    SandPKeyerKey = 1;
}

void SetDef::TwoKey2_Click()
{
    if (TwoKey2->Value() != 1)
        return;
    TwoKey1->setValue(0);
    SandPKeyerKey = 2;
}

void SetDef::SO2RCheck_Click()
{
    if (SO2RCheck->Value() == 1)
        SO2VCheck->setValue(0);
}

void SetDef::SO2VCheck_Click()
{
    if (SO2VCheck->Value() != 1)
        return;
    SO2RCheck->setValue(0);
    if (AutoSw->Value() == 1)
        AutoSw->setValue(0);
}

// ---- Voice recognition and speech support ----

void SetDef::VRCB_Click()
{
    if (VRCB->Value() == 1) {
        ui::form<SpeechForm>();
        VoiceRecOn = kTrue;
    } else {
        ui::unload<SpeechForm>();
        VoiceRecOn = kFalse;
    }
}

void SetDef::VImpared_MouseUp(int button)
{
    InpScreen* entry = ui::form<InpScreen>();
    RIGform* rig = ui::form<RIGform>();
    auto toggles = [&](ColorMath::OleColor colour) {
        entry->TalkOnOff->setColorButtonUp(colour);
        entry->Command2->setColorButtonUp(colour);
        rig->Command58->setColorButtonUp(colour);
    };
    if (VImpared->Value() == 1) {
        ui::form<TTSSetup>();
        SpeechOn = kTrue;
        LargeDisplayOn = 1;
        toggles(static_cast<ColorMath::OleColor>(static_cast<int64_t>(ButtonOnColor)));
        entry->zoomscreen();
        // The large display opens too, without taking the focus.
        rig->ShowLargeKeepingFocus();
    } else {
        toggles(kToggleOff);
        if (Module::IsFormVisible<LDisplay>())
            rig->DispLarge(QString());
        entry->unzoomscreen();
        LargeDisplayOn = 0;
        SpeechOn = kFalse;
    }
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Visually impared support on"));
}

// ---- Boxes whose change sets a value ----

void SetDef::Antenna_Change() { AntennaText = Antenna->text(); }
void SetDef::AntennaHeight_Change() { AntennaHeightText = AntennaHeight->text(); }
void SetDef::CHPort_Change() { ChatPort = CHPort->text(); }
void SetDef::DelaySecs_Change() { DelayKeySeconds = conv::Val(DelaySecs->text()); }
void SetDef::FT2000RCCall_Change() { RemoteLoginCall = FT2000RCCall->text(); }
void SetDef::FT2000RCPass_Change() { RemoteLoginPassword = FT2000RCPass->text(); }
void SetDef::FT8PortTxt_Change() { Ft8Port = FT8PortTxt->text(); }
void SetDef::LagTimex_Change() { LagTimeMs = conv::Val(LagTimex->text()); }
void SetDef::License_Change() { LicenseClass = License->Text(); }
void SetDef::RunCombo_Change() { RunComPort = RunCombo->Text(); }
void SetDef::SPCombo_Change() { SandPComPort = SPCombo->Text(); }
// The spot readers append DXSPOT.MDB to the folder, so it ends in a separator.
void SetDef::SpotP_Change() { SpotPath = stationdefaults::spotFolder(SpotP->text()); }

void SetDef::AppName_LostFocus()
{
    // Only HAMSCOPE is driven through DDE.
    if (AppName->text().toUpper() != QLatin1String("HAMSCOPE"))
        DDECheck->setValue(0);
}

void SetDef::Ltitude_LostFocus() { OwnLatitude = conv::Str(conv::Val(Ltitude->text())).trimmed(); }

// The own longitude takes effect at once, as the latitude does: the map and
// the bearings of a first run need no restart.
void SetDef::Lgitude_LostFocus() { OwnLongitudeWest = stationdefaults::longitudeWest(Lgitude->text()); }

// The call in the capitals the settings file keeps it in: the program goes
// on with it (the Operator box of a first set-up among the rest).
void SetDef::MCall_LostFocus()
{
    MCall->setText(MCall->text().trimmed().toUpper());
    OwnCall = MCall->text();
}

void SetDef::MState_LostFocus() { MState->setText(MState->text().toUpper()); }

void SetDef::MSection_LostFocus() { MSection->setText(MSection->text().trimmed().toUpper()); }

void SetDef::DPower_MouseDown(int button)
{
    (void)button;
    DefaultPower = DPower->text();
}

void SetDef::AlphaBravo_MouseDown(int button)
{
    (void)button;
    if (AppName->text() != QLatin1String("QVKRTTY"))
        return;
    // The timing for the state the box is about to take.
    if (AlphaBravo->Value() == 1) {
        SPause->setText(QStringLiteral(".05"));
        RTime->setText(QStringLiteral(".05"));
    } else {
        RTime->setText(QStringLiteral(".2"));
        SPause->setText(QStringLiteral(".2"));
    }
}

// ---- The shared log and its files ----

void SetDef::SFromS_Click()
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    InpScreen* entry = ui::form<InpScreen>();
    QPalette pal = entry->Label1->palette();
    if (SFromS->Value() == 1) {
        if (k) {
            k->Label18[1]->show();
            k->Command11[7]->show();
        }
        MultiUserLog = kTrue;
        pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
        entry->Label1->setPalette(pal);
        entry->Label1->setCaption(QStringLiteral("Call"));
        if (k)
            k->ReFresh2(QString());
        if (SpotP->text().isEmpty())
            SpotP->setText(SavedSpotFolder);
    } else {
        if (k) {
            k->Label18[1]->hide();
            k->Command11[7]->hide();
        }
        MultiUserLog = kFalse;
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        entry->Label1->setPalette(pal);
        if (k)
            k->ReFresh2(QString());
        SavedSpotFolder = SpotP->text();
        SpotP->clear();
        SpotPath.clear();
    }
}

void SetDef::UseADIF_Click()
{
    if (UseADIF->Value() == 1) {
        const QString log = ui::isLoaded<Kestrion>() ? ui::form<Kestrion>()->UsingDataBase->text() : LogName->text();
        SerialPathBox->setText(stationdefaults::realTimeAdifName(log));
        RealTimeAdifFile = SerialPathBox->text();
    } else {
        SerialPathBox->clear();
        RealTimeAdifFile.clear();
    }
}

void SetDef::SerialPathBox_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    try {
        const QString text = SerialPathBox->text();
        const QString folder = stationdefaults::folderOf(text);
        if (!text.isEmpty() && !folder.isEmpty() && !QFileInfo(folder).isDir()) {
            ui::msgBox(QStringLiteral("Invalid Path"));
            SerialPathBox->clear();
            RealTimeAdifFile.clear();
            return;
        }
        Command1->setFocus();
        // Folder names are case-sensitive here: the name is kept as typed.
        RealTimeAdifFile = SerialPathBox->text();
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("Error 39 ") + QString::fromLocal8Bit(e.what()));
    }
}

void SetDef::SerialPathBox_LostFocus()
{
    SerialPathBox->setText(SerialPathBox->text().trimmed());
    RealTimeAdifFile = SerialPathBox->text();
}

void SetDef::SpotP_LostFocus()
{
    try {
        CheckSpotFolder();
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromLocal8Bit(e.what()));
        SpotP->clear();
    }
}

void SetDef::CheckSpotFolder()
{
    SpotP->setText(stationdefaults::spotFolder(SpotP->text()));
    const QString folder = SpotP->text();
    const QString file = folder + QStringLiteral("DXSPOT.MDB");
    if (!platform::existsNoCase(file)) {
        // The program's own spot database is copied there; a failed copy is
        // reported by the check that follows.
        // (an empty one when the program folder has none yet).
        const QString own = platform::resolveCase(QStringLiteral("DXSPOT.MDB"));
        if (QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir()) {
            try {
                // Closed first, so that every stored spot is in the file copied.
                spotstore::releaseConnections();
                // A copy through the database engine holds every stored spot
                // (also those still in the write-ahead log), and never opens
                // the file past the engine, which would drop its locks.
                if (QFileInfo::exists(own))
                    platform::Database::copyInto(own, folder + QFileInfo(own).fileName());
                else
                    logdb::createSpotDatabase(file);
            } catch (const platform::RuntimeError&) {
            }
        }
    }
    if (!platform::existsNoCase(file)) {
        ui::msgBox(QStringLiteral("Either ") + folder + QStringLiteral(" does not exist or DXSPOT.MDB does not exist in ")
                   + folder + QStringLiteral(". Please copy DXSPOT.MDB from the program folder to ") + folder);
        SpotP->clear();
    }
}
