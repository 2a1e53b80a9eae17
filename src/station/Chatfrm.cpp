#include "station/Chatfrm.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "dialogs/HelpForm.h"
#include "entry/InpScreen.h"
#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/AdifReader.h"
#include "interchange/adif/ImpADIF.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "platform/db/Database.h"
#include "station/HeldLogged.h"
#include "station/NetworkState.h"
#include "station/WsjtxDatagram.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The operator has begun a contact on the entry screen: its call, a report
// or an exchange box holds text.
bool contactBeingTyped()
{
    InpScreen* e = ui::ifLoaded<InpScreen>();
    if (!e || !Module::IsFormVisible(e))
        return false;
    for (QLineEdit* box : {e->ECall, e->HisRST, e->myRST, e->ColField(7), e->ColField(10), e->ColField(11), e->ColField(12)})
        if (box && box->isVisible() && !box->text().trimmed().isEmpty())
            return true;
    return false;
}

// An import from the ADIF window runs: a contact taken in now would wait in
// that window's memory until it ends.
bool importRunning()
{
    const ImpADIF* import = ui::ifLoaded<ImpADIF>();
    return import && import->ImportRunning;
}

// The start has ended (the main window's first activation after its load
// has run) on a log: held contacts may go in.
bool logReadyForHeld()
{
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    return k && FirstActivationDone && !k->UsingDataBase->text().trimmed().isEmpty();
}

// The text of a logged-contact datagram whose contact the log holds already:
// the same call, band and mode within a minute of the same date and time.
// Empty when it is new.
QString repeatOfLogged(const QString& logPath, const QString& adifText)
{
    adif::Reader reader(adifText.toUtf8());
    adif::ReadRecord record;
    if (!reader.next(record))
        return {};
    const adif::ImportedQso q = adif::readQso(record, adif::FullImport, {});
    const QTime time = QTime::fromString(q.time, q.time.size() > 5 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    if (q.call.isEmpty() || !q.date.isValid() || !time.isValid())
        return {};
    try {
        platform::Database db(platform::resolveCase(logPath), platform::OpenOptions{.readOnly = true});
        QString found;
        db.forEachRow(QStringLiteral("SELECT NR, Time FROM LOG WHERE Call = ? AND Band = ? AND Mode = ? AND Date = ?"),
                      {q.call, q.band, q.mode, q.date}, [&](const QVariantList& row) {
                          const QString stored = row.value(1).toString().trimmed();
                          const QTime t = QTime::fromString(stored, stored.size() > 5 ? QStringLiteral("HH:mm:ss")
                                                                                    : QStringLiteral("HH:mm"));
                          if (found.isEmpty() && t.isValid() && std::abs(t.secsTo(time)) <= 60)
                              found = QStringLiteral("%1 on %2 m %3 at %4 is in the log already as number %5 (%6).")
                                          .arg(q.call, q.band, q.mode, q.time, conv::Nz(row.value(0)).trimmed(), stored);
                      });
        return found;
    } catch (const platform::RuntimeError&) {
        return {};
    }
}


const QString kChatIni = QStringLiteral("ChatFrm.ini");

QFrame* lamp(QWidget* parent, const char* name, const QString& caption)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAccessibleName(caption);
    f->setFixedSize(14, 14);
    f->setStyleSheet(QStringLiteral("background-color: #00c000; border: 1px solid black;"));
    f->hide();
    return f;
}

// Lets events run until done() holds or the seconds ran out (none near
// midnight); the answer is done() at the end.
template <class Done> bool waitFor(double seconds, Done done)
{
    if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        return done();
    const double end = ui::monotonicSeconds() + seconds;
    for (double t = ui::monotonicSeconds(); t < end && !done(); t = ui::monotonicSeconds())
        ui::clock().waitForEvents(std::min(0.05, end - t));
    return done();
}

// The four timers a receive pass holds still, each given its own state back.
class HeldTimers
{
public:
    HeldTimers()
    {
        if (InpScreen* entry = ui::ifLoaded<InpScreen>(); entry && entry->Timer1)
            hold(entry->Timer1);
        if (Kestrion* k = ui::ifLoaded<Kestrion>()) {
            hold(k->Timer2);
            hold(k->Timer1);
        }
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            hold(rig->Timer1);
    }
    ~HeldTimers()
    {
        for (const auto& [timer, was] : held_)
            if (timer)
                timer->setEnabled(was);
    }

private:
    void hold(ui::Timer* t)
    {
        if (!t)
            return;
        held_.push_back({QPointer<ui::Timer>(t), t->Enabled()});
        t->setEnabled(false);
    }
    std::vector<std::pair<QPointer<ui::Timer>, bool>> held_;
};

