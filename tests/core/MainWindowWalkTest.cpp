// The main window as an operator reads it on a station that is set up: the
// View > Entry Screen tick tells whether the entry screen is on the screen as
// the pages change.
#include "core/StartupSupport.h"

#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "platform/db/Database.h"

#include <QTableView>
#include <QTest>

namespace {

class MainWindowWalkTest : public qvktest::OperatedStationFixture
{
protected:
    Kestrion* start() { return startStation(); }
    ui::ScriptedDialogs dialogs_;
};

TEST_F(MainWindowWalkTest, TheEntryScreenTickTellsWhetherItIsOnTheScreen)
{
    Kestrion* k = start();
    InpScreen* entry = ui::form<InpScreen>();
    ASSERT_TRUE(entry->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    // Page by page: shown on Contest Log, left as it is on Results, hidden elsewhere.
    struct Step
    {
        int page;
        bool shown;
    };
    const Step steps[] = {{0, false}, {1, false}, {2, true}, {4, true}, {3, false}, {4, false}, {5, false}, {6, false}, {2, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        k->SSTab1->setCurrentIndex(s.page);
        EXPECT_EQ(entry->isVisible(), s.shown);
        EXPECT_EQ(k->ESCreen->isChecked(), entry->isVisible());
    }
    // From another page the menu item brings it back on the Contest Log page.
    k->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(k->ESCreen->isChecked());
    k->ESCreen->trigger();
    EXPECT_EQ(k->SSTab1->currentIndex(), 2);
    entry = ui::form<InpScreen>();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(k->ESCreen->isChecked());
    // Turned off, it stays off on the Contest Log page.
    k->ESCreen->trigger();
    EXPECT_FALSE(Module::IsFormVisible<InpScreen>());
    EXPECT_FALSE(k->ESCreen->isChecked());
    k->SSTab1->setCurrentIndex(0);
    k->SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(Module::IsFormVisible<InpScreen>());
    EXPECT_FALSE(k->ESCreen->isChecked());
    EXPECT_TRUE(dialogs_.prompts().isEmpty()) << dialogs_.prompts().join(u'|').toStdString();
}

// At its default size the main window shows its values whole: the log's
// name (its path in the tool tip), the operator, the country, the hour's
// rate, and the log grid shows several contacts.
TEST_F(MainWindowWalkTest, ValuesAreReadableAtTheDefaultSize)
{
    Kestrion* k = start();
    QApplication::processEvents();
    auto whole = [](QLineEdit* box, const QString& text) {
        box->setText(text);
        box->setCursorPosition(0);
        const int room = box->contentsRect().width() - box->textMargins().left() - box->textMargins().right() - 4;
        return box->fontMetrics().horizontalAdvance(text) <= room;
    };
    EXPECT_TRUE(whole(k->UsingDataBase, QStringLiteral("K1ABC.LG")));
    EXPECT_EQ(k->UsingDataBase->toolTip(), path(QStringLiteral("K1ABC.LG")));
    // A name typed into the box goes in as typed.
    k->UsingDataBase->setFocus();
    k->UsingDataBase->clear();
    QTest::keyClicks(k->UsingDataBase, QStringLiteral("FIELD"));
    EXPECT_EQ(k->UsingDataBase->text(), QStringLiteral("FIELD"));
    k->UsingDataBase->setText(QStringLiteral("K1ABC.LG"));
    EXPECT_TRUE(whole(k->Op, QStringLiteral("W1AW/P")));
    EXPECT_TRUE(whole(k->DispCountry, QStringLiteral("Fed. Rep. of Germany")));
    EXPECT_TRUE(whole(k->CCount, QStringLiteral("1234")));
    // The total score is on the screen beside the points and multipliers.
    k->TotalScore->setCaption(QStringLiteral(" 1234567"));
    QApplication::processEvents();
    EXPECT_TRUE(k->TotalScore->isVisible());
    EXPECT_GE(k->TotalScore->width(), k->TotalScore->fontMetrics().horizontalAdvance(QStringLiteral(" 1234567")));
    // The hour's rate, written as the rate display writes it.
    k->SSTab1->setCurrentIndex(4);
    QApplication::processEvents();
    EXPECT_TRUE(whole(k->HrCnt[3], QStringLiteral("12/23.6065573770492")));
    EXPECT_TRUE(whole(k->HrTot, QStringLiteral("112/223.606557377049")));

    // A log of ten contacts: the grid shows at least three of them.
    k->SSTab1->setCurrentIndex(2);
    {
        platform::Database db(QStringLiteral("K1ABC.LG"));
        for (int nr = 1; nr <= 10; ++nr)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Band) VALUES (?, ?, '20')"), {nr, QStringLiteral("G%1AA").arg(nr)});
    }
    k->ReFresh2(QString());
    QApplication::processEvents();
    QTableView* grid = k->TDBgrids1;
    ASSERT_GE(grid->model()->rowCount(), 3);
    const int third = grid->rowViewportPosition(2) >= 0 ? grid->rowViewportPosition(2) : grid->rowViewportPosition(grid->rowAt(0) + 2);
    EXPECT_LE(third + grid->rowHeight(2), grid->viewport()->height());
}

// As contacts are entered by keys, the number of the next contact stands at
// the left of the ruler over the log grid, readable, and no control of the
// Contest Log page lies over another (the ruler once shared the scroll bars'
// row and its number was painted over the CW speed bar's arrow).
TEST_F(MainWindowWalkTest, TheContestLogPagesControlsLieApartAsContactsAreEntered)
{
    Kestrion* k = start();
    k->SSTab1->setCurrentIndex(2);
    InpScreen* e = entryInFront();
    entrytest::contact(e, "dl1abc", "14");
    entrytest::contact(e, "g4xyz", "14");
    ASSERT_EQ(storedCalls(), (QStringList{QStringLiteral("DL1ABC"), QStringLiteral("G4XYZ")}));
    // The save gives the call field the cursor again: the next call is typed
    // straight in.
    ASSERT_TRUE(e->ECall->hasFocus());
    QTest::keyClicks(e->ECall, QStringLiteral("f5aaa"));
    QApplication::processEvents();

    QWidget* page = k->SSTab1->widget(2);
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(k->Label58->isVisible());
    EXPECT_TRUE(k->Label58->text().trimmed().startsWith(u'3')) << k->Label58->text().toStdString();
    EXPECT_GE(k->Label58->width(), k->Label58->fontMetrics().horizontalAdvance(QStringLiteral("3")));
    EXPECT_LE(k->Label58->geometry().bottom(), k->TDBgrids1->geometry().top());
    QList<QWidget*> shown;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && !w->isWindow())
            shown << w;
    ASSERT_TRUE(shown.contains(k->HScroll1));
    auto named = [](const QWidget* w) {
        const auto* label = qobject_cast<const QLabel*>(w);
        const QRect r = w->geometry();
        return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
            .arg(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName(),
                 label ? label->text() : QString())
            .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
            .toStdString();
    };
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            // Edges a pixel into each other (a form row's caption and box) are not one over the other.
            EXPECT_FALSE(shown[i]->geometry().adjusted(1, 1, -1, -1).intersects(shown[j]->geometry().adjusted(1, 1, -1, -1)))
                << named(shown[i]) << " lies over " << named(shown[j]);
}

} // namespace
