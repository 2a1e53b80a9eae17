// The main window's function buttons (the button array Command11): loading
// and saving the F-key sets, help, a new contest, log editing, the record
// locks, the log chooser, the practice page's buttons and the call-book
// look-up; and the contact deletion the entry screen asks for.
#include "core/Kestrion.h"
#include "reports/ReportsF.h"

#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "interchange/Directory.h"
#include "interchange/LCALL.h"
#include "interchange/NewContestF.h"
#include "log/LogState.h"
#include "log/RecordStore.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "reports/ReportWindows.h"
#include "rig/window/LDisplay.h"
#include "rig/setup/PortConfig.h"
#include "rig/setup/PortWindows.h"
#include "sending/PttLine.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const char* const kIndex4Help[] = {
    "To start a new contest click on 'Start New Contest' ",
    "",
    "Funtion key setup is done from this screen. ",
    "",
    "There are different parameters for RUN and SandP. Run parameters are displayed in red and SandP in green.",
    "",
    "By default the setup for CW is 'C' for RUN and 'W' for SandP. For Phone, the RUN setup is '1' and SandP is "
    "'2'. QVK will use a different setups for RUN and SandP modes. You can change the existing setups and save them. "
    "Or change the character to an alternate letter or number for a unique setup. Be sure to retrieve the setup "
    "before you change it. If you change the default values you should save both the RUN and SandP setup with the "
    "new values in them .You can use a number between 0 to 9 or a letter between A and Z or leave it blank. The "
    "Description is optional. You can use the <CW> and </CW> reserved words to change the CW speed. i.e. "
    "<CW>30</CW> will change the speed to 30. If you want look up the QTH (and have subscribed to QRZ) then click "
    "'Use QRZ DB'",
    "",
    "Select the mode CW,Phone,or Digital on this screen.",
    "The setup file type is .set. If you look in the QVK folder you will see many .set files. The name of the setup "
    "file is defined in the contest setup screen on the options tab. There are two file titles. One for the setup "
    "file and one for the .dat file. The setup file stores the funtion key definitions and the .dat file stores the "
    "list of entities that are valid for this contest. Since you can define multiple setups you will find multiple "
    "files with the same prefix. I.E. the Ohio QSO Party uses the OHQSO.SET as the default OHQSO1 and OHQSO2 for the "
    "phone setup RUN and SandP modes, and OHQSOC.set and OHQSOW.set for the CW funtions.",
    "",
    "The reserved words that are used in the funtions are defined above the funtion descriptions. The reserved word "
    "will be changed to the actual value when it is transmitted. I.E. for my setup OH will be transmitted for the "
    "<STATE> reserved word.",
};

const char* const kIndex8Help[] = {
    "On this tab",
    "o   Total and Rate display totals for that band and estimated hourly rate/actual rate",
    "",
    "o   To Select keyer type simply check the appropriate checkbox. If you are using the Synthesizer and voice keyer "
    "at the same time You can define which to use with the <V> </V> and <S> </S> reserved words in the function key "
    "setup on the contest tab. <V> defines a wave file and <S> tells QVK to speak the following words until the </S> ",
    "",
    "o   You can practice any contest in CW or DIGITAL mode by simply clicking the Practice checkbox ",
    "",
    "o   To Edit the Log click on the edit button then type in the changes. ",
    "",
    "o   Set the CW speed with the slider or the PgUp and PgDown keys",
    "",
    "o   Dupe ignore band comes from contest setup but can be turned off. If it is checked then you are allowed to "
    "contact the call only once on all the bands",
    "",
    "o   Work Dupes is saved with each contest and can be changed. ",
    "",
    "o   Points, Multipliers, and Total Score are displayed here. ",
    "",
    "o   If there is a power multipler enter it in 'x Power'",
    "",
    "o   Click on File then New Contest to start a new contest.",
    "",
    "o   The every day log can be accessed on the 'Daily Log' tab.'",
    "",
    "o   If the Rig is not displayed you can set the band by double clicking in the bands total column",
    "",
    "o   If the mode is PSK change the RY next to the Digi/RY check box from RY to PSK",
    "",
    "o   If you want to globally change the mode of all log entries from RY to PSK then double click on the 'RY' "
    "entry",
    "",
    "o   To use a paddle or straight key see Interfaceing in the help menu ",
};

