#include "interchange/adif/ImportScoring.h"
#include "interchange/adif/ImportStation.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/MemberCheck.h"
#include "contest/lookup/RecentCalls.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/rescan/RescanSteps.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/MainWindowState.h"
#include "interchange/adif/ImportScorer.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "ui/Form.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>

namespace adifimport {

namespace {

class ComboRecentCalls : public recentcalls::List
{
public:
    explicit ComboRecentCalls(ui::ComboBox* box) : box_(box) {}
    int count() override { return box_->ListCount(); }
    QString item(int index) override { return box_->List(index); }
    void add(const QString& text) override { box_->AddItem(text); }
    void setItem(int index, const QString& text) override { box_->setItemText(index, text); }
    void setText(const QString& text) override { box_->setText(text); }

private:
    ui::ComboBox* box_;
};

importscorer::Record recordOf(const Row& row)
{
    // The column names made once: the record is read for every record an
    // import scores.
    enum Column { Call, Band, Mode, CQzone, Zone, Entity, Prefix, Pref, County, NPrefix, Grid, Info, Cont, Freq,
                  Pts, Dupe, Invalid, Columns };
    static const QString names[Columns] = {
        QStringLiteral("Call"),   QStringLiteral("Band"),    QStringLiteral("Mode"),   QStringLiteral("CQzone"),
        QStringLiteral("Zone"),   QStringLiteral("Entity"),  QStringLiteral("Prefix"), QStringLiteral("Pref"),
        QStringLiteral("County"), QStringLiteral("NPrefix"), QStringLiteral("Grid"),   QStringLiteral("Info"),
        QStringLiteral("Cont"),   QStringLiteral("Freq"),    QStringLiteral("PTS"),    QStringLiteral("Dupe"),
        QStringLiteral("invalid")};
    namespace at = rowplace;
    // Where the last row held each column, first the places a record's row
    // keeps them in.
    static thread_local qsizetype places[Columns] = {at::Call,   at::Band,   at::Mode, at::CqZone, at::Zone, at::Entity,
                                              at::Prefix, at::Pref,   at::County, at::None, at::Grid, at::None,
                                              at::Cont,   at::Freq,   at::Pts,  at::None,   at::None};
    importscorer::Record r;
    const auto t = [&](Column c) { return row.textFound(names[c], places[c]); };
    r.call = t(Call);
    r.band = t(Band);
    r.mode = t(Mode);
    r.cqZone = t(CQzone);
    r.zone = t(Zone);
    r.entity = t(Entity);
    r.prefix = t(Prefix);
    r.pref = t(Pref);
    r.county = t(County);
    r.nPrefix = t(NPrefix);
    r.grid = t(Grid);
    r.info = t(Info);
    r.cont = t(Cont);
    r.freq = t(Freq);
    const QVariant pts = row.getFound(names[Pts], places[Pts]);
    if (!pts.isNull())
        r.pts = pts.toDouble();
    r.dupe = row.getFound(names[Dupe], places[Dupe]).toBool();
    r.invalid = row.getFound(names[Invalid], places[Invalid]).toBool();
    return r;
}

QVariant variantOf(const importscorer::Field& f) { return f ? QVariant(*f) : QVariant(); }

}  // namespace

importscorer::Hooks mainWindowHooks(Kestrion& k)
{
    using rescan::Box;
    importscorer::Hooks h;
    h.box = [&k](Box b) { return rescan::boxOf(k, b); };
    h.setBox = [&k](Box b, const QString& t) { rescan::setBoxOf(k, b, t); };
    h.multTotal = [] { return MultTotal; };
    h.checkK = rescan::guarded([&k](const QString& c) { return k.CheckK(c); });
    h.checkVe = rescan::guarded([&k](const QString& c) { return k.CheckVe(c); });
    h.checkVK = rescan::guarded([&k](const QString& c) { return k.CheckVK(c); });
    h.checkJA = rescan::guarded([&k](const QString& c) { return k.CheckJA(c); });
    h.checkMem1 = [&k](const importscorer::Record& r) {
        membercheck::Record m;
        m.Prefix = variantOf(r.prefix);
        m.Info = variantOf(r.info);
        m.Cont = variantOf(r.cont);
        m.Call = variantOf(r.call);
        m.Band = variantOf(r.band);
        m.Mode = variantOf(r.mode);
        try {
            return k.checkMemberOf(m);
        } catch (const std::exception&) {
            return QString();
        }
    };
    h.whatBand = [&k](const QString& band) { k.countBand(band); };
    h.getPre = [&k](const QString& call) { k.GetPre(call); };
    // The import's own Escape test follows the scoring and ends the run.
    h.sendBox = [&k] { return k.SendBox->text(); };
    h.processEvents = [] { StationBand::turn([] { QCoreApplication::processEvents(); }); };
    h.contestName = [&k] { return k.ContestCombo->Text(); };
    return h;
}

void pushRecentCall(Kestrion& k, const QString& call)
{
    ComboRecentCalls list(k.LastCont);
    recentcalls::push(list, call);
}

namespace {

// The list as pushAll writes it: the entries written quietly, then told to
// the box, its list and its completer as one change of the rows written,
// before the box's own text is set. What they hold afterwards is what
// entry-by-entry writes leave, and the box's text changes (and is heard)
// as often; each listener takes the entries in one go instead of thirteen.
class QuietlyWrittenRecentCalls : public ComboRecentCalls
{
public:
    explicit QuietlyWrittenRecentCalls(ui::ComboBox* box) : ComboRecentCalls(box), box_(box) {}
    ~QuietlyWrittenRecentCalls() override { announce(); }
    void setItem(int index, const QString& text) override
    {
        {
            const QSignalBlocker quiet(box_->model());
            ComboRecentCalls::setItem(index, text);
        }
        first_ = first_ < 0 ? index : std::min(first_, index);
        last_ = std::max(last_, index);
    }
    void setText(const QString& text) override
    {
        announce();
        ComboRecentCalls::setText(text);
    }

private:
    void announce()
    {
        if (first_ < 0)
            return;
        QAbstractItemModel* model = box_->model();
        const int column = box_->modelColumn();
        const QModelIndex root = box_->rootModelIndex();
        const QModelIndex from = model->index(first_, column, root);
        const QModelIndex to = model->index(last_, column, root);
        first_ = last_ = -1;
        emit model->dataChanged(from, to, {Qt::DisplayRole, Qt::EditRole});
    }
    ui::ComboBox* box_;
    int first_ = -1;
    int last_ = -1;
};

} // namespace

void pushRecentCalls(Kestrion& k, const std::deque<QString>& calls)
{
    QuietlyWrittenRecentCalls list(k.LastCont);
    recentcalls::pushAll(list, calls);
}

namespace {

// The rules of the open log's contest, worked out once for a contest, log
// and station (they look the station up in the country table). The contest
// and log as the main window's boxes name them (`contest`, `log`).
const rulebook::Rules& rulesOf(const QString& contest, const QString& log)
{
    // What they were worked out for, compared piece by piece (asked for
    // every record an import scores).
    static QString key[5];
    static bool known = false;
    static rulebook::Rules rules;
    const QString now[5] = {contest, log, OwnCall, LoadedContest, LoadedCabrilloName};
    if (!known || !std::equal(std::begin(now), std::end(now), std::begin(key))) {
        rules = rulebook::activeRules(now[0], now[1]);
        std::copy(std::begin(now), std::end(now), std::begin(key));
        known = true;
    }
    return rules;
}

// The rules of a contest the rule book scores, with the tally made this
// log's (built from the log when it is another's); nullptr for any other
// contest. A run's scoring reads the boxes through the run.
const rulebook::Rules* logTally(Kestrion& k, ScoringRun* run = nullptr)
{
    const QString& log = run ? run->logText(k) : k.UsingDataBase->text();
    const rulebook::Rules& rules = rulesOf(run ? run->contestText(k) : k.ContestCombo->Text(), log);
    if (rules.contest == rulebook::Contest::None)
        return nullptr;
    if (RuleBookTally.key != rules.key)
        RuleBookTally = rulebook::tallyOfLog(rules, log);
    return &rules;
}

// Adds the record to the log's tally, whose line the score boxes then show
// in place of the import's own sums; what the record added, nothing when
// the rule book does not score the contest.
std::optional<rulebook::Tally::Added> tallyRecord(Kestrion& k, const ScoredRecord& record)
{
    const rulebook::Rules* rules = logTally(k, record.run);
    if (!rules)
        return std::nullopt;
    static const prefix::PrefixTable none;
    const Row& row = record.row;
    // The columns the tally asks for most, looked for first where a
    // record's row keeps them.
    const auto field = [&row](const QString& name) {
        namespace at = rowplace;
        static const std::pair<QLatin1StringView, qsizetype> places[] = {
            {QLatin1StringView("Call"), at::Call}, {QLatin1StringView("Band"), at::Band},
            {QLatin1StringView("Entity"), at::Entity}, {QLatin1StringView("Cont"), at::Cont},
            {QLatin1StringView("CQzone"), at::CqZone}};
        for (const auto& [column, place] : places)
            if (name.size() == column.size() && name.compare(column, Qt::CaseInsensitive) == 0)
                return row.get(name, place);
        return row.get(name);
    };
    // The tally alone reads the contact, and only CQ WPX's credit its prefix.
    const rulebook::Tally::Added added =
        RuleBookTally.add(*rules, rulebook::recordContact(record.countries ? *record.countries : none, field,
                                                          rulebook::readsPrefix(rules->contest),
                                                          rulebook::readsFields(rules->contest)));
    if (record.run)
        record.run->lineChanged(rulebook::lineOf(RuleBookTally));
    else
        rulebook::showLine(k, rulebook::lineOf(RuleBookTally));
    return added;
}

}  // namespace

void showRuleBookScore(Kestrion& k)
{
    if (logTally(k))
        rulebook::showLine(k, rulebook::lineOf(RuleBookTally));
}

void forgetRuleBookTally() { RuleBookTally.key.clear(); }

namespace {

// Contacts counted on the band boxes at once.
constexpr size_t kBandCountsShownEvery = 64;
// The least time between a whole event turn of an import and a turn of
// its scoring's own.
constexpr qint64 kEventTurnEveryMs = 10;

// When an import last turned the whole event loop: its window's turns and
// its scoring's own.
QElapsedTimer& lastEventTurn()
{
    static QElapsedTimer turned;
    return turned;
}

} // namespace

void noteEventTurn() { lastEventTurn().start(); }

bool eventTurnDue() { return !lastEventTurn().isValid() || lastEventTurn().elapsed() >= kEventTurnEveryMs; }

ScoringRun::~ScoringRun()
{
    show();
    showLine();
}

void ScoringRun::add(const QString& band, bool rescanning) { pending_.emplace_back(band, rescanning); }

size_t ScoringRun::countable() const
{
    if (!stored_)
        return pending_.size();
    return size_t(std::clamp<qint64>(*stored_ - counted_, 0, qint64(pending_.size())));
}

void ScoringRun::endCountingStored(qint64 contacts)
{
    stored_ = contacts;
    show();
    pending_.clear();
}

void ScoringRun::showEverySoOften()
{
    if (countable() >= kBandCountsShownEvery)
        show();
}

void ScoringRun::show()
{
    const size_t n = countable();
    if (n == 0)
        return;
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        std::vector<Kestrion::CountedContact> contacts;
        contacts.reserve(n);
        for (size_t i = 0; i < n; ++i)
            contacts.push_back(Kestrion::CountedContact{pending_[i].first, false, pending_[i].second});
        k->countContacts(contacts);
    }
    pending_.erase(pending_.begin(), pending_.begin() + qsizetype(n));
    counted_ += qint64(n);
}

