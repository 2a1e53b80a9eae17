/*
 * Edits the rigsetup table one row at a time in a window built from layout tables. Each data
 * widget is listed in bound_ with its column: showRow copies a row into the widgets and remembers
 * what it showed, and writeBoxes later stores just what differs from that. The commands reopen the
 * view data1_ on the whole table or on one rig and redraw the boxes, while data2_ holds the source
 * row of a copy. Many database steps fail silently, but update, export and import report their
 * errors.
 */
#include "decoder/CmdSetupF.h"

#include "decoder/MtrForm.h"
#include "decoder/RigNameCsv.h"
#include "decoder/SoundMeter.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace quenodel {

namespace {

namespace rigdb = platform::rigdb;
using platform::RuntimeError;

// Name of the work row that Command2_Click fills and Command5_Click reuses. Both find it by this
// text, so under another spelling a work row already stored would no longer be found.
const QString NewRecordName = QStringLiteral("New Record");
const QString WholeTable = QStringLiteral("SELECT * FROM rigsetup");
// The name goes in as a parameter, so a rig name with a quote in it cannot break the statement.
const QString RowsOfRig = QStringLiteral("SELECT * FROM rigsetup WHERE RigName = ?");

// A step that may fail without a word.
template <class F> void quietly(F&& step)
{
    // Only RuntimeError is swallowed; other exceptions pass through. What the step did before it
    // threw stays done, so one step should hold just the work that may be given up together.
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

int askYesNo(const QString& question)
{
    // The second button of a Yes/No box is No, so pressing Enter at once declines. Callers go on
    // only when the result is vbYes.
    return ui::msgBox(question, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                      QString());
}

// The text boxes of one column of the window: control, column, caption, top.
struct BoxRow
{
    // The control name is the key into controls_ and must be unique across the tables, since the
    // map keeps one widget per name. The column is the field in rigsetup and often differs from
    // it, as with Text12 and ReadFreq.
    const char* control;
    const char* column;
    const char* caption;
    int top;
};

const BoxRow LeftColumn[] = {
    {"RigN", "RigName", "Rig Name", 840},          {"Text2", "AFGain", "AF Gain", 1200},
    {"Text3", "RFGain", "RF Gain", 1560},          {"Text4", "Power", "Power", 1920},
    {"Text5", "Filter", "Filter", 2280},           {"Text6", "Notch", "Notch", 2640},
    {"Text8", "VFOA", "  Select VFO A", 3000},     {"Text9", "VFOB", " Select VFO B", 3360},
    {"Text10", "SetFreq", "    Set Freq", 3720},   {"Text41", "GetFreq", "Get Freq A", 4800},
    {"Text12", "ReadFreq", "Get Freq B", 5160},    {"Text40", "GetSMeter", " Get S Meter", 5520},
    {"Text13", "ReadMode", " Get Mode", 5880},     {"Text53", "Band", " Gen On", 6240},
    {"Text52", "GENOFF", " Gen Off", 6600},        {"Text14", "RTTY", " RTTY", 6960},
    {"Text15", "FMw", "FM Wide", 7320},            {"RITON", "RITON", "Rit ON", 7680},
    {"RITOFF", "RITOFF", "Rit Off", 7995},         {"XITON", "XITON", "Xit ON", 8265},
    {"XITOFF", "XITOFF", "Xit Off", 8595},
};

const BoxRow MiddleColumn[] = {
    {"Text19", "RigType", " Rig Type", 840},       {"Text7", "SSScan", "Slider Names", 1230},
    {"Text16", "FMn", "FM Narrow", 1560},          {"Text20", "AM", " AM", 1920},
    {"Text21", "CWn", "CW Rev/Nar", 2280},         {"Text22", "CWw", "           CW", 2640},
    {"Text23", "LSB", "LSB", 3000},                {"Text24", "USB", "USB", 3360},
    {"Text42", "Alpha", " PTT 1 Button", 3720},    {"Text43", "Bravo", " PTT 0 Button", 4080},
};

const BoxRow StepColumn[] = {
    {"Text54", "RITDOWN", "Rit Down", 7965},
    {"Text55", "RITUP", "Rit UP", 8295},
    {"XITDOWN", "XITDOWN", "Xit Down", 8580},
    {"Text56", "XITUP", "Xit Up", 8865},
};

const BoxRow PttDescriptions[] = {
    {"Text44", "ADesc", "PTT On", 3720},
    {"Text45", "BDesc", "PTT Off", 4080},
};

// The rig addresses: control, left, top.
const struct
{
    // The position in the array decides the column: the fourth entry, Text48, is bound to Add4.
    const char* control;
    int left;
    int top;
} Addresses[] = {
    {"Text11", 1650, 4050}, {"Text46", 2400, 4080}, {"Text47", 3240, 4080}, {"Text48", 1650, 4440},
    {"Text49", 2400, 4440}, {"Text50", 3240, 4440}, {"Text51", 3960, 4440},
};

// Function n's command, description and caption boxes.
const struct
{
    // These numbers complete the control names, and the position in the array gives n. The third
    // entry {27, 33, 59} makes Text27, Text33 and Text59, bound to Function3, F3Desc and Cap3, so
    // reordering the entries would bind boxes to other columns.
    int command;
    int description;
    int caption;
} Functions[9] = {
    {25, 1, 57}, {26, 32, 58}, {27, 33, 59}, {28, 34, 60}, {29, 35, 61},
    {30, 36, 62}, {31, 37, 63}, {18, 38, 64}, {17, 39, 65},
};

// The key-word legend: caption, left, top.
const struct
{
    const char* caption;
    int left;
    int top;
} Legend[] = {
    {"Key Words", 9360, 660},
    {"<FREQ7>", 8880, 900},
    {"<KNOTCH>", 9960, 900},
    {"<FREQ8>", 8880, 1140},
    {"<FILTER>", 9960, 1140},
    {"<FREQ10>", 8880, 1380},
    {"<ADDR>", 9960, 1380},
    {"<FREQ11>", 8880, 1620},
    {"<POWER>", 9960, 1620},
    {"<AFGAIN>", 8880, 1860},
    {"[1-8]10", 9960, 1860},
    {"<RFGAIN>", 8880, 2100},
    {"{0-255}", 9945, 2100},
    {"NOTE:", 9480, 2325},
    {"[1-8]10 Start position and number of Chars", 8160, 2520},
    {"in the data string. Plus total chars", 8295, 2730},
    {"{0-255} sets the slider min and max value", 8175, 3030},
    {"See TS-850S NOTCH for an example", 8235, 3210},
};

// Height of a label or text box in twips. The function rows are 360 apart, which leaves 75 between
// their boxes.
constexpr int RowHeight = 285;

} // namespace

CmdSetupF::CmdSetupF()
{
    setObjectName(QStringLiteral("CmdSetupF"));
    setCaption(QStringLiteral("Command Setup"));
    // The window was laid out for a small dialog font.
    QFont f = font();
    // Set before buildControls, which derives the legend's font from the window's own.
    f.setPointSizeF(8);
    setFont(f);
    setTabInReadingOrder(true);
    // Text19 is assigned in here, so the event filter can only be installed afterwards.
    buildControls();
    Text19->installEventFilter(this);
}

CmdSetupF::~CmdSetupF()
{
    // The filter goes first, so that no check runs on a half-destroyed window.
    Text19->removeEventFilter(this);
    // Both views are released before the database they were opened from.
    data1_.reset();
    data2_.reset();
    db_.reset();
}

QWidget* CmdSetupF::control(const QString& name) const
{
    // An unknown name gives nullptr, which box passes on and columnOf turns into an empty string.
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// The cast also gives nullptr when the name belongs to a check box or a button.
QLineEdit* CmdSetupF::box(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }

QString CmdSetupF::columnOf(const QString& name) const
{
    // A button is in controls_ but not in bound_, so asking for its column gives an empty string
    // as well.
    const QWidget* w = control(name);
    for (const Bound& b : bound_)
        if (b.widget == w)
            return b.column;
    return QString();
}

// ---- Layout ------------------------------------------------------------------------------

QLabel* CmdSetupF::addLabel(const QString& caption, int left, int top, int width, Qt::Alignment align)
{
    auto* l = new QLabel(caption, this);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(RowHeight));
    return l;
}

QLineEdit* CmdSetupF::addBox(const QString& name, const QString& column, const QString& caption, int left, int top,
                             int width)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAccessibleName(caption.trimmed());
    e->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(RowHeight));
    controls_[name] = e;
    // A box left out of bound_ would be neither filled by showRow nor saved by writeBoxes.
    bound_.push_back({column, e});
    return e;
}

