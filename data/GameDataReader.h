#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FormatError.h"
#include "core/IdleNumber.h"
#include "data/GameDataError.h"

namespace game {

// Reads one balancing table with fixed types: a string key must hold a JSON string, an
// integer key a JSON integer, a real key any JSON number, and the members of every list object
// are exactly "0" ... "N-1". Shape faults raise GameDataError (the reader's text plus the
// asset and the key), and so do numbers beyond the double range and numbers of the wrong
// sign; unreadable numbers and unknown words raise the number parser's or the word table's
// errors, with the asset and the key added to their message.
// Nothing is defaulted or repaired.
class GameDataReader {
public:
    // No table nests deeper than a handful of levels; deeper text is refused before it is
    // read into a document.
    static constexpr std::size_t kMaxDepth = 32;

    // The sign a number must have.
    enum class Sign { Any, NotNegative, Positive };

    // One JSON value of the table together with its place in it, for error messages.
    class Entry {
    public:
        Entry(const GameDataReader& reader, const nlohmann::json& json, std::string location)
            : _reader(reader), _json(json), _location(std::move(location)) {}

        const nlohmann::json& value() const { return _json; }
        const std::string& location() const { return _location; }

        // A JSON string, unchanged (also the words of the enumerations).
        std::string Text(const char* key) const;
        // A word of an enumeration, mapped by `lookUp`; an unknown word raises the lookup's
        // FormatError, its message followed by the asset and the key.
        template <class E>
        E Word(const char* key, E (*lookUp)(const std::string& word)) const {
            const std::string word = Text(key);
            try {
                return lookUp(word);
            } catch (const FormatError& error) {
                throw FormatError(std::string(error.what()) + Where(Place(key)));
            }
        }
        // A JSON string holding a finite decimal number with '.' as the separator, read the
        // same in every locale; other text raises std::invalid_argument naming it.
        double DecimalText(const char* key, Sign sign = Sign::Any) const;
        // A JSON integer that fits in 32 bits.
        std::int32_t Integer(const char* key, Sign sign = Sign::Any) const;
        // A finite JSON number. The shipped tables write reals with a fraction ("3.0"), but
        // a person editing a table writes 12 as often as 12.0, and both mean the same real.
        double Real(const char* key, Sign sign = Sign::Any) const;
        // A JSON string in the big-number display form, with a finite mantissa.
        IdleNumber BigNumberText(const char* key, Sign sign = Sign::Any) const;
        // A JSON array of big numbers; each element is a string or a number, read as text.
        std::vector<IdleNumber> BigNumberList(const char* key, Sign sign = Sign::Any) const;
        // A JSON array of 32-bit integers.
        std::vector<std::int32_t> IntegerList(const char* key, Sign sign = Sign::Any) const;

        // Raises GameDataError for `key` of this entry (for the entry itself when null).
        [[noreturn]] void Fault(const char* key, const std::string& problem) const;

        // Visits the members "0" ... "N-1" of this object in index order, whatever their order
        // in the file. A missing index is a fault, and so is any other member name (the
        // object has N members, so all N indices being present leaves room for no other).
        void ForEachIndexed(const std::function<void(int index, const Entry& member)>& visit) const;

    private:
        const nlohmann::json& Member(const char* key) const;
        std::string Place(const char* key) const;
        std::string Where(const std::string& place) const;
        double ParseNumber(const std::string& text, const std::string& place) const;
        IdleNumber ParseBigNumber(const std::string& text, const std::string& place,
                                  Sign sign) const;
        void CheckSign(bool negative, bool zero, Sign sign, const std::string& place,
                       const std::string& text) const;

        const GameDataReader& _reader;
        const nlohmann::json& _json;
        std::string _location;
    };

    // Parses the asset's text; a syntax fault raises GameDataError.
    GameDataReader(std::string asset, const std::string& text);

    const std::string& asset() const { return _asset; }
    Entry root() const { return Entry(*this, _root, ""); }

    // Raises GameDataError at `location` ("" for the whole table).
    [[noreturn]] void Fault(const std::string& location, const std::string& problem) const;

    // Runs `read`, turning the JSON reader's exceptions into GameDataError at `location`.
    template <class Read>
    auto Guard(const std::string& location, Read&& read) const -> decltype(read()) {
        try {
            return read();
        } catch (const nlohmann::json::exception& error) {
            throw GameDataError(_asset, location, error.what());
        }
    }

    // The text of a number at `place` that the file writes as an integer but the JSON reader
    // keeps as a floating-point number because it exceeds 64 bits; null for any other place.
    const std::string* IntegerStoredAsFloat(const std::string& place) const;

private:
    std::string _asset;
    nlohmann::json _root;
    std::map<std::string, std::string> _integersStoredAsFloat;
};

// Maps a word of a table through an enumeration's word list: exact, case-sensitive.
template <class E, std::size_t N>
std::optional<E> LookUpWord(const std::pair<std::string_view, E> (&words)[N],
                            const std::string& word) {
    for (const auto& [text, value] : words) {
        if (text == word) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace game
