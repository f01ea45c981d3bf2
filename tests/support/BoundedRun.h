#pragma once

// For tests of work that must never wait for ever (a folder scan, a file read): the work runs on
// a thread of its own and the test waits for it up to a deadline, so that a fault fails the test
// within seconds instead of stopping the test program.

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boundedrun
{
// Far beyond what any of the tested scans or reads takes, even in a sanitized debug build.
constexpr std::chrono::seconds deadline{10};

// The result of work run on a thread of its own, or nothing when it has not ended within the
// limit. Then release (when given) is called to let the work go (see NamedPipe), and the work gets
// the limit once more to end; the result stays empty. Work that still has not ended is left
// running on its detached thread: everything it uses must then stay alive, so hand it copies, or
// objects that the caller gives up on a timeout.
template <typename Result>
std::optional<Result> runWithin(std::chrono::milliseconds limit, std::function<Result()> work,
                                const std::function<void()>& release = {})
{
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(limit) == std::future_status::ready)
        return result.get();
    if (release)
    {
        release();
        result.wait_for(limit);
    }
    return std::nullopt;
}

// A named pipe at a path, removed again when the object ends. A reader waiting in open() for a
// writer can be let go: releaseReaders opens and closes the writing end, so the reader's open
// returns and its read finds the end of the data.
class NamedPipe
{
public:
    explicit NamedPipe(const juce::File& where) : file(where)
    {
        made = ::mkfifo(file.getFullPathName().toRawUTF8(), 0644) == 0;
    }

    ~NamedPipe()
    {
        releaseReaders();
        file.deleteFile();
    }

    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    void releaseReaders() const
    {
        // Fails at once (ENXIO) when nobody reads.
        const int writer = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }

    bool wasMade() const { return made; }

    const juce::File file;

private:
    bool made = false;
};
} // namespace boundedrun
