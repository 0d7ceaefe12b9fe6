#pragma once
// The one place where the program sets who may open its files. The records, the browser's
// and the web view's profiles, the backups and the files the program saves hold every sale,
// cost and the PIN's digest: they are the owner's alone, whatever the umask of the session
// that started the program (Linux) or the permissions of the folder they lie in (Windows).
//
// Linux: folders 0700 and files 0600. Windows: the data folder carries a protected DACL that
// lets in only the current user and SYSTEM, and everything inside inherits it.

#include <filesystem>

#include "files/result.h"

namespace zumi {

// Linux: new files 0600 and new folders 0700 from now on, in this process and the processes
// it starts (the web view's). Call it before the program creates any file. Windows: nothing;
// what is made inside a private folder inherits its DACL.
void keepNewFilesPrivate();

// Makes `folder` (and the folders above it that are missing) when it is not there, private
// from its first moment; makes it private when it is. Windows: what lies inside inherits the
// folder's DACL. Fails when it is not a folder or cannot be made private.
[[nodiscard]] Status makePrivateFolder(const std::filesystem::path& folder);

// Linux: folders under `root` (itself included) become 0700 and regular files 0600.
// Windows: `root` gets the private DACL, which the system carries down to what is inside.
// Links are neither followed nor changed; what cannot be changed is left as it is; a missing
// `root` is not made.
void makeTreePrivate(const std::filesystem::path& root);

// One regular file becomes 0600; false when it cannot be (a link, a folder, missing).
[[nodiscard]] bool makeFilePrivate(const std::filesystem::path& file);

}  // namespace zumi
