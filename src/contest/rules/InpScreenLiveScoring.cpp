// The entry screen's live scoring and its small rule procedures, bound to
// the real windows: the main window's score line and country tests, the
// entry screen's call box and column captions.
#include "contest/rules/LiveChecks.h"
#include "contest/rules/LiveScoring.h"
#include "contest/lookup/LookupState.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "ui/Dialogs.h"

namespace {

class WindowLiveHost final : public livechecks::Host
{
public:
    explicit WindowLiveHost(InpScreen& screen) : s_(screen), k_(*ui::form<Kestrion>()) {}

    QString box(Box b) override
    {
        switch (b) {
        case Box::Bonus: return k_.Bonus->text();
        case Box::TotalMult: return k_.TotalMult->text();
        case Box::TotalScore: return k_.TotalScore->Caption();
        case Box::TotalPoints: return k_.TotalPoints->Caption();
        case Box::PPower: return k_.PPower->text();
        case Box::PMult: return k_.PMult->text();
        case Box::PWM: return k_.PWM->text();
        case Box::NovTec: return k_.NovTec->Caption();
        case Box::CQZ: return k_.CQZ->Caption();
        case Box::ITUZ: return k_.ITUZ->Caption();
        case Box::MCont: return k_.MCont->Caption();
        case Box::CCount: return k_.CCount->text();
        case Box::OPName: return k_.OPName->text();
        case Box::AllText: return k_.AllText->toPlainText();
        case Box::Text2: return k_.Text2->text();
        }
        return QString();
    }

    void setBox(Box b, const QString& text) override
    {
        switch (b) {
        case Box::Bonus: k_.Bonus->setText(text); break;
        case Box::TotalMult: k_.TotalMult->setText(text); break;
        case Box::TotalScore: k_.TotalScore->setCaption(text); break;
        case Box::TotalPoints: k_.TotalPoints->setCaption(text); break;
        case Box::PPower: k_.PPower->setText(text); break;
        case Box::PMult: k_.PMult->setText(text); break;
        case Box::PWM: k_.PWM->setText(text); break;
        case Box::NovTec: k_.NovTec->setCaption(text); break;
        case Box::CQZ: k_.CQZ->setCaption(text); break;
        case Box::ITUZ: k_.ITUZ->setCaption(text); break;
        case Box::MCont: k_.MCont->setCaption(text); break;
        case Box::CCount: k_.CCount->setText(text); break;
        case Box::OPName: k_.OPName->setText(text); break;
        case Box::AllText: k_.AllText->setPlainText(text); break;
        case Box::Text2: k_.Text2->setText(text); break;
        }
    }

    QString contestText() override { return k_.ContestCombo->currentText(); }

    bool isIn(Country c, const QString& call) override
    {
        const QString yes = QStringLiteral("Yes");
        switch (c) {
        case Country::Usa: return k_.CheckK(call) == yes;
        case Country::Canada: return k_.CheckVe(call) == yes;
        case Country::Australia: return k_.CheckVK(call) == yes;
        case Country::Japan: return k_.CheckJA(call) == yes;
        case Country::SouthAfrica: return k_.CheckZS(call) == yes;
        case Country::Brazil: return k_.CheckPY(call) == yes;
        case Country::Mexico: return k_.CheckXE(call) == yes;
        case Country::Russia: return k_.CheckRA(call) == yes;
        }
        return false;
    }

    void adjMult(const QString& band) override
    {
        QString b = band;
        s_.AdjMult(b);
    }

    // A stored contact being scored again has its call in QsoCols.
    QString callBox() override { return RecalcRunning ? QsoCols[4] : s_.ECall->text(); }

    QString caption(int column) override
    {
        switch (column) {
        case 7: return s_.Col7Caption->text();
        case 10: return s_.Col10Caption->text();
        case 11: return s_.Col11Caption->text();
        case 12: return s_.Col12Caption->text();
        default: return QString();
        }
    }

    bool isFracap(const QString& entity) override { return k_.IsFRACAP(entity) == QLatin1String("Yes"); }
    void lookUpOwnEntity() override { s_.GetEntityX(QStringLiteral("Mine")); }
    bool prefixFound(const QString& call) override
    {
        k_.GetPre(call);
        return LookupFound != 0;
    }
    void showError(const QString& text) override { ui::msgBox(text); }

private:
    InpScreen& s_;
    Kestrion& k_;
};

}  // namespace

void InpScreen::CalcIt(QString& text, QString& multKey)
{
    // A contest of the rule book is scored by its rules alone.
    if (rulebook::scoreEntry(*ui::form<Kestrion>(), false))
        return;
    WindowLiveHost host(*this);
    livescore::calcIt(host, text, multKey);
}

QString InpScreen::FFAA(QString& lookKey)
{
    WindowLiveHost host(*this);
    return livechecks::ffaa(host, lookKey);
}

QString InpScreen::CheckPass(QString& wpxKey)
{
    WindowLiveHost host(*this);
    return livechecks::checkPass(host, wpxKey);
}

QString InpScreen::CheckFD(const QString& upperContest, const QString& text)
{
    WindowLiveHost host(*this);
    return livechecks::checkFD(host, upperContest, text);
}

void InpScreen::DoMorePRE(QString& multKey)
{
    WindowLiveHost host(*this);
    livechecks::doMorePre(host, multKey);
}

void InpScreen::SetCZEBRISPoints() { livechecks::setCzebrisPoints(); }

void InpScreen::Set8()
{
    WindowLiveHost host(*this);
    livechecks::set8(host);
}

void InpScreen::SetStuff()
{
    WindowLiveHost host(*this);
    livechecks::setStuff(host);
}

void InpScreen::SetCounty()
{
    WindowLiveHost host(*this);
    livechecks::setCounty(host);
}

void InpScreen::SetMult(QString& multKey)
{
    WindowLiveHost host(*this);
    livechecks::setMult(host, multKey);
}
