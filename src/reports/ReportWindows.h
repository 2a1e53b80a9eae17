#pragma once
// The statistics window and the multiplier window, which for now hold what
// start-up and the main clock touch, and the two rate windows.
#include "core/PlaceholderForm.h"
#include "reports/RateWindows.h"

#include <QLabel>

class Stats : public PlaceholderForm
{
    Q_OBJECT
public:
    Stats() : PlaceholderForm(QStringLiteral("Stats"), QStringLiteral("Statistics")) {}
    // Rebuilds the statistics cross-table (not built yet).
    void RunQuery() {}
};

class MultipliersF : public PlaceholderForm
{
    Q_OBJECT
public:
    MultipliersF() : PlaceholderForm(QStringLiteral("MultipliersF"), QStringLiteral("Multipliers")) {}
    void Form_Load() override;
    // Builds and shows the multiplier table (not built yet).
    void DisplayResults(QString& text) { (void)text; }
};

// The paper-work windows the main menu opens.
class ProblemsF : public PlaceholderForm
{
    Q_OBJECT
public:
    ProblemsF() : PlaceholderForm(QStringLiteral("ProblemsF"), QStringLiteral("Suspected Problems")) {}
};

class SummaryF : public PlaceholderForm
{
    Q_OBJECT
public:
    SummaryF() : PlaceholderForm(QStringLiteral("SummaryF"), QStringLiteral("Summary Sheet")) {}
};

class ScrubF : public PlaceholderForm
{
    Q_OBJECT
public:
    ScrubF() : PlaceholderForm(QStringLiteral("ScrubF"), QStringLiteral("Scrub Data")) {}
};
