#include "platform/comms/Callbook.h"

namespace platform {

namespace {
std::unique_ptr<CallbookLibrary>& current()
{
    static std::unique_ptr<CallbookLibrary> library;
    return library;
}
} // namespace

CallbookLibrary& CallbookLibrary::instance()
{
    if (!current())
        current() = std::make_unique<NoCallbookLibrary>();
    return *current();
}

void CallbookLibrary::setInstance(std::unique_ptr<CallbookLibrary> library) { current() = std::move(library); }

} // namespace platform

int QRZInit(const QString& path) { return platform::CallbookLibrary::instance().init(path); }
int QRZExit() { return platform::CallbookLibrary::instance().exit(); }
int QRZSearch(const QString& call, QString& answer) { return platform::CallbookLibrary::instance().search(call, answer); }
int QRZField(int number, QString& answer) { return platform::CallbookLibrary::instance().field(number, answer); }
