#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// A secret (a service's SDK key) that must never reach a log, an error message or a test's
// output. It cannot be streamed or converted to a string; reveal() hands the text to the
// one call that needs it, and tests compare secrets with == without printing them. Test
// frameworks that print values find PrintTo below, which writes a placeholder.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text) : _text(std::move(text)) {}

    bool empty() const { return _text.empty(); }
    std::size_t size() const { return _text.size(); }
    // The secret itself, for the service that needs it. Never log what this returns.
    const std::string& reveal() const { return _text; }

    friend bool operator==(const SecretText& a, const SecretText& b) { return a._text == b._text; }

    // Printers (GoogleTest's, say) show this instead of the secret.
    friend void PrintTo(const SecretText& secret, std::ostream* out) {
        *out << (secret.empty() ? "<no secret>" : "<secret>");
    }

private:
    std::string _text;
};

}  // namespace engine
