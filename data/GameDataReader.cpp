#include "data/GameDataReader.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/FormatError.h"
#include "core/NumberText.h"
#include "engine/debug/MessageText.h"

namespace game {

using nlohmann::json;

namespace {

// How a value is named in a type fault: its JSON type, and for numbers the number itself,
// since an integer and a real are both "number" to the reader.
std::string Describe(const json& value) {
    if (value.is_number()) {
        return "number " + value.dump();
    }
    return value.type_name();
}

[[noreturn]] void TypeFault(const json& value, const std::string& expected,
                            const std::string& found) {
    throw json::type_error::create(302, "type must be " + expected + ", but is " + found, &value);
}

[[noreturn]] void TypeFault(const json& value, const std::string& expected) {
    TypeFault(value, expected, Describe(value));
}

// An integer too large for 64 bits, which the reader keeps as a floating-point number.
[[noreturn]] void TooLarge(const std::string& spelling, const json& value) {
    throw json::out_of_range::create(406, "integer " + spelling + " does not fit in 32 bits",
                                     &value);
}

// `spelling` is the number's text in the file when it was written as an integer but stored as
// a floating-point number, and null otherwise.
std::int32_t ToInt32(const json& value, const std::string* spelling) {
    if (spelling != nullptr) {
        TooLarge(*spelling, value);
    }
    if (!value.is_number_integer()) {
        TypeFault(value, "an integer");
    }
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <=
                  static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        TooLarge(value.dump(), value);
    }
    return value.get<std::int32_t>();
}

const json& ArrayMember(const json& value) {
    if (!value.is_array()) {
        TypeFault(value, "array");
    }
    return value;
}

// Finds the numbers written with neither a fraction nor an exponent that the reader still
// stores as floating-point numbers (integers beyond 64 bits), by their place in the table.
// It also refuses nesting deeper than any table needs, before the document is built: the
// open containers are kept as one name each, and a place is only spelled out for such a
// number, so memory stays linear in the text.
class IntegerSpellings : public nlohmann::json_sax<json> {
public:
    IntegerSpellings(const std::string& asset, std::map<std::string, std::string>& found)
        : _asset(asset), _found(found) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t& text) override {
        const std::string place = NextPlace();
        if (text.find_first_of(".eE") == std::string::npos) {
            _found[place] = text;
        }
        return true;
    }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& key) override {
        _open.back().key = key;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Container {
        bool array = false;
        int nextIndex = 0;
        std::string key;
    };

    std::string NameOfNext(Container& c) { return c.array ? std::to_string(c.nextIndex++) : c.key; }
    // The place of the value that comes next, named as Entry names places.
    std::string NextPlace() {
        if (_open.empty()) {
            return "";
        }
        std::string place;
        for (std::size_t i = 0; i + 1 < _open.size(); ++i) {
            const Container& c = _open[i];
            // Each enclosing container's current member is the one just opened.
            place += (c.array ? std::to_string(c.nextIndex - 1) : c.key) + "/";
        }
        return place + NameOfNext(_open.back());
    }
    // A later duplicate key replaces the earlier value, as in the reader's document.
    bool Value() {
        if (_found.empty()) {
            if (!_open.empty() && _open.back().array) {
                ++_open.back().nextIndex;
            }
        } else {
            _found.erase(NextPlace());
        }
        return true;
    }
    bool Open(bool array) {
        if (_open.size() >= GameDataReader::kMaxDepth) {
            throw GameDataError(_asset, NextPlace(),
                                "the values are nested deeper than " +
                                    std::to_string(GameDataReader::kMaxDepth) +
                                    " levels, far more than any table has");
        }
        Value();
        _open.push_back(Container{array, 0, {}});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    const std::string& _asset;
    std::map<std::string, std::string>& _found;
    std::vector<Container> _open;
};

// Decimal digits without a leading zero: the only names an indexed object's members have.
bool IsIndexName(const std::string& name) {
    if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0')) {
        return false;
    }
    for (char c : name) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A member name or a text quoted for a message: at most 80 characters, control characters
// escaped.
std::string Quoted(const std::string& text) {
    return engine::QuotedExcerpt(text);
}

}  // namespace

GameDataReader::GameDataReader(std::string asset, const std::string& text)
    : _asset(std::move(asset)) {
    // The spellings pass comes first: it refuses deep nesting before a document is built.
    IntegerSpellings spellings(_asset, _integersStoredAsFloat);
    const bool wellFormed = json::sax_parse(text, &spellings);
    _root = Guard("", [&] { return json::parse(text); });
    if (!wellFormed) {
        throw GameDataError(_asset, "", "the text is not JSON");  // the reader said no first
    }
}

void GameDataReader::Fault(const std::string& location, const std::string& problem) const {
    throw GameDataError(_asset, location, problem);
}

const std::string* GameDataReader::IntegerStoredAsFloat(const std::string& place) const {
    const auto found = _integersStoredAsFloat.find(place);
    return found != _integersStoredAsFloat.end() ? &found->second : nullptr;
}

const json& GameDataReader::Entry::Member(const char* key) const {
    return _reader.Guard(Place(key), [&]() -> const json& { return _json.at(key); });
}

std::string GameDataReader::Entry::Place(const char* key) const {
    return _location.empty() ? std::string(key) : _location + "/" + key;
}

std::string GameDataReader::Entry::Text(const char* key) const {
    const json& value = Member(key);
    return _reader.Guard(Place(key), [&] { return value.get<std::string>(); });
}

