/*
 * Supplies one small skeleton as JSON text and a helper that parses it, so that the tests share
 * the same numbers. Some tests write the text into asset files, some search it for exact pieces to
 * replace, and some use the parsed data, so a change of spacing, key order or value here can break
 * them. The arm's bone rests at (20, 80): its offset (20, 30) added to the body's (0, 50).
 */
#pragma once

#include <memory>
#include <string>

#include "engine/skeletal/SkeletonLoader.h"

// A tiny figure: a body on the root, an arm on the body, and an eye that blinks.
inline const char* kFixtureSkeletonJson = R"({
  "size": {"width": 100, "height": 150},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 50},
    {"name": "arm", "parent": "body", "x": 20, "y": 30}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#FF000080"},
    {"name": "eye", "bone": "body", "attachment": "open"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"image": "Fig/body", "width": 60, "height": 80}},
      "arm": {"arm": {"image": "Fig/arm", "x": 10, "width": 20, "height": 8}},
      "eye": {"open": {"image": "Fig/eye_open", "y": 20, "width": 10, "height": 10},
              "closed": {"image": "Fig/eye_closed", "y": 20, "width": 10, "height": 4}}
    },
    "fancy": {
      "body": {"body": {"image": "Fig/fancy_body", "width": 64, "height": 84}}
    }
  },
  "animations": {
    "wave": {"duration": 1, "bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "step": {"duration": 1, "bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0, "curve": "stepped"}, {"time": 0.5, "angle": 90}]}}},
    "jump": {"duration": 2, "bones": {"body": {"translate": [
      {"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 100}]}}},
    "blink": {"duration": 0.5, "slots": {"eye": {"attachment": [
      {"time": 0, "name": "closed"}, {"time": 0.25, "name": "open"}]}}},
    "fade": {"duration": 1, "slots": {"body": {"color": [
      {"time": 0, "color": "#FFFFFF00"}, {"time": 1, "color": "#FFFFFFFF"}]}}},
    "grow": {"duration": 1, "bones": {"body": {"scale": [
      {"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 3}]}}}
  }
})";

// The second argument is only a label that starts error messages, as in: fixture.json: no skin
// "party". Each call parses the text again and hands out read-only data.
inline std::shared_ptr<const engine::SkeletonData> LoadFixtureSkeleton() {
    return engine::SkeletonLoader::Parse(kFixtureSkeletonJson, "fixture.json");
}
