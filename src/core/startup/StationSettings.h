#pragma once
// Program-wide station settings: values kept in the settings file, read at
// start by the main window's settings reader and edited by the station
// defaults window. Flags are 16-bit: True is -1, False 0.
#include <QString>
#include <array>
#include <cstdint>

// The station.
inline QString OwnCall;                // MYCALL=; empty: the station is not set up
inline QString LicenseClass;           // LICENSE=
inline QString OwnLatitude;            // LATITUDE=, north positive
inline QString OwnLongitudeWest;       // LONGITUDE= with its sign inverted: west positive
inline QString OwnItuZone;             // ITUZONE=
inline QString OwnCqZone;              // CQZONE=
inline QString MyContinent;            // CONTINENT=
inline QString OwnState;               // STATE=
inline QString OwnSection;             // SECTION=: the station's ARRL or RAC section
inline QString OwnFirstName;           // FIRSTNAME=
inline QString OwnLastName;            // LASTNAME=
inline QString OwnAddress1;            // ADDRESS1= to ADDRESS4=: the address lines
inline QString OwnAddress2;
inline QString OwnAddress3;
inline QString OwnAddress4;
inline QString OwnCity;                // CITY=: the town of the station's address
inline QString OwnZipCode;             // ZIPCODE=: the postal code of the station's address
inline QString OwnCounty;              // COUNTY=
inline QString OwnGrid;                // GRID=
inline QString AntennaText;            // ANTENNA=
inline QString AntennaHeightText;      // ANTENNAHEIGHT=

// Defaults put into each new contact.
inline QString DefaultHisRst;          // HISRST=: report given
inline QString DefaultMyRst;           // MYRST=: report received
inline QString DefaultPower;           // POWER=
inline QString DefaultMode;            // MODE=

// Operating switches.
inline int16_t DisplayPrompts = 0;     // DISPLAY PROMPTS=: tool tips on mouse-over
inline int16_t AutoHScroll1 = 0;       // AUTOHSCROLL1=: read by the rig window's first scroll bar
inline int16_t RfRelayCompensate = 0;  // BRENLO=
inline int16_t AutoRefresh = 0;        // AUTOREFRESH=: refresh the statistics windows from the main clock
inline QString RefreshTimeText;        // REFRESHTIME=: its period
inline int16_t NoSpaceAdvance = 0;     // NOSPACEADV=
inline int16_t NoPrevCheck = 0;        // NOPREVCHECK=
inline QString RealTimeAdifFile;       // the ADIF file every logged contact is appended to; empty: off
inline QString TextEditorProgram;      // TEXTEDITOR=: the program that opens text files; empty: the desktop's viewer
inline QString TqslProgram;            // TQSLPROGRAM=: the LoTW upload program; empty: tqsl on the search path
inline int16_t AutoStartApp1 = 0;      // AUTOSTART=: start program 1 of the Applications menu
inline int16_t AutoStartApp2 = 0;      // AUTOSTARTFT=: start program 2
inline int16_t ShowXY = 0;             // SHOWXY=
inline int16_t ShowWaterfall = 0;      // SHOWWATERFALL=
inline double LagTimeMs = 0;           // LAGTIMEMS=: latency of the network link
inline int16_t So2rMode = 0;           // SO2R=
inline int16_t So2vMode = 0;           // SO2V=
inline int16_t PromptSpotDelete = 0;   // SPOTDEL=
inline int16_t ReverseConnect = 0;     // REVERSECONNECT= ("yes")
inline int16_t RemoteServerMode = 0;   // FT2000RCSERVER= ("yes")
inline int16_t NetworkedLog = 0;       // NETWORKED= (exactly "yes")
inline QString RemoteLoginCall;        // FT2000RCCALL=
// The FT2000RC server's log-in password that is in force until the settings
// file names another (an installation default, kept protected like any
// other value once saved).
inline const QString DefaultRemoteLoginPassword = QStringLiteral("TTmm5068");
inline QString RemoteLoginPassword = DefaultRemoteLoginPassword; // FT2000RCPASS=, kept in the secret store
inline QString ChatPort;               // CHATPORT=
// REMAUDPATH=: where the remote-audio client program is; empty when it is
// not installed.
inline QString RemoteAudioClientPath;
inline QString Ft8Port;                // FT8PORT=
inline int16_t Ft8QrzLookup = 0;       // FT8LOOKUP=
inline int16_t StutterFix = 0;         // STUTTER=
inline int16_t AutoSwitchSandP = 0;    // AUTOSW=
inline int16_t NotifyOutOfBand = 0;    // OUTOFB=
inline int16_t RttyCrAfterPick = 0;    // RTTYCR=
inline int16_t PracticeFromMaster = 0; // GETMASTER=
inline int16_t MultiUserLog = 0;       // GETSERIAL=: the log is shared by several PCs
inline int16_t AutoFillFromSpot = 0;   // CHGSKIM=: a spot at the dial fills the call field
inline int16_t AutoRstSetting = 0;     // AUTORST=
inline QString PracticeSpeedText;      // PRACTICESPEED=
inline int16_t LptRunBit = 0;          // LPTRUNBIT=
inline int16_t LptPort = 0;            // LPTPORTSEL=
inline QString RunComPort;             // RUNCOM=
inline QString SandPComPort;           // SPCOM=
inline int16_t RunKeyerKey = 0;        // RUNKYY=: keying line of run mode (1 or 2)
inline int16_t SandPKeyerKey = 0;      // SANDPKYY=: keying line of search and pounce (1 or 2)
inline int16_t LptSandPBit = 0;        // LPTS_PBIT=
inline QString RelayPortText;          // RELAYPORT=: the port WSJT-X logs are relayed to
inline std::array<QString, 9> ZeroBeat; // ZEROBEAT1= to ZEROBEAT8= (elements 1 to 8)

