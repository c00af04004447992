#include "data/GameDataReader.h"

#include <limits>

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

[[noreturn]] void TypeFault(const json& value, const std::string& expected) {
    throw json::type_error::create(302, "type must be " + expected + ", but is " + Describe(value),
                                   &value);
}

std::int32_t ToInt32(const json& value) {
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
        throw json::out_of_range::create(
            406, "integer " + value.dump() + " does not fit in 32 bits", &value);
    }
    return value.get<std::int32_t>();
}

const json& ArrayMember(const json& value) {
    if (!value.is_array()) {
        TypeFault(value, "array");
    }
    return value;
}

}  // namespace

GameDataReader::GameDataReader(std::string asset, const std::string& text)
    : _asset(std::move(asset)) {
    _root = Guard("", [&] { return json::parse(text); });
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
    return _reader.Guard(Place(key), [&] { return ToInt32(value); });
}

double GameDataReader::Entry::Real(const char* key) const {
    const json& value = Member(key);
    return _reader.Guard(Place(key), [&] {
        if (!value.is_number_float()) {
            TypeFault(value, "a number with a fraction or exponent");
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
    return _reader.Guard(Place(key), [&] {
        std::vector<std::int32_t> numbers;
        for (const json& element : ArrayMember(list)) {
            numbers.push_back(ToInt32(element));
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
