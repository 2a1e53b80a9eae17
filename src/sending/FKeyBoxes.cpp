#include "sending/FKeyBoxes.h"

#include <QStringList>

namespace fkeys {

namespace {

constexpr qsizetype MessageLimit = 255;

} // namespace

QString requiredTitle(int box, bool runSet)
{
    static const char* const run[8] = {"CQ,", "TU,", "MyCall,", "SRI,", "", "", "", "Exc,"};
    static const char* const sandp[8] = {"QRL,", "", "MyCall,", "", "", "", "S&P,", "Exc,"};
    if (box < 0 || box > 7)
        return QString();
    return QString::fromLatin1(runSet ? run[box] : sandp[box]);
}

BoxLeave leaveBox(int box, const QString& text, bool runSet)
{
    BoxLeave r;
    const QString title = requiredTitle(box, runSet);
    const qsizetype comma = text.indexOf(u',');
    if (!title.isEmpty() && !text.startsWith(title)) {
        if (comma >= 0) {
            r.boxText = title + text.mid(comma + 1).left(MessageLimit);
            r.notice = QStringLiteral("Please do not change the title for this field");
        } else {
            r.boxText = title + text;
            r.notice = QStringLiteral("This field needed this title");
        }
        return r;
    }
    if (comma >= 0) {
        const QString message = text.mid(comma + 1).toUpper().left(MessageLimit);
        r.boxText = text.left(comma + 1) + message;
        r.message = message;
    } else {
        r.boxText = text.toUpper();
        r.message = r.boxText.left(MessageLimit);
    }
    return r;
}

QString boxToolTip(int box)
{
    return QStringLiteral("Enter a short title, a comma, and then enter the string that will be sent when Function F") +
           QString::number(box + 2) +
           QStringLiteral(" is clicked. In RUN mode 5,6,7,8 can be anything you want.In S&P mode 3,5,6,7,9 can be "
                          "anything you want");
}

QString functionKeyHelp(bool dailyLog, bool runSet, const std::array<QString, 9>& messages)
{
    const auto msg = [&](int fKey) { return messages.at(size_t(fKey - 1)); };
    QStringList lines;
    if (dailyLog) {
        lines << QStringLiteral("F2 = Save the contact info and the memo") << QStringLiteral("F3 = Start a new entry")
              << QStringLiteral("F4 = Clear the screen") << QStringLiteral("F5 = Delete this contact")
              << QStringLiteral("F6 = ") + msg(2) << QStringLiteral("F7 = Switch to memo tab ")
              << QStringLiteral("F8 = Not used") << QStringLiteral("F9 = Not used")
              << QStringLiteral("F10 = <CALL> DE <MYCALL>");
    } else {
        lines << (runSet ? QStringLiteral("RUN Mode Setup") : QStringLiteral("S&P Mode Setup"))
              << QStringLiteral("F1 = SEND WHAT YOU HAVE ENTERED SO FAR IN THE ACTIVE COLUMN.");
        for (int f = 2; f <= 9; ++f)
            lines << QStringLiteral("F%1 = ").arg(f) + msg(f);
        lines << QStringLiteral("F10 = <Call> sent as you are typeing it") << QStringLiteral("F11 = RESEND LAST XMISSION.")
              << QStringLiteral("F12 = CLEAR INPUT FIELDS (WIPE)")
              << QStringLiteral("If you right click on any function key QVK will take you to the edit screen for that "
                                "function.");
    }
    return lines.join(u'\n');
}

QString reservedWordHelp(const QString& callbookName)
{
    const QStringList lines{
        QStringLiteral("<CALL>: Replace with contacts callsign."),
        QStringLiteral("<MYCALL>: Replace with my callsign. "),
        QStringLiteral("<TIME>: insert time."),
        QStringLiteral("<NAME>: First name as retrieved from ") + callbookName,
        QStringLiteral("<ZCOUNT>: insert serial number with leading zeros. I.E. 51 would be 051"),
        QStringLiteral("<COUNT>: insert serial I.E. Five One"),
        QStringLiteral("<CNT>: insert serial I.E Fifty One"),
        QStringLiteral("<STATE>:"),
        QStringLiteral("<COUNTY>:"),
        QStringLiteral("<HISRST>:"),
        QStringLiteral("<ANT>: Insert Antenna from defaults setup"),
        QStringLiteral("<ANTH>: Insert Antenna Height from defaulst setup"),
        QStringLiteral("<F><F/>: brag file name to be inserted"),
        QStringLiteral("<ITUZONE>"),
        QStringLiteral("<MYGRID>: Grid from defaults setup"),
        QStringLiteral("<MYNAME>: form defaults setup"),
        QStringLiteral("<V><V/>: voice keyer audio file"),
        QStringLiteral("<S><S/>: To be spoken by synth text to audio"),
        QStringLiteral("<CW><CW/>: change cw speed"),
        QStringLiteral("<P><P/>: Pause for micro seconds"),
        QStringLiteral("<SUFIX>: send serial from previous contact"),
        QStringLiteral("<CQZONE>"),
        QStringLiteral("<SECTION>: your ARRL or RAC section (contest setup, else Setup)"),
        QStringLiteral("<PREC>: Sweepstakes precedence from the Cabrillo categories"),
        QStringLiteral("<SENT7> <SENT10> <SENT11> <SENT12>: exchange sent in that column, from the Cabrillo categories"),
        QStringLiteral("<A>|<B>: A from the USA or Canada, B from elsewhere"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace fkeys
