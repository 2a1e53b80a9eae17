#include "reports/RateWindows.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "maps/MapWindows.h"
#include "log/RecordStore.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "platform/Printing.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"

#include <QFocusEvent>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <QMouseEvent>

using reportui::placeTwips;

namespace {

// The series' colours, and the legend's captions and tops.
struct SeriesLook
{
    QColor colour;
    const char* legendName;
    const char* caption;
    int legendLeft;
    int legendTop;
};
const SeriesLook kSeries[ratechart::SeriesCount] = {
    {QColor(0, 192, 0), "Label3", "10", 11100, 735},    {QColor(255, 128, 0), "Label4", "15", 11100, 975},
    {QColor(0, 0, 255), "Label5", "20", 11100, 1215},   {QColor(255, 0, 0), "Label6", "40", 11100, 1455},
    {QColor(0, 255, 255), "Label7", "80", 11100, 1695}, {QColor(192, 0, 192), "Label8", " 160", 10980, 1935},
    {QColor(0, 0, 0), "Label20", "Other", 10860, 495},
};
// The 80 m series keeps its design colour; the load colours the others.
constexpr int kDesignColoured = ratechart::S80;

const QString kLogFields[] = {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("band"),
                              QStringLiteral("MODE"), QStringLiteral("Operator")};

template <class W> W* named(W* w, const char* name, const QString& accessible)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessible);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, bool arial = false)
{
    auto* l = named(new QLabel(caption, parent), name, caption);
    if (arial) {
        QFont f = l->font();
        f.setFamily(QStringLiteral("Arial"));
        l->setFont(f);
    }
    return l;
}

template <class E> std::vector<E*> pool(QWidget* parent, const char* name, int count)
{
    std::vector<E*> out;
    for (int i = 0; i < count; ++i) {
        E* e = new E(parent);
        e->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        e->hide();
        out.push_back(e);
    }
    return out;
}

// Hides the elements the drawing does not place (all but the last, a
// legend swatch, with keepLast). An element that stays is left shown: a
// widget hidden and shown again costs the window a new clip of every
// widget beside it, which a chart full of bars pays on every drawing.
template <class E, class P>
void hideUnplaced(const std::vector<E*>& elements, const std::vector<P>& placed, bool keepLast = false)
{
    std::vector<bool> kept(elements.size(), false);
    for (const P& p : placed)
        if (p.index >= 0 && p.index < int(elements.size()))
            kept[size_t(p.index)] = true;
    for (size_t i = 0; i + (keepLast ? 1 : 0) < elements.size(); ++i)
        if (!kept[i])
            elements[i]->hide();
}

template <class E, class P> void showPlaced(const std::vector<E*>& elements, const std::vector<P>& placed)
{
    for (const P& p : placed) {
        if (p.index < 0 || p.index >= int(elements.size()))
            continue;
        E* e = elements[size_t(p.index)];
        if constexpr (requires { p.box; }) {
            e->place(p.box);
            if constexpr (requires { e->setText(p.caption); })
                e->setText(p.caption);
        } else {
            e->place(p.ends);
        }
        e->show();
    }
}

// A stored value as the general reader gives it: a text as text, a number
// as a number, Null as an invalid QVariant.
QVariant rateStoredVariant(const platform::StoredValue& v)
{
    switch (v.kind) {
    case platform::StoredValue::Integer: return QVariant(v.integer);
    case platform::StoredValue::Real: return QVariant(v.real);
    case platform::StoredValue::Text: return QVariant(QString::fromUtf8(v.bytes.data(), v.bytes.size()));
    case platform::StoredValue::Blob: return QVariant(QByteArray(v.bytes.data(), v.bytes.size()));
    case platform::StoredValue::Null: break;
    }
    return QVariant();
}

