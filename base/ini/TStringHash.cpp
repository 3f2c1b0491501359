#include "base/ini/TStringHash.h"

#include <algorithm>

namespace {

constexpr int kNone = -1;
constexpr int kRemoved = -2; // `next` of an item taken out of its chain
constexpr std::size_t kFirstBuckets = 8;

} // namespace

// Items sit in one array in the order added; each bucket holds the index of the newest item of
// its chain and each item the index of the next older one. A look-up reads the full hash of an
// item first and touches its key only on a likely match.
struct TStringHash::Table
{
    struct Item
    {
        std::uint32_t hash;
        int value;
        int next;
        std::string key;
    };
    std::vector<int> heads;
    std::vector<Item> items;

    int& headOf(std::uint32_t hash) { return heads[hash % heads.size()]; }

    // Relinks every live item into `count` buckets, oldest first, so the newest stays in front.
    void rehash(std::size_t count)
    {
        heads.assign(count, kNone);
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.next == kRemoved) continue;
            int& head = headOf(item.hash);
            item.next = head;
            head = static_cast<int>(i);
        }
    }
};

TStringHash::TStringHash(std::size_t size)
    : m_size(static_cast<std::uint32_t>(std::clamp<std::size_t>(size, 1, 1u << 20)))
{
}

TStringHash::~TStringHash() = default;
TStringHash::TStringHash(TStringHash&&) noexcept = default;
TStringHash& TStringHash::operator=(TStringHash&&) noexcept = default;

std::uint32_t TStringHash::HashOf(std::string_view key)
{
    std::uint32_t h = 0;
    for (char c : key)
        h = ((h << 2) | (h >> 30)) ^ static_cast<unsigned char>(c);
    return h;
}

void TStringHash::Add(std::string_view key, int value)
{
    if (!m_table) {
        m_table = std::make_unique<Table>();
        m_table->heads.assign(std::min<std::size_t>(m_size, kFirstBuckets), kNone);
    }
    Table& t = *m_table;
    // Grow to the nominal size as items come, and past it only when chains average four items.
    const std::size_t buckets = t.heads.size();
    if (t.items.size() >= 4 * buckets || (buckets < m_size && t.items.size() >= buckets))
        t.rehash(buckets < m_size ? std::min<std::size_t>(2 * buckets, m_size) : 2 * buckets);
    const std::uint32_t h = HashOf(key);
    int& head = t.headOf(h);
    t.items.push_back({h, value, head, std::string(key)});
    head = static_cast<int>(t.items.size() - 1);
}

void TStringHash::Clear()
{
    m_table.reset();
}

int TStringHash::find(std::string_view key, std::uint32_t hash) const
{
    if (!m_table) return kNone;
    const Table& t = *m_table;
    for (int i = t.heads[hash % t.heads.size()]; i >= 0; i = t.items[static_cast<std::size_t>(i)].next) {
        const Table::Item& item = t.items[static_cast<std::size_t>(i)];
        if (item.hash == hash && item.key == key) return i;
    }
    return kNone;
}

void TStringHash::Remove(std::string_view key)
{
    const std::uint32_t h = HashOf(key);
    const int found = find(key, h);
    if (found < 0) return;
    Table& t = *m_table;
    // Unlink the item from its chain; its slot stays, dead, until Clear.
    int* link = &t.headOf(h);
    while (*link != found)
        link = &t.items[static_cast<std::size_t>(*link)].next;
    Table::Item& item = t.items[static_cast<std::size_t>(found)];
    *link = item.next;
    item.next = kRemoved;
    std::string().swap(item.key);
}

bool TStringHash::Modify(std::string_view key, int value)
{
    const int found = find(key, HashOf(key));
    if (found < 0) return false;
    m_table->items[static_cast<std::size_t>(found)].value = value;
    return true;
}

int TStringHash::ValueOf(std::string_view key) const
{
    const int found = find(key, HashOf(key));
    return found < 0 ? kNone : m_table->items[static_cast<std::size_t>(found)].value;
}
