#pragma once
// Years of records are tens of megabytes of very repetitive text; gzip at its fastest
// level shrinks them many times for the page, which undoes it as it reads.

#include <string>
#include <string_view>

#include "files/result.h"

namespace zumi::browser {

Result<std::string> gzip(std::string_view text);

}  // namespace zumi::browser
