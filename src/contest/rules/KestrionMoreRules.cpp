// The exchange-multiplier rules of the contact being logged, bound to the
// main window's score boxes.
#include "contest/rules/ExchangeMultRules.h"
#include "core/Kestrion.h"
#include "ui/Controls.h"

#include <QLineEdit>

namespace {

class MainWindowBoxes final : public exchmult::Host
{
public:
    explicit MainWindowBoxes(Kestrion& k) : k_(k) {}

    QString box(Box b) override
    {
        switch (b) {
        case Box::TotalMult: return k_.TotalMult->text();
        case Box::TotalPoints: return k_.TotalPoints->Caption();
        case Box::TotalScore: return k_.TotalScore->Caption();
        case Box::PPower: return k_.PPower->text();
        case Box::Bonus: return k_.Bonus->text();
        }
        return QString();
    }
    void setBox(Box b, const QString& text) override
    {
        switch (b) {
        case Box::TotalMult: k_.TotalMult->setText(text); break;
        case Box::TotalPoints: k_.TotalPoints->setCaption(text); break;
        case Box::TotalScore: k_.TotalScore->setCaption(text); break;
        case Box::PPower: k_.PPower->setText(text); break;
        case Box::Bonus: k_.Bonus->setText(text); break;
        }
    }
    QString contestText() override { return k_.ContestCombo->currentText(); }

private:
    Kestrion& k_;
};

}  // namespace

void Kestrion::CheckMoreS()
{
    MainWindowBoxes boxes(*this);
    exchmult::checkMoreS(boxes);
}
