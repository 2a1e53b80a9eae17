#include "reports/StatsQuery.h"

#include "log/LogDate.h"
#include "platform/Convert.h"
#include "reports/RateChart.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace statsquery {

namespace {

QString text(const QVariant& v) { return conv::Nz(v); }

// The database compares text without regard to case.
QString fold(const QString& s) { return s.toUpper(); }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString dateOf(const QVariant& v)
{
    if (conv::IsNull(v))
        return {};
    if (v.typeId() == QMetaType::QString) {
        // The stored form "yyyy-MM-dd HH:mm:ss".
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid())
            return logdate::dateText(d);
    }
    return logdate::dateText(v);
}

enum class Key { None, Band, Call, Prefix, Time, Zone, CQZone, Grid, WPX, Entity, County, Operator, Cont };

Key keyOf(const QString& rowKey)
{
    static const std::pair<const char*, Key> names[] = {
        {"COUNTY", Key::County}, {"ENTITY", Key::Entity}, {"CALL", Key::Call},   {"PREFIX", Key::Prefix},
        {"BAND", Key::Band},     {"CONT", Key::Cont},     {"TIME", Key::Time},   {"ZONE", Key::Zone},
        {"CQZONE", Key::CQZone}, {"GRID", Key::Grid},     {"OPERATOR", Key::Operator}, {"WPX", Key::WPX},
    };
    const QString upper = rowKey.toUpper();
    for (const auto& [name, key] : names)
        if (upper == QLatin1String(name))
            return key;
    return Key::None;
}

// Rows keyed by a normalised value: the first value met gives the row.
class Grouper
{
public:
    explicit Grouper(std::vector<Row>& rows) : rows_(rows) {}
    // Adds record i to the row of the value (made when new, labelled key).
    void add(const QString& match, const QString& key, int i, const QString& date = {})
    {
        auto it = index_.constFind(match);
        int at;
        if (it == index_.constEnd()) {
            at = int(rows_.size());
            index_.insert(match, at);
            rows_.push_back(Row{key, date, {}, {}});
        } else {
            at = *it;
        }
        rows_[size_t(at)].records.push_back(i);
    }
    // For fixed rows: the row of a value, -1 for none.
    void fix(const QString& match, int at) { index_.insert(match, at); }
    int find(const QString& match) const { return index_.value(match, -1); }

private:
    std::vector<Row>& rows_;
    QHash<QString, int> index_;
};

// Sorts rows by their key as the database orders text (without regard to
// case); the records of each row keep their order.
void sortByKey(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return fold(a.key) < fold(b.key); });
}

std::vector<Row> fixedRows(const QStringList& keys)
{
    std::vector<Row> out;
    for (const QString& k : keys)
        out.push_back(Row{k, {}, {}, {}});
    return out;
}

QStringList zoneKeys()
{
    QStringList keys;
    for (int z = 1; z <= 40; ++z)
        keys << twoDigits(z);
    return keys;
}

// The fixed rows whose key the field equals without regard to case.
std::vector<Row> fixedByField(const Request& r, const QStringList& keys, QVariant Record::*field)
{
    std::vector<Row> out = fixedRows(keys);
    Grouper g(out);
    for (int k = 0; k < keys.size(); ++k)
        g.fix(fold(keys[k]), k);
    for (int i = 0; i < int(r.log.size()); ++i) {
        const int at = g.find(fold(text(r.log[size_t(i)].*field)));
        if (at >= 0)
            out[size_t(at)].records.push_back(i);
    }
    return out;
}

// Rows of a field's values: as stored (keys differ by more than letter case)
// or trimmed and upper-cased.
std::vector<Row> byField(const Request& r, QVariant Record::*field, bool trimUpper, bool sorted, int exactLength = 0)
{
    std::vector<Row> out;
    Grouper g(out);
    for (int i = 0; i < int(r.log.size()); ++i) {
        const QVariant& v = r.log[size_t(i)].*field;
        if (conv::IsNull(v))
            continue;
        const QString stored = v.toString();
        const QString trimmed = stored.trimmed();
        if (trimmed.isEmpty() || (exactLength > 0 && stored.size() != exactLength))
            continue;
        const QString key = trimUpper ? trimmed.toUpper() : stored;
        g.add(fold(key), key, i);
    }
    if (sorted)
        sortByKey(out);
    return out;
}

} // namespace

