// The rescan's rule steps bound to the main window: the record at hand read
// from Kestrion::Data2, the score boxes, the country and member tests and
// the other windows' rules that the steps call.
#include "contest/rescan/RescanSteps.h"
#include "log/LogGridEditing.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/rescan/RescanPasses.h"
#include "contest/lookup/MemberCheck.h"
#include "platform/Errors.h"
#include "contest/scoring/SameText.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryBand.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "rig/cat/RigState.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <type_traits>

namespace rescan {

namespace {

// A field by its name or by its place in the recordset (-1 for a field
// the log lacks): no value (an invalid QVariant) for a field the log lacks
// or one without a value.
template <typename Key>
QVariant valueField(platform::Recordset& rs, const Key& key)
{
    try {
        if constexpr (std::is_same_v<Key, int>) {
            if (key < 0)
                return {};
        }
        QVariant v = rs.field(key);
        if (conv::IsNull(v))
            return {};
        return v;
    } catch (const std::exception&) {
        return {};
    }
}

// A field's value as text, none for no value.
rescanpass::Field textOf(const QVariant& v)
{
    // A text field holds its text: taken as it is held, without a
    // conversion (most of a record's fields are texts).
    if (v.metaType() == QMetaType::fromType<QString>() && !v.isNull())
        return *static_cast<const QString*>(v.constData());
    if (conv::IsNull(v))
        return std::nullopt;
    return v.toString();
}

// A yes/no field: set when its text reads as a number other than 0 or is
// "True".
std::optional<bool> yesNoOf(const QVariant& v)
{
    if (conv::IsNull(v))
        return std::nullopt;
    return !fieldIsFalse(v);
}

// A number field as Val reads its text.
std::optional<double> numberOf(const QVariant& v)
{
    if (conv::IsNull(v))
        return std::nullopt;
    return fieldNumber(v);
}

template <typename Key>
rescanpass::Field textField(platform::Recordset& rs, const Key& key)
{
    return textOf(valueField(rs, key));
}

template <typename Key>
std::optional<double> numberField(platform::Recordset& rs, const Key& key)
{
    return numberOf(valueField(rs, key));
}

// The fields the rule steps read, in the order of Record's members.
enum RecordField {
    kEntity, kCall, kCont, kPrefix, kInfo, kBand, kPts, kMode, kGrid, kCounty, kPref, kNPrefix, kCqZone, kZone,
    kDupe, kInvalid, kUser2, kInfo1, kInfo4, kHisRst, kRecordFields
};

const std::array<QLatin1StringView, kRecordFields>& recordFieldNames()
{
    static const std::array<QLatin1StringView, kRecordFields> names{
        QLatin1StringView("Entity"), QLatin1StringView("Call"),    QLatin1StringView("Cont"),
        QLatin1StringView("Prefix"), QLatin1StringView("Info"),    QLatin1StringView("Band"),
        QLatin1StringView("PTS"),    QLatin1StringView("Mode"),    QLatin1StringView("Grid"),
        QLatin1StringView("County"), QLatin1StringView("Pref"),    QLatin1StringView("NPrefix"),
        QLatin1StringView("CQzone"), QLatin1StringView("Zone"),    QLatin1StringView("Dupe"),
        QLatin1StringView("invalid"), QLatin1StringView("user2"),  QLatin1StringView("Info1"),
        QLatin1StringView("Info4"),  QLatin1StringView("HisRST")};
    return names;
}

// A text field's value into the record's field, as textOf gives it: a text
// the field holds already (the same letters where they lie, as a text met
// again in its column is) is left in place rather than taken again.
void takeText(rescanpass::Field& into, const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QString>() && !v.isNull()) {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (into)
            sametext::take(*into, text);
        else
            into = text;
        return;
    }
    into = textOf(v);
}

// The record from the value of each of its fields (Null for none), made in
// the record given: every field is set.
template <typename ValueOf>
void fillRecord(rescanrules::Record& r, ValueOf valueOf)
{
    const auto text = [&](rescanpass::Field& into, int field) { takeText(into, valueOf(field)); };
    const auto yesNo = [&](int field) { return yesNoOf(valueOf(field)); };
    text(r.entity, kEntity);
    text(r.call, kCall);
    text(r.cont, kCont);
    text(r.prefix, kPrefix);
    text(r.info, kInfo);
    text(r.band, kBand);
    r.pts = numberOf(valueOf(kPts));
    text(r.mode, kMode);
    text(r.grid, kGrid);
    text(r.county, kCounty);
    text(r.pref, kPref);
    text(r.nPrefix, kNPrefix);
    text(r.cqZone, kCqZone);
    text(r.zone, kZone);
    r.dupe = yesNo(kDupe);
    r.invalid = yesNo(kInvalid);
    text(r.user2, kUser2);
    text(r.info1, kInfo1);
    text(r.info4, kInfo4);
    text(r.hisRst, kHisRst);
}

template <typename ValueOf>
rescanrules::Record recordOf(ValueOf valueOf)
{
    rescanrules::Record r;
    fillRecord(r, valueOf);
    return r;
}

// The record's fields by a key for each: its name, or its place.
template <typename KeyOf>
rescanrules::Record readRecordBy(platform::Recordset& rs, KeyOf keyOf)
{
    return recordOf([&](int field) { return valueField(rs, keyOf(field)); });
}

// Where the fields lie in one recordset, found once for a whole walk over
// it rather than by name for every record.
struct RecordPlaces
{
    const platform::Recordset* of = nullptr;
    int fieldCount = -1;
    std::array<int, kRecordFields> at{};

