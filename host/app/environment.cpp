/*
 * Drops each listed variable from this process's own environment; on Windows an empty value is
 * what removes it.
 */
#include "app/environment.h"

#include <cstdlib>
#include <string>

namespace zumi {

void clearUnsafeEnvironment() {
#ifdef _WIN32
    for (std::string_view name : kUnsafeEnvironment) _putenv_s(std::string(name).c_str(), "");
#else
    for (std::string_view name : kUnsafeEnvironment) ::unsetenv(std::string(name).c_str());
#endif
}

}  // namespace zumi
