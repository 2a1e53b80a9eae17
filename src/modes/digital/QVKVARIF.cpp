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
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

QVKVARIF::QVKVARIF()
{
    setObjectName(QStringLiteral("QVKVARIF"));
    setWindowTitle(QStringLiteral("mmvari"));
    setAccessibleName(QStringLiteral("QVK Digital Interface"));
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);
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
    SSetup = bar->addAction(QStringLiteral("Sound Setup"));
    SSetup->setObjectName(QStringLiteral("SSetup"));
    CPE = bar->addAction(QStringLiteral("COM Port = "));
    CPE->setObjectName(QStringLiteral("CPE"));
    layout->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    for (size_t i = 0; i < CBMode.size(); ++i) {
        CBMode[i] = new ui::ComboBox(this);
        CBMode[i]->setObjectName(QStringLiteral("CBMode%1").arg(i));
        CBMode[i]->setEditable(false); // a choice of the modem's modes only
        CBMode[i]->setAccessibleName(i == 0 ? QStringLiteral("Mode") : QStringLiteral("Mode of the sub channel"));
        top->addWidget(CBMode[i]);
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
        top->addWidget(CBSpeed[i]);
    }
    CBSpeed[1]->hide();
    auto carrier = [this, top](const char* name, const QString& spoken) {
        auto* box = new ui::ComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(spoken);
        top->addWidget(box);
        return box;
    };
    CbRX = carrier("CbRX", QStringLiteral("Receive carrier"));
    CbTX = carrier("CbTX", QStringLiteral("Transmit carrier"));
    auto readOut = [this, top](const char* name) {
        auto* l = new ui::Label(QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        top->addWidget(l);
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
    auto modemButton = [this, top](QPushButton*& b, const char* name, const QString& caption, const QString& spoken) {
        b = lookupui::button(this, name, caption);
        b->setCheckable(true);
        b->setAccessibleName(spoken);
        top->addWidget(b);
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
    top->addWidget(Front);
    TalkBTN = lookupui::button(this, "TalkBTN", QStringLiteral("Talk"));
    TalkBTN->setCheckable(true);
    BtnTX = lookupui::button(this, "BtnTX", QStringLiteral("TX"));
    BtnTX->setCheckable(true);
    BtnTXOFF = lookupui::button(this, "BtnTXOFF", QStringLiteral("TXOFF"));
    top->addWidget(TalkBTN);
    top->addWidget(BtnTX);
    top->addWidget(BtnTXOFF);
    top->addStretch(1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* receive = new QVBoxLayout;
    for (size_t i = 0; i < RxWindow.size(); ++i) {
        RxWindow[i] = new QPlainTextEdit(this);
        RxWindow[i]->setObjectName(QStringLiteral("RxWindow%1").arg(i));
        RxWindow[i]->setAccessibleName(i == 0 ? QStringLiteral("Received text") : QStringLiteral("Received text of the sub channel"));
        RxWindow[i]->setReadOnly(true);
        RxWindow[i]->setTabChangesFocus(true);
        RxWindow[i]->setMaximumBlockCount(rxtext::kRxLines);
        receive->addWidget(RxWindow[i]);
    }
    RxWindow[1]->hide();
    middle->addLayout(receive, 1);
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Calls heard"));
    List1->setFixedWidth(ui::toPixels(1335));
    middle->addWidget(List1, 0, Qt::AlignTop);
    layout->addLayout(middle, 1);

    auto* keys = new QHBoxLayout;
    for (size_t i = 0; i < Command7.size(); ++i) {
        Command7[i] = lookupui::button(this, qPrintable(QStringLiteral("Command7_%1").arg(i)), QStringLiteral("F%1").arg(i + 1));
        Command7[i]->setAccessibleName(QStringLiteral("Function key %1").arg(i + 1));
        keys->addWidget(Command7[i]);
    }
    Command4 = lookupui::button(this, "Command4", QStringLiteral("<"));
    Command4->setAccessibleName(QStringLiteral("Search down"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral(">"));
    Command5->setAccessibleName(QStringLiteral("Search up"));
    keys->addWidget(Command4);
    keys->addWidget(Command5);
    Command6 = lookupui::button(this, "Command6", QStringLiteral("&Z"));
    Command6->setAccessibleName(QStringLiteral("Large text"));
    keys->addWidget(Command6);
    keys->addStretch(1);
    layout->addLayout(keys);

    TxWindow = new QPlainTextEdit(this);
    TxWindow->setObjectName(QStringLiteral("TxWindow"));
    TxWindow->setAccessibleName(QStringLiteral("Text to send"));
    TxWindow->setMaximumHeight(ui::toPixels(1200));
    TxWindow->setTabChangesFocus(true);
    layout->addWidget(TxWindow);
    SizeList1();
    resize(ui::toPixels(9000), ui::toPixels(4800));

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
    connect(BtnTX, &QPushButton::clicked, this, &QVKVARIF::BtnTX_Click);
    connect(BtnTXOFF, &QPushButton::clicked, this, &QVKVARIF::BtnTXOFF_Click);
    connect(ex, &QAction::triggered, this, &QVKVARIF::UnloadMe);
    connect(SU, &QAction::triggered, this, &QVKVARIF::SU_Click);
    connect(SSetup, &QAction::triggered, this, &QVKVARIF::SSetup_Click);
    connect(List1, &QListWidget::itemClicked, this, &QVKVARIF::List1_Click);
    connect(Command6, &QPushButton::clicked, this, &QVKVARIF::Command6_Click);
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
    connect(Dual, &QPushButton::clicked, this, [this](bool down) { DullIt(down ? 1 : 2); });
    TxWindow->installEventFilter(this);
}

QVKVARIF::~QVKVARIF() { TxWindow->removeEventFilter(this); }

void QVKVARIF::Form_Activate() { VariWindowShown = kTrue; }

void QVKVARIF::SU_Click() { ui::form<MMVariSet>()->Show(); }

void QVKVARIF::SSetup_Click()
{
    ui::unload<SoundDevices>();
    SoundDevicesMode = 1;
    SoundDevices* devices = ui::form<SoundDevices>();
    devices->Show();
    devices->setWidth(7770);
}

