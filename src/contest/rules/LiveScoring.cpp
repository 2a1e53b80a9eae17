// The operations the live rule rows are built from, and the walk over a table.
#include "contest/rules/LiveScoring.h"

#include "contest/scoring/ScoringState.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/cat/RigState.h"

#include <QDate>

#include <exception>

namespace livescore {

QString Host::today() { return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")); }

Run::Run(Host& h, const QString& contestName, const QString& message, const QString& multScope)
    : host(h), contest(contestName), upper(contestName.toUpper()), msg(message), scope(multScope)
{
}

bool Run::contains(const QString& text, const QString& sought)
{
    if (text.isEmpty())
        return false;
    return sought.isEmpty() || text.contains(sought);
}

QString& Run::points() { return QsoCols[8]; }

void Run::add(double n)
{
    if (!conv::IsNumeric(points()))
        return;
    points() = conv::Str(conv::Val(points()) + n).trimmed();
}

void Run::multiply(double k)
{
    if (!conv::IsNumeric(points()))
        return;
    points() = conv::Str(conv::Val(points()) * k).trimmed();
}

void Run::addBonus(double n)
{
    host.setBox(Host::Box::Bonus, conv::Str(conv::Val(host.box(Host::Box::Bonus)) + n).trimmed());
}

QString Run::scoped(const QString& key) const { return QLatin1Char('@') + scope + key + QLatin1Char('^'); }

QString Run::unscoped(const QString& key) { return QLatin1Char('@') + key + QLatin1Char('^'); }

bool Run::enter(const QString& token)
{
    if (WorkedMults.contains(token))
        return false;
    WorkedMults += token;
    return true;
}

void Run::count() { host.adjMult(CurBand); }

void runRows(Run& run, std::span<const Row> rows)
{
    for (const Row& row : rows) {
        if (run.ended)
            return;
        const QString key = QString::fromLatin1(row.key);
        const bool match = row.match == Match::Own || (row.match == Match::Equals ? run.is(key) : run.has(key));
        if (!match)
            continue;
        // A rule that fails part-way is abandoned and the run goes on with
        // the next row, keeping what the rule already wrote.
        try {
            row.rule(run);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace livescore