// The log's records as the chart reads them; the fields the log lacks stay
// Null.
class RateLogReader
{
public:
    explicit RateLogReader(const QString& logName)
    {
        own_.emplace(platform::resolveCase(logName), readOnly());
        db_ = &*own_;
        placeFields();
    }
    // On a connection open already (the saves' own, right after a save): no
    // connection is opened for a few records.
    explicit RateLogReader(platform::Database& open) : db_(&open) { placeFields(); }
    RateLogReader(const RateLogReader&) = delete;
    RateLogReader& operator=(const RateLogReader&) = delete;
    bool empty() const { return present_.isEmpty(); }
    // A log file's records that the tail of the query ("WHERE ..." / "ORDER
    // BY ...") selects, each with its row id, read from the values the file
    // stores; false, nothing read, for a server log.
    template <class Add> bool stored(const QString& tail, const QVariantList& params, Add add)
    {
        const QString sql =
            QStringLiteral("SELECT rowid, %1 FROM LOG %2").arg(present_.join(QStringLiteral(", ")), tail);
        return db_->eachStoredRow(sql, params, [&](const platform::StoredRow& row) {
            auto value = [&](size_t k) {
                return position_[k] < 0 ? QVariant() : rateStoredVariant(row.read(position_[k] + 1));
            };
            add(ratechart::Record{value(0), value(1), value(2), value(3), value(4)}, row.read(0).integer);
        });
    }
    // The same through the general reader, without row ids.
    template <class Add> void general(const QString& tail, Add add)
    {
        const QString sql = QStringLiteral("SELECT %1 FROM LOG %2").arg(present_.join(QStringLiteral(", ")), tail);
        db_->forEachRow(sql, {}, [&](const QVariantList& row) {
            auto value = [&](size_t k) { return position_[k] < 0 ? QVariant() : row[position_[k]]; };
            add(ratechart::Record{value(0), value(1), value(2), value(3), value(4)});
        });
    }
    // The number of records and the highest row id of a log file.
    std::pair<qint64, qint64> countAndLastRowId()
    {
        std::pair<qint64, qint64> out{-1, -1};
        db_->eachStoredRow(QStringLiteral("SELECT COUNT(*), MAX(rowid) FROM LOG"), {}, [&](const platform::StoredRow& row) {
            out = {row.read(0).integer, row.read(1).integer};
        });
        return out;
    }
    // The highest row id alone: a step down the table's tree, where the
    // count reads every record.
    qint64 lastRowId()
    {
        qint64 out = -1;
        db_->eachStoredRow(QStringLiteral("SELECT MAX(rowid) FROM LOG"), {},
                          [&](const platform::StoredRow& row) { out = row.read(0).integer; });
        return out;
    }

private:
    void placeFields()
    {
        const QList<platform::FieldInfo> fields = db_->fields(QStringLiteral("LOG"));
        for (size_t k = 0; k < std::size(kLogFields); ++k) {
            position_[k] = -1;
            for (const platform::FieldInfo& f : fields)
                if (f.name.compare(kLogFields[k], Qt::CaseInsensitive) == 0) {
                    position_[k] = int(present_.size());
                    present_ << f.name;
                    break;
                }
        }
    }
    static platform::OpenOptions readOnly()
    {
        platform::OpenOptions options;
        options.readOnly = true;
        return options;
    }
    std::optional<platform::Database> own_;
    platform::Database* db_ = nullptr;
    QStringList present_;
    int position_[std::size(kLogFields)];
};

bool sameRateRecord(const ratechart::Record& a, const ratechart::Record& b)
{
    return a.date == b.date && a.time == b.time && a.band == b.band && a.mode == b.mode && a.op == b.op;
}

// Whether a record comes at or after another in the order of the log's
// DateTime index (a later row id goes after an equal key): told only of
// texts, as the log stores its dates and times.
bool rateRecordSortsAfter(const ratechart::Record& later, const ratechart::Record& earlier)
{
    for (const auto& [a, b] : {std::pair{&later.date, &earlier.date}, std::pair{&later.time, &earlier.time}}) {
        if (a->typeId() != QMetaType::QString || b->typeId() != QMetaType::QString)
            return false;
        const int c = a->toString().compare(b->toString(), Qt::CaseInsensitive);
        if (c != 0)
            return c > 0;
    }
    return true;
}

int& rateAppendSpans()
{
    static int spans = 0;
    return spans;
}

