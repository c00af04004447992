#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Per-class execution order: lower numbers start and update first; classes not listed run
// at 0, and ties go by creation order. The game sets its whole list in one place before the
// scene is built, so the order can be read rather than inferred.
class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) {
        Table()[std::type_index(typeid(T))] = order;
    }
    static int Of(const std::type_info& type) {
        const auto& table = Table();
        auto found = table.find(std::type_index(type));
        return found == table.end() ? 0 : found->second;
    }
    static void Clear() { Table().clear(); }

private:
    static std::unordered_map<std::type_index, int>& Table() {
        static std::unordered_map<std::type_index, int> table;
        return table;
    }
};

}  // namespace engine
