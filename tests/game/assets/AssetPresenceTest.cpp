// Every picture and sound the game asks for by name is shipped, and every SVG we ship stays
// inside what the game's rasteriser (SDL2_image's built-in one) can draw, so a missing or broken
// asset fails the tests instead of showing the player an empty sprite.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build has to define this macro as the path of the assets folder; all lookups and the
// relative names in messages start from it.
const fs::path kAssets = ACORN_ASSETS_DIR;

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty string, which both the JSON and the XML parser then report as an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool PictureExists(const std::string& resourcePath) {
    // Either extension will do, and a folder of the same name does not count as a picture.
    return fs::is_regular_file(kAssets / (resourcePath + ".svg")) ||
           fs::is_regular_file(kAssets / (resourcePath + ".png"));
}

// A design table as JSON; a table that does not parse fails the test naming the file.
nlohmann::json ReadTable(const std::string& name) {
    const fs::path path = kAssets / "Datas" / (name + ".json");
    try {
        return nlohmann::json::parse(ReadText(path));
    } catch (const std::exception& e) {
        // This failure does not stop the test. The empty array returned after it makes the
        // caller's loop run zero times, so the remaining tables are still checked.
        ADD_FAILURE() << path << ": " << e.what();
        return nlohmann::json::array();
    }
}

struct Need {
    std::string path;  // resource path without extension
    std::string why;   // which table row or which part of the game asks for it
};

std::string Join(const std::vector<Need>& needs) {
    std::string out;
    for (const auto& n : needs)
        out += "\n  " + n.path + "  (" + n.why + ")";
    return out;
}

