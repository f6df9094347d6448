#include "settings/settings_store.h"

#include <filesystem>
#include <istream>
#include <system_error>

#include "platform/file_reader.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"
#include "settings/settings_change.h"
#include "settings/settings_file.h"

std::string settings_file_in(const std::string& folder) {
    return folder.empty() ? "" : utf8_of(path_from_utf8(folder) / "settings.ini");
}

SettingsStore::SettingsStore(const std::string& folder)
    : folder_(folder), file_(settings_file_in(folder)) {}

bool SettingsStore::read(PlayerSettings& settings, std::vector<std::string>& problems,
                         std::string& reason) const {
    FileReader reader;
    // A link there was put by someone else: the game never makes one, nor writes through it.
    if (!reader.open(file_, false, reason)) {
        if (!reader.missing()) return false;
        settings = default_settings();
        return true;
    }
    std::istream in(&reader);
    // One byte more than the reader takes tells it the file is larger.
    std::string text(kMaxSettingsFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (reader.failed()) {
        reason = "cannot be read";
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    settings = read_settings(text, file_, problems);
    return true;
}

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
    std::vector<std::string> problems;
    PlayerSettings settings;
    if (!read(settings, problems, reason)) {
        errors << file_ << ": " << reason << "; the default settings are used\n";
        failed(SettingsFailure::FileUnreadable);
        return kept_;
    }
    kept_ = settings;
    for (const std::string& problem : problems) errors << problem << "\n";
    if (!problems.empty()) failed(SettingsFailure::LineRefused);
    return kept_;
}

bool SettingsStore::probe(std::string& reason) const {
    namespace fs = std::filesystem;
    // The folders the try makes are removed with its file: nothing is left until a change.
    std::error_code error;
    const fs::path folder = path_from_utf8(folder_);
    fs::path outermost_made;
    for (fs::path p = folder; p.has_relative_path() && !fs::exists(p, error); p = p.parent_path())
        outermost_made = p;
    fs::create_directories(folder, error);
    const bool written = !error && folder_takes_files(folder_, reason);
    if (error) reason = "the folder cannot be made: " + error.message();
    if (!outermost_made.empty()) {
        fs::path made = folder;
        while (fs::remove(made, error) && made != outermost_made) made = made.parent_path();
    }
    return written;
}

bool SettingsStore::write(const PlayerSettings& settings, std::string& reason) const {
    // Another game starting up removes the folder its try made, empty, perhaps just after this
    // save found it there: then it is made again.
    constexpr int kTries = 3;
    const std::filesystem::path folder = path_from_utf8(folder_);
    for (int i = 0; i < kTries; ++i) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            reason = "the folder cannot be made: " + error.message();
            return false;
        }
        // Another game saving meanwhile would write over this change, read before it.
        const FolderLock lock(folder_);
        PlayerSettings current;
        std::vector<std::string> problems;  // said at the start already, or another's to hear
        if (!read(current, problems, reason)) return false;
        const std::string text = write_settings(with_changes(current, kept_, settings));
        if (write_whole_file(file_, text, reason)) return true;
        if (std::filesystem::exists(folder, error)) return false;
    }
    return false;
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
