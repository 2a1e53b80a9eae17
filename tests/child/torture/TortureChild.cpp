// The station program driven by a seeded operator, for the torture run
// (tests/app/TortureRunTest.cpp, scripts/torture.sh).
//
//   qvk_torture_child
//     runs the real program (the same run as qvk32: start-up, event loop,
//     shutdown) in the folder QVK_HOME names, and once its start has ended,
//     does what users do, step after step, chosen by the seed in
//     QVK_TORTURE_SEED: contacts typed and saved by Enter or by mouse, the
//     Daily Log's save, a dupe wiped, the last contact deleted (the entry
//     screen's Delete Rec), imports with each option, exports,
//     Recalculate all Points, the contest chosen again (a rescan), log
//     switches, Save Setup, the repair of the log, WSJT-X datagrams, Auto
//     Copy, and, at the end of its steps (QVK_TORTURE_STEPS), File > Exit.
//     Every key and click goes through Qt's event system to the real
//     windows; every question is answered as the step means it.
//
// What it prints on its output, one line each, flushed at once (fields
// apart by tabs):
//   STEP <n> <action>              a step begins
//   SAVED <log> <call> <band> <mode> <his report> <my report> <zone>
//                                  the program reported the contact stored
//                                  (its count of contacts went up, an
//                                  import said it was done): it must be in
//                                  the log exactly once, with these fields
//   DELETING <log> <call>          the operator answered Yes to its deletion
//   DELETED <log> <call>           ... and the program deleted it
//   CHECK <n> ok | CHECK <n> bad <problem>
//                                  the logs' check after the step
//   ASKED <prompt>                 a question the program put (on the error output)
//   DONE                           File > Exit was chosen
// A parent kills it at any moment and reads the logs.
#include "app/ProgramMain.h"
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/ImpADIF.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include "../../station/WsjtxSender.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace {

// The contacts this run reported stored, by log, and not since offered for
// deletion: the check after each step finds each in its log, so that a
// contact lost is seen at the step that lost it.
QMap<QString, QStringList>& reportedStored()
{
    static QMap<QString, QStringList> stored;
    return stored;
}

void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
    const QStringList f = line.split(u'\t');
    if (f.value(0) == QLatin1String("SAVED") && f.size() >= 3)
        reportedStored()[f[1].toUpper()] << f[2].toUpper();
    else if (f.value(0) == QLatin1String("DELETING") && f.size() >= 3)
        reportedStored()[f[1].toUpper()].removeAll(f[2].toUpper());
}

QString field(const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; }

// The operator: one step at a time, each chosen by the seed.
class Operator : public QObject
{
public:
    Operator(quint32 seed, int steps, int run) : rng_(seed), steps_(steps), run_(run)
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }

    // What the operator answers to a question the program puts.
    ui::DialogAnswer answer(const ui::DialogRequest& r)
    {
        std::fprintf(stderr, "ASKED %s\n", QString(r.prompt).replace(u'\r', u' ').replace(u'\n', u' ').toUtf8().constData());
        std::fflush(stderr);
        asked_ << r.prompt;
        // A moment to read it, the program's timers running meanwhile.
        pause(std::uniform_int_distribution<int>(0, 150)(rng_));
        ui::DialogAnswer a;
        if (r.kind == ui::DialogKind::Input || r.kind == ui::DialogKind::SaveFile || r.kind == ui::DialogKind::OpenFile) {
            if (!textAnswer_.isEmpty()) {
                a.hasText = true;
                a.text = textAnswer_;
                a.button = ui::vbOK;
            } else {
                a.button = ui::vbCancel;
            }
            return a;
        }
        const int buttons = r.style & 0x7;
        const bool yes = yesTo_ && yesTo_(r.prompt);
        switch (buttons) {
        case ui::vbYesNo:
        case ui::vbYesNoCancel:
            // Yes where the step means it; else the question's default.
            if (yes)
                a.button = ui::vbYes;
            else if ((r.style & ui::vbDefaultButton2) != 0)
                a.button = ui::vbNo;
            else
                a.button = ui::vbYes;
            break;
        case ui::vbOKCancel:
            a.button = (r.style & ui::vbDefaultButton2) != 0 && !yes ? ui::vbCancel : ui::vbOK;
            break;
        case ui::vbRetryCancel:
            a.button = ui::vbCancel;
            break;
        case ui::vbAbortRetryIgnore:
            a.button = ui::vbIgnore;
            break;
        default:
            a.button = ui::vbOK;
            break;
        }
        return a;
    }

