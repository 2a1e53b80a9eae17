#pragma once
// Program-wide values of the rig window that other windows share.
#include <QString>
#include <QStringList>
#include <cstdint>

// Rig panel colours (32-bit colours held as numbers) and the look of the
// panel's buttons. The rig window sets their defaults when it loads and keeps
// them in its position file; the button and background chooser changes them.
inline double PanelBackColor = 0;  // window background
inline double ButtonUpColor = 0;   // face of the panel buttons
inline double ButtonBrightColor = 0; // ColorBright of the panel buttons; 0 = take ButtonUpColor
inline double ButtonTextColor = 0; // caption colour of the panel buttons
inline double ButtonOnColor = 0;   // face of a function button that is on
inline double ButtonOffColor = 0;  // face of a function button that is off
// The program itself writes the rig display, so its change does not tune.
inline int16_t FreqFromRig = 0;
inline int16_t ButtonStyle = 0;    // STYLE of the panel buttons

// A mouse button is down on a slider picture: values arriving from the rig
// or the link do not move the sliders meanwhile.
inline int16_t SliderPressed = 0;
// FORCEPOLL=: the rig is polled also while working as a remote client.
inline int16_t ForcePoll = 0;
// The large display is on (1) or off (0); the main window reopens it at start when on.
inline int16_t LargeDisplayOn = 0;
// The rig window's first activation after its load has run; its close clears it.
inline int16_t RigWindowActivated = 0;

// The band name ("160" ... "23"); start-up sets "20", FREQ= and the rig
// window's band changes set it.
inline QString CurBand;
// The mode name of the current operating mode ("CW", "PH", "RY" ...); the
// rig window's band logic and the keyer choice set it.
inline QString CurrentMode;
// A scan runs (function memories, band scan, short-wave list).
inline int16_t ScanOn = 0;

// Frequency offset in kHz for digital operation ("0" after a message set load).
inline QString RigRttyOffset;
// This station controls its rig through another station's rig server ("I Am A Client").
inline int16_t ClientMode = 0;

// ---- entry screen keys ----
// The current rig is the TS-520, a rig without CAT whose frequency the
// operator types in (the quote key opens the frequency box).
inline int16_t TS520Mode = 0;

// ---- rig definitions ----
// The rig definition in use. The rig window's loading of a definition fills
// the rest of it; the rig chooser and the settings set the name.
struct RigDefinition
{
    QString RigName; // XRIG=: the rig's name; "NONE" = no rig
};
inline RigDefinition RigDef;
// The fifteen slider descriptions of the rig panel, entry 0 for slider 1
// ("CW Tone"); the rig panel's slider tool tips read them by position. The
// rig editor replaces them when its description list is left.
inline QStringList SliderDesc;
