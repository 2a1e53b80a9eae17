// Pick-list files ("SL" + field + contest + ".lst") and the contest names
// their file names are made from (names a CSV import may have brought). A
// file's items are its non-empty lines; an item added goes where the list
// stays in alphabetical order; a file name made from any contest name is a
// plain name in the program folder.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "dialogs/PickList.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_pick_list");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString text = fuzz::text8(bytes);
    const QStringList items = picklist::parse(text);
    QStringList sorted;
    for (const QString& item : items) {
        FUZZ_CHECK(!item.isEmpty() && !item.contains(u'\n'));
        sorted.insert(picklist::sortedPosition(sorted, item), item);
    }
    for (qsizetype i = 1; i < sorted.size(); ++i)
        FUZZ_CHECK(QString::compare(sorted[i - 1], sorted[i], Qt::CaseInsensitive) <= 0);

    const QString name = picklist::fileName(10, text.left(200));
    FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)));
    FUZZ_CHECK(name.startsWith(QStringLiteral("SL10")) && name.endsWith(QStringLiteral(".lst")));
    return 0;
}
