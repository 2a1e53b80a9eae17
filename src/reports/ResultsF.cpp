#include "reports/ResultsF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "lookup/LookupControls.h"

#include <QFontMetrics>

using lookupui::place;

namespace {
const QString kPosFile = QStringLiteral("Resultsf.Pos");
}

ResultsF::ResultsF()
{
    setObjectName(QStringLiteral("ResultsF"));
    setWindowTitle(QStringLiteral("Results"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);

    Label1 = lookupui::label(this, "Label1", QStringLiteral("Getting Results"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Results"));
    // A list to read, not to type in: the arrow keys move through it, Tab moves on.
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    courier.setPointSizeF(9.75);
    Text1->setFont(courier);
    Text1->hide();
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Refresh"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Show Needed"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    Front = lookupui::checkBox(this, "Front", QStringLiteral("F"));
    place(Text1, 240, 120, 5295, 2415);
    place(Label1, 960, 480, 3615, 855);
    place(Command2, 360, 2760, 1215, 255);
    place(Command3, 1800, 2760, 1335, 255);
    place(Command1, 3360, 2760, 1095, 255);
    place(Front, 4680, 2760, 735, 255);
    resize(ui::toPixels(5595), ui::toPixels(3090));
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Front);

    connect(Text1, &QPlainTextEdit::textChanged, this, &ResultsF::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &ResultsF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ResultsF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &ResultsF::Command3_Click);
    connect(Front, &ui::CheckBox::Click, this, &ResultsF::Front_Click);
}

void ResultsF::Form_Load()
{
    if (ShuttingDown)
        return;
    Loaded = true;
    try {
        posfile::Reader pos(kPosFile);
        if (pos.exists()) {
            // Top, left, width and height, as written; a short file ends here.
            const double top = pos.number();
            setTop(static_cast<int>(top));
            const double left = pos.number();
            setLeft(static_cast<int>(left));
            const double width = pos.number();
            setWidth(static_cast<int>(width));
            const double height = pos.number();
            setHeight(static_cast<int>(height));
            if (!pos.atEnd())
                Front->setValue(pos.whole());
        }
        if (Front->Value() == 1)
            Module1::SetTopMost(this, kTrue);
    } catch (const std::exception&) {
        // What was read before the failing line stays applied.
    }
}

void ResultsF::Form_Unload(int& cancel)
{
    (void)cancel;
    Loaded = false;
    posfile::write(kPosFile, {posfile::singleText(Top()), posfile::singleText(Left()), posfile::singleText(Width()),
                              posfile::singleText(Height()), posfile::wholeText(Front->Value())});
}

void ResultsF::UnloadMe() { ui::unload(this); }

void ResultsF::Text1_Change()
{
    if (Text1->isHidden()) {
        Text1->show();
        Form_Resize();
    }
}

// "Close" closes the window, as its frame's close box does.
void ResultsF::Command1_Click() { ui::unload(this); }

void ResultsF::Command2_Click()
{
    Text1->clear();
    Text1->hide();
    ui::form<Kestrion>()->DispResults(QString());
}

void ResultsF::Command3_Click()
{
    Text1->clear();
    Text1->hide();
    ui::form<Kestrion>()->DispResults(QStringLiteral("YES"));
}

void ResultsF::Front_Click()
{
    if (Front->Value() == 1)
        Module1::SetTopMost(this, kTrue);
}

void ResultsF::Form_Resize()
{
    if (WindowState() != 0 || Text1->toPlainText().isEmpty() || !Loaded)
        return;
    Text1->show();
    const int h = std::max(1, Height() - 1090);
    const int letter = ui::toTwips(QFontMetrics(font()).horizontalAdvance(u'A'));
    const auto at = [](QWidget* w) { return ui::toTwips(w->x()); };
    place(Text1, at(Text1), ui::toTwips(Text1->y()), Width() - letter - 300, h);
    for (QPushButton* b : {Command1, Command2, Command3})
        place(b, at(b), h + 200, ui::toTwips(b->width()), ui::toTwips(b->height()));
    place(Front, at(Command1) + 1200, h + 210, ui::toTwips(Front->width()), ui::toTwips(Front->height()));
}

void ResultsF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}