std::vector<LogField> fieldsFor(const QString& rowKey, const QString& columnKey)
{
    std::vector<LogField> out{{"Call", &Record::call}};
    auto add = [&](const char* name, QVariant Record::*member) {
        for (const LogField& f : out)
            if (f.member == member)
                return;
        out.push_back({name, member});
    };
    switch (keyOf(rowKey)) {
    case Key::None:
    case Key::Call: break;
    case Key::Band: add("Band", &Record::band); break;
    case Key::Prefix: add("Prefix", &Record::prefix); break;
    case Key::Time:
        add("Time", &Record::time);
        add("Date", &Record::date);
        break;
    case Key::Zone: add("Zone", &Record::zone); break;
    case Key::CQZone: add("CQzone", &Record::cqzone); break;
    case Key::Grid: add("Grid", &Record::grid); break;
    case Key::WPX: add("Pref", &Record::pref); break;
    case Key::Entity: add("Entity", &Record::entity); break;
    case Key::County:
        add("County", &Record::county);
        add("Prefix", &Record::prefix);
        break;
    case Key::Operator: add("Operator", &Record::op); break;
    case Key::Cont: add("Cont", &Record::cont); break;
    }
    if (columnKey == QLatin1String("Pts"))
        add("pts", &Record::pts);
    else if (columnKey == QLatin1String("Mode"))
        add("MODE", &Record::mode);
    else if (columnKey == QLatin1String("Band"))
        add("Band", &Record::band);
    else if (columnKey == QLatin1String("Operator"))
        add("Operator", &Record::op);
    return out;
}

std::vector<Row> rows(const Request& r)
{
    switch (keyOf(r.rowKey)) {
    case Key::None: return {};
    case Key::Band: {
        std::vector<Row> out = fixedRows({QStringLiteral("Other"), QStringLiteral("10"), QStringLiteral("15"),
                                          QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("80"),
                                          QStringLiteral("160")});
        for (int i = 0; i < int(r.log.size()); ++i) {
            const int series = ratechart::seriesOf(text(r.log[size_t(i)].band));
            if (series >= 0)
                out[size_t(series == ratechart::SOther ? 0 : series + 1)].records.push_back(i);
        }
        return out;
    }
    case Key::Call: {
        Row all;
        all.records.resize(r.log.size());
        for (int i = 0; i < int(r.log.size()); ++i)
            all.records[size_t(i)] = i;
        std::vector<QString> calls(r.log.size());
        for (size_t i = 0; i < r.log.size(); ++i)
            calls[i] = fold(text(r.log[i].call));
        std::stable_sort(all.records.begin(), all.records.end(),
                         [&](int a, int b) { return calls[size_t(a)] < calls[size_t(b)]; });
        return {all};
    }
    case Key::Prefix: return byField(r, &Record::prefix, false, true);
    case Key::Entity: return byField(r, &Record::entity, false, true);
    case Key::Grid: return byField(r, &Record::grid, true, true, 4);
    case Key::WPX: return byField(r, &Record::pref, true, true);
    case Key::Operator: return byField(r, &Record::op, true, false);
    case Key::Zone: return fixedByField(r, zoneKeys(), &Record::zone);
    case Key::CQZone: return fixedByField(r, zoneKeys(), &Record::cqzone);
    case Key::Cont:
        return fixedByField(r,
                            {QStringLiteral("AF"), QStringLiteral("AS"), QStringLiteral("EU"), QStringLiteral("NA"),
                             QStringLiteral("OC"), QStringLiteral("SA")},
                            &Record::cont);
    case Key::Time: {
        std::vector<Row> out;
        Grouper g(out);
        for (int i = 0; i < int(r.log.size()); ++i) {
            const Record& rec = r.log[size_t(i)];
            const QString time = text(rec.time);
            const QString hour = time.left(2);
            if (time.isEmpty() || hour.trimmed().isEmpty())
                continue;
            const QString date = dateOf(rec.date);
            g.add(date + QLatin1Char('\n') + hour, hour, i, date);
        }
        return out;
    }
    case Key::County: {
        std::vector<Row> out;
        Grouper g(out);
        for (const auto& [county, state] : r.counties) {
            const QString match = fold(county) + QLatin1Char('\n') + fold(state);
            if (g.find(match) >= 0)
                continue;
            g.fix(match, int(out.size()));
            out.push_back(Row{county, {}, state, {}});
        }
        for (int i = 0; i < int(r.log.size()); ++i) {
            const Record& rec = r.log[size_t(i)];
            if (conv::IsNull(rec.county) || conv::IsNull(rec.prefix))
                continue;
            const int at = g.find(fold(rec.county.toString()) + QLatin1Char('\n') + fold(rec.prefix.toString()));
            if (at >= 0)
                out[size_t(at)].records.push_back(i);
        }
        return out;
    }
    }
    return {};
}

