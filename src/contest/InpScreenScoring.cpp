// The entry screen's rule procedures that the look-up calls. The per-contest
// settings of a pass, the county column, the field-day filter and the count
// of a new multiplier are here; the scoring procedures arrive with the
// entry screen's scoring rules and do nothing until then.
#include "contest/ContestState.h"
#include "contest/LookupState.h"
#include "core/Kestrion.h"
#include "core/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"

void InpScreen::AdjMult(QString& band)
{
    Kestrion* k = ui::form<Kestrion>();
    const QString upper = k->ContestCombo->currentText().toUpper();
    // That contest counts its multipliers by its own rule.
    if (upper.contains(QLatin1String("UBA SPRING")))
        return;
    double add = 1;
    if (upper.contains(QLatin1String("WAEDX"))) {
        if (QsoCols[6].contains(u'/'))
            return;
        add += band == QLatin1String("80") ? 3 : band == QLatin1String("40") ? 2 : 1;
    }
    k->TotalMult->setText(conv::Str(conv::Val(k->TotalMult->text()) + add).trimmed());
}

// It compares the worked continent with a list and keeps nothing.
void InpScreen::OnlyContinent(const QString& arg) { (void)arg; }

// ---- arriving with the entry screen's scoring rules ----

void InpScreen::FirstCountryX(int16_t& column) { (void)column; }

QString InpScreen::CheckMember(int16_t& column)
{
    (void)column;
    MemberInfo.clear();
    return QStringLiteral("No");
}

void InpScreen::DOZ(QString& mult, QString& multKey, QString& call)
{
    (void)mult;
    (void)multKey;
    (void)call;
}

void InpScreen::GetGrid(QString& multKey, double& points)
{
    (void)multKey;
    (void)points;
}

void InpScreen::FirstFF(const QString& arg) { (void)arg; }
