#include "libparlance/models/SessionModele.h"

#include <utility>

#include "libparlance/models/ConstantesNeuronales.h"

namespace Ort {

Exception::Exception(std::string m, OrtErrorCode c) : message(std::move(m)), code(c) {}

Exception::~Exception() = default;

} // namespace Ort

namespace AnalyseNeuronale {

SessionModele::~SessionModele() = default;

std::size_t NbElements(std::vector<int64_t> const &forme)
{
    std::size_t n = 1;
    for (int64_t d : forme) {
        if (d <= 0)
            return 0;
        n *= static_cast<std::size_t>(d);
    }
    return n;
}

std::unique_ptr<SessionModele> OuvreSessionONNXRuntime(UniChemin const &, OptionsSession const &)
{
    if (!InterfaceONNXEstInitialise())
        throw Ort::Exception("ONNX Runtime is not available: no library offering version 13 of its interface was "
                             "found (see QUORVEL_ONNXRUNTIME)",
                             Ort::ORT_FAIL);
    // The sessions over the runtime's function table are not part of this build.
    throw Ort::Exception("This build cannot run ONNX models yet", Ort::ORT_NOT_IMPLEMENTED);
}

} // namespace AnalyseNeuronale
