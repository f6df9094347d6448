// When a recording was made, as the replay's screen shows it: the time its file was last
// written (a recording is written up to the game's last frame), "YYYY-MM-DD HH:MM UTC".
#pragma once

#include <string>

// "" where the file's time cannot be read (standard input, a file gone).
std::string recording_date(const std::string& path);
