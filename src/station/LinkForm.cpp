#include "station/LinkForm.h"

#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "station/MapFeed.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QMenuBar>
#include <QPointer>

using lookupui::place;

namespace {

QFrame* lamp(QWidget* parent, const char* name, const QString& accessibleName, const char* colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAccessibleName(accessibleName);
    f->setStyleSheet(QStringLiteral("QFrame { background: %1; border: 1px solid black; border-radius: 8px; }")
                         .arg(QLatin1String(colour)));
    f->hide();
    return f;
}

const QString kLinkHelp = QStringLiteral(
    "This window links QVK to Ordvane, the separate map client program. Ordvane has a world map, a USA map and "
    "a QSO rate graph like the ones in QVK, and it may run on this computer or on a remote computer of your "
    "network.\r\n\r\n"
    "To find the remote computer's address, type IPCONFIG at its command prompt and enter the address shown in "
    "\"IP Add:\". The port must match the one set on the client; the default is 12345.\r\n\r\n"
    "Click Connect: the status changes from 'Connecting' to 'Connected'. The data are then sent on a cycle of "
    "the number of seconds entered.\r\n\r\n"
    "When the link was broken by changing logs or by stopping and starting the program, click the 'Clear' "
    "button on Ordvane's remote world map and it listens again.");

} // namespace

