// The rules every window meets for a screen reader and the keyboard: value
// labels read as caption and value, combo boxes by their label, radio sets
// as named groups, grids and text boxes leave with Tab, controls the program
// draws read as sliders, menus give every item an access letter, and the
// window keys Escape and Enter press the Cancel/Close and default buttons.
#include "KeyboardWalk.h"
#include "ReaderEvents.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/TabOrder.h"

#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace accessibilitytest {

using qvktest::accessibleName;
using qvktest::accessibleText;

class AccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override { ui::installAccessibility(); }
    void TearDown() override { ui::resetForms(); }
};

TEST_F(AccessibilityTest, ALabelShowingAValueReadsAsItsCaptionAndItsValue)
{
    QWidget w;
    auto* score = new ui::Label(QStringLiteral(" 0"), &w);
    score->setAccessibleName(QStringLiteral("Total Score"));
    auto* caption = new ui::Label(QStringLiteral("Total Score"), &w);
    auto* plain = new QLabel(QStringLiteral("<b>Band</b> plan"), &w);

    EXPECT_EQ(accessibleName(score), QStringLiteral("Total Score"));
    EXPECT_EQ(accessibleText(score, QAccessible::Description), QStringLiteral("0"));
    EXPECT_EQ(accessibleText(score, QAccessible::Value), QStringLiteral("0"));
    score->setCaption(QStringLiteral(" 1908"));
    EXPECT_EQ(accessibleText(score, QAccessible::Description), QStringLiteral("1908"));
    score->setText(QStringLiteral("2000"));
    EXPECT_EQ(accessibleText(score, QAccessible::Description), QStringLiteral("2000"));
    // A description of its own wins.
    score->setAccessibleDescription(QStringLiteral("points times multipliers"));
    EXPECT_EQ(accessibleText(score, QAccessible::Description), QStringLiteral("points times multipliers"));

    // A caption, and a label without a name of its own, read as their words.
    EXPECT_EQ(accessibleName(caption), QStringLiteral("Total Score"));
    EXPECT_TRUE(accessibleText(caption, QAccessible::Description).isEmpty());
    EXPECT_EQ(accessibleName(plain), QStringLiteral("Band plan"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::StaticText);
}

TEST_F(AccessibilityTest, AComboBoxIsNamedByItsLabelNotByItsEntry)
{
    QWidget w;
    auto* layout = new QHBoxLayout(&w);
    auto* show = new QLabel(QStringLiteral("&Show"), &w);
    auto* kinds = new ui::ComboBox(&w); // editable
    kinds->AddItem(QStringLiteral("All"));
    kinds->AddItem(QStringLiteral("Needed"));
    kinds->setListIndex(0);
    show->setBuddy(kinds);
    auto* drive = new QComboBox(&w); // a plain list
    drive->addItems({QStringLiteral("/"), QStringLiteral("/home")});
    drive->setAccessibleName(QStringLiteral("Drive"));
    layout->addWidget(show);
    layout->addWidget(kinds);
    layout->addWidget(drive);

    struct Case
    {
        QComboBox* box;
        const char* name;
        const char* value;
    };
    for (const Case& c : {Case{kinds, "Show", "All"}, Case{drive, "Drive", "/"}}) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.box);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(a->text(QAccessible::Value), QLatin1String(c.value));
        EXPECT_EQ(a->childCount(), c.box->isEditable() ? 2 : 1);
        ASSERT_NE(a->child(0), nullptr);
        EXPECT_EQ(a->indexOfChild(a->child(0)), 0);
    }
    kinds->setListIndex(1);
    EXPECT_EQ(accessibleText(kinds, QAccessible::Value), QStringLiteral("Needed"));
    EXPECT_EQ(accessibleName(kinds), QStringLiteral("Show"));
}

TEST_F(AccessibilityTest, RadioButtonsAreReadInsideANamedGroupEvenWhenAddedLater)
{
    QWidget w;
    auto* frame = new QFrame(&w);
    frame->setAccessibleName(QStringLiteral("Speed"));
    auto* plain = new QFrame(&w);
    // The reader meets the frame before its buttons arrive.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(frame)->role(), QAccessible::Border);
    new QRadioButton(QStringLiteral("1200"), frame);
    new QRadioButton(QStringLiteral("9600"), frame);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(frame);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Speed"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::Border);
}

