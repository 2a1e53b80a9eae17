// Mouse movement over the main window's fields, score displays and check
// boxes: the help text as tool tip while prompts are on, and, while the
// large display is shown, the control's label and value in the echo box
// Text7 for an operator who reads the screen from afar. Each movement sets
// both again; nothing ever clears a tool tip once set.
#include "core/Kestrion.h"

#include "core/ControlEcho.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "rig/window/LDisplay.h"

#include <QLabel>

namespace {

// The large display is only looked at, never loaded for it.
bool largeDisplayShown() { return Module::IsFormVisible<LDisplay>(); }

void showEcho(Kestrion& k, const QString& text)
{
    k.Text7->setText(text);
    k.Text7->setVisible(true);
    k.Text7->raise();
}

void setTip(QWidget* control, const QString& text)
{
    if (DisplayPrompts && !text.isEmpty())
        control->setToolTip(text);
}

QString echoValueOf(const QWidget* control)
{
    if (const auto* box = qobject_cast<const ui::CheckBox*>(control))
        return controlecho::onOff(box->Value());
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    return QString();
}

// The movement over one control of the table: tool tip first, then the echo.
void hoverEcho(Kestrion& k, std::string_view name, QWidget* control)
{
    using controlecho::Hover;
    const controlecho::Texts* t = controlecho::textsOf(name);
    if (!t || !control || t->hover == Hover::None)
        return;
    if (t->toolTip)
        setTip(control, QLatin1String(t->toolTip));
    if (t->hover == Hover::TipOnly || !largeDisplayShown())
        return;
    showEcho(k, QLatin1String(t->echo) + echoValueOf(control));
}

} // namespace

// ---- Tool tip and echo -----------------------------------------------------------------

void Kestrion::Bonus_MouseMove() { hoverEcho(*this, "Bonus", Bonus); }
void Kestrion::CountyF_MouseMove() { hoverEcho(*this, "CountyF", CountyF); }
void Kestrion::CQZ_MouseMove() { hoverEcho(*this, "CQZ", CQZ); }
void Kestrion::DupIF_MouseMove() { hoverEcho(*this, "DupIF", DupIF); }
void Kestrion::Gap_MouseMove() { hoverEcho(*this, "Gap", Gap); }
void Kestrion::ITUZ_MouseMove() { hoverEcho(*this, "ITUZ", ITUZ); }
void Kestrion::Mode_MouseMove() { hoverEcho(*this, "Mode", Mode); }
void Kestrion::NovTec_MouseMove() { hoverEcho(*this, "NovTec", NovTec); }
void Kestrion::Op_MouseMove() { hoverEcho(*this, "Op", Op); }
void Kestrion::Operator_MouseMove() { hoverEcho(*this, "Operator", Operator); }
void Kestrion::OPName_MouseMove() { hoverEcho(*this, "OPName", OPName); }
void Kestrion::OpOnly_MouseMove() { hoverEcho(*this, "OpOnly", OpOnly); }
void Kestrion::PMult_MouseMove() { hoverEcho(*this, "PMult", PMult); }
void Kestrion::QSL_MouseMove() { hoverEcho(*this, "QSL", QSL); }
void Kestrion::QSLRcvd_MouseMove() { hoverEcho(*this, "QSLRcvd", QSLRcvd); }
void Kestrion::QslSent_MouseMove() { hoverEcho(*this, "QslSent", QslSent); }
void Kestrion::Text1_MouseMove() { hoverEcho(*this, "Text1", Text1); }
void Kestrion::Text6_MouseMove() { hoverEcho(*this, "Text6", Text6); }
void Kestrion::WorkDupes_MouseMove() { hoverEcho(*this, "WorkDupes", WorkDupes); }

// ---- Tool tip only ---------------------------------------------------------------------

void Kestrion::PPower_MouseMove() { hoverEcho(*this, "PPower", PPower); }
void Kestrion::PWM_MouseMove() { hoverEcho(*this, "PWM", PWM); }
void Kestrion::SAdjust_MouseMove() { hoverEcho(*this, "SAdjust", SAdjust); }

