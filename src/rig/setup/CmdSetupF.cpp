#include "rig/setup/CmdSetupF.h"

#include "rig/window/RIGform.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "dialogs/HelpForm.h"
#include "platform/Convert.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigFiles.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace rigdb = platform::rigdb;
using platform::RuntimeError;

namespace {

const QString NewRecordName = QStringLiteral("New Record");

// A step that may fail without a word.
template <class F> void quietly(F&& step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

CmdSetupF::CmdSetupF()
{
    setObjectName(QStringLiteral("CmdSetupF"));
    setWindowTitle(QStringLiteral("Command Setup"));
    setAccessibleName(QStringLiteral("Command Setup"));
    buildControls();
    installChecks();
}

CmdSetupF::~CmdSetupF()
{
    // The event filters go first, so that no handler runs on a half-destroyed window.
    removeChecks();
    data1_.reset();
    data2_.reset();
    data3_.reset();
    db_.reset();
}

QWidget* CmdSetupF::control(const QString& name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

QLineEdit* CmdSetupF::box(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }

platform::Recordset* CmdSetupF::Data1() { return data1_ ? &*data1_ : nullptr; }
platform::Recordset* CmdSetupF::Data3() { return data3_ ? &*data3_ : nullptr; }

// ---- Layout ------------------------------------------------------------------------

QLineEdit* CmdSetupF::addBox(const QString& name, int view, const QString& column, const QString& caption)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setAccessibleName(caption);
    e->setMouseTracking(true);
    controls_[name] = e;
    if (view != 0)
        bound_.push_back({view, column, e});
    return e;
}

void CmdSetupF::buildControls()
{
    auto* root = new QVBoxLayout(this);
    // A label beside a box, the label naming the box for screen readers.
    auto labelled = [this](QGridLayout* g, int row, int col, const QString& caption, QLineEdit* e) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(e);
        g->addWidget(l, row, col);
        g->addWidget(e, row, col + 1);
    };
    auto boxAt = [&](QGridLayout* g, int row, int col, const QString& name, int view, const QString& column,
                     const QString& caption) {
        QLineEdit* e = addBox(name, view, column, caption);
        labelled(g, row, col, caption, e);
        return e;
    };

    // The rig at the top.
    auto* top = new QGridLayout;
    auto* rigLabel = new QLabel(QStringLiteral("Select Rig"), this);
    ContestCombo = new ui::ComboBox(this);
    ContestCombo->setObjectName(QStringLiteral("ContestCombo"));
    ContestCombo->setAccessibleName(QStringLiteral("Select Rig"));
    ContestCombo->setEditable(true);
    ContestCombo->setInsertPolicy(QComboBox::NoInsert); // a typed name is no rig of the list
    ContestCombo->setMinimumContentsLength(24);
    rigLabel->setBuddy(ContestCombo);
    controls_[QStringLiteral("ContestCombo")] = ContestCombo;
    top->addWidget(rigLabel, 0, 0);
    top->addWidget(ContestCombo, 0, 1, 1, 3);
    RigN = boxAt(top, 1, 0, QStringLiteral("RigN"), 1, QStringLiteral("RigName"), QStringLiteral("Rig Name"));
    boxAt(top, 1, 2, QStringLiteral("Text19"), 1, QStringLiteral("RigType"), QStringLiteral("Rig Type"));
    boxAt(top, 1, 4, QStringLiteral("Text91"), 1, QStringLiteral("MEMO5"), QStringLiteral("Power"));
    boxAt(top, 2, 0, QStringLiteral("Text76"), 1, QStringLiteral("US7"), QStringLiteral("Init String"));
    SendAsHEX = new ui::CheckBox(QStringLiteral("Send As HEX"), this);
    SendAsHEX->setObjectName(QStringLiteral("SendAsHEX"));
    SendAsHEX->setAccessibleName(QStringLiteral("Send As HEX"));
    ReverseData = new ui::CheckBox(QStringLiteral("Reverse DATA"), this);
    ReverseData->setObjectName(QStringLiteral("ReverseData"));
    ReverseData->setAccessibleName(QStringLiteral("Reverse DATA"));
    controls_[QStringLiteral("SendAsHEX")] = SendAsHEX;
    controls_[QStringLiteral("ReverseData")] = ReverseData;
    bound_.push_back({1, QStringLiteral("SendAsHEX"), SendAsHEX});
    bound_.push_back({1, QStringLiteral("RevData"), ReverseData});
    top->addWidget(SendAsHEX, 2, 2, 1, 2);
    top->addWidget(ReverseData, 2, 4, 1, 2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    top->setColumnStretch(5, 1);
    root->addLayout(top);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setAccessibleName(QStringLiteral("Pages"));
    root->addWidget(Pages, 1);
    auto page = [this](const QString& caption) {
        auto* w = new QWidget(Pages);
        w->setAccessibleName(caption);
        Pages->addTab(w, caption);
        return new QVBoxLayout(w);
    };
    auto group = [this](QVBoxLayout* into, const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        g->setAccessibleName(caption);
        into->addWidget(g);
        return new QGridLayout(g);
    };

    // Page "Commands": VFOs, frequency, modes, RIT/XIT, transmit, meters,
    // AGC, CI-V addresses and antennas.
    {
        QVBoxLayout* p = page(QStringLiteral("Commands"));
        QGridLayout* g = group(p, QStringLiteral("Frequency, modes, RIT and XIT"));
        struct B
        {
            const char* name;
            const char* column;
            const char* caption;
        };
        const B columns[3][9] = {
            {{"Text8", "VFOA", "Select VFO A"},
             {"Text9", "VFOB", "Select VFO B"},
             {"Text10", "SetFreq", "Set Freq A"},
             {"Text96", "Meter7", "Set Freq B"},
             {"Text41", "GetFreq", "Get Freq A"},
             {"Text12", "ReadFreq", "Get Freq B"},
             {"Text40", "GetSMeter", "Get S Meter"},
             {"Text13", "ReadMode", "Get Mode"},
             {"Text53", "GENON", "Gen On/Off"}},
            {{"Text14", "RTTY", "RTTY"},
             {"Text15", "FMw", "FM Wide"},
             {"Text16", "FMn", "FM Narrow"},
             {"Text20", "AM", "AM"},
             {"Text21", "CWn", "CW Rev/Nar"},
             {"Text22", "CWw", "CW"},
             {"Text23", "LSB", "LSB"},
             {"Text24", "USB", "USB"},
             {"Text42", "Alpha", "PTT 1 Button"}},
            {{"RITON", "RITON", "Rit On/Off"},
             {"Text54", "RITDOWN", "Rit Down"},
             {"Text55", "RITUP", "Rit UP"},
             {"XITON", "XITON", "Xit On/Off"},
             {"XITDOWN", "XITDOWN", "Xit Down"},
             {"Text56", "XITUP", "Xit Up"},
             {"RITOFF", "RITOFF", "Future Ch"},
             {"XITOFF", "XITOFF", "Future Ch"},
             {"Text43", "Bravo", "PTT 0 Button"}},
        };
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 9; ++r)
                boxAt(g, r, 2 * c, QLatin1String(columns[c][r].name), 1, QLatin1String(columns[c][r].column),
                      QLatin1String(columns[c][r].caption));
        QGridLayout* m = group(p, QStringLiteral("Meter, AGC, Icom Rig Addr, Antenna"));
        const char* const meters[] = {"ALC:", "PWR:", "SWR:", "ID:", "VDD:", "COMP:"};
        for (int i = 0; i < 6; ++i)
            boxAt(m, 0, 2 * i, QStringLiteral("Text%1").arg(79 + i), 1, QStringLiteral("Meter%1").arg(i + 1),
                  QLatin1String(meters[i]));
        const char* const agc[] = {"AGCOff:", "AAuto", "AFast", "AMed", "ASlow"};
        for (int i = 0; i < 5; ++i)
            boxAt(m, 1, 2 * i, QStringLiteral("Text%1").arg(85 + i), 1, QStringLiteral("AGC%1").arg(i + 1),
                  QLatin1String(agc[i]));
        const int addr[] = {11, 46, 47, 48, 49, 50, 51};
        for (int i = 0; i < 7; ++i)
            boxAt(m, 2 + i / 4, 2 * (i % 4), QStringLiteral("Text%1").arg(addr[i]), 1, QStringLiteral("Add%1").arg(i + 1),
                  QStringLiteral("Icom Rig Addr %1").arg(i + 1));
        for (int i = 0; i < 4; ++i)
            boxAt(m, 4, 2 * i, QStringLiteral("Text%1").arg(142 + i), 1, QStringLiteral("ANT%1").arg(i + 1),
                  QStringLiteral("Antenna %1").arg(i + 1));
        p->addStretch(1);
    }

    // Page "Panel Buttons": the ten function slots and the user functions.
    {
        QVBoxLayout* p = page(QStringLiteral("Panel Buttons"));
        QGridLayout* g = group(p, QStringLiteral("Buttons (right click a caption to change its tool tip)"));
        g->addWidget(new QLabel(QStringLiteral("Caption"), this), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("On/Off command"), this), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Tool tip"), this), 0, 2);
        struct S
        {
            int caption;
            const char* captionColumn;
            const char* preset;
            int tip;
            const char* tipColumn;
            int command;
            const char* commandColumn;
        };
        const S slotRows[10] = {
            {100, "Caption1", "IPO:", 109, "Tooltip1", 72, "User6"},
            {101, "Caption2", "RFatn:", 110, "Tooltip2", 73, "User7"},
            {106, "Caption3", "Noise Red", 111, "Tooltip3", 74, "User8"},
            {102, "Caption4", "Lock:", 113, "Tooltip4", 77, "US3"},
            {104, "Captioin5", "Break In", 114, "Tooltip6", 75, "Band"},
            {103, "Caption6", "NB:", 116, "Tooltip8", 71, "USER5"},
            {105, "Caption7", "Receive:", 115, "Tooltip7", 44, "ADesc"},
            {107, "Caption8", "Processing", 112, "Tooltip5", 45, "BDesc"},
            {108, "Caption9", "Auto Info", 117, "Tooltip9", 52, "GENOFF"},
            {130, "Caption10", "USR", 129, "Tooltip10", 90, "MEMO6"},
        };
        int row = 1;
        for (const S& s : slotRows) {
            const QString preset = QLatin1String(s.preset);
            const QString what = preset.endsWith(u':') ? preset.chopped(1) : preset.trimmed();
            QLineEdit* caption = addBox(QStringLiteral("Text%1").arg(s.caption), 1, QLatin1String(s.captionColumn),
                                        what + QStringLiteral(" caption"));
            caption->setPlaceholderText(preset);
            QLineEdit* command = addBox(QStringLiteral("Text%1").arg(s.command), 1, QLatin1String(s.commandColumn),
                                        what + QStringLiteral(" command"));
            QLineEdit* tip = addBox(QStringLiteral("Text%1").arg(s.tip), 1, QLatin1String(s.tipColumn),
                                    what + QStringLiteral(" tool tip"));
            tip->hide();
            const bool captionSlot = s.caption != 130;
            openers_[caption] = Opener{tip, captionSlot, true};
            if (captionSlot)
                toolTipOpener_[tip] = caption;
            g->addWidget(caption, row, 0);
            g->addWidget(command, row, 1);
            g->addWidget(tip, row, 2);
            ++row;
        }
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 1);
        QGridLayout* u = group(p, QStringLiteral("User Field (right click Usr1 to change the tool tip)"));
        for (int i = 0; i < 4; ++i) {
            QLineEdit* f = boxAt(u, i, 0, QStringLiteral("Text%1").arg(121 + i), 1, QStringLiteral("USRF%1").arg(i + 1),
                                 QStringLiteral("Usr%1").arg(i + 1));
            boxAt(u, i, 2, QStringLiteral("Text%1").arg(125 + i), 1, QStringLiteral("USRD%1").arg(i + 1),
                  QStringLiteral("Desc"));
            if (i == 0) {
                QLineEdit* tip = addBox(QStringLiteral("Text131"), 1, QStringLiteral("Tooltip11"),
                                        QStringLiteral("User field tool tip"));
                tip->hide();
                u->addWidget(tip, i, 4);
                openers_[f] = Opener{tip, false, false};
            }
        }
        p->addStretch(1);
    }