void CmdSetupF::addDataControl(int which, const QString& caption, int left, int top)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(caption);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(2535), ui::toPixels(330));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    // The buttons from left to right. The entry without a text marks the place of the caption; its
    // Step is never used, because the loop moves on before it connects anything.
    const struct
    {
        const char* text;
        const char* what;
        Step step;
    } buttons[] = {{"|<", "first row", Step::First},
                   {"<", "previous row", Step::Previous},
                   {nullptr, nullptr, Step::First},
                   {">", "next row", Step::Next},
                   {">|", "last row", Step::Last}};
    for (const auto& b : buttons) {
        if (b.text == nullptr) {
            auto* l = new QLabel(caption, frame);
            l->setAlignment(Qt::AlignCenter);
            row->addWidget(l, 1);
            continue;
        }
        auto* p = new QPushButton(QLatin1String(b.text), frame);
        p->setAccessibleName(caption + u' ' + QLatin1String(b.what));
        p->setAutoDefault(false);
        p->setFixedWidth(ui::toPixels(330));
        row->addWidget(p);
        // Taken by value into the handler, since the local array is gone by the time of a click.
        const Step step = b.step;
        connect(p, &QPushButton::clicked, this, [this, which, step] { StepData(which, step); });
    }
}

void CmdSetupF::buildControls()
{
    auto check = [this](ui::CheckBox*& c, const char* name, const char* column, int top, int width) {
        // The caption hangs on the control name: SendAsHEX gets its own and any other name gets
        // "Reverse DATA", so a third check box would need a change here.
        c = new ui::CheckBox(QLatin1String(name == QLatin1String("SendAsHEX") ? "Send As HEX" : "Reverse DATA"), this);
        c->setObjectName(QLatin1String(name));
        c->setAccessibleName(c->text());
        c->setGeometry(ui::toPixels(240), ui::toPixels(top), ui::toPixels(width), ui::toPixels(255));
        controls_[QLatin1String(name)] = c;
        bound_.push_back({QLatin1String(column), c});
    };
    check(SendAsHEX, "SendAsHEX", "SendAsHEX", 240, 1335);
    check(ReverseData, "ReverseData", "RevData", 480, 1455);

    addLabel(QStringLiteral("Select Rig"), 1920, 255, 840);
    ContestCombo = new ui::ComboBox(this);
    ContestCombo->setObjectName(QStringLiteral("ContestCombo"));
    ContestCombo->setAccessibleName(QStringLiteral("Select Rig"));
    ContestCombo->setGeometry(ui::toPixels(2760), ui::toPixels(240), ui::toPixels(2760), ui::toPixels(315));
    // QComboBox emits activated for a choice made by the user, not when code changes the index, so
    // refilling the list does not start a search.
    connect(ContestCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { ContestCombo_Click(); });
    addDataControl(1, QStringLiteral("Data1"), 5640, 120);
    addDataControl(2, QStringLiteral("Data2"), 8280, 120);

    auto column = [this](const BoxRow* rows, size_t count, int captionLeft, int captionWidth, int left, int width) {
        for (size_t i = 0; i < count; ++i) {
            const BoxRow& r = rows[i];
            const QString caption = QLatin1String(r.caption);
            addLabel(caption, captionLeft, r.top, captionWidth, Qt::AlignRight);
            // XITON and Text7 stand slightly off their columns. Text7 is also wider: it ends at
            // 5625 + 2895 = 8520, its neighbours at 5640 + 2415 = 8055.
            const int boxLeft = QLatin1String(r.control) == QLatin1String("XITON") ? 1815
                                : QLatin1String(r.control) == QLatin1String("Text7") ? 5625
                                                                                      : left;
            const int boxWidth = QLatin1String(r.control) == QLatin1String("Text7") ? 2895 : width;
            addBox(QLatin1String(r.control), QLatin1String(r.column), caption, boxLeft, r.top, boxWidth);
        }
    };
    column(LeftColumn, std::size(LeftColumn), 60, 1680, 1800, 2655);
    column(MiddleColumn, std::size(MiddleColumn), 4500, 1080, 5640, 2415);
    column(StepColumn, std::size(StepColumn), 4500, 1050, 5610, 2415);
    addLabel(QStringLiteral("Function Descriptions"), 8880, 3480, 2175);
    column(PttDescriptions, std::size(PttDescriptions), 8100, 720, 8880, 2175);
    // These lookups work only after the column calls above have made and registered the boxes.
    RigN = box(QStringLiteral("RigN"));
    Text19 = box(QStringLiteral("Text19"));

    addLabel(QStringLiteral("Rig Address"), 360, 4200, 1140);
    for (size_t i = 0; i < std::size(Addresses); ++i) {
        const auto& a = Addresses[i];
        const QString number = QString::number(i + 1);
        addLabel(number, a.left - 165, a.top, 150, Qt::AlignRight);
        addBox(QLatin1String(a.control), QStringLiteral("Add%1").arg(i + 1), QStringLiteral("Rig Address ") + number,
               a.left, a.top, 495);
    }

    addLabel(QStringLiteral("Function Code"), 6255, 4440, 1500);
    addLabel(QStringLiteral("Description"), 8115, 4440, 2295, Qt::AlignHCenter);
    addLabel(QStringLiteral("Caption"), 10335, 4440, 765, Qt::AlignHCenter);
    for (int n = 1; n <= 9; ++n) {
        // The first row stands at 4740 and the ninth at 4740 + 360 * 8 = 7620.
        const int top = 4740 + 360 * (n - 1);
        const QString name = QStringLiteral("Function %1").arg(n);
        addLabel(name, 4635, top, 945);
        const auto& f = Functions[n - 1];
        addBox(QStringLiteral("Text%1").arg(f.command), QStringLiteral("Function%1").arg(n), name, 5595, top, 2415);
        addBox(QStringLiteral("Text%1").arg(f.description), QStringLiteral("F%1Desc").arg(n),
               name + QStringLiteral(" Description"), 8115, top, 2295);
        addBox(QStringLiteral("Text%1").arg(f.caption), QStringLiteral("Cap%1").arg(n), name + QStringLiteral(" Caption"),
               n == 4 ? 10470 : 10455, top, 525);
    }

    // The legend in the smaller font of its narrow corner.
    QFont small = font();
    small.setPointSizeF(7);
    // Each legend label runs to 11160, so one that starts at 9360 is 1800 wide.
    for (const auto& l : Legend)
        addLabel(QLatin1String(l.caption), l.left, l.top, 11160 - l.left)->setFont(small);

    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left, int top, int width) {
        b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(b->text());
        // In a Qt dialog an auto-default button can answer the Enter key. With this off, Enter
        // typed in a box does not set off Delete or Update that way.
        b->setAutoDefault(false);
        b->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(255));
        controls_[QLatin1String(name)] = b;
    };
    button(ExportIt, "ExportIt", "Export", 8160, 8040, 1095);
    button(ImportIt, "ImportIt", "Import", 8160, 8355, 1095);
    button(Command6, "Command6", "Help", 8160, 8670, 1095);
    button(Command1, "Command1", "Close", 8160, 8985, 1095);
    button(Command2, "Command2", "Copy to New Record", 9360, 8040, 1695);
    button(Command5, "Command5", "New Blank Record", 9360, 8355, 1695);
    button(Command4, "Command4", "Update", 9360, 8670, 1695);
    button(Command3, "Command3", "Delete", 9360, 8985, 1695);
    setCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(ExportIt, &QPushButton::clicked, this, [this] { ExportIt_Click(); });
    connect(ImportIt, &QPushButton::clicked, this, [this] { ImportIt_Click(); });
    // The lowest buttons end at 8985 + 255 = 9240, just inside this height.
    resize(ui::toPixels(11175), ui::toPixels(9255));
}

