#pragma once
// One running copy of the program per user. The program was designed to look
// for a window with the main window's title and bring it to the front; here a
// per-user lock file named after that title decides, and a local socket of
// the same name lets a second copy ask the first to come to the front.
#include <QString>
#include <functional>
#include <memory>

namespace single {

class InstanceGuard
{
public:
    virtual ~InstanceGuard() = default;
    // Brings the running copy whose main window has this title to the front
    // and returns true; returns false when no such copy runs, and from then
    // on this copy is the one that runs.
    virtual bool activateOther(const QString& title) = 0;
    // Gives up being the running copy (at the end of the process).
    virtual void release() = 0;
    // Called when another copy asks this one to come to the front.
    std::function<void()> onActivateRequest;
};

// The lock and socket in the user's runtime folder.
class LockGuard;

InstanceGuard& guard();
// Replaces the guard (tests); an empty pointer puts the real one back.
void setGuard(std::unique_ptr<InstanceGuard> g);

// The folder of the lock and the socket: $XDG_RUNTIME_DIR (or Qt's fallback).
QString runtimeFolder();

} // namespace single
