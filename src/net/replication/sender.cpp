/*
 * Collects the values of variable groups and sends them, from a client to the host and from the
 * host to the clients. The step timer counts each own group down to its turn, while forced passes
 * send at once and ignore the counters. Both end in one function that checks the record, takes the
 * values, marks them as sent and addresses the packet. Own objects supply their staged values; the
 * host sends a client's objects from the values it has cached.
 */
#include "net/replication/sender.hpp"

#include <algorithm>

#include "net/wire/builtins.hpp"

namespace kestrelan::net {
namespace {

constexpr std::string_view tag = "zelt_syncSingleVarGroup";

/// An object does not stage its built-in properties itself.
void stage_builtins(Replica& replica, const VarGroup& group) {
    // Slots are matched to built-ins by position, so the group must list its variables in the
    // order of `builtins_of`, with at least as many entries.
    auto slot = group.variables.begin();
    for (const Builtin& builtin : builtins_of(group.datatype)) {
        replica.slots[*slot++].staged = builtin.get(*replica.object);
    }
}

/// The values that go out now, which are recorded as sent. None while a custom group has a variable without a value.
std::vector<NamedValue> take_values(Replica& replica, const VarGroup& group, bool only_changed) {
    if (replica.own()) stage_builtins(replica, group);
    // A record that is not an own object has only what its owner sent, so its cached values are
    // the source.
    const auto source = replica.own() ? &Slot::staged : &Slot::cached;
    const auto has_value = [&](std::size_t slot) { return (replica.slots[slot].*source).has_value(); };
    // Custom groups go out whole or not at all. A built-in group may lack some values, and the
    // loop below passes over those.
    if (!is_builtin(group.datatype) && !std::ranges::all_of(group.variables, has_value)) return {};

    std::vector<NamedValue> values;
    for (const std::size_t index : group.variables) {
        Slot& slot = replica.slots[index];
        const std::optional<Value>& value = slot.*source;
        // With `only_changed`, a slot sent as 5 and still holding 5 is left out; once it holds 6
        // it travels alone, without the group's unchanged slots.
        if (!value || (only_changed && value == slot.sent)) continue;
        // Forced passes record this too, so a later SMART pass does not repeat a value that has
        // not changed since.
        slot.sent = value;
        values.push_back({slot.name, *value});
    }
    return values;
}

}  // namespace

void GroupSender::zelt_syncInstances() {
    for (const ReplicaPtr& replica : registry_.globalInstances()) {
        if (!replica->own()) continue;
        for (VarGroup& group : replica->groups) {
            // The test reads the counter before lowering it. With an interval of 2, the counter
            // goes 2, 1, 0 and the group is sent on every third step; with 0 it is sent on every
            // step.
            if (group.counter-- > 0) continue;
            zelt_syncSingleVarGroup(*replica, group, Pass::due);
            group.counter = group.interval;
        }
    }
}

void GroupSender::zelt_syncGroupNow(std::string_view name, std::string_view other_name) {
    if (!session_.isConnected) return;
    for (const ReplicaPtr& replica : registry_.globalInstances()) {
        if (!replica->own()) continue;
        for (VarGroup& group : replica->groups) {
            // Nothing is sent here: the group becomes due at the next `zelt_syncInstances`, which
            // also restarts its interval.
            if (group.name == name || group.name == other_name) group.counter = 0;
        }
    }
}

void GroupSender::zelt_forceSyncLocalInstances(std::string_view player) {
    for (const ReplicaPtr& replica : registry_.globalInstances()) {
        // A client's copies of other players' objects are neither own nor backed up, so it does
        // not send them on.
        if (replica->player == player && (replica->own() || replica->backed_up)) force(*replica);
    }
}

void GroupSender::zelt_serverSendAllInstances(std::string_view except_player) {
    for (const ReplicaPtr& replica : registry_.globalInstances()) {
        // Packets are addressed by the owner's room, so a player who has just changed rooms
        // receives the objects of those already there.
        if (replica->player != except_player) force(*replica);
    }
}

void GroupSender::force(Replica& replica) {
    for (const VarGroup& group : replica.groups) {
        if (replica.object || replica.backed_up) {
            zelt_syncSingleVarGroup(replica, group, Pass::forced);
        } else {
            report_missing("check", replica, group);
        }
    }
}

void GroupSender::zelt_syncSingleVarGroup(Replica& replica, const VarGroup& group, Pass pass) {
    // This check comes before `take_values`, which marks values as sent: a refused group would
    // otherwise count as sent, and a SMART group would hold those values back later.
    if (!may_send(replica, group)) return;
    // Only a due pass of a SMART group leaves out unchanged values. A forced pass sends them all,
    // as its receivers may never have had them.
    std::vector<NamedValue> values = take_values(replica, group, pass == Pass::due && group.type == SyncType::SMART);
    // Either nothing changed, or a custom group still waits for a value.
    if (values.empty()) return;

    transmit({.instancehash = replica.hash,
              .owner = replica.player,
              .room = session_.room_of(replica.player).value_or(no_room),
              .group = group.name,
              .kind = std::uint16_t(replica.kind),
              .stayAlive = replica.zelt_isStayAlive(),
              .tolerance = group.tolerance,
              .datatype = group.datatype,
              .values = std::move(values)},
             group.type);
}

bool GroupSender::may_send(const Replica& replica, const VarGroup& group) const {
    if (session_.playerhash.empty()) {
        session_.log.info(tag, "Tried to send vargroup but we are not continuing: We don't have a playerhash yet.");
    } else if (!replica.object && !replica.backed_up) {
        report_missing("sync", replica, group);
    } else if (replica.player.empty()) {
        session_.log.warning(tag, "Could not sync var-group {} of instance {}. MISSING PLAYER! FIXME!", group.name,
                             replica.hash);
    } else {
        return true;
    }
    return false;
}

/// The object was destroyed without `mp_unsync`.
void GroupSender::report_missing(std::string_view verb, const Replica& replica, const VarGroup& group) const {
    const std::string_view missing = session_.isServer ? "BACKUP ENTRY" : "INSTANCE";
    session_.log.warning(tag, "Could not {} var-group {} of instance {}. MISSING {}!", verb, group.name, replica.hash,
                         missing);
}

void GroupSender::transmit(const VarGroupPacket& packet, SyncType type) {
    const Delivery delivery = type == SyncType::FAST ? Delivery::plain : Delivery::signed_packet;
    if (!session_.isServer) return session_.send_to_host(encode(packet), delivery);

    // An object that stays alive goes to clients in every room. So does a signed packet whose
    // owner has no known room, while a plain one stays addressed to `no_room`.
    const bool to_every_room = packet.stayAlive || (packet.room == no_room && delivery == Delivery::signed_packet);
    session_.send_to_clients(
        encode(packet), delivery,
        {.except = packet.owner, .room = to_every_room ? std::nullopt : std::optional(packet.room)});
}

}  // namespace kestrelan::net
