#include "interchange/adif/ImpADIF.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "interchange/Directory.h"
#include "interchange/FileWindowSupport.h"
#include "interchange/adif/QslUpdate.h"
#include "interchange/adif/ImportMarker.h"
#include "interchange/adif/ImportScoring.h"
#include "interchange/adif/ImportStation.h"
#include "contest/lookup/PrefixTable.h"
#include "contest/lookup/RecentCalls.h"
#include "contest/rescan/Rescan.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/LogDatabase.h"
#include "lookup/AddressF.h"
#include "station/StationWindows.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString kQuickHelp = QStringLiteral(
    "Enter the file name to import. Check 'Only add records that do not already exist' if you are importing the "
    "same file again. Check 'Only update existing records with QSL info' this is handy if you downloaded an ADIF "
    "file from EQSL and want to update the QSL info. The Special Import Section allows you to look for non "
    "standard strings in the import file and put the data in a filed that you select from the combo box. I.E. The "
    "string <APP_N1MM_EXCHANGE1: is unique to N1MM but may have important data. For example the ARRL-FD contest "
    "has a CLASS and it is stored in this string when you export an ADIF file from N1MM. So to get it into QVK "
    "simply put the string <APP_N1MM_EXCHANGE1: into the 'Look for string' text box and select info1 in the combo "
    "box. You can tell what field to put it in by looking at the contest setup screen for that contest on the "
    "'COLUMN SETUP TAB'. Be sure to only enter the string up to the colon i.e. <APP_N1MM_EXCHANGE1: not "
    "<APP_N1MM_EXCHANGE1:4>");

// The connections made to a text box's text changes (QObject::receivers
// answers only to the box's own class).
struct TextChangeCount : QLineEdit
{
    static int of(const QLineEdit& box) { return (box.*&TextChangeCount::receivers)(SIGNAL(textChanged(QString))); }
};
int textChangeListeners(const QLineEdit& box) { return TextChangeCount::of(box); }

// A window that a pass reads at every record: a plain pointer, cleared when
// the window is destroyed, so that a read costs no guarded pointer's look-up.
template <class W>
class WatchedWindow
{
public:
    WatchedWindow() = default;
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;
    ~WatchedWindow() { QObject::disconnect(gone_); }
    // Watches `w` (or none) from now on, for as long as `context` lives,
    // `gone` called once it is destroyed: true when it is another window
    // than the one watched before.
    template <class Gone>
    bool watch(W* w, QObject* context, Gone gone)
    {
        if (w == w_)
            return false;
        QObject::disconnect(gone_);
        w_ = w;
        if (w)
            gone_ = QObject::connect(w, &QObject::destroyed, context, [this, gone] {
                w_ = nullptr;
                gone();
            });
        return true;
    }
    W* get() const { return w_; }
    W* operator->() const { return w_; }
    explicit operator bool() const { return w_ != nullptr; }

private:
    W* w_ = nullptr;
    QMetaObject::Connection gone_;
};

// What both window-driven passes ask of the window and the main window.
// A pass lets the events run at every record, so that Stop, Escape and the
// operator's typing are answered at once; the boxes it writes at every
// record (its record count, the main window's contact count and recent
// calls) and the score boxes that changed since the last paint are
// repainted only every kPaintMilliseconds (ten times a second: the counts
// are seen to move) and when it ends, and the windows
// that hold them are laid out anew only then, so that a big file is not
// held up by a repaint of those boxes, or a layout of the main window,
// every few records.
template <class Base>
class WindowHost : public Base
{
public:
    static constexpr qint64 kPaintMilliseconds = 100;
    static constexpr int kRecordsPerClockReading = 8;

    // The pass counts the events this program handles from its start.
    explicit WindowHost(ImpADIF* w)
    {
        w_.watch(w, &watcher_, [this] {
            recordCountBox_ = nullptr;
            forgetGoneBoxes();
        });
        recordCountBox_ = w ? w->Text1 : nullptr;
        qApp->installEventFilter(&eventWatch_);
    }
    ~WindowHost() override
    {
        showAll();
        qApp->removeEventFilter(&eventWatch_);
    }
    void processEvents() override
    {
        // The full turns come on the import's own clock, shared with its
        // scoring's turns (adifimport::eventTurnDue: one every 10 ms,
        // within a frame of the screen). Between them the events posted in
        // this program run at the next record while anything may have
        // posted one (the last turn handled events, or a box was written
        // with someone listening to it): what the window and the records'
        // handlers ask of each other is answered at once, and the desktop's
        // input within those 10 ms. With nothing handled and nothing
        // written they run every kRecordsPerClockReading-th record, where
        // the clock is read: an event posted from elsewhere, a full turn or
        // a paint comes at most that many records (a fraction of a
        // millisecond) after its time.
        if (turnedAt_ >= 0 && ++recordsSinceClock_ < kRecordsPerClockReading) {
            if (mayHavePosted_)
                postedTurn();
            return;
        }
        recordsSinceClock_ = 0;
        // The time of the last paint is kept on the pass's own clock.
        if (!clock_.isValid())
            clock_.start();
        const qint64 now = clock_.nsecsElapsed();
        const bool paint = paintedAt_ < 0 || now - paintedAt_ >= kPaintMilliseconds * 1000000;
        if (!paint && !adifimport::eventTurnDue()) {
            postedTurn();
            return;
        }
        if (paint) {
            showPending();
            showAll();
        }
        const qint64 handledBefore = eventsHandled_;
        adifimport::StationBand::turn([] { ui::DoEvents(); });
        mayHavePosted_ = eventsHandled_ != handledBefore;
        adifimport::noteEventTurn();
        turnedAt_ = clock_.nsecsElapsed();
        if (paint) {
            paintedAt_ = turnedAt_;
            hold();
        }
    }
    // A window unloaded meanwhile was closed.
    bool stopRequested() override { return !w_ || w_->StopImport; }
    // The send box is read again only after it changed (at first, and for
    // a main window loaded meanwhile, it is read).
    bool escapeRequested() override
    {
        Kestrion* k = mainWindow();
        if (!k)
            return false;
        if (sendBoxOf_ != mainWindowsSeen_) {
            sendBoxOf_ = mainWindowsSeen_;
            sendBoxChanged_ = true;
            QObject::connect(k->SendBox, &QLineEdit::textChanged, &watcher_, [this] { sendBoxChanged_ = true; });
        }
        if (!sendBoxChanged_)
            return false;
        sendBoxChanged_ = false;
        if (k->SendBox->text() != QLatin1String("ESC"))
            return false;
        k->SendBox->setText(QString());
        RescanRunning = 0;
        return true;
    }
    void showCount(int records) override
    {
        if (recordCountBox_)
            writeCount(recordCountBox_, records);
    }
    const adif::ImportPairs& pairs() override { return w_ ? w_->importPairs() : adif::noImportPairs(); }
    // The held boxes repainted as they stand: at a paint and at the end.
    void showAll()
    {
        writeWaiting();
        for (const Held& held : held_) {
            if (!held.box)
                continue;
            if (held.echo)
                shownAgain(*static_cast<QLineEdit*>(held.box.data()), *held.echo, held.hints);
            held.box->setUpdatesEnabled(true);
        }
        held_.clear();
        textWaitCount_ = 0;
        for (const QPointer<QLayout>& layout : heldLayouts_)
            if (layout) {
                layout->setEnabled(true);
                // Laid out now when a box asked for it meanwhile.
                layout->activate();
            }
        heldLayouts_.clear();
    }

protected:
    // The boxes to hold until the next paint: those written at every record.
    virtual QList<QWidget*> perRecordBoxes() { return {w_ ? w_->Text1 : nullptr}; }
    // What the pass keeps to be shown at a paint, shown now.
    virtual void showPending() {}
    // The connections to the box's text changes that the program makes for
    // the box itself (to show its text well, or this pass's own watch):
    // they read nothing of its numbers.
    virtual int ownListeners(const QLineEdit& box) const
    {
        (void)box;
        return 0;
    }

