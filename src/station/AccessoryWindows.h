#pragma once
// Station windows that the main window's menus and pages open: the large CW
// practice window and the automatic copy window.
#include "station/AutoCopy.h"
#include "station/BigCw.h"
#include "station/ClockWindows.h"
#include "station/DirectPF.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
