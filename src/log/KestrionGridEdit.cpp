// The main window's log grid and off-time grid: the row change and its
// refreshes, band and frequency taken from the log, in-place edits written
// at once and passed to the networked stations, the report of a refused
// edit, the end of edit mode when the grid is left, the spoken and echoed
// row, the call-first mark, and the off-time row check.
#include "core/Kestrion.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/MainWindowState.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/scoring/ScoringState.h"
#include "log/LogGridEditing.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "log/RecordStore.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/db/Database.h"
#include "platform/Files.h"
#include "reports/ReportWindows.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"
#include "station/Chatfrm.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace {

// The platform's generic failure code as a signed 32-bit number.
constexpr int kGenericFailure = static_cast<int>(0x80004005u);

const std::array<const char*, 5> kOffTimeCaptions{"Op", "Start Date", "Start Time", "End Date", "End Time"};

int buttonOf(const QMouseEvent* e)
{
    switch (e->button()) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int currentRow(const QTableView* grid) { return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1; }

QString offTimeCell(const QAbstractItemModel& model, int row, int column)
{
    if (row < 0 || column < 0 || column >= model.columnCount())
        return {};
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

template <class W> void refreshBand()
{
    W* w = ui::ifLoaded<W>();
    if (w != nullptr && w->AutoRef->Value() == 1 && bandWindowOpen(w->band))
        w->DisplayDX(QString());
}

template <class M> void redrawMap()
{
    if (!Module::IsFormVisible<M>())
        return;
    ui::DoEvents();
    M* map = ui::ifLoaded<M>();
    if (!map)
        return;
    MapRegistry = WorkedMults;
    map->SIT(QStringLiteral("1"));
    ui::DoEvents();
}

template <class R> void redrawRate()
{
    if (!Module::IsFormVisible<R>())
        return;
    ui::DoEvents();
    if (R* rate = ui::ifLoaded<R>())
        rate->DrawIt(QString());
    ui::DoEvents();
}

// Speaks a sentence with the grid disabled for the echo's pause.
void speakWithPause(QTableView* grid, const QString& sentence)
{
    grid->setEnabled(false);
    SpeechEcho(sentence);
    ui::PauseWithEvents(1);
    grid->setEnabled(true);
    grid->setFocus();
}

class GridEvents : public QObject
{
public:
    explicit GridEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == k_.TDBgrids1) {
            if (event->type() == QEvent::FocusIn)
                k_.TDBgrids1_GotFocus();
            else if (event->type() == QEvent::FocusOut && leftTheGrid(static_cast<QFocusEvent*>(event)))
                k_.TDBgrids1_LostFocus();
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        const int button = buttonOf(static_cast<QMouseEvent*>(event));
        const bool press = event->type() == QEvent::MouseButtonPress;
        // The handlers run once the grid has moved to the row clicked.
        if (watched == k_.TDBgrids1->viewport())
            QMetaObject::invokeMethod(
                this,
                [this, button, press] { press ? k_.TDBgrids1_MouseDown(button) : k_.TDBgrids1_MouseUp(button); },
                Qt::QueuedConnection);
        else if (watched == k_.TDBgrids2->viewport() && press)
            QMetaObject::invokeMethod(this, [this, button] { k_.TDBgrids2_MouseDown(button); }, Qt::QueuedConnection);
        return false;
    }

private:
    // The focus went to another control of the window: not to the grid's
    // own cell editor, and not away to another window.
    bool leftTheGrid(const QFocusEvent* e) const
    {
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        return !(now && (now == k_.TDBgrids1 || k_.TDBgrids1->isAncestorOf(now)));
    }

    Kestrion& k_;
};

} // namespace

void Kestrion::bindLogGrids()
{
    auto* events = new GridEvents(*this);
    TDBgrids1->installEventFilter(events);
    TDBgrids1->viewport()->installEventFilter(events);
    TDBgrids2->viewport()->installEventFilter(events);
    connect(TDBgrids1, &QAbstractItemView::clicked, events, [this] { TDBgrids1_Click(); });
    connect(TDBgrids1->selectionModel(), &QItemSelectionModel::currentChanged, events,
            [this] { TDBgrids1_RowColChange(); });
    connect(Data1, &LogView::afterColUpdate, events, [this] { TDBgrids1_AfterColUpdate(); });
    Data3->setIsoDates(true);
    Data3->setNewRow(true);
    TDBgrids2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    connect(TDBgrids2->selectionModel(), &QItemSelectionModel::currentChanged, events,
            [this] { TDBgrids2_RowColChange(); });
    connect(Data3, &LogView::afterColUpdate, events, [this] { TDBgrids2_AfterColUpdate(); });
}

