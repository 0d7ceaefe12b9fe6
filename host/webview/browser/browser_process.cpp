/*
 * Finds an installed Chromium-family browser, prepares its profile and runs it as a child process
 * whose life is tied to the program's. The profile check and the written preferences have to come
 * before the start; the argument list then goes to BrowserProcess::start, whose object owns the
 * child and ends it when destroyed. Windows holds the process tree in a job object, Linux in a
 * process group with a parent-death signal. The same handles or pid later tell whether the browser
 * lives and whether a connection came from it.
 */
#include "webview/browser/browser_process.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "files/file_ops.h"

#ifdef _WIN32
#include <winsock2.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <bcrypt.h>
#include "files/windows_text.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace zumi::browser {
namespace fs = std::filesystem;

namespace {

// Lower-case hex of a secret's bytes, as it goes into the launch address.
std::string hexOf(const unsigned char* bytes, std::size_t size) {
    std::string hex;
    // Two digits and the terminator snprintf writes; %02x keeps the leading zero, so byte 10 gives
    // "0a" and 32 bytes give 64 digits.
    char digits[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        hex += digits;
    }
    return hex;
}

}  // namespace

// The profile argument's spelling matters beyond the browser: the Linux profileInUse looks for the
// same "--user-data-dir=" prefix in a running process's command line, so the two must change
// together.
std::vector<std::string> appModeArguments(const std::string& address, const fs::path& profile, int width, int height) {
    std::vector<std::string> arguments{
        "--app=" + address,
        "--user-data-dir=" + profile.string(),
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-default-apps",
        "--disable-sync",
        "--disable-extensions",
        "--disable-features=Translate,MediaRouter",
        "--lang=es",
        "--window-size=" + std::to_string(width) + "," + std::to_string(height),
    };
#ifdef _WIN32
    // Centred in the primary screen's work area (in the browser's logical pixels).
    RECT area{};
    // Sizes are scaled to 96 dpi before centring. At 144 dpi a work area 2880 wide becomes 1920,
    // and a 1200 window gets x = (1920 - 1200) / 2 = 360. The max keeps a window larger than the
    // area at its top left corner. If the query fails, no position is passed and the browser picks
    // one.
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        const UINT dpi = GetDpiForSystem();
        const int scale = dpi ? static_cast<int>(dpi) : 96;
        const int areaWidth = (area.right - area.left) * 96 / scale;
        const int areaHeight = (area.bottom - area.top) * 96 / scale;
        const int x = area.left * 96 / scale + std::max(0, (areaWidth - width) / 2);
        const int y = area.top * 96 / scale + std::max(0, (areaHeight - height) / 2);
        arguments.push_back("--window-position=" + std::to_string(x) + "," + std::to_string(y));
    }
#endif
    return arguments;
}

// Merges the download settings into the Preferences file already there, so whatever else the
// browser stored in it survives. A missing file starts from an empty object.
Status prepareProfile(const fs::path& profile, const std::optional<fs::path>& downloads) {
    std::error_code ec;
    const fs::path folder = profile / "Default";
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    const fs::path file = folder / "Preferences";
    nlohmann::json preferences = nlohmann::json::object();
    if (std::ifstream in{file, std::ios::binary}) {
        // With exceptions off, broken JSON yields a discarded value, which is not an object; the
        // next line then starts afresh instead of failing the launch.
        preferences = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
        if (!preferences.is_object()) preferences = nlohmann::json::object();
    }
    nlohmann::json& download = preferences["download"];
    if (!download.is_object()) download = nlohmann::json::object();
    download["prompt_for_download"] = !downloads.has_value();
    download["directory_upgrade"] = true;
    if (downloads) {
        fs::create_directories(*downloads, ec);
        download["default_directory"] = downloads->string();
        preferences["savefile"]["default_directory"] = downloads->string();
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << preferences.dump();
    // Writes are buffered, so a full disk may show up no earlier than this flush.
    if (!out.flush()) return fail("no se pudo preparar el perfil del navegador");
    return done();
}

std::string fileAddress(const fs::path& file) {
    // Every byte but the unreserved ones and the separators, percent-encoded (UTF-8 names).
    std::string path = files::utf8Of(file);
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
    path.insert(0, "/");  // file:///C:/...
#endif
    std::string address = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::string_view("-._~/:").find(static_cast<char>(c)) != std::string_view::npos) {
            address += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

#ifdef _WIN32

namespace {

// Reads the default value of the program's App Paths key. The size is in bytes, and a value too
// long for the buffer makes the call fail. An entry can outlast an uninstalled browser, hence the
// check that the file exists.
std::optional<fs::path> appPath(HKEY root, const wchar_t* exe) {
    const std::wstring key = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + exe;
    wchar_t value[MAX_PATH * 2];
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return std::nullopt;
    fs::path found(value);
    std::error_code ec;
    if (!fs::is_regular_file(found, ec)) return std::nullopt;
    return found;
}

std::optional<fs::path> knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) return std::nullopt;
    fs::path result(path);
    // The shell allocated this string and the caller must free it; the fs::path above holds its
    // own copy.
    CoTaskMemFree(path);
    return result;
}

// Quotes one argument so that the usual Windows command-line parsing gives it back unchanged. An
// empty argument has to become "" or it would vanish from the line.
std::wstring quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are special just before a quote: there they are doubled, with one more to
        // escape the quote itself, so one backslash and a quote become three backslashes and a
        // quote. Before other characters they stay as they are.
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}

}  // namespace

