#pragma once
// Windows of other areas that the entry screen opens.
#include "dialogs/KeyScreen.h"
#include "dialogs/SelectListF.h"
#include "entry/CallForm.h"
#include "interchange/MemoF.h"
#include "rig/scan/SetScanF.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <array>



