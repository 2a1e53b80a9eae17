// The entry screen's look-up operations: they bind the look-up's rules
// (LookupPass.cpp) to the main window, the entry screen and the rig window.
#include "cluster/BandWindows.h"
#include "contest/lookup/LookupHost.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/StoredContactLookup.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "lookup/LookupWindows.h"
#include "platform/comms/Callbook.h"
#include "rig/window/RIGform.h"
#include "speech/TTSSetup.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDate>
#include <QTime>

#include <array>

namespace {

class WindowLookupHost : public lookup::LookupHost
{
public:
    explicit WindowLookupHost(InpScreen& screen) : s_(screen), k_(*ui::form<Kestrion>()) {}

    QString text(lookup::Box box) override
    {
        using lookup::Box;
        switch (box) {
        case Box::ContestName: return k_.ContestCombo->currentText();
        case Box::ECall: return s_.ECall->text();
        case Box::CallSign: return k_.CallSign->text();
        case Box::DispCountry: return k_.DispCountry->text();
        case Box::Entity: return k_.Entity->text();
        case Box::DisplayName: return k_.DisplayName->text();
        case Box::Handle: return k_.Handle->text();
        case Box::AllText: return k_.AllText->toPlainText();
        case Box::AddressText: return ui::form<AddressF>()->AllText->toPlainText();
        case Box::MCont: return k_.MCont->Caption();
        case Box::CQZ: return k_.CQZ->Caption();
        case Box::ITUZ: return k_.ITUZ->Caption();
        case Box::NovTec: return k_.NovTec->Caption();
        case Box::TotalPoints: return k_.TotalPoints->Caption();
        case Box::TotalMult: return k_.TotalMult->text();
        case Box::PPower: return k_.PPower->text();
        case Box::PMult: return k_.PMult->text();
        case Box::Bonus: return k_.Bonus->text();
        case Box::DigiMode: return k_.DigiMode->text();
        case Box::FreqDisp: return ui::form<RIGform>()->FreqDisp->text();
        case Box::RigMode: return ui::form<RIGform>()->Mode->text();
        case Box::Col7: return s_.Col7->text();
        case Box::Col10: return s_.Col10->text();
        case Box::Col11: return s_.Col11->text();
        case Box::Col12: return s_.Col12->text();
        case Box::Col7Caption: return s_.Col7Caption->text();
        case Box::Col10Caption: return s_.Col10Caption->text();
        case Box::Col11Caption: return s_.Col11Caption->text();
        case Box::Col12Caption: return s_.Col12Caption->text();
        case Box::SpeakBox: return ui::form<TTSSetup>()->SPKBX->text();
        }
        return QString();
    }

    void setText(lookup::Box box, const QString& value) override
    {
        using lookup::Box;
        switch (box) {
        case Box::CallSign: k_.CallSign->setText(value); break;
        case Box::DispCountry: {
            // The box names the country of the call as its record has it,
            // not the country of whichever key a scheme tried last.
            const QString country = QsoCols.foundForCall(s_.ECall->text()).country;
            k_.DispCountry->setText(value.isEmpty() || country.isEmpty() ? value : country);
            break;
        }
        case Box::DisplayName: k_.DisplayName->setText(value); break;
        case Box::AddressText: ui::form<AddressF>()->AllText->setPlainText(value); break;
        case Box::MCont: k_.MCont->setCaption(value); break;
        case Box::CQZ: k_.CQZ->setCaption(value); break;
        case Box::ITUZ: k_.ITUZ->setCaption(value); break;
        case Box::TotalMult: k_.TotalMult->setText(value); break;
        case Box::PPower: k_.PPower->setText(value); break;
        case Box::PMult: k_.PMult->setText(value); break;
        // What the look-up puts into an exchange box is a suggestion, which
        // the operator's typing replaces.
        case Box::Col7: s_.SuggestInColumn(7, value); break;
        case Box::Col10: s_.SuggestInColumn(10, value); break;
        case Box::Col11: s_.SuggestInColumn(11, value); break;
        case Box::Col12: s_.SuggestInColumn(12, value); break;
        case Box::SpeakBox: ui::form<TTSSetup>()->SPKBX->setText(value); break;
        default: break;
        }
    }