std::string BaseName(const std::string& path) {
    // "Textures/Icons/bed" gives "bed", and a name without a slash comes back whole.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pictures the design tables ask for (see docs/asset-names.md).
std::vector<Need> TableNeeds() {
    // The list may hold the same path several times, since tables have a row per level and several
    // rows share a picture. The test that uses it sorts out the repeats.
    std::vector<Need> needs;
    std::map<int, int> adornLevels;  // group -> number of levels
    std::map<int, std::string> adornIcon;
    for (const auto& row : ReadTable("Adorn")) {
        // A missing column or a value of the wrong type makes these reads throw, which ends the
        // test as a failure instead of passing over the row.
        const int group = row.at("Group").get<int>();
        const int level = row.at("Level").get<int>();
        const std::string icon = row.at("Icon").get<std::string>();
        const std::string why =
            "Adorn group " + std::to_string(group) + " level " + std::to_string(level);
        // The level is appended to the icon's path, so an icon "Textures/Icons/bed" at level 2
        // asks for "Textures/Icons/bed_2".
        needs.push_back({icon + "_" + std::to_string(level), why + ", level icon"});
        // Levels count from 0, so the highest level plus one is the number of pictures: rows for
        // 0, 1 and 2 give 3. A group seen for the first time starts from zero, and the order of
        // the rows does not matter.
        adornLevels[group] = std::max(adornLevels[group], level + 1);
        // Keeps the icon of the group's first row. A different icon on a later row changes that
        // level's icon path but not the floor folder.
        adornIcon.emplace(group, icon);
    }
    // The floor draws a facility from the picture folder named after its icon.
    for (const auto& [group, levels] : adornLevels) {
        // Asks for every number from 0 to the highest level, even when the table has a gap. The
        // icon lookup cannot miss, because both maps were filled from the same rows.
        for (int level = 0; level < levels; ++level) {
            needs.push_back(
                {"Textures/Scene/" + BaseName(adornIcon[group]) + "/" + std::to_string(level),
                 "Adorn group " + std::to_string(group) + ", floor picture"});
        }
    }
    for (const auto& row : ReadTable("Illness")) {
        const int group = row.at("Group").get<int>();
        const std::string why = "Illness group " + std::to_string(group);
        // Groups are numbered in hundreds and pictures from 0, so group 100 uses bz_0 and group
        // 200 uses bz_1. The division is a whole-number one, so 250 would also give 1.
        needs.push_back({"Textures/Catalogue/Illness/bz_" + std::to_string(group / 100 - 1),
                         why + ", illness icon"});
        needs.push_back(
            {"Textures/Catalogue/Yao/yao_" + std::to_string(row.at("Aspect").get<int>()),
             why + ", medicine by Aspect"});
    }
    for (const auto& row : ReadTable("Employee")) {
        const int group = row.at("Group").get<int>();
        // The same step from hundreds to a number from 0 as for illnesses; head and badge share
        // the index.
        const std::string index = std::to_string(group / 100 - 1);
        needs.push_back({"Textures/Catalogue/EmployeeHeads/head_" + index,
                         "Employee group " + std::to_string(group) + ", head"});
        needs.push_back({"Textures/Catalogue/EmployeeKind/kind_" + index,
                         "Employee group " + std::to_string(group) + ", badge"});
    }
    for (const auto& row : ReadTable("Customer")) {
        // Here the table gives the file name itself, so nothing is worked out from the group.
        needs.push_back(
            {"Textures/Catalogue/Guests/" + row.at("Icon").get<std::string>(),
             "Customer group " + std::to_string(row.at("Group").get<int>()) + ", head"});
    }
    return needs;
}

TEST(AssetPresence, EveryPictureTheDesignTablesAskForExists) {
    const auto needs = TableNeeds();
    // Without this check, a missing or empty set of tables would leave nothing to look for and the
    // test would pass.
    ASSERT_FALSE(needs.empty()) << "no design tables found under " << (kAssets / "Datas");
    std::vector<Need> missing;
    std::set<std::string> seen;
    for (const auto& n : needs) {
        // The insert succeeds only for the first use of a path, so a missing picture is listed
        // once, with the first reason found, and repeats skip the file lookup.
        if (seen.insert(n.path).second && !PictureExists(n.path))
            missing.push_back(n);
    }
    // Everything missing is gathered before the check, so one run names all the gaps.
    EXPECT_TRUE(missing.empty()) << missing.size() << " picture(s) missing under " << kAssets << ":"
                                 << Join(missing);
}

TEST(AssetPresence, FixedPicturesAndSoundsExist) {
    // These names stand in no design table, so the list is kept by hand: a fixed picture that is
    // added or renamed in the game has to be changed here too.
    const std::vector<Need> pictures = {
        {"Textures/Catalogue/Currency/silver", "currency icons"},
        {"Textures/Catalogue/Currency/prestige", "currency icons"},
        {"Textures/Catalogue/Currency/gold", "currency icons"},
        {"Textures/Drops/coin", "coin template"},
        {"Textures/Drops/prestige", "prestige template"},
        {"Textures/Drops/litter_0", "litter"},
        {"Textures/Machine/glass", "drug machine glass"},
        {"Textures/Machine/glass_cover", "drug machine glass cover"},
        {"Textures/Machine/glass_fly", "flying glass"},
        {"Textures/Desk/screen_open", "desk screen, renderer 0"},
        {"Textures/Desk/screen_closed", "desk screen, renderer 1"},
        {"Textures/Floor/hall_bg", "screen 0"},
        {"Textures/Floor/pharmacy_bg", "screen 1"},
        {"Textures/Floor/door_entrance", "entrance"},
        {"Textures/Floor/door_exit", "exit"},
        {"Textures/Floor/spot_queue", "queue spots"},
        {"Textures/Floor/spot_stand", "stand spots"},
        {"Textures/UI/Hud/bubble", "diagnosis bubble"},
        {"Textures/UI/Hud/progress_ring", "publicity progress ring"},
        {"Textures/UI/Loading/bar_fill", "loading bar"},
        {"Textures/UI/Loading/marker", "loading marker"},
        {"Textures/UI/Guide/talk_box", "tutorial speech box"},
        {"Textures/UI/Guide/finger", "tutorial finger"},
        {"Textures/UI/Window/reward_0", "reward icon, acorns"},
        {"Textures/UI/Window/reward_1", "reward icon, prestige"},
        {"Textures/UI/Window/reward_2", "reward icon, gold"},
    };
    std::vector<Need> missing;
    for (const auto& n : pictures) {
        if (!PictureExists(n.path))
            missing.push_back(n);
    }
    // Comic pages are numbered from 1, unlike the levels and table indexes, which start at 0.
    for (int page = 1; page <= 4; ++page) {
        const std::string path = "Textures/Comic/" + std::to_string(page) + "/full";
        if (!PictureExists(path))
            missing.push_back({path, "comic page"});
    }
    // Sounds may be shipped as ogg or wav; one of the two is enough.
    for (const char* sound : {"ui_click", "ui_clickClose", "ui_gold_add", "ui_gem_add", "ui_buy",
                              "ui_publicity", "sfx_daji", "bg_lobby"}) {
        const std::string path = std::string("Audio/") + sound;
        if (!fs::is_regular_file(kAssets / (path + ".ogg")) &&
            !fs::is_regular_file(kAssets / (path + ".wav"))) {
            missing.push_back({path, "sound"});
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " asset(s) missing under " << kAssets << ":"
                                 << Join(missing);
}

// Every text in a skeleton file that names a picture ("Textures/...") must name a shipped one.
void CollectPictureTexts(const nlohmann::json& value, std::vector<std::string>& out) {
    // Walks the document to any depth, because a picture may be named anywhere in it.
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A text that merely mentions the folder further on is not taken for a picture.
        if (text.rfind("Textures/", 0) == 0)
            out.push_back(text);
    } else if (value.is_structured()) {
        // Covers arrays and objects alike. Looping over an object gives its values, so a picture
        // path used as a key is not collected.
        for (const auto& item : value)
            CollectPictureTexts(item, out);
    }
}

TEST(AssetPresence, EveryPictureTheSkeletonsUseExists) {
    const fs::path root = kAssets / "Skeletons";
    // A missing folder is a skip and not a failure. A folder without any JSON files simply passes.
    if (!fs::is_directory(root))
        GTEST_SKIP() << "no skeletons yet";
    std::vector<Need> missing;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string name = fs::relative(entry.path(), kAssets).string();
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(ReadText(entry.path()));
        } catch (const std::exception& e) {
            // A file that does not parse fails the test but does not hide the missing pictures of
            // the files after it.
            ADD_FAILURE() << name << ": " << e.what();
            continue;
        }
        std::vector<std::string> pictures;
        CollectPictureTexts(doc, pictures);
        // Repeats are kept here, so a picture that one file uses twice is listed twice when it is
        // missing.
        for (const auto& picture : pictures) {
            if (!PictureExists(picture))
                missing.push_back({picture, name});
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " picture(s) missing under " << kAssets << ":"
                                 << Join(missing);
}

// ---- a small XML reader, enough to judge our SVG files

struct Element {
    // Elements are kept as a flat list. Nesting is checked during parsing and then forgotten,
    // since the SVG checks do not need it.
    std::string name;
    std::map<std::string, std::string> attrs;
};

// Parses well-formed XML into its elements in document order; returns an error text or "".
std::string ParseXml(const std::string& text, std::vector<Element>& out) {
    // Names of the elements that are open at this point, innermost last. A closing tag must match
    // the last one, and at the end nothing may be left.
    std::vector<std::string> open;
    size_t i = 0;
    // Counts the line breaks before a position, so the first line is 1. It scans from the start
    // each time, which is cheap enough because it is used only for error texts.
    auto lineAt = [&](size_t pos) {
        return "line " +
               std::to_string(
                   1 + std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
    };
    auto isNameChar = [](char c) {
        // The cast matters: passing a negative char to isalnum is undefined, and the bytes of
        // non-ASCII text can be negative.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
               c == '.';
    };
    bool sawRoot = false;
    while (i < text.size()) {
        if (text[i] != '<') {
            // Text between elements is skipped without being kept. Outside the root only white
            // space may stand, so stray words before or after the root are an error.
            if (open.empty() && !std::isspace(static_cast<unsigned char>(text[i])))
                return lineAt(i) + ": text outside the root element";
            ++i;
            continue;
        }
        // Has to come before the test for "<!", which a comment would also match. That branch
        // stops at the first ">", which may lie inside the comment.
        if (text.compare(i, 4, "<!--") == 0) {
            const auto end = text.find("-->", i + 4);
            if (end == std::string::npos)
                return lineAt(i) + ": unclosed comment";
            i = end + 3;
            continue;
        }
        if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            // Covers the XML header and a doctype alike; each is taken to end at the next ">" and
            // its content is not looked at.
            const auto end = text.find('>', i);
            if (end == std::string::npos)
                return lineAt(i) + ": unclosed declaration";
            i = end + 1;
            continue;
        }
        if (text.compare(i, 2, "</") == 0) {
            size_t j = i + 2;
            while (j < text.size() && isNameChar(text[j]))
                ++j;
            const std::string name = text.substr(i + 2, j - i - 2);
            // XML allows white space between the name and the ">" of a closing tag, but nothing
            // else.
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            if (j >= text.size() || text[j] != '>')
                return lineAt(i) + ": bad closing tag </" + name + ">";
            // For "<g><rect/></svg>" the innermost open name is g, so the text reads "</svg> does
            // not close <g>". A closing tag with nothing open gets the word "nothing" in its
            // place.
            if (open.empty() || open.back() != name) {
                return lineAt(i) + ": </" + name + "> does not close <" +
                       (open.empty() ? std::string("nothing") : open.back()) + ">";
            }
            open.pop_back();
            i = j + 1;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && isNameChar(text[j]))
            ++j;
        Element element;
        element.name = text.substr(i + 1, j - i - 1);
        if (element.name.empty())
            return lineAt(i) + ": '<' without an element name";
        // Nothing open although a root was seen means that the root has already been closed, and
        // XML allows only one.
        if (open.empty() && sawRoot)
            return lineAt(i) + ": a second root element <" + element.name + ">";
        bool selfClosing = false;
        // Reads one attribute per round. The loop is left with j on the closing ">" in both cases,
        // which is why the short form "/>" steps over its slash.
        while (true) {
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            if (j >= text.size())
                return lineAt(i) + ": unclosed tag <" + element.name + ">";
            if (text[j] == '>')
                break;
            if (text.compare(j, 2, "/>") == 0) {
                selfClosing = true;
                ++j;
                break;
            }
            size_t k = j;
            while (k < text.size() && isNameChar(text[k]))
                ++k;
            const std::string attr = text.substr(j, k - j);
            // Demands a name, then "=", then a quote, with no space between them. The lengths are
            // tested before the characters, so a tag cut off at the end of the text is not read
            // past.
            if (attr.empty() || k >= text.size() || text[k] != '=' || k + 1 >= text.size() ||
                (text[k + 1] != '"' && text[k + 1] != '\'')) {
                return lineAt(j) + ": bad attribute in <" + element.name + ">";
            }
            const char quote = text[k + 1];
            // Looks for the same kind of quote that opened the value, so the other kind may stand
            // inside it.
            const auto end = text.find(quote, k + 2);
            if (end == std::string::npos)
                return lineAt(j) + ": unclosed attribute value in <" + element.name + ">";
            // The map refuses a second entry under the same name, which is how a repeated
            // attribute is noticed.
            if (!element.attrs.emplace(attr, text.substr(k + 2, end - k - 2)).second) {
                return lineAt(j) + ": attribute " + attr + " given twice in <" + element.name + ">";
            }
            j = end + 1;
        }
        // Set for a root that closes itself as well, which is never pushed on the open list.
        sawRoot = true;
        if (!selfClosing)
            open.push_back(element.name);
        // Added when the tag opens, so a parent comes before its children and the root is first.
        // The element is moved away here, so its name has to be pushed on the open list before
        // this line.
        out.push_back(std::move(element));
        i = j + 1;
    }
    // Names the innermost element left open, not the first one.
    if (!open.empty())
        return "<" + open.back() + "> is never closed";
    if (!sawRoot)
        return "no root element";
    return "";
}

bool ParseNumbers(const std::string& text, std::vector<double>& out) {
    // Commas become spaces, so "0,0,20,10" and "0 0 20 10" read the same, as SVG allows both.
    std::string s = text;
    for (char& c : s) {
        if (c == ',')
            c = ' ';
    }
    std::istringstream in(s);
    double v = 0;
    // Stops at the first thing that is not a number. Numbers are added to the list without
    // clearing it, so callers pass an empty one.
    while (in >> v)
        out.push_back(v);
    // Reaching the end means that the whole text was numbers; "10 x" stops at the x and gives
    // false. An empty text gives true with no numbers, so callers also check how many they got.
    return in.eof();
}

bool ParseLength(std::string text, double& out) {
    // Only the unit px is taken off, so "20px" gives 20 while "100%" is refused because the sign
    // remains. A bare "px" is left alone and then fails as a number.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0)
        text.resize(text.size() - 2);
    std::vector<double> v;
    if (!ParseNumbers(text, v) || v.size() != 1)
        return false;
    out = v[0];
    return true;
}

// What is wrong with one SVG text for our rasteriser; empty when it is fine.
std::vector<std::string> CheckSvg(const std::string& text) {
    std::vector<Element> elements;
    const std::string error = ParseXml(text, elements);
    // Ends here with a single problem, because the checks below need a complete list of elements.
    if (!error.empty())
        return {"not well-formed XML: " + error};
    std::vector<std::string> problems;
    // There is always a first element at this point: a text without a root has already been
    // returned as an error.
    const Element& root = elements.front();
    if (root.name != "svg")
        return {"the root element is <" + root.name + ">, not <svg>"};
    std::vector<double> box;
    const auto vb = root.attrs.find("viewBox");
    // The count is checked before the sizes are read, since a short list has no third or fourth
    // number. The first two numbers, the origin, may have any value.
    if (vb == root.attrs.end() || !ParseNumbers(vb->second, box) || box.size() != 4 ||
        box[2] <= 0 || box[3] <= 0) {
        problems.push_back("the root has no viewBox of four numbers with a positive size");
    } else {
        // The rasteriser sizes the picture by width/height when given: they must agree with the
        // viewBox.
        for (const auto& [attr, want] :
             {std::pair<const char*, double>{"width", box[2]}, {"height", box[3]}}) {
            const auto it = root.attrs.find(attr);
            double v = 0;
            // Both attributes may be left out. When given, they may differ by at most 0.01: a
            // width of 20 against a viewBox width of 10 is reported, and so is a value such as
            // "100%" that is not a plain length.
            if (it != root.attrs.end() &&
                (!ParseLength(it->second, v) || std::abs(v - want) > 0.01)) {
                problems.push_back(std::string(attr) + "=\"" + it->second +
                                   "\" differs from the viewBox size");
            }
        }
    }
    // The pivot is optional. "0.5 0" is accepted because both ends of the range count, while "0.5
    // 2" is reported for its second number.
    if (const auto pivot = root.attrs.find("data-pivot"); pivot != root.attrs.end()) {
        std::vector<double> p;
        if (!ParseNumbers(pivot->second, p) || p.size() != 2 || p[0] < 0 || p[0] > 1 || p[1] < 0 ||
            p[1] > 1) {
            problems.push_back("data-pivot=\"" + pivot->second +
                               "\" is not two fractions between 0 and 1");
        }
    }
    // Names are compared exactly, including case and any prefix, so an element written with a
    // namespace prefix is reported as one that cannot be drawn.
    static const std::set<std::string> kSupported = {
        "svg",  "g",        "path",    "rect", "circle",         "ellipse",
        "line", "polyline", "polygon", "defs", "linearGradient", "radialGradient",
        "stop", "title",    "desc"};
    std::set<std::string> ids;
    // All ids are gathered in a pass of their own, so a shape may refer to a gradient that is
    // defined further down.
    for (const auto& e : elements) {
        if (const auto id = e.attrs.find("id"); id != e.attrs.end())
            ids.insert(id->second);
    }
    for (const auto& e : elements) {
        if (kSupported.count(e.name) == 0)
            problems.push_back("uses <" + e.name + ">, which the game's rasteriser cannot draw");
        if (e.attrs.count("class") != 0)
            problems.push_back("<" + e.name + "> has a class: CSS is not supported");
        for (const auto& [attr, value] : e.attrs) {
            // Looks at every attribute, so fills, strokes and references inside a style value are
            // covered. Only the first reference in a value is examined.
            const auto url = value.find("url(#");
            if (url == std::string::npos)
                continue;
            const auto close = value.find(')', url);
            // The id starts after the five characters "url(#" and ends before the bracket. In
            // "url(#a)" the bracket is at 6, so one character is taken from position 5. Without a
            // closing bracket the rest of the value is taken.
            const std::string id = value.substr(
                url + 5, close == std::string::npos ? std::string::npos : close - url - 5);
            if (ids.count(id) == 0)
                problems.push_back(attr + " of <" + e.name + "> refers to #" + id +
                                   ", which is not defined");
        }
        // In bounding-box units our rasteriser reads bare fractions as pixels: 0..1 must be
        // 0%..100%.
        if ((e.name == "linearGradient" || e.name == "radialGradient") &&
            (e.attrs.count("gradientUnits") == 0 ||
             e.attrs.at("gradientUnits") != "userSpaceOnUse")) {
            // Skipped for gradients in user space, where plain numbers are right. A gradient that
            // names no units falls under this check, because the bounding box is the default in
            // SVG.
            for (const char* attr : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                const auto it = e.attrs.find(attr);
                // A plain "0" passes because it means the same in both readings. "1" is reported
                // and has to be written "100%"; an empty value is reported too, and is tested
                // before its last character is read.
                if (it != e.attrs.end() && it->second != "0" &&
                    (it->second.empty() || it->second.back() != '%')) {
                    problems.push_back(std::string(attr) + "=\"" + it->second + "\" of <" + e.name +
                                       "> must be a percentage");
                }
            }
        }
    }
    return problems;
}

struct SvgCase {
    // Also becomes part of the test's name, so labels must stay different from each other.
    const char* label;
    const char* svg;
    const char* expectedProblem;  // a part of the expected message, or "" when the file is fine
};

class SvgCheckTest : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgCheckTest, JudgesTheFixture) {
    // Uses the same function as the check of the shipped files, so these fixtures prove that it
    // finds what it should and accepts what is fine.
    const auto problems = CheckSvg(GetParam().svg);
    // Held as a string because comparing the bare pointers would not compare the texts.
    const std::string expected = GetParam().expectedProblem;
    if (expected.empty()) {
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        return;
    }
    // Stops the test here, as the message at the end reads the first problem and needs the list to
    // have one.
    ASSERT_FALSE(problems.empty()) << "expected a problem containing \"" << expected << "\"";
    // A fixture can cause more than one problem, so it is enough that one of them contains the
    // expected words.
    bool found = false;
    for (const auto& p : problems)
        found = found || p.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SvgCheckTest,
    ::testing::Values(
        SvgCase{
            "good",
            R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10" data-pivot="0.5 0"><!-- ok --><defs><linearGradient id="a" x1="0%" y1="0" x2="0%" y2="100%"><stop offset="0" stop-color="#fff"/></linearGradient></defs><g transform="translate(1 1)"><rect x="0" y="0" width="5" height="5" fill="url(#a)"/></g></svg>)svg",
            ""},
        SvgCase{
            "user space gradient",
            R"svg(<svg viewBox="0 0 10 10"><defs><radialGradient id="r" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="4"/></defs><circle cx="5" cy="5" r="4" fill="url(#r)"/></svg>)svg",
            ""},
        SvgCase{"text element",
                R"svg(<svg viewBox="0 0 10 10"><text x="1" y="5">hi</text></svg>)svg",
                "uses <text>"},
        SvgCase{
            "use element",
            R"svg(<svg viewBox="0 0 10 10"><defs><rect id="b" width="1" height="1"/></defs><use href="#b"/></svg>)svg",
            "uses <use>"},
        SvgCase{"style block",
                R"svg(<svg viewBox="0 0 10 10"><style>rect{fill:red}</style></svg>)svg",
                "uses <style>"},
        SvgCase{"css class",
                R"svg(<svg viewBox="0 0 10 10"><rect class="x" width="1" height="1"/></svg>)svg",
                "class"},
        SvgCase{"unclosed element",
                R"svg(<svg viewBox="0 0 10 10"><g><rect width="1" height="1"/></svg>)svg",
                "does not close <g>"},
        SvgCase{"unquoted attribute",
                R"svg(<svg viewBox="0 0 10 10"><rect width=1 height="1"/></svg>)svg",
                "bad attribute"},
        SvgCase{"duplicate attribute",
                R"svg(<svg viewBox="0 0 10 10"><rect width="1" width="2"/></svg>)svg",
                "given twice"},
        SvgCase{"wrong root", R"svg(<g viewBox="0 0 10 10"></g>)svg", "not <svg>"},
        SvgCase{"no view box", R"svg(<svg width="10" height="10"></svg>)svg", "viewBox"},
        SvgCase{"size differs from view box",
                R"svg(<svg width="20" height="10" viewBox="0 0 10 10"></svg>)svg",
                "differs from the viewBox"},
        SvgCase{"pivot out of range", R"svg(<svg viewBox="0 0 10 10" data-pivot="0.5 2"></svg>)svg",
                "data-pivot"},
        SvgCase{
            "fraction gradient",
            R"svg(<svg viewBox="0 0 10 10"><defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="1"/></defs></svg>)svg",
            "must be a percentage"},
        SvgCase{
            "undefined reference",
            R"svg(<svg viewBox="0 0 10 10"><rect width="1" height="1" fill="url(#nope)"/></svg>)svg",
            "#nope"}),
    [](const ::testing::TestParamInfo<SvgCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "no view box"
        // becomes "no_view_box". Two labels that differ only in their punctuation would end up
        // with the same name.
        std::string name = param.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

std::vector<fs::path> ShippedSvgs() {
    std::vector<fs::path> files;
    const fs::path root = kAssets / "Textures";
    // Iterating over a missing folder would throw; an empty list lets the caller give a clearer
    // message.
    if (!fs::is_directory(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path());
    }
    // Folders are walked in no fixed order, so sorting keeps the report the same from one machine
    // to the next.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SvgArt, EveryShippedSvgKeepsToTheSupportedSubset) {
    const auto files = ShippedSvgs();
    // An empty list would otherwise pass without a single file having been checked.
    ASSERT_FALSE(files.empty()) << "no SVG files under " << (kAssets / "Textures");
    std::string report;
    for (const auto& file : files) {
        // One text collects the problems of all files, so a single run shows everything there is
        // to repair.
        for (const auto& problem : CheckSvg(ReadText(file)))
            report += "\n  " + fs::relative(file, kAssets).string() + ": " + problem;
    }
    EXPECT_TRUE(report.empty()) << report;
}

TEST(SvgArt, EveryShippedSvgRasterisesAtItsViewBoxSize) {
    std::string report;
    for (const auto& file : ShippedSvgs()) {
        std::vector<Element> elements;
        // A file that cannot be parsed gives no size to compare with. The first half also catches
        // a text without a root, so the list has a first element below.
        if (!ParseXml(ReadText(file), elements).empty() || elements.empty())
            continue;  // reported by the subset test
        std::vector<double> box;
        // Looking up a missing viewBox gives an empty text, which reads as zero numbers and is
        // skipped by the count; the subset test reports such a file.
        if (!ParseNumbers(elements.front().attrs["viewBox"], box) || box.size() != 4)
            continue;
        const std::string name = fs::relative(file, kAssets).string();
        // Loads through the library itself, so this test also catches files that satisfy the rules
        // above but still cannot be drawn.
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (surface == nullptr) {
            report += "\n  " + name + ": does not load: " + IMG_GetError();
            continue;
        }
        // A surface has whole pixels while a viewBox may have fractions, so a difference of up to
        // one pixel is accepted: 10.5 may come out as 10 or 11.
        if (std::abs(surface->w - box[2]) > 1 || std::abs(surface->h - box[3]) > 1) {
            report += "\n  " + name + ": rasterised at " + std::to_string(surface->w) + "x" +
                      std::to_string(surface->h);
        }
        // The surface belongs to the caller and is freed on every path where loading succeeded,
        // including a wrong size.
        SDL_FreeSurface(surface);
    }
    EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
