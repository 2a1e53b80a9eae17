#include "lookup/DataControl.h"

#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "ui/Dialogs.h"

#include <QHBoxLayout>

namespace {

QPushButton* navButton(QWidget* parent, const char* name, const QString& caption, const QString& accessible)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessible);
    b->setFixedWidth(13);
    return b;
}

QString shownText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

DataControl::DataControl(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(caption);
    // A bar of one row of buttons: a layout never makes it taller.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    First = navButton(this, "First", QStringLiteral("|<"), QStringLiteral("First record"));
    Previous = navButton(this, "Previous", QStringLiteral("<"), QStringLiteral("Previous record"));
    Caption = new QLabel(caption, this);
    Caption->setAlignment(Qt::AlignCenter);
    Caption->setFrameShape(QFrame::Panel);
    Next = navButton(this, "Next", QStringLiteral(">"), QStringLiteral("Next record"));
    Last = navButton(this, "Last", QStringLiteral(">|"), QStringLiteral("Last record"));
    row->addWidget(First);
    row->addWidget(Previous);
    row->addWidget(Caption, 1);
    row->addWidget(Next);
    row->addWidget(Last);
    connect(First, &QPushButton::clicked, this, &DataControl::MoveFirst);
    connect(Previous, &QPushButton::clicked, this, &DataControl::MovePrevious);
    connect(Next, &QPushButton::clicked, this, &DataControl::MoveNext);
    connect(Last, &QPushButton::clicked, this, &DataControl::MoveLast);
}

DataControl::~DataControl() { close(); }

void DataControl::setRecordSource(const QString& sql, const QVariantList& params)
{
    sql_ = sql;
    params_ = params;
}

void DataControl::close()
{
    rows_.reset();
    db_.reset();
    current_ = false;
}

void DataControl::Refresh()
{
    rows_.reset();
    current_ = false;
    deletedAt_ = 0;
    try {
        if (!db_)
            db_.emplace(platform::resolveCase(databaseName_));
        rows_ = db_->openDynaset(sql_, params_);
        current_ = rows_->RecordCount() > 0;
        if (current_)
            rows_->MoveFirst();
    } catch (...) {
        rows_.reset();
        current_ = false;
        showCurrent();
        throw;
    }
    showCurrent();
}

void DataControl::bind(QLineEdit* box, const QString& field)
{
    bound_.push_back({box, field});
    connect(box, &QLineEdit::textEdited, this, [this, box] { markChanged(box); });
}

void DataControl::check(QLineEdit* box, std::function<QString(const QString&)> problem)
{
    for (Bound& b : bound_)
        if (b.box == box)
            b.problem = problem;
}

void DataControl::markChanged(QLineEdit* box)
{
    if (showing_)
        return;
    for (Bound& b : bound_)
        if (b.box == box)
            b.changed = true;
}

bool DataControl::changed() const
{
    return std::any_of(bound_.begin(), bound_.end(), [](const Bound& b) { return b.changed; });
}

void DataControl::clearChanged()
{
    for (Bound& b : bound_)
        b.changed = false;
}

void DataControl::showCurrent()
{
    showing_ = true;
    for (Bound& b : bound_) {
        QString text;
        if (current_ && rows_ && rows_->fieldIndex(b.field) >= 0)
            text = shownText(rows_->field(b.field));
        b.box->setText(text);
        b.box->setCursorPosition(0);
    }
    showing_ = false;
    clearChanged();
    emit Reposition();
}

void DataControl::writeBack()
{
    if (!current_ || !rows_ || !changed())
        return;
    for (const Bound& b : bound_)
        if (b.changed && b.problem)
            if (const QString why = b.problem(b.box->text()); !why.isEmpty())
                throw platform::RuntimeError(platform::dberr::ValidationRule, why);
    const QList<platform::FieldInfo> fields = rows_->fields();
    rows_->Edit();
    try {
        for (const Bound& b : bound_) {
            if (!b.changed || rows_->fieldIndex(b.field) < 0)
                continue;
            const platform::FieldInfo& info = fields[rows_->fieldIndex(b.field)];
            const bool isText = info.type == platform::FieldType::Text || info.type == platform::FieldType::Memo;
            const QString text = b.box->text();
            rows_->setField(b.field, isText || !text.isEmpty() ? QVariant(text) : QVariant());
        }
        rows_->Update();
    } catch (...) {
        rows_->CancelUpdate();
        throw;
    }
    clearChanged();
}

void DataControl::move(int step)
{
    if (!rows_ || rows_->RecordCount() == 0)
        return;
    try {
        writeBack();
        const int last = rows_->RecordCount() - 1;
        if (last < 0)
            return;
        // After a delete the row that followed the deleted one stands at its place.
        int at = current_ ? rows_->AbsolutePosition() : deletedAt_ - (step > 0 ? 1 : 0);
        if (step == -2)
            at = 0;
        else if (step == 2)
            at = last;
        else
            at = std::clamp(at + step, 0, last);
        rows_->setAbsolutePosition(at);
        current_ = true;
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
        return;
    }
    showCurrent();
}

void DataControl::MoveFirst() { move(-2); }
void DataControl::MovePrevious() { move(-1); }
void DataControl::MoveNext() { move(1); }
void DataControl::MoveLast() { move(2); }

void DataControl::Delete()
{
    if (!rows_ || !current_)
        throw platform::databaseError(platform::dberr::NoCurrentRecord);
    const int at = rows_->AbsolutePosition();
    rows_->Delete();
    current_ = false;
    deletedAt_ = std::max(0, at);
    clearChanged();
}

void DataControl::deleteShown(bool locked, const std::function<void()>& clear, const QString& failure)
{
    if (locked) {
        ui::msgBox(QStringLiteral("Can not delete. Data is locked"));
        return;
    }
    try {
        Delete();
        clear();
    } catch (const platform::RuntimeError&) {
        lookupui::tell(failure);
    }
}
