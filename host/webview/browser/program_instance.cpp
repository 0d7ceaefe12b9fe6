/*
 * Puts the platform's own instance lock behind one interface, with the variant chosen at compile
 * time. Either acquire has three outcomes: an error, a null pointer when another program has the
 * data folder, or an object that owns the lock for as long as it lives. The caller must therefore
 * keep that object while the program runs.
 */
#include "webview/browser/program_instance.h"

#ifdef _WIN32
#include "app/instance_lock.h"
#else
#include "app/single_instance.h"
#endif

namespace zumi::browser {

#ifdef _WIN32

namespace {

class LockInstance : public ProgramInstance {
public:
    explicit LockInstance(std::unique_ptr<InstanceLock> held) : held_(std::move(held)) {}

private:
    std::unique_ptr<InstanceLock> held_;
};

}  // namespace

Result<std::unique_ptr<ProgramInstance>> ProgramInstance::acquire(const std::filesystem::path& lockFile) {
    Result<std::unique_ptr<InstanceLock>> held = InstanceLock::acquire(lockFile);
    if (!held) return fail(held.error());
    // The test above asks whether the call failed, this one whether the lock was obtained; null is
    // passed on as a successful result.
    if (!*held) return std::unique_ptr<ProgramInstance>();
    return std::unique_ptr<ProgramInstance>(std::make_unique<LockInstance>(std::move(*held)));
}

#else

namespace {

class SocketInstance : public ProgramInstance {
public:
    explicit SocketInstance(std::unique_ptr<SingleInstance> held) : held_(std::move(held)) {}
    // The window is the browser's: a request to present it is taken and let go.
    void takePresentRequest() override {
        // A negative descriptor means there is no socket to take a request from.
        if (held_->requestSocket() >= 0) held_->takeRequest();
    }

private:
    std::unique_ptr<SingleInstance> held_;
};

}  // namespace

Result<std::unique_ptr<ProgramInstance>> ProgramInstance::acquire(const std::filesystem::path& lockFile) {
    Result<std::unique_ptr<SingleInstance>> held = SingleInstance::acquire(lockFile);
    if (!held) return fail(held.error());
    if (!*held) return std::unique_ptr<ProgramInstance>();
    return std::unique_ptr<ProgramInstance>(std::make_unique<SocketInstance>(std::move(*held)));
}

#endif

}  // namespace zumi::browser
