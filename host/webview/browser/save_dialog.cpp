// Where the host saves a file it writes itself (the export): in the test build's folder, or
// where the owner says in the system's save dialog (on Windows the common item dialog).
#include "app/download_names.h"
#include "app/app_config.h"
#include "webview/web_shell.h"

#ifdef _WIN32
#include <windows.h>
#include <shobjidl.h>
#include <knownfolders.h>
#include <shlobj.h>
#include "files/windows_text.h"
#endif

#include <system_error>

namespace zumi {

#ifdef _WIN32
namespace {

template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p) p->Release();
    }
};

std::optional<std::filesystem::path> askWhereToSave(const std::string& name) {
    const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    std::optional<std::filesystem::path> chosen;
    {
        Released<IFileSaveDialog> dialog;
        if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p)))) {
            if (initialised) CoUninitialize();
            return std::nullopt;
        }
        FILEOPENDIALOGOPTIONS options = 0;
        dialog.p->GetOptions(&options);
        dialog.p->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM | FOS_NOREADONLYRETURN);
        dialog.p->SetFileName(files::widen(name).c_str());
        const auto dot = name.rfind('.');
        if (dot != std::string::npos) dialog.p->SetDefaultExtension(files::widen(name.substr(dot + 1)).c_str());
        Released<IShellItem> downloads;
        if (SUCCEEDED(SHGetKnownFolderItem(FOLDERID_Downloads, KF_FLAG_DEFAULT, nullptr, IID_PPV_ARGS(&downloads.p))))
            dialog.p->SetFolder(downloads.p);
        // Over the program's window, which is the browser's.
        HWND owner = FindWindowW(nullptr, files::widen(std::string(kAppConfig.windowTitle)).c_str());
        if (SUCCEEDED(dialog.p->Show(owner))) {
            Released<IShellItem> result;
            PWSTR path = nullptr;
            if (SUCCEEDED(dialog.p->GetResult(&result.p)) && SUCCEEDED(result.p->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = std::filesystem::path(path);
                CoTaskMemFree(path);
            }
        }
    }
    if (initialised) CoUninitialize();
    return chosen;
}

}  // namespace
#endif

std::optional<std::filesystem::path> chooseSaveFile(const std::string& suggestedName,
                                                    const std::optional<std::filesystem::path>& folder) {
    const std::string name = safeDownloadName(suggestedName);
    if (!folder) {
#ifdef _WIN32
        return askWhereToSave(name);
#else
        // On Linux the browser shell is the test build's, which always names a folder.
        return std::nullopt;
#endif
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec) return std::nullopt;
    return freeDownloadPath(*folder, name);
}

}  // namespace zumi
