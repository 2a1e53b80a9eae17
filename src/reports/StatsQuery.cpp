#include "reports/StatsQuery.h"

#include "log/Bands.h"
#include "log/LogDate.h"
#include "log/Modes.h"
#include "platform/Convert.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace statsquery {

namespace {

QString text(const QVariant& v) { return conv::Nz(v); }

// The database compares text without regard to case.
QString fold(const QString& s) { return s.toUpper(); }

// The key of contacts that hold no value where rows or columns come from
// the log's own values.
const QString kNone = QStringLiteral("None");

// The log's own values as keys: a band as stored, a mode in the log's one
// vocabulary (typed "SSB" and imported "PH" are one), a continent in upper
// case; kNone for a contact without one.
QString bandKey(const QVariant& v)
{
    const QString b = text(v).trimmed();
    return b.isEmpty() ? kNone : b;
}
QString modeKey(const QVariant& v)
{
    const QString m = logmodes::normal(text(v));
    return m.isEmpty() ? kNone : m;
}
QString contKey(const QVariant& v)
{
    const QString c = text(v).trimmed().toUpper();
    return c.isEmpty() ? kNone : c;
}
// A zone as a number ("05" and "5" are zone 5), "" for none.
QString zoneKey(const QVariant& v)
{
    const QString z = text(v).trimmed();
    bool ok = false;
    const int n = z.toInt(&ok);
    if (ok && n > 0)
        return QString::number(n);
    return z.toUpper();
}

// Keys in an order: those of `first` in its order, then the others sorted
// (as numbers where `numeric`), kNone last.
QStringList ordered(const QSet<QString>& keys, const QStringList& first, bool numeric = false)
{
    QStringList known, rest;
    for (const QString& k : first)
        if (keys.contains(k))
            known << k;
    for (const QString& k : keys)
        if (!known.contains(k) && k != kNone)
            rest << k;
    std::sort(rest.begin(), rest.end(), [numeric](const QString& a, const QString& b) {
        if (numeric) {
            bool oa = false, ob = false;
            const int na = a.toInt(&oa), nb = b.toInt(&ob);
            if (oa != ob)
                return oa;
            if (oa && na != nb)
                return na < nb;
        }
        return a < b;
    });
    QStringList out = known + rest;
    if (keys.contains(kNone))
        out << kNone;
    return out;
}

// The program's bands in frequency order.
const QStringList& bandOrder()
{
    static const QStringList order = [] {
        QStringList o;
        for (const bands::Band& b : bands::all())
            o << QString::fromLatin1(b.name);
        return o;
    }();
    return order;
}
const QStringList& modeOrder()
{
    static const QStringList order = QStringLiteral("CW PH FM AM RY PSK FT8 FT4").split(u' ');
    return order;
}
const QStringList& contOrder()
{
    static const QStringList order = QStringLiteral("AF AS EU NA OC SA").split(u' ');
    return order;
}

// Rows of the log's own values of a field, in the order given, each contact
// in the row of its value; a contact whose key is "" is in none.
std::vector<Row> rowsOfValues(const Request& r, QString (*key)(const QVariant&), QVariant Record::*field,
                              const QStringList& first, bool numeric)
{
    QSet<QString> keys;
    std::vector<QString> keyOf(r.log.size());
    for (size_t i = 0; i < r.log.size(); ++i) {
        keyOf[i] = key(r.log[i].*field);
        if (!keyOf[i].isEmpty())
            keys.insert(keyOf[i]);
    }
    std::vector<Row> out;
    QHash<QString, int> at;
    for (const QString& k : ordered(keys, first, numeric)) {
        at.insert(k, int(out.size()));
        out.push_back(Row{k, {}, {}, {}});
    }
    for (size_t i = 0; i < r.log.size(); ++i)
        if (!keyOf[i].isEmpty())
            out[size_t(at.value(keyOf[i]))].records.push_back(int(i));
    return out;
}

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
    case Key::Band: return rowsOfValues(r, bandKey, &Record::band, bandOrder(), true);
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
    case Key::Zone: return rowsOfValues(r, zoneKey, &Record::zone, {}, true);
    case Key::CQZone: return rowsOfValues(r, zoneKey, &Record::cqzone, {}, true);
    case Key::Cont: return rowsOfValues(r, contKey, &Record::cont, contOrder(), false);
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
        summary(QStringLiteral("Count"), columnCount_, 1);
        summary(QStringLiteral("Total"), columnTotal_, 1);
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

    // The columns of the log's own values (of the whole log, in the order
    // given), at most 24 of them: the 24th takes every value after it.
    struct Columns
    {
        QStringList captions;
        QHash<QString, int> slotOf;
        int slot(const QString& key) const { return slotOf.value(key, int(captions.size()) - 1); }
    };
    Columns columnsOf(QString (*key)(const QVariant&), QVariant Record::*field, const QStringList& first,
                      bool numeric) const
    {
        QSet<QString> keys;
        for (const Record& rec : r_.log)
            keys.insert(key(rec.*field));
        QStringList all = ordered(keys, first, numeric);
        Columns c;
        constexpr int kMaxColumns = 24;
        if (all.size() > kMaxColumns) {
            all = all.mid(0, kMaxColumns - 1);
            all << QStringLiteral("Other");
        }
        c.captions = all;
        for (int k = 0; k < all.size(); ++k)
            c.slotOf.insert(all[k], k);
        return c;
    }

    // The value columns of `columns`, each contact in the column of its
    // value, with the row's total after them, then the Count and Total rows.
    void valueColumns(const Columns& columns, QString (*key)(const QVariant&), QVariant Record::*field,
                      bool earlyStop)
    {
        const int width = int(columns.captions.size());
        showKeyColumn();
        for (int c = 0; c < width; ++c)
            host_.showColumn(c + 1, columns.captions[c]);
        host_.showColumn(width + 1, QStringLiteral("Total"));
        auto classify = [&](const Record& rec) { return width == 0 ? -1 : columns.slot(key(rec.*field)); };
        if (!walk(width, classify, earlyStop, true))
            return;
        // The Total column's total: every contact counted in a column.
        for (int s = 0; s < width; ++s)
            columnTotal_[size_t(width)] += columnTotal_[size_t(s)];
        summary(QStringLiteral("Count"), columnCount_, width + 1);
        summary(QStringLiteral("Total"), columnTotal_, width + 1);
    }

    void modes() { valueColumns(columnsOf(modeKey, &Record::mode, modeOrder(), false), modeKey, &Record::mode, false); }

    void bands() { valueColumns(columnsOf(bandKey, &Record::band, bandOrder(), true), bandKey, &Record::band, true); }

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
        summary(QStringLiteral("Total"), columnTotal_, 25, true);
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
