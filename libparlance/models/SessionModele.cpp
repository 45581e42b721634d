#include "libparlance/models/SessionModele.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QString>

#include "libparlance/models/ApiOnnxRuntime_p.h"

#include "libparlance/models/ConstantesNeuronales.h"

Q_DECLARE_LOGGING_CATEGORY(lcONNX)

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

namespace {

using namespace ApiOrt;

// The runtime's own messages go to the library's logging category.
void JournalRuntime(void *, NiveauJournal gravite, char const *categorie, char const *, char const *endroit,
                    char const *message)
{
    char const *const texte = message != nullptr ? message : "";
    char const *const ou = endroit != nullptr ? endroit : "";
    char const *const quoi = categorie != nullptr ? categorie : "";
    if (gravite >= kJournalErreur)
        qCCritical(lcONNX, "%s [%s] %s", quoi, ou, texte);
    else if (gravite == kJournalAvertissement)
        qCWarning(lcONNX, "%s [%s] %s", quoi, ou, texte);
    else
        qCInfo(lcONNX, "%s [%s] %s", quoi, ou, texte);
}

std::string TexteForme(std::vector<int64_t> const &forme)
{
    std::string texte = "[";
    for (std::size_t i = 0; i < forme.size(); ++i) {
        if (i > 0)
            texte += ", ";
        texte += std::to_string(forme[i]);
    }
    return texte + "]";
}

// A session over the runtime's function table. The handles are released in the
// reverse order of their making: metadata, names, session, options, environment.
class SessionONNXRuntime final : public SessionModele {
public:
    explicit SessionONNXRuntime(void const *t) : table(t) {}
    ~SessionONNXRuntime() override;

    void Ouvre(UniChemin const &chemin, OptionsSession const &options);

    std::vector<DescriptionTenseur> Entrees() override { return entrees; }
    std::vector<DescriptionTenseur> Sorties() override { return sorties; }
    std::optional<std::string> Metadonnee(std::string const &cle) override;
    void Execute(std::vector<TenseurEntree> const &valeurs, std::vector<TenseurSortie> const &resultats) override;

private:
    template <typename E>
    typename E::Type F() const
    {
        return Fonction<E>(table);
    }
    // Throws the status's message and code when the call failed.
    void Verifie(Statut *statut) const;
    std::string ChaineAllouee(char *valeur) const;
    std::vector<int64_t> FormeDe(InfoTenseur const *info) const;
    DescriptionTenseur Decris(bool entree, std::size_t index) const;

