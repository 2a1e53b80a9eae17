#pragma once
// What the prefix look-up (lookup::FindPre, lookup::GetEntityX,
// lookup::CheckDupe) needs of the windows and of the rule procedures of
// other areas. The look-up's own rules run on plain state (the contest
// switches, QsoCols, the registries); the program binds this interface to
// the main window, the entry screen and the rig window, and tests give it a
// script.
#include <QString>
#include <cstdint>

namespace lookup {

// Text boxes, labels and captions of the windows that the look-up reads or
// writes. Writing an entry-screen column box (Col7 ... Col12) is done by the
// look-up through LookupHost::setText and is mirrored into QsoCols by it, as
// the box's change handler does.
enum class Box {
    ContestName,  // Kestrion.ContestCombo
    ECall,        // InpScreen.ECall
    CallSign,     // Kestrion.CallSign
    DispCountry,  // Kestrion.DispCountry
    Entity,       // Kestrion.Entity
    DisplayName,  // Kestrion.DisplayName
    Handle,       // Kestrion.Handle
    AllText,      // Kestrion.AllText
    AddressText,  // AddressF.AllText
    MCont,        // Kestrion.MCont caption
    CQZ,          // Kestrion.CQZ caption
    ITUZ,         // Kestrion.ITUZ caption
    NovTec,       // Kestrion.NovTec caption
    TotalPoints,  // Kestrion.TotalPoints caption
    TotalMult,    // Kestrion.TotalMult
    PPower,       // Kestrion.PPower ("Total Points Plus")
    PMult,        // Kestrion.PMult
    Bonus,        // Kestrion.Bonus
    DigiMode,     // Kestrion.DigiMode
    FreqDisp,     // RIGform.FreqDisp
    RigMode,      // RIGform.Mode caption
    Col7, Col10, Col11, Col12,                                  // the entry screen's exchange boxes
    Col7Caption, Col10Caption, Col11Caption, Col12Caption,      // and their captions
    SpeakBox,     // TTSSetup.SPKBX
};

// Windows whose visibility the look-up asks (Module.IsFormVisible).
enum class Window { RigForm, AddressF, AntContF, InpScreen };

class LookupHost
{
public:
    virtual ~LookupHost() = default;

    virtual QString text(Box box) = 0;
    virtual void setText(Box box, const QString& value) = 0;
    virtual bool isVisible(Window window) = 0;
    // Check boxes of the main window: "Work Dupes" and "Use QRZ DB".
    virtual bool workDupesTicked() = 0;
    virtual bool useQrzTicked() = 0;

    // Country tests of the main window: "Yes" or another answer.
    virtual QString CheckK(const QString& call) = 0;
    virtual QString CheckVe(const QString& call) = 0;
    virtual QString CheckJA(const QString& call) = 0;
    virtual QString CheckXE(const QString& call) = 0;
    virtual QString CheckVK(const QString& call) = 0;
    virtual QString CheckRA(const QString& text) = 0;
    virtual QString checkSA(const QString& call) = 0;
    virtual QString IsFRACAP(const QString& entity) = 0;

    // Main window operations.
    virtual void GetEntity(const QString& call, int mode) = 0;
    virtual void GetQrz(const QString& mode) = 0;
    virtual void ClearScreen() = 0;
    // Field 10 (the state) of the callbook record found last; empty when none.
    virtual QString QrzState() = 0;
    virtual void USECQtable(const QString& stage) = 0;
    virtual void chkKVEx(const QString& call, const QString& key, const QString& lookKey, const QString& band) = 0;
    virtual QString KestrionCheckMember(int16_t column) = 0;
    virtual void FindDupe(const QString& call, const QString& band, const QString& mode) = 0;

    // Entry-screen rule procedures.
    virtual void SetStuff() = 0;
    virtual void SetCounty() = 0;
    virtual void FirstCountryX(int16_t column) = 0;
    // The member test of an exchange column; it leaves the member text it
    // accepted (MemberInfo, empty when none) and the call it used (MemberCall).
    virtual QString CheckMember(int16_t column) = 0;
    virtual QString& MemberInfo() = 0;
    virtual QString& MemberCall() = 0;
    virtual QString CheckPass(const QString& wpxKey) = 0;
    virtual QString FFAA(const QString& lookKey) = 0;
    virtual void Set8() = 0;
    virtual void AdjMult(const QString& band) = 0;
    virtual void SetMult(const QString& multKey) = 0;
    virtual void DOZ(const QString& mult, const QString& multKey, const QString& call) = 0;
    virtual void GetGrid(const QString& multKey, double& points) = 0;
    virtual void FirstFF(const QString& arg) = 0;
    virtual void OnlyContinent() = 0;
    virtual void CalcIt(const QString& multKey) = 0;
    virtual void DoMorePRE(const QString& multKey) = 0;
    // The point rule of the CZEBRIS contest.
    virtual void SetCZEBRISPoints() = 0;
    // "Yes" when the worked station does not count for the contest's
    // multiplier (InpScreen.Yonder).
    virtual QString Yonder() = 0;

    // Other windows.
    virtual void BeamTo(const QString& call) = 0;  // DXDisp10.FindPre
    virtual void ShowMessage(const QString& text) = 0;
    virtual void SelectCall(int length) = 0;        // InpScreen.ECall selection from the start
    virtual void FocusEntryScreen() = 0;

    // Clock and waits: today as mm-dd-yyyy, seconds since midnight, and the
    // error handler's one-second wait that lets events run.
    virtual QString Today() = 0;
    virtual double SecondsSinceMidnight() = 0;
    virtual void WaitOneSecond() = 0;

    // PREFIX.MDB of the program folder.
    virtual QString PrefixDbPath() { return QStringLiteral("PREFIX.MDB"); }
};

// A whole look-up pass on the plain state: InpScreen.FindPre with its argument.
void FindPre(LookupHost& host, const QString& stage);
// The pass of an own station outside North America: InpScreen.FindPreEU.
// stage is the text the look-up pass was called with; the pass may set
// zoneColumn (the exchange column counted as a zone); multKey is the key of
// the registry tokens. It finishes the contact's look-up itself.
void FindPreEU(LookupHost& host, const QString& stage, int16_t& zoneColumn, const QString& multKey);
// The own (mine not empty) or the typed call's entity: InpScreen.GetEntityX.
void GetEntityX(LookupHost& host, const QString& mine);
// The dupe check of the typed call: InpScreen.CheckDupe; call may change.
void CheckDupe(LookupHost& host, QString& call);
// The answer of InpScreen.CheckFD: "DX" in a FIELD DAY contest for a call
// (QsoCols entry 4) outside the USA, else the text.
QString CheckFD(LookupHost& host, const QString& upperContest, const QString& text);

} // namespace lookup
