#pragma once
// The decoder program's two files in its folder: the settings file
// "Quenodel.ini" (keyer, port and rig set-up under the station program's key
// names; read here at start-up, written by the configuration window) and the
// position file "Ombrel.pos" (the main window's place, size and options, 42
// lines of one value each).
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace quenodel {

constexpr const char* kSettingsFileName = "Quenodel.ini";
constexpr const char* kPositionFileName = "Ombrel.pos";
// The temporary file a save of the settings file writes before it replaces it.
constexpr const char* kSettingsTempName = "QUENODEL.$$$";

// One key of the settings file: its text (with "="), how many characters of
// value are taken, whether the value is trimmed, and what it sets (false
// when the value does not convert or picks no entry of its list).
struct SettingKey
{
    QString key;
    int width;
    bool trimmed;
    bool (*apply)(const QString& value, int slot);
    int slot; // 1 to 8 for the rig-slot keys, else 0
};

// Every key in the order each line is tested.
const std::vector<SettingKey>& settingKeys();

// Reads the settings file by the key table: each line upper-cased, every key
// searched for anywhere in it, its value cut at the key's column. The keys
// fill the program-wide port values, the holder windows' boxes, the rig
// panel's port boxes and the configuration window's controls (loading the
// windows they reach). A value that fails (no number, or one that picks no
// row, slot or button) ends the reading at its line with stopAtFailure (the
// start-up reading), else only that key is skipped (the configuration
// window's load); false then, or when the file cannot be read.
bool readSettings(const QString& path, bool stopAtFailure = true);

// What the position file holds.
struct PositionValues
{
    int captureDevice = -1;
    int compound = 1;
    int separate = 0;
    QString cwSpeed = QStringLiteral("28");
    QString cwSpeed1 = QStringLiteral("18");
    int vscroll1 = 28;
    QString label7 = QStringLiteral("28");
    bool onTop = false;
    QString speedAdj = QStringLiteral("6000");
    int vscroll2 = 30;
    int clickX = 0;
    int clickY = 0;
    int viewMode = 4;
    int slider1 = 75;
    double receivedFont = 12;
    double typedFont = 12;
    bool zoomOn = false;
    // 1: the default input is checked; 2 + i: input i; 0: none checked.
    int deviceChoice = 0;
    int left = 4230;
    int top = 1920;
    int height = 6000;
    int width = 5505;
    bool speedHeld = false;  // Shape1
    bool autoXmt = false;
    bool holdShown = false;  // Shape4
    int mode5sp = 0;
    std::array<bool, 6> viewMD{}; // entries 1 to 5
    bool viewLoaded = false;
    bool autoH = false;
    bool wideMode = false;
    std::array<int, 11> agcStep{}; // entries 1 to 10
    bool noPrompts = false;
};

// The 42 lines as written at shut-down.
QStringList positionLines(const PositionValues& v);
// Applies the lines that are there, in order, by the reading rules; a value
// that its control does not take (a scroll value out of range, a negative
// place, an input beyond the `inputs` devices) is skipped.
void applyPositionLines(const QStringList& lines, PositionValues& v, int inputs);
bool writePositionFile(const QString& path, const PositionValues& v);
// False when the file is not there (nothing is applied then).
bool readPositionFile(const QString& path, PositionValues& v, int inputs);

} // namespace quenodel
