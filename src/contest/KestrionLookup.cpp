// The main window's prefix look-ups. They arrive with the prefix look-up;
// until then they find nothing.
#include "core/Kestrion.h"

void Kestrion::GetPref1(const QString& call, bool reopenPrefixTable)
{
    (void)call;
    (void)reopenPrefixTable;
}

void Kestrion::FindClx(const QString& text) { (void)text; }
