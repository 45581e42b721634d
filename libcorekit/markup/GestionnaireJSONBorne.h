#pragma once

// A RapidJSON reader handler that forwards the parser's events to a document
// and refuses nesting deeper than profondeurMax, so that no later recursive walk
// of the value (writers, deep copies) can overflow. Used with the iterative
// parser, which keeps the call stack flat while it reads.

#include "libcorekit/markup/RapidJSONConfig.h"

#include <cstdint>

#include <rapidjson/document.h>

struct GestionnaireJSONBorne {
    rapidjson::Document &document;
    unsigned profondeurMax;
    unsigned profondeur = 0;

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned i) { return document.Uint(i); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t i) { return document.Uint64(i); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(char const *s, rapidjson::SizeType n, bool copie) { return document.RawNumber(s, n, copie); }
    bool String(char const *s, rapidjson::SizeType n, bool copie) { return document.String(s, n, copie); }
    bool Key(char const *s, rapidjson::SizeType n, bool copie) { return document.Key(s, n, copie); }
    bool StartObject() { return ++profondeur <= profondeurMax && document.StartObject(); }
    bool EndObject(rapidjson::SizeType n)
    {
        --profondeur;
        return document.EndObject(n);
    }
    bool StartArray() { return ++profondeur <= profondeurMax && document.StartArray(); }
    bool EndArray(rapidjson::SizeType n)
    {
        --profondeur;
        return document.EndArray(n);
    }
};
