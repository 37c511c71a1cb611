#pragma once

// Lets a record header declare `static const engine::JsonFields<Record>& Fields();` without
// pulling in the JSON library; only the .cpp that builds the list includes JsonFields.h.
namespace engine {

template <class Record>
class JsonFields;

}  // namespace engine