    void placeIn(const platform::Recordset& rs)
    {
        if (of == &rs && fieldCount == rs.fieldCount())
            return;
        fieldCount = rs.fieldCount();
        for (int i = 0; i < kRecordFields; ++i)
            at[size_t(i)] = rs.fieldIndex(QString(recordFieldNames()[size_t(i)]));
        of = &rs;
    }
    // The record at hand into a record kept from the last one read: each
    // field is set, its text left in place where it is the one the field
    // holds.
    void readInto(platform::Recordset& rs, rescanrules::Record& r)
    {
        placeIn(rs);
        // The record's fields in one read; a record that fails it (none
        // current, a field gone) is read field by field, each failing read
        // giving none.
        try {
            positions.assign(at.begin(), at.end());
            // The values where the record holds them, each made the
            // record's text or number at once.
            if (rs.fieldsInHand(positions, inHand)) {
                static const QVariant none;
                fillRecord(r, [this](int field) -> const QVariant& {
                    const QVariant* v = inHand[size_t(field)];
                    return v ? *v : none;
                });
                return;
            }
            rs.fieldsAt(positions, values);
        } catch (const std::exception&) {
            r = readRecordBy(rs, [this](int field) { return at[size_t(field)]; });
            return;
        }
        fillRecord(r, [this](int field) -> const QVariant& { return values[size_t(field)]; });
    }

private:
    std::vector<int> positions;
    std::vector<QVariant> values;
    std::vector<const QVariant*> inHand;
};

}  // namespace

rescanpass::CallTest guarded(std::function<QString(const QString&)> test)
{
    return [test = std::move(test)](const QString& value) -> QString {
        try {
            return test(value);
        } catch (const std::exception&) {
            return QString();
        }
    };
}

rescanrules::Record readRecord(platform::Recordset& rs)
{
    return readRecordBy(rs, [](int field) { return recordFieldNames()[size_t(field)]; });
}

// The entry screen's band count of a rescanned record, as its WhatBand
// counts while a rescan runs: the band's row total goes up by one and the
// hour's total is written again with its rate of this moment; the hourly
// rows stay. The numbers the boxes' texts read as are kept from one record
// to the next and read again only from a text that is not the one they were
// read from (a window event the walk let through changed it).
class WalkBandCount
{
public:
    WalkBandCount() = default;
    WalkBandCount(const WalkBandCount&) = delete;
    WalkBandCount& operator=(const WalkBandCount&) = delete;
    ~WalkBandCount() { unwatch(); }