    // Page "Function Keys": F1 to F9 and the FF keys.
    {
        QVBoxLayout* p = page(QStringLiteral("Function Keys"));
        QGridLayout* g = group(p, QStringLiteral("Function keys"));
        g->addWidget(new QLabel(QStringLiteral("Caption"), this), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Function Code"), this), 0, 3);
        const int descBoxes[9] = {1, 32, 33, 34, 35, 36, 37, 38, 39};
        const int codeBoxes[9] = {25, 26, 27, 28, 29, 30, 31, 18, 17};
        for (int i = 0; i < 9; ++i) {
            const QString key = QStringLiteral("F%1").arg(i + 1);
            g->addWidget(new QLabel(key, this), i + 1, 0);
            g->addWidget(addBox(QStringLiteral("Text%1").arg(57 + i), 1, QStringLiteral("Cap%1").arg(i + 1),
                                key + QStringLiteral(" caption")),
                         i + 1, 1);
            g->addWidget(addBox(QStringLiteral("Text%1").arg(descBoxes[i]), 1, QStringLiteral("F%1Desc").arg(i + 1),
                                key + QStringLiteral(" description")),
                         i + 1, 2);
            g->addWidget(addBox(QStringLiteral("Text%1").arg(codeBoxes[i]), 3, QStringLiteral("Function%1").arg(i + 1),
                                key + QStringLiteral(" function code")),
                         i + 1, 3);
        }
        g->setColumnStretch(2, 1);
        g->setColumnStretch(3, 2);
        QGridLayout* f = group(p, QStringLiteral("FF keys (right click a caption or command to change the tool tip)"));
        f->addWidget(new QLabel(QStringLiteral("Caption"), this), 0, 0);
        f->addWidget(new QLabel(QStringLiteral("On/Off command"), this), 0, 1);
        f->addWidget(new QLabel(QStringLiteral("Tool tip"), this), 0, 2);
        for (int i = 0; i < 5; ++i) {
            const QString key = QStringLiteral("FF%1").arg(i + 1);
            FF1C[i] = addBox(QStringLiteral("FF1C_%1").arg(i), 3, QStringLiteral("FF%1C").arg(i + 1),
                             key + QStringLiteral(" caption"));
            FF1C[i]->setPlaceholderText(key);
            Text146[i] = addBox(QStringLiteral("Text146_%1").arg(i), 3, QStringLiteral("FF%1").arg(i + 1),
                                key + QStringLiteral(" command"));
            Text147[i] = addBox(QStringLiteral("Text147_%1").arg(i), 3,
                                i == 3 ? QStringLiteral("FF4t") : QStringLiteral("FF%1T").arg(i + 1),
                                key + QStringLiteral(" tool tip"));
            Text147[i]->hide();
            openers_[FF1C[i]] = Opener{Text147[i], false, true};
            openers_[Text146[i]] = Opener{Text147[i], false, true};
            f->addWidget(FF1C[i], i + 1, 0);
            f->addWidget(Text146[i], i + 1, 1);
            f->addWidget(Text147[i], i + 1, 2);
        }
        f->setColumnStretch(1, 2);
        f->setColumnStretch(2, 1);
        p->addStretch(1);
    }

    // Page "Sliders": fifteen sliders and the lists derived from their descriptions.
    {
        QVBoxLayout* p = page(QStringLiteral("Sliders"));
        auto* h = new QHBoxLayout;
        p->addLayout(h, 1);
        auto* sliders = new QGroupBox(QStringLiteral("Sliders"), this);
        sliders->setAccessibleName(QStringLiteral("Sliders"));
        auto* g = new QGridLayout(sliders);
        h->addWidget(sliders, 5);
        g->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Set command {top-bottom}"), this), 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Get command [start-length]total"), this), 0, 3);
        g->addWidget(new QLabel(QStringLiteral("On/Off"), this), 0, 4);
        const char* const names[16] = {"",      "CW Side Tone", "Alpha",  "Bravo",  "Charlie", "Misc",
                                       "AF Gain", "RF Gain",   "Power",  "Filter", "Notch",   "Slider",
                                       "Slider", "Slider",     "Slider", "Slider"};
        const char* const setBoxes[16] = {"",       "Text92", "Text97", "Text98", "Text99",  "MISC",
                                          "Text2",  "Text3",  "Text4",  "Text5",  "Text6",   "Text132",
                                          "Text133", "Text134", "Text135", "Text136"};
        const int getBoxes[16] = {0, 0, 120, 119, 118, 66, 67, 68, 69, 70, 78, 137, 138, 139, 140, 141};
        for (int k = 1; k <= 15; ++k) {
            const QString name = QLatin1String(names[k]);
            const QString number = QStringLiteral(" #%1").arg(k);
            g->addWidget(new QLabel(name + number, this), k, 0);
            if (k == 1) {
                g->addWidget(new QLabel(QStringLiteral("CW Tone"), this), k, 1);
            } else {
                const QString column = k == 4 ? QStringLiteral("Sldesc4") : QStringLiteral("SLDesc%1").arg(k);
                Text148[size_t(k)] = addBox(QStringLiteral("Text148_%1").arg(k), 3, column,
                                            QStringLiteral("Description") + number);
                g->addWidget(Text148[size_t(k)], k, 1);
            }
            g->addWidget(addBox(QLatin1String(setBoxes[k]), 3, QStringLiteral("SLIDER%1").arg(k), name + number), k, 2);
            if (getBoxes[k] != 0)
                g->addWidget(addBox(QStringLiteral("Text%1").arg(getBoxes[k]), 3, QStringLiteral("GSLIDER%1").arg(k),
                                    QStringLiteral("Get ") + name + number),
                             k, 3);
            const int onOff = k == 1 ? 0 : k == 2 ? 1 : 13 + k;
            Text148[size_t(onOff)] = addBox(QStringLiteral("Text148_%1").arg(onOff), 3, QStringLiteral("S%1ONOFF").arg(k),
                                            QStringLiteral("Slider %1 On/Off").arg(k));
            g->addWidget(Text148[size_t(onOff)], k, 4);
        }
        g->setColumnStretch(1, 2);
        g->setColumnStretch(2, 3);
        g->setColumnStretch(3, 3);
        g->setColumnStretch(4, 2);
        // Beside the sliders: the Key Words panel and the lists derived from
        // the descriptions.
        auto* side = new QVBoxLayout;
        h->addLayout(side, 2);
        const char* const keyWords[] = {"<FREQ7>",    "<FREQ8>",    "<FREQ9>",    "<FREQ10>",   "<FREQ11>", "<MISC>",
                                        "<NOTCH>",    "<ALPHA>",    "<SLIDER11>", "<SLIDER12>", "<FILTER>", "<BRAVO>",
                                        "<SLIDER13>", "<SLIDER14>", "<ADDR>",     "<CHARLIE>",  "<SLIDER15>",
                                        "<POWER>",    "<RFGAIN>",   "<AFGAIN>",   "<F?VAL>",    ""};
        QString panel = QStringLiteral("Key Words\n");
        for (size_t i = 0; i + 1 < std::size(keyWords); i += 2)
            panel += QStringLiteral("%1 %2\n").arg(QLatin1String(keyWords[i]), -11).arg(QLatin1String(keyWords[i + 1]));
        panel += QStringLiteral("{0-255} sets the slider min and max value\n"
                                "[1-8]10 Start position and number of Chars\n"
                                "in the data string. Plus total chars\n"
                                "<F?VAL> See FT-857 FN4 as an example\n"
                                "See TS-850S NOTCH for an example");
        auto* words = new QLabel(panel, this);
        words->setObjectName(QStringLiteral("KeyWords"));
        words->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        words->setAccessibleName(QStringLiteral("Key Words"));
        words->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        side->addWidget(words);
        auto* listBox = new QGroupBox(QStringLiteral("Slider lists (rebuilt when a description is left)"), this);
        listBox->setAccessibleName(listBox->title());
        auto* lists = new QVBoxLayout(listBox);
        const char* const listBoxes[4][3] = {{"Text94", "AltSliderCaptions", "Slider Names"},
                                             {"Text95", "AltSliderDesc", "Slider Descriptions"},
                                             {"Text93", "MEMO3", "With CW Speed"},
                                             {"Text7", "SSScan", "Scan Names"}};
        for (const auto& b : listBoxes) {
            QLineEdit* e = addBox(QLatin1String(b[0]), 1, QLatin1String(b[1]), QLatin1String(b[2]));
            auto* l = new QLabel(QLatin1String(b[2]), this);
            l->setBuddy(e);
            lists->addWidget(l);
            lists->addWidget(e);
        }
        side->addWidget(listBox);
        side->addStretch(1);
    }

    // The buttons at the bottom.
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        b->setMouseTracking(true);
        controls_[name] = b;
        buttons->addWidget(b);
        return b;
    };
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Update"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Copy to New Record"));
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("New Blank Record"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Delete"));
    ExportIt = button(QStringLiteral("ExportIt"), QStringLiteral("Export"));
    ImportIt = button(QStringLiteral("ImportIt"), QStringLiteral("Import"));
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Help"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Close"));
    root->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(ExportIt, &QPushButton::clicked, this, [this] { ExportIt_Click(); });
    connect(ImportIt, &QPushButton::clicked, this, [this] { ImportIt_Click(); });
    connect(ContestCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { ContestCombo_Click(); });
    resize(ui::toPixels(14700), ui::toPixels(10400));
}

