#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Counters
{
    int loads = 0;
    int unloads = 0;
    int cancelNext = 0;
};
Counters counters;

class SampleForm : public ui::Form
{
public:
    void Form_Load() override { ++counters.loads; }
    void Form_Unload(int& cancel) override
    {
        ++counters.unloads;
        if (counters.cancelNext) {
            cancel = 1;
            --counters.cancelNext;
        }
    }
};

// A window whose load handler touches itself, as windows often do.
class SelfTouchingForm : public ui::Form
{
public:
    void Form_Load() override { touched = ui::form<SelfTouchingForm>(); }
    SelfTouchingForm* touched = nullptr;
};

class FormRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { counters = {}; }
};

TEST_F(FormRegistryTest, LoadsOnceAndIsLoadedNeverLoads)
{
    EXPECT_FALSE(ui::isLoaded<SampleForm>());
    EXPECT_FALSE(ui::isLoaded<SampleForm>());
    EXPECT_EQ(counters.loads, 0);
    SampleForm* a = ui::form<SampleForm>();
    SampleForm* b = ui::form<SampleForm>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(counters.loads, 1);
    EXPECT_TRUE(ui::isLoaded<SampleForm>());
}

TEST_F(FormRegistryTest, UnloadRunsHandlerWhichMayCancel)
{
    ui::form<SampleForm>();
    counters.cancelNext = 1;
    EXPECT_FALSE(ui::unload<SampleForm>());
    EXPECT_TRUE(ui::isLoaded<SampleForm>());
    EXPECT_TRUE(ui::unload<SampleForm>());
    EXPECT_FALSE(ui::isLoaded<SampleForm>());
    EXPECT_EQ(counters.unloads, 2);
    // The next use loads afresh and runs the load handler again.
    ui::form<SampleForm>();
    EXPECT_EQ(counters.loads, 2);
    // Unloading a window that is not loaded does nothing.
    ui::unload<SampleForm>();
    EXPECT_TRUE(ui::unload<SampleForm>());
    EXPECT_EQ(counters.unloads, 3);
}

TEST_F(FormRegistryTest, ClosingUnloadsUnlessTheHandlerKeepsIt)
{
    SampleForm* f = ui::form<SampleForm>();
    f->Show();
    counters.cancelNext = 1;
    f->close();
    EXPECT_TRUE(ui::isLoaded<SampleForm>());
    f->close();
    EXPECT_FALSE(ui::isLoaded<SampleForm>());
}

TEST_F(FormRegistryTest, LoadHandlerReachesItsOwnWindow)
{
    SelfTouchingForm* f = ui::form<SelfTouchingForm>();
    EXPECT_EQ(f->touched, f);
    EXPECT_EQ(ui::loadedForms().size(), 1u);
}

TEST(TwipsTest, FifteenTwipsToAPixel)
{
    EXPECT_EQ(ui::toPixels(6495), 433);
    EXPECT_EQ(ui::toPixels(15), 1);
    EXPECT_EQ(ui::toTwips(433), 6495);
    SampleForm f;
    f.Move(1500, 3000);
    EXPECT_EQ(f.Left(), 1500);
    EXPECT_EQ(f.Top(), 3000);
}

TEST(ControlsTest, ValuesSetFromCodeFireTheOperatorsEvents)
{
    ui::Label label;
    QSignalSpy labelChange(&label, &ui::Label::Change);
    label.setCaption(QStringLiteral("12:00:00"));
    label.setCaption(QStringLiteral("12:00:00"));
    label.setCaption(QStringLiteral("12:00:01"));
    EXPECT_EQ(labelChange.count(), 2);

    ui::CheckBox box;
    QSignalSpy click(&box, &ui::CheckBox::Click);
    box.setValue(1);
    EXPECT_EQ(box.Value(), 1);
    box.setValue(2);
    EXPECT_EQ(box.Value(), 2);
    box.setValue(0);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(click.count(), 3);

    ui::ListBox list;
    list.AddItem(QStringLiteral("A"));
    list.AddItem(QStringLiteral("B"));
    list.setItemData(1, 42);
    QSignalSpy listClick(&list, &ui::ListBox::Click);
    list.setListIndex(1);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.ItemData(1).toInt(), 42);
    list.setListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(listClick.count(), 2);

    ui::ComboBox combo;
    combo.AddItem(QStringLiteral("X"));
    EXPECT_EQ(combo.ListIndex(), -1);
    QSignalSpy comboClick(&combo, &ui::ComboBox::Click);
    combo.setListIndex(0);
    EXPECT_EQ(combo.Text(), QStringLiteral("X"));
    EXPECT_EQ(comboClick.count(), 1);
}

