#pragma once

// The few entries of ONNX Runtime's C function table (version 13 of its
// interface) that the engine calls, declared by their position in the table and
// their signature as the runtime's C API documentation gives them. The table is
// a record of function pointers, entries only ever appended from one version to
// the next, so a position stays valid in every later runtime.
//
// The handles are opaque: the engine only passes them back to the runtime.

#include <cstddef>
#include <cstdint>

namespace AnalyseNeuronale::ApiOrt {

struct Statut; // OrtStatus
struct Environnement; // OrtEnv
struct OptionsSessionOrt; // OrtSessionOptions
struct Session; // OrtSession
struct InfoType; // OrtTypeInfo
struct InfoTenseur; // OrtTensorTypeAndShapeInfo
struct InfoMemoire; // OrtMemoryInfo
struct Valeur; // OrtValue
struct Metadonnees; // OrtModelMetadata
struct OptionsExecution; // OrtRunOptions

// OrtAllocator: a record whose first member is the interface version; the
// engine frees through the table's AllocatorFree, never through it directly.
struct Allocateur;

// OrtLoggingLevel
enum NiveauJournal : int32_t {
    kJournalVerbeux = 0,
    kJournalInfo = 1,
    kJournalAvertissement = 2,
    kJournalErreur = 3,
    kJournalFatal = 4,
};
// GraphOptimizationLevel: every optimisation.
inline constexpr int32_t kOptimisationComplete = 99;
// ExecutionMode: sequential.
inline constexpr int32_t kExecutionSequentielle = 0;
// OrtAllocatorType and OrtMemType
inline constexpr int32_t kAllocateurArene = 1;
inline constexpr int32_t kMemoireParDefaut = 0;
// ONNXType
inline constexpr int32_t kTypeOnnxTenseur = 1;
// ONNXTensorElementDataType
inline constexpr int32_t kElementFloat = 1;
inline constexpr int32_t kElementInt64 = 7;

// OrtLoggingFunction
using FonctionJournal = void (*)(void *parametre, NiveauJournal gravite, char const *categorie, char const *idJournal,
                                 char const *endroit, char const *message);

// Positions in the table and the signatures of the entries called.
template <std::size_t Position, typename Signature>
struct Entree {
    static constexpr std::size_t position = Position;
    using Type = Signature;
};

using CreateStatus = Entree<0, Statut *(*)(int32_t code, char const *message)>;
using GetErrorCode = Entree<1, int32_t (*)(Statut const *)>;
using GetErrorMessage = Entree<2, char const *(*)(Statut const *)>;
using CreateEnvWithCustomLogger = Entree<4, Statut *(*)(FonctionJournal, void *parametre, NiveauJournal,
                                                        char const *idJournal, Environnement **)>;
using DisableTelemetryEvents = Entree<6, Statut *(*)(Environnement const *)>;
using CreateSession = Entree<7, Statut *(*)(Environnement const *, char const *chemin, OptionsSessionOrt const *,
                                            Session **)>;
using Run = Entree<9, Statut *(*)(Session *, OptionsExecution const *, char const *const *nomsEntrees,
                                  Valeur const *const *entrees, std::size_t nbEntrees,
                                  char const *const *nomsSorties, std::size_t nbSorties, Valeur **sorties)>;
using CreateSessionOptions = Entree<10, Statut *(*)(OptionsSessionOrt **)>;
using SetSessionExecutionMode = Entree<13, Statut *(*)(OptionsSessionOrt *, int32_t)>;
using DisableMemPattern = Entree<17, Statut *(*)(OptionsSessionOrt *)>;
using DisableCpuMemArena = Entree<19, Statut *(*)(OptionsSessionOrt *)>;
using SetSessionGraphOptimizationLevel = Entree<23, Statut *(*)(OptionsSessionOrt *, int32_t)>;
using SetIntraOpNumThreads = Entree<24, Statut *(*)(OptionsSessionOrt *, int)>;
using SetInterOpNumThreads = Entree<25, Statut *(*)(OptionsSessionOrt *, int)>;
using SessionGetInputCount = Entree<30, Statut *(*)(Session const *, std::size_t *)>;
using SessionGetOutputCount = Entree<31, Statut *(*)(Session const *, std::size_t *)>;
using SessionGetInputTypeInfo = Entree<33, Statut *(*)(Session const *, std::size_t, InfoType **)>;
using SessionGetOutputTypeInfo = Entree<34, Statut *(*)(Session const *, std::size_t, InfoType **)>;
using SessionGetInputName = Entree<36, Statut *(*)(Session const *, std::size_t, Allocateur *, char **)>;
using SessionGetOutputName = Entree<37, Statut *(*)(Session const *, std::size_t, Allocateur *, char **)>;
using CreateTensorWithDataAsOrtValue =
    Entree<49, Statut *(*)(InfoMemoire const *, void *donnees, std::size_t octets, int64_t const *forme,
                           std::size_t rang, int32_t typeElement, Valeur **)>;
using IsTensor = Entree<50, Statut *(*)(Valeur const *, int *)>;
using GetTensorMutableData = Entree<51, Statut *(*)(Valeur *, void **)>;
using CastTypeInfoToTensorInfo = Entree<55, Statut *(*)(InfoType const *, InfoTenseur const **)>;
using GetOnnxTypeFromTypeInfo = Entree<56, Statut *(*)(InfoType const *, int32_t *)>;
using GetTensorElementType = Entree<60, Statut *(*)(InfoTenseur const *, int32_t *)>;
using GetDimensionsCount = Entree<61, Statut *(*)(InfoTenseur const *, std::size_t *)>;
using GetDimensions = Entree<62, Statut *(*)(InfoTenseur const *, int64_t *, std::size_t)>;
using GetTensorTypeAndShape = Entree<65, Statut *(*)(Valeur const *, InfoTenseur **)>;
using CreateCpuMemoryInfo = Entree<69, Statut *(*)(int32_t typeAllocateur, int32_t typeMemoire, InfoMemoire **)>;
using AllocatorFree = Entree<76, Statut *(*)(Allocateur *, void *)>;
using GetAllocatorWithDefaultOptions = Entree<78, Statut *(*)(Allocateur **)>;
using ReleaseEnv = Entree<92, void (*)(Environnement *)>;
using ReleaseStatus = Entree<93, void (*)(Statut *)>;
using ReleaseMemoryInfo = Entree<94, void (*)(InfoMemoire *)>;
using ReleaseSession = Entree<95, void (*)(Session *)>;
using ReleaseValue = Entree<96, void (*)(Valeur *)>;
using ReleaseTypeInfo = Entree<98, void (*)(InfoType *)>;
using ReleaseTensorTypeAndShapeInfo = Entree<99, void (*)(InfoTenseur *)>;
using ReleaseSessionOptions = Entree<100, void (*)(OptionsSessionOrt *)>;
using SessionGetModelMetadata = Entree<111, Statut *(*)(Session const *, Metadonnees **)>;
using ModelMetadataLookupCustomMetadataMap =
    Entree<116, Statut *(*)(Metadonnees const *, Allocateur *, char const *cle, char **valeur)>;
using ReleaseModelMetadata = Entree<118, void (*)(Metadonnees *)>;

// The entry of a table, as its documented signature.
template <typename E>
typename E::Type Fonction(void const *table)
{
    using Generique = void (*)();
    Generique const brute = static_cast<Generique const *>(table)[E::position];
    return reinterpret_cast<typename E::Type>(brute);
}

} // namespace AnalyseNeuronale::ApiOrt
