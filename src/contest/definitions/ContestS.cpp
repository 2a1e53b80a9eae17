#include "contest/definitions/ContestS.h"

#include "interchange/cabrillo/Cabrillo.h"

#include "contest/definitions/ContestHelpTexts.h"
#include "contest/definitions/ContestRecord.h"
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "contest/definitions/SetFile.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

using platform::RuntimeError;

// What a control speaks and shows.
struct Echo
{
    QString label;   // text box and picker: the label before the value
    QString on, off; // check box and option: the two texts
    bool anyButton = false; // speaks on any mouse button, not only the right one
    bool pickerChoice = true; // a picker that also speaks on a choice
    QString tip;     // tool tip while prompts are on
};

const QStringList storeFields = {"Blank", "call",  "name",   "qth",    "date",  "time",   "hisRST", "myRST",
                                 "Band",  "Power", "Count",  "freq",   "Mode",  "NR",     "PTS",    "HisNr",
                                 "Prefix", "Info", "Cont",   "MyCall", "Info1", "Info2",  "Info3",  "Info4",
                                 "Info5", "Zone",  "CQZone", "Grid",   "County", "Pref"};
const QStringList practiceAnswers = {"5N",    "5NN",    "59",     "599",   "CQ Zone", "Power", "Entity", "Prefix",
                                     "ITU Zone", "RAC", "Grid",   "Year",  "Count",   "Time",  "RND",    "Pwr Yr",
                                     "QRP MEM", "Name", "State",  "County", "Antenna", "RST Ant"};
const QStringList qsoLineFields = {"Blank", "call",  "name",   "qth",    "date",  "time",   "hisRST", "myRST",
                                   "Band",  "Power", "Count",  "freq",   "Mode",  "NR",     "PTS",    "HisNr",
                                   "Prefix", "Info", "Cont",   "MyCall", "Info1", "Info2",  "Info3",  "Info4",
                                   "Info5", "County", "Zone",  "Grid",   "CQZone", "Pref",  "Operator"};

} // namespace

void ContestS::announce(const QString& text)
{
    if (SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text, ui::vbOKOnly);
}

// Hands the mouse and focus events of the editor's controls to its handlers.
class ContestS::Events : public QObject
{
public:
    explicit Events(ContestS& w) : QObject(&w), w_(w) {}
    std::map<QObject*, QString> names;
    std::map<QString, Echo> echoes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto it = names.find(watched);
        if (it == names.end())
            return false;
        const QString& name = it->second;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
            if (name == QLatin1String("Label1")) {
                w_.Label1_MouseDown(button);
            } else if (name == QLatin1String("ExportIt")) {
                // Export has no click: the press itself runs it.
                w_.ExportIt_MouseDown(button);
                return true;
            } else if (name == QLatin1String("ImportIt")) {
                w_.ImportIt_MouseDown(button);
            } else {
                w_.Control_MouseDown(name, button);
            }
            // A right click on a button speaks and does not press it.
            return button == 2 && qobject_cast<QPushButton*>(watched) != nullptr;
        }
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(event);
            if (name == QLatin1String("ExportIt"))
                w_.ExportIt_MouseMove();
            else if (name == QLatin1String("ImportIt"))
                w_.ImportIt_MouseMove();
            else
                w_.Control_MouseMove(name, (m->buttons() & Qt::RightButton) ? 2 : 0);
            break;
        }
        case QEvent::FocusIn:
            if (qobject_cast<QComboBox*>(watched))
                w_.Picker_Echo(name);
            break;
        case QEvent::FocusOut:
            if (name == QLatin1String("SETName"))
                w_.SETName_LostFocus();
            else if (std::find(w_.widthBoxes_.begin(), w_.widthBoxes_.end(), watched) != w_.widthBoxes_.end())
                w_.GetCount();
            break;
        default:
            break;
        }
        return false;
    }

private:
    ContestS& w_;
};

ContestS::ContestS()
{
    setObjectName(QStringLiteral("ContestS"));
    setWindowTitle(QStringLiteral("Contest Setup"));
    setAccessibleName(QStringLiteral("Contest Setup"));
    events_ = new Events(*this);
    buildControls();
}

ContestS::~ContestS()
{
    // The window still has its controls while it closes; its handlers, which
    // read members already gone by then, no longer run.
    delete events_;
    events_ = nullptr;
}

