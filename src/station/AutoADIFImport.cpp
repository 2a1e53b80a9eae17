#include "station/AutoADIFImport.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "interchange/adif/ImpADIF.h"
#include "log/LogFiles.h"
#include "lookup/LookupControls.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/PostgresAddress.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "reports/MultipliersF.h"
#include "reports/RateWindows.h"
#include "contest/rescan/Rescan.h"
#include "reports/Stats.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kPosFile = QStringLiteral("AutoADIFImport.POS");
const QString kWorkingCopy = QStringLiteral("TEMPADI.ADI");
const QString kMarker = QStringLiteral("77qwaz48.uu");

QString checkText(const ui::CheckBox* box) { return box->isChecked() ? QStringLiteral(" 1") : QStringLiteral(" 0"); }

void showRunError(const platform::RuntimeError& e)
{
    ui::msgBox(QStringLiteral("Error ") + QString::number(e.number()) + u' ' + e.description());
}

// Runs one step of a run; its error is shown and the run goes on.
template <class Step> void runStep(Step step)
{
    try {
        step();
    } catch (const platform::RuntimeError& e) {
        showRunError(e);
    }
}

template <class W> W* focused(W* w)
{
    w->activateWindow();
    w->setFocus();
    return w;
}

} // namespace

namespace autoimport {

QStringList adifFiles(const QString& folder)
{
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.ADI")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (names.size() > 100)
        names = names.mid(0, 100);
    return names;
}

QString freeFailedName(const QString& folder)
{
    for (;;) {
        const QString name = QString::number(QRandomGenerator::global()->bounded(1, 25001)) + QStringLiteral(".ADI");
        if (!platform::existsNoCase(QDir(folder).filePath(name)))
            return name;
    }
}

} // namespace autoimport

using lookupui::place;

AutoADIFImport::AutoADIFImport()
{
    setObjectName(QStringLiteral("AutoADIFImport"));
    setWindowTitle(QStringLiteral("Auto Process Control"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Path to ADIF Files"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Path to ADIF Files"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Process Every"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Process every minutes"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("minutes"));
    Label4 = lookupui::label(this, "Label4", QStringLiteral("Status"));
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Status"));
    Label5 = lookupui::label(this, "Label5", QStringLiteral("Path and file name of backup log"));
    Text4 = lookupui::textBox(this, "Text4", QStringLiteral("Path and file name of backup log"));
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Start Process"));
    Check2 = lookupui::checkBox(this, "Check2", QStringLiteral("Refresh only. No ADIF Import"));
    Check3 = lookupui::checkBox(this, "Check3", QStringLiteral("Also Backup the Log"));
    Check4 = lookupui::checkBox(this, "Check4", QStringLiteral("Delete ADIF file after import"));
    AutoS = lookupui::checkBox(this, "AutoS", QStringLiteral("Auto Start"));
    HandShake = lookupui::checkBox(this, "HandShake", QStringLiteral("Handshake with Tarnwick"));
    Check5 = lookupui::checkBox(this, "Check5", QStringLiteral("F"));
    Check5->setAccessibleName(QStringLiteral("Stay on top"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Quick Help"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Clear All AIDF Files in Path"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Start"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Clear Handshake"));
    Shape1 = lookupui::label(this, "Shape1", QString());
    Shape1->setStyleSheet(QStringLiteral("background-color: #00FF00; border-radius: 6px;"));
    Shape1->hide();
    place(Label1, 120, 120, 3000, 255);
    place(Text1, 120, 360, 5655, 285);
    place(Label2, 120, 780, 1095, 255);
    place(Text2, 1260, 750, 615, 285);
    place(Label3, 1980, 780, 735, 255);
    place(Check1, 3000, 780, 2775, 255);
    place(Check2, 120, 1140, 2775, 255);
    place(Check4, 3000, 1140, 2775, 255);
    place(Label5, 120, 1500, 3000, 255);
    place(Text4, 120, 1740, 5655, 285);
    place(Check3, 120, 2100, 2775, 255);
    place(AutoS, 3000, 2100, 1335, 255);
    place(HandShake, 120, 2460, 2775, 255);
    place(Check5, 4440, 2100, 495, 255);
    place(Label4, 120, 2850, 615, 255);
    place(Text3, 780, 2820, 4995, 285);
    place(Command4, 120, 3240, 1095, 315);
    place(Shape1, 1260, 3300, 195, 195);
    place(Command3, 1560, 3240, 2535, 315);
    place(Command5, 4200, 3240, 1575, 315);
    place(Command2, 1560, 3660, 1335, 315);
    place(Command1, 3000, 3660, 1095, 315);
    resize(ui::toPixels(5895), ui::toPixels(4140));
    const QList<QWidget*> order{Text1, Text2, Check1, Check2, Check4, Text4, Check3, AutoS, Check5,
                                HandShake, Text3, Command4, Command3, Command5, Command2, Command1};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    connect(Timer1, &ui::Timer::Tick, this, &AutoADIFImport::Timer1_Timer);
    connect(Check1, &ui::CheckBox::Click, this, &AutoADIFImport::Check1_Click);
    connect(Check3, &ui::CheckBox::Click, this, &AutoADIFImport::Check3_Click);
    connect(Check5, &ui::CheckBox::Click, this, &AutoADIFImport::Check5_Click);
    connect(Command1, &QPushButton::clicked, this, &AutoADIFImport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AutoADIFImport::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &AutoADIFImport::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &AutoADIFImport::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &AutoADIFImport::Command5_Click);
    Text1->installEventFilter(this);
    Text4->installEventFilter(this);
}

bool AutoADIFImport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Text1)
            Text1_LostFocus();
        else if (watched == Text4)
            Text4_LostFocus();
    }
    return ui::Form::eventFilter(watched, event);
}

