#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Object;

// How the engine names a scene object in its log: a component reads as its class and its
// object ("Worker on 'Worker 3'"), a game object as its name in quotes.
std::string DescribeObject(const Object* object);

// Logs an exception that escaped a hook of `source` (a component, or the object a tween or
// routine is bound to; may be null) as one error line:
//   "<what> of Worker on 'Worker 3' failed: <message>"
// Never throws.
void ReportHookFault(std::string_view what, const Object* source,
                     std::exception_ptr failure) noexcept;

}  // namespace engine