// ---- Life cycle ----------------------------------------------------------------------

void CmdSetupF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    InitCombo();
    // Both views show the rig in the rig box, so that an Update never gives
    // one rig's rigsetup1 row another rig's name.
    FindIt();
}

void CmdSetupF::UnloadMe() { ui::unload(this); }

// ---- Views ---------------------------------------------------------------------------

platform::Database& CmdSetupF::database()
{
    if (!db_)
        db_ = rigdb::openRigDatabase(rigdb::databaseName());
    return *db_;
}

std::optional<platform::Recordset>& CmdSetupF::view(int which)
{
    return which == 1 ? data1_ : which == 3 ? data3_ : data2_;
}

platform::Recordset& CmdSetupF::openView(int which)
{
    std::optional<platform::Recordset>& rs = view(which);
    if (!rs || !rs->isOpen())
        throw platform::databaseError(platform::dberr::ObjectInvalid);
    return *rs;
}

void CmdSetupF::showRow(int which)
{
    std::optional<platform::Recordset>& rs = view(which);
    bool hasRow = false;
    quietly([&] { hasRow = rs && rs->isOpen() && rs->AbsolutePosition() >= 0; });
    for (const Bound& b : bound_) {
        if (b.view != which)
            continue;
        QVariant v;
        if (hasRow)
            quietly([&] { v = rs->field(b.column); });
        if (auto* c = qobject_cast<ui::CheckBox*>(b.widget))
            c->setValue(!conv::IsNull(v) && v.toDouble() != 0 ? 1 : 0);
        else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
            e->setText(conv::Nz(v));
            e->setCursorPosition(0); // the start of a long value shows
        }
    }
}

