/*
 * Copies a rectangle of the X root window into 0xffRRGGBB pixels. Xlib's functions are looked up
 * by name with dlopen and dlsym, and the display is synced and then read with XGetImage. Each raw
 * pixel is split by the image's colour masks and scaled to 8 bits per channel. The display and
 * image are opened and freed within one call, so nothing is kept between grabs.
 */
#include "hosting/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

namespace
{
using OpenDisplay = Display* (*)(const char*);
using CloseDisplay = int (*)(Display*);
using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
using Sync = int (*)(Display*, Bool);

struct Xlib
{
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    GetImage getImage = nullptr;
    Sync sync = nullptr;

    bool load()
    {
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            return false;
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(library, "XCloseDisplay"));
        getImage = reinterpret_cast<GetImage>(dlsym(library, "XGetImage"));
        sync = reinterpret_cast<Sync>(dlsym(library, "XSync"));
        // Reports success only when all four functions were found.
        return openDisplay != nullptr && closeDisplay != nullptr && getImage != nullptr && sync != nullptr;
    }
};

// Position of the lowest set bit and the width of a colour mask, to scale a channel to 8 bits.
std::uint32_t channelTo8Bits(unsigned long pixel, unsigned long mask)
{
    // A zero mask has no bits to scale, and returning early also keeps the shift search below from
    // looping forever.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1ul) == 0)
        ++shift;
    const unsigned long maximum = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    // Scales with rounding: for the mask 0xf800 the shift is 11 and the maximum 31, so value 31
    // gives 255 and value 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint32_t>((value * 255ul + maximum / 2) / maximum);
}

unsigned long readPixel(const XImage& image, int x, int y)
{
    const auto* row = reinterpret_cast<const unsigned char*>(image.data) + y * image.bytes_per_line;
    const int bytes = image.bits_per_pixel / 8;
    const unsigned char* p = row + x * bytes;
    unsigned long value = 0;
    for (int i = 0; i < bytes; ++i)
    {
        // Assembles the pixel in the image's byte order, so LSBFirst and MSBFirst images give the
        // same value.
        const int shift = image.byte_order == LSBFirst ? 8 * i : 8 * (bytes - 1 - i);
        value |= static_cast<unsigned long>(p[i]) << shift;
    }
    return value;
}
} // namespace

bool grabScreenArea(int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    Xlib xlib;
    if (width <= 0 || height <= 0 || !xlib.load())
        return false;

    Display* display = xlib.openDisplay(nullptr);
    if (display == nullptr)
        return false;

    // XSync waits until the server has handled all earlier requests, so drawing that is still
    // queued shows in the picture.
    xlib.sync(display, False);
    // DefaultRootWindow is a macro that reads the display structure, so it needs no looked-up
    // symbol.
    XImage* image = xlib.getImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                                  static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    bool ok = false;
    // Only true-colour images of whole bytes per pixel are read; that is what Xvfb and every
    // current X server give at depth 24.
    if (image != nullptr && image->bits_per_pixel % 8 == 0 && image->red_mask != 0)
    {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const unsigned long pixel = readPixel(*image, column, row);
                pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(column)] =
                    0xff000000u | (channelTo8Bits(pixel, image->red_mask) << 16) |
                    (channelTo8Bits(pixel, image->green_mask) << 8) | channelTo8Bits(pixel, image->blue_mask);
            }
        ok = true;
    }
    // The image's own destroy function is called, so freeing it needs no further symbol.
    if (image != nullptr)
        image->f.destroy_image(image);
    xlib.closeDisplay(display);
    return ok;
}