std::optional<qint64>& rateAppendCount()
{
    static std::optional<qint64> count;
    return count;
}

} // namespace

RateWindow::RateWindow(const Design& design) : design_(design)
{
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(QStringLiteral("QSO Rate"));
    setAccessibleName(windowTitle());
    build();
}

RateWindow::~RateWindow()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void RateWindow::build()
{
    QFont small = font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans Condensed")});
    small.setPointSize(8);
    setFont(small);
    const Design& d = design_;
    const bool narrow = d.clientWidth < 11580;
    // Right of the chart and its controls, the rates as text: the window
    // keeps its height, so that it fits above the entry screen.
    constexpr int ratesWidth = 3600;
    resize(ui::toPixels(d.clientWidth + ratesWidth + 60), ui::toPixels(5145));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Label19 = label(this, "Label19", QStringLiteral("QSO Rate By Hour"), true);
    QFont title = Label19->font();
    title.setPointSize(12);
    title.setBold(true);
    Label19->setFont(title);
    placeTwips(Label19, 2565, 210, 2415, 375);
    Label26 = label(this, "Label26", QStringLiteral("For"));
    placeTwips(Label26, 4950, 255, 255, 255);
    Label25 = label(this, "Label25", QString(), true);
    Label25->setAccessibleName(QStringLiteral("Contest"));
    placeTwips(Label25, 5430, 210, narrow ? d.clientWidth - 5430 - 120 : 3975, 255);
    Label21 = label(this, "Label21", QString::fromLatin1(d.label21));
    // The explanation runs up to the legend (the design's width clips it in
    // the type this system has); the narrow window gives it smaller type.
    if (narrow) {
        QFont f = Label21->font();
        f.setPointSize(7);
        Label21->setFont(f);
        placeTwips(Label21, 600, 570, d.swatchLeft - 1100, 255);
    } else {
        placeTwips(Label21, 2580, 570, 8200, 255);
    }
    static const char* const letters = "CONTACTS";
    for (int k = 0; k < 8; ++k) {
        AxisLetters[size_t(k)] = label(this, QStringLiteral("Label%1").arg(10 + k).toLatin1().constData(),
                                       QString(QLatin1Char(letters[k])), true);
        placeTwips(AxisLetters[size_t(k)], 240, 1080 + 240 * k, 255, 255);
    }
    Label18 = label(this, "Label18", QStringLiteral("Hour"), true);
    placeTwips(Label18, 600, 3240, 495, 255);
    Line1 = named(new reportui::ChartLine(this), "Line1", QStringLiteral("Contacts axis"));
    Line1->place({1200, 3120, 1200, 840});
    Line2 = named(new reportui::ChartLine(this), "Line2", QStringLiteral("Hour axis"));
    Line2->place({1200, 3120, double(d.axisEnd), 3120});

    // The pools, and the legend with its swatches (the last bar element).
    const int shift = d.swatchLeft - 11350;
    for (int s = 0; s < ratechart::SeriesCount; ++s) {
        const int count = d.swatches + (narrow && s == ratechart::S20 ? 1 : 0);
        Shapes[size_t(s)] = pool<reportui::ChartBar>(this, QStringLiteral("Shape%1").arg(s + 1).toLatin1().constData(),
                                                     count);
        const SeriesLook& look = kSeries[s];
        Legend[size_t(s)] = label(this, look.legendName, QString::fromLatin1(look.caption));
        placeTwips(Legend[size_t(s)], look.legendLeft + shift, look.legendTop, 495, 255);
        reportui::ChartBar* swatch = Shapes[size_t(s)].back();
        swatch->place({double(d.swatchLeft), look.legendTop + 45.0, 135, 135});
        swatch->show();
    }
    Shapes[kDesignColoured].back()->setColour(kSeries[kDesignColoured].colour);
    for (reportui::ChartBar* bar : Shapes[kDesignColoured])
        bar->setColour(kSeries[kDesignColoured].colour);
    Label1 = pool<reportui::ChartLabel>(this, "Label1", d.label1);
    Label2 = pool<reportui::ChartLabel>(this, "Label2", d.label2);
    Label9 = pool<reportui::ChartLabel>(this, "Label9", d.label9);
    Line3 = pool<reportui::ChartLine>(this, "Line3", d.line3);
    Line4 = pool<reportui::ChartLine>(this, "Line4", d.line4);
    QFont hours = small;
    hours.setFamily(QStringLiteral("Arial"));
    hours.setPointSize(8);
    for (auto* rows : {&Label2, &Label9})
        for (reportui::ChartLabel* l : *rows) {
            l->setFont(hours);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }

    Text2 = named(new QLineEdit(this), "Text2", QStringLiteral("Note"));
    placeTwips(Text2, 2175, 3825, narrow ? d.clientWidth - 2175 - 120 : 7695, 375);
    Label22 = label(this, "Label22", QString::fromLatin1(d.label22));
    placeTwips(Label22, 120, 4320, 4700, 255);
    Text1 = named(new QLineEdit(QStringLiteral("0"), this), "Text1", QStringLiteral("Start day"));
    placeTwips(Text1, 2265, 4290, 375, 375);
    Label23 = label(this, "Label23", QStringLiteral("Start Date"));
    placeTwips(Label23, 4890, 4290, 855, 255);
    Label24 = label(this, "Label24", QString());
    Label24->setAccessibleName(QStringLiteral("Start Date"));
    placeTwips(Label24, 6090, 4305, 975, 255);
    Label28 = label(this, "Label28", QStringLiteral("End Date"));
    Label27 = label(this, "Label27", QString());
    Label27->setAccessibleName(QStringLiteral("End Date"));
    CWONLY = named(new ui::CheckBox(QStringLiteral("CW Only"), this), "CWONLY", QStringLiteral("CW Only"));
    placeTwips(CWONLY, 360, 4560, 1215, 255);
    NonCW = named(new ui::CheckBox(QStringLiteral("Non CW"), this), "NonCW", QStringLiteral("Non CW"));
    placeTwips(NonCW, 360, 4800, 975, 255);
    Label30 = label(this, "Label30", QStringLiteral("Operator"));
    placeTwips(Label30, 1440, 4800, 735, 255);
    Op = named(new QLineEdit(this), "Op", QStringLiteral("Operator"));
    placeTwips(Op, 2160, 4800, 1215, 285);
    Command1 = named(new QPushButton(QStringLiteral("Close"), this), "Command1", QStringLiteral("Close"));
    Command2 = named(new QPushButton(QStringLiteral("Refresh"), this), "Command2", QStringLiteral("Refresh"));
    Command3 = named(new QPushButton(QStringLiteral("Print"), this), "Command3", QStringLiteral("Print"));
    Front = named(new ui::CheckBox(QStringLiteral("F"), this), "Front", QStringLiteral("Stay on top"));
    if (!narrow) {
        placeTwips(Label28, 8040, 4320, 855, 255);
        placeTwips(Label27, 9585, 4260, 975, 255);
        placeTwips(Command1, 4095, 4785, 1095, 255);
        placeTwips(Command2, 6435, 4785, 1095, 255);
        placeTwips(Command3, 8385, 4770, 1335, 255);
        placeTwips(Front, 10800, 4800, 495, 255);
    } else {
        // The narrow window takes the end date under the start date and its
        // buttons closer together.
        placeTwips(Label28, 4890, 4545, 855, 255);
        placeTwips(Label27, 6090, 4545, 975, 255);
        placeTwips(Command1, 3600, 4785, 1095, 255);
        placeTwips(Command2, 4815, 4785, 1095, 255);
        placeTwips(Command3, 6030, 4785, 1095, 255);
        placeTwips(Front, d.clientWidth - 795, 4800, 495, 255);
    }

    Rates = named(new QListWidget(this), "Rates", QStringLiteral("Rates by hour"));
    placeTwips(Rates, d.clientWidth, 120, ratesWidth, 5145 - 240);

    connect(Command1, &QPushButton::clicked, this, &RateWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RateWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RateWindow::Command3_Click);
    connect(CWONLY, &ui::CheckBox::Click, this, &RateWindow::CWONLY_Click);
    connect(NonCW, &ui::CheckBox::Click, this, &RateWindow::NonCW_Click);
    connect(Front, &ui::CheckBox::Click, this, &RateWindow::Front_Click);
    watched_ = {Command1, Command2, Op};
    for (QWidget* w : watched_)
        w->installEventFilter(this);
}

