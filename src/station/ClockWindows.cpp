/*
 * Builds the two clock windows and ties them to the main window's clock, the speech output and a
 * position file. TimeF gives both segment clocks the same pair of time sources and turns one of
 * them to UTC when the form loads. UTCForm fills its five lists from the main window's date and
 * time once, at load; after that they hold what the operator chose, and DateText and TimeText read
 * them back. An event filter in each window turns focus changes, and in UTCForm right clicks too,
 * into handler calls that speak only while speech is on.
 */
#include "station/ClockWindows.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "maps/world/WorldMap.h"
#include "platform/Errors.h"
#include "segdial/SegdialAX.h"
#include "speech/SpeechState.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QMouseEvent>

using lookupui::place;

namespace {

// A step whose failure is passed over: these windows report no error.
template <class F> void quietly(F&& f)
{
    // Only platform::RuntimeError is passed over; any other exception still reaches the caller.
    // Whatever f did before it threw stays done.
    try {
        f();
    } catch (const platform::RuntimeError&) {
    }
}

// Reads the captions the main window is showing instead of working out a time, so both windows
// agree with it. Without a loaded main window the result is empty, and UTCForm then opens with
// five empty texts.
QString mainClock(bool date)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return QString();
    return date ? k->GMTdate->Caption() : k->GMT->Caption();
}

// Pads a single character so that it matches the zero-filled list entries: 7 becomes 07, while 12
// and an empty text come back unchanged.
QString twoDigits(const QString& part) { return part.size() == 1 ? QStringLiteral("0") + part : part; }

} // namespace

// ---- TimeF ----

TimeF::TimeF()
{
    setObjectName(QStringLiteral("TimeF"));
    setWindowTitle(QStringLiteral("Time"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, palette().color(QPalette::Light));
    setPalette(black);
    setAutoFillBackground(true);
    Label2 = lookupui::label(this, "Label2", QStringLiteral(" UTC:"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Local:"));
    // Made local first: the local clock comes first in the tab order.
    SegdialAX1 = new Segdial::SegdialAX(this);
    SegdialAX1->setObjectName(QStringLiteral("SegdialAX1"));
    SegdialAX1->setAccessibleName(QStringLiteral("Local time"));
    SegdialAX2 = new Segdial::SegdialAX(this);
    SegdialAX2->setObjectName(QStringLiteral("SegdialAX2"));
    SegdialAX2->setAccessibleName(QStringLiteral("UTC time"));
    // Each clock gets both sources, UTC first and local second; which one it shows is settled by
    // setUTCtime in Form_Load. Reading through ui::clock() keeps them on the program's own clock.
    for (Segdial::SegdialAX* c : {SegdialAX1, SegdialAX2}) {
        c->setTimeSources([] { return ui::clock().utcNow(); }, [] { return ui::clock().now(); });
        c->installEventFilter(this);
    }
    for (QLabel* l : {Label1, Label2})
        l->setPalette(black);
    // Places and sizes are in twips. The UTC row is on top (120) and the local row below it (720),
    // the reverse of the tab order.
    place(Label2, 120, 240, 495, 375);
    place(SegdialAX2, 720, 120, Segdial::SegdialAX::WidthTwips, Segdial::SegdialAX::HeightTwips);
    place(Label1, 120, 840, 615, 375);
    place(SegdialAX1, 720, 720, Segdial::SegdialAX::WidthTwips, Segdial::SegdialAX::HeightTwips);
    setTabOrder(SegdialAX1, SegdialAX2);
    resize(ui::toPixels(3210), ui::toPixels(1305));
}

TimeF::~TimeF()
{
    // The clocks are children and are destroyed only after the TimeF part of this object is gone.
    // Taking the filter off first keeps their last events from coming back to a half-destroyed
    // form.
    for (Segdial::SegdialAX* c : {SegdialAX1, SegdialAX2})
        c->removeEventFilter(this);
}

void TimeF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    quietly([&] {
        posfile::Reader pos(QStringLiteral("TimeF.Pos"));
        // The order of the two tests matters: placeByRuleA takes its values from the reader first,
        // so the next number is the height, which Form_Unload writes third. A file that ends
        // before it leaves the built height, and a stored 0 or -5 becomes 1.
        if (posfile::placeByRuleA(*this, pos) && !pos.atEnd())
            setHeight(std::max(1, static_cast<int>(pos.number())));
    });
    // Stands outside the guarded step, so the clock is turned to UTC even when the position file
    // could not be read.
    SegdialAX2->setUTCtime(true);
}

void TimeF::Form_Unload(int&)
{
    // A position that cannot be written must not stop the close, because the menu tick below has
    // to go off as well.
    quietly([&] {
        posfile::write(QStringLiteral("TimeF.Pos"),
                       {posfile::singleText(Top()), posfile::singleText(Left()), posfile::singleText(Height())});
    });
    lookupui::setMenuTick("LCDtime", false);
}

void TimeF::UnloadMe() { ui::unload(this); }

void TimeF::SegdialAX1_GotFocus()
{
    if (!SpeechOn)
        return;
    SpeechEcho(QStringLiteral("   "));
    SpeechEcho(QStringLiteral("Local time = ") + ui::clock().now().time().toString(QStringLiteral("HH:mm:ss")));
}

void TimeF::SegdialAX2_GotFocus()
{
    if (!SpeechOn)
        return;
    SpeechEcho(QStringLiteral("   "));
    // Speaks the main window's caption, not the segment clock's own source. With no main window
    // loaded, only the prefix is spoken.
    SpeechEcho(QStringLiteral("U T C time = ") + mainClock(false));
}

bool TimeF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == SegdialAX1)
            SegdialAX1_GotFocus();
        else if (watched == SegdialAX2)
            SegdialAX2_GotFocus();
    }
    // The event goes on to the base filter after speaking, so the clock still gets its focus.
    return ui::Form::eventFilter(watched, event);
}

