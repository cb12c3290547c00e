#include "runtime/instances.hpp"

#include <algorithm>

namespace kestrelan::runtime {

void Population::add(std::unique_ptr<Object> object, FrameHandlers handlers) {
    Object* added = owned_.emplace_back(std::move(object)).get();
    everyone_.push_back(added);
    by_kind_[std::size_t(added->kind())].push_back(added);
    if (added->hears_network) hearing_network_.push_back(added);
    for (std::size_t handler = 0; handler < handling_.size(); ++handler) {
        if (handlers[handler]) handling_[handler].push_back(added);
    }
    for (std::vector<Object*>* members : lists_for(*added)) members->push_back(added);
}

const std::vector<std::vector<Object*>*>& Population::lists_for(const Object& object) {
    auto [entry, is_new] = lists_by_type_.try_emplace(&typeid(object));
    if (is_new) {
        for (auto& [type, list] : by_class_) {
            if (list.includes(&object)) entry->second.push_back(&list.members);
        }
    }
    return entry->second;
}

void Population::sweep() {
    const auto gone = [](const Object* object) { return !object->alive(); };
    if (std::none_of(everyone_.begin(), everyone_.end(), gone)) return;

    std::erase_if(everyone_, gone);
    for (auto& list : by_kind_) std::erase_if(list, gone);
    std::erase_if(hearing_network_, gone);
    for (auto& list : handling_) std::erase_if(list, gone);
    for (auto& [type, list] : by_class_) std::erase_if(list.members, gone);

    // The destructors run last, with every list in order again.
    std::vector<std::unique_ptr<Object>> leaving;
    for (auto& object : owned_) {
        if (gone(object.get())) leaving.push_back(std::move(object));
    }
    std::erase(owned_, nullptr);
}

const std::vector<Object*>& Population::of_class(const std::type_info& type, ClassTest includes) const {
    auto [entry, is_new] = by_class_.try_emplace(&type);
    ClassList& list = entry->second;
    if (is_new) {
        list.includes = includes;
        // A test of a class looks through the bases of the object's class, comparing names: each type is tested once.
        std::unordered_map<const std::type_info*, bool> answers;
        for (Object* object : everyone_) {
            auto [answer, first] = answers.try_emplace(&typeid(*object));
            if (first) answer->second = includes(object);
            if (answer->second) list.members.push_back(object);
        }
        // The types sorted already learn of the new list. One with no object left to test is sorted again when it
        // has one.
        for (auto sorted = lists_by_type_.begin(); sorted != lists_by_type_.end();) {
            const auto answer = answers.find(sorted->first);
            if (answer == answers.end()) {
                sorted = lists_by_type_.erase(sorted);
                continue;
            }
            if (answer->second) sorted->second.push_back(&list.members);
            ++sorted;
        }
    }
    return list.members;
}

}  // namespace kestrelan::runtime