QVariant CmdSetupF::boxValue(const Bound& b) const
{
    if (auto* c = qobject_cast<ui::CheckBox*>(b.widget))
        return c->Value() == 1 ? -1 : 0;
    return qobject_cast<QLineEdit*>(b.widget)->text();
}

void CmdSetupF::writeBoxes(int which)
{
    for (const Bound& b : bound_)
        if (b.view == which)
            view(which)->setField(b.column, boxValue(b));
}

// ---- Operations ----------------------------------------------------------------------

void CmdSetupF::InitCombo()
{
    ContestCombo->Clear();
    quietly([this] {
        platform::Database db = rigdb::openRigDatabase(rigdb::databaseName());
        const QStringList names = rigdb::rigNames(db);
        for (const QString& n : names)
            ContestCombo->AddItem(n);
        ContestCombo->setText(names.value(0));
    });
}

void CmdSetupF::FindIt()
{
    const QString name = ContestCombo->Text();
    quietly([&] {
        data1_ = database().openDynaset(QStringLiteral("SELECT * FROM rigsetup WHERE RigName = ?"), {name});
    });
    quietly([&] {
        data3_ = database().openDynaset(QStringLiteral("SELECT * FROM rigsetup1 WHERE RigName = ?"), {name});
    });
    for (int which : {1, 3}) {
        quietly([&] {
            if (openView(which).RecordCount() > 0)
                openView(which).MoveFirst();
        });
        showRow(which);
    }
}

