#include "game/framework/LanguageMananger.h"

#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/framework/HandleManager.h"
#include "game/framework/TextResource.h"

namespace {

std::unique_ptr<LanguageMananger>& Live() {
    static std::unique_ptr<LanguageMananger> live;
    return live;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    while (true) {
        const size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// A table line cannot hold a line feed: texts write it as "\n".
std::string Unescape(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string Where(size_t lineIndex) {
    return std::string(LanguageMananger::kTablePath) + " line " + std::to_string(lineIndex + 1);
}

// "en", "en_GB", "en-US": the system asks for English.
bool IsEnglishLocale(std::string_view locale) {
    return locale.size() >= 2 && (locale[0] == 'e' || locale[0] == 'E') &&
           (locale[1] == 'n' || locale[1] == 'N') &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '-');
}

}  // namespace

LanguageMananger::LanguageMananger() {
    try {
        loadData();
    } catch (const LanguageError&) {
        // The message stays in loadError(); lookups fail until a reload succeeds.
    }
}

LanguageMananger& LanguageMananger::Instance() {
    if (!Live())
        Live().reset(new LanguageMananger());
    return *Live();
}

void LanguageMananger::loadData() {
    languageDict.clear();
    for (auto& map : byChinese_)
        map.clear();
    loadError_.clear();
    try {
        const std::vector<std::string> lines = MyTools::splitTxt(MyTools::loadTxt("LanguageData"));
        std::vector<std::unordered_map<std::string, std::string>> maps(kLanguageCount);
        std::unordered_map<std::string, size_t> firstLine;
        for (size_t i = 1; i < lines.size(); ++i) {
            std::vector<std::string> fields = SplitFields(lines[i]);
            for (size_t f = 1; f < fields.size(); ++f)
                fields[f] = Unescape(fields[f]);
            if (fields.size() < 1 + kLanguageCount) {
                throw LanguageError(Where(i) + ": " + std::to_string(fields.size()) +
                                    " fields, a key and nine texts needed");
            }
            const auto [at, added] = firstLine.emplace(fields[0], i);
            if (!added) {
                throw LanguageError(Where(i) + ": key " + fields[0] + " repeats line " +
                                    std::to_string(at->second + 1));
            }
            for (int k = 0; k < kLanguageCount; ++k)
                maps[static_cast<size_t>(k)][fields[0]] = fields[static_cast<size_t>(k) + 1];
            // The first row of a Chinese text gives its other languages.
            for (int k = 0; k < kLanguageCount; ++k)
                byChinese_[static_cast<size_t>(k)].emplace(fields[1],
                                                           fields[static_cast<size_t>(k) + 1]);
        }
        languageDict = std::move(maps);
    } catch (const LanguageError& e) {
        for (auto& map : byChinese_)
            map.clear();
        loadError_ = e.what();
        throw;
    } catch (const std::exception& e) {
        for (auto& map : byChinese_)
            map.clear();
        loadError_ = e.what();
        throw LanguageError(loadError_);
    }
}

void LanguageMananger::EnsureLoaded() {
    if (languageDict.empty())
        loadData();
}

std::string LanguageMananger::getText(const std::string& key) {
    return getText(gameLanguage, key);
}

std::string LanguageMananger::getText(Language language, const std::string& key) {
    EnsureLoaded();
    const auto& map = languageDict.at(static_cast<size_t>(language));
    const auto found = map.find(key);
    if (found == map.end())
        throw LanguageError(std::string(kTablePath) + ": no key " + key);
    return found->second;
}

const std::string* LanguageMananger::Translate(const std::string& chinese) {
    if (gameLanguage == Language::chinese || chinese.empty())
        return nullptr;
    const auto& map = Instance().byChinese_[static_cast<size_t>(gameLanguage)];
    const auto found = map.find(chinese);
    return found != map.end() ? &found->second : nullptr;
}

std::string LanguageMananger::Tr(const std::string& chinese) {
    const std::string* other = Translate(chinese);
    return other != nullptr ? *other : chinese;
}

void LanguageMananger::InstallLocalizer() {
    if (gameLanguage == Language::chinese)
        engine::Text::SetLocalizer({});
    else
        engine::Text::SetLocalizer([](const std::string& text) { return Translate(text); });
}

void LanguageMananger::SetGameLanguage(Language language) {
    gameLanguage = language;
    Instance().InstallLocalizer();
    engine::PlayerPrefs::SetInt(kLanguageKey, static_cast<int>(language));
    engine::PlayerPrefs::Save();
    HandleManager::OnLanguageModify();
}

void LanguageMananger::ApplyStartLanguage(std::optional<Language> forced) {
    LanguageMananger& manager = Instance();
    if (!manager.loadError_.empty())
        engine::Log::Error(manager.loadError_);
    Language language = Language::chinese;
    if (forced) {
        language = *forced;
    } else if (engine::PlayerPrefs::HasKey(kLanguageKey)) {
        const int saved = engine::PlayerPrefs::GetInt(kLanguageKey);
        if (saved == static_cast<int>(Language::english))
            language = Language::english;
    } else {
        const auto& locales = engine::Application::preferredLocales();
        if (!locales.empty() && IsEnglishLocale(locales.front()))
            language = Language::english;
    }
    gameLanguage = language;
    manager.InstallLocalizer();
}

void LanguageMananger::ResetForTests() {
    Live().reset();
    gameLanguage = Language::chinese;
    engine::Text::SetLocalizer({});
}