// Tries both registry roots and all three folders for Edge before looking for Chrome, so Edge wins
// wherever it is installed.
std::optional<fs::path> findBrowser() {
    for (const wchar_t* exe : {L"msedge.exe", L"chrome.exe"}) {
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            if (auto found = appPath(root, exe)) return found;
        const fs::path tail = std::wstring(exe) == L"msedge.exe" ? fs::path(L"Microsoft\\Edge\\Application\\msedge.exe")
                                                                 : fs::path(L"Google\\Chrome\\Application\\chrome.exe");
        for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFilesX86, FOLDERID_ProgramFilesX64, FOLDERID_LocalAppData}) {
            std::error_code ec;
            if (auto base = knownFolder(id); base && fs::is_regular_file(*base / tail, ec)) return *base / tail;
        }
    }
    return std::nullopt;
}

bool profileInUse(const fs::path& profile) {
    // The running browser holds its lock file open for writing and lets nobody else write it.
    const HANDLE lock = CreateFileW((profile / L"lockfile").wstring().c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock != INVALID_HANDLE_VALUE) {
        CloseHandle(lock);
        return false;
    }
    // A sharing violation is the one error that means a live holder. A missing lock file, which
    // OPEN_EXISTING does not create, counts as free.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

Result<std::unique_ptr<BrowserProcess>> BrowserProcess::start(const fs::path& program,
                                                              const std::vector<std::string>& arguments) {
    // Reads GetLastError when called, so the failure paths below build their message before any
    // CloseHandle can overwrite the code.
    const auto failure = [](const char* what) {
        return fail(std::string(what) + " (error " + std::to_string(GetLastError()) + ")");
    };
    std::wstring line = quoted(program.wstring());
    for (const std::string& argument : arguments) line += L" " + quoted(files::widen(argument));
    // Without the job the browser could outlive the program, a window on a server that is gone.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return failure("no se pudo preparar el navegador");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        auto failed = failure("no se pudo preparar el navegador");
        CloseHandle(job);
        return failed;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into its command line, so it gets the string's own mutable buffer.
    // No handles are inherited.
    if (!CreateProcessW(program.wstring().c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &info)) {
        auto failed = failure("no se pudo abrir el navegador");
        CloseHandle(job);
        return failed;
    }
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (!AssignProcessToJobObject(job, info.hProcess) || ResumeThread(info.hThread) == static_cast<DWORD>(-1)) {
        auto failed = failure("no se pudo abrir el navegador");
        TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        CloseHandle(job);
        return failed;
    }
    // The thread handle was needed just for ResumeThread. The process and job handles pass to the
    // object, whose destructor closes them.
    CloseHandle(info.hThread);
    std::unique_ptr<BrowserProcess> process(new BrowserProcess());
    process->process_ = info.hProcess;
    process->job_ = job;
    return process;
}

BrowserProcess::~BrowserProcess() {
    // Every process of the job ends; the profile is free once the browser itself has.
    TerminateJobObject(job_, 0);
    // Terminating a job does not wait for its processes, so this does, for ten seconds at most.
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
    CloseHandle(job_);
}

// Finds the process that owns the client end, then looks for it in the job. If the owner can't be
// found, the answer is no.
bool BrowserProcess::openedConnection(Endpoint server, Endpoint client) const {
    const Result<unsigned long> owner = clientProcess(server, client);
    if (!owner) return false;
    // The processes of the job: the browser and all it started.
    std::vector<unsigned char> buffer(sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) + 256 * sizeof(ULONG_PTR));
    // The buffer doubles while the list does not fit. On a 64-bit build it starts at 2064 bytes
    // (256 ids and more); after nine doublings it passes 1 MiB, and a failure at that size gives
    // up with false. The list pointer is taken anew each round because resize can move the
    // storage.
    for (;;) {
        auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
        if (QueryInformationJobObject(job_, JobObjectBasicProcessIdList, list, static_cast<DWORD>(buffer.size()),
                                      nullptr)) {
            for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i)
                if (list->ProcessIdList[i] == *owner) return true;
            return false;
        }
        if (GetLastError() != ERROR_MORE_DATA || buffer.size() > (1u << 20)) return false;
        buffer.resize(buffer.size() * 2);
    }
}

