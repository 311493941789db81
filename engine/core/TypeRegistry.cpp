/*
 * Holds each type's entry under its name and points to the same entry from its C++ type, so both
 * kinds of lookup end at one TypeInfo. A failed lookup gives null.
 */
#include "engine/core/TypeRegistry.h"

namespace stripes {

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    auto it = operations.find(n);
    return it == operations.end() ? nullptr : &it->second;
}

const RoutineInfo* TypeInfo::routine(std::string_view n) const {
    auto it = routines.find(n);
    return it == routines.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::entry(const std::string& name, std::type_index type) {
    auto& slot = byName_[name];
    // The first registration makes the entry, and a repeat with the same type returns it as
    // already filled. One type under two names gets two entries, and the lookup by type then finds
    // the later one.
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
        slot->type = type;
        byType_[type] = slot.get();
    } else if (slot->type != type) {
        throw UnknownName("two types registered as \"" + name + "\"");
    }
    return *slot;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ReadAheadFields TypeRegistry::readAheadFields() const {
    ReadAheadFields table;
    for (const auto& [name, info] : byName_) {
        for (const auto& [field, f] : info->fields) {
            // A type without such a field gets no row, since the row is made by the first match.
            if (f.readAhead)
                table[name].emplace_back(field, f.readAhead);
        }
    }
    return table;
}

}  // namespace stripes
