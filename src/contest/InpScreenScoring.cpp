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

void InpScreen::SetStuff()
{
    Kestrion* k = ui::form<Kestrion>();
    // This rule writes Canada as "V"; the own-entity look-up writes "VE".
    if (k->CheckK(OwnCall) == QLatin1String("Yes"))
        MyEntity = QStringLiteral("K");
    if (k->CheckVe(OwnCall) == QLatin1String("Yes"))
        MyEntity = QStringLiteral("V");
    if (k->CheckK(QsoCols[4]) == QLatin1String("Yes"))
        WorkedEntity = QStringLiteral("K");
    if (k->CheckVe(QsoCols[4]) == QLatin1String("Yes"))
        WorkedEntity = QStringLiteral("V");
    if (MyEntity.isEmpty())
        GetEntityX(QStringLiteral("Mine"));
}

void InpScreen::SetCounty()
{
    HasCountyColumn = 0;
    CountyColumn = 0;
    const std::pair<const QLabel*, int16_t> captions[] = {
        {Col7Caption, 7}, {Col10Caption, 10}, {Col11Caption, 11}, {Col12Caption, 12}};
    for (const auto& [caption, column] : captions) {
        const QString c = caption->text().trimmed().toUpper();
        if (c == QLatin1String("COUNTY") || c == QLatin1String("CNTY") || c == QLatin1String("DISTRICT")) {
            HasCountyColumn = kTrue;
            CountyColumn = column;
            return;
        }
    }
}

QString InpScreen::CheckFD(const QString& upperContest, const QString& text)
{
    if (upperContest.contains(QLatin1String("FIELD DAY")) &&
        ui::form<Kestrion>()->CheckK(QsoCols[4]) != QLatin1String("Yes"))
        return QStringLiteral("DX");
    return text;
}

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

QString InpScreen::CheckPass(QString& wpxKey)
{
    (void)wpxKey;
    return QStringLiteral("No");
}

QString InpScreen::FFAA(QString& lookKey)
{
    (void)lookKey;
    return QStringLiteral("No");
}

void InpScreen::Set8() {}

void InpScreen::SetMult(QString& multKey) { (void)multKey; }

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

void InpScreen::CalcIt(QString& text, QString& multKey)
{
    (void)text;
    (void)multKey;
}

void InpScreen::DoMorePRE(QString& multKey) { (void)multKey; }
