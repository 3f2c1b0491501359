#pragma once
// Bucket hash table from text to a list position, the index behind
// THashedStringList.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Hash table from a text key to an integer. New items go to the head of their bucket's chain,
/// so where a key was added more than once the last value added answers. The table takes no
/// memory until the first Add and then grows with its content (up to the bucket count given, and
/// beyond it only when chains grow long), so that a file of many small sections stays small.
class TStringHash
{
public:
    /// `size` is the nominal number of buckets (256 by default).
    explicit TStringHash(std::size_t size = 256);
    ~TStringHash();
    TStringHash(TStringHash&&) noexcept;
    TStringHash& operator=(TStringHash&&) noexcept;

    /// Adds `key` with `value`, in front of any earlier item of the same key.
    void Add(std::string_view key, int value);
    /// Removes every item and releases the table.
    void Clear();
    /// Removes the item that ValueOf(key) would answer with.
    void Remove(std::string_view key);
    /// Changes the value ValueOf(key) answers with; false when the key is missing.
    bool Modify(std::string_view key, int value);
    /// The value of the most recently added item with exactly this key; -1 when there is none.
    int ValueOf(std::string_view key) const;

    /// The hash of a key: from 0, for each byte c in order, h = ((h << 2) | (h >> 30)) ^ c in
    /// unsigned 32-bit arithmetic; the bucket is h mod the bucket count.
    static std::uint32_t HashOf(std::string_view key);

private:
    struct Table;

    /// Index of the newest live item with this key; -1 when absent.
    int find(std::string_view key, std::uint32_t hash) const;

    std::unique_ptr<Table> m_table; // null until the first Add
    std::uint32_t m_size;
};
