#include "interchange/cabrillo/MergeC.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "interchange/cabrillo/CabrilloMerge.h"
#include "interchange/Directory.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The work file of the merges of three or more files, in the program's folder.
const QString kWorkFile = QStringLiteral("scndsrc.cbr");

// The boxes hold upper-cased names: each folder of the path and the file
// are matched without regard to case; a part that does not exist is kept as
// typed.
QString resolvePath(const QString& typed)
{
    if (typed.isEmpty() || QFileInfo::exists(typed))
        return typed;
    const QStringList parts = QDir::fromNativeSeparators(typed).split(u'/');
    QString path = typed.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty())
            continue;
        const QString next = path.isEmpty() || path.endsWith(u'/') ? path + part : path + u'/' + part;
        const QString found = platform::resolveCase(next);
        if (!QFileInfo::exists(found)) {
            QStringList rest = parts.mid(i);
            return next.left(next.size() - part.size()) + rest.join(u'/');
        }
        path = found;
    }
    return path;
}

// One name for one file, whichever way it is spelled (the program's file
// names compare without regard to case).
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath())).toCaseFolded();
}

void report(const QString& text)
{
    SpeechEcho(text);
    ui::msgBox(text);
}

void uncheckMenu()
{
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->Merge_Cabrillo_Files->setChecked(false);
}

const char* const kButtonNames[10] = {"Command3", "Command4",  "Command6",  "Command7",  "Command8",
                                      "Command9", "Command10", "Command11", "Command12", "Command13"};

} // namespace

MergeC::MergeC()
{
    setObjectName(QStringLiteral("MergeC"));
    setWindowTitle(QStringLiteral("Merge Cabrillo Files"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);
    auto* files = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        InputButton[size_t(i)] = lookupui::button(this, kButtonNames[i], QStringLiteral("Input File Name:"));
        InputButton[size_t(i)]->setAccessibleName(QStringLiteral("Input File Name %1").arg(i + 1));
        QLineEdit* box = lookupui::textBox(this, "InputFile", QStringLiteral("Input file %1").arg(i + 1));
        box->setObjectName(QStringLiteral("InputFile%1").arg(i));
        InputFile[size_t(i)] = box;
        files->addWidget(InputButton[size_t(i)], i, 0);
        files->addWidget(box, i, 1);
        connect(InputButton[size_t(i)], &QPushButton::clicked, this, [this, i] { InputButton_Click(i); });
    }
    QLabel* outLabel = lookupui::label(this, "Label1", QStringLiteral("Output File Name:"));
    OutputFile = lookupui::textBox(this, "OutputFile", QStringLiteral("Output File Name:"));
    outLabel->setBuddy(OutputFile);
    files->addWidget(outLabel, 10, 0);
    files->addWidget(OutputFile, 10, 1);
    files->setColumnStretch(1, 1);
    layout->addLayout(files);

    auto* cols = new QGridLayout;
    auto box = [this, cols](const char* name, const QString& caption, const QString& text, int row, int col) {
        QLabel* l = lookupui::label(this, "", caption);
        QLineEdit* e = lookupui::textBox(this, name, caption.trimmed());
        e->setText(text);
        l->setBuddy(e);
        cols->addWidget(l, row, col);
        cols->addWidget(e, row, col + 1);
        return e;
    };
    DateCol = box("DateCol", QStringLiteral("Date Postion: "), QStringLiteral("15"), 0, 0);
    TimeCol = box("TimeCol", QStringLiteral("Time Position "), QStringLiteral("26"), 0, 2);
    DateCol1 = box("DateCol1", QStringLiteral("Num Chars:"), QStringLiteral("10"), 1, 0);
    TimeCol1 = box("TimeCol1", QStringLiteral("Num Chars:"), QStringLiteral("4"), 1, 2);
    layout->addLayout(cols);

    auto* buttons = new QHBoxLayout;
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Go"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Display Position"));
    Command14 = lookupui::button(this, "Command14", QStringLiteral("Help"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    for (QPushButton* b : {Command1, Command5, Command14, Command2})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &MergeC::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MergeC::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &MergeC::Command5_Click);
    connect(Command14, &QPushButton::clicked, this, &MergeC::Command14_Click);

    watched_ = {Command1, Command2, InputButton[0], InputButton[1], DateCol, DateCol1, TimeCol, TimeCol1,
                OutputFile, Command5};
    for (QWidget* w : watched_) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

MergeC::~MergeC()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void MergeC::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
}

