/*
 * Keeps the list of synced objects, own ones and network copies alike, and tells the other side
 * when an own one is unsynced. Objects come in through `mp_sync`: an own one is listed at once
 * under a new hash, while a new copy is handed back to `create_copy` and listed later by
 * `enter_copy`. `remove` takes an object out and remembers its hash, so that `just_removed` can
 * hold back late packets; that memory fades only as `step` is called.
 */
#include "net/replication/registry.hpp"

#include <algorithm>

#include "net/limits.hpp"
#include "net/wire/builtins.hpp"

namespace kestrelan::net {
namespace {

constexpr Vec2 copy_position{-100, -100};
constexpr int steps_to_remember_removal = steps_per_second;

void restore_cache(const Replica& backup, Replica& copy) {
    // Carried over so that the host doesn't take the next packet for the object's first.
    copy.backed_up = backup.backed_up;
    copy.cached_stayAlive = backup.cached_stayAlive;
    for (const Slot& old : backup.slots) {
        if (!old.cached) continue;
        Slot& slot = copy.slots[copy.slot_for(old.name)];
        // The new copy may have declared this slot with another type; the old value is then left
        // behind.
        if (!slot.accepts(*old.cached)) continue;
        slot.staged = slot.cached = old.cached;
        const Builtin* builtin = builtin_named(old.name);
        if (builtin && !is_text(*old.cached)) builtin->set(*copy.object, std::get<double>(*old.cached));
    }
}

}  // namespace

bool Registry::may_copy(Kind kind, std::string_view owner) const {
    const auto found = synchronised_kinds_.find(kind);
    if (found == synchronised_kinds_.end()) return false;
    if (found->second == Owners::host_only) return !session_.isServer;
    const auto is_the_one = [&](const ReplicaPtr& known) { return known->kind == kind && known->player == owner; };
    // In the remaining case a player may have one object of the kind: a second is refused while
    // the first is listed.
    return found->second == Owners::any_player || std::ranges::none_of(globalInstances_, is_the_one);
}

ReplicaPtr Registry::find(std::string_view hash) const {
    const auto found = std::ranges::find(globalInstances_, hash, &Replica::hash);
    return found == globalInstances_.end() ? nullptr : *found;
}

void Registry::mp_sync(const ReplicaPtr& replica) {
    const bool is_copy = creating_copy() || find(replica->hash) == replica;
    *replica = {.object = replica->object, .kind = replica->kind, .hash = replica->hash};
    const int id = replica->object->id();

    if (is_copy) {
        replica->role = Replica::Role::copy;
        // Creating the object may create others in turn; the first one of the wanted kind is taken
        // as the copy.
        if (creation_ && !creation_->copy && creation_->kind == replica->kind) creation_->copy = replica;
        session_.log.debug("mp_sync", "Instance {} of {} is a network copy.", id, name_of(replica->kind));
        return;
    }
    replica->role = Replica::Role::own;
    replica->hash = zelt_hash(session_.world.random());
    replica->player = session_.playerhash;
    globalInstances_.push_back(replica);
    session_.log.debug("mp_sync", "Instance {} of {} is synced as {}.", id, name_of(replica->kind), replica->hash);
}

void Registry::mp_unsync(Replica& replica) {
    if (replica.role == Replica::Role::unregistered) return;
    session_.log.debug("mp_unsync", "Unsyncing instance {}.", replica.hash);
    if (!replica.own()) {
        session_.log.warning("mp_unsync", "Destroyed non-local instance {} on mp_unsync!", replica.hash);
        if (replica.object) replica.object->destroy();
        return;
    }
    session_.isServer ? zelt_serverBroadcastUnsync(replica.hash) : zelt_clientBroadcastUnsync(replica.hash);
    // A second call now returns at the top instead of broadcasting again. `forget` comes last, as
    // it may release the record that `replica` refers to.
    replica.role = Replica::Role::unregistered;
    forget(replica);
}

void Registry::sign_own_objects() {
    for (const ReplicaPtr& replica : globalInstances_) {
        if (!replica->own()) continue;
        replica->player = session_.playerhash;
        session_.log.debug("zelt_clientNetworking", "Instance {} belongs to {}.", replica->hash, replica->player);
    }
}

ReplicaPtr Registry::create_copy(Kind kind, const std::string& hash, const std::string& owner) {
    session_.log.debug("zelt_recieveVarGroup", "Creating a copy of {} for instance {}.", name_of(kind), hash);
    Creation creation{kind};
    // Points to a local, so it is set only while `create` runs. Meanwhile the new object's
    // `mp_sync` fills in `creation.copy`; if that doesn't happen, the result is null.
    creation_ = &creation;
    session_.world.create(kind, {.at = copy_position});
    creation_ = nullptr;

    if (!creation.copy || !creation.copy->object) return nullptr;
    creation.copy->hash = hash;
    creation.copy->player = owner;
    return creation.copy;
}

void Registry::enter_copy(const ReplicaPtr& copy) {
    const auto place = std::ranges::find(globalInstances_, copy->hash, &Replica::hash);
    if (place == globalInstances_.end()) return globalInstances_.push_back(copy);
    // Must come before the replacement, which may free the old record.
    restore_cache(**place, *copy);
    *place = copy;
}

std::size_t Registry::copy_count() const {
    return std::size_t(std::ranges::count(globalInstances_, Replica::Role::copy, &Replica::role));
}

void Registry::remove(const std::string& hash) {
    // The hash is noted even when no object has it, since a late plain packet could still create
    // one. At the limit the oldest entry makes room.
    if (removals_.size() == limits::network_copies) removals_.pop_front();
    removals_.push_back({hash, step_});

    const ReplicaPtr replica = find(hash);
    if (!replica) return;
    forget(*replica);
    if (replica->object) replica->object->destroy();
}

void Registry::remove_for_client(const std::string& hash, std::string_view sender) {
    // An unknown hash passes, to be remembered and broadcast all the same; a listed object goes
    // only at its owner's request.
    if (const ReplicaPtr replica = find(hash); replica && replica->player != sender) return;
    session_.log.debug("zelt_serverNetworking", "Player {} removed instance {}.", sender, hash);
    remove(hash);
    zelt_serverBroadcastUnsync(hash);
}

void Registry::remove_objects_of(std::string_view player) {
    // Walks a snapshot because `remove` erases from the list itself.
    for (const ReplicaPtr& replica : snapshot()) {
        if (replica->player != player) continue;
        zelt_serverBroadcastUnsync(replica->hash);
        remove(replica->hash);
    }
}

void Registry::forget(const Replica& replica) {
    std::erase_if(globalInstances_, [&](const ReplicaPtr& known) { return known.get() == &replica; });
}

void Registry::forget_all() {
    globalInstances_.clear();
    removals_.clear();
}

bool Registry::just_removed(std::string_view hash) const {
    return std::ranges::find(removals_, hash, &Removal::hash) != removals_.end();
}

void Registry::step() {
    // Removals are stored in order of age, so looking at the front is enough. If 60 steps are
    // remembered, a removal from step 100 is dropped at step 161.
    ++step_;
    while (!removals_.empty() && step_ - removals_.front().step > steps_to_remember_removal) removals_.pop_front();
}

void Registry::zelt_clientBroadcastUnsync(const std::string& hash) {
    session_.send_to_host(encode(ClientInstanceRemoved{hash}), Delivery::signed_packet);
}

void Registry::zelt_serverBroadcastUnsync(const std::string& hash) {
    session_.send_to_clients(encode(ServerInstanceRemoved{hash}), Delivery::signed_packet);
}

}  // namespace kestrelan::net
