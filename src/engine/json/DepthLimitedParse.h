#pragma once
// Include only where nlohmann/json.hpp is needed anyway: the parser is a template over it.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

#include "engine/json/JsonDepth.h"

namespace engine {

// Text nested deeper than kMaxJsonDepth; what() is JsonTooDeepProblem's sentence.
class JsonTooDeep : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

struct PastTheLimit {};

// nlohmann's own value builder, counting the nesting as it opens arrays and objects: far deeper
// text stops at the first level past the limit, without a pass of its own over the text.
template <class Json>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    explicit DepthLimitedBuilder(Json& result) : Base(result, true) {}

    bool start_object(std::size_t size) {
        Deeper();
        return Base::start_object(size);
    }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t size) {
        Deeper();
        return Base::start_array(size);
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

  private:
    void Deeper() {
        if (++depth_ > kMaxJsonDepth)
            throw PastTheLimit{};
    }
    int depth_ = 0;
};

}  // namespace json_detail

// Json::parse(text), refusing text nested deeper than kMaxJsonDepth with JsonTooDeep (printing,
// comparing or walking such a value would recurse once per level). Malformed text throws the
// library's parse_error as Json::parse does.
template <class Json>
Json ParseDepthLimited(std::string_view text) {
    Json result;
    json_detail::DepthLimitedBuilder<Json> builder(result);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const json_detail::PastTheLimit&) {
        // Only a refused text pays for the scan that finds the byte.
        throw JsonTooDeep(JsonTooDeepProblem(JsonTooDeepAt(text).value_or(text.size())));
    }
    return result;
}

}  // namespace engine
