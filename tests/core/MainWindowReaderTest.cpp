// The main window as a screen reader meets it: its F-key buttons are named
// as they read on each page, and each score value is the one object a
// reader finds by its caption.
#include "core/StartupSupport.h"

#include "KeyboardWalk.h"

#include "rig/window/LDisplay.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace mainwindowreadertest {

class MainWindowReaderTest : public qvktest::OperatedStationFixture
{
};

// Every object of the window's accessibility tree whose widget is on the
// screen: the desktop's bridge hands a reader each of them, whatever state
// it reports.
void shownObjects(QAccessibleInterface* at, std::vector<QAccessibleInterface*>& out, int depth = 0)
{
    if (!at || depth > 40)
        return;
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        auto* w = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        if (!child || (w && !w->isVisible()))
            continue;
        out.push_back(child);
        shownObjects(child, out, depth + 1);
    }
}

TEST_F(MainWindowReaderTest, TheFKeyButtonsAreNamedAsTheyReadOnEveryPage)
{
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Kestrion* k = startStation();
    QPushButton* buttons[] = {k->Command1, k->Command2, k->Command3, k->Command4,
                              k->Command5, k->Command6, k->Command7, k->Command8};
    for (const int page : {0, 2, 3, 1, 3, 0}) {
        SCOPED_TRACE(k->SSTab1->tabText(page).toStdString());
        qvktest::bringToFront(k);
        QTest::mouseClick(k->SSTab1->tabBar(), Qt::LeftButton, {}, k->SSTab1->tabBar()->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(k->SSTab1->currentIndex(), page);
        for (QPushButton* b : buttons) {
            if (b->isHidden())
                continue;
            EXPECT_EQ(qvktest::accessibleName(b).toStdString(), b->text().toStdString()) << b->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowReaderTest, EachScoreCaptionNamesOneObject)
{
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    std::vector<QAccessibleInterface*> shown;
    shownObjects(QAccessible::queryAccessibleInterface(k), shown);
    for (const char* caption : {"Continents", "Total Points", "Total Score"}) {
        SCOPED_TRACE(caption);
        QStringList named;
        for (QAccessibleInterface* a : shown)
            if (a->text(QAccessible::Name) == QLatin1String(caption))
                named << (a->object() ? a->object()->objectName() : QStringLiteral("?"));
        EXPECT_EQ(named.size(), 1) << named.join(u'|').toStdString();
    }
}

// With the large display open, the red notice says what the operator set
// (the CW speed moved by the arrow keys), below the menu bar; the start
// sets the sliders without a notice.
TEST_F(MainWindowReaderTest, TheNoticeSaysTheOperatorsSettingsBelowTheMenuBar)
{
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    // The rig window and the large display were open at the last exit.
    writeFile(QStringLiteral("Kestrion.Pos"), qvktest::crlf({" 300", " 270", " 1", " 1"}));
    Kestrion* k = startStation();
    QApplication::processEvents();
    ASSERT_TRUE(ui::isLoaded<LDisplay>() && ui::form<LDisplay>()->isVisible());
    EXPECT_TRUE(k->Text7->isHidden()) << k->Text7->text().toStdString();
    qvktest::bringToFront(k);
    k->SSTab1->setCurrentIndex(0);
    k->HScroll1->setFocus();
    QTest::keyClick(k->HScroll1, Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_TRUE(k->Text7->isVisible());
    EXPECT_TRUE(k->Text7->text().startsWith(QStringLiteral("CW Speed"))) << k->Text7->text().toStdString();
    EXPECT_GT(k->Text7->geometry().top(), k->MenuBar->geometry().bottom());
}

} // namespace mainwindowreadertest

namespace mainwindowreadertest {

// On every page the main window, at the size it opens at, shows each of its
// controls whole inside it (none pushed past its right or bottom edge), and
// the CW Practice page's copy box holds a line the operator can type and read.
TEST_F(MainWindowReaderTest, EveryPageShowsEachControlWholeInsideTheWindow)
{
    ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    Kestrion* k = startStation();
    qvktest::bringToFront(k);
    // At its size on a 1024x768 screen, where it is as wide as the screen.
    const QSize frame = k->frameGeometry().size() - k->geometry().size();
    k->resize(std::min(k->width(), 1024 - frame.width()), std::min(k->height(), 768 - frame.height()));
    QApplication::processEvents();
    for (int page = 0; page < k->SSTab1->count(); ++page) {
        SCOPED_TRACE(k->SSTab1->tabText(page).toStdString());
        qvktest::bringToFront(k);
        QTest::mouseClick(k->SSTab1->tabBar(), Qt::LeftButton, {}, k->SSTab1->tabBar()->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(k->SSTab1->currentIndex(), page);
        const QRect inside = k->rect();
        for (QWidget* w : k->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->isWindow() || !w->focusPolicy() || w->size().isEmpty())
                continue;
            // A control inside a scrolled area is in sight by scrolling.
            bool scrolled = false;
            for (QWidget* up = w->parentWidget(); up && up != k && !scrolled; up = up->parentWidget())
                scrolled = qobject_cast<QAbstractScrollArea*>(up) != nullptr && up != w;
            if (scrolled)
                continue;
            const QRect at(w->mapTo(k, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(at)) << w->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
                                             << at.width() << "x" << at.height() << " in " << inside.width() << "x"
                                             << inside.height();
        }
        if (page == 5) {
            const int line = k->Rcv_Box->fontMetrics().lineSpacing();
            EXPECT_GE(k->Rcv_Box->viewport()->height(), line) << k->Rcv_Box->height() << " high";
            EXPECT_GE(k->Rcv_Box->width(), 20 * k->Rcv_Box->fontMetrics().averageCharWidth());
        }
    }
}

} // namespace mainwindowreadertest
