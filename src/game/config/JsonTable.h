#pragma once

// Included by .cpp files only: it pulls in the JSON library.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonMap.h"
#include "game/config/DataManager.h"
#include "game/config/NotFoundFilesException.h"

// Loads the design document "Datas/<typeName>", a JSON array of records. Numbers may be written
// as texts and texts as numbers (the mapper's lenient rules).
class JsonTable {
  public:
    template <class T>
    static std::vector<T> GetJsonTable(const DataManager::TableSource& source,
                                       std::string_view typeName) {
        const std::string path = "Datas/" + std::string(typeName);
        const auto text = source(path);
        if (!text) {
            throw NotFoundFilesException("'" + std::string(typeName) + "'not found");
        }
        return engine::JsonMap::ReadArray<T>(*text, path);
    }
};