namespace {

QString number(double v) { return conv::Str(v); }

// One run of the query over its rows.
class Run
{
public:
    Run(const Request& r, Host& host) : r_(r), host_(host), rowKey_(r.rowKey), callRows_(r.rowKey == QLatin1String("Call")),
        countKeys_(!r.rowKey.contains(QLatin1String("Call")))
    {
    }

    void go()
    {
        rows_ = rows(r_);
        const QString& column = r_.columnKey;
        if (column == QLatin1String("Pts"))
            points();
        else if (column == QLatin1String("Band"))
            bands();
        else if (column == QLatin1String("Mode"))
            modes();
        else if (column == QLatin1String("Operator"))
            operators();
    }

private:
    const Record& record(int i) const { return r_.log[size_t(i)]; }

    QString label(const Row& row) const
    {
        if (!row.state.isNull())
            return QLatin1Char(' ') + row.key + QStringLiteral(" / ") + row.state;
        return row.date + QLatin1Char(' ') + row.key;
    }
    // The key a Count row counts once per column: the key alone (a Time
    // row's hour without its date).
    static QString seenKey(const Row& row) { return row.state.isNull() ? row.key : row.key + QLatin1Char('\n') + row.state; }

    void showKeyColumn() { host_.showColumn(0, rowKey_); }

    // Counts the row key once per column in the Count row.
    void countKey(const Row& row, int slot)
    {
        if (countKeys_ && !keysSeen_[size_t(slot)].contains(seenKey(row))) {
            keysSeen_[size_t(slot)].insert(seenKey(row));
            columnCount_[size_t(slot)] += 1;
        }
    }

    // Writes the tallies of slots 0 .. last above zero into the fields
    // after a.
    void tallyCells(Fields& f, int last) const
    {
        for (int s = 0; s <= last; ++s)
            if (tally_[size_t(s)] > 0)
                f[size_t(s) + 1] = number(tally_[size_t(s)]);
    }
    bool anyTally(int last) const
    {
        for (int s = 0; s <= last; ++s)
            if (tally_[size_t(s)] != 0)
                return true;
        return false;
    }
    void clearTally() { tally_.fill(0); }

    // A summary row: the label, then the first n values in the fields after a.
    void summary(const QString& label, const std::array<double, 26>& values, int n, bool plain = false)
    {
        Fields f;
        f[0] = label;
        for (int s = 0; s < n; ++s)
            f[size_t(s) + 1] = plain ? number(values[size_t(s)]).trimmed() : number(values[size_t(s)]);
        host_.addRow(f);
    }

    // Writes a Call row: the contact's call and its cells; false on a stop.
    bool callRow(int i, int width)
    {
        if (host_.stopRequested())
            return false;
        Fields f;
        f[0] = text(record(i).call);
        tallyCells(f, width - 1);
        host_.addRow(f);
        clearTally();
        return true;
    }

    void points()
    {
        showKeyColumn();
        host_.showColumn(1, QStringLiteral("Points"));
        for (const Row& row : rows_) {
            if (host_.stopRequested())
                return;
            host_.events();
            for (int i : row.records) {
                const QVariant& p = record(i).pts;
                double value = 0;
                if (!conv::IsNull(p)) {
                    if (p.typeId() == QMetaType::QString)
                        value = conv::IsNumeric(p.toString()) ? conv::Val(p.toString()) : 0;
                    else
                        value = p.toDouble();
                }
                tally_[0] += value;
                columnTotal_[0] += value;
                columnCount_[0] += 1;
                if (callRows_ && !callRow(i, 1))
                    return;
                host_.events();
            }
            if (tally_[0] != 0) {
                Fields f;
                f[0] = label(row);
                if (tally_[0] > 0)
                    f[1] = number(tally_[0]);
                host_.addRow(f);
            }
            tally_[0] = 0;
        }
        if (host_.stopRequested())
            return;
        summary(QStringLiteral("zz Count "), columnCount_, 1);
        summary(QStringLiteral("zzTotal "), columnTotal_, 1);
    }

