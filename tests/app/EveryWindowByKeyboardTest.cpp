// Every window the main window can open, walked by keyboard alone with a
// screen reader's ears: Tab from the first control reaches every control
// that is shown and enabled, comes back to where it started (Shift+Tab as
// well), no control keeps the Tab key, and every control Tab reaches has a
// name of its own that is not just the value it shows; the window is read
// by its title, and radio buttons are read inside a named group.
#include "KeyboardWalk.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include "core/StartupSupport.h"

#include "cluster/BandWindows.h"
#include "cluster/CommForm.h"
#include "cluster/PortSettings.h"
#include "cluster/SETCOLOR.h"
#include "cluster/ShowSpotsF.h"
#include "cluster/SpotF.h"
#include "contest/definitions/ContestS.h"
#include "contest/definitions/DecisionF.h"
#include "contest/definitions/Wizard.h"
#include "controls/SelButF.h"
#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/startup/SetDef.h"
#include "dialogs/BeaconInfo.h"
#include "dialogs/HelpForm.h"
#include "dialogs/LastDel.h"
#include "dialogs/MMVariSet.h"
#include "dialogs/SWDataF.h"
#include "dialogs/SoundDevices.h"
#include "entry/CallForm.h"
#include "entry/EntryNeighbours.h"
#include "entry/InpScreen.h"
#include "entry/OutOfBandF.h"
#include "interchange/Directory.h"
#include "interchange/DupeShF.h"
#include "interchange/LCALL.h"
#include "interchange/LogFileWindow.h"
#include "interchange/LogToolWindows.h"
#include "interchange/MemoF.h"
#include "interchange/NewContestF.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/ImpADIF.h"
#include "interchange/cabrillo/CabrilloCategoriesF.h"
#include "interchange/cabrillo/CabrilloF.h"
#include "interchange/cabrillo/MergeC.h"
#include "lookup/AddressF.h"
#include "lookup/CountryF.h"
#include "lookup/MasterF.h"
#include "lookup/PartialF.h"
#include "lookup/ZipCode.h"
#include "maps/MapWindows.h"
#include "station/LinkForm.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "reports/MultipliersF.h"
#include "reports/RateWindows.h"
#include "reports/ReportsF.h"
#include "reports/ResultsF.h"
#include "reports/ScrubF.h"
#include "reports/SheetWindows.h"
#include "reports/Stats.h"
#include "station/ClockWindows.h"
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/FNForm.h"
#include "rig/scan/SetScanF.h"
#include "rig/setup/CmdSetupF.h"
#include "rig/setup/PortWindows.h"
#include "rig/setup/RigSpeedF.h"
#include "rig/setup/SelRig.h"
#include "rig/window/LDisplay.h"
#include "rig/window/PanelWindows.h"
#include "rig/window/RIGform.h"
#include "sending/Phrases.h"
#include "dialogs/RunsF.h"
#include "sending/VoiceKey.h"
#include "speech/DebugForm.h"
#include "speech/SpeechForm.h"
#include "speech/TTSSetup.h"
#include "station/AccessoryWindows.h"
#include "station/Chatfrm.h"
#include "station/GetVFO.h"
#include "station/AntSpeedF.h"
#include "station/MemForm.h"
#include "rig/window/StreamForm.h"
#include "rig/window/TunerF.h"
#include "station/StationWindows.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"
#include "dialogs/AboutFrm.h"

#include <QPointer>
#include <QTabWidget>
#include <functional>

namespace everywindowbykeyboardtest {

struct WindowCase
{
    const char* name;
    std::function<ui::Form*()> open;
    // Escape is a key of the window's own (the entry screen stops sending with it).
    bool ownEscape = false;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

template <class T> WindowCase windowOf(const char* name, bool ownEscape = false)
{
    return {name, [] { return static_cast<ui::Form*>(ui::form<T>()); }, ownEscape};
}

class EveryWindowByKeyboard : public qvktest::OperatedStationFixture, public ::testing::WithParamInterface<WindowCase>
{
protected:
    void SetUp() override
    {
        qvktest::OperatedStationFixture::SetUp();
        // A log with contacts, so that its grids have cells to move between.
        logdb::createLog(QStringLiteral("K1ABC.LG"));
        platform::Database db(QStringLiteral("K1ABC.LG"));
        const char* calls[] = {"W1AW", "K2XYZ", "VE3ABC"};
        int nr = 1;
        for (const char* call : calls)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, Band, Freq, mode) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {nr++, QString::fromLatin1(call), QDate(2026, 1, 10), QStringLiteral("12:00"), QStringLiteral("20"),
                        QStringLiteral("14025"), QStringLiteral("CW")});
        // Questions a window asks as it opens are answered with their default.
        ui::ScriptedDialogs::onUnexpected() = [](const QString&) {};
    }
};