// A grid with cells leaves with Tab and Shift+Tab; the arrow keys move
// between its cells. A text box moves on with Tab and takes no tab
// character; a read-only one lets the arrow keys move a caret through it.
TEST_F(AccessibilityTest, GridsAndTextBoxesLetTabMoveOn)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* before = new QPushButton(QStringLiteral("Before"), &w);
    auto* grid = new QTableView(&w);
    QStandardItemModel model(3, 3);
    grid->setModel(&model);
    auto* typing = new QPlainTextEdit(&w);
    auto* shown = new QTextEdit(&w);
    shown->setReadOnly(true);
    shown->setPlainText(QStringLiteral("line one\nline two"));
    auto* after = new QPushButton(QStringLiteral("After"), &w);
    for (QWidget* c : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(typing),
                       static_cast<QWidget*>(shown), static_cast<QWidget*>(after)})
        layout->addWidget(c);
    qvktest::bringToFront(&w);

    grid->setFocus();
    grid->setCurrentIndex(model.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex(), model.index(0, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), typing);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 1));
    QTest::keyClicks(typing, QStringLiteral("ab"));
    QTest::keyClick(typing, Qt::Key_Tab);
    EXPECT_EQ(typing->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), shown);
    EXPECT_TRUE(shown->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTest::keyClick(shown, Qt::Key_Down);
    EXPECT_EQ(shown->textCursor().blockNumber(), 1);
    QTest::keyClick(shown, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // And back.
    for (QWidget* expected : {static_cast<QWidget*>(shown), static_cast<QWidget*>(typing),
                              static_cast<QWidget*>(grid), static_cast<QWidget*>(before)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected) << qvktest::describe(QApplication::focusWidget()).toStdString();
    }
}

TEST_F(AccessibilityTest, AControlTheProgramDrawsReadsAsASliderWithItsRange)
{
    QWidget w;
    auto* picture = new QWidget(&w);
    picture->setAccessibleName(QStringLiteral("RF Gain slider"));
    // Met by the reader before the value is exposed: the reading is replaced.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Client);
    double level = 40;
    QString sets;
    ui::exposeValue(picture, QAccessible::Slider,
                    [&level, &sets] { return ui::AccessibleValue{level, 0, 255, 5, QString::number(level), sets}; });
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("RF Gain slider"));
    QAccessibleValueInterface* v = a->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->currentValue().toDouble(), 40);
    EXPECT_EQ(v->minimumValue().toDouble(), 0);
    EXPECT_EQ(v->maximumValue().toDouble(), 255);
    EXPECT_EQ(v->minimumStepSize().toDouble(), 5);
    level = 120;
    ui::valueChanged(picture);
    EXPECT_EQ(v->currentValue().toDouble(), 120);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("120"));
    // Read by what it sets now, where that is known.
    sets = QStringLiteral("Squelch");
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Squelch"));
}

// A control the program draws itself (a report's pages) reads as a
// read-only text: its words, and the reading standing where it shows.
TEST_F(AccessibilityTest, AControlTheProgramDrawsReadsAsText)
{
    QWidget w;
    auto* pages = new QWidget(&w);
    pages->setAccessibleName(QStringLiteral("Report"));
    ui::AccessibleText now{QStringLiteral("Contacts\nW1AW 20 CW\nK2XYZ 40 CW"), 0};
    ui::exposeText(pages, [&now] { return now; });
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(pages);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Report"));
    EXPECT_TRUE(a->state().readOnly);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->characterCount(), now.text.size());
    EXPECT_EQ(t->text(9, 19), QStringLiteral("W1AW 20 CW"));
    EXPECT_EQ(t->text(-5, 1000), now.text);
    int start = -1, end = -1;
    EXPECT_EQ(t->textAtOffset(12, QAccessible::LineBoundary, &start, &end), QStringLiteral("W1AW 20 CW\n"));
    now.cursor = 20;
    EXPECT_EQ(t->cursorPosition(), 20);
    now.cursor = 999;
    EXPECT_EQ(t->cursorPosition(), now.text.size());
    EXPECT_EQ(t->selectionCount(), 0);
}

