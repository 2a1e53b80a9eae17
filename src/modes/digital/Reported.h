#pragma once
// The digital-mode window's handlers end at a failure and show its
// description alone (no title, an OK button).
#include "platform/Errors.h"
#include "ui/Dialogs.h"

#include <exception>

namespace digitalui {

template <class Work> void reported(Work&& work)
{
    try {
        work();
    } catch (const platform::RuntimeError& e) {
        ui::msgBox(e.description());
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

} // namespace digitalui
