// Conversion of a decoded sound to the device format: 48000 Hz stereo int16. Rates differ
// through four-point cubic (Catmull-Rom) interpolation; mono is copied to both sides.
#pragma once

#include "kit/media/sound_clip.h"

SoundClip to_device_format(const DecodedSound& sound);
