#pragma once
// The rules of the digital-mode window's options file MMVARI.POS: 75 lines,
// one value a line, written whole at the window's close and read back line
// by line at its load (a shorter file applies the lines it has). The port
// lines carry their key at the start ("MMVARIPORT=COM3"); the reader finds a
// key anywhere in its line but takes the value at the fixed place behind
// where the writer puts the key.
#include <QString>
#include <QStringList>
#include <optional>

namespace digitalopts {

inline constexpr int kLines = 75;
inline const QString kFile = QStringLiteral("MMVARI.POS");
// The keyer window's file, shared by every profile.
inline const QString kKeyerFile = QStringLiteral("KeyScreen.pos");

// Line 5: the mode "bpsk" is kept as "BXX".
QString modeForFile(const QString& mode);
// The list position line 5 selects: "BXX" the fifth entry, any other text
// the entry of that text; -1 when the list has no such entry.
int modeIndexFromFile(const QString& line, const QStringList& modes);

// "True" / "False" as the pressed states are written.
inline QString boolText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
// A default device tick: "True", or a number other than 0.
bool readsTrue(const QString& text);

// Line 32: the PTT port behind "MMVARIPORT=" (at most 30 characters); none
// when the line lacks the key.
std::optional<QString> portFromLine(const QString& line);
// Lines 33 to 35: whether the four characters behind `key` ("MMVARIOUTPUT=",
// "MMVARIINV=", "MMVARIEXC=") read "TRUE"; none when the line lacks the key.
std::optional<bool> optionFromLine(const QString& line, const QString& key);
// The port lines as written: the key followed by the value.
inline QString optionLine(const QString& key, bool on) { return key + (on ? QStringLiteral("TRUE") : QStringLiteral("FALSE")); }

inline const QString kPortKey = QStringLiteral("MMVARIPORT=");
inline const QString kOutputKey = QStringLiteral("MMVARIOUTPUT=");
inline const QString kInvertKey = QStringLiteral("MMVARIINV=");
inline const QString kExclusiveKey = QStringLiteral("MMVARIEXC=");

// The view the four view buttons choose (first match: SYN, WAV, W.F., FFT):
// the view type and the modem's display source.
struct ViewChoice
{
    int viewType = 0;
    int displaySource = 0;
};
ViewChoice viewFromButtons(bool fft, bool waterfall, bool sync, bool wave);

// The modem's sound device pair from the device list positions (0 = the
// system default, so the modem's number is one less): "-1,1" for 0 and 2.
inline QString devicePair(int rxPosition, int txPosition)
{
    return QString::number(rxPosition - 1) + u',' + QString::number(txPosition - 1);
}

// The keyer window's file rewritten: its place (left, top) kept from the old
// file's first two lines (100 where missing), then the twelve key texts.
// Throws the program's error when a present place line is not a number.
QStringList keyerFileLines(const QStringList& oldLines, bool oldExists, const QStringList& keyTexts);

} // namespace digitalopts
