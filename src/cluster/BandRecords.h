#pragma once
// The band record of each of the ten band windows: what makes DXDisp10 a
// 10 m window and DXDisp40 a 40 m one. Its identity (caption, position
// file, launcher box), the band constants of the spot list (the text range
// the query pre-filters on, the numeric edges that decide, the window's and
// the rig panel's frequency scales), the captions of its frequency scale,
// and the few ways a window departs from the others.
#include "cluster/ClusterState.h"

#include <QString>
#include <array>

namespace bandrecord {

struct BandRecord
{
    Band band;
    const char* window;      // "DXDisp10"
    const char* caption;     // "10 Meters"
    const char* posFile;     // "DXDisp10.Pos", behind the profile's prefix
    const char* launcherBox; // the launcher's band box a right click ticks; nullptr none
    const char* bandName;    // the band as the log stores it
    // The query's text range on Freq (a loose pre-filter compared as text)
    // and its date floor (a year, the first of January).
    const char* sqlFreqLow;
    const char* sqlFreqHigh;
    int dateFloorYear;
    // Numeric band edges, kHz: a spot outside is left out, and the rig is on
    // the band between them.
    double bandLowKHz, bandHighKHz;
    // Window scale: (bandHigh - f) x scaleFactor + scaleOffset twips; rig
    // panel: (bandHigh - f) x panelScaleFactor (+ 200 for the marker).
    double scaleFactor, scaleOffset, panelScaleFactor;
    // The scale's full-frequency captions (ascending; empty where a window
    // has none) and the short captions of the ticks between them.
    std::array<const char*, 9> fullCaptions;
    std::array<const char*, 8> shortCaptions;

    // ---- where a window departs from the 10 m one ----
    bool telnetCheck = true;      // the "Telnet session not found" message (80 m: none)
    bool multiUserHandOff = false; // 160 m: a shared log's requested refresh is the entry screen's pass
    bool trimCall = false;        // 20 and 17 m write the call trimmed
    bool trimFreq = true;         // 40, 80, 160 and 30 m write the frequency as stored
    bool manualMarkerPurple = false; // 40 m: a hand-entered spot's marker and label turn purple
    bool descendFollowsAlpha = true; // all but 10 m: "Descending" stays ticked while "Alpha" is
    bool alphaRefreshFirst = false;  // 12 m: ticking "Alpha" refreshes before it ticks "Descending"
    bool propagationOnClick = false; // 20 m: a single click on a call starts the propagation hand-off
    bool callClickFocus = false;     // 10 m: a left click on a call ends with the focus on the call field
    int posLines = 11;               // 20 and 17 m: twelve lines, a 1 after Left
    int writeAboveTwips = 600;       // 17 m: 300
    bool lastDelWhenVisible = false; // 20, 12 and 30 m unload "Last Deleted" only while shown
    bool openOnlyWhileRunning = false; // 160 m: activation marks it open only while shown and not closing
    bool hideEntityLabelsAtLoad = false; // 20 m
};

const BandRecord& record(Band band);

// The frequency a short scale caption marks between two full captions: the
// frequency ending in the caption's digits nearest the middle (28000,
// 28212 and "105" give 28105).
double shortCaptionFrequency(const QString& below, const QString& above, const QString& shortCaption);

} // namespace bandrecord