// Walks the window on every page of its tab controls.
void walkEveryPage(ui::Form* window)
{
    std::vector<std::pair<QTabWidget*, int>> pages{{nullptr, -1}};
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->isVisibleTo(window))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabEnabled(i))
                    pages.push_back({tabs, i});
    for (const auto& [tabs, index] : pages) {
        if (tabs)
            tabs->setCurrentIndex(index);
        SCOPED_TRACE(tabs ? tabs->tabText(index).toStdString() : std::string("as opened"));
        qvktest::bringToFront(window);
        const qvktest::TabStops stops = qvktest::tabStops(window);
        if (stops.controls.empty() && stops.radioSets.empty())
            continue;
        const qvktest::TabWalk forth = qvktest::walkTab(window);
        ASSERT_FALSE(forth.chain.empty());
        EXPECT_TRUE(forth.returned || forth.chain.size() == 1)
            << "the focus did not come back: "
            << (forth.kept ? "kept by " + qvktest::describe(forth.kept).toStdString()
                           : forth.left ? "left to " + qvktest::describe(forth.left).toStdString() : std::string("looped"));
        const QStringList missed = qvktest::missedStops(stops, forth);
        EXPECT_TRUE(missed.isEmpty()) << "not reached: " << missed.join(u'|').toStdString();
        const QStringList unnamed = qvktest::unnamedControls(forth.chain);
        EXPECT_TRUE(unnamed.isEmpty()) << "no name of its own: " << unnamed.join(u'|').toStdString();
        const qvktest::TabWalk back = qvktest::walkTab(window, true);
        EXPECT_TRUE(back.returned || back.chain.size() == 1);
        EXPECT_EQ(back.chain.size(), forth.chain.size()) << "forth: " << qvktest::describeAll(forth.chain).toStdString()
                                                          << "\nback: " << qvktest::describeAll(back.chain).toStdString();
        for (const auto& set : stops.radioSets) {
            QWidget* group = set.front()->parentWidget();
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(group);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << qvktest::describe(set.front()).toStdString();
            EXPECT_TRUE(a->role() == QAccessible::Grouping || group == window) << qvktest::describe(set.front()).toStdString();
        }
    }
}

TEST_P(EveryWindowByKeyboard, TabReachesEveryControlAndEachHasAName)
{
    startStation();
    ui::Form* window = GetParam().open();
    ASSERT_NE(window, nullptr);
    qvktest::bringToFront(window);
    // Read by its title, without the blanks around it.
    const QString title = window->windowTitle().trimmed();
    const QString name = qvktest::accessibleName(window);
    EXPECT_FALSE(name.isEmpty());
    if (!title.isEmpty()) {
        EXPECT_EQ(name, title);
    }
    walkEveryPage(window);
    // Escape presses the Cancel or Close button of a window that has one:
    // the window goes.
    if (window->cancelButton() && !GetParam().ownEscape) {
        qvktest::bringToFront(window);
        QPointer<ui::Form> open = window;
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at && at->window() == window ? at : window, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!open || !open->isVisible()) << "Escape left it open";
    }
}

// Every window is titled: the desktop's window list and a reader's window
// switch name it by what it is, never by the program's name alone.
TEST_P(EveryWindowByKeyboard, IsTitledByWhatItIs)
{
    startStation();
    ui::Form* window = GetParam().open();
    ASSERT_NE(window, nullptr);
    const QString title = window->windowTitle().trimmed();
    EXPECT_FALSE(title.isEmpty());
    if (window != ui::ifLoaded<Kestrion>()) {
        EXPECT_NE(title, QStringLiteral("QVK"));
    }
}