void AutoADIFImport::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader file(kPosFile, posfile::Profile::Shared);
        for (QLineEdit* box : {Text1, Text2, Text4}) {
            if (file.atEnd())
                break;
            box->setText(file.text());
        }
        for (ui::CheckBox* box : {Check2, Check3, Check4, AutoS, Check5}) {
            if (file.atEnd())
                break;
            box->setValue(static_cast<int>(conv::Val(file.text())) != 0 ? 1 : 0);
        }
    } catch (const platform::RuntimeError&) {
    }
    ClearBusy();
}

void AutoADIFImport::Form_Activate()
{
    if (AutoStartDone)
        return;
    AutoStartDone = true;
    if (AutoS->isChecked() && !Check1->isChecked())
        Command4_Click();
}

void AutoADIFImport::Form_Unload(int& cancel)
{
    (void)cancel;
    if (isVisible())
        posfile::write(kPosFile,
                       {Text1->text(), Text2->text(), Text4->text(), checkText(Check2), checkText(Check3),
                        checkText(Check4), checkText(AutoS), checkText(Check5)},
                       posfile::Profile::Shared);
    AutoStartDone = false;
}

void AutoADIFImport::UnloadMe() { ui::unload<AutoADIFImport>(); }

void AutoADIFImport::ClearBusy()
{
    if (platform::existsNoCase(kMarker))
        QFile::remove(platform::resolveCase(kMarker));
}

void AutoADIFImport::ImportAll()
{
    // A run that falls due while one works is skipped.
    if (running_)
        return;
    if (HandShake->isChecked()) {
        bool busy = true;
        try {
            busy = Module1::CheckBusy();
        } catch (const platform::RuntimeError& e) {
            showRunError(e);
        }
        if (busy)
            return;
    }
    running_ = true;
    QPointer<AutoADIFImport> self(this);
    Kestrion* k = ui::form<Kestrion>();
    runStep([&] {
        if (Check2->isChecked())
            return;
        AdifFileList = autoimport::adifFiles(Text1->text());
        if (AdifFileList.isEmpty())
            Text3->setText(QStringLiteral("There were no ADIF files in ") + Text1->text());
        else
            importListed();
    });
    if (!self)
        return;
    if (Check2->isChecked())
        runStep([&] { k->ContestInit(QString::fromLatin1(rescan::kReadOnly)); });
    runStep([&] { k->ReFresh2(QString()); });
    runStep([&] { refreshWindows(); });
    if (!self)
        return;
    if (Check3->isChecked())
        runStep([&] { backUp(); });
    runStep([&] { k->ReFresh2(QString()); });
    runStep([&] { k->CycleSharedLogTab(); });
    if (!self)
        return;
    if (HandShake->isChecked())
        ClearBusy();
    running_ = false;
}

