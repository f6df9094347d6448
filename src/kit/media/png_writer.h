// Saving a picture as an 8-bit RGB PNG (alpha dropped: screenshots are opaque), a whole file
// written as every one is (write_whole_file): a FIFO, a link or a folder at `path` is refused.
#pragma once

#include <string>

#include "kit/media/picture.h"

// The desktop's: false where the file cannot be written.
bool write_png_file(const std::string& path, const Picture& picture);