void ScoringRun::lineChanged(const rulebook::ScoreLine& line)
{
    using rescan::Box;
    // The first line is shown at once: from then on the boxes show a line
    // of the run, never what the scorer writes on its way to the next.
    const bool first = !line_;
    line_ = line;
    for (const Box b : {Box::TotalPoints, Box::TotalMult, Box::CQZ, Box::MCont, Box::PPower, Box::PMult, Box::ITUZ,
                        Box::TotalScore})
        held_[b] = HeldBox{};
    MultTotal = line.multipliers;
    if (++linesWaiting_ >= kBandCountsShownEvery || first)
        showLine();
}

void ScoringRun::showLine()
{
    if (line_ && linesWaiting_ > 0)
        if (Kestrion* k = ui::ifLoaded<Kestrion>())
            rulebook::showLine(*k, *line_);
    linesWaiting_ = 0;
}

const QString& ScoringRun::heldText(rescan::Box b, HeldBox& held) const
{
    if (!held.text)
        held.text = held.fromLine ? rulebook::lineText(*line_, b).value_or(QString())
                                  : importscorer::counterText(held.written, held.blank);
    return *held.text;
}

double boxNumber(const QString& text)
{
    // Up to fifteen digits are a whole number that a double holds exactly.
    constexpr qsizetype kMostDigits = 15;
    const qsizetype size = text.size();
    if (size == 0 || size > kMostDigits)
        return rescanpass::boxValue(text);
    qint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return rescanpass::boxValue(text);
        value = value * 10 + (u - u'0');
    }
    return double(value);
}

