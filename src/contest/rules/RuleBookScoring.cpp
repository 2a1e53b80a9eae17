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
#include "log/RecordStore.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/FileWrites.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Files.h"
#include "platform/Errors.h"
#include "ui/Form.h"
#include "ui/OutOfSightText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>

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

namespace {

// The contest of this name, the contest loaded last and its Cabrillo
// identifier being these.
Contest contestOfLoaded(const QString& contestName, const QString& loadedContest, const QString& loadedCabrilloName)
{
    // The identifier of the record loaded last belongs to this contest only
    // when the record is this contest's.
    const bool loaded = loadedContest.trimmed().compare(contestName.trimmed(), Qt::CaseInsensitive) == 0;
    return contestOf(contestName, loaded ? loadedCabrilloName : QString());
}

} // namespace

Contest contestOfDefinition(const QString& contestName)
{
    return contestOfLoaded(contestName, LoadedContest, LoadedCabrilloName);
}

namespace {

// What activeRules makes its rules of, besides the files it asks.
using RulesInputs = std::array<QString, 12>;

RulesInputs rulesInputs(const QString& contestName, const QString& logPath)
{
    return {contestName, logPath,   LoadedContest, LoadedCabrilloName, OwnCall,  MyEntity,
            MyContinent, OwnItuZone, OwnCqZone,     OwnState,           OwnCounty, OwnGrid};
}

// What rules were made of, the files they asked included: the inputs, the
// log's file as its case search found it and the own station as the prefix
// table placed the own call.
struct MadeOf
{
    RulesInputs inputs;
    QString logFile;
    Station own;
};

bool sameStation(const Station& a, const Station& b)
{
    return a.entity == b.entity && a.continent == b.continent && a.dxcc == b.dxcc && a.cqZone == b.cqZone &&
           a.ituZone == b.ituZone;
}

// The rules made first while a RulesSpan lives, with what they were made of.
struct KeptRules
{
    int spans = 0;
    std::optional<std::pair<RulesInputs, Rules>> kept;
    // The rules made last by what they were made of, files included: the
    // next save makes the same rules of the same inputs, log file and own
    // station. A contest whose rules read its Cabrillo answers is not kept.
    std::optional<std::pair<MadeOf, Rules>> lastMade;
    // The station the prefix table places a call at, found first while the
    // span lives: the save places its contact's call before the store and
    // again after it, and the table stays as the save opened it.
    std::optional<std::pair<QString, Station>> located;
};

KeptRules& keptRules()
{
    static KeptRules k;
    return k;
}

// Where the prefix table places the own call. The place is a matter of the
// call and the table's contents alone: it is kept with the read of the
// table it was found in (held, so that no other read can take its place in
// memory) and found again only for another call or another read, which
// the table's open gives once its file changed.
Station placeOwnCall(const QString& ownCall)
{
    struct Placed
    {
        QString call;
        prefix::PrefixTable table;
        Station station;
    };
    // Never destroyed: the process ends without running destructors.
    static auto& placed = *new std::optional<Placed>;
    try {
        prefix::PrefixTable table;
        table.open(QStringLiteral("PREFIX.MDB"));
        if (placed && placed->call == ownCall && table.isOpen() && placed->table.isOpen()
            && table.records().data() == placed->table.records().data()
            && table.records().size() == placed->table.records().size())
            return placed->station;
        Station station = locate(table, ownCall);
        placed = Placed{ownCall, std::move(table), station};
        return station;
    } catch (const platform::RuntimeError&) {
        placed.reset();
        return {};
    }
}

// The log's file as its case search finds it. While the saves' kept
// connection is on the file by the very name given (which a save asks of
// the file once, see logstore::DataVersionSpan), the search would give that
// name itself: the name is the file's.
QString logFileNamed(const QString& logPath)
{
    const QString named = logPath.trimmed();
    if (!named.isEmpty() && logstore::keptLogWriterOn(named))
        return named;
    return platform::resolveCase(named);
}

Rules makeRules(const RulesInputs& inputs);
Rules makeRules(const QString& contestName, const QString& logPath) { return makeRules(rulesInputs(contestName, logPath)); }
Rules makeRules(const RulesInputs& inputs, const QString& logFile, const Station& located);

} // namespace

RulesSpan::RulesSpan() { ++keptRules().spans; }

RulesSpan::~RulesSpan()
{
    if (--keptRules().spans == 0) {
        keptRules().kept.reset();
        keptRules().located.reset();
    }
}

Rules activeRules(const QString& contestName, const QString& logPath)
{
    KeptRules& k = keptRules();
    if (k.spans == 0)
        return makeRules(contestName, logPath);
    RulesInputs inputs = rulesInputs(contestName, logPath);
    if (k.kept && k.kept->first == inputs)
        return k.kept->second;
    Rules r = makeRules(contestName, logPath);
    if (readsAnswers(r.contest))
        k.kept.reset();
    else
        k.kept = std::pair{std::move(inputs), r};
    return r;
}

