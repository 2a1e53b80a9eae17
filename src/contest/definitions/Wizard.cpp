#include "contest/definitions/Wizard.h"

#include "contest/definitions/ContestS.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QFont>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace {
struct StepPlace
{
    int tab;  // the editor's page; -1: none
    int top;  // the wizard's top, in twips
};

StepPlace placeOf(int step)
{
    static const StepPlace places[] = {{0, 3000}, {0, 3000}, {0, 4200}, {0, 6300}, {0, 2200}, {0, 2200},
                                       {1, 6000}, {1, 1500}, {1, 2000}, {1, 2000}, {1, 3000}, {1, 3000},
                                       {5, 1},    {3, 1},    {4, 1},    {2, 1}};
    return places[step - 1];
}
// The runs of capitals in a step's text ("CONTEST NAME", "COPY TO NEW
// CONTEST"): the steps name the editor's controls in capitals.
QStringList capitalRuns(const QString& text)
{
    QStringList runs;
    static const QRegularExpression run(QStringLiteral("\\b[A-Z][A-Z0-9]+(?:[ /-]+[A-Z0-9]+)*\\b"));
    for (auto m = run.globalMatch(text); m.hasNext();)
        runs.append(m.next().captured());
    return runs;
}

// Where on the screen the editor's shown controls lie that `text` names in
// capitals, by their captions as a reader reads them.
QList<QRect> controlsNamedIn(const QString& text, const QWidget* editor)
{
    QList<QRect> named;
    const QStringList runs = capitalRuns(text);
    if (runs.isEmpty())
        return named;
    for (QWidget* w : editor->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->size().isEmpty())
            continue;
        QString caption = ui::withoutAccessKey(w->accessibleName()).trimmed();
        while (caption.endsWith(u':'))
            caption.chop(1);
        caption = caption.trimmed().toUpper();
        if (caption.size() < 3)
            continue;
        const QRegularExpression whole(QStringLiteral("\\b") + QRegularExpression::escape(caption) + QStringLiteral("\\b"));
        if (std::any_of(runs.cbegin(), runs.cend(), [&](const QString& r) { return whole.match(r).hasMatch(); }))
            named.append(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
    return named;
}

} // namespace

Wizard::Wizard()
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("Wizard"));
    setAccessibleName(QStringLiteral("Wizard"));
    setWidth(8775);
    setHeight(3150);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Instruction"));
    Text1->setReadOnly(true);
    Text1->setFont(QFont(QStringLiteral("Arial"), 12));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setGeometry(ui::toPixels(480), ui::toPixels(240), ui::toPixels(8055), ui::toPixels(2055));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Step"));
    Text2->setGeometry(ui::toPixels(4680), ui::toPixels(2640), ui::toPixels(495), ui::toPixels(375));
    auto button = [this](const QString& name, const QString& caption, int left, int width) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(caption);
        b->setGeometry(ui::toPixels(left), ui::toPixels(2640), ui::toPixels(width), ui::toPixels(375));
        return b;
    };
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Back"), 5520, 855);
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Continue"), 6480, 975);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Cancel"), 7560, 1095);
    setTabOrder(Command1, Text2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
}

void Wizard::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    ui::form<ContestS>()->SSTab1->setCurrentIndex(0);
    Step = 1;
    GetText();
}

void Wizard::UnloadMe() { ui::unload(this); }

void Wizard::Command1_Click()
{
    // The step counter is 16-bit: past its top the step stays where it is
    // rather than ending the program.
    if (Step < 32767)
        ++Step;
    GetText();
}

void Wizard::Command2_Click()
{
    Step = static_cast<int16_t>(std::max(1, Step - 1));
    GetText();
}

void Wizard::Command3_Click() { UnloadMe(); }

void Wizard::Text2_Change()
{
    try {
        Step = conv::CInt(conv::Val(Text2->text()));
    } catch (const platform::RuntimeError&) {
    }
}

void Wizard::GetText()
{
    setLeft(200);
    if (Step >= 1 && Step <= 16) {
        const StepPlace p = placeOf(Step);
        ContestS* editor = ui::form<ContestS>();
        editor->SSTab1->setCurrentIndex(p.tab);
        setTop(p.top);
        Text1->setPlainText(StepText(Step));
        // The place is the one the editor's layout was made for; wherever
        // the editor is now, the wizard moves off the controls its step
        // points to, so that the operator can reach and read them.
        if (editor->isVisible()) {
            const QList<QRect> pointedAt = controlsNamedIn(Text1->toPlainText(), editor);
            const QScreen* on = screen();
            if (!pointedAt.isEmpty() && on) {
                const QPoint clear = ui::clearOfWindowsAbove(frameGeometry(), on->availableGeometry(), pointedAt);
                if (clear != frameGeometry().topLeft())
                    move(clear);
            }
        }
    } else if (Step == 17) {
        ContestS* editor = ui::form<ContestS>();
        editor->SaveAll();
        ui::unload<ContestS>();
        ui::form<Kestrion>()->SSTab1->setCurrentIndex(3);
        setTop(1);
        Text1->setPlainText(StepText(Step));
    } else if (Step == 18) {
        setTop(1);
        ui::msgBox(QStringLiteral("The contest creation process is done. Click OK to close this screen"));
        UnloadMe();
    }
}