// ---- Life cycle ----

void RateWindow::Form_Load()
{
    if (ShuttingDown)
        return;
    for (int s = 0; s < ratechart::SeriesCount; ++s)
        if (s != kDesignColoured)
            for (reportui::ChartBar* bar : Shapes[size_t(s)])
                bar->setColour(kSeries[s].colour);
    try {
        posfile::Reader pos(QString::fromLatin1(design_.posFile));
        if (posfile::placeByRuleA(*this, pos)) {
            auto number = [&] { return int(conv::CInt(pos.number())); };
            if (!pos.atEnd())
                Front->setValue(number());
            if (!pos.atEnd())
                Text1->setText(pos.text());
            if (!pos.atEnd())
                Text2->setText(pos.text());
            if (!pos.atEnd())
                CWONLY->setValue(number());
            if (!pos.atEnd())
                NonCW->setValue(number());
            if (!pos.atEnd())
                Op->setText(pos.text());
        }
    } catch (const std::exception&) {
        // What was read before a bad line stays.
    }
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void RateWindow::Form_Activate()
{
    // A window just opened shows its chart at once rather than waiting for
    // the next redraw request.
    const bool first = !openFlag();
    openFlag() = kTrue;
    if (first) {
        DrawIt(QString());
        // A reader starts on the rates, not in the note box.
        Rates->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void RateWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    openFlag() = kFalse;
    tickMenu(false);
    if (writesPosition())
        posfile::write(QString::fromLatin1(design_.posFile),
                       {posfile::singleText(Top()), posfile::singleText(Left()), posfile::wholeText(Front->Value()),
                        Text1->text(), Text2->text(), posfile::wholeText(CWONLY->Value()),
                        posfile::wholeText(NonCW->Value()), Op->text()});
}

void RateWindow::tickMenu(bool ticked)
{
    if (ui::ifLoaded<Kestrion>())
        if (QAction* item = menuItem())
            item->setChecked(ticked);
}

void RateWindow::UnloadMe() { ui::unload(this); }

// ---- Controls ----

void RateWindow::Command1_Click()
{
    tickMenu(false);
    ui::unload(this);
}

void RateWindow::Command2_Click() { DrawIt(QString()); }

void RateWindow::CWONLY_Click()
{
    if (CWONLY->Value() == 1)
        NonCW->setValue(0);
}

void RateWindow::NonCW_Click()
{
    if (NonCW->Value() == 1)
        CWONLY->setValue(0);
}

void RateWindow::Op_LostFocus() { Op->setText(Op->text().toUpper()); }

void RateWindow::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void RateWindow::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Close"));
    else if (control == QLatin1String("Command2"))
        SpeechEcho(QStringLiteral("refresh"));
}

bool RateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        Control_MouseDown(watched->objectName(), ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    else if (event->type() == QEvent::FocusOut && watched == Op)
        Op_LostFocus();
    return ui::Form::eventFilter(watched, event);
}

// ---- Printing ----

void RateWindow::Command3_Click()
{
    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setEnabled(false);
        ui::DoEvents();
    }
    WaitWindow(QStringLiteral("Please Wait"));
    if (PLWaitx* wait = ui::ifLoaded<PLWaitx>())
        wait->setTop(Top() + 6050);
    ui::DoEvents();
    QString failure;
    try {
        PrintAll();
    } catch (const platform::RuntimeError& e) {
        failure = e.description();
    }
    CloseWaitWindow();
    for (QPushButton* b : {Command3, Command1, Command2})
        b->setEnabled(true);
    if (!failure.isEmpty())
        ui::msgBox(QStringLiteral("The QSO rate window could not be printed: ") + failure, ui::vbExclamation);
}

