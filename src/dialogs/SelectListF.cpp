#include "dialogs/SelectListF.h"

#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "dialogs/PickList.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "lookup/LookupControls.h"
#include "platform/Files.h"
#include "ui/ChooseOnEnter.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QKeyEvent>

using lookupui::place;

SelectListF::SelectListF()
{
    setObjectName(QStringLiteral("SelectListF"));
    setWindowTitle(QStringLiteral("Select From List"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Label1 = lookupui::label(this, "Label1", QStringLiteral("Double click on item in list to update your field"));
    List1 = new ui::ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Items"));
    Label2 = lookupui::label(this, "Label2", QStringLiteral("Enter new item below then click on \"Add to list\""));
    Text1 = lookupui::textBox(this, "Text1", QStringLiteral("New item"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Add to List"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Delete Selected"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("Delete All"));
    Command6 = lookupui::button(this, "Command6", QStringLiteral("Help"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Close"));
    place(Label1, 120, 60, 3900, 255);
    place(List1, 120, 360, 3900, 2800);
    place(Label2, 120, 3240, 3900, 255);
    place(Text1, 120, 3540, 3900, 315);
    place(Command1, 120, 3960, 1860, 345);
    place(Command2, 2160, 3960, 1860, 345);
    place(Command4, 120, 4380, 1860, 345);
    place(Command6, 2160, 4380, 1860, 345);
    place(Command3, 1140, 4800, 1860, 345);
    resize(ui::toPixels(4140), ui::toPixels(5280));
    QWidget* order[] = {List1, Text1, Command1, Command2, Command4, Command6, Command3};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, &SelectListF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SelectListF::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SelectListF::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SelectListF::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &SelectListF::Command6_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    ui::chooseOnEnter(List1, [this] { List1_DblClick(); });
    Text1->installEventFilter(this);
}

SelectListF::~SelectListF() { Text1->removeEventFilter(this); }

void SelectListF::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
    const Kestrion* k = ui::ifLoaded<Kestrion>();
    listFile_ = picklist::fileName(FieldInFocus, k ? k->ContestCombo->Text() : QString());
    if (!platform::existsNoCase(listFile_))
        return;
    QFile file(platform::resolveCase(listFile_));
    if (file.open(QIODevice::ReadOnly))
        for (const QString& item : picklist::parse(platform::fromFileText(file.readAll())))
            addItem(item);
}

void SelectListF::Form_Activate()
{
    if (Visible())
        Text1->setFocus();
}

void SelectListF::addItem(const QString& item)
{
    QStringList items;
    for (int i = 0; i < List1->ListCount(); ++i)
        items << List1->List(i);
    List1->AddItem(item, picklist::sortedPosition(items, item));
}

void SelectListF::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter text in the add field before trying to add it to the list"));
        return;
    }
    addItem(Text1->text());
    Text1->clear();
}

void SelectListF::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    addItem(Text1->text());
    Text1->clear();
}

void SelectListF::Command2_Click()
{
    const int selected = List1->ListIndex();
    if (selected >= 0 && List1->Selected(selected))
        List1->RemoveItem(selected);
}

void SelectListF::Command4_Click() { List1->Clear(); }

void SelectListF::Command3_Click() { ui::unload(this); }

void SelectListF::Command6_Click()
{
    ui::msgBox(QStringLiteral(
        "This list is unique for each contest and each field in the contest. To add and item type the text in the "
        "small text box and then click 'Add to list'. The items you add will be listed alphabetically the next time "
        "you access the list.  To use the list simply click on the list button, hit alt T or click the ` key (above "
        "the tab key) when your cursor is in the field to be populated and the list will appear. Double click on the "
        "item you want to retreive and it will populate the field that your cursor is in. The window will then "
        "close."));
}

void SelectListF::List1_DblClick()
{
    const int selected = List1->ListIndex();
    const QString item = selected >= 0 ? List1->List(selected).toUpper() : QString();
    QLineEdit* target = nullptr;
    switch (FieldInFocus) {
    case 7:
        target = ui::form<InpScreen>()->Col7;
        break;
    case 10:
        target = ui::form<InpScreen>()->Col10;
        break;
    case 11:
        target = ui::form<InpScreen>()->Col11;
        break;
    case 12:
        target = ui::form<InpScreen>()->Col12;
        break;
    case 21:
    case 22:
    case 23:
    case 24:
        if (Kestrion* k = ui::ifLoaded<Kestrion>(); k && k->myRST.has(FieldInFocus - 20))
            target = k->myRST[FieldInFocus - 20];
        break;
    default:
        break;
    }
    if (target)
        target->setText(item);
    ui::unload(this);
}

void SelectListF::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!Visible() || listFile_.isEmpty())
        return;
    QString text;
    for (int i = 0; i < List1->ListCount(); ++i)
        text += List1->List(i) + QStringLiteral("\r\n");
    const QString path = platform::existsNoCase(listFile_) ? platform::resolveCase(listFile_) : listFile_;
    platform::writeFileAtomic(path, platform::toFileText(text));
}

bool SelectListF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int ascii = 13;
            Text1_KeyPress(ascii);
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