bool CmdSetupF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text19 && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window losing the focus to another one.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu takes the focus with the popup reason while the user is still busy in the
        // box. The unloading test keeps the warning from coming up while the window closes.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !isUnloading())
            Text19_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- Views ----------------------------------------------------------------------------------

platform::Database& CmdSetupF::database()
{
    // Opened at the first need and then kept. If opening throws, db_ stays empty and the next call
    // tries again.
    if (!db_)
        db_ = rigdb::openRigDatabase(rigdb::databaseName());
    return *db_;
}

platform::Recordset& CmdSetupF::openView(int which)
{
    std::optional<platform::Recordset>& rs = view(which);
    // Turns a view that was never opened, or has been closed, into a database error. Inside
    // quietly the step is then skipped, while Command4_Click reports it.
    if (!rs || !rs->isOpen())
        throw platform::databaseError(platform::dberr::ObjectInvalid);
    return *rs;
}

bool CmdSetupF::hasRow(int which)
{
    // Stays false when openView throws, so a view that is not open counts as one without a current
    // row, just like a negative position.
    bool row = false;
    quietly([&] { row = openView(which).AbsolutePosition() >= 0; });
    return row;
}

void CmdSetupF::showRow(platform::Recordset* rs)
{
    bool row = false;
    quietly([&] { row = rs && rs->isOpen() && rs->AbsolutePosition() >= 0; });
    // Without a row each widget is emptied on the same path, because v stays invalid. A column
    // that cannot be read is treated alike and does not stop the others.
    for (Bound& b : bound_) {
        QVariant v;
        if (row)
            quietly([&] { v = rs->field(b.column); });
        if (auto* c = qobject_cast<ui::CheckBox*>(b.widget)) {
            // Any stored number but zero checks the box, including the -1 that writeBoxes stores;
            // null leaves it unchecked.
            c->setValue(!conv::IsNull(v) && v.toDouble() != 0 ? 1 : 0);
            b.shown = QString::number(c->Value());
        } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
            e->setText(conv::Nz(v));
            e->setCursorPosition(0); // the start of a long value shows
            // Read back from the widget rather than taken from v, so that an untouched box
            // compares equal in writeBoxes.
            b.shown = e->text();
        }
    }
}

