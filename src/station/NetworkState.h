#pragma once
// Program-wide values of the station network and the DDE service.
#include <QString>
#include <QStringList>
#include <cstdint>

// A received log record split at "^" (element 0 reduced to its "//C..." part).
inline QStringList NetFields;
// The mode WSJT-X last reported in its status (FT8, FT4, ...); empty until
// it reports one.
inline QString WsjtxMode;

// The relay link's flags. NOTME: the update request now being received is
// this station's own, or another station is already sending its log.
// NoDBUpdate: received records are skipped (set by this station's own sends).
// RelayPassBusy: a receive pass is running. StopRequested: a whole-log send
// of this station ends after the record it has just sent.
inline int16_t NOTME = 0;
inline int16_t NoDBUpdate = 0;
inline int16_t RelayPassBusy = 0;
inline int16_t StopRequested = 0;

// An outside program asked to be told of frequency and mode changes through
// the DDE service (an advise loop), or talks to the link service.
inline int16_t AdviseActive = 0;
// A DDE execute command is changing the rig's mode or frequency: the rig
// window does not post that change back.
inline int16_t SetByDde = 0;
// The DDE rig service is handling a client's transaction.
inline int16_t InDdeCallback = 0;

// The map feed. PendingSend: one look-up record ("ADDRX////" ... "END////")
// waiting for the map link; whoever sends it empties it. FeedTicks: the link
// window's timer ticks since its last period ended. BatchBusy: the link
// window is sending a batch.
inline QString PendingSend;
inline double FeedTicks = 0;
inline int16_t BatchBusy = 0;
