#pragma once
// What a desktop screen reader is told: the accessibility layer switched on
// as the desktop's bridge switches it on, and every event the program passes
// on to the bridge recorded, with the object it names read at that moment.
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <vector>

namespace qvktest {

class ReaderEvents
{
public:
    struct Told
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;
        QAccessible::Role role;
    };

    ReaderEvents()
    {
        current() = this;
        if (QPlatformAccessibility* a = platform())
            a->setActive(true);
        ui::setAccessibilityOutlet(&ReaderEvents::record);
    }
    ~ReaderEvents()
    {
        ui::setAccessibilityOutlet(nullptr);
        if (QPlatformAccessibility* a = platform())
            a->setActive(false);
        current() = nullptr;
    }
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

    void clear() { told_.clear(); }
    const std::vector<Told>& told() const { return told_; }
    std::vector<Told> of(QAccessible::Event type) const
    {
        std::vector<Told> out;
        for (const Told& t : told_)
            if (t.type == type)
                out.push_back(t);
        return out;
    }
    // The focus events told, as "objectName" words, for failure texts.
    QString focusTrail() const
    {
        QStringList names;
        for (const Told& t : of(QAccessible::Focus))
            names << (t.object ? t.object->objectName() : QStringLiteral("(gone)"));
        return names.join(u' ');
    }

private:
    static QPlatformAccessibility* platform()
    {
        QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
        return integration ? integration->accessibility() : nullptr;
    }
    static ReaderEvents*& current()
    {
        static ReaderEvents* now = nullptr;
        return now;
    }
    static void record(QAccessibleEvent* event)
    {
        if (!current())
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        current()->told_.push_back({event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString(),
                                    iface ? iface->role() : QAccessible::NoRole});
    }
    std::vector<Told> told_;
};

} // namespace qvktest
