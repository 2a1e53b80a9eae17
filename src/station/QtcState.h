#pragma once
// Program-wide values of QTC traffic that outlive the QTC window.
#include <QString>
#include <array>
#include <cstdint>

// The number of the next sending series; the log's last sent header raises it.
inline int16_t QtcSerial = 0;
// The lines the last sending list put into the series.
inline int16_t QtcListLines = 0;
// The simulated station answered during the current click of the send bar,
// so the bar adds no acknowledgement of its own.
inline bool PracticeAnswered = false;
// The clock of the simulated QTC series and the line count of its current CW
// series (0 until the first CW header).
inline int16_t PracticeHour = 0;
inline int16_t PracticeMinute = 0;
inline int16_t PracticeLineCount = 0;
// The lines of the current practice series: a CW series keeps its line n in
// slot n, a digital series its line k (from 1) in slot k.
inline std::array<QString, 12> QtcLineTime;
inline std::array<QString, 12> QtcLineCall;
inline std::array<QString, 12> QtcLineSerial;