void AutoADIFImport::importListed()
{
    QPointer<AutoADIFImport> self(this);
    ImpADIF* importer = ui::form<ImpADIF>();
    importer->setLeft(-14000);
    importer->Show();
    const QString folder = Text1->text();
    for (const QString& name : AdifFileList) {
        if (!self)
            return;
        try {
            const QString dropped = QDir(folder).filePath(name);
            importer->AddNew->setValue(1);
            if (Check4->isChecked()) {
                if (QFile::exists(kWorkingCopy) && !QFile::remove(kWorkingCopy))
                    continue;
                if (!QFile::copy(dropped, kWorkingCopy))
                    continue;
                importer->FlName->setText(kWorkingCopy);
            } else {
                importer->FlName->setText(dropped);
            }
            Text3->setText(QStringLiteral("Importing ") + name);
            const adifimport::Result result = importer->AddNewFile(QString());
            if (!self)
                return;
            if (!Check4->isChecked())
                continue;
            // The dropped file leaves the folder only once its contacts are
            // in the log; a failed one stays under a new name.
            if (result.end == adifimport::End::Done) {
                QFile::remove(dropped);
            } else {
                const QString renamed = autoimport::freeFailedName(folder);
                if (QFile::rename(dropped, QDir(folder).filePath(renamed)))
                    Text3->setText(QStringLiteral("Import failed. New file ") + folder + renamed);
            }
        } catch (const platform::RuntimeError&) {
            // That file is passed over; the others are handled.
        }
    }
    if (ImpADIF* still = ui::ifLoaded<ImpADIF>()) {
        still->Hide();
        still->setLeft(0);
    }
    if (self && !Text3->text().startsWith(QStringLiteral("Import failed")))
        Text3->setText(QStringLiteral("Done Importing Files"));
}

void AutoADIFImport::refreshWindows()
{
    if (USAMapOpen)
        focused(ui::form<USAMap>())->Command2_Click();
    if (USAMap1Open)
        focused(ui::form<USAMap1>())->Command2_Click();
    if (RateWindowShown)
        focused(ui::form<QSORate>())->DrawIt(QString());
    if (Rate2WindowShown)
        focused(ui::form<QSORate1>())->DrawIt(QString());
    if (WorldMapOpen)
        focused(ui::form<WorldMap>())->ShwCnt();
    if (Stats* s = ui::ifLoaded<Stats>(); s && s->isVisible())
        focused(s)->RunQuery();
    if (Module::IsFormVisible<MultipliersF>()) {
        QString none;
        focused(ui::form<MultipliersF>())->DisplayResults(none);
    }
}

void AutoADIFImport::backUp()
{
    const QString log = ui::form<Kestrion>()->UsingDataBase->text();
    if (platform::pg::isServerAddress(log)) {
        Text3->setText(QStringLiteral("A log on a database server is not backed up"));
        return;
    }
    try {
        logfiles::backUpLog(log, Text4->text(), log);
    } catch (const platform::RuntimeError& e) {
        // A backup file that is a log in use is never written; the runs go
        // on and the status line says why no backup is made.
        if (e.number() != platform::dberr::FileInUse)
            throw;
        Text3->setText(QStringLiteral("No backup: ") + e.description());
        if (!backupRefusalShown_) {
            backupRefusalShown_ = true;
            ui::msgBox(QStringLiteral("No backup was made: ") + e.description() + u'.');
        }
    }
}

void AutoADIFImport::Check1_Click()
{
    if (!Check1->isChecked())
        return;
    if (conv::Val(Text2->text()) == 0) {
        Check1->setValue(0);
        ui::msgBox(QStringLiteral("Please enter the number of minutes between imports"));
        return;
    }
    if (Text1->text().isEmpty()) {
        Check1->setValue(0);
        ui::msgBox(QStringLiteral("Please enter the path for the ADIF files"));
        return;
    }
    ImportTicks = 0;
    backupRefusalShown_ = false;
    ImportAll();
}

void AutoADIFImport::Timer1_Timer()
{
    if (!Check1->isChecked())
        return;
    ImportTicks = static_cast<int16_t>(ImportTicks + 1);
    if (conv::Val(Text2->text()) > ImportTicks)
        return;
    ImportTicks = 0;
    ImportAll();
}