void MergeC::Form_Activate() { InputFile[0]->setFocus(); }

void MergeC::Form_Unload(int& cancel)
{
    (void)cancel;
    uncheckMenu();
}

void MergeC::UnloadMe() { ui::unload(this); }

void MergeC::Command2_Click()
{
    uncheckMenu();
    ui::unload(this);
}

void MergeC::InputButton_Click(int index)
{
    ChooserPending = kFalse;
    Directory* chooser = ui::form<Directory>();
    chooser->Show();
    chooser->FSource->setText(QStringLiteral("CBR%1").arg(index));
}

void MergeC::Command1_Click()
{
    for (QLineEdit* box : InputFile)
        box->setText(box->text().toUpper());
    OutputFile->setText(OutputFile->text().toUpper());
    const std::pair<QLineEdit*, const char*> required[] = {
        {InputFile[0], "Please enter the first input file name."},
        {InputFile[1], "Please enter the second input file name."},
        {OutputFile, "Please enter the Output file name."},
        {DateCol, "Please enter the position of the date."},
        {DateCol1, "Please enter the number of characters in the date."},
        {TimeCol, "Please enter the position of the time column."},
        {TimeCol1, "Please enter the number of characters in the time."},
    };
    for (const auto& [box, text] : required)
        if (box->text().isEmpty()) {
            report(QString::fromLatin1(text));
            return;
        }
    QStringList inputs;
    for (QLineEdit* box : InputFile) {
        if (box->text().isEmpty())
            break;
        inputs << resolvePath(box->text());
    }
    const QString output = resolvePath(OutputFile->text());
    // The output is emptied at the start of every pass, and the work file
    // overwritten from the third file on: neither may be one of the inputs.
    QStringList inputKeys;
    for (const QString& in : inputs)
        inputKeys << fileKey(in);
    if (inputKeys.contains(fileKey(output))) {
        report(QStringLiteral("The output file can not be one of the input files."));
        return;
    }
    const QString work = platform::resolveCase(kWorkFile);
    if (inputs.size() > 2 && (inputKeys.contains(fileKey(work)) || fileKey(work) == fileKey(output))) {
        report(QStringLiteral("The file ") + kWorkFile +
               QStringLiteral(" is the merge's work file: it can not be an input or the output file."));
        return;
    }
    const QString name = OutputFile->text();
    if (QFileInfo::exists(output)) {
        SpeechEcho(QStringLiteral("Output file ") + name + QStringLiteral(" Exists. continue? Enter Y or N"));
        if (ui::msgBox(QStringLiteral("Output File ") + name + QStringLiteral(" Exists. Continue"),
                       ui::vbYesNo | ui::vbDefaultButton2)
            != ui::vbYes)
            return;
    }
    for (qsizetype i = 0; i < inputs.size(); ++i)
        if (!QFileInfo::exists(inputs[i])) {
            report(InputFile[size_t(i)]->text() + QStringLiteral(" not found."));
            return;
        }
    CopyAll();
}

void MergeC::CopyAll()
{
    QStringList inputs;
    for (QLineEdit* box : InputFile) {
        if (box->text().isEmpty())
            break;
        inputs << resolvePath(box->text());
    }
    const cabmerge::Columns columns{DateCol->text(), DateCol1->text(), TimeCol->text(), TimeCol1->text()};
    const cabmerge::Outcome outcome = cabmerge::mergeFiles(
        inputs, resolvePath(OutputFile->text()), platform::resolveCase(kWorkFile), columns, report);
    if (outcome == cabmerge::Outcome::Failed)
        report(QStringLiteral("Unknown Error. Make sure Date Column and Time Column are correct."));
    else
        report(QStringLiteral("Done"));
}

