// The synchronised objects that this device knows, from their registration to their removal on every device.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine.hpp"
#include "net/replication/replica.hpp"
#include "net/session/session.hpp"

namespace kestrelan::net {

using ReplicaPtr = std::shared_ptr<Replica>;

class Registry {
public:
    explicit Registry(Session& session) : session_(session) {}

    void allow_copies(Kind kind, Owners owners) { synchronised_kinds_[kind] = owners; }
    /// Whether a peer's packet may bring a new object of this kind and owner into being here.
    bool may_copy(Kind kind, std::string_view owner) const;

    /// Own objects, copies and the host's backup entries, oldest first. Whoever runs an object's handler while walking
    /// them walks a `snapshot`.
    const std::vector<ReplicaPtr>& globalInstances() const { return globalInstances_; }
    std::vector<ReplicaPtr> snapshot() const { return globalInstances_; }
    ReplicaPtr find(std::string_view hash) const;

    void mp_sync(const ReplicaPtr& replica);
    void mp_unsync(Replica& replica);
    /// Gives the objects that a client made before its greeting their owner.
    void sign_own_objects();

    bool creating_copy() const { return creation_ != nullptr; }
    /// A new copy, not yet entered here; null when the kind made none.
    ReplicaPtr create_copy(Kind kind, const std::string& hash, const std::string& owner);
    /// The copy takes the place of any record of its hash, and starts with the values cached there.
    void enter_copy(const ReplicaPtr& copy);
    std::size_t copy_count() const;

    /// Destroys the object and forgets it.
    void remove(const std::string& hash);
    /// The host's answer to a client that has removed an object.
    void remove_for_client(const std::string& hash, std::string_view sender);
    void remove_objects_of(std::string_view player);
    /// Forgets the record alone.
    void forget(const Replica& replica);
    void forget_all();

    /// A plain packet that was overtaken by its object's removal must not bring the object back.
    bool just_removed(std::string_view hash) const;
    void step();

private:
    struct Creation {
        Kind kind;
        ReplicaPtr copy{};
    };

    struct Removal {
        std::string hash;
        long step = 0;
    };

    void zelt_clientBroadcastUnsync(const std::string& hash);
    void zelt_serverBroadcastUnsync(const std::string& hash);

    Session& session_;
    std::map<Kind, Owners> synchronised_kinds_;
    std::vector<ReplicaPtr> globalInstances_;
    Creation* creation_ = nullptr;  // Set while a copy's `create` runs.
    std::deque<Removal> removals_;
    long step_ = 0;
};

}  // namespace kestrelan::net
