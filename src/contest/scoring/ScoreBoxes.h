#pragma once
// The main window's score boxes as the locator scoring names them; the log
// grid's and the entry screen's locator hosts both read and write them here.
#include "contest/rules/LocatorContest.h"

#include <QString>

class Kestrion;

namespace locatorcontest {

QString scoreBox(Kestrion& k, Host::Box b);
void setScoreBox(Kestrion& k, Host::Box b, const QString& text);

}  // namespace locatorcontest
