#include "kit/media/picture_language.h"

#include <filesystem>

#include "kit/media/asset_file.h"

namespace {

constexpr std::string_view kEnglishFolder = "en";

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "ja", "ja_JP.UTF-8", "ja@..." but not "jam".
bool names_language(std::string_view locale, std::string_view language) {
    if (!starts_with(locale, language)) return false;
    const std::string_view rest = locale.substr(language.size());
    return rest.empty() || rest[0] == '_' || rest[0] == '.' || rest[0] == '@';
}

bool is_c_locale(std::string_view locale) {
    const std::string_view name = locale.substr(0, locale.find('.'));
    return name.empty() || name == "C" || name == "POSIX";
}

std::string_view variable(const std::function<const char*(const char*)>& getenv,
                          const char* name) {
    const char* value = getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<PictureLanguage> picture_language_named(std::string_view name) {
    if (name == "ja") return PictureLanguage::Japanese;
    if (name == "en") return PictureLanguage::English;
    return std::nullopt;
}

PictureLanguage picture_language_from_environment(
    const std::function<const char*(const char*)>& getenv) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(getenv, name);
        if (!locale.empty()) break;
    }
    if (is_c_locale(locale)) return PictureLanguage::English;
    std::string_view list = variable(getenv, "LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (names_language(entry, "ja")) return PictureLanguage::Japanese;
        if (names_language(entry, "en")) return PictureLanguage::English;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return names_language(locale, "ja") ? PictureLanguage::Japanese : PictureLanguage::English;
}

std::string picture_path_in_language(const std::string& base_dir, const std::string& path,
                                     PictureLanguage language) {
    if (language != PictureLanguage::English) return path;
    const std::filesystem::path catalogue(path);
    const std::string sibling =
        (catalogue.parent_path() / kEnglishFolder / catalogue.filename()).string();
    std::error_code error;
    return std::filesystem::is_regular_file(resolve_asset_path(base_dir, sibling), error)
               ? sibling
               : path;
}