    bool isVisible(lookup::Window window) override
    {
        switch (window) {
        case lookup::Window::RigForm: return Module::IsFormVisible<RIGform>();
        case lookup::Window::AddressF: return Module::IsFormVisible<AddressF>();
        case lookup::Window::AntContF: return Module::IsFormVisible<AntContF>();
        case lookup::Window::InpScreen: return s_.isVisible();
        }
        return false;
    }
    bool workDupesTicked() override { return k_.WorkDupes->Value() != 0; }
    bool useQrzTicked() override { return k_.USEQRZ->Value() == 1; }

    QString CheckK(const QString& call) override { return k_.CheckK(call); }
    QString CheckVe(const QString& call) override { return k_.CheckVe(call); }
    QString CheckJA(const QString& call) override { return k_.CheckJA(call); }
    QString CheckXE(const QString& call) override { return k_.CheckXE(call); }
    QString CheckVK(const QString& call) override { return k_.CheckVK(call); }
    QString CheckRA(const QString& text) override { return k_.CheckRA(text); }
    QString checkSA(const QString& call) override { return k_.checkSA(call); }
    QString IsFRACAP(const QString& entity) override { return k_.IsFRACAP(entity); }

    void GetEntity(const QString& call, int mode) override { k_.GetEntity(call, mode); }
    void GetQrz(const QString& mode) override
    {
        QString m = mode;
        k_.GetQrz(m);
    }
    void ClearScreen() override
    {
        QString m;
        k_.ClearScreen(m);
    }
    // Field 10 of the callbook library's current record.
    QString QrzState() override
    {
        QString text;
        const int length = platform::CallbookLibrary::instance().field(10, text);
        return text.left(length);
    }
    void USECQtable(const QString& stage) override
    {
        QString st = stage;
        k_.USECQtable(st);
    }
    void chkKVEx(const QString& call, const QString& key, const QString& lookKey, const QString& band) override
    {
        QString c = call, k = key, l = lookKey, b = band;
        k_.chkKVEx(c, k, l, b);
    }
    QString KestrionCheckMember(int16_t column) override { return k_.CheckMember(column); }
    void FindDupe(const QString& call, const QString& band, const QString& mode) override
    {
        QString c = call, m = mode;
        k_.FindDupe(c, band, m);
    }

    void SetStuff() override { s_.SetStuff(); }
    void SetCounty() override { s_.SetCounty(); }
    void FirstCountryX(int16_t column) override { s_.FirstCountryX(column); }
    QString CheckMember(int16_t column) override { return s_.CheckMember(column); }
    QString& MemberInfo() override { return s_.MemberInfo; }
    QString& MemberCall() override { return s_.MemberCall; }
    QString CheckPass(const QString& wpxKey) override
    {
        QString w = wpxKey;
        return s_.CheckPass(w);
    }
    QString FFAA(const QString& lookKey) override
    {
        QString l = lookKey;
        return s_.FFAA(l);
    }
    void Set8() override { s_.Set8(); }
    void AdjMult(const QString& band) override
    {
        QString b = band;
        s_.AdjMult(b);
    }
    void SetMult(const QString& multKey) override
    {
        QString m = multKey;
        s_.SetMult(m);
    }
    void DOZ(const QString& mult, const QString& multKey, const QString& call) override
    {
        QString a = mult, b = multKey, c = call;
        s_.DOZ(a, b, c);
    }
    void GetGrid(const QString& multKey, double& points) override
    {
        QString m = multKey;
        s_.GetGrid(m, points);
    }
    void FirstFF(const QString& arg) override { s_.FirstFF(arg); }
    void OnlyContinent() override { s_.OnlyContinent(QString()); }
    void CalcIt(const QString& multKey) override
    {
        QString t, m = multKey;
        s_.CalcIt(t, m);
    }
    void DoMorePRE(const QString& multKey) override
    {
        QString m = multKey;
        s_.DoMorePRE(m);
    }
    void SetCZEBRISPoints() override { s_.SetCZEBRISPoints(); }
    QString Yonder() override { return s_.Yonder(); }