private:
    std::mt19937 rng_;
    int steps_;
    int run_;
    int step_ = 0;
    bool busy_ = false;
    bool ended_ = false;
    bool contestChosen_ = false;
    QTimer timer_;
    QStringList asked_;
    QString textAnswer_;
    std::function<bool(const QString&)> yesTo_;
    int serial_ = 0;
    struct Worked
    {
        QString call, band;
    };
    std::vector<Worked> worked_; // this sequence's contacts stored from the entry screen

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    static void pause(int ms)
    {
        if (ms <= 0) {
            QApplication::processEvents();
            return;
        }
        QTest::qWait(ms);
    }

    static Kestrion* mainWindow()
    {
        Kestrion* k = ui::ifLoaded<Kestrion>();
        return k && !Kestrion::ProgramEnded && !ShuttingDown ? k : nullptr;
    }

    QString logFile() const
    {
        Kestrion* k = mainWindow();
        return k ? QFileInfo(k->UsingDataBase->text().trimmed()).fileName() : QString();
    }

    int shownCount() const
    {
        Kestrion* k = mainWindow();
        return k ? k->CCount->text().trimmed().toInt() : -1;
    }

    // A call no other step used, from the seed and the run: each contact is
    // found in the log by its call alone.
    QString newCall()
    {
        static const char* prefixes[] = {"DL", "G", "F", "I", "SP", "OH", "JA", "VK", "ZL", "PY", "LU", "ZS",
                                         "UA", "EA", "OK", "HA", "YO", "LZ", "SM", "LA"};
        const int n = ++serial_ + run_ * 1000;
        QString suffix;
        int v = n;
        for (int i = 0; i < 3; ++i) {
            suffix.prepend(QChar(u'A' + v % 26));
            v /= 26;
        }
        return QString::fromLatin1(prefixes[pick(int(std::size(prefixes)))]) + QString::number(1 + n % 9) + suffix;
    }

    void tick()
    {
        if (busy_ || ended_)
            return;
        Kestrion* k = mainWindow();
        if (!k || !FirstActivationDone || QApplication::activeModalWidget())
            return;
        busy_ = true;
        // The station works the CQ World Wide DX Contest: chosen in the
        // contest box where the program came up with another.
        if (!contestChosen_) {
            contestChosen_ = true;
            if (!k->ContestCombo->Text().startsWith(QLatin1String("CQ World Wide DX"), Qt::CaseInsensitive)) {
                say(QStringLiteral("STEP 0 choose-contest"));
                rescan();
            }
            busy_ = false;
            return;
        }
        if (step_ >= steps_) {
            ended_ = true;
            // The operator means to end, as File > Exit in the middle of the
            // evening does: a call left typed on the entry screen (typing
            // beside a WSJT-X contact) is given up when the program asks.
            yesTo_ = [](const QString&) { return true; };
            say(QStringLiteral("DONE"));
            choose(k, QStringLiteral("XT"));
            busy_ = false;
            return;
        }
        ++step_;
        doStep();
        if (mainWindow())
            check();
        busy_ = false;
    }

    struct Action
    {
        const char* name;
        int weight;
        void (Operator::*run)();
    };

    void doStep()
    {
        static const Action actions[] = {
            {"contact-keys", 30, &Operator::contactByKeys},
            {"contact-mouse", 10, &Operator::contactByMouse},
            {"wsjtx", 8, &Operator::wsjtxContact},
            {"import-new", 5, &Operator::importNew},
            {"import-all", 3, &Operator::importAll},
            {"import-qsl", 3, &Operator::importQsl},
            {"export", 4, &Operator::exportAdif},
            {"recalculate", 3, &Operator::recalculate},
            {"rescan", 3, &Operator::rescan},
            {"save-setup", 3, &Operator::saveSetup},
            {"log-switch", 3, &Operator::logSwitch},
            {"repair", 2, &Operator::repair},
            {"auto-copy", 2, &Operator::autoCopy},
            {"daily-log", 6, &Operator::dailyLogSave},
            {"delete", 3, &Operator::deleteLast},
            {"dupe", 4, &Operator::dupeWiped},
            {"exit", 1, &Operator::exitNow},
        };
        int total = 0;
        for (const Action& a : actions)
            total += a.weight;
        int at = pick(total);
        for (const Action& a : actions) {
            if (at < a.weight) {
                say(QStringLiteral("STEP %1 %2").arg(step_).arg(QLatin1String(a.name)));
                yesTo_ = {};
                textAnswer_.clear();
                (this->*a.run)();
                yesTo_ = {};
                textAnswer_.clear();
                return;
            }
            at -= a.weight;
        }
    }

    // The logs' check, on a connection of the operator's own.
    void check()
    {
        QStringList problems;
        for (const QString& log : QDir().entryList({QStringLiteral("*.LG")}, QDir::Files)) {
            try {
                const QStringList found = platform::Database::integrityProblems(log);
                if (!found.isEmpty())
                    problems << log + QStringLiteral(": ") + found.first();
            } catch (const platform::RuntimeError& e) {
                problems << log + QStringLiteral(": ") + e.description();
            }
        }
        // Each contact this run reported stored is still in its log (and if
        // not, whether another log holds it).
        if (std::any_of(reportedStored().cbegin(), reportedStored().cend(), [](const QStringList& c) { return !c.isEmpty(); })) {
            QMap<QString, QStringList> callsIn;
            for (const QString& log : QDir().entryList({QStringLiteral("*.LG")}, QDir::Files)) {
                try {
                    platform::Database db(log, platform::OpenOptions{.readOnly = true});
                    if (!db.tableNames().isEmpty())
                        db.forEachRow(QStringLiteral("SELECT Call FROM LOG"), {}, [&](const QVariantList& row) {
                            callsIn[log.toUpper()] << row.value(0).toString().trimmed().toUpper();
                        });
                    db.close();
                } catch (const platform::RuntimeError& e) {
                    problems << log + QStringLiteral(": ") + e.description();
                }
            }
            for (auto it = reportedStored().cbegin(); it != reportedStored().cend(); ++it)
                for (const QString& call : it.value()) {
                    if (callsIn.value(it.key()).contains(call))
                        continue;
                    QStringList elsewhere;
                    for (auto other = callsIn.cbegin(); other != callsIn.cend(); ++other)
                        if (other.key() != it.key() && other->contains(call))
                            elsewhere << other.key();
                    problems << QStringLiteral("%1 is no more in %2%3")
                                    .arg(call, it.key(),
                                         elsewhere.isEmpty() ? QString()
                                                             : QStringLiteral(" but in ") + elsewhere.join(QStringLiteral(", ")));
                }
        }
        say(problems.isEmpty() ? QStringLiteral("CHECK %1 ok").arg(step_)
                               : QStringLiteral("CHECK %1 bad %2").arg(step_).arg(problems.join(QStringLiteral("; "))));
    }

    // A menu item of the main window, chosen by mouse through its menu.
    void choose(Kestrion* k, const QString& item)
    {
        auto* action = k->findChild<QAction*>(item);
        if (!action)
            return;
        QMenu* menu = nullptr;
        for (QMenu* m : k->MenuBar->findChildren<QMenu*>())
            if (m->actions().contains(action))
                menu = m;
        if (!menu)
            return;
        QMenu* top = menu;
        while (auto* parent = qobject_cast<QMenu*>(top->parentWidget()))
            top = parent;
        k->raise();
        k->activateWindow();
        QTest::mouseClick(k->MenuBar, Qt::LeftButton, {}, k->MenuBar->actionGeometry(top->menuAction()).center());
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
        if (menu != top) {
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(menu->menuAction()).center());
            (void)QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
        }
        if (!menu->isVisible()) {
            if (QWidget* open = QApplication::activePopupWidget())
                open->close();
            action->trigger();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        pause(0);
    }

    static void typeInto(QWidget* box, const QString& text, bool enter)
    {
        if (!box || !box->isVisible())
            return;
        box->activateWindow();
        box->setFocus();
        QApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

    InpScreen* entryScreen()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return nullptr;
        InpScreen* s = ui::ifLoaded<InpScreen>();
        if (!s || !s->isVisible()) {
            choose(k, QStringLiteral("ESCreen"));
            s = ui::ifLoaded<InpScreen>();
        }
        if (s && s->isVisible()) {
            s->raise();
            s->activateWindow();
            QApplication::setActiveWindow(s);
        }
        return s && s->isVisible() ? s : nullptr;
    }

    struct Band
    {
        const char* band;
        const char* freq;
    };
    Band anyBand()
    {
        static const Band bands[] = {{"80", "3525"}, {"40", "7025"}, {"20", "14025"}, {"15", "21025"}, {"10", "28025"}};
        return bands[pick(int(std::size(bands)))];
    }

    // A contact stored: the count shown went up from `before`.
    bool countRose(int before, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return mainWindow() && shownCount() > before; }, ms);
    }
    // A contact typed on the entry screen is logged when the count rose and
    // the entry screen let go of its call: a contact from WSJT-X that waited
    // for the typing may raise the count while the call is still typed.
    bool entryLogged(InpScreen* s, const QString& call, int before) const
    {
        return mainWindow() && shownCount() > before &&
               s->ECall->text().trimmed().compare(call, Qt::CaseInsensitive) != 0;
    }

    void saved(const QString& call, const QString& band, const QString& mode, const QString& his, const QString& mine,
               const QString& zone)
    {
        if (mode == QLatin1String("CW"))
            worked_.push_back({call, band});
        say(QStringLiteral("SAVED\t%1\t%2\t%3\t%4\t%5\t%6\t%7")
                .arg(logFile(), call, field(band), field(mode), field(his), field(mine), field(zone)));
    }

    // ---- The steps ----------------------------------------------------------

    // A contact about to be typed: the band chosen by its frequency typed
    // into the call box, a call of its own, the zone the station sends, and
    // the count shown before it.
    struct Contact
    {
        InpScreen* s = nullptr;
        Band b{};
        QString call, zone;
        int before = 0;
    };
    std::optional<Contact> beginContact()
    {
        Contact c;
        c.s = entryScreen();
        if (!c.s)
            return std::nullopt;
        c.b = anyBand();
        typeInto(c.s->ECall, QLatin1String(c.b.freq), true);
        c.call = newCall();
        c.zone = QString::number(1 + pick(40));
        c.before = shownCount();
        return c;
    }

    void contactByKeys()
    {
        if (const std::optional<Contact> c = beginContact())
            typeByKeys(*c);
    }
    void typeByKeys(const Contact& c)
    {
        InpScreen* s = c.s;
        const QString& call = c.call;
        const QString& zone = c.zone;
        const int before = c.before;
        typeInto(s->ECall, call, true);
        // Enter through the boxes the cursor stops at, with what was sent there.
        for (int k = 0; k < 8 && mainWindow() && !entryLogged(s, call, before); ++k) {
            QWidget* f = QApplication::focusWidget();
            auto* edit = qobject_cast<QLineEdit*>(f);
            if (!edit)
                break;
            QString sent;
            if (f == s->HisRST || f == s->myRST)
                sent = QStringLiteral("599");
            else
                for (int column : {7, 10, 11, 12})
                    if (f == s->ColField(column))
                        sent = zone;
            if (!sent.isEmpty() && edit->text() != sent)
                typeInto(edit, sent, false);
            QTest::keyClick(edit, Qt::Key_Return);
            pause(pick(3) == 0 ? pick(200) : 0);
        }
        if (QTest::qWaitFor([&] { return entryLogged(s, call, before); }, 5000))
            saved(call, QLatin1String(c.b.band), QStringLiteral("CW"), QStringLiteral("599"), QStringLiteral("599"), zone);
        else
            QTest::keyClick(s->ECall, Qt::Key_F12); // wiped, never stored
    }

    void contactByMouse()
    {
        if (const std::optional<Contact> c = beginContact())
            typeByMouse(*c);
    }
    void typeByMouse(const Contact& c)
    {
        InpScreen* s = c.s;
        const QString& zone = c.zone;
        const auto click = [](QWidget* w) {
            if (w && w->isVisible())
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            QApplication::processEvents();
        };
        click(s->ECall);
        QTest::keyClicks(s->ECall, c.call);
        for (QLineEdit* box : {s->HisRST, s->myRST}) {
            if (!box->isVisible())
                continue;
            click(box);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("599"));
        }
        for (int column : {7, 10, 11, 12}) {
            QLineEdit* box = s->ColField(column);
            if (!box || !box->isVisible())
                continue;
            click(box);
            box->selectAll();
            QTest::keyClicks(box, zone);
        }
        click(s->Command5);
        if (QTest::qWaitFor([&] { return entryLogged(s, c.call, c.before); }, 5000))
            saved(c.call, QLatin1String(c.b.band), QStringLiteral("CW"), QStringLiteral("599"), QStringLiteral("599"), zone);
        else
            click(s->Command18); // Wipe
    }

    void wsjtxContact()
    {
        const QString call = newCall();
        wsjtxtest::Contact c;
        c.call = call;
        c.on = QDateTime::currentDateTimeUtc();
        const int before = shownCount();
        QUdpSocket udp;
        const quint16 port = quint16(qEnvironmentVariableIntValue("QVK_TORTURE_FT8PORT"));
        udp.writeDatagram(wsjtxtest::qsoLogged(c), QHostAddress::LocalHost, port);
        udp.writeDatagram(wsjtxtest::loggedAdif(c), QHostAddress::LocalHost, port);
        // Typing goes on meanwhile now and then: the datagram waits for it.
        if (pick(3) == 0)
            if (InpScreen* s = entryScreen())
                typeInto(s->ECall, newCall(), false);
        if (countRose(before, 8000))
            saved(call, QStringLiteral("20"), QStringLiteral("FT8"), QStringLiteral("-10"), QStringLiteral("-12"), QString());
    }

    // An ADIF file of new contacts (and, for the update, of stored ones).
    QString adifFile(const QStringList& calls, bool qsl)
    {
        QString t = QStringLiteral("Torture run\n<EOH>\n");
        const QString date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd"));
        int minute = 0;
        for (const QString& call : calls) {
            const auto f = [](const char* name, const QString& v) {
                return QStringLiteral("<%1:%2>%3").arg(QLatin1String(name)).arg(v.toUtf8().size()).arg(v);
            };
            t += f("CALL", call) + f("QSO_DATE", date)
                 + f("TIME_ON", QStringLiteral("%1%2").arg(10 + minute / 60, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0')))
                 + f("BAND", QStringLiteral("40m")) + f("FREQ", QStringLiteral("7.025")) + f("MODE", QStringLiteral("CW"))
                 + f("RST_SENT", QStringLiteral("599")) + f("RST_RCVD", QStringLiteral("579"));
            if (qsl)
                t += f("QSL_RCVD", QStringLiteral("Y"));
            t += QStringLiteral("<EOR>\n");
            ++minute;
        }
        const QString name = QStringLiteral("TORTURE%1.ADI").arg(step_);
        QFile out(name);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(t.toUtf8());
        return name;
    }

    // The import window, the file named, the option ticked, Import clicked
    // and its question answered Yes; true when it said it was done.
    bool runImport(const QString& file, int option)
    {
        Kestrion* k = mainWindow();
        if (!k)
            return false;
        choose(k, QStringLiteral("ImpAdifF"));
        ImpADIF* w = ui::ifLoaded<ImpADIF>();
        if (!w || !w->isVisible())
            return false;
        typeInto(w->FlName, file, false);
        if ((option == 1) != (w->AddNew->Value() == 1))
            QTest::mouseClick(w->AddNew, Qt::LeftButton, {}, QPoint(8, w->AddNew->height() / 2));
        if ((option == 2) != (w->UpdateCB->Value() == 1))
            QTest::mouseClick(w->UpdateCB, Qt::LeftButton, {}, QPoint(8, w->UpdateCB->height() / 2));
        yesTo_ = [](const QString& p) { return p.startsWith(QLatin1String("Do you want to")); };
        asked_.clear();
        QTest::mouseClick(w->Command1, Qt::LeftButton, {}, w->Command1->rect().center());
        const bool done = std::any_of(asked_.begin(), asked_.end(), [](const QString& p) {
            return p.startsWith(QLatin1String("Done."));
        });
        pause(pick(300));
        if (ImpADIF* still = ui::ifLoaded<ImpADIF>()) {
            if (pick(2) == 0)
                QTest::mouseClick(still->CloseF, Qt::LeftButton, {}, still->CloseF->rect().center());
            else
                still->close(); // its close box
        }
        return done;
    }

    void importCalls(int option)
    {
        QStringList calls;
        const int n = 1 + pick(4);
        for (int i = 0; i < n; ++i)
            calls << newCall();
        const QString log = logFile();
        if (runImport(adifFile(calls, false), option))
            for (const QString& call : calls)
                say(QStringLiteral("SAVED\t%1\t%2\t40\tCW\t599\t579\t-").arg(log, call));
    }

    void importNew() { importCalls(1); }
    void importAll() { importCalls(0); }
    void importQsl()
    {
        // The QSL update of calls that may be stored or not: it adds nothing.
        QStringList calls{newCall()};
        runImport(adifFile(calls, true), 2);
    }

    void exportAdif()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        choose(k, QStringLiteral("Export_ADIF"));
        ADIF* w = ui::ifLoaded<ADIF>();
        if (!w || !w->isVisible())
            return;
        typeInto(w->FlName, QStringLiteral("EXPORT%1.ADI").arg(pick(3)), false);
        yesTo_ = [](const QString&) { return true; };
        QTest::mouseClick(w->Command1, Qt::LeftButton, {}, w->Command1->rect().center());
        pause(pick(200));
        if (ADIF* still = ui::ifLoaded<ADIF>())
            QTest::mouseClick(still->CloseF, Qt::LeftButton, {}, still->CloseF->rect().center());
    }

    void recalculate()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        yesTo_ = [](const QString&) { return true; };
        choose(k, QStringLiteral("RePoints"));
    }

    // The contest chosen again in the main window's contest box: the log
    // is scored again.
    void rescan()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        k->raise();
        k->activateWindow();
        QLineEdit* box = k->ContestCombo->lineEdit();
        if (!box)
            return;
        typeInto(box, QStringLiteral("CQ World Wide DX Contest"), false);
        QTest::keyClick(box, Qt::Key_Tab);
        pause(0);
    }

    void saveSetup()
    {
        if (Kestrion* k = mainWindow())
            choose(k, QStringLiteral("SSet"));
    }

    // The other log, named in the main window's log box.
    void logSwitch()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        const QString now = logFile().toUpper();
        const QString other = now == QLatin1String("A.LG") ? QStringLiteral("B.LG") : QStringLiteral("A.LG");
        k->raise();
        k->activateWindow();
        yesTo_ = [](const QString&) { return true; };
        typeInto(k->UsingDataBase, other, false);
        QTest::keyClick(k->UsingDataBase, Qt::Key_Tab);
        pause(pick(200));
    }

    // Tools > Repair Corrupt Log, on the log in use, chosen in the chooser.
    void repair()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        const QString log = logFile();
        choose(k, QStringLiteral("RPR"));
        Directory* d = ui::ifLoaded<Directory>();
        if (!d || !d->isVisible())
            return;
        QTest::qWait(50);
        const QList<QListWidgetItem*> items = d->File1->findItems(log, Qt::MatchFixedString);
        if (items.isEmpty()) {
            QTest::mouseClick(d->Command1, Qt::LeftButton, {}, d->Command1->rect().center());
            return;
        }
        d->File1->scrollToItem(items.first());
        QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, {}, d->File1->visualItemRect(items.first()).center());
        yesTo_ = [](const QString&) { return true; };
        QTest::mouseClick(d->Command2, Qt::LeftButton, {}, d->Command2->rect().center());
        pause(pick(200));
        if (Directory* still = ui::ifLoaded<Directory>())
            if (still->isVisible())
                QTest::mouseClick(still->Command1, Qt::LeftButton, {}, still->Command1->rect().center());
    }

    // The Daily Log page: a new page (F4), the call and a name, F2 logs it.
    void dailyLogSave()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        k->raise();
        k->activateWindow();
        QTabBar* tabs = k->SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        pause(0);
        if (!k->CallSign->isVisible())
            return;
        QTest::keyClick(k->CallSign, Qt::Key_F4);
        pause(0);
        QTest::mouseClick(k->CallSign, Qt::LeftButton, {}, k->CallSign->rect().center());
        const QString call = newCall();
        const int before = shownCount();
        QTest::keyClicks(k->CallSign, call);
        k->Handle->setText(QStringLiteral("Al"));
        QTest::mouseClick(k->qth, Qt::LeftButton, {}, k->qth->rect().center());
        QTest::keyClicks(k->qth, QStringLiteral("York"));
        QTest::keyClick(k->qth, Qt::Key_F2);
        if (countRose(before))
            say(QStringLiteral("SAVED\t%1\t%2\t-\t-\t-\t-\t-").arg(logFile(), call));
        // Back to the contest log's page now and then.
        if (pick(2) == 0)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    }

    // A station worked before called again on its band: the entry screen
    // says it is a dupe, and the operator wipes the entry (F12).
    void dupeWiped()
    {
        InpScreen* s = entryScreen();
        if (!s || worked_.empty())
            return;
        const Worked& w = worked_[size_t(pick(int(worked_.size())))];
        static const QMap<QString, QString> freqs{{QStringLiteral("80"), QStringLiteral("3525")},
                                                  {QStringLiteral("40"), QStringLiteral("7025")},
                                                  {QStringLiteral("20"), QStringLiteral("14025")},
                                                  {QStringLiteral("15"), QStringLiteral("21025")},
                                                  {QStringLiteral("10"), QStringLiteral("28025")}};
        typeInto(s->ECall, freqs.value(w.band, QStringLiteral("14025")), true);
        typeInto(s->ECall, w.call, true);
        pause(pick(200));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s->ECall, Qt::Key_F12);
        pause(0);
    }

    // The entry screen's "Delete Rec": the last contact of the grid, asked
    // first by its number and call.
    void deleteLast()
    {
        InpScreen* s = entryScreen();
        if (!s || !s->Command12->isVisible())
            return;
        QString call;
        const QString log = logFile();
        yesTo_ = [&call, log](const QString& p) {
            static const QRegularExpression asked(QStringLiteral("^Are you sure you want to delete record \\S* (\\S+)\\?$"));
            const QRegularExpressionMatch m = asked.match(p);
            if (!m.hasMatch())
                return false;
            call = m.captured(1);
            // Yes goes out now: from here a kill may find the contact
            // deleted or not.
            say(QStringLiteral("DELETING\t%1\t%2").arg(log, call.toUpper()));
            return true;
        };
        const int before = shownCount();
        QTest::mouseClick(s->Command12, Qt::LeftButton, {}, s->Command12->rect().center());
        if (!call.isEmpty() && QTest::qWaitFor([&] { return mainWindow() && shownCount() < before; }, 5000))
            say(QStringLiteral("DELETED\t%1\t%2").arg(logFile(), call.toUpper()));
    }

    // File > Exit in the middle of the evening, or the main window's close
    // box: the program ends, and starts again in the next sequence.
    void exitNow()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        ended_ = true;
        yesTo_ = [](const QString&) { return true; };
        say(QStringLiteral("DONE"));
        if (pick(2) == 0)
            choose(k, QStringLiteral("XT"));
        else
            k->close();
    }

    void autoCopy()
    {
        if (Kestrion* k = mainWindow())
            choose(k, QStringLiteral("AC"));
        pause(pick(300));
    }
};

Operator* gOperator = nullptr;

class OperatorDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& r) override
    {
        if (gOperator)
            return gOperator->answer(r);
        std::fprintf(stderr, "ASKED %s\n", r.prompt.toUtf8().constData());
        return {};
    }
};

// Made as the application is: the operator waits for the start to end.
void startOperator()
{
    static OperatorDialogs dialogs;
    ui::setDialogProvider(&dialogs);
    const quint32 seed = quint32(qEnvironmentVariable("QVK_TORTURE_SEED").toUInt());
    const int steps = qEnvironmentVariableIsSet("QVK_TORTURE_STEPS") ? qEnvironmentVariableIntValue("QVK_TORTURE_STEPS") : 40;
    const int run = qEnvironmentVariableIntValue("QVK_TORTURE_RUN");
    gOperator = new Operator(seed, steps, run);
    gOperator->setParent(qApp);
    say(QStringLiteral("START %1 %2").arg(seed).arg(run));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startOperator)

int main(int argc, char** argv) { return qvkapp::runProgram(argc, argv); }
