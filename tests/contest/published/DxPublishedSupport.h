#pragma once
// The station table and the log generator of the published-rules checks
// of the DX, European, distance and party contests, and the station that
// scores a log written into its log file by "Recalculate all Points" and
// reads back what each record got.
//
// The table says where each call prefix is as the DXCC and WAE lists and
// the CQ zone map put it, written here by hand: the scorers read it, never
// the program's prefix table.
#include "DxScorers.h"

#include "../../entry/EntryWalk.h"

#include "contest/rescan/Rescan.h"
#include "contest/rules/RuleBookScoring.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/CabrilloCategories.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/LogToolWindows.h"
#include "ui/Dialogs.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dxpublished {

using dxscorers::Mode;
using dxscorers::Qso;
using dxscorers::Where;

// A call prefix and where its stations are: the DXCC entity, the WAE
// country, the continent, the CQ zone they send, the states or areas
// they may send, their grid square and their IOTA reference (island
// stations).
struct Place
{
    const char* prefix;
    const char* dxcc;
    const char* wae;
    const char* continent;
    int zone;
    std::vector<const char*> qths = {};
    const char* grid = "";
    const char* iota = "";
    // The call-area digits its calls take when the prefix has none (the
    // others belong to islands of their own).
    const char* digits = "12345678";
    // The first letters of the suffix: the Russian calls name their oblast
    // by their first letter (UA9X is in Europe, UA9A in Asia).
    const char* suffix = "XQ";
};