void RateWindow::PrintAll()
{
    Picture1 = WorldMap::CaptureForm(this);
    const QImage page = Picture1.toImage();
    platform::printOrOfferPdf(windowTitle(), [&] { platform::printImage(page, Width(), Height()); });
}

// ---- The chart ----

// What the last reading of the log left: the counting pass as it stands and
// where it ended (the log's last record read, its row id, the records read).
struct RateWindow::LogPass
{
    LogPass(const ratechart::Span& span, const ratechart::Filters& f) : filters(f), counter(span, f) {}
    QString log;
    ratechart::Filters filters;
    ratechart::Counter counter;
    bool canGoOn = false; // a log file read whole, with its row ids
    qint64 records = 0;
    qint64 lastRowId = 0;
    std::optional<ratechart::Record> last;
};

RateAppendSpan::RateAppendSpan(std::optional<qint64> logCount) : before_(rateAppendCount())
{
    ++rateAppendSpans();
    rateAppendCount() = logCount;
}
RateAppendSpan::~RateAppendSpan()
{
    --rateAppendSpans();
    rateAppendCount() = before_;
}
bool RateAppendSpan::active() { return rateAppendSpans() > 0; }
std::optional<qint64> RateAppendSpan::logCount() { return rateAppendCount(); }

void RateWindow::readWholeLog(const QString& logName, const ratechart::Filters& filters, bool hasLog)
{
    pass_ = std::make_unique<LogPass>(design_.span, filters);
    pass_->log = logName;
    if (!hasLog)
        return;
    LogPass& pass = *pass_;
    try {
        RateLogReader reader(logName);
        if (reader.empty())
            return;
        // One pass over the log in the order of its DateTime index; rows are
        // not kept. A log file is read from the values it stores; a server
        // log through the general reader. Both give a value as the file
        // stores it.
        const QString order = QStringLiteral("ORDER BY Date, Time");
        const bool stored = reader.stored(order, {}, [&](const ratechart::Record& r, qint64 rowId) {
            pass.counter.add(r);
            ++pass.records;
            pass.lastRowId = std::max(pass.lastRowId, rowId);
            pass.last = r;
        });
        if (!stored)
            reader.general(order, [&](const ratechart::Record& r) { pass.counter.add(r); });
        // The last record read is the one with the highest row id only when
        // every record was added in row-id order at the end.
        pass.canGoOn = stored;
    } catch (const std::exception&) {
        // A log that cannot be read gives the chart of what was read.
        pass.canGoOn = false;
    }
}