    // Writes a box written at every record. While the box is held, no
    // screen reader listens and nothing but the box's own connections is
    // told of its changes, the text waits: the box takes it at the next
    // event this program handles (before the event is handled) or at the
    // next paint, whichever comes first, since only those show or read the
    // box. Else it takes the text at once. True when the text waits.
    bool write(QLineEdit* box, const QString& text)
    {
        if (TextWait* wait = heldWaiting(box)) {
            wait->waiting = text;
            wait->waitingCount.reset();
            waitFor();
            return true;
        }
        dropWaiting(box);
        box->setText(text);
        // Those listening may have posted events of their own.
        notePossiblePosts();
        return false;
    }
    // Writes a count into a box written at every record, as write() does;
    // while the count waits, its text is made only when the box takes it.
    void writeCount(QLineEdit* box, int count)
    {
        if (TextWait* wait = heldWaiting(box)) {
            wait->waiting.reset();
            wait->waitingCount = count;
            waitFor();
            return;
        }
        write(box, countText(count));
    }
    // A text that waits for the box is dropped: the box's own text is newer.
    void dropWaiting(const QWidget* box)
    {
        if (TextWait* wait = heldWaiting(box)) {
            wait->waiting.reset();
            wait->waitingCount.reset();
        }
    }
    // Every box takes the text that waits for it.
    void writeWaiting()
    {
        if (!anyWaiting_)
            return;
        anyWaiting_ = false;
        for (size_t i = 0; i < textWaitCount_; ++i) {
            TextWait& wait = textWaits_[i];
            std::optional<QString> text;
            if (wait.waiting)
                text = std::move(*wait.waiting);
            else if (wait.waitingCount)
                text = countText(*wait.waitingCount);
            wait.waiting.reset();
            wait.waitingCount.reset();
            if (text && wait.edit)
                wait.edit->setText(*text);
        }
    }

    // The program's own code ran outside a turn (the boxes' listeners, the
    // call book's look-up): the events it posted run at the next record.
    void notePossiblePosts() { mayHavePosted_ = true; }
    // The main window as the program has it loaded: looked up again only
    // once the one found is unloaded (or gone), so that a pass asks the
    // window registry once, not several times a record.
    Kestrion* mainWindow() const
    {
        Kestrion* k = main_.get();
        if (!k || k->isUnloading()) {
            k = ui::ifLoaded<Kestrion>();
            if (main_.watch(k, &watcher_, [self = const_cast<WindowHost*>(this)] { self->forgetGoneBoxes(); }))
                ++mainWindowsSeen_;
        }
        return k;
    }
    // Counts the main windows found, so that a watch made on one tells
    // whether it was made on the one loaded now.
    int mainWindowsSeen() const { return mainWindowsSeen_; }

    WatchedWindow<ImpADIF> w_;
    QLineEdit* recordCountBox_ = nullptr; // the window's Text1, while it is there

private:
    mutable WatchedWindow<Kestrion> main_;
    mutable int mainWindowsSeen_ = 0;
    // The count as the program writes a number (a blank before it),
    // without the general conversion.
    static QString countText(int count) { return count >= 0 ? u' ' + QString::number(count) : conv::Str(count); }
    // A box's text waits: the boxes take it before the next event.
    void waitFor() { anyWaiting_ = true; }

    // Before every event this program handles, the boxes take their
    // waiting texts; the events are counted.
    class EventWatch : public QObject
    {
    public:
        explicit EventWatch(WindowHost* host) : host_(host) {}
        bool eventFilter(QObject*, QEvent*) override
        {
            ++host_->eventsHandled_;
            host_->writeWaiting();
            return false;
        }

    private:
        WindowHost* host_;
    };

