#pragma once
// The county lists the rule book's QSO parties count by, read from the
// program's folder where the program keeps them for its other windows too:
// the counties of the 50 states from table County of the award database
// (AWARDS.MDB, made at build time from the census county list), and a state
// party's own counties from its multiplier list (a .DAT file of lines of the
// county's name in columns 1 to 24, the abbreviation its stations send from
// column 25, and its state after it: NEQP.DAT, OHQP.DAT).
//
// Each list is read when first asked for and again once its file changed
// (another size or time); a file that cannot be read gives an empty list.
// The lists may be asked for on any thread.
#include <QString>

namespace rulebook::counties {

// The key of a text as the lists compare names: its letters and digits in
// capitals, everything else left out ("St. Mary's" gives "STMARYS").
QString nameKey(const QString& text);

// The county of a state of the USA by the award database: "<state>|<key of
// the county's name>" ("MD|STMARYS"), or "" when the state (two letters,
// any case) has no county of that name.
QString usCountyOf(const QString& state, const QString& countyName);

// The county of a party's multiplier list that a station sent: its
// abbreviation in capitals as the list writes it ("ADAM", "HARCT"), when the
// text is that abbreviation (any case, blanks left out); "" for none.
// listFile is the list's file name ("OHQP.DAT"), found without regard to
// case.
QString partyCountyOf(const QString& listFile, const QString& sent);
// The state of a county abbreviation of the list ("CT" of "HARCT"); "" for
// an abbreviation the list lacks.
QString partyCountyState(const QString& listFile, const QString& abbreviation);

} // namespace rulebook::counties