// Digital senders.
inline QString RttyAppName;            // RTTYAPPNAME=: window title of the outside program
inline QString RttyPrefix;             // RTTYPREF=
inline QString RttyStartXmt;           // RTTYXMT=
inline QString RttyEndXmt;             // RTTYEND=
inline QString RttySuffix;             // RTTYSUF=
inline QString RttyCharMs;             // RTTYMS=
inline int16_t UseDde = 0;             // DDECHECKED=
inline int16_t DelayKeyOff = 0;        // DELAYKEYOFF=
inline double DelayKeySeconds = 0;     // DELAYKEYSEC=
inline int16_t SendLowerCase = 0;      // SENDLOWER=
inline QString RttyPause;              // SPEED= (a line that begins with it)
// ALPHABRAVO=: 1 = the senders key the transmitter with "XSETALPHA" and
// release it with "XBR" + "XSETBRAVO". The main window's reader sets it to 1.
inline int16_t PttOnOff = 0;

// Spot clean-up after a save.
inline QString SpotPath;               // SPOTPATH=: folder of DXSPOT.MDB, ending with a separator
inline int16_t AutoDeleteWorkedSpots = 0; // AUTODELSPOTS=: delete the worked station's spot after a save
// The spot folder remembered while the log is not shared by several PCs.
inline QString SavedSpotFolder;
inline int16_t UpdateSkimmerOnClick = 0; // UPDATECWS=
inline QString SkimmerHeader;          // CWSHEADER=: CW Skimmer's window title
inline int16_t RigFollowsSkimmer = 0;  // UPDATECWS1=: tune to a frequency clicked in CW Skimmer
// CWSKIMMER=: port number of the emulated rig port shared with CW Skimmer,
// WSJT-X or another logger; 0 and 19 mean none.
inline int16_t EmulatedRigPortNumber = 0;
// GMT=: hours to add to local time to get UTC (positive west). Not the main
// window's clock label of the same name.
inline int16_t GMT = 0;
// The nine program launchers (elements 1 to 9): F1= to F9= and F1TITLE= to F9TITLE=.
inline std::array<QString, 10> AppPath;
inline std::array<QString, 10> AppTitle;

// The station defaults window was opened for editing: its fill runs only
// while this is set; its unload clears it.
inline int16_t SetupEditing = 0;
// A file name handed to the ADIF export window, which takes it at its load.
inline QString PendingAdifFileName;
