#include "app/environment.h"

#include <cstdlib>
#include <string>

namespace zumi {

void clearUnsafeEnvironment() {
    for (std::string_view name : kUnsafeEnvironment) ::unsetenv(std::string(name).c_str());
}

}  // namespace zumi
