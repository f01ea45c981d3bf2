#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The keys held, oldest first; the last entry is the top. A key occurs at most once, so the
// 128 MIDI notes bound the list and its storage is fixed: pushing and removing never allocate.
// Audio thread only.
class NoteStack
{
public:
    static constexpr int noKey = 128;

    // Removes every occurrence of note (a negative note removes nothing); returns the new top,
    // or noKey when empty.
    int remove(std::int8_t note);

    // Moves note to the top (a negative note is not stored); returns the top, or noKey.
    int push(std::int8_t note);

    int top() const { return count > 0 ? keys[static_cast<std::size_t>(count - 1)] : noKey; }
    int size() const { return count; }
    std::int8_t operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }
    void clear() { count = 0; }

private:
    std::array<std::int8_t, 128> keys{};
    int count = 0;
};
