// The keystroke and mouse stage of a voice command.
#include "speech/VoiceActions.h"

#include "core/Kestrion.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "speech/SpeechForm.h"
#include "ui/Form.h"
#include "ui/Pause.h"

#include <algorithm>
#include <optional>

namespace voicecmd {

namespace {

constexpr int CursorStep = 20;
constexpr int MaxCut = 1024;
// "SELECT n" selects at most as many characters as the handling reads of a
// phrase, so that a number typed by mistake does not press keys for hours.
constexpr int MaxSelected = MaxCut;

void nudgeCursor(VoiceDesktop& desktop, int dx, int dy)
{
    const QPoint p = desktop.cursorPos();
    desktop.moveCursor(p.x() + dx, p.y() + dy);
}

// Reads "x,y" (or "x, y"): false when the text holds no comma.
bool readPair(const QString& text, double& x, double& y)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return false;
    x = conv::Val(text.left(comma));
    y = conv::Val(text.mid(comma + 1));
    return true;
}

// The player's working state: W (a blank, then the action), the 1-based
// position j and the pending keystrokes P.
class Player
{
public:
    Player(const QString& action, VoiceDesktop& desktop)
        : w_(QStringLiteral(" ") + action), upper_(w_.toUpper()), desktop_(desktop)
    {
    }

    void run()
    {
        const qsizetype length = w_.size();
        for (j_ = 1; j_ <= length; ++j_) {
            if (j_ > 1)
                p_ += w_[j_ - 1];
            if (!token()) {
                // The end came while skipping to a brace; a quit sends nothing.
                if (!quit_)
                    flush();
                return;
            }
        }
        flush();
    }

private:
    bool at(const char* token) const { return upper_.mid(j_).startsWith(QLatin1String(token)); }

    // The text between the token (of `length` characters, starting after j)
    // and the next "}"; nothing when there is no closing brace.
    std::optional<QString> argument(int length) const
    {
        const qsizetype start = j_ + length;
        const qsizetype close = w_.indexOf(u'}', start);
        if (close < 0)
            return std::nullopt;
        return w_.mid(start, close - start);
    }

    // Leaves j just before the closing brace; false when the text ends first.
    bool skipToBrace()
    {
        while (j_ < w_.size()) {
            if (w_[j_] == u'}')
                return true;
            ++j_;
        }
        return false;
    }

    void flush()
    {
        if (p_.isEmpty() || p_ == QLatin1String(" ") || p_ == QLatin1String("}")) {
            p_.clear();
            return;
        }
        if (p_.startsWith(u'}'))
            p_.remove(0, 1);
        desktop_.sendKeys(p_, true);
        p_.clear();
    }

    // Acts on the token beginning after j; false when the scan ends here.
    bool token()
    {
        if (at("{LEFT CLICK}")) {
            flush();
            desktop_.leftclick(QStringLiteral("L"));
            j_ += 11;
            return true;
        }
        if (at("{RIGHT CLICK}")) {
            flush();
            desktop_.leftclick(QStringLiteral("R"));
            j_ += 12;
            return true;
        }
        const bool direction = at("{CURSOR DOWN") || at("{CURSOR UP") || at("{CURSOR RIGHT") || at("{CURSOR LEFT");
        // A token without its closing brace is no token: its text stays in
        // the keystrokes, where the key notation refuses the open brace.
        if (at("{CURSOR") && !direction) {
            const auto arg = argument(7);
            if (!arg)
                return true;
            flush();
            double x = 0;
            double y = 0;
            if (readPair(*arg, x, y))
                desktop_.moveCursor(conv::CInt(x), conv::CInt(y));
            return skipToBrace();
        }
        if (at("{PAUSE")) {
            const auto arg = argument(6);
            if (!arg)
                return true;
            flush();
            const double n = conv::Val(*arg);
            if (n > 0 && n < 30)
                desktop_.pause(n);
            return skipToBrace();
        }
        if (at("{POSITION")) {
            const auto arg = argument(9);
            if (!arg)
                return true;
            flush();
            double x = 0;
            double y = 0;
            if (readPair(*arg, x, y))
                desktop_.setWindow(conv::CLng(x), conv::CLng(y));
            return skipToBrace();
        }
        if (at("{QUIT}")) {
            // What came before in the same text is not typed.
            quit_ = true;
            desktop_.quit();
            return false;
        }
        if (direction) {
            flush();
            if (at("{CURSOR DOWN"))
                nudgeCursor(desktop_, 0, CursorStep);
            else if (at("{CURSOR UP"))
                nudgeCursor(desktop_, 0, -CursorStep);
            else if (at("{CURSOR RIGHT"))
                nudgeCursor(desktop_, CursorStep, 0);
            else
                nudgeCursor(desktop_, -CursorStep, 0);
            return skipToBrace();
        }
        return true;
    }

