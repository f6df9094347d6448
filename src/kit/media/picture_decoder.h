// Any picture file of the game, its format told by its first bytes, never by its name.
#pragma once

#include <optional>
#include <string>

#include "kit/media/byte_reader.h"
#include "kit/media/picture.h"

enum class PictureFormat { Unknown, Bmp, Png, Jpeg };

PictureFormat detect_picture_format(Bytes data);
std::optional<Picture> decode_picture(Bytes data);
// Reads and decodes one file; nothing if it is missing, unreadable or not a picture.
std::optional<Picture> load_picture_file(const std::string& path);
