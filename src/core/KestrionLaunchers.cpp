// The Applications menu: nine launchers of outside programs, the first two
// with a "Start" and an "Auto Start" item.
#include "core/Kestrion.h"
#include "core/Launchers.h"

#include "core/startup/SetDef.h"
#include "core/startup/StationSettings.h"
#include "platform/Desktop.h"
#include "speech/SpeechState.h"
#include "ui/Accessibility.h"
#include "ui/Dialogs.h"

#include <QMenu>

namespace {

class LaunchBinding : public launch::Host
{
public:
    explicit LaunchBinding(Kestrion& k) : k_(k) {}
    bool speechOn() const override { return SpeechOn != 0; }
    void speak(const QString& text) override { SpeechEcho(text); }
    void message(const QString& text) override { ui::msgBox(text); }
    QString caption(int n) const override
    {
        QAction* item = k_.funf[size_t(n)];
        return item ? ui::withoutAccessKey(item->text()) : QString();
    }
    void openDefaults() override
    {
        SetDef::OpenForEditing();
        QString empty;
        k_.InitRig(empty);
    }
    bool activateWindow(const QString& title) override { return platform::Desktop::activateWindow(title); }
    qint64 start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        return platform::Desktop::startProgram(program, arguments, folder);
    }

private:
    Kestrion& k_;
};

} // namespace

void Kestrion::buildLauncherMenus()
{
    auto withStart = [this](int n, QAction*& start, const QString& startName, QAction*& autoStart,
                            const QString& autoName) {
        QMenu* sub = ApplicationsMenu->addMenu(QStringLiteral("%1 -").arg(n));
        sub->setObjectName(QStringLiteral("funf%1").arg(n));
        funf[size_t(n)] = sub->menuAction();
        start = sub->addAction(QStringLiteral("Start"));
        start->setObjectName(startName);
        autoStart = sub->addAction(QStringLiteral("Auto Start"));
        autoStart->setObjectName(autoName);
        autoStart->setCheckable(true);
    };
    withStart(1, funf1start, QStringLiteral("funf1start"), funcf1AS, QStringLiteral("funcf1AS"));
    withStart(2, Starttwo, QStringLiteral("Starttwo"), AStartTwo, QStringLiteral("AStartTwo"));
    connect(funf1start, &QAction::triggered, this, [this] { funf1start_Click(); });
    connect(Starttwo, &QAction::triggered, this, [this] { Starttwo_Click(); });
    // The check mark is the auto-start flag, which the handler sets itself.
    connect(funcf1AS, &QAction::triggered, this, [this] {
        funcf1AS->setChecked(!funcf1AS->isChecked());
        funcf1AS_Click();
    });
    connect(AStartTwo, &QAction::triggered, this, [this] {
        AStartTwo->setChecked(!AStartTwo->isChecked());
        AStartTwo_Click();
    });
    for (int n = 3; n <= 9; ++n) {
        QAction* item = ApplicationsMenu->addAction(QStringLiteral("%1 -").arg(n));
        item->setObjectName(QStringLiteral("funf%1").arg(n));
        funf[size_t(n)] = item;
        connect(item, &QAction::triggered, this, [this, n] { launchApp(n, false); });
    }
}

void Kestrion::launchApp(int n, bool autoStart)
{
    LaunchBinding host(*this);
    launch::run(n, autoStart ? launch::Kind::AutoStart : launch::Kind::Start, AppPath[size_t(n)], host);
}

void Kestrion::funf1start_Click() { launchApp(1, false); }
void Kestrion::Starttwo_Click() { launchApp(2, false); }
void Kestrion::funf3_Click() { launchApp(3, false); }
void Kestrion::funf4_Click() { launchApp(4, false); }
void Kestrion::funf5_Click() { launchApp(5, false); }
void Kestrion::funf6_Click() { launchApp(6, false); }
void Kestrion::funf7_Click() { launchApp(7, false); }
void Kestrion::funf8_Click() { launchApp(8, false); }
void Kestrion::funf9_Click() { launchApp(9, false); }

namespace {

// Switching an auto-start: off only clears it; on sets it, says so and
// starts the program at once.
void toggleAutoStart(Kestrion& k, int n, QAction* item, int16_t& flag)
{
    if (SpeechOn && k.funf[size_t(n)])
        SpeechEcho(QStringLiteral("Starting ") + ui::withoutAccessKey(k.funf[size_t(n)]->text()));
    if (item->isChecked()) {
        item->setChecked(false);
        flag = 0;
        return;
    }
    item->setChecked(true);
    flag = -1;
    ui::msgBox(QStringLiteral("This program will now automatically start the next time you start QVK"));
    k.launchApp(n, true);
}

} // namespace

void Kestrion::funcf1AS_Click() { toggleAutoStart(*this, 1, funcf1AS, AutoStartApp1); }
void Kestrion::AStartTwo_Click() { toggleAutoStart(*this, 2, AStartTwo, AutoStartApp2); }
