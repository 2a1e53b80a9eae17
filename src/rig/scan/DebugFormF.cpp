// The port traffic monitor "Debug Window".
#include "rig/setup/PortWindows.h"

#include "controls/ColorMath.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "speech/SpeechState.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00C000;
// Either sent-or-received HEX view of the rig port is emptied, with its ASCII
// view, once it holds more than this.
constexpr int kRigHexCeiling = 1500;

QPlainTextEdit* view(QWidget* parent, const char* name, const QString& caption)
{
    auto* v = new QPlainTextEdit(parent);
    v->setObjectName(QLatin1String(name));
    v->setAccessibleName(caption);
    v->setReadOnly(true);
    v->setWordWrapMode(QTextOption::WrapAnywhere);
    v->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return v;
}

QFrame* lamp(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QFrame(parent);
    l->setObjectName(QLatin1String(name));
    l->setAccessibleName(caption);
    l->setFixedSize(16, 16);
    l->setAutoFillBackground(true);
    l->setMask(QRegion(0, 0, 16, 16, QRegion::Ellipse));
    return l;
}

} // namespace

// Hands the right clicks of the views and two buttons to their handlers.
class DebugFormF::Events : public QObject
{
public:
    explicit Events(DebugFormF& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* m = static_cast<QMouseEvent*>(event);
        const int button = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 4;
        if (watched == w_.Command1)
            w_.Command1_MouseDown(button);
        else if (watched == w_.Command2)
            w_.Command2_MouseDown(button);
        else
            for (QPlainTextEdit* v : {w_.PacketSend, w_.AscSend, w_.PacketRCV, w_.AscText})
                if (watched == v->viewport())
                    w_.View_MouseDown(v, button);
        return false;
    }

private:
    DebugFormF& w_;
};

