// The Function Definitions window's layout, load and unload with FNFORM.TXT,
// the grid and its events, the sound-source menu and the timers; and the
// small import and export window.
#include "rig/scan/FNForm.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/sound/Audio.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "rig/scan/FunctionGrid.h"
#include "rig/scan/FunctionTableCsv.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SoundMeter.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The grid's columns in the order shown, with their captions.
struct ScanGridColumn
{
    QString field;
    QString caption;
};

QList<ScanGridColumn> gridColumns()
{
    QList<ScanGridColumn> c{{QStringLiteral("Scan"), QStringLiteral("Scan")},
                        {QStringLiteral("RigName"), QStringLiteral("Rig Name")},
                        {QStringLiteral("Freq"), QStringLiteral("Freq")},
                        {QStringLiteral("Desc"), QStringLiteral("Description")}};
    for (int n = 1; n <= 9; ++n)
        c.append({QStringLiteral("FNT%1").arg(n), QStringLiteral("FN%1").arg(n)});
    for (int n = 1; n <= 9; ++n)
        c.append({QStringLiteral("FNP%1").arg(n), QString::number(n)});
    c.append({QStringLiteral("Mode"), QStringLiteral("Mode")});
    for (int n = 1; n <= 5; ++n)
        c.append({QStringLiteral("Slider%1").arg(n), QStringLiteral("Sl%1").arg(n)});
    return c;
}

QString settingsFile() { return platform::resolveCase(QStringLiteral("FNFORM.TXT")); }

QString trueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    return b;
}

} // namespace

FNForm::FNForm()
{
    setObjectName(QStringLiteral("FNForm"));
    setCaption(QStringLiteral("Function Definitions"));

    MenuBar = new QMenuBar(this);
    SS = MenuBar->addMenu(QStringLiteral("Set Sound Source"));
    DF = SS->addAction(QStringLiteral("Default"));
    DF->setCheckable(true);
    connect(DF, &QAction::triggered, this, [this] { DF_Click(); });
    for (int k = 0; k <= 8; ++k) {
        QAction* item = SS->addAction(QStringLiteral("S%1").arg(k));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { S_Click(k); });
        S[static_cast<size_t>(k)] = item;
    }

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Function memories"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             | QAbstractItemView::SelectedClicked);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(72);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1_DblClick(); });
    ui::chooseOnEnter(DBGrid1, [this] { DBGrid1_DblClick(); });

    Label1 = new ui::Label(QStringLiteral("Double Click on entry to retrieve"), this);
    Label4 = new ui::Label(QStringLiteral("Function key numbers Set true  = -1"), this);
    Label2 = new ui::Label(QStringLiteral("Seconds"), this);
    Label3 = new ui::Label(QStringLiteral("VU Sensitivity"), this);
    ScanStartF = new QLineEdit(this);
    ScanStartF->setAccessibleName(QStringLiteral("Scan Start Freq"));
    ScanEndF = new QLineEdit(this);
    ScanEndF->setAccessibleName(QStringLiteral("Scan End Freq"));
    Text1 = new QLineEdit(QStringLiteral("3"), this);
    Text1->setAccessibleName(QStringLiteral("Seconds"));
    Slider1 = new QSlider(Qt::Vertical, this);
    Slider1->setRange(0, 100);
    Slider1->setAccessibleName(QStringLiteral("VU threshold"));
    Slider2 = new QSlider(Qt::Horizontal, this);
    Slider2->setRange(0, 10);
    Slider2->setAccessibleName(QStringLiteral("VU Sensitivity"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setAccessibleName(QStringLiteral("VU level"));
    ProgressBar1->setTextVisible(false);

    const char* captions[] = {"",     "Close",         "Delete",        "Help",   "Scan",   "Scan Start Freq", "Scan End Freq",
                              "Stop", "Export",        "Import",        "Continue", "Start VU", "Functions"};
    for (int n = 1; n <= 12; ++n)
        Command[static_cast<size_t>(n)] = button(QString::fromLatin1(captions[n]), this);
    Command1 = Command[1], Command2 = Command[2], Command3 = Command[3], Command4 = Command[4];
    Command5 = Command[5], Command6 = Command[6], Command7 = Command[7], Command8 = Command[8];
    Command9 = Command[9], Command10 = Command[10], Command11 = Command[11], Command12 = Command[12];
    void (FNForm::*handlers[])() = {nullptr,
                                    &FNForm::Command1_Click,
                                    &FNForm::Command2_Click,
                                    &FNForm::Command3_Click,
                                    &FNForm::Command4_Click,
                                    &FNForm::Command5_Click,
                                    &FNForm::Command6_Click,
                                    &FNForm::Command7_Click,
                                    &FNForm::Command8_Click,
                                    &FNForm::Command9_Click,
                                    &FNForm::Command10_Click,
                                    &FNForm::Command11_Click,
                                    &FNForm::Command12_Click};
    for (int n = 1; n <= 12; ++n)
        connect(Command[static_cast<size_t>(n)], &QPushButton::clicked, this, [this, h = handlers[n]] { (this->*h)(); });

    Timer1 = new ui::Timer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });
    Timer2 = new ui::Timer(this);
    Timer2->setEnabled(false);
    connect(Timer2, &ui::Timer::Tick, this, [this] { Timer2_Timer(); });

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch(1);
    top->addWidget(Label4);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    auto* meter = new QVBoxLayout;
    meter->addWidget(Slider1, 1);
    middle->addLayout(meter);
    layout->addLayout(middle, 1);
    auto* scan = new QGridLayout;
    scan->addWidget(Command5, 0, 0);
    scan->addWidget(ScanStartF, 0, 1);
    scan->addWidget(Command6, 0, 2);
    scan->addWidget(ScanEndF, 0, 3);
    scan->addWidget(Text1, 0, 4);
    scan->addWidget(Label2, 0, 5);
    scan->addWidget(Command4, 1, 0);
    scan->addWidget(Command7, 1, 1);
    scan->addWidget(Command10, 1, 2);
    scan->addWidget(Command11, 1, 3);
    scan->addWidget(Label3, 1, 4);
    scan->addWidget(Slider2, 1, 5);
    scan->addWidget(ProgressBar1, 2, 0, 1, 6);
    layout->addLayout(scan);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command2, Command8, Command9, Command12, Command3, Command1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(760, 420);
}

