#pragma once
// Methods by name, per class: delayed calls ("AfterMove"), animation events and scene-bound clicks with
// a constant int, bool, float or string argument call through this table.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace df {

using MethodArg = std::variant<std::monostate, int, bool, float, std::string>;

class Methods {
  public:
    template <class T>
    static void Register(const std::string& name, void (T::*fn)()) {
        Add(name, Accepts<T>,
            [fn](Component& c, const MethodArg&) { return Apply<T>(c, [&](T& t) { (t.*fn)(); }); });
    }
    template <class T, class A>
    static void Register(const std::string& name, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        Add(name, Accepts<T>, [fn](Component& c, const MethodArg& arg) {
            const Plain* value = std::get_if<Plain>(&arg);
            if (!value) return false;
            return Apply<T>(c, [&](T& t) { (t.*fn)(*value); });
        });
    }

    // Calls name on target when its class (or a base) registered it with a matching argument.
    static bool Call(Component& target, const std::string& name, const MethodArg& arg = {});
    // True when target's class (or a base) registered name, whatever the argument.
    static bool Has(Component& target, const std::string& name);

  private:
    struct Entry {
        bool (*accepts)(Component&);
        std::function<bool(Component&, const MethodArg&)> call;
    };
    template <class T>
    static bool Accepts(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }
    template <class T, class F>
    static bool Apply(Component& c, F&& f) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        f(*t);
        return true;
    }
    static void Add(const std::string& name, bool (*accepts)(Component&),
                    std::function<bool(Component&, const MethodArg&)> call);
    static std::map<std::string, std::vector<Entry>>& Table();
};

}  // namespace df