namespace {

Rules makeRules(const RulesInputs& inputs)
{
    const auto& [contestName, logPath, loadedContest, loadedCabrilloName, ownCall, myEntity, myContinent, ownItuZone,
                 ownCqZone, ownState, ownCounty, ownGrid] = inputs;
    KeptRules& k = keptRules();
    // The contest is the inputs' own: rules kept for these inputs are of
    // one the rule book scores.
    const bool sameInputs = k.lastMade && k.lastMade->first.inputs == inputs;
    if (!sameInputs && contestOfLoaded(contestName, loadedContest, loadedCabrilloName) == Contest::None)
        return {};
    MadeOf made{inputs, logFileNamed(logPath), placeOwnCall(ownCall)};
    if (sameInputs && made.logFile == k.lastMade->first.logFile && sameStation(made.own, k.lastMade->first.own))
        return k.lastMade->second;
    Rules r = makeRules(inputs, made.logFile, made.own);
    if (readsAnswers(r.contest))
        k.lastMade.reset();
    else
        k.lastMade = std::pair{std::move(made), r};
    return r;
}

Rules makeRules(const RulesInputs& inputs, const QString& logFile, const Station& located)
{
    const auto& [contestName, logPath, loadedContest, loadedCabrilloName, ownCall, myEntity, myContinent, ownItuZone,
                 ownCqZone, ownState, ownCounty, ownGrid] = inputs;
    Rules r;
    r.contest = contestOfLoaded(contestName, loadedContest, loadedCabrilloName);
    if (r.contest == Contest::None)
        return r;
    r.key = logFile + QLatin1Char('|') + contestName.trimmed().toUpper() + QLatin1Char('|') + ownCall.trimmed().toUpper();
    r.own = located;
    if (r.own.entity.isEmpty())
        r.own.entity = myEntity;
    if (r.own.continent.isEmpty())
        r.own.continent = myContinent.trimmed().toUpper();
    // The side of the contest the published rules leave unsaid is scored
    // by the definition.
    if (!scoresOwnStation(r.contest, r.own))
        return {};
    r.ownItuZone = ownItuZone.trimmed().toUpper();
    r.ownCqZone = ownCqZone.trimmed().toUpper();
    r.ownLocation = ownState.trimmed().toUpper();
    r.ownCounty = ownCounty.trimmed().toUpper();
    r.ownGrid = ownGrid.trimmed().toUpper();
    r.ownCall = ownCall.trimmed().toUpper();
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

} // namespace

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

namespace {

// The LOG fields of the exchange columns, in the order of kExchangeColumns.
using ExchangeFieldNames = std::array<QString, std::size(kExchangeColumns)>;

ExchangeFieldNames exchangeFieldsNow()
{
    ExchangeFieldNames fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = ExchangeFields[static_cast<size_t>(kExchangeColumns[i])];
    return fields;
}

// What exchangeColumnsInForce finds while the exchange columns keep these
// fields (columnOfField and locationColumn over them).
ExchangeColumnsInForce columnsOfFields(const ExchangeFieldNames& fields)
{
    auto fieldOf = [&fields](int column) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (kExchangeColumns[i] == column)
                return fields[i];
        return QString();
    };
    auto columnOf = [&fields](const QString& field) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].trimmed().compare(field, Qt::CaseInsensitive) == 0)
                return kExchangeColumns[i];
        return 0;
    };
    ExchangeColumnsInForce columns;
    columns.zone = columnOf(QStringLiteral("CQZone"));
    columns.location = columnOf(QStringLiteral("Prefix"));
    for (size_t i = 0; !columns.location && i < fields.size(); ++i)
        if (!fields[i].trimmed().isEmpty())
            columns.location = kExchangeColumns[i];
    if (columns.zone)
        columns.zoneField = fieldOf(columns.zone).trimmed();
    if (columns.location)
        columns.locationField = fieldOf(columns.location).trimmed();
    for (const QString& field : fields) {
        const QString name = field.trimmed();
        if (!name.isEmpty() && !columns.fieldNames.contains(name, Qt::CaseInsensitive))
            columns.fieldNames << name;
    }
    auto at = [&columns](const QString& name) {
        for (qsizetype i = 0; i < columns.fieldNames.size(); ++i)
            if (columns.fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return qsizetype(-1);
    };
    for (size_t i = 0; i < fields.size(); ++i)
        columns.upperNames[i] = fields[i].trimmed().toUpper();
    if (columns.zone)
        columns.zoneAt = at(columns.zoneField);
    if (columns.location)
        columns.locationAt = at(columns.locationField);
    return columns;
}

} // namespace

const ExchangeColumnsInForce& exchangeColumnsInForce()
{
    static ExchangeFieldNames asked;
    static std::optional<ExchangeColumnsInForce> found;
    bool same = found.has_value();
    for (size_t i = 0; same && i < asked.size(); ++i)
        same = asked[i] == ExchangeFields[static_cast<size_t>(kExchangeColumns[i])];
    if (!same) {
        asked = exchangeFieldsNow();
        found = columnsOfFields(asked);
    }
    return *found;
}