FNForm::~FNForm() { DBGrid1->removeEventFilter(this); }

bool FNForm::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell is edited its editor has the keys, so Delete reaches the
    // grid only when no cell is being edited.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Command2_Click();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void FNForm::Form_Load()
{
    if (ShuttingDown)
        return;
    ProgressBar1->setRange(0, 128);
    CaptureBufferSize = 800;
    Timer2->setInterval(100);
    openData();
    // The sound-source menu: the default input, then the machine's first
    // nine inputs; items without a device stay, empty.
    const QList<platform::SoundDeviceEntry> inputs = platform::AudioDevice::instance().inputDevices();
    DF->setText(inputs.isEmpty() ? QStringLiteral("Default") : inputs.first().description);
    for (int k = 0; k <= 8; ++k)
        S[static_cast<size_t>(k)]->setText(k + 1 < inputs.size() ? inputs[k + 1].description : QString());
    readSettings();
}

void FNForm::readSettings()
{
    QStringList lines;
    if (!QFile::exists(settingsFile()) || !platform::readLines(settingsFile(), lines))
        return;
    const auto check = [](const QString& line) { return line.toUpper() == QLatin1String("TRUE"); };
    const auto slider = [](QSlider* s, const QString& line) {
        const double v = conv::Val(line);
        if (v < s->minimum() || v > s->maximum())
            return false;
        s->setValue(conv::CInt(v));
        return true;
    };
    for (int i = 0; i < lines.size() && i < 17; ++i) {
        const QString& line = lines[i];
        switch (i) {
        case 0: ScanStartF->setText(line); break;
        case 1: ScanEndF->setText(line); break;
        case 2: Text1->setText(line); break;
        case 3: DF->setChecked(check(line)); break;
        case 4: case 5: case 6: case 7: S[static_cast<size_t>(i - 4)]->setChecked(check(line)); break;
        case 8:
            if (conv::Val(line) >= 0)
                setLeft(static_cast<int>(conv::Val(line)));
            break;
        case 9:
            if (conv::Val(line) >= 0)
                setTop(static_cast<int>(conv::Val(line)));
            break;
        case 10:
        case 11:
            // A value the slider cannot take ends the reading here.
            if (!slider(i == 10 ? Slider1 : Slider2, line))
                return;
            break;
        default: S[static_cast<size_t>(i - 8)]->setChecked(check(line)); break;
        }
    }
    SetSound();
}

