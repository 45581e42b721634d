// The user profile of silenced words in its two stored forms: the JSON document
// (read, rewritten over the current words, merged two and three ways) and the
// binary list. The first byte chooses the reader; the merges cut the rest at
// 0x01 bytes into their copies. A form that reads is written again and must
// read back to the same words.

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/ProfilImpl.h"

namespace {

nbk::TamponMemoire Flux(std::string_view texte)
{
    nbk::TamponMemoire flux;
    if (!texte.empty())
        flux.Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    flux.PositionneAuDebut();
    return flux;
}

std::string Texte(nbk::TamponMemoire const &flux)
{
    return std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), flux.Taille());
}

std::vector<UniChaine> const kFragments = {UniChaine(u"FR:chat"), UniChaine(u"FR:é\u00e9t\u00e9"),
                                           UniChaine(u"EN:colour"), UniChaine(u"FR:l’a")};

// The writers sort and merge equal fragments.
std::set<UniChaine> Ensemble(std::vector<UniChaine> const &fragments)
{
    return {fragments.begin(), fragments.end()};
}

// Traps when a form read back differs from what was written, after showing both
// lists (each fragment's UTF-16 units, in hexadecimal).
void ExigeMemes(std::vector<UniChaine> const &relus, std::vector<UniChaine> const &ecrits)
{
    if (Ensemble(relus) == Ensemble(ecrits))
        return;
    for (auto const *liste : {&ecrits, &relus}) {
        std::fprintf(stderr, liste == &ecrits ? "written:\n" : "read back:\n");
        for (UniChaine const &f : *liste) {
            for (char16_t c : f.Texte())
                std::fprintf(stderr, " %04x", unsigned(c));
            std::fprintf(stderr, "\n");
        }
    }
    __builtin_trap(); // what the writer wrote must read back
}

enum Lecteur : uint8_t { kJSON, kReecriture, kFusion2, kFusion3, kBinaire, kNbLecteurs };

void Lis(Lecteur lecteur, std::string_view octets)
{
    ProfilImpl profil(fuzz::Contexte());
    profil.MetsUtiliseFichierProfil(false);
    switch (lecteur) {
    case kJSON: {
        nbk::TamponMemoire flux = Flux(octets);
        std::vector<UniChaine> const fragments = profil.DeserialiseJSON(flux);
        nbk::TamponMemoire ecrit;
        profil.SerialiseJSON(ecrit, fragments);
        ecrit.PositionneAuDebut();
        ExigeMemes(profil.DeserialiseJSON(ecrit), fragments);
        nbk::TamponMemoire encore = Flux(octets);
        profil.InitialiseJSON(encore);
        std::vector<MotIgnore const *> mots;
        profil.DonneLesMotsTus(mots);
        profil.EstVide();
        break;
    }
    case kReecriture: {
        nbk::TamponMemoire entree = Flux(octets);
        nbk::TamponMemoire sortie;
        profil.SerialiseJSON(sortie, entree);
        break;
    }
    case kFusion2: {
        auto const [premier, second] = fuzz::Coupe(octets);
        nbk::TamponMemoire a = Flux(premier), b = Flux(second), sortie;
        profil.FusionneJSON(a, b, sortie);
        break;
    }
    case kFusion3: {
        auto const [ancetre, reste] = fuzz::Coupe(octets);
        auto const [premier, second] = fuzz::Coupe(reste);
        nbk::TamponMemoire o = Flux(ancetre), a = Flux(premier), b = Flux(second), sortie;
        profil.FusionneJSON(o, a, b, sortie);
        break;
    }
    case kBinaire: {
        nbk::TamponMemoire flux = Flux(octets);
        std::vector<UniChaine> const fragments = profil.Deserialise(flux);
        nbk::TamponMemoire ecrit;
        profil.Serialise(ecrit, fragments);
        ecrit.PositionneAuDebut();
        ExigeMemes(profil.Deserialise(ecrit), fragments);
        nbk::TamponMemoire encore = Flux(octets);
        profil.Initialise(encore);
        break;
    }
    default:
        break;
    }
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    ProfilImpl profil(fuzz::Contexte());
    profil.MetsUtiliseFichierProfil(false);
    nbk::TamponMemoire json, vide, binaire;
    profil.SerialiseJSON(json, kFragments);
    profil.SerialiseJSON(vide, std::vector<UniChaine>{});
    profil.Serialise(binaire, kFragments);
    std::string const document = Texte(json);
    return {std::string(1, kJSON) + document,
            std::string(1, kReecriture) + document,
            std::string(1, kFusion2) + document + '\x01' + Texte(vide),
            std::string(1, kFusion3) + Texte(vide) + '\x01' + document + '\x01' + document,
            std::string(1, kBinaire) + Texte(binaire)};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string_view const octets(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    try {
        Lis(static_cast<Lecteur>(donnees[0] % kNbLecteurs), octets);
    } catch (int) {
        // A document or list of another version, or a badly formed entry.
    } catch (nlohmann::json::exception const &) {
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
    }
    return 0;
}
