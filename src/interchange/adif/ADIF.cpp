#include "interchange/adif/ADIF.h"
#include "interchange/adif/AdifProfile.h"
#include "interchange/FileWindowSupport.h"

#include "core/ControlEcho.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The spoken on and off sentences of the option boxes.
struct BoxEcho
{
    const char* box;
    const char* on;
    const char* off;
};
const BoxEcho kBoxEchoes[] = {
    {"Check1", "Export only those calls mared for Q S L on", "Export only those calls mared for Q S L off"},
    {"Check3", "Append to existing file, on", "Append to existing file, off"},
    {"Check4", "Keep window on top, on", "Keep window on top, off"},
    {"ChgAbrev", "Change County Abbrev to long name, on", "Change County Abbrev to long name, off"},
    {"InfoSerial", "The Info Field Contains Received Serial NR, on", "The Info Field Contains Received Serial NR, off"},
};

} // namespace

ADIF::ADIF()
{
    setObjectName(QStringLiteral("ADIF"));
    setWindowTitle(QStringLiteral("Create ADIF File"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    // Two columns, the options beside the export instructions, so that the
    // window is wide rather than tall: on a 1024x768 screen it opens whole
    // above the entry screen, its buttons in sight.
    auto* whole = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    whole->addLayout(columns);
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);

    auto* fileRow = new QGridLayout;
    fileRow->addWidget(lookupui::label(this, "Label1", QStringLiteral("File Name:")), 0, 0);
    FlName = lookupui::textBox(this, "FlName", QStringLiteral("File Name:"));
    fileRow->addWidget(FlName, 0, 1);
    fileRow->addWidget(lookupui::label(this, "Label2", QStringLiteral("Enter the file name including the extension")), 1, 1);
    layout->addLayout(fileRow);

    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Export only those calls marked for QSL"));
    layout->addWidget(Check1);
    auto* modeRow = new QHBoxLayout;
    Check2 = lookupui::checkBox(this, "Check2", QStringLiteral("Include Only Records where Mode = "));
    ModeEquals = lookupui::textBox(this, "ModeEquals", QStringLiteral("Include Only Records where Mode = "));
    modeRow->addWidget(Check2);
    modeRow->addWidget(ModeEquals);
    layout->addLayout(modeRow);
    Check3 = lookupui::checkBox(this, "Check3", QStringLiteral("Append to existing file"));
    ChgAbrev = lookupui::checkBox(this, "ChgAbrev", QStringLiteral("Change County Abbrev to long name"));
    InfoSerial = lookupui::checkBox(this, "InfoSerial", QStringLiteral("The Info field Contains Received Serial NR"));
    Check4 = lookupui::checkBox(this, "Check4", QStringLiteral("F"));
    Check4->setAccessibleName(QStringLiteral("Keep window on top"));
    for (QWidget* w : {static_cast<QWidget*>(Check3), static_cast<QWidget*>(ChgAbrev),
                       static_cast<QWidget*>(InfoSerial), static_cast<QWidget*>(Check4)})
        layout->addWidget(w);

    auto* filterRow = new QGridLayout;
    filterRow->addWidget(lookupui::label(this, "Label7", QStringLiteral("Only calls for Operator:")), 0, 0);
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("Only calls for Operator:"));
    filterRow->addWidget(Text1, 0, 1, 1, 3);
    filterRow->addWidget(lookupui::label(this, "Label4", QStringLiteral("Date Range :")), 1, 0);
    STDATE = lookupui::textBox(this, "STDATE", QStringLiteral("Start date"));
    ENDDATE = lookupui::textBox(this, "ENDDATE", QStringLiteral("End date"));
    filterRow->addWidget(STDATE, 1, 1);
    filterRow->addWidget(lookupui::label(this, "Label5", QStringLiteral("TO")), 1, 2);
    filterRow->addWidget(ENDDATE, 1, 3);
    filterRow->addWidget(lookupui::label(this, "Label6", QStringLiteral("MM/DD/YYYY  or leave blank")), 2, 1, 1, 3);
    layout->addLayout(filterRow);

    auto* pairs = new QGroupBox(QStringLiteral("Special export Instrutions"), this);
    pairs->setAccessibleName(pairs->title());
    auto* pairGrid = new QGridLayout(pairs);
    pairGrid->addWidget(lookupui::label(pairs, "Label9", QStringLiteral("For this Fields")), 0, 0);
    pairGrid->addWidget(lookupui::label(pairs, "Label10", QStringLiteral("Build this String")), 0, 1);
    ui::ComboBox** combos[] = {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6};
    QLineEdit** openings[] = {&Text2, &Text3, &Text4, &Text5, &Text6, &Text7};
    for (int k = 1; k <= 6; ++k) {
        auto* combo = new ui::ComboBox(pairs);
        combo->setObjectName(QStringLiteral("Combo%1").arg(k));
        combo->setAccessibleName(QStringLiteral("For this Fields %1").arg(k));
        combo->setEditable(true);
        combo->setMinimumContentsLength(10);
        for (const char* f : adif::pairFieldChoices())
            combo->AddItem(QString::fromLatin1(f));
        combo->setText(QString());
        *combos[k - 1] = combo;
        auto* box = new QLineEdit(pairs);
        box->setObjectName(QStringLiteral("Text%1").arg(k + 1));
        box->setAccessibleName(QStringLiteral("Build this String %1").arg(k));
        *openings[k - 1] = box;
        pairGrid->addWidget(combo, k, 0);
        pairGrid->addWidget(box, k, 1);
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, k] { Combo_Click(k); });
    }
    layout->addStretch();
    columns->addWidget(pairs, 0, Qt::AlignTop);

    Label3 = lookupui::label(this, "Label3", QStringLiteral("Please Wait"));
    Label3->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label3->hide();
    Label8 = lookupui::label(this, "Label8", QString());
    Label8->setAccessibleName(QStringLiteral("Records"));
    auto* status = new QHBoxLayout;
    status->addWidget(Label3);
    status->addWidget(Label8);
    whole->addLayout(status);

    auto* buttons = new QGridLayout;
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Write File"));
    CloseF = lookupui::button(this, "CloseF", QStringLiteral("Close"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Quick Help"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Edit File"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Upload to LOTW"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Upload Report"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Upload Edited File"));
    buttons->addWidget(Command1, 0, 0);
    buttons->addWidget(Command3, 0, 1);
    buttons->addWidget(Command2, 0, 2);
    buttons->addWidget(CloseF, 0, 3);
    buttons->addWidget(Command4, 1, 0);
    buttons->addWidget(Command6, 1, 1);
    buttons->addWidget(Command5, 1, 2);
    whole->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &ADIF::Command1_Click);
    connect(CloseF, &QPushButton::clicked, this, &ADIF::CloseF_Click);
    connect(Command2, &QPushButton::clicked, this, &ADIF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ADIF::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &ADIF::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ADIF::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &ADIF::Command6_Click);
    connect(Check4, &ui::CheckBox::Click, this, &ADIF::Check4_Click);

    watched_ = {Check1, Check2, Check3, Check4, ChgAbrev, InfoSerial, Command1, CloseF, STDATE, ENDDATE,
                Text1,  Text2,  Text3,  Text4,  Text5,    Text6,      Text7,    FlName};
    for (QWidget* w : watched_) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

ADIF::~ADIF()
{
    for (QWidget* w : watched_)
        w->removeEventFilter(this);
}

void ADIF::Form_Load()
{
    if (ShuttingDown)
        return;
    move(0, 0);
    // The file is named after the log it is written from.
    FlName->setText(filewindow::nameFromLog(
        QStringLiteral(".ADI"), OwnCall.isEmpty() ? QStringLiteral("ADIFFILE.ADI") : OwnCall + QStringLiteral(".ADI")));
    if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
        if (k->ContestCombo->Text().toUpper().contains(QLatin1String("FIELD DAY"))) {
            Combo1->setText(QStringLiteral("Info"));
            Text2->setText(QStringLiteral("<APP_N1MM_EXCHANGE1:"));
        }
    }
    if (!PendingAdifFileName.isEmpty()) {
        FlName->setText(PendingAdifFileName);
        PendingAdifFileName.clear();
    }
}

