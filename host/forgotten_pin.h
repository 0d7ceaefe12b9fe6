#pragma once
// `zumi --olvide-la-clave`: the way back from a forgotten owner PIN. Whoever can use this
// computer account can already read the records, so clearing the PIN from here gives nobody
// more than they had; at the counter the PIN still cannot be skipped.

#include <iosfwd>
#include <string_view>

#include "app/paths.h"

namespace zumi {

inline constexpr std::string_view kForgottenPinOption = "--olvide-la-clave";
// The program as the owner types it, in the messages.
#ifdef _WIN32
inline constexpr std::string_view kProgramCommand = "zumi.exe";
#else
inline constexpr std::string_view kProgramCommand = "zumi";
#endif

// Asks on `in` for confirmation, writes a backup, then removes the stored PIN digest so the
// next visit to a protected screen asks for a new PIN. Every other record is kept. Refuses
// while the program runs on these folders. Answers the exit status (0 when the PIN was
// cleared, or there was none, or the owner said no).
int forgetPin(const AppFolders& folders, std::istream& in, std::ostream& out);

}  // namespace zumi
