// The digital-mode window: its controls, load and unload.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "dialogs/DialogsState.h"
#include "dialogs/MMVariSet.h"
#include "dialogs/SoundDevices.h"
#include "lookup/LookupControls.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/ReceivedText.h"
#include "modes/digital/WindowLayout.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QCursor>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

QVKVARIF::QVKVARIF()
{
    setObjectName(QStringLiteral("QVKVARIF"));
    setWindowTitle(QStringLiteral("mmvari"));
    setAccessibleName(QStringLiteral("QVK Digital Interface"));
    lookupui::useDialogFont(this);
    auto* bar = new QMenuBar(this);
    auto checked = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    ex = file->addAction(QStringLiteral("Exit"));
    ex->setObjectName(QStringLiteral("ex"));
    SFile = file->addAction(QStringLiteral("Send File"));
    SFile->setObjectName(QStringLiteral("SFile"));
    // The machine's sound devices: kept for the options file, never on the bar.
    static const char* const deviceNames[21] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten",
                                                 "eleven", "twelve", "thirteen", "fourteen", "fifteen",
                                                 "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    SSetup = bar->addAction(QStringLiteral("Sound Setup"));
    SSetup->setObjectName(QStringLiteral("SSetup"));
    SS = bar->addMenu(QStringLiteral("Sound  RX"));
    SS->setObjectName(QStringLiteral("SS"));
    DF = checked(SS, QStringLiteral("DF"), QStringLiteral("Default"));
    STX = bar->addMenu(QStringLiteral("Sound TX"));
    STX->setObjectName(QStringLiteral("STX"));
    TXDF = checked(STX, QStringLiteral("TXDF"), QStringLiteral("Default"));
    for (int d = 0; d < 21; ++d) {
        const QString rx = d < 10 ? QStringLiteral("S%1").arg(d) : QString::fromLatin1(deviceNames[d]);
        const QString tx = d < 10 ? QStringLiteral("TXS%1").arg(d) : QStringLiteral("t") + QString::fromLatin1(deviceNames[d]);
        SoundRx[static_cast<size_t>(d)] = checked(SS, rx, QString::number(d));
        SoundTx[static_cast<size_t>(d)] = checked(STX, tx, QString::number(d));
    }
    SS->menuAction()->setVisible(false);
    STX->menuAction()->setVisible(false);
    RTX = bar->addMenu(QStringLiteral("Remote TX"));
    RTX->setObjectName(QStringLiteral("RTX"));
    RDEFAULT = checked(RTX, QStringLiteral("RDEFAULT"), QStringLiteral("Default"));
    for (size_t n = 0; n < RTXS.size(); ++n)
        RTXS[n] = checked(RTX, QStringLiteral("RTXS%1").arg(n), QStringLiteral("Device %1").arg(n + 1));
    SU = bar->addAction(QStringLiteral("Setup"));
    SU->setObjectName(QStringLiteral("SU"));
    HH = bar->addAction(QStringLiteral("Help"));
    HH->setObjectName(QStringLiteral("HH"));
    CPE = bar->addAction(QStringLiteral("COM Port = "));
    CPE->setObjectName(QStringLiteral("CPE"));
    MenuBar = bar;

    for (size_t i = 0; i < CBMode.size(); ++i) {
        CBMode[i] = new ui::ComboBox(this);
        CBMode[i]->setObjectName(QStringLiteral("CBMode%1").arg(i));
        CBMode[i]->setEditable(false); // a choice of the modem's modes only
        CBMode[i]->setAccessibleName(i == 0 ? QStringLiteral("Mode") : QStringLiteral("Mode of the sub channel"));
    }
    CBMode[1]->hide();
    for (size_t i = 0; i < CBSpeed.size(); ++i) {
        CBSpeed[i] = new ui::ComboBox(this);
        CBSpeed[i]->setObjectName(QStringLiteral("CBSpeed%1").arg(i));
        CBSpeed[i]->setEditable(true);
        CBSpeed[i]->setAccessibleName(i == 0 ? QStringLiteral("Speed") : QStringLiteral("Speed of the sub channel"));
        // The sub channel cannot take 75 baud.
        for (const char* baud : {"15.625", "31.25", "45.45", "62.5", "75.0", "125.0", "250.0"})
            if (i == 0 || qstrcmp(baud, "75.0") != 0)
                CBSpeed[i]->AddItem(QString::fromLatin1(baud));
    }
    CBSpeed[1]->hide();
    auto carrier = [this](const char* name, const QString& spoken) {
        auto* box = new ui::ComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(spoken);
        return box;
    };
    CbRX = carrier("CbRX", QStringLiteral("Receive carrier"));
    CbTX = carrier("CbTX", QStringLiteral("Transmit carrier"));
    auto readOut = [this](const char* name) {
        auto* l = new ui::Label(QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LLang = readOut("LLang");
    LSN[0] = readOut("LSN0");
    LSN[1] = readOut("LSN1");
    LFQ = readOut("LFQ");
    LTiming[0] = readOut("LTiming0");
    LTiming[1] = readOut("LTiming1");
    for (QWidget* hidden : std::initializer_list<QWidget*>{LSN[1], LFQ, LTiming[0], LTiming[1]})
        hidden->hide();
    auto modemButton = [this](QPushButton*& b, const char* name, const QString& caption, const QString& spoken) {
        b = lookupui::button(this, name, caption);
        b->setCheckable(true);
        b->setAccessibleName(spoken);
    };
    modemButton(BtnAFC[0], "BtnAFC0", QStringLiteral("AFC"), QStringLiteral("AFC"));
    modemButton(BtnAFC[1], "BtnAFC1", QStringLiteral("AFC"), QStringLiteral("AFC of the sub channel"));
    BtnAFC[1]->hide();
    modemButton(BtnNET, "BtnNET", QStringLiteral("NET"), QStringLiteral("NET"));
    for (size_t i = 0; i < BtnBPF.size(); ++i)
        modemButton(BtnBPF[i], qPrintable(QStringLiteral("BtnBPF%1").arg(i)), QStringLiteral("BPF%1").arg(i + 1),
                    QStringLiteral("Band-pass filter %1").arg(i + 1));
    modemButton(Dual, "Dual", QStringLiteral("Dual"), QStringLiteral("Dual"));
    static const char* const views[4] = {"FFT", "W.F.", "SYN", "WAV"};
    for (size_t i = 0; i < BtnFFT.size(); ++i)
        modemButton(BtnFFT[i], qPrintable(QStringLiteral("BtnFFT%1").arg(i)), QString::fromLatin1(views[i]),
                    QString::fromLatin1(views[i]));
    BtnFFT[0]->setChecked(true);
    modemButton(ZoomBTN, "ZoomBTN", QStringLiteral("Z"), QStringLiteral("Large display"));
    Front = new ui::CheckBox(QStringLiteral("F"), this);
    Front->setObjectName(QStringLiteral("Front"));
    Front->setAccessibleName(QStringLiteral("Stay on top"));
    TalkBTN = lookupui::button(this, "TalkBTN", QStringLiteral("Talk"));
    TalkBTN->setCheckable(true);
    BtnTX = lookupui::button(this, "BtnTX", QStringLiteral("TX"));
    BtnTX->setCheckable(true);
    BtnTXOFF = lookupui::button(this, "BtnTXOFF", QStringLiteral("TXOFF"));
    BtnCW = lookupui::button(this, "BtnCW", QStringLiteral("F2"));
    BtnCW->setAccessibleName(QStringLiteral("F2, start a run"));

    // The tuning display: the main channel's level meter and view, and the
    // view range beside them.
    for (int channel = 0; channel < 2; ++channel) {
        auto* meter = new ModemLevel(MMVARI, channel, this);
        meter->setObjectName(QStringLiteral("XMMVLvl%1").arg(channel));
        meter->setAccessibleName(channel == 0 ? QStringLiteral("Level") : QStringLiteral("Level of the sub channel"));
        connect(meter, &ModemLevel::levelEvent, this, &QVKVARIF::XMMVLvl_Level);
        XMMVLvl[static_cast<size_t>(channel)] = meter;
    }
    XMMVView = new ModemView(MMVARI, 0, this);
    XMMVView->setObjectName(QStringLiteral("XMMVView"));
    XMMVView->setAccessibleName(QStringLiteral("Tuning display"));
    HSW = new ui::ScrollBar(Qt::Horizontal, this);
    HSW->setObjectName(QStringLiteral("HSW"));
    HSW->setAccessibleName(QStringLiteral("View range"));
    HSW->setMin(1000);
    HSW->setMax(3000);
    HSW->setSmallChange(1000);
    HSW->setLargeChange(1000);
    HSW->setValue(3000);
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuSetNotch = mnuPopup->addAction(QStringLiteral("&Set notch on here"));
    mnuSetNotch->setObjectName(QStringLiteral("mnuSetNotch"));
    mnuDelAllNotches = mnuPopup->addAction(QStringLiteral("&Delete all notches"));
    mnuDelAllNotches->setObjectName(QStringLiteral("mnuDelAllNotches"));
    mnuPopup->addSeparator()->setObjectName(QStringLiteral("mnuS1"));
    mnuTxCarrier = mnuPopup->addAction(QStringLiteral("Set &TX Carrier on here"));
    mnuTxCarrier->setObjectName(QStringLiteral("mnuTxCarrier"));
    showPopup = [](QMenu* menu) { menu->exec(QCursor::pos()); };
    for (const char* hz : {"1200", "1500", "1750", "2000"}) {
        CbRX->AddItem(QString::fromLatin1(hz));
        CbTX->AddItem(QString::fromLatin1(hz));
    }
    CbRX->setText(QString());
    CbTX->setText(QString());

    XMMVView1 = new ModemView(MMVARI, 1, this);
    XMMVView1->setObjectName(QStringLiteral("XMMVView1"));
    XMMVView1->setAccessibleName(QStringLiteral("Tuning display of the sub channel"));
    XMMVLvl[1]->hide();
    XMMVView1->hide();
    for (size_t i = 0; i < RxWindow.size(); ++i) {
        RxWindow[i] = new QPlainTextEdit(this);
        RxWindow[i]->setObjectName(QStringLiteral("RxWindow%1").arg(i));
        RxWindow[i]->setAccessibleName(i == 0 ? QStringLiteral("Received text") : QStringLiteral("Received text of the sub channel"));
        RxWindow[i]->setReadOnly(true);
        RxWindow[i]->setTabChangesFocus(true);
        RxWindow[i]->setMaximumBlockCount(rxtext::kRxLines);
    }
    RxWindow[1]->hide();
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Calls heard"));

    for (size_t i = 0; i < Command7.size(); ++i) {
        Command7[i] = lookupui::button(this, qPrintable(QStringLiteral("Command7_%1").arg(i)), QStringLiteral("F%1").arg(i + 1));
        Command7[i]->setAccessibleName(QStringLiteral("Function key %1").arg(i + 1));
    }
    Command4 = lookupui::button(this, "Command4", QStringLiteral("<"));
    Command4->setAccessibleName(QStringLiteral("Search down"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral(">"));
    Command5->setAccessibleName(QStringLiteral("Search up"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("&Z"));
    Command6->setAccessibleName(QStringLiteral("Large text"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Clear"));
    Command1->setAccessibleName(QStringLiteral("Clear the calls heard"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Enter"));
    Command2->setAccessibleName(QStringLiteral("Enter on the entry screen"));
    Command8 = lookupui::button(this, "Command8", QStringLiteral("Font"));
    Command8->setAccessibleName(QStringLiteral("Font of the received text"));

    TxWindow = new QPlainTextEdit(this);
    TxWindow->setObjectName(QStringLiteral("TxWindow"));
    TxWindow->setAccessibleName(QStringLiteral("Text to send"));
    TxWindow->setTabChangesFocus(true);
    PlaceControls();
    SizeList1();
    setWidth(9900 - digitallayout::kFrameWidth);
    setHeight(digitallayout::kSingleHeight - digitallayout::kFrameHeight);
    Form_Resize();

    connect(&MMVARI, &ModemControl::rxText, this, &QVKVARIF::MMVARI_RxText);
    connect(&MMVARI, &ModemControl::txRxChanged, this, &QVKVARIF::MMVARI_TxRxChange);
    connect(&MMVARI, &ModemControl::txState, this, &QVKVARIF::MMVARI_TxState);
    connect(&MMVARI, &ModemControl::txTextRequest, this, &QVKVARIF::MMVARI_TxTextRequest);
    connect(&MMVARI, &ModemControl::statusTick, this, &QVKVARIF::MMVARI_StatusTick);
    connect(&MMVARI, &ModemControl::rxCarrierChanged, this, &QVKVARIF::MMVARI_RxCarrierChanged);
    connect(&MMVARI, &ModemControl::txCarrierChanged, this, &QVKVARIF::MMVARI_TxCarrierChanged);
    connect(&MMVARI, &ModemControl::speedChanged, this, &QVKVARIF::MMVARI_SpeedChanged);
    connect(&MMVARI, &ModemControl::modeChanged, this, &QVKVARIF::MMVARI_ModeChanged);
    connect(&MMVARI, &ModemControl::netState, this, &QVKVARIF::MMVARI_NetState);
    connect(&MMVARI, &ModemControl::timingReport, this, &QVKVARIF::MMVARI_Timing);
    // A pick from a carrier list tunes; typing only changes the text.
    connect(CbRX, qOverload<int>(&QComboBox::activated), this, &QVKVARIF::CbRX_Click);
    connect(CbRX, &ui::ComboBox::Change, this, &QVKVARIF::CbRX_Change);
    connect(CbTX, qOverload<int>(&QComboBox::activated), this, &QVKVARIF::CbTX_Click);
    connect(XMMVView, &ModemView::tuneClick, this, &QVKVARIF::XMMVView_TuneClick);
    connect(XMMVView, &ModemView::rightClick, this, &QVKVARIF::XMMVView_RightClick);
    connect(mnuSetNotch, &QAction::triggered, this, &QVKVARIF::mnuSetNotch_Click);
    connect(mnuDelAllNotches, &QAction::triggered, this, &QVKVARIF::mnuDelAllNotches_Click);
    connect(mnuTxCarrier, &QAction::triggered, this, &QVKVARIF::mnuTxCarrier_Click);
    for (int i = 0; i < 4; ++i)
        connect(BtnFFT[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { BtnFFT_Click(i); });
    connect(HSW, &ui::ScrollBar::Change, this, &QVKVARIF::HSW_Change);
    for (ui::Label* sn : LSN)
        connect(sn, &ui::Label::Change, this, &QVKVARIF::LSN_Change);
    connect(BtnTX, &QPushButton::clicked, this, &QVKVARIF::BtnTX_Click);
    connect(BtnTXOFF, &QPushButton::clicked, this, &QVKVARIF::BtnTXOFF_Click);
    connect(ex, &QAction::triggered, this, &QVKVARIF::UnloadMe);
    connect(List1, &QListWidget::itemClicked, this, &QVKVARIF::List1_Click);
    connect(Command6, &QPushButton::clicked, this, &QVKVARIF::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &QVKVARIF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QVKVARIF::Command2_Click);
    connect(BtnCW, &QPushButton::clicked, this, &QVKVARIF::BtnCW_Click);
    connect(SFile, &QAction::triggered, this, &QVKVARIF::SFile_Click);
    for (int n = 0; n <= 10; ++n) {
        QAction* item = n == 0 ? RDEFAULT : RTXS[static_cast<size_t>(n - 1)];
        connect(item, &QAction::triggered, this, [this, item, n](bool checked) {
            // The tick follows the click's rule, not the menu's own toggle.
            item->setChecked(!checked);
            RTX_Click(n);
        });
    }
    for (size_t i = 0; i < Command7.size(); ++i) {
        // The key acts as its button goes down (the left button, or Space
        // from the keyboard); the other buttons come through the filter.
        Command7[i]->installEventFilter(this);
        connect(Command7[i], &QPushButton::pressed, this, [this, i] {
            QPointer<QVKVARIF> self(this);
            QTimer::singleShot(0, this, [self, i] {
                if (self)
                    self->Command7_MouseDown(static_cast<int>(i), Qt::LeftButton);
            });
        });
    }
    // A search already running ends; the new one starts.
    connect(Command4, &QPushButton::clicked, this, [this] {
        SearchStop = true;
        MoveLft();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        SearchStop = true;
        MoveRgt();
    });
    for (int n = 0; n < 2; ++n) {
        connect(CBMode[static_cast<size_t>(n)], &ui::ComboBox::Click, this, [this, n] { CBMode_Click(n); });
        // A pick from the list sets the speed; typing does not.
        connect(CBSpeed[static_cast<size_t>(n)], qOverload<int>(&QComboBox::activated), this, [this, n] { CBSpeed_Click(n); });
        connect(BtnAFC[static_cast<size_t>(n)], &QPushButton::clicked, this, [this, n] { BtnAFC_Click(n); });
    }
    for (int i = 0; i < 4; ++i)
        connect(BtnBPF[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { BtnBPF_Click(i); });
    connect(BtnNET, &QPushButton::clicked, this, &QVKVARIF::BtnNET_Click);
    connect(Dual, &QPushButton::clicked, this, &QVKVARIF::Dual_Click);
    connect(ZoomBTN, &QPushButton::clicked, this, &QVKVARIF::ZoomBTN_Click);
    connect(Front, &ui::CheckBox::Click, this, &QVKVARIF::Front_Click);
    connect(Command8, &QPushButton::clicked, this, &QVKVARIF::Command8_Click);
    connect(HH, &QAction::triggered, this, &QVKVARIF::HH_Click);
    connect(SU, &QAction::triggered, this, &QVKVARIF::SU_Click);
    connect(SSetup, &QAction::triggered, this, &QVKVARIF::SSetup_Click);
    TxWindow->installEventFilter(this);
    for (QPlainTextEdit* box : RxWindow) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }
}

QVKVARIF::~QVKVARIF() { TxWindow->removeEventFilter(this); }


