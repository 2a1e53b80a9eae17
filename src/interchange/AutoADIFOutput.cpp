#include "interchange/AutoADIFOutput.h"

#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "interchange/adif/ADIF.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

#include <QEvent>

namespace autoexport {

NameCheck checkFileName(const QString& typed)
{
    const QString upper = typed.toUpper();
    if (typed.isEmpty())
        return {typed, {}};
    if (upper.contains(u'.') && !upper.contains(QStringLiteral(".ADI")))
        return {QString(), QStringLiteral("The file extent should be .ADI")};
    if (!upper.endsWith(QStringLiteral(".ADI")))
        return {typed + QStringLiteral(".ADI"), {}};
    return {typed, {}};
}

} // namespace autoexport

using lookupui::place;

AutoADIFOutput::AutoADIFOutput()
{
    setObjectName(QStringLiteral("AutoADIFOutput"));
    setWindowTitle(QStringLiteral("Auto ADIF Export"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Path and ADIF file name"));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Path and ADIF file name"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Export every"));
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Export every minutes"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("minutes"));
    Label4 = lookupui::label(this, "Label4", QStringLiteral("Status"));
    Text3 = lookupui::textBox(this, "Text3", QStringLiteral("Status"));
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Start Export Process"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Quick Help"));
    place(Label1, 120, 120, 3000, 255);
    place(Text1, 120, 360, 5655, 285);
    place(Label2, 120, 780, 1000, 255);
    place(Text2, 1140, 750, 615, 285);
    place(Label3, 1860, 780, 735, 255);
    place(Check1, 3000, 780, 2775, 255);
    place(Label4, 120, 1200, 615, 255);
    place(Text3, 780, 1170, 4995, 285);
    place(Command1, 1200, 1620, 1455, 315);
    place(Command2, 3120, 1620, 1455, 315);
    resize(ui::toPixels(5895), ui::toPixels(2100));
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Check1);
    setTabOrder(Check1, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    connect(Timer1, &ui::Timer::Tick, this, &AutoADIFOutput::Timer1_Timer);
    connect(Check1, &ui::CheckBox::Click, this, &AutoADIFOutput::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &AutoADIFOutput::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &AutoADIFOutput::Command2_Click);
    Text1->installEventFilter(this);
}

bool AutoADIFOutput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusOut)
        Text1_LostFocus();
    return ui::Form::eventFilter(watched, event);
}

void AutoADIFOutput::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader file(QStringLiteral("AutoADIFOutput.POS"), posfile::Profile::Shared);
    for (QLineEdit* box : {Text1, Text2}) {
        if (file.atEnd())
            break;
        box->setText(file.text());
    }
}

void AutoADIFOutput::Form_Unload(int& cancel)
{
    (void)cancel;
    posfile::write(QStringLiteral("AutoADIFOutput.POS"), {Text1->text(), Text2->text()}, posfile::Profile::Shared);
}

void AutoADIFOutput::UnloadMe() { ui::unload<AutoADIFOutput>(); }

void AutoADIFOutput::OutputAll()
{
    Text3->setText(QStringLiteral("Outputing ADIF file"));
    ADIF* writer = ui::form<ADIF>();
    writer->FlName->setText(Text1->text());
    writer->CreateFile(QString());
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->CycleSharedLogTab();
    Text3->setText(QStringLiteral("Done Outputing Files"));
}

void AutoADIFOutput::Check1_Click()
{
    if (!Check1->isChecked())
        return;
    if (conv::Val(Text2->text()) == 0) {
        Check1->setValue(0);
        ui::msgBox(QStringLiteral("Please enter the number of minutes between Outputs"));
        return;
    }
    if (Text1->text().isEmpty()) {
        Check1->setValue(0);
        ui::msgBox(QStringLiteral("Please enter the path for the ADIF files"));
        return;
    }
    ExportTicks = 0;
    OutputAll();
}

void AutoADIFOutput::Timer1_Timer()
{
    if (!Check1->isChecked())
        return;
    ExportTicks = static_cast<int16_t>(ExportTicks + 1);
    if (conv::Val(Text2->text()) > ExportTicks)
        return;
    ExportTicks = 0;
    OutputAll();
}

void AutoADIFOutput::Command1_Click()
{
    Check1->setValue(0);
    UnloadMe();
}

void AutoADIFOutput::Command2_Click()
{
    ui::msgBox(QStringLiteral("This screen will cause the system to automatically Output ADIF files on an interval "
                              "that you specify. First set ") +
               QStringLiteral("the path name and then set the interval. As soon as you click the check box the system "
                              "will start Outputing ") +
               QStringLiteral("the ADIF file to the specified path. "));
}

void AutoADIFOutput::Text1_LostFocus()
{
    const autoexport::NameCheck check = autoexport::checkFileName(Text1->text());
    Text1->setText(check.kept);
    if (!check.message.isEmpty())
        ui::msgBox(check.message);
}
