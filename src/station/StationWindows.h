#pragma once
// The antenna control window, the QTC window and the automatic ADIF import.
#include "station/AntContF.h"
#include "station/AutoADIFImport.h"
#include "station/QTCForm.h"
#include "ui/Controls.h"

#include <QLineEdit>
#include <array>

