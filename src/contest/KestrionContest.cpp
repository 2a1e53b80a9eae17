// The main window's contest definitions: finding and loading the current
// contest, its set-up files and the contest list. They arrive with the
// contest definitions; until then no contest is loaded.
#include "core/Kestrion.h"

void Kestrion::GetSet(const QString& text) { (void)text; }

void Kestrion::FillCombo() {}

void Kestrion::ContSetup(const QString& text) { (void)text; }

void Kestrion::GetContestSetup(const QString& contest, const QString& flag)
{
    (void)contest;
    (void)flag;
}

void Kestrion::SaveSet(const QString& text) { (void)text; }

void Kestrion::SaveSt(const QString& text) { (void)text; }
