#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/json/ObjectMapWriter.h"

namespace engine {

// Whole documents of records, from text or (the *Value forms) from parsed JSON: a JSON array of
// records (the design tables), a JSON object from key to record (the saved record maps) and single
// records. `document` names the source in error messages ("Datas/Adorn", "prefs Adorn"). Fields
// default to Record::Fields().
//
// Every failure is a JsonMapError: "Datas/Adorn: malformed JSON: ...",
// "Datas/Adorn: record 3, member Price: \"abc\" is not a number" (records of an array are
// counted from 0), "prefs Adorn: record \"200\", member lockStatus[1]: ...".
class JsonMap {
  public:
    // Parses text; an empty or malformed text is an error naming the document.
    static Json Parse(std::string_view text, std::string_view document);
    // Compact JSON, member order kept; invalid UTF-8 in texts is replaced, never thrown.
    static std::string Dump(const Json& value);

    template <class Record>
    static std::vector<Record> ReadArrayValue(const Json& array, std::string_view document,
                                              const JsonFields<Record>& fields = Record::Fields()) {
        if (!array.is_array()) {
            throw NotA("a JSON array of records", array, document);
        }
        std::vector<Record> records;
        records.reserve(array.size());
        for (size_t i = 0; i < array.size(); ++i) {
            records.push_back(ReadOne(array[i], fields, document, "record " + std::to_string(i)));
        }
        return records;
    }
    template <class Record>
    static std::vector<Record> ReadArray(std::string_view text, std::string_view document,
                                         const JsonFields<Record>& fields = Record::Fields()) {
        return ReadArrayValue<Record>(Parse(text, document), document, fields);
    }

    // Key and record pairs in document order (a key given twice keeps its last value).
    template <class Record>
    static std::vector<std::pair<std::string, Record>> ReadObjectMapValue(
        const Json& object, std::string_view document,
        const JsonFields<Record>& fields = Record::Fields()) {
        if (!object.is_object()) {
            throw NotA("a JSON object of records", object, document);
        }
        std::vector<std::pair<std::string, Record>> records;
        records.reserve(object.size());
        for (const auto& [key, value] : object.items()) {
            records.emplace_back(key, ReadOne(value, fields, document, "record \"" + key + "\""));
        }
        return records;
    }
    template <class Record>
    static std::vector<std::pair<std::string, Record>> ReadObjectMap(
        std::string_view text, std::string_view document,
        const JsonFields<Record>& fields = Record::Fields()) {
        return ReadObjectMapValue<Record>(Parse(text, document), document, fields);
    }

    template <class Record>
    static Record ReadObjectValue(const Json& object, std::string_view document,
                                  const JsonFields<Record>& fields = Record::Fields()) {
        return ReadOne(object, fields, document, "");
    }
    template <class Record>
    static Record ReadObject(std::string_view text, std::string_view document,
                             const JsonFields<Record>& fields = Record::Fields()) {
        return ReadObjectValue<Record>(Parse(text, document), document, fields);
    }

    template <class Record>
    static std::string WriteArray(const std::vector<Record>& records,
                                  const JsonFields<Record>& fields = Record::Fields()) {
        Json array = Json::array();
        for (const Record& record : records) {
            array.push_back(fields.Write(record));
        }
        return Dump(array);
    }

    // Any range of (text key, record) pairs: std::map, std::vector<std::pair<...>>, ...
    template <class Map, class Record = typename Map::value_type::second_type>
    static std::string WriteObjectMap(const Map& map,
                                      const JsonFields<Record>& fields = Record::Fields()) {
        Json object = Json::object();
        for (const auto& [key, record] : map) {
            object[std::string(key)] = fields.Write(record);
        }
        return Dump(object);
    }

    // The same text, writing again only the records that changed since `writer`'s last write.
    template <class Map, class Record = typename Map::value_type::second_type>
    static std::string WriteObjectMap(const Map& map, ObjectMapWriter<Record>& writer,
                                      const JsonFields<Record>& fields = Record::Fields()) {
        return writer.Write(map, [&fields](const auto& key, const Record& record) {
            return Dump(Json(std::string(key))) + ':' + Dump(fields.Write(record));
        });
    }

    template <class Record>
    static std::string WriteObject(const Record& record,
                                   const JsonFields<Record>& fields = Record::Fields()) {
        return Dump(fields.Write(record));
    }

  private:
    template <class Record>
    static Record ReadOne(const Json& value, const JsonFields<Record>& fields,
                          std::string_view document, std::string record) {
        Record result{};
        try {
            fields.Read(value, result);
        } catch (const JsonMapError& e) {
            throw e.InRecord(std::move(record)).InDocument(std::string(document));
        }
        return result;
    }

    static JsonMapError NotA(const char* expected, const Json& value, std::string_view document);
};

}  // namespace engine
