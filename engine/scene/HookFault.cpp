/*
 * Turns an exception caught from a hook or routine into one error log line that names its source,
 * so the caller can carry on.
 */
#include "engine/scene/HookFault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/debug/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// The class name without its namespaces: "game::Worker" reads as "Worker".
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence the std::free deleter; if demangling fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) {
        name.erase(0, colons + 2);
    }
    return name;
}
}  // namespace

std::string DescribeObject(const Object* object) {
    if (!object) {
        return "nothing";
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        // Dereferencing makes typeid give the most derived class; the component must already be
        // attached, since gameObject() dereferences its pointer.
        return ClassName(typeid(*component)) + " on '" + component->gameObject().name() + "'";
    }
    return "'" + object->name() + "'";
}

void ReportHookFault(std::string_view what, const Object* source,
                     std::exception_ptr failure) noexcept {
    // Building the text can itself throw, and an exception leaving a noexcept function would
    // terminate the program.
    try {
        std::string reason = "an exception of unknown type";
        try {
            // Rethrowing is how the stored exception's type is recovered; `failure` must not be
            // null.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            reason = error.what();
        } catch (...) {
        }
        std::string line(what);
        if (source) {
            line += " of " + DescribeObject(source);
        }
        Log::Error(line + " failed: " + reason);
    } catch (...) {
        // Out of memory while reporting: the frame goes on without the line.
    }
}

}  // namespace engine
