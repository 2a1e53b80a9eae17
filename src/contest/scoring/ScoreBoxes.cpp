#include "contest/scoring/ScoreBoxes.h"

#include "core/Kestrion.h"

namespace locatorcontest {

QString scoreBox(Kestrion& k, Host::Box b)
{
    using Box = Host::Box;
    switch (b) {
    case Box::Bonus: return k.Bonus->text();
    case Box::TotalMult: return k.TotalMult->text();
    case Box::TotalPoints: return k.TotalPoints->Caption();
    case Box::PPower: return k.PPower->text();
    case Box::PMult: return k.PMult->text();
    case Box::PWM: return k.PWM->text();
    case Box::TotalScore: return k.TotalScore->Caption();
    }
    return {};
}

void setScoreBox(Kestrion& k, Host::Box b, const QString& text)
{
    using Box = Host::Box;
    switch (b) {
    case Box::Bonus: k.Bonus->setText(text); break;
    case Box::TotalMult: k.TotalMult->setText(text); break;
    case Box::TotalPoints: k.TotalPoints->setCaption(text); break;
    case Box::PPower: k.PPower->setText(text); break;
    case Box::PMult: k.PMult->setText(text); break;
    case Box::PWM: k.PWM->setText(text); break;
    case Box::TotalScore: k.TotalScore->setCaption(text); break;
    }
}

}  // namespace locatorcontest
