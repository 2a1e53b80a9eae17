// The rig form's layout of the current rig, loaded from the rig's record in
// RIGSETUP.MDB.
#include "decoder/RigForm.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/db/RigDatabase.h"

namespace quenodel {

namespace {

namespace rigdb = platform::rigdb;

// Stands in for an empty SSScan column.
const QString DefaultSliderNames = QStringLiteral("AF RF Pwr Fil Notch");

// One step of the load: a failing one is passed over.
template <class F> void stepQuietly(F&& step)
{
    // Other exception types pass through. What a step did before it threw stays done, so a step
    // should read first and assign last.
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

SliderRange sliderRange(const QString& command)
{
    SliderRange r;
    const qsizetype brace = command.indexOf(u'{');
    if (brace < 0)
        return r;
    // For "{10-200}" the text after the brace, "10-200}", parses to 10, and the text after the
    // dash, "200}", to 200.
    r.min = conv::Val(command.mid(brace + 1));
    const qsizetype dash = command.indexOf(u'-');
    r.max = conv::Val(dash < 0 ? command : command.mid(dash + 1));
    return r;
}

// Runs from the constructor, so SetRig can use these pointers without a null test.
void RigForm::buildLayoutControls()
{
    setCaption(QStringLiteral("Form1"));
    Label2 = new ui::Label(QStringLiteral("Label1"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Element i gets the number names[i]: element 5 is Command7 and element 6 jumps to Command19.
    const int names[9] = {2, 3, 4, 5, 6, 7, 19, 20, 21};
    for (size_t i = 0; i < FunctionButton.size(); ++i) {
        auto* b = new QPushButton(QStringLiteral("Command1"), this);
        b->setObjectName(QStringLiteral("Command%1").arg(names[i]));
        FunctionButton[i] = b;
    }
    auto slider = [this](const char* name) {
        auto* s = new ui::ScrollBar(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        return s;
    };
    Filter = slider("Filter");
    AFgain = slider("AFgain");
    RFgain = slider("RFgain");
}

// The lookup is all or nothing, but after it each column is a step of its own, so one bad column
// does not cost the others.
void RigForm::SetRig()
{
    if (Setup.CurrentRig == QLatin1String("NONE"))
        return;
    platform::Database db;
    platform::Recordset rs;
    try {
        db = rigdb::openRigDatabase(rigdb::databaseName());
        // The name goes to the database as a value: no character of it is SQL.
        rs = db.openDynaset(QStringLiteral("SELECT * FROM rigsetup WHERE RigName = ?"), {Setup.CurrentRig},
                            platform::LockMode::ReadOnly);
        if (rs.RecordCount() == 0)
            return;
        rs.MoveFirst();
    } catch (const platform::RuntimeError&) {
        return;
    }
    // Comes before the form's caption is set from the same variable; if this read fails, the
    // caption shows the name as it was.
    stepQuietly([&] { Setup.CurrentRig = conv::Nz(rs.field(0)); });
    stepQuietly([&] {
        const QString names = conv::Nz(rs.field(QStringLiteral("SSScan")));
        Label2->setCaption(names.isEmpty() ? DefaultSliderNames : names);
    });
    for (size_t i = 0; i < FunctionButton.size(); ++i)
        stepQuietly([&] {
            // Columns count from 1: element 2 reads Cap3 and, when that is empty, shows "3".
            const QString caption = conv::Nz(rs.field(QStringLiteral("Cap%1").arg(i + 1)));
            FunctionButton[i]->setText(caption.isEmpty() ? QString::number(i + 1) : caption);
        });
    const std::pair<ui::ScrollBar*, const char*> sliders[] = {{Filter, "Filter"}, {AFgain, "AFGain"}, {RFgain, "RFGain"}};
    for (const auto& slider : sliders) {
        ui::ScrollBar* bar = slider.first;
        const char* column = slider.second;
        SliderRange range;
        // Tells a failed read from a text without a brace: the first leaves the slider alone, the
        // second does set 255 and 0.
        bool read = false;
        stepQuietly([&] {
            range = sliderRange(conv::Nz(rs.field(QLatin1String(column))));
            read = true;
        });
        if (!read)
            continue;
        // A bound outside a scroll bar's 16-bit range is an overflow: that bound stays.
        stepQuietly([&] { bar->setMin(conv::CInt(range.min)); });
        // Separate from the minimum, so "{0-40000}" sets the minimum to 0 and leaves the maximum
        // as it was.
        stepQuietly([&] { bar->setMax(conv::CInt(range.max)); });
    }
    setCaption(Setup.CurrentRig);
}

} // namespace quenodel