    // A held text box lays out no text for its writes: a box that echoes
    // nothing has no text to lay out, while its text and its change signal
    // are each write's as before, for everything that reads the box meanwhile.
    // It shows its text again, laid out once, when it is repainted. A screen
    // reader reads a box's text as it shows it: with one listening, the boxes
    // show every write.
    // The layout of a held box's window waits too: a label's new text asks
    // for the whole window to be laid out again, which the paint then does
    // once.
    void hold()
    {
        const bool echoHeld = !QAccessible::isActive();
        const QList<QWidget*> boxes = perRecordBoxes();
        for (QWidget* box : boxes)
            if (QLayout* layout = box ? box->window()->layout() : nullptr; layout && layout->isEnabled()) {
                layout->setEnabled(false);
                heldLayouts_ << layout;
            }
        for (QWidget* box : boxes)
            if (box && box->updatesEnabled()) {
                box->setUpdatesEnabled(false);
                Held held{box, std::nullopt, {}};
                auto* edit = qobject_cast<QLineEdit*>(box);
                if (echoHeld && edit && edit->echoMode() == QLineEdit::Normal) {
                    held.echo = edit->echoMode();
                    held.hints = edit->inputMethodHints();
                    edit->setEchoMode(QLineEdit::NoEcho);
                }
                // A box beyond the few kept takes its texts at once.
                if (echoHeld && edit && textChangeListeners(*edit) <= ownListeners(*edit) &&
                    textWaitCount_ < textWaits_.size())
                    textWaits_[textWaitCount_++] = {edit, edit, std::nullopt, std::nullopt};
                held_ << held;
            }
    }
    void postedTurn()
    {
        const qint64 handledBefore = eventsHandled_;
        adifimport::StationBand::turn([] { QCoreApplication::sendPostedEvents(); });
        mayHavePosted_ = eventsHandled_ != handledBefore;
    }
    static void shownAgain(QLineEdit& edit, QLineEdit::EchoMode echo, Qt::InputMethodHints hints)
    {
        edit.setEchoMode(echo);
        edit.setInputMethodHints(hints);
    }

    struct Held
    {
        QPointer<QWidget> box;
        std::optional<QLineEdit::EchoMode> echo; // the text box's own echo, while it echoes nothing
        Qt::InputMethodHints hints;
    };
    QList<Held> held_;
    // A held text box whose texts written wait for an event or the paint,
    // with the text (or the count) that waits. The few boxes written at
    // every record are kept here, in the pass itself, and found by their
    // address alone, so that a write reaches nothing else (the boxes are
    // the two windows' own: a box goes with its window, and its wait then).
    struct TextWait
    {
        const QWidget* box = nullptr;
        QPointer<QLineEdit> edit;
        std::optional<QString> waiting;
        std::optional<int> waitingCount;
    };
    std::array<TextWait, 4> textWaits_;
    size_t textWaitCount_ = 0;
    // The box's wait, when its texts wait, or nullptr.
    TextWait* heldWaiting(const QWidget* box)
    {
        for (size_t i = 0; i < textWaitCount_; ++i)
            if (textWaits_[i].box == box)
                return &textWaits_[i];
        return nullptr;
    }
    // A window went, and its boxes with it: their waits end.
    void forgetGoneBoxes()
    {
        size_t kept = 0;
        for (size_t i = 0; i < textWaitCount_; ++i)
            if (textWaits_[i].edit) {
                if (kept != i)
                    textWaits_[kept] = std::move(textWaits_[i]);
                ++kept;
            }
        for (size_t i = kept; i < textWaitCount_; ++i)
            textWaits_[i] = TextWait{};
        textWaitCount_ = kept;
    }
    QList<QPointer<QLayout>> heldLayouts_; // the held boxes' windows' layouts
    bool anyWaiting_ = false;
    qint64 eventsHandled_ = 0;
    // Something may have posted an event since the last turn.
    bool mayHavePosted_ = true;
    EventWatch eventWatch_{this};
    QElapsedTimer clock_;
    qint64 paintedAt_ = -1; // on clock_, at the end of the last paint's turn
    qint64 turnedAt_ = -1;  // and of the last full turn
    int recordsSinceClock_ = 0;
    int sendBoxOf_ = -1; // the main window whose send box is watched (mainWindowsSeen)
    bool sendBoxChanged_ = true;
    // The context of the pass's watches on boxes and windows: they end
    // before its members.
    mutable QObject watcher_;
};

using WindowUpdateHost = WindowHost<qslupdate::Host>;

