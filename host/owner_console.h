#pragma once
// Where a command typed by the owner (`--olvide-la-clave`) reads and writes. On Linux the
// terminal's standard streams. zumi.exe is a windowed program: started with its input and
// output given (a script, a redirection, a test) it uses those; otherwise it opens a console
// window of its own, speaks there in UTF-16 (so "ñ" and "«»" show as written) and waits for
// Enter before that window closes.

#include <functional>
#include <iosfwd>

namespace zumi {

using OwnerTalk = std::function<int(std::istream& in, std::ostream& out)>;

// Runs `talk` on the owner's console and answers its exit status.
int talkWithOwner(const OwnerTalk& talk);

}  // namespace zumi
