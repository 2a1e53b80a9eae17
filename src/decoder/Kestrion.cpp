#include "decoder/Kestrion.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"

namespace quenodel {

Kestrion::Kestrion()
{
    setObjectName(QStringLiteral("Kestrion"));
    MSComm1 = new platform::CommPort(this);
}

Kestrion::~Kestrion() = default;

void Kestrion::Form_Unload(int& cancel)
{
    (void)cancel;
    if (MSComm1->isOpen())
        MSComm1->close();
}

void Kestrion::OpenPort(double port)
{
    opened_.push_back(static_cast<int>(port));
    MSComm1->setCommPort(static_cast<int>(port));
}

void Kestrion::SendChar1(double wpm, double character, double tone, double output, double line, double calibration)
{
    keyed_.push_back({wpm, character, tone, output, line, calibration, Setup.TuneLptBase});
}

QString Kestrion::CWSpeed() const { return Setup.CWSpeed; }

void Kestrion::setCWSpeed(const QString& text)
{
    if (text == Setup.CWSpeed)
        return;
    Setup.CWSpeed = text;
    CWSpeed_Change();
}

QString Kestrion::CWspeed1() const { return Setup.CWspeed1; }
void Kestrion::setCWspeed1(const QString& text) { Setup.CWspeed1 = text; }

void Kestrion::CWSpeed_Change()
{
    // The main window's relay label copies the speed into the second box.
    if (MtrForm* w = ui::ifLoaded<MtrForm>())
        w->Label7->setCaption(Setup.CWSpeed);
}

} // namespace quenodel