void CmdSetupF::SetCaps()
{
    const struct
    {
        const char* box;
        const char* caption;
    } defaults[] = {
        {"Text100", "IPO"}, {"Text101", "RFa"},    {"Text106", "Noise R"}, {"Text102", "Lock"},   {"Text104", "Brk In"},
        {"Text103", "NB"},  {"Text105", "RCV"},    {"Text107", "Proces"},  {"Text108", "Auto I"},
    };
    for (const auto& d : defaults) {
        QLineEdit* e = box(QLatin1String(d.box));
        if (e->text().isEmpty())
            e->setText(QLatin1String(d.caption));
    }
    for (int i = 0; i < 5; ++i)
        if (FF1C[size_t(i)]->text().isEmpty())
            FF1C[size_t(i)]->setText(QStringLiteral("FF%1").arg(i + 1));
}

void CmdSetupF::hideCaptionToolTips()
{
    for (int n = 109; n <= 117; ++n)
        box(QStringLiteral("Text%1").arg(n))->hide();
}

void CmdSetupF::ContestCombo_Click()
{
    SpeechEcho(QStringLiteral("Select Rig = ") + ContestCombo->Text());
    FindIt();
    SetCaps();
    hideCaptionToolTips();
}

void CmdSetupF::ContestCombo_GotFocus() { SpeechEcho(QStringLiteral("Select Rig = ") + ContestCombo->Text()); }

