#pragma once
// The application's configuration, fixed at build time. Nothing here is read at run time.

#include <array>
#include <string_view>

namespace zumi {

struct AppConfig {
    std::string_view productName = "ZUMI Varazivede";
    std::string_view version = "1.0.0";
    // Names the per-user folders (profile, backups). Changing it would orphan every record.
    std::string_view identifier = "com.zumi.varazivede";
    std::string_view windowLabel = "main";
    std::string_view windowTitle = "ZUMI · Vozivorero & Tortas";
    int width = 1280;
    int height = 800;
    int minWidth = 900;
    int minHeight = 600;
    std::array<const char*, 3> languages{"es-VE", "es", nullptr};
    // The page's one origin. The storage of older versions (moved once into the records) lives
    // under it, so it never changes.
    std::string_view scheme = "zumi";
    std::string_view originHost = "app";
    std::string_view entryPage = "index.html";
};

inline constexpr AppConfig kAppConfig{};

inline constexpr std::string_view kStartFailure = "error al ejecutar la aplicación ZUMI";

}  // namespace zumi
