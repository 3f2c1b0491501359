#pragma once
// Bucket hash table from text to a list position, the index behind
// THashedStringList.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Hash table of 256 buckets from a text key to an integer. New items go to the head of their
/// bucket's chain, so where a key was added more than once the last value added answers.
class TStringHash
{
public:
    /// `size` is the number of buckets (256 by default).
    explicit TStringHash(std::size_t size = 256);

    /// Adds `key` with `value`, in front of any earlier item of the same key.
    void Add(std::string_view key, int value);
    /// Removes every item.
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
    // One bucket's chain, oldest item first; a look-up scans it from the back, so the newest item
    // is the chain's head. The parts of the items sit in parallel arrays: the scan reads 4 bytes
    // of full hash per item and touches a key only on a likely match.
    struct Bucket
    {
        std::vector<std::uint32_t> hashes;
        std::vector<std::string> keys;
        std::vector<int> values;
    };

    Bucket& bucketOf(std::uint32_t hash) { return m_buckets[hash % m_buckets.size()]; }
    static int find(const Bucket& bucket, std::string_view key, std::uint32_t hash);

    std::vector<Bucket> m_buckets;
};