inline const std::vector<Place>& places()
{
    static const std::vector<Place> kPlaces = {
        // North America
        {"W1", "United States", "United States", "NA", 5, {"CT", "MA", "ME", "NH", "RI", "VT"}, "FN42"},
        {"K2", "United States", "United States", "NA", 5, {"NY", "NJ"}, "FN20"},
        {"W3", "United States", "United States", "NA", 5, {"PA", "MD", "DE", "DC"}, "FM19"},
        {"N4", "United States", "United States", "NA", 5, {"FL", "GA", "VA", "NC", "TN", "AL", "KY"}, "EM73"},
        {"K5", "United States", "United States", "NA", 4, {"TX", "OK", "LA", "AR", "NM"}, "EM12"},
        {"W6", "United States", "United States", "NA", 3, {"CA"}, "CM97"},
        {"K6", "United States", "United States", "NA", 3, {"CA"}, "DM13"},
        {"W7", "United States", "United States", "NA", 3, {"WA", "OR", "ID", "MT", "NV", "AZ", "UT"}, "CN85"},
        {"K8", "United States", "United States", "NA", 4, {"OH", "MI", "WV"}, "EN80"},
        {"W9", "United States", "United States", "NA", 4, {"IL", "IN", "WI"}, "EN52"},
        {"K0", "United States", "United States", "NA", 4, {"MN", "IA", "MO", "KS", "NE", "CO", "ND"}, "EN34"},
        {"VE1", "Canada", "Canada", "NA", 5, {"NS"}, "FN84"},
        {"VE2", "Canada", "Canada", "NA", 2, {"QC"}, "FN35"},
        {"VE3", "Canada", "Canada", "NA", 4, {"ON"}, "FN03"},
        {"VE4", "Canada", "Canada", "NA", 4, {"MB"}, "EN19"},
        {"VE6", "Canada", "Canada", "NA", 4, {"AB"}, "DO21"},
        {"VE7", "Canada", "Canada", "NA", 3, {"BC"}, "CN89"},
        {"VE8", "Canada", "Canada", "NA", 1, {"NT"}, "DP22"},
        {"VE9", "Canada", "Canada", "NA", 5, {"NB"}, "FN65"},
        {"VO1", "Canada", "Canada", "NA", 5, {"NL"}, "GN37"},
        {"VO2", "Canada", "Canada", "NA", 2, {"LB"}, "FO93"},
        {"VY2", "Canada", "Canada", "NA", 5, {"PE"}, "FN86"},
        {"KL7", "Alaska", "Alaska", "NA", 1, {"AK"}, "BP51"},
        {"XE1", "Mexico", "Mexico", "NA", 6, {}, "EK09"},
        {"KP4", "Puerto Rico", "Puerto Rico", "NA", 8, {}, "FK68"},
        // Europe
        {"DL", "Germany", "Germany", "EU", 14, {}, "JO62"},
        {"DK", "Germany", "Germany", "EU", 14, {}, "JO31"},
        {"F", "France", "France", "EU", 14, {}, "JN18"},
        {"G", "England", "England", "EU", 14, {}, "IO91", "EU-005"},
        {"GM", "Scotland", "Scotland", "EU", 14, {}, "IO85", "EU-005"},
        {"EI", "Ireland", "Ireland", "EU", 14, {}, "IO63", "EU-115"},
        {"I", "Italy", "Italy", "EU", 15, {}, "JN45"},
        {"IT9", "Italy", "Sicily", "EU", 15, {}, "JM77", "EU-025"},
        {"EA", "Spain", "Spain", "EU", 14, {}, "IN80", "", "12345"},
        {"OH", "Finland", "Finland", "EU", 15, {}, "KP20"},
        {"SM", "Sweden", "Sweden", "EU", 14, {}, "JO89"},
        {"OK", "Czech Republic", "Czech Republic", "EU", 15, {}, "JO70"},
        {"OM", "Slovak Republic", "Slovak Republic", "EU", 15, {}, "JN88"},
        {"SP", "Poland", "Poland", "EU", 15, {}, "KO02"},
        {"SQ", "Poland", "Poland", "EU", 15, {}, "JO91"},
        {"ON", "Belgium", "Belgium", "EU", 14, {}, "JO20"},
        {"OT", "Belgium", "Belgium", "EU", 14, {}, "JO10"},
        {"HA", "Hungary", "Hungary", "EU", 15, {}, "JN97"},
        {"YO", "Romania", "Romania", "EU", 20, {}, "KN34"},
        {"LZ", "Bulgaria", "Bulgaria", "EU", 20, {}, "KN12"},
        {"9A", "Croatia", "Croatia", "EU", 15, {}, "JN75"},
        {"S5", "Slovenia", "Slovenia", "EU", 15, {}, "JN76"},
        {"UR", "Ukraine", "Ukraine", "EU", 16, {}, "KO50"},
        {"UA3", "European Russia", "European Russia", "EU", 16, {}, "KO85", "", "", "AXQ"},
        {"EU", "Belarus", "Belarus", "EU", 16, {}, "KO33"},
        {"PA", "Netherlands", "Netherlands", "EU", 14, {}, "JO22"},
        {"OE", "Austria", "Austria", "EU", 15, {}, "JN88"},
        {"CT", "Portugal", "Portugal", "EU", 14, {}, "IM58", "", "127"},
        {"HB9", "Switzerland", "Switzerland", "EU", 14, {}, "JN47"},
        {"LA", "Norway", "Norway", "EU", 14, {}, "JO59"},
        {"OZ", "Denmark", "Denmark", "EU", 14, {}, "JO55"},
        {"ES", "Estonia", "Estonia", "EU", 15, {}, "KO29"},
        {"LY", "Lithuania", "Lithuania", "EU", 15, {}, "KO24"},
        // Asia
        {"JA", "Japan", "Japan", "AS", 25, {}, "PM95", "AS-007"},
        {"JH", "Japan", "Japan", "AS", 25, {}, "PM74", "AS-007"},
        {"JR", "Japan", "Japan", "AS", 25, {}, "QN02", "AS-007"},
        {"JD1", "Ogasawara", "Ogasawara", "AS", 27, {}, "QL07", "AS-031"},
        {"UA9", "Asiatic Russia", "Asiatic Russia", "AS", 17, {}, "MO06", "", "", "AXQ"},
        {"RA0", "Asiatic Russia", "Asiatic Russia", "AS", 18, {}, "OO83", "", "", "AXQ"},
        {"4X", "Israel", "Israel", "AS", 20, {}, "KM72"},
        {"VU", "India", "India", "AS", 22, {}, "MK82", "", "23"},
        {"BY", "China", "China", "AS", 24, {}, "OM89"},
        {"HL", "South Korea", "South Korea", "AS", 25, {}, "PM37"},
        {"UN", "Kazakhstan", "Kazakhstan", "AS", 17, {}, "MN83"},
        // Africa
        {"ZS", "South Africa", "South Africa", "AF", 38, {}, "KG33", "", "123456"},
        {"CN", "Morocco", "Morocco", "AF", 33, {}, "IM63"},
        {"SU", "Egypt", "Egypt", "AF", 34, {}, "KL59"},
        {"5N", "Nigeria", "Nigeria", "AF", 35, {}, "JJ16"},
        {"EA8", "Canary Islands", "Canary Islands", "AF", 33, {}, "IL18", "AF-004"},
        // South America
        {"PY", "Brazil", "Brazil", "SA", 11, {}, "GG66"},
        {"LU", "Argentina", "Argentina", "SA", 13, {}, "GF05"},
        {"CE", "Chile", "Chile", "SA", 12, {}, "FF46"},
        {"HK", "Colombia", "Colombia", "SA", 9, {}, "FJ24"},
        {"YV", "Venezuela", "Venezuela", "SA", 9, {}, "FK60"},
        // Oceania
        {"VK", "Australia", "Australia", "OC", 30, {}, "QF56", "OC-001"},
        {"ZL", "New Zealand", "New Zealand", "OC", 32, {}, "RF72", "OC-036", "1234"},
        {"KH6", "Hawaii", "Hawaii", "OC", 31, {}, "BL11", "OC-019"},
        {"YB", "Indonesia", "Indonesia", "OC", 28, {}, "OI33"},
        {"DU", "Philippines", "Philippines", "OC", 27, {}, "PK04", "OC-042"},
    };
    return kPlaces;
}

