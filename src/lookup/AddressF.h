#pragma once
// The address window "Address": the call-book answer for the station being
// worked, the heading (Text1) and distance (Text2) to it, and its entity
// name as the window's title and in the main window's country box. Its
// position comes from the longest prefix of the call that the country table
// knows, else from the zip code of the call-book record; with the world map
// open the station is marked there with a white path line from the own
// station. Each change of AllText looks up its first word.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class AddressF : public ui::Form
{
    Q_OBJECT
public:
    AddressF();
    ~AddressF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The station look-up of a call (see above).
    void FindPre(const QString& call);
    // No effect; called after the saved size or a font is applied.
    void SetWidth(const QString& text = QString());
    void UnloadMe();

    void AllText_Change();
    void Command1_Click(); // Close
    void Command2_Click(); // Help
    void Front_Click();
    void font_Click();
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    // The call that a text of AllText is looked up by: its text before the
    // first blank or line end; "" when it has none.
    static QString callOf(const QString& text);

    QPlainTextEdit* AllText;
    QPushButton* Command1;
    QPushButton* Command2;
    ui::CheckBox* Front;
    QLineEdit* Text1; // heading
    QLineEdit* Text2; // distance (written by the world map)
    QLabel* Label2;
    QLabel* Label3;
    QAction* font;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The heading to a point as text; "" (after the message) while the own
    // position is not set up.
    QString headingTo(double latitude, double longitudeWest);
    void setTitleWhileShown(const QString& title);
    // Speaks a box, greyed for a second.
    void echoBox(QWidget* box, const QString& text);
    int menuHeight_ = 0;
    std::vector<QWidget*> watched_;
};
