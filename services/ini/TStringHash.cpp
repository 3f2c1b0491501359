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
    Bucket& bucket = bucketOf(h);
    bucket.hashes.push_back(h);
    bucket.keys.emplace_back(key);
    bucket.values.push_back(value);
}

void TStringHash::Clear()
{
    for (Bucket& bucket : m_buckets) {
        bucket.hashes.clear();
        bucket.keys.clear();
        bucket.values.clear();
    }
}

// Position in the bucket of the newest item with this key; -1 when absent.
int TStringHash::find(const Bucket& bucket, std::string_view key, std::uint32_t hash)
{
    for (std::size_t j = bucket.hashes.size(); j-- > 0;)
        if (bucket.hashes[j] == hash && bucket.keys[j] == key) return static_cast<int>(j);
    return -1;
}

void TStringHash::Remove(std::string_view key)
{
    const std::uint32_t h = HashOf(key);
    Bucket& bucket = bucketOf(h);
    const int j = find(bucket, key, h);
    if (j < 0) return;
    bucket.hashes.erase(bucket.hashes.begin() + j);
    bucket.keys.erase(bucket.keys.begin() + j);
    bucket.values.erase(bucket.values.begin() + j);
}

bool TStringHash::Modify(std::string_view key, int value)
{
    const std::uint32_t h = HashOf(key);
    Bucket& bucket = bucketOf(h);
    const int j = find(bucket, key, h);
    if (j < 0) return false;
    bucket.values[static_cast<std::size_t>(j)] = value;
    return true;
}

int TStringHash::ValueOf(std::string_view key) const
{
    const std::uint32_t h = HashOf(key);
    const Bucket& bucket = m_buckets[h % m_buckets.size()];
    const int j = find(bucket, key, h);
    return j < 0 ? -1 : bucket.values[static_cast<std::size_t>(j)];
}
