#include "ui/Form.h"

#include "ui/Controls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace ui {

namespace {
struct Entry
{
    std::type_index type;
    QPointer<Form> form;
};
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
void removeFromRegistry(const Form* form)
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [form](const Entry& e) { return e.form == form || e.form.isNull(); }),
            r.end());
}
} // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form() { removeFromRegistry(this); }

// Position and size are those of the area inside the frame, so that what is
// set reads back the same whether or not the window system has framed the
// window yet (a frame position set before the frame exists lands as the
// inside's position, and the window would move by its title bar each time).
int Form::Top() const { return toTwips(isWindow() ? geometry().y() : y()); }
int Form::Left() const { return toTwips(isWindow() ? geometry().x() : x()); }
int Form::Width() const { return toTwips(width()); }
int Form::Height() const { return toTwips(height()); }
void Form::setTop(int twips) { placeAt(isWindow() ? geometry().x() : x(), toPixels(twips)); }
void Form::setLeft(int twips) { placeAt(toPixels(twips), isWindow() ? geometry().y() : y()); }
void Form::setWidth(int twips) { resize(std::max(1, toPixels(twips)), height()); }
void Form::setHeight(int twips) { resize(width(), std::max(1, toPixels(twips))); }
void Form::Move(int leftTwips, int topTwips) { placeAt(toPixels(leftTwips), toPixels(topTwips)); }

void Form::placeAt(int x, int y)
{
    if (isWindow())
        setGeometry(QRect(x, y, width(), height()));
    else
        move(x, y);
}

void Form::setVisible(bool visible) { QWidget::setVisible(visible); }

int Form::WindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Form::setWindowStateValue(int state)
{
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void Form::activate() { Form_Activate(); }

void Form::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    if (unload(this))
        event->accept();
    else
        event->ignore();
}

void Form::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !unloading_)
        Form_Activate();
    QWidget::changeEvent(event);
}

namespace detail {
Form* find(std::type_index type)
{
    for (auto& e : registry())
        if (e.type == type && !e.form.isNull())
            return e.form.data();
    return nullptr;
}

void add(std::type_index type, Form* form) { registry().push_back({type, form}); }

void runLoad(Form* form) { form->Form_Load(); }
} // namespace detail

std::vector<Form*> loadedForms()
{
    std::vector<Form*> out;
    for (auto& e : registry())
        if (!e.form.isNull())
            out.push_back(e.form.data());
    return out;
}

bool unload(Form* form)
{
    if (form == nullptr)
        return true;
    if (form->unloading_)
        return true;
    form->unloading_ = true;
    int cancel = 0;
    form->Form_Unload(cancel);
    if (cancel != 0) {
        form->unloading_ = false;
        return false;
    }
    removeFromRegistry(form);
    // Timers of an unloaded window never fire again, even before it is deleted.
    for (Timer* t : form->findChildren<Timer*>())
        t->setEnabled(false);
    form->hide();
    form->deleteLater();
    return true;
}

void resetForms()
{
    auto entries = registry();
    registry().clear();
    for (auto& e : entries)
        if (!e.form.isNull()) {
            e.form->unloading_ = true;
            delete e.form.data();
        }
}

} // namespace ui
