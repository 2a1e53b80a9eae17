#include "entry/InpScreen.h"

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

    HScroll4 = new ui::ScrollBar(Qt::Horizontal, this);
    HScroll4->setObjectName(QStringLiteral("HScroll4"));
    HScroll4->setAccessibleName(QStringLiteral("Volume"));
    HScroll4->hide();
    Body->addWidget(HScroll4);
}

void InpScreen::FindCl(QString& text) { (void)text; }
