#include "rig/window/StreamForm.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "rig/window/RIGform.h"
#include "ui/ChooseOnEnter.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlTableModel>

namespace {
const QString kStreamGrid = QStringLiteral("StreamFormGrid");
}

StreamForm::StreamForm()
{
    setObjectName(QStringLiteral("StreamForm"));
    setWindowTitle(QStringLiteral("Streaming Audio Setup"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Streams"));
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Double click on entry to update rig frequency"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    lookupui::place(DBGrid1, 120, 120, 8655, 3495);
    lookupui::place(Label1, 120, 3720, 5000, 255);
    lookupui::place(Command1, 7560, 3720, 1215, 375);
    resize(ui::toPixels(8895), ui::toPixels(4215));
    connect(Command1, &QPushButton::clicked, this, &StreamForm::Command1_Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &StreamForm::DBGrid1_DblClick);
    ui::chooseOnEnter(DBGrid1, [this] { DBGrid1_DblClick(); });
}

StreamForm::~StreamForm()
{
    delete Data1;
    Data1 = nullptr;
    QSqlDatabase::database(kStreamGrid, false).close();
}

void StreamForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    const QString file = platform::resolveCase(QStringLiteral("STREAM.MDB"));
    if (!QFileInfo::exists(file))
        return; // the grid shows no rows
    QSqlDatabase db = QSqlDatabase::database(kStreamGrid, false);
    db.close();
    if (!db.isValid())
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kStreamGrid);
    db.setDatabaseName(file);
    if (!db.open())
        return;
    Data1 = new QSqlTableModel(nullptr, db);
    Data1->setTable(QStringLiteral("Stream"));
    Data1->setEditStrategy(QSqlTableModel::OnFieldChange);
    Data1->select();
    const char* captions[] = {"Frequency", "URL", "Description"};
    for (int c = 0; c < 3; ++c)
        Data1->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(captions[c]));
    DBGrid1->setModel(Data1);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void StreamForm::UnloadMe() { ui::unload(this); }

void StreamForm::Command1_Click() { ui::unload(this); }

void StreamForm::DBGrid1_DblClick()
{
    if (!Data1)
        return;
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return;
    const QVariant freq = Data1->data(Data1->index(at.row(), 0));
    if (freq.isNull() || freq.toString().isEmpty())
        return;
    ui::form<RIGform>()->FreqDisp->setText(freq.toString());
}