inline const Place& placeOf(const char* prefix)
{
    for (const Place& p : places())
        if (QLatin1String(p.prefix) == QLatin1String(prefix))
            return p;
    ADD_FAILURE() << "no place " << prefix;
    return places().front();
}

inline Where whereOf(const Place& p) { return {QLatin1String(p.dxcc), QLatin1String(p.wae), QLatin1String(p.continent)}; }

// A fixed sequence of numbers, the same on every machine.
class Draws
{
public:
    explicit Draws(uint32_t seed) : state_(seed) {}
    // A whole number from 0 to n - 1.
    int below(int n)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<uint32_t>(n));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
    }

private:
    uint32_t state_;
};

// A call of the place: its prefix, an area digit where the prefix has none,
// and a suffix of three or four letters beginning with XQ (no station of
// the lists of single calls that live away from their prefix's country
// has such a call), or the letters the place begins its suffixes with.
inline QString callAt(const Place& p, Draws& d)
{
    QString call = QLatin1String(p.prefix);
    if (!call.back().isDigit())
        call += QLatin1Char(p.digits[d.below(int(qstrlen(p.digits)))]);
    call += QLatin1String(p.suffix);
    call += QChar(u'A' + d.below(26));
    if (d.chance(50))
        call += QChar(u'A' + d.below(26));
    return call;
}

// A log row with the stored form of its exchange.
struct Row
{
    Qso qso;
    std::map<std::string, QString> fields; // LOG field -> stored text
};

// The log's rows as the operator gets them: new stations from the places
// the pick gives, a station worked before on another band or mode, a dupe
// on the same band, each with its exchange filled by the contest's hook.
struct Generation
{
    int contacts = 250;
    std::vector<const char*> bands = {"80", "40", "20", "15", "10"};
    std::vector<Mode> modes = {Mode::Cw};
    int againPercent = 25; // a station worked before, on any band and mode
    int dupePercent = 5;   // the last station, again on its band and mode
    int portablePercent = 4; // a new station signs /P, or /MM
};

inline std::vector<Qso> qsosOf(const std::vector<Row>& rows)
{
    std::vector<Qso> out;
    for (const Row& r : rows)
        out.push_back(r.qso);
    return out;
}

inline std::vector<Row> generate(const Generation& g, Draws& d, const std::function<const Place&(Draws&)>& pick,
                                 const std::function<void(Row&, const Place&, Draws&)>& exchange)
{
    std::vector<Row> rows;
    std::vector<std::pair<QString, const Place*>> stations;
    for (int i = 0; i < g.contacts; ++i) {
        Row r;
        const Place* place = nullptr;
        if (!rows.empty() && d.chance(g.dupePercent)) {
            r = rows.back();
            rows.push_back(r);
            continue;
        }
        if (!stations.empty() && d.chance(g.againPercent)) {
            const auto& s = d.pick(stations);
            r.qso.call = s.first;
            place = s.second;
        } else {
            place = &pick(d);
            r.qso.call = callAt(*place, d);
            // The call box takes ten characters.
            if (d.chance(g.portablePercent)) {
                const QString sign = d.chance(70) ? QStringLiteral("/P") : QStringLiteral("/MM");
                if (r.qso.call.size() + sign.size() <= 10)
                    r.qso.call += sign;
            }
            stations.emplace_back(r.qso.call, place);
        }
        r.qso.band = QLatin1String(d.pick(g.bands));
        r.qso.mode = d.pick(g.modes);
        r.qso.where = whereOf(*place);
        r.fields["Count"] = QString::number(i + 1);
        exchange(r, *place, d);
        rows.push_back(r);
    }
    return rows;
}

