#include "core/GridStep.h"

#include "core/Kestrion.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"

namespace gridstep {

int LonStep(double& first, double second)
{
    first = second - first;
    int k = 0;
    for (int j = 1; j <= 9; ++j)
        if (first > 2.0 * j)
            k = j;
    return 10 * k;
}

} // namespace gridstep

QVariant Kestrion::CalcLonint(QVariant& first, const QVariant& second)
{
    auto number = [](const QVariant& v, double& out) {
        if (conv::IsNull(v))
            return false;
        bool ok = false;
        out = v.toDouble(&ok);
        if (!ok && v.typeId() == QMetaType::QString && conv::IsNumeric(v.toString())) {
            out = conv::Val(v.toString());
            ok = true;
        }
        return ok;
    };
    double a = 0;
    double b = 0;
    if (!number(first, a) || !number(second, b)) {
        ui::msgBox(QStringLiteral("Type mismatch"));
        return QVariant();
    }
    const int result = gridstep::LonStep(a, b);
    first = a;
    return QVariant::fromValue<int16_t>(static_cast<int16_t>(result));
}
