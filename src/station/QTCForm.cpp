#include "station/QTCForm.h"

#include "contest/rules/RuleBookScoring.h"

#include "contest/definitions/ContestState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "log/Bands.h"
#include "log/LogDate.h"
#include "log/LogGridEditing.h"
#include "log/LogState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "sending/SendingState.h"
#include "sending/practice/PracticeRandom.h"
#include "station/QtcState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>

namespace {

const QString kPosFile = QStringLiteral("QTC.TXT");
const QString kLineEnd = QStringLiteral("\n\r");
const QString kSameCallsFirst = QStringLiteral("Entry ");

Kestrion* mainWin() { return ui::form<Kestrion>(); }
InpScreen* entry() { return ui::form<InpScreen>(); }
bool on(const ui::CheckBox* box) { return box && box->Value() == 1; }
QString contest() { return mainWin()->ContestCombo->Text(); }
bool rtty() { return on(mainWin()->RttyKeyer); }
bool practiceOn() { return on(mainWin()->Practice); }
bool practiceQrn() { return practiceOn() && on(mainWin()->QRN); }
int16_t number16(const QString& text) { return conv::CInt(conv::Val(text)); }

int draw(int n) { return static_cast<int>(practice::PracticeRandom::next() * n) + 1; }

void placeTw(QWidget* w, int left, int top, int width, int height = 315)
{
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
}

QPushButton* command(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

void errorBox(const platform::RuntimeError& e, const QString& tag = QStringLiteral("Error "))
{
    ui::msgBox(tag + QString::number(e.number()) + QLatin1Char(' ') + e.description());
}

// The header count as the send bar reads it: 0 without a "/".
int barCount(const QString& header) { return header.contains(u'/') ? qtc::headerCount(header) : 0; }

} // namespace

QTCForm::QTCForm()
{
    setObjectName(QStringLiteral("QTCForm"));
    setWindowTitle(QStringLiteral("QTC Window"));
    setAccessibleName(QStringLiteral("QTC Window"));
    auto* bar = new QMenuBar(this);
    xx = bar->addAction(QStringLiteral("Exit"));
    xx->setObjectName(QStringLiteral("xx"));
    Hlp = bar->addAction(QStringLiteral("Help"));
    Hlp->setObjectName(QStringLiteral("Hlp"));
    const int top = ui::toTwips(bar->sizeHint().height());
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    Label2 = new ui::Label(QStringLiteral("QTCwith:"), this);
    placeTw(Label2, 0, top + 60, 840, 255);
    Label1 = new ui::Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("QTC with"));
    placeTw(Label1, 840, top + 60, 2040, 255);
    auto field = [this](const QString& name, const QString& accessible, int code) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setProperty("digiTarget", code);
        edit->installEventFilter(this);
        return edit;
    };
    Text4 = field(QStringLiteral("Text4"), QStringLiteral("QTC header"), 6);
    placeTw(Text4, 840, top + 360, 1800);
    connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
    for (int r = 0; r < 10; ++r) {
        const auto i = static_cast<size_t>(r);
        const QString row = QString::number(r + 1);
        const int y = top + 720 + 360 * r;
        Text1[i] = field(QStringLiteral("Text1_%1").arg(r), QStringLiteral("Time ") + row, 7 + r);
        Text2[i] = field(QStringLiteral("Text2_%1").arg(r), QStringLiteral("Call ") + row, 17 + r);
        Text3[i] = field(QStringLiteral("Text3_%1").arg(r), QStringLiteral("Number ") + row, 27 + r);
        placeTw(Text1[i], 0, y, 825);
        placeTw(Text2[i], 990, y, 1275);
        placeTw(Text3[i], 2430, y, 675);
        connect(Text1[i], &QLineEdit::textChanged, this, [this, r] { Text1_Change(r); });
        connect(Text3[i], &QLineEdit::textChanged, this, [this, r] { Text3_Change(r); });
        for (QLineEdit* f : {Text1[i], Text2[i], Text3[i]})
            f->setToolTip(QString());
    }
    auto button = [this](int index, const QString& caption, int left, int y, int width) {
        auto* b = new EntryButton(caption, this);
        b->setObjectName(QStringLiteral("Send_%1").arg(index));
        b->setAccessibleName(caption);
        b->setBackColor(Unlit);
        placeTw(b, left, y, width);
        connect(b, &QPushButton::clicked, this, [this, index] { Send_Click(index); });
        Send[static_cast<size_t>(index)] = b;
    };
    for (int r = 0; r < 10; ++r)
        button(r, QStringLiteral("F2"), 3240, top + 720 + 360 * r, 735);
    button(10, QStringLiteral("Cancel"), 3240, top + 4680, 735);
    button(13, QStringLiteral("Send Mode"), 3000, top, 975);
    button(14, QStringLiteral("Rcv Mode"), 3000, top + 360, 975);
    button(15, QStringLiteral("ALL"), 3240, top + 4320, 735);
    for (int r = 0; r < 10; ++r)
        for (int f = 0; f < 3; ++f) {
            const int index = 3 * r + f;
            auto* b = new EntryButton(QString(), this);
            b->setObjectName(QStringLiteral("Sendx_%1").arg(index));
            b->setAccessibleName(QStringLiteral("Send field %1 of line %2").arg(f + 1).arg(r + 1));
            b->setBackColor(Unlit);
            placeTw(b, f == 0 ? 840 : f == 1 ? 2280 : 3120, top + 720 + 360 * r, 135);
            b->hide();
            connect(b, &QPushButton::clicked, this, [this, index] { Sendx_Click(index); });
            Sendx[static_cast<size_t>(index)] = b;
        }
    const int y = top + 5040;
    Command1 = command(this, "Command1", QStringLiteral("Tx/Rx QTC"));
    Command2 = command(this, "Command2", QStringLiteral("R U QRV"));
    Command3 = command(this, "Command3", QStringLiteral("I AM QRV"));
    Command4 = command(this, "Command4", QStringLiteral("Send HDR"));
    Command7 = command(this, "Command7", QStringLiteral("NO"));
    Command5 = command(this, "Command5", QStringLiteral("Save"));
    Command6 = command(this, "Command6", QStringLiteral("Clear"));
    placeTw(Command1, 0, y, 1290);
    placeTw(Command2, 1335, y, 1290);
    placeTw(Command3, 2670, y, 1305);
    placeTw(Command4, 0, y + 360, 1290);
    placeTw(Command7, 1335, y + 360, 1290);
    placeTw(Command5, 0, y + 720, 1290);
    placeTw(Command6, 1335, y + 720, 1290);
    Label4 = new ui::Label(QStringLiteral("5 QTC's available to send"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    placeTw(Label4, 0, y + 1110, 3975, 255);
    resize(ui::toPixels(4080), ui::toPixels(y + 1440));

    connect(Command1, &QPushButton::clicked, this, &QTCForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QTCForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QTCForm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QTCForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &QTCForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &QTCForm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &QTCForm::Command7_Click);
    connect(xx, &QAction::triggered, this, &QTCForm::xx_Click);
    connect(Hlp, &QAction::triggered, this, &QTCForm::Hlp_Click);
}

QTCForm::~QTCForm()
{
    Text4->removeEventFilter(this);
    for (size_t i = 0; i < 10; ++i)
        for (QLineEdit* f : {Text1[i], Text2[i], Text3[i]})
            f->removeEventFilter(this);
}

void QTCForm::Form_Load()
{
    if (ShuttingDown)
        return;
    posfile::Reader pos(kPosFile, posfile::Profile::Shared);
    try {
        if (!pos.atEnd()) {
            const double t = pos.number();
            if (t >= 0)
                setTop(static_cast<int>(t));
        }
        if (!pos.atEnd()) {
            const double l = pos.number();
            if (l >= 0)
                setLeft(static_cast<int>(l));
        }
    } catch (const std::exception&) {
    }
    // The load sees the contest and the keyer boxes of this moment.
    Kestrion* k = ui::ifLoaded<Kestrion>();
    offerSides();
    if (k && on(k->CWKEY))
        Send[15]->setEnabled(false);
    for (EntryButton* b : Sendx) {
        b->hide();
        b->setBackColor(Unlit);
    }
}

void QTCForm::Form_Unload(int& cancel)
{
    (void)cancel;
    if (isVisible())
        posfile::write(kPosFile, {posfile::singleText(Top()), posfile::singleText(Left())}, posfile::Profile::Shared);
}

void QTCForm::xx_Click() { ui::unload(this); }

void QTCForm::Hlp_Click()
{
    ui::msgBox(QStringLiteral(
        "As stated in the rules NA stations can only send QTC to EU in CW mode thus the grayed out RCV button. To "
        "send a hdr before the QTC click on the Send Hdr menu item. When you recive a QTC Header type it in the box "
        "provided with this format number/number. When you receive cw simply type into the boxes provided. When you "
        "click the enter key in the last box the char 'R' will be sent. To move between boxes click space or the "
        "enter key. Nothing is transfered to the log until you click the 'Save' button. In the RTTY mode you can "
        "simply click on the response on the RTTY screen and it will be transfered to the QTC screen. QVK assumes "
        "you are sending the QTC to the contact entered last in the log. If a received line is garbeled leave it "
        "blank and put your cursor in the first field of the next line. To change the number to be sent with the "
        "all button change the QTC at the top of the screen. When sending QTC in PH mode click on each line XMT "
        "button as you send the QTC so it will be saved with the log."));
}

// ---- Log ----

QString QTCForm::CheckLog(const QString& station)
{
    try {
        return qtc::checkLog(mainWin()->UsingDataBase->text(), OwnCall, station);
    } catch (const platform::RuntimeError& e) {
        errorBox(e, QStringLiteral("Error 214-"));
    }
    return QStringLiteral("No");
}

void QTCForm::GetCalls()
{
    for (auto* a : {&QtcListCall, &QtcListNr, &QtcListTime, &QtcListFreq, &QtcListBand})
        a->fill(QString());
    qtc::SeriesList list;
    try {
        list = qtc::getCalls(mainWin()->UsingDataBase->text(), OwnCall, Label1->Caption(), contest(), QtcSerial);
    } catch (const platform::RuntimeError& e) {
        errorBox(e);
        return;
    }
    QtcSerial = static_cast<int16_t>(list.serial);
    for (size_t i = 0; i < list.lines.size() && i < 10; ++i) {
        const qtc::QtcLine& l = list.lines[i];
        Text1[i]->setText(l.time);
        Text2[i]->setText(l.call);
        Text3[i]->setText(l.nr);
        QtcListTime[i] = l.time;
        QtcListCall[i] = l.call;
        QtcListNr[i] = l.nr;
        QtcListFreq[i] = l.freq;
        QtcListBand[i] = l.band;
    }
    QtcListLines = static_cast<int16_t>(list.lines.size());
    Text4->setText(QString::number(QtcSerial) + QLatin1Char('/') + QString::number(list.headerCount));
}

void QTCForm::Command5_Click()
{
    // The same contact twice; one station worked on two bands is two contacts.
    std::vector<qtc::QtcLine> shown;
    for (size_t i = 0; i < 10; ++i)
        shown.push_back({Text1[i]->text(), Text2[i]->text(), Text3[i]->text(), {}, {}});
    if (const auto [i, j] = qtc::repeatedLine(shown); i >= 0) {
        ui::msgBox(kSameCallsFirst + QString::number(i + 1) + QStringLiteral(" and entry ") + QString::number(j + 1) +
                   QStringLiteral(" are the same"));
        return;
    }
    if (Text4->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a QTC header before you click save"));
        Text4->setFocus();
        return;
    }
    int litLines = 0;
    for (int i = 0; i < 10; ++i)
        litLines += lit(i) ? 1 : 0;
    if (litLines != qtc::headerCount(Text4->text()) &&
        ui::msgBox(QStringLiteral("Header does not match the number of entries to be sent to the log. Save anyway?"),
                   ui::vbYesNo) != ui::vbYes)
        return;
    QPointer<QTCForm> self(this);
    InpScreen* s = entry();
    QString blank = QStringLiteral(" ");
    s->FindPre(blank);
    QString a, b;
    s->CalcIt(a, b);
    if (!self)
        return;
    if (!UpdateLog() || !self)
        return;
    light(14, false);
    light(13, false);
    Text4->clear();
    emptyLines();
}

bool QTCForm::UpdateLog()
{
    QPointer<QTCForm> self(this);
    if (!SaveIt())
        return false;
    mainWin()->CalcIt(QString());
    // A contest whose rules count QTCs scores the saved rows by them.
    if (self)
        rulebook::followLog(*mainWin());
    return self != nullptr;
}

bool QTCForm::SaveIt()
{
    Kestrion* k = mainWin();
    const bool sent = lit(13);
    qtc::SaveRequest r;
    r.logPath = k->UsingDataBase->text();
    r.sharedLog = MultiUserLog != 0;
    r.sent = sent;
    r.contactCount = conv::Val(k->CCount->text());
    r.ownCall = OwnCall;
    r.partner = Label1->Caption();
    // The header as it went out or came in: the operator may send fewer
    // lines than were listed, and says so in the header.
    r.header = Text4->text();
    // The series is passed now, where the station is.
    r.mode = presentMode();
    const QDateTime utc = ui::clock().utcNow();
    r.date = logdate::dateText(utc.date());
    r.time = logdate::timeText(utc.time());
    r.op = k->Op->text();
    r.freq = presentFrequency();
    r.band = bands::bandOfText(r.freq);
    for (size_t i = 0; i < 10; ++i) {
        if (!lit(static_cast<int>(i)))
            continue;
        if (QtcListCall[i].isEmpty())
            QtcListCall[i] = Text2[i]->text();
        if (QtcListNr[i].isEmpty())
            QtcListNr[i] = Text3[i]->text();
        if (QtcListTime[i].isEmpty())
            QtcListTime[i] = Text1[i]->text().trimmed();
        r.lines.push_back({QtcListTime[i], QtcListCall[i], QtcListNr[i], QtcListFreq[i], QtcListBand[i]});
    }
    qtc::SaveResult done;
    try {
        done = qtc::saveSeries(r);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error ") + QString::number(e.number()) + QLatin1Char(' ') + e.description() +
                   QStringLiteral(". Nothing of this QTC series was saved; its lines are kept."));
        return false;
    }
    QtcAvailable -= done.contactsMarked;
    if (done.rowsStored > 0) {
        ReservedSerial = 0;
        k->CCount->setText(QString::number(done.lastNr, 'f', 0));
        const double points = conv::Val(k->TotalPoints->text()) + done.rowsStored;
        k->TotalPoints->setCaption(conv::Str(points).trimmed());
        if (k->TotalScore)
            k->TotalScore->setCaption(
                conv::Str(points * conv::Val(k->TotalMult->text()) + conv::Val(k->Bonus->text())).trimmed());
    }
    light(13, false);
    clearLines();
    Send[0]->setFocus();
    QPointer<QTCForm> self(this);
    k->ReFresh2(QString());
    if (!self)
        return true;
    const bool guard = on(k->Practice) && on(k->QRN);
    if (guard)
        entry()->SilenceIt();
    if (qtc::digitalContest(contest(), rtty())) {
        sendDigital(Label1->Caption() + QStringLiteral(" DE ") + OwnCall + QStringLiteral(" QSL AND TU"));
    } else {
        keyCw(QStringLiteral("TU"));
    }
    if (guard)
        entry()->MakeSound();
    return true;
}