double GameDataReader::Entry::ParseNumber(const std::string& text, const std::string& place) const {
    double number = 0.0;
    try {
        number = numbertext::ParseDouble(text);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string(error.what()) + Where(place));
    }
    if (!std::isfinite(number)) {
        _reader.Fault(place, Quoted(text) + " is beyond the range of numbers");
    }
    return number;
}

IdleNumber GameDataReader::Entry::ParseBigNumber(const std::string& text, const std::string& place,
                                                 Sign sign) const {
    IdleNumber number;
    try {
        number = IdleNumber::FromString(text);
    } catch (const FormatError& error) {
        throw FormatError(std::string(error.what()) + Where(place));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string(error.what()) + Where(place));
    } catch (const std::out_of_range& error) {
        throw std::out_of_range(std::string(error.what()) + Where(place));
    }
    if (!std::isfinite(number.GetValue())) {
        _reader.Fault(place, Quoted(text) + " is beyond the range of numbers");
    }
    CheckSign(number < 0, number == 0, sign, place, text);
    return number;
}

void GameDataReader::Entry::CheckSign(bool negative, bool zero, Sign sign, const std::string& place,
                                      const std::string& text) const {
    if (sign == Sign::Any) {
        return;
    }
    if (negative || (zero && sign == Sign::Positive)) {
        _reader.Fault(place, Quoted(text) + (sign == Sign::Positive ? " is not above zero"
                                                                    : " is below zero"));
    }
}

std::string GameDataReader::Entry::Where(const std::string& place) const {
    return " (in " + _reader.asset() + (place.empty() ? std::string() : " at " + place) + ")";
}

double GameDataReader::Entry::DecimalText(const char* key, Sign sign) const {
    const std::string text = Text(key);
    const double number = ParseNumber(text, Place(key));
    CheckSign(number < 0, number == 0, sign, Place(key), text);
    return number;
}

std::int32_t GameDataReader::Entry::Integer(const char* key, Sign sign) const {
    const json& value = Member(key);
    const std::string place = Place(key);
    const std::int32_t number =
        _reader.Guard(place, [&] { return ToInt32(value, _reader.IntegerStoredAsFloat(place)); });
    CheckSign(number < 0, number == 0, sign, place, std::to_string(number));
    return number;
}

double GameDataReader::Entry::Real(const char* key, Sign sign) const {
    const json& value = Member(key);
    const std::string place = Place(key);
    const double number = _reader.Guard(place, [&] {
        if (!value.is_number()) {
            TypeFault(value, "a number");
        }
        return value.get<double>();
    });
    if (!std::isfinite(number)) {
        _reader.Fault(place, "the number is beyond the range of numbers");
    }
    CheckSign(number < 0, number == 0, sign, place, value.dump());
    return number;
}

IdleNumber GameDataReader::Entry::BigNumberText(const char* key, Sign sign) const {
    return ParseBigNumber(Text(key), Place(key), sign);
}

std::vector<IdleNumber> GameDataReader::Entry::BigNumberList(const char* key, Sign sign) const {
    const json& list = Member(key);
    const std::string place = Place(key);
    // Texts first, so that every shape fault is found before any number is parsed.
    std::vector<std::string> texts = _reader.Guard(place, [&] {
        std::vector<std::string> found;
        for (const json& element : ArrayMember(list)) {
            if (element.is_string()) {
                found.push_back(element.get<std::string>());
            } else if (element.is_number()) {
                found.push_back(element.dump());
            } else {
                TypeFault(element, "string or number");
            }
        }
        return found;
    });
    std::vector<IdleNumber> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) {
        numbers.push_back(ParseBigNumber(text, place + "/" + std::to_string(numbers.size()), sign));
    }
    return numbers;
}

std::vector<std::int32_t> GameDataReader::Entry::IntegerList(const char* key, Sign sign) const {
    const json& list = Member(key);
    const std::string place = Place(key);
    std::vector<std::int32_t> numbers = _reader.Guard(place, [&] {
        std::vector<std::int32_t> found;
        for (const json& element : ArrayMember(list)) {
            const std::string elementPlace = place + "/" + std::to_string(found.size());
            found.push_back(ToInt32(element, _reader.IntegerStoredAsFloat(elementPlace)));
        }
        return found;
    });
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        CheckSign(numbers[i] < 0, numbers[i] == 0, sign, place + "/" + std::to_string(i),
                  std::to_string(numbers[i]));
    }
    return numbers;
}

void GameDataReader::Entry::Fault(const char* key, const std::string& problem) const {
    _reader.Fault(key != nullptr ? Place(key) : _location, problem);
}

void GameDataReader::Entry::ForEachIndexed(
    const std::function<void(int index, const Entry& member)>& visit) const {
    const std::string& where = _location;
    _reader.Guard(where, [&] {
        if (!_json.is_object()) {
            TypeFault(_json, "object");
        }
    });
    const int count = static_cast<int>(_json.size());
    // A member that is no index at all is named as what it is; a missing index is found by
    // the lookups below.
    for (const auto& member : _json.items()) {
        if (!IsIndexName(member.key())) {
            _reader.Fault(where, "unexpected member " + Quoted(member.key()) +
                                     ": the members here are numbered \"0\" to \"" +
                                     std::to_string(count - 1) + "\"");
        }
    }
    for (int index = 0; index < count; ++index) {
        const std::string name = std::to_string(index);
        const json& member = Member(name.c_str());
        visit(index, Entry(_reader, member, Place(name.c_str())));
    }
}

}  // namespace game