QWidget* ContestS::control(const QString& name) const
{
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

platform::Recordset* ContestS::Data1() { return data1_ ? &*data1_ : nullptr; }

void ContestS::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto register_ = [this](QWidget* w, const QString& name, const QString& caption, const Echo& echo = {}) {
        w->setObjectName(name);
        w->setAccessibleName(caption);
        controls_[name] = w;
        events_->names[w] = name;
        events_->echoes[name] = echo;
        w->installEventFilter(events_);
        w->setMouseTracking(true);
    };

    // The name at the top.
    auto* top = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Contest Name:"), this);
    register_(nameLabel, QStringLiteral("Label1"), QStringLiteral("Contest Name:"));
    ContestCombo = new ui::ComboBox(this);
    ContestCombo->setEditable(true);
    register_(ContestCombo, QStringLiteral("ContestCombo"), QStringLiteral("Contest Name:"),
              Echo{QStringLiteral("Contest Name = "), {}, {}, false, false, {}});
    nameLabel->setBuddy(ContestCombo);
    bound_.push_back({QStringLiteral("Contest"), ContestCombo});
    connect(ContestCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { ContestCombo_Click(); });
    SRC = new QLineEdit(this);
    register_(SRC, QStringLiteral("SRC"), QStringLiteral("Request"));
    SRC->hide();
    top->addWidget(nameLabel);
    top->addWidget(ContestCombo, 1);
    root->addLayout(top);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Pages"));
    root->addWidget(SSTab1, 1);
    auto page = [this](const QString& caption) {
        auto* w = new QWidget(SSTab1);
        w->setAccessibleName(caption);
        SSTab1->addTab(w, caption);
        auto* g = new QGridLayout(w);
        return g;
    };
    // A text box bound to a field.
    auto text = [&](QGridLayout* g, int row, int col, const QString& name, const QString& field,
                    const QString& caption, const Echo& echo = {}) {
        auto* e = new QLineEdit(this);
        register_(e, name, caption, echo);
        if (!field.isEmpty())
            bound_.push_back({field, e});
        if (!caption.isEmpty() && col >= 0) {
            auto* l = new QLabel(caption, this);
            l->setBuddy(e);
            g->addWidget(l, row, col);
            g->addWidget(e, row, col + 1);
        } else if (col < 0) {
            g->addWidget(e, row, -col);
        }
        return e;
    };
    auto picker = [&](QGridLayout* g, int row, int col, const QString& name, const QString& field,
                      const QString& caption, const QStringList& items, const Echo& echo = {}) {
        auto* c = new ui::ComboBox(this);
        c->setEditable(true);
        for (const QString& i : items)
            c->AddItem(i);
        c->setText(QString());
        register_(c, name, caption, echo);
        bound_.push_back({field, c});
        g->addWidget(c, row, col);
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, name](int) {
            if (events_->echoes[name].pickerChoice)
                Picker_Echo(name);
        });
        return c;
    };
    auto check = [&](QGridLayout* g, int row, int col, const QString& name, const QString& field,
                     const QString& caption, const Echo& echo = {}) {
        auto* c = new ui::CheckBox(caption, this);
        register_(c, name, caption, echo);
        if (!field.isEmpty())
            bound_.push_back({field, c});
        g->addWidget(c, row, col);
        return c;
    };
    auto button = [&](QGridLayout* g, int row, int col, const QString& name, const QString& caption,
                      const QString& spoken = QString()) {
        auto* b = new QPushButton(caption, this);
        register_(b, name, caption, Echo{spoken, {}, {}, false, true, {}});
        g->addWidget(b, row, col);
        if (!contest::helpText(name).isEmpty())
            connect(b, &QPushButton::clicked, this, [this, name] { HelpButton_Click(name); });
        return b;
    };
    auto onOff = [](const QString& words, const QString& tip = QString()) {
        return Echo{{}, words + QStringLiteral(" on"), words + QStringLiteral(" off"), false, true, tip};
    };

    // Page "Column Setup".
    {
        QGridLayout* g = page(QStringLiteral("Column Setup"));
        g->addWidget(new QLabel(QStringLiteral("Column Label             Store exchange in Field                Practice Response"), this), 0, 1, 1, 3);
        const struct
        {
            const char* col;
            const char* labelCtl;
            const char* storeCtl;
            const char* practiceCtl;
            const char* includeCtl;
            const char* practiceSpoken;
        } rows[] = {{"7", "Col7Label", "Combo16", "Combo17", "Check3", "Column 7. practice response = "},
                    {"10", "Col10Label", "Combo19", "Combo18", "Check4", "Column 10. practice response = "},
                    {"11", "Text1", "Combo20", "Combo26", "Check5", "Column 11. practice response = "},
                    {"12", "Text22", "Combo28", "Combo29", "Check34", nullptr}};
        int r = 1;
        for (const auto& row : rows) {
            const QString n = QLatin1String(row.col);
            const bool spoken = n != QLatin1String("12");
            g->addWidget(new QLabel(QStringLiteral("Column %1:").arg(n), this), r, 0);
            auto* l = text(g, r, -1, QLatin1String(row.labelCtl), QStringLiteral("Col%1Label").arg(n),
                           QStringLiteral("Column %1 heading").arg(n),
                           spoken ? Echo{QStringLiteral("Column %1 heading = ").arg(n), {}, {}, false, true,
                                         QStringLiteral("Enter any Label. Will show at top of column")}
                                  : Echo{});
            (void)l;
            picker(g, r, 2, QLatin1String(row.storeCtl), QStringLiteral("Col%1Field").arg(n),
                   QStringLiteral("Column %1 store field").arg(n), storeFields,
                   spoken ? Echo{QStringLiteral("Column %1. store data in field ").arg(n), {}, {}, false, true, {}}
                          : Echo{});
            const int practiceNumber = r; // Practice1 to Practice4
            picker(g, r, 3, QLatin1String(row.practiceCtl), QStringLiteral("Practice%1").arg(practiceNumber),
                   QStringLiteral("Column %1 practice response").arg(n), practiceAnswers,
                   row.practiceSpoken ? Echo{QLatin1String(row.practiceSpoken), {}, {}, false, true, {}} : Echo{});
            check(g, 5 + (r - 1) / 2, (r - 1) % 2, QLatin1String(row.includeCtl), QStringLiteral("Col%1A").arg(n),
                  QStringLiteral("Include %1").arg(n),
                  spoken ? Echo{{}, QStringLiteral("Include column %1 on").arg(n),
                                QStringLiteral("Include column %1 off").arg(n), false, true,
                                QStringLiteral("Column %1 will contain contest data").arg(n)}
                         : Echo{});
            ++r;
        }
        text(g, 7, 0, QStringLiteral("Text63"), QStringLiteral("AdvanceCol"), QStringLiteral("Advance Col:"),
             Echo{QStringLiteral("Advance Column = "), {}, {}, false, true,
                  QStringLiteral("Advance to next row after this columns has been entered")});
        text(g, 8, 0, QStringLiteral("Text64"), QStringLiteral("DXRnd"), QStringLiteral("Percentage of responses as non DX"),
             Echo{QStringLiteral("Percentage of responses as non D X = "), {}, {}, false, true,
                  QStringLiteral("Used in practice mode")});
        g->addWidget(new QLabel(QStringLiteral("Enter a number between 0 and 100\n0 = All DX   100 = All from dat file"), this), 8, 2, 1, 2);
        text(g, 9, 0, QStringLiteral("URL"), QStringLiteral("URL"), QStringLiteral("Contest Web Page"),
             Echo{QStringLiteral("Contest U R L = "), {}, {}, false, true, {}});
        auto* browser = button(g, 9, 2, QStringLiteral("Command8"), QStringLiteral("Open Browser"));
        connect(browser, &QPushButton::clicked, this, [this] { Command8_Click(); });
        Check35[0] = check(g, 10, 0, QStringLiteral("Check35_0"), QStringLiteral("AUTORst"), QStringLiteral("Trun Off AUTO RST"));
        Check35[1] = check(g, 10, 1, QStringLiteral("Check35_1"), QString(), QStringLiteral("Testing Complete"));
        button(g, 11, 0, QStringLiteral("Command7"), QStringLiteral("Quick Help"));
        button(g, 11, 1, QStringLiteral("Command21"), QStringLiteral("DB Assignments"));
    }

    // Page " Options".
    {
        QGridLayout* g = page(QStringLiteral(" Options"));
        g->addWidget(new QLabel(QStringLiteral("  HF VHF"), this), 0, 0);
        const char* bands[] = {"160 M 50MH", "80 M 144MH", "40 M 222MH", "20 M 432 MH", "15 M 902MH 1296MH", "10 M 2.3GH"};
        const char* spokenBands[] = {"160", "80", "40", "20", "15", "10"};
        const char* suffix[] = {"", "8", "4", "2", "5", "0"};
        for (int c = 0; c < 6; ++c)
            g->addWidget(new QLabel(QLatin1String(bands[c]), this), 0, 2 + c);
        const struct
        {
            const char* label;
            const char* stem;
            const char* mulCtl;
            const char* mulField;
            const char* spokenRow;
            const char* mulOn;
            const char* modeLabel;
            const char* ctls[6];
        } rows[] = {
            {"Different Continent/Z/G:", "QSOPoints", "Check28", "DCisMult", "Different continent",
             "Different continent multiplier", "Phone *", {"QSOPoints", "Text37", "Text40", "Text43", "Text46", "Text49"}},
            {"My Continent My C/Z/G:", "NAPoints", "Check29", "SCSCisMult", "My continent my country",
             "My continent my country multiplier", "CW *", {"NAPoints", "Text38", "Text41", "Text44", "Text47", "Text50"}},
            {"My Continent Diff C/Z/G:", "VEPoints", "Check30", "SCDCisMult", "My continent different country",
             "My continent different country", "Data *", {"VEPoints", "Text39", "Text42", "Text45", "Text48", "Text51"}},
            {"Member:", "QSOPointsSC", "Check31", "SPisMult", "Member", "Member is multiplier", "/N or /T",
             {"Text57", "Text56", "Text55", "Text54", "Text53", "Text52"}},
        };
        int r = 1;
        for (const auto& row : rows) {
            check(g, r, 0, QLatin1String(row.mulCtl), QLatin1String(row.mulField), QStringLiteral("Mul"),
                  Echo{{}, QLatin1String(row.mulOn) + QStringLiteral(" on"), QLatin1String(row.mulOn) + QStringLiteral(" off"),
                       false, true, QStringLiteral("Check if this column is a multiplier")});
            g->addWidget(new QLabel(QLatin1String(row.label), this), r, 1);
            for (int c = 0; c < 6; ++c)
                text(g, r, -(2 + c), QLatin1String(row.ctls[c]), QLatin1String(row.stem) + QLatin1String(suffix[c]),
                     QLatin1String(row.label) + QLatin1Char(' ') + QLatin1String(bands[c]),
                     Echo{QLatin1String(row.spokenRow) + QLatin1Char(' ') + QLatin1String(spokenBands[c])
                              + QStringLiteral(" meters = "),
                          {}, {}, false, true, {}});
            g->addWidget(new QLabel(QLatin1String(row.modeLabel), this), r, 9);
            ++r;
        }
        check(g, 0, 9, QStringLiteral("Check8"), QStringLiteral("TMode"), QStringLiteral("Mode"),
              Echo{{}, QStringLiteral("Mode on"), QStringLiteral("Mode off"), false, true,
                   QStringLiteral("Check here if points are given for mode instead of location")});
        g->addWidget(new QLabel(QStringLiteral("* Apply to contests that have MODE selected"), this), 5, 7, 1, 3);
        // The switches below the points grid have a grid of their own: their
        // long captions would otherwise widen the grid's band columns and the
        // window past a laptop's screen.
        auto* lower = new QGridLayout;
        g->addLayout(lower, 6, 0, 1, 10);
        check(lower, 6, 0, QStringLiteral("SpintMode"), QStringLiteral("SprintMode"), QStringLiteral("Sprint Mode"),
              onOff(QStringLiteral("Sprint mode")));
        text(lower, 6, 1, QStringLiteral("PutCell"), QStringLiteral("PutCell"), QStringLiteral("Put Prefix in Col :"),
             Echo{QStringLiteral("Put prefix in cell = "), {}, {}, false, true,
                  QStringLiteral("Valid entries are 7,10,11 or 15-20")});
        lower->addWidget(new QLabel(QStringLiteral("7,10-12 ,15 - 19,33"), this), 6, 3);
        check(lower, 7, 0, QStringLiteral("Check19"), QStringLiteral("UseEntity"), QStringLiteral("Use Entity For Prefix"),
              onOff(QStringLiteral("Use entity for prefix"),
                    QStringLiteral("Check if entity is prefix. I.E. OH for ohio, EA for Spain")));
        check(lower, 7, 1, QStringLiteral("Check1"), QStringLiteral("UseK"), QStringLiteral("Use K for US Prefix"),
              onOff(QStringLiteral("Use K for U S prefix"), QStringLiteral("Check here if Prefix is not sent in contest for USA")));
        check(lower, 7, 2, QStringLiteral("Check27"), QStringLiteral("UseVe"), QStringLiteral("Use V For VE Prefix"),
              onOff(QStringLiteral("Use V for V E prefix"),
                    QStringLiteral("Check here if Prefix is not sent in contest for Canada")));
        SETName = text(lower, 8, 0, QStringLiteral("SETName"), QStringLiteral("SET"),
                       QStringLiteral("SET Name:                                          max 7 chr"),
                       Echo{QStringLiteral("Set name = "), {}, {}, false, true,
                            QStringLiteral("Setup name. Can use an existing ????.set file")});
        DatName = text(lower, 8, 2, QStringLiteral("DatName"), QStringLiteral("DAT"), QStringLiteral("DAT Name:"),
                       Echo{QStringLiteral("Dat name = "), {}, {}, false, true,
                            QStringLiteral("Typical entries are STATES or ALLPREF etc. Look at STATES.DAT")});
        check(lower, 9, 0, QStringLiteral("Check6"), QStringLiteral("IgnoreBand"), QStringLiteral("Dupe Ignore Band"),
              onOff(QStringLiteral("Dupe ignore band")));
        check(lower, 9, 1, QStringLiteral("Check11"), QStringLiteral("UseCQTable"), QStringLiteral("Use CQZone.CSV Table for points"),
              onOff(QStringLiteral("Use c q zone.csv for points")));
        check(lower, 9, 2, QStringLiteral("Check12"), QStringLiteral("QSOMult"), QStringLiteral("QSO Points are Continent Multipliers"),
              onOff(QStringLiteral("Q S O points are continent multipliers")));
        check(lower, 10, 0, QStringLiteral("Check21"), QStringLiteral("UseMember"), QStringLiteral("Use Member Column for Multiplier"));
        Text66 = text(lower, 11, 0, QStringLiteral("Text66"), QStringLiteral("Member"),
                      QStringLiteral("Comma seperated list is for MEMBER multiplier"),
                      Echo{QStringLiteral("Comma seperated list = "), {}, {}, false, true,
                           QStringLiteral("Comma seperated list is for MEMBER multiplier")});
        auto* memberFrame = new QGroupBox(QStringLiteral("Member List"), this);
        auto* mf = new QHBoxLayout(memberFrame);
        Option1 = new QRadioButton(QStringLiteral("Equal To"), memberFrame);
        Option2 = new QRadioButton(QStringLiteral("Contains"), memberFrame);
        register_(Option1, QStringLiteral("Option1"), QStringLiteral("Equal To"), onOff(QStringLiteral("Equal to")));
        register_(Option2, QStringLiteral("Option2"), QStringLiteral("Contains"), onOff(QStringLiteral("Contains")));
        Option1->setChecked(true);
        mf->addWidget(Option1);
        mf->addWidget(Option2);
        lower->addWidget(memberFrame, 12, 0, 1, 3);
        check(lower, 13, 0, QStringLiteral("Check24"), QStringLiteral("MemberIsCountry"), QStringLiteral("Member is Prefix/Info"),
              onOff(QStringLiteral("Member is prefix / info")));
        check(lower, 13, 1, QStringLiteral("Check25"), QStringLiteral("MemberIsCall"), QStringLiteral("Member is Call Sign"),
              onOff(QStringLiteral("Member is call sign")));
        check(lower, 13, 2, QStringLiteral("Check26"), QStringLiteral("MemberIsEntity"), QStringLiteral("Member is Entity"),
              onOff(QStringLiteral("Member is entity")));
        check(lower, 13, 3, QStringLiteral("Check23"), QStringLiteral("OnlyContinent"), QStringLiteral("Member is Continent  "),
              onOff(QStringLiteral("Member is Continent")));
        button(lower, 14, 0, QStringLiteral("Command9"), QStringLiteral("Quick Help"));
    }

    // Page "Cabrillo File Format".
    {
        QGridLayout* g = page(QStringLiteral("Cabrillo File Format"));
        g->addWidget(new QLabel(QStringLiteral("Column    Field Name                      Col Width         Column         Filed Name               Col Width"), this), 0, 0, 1, 6);
        const char* combos[] = {"Combo1",  "Combo2",  "Combo3",  "Combo4",  "Combo5",  "Combo6",  "Combo7",
                                "Combo8",  "Combo9",  "Combo10", "Combo11", "Combo12", "Combo13", "Combo14",
                                "Combo15", "Combo25", "Combo24", "Combo23", "Combo22", "Combo21"};
        const char* widths[] = {"Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",  "Text8",
                                "Text9",  "Text10", "Text11", "Text12", "Text13", "Text14", "Text15",
                                "Text16", "Text62", "Text61", "Text60", "Text59", "Text58"};
        for (int i = 0; i < 20; ++i) {
            const int n = i + 1;
            const int row = 1 + i % 10;
            const int col = i < 10 ? 0 : 3;
            g->addWidget(new QLabel(QString::number(n), this), row, col);
            Echo e{QStringLiteral("Column %1 field name ").arg(n), {}, {}, false, n != 11 && n != 14, {}};
            picker(g, row, col + 1, QLatin1String(combos[i]), QStringLiteral("Out%1").arg(n),
                   QStringLiteral("Column %1 field name").arg(n), qsoLineFields, e);
            widthBoxes_.push_back(text(g, row, -(col + 2), QLatin1String(widths[i]), QStringLiteral("%1Len").arg(n),
                                       QStringLiteral("Column %1 width").arg(n),
                                       Echo{QStringLiteral("Column %1 width = ").arg(n), {}, {}, false, true, {}}));
        }
        Text17 = text(g, 11, 0, QStringLiteral("Text17"), QStringLiteral("NumCols"), QStringLiteral("Number of Columns"),
                      Echo{QStringLiteral("Number of columns = "), {}, {}, false, true, {}});
        button(g, 12, 0, QStringLiteral("Command4"), QStringLiteral("Quick Help"), QStringLiteral("Quick Help"));
    }

    // Page "Cabrillo Header".
    {
        QGridLayout* g = page(QStringLiteral("Cabrillo Header"));
        auto header = [&](int row, const QString& ctl, const QString& field, const QString& caption,
                          const QStringList& items, const QString& sample, const Echo& echo = {}) {
            g->addWidget(new QLabel(caption, this), row, 0);
            if (items.isEmpty())
                text(g, row, -1, ctl, field, caption, echo);
            else
                picker(g, row, 1, ctl, field, caption, items, echo);
            if (!sample.isEmpty()) {
                QPushButton* b = button(g, row, 2, sample, QStringLiteral("Samples"),
                                        sample == QLatin1String("Command6") ? QStringLiteral("Samples") : QString());
                if (sample == QLatin1String("Command13"))
                    connect(b, &QPushButton::clicked, this, [this] { Command13_Click(); });
            }
        };
        header(0, QStringLiteral("Text18"), QStringLiteral("CallSign"), QStringLiteral("OPERATOR"),
               {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}, {});
        header(1, QStringLiteral("ARRL_SECTION"), QStringLiteral("ARRLSECTION"), QStringLiteral("ARRL-SECTION*"), {},
               QStringLiteral("Command13"), Echo{QStringLiteral("A R R L section = "), {}, {}, false, true, {}});
        header(2, QStringLiteral("Text19"), QStringLiteral("Category"), QStringLiteral("BAND"),
               {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M", "222", "432", "902", "1.2G", "2.3G",
                "3.4G", "5.7G", "10G", "24G", "47G", "75G", "119G", "142G", "241G", "LIGHT"},
               QStringLiteral("Command6"));
        header(3, QStringLiteral("Text20"), QStringLiteral("CategoryAssisted"), QStringLiteral("CATEGORY-ASSISTED*"),
               {"ASSISTED", "NON-ASSISTED"}, QStringLiteral("Command14"));
        header(4, QStringLiteral("Text21"), QStringLiteral("CategoryDxpedition"), QStringLiteral("CATEGORY-STATION"),
               {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPITITION", "HQ", "SCHOOL"}, QStringLiteral("Command15"));
        header(5, QStringLiteral("Combo27"), QStringLiteral("CategoryOverlay"), QStringLiteral("CATEGORY-POWER"),
               {"HIGH", "LOW", "QRP", "MEDIUM"}, QStringLiteral("Command20"),
               Echo{QStringLiteral("Category Overlay = "), {}, {}, false, true, {}});
        header(6, QStringLiteral("Text23"), QStringLiteral("CategoryTime"), QStringLiteral("CATEGORY-MODE"),
               {"CW", "SSB", "RTTY", "PSK", "MIXED", "DIGITAL", "MIXED-DIG"}, QStringLiteral("Command16"));
        header(7, QStringLiteral("Text24"), QStringLiteral("Club"), QStringLiteral("CLUB"), {}, QStringLiteral("Command17"),
               Echo{QStringLiteral("Club = "), {}, {}, false, true, {}});
        header(8, QStringLiteral("Text26"), QStringLiteral("ContestName"), QStringLiteral("CONTEST*"), {},
               QStringLiteral("Command18"), Echo{QStringLiteral("Con test = "), {}, {}, false, true, {}});
        header(9, QStringLiteral("Text25"), QStringLiteral("IotaIslandName"), QStringLiteral("TRANSMITTER"),
               {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}, QStringLiteral("Command19"));
        g->addWidget(new QLabel(QStringLiteral("* These fileds should not be blank in all contests"), this), 10, 0, 1, 3);
        button(g, 11, 0, QStringLiteral("Command11"), QStringLiteral("Quick Help"));
    }

    // Page "Carbrillo 2".
    {
        QGridLayout* g = page(QStringLiteral("Carbrillo 2"));
        text(g, 0, 0, QStringLiteral("Text27"), QStringLiteral("Name"), QStringLiteral("Name"),
             Echo{QStringLiteral("Name = "), {}, {}, false, true, {}});
        for (int i = 1; i <= 4; ++i)
            text(g, i, 0, QStringLiteral("Text%1").arg(27 + i), QStringLiteral("Address%1").arg(i), QStringLiteral("Address"),
                 Echo{QStringLiteral("Address %1 = ").arg(i), {}, {}, false, true, {}});
        text(g, 5, 0, QStringLiteral("Text32"), QStringLiteral("Operators"), QStringLiteral("Operator"),
             Echo{QStringLiteral("Operator = "), {}, {}, false, true, {}});
        const char* soap[] = {"Soapbox1", "SoapBox2", "SoapBox3", "SoapBox4"};
        for (int i = 0; i < 4; ++i)
            text(g, 6 + i, 0, QStringLiteral("Text%1").arg(33 + i), QLatin1String(soap[i]), QStringLiteral("Soapbox"),
                 Echo{QStringLiteral("Soap box %1 = ").arg(i + 1), {}, {}, false, true, {}});
        button(g, 10, 0, QStringLiteral("Command12"), QStringLiteral("Quick Help"));
    }

    // Page "Multipliers".
    {
        QGridLayout* g = page(QStringLiteral("Multipliers"));
        const struct
        {
            const char* ctl;
            const char* field;
            const char* caption;
            const char* words;
            bool anyButton;
        } kinds[] = {
            {"DXPrefix", "DXPrefixCB", "DX Entity", "D X entity", false},
            {"USAPrefix", "USAPrefixCB", "USA Entity", "U S A entity", false},
            {"VEProv", "VEProv", "VE Entity", "V E entity", false},
            {"ALLPrefix", "ALLPrefixCB", "ALL Prefix ", "All prefix", false},
            {"County", "CountyCB", "County", "County", true},
            {"CPrefix", "CPrefixCB", "Continent", "Continent", true},
            {"CQZone", "CQZoneCB", "CQ Zone", "C Q zone", true},
            {"ITUZone", "ITUZoneCB", "ITU Zone", "I T U zone", false},
            {"Grid", "GridCB", "Grid (VHS)", "Grid V H S", false},
            {"Check33", "GridHF", "Grid (HF)", "Grid H F", false},
            {"Check2", "ARRLRAC", "ARRL/RAC", "A R R L / RAC", false},
            {"PowerCB", "PowerM", "Power", "Power", false},
            {"Check14", "JACall", "JA Call Area", "J A call area", false},
            {"Check15", "VECall", "VE Call Area", "V E call area", false},
            {"Check16", "VKCall", "VK Call Area", "V K call area", false},
            {"Check17", "WCall", "W Call Area", "W call area", false},
            {"Check18", "ZLCall", "ZL Call Area", "Z L call area", false},
            {"Check9", "RAArea", "R-150-S ", "R A call area", false},
            {"FirstC", "FirstCountry", "First Contact in Country", "First contact in country", false},
            {"Check32", "FirstW", "First W/VE/VK/JA", "First W, V E, V K,J A", false},
            {"MTMobile", "MTMobileCB", "Maritime Mobile / ITU Region", "Maritime mobile / I T U region", false},
            {"USAState", "USAStateCB", "Value stored in info4", "U S A state only", false},
            {"Check7", "Each_Band", "Multiplier on each band", "Recount on each band", false},
            {"Check10", "PerMode", "New Multt for each mode", "Recount for each mode", false},
            {"Check13", "TotalQSOs", "Use Total QSO's as Multiplier", "Use total Q S O's as multiplier", false},
            {"Check20", "MYCounty", "This is my County Region Contest", "This is my county region contest", false},
            {"Check22", "NoMult", "Use Raw Score (No Multipliers)", "Use raw score no multipliers", false},
            {"SumMul", "SumMult", "Sum multipliers first", "Sum multipliers first", false},
        };
        int i = 0;
        for (const auto& k : kinds) {
            Echo e = onOff(QLatin1String(k.words));
            e.anyButton = k.anyButton;
            if (QLatin1String(k.ctl) == QLatin1String("CQZone"))
                e.off = QStringLiteral("C Q zpme off");
            auto* c = check(g, i / 3, i % 3, QLatin1String(k.ctl), QLatin1String(k.field), QLatin1String(k.caption), e);
            if (QLatin1String(k.ctl) == QLatin1String("Check7"))
                Check7 = c;
            ++i;
        }
        const int row = i / 3 + 1;
        Check35[2] = check(g, row, 0, QStringLiteral("Check35_2"), QString(), QStringLiteral("Points Only on each band"));
        KVEHIKL = check(g, row, 1, QStringLiteral("KVEHIKL"), QString(), QStringLiteral("K/VE/HI/KL are also Multipliers"));
        CopyExchange = check(g, row, 2, QStringLiteral("CopyExchange"), QString(), QStringLiteral("Copy exchange from band to band"));
        g->addWidget(new QLabel(QStringLiteral("Power  Multiplier"), this), row + 1, 0);
        text(g, row + 2, 0, QStringLiteral("PLow"), QStringLiteral("PowerLow"), QStringLiteral("Low"),
             Echo{QStringLiteral("Power multiplier low = "), {}, {}, false, true, {}});
        text(g, row + 3, 0, QStringLiteral("PMed"), QStringLiteral("PowerMed"), QStringLiteral("Med"),
             Echo{QStringLiteral("Power multiplier medium = "), {}, {}, false, true, {}});
        text(g, row + 4, 0, QStringLiteral("PHigh"), QStringLiteral("PowerHigh"), QStringLiteral("High"),
             Echo{QStringLiteral("Power multiplier high = "), {}, {}, false, true, {}});
        text(g, row + 5, 0, QStringLiteral("Text65"), QStringLiteral("NTMult"), QStringLiteral("Novice/Tech Multiplier"),
             Echo{QStringLiteral("Novice / tech multiplier = "), {}, {}, false, true, {}});
        button(g, row + 6, 0, QStringLiteral("Command10"), QStringLiteral("Quick Help"));
    }
    for (const auto& [index, box] : Check35)
        connect(box, &ui::CheckBox::Click, this, [this, index = index] { Check35_Click(index); });
    connect(CopyExchange, &ui::CheckBox::Click, this, [this] { CopyExchange_Click(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });

    // The buttons at the bottom.
    auto* buttons = new QGridLayout;
    Command1 = button(buttons, 0, 0, QStringLiteral("Command1"), QStringLiteral("Update"), QStringLiteral("Update"));
    Command2 = button(buttons, 0, 1, QStringLiteral("Command2"), QStringLiteral("Close"), QStringLiteral("Close"));
    Command3 = button(buttons, 0, 2, QStringLiteral("Command3"), QStringLiteral("Delete"), QStringLiteral("Delete"));
    Srch = button(buttons, 0, 3, QStringLiteral("Srch"), QStringLiteral("New Blank Contest"), QStringLiteral("New blank con test"));
    Command5 = button(buttons, 0, 4, QStringLiteral("Command5"), QStringLiteral("Copy To New Contest"),
                      QStringLiteral("Copy to new contest"));
    ImportIt = button(buttons, 0, 5, QStringLiteral("ImportIt"), QStringLiteral("Import"));
    ExportIt = button(buttons, 0, 6, QStringLiteral("ExportIt"), QStringLiteral("Export"));
    root->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Srch, &QPushButton::clicked, this, [this] { Srch_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(ImportIt, &QPushButton::clicked, this, [this] { ImportIt_Click(); });
}

// ---- Life cycle ------------------------------------------------------------------

void ContestS::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    InitCombo();
    try {
        openAll();
        if (data1_->RecordCount() > 0)
            data1_->MoveFirst();
        showRecord();
    } catch (const RuntimeError&) {
    }
}

void ContestS::Form_Activate()
{
    const QString request = SRC->text();
    if (request != QLatin1String("LOOKUP") && request != QLatin1String("New Contest")) {
        if (!FirstLoadDone) {
            FirstLoadDone = true;
            FindIt();
        }
        return;
    }
    ContestCombo->setText(ui::form<Kestrion>()->ContestCombo->Text());
    FindIt();
    if (request == QLatin1String("LOOKUP")) {
        SRC->clear();
        return;
    }
    showNewLogContestName();
    SSTab1->setCurrentIndex(3);
    if (DisplayPrompts && !SetupHintShown) {
        if (ui::form<Kestrion>()->ContestCombo->Text().toUpper().contains(QLatin1String("SPDX")))
            ui::msgBox(QStringLiteral("If you are in Poland change the points on the options tab for members from 10 "
                                      "points to 2 points, update, then restart QVK"));
        announce(QStringLiteral("Check the following information and change if necessary. Click Update when complete."));
        SetupHintShown = true;
    }
}

void ContestS::Form_Unload(int& cancel)
{
    (void)cancel;
    NewRecordStarted = false;
    FirstLoadDone = false;
    CreateSet();
    Kestrion* main = ui::form<Kestrion>();
    main->RefreshCombo(QString());
    Module1::WaitSeconds(1);
    if (SRC->text() != QLatin1String("New Contest")) {
        data1_.reset();
        data2_.reset();
        db_.reset();
        return;
    }
    NewContestPending = kTrue;
    Hide();
    SET = SETName->text();
    QString list = DatName->text() + QStringLiteral(".DAT");
    main->GetState(list);
    if (DisplayPrompts) {
        announce(QStringLiteral("NOTE: Be sure to click the save button any time you change the contents of the "
                                "function keys."));
        KeyerHintPending = kTrue;
    }
    // The new log is worked on the Contest Log page: its entry screen comes
    // back with the new contest's columns and messages (the mode was
    // answered when the log was made).
    main->SSTab1->setCurrentIndex(2);
    main->ContSetup(QString());
    data1_.reset();
    data2_.reset();
    db_.reset();
}

void ContestS::UnloadMe() { ui::unload(this); }

// ---- Record sources ----------------------------------------------------------------

void ContestS::openAll()
{
    if (!db_)
        db_ = contest::openContestDatabase(contest::contestDatabaseName(), true);
    data1_ = db_->openDynaset(QStringLiteral("SELECT * FROM Contest"));
}

void ContestS::openNamed(std::optional<platform::Recordset>& rs, const QString& name)
{
    if (!db_)
        db_ = contest::openContestDatabase(contest::contestDatabaseName(), true);
    rs = db_->openDynaset(QStringLiteral("SELECT * FROM Contest WHERE Contest = ?"), {name});
}

QString ContestS::textOf(const QWidget* w) const
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const ui::ComboBox*>(w))
        return c->Text();
    return QString();
}