void QTCForm::Command6_Click()
{
    light(14, false);
    light(13, false);
    Text4->clear();
    emptyLines();
    for (EntryButton* b : Sendx) {
        b->hide();
        b->setBackColor(Unlit);
    }
}

void QTCForm::emptyLines()
{
    for (size_t i = 0; i < 10; ++i) {
        light(static_cast<int>(i), false);
        Text1[i]->clear();
        Text2[i]->clear();
        Text3[i]->clear();
    }
}

// ---- Sending ----

void QTCForm::mute()
{
    if (practiceQrn())
        entry()->SilenceIt();
}

void QTCForm::restore()
{
    if (practiceQrn())
        entry()->MakeSound();
}

void QTCForm::sendDigital(const QString& text, bool shown)
{
    Kestrion* k = mainWin();
    if (shown)
        k->SendBox->setText(text);
    k->SendRTTYFun(text);
}

void QTCForm::keyCw(const QString& text)
{
    Kestrion* k = mainWin();
    if (!on(k->CWKEY))
        return;
    for (const QChar c : text) {
        if (k->QRN->Value() != 0)
            k->sendwave(static_cast<int16_t>(c.toUpper().unicode()), conv::Val(k->CWspeed1->text()) / 2.5, 1, 0);
        else
            k->SendChar1(number16(k->CWspeed->text()), static_cast<int16_t>(c.unicode()),
                         number16(k->SendTone->text()), KeyerOutputMode, 0, CwCalibration);
    }
}