void AutoADIFImport::Command4_Click()
{
    if (Check1->isChecked()) {
        Check1->setValue(0);
        Command4->setText(QStringLiteral("Start"));
        Shape1->hide();
        return;
    }
    QPointer<AutoADIFImport> self(this);
    Shape1->show();
    ui::DoEvents();
    if (!self)
        return;
    Check1->setValue(1);
    if (!self)
        return;
    if (Check1->isChecked()) {
        Command4->setText(QStringLiteral("Running"));
    } else {
        Shape1->hide();
    }
}

void AutoADIFImport::Command1_Click()
{
    Check1->setValue(0);
    UnloadMe();
}

void AutoADIFImport::Command3_Click()
{
    const QString folder = Text1->text();
    if (ui::msgBox(QStringLiteral("Are you sure you want to erase all ADIF files in ") + folder + u'?', ui::vbYesNo) !=
        ui::vbYes)
        return;
    AdifFileList = autoimport::adifFiles(folder);
    if (AdifFileList.isEmpty()) {
        Text3->setText(QStringLiteral("There were no ADIF files in ") + folder);
        return;
    }
    for (const QString& name : AdifFileList)
        QFile::remove(QDir(folder).filePath(name));
    Text3->setText(QStringLiteral("All ADIF files have been erased"));
}

void AutoADIFImport::Command5_Click() { ClearBusy(); }

void AutoADIFImport::Command2_Click()
{
    ui::msgBox(
        QStringLiteral("This screen will cause the system to automatically import ADIF files and then refresh on an "
                       "interval that you specify. First set ") +
        QStringLiteral("the path name and then set the interval. As soon as you click the check box the system will "
                       "start importing files that ") +
        QStringLiteral("it finds in the specified path. The import routine is set to only import records that are not "
                       "already in the DB. ") +
        QStringLiteral("You should make sure there are no ADIF files already in the path that do not belong there "
                       "before you click start. With this ") +
        QStringLiteral("program networked PC's can periodcally drop an ADIF file in the network drive to be picked up "
                       "by this program. In a network ") +
        QStringLiteral("you may want to only refresh every few minutes so that user data will be displayed on the "
                       "maps, stats, and QSO Rate, in this ") +
        QStringLiteral("case you would make sure the 'Refesh Only. No ADIF import' checkbox is checked. You can also "
                       "have this script back up your log ") +
        QStringLiteral("When it runs. Simply enter the path and file name and click the checkbox named 'Also Backup "
                       "the log'"));
}

void AutoADIFImport::Text1_LostFocus()
{
    const QString typed = Text1->text();
    if (!typed.isEmpty() && !typed.endsWith(u'/') && !typed.endsWith(u'\\'))
        Text1->setText(typed + QDir::separator());
}

void AutoADIFImport::Text4_LostFocus()
{
    QString typed = Text4->text();
    if (typed.isEmpty())
        return;
    // The file's name in capitals; the folders keep their case, which
    // matters here.
    const qsizetype cut = typed.lastIndexOf(u'/') + 1;
    const QString folder = typed.left(cut);
    QString name = typed.mid(cut).toUpper();
    if (!typed.contains(u'.'))
        name += QStringLiteral(".LG");
    typed = folder + name;
    Text4->setText(typed);
    if (platform::existsNoCase(typed) &&
        ui::msgBox(typed + QStringLiteral(" exists. Continue?"), ui::vbYesNo) != ui::vbYes) {
        Text4->clear();
        return;
    }
    if (folder.isEmpty() || !QFileInfo(platform::resolveCase(folder)).isDir()) {
        ui::msgBox(folder + QStringLiteral(" is invalid"));
        Text4->clear();
        Check3->setValue(0);
    }
}

void AutoADIFImport::Check3_Click()
{
    if (Check3->isChecked() && Text4->text().isEmpty()) {
        Check3->setValue(0);
        ui::msgBox(QStringLiteral("Please enter a Path and Filename of the backup"));
    }
}

void AutoADIFImport::Check5_Click()
{
    if (Check5->isChecked())
        Module1::SetTopMost(this, -1);
}
