#pragma once
// The look-up windows: the country table, the master call list, the
// partial-call check, the zip-code table and the address window.
#include "lookup/AddressF.h"
#include "lookup/CountryF.h"
#include "lookup/MasterF.h"
#include "lookup/PartialF.h"
#include "lookup/ZipCode.h"