void QTCForm::sendByRoute(const QString& text, bool wide)
{
    const bool digital = wide ? qtc::wideDigital(contest(), rtty()) : qtc::digitalContest(contest(), rtty());
    if (digital)
        sendDigital(text);
    else
        keyCw(text);
}

void QTCForm::SendPart(QString& text)
{
    sendByRoute(text);
    if (practiceOn()) {
        text = QStringLiteral("R");
        sendByRoute(text);
    }
}

void QTCForm::sendR()
{
    Kestrion* k = mainWin();
    if (k->QRN->Value() != 0)
        k->sendwave(static_cast<int16_t>('R'), conv::Val(k->CWspeed1->text()) / 2.5, 1, 0);
    else
        k->SendChar1(number16(k->CWspeed->text()), static_cast<int16_t>('R'), number16(k->SendTone->text()),
                     KeyerOutputMode, 0, CwCalibration);
}

void QTCForm::sendReceived() { sendDigital(QStringLiteral("Received")); }

QString QTCForm::gridColumn(int column) const
{
    QTableView* grid = mainWin()->TDBgrids1;
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || !grid->currentIndex().isValid())
        return QString();
    return gridedit::cellText(*model, grid->currentIndex().row(), column);
}

qtc::Sides QTCForm::sidesNow() const
{
    // Asked at the load too, which may come before the main window's.
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    if (!k)
        return {};
    const QString name = k->ContestCombo->Text();
    return qtc::sides(name, qtc::digitalContest(name, on(k->RttyKeyer)), MyContinent);
}

