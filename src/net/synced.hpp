// The side of a game object that is replicated to the other devices.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/engine.hpp"

namespace kestrelan::net {

struct Replica;

/// Points to a synchronised field of an object.
using Field = std::variant<int*, double*, bool*, std::string*>;

/// A field and the name under which it travels.
struct Variable {
    template <class T>
    Variable(std::string_view name, T& field) : name(name), field(&field) {}

    std::string_view name;
    Field field;
};

/// A second base, or a member, of an object:
///
///     void create() override {
///         mp_sync();
///         mp_add("score", {{"points", points}, {"lives", lives}}, Datatype::s16, 10);
///         mp_setType("score", SyncType::SMART);
///     }
///     void begin_step() override { mp_map_syncIn(); }
///     void end_step() override { mp_map_syncOut(); }
///
/// What is staged is what the owner sends, and what received values replace on a copy. The end step copies it back, so
/// a field that is changed after its begin step must be staged again: `set` does both.
class Synced {
public:
    Synced(runtime::Object& object, Engine& engine);
    Synced(const Synced&) = delete;
    Synced& operator=(const Synced&) = delete;

    Engine& engine() const { return engine_; }

    /// Registers the object: as this device's own, unless the layer is creating it as a network copy.
    void mp_sync();
    /// Removes an own object from the other devices, and leaves destroying it to the caller. Destroys a copy.
    void mp_unsync();
    /// Replicates the object to every room; it should be persistent as well.
    void mp_stayAlive();

    /// The group is looked at every `interval` + 1 steps, and goes out only once all of its variables have been staged.
    void mp_add(std::string_view group, std::span<const Variable> variables, Datatype datatype, int interval);
    void mp_add(std::string_view group, std::initializer_list<Variable> variables, Datatype datatype, int interval) {
        mp_add(group, std::span(variables.begin(), variables.size()), datatype, interval);
    }
    void mp_addPosition(std::string_view group, int interval);
    void mp_addBuiltinBasic(std::string_view group, int interval);
    void mp_addBuiltinPhysics(std::string_view group, int interval);
    /// A group starts as `FAST`.
    void mp_setType(std::string_view group, SyncType type);
    /// A received number replaces the current one only when it differs by more than this.
    void mp_tolerance(std::string_view group, double tolerance);

    /// Stages every declared variable.
    void mp_map_syncIn();
    /// Stages one of them.
    template <class T>
    void mp_map_syncIn(T& field) {
        stage(&field);
    }
    /// Changes a declared variable and stages it.
    template <class T, class New>
    void set(T& field, New&& value) {
        field = std::forward<New>(value);
        stage(&field);
    }
    /// Copies every staged or received value back into its field.
    void mp_map_syncOut();

    /// Whether this device owns the object; false while a copy is being created.
    bool zelt_isLocal() const;
    /// The owner's player hash.
    const std::string& zelt_mp_player() const;
    /// The instance hash, which is the same on every device.
    const std::string& zelt_mp_id() const;

private:
    struct Binding {
        Field field;
        std::size_t slot = 0;  // In the staging map.
    };

    void stage(Field field);
    void stage(const Binding& binding);

    Engine& engine_;
    std::shared_ptr<Replica> replica_;  // The layer's record outlives the object.
    std::vector<Binding> bindings_;
};

}  // namespace kestrelan::net