// The imports as the window and the main window drive them. The main
// window's recent calls are set at the end as the records left them, and
// at the paints too while anyone sees or hears the list take them (the list
// on the screen, the speech echo, a screen reader): nothing in an import's
// records reads them.
class WindowImportHost : public WindowHost<adifimport::Host>
{
public:
    explicit WindowImportHost(ImpADIF* w) : WindowHost(w)
    {
        if (w) {
            QObject::connect(w->AddNew, &QCheckBox::stateChanged, &ownWatcher_, [this] { addNewChanged_ = true; });
            // The window gone, no record is only a new one.
            QObject::connect(w->AddNew, &QObject::destroyed, &ownWatcher_, [this] { addNewChanged_ = true; });
        }
    }
    ~WindowImportHost() override
    {
        giveSizesBack();
        showPending();
        showRecentCalls();
    }
    // The calls put in the list, then every held box repainted, the score
    // labels with their own sizes again.
    void showEverything()
    {
        giveSizesBack();
        showPending();
        showRecentCalls();
        showAll();
    }
    // The box is read again only after it changed.
    bool onlyNewRecords() override
    {
        if (!addNewChanged_)
            return onlyNew_;
        if (!w_)
            return false;
        onlyNew_ = w_->AddNew->Value() != 0;
        addNewChanged_ = false;
        return onlyNew_;
    }
    bool scoringStopped() override { return w_ && w_->ScoringStop; }
    std::optional<adifimport::CallbookAnswer> callbook(const QString& call) override
    {
        Kestrion* k = mainWindow();
        if (!k || !CallbookReady)
            return std::nullopt;
        // The main window's look-up reads its boxes as they stand.
        writeWaiting();
        QString none;
        k->ClearScreen(none);
        if (AddressF* a = ui::ifLoaded<AddressF>(); a && Module::IsFormVisible(a))
            a->AllText->clear();
        const QString upper = call.toUpper();
        k->CallSign->setText(upper);
        QString how = QStringLiteral("CONTEST");
        k->GetQrz(how);
        notePossiblePosts();
        if (k->CallSign->text() != upper)
            return std::nullopt;
        return adifimport::CallbookAnswer{k->Handle->text(), k->Address->text(), k->Prefix->text(),
                                          k->Entity->text(), k->qth->text(),    k->Text2->text(),
                                          k->Text3->text(),  k->Text4->text()};
    }
    // The count as the box holds it: read again only after someone else
    // changed the box (at first, and for a main window loaded meanwhile, it
    // is read).
    QString contactCount() override
    {
        Kestrion* k = mainWindow();
        if (!k)
            return QString();
        watchCount(*k);
        if (countChanged_) {
            // Someone else wrote the box: its text is newer than one that waits.
            dropWaiting(k->CCount);
            count_ = k->CCount->text();
            countChanged_ = false;
            countNumber_.reset();
        }
        return count_;
    }
    // Only while no one else changed the box since the number was written.
    std::optional<double> contactNumber() override
    {
        Kestrion* k = mainWindow();
        if (!k)
            return std::nullopt;
        watchCount(*k);
        return countChanged_ ? std::nullopt : countNumber_;
    }
    // The count is the box's: at once, or waiting for the box to be read or
    // shown (WindowHost::write); the next record's scoring reads it here.
    void setContactCount(const QString& text) override
    {
        if (Kestrion* k = mainWindow()) {
            watchCount(*k);
            // As the box holds it after everything its change set off.
            count_ = write(k->CCount, text) ? text : k->CCount->text();
            countChanged_ = false;
            countNumber_.reset();
        }
    }
    void setContactNumber(const QString& text, double number) override
    {
        setContactCount(text);
        // A box that took the text otherwise holds a count of its own.
        if (count_ == text)
            countNumber_ = number;
    }
    bool countIsTheBox() override { return true; }
    // Only the newest calls are kept, in a ring: the list shows no more of
    // them.
    void recentCall(const QString& call) override
    {
        recent_[size_t(recentNext_)] = call;
        recentNext_ = (recentNext_ + 1) % recentcalls::kEntries;
        recentKept_ = std::min(recentKept_ + 1, recentcalls::kEntries);
    }

protected:
    void showPending() override
    {
        giveBackSizesOutgrown();
        if (Kestrion* k = mainWindow();
            k && (SpeechOn || QAccessible::isActive() || k->LastCont->isVisible()))
            showRecentCalls();
    }
    // The list takes the calls kept since it last took them.
    void showRecentCalls()
    {
        Kestrion* k = mainWindow();
        if (!k)
            return;
        // The kept calls, oldest first.
        std::deque<QString> calls;
        for (int i = 0; i < recentKept_; ++i)
            calls.push_back(std::move(recent_[size_t((recentNext_ - recentKept_ + i + recentcalls::kEntries) %
                                                     recentcalls::kEntries)]));
        recentKept_ = 0;
        // With speech on, every call is spoken as the list takes it.
        if (SpeechOn || calls.size() < 2) {
            for (const QString& call : calls)
                adifimport::pushRecentCall(*k, call);
        } else {
            adifimport::pushRecentCalls(*k, calls);
        }
    }
    // The count box keeps its number's start in sight (ui::fitNumber), and
    // this host watches it for the writes of others.
    int ownListeners(const QLineEdit& box) const override
    {
        Kestrion* k = mainWindow();
        if (!k || &box != k->CCount)
            return 0;
        static const int fitted = [] {
            QLineEdit probe;
            ui::fitNumber(&probe, 7);
            return textChangeListeners(probe);
        }();
        return fitted + (countOf_ == mainWindowsSeen() ? 1 : 0);
    }
    // The score boxes are written every so many records: one whose text
    // changed since the last paint is held until the next (it is likely to
    // change again), one whose text stayed is not, so that it is not
    // repainted for nothing. Until the first paint after the import began
    // nothing tells them apart: every score box is held until then, else
    // the boxes the scoring writes are repainted at each line it shows.
    QList<QWidget*> perRecordBoxes() override
    {
        QList<QWidget*> boxes = WindowHost::perRecordBoxes();
        Kestrion* k = mainWindow();
        if (!k)
            return boxes;
        boxes << k->CCount << k->LastCont;
        if (scoreOf_ != k) {
            scoreOf_ = k;
            scoreShown_.clear();
            for (QWidget* box : {static_cast<QWidget*>(k->TotalPoints), static_cast<QWidget*>(k->PPower),
                                 static_cast<QWidget*>(k->PMult), static_cast<QWidget*>(k->PWM),
                                 static_cast<QWidget*>(k->TotalMult), static_cast<QWidget*>(k->Bonus),
                                 static_cast<QWidget*>(k->TotalScore), static_cast<QWidget*>(k->MCont),
                                 static_cast<QWidget*>(k->NovTec), static_cast<QWidget*>(k->CQZ),
                                 static_cast<QWidget*>(k->ITUZ), static_cast<QWidget*>(k->MultParts)})
                if (box)
                    scoreShown_.push_back({box, std::nullopt});
            keepSizes(*k);
        }
        for (ScoreBox& score : scoreShown_) {
            if (!score.box)
                continue;
            QString now = shownText(*score.box);
            if (now != score.text) {
                boxes << score.box;
                score.text = std::move(now);
            }
        }
        return boxes;
    }

private:
    static QString shownText(const QWidget& box)
    {
        if (const auto* label = qobject_cast<const QLabel*>(&box))
            return label->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(&box))
            return edit->text();
        return QString();
    }
    // The score labels keep the sizes the main window gave them as the
    // import began: a label's new text otherwise has the whole window laid
    // out again at the next paint, though its number fits where it is. A
    // label whose text needs more room takes its own size back at the next
    // paint, before it is shown, and the window is laid out for it then, as
    // for any label; all of them take theirs back when the import ends.
    void keepSizes(Kestrion& k)
    {
        QLayout* layout = k.layout();
        if (!layout || !layout->isEnabled())
            return;
        // The sizes kept are those of the window laid out as it stands.
        layout->activate();
        for (const ScoreBox& score : scoreShown_) {
            auto* label = qobject_cast<QLabel*>(score.box.data());
            if (!label || label->wordWrap() || !label->isVisible() || label->minimumSize() == label->maximumSize())
                continue;
            keptSizes_.push_back({label, label->minimumSize(), label->maximumSize()});
            label->setFixedSize(label->size());
        }
    }
    void giveBackSizesOutgrown()
    {
        for (auto kept = keptSizes_.begin(); kept != keptSizes_.end();) {
            QLabel* label = kept->label;
            const QSize needed = label ? label->sizeHint() : QSize();
            if (label && needed.width() <= label->width() && needed.height() <= label->height()) {
                ++kept;
                continue;
            }
            giveSizeBack(*kept);
            kept = keptSizes_.erase(kept);
        }
    }
    void giveSizesBack()
    {
        for (KeptSize& kept : keptSizes_)
            giveSizeBack(kept);
        keptSizes_.clear();
    }
    struct KeptSize
    {
        QPointer<QLabel> label;
        QSize minimum, maximum; // its own
    };
    static void giveSizeBack(const KeptSize& kept)
    {
        if (kept.label) {
            kept.label->setMinimumSize(kept.minimum);
            kept.label->setMaximumSize(kept.maximum);
        }
    }
    void watchCount(Kestrion& k)
    {
        if (countOf_ == mainWindowsSeen())
            return;
        countOf_ = mainWindowsSeen();
        countChanged_ = true;
        QObject::connect(k.CCount, &QLineEdit::textChanged, &ownWatcher_, [this] { countChanged_ = true; });
    }

    // The main window's score boxes, each with its text at the last paint
    // (none before the first).
    struct ScoreBox
    {
        QPointer<QWidget> box;
        std::optional<QString> text;
    };
    std::vector<ScoreBox> scoreShown_;
    QPointer<Kestrion> scoreOf_;
    std::vector<KeptSize> keptSizes_; // the score labels that keep their sizes
    // The newest calls, not yet in the list: recentKept_ of them, the
    // newest just before recentNext_.
    std::array<QString, recentcalls::kEntries> recent_;
    int recentNext_ = 0;
    int recentKept_ = 0;
    int countOf_ = -1; // the main window whose count box is watched (mainWindowsSeen)
    QString count_;
    bool countChanged_ = true;
    std::optional<double> countNumber_; // the number count_ was written from
    bool onlyNew_ = false;
    bool addNewChanged_ = true;
    // The context of this host's own watches: they end before its members.
    QObject ownWatcher_;
};

