// The world map's option and band boxes: the rules that keep them
// consistent whenever one changes (by the operator or from code), the grid
// mode switch, the band boxes' Clear, the mode boxes and their text, the
// record limit, the spot order, and their tool tips and spoken states.
#include "maps/world/WorldMap.h"

#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

namespace {

// The texts a box speaks on a right press: ticked, clear.
struct Spoken
{
    const char* on;
    const char* off;
};

} // namespace

void WorldMap::connectPlotControls()
{
    for (ui::CheckBox* b : {QSLED, Needed, Have, ShowAll, AllPref, ShowBand, ShowIt, CQ, ITU})
        connect(b, &ui::CheckBox::Click, this, [this, b] { optionChanged(b); });
    connect(ShowG, &ui::CheckBox::Click, this, &WorldMap::ShowG_Click);
    connect(Command6, &QPushButton::clicked, this, &WorldMap::Command6_Click);
    connect(SCALL, &ui::CheckBox::Click, this, &WorldMap::SCALL_Click);
    connect(STIME, &ui::CheckBox::Click, this, &WorldMap::STIME_Click);
    connect(Text1, &QLineEdit::editingFinished, this, &WorldMap::Text1_LostFocus);
    connect(PRF, &QLineEdit::editingFinished, this, &WorldMap::PRF_LostFocus);
    connect(NumRecs, &QLineEdit::textChanged, this, [this](const QString&) { NumRecs_Change(); });
    for (int i = 0; i < 3; ++i)
        hook(Check1[static_cast<size_t>(i)], {}, [this, i](int) { Check1_MouseDown(i); });
    for (ui::CheckBox* b : {fifteen, twenty, fourty, eighty, onesixty, ten, Needed, ShowAll, ShowBand, CQ, ITU, ShowG,
                            ShowIt, STIME, SCALL})
        hook(b, {}, [this, b](int button) { OptionBox_MouseDown(b, button); });
    hook(Command6, [this] { Command6_MouseMove(); }, [this](int b) { Command6_MouseDown(b); });
    hook(Command3, [this] { Command3_MouseMove(); }, [this](int b) { Command3_MouseDown(b); });
    hook(Mneeded, [this] { Mneeded_MouseMove(); });
    hook(Have, [this] { Have_MouseMove(); });
    hook(ShowAll, [this] { ShowAll_MouseMove(); });
    for (QWidget* w : {static_cast<QWidget*>(Command5), static_cast<QWidget*>(NXT), static_cast<QWidget*>(PRV),
                       static_cast<QWidget*>(PRF), static_cast<QWidget*>(SCALL), static_cast<QWidget*>(STIME),
                       static_cast<QWidget*>(NumRecs)})
        hook(w, [this, w] { PageButton_MouseMove(w); }, [this, w](int b) { PageButton_MouseDown(w, b); });
    connect(Command5, &QPushButton::clicked, this, &WorldMap::Command5_Click);
    connect(NXT, &QPushButton::clicked, this, &WorldMap::NXT_Click);
    connect(PRV, &QPushButton::clicked, this, &WorldMap::PRV_Click);
    connect(Command1, &QPushButton::clicked, this, &WorldMap::Command1_Click);
    for (int k = 0; k <= 245; ++k) {
        mapui::MapLabel* l = Label1[static_cast<size_t>(k)];
        connect(l, &mapui::MapLabel::Click, this, [this, k] { Label1_Click(k); });
        connect(l, &mapui::MapLabel::DblClick, this, [this, k] { Label1_DblClick(k); });
        connect(l, &mapui::MapLabel::MouseDown, this, [this, k](int b, int, double, double) { Label1_MouseDown(k, b); });
        connect(l, &mapui::MapLabel::MouseMove, this, [this, k](int, int, double, double) { Label1_MouseMove(k); });
    }
}

void WorldMap::optionChanged(ui::CheckBox* box)
{
    const bool ticked = box->Value() == 1;
    // While the grid is shown these boxes stay clear.
    if (ShowG->Value() == 1) {
        if (box->Value() != 0)
            box->setValue(0);
        return;
    }
    if (!ticked)
        return;
    const std::array<ui::CheckBox*, 4> display = {ShowBand, ShowIt, CQ, ITU};
    if (std::find(display.begin(), display.end(), box) != display.end()) {
        for (ui::CheckBox* other : display)
            if (other != box)
                other->setValue(0);
        return;
    }
    if (box == Needed || box == Have) {
        (box == Needed ? Have : Needed)->setValue(0);
        if (box->Value() == 1 && AllPref->Value() == 0)
            ShowAll->setValue(1);
        return;
    }
    if (box == ShowAll)
        AllPref->setValue(0);
    else if (box == AllPref)
        ShowAll->setValue(0);
}

void WorldMap::ShowG_Click()
{
    CLRALL();
    if (ShowG->Value() == 1) {
        Image1->hide();
        mapui::setLeft(Image13, 360);
        mapui::setTop(Image13, 240);
        Image13->show();
        DispGrid();
        if (!Image2->isHidden()) {
            CLRALL();
            mapui::setTop(Image12, 400);
            mapui::setLeft(Image12, 3365);
            Image2->hide();
            Image12->show();
        }
        for (ui::CheckBox* b : {ShowIt, ShowBand, ITU, CQ, ShowAll, Needed, Have, LastOneOnly, QSLED, AllPref})
            b->setValue(0);
        return;
    }
    Image1->show();
    Image13->hide();
    for (int k = 0; k <= 245; ++k)
        Line1[static_cast<size_t>(k)]->hide();
    for (size_t k = 246; k <= 295; ++k)
        Label1[k]->hide();
    if (!Image12->isHidden()) {
        CLRALL();
        Image12->hide();
        mapui::setTop(Image2, 400);
        mapui::setLeft(Image2, 3365);
        Image2->show();
    }
}

