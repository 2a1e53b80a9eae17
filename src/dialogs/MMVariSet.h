#pragma once
// The modem set-up window "Setup": the serial port the modem keys the
// transmitter or sends FSK on, FSK output, an inverted RTTY signal and the
// port held open all the time. Every change goes to the digital-mode
// window's modem at once, by dispatch id; the window keeps the four port
// lines of the digital-mode window's options file MMVARI.POS (with the
// profile's prefix, as that window writes it) up to date.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <optional>

namespace mmvariset {

// The four set-up values as the window shows them.
struct Setup
{
    QString port = QStringLiteral("NONE");
    bool output = false;
    bool invert = false;
    bool exclusive = false;
};

// What the set-up lines of a file set, in file order: the port (at most 20
// characters behind its key) and the three options (ticked exactly when the
// four characters behind the key read "TRUE"). A value a line sets twice
// keeps the later.
struct Read
{
    std::optional<QString> port;
    std::optional<bool> output, invert, exclusive;
};
Read readLines(const QStringList& lines);

// The file's lines with each set-up line replaced by the window's, in
// place; the keys no line held are appended in key order. Other lines stay
// as they are, where they are.
QStringList rewriteLines(const QStringList& lines, const Setup& setup);

} // namespace mmvariset

class MMVariSet : public ui::Form
{
    Q_OBJECT
public:
    MMVariSet();
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    // Reads the set-up lines into the controls; writes the controls into them.
    void GetINI();
    void SaveIt();
    void Combo3_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;         // "PTT "
    ui::ComboBox* Combo3;   // the port
    ui::CheckBox* Check3;   // "Exclusive"
    QLabel* Label2;         // "FSK(RTTY)"
    ui::CheckBox* Check1;   // "Output"
    ui::CheckBox* Check2;   // "Invert Signal"
    QPushButton* Command1;  // "Close"
    QPushButton* Command2;  // "Help"
};
