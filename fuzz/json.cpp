// JSON documents: the pool-allocated reader, then reading values back, writing
// the document and reading what was written; the nlohmann reader and the JSON
// form of attributed strings on the same bytes.

#include <nlohmann/json.hpp>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"

namespace {

// Values visited for one input: the walk looks a few names up at each level,
// so it is bounded by a count rather than left to grow with the depth.
int gVisites = 0;
constexpr int kVisitesMax = 2000;

void Parcours(ObjetJSON objet, int profondeur);

void Parcours(TableauJSON tableau, int profondeur)
{
    if (profondeur > 8 || ++gVisites > kVisitesMax || !tableau.EstTableau())
        return;
    int const n = tableau.Taille();
    for (int i = 0; i < n && i < 16; ++i) {
        tableau.EstEntier(i);
        tableau.DonneDouble(i);
        tableau.DonneChaine(i);
        Parcours(tableau.DonneObjet(i), profondeur + 1);
        Parcours(tableau.DonneTableau(i), profondeur + 1);
    }
}

void Parcours(ObjetJSON objet, int profondeur)
{
    if (profondeur > 8 || ++gVisites > kVisitesMax || !objet.EstObjet())
        return;
    for (char const *nom : {"texte", "n", "a", "o", "", "_dib30", "_dib97"}) {
        objet.DonneBooleen(nom);
        objet.DonneEntier(nom);
        objet.DonneChaine(nom);
        objet.DonneTamponMemoire(nom);
        Parcours(objet.DonneObjet(nom), profondeur + 1);
        Parcours(objet.DonneTableau(nom), profondeur + 1);
    }
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    DocumentJSON d;
    ObjetJSON racine = d.ObjetRacine();
    racine.MetsChaine("texte", UniChaine(u"Une « phrase » à corriger"));
    racine.MetsEntier("n", -42);
    racine.MetsDouble("x", 2.5);
    racine.MetsBooleen("b", true);
    TableauJSON a = racine.AjouteTableau("a");
    a.AjouteEntier(1);
    a.AjouteChaine(UniChaine(u"deux"));
    a.AjouteObjet().MetsChaine("o", UniChaine(u"trois"));
    for (bool lisible : {false, true}) {
        nbk::TamponMemoire t;
        lisible ? d.EcrisLisibleDans(t) : d.EcrisDans(t);
        graines.emplace_back(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
    }
    nbk::UniChaineAvecAttributs attribuee(UniChaine(u"texte avec style"), 3);
    for (bool base64 : {false, true}) {
        nlohmann::json j;
        attribuee.EncodeEnJSON(j, base64);
        graines.push_back(j.dump());
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string copie(reinterpret_cast<char const *>(donnees), taille);
    nbk::TamponMemoire entree(copie.data(), copie.size(), false);
    DocumentJSON d(entree);
    if (d.EstValide()) {
        gVisites = 0;
        Parcours(d.ObjetRacine(), 0);
        gVisites = 0;
        Parcours(d.TableauRacine(), 0);
        nbk::TamponMemoire sortie;
        if (d.EcrisDans(sortie)) {
            DocumentJSON relu(sortie);
            if (!relu.EstValide())
                __builtin_trap(); // what the writer wrote must read back
        }
        d.DonneChaineLisible();
    }
    try {
        nlohmann::json const j = LisDocumentNLjson(entree);
        for (bool base64 : {false, true}) {
            try {
                nbk::UniChaineAvecAttributs::DecodeDeJSON(j, base64);
                nbk::ChaineNAvecAttributs::DecodeDeJSON(j, base64);
            } catch (nbk::exceptions::Exception const &) {
            }
        }
    } catch (nlohmann::json::exception const &) {
    }
    return 0;
}
