#include "lookup/MasterF.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "lookup/LookupControls.h"
#include "lookup/MasterList.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/MouseCodes.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kMasterDb = QStringLiteral("MASTER.MDB");

} // namespace

MasterF::MasterF()
{
    setObjectName(QStringLiteral("MasterF"));
    setWindowTitle(QStringLiteral("Master"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Partial Call Browse. "));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Calls"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Please Wait"));
    Label2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label2->hide();
    Label3 = lookupui::label(this, "Label3",
                             QStringLiteral("To update,  import the file named MASTER.CSV. To retrieve a new file click "
                                            "Download Master check file from the Tools menu."));
    Label3->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Import"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Delete All"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Close"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    resize(ui::toPixels(3600), ui::toPixels(6000));

    connect(Command1, &QPushButton::clicked, this, &MasterF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &MasterF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MasterF::Command3_Click);
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), DBGrid1->viewport()}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
}

MasterF::~MasterF()
{
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), DBGrid1->viewport()})
        w->removeEventFilter(this);
    DBGrid1->setModel(nullptr);
    delete Data1;
    db_.reset();
}

void MasterF::openList()
{
    try {
        platform::OpenOptions options;
        options.readOnly = true;
        db_.emplace(platform::resolveCase(kMasterDb), options);
        Data1 = new QSqlQueryModel;
        Data1->setQuery(QStringLiteral("SELECT Call FROM Call"), db_->connection());
        Data1->setHeaderData(0, Qt::Horizontal, QStringLiteral("Call"));
        DBGrid1->setModel(Data1);
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &MasterF::DBGrid1_RowColChange);
        if (Data1->rowCount() > 0)
            DBGrid1->setCurrentIndex(Data1->index(0, 0));
    } catch (const platform::RuntimeError&) {
        // Without the list the grid stays empty.
    }
}

void MasterF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    openList();
}

void MasterF::Form_Activate()
{
    if (EmptyListWarned)
        return;
    const QModelIndex at = DBGrid1->currentIndex();
    const QString first = Data1 && at.isValid() ? Data1->index(at.row(), 0).data().toString() : QString();
    if (!first.trimmed().isEmpty())
        return;
    EmptyListWarned = true;
    ui::msgBox(QStringLiteral("It appears you have not downloaded master.zip from the website."));
}

void MasterF::Form_Unload(int& cancel)
{
    // A run unloads and reloads the window itself when it has finished.
    if (Busy && !ShuttingDown) {
        cancel = 1;
        return;
    }
    lookupui::setMenuTick("master", false);
}

void MasterF::UnloadMe() { ui::unload(this); }

void MasterF::Command2_Click() { ui::unload(this); }

void MasterF::DBGrid1_RowColChange() { CurrentColumn = DBGrid1->currentIndex().column(); }

bool MasterF::startWork()
{
    if (Busy) {
        ui::msgBox(QStringLiteral("The master call list is being changed already."));
        return false;
    }
    Busy = true;
    Label2->show();
    ui::DoEvents();
    // The grid lets go of the list while it changes.
    DBGrid1->setModel(nullptr);
    delete Data1;
    Data1 = nullptr;
    db_.reset();
    return true;
}

void MasterF::endWork()
{
    Busy = false;
    // The list shows the new calls at the next opening; the window is
    // loaded afresh, hidden.
    ui::unload(this);
    ui::form<MasterF>();
}

void MasterF::Command1_Click()
{
    if (!lookupui::askYesNo(QStringLiteral("Do you want to Import master.csv ?"), QString()))
        return;
    const QString file = platform::resolveCase(QStringLiteral("MASTER.csv"));
    if (!QFile::exists(file)) {
        lookupui::tell(QStringLiteral("MASTER.CSV not found. The MASTER.CSV file can be optained from the QVK Website"));
        return;
    }
    if (!startWork())
        return;
    QPointer<MasterF> self(this);
    QString failure;
    try {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            throw platform::RuntimeError(platform::err::PermissionDenied, QStringLiteral("MASTER.CSV cannot be read"));
        const QString text = platform::fromFileText(in.readAll());
        platform::Database db = masterlist::openForWriting(platform::resolveCase(kMasterDb));
        int fields = 0;
        masterlist::importCalls(db, text, [&fields] {
            if (++fields % 64 == 0)
                ui::DoEvents();
        });
        db.close();
    } catch (const platform::RuntimeError& e) {
        failure = e.description();
    }
    if (self)
        Label2->hide();
    ui::DoEvents();
    ui::msgBox(failure.isEmpty() ? QStringLiteral("DONE")
                                 : QStringLiteral("The master call list was kept: ") + failure);
    if (self)
        self->endWork();
    else
        Busy = false;
}

void MasterF::Command3_Click()
{
    if (!lookupui::askYesNo(QStringLiteral("Do you want to delete all records?"), QString()))
        return;
    if (!startWork())
        return;
    QString failure;
    try {
        platform::Database db(platform::resolveCase(kMasterDb));
        masterlist::deleteAll(db);
        db.close();
    } catch (const platform::RuntimeError& e) {
        failure = e.description();
    }
    Label2->hide();
    if (failure.isEmpty())
        lookupui::tell(QStringLiteral("Done"));
    else
        lookupui::tell(QStringLiteral("The master call list was kept: ") + failure);
    endWork();
}

void MasterF::Control_MouseDown(const QString& control, int button)
{
    if (button != 2 || !SpeechOn)
        return;
    if (control == QLatin1String("Command1"))
        SpeechEcho(QStringLiteral("Import"));
    else if (control == QLatin1String("Command2"))
        SpeechEcho(QStringLiteral("Close"));
    else if (control == QLatin1String("Command3"))
        SpeechEcho(QStringLiteral("Delete all"));
    else if (control == QLatin1String("DBGrid1") && Data1) {
        const QModelIndex at = DBGrid1->currentIndex();
        const QString caption = Data1->headerData(CurrentColumn, Qt::Horizontal).toString();
        const QString value = at.isValid() ? Data1->index(at.row(), CurrentColumn).data().toString() : QString();
        SpeechEcho(caption + u' ' + value);
    }
}

void MasterF::Command1_MouseMove()
{
    if (DisplayPrompts)
        Command1->setToolTip(QStringLiteral("Import from master.csv downloaded from the web site"));
}

bool MasterF::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched == DBGrid1->viewport() ? QStringLiteral("DBGrid1") : watched->objectName();
    if (event->type() == QEvent::MouseButtonPress)
        Control_MouseDown(name, ui::buttonCode(static_cast<QMouseEvent*>(event)->button()));
    else if ((event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) && watched == Command1)
        Command1_MouseMove();
    return ui::Form::eventFilter(watched, event);
}
