/*
 * Keeps component types findable by registered name and by exact C++ type. The name map owns the
 * types and the type map holds plain pointers to them, so an entry must not leave the first while
 * the second still has it. Lookups give null when nothing matches.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>

namespace engine {

std::string cppTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, hence free; after a failure the pointer is
    // null, which free accepts.
    std::free(demangled);
    return name;
}

const ComponentType::Action* ComponentType::findAction(std::string_view name) const {
    for (const Action& action : actions_) {
        if (action.name == name) return &action;
    }
    return nullptr;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    assert(!byName_.contains(type->name()) && "component type registered twice");
    byType_[type->type()] = type.get();
    std::string name = type->name();
    byName_[std::move(name)] = std::move(type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> all;
    // A std::map iterates in key order, so the names come out sorted.
    for (const auto& [name, type] : byName_) all.push_back(name);
    return all;
}

}  // namespace engine
