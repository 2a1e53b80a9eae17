// The entry screen's per-contest multiplier adjustments, bound to the main
// window's boxes and the contest's values. The rules are in LiveMultAdjust;
// the first-contact letters are the rescan's rule with the Alaska and Hawaii
// test read from exchange column 10.
#include "contest/definitions/ContestState.h"
#include "contest/rules/LiveMultAdjust.h"
#include "contest/lookup/LookupPass.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanRules.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"

namespace {

QString contestUpper() { return ui::form<Kestrion>()->ContestCombo->Text().toUpper(); }

void addTo(QLineEdit* box, double n) { box->setText(conv::Str(conv::Val(box->text()) + n).trimmed()); }

class EntryDozHost : public livemult::DozHost
{
public:
    EntryDozHost(InpScreen& s, Kestrion& k) : s_(s), k_(k) {}
    void adjMult() override
    {
        QString band = CurBand;
        s_.AdjMult(band);
    }
    QString entityOf(const QString& call) override
    {
        k_.GetEntity(call, 0);
        return WorkedEntity;
    }
    void addExtraPoints(double n) override { addTo(k_.PPower, n); }

private:
    InpScreen& s_;
    Kestrion& k_;
};

}  // namespace

void InpScreen::AdjMult(QString& band)
{
    Kestrion* k = ui::form<Kestrion>();
    const double add = livemult::adjMultAmount(contestUpper(), QsoCols[6], band);
    if (add != 0)
        addTo(k->TotalMult, add);
}

void InpScreen::DOZ(QString& mult, QString& multKey, QString& call)
{
    EntryDozHost host(*this, *ui::form<Kestrion>());
    livemult::doz(host, contestUpper(), mult, multKey, call, WorkedMults);
}

void InpScreen::FirstFF(const QString& arg)
{
    (void)arg;
    if (!FirstW)
        return;
    Kestrion* k = ui::form<Kestrion>();
    rescanrules::FirstContactTests tests;
    tests.checkK = [k](const QString& c) { return k->CheckK(c); };
    tests.checkVe = [k](const QString& c) { return k->CheckVe(c); };
    tests.checkVK = [k](const QString& c) { return k->CheckVK(c); };
    tests.checkTA = [k](const QString& c) { return k->CheckTA(c); };
    tests.checkJA = [k](const QString& c) { return k->CheckJA(c); };
    if (const std::optional<QString> count = rescanrules::firstContactLetters(
            k->ContestCombo->Text(), QsoCols[4], QsoCols[10], tests, FirstLetters))
        k->PMult->setText(*count);
}

void InpScreen::FirstCountryX(int16_t& column)
{
    if (!FirstCountry)
        return;
    if (column < 0 || static_cast<size_t>(column) >= QsoCols.size()) {
        if (ShowErrorDetails)
            ui::msgBox(QStringLiteral("Subscript out of range"));
        return;
    }
    Kestrion* k = ui::form<Kestrion>();
    const QString& call = QsoCols[4];
    const QString token = livemult::firstCountryToken(QsoCols[static_cast<size_t>(column)],
                                                      k->CheckVe(call) == QLatin1String("Yes"),
                                                      k->CheckK(call) == QLatin1String("Yes"));
    if (token.isEmpty() || FirstCountryMults.contains(token))
        return;
    FirstCountryMults += token;
    addTo(k->TotalMult, 1);
}

void InpScreen::StateN(QString& digit) { digit = lookup::StateN(QsoCols[4]); }

QString InpScreen::Yonder() { return livemult::yonder(contestUpper()) ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The look-up calls it at three points; it has nothing to do.
void InpScreen::OnlyContinent(const QString& arg) { (void)arg; }
