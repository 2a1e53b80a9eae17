#include "interchange/cabrillo/CabrilloCategoriesF.h"

#include "interchange/cabrillo/Cabrillo.h"
#include "lookup/LookupControls.h"
#include "speech/SpeechState.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>

CabrilloCategoriesF::CabrilloCategoriesF()
{
    setObjectName(QStringLiteral("CabrilloCategoriesF"));
    setWindowTitle(QStringLiteral("Cabrillo Categories"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    auto* layout = new QVBoxLayout(this);
    Label1 = lookupui::label(this, "Label1", QString());
    Label1->setWordWrap(true);
    // Wide enough for the explanation to read as two or three lines.
    setMinimumWidth(ui::toPixels(6000));
    layout->addWidget(Label1);
    rows_ = new QWidget(this);
    rows_->setLayout(new QFormLayout);
    layout->addWidget(rows_);
    auto* buttons = new QHBoxLayout;
    Command1 = lookupui::button(this, "Command1", QStringLiteral("OK"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &CabrilloCategoriesF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CabrilloCategoriesF::Command2_Click);
}

void CabrilloCategoriesF::ask(const QString& contest, const QList<cabrillocats::Question>& questions,
                              const cabrillocats::Answers& offered, std::function<void()> answered)
{
    contest_ = contest;
    questions_ = questions;
    answered_ = std::move(answered);
    Label1->setText(QStringLiteral("The log checker of ") + contest +
                    QStringLiteral(" needs the categories of your entry. Choose them as the contest's rules name "
                                   "them; they are kept for this contest."));
    Label1->setAccessibleName(Label1->text());
    auto* form = static_cast<QFormLayout*>(rows_->layout());
    while (form->rowCount() > 0)
        form->removeRow(0);
    Combo1.clear();
    for (const cabrillocats::Question& q : questions) {
        auto* box = new ui::ComboBox(rows_);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(Combo1.size()));
        box->setAccessibleName(q.caption);
        if (q.freeText) {
            // The exchange sent: typed, with the likely values offered.
            box->setEditable(true);
            for (const QString& v : q.values)
                if (!v.isEmpty())
                    box->AddItem(v);
            box->setEditText(offered.value(q.tag));
            if (box->lineEdit())
                box->lineEdit()->setAccessibleName(q.caption);
        } else {
            for (const QString& v : q.values)
                box->AddItem(v.isEmpty() ? QStringLiteral("(none)") : v);
            const qsizetype at = q.values.indexOf(offered.value(q.tag));
            box->setListIndex(at < 0 ? 0 : int(at));
            box->setEnabled(q.values.size() > 1);
        }
        auto* caption = new QLabel(q.caption + u':', rows_);
        caption->setBuddy(box);
        form->addRow(caption, box);
        Combo1.push_back(box);
    }
    SpeechEcho(QStringLiteral("Choose the Cabrillo categories of ") + contest);
    adjustSize();
    show();
    raise();
    activateWindow();
}

cabrillocats::Answers CabrilloCategoriesF::answers() const
{
    cabrillocats::Answers out;
    for (int i = 0; i < questions_.size() && size_t(i) < Combo1.size(); ++i) {
        if (questions_[i].freeText) {
            const QString typed = Combo1[size_t(i)]->currentText().trimmed();
            const bool serial = typed.compare(QLatin1String(cabrillo::SerialAnswer), Qt::CaseInsensitive) == 0;
            out.insert(questions_[i].tag, serial ? QString::fromLatin1(cabrillo::SerialAnswer) : typed.toUpper());
            // What the station was offered then: the answer stands while it is offered the same.
            out.insert(questions_[i].tag + QLatin1String(cabrillocats::OfferedSuffix), questions_[i].values.value(0));
            continue;
        }
        const int at = Combo1[size_t(i)]->ListIndex();
        out.insert(questions_[i].tag, questions_[i].values.value(at < 0 ? 0 : at));
    }
    return out;
}

void CabrilloCategoriesF::Command1_Click()
{
    const cabrillocats::Answers a = answers();
    if (!cabrillocats::store(contest_, a)) {
        ui::msgBox(QStringLiteral("The categories could not be kept in ") +
                   QString::fromLatin1(cabrillocats::AnswersFile) + QStringLiteral("."));
        return;
    }
    std::function<void()> then = std::move(answered_);
    answered_ = {};
    hide();
    ui::unload(this);
    if (then)
        then();
}

void CabrilloCategoriesF::Command2_Click()
{
    answered_ = {};
    ui::unload(this);
}