namespace {

bool isAsciiSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

// The text in capitals, as toUpper() gives it: a text of plain ASCII
// without a small letter is that text already.
QString inCapitals(const QString& text)
{
    for (QChar ch : text)
        if (ch.unicode() >= 0x80 || (ch >= u'a' && ch <= u'z'))
            return text.toUpper();
    return text;
}

// The text of UTF-8 bytes trimmed and in capitals, as
// QString::fromUtf8(bytes).trimmed().toUpper() gives it: plain ASCII is
// made so straight from the bytes.
QString trimmedInCapitals(QByteArrayView bytes)
{
    bool small = false;
    for (char ch : bytes) {
        if (uchar(ch) >= 0x80)
            return QString::fromUtf8(bytes).trimmed().toUpper();
        small = small || (ch >= 'a' && ch <= 'z');
    }
    qsizetype begin = 0, end = bytes.size();
    while (begin < end && isAsciiSpace(bytes[begin]))
        ++begin;
    while (end > begin && isAsciiSpace(bytes[end - 1]))
        --end;
    QString text = QString::fromLatin1(bytes.sliced(begin, end - begin));
    if (small)
        for (QChar& ch : text)
            if (ch >= u'a' && ch <= u'z')
                ch = QChar(ch.unicode() - u'a' + u'A');
    return text;
}

// What a stored record reads as: call, band, entity and continent (only
// for a call the table does not place), mode, and the exchange fields in
// force (by their place in ExchangeColumnsInForce::fieldNames).
enum class RecordPart { Call, Band, Entity, Cont, Mode, QtcMark, QtcPartner, QtcCall, QtcSerial, Field };

// The WPX prefix is worked out only when the contest's credit reads it,
// the mode and the exchange fields only for a contest that reads them, the
// QTC marks (Prefix and user3) only for a contest that counts QTCs.
// place(c) places the contact's call (c.station), or leaves that to its
// caller; false when the table does not place the call, which then keeps
// the entity and continent stored with it.
template <typename Place, typename Text>
Contact contactOfRecord(Place&& place, const ExchangeColumnsInForce& columns, bool withPrefix, bool withFields,
                        bool withQtcs, Text&& text)
{
    Contact c;
    c.call = inCapitals(text(RecordPart::Call, 0));
    c.band = text(RecordPart::Band, 0);
    if (withQtcs) {
        // A QTC row names the own call as the sender of a sent series; the
        // partner is its receiver.
        const QString mark = inCapitals(text(RecordPart::QtcMark, 0));
        if (mark == QLatin1String("SQTC")) {
            c.qtc = Contact::Qtc::Sent;
            c.call = inCapitals(text(RecordPart::QtcPartner, 0));
        } else if (mark == QLatin1String("RQTC")) {
            c.qtc = Contact::Qtc::Received;
        }
        if (c.qtc != Contact::Qtc::None) {
            c.qtcCall = inCapitals(text(RecordPart::QtcCall, 0));
            c.qtcSerial = text(RecordPart::QtcSerial, 0);
        }
    }
    if (!place(c) && c.qtc == Contact::Qtc::None)
        c.station = {text(RecordPart::Entity, 0), text(RecordPart::Cont, 0).toUpper()};
    if (columns.zone && columns.zoneAt >= 0)
        c.zone = text(RecordPart::Field, int(columns.zoneAt));
    if (columns.location && columns.locationAt >= 0)
        c.location = text(RecordPart::Field, int(columns.locationAt));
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

// Whether the station the record gives has an entity (stationOf).
bool placesCall(const prefix::CountryRecord* rec) { return !QStringView(rec->Entity).trimmed().isEmpty(); }

// The records of a pass over a log are made contacts and counted in the
// order they are read, by a thread of their own while the pass reads and
// places the next records: they are handed over in batches, and a log of
// less than one batch is counted where it is read. A record comes as the
// bytes of its parts' texts with the record of the prefix table that
// placed its call (or none); the counting side makes the texts, the contact
// and its station, so that the two sides share no text and no allocation
// while they run. finish() gives the tally of every record added.
class OrderedTally
{
public:
    // How contactOfRecord reads the records of this pass.
    struct Reading
    {
        ExchangeColumnsInForce columns;
        bool withPrefix = false, withFields = false, withQtcs = false;
        int parts = 0; // the parts of a record: RecordPart's fixed ones, then the fields
        int fixedParts = 0;
    };

    OrderedTally(const Rules& rules, Reading reading) : rules_(rules), reading_(std::move(reading)) {}
    OrderedTally(const OrderedTally&) = delete;
    OrderedTally& operator=(const OrderedTally&) = delete;
    ~OrderedTally() { stop(); }

    // The text of the next part of the record being added, as UTF-8; a
    // part not given, or given as none, reads as no text.
    void part(QByteArrayView utf8)
    {
        batch_.spans.push_back({qsizetype(batch_.bytes.size()), utf8.size()});
        batch_.bytes.insert(batch_.bytes.end(), utf8.begin(), utf8.end());
    }
    void noPart() { batch_.spans.push_back({0, -1}); }
    // The bytes of a part given for the record being added; none for a
    // part not given or given as none.
    QByteArrayView partBytes(int part) const
    {
        const size_t at = batch_.recs.size() * size_t(reading_.parts) + size_t(part);
        if (at >= batch_.spans.size() || batch_.spans[at].size < 0)
            return {};
        return QByteArrayView(batch_.bytes.data() + batch_.spans[at].at, batch_.spans[at].size);
    }
    // Ends the record, its parts given in their order.
    void endRecord(const prefix::CountryRecord* rec)
    {
        batch_.spans.resize(size_t(reading_.parts) * (batch_.recs.size() + 1), Span{0, -1});
        batch_.recs.push_back(rec);
        if (batch_.recs.size() == kBatch)
            hand();
    }

    Tally finish()
    {
        if (worker_.joinable())
            hand();
        else
            count(batch_);
        stop();
        if (failure_)
            std::rethrow_exception(failure_);
        return std::move(tally_);
    }

private:
    static constexpr size_t kBatch = 512;
    static constexpr size_t kQueued = 8;

    struct Span
    {
        qsizetype at, size; // size -1: no text
    };
    struct Batch
    {
        // A buffer that keeps its room when emptied: a batch handed back
        // is filled again without growing anew.
        std::vector<char> bytes;
        std::vector<Span> spans; // `parts` a record
        std::vector<const prefix::CountryRecord*> recs;
        void clear()
        {
            bytes.clear();
            spans.clear();
            recs.clear();
        }
    };

    void count(const Batch& batch)
    {
        const Reading& r = reading_;
        for (size_t i = 0; i < batch.recs.size(); ++i) {
            const Span* spans = batch.spans.data() + i * size_t(r.parts);
            const prefix::CountryRecord* rec = batch.recs[i];
            auto place = [&](Contact& c) {
                const bool placed = rec && placesCall(rec);
                // A QTC row keeps no stored place: it has the record's
                // station even where that names no entity.
                if (rec && (placed || c.qtc != Contact::Qtc::None)) {
                    auto known = stations_.constFind(rec);
                    if (known == stations_.constEnd())
                        known = stations_.insert(rec, stationOf(rec));
                    c.station = *known;
                }
                return placed;
            };
            const Contact c = contactOfRecord(place, r.columns, r.withPrefix, r.withFields, r.withQtcs,
                                              [&](RecordPart part, int at) {
                                                  const Span s = spans[part == RecordPart::Field ? r.fixedParts + at : int(part)];
                                                  if (s.size < 0)
                                                      return QString();
                                                  const char* bytes = batch.bytes.data() + s.at;
                                                  // A call is new nearly every record; a band, zone or
                                                  // mode is one of a few.
                                                  if (part == RecordPart::Call || part == RecordPart::QtcPartner ||
                                                      part == RecordPart::QtcCall)
                                                      return QString::fromUtf8(bytes, s.size).trimmed();
                                                  return shortText(bytes, s.size);
                                              });
            tally_.add(rules_, c);
        }
    }

    // The trimmed text of a part's bytes: a short one is made once for the
    // pass and shared after that.
    QString shortText(const char* bytes, qsizetype size)
    {
        if (size > 7)
            return QString::fromUtf8(bytes, size).trimmed();
        quint64 key = quint64(size) << 56;
        for (qsizetype i = 0; i < size; ++i)
            key |= quint64(quint8(bytes[i])) << (8 * i);
        auto known = shortTexts_.constFind(key);
        if (known == shortTexts_.constEnd())
            known = shortTexts_.insert(key, QString::fromUtf8(bytes, size).trimmed());
        return *known;
    }

    void hand()
    {
        if (batch_.recs.empty())
            return;
        if (!worker_.joinable() && !inline_) {
            try {
                worker_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the records are counted here.
                inline_ = true;
            }
        }
        if (inline_) {
            count(batch_);
            batch_.clear();
            return;
        }
        Batch next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            roomFree_.wait(lock, [this] { return queue_.size() < kQueued; });
            queue_.push_back(std::move(batch_));
            if (!spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        batchReady_.notify_one();
        next.clear();
        batch_ = std::move(next);
    }

    void run()
    {
        for (;;) {
            Batch batch;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                batchReady_.wait(lock, [this] { return !queue_.empty() || closed_; });
                if (queue_.empty())
                    return;
                batch = std::move(queue_.front());
                queue_.pop_front();
            }
            roomFree_.notify_one();
            if (!failure_) {
                try {
                    count(batch);
                } catch (...) {
                    failure_ = std::current_exception();
                }
            }
            // The batch's buffers serve the reading side again.
            std::lock_guard<std::mutex> lock(mutex_);
            spare_.push_back(std::move(batch));
        }
    }

    // Counts what was handed over and ends the thread.
    void stop()
    {
        if (!worker_.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        batchReady_.notify_one();
        worker_.join();
    }

    const Rules& rules_;
    const Reading reading_;
    Tally tally_;
    Batch batch_;
    // The station of each record met, made once for the pass.
    QHash<const prefix::CountryRecord*, Station> stations_;
    // The texts shortText made, by their bytes and length.
    QHash<quint64, QString> shortTexts_;
    std::mutex mutex_;
    std::condition_variable batchReady_, roomFree_;
    std::deque<Batch> queue_;
    std::vector<Batch> spare_;
    bool closed_ = false;
    bool inline_ = false; // counted where they are read: no thread could be started
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace

Contact recordContact(const prefix::PrefixTable& table, const std::function<QVariant(const QString&)>& field,
                      bool withPrefix, bool withFields, bool withQtcs)
{
    const ExchangeColumnsInForce columns = exchangeColumnsInForce();
    auto place = [&table](Contact& c) {
        c.station = locate(table, c.call);
        return !c.station.entity.isEmpty();
    };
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
        case RecordPart::QtcCall: name = QStringLiteral("info2"); break;
        case RecordPart::QtcSerial: name = QStringLiteral("info3"); break;
        case RecordPart::Field: name = columns.fieldNames.value(at); break;
        }
        return conv::Nz(field(name)).trimmed();
    });
}

const Station& TableStations::of(const prefix::CountryRecord* rec)
{
    static const Station none;
    if (!rec)
        return none;
    auto it = made_.find(rec);
    if (it == made_.end())
        it = made_.insert(rec, stationOf(rec));
    return *it;
}

Contact recordContact(const prefix::PrefixTable& table, const RecordValues& values,
                      const ExchangeColumnsInForce& columns, bool withPrefix, bool withFields, bool withQtcs,
                      TableStations* stations)
{
    // As locate places the call, the station of the record found made once.
    auto place = [&table, stations](Contact& c) {
        if (!stations) {
            c.station = locate(table, c.call);
        } else {
            const QString trimmed = c.call.trimmed();
            c.station = trimmed.isEmpty() || !table.isOpen() ? Station()
                                                              : stations->of(callentity::lookUp(table, trimmed).rec);
        }
        return !c.station.entity.isEmpty();
    };
    auto textOf = [](const QVariant* value) { return value ? conv::Nz(*value).trimmed() : QString(); };
    return contactOfRecord(place, columns, withPrefix, withFields, withQtcs, [&](RecordPart part, int at) {
        switch (part) {
        case RecordPart::Call: return textOf(values.call);
        case RecordPart::Band: return textOf(values.band);
        case RecordPart::Entity: return textOf(values.entity);
        case RecordPart::Cont: return textOf(values.cont);
        case RecordPart::Mode: return textOf(values.mode);
        case RecordPart::QtcMark: return textOf(values.qtcMark);
        case RecordPart::QtcPartner: return textOf(values.qtcPartner);
        case RecordPart::QtcCall: return textOf(values.qtcCall);
        case RecordPart::QtcSerial: return textOf(values.qtcSerial);
        case RecordPart::Field: break;
        }
        return textOf(at >= 0 && size_t(at) < values.fields.size() ? values.fields[size_t(at)] : nullptr);
    });
}

namespace {

// Thrown out of a pass over a log that is asked to stop part-way.
struct TallyStopped
{
};

// The tally of the log open on db by the rules, with these exchange
// columns and this prefix table (closed: the records keep the places
// stored with them). With stop, the pass stops part-way once it is set
// (TallyStopped). Errors of the database layer pass on.
Tally tallyOfLogIn(const Rules& rules, const ExchangeColumnsInForce& columns, const prefix::PrefixTable& table,
                   platform::Database& db, const std::atomic<bool>* stop)
{
    // One read of the fields the contacts are scored by, each record's
    // values found by their place; the fields are named once for the
    // pass, not record by record.
    // The fixed parts first, then the exchange fields in force.
    constexpr int kFixedParts = 9;
    QStringList partNames{QStringLiteral("Call"),  QStringLiteral("Band"),  QStringLiteral("Entity"),
                          QStringLiteral("Cont"),  QStringLiteral("Mode"),  QStringLiteral("Prefix"),
                          QStringLiteral("user3"), QStringLiteral("info2"), QStringLiteral("info3")};
    partNames += columns.fieldNames;
    const int kParts = int(partNames.size());
    auto textOf = [](const QVariant& v) { return conv::Nz(v).trimmed(); };
    const bool withPrefix = readsPrefix(rules.contest);
    const bool withFields = readsFields(rules.contest);
    const bool withQtcs = readsQtcs(rules.contest);
    const OrderedTally::Reading reading{columns, withPrefix, withFields, withQtcs, kParts, kFixedParts};
    std::optional<OrderedTally> pass(std::in_place, rules, reading);
    // The parts a contact is made of (contactOfRecord): the others are
    // not read.
    std::vector<bool> needed(size_t(kParts), false);
    for (RecordPart part : {RecordPart::Call, RecordPart::Band, RecordPart::Entity, RecordPart::Cont})
        needed[size_t(part)] = true;
    needed[size_t(RecordPart::Mode)] = withFields;
    for (RecordPart part : {RecordPart::QtcMark, RecordPart::QtcPartner, RecordPart::QtcCall, RecordPart::QtcSerial})
        needed[size_t(part)] = withQtcs;
    for (qsizetype i = 0; i < columns.fieldNames.size(); ++i)
        needed[size_t(kFixedParts + i)] = withFields || i == columns.zoneAt || i == columns.locationAt;
    // The record of the table that places the call of the record being
    // added, as contactOfRecord names the call (the partner of a sent
    // QTC series).
    auto placing = [&]() -> const prefix::CountryRecord* {
        if (!table.isOpen())
            return nullptr;
        auto text = [&](RecordPart part) { return trimmedInCapitals(pass->partBytes(int(part))); };
        QString call = text(RecordPart::Call);
        if (withQtcs && text(RecordPart::QtcMark) == QLatin1String("SQTC"))
            call = text(RecordPart::QtcPartner);
        return call.isEmpty() ? nullptr : callentity::lookUp(table, call).rec;
    };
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
        // A part the contacts are not made of is not read.
        const int column = needed[size_t(p)] ? columnNamed(partNames[p]) : -1;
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
    // Each part as its stored bytes where the record stores it as text,
    // else as the text of its value.
    auto stopWhenAsked = [stop] {
        if (stop && stop->load(std::memory_order_relaxed))
            throw TallyStopped{};
    };
    auto addRow = [&](const platform::StoredRow& row) {
        stopWhenAsked();
        for (int p = 0; p < kParts; ++p) {
            const auto at = size_t(p);
            if (!needed[at] || placeOf[at] < 0) {
                pass->noPart();
                continue;
            }
            if (textField[at]) {
                const platform::StoredValue stored = row.read(placeOf[at]);
                if (stored.kind == platform::StoredValue::Text) {
                    pass->part(stored.bytes);
                    continue;
                }
            }
            pass->part(textOf(row.value(placeOf[at], fields[columnOf[at]])).toUtf8());
        }
        pass->endRecord(placing());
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
        pass.emplace(rules, reading);
        read = db.eachStoredRow(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(selected.join(QLatin1String(", ")), logTable, nr), {},
            addRow);
    }
    if (!read) {
        // The common read gives each part's value at the part's own
        // place (Null for a field the log lacks).
        pass.emplace(rules, reading);
        db.forEachRecord(QStringLiteral("LOG"), partNames, QStringLiteral("NR"), [&](const QVariantList& values) {
            stopWhenAsked();
            for (int p = 0; p < kParts; ++p)
                pass->part(textOf(values[qsizetype(p)]).toUtf8());
            pass->endRecord(placing());
        });
    }
    return pass->finish();
}

} // namespace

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
        t = tallyOfLogIn(rules, exchangeColumnsInForce(), table, db, nullptr);
        t.key = rules.key;
    } catch (const platform::RuntimeError&) {
        t.clear();
    }
    return t;
}

