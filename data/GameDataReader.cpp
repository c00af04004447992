#include "data/GameDataReader.h"

#include <limits>
#include <vector>

#include "core/NumberText.h"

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
class IntegerSpellings : public nlohmann::json_sax<json> {
public:
    explicit IntegerSpellings(std::map<std::string, std::string>& found) : _found(found) {}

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
        std::string place;
        bool array = false;
        int nextIndex = 0;
        std::string key;
    };

    // The place of the value that comes next, named as Entry names places.
    std::string NextPlace() {
        if (_open.empty()) {
            return "";
        }
        Container& c = _open.back();
        const std::string name = c.array ? std::to_string(c.nextIndex++) : c.key;
        return c.place.empty() ? name : c.place + "/" + name;
    }
    // A later duplicate key replaces the earlier value, as in the reader's document.
    bool Value() {
        _found.erase(NextPlace());
        return true;
    }
    bool Open(bool array) {
        std::string place = NextPlace();
        _open.push_back(Container{std::move(place), array, 0, {}});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    std::map<std::string, std::string>& _found;
    std::vector<Container> _open;
};

}  // namespace

GameDataReader::GameDataReader(std::string asset, const std::string& text)
    : _asset(std::move(asset)) {
    _root = Guard("", [&] { return json::parse(text); });
    IntegerSpellings spellings(_integersStoredAsFloat);
    json::sax_parse(text, &spellings);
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

double GameDataReader::Entry::DecimalText(const char* key) const {
    return numbertext::ParseDouble(Text(key));
}

std::int32_t GameDataReader::Entry::Integer(const char* key) const {
    const json& value = Member(key);
    const std::string place = Place(key);
    return _reader.Guard(place,
                         [&] { return ToInt32(value, _reader.IntegerStoredAsFloat(place)); });
}

double GameDataReader::Entry::Real(const char* key) const {
    const json& value = Member(key);
    const std::string place = Place(key);
    return _reader.Guard(place, [&] {
        const std::string* integer = _reader.IntegerStoredAsFloat(place);
        if (!value.is_number_float() || integer != nullptr) {
            TypeFault(value, "a number with a fraction or exponent",
                      integer != nullptr ? "number " + *integer : Describe(value));
        }
        return value.get<double>();
    });
}

IdleNumber GameDataReader::Entry::BigNumberText(const char* key) const {
    return IdleNumber::FromString(Text(key));
}

std::vector<IdleNumber> GameDataReader::Entry::BigNumberList(const char* key) const {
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
        numbers.push_back(IdleNumber::FromString(text));
    }
    return numbers;
}

std::vector<std::int32_t> GameDataReader::Entry::IntegerList(const char* key) const {
    const json& list = Member(key);
    const std::string place = Place(key);
    return _reader.Guard(place, [&] {
        std::vector<std::int32_t> numbers;
        for (const json& element : ArrayMember(list)) {
            const std::string elementPlace = place + "/" + std::to_string(numbers.size());
            numbers.push_back(ToInt32(element, _reader.IntegerStoredAsFloat(elementPlace)));
        }
        return numbers;
    });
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
    for (int index = 0; index < count; ++index) {
        const std::string name = std::to_string(index);
        const json& member = Member(name.c_str());
        visit(index, Entry(_reader, member, Place(name.c_str())));
    }
}

}  // namespace game
