#pragma once
// Years of records are tens of megabytes of very repetitive text; gzip at its fastest
// level shrinks them many times for the page, which undoes it as it reads.

#include <optional>
#include <string>
#include <string_view>

namespace zumi::browser {

std::optional<std::string> gzip(std::string_view text);

}  // namespace zumi::browser
