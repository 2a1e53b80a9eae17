#include "station/StationWindows.h"