inline QString frequencyOf(const QString& band)
{
    static const std::map<QString, QString> kFrequencies = {{QStringLiteral("160"), QStringLiteral("1830")},
                                                            {QStringLiteral("80"), QStringLiteral("3530")},
                                                            {QStringLiteral("40"), QStringLiteral("7030")},
                                                            {QStringLiteral("20"), QStringLiteral("14030")},
                                                            {QStringLiteral("15"), QStringLiteral("21030")},
                                                            {QStringLiteral("10"), QStringLiteral("28030")},
                                                            {QStringLiteral("6"), QStringLiteral("50150")},
                                                            {QStringLiteral("2"), QStringLiteral("144200")},
                                                            {QStringLiteral("220"), QStringLiteral("222100")},
                                                            {QStringLiteral("440"), QStringLiteral("432100")},
                                                            {QStringLiteral("35"), QStringLiteral("903100")},
                                                            {QStringLiteral("23"), QStringLiteral("1296100")}};
    const auto it = kFrequencies.find(band);
    return it == kFrequencies.end() ? QString() : it->second;
}

inline QString logMode(Mode m)
{
    return m == Mode::Cw      ? QStringLiteral("CW")
           : m == Mode::Phone ? QStringLiteral("PH")
           : m == Mode::Psk   ? QStringLiteral("PSK63")
                              : QStringLiteral("RY");
}

// What the program gave one record: its points, its multiplier mark and
// its dupe mark.
struct Stored
{
    double points = 0;
    int multipliers = 0;
    bool dupe = false;
};

