// Where the player's settings are kept: settings.ini in the platform's settings folder, read once
// at the start and written only when the player changes a setting.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/player_settings.h"

// What went wrong with the settings, for the player's eyes beyond the errors stream.
enum class SettingsFailure {
    NotKept,        // settings will not be kept
    LineRefused,    // a line of the file was not understood
    FileUnreadable  // the file cannot be read (or is not a file): the defaults are used
};

// The settings file in `folder` (UTF-8), "" for "".
std::string settings_file_in(const std::string& folder);

class SettingsStore {
public:
    // The file settings.ini in `folder` (UTF-8); with "" nothing is read or kept.
    explicit SettingsStore(const std::string& folder);

    // The file's settings, the defaults for whatever it lacks or has wrong. What is wrong, an
    // unreadable file or one that is not a regular file (a folder, a link, a FIFO: refused at
    // once, never waited on), is said on `errors`, a line each, naming the file; the file itself
    // is left as it is. A folder where no file can be written (tried with an empty temporary
    // file of this process's own, removed again) is said at once: settings will not be kept.
    PlayerSettings load(std::ostream& errors);
    // Keeps what changed between the settings loaded or last saved and `settings`: under the
    // folder's lock (FolderLock: two games saving take turns) the file is read again, that
    // change applied to what it holds now (another instance's changes stay) and written whole
    // by write_whole_file (the folder made if missing). Where that fails the game
    // plays on, and `errors` hears once that settings will not be kept.
    void save(const PlayerSettings& settings, std::ostream& errors);

    // The file's path, "" where there is none.
    const std::string& file() const { return file_; }
    // Hears each failure as it is said on the errors stream (a refused line once a load).
    void on_failure(std::function<void(SettingsFailure)> failed) { failed_ = std::move(failed); }

private:
    void failed(SettingsFailure failure) const {
        if (failed_) failed_(failure);
    }
    // The file's settings as they are now (the defaults where it is missing) with what is wrong
    // in `problems`; false, and why, where it cannot be read.
    bool read(PlayerSettings& settings, std::vector<std::string>& problems,
              std::string& reason) const;
    // Whether the folder takes a file.
    bool probe(std::string& reason) const;
    bool write(const PlayerSettings& settings, std::string& reason) const;
    void say_not_kept(const std::string& reason, std::ostream& errors);

    std::string folder_;
    std::string file_;
    PlayerSettings kept_ = default_settings();
    bool said_not_kept_ = false;
    std::function<void(SettingsFailure)> failed_;
};
