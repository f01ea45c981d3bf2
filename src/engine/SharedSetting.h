#pragma once

#include <atomic>
#include <cstdint>

// A setting written by one thread and read by the audio thread: an atomic value (relaxed) that
// also counts every store in a counter shared by a group of settings. The reader keeps a copy
// of the whole group and reads the values again only when the counter has moved, so an
// unchanged group costs one load per sample. Use it like std::atomic<T>.
template <typename T> class SharedSetting
{
public:
    SharedSetting(std::atomic<std::uint32_t>& changeCounter, T initial)
        : value(initial), changes(changeCounter)
    {
    }

    SharedSetting(const SharedSetting&) = delete;
    SharedSetting& operator=(const SharedSetting&) = delete;

    void store(T newValue, std::memory_order = std::memory_order_relaxed)
    {
        value.store(newValue, std::memory_order_relaxed);
        changes.fetch_add(1, std::memory_order_release);
    }

    T load(std::memory_order order = std::memory_order_relaxed) const { return value.load(order); }

    // Replaces the value only while it still equals expected (which receives the value found
    // otherwise); counts the store when it happens.
    bool compare_exchange_weak(T& expected, T desired, std::memory_order = std::memory_order_relaxed)
    {
        if (!value.compare_exchange_weak(expected, desired, std::memory_order_relaxed))
            return false;
        changes.fetch_add(1, std::memory_order_release);
        return true;
    }

    SharedSetting& operator=(T newValue)
    {
        store(newValue);
        return *this;
    }

    operator T() const { return load(); }

private:
    std::atomic<T> value;
    std::atomic<std::uint32_t>& changes;
};