void QTCForm::offerSides()
{
    const qtc::Sides open = sidesNow();
    Send[13]->setEnabled(open.send);
    Send[14]->setEnabled(open.receive);
}

QString QTCForm::presentFrequency() const
{
    const RIGform* rig = Module::IsFormVisible<RIGform>() ? ui::ifLoaded<RIGform>() : nullptr;
    if (const QString dial = rig ? rig->FreqDisp->text().trimmed() : QString(); !bands::bandOfText(dial).isEmpty())
        return dial;
    if (bands::bandOfText(CurrentFreq) == CurBand.trimmed())
        return CurrentFreq.trimmed();
    return bands::frequencyOnBand(CurBand.trimmed(), QString());
}

QString QTCForm::presentMode() const
{
    if (const RIGform* rig = ui::ifLoaded<RIGform>())
        if (const QString mode = rig->rigContactMode(); !mode.isEmpty())
            return mode;
    Kestrion* k = mainWin();
    if (on(k->CWKEY))
        return QStringLiteral("CW");
    if (on(k->RttyKeyer))
        return k->DigiMode->text().trimmed().isEmpty() ? QStringLiteral("RY") : k->DigiMode->text().trimmed();
    return QStringLiteral("PH");
}

QString QTCForm::logOpenContact(bool practiceMark)
{
    if (practiceMark && practiceOn())
        EntryColumn = AdvanceCol;
    InpScreen* s = entry();
    // A contact is open once its last exchange box holds what the station
    // sent; a call alone (the QTC partner's, typed to name it) is none.
    QLineEdit* tested = AdvanceCol == 7    ? s->Col7
                        : AdvanceCol == 10 ? s->Col10
                        : AdvanceCol == 11 ? s->Col11
                        : AdvanceCol == 12 ? s->Col12
                                           : nullptr;
    if (!tested || tested->text().isEmpty())
        return QString();
    const QString logged = tested->text();
    QString blank = QStringLiteral(" ");
    s->FindPre(blank);
    QString a, b;
    s->CalcIt(a, b);
    mainWin()->SaveIt(QString());
    return logged;
}

// ---- Send bar ----

