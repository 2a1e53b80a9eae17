#pragma once
// The voice command window "QVK Voice Interface for Computers". It holds
// the switch between listening and not listening and the phrase table
// SELEC.MDB, and it handles each recognised phrase (RecoIt): normalised,
// optionally confirmed, looked up (FindIt) and carried out: a station
// command (CheckQVK), dictation, a program start, or keystrokes and mouse
// steps through the desktop layer.
#include "speech/VoiceActions.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <array>
#include <cstdint>

class QSqlTableModel;
class Kestrion;

class SpeechForm : public ui::Form
{
    Q_OBJECT
public:
    SpeechForm();
    ~SpeechForm() override;

    static constexpr int StartupSlots = 411;
    static constexpr int SearchedSlots = 400;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    void StartListening();
    void StopListening();
    // Start and Stop Recognition as listening is or is not on: the one that
    // can be pressed now is enabled, and takes the focus from the other.
    void ShowListening(bool listening);
    // Acts on the latest recognition, RecoText.
    void RecoIt();
    // Looks WordPhrase up in the phrase table (see the members below).
    void FindIt();
    // The station commands: acts on RecoText and ComParam, sets FoundQVK.
    void CheckQVK();
    void UnloadMe();
    // Speaks a reply through the speech window and waits for its end.
    void SayReply(const QString& text, bool wait = true);

    // Mouse helpers used by the voice actions.
    void leftclick(const QString& button);
    void MoveCursor(double x, double y);
    void SetWindow(int32_t x, int32_t y);

    // Operator commands.
    void BtnStart_Click();
    void BtnStop_Click();
    // Print Table: the phrase table's listing on the printer chosen.
    void BtnPrnt_Click();
    void LockTbl_Click();
    void Command1_Click(); // Delete Record
    void Command2_Click(); // Clear Startups
    void BtnExit_Click();
    void exi_Click();
    void TXTS_Click();
    void setup_Click();
    void SPH_Click();
    void ABT_Click();
    void Help_Click();
    // The grid's edit of the Type cell: kept before, checked after.
    void DBGrid1_BeforeColEdit(int row);
    void DBGrid1_AfterColUpdate(int row);

    // Look-up key and result.
    QString WordPhrase;
    bool WordFound = false;
    QString SelWordPhrase;
    QString SelType;
    QString SelAction;
    QString SelParent;
    QString TypeBeforeEdit;

    // The dialogue.
    QString LastResp;
    QString ComParam;
    bool FoundQVK = false;
    bool DictationArmed = false;

    // Programs started by OPEN entries: the phrase ("NULL" when free) and
    // the process of each slot (0 when none).
    std::array<QString, StartupSlots> StartupPhrase;
    std::array<int64_t, StartupSlots> StartupAppId{};
    int16_t XCount = 0;
    int64_t APPID = 0;

    // Where keystrokes and mouse steps go (tests put a recorder here).
    voicecmd::VoiceDesktop* Desktop = &voicecmd::systemDesktop();

    QTableView* DBGrid1;
    QSqlTableModel* GridModel = nullptr;
    QPushButton* BtnStart;
    // Enabled exactly while recognition listens.
    QPushButton* BtnStop;
    QPushButton* BtnPrnt;
    QPushButton* LockTbl;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* BtnExit;
    QLabel* LblStatus;
    QLabel* Note;
    QMenuBar* MenuBar;
    QAction* exi;
    QAction* TXTS;
    QAction* setup;
    QAction* SPH;
    QAction* ABT;
    QAction* Help;
    // The phrase table was edited since the command grammar was built.
    bool PhrasesChanged = false;

private:
    void clearStartups();
    void openGrid();
    // Opens a help page of the program's folder in the desktop's viewer.
    void openHelp(const QString& page);
    // Executes the confirmed phrase LastResp; false when handling ends.
    bool execute();
    // Starts the program of an OPEN entry; false when handling ends.
    bool startProgram(QString& action, bool stoppedListening);
    void announce(const QString& text);
    void sendText(Kestrion* k);
    void nextSpot();
    void say(const QString& text);
};

// Ends the program as the main window's "Exit" does, through its closing
// sequence; without a main window only the voice-command window unloads.
void endProgramByVoice();
