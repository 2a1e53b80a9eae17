#pragma once
// The modes of the log: one vocabulary for every contact, whether it was
// typed, came from the rig or came in through an ADIF file, so that the
// reports, the summary, the dupe rule and the exports see one mode.
//
// The log keeps phone as "PH" (SSB, USB, LSB and older imports' "SSB"), RTTY
// as "RY", PSK31 as "PSK", and every other mode by its ADIF name or
// submode ("CW", "FM", "AM", "FT8", "FT4", "PSK63", "JS8" ...), upper case.
//
// ADIF 3.1.4 names a mode and, for many digital modes, a submode of it: FT4
// is MODE MFSK with SUBMODE FT4, PSK31 is MODE PSK with SUBMODE PSK31. The
// table below holds ADIF's modes and the submodes the program writes; a
// mode ADIF keeps for import only (an older file's "PSK31" or "USB") is read
// as the submode it stands for.
#include <QString>

namespace logmodes {

// The log's name of a mode as stored or typed: trimmed and upper-cased,
// "SSB", "USB" and "LSB" give "PH", "RTTY" gives "RY", "PSK31" gives "PSK".
// An empty text stays empty.
QString normal(const QString& mode);

struct AdifMode
{
    QString mode;    // ADIF's MODE ("SSB", "MFSK"); "" for an empty mode
    QString submode; // ADIF's SUBMODE ("FT4"), "" when there is none
};
// ADIF's MODE and SUBMODE of a log mode. A mode ADIF does not know is
// written as the log holds it.
AdifMode toAdif(const QString& logMode);

// The log's mode of an ADIF record's MODE and SUBMODE: the submode where it
// names one (but phone on either sideband is "PH"), else the mode.
QString fromAdif(const QString& mode, const QString& submode);

// Phone modes, whose signal report has two digits (59).
bool isPhone(const QString& logMode);

} // namespace logmodes