void QTCForm::Send_Click(int index)
{
    if (HeaderRejected)
        return;
    const int count = barCount(Text4->text());
    const QString gridCall = gridColumn(4);
    if (!OwnCall.isEmpty() && gridCall == OwnCall) {
        ui::msgBox(QStringLiteral("Can not create a list for ") + OwnCall +
                   QStringLiteral(". Please click on the log entry of the station that will receive the QTC."));
        return;
    }
    const QString ecall = entry()->ECall->text();
    Label1->setCaption(ecall.isEmpty() ? gridCall : ecall);
    if (CheckLog(Label1->Caption()) == QLatin1String("YES"))
        ui::msgBox(QStringLiteral("You have exchanged QTC's before"));
    QPointer<QTCForm> self(this);
    const bool allowAll = !on(mainWin()->CWKEY);
    if (index >= 0 && index <= 9) {
        mute();
        if (!HeaderSent)
            Command4_Click();
        SendStuff(index);
        restore();
        if (!PracticeAnswered && practiceQrn()) {
            mute();
            mainWin()->Reply(count == index + 1 ? QStringLiteral("QTCTU") : QStringLiteral("QTCR"));
        }
    } else if (index == 10) {
        mute();
        bool anyLit = false;
        for (int i = 0; i < 10; ++i)
            anyLit = anyLit || lit(i);
        if (anyLit && ui::msgBox(QStringLiteral("Nothing has been transfered to the log. Are you sure you want to cancel"),
                                 ui::vbYesNo) != ui::vbYes)
            return;
        ui::unload(this);
    } else if (index == 13) {
        if (!sidesNow().send)
            return;
        HeaderSent = false;
        logOpenContact(false);
        if (!self)
            return;
        Send[15]->setEnabled(allowAll);
        light(13, true);
        for (EntryButton* b : Sendx) {
            b->show();
            b->setBackColor(Lit);
        }
        light(14, false);
        clearLines();
        Send[0]->setFocus();
        GetCalls();
    } else if (index == 14) {
        if (!sidesNow().receive)
            return;
        for (EntryButton* b : Sendx) {
            b->hide();
            b->setBackColor(Unlit);
        }
        logOpenContact(false);
        if (!self)
            return;
        Send[15]->setEnabled(allowAll);
        light(14, true);
        light(13, false);
        Text4->clear();
        for (int i = 0; i < 10; ++i) {
            const auto u = static_cast<size_t>(i);
            light(i, false);
            Send[u]->setText(QStringLiteral("Agn") + QString::number(i + 1));
            Text1[u]->clear();
            Text2[u]->clear();
            Text3[u]->clear();
            for (auto* a : {&QtcListCall, &QtcListNr, &QtcListTime, &QtcListFreq, &QtcListBand})
                (*a)[u].clear();
        }
        Text4->setFocus();
    } else if (index == 15) {
        mute();
        HeaderSent = false;
        if (lit(13)) {
            for (int i = 0; i < 10; ++i)
                light(i, false);
            SendStuff(15);
            HeaderSent = true;
        }
    }
    restore();
    PracticeAnswered = false;
}

void QTCForm::Sendx_Click(int index) { SendStuff1(index); }

void QTCForm::SendStuff(int index)
{
    practice::PracticeRandom::randomize();
    const bool sendMode = lit(13);
    if (index < 10 && sendMode && Text1[0]->text().isEmpty())
        return;
    const int count = qtc::headerCount(Text4->text());
    const QString name = contest().toUpper();
    int first = index, last = index;
    if (index == 15) {
        first = 0;
        const int most = name.contains(QLatin1String("HELL-CONTEST")) || name.contains(QLatin1String("DARC HF-HELL")) ? 4 : 9;
        last = std::min(count - 1, most);
    }
    const bool digital = qtc::digitalContest(contest(), rtty());
    Kestrion* k = mainWin();
    if (index == 15 && digital && sendMode && !HeaderSent) {
        k->SendBox->setText(QStringLiteral("QTC ") + Text4->text() + kLineEnd);
        k->SendRTTYFun(QStringLiteral("QTC ") + Text4->text());
    }
    QString text;
    for (int line = first; line <= last; ++line) {
        const auto u = static_cast<size_t>(line);
        if (digital && sendMode) {
            mute();
            if (!Text2[u]->text().isEmpty()) {
                light(line, true);
                text += Text1[u]->text() + QLatin1Char('-') + Text2[u]->text() + QLatin1Char('-') + Text3[u]->text() +
                        kLineEnd;
            }
        } else if (digital) {
            mute();
            text = QStringLiteral("QTC ") + QString::number(index + 1) + QStringLiteral(" AGN PSE");
        } else if (sendMode) {
            light(line, true);
            text += Text1[u]->text() + QLatin1Char(' ') + Text2[u]->text() + QLatin1Char(' ') + Text3[u]->text();
        } else {
            text = QString::number(index + 1) + QStringLiteral(" AGN");
        }
    }
    if (digital)
        sendDigital(text);
    else
        keyCw(text);
    if (index < 10 && practiceOn()) {
        if (digital && text.contains(QLatin1String("AGN PSE"))) {
            restore();
            PracticeAnswered = true;
            const auto s = static_cast<size_t>(index + 1);
            k->SendBox->setText(QtcLineTime[s] + QLatin1Char('-') + QtcLineCall[s] + QLatin1Char('-') +
                                QtcLineSerial[s] + kLineEnd);
            k->SendRTTYFun(k->SendBox->text());
        } else if (!digital && on(k->CWKEY) && text.contains(QLatin1String("AGN"))) {
            restore();
            PracticeAnswered = true;
            const auto s = static_cast<size_t>(index);
            k->Reply(QStringLiteral("QTC") + QtcLineTime[s] + QLatin1Char(' ') + QtcLineCall[s] + QLatin1Char(' ') +
                     QtcLineSerial[s]);
            return;
        }
    }
    if (sendMode && practiceOn() && (RepeatAsked || last == count - 1)) {
        const int r = static_cast<int>(practice::PracticeRandom::next() * 5) + 1;
        restore();
        if (r == 5 && !RepeatAsked) {
            RepeatAsked = true;
            const int n = static_cast<int>(practice::PracticeRandom::next() * (count - 1)) + 1;
            if (rtty()) {
                restore();
                sendDigital(QString::number(n) + QStringLiteral(" AGN PSE"));
            }
        } else {
            RepeatAsked = false;
            if (rtty()) {
                PracticeAnswered = true;
                sendDigital(QStringLiteral(" All Received TU 73"));
            }
        }
    }
}

