#include "station/StationWindows.h"

#include "entry/EntryState.h"

#include <QEvent>
#include <QGridLayout>

QTCForm::QTCForm() : PlaceholderForm(QStringLiteral("QTCForm"), QStringLiteral("QTC"))
{
    Label4 = new ui::Label(QStringLiteral("5 QTC's available to send"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Body->addWidget(Label4);
    auto field = [this](const QString& name, const QString& accessible, int code) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setProperty("digiTarget", code);
        edit->installEventFilter(this);
        return edit;
    };
    Text4 = field(QStringLiteral("Text4"), QStringLiteral("QTC header"), 6);
    Body->addWidget(Text4);
    auto* rows = new QGridLayout;
    for (int r = 0; r < 10; ++r) {
        const auto i = static_cast<size_t>(r);
        const QString row = QString::number(r + 1);
        Text1[i] = field(QStringLiteral("Text1_%1").arg(r), QStringLiteral("Time ") + row, 7 + r);
        Text2[i] = field(QStringLiteral("Text2_%1").arg(r), QStringLiteral("Call ") + row, 17 + r);
        Text3[i] = field(QStringLiteral("Text3_%1").arg(r), QStringLiteral("Number ") + row, 27 + r);
        rows->addWidget(Text1[i], r, 0);
        rows->addWidget(Text2[i], r, 1);
        rows->addWidget(Text3[i], r, 2);
    }
    Body->addLayout(rows);
}

QTCForm::~QTCForm()
{
    Text4->removeEventFilter(this);
    for (size_t i = 0; i < 10; ++i)
        for (QLineEdit* f : {Text1[i], Text2[i], Text3[i]})
            f->removeEventFilter(this);
}

bool QTCForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (const QVariant code = watched->property("digiTarget"); code.isValid())
            DigiTarget = static_cast<int16_t>(code.toInt());
    return PlaceholderForm::eventFilter(watched, event);
}
