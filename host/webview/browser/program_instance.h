#pragma once
// One running program per data folder, for the browser shell: the instance lock in the data
// folder (app/instance_lock.h). On Linux the GTK shell's lock and socket; on Windows the lock
// alone, and a second start finds the open window by its title.

#include <filesystem>
#include <memory>

#include "files/result.h"

namespace zumi::browser {

class ProgramInstance {
public:
    // This process's hold on the data folder, or nullptr when another program holds it.
    static Result<std::unique_ptr<ProgramInstance>> acquire(const std::filesystem::path& lockFile);
    virtual ~ProgramInstance() = default;
    // Takes a waiting request of a second start to show the window, without waiting.
    virtual void takePresentRequest() {}
};

}  // namespace zumi::browser
