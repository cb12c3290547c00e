// Who gets a place in a bounded table that strangers can fill, and who gives one up when it is full.
#pragma once

#include <array>
#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrelan::net {

/// What an entry has shown of itself, each level worth more than the one before because it costs more to forge.
enum class Standing : std::uint8_t {
    stranger,  // Has only sent something: a datagram, a port that sent twice, a line. Anyone can forge it.
    answered,  // Receives at its address: answered what was sent to it there, or completed a TCP handshake.
    steady,  // Has kept to its own timetable for a while, as a player's program does and a forger that holds out won't.
    kept,    // A seated player's place, or one that the table's owner holds: it never yields and never expires.
};

/// The bounds of one table.
struct AdmissionLimits {
    std::size_t capacity = 1;                    // Places in all.
    std::size_t share = 1;                       // Places that one address may hold.
    std::chrono::milliseconds idle_lifetime{0};  // An entry idle for longer is forgotten; zero for never.
};

/// A table bounded in all and for each address, with one rule for a newcomer that finds no free place, fair before it
/// is trusting. Let the newcomer's address hold h places:
/// - at its share, the address gives up one of its own: a stranger, or a place of a standing below the newcomer's.
///   What an address earned is not taken by the ports of its own address that come after it.
/// - otherwise, while some address holds more than h + 1, that is more than an even share once the newcomer holds
///   one more, the address that holds the most gives up a place, whatever its standing: nobody is turned away while
///   somebody holds more than another would. So holding a table costs as many addresses as it has places.
/// - otherwise every address holds about an even share, at most h + 1, and standing decides among the places of those
///   that hold h + 1 and of the newcomer's own: the one of the lowest standing yields, if that is no higher than the
///   newcomer's. An address that holds fewer keeps its places: taking one would leave things less even.
/// Of the places of an address, or of all, the one of the lowest standing yields first, and of those the least recently
/// active. Kept places never yield, though they count in their address's share.
///
/// One entry for each key, stored once, with its key; one record for each address that holds places, with the
/// address. The entries are seen as constants: values change through `update`.
///
/// A table may have several sections, each with its own bounds, for entries that cost different amounts: each entry
/// holds a place in one of them, where the rule above holds among the places of that section alone, and it can move
/// to another whole, or not at all.
template <class Key, class Value>
class Admission {
    struct Holding;
    struct Section;

public:
    using Time = std::chrono::milliseconds;

    class Entry {
    public:
        Key key;
        Value value;
        Standing standing = Standing::stranger;
        Time came{};
        Time active{};  // When it was last heard from.

        std::string_view address() const { return holding_->address; }
        std::size_t section() const { return holding_->section; }

    private:
        friend class Admission;
        Entry(Key k, Value v, Standing s, Time now, Holding* holding)
            : key(std::move(k)), value(std::move(v)), standing(s), came(now), active(now), holding_(holding) {}

        Holding* holding_;
        // Neighbours in the order of yielding: among all places of its standing, and among its address's.
        std::array<Entry*, 2> all_{};
        std::array<Entry*, 2> own_{};
    };

    /// An entry that has left the table, with its address.
    struct Removed {
        Key key;
        Value value;
        Standing standing = Standing::stranger;
        Time came{};
        Time active{};
        std::string address;
    };

    struct Outcome {
        bool placed = false;                 // The key holds a place now.
        bool newcomer = false;               // It did not hold one before.
        std::optional<Removed> displaced{};  // Whoever gave up a place for it.
    };

