// The band window's spot labels and filter boxes, which a spot pass paints.
#include "cluster/BandWindows.h"

void BandWindow::buildSpotLabels()
{
    auto box = [this](const char* name, const QString& caption) {
        auto* c = new ui::CheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        c->setAccessibleName(caption);
        Body->addWidget(c);
        return c;
    };
    Descend = box("Descend", QStringLiteral("Descending"));
    MOnly = box("MOnly", QStringLiteral("Needed Only"));
    TwentyDB = box("TwentyDB", QStringLiteral("20 DB Min"));
    auto text = [this](const char* name, const QString& caption) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QLatin1String(name));
        t->setAccessibleName(caption);
        Body->addWidget(t);
        return t;
    };
    Text1 = text("Text1", QStringLiteral("From kHz"));
    Text2 = text("Text2", QStringLiteral("To kHz"));
    SpotsImport = new QLabel(QStringLiteral("Importing Spots"), this);
    SpotsImport->setObjectName(QStringLiteral("SpotsImport"));
    SpotsImport->hide();
    Command4 = new QPushButton(QStringLiteral("Refresh"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAccessibleName(QStringLiteral("Refresh"));
    Body->addWidget(Command4);
    for (size_t i = 1; i < CLabel.size(); ++i) {
        CLabel[i] = new QLabel(this);
        CLabel[i]->setObjectName(QStringLiteral("CLabel%1").arg(i));
        CLabel[i]->hide();
        LLabel[i] = new QLabel(this);
        LLabel[i]->setObjectName(QStringLiteral("LLabel%1").arg(i));
        LLabel[i]->hide();
    }
}
