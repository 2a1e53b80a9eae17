#include "ui/DesktopAnnouncement.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace ui {

bool announceOnDesktop(QAccessibleInterface* source, const QString& text)
{
    if (!source || !source->isValid() || text.isEmpty() || !QAccessible::isActive())
        return false;
    // Qt's bridge opens its bus connection under this name; objects are
    // known to a reader by that connection and the path it gives them.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return false;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(source));
    QDBusMessage event = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("Announcement"));
    // Kind (none), politeness (assertive: said at once), unused, the words,
    // and no extra properties.
    constexpr int kAssertive = 2;
    event << QString() << kAssertive << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    return bus.send(event);
}

} // namespace ui