void ContestS::showRecord()
{
    shownContestName_.clear();
    if (!data1_ || data1_->eof() || data1_->bof() || data1_->AbsolutePosition() < 0)
        return;
    for (const Bound& b : bound_) {
        QVariant v;
        try {
            v = data1_->field(b.field);
        } catch (const RuntimeError&) {
            continue;
        }
        if (auto* c = qobject_cast<ui::CheckBox*>(b.widget))
            c->setValue(!conv::IsNull(v) && v.toBool() ? 1 : 0);
        else if (auto* e = qobject_cast<QLineEdit*>(b.widget))
            e->setText(conv::Nz(v));
        else if (auto* combo = qobject_cast<ui::ComboBox*>(b.widget))
            combo->setText(conv::Nz(v));
    }
    Data1_Reposition();
}

void ContestS::showNewLogContestName()
{
    shownContestName_.clear();
    auto* box = qobject_cast<QLineEdit*>(control(QStringLiteral("Text26")));
    if (!box || NewLogMode.isEmpty())
        return;
    cabrillo::ModeCounts counts;
    counts.add(cabrillo::modeValue(NewLogMode, QString()));
    const QString shown = cabrillo::contestIdentifier(box->text(), counts);
    if (shown == box->text())
        return;
    storedContestName_ = box->text();
    shownContestName_ = shown;
    box->setText(shown);
}

