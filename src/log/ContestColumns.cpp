#include "log/ContestColumns.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "log/LogState.h"

namespace contactfields {

void takeContestMap(Entry& e, Kestrion& k)
{
    e.prefixColumn = StateColumn;
    e.infoColumn = InfoCol;
    e.countyColumn = CountyColumn;
    e.exchangeColumn = ExchCol;
    e.lastExchangeColumn = LastExchangeColumn;
    e.field7 = ExchangeFields[7];
    e.field10 = ExchangeFields[10];
    e.field11 = ExchangeFields[11];
    e.field12 = ExchangeFields[12];
    e.useK = UseK != 0;
    e.useVe = UseVe != 0;
    e.contestName = k.ContestCombo->Text();
}

void takeContestColumns(Entry& e, Kestrion& k)
{
    takeContestMap(e, k);
    e.callIsK = k.CheckK(QsoCols[4]) == QLatin1String("Yes");
    e.callIsVe = k.CheckVe(QsoCols[4]) == QLatin1String("Yes");
}

} // namespace contactfields