void CmdSetupF::writeBoxes(platform::Recordset& rs)
{
    // A widget the user left alone is not written, so an untouched null stays null instead of
    // becoming an empty text or a zero. The caller must have called Edit on rs before and must
    // call Update after.
    for (const Bound& b : bound_) {
        if (auto* c = qobject_cast<ui::CheckBox*>(b.widget)) {
            if (QString::number(c->Value()) != b.shown)
                rs.setField(b.column, c->Value() == 1 ? -1 : 0);
        } else if (const QString text = qobject_cast<QLineEdit*>(b.widget)->text(); text != b.shown) {
            rs.setField(b.column, text);
        }
    }
}

void CmdSetupF::StepData(int which, Step step)
{
    quietly([&] {
        platform::Recordset& rs = openView(which);
        if (rs.RecordCount() == 0)
            return;
        switch (step) {
        case Step::First:
            rs.MoveFirst();
            break;
        case Step::Last:
            rs.MoveLast();
            break;
        case Step::Next:
            // With 5 rows the positions run from 0 to 4. At 4 the test 4 < 4 fails, and MoveLast
            // stays on the row where MoveNext would run past the end. Previous does the same at
            // position 0 with MoveFirst.
            if (rs.AbsolutePosition() < rs.RecordCount() - 1)
                rs.MoveNext();
            else
                rs.MoveLast();
            break;
        case Step::Previous:
            if (rs.AbsolutePosition() > 0)
                rs.MovePrevious();
            else
                rs.MoveFirst();
            break;
        }
    });
    // The boxes follow Data1 alone; stepping Data2 leaves them as they are.
    if (which == 1)
        showData1();
}

