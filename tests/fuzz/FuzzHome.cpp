/*
 * Gives each fuzz process one private home folder: the first call makes a unique directory under
 * the system temp path, points HOME at it and removes it at exit, and later calls return the same
 * folder.
 */
#include "FuzzHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
std::string homeFolder;

void removeHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(homeFolder, ignored);
}
} // namespace

juce::File useTemporaryHome()
{
    if (homeFolder.empty())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        homeFolder = pattern;
        ::setenv("HOME", homeFolder.c_str(), 1);
        std::atexit(removeHome);
    }
    return juce::File(homeFolder);
}