void Kestrion::Label18_MouseMove(int index)
{
    // Only the multi-user label has help.
    if (index == 1 && Label18.has(1))
        setTip(Label18[1], controlecho::multiuserToolTip());
}

// ---- Echo only -------------------------------------------------------------------------

void Kestrion::Callsgn_MouseMove() { hoverEcho(*this, "Callsgn", Callsgn); }
void Kestrion::CallSign_MouseMove() { hoverEcho(*this, "CallSign", CallSign); }
void Kestrion::CCount_MouseMove() { hoverEcho(*this, "CCount", CCount); }
void Kestrion::DispCountry_MouseMove() { hoverEcho(*this, "DispCountry", DispCountry); }
void Kestrion::DisplayName_MouseMove() { hoverEcho(*this, "DisplayName", DisplayName); }
void Kestrion::Entity_MouseMove() { hoverEcho(*this, "Entity", Entity); }
void Kestrion::Handle_MouseMove() { hoverEcho(*this, "Handle", Handle); }
void Kestrion::Handle1_MouseMove() { hoverEcho(*this, "Handle1", Handle1); }
void Kestrion::HisRST_MouseMove() { hoverEcho(*this, "HisRST", HisRST); }
void Kestrion::HrTot_MouseMove() { hoverEcho(*this, "HrTot", HrTot); }
void Kestrion::IOTA_MouseMove() { hoverEcho(*this, "IOTA", IOTA); }
void Kestrion::power_MouseMove() { hoverEcho(*this, "power", power); }
void Kestrion::Prefix_MouseMove() { hoverEcho(*this, "Prefix", Prefix); }
void Kestrion::QSOdate_MouseMove() { hoverEcho(*this, "QSOdate", QSOdate); }
void Kestrion::QSOtime_MouseMove() { hoverEcho(*this, "QSOtime", QSOtime); }
void Kestrion::qth_MouseMove() { hoverEcho(*this, "qth", qth); }
void Kestrion::Text2_MouseMove() { hoverEcho(*this, "Text2", Text2); }
void Kestrion::Text3_MouseMove() { hoverEcho(*this, "Text3", Text3); }
void Kestrion::Text4_MouseMove() { hoverEcho(*this, "Text4", Text4); }
void Kestrion::Text5_MouseMove() { hoverEcho(*this, "Text5", Text5); }
void Kestrion::TotalMult_MouseMove() { hoverEcho(*this, "TotalMult", TotalMult); }
void Kestrion::TotalPoints_MouseMove() { hoverEcho(*this, "TotalPoints", TotalPoints); }
void Kestrion::TotalScore_MouseMove() { hoverEcho(*this, "TotalScore", TotalScore); }

// ---- Arrays ----------------------------------------------------------------------------

void Kestrion::ContTotal_MouseMove(int index)
{
    const QString band = controlecho::bandName(index);
    if (band.isEmpty() || !ContTotal[static_cast<size_t>(index)])
        return;
    QLabel* box = ContTotal[static_cast<size_t>(index)];
    setTip(box, controlecho::bandTotalToolTip(index));
    if (largeDisplayShown())
        showEcho(*this, QStringLiteral("Band ") + band + QStringLiteral(" ") + box->text());
}

void Kestrion::HrCnt_MouseMove(int index)
{
    if (!HrCnt.has(index))
        return;
    setTip(HrCnt[index], controlecho::hourCountToolTip());
    if (largeDisplayShown())
        showEcho(*this, QStringLiteral("Count Rate "));
}

void Kestrion::myRST_MouseMove(int index)
{
    if (!myRST.has(index))
        return;
    setTip(myRST[index], controlecho::rstToolTip(index));
    // Only the report box shows in the echo box.
    if (index == 0 && largeDisplayShown())
        showEcho(*this, QStringLiteral("My RST ") + myRST[0]->text());
}

// ---- The score frame hides the echo box ------------------------------------------------

void Kestrion::Label23_MouseMove()
{
    if (largeDisplayShown())
        Text7->hide();
}

void Kestrion::Score_MouseMove() { Label23_MouseMove(); }
