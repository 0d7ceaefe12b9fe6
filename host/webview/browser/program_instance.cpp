#include "webview/browser/program_instance.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "app/single_instance.h"
#endif

#include <cstdint>
#include <cwctype>

namespace zumi::browser {

std::wstring instanceMutexName(const std::filesystem::path& lockFile) {
    // FNV-1a of the folder's name, letters folded as Windows folds file names.
    std::uint64_t hash = 1469598103934665603ull;
    for (wchar_t c : lockFile.wstring()) {
        hash ^= static_cast<std::uint64_t>(std::towlower(c));
        hash *= 1099511628211ull;
    }
    wchar_t digits[17];
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = L"0123456789abcdef"[hash & 15];
    digits[16] = 0;
    return std::wstring(L"Local\\com.zumi.varazivede-") + digits;
}

#ifdef _WIN32

namespace {

class MutexInstance : public ProgramInstance {
public:
    explicit MutexInstance(HANDLE mutex) : mutex_(mutex) {}
    ~MutexInstance() override { CloseHandle(mutex_); }

private:
    HANDLE mutex_;
};

}  // namespace

std::unique_ptr<ProgramInstance> ProgramInstance::acquire(const std::filesystem::path& lockFile,
                                                          InstanceOutcome& outcome, std::string& error) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, instanceMutexName(lockFile).c_str());
    if (!mutex) {
        outcome = InstanceOutcome::Failed;
        error = "no se pudo crear el candado de instancia (" + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        outcome = InstanceOutcome::AlreadyRunning;
        return nullptr;
    }
    outcome = InstanceOutcome::Primary;
    return std::make_unique<MutexInstance>(mutex);
}

#else

namespace {

class LockInstance : public ProgramInstance {
public:
    explicit LockInstance(std::unique_ptr<SingleInstance> held) : held_(std::move(held)) {}
    // The window is the browser's: a request to present it is taken and let go.
    void takePresentRequest() override {
        if (held_->requestSocket() >= 0) held_->takeRequest();
    }

private:
    std::unique_ptr<SingleInstance> held_;
};

}  // namespace

std::unique_ptr<ProgramInstance> ProgramInstance::acquire(const std::filesystem::path& lockFile,
                                                          InstanceOutcome& outcome, std::string& error) {
    SingleInstance::Outcome result{};
    auto held = SingleInstance::acquire(lockFile, result, error);
    outcome = result == SingleInstance::Outcome::Primary          ? InstanceOutcome::Primary
              : result == SingleInstance::Outcome::AlreadyRunning ? InstanceOutcome::AlreadyRunning
                                                                  : InstanceOutcome::Failed;
    if (outcome != InstanceOutcome::Primary) return nullptr;
    return std::make_unique<LockInstance>(std::move(held));
}

#endif

}  // namespace zumi::browser