namespace {

// A file as it stands on the disk: which file it is, its size and its time.
struct FileStanding
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modifiedNs = -1;
    bool operator==(const FileStanding&) const = default;
};

std::optional<FileStanding> standingOf(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStanding{st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool sameRules(const Rules& a, const Rules& b)
{
    return a.contest == b.contest && sameStation(a.own, b.own) && a.key == b.key && a.ownItuZone == b.ownItuZone &&
           a.ownCqZone == b.ownCqZone && a.ownLocation == b.ownLocation && a.ownCounty == b.ownCounty &&
           a.ownGrid == b.ownGrid && a.ownAnswers == b.ownAnswers;
}

bool sameColumns(const ExchangeColumnsInForce& a, const ExchangeColumnsInForce& b)
{
    return a.zone == b.zone && a.location == b.location && a.zoneField == b.zoneField &&
           a.locationField == b.locationField && a.fieldNames == b.fieldNames && a.zoneAt == b.zoneAt &&
           a.locationAt == b.locationAt;
}

// The tally of one log made on a thread of its own, by rules and exchange
// columns fixed when it begins, with a prefix table opened on the
// program's thread (searched by this thread alone, its last search kept
// to itself) and a read-only connection that the thread opens, reads and
// closes while the program's thread waits for it to (the database layer
// keeps one list of every connection). Writes to the file from the moment
// before its read begins are reported (FileWrites, on the program's
// thread). A close of the program's connections to the file stops the
// read first (Database::OtherThreadGuard); such a tally is not taken.
class TallyAhead
{
public:
    TallyAhead(Rules rules, ExchangeColumnsInForce columns, prefix::PrefixTable table, QString file, QString canonical)
        : rules_(std::move(rules)), columns_(std::move(columns)), table_(std::move(table)), file_(std::move(file)),
          canonical_(std::move(canonical))
    {
        table_.keepOwnLastSearch();
    }
    TallyAhead(const TallyAhead&) = delete;
    TallyAhead& operator=(const TallyAhead&) = delete;
    ~TallyAhead() { end(); }

    // Opens the file on the thread and begins the read; false when it
    // could not be opened.
    bool begin()
    {
        thread_ = std::thread([this] { run(); });
        bool opened = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return openAnswered_; });
            opened = opened_;
        }
        if (!opened) {
            thread_.join();
            return false;
        }
        // The connection is open (which may make its journal files): what
        // is written from now on comes after the read's beginning.
        writes_.watch(canonical_);
        writes_.written();
        writes_.settle();
        standing_ = standingOf(canonical_);
        {
            std::lock_guard lock(mutex_);
            readWanted_ = true;
        }
        changed_.notify_all();
        guard_ = std::make_unique<platform::Database::OtherThreadGuard>([this] { stopReading(); });
        return true;
    }

    const Rules& rules() const { return rules_; }
    const ExchangeColumnsInForce& columns() const { return columns_; }
    const prefix::PrefixTable& table() const { return table_; }
    const QString& canonical() const { return canonical_; }

    // Waits for the tally; nothing when it was not made whole or its file
    // may have been written or replaced since the read began.
    std::optional<Tally> take()
    {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return done_; });
        }
        std::optional<Tally> t;
        if (!stopped_.load() && tally_ && !writes_.written() && standing_ && standingOf(canonical_) == standing_)
            t = std::move(tally_);
        end();
        return t;
    }

    // Waits until the read has ended.
    void waitRead()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

    // Stops a read part-way, and the thread with it; the program's thread
    // waits while the thread closes its connection.
    void end()
    {
        if (!thread_.joinable())
            return;
        stopped_.store(true);
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
        guard_.reset();
        writes_.stop();
    }

