/*
 * Builds the export window, checks what the operator entered and hands the writing to
 * csvexport::writeLog. The field boxes are made from csvexport::columns(), so a column's position
 * is also its index in Check1 and the number ticked() reports for it. Command2_Click checks the
 * input and calls CreateFile, which passes ticked() and DoEvents on as callbacks. The window
 * therefore stays live during the export, and a box changed meanwhile counts from the next record
 * on.
 */
#include "dialogs/CreateCSV.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/CsvExport.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

using lookupui::place;

CreateCSV::CreateCSV()
{
    setObjectName(QStringLiteral("CreateCSV"));
    setWindowTitle(QStringLiteral("Export CSV file"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    PWait = lookupui::label(this, "PWait", QStringLiteral("Please Wait"));
    QFont big = PWait->font();
    big.setPointSize(18);
    big.setBold(true);
    PWait->setFont(big);
    PWait->setStyleSheet(QStringLiteral("color: red"));
    PWait->hide();
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Enter the file name.Include the extension"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("File Name:"));
    FlName = lookupui::textBox(this, "FlName", QStringLiteral("File Name:"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Check All"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Check the fields to be included in the report"));
    place(PWait, 1800, 60, 3000, 495);
    place(Label2, 375, 600, 5000, 255);
    place(Label1, 375, 960, 900, 255);
    place(FlName, 1320, 930, 4080, 315);
    place(Command3, 375, 1440, 1215, 345);
    place(Label3, 1740, 1500, 3900, 255);
    QWidget* previous = Command3;
    setTabOrder(FlName, Command3);
    // Indexed by the window column, which counts from 1; entry 0 is a filler.
    static const int lefts[] = {0, 375, 2370, 4050};
    for (int col = 1; col <= 3; ++col)
        for (const csvexport::Column& c : csvexport::columns()) {
            if (c.column != col)
                continue;
            auto* box = new ui::CheckBox(QLatin1String(c.caption), this);
            box->setObjectName(QStringLiteral("Check1_%1").arg(c.position));
            box->setAccessibleName(QLatin1String(c.caption));
            // Row 1 stands at 2175 and row 15, the lowest, at 6375; that box ends at 6630, just
            // above the buttons at 6720. A sixteenth row would run into them.
            place(box, lefts[col], 1875 + 300 * c.row, 1500, 255);
            // Position 18 has no column, so its entry stays null and loops over Check1 must test
            // for that.
            Check1[static_cast<size_t>(c.position)] = box;
            // previous carries the tab chain from box to box and across the window columns, ending
            // at Command2.
            setTabOrder(previous, box);
            previous = box;
        }
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Write File"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Command2, 375, 6720, 1500, 375);
    place(Command1, 4050, 6720, 1500, 375);
    setTabOrder(previous, Command2);
    setTabOrder(Command2, Command1);
    resize(ui::toPixels(5835), ui::toPixels(7170));

    connect(Command1, &QPushButton::clicked, this, &CreateCSV::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CreateCSV::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CreateCSV::Command3_Click);
}

void CreateCSV::Form_Load()
{
    if (ShuttingDown)
        return;
    FlName->setText(OwnCall.toUpper() + QStringLiteral(".CSV"));
    Module1::SetTopMost(this, -1);
}

std::vector<int> CreateCSV::ticked() const
{
    std::vector<int> out;
    for (size_t i = 0; i < Check1.size(); ++i)
        if (Check1[i] && Check1[i]->Value() == 1)
            out.push_back(static_cast<int>(i));
    return out;
}

void CreateCSV::Command3_Click()
{
    for (ui::CheckBox* box : Check1)
        if (box)
            box->setValue(1);
}

void CreateCSV::Command1_Click() { ui::unload(this); }

void CreateCSV::Command2_Click()
{
    if (ticked().empty()) {
        ui::msgBox(QStringLiteral("You have not checked any field to be added to the report."));
        return;
    }
    if (FlName->text().isEmpty()) {
        if (SpeechOn)
            SpeechEcho(QStringLiteral("Please enter a file name."));
        ui::msgBox(QStringLiteral("Please enter a file name."));
        return;
    }
    // A dot anywhere counts as an extension: "LOG" becomes "LOG.CSV", "LOG.TXT" stays. This comes
    // before the existence test so that the question names the file that will be written.
    if (!FlName->text().contains(QLatin1Char('.')))
        FlName->setText(FlName->text() + QStringLiteral(".CSV"));
    const QString name = FlName->text();
    if (platform::existsNoCase(name)) {
        // With speech on, the dialog echo says the question, once.
        if (ui::msgBox(name + QStringLiteral(" Exists.\nDo you want to continue? "), ui::vbYesNo) != ui::vbYes)
            return;
    }
    // The export runs in this same call, so the label needs one round of events to be painted
    // first.
    PWait->show();
    ui::DoEvents();
    const bool written = CreateFile();
    PWait->hide();
    // Selects tab 4 and then the tab shown before, so the operator ends where they were. This also
    // runs after a failed export.
    if (MultiUserLog) {
        if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
            const int shown = k->SSTab1->currentIndex();
            k->SSTab1->setCurrentIndex(4);
            k->SSTab1->setCurrentIndex(shown);
        }
    }
    // A failed export has told the operator already.
    if (written)
        ui::msgBox(QStringLiteral("Done"));
}

bool CreateCSV::CreateFile()
{
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    const QString log = k ? k->UsingDataBase->text() : QString();
    // An existing file is written under the spelling it has on disk, so "log.csv" is replaced and
    // no second "LOG.CSV" appears beside it.
    const QString path = platform::existsNoCase(FlName->text()) ? platform::resolveCase(FlName->text()) : FlName->text();
    const QString failure = csvexport::writeLog(log, path, [this] { return ticked(); }, [] { ui::DoEvents(); });
    if (failure.isEmpty())
        return true;
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Error. File creation aborted."));
    // The failure is reported here, which is why Command2_Click adds a message only on success.
    ui::msgBox(QStringLiteral("Error 20. ") + failure);
    return false;
}
