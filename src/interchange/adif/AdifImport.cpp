#include "interchange/adif/AdifImport.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/CallEntity.h"
#include "contest/lookup/CountryTests.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/lookup/Zones.h"
#include "contest/rescan/RecordFill.h"
#include "contest/rescan/RecountRules.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/adif/AdifEntities.h"
#include "interchange/adif/AdifWriter.h"
#include "interchange/adif/ImportScoring.h"
#include "interchange/adif/ImportWriter.h"
#include "log/WriteGroup.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "lookup/CallCheck.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <deque>
#include <QHash>
#include <QRegularExpression>
#include <unordered_map>
#include <utility>

namespace adifimport {

namespace {

// The most rows stored between two commits. Each commit writes every index
// page the group touched (nearly all of a big log's call and name indexes),
// so the fewer commits the less is written; a group ends earlier once it has
// held the write lock for the time the run allows (Config), and this bound
// keeps its changed pages well inside the connection's page cache.
constexpr int kGroupSize = 20000;
// The longest text a column takes when the log does not say.
constexpr int kTextSize = 255;

const QString kBlank = QStringLiteral(" ");

// The log's columns by upper-cased name, and by the names the run asked
// for as they were written.
struct Columns
{
    QHash<QString, platform::FieldInfo> byName;
    mutable QHash<QString, const platform::FieldInfo*> asked;
    // The insert of the last row stored: the row's column names, the log's
    // fields they name (nullptr: none) and the statement. Rows mostly have
    // the same columns in the same order.
    mutable std::vector<QString> planNames;
    mutable std::vector<const platform::FieldInfo*> planFields;
    // The longest text each column takes (0: not a text column of the log),
    // and whether the log has every column the row names.
    mutable std::vector<int> planSizes;
    mutable bool planWhole = false;
    mutable QString planSql;
    // Where the row's Call, Date, Time, Band and mode stand among its
    // columns (-1: not there).
    mutable int planCallAt = -1;
    mutable std::array<int, 4> planMatchAt{-1, -1, -1, -1};
    // Where the fields the dupe decision compares stand in a row of the log,
    // those fields, and the query of a call's contacts that reads them
    // alone, in that order (date, time, band, mode).
    int dateAt = -1, timeAt = -1, bandAt = -1, modeAt = -1;
    platform::FieldInfo matchFields[4];
    QString matchSql;

