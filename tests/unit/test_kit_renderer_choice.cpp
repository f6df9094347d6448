// Which OpenGL renderers count as drawn by the processor, where the game draws in software,
// and which machines have a graphics device for OpenGL at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/sdl/renderer_choice.h"
#include "platform/graphics_devices.h"
#include "test_kit_fixtures.h"

TEST(RendererChoice, MesaProcessorRasterisersAreRecognised) {
    EXPECT_TRUE(drawn_by_processor("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(drawn_by_processor("softpipe"));
    EXPECT_TRUE(drawn_by_processor("Mesa X11 Software Rasterizer"));
}

TEST(RendererChoice, GraphicsCardsAndOtherRenderersAreKept) {
    EXPECT_FALSE(drawn_by_processor("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(drawn_by_processor("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
    EXPECT_FALSE(drawn_by_processor("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"));
    // Not an OpenGL renderer at all (SDL's software renderer, Direct3D, Metal...).
    EXPECT_FALSE(drawn_by_processor(""));
}

struct DeviceCase {
    const char* what;
    std::vector<std::string> entries;  // made under a fresh device folder; "x/" is a folder
    bool device;
};

class GraphicsDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicsDevices, AreFoundByTheirDeviceNodes) {
    const kit_fixtures::ScratchDir dev;
    for (const std::string& entry : GetParam().entries) {
        if (entry.ends_with('/'))
            std::filesystem::create_directories(std::filesystem::path(dev.path()) / entry);
        else
            dev.write(entry, {0});
    }
    EXPECT_EQ(graphics_device_under(dev.path()), GetParam().device) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, GraphicsDevices,
    ::testing::Values(
        DeviceCase{"a container's few nodes", {"null", "zero", "tty", "pts/"}, false},
        DeviceCase{"a DRM folder with nothing in it", {"dri/"}, false},
        DeviceCase{"a DRM folder with only its links", {"dri/by-path/"}, false},
        DeviceCase{"a card", {"dri/card0"}, true},
        DeviceCase{"a render node alone", {"dri/renderD128"}, true},
        DeviceCase{"NVIDIA's own driver", {"nvidia0", "nvidiactl"}, true},
        DeviceCase{"WSL's GPU bridge", {"dxg"}, true}));

TEST(GraphicsDevicesMissingFolder, IsNoDevice) {
    EXPECT_FALSE(graphics_device_under("/nonexistent/garubondo/dev"));
}
