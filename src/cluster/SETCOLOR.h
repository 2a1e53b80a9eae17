#pragma once
// The "Set Color" windows of the two cluster terminals: SETCOLOR for the
// first terminal (Colors.Dat), setcolorx for the second (colorsx.dat). A
// swatch click colours the background or the text of both panes at once;
// closing the window writes the panes' four colours to the terminal's file,
// which the terminal reads when it starts:
//   back colour of the typing pane, its text colour,
//   back colour of the receive pane, its text colour,
// one signed decimal number a line (red in the low byte).
#include "controls/ColorMath.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

struct TerminalPanes;

class TerminalColorForm : public ui::Form
{
    Q_OBJECT
public:
    TerminalColorForm(const QString& name, const QString& caption);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();
    // Text1_Click to Text11_Click.
    void Text_Click(int index);
    void Command2_Click();
    // Right-click speech echo.
    void Option1_MouseDown(int button);
    void Option2_MouseDown(int button);
    void Command2_MouseDown(int button);

    // The colour of swatch 1 to 11.
    static ColorMath::OleColor SwatchColor(int index);
    // The file's four lines for the panes' colours.
    static QByteArray ColorFileText(const std::array<ColorMath::OleColor, 4>& colours);

    QRadioButton* Option1; // "Background"
    QRadioButton* Option2; // "Foreground"
    std::array<QPushButton*, 12> Text{}; // elements 1 to 11
    QPushButton* Command2; // "Close"
    QLabel* Label1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual TerminalPanes& panes() = 0;
    virtual QString colourFile() const = 0;
};

class SETCOLOR : public TerminalColorForm
{
    Q_OBJECT
public:
    SETCOLOR() : TerminalColorForm(QStringLiteral("SETCOLOR"), QStringLiteral("Set Color")) {}

protected:
    TerminalPanes& panes() override;
    QString colourFile() const override { return QStringLiteral("Colors.Dat"); }
};

class setcolorx : public TerminalColorForm
{
    Q_OBJECT
public:
    setcolorx() : TerminalColorForm(QStringLiteral("setcolorx"), QStringLiteral("Set Color 1")) {}

protected:
    TerminalPanes& panes() override;
    QString colourFile() const override { return QStringLiteral("colorsx.dat"); }
};
