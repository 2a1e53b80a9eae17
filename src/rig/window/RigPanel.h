#pragma once
// The conventions every handler of the rig panel follows: the lit test of a
// button, the speech gate and spoken names, tool tips only while prompts are
// wanted, the hint mirrored over the meter while the large display is open,
// the focus return to the entry screen, the client link test, and the mouse
// events of labels and boxes in the panel's terms (button mask, twips).
#include <QObject>
#include <exception>
#include <QString>
#include <cstdint>
#include <functional>

class CandyButton;
class QWidget;
class RIGform;

namespace rigpanel {

// A button is lit when its face is ButtonOnColor and unlit at ButtonOffColor;
// any other colour is neither. A missing button is neither.
bool isLit(const CandyButton* b);
bool isUnlit(const CandyButton* b);
// Lights a button (ButtonOnColor) or puts it out (ButtonOffColor).
void light(CandyButton* b, bool on);

// The back colour of a coloured panel label (black text on it), as a
// Windows colour value &HBBGGRR; kept in the label's "BackColor" property.
void setBackColor(QWidget* label, uint32_t colour);
uint32_t backColor(const QWidget* label);
// Fills a round lamp of the panel with a Windows colour value &HBBGGRR, kept
// in its "FillColor" property.
void setLampColour(QWidget* lamp, uint32_t colour);

// The voice button of the panel is lit.
bool voiceLit(const RIGform& rig);
// Speech is wanted: SpeechOn, or the voice button lit.
bool speechOpen(const RIGform& rig);
// Replaces the speak box's text (no gate: callers test it).
void speak(const QString& text);
// A press speaks the control's name: any button but all three at once (7),
// while the gate is open.
void speakName(const RIGform& rig, int button, const QString& name);

// Sets a tool tip only while DisplayPrompts is set; otherwise the tip stays.
void tip(QWidget* control, const QString& text);
// While the large display is open and visible, shows the text in the hint
// box Text6 at the meter's top-left corner; otherwise nothing.
void mirror(RIGform& rig, const QString& text);

// Hover over a coloured panel label: the resting colours of the large
// display's labels, then, while the large display is shown, a white back
// colour for the label and the hint mirrored over the meter.
void hoverLabel(RIGform& rig, QWidget* label, const QString& hint);

// Gives the entry screen the focus when it is visible in its normal state.
void focusEntry();
// Gives a control the focus when it can take it (shown and enabled); a
// control that cannot is passed over.
void focusIfPossible(QWidget* control);

// The window is a client of its own rig server and the link is connected.
bool clientLinkUp(const RIGform& rig);

// Connects a panel button's events to handlers in the panel's terms: the
// press with its button mask, the move, the release and the click.
void onDown(QObject* context, CandyButton* b, std::function<void(int)> handler);
void onMove(QObject* context, CandyButton* b, std::function<void()> handler);
void onUp(QObject* context, CandyButton* b, std::function<void()> handler);
void onClick(QObject* context, CandyButton* b, std::function<void()> handler);

// The object name of the panel's event filters: the window deletes them
// first when it goes, so no handler runs on a half-destroyed window.
inline constexpr QLatin1StringView EventsName{"rigPanelEvents"};

// Mouse events of a plain control (label, box, picture) as the panel's
// handlers take them: Button 1 left, 2 right, 4 middle (held buttons for a
// move), X and Y in twips from the control's top-left corner.
class MouseEvents : public QObject
{
public:
    using Handler = std::function<void(int button, double x, double y)>;
    MouseEvents(QWidget* control, Handler down, Handler move, Handler up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler down_, move_, up_;
};

} // namespace rigpanel

namespace rigpanel {
// Shows a panel operation's failure, its description alone, while
// ShowErrorDetails is on.
void showError(const std::exception& e);
// The colour of a panel colour value (a Windows colour number held as a
// double; a system colour is negative).
uint32_t ole(double value);
// Back and text colour of a plain control (label, text box, check box,
// frame), kept in its "BackColor" and "ForeColor" properties as Windows
// colour values.
// A spot marker of the band chart in its colours (&HBBGGRR; a negative
// background leaves the one it has), through its palette, so that its tool
// tip keeps the desktop's readable colours.
void markSpot(QWidget* marker, int32_t fore, int32_t back);
void setBack(QWidget* control, double colour);
void setFore(QWidget* control, double colour);
uint32_t foreColor(const QWidget* control);
// A button whose design caption says nothing heard alone (a number, "PR")
// is read by a name of what it does while it shows that caption; once a rig
// gives it a caption of its own it is read by that (readByCaption after each
// new caption).
void nameForDesignCaption(CandyButton* button, const QString& name);
void readByCaption(CandyButton* button);
} // namespace rigpanel
