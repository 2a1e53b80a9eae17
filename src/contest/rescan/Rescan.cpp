#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanPassTests.h"
#include "contest/rescan/WalkTally.h"
#include "station/QtcRules.h"

#include "contest/definitions/ContestCalls.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/lookup/RecentCalls.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/SameText.h"
#include "contest/scoring/ScoringState.h"
#include "contest/scoring/WorkedText.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"

#include <QDate>
#include <QStringList>

#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace rescan {

double multiplierTotalAtStart(const QString& contestName)
{
    static const QStringList names{
        QStringLiteral("CQ DX Marathon"),          QStringLiteral("CQ World Wide DX Contest"),
        QStringLiteral("CQ WWDX RTTY"),            QStringLiteral("CQ/RJ World-Wide RTTY DX"),
        QStringLiteral("GACW CW DX Contest"),      QStringLiteral("QRP HF RTTY"),
        QStringLiteral("World Wide Iron Ham Contest"), QStringLiteral("World-Wide S. A. CW Contest"),
        QStringLiteral("WWSA CW Contest"),
    };
    return names.contains(contestName) ? 0 : 1;
}

namespace {

const QString kEsc = QStringLiteral("ESC");

double val(Host& h, Box b) { return conv::Val(h.box(b)); }

// A field of the current record; a failing read gives the last value read.
struct Reader
{
    explicit Reader(platform::Recordset& set) : rs(set) {}
    platform::Recordset& rs;
    QVariant read(const char* name, const QVariant& previous = {})
    {
        try {
            const int at = placeOf(name);
            return at >= 0 ? rs.field(at) : rs.field(QLatin1StringView(name));
        } catch (const std::exception&) {
            return previous;
        }
    }
    // Where a field named by one of the walk's literals lies in the
    // recordset, found once for the walk (the recordset's fields stay as
    // they are while it is open); -1 for a name it does not know, read by
    // name (and failing) as before.
    int placeOf(const char* name)
    {
        for (const Place& p : places)
            if (p.name == name)
                return p.at;
        const int at = rs.fieldIndex(QString::fromLatin1(name));
        if (places.size() < 32)
            places.push_back({name, at});
        return at;
    }
    struct Place
    {
        const char* name;
        int at;
    };
    std::vector<Place> places;
    // A name the caller keeps (a literal, a table's column name) is found
    // again by where its text lies, without folding it anew.
    QVariant read(const QString& name)
    {
        try {
            const int at = placeOf(name);
            return at >= 0 ? rs.field(at) : rs.field(name);
        } catch (const std::exception&) {
            return {};
        }
    }
    // The same for a name given as text: found again while it is the very
    // text the place was found for, where it lies (a copy is held, so no
    // other text can come to lie there; a literal's text never changes).
    int placeOf(const QString& name)
    {
        for (const NamedPlace& p : namedPlaces)
            if (p.name.constData() == name.constData() && p.name.size() == name.size())
                return p.at;
        const int at = rs.fieldIndex(name);
        if (namedPlaces.size() < 32)
            namedPlaces.push_back({name, at});
        return at;
    }
    struct NamedPlace
    {
        QString name;
        int at;
    };
    std::vector<NamedPlace> namedPlaces;
    // The value of a field named by one of the walk's literals for a
    // question asked of it at once: where the record holds it, without a
    // copy; else as read() gives it. It stays as given until the next look
    // or until the recordset moves, edits or writes.
    const QVariant& look(const char* name)
    {
        try {
            const int at = placeOf(name);
            if (at >= 0)
                if (const QVariant* value = rs.fieldInHand(at))
                    return *value;
        } catch (const std::exception&) {
            // read() meets the same error and gives none.
        }
        looked = read(name);
        return looked;
    }
    QVariant looked;
    QString text(const char* name) { return conv::Nz(look(name)); }
};

bool isFalse(const QVariant& v)
{
    if (conv::IsNull(v))
        return false;
    return fieldIsFalse(v);
}

// Runs a host call and lets any error pass: the record loop goes on with
// the next statement.
template <typename F>
void ignoring(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The end-of-run and every-exit clean-up: the flags, the window and the
// data control are put back however the run ends.
class ExitGuard
{
public:
    explicit ExitGuard(Host& h) : h_(h) {}
    ~ExitGuard()
    {
        RescanRunning = 0;
        // The prefix routines work on the whole log again.
        PrefixOnly = 0;
        try {
            if (rs_)
                rs_->Close();
        } catch (const std::exception&) {
        }
        h_.bind(nullptr);
        if (windowShown_) {
            h_.showLoading(false);
            h_.showGrid(true);
        }
    }
    void setRecordset(std::shared_ptr<platform::Recordset> rs) { rs_ = std::move(rs); }
    void windowChanged() { windowShown_ = true; }

private:
    Host& h_;
    std::shared_ptr<platform::Recordset> rs_;
    bool windowShown_ = false;
};

void resetBoxes(Host& h)
{
    const QString zero = QStringLiteral(" 0");
    h.setBox(Box::TotalMult, NoMult ? QStringLiteral(" 1") : zero);
    WorkedContinents.clear();
    WorkedCQZones.clear();
    h.setBox(Box::PPower, zero);
    h.setBox(Box::MCont, zero);
    if (val(h, Box::PWM) == 0)
        h.setBox(Box::PWM, QStringLiteral("1"));
    h.setBox(Box::PMult, zero);
    h.setBox(Box::NovTec, conv::Str(NTMult));
    h.setBox(Box::CQZ, zero);
    h.setBox(Box::ITUZ, zero);
    if (BonusRecalcOn)
        h.setBox(Box::Bonus, zero);
    h.setBox(Box::TotalScore, zero);
    h.setBox(Box::TotalPoints, zero);
    h.clearContTotals();
    h.setBox(Box::TotalMult, zero);
    MultMarkTotal = 0;
    MultMarkShown = 0;
    MultMarkCall.clear();
    if (NoMult)
        h.setBox(Box::TotalMult, QStringLiteral(" 1"));
}

void findCountyColumn(Host& h)
{
    HasCountyColumn = 0;
    CountyColumn = 0;
    for (int column : {12, 11, 10}) {
        const QString caption = h.gridCaption(column).toUpper();
        if (caption.contains(QLatin1String("COUNTY")) || caption.contains(QLatin1String("CNTY")) ||
            caption.contains(QLatin1String("DISTRICT"))) {
            CountyColumn = static_cast<int16_t>(column);
            HasCountyColumn = -1;
        }
    }
}

QString scoreOf(Host& h, double extra = 0)
{
    return conv::Str((val(h, Box::TotalPoints) + val(h, Box::PPower)) * (MultTotal + val(h, Box::PMult)) *
                         val(h, Box::PWM) +
                     extra);
}

// The host's previous-contacts list as the shared recent-calls list.
class HostRecentCalls : public recentcalls::List
{
public:
    explicit HostRecentCalls(Host& h) : h_(h) {}
    int count() override { return h_.lastContCount(); }
    QString item(int index) override { return h_.lastContItem(index); }
    void add(const QString& text) override { h_.addLastCont(text); }
    void setItem(int index, const QString& text) override { h_.setLastContItem(index, text); }
    void setText(const QString& text) override { h_.setLastContText(text); }

private:
    Host& h_;
};

// Only the last thirteen records of the log reach the list.
void updatePreviousContacts(Host& h, const Frame& f, const QString& call)
{
    HostRecentCalls list(h);
    recentcalls::pad(list);
    if (f.recCount > f.lastNR - 13)
        recentcalls::push(list, call);
}

// What the walk's own steps ask of the contest's name, asked once for the
// walk: the walk's contest name is the one it started with.
struct WalkContest
{
    explicit WalkContest(const QString& contestName)
    {
        const QString& upper = rescanpass::upperContestName(contestName);
        const auto has = [&upper](const char* key) { return upper.contains(QLatin1String(key)); };
        modeInBandKey = upper == QLatin1String("RSGB IOTA CONTEST") || has("UKRAINIAN DX DIGI CONTEST") || has("WWPMC");
        dxMarathon = has("CQ DX MARATHON");
        topsActivity = has("TOPS ACTIVITY");
        arrlSchool = has("ARRL SCHOOL");
    }
    bool modeInBandKey = false;
    bool dxMarathon = false;
    bool topsActivity = false;
    bool arrlSchool = false;
};

void buildBandKey(Frame& f, Reader& r, const WalkContest& contest)
{
    f.bandKey.clear();
    if (Each_Band) {
        const QVariant& band = r.look("band");
        if (!conv::IsNull(band))
            f.bandKey = band.toString().trimmed();
    }
    if (PerMode || contest.modeInBandKey) {
        const QVariant& mode = r.look("mode");
        if (PerMode && !conv::IsNull(mode))
            f.bandKey += mode.toString().trimmed();
        if (contest.modeInBandKey)
            f.bandKey += conv::Nz(mode).trimmed();
    }
}

// The tail every record that was not skipped passes, and once more at the
// end of the log: the rules, then the multiplier mark.
void recordTailRules(Host& h, Frame& f, Reader& r, const WalkContest& contest)
{
    if (contest.dxMarathon)
        h.setBox(Box::TotalPoints, QStringLiteral("1"));
    if (contest.topsActivity) {
        if (r.text("Call") == contestcalls::TopsBonusCall)
            h.setBox(Box::PPower, conv::Str(val(h, Box::PPower) + 10).trimmed());
        if (r.text("Info").size() > 1)
            h.setBox(Box::PPower, conv::Str(val(h, Box::PPower) + 2).trimmed());
        h.setBox(Box::TotalScore, scoreOf(h));
    }
    if (contest.arrlSchool) {
        const QString info1 = r.text("Info1");
        const QString token = QLatin1Char('@') + f.bandKey + info1 + QLatin1Char('^');
        if (!worked::has(WorkedMults, token)) {
            WorkedMults += token;
            if (info1.toUpper().contains(QLatin1Char('C')))
                h.setBox(Box::PMult, conv::Str(val(h, Box::PMult) + 2));
            else if (info1.contains(QLatin1Char('S')))
                h.setBox(Box::PMult, conv::Str(val(h, Box::PMult) + 5));
        }
    }
    if (f.ruleBookGain >= 0)
        MultGain = static_cast<int16_t>(f.ruleBookGain);
}

void recordTail(Host& h, Frame& f, Reader& r, const WalkContest& contest)
{
    recordTailRules(h, f, r, contest);
    ignoring([&] { h.upmult(); });
}

// Records written in one group: a group is stored at once, so that a
// rescan does not wait for the disk once per record, and is short, so that
// other stations of a shared log and the window events the walk lets
// through do not wait long for the log.
constexpr double kWriteGroup = 200;

// The failed writes of one run, reported once at its end (or its stop).
struct WriteFailures
{
    QStringList lines;
    bool grouping = false;
    double groupFrom = 0;
    void begin(Host& h, double from)
    {
        grouping = h.beginWrites();
        groupFrom = from;
    }
    // Stores the open group of the records up to the given one.
    void commit(Host& h, double to)
    {
        if (!grouping)
            return;
        grouping = false;
        const QString error = h.commitWrites();
        if (!error.isEmpty())
            lines << QStringLiteral("Records %1 to %2 of the rescan: %3")
                         .arg(conv::Str(groupFrom).trimmed(), conv::Str(std::max(groupFrom, to)).trimmed(), error);
    }
    void report(Host& h)
    {
        if (lines.isEmpty())
            return;
        h.message(QStringLiteral("These records could not be written:\n") + lines.join(QLatin1Char('\n')));
        lines.clear();
    }
};

// Stores the record's pending edit; false when it could not.
bool writeRecord(platform::Recordset& rs, const Frame& f, WriteFailures& failures)
{
    try {
        if (rs.editMode() == platform::Recordset::EditMode::None)
            return false;
        rs.Update();
        return true;
    } catch (const std::exception& e) {
        QString nr;
        try {
            nr = conv::Nz(rs.field(QStringLiteral("NR")));
        } catch (const std::exception&) {
            nr = conv::Str(f.recCount).trimmed();
        }
        failures.lines << QStringLiteral("Record %1: %2").arg(nr, QString::fromUtf8(e.what()));
        try {
            rs.CancelUpdate();
        } catch (const std::exception&) {
        }
    }
    return false;
}

enum class LoopEnd { Done, Stopped, Broken };

// The rule book's reading of the log: its rules and the prefix table that
// places each record's call.
struct Book
{
    rulebook::Rules rules;
    prefix::PrefixTable table;
    // The stations of the table's records, made once for the walk: the
    // table is opened once, before the walk, and held until its end.
    rulebook::TableStations stations;
    // The tally made beside the walk, while the walk takes its records' results from it.
    std::unique_ptr<walktally::Ahead> ahead;
    Book() = default;
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    ~Book() { settle(); }
    bool on() const { return rules.contest != rulebook::Contest::None; }
    // The record in hand added to the run's tally: its result taken from
    // the tally made beside the walk while that one's record at this place
    // reads as this one; else the tally made so far is put in place and
    // the record is added here, as every one after it.
    walktally::Added add(Reader& r)
    {
        if (ahead) {
            bool held = false;
            try {
                held = valuesInHand(r);
            } catch (const std::exception&) {
                // Added below, field by field.
            }
            if (held)
                if (const std::optional<walktally::Added> taken = ahead->next(inHand, rulebook::exchangeColumnsInForce()))
                    return *taken;
            settle();
        }
        const rulebook::Tally::Added added = RuleBookTally.add(rules, contactOf(r));
        return {added.newMultipliers(), added.dupe, added.points};
    }
    // The tally of the records the walk took from beside it, in place.
    void settle()
    {
        if (!ahead)
            return;
        walktally::noteWalkTookAhead(ahead->tallyInto(RuleBookTally));
        ahead.reset();
    }
    // Where the record's parts lie, found once for the walk and again when
    // the contest's exchange fields change; false when the record does not
    // hold them all in hand.
    bool valuesInHand(Reader& r)
    {
        const rulebook::ExchangeColumnsInForce& columns = rulebook::exchangeColumnsInForce();
        if (placesOf != &r.rs || placedFields != columns.fieldNames) {
            placesOf = nullptr;
            places.clear();
            for (const char* name : {"Call", "Band", "Entity", "Cont", "Mode", "Prefix", "user3", "info2", "info3"})
                places.push_back(r.rs.fieldIndex(QString::fromLatin1(name)));
            for (const QString& name : columns.fieldNames)
                places.push_back(r.rs.fieldIndex(name));
            placedFields = columns.fieldNames;
            placesOf = &r.rs;
        }
        return r.rs.fieldsInHand(places, inHand);
    }
    // The record in hand as the rules read it; only CQ WPX's credit reads
    // the call's prefix. The values are taken where the record holds them,
    // from the places of their fields found once for the walk and found
    // again when the contest's exchange fields change; a record that does
    // not hold them all in hand is read field by field, by name.
    rulebook::Contact contactOf(Reader& r)
    {
        const rulebook::ExchangeColumnsInForce& columns = rulebook::exchangeColumnsInForce();
        const bool withPrefix = rulebook::readsPrefix(rules.contest);
        const bool withFields = rulebook::readsFields(rules.contest);
        const bool withQtcs = rulebook::readsQtcs(rules.contest);
        try {
            if (valuesInHand(r)) {
                rulebook::RecordValues v;
                v.call = inHand[0];
                v.band = inHand[1];
                v.entity = inHand[2];
                v.cont = inHand[3];
                v.mode = inHand[4];
                v.qtcMark = inHand[5];
                v.qtcPartner = inHand[6];
                v.qtcCall = inHand[7];
                v.qtcSerial = inHand[8];
                v.fields.assign(inHand.begin() + 9, inHand.end());
                return rulebook::recordContact(table, v, columns, withPrefix, withFields, withQtcs, &stations);
            }
        } catch (const std::exception&) {
            // No record in hand: read by name below, each failing read giving none.
        }
        return rulebook::recordContact(
            table, [&](const QString& name) { return r.read(name); }, withPrefix, withFields, withQtcs);
    }
    const platform::Recordset* placesOf = nullptr;
    QStringList placedFields;
    std::vector<int> places;
    std::vector<const QVariant*> inHand;
};

void showCount(Host& h, const Frame& f) { h.setBox(Box::CCount, f.countText); }

// The "Total Points" box as the walk adds each record's points to it: the
// number its text reads as is kept with the very text the walk wrote, and
// read again from the box only when the box shows another text (something
// else wrote it, a window event the walk let through or a rule's own step).
class PointsBox
{
public:
    explicit PointsBox(Host& h) : h_(h) {}
    void add(double points)
    {
        const QString shown = h_.box(Box::TotalPoints);
        if (!known_ || !sametext::same(shown, written_))
            value_ = conv::Val(shown);
        const double sum = value_ + points;
        written_ = conv::Str(sum);
        h_.setBox(Box::TotalPoints, written_);
        // A whole number's text reads back as the number itself; another is
        // read from its text, as the next record would read it.
        value_ = std::fabs(sum) < 1e15 && std::trunc(sum) == sum ? sum : conv::Val(written_);
        // The box holds the text the walk wrote only if it took it as given.
        written_ = h_.box(Box::TotalPoints);
        known_ = true;
    }

private:
    Host& h_;
    QString written_;
    double value_ = 0;
    bool known_ = false;
};

LoopEnd walkRecords(Host& h, platform::Recordset& rs, Frame& f, WriteFailures& failures, Book& book)
{
    Reader r{rs};
    const QString upper = rescanpass::upperContestName(f.contestName);
    const bool fracap = upper.contains(QLatin1String("FRACAP"));
    const bool generic = upper.contains(QLatin1String("GENERIC"));
    const bool writing = !f.readOnly && !fracap;
    const WalkContest contest(f.contestName);
    PointsBox pointsBox(h);
    if (writing)
        failures.begin(h, 1);
    while (!rs.eof()) {
        if (writing && f.recCount - failures.groupFrom + 1 >= kWriteGroup) {
            failures.commit(h, f.recCount);
            failures.begin(h, f.recCount + 1);
        }
        f.recCount += 1;
        // The count is a whole number: its text is its digits.
        const auto counted = static_cast<qint64>(f.recCount);
        f.countText = QString::number(counted);
        // The box shows the walk's first record and then follows it once per
        // group of records: the operator sees it count on, and the walk does
        // not lay the box out anew for every record.
        if (counted == 1 || counted % static_cast<qint64>(kWriteGroup) == 0)
            showCount(h, f);
        ignoring([&] {
            if (f.recCount == 1)
                rs.MoveFirst();
            else
                rs.MoveNext();
        });
        if (rs.eof()) {
            recordTail(h, f, r, contest);
            continue;
        }
        // A row of a QTC series adds its points and nothing else: no band,
        // no multiplier, no record written.
        if (qtc::isQtcRow(r.look("Prefix"))) {
            if (isFalse(r.look("invalid")) && !conv::IsNull(r.look("PTS")))
                pointsBox.add(fieldNumber(r.read("PTS")));
            // A contest whose rules count QTCs counts the row by them.
            if (book.on() && rulebook::readsQtcs(book.rules.contest))
                ignoring([&] { book.add(r); });
            continue;
        }
        // Every record, whatever its stored points, is scored by the rules.
        // A contact the rules count without points (the own country in CQ
        // World Wide is a multiplier worth no points) is counted as well.
        bool ruleBookCounts = false;
        if (book.on()) {
            f.ruleBookGain = 0;
            ignoring([&] {
                const walktally::Added added = book.add(r);
                f.ruleBookGain = added.newMultipliers;
                ruleBookCounts = !added.dupe && (added.points > 0 || added.newMultipliers > 0);
            });
        }
        ignoring([&] { h.chkaa(); });
        const QVariant& pts = r.look("PTS");
        if (!conv::IsNull(pts) && fieldNumber(pts) == 0 && !generic && !ruleBookCounts)
            continue;
        if (f.recCount == 1) {
            const QString mults = r.text("MULTS");
            if (!mults.isEmpty() && f.lastNR - 13 < f.recCount) {
                bool numeric = false;
                const double value = mults.trimmed().toDouble(&numeric);
                if (numeric)
                    h.setBox(Box::PPower, conv::Str(value));
            }
        }

        // The per-record sequence.
        const QString call = r.text("Call");
        QsoCols[4] = call;
        QsoCols[6] = r.text("HisRST");
        Flow flow = Flow::Go;
        auto step = [&](Steps group) {
            if (flow != Flow::Go)
                return;
            try {
                flow = h.steps(group, f);
            } catch (const std::exception&) {
            }
        };
        if (!fracap) {
            step(Steps::Early);
        }
        if (!fracap && flow == Flow::Go) {
            ignoring([&] { h.setBonus(); });
            if (!f.readOnly)
                ignoring([&] { h.editR(); });
            ignoring([&] { updatePreviousContacts(h, f, call); });
            if (h.sendBox() == kEsc)
                return LoopEnd::Stopped;
            h.processEvents();
            buildBandKey(f, r, contest);
        }
        // The whole-log address fill runs the rescan to reach every record.
        if (FillAddressMode && !f.readOnly)
            ignoring([&] { h.callbookFill(call); });
        PrefixOnly = -1;
        step(Steps::PrefixEntity);
        step(Steps::StateSection);
        step(Steps::FirstWZones);
        step(Steps::CountriesToMembers);
        step(Steps::GridToPoints);
        if (flow == Flow::Go) {
            // Only a record marked valid counts and goes on to the last steps.
            if (isFalse(r.look("invalid"))) {
                const QVariant& points = r.look("PTS");
                if (!conv::IsNull(points)) {
                    const double added = fieldNumber(points);
                    pointsBox.add(added);
                }
                if (f.msg)
                    f.msg->clear();
                if (conv::IsNull(r.look("Call")))
                    return LoopEnd::Broken;
                step(Steps::CheckToPasses);
                if (flow == Flow::Go) {
                    if (PowerM)
                        h.setBox(Box::TotalMult, QStringLiteral("1"));
                    if (WorkedMults.endsWith(QLatin1Char(' ')))
                        WorkedMults.chop(1);
                    ignoring([&] {
                        if (h.checkK(call) == QLatin1String("Yes") || h.checkVe(call) == QLatin1String("Yes"))
                            h.getPre(call);
                    });
                    WorkedMults += QLatin1Char('^');
                }
            } else {
                flow = Flow::Write;
            }
        }
        if (flow == Flow::Stop)
            return LoopEnd::Broken;
        if (flow != Flow::Tail && !f.readOnly && !fracap) {
            // The record's write carries its multiplier mark: one write per
            // record. The tail's rules read the record as it is written.
            recordTailRules(h, f, r, contest);
            ignoring([&] { h.upmultWith([&] { return writeRecord(rs, f, failures); }); });
        } else {
            recordTail(h, f, r, contest);
        }
    }
    return LoopEnd::Done;
}

// However the walk ends, the box shows the record it reached, as the
// broken-record message and whatever reads the box after the walk expect.
LoopEnd recordLoop(Host& h, platform::Recordset& rs, Frame& f, WriteFailures& failures, Book& book)
{
    struct CountShown
    {
        Host& h;
        const Frame& f;
        ~CountShown()
        {
            if (!f.countText.isEmpty())
                showCount(h, f);
        }
    } shown{h, f};
    return walkRecords(h, rs, f, failures, book);
}

}  // namespace

QString boxText(double value) { return conv::Str(value); }

QStringList walkFields()
{
    QStringList names{
        QStringLiteral("NR"),      QStringLiteral("Call"),     QStringLiteral("Prefix"),  QStringLiteral("Entity"),
        QStringLiteral("Cont"),    QStringLiteral("info"),     QStringLiteral("Info1"),   QStringLiteral("Info4"),
        QStringLiteral("hisRST"),  QStringLiteral("mode"),     QStringLiteral("invalid"), QStringLiteral("nprefix"),
        QStringLiteral("user2"),   QStringLiteral("user3"),    QStringLiteral("Multiplier"), QStringLiteral("dupe"),
        QStringLiteral("Grid"),    QStringLiteral("Zone"),     QStringLiteral("Pref"),    QStringLiteral("County"),
        QStringLiteral("CQzone"),  QStringLiteral("Freq"),     QStringLiteral("Band"),    QStringLiteral("pts"),
        QStringLiteral("MULTS"),   QStringLiteral("info2"),    QStringLiteral("info3"),
    };
    for (size_t column = 7; column <= 12; ++column)
        if (!ExchangeFields[column].trimmed().isEmpty())
            names << ExchangeFields[column].trimmed();
    names += rulebook::exchangeColumnsInForce().fieldNames;
    return names;
}

namespace {

// A number held as a number, finite: its text (the shortest that reads
// back as it) reads as the number itself.
std::optional<double> heldNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // A negative zero's text is "0".
        return d == 0 ? 0.0 : d;
    }
    default: return std::nullopt;
    }
}

}  // namespace

