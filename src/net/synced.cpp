/*
 * Moves values between an object's fields and the staging slots of its replica record. Declaring a
 * group creates a slot for each variable and binds it to the field's address; `mp_map_syncIn` then
 * copies fields into slots, and `mp_map_syncOut` copies slots back. The record is shared with the
 * registry, which is handed it in `mp_sync`. Groups are declared after `mp_sync`, because that
 * call drops the bindings, and a group's type and tolerance can be set only once the group exists.
 */
#include "net/synced.hpp"

#include <algorithm>
#include <cassert>

#include "net/core.hpp"
#include "net/wire/builtins.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

// These run for every variable in every frame, and allocate only when a text has changed.

void stage_into(std::optional<Value>& staged, const std::string* field) {
    if (!staged || std::get<std::string>(*staged) != *field) staged = *field;
}

// Takes int, double and bool; for a text field the overload above is the better match, as it is no
// template.
template <class Number>
void stage_into(std::optional<Value>& staged, const Number* field) {
    staged = double(*field);
}

void copy_back(const Value& staged, std::string* field) {
    const auto& text = std::get<std::string>(staged);
    if (*field != text) *field = text;
}

// Apart from the template below, because converting a double outside int's range is undefined
// behaviour.
void copy_back(const Value& staged, int* field) {
    *field = runtime::saturate<int>(std::get<double>(staged));
}

// Left for double and bool; a bool becomes true for anything but zero, so 0.5 gives true.
template <class Number>
void copy_back(const Value& staged, Number* field) {
    *field = Number(std::get<double>(staged));
}

VarGroup& declare_group(Replica& replica, std::string_view name, Datatype datatype, int interval, const Log& log) {
    assert(!replica.group_named(name));
    log.debug("mp_add", "Added var-group {} to instance {} of {}.", name, replica.object->id(), name_of(replica.kind));
    return replica.groups.emplace_back(VarGroup{.name = std::string(name), .datatype = datatype, .interval = interval});
}

// The group keeps the slot's index, in the order of declaration. Only a string group makes text
// slots: built-in groups carry numbers.
std::size_t declare_variable(Replica& replica, VarGroup& group, std::string_view name) {
    const std::size_t slot = replica.slot_for(name);
    replica.slots[slot].type = group.datatype == Datatype::string ? Slot::Type::text : Slot::Type::number;
    group.variables.push_back(slot);
    return slot;
}

}  // namespace

Synced::Synced(runtime::Object& object, Engine& engine)
    : engine_(engine), replica_(std::make_shared<Replica>(Replica{.object = object, .kind = object.kind()})) {}

// A field bound before this call is no longer staged or copied back until it is declared again.
void Synced::mp_sync() {
    bindings_.clear();
    engine_.core().registry.mp_sync(replica_);
}

void Synced::mp_unsync() {
    engine_.core().registry.mp_unsync(*replica_);
}

void Synced::mp_stayAlive() {
    replica_->stayAlive = true;
}

void Synced::mp_add(std::string_view name, std::span<const Variable> variables, Datatype datatype, int interval) {
    // A custom group's count travels in one byte, hence 255. A built-in group brings its own
    // properties and takes no variables.
    assert(variables.size() <= 255 && (is_value_type(datatype) || variables.size() == 0));
    VarGroup& group = declare_group(*replica_, name, datatype, interval, engine_.core().log);
    // Empty for a value datatype, so just one of the two loops has work. Built-in properties get a
    // slot but no binding, so the mapping functions here pass them by.
    for (const Builtin& builtin : builtins_of(datatype)) declare_variable(*replica_, group, builtin.name);
    for (const Variable& variable : variables) {
        // Staging and copying back choose the alternative of `Value` by the field's type, so a
        // text field in a number group would make `std::get` throw.
        assert(std::holds_alternative<std::string*>(variable.field) == (datatype == Datatype::string));
        // The binding holds the field's address, so the field must stay where it is for as long as
        // it is mapped.
        bindings_.push_back({variable.field, declare_variable(*replica_, group, variable.name)});
    }
}

void Synced::mp_addPosition(std::string_view group, int interval) {
    mp_add(group, {}, Datatype::builtin_position, interval);
}

void Synced::mp_addBuiltinBasic(std::string_view group, int interval) {
    mp_add(group, {}, Datatype::builtin_basic, interval);
}

void Synced::mp_addBuiltinPhysics(std::string_view group, int interval) {
    mp_add(group, {}, Datatype::builtin_physics, interval);
}

void Synced::mp_setType(std::string_view name, SyncType type) {
    if (VarGroup* group = replica_->group_named(name)) {
        group->type = type;
    } else {
        engine_.core().log.warning("mp_setType", "You tried to change the type of a nonexistent variable group!");
    }
}

void Synced::mp_tolerance(std::string_view name, double tolerance) {
    if (VarGroup* group = replica_->group_named(name)) {
        group->tolerance = tolerance;
    } else {
        engine_.core().log.warning("mp_tolerance",
                                   "You tried to change the tolerance of a nonexistent variable group!");
    }
}

void Synced::mp_map_syncIn() {
    for (const Binding& binding : bindings_) stage(binding);
}

// Finds the binding by pointer type and address; a field that was not declared is passed over
// silently.
void Synced::stage(Field field) {
    const auto binding = std::ranges::find(bindings_, field, &Binding::field);
    if (binding != bindings_.end()) stage(*binding);
}

void Synced::stage(const Binding& binding) {
    std::visit([&](const auto* field) { stage_into(replica_->slots[binding.slot].staged, field); }, binding.field);
}

void Synced::mp_map_syncOut() {
    for (const Binding& binding : bindings_) {
        const std::optional<Value>& staged = replica_->slots[binding.slot].staged;
        // Until something has been staged or received, the slot is empty and the field keeps its
        // value.
        if (staged) std::visit([&](auto* field) { copy_back(*staged, field); }, binding.field);
    }
}

// The registry is asked without naming an object, so while a copy is being created the answer is
// false whatever this object's own record says.
bool Synced::zelt_isLocal() const {
    // A copy stays one even when a host greets this device with the hash of the copy's owner.
    return !engine_.core().registry.creating_copy() && replica_->role != Replica::Role::copy &&
           replica_->player == engine_.playerhash();
}

const std::string& Synced::zelt_mp_player() const {
    return replica_->player;
}

const std::string& Synced::zelt_mp_id() const {
    return replica_->hash;
}

}  // namespace kestrelan::net