    explicit Admission(const AdmissionLimits& limits) : Admission(std::vector{limits}) {}
    /// A table of so many sections, each with its bounds.
    explicit Admission(const std::vector<AdmissionLimits>& sections) : sections_(sections.size()) {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            assert(sections[i].capacity > 0 && sections[i].share > 0);
            sections_[i].limits = sections[i];
            sections_[i].number = i;
            sections_[i].by_count.resize(sections[i].share + 1);
        }
    }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    /// Gives the key a place, or tells that it was turned away. A key that holds one already is only marked active
    /// now, and raised to the standing if that is higher; its value stays.
    Outcome admit(const Key& key, std::string_view address, Time now, Standing standing = Standing::stranger,
                  Value value = {}) {
        return admit_to(0, key, address, now, standing, std::move(value));
    }

    /// As `admit`, to a place in the section.
    Outcome admit_to(std::size_t number, const Key& key, std::string_view address, Time now,
                     Standing standing = Standing::stranger, Value value = {}) {
        if (const auto known = entries_.find(key); known != entries_.end()) {
            Entry& entry = own(*known);
            rank(entry, now, std::max(entry.standing, standing));
            return {.placed = true};
        }
        Outcome outcome{.placed = true, .newcomer = true};
        Section& section = sections_[number];
        if (!make_room(section, address, standing, outcome)) return {};
        Holding& mine = hold(section, address);
        Entry& entry = own(*entries_.insert(Entry(key, std::move(value), standing, now, &mine)).first);
        count(mine, +1);
        link(entry);
        return outcome;
    }

    /// Moves the key's entry, with its value, to a place in another section, active now and of that standing, by the
    /// rule of that section. Turned away, it keeps the place it has. False `placed` when it has no place at all.
    Outcome move_to(std::size_t number, const Key& key, Time now, Standing standing) {
        Entry* entry = lookup(key);
        if (!entry) return {};
        if (entry->section() == number) {
            rank(*entry, now, standing);
            return {.placed = true};
        }
        Outcome outcome{.placed = true};
        Section& section = sections_[number];
        if (!make_room(section, entry->address(), standing, outcome)) return {};
        Holding& mine = hold(section, entry->address());
        Holding& left = *entry->holding_;
        unlink(*entry);
        entry->holding_ = &mine;
        count(mine, +1);
        count(left, -1);
        entry->active = now;
        entry->standing = standing;
        link(*entry);
        return outcome;
    }

    /// Marks the key's entry active now; false when it has no place.
    bool touch(const Key& key, Time now) {
        Entry* entry = lookup(key);
        if (entry) rank(*entry, now, entry->standing);
        return entry;
    }

    /// Raises or lowers the key's standing: a completed round trip, a player seated or gone. False when it has no
    /// place.
    bool set_standing(const Key& key, Standing standing) {
        Entry* entry = lookup(key);
        if (entry) rank(*entry, entry->active, standing);
        return entry;
    }

    /// Calls `change(value)` on the key's value; false when it has no place.
    template <class Change>
    bool update(const Key& key, Change&& change) {
        Entry* entry = lookup(key);
        if (entry) change(entry->value);
        return entry;
    }

    /// Calls `change(entry, value)` for every entry, in the order of the keys.
    template <class Change>
    void update_each(Change&& change) {
        for (const Entry& entry : entries_) change(entry, own(entry).value);
    }

    std::optional<Removed> erase(const Key& key) {
        Entry* entry = lookup(key);
        if (!entry) return std::nullopt;
        return take(*entry);
    }

    /// Removes every entry for which `doomed(entry)` holds, and hands them over.
    template <class Predicate>
    std::vector<Removed> erase_if(Predicate&& doomed) {
        std::vector<Removed> gone;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            Entry& each = own(*entry++);
            if (doomed(std::as_const(each))) gone.push_back(take(each));
        }
        return gone;
    }

    /// Forgets whoever has been idle for longer than the lifetime, and hands them over. Kept places stay.
    std::vector<Removed> expire(Time now) {
        std::vector<Removed> gone;
        for (Section& section : sections_) {
            const auto lifetime = section.limits.idle_lifetime;
            if (lifetime.count() <= 0) continue;
            for (Order& order : section.all) {
                while (order.first && now - order.first->active > lifetime) gone.push_back(take(*order.first));
            }
        }
        return gone;
    }

    const Entry* find(const Key& key) const {
        const auto entry = entries_.find(key);
        return entry == entries_.end() ? nullptr : &*entry;
    }
    bool contains(const Key& key) const { return entries_.contains(key); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// Of the section.
    std::size_t size(std::size_t number) const { return sections_[number].size; }
    /// Of all sections.
    std::size_t held_by(std::string_view address) const {
        std::size_t held = 0;
        for (std::size_t number = 0; number < sections_.size(); ++number) held += held_by(address, number);
        return held;
    }
    std::size_t held_by(std::string_view address, std::size_t number) const {
        const auto& holdings = sections_[number].holdings;
        const auto holding = holdings.find(std::string(address));
        return holding == holdings.end() ? 0 : holding->second.count;
    }
    const AdmissionLimits& limits(std::size_t number = 0) const { return sections_[number].limits; }

    /// Calls `look(entry)` for every entry, in the order of the keys.
    template <class Look>
    void for_each(Look&& look) const {
        for (const Entry& entry : entries_) look(entry);
    }

    /// Calls `look(entry)` for every entry whose key lies from `first` to `last`, both included, in the order of the
    /// keys: of a key that begins with an address, the entries of one address.
    template <class Look>
    void for_each_between(const Key& first, const Key& last, Look&& look) const {
        for (auto entry = entries_.lower_bound(first); entry != entries_.end() && !(last < entry->key); ++entry) {
            look(*entry);
        }
    }

private:
    static constexpr std::size_t ranked = std::size_t(Standing::kept);  // Levels that may yield.
    // Of the addresses that hold the most, so many are compared at the most: a bound on the work of one newcomer.
    static constexpr std::size_t addresses_compared = 64;

    /// Places in the order in which they yield: the least recently active first.
    struct Order {
        Entry* first = nullptr;
        Entry* last = nullptr;
    };
    using Orders = std::array<Order, ranked>;  // One for each standing that may yield.
    struct Holding {
        std::string_view address;  // The key under which its section's `holdings` keeps it.
        std::size_t section = 0;
        std::size_t count = 0;
        Orders places;
        std::array<Holding*, 2> neighbours{};  // Among the addresses that hold as many.
    };
    struct ByKey {
        using is_transparent = void;
        bool operator()(const Entry& one, const Entry& other) const { return one.key < other.key; }
        bool operator()(const Key& one, const Entry& other) const { return one < other.key; }
        bool operator()(const Entry& one, const Key& other) const { return one.key < other; }
    };

    /// The entries are the set's own nodes; only their keys order the set, so the rest of them may change.
    static Entry& own(const Entry& entry) { return const_cast<Entry&>(entry); }

    Entry* lookup(const Key& key) {
        const auto entry = entries_.find(key);
        return entry == entries_.end() ? nullptr : &own(*entry);
    }

    static bool yields(const Entry& place, const Holding* newcomers, Standing standing) {
        if (place.standing > standing) return false;
        return place.holding_ != newcomers || place.standing == Standing::stranger || place.standing < standing;
    }

    static Entry* first_of(const Orders& orders) {
        for (const Order& order : orders) {
            if (order.first) return order.first;
        }
        return nullptr;
    }

    static bool before(const Entry& one, const Entry& other) {
        return one.standing != other.standing ? one.standing < other.standing : one.active < other.active;
    }

    /// Frees a place in the section for a newcomer from the address, where one must yield; false when none does.
    bool make_room(Section& section, std::string_view address, Standing standing, Outcome& outcome) {
        const auto holding = section.holdings.find(std::string(address));
        Holding* mine = holding == section.holdings.end() ? nullptr : &holding->second;
        if ((!mine || mine->count < section.limits.share) && section.size < section.limits.capacity) return true;
        Entry* victim = place_for(section, mine, standing);
        if (!victim) return false;
        outcome.displaced = take(*victim);
        return true;
    }

    /// The place that is to yield to a newcomer from `mine` (null for an address that holds none), when one must.
    Entry* place_for(Section& section, Holding* mine, Standing standing) {
        const std::size_t held = mine ? mine->count : 0;
        if (held >= section.limits.share) {
            Entry* first = first_of(mine->places);
            return first && yields(*first, mine, standing) ? first : nullptr;
        }
        // From the address that holds the most, while it holds more than one beyond the newcomer's; of several that
        // hold as many, the one whose place comes first.
        Entry* victim = nullptr;
        std::size_t compared = 0;
        for (std::size_t most = section.most; most > held + 1 && !victim && compared < addresses_compared; --most) {
            for (Holding* each = section.by_count[most].first; each && compared < addresses_compared;
                 each = each->neighbours[1], ++compared) {
                Entry* first = first_of(each->places);
                if (first && (!victim || before(*first, *victim))) victim = first;
            }
        }
        if (victim) return victim;
        // Every address holds at most one more than the newcomer's will: of those that hold that many, and of the
        // newcomer's own, the place of the lowest standing yields, if it may. One below an even share stays.
        const auto about_even = [&](const Entry& place) {
            return place.holding_->count > held || place.holding_ == mine;
        };
        std::size_t looked_at = 0;
        for (Order& order : section.all) {
            for (Entry* place = order.first; place && looked_at < addresses_compared; place = place->all_[1]) {
                if (about_even(*place)) return yields(*place, mine, standing) ? place : nullptr;
                ++looked_at;
            }
        }
        // A crowd of places below an even share before them: the first places of so many that hold that many.
        looked_at = 0;
        for (Holding* each = section.by_count[held + 1].first; each && looked_at < addresses_compared;
             each = each->neighbours[1], ++looked_at) {
            Entry* first = first_of(each->places);
            if (first && (!victim || before(*first, *victim))) victim = first;
        }
        return victim && yields(*victim, mine, standing) ? victim : nullptr;
    }

    Holding& hold(Section& section, std::string_view address) {
        auto [holding, made] = section.holdings.try_emplace(std::string(address));
        if (made) {
            holding->second.address = holding->first;
            holding->second.section = section.number;
        }
        return holding->second;
    }

    /// Moves the address to the list of those that hold one place more or less.
    void count(Holding& holding, int change) {
        Section& section = sections_[holding.section];
        if (holding.count > 0) unlink(section.by_count[holding.count], holding, &Holding::neighbours);
        holding.count += change;
        section.size += std::size_t(std::ptrdiff_t(change));
        if (holding.count == 0) return void(section.holdings.erase(std::string(holding.address)));
        append(section.by_count[holding.count], holding, &Holding::neighbours);
        if (holding.count > section.most) section.most = holding.count;
        while (section.most > 0 && !section.by_count[section.most].first) --section.most;
    }

    Removed take(Entry& entry) {
        unlink(entry);
        Holding& holding = *entry.holding_;
        auto node = entries_.extract(entries_.find(entry.key));
        Entry& gone = node.value();
        Removed removed{std::move(gone.key), std::move(gone.value), gone.standing,
                        gone.came,           gone.active,           std::string(holding.address)};
        count(holding, -1);
        return removed;
    }

    void rank(Entry& entry, Time active, Standing standing) {
        unlink(entry);
        entry.active = active;
        entry.standing = standing;
        link(entry);
    }

    void link(Entry& entry) {
        if (entry.standing == Standing::kept) return;
        const auto level = std::size_t(entry.standing);
        insert(sections_[entry.section()].all[level], entry, &Entry::all_);
        insert(entry.holding_->places[level], entry, &Entry::own_);
    }

    void unlink(Entry& entry) {
        if (entry.standing == Standing::kept) return;
        const auto level = std::size_t(entry.standing);
        unlink(sections_[entry.section()].all[level], entry, &Entry::all_);
        unlink(entry.holding_->places[level], entry, &Entry::own_);
    }

    /// In the order of activity, searched from the most recent end, where a place just heard from belongs.
    static void insert(Order& order, Entry& entry, std::array<Entry*, 2> Entry::*links) {
        Entry* after = order.last;
        while (after && entry.active < after->active) after = (after->*links)[0];
        Entry* next = after ? (after->*links)[1] : order.first;
        entry.*links = {after, next};
        (after ? (after->*links)[1] : order.first) = &entry;
        (next ? (next->*links)[0] : order.last) = &entry;
    }

    template <class Item, class List>
    static void append(List& list, Item& item, std::array<Item*, 2> Item::*links) {
        item.*links = {list.last, nullptr};
        (list.last ? (list.last->*links)[1] : list.first) = &item;
        list.last = &item;
    }

    template <class Item, class List>
    static void unlink(List& list, Item& item, std::array<Item*, 2> Item::*links) {
        auto& [previous, next] = item.*links;
        (previous ? (previous->*links)[1] : list.first) = next;
        (next ? (next->*links)[0] : list.last) = previous;
        item.*links = {};
    }

    struct Holders {
        Holding* first = nullptr;
        Holding* last = nullptr;
    };

    struct Section {
        AdmissionLimits limits;
        std::size_t number = 0;
        std::size_t size = 0;
        std::unordered_map<std::string, Holding> holdings;
        Orders all;                     // Every place that may yield, by standing.
        std::vector<Holders> by_count;  // The addresses that hold so many places, the longest so first.
        std::size_t most = 0;           // The most that an address holds.
    };

    std::set<Entry, ByKey> entries_;
    std::vector<Section> sections_;  // Made once: the holdings point into them.
};

}  // namespace kestrelan::net
