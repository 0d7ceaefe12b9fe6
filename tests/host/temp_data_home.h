#pragma once

#include <chrono>
#include <filesystem>
#include <random>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "files/backups_folder.h"

namespace zumi::testing {

namespace fs = std::filesystem;

// Gives each test its own empty scratch folder, removed afterwards. The data home
// inside it does not exist at first, as on a machine where the program never ran.
class TempDataHomeTest : public ::testing::Test {
protected:
    // Made before the fixtures' members, which may be handed folders inside it.
    TempDataHomeTest() {
        // A fresh folder of a random name (mkdtemp's job, on every platform).
        std::random_device random;
        for (int attempt = 0; attempt < 100 && scratch_.empty(); ++attempt) {
            const fs::path candidate = fs::temp_directory_path() / ("zumi-host-test-" + std::to_string(random()));
            std::error_code ec;
            if (fs::create_directory(candidate, ec)) scratch_ = candidate;
        }
    }

    void SetUp() override { ASSERT_FALSE(scratch_.empty()); }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    fs::path scratch() const { return scratch_; }
    fs::path dataHome() const { return scratch_ / "data"; }
    fs::path backupsFolder() const { return dataHome() / "com.zumi.varazivede" / "copias"; }

    // The backups folder as the program is handed it.
    files::BackupsFolder backups() const { return files::BackupsFolder(backupsFolder()); }

    static void writeRaw(const fs::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }

    // A backup file as an earlier run left it: `text` under `name` in `folder` (made when
    // missing), last written at `written` (whole seconds, as file systems keep them).
    static void writeBackupFile(const fs::path& folder, const std::string& name, std::string_view text,
                                std::chrono::system_clock::time_point written) {
        fs::create_directories(folder);
        writeRaw(folder / name, text);
        std::error_code ec;
        fs::last_write_time(folder / name, std::chrono::file_clock::from_sys(std::chrono::floor<std::chrono::seconds>(written)),
                            ec);
        EXPECT_FALSE(ec) << ec.message();
    }

    static std::string readRaw(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::set<std::string> entryNames(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

private:
    fs::path scratch_;
};

}  // namespace zumi::testing
