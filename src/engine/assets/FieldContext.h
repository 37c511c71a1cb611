#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// Where a scene or template field is being read: names it in errors and collects object
// references, which resolve once the whole file is built.
class FieldContext {
  public:
    using Resolve = std::function<void(const std::string& path, std::function<void(GameObject*)>,
                                       const std::string& where)>;

    FieldContext(std::string where, Resolve resolve)
        : where_(std::move(where)), resolve_(std::move(resolve)) {}

    const std::string& where() const { return where_; }
    [[noreturn]] void Fail(const std::string& problem) const;
    // `assign` gets the object at `path` (relative to the file's roots); an empty path is null.
    void ResolveLater(const std::string& path, std::function<void(GameObject*)> assign) const {
        resolve_(path, std::move(assign), where_);
    }

  private:
    std::string where_;
    Resolve resolve_;
};

}  // namespace engine
