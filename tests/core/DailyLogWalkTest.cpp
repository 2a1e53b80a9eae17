// The Daily Log page by keyboard: Tab walks the boxes in the order the page
// reads, and a call typed fills its entity, prefix and WPX prefix from the
// country list (the U.S.A. is K, not the continent).
#include "core/StartupSupport.h"

#include "contest/LookupTestSupport.h"
#include "entry/KeyboardSupport.h"

#include <QGridLayout>
#include <QScrollArea>

namespace {

using namespace entrytest;

class DailyLogWalkTest : public qvktest::OperatedStationFixture
{
protected:
    Kestrion* start()
    {
        lookuptest::makeFixturePrefixDb();
        Kestrion* k = startStation();
        k->activateWindow();
        QApplication::setActiveWindow(k);
        QApplication::processEvents();
        k->SSTab1->setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_TRUE(k->CallSign->isVisible());
        return k;
    }
    ui::ScriptedDialogs dialogs_;
};

TEST_F(DailyLogWalkTest, TabFollowsThePagesReadingOrder)
{
    Kestrion* k = start();
    auto* fields = k->SSTab1->widget(0)->findChild<QScrollArea*>(QStringLiteral("DailyLogFields"));
    ASSERT_NE(fields, nullptr);
    auto* grid = qobject_cast<QGridLayout*>(fields->widget()->layout());
    ASSERT_NE(grid, nullptr);
    // Where a box stands on the page: its row, then its column.
    auto placeOf = [&](QWidget* w) {
        const int at = grid->indexOf(w);
        int row = -1, column = -1, rows = 0, columns = 0;
        if (at >= 0)
            grid->getItemPosition(at, &row, &column, &rows, &columns);
        return std::pair{row, column};
    };
    k->CallSign->setFocus();
    QApplication::processEvents();
    std::pair<int, int> last{-1, -1};
    QStringList walked;
    for (int step = 0; step < 22; ++step) {
        key(Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        walked << w->objectName();
        const auto here = placeOf(w);
        ASSERT_GE(here.first, 0) << walked.join(u' ').toStdString();
        EXPECT_LT(last, here) << walked.join(u' ').toStdString();
        last = here;
    }
    // The walk ends with the prefix, the last box of the page.
    EXPECT_EQ(walked.last(), QStringLiteral("Prefix"));
    EXPECT_TRUE(walked.contains(QStringLiteral("Entity")));
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

TEST_F(DailyLogWalkTest, ACallFillsItsEntityAndPrefixesFromTheCountryList)
{
    Kestrion* k = start();
    struct Case
    {
        const char* call;
        const char* entity;
        const char* wpx;
        const char* prefix; // the country list's, as an import stores it
    };
    const Case cases[] = {{"n1xyz", "K", "N1", "N"}, {"dl1abc", "DL", "DL1", "DL"}, {"ve3abc", "VE", "VE3", "VE3"},
                          {"qz1xyz", "", "QZ1", "QZ1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        QString none;
        k->F4(none);
        QApplication::processEvents();
        ASSERT_TRUE(k->CallSign->hasFocus()) << focused();
        type(c.call);
        key(Qt::Key_Tab);
        EXPECT_EQ(k->Entity->text(), QLatin1String(c.entity));
        EXPECT_EQ(k->Text5->text(), QLatin1String(c.wpx));
        // The prefix box shows the country list's prefix of the call; a call
        // the list does not know shows its own.
        EXPECT_EQ(k->Prefix->text(), QLatin1String(c.prefix));
    }
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

} // namespace
