// Saving a picture as an 8-bit RGB PNG (alpha dropped: screenshots are opaque).
#pragma once

#include <string>

#include "kit/media/picture.h"

bool write_png_file(const std::string& path, const Picture& picture);
