#pragma once
// Helpers shared by the main window's log store files.
class Kestrion;

// Shows the log view's current record in the Daily Log page's boxes.
void showCurrentRecord(Kestrion& k);