// The access letters of a menu: kept where given, else the first free
// initial of a word, else the first free letter; unique in the menu, and
// kept when a caption changes.
TEST_F(AccessibilityTest, EveryMenuItemGetsAnAccessLetterOfItsOwn)
{
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    QMenu* tools = bar.addMenu(QStringLiteral("Tools"));
    QAction* hide = bar.addAction(QStringLiteral("Hide All"));
    const char* captions[] = {"Auto Copy", "&Copy a Log", "Create Dupe Sheet", "Create Cabrillo File", "Exit",
                              "Export CSV file", "Save && Exit", "Open", "Open"};
    for (const char* c : captions)
        file->addAction(QString::fromLatin1(c));
    file->addSeparator();
    QMenu* sub = file->addMenu(QStringLiteral("New Log or Contest"));
    sub->addAction(QStringLiteral("New Log"));
    sub->addAction(QStringLiteral("New Contest"));
    tools->addAction(QStringLiteral("Scrub Data"));
    ui::keepAccessKeys(&bar);

    const auto texts = [](QWidget* m) {
        QStringList out;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    EXPECT_EQ(texts(&bar), QStringList({"&File", "&Tools", "&Hide All"}));
    EXPECT_EQ(texts(file), QStringList({"&Auto Copy", "&Copy a Log", "Create &Dupe Sheet", "Create Cabrillo &File",
                                        "&Exit", "E&xport CSV file", "&Save && Exit", "&Open", "O&pen",
                                        "&New Log or Contest"}));
    EXPECT_EQ(texts(sub), QStringList({"&New Log", "New &Contest"}));
    EXPECT_EQ(texts(tools), QStringList({"&Scrub Data"}));
    // A caption changed by its command gets a letter again, and items added later get one.
    hide->setText(QStringLiteral("Show All"));
    EXPECT_EQ(hide->text(), QStringLiteral("&Show All"));
    EXPECT_EQ(ui::withoutAccessKey(hide->text()), QStringLiteral("Show All"));
    tools->addAction(QStringLiteral("Summary Sheet"));
    EXPECT_EQ(texts(tools), QStringList({"&Scrub Data", "S&ummary Sheet"}));
    EXPECT_EQ(ui::withoutAccessKey(QStringLiteral("&Save && Exit")), QStringLiteral("Save & Exit"));
}

// A window with a Cancel or Close button closes with Escape; Enter presses
// the focused push button, else the default button.
class KeysForm : public ui::Form
{
public:
    KeysForm()
    {
        auto* layout = new QVBoxLayout(this);
        text = new QLineEdit(this);
        run = new QPushButton(QStringLiteral("&Run"), this);
        close = new QPushButton(QStringLiteral("&Close"), this);
        layout->addWidget(text);
        layout->addWidget(run);
        layout->addWidget(close);
        QObject::connect(run, &QPushButton::clicked, [this] { ++runs; });
        QObject::connect(close, &QPushButton::clicked, [this] { ++closes; });
    }
    QLineEdit* text;
    QPushButton* run;
    QPushButton* close;
    int runs = 0;
    int closes = 0;
};

TEST_F(AccessibilityTest, EscapePressesCancelOrCloseAndEnterTheDefaultButton)
{
    KeysForm* f = ui::form<KeysForm>();
    qvktest::bringToFront(f);
    f->text->setFocus();
    QTest::keyClick(f->text, Qt::Key_Escape);
    EXPECT_EQ(f->closes, 1);
    // A Cancel button goes before a Close button.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), f);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&cancels] { ++cancels; });
    cancel->show();
    QTest::keyClick(f->text, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(f->closes, 1);
    // A button the window names, whatever its caption.
    f->setCancelButton(f->run);
    QTest::keyClick(f->text, Qt::Key_Escape);
    EXPECT_EQ(f->runs, 1);

    // Enter: nothing without a default button, the default button, the focused button.
    QTest::keyClick(f->text, Qt::Key_Return);
    EXPECT_EQ(f->runs, 1);
    f->run->setDefault(true);
    QTest::keyClick(f->text, Qt::Key_Return);
    EXPECT_EQ(f->runs, 2);
    f->close->setFocus();
    QTest::keyClick(f->close, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f->closes, 2);
    EXPECT_EQ(f->runs, 2);
    // A modified Escape is no window key.
    f->setCancelButton(nullptr);
    QTest::keyClick(f->text, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cancels, 1);
}

// Tab in reading order: rows from the top, each from the left, a frame's
// controls together, the page tabs before their pages.
class LaidOutForm : public ui::Form
{
public:
    LaidOutForm()
    {
        // Made in an order that reads nowhere.
        auto at = [](QWidget* w, int x, int y, int width = 60, int height = 20) {
            w->setGeometry(x, y, width, height);
            return w;
        };
        bottomRight = at(new QPushButton(QStringLiteral("Close"), this), 200, 200);
        frame = at(new QGroupBox(QStringLiteral("Port"), this), 10, 60, 150, 100);
        inFrameLow = at(new QLineEdit(frame), 10, 60);
        inFrameHigh = at(new QLineEdit(frame), 10, 20);
        topRight = at(new QLineEdit(this), 200, 12);
        topLeft = at(new QLineEdit(this), 10, 10);
        tabs = new QTabWidget(this);
        tabs->setGeometry(200, 60, 150, 100);
        auto* first = new QWidget;
        onFirst = new QLineEdit(first);
        auto* second = new QWidget;
        onSecond = new QLineEdit(second);
        tabs->addTab(first, QStringLiteral("One"));
        tabs->addTab(second, QStringLiteral("Two"));
        label = at(new QLabel(QStringLiteral("no stop"), this), 100, 10);
        setTabInReadingOrder(true);
        resize(400, 260);
    }
    QWidget *bottomRight, *frame, *inFrameLow, *inFrameHigh, *topRight, *topLeft, *onFirst, *onSecond, *label;
    QTabWidget* tabs;
};

TEST_F(AccessibilityTest, TabWalksAWindowLaidOutByPositionAsItReads)
{
    LaidOutForm* f = ui::form<LaidOutForm>();
    const std::vector<QWidget*> expected{f->topLeft,     f->topRight,   f->inFrameHigh,   f->inFrameLow,
                                         f->tabs->tabBar(), f->onFirst, f->onSecond, f->bottomRight};
    EXPECT_EQ(qvktest::describeAll(ui::readingOrder(f)), qvktest::describeAll(expected));

    qvktest::bringToFront(f);
    f->topLeft->setFocus();
    const qvktest::TabWalk forth = qvktest::walkTab(f);
    EXPECT_TRUE(forth.returned);
    // The second page is hidden while the first shows.
    EXPECT_EQ(qvktest::describeAll(forth.chain),
              qvktest::describeAll({f->topLeft, f->topRight, f->inFrameHigh, f->inFrameLow, f->tabs->tabBar(),
                                    f->onFirst, f->bottomRight}));
    const qvktest::TabWalk back = qvktest::walkTab(f, true);
    EXPECT_TRUE(back.returned);
    EXPECT_EQ(qvktest::describeAll(back.chain),
              qvktest::describeAll({f->topLeft, f->bottomRight, f->onFirst, f->tabs->tabBar(), f->inFrameLow,
                                    f->inFrameHigh, f->topRight}));
    // A disabled control is passed over.
    f->topRight->setEnabled(false);
    f->topLeft->setFocus();
    QTest::keyClick(f->topLeft, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->inFrameHigh);
}

// A window is read by its title as the title changes.
TEST_F(AccessibilityTest, AWindowIsReadByItsTitle)
{
    KeysForm* f = ui::form<KeysForm>();
    f->setCaption(QStringLiteral("On Enter send F9-Exc,TU 5NN"));
    EXPECT_EQ(accessibleName(f), QStringLiteral("On Enter send F9-Exc,TU 5NN"));
    f->setCaption(QStringLiteral("On Enter send F8-S&P,<MYCALL>"));
    EXPECT_EQ(accessibleName(f), QStringLiteral("On Enter send F8-S&P,<MYCALL>"));
}

class PlainForm : public ui::Form
{
public:
    PlainForm() : text(new QLineEdit(this)) { resize(200, 80); }
    QLineEdit* text;
};

class HomeForm : public ui::Form
{
public:
    HomeForm() : call(new QLineEdit(this))
    {
        call->setObjectName(QStringLiteral("call"));
        resize(200, 80);
        setEscapeCloses(false);
        setFocusStandIn([this]() -> QWidget* { return call; });
        setFocusHome(true);
    }
    QLineEdit* call;
};

// Escape closes a window that has no Cancel or Close button, but never one
// that answers Escape itself; the focus goes back from a closed window to
// the home window's field, and a reader is told that once.
TEST_F(AccessibilityTest, EscapeClosesAWindowAndTheFocusGoesHome)
{
    HomeForm* home = ui::form<HomeForm>();
    qvktest::bringToFront(home);
    // The home window holding the cursor itself is read as its field.
    home->setFocus();
    EXPECT_EQ(ui::Form::readerFocus(QApplication::focusWidget()), home->call);
    QTest::keyClick(home, Qt::Key_Escape);
    EXPECT_TRUE(ui::isLoaded<HomeForm>());

    PlainForm* other = ui::form<PlainForm>();
    qvktest::bringToFront(other);
    other->text->setFocus();
    qvktest::ReaderEvents reader;
    QTest::keyClick(other->text, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(ui::isLoaded<PlainForm>());
    EXPECT_TRUE(home->call->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reader.of(QAccessible::Focus).empty(); }, 1000));
    QTest::qWait(80);
    ASSERT_EQ(reader.of(QAccessible::Focus).size(), 1u) << reader.focusTrail().toStdString();
    EXPECT_EQ(reader.of(QAccessible::Focus)[0].object, home->call);
}

// Windows are read as frames, message boxes as dialogs and warnings as
// alerts, so that a reader announces them as they open.
TEST_F(AccessibilityTest, WindowsAreFramesAndMessagesDialogsOrAlerts)
{
    PlainForm* f = ui::form<PlainForm>();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f)->role(), QAccessible::Window);
    QMessageBox info(QMessageBox::Information, QStringLiteral("QVK"), QStringLiteral("Saved."));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&info)->role(), QAccessible::Dialog);
    QMessageBox warning(QMessageBox::Warning, QString(), QStringLiteral("Disk full"));
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&warning);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Disk full"));
}