void QTCForm::SendStuff1(int index)
{
    practice::PracticeRandom::randomize();
    if (lit(13) && Text1[0]->text().isEmpty())
        return;
    QString text;
    if (index >= 0 && index < 30) {
        const auto line = static_cast<size_t>(index / 3);
        text = (index % 3 == 0 ? Text1 : index % 3 == 1 ? Text2 : Text3)[line]->text();
    }
    if (qtc::digitalContest(contest(), rtty()))
        sendDigital(text + kLineEnd);
    else
        keyCw(text);
}

// ---- Handshake buttons ----

void QTCForm::Command1_Click()
{
    practice::PracticeRandom::randomize();
    InpScreen* s = entry();
    if (!s->ECall->text().isEmpty())
        Label1->setCaption(s->ECall->text());
    if (CheckLog(s->ECall->text()) == QLatin1String("YES")) {
        ui::msgBox(QStringLiteral("You have exchanged QTC's before"));
        return;
    }
    QPointer<QTCForm> self(this);
    if (practiceOn())
        EntryColumn = AdvanceCol;
    mute();
    const QString logged = logOpenContact(false);
    if (!self)
        return;
    const QString grid = gridColumn(4);
    const QString question = practiceOn() ? QStringLiteral(" RX QTC?") : QStringLiteral(" TX/RX QTC?");
    QString exchange;
    if (!logged.isEmpty()) {
        const QString count = mainWin()->CCount->text().trimmed();
        exchange = QStringLiteral(" DE ") + OwnCall + QStringLiteral(" 599 ") + count + QLatin1Char(' ') + count;
    }
    const bool digital = qtc::digitalContest(contest(), rtty());
    if (digital)
        sendDigital(grid + exchange + question);
    else
        keyCw((practiceOn() ? grid.trimmed() : grid) + exchange + question);
    if (practiceOn()) {
        restore();
        Kestrion* k = mainWin();
        if (digital)
            sendDigital(QStringLiteral("DE ") + grid.trimmed() + QStringLiteral(" I AM QRV"));
        else if (on(k->CWKEY)) {
            if (on(k->QRN))
                k->Reply(QStringLiteral("QTCQRV"));
            else
                keyCw(QStringLiteral("DE ") + grid.trimmed() + QStringLiteral(" QRV"));
        }
    }
    restore();
}

void QTCForm::Command2_Click()
{
    InpScreen* s = entry();
    if (!s->ECall->text().isEmpty())
        Label1->setCaption(s->ECall->text());
    if (CheckLog(Label1->Caption()) == QLatin1String("YES")) {
        ui::msgBox(QStringLiteral("You have exchanged QTC's before"));
        return;
    }
    QPointer<QTCForm> self(this);
    mute();
    logOpenContact(true);
    if (!self)
        return;
    sendByRoute(QStringLiteral("R U QRV"));
    restore();
    if (practiceOn()) {
        if (draw(3) == 3) {
            restore();
            sendByRoute(QStringLiteral(" NO"));
        } else if (qtc::wideDigital(contest(), rtty())) {
            RcvQTC();
        } else {
            RcvQTCCW(QString());
        }
    }
}

void QTCForm::Command3_Click()
{
    InpScreen* s = entry();
    if (!s->ECall->text().isEmpty())
        Label1->setCaption(s->ECall->text());
    if (CheckLog(Label1->Caption()) == QLatin1String("YES")) {
        ui::msgBox(QStringLiteral("You have exchanged QTC's before"));
        return;
    }
    QPointer<QTCForm> self(this);
    if (practiceOn())
        EntryColumn = AdvanceCol;
    mute();
    logOpenContact(false);
    if (!self)
        return;
    if (qtc::digitalContest(contest(), rtty())) {
        sendDigital(QStringLiteral("I AM QRV"));
    } else {
        keyCw(QStringLiteral("QRV"));
        restore();
    }
    Text4->setFocus();
    if (practiceOn() && QtcOffered != 0) {
        if (qtc::wideDigital(contest(), rtty()))
            RcvQTC();
        else
            RcvQTCCW(QString());
    }
}

void QTCForm::Command4_Click()
{
    HeaderSent = true;
    QPointer<QTCForm> self(this);
    logOpenContact(true);
    if (!self || lit(14))
        return;
    mute();
    if (qtc::wideDigital(contest(), rtty()))
        sendDigital(QStringLiteral("QTC ") + Text4->text(), false);
    else
        keyCw(QStringLiteral("QTC ") + Text4->text() + QStringLiteral("     "));
    restore();
    if (practiceOn())
        mainWin()->Reply(QStringLiteral("QTCR"));
}

void QTCForm::Command7_Click()
{
    mute();
    if (qtc::wideDigital(contest(), rtty()))
        sendDigital(QStringLiteral("NO"), false);
    else
        keyCw(QStringLiteral("NO"));
    restore();
}

// ---- Practice series ----

void QTCForm::practiceStart()
{
    if (practiceQrn())
        entry()->MakeSound();
    practice::PracticeRandom::randomize();
}

