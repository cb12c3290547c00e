/*
 * Takes a variable group through filtering, checking, the choice of a target and application, and
 * on the host through forwarding as well. A client first sorts out the groups that it doesn't
 * want. The checks against the known record, or against the right to create one, come before
 * anything changes. A new object gets a copy, whose slots allow the values to be checked, and only
 * then is it entered in the registry. The host also caches what it applies, so its record can
 * stand for an object that it doesn't have.
 */
#include "net/replication/receiver.hpp"

#include <cmath>
#include <utility>

#include "net/limits.hpp"
#include "net/wire/builtins.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

constexpr std::string_view tag = "zelt_recieveVarGroup";

/// The value to keep.
Value zelt_RecieveVar(const std::optional<Value>& current, const Value& received, double tolerance, Datatype datatype) {
    // The tolerance is measured from the value kept, not from the last one received, so small
    // steps add up: with 10 kept and a tolerance of 2, 11 and 12 are ignored and 13 is taken.
    // Text, booleans and first values are taken without comparison.
    if (!current || is_text(*current) || is_text(received) || datatype == Datatype::boolean) return received;
    return std::abs(std::get<double>(received) - std::get<double>(*current)) > tolerance ? received : *current;
}

/// Why the object can't take these values; "" when it can.
std::string_view misfit(const VarGroupPacket& packet, const Replica& replica) {
    std::size_t variables = replica.slots.size();
    // Both totals err on the high side: nothing is subtracted for a value that is replaced, and a
    // new name that occurs twice in the packet counts twice.
    std::size_t bytes = replica.bytes_held();
    for (const NamedValue& pair : packet.values) {
        const Slot* slot = replica.slot_named(pair.name);
        if (slot && !slot->accepts(pair.value)) return "a value has the wrong type";
        const bool declared = slot && slot->type != Slot::Type::undeclared;
        if (!declared && builtin_named(pair.name)) return "it does not share that built-in property";
        if (!slot) ++variables;
        bytes += pair.name.size() + size_of(pair.value);
    }
    if (variables > limits::variables_of_an_object) return "too many variables";
    return bytes > limits::bytes_of_an_object ? "too much data" : "";
}

/// A built-in property changes at once; a variable is staged for the copy's end step.
void apply(const VarGroupPacket& packet, Replica& replica) {
    runtime::Object* copy = replica.object.get();
    for (const NamedValue& pair : packet.values) {
        Slot& slot = replica.slots[replica.slot_for(pair.name)];
        const Builtin* builtin = is_builtin(packet.datatype) ? builtin_named(pair.name) : nullptr;
        // The object may have changed the property by itself, so the comparison starts from its
        // present value; a backed-up record compares with `cached` instead.
        if (builtin && copy) slot.staged = builtin->get(*copy);

        const Value kept = zelt_RecieveVar(replica.backed_up ? slot.cached : slot.staged, pair.value, packet.tolerance,
                                           builtin ? builtin->datatype : packet.datatype);
        slot.staged = kept;
        if (replica.backed_up) slot.cached = kept;
        if (builtin && copy) builtin->set(*copy, std::get<double>(kept));
    }
}

}  // namespace

void GroupReceiver::zelt_recieveVarGroup(const VarGroupPacket& packet, const Arrival& arrival) {
    const ReplicaPtr known = registry_.find(packet.instancehash);
    if (!session_.isServer && !client_wants(packet)) {
        // A client that left a room and came back before the host knew of either gets no removal for an object that
        // moved away meanwhile; it learns of that from the object's next ordered packet.
        if (known && !known->own() && arrival.delivery == Delivery::signed_packet) registry_.remove(known->hash);
        return;
    }
    // A plain packet can arrive after the removal that was sent later, and would bring the object
    // back. Signed packets are ordered, so they may create it again.
    if (!known && arrival.delivery == Delivery::plain && registry_.just_removed(packet.instancehash)) return;
    if (const auto reason = objection(packet, known.get()); !reason.empty()) return drop(packet, reason);

    const ReplicaPtr replica = target_of(packet, known);
    if (!replica) return;
    session_.note_player(packet.owner);
    session_.isServer ? zelt_serverRecieveVarGroup(packet, *replica, arrival) : apply(packet, *replica);
}

bool GroupReceiver::client_wants(const VarGroupPacket& packet) const {
    // Tested first, since without a hash of its own a client can't tell its own instances from
    // those of others.
    if (session_.playerhash.empty()) {
        session_.log.info(tag, "Recieved vargroup but we are not continuing: We don't have a playerhash yet.");
    } else if (packet.room != session_.room() && !packet.stayAlive) {
        session_.log.info(tag, "Recieved vargroup but this instance is not in our room (and not stayAlive).");
    } else if (packet.owner == session_.playerhash) {
        session_.log.warning("zelt_clientRecieveVarGroup", "Recieved own instance!! Skipping! Fix!");
    } else {
        return true;
    }
    return false;
}

std::string_view GroupReceiver::objection(const VarGroupPacket& packet, const Replica* known) const {
    if (known) {
        if (known->player != packet.owner) return "another player owns it";
        if (known->kind != Kind(packet.kind)) return "it is of another kind";
        return misfit(packet, *known);
    }
    // The values of a new object can't be checked yet, as its declared slots aren't known;
    // `target_of` does that on the fresh copy.
    if (!registry_.may_copy(Kind(packet.kind), packet.owner)) return "the sender may not create its kind";
    return registry_.copy_count() >= limits::network_copies ? "too many objects" : "";
}

void GroupReceiver::drop(const VarGroupPacket& packet, std::string_view reason) const {
    session_.log.warning(tag, "Dropped a vargroup of instance {:.32}: {}.", packet.instancehash, reason);
}

bool GroupReceiver::belongs_here(const VarGroupPacket& packet) const {
    return !session_.isServer || packet.stayAlive || session_.zelt_serverPlayerIsInRoom(packet.owner, session_.room());
}

/// Also the host makes a copy of every object that is new to it, wherever that is: only a copy declares the groups.
ReplicaPtr GroupReceiver::target_of(const VarGroupPacket& packet, const ReplicaPtr& known) {
    // A record without an object is enough for the host while the owner is elsewhere. Once the
    // object belongs here, the code below makes a copy to take the record's place.
    if (known && (known->object || !belongs_here(packet))) return known;

    const ReplicaPtr copy = registry_.create_copy(Kind(packet.kind), packet.instancehash, packet.owner);
    if (!copy) return nullptr;
    if (const auto reason = misfit(packet, *copy); !reason.empty()) {
        drop(packet, reason);
        copy->object->destroy();
        return nullptr;
    }
    registry_.enter_copy(copy);
    return copy;
}

void GroupReceiver::zelt_serverRecieveVarGroup(const VarGroupPacket& packet, Replica& replica, const Arrival& arrival) {
    // Set before `apply`, which writes `cached` only for a backed-up record.
    const bool first_packet = !std::exchange(replica.backed_up, true);
    if (first_packet) replica.cached_stayAlive = packet.stayAlive;
    apply(packet, replica);

    const auto room = replica.zelt_isStayAlive() ? std::nullopt : std::optional(packet.room);
    // The bytes go out as they came, even where the tolerance made the host keep its older value.
    session_.send_to_clients(arrival.bytes, arrival.delivery, {.except = packet.owner, .room = room});

    // The copy was needed to declare the groups. It goes only after the cache has been filled and
    // the packet forwarded.
    if (first_packet && !belongs_here(packet)) {
        session_.log.warning("zelt_serverRecieveVarGroup", "Deleted a temporary instance.");
        replica.object->destroy();
    }
}

}  // namespace kestrelan::net
