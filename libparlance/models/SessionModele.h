#pragma once

// What the ONNX interpreter asks of a model runtime: open a model file, list its
// inputs and outputs with their declared shapes, look up its metadata, and run
// it once over buffers the caller owns. Batching, padding, sizing and the
// reading of the heads stay in the interpreter; a session only runs.
//
// Every operation of a session reports a failure by throwing Ort::Exception with
// the runtime's message and code.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/ExceptionOrt.h"

namespace AnalyseNeuronale {

// The runtime's element types that the interpreter sends.
enum class TypeElementTenseur : int32_t {
    Float = 1,
    Int64 = 7,
};

// An input or output as the model declares it: its name (UTF-8) and its shape,
// -1 for a dimension the model leaves free.
struct DescriptionTenseur {
    std::string nom;
    std::vector<int64_t> forme;
};

// One input of a run: a buffer of the caller's, row-major, of the given shape.
struct TenseurEntree {
    TypeElementTenseur type = TypeElementTenseur::Int64;
    void const *donnees = nullptr;
    std::vector<int64_t> forme;
};

// One output of a run: a float buffer of the caller's that the run fills; the
// model's answer must have exactly this shape.
struct TenseurSortie {
    float *donnees = nullptr;
    std::vector<int64_t> forme;
};

// The number of elements of a shape (0 when a dimension is not positive).
LIBPARLANCE_EXPORT std::size_t NbElements(std::vector<int64_t> const &forme);

struct OptionsSession {
    // Threads of the runtime's pools; a run itself is sequential.
    int nbFils = 1;
};

class LIBPARLANCE_EXPORT SessionModele {
public:
    SessionModele() = default;
    SessionModele(SessionModele const &) = delete;
    SessionModele &operator=(SessionModele const &) = delete;
    // Releases the runtime's handles, the metadata first and the environment last.
    virtual ~SessionModele();

    // In the model's order.
    virtual std::vector<DescriptionTenseur> Entrees() = 0;
    virtual std::vector<DescriptionTenseur> Sorties() = 0;
    // A custom metadata value of the model, absent when the key is.
    virtual std::optional<std::string> Metadonnee(std::string const &cle) = 0;
    // One run: one input per model input and one output buffer per model output,
    // each in the model's order.
    virtual void Execute(std::vector<TenseurEntree> const &entrees, std::vector<TenseurSortie> const &sorties) = 0;
};

// Opens a model file; throws Ort::Exception when the runtime cannot.
using OuvreurSession =
    std::function<std::unique_ptr<SessionModele>(UniChemin const &chemin, OptionsSession const &options)>;

// Sessions of the ONNX Runtime the library loaded. Without that runtime, or
// without the version of its interface the engine speaks, it throws
// Ort::Exception.
LIBPARLANCE_EXPORT std::unique_ptr<SessionModele> OuvreSessionONNXRuntime(UniChemin const &chemin,
                                                                          OptionsSession const &options);

} // namespace AnalyseNeuronale