    void count(Kestrion& k, const QString& band)
    {
        if (!band.isEmpty())
            sametext::take(CurBand, band);
        watch(k);
        const QString utc = k.GMT->text();
        if (utc != utc_.text) {
            utc_.text = utc;
            minute_ = conv::Val(conv::Mid(utc, 4, 2));
            second_ = conv::Val(conv::Mid(utc, 7, 2));
        }
        // An hourly box is read again only when its text changed since it
        // was read: the box tells as it changes.
        double hourly = 0;
        for (size_t i = 0; i < 6; ++i) {
            if (hourlyBoxes_[i].changed) {
                hourlyBoxes_[i].changed = false;
                hourlyValues_[i] = hourly_[i].of(k.HrCnt[static_cast<int>(i)]->text());
            }
            hourly += hourlyValues_[i];
        }
        if (minute_ < RateStartMinute)
            RateStartMinute = conv::CInt(minute_ + second_ / 60);
        const double now = std::round((minute_ + second_ / 60) * 10000) / 10000;
        // The band's row, found again only for another text of the band
        // (the walk hands each record's band on as the text it took).
        if (!rowMade_ || !sametext::same(rowBand_, CurBand)) {
            rowBand_ = CurBand;
            row_ = static_cast<size_t>(entryband::counterRow(CurBand));
            rowMade_ = true;
        }
        const size_t row = row_;
        if (QLabel* total = k.ContTotal[row]) {
            Kept& kept = totals_[row];
            // The count as a whole number; one below 10^15 is written as its
            // digits, as the boxes write it.
            // The box shows kept.text once it is read.
            const double count = std::round(std::max(0.0, kept.of(total->text()) + 1));
            const bool digits = std::fabs(count) < 1e15;
            const QString text = digits ? QString::number(qint64(count)) : conv::Str(count).trimmed();
            if (kept.text != text)
                total->setText(text);
            kept.text = text;
            kept.value = digits ? count : conv::Val(text);
        }
        // The hour's text is made again only when its count or its minutes
        // differ from the last record's: the clock moves once a second.
        const double elapsed = now - RateStartMinute;
        if (!hourMade_ || hourly != hourCount_ || elapsed != hourMinutes_) {
            hourTotal_ = entryband::countAndRate(hourly, elapsed);
            hourCount_ = hourly;
            hourMinutes_ = elapsed;
            hourMade_ = true;
        }
        // The hour's box is read again only when its text changed since the
        // walk last made sure of it, or the walk has another text for it.
        const QString& hourTotal = hourTotal_;
        if (hourBox_.changed || !shownHourTotal_.isSharedWith(hourTotal)) {
            if (k.HrTot->text() != hourTotal)
                k.HrTot->setText(hourTotal);
            shownHourTotal_ = hourTotal;
            hourBox_.changed = false;
        }
    }

private:
    // A box the walk reads, and whether its text changed since it was read.
    struct Watched
    {
        QMetaObject::Connection told;
        bool changed = true;
    };
    // The hourly boxes and the hour's box of this window tell the walk as
    // their texts change, from the walk's first count to its end.
    void watch(Kestrion& k)
    {
        if (watching_ == &k)
            return;
        unwatch();
        const auto tell = [](Watched& w, QLineEdit* box) {
            w.changed = true;
            w.told = QObject::connect(box, &QLineEdit::textChanged, [&w] { w.changed = true; });
        };
        for (size_t i = 0; i < 6; ++i)
            tell(hourlyBoxes_[i], k.HrCnt[static_cast<int>(i)]);
        tell(hourBox_, k.HrTot);
        watching_ = &k;
    }
    void unwatch()
    {
        for (Watched& w : hourlyBoxes_)
            QObject::disconnect(w.told);
        QObject::disconnect(hourBox_.told);
        watching_ = nullptr;
    }
    const Kestrion* watching_ = nullptr;
    std::array<Watched, 6> hourlyBoxes_;
    std::array<double, 6> hourlyValues_{};
    Watched hourBox_;
    QString shownHourTotal_;