LinkForm::LinkForm()
{
    setObjectName(QStringLiteral("LinkForm"));
    setWindowTitle(QStringLiteral("QVK Link"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);

    auto* bar = new QMenuBar(this);
    FL = bar->addAction(QStringLiteral("File"));
    HP = bar->addAction(QStringLiteral("Help"));
    const int top = ui::toTwips(bar->sizeHint().height());

    Label1 = lookupui::label(this, "Label1", QStringLiteral("IP Add:"));
    IPAdd = lookupui::textBox(this, "IPAdd", QStringLiteral("IP Add:"));
    IPAdd->setText(QStringLiteral("127.0.0.1"));
    labx = lookupui::label(this, "labx", QStringLiteral("IP Port:"));
    IPPort = lookupui::textBox(this, "IPPort", QStringLiteral("IP Port:"));
    IPPort->setText(QStringLiteral("12345"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Every"));
    SECS = lookupui::textBox(this, "SECS", QStringLiteral("Every seconds"));
    SECS->setText(QStringLiteral("15"));
    Label4 = lookupui::label(this, "Label4", QStringLiteral("seconds"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Status"));
    txtstatus = lookupui::textBox(this, "txtstatus", QStringLiteral("Status"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Connect"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Send"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Stop"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Shape1 = lamp(this, "Shape1", QStringLiteral("Connected"), "lime");
    Shape2 = lamp(this, "Shape2", QStringLiteral("Sending"), "yellow");
    Shape3 = lamp(this, "Shape3", QStringLiteral("Stopped"), "red");

    place(Label1, 120, top + 150, 840, 255);
    place(IPAdd, 1000, top + 120, 1815, 285);
    place(labx, 120, top + 510, 840, 255);
    place(IPPort, 1000, top + 480, 855, 285);
    place(Label3, 2040, top + 510, 495, 255);
    place(SECS, 2580, top + 480, 495, 285);
    place(Label4, 3120, top + 510, 735, 255);
    place(Label2, 120, top + 870, 840, 255);
    place(txtstatus, 1000, top + 840, 2895, 285);
    place(Command2, 120, top + 1260, 855, 375);
    place(Command3, 1080, top + 1260, 855, 375);
    place(Command4, 2040, top + 1260, 855, 375);
    place(Command1, 3000, top + 1260, 855, 375);
    place(Shape1, 3000, top + 150, 255, 255);
    place(Shape2, 3300, top + 150, 255, 255);
    place(Shape3, 3600, top + 150, 255, 255);
    resize(ui::toPixels(4050), ui::toPixels(top + 1800));
    setTabInReadingOrder(true);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Winsock1 = new platform::Socket(this);
    Winsock1->setObjectName(QStringLiteral("Winsock1"));

    connect(Timer1, &ui::Timer::Tick, this, &LinkForm::Timer1_Timer);
    connect(Command2, &QPushButton::clicked, this, &LinkForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &LinkForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &LinkForm::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &LinkForm::Command1_Click);
    connect(txtstatus, &QLineEdit::textChanged, this, &LinkForm::txtstatus_Change);
    connect(Winsock1, &platform::Socket::DataArrival, this, &LinkForm::Winsock1_DataArrival);
    connect(HP, &QAction::triggered, this, &LinkForm::HP_Click);
    SECS->installEventFilter(this);
}

bool LinkForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SECS && event->type() == QEvent::FocusOut)
        SECS_LostFocus();
    return ui::Form::eventFilter(watched, event);
}

void LinkForm::Form_Load()
{
    FeedOn = false;
    LinkUp = false;
    if (!ShuttingDown) {
        posfile::Reader file(QStringLiteral("LinkForm.txt"), posfile::Profile::Shared);
        for (QLineEdit* box : {IPAdd, IPPort, SECS}) {
            if (file.atEnd())
                break;
            box->setText(file.text());
        }
    }
    Timer1->setEnabled(true);
}

void LinkForm::Form_Unload(int& cancel)
{
    (void)cancel;
    BatchBusy = 0;
    Timer1->setEnabled(false);
    posfile::write(QStringLiteral("LinkForm.txt"), {IPAdd->text(), IPPort->text(), SECS->text()},
                   posfile::Profile::Shared);
    if (Kestrion* k = ui::ifLoaded<Kestrion>())
        k->LWM->setChecked(false);
    Winsock1->Close();
}

void LinkForm::setStatus(const QString& text) { txtstatus->setText(text.right(StatusCap)); }

void LinkForm::allLampsOff()
{
    Shape1->hide();
    Shape2->hide();
    Shape3->hide();
}

void LinkForm::Command2_Click()
{
    FeedOn = true;
    QPointer<LinkForm> self(this);
    if (!Shape1Lit() && !Shape3Lit()) {
        const QString portText = IPPort->text().trimmed();
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535) {
            allLampsOff();
            ui::msgBox(QStringLiteral("Invalid port number. Wait a few seconds and try again"));
            Winsock1->Close();
            return;
        }
        Winsock1->Close();
        Winsock1->Connect(IPAdd->text().trimmed(), static_cast<quint16>(port));
        setStatus(QStringLiteral("Connecting"));
    }
    if (Shape3Lit()) {
        Shape3->hide();
        Shape1->show();
        return;
    }
    ui::PauseWithEvents(3);
    if (!self)
        return;
    if (Winsock1->State() != platform::Socket::Connected) {
        allLampsOff();
        ui::msgBox(QStringLiteral("Unable to connect to maps. Make sure the remote app is started. If it is started "
                                  "try clicking the Clear button on the remote world map."));
        if (self)
            Winsock1->Close();
        return;
    }
    Winsock1->SendData(mapfeed::Terminator);
    LinkUp = true;
    setStatus(QStringLiteral("Connected"));
    Shape1->show();
}

void LinkForm::Command4_Click()
{
    Shape3->show();
    Shape1->hide();
    FeedOn = false;
}

void LinkForm::Command3_Click()
{
    if (LinkUp && !BatchBusy)
        SendBatch();
}

void LinkForm::Command1_Click() { ui::unload<LinkForm>(); }

void LinkForm::SECS_LostFocus()
{
    if (conv::Val(SECS->text()) < 10) {
        SECS->setText(QStringLiteral("10"));
        ui::msgBox(QStringLiteral("Minimum 10 seconds"));
    }
}

void LinkForm::Timer1_Timer()
{
    FeedTicks += 1;
    if (conv::Val(SECS->text()) > FeedTicks)
        return;
    FeedTicks = 0;
    if (FeedOn && LinkUp && !BatchBusy)
        SendBatch();
}

void LinkForm::txtstatus_Change()
{
    if (txtstatus->text().toUpper() == QLatin1String("CONNECTED"))
        Shape1->show();
}

void LinkForm::Winsock1_DataArrival()
{
    const QString text = QString::fromLatin1(Winsock1->readAll());
    setStatus(txtstatus->text() + text + QStringLiteral("\r\n"));
}

void LinkForm::HP_Click() { ui::msgBox(kLinkHelp); }

QString LinkForm::DrawIt()
{
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    return mapfeed::qsoListOf(k ? k->UsingDataBase->text() : QString(), [] { ui::DoEvents(); });
}

QString LinkForm::GetGridStuff()
{
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    return mapfeed::gridListOf(k ? k->UsingDataBase->text() : QString(), [] { ui::DoEvents(); });
}

bool LinkForm::sendPieces(const QString& text, int size, double pause, QString& error)
{
    QPointer<LinkForm> self(this);
    for (const QString& piece : mapfeed::pieces(text, size)) {
        if (pause > 0) {
            ui::PauseWithEvents(pause);
            if (!self) {
                error = QStringLiteral("The link window was closed.");
                return false;
            }
        }
        if (Winsock1->State() != platform::Socket::Connected) {
            error = Winsock1->ErrorDescription();
            if (error.isEmpty())
                error = QStringLiteral("The connection is closed.");
            return false;
        }
        Winsock1->SendData(piece);
    }
    return true;
}

bool LinkForm::sendRecord(const QString& record, QString& error)
{
    setStatus(QStringLiteral("Sending ") + record.left(10));
    return sendPieces(record, 512, 0, error);
}

void LinkForm::SendBatch()
{
    BatchBusy = 1;
    Shape2->show();
    QPointer<LinkForm> self(this);
    // Whatever ends the batch, a later one may start.
    struct Release
    {
        ~Release() { BatchBusy = 0; }
    } release;
    auto yesNo = [](int16_t on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
    for (int n = 1; n <= 15; ++n) {
        QString record;
        bool skip = false;
        switch (n) {
        case 1: record = mapfeed::record(QStringLiteral("RATEX////"), DrawIt()); break;
        case 2: record = mapfeed::record(QStringLiteral("ECHBND////"), yesNo(Each_Band)); break;
        case 3: record = mapfeed::record(QStringLiteral("PERMOD////"), yesNo(PerMode)); break;
        case 4: record = mapfeed::record(QStringLiteral("USECQT////"), yesNo(UseCQTable)); break;
        case 5: record = mapfeed::record(QStringLiteral("USEENT////"), yesNo(UseEntity)); break;
        case 6: record = mapfeed::record(QStringLiteral("DAT////"), DAT); break;
        case 7: record = mapfeed::record(QStringLiteral("XPRE////"), WorkedMults); break;
        case 8: record = mapfeed::record(QStringLiteral("ENTITY////"), WorkedEntities); break;
        case 9: record = mapfeed::record(QStringLiteral("ALLPREF////"), WorkedPrefixes); break;
        case 10: record = mapfeed::record(QStringLiteral("STATESIDE////"), MultListNames); break;
        case 11: record = mapfeed::record(QStringLiteral("STATESIDE1////"), MultListLines); break;
        case 12: record = mapfeed::record(QStringLiteral("LATITUDE////"), OwnLatitude); break;
        case 13: record = mapfeed::record(QStringLiteral("LONGITUDE////"), OwnLongitudeWest); break;
        case 14:
            if (!PendingSend.isEmpty() && PendingSend.contains(mapfeed::Terminator)) {
                record = PendingSend;
                PendingSend.clear();
            } else {
                skip = true;
            }
            break;
        default: record = mapfeed::record(QStringLiteral("GRIDX////"), GetGridStuff()); break;
        }
        if (!self)
            return;
        if (!skip) {
            setStatus(QStringLiteral("Sending ") + record.left(10));
            QString error;
            if (!sendPieces(record, 1024, 0.05, error)) {
                if (!self)
                    return;
                // The link is gone: no batch is tried again until Connect
                // has made a new connection.
                allLampsOff();
                LinkUp = false;
                Winsock1->Close();
                ui::msgBox(error + QStringLiteral(" Lost Connection to maps"));
                return;
            }
        }
        ui::PauseWithEvents(0.05);
        if (!self)
            return;
    }
    Shape2->hide();
    setStatus(QStringLiteral("Packets Sent"));
}
