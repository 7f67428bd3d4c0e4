/*
 * Turns SVG art into PNG through RunTool, and reads the sliced border out of the SVG text by plain
 * string search, without an XML parser. The two functions are independent, and both report
 * problems through error.
 */
#include "tools/pack/SvgConvert.h"

#include <cstring>
#include <vector>

#include "tools/pack/RunTool.h"

namespace pack {
bool ConvertSvg(const std::string& converter, const std::filesystem::path& svg, const std::filesystem::path& png,
                std::string& error) {
    // With a zoom of 2, a 100 by 50 SVG becomes a 200 by 100 PNG. The log lies beside the PNG.
    ToolRun run = RunTool({converter, "--zoom", std::to_string(kArtZoom), "--output", png.string(), svg.string()},
                          png.string() + ".log");
    if (!run.started) {
        error = "cannot run " + converter + " (" + run.why +
                "); it comes with the Debian package librsvg2-bin, which scripts/deps installs";
        return false;
    }
    std::error_code ec;
    // A zero exit status is not enough; the PNG must also exist.
    if (run.status == 0 && std::filesystem::is_regular_file(png, ec)) return true;
    std::string complaint = run.complaint;
    if (run.status == 127) complaint = "cannot run " + converter;
    error = converter + " could not convert it" + (complaint.empty() ? std::string() : ": " + complaint);
    return false;
}

bool SvgBorder(std::string_view svgText, float border[4], std::string& error) {
    std::size_t root = svgText.find("<svg");
    // False with error left untouched means no border, so the caller should pass in an empty error
    // to tell this from a malformed one.
    if (root == std::string_view::npos) return false;
    std::size_t end = svgText.find('>', root);
    std::string_view tag = svgText.substr(root, end == std::string_view::npos ? std::string_view::npos : end - root);
    std::size_t at = tag.find("data-border=\"");
    if (at == std::string_view::npos) return false;
    at += std::strlen("data-border=\"");
    std::size_t close = tag.find('"', at);
    std::istringstream values(std::string(tag.substr(at, close == std::string_view::npos ? 0 : close - at)));
    std::vector<float> numbers;
    for (float v; values >> v;) numbers.push_back(v);
    // Reading stops at the first non-number, and eof then tells whether text was left over: "4 x"
    // is rejected, "4 4 4 4" passes. An empty value fails on the count.
    bool clean = values.eof() && (numbers.size() == 1 || numbers.size() == 4);
    for (float v : numbers) clean = clean && v >= 0;
    if (!clean) {
        error = "data-border must be one or four non-negative numbers (left bottom right top)";
        return false;
    }
    // border is written only on success; "8" gives 8 on all four sides.
    for (int i = 0; i < 4; ++i) border[i] = numbers.size() == 1 ? numbers[0] : numbers[std::size_t(i)];
    return true;
}

}  // namespace pack
