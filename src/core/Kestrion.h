#pragma once
// The main window: the operator's main screen and the program's shared
// service object. Its member functions live in the folders of the areas they
// belong to.
#include "ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>

// Lines 3 to 43 of the main window's position file, as read at start-up
// (index = line number; lines 1 and 2 place the window).
struct KestrionPosMarks
{
    std::array<int16_t, 44> value{};
    int linesRead = 0;
};

class Kestrion : public ui::Form
{
    Q_OBJECT
public:
    Kestrion();

    // Profile values, set by start-up from the command line.
    static inline QString CommandLine;
    static inline QString IniPath = QStringLiteral("KESTRION.INI");
    static inline QString PosPrefix;

    using PosMarks = KestrionPosMarks;
    static inline PosMarks OpenMarks;

    void Form_Load() override;

    // Position files.
    void CheckPOS();
    void DelPosStuff();
    // Reads Kestrion.Pos into the window and OpenMarks; writes it at shutdown.
    void ReadPosFile();
    void WritePosFile();
    // Applies the marks just read (the stay-on-top box of line 16, and the
    // saved tab when the file was complete), and gathers them for writing.
    void ApplyPosMarks(bool complete);
    PosMarks CollectPosMarks() const;
};
