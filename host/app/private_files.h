#pragma once
// The one place where the program sets file modes. The records, the web profile, the
// backups and the files the program saves hold every sale, cost and the PIN's digest: they
// are the owner's alone, whatever the umask of the session that started the program.

#include <filesystem>

namespace zumi {

// New files 0600 and new folders 0700 from now on, in this process and the processes it
// starts (the web view's). Call it before the program creates any file.
void keepNewFilesPrivate();

// Folders under `root` (itself included) become 0700 and regular files 0600. Links are
// neither followed nor changed; what cannot be changed is left as it is.
void makeTreePrivate(const std::filesystem::path& root);

// One regular file becomes 0600; false when it cannot be (a link, a folder, missing).
[[nodiscard]] bool makeFilePrivate(const std::filesystem::path& file);

}  // namespace zumi