// The station of the checks: the shipped prefix table and contests, the
// own station's settings and the contest chosen as the operator chooses it.
class PublishedStation : public qvktest::EntryPathFixture
{
protected:
    void SetUp() override
    {
        qvktest::EntryPathFixture::SetUp();
        FirstActivationDone = kTrue; // no start-up work when the menu brings the window to the front
    }
    // The own station's settings the rules read: state, grid, and the
    // contest's Cabrillo answers (the sent IOTA reference, the power, the
    // parts sent in columns 7 and 11, the power source).
    void own(const dxscorers::Own& o, const char* contest)
    {
        OwnState = o.qth;
        OwnGrid = o.grid;
        cabrillocats::Answers answers;
        if (!o.iota.isEmpty())
            answers.insert(QStringLiteral("SENT10"), o.iota);
        if (!o.power.isEmpty())
            answers.insert(QStringLiteral("CATEGORY-POWER"), o.power);
        if (!o.sent11.isEmpty())
            answers.insert(QStringLiteral("SENT11"), o.sent11);
        if (!o.sent7.isEmpty())
            answers.insert(QStringLiteral("SENT7"), o.sent7);
        if (!o.powerSource.isEmpty())
            answers.insert(QStringLiteral("FD-POWER-SOURCE"), o.powerSource);
        if (!answers.isEmpty()) {
            ASSERT_TRUE(cabrillocats::store(QLatin1String(contest), answers));
        }
    }
    // The rows written into the log file as a tool writes them: no points,
    // no entity; a QTC row as the QTC window stores it.
    static void write(const std::vector<Row>& rows, const QString& ownCall)
    {
        platform::Database db(QStringLiteral("TEST.LG"));
        db.BeginTrans();
        int nr = 0;
        for (const Row& r : rows) {
            QStringList names{QStringLiteral("NR"), QStringLiteral("Call"), QStringLiteral("Band"),
                              QStringLiteral("Freq"), QStringLiteral("mode"), QStringLiteral("hisRST"),
                              QStringLiteral("myRST"), QStringLiteral("Time"), QStringLiteral("user2"),
                              QStringLiteral("user3")};
            QVariantList values{++nr, r.qso.call, r.qso.band, frequencyOf(r.qso.band), logMode(r.qso.mode),
                                QStringLiteral("599"), QStringLiteral("599"),
                                QStringLiteral("%1:%2:00").arg(10 + nr / 60).arg(nr % 60, 2, 10, QLatin1Char('0')),
                                ownCall, ownCall};
            if (r.qso.row != Qso::Row::Contact) {
                const bool sent = r.qso.row == Qso::Row::QtcSent;
                names = QStringList{QStringLiteral("NR"),    QStringLiteral("Call"),  QStringLiteral("user3"),
                                    QStringLiteral("Prefix"), QStringLiteral("hisRST"), QStringLiteral("mode"),
                                    QStringLiteral("Band"),  QStringLiteral("pts"),   QStringLiteral("info2"),
                                    QStringLiteral("info3")};
                values = QVariantList{nr, sent ? ownCall : r.qso.call, sent ? r.qso.call : ownCall,
                                      sent ? QStringLiteral("SQTC") : QStringLiteral("RQTC"), QStringLiteral("1/10"),
                                      logMode(r.qso.mode), r.qso.band, 1, r.qso.qtcCall, r.qso.qtcSerial};
            } else {
                for (const auto& [field, value] : r.fields) {
                    names << QString::fromStdString(field);
                    values << value;
                }
            }
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            db.execute(QStringLiteral("INSERT INTO LOG (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
                       values);
        }
        db.CommitTrans();
    }
    // Write File of the Cabrillo window into `file`, what the station sends
    // typed into the categories' box of that name; the messages shown. A
    // contest whose categories were all answered before is written without
    // the categories window (`asked` false).
    QStringList writeCabrillo(const QString& file, const char* sentBox, const char* sent, bool asked = true)
    {
        auto* w = ui::form<CabrilloF>();
        w->FlName->setText(file);
        if (QFile::exists(file) || QFile::exists(file.toUpper()))
            dialogs_->answer(ui::vbYes);
        dialogs_->answer(ui::vbOK);
        w->Command1_Click();
        auto* categories = ui::ifLoaded<CabrilloCategoriesF>();
        EXPECT_EQ(categories && categories->isVisible(), asked);
        if (!categories || !asked)
            return dialogs_->prompts();
        for (ui::ComboBox* box : categories->Combo1)
            if (box->accessibleName() == QLatin1String(sentBox))
                box->setEditText(QLatin1String(sent));
        categories->Command1_Click();
        return dialogs_->prompts();
    }
    // The log re-scored from the Tools menu, the boxes kept as laid out, and
    // its Cabrillo file written, what the station sends typed into the
    // categories' box of that name: the fields of its QSO lines (qsoFields).
    std::string cabrilloAfterARescore(const char* sentBox, const char* sent)
    {
        SkipContSetup = kTrue;
        recalculateAllPointsFromTheMenu();
        SkipContSetup = kFalse;
        const QStringList said = writeCabrillo(QStringLiteral("part.cbr"), sentBox, sent);
        EXPECT_EQ(said.isEmpty() ? std::string() : said.last().toStdString(), "Done");
        return qsoFields(QStringLiteral("PART.CBR"));
    }
    // The fields after the time of each QSO line of the Cabrillo file (told
    // apart by blanks), one line of text each.
    static std::string qsoFields(const QString& file)
    {
        QStringList out;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("QSO:")))
                out << line.split(u' ', Qt::SkipEmptyParts).mid(5).join(u' ');
        return out.join(u'\n').toStdString();
    }
    // A contact keyed by the operator on the band: the call, the reports, the
    // serial in column 7 and the part after it in column 10, Enter alone in
    // that box when the station sent none; expected to be logged.
    void keySerialAndPart(const char* band, const char* call, const char* serial, const char* part)
    {
        SCOPED_TRACE(call);
        QMap<int, QString> exchange{{7, QLatin1String(serial)}};
        if (*part)
            exchange.insert(10, QLatin1String(part));
        const qvktest::KeyedWalk walk = enterByKeys(qvktest::KeyedContact{QLatin1String(call), QLatin1String(band), exchange});
        EXPECT_TRUE(walk.logged) << "stuck at " << walk.stuckAt.toStdString() << " after "
                                 << walk.visited.join(u' ').toStdString();
    }
    // Each record's call, serial (Count) and Info, trimmed, a line each in the
    // order of NR.
    static std::string callsSerialsAndInfos()
    {
        QStringList stored;
        platform::Database db(QStringLiteral("TEST.LG"), platform::OpenOptions{.readOnly = true});
        db.forEachRow(QStringLiteral("SELECT Call, Count, Info FROM LOG ORDER BY NR"), {}, [&](const QVariantList& row) {
            stored << row.value(0).toString().trimmed() + u' ' + row.value(1).toString().trimmed() + u' ' +
                          row.value(2).toString().trimmed();
        });
        return stored.join(u'\n').toStdString();
    }
    // Every record's points, multiplier mark and dupe mark, in the order of NR.
    std::vector<Stored> storedRecords() const
    {
        std::vector<Stored> out;
        const QStringList pts = stored("pts"), mults = stored("Multiplier"), dupes = stored("dupe");
        for (qsizetype i = 0; i < pts.size(); ++i)
            out.push_back({pts[i].toDouble(), mults[i].toInt(), dupes[i].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0});
        return out;
    }
    struct Totals
    {
        double points = 0, multipliers = 0, score = 0;
    };
    Totals shown() const
    {
        return {conv::Val(k->TotalPoints->Caption()), conv::Val(k->TotalMult->text()),
                conv::Val(k->TotalScore->Caption())};
    }
    // The score line shown, "points x multipliers = score".
    std::string scoreShown() const
    {
        const Totals t = shown();
        return QStringLiteral("%1 x %2 = %3").arg(t.points).arg(t.multipliers).arg(t.score).toStdString();
    }
    // The lines of a file that begin with the tag ("QSO:", "QTC:").
    static QStringList linesTagged(const QString& file, const char* tag)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String(tag)))
                out << line;
        return out;
    }

    // The entry screen shows an exchange box for each column the definition
    // gives a field, and none for the others. (It shows column 7 of a
    // definition that has no column 7, and hides column 11 of one that has
    // it, again at each re-score: the re-score then refuses every record for
    // the empty box, or reads no state. Another change lays the boxes out;
    // until then the checks lay them out as the definition gives them and
    // keep the re-score from laying them out anew.)
    void layOutTheDefinitionsColumns()
    {
        for (int n : {7, 10, 11, 12}) {
            const bool used = !ExchangeFields[size_t(n)].trimmed().isEmpty();
            s->ColField(n)->setVisible(used);
        }
    }
    // The log written, chosen and re-scored from the Tools menu; each
    // record and the score line against the scorer's, then a rescan.
    void checkAgainst(const char* contest, const dxscorers::Own& o, const std::vector<Row>& rows,
                      const dxscorers::Result& expected)
    {
        own(o, contest);
        write(rows, o.call);
        start(contest, o.call.toLatin1().constData(), o.where.continent.toLatin1().constData());
        k->CCount->setText(QString::number(rows.size()));
        layOutTheDefinitionsColumns();
        // The re-score lays the boxes out again unless told not to.
        SkipContSetup = kTrue;
        recalculateAllPointsFromTheMenu();
        SkipContSetup = kFalse;
        const std::vector<Stored> got = storedRecords();
        ASSERT_EQ(got.size(), rows.size());
        int agree = 0, qtcRows = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const dxscorers::Line& want = expected.lines[i];
            if (rows[i].qso.row != Qso::Row::Contact) {
                ++qtcRows;
                continue;
            }
            const bool same = got[i].points == want.points && got[i].multipliers == want.newMultipliers &&
                              got[i].dupe == want.dupe;
            agree += same ? 1 : 0;
            EXPECT_TRUE(same) << "record " << i + 1 << " " << rows[i].qso.call.toStdString() << " on "
                              << rows[i].qso.band.toStdString() << " " << logMode(rows[i].qso.mode).toStdString()
                              << ": program " << got[i].points << " points, " << got[i].multipliers
                              << " new multipliers" << (got[i].dupe ? ", dupe" : "") << "; rules " << want.points
                              << ", " << want.newMultipliers << (want.dupe ? ", dupe" : "");
        }
        const Totals recalculated = shown();
        EXPECT_EQ(recalculated.points, expected.points) << "Recalculate all Points";
        EXPECT_EQ(recalculated.multipliers, expected.multipliers) << "Recalculate all Points";
        EXPECT_EQ(recalculated.score, expected.score) << "Recalculate all Points";
        k->ContestInit(QString());
        const Totals rescanned = shown();
        EXPECT_EQ(rescanned.points, expected.points) << "rescan";
        EXPECT_EQ(rescanned.multipliers, expected.multipliers) << "rescan";
        EXPECT_EQ(rescanned.score, expected.score) << "rescan";
        std::cout << "[ scored   ] " << contest << " from " << o.call.toStdString() << ": " << agree << " of "
                  << rows.size() - size_t(qtcRows) << " contacts agree (" << qtcRows << " QTC rows); rules " << expected.points << " x " << expected.multipliers
                  << " = " << expected.score << ", program " << recalculated.points << " x "
                  << recalculated.multipliers << " = " << recalculated.score << "\n";
    }
};

} // namespace dxpublished