// One import at a time: set while one runs.
class RunningImport
{
public:
    explicit RunningImport(ImpADIF* w) : w_(w) { w_->ImportRunning = true; }
    ~RunningImport()
    {
        if (w_)
            w_->ImportRunning = false;
    }

private:
    QPointer<ImpADIF> w_;
};

// Runs an import on the open log with table Country of PREFIX.MDB (an
// empty table when it cannot be opened: nothing is looked up there). The
// input is taken once the log, the table and the mark are ready, so that a
// file is read meanwhile; the mark names `file`, the file name the input
// was read by.
adifimport::Result runImport(ImpADIF* w, const QString& file, const std::function<QByteArray()>& takeInput,
                             const adifimport::Config& config)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    adifimport::Result failed;
    failed.end = adifimport::End::Failed;
    std::unique_ptr<platform::Database> log;
    try {
        log = std::make_unique<platform::Database>(platform::resolveCase(k ? k->UsingDataBase->text() : QString()));
    } catch (const std::exception& e) {
        failed.error = QString::fromUtf8(e.what());
        // The working copy still shows what was read.
        takeInput();
        return failed;
    }
    prefix::PrefixTable countries;
    try {
        countries.open(QStringLiteral("PREFIX.MDB"));
    } catch (const std::exception&) {
    }
    WindowImportHost host(w);
    // A file's import leaves its mark while it runs, so that the next start
    // can tell what an import broken off by the end of the program kept.
    struct Marking
    {
        bool on = false;
        ~Marking()
        {
            if (on)
                importmark::remove();
        }
    } marking;
    if (!config.firstRecordOnly) {
        importmark::Mark m;
        m.log = k ? k->UsingDataBase->text() : QString();
        m.file = file;
        try {
            m.before = log->openSnapshot(QStringLiteral("SELECT count(*) FROM LOG")).field(0).toInt();
        } catch (const platform::RuntimeError&) {
        }
        m.started = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        marking.on = importmark::write(m);
    }
    const QByteArray input = takeInput();
    // The records are scored on their own bands and frequencies, which pass
    // through the station's current ones; a file's import keeps the
    // station's for its turns of the event loop and gives them back at its
    // end, so that a contact typed meanwhile or after it is stored where the
    // station is, not on the band of the record being scored. A contact
    // another program logs (a datagram) was worked where the station is:
    // its frequency stays.
    std::optional<adifimport::StationBand> station;
    if (!config.firstRecordOnly)
        station.emplace();
    const adifimport::Result result = adifimport::run(
        input, *log, countries, config, adifimport::programSettings(k ? k->ContestCombo->Text() : QString()), host);
    host.showEverything();
    countries.close();
    log->close();
    // A write that failed part way leaves records scored that the log does
    // not hold (the run reads and scores ahead of its store): the score, the
    // worked multipliers and the recent calls are counted again from the
    // log as it is, without writing a record.
    if (result.end == adifimport::End::Failed && result.scored > result.stored && (k = ui::ifLoaded<Kestrion>()))
        k->ContestInit(QString::fromLatin1(rescan::kReadOnly));
    // A run that ended early may have scored a record it did not store.
    if (result.end != adifimport::End::Done)
        adifimport::forgetRuleBookTally();
    if (result.stored > 0 && (k = ui::ifLoaded<Kestrion>()))
        adifimport::showRuleBookScore(*k);
    return result;
}

bool fileFound(const QString& name)
{
    const QFileInfo info(platform::resolveCase(name));
    return !name.isEmpty() && info.exists() && info.isFile();
}

} // namespace

