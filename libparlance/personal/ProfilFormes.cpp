// The forms in which silenced words leave and enter the profile: the JSON
// document, the binary list of earlier versions, the merges of two copies of a
// document, and the import of older profile files.

#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/lexicon/Jetoniseur.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libparlance/constants/NomsFichiersDonnees.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/personal/ProfilImpl.h"

namespace {

using json = nlohmann::json;

constexpr int32_t kVersionListeBinaire = 1;
constexpr char const *kCleMotsTus = "motsTus";
constexpr char const *kCleVersion = "version";
constexpr char const *kCleFragment = "fragment";

UniChaine DeUTF8(std::string const &texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// The deepest nesting a profile document may have. Its own members nest three
// levels, but the members it does not know are kept and written back by the
// library's writer, which recurses once per level: a deeper document is refused
// as the library refuses a malformed one, before a rewrite or a merge can
// exhaust the stack.
constexpr std::size_t kProfondeurMax = 512;

json LisDocument(nbk::FluxEntree &flux)
{
    json document = LisDocumentNLjson(flux);
    // An explicit stack: recursion is what the check guards against.
    std::vector<std::pair<json const *, std::size_t>> aVoir{{&document, 1}};
    while (!aVoir.empty()) {
        auto const [valeur, profondeur] = aVoir.back();
        aVoir.pop_back();
        if (!valeur->is_structured())
            continue;
        if (profondeur > kProfondeurMax)
            throw json::parse_error::create(101, std::size_t(0), "document nested deeper than 512 levels", nullptr);
        for (json const &enfant : *valeur)
            aVoir.emplace_back(&enfant, profondeur + 1);
    }
    return document;
}

// The fragments of a document's list of entries (null: none). Each entry must be
// an object with a string "fragment": the library's type error otherwise.
std::set<std::string> FragmentsDe(json const &liste)
{
    std::set<std::string> fragments;
    if (liste.is_null())
        return fragments;
    for (json const &entree : liste)
        fragments.insert(entree.at(kCleFragment).get<std::string>());
    return fragments;
}

// A present "version" that is not valid; a version that is not a string is the
// library's type error.
bool VersionPresenteInvalide(json const &document)
{
    if (!document.is_object() || !document.contains(kCleVersion))
        return false;
    return !ProfilImpl::EstVersionProfilValide(DeUTF8(document.at(kCleVersion).get<std::string>()));
}

// Picks the kept document: the first when its version is strictly more recent,
// else the second. Both must have a string "version".
bool PremierEstGarde(json const &premier, json const &second)
{
    return ProfilImpl::EstVersionPlusRecente(DeUTF8(premier.at(kCleVersion).get<std::string>()),
                                             DeUTF8(second.at(kCleVersion).get<std::string>()));
}

// A string of the binary list, its length checked against what the stream still
// holds before anything is allocated.
UniChaine LisChaineListe(nbk::FluxEntree &entree)
{
    uint64_t longueur = 0;
    nbk::SerialiseurVarElias::Lis(entree, &longueur);
    uint64_t const position = entree.DonnePosition();
    uint64_t const taille = entree.Taille();
    if (position > taille || longueur > taille - position)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"ignored-words string beyond the end"));
    std::string octets(longueur, '\0');
    if (longueur != 0 && entree.Donne(longueur, reinterpret_cast<unsigned char *>(octets.data())) != longueur)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"ignored-words string cut short"));
    return DeUTF8(octets);
}

} // namespace

// ---- Versions ----

bool ProfilImpl::EstVersionProfilValide(UniChaine const &version)
{
    try {
        std::vector<UniChaine> const parties = UniChaineJetonise(version, u'.', true, false);
        return parties.size() == 2 && parties[0].DonneEntier() < 2;
    } catch (...) {
        return false;
    }
}

bool ProfilImpl::EstVersionPlusRecente(UniChaine const &premiere, UniChaine const &seconde)
{
    try {
        std::vector<UniChaine> const a = UniChaineJetonise(premiere, u'.', true, false);
        std::vector<UniChaine> const b = UniChaineJetonise(seconde, u'.', true, false);
        if (a.size() != 2 || b.size() != 2)
            return false;
        int const majeureA = a[0].DonneEntier();
        int const majeureB = b[0].DonneEntier();
        if (majeureA != majeureB)
            return majeureA > majeureB;
        return a[1].DonneEntier() > b[1].DonneEntier();
    } catch (...) {
        return false;
    }
}

// ---- Binary list ----

