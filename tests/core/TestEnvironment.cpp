#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{

// Constructing the processor reads and writes the settings file under the user's home folder.
// The tests never touch the real one: HOME points to a fresh temporary folder for the whole run,
// removed again at the end.
class TemporaryHomeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik_core_tests_XXXXXX").string();
        const char* created = ::mkdtemp(pattern.data());
        ASSERT_NE(created, nullptr) << "cannot create a temporary home folder";
        homeFolder = created;

        if (const char* previous = std::getenv("HOME"))
            previousHome = previous;
        ::setenv("HOME", homeFolder.c_str(), 1);
    }

    void TearDown() override
    {
        if (previousHome.empty())
            ::unsetenv("HOME");
        else
            ::setenv("HOME", previousHome.c_str(), 1);

        if (!homeFolder.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(homeFolder, ignored);
        }
    }

private:
    std::string homeFolder;
    std::string previousHome;
};

[[maybe_unused]] const auto* const temporaryHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);

} // namespace
