#include "rig/setup/SelRig.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/db/RigDatabase.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

// Hands the right clicks of the list and the button to their handlers.
class SelRig::Events : public QObject
{
public:
    explicit Events(SelRig& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched == w_.List1) {
            // Enter on a name does what a double click does.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                w_.List1_DblClick();
                return true;
            }
        }
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* m = static_cast<QMouseEvent*>(event);
        const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
        if (watched == w_.CC)
            w_.CC_MouseDown(button);
        else
            w_.List1_MouseDown(button);
        return false;
    }

private:
    SelRig& w_;
};

SelRig::SelRig()
{
    setObjectName(QStringLiteral("SelRig"));
    setWindowTitle(QStringLiteral("Select Rig"));
    setAccessibleName(QStringLiteral("Select Rig"));
    auto* root = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("SelRIG"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont heading = Label2->font();
    heading.setBold(true);
    Label2->setFont(heading);
    Label1 = new QLabel(QStringLiteral("Double click on selection"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Rigs"));
    Label1->setBuddy(List1);
    CC = new QPushButton(QStringLiteral("Close"), this);
    CC->setObjectName(QStringLiteral("CC"));
    CC->setAccessibleName(QStringLiteral("Close"));
    root->addWidget(Label2);
    root->addWidget(Label1);
    root->addWidget(List1, 1);
    root->addWidget(CC);
    events_ = new Events(*this);
    List1->viewport()->installEventFilter(events_);
    CC->installEventFilter(events_);
    List1->installEventFilter(events_);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(CC, &QPushButton::clicked, this, [this] { CC_Click(); });
    resize(ui::toPixels(3600), ui::toPixels(4200));
}

SelRig::~SelRig()
{
    List1->viewport()->removeEventFilter(events_);
    List1->removeEventFilter(events_);
    CC->removeEventFilter(events_);
}

void SelRig::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    refreshList();
    if (List1->ListCount() == 0) {
        Label1->setText(QStringLiteral("No rig definitions were found in RIGSETUP.MDB."));
        ui::msgBox(QStringLiteral("No rig definitions were found in RIGSETUP.MDB."));
    }
}

void SelRig::UnloadMe() { ui::unload(this); }

void SelRig::refreshList()
{
    namespace rigdb = platform::rigdb;
    const QString chosen = List1->ListIndex() >= 0 ? List1->Text() : QString();
    List1->Clear();
    try {
        platform::Database db = rigdb::openRigDatabase(rigdb::databaseName());
        for (const QString& name : rigdb::rigNames(db))
            List1->AddItem(name);
    } catch (const platform::RuntimeError&) {
    }
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->List(i) == chosen)
            List1->setListIndex(i);
}

void SelRig::List1_DblClick()
{
    if (isUnloading() || List1->ListIndex() < 0)
        return;
    const QString name = List1->Text();
    RigDef.RigName = name;
    RIGform* rig = ui::form<RIGform>();
    // The choice is kept for the next start too.
    if (rig->SaveRig(name) && rig->KeepChosenRig())
        rig->RigChosen();
    UnloadMe();
}

void SelRig::List1_MouseDown(int button)
{
    if (button == 2)
        SpeechEcho(List1->Text());
}

void SelRig::CC_Click() { UnloadMe(); }

void SelRig::CC_MouseDown(int button)
{
    if (button == 2)
        SpeechEcho(QStringLiteral("Close"));
}
