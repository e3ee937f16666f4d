// JsonUtility: fills a plain object's fields by name from JSON text (the remote level
// table) through the same field visitor that components use. Unknown keys are ignored,
// at every depth, as such readers do; references are not plain data; a value of the wrong kind is
// an error and leaves that field alone.
#pragma once

#include <functional>
#include <string>

#include "engine/reflect/FieldVisitor.h"

class JsonUtility {
public:
    template <class T>
    static bool FromJsonOverwrite(const std::string& text, T& object,
                                  std::string* error = nullptr) {
        return Fill(
            text, [&object](FieldVisitor& v) { object.Visit(v); }, error);
    }
    template <class T>
    static std::string ToJson(T& object) {
        return Write([&object](FieldVisitor& v) { object.Visit(v); });
    }

private:
    static bool Fill(const std::string& text, const std::function<void(FieldVisitor&)>& visit,
                     std::string* error);
    static std::string Write(const std::function<void(FieldVisitor&)>& visit);
};