    QString w_;
    QString upper_;
    VoiceDesktop& desktop_;
    qsizetype j_ = 1;
    QString p_;
    bool quit_ = false;
};

class SystemDesktop : public VoiceDesktop
{
public:
    void leftclick(const QString& button) override
    {
        if (button == QLatin1String("L"))
            platform::Desktop::clickMouse(1);
        else if (button == QLatin1String("R"))
            platform::Desktop::clickMouse(3);
    }
    QPoint cursorPos() override
    {
        int x = 0;
        int y = 0;
        platform::Desktop::cursorPosition(x, y);
        return {x, y};
    }
    void moveCursor(int x, int y) override { platform::Desktop::moveCursor(x, y); }
    void setWindow(int x, int y) override { platform::Desktop::moveActiveWindow(x, y); }
    // Typing returns when the keys were sent to the display.
    void sendKeys(const QString& keys, bool wait) override
    {
        (void)wait;
        platform::Desktop::typeKeys(keys);
    }
    void pause(double seconds) override { ui::PauseWithEvents(seconds); }
    void quit() override { endProgramByVoice(); }
    bool activateWindow(const QString& title) override { return platform::Desktop::activateWindow(title); }
    qint64 startProgram(const QString& program, const QStringList& arguments) override
    {
        return platform::Desktop::startProgram(program, arguments);
    }
};

} // namespace

bool mouseVoiceCommand(const QString& lastResp, const QString& selWordPhrase, VoiceDesktop& desktop)
{
    const QString said = lastResp.toUpper();
    const QString entry = selWordPhrase.toUpper();
    if (said == QLatin1String("LEFT CLICK")) {
        desktop.leftclick(QStringLiteral("L"));
        return true;
    }
    if (said == QLatin1String("RIGHT CLICK")) {
        desktop.leftclick(QStringLiteral("R"));
        return true;
    }
    if (entry == QLatin1String("CURSOR")) {
        const qsizetype k = said.indexOf(QLatin1String("CURSOR"));
        if (k < 0)
            return true;
        const QString t = said.mid(k + 7, MaxCut).trimmed();
        if (t.contains(QLatin1String("DOWN")))
            nudgeCursor(desktop, 0, CursorStep);
        else if (t.contains(QLatin1String("UP")))
            nudgeCursor(desktop, 0, -CursorStep);
        else if (t.contains(QLatin1String("LEFT")))
            nudgeCursor(desktop, -CursorStep, 0);
        else if (t.contains(QLatin1String("RIGHT")))
            nudgeCursor(desktop, CursorStep, 0);
        else if (const qsizetype comma = t.indexOf(QLatin1String(", ")); comma >= 0)
            desktop.moveCursor(conv::CLng(conv::Val(t.left(comma))), conv::CLng(conv::Val(t.mid(comma + 2))));
        return true;
    }
    if (entry == QLatin1String("SELECT")) {
        const qsizetype k = said.indexOf(QLatin1String("SELECT"));
        if (k >= 0) {
            const int n = std::min(conv::CLng(conv::Val(said.mid(k + 7, MaxCut))), MaxSelected);
            for (int i = 0; i < n; ++i)
                desktop.sendKeys(QStringLiteral("+{RIGHT}"), false);
        }
        return true;
    }
    return false;
}

void playActionMacro(const QString& action, VoiceDesktop& desktop) { Player(action, desktop).run(); }

VoiceDesktop& systemDesktop()
{
    static SystemDesktop desktop;
    return desktop;
}

} // namespace voicecmd