double ScoringRun::shownNumber(Kestrion& k, rescan::Box b)
{
    ShownNumber& shown = shown_.at(size_t(b));
    if (b == rescan::Box::CCount && countHost_) {
        if (const std::optional<double> written = countHost_->contactNumber())
            return *written;
        return countNumber(countHost_->contactCount(), shown);
    }
    return countNumber(rescan::boxOf(k, b), shown);
}

double ScoringRun::countNumber(const QString& text, ShownNumber& shown)
{
    if (!shown.read || text != shown.text) {
        shown.number = boxNumber(text);
        shown.text = text;
        shown.read = true;
    }
    return shown.number;
}

const importscorer::Hooks& ScoringRun::hooksOn(Kestrion& k)
{
    if (hooked_ != &k) {
        hooks_ = mainWindowHooks(k);
        // The score boxes whose line waits are read and written where they
        // wait.
        hooks_.box = [this, &k](rescan::Box b) {
            if (line_)
                if (const auto it = held_.find(b); it != held_.end())
                    return heldText(b, it->second);
            if (b == rescan::Box::CCount && countHost_)
                return countHost_->contactCount();
            return rescan::boxOf(k, b);
        };
        hooks_.setBox = [this, &k](rescan::Box b, const QString& text) {
            if (line_)
                if (const auto it = held_.find(b); it != held_.end()) {
                    it->second = HeldBox{text, std::nullopt, false, 0, false};
                    return;
                }
            rescan::setBoxOf(k, b, text);
        };
        hooks_.heldNumber = [this, &k](rescan::Box b) -> std::optional<double> {
            if (!line_)
                return shownNumber(k, b);
            const auto it = held_.find(b);
            if (it == held_.end())
                return shownNumber(k, b);
            HeldBox& held = it->second;
            if (!held.number && held.fromLine && !held.text) {
                // The line's whole numbers below 10^15 are written as their
                // digits and read back as themselves.
                const double n = rulebook::lineNumber(*line_, b).value_or(0.0);
                if (n == std::trunc(n) && std::fabs(n) < 1e15)
                    held.number = n == 0 ? 0.0 : n;
            }
            if (!held.number)
                held.number = boxNumber(heldText(b, held));
            return held.number;
        };
        hooks_.holdNumber = [this](rescan::Box b, double n, bool blank) {
            if (!line_)
                return false;
            const auto it = held_.find(b);
            if (it == held_.end())
                return false;
            it->second = HeldBox{std::nullopt, importscorer::counterValue(n, blank), false, n, blank};
            return true;
        };
        hooks_.whatBand = [this, &k](const QString& band) { add(k.contactBand(band), RescanRunning != 0); };
        hooks_.processEvents = [] {
            if (!eventTurnDue())
                return;
            StationBand::turn([] { QCoreApplication::processEvents(); });
            noteEventTurn();
        };
        // The contest and the send box read where the run keeps them.
        hooks_.contestName = [this, &k] { return contestText(k); };
        hooks_.sendBox = [this, &k] { return sendBoxText(k); };
        hooked_ = &k;
    }
    return hooks_;
}

