#include "services/ini/TStringHash.h"

TStringHash::TStringHash(std::size_t size) : m_buckets(size == 0 ? 1 : size) {}

std::uint32_t TStringHash::HashOf(std::string_view key)
{
    std::uint32_t h = 0;
    for (char c : key)
        h = ((h << 2) | (h >> 30)) ^ static_cast<unsigned char>(c);
    return h;
}

void TStringHash::Add(std::string_view key, int value)
{
    const std::uint32_t h = HashOf(key);
    Bucket& bucket = m_buckets[h % m_buckets.size()];
    m_items.push_back(Item{std::string(key), value});
    bucket.hashes.push_back(h);
    bucket.items.push_back(static_cast<int>(m_items.size() - 1));
}

void TStringHash::Clear()
{
    for (Bucket& bucket : m_buckets) {
        bucket.hashes.clear();
        bucket.items.clear();
    }
    m_items.clear();
}

// Position in the bucket's chain of the newest item with this key; -1 when absent.
int TStringHash::find(std::string_view key, std::uint32_t hash, std::size_t& slot) const
{
    const Bucket& bucket = m_buckets[hash % m_buckets.size()];
    slot = hash % m_buckets.size();
    for (std::size_t j = bucket.hashes.size(); j-- > 0;)
        if (bucket.hashes[j] == hash && m_items[static_cast<std::size_t>(bucket.items[j])].key == key)
            return static_cast<int>(j);
    return -1;
}

void TStringHash::Remove(std::string_view key)
{
    std::size_t slot = 0;
    const int j = find(key, HashOf(key), slot);
    if (j < 0) return;
    Bucket& bucket = m_buckets[slot]; // the item stays in the pool, unreachable, until Clear
    bucket.hashes.erase(bucket.hashes.begin() + j);
    bucket.items.erase(bucket.items.begin() + j);
}

bool TStringHash::Modify(std::string_view key, int value)
{
    std::size_t slot = 0;
    const int j = find(key, HashOf(key), slot);
    if (j < 0) return false;
    m_items[static_cast<std::size_t>(m_buckets[slot].items[static_cast<std::size_t>(j)])].value = value;
    return true;
}

int TStringHash::ValueOf(std::string_view key) const
{
    std::size_t slot = 0;
    const int j = find(key, HashOf(key), slot);
    return j < 0
               ? -1
               : m_items[static_cast<std::size_t>(m_buckets[slot].items[static_cast<std::size_t>(j)])].value;
}
