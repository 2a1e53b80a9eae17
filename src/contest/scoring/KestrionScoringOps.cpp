// The main window's record fill, plain prefix look-up, locator scoring and
// band, counter and zone operations. The rules live in plain functions
// beside them (RecordFill, MainLookup, LocatorContest, Locator, BandRules,
// Zones); these members bind them to the window's boxes and records.
#include "contest/rules/BandRules.h"
#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/Locator.h"
#include "contest/rules/LocatorContest.h"
#include "contest/lookup/LookupState.h"
#include "contest/lookup/MainLookup.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/rescan/RecordFill.h"
#include "contest/scoring/ScoringState.h"
#include "contest/lookup/Zones.h"
#include "contest/scoring/ScoreBoxes.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryBand.h"
#include "entry/EntryState.h"
#include "log/Bands.h"
#include "log/LogView.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>
#include <exception>

namespace {

const QString kPrefixDatabase = QStringLiteral("prefix.mdb");

std::optional<double> numberOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The LOG field that a log-grid column number shows.
QString fieldOfColumn(int column)
{
    switch (column) {
    case 1: return QStringLiteral("Band");
    case 2: return QStringLiteral("Freq");
    case 3: return QStringLiteral("mode");
    case 4: return QStringLiteral("Call");
    case 8: return QStringLiteral("pts");
    case 25: return QStringLiteral("Entity");
    default: break;
    }
    if (column >= 7 && column <= 12)
        return ExchangeFields[column];
    return {};
}

// The log grid's current row: the current record of the grid's data
// control. Reads of a row that is not there give ""; writes are stored at
// once, as the grid's bound cell stores them.
class GridRow
{
public:
    explicit GridRow(Kestrion& k) : k_(k) {}
    QString cell(int column) const
    {
        const QString field = fieldOfColumn(column);
        if (field.isEmpty() || !k_.Data1 || !k_.Data1->hasRecordset())
            return {};
        try {
            return conv::Nz(k_.Data1->recordset().field(field));
        } catch (const std::exception&) {
            return {};
        }
    }
    // Throws the database layer's error when the row cannot be written.
    void setCell(int column, const QString& text)
    {
        const QString field = fieldOfColumn(column);
        if (field.isEmpty() || !k_.Data1)
            return;
        platform::Recordset& rs = k_.Data1->recordset();
        rs.Edit();
        try {
            rs.setField(field, text);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
    }

private:
    Kestrion& k_;
};

class LocatorHost : public locatorcontest::Host
{
public:
    explicit LocatorHost(Kestrion& k) : k_(k), row_(k) {}
    QString cell(int column) override { return row_.cell(column); }
    void setCell(int column, const QString& text) override
    {
        try {
            row_.setCell(column, text);
        } catch (const std::exception&) {
            // A row that cannot be written keeps its points.
        }
    }
    QString locatorBox() override { return k_.Text3->text(); }
    bool isUsa(const QString& call) override { return k_.CheckK(call) == QLatin1String("Yes"); }
    bool isCanada(const QString& call) override { return k_.CheckVe(call) == QLatin1String("Yes"); }
    std::optional<locatorcontest::Position> prefixPosition(const QString& call) override
    {
        try {
            prefix::PrefixTable table;
            table.open(kPrefixDatabase);
            if (const prefix::CountryRecord* r = callentity::lookUp(table, call.left(10)).rec)
                return locatorcontest::Position{r->Lat, -r->Lng};
        } catch (const std::exception& e) {
            throw std::runtime_error(e.what());
        }
        return std::nullopt;
    }
    double random() override { return QRandomGenerator::global()->generateDouble(); }
    QString box(Box b) override
    {
        return locatorcontest::scoreBox(k_, b);
    }
    void setBox(Box b, const QString& text) override
    {
        locatorcontest::setScoreBox(k_, b, text);
    }
    // The multiplier count of the score formula follows the multiplier box
    // until the total-score rules keep a count of their own.
    double lastTotalMult() override { return conv::Val(k_.TotalMult->text()); }
    void fail(const QString& description) override { ui::msgBox(description); }

private:
    Kestrion& k_;
    GridRow row_;
};

locatorcontest::State locatorState(const Kestrion& k)
{
    locatorcontest::State s;
    s.contest = k.ContestCombo->Text();
    s.ownLocator = OwnGrid;
    s.locatorLength = GridLength;
    s.gridColumn = GridColumn;
    s.infoColumn = InfoCol;
    s.noMult = NoMult != 0;
    s.ownLatitude = OwnLatitude;
    s.ownLongitudeWest = OwnLongitudeWest;
    s.ownEntity = MyEntity;
    s.workedMults = WorkedMults;
    s.bonusSquaresSeen = BonusSquaresSeen;
    return s;
}

void keepLocatorState(const locatorcontest::State& s)
{
    GridColumn = static_cast<int16_t>(s.gridColumn);
    WorkedMults = s.workedMults;
    BonusSquaresSeen = s.bonusSquaresSeen;
}

}  // namespace

// ---- Prefix, operator and locator fill --------------------------------------

void Kestrion::GetPref1(const QString& msg)
{
    if (PrefixOnly) {
        WpxPrefix = callentity::wpxPrefix(msg);
        return;
    }
    recordfill::FillRequest request;
    request.logPath = UsingDataBase->text();
    request.prefixPath = kPrefixDatabase;
    request.msg = msg;
    request.myCall = OwnCall;
    request.yield = [] { ui::DoEvents(); };
    request.report = [](const QString& description) { ui::msgBox(description); };
    Data2 = recordfill::fillLog(request, WpxPrefix, LastLocator).walked;
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Done"));
    else
        ui::msgBox(QStringLiteral("Done"));
}

void Kestrion::FGrid(const QVariant& latitude, const QVariant& longitudeWest)
{
    QString error;
    const std::optional<QString> square = recordfill::fieldSquare(latitude, longitudeWest, &error);
    LastLocator = square.value_or(QString());
    if (!square)
        ui::msgBox(error);
}

void Kestrion::FindGrid(const QVariant& latitude, const QVariant& longitude, const QVariant& mode)
{
    (void)mode;
    const std::optional<QString> square = locator::northAmericanSquare(latitude, longitude);
    LastLocator = square.value_or(QString());
    if (!square)
        ui::msgBox(QStringLiteral("Type mismatch"));
}

void Kestrion::AdjPoints(const QString& text) { (void)text; }
void Kestrion::FindPreY(const QVariant& value) { (void)value; }
void Kestrion::AdjPointsX() {}
void Kestrion::InitCombo(const QString& text) { (void)text; }

// ---- Plain prefix look-up --------------------------------------------------

void Kestrion::GetPre(const QString& call)
{
    mainlookup::Results r{LookupFound != 0, LookupKey, LookupPrefix, LookupEntity,
                          LookupCQZone,     LookupITUZone, LookupMulAbrev};
    mainlookup::getPre(kPrefixDatabase, call, UseEntity != 0, r);
    LookupFound = r.found ? kTrue : 0;
    LookupKey = r.key;
    LookupPrefix = r.prefix;
    LookupEntity = r.entity;
    LookupCQZone = r.cqZone;
    LookupITUZone = r.ituZone;
    LookupMulAbrev = r.mulAbrev;
}

QString Kestrion::checkSA(const QString& call) { return mainlookup::checkSA(kPrefixDatabase, call, WpxPrefix); }

// ---- Distance and locator contests -----------------------------------------

QVariant Kestrion::deg2rad(const QVariant& deg)
{
    const std::optional<double> d = numberOf(deg);
    if (!d) {
        ui::msgBox(QStringLiteral("Type mismatch"));
        return {};
    }
    return locator::deg2rad(*d);
}

QVariant Kestrion::rad2deg(const QVariant& rad)
{
    const std::optional<double> r = numberOf(rad);
    if (!r) {
        ui::msgBox(QStringLiteral("Type mismatch"));
        return {};
    }
    return locator::rad2deg(*r);
}

QVariant Kestrion::acos(const QVariant& x)
{
    const std::optional<double> v = numberOf(x);
    if (!v || *v == 1 || *v > 1 || *v < -1)
        return {};
    return locator::arcCos(*v);
}

void Kestrion::CalcBearing(const QVariant& latitude, const QVariant& longitude)
{
    const std::optional<double> km = locator::distanceKm(conv::Val(OwnLatitude), conv::Val(OwnLongitudeWest),
                                                         numberOf(latitude).value_or(0),
                                                         numberOf(longitude).value_or(0));
    if (!km)
        return;
    locator::ContactDistance c;
    c.contestName = ContestCombo->Text();
    c.band = QsoCols[1];
    c.workedLocator = QsoCols[7];
    c.ownLocator = OwnGrid;
    c.locatorLength = GridLength;
    c.divideByFiveHundredKey = QString(contestkeys::DistanceMemorialKey);
    QsoCols[8] = locator::contactPoints(*km, c);
}

void Kestrion::CalcBearing1(const QVariant& latitude, const QVariant& longitude)
{
    LocatorHost host(*this);
    locatorcontest::State s = locatorState(*this);
    locatorcontest::calcBearing1(host, s, numberOf(latitude).value_or(0), numberOf(longitude).value_or(0));
    keepLocatorState(s);
}

void Kestrion::GetGrid(QString& bandModeKey, QVariant& points)
{
    LocatorHost host(*this);
    locatorcontest::State s = locatorState(*this);
    locatorcontest::getGrid(host, s, bandModeKey, numberOf(points).value_or(0));
    keepLocatorState(s);
}

// ---- Band of a record and the per-band counters ---------------------------

void Kestrion::EditR()
{
    try {
        if (!Data2)
            throw std::runtime_error("No current record.");
        platform::Recordset& rs = *Data2;
        rs.Edit();
        const QVariant band = rs.field(QStringLiteral("Band"));
        if (!conv::Nz(band).trimmed().isEmpty())
            return;
        const QVariant freq = rs.field(QStringLiteral("Freq"));
        if (conv::IsNull(freq))
            throw std::runtime_error("Invalid use of Null");
        const QString text = freq.toString();
        static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?\\s*(\\d|\\.\\d)"));
        if (conv::Val(text) < 1000 && !leadingNumber.match(text).hasMatch())
            throw std::runtime_error("Type mismatch");
        const QString derived = bandrules::recordBand(QString(), text);
        if (!derived.isEmpty())
            rs.setField(QStringLiteral("Band"), derived);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void Kestrion::WhatBand(QString& source)
{
    double inc = 1;
    if (source == QLatin1String("BACK")) {
        source.clear();
        inc = -1;
    }
    QString b;
    try {
        if (source == QLatin1String("xx"))
            b = conv::Nz(Data1->recordset().field(QStringLiteral("Band")));
        else if (Data2)
            b = conv::Nz(Data2->field(QStringLiteral("Band")));
    } catch (const std::exception&) {
    }
    if (source == QLatin1String("HH"))
        b = QsoCols[1];
    countBand(b, inc);
}

QString Kestrion::contactBand(QString b)
{
    while (b.endsWith(QLatin1Char(' ')))
        b.chop(1);
    if (!b.isEmpty())
        CurBand = b;
    return CurBand;
}

void Kestrion::countBand(QString b, double inc)
{
    countContacts({CountedContact{contactBand(b), inc < 0, RescanRunning != 0}});
}

void Kestrion::countContacts(const std::vector<CountedContact>& contacts)
{
    if (contacts.empty())
        return;
    entryband::CounterBoxes boxes;
    for (size_t i = 0; i < 6; ++i) {
        boxes.hourly[i] = HrCnt[static_cast<int>(i)]->text();
        boxes.totals[i] = ContTotal[i]->text();
    }
    boxes.hourTotal = HrTot->text();
    entryband::ContactCounter counter(boxes, GMT->Caption());
    for (const CountedContact& c : contacts)
        counter.count(RateStartMinute, c.band, c.back, c.rescanning);
    counter.writeTo(boxes);
    // Only the boxes whose count changed are written: an import counts
    // every record here, and a line edit lays its text out anew on every
    // write.
    for (size_t i = 0; i < 6; ++i) {
        if (HrCnt[static_cast<int>(i)]->text() != boxes.hourly[i])
            HrCnt[static_cast<int>(i)]->setText(boxes.hourly[i]);
        if (ContTotal[i]->text() != boxes.totals[i])
            ContTotal[i]->setText(boxes.totals[i]);
    }
    // Through a whole-log pass the hour's counts stand still: the total's
    // text rarely changes, and laying out a box's text again is costly.
    if (HrTot->text() != boxes.hourTotal)
        HrTot->setText(boxes.hourTotal);
}

void Kestrion::SetVbandx()
{
    try {
        GridRow row(*this);
        auto take = [&](const QString& band) {
            row.setCell(1, band);
            CurBand = band;
            VhfBand = CurBand;
        };
        const QString dial = ui::isLoaded<RIGform>() ? ui::form<RIGform>()->FreqDisp->text() : QString();
        if (bands::bandOf(conv::Val(dial)) == QLatin1String("6"))
            take(QStringLiteral("6"));
        const QString band = bands::bandOf(conv::Val(row.cell(2)));
        for (const char* vhf : {"2", "220", "440", "35", "23"})
            if (band == QLatin1String(vhf))
                take(band);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void Kestrion::GetZones()
{
    const QString itu = zones::ituZoneOf(Prefix->text());
    if (!itu.isEmpty())
        Text2->setText(itu);
    const QString cq = zones::cqZoneOf(Prefix->text());
    if (!cq.isEmpty())
        Text4->setText(cq);
    NoteFound(CallSign->text(), {Text2, Text4});
}
