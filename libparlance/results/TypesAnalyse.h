#pragma once

// Enumerations of the analysis results that the engine's value records store: the
// kinds of error, the underline styles and the mask of marker types. The analysis
// results define their values; the records only carry them, as 32-bit integers.

#include <cstdint>

namespace correcteur::analyse {

enum class TypeErreur : int32_t {};
enum class TypeSoulignement : int32_t {};
enum class MasqueTypeMarqueur : uint32_t {};

} // namespace correcteur::analyse