// ---- Life cycle ---------------------------------------------------------------------------

void CmdSetupF::Form_Load()
{
    SoundMeter::SetTopMost(this, true);
    InitCombo();
    // The boxes show the table's first row, whichever rig the chooser names.
    quietly([this] {
        data1_ = database().openDynaset(WholeTable);
        if (data1_->RecordCount() > 0)
            data1_->MoveFirst();
    });
    showData1();
}

void CmdSetupF::UnloadMe() { ui::unload(this); }

// ---- Operations ------------------------------------------------------------------------

void CmdSetupF::InitCombo()
{
    ContestCombo->Clear();
    ContestCombo->setText(QString());
    quietly([this] {
        // A database object of its own, released with the recordset when the step ends, apart from
        // the db_ that the views use.
        platform::Database db = rigdb::openRigDatabase(rigdb::databaseName());
        platform::Recordset rs = db.openTable(rigdb::RigSetup, platform::LockMode::ReadOnly);
        rs.setIndex(rigdb::NameIndex);
        if (rs.RecordCount() == 0)
            return;
        rs.MoveFirst();
        // Read before the walk, because afterwards rs stands past its last row.
        const QString first = conv::Nz(rs.field(0));
        for (; !rs.eof(); rs.MoveNext()) {
            // A row without a name is no rig to choose; the empty name is one.
            const QVariant name = rs.field(0);
            if (!conv::IsNull(name))
                ContestCombo->AddItem(name.toString());
        }
        // Reached only after a full walk. If reading fails on the way, the names added so far stay
        // in the list but the chooser's text stays empty.
        ContestCombo->setText(first);
    });
}