QString QTCForm::practiceCall()
{
    const QChar from = qtc::PracticeStartLetters.at(draw(48) - 1);
    try {
        platform::Database db(QStringLiteral("MASTER.MDB"), {.readOnly = true});
        platform::Recordset rs = db.openDynaset(QStringLiteral("SELECT Call FROM Call WHERE Call >= ?"), {QString(from)},
                                                platform::LockMode::ReadOnly);
        if (!rs.eof()) {
            rs.MoveLast();
            const int n = rs.RecordCount();
            if (n >= 100) {
                practice::PracticeRandom::randomize();
                rs.setAbsolutePosition(draw(n) - 1);
                return conv::Nz(rs.field(QStringLiteral("Call")));
            }
        }
    } catch (const std::exception&) {
    }
    return qtc::madeUpCall(draw);
}

void QTCForm::RcvQTC()
{
    practiceStart();
    if (!qtc::wideDigital(contest(), rtty()))
        return;
    const int serial = draw(12);
    const int m = draw(10);
    QString text = QStringLiteral("QTC ") + QString::number(serial) + QLatin1Char('/') + QString::number(m) + kLineEnd;
    for (int line = 1; line <= m; ++line) {
        if (line == 1) {
            PracticeHour = static_cast<int16_t>(qtc::startHour(mainWin()->GMT->Caption(), draw));
            PracticeMinute = static_cast<int16_t>(draw(49) + 9);
        } else {
            qtc::clockStep(PracticeHour, PracticeMinute, draw(6));
        }
        const auto s = static_cast<size_t>(line);
        QtcLineTime[s] = qtc::fourDigitTime(PracticeHour, PracticeMinute);
        QtcLineCall[s] = practiceCall();
        QtcLineSerial[s] = QString::number(draw(2000));
        text += QtcLineTime[s] + QLatin1Char('-') + QtcLineCall[s] + QLatin1Char('-') + QtcLineSerial[s] + kLineEnd;
    }
    sendDigital(text);
}

void QTCForm::RcvQTCCW(const QString& part)
{
    practiceStart();
    QString text;
    if (part.isEmpty()) {
        const int serial = draw(12);
        PracticeLineCount = static_cast<int16_t>(draw(10));
        PracticeHour = static_cast<int16_t>(qtc::startHour(mainWin()->GMT->Caption(), draw));
        PracticeMinute = static_cast<int16_t>(draw(49) + 9);
        text = QStringLiteral("QTC ") + QString::number(serial) + QLatin1Char('/') + QString::number(PracticeLineCount);
    } else {
        const int n = static_cast<int>(conv::Val(part));
        if (n > PracticeLineCount || n < 0 || n > 11)
            return;
        qtc::clockStep(PracticeHour, PracticeMinute, draw(6));
        const auto s = static_cast<size_t>(n);
        QtcLineTime[s] = qtc::fourDigitTime(PracticeHour, PracticeMinute);
        QtcLineCall[s] = practiceCall();
        QtcLineSerial[s] = QString::number(draw(2000));
        text = QtcLineTime[s] + QLatin1Char(' ') + QtcLineCall[s] + QLatin1Char(' ') + QtcLineSerial[s];
    }
    Kestrion* k = mainWin();
    if (k->QRN->Value() == 0) {
        for (const QChar c : text)
            k->SendChar1(number16(k->CWspeed->text()), static_cast<int16_t>(c.unicode()),
                         number16(k->SendTone->text()), KeyerOutputMode, 0, CwCalibration);
    } else {
        k->Reply(QStringLiteral("QTC") + text);
    }
}

// ---- Entry fields ----

void QTCForm::rcvModeSwitch()
{
    if (!seriesOpen() && sidesNow().receive)
        Send_Click(14);
}

void QTCForm::Text1_Change(int i)
{
    QLineEdit* f = Text1[static_cast<size_t>(i)];
    const QString t = f->text();
    if (!t.isEmpty() && t.at(0) == u'\n')
        f->setText(t.mid(1, 4));
}

void QTCForm::Text1_KeyPress(int i, int& keyAscii)
{
    const auto u = static_cast<size_t>(i);
    if (!seriesOpen() && sidesNow().receive) {
        Send_Click(14);
        Text1[u]->clear();
        Text1[u]->setFocus();
    }
    if (keyAscii == ' ')
        keyAscii = 0;
    if (keyAscii == 0 || keyAscii == 13) {
        Text2[u]->setFocus();
        keyAscii = 0;
        return;
    }
    keyAscii = QChar(keyAscii).toUpper().unicode();
}

void QTCForm::Text2_KeyPress(int i, int& keyAscii)
{
    if (keyAscii == ' ' || keyAscii == 13) {
        keyAscii = 0;
        Text3[static_cast<size_t>(i)]->setFocus();
        return;
    }
    keyAscii = QChar(keyAscii).toUpper().unicode();
}

void QTCForm::Text3_Change(int i)
{
    const auto u = static_cast<size_t>(i);
    if (!Text3[u]->text().isEmpty() && qtc::digitalContest(contest(), rtty()) &&
        Send[u]->text().left(3).toUpper() == QLatin1String("AGN"))
        light(i, true);
}