    // A box's text and the number it reads as.
    struct Kept
    {
        QString text;
        double value = 0;
        bool read = false;
        double of(const QString& shown)
        {
            if (!read || shown != text) {
                text = shown;
                value = conv::Val(shown);
                read = true;
            }
            return value;
        }
    };
    std::array<Kept, 6> hourly_, totals_;
    Kept utc_;
    double minute_ = 0, second_ = 0;
    // The band the counter row was found for, and that row.
    QString rowBand_;
    size_t row_ = 0;
    bool rowMade_ = false;
    // The hour's text and the count and minutes it was made of.
    QString hourTotal_;
    double hourCount_ = 0, hourMinutes_ = 0;
    bool hourMade_ = false;
};

// A score box the later steps' frame takes in and gives back at every
// record: its text as the walk last read it, read again only after the box
// told that its text changed (or when the box is another).
class WatchedBox
{
public:
    WatchedBox() = default;
    WatchedBox(const WatchedBox&) = delete;
    WatchedBox& operator=(const WatchedBox&) = delete;
    ~WatchedBox() { QObject::disconnect(told_); }

    const QString& text(QLineEdit* box)
    {
        if (box != box_) {
            QObject::disconnect(told_);
            box_ = box;
            changed_ = true;
            if (box)
                told_ = QObject::connect(box, &QLineEdit::textChanged, [this] { changed_ = true; });
        }
        if (changed_) {
            text_ = box ? box->text() : QString();
            changed_ = false;
        }
        return text_;
    }

private:
    QLineEdit* box_ = nullptr;
    QMetaObject::Connection told_;
    QString text_;
    bool changed_ = true;
};

// The record at hand, the hooks of both kinds of rule steps and the frame of
// the later steps, kept from one group of steps to the next.
struct RuleData
{
    Kestrion& k;
    Frame& frame;
    WalkBandCount bandCount;
    rescanrules::Record rec;
    double recordAt = -1;  // the record count at which rec was read
    RecordPlaces places;
    rescanrules::Hooks hooks;
    rescanpass::Frame pass;
    rescanpass::Hooks passHooks;

    RuleData(Kestrion& window, Frame& f) : k(window), frame(f)
    {
        bindHooks();
        bindPassHooks();
    }

    platform::Recordset& rs()
    {
        if (!k.Data2)
            throw std::runtime_error("No current record.");
        return *k.Data2;
    }

    void countMult(const QString& band)
    {
        QString b = band;
        ui::form<InpScreen>()->AdjMult(b);
    }

    void bindHooks()
    {
        rescanrules::Hooks& h = hooks;
        h.box = [this](Box b) { return boxOf(k, b); };
        h.setBox = [this](Box b, const QString& t) { setBoxOf(k, b, t); };
        h.adjMult = [this](const QString& band) { countMult(band); };
        h.checkK = guarded([this](const QString& c) { return k.CheckK(c); });
        h.checkVe = guarded([this](const QString& c) { return k.CheckVe(c); });
        h.checkJA = guarded([this](const QString& c) { return k.CheckJA(c); });
        h.checkVK = guarded([this](const QString& c) { return k.CheckVK(c); });
        h.prefixOf = [this](const QString& call) {
            k.GetPref1(call);
            return WpxPrefix;
        };
        h.isFRACAP = [this](const QString& e) { return k.IsFRACAP(e); };
        h.checkUBA = [this](const QString& bandKey) {
            QString key = bandKey;
            k.CheckUBA(key);
        };
        h.checkToT = [this] { k.CheckToT(); };
        h.firstFF = [this] { k.FirstFF(QString()); };
        h.checkMem1 = [this] { return k.CheckMem1(QString()); };
        h.chkKVEx = [this](const QString& call, const QString& bandKey, const QString& band) {
            QString c = call, key = bandKey, reply, b = band;
            k.chkKVEx(c, key, reply, b);
        };
        // The record's own edit and update; in a read-only run it fails
        // without effect.
        h.zeroPoints = [this] {
            try {
                platform::Recordset& r = rs();
                r.Edit();
                r.setField(QStringLiteral("PTS"), 0);
                r.Update();
            } catch (const std::exception&) {
                try {
                    rs().CancelUpdate();
                } catch (const std::exception&) {
                }
            }
        };
    }

