#pragma once
// What lies near the rig's dial, as plain functions over the databases: the
// spot of DXSPOT.MDB at the dial, the entity key order of a hand-made spot
// and its row, and the audio streams of STREAM.MDB (table Stream: FREQ in
// kHz, URL, DESC) with their places on the panel's band chart. The rig
// window's handlers read the panel, call these and write the panel.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace prefix {
class PrefixTable;
}

namespace dialspots {

// ---- spots at the dial ----
// How far from the dial (kHz, both ends included) a spot counts as at it.
inline constexpr double SpotWindow = 0.05;
// The call of a spot of table DXspot whose frequency, read as a number, lies
// within SpotWindow of the dial; the first row found when several do, none
// when no spot does. Frequencies compare as numbers, so 9999.98 meets a spot
// at "10000". Errors of the database layer pass on.
std::optional<QString> spotCallNear(const QString& spotDb, double dialKHz);

// Deletes the first row of table DXspot, in table order, whose frequency
// read as a number equals the dial, or else the first that equals the dial
// less 1 kHz (the spot under a dial tuned 1 kHz above it for RTTY). Only
// that one row goes, even when several share its frequency. False when no
// row matched. Errors of the database layer pass on.
bool deleteSpotAt(const QString& spotDb, double dialKHz);

// ---- hand-made spots ----
// The keys a call's entity is looked for under, in order. For i from the
// call's length down to 1: when the call has a "/" at position k (from 1)
// and k < i, the i - k characters after it; otherwise the first i
// characters. So the part after a slash is tried first, cut from its end,
// then the part before it, starting with the slash: "KL/MNOP" gives MNOP,
// MNO, MN, M, KL/, KL, K and "KLMN/P" gives P, KLMN/, KLMN, KLM, KL, K. An
// empty call gives one empty key.
QStringList prefixKeys(const QString& call);
// The entity code of the first key the table holds, trimmed; "" when none.
QString entityOf(const prefix::PrefixTable& table, const QString& call);

struct ManualSpot
{
    QString call;   // as stored ("UNKNOWN" for an empty box)
    QString date;   // the main window's UTC date, "MM/DD/YYYY"
    QString time;   // its UTC time
    QString freq;   // the dial text, trimmed
    QString entity; // entityOf the call
};
// Adds the spot to table DXspot, marked as added by hand. Errors of the
// database layer pass on; nothing is stored then.
void storeManualSpot(const QString& spotDb, const ManualSpot& spot);

// ---- audio streams ----
// Table Stream of STREAM.MDB, index "FREQ" on FREQ.
platform::TableDef streamTable();
// Creates a new, empty stream database at path (error 3204 when it exists).
void createStreamDatabase(const QString& path);

// Where a band's streams lie on the chart: a stream from low to high kHz
// (ends included) is placed at (anchor - kHz) x factor + 200 twips.
struct StreamScale
{
    double low, high, anchor, factor;
};
// The scale of a band code (160 m to 2 m); none for the bands above 2 m.
std::optional<StreamScale> streamScale(int16_t code);
// A stream marker's Left in whole twips (rounded).
int streamLeft(const StreamScale& scale, double kHz);

// The chart holds this many stream markers (1 to MaxMarkers).
inline constexpr int MaxMarkers = 46;
struct StreamMarker
{
    int index;       // 1 to MaxMarkers, in rising frequency
    QString caption; // the frequency in its shortest form, a blank and DESC
    int left;        // twips
};
// Lays the band's streams out, lowest frequency first, handing each marker
// to place as it is made; stops after MaxMarkers. Rows are read up to the
// first one with the table's highest frequency. An empty table lists
// nothing. A row without a frequency, or one of the band without a
// description, raises error 94 (markers placed before it stay placed);
// errors of the database layer pass on.
void listStreams(const QString& streamDb, int16_t code, const std::function<void(const StreamMarker&)>& place);

struct Stream
{
    QString url;
    QString desc;
};
// The first stream whose FREQ equals the dial (kHz); none when no row does.
std::optional<Stream> streamAt(const QString& streamDb, double dialKHz);

} // namespace dialspots
