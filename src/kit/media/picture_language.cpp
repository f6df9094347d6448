#include "kit/media/picture_language.h"

#include <filesystem>

#include "kit/media/asset_file.h"
#include "platform/utf8_path.h"

namespace {

constexpr std::string_view kEnglishFolder = "en";
// The game's name as the menu, the zip and the programs spell it.
constexpr std::string_view kRomanisedName = "garubondo";

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "ja", "ja_JP.UTF-8", "ja-JP", "ja@..." but not "jam".
bool names_language(std::string_view locale, std::string_view language) {
    if (!starts_with(locale, language)) return false;
    const std::string_view rest = locale.substr(language.size());
    return rest.empty() || rest[0] == '_' || rest[0] == '-' || rest[0] == '.' || rest[0] == '@';
}

}  // namespace

std::optional<PictureLanguage> picture_language_named(std::string_view name) {
    if (name == "ja") return PictureLanguage::Japanese;
    if (name == "en") return PictureLanguage::English;
    return std::nullopt;
}

PictureLanguage picture_language_for(std::string_view preferred) {
    while (!preferred.empty()) {
        const size_t colon = preferred.find(':');
        const std::string_view name = preferred.substr(0, colon);
        if (names_language(name, "ja")) return PictureLanguage::Japanese;
        if (names_language(name, "en")) return PictureLanguage::English;
        preferred =
            colon == std::string_view::npos ? std::string_view() : preferred.substr(colon + 1);
    }
    return PictureLanguage::English;
}

std::string picture_path_in_language(const std::string& base_dir, const std::string& path,
                                     PictureLanguage language) {
    if (language != PictureLanguage::English) return path;
    // Through path_from_utf8 both ways: a path made from the plain string would read it in
    // Windows' code page and never find "画像/en/...".
    const std::filesystem::path catalogue = path_from_utf8(path);
    const std::string sibling =
        utf8_of(catalogue.parent_path() / path_from_utf8(kEnglishFolder) / catalogue.filename());
    return asset_expected(resolve_asset_path(base_dir, sibling)) ? sibling : path;
}

std::string caption_in_language(const std::string& caption, PictureLanguage language) {
    if (language != PictureLanguage::English) return caption;
    return caption + " (" + std::string(kRomanisedName) + ")";
}
