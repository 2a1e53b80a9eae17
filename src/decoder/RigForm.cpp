/*
 * Builds the setting boxes of three forms through one helper, so that object name, accessible name
 * and row caption are set in one place. The rig form also makes seven labels, whose text colour is
 * itself the record of the mark, and two serial ports that are closed again when the form unloads.
 */
#include "decoder/RigForm.h"

#include <QFormLayout>

namespace quenodel {

namespace {

// The box starts without a parent; addRow gives it to the widget that carries the layout, which
// then owns it.
QLineEdit* box(QFormLayout* layout, const QString& name, const QString& caption, const QString& text = QString())
{
    auto* b = new QLineEdit(text);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    layout->addRow(caption, b);
    return b;
}

} // namespace

RigForm::RigForm()
{
    setObjectName(QStringLiteral("RigForm"));
    // Makes controls that are children of the form but stay outside the form layout created next.
    buildLayoutControls();
    auto* layout = new QFormLayout(this);
    Rport = box(layout, QStringLiteral("Rport"), QStringLiteral("Rig port"), QStringLiteral("1"));
    Rspeed = box(layout, QStringLiteral("Rspeed"), QStringLiteral("Rig speed"));
    Rstart = box(layout, QStringLiteral("Rstart"), QStringLiteral("Rig start bits"));
    RStop = box(layout, QStringLiteral("RStop"), QStringLiteral("Rig stop bits"));
    for (int n = 1; n <= 7; ++n) {
        auto* l = new ui::Label(this);
        l->setObjectName(QStringLiteral("Rig%1").arg(n));
        l->setCaption(QString::number(n));
        l->setAccessibleName(QStringLiteral("Rig %1").arg(n));
        layout->addRow(l);
        // Label n sits at element n without a shift, and element 0 stays null, which is why
        // markRig and rigMarked turn 0 away before they index.
        RigLabel[static_cast<size_t>(n)] = l;
    }
    MSComm1 = new platform::CommPort(this);
    MSComm2 = new platform::CommPort(this);
}

// Leaves cancel as it came, so this form does not hold up its own unload.
void RigForm::Form_Unload(int& cancel)
{
    (void)cancel;
    if (MSComm1->isOpen())
        MSComm1->close();
    if (MSComm2->isOpen())
        MSComm2->close();
}

void RigForm::InitComm()
{
    // The decoder never shows the panel and never talks to a rig.
    if (!isVisible())
        return;
}

void RigForm::markRig(int n)
{
    if (n < 1 || n > 7)
        return;
    // Changes a copy of the palette, so the label's other colours stay. Marks add up: marking 3
    // after 1 leaves both red.
    QPalette p = RigLabel[static_cast<size_t>(n)]->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    RigLabel[static_cast<size_t>(n)]->setPalette(p);
}

bool RigForm::rigMarked(int n) const
{
    return n >= 1 && n <= 7 && RigLabel[static_cast<size_t>(n)]->palette().color(QPalette::WindowText) == Qt::red;
}

CommForm::CommForm()
{
    setObjectName(QStringLiteral("CommForm"));
    setCaption(QStringLiteral("Packet port"));
    auto* layout = new QFormLayout(this);
    Cport = box(layout, QStringLiteral("Cport"), QStringLiteral("Packet port"));
    Cspeed = box(layout, QStringLiteral("Cspeed"), QStringLiteral("Packet speed"));
}

// Four object names here are also used on the rig form, so a search by name has to start from the
// right form.
AntContF::AntContF()
{
    setObjectName(QStringLiteral("AntContF"));
    setCaption(QStringLiteral("Antenna port"));
    auto* layout = new QFormLayout(this);
    Rport = box(layout, QStringLiteral("Rport"), QStringLiteral("Antenna port"));
    Rspeed = box(layout, QStringLiteral("Rspeed"), QStringLiteral("Antenna speed"));
    Rstart = box(layout, QStringLiteral("Rstart"), QStringLiteral("Antenna start bits"));
    RStop = box(layout, QStringLiteral("RStop"), QStringLiteral("Antenna stop bits"));
    PPort = box(layout, QStringLiteral("PPort"), QStringLiteral("Beverage parallel port"));
}

} // namespace quenodel