void MergeC::Command5_Click()
{
    QFile file(resolvePath(InputFile[0]->text()));
    if (InputFile[0]->text().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ui::msgBox(QStringLiteral("Error reading input file #1. Make sure you have entered a correct file name in "
                                  "the first field."));
        return;
    }
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLatin1(raw).toUpper();
        if (line.startsWith(QLatin1String("QSO:"))) {
            PosForm* ruler = ui::form<PosForm>();
            ruler->Show();
            ruler->Label3->setText(line);
            return;
        }
    }
    ui::msgBox(QStringLiteral("line begining with QSO: not found"));
}

void MergeC::Command14_Click()
{
    ui::msgBox(QStringLiteral(
        "This feature will combine multiple Cabrillo files into one large file. First enter the name of the each "
        "Cabrillo file Then click on 'Display Position'. A screen will appear and one of the Cabrillo Entrys will be "
        "displayed. A ruler will appear over the text so that you can easily see at what position each entry is "
        "displayed. Now enter the position of the Date and Number of characters in the date, and then the Position "
        "of of the Time entry and the number of characters in the time entry. Then touch GO to create a single file "
        "that contains the information from all of the Cabrillo Files."));
}

void MergeC::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    const std::pair<const char*, QString> spoken[] = {
        {"Command1", QStringLiteral("Go")},
        {"Command2", QStringLiteral("Close")},
        {"Command3", QStringLiteral("Input File name 1")},
        {"Command4", QStringLiteral("Input File name 2")},
        {"DateCol", QStringLiteral("Date column = ") + DateCol->text()},
        {"DateCol1", QStringLiteral("Number of characters = ") + DateCol1->text()},
        {"TimeCol", QStringLiteral("Time columns = ") + TimeCol->text()},
        {"TimeCol1", QStringLiteral("Number of characters = ") + TimeCol1->text()},
        {"OutputFile", QStringLiteral("Output file name = ") + OutputFile->text()},
    };
    for (const auto& [name, text] : spoken)
        if (control == QLatin1String(name))
            SpeechEcho(text);
}

void MergeC::Control_MouseMove(const QString& control)
{
    if (!DisplayPrompts)
        return;
    if (control == QLatin1String("Command5"))
        Command5->setToolTip(QStringLiteral("Display one line of data with a gauge at the top to find position"));
    else if (control == QLatin1String("DateCol"))
        DateCol->setToolTip(QStringLiteral("Enter position of DATE. Click Display Position to find it"));
    else if (control == QLatin1String("TimeCol"))
        TimeCol->setToolTip(QStringLiteral("Enter position of TIME. Click Display Position to find it"));
}

bool MergeC::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::MouseButtonPress)
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        Control_MouseMove(name);
    return ui::Form::eventFilter(watched, event);
}

// ---- The ruler window ---------------------------------------------------------------------

PosForm::PosForm()
{
    setObjectName(QStringLiteral("PosForm"));
    setWindowTitle(QStringLiteral("Cabrillo Position"));
    setAccessibleName(windowTitle());
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPointSizeF(8.25);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    QString tens = QStringLiteral("0");
    for (int d = 1; d <= 9; ++d)
        tens += QString(9, u' ') + QString::number(d);
    QString units;
    for (int i = 1; i <= 100; ++i)
        units += QString::number(i % 10);
    Label2 = lookupui::label(this, "Label2", tens);
    Label1 = lookupui::label(this, "Label1", units);
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Label3"));
    const int charWidth = QFontMetrics(mono).horizontalAdvance(u'0');
    for (QLabel* l : {Label2, Label1, Label3}) {
        l->setFont(mono);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(l);
    }
    // The tens line starts one character further left, so that its digit d
    // stands over column 10 x d of the lines below.
    Label1->setIndent(charWidth);
    Label3->setIndent(charWidth);
    Label2->setIndent(0);
    Label1->setAccessibleName(QStringLiteral("Columns"));
    Label2->setAccessibleName(QStringLiteral("Tens of the columns"));
    Label3->setAccessibleName(QStringLiteral("QSO line"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &PosForm::Command1_Click);
}

void PosForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
}

void PosForm::UnloadMe() { ui::unload(this); }

void PosForm::Command1_Click() { ui::unload(this); }
