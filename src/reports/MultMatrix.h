#pragma once
// The worked / needed multiplier matrix: one text row per multiplier of the
// contest's list and per prefix (or entity) of table Country, each with a
// band mask that shows on which bands and in which modes it was worked. The
// main window's results page shows the six contest bands, the multiplier
// window fifteen bands split by continent; both come from build() below,
// with the band columns, the key width and the options as parameters.
//
// A mask has one column per band and starts as hyphens. A band worked puts
// its mark in its column ("1" for 10 m, "5" for 15 m ...); the modes CW, RY
// and PH write their name over the first six columns (CW 1-2, RY 3-4, PH
// 5-6) after the band marks. A multiplier worked once for all bands (token
// "@" + key + "^") shows "X"; marks still land on the X where their column
// is the first one ("1" for 10 m, "C" for CW).
//
// Worked tokens are "@" + tag + key + "^", the tag empty, a band ("20"), a
// band and mode ("20CW") or a mode ("CW"). Membership is looked up in a
// TokenIndex, kept beside the registry text and brought up to date with it.
#include "contest/lookup/PrefixTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace multmatrix {

// The tokens of one worked registry, by key: for each key the tags it was
// recorded under, and the digits that follow a stem anywhere in the text (the
// prefix variants DL1, DL5 ... of a stem DL). sync() indexes only the text
// appended since the last call when the new text extends the old one, else
// it indexes the text afresh.
class TokenIndex
{
public:
    void sync(const QString& text);
    // One bit per tag (tagBit()) under which "@" + tag + key + "^" is present.
    uint64_t tagsOf(const QString& key) const;
    // Bit k (0..9) set when stem + k occurs anywhere in the text (a plain
    // text search, not a token search).
    uint16_t digitsAfter(const QString& stem) const;
    bool empty() const { return text_.isEmpty(); }

private:
    void indexFrom(qsizetype from);
    QString text_;
    QHash<QString, uint64_t> tags_;
    QHash<QString, uint16_t> digits_;
    mutable QHash<QString, uint16_t> longStems_;
};

// The tags the index knows: "" (any band), the fifteen bands, each band with
// CW, PH and RY, and the three modes; 64 in all. -1 for any other text.
int tagBit(const QString& tag);

// One band column of a mask.
struct Column
{
    QString band; // "10" ... as the tokens carry it
    QChar mark;   // "1" for 10 m ...
    // The order of the mode letters a Country row shows for a band worked in
    // one mode only: "CPR" or "RCP".
    const char* letters;
};
// The fifteen columns of the multiplier window, in the order of its header
// "10 15 20 40 80 160 2 6 12 17 30 60 220 440 35", and the first six of them
// (the contest bands of the results page). Options.columns is one of these.
std::span<const Column> windowColumns();
std::span<const Column> contestColumns();

struct Options
{
    std::span<const Column> columns;
    // Width of the key cell: shorter keys are padded to it, a longer key
    // widens its own row.
    int keyWidth = 4;
    // "All", a band or a mode of the columns: the columns shown. Any other
    // text shows every column and writes no marks.
    QString filter = QStringLiteral("All");
    // Keep only rows not worked at all.
    bool neededOnly = false;
    // The contest's list is the list of all prefixes: rows carry no name,
    // an unworked mask is left empty, and each prefix of the table gives its
    // worked digit variants.
    bool prefixMode = false;
    // Keys of table Country are its entities (stored form, "OH_"), else its
    // prefixes shortened to the call area ("DL" gives "DL0").
    bool useEntity = false;
    // A Country row worked in one mode on a band shows the mode's letter
    // (C, P or R) instead of the band's mark.
    bool modeLetters = false;
    // For a list key not found, a suffix under which it may be recorded
    // instead (searched as key + suffix); none when unset or empty.
    std::function<QString(const QString& key)> sectionSuffix;
    // Called now and then during a long build (the windows let events run).
    std::function<void()> yield;
};

// What the build reads: the list registries (MultListNames, MultListLines),
// the registries searched for the list part and for the Country part, and
// the records of table Country in the order of its index "Entity".
struct Input
{
    QString listNames;
    QString listLines;
    const TokenIndex* listWorked = nullptr;
    const TokenIndex* tableWorked = nullptr;
    std::span<const prefix::CountryRecord* const> country;
};

// Continents in the order of the multiplier window's tabs.
enum Continent { AF, AS, EU, NA, OC, SA, ContinentCount };

struct Result
{
    // The list part: rows separated by CR LF, none before the first or after
    // the last (one after it when needed-only left rows out at the end).
    QString list;
    // The Country rows, each ending in CR LF: all of them in table order,
    // and per continent.
    QString table;
    std::array<QString, ContinentCount> byContinent;
};

Result build(const Input& in, const Options& options);

// The mask of one key (exposed for the tests of the marking rules).
QString maskOf(const TokenIndex& worked, const QString& key, const Options& options, bool countryForm);

// The records of table Country in the order of its index "Entity": by entity
// without regard to case, records of one entity in table order.
std::vector<const prefix::CountryRecord*> inEntityOrder(std::span<const prefix::CountryRecord> records);

// A registry's text with its index, brought up to date on every use.
struct IndexedRegistry
{
    TokenIndex index;
    const TokenIndex& of(const QString& text)
    {
        index.sync(text);
        return index;
    }
};

// Runs a build at a time: a request while one runs (from an event let run
// inside it) is remembered and runs once after it, with the argument asked
// for last.
class RebuildGate
{
public:
    template <class F> void run(const QString& argument, F&& build)
    {
        pending_ = argument;
        if (running_) {
            again_ = true;
            return;
        }
        running_ = true;
        struct Reset
        {
            bool& r;
            ~Reset() { r = false; }
        } reset{running_};
        do {
            again_ = false;
            const QString arg = pending_;
            build(arg);
        } while (again_);
    }
    bool running() const { return running_; }

private:
    bool running_ = false;
    bool again_ = false;
    QString pending_;
};

} // namespace multmatrix
