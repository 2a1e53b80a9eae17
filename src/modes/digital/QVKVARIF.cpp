// The digital-mode window: its controls, load and unload.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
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
    QMenu* remote = bar->addMenu(QStringLiteral("Remote Sound"));
    remote->setObjectName(QStringLiteral("mnuRemoteSound"));
    auto item = [remote](const QString& name, const QString& caption) {
        QAction* a = remote->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        return a;
    };
    RDEFAULT = item(QStringLiteral("RDEFAULT"), QStringLiteral("Default"));
    for (size_t n = 0; n < RTXS.size(); ++n)
        RTXS[n] = item(QStringLiteral("RTXS%1").arg(n), QStringLiteral("Device %1").arg(n + 1));
    layout->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    for (size_t i = 0; i < CBMode.size(); ++i) {
        CBMode[i] = new ui::ComboBox(this);
        CBMode[i]->setObjectName(QStringLiteral("CBMode%1").arg(i));
        CBMode[i]->setAccessibleName(i == 0 ? QStringLiteral("Mode") : QStringLiteral("Mode of the sub channel"));
        top->addWidget(CBMode[i]);
    }
    CBMode[1]->hide();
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

    TxWindow = new QPlainTextEdit(this);
    TxWindow->setObjectName(QStringLiteral("TxWindow"));
    TxWindow->setAccessibleName(QStringLiteral("Text to send"));
    TxWindow->setMaximumHeight(ui::toPixels(1200));
    layout->addWidget(TxWindow);
    SizeList1();
    resize(ui::toPixels(9000), ui::toPixels(4800));

    connect(&MMVARI, &ModemControl::rxText, this, &QVKVARIF::MMVARI_RxText);
    connect(&MMVARI, &ModemControl::txRxChanged, this, &QVKVARIF::MMVARI_TxRxChange);
    connect(&MMVARI, &ModemControl::txState, this, &QVKVARIF::MMVARI_TxState);
    connect(&MMVARI, &ModemControl::txTextRequest, this, &QVKVARIF::MMVARI_TxTextRequest);
    connect(BtnTX, &QPushButton::clicked, this, &QVKVARIF::BtnTX_Click);
    connect(BtnTXOFF, &QPushButton::clicked, this, &QVKVARIF::BtnTXOFF_Click);
    TxWindow->installEventFilter(this);
}

QVKVARIF::~QVKVARIF() { TxWindow->removeEventFilter(this); }

void QVKVARIF::Form_Load()
{
    if (ShuttingDown)
        return;
    if (ui::isLoaded<Kestrion>()) {
        Kestrion* main = ui::form<Kestrion>();
        if (main->Practice->Value() == 1 && main->CWKEY->Value() == 1)
            return;
    }
    setWindowTitle(QStringLiteral("QVK Digital Interface"));
    for (ui::ComboBox* list : CBMode)
        list->Clear();
    const int modes = MMVARI.Property(ModemControl::kModeCount).toInt();
    for (int k = 0; k < modes; ++k) {
        const QString name = MMVARI.Property(ModemControl::kModeName, k).toString();
        CBMode[0]->AddItem(name);
        CBMode[1]->AddItem(name);
    }
    MMVARI.SetProperty(ModemControl::kRun, true);
    MMVARI.SetProperty(ModemControl::kChannelOn, 1, true);
}

void QVKVARIF::Form_Activate() { VariWindowShown = kTrue; }

void QVKVARIF::Form_Unload(int&)
{
    VariWindowShown = kFalse;
    if (master_)
        master_->close();
    master_.reset();
}
