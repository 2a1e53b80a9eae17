#pragma once
// Reading DX-cluster text: one received line into a spot (frequency, call,
// comment), a line clicked in a terminal into the spot to tune to, and the
// bands the spot store keeps, with the range of each band window's redraw.
// Plain functions: the terminals feed them and store what they return.
//
// A line yields a spot in these forms:
//   "DX de N0XYZ:     14025.0  JA1ZZZ       CQ DX                  1234Z"
//   a monitored packet line: a header, then the announcement, its "DX"
//   beyond the tenth character;
//   a frequency-first line as a spot list or spot log has it:
//   "7025.0  K1ZZZ  5-Jan-2024 1234Z  CQ    <N0XYZ>";
//   a skimmer spot (the comment carries mode, dB and WPM).
// Cluster text is outside input: a call is taken only when it has 3 to 20
// letters, digits or "/", the comment loses its control characters, and a
// skimmer click frequency is passed on only when it reads as a number.
#include "cluster/ClusterState.h"

#include <QString>
#include <optional>
#include <span>

namespace spotparse {

struct Range
{
    double low;
    double high; // both bounds belong to the range
    bool holds(double v) const { return v >= low && v <= high; }
};

// One band as the spot store reads it: the frequencies it stores, and the
// part of them whose spots redraw the band's window at once.
struct SpotBand
{
    Band band;
    Range stored;
    Range refresh;
};

// The ten bands in the order the band windows are redrawn (6, 12, 17, 30,
// 10, 15, 20, 40, 80, 160 m). 6 m refreshes only up to 51000 kHz, 20 m up
// to 14300 kHz.
std::span<const SpotBand> spotBands();

// The first band of the table whose stored (or refresh) range holds the
// frequency in kHz; nullptr when none does.
const SpotBand* storedBand(std::span<const SpotBand> table, double kHz);
const SpotBand* refreshBand(std::span<const SpotBand> table, double kHz);

struct Spot
{
    QString freq;    // kHz as received ("14025.0"), at most 20 characters
    QString call;    // as received, at most 20 characters
    QString comment; // 20 characters at a fixed column, or empty
    // A skimmer's spot: its spotter's call ends in "-#", as CW Skimmer's
    // own server and the reverse beacon network mark theirs.
    bool skimmer = false;
};

struct LineResult
{
    // The frequency of a skimmer click report ("... CLICKED ON ... AT 14025.0"),
    // when clicks are followed and it reads as a number.
    std::optional<QString> clickFreq;
    std::optional<Spot> spot;
};

// Reads one received line. followClicks: the terminal does not ignore
// skimmer clicks and the rig is to follow them.
LineResult parseLine(QString line, bool followClicks);

// Reads a line clicked in the receive pane (at most 100 characters from the
// start of the clicked line): the spot when it is one on a stored band, its
// comment what follows the call (at most 40 characters).
std::optional<Spot> parseClicked(QString text);

// A call the spot store accepts: 3 to 20 letters, digits or "/".
bool isStorableCall(const QString& call);

// Drops the telnet negotiation from received bytes: IAC (255) with the
// command after it, and with the option byte of WILL, WONT, DO and DONT;
// a sub-negotiation up to its IAC SE; an escaped IAC IAC gives one 255. A
// sequence cut between two reads is finished on the next one.
class TelnetFilter
{
public:
    QByteArray filter(const QByteArray& in);
    void reset() { state_ = State::Data; }

private:
    enum class State { Data, Command, Option, Sub, SubIac };
    State state_ = State::Data;
};

} // namespace spotparse
