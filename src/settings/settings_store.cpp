#include "settings/settings_store.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/utf8_path.h"
#include "settings/settings_file.h"

std::string settings_file_in(const std::string& folder) {
    return folder.empty() ? "" : utf8_of(path_from_utf8(folder) / "settings.ini");
}

SettingsStore::SettingsStore(const std::string& folder)
    : folder_(folder), file_(settings_file_in(folder)) {}

PlayerSettings SettingsStore::load(std::ostream& errors) {
    if (file_.empty()) {
        errors << "garubondo: no folder for the settings; settings will not be kept\n";
        said_not_kept_ = true;
        failed(SettingsFailure::NotKept);
        return kept_;
    }
    // Said at the start, not at the player's first change, which would then be lost unawares.
    std::string reason;
    if (!probe(reason)) say_not_kept(reason, errors);
    const std::filesystem::path path = path_from_utf8(file_);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return kept_;
    if (status.type() != std::filesystem::file_type::regular) {
        errors << file_ << ": not a file; the default settings are used\n";
        failed(SettingsFailure::FileUnreadable);
        return kept_;
    }
    std::ifstream in(path, std::ios::binary);
    // One byte more than the reader takes tells it the file is larger.
    std::string text(kMaxSettingsFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || (!in && !in.eof())) {
        errors << file_ << ": cannot be read (" << std::strerror(errno)
               << "); the default settings are used\n";
        failed(SettingsFailure::FileUnreadable);
        return kept_;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    std::vector<std::string> problems;
    kept_ = read_settings(text, file_, problems);
    for (const std::string& problem : problems) errors << problem << "\n";
    if (!problems.empty()) failed(SettingsFailure::LineRefused);
    return kept_;
}

bool SettingsStore::write_temporary(const std::string& text, std::string& reason) const {
    std::error_code error;
    std::filesystem::create_directories(path_from_utf8(folder_), error);
    if (error) {
        reason = "the folder cannot be made: " + error.message();
        return false;
    }
    std::ofstream out(path_from_utf8(temporary_file()), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        reason = std::string("cannot be written: ") + std::strerror(errno);
        std::filesystem::remove(path_from_utf8(temporary_file()), error);
        return false;
    }
    return true;
}

bool SettingsStore::probe(std::string& reason) const {
    namespace fs = std::filesystem;
    // The folders the try makes are removed with its file: nothing is left until a change.
    std::error_code error;
    const fs::path folder = path_from_utf8(folder_);
    fs::path outermost_made;
    for (fs::path p = folder; p.has_relative_path() && !fs::exists(p, error); p = p.parent_path())
        outermost_made = p;
    const bool written = write_temporary("", reason);
    fs::remove(path_from_utf8(temporary_file()), error);
    if (!outermost_made.empty()) {
        fs::path made = folder;
        while (fs::remove(made, error) && made != outermost_made) made = made.parent_path();
    }
    return written;
}

bool SettingsStore::write(const PlayerSettings& settings, std::string& reason) const {
    if (!write_temporary(write_settings(settings), reason)) return false;
    if (!replace_file(temporary_file(), file_)) {
        reason = std::string("cannot be replaced: ") + std::strerror(errno);
        std::error_code error;
        std::filesystem::remove(path_from_utf8(temporary_file()), error);
        return false;
    }
    return true;
}

void SettingsStore::say_not_kept(const std::string& reason, std::ostream& errors) {
    if (said_not_kept_) return;
    errors << file_ << ": " << reason << "; settings will not be kept\n";
    said_not_kept_ = true;
    failed(SettingsFailure::NotKept);
}

void SettingsStore::save(const PlayerSettings& settings, std::ostream& errors) {
    if (settings == kept_ || file_.empty()) return;
    std::string reason;
    if (write(settings, reason))
        kept_ = settings;
    else
        say_not_kept(reason, errors);
}