void ScoringRun::watchBoxes(Kestrion& k)
{
    if (watching_ && watchedOf_ == &k)
        return;
    // A new context: the watches on another main window end with the old one.
    watching_ = std::make_unique<QObject>();
    watchedOf_ = &k;
    for (WatchedText* t : {&contest_, &log_, &sendBox_})
        t->changed = true;
    QObject* context = watching_.get();
    QObject::connect(k.ContestCombo, &QComboBox::currentTextChanged, context, [this] { contest_.changed = true; });
    QObject::connect(k.ContestCombo, &QComboBox::editTextChanged, context, [this] { contest_.changed = true; });
    QObject::connect(k.UsingDataBase, &QLineEdit::textChanged, context, [this] { log_.changed = true; });
    QObject::connect(k.SendBox, &QLineEdit::textChanged, context, [this] { sendBox_.changed = true; });
}

const QString& ScoringRun::contestText(Kestrion& k)
{
    watchBoxes(k);
    return contest_.current([&k] { return k.ContestCombo->Text(); });
}

const QString& ScoringRun::logText(Kestrion& k)
{
    watchBoxes(k);
    return log_.current([&k] { return k.UsingDataBase->text(); });
}

const QString& ScoringRun::sendBoxText(Kestrion& k)
{
    watchBoxes(k);
    return sendBox_.current([&k] { return k.SendBox->text(); });
}

