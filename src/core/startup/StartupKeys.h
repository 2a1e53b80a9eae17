#pragma once
// The main window's start-up keys: the emulated rig port, the cluster
// time-out, CW speed and gap, the spot database folder (checked at once),
// the spot and skimmer flags, the keying-line invert flag, the UTC offset
// and the nine program launchers. Every key is looked for anywhere in the
// upper-cased line; its value is cut from the line as written at a fixed
// place, so a key is expected at the start of its line. Lines are read in
// order and a later line overrides an earlier one.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace startkeys {

// Hours from the computer's local time to UTC, positive west.
int16_t systemGmtOffset();

// The values the reader sets; each keeps what it had when its key is absent.
struct Keys
{
    int16_t emulatedRigPort = 0; // CWSKIMMER=
    int16_t connectTimeout = 0;  // CTIMEOUT=
    std::optional<int> cwSpeed;  // CWSPEED=: for the speed scroll bar
    QString spotPath;            // SPOTPATH=
    int16_t notifyOutOfBand = 0, autoFillFromSpot = 0, autoDeleteWorkedSpots = 0;
    int16_t updateSkimmerOnClick = 0, rigFollowsSkimmer = 0;
    QString skimmerHeader;       // CWSHEADER=
    std::optional<int> cwGap;    // CWGAP=: for the gap scroll bar
    int16_t keyerInvert = 0;     // INVERT=
    int16_t gmt = 0;             // GMT=: hours from local time to UTC; when no
                                 // value is set up, the computer's time zone's
    std::array<QString, 10> appPath;  // F1= to F9= (elements 1 to 9)
    std::array<QString, 10> appTitle; // F1TITLE= to F9TITLE=
    std::array<bool, 10> titleRead{}; // a title line was read: the menu caption follows
    QString propMarker;               // PROPMARKER=: marks the propagation program's command line
};

// The values the scroll bars accept.
struct Range
{
    int low = 0, high = 0;
};

// The check of the spot database's folder, with the operator's answers.
struct SpotCheck
{
    QString currentFolder; // with its trailing separator
    // Whether a file search with the text as its pattern finds anything.
    std::function<bool(const QString& pattern)> anyFile;
    std::function<bool(const QString& path)> fileExists;
    // The folder prompt: the answer, or nothing when cancelled.
    std::function<std::optional<QString>(const QString& prompt)> askFolder;
    // The copy question: true for Yes.
    std::function<bool(const QString& question)> askCopy;
    // Copies the current folder's DXSPOT.MDB into the folder.
    std::function<void(const QString& folder)> copyDatabase;
};

enum class End {
    Read,    // every line read
    Stopped, // a value was not usable: the reading ended at that line
    Exit,    // the operator typed EXIT at the folder prompt
};

End read(const QStringList& lines, Keys& keys, Range speed, Range gap, const SpotCheck& spot);

// The checks of one spot folder; false when the operator chose to end the
// program.
bool checkSpotFolder(QString& path, const SpotCheck& spot);

} // namespace startkeys