// A label whose text is a warning is named by it, read as an alert while the
// warning stands, and the reader is told at once.
TEST_F(AccessibilityTest, AWarningLabelIsNamedByItsTextAndAnnounced)
{
    PlainForm* f = ui::form<PlainForm>();
    auto* label = new QLabel(QStringLiteral("Send(Ctrl K)"), f);
    f->show();
    qvktest::ReaderEvents reader;
    label->setText(QStringLiteral("DUPE W/1"));
    ui::announceWarning(label, true);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("DUPE W/1"));
    EXPECT_EQ(read->role(), QAccessible::AlertMessage);
    EXPECT_FALSE(reader.of(QAccessible::NameChanged).empty());
    ASSERT_EQ(reader.of(QAccessible::Alert).size(), 1u);
    EXPECT_EQ(reader.of(QAccessible::Alert)[0].name, QStringLiteral("DUPE W/1"));
    label->setText(QStringLiteral("Send(Ctrl K)"));
    ui::announceWarning(label, false);
    EXPECT_EQ(read->role(), QAccessible::StaticText);
    EXPECT_EQ(reader.of(QAccessible::Alert).size(), 1u);
}

// A window's "F" box is read by what it does.
TEST_F(AccessibilityTest, TheFrontBoxIsReadByWhatItDoes)
{
    PlainForm* f = ui::form<PlainForm>();
    auto* front = new QCheckBox(QStringLiteral("F"), f);
    front->setObjectName(QStringLiteral("Front"));
    front->setAccessibleName(QStringLiteral("F"));
    f->show();
    EXPECT_EQ(accessibleName(front), QStringLiteral("Keep in front"));
}

