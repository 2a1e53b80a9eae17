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
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "platform/Errors.h"
#include "ui/Form.h"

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
    const prefix::CountryRecord* rec = callentity::lookUp(table, trimmed).rec;
    if (!rec)
        return {};
    QString continent = rec->CONT.trimmed();
    if (continent.isEmpty())
        continent = rec->MulAbrev.left(2);
    return {rec->Entity.trimmed(), continent.toUpper(), rec->ARRL.trimmed()};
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

Contact recordContact(const prefix::PrefixTable& table, const std::function<QVariant(const QString&)>& field)
{
    auto text = [&](const QString& name) { return conv::Nz(field(name)).trimmed(); };
    Contact c;
    c.call = text(QStringLiteral("Call")).toUpper();
    c.band = text(QStringLiteral("Band"));
    c.station = locate(table, c.call);
    if (c.station.entity.isEmpty())
        c.station = {text(QStringLiteral("Entity")), text(QStringLiteral("Cont")).toUpper()};
    if (const int zone = columnOfField(QStringLiteral("CQZone")))
        c.zone = text(ExchangeFields[static_cast<size_t>(zone)].trimmed());
    if (const int location = locationColumn())
        c.location = text(ExchangeFields[static_cast<size_t>(location)].trimmed());
    c.prefix = callentity::wpxPrefix(c.call);
    return c;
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
        // values found by their place.
        // The few names are told apart without regard to case, as the
        // log's fields are, without folding a name for every record.
        QStringList names;
        auto placeOf = [&names](const QString& name) {
            for (qsizetype i = 0; i < names.size(); ++i)
                if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                    return int(i);
            return -1;
        };
        auto need = [&](const QString& name) {
            if (placeOf(name) < 0)
                names << name;
        };
        for (const char* name : {"Call", "Band", "Entity", "Cont"})
            need(QString::fromLatin1(name));
        for (const int column : {columnOfField(QStringLiteral("CQZone")), locationColumn()})
            if (column)
                need(ExchangeFields[static_cast<size_t>(column)].trimmed());
        db.forEachRecord(QStringLiteral("LOG"), names, QStringLiteral("NR"), [&](const QVariantList& values) {
            t.add(rules, recordContact(table, [&](const QString& name) {
                      const int place = placeOf(name);
                      return place < 0 ? QVariant() : values[place];
                  }));
        });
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
    case Box::PPower:
    case Box::PMult:
    case Box::ITUZ: return 0.0;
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
