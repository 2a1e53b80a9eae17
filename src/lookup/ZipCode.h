#pragma once
// The zip-code window "ZipCode": one record of table zipcode of ZIPCODE.MDB
// at a time with a record navigator, a search by zip code or by the
// beginning of a city or county, and, once unlocked, Save and Delete. The
// County Abbrev box is never locked.
#include "lookup/DataControl.h"
#include "ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class ZipCode : public ui::Form
{
    Q_OBJECT
public:
    ZipCode();
    ~ZipCode() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    void UnloadMe();
    // Empties the nine lockable record boxes (County Abbrev keeps its text).
    void ClearScreen(const QString& text = QString());
    // The search: by zip code, or the records at or after a city or county in
    // its order (county over city over zip when several are filled).
    void FindIt(const QString& text = QString());
    // Adds a record made from the boxes, then searches.
    void CreateRec(const QString& text = QString());

    void Command1_Click(); // Close
    void Command2_Click(); // the lock
    void Command3_Click(); // Delete
    void Save_Click();
    void Search_Click();
    void SearchBox_KeyDown(int keyCode);
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    QLineEdit* Zip;
    QLineEdit* Text1; // city
    QLineEdit* ST;
    QLineEdit* lat;
    QLineEdit* lon;
    QLineEdit* area;
    QLineEdit* County;
    QLineEdit* Text4; // county abbreviation
    QLineEdit* Timezone;
    QLineEdit* Text2; // daylight saving
    QLineEdit* ZipSearch;
    QLineEdit* SearchCity;
    QLineEdit* SearchCounty;
    DataControl* Data1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Save;
    QPushButton* Search;
    QLabel* Label12;

    // The missing-database message has been shown in this run.
    static inline bool MissingTold = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QLineEdit*> lockable() const;
    bool locked() const;
    std::vector<QWidget*> watched_;
};
