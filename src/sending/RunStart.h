#pragma once
// Two operations that start a transmission for the operator: the run start
// of the digital-mode window's CW button and the spot of the contact selected
// in the log grid. The rules reach the windows through RunHost.
#include <QString>

namespace sending {

enum class Route;

class RunHost
{
public:
    virtual ~RunHost() = default;
    virtual bool ticked(Route route) = 0;
    // Main window address fields and its page (SSTab1).
    virtual QString callSign() = 0;
    virtual QString handle() = 0;
    virtual QString address() = 0;
    virtual QString qth() = 0;
    virtual int tab() = 0;
    virtual void showMessage(const QString& text) = 0; // spoken too while speech is on
    virtual void writeContact() = 0;                   // Kestrion.F2
    virtual void focusEntryOrGrid() = 0;
    virtual void gridToCallColumn() = 0;               // column 4, then "{LEFT}"
    virtual void talkSwitchOff() = 0;                  // InpScreen.TalkOnOff up colour &HE0E0E0
    virtual QString f1Message() = 0;
    virtual void sendFkey(const QString& message) = 0;
    virtual void sendBoth(const QString& message) = 0;
    virtual void sendVoice(const QString& player, const QString& message) = 0;
    virtual bool cwMode() = 0;                         // Option5(0)
    virtual void keyWordSpace() = 0;                   // code 32 through Kestrion.SendChar1
    virtual void practiceMode(const QString& text) = 0;
    // The spot: the log grid's current row; the rig window's mode caption.
    virtual QString gridColumn(int column) = 0;
    virtual QString digiMode() = 0;
    virtual bool rigLoaded() = 0;
    virtual QString rigModeCaption() = 0;
    virtual bool clusterLoaded() = 0;
    virtual void clusterSend(const QString& text) = 0; // Packetxmt, focus, "{ENTER}"
    virtual void telnetSend(qint64 task, const QString& text) = 0;
};

void startRun(RunHost& host);
void sendSpot(RunHost& host);
// The spot's frequency: kHz plus the offset, no leading blank, no trailing zeros.
QString spotFrequency(const QString& gridFrequency, int offset);

} // namespace sending
