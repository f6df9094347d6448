// Which OpenGL renderers count as drawn by the processor, where the game draws in software.
#include <gtest/gtest.h>

#include "kit/sdl/renderer_choice.h"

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