TEST(ControlsTest, ScrollBarAcceptsMinAboveMax)
{
    ui::ScrollBar bar(Qt::Vertical);
    bar.setMin(60);
    bar.setMax(5);
    QSignalSpy change(&bar, &ui::ScrollBar::Change);
    bar.setValue(25);
    EXPECT_EQ(bar.Value(), 25);
    EXPECT_EQ(bar.Min(), 60);
    EXPECT_EQ(bar.Max(), 5);
    EXPECT_EQ(change.count(), 1);
    bar.setValue(100);
    EXPECT_EQ(bar.Value(), 60);
}

TEST(ControlsTest, TimerRunsOnlyWithIntervalAndEnabled)
{
    ui::Timer t;
    EXPECT_TRUE(t.Enabled());
    t.setInterval(0);
    t.setEnabled(true);
    QSignalSpy ticks(&t, &ui::Timer::Tick);
    t.setInterval(1);
    EXPECT_TRUE(ticks.wait(1000));
    t.setEnabled(false);
    ticks.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks.count(), 0);
}

TEST(DialogsTest, ScriptAnswersAndRecordsEveryPrompt)
{
    ui::ScriptedDialogs script;
    script.answer(ui::vbNo).answerText(QStringLiteral("K1ABC")).cancel().answerText(QStringLiteral("/tmp/x.LG"));
    EXPECT_EQ(ui::msgBox(QStringLiteral("Delete?"), ui::vbYesNo), ui::vbNo);
    EXPECT_EQ(ui::inputBox(QStringLiteral("Call?")), QStringLiteral("K1ABC"));
    EXPECT_EQ(ui::inputBox(QStringLiteral("Name?"), QString(), QStringLiteral("def")), QString());
    EXPECT_EQ(ui::openFileDialog(QStringLiteral("Open log")), QStringLiteral("/tmp/x.LG"));
    EXPECT_EQ(script.prompts(), (QStringList{"Delete?", "Call?", "Name?", "Open log"}));
    EXPECT_EQ(script.shown()[0].style, ui::vbYesNo);
    EXPECT_TRUE(script.allAnswered());
}

TEST(DialogsTest, EchoSeesEveryTextAndMayAnswer)
{
    ui::ScriptedDialogs script;
    script.answer(ui::vbOK);
    QStringList echoed;
    ui::setDialogEcho([&](const ui::DialogRequest& r) -> std::optional<ui::DialogAnswer> {
        echoed << r.prompt;
        if (r.style == ui::vbYesNo)
            return ui::DialogAnswer{ui::vbYes, false, QString()};
        return std::nullopt;
    });
    EXPECT_EQ(ui::msgBox(QStringLiteral("Saved")), ui::vbOK);
    EXPECT_EQ(ui::msgBox(QStringLiteral("Sure?"), ui::vbYesNo), ui::vbYes);
    ui::setDialogEcho(nullptr);
    EXPECT_EQ(echoed, (QStringList{"Saved", "Sure?"}));
    EXPECT_EQ(script.prompts(), QStringList{"Saved"});
}

