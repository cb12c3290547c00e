// The overlay's tables of synchronised objects, and the details of one.
#include "net/overlay/pages.hpp"
#include "net/wire/builtins.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

// A live object can match `all` and either `visible` or `invisible`, but not `cached`. A replica
// without an object is listed only if it is backed up, under `all` or `cached`.
bool selected(const Replica& replica, Selection selection) {
    if (!replica.object) return replica.backed_up && (selection == Selection::all || selection == Selection::cached);
    return selection == Selection::all ||
           selection == (is_visible(replica) ? Selection::visible : Selection::invisible);
}

std::string instance_id(const Replica& replica) {
    return replica.object ? std::to_string(replica.object->id()) : "n/a";
}

// A replica without an object is marked both (CACHED) and (INVISIBLE), because `is_visible`
// requires an object.
std::string zelt_do_createMicro(const Replica& replica) {
    return fmt::format("{}{}{}{}#PLAYER:  {}#OBJECT:  {}#INST-ID:  {}#", replica.hash, replica.own() ? " (LOCAL)" : "",
                       replica.object ? "" : " (CACHED)", is_visible(replica) ? "" : " (INVISIBLE)", replica.player,
                       name_of(replica.kind), instance_id(replica));
}

std::string countdowns(const Replica& replica) {
    std::string text = "VARGROUPS: #";
    for (const VarGroup& group : replica.groups) text += fmt::format("  {}: Syncing in {}#", group.name, group.counter);
    return text;
}

// `{:d}` prints the flags as 1 or 0 instead of true or false. What only an object can tell becomes
// "n/a" when there is none.
std::string facts(const Replica& replica) {
    return fmt::format(
        "Hash:        {}#IsVisible:   {:d}#isNotCached: {:d}#isLocal:     {:d}#Persistent:  {}#stayAllive:  {:d}#"
        "Instance ID: {}#Object:      {}#Player:      Player {} - {}",
        replica.hash, is_visible(replica), bool(replica.object), replica.own(),
        replica.object ? std::to_string(replica.object->persistent) : "n/a", replica.zelt_isStayAlive(),
        instance_id(replica), name_of(replica.kind), zelt_getPlayerNumber(replica.player), replica.player);
}

std::string pair(std::string_view name, const Value& value) {
    return fmt::format("{}: {}#", name, text_of(value));
}

std::string cached_variables(const Replica& replica) {
    std::string text;
    for (const Slot& slot : replica.slots) {
        if (slot.cached) text += pair(slot.name, *slot.cached);
    }
    return text;
}

// Needs a live object, since the built-in values are read from it; `instance_details` takes
// `cached_variables` when there is none.
std::string live_variables(const Replica& replica) {
    std::string text = "--------#Via mp_sync_in: #--------#";
    for (const Slot& slot : replica.slots) {
        // Staged built-ins are skipped here, as the second list shows their current values.
        if (slot.staged && !builtin_named(slot.name)) text += pair(slot.name, *slot.staged);
    }
    text += "--------#Builtin variables: #--------#";
    for (const Builtin& builtin : all_builtins()) {
        text += pair(builtin.name, builtin.get(*replica.object));
        if (builtin.name == "image_alpha") text += pair("image_angle", replica.object->image_angle);
    }
    return text;
}

std::string variable_names(const Replica& replica, const VarGroup& group) {
    // This list is fixed text, not derived from `group.variables`, so a change to the built-ins of
    // this group must be repeated here.
    if (group.datatype == Datatype::builtin_basic) {
        return "image_alpha,image_angle,image_blend,image_index,image_speed,#image_xscale,image_yscale,visible,";
    }
    std::string names;
    // The group holds indexes into `slots`: 0 and 2 give the names of the first and the third
    // slot, each followed by a comma.
    for (const std::size_t slot : group.variables) names += replica.slots[slot].name + ',';
    return names;
}

std::string group_details(const Replica& replica, const VarGroup& group) {
    // Indexed by the numeric value of `group.type`, so the order must match that enum, and a new
    // type needs an entry here.
    constexpr std::string_view sync_types[] = {"FAST", "IMPORTANT", "SMART"};
    const std::string countdown = replica.own() ? fmt::format("Syncing in {}#", group.counter) : "";
    return fmt::format("--------#{}:#--------#{}SyncType {}#Datatype: {}#Variables:#  {}#", group.name, countdown,
                       sync_types[std::size_t(group.type)], label_of(group.datatype), variable_names(replica, group));
}

}  // namespace

// An object without a sprite counts as invisible even if its `visible` flag is set; its position
// plays no part.
bool is_visible(const Replica& replica) {
    return replica.object && replica.object->visible && replica.object->sprite;
}

// An empty `player` lists the instances of all players.
Page zelt_doDrawInstanceTable(const Core& core, std::string title, Selection selection, std::string_view player) {
    Page page{.header = std::move(title), .scrolls = true};
    for (const ReplicaPtr& replica : core.registry.globalInstances()) {
        if (!selected(*replica, selection) || (!player.empty() && replica->player != player)) continue;
        page.body += zelt_do_createMicro(*replica);
        if (replica->own()) page.body += countdowns(*replica);
        // Read before the `push_back` below, `n` is this replica's index in `page.instances`,
        // which is how `Overlay::follow_page_keys` finds it from the key. Rows beyond the last key
        // are still listed, but without a hint.
        if (const std::size_t n = page.instances.size(); n < detail_keys.size()) {
            page.body += fmt::format("Press SHIFT+{} for details#", detail_keys[n]);
        }
        page.body.append(rule) += '#';
        // A bare pointer keeps nothing alive, so the page must be used before the registry lets
        // the replica go.
        page.instances.push_back(replica.get());
    }
    return page;
}

Page instance_details(const Replica& replica) {
    std::string body = facts(replica) + "#========#SAVED VARIABLES: #========#";
    body += replica.object ? live_variables(replica) : cached_variables(replica);
    body += "#========#VARGROUPS: #========#";
    for (const VarGroup& group : replica.groups) body += group_details(replica, group);
    return {"INSTANCE DETAILS OF " + replica.hash, std::move(body), true, {&replica}};
}

}  // namespace kestrelan::net
