// libFuzzer target: arbitrary bytes as the language table (Datas/LanguageData.txt). A bad
// table must end in LanguageError naming its line; lookups in a table that loaded, or did
// not, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/framework/LanguageMananger.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::WriteAsset("Datas/LanguageData.txt", text);
    LanguageMananger::ResetForTests();
    LanguageMananger& table = LanguageMananger::Instance();
    // A key and a Chinese text taken from the input, so lookups can hit rows that loaded.
    const std::string word = text.substr(text.find('\n') + 1, 12);
    for (const Language language : {Language::chinese, Language::english}) {
        LanguageMananger::gameLanguage = language;
        LanguageMananger::Tr(word);
        LanguageMananger::Translate(word);
        try {
            table.getText(word);
        } catch (const LanguageError&) {
        }
    }
    return 0;
}