private:
    // The read stops part-way; returns once the thread runs no statement.
    void stopReading()
    {
        stopped_.store(true);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }

    void run()
    {
        std::optional<platform::Database> db;
        try {
            db.emplace(file_, platform::OpenOptions{false, false, true});
        } catch (const std::exception&) {
            db.reset();
        }
        {
            std::lock_guard lock(mutex_);
            opened_ = db.has_value();
            openAnswered_ = true;
        }
        changed_.notify_all();
        if (!db)
            return;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return readWanted_ || released_; });
        }
        std::optional<Tally> made;
        if (!stopped_.load()) {
            try {
                made = tallyOfLogIn(rules_, columns_, table_, *db, &stopped_);
                made->key = rules_.key;
            } catch (...) {
                made.reset();
            }
        }
        {
            std::unique_lock lock(mutex_);
            tally_ = std::move(made);
            done_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        }
        db.reset();
    }

    const Rules rules_;
    const ExchangeColumnsInForce columns_;
    prefix::PrefixTable table_;
    const QString file_, canonical_;
    platform::FileWrites writes_;
    std::optional<FileStanding> standing_;
    std::unique_ptr<platform::Database::OtherThreadGuard> guard_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool openAnswered_ = false, opened_ = false, readWanted_ = false, done_ = false, released_ = false;
    std::atomic<bool> stopped_{false};
    std::optional<Tally> tally_;
};

