#pragma once
// The repair rules of the whole-log recount: what it does to one LOG record
// so that the rescoring that follows works on sound prefix, entity, zone,
// operator, mode, frequency and band fields. Each rule is a plain function
// over the record's fields; a field that holds no value is an empty optional
// (Null), which is kept apart from the empty text: a Null field never equals
// a literal and is never blank.
#include <QString>

#include <functional>
#include <optional>

namespace recount {

// A LOG field: empty optional when the field holds no value (Null).
using Field = std::optional<QString>;

// The fields of one LOG record that the recount reads and writes.
struct Record
{
    Field call, prefix, pref, entity, cqZone, zone, op, mode, freq, band;
    bool operator==(const Record&) const = default;
};

// The prefix database's answer for a call: the matched country prefix, or
// the empty text when nothing matched (or the look-up failed).
using PrefixLookup = std::function<QString(const QString& call)>;
// A country test of a call (the main window's CheckK or CheckVe).
using CallTest = std::function<bool(const QString& call)>;

// What the rules ask about a record's call.
struct Lookups
{
    PrefixLookup prefix;
    CallTest isUsa;     // the call is of the USA
    CallTest isCanada;  // the call is of Canada
};

// A missing (Null or blank) Prefix is looked up again from the call, and
// when that finds nothing it takes the value of Pref (Null included).
void prefixFill(Record& r, const PrefixLookup& lookup);
// A Canadian section abbreviation in Prefix sets Entity to "VE", for a
// record whose call is Canadian: a Belgian "ON" or Dutch "PE" stays theirs.
void canadianSections(Record& r, const CallTest& isCanada);
// A CQ or ITU zone written as a number is kept as the plain number the
// country table and the look-ups write ("05" or " 5 " to "5"); a zone that
// is no number (or 0) is left as it is.
void plainZones(Record& r);
// A missing Operator becomes the station's own call, a missing Pref the
// call's WPX prefix (trimmed).
void operatorAndPref(Record& r, const QString& wpxPrefix, const QString& ownCall);

// Whether the entity, mode and band rules below apply: Entity is not Null.
bool entityGate(const Record& r);
// Alaska: an empty or "AK" entity with a KL/NL/AL/WL call, or Prefix "AK".
void alaskaRule(Record& r);
// Which US keys a pass applies. The recount knows every state; the ADIF
// imports leave out the five states whose abbreviation is also an entity
// code (OH, CT, HI, OK, PA) unless the record has no entity at all.
enum class UsKeys { AllStates, ImportStates };
// A US state, DC or ARRL section abbreviation in Prefix sets the entity
// ("K", or "KL7" for "AK"), for a record whose call is of the USA: a
// Finnish "OH" or Czech "OK" stays theirs.
void usSections(Record& r, const CallTest& isUsa, UsKeys keys = UsKeys::AllStates);
// Mode in the log's words: Null or blank to "PH", any "SSB" to "PH", the
// rest as the log keeps it ("USB" "PH", "RTTY" "RY", "PSK31" "PSK"; "PSK63"
// stays "PSK63").
void modeRules(Record& r);
// A frequency typed in MHz (above 0, below 1000, apart from the 2200 m and
// 630 m bands, which are logged in kHz) is turned into kHz.
void frequencyUnit(Record& r);
// frequencyUnit, then the band follows from the frequency (bandFromFrequency).
void frequencyAndBand(Record& r);
// The band follows from the frequency (kHz) where one of the program's
// bands (log/Bands.h) holds it; any other frequency leaves the band alone.
void bandFromFrequency(Record& r);

// The text of a frequency in kHz: a plain decimal, no exponent, no trailing
// zeros, no zero before the point (14025, 7039.5, .5).
QString frequencyText(double kHz);

// Every rule above in the recount's order, for a record whose WPX prefix
// was taken from its call before the record was put in edit.
void repairRecord(Record& r, const QString& wpxPrefix, const QString& ownCall, const Lookups& lookups);

}  // namespace recount