ImpADIF::ImpADIF()
{
    setObjectName(QStringLiteral("ImpADIF"));
    setWindowTitle(QStringLiteral("Import ADIF File"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    setFixedSize(ui::toPixels(6690), ui::toPixels(7155));

    Label3 = lookupui::label(this, "Label3", QStringLiteral("Please Wait"));
    QFont big = Label3->font();
    big.setPointSize(24);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    lookupui::place(Label3, 1815, 135, 3615, 855);
    Label3->hide();

    Command2 = lookupui::button(this, "Command2", QStringLiteral("File:"));
    lookupui::place(Command2, 240, 1200, 975, 375);
    FlName = lookupui::textBox(this, "FlName", QStringLiteral("File name"));
    lookupui::place(FlName, 1305, 1200, 4575, 375);

    // The caption ends where the count box begins: the box is repainted
    // every few records during an import, the caption is not.
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Record:"));
    lookupui::place(Label1, 240, 1800, 720, 255);
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Record:"));
    lookupui::place(Text1, 960, 1800, 1095, 375);
    AddNew = lookupui::checkBox(this, "AddNew", QStringLiteral("Only add records that do not already exist"));
    lookupui::place(AddNew, 2160, 1680, 4335, 375);
    UpdateCB = lookupui::checkBox(this, "UpdateCB", QStringLiteral("Only update existing records with QSL Info"));
    lookupui::place(UpdateCB, 2160, 2040, 4335, 375);

    Label6 = lookupui::label(this, "Label6", QStringLiteral("Special Import Instrutions"));
    lookupui::place(Label6, 600, 2760, 3735, 255);
    Label4 = lookupui::label(this, "Label4", QStringLiteral("Look for String"));
    lookupui::place(Label4, 600, 3120, 3735, 255);
    Label5 = lookupui::label(this, "Label5", QStringLiteral("Put data Here"));
    lookupui::place(Label5, 4800, 3120, 1335, 255);

    QLineEdit** texts[] = {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7};
    ui::ComboBox** combos[] = {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6};
    const int tops[] = {3360, 3840, 4320, 4800, 5280, 5760};
    for (int k = 0; k < 6; ++k) {
        auto* box = lookupui::textBox(this, "", QStringLiteral("Look for String %1").arg(k + 1));
        box->setObjectName(QStringLiteral("Text%1").arg(k + 2));
        lookupui::place(box, 600, tops[k], 3735, 375);
        auto* combo = new ui::ComboBox(this);
        combo->setObjectName(QStringLiteral("Combo%1").arg(k + 1));
        combo->setAccessibleName(QStringLiteral("Put data Here %1").arg(k + 1));
        combo->setEditable(true);
        for (const char* f : adif::pairFieldChoices())
            combo->AddItem(QString::fromLatin1(f));
        combo->setText(QString());
        lookupui::place(combo, 4800, tops[k], 1335, 375);
        *texts[k] = box;
        *combos[k] = combo;
        lookFor_[k] = box;
        columns_[k] = combo;
        // Any change of a pair, typed or set from code, is read at the next record.
        connect(box, &QLineEdit::textChanged, this, [this] { pairs_.reset(); });
        connect(combo, &QComboBox::currentTextChanged, this, [this] { pairs_.reset(); });
        connect(combo, &QComboBox::editTextChanged, this, [this] { pairs_.reset(); });
    }

    Command1 = lookupui::button(this, "Command1", QStringLiteral("Import"));
    lookupui::place(Command1, 240, 6480, 1455, 495);
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Edit File"));
    lookupui::place(Command3, 1800, 6480, 1455, 495);
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Quick Help"));
    lookupui::place(Command4, 3360, 6480, 1455, 495);
    CloseF = lookupui::button(this, "CloseF", QStringLiteral("Close"));
    lookupui::place(CloseF, 4920, 6480, 1455, 495);

    // Tab order: the file name first, then top to bottom.
    QWidget* order[] = {FlName, Command2, Text1, AddNew, UpdateCB, Text2, Combo1, Text3, Combo2, Text4, Combo3,
                        Text5, Combo4, Text6, Combo5, Text7, Combo6, Command1, Command3, Command4, CloseF};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &ImpADIF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ImpADIF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ImpADIF::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ImpADIF::Command4_Click);
    connect(CloseF, &QPushButton::clicked, this, &ImpADIF::CloseF_Click);
    connect(AddNew, &ui::CheckBox::Click, this, &ImpADIF::AddNew_Click);
    connect(UpdateCB, &ui::CheckBox::Click, this, &ImpADIF::UpdateCB_Click);

    watched_ = {Command1, Command2, CloseF, FlName};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

ImpADIF::~ImpADIF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
    // The pair boxes go after this window's members: their changes no longer reach it.
    for (size_t k = 0; k < lookFor_.size(); ++k) {
        lookFor_[k]->disconnect(this);
        columns_[k]->disconnect(this);
    }
}

void ImpADIF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    StopImport = false;
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k && k->ContestCombo->Text().toUpper().contains(QLatin1String("FIELD DAY"))) {
        Text2->setText(QStringLiteral("<APP_N1MM_EXCHANGE1:"));
        Combo1->setText(QStringLiteral("Info"));
    }
}

void ImpADIF::Form_Unload(int& cancel)
{
    (void)cancel;
    ui::DoEvents();
    StopImport = true;
    lookupui::setMenuTick("ImpAdifF", false);
}

void ImpADIF::UnloadMe() { ui::unload(this); }

const adif::ImportPairs& ImpADIF::importPairs() const
{
    if (!pairs_) {
        adif::ImportPairs pairs;
        for (size_t k = 0; k < pairs.size(); ++k)
            pairs[k] = {lookFor_[k]->text(), columns_[k]->Text()};
        pairs_ = pairs;
    }
    return *pairs_;
}

void ImpADIF::AddNew_Click()
{
    if (AddNew->Value() == 1)
        UpdateCB->setValue(0);
}

void ImpADIF::UpdateCB_Click()
{
    if (UpdateCB->Value() == 1)
        AddNew->setValue(0);
}