void ADIF::UnloadMe() { ui::unload(this); }

void ADIF::CloseF_Click() { ui::unload(this); }

void ADIF::Check4_Click()
{
    // Clearing the box leaves the window on top until it is closed.
    if (Check4->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void ADIF::Command1_Click()
{
    const QString name = FlName->text();
    if (name.isEmpty()) {
        MessageText = QStringLiteral("Please enter a file name.");
        SpeechEcho(MessageText);
        ui::msgBox(MessageText);
        return;
    }
    if (!filewindow::confirmOverwrite(name))
        return;
    QPointer<ADIF> self(this);
    CreateFile(QString());
    if (self)
        filewindow::refreshSharedLog();
}

void ADIF::Command2_Click()
{
    ui::msgBox(QStringLiteral(
        "Enter the file name with an extension of ADI. EQSL accepts the ADI format. Once you create the file you "
        "will have to import it from the import page on the EQSL site. As of this date the only upload feature "
        "available in QVK is to LOTW. If you are exporting into another software package such as N1MM, enter any "
        "special fields. Look at the output of the package in question to see the syntax. I.E. to transfer points "
        "from QVK to N1MM. Select PTS from the 'For this field' combo box, then enter <APP_N1MM_POINTS: in the "
        "'Build this String' text box. Be sure to only include the string up to the colon. To use the LOTW upload "
        "feature you must have an updated LOTW account and have the program named tqsl (trustedqsl) on your "
        "system. "));
}

QWidget* ADIF::control(const QString& name) const { return findChild<QWidget*>(name); }

ui::ComboBox* ADIF::comboOf(int k) const
{
    ui::ComboBox* const combos[] = {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6};
    return combos[k - 1];
}

QLineEdit* ADIF::openingOf(int k) const
{
    QLineEdit* const boxes[] = {Text2, Text3, Text4, Text5, Text6, Text7};
    return boxes[k - 1];
}

void ADIF::speakBoxWithPause(QLineEdit* box, const QString& sentence)
{
    QPointer<QLineEdit> guard(box);
    box->setEnabled(false);
    SpeechEcho(sentence);
    ui::PauseWithEvents(1.0);
    if (!guard)
        return;
    box->setEnabled(true);
    box->setFocus();
}

void ADIF::Control_MouseDown(const QString& name, int button)
{
    if (!SpeechOn)
        return;
    for (const BoxEcho& e : kBoxEchoes)
        if (name == QLatin1String(e.box)) {
            auto* box = static_cast<ui::CheckBox*>(control(name));
            if (auto s = controlecho::checkBoxSentence(box->Value(), button, QString::fromLatin1(e.on),
                                                        QString::fromLatin1(e.off)))
                SpeechEcho(*s);
            return;
        }
    if (name == QLatin1String("Check2")) {
        const QString start = QStringLiteral("Include Only records where mode = ") + ModeEquals->text();
        if (auto s = controlecho::checkBoxSentence(Check2->Value(), button, start + QStringLiteral(", on"),
                                                    start + QStringLiteral(", off")))
            SpeechEcho(*s);
        return;
    }
    if (button != 2)
        return;
    if (name == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Write File"));
    else if (name == QLatin1String("CloseF"))
        SpeechEcho(QStringLiteral("Close"));
    else if (name == QLatin1String("FlName"))
        SpeechEcho(filewindow::spelledFileName(FlName->text()));
    else if (name == QLatin1String("STDATE"))
        speakBoxWithPause(STDATE, QStringLiteral("Start Date = ") + STDATE->text());
    else if (name == QLatin1String("ENDDATE"))
        speakBoxWithPause(ENDDATE, QStringLiteral("End Date = ") + ENDDATE->text());
    else if (name == QLatin1String("Text1"))
        speakBoxWithPause(Text1, QStringLiteral("Only calls for operator = ") + Text1->text());
    else
        for (int k = 1; k <= 6; ++k)
            if (name == openingOf(k)->objectName()) {
                speakBoxWithPause(openingOf(k),
                                  openingOf(k)->text() + QStringLiteral("will be put in ") + comboOf(k)->Text());
                return;
            }
}

void ADIF::Control_MouseMove(const QString& name)
{
    if (!DisplayPrompts)
        return;
    if (name == QLatin1String("Check1"))
        Check1->setToolTip(QStringLiteral("This feature can be used to send new contacts to eQSL"));
    else if (name == QLatin1String("ChgAbrev"))
        ChgAbrev->setToolTip(QStringLiteral("County is stored with its abreviated name"));
    else if (name == QLatin1String("InfoSerial"))
        InfoSerial->setToolTip(QStringLiteral("Check contest setup to see where Serial is stored"));
    else if (name == QLatin1String("Text2"))
        Text2->setToolTip(QStringLiteral("Example <APP_N1MM_EXCHANGE1:"));
}

void ADIF::Combo_Click(int k)
{
    if (SpeechOn)
        SpeechEcho(comboOf(k)->Text());
}

bool ADIF::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        Control_MouseMove(name);
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}
