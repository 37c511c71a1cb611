#pragma once

#include <optional>
#include <string>

namespace frontend {

// A shared library opened at run time, into a scope of its own: its dependencies stay out of the
// process's global symbol scope, which every later library load (the GL driver's, the largest)
// searches symbol by symbol, and a run that never needs it never maps it. Kept open for the
// process (threads of the library may still run at its end).
class SharedLibrary {
  public:
    // Opens `name` (a soname); false with `error` naming the library and why.
    bool Open(const char* name, std::string& error);

    // Points `out` at the function `symbol`; false (the first missing one said in `error`)
    // when the library has none.
    template <class Function>
    bool Find(const char* symbol, Function& out, std::string& error) const {
        out = reinterpret_cast<Function>(Symbol(symbol, error));
        return out != nullptr;
    }

    // The function table `load` fills (failing with its reason in `error`), made once for the
    // process on the first call from any thread; null with the reason when it failed.
    template <class Table>
    static const Table* LoadOnce(Table (*load)(std::string& error), std::string& error) {
        struct Loaded {
            std::string failure;
            std::optional<Table> table;
        };
        static const Loaded loaded = [load] {
            Loaded l;
            Table table = load(l.failure);
            if (l.failure.empty())
                l.table = table;
            return l;
        }();
        if (!loaded.table)
            error = loaded.failure;
        return loaded.table ? &*loaded.table : nullptr;
    }

  private:
    void* Symbol(const char* symbol, std::string& error) const;

    void* handle_ = nullptr;
    std::string name_;
};

}  // namespace frontend
