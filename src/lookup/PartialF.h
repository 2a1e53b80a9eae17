#pragma once
// The partial-call window "Partial": while the operator types a call into
// the entry screen, the calls of the master call list (table Call of
// MASTER.MDB) that start with the typed letters, or that contain them, fill
// a column of up to 22 rows; a press on a row puts that call into the entry
// screen's call field. The result of the last search stays open for the
// page buttons.
#include "lookup/MasterList.h"
#include "platform/db/Database.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

class PartialF : public ui::Form
{
    Q_OBJECT
public:
    PartialF();
    ~PartialF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // The entry screen's search after each released letter or digit: does
    // nothing while the window is closed or hidden, and never opens it.
    void Find1(const QString& text);
    // The search (the text is not used): a new query of the typed call, or
    // the next page of the current result while BrowseNext is set.
    void FindIt(const QString& text = QString());
    // The rows of a search for the text (the entry screen's call, or the log
    // grid's): everything of the search but its test of the window.
    void ShowMatches(const QString& text);

    void Command1_Click(); // Close
    void Command2_Click(); // Search
    void Command3_Click(); // "<": the next page
    void Command4_Click(); // ">": the page before the one shown
    void Startswith_Click();
    void Contains_Click();
    void Front_Click();
    // A press on row k of the list.
    void Label1_MouseDown(int index, int button);
    void FNT_Click();
    void HLP_Click();
    // A press of a mouse button (2 right) on a control: its spoken echo.
    void Control_MouseDown(const QString& control, int button);

    // The row pitch in twips for a list font of that size, the top of row k
    // (from 1) and the row tops' margin.
    static double rowPitch(double points) { return 22 * points; }
    static int rowTop(int k, double points);
    static double margin(double points) { return 5150 - 44 * points; }
    // The LIKE pattern of a search text: typed "%", "_" and "\" match
    // themselves.
    static QString likePattern(const QString& text, bool contains);

    std::array<ui::Label*, 41> Label1{};
    QLabel* Label2;
    ui::CheckBox* Front;
    ui::CheckBox* Startswith;
    ui::CheckBox* Contains;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QAction* FNT;
    QAction* HLP;

    bool BrowseNext = false;
    bool BrowseBack = false;
    QString LastMatch;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page and search buttons: the list hidden, "SEARCHING" shown, then
    // the search.
    void searchShown();
    QString searchText() const;
    // Runs a query of the master list as the current result.
    void query(const QString& sql, const QVariantList& params = {});
    // The "contains" search of the calls held in memory as the current result.
    void findContaining(const QString& text);
    platform::Database& master();
    double listPoints() const;
    // The current result, a query's or the calls found in memory, walked a
    // record at a time as a recordset is.
    int resultCount() const;
    int resultPosition() const;
    void setResultPosition(int position);
    QString resultCall() const;
    void nextResult();
    std::optional<platform::Database> db_;
    std::optional<platform::Recordset> result_;
    // The places of the calls found in memory, in the list as it was read
    // for this result (its reading).
    std::optional<std::vector<int>> found_;
    quint64 foundReading_ = 0;
    int foundAt_ = 0;
    int menuHeight_ = 0;
    std::vector<QWidget*> watched_;
};
