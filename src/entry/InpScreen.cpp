#include "entry/InpScreen.h"

#include "entry/EntryState.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Face colour of a switch button that is off (light grey).
constexpr ColorMath::OleColor ButtonOffFace = 0xE0E0E0;

CandyButton* switchButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new CandyButton(PropertyBag{{QStringLiteral("Caption"), caption}}, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setColorButtonUp(ButtonOffFace);
    b->setMinimumSize(ui::toPixels(900), ui::toPixels(375));
    return b;
}
} // namespace

InpScreen::InpScreen() : PlaceholderForm(QStringLiteral("InpScreen"), QStringLiteral("Entry Screen"))
{
    Text1 = new QPlainTextEdit(QStringLiteral("Local CW and PTT is turned on  \r\n->"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Notice"));
    Text1->setReadOnly(true);
    Text1->setMaximumHeight(ui::toPixels(700));
    Text1->hide();
    Body->addWidget(Text1);

    auto* row = new QHBoxLayout;
    auto* loopLabel = new QLabel(QStringLiteral("Loop seconds"), this);
    LoopValue = new QLineEdit(this);
    LoopValue->setObjectName(QStringLiteral("LoopValue"));
    LoopValue->setAccessibleName(loopLabel->text());
    loopLabel->setBuddy(LoopValue);
    row->addWidget(loopLabel);
    row->addWidget(LoopValue);
    TalkOnOff = switchButton(this, QStringLiteral("TalkOnOff"), QStringLiteral("VOICE"));
    Command2 = switchButton(this, QStringLiteral("Command2"), QStringLiteral("ZOOM"));
    row->addWidget(TalkOnOff);
    row->addWidget(Command2);
    Body->addLayout(row);

    auto* fields = new QHBoxLayout;
    auto field = [this, fields](const QString& name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAccessibleName(caption);
        fields->addWidget(e);
        return e;
    };
    auto caption = [this, fields](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        fields->addWidget(l);
        return l;
    };
    Label1 = new ui::Label(QStringLiteral("Call"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    fields->addWidget(Label1);
    ECall = field(QStringLiteral("ECall"), QStringLiteral("Call"));
    Label2 = caption(QStringLiteral("Label2"), QStringLiteral("Snt"));
    HisRST = field(QStringLiteral("HisRST"), QStringLiteral("Report sent"));
    Label4 = caption(QStringLiteral("Label4"), QStringLiteral("Rcv"));
    myRST = field(QStringLiteral("myRST"), QStringLiteral("Report received"));
    Col7Caption = caption(QStringLiteral("Col7Caption"), QString());
    Col7 = field(QStringLiteral("Col7"), QStringLiteral("Exchange 1"));
    Col10Caption = caption(QStringLiteral("Col10Caption"), QString());
    Col10 = field(QStringLiteral("Col10"), QStringLiteral("Exchange 2"));
    Col11Caption = caption(QStringLiteral("Col11Caption"), QString());
    Col11 = field(QStringLiteral("Col11"), QStringLiteral("Exchange 3"));
    Col12Caption = caption(QStringLiteral("Col12Caption"), QString());
    Col12 = field(QStringLiteral("Col12"), QStringLiteral("Exchange 4"));
    Body->addLayout(fields);

    auto* keys = new QHBoxLayout;
    QPushButton** fkeys[] = {&F2b, &F3b, &F4b, &F5b, &F6b, &F7b, &F8b, &F9b};
    for (int i = 0; i < 8; ++i) {
        const QString text = QStringLiteral("F%1").arg(i + 2);
        *fkeys[i] = new QPushButton(text, this);
        (*fkeys[i])->setObjectName(text + QLatin1Char('b'));
        keys->addWidget(*fkeys[i]);
    }
    SprintCB = new ui::CheckBox(QStringLiteral("Sprint"), this);
    SprintCB->setObjectName(QStringLiteral("SprintCB"));
    SprintCB->setAccessibleName(QStringLiteral("Sprint"));
    keys->addWidget(SprintCB);
    Body->addLayout(keys);
    EntryDot = new QLabel(QStringLiteral("RUN"), this);
    EntryDot->setObjectName(QStringLiteral("EntryDot"));
    EntryDot->hide();
    EntryDot1 = new QLabel(QStringLiteral("S&P"), this);
    EntryDot1->setObjectName(QStringLiteral("EntryDot1"));
    EntryDot1->hide();
    StartE = new QPushButton(QStringLiteral("&Run"), this);
    StartE->setObjectName(QStringLiteral("StartE"));
    SANDP = new QPushButton(QStringLiteral("S and &P"), this);
    SANDP->setObjectName(QStringLiteral("SANDP"));
    auto* modes = new QHBoxLayout;
    modes->addWidget(EntryDot);
    modes->addWidget(EntryDot1);
    modes->addWidget(StartE);
    modes->addWidget(SANDP);
    Body->addLayout(modes);

    HScroll4 = new ui::ScrollBar(Qt::Horizontal, this);
    HScroll4->setObjectName(QStringLiteral("HScroll4"));
    HScroll4->setAccessibleName(QStringLiteral("Volume"));
    HScroll4->hide();
    Body->addWidget(HScroll4);

    auto* sendRow = new QHBoxLayout;
    NoSendCB = new ui::CheckBox(QStringLiteral("&No Send"), this);
    NoSendCB->setObjectName(QStringLiteral("NoSendCB"));
    NoSendCB->setAccessibleName(QStringLiteral("No Send"));
    LocalCW = new ui::CheckBox(QStringLiteral("Audio /PTT"), this);
    LocalCW->setObjectName(QStringLiteral("LocalCW"));
    LocalCW->setAccessibleName(QStringLiteral("Audio /PTT"));
    sendRow->addWidget(NoSendCB);
    sendRow->addWidget(LocalCW);
    Body->addLayout(sendRow);
    // The call and report that the message tags insert.
    connect(ECall, &QLineEdit::textChanged, this, [](const QString& text) {
        if (!text.isEmpty())
            CurrentCall = text;
    });
    connect(HisRST, &QLineEdit::textChanged, this, [](const QString& text) { HisRstText = text; });
}

void InpScreen::FindCl(QString& text) { (void)text; }

QPushButton* InpScreen::FKeyButton(int fKey) const
{
    QPushButton* const keys[] = {F2b, F3b, F4b, F5b, F6b, F7b, F8b, F9b};
    return fKey >= 2 && fKey <= 9 ? keys[fKey - 2] : nullptr;
}
