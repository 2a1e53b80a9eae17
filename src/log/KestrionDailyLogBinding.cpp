// The main window's Daily Log page as bound to the record it shows: Enter
// moving on as Tab, the tidying of boxes being left, the previous-contact
// check and call-book look-up of a new call, the pick list of the exchange
// boxes, the call browser, the lock holder, and the write of an edited box
// into the record at once.
#include "core/Kestrion.h"

#include "contest/rules/RuleBookScoring.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "interchange/LCALL.h"
#include "log/DailyLogBinding.h"
#include "log/KestrionLogInternal.h"
#include "log/LogDate.h"
#include "log/LogState.h"
#include "log/LogView.h"
#include "log/RecordStore.h"
#include "platform/Convert.h"
#include "platform/db/Database.h"
#include "reports/ReportsF.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabWidget>
#include <algorithm>

namespace {

const char* const kEdited = DailyLogEdited;

QList<QWidget*> boundWidgets(Kestrion& k)
{
    // Every save and every record shown asks: the boxes are searched by
    // name among the window's hundreds of controls once, and again only
    // when the window or one of them is gone, or one was missing.
    static QPointer<Kestrion> searched;
    static QList<QPointer<QWidget>> kept;
    const auto stillThere = [] {
        return std::all_of(kept.cbegin(), kept.cend(), [](const QPointer<QWidget>& w) { return !w.isNull(); });
    };
    if (searched != &k || kept.size() != qsizetype(dailylog::boundBoxes().size()) || !stillThere()) {
        searched = &k;
        kept.clear();
        for (const dailylog::BoundBox& b : dailylog::boundBoxes())
            if (auto* w = k.findChild<QWidget*>(QString::fromLatin1(b.box)))
                kept << w;
    }
    QList<QWidget*> widgets;
    widgets.reserve(kept.size());
    for (const QPointer<QWidget>& w : kept)
        widgets << w.data();
    return widgets;
}

// Whether a box may carry the mark since the marks were last forgotten. Most
// records are shown after a save in which the operator edited nothing on the
// page, and asking each box for its mark by name costs more than the rest of
// showing the record.
bool& dailyLogMarksGiven()
{
    static bool given = false;
    return given;
}

void markDailyLogEdited(QWidget* box)
{
    dailyLogMarksGiven() = true;
    box->setProperty(kEdited, true);
}

void forgetEdits(Kestrion& k)
{
    if (!dailyLogMarksGiven())
        return;
    // Only a box the operator changed carries the mark: the others are
    // left alone (setting the mark again sends each box an event).
    for (QWidget* w : boundWidgets(k))
        if (w->property(kEdited).toBool())
            w->setProperty(kEdited, false);
    dailyLogMarksGiven() = false;
}

// The fourteen plain boxes whose Enter moves on.
QList<QLineEdit*> plainBoxes(Kestrion& k)
{
    return {k.CountyF, k.Entity, k.Handle, k.HisRST, k.IOTA, k.power, k.Prefix,
            k.QSOdate, k.QSOtime, k.qth,   k.Text2,  k.Text3,  k.Text4, k.Text5};
}

// The boxes that tidy their text when left.
QList<QLineEdit*> trimmedBoxes(Kestrion& k)
{
    return {k.CountyF, k.Entity, k.IOTA, k.Prefix, k.Text2, k.Text3, k.Text5, k.Text4};
}

class DailyLogEvents : public QObject
{
public:
    explicit DailyLogEvents(Kestrion& k) : QObject(&k), k_(k) { setObjectName(QStringLiteral("mainEvents")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return key(widget, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            // Coming back to the window (or from a menu or message box) is
            // not a move between the page's boxes.
            if (!windowSwitch(static_cast<QFocusEvent*>(event)))
                focusIn(widget);
            return false;
        case QEvent::FocusOut:
            if (!windowSwitch(static_cast<QFocusEvent*>(event)))
                focusOut(widget);
            else
                k_.WriteBackDailyField(widget);
            return false;
        case QEvent::Show:
            // The page comes into sight: its boxes show the record.
            if (k_.SSTab1 && watched == k_.SSTab1->widget(0))
                settleDailyLogBoxes(k_);
            return false;
        case QEvent::MouseButtonDblClick:
            if (widget == k_.CallSign)
                k_.CallSign_DblClick();
            return false;
        case QEvent::MouseButtonPress:
            if (k_.Label18.has(0) && widget == k_.Label18[0])
                k_.Label18_Click(0);
            else if (k_.Label18.has(1) && widget == k_.Label18[1])
                k_.Label18_Click(1);
            return false;
        default:
            return false;
        }
    }

private:
    static bool windowSwitch(const QFocusEvent* e)
    {
        return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    }

    int exchangeIndex(QWidget* w) const
    {
        for (int i = 0; i <= 4; ++i)
            if (k_.myRST.has(i) && k_.myRST[i] == w)
                return i;
        return -1;
    }

    bool key(QWidget* w, QKeyEvent* e)
    {
        if (w == k_.MemoRcv || w == k_.MemoRcv->viewport()) {
            if (!e->text().isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
                markDailyLogEdited(k_.MemoRcv);
            return false;
        }
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (w == k_.CallSign) {
            if (!enter)
                return false;
            int code = 13;
            k_.CallSign_KeyDown(code);
            return code == 0;
        }
        if (const int i = exchangeIndex(w); i >= 0) {
            if (e->key() == Qt::Key_QuoteLeft) {
                int code = 192;
                k_.myRST_KeyDown(i, code);
            }
            int ascii = enter ? 13 : (e->text().size() == 1 ? e->text().front().unicode() : 0);
            if (ascii == 0)
                return false;
            k_.myRST_KeyPress(i, ascii);
            return ascii == 0;
        }
        if (!enter)
            return false;
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || !plainBoxes(k_).contains(box))
            return false;
        int ascii = 13;
        k_.DailyField_KeyPress(box, ascii);
        return ascii == 0;
    }

    void focusIn(QWidget* w)
    {
        if (w == k_.CallSign)
            k_.CallSign_GotFocus();
        else if (w == k_.Handle)
            k_.Handle_GotFocus();
        else if (const int i = exchangeIndex(w); i >= 0)
            k_.myRST_GotFocus(i);
    }

    void focusOut(QWidget* w)
    {
        if (w == k_.CallSign) {
            k_.CallSign_LostFocus();
            return;
        }
        if (w == k_.Handle)
            k_.Handle_LostFocus();
        else if (auto* box = qobject_cast<QLineEdit*>(w); box && trimmedBoxes(k_).contains(box))
            k_.DailyField_LostFocus(box);
        k_.WriteBackDailyField(w);
    }

    Kestrion& k_;
};

} // namespace

void Kestrion::bindMainFields()
{
    auto* events = new DailyLogEvents(*this);
    QList<QWidget*> watched = boundWidgets(*this);
    watched << CallSign;
    for (int index : {0, 1})
        if (Label18.has(index))
            watched << Label18[index];
    for (QWidget* w : watched)
        w->installEventFilter(events);
    MemoRcv->viewport()->installEventFilter(events);
    // The page comes into sight (or, in a window not yet shown, to the
    // front): its boxes show the record they owe.
    if (QWidget* page = SSTab1->widget(0))
        page->installEventFilter(events);
    connect(SSTab1, &QTabWidget::currentChanged, events, [this](int page) {
        if (page == 0)
            settleDailyLogBoxes(*this);
    });

    // The operator's own changes mark a box for the write into the record.
    for (QWidget* w : boundWidgets(*this)) {
        if (auto* box = qobject_cast<QLineEdit*>(w))
            connect(box, &QLineEdit::textEdited, events, [box] { markDailyLogEdited(box); });
        else if (auto* check = qobject_cast<ui::CheckBox*>(w))
            connect(check, &QAbstractButton::clicked, events, [this, check] {
                markDailyLogEdited(check);
                WriteBackDailyField(check);
            });
    }
    // A new call typed over the record shown is a new contact: it never
    // writes into that record, and it starts from an empty page, so that the
    // look-up runs for it and nothing of the record shown is saved with it.
    connect(CallSign, &QLineEdit::textEdited, events, [this] {
        if (DailyLogRecord) {
            QString msg;
            ClearScreen(msg);
        }
        UnbindDailyLog();
    });
    // What the operator types into the boxes of what the look-ups found, for
    // the call of the entry screen's contact while the page shows no stored
    // record, belongs to that contact.
    for (QLineEdit* box : {Handle, IOTA, Address, Prefix, Entity, qth, Text3, Text2, Text4, CountyF})
        connect(box, &QLineEdit::textEdited, events, [this, box] {
            if (!DailyLogRecord)
                NoteFound(CallSign->text(), {box});
        });
    // The moment and the rig's values of a new contact are kept as typed.
    for (QLineEdit* box : {QSOdate, QSOtime, freq, Mode})
        connect(box, &QLineEdit::textEdited, events, [box] { box->setProperty(TypedForContact, true); });
    connect(qth, &QLineEdit::textChanged, events, [this] { qth_Change(); });
    connect(QslSent, &ui::CheckBox::Click, events, [this] { QslSent_Click(); });

    // Enter walks the boxes in this order.
    QWidget* previous = nullptr;
    for (const QString& name : dailylog::tabOrder()) {
        auto* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    for (int i = 5; i <= 8; ++i)
        if (myRST.has(i) && previous) {
            setTabOrder(previous, myRST[i]);
            previous = myRST[i];
        }

    bindLogGrids();
}

void Kestrion::UnbindDailyLog()
{
    EditingRecord = kFalse;
    EditingBookmark = 0;
    DailyLogRecord.reset();
    forgetEdits(*this);
}

void bindDailyLogRecord(Kestrion& k, const std::optional<qint64>& record)
{
    k.DailyLogRecord = record;
    forgetEdits(k);
}

void Kestrion::WriteBackDailyField(QWidget* box)
{
    if (!box || !box->property(kEdited).toBool())
        return;
    settleDailyLogBoxes(*this);
    box->setProperty(kEdited, false);
    if (!DailyLogRecord)
        return;
    const QDate today = ui::clock().utcNow().date();
    QList<QPair<QString, QVariant>> values;
    if (qobject_cast<ui::CheckBox*>(box)) {
        // The "QSL Sent" click may have unticked "Send QSL Card": all three go.
        for (ui::CheckBox* check : {QSL, QslSent, QSLRcvd})
            values.append({dailylog::fieldOf(check->objectName()), dailylog::storedCheck(check->Value())});
    } else {
        const QString field = dailylog::fieldOf(box->objectName());
        if (field.isEmpty())
            return;
        QString text;
        if (auto* line = qobject_cast<QLineEdit*>(box))
            text = line->text();
        else if (box == MemoRcv)
            text = MemoRcv->toPlainText();
        // A value the record cannot hold whole is refused: the box keeps
        // what was typed, marked for the write once it is mended.
        int limit = 0;
        try {
            limit = dailylog::textLimit(Data1->recordset().fields(), field);
        } catch (const platform::RuntimeError&) {
        }
        if (const std::optional<QString> why = dailylog::refusal(field, text, limit)) {
            const QString message =
                box->accessibleName() + u' ' + *why + QStringLiteral(" The change was not stored; the box keeps what you typed.");
            if (SpeechOn)
                SpeechEcho(message);
            ui::msgBox(message);
            markDailyLogEdited(box);
            box->setFocus();
            return;
        }
        values.append({field, dailylog::storedValue(field, text, today)});
    }
    try {
        dailylog::writeFields(Data1->recordset(), *DailyLogRecord, values);
        Data1->rowsChanged();
        rulebook::followLog(*this);
        return;
    } catch (const platform::RuntimeError& e) {
        if (platform::isLockError(e.number()))
            LockOwner = logstore::lockOwnerFrom(e.description());
        if (SpeechOn)
            SpeechEcho(QStringLiteral("The change was not stored"));
        ui::msgBox(QStringLiteral("The change was not stored: ") + e.description());
    }
    // The box shows what the record holds.
    try {
        platform::Recordset& rs = Data1->recordset();
        rs.setBookmark(*DailyLogRecord);
        for (const QPair<QString, QVariant>& written : values) {
            const QString& field = written.first;
            const QVariant stored = rs.field(field);
            const QString boxName = [&] {
                for (const dailylog::BoundBox& b : dailylog::boundBoxes())
                    if (field == QLatin1String(b.field))
                        return QString::fromLatin1(b.box);
                return QString();
            }();
            QWidget* w = findChild<QWidget*>(boxName);
            if (auto* check = qobject_cast<ui::CheckBox*>(w))
                check->setValue(conv::Val(conv::Nz(stored)) != 0 ? 1 : 0);
            else if (auto* line = qobject_cast<QLineEdit*>(w))
                line->setText(field == QLatin1String("date") ? logdate::dateText(stored) : LogView::displayText(stored));
            else if (w == MemoRcv)
                MemoRcv->setPlainText(conv::Nz(stored));
        }
    } catch (const platform::RuntimeError&) {
    }
}

void Kestrion::DailyField_KeyPress(QLineEdit* box, int& keyAscii)
{
    (void)box;
    if (keyAscii != 13)
        return;
    focusNextChild();
    keyAscii = 0;
}

void Kestrion::myRST_KeyPress(int index, int& keyAscii)
{
    if (keyAscii == 96) {
        keyAscii = 0;
        return;
    }
    DailyField_KeyPress(myRST[index], keyAscii);
}

void Kestrion::myRST_KeyDown(int index, int& keyCode)
{
    (void)index;
    if (keyCode != 192)
        return;
    keyCode = 0;
    ui::form<SelectListF>()->Show();
}

void Kestrion::myRST_GotFocus(int index) { FieldInFocus = static_cast<int16_t>(index + 20); }

void Kestrion::CallSign_KeyDown(int& keyCode)
{
    if (keyCode != 13)
        return;
    keyCode = 0;
    focusNextChild();
}

void Kestrion::CallSign_GotFocus()
{
    try {
        FieldInFocus = 0;
    } catch (...) {
    }
}

void Kestrion::CallSign_LostFocus()
{
    try {
        MemoCall->setText(CallSign->text());
    } catch (...) {
    }
}

void Kestrion::CallSign_DblClick()
{
    // The page keeps what it holds until a contact is picked in the browser.
    ui::unload<ReportsF>();
    ui::form<LCALL>()->Show();
}

void Kestrion::Handle_GotFocus()
{
    settleDailyLogBoxes(*this);
    QString msg;
    try {
        FieldInFocus = 0;
        if (Handle->text().isEmpty()) {
            // Worked before: set by the search below. A contact found and
            // shown keeps its edit when the name is entered again.
            EditingRecord = kFalse;
            CallSign->setText(CallSign->text().toUpper());
            LookupCall = CallSign->text();
            if (!LookupDate.isEmpty() || !NoPrevCheck)
                RunCallQuery(msg);
            if (EditingRecord) {
                if (SpeechOn)
                    SpeechEcho(QStringLiteral("Worked before. Click on F3 fo a new log entry . "));
                ui::msgBox(QStringLiteral("Worked Before. Click on F3 for a new log entry. "));
            }
            LookupDate.clear();
            LookupTime.clear();
            if (!EditingRecord) {
                GetQrz(msg);
                LookupDate.clear();
                LookupTime.clear();
                if (!Handle->text().isEmpty())
                    HisRST->setFocus();
            }
        }
        if (Handle->text().isEmpty())
            NewScreen(msg);
    } catch (const std::exception&) {
        // The sequence ends quietly where it failed.
    }
}

void Kestrion::Handle_LostFocus() { Handle1->setText(dailylog::firstName(Handle->text())); }

void Kestrion::DailyField_LostFocus(QLineEdit* box)
{
    settleDailyLogBoxes(*this);
    const QString tidy = dailylog::trimmedOnLeave(box->text(), box == Text4);
    if (tidy != box->text())
        box->setText(tidy);
}

void Kestrion::qth_Change()
{
    if (!LogNavCopy)
        return;
    settleDailyLogBoxes(*this);
    if (!Callsgn->text().isEmpty())
        CallSign->setText(Callsgn->text());
    LogNavCopy = kFalse;
}

void Kestrion::QslSent_Click()
{
    if (QslSent->Value() == 1)
        QSL->setValue(0);
}

void Kestrion::Label18_Click(int index)
{
    (void)index;
    ui::msgBox(QStringLiteral("The record is locked on machine ") + LockOwner);
}
