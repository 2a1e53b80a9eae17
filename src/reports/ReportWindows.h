#pragma once
// The statistics, multiplier, results and rate windows have headers of
// their own, included here for their callers.
#include "core/PlaceholderForm.h"
#include "reports/MultipliersF.h"
#include "reports/RateWindows.h"
#include "reports/ResultsF.h"
#include "reports/Stats.h"

#include <QLabel>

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