void ContestS::writeBoundControls()
{
    for (const Bound& b : bound_) {
        const int pos = contest::contestFieldPosition(b.field);
        const contest::FieldKind kind = pos >= 0 ? contest::contestFields()[pos].kind : contest::FieldKind::Text;
        QVariant v;
        if (auto* c = qobject_cast<ui::CheckBox*>(b.widget)) {
            v = c->Value() == 1;
        } else if (!shownContestName_.isEmpty() && b.field == QLatin1String("ContestName") &&
                   textOf(b.widget) == shownContestName_) {
            // The name of the new log's mode stands for the record's own.
            v = storedContestName_;
        } else {
            const QString t = textOf(b.widget);
            if ((kind == contest::FieldKind::Number || kind == contest::FieldKind::Whole) && t.trimmed().isEmpty())
                v = QVariant(); // a blank number is stored as no value
            else
                v = t;
        }
        data1_->setField(b.field, v);
    }
}

void ContestS::Data1_Reposition()
{
    if (!data1_ || data1_->eof())
        return;
    try {
        const QVariant v = data1_->field(QStringLiteral("User5"));
        if (!conv::IsNull(v))
            User5 = v.toString();
    } catch (const RuntimeError&) {
    }
    CopyExchange->setValue(User5 == QLatin1String("True") ? 1 : 0);
}

