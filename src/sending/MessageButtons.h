#pragma once
// The main window's F-key buttons below its pages: F3, F4 and F5 are log
// commands on the Daily Log and Memo Pad pages and send their messages on
// the Contest Log page; F6 to F9 send their messages by the page shown; F10
// sends a call and the own call. The rules reach the window through
// ButtonHost, so tests drive them with a recording host.
#include "sending/MessageSenders.h"

#include <QString>

namespace sending {

// The pages of the main window's tab control.
namespace mainpage {
constexpr int DailyLog = 0;
constexpr int MemoPad = 1;
constexpr int ContestLog = 2;
} // namespace mainpage

class ButtonHost
{
public:
    virtual ~ButtonHost() = default;
    // The page shown now (read afresh for every test).
    virtual int page() = 0;
    virtual bool ticked(Route route) = 0;
    // The senders of the main window.
    virtual void sendFkey(const QString& message) = 0;
    virtual void sendVoice(const QString& message) = 0; // player " "
    virtual void sendBoth(const QString& message) = 0;
    virtual void sendSynth(const QString& message) = 0;
    virtual void sendRtty(const QString& message) = 0;
    virtual void practiceStep(const QString& text) = 0;  // Kestrion.PracticeMode
    virtual void practiceReply(const QString& text) = 0; // Kestrion.Reply
    // After the RTTY route: the cursor to the entry screen when it is
    // visible, otherwise (while the Contest Log page is shown) to the log grid.
    virtual void focusAfterRtty() = 0;
    // A key stroke posted to the active window ("{F6}", "{F8}").
    virtual void postKey(const QString& keys) = 0;
    // The Memo Pad page with the cursor in the notes box.
    virtual void openMemoNotes() = 0;
    virtual int fieldInFocus() = 0;
    // The seconds-since-midnight clock and a one-second wait that lets
    // events run (ending early at midnight).
    virtual double clockSeconds() = 0;
    virtual void waitOneSecond() = 0;
    // The Daily Log commands (each unbinds the page from the record it
    // shows before it empties a box).
    virtual void newEntry() = 0;    // Kestrion.F3
    virtual void clearEntry() = 0;  // page 0, Kestrion.F4, cursor to the call
    virtual void deleteEntry() = 0; // Kestrion.DELREC, ClearScreen, page 0, empty call with the cursor
    // The Daily Log page's call field.
    virtual QString dailyCall() = 0;
};

// "New F3", "Clear F4", "Delete F5" (message: the F-key's current message).
void pressF3(ButtonHost& host, const QString& message);
void pressF4(ButtonHost& host, const QString& message);
void pressF5(ButtonHost& host, const QString& message);
// "F10 Call".
void pressF10(ButtonHost& host);
// "CQ F6", "Memo F7", "F8", "F9".
void pressF6(ButtonHost& host);
void pressF7(ButtonHost& host, const QString& message);
void pressF8(ButtonHost& host, const QString& message);
void pressF9(ButtonHost& host, const QString& message);

} // namespace sending