void ImpADIF::Command1_Click()
{
    // One import at a time: a press during a run (which lets events through)
    // is refused.
    if (ImportRunning)
        return;
    const QString file = FlName->text();
    QString question;
    if (AddNew->Value() == 1)
        question = QStringLiteral("Do you want to import ONLY NEW RECORDS from ") + file + QStringLiteral("?");
    else if (UpdateCB->Value() == 1)
        question = QStringLiteral("Do you want to only UPDATE existing records using the file named ") + file +
                   QStringLiteral("? This assumes the file has an entry such as <QSL_RCVD:1>");
    else
        question = QStringLiteral("Do you want to import ALL RECORDS including ones that already exist from ") + file +
                   QStringLiteral("?");
    StopImport = false;
    ScoringStop = false;
    SpeechEcho(question + QStringLiteral(" Enter Y or N"));
    if (ui::msgBox(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    if (file.isEmpty()) {
        SpeechEcho(QStringLiteral("Please enter a file name"));
        ui::msgBox(QStringLiteral("Please enter a file name."));
        return;
    }
    if (!fileFound(file)) {
        SpeechEcho(QStringLiteral("Can not find file"));
        ui::msgBox(QStringLiteral("Can not find file. "));
        return;
    }
    QPointer<ImpADIF> self(this);
    if (UpdateCB->Value() == 1) {
        {
            RunningImport running(this);
            UpdateFile(QString());
        }
        if (self)
            self->importWaitingDatagrams();
    } else {
        AddNewFile(QString());
    }
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->ReFresh2(QString());
    filewindow::refreshSharedLog();
}

void ImpADIF::Command2_Click()
{
    ChooserPending = kFalse;
    Directory* chooser = ui::form<Directory>();
    chooser->Show();
    chooser->FSource->setText(QStringLiteral("ADI"));
}

void ImpADIF::Command3_Click() { filewindow::editFile(FlName->text()); }

void ImpADIF::Command4_Click() { ui::msgBox(kQuickHelp); }

void ImpADIF::CloseF_Click()
{
    QPointer<ImpADIF> self(this);
    ui::DoEvents();
    if (!self)
        return;
    StopImport = true;
    ui::DoEvents();
    ui::PauseWithEvents(1);
    if (self)
        ui::unload(self.data());
}

// A file read by threads of its own, each into its own part of one buffer
// through the one open file, from the moment the import begins: the
// import's thread makes the window and the log ready meanwhile and waits
// for the parts when it takes the text. The text is the file's bytes up to
// its end when it is taken, as a whole read then gives them: what was added
// meanwhile is read after the parts, and a file that came out shorter than
// it was, or is shorter now, is read again from its start.
class ImpADIF::InputRead
{
public:
    InputRead(QByteArray text, const QString& fileName) : fileName_(fileName), text_(std::move(text)) {}
    InputRead(const QString& path, const QString& fileName) : fileName_(fileName), file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            return;
        opened_ = true;
        // An empty file, one that is no file of the disk and one too long
        // to be read in parts are read whole when the text is taken.
        const qint64 size = file_.size();
        if (file_.handle() < 0 || size <= 0 || size > qint64(std::numeric_limits<qsizetype>::max() / 2))
            return;
        text_ = QByteArray(qsizetype(size), Qt::Uninitialized);
        // A part for every kPartBytes, up to kParts of them.
        parts_ = int(std::clamp<qint64>(size / kPartBytes, 1, kParts));
        for (int k = 0; k < parts_; ++k) {
            Part& part = part_[size_t(k)];
            part.at = size * k / parts_;
            part.length = size * (k + 1) / parts_ - part.at;
            part.reader = std::thread([this, &part, data = text_.data()] {
                part.read = readAt(data + part.at, part.at, part.length);
            });
        }
    }
    ~InputRead() { join(); }
    InputRead(const InputRead&) = delete;
    InputRead& operator=(const InputRead&) = delete;

    // The window's file name as the reading began.
    const QString& fileName() const { return fileName_; }

    QByteArray take()
    {
        if (!opened_)
            return text_;
        if (parts_ == 0)
            return file_.readAll();
        join();
        // The parts may all have been read before the file was cut short.
        const bool whole = std::all_of(part_.begin(), part_.begin() + parts_,
                                       [](const Part& part) { return part.read == part.length; });
        if (!whole || file_.size() < text_.size()) {
            file_.seek(0);
            return file_.readAll();
        }
        file_.seek(text_.size());
        text_ += file_.readAll();
        return text_;
    }

private:
    static constexpr int kParts = 3;
    static constexpr qint64 kPartBytes = 1 << 20;

    struct Part
    {
        qint64 at = 0;
        qint64 length = 0;
        qint64 read = -1;
        std::thread reader;
    };

    void join()
    {
        for (Part& part : part_)
            if (part.reader.joinable())
                part.reader.join();
    }

    // The bytes read into `to` from `at` on: `length` of them unless the
    // file ends before, or -1 when the file cannot be read.
    qint64 readAt(char* to, qint64 at, qint64 length) const
    {
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::pread(file_.handle(), to + done, size_t(length - done), off_t(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }

    QString fileName_;
    QFile file_;
    bool opened_ = false;
    QByteArray text_;
    std::array<Part, kParts> part_;
    int parts_ = 0;
};

std::unique_ptr<ImpADIF::InputRead> ImpADIF::readInput(const QString& text)
{
    const QString name = FlName->text();
    if (!text.isEmpty() || name.isEmpty())
        return std::make_unique<InputRead>(text.toUtf8(), name);
    return std::make_unique<InputRead>(platform::resolveCase(name), name);
}

QByteArray ImpADIF::importInput(InputRead& reading)
{
    removeOldWorkingCopy();
    return reading.take();
}

void ImpADIF::removeOldWorkingCopy()
{
    // Earlier versions left an upper-cased copy of the last file imported
    // beside the program; nothing reads it, and the operator's file stays
    // the only copy of what it holds.
    const QString old = platform::resolveCase(QStringLiteral("ADIFXXX.ADI"));
    if (QFileInfo(old).isFile())
        QFile::remove(old);
}

adifimport::Result ImpADIF::AddNewFile(const QString& text)
{
    if (ImportRunning) {
        adifimport::Result refused;
        refused.end = adifimport::End::Refused;
        return refused;
    }
    QPointer<ImpADIF> self(this);
    const adifimport::Result result = addNewRecords(text);
    if (self)
        self->importWaitingDatagrams();
    return result;
}

void ImpADIF::importWaitingDatagrams()
{
    QPointer<ImpADIF> self(this);
    while (self && !self->ImportRunning && !self->pendingDatagrams_.isEmpty())
        self->importDatagramOrFile(self->pendingDatagrams_.takeFirst(), true);
}

adifimport::Result ImpADIF::addNewRecords(const QString& text)
{
    adifimport::Result refused;
    refused.end = adifimport::End::Refused;
    QPointer<ImpADIF> self(this);
    RunningImport running(this);
    const bool textInput = !text.isEmpty();
    const std::unique_ptr<InputRead> reading = readInput(text);
    if (!textInput) {
        Label3->show();
        ui::DoEvents();
        if (!self)
            return refused;
    }
    const adifimport::Result result =
        runImport(this, reading->fileName(), [&] { return importInput(*reading); }, adifimport::newRecordsImport());
    if (result.end == adifimport::End::Stopped || result.end == adifimport::End::Escaped || !self)
        return result;
    Label3->hide();
    if (!textInput && !Module::IsFormVisible<AutoADIFImport>())
        ui::msgBox(result.end == adifimport::End::Failed
                       ? QStringLiteral("The import could not be completed. ") + result.error
                       : adifimport::closingMessage(result));
    return result;
}

adifimport::Result ImpADIF::ImportFile(const QString& text)
{
    adifimport::Result refused;
    refused.end = adifimport::End::Refused;
    const bool network = text.toUpper().contains(QLatin1String("<CALL"));
    // A datagram's text never starts a file import.
    if (!network && !text.isEmpty())
        return refused;
    if (ImportRunning) {
        if (!network)
            return refused;
        pendingDatagrams_ << text;
        refused.end = adifimport::End::Queued;
        return refused;
    }
    QPointer<ImpADIF> self(this);
    const adifimport::Result result = importDatagramOrFile(text, network);
    if (self)
        self->importWaitingDatagrams();
    return result;
}

adifimport::Result ImpADIF::importDatagramOrFile(const QString& text, bool network)
{
    QPointer<ImpADIF> self(this);
    RunningImport running(this);
    const std::unique_ptr<InputRead> reading = readInput(network ? text : QString());
    Kestrion* k = ui::ifLoaded<Kestrion>();
    bool tabSwitched = false;
    if (k && k->SSTab1->currentIndex() == 0) {
        tabSwitched = true;
        k->SSTab1->setCurrentIndex(2);
        ui::form<InpScreen>()->Show();
    }
    Label3->show();
    ui::DoEvents();
    if (!self) {
        adifimport::Result stopped;
        stopped.end = adifimport::End::Stopped;
        return stopped;
    }
    QByteArray input;
    adifimport::Result result =
        runImport(this, reading->fileName(), [&] { return input = importInput(*reading); },
                  adifimport::fullImport(network));
    if (result.end == adifimport::End::Stopped || result.end == adifimport::End::Escaped || !self)
        return result;

    // One contact sent by a logging program only adds a record, which the
    // run has scored already: the log view takes it in at its end, and the
    // log is not loaded again.
    const bool oneAdded = network && result.end == adifimport::End::Done && result.stored == 1 && result.scored == 1
                          && result.records == 1;
    k = ui::ifLoaded<Kestrion>();
    if (k && oneAdded)
        k->followAddedContacts();
    else if (k)
        k->ReFresh2(QString());
    Label3->hide();
    if (!network && !Module::IsFormVisible<AutoADIFImport>())
        ui::msgBox(result.end == adifimport::End::Failed
                       ? QStringLiteral("The import could not be completed. ") + result.error
                       : adifimport::closingMessage(result));
    if (network) {
        adif::Reader reader(input);
        adif::ReadRecord sent;
        const QString said = adifimport::sentContactMessage(
            result, reader.next(sent) ? sent.value(u"CALL").trimmed().toUpper() : QString());
        if (!said.isEmpty()) {
            ui::msgBox(said);
            if (!self)
                return result;
        }
    }
    // The log, its set-up and its score loaded afresh. A log that the import
    // alone filled belongs to the contest open now.
    if ((k = ui::ifLoaded<Kestrion>())) {
        if (result.stored > 0) {
            try {
                platform::Database log(platform::resolveCase(k->UsingDataBase->text()));
                logdb::keepContestStamp(log, k->ContestCombo->Text() + u'@' + k->Operator->text().left(1), true);
            } catch (const platform::RuntimeError&) {
                // The log keeps no stamp; its contest is the one open when it is next opened.
            }
        }
        if (!oneAdded) {
            QString reload;
            k->UseDB(reload);
            NewLogCreated = 0;
            k->Command11_Click(0);
        }
    }
    InpScreen* entry = nullptr;
    if (network && Ft8QrzLookup != 0 && result.stored > 0 && (k = ui::ifLoaded<Kestrion>())) {
        adif::Reader reader(input);
        adif::ReadRecord first;
        // The imported call itself goes to the call book.
        if (reader.next(first))
            k->HandOffCall(first.value(u"CALL").trimmed().toUpper(), -1);
    }
    if ((entry = ui::ifLoaded<InpScreen>()) && Module::IsFormVisible(entry))
        entry->ECall->setFocus();
    if (tabSwitched && (k = ui::ifLoaded<Kestrion>())) {
        k->SSTab1->setCurrentIndex(0);
        if ((entry = ui::ifLoaded<InpScreen>()))
            entry->hide();
    }
    return result;
}

void ImpADIF::UpdateFile(const QString& text)
{
    (void)text;
    QPointer<ImpADIF> self(this);
    QFile exceptions(platform::resolveCase(QStringLiteral("ADIEXECP.ADI")));
    const bool exceptionsOpen = exceptions.open(QIODevice::WriteOnly | QIODevice::Truncate);

    Kestrion* main = ui::ifLoaded<Kestrion>();
    std::unique_ptr<platform::Database> log;
    try {
        log = std::make_unique<platform::Database>(
            platform::resolveCase(main ? main->UsingDataBase->text() : QString()));
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("The log could not be opened. ") + QString::fromUtf8(e.what()));
        return;
    }
    ui::DoEvents();
    if (!self)
        return;
    Label3->show();
    ui::DoEvents();
    if (!self)
        return;

    // An input that cannot be read imports nothing; the working copy shows
    // what was read.
    QByteArray input;
    QFile in(platform::resolveCase(FlName->text()));
    if (in.open(QIODevice::ReadOnly))
        input = in.readAll();
    in.close();
    removeOldWorkingCopy();

    WindowUpdateHost host(this);
    const qslupdate::Result result =
        qslupdate::run(input, *log, exceptionsOpen ? &exceptions : nullptr, host);
    host.showAll();
    exceptions.close();
    log->close();
    switch (result.end) {
    case qslupdate::End::Stopped:
        return;
    case qslupdate::End::Escaped:
        if (self)
            self->Label3->hide();
        return;
    case qslupdate::End::Done:
        break;
    }
    ui::msgBox(qslupdate::closingMessage(result));
    if (!self)
        return;
    Label3->hide();
    MessageText = QStringLiteral("Update is complete. ");
    ui::unload(this);
}

void ImpADIF::Control_MouseDown(const QString& name, int button)
{
    if (!SpeechOn)
        return;
    if (name == QLatin1String("FlName")) {
        const QString spelled = filewindow::spelledFileName(FlName->text());
        if (!spelled.isEmpty())
            SpeechEcho(spelled);
        return;
    }
    if (button != 2)
        return;
    if (name == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Import"));
    else if (name == QLatin1String("Command2"))
        SpeechEcho(QStringLiteral("File"));
    else if (name == QLatin1String("CloseF"))
        SpeechEcho(QStringLiteral("Close"));
}

bool ImpADIF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        Control_MouseDown(watched->objectName(), ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    return ui::Form::eventFilter(watched, event);
}
