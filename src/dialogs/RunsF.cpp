/*
 * Reads the log through a read-only snapshot, has runs::report turn the records into text and
 * shows that text in a box that fills line by line. Form_Load restores place and font, then calls
 * GetStats behind the wait window; Form_Unload writes the same values back in the same order. The
 * walk lets events run between lines, so walking_ keeps a second walk from starting inside the
 * first.
 */
#include "dialogs/RunsF.h"

#include "core/Kestrion.h"
#include "core/PLWaitx.h"
#include "core/startup/PosFile.h"
#include "core/startup/StartupState.h"
#include "dialogs/RunsReport.h"
#include "log/LogDate.h"
#include "lookup/LookupControls.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/db/Database.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QMenuBar>

using lookupui::place;

namespace {

const QString kRunsPos = QStringLiteral("RUNSF.POS");

// The ORDER BY is what the walk relies on to find the borders between runs. The operator is
// trimmed here because the walk compares names exactly: "AB " after "AB" would open a new run.
std::vector<runs::Record> readRuns(const QString& logName)
{
    std::vector<runs::Record> out;
    platform::OpenOptions options;
    options.readOnly = true;
    platform::Database db(platform::resolveCase(logName), options);
    platform::Recordset rs =
        db.openSnapshot(QStringLiteral("SELECT Date, Time, Freq, Operator, pts FROM LOG ORDER BY Date, Time"));
    for (; !rs.eof(); rs.MoveNext())
        out.push_back({logdate::dateText(rs.field(0)), conv::Nz(rs.field(1)), conv::Nz(rs.field(2)),
                       conv::Nz(rs.field(3)).trimmed(), rs.field(4).toDouble()});
    return out;
}

} // namespace

RunsF::RunsF()
{
    setObjectName(QStringLiteral("RunsF"));
    setWindowTitle(QStringLiteral("Runs"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* bar = new QMenuBar(this);
    FF = bar->addAction(QStringLiteral("Fonts"));
    FF->setObjectName(QStringLiteral("FF"));
    // Kept in twips, the unit Form_Resize calculates in; it is added to the controls' tops so that
    // they stay below the menu bar.
    menuHeight_ = ui::toTwips(bar->sizeHint().height());
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Runs"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setTabChangesFocus(true);
    Check1 = lookupui::checkBox(this, "Check1", QStringLiteral("Include Dupes"));
    Check1->setValue(1);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Refresh"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Quick Help"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    // Sized only after all controls exist, because a resize event leads to Form_Resize, which
    // places each of them.
    resize(ui::toPixels(7500), ui::toPixels(6000 + menuHeight_));
    Form_Resize();
    setTabOrder(Text1, Check1);
    setTabOrder(Check1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);

    connect(Command1, &QPushButton::clicked, this, &RunsF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RunsF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RunsF::Command3_Click);
    connect(FF, &QAction::triggered, this, &RunsF::FF_Click);
}

void RunsF::Form_Load()
{
    if (ShuttingDown)
        return;
    try {
        posfile::Reader pos(kRunsPos, posfile::Profile::Shared);
        if (pos.exists()) {
            // The values are read in the order Form_Unload writes them. A negative top or left is
            // still read and then not applied, so the reads after it stay in step.
            const double top = pos.number();
            if (top >= 0)
                setTop(static_cast<int>(top));
            const double left = pos.number();
            if (left >= 0)
                setLeft(static_cast<int>(left));
            setHeight(static_cast<int>(pos.number()));
            setWidth(static_cast<int>(pos.number()));
            // The font is built in a copy and set in one go: if one of these reads throws, the box
            // keeps its old font, while the position above is already applied.
            QFont f = Text1->font();
            f.setFamily(pos.text().trimmed());
            const double size = pos.number();
            if (size > 0)
                f.setPointSizeF(size);
            f.setBold(pos.text().trimmed().toUpper() == QLatin1String("TRUE"));
            Text1->setFont(f);
        }
    } catch (const std::exception&) {
        // A short or unreadable file applies what it holds.
    }
    Form_Resize();
    WaitWindow(QStringLiteral("            Please Wait"));
    GetStats();
    CloseWaitWindow();
    lookupui::setMenuTick("RNS", true);
}

void RunsF::GetStats()
{
    if (walking_)
        return; // a Refresh during a walk is ignored
    // DoEvents in the callback below can deliver a click on Refresh, which calls this method
    // again. A new way out of the method must clear the flag, or Refresh would do nothing from
    // then on.
    walking_ = true;
    Text1->clear();
    std::vector<runs::Record> records;
    QString failure;
    try {
        const Kestrion* k = ui::ifLoaded<Kestrion>();
        records = readRuns(k ? k->UsingDataBase->text() : QString());
    } catch (const platform::RuntimeError& e) {
        failure = e.description();
    }
    if (!failure.isEmpty()) {
        Text1->setPlainText(QStringLiteral("The log could not be read: ") + failure);
        walking_ = false;
        return;
    }
    QString shown;
    const QString text = runs::report(records, Check1->Value() == 1, [&](const QString& line) {
        shown += line;
        // replace() changes the string it is called on, hence the copy: shown keeps its CR LF ends
        // while the box gets plain LF.
        Text1->setPlainText(QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ui::DoEvents();
    });
    // The callback gets run lines only; this last write brings in the totals.
    Text1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    walking_ = false;
}

void RunsF::Form_Unload(int& cancel)
{
    (void)cancel;
    lookupui::setMenuTick("RNS", false);
    const QFont f = Text1->font();
    posfile::write(kRunsPos,
                   {posfile::wholeText(Top()), posfile::wholeText(Left()), posfile::wholeText(Height()),
                    posfile::wholeText(Width()), f.family(), posfile::singleText(f.pointSizeF()),
                    f.bold() ? QStringLiteral("True") : QStringLiteral("False")},
                   posfile::Profile::Shared);
}

void RunsF::UnloadMe() { ui::unload(this); }

void RunsF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    Form_Resize();
}

void RunsF::Form_Resize()
{
    const int w = Width();
    const int h = Height();
    // With Height() at 6000 + m, m being the menu height, the text ends at 4520 + 2m and the
    // buttons start at 4900 + 2m. A window too small for a positive size leaves the box as it was.
    if (w - 400 > 0 && h - 1600 > 0)
        place(Text1, 120, menuHeight_ + 120, w - 400, h - 1600);
    if (h - 1300 <= 0)
        return;
    const int top = h - 1300 + menuHeight_ + 200;
    place(Check1, 120, top, 1600, 300);
    place(Command2, 1900, top, 1200, 375);
    place(Command3, 3250, top, 1400, 375);
    place(Command1, 4800, top, 1200, 375);
}

void RunsF::Command1_Click() { ui::unload(this); }

void RunsF::Command2_Click() { GetStats(); }

void RunsF::Command3_Click()
{
    ui::msgBox(QStringLiteral("This screen will display each operators contact average by hour. Dupes are not thrown "
                              "out. If the time is less than an hour the contacts for the operation time will be "
                              "averaged to find an hourly rate."));
}

void RunsF::FF_Click()
{
    lookupui::waitForSettingsRewrite();
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Display Fonts"));
    const QFont current = Text1->font();
    const ui::FontChoice chosen = ui::fontDialog({current.family(), current.pointSizeF(), current.bold()});
    QFont f = current;
    f.setFamily(chosen.name);
    // Qt wants a point size above zero, so any other answer keeps the present size.
    if (chosen.size > 0)
        f.setPointSizeF(chosen.size);
    f.setBold(chosen.bold);
    Text1->setFont(f);
}