const char* const kChatHelp =
    "WI-FI Net\r\n\n"
    "This is a client-server net. The server piece is the program Velkaron, which distributes chat messages "
    "and database updates to the clients logged in to it. A log entry is broadcast to the server and echoed "
    "back to all clients. When a client clicks Update, one of the other clients takes on the task, goes "
    "through its database and sends it to the server, which echoes it to all clients. Edits and deletes are "
    "sent and echoed the same way. All clients must be set up for the same contest. A client joining in the "
    "middle of a contest clicks Update to come up to date, and so should the client that will write the "
    "Cabrillo file at the end. Operating can go on during an update. To set up: enter the server's IP and "
    "port as the client IP and port in the rig window's set-up (the same IP serves the chat); set the chat "
    "port and tick \"This log is Networked\" in the station defaults."
    "\r\n\nWSJT-X Support\r\n"
    "Logged contacts from WSJT-X are accepted when that feature is switched on in the Reporting tab of "
    "WSJT-X, with 127.0.0.1 as the address and 2333 as the port (the same port as for N1MM Logger), or "
    "another port set in the station defaults.";

} // namespace

Chatfrm::Chatfrm()
{
    setObjectName(QStringLiteral("Chatfrm"));
    setWindowTitle(QStringLiteral("Chat and WI-FI Net"));
    setAccessibleName(windowTitle());

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Received messages"));
    Text1->setReadOnly(true);
    Text1->setMaximumBlockCount(5000);
    Text2 = lookupui::textBox(this, "Text2", QStringLiteral("Chat text"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Send"));
    ClearAS = lookupui::checkBox(this, "ClearAS", QStringLiteral("Clear after send"));
    EnterKey = lookupui::checkBox(this, "EnterKey", QStringLiteral("Send on Enter Key"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Clear"));
    Command4->setAccessibleName(QStringLiteral("Clear chat text"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Clear"));
    Command3->setAccessibleName(QStringLiteral("Clear received messages"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Log"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Update"));
    Command7 = lookupui::button(this, "Command7", QStringLiteral("Stop"));
    Command8 = lookupui::button(this, "Command8", QStringLiteral("Help"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Shape1 = lamp(this, "Shape1", QStringLiteral("Connected"));
    Shape2 = lamp(this, "Shape2", QStringLiteral("Networked"));
    Shape3 = lamp(this, "Shape3", QStringLiteral("Updateing"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Connected"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Networked"));
    Label3 = lookupui::label(this, "Label3", QStringLiteral("Updateing"));

    auto* layout = new QVBoxLayout(this);
    auto* lamps = new QHBoxLayout;
    for (auto [shape, label] : {std::pair{Shape1, Label1}, {Shape2, Label2}, {Shape3, Label3}}) {
        lamps->addWidget(shape);
        lamps->addWidget(label);
        lamps->addSpacing(12);
    }
    lamps->addStretch();
    layout->addLayout(lamps);
    auto* received = new QHBoxLayout;
    received->addWidget(Text1, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {Command3, Command5, Command6, Command7, Command8, Command1})
        side->addWidget(b);
    side->addStretch();
    received->addLayout(side);
    layout->addLayout(received, 1);
    auto* send = new QHBoxLayout;
    send->addWidget(Text2, 1);
    send->addWidget(Command2);
    send->addWidget(Command4);
    layout->addLayout(send);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ClearAS);
    boxes->addWidget(EnterKey);
    boxes->addStretch();
    layout->addLayout(boxes);
    resize(560, 360);

    Text2->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &Chatfrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Chatfrm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Chatfrm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Chatfrm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Chatfrm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Chatfrm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Chatfrm::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Chatfrm::Command8_Click);
    connect(&Winsock3, &platform::Socket::DataArrival, this, &Chatfrm::Winsock3_DataArrival);
    connect(&Winsock3, &platform::Socket::ConnectionLost, this, &Chatfrm::Winsock3_Close);
    connect(&Winsock1, &platform::DatagramSocket::DatagramArrival, this, &Chatfrm::Winsock1_DataArrival);
}

Chatfrm::~Chatfrm()
{
    Text2->removeEventFilter(this);
    Winsock3.disconnect(this);
    Winsock1.disconnect(this);
}

QString Chatfrm::stationName()
{
    const QString call = RemoteLoginCall.trimmed();
    return call.isEmpty() ? OwnCall.trimmed() : call;
}

void Chatfrm::Form_Load()
{
    QStringList lines;
    if (platform::readLines(platform::resolveCase(kChatIni), lines)) {
        if (!lines.isEmpty())
            ClearAS->setValue(conv::Val(lines.at(0).trimmed()) != 0 ? 1 : 0);
        if (lines.size() > 1)
            EnterKey->setValue(conv::Val(lines.at(1).trimmed()) != 0 ? 1 : 0);
    }
    setUpDatagrams();
    if (NetworkedLog)
        Shape2->show();
    // Contacts held when the program last ended go into their log once the
    // start is over and nothing is being typed.
    if (heldlogged::anyHeld())
        startHeldTimer();
}

void Chatfrm::startHeldTimer()
{
    if (!heldTimer_) {
        heldTimer_ = new QTimer(this);
        heldTimer_->setInterval(250);
        connect(heldTimer_, &QTimer::timeout, this, [this] { takeHeldLogged(false); });
    }
    heldTimer_->start();
}

void Chatfrm::Form_Unload(int& cancel)
{
    (void)cancel;
    const QByteArray text = QByteArray::number(ClearAS->Value()) + "\r\n" + QByteArray::number(EnterKey->Value())
                            + "\r\n";
    platform::writeFileAtomic(platform::resolveCase(kChatIni), text);
    // Contacts still held for a contact being typed go into the log now
    // (those of the file wait there for the next start when this fails).
    takeHeldLogged(true);
    Winsock3.Close();
    Winsock1.Close();
}

bool Chatfrm::setUpDatagrams()
{
    if (Ft8Port.isEmpty())
        Ft8Port = QStringLiteral("2333");
    const double port = conv::Val(Ft8Port);
    // A port that cannot be had leaves the intake listening on the port it
    // had: the contacts go on arriving there until a new port opens.
    const bool wasListening = Winsock1.isBound();
    const quint16 listening = Winsock1.LocalPort();
    QString why;
    if (!(port >= 0 && port <= 65535 && port == std::floor(port)))
        why = QStringLiteral("it is no port number");
    else if (!Winsock1.MoveTo(static_cast<quint16>(port)))
        why = Winsock1.ErrorDescription()
              + QStringLiteral(" (another program holds it, or another copy of QVK runs on this machine)");
    if (why.isEmpty()) {
        listeningSetting_ = Ft8Port;
        return true;
    }
    const QString still = wasListening && Winsock1.isBound()
                              ? QStringLiteral("The contacts still arrive on port %1 until another port is set in "
                                               "Setup (station defaults, WSJT-X port).")
                                    .arg(listening)
                              : QStringLiteral("Their contacts will not reach this log until the port is free or "
                                               "another port is set in Setup (station defaults, WSJT-X port).");
    // The window works on without the new port; the operator knows where
    // the contacts of WSJT-X arrive.
    ui::msgBox(QStringLiteral("The port %1 for the contacts that WSJT-X and other programs log cannot be opened: %2. ")
                   .arg(Ft8Port, why) +
               still);
    return false;
}

void Chatfrm::ConnectChat()
{
    QPointer<Chatfrm> self(this);
    Winsock3.Close();
    ui::PauseWithEvents(2);
    if (!self)
        return;
    if (Shape1->isHidden()) {
        const double port = conv::Val(ChatPort);
        if (port >= 1 && port <= 65535)
            Winsock3.Connect(LinkHost.trimmed(), static_cast<quint16>(port));
    }
    const bool up = waitFor(10, [&] {
        return !self || Winsock3.State() == platform::Socket::Connected || Winsock3.State() == platform::Socket::Error;
    });
    if (!self)
        return;
    if (up && Winsock3.State() == platform::Socket::Connected) {
        Shape1->show();
        Winsock3.SendData(relaylink::loginMessage(stationName(), ui::clock().now()));
        return;
    }
    Shape1->hide();
    const QString why = Winsock3.ErrorDescription();
    Winsock3.Close();
    ui::msgBox(why + QStringLiteral(" Could not connect to chat"));
}

void Chatfrm::Command2_Click()
{
    if (Winsock3.State() == platform::Socket::Connected)
        Winsock3.SendData(relaylink::chatMessage(stationName(), Text2->text()));
    if (ClearAS->Value() == 1)
        Text2->clear();
}

bool Chatfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2 && event->type() == QEvent::KeyPress && EnterKey->Value() == 1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command2_Click();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void Chatfrm::Command1_Click() { ui::unload(this); }

void Chatfrm::Command3_Click()
{
    if (Text1->toPlainText().contains(QLatin1String("NOTME"))) {
        Text1->clear();
    } else {
        auto flag = [](int16_t v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
        Text1->setPlainText(QStringLiteral("NOTME = ") + flag(NOTME) + QStringLiteral("\nNoDBUpdate = ")
                            + flag(NoDBUpdate) + QStringLiteral("\nImbusyxxg = ") + flag(RelayPassBusy) + u'\n');
    }
    NOTME = NoDBUpdate = RelayPassBusy = 0;
    Shape3->hide();
}

void Chatfrm::Command4_Click() { Text2->clear(); }

void Chatfrm::Command5_Click()
{
    if (Winsock3.State() == platform::Socket::Connected)
        Winsock3.SendData(QStringLiteral("A0:LOG;"));
}

void Chatfrm::Command6_Click()
{
    if (!Shape3->isHidden()) {
        ui::msgBox(QStringLiteral("Update is already running. Please try again later"));
        return;
    }
    if (Winsock3.State() == platform::Socket::Connected) {
        NOTME = 1;
        Winsock3.SendData(QStringLiteral("//UPDATE:"));
    }
}

void Chatfrm::Command7_Click()
{
    Shape3->hide();
    if (Winsock3.State() == platform::Socket::Connected)
        Winsock3.SendData(QStringLiteral("//STOP:;"));
}

void Chatfrm::Command8_Click()
{
    HelpForm* help = ui::form<HelpForm>();
    help->Show();
    help->HelpText->setPlainText(QString::fromLatin1(kChatHelp));
}

void Chatfrm::showLine(const QString& text) { Text1->appendPlainText(text); }

void Chatfrm::handle(const relaylink::Message& m, int& malformed)
{
    using relaylink::Kind;
    switch (m.kind) {
    case Kind::Stop:
        StopRequested = 1;
        return;
    case Kind::Delete:
        if (!ui::form<Kestrion>()->NetDel(m.text))
            ++malformed;
        return;
    case Kind::TransferPrefix:
        NOTME = 1;
        return;
    case Kind::UpdateRequest:
        if (!Shape3->isHidden() || NOTME) {
            NOTME = 0;
            return;
        }
        ui::PauseWithEvents(QRandomGenerator::global()->generateDouble());
        ui::form<Kestrion>()->SendUpdate();
        return;
    case Kind::Record:
        if (NoDBUpdate)
            return;
        Shape3->show();
        if (!ui::form<Kestrion>()->StripDBFields(m.text))
            ++malformed;
        return;
    case Kind::Login:
    case Kind::LogReply:
        showLine(m.text.chopped(1));
        return;
    case Kind::Chat:
        showLine(m.text.mid(2).chopped(1));
        return;
    }
}

void Chatfrm::Winsock3_DataArrival()
{
    ui::DoEvents();
    if (RelayPassBusy)
        return;
    QPointer<Chatfrm> self(this);
    int malformed = 0;
    {
        HeldTimers held;
        RelayPassBusy = 1;
        ui::DoEvents();
        if (!self) {
            RelayPassBusy = NOTME = 0;
            return;
        }
        if (Winsock3.State() != platform::Socket::Connected) {
            ui::msgBox(QStringLiteral("Lost Chat Connection"));
        } else {
            try {
                for (;;) {
                    if (Winsock3.bytesAvailable() > 0 && reader_.room() > 0)
                        reader_.append(Winsock3.read(reader_.room()));
                    const std::optional<relaylink::Message> m = reader_.next();
                    if (!m) {
                        if (Winsock3.bytesAvailable() > 0 && reader_.room() > 0)
                            continue;
                        break;
                    }
                    handle(*m, malformed);
                    if (!self)
                        break;
                }
            } catch (const platform::RuntimeError& e) {
                ui::msgBox(e.description());
            }
        }
        if (self) {
            malformed += reader_.takeDropped();
            if (malformed > 0)
                showLine(QString::number(malformed) + QStringLiteral(" malformed relay message(s) ignored"));
        }
    }
    RelayPassBusy = 0;
    NOTME = 0;
    // What came while the pass ran has had its arrival event already.
    if (self && Winsock3.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &Chatfrm::Winsock3_DataArrival);
}

void Chatfrm::Winsock3_Close() { Winsock3.Close(); }

void Chatfrm::Winsock1_DataArrival(const QByteArray& datagram)
{
    if (const std::optional<QString> mode = wsjtx::statusMode(datagram)) {
        // WSJT-X says what it decodes and sends: the rig's data mode is that.
        WsjtxMode = *mode;
        return;
    }
    const std::optional<QString> logged = wsjtx::loggedAdif(datagram);
    const QString text = logged ? *logged : platform::fromFileText(datagram);
    try {
        if (Module::IsFormVisible(this) && (logged || !datagram.startsWith("\xad\xbc\xcb\xda")))
            Text1->setPlainText(text);
        Kestrion* k = ui::form<Kestrion>();
        if (k->isMinimized()) {
            ui::DoEvents();
            k->MaxAllForms();
            ui::DoEvents();
            if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && Module::IsFormVisible(rig))
                rig->MA->setText(QStringLiteral("Hide All"));
            if (Module::IsFormVisible(k))
                k->MaxAll->setText(QStringLiteral("Hide All"));
            ui::DoEvents();
        }
        if (!logged)
            return;
        const QString log = k->UsingDataBase->text();
        if (contactBeingTyped() || importRunning() || !heldLogged_.isEmpty()
            || !heldlogged::heldFor(log).isEmpty()) {
            // Kept on the disk as it comes; in memory only when the file
            // cannot take it.
            try {
                heldlogged::keep(log, text);
            } catch (const platform::RuntimeError&) {
                heldLogged_ << text;
            }
            startHeldTimer();
            return;
        }
        logReceived(text);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

bool Chatfrm::logReceived(const QString& adifText)
{
    Kestrion* k = ui::form<Kestrion>();
    // The same contact sent again (a second click in the logging program, a
    // second sender on the port) is logged twice only when the operator
    // says so.
    const QString repeat = repeatOfLogged(k->UsingDataBase->text(), adifText);
    if (!repeat.isEmpty()
        && ui::msgBox(repeat + QStringLiteral(" Log it a second time?"), ui::vbYesNo | ui::vbDefaultButton2) != ui::vbYes)
        return true;
    return ui::form<ImpADIF>()->ImportFile(adifText).end == adifimport::End::Done;
}

void Chatfrm::takeHeldLogged(bool ending)
{
    // At the end of the program whatever is being typed; the contacts on
    // the disk only when the program had started (an aborted start leaves
    // them for the next).
    const bool last = ending || ShuttingDown || Kestrion::ProgramEnded;
    auto fromDisk = [last] { return logReadyForHeld() && (last || (!contactBeingTyped() && !importRunning())); };
    auto fromMemory = [last, &fromDisk] { return last || fromDisk(); };
    if (!fromMemory())
        return;
    if (heldTimer_)
        heldTimer_->stop();
    // Without the main window there is no log to take them in.
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return;
    QPointer<Chatfrm> self(this);
    const QString log = k->UsingDataBase->text();
    bool left = false;
    for (const heldlogged::Held& held : fromDisk() ? heldlogged::heldFor(log) : QList<heldlogged::Held>{}) {
        if (!self || !fromDisk()) {
            left = true;
            break;
        }
        try {
            // Its taking-in went through before the program ended: it is in
            // the log once.
            if (held.taking && !repeatOfLogged(log, held.adif).isEmpty()) {
                heldlogged::drop(held.id);
                continue;
            }
            heldlogged::markTaking(held.id);
            // A contact the log could not take (it said why), or that
            // waits for an import at the end of the program, stays for
            // another try at the next start.
            if (logReceived(held.adif))
                heldlogged::drop(held.id);
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(e.description());
            break;
        }
    }
    while (self && !self->heldLogged_.isEmpty() && fromMemory()) {
        const QString text = self->heldLogged_.takeFirst();
        try {
            logReceived(text);
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(e.description());
        }
    }
    if (self && (left || !self->heldLogged_.isEmpty()) && self->heldTimer_ && !ending)
        self->heldTimer_->start();
}