    // The later steps hold the worked strings and the score boxes in their
    // own frame; a window rule they call reads and writes the program-wide
    // values, so those are put back around the call.
    template <typename F>
    auto published(F&& fn)
    {
        out();
        struct Back
        {
            RuleData& d;
            ~Back() { d.in(); }
        } back{*this};
        return fn();
    }

    void bindPassHooks()
    {
        rescanpass::Hooks& h = passHooks;
        h.adjMult = [this](const QString& band) { published([&] { countMult(band); }); };
        h.checkK = hooks.checkK;
        h.checkVe = hooks.checkVe;
        h.checkVK = hooks.checkVK;
        h.checkJA = hooks.checkJA;
        h.checkXE = guarded([this](const QString& c) { return k.CheckXE(c); });
        h.checkRA = guarded([this](const QString& c) { return k.CheckRA(c); });
        // The member test reads the worked multipliers and leaves the member
        // keys, nothing else of the frame: only those pass between the frame
        // and the program-wide values around it.
        h.checkMem1 = [this](rescanpass::Frame& p) {
            MemberValue2 = p.memberInfoKey;
            MemberCall = p.memberCallKey;
            std::swap(p.workedMults, WorkedMults);
            struct Back
            {
                rescanpass::Frame& p;
                ~Back()
                {
                    std::swap(p.workedMults, WorkedMults);
                    p.memberInfoKey = MemberValue2;
                    p.memberCallKey = MemberCall;
                }
            } back{p};
            return memberTest();
        };
        h.doz = [this](const QString& key, const QString& bandKey, const QString& call) {
            published([&] {
                QString m = key, b = bandKey, c = call;
                ui::form<InpScreen>()->DOZ(m, b, c);
            });
        };
        h.chkKVEx = [this](const QString& call, const QString& bandKey, const QString& band) {
            published([&] { hooks.chkKVEx(call, bandKey, band); });
        };
        h.ddfm = [this](const QString& bandKey) {
            published([&] {
                QString key = bandKey;
                k.ddfm(key);
            });
        };
        h.esStuff = [this](const QString& bandKey, const QString& memberKey) {
            published([&] {
                QString key = bandKey, member = memberKey;
                k.ESStuff(key, member);
            });
        };
        h.isFRACAP = hooks.isFRACAP;
        // The band count reads and writes the band boxes alone, none of the
        // values the later steps hold in their frame; the entry screen's
        // loading (the walk's first count when it is not open) is given them.
        h.whatBand = [this](const QString& band) {
            if (ui::isLoaded<InpScreen>())
                bandCount.count(k, band);
            else
                published([&] { ui::form<InpScreen>()->WhatBand(QString(), band); });
        };
        h.processEvents = [] { ui::DoEvents(); };
        h.markColumn8 = [this](const QString& text) {
            QAbstractItemModel* model = k.TDBgrids1 ? k.TDBgrids1->model() : nullptr;
            const QModelIndex at = k.TDBgrids1 ? k.TDBgrids1->currentIndex() : QModelIndex();
            const int pointsColumn = model ? gridedit::modelColumn(*model, 8) : -1;
            if (at.isValid() && pointsColumn >= 0)
                model->setData(model->index(at.row(), pointsColumn), text);
        };
    }

