#pragma once
// A station started afresh and operated through its windows as an operator
// works it: keys typed into the box that has the cursor, mouse clicks on the
// boxes and buttons, the program's own timers running. The program's clock
// is the test's: it moves on a millisecond at every reading (loops that
// watch it end) and jumps when the test lets time pass, so that every stored
// date and time can be checked against the moment of the save. The stored
// records are read back field by field from the log file.
#include "core/StartupSupport.h"

#include "KeyboardWalk.h"
#include "PtyPair.h"
#include "entry/InpScreen.h"
#include "entry/KeyboardSupport.h"
#include "platform/comms/CommPort.h"
#include "platform/db/Database.h"
#include "rig/RigSimulators.h"
#include "rig/window/RIGform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTimeZone>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace loggedtest {

using namespace entrytest;

// One stored record, field by field (the names as table LOG gives them).
using Record = QVariantMap;

inline int records(const QString& log)
{
    platform::Database db(log);
    return db.openDynaset(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
}

// The records of the log in the order of their numbers.
inline QList<Record> storedRecords(const QString& log)
{
    QList<Record> out;
    platform::Database db(log);
    auto rs = db.openDynaset(QStringLiteral("SELECT * FROM LOG ORDER BY NR"));
    const QList<platform::FieldInfo> fields = rs.fields();
    while (!rs.eof()) {
        Record r;
        for (const platform::FieldInfo& f : fields)
            r.insert(f.name.toLower(), rs.field(f.name));
        out << r;
        rs.MoveNext();
    }
    return out;
}

// The one record of the call (an empty record when there is none or more).
inline Record recordOf(const QString& log, const QString& call)
{
    Record found;
    int seen = 0;
    for (const Record& r : storedRecords(log))
        if (r.value(QStringLiteral("call")).toString() == call) {
            found = r;
            ++seen;
        }
    return seen == 1 ? found : Record();
}

inline QString text(const Record& r, const char* field) { return r.value(QString::fromLatin1(field).toLower()).toString().trimmed(); }

// The date and time a record was stored with, as one UTC moment.
inline QDateTime storedMoment(const Record& r)
{
    const QDate d = r.value(QStringLiteral("date")).toDate();
    const QTime t = QTime::fromString(text(r, "Time"), QStringLiteral("HH:mm:ss"));
    return QDateTime(d, t, Qt::UTC);
}

// The UTC moments just before and just after an operator's action.
struct Moment
{
    QDateTime before, after;
};

// The record was stored at the moment of the action, to the second.
inline ::testing::AssertionResult storedAt(const Record& r, const Moment& m)
{
    const QDateTime stored = storedMoment(r);
    QDateTime from = m.before;
    from.setTime(QTime(from.time().hour(), from.time().minute(), from.time().second()));
    if (stored.isValid() && stored >= from && stored <= m.after)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stored " << stored.toString(Qt::ISODate).toStdString() << ", saved between "
                                         << m.before.toString(Qt::ISODateWithMs).toStdString() << " and "
                                         << m.after.toString(Qt::ISODateWithMs).toStdString();
}

// A left click in the middle of the widget, as the operator clicks it.
inline void click(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString() << " is not shown";
    // A check box takes a click on its mark, which stands at its left.
    const QPoint at = qobject_cast<QCheckBox*>(w) ? QPoint(std::min(8, w->width() / 2), w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Replaces the text of a box as the operator does: a click into it, all of
// it selected, the new text typed.
inline void retype(QWidget* box, const char* newText)
{
    click(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(newText));
    QApplication::processEvents();
}

// The stand-in rig of a station: a Kenwood transceiver on a pseudo-terminal,
// answering the program whenever it writes, as the radio does.
class DeskRig
{
public:
    DeskRig()
    {
        if (!pty.ok())
            return;
        notifier_ = std::make_unique<QSocketNotifier>(pty.master(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            const QByteArray got = pty.read(1 << 16, 0);
            if (!got.isEmpty())
                pty.write(sim.feed(got));
        });
    }
    // The dial and the mode (the rig's own codes: 1 LSB, 2 USB, 3 CW).
    void tune(uint64_t hz, int mode)
    {
        sim.vfoA = hz;
        sim.mode = mode;
    }
    static constexpr int LSB = 1, USB = 2, CW = 3;
    qvktest::PtyPair pty;
    rigsim::KenwoodSimulator sim;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

class LoggedContactFixture : public qvktest::OperatedStationFixture
{
protected:
    void SetUp() override
    {
        OperatedStationFixture::SetUp();
        // The country list the program ships, made from the real country file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB"), QStringLiteral("PREFIX.MDB")));
        QFile(QStringLiteral("PREFIX.MDB")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The spot table and the rig definitions a station's folder holds.
        for (const char* name : {"DXSPOT.MDB", "RIGSETUP.MDB"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(QVK_DATA_DIR "/") + QLatin1String(name), QLatin1String(name)));
            QFile(QLatin1String(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    void TearDown() override
    {
        platform::CommPort::clearMappings();
        OperatedStationFixture::TearDown();
    }

    // The station's settings, with the lines a test adds, and its own log.
    void writeStation(const QByteArray& extra = QByteArray())
    {
        writeFile(QStringLiteral("KESTRION.INI"),
                  qvktest::crlf({"MYCALL=K1ABC", "HISRST=579", "POWER=5", "ALPHABRAVO=0", "CWOFFSET= 1000",
                                 "PDOFFSET= 1000", "USEDATABASE=K1ABC.LG", "CWSPEED= 25", "FREQ=20"}) +
                      extra);
        if (!exists(QStringLiteral("K1ABC.LG")))
            logdb::createLog(QStringLiteral("K1ABC.LG"));
    }
    // The program started afresh, the entry screen in front. With the clock
    // held, the main clock's first tick has not come yet when the test goes
    // on (as in the first second after a start); release it with holdClock(false).
    Kestrion* start(const QByteArray& extraSettings = QByteArray(), bool clockHeld = false)
    {
        writeStation(extraSettings);
        qvktest::writeStartupWavs(dir_.path());
        Kestrion* k = ui::form<Kestrion>();
        if (clockHeld)
            k->Timer2->setEnabled(false);
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        main_ = k;
        entry_ = entryInFront();
        return k;
    }
    // The program closed and started again on the same folder.
    Kestrion* restart()
    {
        ui::unload(main_);
        EXPECT_TRUE(Kestrion::ProgramEnded);
        qvktest::resetProgramState();
        Kestrion::KeyingLibrarySendChar = [](int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {};
        Kestrion* k = ui::form<Kestrion>();
        EXPECT_FALSE(Kestrion::ProgramEnded);
        k->activate();
        main_ = k;
        entry_ = entryInFront();
        return k;
    }
    // The settings of a station whose rig is the stand-in on port 2.
    static QByteArray rigSettings(const DeskRig& rig)
    {
        return qvktest::crlf({"RIGPORT=2", "RIG 2=TS-2000", "SPEED 2=9600", "STOPBIT 2=1", "XRIG=TS-2000"}) +
               "COMDEVICE2=" + rig.pty.path().toLocal8Bit() + "\r\n";
    }
    // The rig window opened from the View menu; returns when the window
    // shows the rig's dial.
    void openRig(DeskRig& rig)
    {
        ASSERT_TRUE(rig.pty.ok());
        main_->RIG1->trigger();
        RIGform* w = ui::form<RIGform>();
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(waitForDial(rig));
        entry_ = entryInFront();
    }
    // Waits until the rig window shows the rig's dial and mode: the main
    // clock's ticks poll the rig each time the second they show changes, so
    // the program's clock keeps pace with the waiting.
    bool waitForDial(const DeskRig& rig)
    {
        RIGform* w = ui::ifLoaded<RIGform>();
        if (!w)
            return false;
        const QString dial = QString::number(static_cast<double>(rig.sim.vfoA) / 1000.0, 'f', 2);
        const char* mode = rig.sim.mode == DeskRig::CW ? "CW" : rig.sim.mode == DeskRig::USB ? "USB" : "LSB";
        QElapsedTimer waited;
        waited.start();
        qint64 kept = 0;
        return QTest::qWaitFor(
            [&] {
                const qint64 now = waited.elapsed();
                clock_->advance(static_cast<double>(now - kept) / 1000.0);
                kept = now;
                return w->FreqDisp->text() == dial && w->Mode->Caption().contains(QLatin1String(mode));
            },
            10000);
    }
    // Lets time pass on the program's clock.
    void pass(double seconds) { clock_->advance(seconds); }
    Moment during(const std::function<void()>& action)
    {
        Moment m;
        m.before = ui::clock().utcNow();
        action();
        m.after = ui::clock().utcNow();
        return m;
    }
    // The call field takes the cursor by a click, as after a look elsewhere.
    void clickCallField() { click(entry_->ECall); }
    // One contact by keyboard from the call field: the call, both reports and
    // the exchange, each ended with Enter; the last Enter logs it.
    Moment keyContact(const char* call, const char* exchange)
    {
        if (!entry_->ECall->hasFocus())
            clickCallField();
        EXPECT_TRUE(entry_->ECall->hasFocus()) << focused();
        enter(call);
        enter("599");
        enter("599");
        type(exchange);
        return during([] { key(Qt::Key_Return); });
    }
    // The same contact by mouse: each box clicked and typed into, the Save
    // button clicked.
    Moment mouseContact(const char* call, const char* exchange)
    {
        click(entry_->ECall);
        type(call);
        click(entry_->HisRST);
        type("599");
        click(entry_->myRST);
        type("599");
        click(entry_->Col7);
        type(exchange);
        return during([this] { click(entry_->Command5); });
    }
    QString log() const { return main_ ? main_->UsingDataBase->text() : QStringLiteral("K1ABC.LG"); }
    // A page of the main window, its tab clicked.
    void showPage(int page)
    {
        QTabBar* tabs = main_->SSTab1->tabBar();
        qvktest::bringToFront(main_);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(page).center());
        QApplication::processEvents();
        ASSERT_EQ(main_->SSTab1->currentIndex(), page);
    }
    // An item chosen from a list box's list with the mouse.
    static void pick(QComboBox* box, const QString& item)
    {
        click(box);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QApplication::processEvents();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        const int at = box->findText(item);
        ASSERT_GE(at, 0) << item.toStdString();
        const QModelIndex index = list->model()->index(at, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        QApplication::processEvents();
        ASSERT_EQ(box->currentText(), item);
    }
    // The contest chosen in the main window's contest box, the box left.
    void chooseContest(const char* contest)
    {
        qvktest::bringToFront(main_);
        pick(main_->ContestCombo, QString::fromLatin1(contest));
        if (main_->ContestCombo->hasFocus() || main_->ContestCombo->lineEdit()->hasFocus())
            key(Qt::Key_Tab);
        entry_ = entryInFront();
    }
    // Another log typed into the log box, the box left.
    void useLog(const char* name)
    {
        qvktest::bringToFront(main_);
        retype(main_->UsingDataBase, name);
        key(Qt::Key_Tab);
        entry_ = entryInFront();
    }

    Kestrion* main_ = nullptr;
    InpScreen* entry_ = nullptr;
};

} // namespace loggedtest
