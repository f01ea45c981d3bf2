#pragma once

#include <cstdint>
#include <vector>

// Reads back what the X server shows in a rectangle of the root window, child windows included
// (the plug-in's editor lives in a window of its own, embedded in the host's). Pixels come out as
// 0xffRRGGBB, row by row. Returns false when no display can be opened or the area cannot be read.
// Xlib is reached by name at run time, as the host environment does.
bool grabScreenArea(int x, int y, int width, int height, std::vector<std::uint32_t>& pixels);
