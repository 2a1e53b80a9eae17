/*
 * Shows a multiplier matrix as text on seven tabbed pages and rebuilds it on demand. Rebuilds
 * start in DisplayResults, which hands its argument through one process-wide gate to build(); that
 * reads the input, has multmatrix lay it out and fills the pages. Refresh and Show Needed rebuild
 * at once, while a filter choice only sets RefreshPending for the timer to find. Events run during
 * a build, so handlers can fire in the middle of one. Form_Load and Form_Unload must agree on the
 * order of the ten settings lines.
 */
#include "reports/MultipliersF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "reports/MatrixSource.h"
#include "reports/MultMatrix.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QMenuBar>
#include <QPointer>

using lookupui::place;

namespace {

const QString kPosFile = QStringLiteral("MultipliersF.pos");
const QLatin1StringView kCrLf{"\r\n"};

// Made on first use and kept for the whole run, so rebuilds asked for by different window
// instances still pass through the same gate.
multmatrix::RebuildGate& gate()
{
    static multmatrix::RebuildGate g;
    return g;
}

// The style hint and the fixed-pitch flag steer Qt to another monospaced face where Courier New is
// not installed; a proportional one would break the columns.
QFont matrixFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(8.25);
    return f;
}

} // namespace

MultipliersF::MultipliersF()
{
    setObjectName(QStringLiteral("MultipliersF"));
    setWindowTitle(QStringLiteral("Multipliers"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);

    auto* bar = new QMenuBar(this);
    FT = bar->addAction(QStringLiteral("Font"));
    FT->setObjectName(QStringLiteral("FT"));
    // Kept in twips, the unit of place(). The menu bar lies inside the window, so every top below
    // it, here and in Form_Resize, is shifted by this height.
    menuHeight_ = ui::toTwips(bar->sizeHint().height());
    const int top = menuHeight_;

    Label1 = lookupui::label(this, "Label1", QStringLiteral("Freq: 10 15 20 40 80 160 2 6 12 17 30 60 220 440 35"));
    Label1->setFont(matrixFont());
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Continents"));
    // The position in this list is the index into AFText and the tab number. build() writes
    // continent i to box i and the joined text to box 6, so the order must match that of
    // multmatrix.
    const char* const tabs[] = {"AF", "AS", "EU", "NA", "OC", "SA", "All"};
    for (int i = 0; i < 7; ++i) {
        auto* page = new QWidget(SSTab1);
        page->setAccessibleName(QString::fromLatin1(tabs[i]));
        SSTab1->addTab(page, QString::fromLatin1(tabs[i]));
        auto* box = new QPlainTextEdit(page);
        box->setObjectName(QStringLiteral("AFText_%1").arg(i));
        box->setAccessibleName(QStringLiteral("Multipliers %1").arg(QString::fromLatin1(tabs[i])));
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setFont(matrixFont());
        box->setReadOnly(true);
        place(box, 120, 120, 4695, 5775);
        AFText[i] = box;
    }
    Combo2 = new ui::ComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setAccessibleName(QStringLiteral("Show"));
    for (const char* item : {"All", "10", "15", "20", "40", "80", "160", "CW", "RY", "PH", "2", "6", "12", "17", "30",
                             "60", "220", "440", "35"})
        Combo2->AddItem(QString::fromLatin1(item));
    Combo2->setText(QStringLiteral("All"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Refresh"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Show Needed"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("MultipliersF"));
    Label2->hide();
    Timer1 = new ui::Timer(this);
    Timer1->setEnabled(false);

    place(Label1, 2280, top + 120, 4095, 375);
    place(Front, 720, top, 495, 255);
    place(SSTab1, 240, top + 360, 5175, 7095);
    place(Combo2, 720, top + 7560, 735, 315);
    place(Command1, 2040, top + 7560, 975, 375);
    place(Command3, 3120, top + 7560, 1335, 375);
    place(Command2, 4560, top + 7560, 975, 375);
    resize(ui::toPixels(6630), ui::toPixels(top + 8010));
    // Tab runs as the window reads: the tick, the pages, then the row of
    // the list and the buttons.
    setTabInReadingOrder(true);

    connect(Combo2, &ui::ComboBox::Click, this, &MultipliersF::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &MultipliersF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MultipliersF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MultipliersF::Command3_Click);
    connect(Front, &ui::CheckBox::Click, this, &MultipliersF::Front_Click);
    connect(FT, &QAction::triggered, this, &MultipliersF::FT_Click);
    connect(Timer1, &ui::Timer::Tick, this, &MultipliersF::Timer1_Timer);
}

// The timer is a child that Qt deletes only after this body has run, so it is stopped first.
MultipliersF::~MultipliersF() { Timer1->setEnabled(false); }

// ---- Life cycle ----

void MultipliersF::Form_Load()
{
    if (ShuttingDown)
        return;
    Timer1->setInterval(100);
    Timer1->setEnabled(true);
    // Each line is applied on its own: a bad line leaves its design value.
    posfile::Reader pos(kPosFile, posfile::Profile::Shared);
    // Returns false only at the end of the file, which ends the && chain below: a short file
    // leaves the remaining settings at their design values. A line that throws still returns true,
    // so the next line keeps its place in the order.
    auto line = [&pos](auto apply) {
        if (pos.atEnd())
            return false;
        try {
            apply(pos.text());
        } catch (const std::exception&) {
        }
        return true;
    };
    auto positive = [](const QString& text, auto set) {
        if (const double v = conv::Val(text); v > 0)
            set(static_cast<int>(v));
    };
    QFont font = AFText[0]->font();
    // Set by the family line. Size and bold come after it, so a file that ends earlier leaves the
    // boxes' font untouched.
    bool fontLines = false;
    line([&](const QString& t) { positive(t, [this](int v) { setHeight(v); }); }) &&
        line([&](const QString& t) { positive(t, [this](int v) { setWidth(v); }); }) &&
        line([&](const QString& t) { positive(t, [this](int v) { setTop(v); }); }) &&
        line([&](const QString& t) { positive(t, [this](int v) { setLeft(v); }); }) &&
        line([&](const QString& t) { positive(t, [this](int v) { SSTab1->setCurrentIndex(std::min(v, 6)); }); }) &&
        line([&](const QString& t) {
            // Only a filter that reads as a number above 0 is restored: "20" comes back, while
            // "CW" leaves the box at All.
            if (conv::Val(t) > 0)
                Combo2->setText(t.trimmed());
        }) &&
        line([&](const QString& t) { Front->setValue(conv::CInt(conv::Val(t))); }) &&
        line([&](const QString& t) {
            font.setFamily(t);
            fontLines = true;
        }) &&
        line([&](const QString& t) { font.setPointSizeF(std::max(1.0, conv::Val(t))); }) &&
        line([&](const QString& t) { font.setBold(t.toUpper() == QLatin1StringView("TRUE")); });
    if (fontLines)
        for (QPlainTextEdit* box : AFText)
            box->setFont(font);
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
    QString empty;
    DisplayResults(empty);
    CloseWaitWindow();
    // Tab 0 is where a new tab widget starts and also what a saved 0 leaves, so a window closed on
    // AF opens on All.
    if (SSTab1->currentIndex() == 0)
        SSTab1->setCurrentIndex(6);
}

void MultipliersF::Form_Unload(int& cancel)
{
    (void)cancel;
    // Stopped before the visibility test, so a hidden window stops ticking too, though it saves
    // nothing.
    Timer1->setEnabled(false);
    if (!Module::IsFormVisible(this))
        return;
    lookupui::setMenuTick("Multx", false);
    // The seven boxes are always given the same font together, so the first one speaks for all.
    const QFont f = AFText[0]->font();
    // The order is the one Form_Load reads by position; a value added or moved here must move
    // there as well. A failed write is reported and the window still closes.
    if (!posfile::write(kPosFile,
                        {posfile::wholeText(Height()), posfile::wholeText(Width()), posfile::wholeText(Top()),
                         posfile::wholeText(Left()), posfile::wholeText(SSTab1->currentIndex()), Combo2->Text(),
                         posfile::wholeText(Front->Value()), f.family(), posfile::singleText(f.pointSizeF()),
                         f.bold() ? QStringLiteral("True") : QStringLiteral("False")},
                        posfile::Profile::Shared))
        ui::msgBox(QStringLiteral("Error 63 Permission denied: ") + kPosFile);
}

void MultipliersF::UnloadMe() { ui::unload(this); }

// ---- The matrix ----

void MultipliersF::DisplayResults(QString& text)
{
    // The function holds a QPointer instead of this, so a call that arrives after the window is
    // gone does nothing.
    QPointer<MultipliersF> self(this);
    gate().run(text, [self](const QString& argument) {
        if (self)
            self->build(argument);
    });
}

void MultipliersF::build(const QString& argument)
{
    if (ProgramClosing)
        return;
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        multmatrix::refreshOnce(*k);
    static multmatrix::MatrixSource source;
    multmatrix::Input in;
    multmatrix::Options options;
    options.columns = multmatrix::windowColumns();
    options.filter = Combo2->Text();
    // The comparison is exact; any other text, the empty one included, gives the full matrix.
    options.neededOnly = argument == QLatin1StringView("YES");
    options.modeLetters = true;
    options.yield = [] { ui::DoEvents(); };
    source.read(in, options);
    QPointer<MultipliersF> self(this);
    const multmatrix::Result r = multmatrix::build(in, options);
    // The window may have closed while the build let events run.
    if (!self)
        return;
    QString all = r.list + kCrLf;
    for (const QString& rows : r.byContinent)
        all += rows;
    // The list heads the NA page as well as the All page; the other continents show their own rows
    // alone.
    for (int i = 0; i < multmatrix::ContinentCount; ++i)
        AFText[i]->setPlainText(i == multmatrix::NA ? r.list + kCrLf + r.byContinent[i] : r.byContinent[i]);
    AFText[6]->setPlainText(all);
}

// ---- Buttons, filter, timer ----

void MultipliersF::Combo2_Click() { RefreshPending = true; }

void MultipliersF::Command1_Click()
{
    QString empty;
    DisplayResults(empty);
}

void MultipliersF::Command2_Click()
{
    // If the unload is refused, the window is at least taken off the screen.
    if (!ui::unload(this))
        Hide();
}

void MultipliersF::Command3_Click()
{
    // Setting the text is no choice in the box: no second rebuild follows.
    Combo2->setText(QStringLiteral("All"));
    // The needed-only view lasts until the next rebuild: Refresh and the timer pass an empty text,
    // which brings the full matrix back.
    QString yes = QStringLiteral("YES");
    DisplayResults(yes);
}

void MultipliersF::Timer1_Timer()
{
    if (!RefreshPending)
        return;
    // Cleared before the rebuild, not after: a filter choice made while the build lets events run
    // sets the flag again and gets its own rebuild on a later tick. Clearing it afterwards would
    // lose that choice.
    RefreshPending = false;
    QString empty;
    DisplayResults(empty);
}

void MultipliersF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void MultipliersF::FT_Click()
{
    lookupui::waitForSettingsRewrite();
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Display Fonts"));
    const QFont now = AFText[0]->font();
    const ui::FontChoice chosen = ui::fontDialog({now.family(), now.pointSizeF(), now.bold()});
    // The columns line up only in a fixed-pitch face.
    if (!chosen.name.toUpper().contains(QLatin1StringView("COURIER"))) {
        // The test goes by name alone, in any letter case: "Courier New" passes, but another
        // fixed-pitch face such as "Consolas" is refused and the boxes keep their font.
        ui::msgBox(QStringLiteral("Please use some type of courier font"));
        return;
    }
    // Starting from the present font keeps its other attributes, and its size when the dialog
    // gives none above 0.
    QFont f = now;
    f.setFamily(chosen.name);
    if (chosen.size > 0)
        f.setPointSizeF(chosen.size);
    f.setBold(chosen.bold);
    for (QPlainTextEdit* box : AFText)
        box->setFont(f);
}

// ---- Layout ----

void MultipliersF::Form_Resize()
{
    if (WindowState() != 0)
        return;
    // The height of a matrix box, with 2600 twips left for the tabs and the button row. With a
    // height of 9000 and a menu of 300, h is 6100, the tab widget gets 7300 and the row sits at
    // 8000. A very low window gives 1, never zero or less.
    const int h = std::max(1, Height() - menuHeight_ - 2600);
    const int w = Width();
    const int top = menuHeight_;
    place(SSTab1, 240, top + 360, w - 600, h + 1200);
    for (QPlainTextEdit* box : AFText)
        place(box, 120, 120, w - 1400, h);
    // The row moves only up and down. Qt reports places in pixels, so each kept value goes back to
    // twips for place().
    for (QWidget* c : std::initializer_list<QWidget*>{Command1, Command2, Command3, Combo2})
        place(c, ui::toTwips(c->x()), top + h + 1600, ui::toTwips(c->width()), ui::toTwips(c->height()));
}

void MultipliersF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}
