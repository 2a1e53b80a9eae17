#pragma once
// The rules of the station defaults window that need no window: the sign
// inversion of the own longitude, the name of the real-time ADIF file, the
// spot folder form, the presets of the outside digital-mode programs, the
// saved copy of the settings file (LastVersion.ini) and the station record
// of STATION.MDB.
#include <QString>
#include <array>
#include <optional>

namespace stationdefaults {

// The own longitude with west positive, as the bearing routines use it:
// without "-" the trimmed text with "-" in front; with "-" characters 2 to 6
// of the text as read ("-83.123456" gives "83.12"; "" gives "-").
QString longitudeWest(const QString& longitude);

// The real-time ADIF file of a log: the log's path with the extension of its
// file name made "ADI" (everything after the first "." of the file name is
// replaced; a file name without "." gets ".ADI"). The folders stay as they
// are, dots and all.
QString realTimeAdifName(const QString& logPath);

// True when the text ends in a folder separator ("/" or "\").
bool endsWithSeparator(const QString& folder);
// The spot folder as the spot readers use it: trimmed, and a non-empty
// folder ends in a separator ("/" added when it has none). Letter case is
// kept, since folder names are case-sensitive here.
QString spotFolder(const QString& typed);
// The folder part of a file name: the text up to and including the last
// separator; "" when there is none.
QString folderOf(const QString& path);

// Reads the spot clean-up's two settings from the settings file into the
// program-wide values: AUTODELSPOTS= (YES or NO, the later line wins) into
// AutoDeleteWorkedSpots and SPOTPATH= into SpotPath, as a folder. Keys the
// file lacks leave their values as they are.
void readSpotSettings(const QString& iniPath);

// One row of the preset table: the nine fields of the Digital Interface tab.
struct DigitalPreset
{
    const char* caption;
    const char* appName;
    const char* prefix;
    const char* startXmt;
    const char* endXmt;
    const char* suffix;
    const char* timeMs;
    const char* pause;
    bool sendLower;
    bool useDde;
};
// The nine presets in the order of their buttons: Command3 (MMTTY),
// Command4 (HAMSCOPE), Command5 (DIGIPAN), Command6 (Ham Radio Deluxe PSK31),
// Command9 (QVKRTTY), Command10 (Hellschreiber), Command11 (MixW),
// Command13 (FLdigi), Command14 (MULTIPSK).
const std::array<DigitalPreset, 9>& digitalPresets();

// The saved copy of the settings file.
inline QString lastVersionFile() { return QStringLiteral("LastVersion.ini"); }
// Copies the settings file to LastVersion.ini through a temporary file
// renamed over the old copy, so a failed copy keeps the earlier one. False
// with error set when it fails.
bool saveLastVersion(const QString& iniPath, QString* error = nullptr);
// Puts LastVersion.ini back as the settings file, through a temporary file
// renamed over it, so a failed copy leaves the settings file as it was.
// False with error set when it fails; false with error empty when there is
// no saved copy.
bool restoreLastVersion(const QString& iniPath, QString* error = nullptr);

// The station record: STATION.MDB in the current folder, table STATION,
// index Operator. Created with its table when missing.
inline QString stationDatabase() { return QStringLiteral("STATION.MDB"); }
struct StationRecord
{
    QString call;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString address4;
};
// Adds the record of the call, or overwrites the one that has it; an empty
// call writes nothing (the file is still opened). Database errors are raised.
void writeStationRecord(const StationRecord& record);

// A value of the station record longer than its field in STATION.MDB holds:
// the field, the most characters it takes and the length of the value.
struct TooLongField
{
    QString field;
    int limit = 0;
    qsizetype length = 0;
};
// The first value of the record its field cannot take whole, by the field
// sizes of the file as it is (those of a new file when there is none, or
// when it cannot be read: its write then reports what is wrong).
std::optional<TooLongField> tooLongForStation(const StationRecord& record);

// Whether the text of a zone box is a zone: empty (no zone given), or a
// whole number from 1 to the highest zone, blanks around it allowed.
bool isZone(const QString& text, int highest);

// How far the position of the Latitude and Longitude boxes (degrees, north
// and east positive, as the settings file keeps them) lies from the grid
// square of the Grid box: which of the two lies further from the square
// than the square's own size (1 degree of latitude, 2 of longitude), with
// the square's edges, for the question Setup asks before it saves. Nothing
// when they agree, or when a box holds no number or no locator of at least
// a square ("FN42").
struct PositionOffGrid
{
    bool latitudeOff = false;
    bool longitudeOff = false;
    double south = 0, west = 0; // the square's south-west corner, east positive
};
std::optional<PositionOffGrid> positionOffGrid(const QString& latitude, const QString& longitude,
                                               const QString& grid);

} // namespace stationdefaults
