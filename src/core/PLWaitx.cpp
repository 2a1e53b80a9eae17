#include "core/PLWaitx.h"

#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "rig/window/LDisplay.h"
#include "ui/Pause.h"

PLWaitx::PLWaitx()
{
    setObjectName(QStringLiteral("PLWaitx"));
    setWindowTitle(QStringLiteral("Please Wait"));
    setFixedSize(ui::toPixels(7230), ui::toPixels(945));
    PlWait = new ui::Label(QStringLiteral("Please Wait"), this);
    PlWait->setObjectName(QStringLiteral("PlWait"));
    PlWait->setAccessibleName(QStringLiteral("Please Wait"));
    PlWait->setGeometry(ui::toPixels(30), 0, ui::toPixels(7185), ui::toPixels(855));
    QFont f = PlWait->font();
    f.setPointSize(24);
    f.setBold(false);
    PlWait->setFont(f);
    QPalette p = PlWait->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    PlWait->setPalette(p);
    connect(PlWait, &ui::Label::Change, this, [this] { PlWait->setAccessibleName(PlWait->Caption()); });
}

void PLWaitx::Form_Load()
{
    Module1::SetTopMost(this, kTrue);
    setLeft(500);
}

void PLWaitx::UnloadMe() { ui::unload(this); }

void WaitWindow(const QString& caption)
{
    PLWaitx* w = ui::form<PLWaitx>();
    w->PlWait->setCaption(caption);
    // A caption longer than the window is wide widens it, so that the
    // whole of it shows.
    const int margin = w->width() - w->PlWait->width();
    if (const int needed = w->PlWait->sizeHint().width() + margin; needed > w->width()) {
        w->setFixedSize(needed, w->height());
        w->PlWait->resize(needed - margin, w->PlWait->height());
    }
    w->Show();
    ui::DoEvents();
}

void CloseWaitWindow() { ui::unload<PLWaitx>(); }

void LargeCaption(const QString& text)
{
    if (text.isEmpty() || !Module::IsFormVisible<LDisplay>())
        return;
    PLWaitx* wait = ui::form<PLWaitx>();
    wait->Show();
    wait->PlWait->setCaption(text);
}
