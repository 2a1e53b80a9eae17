#include "contest/rules/RuleBookScoring.h"

#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rescan/Rescan.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "interchange/cabrillo/CabrilloCategories.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/Files.h"
#include "platform/Errors.h"
#include "ui/Form.h"

#include <array>
#include <iterator>
#include <optional>
#include <vector>

namespace rulebook {

namespace {

constexpr int kExchangeColumns[] = {7, 10, 11, 12};

QString contestBox(Kestrion& k) { return k.ContestCombo->Text(); }

// The number as the score boxes show it.
QString boxText(double value) { return conv::Str(value); }

} // namespace

Station locate(const prefix::PrefixTable& table, const QString& call)
{
    const QString trimmed = call.trimmed();
    if (trimmed.isEmpty() || !table.isOpen())
        return {};
    return stationOf(callentity::lookUp(table, trimmed).rec);
}

Station stationOf(const prefix::CountryRecord* rec)
{
    if (!rec)
        return {};
    QString continent = rec->CONT.trimmed();
    if (continent.isEmpty())
        continent = rec->MulAbrev.left(2);
    return {rec->Entity.trimmed(), continent.toUpper(), rec->ARRL.trimmed(), rec->CQZone.trimmed(),
            rec->ITUzone.trimmed()};
}

Station locate(const QString& call)
{
    try {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        return locate(table, call);
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

Contest contestOfDefinition(const QString& contestName)
{
    // The identifier of the record loaded last belongs to this contest only
    // when the record is this contest's.
    const bool loaded = LoadedContest.trimmed().compare(contestName.trimmed(), Qt::CaseInsensitive) == 0;
    return contestOf(contestName, loaded ? LoadedCabrilloName : QString());
}

Rules activeRules(const QString& contestName, const QString& logPath)
{
    Rules r;
    r.contest = contestOfDefinition(contestName);
    if (r.contest == Contest::None)
        return r;
    r.key = platform::resolveCase(logPath.trimmed()) + QLatin1Char('|') + contestName.trimmed().toUpper() +
            QLatin1Char('|') + OwnCall.trimmed().toUpper();
    r.own = locate(OwnCall);
    if (r.own.entity.isEmpty())
        r.own.entity = MyEntity;
    if (r.own.continent.isEmpty())
        r.own.continent = MyContinent.trimmed().toUpper();
    r.ownItuZone = OwnItuZone.trimmed().toUpper();
    r.ownCqZone = OwnCqZone.trimmed().toUpper();
    r.ownLocation = OwnState.trimmed().toUpper();
    r.ownCounty = OwnCounty.trimmed().toUpper();
    r.ownGrid = OwnGrid.trimmed().toUpper();
    if (readsAnswers(r.contest)) {
        // What the entry is belongs to the tally's key: a tally of other
        // answers is built afresh.
        if (const std::optional<cabrillocats::Answers> answers = cabrillocats::stored(contestName.trimmed()))
            for (auto it = answers->cbegin(); it != answers->cend(); ++it) {
                r.ownAnswers.insert(it.key(), it.value().trimmed().toUpper());
                r.key += QLatin1Char('|') + it.key() + QLatin1Char('=') + it.value().trimmed().toUpper();
            }
    }
    return r;
}

int columnOfField(const QString& field)
{
    for (int column : kExchangeColumns)
        if (ExchangeFields[static_cast<size_t>(column)].trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return 0;
}

int locationColumn()
{
    if (const int column = columnOfField(QStringLiteral("Prefix")))
        return column;
    for (int column : kExchangeColumns)
        if (!ExchangeFields[static_cast<size_t>(column)].trimmed().isEmpty())
            return column;
    return 0;
}

const ExchangeColumnsInForce& exchangeColumnsInForce()
{
    static std::array<QString, std::size(kExchangeColumns)> asked;
    static std::optional<ExchangeColumnsInForce> found;
    bool same = found.has_value();
    for (size_t i = 0; same && i < asked.size(); ++i)
        same = asked[i] == ExchangeFields[static_cast<size_t>(kExchangeColumns[i])];
    if (!same) {
        for (size_t i = 0; i < asked.size(); ++i)
            asked[i] = ExchangeFields[static_cast<size_t>(kExchangeColumns[i])];
        ExchangeColumnsInForce columns;
        columns.zone = columnOfField(QStringLiteral("CQZone"));
        columns.location = locationColumn();
        if (columns.zone)
            columns.zoneField = ExchangeFields[static_cast<size_t>(columns.zone)].trimmed();
        if (columns.location)
            columns.locationField = ExchangeFields[static_cast<size_t>(columns.location)].trimmed();
        for (int column : kExchangeColumns) {
            const QString name = ExchangeFields[static_cast<size_t>(column)].trimmed();
            if (!name.isEmpty() && !columns.fieldNames.contains(name, Qt::CaseInsensitive))
                columns.fieldNames << name;
        }
        found = std::move(columns);
    }
    return *found;
}

namespace {

// What a stored record reads as: call, band, entity and continent (only
// for a call the table does not place), mode, and the exchange fields in
// force (by their place in ExchangeColumnsInForce::fieldNames).
enum class RecordPart { Call, Band, Entity, Cont, Mode, QtcMark, QtcPartner, Field };

// The WPX prefix is worked out only when the contest's credit reads it,
// the mode and the exchange fields only for a contest that reads them, the
// QTC marks (Prefix and user3) only for a contest that counts QTCs.
template <typename Place, typename Text>
Contact contactOfRecord(Place&& place, const ExchangeColumnsInForce& columns, bool withPrefix, bool withFields,
                        bool withQtcs, Text&& text)
{
    Contact c;
    c.call = text(RecordPart::Call, 0).toUpper();
    c.band = text(RecordPart::Band, 0);
    if (withQtcs) {
        // A QTC row names the own call as the sender of a sent series; the
        // partner is its receiver.
        const QString mark = text(RecordPart::QtcMark, 0).toUpper();
        if (mark == QLatin1String("SQTC")) {
            c.qtc = Contact::Qtc::Sent;
            c.call = text(RecordPart::QtcPartner, 0).toUpper();
        } else if (mark == QLatin1String("RQTC")) {
            c.qtc = Contact::Qtc::Received;
        }
    }
    c.station = place(c.call);
    if (c.station.entity.isEmpty() && c.qtc == Contact::Qtc::None)
        c.station = {text(RecordPart::Entity, 0), text(RecordPart::Cont, 0).toUpper()};
    auto fieldText = [&](const QString& name) {
        for (qsizetype i = 0; i < columns.fieldNames.size(); ++i)
            if (columns.fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
                return text(RecordPart::Field, int(i));
        return QString();
    };
    if (columns.zone)
        c.zone = fieldText(columns.zoneField);
    if (columns.location)
        c.location = fieldText(columns.locationField);
    if (withPrefix)
        c.prefix = callentity::wpxPrefix(c.call);
    if (withFields) {
        c.mode = text(RecordPart::Mode, 0);
        for (qsizetype i = 0; i < columns.fieldNames.size(); ++i)
            if (const QString v = text(RecordPart::Field, int(i)); !v.isEmpty())
                c.fields.insert(columns.fieldNames[i].toUpper(), v);
    }
    return c;
}

} // namespace

Contact recordContact(const prefix::PrefixTable& table, const std::function<QVariant(const QString&)>& field,
                      bool withPrefix, bool withFields, bool withQtcs)
{
    const ExchangeColumnsInForce columns = exchangeColumnsInForce();
    auto place = [&table](const QString& call) { return locate(table, call); };
    return contactOfRecord(place, columns, withPrefix, withFields, withQtcs, [&](RecordPart part, int at) {
        QString name;
        switch (part) {
        case RecordPart::Call: name = QStringLiteral("Call"); break;
        case RecordPart::Band: name = QStringLiteral("Band"); break;
        case RecordPart::Entity: name = QStringLiteral("Entity"); break;
        case RecordPart::Cont: name = QStringLiteral("Cont"); break;
        case RecordPart::Mode: name = QStringLiteral("Mode"); break;
        case RecordPart::QtcMark: name = QStringLiteral("Prefix"); break;
        case RecordPart::QtcPartner: name = QStringLiteral("user3"); break;
        case RecordPart::Field: name = columns.fieldNames.value(at); break;
        }
        return conv::Nz(field(name)).trimmed();
    });
}

Tally tallyOfLog(const Rules& rules, const QString& logPath)
{
    Tally t;
    try {
        prefix::PrefixTable table;
        try {
            table.open(QStringLiteral("PREFIX.MDB"));
        } catch (const platform::RuntimeError&) {
            // Without the table the records keep the places stored with them.
        }
        platform::Database db(platform::resolveCase(logPath.trimmed()), platform::OpenOptions{false, false, true});
        // One read of the fields the contacts are scored by, each record's
        // values found by their place; the fields are named once for the
        // pass, not record by record.
        const ExchangeColumnsInForce columns = exchangeColumnsInForce();
        // The fixed parts first, then the exchange fields in force.
        constexpr int kFixedParts = 7;
        QStringList partNames{QStringLiteral("Call"), QStringLiteral("Band"),   QStringLiteral("Entity"),
                              QStringLiteral("Cont"), QStringLiteral("Mode"),   QStringLiteral("Prefix"),
                              QStringLiteral("user3")};
        partNames += columns.fieldNames;
        const int kParts = int(partNames.size());
        auto partIndex = [](RecordPart part, int at) {
            return part == RecordPart::Field ? kFixedParts + at : int(part);
        };
        auto textOf = [](const QVariant& v) { return conv::Nz(v).trimmed(); };
        // A log's calls fall into far fewer records of the table than there
        // are calls: each record's station is made once for the pass.
        QHash<const prefix::CountryRecord*, Station> stations;
        auto place = [&](const QString& call) -> Station {
            const QString trimmed = call.trimmed();
            if (trimmed.isEmpty() || !table.isOpen())
                return {};
            const prefix::CountryRecord* rec = callentity::lookUp(table, trimmed).rec;
            if (!rec)
                return {};
            auto known = stations.constFind(rec);
            if (known == stations.constEnd())
                known = stations.insert(rec, stationOf(rec));
            return *known;
        };
        const bool withPrefix = readsPrefix(rules.contest);
        const bool withFields = readsFields(rules.contest);
        const bool withQtcs = readsQtcs(rules.contest);
        // A log file is read straight from the file, each value as the
        // recordset would read it; a server log through the common read.
        const QList<platform::FieldInfo> fields = db.fields(QStringLiteral("LOG"));
        auto columnNamed = [&fields](const QString& name) {
            const QString folded = name.toCaseFolded();
            for (qsizetype i = 0; i < fields.size(); ++i)
                if (fields[i].name.toCaseFolded() == folded)
                    return int(i);
            return -1;
        };
        const int order = columnNamed(QStringLiteral("NR"));
        if (order < 0)
            throw platform::databaseError(platform::dberr::TableNotFound);
        auto quoted = [](QString name) { return u'"' + name.replace(u'"', QLatin1String("\"\"")) + u'"'; };
        std::vector<int> placeOf(size_t(kParts), -1);  // where a part stands in the statement's row; -1 for none
        std::vector<int> columnOf(size_t(kParts), -1); // the log's field of a part
        QStringList selected;
        for (int p = 0; p < kParts; ++p) {
            const int column = columnNamed(partNames[p]);
            columnOf[size_t(p)] = column;
            placeOf[size_t(p)] = column < 0 ? -1 : int(selected.size());
            if (column >= 0)
                selected << quoted(fields[column].name);
        }
        if (selected.isEmpty())
            selected << quoted(fields[order].name);
        // A text field's stored text is that text as the recordset reads it:
        // taken straight from its bytes, without a value made of it first.
        std::vector<bool> textField(size_t(kParts), false);
        for (int p = 0; p < kParts; ++p)
            if (const int column = columnOf[size_t(p)]; column >= 0)
                textField[size_t(p)] = fields[column].type == platform::FieldType::Text ||
                                       fields[column].type == platform::FieldType::Memo;
        auto addRow = [&](const platform::StoredRow& row) {
            t.add(rules, contactOfRecord(place, columns, withPrefix, withFields, withQtcs, [&](RecordPart part, int at) {
                      const auto p = size_t(partIndex(part, at));
                      if (placeOf[p] < 0)
                          return textOf(QVariant());
                      if (textField[p]) {
                          const platform::StoredValue stored = row.read(placeOf[p]);
                          if (stored.kind == platform::StoredValue::Text)
                              return QString::fromUtf8(stored.bytes).trimmed();
                      }
                      return textOf(row.value(placeOf[p], fields[columnOf[p]]));
                  }));
        };
        // A log written contact by contact keeps its records in the order
        // of NR: they are read in the file's own order, without a look-up
        // of each through the index. The order of NR is what counts (the
        // first of two contacts with one station is the one that scores): a
        // record out of it, or a number stored other than as a whole number,
        // sends the pass back to the start in the order of NR.
        const QString logTable = quoted(QStringLiteral("LOG"));
        const QString nr = quoted(fields[order].name);
        const int nrPlace = int(selected.size());
        bool inOrder = true, numbered = false;
        qint64 lastNr = 0;
        auto inFileOrder = [&](const platform::StoredRow& row) {
            if (!inOrder)
                return;
            const platform::StoredValue number = row.read(nrPlace);
            if (number.kind == platform::StoredValue::Integer) {
                inOrder = !numbered || number.integer >= lastNr;
                numbered = true;
                lastNr = number.integer;
            } else {
                // Records without a number come first in the order of NR;
                // any other number is left to that order.
                inOrder = number.kind == platform::StoredValue::Null && !numbered;
            }
            if (inOrder)
                addRow(row);
        };
        bool read = true;
        try {
            read = db.eachStoredRow(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                                        .arg(selected.join(QLatin1String(", ")), nr, logTable),
                                    {}, inFileOrder);
        } catch (const platform::RuntimeError&) {
            // A table that cannot be read in its file's order is read in
            // the order of NR.
            inOrder = false;
        }
        if (read && !inOrder) {
            t.clear();
            read = db.eachStoredRow(
                QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(selected.join(QLatin1String(", ")), logTable, nr), {},
                addRow);
        }
        if (!read) {
            // The common read gives each part's value at the part's own
            // place (Null for a field the log lacks).
            db.forEachRecord(QStringLiteral("LOG"), partNames, QStringLiteral("NR"), [&](const QVariantList& values) {
                t.add(rules, contactOfRecord(place, columns, withPrefix, withFields, withQtcs, [&](RecordPart part, int at) {
                          return textOf(values[qsizetype(partIndex(part, at))]);
                      }));
            });
        }
        t.key = rules.key;
    } catch (const platform::RuntimeError&) {
        t.clear();
    }
    return t;
}

std::optional<double> lineNumber(const ScoreLine& line, rescan::Box box)
{
    using rescan::Box;
    switch (box) {
    case Box::TotalPoints: return double(line.points);
    case Box::TotalMult: return double(line.multipliers);
    case Box::CQZ: return double(line.zones);
    case Box::MCont: return double(line.continents);
    case Box::ITUZ: return double(line.ituZones);
    case Box::PPower:
    case Box::PMult: return 0.0;
    case Box::TotalScore: return double(line.score);
    default: return std::nullopt;
    }
}

std::optional<QString> lineText(const ScoreLine& line, rescan::Box box)
{
    const std::optional<double> n = lineNumber(line, box);
    return n ? std::optional<QString>(boxText(*n)) : std::nullopt;
}

void showLine(Kestrion& k, const ScoreLine& line)
{
    using rescan::Box;
    k.TotalPoints->setCaption(*lineText(line, Box::TotalPoints));
    k.TotalMult->setText(*lineText(line, Box::TotalMult));
    MultTotal = line.multipliers;
    k.MultParts->setCaption(partsOf(line));
    k.CQZ->setCaption(*lineText(line, Box::CQZ));
    k.MCont->setCaption(*lineText(line, Box::MCont));
    k.PPower->setText(*lineText(line, Box::PPower));
    k.PMult->setText(*lineText(line, Box::PMult));
    k.ITUZ->setCaption(*lineText(line, Box::ITUZ));
    k.TotalScore->setCaption(*lineText(line, Box::TotalScore));
    // A contest scored by the own station's power factor shows it in the
    // power box.
    if (line.factor > 0)
        k.PWM->setText(boxText(line.factor));
}

bool followLog(Kestrion& k)
{
    const QString log = k.UsingDataBase->text();
    const Rules rules = activeRules(contestBox(k), log);
    if (rules.contest == Contest::None)
        return false;
    RuleBookTally = tallyOfLog(rules, log);
    showLine(k, lineOf(RuleBookTally));
    return true;
}

bool followTalliedLog(Kestrion& k)
{
    const Rules rules = activeRules(contestBox(k), k.UsingDataBase->text());
    if (rules.contest == Contest::None)
        return false;
    if (RuleBookTally.key.isEmpty() || RuleBookTally.key != rules.key)
        RuleBookTally = tallyOfLog(rules, k.UsingDataBase->text());
    showLine(k, lineOf(RuleBookTally));
    return true;
}

namespace {

bool scoreEntryBy(Kestrion& k, bool keep, const Rules& rules, const std::function<Station(const QString&)>& place)
{
    const QString log = k.UsingDataBase->text();
    if (rules.contest == Contest::None)
        return false;
    if (RuleBookTally.key != rules.key)
        RuleBookTally = tallyOfLog(rules, log);
    InpScreen* entry = ui::ifLoaded<InpScreen>();
    // A stored contact scored again has its exchange in QsoCols.
    auto column = [&](int n) {
        if (n == 0)
            return QString();
        if (entry && !RecalcRunning)
            return entry->ColField(n)->text().trimmed();
        return QsoCols[static_cast<size_t>(n)].trimmed();
    };
    Contact c;
    c.call = QsoCols[4].trimmed().toUpper();
    if (c.call.isEmpty() && entry)
        c.call = entry->ECall->text().trimmed().toUpper();
    c.band = QsoCols[1].trimmed();
    c.station = place(c.call);
    if (c.station.entity.isEmpty())
        c.station = {QsoCols[25].trimmed(), QsoCols[51].trimmed().toUpper()};
    c.zone = column(columnOfField(QStringLiteral("CQZone")));
    c.location = column(locationColumn());
    c.prefix = callentity::wpxPrefix(c.call);
    c.mode = QsoCols[3].trimmed();
    for (int n : kExchangeColumns) {
        const QString name = ExchangeFields[static_cast<size_t>(n)].trimmed().toUpper();
        if (name.isEmpty() || c.fields.contains(name))
            continue;
        if (const QString text = column(n); !text.isEmpty())
            c.fields.insert(name, text);
    }

    const Tally::Added added = keep ? RuleBookTally.add(rules, c) : RuleBookTally.preview(rules, c);
    QsoCols[8] = conv::Str(added.points).trimmed();
    QsoCols[22] = added.dupe ? QStringLiteral("True") : QString();
    if (!c.station.entity.isEmpty()) {
        QsoCols[25] = c.station.entity;
        QsoCols[51] = c.station.continent;
    }
    showLine(k, keep ? lineOf(RuleBookTally) : lineOf(RuleBookTally, &added));
    MultGain = static_cast<int16_t>(added.newMultipliers());
    return true;
}

} // namespace

bool scoreEntry(Kestrion& k, bool keep)
{
    return scoreEntryBy(k, keep, activeRules(contestBox(k), k.UsingDataBase->text()),
                        [](const QString& call) { return locate(call); });
}

EntryPass entryPass(Kestrion& k)
{
    EntryPass pass;
    pass.rules = activeRules(contestBox(k), k.UsingDataBase->text());
    try {
        auto table = std::make_shared<prefix::PrefixTable>();
        table->open(QStringLiteral("PREFIX.MDB"));
        pass.table = std::move(table);
    } catch (const platform::RuntimeError&) {
    }
    return pass;
}

bool scoreEntry(Kestrion& k, bool keep, const EntryPass& pass)
{
    return scoreEntryBy(k, keep, pass.rules, [&pass](const QString& call) {
        try {
            return pass.table ? locate(*pass.table, call) : Station{};
        } catch (const platform::RuntimeError&) {
            return Station{};
        }
    });
}

} // namespace rulebook