void CmdSetupF::copyInto(int which, const QString& table, const QString& source)
{
    const QString wholeTable = QStringLiteral("SELECT * FROM ") + table;
    quietly([&] { data2_ = database().openDynaset(wholeTable + QStringLiteral(" WHERE RigName = ?"), {source}); });
    quietly([&] { view(which) = database().openDynaset(wholeTable); });
    // The placeholder row: the one named "New Record", else a new one.
    quietly([&] {
        platform::Recordset& rs = openView(which);
        rs.FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
        if (rs.noMatch()) {
            rs.AddNew();
            rs.setField(0, NewRecordName);
            rs.Update();
            rs.setBookmark(rs.LastModified());
        } else {
            rs.Edit();
            rs.setField(0, NewRecordName);
            rs.Update();
        }
        ContestCombo->setText(NewRecordName);
    });
    // Every column of the source row but its name.
    quietly([&] {
        platform::Recordset& rs = openView(which);
        if (!data2_ || data2_->RecordCount() == 0)
            throw platform::databaseError(platform::dberr::NoCurrentRecord);
        data2_->MoveFirst();
        rs.Edit();
        try {
            const int last = std::min(rs.fieldCount() - 1, 300);
            for (int i = 1; i <= last; ++i)
                rs.setField(i, data2_->field(i));
            rs.setField(0, NewRecordName);
            rs.Update();
        } catch (const RuntimeError&) {
            rs.CancelUpdate();
            throw;
        }
    });
    quietly([&] {
        view(which) = database().openDynaset(wholeTable);
        openView(which).FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
    });
    showRow(which);
}