QString Wizard::StepText(int step)
{
    switch (step) {
    case 1:
        return QStringLiteral(
            "On the CONTEST SETUP screen select a contest that is similar to the one you want to create. If there are "
            "no similar contests then simply select any contest. And then click the button named COPY TO NEW "
            "CONTEST. Once that is done click the Wizard CONTINUE button to see the next instruction.");
    case 2:
        return QStringLiteral("Now type a new name in the CONTEST NAME box and click the UPDATE button at the bottom of "
                              "the screen.");
    case 3:
        return QStringLiteral("If you have a browser open to the CONTEST Website highlight the Address, right click "
                              "the mouse and select copy, then place the cursor in the box named CONTEST WEB PAGE. "
                              "Right click the mouse and select paste.");
    case 4:
        return QStringLiteral(
            "In the box named Column 7 type in the name to be used for column 7. Then choose the DB field that will "
            "store the exchange (the DB ASSIGNMENTS button lists them): MyRST for a report, PREFIX for a state. In "
            "the third column choose the reply the practice mode sends, for example 5NN for a CW report. Do the same "
            "for columns 10 and 11. When a contest has four exchange parts, double up one column.");
    case 5:
        return QStringLiteral(
            "Now put a checkmark next to the checkbox that matches your setup. If two fields are used, check INCLUDE "
            "7 and INCLUDE 10, and enter in the ADVANCE COL box the number of the last exchange column.");
    case 6:
        return QStringLiteral(
            "In the box named 'PERCENTAGE OF RESPONSES AS NON DX' put the percentage of stateside contacts that will "
            "be sent during a practice session. Enter zero for a DX only contest, 100 for a stateside contest, or a "
            "percentage for a mix.");
    case 7:
        return QStringLiteral(
            "Enter the point value of the contact in each column. Enter the points for each band in each row; the "
            "first row is DIFFERENT CONTINENT/Z/G, Z for zone and G for grid. Check the MUL box at the left of a row "
            "that is a multiplier. Most contests use the three top rows. Check the 'Mode' box when points are given "
            "by mode.");
    case 8:
        return QStringLiteral(
            "The member column allows you to designate a special multiplier. Check the member MUL box and enter the "
            "points, tell the system where to look for the member (MEMBER IS PREFIX/INFO), and for member numbers "
            "check CONTAINS and enter the ten digits as a comma separated list.");
    case 9:
        return QStringLiteral("If this contest is a sprint contest then click the SPRINT MODE checkbox. If the contest "
                              "uses  THE CQZONE TABLE then click that box. If the QSO points are Continent Multipliers "
                              "then check that box. ");
    case 10:
        return QStringLiteral(
            "Even if the prefix is not part of the exchange you should indicate in which column to place the prefix "
            "(State etc). Enter the column number in the box, check USE ENTITY FOR PREFIX when the entity is the "
            "prefix, and check USE K FOR US PREFIX and USE V FOR VE PREFIX when the prefix is not part of the "
            "exchange.");
    case 11:
        return QStringLiteral(
            "Next enter the SET name. Use at most 7 letters. It is the name of the setup file that will be created, "
            "usually the first letters of the contest name.");
    case 12:
        return QStringLiteral(
            "Next enter the DAT name. The DAT file in the program folder tells how local prefixes are validated. "
            "STATE.DAT lists the states by their two letter designation; for this example enter STATE.");
    case 13:
        return QStringLiteral(
            "On this screen click the check boxes that describe the multipliers. Click 'Recount on each band' if a "
            "multiplier counts again on each band, 'Recount for each mode' if it counts again on each mode, 'Use "
            "Total QSOs as Multiplier' if each QSO is a multiplier, 'This is my County' for a county contest in your "
            "county, 'Use Raw Score' if there are no multipliers, 'Maritime Mobile/ITU Region' for a maritime mobile "
            "contest, and the sum box if the multipliers are summed before they are applied to the points. Enter "
            "the power and Novice/Tech multiplier values if they are used.");
    case 14:
        return QStringLiteral(
            "If you are not going to create a cabrillo file for submission you do not have to fill out this page. "
            "Otherwise fill it in from the contest rules; the SAMPLE button beside each box shows sample entries.");
    case 15:
        return QStringLiteral(
            "The information on this screen will be used when creating the Cabrilo file. It is not needed if you do "
            "not submit a Cabrillo entry; the names and address can come from your station defaults.");
    case 16:
        return QStringLiteral(
            "This screen defines the columns in the Cabrilo file and sets the length for each one. Choose a DB field "
            "and enter a width for each column; enter a literal with a leading @, and reserved words such as your "
            "state in angle brackets (<STATE>).");
    case 17:
        return QStringLiteral(
            "The last step is to modify the setup file. Start a new contest with the new setup from the File menu's "
            "'New Contest', correct the F-key messages and click SAVE SETUP. The CW run setup has an empty GET RUN "
            "SETUP box and the phone setup the number 1. Make a second setup for search and pounce by entering a "
            "character such as Z in the GET SandP SETUP box and saving. The program then switches between the two "
            "setups when you switch between RUN and SandP.");
    default:
        return QString();
    }
}