bool Kestrion::LogGridEditing() const { return TDBgrids1->editTriggers() != QAbstractItemView::NoEditTriggers; }

void Kestrion::TDBgrids1_Click()
{
    if (LogViewStale)
        ReFresh2(QString());
}

void Kestrion::TDBgrids1_GotFocus()
{
    try {
        if (SSTab1->currentIndex() != 2 || ui::isLoaded<RIGform>())
            return;
        const int row = currentRow(TDBgrids1);
        if (row < 0 || !TDBgrids1->model())
            return;
        CurBand = gridedit::cellText(*TDBgrids1->model(), row, gridedit::kBand);
        CurrentFreq = gridedit::cellText(*TDBgrids1->model(), row, gridedit::kFreq);
    } catch (const std::exception&) {
    }
}

void Kestrion::TDBgrids1_LostFocus()
{
    try {
        if (Shape2->isHidden())
            return;
        Shape2->hide();
        TDBgrids1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 14 ") + e.description());
    }
}

void Kestrion::TDBgrids1_AfterColUpdate()
{
    try {
        Data1->UpdateRecord();
        rulebook::followLog(*this);
        Chatfrm* chat = ui::ifLoaded<Chatfrm>();
        if (chat && NetworkedLog && chat->Winsock3.State() == 7) {
            const int row = currentRow(TDBgrids1);
            const QAbstractItemModel& m = *TDBgrids1->model();
            SendEdit(gridedit::cellText(m, row, gridedit::kCall), gridedit::cellText(m, row, gridedit::kFreq),
                     gridedit::cellText(m, row, gridedit::kOperator));
        }
    } catch (const platform::RuntimeError& e) {
        if (platform::isLockError(e.number()))
            LockOwner = logstore::lockOwnerFrom(e.description());
        ui::msgBox(gridedit::lockReport(e.number(), e.description()));
    }
}

void Kestrion::TDBgrids1_AfterUpdate()
{
    try {
        Data1->UpdateRecord();
        rulebook::followLog(*this);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 9 ") + e.description());
    }
}

void Kestrion::TDBgrids1_RowColChange()
{
    try {
        QAbstractItemModel* m = TDBgrids1->model();
        const int row = currentRow(TDBgrids1);
        if (!m || row < 0)
            return;
        QString nr = gridedit::cellText(*m, row, gridedit::kNr);
        // A row numbered 0 takes the number 1; the log changes only while
        // the grid is open for editing.
        if (const std::optional<QString> fixed = gridedit::fixedNr(nr); fixed && LogGridEditing()) {
            m->setData(m->index(row, gridedit::modelColumn(*m, gridedit::kNr)), *fixed);
            nr = *fixed;
        }
        // "Total Contacts" counts the log's contacts: a row's number says
        // nothing of it (the next contact numbers on from the log itself).

        InpScreen* entry = ui::ifLoaded<InpScreen>();
        if (!entry || !(!entry->EntryDot->isHidden() || (!entry->EntryDot1->isHidden() && !GridRefreshOff)))
            return;
        if (!GridRefreshOff && !MultiUserLog) {
            SpotRefreshRequest = kTrue;
            refreshBand<DXDisp6>();
            refreshBand<DXDisp12>();
            refreshBand<DXDisp17>();
            refreshBand<DXDisp30>();
            refreshBand<DXDisp10>();
            refreshBand<DXDisp15>();
            refreshBand<DXDisp20>();
            refreshBand<DXDisp40>();
            refreshBand<DXDisp80>();
            refreshBand<DXDisp160>();
            SpotRefreshRequest = kFalse;
        }
        if (!SaveInProgress) {
            redrawMap<USAMap>();
            redrawMap<USAMap1>();
            redrawRate<QSORate>();
            redrawRate<QSORate1>();
        }
    } catch (const platform::RuntimeError& e) {
        if (e.number() == kGenericFailure) {
            ReFresh2(QString());
            return;
        }
        ui::msgBox(QStringLiteral("Error 18 ") + QString::number(e.number()) + QStringLiteral(" Source:")
                   + QStringLiteral("QVK32") + u' ' + e.description());
    }
}

void Kestrion::TDBgrids1_MouseDown(int button)
{
    try {
        const QAbstractItemModel* m = TDBgrids1->model();
        const int row = currentRow(TDBgrids1);
        if (!m)
            return;
        auto cell = [&](int column) { return gridedit::cellText(*m, row, column); };
        const bool speak = button == 2 && SpeechOn;
        QString sentence;
        if (speak)
            sentence = gridedit::rowSentence(cell(gridedit::kNr), cell(gridedit::kFreq), cell(gridedit::kCall));
        if (Module::IsFormVisible<LDisplay>()) {
            QStringList cells;
            for (int c = 0; c <= 9; ++c)
                cells << cell(c);
            Text7->setGeometry(ui::toPixels(1), ui::toPixels(2000), ui::toPixels(9000), Text7->height());
            Text7->setText(gridedit::rowEcho(cells));
            Text7->show();
            Text7->raise();
        }
        if (speak)
            speakWithPause(TDBgrids1, sentence);
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 15 ") + e.description());
    }
}

