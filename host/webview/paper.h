#pragma once
// The paper a printed document asks for, as the page names it on its root element
// (data-papel): "<width>x<height>" in millimetres, with "/<margin>" when the sheet keeps a
// margin all round ("80x143.5" a receipt on an 80 mm roll, cut where it ends; "210x297/10" an
// A4 sheet). WebKitGTK does not read the page's @page size, so the shell sets the paper itself.

#include <charconv>
#include <optional>
#include <string_view>

namespace zumi {

struct Paper {
    double widthMm = 0;
    double heightMm = 0;
    double marginMm = 0;
};

namespace paper_detail {
// A plain decimal number ("80", "143.5"); anything else (signs, exponents, spaces) is refused.
inline std::optional<double> number(std::string_view text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace paper_detail

// The paper named by `text`, or nothing when the text names none that a printer could take:
// widths from 20 mm to 500 mm, lengths from 20 mm to 5 m (a long receipt), margins below a
// quarter of the width.
inline std::optional<Paper> parsePaper(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto slash = text.find('/', x);
    const auto width = paper_detail::number(text.substr(0, x));
    const auto height = paper_detail::number(text.substr(x + 1, slash == std::string_view::npos ? slash : slash - x - 1));
    const auto margin = slash == std::string_view::npos ? std::optional<double>(0.0)
                                                        : paper_detail::number(text.substr(slash + 1));
    if (!width || !height || !margin) return std::nullopt;
    if (*width < 20 || *width > 500 || *height < 20 || *height > 5000 || *margin * 4 >= *width) return std::nullopt;
    return Paper{*width, *height, *margin};
}

}  // namespace zumi
