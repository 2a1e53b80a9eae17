#pragma once
// The spot table window and the band-map launcher.
#include "cluster/ShowSpotsF.h"
#include "cluster/SpotF.h"
