#pragma once
// Shared pieces of the station defaults tests: every program-wide value the
// window touches is kept before a test and put back after it.
#include "TestSupport.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <functional>
#include <memory>
#include <vector>

namespace qvktest {

class ProgramValues
{
public:
    ProgramValues()
    {
        keep(OwnCall, OwnFirstName, OwnLastName, OwnAddress1, OwnAddress2, OwnAddress3, OwnAddress4, OwnState,
             OwnCounty, OwnGrid, OwnLatitude, OwnLongitudeWest, OwnItuZone, OwnCqZone, LicenseClass, AntennaText,
             AntennaHeightText, DefaultMyRst, DefaultHisRst, DefaultPower, CwOffsetText, PaddleOffsetText,
             RunComPort, SandPComPort, RefreshTimeText, RelayPortText, RttyAppName, RttyPrefix, RttyStartXmt,
             RttyEndXmt, RttySuffix, RttyCharMs, RttyPause, SpotPath, RemoteLoginCall, ChatPort, Ft8Port,
             RemoteLoginPassword, SkimmerHeader, SavedSpotFolder, RealTimeAdifFile, PendingAdifFileName,
             MessageText, Kestrion::IniPath);
        keep(CwOffset, PaddleOffset, RunKeyerKey, SandPKeyerKey, LptRunBit, LptSandPBit, LptPort, So2rMode,
             So2vMode, NoSpaceAdvance, NoPrevCheck, AutoRefresh, PracticeFromMaster, UseDde, PttOnOff, DelayKeyOff,
             SendLowerCase, DisplayPrompts, RfRelayCompensate, SpeechOn, SpeechSetting, VoiceRecOn,
             PromptSpotDelete, RemoteServerMode, ReverseConnect, Ft8QrzLookup, StutterFix, AutoSwitchSandP,
             AutoFillFromSpot, AutoDeleteWorkedSpots, UpdateSkimmerOnClick, NotifyOutOfBand, RttyCrAfterPick,
             AutoRSTOn, AutoRstSetting, NetworkedLog, MultiUserLog, SetupEditing, ForcePoll, LargeDisplayOn,
             ShuttingDown);
        keep(DelayKeySeconds, LagTimeMs, ButtonOnColor);
    }
    ~ProgramValues()
    {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
    }

private:
    template <class... T> void keep(T&... vars) { (keepOne(vars), ...); }
    template <class T> void keepOne(T& var)
    {
        T old = var;
        restore_.push_back([&var, old] { var = old; });
    }
    std::vector<std::function<void()>> restore_;
};

// A test in its own program folder with the program-wide values kept, a
// clock that stands still and dialogs answered from a script.
class StationFolderTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        values_ = std::make_unique<ProgramValues>();
        // A running program that has not been set up, whatever earlier tests left.
        Kestrion::IniPath = QStringLiteral("KESTRION.INI");
        ShuttingDown = SetupEditing = SpeechOn = VoiceRecOn = DisplayPrompts = kFalse;
        NetworkedLog = MultiUserLog = kFalse;
        clock_ = std::make_unique<ui::FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 0.25);
        ui::setClock(clock_.get());
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    }
    void TearDown() override
    {
        ui::resetForms();
        dialogs_.reset();
        ui::setClock(nullptr);
        values_.reset();
        ProgramFolderTest::TearDown();
    }
    // The lines of a file as written (CR LF ends a line).
    QStringList lines(const QString& name) const
    {
        QString text = QString::fromLatin1(readFile(name));
        QStringList out = text.split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    std::unique_ptr<ProgramValues> values_;
    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
};

inline QByteArray crlfLines(std::initializer_list<const char*> values)
{
    QByteArray out;
    for (const char* v : values)
        out += QByteArray(v) + "\r\n";
    return out;
}

} // namespace qvktest