// ---- Operations --------------------------------------------------------------------

void ContestS::InitCombo(const QString& text)
{
    (void)text;
    ContestCombo->Clear();
    try {
        platform::Database db = contest::openContestDatabase(contest::contestDatabaseName(), true);
        const QStringList names = contest::contestNames(db);
        for (const QString& n : names)
            ContestCombo->AddItem(n);
        if (!names.isEmpty())
            ContestCombo->setText(names.first());
    } catch (const RuntimeError&) {
    }
}

void ContestS::FindIt(const QString& text)
{
    (void)text;
    if (ContestCombo->Text().isEmpty())
        return;
    try {
        openNamed(data1_, ContestCombo->Text().trimmed());
        if (data1_->RecordCount() == 0)
            throw RuntimeError(platform::dberr::NoCurrentRecord, QStringLiteral("No current record."));
        data1_->MoveFirst();
        showRecord();
        const bool contains = data1_->field(QStringLiteral("MContains")).toBool();
        Option2->setChecked(contains);
        Option1->setChecked(!contains);
        KVEHIKL->setValue(conv::Nz(data1_->field(QStringLiteral("User4"))) == QLatin1String("True") ? 1 : 0);
        Check35[1]->setValue(conv::Nz(data1_->field(QStringLiteral("User3"))) == QLatin1String("True") ? 1 : 0);
        Check35[2]->setValue(conv::Nz(data1_->field(QStringLiteral("User2"))) == QLatin1String("True") ? 1 : 0);
    } catch (const RuntimeError&) {
        ui::msgBox(QStringLiteral("Had trouble finding the contest. It is possible the name of the contest is your .SET "
                                  "file is incorrect. "));
    }
}

