#pragma once
// Puts every program-wide value the senders read or write back to its
// start, so that each test begins and ends clean.
#include "contest/definitions/ContestState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogState.h"
#include "platform/comms/CommPort.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"

namespace qvktest {

inline void resetSendingState()
{
    ShuttingDown = ProgramClosing = 0;
    StopSend = KeyerOutputMode = QVKRTTYRunning = KeyerBusy = XmitLampPending = 0;
    SendingOn = DigitalSendingOn = 0;
    LastMsg.clear();
    KeyText.clear();
    PttStartFlag = PttEndFlag = CwCalValue = 0;
    CwTagMode = KeyerPortType = WinKeyKeyDown = LptLineOffset = RunRadioIndex = 0;
    CwTagDigits.clear();
    KeyerReply.clear();
    WorkedFirstName.clear();
    PronouncedText.clear();
    ForcePhonetic[0] = ForcePhonetic[1] = 0;
    SynthSpeechLimitSeconds = 120;
    PracticeState = PracticeStateRecord{};
    CurrentCall.clear();
    HisRstText.clear();
    LocalAudioCodes.clear();
    QsoCols.fill(QString());
    ClientMode = 0;
    RemoteServerMode = 0;
    GridLength = 4;
    RecalcRunning = 0;
    So2rMode = 0;
    SendingRunMessage = 0;
    RunComPort.clear();
    CwOffsetText.clear();
    PaddleOffsetText.clear();
    CwCalibration = 0;
    PortKeyerPort.fill(QString());
    PttInvert.fill(0);
    PaddleKind = PaddleComPort = 0;
    KeyerInvert = 0;
    XpAdjust = KeyingPaddleFlag = 0;
    WinKeyMode.clear();
    WinKeySideTone.clear();
    WinKeyComp.clear();
    WinKeyPttLead.clear();
    WinKeyPttTail.clear();
    WinKeyPin5.clear();
    WinKey2Sidetone = WinKey2PaddleOnlySidetone = WinKeyReversePaddle = 0;
    WinKeyKey1Port = WinKeyKey2Port = 0;
    PttOnOff = 0;
    RfRelayCompensate = 0;
    OwnCall.clear();
    OwnGrid.clear();
    OwnCounty.clear();
    OwnState.clear();
    OwnFirstName.clear();
    OwnCqZone.clear();
    OwnItuZone.clear();
    AntennaText.clear();
    AntennaHeightText.clear();
    ReservedSerial = 0;
    FKeyMessages.fill(QString());
    SpeechOn = 0;
    platform::CommPort::clearMappings();
}

} // namespace qvktest