namespace {

QString bandEntityToken(const QString& band, const QString& entity)
{
    return band.trimmed().toUpper() + u'|' + entity.trimmed().toUpper();
}

// The column a log's rows are told apart by, in the order they were stored.
QString storedOrderColumn(const platform::Database& log)
{
    return log.isServer() ? QStringLiteral("\"qvk_rowid\"") : QStringLiteral("rowid");
}

} // namespace

bool ScoringRun::firstOnBand(const QString& logPath, const QString& band, const QString& entity)
{
    const QString token = bandEntityToken(band, entity);
    if (entitiesOnBands_.contains(token))
        return false;
    bool inLog = false;
    if (!logEntitiesRead_) {
        try {
            platform::Database log(logPath);
            const QString row = storedOrderColumn(log);
            if (!lastLogRow_) {
                qint64 lastRow = 0;
                log.forEachRow(QStringLiteral("SELECT max(%1) FROM LOG").arg(row), {},
                               [&](const QVariantList& r) { lastRow = r.value(0).toLongLong(); });
                lastLogRow_ = lastRow;
                // The contacts of the entity on the band, found through the
                // log's index of entities and bands; a record without a band
                // meets the log's contacts without one.
                const QString onBand = band.trimmed().isEmpty() ? QStringLiteral("(Band IS NULL OR Band = ?)")
                                                                : QStringLiteral("Band = ?");
                log.forEachRow(
                    QStringLiteral("SELECT 1 FROM LOG WHERE Entity = ? AND %1 AND %2 <= ? LIMIT 1").arg(onBand, row),
                    {entity.trimmed(), band.trimmed(), lastRow}, [&](const QVariantList&) { inLog = true; });
            } else {
                log.forEachRow(QStringLiteral("SELECT Band, Entity FROM LOG WHERE %1 <= ?").arg(row), {*lastLogRow_},
                               [&](const QVariantList& r) {
                                   if (!conv::Nz(r.value(1)).trimmed().isEmpty())
                                       entitiesOnBands_.insert(
                                           bandEntityToken(conv::Nz(r.value(0)), conv::Nz(r.value(1))));
                               });
                logEntitiesRead_ = true;
            }
        } catch (const std::exception&) {
            // A log that cannot be read has nothing on any band.
            logEntitiesRead_ = true;
        }
    }
    const bool first = !inLog && !entitiesOnBands_.contains(token);
    entitiesOnBands_.insert(token);
    return first;
}

ScoreFlow scoreRecord(ScoredRecord& record)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return ScoreFlow::Go;
    const importscorer::Profile profile =
        record.kind == Kind::NewRecords ? importscorer::Profile::NewRecords : importscorer::Profile::FullImport;
    const double multipliersBefore = MultTotal;
    if (ScoringRun* run = record.run) {
        run->countFrom(record.host);
        importscorer::score(profile, recordOf(record.row), run->hooksOn(*k));
        run->showEverySoOften();
    } else {
        importscorer::score(profile, recordOf(record.row), mainWindowHooks(*k));
    }
    // The record is stored with what the running score counted for it, as
    // a typed contact is: its points and the multipliers it added.
    if (const std::optional<rulebook::Tally::Added> added = tallyRecord(*k, record)) {
        record.row.set(QStringLiteral("PTS"), added->points);
        record.row.set(QStringLiteral("Multiplier"), added->newMultipliers());
        // A dupe is marked as the entry screen marks it, and an entity new
        // on the band is named in NPrefix as the look-up names it, so that
        // the dupe sheet, the recount and the reports read what they read
        // of a typed contact.
        record.row.set(QStringLiteral("Dupe"), added->dupe);
        const QString entity = record.row.text(QStringLiteral("Entity")).value_or(QString()).trimmed();
        const QString band = record.row.text(QStringLiteral("Band")).value_or(QString()).trimmed();
        if (!added->dupe && !entity.isEmpty()) {
            ScoringRun once;
            ScoringRun& run = record.run ? *record.run : once;
            if (run.firstOnBand(record.run ? record.run->logText(*k) : k->UsingDataBase->text(), band, entity))
                record.row.set(QStringLiteral("NPrefix"), entity);
        }
    } else {
        record.row.set(QStringLiteral("Multiplier"), qint64(std::max(0.0, MultTotal - multipliersBefore)));
    }
    return ScoreFlow::Go;
}

}  // namespace adifimport