// Every window opens wholly on a screen: centred when it was never placed
// (no position stored), brought back when its stored place is off every
// screen or runs past an edge, and kept there when moved while shown.
TEST_F(FormRegistryTest, AWindowOpensWhollyOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* what;
        bool placed;
        int x, y; // pixels
    };
    const Case cases[] = {
        {"never placed", false, 0, 0},
        {"off every screen", true, -5000, 9000},
        {"past the bottom edge", true, 100, screen.bottom() - 20},
        {"past the right edge", true, screen.right() - 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = ui::form<SampleForm>();
        f->resize(300, 200);
        if (c.placed)
            f->Move(ui::toTwips(c.x), ui::toTwips(c.y));
        f->Show();
        EXPECT_TRUE(screen.contains(f->geometry())) << f->geometry().x() << "," << f->geometry().y();
        if (!c.placed) {
            EXPECT_LE((f->geometry().center() - screen.center()).manhattanLength(), 2);
        }
        // Moved off the screen while shown (a layout after a rescan): back on it.
        f->Move(ui::toTwips(screen.right()), ui::toTwips(screen.bottom() + 28));
        EXPECT_TRUE(screen.contains(f->geometry()));
        ui::unload<SampleForm>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A place that is on the screen stays where it was stored.
    auto* f = ui::form<SampleForm>();
    f->resize(300, 200);
    f->Move(ui::toTwips(40), ui::toTwips(50));
    f->Show();
    EXPECT_EQ(f->geometry().topLeft(), QPoint(40, 50));
}

// A window that opens where the program puts it is not put under a window
// kept on top of it (the entry screen): it goes to the nearest place beside
// that window that keeps it on the screen, and stays put when nothing covers
// it or when every place is covered alike.
TEST(ClearOfWindowsAboveTest, AnOpeningWindowGoesBesideTheWindowsKeptAbove)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case
    {
        const char* what;
        QRect outer;
        QList<QRect> above;
        QPoint expected;
    };
    const Case cases[] = {
        {"nothing above", QRect(312, 234, 400, 300), {}, QPoint(312, 234)},
        {"above it elsewhere", QRect(312, 34, 400, 300), {QRect(10, 356, 700, 250)}, QPoint(312, 34)},
        {"room above the entry screen", QRect(312, 234, 400, 300), {QRect(10, 356, 700, 250)}, QPoint(312, 56)},
        {"room below only", QRect(312, 234, 400, 300), {QRect(10, 100, 700, 250)}, QPoint(312, 350)},
        {"too tall for above or below: beside it", QRect(312, 134, 400, 500), {QRect(10, 356, 600, 250)},
         QPoint(610, 134)},
        {"two windows above", QRect(312, 234, 400, 300), {QRect(10, 456, 600, 250), QRect(0, 0, 1024, 200)},
         QPoint(610, 234)},
        {"covered wherever it goes", QRect(312, 134, 400, 500), {QRect(0, 300, 1024, 200)}, QPoint(312, 134)},
        {"wider than the screen", QRect(-10, 234, 1100, 300), {QRect(10, 356, 700, 250)}, QPoint(0, 56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::clearOfWindowsAbove(c.outer, screen, c.above), c.expected);
    }
}

// A window kept on top that stands where a window would open centred.
class OnTopForm : public ui::Form
{
public:
    OnTopForm() { setWindowFlag(Qt::WindowStaysOnTopHint, true); }
};

TEST_F(FormRegistryTest, AWindowOpensClearOfTheWindowKeptOnTop)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    auto* onTop = ui::form<OnTopForm>();
    onTop->resize(screen.width() / 2, 200);
    onTop->Move(ui::toTwips(screen.center().x() - screen.width() / 4), ui::toTwips(screen.center().y() - 100));
    onTop->Show();
    auto* f = ui::form<SampleForm>();
    f->resize(300, 200);
    f->Show();
    EXPECT_TRUE(screen.contains(f->geometry()));
    EXPECT_FALSE(f->geometry().intersects(onTop->geometry()))
        << f->geometry().x() << "," << f->geometry().y() << " under " << onTop->geometry().y();
    ui::unload<SampleForm>();
    ui::unload<OnTopForm>();
}

} // namespace
