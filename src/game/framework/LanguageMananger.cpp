/*
 * Loads the tab-separated language table and answers lookups in two ways: by key through getText,
 * and by the Chinese text itself through Tr, Translate and the localizer installed in the UI
 * texts. loadData keeps the whole text in text_ and lets the rows and the key index point into it,
 * so those three change together. Key lookups retry a failed load and throw, while lookups by
 * Chinese text find no row in an empty table and leave the text as it is. The static gameLanguage
 * decides which column both ways read.
 */
#include "game/framework/LanguageMananger.h"

#include <memory>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/framework/HandleManager.h"
#include "game/framework/TextParse.h"
#include "game/framework/TextResource.h"

namespace {

// Held by pointer inside a function so that ResetForTests can destroy the manager and the next
// Instance() builds a fresh one.
std::unique_ptr<LanguageMananger>& Live() {
    static std::unique_ptr<LanguageMananger> live;
    return live;
}

// A table line cannot hold a line feed: texts write it as "\n".
std::string Unescape(std::string_view field) {
    // Only a backslash followed by n is replaced: "a\nb" typed as four characters becomes a, line
    // feed, b. Any other backslash, including one at the very end, is copied unchanged.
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
    // The third character must be a separator, so a longer language code that merely begins with
    // "en" is not taken for English.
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
    // The rows and keys are views into text_, so they are dropped before the new text replaces it.
    // byLanguage_ is reset too, or TranslationsTo would go on serving the emptied map as current.
    rows_.clear();
    rowOfKey_.clear();
    byChinese_.clear();
    byLanguage_.reset();
    loaded_ = false;
    loadError_.clear();
    try {
        text_ = MyTools::loadTxt("LanguageData");
        const std::vector<std::string_view> lines = TextParse::Split(text_, "\n");
        // Index 0 is the header line, so reading starts at 1.
        for (size_t i = 1; i < lines.size(); ++i)
            AddRow(lines[i], i);
        loaded_ = true;
    } catch (const LanguageError& e) {
        // Rows added before the faulty line are dropped as well, so a table is either complete or
        // empty. loaded_ stays false, which makes the next getText read the table again.
        ForgetRows(e.what());
        throw;
    } catch (const std::exception& e) {
        ForgetRows(e.what());
        throw LanguageError(loadError_);
    }
}

void LanguageMananger::ForgetRows(const std::string& why) {
    rows_.clear();
    rowOfKey_.clear();
    loadError_ = why;
}

void LanguageMananger::AddRow(std::string_view line, size_t lineIndex) {
    std::array<std::string_view, 1 + kLanguageCount> fields;
    size_t count = 0;
    while (true) {
        const size_t tab = line.find('\t');
        // Counting goes on past the tenth field without storing, so surplus columns are ignored
        // and only a short line is refused. An empty line counts as one field and is refused too.
        if (count < fields.size())
            fields[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    if (count < fields.size()) {
        throw LanguageError(Where(lineIndex) + ": " + std::to_string(count) +
                            " fields, a key and nine texts needed");
    }
    // Row r is the table's line r + 2, after the header.
    const auto [at, added] = rowOfKey_.emplace(fields[0], rows_.size());
    if (!added) {
        throw LanguageError(Where(lineIndex) + ": key " + std::string(fields[0]) +
                            " repeats line " + std::to_string(at->second + 2));
    }
    rows_.push_back(fields);
}

std::string LanguageMananger::TextAt(size_t row, Language language) const {
    // Field 0 is the key, so each language sits one place after its enum value: english is 1 and
    // its text is field 2.
    return Unescape(rows_[row][static_cast<size_t>(language) + 1]);
}

const std::unordered_map<std::string, std::string>& LanguageMananger::TranslationsTo(
    Language language) {
    // An empty byLanguage_ equals no language, so the first call builds the map. A rebuild
    // destroys the strings that pointers from earlier Translate calls refer to, so callers must
    // not keep those across a language switch.
    if (byLanguage_ != language) {
        byChinese_.clear();
        for (size_t row = 0; row < rows_.size(); ++row)
            byChinese_.emplace(TextAt(row, Language::chinese), TextAt(row, language));
        byLanguage_ = language;
    }
    return byChinese_;
}

void LanguageMananger::EnsureLoaded() {
    if (!loaded_)
        loadData();
}

std::string LanguageMananger::getText(const std::string& key) {
    return getText(gameLanguage, key);
}

std::string LanguageMananger::getText(Language language, const std::string& key) {
    EnsureLoaded();
    const auto found = rowOfKey_.find(key);
    if (found == rowOfKey_.end())
        throw LanguageError(std::string(kTablePath) + ": no key " + key);
    return TextAt(found->second, language);
}

const std::string* LanguageMananger::Translate(const std::string& chinese) {
    if (gameLanguage == Language::chinese || chinese.empty())
        return nullptr;
    const auto& map = Instance().TranslationsTo(gameLanguage);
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
    // The order matters: InstallLocalizer reads gameLanguage, and the listeners called last must
    // find both the new language and its localizer in place.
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
        // A saved value other than english, say 3, gives Chinese, and having any saved value keeps
        // the system locale from being asked.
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
