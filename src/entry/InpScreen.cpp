#include "entry/InpScreen.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Button face colour of a switch that is off.
constexpr double ButtonOffFace = 0xE0E0E0;

QColor fromOle(double ole)
{
    auto v = static_cast<quint32>(ole);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}
} // namespace

void setColorButtonUp(QPushButton* button, double oleColor)
{
    button->setProperty("ColorButtonUp", oleColor);
    QPalette p = button->palette();
    p.setColor(QPalette::Button, fromOle(oleColor));
    button->setPalette(p);
    button->setAutoFillBackground(true);
}

double colorButtonUp(const QPushButton* button) { return button->property("ColorButtonUp").toDouble(); }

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
    TalkOnOff = new QPushButton(QStringLiteral("VOICE"), this);
    TalkOnOff->setObjectName(QStringLiteral("TalkOnOff"));
    TalkOnOff->setAccessibleName(QStringLiteral("VOICE"));
    setColorButtonUp(TalkOnOff, ButtonOffFace);
    Command2 = new QPushButton(QStringLiteral("ZOOM"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAccessibleName(QStringLiteral("ZOOM"));
    setColorButtonUp(Command2, ButtonOffFace);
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
