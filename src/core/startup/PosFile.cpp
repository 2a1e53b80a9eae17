#include "core/startup/PosFile.h"

#include "core/Kestrion.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace posfile {

QString path(const QString& windowFile, Profile profile)
{
    return platform::resolveCase(profile == Profile::Own ? Kestrion::PosPrefix + windowFile : windowFile);
}

Reader::Reader(const QString& windowFile, Profile profile)
{
    exists_ = platform::readLines(path(windowFile, profile), lines_);
}

QString Reader::text()
{
    if (atEnd())
        throw platform::RuntimeError(platform::err::InputPastEnd, QStringLiteral("Input past end of file"));
    return lines_[next_++];
}

double Reader::number() { return conv::Val(text()); }

int16_t Reader::whole() { return conv::CInt(number()); }

int screenWidthTwips()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return ui::toTwips(s ? s->geometry().width() : 1024);
}

WindowSize mainWindowSize(Reader& reader, WindowSize designed, int markLines, WindowSize screen)
{
    // Read only when the lines before them were all there.
    if (reader.lineCount() < markLines + 2 || reader.atEnd())
        return designed;
    constexpr int Smallest = 3000;
    try {
        const double width = reader.number();
        const double height = reader.number();
        if (width < Smallest || height < Smallest)
            return designed;
        return {static_cast<int>(std::min<double>(width, std::max(screen.width, Smallest))),
                static_cast<int>(std::min<double>(height, std::max(screen.height, Smallest)))};
    } catch (const platform::RuntimeError&) {
        return designed;
    }
}

bool placeByRuleA(ui::Form& form, Reader& reader)
{
    if (!reader.exists() || reader.atEnd())
        return false;
    try {
        double top = reader.number();
        if (top < 1)
            top = 1;
        form.setTop(conv::CLng(top));
        double left = reader.number();
        if (left < 1 || left > screenWidthTwips())
            left = 1;
        form.setLeft(conv::CLng(left));
    } catch (const platform::RuntimeError&) {
        // A short file keeps the designed value for what it lacks.
    }
    return true;
}

void placeAtEdgeRule(ui::Form& form, Reader& reader)
{
    const auto next = [&reader]() {
        try {
            return reader.number();
        } catch (const platform::RuntimeError&) {
            return 0.0;
        }
    };
    const double top = next();
    form.setTop(conv::CLng(top >= 1 ? top : 1));
    const double left = next();
    form.setLeft(conv::CLng(left >= 1 && left <= screenWidthTwips() ? left : 1));
}

bool passesWriteTest(const ui::Form& form) { return form.Visible() && form.Height() > 600; }

bool write(const QString& windowFile, const QStringList& values, Profile profile)
{
    QByteArray out;
    for (const QString& v : values) {
        out += platform::toFileText(v);
        out += "\r\n";
    }
    return platform::writeFileAtomic(path(windowFile, profile), out);
}

QString singleText(double v)
{
    // Single precision keeps seven significant digits.
    return conv::Str(static_cast<double>(static_cast<float>(v)), 7);
}

QString wholeText(int v) { return conv::Str(v); }

} // namespace posfile
