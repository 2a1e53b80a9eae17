#pragma once
// "Cabrillo Categories": the categories of the entry that the contest's
// Cabrillo file gives its log checker (operator, assisted, band, mode,
// power, station, transmitter and, where the contest has them, overlays).
// The Cabrillo window opens it the first time a contest's file is made, and
// on its "Categories" button; OK keeps the answers for the contest (and as
// the ones a next contest is offered) and goes on with what opened it.
#include "interchange/cabrillo/CabrilloCategories.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

class CabrilloCategoriesF : public ui::Form
{
    Q_OBJECT
public:
    CabrilloCategoriesF();

    // Shows the questions of the contest with the offered answers; after OK,
    // `answered` runs (once the answers are kept).
    void ask(const QString& contest, const QList<cabrillocats::Question>& questions,
             const cabrillocats::Answers& offered, std::function<void()> answered = {});

    // The answers as the boxes hold them.
    cabrillocats::Answers answers() const;

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel* Label1;
    // One box per question, in the order of the questions; its accessible
    // name is the question's caption.
    std::vector<ui::ComboBox*> Combo1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    QString contest_;
    QList<cabrillocats::Question> questions_;
    std::function<void()> answered_;
    QWidget* rows_ = nullptr;
};
