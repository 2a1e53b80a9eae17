#pragma once
// The contest set-up file: one message set of a contest (the eight F-key
// definitions F2 to F9 and the keyer routes, mode and options that go with
// them), 58 values one a line, each line ended by CR LF and taken whole by
// the readers. Its name is the contest's set-up name (field SET), the one
// character set key and ".SET"; names match without regard to case.
//
// Line by line (1-based):
//   1 contest name        2 "Hdr"             3-8 "0"
//   9-11 mode CW / Phone / RTTY-Digital ("True"/"False")
//   12-19 F2 to F9 definitions, commas from position 8 on written as "^"
//   20 description        21, 22 DupIF flag   23 RTTY/Digital chosen
//   24 USEQRZ             25 "0"              26 UseP(0)   27 Practice
//   28 VoiceKeyer  29 VSynth  30 CWKEY  31 RttyKeyer  32 SpeakerYN
//   33 " 0 "  34 CW speed  35 receive speed  36 CW tone  37 DupIF flag
//   38 SAdjust  39 LoopValue  40 PWM  41 invert signal  42-47 "0"
//   48 PileCB  49 Paddle  50 SKey  51 S&P key  52 RUN key  53 DigiMode
//   54 WorkDupes  55 volume (padded)  56 phrase letters  57 bonus  58 phrase
// Flags are check-box values "0", "1" or "2"; padded numbers have a blank
// before and after (" 24 ").
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace setfile {

constexpr int LineCount = 58;
// The first and last line of the F-key definitions.
constexpr int FirstKeyLine = 12;
constexpr int LastKeyLine = 19;

// A definition as written: commas at position 8 or later become "^", one at
// a time from the left, at most seven.
QString encodeDefinition(const QString& definition);

// A definition line as read back.
struct KeyDefinition
{
    // The button caption "F<n>-" + title when the line as stored holds a
    // comma; nothing when it holds none (the caption stays as it was).
    std::optional<QString> caption;
    // The box text: the line with every "^" turned back into ",".
    QString boxText;
    // The message: the text after the first comma, at most 255 characters,
    // or the whole line when it has no comma.
    QString message;
};
KeyDefinition decodeDefinition(const QString& line, int fKey);

// The set file of a set-up name and the text of the set key box: the key is
// the box's first character ("" for an empty box).
QString fileName(const QString& setBase, const QString& keyBoxText);

// A line's number: the decimal number at its start, rounded half to even
// (0 when none). A line's flag: it begins with "True".
double lineValue(const QString& line);
bool lineFlag(const QString& line);
// A padded number: " 24 ", "-3 ".
QString padded(int value);
// A truth value as the file writes it.
inline QString truthText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// Writes the lines, each ended by CR LF, replacing the file through a
// temporary file. False when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines);

// Reads up to `count` lines of an existing file (found without regard to
// case); fewer when the file ends early. False when it cannot be opened.
bool readLines(const QString& path, QStringList& lines, int count = LineCount);

// The scratch file TEMPFILE.TXT: the contest name and the set key.
inline QString tempFileName() { return QStringLiteral("TEMPFILE.TXT"); }

// The message sets shipped in the program's folder from which a contest's
// own sets are made, line 1 of a copy naming its contest: the RUN and S&P
// sets of CW (keys C and W) and of phone (keys 1 and 2). The contest editor
// makes a new contest's C and 1 sets from the two RUN sets.
inline QString cwTemplateName() { return QStringLiteral("cq160C.Set"); }
inline QString phoneTemplateName() { return QStringLiteral("cq1601.Set"); }
inline QString cwSearchTemplateName() { return QStringLiteral("cq160W.Set"); }
inline QString phoneSearchTemplateName() { return QStringLiteral("cq1602.Set"); }

// The message tag of the own part of a contest's exchange, from the log
// field its first exchange column fills (field Col7Field of the contest
// record): the serial number, the CQ or ITU zone, the locator, the name;
// the own state for any other. Sets were made with it before they carried
// the whole exchange, and a contest without a Cabrillo layout still is.
QString exchangeTag(const QString& col7Field);

// The exchange the message sets of a contest send.
struct SetExchange
{
    // The sent columns of the contest's Cabrillo layout
    // (sentexchange::sentSources); empty when it has none.
    QStringList sources;
    // The contest's power text (a layout's column "Power").
    QString power;
    // exchangeTag of the contest.
    QString ownTag;
};

// The exchange of a contest's definition: the own tag of its Col7Field and
// the sent columns and power of its Cabrillo layout, the record's fields
// read by their names in small letters (cabrillofile::contestRecord).
SetExchange setExchangeOf(const QHash<QString, QVariant>& record);

// A template's F-key definition as a contest's set has it: the templates'
// exchange "<STATE>", with the report word before it ("5NN", "59"), becomes
// the contest's whole sent exchange, the report where the layout sends one
// (the template's word, else `report`). Without sources "<STATE>" becomes
// the own tag alone. A definition without "<STATE>" stays as it is.
QString withExchange(const QString& templateDefinition, const SetExchange& exchange, const QString& report);

// Makes the message sets of a contest, so that loading the contest finds
// every set it asks for without a missing-file message and its exchange
// messages send the contest's exchange: the set without a key and the RUN
// and S&P sets of both modes, each from its template (a RUN template's
// lines 52 and 51 give the RUN and S&P keys of its mode; the set without a
// key is the CW RUN set), line 1 naming the contest and the F-key lines
// made by withExchange. A set that exists is the operator's and is left as
// it is, unless its F-key lines are still, every one of them, the lines
// this program makes from the current template (by the rule before, which
// put the own tag alone in place of "<STATE>", by the template unchanged,
// or by withExchange): then those eight lines are made again and its other
// lines are kept. Nothing is made without a set-up name and a contest name,
// nor from a missing template. Returns the files written; a file that
// cannot be written is skipped.
QStringList provideSets(const QString& setBase, const QString& contestName, const SetExchange& exchange);

// After a contest's definition was replaced by a newer one (the start-up's
// upgrade of CONTEST.MDB), renews the sets in `folder` that the program made
// from the replaced definition, as provideSets renews its own: an existing
// set that names the contest on line 1 and whose F-key lines are, every one
// of them, lines provideSets makes from the current template with the
// earlier exchange or with the new one, takes the eight lines made with the
// new exchange and keeps its other lines. A set the operator edited, one
// that names another contest and a missing one are left as they are.
// Returns the files written.
QStringList renewSetsMadeBefore(const QString& folder, const QString& setBase, const QString& contestName,
                                const SetExchange& earlier, const SetExchange& exchange);

} // namespace setfile
