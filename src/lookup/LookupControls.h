#pragma once
// Small pieces the look-up windows share: controls placed in twips with
// their accessible names, the windows' yes/no question and messages (spoken
// first while speech support is on), and the main window's menu ticks.
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace lookupui {

// Places a control at left, top, width, height in twips.
void place(QWidget* w, int left, int top, int width, int height);
QLineEdit* textBox(QWidget* parent, const char* name, const QString& accessibleName);
QPushButton* button(QWidget* parent, const char* name, const QString& caption);
QLabel* label(QWidget* parent, const char* name, const QString& caption);
ui::CheckBox* checkBox(QWidget* parent, const char* name, const QString& caption);
// The small type the twips layouts were drawn for.
void useDialogFont(QWidget* window);

// The question of these windows: Yes and No, the stop icon, No the default;
// spoken first with " Enter Y or N" while speech support is on. True for Yes.
bool askYesNo(const QString& question, const QString& title);
// The message of a heading asked for while the own position is not set up.
inline const QString NoOwnPosition = QStringLiteral(
    "I can not determine Heading and Distance until you enter your Latitude and Longitude in the default setup.");

// A message with an OK button, spoken first while speech support is on.
void tell(const QString& text);

// Waits, letting events run, while another window rewrites the settings
// file (KESTRION.$$$ exists), at most 6 seconds; not near midnight.
void waitForSettingsRewrite();

// Ticks or clears the main window's menu item of that name (when the main
// window is loaded).
void setMenuTick(const char* item, bool ticked);

} // namespace lookupui
