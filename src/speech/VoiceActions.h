#pragma once
// The keystroke and mouse stage of a voice command: the built-in mouse and
// selection commands taken from the spoken phrase, and the player of a
// phrase's action text. Both act through a VoiceDesktop, so that the
// program drives the real desktop and tests record what would be done.
#include <QPoint>
#include <QString>
#include <QStringList>

namespace voicecmd {

class VoiceDesktop
{
public:
    virtual ~VoiceDesktop() = default;
    // "L" clicks the left button at the cursor, "R" the right one; any other
    // text does nothing.
    virtual void leftclick(const QString& button) = 0;
    virtual QPoint cursorPos() = 0;
    virtual void moveCursor(int x, int y) = 0;
    // Moves the window in front so that its top-left corner is at x, y,
    // keeping its size.
    virtual void setWindow(int x, int y) = 0;
    // Types keys in the key notation into the window in front; `wait` asks
    // to return only when they were processed.
    virtual void sendKeys(const QString& keys, bool wait) = 0;
    // Lets events run for the seconds given.
    virtual void pause(double seconds) = 0;
    // Ends the program through the main window's closing sequence.
    virtual void quit() = 0;
    // Brings a window whose title begins with the text to the front; false
    // when there is none.
    virtual bool activateWindow(const QString& title) = 0;
    // Starts a program with an argument list (never through a shell); its
    // process id, or 0 when it did not start.
    virtual qint64 startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The built-in commands of the spoken phrase `lastResp`, found in the table
// as `selWordPhrase`: "LEFT CLICK", "RIGHT CLICK", "CURSOR" with a direction
// or "x, y", "SELECT" with a count (at most 1024). True when the phrase was
// one of them, even when nothing moved.
bool mouseVoiceCommand(const QString& lastResp, const QString& selWordPhrase, VoiceDesktop& desktop);

// Plays an action text: plain text is typed, and the tokens {LEFT CLICK},
// {RIGHT CLICK}, {CURSOR x,y}, {CURSOR DOWN|UP|LEFT|RIGHT}, {PAUSE n},
// {POSITION x,y} and {QUIT} act (any letter case). Other braces pass on as
// keys.
void playActionMacro(const QString& action, VoiceDesktop& desktop);

// The real desktop (the desktop layer, and the main window for quitting).
VoiceDesktop& systemDesktop();

} // namespace voicecmd