DebugFormF::DebugFormF()
{
    setObjectName(QStringLiteral("DebugFormF"));
    setWindowTitle(QStringLiteral("Debug Window"));
    setAccessibleName(QStringLiteral("Debug Window"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    root->addLayout(grid, 1);
    struct RowDef
    {
        const char* hex;
        const char* hexCaption;
        const char* ascii;
        const char* asciiCaption;
        int hexLimit;
        int asciiLimit;
    };
    const RowDef defs[4] = {{"PacketSend", "Sent HEX View", "AscSend", "Sent ASCII View", 800, 300},
                            {"PacketRCV", "Received HEX View", "AscText", "Received ASCII View", 800, 300},
                            {"Text3", "Sent Virtual HEX View", "Text4", "Sent Virtual ASCII View", 400, 200},
                            {"Text5", "Received Virtual HEX View", "Text6", "Received Virtual ASCII View", 400, 100}};
    for (int r = 0; r < 4; ++r) {
        const RowDef& d = defs[r];
        Row& row = rows_[static_cast<size_t>(r)];
        row.hex = view(this, d.hex, QLatin1String(d.hexCaption));
        row.ascii = view(this, d.ascii, QLatin1String(d.asciiCaption));
        row.hexLimit = d.hexLimit;
        row.asciiLimit = d.asciiLimit;
        grid->addWidget(new QLabel(QLatin1String(d.hexCaption), this), 2 * r, 0);
        grid->addWidget(new QLabel(QLatin1String(d.asciiCaption), this), 2 * r, 1);
        grid->addWidget(row.hex, 2 * r + 1, 0);
        grid->addWidget(row.ascii, 2 * r + 1, 1);
    }
    // The ASCII views are half as wide as the HEX views.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    PacketSend = rows_[0].hex;
    AscSend = rows_[0].ascii;
    PacketRCV = rows_[1].hex;
    AscText = rows_[1].ascii;
    Text3 = rows_[2].hex;
    Text4 = rows_[2].ascii;
    Text5 = rows_[3].hex;
    Text6 = rows_[3].ascii;

    auto* lamps = new QHBoxLayout;
    root->addLayout(lamps);
    lamps->addWidget(new QLabel(QStringLiteral("Virtual Port"), this));
    auto* lineLamps = new QGridLayout;
    lamps->addLayout(lineLamps);
    const std::pair<QFrame**, const char*> lines[] = {{&RTS, "RTS"}, {&DTR, "DTR"}, {&CTS, "CTS"}, {&DSR, "DSR"},
                                                      {&TD, "TD"},   {&RD, "RD"},   {&CD, "CD"}};
    int col = 0;
    for (const auto& [member, name] : lines) {
        *member = lamp(this, name, QLatin1String(name));
        lineLamps->addWidget(new QLabel(QLatin1String(name), this), 0, col, Qt::AlignHCenter);
        lineLamps->addWidget(*member, 1, col++, Qt::AlignHCenter);
        setLampColor(*member, ButtonOffColor);
    }
    lamps->addSpacing(16);
    Shape2 = lamp(this, "Shape2", QStringLiteral("Virtual Port Open"));
    setLampColor(Shape2, ButtonOffColor);
    lamps->addWidget(Shape2);
    lamps->addWidget(new QLabel(QStringLiteral("Virtual Port Open"), this));
    lamps->addSpacing(16);
    PTTx = lamp(this, "PTTx", QStringLiteral("PTT"));
    lamps->addWidget(PTTx);
    lamps->addWidget(new QLabel(QStringLiteral("PTT"), this));
    lamps->addStretch(1);
    setPttLamp(false);

    auto* controls = new QHBoxLayout;
    root->addLayout(controls);
    auto button = [this, controls](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(caption);
        controls->addWidget(b);
        return b;
    };
    Command2 = button("Command2", QStringLiteral("Clear Screen"));
    Command3 = button("Command3", QStringLiteral("Send"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Command to send"));
    controls->addWidget(Text1, 1);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAccessibleName(QStringLiteral("Slider number"));
    Text2->setMaximumWidth(48);
    controls->addWidget(Text2);
    MSkimmer = new ui::CheckBox(QStringLiteral("Monitor Virtual Port"), this);
    MSkimmer->setObjectName(QStringLiteral("MSkimmer"));
    MSkimmer->setAccessibleName(QStringLiteral("Monitor Virtual Port"));
    controls->addWidget(MSkimmer);
    Command1 = button("Command1", QStringLiteral("Close"));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    events_ = new Events(*this);
    Command1->installEventFilter(events_);
    Command2->installEventFilter(events_);
    for (QPlainTextEdit* v : {PacketSend, AscSend, PacketRCV, AscText})
        v->viewport()->installEventFilter(events_);
    resize(720, 560);
}

DebugFormF::~DebugFormF()
{
    Command1->removeEventFilter(events_);
    Command2->removeEventFilter(events_);
    for (QPlainTextEdit* v : {PacketSend, AscSend, PacketRCV, AscText})
        v->viewport()->removeEventFilter(events_);
}

void DebugFormF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    const RIGform* rig = ui::ifLoaded<RIGform>();
    setPttLamp(isVisible() && rig && rig->MSComm3->isOpen() && rig->MSComm3->rts());
}

void DebugFormF::show(Row& row, const QString& text, bool received)
{
    if (text.isEmpty())
        return;
    for (QChar c : text) {
        row.hexText += QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QChar(u'0')).toUpper();
        if (received && c == u'\n')
            row.hexText += QStringLiteral("\r\n");
        row.asciiText += c;
        if (row.hexText.size() > row.hexLimit)
            row.hexText.clear();
        if (row.asciiText.size() > row.asciiLimit)
            row.asciiText.clear();
    }
    if (row.hexText.size() > kRigHexCeiling) {
        row.hexText.clear();
        row.asciiText.clear();
    }
    row.hex->setPlainText(row.hexText);
    row.ascii->setPlainText(row.asciiText);
}

void DebugFormF::DisplayTX(const QString& text) { show(rows_[0], text, false); }
void DebugFormF::DisplayRCV(const QString& text) { show(rows_[1], text, true); }

void DebugFormF::DisplayTXx(const QString& text)
{
    if (MSkimmer->Value() == 1)
        show(rows_[2], text, false);
}

void DebugFormF::DisplayRCVx(const QString& text)
{
    if (MSkimmer->Value() == 1)
        show(rows_[3], text, true);
}

void DebugFormF::UnloadMe() { ui::unload(this); }

void DebugFormF::Command1_Click() { UnloadMe(); }

void DebugFormF::Command2_Click()
{
    for (Row& row : rows_) {
        row.hexText.clear();
        row.asciiText.clear();
        row.hex->clear();
        row.ascii->clear();
    }
}

void DebugFormF::Command3_Click()
{
    // The slider whose value the rig's answer is, by the slider box's number.
    static const char* const tags[] = {"SL6", "SL1", "SL2", "SL3", "SL4", "SL5"};
    const double n = conv::Val(Text2->text());
    if (n >= 2 && n <= 7 && n == static_cast<int>(n))
        PendingRequestTag = QLatin1String(tags[static_cast<int>(n) - 2]);
    Text1->setText(Text1->text().toUpper());
    ManualCommand = Text1->text();
    ui::form<RIGform>()->SendData(QStringLiteral("ManString"));
}

void DebugFormF::Command1_MouseDown(int button)
{
    if (button == 2)
        SpeechEcho(QStringLiteral("Close"));
}

void DebugFormF::Command2_MouseDown(int button)
{
    if (button == 2)
        SpeechEcho(QStringLiteral("Clear screen"));
}

void DebugFormF::View_MouseDown(QPlainTextEdit* v, int button)
{
    if (button == 2 && v && !v->toPlainText().isEmpty())
        SpeechEcho(v->toPlainText());
}

void DebugFormF::setLampColor(QFrame* lamp, double color)
{
    const auto ole = static_cast<ColorMath::OleColor>(static_cast<int64_t>(color));
    lamp->setProperty("lampColor", static_cast<int>(ole));
    QPalette p = lamp->palette();
    p.setColor(QPalette::Window, ColorMath::ToQColor(ole));
    lamp->setPalette(p);
}

int DebugFormF::lampColor(const QFrame* lamp) { return lamp->property("lampColor").toInt(); }

void DebugFormF::setPttLamp(bool on)
{
    PttLampColor = on ? kRed : kGreen;
    setLampColor(PTTx, PttLampColor);
}