void Kestrion::TDBgrids1_MouseUp(int button)
{
    (void)button;
    try {
        const QAbstractItemModel* m = TDBgrids1->model();
        const QModelIndex at = TDBgrids1->currentIndex();
        if (!m || !at.isValid())
            return;
        const int column = at.column() == gridedit::modelColumn(*m, gridedit::kCall) ? gridedit::kCall : -1;
        if (gridedit::marksCallFirst(column, EntryActive != 0, gridedit::cellText(*m, at.row(), gridedit::kCall),
                                     FKeyMessage(3)))
            GridCallCorrected = kTrue;
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 16") + e.description());
    }
}

namespace {

// Shows an off-time row's problem and puts the grid on the offending column.
void reportOffTimeProblem(Kestrion& k, const gridedit::OffTimeProblem& problem, int row)
{
    if (SpeechOn)
        SpeechEcho(problem.message);
    ui::msgBox(problem.message);
    if (row >= 0 && problem.column < k.Data3->columnCount()) {
        const QSignalBlocker quiet(k.TDBgrids2->selectionModel());
        k.TDBgrids2->setCurrentIndex(k.Data3->index(row, problem.column));
        k.CurrentOffCol = static_cast<int16_t>(problem.column);
    }
}

QStringList offTimeRow(const Kestrion& k, int row)
{
    QStringList cells;
    for (int c = 0; c < 5; ++c)
        cells << offTimeCell(*k.Data3, row, c);
    return cells;
}

} // namespace

void Kestrion::TDBgrids2_RowColChange()
{
    const QModelIndex at = TDBgrids2->currentIndex();
    if (!at.isValid())
        return;
    CurrentOffCol = static_cast<int16_t>(at.column());
    if (const auto problem = gridedit::checkOffTimeRow(offTimeRow(*this, at.row())))
        reportOffTimeProblem(*this, *problem, at.row());
}

void Kestrion::TDBgrids2_AfterColUpdate()
{
    const QModelIndex at = TDBgrids2->currentIndex();
    if (at.isValid()) {
        // The row as it would be stored: a date or time in the wrong form is
        // refused before it reaches the log.
        QStringList cells = offTimeRow(*this, at.row());
        if (at.column() < cells.size())
            cells[at.column()] = Data3->pendingValue().toString();
        if (const auto problem = gridedit::checkOffTimeRow(cells)) {
            Data3->CancelEdit();
            reportOffTimeProblem(*this, *problem, at.row());
            return;
        }
    }
    try {
        Data3->UpdateRecord();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    }
}

void Kestrion::TDBgrids2_MouseDown(int button)
{
    if (button != 2 || !SpeechOn)
        return;
    const int column = CurrentOffCol;
    const QString caption = column >= 0 && column < int(kOffTimeCaptions.size())
                                ? QString::fromLatin1(kOffTimeCaptions[size_t(column)])
                                : QString();
    speakWithPause(TDBgrids2, caption + QStringLiteral(" = ") + offTimeCell(*Data3, currentRow(TDBgrids2), column));
}

void Kestrion::SendEdit(const QString& call, const QString& freq, const QString& op)
{
    Chatfrm* chat = ui::ifLoaded<Chatfrm>();
    if (!chat)
        return;
    const bool shown = Module::IsFormVisible(chat);
    if (shown)
        chat->Shape3->show();
    // Received records wait while the edit goes out; afterwards they are
    // applied again, so an edit never leaves this station deaf to the others.
    const int16_t wasSkipping = NoDBUpdate;
    NoDBUpdate = 1;
    QString message;
    try {
        platform::Database db(platform::resolveCase(UsingDataBase->text()));
        const logops::Query q = gridedit::editedRecord(call, freq, op);
        platform::Recordset rs = db.openDynaset(q.sql, q.params, platform::LockMode::ReadOnly);
        if (!rs.eof())
            message = gridedit::recordMessage(rs);
    } catch (const platform::RuntimeError&) {
        message.clear();
    }
    if (!message.isEmpty() && shown && chat->Winsock3.State() == platform::Socket::Connected)
        chat->Winsock3.SendData(message);
    NoDBUpdate = wasSkipping;
    if (shown)
        chat->Shape3->hide();
}