void ContestS::GetCount(const QString& text)
{
    (void)text;
    QStringList widths;
    for (QLineEdit* box : widthBoxes_)
        widths << box->text();
    Text17->setText(QString::number(contest::columnCount(widths)));
}

void ContestS::SaveAll()
{
    Text66->setText(Text66->text().isEmpty() ? QStringLiteral(" ") : Text66->text());
    static const char* const points[] = {"QSOPoints", "Text37", "Text40", "Text43", "Text46", "Text49",
                                         "NAPoints",  "Text38", "Text41", "Text44", "Text47", "Text50",
                                         "VEPoints",  "Text39", "Text42", "Text45", "Text48", "Text51",
                                         "Text57",    "Text56", "Text55", "Text54", "Text53", "Text52"};
    for (const char* p : points)
        if (auto* e = qobject_cast<QLineEdit*>(control(QLatin1String(p))); e && e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    bool written = false;
    try {
        if (!data1_ || data1_->AbsolutePosition() < 0)
            throw RuntimeError(platform::dberr::NoCurrentRecord, QStringLiteral("No current record."));
        data1_->Edit();
        data1_->setField(QStringLiteral("User5"), User5);
        data1_->setField(QStringLiteral("User4"), KVEHIKL->Value() == 1 ? QStringLiteral("True") : QString());
        if (SETName->text().isEmpty())
            SETName->setText(contest::setNameFromContestName(ContestCombo->Text()));
        data1_->setField(QStringLiteral("MContains"), Option2->isChecked());
        data1_->setField(QStringLiteral("User3"), Check35[1]->Value() == 1 ? QStringLiteral("True") : QString());
        data1_->setField(QStringLiteral("User2"), Check35[2]->Value() == 1 ? QStringLiteral("True") : QString());
        writeBoundControls();
        data1_->Update();
        written = true;
        if (NewContestPending) {
            ui::unload<InpScreen>();
            Kestrion* main = ui::form<Kestrion>();
            main->EntryScreenOn = true;
            main->ESCreen->setChecked(true);
            ui::form<InpScreen>()->Show();
            main->ContSetup(QString());
            UnloadMe();
        }
    } catch (const RuntimeError& e) {
        if (!written && data1_)
            data1_->CancelUpdate();
        announce(QStringLiteral("Unable to update. error 21 ") + e.description());
    }
}

void ContestS::CreateSet(const QString& text)
{
    (void)text;
    const QString cwTemplate = setfile::cwTemplateName();
    const QString phoneTemplate = setfile::phoneTemplateName();
    if (!platform::existsNoCase(cwTemplate) || !platform::existsNoCase(phoneTemplate) || ContestCombo->Text().isEmpty())
        return;
    const QString base = SETName->text();
    try {
        for (const auto& [suffix, templ] : {std::pair{QStringLiteral("C.set"), cwTemplate},
                                             std::pair{QStringLiteral("1.set"), phoneTemplate}}) {
            const QString target = base + suffix;
            if (platform::existsNoCase(target))
                continue;
            QStringList lines;
            if (!platform::readLines(templ, lines))
                throw RuntimeError(platform::err::FileNotFound, QStringLiteral("File not found"));
            if (lines.size() > 32767)
                throw RuntimeError(platform::err::Overflow, QStringLiteral("Overflow"));
            if (lines.isEmpty())
                lines << QString();
            lines[0] = ContestCombo->Text();
            QString content;
            for (const QString& l : lines)
                content += l + QStringLiteral("\r\n");
            QString error;
            if (!platform::writeFileAtomic(target, platform::toFileText(content), &error))
                throw RuntimeError(platform::err::PathNotFound, error);
        }
    } catch (const RuntimeError& e) {
        ui::msgBox(QStringLiteral("Error 41 ") + e.description());
    }
}

void ContestS::announceReady()
{
    announce(QStringLiteral("Ready for entry. Click on update after you have entered the new information. "));
}

// The placeholder: the first record named "New Record", else the first with
// an empty name, else a new one; Data1 over all records stands on it.
void ContestS::placeholder()
{
    openAll();
    bool found = false;
    for (const char* criteria : {"Contest = ?", "Contest = ? OR Contest IS NULL"}) {
        try {
            data1_->FindFirst(QLatin1String(criteria), {QString::fromLatin1(criteria).contains(QLatin1String("NULL"))
                                                             ? QString()
                                                             : QStringLiteral("New Record")});
            if (data1_->AbsolutePosition() >= 0) {
                found = true;
                break;
            }
        } catch (const RuntimeError&) {
        }
    }
    if (found) {
        data1_->Edit();
    } else {
        data1_->AddNew();
        for (const contest::ContestField& f : contest::contestFields())
            data1_->setField(QLatin1String(f.name), contest::blankValue(f.kind));
    }
    data1_->setField(QStringLiteral("Contest"), QStringLiteral("New Record"));
    data1_->Update();
    openAll();
    data1_->FindFirst(QStringLiteral("Contest = ?"), {QStringLiteral("New Record")});
}

void ContestS::Srch_Click()
{
    if (NewRecordStarted) {
        announce(QStringLiteral("You have already clicked on New Rec."));
        return;
    }
    NewRecordStarted = true;
    try {
        placeholder();
        showRecord();
    } catch (const RuntimeError&) {
    }
    ContestCombo->setText(QString());
    announceReady();
}

void ContestS::Command5_Click()
{
    if (NewRecordStarted) {
        announce(QStringLiteral("You have already clicked on New Rec"));
        return;
    }
    NewRecordStarted = true;
    try {
        openNamed(data2_, ContestCombo->Text());
        if (data2_->RecordCount() > 0)
            data2_->MoveFirst();
    } catch (const RuntimeError&) {
    }
    try {
        placeholder();
        data1_->Edit();
        // Field by field by position; the first field, the name, is not copied.
        for (int pos = 1; pos <= 350; ++pos) {
            try {
                data1_->setField(pos, data2_->field(pos));
            } catch (const RuntimeError&) {
            }
        }
        data1_->setField(QStringLiteral("Contest"), QStringLiteral("New Record"));
        data1_->Update();
        openAll();
        data1_->FindFirst(QStringLiteral("Contest = ?"), {QStringLiteral("New Record")});
        showRecord();
    } catch (const RuntimeError&) {
    }
    ContestCombo->setText(QString());
    announceReady();
}

// ---- Handlers ------------------------------------------------------------------------

void ContestS::ContestCombo_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Contest Name = ") + ContestCombo->Text());
    FindIt();
}