template <size_t N> QString joined(const char* const (&lines)[N], bool breakAfterLast)
{
    QString text;
    for (size_t i = 0; i < N; ++i) {
        text += QString::fromLatin1(lines[i]);
        if (i + 1 < N || breakAfterLast)
            text += QStringLiteral("\r\n");
    }
    return text;
}

QString toolTipOf(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Populate the above functions with the Search and Pounce setup");
    case 1: return QStringLiteral("Populate the above functions with the run setup");
    case 2:
        return QStringLiteral(
            "Save the function definitions. Red = you are saving run mode, Green = you are saving S and P");
    case 3: return QStringLiteral("Send the phrase that the cursor is in");
    case 4: return QStringLiteral("Quick Help");
    case 5: return QStringLiteral("Click and then follow the prompts for a new contest");
    case 6: return QStringLiteral("Click left button to edit log, right click button to refresh");
    case 9: return QStringLiteral("Display directory to retrieve a log");
    case 10: return QStringLiteral("Retrieve previous contest");
    case 11: return QStringLiteral("Display large screen");
    case 14: return QStringLiteral("Display browse of log entries");
    case 16: return QStringLiteral("Build a list that is unique to this contest and the field your cursor is in.");
    case 17: return QStringLiteral("Assumes you have subscribed to the QRZ XML service");
    default: return QString();
    }
}

int mouseButtonOf(const QMouseEvent* m)
{
    switch (m->button()) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    default: return 4;
    }
}

// Hands the mouse events of the button array and of the F-key buttons to
// their handlers.
class ButtonEvents : public QObject
{
public:
    explicit ButtonEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool move = event->type() == QEvent::MouseMove;
        if (!press && !move)
            return false;
        for (const auto& [index, button] : k_.Command11.items()) {
            if (watched != button)
                continue;
            if (move)
                k_.Command11_MouseMove(index);
            else if (index != 7) // its left press is wired to the lock release
                k_.Command11_MouseDown(index, mouseButtonOf(static_cast<QMouseEvent*>(event)), 0, 0, 0);
            return false;
        }
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (move)
                k_.FKeyButton_MouseMove(button);
            else
                k_.FKeyButton_MouseDown(button, mouseButtonOf(static_cast<QMouseEvent*>(event)));
        }
        return false;
    }

private:
    Kestrion& k_;
};

// Loads the RUN (index 1) or S&P (index 0) set into the definition boxes.
void loadSet(Kestrion& k, QLineEdit* source)
{
    k.Operator->setText(source->text());
    k.GetIt(QString());
    k.Operator->setText(source->text());
    const uint32_t colour = Kestrion::BackColor(source);
    k.ChangeCF2(colour);
}

} // namespace

