/*
 * Covers the language table and its lookups, the settings screen and the save file, plus the
 * parsing of amounts in the debug tools. The language tests either point the resource root at a
 * small table written to a temporary folder or scan the real assets and sources for Chinese text
 * that lacks a translation. The settings tests load the real scene with a recording audio backend
 * and compare knobs, clicks and stored preferences. The save tests compare snapshots of the whole
 * preference store before and after an import. Language, resource root and audio backend are
 * global, so tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "game/RecordingAudio.h"
#include "game/audio/MusicControl.h"
#include "game/debug/DebugManager.h"
#include "game/framework/GameTestWorld.h"
#include "game/framework/LanguageMananger.h"
#include "game/framework/LoadScene.h"
#include "game/save/SaveFile.h"
#include "game/ui/MyText.h"
#include "game/ui/MyTextLanguageExtension.h"
#include "game/ui/SettingControl.h"
#include "game/ui/TextFit.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which the UTF-8 scan further down relies on. A file
// that can't be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of assets holding only a language table with the given lines.
fs::path TableAssets(const std::string& name, const std::string& table) {
    // The name goes into the folder, so tables of different cases don't overwrite each other.
    const fs::path root = fs::path(::testing::TempDir()) / ("lang_" + name);
    fs::create_directories(root / "Datas");
    std::ofstream(root / "Datas" / "LanguageData.txt", std::ios::binary) << table;
    return root;
}

// Builds one full table row of ten fields, matching the header: the key, the Chinese text and the
// English text eight times, once for each remaining language.
std::string Row(const std::string& key, const std::string& zh, const std::string& en) {
    std::string row = key + "\t" + zh;
    for (int i = 0; i < 8; ++i)
        row += "\t" + en;
    return row + "\n";
}

const std::string kHeader =
    "key\tchinese\tenglish\tzhtw\tfrench\tgerman\tspanish\tturkish\tportuguese\trussian\n";

class LanguageTest : public ::testing::Test {
  protected:
    // The loaded table and the current language outlive a test, so each one starts from a reset
    // state.
    void SetUp() override { LanguageMananger::ResetForTests(); }
    void TearDown() override {
        LanguageMananger::ResetForTests();
        // Tests here may have moved the root to a temporary table; later tests need the real
        // assets again.
        engine::Resources::SetRoot(ACORN_ASSETS_DIR);
    }
    gametest::World world;
};

TEST_F(LanguageTest, ABrokenTableIsNamedWithItsLineAndItsLookupsFail) {
    struct Case {
        const char* name;
        std::string table;
        const char* message;
    };
    const Case cases[] = {
        {"short", kHeader + Row("key_a", "甲", "A") + "key_b\t乙\tB\n",
         "Datas/LanguageData line 3: 3 fields"},
        {"repeat",
         kHeader + Row("key_a", "甲", "A") + Row("key_b", "乙", "B") + Row("key_a", "丙", "C"),
         "Datas/LanguageData line 4: key key_a repeats line 2"},
    };
    for (const Case& c : cases) {
        // Without this the table loaded for the previous case would still be in use.
        LanguageMananger::ResetForTests();
        engine::Resources::SetRoot(TableAssets(c.name, c.table));
        std::vector<std::string> errors;
        engine::Log::SetSink([&](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error)
                errors.emplace_back(line);
        });
        LanguageMananger::ApplyStartLanguage(std::nullopt);
        // Exactly one error: the table is reported once, and the vector must have an element
        // before the next line reads it.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // One bad row makes the whole table unusable: key_a fails too, although its first row is
        // well formed.
        EXPECT_THROW(LanguageMananger::Instance().getText("key_a"), LanguageError) << c.name;
    }
}

TEST_F(LanguageTest, MyTextTakesItsKeyAndKeepsItsTextWhenTheKeyIsMissing) {
    engine::Resources::SetRoot(
        TableAssets("keys", kHeader + Row("key_", "默认", "Default") + Row("key_ok", "好", "OK")));
    struct Case {
        const char* key;
        const char* shown;
    };
    for (const Case c : {Case{"key_", "默认"}, Case{"key_ok", "好"}, Case{"key_none", "场景"}}) {
        engine::GameObject* object = engine::GameObject::Create("t_text");
        // The object is inactive while text and key are filled in, because activating it is what
        // makes MyText look up its key. Done the other way round, the lookup would run before the
        // key is there.
        object->SetActive(false);
        auto* text = object->AddComponent<MyText>();
        text->text = "场景";
        text->key_language = c.key;
        object->SetActive(true);
        EXPECT_EQ(text->text, c.shown) << c.key;
    }
    // changeLanguage names a bad key on the error log and leaves the text.
    engine::GameObject* object = engine::GameObject::Create("t_bad");
    auto* text = object->AddComponent<MyText>();
    text->text = "原样";
    text->key_language = "key_none";
    text->language = Language::english;
    std::string logged;
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { logged = line; });
    text->changeLanguage();
    EXPECT_EQ(text->text, "原样");
    // Matches the beginning of the log line only, leaving what follows it open.
    EXPECT_EQ(logged.rfind("Error : Key is Wrong!\n", 0), 0u) << logged;
    // The same component recovers once its key is valid, now reading the English column.
    text->key_language = "key_ok";
    text->changeLanguage();
    EXPECT_EQ(text->text, "OK");
}

TEST_F(LanguageTest, TheLanguageLabelAlternatesFromItsSceneText) {
    engine::GameObject* object = engine::GameObject::Create("t_languageName");
    auto* label = object->AddComponent<engine::Text>();
    label->text = "简体中文";
    auto* flip = object->AddComponent<MyTextLanguageExtension>();
    world.Step();
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        // Starting from the Chinese name, the first change must give English, and each further one
        // swaps back.
        flip->changeLanguage();
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"English", "简体中文", "English"}));
    EXPECT_EQ(LanguageMananger::gameLanguage, Language::chinese) << "it only names a language";
}

// Every Chinese text the game can show: the scenes' and templates' texts, the code's literals
// (but log lines) and the names and descriptions of the design tables.
std::set<std::string> ShownTexts() {
    std::set<std::string> texts;
    // Lead bytes of the common CJK block in UTF-8.
    auto add = [&](const std::string& t) {
        // The bytes are read as unsigned because a plain char may be signed, and then 0xE4 and
        // above would compare as negative. One matching byte is enough to keep the whole text: 知
        // is E7 9F A5 and counts, while a full stop 。 is E3 80 82 and does not count by itself.
        for (const unsigned char c : t) {
            if (c >= 0xE4 && c <= 0xE9) {
                texts.insert(t);
                return;
            }
        }
    };
    // A std::function rather than auto, so that the lambda can call itself for the children. A
    // node without components or children yields an empty array, which ends the recursion.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            if ((type == "Text" || type == "MyText") && c.contains("text"))
                add(c["text"].get<std::string>());
        }
        for (const auto& child : o.value("children", nlohmann::json::array()))
            walk(child);
    };
    const fs::path assets = ACORN_ASSETS_DIR;
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        const std::string path = e.path().string();
        if (e.path().extension() != ".json" || (path.find("/Scenes/") == std::string::npos &&
                                                path.find("/Prefabs/") == std::string::npos))
            continue;
        const std::string name = e.path().stem().string();
        if (name == "Demo" || name.rfind("Gallery", 0) == 0)
            continue;  // developer scenes
        const auto j = nlohmann::json::parse(ReadFile(e.path()));
        // Scenes hold a list of root objects under "objects"; a template is itself a single root
        // object.
        if (j.contains("objects")) {
            for (const auto& o : j["objects"])
                walk(o);
        } else {
            walk(j);
        }
    }
    for (const auto& e :
         fs::recursive_directory_iterator(fs::path(ACORN_SOURCE_DIR) / "src/game")) {
        if (!e.is_regular_file())
            continue;
        // Amounts in 万 / 亿 are not table texts: the number formatter has an English style.
        if (e.path().stem() == "NumberText")
            continue;
        const std::string code = ReadFile(e.path());
        // A small scan for string literals: from an opening quote it collects text up to the
        // closing one, then looks for the next opening quote after that.
        for (size_t at = code.find('"'); at != std::string::npos; at = code.find('"', at + 1)) {
            std::string text;
            size_t i = at + 1;
            // Stopping at the end of the line as well keeps a lone quote, say in a comment, from
            // swallowing the lines after it.
            for (; i < code.size() && code[i] != '"' && code[i] != '\n'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    text += code[i + 1] == 'n' ? '\n' : code[i + 1];
                    ++i;
                } else {
                    text += code[i];
                }
            }
            // Moves on to the closing quote; otherwise the next search would take it for the
            // opening quote of another literal.
            at = i;
            // Log lines are not shown: the visitor taps and the patient-type configuration
            // errors (whose format starts a line below its call).
            const size_t lineStart = code.rfind('\n', at) + 1;
            if (code.compare(lineStart, at - lineStart, "") != 0 &&
                code.substr(lineStart, at - lineStart).find("Log::") != std::string::npos)
                continue;
            if (text.find("exception") != std::string::npos)
                continue;
            add(text);
        }
    }
    for (const char* table :
         {"Adorn", "Illness", "Customer", "Employee", "MainTask", "Achieve", "DailyTasks"}) {
        const auto rows =
            nlohmann::json::parse(ReadFile(assets / "Datas" / (std::string(table) + ".json")));
        for (const auto& row : rows) {
            // The tables differ in their columns, so a field is taken just where the row has it as
            // a string.
            for (const char* field : {"Name", "Name1", "Tag", "Description", "SkillDesc"}) {
                if (row.contains(field) && row[field].is_string())
                    add(row[field].get<std::string>());
            }
        }
    }
    return texts;
}

TEST_F(LanguageTest, EveryShownTextHasAnEnglishColumn) {
    LanguageMananger::gameLanguage = Language::english;
    std::vector<std::string> missing;
    const std::set<std::string> texts = ShownTexts();
    // Guards against an empty pass: if the folders moved or the scan broke, there would be few
    // texts and nothing to miss.
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& text : texts) {
        // Language names are written in their own language.
        if (text != "简体中文" && LanguageMananger::Translate(text) == nullptr)
            missing.push_back(text);
    }
    // The message operands are evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " without English, first: " << missing.front();
}

// Walks through the order of precedence: the device's locale decides while nothing is saved, a
// saved choice beats the locale, and a language passed in for the run beats both without replacing
// the saved one.
TEST_F(LanguageTest, TheChoiceIsSavedAndAFirstLaunchFollowsAnEnglishLocale) {
    engine::Application::SetPreferredLocales({"en_GB"});
    LanguageMananger::ApplyStartLanguage(std::nullopt);
    EXPECT_EQ(LanguageMananger::gameLanguage, Language::english);
    LanguageMananger::SetGameLanguage(Language::chinese);
    LanguageMananger::ApplyStartLanguage(std::nullopt);
    EXPECT_EQ(LanguageMananger::gameLanguage, Language::chinese) << "the saved choice wins";
    LanguageMananger::ApplyStartLanguage(Language::english);
    EXPECT_EQ(LanguageMananger::gameLanguage, Language::english) << "--lang wins for the run";
    // Chinese is stored as 0 and English as 1, so 0 here means the choice made through
    // SetGameLanguage is still the stored one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguageMananger::kLanguageKey), 0) << "and is not saved";
    // The locale list is global too and is not covered by TearDown.
    engine::Application::SetPreferredLocales({});
}

// ---------------------------------------------------------------- settings screen

class SettingSceneTest : public ::testing::Test {
  protected:
    // The backend is handed over as a unique_ptr, so audio is only a borrowed pointer for reading
    // the counts, to be used until the destructor takes the backend out again.
    SettingSceneTest() {
        engine::AudioBackend::Install(std::make_unique<gametest::RecordingAudio>());
        audio = static_cast<gametest::RecordingAudio*>(&engine::AudioBackend::Current());
    }
    ~SettingSceneTest() override { engine::AudioBackend::Install(nullptr); }
    // Opens the settings scene on top and returns its control. Preferences a test wants the screen
    // to start with must be set before this call. The frames let the scene load, since Instance is
    // dereferenced right after.
    SettingControl& Open() {
        MusicControl::Instance();
        LoadScene::loadSceneAdd("Setting");
        world.StepFrames(3);
        return *SettingControl::Instance;
    }
    gametest::World world;
    gametest::RecordingAudio* audio = nullptr;
};

TEST_F(SettingSceneTest, MusicOffOpensWithTheKnobAtTheLeft) {
    engine::PlayerPrefs::SetInt(MusicControl::kMusicKey, 0);
    SettingControl& screen = Open();
    EXPECT_FALSE(screen.toggle_music->isOn());
    // The knob rests at -32 for off and 32 for on, and must be there on opening without a slide.
    // Sound has no stored value here and counts as on.
    EXPECT_FLOAT_EQ(screen.trans_checkMusic->transform().localPosition().x, -32);
    EXPECT_TRUE(screen.toggle_sound->isOn());
    EXPECT_FLOAT_EQ(screen.trans_checkSound->transform().localPosition().x, 32);
}

TEST_F(SettingSceneTest, SoundOffClicksOnceAndSoundOnNotAtAll) {
    SettingControl& screen = Open();
    // Clicks are counted as a difference, so any sound made while opening doesn't matter.
    const int before = audio->Count("ui_click");
    screen.toggle_sound->SetIsOn(false);
    EXPECT_EQ(audio->Count("ui_click") - before, 1);
    // The default of 1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MusicControl::kSoundKey, 1), 0) << "saved";
    screen.toggle_sound->SetIsOn(true);
    EXPECT_EQ(audio->Count("ui_click") - before, 1);
    // Time for the knob to slide back; the comparison allows a small remainder.
    world.StepSeconds(0.3);
    EXPECT_NEAR(screen.trans_checkSound->transform().localPosition().x, 32, 0.01);
}

TEST_F(SettingSceneTest, TheLanguagePanelSwitchesEveryTextAtOnceAndKeepsTheChoice) {
    SettingControl& screen = Open();
    auto text = [&](const char* path) {
        return screen.transform().Find(path)->gameObject().GetComponent<engine::Text>();
    };
    engine::Text* music = text("p_mask/i_back/t_music");
    engine::Text* label = text("p_mask/i_back/bt_language/t_languageName");
    ASSERT_EQ(music->text, "音乐");
    // No frame is stepped between the click and the checks, so the texts must change within the
    // call itself.
    screen.click_english();
    EXPECT_EQ(music->text, "Music");
    EXPECT_EQ(label->text, "English");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LanguageMananger::kLanguageKey), 1);
    screen.click_chinese();
    EXPECT_EQ(music->text, "音乐");
    EXPECT_EQ(label->text, "简体中文");
    // This fixture has no TearDown that resets the language, so the test does it itself.
    LanguageMananger::ResetForTests();
}

TEST_F(SettingSceneTest, EveryTextFitsItsBoxInBothLanguages) {
    SettingControl& screen = Open();
    windowtest::TextFit fit;
    std::vector<std::string> overflowing;
    windowtest::InEachLanguage([&] {
        // Opens all the panels in turn through pointers to the click methods, giving each 20
        // frames to settle, and then measures the whole screen once per language.
        for (auto open : {&SettingControl::click_language, &SettingControl::click_about,
                          &SettingControl::click_cloudSave, &SettingControl::click_cloudLoad}) {
            (screen.*open)();
            world.StepFrames(20);
        }
        for (const std::string& line : fit.Overflowing(screen.gameObject()))
            overflowing.push_back(line);
    });
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
}

// ---------------------------------------------------------------- save file

class SaveFileTest : public ::testing::Test {
  protected:
    // A copy of the whole store, values with their types. Comparing two copies also reveals keys
    // that were added or lost, not just changed values.
    static std::map<std::string, engine::PrefValue> Store() {
        std::map<std::string, engine::PrefValue> out;
        for (const std::string& key : engine::PlayerPrefs::Keys())
            out[key] = *engine::PlayerPrefs::Get(key);
        return out;
    }
    gametest::World world;
};

TEST_F(SaveFileTest, ExportThenImportGivesTheSameStore) {
    engine::PlayerPrefs::SetInt("PlayerSilver", 1234);
    engine::PlayerPrefs::SetFloat("f", 1.5f);
    // Quotes and brackets inside a string value must survive being written into JSON and read
    // back.
    engine::PlayerPrefs::SetString("Adorn", R"([{"groupId":100}])");
    const auto saved = Store();
    const fs::path file = fs::path(::testing::TempDir()) / "export.json";
    SaveFile::ExportTo(file);
    // One value is changed and one key added after the export. The final comparison holds only if
    // the import restores the first and drops the second, so it replaces the store rather than
    // merging into it.
    engine::PlayerPrefs::SetInt("PlayerSilver", 1);
    engine::PlayerPrefs::SetInt("later", 7);
    SaveFile::ImportFrom(file);
    EXPECT_EQ(Store(), saved);
}

TEST_F(SaveFileTest, ADamagedForeignOrNewerFileIsRefusedAndTheStoreStays) {
    engine::PlayerPrefs::SetInt("PlayerSilver", 55);
    engine::PlayerPrefs::SetString("Adorn", "[]");
    const std::string good = SaveFile::Export("2024-03-07 10:00:00");
    // Gives the valid export with one spot altered. The check that the spot exists matters: if the
    // export's formatting changed, a case would otherwise not test what it names.
    auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* message;
    };
    // Each text fails at a different stage: cut in half, foreign format, newer version, a value
    // that no longer fits the checksum (55 became 56), a number beyond the range of a double, and
    // excessive nesting.
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "not JSON"},
        {R"({"format": "another-game", "version": 1})", "not a save file of this game"},
        {changed("\"version\": 1", "\"version\": 2"), "newer version"},
        {changed("\"int\": 55", "\"int\": 56"), "checksum"},
        {changed("\"int\": 55", "\"int\": 1e309"), "not JSON"},
        {"[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]", "nested too deep"},
    };
    const auto before = Store();
    for (const Case& c : cases) {
        const fs::path file = fs::path(::testing::TempDir()) / "bad.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        try {
            SaveFile::ImportFrom(file);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const SaveFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must also name the file.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        // A refusal must come before anything is written, so even a file that fails late, at its
        // checksum, leaves the store as it was.
        EXPECT_EQ(Store(), before) << c.message;
    }
}

TEST(DebugAmountTest, OnlyWholeNumbersInRangeAreAdded) {
    struct Case {
        const char* text;
        std::optional<int64_t> amount;
    };
    // Accepted are plain digits from 1 to 1000000000, that limit included. The twenty nines exceed
    // a 64-bit integer, and 1e99 and " 5" are refused although common parsing functions would read
    // a number from them; an empty optional stands for refusal.
    for (const Case c : {Case{"12", 12}, Case{"1000000000", 1000000000}, Case{"abc", {}},
                         Case{"1e99", {}}, Case{"99999999999999999999", {}}, Case{"0", {}},
                         Case{"-5", {}}, Case{"1000000001", {}}, Case{"", {}}, Case{" 5", {}}})
        EXPECT_EQ(DebugManager::ParseAmount(c.text), c.amount) << c.text;
}

}  // namespace