    // The walk the mode, band and operator columns share: each contact of a
    // row counts in the slot (0 .. width - 1) that classify gives it, or in
    // none for -1. The band columns test a stop before a row's events and
    // before its row is written, the others after the events only; with a
    // total cell the row's sum goes into the field after the slots. Returns
    // false when a stop ended the walk.
    template <class Classify> bool walk(int width, Classify classify, bool earlyStop, bool totalCell)
    {
        for (const Row& row : rows_) {
            if (earlyStop && host_.stopRequested())
                return false;
            host_.events();
            if (!earlyStop && host_.stopRequested())
                return false;
            for (int i : row.records) {
                if (host_.stopRequested())
                    return false;
                const int slot = classify(record(i));
                if (slot >= 0) {
                    countKey(row, slot);
                    // The Total column's count: keys with a contact in any column.
                    if (totalCell)
                        countKey(row, width);
                    columnTotal_[size_t(slot)] += 1;
                    tally_[size_t(slot)] += 1;
                }
                if (callRows_ && !callRow(i, width))
                    return false;
                host_.events();
            }
            // The Call row walked the whole log.
            if (callRows_)
                return true;
            if (anyTally(width - 1)) {
                if (earlyStop && host_.stopRequested())
                    return false;
                Fields f;
                f[0] = label(row);
                tallyCells(f, width - 1);
                if (totalCell) {
                    double sum = 0;
                    for (int s = 0; s < width; ++s)
                        sum += tally_[size_t(s)];
                    f[size_t(width) + 1] = number(sum);
                }
                host_.addRow(f);
            }
            clearTally();
        }
        return !(earlyStop && host_.stopRequested());
    }

    void modes()
    {
        static const char* const captions[] = {"PH", "CW", "RTTY", "PSK", "FM", "Total"};
        showKeyColumn();
        for (int c = 0; c < 6; ++c)
            host_.showColumn(c + 1, QString::fromLatin1(captions[c]));
        auto classify = [](const Record& rec) {
            static const char* const modes[] = {"PH", "CW", "RY", "RTTY", "PSK", "FM"};
            static const int column[] = {0, 1, 2, 2, 3, 4};
            const QString mode = text(rec.mode).trimmed();
            for (int m = 0; m < 6; ++m)
                if (mode == QLatin1String(modes[m]))
                    return column[m];
            return -1;
        };
        if (!walk(5, classify, false, true))
            return;
        // The Total column's total: every contact counted in a mode column.
        for (int s = 0; s < 5; ++s)
            columnTotal_[5] += columnTotal_[size_t(s)];
        summary(QStringLiteral("zz Count "), columnCount_, 6);
        summary(QStringLiteral("zz Total "), columnTotal_, 6);
    }

    void bands()
    {
        static const char* const captions[] = {"Other", "10", "15", "20", "40", "80", "160"};
        showKeyColumn();
        for (int c = 0; c < 7; ++c)
            host_.showColumn(c + 1, QString::fromLatin1(captions[c]));
        auto classify = [](const Record& rec) {
            const int series = ratechart::seriesOf(text(rec.band));
            return series < 0 ? -1 : series == ratechart::SOther ? 0 : series + 1;
        };
        if (!walk(7, classify, true, false))
            return;
        summary(QStringLiteral("zz Count "), columnCount_, 7);
        summary(QStringLiteral("zz Total "), columnTotal_, 7);
    }

    void operators()
    {
        // The operator columns: the first 25 distinct operators met.
        QStringList names;
        QSet<QString> met;
        for (const Record& rec : r_.log) {
            if (!conv::IsNull(rec.op)) {
                const QString n = rec.op.toString().trimmed().toUpper();
                if (!n.isEmpty() && !met.contains(n) && names.size() < 25) {
                    met.insert(n);
                    names << n;
                }
            }
            host_.events();
        }
        QHash<QString, int> slotOf;
        for (int k = 0; k < names.size(); ++k) {
            showKeyColumn();
            host_.showColumn(k + 1, names[k]);
            slotOf.insert(names[k], k);
        }
        // The operator columns keep no Count row.
        countKeys_ = false;
        auto classify = [&](const Record& rec) { return slotOf.value(text(rec.op).trimmed().toUpper(), -1); };
        if (!walk(25, classify, false, false))
            return;
        // The totals go in as plain numbers, without the leading blank.
        summary(QStringLiteral("zz Total "), columnTotal_, 25, true);
    }

    const Request& r_;
    Host& host_;
    QString rowKey_;
    bool callRows_;
    bool countKeys_;
    std::vector<Row> rows_;
    std::array<double, 26> tally_{};
    std::array<double, 26> columnTotal_{};
    std::array<double, 26> columnCount_{};
    std::array<QSet<QString>, 26> keysSeen_;
};

} // namespace

void run(const Request& request, Host& host)
{
    if (request.rowKey.isEmpty() || request.columnKey.isEmpty())
        return;
    Run(request, host).go();
}

} // namespace statsquery
