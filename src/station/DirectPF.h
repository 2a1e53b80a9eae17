#pragma once
// The direct port-bit window "Direct Port Control": switches each of the
// eight data lines of LPT 1 or LPT 2 by hand and shows the data byte read
// back on eight lights. The entry screen's run and search-and-pounce
// switches drive the two-radio run line through it without showing it, and
// the antenna window mirrors its own writes on its lights. Settings keys
// DIRECTTEXT= ... DIRECTOPT2=, position file DirectPF.Pos.
#include "station/AntennaRules.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class DirectPF : public ui::Form
{
    Q_OBJECT
public:
    DirectPF();
    ~DirectPF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    QString HexToBin(const QString& HexNum) { return antennactl::HexToBin(HexNum); }
    // Sets (STCLR 1) or clears (2) data bit BIT of the chosen port; BIT 8
    // only reads the port into the lights.
    void SetClearPort(int BIT, int STCLR);
    void SetLights(const QString& BN);

    // The button of data bit 0 to 7.
    void bitButton_Click(int bit);
    void Option1_Click();
    void Option2_Click();
    void Front_Click();
    void Close_Click();

    // 1 or 2 while that option is chosen, 0 when neither is.
    int portCode() const;
    // This window drives the same parallel port.
    bool samePort(int port) const { return portCode() != 0 && portCode() == port; }
    bool lightOn(int bit) const { return lit_[static_cast<size_t>(bit)]; }

    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    std::array<QPushButton*, 8> BitButton{}; // by data bit: Command2 .. Command5, Command8, Command7, Command6, Command1
    std::array<QLabel*, 8> BitDot{};         // by data bit: Ant1Dot .. Ant8Dot
    QRadioButton* Option1;
    QRadioButton* Option2;
    ui::CheckBox* Check1;
    ui::CheckBox* Front;
    QPushButton* Close;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLight(int bit, bool on);
    // Chooses or clears a port option (clearing may leave neither chosen).
    void setOption(QRadioButton* option, bool on);
    class QButtonGroup* portGroup_ = nullptr;
    void showHeading();
    void readSettings();
    void writeSettings();
    std::array<bool, 8> lit_{};
    std::vector<QWidget*> watched_;
};