void CmdSetupF::FindIt()
{
    const QString name = ContestCombo->Text();
    quietly([&] {
        // If the query throws, the assignment does not happen and the former view is shown again.
        data1_ = database().openDynaset(RowsOfRig, {name});
        if (data1_->RecordCount() > 0)
            data1_->MoveFirst();
    });
    showData1();
}

void CmdSetupF::ContestCombo_Click() { FindIt(); }

void CmdSetupF::showWholeTableAtNewRecord()
{
    quietly([&] {
        // A fresh view is opened, so the position left by earlier edits does not matter.
        data1_ = database().openDynaset(WholeTable);
        data1_->FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
    });
    showData1();
}

void CmdSetupF::Command2_Click()
{
    // Read first, because the chooser's text is replaced by "New Record" further down.
    const QString source = ContestCombo->Text();
    quietly([&] {
        data2_ = database().openDynaset(RowsOfRig, {source});
        if (data2_->RecordCount() > 0)
            data2_->MoveFirst();
    });
    quietly([&] { data1_ = database().openDynaset(WholeTable); });
    // The work row: the one named "New Record", else a new one.
    quietly([&] {
        // The edit begun here stays pending until the Update in the next step, so Data1 must not
        // be reopened or moved in between.
        platform::Recordset& rs = openView(1);
        rs.FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
        if (rs.noMatch())
            rs.AddNew();
        else
            rs.Edit();
    });
    ContestCombo->setText(NewRecordName);
    quietly([&] {
        platform::Recordset& rs = openView(1);
        rs.setField(0, NewRecordName);
        try {
            // Saving the bare name first makes sure that the search in the copying step has a row
            // to find.
            rs.Update();
        } catch (const RuntimeError&) {
            rs.CancelUpdate();
            throw;
        }
    });
    // Every column of the source row by position, its name last of all.
    quietly([&] {
        platform::Recordset& rs = openView(1);
        rs.FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
        rs.Edit();
        // Without a source row nothing is copied, and a reused work row keeps its other values.
        if (hasRow(2)) {
            // The shorter of the two rows sets the limit, with 300 as the highest index: 90
            // columns on both sides give min(89, 89, 300) = 89. Starting at 1 leaves out column 0,
            // the source's name.
            const int last = std::min({rs.fieldCount() - 1, data2_->fieldCount() - 1, 300});
            // Each column is a step of its own, so one that refuses its value does not stop the
            // rest.
            for (int i = 1; i <= last; ++i)
                quietly([&] { rs.setField(i, data2_->field(i)); });
        }
        rs.setField(0, NewRecordName);
        try {
            rs.Update();
        } catch (const RuntimeError&) {
            rs.CancelUpdate();
            throw;
        }
    });
    showWholeTableAtNewRecord();
    ui::msgBox(QStringLiteral("Ready for entry. Change 'New Record' to actual name of rig. Click on update after you "
                              "have entered the new information. "));
}