bool RateWindow::goOnFromLastRead(const QString& logName, const ratechart::Filters& filters)
{
    if (!pass_ || !pass_->canGoOn || pass_->log != logName || pass_->filters.startDay != filters.startDay
        || pass_->filters.cwOnly != filters.cwOnly || pass_->filters.nonCw != filters.nonCw
        || pass_->filters.op != filters.op)
        return false;
    LogPass& pass = *pass_;
    try {
        // Right after a save its own connection reads the records it added.
        std::optional<RateLogReader> made;
        platform::Database* saves = logstore::keptLogWriterOn(logName);
        RateLogReader& reader = saves ? made.emplace(*saves) : made.emplace(logName);
        // The records read so far are all still there and the last of them
        // is as it was read; the others came after it, in row-id order, and
        // sort after it: the pass goes on with them as a whole read would.
        const auto [records, lastRowId] = RateAppendSpan::logCount()
                                              ? std::pair{*RateAppendSpan::logCount(), reader.lastRowId()}
                                              : reader.countAndLastRowId();
        std::vector<std::pair<ratechart::Record, qint64>> added;
        std::optional<ratechart::Record> lastNow;
        const bool read = reader.stored(QStringLiteral("WHERE rowid >= ? ORDER BY rowid"), {pass.lastRowId},
                                        [&](const ratechart::Record& r, qint64 rowId) {
                                            if (rowId == pass.lastRowId)
                                                lastNow = r;
                                            else
                                                added.emplace_back(r, rowId);
                                        });
        if (!read || records != pass.records + qint64(added.size()) || (pass.last.has_value() != lastNow.has_value())
            || (pass.last && !sameRateRecord(*pass.last, *lastNow)))
            return false;
        if (!added.empty() && lastRowId != added.back().second)
            return false;
        const ratechart::Record* previous = pass.last ? &*pass.last : nullptr;
        for (const auto& [r, rowId] : added) {
            if (previous && !rateRecordSortsAfter(r, *previous))
                return false;
            previous = &r;
        }
        for (const auto& [r, rowId] : added) {
            pass.counter.add(r);
            ++pass.records;
            pass.lastRowId = rowId;
            pass.last = r;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RateWindow::DrawIt(const QString& text)
{
    (void)text;
    if (!openFlag())
        return;
    Kestrion* main = ui::ifLoaded<Kestrion>();
    if (main)
        Label25->setText(main->ContestCombo->Text());

    ratechart::Filters filters;
    filters.startDay = Text1->text();
    filters.cwOnly = CWONLY->Value() == 1;
    filters.nonCw = NonCW->Value() == 1;
    filters.op = Op->text();
    const QString logName = main ? main->UsingDataBase->text() : QString();
    if (!(RateAppendSpan::active() && main && goOnFromLastRead(logName, filters)))
        readWholeLog(logName, filters, main != nullptr);
    const ratechart::Counts& counts = pass_->counter.counts();
    if (counts.startDate)
        Label24->setText(*counts.startDate);
    if (counts.endDate)
        Label27->setText(*counts.endDate);

    // The elements placed are shown; every other one but the legend
    // swatches is hidden.
    const ratechart::Drawing drawing = ratechart::layout(counts, design_.span);
    for (int s = 0; s < ratechart::SeriesCount; ++s) {
        showPlaced(Shapes[size_t(s)], drawing.bars[size_t(s)]);
        hideUnplaced(Shapes[size_t(s)], drawing.bars[size_t(s)], true);
    }
    showPlaced(Line4, drawing.scaleLines);
    hideUnplaced(Line4, drawing.scaleLines);
    showPlaced(Label1, drawing.scaleLabels);
    hideUnplaced(Label1, drawing.scaleLabels);
    showPlaced(Line3, drawing.ticks);
    hideUnplaced(Line3, drawing.ticks);
    showPlaced(Label2, drawing.hourLabels);
    hideUnplaced(Label2, drawing.hourLabels);
    showPlaced(Label9, drawing.hourUnits);
    hideUnplaced(Label9, drawing.hourUnits);

    // The same counts as text; the line a reader stands on stays.
    const int at = std::max(0, Rates->currentRow());
    Rates->clear();
    Rates->addItems(ratechart::rateLines(counts, design_.span));
    Rates->setCurrentRow(std::min(at, Rates->count() - 1));
}

// ---- The two windows ----

QSORate::QSORate()
    : RateWindow({"QSORate", "QSORate.Pos", ratechart::ThreeDays, 11580, 10680, 11350, 77, 79, 100, 93, 112, 98,
                  "Show three days starting with          or enter zero for all",
                  "Day one and two are shown in the first 48 hours, everthing else is shown in the third 24 hours"})
{
}

int16_t& QSORate::openFlag() { return RateWindowShown; }
QAction* QSORate::menuItem() { return ui::form<Kestrion>()->QSORate_Menu; }
bool QSORate::writesPosition() const { return posfile::passesWriteTest(*this); }

QSORate1::QSORate1()
    : RateWindow({"QSORate1", "QSORate1.Pos", ratechart::TwoDays, 8235, 7680, 7920, 49, 61, 61, 51, 61, 61,
                  "Show two days starting with          or enter zero for all",
                  "Day one is shown in the first 24 hours, everthing else is shown in the second 24 hours"})
{
}

int16_t& QSORate1::openFlag() { return Rate2WindowShown; }
QAction* QSORate1::menuItem() { return ui::form<Kestrion>()->QSORate1_Menu; }
// The second window keeps its place even when it is hidden.
bool QSORate1::writesPosition() const { return Height() > 600; }
