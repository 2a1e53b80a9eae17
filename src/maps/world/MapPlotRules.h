#pragma once
// The rules of the world map's plots as plain functions: which entity or
// prefix the contacts plot shows and in which colour, the texts of its
// markers, the band of a spot and the colour of its list label, the field
// mark of a worked locator and the step-mode walk. The window (WorldMapPlot
// .cpp, WorldMapSpots.cpp, WorldMapGrid.cpp) gathers its boxes into these
// structs and acts on the results.
#include "contest/lookup/PrefixTable.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace spotstats {
class WorkedLog;
}

namespace mapplot {

// The nine band boxes of the window, by band name.
constexpr std::array<const char*, 9> BandNames = {"6", "10", "15", "17", "20", "30", "40", "80", "160"};
struct BandBoxes
{
    std::array<bool, 9> ticked{}; // in the order of BandNames
    bool isTicked(const QString& band) const;
    static BandBoxes all();
};

// A worked registry ("@" key "^" runs) read once into a set, so that a walk
// of thousands of records asks it in constant time; answers as the
// substring tests "@" + key + "^" and "@" + start would.
class TokenIndex
{
public:
    TokenIndex() = default;
    explicit TokenIndex(const QString& registry);
    bool holds(const QString& key) const { return keys_.contains(key); }
    bool holdsStart(const QString& start) const;
    bool empty() const { return keys_.isEmpty(); }

private:
    QSet<QString> keys_;
    QStringList sorted_;
};

// ---- Contacts plot ----

struct ContactBoxes
{
    bool showAll = false, allPref = false, have = false, needed = false, qsl = false, showBand = false;
    bool showIt = false, itu = false, cq = false;
    bool cw = false, ph = false, digi = false;
    QString digiText; // Text1
    QString prefixFilter; // PRF
    BandBoxes bands;
};

// What the selection asks of the log (each answer a bound query).
struct LogProbe
{
    // The band of the first contact of the key holding every mode asked
    // for; nothing when there is none.
    std::function<std::optional<QString>(const QString& key, const QStringList& modes)> modeContact;
    // A contact of the key on that band whose QSL card has come.
    std::function<bool(const QString& key, const QString& band)> qslContact;
};

struct Selection
{
    bool plotted = false;
    std::optional<QColor> colour; // the dot's fill, when a step set it (a dropped record too)
    QString bandList;             // ",20,15" as built; the texts drop the first comma
};

// One record of the contacts plot. worked is MapWorkedList; prefixes is the
// worked-prefix registry consulted when the contest's list is the list of
// all prefixes (else nullptr); plotted holds the keys plotted so far.
Selection select(const QString& key, const TokenIndex& worked, const TokenIndex* prefixes, const ContactBoxes& boxes,
                 const QSet<QString>& plotted, const LogProbe& log);

struct MarkerTexts
{
    QString label, hover, info;
};
// The label, hover line and information text of a plotted record.
MarkerTexts markerTexts(const QString& key, const prefix::CountryRecord& record, const QString& bandList,
                        const ContactBoxes& boxes);

// ---- Spots ----

struct SpotBand
{
    QString text;  // "40"; a band outside the nine rows by its own name ("12"), or empty
    QColor colour; // the dot's fill
    int box = -1;  // index into BandNames of the row's box, -1 for none
};
// The band row of a spot's frequency (kHz); outside the nine rows the band
// the frequency lies in, with the legend's "Other" colour.
SpotBand spotBand(double kHz);
// The legend colour of a spot outside the nine rows.
QColor otherColour();

struct SpotLook
{
    QColor colour;
    bool dropped = false; // by "Needed"
};
// The list label of a spot: red not in the log, blue logged on the spot's
// band, green logged on other bands only, black when its entity is a worked
// multiplier, purple for a spot entered by hand; "Needed" drops what is not
// needed.
SpotLook spotLook(const QString& call, const QString& band, const QString& entity, bool manual,
                  const spotstats::WorkedLog& log, const QString& workedMults, bool neededOnly, bool eachBand);

// ---- Worked grid squares ----

// The field of a locator (its first two letters, upper case).
QString fieldOf(const QString& grid);
struct FieldMark
{
    double left, top;
};
// Where a field's mark lies on the whole-world picture (twips); letters are
// read without regard to case.
FieldMark fieldMark(const QString& grid);
// The caption of a field mark after one more locator: "FN=2" from "FN=1".
QString countedCaption(const QString& caption);

// ---- Step mode ----

struct StepState
{
    QString position; // StepPosition: the key the walk reached last
    QString end;      // StepEnd: the key of the walk's last row
    int row = -1;     // the row examined last
};
// One step over the rows in table order: the row of the next worked key,
// or nothing (the walk reached its end). byPrefix chooses the prefix or the
// entity as the key. The walk always moves past the row it examined.
std::optional<int> step(StepState& state, std::span<const prefix::CountryRecord> rows, bool byPrefix,
                        const TokenIndex& worked);

} // namespace mapplot
