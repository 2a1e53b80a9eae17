#pragma once
// An announcement on the desktop's accessibility bus (AT-SPI's
// "Announcement" event, which readers speak whatever holds the focus):
// words the operator must hear now, said from the control that shows them.
#include <QString>

class QAccessibleInterface;

namespace ui {

// Sends `text` as an assertive announcement from `source`, through the
// connection Qt's desktop bridge holds, so that a reader finds the source
// among the program's own objects. False when no reader's bus is connected
// (another platform, no bus, accessibility off) or the text is empty.
bool announceOnDesktop(QAccessibleInterface* source, const QString& text);

} // namespace ui
