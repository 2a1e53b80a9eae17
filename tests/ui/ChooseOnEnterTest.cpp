// Enter on a list or grid entry chooses it as a double click does: the entry
// under the cursor is the one chosen, once; Enter elsewhere is the view's own.
#include "ui/ChooseOnEnter.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a list, a grid and a default button, as the program's
// choosers have them.
struct Chooser
{
    QDialog window;
    QListWidget* list = new QListWidget(&window);
    QTableWidget* grid = new QTableWidget(2, 2, &window);
    QPushButton* okay = new QPushButton(QStringLiteral("OK"), &window);
    QStringList chosen;
    int defaultPressed = 0;

    Chooser()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(grid);
        layout->addWidget(okay);
        okay->setDefault(true);
        QObject::connect(okay, &QPushButton::clicked, [this] { ++defaultPressed; });
        list->addItems({QStringLiteral("A01"), QStringLiteral("B36")});
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui::chooseOnEnter(list, [this] {
            const auto items = list->selectedItems();
            chosen << (items.isEmpty() ? QStringLiteral("nothing") : items.first()->text());
        });
        ui::chooseOnEnter(grid, [this] {
            const auto rows = grid->selectionModel()->selectedRows();
            chosen << (rows.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("row %1").arg(rows.first().row()));
        });
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
};

TEST(ChooseOnEnterTest, EnterChoosesTheEntryUnderTheCursorOnce)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* chosen; // nullptr: not chosen, the key left to the view
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, "B36"},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, "B36"},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, nullptr},
        {"Space", Qt::Key_Space, Qt::NoModifier, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chooser w;
        w.list->setFocus();
        // The cursor moved onto the second entry without selecting it, as
        // Ctrl and an arrow do.
        w.list->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        w.list->clearSelection();
        QTest::keyClick(w.list, c.key, c.modifiers);
        if (c.chosen)
            EXPECT_EQ(w.chosen, QStringList{QLatin1String(c.chosen)});
        else
            EXPECT_TRUE(w.chosen.isEmpty()) << w.chosen.join(u',').toStdString();
        // The choice is the key's whole work: no default button beside it.
        if (c.chosen)
            EXPECT_EQ(w.defaultPressed, 0);
    }
}

TEST(ChooseOnEnterTest, AGridChoosesTheRowOfItsCurrentCell)
{
    Chooser w;
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Down);
    QTest::keyClick(w.grid, Qt::Key_Return);
    EXPECT_EQ(w.chosen, QStringList{QStringLiteral("row 1")});
}

TEST(ChooseOnEnterTest, EnterWithNoCurrentEntryOrInACellBeingEditedIsNoChoice)
{
    Chooser w;
    w.list->setFocus();
    w.list->setCurrentRow(-1);
    QTest::keyClick(w.list, Qt::Key_Return);
    EXPECT_TRUE(w.chosen.isEmpty());

    w.grid->setFocus();
    w.grid->setCurrentCell(0, 1);
    w.grid->editItem(w.grid->item(0, 1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, w.grid);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(w.chosen.isEmpty()) << w.chosen.join(u',').toStdString();
    EXPECT_EQ(w.grid->item(0, 1)->text(), QStringLiteral("x"));
}

} // namespace
