// Loading a rig definition: the rig's row of table rigsetup and its row of
// table rigsetup1 in RIGSETUP.MDB, into RigDef, the panel's captions, tool
// tips and value boxes, the slider descriptions, the slider records and the
// scroll-bar ranges.
#include "rig/window/RIGform.h"
#include "rig/window/RigPanelRules.h"
#include "rig/window/RigPanel.h"
#include "platform/comms/CommPort.h"
#include "rig/setup/SelRig.h"
#include "rig/setup/RigSpeedF.h"

#include "rig/cat/BandPlan.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigLoadRules.h"
#include "rig/cat/RigState.h"

#include <optional>

namespace {

using platform::Recordset;

// The current row of a recordset, read column by column. A column the row
// lacks, or one that cannot be read, changes nothing: each way of reading
// says what a Null value does.
class Row
{
public:
    explicit Row(const Recordset& rs) : rs_(rs) {}

    // The column's value (Null kept); nothing when the row has no such column.
    std::optional<QVariant> value(const QString& column) const
    {
        try {
            if (rs_.fieldIndex(column) < 0)
                return std::nullopt;
            return rs_.field(column);
        } catch (const platform::RuntimeError&) {
            return std::nullopt;
        }
    }
    // Text into a member; Null keeps the member.
    void text(const QString& column, QString& member) const
    {
        if (const auto v = value(column); v && !conv::IsNull(*v))
            member = v->toString();
    }
    // Text into a member; Null and a missing column empty it.
    void textOrEmpty(const QString& column, QString& member) const
    {
        const auto v = value(column);
        member = v ? conv::Nz(*v) : QString();
    }
    // Text into a member; Null empties it.
    void textOrEmptyWhenNull(const QString& column, QString& member) const
    {
        if (const auto v = value(column))
            member = conv::Nz(*v);
    }
    // Text into a member unless Null or the word "Null".
    void textUnlessNullWord(const QString& column, QString& member) const
    {
        if (const auto v = value(column); v && !conv::IsNull(*v) && v->toString() != QLatin1String("Null"))
            member = v->toString();
    }
    // A caption: the text when it holds one, else the default; nothing when
    // the column is missing.
    std::optional<QString> caption(const QString& column, const QString& fallback) const
    {
        const auto v = value(column);
        if (!v)
            return std::nullopt;
        const QString t = conv::Nz(*v);
        return t.isEmpty() ? fallback : t;
    }
    // A yes/no flag: true, or any number other than 0; Null or a value of
    // another kind keeps the member.
    void flag(const QString& column, bool& member) const
    {
        const auto v = value(column);
        if (!v || conv::IsNull(*v))
            return;
        if (v->typeId() == QMetaType::Bool) {
            member = v->toBool();
            return;
        }
        const QString t = v->toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            member = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            member = false;
        else if (conv::IsNumeric(t))
            member = conv::Val(t) != 0;
    }

private:
    const Recordset& rs_;
};

// An on/off pair that holds the empty text (not Null).
const QVariant EmptyText = QVariant(QStringLiteral(""));

QString numbered(const char* word, int n) { return QLatin1String(word) + QString::number(n); }

void captionInto(CandyButton* button, const std::optional<QString>& caption)
{
    if (!button || !caption)
        return;
    button->setCaption(*caption);
    rigpanel::readByCaption(button);
}

// Opens the table and finds the rig's row by its name (case-blind, the name
// bound as a value). Raises the database's errors.
bool findRig(platform::Database& db, Recordset& rs, const QString& table)
{
    db = platform::rigdb::openRigDatabase(platform::rigdb::databaseName());
    rs = db.openDynaset(QStringLiteral("SELECT * FROM ") + table, {}, platform::LockMode::ReadOnly);
    if (rs.RecordCount() == 0)
        return false;
    rs.FindFirst(QStringLiteral("RigName = ?"), {RigDef.RigName});
    return !rs.noMatch();
}

void closeTable(platform::Database& db, Recordset& rs)
{
    try {
        if (rs.isOpen())
            rs.Close();
        db.close();
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

bool RIGform::SetRig()
{
    if (RigDef.RigName == QLatin1String("NONE"))
        return true;
    platform::Database db;
    Recordset rs;
    bool found = false;
    try {
        found = findRig(db, rs, platform::rigdb::RigSetup);
    } catch (const platform::RuntimeError&) {
        return false;
    }

    if (found) {
        const Row row(rs);
        // The switch buttons, the user button, start-up data, the power pair.
        row.text(QStringLiteral("RigName"), RigDef.RigName);
        row.text(QStringLiteral("ADesc"), RigDef.ADesc);
        row.text(QStringLiteral("BDesc"), RigDef.BDesc);
        row.text(QStringLiteral("Band"), RigDef.Band);
        row.text(QStringLiteral("User5"), RigDef.User5);
        row.text(QStringLiteral("User6"), RigDef.User6);
        row.text(QStringLiteral("User7"), RigDef.User7);
        row.text(QStringLiteral("User8"), RigDef.User8);
        for (int n = 1; n <= 4; ++n)
            row.text(numbered("USRD", n), RigDef.USRD[static_cast<size_t>(n)]);
        for (int n = 1; n <= 4; ++n)
            row.text(numbered("USRF", n), RigDef.USRF[static_cast<size_t>(n)]);
        row.text(QStringLiteral("US7"), RigDef.US7);
        row.text(QStringLiteral("altsliderdesc"), RigDef.altsliderdesc);
        row.text(QStringLiteral("Memo6"), RigDef.Memo6);
        row.text(QStringLiteral("GENON"), RigDef.GENON);
        row.text(QStringLiteral("Memo5"), RigDef.Memo5);
        const rigload::PowerPair power = rigload::powerPair(RigDef.Memo5);
        RigDef.PowerOn = power.on;
        RigDef.PowerOff = power.off;
        for (int n = 1; n <= 6; ++n)
            row.textOrEmpty(numbered("Meter", n), RigDef.Meter[static_cast<size_t>(n)]);
        for (int n = 1; n <= 5; ++n)
            row.textOrEmpty(numbered("AGC", n), RigDef.AGC[static_cast<size_t>(n)]);
        row.text(QStringLiteral("US3"), RigDef.US3);
        row.text(QStringLiteral("GENOFF"), RigDef.GENOFF);
        row.text(QStringLiteral("VFOA"), RigDef.VFOA);
        row.text(QStringLiteral("VFOB"), RigDef.VFOB);
        row.text(QStringLiteral("RITON"), RigDef.RITON);
        row.text(QStringLiteral("RITDOWN"), RigDef.RITDOWN);
        row.text(QStringLiteral("RITUP"), RigDef.RITUP);
        row.text(QStringLiteral("XITON"), RigDef.XITON);
        row.text(QStringLiteral("XITDOWN"), RigDef.XITDOWN);
        row.text(QStringLiteral("XITUP"), RigDef.XITUP);

        // The label over the slider column and the slider descriptions.
        if (const auto c = row.caption(QStringLiteral("altslidercaptions"), rigload::DefaultSliderCaptions))
            Label2->setCaption(*c);
        SliderDesc = rigload::sliderDescriptions(RigDef.altsliderdesc);

        // The function keys' captions; their value boxes empty until FNT1-9.
        for (int n = 1; n <= 9; ++n)
            captionInto(functionKey(n), row.caption(numbered("Cap", n), QString::number(n)));
        for (QLineEdit* box : Text5)
            box->clear();
        for (int n = 1; n <= 9; ++n)
            if (const auto v = row.value(numbered("FNT", n)); v && !conv::Nz(*v).isEmpty())
                Text5[static_cast<size_t>(n - 1)]->setText(v->toString());

        // Frequency, scan, read-back and mode templates; the family.
        const std::pair<const char*, QString*> templates[] = {
            {"SetFreq", &RigDef.SetFreq}, {"SSScan", &RigDef.SSScan}, {"ReadFreq", &RigDef.ReadFreq},
            {"ReadMode", &RigDef.ReadMode}, {"RTTY", &RigDef.RTTY}, {"FMw", &RigDef.FMw},
            {"FMn", &RigDef.FMn}, {"RigType", &RigDef.RigType}, {"AM", &RigDef.AM},
            {"CWn", &RigDef.CWn}, {"CWw", &RigDef.CWw}, {"LSB", &RigDef.LSB}, {"USB", &RigDef.USB}};
        for (const auto& [column, member] : templates)
            row.text(QLatin1String(column), *member);

        // Captions of the configurable buttons, then their tool tips.
        const std::tuple<const char*, CandyButton*, const char*> captions[] = {
            {"Caption1", CandyButton1[1], "IPO"},   {"Caption2", CandyButton1[4], "RFa"},
            {"Caption3", Command42, "Noise R"},     {"Caption4", Command41, "Lock"},
            {"Captioin5", CandyButton1[6], "Brk In"}, {"Caption6", CandyButton1[0], "NB"},
            {"Caption7", CandyButton1[12], "RCV"},  {"Caption8", CandyButton1[11], "PR"},
            {"Caption9", Command15, "AutoInfo"},    {"Caption10", CandyButton1[13], "N/A"}};
        for (const auto& [column, button, fallback] : captions)
            captionInto(button, row.caption(QLatin1String(column), QLatin1String(fallback)));
        for (int n = 1; n <= 11; ++n)
            row.textOrEmptyWhenNull(numbered("tooltip", n), RigDef.tooltip[static_cast<size_t>(n)]);

        // Transmit, the two flags, the function keys' descriptions.
        row.text(QStringLiteral("Alpha"), RigDef.Alpha);
        row.text(QStringLiteral("Bravo"), RigDef.Bravo);
        row.flag(QStringLiteral("SendAsHex"), RigDef.SendAsHex);
        row.flag(QStringLiteral("RevData"), RigDef.RevData);
        for (int n = 1; n <= 9; ++n)
            row.text(QStringLiteral("F%1desc").arg(n), RigDef.Fdesc[static_cast<size_t>(n)]);

        // The rest of the row, with second copies under their commands.
        row.text(QStringLiteral("GetSMeter"), RigDef.GetSMeter);
        row.text(QStringLiteral("GetFreq"), RigDef.GetFreq);
        row.text(QStringLiteral("ReadFreq"), RigDef.GetFreqB);
        row.text(QStringLiteral("Meter7"), RigDef.Meter7);
        for (int n = 1; n <= 4; ++n)
            row.textUnlessNullWord(numbered("ANT", n), RigDef.ANT[static_cast<size_t>(n)]);
        for (int n = 1; n <= 7; ++n)
            row.text(numbered("Add", n), RigDef.Add[static_cast<size_t>(n)]);
        row.text(QStringLiteral("GENON"), RigDef.Gen);
        row.text(QStringLiteral("SSScan"), RigDef.SetHam);
        row.text(QStringLiteral("Alpha"), RigDef.SetAlpha);
        row.text(QStringLiteral("Bravo"), RigDef.SetBravo);
        applyRigName();
    }
    closeTable(db, rs);

    // The second table. A table that cannot be used leaves its members and
    // empties the on/off pairs; a rig it lacks, or a search it refuses,
    // leaves everything of it as it was.
    bool second = false;
    try {
        try {
            second = findRig(db, rs, platform::rigdb::RigSetup1);
        } catch (const platform::RuntimeError&) {
            if (!rs.isOpen())
                throw;
        }
    } catch (const platform::RuntimeError&) {
        for (size_t n = 0; n < RigDef.SONOFF.size(); ++n) {
            Picture10[n]->hide();
            RigDef.SONOFF[n] = EmptyText;
        }
    }
    if (second) {
        const Row row(rs);
        for (int n = 1; n <= 15; ++n)
            row.text(numbered("SLIDER", n), RigDef.SLIDER[static_cast<size_t>(n)]);
        for (int n = 2; n <= 15; ++n)
            row.text(numbered("GSLIDER", n), RigDef.GSLIDER[static_cast<size_t>(n)]);
        for (int n = 1; n <= 9; ++n)
            row.text(numbered("Function", n), RigDef.Function[static_cast<size_t>(n)]);
        // The on/off pairs: element n from column SnONOFF, Null kept; the
        // marker of each on/off key is hidden first.
        for (int n = 0; n <= 15; ++n) {
            const auto i = static_cast<size_t>(n);
            Picture10[i]->hide();
            RigDef.SONOFF[i] = EmptyText;
            if (const auto v = row.value(QStringLiteral("S%1ONOFF").arg(n)))
                RigDef.SONOFF[i] = *v;
        }

        // The side tone's copy of SLIDER1 (Null empties it).
        if (const auto v = row.value(QStringLiteral("SLIDER1")))
            RigDef.SideTone = conv::Nz(*v);

        // The slider ranges: template column, slider record, scroll bar.
        // Columns 11 to 15 serve records and bars 12 to 16.
        const struct
        {
            int column;
            int record;
            ui::ScrollBar* bar;
        } sliders[] = {{10, 10, KNotch},      {11, 12, VScroll1[12]}, {12, 13, VScroll1[13]}, {13, 14, VScroll1[14]},
                       {14, 15, VScroll1[15]}, {15, 16, VScroll1[16]}, {8, 8, PGain},         {2, 11, VScroll1[2]},
                       {3, 3, VScroll1[1]},    {4, 1, VScroll1[3]},    {9, 9, Filter},        {6, 6, AFGain},
                       {1, 4, VScroll2},       {5, 5, VOX},            {7, 7, RFGain}};
        // A bar moved by its new range or reset here sends nothing to the
        // rig: the definition, not the operator, moved it.
        struct FromDefinition
        {
            bool was = SlidersFromRig;
            FromDefinition() { SlidersFromRig = true; }
            ~FromDefinition() { SlidersFromRig = was; }
        } fromDefinition;
        for (const auto& s : sliders) {
            const auto v = row.value(numbered("SLIDER", s.column));
            if (!v)
                continue;
            const rigload::Range fallback = s.column == 1 ? rigload::Range{15, 0} : rigload::Range{255, 0};
            const rigload::Range r = rigload::sliderRange(*v, fallback);
            SliderRecord& record = SLD60MDL::Sliders[static_cast<size_t>(s.record)];
            record.Max = r.top;
            record.Min = r.bottom;
            // Every bar runs inverted (Min the top value), so that moving
            // its thumb up raises the value.
            s.bar->setMin(r.top);
            s.bar->setMax(r.bottom);
            const bool ranged = !conv::IsNull(*v) && v->toString().contains(u'{');
            if ((s.column == 2 && !ranged) || s.column == 3)
                s.bar->setValue(0);
        }

        // The FF keys: templates, tool tips, captions.
        for (int n = 1; n <= 5; ++n)
            row.text(numbered("FF", n), RigDef.FF[static_cast<size_t>(n)]);
        for (int n = 1; n <= 5; ++n)
            row.text(QStringLiteral("FF%1T").arg(n), RigDef.FFT[static_cast<size_t>(n)]);
        for (int n = 1; n <= 5; ++n)
            captionInto(FF[static_cast<size_t>(n)], row.caption(QStringLiteral("FF%1C").arg(n), QStringLiteral("FF%1").arg(n)));
    }
    closeTable(db, rs);
    // The B button says what it does on this rig.
    const QString vfoB = RigPanelRules::vfoBDescription(RigDef.VFOB);
    VFOB->setToolTip(vfoB);
    VFOB->setAccessibleDescription(vfoB);
    return true;
}

void RIGform::applyRigName()
{
    // The window is read by its title: with no rig named yet it keeps its
    // own, where an empty one would show the program's name.
    setCaption(RigDef.RigName.trimmed().isEmpty() ? QStringLiteral("Rig Control") : RigDef.RigName);
    if (!RigDef.Meter[2].isEmpty()) {
        Label7[6]->setCaption(QStringLiteral("ALC"));
        SendData(QStringLiteral("ALC"), QString());
    } else {
        Label7[6]->setCaption(QStringLiteral("2"));
    }
    // The TS-520 has no CAT: its dial reads off by the sideband's offset.
    if (RigDef.RigName == QLatin1String("TS-520")) {
        TS520Mode = kTrue;
        if (const auto offset = bandplan::ts520Offset(Mode->text()))
            Text2->setText(*offset);
    } else {
        TS520Mode = kFalse;
        Text2->setText(QStringLiteral("0"));
    }
}

void RIGform::RigDefinitionSaved(const QString& before, const QString& after)
{
    if (RigSpeedF* settings = ui::ifLoaded<RigSpeedF>())
        settings->refreshRigLists();
    if (SelRig* chooser = ui::ifLoaded<SelRig>())
        chooser->refreshList();
    const QString current = RigDef.RigName.trimmed();
    const bool all = before.isEmpty() && after.isEmpty();
    if (!all && after.trimmed().isEmpty())
        return; // deleted: the rig in use keeps what it has loaded
    if (current.isEmpty() || current.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
        return;
    if (!all && current.compare(before.trimmed(), Qt::CaseInsensitive) != 0 &&
        current.compare(after.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    // A rig renamed in the editor is followed under its new name.
    if (!after.trimmed().isEmpty())
        RigDef.RigName = after.trimmed();
    if (!SetRig())
        return;
    applyRigName();
    // The rig hears its start-up string again, and is asked where it is.
    InitSent = 0;
    if (MSComm1->isOpen() && !ClientMode) {
        SendData(QStringLiteral("XREADMODE"));
        requestFrequency();
    }
}
