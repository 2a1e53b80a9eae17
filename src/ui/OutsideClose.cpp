#include "ui/OutsideClose.h"

#include "ui/Form.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

namespace ui {

namespace {

// The X11 events of the program's connection, before Qt handles them: a
// window destroyed. Qt destroys its own windows through their window
// objects, which let go of the id first, so an id still held by a loaded
// window was destroyed by someone else.
class DestroyedWindowWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || message == nullptr)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
            windowDestroyedFromOutside(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
        return false;
    }
};

} // namespace

void watchWindowsClosedFromOutside()
{
    static DestroyedWindowWatch* watch = nullptr;
    if (watch || QCoreApplication::instance() == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    watch = new DestroyedWindowWatch;
    QCoreApplication::instance()->installNativeEventFilter(watch);
}

void windowDestroyedFromOutside(unsigned long windowId)
{
    for (Form* f : loadedForms()) {
        QWindow* w = f->windowHandle();
        if (w == nullptr || w->handle() == nullptr || w->winId() != windowId)
            continue;
        // After the event that told it: the close may ask a question, which
        // runs events of its own.
        QPointer<Form> form(f);
        QTimer::singleShot(0, f, [form] {
            if (form)
                form->closeAsFromOutside();
        });
        return;
    }
}

} // namespace ui
