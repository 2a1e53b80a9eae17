// The program's combo box: a text the program writes into it is no choice
// of the operator's. Leaving the box reports no choice then, while a text
// the operator typed that names an item is chosen as the box is left, and
// the list opens on the item the text names.
#include "ui/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Window
{
    QWidget top;
    ui::ComboBox* box = new ui::ComboBox(&top);
    QLineEdit* next = new QLineEdit(&top);

    Window()
    {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(box);
        layout->addWidget(next);
        for (int i = 0; i < 40; ++i)
            box->AddItem(QStringLiteral("Item %1").arg(i));
        top.show();
        top.activateWindow();
        QApplication::setActiveWindow(&top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    }
    // The box gets the cursor, then the next box by Tab.
    void passThrough()
    {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST(ComboBoxTest, LeavingTheBoxReportsOnlyAChoiceTheOperatorTyped)
{
    struct Case
    {
        const char* what;
        bool typed;
        const char* text;
        int choices;  // the activations leaving the box reports
    };
    const Case cases[] = {
        {"written by the program, naming an item", false, "Item 30", 0},
        {"written by the program, naming none", false, "Other", 0},
        {"typed, naming an item", true, "Item 30", 1},
        {"typed, naming none", true, "Other", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.box->setText(QStringLiteral("Item 2"));
        QSignalSpy activated(w.box, qOverload<int>(&QComboBox::activated));
        QSignalSpy clicks(w.box, &ui::ComboBox::Click);
        QSignalSpy changes(w.box, &ui::ComboBox::Change);
        if (c.typed) {
            w.box->setFocus(Qt::TabFocusReason);
            w.box->lineEdit()->selectAll();
            QTest::keyClicks(w.box->lineEdit(), QString::fromLatin1(c.text));
            QTest::keyClick(w.box->lineEdit(), Qt::Key_Tab);
            QApplication::processEvents();
        } else {
            w.box->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(clicks.count(), 0);
            EXPECT_EQ(changes.count(), 1);
            w.passThrough();
        }
        EXPECT_TRUE(w.next->hasFocus());
        EXPECT_EQ(activated.count(), c.choices);
        EXPECT_EQ(w.box->Text().toStdString(), std::string(c.text));
    }
}

TEST(ComboBoxTest, TheListOpensOnTheItemTheTextNames)
{
    struct Case
    {
        const char* what;
        const char* text;
        int row;
        const char* kept;  // the text once the list is closed: the item's spelling
    };
    const Case cases[] = {
        {"written as the item", "Item 30", 30, "Item 30"},
        {"in another letter case", "ITEM 35", 35, "Item 35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.box->setText(QString::fromLatin1(c.text));
        w.box->setFocus();
        QTest::keyClick(w.box->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = w.box->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
        EXPECT_EQ(list->currentIndex().row(), c.row);
        EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
        QTest::keyClick(list, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
        EXPECT_EQ(w.box->Text().toStdString(), std::string(c.kept));
    }
}

}  // namespace