void Kestrion::buildButtonControls()
{
    auto make = [this](QWidget* parent, int index, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QStringLiteral("Command11_%1").arg(index));
        b->setAccessibleName(caption);
        Command11.add(index, b);
        return b;
    };

    // The Functions page: set loading, saving, testing, help, a new contest.
    QWidget* functions = SSTab1->widget(3);
    if (auto* layout = qobject_cast<QVBoxLayout*>(functions->layout())) {
        // In one row with "Get SandP Setup:", so the page grows no taller.
        const int at = layout->indexOf(Command11[0]);
        layout->removeWidget(Command11[0]);
        auto* row = new QHBoxLayout;
        row->addWidget(Command11[0]);
        row->addWidget(make(functions, 1, QStringLiteral("Get RUN Setup:")));
        row->addWidget(make(functions, 2, QStringLiteral("Save Setup")));
        row->addWidget(make(functions, 3, QStringLiteral("Test Phrase")));
        row->addWidget(make(functions, 4, QStringLiteral("Quick Help")));
        row->addWidget(make(functions, 5, QStringLiteral("Start New Contest")));
        layout->insertLayout(at < 0 ? layout->count() - 1 : at, row);
    }

    // The Contest Log page: editing the log and its help; the editing marker.
    QWidget* contest = SSTab1->widget(2);
    if (auto* grid = qobject_cast<QGridLayout*>(contest->layout())) {
        auto* edit = new QHBoxLayout;
        edit->addWidget(make(contest, 6, QStringLiteral("Edit Log")));
        Shape2 = new QFrame(contest);
        Shape2->setObjectName(QStringLiteral("Shape2"));
        Shape2->setAccessibleName(QStringLiteral("Editing the log"));
        Shape2->setFixedSize(ui::toPixels(225), ui::toPixels(225));
        Shape2->setStyleSheet(QStringLiteral("background: red; border-radius: %1px;").arg(ui::toPixels(225) / 2));
        Shape2->hide();
        edit->addWidget(Shape2);
        // A column of its own right of the keyer boxes and the transmit
        // column, spanning their rows so the page grows no taller; the rows
        // that span the whole page (the log grid among them) span it too.
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addLayout(edit);
        column->addWidget(make(contest, 8, QStringLiteral("Quick Help")));
        column->addStretch(1);
        const int right = grid->columnCount();
        for (int i = grid->count() - 1; i >= 0; --i) {
            int row = 0, col = 0, rows = 0, cols = 0;
            grid->getItemPosition(i, &row, &col, &rows, &cols);
            if (col == 0 && cols == right) {
                QLayoutItem* item = grid->takeAt(i);
                if (QWidget* w = item->widget()) {
                    grid->addWidget(w, row, 0, rows, right + 1);
                    delete item;
                } else if (QLayout* l = item->layout()) {
                    grid->addLayout(l, row, 0, rows, right + 1);
                } else {
                    grid->addItem(item, row, 0, rows, right + 1);
                }
            }
        }
        grid->addLayout(column, 0, right, 4, 1);
    }

    // Outside the pages, in the row of the log name: "Log:" stands where
    // the name's label stood, "Previous" behind the name.
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>()) {
        const int at = row->indexOf(UsingDataBase);
        if (at < 0)
            continue;
        QPushButton* log = make(this, 9, QStringLiteral("Log:"));
        if (at > 0) {
            if (QWidget* label = row->itemAt(at - 1)->widget())
                label->hide();
        }
        row->insertWidget(at, log);
        row->insertWidget(at + 2, make(this, 10, QStringLiteral("Previous")));
        break;
    }

    // The CW Practice page.
    QWidget* practice = SSTab1->widget(5);
    if (auto* grid = qobject_cast<QGridLayout*>(practice->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(make(practice, 11, QStringLiteral("Zoom")));
        row->addWidget(make(practice, 12, QStringLiteral("Stop")));
        row->addWidget(make(practice, 13, QStringLiteral("Help")));
        grid->addLayout(row, 0, 2);
    }

    // The Daily Log page, below its boxes.
    if (auto* fields = SSTab1->widget(0)->findChild<QScrollArea*>(QStringLiteral("DailyLogFields"))) {
        if (auto* grid = qobject_cast<QGridLayout*>(fields->widget()->layout())) {
            QWidget* daily = fields->widget();
            auto* row = new QHBoxLayout;
            row->addWidget(make(daily, 14, QStringLiteral("Call:")));
            row->addWidget(make(daily, 16, QStringLiteral("List")));
            row->addWidget(make(daily, 17, QStringLiteral("Force QRZ Find")));
            row->addStretch(1);
            grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

    // The Memo Pad page's buttons and transmit lamp.
    QWidget* memo = SSTab1->widget(1);
    if (auto* layout = qobject_cast<QVBoxLayout*>(memo->layout())) {
        auto button = [memo](const char* name, const QString& caption) {
            auto* b = new QPushButton(caption, memo);
            b->setObjectName(QString::fromLatin1(name));
            b->setAccessibleName(caption);
            return b;
        };
        Command20 = button("Command20", QStringLiteral("Call:"));
        Command9 = button("Command9", QStringLiteral("Send Text"));
        Command19 = button("Command19", QStringLiteral("Clear"));
        Command37 = button("Command37", QStringLiteral("Tune"));
        Shape1 = new QFrame(memo);
        Shape1->setObjectName(QStringLiteral("Shape1"));
        Shape1->setAccessibleName(QStringLiteral("Transmitting"));
        Shape1->setFixedSize(ui::toPixels(225), ui::toPixels(225));
        Shape1->setStyleSheet(QStringLiteral("background: red; border-radius: %1px;").arg(ui::toPixels(225) / 2));
        Shape1->hide();
        auto* top = new QHBoxLayout;
        top->addWidget(Command20);
        layout->insertLayout(layout->indexOf(MemoCall), top);
        top->addWidget(MemoCall, 1);
        auto* row = new QHBoxLayout;
        row->addWidget(Command9);
        row->addWidget(Command19);
        row->addWidget(Command37);
        row->addWidget(Shape1);
        row->addStretch(1);
        layout->addLayout(row);
    }

    // The Off Hours page.
    QWidget* offHours = SSTab1->widget(6);
    Command24 = new QPushButton(QStringLiteral("&Delete Rec"), offHours);
    Command24->setObjectName(QStringLiteral("Command24"));
    Command24->setAccessibleName(QStringLiteral("Delete Rec"));
    if (auto* layout = qobject_cast<QVBoxLayout*>(offHours->layout()))
        layout->addWidget(Command24);

    // Handlers.
    for (const auto& [index, button] : Command11.items()) {
        button->setMouseTracking(true);
        if (index != 0 && index != 7)
            connect(button, &QPushButton::clicked, this, [this, i = index] { Command11_Click(i); });
    }
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command19, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command37, &QPushButton::clicked, this, [this] { Command37_Click(); });
    connect(Command24, &QPushButton::clicked, this, [this] { Command24_Click(); });
    auto* events = new ButtonEvents(*this);
    for (const auto& [index, button] : Command11.items())
        button->installEventFilter(events);
    for (QPushButton* b : {Command2, Command3, Command4, Command27, Command19, Command20, Command37, Command24}) {
        b->setMouseTracking(true);
        b->installEventFilter(events);
    }
    wireMemoPad();
}

void Kestrion::Command11_Click(int index)
{
    try {
        switch (index) {
        case 0:
            loadSet(*this, Text6);
            break;
        case 1:
            loadSet(*this, Text1);
            break;
        case 2: {
            SkipContSetup = kTrue;
            const bool sandpShown = Operator->text() == Text6->text();
            const QString sandpCode = Text6->text();
            if (Operator->text() == Text1->text() && !Text1->text().isEmpty() && Text6->text().isEmpty()
                && ui::msgBox(QStringLiteral("Even though you are saving the RUN setup you should still place the "
                                             "S&P character in the S&P box, Continue anyway?"),
                              ui::vbYesNo)
                       != ui::vbYes) {
                SkipContSetup = kFalse;
                return;
            }
            SavingSetup = kTrue;
            SaveSS();
            SavingSetup = kFalse;
            if (sandpShown) {
                Operator->setText(sandpCode);
                GetIt(QString());
                loadSet(*this, Text6);
            }
            SkipContSetup = kFalse;
            break;
        }
        case 3:
            TESTIT(QString());
            break;
        case 4:
        case 8: {
            HelpForm* help = ui::form<HelpForm>();
            help->HelpText->setPlainText(index == 4 ? joined(kIndex4Help, false) : joined(kIndex8Help, true));
            help->Show();
            break;
        }
        case 5:
            if (Practice->Value() == 1)
                Practice->setValue(0);
            ui::form<NewContestF>()->Show();
            NewLogCreated = kFalse;
            NewContestPending = kTrue;
            Text1->clear();
            Text6->clear();
            Operator->clear();
            break;
        case 6:
            if (!Shape2->isHidden()) {
                Shape2->hide();
                TDBgrids1->setEditTriggers(QAbstractItemView::NoEditTriggers);
                if (MultiUserLog) {
                    const int page = SSTab1->currentIndex();
                    SSTab1->setCurrentIndex(4);
                    SSTab1->setCurrentIndex(page);
                }
            } else {
                Shape2->show();
                ReFresh2(QString());
                TDBgrids1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed);
            }
            break;
        case 9:
            // The same as the File menu's "Retrieve Log".
            RLG_Click();
            break;
        case 10:
            PrevContestSwitch();
            break;
        case 11:
            if (!Module::IsFormVisible<BigCw>())
                ui::form<BigCw>()->Show();
            break;
        case 12: {
            int port = 0;
            const int slot = sending::activeRigPort();
            if (slot >= 0 && slot <= 8)
                port = static_cast<int>(conv::Val(conv::Mid(PortKeyerPort.at(size_t(slot)), 4, 2)));
            if (port == 0)
                port = 9;
            if (port >= 1 && port <= 9) {
                ui::ComboBox* device = ui::form<RigSpeedF>()->ComPort.at(size_t(port - 1));
                if (device && device->Text().toUpper() == QLatin1String("WINKEY") && MSComm1->isOpen())
                    MSComm1->output(ConvertHex(QStringLiteral("0A")));
            }
            StopSend = kTrue;
            QRN->setValue(0);
            Practice->setValue(0);
            break;
        }
        case 13:
            ui::msgBox(QStringLiteral("This screen will not work with the Winkeyer. If you are using a Winkeyer simply "
                                      "select a COMM port on the rig that does not have a rig on it. Then click on the "
                                      "'PC Speaker' checkbox this will force QVK to send the practice code out the "
                                      "speaker instead of to the WInkeyer."),
                       ui::vbInformation);
            break;
        case 14:
            ui::unload<ReportsF>();
            F4(MessageText);
            ui::form<LCALL>()->Show();
            break;
        case 15:
            if (SpeechOn)
                SpeechEcho(QStringLiteral("Clear"));
            StopSend = kTrue;
            Send_Box->clear();
            Rcv_Box->clear();
            break;
        case 16:
            if (FieldInFocus < 21 || FieldInFocus > 24) {
                ui::msgBox(QStringLiteral("Place the cursor in user defined field 1,2,3 or 4"));
                return;
            }
            ui::form<SelectListF>()->Show();
            break;
        case 17:
            if (CallSign->text().isEmpty())
                CallSign->setText(QApplication::clipboard()->text());
            ui::form<InpScreen>()->FindCl(MessageText);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // A failing action ends silently; loading sets works again.
        SavingSetup = kFalse;
        SkipContSetup = kFalse;
    }
}

void Kestrion::Command11_MouseDown(int index, int button, int shift, double x, double y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (index == 6 && button == 2) {
        ReFresh2(QString());
        return;
    }
    if (index != 7 || button != 1)
        return;
    // "Clear Rec Lock": release this station's record-lock file.
    if (LockFileWritten && Text9->isVisibleTo(this))
        Text9->hide();
    // The notice is the lock folder's file, or for a log on a server this
    // machine's rows of the log's table.
    const QString log = UsingDataBase->text();
    if (LockFileWritten && logstore::recordCheckLine(log)) {
        logstore::clearRecordCheck(log);
        LockFileWritten = 0;
    }
    DispResults(QString());
}

void Kestrion::Command11_MouseMove(int index)
{
    if (!Command11.has(index))
        return;
    QPushButton* button = Command11[index];
    if (DisplayPrompts) {
        const QString tip = toolTipOf(index);
        if (!tip.isEmpty())
            button->setToolTip(tip);
    }
    if (Module::IsFormVisible<LDisplay>()) {
        Text7->setText(button->text());
        Text7->show();
    }
}

void Kestrion::DDit()
{
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (const std::exception&) {
        }
    };
    EntryActive = kFalse;
    PowerBonusGiven = kFalse;
    SpeechOn = SpeechSetting;
    attempt([this] {
        QString mode = QStringLiteral("Contest");
        DELREC(mode);
    });
    attempt([this] { ContestInit(QStringLiteral("DBONLY")); });
    attempt([this] { ReFresh2(QString()); });
    // "Total Contacts" counts what the log holds now.
    ShowContactCount();
}

