// The contest chooser's relabelling of the entry screen's function button,
// the band totals' double click, the Country item and the country name that
// titles the address window.
#include "TestSupport.h"
#include "core/MainWindowSupport.h"

#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupWindows.h"
#include "reports/ReportWindows.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class ContestChooserTest : public qvktest::MainWindowTest
{
};

TEST_F(ContestChooserTest, TypingTheContestNameRelabelsTheFunctionButtonAtOnce)
{
    InpScreen* entry = ui::form<InpScreen>();
    const struct
    {
        const char* name;
        const char* caption;
        ColorMath::OleColor colour;
    } cases[] = {
        {"WAEDX CW", " QTC Form", 0xFFFF80},
        {"darc hf-hell contest", " QTC Form", 0xFFFF80}, // tested upper-cased
        {"Hell-Contest", " QTC Form", 0xFFFF80},
        {"CQ World Wide", "Functions", 0xE0E0E0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MultTotal = 7;
        main_->ContestCombo->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(entry->Dual->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(entry->Dual->BackColor(), c.colour);
        EXPECT_EQ(MultTotal, 1);
    }
}

TEST_F(ContestChooserTest, ContestNameTitlesOnlyTheOpenRateCharts)
{
    QSORate* chart = ui::form<QSORate>();
    RateWindowShown = kFalse;
    main_->ContestCombo->setText(QStringLiteral("ARRL DX"));
    EXPECT_TRUE(chart->Label25->text().isEmpty());
    RateWindowShown = kTrue;
    main_->ContestCombo->setText(QStringLiteral("CQ WPX"));
    EXPECT_EQ(chart->Label25->text(), QStringLiteral("CQ WPX"));
}

TEST_F(ContestChooserTest, DoubleClickOnABandTotalSetsTheBandThenTheFrequencyAfterTheMessage)
{
    CurrentFreq = QStringLiteral("7025");
    // Seen from inside the message box: the band is set, the frequency not yet.
    struct Probe : ui::DialogProvider
    {
        QString seen;
        ui::DialogAnswer show(const ui::DialogRequest& r) override
        {
            seen = CurBand + QLatin1Char('/') + CurrentFreq + QLatin1Char('/') + r.prompt;
            return {};
        }
    } probe;
    ui::DialogProvider* previous = ui::setDialogProvider(&probe);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(main_->ContTotal[3], &dbl);
    ui::setDialogProvider(previous);
    EXPECT_EQ(probe.seen, QStringLiteral("20/7025/Band set to 20"));
    EXPECT_EQ(CurBand, QStringLiteral("20"));
    EXPECT_EQ(CurrentFreq, QStringLiteral("14000"));
}

TEST_F(ContestChooserTest, CountryItemShowsAndUnloadsTheCountryWindow)
{
    main_->country->trigger();
    EXPECT_TRUE(main_->country->isChecked());
    ASSERT_TRUE(ui::isLoaded<CountryF>());
    main_->country->trigger();
    EXPECT_FALSE(main_->country->isChecked());
    EXPECT_FALSE(ui::isLoaded<CountryF>());
    main_->country->trigger();
    EXPECT_TRUE(ui::isLoaded<CountryF>());
}

TEST_F(ContestChooserTest, CountryNameTitlesTheAddressWindowOnlyWhileItIsShown)
{
    main_->DispCountry->setText(QStringLiteral("Japan"));
    EXPECT_FALSE(ui::isLoaded<AddressF>());
    AddressF* address = ui::form<AddressF>();
    address->Show();
    main_->DispCountry->setText(QStringLiteral("Brazil"));
    EXPECT_EQ(address->windowTitle(), QStringLiteral("Brazil"));
}

} // namespace
