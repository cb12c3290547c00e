// Who gets a place in a bounded table that strangers can fill, and who gives one up when it is full.
#pragma once

#include <cassert>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrelan::net {

/// What an entry has shown of itself. A place yields only to a newcomer of at least its own standing.
enum class Standing : std::uint8_t {
    stranger,  // Has only sent something, which anyone can forge.
    answered,  // Has completed a round trip: answered what was sent to it, or kept a connection alive.
    kept,      // A seated player's place, or one that the table's owner holds: it never yields and never expires.
};

/// The bounds of one table.
struct AdmissionLimits {
    std::size_t capacity = 1;                    // Places in all.
    std::size_t share = 1;                       // Places that one address may hold.
    std::chrono::milliseconds idle_lifetime{0};  // An entry idle for longer is forgotten; zero for never.
};

/// A table bounded in all and for each address, with one rule for a newcomer that finds no free place:
/// - an address that holds its share gives up its own place;
/// - otherwise an address that holds more than one place beyond what the newcomer's would gives up one of its own,
///   the address that holds the most first: nobody is turned away while somebody holds more than an even share;
/// - otherwise, where every address holds about as many, the least recently active place yields, so an idle holder
///   goes before a newcomer, and holding places costs a steady rate of traffic from every address.
/// Of an address's places, or of all, the one of the lowest standing yields first, and of those the least recently
/// active. A place yields only to a newcomer of at least its standing, and a kept one never; when no place yields,
/// the newcomer is turned away.
///
/// The table keeps its bookkeeping to itself: its entries are seen as constants, and only their values can be changed.
template <class Key, class Value>
class Admission {
public:
    using Time = std::chrono::milliseconds;

    struct Entry {
        Key key;
        std::string address;
        Value value;
        Standing standing = Standing::stranger;
        Time came{};
        Time active{};  // When it was last heard from.
    };

    struct Outcome {
        bool placed = false;               // The key holds a place now.
        bool newcomer = false;             // It did not hold one before.
        std::optional<Entry> displaced{};  // Whoever gave up a place for it.
    };

    explicit Admission(const AdmissionLimits& limits) : limits_(limits) {
        assert(limits.capacity > 0 && limits.share > 0);
    }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    /// Gives the key a place, or tells that it was turned away. A key that holds one already is only marked active
    /// now, and raised to the standing if that is higher; its value stays.
    Outcome admit(const Key& key, std::string_view address, Time now, Standing standing = Standing::stranger,
                  Value value = {}) {
        if (const auto known = slots_.find(key); known != slots_.end()) {
            refresh(known, now, std::max(known->second.entry.standing, standing));
            return {.placed = true};
        }
        Outcome outcome{.placed = true, .newcomer = true};
        if (const auto victim = place_for(address, standing)) {
            outcome.displaced = take(*victim);
        } else if (!has_room(address)) {
            return {};
        }
        insert(Entry{key, std::string(address), std::move(value), standing, now, now});
        return outcome;
    }

    /// Marks the key's entry active now; false when it has no place.
    bool touch(const Key& key, Time now) {
        const auto slot = slots_.find(key);
        if (slot == slots_.end()) return false;
        refresh(slot, now, slot->second.entry.standing);
        return true;
    }

    /// Raises or lowers the key's standing: a completed round trip, a player seated or gone. False when it has no
    /// place.
    bool set_standing(const Key& key, Standing standing) {
        const auto slot = slots_.find(key);
        if (slot == slots_.end()) return false;
        refresh(slot, slot->second.entry.active, standing);
        return true;
    }

    /// Calls `change(value)` on the key's value; false when it has no place.
    template <class Change>
    bool update(const Key& key, Change&& change) {
        const auto slot = slots_.find(key);
        if (slot == slots_.end()) return false;
        change(slot->second.entry.value);
        return true;
    }

    /// Calls `change(entry, value)` for every entry, in the order of the keys.
    template <class Change>
    void update_each(Change&& change) {
        for (auto& [key, slot] : slots_) change(std::as_const(slot.entry), slot.entry.value);
    }