void ProfilImpl::Serialise(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const
{
    nbk::Serialiseur<int32_t>::Ecris(sortie, kVersionListeBinaire);
    nbk::Serialiseur<uint64_t>::Ecris(sortie, static_cast<uint64_t>(fragments.size()));
    for (UniChaine const &fragment : fragments)
        nbk::Serialiseur<UniChaine>::Ecris(sortie, fragment);
}

void ProfilImpl::Serialise(nbk::FluxSortie &sortie) const
{
    std::vector<UniChaine> fragments = fragmentsNonResolus;
    for (MotIgnoreImpl const &mot : lesMotsTus)
        fragments.push_back(mot.DonneFragmentEncoday());
    Serialise(sortie, fragments);
}

std::vector<UniChaine> ProfilImpl::Deserialise(nbk::FluxEntree &entree) const
{
    int32_t version = 0;
    nbk::Serialiseur<int32_t>::Lis(entree, &version);
    if (version != kVersionListeBinaire)
        throw -1;
    uint64_t nombre = 0;
    nbk::Serialiseur<uint64_t>::Lis(entree, &nombre);
    // Every string takes at least one byte: a larger count is a damaged file.
    uint64_t const position = entree.DonnePosition();
    if (position > entree.Taille() || nombre > entree.Taille() - position)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"ignored-words count beyond the end"));
    std::vector<UniChaine> fragments;
    fragments.reserve(static_cast<std::size_t>(nombre));
    for (uint64_t i = 0; i < nombre; ++i)
        fragments.push_back(LisChaineListe(entree));
    return fragments;
}

void ProfilImpl::Initialise(nbk::FluxEntree &entree)
{
    Initialise(Deserialise(entree));
}

// ---- JSON document ----

void ProfilImpl::SerialiseJSON(nbk::FluxSortie &sortie, std::vector<UniChaine> const &fragments) const
{
    json liste = json::array();
    for (UniChaine const &fragment : fragments)
        liste.push_back(json{{kCleFragment, to_string(fragment)}});
    json const document{{kCleMotsTus, std::move(liste)}, {kCleVersion, "1.0"}};
    EcrisDocumentNLjson(document, sortie);
}

void ProfilImpl::SerialiseJSON(nbk::FluxSortie &sortie) const
{
    std::vector<UniChaine> fragments;
    fragments.reserve(lesMotsTus.size());
    for (MotIgnoreImpl const &mot : lesMotsTus)
        fragments.push_back(mot.DonneFragmentEncoday());
    SerialiseJSON(sortie, fragments);
}

void ProfilImpl::SerialiseJSON(nbk::FluxSortie &sortie, nbk::FluxEntree &entree) const
{
    json document = LisDocument(entree);
    if (document.is_null()) {
        SerialiseJSON(sortie);
        return;
    }
    std::set<std::string> silences;
    for (MotIgnoreImpl const &mot : lesMotsTus)
        silences.insert(to_string(mot.DonneFragmentEncoday()));
    std::set<std::string> connus = silences;
    for (UniChaine const &fragment : fragmentsNonResolus)
        connus.insert(to_string(fragment));

    // operator[] raises the library's type error on anything but an object.
    json &liste = document[kCleMotsTus];
    json gardees = liste.is_null() ? json() : json::array();
    std::set<std::string> presents;
    if (!liste.is_null()) {
        for (json const &entree : liste.get_ref<json::array_t const &>()) {
            std::string const fragment = entree.at(kCleFragment).get<std::string>();
            if (connus.count(fragment) == 0)
                continue;
            presents.insert(fragment);
            gardees.push_back(entree);
        }
    }
    for (MotIgnoreImpl const &mot : lesMotsTus) {
        std::string const fragment = to_string(mot.DonneFragmentEncoday());
        if (presents.insert(fragment).second)
            gardees.push_back(json{{kCleFragment, fragment}});
    }
    liste = std::move(gardees);
    EcrisDocumentNLjson(document, sortie);
}

std::vector<UniChaine> ProfilImpl::DeserialiseJSON(nbk::FluxEntree &entree) const
{
    json const document = LisDocument(entree);
    if (document.is_null())
        throw -1;
    std::vector<UniChaine> fragments;
    try {
        json const &version = document.at(kCleVersion);
        if (!version.is_string() || !EstVersionProfilValide(DeUTF8(version.get<std::string>())))
            throw -1;
        if (document.contains(kCleMotsTus)) {
            json const &liste = document.at(kCleMotsTus);
            if (!liste.is_array() && !liste.is_object() && !liste.is_null())
                throw -1;
            for (json const &e : liste) {
                if (!e.is_object())
                    throw -1;
                json const &fragment = e.at(kCleFragment);
                if (!fragment.is_string())
                    throw -1;
                fragments.push_back(DeUTF8(fragment.get<std::string>()));
            }
        }
    } catch (int) {
        throw;
    } catch (...) {
        throw -1;
    }
    return fragments;
}

