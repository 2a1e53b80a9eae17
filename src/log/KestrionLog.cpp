// The main window's operations of the log store, the contest definitions and
// the scoring that start-up and shutdown call. They arrive with the log work;
// until then they leave the log grid, the score and the contest list empty.
#include "core/Kestrion.h"

void Kestrion::SetDataBase(const QString& text)
{
    // Binds the log grid to the log named in UsingDataBase; start-up then
    // shows it empty.
    (void)text;
}

void Kestrion::GetScore(const QString& text) { (void)text; }

void Kestrion::SaveScore(const QString& text) { (void)text; }

void Kestrion::FillCombo() {}

void Kestrion::InitRig(QString& text) { (void)text; }

void Kestrion::ClearScreen(QString& text) { (void)text; }

void Kestrion::DispResults(const QString& text) { (void)text; }
