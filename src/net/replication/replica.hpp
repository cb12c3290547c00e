// The layer's record of one synchronised object: its names, its groups and its values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/value.hpp"
#include "runtime/object.hpp"

namespace kestrelan::net {

/// One variable of an object.
struct Slot {
    enum class Type { undeclared, number, text };

    bool accepts(const Value& value) const {
        return type == Type::undeclared || is_text(value) == (type == Type::text);
    }

    std::string name{};
    Type type = Type::undeclared;   // A peer may send variables that the object does not have.
    std::optional<Value> staged{};  // The staging map.
    std::optional<Value> sent{};    // What the owner last wrote into a packet.
    std::optional<Value> cached{};  // What the host last received from the owner.
};

struct VarGroup {
    std::string name{};
    std::vector<std::size_t> variables{};  // Slots, in the order in which they travel.
    Datatype datatype = Datatype::u8;
    SyncType type = SyncType::FAST;
    int interval = 0;
    double tolerance = 0;
    int counter = 1;  // Due at 0.
};

/// On the host, the record of a client's object stays when the copy goes, and is then that object's backup entry.
struct Replica {
    enum class Role { unregistered, own, copy };

    bool own() const { return role == Role::own; }
    /// The live object's flag, else the one that the host cached.
    bool zelt_isStayAlive() const { return object ? stayAlive : backed_up && cached_stayAlive; }

    VarGroup* group_named(std::string_view name);
    const Slot* slot_named(std::string_view name) const;
    /// Adds the slot when there is none.
    std::size_t slot_for(std::string_view name);
    /// Of the names and of the values that peers can have put here.
    std::size_t bytes_held() const;

    runtime::Handle<runtime::Object> object{};
    Kind kind = Kind::object;
    Role role = Role::unregistered;
    std::string hash{};
    std::string player{};
    bool stayAlive = false;
    std::vector<VarGroup> groups{};
    std::vector<Slot> slots{};

    bool backed_up = false;
    bool cached_stayAlive = false;
};

}  // namespace kestrelan::net