std::unique_ptr<TallyAhead>& tallyAhead()
{
    static std::unique_ptr<TallyAhead> ahead;
    static const bool cleanup = [] {
        // The thread closes its connection while Qt is still there.
        qAddPostRoutine(endTallyAhead);
        return true;
    }();
    (void)cleanup;
    return ahead;
}

bool& aheadShown()
{
    static bool shown = false;
    return shown;
}

} // namespace

bool startTallyAhead(const TallyInputs& expected, prefix::PrefixTable table)
{
    endTallyAhead();
    const RulesInputs inputs{expected.contestName, expected.logPath,    expected.loadedContest, expected.loadedCabrilloName,
                             expected.ownCall,     expected.myEntity,   expected.myContinent,   expected.ownItuZone,
                             expected.ownCqZone,   expected.ownState,   expected.ownCounty,     expected.ownGrid};
    // A log on a server has no file to watch; rules that read the stored
    // Cabrillo answers read a file that is not watched either.
    const QString named = expected.logPath.trimmed();
    if (named.isEmpty() || platform::pg::isServerAddress(named) || !table.isOpen())
        return false;
    Rules rules = makeRules(inputs);
    if (rules.contest == Contest::None || readsAnswers(rules.contest))
        return false;
    const QString file = platform::resolveCase(named);
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    ExchangeFieldNames fields;
    std::copy(expected.exchangeFields.begin(), expected.exchangeFields.end(), fields.begin());
    auto ahead = std::make_unique<TallyAhead>(std::move(rules), columnsOfFields(fields), std::move(table), file, canonical);
    if (!ahead->begin())
        return false;
    tallyAhead() = std::move(ahead);
    return true;
}