    // The main window's member test of the record at hand, its fields read
    // together where the walk's record lies (as the window would read them
    // by name, now: an earlier step may have written the record).
    QString memberTest()
    {
        if (!k.Data2 || k.Data2->eof())
            return k.CheckMem1(QString());
        platform::Recordset& rs = *k.Data2;
        membercheck::Record r;
        try {
            places.placeIn(rs);
            memberPositions.assign({places.at[kPrefix], places.at[kInfo], places.at[kCont], places.at[kCall],
                                    places.at[kBand], places.at[kMode]});
            // The values where the record holds them, else read together.
            if (rs.fieldsInHand(memberPositions, memberInHand)) {
                static const QVariant none;
                const auto at = [this](size_t i) -> const QVariant& {
                    return memberInHand[i] ? *memberInHand[i] : none;
                };
                r.Prefix = at(0);
                r.Info = at(1);
                r.Cont = at(2);
                r.Call = at(3);
                r.Band = at(4);
                r.Mode = at(5);
            } else {
                rs.fieldsAt(memberPositions, memberValues);
                r.Prefix = std::move(memberValues[0]);
                r.Info = std::move(memberValues[1]);
                r.Cont = std::move(memberValues[2]);
                r.Call = std::move(memberValues[3]);
                r.Band = std::move(memberValues[4]);
                r.Mode = std::move(memberValues[5]);
            }
        } catch (const std::exception&) {
            // A record that fails the read together is read field by field.
            return k.CheckMem1(QString());
        }
        // Without a member list no record is a member: the test answers "No"
        // and leaves only the member call, emptied, as it does then.
        if (Member.isEmpty()) {
            MemberCall.clear();
            return QStringLiteral("No");
        }
        if (!Col10Field.isEmpty()) {
            try {
                r.col10 = rs.field(Col10Field);
            } catch (const platform::RuntimeError&) {
            }
        }
        return k.checkMemberOf(r);
    }
    std::vector<int> memberPositions;
    std::vector<QVariant> memberValues;
    std::vector<const QVariant*> memberInHand;
    // The bonus and extra-points boxes, as line edits tell their changes.
    WatchedBox bonusBox, pPowerBox;

    // Program-wide values and boxes into the later steps' frame. Most of
    // them are the very texts the frame took at the last record: a text is
    // copied only when it is another one, so that the frame does not take
    // and drop a reference to each of them twice a record.
    static void take(QString& into, const QString& from) { sametext::take(into, from); }
    void in()
    {
        rescanpass::Frame& p = pass;
        take(p.contest, frame.contestName);
        take(p.bandKey, frame.bandKey);
        take(p.multKey, frame.multKey);
        std::swap(p.workedMults, WorkedMults);
        std::swap(p.workedKeys, WorkedEntities);
        std::swap(p.workedContinents, WorkedContinents);
        std::swap(p.bonusSquaresWorked, BonusSquaresSeen);
        take(p.neededMults, MultListNames);
        take(p.memberInfoKey, MemberValue2);
        take(p.memberCallKey, MemberCall);
        take(p.myEntity, MyEntity);
        take(p.ownPrefix, MyPrefix);
        take(p.ownCall, OwnCall);
        p.recalcBonus = BonusRecalcOn != 0;
        p.countyColumnUsed = HasCountyColumn != 0;
        take(p.bonus, bonusBox.text(k.Bonus));
        take(p.pPower, pPowerBox.text(k.PPower));
        p.mCont = boxOf(k, Box::MCont);
        p.totalPoints = boxOf(k, Box::TotalPoints);
        take(p.today, frame.today);
        take(p.countText, frame.countText);
        rescanpass::Settings& s = p.s;
        s.gridHF = GridHF;
        s.gridCB = GridCB;
        s.noMult = NoMult;
        s.eachBand = Each_Band;
        s.perMode = PerMode;
        s.allPrefixCB = ALLPrefixCB;
        s.allPrefixCopy = ALLPrefixCopy;
        s.scscIsMult = SCSCisMult;
        s.scdcIsMult = SCDCisMult;
        s.dcIsMult = DCisMult;
        s.spIsMult = SPisMult;
        s.useVe = UseVe;
        s.useK = UseK;
        s.dxPrefixCB = DXPrefixCB;
        s.onlyContinent = OnlyContinent;
        s.raArea = RAArea;
        s.wCall = WCall;
        s.jaCall = JACall;
        s.veCall = VECall;
        s.vkCall = VKCall;
        s.zlCall = ZLCall;
        s.memberIsCountry = MemberIsCountry;
        s.memberIsEntity = MemberIsEntity;
        s.memberIsCall = MemberIsCall;
        s.useEntity = UseEntity;
        s.member = Member;
        take(s.dat, DAT);
    }

