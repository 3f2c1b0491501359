#pragma once
// The whole project model as JSON, keyed by the model's own field names.
#include <string>

class JsonWriter;
class TKelvista;
struct TPsyState;

/// Writes a moist-air state as an object of its fifteen fields.
void WritePsyStateJson(JsonWriter& json, const TPsyState& state);

/// Writes every field of the project as keys of the object that is open in
/// `json` (callers may add keys of their own before or after).
void WriteModelFields(JsonWriter& json, const TKelvista& project);

/// The project as one JSON object.
std::string ModelJson(const TKelvista& project);