    std::optional<Entry> erase(const Key& key) {
        const auto slot = slots_.find(key);
        if (slot == slots_.end()) return std::nullopt;
        return take(slot);
    }

    /// Removes every entry for which `doomed(entry)` holds, and hands them over.
    template <class Predicate>
    std::vector<Entry> erase_if(Predicate&& doomed) {
        std::vector<Entry> gone;
        for (auto slot = slots_.begin(); slot != slots_.end();) {
            const auto next = std::next(slot);
            if (doomed(std::as_const(slot->second.entry))) gone.push_back(take(slot));
            slot = next;
        }
        return gone;
    }

    /// Forgets whoever has been idle for longer than the lifetime, and hands them over. Kept places stay.
    std::vector<Entry> expire(Time now) {
        std::vector<Entry> gone;
        if (limits_.idle_lifetime.count() <= 0) return gone;
        for (const Standing standing : {Standing::stranger, Standing::answered}) {
            for (auto first = ranks_.lower_bound(Rank{standing, Time::min(), 0});
                 first != ranks_.end() && std::get<0>(first->first) == standing &&
                 now - std::get<1>(first->first) > limits_.idle_lifetime;
                 first = ranks_.lower_bound(Rank{standing, Time::min(), 0})) {
                gone.push_back(take(first->second));
            }
        }
        return gone;
    }

    const Entry* find(const Key& key) const {
        const auto slot = slots_.find(key);
        return slot == slots_.end() ? nullptr : &slot->second.entry;
    }
    bool contains(const Key& key) const { return slots_.contains(key); }
    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    std::size_t held_by(std::string_view address) const {
        const auto holding = holdings_.find(std::string(address));
        return holding == holdings_.end() ? 0 : holding->second.count;
    }
    const AdmissionLimits& limits() const { return limits_; }

    /// Calls `look(entry)` for every entry, in the order of the keys.
    template <class Look>
    void for_each(Look&& look) const {
        for (const auto& [key, slot] : slots_) look(slot.entry);
    }

private:
    /// Of two places, the smaller rank yields first. The sequence number tells apart those active at the same time.
    using Rank = std::tuple<Standing, Time, std::uint64_t>;
    struct Holding;
    struct Slot {
        Entry entry;
        std::uint64_t sequence = 0;
        Holding* holding = nullptr;  // Of its address, in `holdings_`, whose nodes stay where they are.
    };
    using Slots = std::map<Key, Slot>;
    using Ranks = std::map<Rank, typename Slots::iterator>;
    struct Holding {
        const std::string* address = nullptr;  // Its key in `holdings_`.
        std::uint64_t number = 0;              // In the order in which the addresses came.
        std::size_t count = 0;
        Ranks ranks;  // Its places that may yield.
    };
    using Holdings = std::unordered_map<std::string, Holding>;
    using Count = std::pair<std::size_t, Holding*>;
    /// By the count of places, and of equal counts by the address's number.
    struct FewerPlaces {
        bool operator()(const Count& one, const Count& other) const {
            return one.first != other.first ? one.first < other.first : one.second->number < other.second->number;
        }
    };

    // Of the addresses that hold the most, so many are compared at the most: a bound on the work of one newcomer.
    static constexpr std::size_t addresses_compared = 64;

    static Rank rank_of(const Slot& slot) { return {slot.entry.standing, slot.entry.active, slot.sequence}; }

    bool has_room(std::string_view address) const {
        return slots_.size() < limits_.capacity && held_by(address) < limits_.share;
    }