void CmdSetupF::Command5_Click()
{
    quietly([&] { data1_ = database().openDynaset(WholeTable); });
    quietly([&] {
        platform::Recordset& rs = openView(1);
        rs.FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
        // A row with an empty name is the second choice. This method adds such a row itself, so
        // one may be left from an earlier call that was never completed.
        if (rs.noMatch())
            rs.FindFirst(QStringLiteral("RigName = ?"), {QStringLiteral("")});
        // The return leaves only this step; the boxes are still redrawn and the message still
        // appears.
        if (!rs.noMatch())
            return; // the row found is reused with its values
        rs.AddNew();
        rs.setField(0, QStringLiteral(""));
        try {
            rs.Update();
        } catch (const RuntimeError&) {
            rs.CancelUpdate();
            throw;
        }
        // Moves to the row just added, so that the boxes show it and Update will write to it.
        rs.setBookmark(rs.LastModified());
    });
    showData1();
    ContestCombo->setText(QString());
    ui::msgBox(QStringLiteral("Ready for entry. Change 'New Record' to the actual rig name. Click on update after you "
                              "have entered the new information. "));
}

void CmdSetupF::Command3_Click()
{
    // Nothing shown, nothing to delete.
    if (!hasRow(1))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record?"), ui::vbYesNo) != ui::vbYes)
        return;
    quietly([&] {
        // Deletes the row Data1 stands on, which need not be the rig named in the chooser, for
        // instance after stepping with the Data1 buttons.
        platform::Recordset& rs = openView(1);
        rs.Delete();
        rs.MoveNext();
    });
    // The order matters: InitCombo puts the first remaining name into the chooser, and FindIt
    // reads it from there. The other way round, FindIt could still search for the deleted rig.
    InitCombo();
    FindIt();
}

void CmdSetupF::Command4_Click()
{
    try {
        platform::Recordset& rs = openView(1);
        // Tested here so that a missing row ends in the same handler as a failed write.
        if (rs.AbsolutePosition() < 0)
            throw platform::databaseError(platform::dberr::NoCurrentRecord);
        rs.Edit();
        try {
            writeBoxes(rs);
            rs.Update();
        } catch (const RuntimeError&) {
            // Ends the pending edit before the error goes on to the outer handler, so the view is
            // usable for another try.
            rs.CancelUpdate();
            throw;
        }
    } catch (const RuntimeError&) {
        ui::msgBox(QStringLiteral("Unable to update. Duplicate Rig Name"));
        // Leaves without redrawing, so the typed entries stay in the boxes and can be corrected.
        return;
    }
    // After a successful update the chooser and the boxes go to the first rig in name order, not
    // to the one just saved.
    InitCombo();
    FindIt();
}

void CmdSetupF::Command6_Click()
{
    ui::msgBox(QStringLiteral(
        "If the checkboxes 'Send as Hex' and 'Reverse DATA' are not checked then the data will be sent as ASCII (This is "
        "what Kenwood expects). The slider controls min and max are set at 255 and 0 by default. You can override these "
        "values by inserting {20-0} after the entry (the numbers can be any value). I.E. The TS-850S uses the Notch "
        "control as Low Slope Tune which is sent as SH. So the entry for NOTCH is SH<NOTCH>{20-0}. This tells the system "
        "to send the SH command and use the value of the notch slider which now has a value between 20 and 0. By default "
        "the names of the sliders are 'AF RF Pwr Fil Notch'. You can change this by entering a string in the 'Slider "
        "Names' field. I.E. the TS-850S sliders are named 'NA NA NA SH SL'. So normal Power slider is being used to "
        "control the High Slope and the normal Notch control is being used to control the Low Slope. See HELP for more "
        "details on the other commands. Also, notice you can change the caption on the function buttons."));
}