void ContestS::CopyExchange_Click() { User5 = CopyExchange->Value() == 1 ? QStringLiteral("True") : QString(); }

void ContestS::Check35_Click(int index)
{
    (void)index;
    if (Check35[2]->Value() == 1)
        Check7->setValue(0);
}

void ContestS::SETName_LostFocus()
{
    if (SETName->text().size() > 7)
        announce(QStringLiteral("If this contest supports phone then you should make your SET name 7 characters long or less"));
}

void ContestS::SSTab1_Click()
{
    static const char* const quickHelp[] = {"Command7", "Command9", "Command4", "Command11", "Command12", "Command10"};
    const int tab = SSTab1->currentIndex();
    if (tab < 0 || tab > 5)
        return;
    if (tab == 0) {
        if (!Module::IsFormVisible<InpScreen>())
            return;
        for (const char* name : {"Col7Label", "Col10Label", "Text1", "Combo16", "Combo19", "Combo20", "Combo17",
                                 "Combo18", "Combo26"}) {
            control(QLatin1String(name))->setFocus();
            if (qobject_cast<QComboBox*>(control(QLatin1String(name))))
                Picker_Echo(QLatin1String(name));
        }
    }
    control(QLatin1String(quickHelp[tab]))->setFocus();
}

void ContestS::Command1_Click() { SaveAll(); }

