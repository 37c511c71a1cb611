#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/framework/Language.h"

// A lookup in the language table that cannot be answered: the key is missing, or the table
// did not load (its message names the line at fault).
class LanguageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The tab-separated language table "Datas/LanguageData": a header line, then one line per key
// with the key and its nine texts in the order of Language. Read and checked whole on the first
// lookup and kept as read; a text is taken from its line when asked for, and the Chinese-to-
// language map that Tr uses is built for the language shown only (again on a switch).
//
//   LanguageMananger::Instance().getText("key_setting_music");   // "音乐" or "Music"
//   LanguageMananger::Tr("橡子不足，还差");                       // the player's language
class LanguageMananger {
  public:
    // The language texts are shown in; Chinese at start. The settings' language panel, the
    // saved choice, the system locale on a first launch and --lang change it (SetGameLanguage).
    static inline Language gameLanguage = Language::chinese;

    static LanguageMananger& Instance();

    // Reads the table again. Throws LanguageError naming the line of a row with fewer than
    // ten fields or a repeated key, and leaves the table empty.
    void loadData();
    // The text of `key` in gameLanguage, or in `language`; throws LanguageError when the key
    // is missing or the table does not load.
    std::string getText(const std::string& key);
    std::string getText(Language language, const std::string& key);

    // A text the game shows, written in Chinese as the game's own texts are, in the player's
    // language: the table's text in that language for the row whose Chinese text it is; the
    // text itself in Chinese mode or when no row has it. Never throws.
    static std::string Tr(const std::string& chinese);
    // As Tr, null when the text stays as it is.
    static const std::string* Translate(const std::string& chinese);

    // Switches every shown text at once: saves the choice under kLanguageKey, installs the
    // localizer of the UI texts and raises the language-changed callback.
    static void SetGameLanguage(Language language);
    // At boot: the saved choice, else English when the system's preferred locale is English,
    // else Chinese; `forced` (--lang) wins for the run and is not saved.
    static void ApplyStartLanguage(std::optional<Language> forced);

    // The message of the last failed load (empty when the table loaded).
    const std::string& loadError() const { return loadError_; }

    // The preference key of the chosen language (an int of Language).
    static constexpr const char* kLanguageKey = "GameLanguage";
    static constexpr const char* kTablePath = "Datas/LanguageData";

    static void ResetForTests();

  private:
    LanguageMananger();
    void EnsureLoaded();
    void InstallLocalizer();
    // One line of the table after the header; throws LanguageError naming it when it is wrong.
    void AddRow(std::string_view line, size_t lineIndex);
    void ForgetRows(const std::string& why);
    // The text of `language` on row `row`, line feeds restored.
    std::string TextAt(size_t row, Language language) const;
    // byChinese_ for `language`, built when it is another.
    const std::unordered_map<std::string, std::string>& TranslationsTo(Language language);

    // The table's text, and the key and nine texts of every row as views into it.
    std::string text_;
    std::vector<std::array<std::string_view, 1 + kLanguageCount>> rows_;
    std::unordered_map<std::string_view, size_t> rowOfKey_;
    // The first row's text in byLanguage_ for each Chinese text.
    std::unordered_map<std::string, std::string> byChinese_;
    std::optional<Language> byLanguage_;
    bool loaded_ = false;
    std::string loadError_;
};