void WorldMap::Command6_Click()
{
    for (ui::CheckBox* b : {ten, fifteen, CheckSix, twenty, fourty, eighty, Thirty, onesixty, seventeen})
        b->setValue(0);
    PRF->setText(QString());
}

void WorldMap::Command6_MouseDown(int button)
{
    if (button == 2 && SpeechOn)
        SpeechEcho(QStringLiteral("Clear checkboxes"));
}

void WorldMap::Command6_MouseMove()
{
    if (DisplayPrompts)
        Command6->setToolTip(QStringLiteral("Clear all checkboxes"));
}

void WorldMap::Check1_MouseDown(int index)
{
    for (int i = 0; i < 3; ++i)
        if (i != index)
            Check1[static_cast<size_t>(i)]->setValue(0);
}

void WorldMap::Text1_LostFocus() { Text1->setText(Text1->text().toUpper()); }

void WorldMap::PRF_LostFocus() { PRF->setText(PRF->text().toUpper()); }

void WorldMap::NumRecs_Change()
{
    if (conv::Val(NumRecs->text()) <= 245)
        return;
    NumRecs->setText(QStringLiteral("245"));
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Max number or records is 245"));
    ui::msgBox(QStringLiteral("Max number of records is 245"));
}

void WorldMap::SCALL_Click()
{
    if (SCALL->Value() == 1)
        STIME->setValue(0);
}

void WorldMap::STIME_Click()
{
    if (STIME->Value() == 1)
        SCALL->setValue(0);
}

void WorldMap::OptionBox_MouseDown(ui::CheckBox* box, int button)
{
    if (!SpeechOn || (button != 2 && box != CQ))
        return;
    const struct
    {
        ui::CheckBox* box;
        Spoken texts;
    } table[] = {
        {fifteen, {"Band 15 on", "Band 15 off"}},
        {twenty, {"Band 20 on", "Band 20 off"}},
        {fourty, {"Band 40 on", "Band 40 off"}},
        {eighty, {"Band 80 on", "Band 80 off"}},
        {onesixty, {"Band 160 on", "Band 160 off"}},
        {ten, {"Band 10 on", "Band 10 off"}},
        {Needed, {"Needed on", "Needed off"}},
        {ShowAll, {"All D X C C on", "All D X C C off"}},
        {ShowBand, {"Show band on", "Show band off"}},
        {CQ, {"Show C Q zone on", "Show C Q zone off"}},
        {ITU, {"Show I T U zone on", "Show I T U zone off"}},
        {ShowG, {"Grid contact contacts on", "Grid contact contacts off"}},
        {ShowIt, {"Show name on", "Show name off"}},
        {STIME, {"sort by time on", "sort by time off"}},
        {SCALL, {"Sort by call on", "Sort by call off"}},
    };
    for (const auto& row : table)
        if (row.box == box) {
            const int v = box->Value();
            if (v == 1)
                SpeechEcho(QString::fromLatin1(row.texts.on));
            else if (v == 0)
                SpeechEcho(QString::fromLatin1(row.texts.off));
            return;
        }
}

void WorldMap::Mneeded_MouseMove()
{
    if (DisplayPrompts)
        Mneeded->setToolTip(QStringLiteral("Show only spots that are needed for this contest/this band."));
}

void WorldMap::Have_MouseMove()
{
    if (DisplayPrompts)
        Have->setToolTip(QStringLiteral("Display only contacts that you have"));
}

void WorldMap::ShowAll_MouseMove()
{
    if (DisplayPrompts)
        ShowAll->setToolTip(QStringLiteral("Display all DXCC entitys"));
}

mapplot::BandBoxes WorldMap::bandBoxes() const
{
    mapplot::BandBoxes b;
    const std::array<ui::CheckBox*, 9> boxes = {CheckSix, ten, fifteen, seventeen, twenty, Thirty, fourty, eighty,
                                                onesixty};
    for (size_t i = 0; i < boxes.size(); ++i)
        b.ticked[i] = boxes[i]->Value() == 1;
    return b;
}

mapplot::ContactBoxes WorldMap::contactBoxes() const
{
    mapplot::ContactBoxes c;
    c.showAll = ShowAll->Value() == 1;
    c.allPref = AllPref->Value() == 1;
    c.have = Have->Value() == 1;
    c.needed = Needed->Value() == 1;
    c.qsl = QSLED->Value() == 1;
    c.showBand = ShowBand->Value() == 1;
    c.showIt = ShowIt->Value() == 1;
    c.itu = ITU->Value() == 1;
    c.cq = CQ->Value() == 1;
    c.cw = Check1[0]->Value() == 1;
    c.ph = Check1[1]->Value() == 1;
    c.digi = Check1[2]->Value() == 1;
    c.digiText = Text1->text();
    c.prefixFilter = PRF->text();
    c.bands = bandBoxes();
    return c;
}