void FNForm::writeSettings()
{
    QStringList lines{ScanStartF->text(), ScanEndF->text(), Text1->text(), trueFalse(DF->isChecked())};
    for (int k = 0; k <= 3; ++k)
        lines << trueFalse(S[static_cast<size_t>(k)]->isChecked());
    lines << QString::number(Left()) << QString::number(Top()) << QString::number(Slider1->value())
          << QString::number(Slider2->value());
    for (int k = 4; k <= 8; ++k)
        lines << trueFalse(S[static_cast<size_t>(k)]->isChecked());
    // A file that cannot be written leaves the window to close all the same.
    platform::writeFileAtomic(settingsFile(), platform::toFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

void FNForm::Form_Unload(int& cancel)
{
    (void)cancel;
    if (isVisible())
        writeSettings();
    VuOn = 0;
    SoundMeter::StopCapture();
    Command11->setText(QStringLiteral("Start VU"));
    Timer1->setEnabled(false);
}

// ---- the grid ----

void FNForm::openData()
{
    Data1 = new FunctionGrid(this);
    try {
        Data1->open(platform::rigdb::databaseName());
    } catch (const platform::RuntimeError&) {
        // No rig database: the grid stays empty.
    }
    DBGrid1->setModel(Data1);
    // Shown in the grid's order, whatever the table's column order.
    const QList<ScanGridColumn> columns = gridColumns();
    for (int shown = 0; shown < columns.size(); ++shown) {
        const int logical = Data1->fieldIndex(columns[shown].field);
        if (logical < 0)
            continue;
        Data1->setHeaderData(logical, Qt::Horizontal, columns[shown].caption);
        DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(logical), shown);
    }
    setCurrentRow(Data1->recordCount() > 0 ? 0 : -1);
    connect(Data1, &FunctionGrid::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (guarding_)
            return;
        editedCell_ = {topLeft.row(), topLeft.column()};
        DBGrid1_AfterColEdit(topLeft.column());
        editedCell_ = {-1, -1};
    });
    connect(Data1, &FunctionGrid::refused, this, [](const QString& description) { ui::msgBox(description); });
}

void FNForm::Data1_Refresh()
{
    if (!Data1)
        return;
    try {
        Data1->select();
    } catch (const platform::RuntimeError&) {
        // The table cannot be read: the grid shows no rows.
    }
    setCurrentRow(Data1->recordCount() > 0 ? 0 : -1);
}

int FNForm::rowCount() const { return Data1 ? Data1->recordCount() : 0; }

int FNForm::currentRow() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void FNForm::setCurrentRow(int row)
{
    if (!Data1 || row < 0 || row >= Data1->recordCount()) {
        DBGrid1->setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex at = DBGrid1->currentIndex();
    DBGrid1->setCurrentIndex(Data1->index(row, at.isValid() ? at.column() : Data1->fieldIndex(QStringLiteral("Freq"))));
}

QVariant FNForm::rowValue(int row, const QString& field) const { return Data1 ? Data1->value(row, field) : QVariant(); }

void FNForm::DBGrid1_AfterColEdit(int column)
{
    const int row = editedCell_.first >= 0 ? editedCell_.first : currentRow();
    if (!Data1 || row < 0)
        return;
    const QModelIndex cell = Data1->index(row, column);
    if (!Data1->data(cell).toString().contains(u'"'))
        return;
    // A double quote would break the quoted fields of RigFunctions.csv.
    guarding_ = true;
    Data1->setData(cell, QString());
    guarding_ = false;
    ui::msgBox(QStringLiteral("Please do not use the QUOTE character in the description"));
}

// ---- the sound-source menu ----

void FNForm::SetSound()
{
    int device = -1;
    if (DF->isChecked())
        device = -1;
    for (int k = 0; k <= 8; ++k)
        if (S[static_cast<size_t>(k)]->isChecked())
            device = k;
    CaptureDeviceId = static_cast<int16_t>(device);
}

void FNForm::DF_Click()
{
    DF->setChecked(true);
    for (QAction* item : S)
        item->setChecked(false);
    SetSound();
}

void FNForm::S_Click(int device)
{
    DF->setChecked(false);
    for (int k = 0; k <= 8; ++k)
        S[static_cast<size_t>(k)]->setChecked(k == device);
    SetSound();
}

// ---- timers ----

void FNForm::Timer1_Timer() { SetFrq(); }

void FNForm::Timer2_Timer()
{
    if (Slider2->value() == 0)
        Slider2->setValue(1);
    ProgressBar1->setValue(std::min(SoundMeter::GetPeak() * Slider2->value(), 99));
    if (ProgressBar1->value() > 99 - Slider1->value() && !ScanHold)
        ScanOn = 0;
}

// ---- the small import and export window ----

ImpExp::ImpExp()
{
    setObjectName(QStringLiteral("ImpExp"));
    setCaption(QStringLiteral("Import or Export Rig Functions"));
    lookupui::useDialogFont(this);
    setFixedSize(ui::toPixels(4365), ui::toPixels(1485));
    Command1 = button(QStringLiteral("Export"), this);
    Command1->setGeometry(ui::toPixels(285), ui::toPixels(525), ui::toPixels(1425), ui::toPixels(330));
    Command2 = button(QStringLiteral("Import"), this);
    Command2->setGeometry(ui::toPixels(2565), ui::toPixels(510), ui::toPixels(1440), ui::toPixels(330));
    Command3 = button(QStringLiteral("Close"), this);
    Command3->setGeometry(ui::toPixels(2865), ui::toPixels(1140), ui::toPixels(630), ui::toPixels(285));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void ImpExp::Command1_Click() { fntable::exportFile(fntable::Layout::Short); }

void ImpExp::Command2_Click() { fntable::importFile(fntable::Layout::Short); }

void ImpExp::Command3_Click() { ui::unload(this); }
