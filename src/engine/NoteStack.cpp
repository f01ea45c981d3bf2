/*
 * Removal compacts the held keys in place and keeps their order; a push removes the key first, so
 * each key stays unique.
 */
#include "engine/NoteStack.h"

int NoteStack::remove(std::int8_t note)
{
    if (note >= 0)
    {
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (keys[static_cast<std::size_t>(i)] != note)
                keys[static_cast<std::size_t>(kept++)] = keys[static_cast<std::size_t>(i)];
        count = kept;
    }
    return top();
}

int NoteStack::push(std::int8_t note)
{
    if (note >= 0)
    {
        remove(note);
        // A full stack drops a new key but still returns the top.
        if (count < static_cast<int>(keys.size()))
            keys[static_cast<std::size_t>(count++)] = note;
    }
    return top();
}