void ContestS::Command2_Click() { UnloadMe(); }

void ContestS::Command3_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Are you sure you want to delete this record. Enter Y or N"));
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record?"), ui::vbYesNo) != ui::vbYes)
        return;
    // Without a current record there is nothing to delete.
    try {
        if (data1_ && data1_->AbsolutePosition() >= 0)
            data1_->Delete();
    } catch (const RuntimeError&) {
    }
    UnloadMe();
}

void ContestS::Command8_Click()
{
    if (auto* e = qobject_cast<QLineEdit*>(control(QStringLiteral("URL"))))
        Module::OpenURL(e->text());
}

void ContestS::Command13_Click() { Module::OpenURL(SectionListUrl); }

void ContestS::HelpButton_Click(const QString& button)
{
    const QString text = contest::helpText(button);
    if (contest::helpAnnounced(button) && SpeechOn)
        SpeechEcho(text);
    ui::msgBox(text);
}

void ContestS::Control_MouseDown(const QString& name, int button)
{
    const Echo& e = events_->echoes[name];
    if (!SpeechOn || (button != 2 && !e.anyButton))
        return;
    // "Use Total QSO's as Multiplier" speaks while the pointer moves with the
    // right button held.
    if (name == QLatin1String("Check13"))
        return;
    QWidget* w = control(name);
    if (auto* c = qobject_cast<ui::CheckBox*>(w)) {
        if (c->Value() == 1 && !e.on.isEmpty())
            SpeechEcho(e.on);
        if (c->Value() == 0 && !e.off.isEmpty())
            SpeechEcho(e.off);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        SpeechEcho(r->isChecked() ? e.on : e.off);
    } else if (qobject_cast<QPushButton*>(w)) {
        if (!e.label.isEmpty())
            SpeechEcho(e.label);
    } else if (qobject_cast<QLineEdit*>(w)) {
        if (!e.label.isEmpty())
            SpeechEcho(e.label + textOf(w));
    }
}

void ContestS::Control_MouseMove(const QString& name, int button)
{
    const Echo& e = events_->echoes[name];
    if (name == QLatin1String("Check13") && button == 2 && SpeechOn) {
        SpeechEcho(qobject_cast<ui::CheckBox*>(control(name))->Value() == 1 ? e.on : e.off);
        return;
    }
    if (DisplayPrompts && !e.tip.isEmpty())
        control(name)->setToolTip(e.tip);
}

void ContestS::Picker_Echo(const QString& name)
{
    const Echo& e = events_->echoes[name];
    if (SpeechOn && !e.label.isEmpty())
        SpeechEcho(e.label + textOf(control(name)));
}

void ContestS::Label1_MouseDown(int button)
{
    if (button != 2 || ContestCombo->ListCount() == 0)
        return;
    // With the last contest chosen, the list starts again at the first.
    int next = ContestCombo->ListIndex() + 1;
    if (next >= ContestCombo->ListCount())
        next = 0;
    ContestCombo->setListIndex(next);
    ContestCombo_Click();
}