void CmdSetupF::Command2_Click()
{
    const QString source = ContestCombo->Text();
    copyInto(1, rigdb::RigSetup, source);
    copyInto(3, rigdb::RigSetup1, source);
    ui::msgBox(QStringLiteral("Ready for entry. Change 'New Record' to actual name of rig. Click on update after you "
                              "have entered the new information. "));
}

void CmdSetupF::blankRow(int which, const QString& table)
{
    quietly([&] { view(which) = database().openDynaset(QStringLiteral("SELECT * FROM ") + table); });
    quietly([&] {
        platform::Recordset& rs = openView(which);
        rs.FindFirst(QStringLiteral("RigName = ?"), {NewRecordName});
        if (rs.noMatch())
            rs.FindFirst(QStringLiteral("RigName IS NULL OR RigName = ''"));
        if (rs.noMatch()) {
            rs.AddNew();
            rs.Update();
            rs.setBookmark(rs.LastModified());
        } else {
            rs.Edit();
            rs.Update();
        }
    });
    showRow(which);
}

void CmdSetupF::Command5_Click()
{
    blankRow(1, rigdb::RigSetup);
    ContestCombo->setText(QString());
    blankRow(3, rigdb::RigSetup1);
    ui::msgBox(QStringLiteral("Ready for entry. Change 'New Record' to the actual rig name. Click on update after you "
                              "have entered the new information. "));
}

