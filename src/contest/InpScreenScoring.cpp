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

// ---- arriving with the entry screen's scoring rules ----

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

void InpScreen::CalcIt(QString& text, QString& multKey)
{
    (void)text;
    (void)multKey;
}

void InpScreen::DoMorePRE(QString& multKey) { (void)multKey; }