// ---- UTCForm ----

UTCForm::UTCForm()
{
    setObjectName(QStringLiteral("UTCForm"));
    setWindowTitle(QStringLiteral("UTC Time"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral(" Month        Day             Year"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("   Hour         Minute"));
    // Makes one list with the numbers from..to, filled with zeros to the given width: month 1 with
    // two digits becomes 01. The click handler captures c by value because the local pointer is
    // gone when it runs.
    const auto list = [this](const char* name, const char* accessible, int from, int to, int digits) {
        auto* c = new ui::ComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(QString::fromLatin1(accessible));
        for (int v = from; v <= to; ++v)
            c->AddItem(QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')));
        c->installEventFilter(this);
        connect(c, &ui::ComboBox::Click, this, [this, c] { List_Click(c); });
        return c;
    };
    // Made in their tab order: year, day, month, Close, hour, minute, Gray Line.
    UTCYear = list("UTCYear", "Year", 2000, 2030, 4);
    UTCYear->AddItem(QStringLiteral("2040"));
    UTCYear->AddItem(QStringLiteral("2050"));
    UTCDay = list("UTCDay", "Day", 1, 31, 2);
    UTCMonth = list("UTCMonth", "Month", 1, 12, 2);
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    UTCHour = list("UTCHour", "Hour", 0, 23, 2);
    UTCMin = list("UTCMin", "Minute", 0, 59, 2);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Gray Line"));
    for (QPushButton* b : {Command1, Command2})
        b->installEventFilter(this);
    place(Label1, 240, 120, 2415, 255);
    place(UTCMonth, 240, 360, 615, 315);
    place(UTCDay, 960, 360, 615, 315);
    place(UTCYear, 1680, 360, 1095, 315);
    place(Label2, 720, 840, 1455, 255);
    place(UTCHour, 720, 1080, 615, 315);
    place(UTCMin, 1560, 1080, 615, 315);
    place(Command2, 240, 1680, 1215, 375);
    place(Command1, 1680, 1680, 1095, 375);
    setTabOrder(UTCYear, UTCDay);
    setTabOrder(UTCDay, UTCMonth);
    setTabOrder(UTCMonth, Command1);
    setTabOrder(Command1, UTCHour);
    setTabOrder(UTCHour, UTCMin);
    setTabOrder(UTCMin, Command2);
    resize(ui::toPixels(2880), ui::toPixels(2070));
    connect(Command1, &QPushButton::clicked, this, &UTCForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &UTCForm::Command2_Click);
}

UTCForm::~UTCForm()
{
    // The element type is spelled out because the lists and the buttons have different pointer
    // types, from which the compiler could deduce no common one.
    for (QWidget* w : std::initializer_list<QWidget*>{UTCYear, UTCDay, UTCMonth, UTCHour, UTCMin, Command1, Command2})
        w->removeEventFilter(this);
}

void UTCForm::Form_Load()
{
    if (ShuttingDown)
        return;
    quietly([&] { Module1::SetTopMost(this, -1); });
    const QString date = mainClock(true);
    // Cuts the date at its slashes: 7/4/2024 gives month 7, rest 4/2024, day 4 and year 2024.
    // Without a slash the whole text counts as the month, and day and year stay empty.
    const qsizetype slash = date.indexOf(u'/');
    const QString month = (slash < 0 ? date : date.left(slash)).trimmed();
    const QString rest = slash < 0 ? QString() : date.mid(slash + 1, 10);
    const qsizetype slash2 = rest.indexOf(u'/');
    const QString day = (slash2 < 0 ? rest : rest.left(slash2)).trimmed();
    const QString year = slash2 < 0 ? QString() : rest.mid(slash2 + 1, 4).trimmed();
    const QString time = mainClock(false);
    // 14:05:33 gives hour 14, restTime 05:33 and minute 05; the seconds are dropped. Without a
    // colon the whole text is the hour and the minute stays empty.
    const qsizetype colon = time.indexOf(u':');
    const QString hour = colon < 0 ? time : time.left(colon);
    const QString restTime = colon < 0 ? QString() : time.mid(colon + 1, 5);
    const qsizetype colon2 = restTime.indexOf(u':');
    const QString minute = colon2 < 0 ? restTime : restTime.left(colon2);
    UTCYear->setText(year);
    UTCDay->setText(twoDigits(day));
    UTCMonth->setText(twoDigits(month));
    UTCHour->setText(twoDigits(hour));
    UTCMin->setText(twoDigits(minute));
}

void UTCForm::UnloadMe() { ui::unload(this); }

void UTCForm::Command1_Click() { ui::unload(this); }

void UTCForm::Command2_Click() { ui::form<WorldMap>()->ShowGray1(); }

// Put together from the lists at each call, so a new choice counts at once: 03, 09 and 2025 give
// 03/09/2025.
QString UTCForm::DateText() const { return UTCMonth->Text() + u'/' + UTCDay->Text() + u'/' + UTCYear->Text(); }

QString UTCForm::TimeText() const { return UTCHour->Text() + u':' + UTCMin->Text(); }

namespace {

// Any list that is not one of the four tested here is spoken as the year, so a further list would
// need its own test.
QString spokenName(const UTCForm* f, const ui::ComboBox* list)
{
    if (list == f->UTCDay)
        return QStringLiteral("Day = ");
    if (list == f->UTCMonth)
        return QStringLiteral("Month = ");
    if (list == f->UTCHour)
        return QStringLiteral("Hour = ");
    if (list == f->UTCMin)
        return QStringLiteral("Minute = ");
    return QStringLiteral("Year = ");
}

} // namespace

void UTCForm::List_Click(ui::ComboBox* list)
{
    if (SpeechOn)
        SpeechEcho(spokenName(this, list) + list->Text());
}

void UTCForm::List_GotFocus(ui::ComboBox* list)
{
    // The year speaks on a click only.
    if (SpeechOn && list != UTCYear)
        SpeechEcho(spokenName(this, list) + list->Text());
}

// Speaks the caption on a right click, for which eventFilter passes code 2. The left click stays
// free for the button's own action.
void UTCForm::Command_MouseDown(QPushButton* button, int button_)
{
    if (button_ == 2 && SpeechOn)
        SpeechEcho(button->text());
}

bool UTCForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // UTCYear is left out, so its focus never gets as far as List_GotFocus from here; the test
        // there covers direct calls.
        for (ui::ComboBox* l : {UTCDay, UTCMonth, UTCHour, UTCMin})
            if (watched == l)
                List_GotFocus(l);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton)
            for (QPushButton* b : {Command1, Command2})
                if (watched == b)
                    Command_MouseDown(b, 2);
    }
    return ui::Form::eventFilter(watched, event);
}
