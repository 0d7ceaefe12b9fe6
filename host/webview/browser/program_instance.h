#pragma once
// One running program per data folder, for the browser shell. On Linux the same lock and
// socket as the GTK shell; on Windows a named mutex of this user's session, named after the
// data folder, which the system releases when the process ends, even on a crash.

#include <filesystem>
#include <memory>
#include <string>

namespace zumi::browser {

enum class InstanceOutcome { Primary, AlreadyRunning, Failed };

class ProgramInstance {
public:
    static std::unique_ptr<ProgramInstance> acquire(const std::filesystem::path& lockFile, InstanceOutcome& outcome,
                                                    std::string& error);
    virtual ~ProgramInstance() = default;
    // Takes a waiting request of a second start to show the window, without waiting.
    virtual void takePresentRequest() {}
};

// The mutex's name for a data folder: the same folder always gives the same name.
std::wstring instanceMutexName(const std::filesystem::path& lockFile);

}  // namespace zumi::browser
