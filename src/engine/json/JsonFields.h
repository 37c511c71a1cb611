#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonMapError.h"

namespace engine {

// The members of a record as JSON sees them, declared once in the order they are written:
//
//     const JsonFields<AdornBean>& AdornBean::Fields() {
//         static const auto fields = JsonFields<AdornBean>()
//                                        .Add("groupId", &AdornBean::groupId)
//                                        .Add("lockStatus", &AdornBean::lockStatus);
//         return fields;
//     }
//
// Reading: members not declared are ignored; a declared member that is missing or null keeps the
// record's value (so a default-constructed record supplies the defaults); values follow the
// lenient rules of JsonConvert. Writing: every declared member, in declared order.
template <class Record>
class JsonFields {
  public:
    JsonFields& Add(std::string name, int Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToInt, &Plain<int>);
    }
    JsonFields& Add(std::string name, long Record::*member) {
        return AddWith(std::move(name), member, &ToLong, &Plain<long>);
    }
    JsonFields& Add(std::string name, long long Record::*member) {
        return AddWith(std::move(name), member, &ToLongLong, &Plain<long long>);
    }
    JsonFields& Add(std::string name, float Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToFloat, &FromFloat);
    }
    JsonFields& Add(std::string name, double Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToDouble, &Plain<double>);
    }
    JsonFields& Add(std::string name, bool Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToBool, &Plain<bool>);
    }
    JsonFields& Add(std::string name, std::string Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToText, &Plain<std::string>);
    }
    // Written as the invariant text "MM/dd/yyyy HH:mm:ss".
    JsonFields& Add(std::string name, DateTime Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToDateTime, &FromDateTime);
    }
    JsonFields& Add(std::string name, std::vector<int> Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToIntList, &Plain<std::vector<int>>);
    }
    JsonFields& Add(std::string name, std::vector<float> Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToFloatList, &FromFloatList);
    }
    JsonFields& Add(std::string name, std::vector<std::string> Record::*member) {
        return AddWith(std::move(name), member, &JsonConvert::ToTextList,
                       &Plain<std::vector<std::string>>);
    }
    // A member that is itself a record, mapped as a JSON object with its own fields.
    template <class Sub>
    JsonFields& Add(std::string name, Sub Record::*member, const JsonFields<Sub>& subFields) {
        fields_.push_back(Field{
            std::move(name),
            [member, subFields](const Json& value, Record& record) {
                subFields.Read(value, record.*member);
            },
            [member, subFields](const Record& record) { return subFields.Write(record.*member); }});
        return *this;
    }

    // Fills `record` from a JSON object; throws JsonMapError naming the member ("Price",
    // "CDTime.x", "lockStatus[2]").
    void Read(const Json& object, Record& record) const {
        if (!object.is_object()) {
            throw JsonMapError("expected an object, found " + JsonConvert::Describe(object));
        }
        for (const Field& field : fields_) {
            const auto it = object.find(field.name);
            if (it == object.end() || it->is_null()) {
                continue;
            }
            try {
                field.read(*it, record);
            } catch (const JsonMapError& e) {
                throw e.InMember(field.name);
            }
        }
    }

    Json Write(const Record& record) const {
        Json object = Json::object();
        for (const Field& field : fields_) {
            object[field.name] = field.write(record);
        }
        return object;
    }

    size_t Size() const { return fields_.size(); }

  private:
    struct Field {
        std::string name;
        std::function<void(const Json&, Record&)> read;
        std::function<Json(const Record&)> write;
    };

    template <class T>
    JsonFields& AddWith(std::string name, T Record::*member, T (*read)(const Json&),
                        Json (*write)(const T&)) {
        fields_.push_back(Field{
            std::move(name),
            [member, read](const Json& value, Record& record) { record.*member = read(value); },
            [member, write](const Record& record) { return write(record.*member); }});
        return *this;
    }

    template <class T>
    static Json Plain(const T& value) {
        return Json(value);
    }
    static long ToLong(const Json& value) {
        if constexpr (sizeof(long) < sizeof(int64_t)) {
            return JsonConvert::ToInt(value);
        }
        return static_cast<long>(JsonConvert::ToInt64(value));
    }
    static long long ToLongLong(const Json& value) { return JsonConvert::ToInt64(value); }
    static Json FromFloat(const float& value) { return JsonConvert::FromFloat(value); }
    static Json FromDateTime(const DateTime& value) { return JsonConvert::FromDateTime(value); }
    static Json FromFloatList(const std::vector<float>& values) {
        Json array = Json::array();
        for (const float value : values) {
            array.push_back(JsonConvert::FromFloat(value));
        }
        return array;
    }

    std::vector<Field> fields_;
};

}  // namespace engine