void endTallyAhead() { tallyAhead().reset(); }

bool tallyAheadWasShown() { return aheadShown(); }

bool waitForTallyAhead()
{
    if (!tallyAhead())
        return false;
    tallyAhead()->waitRead();
    return true;
}

bool followLogAtStart(Kestrion& k)
{
    aheadShown() = false;
    std::unique_ptr<TallyAhead> ahead = std::move(tallyAhead());
    if (!ahead)
        return followLog(k);
    const QString log = k.UsingDataBase->text();
    const Rules rules = activeRules(contestBox(k), log);
    if (rules.contest == Contest::None)
        return false;
    // The same rules with the same columns, of the same file, with the
    // same read of the prefix table.
    std::optional<Tally> made;
    if (sameRules(ahead->rules(), rules) && sameColumns(ahead->columns(), exchangeColumnsInForce()) &&
        QFileInfo(platform::resolveCase(log.trimmed())).canonicalFilePath() == ahead->canonical()) {
        try {
            prefix::PrefixTable now;
            now.open(QStringLiteral("PREFIX.MDB"));
            if (now.records().data() == ahead->table().records().data())
                made = ahead->take();
        } catch (const platform::RuntimeError&) {
        }
    }
    ahead.reset();
    if (made) {
        RuleBookTally = std::move(*made);
        aheadShown() = true;
    } else {
        RuleBookTally = tallyOfLog(rules, log);
    }
    showLine(k, lineOf(RuleBookTally));
    return true;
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
    case Box::PPower: return line.bonus;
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

namespace {

// The multiplier box's caption of a line: made again only when what it is
// made of (the contest and its multipliers by kind, the power factor)
// differs from the line it was made for last. The save shows its line twice
// with the same multipliers, and every contact shows a new line.
const QString& partsCaption(const ScoreLine& line)
{
    struct Made
    {
        Contest contest = Contest::None;
        std::array<int, KindCount> byKind{};
        double factor = 0;
        QString text;
    };
    static Made made;
    static bool any = false;
    if (!any || made.contest != line.contest || made.byKind != line.byKind || made.factor != line.factor) {
        made.contest = line.contest;
        made.byKind = line.byKind;
        made.factor = line.factor;
        made.text = partsOf(line);
        any = true;
    }
    return made.text;
}

} // namespace

void showLine(Kestrion& k, const ScoreLine& line)
{
    using rescan::Box;
    // A box that holds its number as it was given keeps it: giving the same
    // text again lays the box out anew (the save shows the line twice).
    const auto show = [](QLineEdit* box, const QString& text) {
        if (!ui::holdsAsGiven(box, text))
            ui::giveText(box, text);
    };
    // Each box's text as lineText gives it, made again only when its number
    // differs from the one it was made of last: the save shows the same line
    // twice, and most boxes keep their number from one contact to the next.
    static constexpr Box shown[] = {Box::TotalPoints, Box::TotalMult, Box::CQZ,  Box::MCont,
                                    Box::PPower,      Box::PMult,     Box::ITUZ, Box::TotalScore};
    static std::array<std::optional<std::pair<double, QString>>, std::size(shown)> made;
    const auto text = [&line](size_t at) -> const QString& {
        const double n = *lineNumber(line, shown[at]);
        if (!made[at] || made[at]->first != n)
            made[at] = std::pair{n, boxText(n)};
        return made[at]->second;
    };
    k.TotalPoints->setCaption(text(0));
    show(k.TotalMult, text(1));
    MultTotal = line.multipliers;
    k.MultParts->setCaption(partsCaption(line));
    k.CQZ->setCaption(text(2));
    k.MCont->setCaption(text(3));
    show(k.PPower, text(4));
    show(k.PMult, text(5));
    k.ITUZ->setCaption(text(6));
    k.TotalScore->setCaption(text(7));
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

bool followAddedRecord(Kestrion& k, const std::function<QVariant(const QString&)>& field)
{
    const QString log = k.UsingDataBase->text();
    const Rules rules = activeRules(contestBox(k), log);
    if (rules.contest == Contest::None)
        return false;
    // A tally of another log, contest or station is no base to add to.
    if (RuleBookTally.key.isEmpty() || RuleBookTally.key != rules.key)
        return followLog(k);
    prefix::PrefixTable table;
    try {
        table.open(QStringLiteral("PREFIX.MDB"));
    } catch (const platform::RuntimeError&) {
        // Without the table the record keeps the place stored with it.
    }
    RuleBookTally.add(rules, recordContact(table, field, readsPrefix(rules.contest), readsFields(rules.contest),
                                           readsQtcs(rules.contest)));
    showLine(k, lineOf(RuleBookTally));
    return true;
}

bool followTalliedLog(Kestrion& k)
{
    // The start scored the log anew: no tally made ahead is shown.
    aheadShown() = false;
    const Rules rules = activeRules(contestBox(k), k.UsingDataBase->text());
    if (rules.contest == Contest::None)
        return false;
    if (RuleBookTally.key.isEmpty() || RuleBookTally.key != rules.key)
        RuleBookTally = tallyOfLog(rules, k.UsingDataBase->text());
    showLine(k, lineOf(RuleBookTally));
    return true;
}

bool followNewAnswers(Kestrion& k)
{
    if (RuleBookTally.key.isEmpty())
        return false;
    const Rules rules = activeRules(contestBox(k), k.UsingDataBase->text());
    if (rules.contest == Contest::None || !readsAnswers(rules.contest) || RuleBookTally.key == rules.key)
        return false;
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
    c.call = inCapitals(QsoCols[4].trimmed());
    if (c.call.isEmpty() && entry)
        c.call = entry->ECall->text().trimmed().toUpper();
    c.band = QsoCols[1].trimmed();
    c.station = place(c.call);
    if (c.station.entity.isEmpty())
        c.station = {QsoCols[25].trimmed(), QsoCols[51].trimmed().toUpper()};
    const ExchangeColumnsInForce& columns = exchangeColumnsInForce();
    c.zone = column(columns.zone);
    c.location = column(columns.location);
    c.prefix = callentity::wpxPrefix(c.call);
    c.mode = QsoCols[3].trimmed();
    for (size_t i = 0; i < std::size(kExchangeColumns); ++i) {
        const QString& name = columns.upperNames[i];
        if (name.isEmpty() || c.fields.contains(name))
            continue;
        if (const QString text = column(kExchangeColumns[i]); !text.isEmpty())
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
    return scoreEntryBy(k, keep, activeRules(contestBox(k), k.UsingDataBase->text()), [](const QString& call) {
        KeptRules& kept = keptRules();
        if (kept.spans == 0)
            return locate(call);
        if (!kept.located || kept.located->first != call)
            kept.located = std::pair{call, locate(call)};
        return kept.located->second;
    });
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
