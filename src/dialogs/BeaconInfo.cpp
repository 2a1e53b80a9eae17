#include "dialogs/BeaconInfo.h"

#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "maps/SixMetreBeacons.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <algorithm>

using lookupui::place;

namespace {

QString fixedField(const QString& value, int width) { return value.left(width).leftJustified(width, QLatin1Char(' ')); }

} // namespace

BeaconInfo::BeaconInfo()
{
    setObjectName(QStringLiteral("BeaconInfo"));
    setWindowTitle(QStringLiteral("6 Meter Beacons"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Beacons"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSize(9);
    Text1->setFont(fixed);
    Label1 = lookupui::label(this, "Label1", QString());
    Label1->hide();
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Sort by Call"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Sort by Freq"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Text1, 120, 120, 6300, 4800);
    place(Label1, 120, 5000, 6300, 255);
    place(Command2, 120, 5340, 1800, 375);
    place(Command3, 2160, 5340, 1800, 375);
    place(Command1, 4620, 5340, 1800, 375);
    resize(ui::toPixels(6540), ui::toPixels(5840));
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);
    connect(Command1, &QPushButton::clicked, this, &BeaconInfo::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BeaconInfo::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BeaconInfo::Command3_Click);
}

void BeaconInfo::Form_Load()
{
    if (ShuttingDown)
        return;
    if (SixMetreBeaconList[1].Frequency.isEmpty() && SixMetreBeaconList[1].Call.isEmpty()) {
        Text1->clear();
        if (!beacons::loadTable([] { ui::DoEvents(); })) {
            ui::msgBox(QStringLiteral("50MeterBeacons.csv not found"));
            return;
        }
    }
    if (SixMetreBeaconsLeftOut > 0) {
        Label1->setText(QStringLiteral("%1 more beacons in the file were left out: the list holds %2.")
                            .arg(SixMetreBeaconsLeftOut)
                            .arg(beacons::MaxBeacons));
        Label1->show();
    }
    Command3_Click();
}

QString BeaconInfo::row(int index)
{
    const SixMetreBeacon& b = SixMetreBeaconList[static_cast<size_t>(index)];
    // The description column takes the beacons' place names whole
    // ("Slieve Annora N Ireland").
    return fixedField(b.Frequency, 10) + fixedField(b.Call, 10) + fixedField(b.Description, 32) +
           QStringLiteral("\r\n");
}

void BeaconInfo::Command3_Click()
{
    QString text;
    const int count = std::clamp<int>(SixMetreBeaconCount, 0, beacons::MaxBeacons);
    for (int i = 0; i <= count; ++i)
        text += row(i);
    Text1->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void BeaconInfo::Command2_Click()
{
    QString text;
    for (int i : beacons::callOrder())
        text += row(i);
    Text1->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void BeaconInfo::Command1_Click() { ui::unload(this); }