double fieldNumber(const QVariant& value)
{
    if (const std::optional<double> d = heldNumber(value))
        return *d;
    return conv::Val(value.toString());
}

bool fieldIsFalse(const QVariant& value)
{
    // A yes/no field's text is "true" or "false": it reads as 0 and is
    // "True" only when the field is set.
    if (value.metaType().id() == QMetaType::Bool)
        return !value.toBool();
    if (const std::optional<double> d = heldNumber(value))
        return *d == 0;
    const QString text = value.toString();
    return conv::Val(text) == 0 && text.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0;
}

void Host::showRuleBookLine(const rulebook::ScoreLine& line)
{
    setBox(Box::TotalPoints, boxText(line.points));
    setBox(Box::TotalMult, boxText(line.multipliers));
    MultTotal = line.multipliers;
    setBox(Box::CQZ, boxText(line.zones));
    setBox(Box::MCont, boxText(line.continents));
    for (Box b : {Box::PPower, Box::PMult, Box::ITUZ})
        setBox(b, boxText(0));
    setBox(Box::TotalScore, boxText(line.score));
}

void run(Host& h, QString& msg)
{
    // The walk lets window events run and shows the log page; a handler that
    // asks for a rescan meanwhile (the log page's first showing does) gets
    // none: the run under way already rescans the log.
    static bool walking = false;
    if (walking)
        return;
    walking = true;
    struct Done
    {
        ~Done() { walking = false; }
    } done;

    walktally::noteWalkTookAhead(false);
    Frame f;
    f.contestName = h.contestName();
    f.readOnly = msg == QLatin1String(kReadOnly);
    f.msg = &msg;
    f.today = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    BonusSquaresSeen.clear();
    h.clearScreen();
    if (f.contestName.isEmpty())
        return;

    const bool dbOnly = msg == QLatin1String("DBONLY");
    const bool refresh = msg == QLatin1String("REFRESH");
    ExitGuard guard(h);
    WriteFailures failures;
    std::shared_ptr<platform::Recordset> rs;
    Book book;
    try {
        MultTotal = multiplierTotalAtStart(f.contestName);
        // A run without the record loop scores from the boxes as they stand:
        // the multiplier total is the one the box shows, as a full run leaves
        // it; from the start value alone a log opened again, or a saved
        // set-up, would lose its countries from the score.
        if (dbOnly && val(h, Box::TotalMult) > 0)
            MultTotal = val(h, Box::TotalMult);
        RescanDone = 0;
        RescanRunning = -1;
        WaeOwnCallCount = 0;
        h.setSendBox(QString());
        if (!NewContestPending)
            h.loadContestSetup();

        if (!dbOnly) {
            h.showLogTab();
            WorkedNPrefixes.clear();
            FirstLetters.clear();
            if (refresh)
                return;
            resetBoxes(h);
            FirstCountryMults.clear();
            WorkedMults.clear();
            WorkedEntities.clear();
            WorkedPrefixes.clear();
            findCountyColumn(h);
            guard.windowChanged();
            h.showGrid(false);
            h.showLoading(true);
        }

        rs = h.openLog(f.readOnly);
        guard.setRecordset(rs);
        h.bind(rs);
        rs->setIndex(QStringLiteral("NR"));
        bool hasRecords = false;
        if (rs->RecordCount() > 0) {
            rs->MoveLast();
            f.lastNR = conv::Val(conv::Nz(rs->field(QStringLiteral("NR"))));
            rs->MoveFirst();
        }
        hasRecords = !rs->eof();

        book.rules = h.ruleBook();
        if (book.on()) {
            RuleBookTally.clear();
            RuleBookTally.reserve(static_cast<qsizetype>(rs->RecordCount()));
            try {
                book.table.open(QStringLiteral("PREFIX.MDB"));
            } catch (const platform::RuntimeError&) {
                // Without the table the records keep the places stored with them.
            }
        }
        if (!dbOnly) {
            if (book.on()) {
                // The rule book's tally is made beside the walk, on a thread
                // of its own, and taken from there record by record.
                book.ahead = walktally::Ahead::begin(h.logFile(), book.rules, rulebook::exchangeColumnsInForce(),
                                                     book.table, rs->RecordCount());
                walktally::noteWalkTookAhead(book.ahead != nullptr);
                if (book.ahead && walktally::afterBegin())
                    walktally::afterBegin()(*book.ahead);
            }
            const LoopEnd end = recordLoop(h, *rs, f, failures, book);
            book.settle();
            failures.commit(h, f.recCount);
            if (end == LoopEnd::Stopped) {
                RescanInterrupted = -1;
                h.setSendBox(QString());
                failures.report(h);
                return;
            }
            if (end == LoopEnd::Broken) {
                failures.report(h);
                h.message(QStringLiteral("Can not continue. Record ") + h.box(Box::CCount) +
                          QStringLiteral(" is invalid"));
                h.refreshLogView();
                return;
            }
            failures.report(h);
            if (CPrefixCB && !f.contestName.toUpper().contains(QLatin1String("BARTG")))
                MultTotal += val(h, Box::MCont);
            if ((!WCall && !FirstW) || UseCQTable || f.contestName.toUpper().contains(QLatin1String("DMC RTTY")))
                FirstLetters.clear();
            const QString upper = rescanpass::upperContestName(f.contestName);
            if (upper.contains(QLatin1String("DL-DX")) || upper.contains(QLatin1String("SARTG WW RTTY CONTEST")))
                h.setBox(Box::PMult, conv::Str(FirstLetters.size()));
            h.setBox(Box::TotalScore, scoreOf(h, val(h, Box::Bonus)));
            if (!f.readOnly)
                h.clearScreen();
        }

        if (dbOnly && book.on()) {
            // A run without the record loop still shows the rule book's
            // score of the whole log, never a sum of the boxes as they stand.
            Reader r{*rs};
            for (; !rs->eof(); rs->MoveNext())
                ignoring([&] {
                    RuleBookTally.add(book.rules, book.contactOf(r));
                });
        }

        // Finishing.
        guard.windowChanged();
        if (hasRecords) {
            rs->MoveLast();
            // "Total Contacts" counts the log's records, whatever numbers a
            // deletion left unused.
            h.setBox(Box::CCount, conv::Str(rs->RecordCount()).trimmed());
            const QString freq = conv::Nz(rs->field(QStringLiteral("Freq")));
            if (!freq.isEmpty())
                LastFreq = freq;
        }
        if (h.sendBox() == kEsc) {
            h.setSendBox(QString());
            return;
        }
    } catch (const platform::RuntimeError& e) {
        if (e.number() != 13 && e.number() != 3021) {
            h.message(QStringLiteral("Error ") + QString::number(e.number()) + QLatin1Char(' ') +
                      QString::fromUtf8(e.what()));
            h.refreshLogView();
            return;
        }
    } catch (const std::exception& e) {
        h.message(QStringLiteral("Error ") + QString::fromUtf8(e.what()));
        h.refreshLogView();
        return;
    }

    // End-of-run score.
    const QString upper = rescanpass::upperContestName(f.contestName);
    if (upper.contains(QLatin1String("SARTG WW RTTY CONTEST")) || upper.contains(QLatin1String("DL-DX")) ||
        (!UseCQTable && FirstW))
        h.setBox(Box::PMult, conv::Str(FirstLetters.size()));
    if (f.contestName.contains(QLatin1String("IARU REGION ONE FD")) || !ITUZoneCB || SumMult) {
        if (TotalQSOs) {
            h.setBox(Box::TotalScore, conv::Str(val(h, Box::TotalScore) * val(h, Box::CCount)));
            h.setBox(Box::TotalMult, h.box(Box::CCount).trimmed());
        }
        h.setBox(Box::TotalScore, conv::Str(val(h, Box::TotalScore) * val(h, Box::NovTec)));
        const double points = val(h, Box::TotalPoints) + val(h, Box::PPower);
        if (SumMult && CQZoneCB && (DCisMult || SCDCisMult || SCSCisMult || SPisMult))
            h.setBox(Box::TotalScore, conv::Str(points * (MultTotal + val(h, Box::CQZ)) * val(h, Box::PWM)));
        if (SumMult && ITUZoneCB)
            h.setBox(Box::TotalScore, conv::Str(points * (MultTotal + val(h, Box::ITUZ))));
    } else {
        h.setBox(Box::TotalMult, QStringLiteral(" 0"));
        h.setBox(Box::TotalScore, conv::Str((val(h, Box::TotalPoints) + val(h, Box::PPower)) * val(h, Box::ITUZ) *
                                            val(h, Box::PWM)));
    }
    if (upper.contains(QLatin1String("BARTG")))
        h.setBox(Box::TotalScore, conv::Str((val(h, Box::TotalPoints) + val(h, Box::PPower)) *
                                            (MultTotal + val(h, Box::PMult)) * val(h, Box::MCont)));
    if (worked::has(WorkedMults, QLatin1Char('@') + f.bandKey + QStringLiteral("KH6^")) &&
        !worked::has(WorkedMults, QLatin1Char('@') + f.bandKey + QStringLiteral("HI^")))
        WorkedMults += QLatin1Char('@') + f.bandKey + QStringLiteral("HI^");
    RescanDone = -1;
    msg.clear();
    PrefixOnly = 0;
    if (book.on()) {
        RuleBookTally.key = book.rules.key;
        h.showRuleBookLine(rulebook::lineOf(RuleBookTally));
        return;
    }
    if (NoMult) {
        if (val(h, Box::PWM) == 0)
            h.setBox(Box::PWM, QStringLiteral("1"));
        h.setBox(Box::TotalScore, conv::Str(val(h, Box::TotalPoints) * val(h, Box::PWM) + val(h, Box::Bonus)).trimmed());
        h.setBox(Box::TotalMult, QStringLiteral(" 1"));
    }
}

}  // namespace rescan