// A zero timeout only polls: the handle is signalled once the process has ended, so a timeout
// means it still runs.
bool BrowserProcess::running() { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

Result<std::string> randomSecret() {
    unsigned char bytes[32];
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return fail("el sistema no dio números aleatorios");
    return hexOf(bytes, sizeof bytes);
}

bool openInSystemBrowser(const std::string& url) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", files::widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success as a value above 32; the HINSTANCE it returns is no real
    // handle.
    return result > 32;
}

void presentWindowTitled(const std::string& title) {
    if (HWND window = FindWindowW(nullptr, files::widen(title).c_str())) {
        // A minimised window has to be restored first, as bringing it to the foreground would
        // leave it minimised.
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
}

void showStartError(const std::string& title, const std::string& message) {
    MessageBoxW(nullptr, files::widen(message).c_str(), files::widen(title).c_str(), MB_OK | MB_ICONERROR);
}

#else

std::optional<fs::path> findBrowser() {
    for (const char* name : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/bin/google-chrome",
                             "/usr/bin/google-chrome-stable"}) {
        if (access(name, X_OK) == 0) return fs::path(name);
    }
    return std::nullopt;
}

bool profileInUse(const fs::path& profile) {
    // Chromium's lock: a link whose text is "<host>-<pid>" of the browser that holds it.
    char target[512];
    // readlink reads the link's own text, so its target need not exist. It adds no terminator,
    // hence the explicit length below.
    const ssize_t length = ::readlink((profile / "SingletonLock").c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    const std::string text(target, static_cast<std::size_t>(length));
    // The last dash splits the text because host names may contain dashes: "my-pc-1234" gives host
    // "my-pc" and pid "1234".
    const auto dash = text.rfind('-');
    char host[256] = {};
    if (dash == std::string::npos || ::gethostname(host, sizeof host - 1) != 0 || text.substr(0, dash) != host) return false;
    const std::string pid = text.substr(dash + 1);
    // Held only by a live browser started on this profile: a lock left by a crash may name a
    // process id that something else has taken since.
    std::ifstream commandLine("/proc/" + pid + "/cmdline", std::ios::binary);
    std::string argument;
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(profile, ec);
    constexpr std::string_view kProfileArgument = "--user-data-dir=";
    // Arguments in cmdline are separated by NUL bytes. If the process is gone the file does not
    // open, the loop never runs and the profile counts as free. Both paths are canonicalised so
    // that a symlink or relative spelling of the same folder still matches.
    while (std::getline(commandLine, argument, '\0')) {
        if (!argument.starts_with(kProfileArgument)) continue;
        return fs::weakly_canonical(argument.substr(kProfileArgument.size()), ec) == wanted;
    }
    return false;
}

Result<std::unique_ptr<BrowserProcess>> BrowserProcess::start(const fs::path& program,
                                                              const std::vector<std::string>& arguments) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must stay untouched until execv.
    // Building them before the fork spares the child any allocation, which could deadlock if
    // another thread held the heap lock.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return fail(std::strerror(errno));
    if (pid == 0) {
        // The browser goes when the program goes, even when the program is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // pid reveals that.
        if (getppid() != parent) _exit(127);
        // A group of its own, numbered by the child's pid, lets the destructor signal the browser
        // together with its helpers.
        setpgid(0, 0);
        execv(argv[0], argv.data());
        // Reached when execv fails. The parent has already got its object, so the failure appears
        // later, as running() returning false.
        _exit(127);
    }
    std::unique_ptr<BrowserProcess> process(new BrowserProcess());
    process->pid_ = pid;
    return process;
}

BrowserProcess::~BrowserProcess() {
    // running() comes first because it reaps a browser that has already ended and clears pid_, so
    // a reused pid is not signalled. The second kill covers a child that has not yet made its own
    // group.
    if (pid_ > 0 && running()) {
        kill(-pid_, SIGTERM);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool BrowserProcess::openedConnection(Endpoint server, Endpoint client) const {
    return pid_ > 0 && openedByProcessTree(pid_, server, client);
}

// waitpid gives 0 while the child lives. Once it is reaped, or ECHILD says there is nothing to
// wait for, pid_ becomes -1, after which openedConnection and the destructor leave that pid alone.
bool BrowserProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno == ECHILD)) {
        pid_ = -1;
        return false;
    }
    return true;
}

Result<std::string> randomSecret() {
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until all 32 are filled.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("el sistema no dio números aleatorios");
        }
        got += static_cast<std::size_t>(n);
    }
    return hexOf(bytes, sizeof bytes);
}

bool openInSystemBrowser(const std::string& url) {
    std::vector<std::string> all{"xdg-open", url};
    std::vector<char*> argv{all[0].data(), all[1].data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The detached thread reaps the helper so it does not stay a zombie, while the caller goes on
    // at once. The true below means xdg-open started, not that a page opened.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void presentWindowTitled(const std::string&) {}

// On Linux the reason on stderr is all; the GTK shell is the one users start there.
void showStartError(const std::string&, const std::string&) {}

#endif

}  // namespace zumi::browser
