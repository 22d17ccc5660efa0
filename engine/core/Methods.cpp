/*
 * Keeps a process-wide table from method name to the entries registered under it, one per Register
 * call. Call and Has walk those entries in registration order, because unrelated classes may share
 * a name.
 */
#include "engine/core/Methods.h"

namespace df {

std::map<std::string, std::vector<Methods::Entry>>& Methods::Table() {
    static std::map<std::string, std::vector<Entry>> table;
    return table;
}

void Methods::Add(const std::string& name, bool (*accepts)(Component&),
                  std::function<bool(Component&, const MethodArg&)> call) {
    Table()[name].push_back({accepts, std::move(call)});
}

bool Methods::Call(Component& target, const std::string& name, const MethodArg& arg) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    for (auto& entry : it->second)
        if (entry.call(target, arg)) return true;
    return false;
}

bool Methods::Has(Component& target, const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    for (auto& entry : it->second)
        if (entry.accepts(target)) return true;
    return false;
}

}  // namespace df
