#pragma once
// Helpers shared by the main window's log store files.
#include <QtGlobal>
#include <optional>

class Kestrion;

// Shows the log view's current record in the Daily Log page's boxes.
void showCurrentRecord(Kestrion& k);

// The record the Daily Log page now shows and writes the operator's edits
// into (none: the page shows no stored record).
void bindDailyLogRecord(Kestrion& k, const std::optional<qint64>& record);
