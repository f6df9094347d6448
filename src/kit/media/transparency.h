// How a picture's pixels show when drawn with transparency on: the file's alpha channel if it
// has one, otherwise pure black (0, 0, 0) is see-through and every other colour is opaque.
// Colours are kept, so drawing with transparency off still shows every pixel as it was.
#pragma once

#include "kit/media/picture.h"

void key_out_black(Picture& picture);