// Every window comes back whole on its screen from a place and size kept
// on a larger screen (its bottom right beyond the screen's), as far as its
// least size allows, and opens clear of the entry screen kept on top.
TEST_P(EveryWindowByKeyboard, ComesBackWholeOnItsScreenAndUncovered)
{
    startStation();
    InpScreen* entry = ui::form<InpScreen>();
    entry->Show();
    ui::Form* window = GetParam().open();
    ASSERT_NE(window, nullptr);
    if (window == entry || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    window->hide();
    const QRect screen = window->screen()->availableGeometry();
    window->setWidth(ui::toTwips(screen.width() + 300));
    window->setHeight(ui::toTwips(screen.height() + 200));
    window->Move(ui::toTwips(screen.right() - 200), ui::toTwips(screen.bottom() - 100));
    window->show();
    QApplication::processEvents();
    const QRect at = window->frameGeometry();
    const QSize least = window->minimumSize().expandedTo(window->layout() ? window->layout()->minimumSize() : QSize());
    if (least.width() <= screen.width()) {
        EXPECT_GE(at.left(), screen.left());
        EXPECT_LE(at.right(), screen.right()) << at.width() << " wide";
    }
    if (least.height() <= screen.height()) {
        EXPECT_GE(at.top(), screen.top());
        EXPECT_LE(at.bottom(), screen.bottom()) << at.height() << " high";
    }
    // At a place under the entry screen it opens beside it instead.
    window->hide();
    window->resize(std::min(window->width(), screen.width() / 3), std::min(window->height(), screen.height() / 3));
    window->Move(ui::toTwips(entry->geometry().x()), ui::toTwips(entry->geometry().y()));
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(entry->isVisible());
    ASSERT_TRUE(entry->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->frameGeometry().intersects(entry->frameGeometry()))
        << "under the entry screen at " << window->x() << "," << window->y();
    // As wide as the screen, where the entry screen leaves too little room
    // above it for the whole window (QSO Rate on a 1024x768 screen): the
    // strip that would lie under it is given up from the height, as far as
    // the window's least size allows.
    window->hide();
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const int tall = std::max(least.height() + 40, screen.height() / 2);
    entry->move(entry->x(), screen.top() + tall + frame.height() - 8);
    QApplication::processEvents();
    window->resize(screen.width() - frame.width(), tall);
    window->Move(ui::toTwips(screen.left()), ui::toTwips(screen.top()));
    window->show();
    QApplication::processEvents();
    if (least.width() <= screen.width()) {
        EXPECT_FALSE(window->frameGeometry().intersects(entry->frameGeometry()))
            << window->frameGeometry().bottom() << " below the entry screen's top " << entry->frameGeometry().top();
    }
}

// Every window opens no larger than a 1280 x 1024 screen, frame included,
// and could be made that small on every page: none of its buttons lies
// where the pointer cannot reach.
TEST_P(EveryWindowByKeyboard, OpensWithinAScreenOf1280By1024)
{
    startStation();
    ui::Form* window = GetParam().open();
    ASSERT_NE(window, nullptr);
    qvktest::bringToFront(window);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    EXPECT_LE(window->width() + frame.width(), 1280) << "opens " << window->width() << " wide";
    EXPECT_LE(window->height() + frame.height(), 1024) << "opens " << window->height() << " high";
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(least.width() + frame.width(), 1280) << "needs " << least.width();
    EXPECT_LE(least.height() + frame.height(), 1024) << "needs " << least.height();
}

// Every control a reader meets in the window, shown ones only, as its
// accessibility tree holds them (a combo box's edit part too).
void readerControls(QAccessibleInterface* at, std::vector<QAccessibleInterface*>& out, int depth = 0)
{
    if (!at || depth > 30)
        return;
    for (int i = 0; i < at->childCount(); ++i) {
        QAccessibleInterface* child = at->child(i);
        if (!child || child->state().invisible)
            continue;
        out.push_back(child);
        readerControls(child, out, depth + 1);
    }
}

// The windows whose controls a reader told apart only by their place: each
// control is named by what it is, no two different controls share a name,
// and none is read by a bare object name ("Label4") or a lone number.
class NamesSayWhat : public EveryWindowByKeyboard
{
};

TEST_P(NamesSayWhat, NoTwoControlsShareANameAndNoneIsABareObjectName)
{
    startStation();
    ui::Form* window = GetParam().open();
    ASSERT_NE(window, nullptr);
    qvktest::bringToFront(window);
    std::vector<QAccessibleInterface*> controls;
    readerControls(QAccessible::queryAccessibleInterface(window), controls);
    ASSERT_FALSE(controls.empty());
    static const QRegularExpression bare(QStringLiteral("^((Label|Text|Command|Combo|Check|Option|Frame|Picture|Image|Slider)[0-9]+|[0-9]+|PR)$"));
    // Roles read as parts of another control (a scroll bar's buttons, a
    // list's cells) or as the window's own pieces are not controls here.
    const auto counted = [](QAccessibleInterface* a) {
        switch (a->role()) {
        case QAccessible::Cell:
        case QAccessible::ColumnHeader:
        case QAccessible::RowHeader:
        case QAccessible::ListItem:
        case QAccessible::TreeItem:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        // A row of tabs is read by the window's name for its pages.
        case QAccessible::PageTabList:
        case QAccessible::ScrollBar:
        case QAccessible::Grip:
        case QAccessible::Indicator:
        case QAccessible::Separator:
            return false;
        default:
            return a->object() && a->object()->isWidgetType();
        }
    };
    QMultiHash<QString, QAccessibleInterface*> byName;
    QStringList bareNames;
    for (QAccessibleInterface* a : controls) {
        if (!counted(a))
            continue;
        const QString name = a->text(QAccessible::Name).trimmed();
        // The edit part of a combo box is read on its own as the box's.
        if (name.isEmpty() && qobject_cast<QComboBox*>(a->object()->parent()))
            bareNames << QStringLiteral("(no name: edit part of ") + a->object()->parent()->objectName() + u')';
        if (name.isEmpty())
            continue;
        if (bare.match(name).hasMatch())
            bareNames << name + QStringLiteral(" (") + a->object()->objectName() + u')';
        // A caption beside a control (a label that shows no value of its
        // own) is that control's name said twice, not another control.
        if (a->role() == QAccessible::StaticText && a->text(QAccessible::Value).isEmpty())
            continue;
        byName.insert(name.toLower(), a);
    }
    EXPECT_TRUE(bareNames.isEmpty()) << "named by nothing it says: " << bareNames.join(u'|').toStdString();
    QStringList shared;
    for (const QString& name : byName.uniqueKeys()) {
        const QList<QAccessibleInterface*> same = byName.values(name);
        if (same.size() < 2)
            continue;
        QSet<QObject*> owners;
        for (QAccessibleInterface* a : same) {
            QObject* o = a->object();
            // The edit part of a combo or spin box is that box.
            if (o->parent() && (qobject_cast<QComboBox*>(o->parent()) || qobject_cast<QAbstractSpinBox*>(o->parent())))
                o = o->parent();
            owners.insert(o);
        }
        if (owners.size() > 1) {
            QStringList objects;
            for (QObject* o : owners)
                objects << o->objectName();
            shared << name + QStringLiteral(" (") + objects.join(u',') + u')';
        }
    }
    EXPECT_TRUE(shared.isEmpty()) << "one name for different controls: " << shared.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, NamesSayWhat,
                         ::testing::Values(windowOf<Kestrion>("Kestrion"), windowOf<RIGform>("RIGform"),
                                           windowOf<WorldMap>("WorldMap"), windowOf<SetDef>("SetDef")),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowByKeyboard,
                         ::testing::Values(windowOf<Kestrion>("Kestrion"),
                                           windowOf<VoiceKey>("VoiceKey"),
                                           windowOf<Phrases>("Phrases"),
                                           windowOf<RunsF>("RunsF"),
                                           windowOf<RIGform>("RIGform"),
                                           windowOf<SelectIPPort>("SelectIPPort"),
                                           windowOf<LDisplay>("LDisplay"),
                                           windowOf<AuditSMeter>("AuditSMeter"),
                                           windowOf<SetScanF>("SetScanF"),
                                           windowOf<FNForm>("FNForm"),
                                           windowOf<ImpExp>("ImpExp"),
                                           windowOf<CmdSetupF>("CmdSetupF"),
                                           windowOf<DebugFormF>("DebugFormF"),
                                           windowOf<SelRig>("SelRig"),
                                           windowOf<RigSpeedF>("RigSpeedF"),
                                           windowOf<ContestS>("ContestS"),
                                           windowOf<Wizard>("Wizard"),
                                           windowOf<DecisionF>("DecisionF"),
                                           windowOf<SelButF>("SelButF"),
                                           windowOf<AddressF>("AddressF"),
                                           windowOf<MasterF>("MasterF"),
                                           windowOf<CountryF>("CountryF"),
                                           windowOf<ZipCode>("ZipCode"),
                                           windowOf<PartialF>("PartialF"),
                                           windowOf<DebugForm>("DebugForm"),
                                           windowOf<SpeechForm>("SpeechForm"),
                                           windowOf<TTSSetup>("TTSSetup"),
                                           windowOf<GetVFO>("GetVFO"),
                                           windowOf<AntContF>("AntContF"),
                                           windowOf<AntSpeedF>("AntSpeedF"),
                                           windowOf<MemForm>("MemForm"),
                                           windowOf<StreamForm>("StreamForm"),
                                           windowOf<TunerF>("TunerF"),
                                           windowOf<QTCForm>("QTCForm"),
                                           windowOf<AutoADIFImport>("AutoADIFImport"),
                                           windowOf<Chatfrm>("Chatfrm"),
                                           windowOf<BigCw>("BigCw"),
                                           windowOf<AutoCopy>("AutoCopy"),
                                           windowOf<DirectPF>("DirectPF"),
                                           windowOf<TimeF>("TimeF"),
                                           windowOf<UTCForm>("UTCForm"),
                                           windowOf<SpecDisplay>("SpecDisplay"),
                                           windowOf<LDigitalDisplay>("LDigitalDisplay"),
                                           windowOf<QVKSSTVF>("QVKSSTVF"),
                                           windowOf<PictureF>("PictureF"),
                                           windowOf<QVKVARIF>("QVKVARIF"),
                                           windowOf<MixerWin>("MixerWin"),
                                           windowOf<KeyScreen>("KeyScreen", true),
                                           windowOf<MMVariSet>("MMVariSet"),
                                           windowOf<SelectListF>("SelectListF"),
                                           windowOf<CallForm>("CallForm"),
                                           windowOf<OutOfBandF>("OutOfBandF"),
                                           windowOf<InpScreen>("InpScreen", true),
                                           windowOf<LastDel>("LastDel"),
                                           windowOf<SWDataF>("SWDataF"),
                                           windowOf<AboutFrm>("AboutFrm"),
                                           windowOf<SoundDevices>("SoundDevices"),
                                           windowOf<HelpForm>("HelpForm"),
                                           windowOf<VideoHelp>("VideoHelp"),
                                           windowOf<LatestChanges>("LatestChanges"),
                                           windowOf<CWHelpF>("CWHelpF"),
                                           windowOf<BeaconInfo>("BeaconInfo"),
                                           windowOf<WorldMap>("WorldMap"),
                                           windowOf<USAMap>("USAMap"),
                                           windowOf<USAMap1>("USAMap1"),
                                           windowOf<LinkForm>("LinkForm"),
                                           windowOf<ReportsF>("ReportsF"),
                                           windowOf<ScrubF>("ScrubF"),
                                           windowOf<Stats>("Stats"),
                                           windowOf<MultipliersF>("MultipliersF"),
                                           windowOf<SummaryF>("SummaryF"),
                                           windowOf<ProblemsF>("ProblemsF"),
                                           windowOf<ResultsF>("ResultsF"),
                                           windowOf<ShowSpotsF>("ShowSpotsF"),
                                           windowOf<SpotF>("SpotF"),
                                           windowOf<CommForm>("CommForm"),
                                           windowOf<commformxx>("commformxx"),
                                           windowOf<SETCOLOR>("SETCOLOR"),
                                           windowOf<setcolorx>("setcolorx"),
                                           windowOf<SetDef>("SetDef"),
                                           windowOf<PLWaitx>("PLWaitx"),
                                           windowOf<CabrilloF>("CabrilloF"),
                                           windowOf<CabrilloCategoriesF>("CabrilloCategoriesF"),
                                           windowOf<MergeC>("MergeC"),
                                           windowOf<PosForm>("PosForm"),
                                           windowOf<DupeShF>("DupeShF"),
                                           windowOf<MemoF>("MemoF"),
                                           windowOf<NewLogF>("NewLogF"),
                                           windowOf<SaveAS>("SaveAS"),
                                           windowOf<CreateCSV>("CreateCSV"),
                                           windowOf<AutoADIFOutput>("AutoADIFOutput"),
                                           windowOf<NewContestF>("NewContestF"),
                                           windowOf<ADIF>("ADIF"),
                                           windowOf<ImpADIF>("ImpADIF"),
                                           windowOf<LCALL>("LCALL"),
                                           windowOf<Directory>("Directory"),
                                           windowOf<DXDisp20>("DXDisp20"),
                                           windowOf<SetSpeed>("SetSpeed")),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace everywindowbykeyboardtest