// A window's page tabs are read as one list under the window's name for
// them, whichever page is current, and a tab keeps no focus once the focus
// has gone elsewhere.
TEST_F(AccessibilityTest, PageTabsAreOneNamedListAndLetTheFocusGo)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* tabs = new QTabWidget(&w);
    tabs->setAccessibleName(QStringLiteral("Setup tabs"));
    tabs->addTab(new QWidget, QStringLiteral("Station Info"));
    tabs->addTab(new QWidget, QStringLiteral("Applications"));
    auto* box = new QLineEdit(&w);
    box->setAccessibleName(QStringLiteral("My Call"));
    layout->addWidget(tabs);
    layout->addWidget(box);
    w.show();
    QApplication::setActiveWindow(&w);
    QTabBar* bar = tabs->tabBar();
    bar->setFocus();
    QApplication::processEvents();
    qvktest::ReaderEvents reader;
    QTest::keyClick(bar, Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(accessibleName(bar), QStringLiteral("Setup tabs"));
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar)->child(1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->text(QAccessible::Name), QStringLiteral("Applications"));
    EXPECT_TRUE(tab->state().focused);

    reader.clear();
    box->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(bar)->child(1)->state().focused);
    bool toldUnfocused = false;
    for (const auto& t : reader.of(QAccessible::StateChanged))
        toldUnfocused = toldUnfocused || t.object == bar;
    EXPECT_TRUE(toldUnfocused) << "the tab that had the focus is told it lost it";
}

}  // namespace accessibilitytest