    const platform::FieldInfo* find(const QString& name) const
    {
        const auto seen = asked.constFind(name);
        if (seen != asked.constEnd())
            return *seen;
        const auto it = byName.constFind(name.toUpper());
        const platform::FieldInfo* field = it == byName.constEnd() ? nullptr : &*it;
        asked.insert(name, field);
        return field;
    }
};

Columns logColumns(platform::Database& log)
{
    Columns c;
    const QList<platform::FieldInfo> fields = log.fields(QStringLiteral("LOG"));
    for (int i = 0; i < fields.size(); ++i) {
        const platform::FieldInfo& f = fields[i];
        c.byName.insert(f.name.toUpper(), f);
        const QString upper = f.name.toUpper();
        int* at = upper == QLatin1String("DATE")   ? &c.dateAt
                  : upper == QLatin1String("TIME") ? &c.timeAt
                  : upper == QLatin1String("BAND") ? &c.bandAt
                  : upper == QLatin1String("MODE") ? &c.modeAt
                                                   : nullptr;
        if (at && *at < 0)
            *at = i;
    }
    if (c.dateAt >= 0 && c.timeAt >= 0 && c.bandAt >= 0 && c.modeAt >= 0) {
        QStringList names;
        int k = 0;
        for (const int at : {c.dateAt, c.timeAt, c.bandAt, c.modeAt}) {
            c.matchFields[k++] = fields[at];
            names << fields[at].name;
        }
        c.matchSql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM LOG WHERE Call = ?");
    }
    return c;
}

QString orBlank(const QString& v) { return v.isEmpty() ? kBlank : v; }

// The record of table Country that the call is of, by the entity search
// every look-up of the program makes (callentity::lookUp: a call the table
// lists exactly is that station, never the prefix of a longer call), and the
// key that matched.
callentity::Match callRecord(const prefix::PrefixTable& countries, const QString& call, bool wholeCall)
{
    if (!countries.isOpen() || call.trimmed().isEmpty())
        return {};
    return callentity::lookUp(countries, call, wholeCall);
}

// DXCC numbers of the USA and of the two states that are entities of their
// own.
constexpr int kUsaNumber = 291;
constexpr int kHawaiiNumber = 110;
constexpr int kAlaskaNumber = 6;

constexpr int kCanadaNumber = 1;

// The call's record of table Country gives zones of its own: they are not
// those of its entity's primary prefix (VE3 gives Ontario's; VA or VE1 only
// Canada's).
bool zoneSpecific(const prefix::CountryRecord& r, const prefix::PrefixTable& countries)
{
    const prefix::CountryRecord* home = countries.seek(prefix::primaryPrefixOf(r.Entity));
    return home && (home->CQZone != r.CQZone || home->ITUzone != r.ITUzone);
}

// A station of the USA, Hawaii or Alaska is in the entity its state names:
// "HI" is Hawaii and "AK" Alaska, whatever the call's prefix (a mainland call
// operated there, or an exact call of the table that has moved). The entity's
// own record of table Country, or nullptr when the state changes nothing.
const prefix::CountryRecord* stateEntity(const QString& state, const prefix::CountryRecord& call,
                                         const prefix::PrefixTable& countries, const adif::EntityTable& entities)
{
    const int number = int(conv::Val(call.ARRL));
    if (number != kUsaNumber && number != kHawaiiNumber && number != kAlaskaNumber)
        return nullptr;
    const QString key = state.trimmed().toUpper();
    const int own = key == QLatin1String("HI") ? kHawaiiNumber : key == QLatin1String("AK") ? kAlaskaNumber : 0;
    if (own == 0)
        return nullptr;
    const QString code = entities.entityOfNumber(QString::number(own));
    if (code.isEmpty())
        return nullptr;
    const prefix::CountryRecord* home = countries.seek(prefix::primaryPrefixOf(code));
    return home && home->Entity.compare(code, Qt::CaseInsensitive) == 0 ? home : nullptr;
}

// A zone of the state table as the log keeps it: a plain number, "" for none.
QString plainZone(const QString& zone) { return zone.isEmpty() ? QString() : QString::number(zone.toInt()); }

// The locator of a country record's place, worked out once a record for
// the run ("" when its place gives none).
class PlaceSquares
{
public:
    const QString& of(const prefix::CountryRecord& r)
    {
        auto it = squares_.find(&r);
        if (it == squares_.end()) {
            const std::optional<QString> square = recordfill::fieldSquare(r.Lat, r.Lng);
            it = squares_.emplace(&r, square && recordfill::isLocator(*square) ? *square : QString()).first;
        }
        return it->second;
    }

private:
    std::unordered_map<const prefix::CountryRecord*, QString> squares_;
};

// The CQ and ITU zones of a state of the USA as the log keeps them ("" for
// a key that names no state), looked up once a key for the run.
class StateZones
{
public:
    struct Zones
    {
        QString cq, itu;
    };
    const Zones& of(const QString& state)
    {
        auto it = zones_.constFind(state);
        if (it == zones_.constEnd())
            it = zones_.insert(state, {plainZone(zones::cqZoneOf(state)), plainZone(zones::ituZoneOf(state))});
        return *it;
    }

private:
    QHash<QString, Zones> zones_;
};

// Notes with the record a value the import looked up for a field its file
// did not carry (adif::LookedUpPrefix).
void noteLookedUp(adif::ImportedQso& q, QStringView field, const QString& value)
{
    q.kept += adif::field(QLatin1String(adif::LookedUpPrefix) + field.toString(), value);
}

void fillIfEmpty(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

// The station data the record left out, from the record of its call in
// table Country, else from the call book: the entity (by the record's DXCC
// number where the call's prefix names another entity; else by its state for
// the USA, Hawaii and Alaska), the zones (of the state within the USA), the
// continent and the locator. What the record brings is kept. A record that
// carries no prefix (a state, province or section) gets its call's.
void lookUp(adif::ImportedQso& q, const prefix::PrefixTable& countries, const adif::EntityTable& entities, Host& host,
            bool wholeCall, PlaceSquares& squares, StateZones& stateZones)
{
    const callentity::Match match = callRecord(countries, q.call, wholeCall);
    const prefix::CountryRecord* r = match.rec;
    if (q.entity.isEmpty() && !q.dxcc.isEmpty() && (!r || conv::Val(r->ARRL) != conv::Val(q.dxcc)))
        q.entity = entities.entityOfNumber(q.dxcc);
    if (r) {
        if (q.prefix.isEmpty())
            q.prefix = match.key;
        if (q.entity.isEmpty() && q.dxcc.isEmpty())
            if (const prefix::CountryRecord* home = stateEntity(q.prefix, *r, countries, entities))
                r = home;
        fillIfEmpty(q.entity, r->Entity);
        // The zones and the continent of the call's prefix belong to the
        // entity it names; within the USA the state's zones come first.
        if (q.entity.compare(r->Entity, Qt::CaseInsensitive) == 0) {
            const bool zoneMissing = q.cqZone.isEmpty() || q.zone.isEmpty();
            const int number = int(conv::Val(r->ARRL));
            if (number == kUsaNumber && zoneMissing) {
                const StateZones::Zones& state = stateZones.of(zones::placeOfSection(q.prefix.trimmed().toUpper()));
                fillIfEmpty(q.cqZone, state.cq);
                fillIfEmpty(q.zone, state.itu);
            } else if (number == kCanadaNumber && zoneMissing && !zoneSpecific(*r, countries)) {
                // A Canadian call whose prefix names no call area takes the
                // zones of its province's (or section's) call area.
                const QString key = q.prefix.trimmed().toUpper();
                const QString area = zones::placeOfSection(key);
                if (area != key)
                    if (const prefix::CountryRecord* place = callRecord(countries, area, false).rec) {
                        fillIfEmpty(q.cqZone, place->CQZone);
                        fillIfEmpty(q.zone, place->ITUzone);
                    }
            }
            fillIfEmpty(q.cqZone, r->CQZone);
            fillIfEmpty(q.zone, r->ITUzone);
            // The continent as every look-up of the program takes it.
            fillIfEmpty(q.cont, r->MulAbrev.left(2));
        }
        // The entity's centre places the contact on the map; the record
        // notes that its locator is no locator of the station's.
        if (q.grid.isEmpty())
            if (const QString& square = squares.of(*r); !square.isEmpty()) {
                q.grid = square;
                noteLookedUp(q, u"GRIDSQUARE", square);
            }
        return;
    }
    if (!q.prefix.isEmpty())
        return;
    host.processEvents();
    const std::optional<CallbookAnswer> a = host.callbook(q.call);
    if (!a)
        return;
    fillIfEmpty(q.name, a->name);
    fillIfEmpty(q.address, a->address);
    fillIfEmpty(q.prefix, a->prefix);
    fillIfEmpty(q.entity, a->entity);
    fillIfEmpty(q.qth, a->qth);
    fillIfEmpty(q.zone, a->zone);
    fillIfEmpty(q.grid, a->grid);
    fillIfEmpty(q.cqZone, a->cqZone);
}

// A frequency for a record without one: from its comment, else from its band.
void completeFrequency(adif::ImportedQso& q)
{
    // A FREQ that is no frequency is not made up from the band.
    if (q.badFrequency)
        return;
    if (q.freq.isEmpty())
        q.freq = frequencyFromComment(q.notes);
    if (!q.freq.isEmpty())
        return;
    static const QHash<QString, QString> kBandFrequency{
        {QStringLiteral("20"), QStringLiteral("14000")}, {QStringLiteral("10"), QStringLiteral("28000")},
        {QStringLiteral("15"), QStringLiteral("21000")}, {QStringLiteral("40"), QStringLiteral("7000")},
        {QStringLiteral("80"), QStringLiteral("3500")},  {QStringLiteral("160"), QStringLiteral("1800")},
    };
    q.freq = kBandFrequency.value(q.band);
    if (!q.freq.isEmpty())
        noteLookedUp(q, u"FREQ", q.freq);
}

QVariant flag(const std::optional<bool>& v) { return v.value_or(false) ? int(kTrue) : 0; }

// The row of a record: every column the import fills from it. Empty texts
// are stored as one blank, as the log keeps a missing value.
Row rowOf(const adif::ImportedQso& q, const Config& config, const Settings& settings, const QString& digits)
{
    Row row;
    // The first columns are all different and the row starts empty: each
    // is appended, not looked for among the ones before it.
    auto text = [&](const QString& column, const QString& value) { row.add(column, orBlank(value)); };
    auto ifGiven = [&](const QString& column, const QString& value) {
        if (!value.isEmpty())
            row.set(column, value);
    };
    text(QStringLiteral("Call"), q.call);
    text(QStringLiteral("memo"), q.notes);
    row.add(QStringLiteral("QSLSent"), flag(q.qslSent));
    row.add(QStringLiteral("Contest"), flag(q.qslRcvd));
    text(QStringLiteral("name"), q.name);
    text(QStringLiteral("Address"), q.address);
    text(QStringLiteral("Prefix"), q.prefix);
    text(QStringLiteral("Entity"), prefix::storedEntityCode(q.entity));
    text(QStringLiteral("QTH"), q.qth);
    row.add(QStringLiteral("Date"), q.date);
    text(QStringLiteral("Time"), q.time);
    text(QStringLiteral("hisRST"), q.hisRst);
    text(QStringLiteral("myRST"), q.myRst);
    text(QStringLiteral("Freq"), q.freq);
    text(QStringLiteral("Info5"), q.iota);
    text(QStringLiteral("Band"), q.band);
    text(QStringLiteral("power"), q.power);
    // A record without a mode is phone, as a contact logged without one.
    text(QStringLiteral("mode"), q.mode.isEmpty() ? QStringLiteral("PH") : q.mode);
    row.add(QStringLiteral("PTS"), conv::Val(q.points));
    text(QStringLiteral("Cont"), q.cont.left(2));
    text(QStringLiteral("County"), q.county);
    text(QStringLiteral("Zone"), q.zone);
    text(QStringLiteral("Grid"), q.grid);
    text(QStringLiteral("CQzone"), q.cqZone);
    text(QStringLiteral("Operator"), q.op.trimmed().isEmpty() ? q.operatorTag : q.op);
    text(QStringLiteral("ContestName"), QString());
    // Never Null for a record that came from a file: the export then gives
    // back the exchange texts the file gave, and no others.
    text(QStringLiteral("AdifFields"), q.kept);
    // The call's WPX prefix as the file gives it, else its digit prefix.
    text(QStringLiteral("Pref"), q.pfx.isEmpty() ? digits : q.pfx);
    static const QString kInfo[] = {QStringLiteral("info"),  QStringLiteral("Info1"), QStringLiteral("Info2"),
                                    QStringLiteral("Info3"), QStringLiteral("Info4"), QStringLiteral("Info5")};
    if (config.kind == Kind::Full) {
        // The exchange first, the program's own info tags over it, and the
        // serial number in the columns the contest keeps it in.
        ifGiven(QStringLiteral("info"), q.exchange1);
        for (int k = 0; k < 6; ++k)
            ifGiven(kInfo[k], q.info[size_t(k)]);
        if (!q.srx.isEmpty())
            for (const auto& [label, field] : settings.exchangeColumns) {
                if (label.toUpper() != QLatin1String("SERIAL"))
                    continue;
                static const char* const kSerialFields[] = {"COUNT", "INFO", "INFO1", "INFO2", "INFO3", "INFO4"};
                for (const char* f : kSerialFields)
                    if (field.toUpper() == QLatin1String(f))
                        row.set(field, q.srx);
            }
    } else {
        // The first present of: the exchange, a serial number above 0, the
        // program's own info tag.
        for (int k = 0; k < 6; ++k)
            ifGiven(kInfo[k], q.info[size_t(k)]);
        if (conv::Val(q.srx) > 0)
            row.set(QStringLiteral("info"), q.srx);
        ifGiven(QStringLiteral("info"), q.exchange1);
    }
    // No column before names the antenna: appended without a search.
    row.add(QStringLiteral("Antenna"), q.antenna);
    row.add(QStringLiteral("AntennaHeight"), q.antennaHeight);
    // The serial received, and what the file brings that only these fields
    // hold. Most records bring no serial: the number is read before the
    // text's form is matched.
    if (conv::Val(q.srx) > 0 && conv::IsNumeric(q.srx) && !row.text(QStringLiteral("Count")))
        row.set(QStringLiteral("Count"), q.srx.trimmed());
    ifGiven(QStringLiteral("LotwRcvd"), q.lotwRcvd);
    ifGiven(QStringLiteral("QslRcvdStatus"), q.qslRcvdStatus);
    ifGiven(QStringLiteral("QslSentStatus"), q.qslSentStatus);
    ifGiven(QStringLiteral("SentNr"), q.sentNr);
    ifGiven(QStringLiteral("SentExch"), q.sentExchange);
    ifGiven(QStringLiteral("RcvdExch"), q.rcvdExchange);
    return row;
}

std::optional<QString> textOf(const QVariant& v)
{
    if (conv::IsNull(v))
        return std::nullopt;
    // Nearly every value of a row is a text: taken as it is held.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return v.toString();
}

// The recount's repairs, on the row: prefix, Canadian sections, operator
// and Pref, then for a row with an entity Alaska, US states and the band of
// the frequency (in kHz already: nothing is scaled). The zones are stored
// as every zone is (plain numbers, zones::storedZone), whether the file, the
// country table or the call book gave them, and the mode is the log's
// already.
void fixUps(Row& row, const QString& digits, const Settings& settings, const prefix::PrefixTable& countries,
            const adif::EntityTable& entities)
{
    namespace at = rowplace;
    recount::Record r{row.text(QStringLiteral("Call"), at::Call),         row.text(QStringLiteral("Prefix"), at::Prefix),
                      row.text(QStringLiteral("Pref"), at::Pref),         row.text(QStringLiteral("Entity"), at::Entity),
                      row.text(QStringLiteral("CQzone"), at::CqZone),     row.text(QStringLiteral("Zone"), at::Zone),
                      row.text(QStringLiteral("Operator"), at::Operator), row.text(QStringLiteral("mode"), at::Mode),
                      row.text(QStringLiteral("Freq"), at::Freq),         row.text(QStringLiteral("Band"), at::Band)};
    const country::Context context{settings.contestUpper, r.call.value_or(QString()), false};
    auto yes = [](const country::Answer& a) { return a.answer == QLatin1String("Yes"); };
    const recount::CallTest isUsa = [&](const QString& call) { return yes(country::checkK(call, context)); };
    const recount::CallTest isCanada = [&](const QString& call) { return yes(country::checkVe(call, context)); };
    const bool wholeCall = callentity::wholeCallContest(settings.contestUpper);
    const recount::PrefixLookup lookup = [&](const QString& call) {
        const callentity::Match match = callRecord(countries, call, wholeCall);
        return match.rec ? match.key : QString();
    };
    recount::prefixFill(r, lookup);
    recount::canadianSections(r, isCanada);
    recount::operatorAndPref(r, digits, settings.ownCall);
    recount::plainZones(r);
    if (recount::entityGate(r)) {
        recount::alaskaRule(r);
        recount::usSections(r, isUsa, recount::UsKeys::ImportStates);
        // Those rules call Alaska "KL7"; the log keeps the country table's
        // code, as a contact typed in and the state of a file's record do.
        if (r.entity == QLatin1String("KL7"))
            if (const QString alaska = entities.entityOfNumber(QString::number(kAlaskaNumber)); !alaska.isEmpty())
                r.entity = alaska;
        recount::bandFromFrequency(r);
    }
    row.setText(QStringLiteral("Prefix"), r.prefix, at::Prefix);
    row.setText(QStringLiteral("Pref"), r.pref, at::Pref);
    row.setText(QStringLiteral("Entity"), r.entity, at::Entity);
    row.setText(QStringLiteral("CQzone"), r.cqZone, at::CqZone);
    row.setText(QStringLiteral("Zone"), r.zone, at::Zone);
    row.setText(QStringLiteral("Operator"), r.op, at::Operator);
    row.setText(QStringLiteral("mode"), r.mode, at::Mode);
    row.setText(QStringLiteral("Band"), r.band, at::Band);
}

// A time to the minute: its first four digits ("14:05:30" and "1405" agree).
QString minuteOf(const QString& time)
{
    QString digits;
    for (const QChar c : time)
        if (c.isDigit() && digits.size() < 4)
            digits += c;
    return digits;
}

QDate storedDate(const QVariant& v)
{
    if (conv::IsNull(v))
        return {};
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v.toDateTime().date();
}

bool sameText(const QVariant& stored, const QString& wanted)
{
    return stored.toString().trimmed().compare(wanted.trimmed(), Qt::CaseInsensitive) == 0;
}

// A call as the log's Call index compares it (COLLATE NOCASE: ASCII
// letters without regard to case).
QString nocaseKey(const QString& call)
{
    QString key = call;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return key;
}

// The rows the run handed to the writer's thread, by call, with the date,
// time, band and mode they are stored with: the dupe decision's connection
// reads only what that thread has committed, so these are read beside it.
// Only rows whose values the log gives back unchanged are kept here (texts
// in text fields, the date a date in a date field); the writer commits any
// other at once, and the log then answers for it.
// A row leaves once the writer has committed it: the log answers for it then.
struct HandedOver
{
    QHash<QString, std::vector<std::array<QVariant, 4>>> byCall;
    // The rows kept, in the order they were handed over: their place in
    // that order and their call's key.
    std::deque<std::pair<qint64, QString>> kept;

    void note(qint64 row, QString key, std::array<QVariant, 4>&& values)
    {
        byCall[key].push_back(std::move(values));
        kept.emplace_back(row, std::move(key));
    }
    // The rows before `committed` (in the order handed over) are in the log.
    void forgetCommitted(qint64 committed)
    {
        while (!kept.empty() && kept.front().first < committed) {
            // A call's rows are kept in the order they came: its first is this one.
            const auto it = byCall.find(kept.front().second);
            if (it != byCall.end()) {
                it->erase(it->begin());
                if (it->empty())
                    byCall.erase(it);
            }
            kept.pop_front();
        }
    }
};

// The log holds the contact: the same call, date, band, mode and minute.
bool inLog(platform::Database& log, const Row& row, const Columns& columns, const HandedOver* handed)
{
    const QString call = row.text(QStringLiteral("Call"), rowplace::Call).value_or(QString()).trimmed();
    const QDate date = row.get(QStringLiteral("Date"), rowplace::Date).toDate();
    const QString band = row.text(QStringLiteral("Band"), rowplace::Band).value_or(QString());
    const QString mode = row.text(QStringLiteral("mode"), rowplace::Mode).value_or(QString());
    const QString minute = minuteOf(row.text(QStringLiteral("Time"), rowplace::Time).value_or(QString()));
    if (columns.dateAt < 0 || columns.timeAt < 0 || columns.bandAt < 0 || columns.modeAt < 0)
        return false; // a log without them holds no contact to compare
    auto same = [&](const QVariant& d, const QVariant& t, const QVariant& b, const QVariant& m) {
        return storedDate(d) == date && minuteOf(conv::Nz(t)) == minute && sameText(b, band) && sameText(m, mode);
    };
    if (handed)
        if (const auto it = handed->byCall.constFind(nocaseKey(call)); it != handed->byCall.constEnd())
            for (const std::array<QVariant, 4>& v : *it)
                if (same(v[0], v[1], v[2], v[3]))
                    return true;
    // A log file reads the four fields of the call's contacts alone, each
    // as a recordset reads it; a server log reads its rows whole.
    bool found = false;
    const platform::FieldType dateType = columns.matchFields[0].type;
    const bool dayFromBytes = dateType == platform::FieldType::DateTime || dateType == platform::FieldType::Text;
    const bool read = log.eachStoredRow(columns.matchSql, {call}, [&](const platform::StoredRow& r) {
        if (found)
            return;
        // Most of a call's contacts are of another day: told by the bytes.
        if (dayFromBytes) {
            const platform::StoredValue v = r.at(0);
            const std::optional<QDate> day =
                v.kind == platform::StoredValue::Text ? platform::usualStoredDay(v.bytes) : std::nullopt;
            if (day && *day != date)
                return;
        }
        found = same(r.value(0, columns.matchFields[0]), r.value(1, columns.matchFields[1]),
                     r.value(2, columns.matchFields[2]), r.value(3, columns.matchFields[3]));
    });
    if (read)
        return found;
    for (const QVariantList& v :
         log.tableRows(QStringLiteral("LOG"), QStringLiteral("SELECT * FROM LOG WHERE Call = ?"), {call}))
        if (same(v.value(columns.dateAt), v.value(columns.timeAt), v.value(columns.bandAt), v.value(columns.modeAt)))
            return true;
    return false;
}

// The special pairs: each found pair's value into its column, a number for
// "PTS", "NR" and "COUNT".
void customColumns(Row& row, const adif::ImportedQso& q, const Columns& columns, Result& result)
{
    for (const std::optional<adif::PairValue>& pair : q.pairs) {
        if (!pair)
            continue;
        const platform::FieldInfo* field = columns.find(pair->column);
        if (!field) {
            if (!result.missingFields.contains(pair->column, Qt::CaseInsensitive))
                result.missingFields << pair->column;
            continue;
        }
        const QString& name = pair->column;
        const bool numeric = name == QLatin1String("PTS") || name == QLatin1String("NR") || name == QLatin1String("COUNT");
        row.set(field->name, numeric ? QVariant(conv::Val(pair->value)) : QVariant(pair->value));
    }
}

// Whether the log gives the value back from a field of that declaration as
// it is bound: a text from a text field, a date from a date field.
bool givenBack(const platform::FieldInfo* field, const QVariant& v, bool date)
{
    if (!field)
        return false;
    if (date)
        return field->type == platform::FieldType::DateTime && v.typeId() == QMetaType::QDate &&
               static_cast<const QDate*>(v.constData())->isValid();
    return (field->type == platform::FieldType::Text || field->type == platform::FieldType::Memo) &&
           v.typeId() == QMetaType::QString;
}

// Notes a row handed to the writer for the dupe decision: true when the
// log gives its compared values back as bound, false when only the log can
// answer for it (it is to be committed now).
bool noteHandedOver(HandedOver& handed, qint64 place, const QVariantList& bound, const std::vector<int>& boundAt,
                    const Columns& columns)
{
    auto valueAt = [&](int column) -> const QVariant* {
        if (column < 0 || boundAt[size_t(column)] < 0)
            return nullptr;
        return &bound[boundAt[size_t(column)]];
    };
    const QVariant* call = valueAt(columns.planCallAt);
    if (!call || !givenBack(columns.planFields[size_t(columns.planCallAt)], *call, false))
        return false;
    std::array<QVariant, 4> v;
    for (size_t k = 0; k < 4; ++k) {
        const int column = columns.planMatchAt[k];
        const QVariant* value = valueAt(column);
        if (!value || !givenBack(columns.planFields[size_t(column)], *value, k == 0))
            return false;
        v[k] = *value;
    }
    handed.note(place, nocaseKey(*static_cast<const QString*>(call->constData())), std::move(v));
    return true;
}

// Stores the row: the columns the log has, each value bound; a text longer
// than its column is cut there and counted. With a writer the insert is
// handed to its thread (and noted in `handed` when given).
void store(platform::Database& log, RowWriter* writer, HandedOver* handed, const Row& row, const Columns& columns,
           Result& result)
{
    const std::vector<QString>& names = row.names();
    const QVariantList& cells = row.values();
    if (columns.planNames != names) {
        columns.planNames = names;
        columns.planFields.clear();
        columns.planSizes.clear();
        columns.planWhole = true;
        columns.planCallAt = -1;
        columns.planMatchAt = {-1, -1, -1, -1};
        QStringList fieldNames;
        QStringList marks;
        for (const QString& name : names) {
            const platform::FieldInfo* field = columns.find(name);
            const int at = int(columns.planFields.size());
            if (field) {
                const QString upper = field->name.toUpper();
                if (upper == QLatin1String("CALL"))
                    columns.planCallAt = at;
                const char* const kMatched[] = {"DATE", "TIME", "BAND", "MODE"};
                for (size_t k = 0; k < 4; ++k)
                    if (upper == QLatin1String(kMatched[k]))
                        columns.planMatchAt[k] = at;
            }
            columns.planFields.push_back(field);
            columns.planSizes.push_back(!field                                     ? 0
                                        : field->type != platform::FieldType::Text ? 0
                                        : field->size > 0                          ? field->size
                                                                                   : kTextSize);
            if (field) {
                fieldNames << field->name;
                marks << QStringLiteral("?");
            } else {
                columns.planWhole = false;
            }
        }
        columns.planSql = QStringLiteral("INSERT INTO LOG (") + fieldNames.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')';
    }
    // A text longer than its column.
    auto overlong = [&](size_t i) {
        const QVariant& v = cells[qsizetype(i)];
        return columns.planSizes[i] > 0 && v.typeId() == QMetaType::QString &&
               static_cast<const QString*>(v.constData())->size() > columns.planSizes[i];
    };
    bool asTheyStand = columns.planWhole;
    for (size_t i = 0; asTheyStand && i < names.size(); ++i)
        asTheyStand = !overlong(i);
    // Where each column's value stands among the values bound (-1: not bound).
    std::vector<int> boundAt;
    QVariantList values;
    if (asTheyStand) {
        // Most rows bind their values as they stand.
        values = cells;
        if (handed)
            for (size_t i = 0; i < names.size(); ++i)
                boundAt.push_back(int(i));
    } else {
        values.reserve(cells.size());
        for (size_t i = 0; i < names.size(); ++i) {
            if (!columns.planFields[i]) {
                boundAt.push_back(-1);
                continue;
            }
            boundAt.push_back(int(values.size()));
            if (overlong(i)) {
                ++result.overlong;
                values << QVariant(static_cast<const QString*>(cells[qsizetype(i)].constData())->left(columns.planSizes[i]));
                continue;
            }
            values << cells[qsizetype(i)];
        }
    }
    if (!writer) {
        log.execute(columns.planSql, values);
        return;
    }
    const bool noted = handed && noteHandedOver(*handed, writer->handedRows(), values, boundAt, columns);
    writer->add(columns.planSql, values);
    if (handed && !noted)
        writer->commitNow();
}

} // namespace

Config fullImport(bool network) { return {Kind::Full, adif::FullImport, network}; }

Config newRecordsImport() { return {Kind::NewRecords, adif::NewRecordsImport, false}; }

Settings programSettings(const QString& contestName)
{
    Settings s;
    s.ownCall = OwnCall;
    s.contestUpper = contestName.toUpper();
    s.exchangeColumns = {{{Col7Label, Col7Field}, {Col10Label, Col10Field}, {Col11Label, Col11Field},
                          {Col12Label, Col12Field}}};
    return s;
}

namespace {

// Column names compared without regard to case; the length first, since a
// row is looked through for every column written.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Two names over the same characters are the same name.
    if (a.constData() == b.constData())
        return true;
    // Column names are ASCII: letters compared folded, anything else by the
    // full comparison.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 128 || y >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

// The bit of a name's length and its first and last letters, a letter's
// two cases alike (bit 5 set); -1 for a name whose first or last character
// is not ASCII (sameName then compares it in full).
int shapeOf(const QString& name)
{
    const qsizetype size = name.size();
    if (size == 0)
        return 0;
    const unsigned first = name.constData()[0].unicode();
    const unsigned last = name.constData()[size - 1].unicode();
    if ((first | last) >= 128)
        return -1;
    return int((unsigned(size) * 31u + (first | 0x20u) * 7u + (last | 0x20u)) & 255u);
}

} // namespace

bool Row::mayHold(const QString& column) const
{
    const int shape = shapeOf(column);
    if (shape < 0 || wideNames_)
        return true;
    return (shapes_[size_t(shape) / 64] >> (shape % 64)) & 1u;
}

void Row::add(const QString& column, const QVariant& value) { add(column, QVariant(value)); }

void Row::add(const QString& column, QVariant&& value)
{
    Q_ASSERT(!std::any_of(names_.begin(), names_.end(), [&](const QString& c) { return sameName(c, column); }));
    if (names_.empty()) {
        // a record's row fills some forty columns
        names_.reserve(48);
        values_.reserve(48);
    }
    if (const int shape = shapeOf(column); shape < 0)
        wideNames_ = true;
    else
        shapes_[size_t(shape) / 64] |= quint64(1) << (shape % 64);
    names_.push_back(column);
    values_.append(std::move(value));
}

void Row::set(const QString& column, const QVariant& value)
{
    if (mayHold(column))
        for (size_t i = 0, n = names_.size(); i < n; ++i)
            if (sameName(names_[i], column)) {
                values_[qsizetype(i)] = value;
                return;
            }
    add(column, value);
}

QVariant Row::get(const QString& column) const
{
    if (!mayHold(column))
        return {};
    for (size_t i = 0, n = names_.size(); i < n; ++i)
        if (sameName(names_[i], column))
            return values_[qsizetype(i)];
    return {};
}

std::optional<QString> Row::text(const QString& column) const { return textOf(get(column)); }

void Row::setText(const QString& column, const std::optional<QString>& value)
{
    set(column, value ? QVariant(*value) : QVariant());
}

qsizetype Row::placeOf(const QString& column, qsizetype place) const
{
    if (place >= 0 && place < qsizetype(names_.size()) && sameName(names_[size_t(place)], column))
        return place;
    if (!mayHold(column))
        return -1;
    for (size_t i = 0, n = names_.size(); i < n; ++i)
        if (sameName(names_[i], column))
            return qsizetype(i);
    return -1;
}

QVariant Row::get(const QString& column, qsizetype place) const
{
    const qsizetype at = placeOf(column, place);
    return at < 0 ? QVariant() : values_[at];
}

std::optional<QString> Row::text(const QString& column, qsizetype place) const
{
    const qsizetype at = placeOf(column, place);
    return at < 0 ? std::nullopt : textOf(values_[at]);
}

QVariant Row::getFound(const QString& column, qsizetype& place) const
{
    const qsizetype at = placeOf(column, place);
    if (at < 0)
        return {};
    place = at;
    return values_[at];
}

std::optional<QString> Row::textFound(const QString& column, qsizetype& place) const
{
    const qsizetype at = placeOf(column, place);
    if (at < 0)
        return std::nullopt;
    place = at;
    return textOf(values_[at]);
}

void Row::setText(const QString& column, const std::optional<QString>& value, qsizetype place)
{
    const qsizetype at = placeOf(column, place);
    // A text given back as the row holds it (most repairs change nothing)
    // stays where it is.
    if (at >= 0 && value && values_[at].typeId() == QMetaType::QString) {
        const QString& held = *static_cast<const QString*>(values_[at].constData());
        if (held.isNull() == value->isNull() && held.size() == value->size() &&
            (held.constData() == value->constData() || held == *value))
            return;
    }
    QVariant v = value ? QVariant(*value) : QVariant();
    if (at < 0)
        add(column, std::move(v));
    else
        values_[at] = std::move(v);
}

QString digitPrefix(const QString& call)
{
    for (qsizetype j = call.size() - 2; j >= 0; --j)
        if (call.at(j) >= u'0' && call.at(j) <= u'9')
            return call.left(j + 1);
    return {};
}

QString frequencyFromComment(const QString& notes)
{
    const qsizetype at = notes.toUpper().indexOf(QLatin1String("FREQ"));
    if (at < 0)
        return {};
    const QString window = notes.mid(at + 4, 16);
    qsizetype i = 0;
    while (i < window.size() && !window.at(i).isDigit() && window.at(i) != u'.')
        ++i;
    QString number;
    bool point = false;
    for (; i < window.size(); ++i) {
        const QChar c = window.at(i);
        if (c.isDigit())
            number += c;
        else if (c == u'.' && !point)
            point = true, number += c;
        else
            break;
    }
    if (!number.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return {};
    return point ? adif::megahertzToKilohertz(number) : QString::number(number.toLongLong());
}

namespace {

// The contact count as the main window shows it: the number's text
// without its leading blank, a whole count (nearly every one) as its digits
// alone.
QString importCountText(double nr)
{
    if (std::trunc(nr) == nr && std::fabs(nr) < 1e15)
        return QString::number(qint64(nr));
    return conv::Str(nr).trimmed();
}

// The number the next row takes: one above the contact count, read from
// the number the run wrote it from while the count is still that text.
double countNumberAfter(Host& host, const QString& countBefore)
{
    if (const std::optional<double> written = host.contactNumber())
        return *written + 1;
    const QString count = countBefore.trimmed();
    return count.isEmpty() ? 1 : conv::Val(count) + 1;
}

// The row's number written as the contact count (importCountText(nr)):
// the number is kept with it when its digits read back as the same number.
void setCount(Host& host, const QString& text, double nr)
{
    if (nr >= 0 && nr < 1e15 && std::trunc(nr) == nr)
        host.setContactNumber(text, nr);
    else
        host.setContactCount(text);
}

// A text of the file as a message shows it: control characters by their
// number.
QString printable(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.category() == QChar::Other_Control ? QStringLiteral("<%1>").arg(c.unicode()) : QString(c);
    return out;
}

} // namespace

Result run(const QByteArray& input, platform::Database& log, const prefix::PrefixTable& countries,
           const Config& config, const Settings& settings, Host& host)
{
    Result result;
    Columns columns;
    try {
        columns = logColumns(log);
    } catch (const std::exception& e) {
        result.end = End::Failed;
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    // A file's import into a log file stores its rows on a thread of its
    // own while this one reads and scores the records after them; a
    // datagram's one record, and a log on a server, are stored here.
    std::unique_ptr<RowWriter> writer;
    if (!config.firstRecordOnly && !log.isServer() && input.size() >= config.storeAsideFrom) {
        QString error;
        writer = RowWriter::start(log.path(), config.groupMilliseconds, kGroupSize, error);
        if (!writer) {
            result.end = End::Failed;
            result.error = error;
            return result;
        }
    }
    // The groups' commits are synced to the disk once, at the end of the
    // run, and copied back into the file beside the run instead of by a
    // group's commit (the writer's connection does the same for its own).
    struct CheckpointAtEnd
    {
        platform::Database* db;
        explicit CheckpointAtEnd(platform::Database* d) : db(d)
        {
            try {
                if (db)
                    db->deferCheckpoints(true);
            } catch (const std::exception&) {
            }
        }
        ~CheckpointAtEnd() { end(); }
        // Every group on the disk: the empty text, or why they are not.
        QString end()
        {
            platform::Database* d = std::exchange(db, nullptr);
            try {
                if (d && d->isOpen())
                    d->deferCheckpoints(false);
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
            return {};
        }
    } checkpointAtEnd(writer ? nullptr : &log);
    // The rows handed to the writer are kept for the dupe decision while it
    // is asked for ("only new records" ticked). While it is not, they are
    // not kept; once it is asked for again, the writer first commits every
    // row handed over, so that the log answers for them.
    HandedOver handedOver;
    HandedOver* handed = writer && config.kind == Kind::NewRecords ? &handedOver : nullptr;
    bool everyHandedRowKept = true;
    // What the run had counted and shown when it handed each row to the
    // writer: a write that fails leaves the counts as they were at its row,
    // as if the run had stopped there.
    struct Counted
    {
        int records, refused, refusedNamed, badFrequencies, overlong, repaired, skipped, missing;
        QString countBefore; // the contact count the row's number came from
        QString countAfter;  // the row's number as the count shows it
    };
    std::vector<Counted> handedCounts;
    logstore::WriteGroup group;
    int inGroup = 0;
    // How long the group in hand has held the write lock.
    QElapsedTimer groupHeld;
    // The band boxes count a scored contact once its row is stored, and
    // every scored contact when the run ends, unless a write failed: then
    // only the stored ones.
    ScoringRun scoring;
    scoring.countStoredOnly();
    // Every way out stores the rows of the group in hand.
    auto finish = [&](End end) {
        if (writer) {
            const RowWriter::Outcome out = writer->finish();
            writer.reset();
            result.stored = out.stored;
            result.end = end;
            if (out.error.isEmpty()) {
                scoring.endCountingAll();
                return result;
            }
            scoring.endCountingStored(out.stored);
            result.end = End::Failed;
            result.error = out.error;
            // A failure at the last row's commit came where the run ended;
            // any other, at a row that more followed.
            if (out.failedRow < 0 || size_t(out.failedRow) >= handedCounts.size() ||
                (out.rowWritten && size_t(out.failedRow) + 1 == handedCounts.size()))
                return result;
            const Counted& c = handedCounts[size_t(out.failedRow)];
            result.records = c.records;
            result.refused = c.refused;
            result.refusedRecords = result.refusedRecords.mid(0, c.refusedNamed);
            result.badFrequencies = c.badFrequencies;
            result.overlong = c.overlong;
            result.repaired = c.repaired;
            result.skipped = c.skipped;
            result.missingFields = result.missingFields.mid(0, c.missing);
            result.truncated = false;
            result.truncatedCall.clear();
            host.showCount(c.records);
            host.setContactCount(out.rowWritten ? c.countAfter : c.countBefore);
            return result;
        }
        const QString error = group.commit(&log);
        result.end = end;
        if (!error.isEmpty()) {
            result.stored -= inGroup;
            result.end = End::Failed;
            result.error = error;
        } else if (const QString unsynced = checkpointAtEnd.end(); !unsynced.isEmpty()) {
            result.end = End::Failed;
            result.error = unsynced;
        }
        if (result.end == End::Failed)
            scoring.endCountingStored(result.stored);
        else
            scoring.endCountingAll();
        return result;
    };

    const adif::EntityTable entities(countries);
    PlaceSquares squares;
    StateZones stateZones;
    adif::Reader reader(input, adif::Values::Spans);
    adif::ReadRecord record;
    adif::QsoReader qsos(config.profile);
    // The line a record begins on, counted on as the records come.
    int line = 1;
    qsizetype counted = 0;
    auto lineOf = [&](qsizetype at) {
        at = std::min(at, input.size());
        if (at > counted) {
            line += static_cast<int>(std::count(input.constData() + counted, input.constData() + at, '\n'));
            counted = at;
        }
        return line;
    };
    while (reader.next(record)) {
        result.repaired = reader.repaired();
        if (!record.complete) {
            // The input ended inside a record: it may be cut short, so it
            // is not stored, and the closing message names it.
            result.truncated = true;
            result.truncatedCall = record.value(u"CALL").trimmed().toUpper();
            break;
        }
        host.processEvents();
        if (writer) {
            // A save meanwhile had the writer yield: it may go on.
            writer->resume();
            scoring.storedSoFar(writer->committedRows());
            if (handed)
                handed->forgetCommitted(writer->committedRows());
            if (writer->failed())
                return finish(End::Failed);
        }
        if (host.stopRequested())
            return finish(End::Stopped);
        adif::ImportedQso q = qsos.read(record, host.pairs());
        host.showCount(++result.records);
        const QString callProblem = q.call.isEmpty() ? QString() : callcheck::problem(q.call);
        if (q.call.isEmpty() || !q.date.isValid() || !callProblem.isEmpty()) {
            ++result.refused;
            const QString call = record.value(u"CALL").trimmed();
            const QString date = record.value(u"QSO_DATE").trimmed();
            const QString why = q.call.isEmpty() ? QStringLiteral("no call")
                                : date.isEmpty()     ? QStringLiteral("no date")
                                : !q.date.isValid()  ? QStringLiteral("no valid date")
                                                     : QStringLiteral("not a call sign: ") + callProblem;
            result.refusedRecords << QStringLiteral("%1%2, line %3: %4")
                                         .arg(call.isEmpty() ? QStringLiteral("(no call)") : printable(call.left(30)),
                                              date.isEmpty() ? QString() : QStringLiteral(" of ") + printable(date.left(20)))
                                         .arg(lineOf(record.begin))
                                         .arg(why);
            if (config.firstRecordOnly)
                break;
            continue;
        }
        if (q.badFrequency)
            ++result.badFrequencies;
        lookUp(q, countries, entities, host, callentity::wholeCallContest(settings.contestUpper), squares, stateZones);
        completeFrequency(q);
        const QString digits = digitPrefix(q.call);
        Row row = rowOf(q, config, settings, digits);
        fixUps(row, digits, settings, countries, entities);

        const bool onlyNew = config.kind == Kind::NewRecords && host.onlyNewRecords();
        if (onlyNew) {
            if (handed && !everyHandedRowKept) {
                writer->commitNow();
                everyHandedRowKept = true;
            }
            bool exists = false;
            try {
                exists = inLog(log, row, columns, handed);
            } catch (const std::exception&) {
            }
            if (exists) {
                ++result.skipped;
                continue;
            }
        }
        if (config.kind == Kind::NewRecords && host.scoringStopped())
            return finish(End::Stopped);
        const QString countBefore = host.contactCount();
        const double nr = countNumberAfter(host, countBefore);
        // A record's row has no number yet: appended without a search.
        row.add(QStringLiteral("NR"), qint64(nr));

        host.recentCall(q.call);
        if (host.escapeRequested())
            return finish(End::Escaped);
        ScoredRecord scored{config.kind, row, q, digits, &countries, &scoring, &host};
        if (scoreRecord(scored) == ScoreFlow::Stop)
            return finish(End::Stopped);
        ++result.scored;
        if (host.escapeRequested())
            return finish(End::Escaped);
        customColumns(row, q, columns, result);

        if (writer) {
            store(log, writer.get(), onlyNew ? handed : nullptr, row, columns, result);
            everyHandedRowKept = everyHandedRowKept && onlyNew;
            const QString countText = importCountText(nr);
            handedCounts.push_back({result.records, result.refused, int(result.refusedRecords.size()),
                               result.badFrequencies, result.overlong, result.repaired, result.skipped,
                               int(result.missingFields.size()), countBefore, countText});
            setCount(host, countText, nr);
            continue;
        }
        if (inGroup == 0)
            groupHeld.start();
        group.begin(&log);
        try {
            store(log, nullptr, nullptr, row, columns, result);
        } catch (const std::exception& e) {
            // The rows before it stay stored.
            result.error = QString::fromUtf8(e.what());
            return finish(End::Failed);
        }
        ++result.stored;
        setCount(host, importCountText(nr), nr);
        if (++inGroup >= kGroupSize || groupHeld.elapsed() >= config.groupMilliseconds || config.firstRecordOnly) {
            const QString error = group.commit(&log);
            if (!error.isEmpty()) {
                result.stored -= inGroup;
                result.end = End::Failed;
                result.error = error;
                scoring.endCountingStored(result.stored);
                return result;
            }
            inGroup = 0;
            scoring.storedSoFar(result.stored);
        }
        if (config.firstRecordOnly)
            break;
    }
    return finish(End::Done);
}

QString closingMessage(const Result& result)
{
    QString text = QStringLiteral("Done. %1 record(s) imported").arg(result.stored);
    if (result.refused > 0) {
        // Each refused record by name, the first ten of them.
        constexpr qsizetype Named = 10;
        text += QStringLiteral(". %1 record(s) were not imported: ").arg(result.refused)
                + result.refusedRecords.mid(0, Named).join(QStringLiteral("; "));
        if (result.refusedRecords.size() > Named)
            text += QStringLiteral("; and %1 more").arg(result.refusedRecords.size() - Named);
    }
    if (result.badFrequencies > 0)
        text += QStringLiteral(". %1 frequency value(s) that are no frequency were left empty").arg(result.badFrequencies);
    if (result.overlong > 0)
        text += QStringLiteral(". %1 value(s) longer than their log field were cut to its size").arg(result.overlong);
    if (!result.missingFields.isEmpty())
        text += QStringLiteral(". The log has no field ") + result.missingFields.join(QStringLiteral(", ")) +
                QStringLiteral(": those values were not imported");
    if (result.repaired > 0)
        text += QStringLiteral(". %1 value(s) whose length ran into the next field were read up to that field")
                    .arg(result.repaired);
    if (result.truncated)
        text += QStringLiteral(". The file ends inside its last record") +
                (result.truncatedCall.isEmpty() ? QString() : QStringLiteral(" (") + result.truncatedCall + u')') +
                QStringLiteral(", which has no <EOR>: it may be cut short and was not imported");
    return text;
}

QString sentContactMessage(const Result& result, const QString& call)
{
    const QString named = call.isEmpty() ? QStringLiteral("The contact") : QStringLiteral("The contact with ") + call;
    if (result.end == End::Failed)
        return named + QStringLiteral(" sent by the logging program could not be stored in the log: ") + result.error;
    if (result.stored == 0 && result.refused > 0)
        return named + QStringLiteral(" sent by the logging program was not logged: ") +
               result.refusedRecords.join(QStringLiteral("; "));
    return {};
}

} // namespace adifimport
