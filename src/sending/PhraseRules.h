#pragma once
// The rules of the phrases window, apart from the window: the phrase set file
// (21 phrase lines, then 21 Send-button captions, one a line), the line
// encoding that keeps commas, apostrophes and double quotes out of the file,
// the choice of the set to load, the route boxes, and the sending of one
// phrase through a small host interface so tests run it without windows.
#include <QString>

#include <array>
#include <cstdint>

namespace phrases {

constexpr int kLines = 21;

// A line of the set file. The first 20 commas, apostrophes and double quotes
// are written as "^", "~" and "|", the ones after the 20th of their kind as
// they are; the reader turns the first 20 unescaped "^", "~" and "|" back.
// A "^", "~" or "|" meant as itself is written with a backslash in front, and
// a backslash is doubled where it comes before one of the six characters or
// another backslash. Text holding no "^", "~", "|" or such a backslash is
// written exactly as older versions wrote it, and their files read back as
// they always did.
QString encodeLine(const QString& text);
QString decodeLine(const QString& line);

struct PhraseSet
{
    std::array<QString, kLines> texts;
    std::array<QString, kLines> captions;
};

// Loads the set file into the set: lines 1 to 21 into the texts, 22 to 42
// into the captions, stopping at the end of the file; elements not reached
// keep their values. Returns false when the file cannot be read.
bool loadSet(const QString& path, PhraseSet& set);
// Writes the 42 lines, each ended by CR LF. Returns false on failure.
bool saveSet(const QString& path, const PhraseSet& set);

// The name of the set that Retrieve loads: with an empty message the first
// line of PHRASENAME.TXT when that file holds one, else the current name;
// "CONTEST" in place of an empty result.
QString nameToLoad(bool messageEmpty, const QString& currentName);
// The file-name box drops everything from the first ".xtx" on.
QString withoutExtension(const QString& name);
// The set file of a name.
inline QString setFile(const QString& name) { return name + QStringLiteral(".XTX"); }
constexpr const char* kLastSetFile = "PHRASENAME.TXT";

enum class Route { None, Cw, Voice, Synth, Rtty };
// The "Mode:" label's text for a ticked route box.
QString modeCaption(Route route);
// The route that the window's boxes take from the main window's keyer route
// boxes: of several, the last in the order Synth, Voice, CW, RTTY.
Route mirrorRoute(bool synth, bool voice, bool cw, bool rtty);

// The phrase with its first "@" replaced: the text before it, the
// replacement, and at most 255 characters after it.
QString replaceCall(const QString& phrase, const QString& replacement);

class SendHost
{
public:
    virtual ~SendHost() = default;
    virtual QString pronounce(const QString& call) = 0;     // the speakable form
    virtual void sendTagged(const QString& phrase) = 0;     // by the main keyer route, tags expanded
    virtual void sendFkey(const QString& phrase) = 0;       // synthesiser route
    virtual void sendVoice(const QString& phrase) = 0;      // plays the named WAV file
    virtual void sendRtty(const QString& phrase) = 0;       // through the send box
    virtual QString insertTags(const QString& phrase) = 0;  // tags expanded with an empty call
    virtual void letEventsRun() = 0;
    virtual void sendChar(int16_t code) = 0;               // one CW character, PTT flags set
    virtual bool localAudioTicked() = 0;                    // the entry screen's "Audio /PTT"
};

// Sends the phrase by the route and writes the phrase, its "@" replaced by
// the call, back into it.
void sendPhrase(QString& phrase, Route route, const QString& call, SendHost& host);

} // namespace phrases