    void const *table;
    Environnement *environnement = nullptr;
    OptionsSessionOrt *optionsOrt = nullptr;
    Session *session = nullptr;
    Allocateur *allocateur = nullptr;
    Metadonnees *metadonnees = nullptr;
    std::vector<DescriptionTenseur> entrees;
    std::vector<DescriptionTenseur> sorties;
    std::vector<char const *> nomsEntrees;
    std::vector<char const *> nomsSorties;
};

SessionONNXRuntime::~SessionONNXRuntime()
{
    if (metadonnees != nullptr)
        F<ReleaseModelMetadata>()(metadonnees);
    // The names are copies of ours: the runtime's were freed when read.
    if (session != nullptr)
        F<ReleaseSession>()(session);
    if (optionsOrt != nullptr)
        F<ReleaseSessionOptions>()(optionsOrt);
    if (environnement != nullptr)
        F<ReleaseEnv>()(environnement);
}

void SessionONNXRuntime::Verifie(Statut *statut) const
{
    if (statut == nullptr)
        return;
    char const *const message = F<GetErrorMessage>()(statut);
    std::string texte = message != nullptr ? message : "";
    int32_t const code = F<GetErrorCode>()(statut);
    F<ReleaseStatus>()(statut);
    if (texte.empty())
        texte = "ONNX Runtime failed with code " + std::to_string(code);
    qCWarning(lcONNX, "%s", texte.c_str());
    throw Ort::Exception(std::move(texte), static_cast<Ort::OrtErrorCode>(code));
}

std::string SessionONNXRuntime::ChaineAllouee(char *valeur) const
{
    if (valeur == nullptr)
        return {};
    std::string copie(valeur);
    Verifie(F<AllocatorFree>()(allocateur, valeur));
    return copie;
}

std::vector<int64_t> SessionONNXRuntime::FormeDe(InfoTenseur const *info) const
{
    std::size_t rang = 0;
    Verifie(F<GetDimensionsCount>()(info, &rang));
    // More dimensions than any model of the engine has is refused before reading them.
    if (rang > 8)
        throw Ort::Exception("A tensor of the model has " + std::to_string(rang) + " dimensions",
                             Ort::ORT_INVALID_GRAPH);
    std::vector<int64_t> forme(rang, 0);
    if (rang > 0)
        Verifie(F<GetDimensions>()(info, forme.data(), rang));
    for (int64_t &d : forme)
        if (d < 0)
            d = -1; // a free dimension, named or not
    return forme;
}

DescriptionTenseur SessionONNXRuntime::Decris(bool entree, std::size_t index) const
{
    DescriptionTenseur description;
    char *nom = nullptr;
    Verifie(entree ? F<SessionGetInputName>()(session, index, allocateur, &nom)
                   : F<SessionGetOutputName>()(session, index, allocateur, &nom));
    description.nom = ChaineAllouee(nom);
    InfoType *info = nullptr;
    Verifie(entree ? F<SessionGetInputTypeInfo>()(session, index, &info)
                   : F<SessionGetOutputTypeInfo>()(session, index, &info));
    std::unique_ptr<InfoType, ReleaseTypeInfo::Type> garde(info, F<ReleaseTypeInfo>());
    int32_t genre = 0;
    Verifie(F<GetOnnxTypeFromTypeInfo>()(info, &genre));
    InfoTenseur const *tenseur = nullptr;
    if (genre == kTypeOnnxTenseur)
        Verifie(F<CastTypeInfoToTensorInfo>()(info, &tenseur));
    if (tenseur == nullptr)
        throw Ort::Exception("The model's " + std::string(entree ? "input" : "output") + " \"" + description.nom +
                                 "\" is not a tensor",
                             Ort::ORT_INVALID_GRAPH);
    int32_t element = 0;
    Verifie(F<GetTensorElementType>()(tenseur, &element));
    if (!entree && element != kElementFloat)
        throw Ort::Exception("The model's output \"" + description.nom + "\" is not of float type",
                             Ort::ORT_INVALID_GRAPH);
    description.forme = FormeDe(tenseur);
    return description;
}

void SessionONNXRuntime::Ouvre(UniChemin const &chemin, OptionsSession const &options)
{
    Verifie(F<CreateEnvWithCustomLogger>()(JournalRuntime, nullptr, kJournalAvertissement, "onnx_brenmar",
                                          &environnement));
    Verifie(F<DisableTelemetryEvents>()(environnement));
    Verifie(F<CreateSessionOptions>()(&optionsOrt));
    Verifie(F<SetSessionGraphOptimizationLevel>()(optionsOrt, kOptimisationComplete));
    Verifie(F<DisableCpuMemArena>()(optionsOrt));
    Verifie(F<DisableMemPattern>()(optionsOrt));
    Verifie(F<SetSessionExecutionMode>()(optionsOrt, kExecutionSequentielle));
    int const nbFils = std::max(1, options.nbFils);
    Verifie(F<SetIntraOpNumThreads>()(optionsOrt, nbFils));
    Verifie(F<SetInterOpNumThreads>()(optionsOrt, nbFils));
    // The runtime's paths are narrow strings on this platform, in the file
    // system's encoding (UTF-8).
    QByteArray const cheminNatif = QFile::encodeName(QString(chemin));
    Verifie(F<CreateSession>()(environnement, cheminNatif.constData(), optionsOrt, &session));
    Verifie(F<GetAllocatorWithDefaultOptions>()(&allocateur));

    std::size_t nb = 0;
    Verifie(F<SessionGetInputCount>()(session, &nb));
    for (std::size_t i = 0; i < nb; ++i)
        entrees.push_back(Decris(true, i));
    Verifie(F<SessionGetOutputCount>()(session, &nb));
    for (std::size_t i = 0; i < nb; ++i)
        sorties.push_back(Decris(false, i));
    for (DescriptionTenseur const &e : entrees)
        nomsEntrees.push_back(e.nom.c_str());
    for (DescriptionTenseur const &s : sorties)
        nomsSorties.push_back(s.nom.c_str());
    Verifie(F<SessionGetModelMetadata>()(session, &metadonnees));
}

std::optional<std::string> SessionONNXRuntime::Metadonnee(std::string const &cle)
{
    char *valeur = nullptr;
    Verifie(F<ModelMetadataLookupCustomMetadataMap>()(metadonnees, allocateur, cle.c_str(), &valeur));
    if (valeur == nullptr)
        return std::nullopt;
    return ChaineAllouee(valeur);
}

void SessionONNXRuntime::Execute(std::vector<TenseurEntree> const &valeurs, std::vector<TenseurSortie> const &resultats)
{
    if (valeurs.size() != entrees.size() || resultats.size() != sorties.size())
        throw Ort::Exception("A run needs " + std::to_string(entrees.size()) + " inputs and " +
                                 std::to_string(sorties.size()) + " outputs",
                             Ort::ORT_INVALID_ARGUMENT);
    auto const liberation = F<ReleaseValue>();
    // Every value made here is released when the run ends, whatever happens.
    struct Valeurs {
        ReleaseValue::Type liberation;
        std::vector<Valeur *> liste;
        ~Valeurs()
        {
            for (Valeur *v : liste)
                if (v != nullptr)
                    liberation(v);
        }
    };
    Valeurs valeursEntree{liberation, {}};
    Valeurs valeursSortie{liberation, std::vector<Valeur *>(sorties.size(), nullptr)};
    {
        InfoMemoire *memoire = nullptr;
        Verifie(F<CreateCpuMemoryInfo>()(kAllocateurArene, kMemoireParDefaut, &memoire));
        std::unique_ptr<InfoMemoire, ReleaseMemoryInfo::Type> garde(memoire, F<ReleaseMemoryInfo>());
        for (TenseurEntree const &v : valeurs) {
            std::size_t const taille = v.type == TypeElementTenseur::Float ? sizeof(float) : sizeof(int64_t);
            Valeur *valeur = nullptr;
            // The runtime reads the caller's buffer in place and never writes to an input.
            Verifie(F<CreateTensorWithDataAsOrtValue>()(memoire, const_cast<void *>(v.donnees),
                                                        NbElements(v.forme) * taille, v.forme.data(), v.forme.size(),
                                                        static_cast<int32_t>(v.type), &valeur));
            valeursEntree.liste.push_back(valeur);
            int estTenseur = 0;
            Verifie(F<IsTensor>()(valeur, &estTenseur));
            if (estTenseur == 0)
                throw Ort::Exception("An input of the run is not a tensor", Ort::ORT_RUNTIME_EXCEPTION);
        }
    }
    Verifie(F<Run>()(session, nullptr, nomsEntrees.data(),
                     const_cast<Valeur const *const *>(valeursEntree.liste.data()), valeursEntree.liste.size(),
                     nomsSorties.data(), nomsSorties.size(), valeursSortie.liste.data()));
    for (std::size_t i = 0; i < sorties.size(); ++i) {
        Valeur *const valeur = valeursSortie.liste[i];
        int estTenseur = 0;
        if (valeur != nullptr)
            Verifie(F<IsTensor>()(valeur, &estTenseur));
        if (estTenseur == 0)
            throw Ort::Exception("The model's output \"" + sorties[i].nom + "\" is not a tensor",
                                 Ort::ORT_RUNTIME_EXCEPTION);
        InfoTenseur *info = nullptr;
        Verifie(F<GetTensorTypeAndShape>()(valeur, &info));
        std::unique_ptr<InfoTenseur, ReleaseTensorTypeAndShapeInfo::Type> garde(info,
                                                                                F<ReleaseTensorTypeAndShapeInfo>());
        int32_t element = 0;
        Verifie(F<GetTensorElementType>()(info, &element));
        std::vector<int64_t> const forme = FormeDe(info);
        // The answer is copied only when it is exactly what the caller's buffer holds.
        if (element != kElementFloat || forme != resultats[i].forme)
            throw Ort::Exception("The model's output \"" + sorties[i].nom + "\" came with the shape " +
                                     TexteForme(forme) + " instead of " + TexteForme(resultats[i].forme),
                                 Ort::ORT_RUNTIME_EXCEPTION);
        std::size_t const n = NbElements(forme);
        if (n == 0)
            continue;
        void *donnees = nullptr;
        Verifie(F<GetTensorMutableData>()(valeur, &donnees));
        if (donnees == nullptr || resultats[i].donnees == nullptr)
            throw Ort::Exception("The model's output \"" + sorties[i].nom + "\" has no data",
                                 Ort::ORT_RUNTIME_EXCEPTION);
        std::memcpy(resultats[i].donnees, donnees, n * sizeof(float));
    }
}

} // namespace

std::unique_ptr<SessionModele> OuvreSessionONNXRuntime(UniChemin const &chemin, OptionsSession const &options)
{
    void const *const table = DonneInterfaceONNX();
    if (table == nullptr)
        throw Ort::Exception("ONNX Runtime is not available: no library offering version 13 of its interface was "
                             "found (see QUORVEL_ONNXRUNTIME)",
                             Ort::ORT_FAIL);
    // On failure the partly opened session releases what it holds.
    auto session = std::make_unique<SessionONNXRuntime>(table);
    session->Ouvre(chemin, options);
    return session;
}

} // namespace AnalyseNeuronale