void ProfilImpl::InitialiseJSON(nbk::FluxEntree &entree)
{
    Initialise(DeserialiseJSON(entree));
}

bool ProfilImpl::FusionneJSON(nbk::FluxEntree &premier, nbk::FluxEntree &second, nbk::FluxSortie &sortie) const
{
    json a = LisDocument(premier);
    json b = LisDocument(second);
    if (VersionPresenteInvalide(a) || VersionPresenteInvalide(b))
        return false;
    bool const premierGarde = PremierEstGarde(a, b);
    json &garde = premierGarde ? a : b;
    json &autre = premierGarde ? b : a;

    json &liste = garde[kCleMotsTus];
    std::set<std::string> presents = FragmentsDe(liste);
    json const &autres = autre[kCleMotsTus];
    if (!autres.is_null()) {
        for (json const &entree : autres) {
            std::string const fragment = entree.at(kCleFragment).get<std::string>();
            if (presents.insert(fragment).second)
                liste.push_back(entree);
        }
    }
    EcrisDocumentNLjson(garde, sortie);
    return true;
}

bool ProfilImpl::FusionneJSON(nbk::FluxEntree &ancetre, nbk::FluxEntree &premier, nbk::FluxEntree &second,
                              nbk::FluxSortie &sortie) const
{
    json origine = LisDocument(ancetre);
    if (origine.is_null()) {
        // No copy was synchronised yet: nothing was removed, the union holds.
        premier.PositionneAuDebut();
        second.PositionneAuDebut();
        return FusionneJSON(premier, second, sortie);
    }
    json a = LisDocument(premier);
    json b = LisDocument(second);
    if (VersionPresenteInvalide(origine) || VersionPresenteInvalide(a) || VersionPresenteInvalide(b))
        return false;
    bool const premierGarde = PremierEstGarde(a, b);
    json &garde = premierGarde ? a : b;
    json &autre = premierGarde ? b : a;

    std::set<std::string> const dansOrigine = FragmentsDe(origine[kCleMotsTus]);
    std::set<std::string> const dansGarde = FragmentsDe(garde[kCleMotsTus]);
    std::set<std::string> const dansAutre = FragmentsDe(autre[kCleMotsTus]);
    // A word stays when both copies hold it or one copy added it; a word that
    // either copy removed is gone.
    auto const reste = [&](std::string const &f) {
        bool const g = dansGarde.count(f) != 0;
        bool const o = dansAutre.count(f) != 0;
        return (g && o) || ((g || o) && dansOrigine.count(f) == 0);
    };

    json &liste = garde[kCleMotsTus];
    json resultat = json::array();
    std::set<std::string> presents;
    for (json const *source : {&liste, &autre[kCleMotsTus]}) {
        if (source->is_null())
            continue;
        for (json const &entree : *source) {
            std::string const fragment = entree.at(kCleFragment).get<std::string>();
            if (reste(fragment) && presents.insert(fragment).second)
                resultat.push_back(entree);
        }
    }
    if (!(liste.is_null() && resultat.empty()))
        liste = std::move(resultat);
    EcrisDocumentNLjson(garde, sortie);
    return true;
}

// ---- Older profiles ----

void ProfilImpl::ImporteProfilPreQ11()
{
    UniChemin const dossier = EmplacementFichiers::RepFichPers(contextePerso);
    UniChemin const binaire = dossier.DonneChaineEnAjoutantComposantChemin(kNomFichierMotsIgnores);
    if (nbk::Fichier::FichierExiste(binaire)) {
        nbk::Fichier fichier(binaire, nbk::Fichier::kLecture, nbk::Fichier::kCodageUTF8, /*sansBOM=*/true);
        Initialise(Deserialise(fichier));
        return;
    }
    UniChemin const ancien = dossier.DonneChaineEnAjoutantComposantChemin(kNomFichierProfilPreQ9);
    if (!nbk::Fichier::FichierExiste(ancien))
        return;
    LibparlanceAbs *module = DonneModuleDeLangue(eLangue::Francais);
    if (module == nullptr)
        return;
    std::list<InterfaceRovavo_MotResultat *> mots;
    try {
        module->ImporteMotsTusPreQ9(contextePerso, mots);
        for (InterfaceRovavo_MotResultat const *mot : mots)
            if (mot != nullptr && !mot->EstVide())
                CompleteOuInsere(mot);
    } catch (...) {
        for (InterfaceRovavo_MotResultat *mot : mots)
            delete mot;
        throw;
    }
    for (InterfaceRovavo_MotResultat *mot : mots)
        delete mot;
}
