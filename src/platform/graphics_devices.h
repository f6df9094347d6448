// Whether a Linux machine has a graphics device that OpenGL could draw with, read from its
// device folder: a DRM node (/dev/dri/card0, /dev/dri/renderD128), NVIDIA's own driver
// (/dev/nvidia0) or WSL's GPU bridge (/dev/dxg). A machine with none of them (a virtual
// machine without a GPU, a container, a headless server under Xvfb) can only rasterise on the
// processor.
#pragma once

#include <string>

bool graphics_device_under(const std::string& device_folder);
