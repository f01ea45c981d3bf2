/*
 * Compares a rendered picture pixel for pixel with a stored PNG reference, or overwrites the
 * reference when the environment asks for that. matchesReferencePicture flattens both pictures
 * onto an opaque backdrop and checks their sizes. It then hands them to compare(), which walks the
 * rows and builds a per-pixel owner map from the regions only once a differing pixel turns up, so
 * that each difference is charged to one region. The resulting red-on-grey picture and per-region
 * counts become the written files and, through regionSummary, the failure message.
 * componentRegions derives those regions from a component tree and merges components that cover
 * exactly the same area at the same depth.
 */
#include "ReferencePictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace editortest
{
namespace
{
// Where the references live (the source tree) and where a test puts what it got (the build tree).
juce::File referenceFolder()
{
    // Both folders come from preprocessor macros, so their locations are fixed when the tests are
    // compiled rather than taken from the working directory.
    return juce::File(TARVIK_REFERENCE_PICTURE_DIR);
}

juce::File outputFolder()
{
    return juce::File(TARVIK_PICTURE_OUTPUT_DIR);
}

bool updatingReferences()
{
    // Only the exact value "1" switches to updating; an unset variable, "0", "true" or "yes" all
    // leave the tests comparing.
    const char* value = std::getenv("TARVIK_UPDATE_REFERENCE_PICTURES");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Empty on success, else what went wrong.
juce::String writePng(const juce::Image& image, const juce::File& file)
{
    if (!file.getParentDirectory().createDirectory())
        return "cannot create the folder of " + file.getFullPathName();
    // JUCE's FileOutputStream opens an existing file positioned at its end, so the old file is
    // removed first; otherwise the new PNG would be appended to the previous bytes.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(image, stream))
        return "cannot write " + file.getFullPathName();
    return {};
}

// Demangles through the Itanium C++ ABI so messages show readable class names. Because the object
// is polymorphic, typeid gives its most-derived class. A nonzero status falls back to the raw
// mangled name, and the buffer, allocated with malloc, is released with std::free.
template <typename Object> juce::String className(const Object& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled != nullptr ? juce::String(demangled.get()) : juce::String(mangled);
}

// The class, the component ID or else the name, and the look-and-feel when the component has one
// of its own.
juce::String describe(const juce::Component& component)
{
    auto text = className(component);
    if (component.getComponentID().isNotEmpty())
        text << " #" << component.getComponentID();
    else if (component.getName().isNotEmpty())
        text << " \"" << component.getName() << "\"";
    const auto* parent = component.getParentComponent();
    // The look-and-feel is named only where it differs from the parent's, so one inherited down a
    // subtree is not repeated on every descendant.
    if (parent != nullptr && &component.getLookAndFeel() != &parent->getLookAndFeel())
        text << " [" << className(component.getLookAndFeel()) << "]";
    return text;
}

// Walks the tree depth first, parents before children, so the regions come out in tree order; that
// order decides ties in regionOwners and merging in componentRegions.
void addRegions(juce::Component& root, juce::Component& component, const juce::String& parentPath, int depth,
                std::vector<PictureRegion>& regions)
{
    // The root counts as shown: an editor is shown by its host.
    if (depth > 0 && !component.isVisible())
        return;
    const auto path = parentPath.isEmpty() ? describe(component) : parentPath + " > " + describe(component);
    // Converts the component's bounds into root coordinates and clips them to root, so a 40×20
    // button at (10,5) inside a panel at (100,50) becomes (110,55,40,20); a component wholly
    // outside root adds nothing, but its children are still visited.
    const auto area =
        root.getLocalArea(&component, component.getLocalBounds()).getIntersection(root.getLocalBounds());
    if (!area.isEmpty())
        regions.push_back({path, area, depth});
    for (auto* child : component.getChildren())
        addRegions(root, *child, path, depth + 1, regions);
}

// One row of RGB pixels, three bytes each.
const juce::uint8* rowOf(const juce::Image::BitmapData& data, int y)
{
    // The three-byte stride assumes the RGB images that opaquePicture makes, which are the only
    // kind compare() is given.
    return data.getLinePointer(y);
}

juce::uint32 rgbAt(const juce::uint8* row, int x)
{
    const auto* pixel = reinterpret_cast<const juce::PixelRGB*>(row + 3 * x);
    // Forces alpha to ff so that a pixel compares as one integer and can be passed straight to
    // juce::Colour; red 0x12, green 0x34, blue 0x56 give 0xff123456.
    return 0xff000000u | (juce::uint32)pixel->getRed() << 16 | (juce::uint32)pixel->getGreen() << 8 |
           (juce::uint32)pixel->getBlue();
}

// The region that names each pixel: deeper regions over the ones they lie in, smaller over larger.
std::vector<int> regionOwners(const std::vector<PictureRegion>& regions, int width, int height)
{
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts shallow before deep and, at equal depth, large before small; the fill below then lets
    // later regions overwrite earlier ones. Stable sorting means that, of two equal regions, the
    // later one in tree order wins.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     {
                         if (regions[a].depth != regions[b].depth)
                             return regions[a].depth < regions[b].depth;
                         return regions[a].area.getWidth() * regions[a].area.getHeight() >
                                regions[b].area.getWidth() * regions[b].area.getHeight();
                     });
    // Pixels that no region covers keep -1 and are counted in the outside slot.
    std::vector<int> owners(static_cast<size_t>(width * height), -1);
    for (auto index : order)
    {
        // Clipped again to the picture so that a region larger than the image cannot write past
        // the owner vector.
        const auto area = regions[index].area.getIntersection({width, height});
        for (int y = area.getY(); y < area.getBottom(); ++y)
            std::fill_n(owners.begin() + y * width + area.getX(), area.getWidth(), static_cast<int>(index));
    }
    return owners;
}

struct Difference
{
    juce::Image picture;    // the reference dimmed, the differing pixels in red
    std::vector<int> count; // differing pixels per region, the last entry outside every region
    // Sum of every entry of count.
    int total = 0;
};

Difference compare(const juce::Image& got, const juce::Image& expected,
                   const std::vector<PictureRegion>& regions)
{
    // Uses got's size for both images; the caller has already rejected a reference whose bounds
    // differ.
    const int width = got.getWidth();
    const int height = got.getHeight();
    Difference difference;
    difference.picture = juce::Image(juce::Image::RGB, width, height, false);
    // One slot per region plus a final slot for pixels no region owns.
    difference.count.assign(regions.size() + 1, 0);
    std::vector<int> owners;

    const juce::Image::BitmapData gotData(got, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData expectedData(expected, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData differenceData(difference.picture, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* gotRow = rowOf(gotData, y);
        const auto* expectedRow = rowOf(expectedData, y);
        // A row whose bytes all match skips the per-pixel test, although its pixels are still
        // drawn grey.
        const bool rowDiffers = std::memcmp(gotRow, expectedRow, static_cast<size_t>(3 * width)) != 0;
        for (int x = 0; x < width; ++x)
        {
            const auto expectedPixel = rgbAt(expectedRow, x);
            if (rowDiffers && rgbAt(gotRow, x) != expectedPixel)
            {
                // Built lazily on the first differing pixel, so a matching picture never pays for
                // the owner map.
                if (owners.empty())
                    owners = regionOwners(regions, width, height);
                const int owner = owners[static_cast<size_t>(y * width + x)];
                ++difference.count[owner < 0 ? regions.size() : static_cast<size_t>(owner)];
                ++difference.total;
                differenceData.setPixelColour(x, y, juce::Colour(0xffff2020));
            }
            else
            {
                // Scales the reference's brightness into 0 to 90 so that the red differences stand
                // out; white gives 90 and black gives 0.
                const auto grey =
                    static_cast<juce::uint8>(juce::Colour(expectedPixel).getBrightness() * 90.0f);
                differenceData.setPixelColour(x, y, juce::Colour(grey, grey, grey));
            }
        }
    }
    return difference;
}

juce::String regionSummary(const Difference& difference, const std::vector<PictureRegion>& regions)
{
    std::vector<size_t> changed;
    for (size_t i = 0; i < difference.count.size(); ++i)
        if (difference.count[i] > 0)
            changed.push_back(i);
    // Largest counts first; stable sorting keeps tree order among equal counts.
    std::stable_sort(changed.begin(), changed.end(),
                     [&](size_t a, size_t b) { return difference.count[a] > difference.count[b]; });

    constexpr size_t maximumListed = 15;
    juce::String text;
    for (size_t i = 0; i < changed.size() && i < maximumListed; ++i)
    {
        const auto index = changed[i];
        const auto name = index < regions.size()
                              ? regions[index].name + " at " + regions[index].area.toString()
                              : juce::String("outside every named region");
        text << "\n  " << name << ": " << difference.count[index] << " pixels";
    }
    // With 18 changed regions, 15 are listed, followed by "and 3 more regions".
    if (changed.size() > maximumListed)
        text << "\n  and " << static_cast<int>(changed.size() - maximumListed) << " more regions";
    return text;
}
} // namespace

juce::Image opaquePicture(const juce::Image& picture, juce::Colour backdrop)
{
    // Filling the backdrop first makes transparent pixels take its colour and blends partly
    // transparent ones, and the RGB result drops alpha from the comparison.
    juce::Image opaque(juce::Image::RGB, picture.getWidth(), picture.getHeight(), false);
    juce::Graphics g(opaque);
    g.fillAll(backdrop);
    g.drawImageAt(picture, 0, 0);
    return opaque;
}

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    // Image bounds always start at the origin, so this compares the sizes; the loop stops at the
    // first differing pixel.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

::testing::AssertionResult matchesReferencePicture(const juce::Image& picture, const juce::String& name,
                                                   const std::vector<PictureRegion>& regions)
{
    // Flattened onto black, as the reference is below, so an ARGB picture and a PNG with alpha
    // compare as the same opaque colours.
    const auto got = opaquePicture(picture);
    const auto referenceFile = referenceFolder().getChildFile(name + ".png");

    // In update mode nothing is compared; the test fails only if the reference cannot be written.
    if (updatingReferences())
    {
        const auto error = writePng(got, referenceFile);
        if (error.isNotEmpty())
            return ::testing::AssertionFailure() << error;
        std::printf("Wrote the reference picture %s\n", referenceFile.getFullPathName().toRawUTF8());
        return ::testing::AssertionSuccess();
    }

    const auto gotFile = outputFolder().getChildFile(name + "-got.png");
    const auto differenceFile = outputFolder().getChildFile(name + "-difference.png");
    // Earlier outputs are removed, so any got or difference file present after the run comes from
    // this run's failure.
    gotFile.deleteFile();
    differenceFile.deleteFile();

    const auto reference = juce::ImageFileFormat::loadFrom(referenceFile);
    if (!reference.isValid())
    {
        const auto error = writePng(got, gotFile);
        return ::testing::AssertionFailure()
               << "no reference picture " << referenceFile.getFullPathName() << "; the picture got is "
               << (error.isEmpty() ? gotFile.getFullPathName() : error)
               << " (scripts/update-reference-pictures.sh writes the references)";
    }

    // A size mismatch writes only the picture got, since compare() needs equal sizes to produce a
    // difference picture.
    if (reference.getBounds() != got.getBounds())
    {
        const auto error = writePng(got, gotFile);
        return ::testing::AssertionFailure()
               << "the picture " << name << " is " << got.getWidth() << " by " << got.getHeight()
               << ", its reference " << reference.getWidth() << " by " << reference.getHeight()
               << "; the picture got is " << (error.isEmpty() ? gotFile.getFullPathName() : error);
    }

    const auto difference = compare(got, opaquePicture(reference), regions);
    if (difference.total == 0)
        return ::testing::AssertionSuccess();

    // The difference picture is written only if the picture got was, so error holds the first
    // failure.
    auto error = writePng(got, gotFile);
    if (error.isEmpty())
        error = writePng(difference.picture, differenceFile);
    return ::testing::AssertionFailure()
           << "the picture " << name << " differs from " << referenceFile.getFullPathName() << " in "
           << difference.total << " pixels; got " << gotFile.getFullPathName() << ", difference "
           << differenceFile.getFullPathName() << (error.isEmpty() ? "" : " (" + error + ")")
           << "\nchanged:" << regionSummary(difference, regions);
}

std::vector<PictureRegion> componentRegions(juce::Component& root)
{
    std::vector<PictureRegion> found;
    // Starting at depth 0 with an empty path puts root in the list even when it is not visible.
    addRegions(root, root, {}, 0, found);

    // Components that lie exactly on one another (a label over a button) name their pixels together.
    std::vector<PictureRegion> regions;
    for (const auto& region : found)
    {
        // Regions with the same area and depth would otherwise compete for the same pixels in
        // regionOwners, with one silently taking all of them.
        auto same = std::find_if(regions.begin(), regions.end(),
                                 [&](const PictureRegion& r)
                                 { return r.area == region.area && r.depth == region.depth; });
        if (same == regions.end())
            regions.push_back(region);
        else
            same->name << " and " << region.name.fromLastOccurrenceOf(" > ", false, false);
    }
    return regions;
}
} // namespace editortest