void CmdSetupF::Command4_Click()
{
    const QString name = RigN->text();
    QString before;
    if (view(1) && view(1)->isOpen() && view(1)->AbsolutePosition() >= 0)
        before = conv::Nz(view(1)->field(0));
    try {
        for (int which : {1, 3}) {
            platform::Recordset& rs = openView(which);
            if (rs.AbsolutePosition() >= 0)
                rs.Edit();
            else if (which == 3)
                rs.AddNew(); // a rig without a rigsetup1 row gets one
            else
                throw platform::databaseError(platform::dberr::NoCurrentRecord);
            writeBoxes(which);
            rs.setField(0, name);
            rs.Update();
        }
    } catch (const RuntimeError& e) {
        for (int which : {1, 3})
            if (view(which) && view(which)->isOpen() && view(which)->editMode() != platform::Recordset::EditMode::None)
                view(which)->CancelUpdate();
        const QString text = e.description() + QStringLiteral("  ") + QStringLiteral("RIGSETUP.MDB");
        ui::msgBox(QString::number(e.number()) + u' ' + text);
        return;
    }
    InitCombo();
    ContestCombo->setText(name);
    FindIt();
    // The rig in use takes the stored definition at once.
    if (RIGform* rig = ui::ifLoaded<RIGform>())
        rig->RigDefinitionSaved(before, name);
}

void CmdSetupF::Command3_Click()
{
    const int answer = ui::msgBox(QStringLiteral("Are you sure you want to delete this record?"),
                                  ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2,
                                  QString());
    if (answer != ui::vbYes)
        return;
    QString deleted;
    if (view(1) && view(1)->isOpen() && view(1)->AbsolutePosition() >= 0)
        deleted = conv::Nz(view(1)->field(0));
    for (int which : {1, 3})
        quietly([&] {
            platform::Recordset& rs = openView(which);
            if (rs.AbsolutePosition() >= 0)
                rs.Delete();
        });
    InitCombo();
    FindIt();
    // The rig lists of the open windows lose it.
    if (RIGform* rig = ui::ifLoaded<RIGform>(); rig && !deleted.isEmpty())
        rig->RigDefinitionSaved(deleted, QString());
}

void CmdSetupF::Command1_Click()
{
    // A stored change is in effect already: the rig window took it.
    UnloadMe();
}

void CmdSetupF::Command6_Click()
{
    const QString crlf = QStringLiteral("\r\n");
    HelpForm* help = ui::form<HelpForm>();
    help->Show();
    help->HelpText->setPlainText(
        QStringLiteral("When neither Send As HEX nor Reverse DATA is ticked, the data of a command are sent as ASCII "
                       "text. A slider runs from 255 to 0 unless a range in braces follows its command: the TS-850S "
                       "uses its notch slider as its low slope control, sent with the command SH and the range "
                       "{20-0}. The five sliders are named AF, RF, Pwr, Fil and Notch unless the slider names field "
                       "holds other names (for the TS-850S: NA NA NA SH SL). A function command that holds <F?VAL> in "
                       "place of its value lets you enter the value with a right click on the function button. The "
                       "slider words <AFGAIN>, <RFGAIN>, <NOTCH>, <FILTER> and <POWER> only say which slider supplies "
                       "the value: to make a slider control something else, change the CAT command, not the word.")
        + crlf
        + QStringLiteral("A get slider entry of the FT-857: 007C0000BB[1-2]{3/2}32") + crlf
        + QStringLiteral("1. 007C0000BB is the hex command that asks for the audio slider value.") + crlf
        + QStringLiteral("2. [1-2]: the value starts at position one and is two characters long.") + crlf
        + QStringLiteral("3. {3/2}: the reply's command starts at position three and is two characters long.") + crlf
        + QStringLiteral("4. 32 is the reply command the program waits for.") + crlf
        + QStringLiteral("Export and Import use two tab-delimited files, RIGNAME.CSV.TXT and RIGNAME1.CSV.TXT, because "
                         "the rig table was too big for one and was split in two. A file you edit by hand must be "
                         "saved in the same format, or fields lose their leading zeros."));
}

void CmdSetupF::ExportIt_Click()
{
    ExportRigNames();
    ExportRigNames1();
}

void CmdSetupF::ImportIt_Click()
{
    ImportRigNames();
    ImportRigNames1();
}