    /// The place that is to yield to a newcomer, when one must.
    std::optional<typename Slots::iterator> place_for(std::string_view address, Standing standing) const {
        if (has_room(address)) return std::nullopt;
        const std::size_t held = held_by(address);
        if (held >= limits_.share) return first_yielding(holdings_.find(std::string(address))->second.ranks, standing);

        // From the address that holds the most, while handing over a place evens things out; of several that hold as
        // many, from the one whose place has been idle longest.
        std::optional<typename Slots::iterator> victim;
        std::size_t victim_holds = 0;
        std::size_t looked_at = 0;
        for (auto most = by_count_.rbegin();
             most != by_count_.rend() && most->first > held + 1 && looked_at < addresses_compared;
             ++most, ++looked_at) {
            if (victim && most->first < victim_holds) break;
            const auto candidate = first_yielding(most->second->ranks, standing);
            if (candidate && (!victim || rank_of((*candidate)->second) < rank_of((*victim)->second))) {
                victim = candidate;
                victim_holds = most->first;
            }
        }
        return victim ? victim : first_yielding(ranks_, standing);
    }

    static std::optional<typename Slots::iterator> first_yielding(const Ranks& ranks, Standing standing) {
        if (ranks.empty() || std::get<0>(ranks.begin()->first) > standing) return std::nullopt;
        return ranks.begin()->second;
    }

    void insert(Entry entry) {
        auto known = holdings_.find(entry.address);
        if (known == holdings_.end()) {
            known = holdings_.emplace(entry.address, Holding{}).first;
            known->second.address = &known->first;
            known->second.number = ++holdings_made_;
        } else {
            by_count_.erase({known->second.count, &known->second});
        }
        Holding& holding = known->second;
        ++holding.count;
        by_count_.emplace(holding.count, &holding);
        Key key = entry.key;
        const auto slot = slots_.emplace(std::move(key), Slot{std::move(entry), ++sequence_, &holding}).first;
        index(slot);
    }

    Entry take(typename Slots::iterator slot) {
        Holding& holding = *slot->second.holding;
        unindex(slot);
        by_count_.erase({holding.count, &holding});
        if (--holding.count > 0) {
            by_count_.emplace(holding.count, &holding);
        } else {
            holdings_.erase(holdings_.find(*holding.address));
        }
        Entry entry = std::move(slot->second.entry);
        slots_.erase(slot);
        return entry;
    }

    void refresh(typename Slots::iterator slot, Time active, Standing standing) {
        const bool ranked = slot->second.entry.standing != Standing::kept && standing != Standing::kept;
        if (!ranked) unindex(slot);
        const Rank before = rank_of(slot->second);
        slot->second.entry.active = active;
        slot->second.entry.standing = standing;
        slot->second.sequence = ++sequence_;
        if (!ranked) return index(slot);
        // The same nodes under their new rank, which spares the allocator a flood's every touch.
        for (Ranks* ranks : {&ranks_, &slot->second.holding->ranks}) {
            auto node = ranks->extract(before);
            node.key() = rank_of(slot->second);
            ranks->insert(std::move(node));
        }
    }

    void index(typename Slots::iterator slot) {
        if (slot->second.entry.standing == Standing::kept) return;
        ranks_.emplace(rank_of(slot->second), slot);
        slot->second.holding->ranks.emplace(rank_of(slot->second), slot);
    }

    void unindex(typename Slots::iterator slot) {
        ranks_.erase(rank_of(slot->second));
        slot->second.holding->ranks.erase(rank_of(slot->second));
    }

    AdmissionLimits limits_;
    Slots slots_;
    Ranks ranks_;  // The places that may yield.
    Holdings holdings_;
    std::set<Count, FewerPlaces> by_count_;  // How many places each address holds.
    std::uint64_t holdings_made_ = 0;
    std::uint64_t sequence_ = 0;

public:
    /// Calls `look(entry)` for every entry whose key lies from `first` to `last`, both included, in the order of the
    /// keys: of a key that begins with an address, the entries of one address.
    template <class Look>
    void for_each_between(const Key& first, const Key& last, Look&& look) const {
        for (auto slot = slots_.lower_bound(first); slot != slots_.end() && !(last < slot->first); ++slot) {
            look(slot->second.entry);
        }
    }
};

}  // namespace kestrelan::net
