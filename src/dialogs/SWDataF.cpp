#include "dialogs/SWDataF.h"

#include <QHeaderView>

SWDataF::SWDataF() : PlaceholderForm(QStringLiteral("SWDataF"), QStringLiteral("Short Wave Stations"))
{
    TDBgrids1 = new QTableWidget(0, 1, this);
    TDBgrids1->setObjectName(QStringLiteral("TDBgrids1"));
    TDBgrids1->setAccessibleName(QStringLiteral("Stations"));
    TDBgrids1->setHorizontalHeaderLabels({QStringLiteral("Freq")});
    TDBgrids1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Body->addWidget(TDBgrids1);
    URig = new ui::CheckBox(QStringLiteral("Update Rig Freq"), this);
    URig->setObjectName(QStringLiteral("URig"));
    Body->addWidget(URig);
}

QString SWDataF::CurrentFreq() const
{
    int col = -1;
    for (int c = 0; c < TDBgrids1->columnCount(); ++c)
        if (auto* h = TDBgrids1->horizontalHeaderItem(c); h && h->text() == QLatin1String("Freq"))
            col = c;
    QTableWidgetItem* item = col < 0 ? nullptr : TDBgrids1->item(TDBgrids1->currentRow(), col);
    return item ? item->text() : QString();
}