    void BeamTo(const QString& call) override
    {
        beamToCall(call);
    }
    void ShowMessage(const QString& text) override { ui::msgBox(text); }
    void SelectCall(int length) override { s_.ECall->setSelection(0, length); }
    void FocusEntryScreen() override { s_.setFocus(); }

    QString Today() override { return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")); }
    double SecondsSinceMidnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    void WaitOneSecond() override { ui::PauseWithEvents(1); }

protected:
    InpScreen& s_;
    Kestrion& k_;
};

// The windows' binding with a stored contact in place of the entry screen's
// boxes and the rig window's display (StoredContactLookup.h).
class StoredContactHost final : public WindowLookupHost
{
public:
    StoredContactHost(InpScreen& screen, lookup::StoredContact& contact) : WindowLookupHost(screen), c_(contact) {}

    QString text(lookup::Box box) override
    {
        using lookup::Box;
        switch (box) {
        case Box::ECall: return c_.call;
        case Box::FreqDisp: return c_.frequency;
        case Box::RigMode: return c_.rigMode;
        case Box::Col7: return QsoCols[7];
        case Box::Col10: return QsoCols[10];
        case Box::Col11: return QsoCols[11];
        case Box::Col12: return QsoCols[12];
        case Box::CallSign:
        case Box::DispCountry:
        case Box::Entity:
        case Box::DisplayName:
        case Box::Handle:
        case Box::AllText:
        case Box::AddressText:
        case Box::SpeakBox: return displays_[size_t(box)];
        default: return WindowLookupHost::text(box);
        }
    }
    void setText(lookup::Box box, const QString& value) override
    {
        using lookup::Box;
        switch (box) {
        case Box::Col7: QsoCols[7] = value; break;
        case Box::Col10: QsoCols[10] = value; break;
        case Box::Col11: QsoCols[11] = value; break;
        case Box::Col12: QsoCols[12] = value; break;
        case Box::CallSign:
        case Box::DispCountry:
        case Box::DisplayName:
        case Box::AddressText:
        case Box::SpeakBox: displays_[size_t(box)] = value; break;
        default: WindowLookupHost::setText(box, value); break;
        }
    }
    bool isVisible(lookup::Window window) override
    {
        // The contact is entered on the entry screen with the rig window's
        // frequency, as it was logged.
        return window == lookup::Window::InpScreen || window == lookup::Window::RigForm;
    }
    bool useQrzTicked() override { return false; }
    void GetQrz(const QString&) override {}
    void ClearScreen() override {}
    QString QrzState() override { return QString(); }
    void BeamTo(const QString&) override {}
    void ShowMessage(const QString& text) override { c_.notices << text; }
    void SelectCall(int) override {}
    void FocusEntryScreen() override {}
    void WaitOneSecond() override {}
    // A contest of the rule book is scored by the rules the pass took for
    // its group of records, as the entry screen's scoring would take them.
    void CalcIt(const QString& multKey) override
    {
        if (c_.rules && rulebook::scoreEntry(k_, false, *c_.rules))
            return;
        WindowLookupHost::CalcIt(multKey);
    }

private:
    lookup::StoredContact& c_;
    // What the pass showed in the call's displays, by box; empty until shown.
    std::array<QString, size_t(lookup::Box::SpeakBox) + 1> displays_{};
};

} // namespace

void lookup::findPreOfStoredContact(InpScreen& screen, StoredContact& contact, const QString& stage)
{
    StoredContactHost host(screen, contact);
    lookup::FindPre(host, stage);
}

void InpScreen::FindPre(QString& stage)
{
    WindowLookupHost host(*this);
    lookup::FindPre(host, stage);
}

void InpScreen::GetEntityX(const QString& mine)
{
    WindowLookupHost host(*this);
    lookup::GetEntityX(host, mine);
}

void InpScreen::CheckDupe(QString& call)
{
    WindowLookupHost host(*this);
    lookup::CheckDupe(host, call);
}

void InpScreen::FindPreEU(QString& wpxKey, int16_t& zoneColumn, QString& multKey)
{
    // Called from outside a look-up pass, it runs as a full pass does.
    (void)wpxKey;
    WindowLookupHost host(*this);
    lookup::FindPreEU(host, QStringLiteral(" "), zoneColumn, multKey);
}
