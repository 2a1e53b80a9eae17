// The rig window's members that the entry screen reads and paints: the
// operator-class indicators, the band-strip spot markers and the step button.
#include "rig/RIGform.h"

void RIGform::buildEntryMarkers()
{
    auto indicator = [this](const char* name, const QString& caption) {
        auto* f = new QFrame(this);
        f->setObjectName(QLatin1String(name));
        f->setAccessibleName(caption);
        f->setFrameShape(QFrame::Box);
        f->hide();
        return f;
    };
    Novice = indicator("Novice", QStringLiteral("Technician privileges"));
    General = indicator("General", QStringLiteral("General privileges"));
    Advanced = indicator("Advanced", QStringLiteral("Advanced privileges"));
    Extra = indicator("Extra", QStringLiteral("Extra privileges"));
    for (size_t i = 0; i < gh.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("gh%1").arg(i));
        l->hide();
        gh[i] = l;
    }
    Command16 = new QPushButton(QStringLiteral(".05"), this);
    Command16->setObjectName(QStringLiteral("Command16"));
    Command16->setAccessibleName(QStringLiteral("Step 0.05"));
}