void CmdSetupF::Command1_Click()
{
    ui::msgBox(QStringLiteral("In order for your changes to take effect") + QStringLiteral("\r\n")
               + QStringLiteral("you will need to stop and start the Rig."));
    UnloadMe();
}

void CmdSetupF::ExportIt_Click() { ExportRigNames(); }

void CmdSetupF::ImportIt_Click() { ImportRigNames(); }

void CmdSetupF::Text19_LostFocus()
{
    const QString type = Text19->text();
    // An empty type is not questioned. An unknown one brings only a warning: the text stays in the
    // box, and Update stores it as typed.
    if (type.isEmpty() || rigdb::isKnownFamilySpelling(type))
        return;
    ui::msgBox(rigdb::rigTypeWarning());
}

// ---- RIGNAME.CSV -----------------------------------------------------------------------

void CmdSetupF::ExportRigNames()
{
    if (askYesNo(QStringLiteral("Do you want to Export RIGNAME.CSV ?")) != ui::vbYes)
        return;
    QString text;
    // The walk lets events run, so the window may be destroyed meanwhile. The pointer then turns
    // null, which is why it is tested before each later use of the window.
    QPointer<CmdSetupF> self(this);
    try {
        // The walk goes through Data1, so the boxes show each rig as it is written.
        platform::Recordset rigs = database().openTable(rigdb::RigSetup);
        rigs.setIndex(rigdb::NameIndex);
        setEnabled(false); // no command runs on the rows while the walk lets events run
        text = rignamecsv::exportText(rigs, [&] {
            if (self)
                showRow(&rigs);
            ui::DoEvents();
        });
    } catch (const RuntimeError& e) {
        // The window is enabled again on the failing path as well as after success; otherwise it
        // would take no more input.
        if (self)
            setEnabled(true);
        ui::msgBox(QStringLiteral("Unable to export RIGNAME.CSV: ") + e.description());
        return;
    }
    if (self)
        setEnabled(true);
    QString error;
    // The file is written only after the whole text has been built, so an error during the walk
    // leaves an existing RIGNAME.CSV as it was.
    if (!platform::writeFileAtomic(platform::resolveCase(rignamecsv::fileName()), platform::toFileText(text), &error)) {
        ui::msgBox(QStringLiteral("Unable to write RIGNAME.CSV: ") + error);
        return;
    }
    ui::msgBox(QStringLiteral("Done"));
    if (self)
        UnloadMe();
}

void CmdSetupF::ImportRigNames()
{
    if (askYesNo(QStringLiteral("Do you want to Import RIGNAME.CSV ?")) != ui::vbYes)
        return;
    const QString path = platform::resolveCase(rignamecsv::fileName());
    if (!QFileInfo(path).isFile()) {
        ui::msgBox(QStringLiteral("RIGNAME.CSV not found"));
        return;
    }
    ImportIt->setText(QStringLiteral("WAIT"));
    QFile file(path);
    rignamecsv::ImportResult result;
    try {
        // A file that cannot be opened is raised as a RuntimeError, so it shares the handler that
        // resets the button and shows the reason.
        if (!file.open(QIODevice::ReadOnly))
            throw RuntimeError(platform::err::PermissionDenied, file.errorString());
        result = rignamecsv::importText(database(), platform::fromFileText(file.readAll()));
    } catch (const RuntimeError& e) {
        // The caption goes back before the message opens, since the window stays in use after a
        // failed import.
        ImportIt->setText(QStringLiteral("Import"));
        ui::msgBox(QStringLiteral("Unable to import RIGNAME.CSV: ") + e.description());
        return;
    }
    ImportIt->setText(QStringLiteral("Import"));
    ui::msgBox(rignamecsv::importReport(result));
    UnloadMe();
}

// ---- The main window's command --------------------------------------------------------

void MtrForm::ShowCmdSetup()
{
    CmdSetupF* f = ui::form<CmdSetupF>();
    // Both sizes are in twips and are set before Show, so the window does not first appear in the
    // size that buildControls gave it.
    f->setWidth(11451);
    f->setHeight(9825);
    f->Show();
}

} // namespace quenodel