void QTCForm::Text3_KeyPress(int i, int& keyAscii)
{
    if (keyAscii != ' ' && keyAscii != 13) {
        keyAscii = QChar(keyAscii).toUpper().unicode();
        return;
    }
    const int key = keyAscii;
    keyAscii = 0;
    const auto next = static_cast<size_t>(i + 1);
    QPointer<QTCForm> self(this);
    if (qtc::digitalContest(contest(), rtty())) {
        light(i, true);
        sendReceived();
        if (practiceOn())
            RcvQTCCW(QString::number(i + 1));
        if (self && i <= 8)
            Text1[next]->setFocus();
        return;
    }
    light(i, true);
    // Without a count in the header no line is the last one.
    if (qtc::headerHasCount(Text4->text()) && qtc::headerCount(Text4->text()) == i + 1) {
        keyAscii = key;
        Command5_Click();
        return;
    }
    Kestrion* k = mainWin();
    if (on(k->CWKEY)) {
        if (k->QRN->Value() != 0) {
            sendR();
            if (i < 9)
                Text1[next]->setFocus();
            RcvQTCCW(QString::number(i + 1));
            return;
        }
        sendR();
    }
    if (i <= 8)
        Text1[next]->setFocus();
}

void QTCForm::Text4_GotFocus()
{
    DigiTarget = 6;
    HeaderRejected = false;
}

void QTCForm::Text4_Change()
{
    if (!inChange_ && !seriesOpen() && sidesNow().receive && !Text4->text().isEmpty()) {
        // The receive mode empties the fields; the typed header is put back.
        inChange_ = true;
        const QString saved = Text4->text();
        Send_Click(14);
        Text4->setText(saved);
        inChange_ = false;
        if (seriesOpen())
            return;
    }
    const QString t = Text4->text();
    const qsizetype slash = t.indexOf(u'/');
    if (slash < 0)
        return;
    const int max = qtc::maxEntries(contest());
    if (conv::Val(t.mid(slash + 1).left(10)) > max) {
        ui::msgBox(QStringLiteral("The max number of entries is ") + QString::number(max));
        Text4->setText(t.left(slash + 1));
        Text4->setCursorPosition(static_cast<int>(Text4->text().size()));
        Text4->setFocus();
    }
}

void QTCForm::Text4_KeyPress(int& keyAscii)
{
    rcvModeSwitch();
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    if (!Text4->text().contains(u'/')) {
        ui::msgBox(QStringLiteral("Format is number/number. I.E. QTC 2 has 3 entries would be entered as 2/3"));
        Text4->clear();
        return;
    }
    const QString name = contest().toUpper();
    if (!name.contains(QLatin1String("RTTY")) && !name.contains(QLatin1String("HELL"))) {
        sendR();
        Text1[0]->setFocus();
        if (practiceOn())
            RcvQTCCW(QStringLiteral("0"));
    } else {
        sendReceived();
        if (practiceOn())
            RcvQTCCW(QStringLiteral("0"));
        Text1[0]->setFocus();
    }
}

void QTCForm::Text4_LostFocus()
{
    if (Text4->text().isEmpty())
        return;
    if (!Text4->text().contains(u'/')) {
        ui::msgBox(QStringLiteral("The syntax for qtc entry is number/nubmer. I.E. if this is qtc 4 and there are 3 "
                                  "entries you would enter 4/3"));
        Text4->clear();
    }
    const QString t = Text4->text();
    const qsizetype slash = t.indexOf(u'/');
    const int max = qtc::maxEntries(contest());
    if (slash >= 0 && conv::Val(t.mid(slash + 1).left(10)) > max) {
        HeaderRejected = true;
        ui::msgBox(QStringLiteral("The max number of entries is ") + QString::number(max));
        Text4->clear();
        Text4->setFocus();
    }
}

void QTCForm::resend(QLineEdit* field)
{
    QString text = field->text();
    SendPart(text);
}

bool QTCForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return ui::Form::eventFilter(watched, event);
    const int code = field->property("digiTarget").toInt();
    switch (event->type()) {
    case QEvent::FocusIn:
        DigiTarget = static_cast<int16_t>(code);
        if (field == Text4)
            Text4_GotFocus();
        break;
    case QEvent::FocusOut:
        if (field == Text4 && !isUnloading())
            Text4_LostFocus();
        break;
    case QEvent::MouseButtonDblClick:
        if (field != Text4) {
            resend(field);
            return true;
        }
        break;
    case QEvent::Enter:
        if (field != Text4)
            field->setToolTip(QStringLiteral("Double click here to resend text"));
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        int ascii = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                    : key->text().size() == 1                                  ? key->text().at(0).unicode()
                                                                               : -1;
        if (ascii < 0 || (ascii < 32 && ascii != 13))
            break;
        const int typed = ascii;
        QPointer<QLineEdit> target(field);
        if (field == Text4)
            Text4_KeyPress(ascii);
        else if (code >= 7 && code <= 16)
            Text1_KeyPress(code - 7, ascii);
        else if (code >= 17 && code <= 26)
            Text2_KeyPress(code - 17, ascii);
        else if (code >= 27 && code <= 36)
            Text3_KeyPress(code - 27, ascii);
        if (ascii == 0)
            return true;
        if (ascii == 13 && typed == 13)
            return true;
        if (ascii != typed && target) {
            target->insert(QString(QChar(ascii)));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ui::Form::eventFilter(watched, event);
}

void QTCForm::clearLines()
{
    for (int i = 0; i < 10; ++i) {
        const auto u = static_cast<size_t>(i);
        light(i, false);
        Text1[u]->clear();
        Text2[u]->clear();
        Text3[u]->clear();
        Send[u]->setText(QStringLiteral("Xmt") + QString::number(i + 1));
    }
}
