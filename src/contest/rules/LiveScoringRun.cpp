// The live scoring run: entry steps, the rule tables, the closing update.
#include "contest/rules/LiveScoring.h"

#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"

#include <array>

namespace livescore {

namespace {

// Contests whose multiplier count starts from nothing on every run; the
// names are compared exactly as typed.
bool startsMultCountAfresh(const QString& contest)
{
    static const std::array<const char*, 9> names = {
        "CQ DX Marathon",      "CQ World Wide DX Contest",    "CQ WWDX RTTY",
        "CQ/RJ World-Wide RTTY DX", "GACW CW DX Contest",     "QRP HF RTTY",
        "World Wide Iron Ham Contest", "World-Wide S. A. CW Contest", "WWSA CW Contest",
    };
    for (const char* name : names)
        if (contest == QLatin1String(name))
            return true;
    return false;
}

}  // namespace

void calcIt(Host& host, const QString& msg, const QString& scope)
{
    Run run(host, host.contestText(), msg, scope);
    if (startsMultCountAfresh(run.contest))
        MultTotal = 0;
    // A contact already scored keeps its bonus and multipliers from being
    // counted again; one still worth nothing is scored afresh.
    if (conv::Val(QsoCols[8]) != 0 && QsoScored)
        return;
    // A dupe (marked by the dupe test) earns nothing and counts nothing.
    if (QsoCols[22] == QLatin1String("True")) {
        QsoCols[8] = QStringLiteral("0");
        closingUpdate(run);
        return;
    }
    const std::array<std::span<const Row>, 5> tables = {
        rowsWorldWideToRsgb80(), rowsEaRttyToCommonwealth(), rowsNogaToLowPowerSpring(),
        rowsRopocoToRussian160(), rowsStatePartiesToAgcw(),
    };
    for (const auto& rows : tables) {
        runRows(run, rows);
        if (run.ended)
            return;
    }
    closingUpdate(run);
}

}  // namespace livescore
