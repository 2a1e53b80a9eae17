#pragma once
// Program-wide values of the digital-mode, SSTV and audio windows.
#include <QString>
#include <cstdint>

// Set at activation of the SSTV window, cleared at its unload.
inline int16_t SSTVWindowActive = 0;
// Set at activation of the digital-mode window, cleared at its unload.
inline int16_t VariWindowShown = 0;
// A picture transmission of the SSTV window is in progress.
inline int16_t SSTVSending = 0;
// The audio spectrum window stops its capture loop when set.
inline int16_t SpectrumStop = 0;

// The SSTV picture editor's two overlay lines, one value per settings key;
// PONTNAME is the font name of line 1.
struct OverlaySettingsRecord
{
    QString PONTNAME, PONTSIZE, PONTTOP, PONTLEFT, PONTCOLOR, PONTIMAGE;
    int16_t PONTTRANS = 0;
    QString P1ONTNAME, P1ONTSIZE, P1ONTTOP, P1ONTLEFT, P1ONTCOLOR;
};
inline OverlaySettingsRecord OverlaySettings;

// Where the modem program can be had: named by the message shown when the
// digital-mode window's modem cannot be loaded.
inline QString ModemDownloadPage;