    // ... and back.
    void out()
    {
        rescanpass::Frame& p = pass;
        take(frame.bandKey, p.bandKey);
        take(frame.multKey, p.multKey);
        std::swap(p.workedMults, WorkedMults);
        std::swap(p.workedKeys, WorkedEntities);
        std::swap(p.workedContinents, WorkedContinents);
        std::swap(p.bonusSquaresWorked, BonusSquaresSeen);
        take(MemberValue2, p.memberInfoKey);
        take(MemberCall, p.memberCallKey);
        HasCountyColumn = p.countyColumnUsed ? -1 : 0;
        const auto keep = [this](Box b, const QString& text) {
            if (boxOf(k, b) != text)
                setBoxOf(k, b, text);
        };
        const auto keepWatched = [this](Box b, WatchedBox& box, QLineEdit* edit, const QString& text) {
            if (box.text(edit) != text)
                setBoxOf(k, b, text);
        };
        keepWatched(Box::Bonus, bonusBox, k.Bonus, p.bonus);
        keepWatched(Box::PPower, pPowerBox, k.PPower, p.pPower);
        keep(Box::MCont, p.mCont);
        keep(Box::TotalPoints, p.totalPoints);
    }

    Flow later(Steps group)
    {
        in();
        struct Back
        {
            RuleData& d;
            ~Back() { d.out(); }
        } back{*this};
        if (group == Steps::GridToPoints) {
            rescanpass::gridSquares(pass, rec, passHooks);
            rescanpass::memberMults(pass, rec, passHooks);
            rescanpass::continentsAndBandKey(pass, rec);
            rescanpass::bandTotals(rec, passHooks);
            return Flow::Go;
        }
        rescanpass::Next next = rescanpass::fracapEntity(pass, rec, passHooks);
        if (next == rescanpass::Next::Continue)
            next = rescanpass::afterPoints(pass, rec, passHooks);
        switch (next) {
        case rescanpass::Next::Continue:
        case rescanpass::Next::CloseOut: return Flow::Go;
        case rescanpass::Next::RecordWrite: return Flow::Write;
        case rescanpass::Next::RecordTail: return Flow::Tail;
        case rescanpass::Next::Stop: return Flow::Stop;
        }
        return Flow::Go;
    }
};

Flow ruleSteps(Kestrion& k, Steps group, Frame& frame)
{
    if (!frame.rules || &frame.rules->k != &k)
        frame.rules = std::make_shared<RuleData>(k, frame);
    RuleData& d = *frame.rules;
    switch (group) {
    case Steps::Early:
        d.places.readInto(d.rs(), d.rec);
        d.recordAt = frame.recCount;
        return rescanrules::earlyRules(frame, d.rec, d.hooks);
    case Steps::PrefixEntity:
        if (d.recordAt != frame.recCount) {
            d.places.readInto(d.rs(), d.rec);
            d.recordAt = frame.recCount;
        } else {
            // The bonus rule may have given points and the band rule a band
            // since the record was read.
            if (!d.rec.band || d.rec.band->trimmed().isEmpty())
                d.rec.band = textField(d.rs(), d.places.at[kBand]);
            d.rec.pts = numberField(d.rs(), d.places.at[kPts]);
        }
        rescanrules::prefixEntityTokens(frame, d.rec, d.hooks);
        return Flow::Go;
    case Steps::StateSection:
        rescanrules::stateSection(frame, d.rec, d.hooks);
        return Flow::Go;
    case Steps::FirstWZones:
        rescanrules::firstWZones(frame, d.rec, d.hooks);
        return Flow::Go;
    case Steps::CountriesToMembers:
        rescanrules::firstCountries(frame, d.rec, d.hooks);
        rescanrules::callAreas(frame, d.rec, d.hooks);
        rescanrules::prefixAreas(frame, d.rec, d.hooks);
        rescanrules::memberPrefixes(frame, d.rec, d.hooks);
        return Flow::Go;
    case Steps::GridToPoints:
    case Steps::CheckToPasses:
        return d.later(group);
    }
    return Flow::Go;
}

}  // namespace rescan
