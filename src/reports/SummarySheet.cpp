#include "reports/SummarySheet.h"

#include "platform/Convert.h"
#include "platform/Files.h"

#include <algorithm>

namespace summarysheet {

namespace {

void line(QByteArray& out, const QString& text)
{
    out += platform::toFileText(text);
    out += "\r\n";
}

void optionalLine(QByteArray& out, const char* label, const QString& value)
{
    if (!value.isEmpty())
        line(out, QLatin1String(label) + value);
}

// A value above 1, read as a number.
bool aboveOne(const QString& text) { return conv::Val(text) > 1; }

QString plainNumber(double value) { return conv::Str(value).trimmed(); }

} // namespace

QByteArray header(const ContestEntries& contest, const Station& station, const std::optional<QString>& startDate,
                  const QStringList& logOperators, const std::optional<QList<OffTime>>& offTimes)
{
    QByteArray out;
    line(out, QStringLiteral("              SUMMARY SHEET"));
    line(out, QString());
    line(out, QStringLiteral("            CREATED BY: QVK Version ") + station.version);
    if (startDate)
        line(out, QStringLiteral("            START DATE: ") + *startDate);
    line(out, QString());
    line(out, QStringLiteral("         CALLSIGN USED: ") + station.call);
    line(out, QStringLiteral("              CATEGORY: ") + contest.category);
    line(out, QStringLiteral("                 POWER: High"));
    line(out, QStringLiteral("                  MODE: ") +
                  (station.mode.isEmpty() || station.mode == QLatin1String("MIXED") ? QStringLiteral("Mixed") : station.mode));
    line(out, QStringLiteral("      DEFAULT EXCHANGE: ") + station.exchange);
    line(out, QStringLiteral("           GRID SQUARE: ") + station.grid.left(std::max(0, station.gridLength)));
    line(out, QStringLiteral("     CATEGORY-ASSISTED: ") + contest.categoryAssisted);
    optionalLine(out, "  CATEGORY-DXPEDITION: ", contest.categoryDxpedition);
    optionalLine(out, "     CATEGORY-OVERLAY: ", contest.categoryOverlay);
    optionalLine(out, "         CATEGORY-TIME: ", contest.categoryTime);
    line(out, QString());
    if (contest.arrlSection)
        line(out, QStringLiteral("          ARRL-Section: ") + *contest.arrlSection);
    optionalLine(out, "                  CLUB: ", contest.club);
    optionalLine(out, "               CONTEST: ", contest.contestName);
    optionalLine(out, "     IOTA-ISLAND-NAME: ", contest.iotaIslandName);
    line(out, QString());

    const QString nameLabel = QStringLiteral("                  NAME: ");
    if (!contest.name.isEmpty() && !contest.name.contains(QLatin1String("<FIRSTNAME>")))
        line(out, nameLabel + contest.name);
    else
        line(out, nameLabel + station.firstName + u' ' + station.lastName);

    for (int n = 0; n < 4; ++n) {
        const QString& own = contest.address[n];
        const QString placeholder = QStringLiteral("<ADDRESS%1>").arg(n + 1);
        const QString label = QStringLiteral("               ADDRESS: ");
        if (!own.isEmpty() && !own.contains(placeholder))
            line(out, (n == 0 ? QStringLiteral(" ") : QString()) + label + own);
        else if (!station.address[n].isEmpty())
            line(out, label + station.address[n]);
    }

    // Each operator once, in the order of their first contact; entries are
    // compared whole, so AB after ABC is listed too.
    QStringList listed;
    QString operators;
    for (const QString& raw : logOperators) {
        const QString op = raw.trimmed();
        if (raw.isEmpty() || listed.contains(op))
            continue;
        listed.append(op);
        operators += u' ' + op;
    }
    if (!operators.isEmpty())
        line(out, QStringLiteral("             OPERATORS:") + operators);
    else if (!contest.operators.isEmpty())
        line(out, QStringLiteral("             OPERATORS: ") + contest.operators);

    if (offTimes)
        for (const OffTime& t : *offTimes)
            line(out, QStringLiteral("             OFFTIME: ") + t.startDate + u' ' + t.startTime + u' ' + t.endDate +
                          u' ' + t.endTime);

    for (const QString& s : contest.soapBox)
        optionalLine(out, "          SOAPBOX: ", s);
    return out;
}

QString rowMode(const QString& mode)
{
    const QString upper = mode.trimmed().toUpper();
    for (const char* phone : {"PH", "SSB", "USB", "LSB", "AM"})
        if (upper == QLatin1String(phone))
            return QStringLiteral("PH");
    if (upper == QLatin1String("RY") || upper == QLatin1String("RTTY"))
        return QStringLiteral("RY");
    return mode.trimmed();
}

void Tally::add(const Contact& contact)
{
    if (contact.invalid || contact.key.isEmpty() || contact.mode.isEmpty())
        return;
    const QString key = contact.key.trimmed();
    const QString mode = rowMode(contact.mode);
    const QString rowKey = key.toCaseFolded() + QChar(0) + mode.toCaseFolded();
    auto it = index_.constFind(rowKey);
    qsizetype at;
    if (it == index_.constEnd()) {
        at = rows_.size();
        rows_.append(Row());
        index_.insert(rowKey, at);
    } else {
        at = *it;
    }
    Row& row = rows_[at];
    row.a = key;
    row.b = mode;
    row.c = row.c.isEmpty() ? QStringLiteral("1") : plainNumber(conv::Val(row.c) + 1);
    if (!contact.points.isEmpty())
        row.d = row.d.isEmpty() ? contact.points : plainNumber(conv::Val(row.d) + conv::Val(contact.points));
    if (contact.multipliers) {
        row.f = plainNumber(conv::Val(row.f) + *contact.multipliers);
    } else if (contact.prefix && !contact.prefix->isEmpty()) {
        const QString counted = u',' + key + mode + contact.prefix->trimmed() + u',';
        if (!counted_.contains(counted)) {
            row.f = row.f.isEmpty() ? QStringLiteral("1") : conv::Str(conv::Val(row.f) + 1);
            counted_.insert(counted);
        }
    }
}

void Tally::clearRows()
{
    rows_.clear();
    index_.clear();
}

QByteArray totalsBlock(const Totals& t)
{
    QByteArray out;
    line(out, QString());
    line(out, QStringLiteral("          TOTAL-POINTS: ") + t.totalPoints);
    if (aboveOne(t.userPoints))
        line(out, QStringLiteral("         + USER-POINTS:") + t.userPoints);
    line(out, QStringLiteral("            TOTAL-MULT:") + t.totalMult);
    if (aboveOne(t.userMults))
        line(out, QStringLiteral("          + USER-MULTS:") + t.userMults);
    if (aboveOne(t.novTech))
        line(out, QStringLiteral("        NOV/TECH BONUS:") + t.novTech);
    if (aboveOne(t.cqZones))
        line(out, QStringLiteral("          CQZONE-TOTAL:") + t.cqZones);
    if (aboveOne(t.ituZones))
        line(out, QStringLiteral("         ITUZONE-TOTAL:") + t.ituZones);
    if (aboveOne(t.continents))
        line(out, QStringLiteral("            CONTINENTS:") + t.continents);
    line(out, QStringLiteral("           TOTAL-QSO's: ") + t.contacts);
    if (aboveOne(t.bonus))
        line(out, QStringLiteral("          BONUS-POINTS:") + t.bonus);
    line(out, QStringLiteral("         CLAIMED-SCORE:") + t.claimedScore);
    return out;
}

QByteArray cell(const QString& value)
{
    QByteArray out = platform::toFileText(value);
    if (out.size() < 10)
        out += QByteArray(10 - out.size(), ' ');
    return out;
}

namespace {

void rowsOf(QByteArray& out, const QList<Row>& rows)
{
    for (const Row& r : rows) {
        out += cell(r.a) + cell(r.b) + cell(r.c) + cell(r.d) + cell(r.f);
        out += "\r\n";
    }
}

} // namespace

QByteArray bandTable(const QList<Row>& rows, const Totals& t)
{
    QByteArray out;
    line(out, QString());
    line(out, QStringLiteral("Band     Mode      QSOs       Pts        Mult"));
    rowsOf(out, rows);
    line(out, QStringLiteral("                  ------    ------     ------"));
    line(out, QString(20, u' ') + t.contacts + QString(6, u' ') + t.totalPoints + QString(6, u' ') + t.totalMult);
    return out;
}

QByteArray frequencyTable(QList<Row> rows)
{
    // The scratch table's text order: letter case ignored.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& x, const Row& y) { return x.a.compare(y.a, Qt::CaseInsensitive) < 0; });
    QByteArray out;
    line(out, QString());
    line(out, QStringLiteral("Freq     Mode      QSOs       Pts        Mult"));
    rowsOf(out, rows);
    return out;
}

QByteArray closing(const QDate& today)
{
    QByteArray out;
    line(out, QString());
    line(out, QStringLiteral("I have observed all competition rules as well as all regulations"));
    line(out, QStringLiteral("established for amateur radio in my country. My report is "));
    line(out, QStringLiteral("correct and true to the best of my knowledge. I agree to be "));
    line(out, QStringLiteral("bound by the decisions of the Contest Committee."));
    line(out, QString());
    line(out, QStringLiteral("Date: ") + today.toString(QStringLiteral("MM-dd-yyyy")) +
                  QStringLiteral("     Signature: ") + QString(36, u'_'));
    return out;
}

} // namespace summarysheet
