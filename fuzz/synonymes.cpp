// The synonyms file: opened on any bytes (five indexes and the code table), then
// the synonyms and antonyms of the seeds' words and of words it lacks read (each
// a tree of super-senses, groups, marked entries and nested groups), the group
// lists, and the groups reached by their numbers.

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/dicoml/SynonymesML.h"

using namespace dicoml;

namespace {

// A word with one super-sense holding one group, whose marked sub-group holds two
// synonyms and a nested group; and one sense.
std::shared_ptr<SynsMotML> Mot(CodeSynonymes const &code)
{
    auto mot = std::make_shared<SynsMotML>(code);
    mot->marques.Ajoute(3);
    mot->nombre = 1ull << 40;
    auto super = std::make_shared<SynSuperSensML>(code);
    super->libelle = nbk::ChaineN(u"Sens général");
    auto groupe = std::make_shared<SynGroupeML>(code, 0);
    groupe->libelle = nbk::ChaineN(u"groupe « un »");
    groupe->marques.Ajoute(65535);
    groupe->groupes.Ajoute({nbk::ChaineN(u"g"), 7});
    groupe->type = 2;
    auto marques = std::make_shared<SynsMarquesML>(code, 1);
    marques->marques.Ajoute(9);
    for (char16_t const *forme : {u"banc", u"siège"}) {
        auto syn = std::make_shared<SynML>(code);
        syn->forme = nbk::ChaineN(forme);
        syn->prefixe = nbk::ChaineN(u"le ");
        syn->noMot = 4000000000u;
        syn->cleGroupes = 5;
        marques->syns.Ajoute(syn);
    }
    auto imbrique = std::make_shared<SynGroupeML>(code, 2);
    imbrique->libelle = nbk::ChaineN(u"imbriqué");
    marques->groupes.Ajoute(imbrique);
    groupe->synsMarques.Ajoute(marques);
    super->groupes.Ajoute(groupe);
    mot->superSens.Ajoute(super);
    auto sens = std::make_shared<SynSensML>(code);
    sens->numero = 12;
    sens->groupes.Ajoute({nbk::ChaineN(u"h"), 70000});
    mot->sens.Ajoute(sens);
    return mot;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    EcrivainSynonymesML e;
    e.AjouteSynonymes(10, Mot(e.Code()));
    e.AjouteAntonymes(11, Mot(e.Code()));
    e.AjouteSynonymes(70000, std::make_shared<SynsMotML>(e.Code()));
    e.AjouteGroupes(DonneesSynonymes::kGroupe0, 5, {1, 2});
    e.AjouteGroupes(DonneesSynonymes::kGroupe1, 5, {3});
    // The group key 5 names, by its number.
    e.AjouteGroupe(1, Mot(e.Code())->superSens[0]->groupes[0]);
    nbk::TamponMemoire t;
    e.Ecris(t);
    return {std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChemin const chemin(fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees), taille)));
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    try {
        DonneesSynonymesML const d(chemin);
        for (uint32_t no : {0u, 1u, 5u, 7u, 10u, 11u, 12u, 70000u, 4000000000u, ~0u}) {
            essaie([&] { d.DonneStructureSynsMot(no); });
            essaie([&] { d.DonneStructureAntonymesMot(no); });
            essaie([&] { d.DonneGroupe(no); });
            essaie([&] { d.DonneGroupes(DonneesSynonymes::kGroupe0, no); });
            essaie([&] { d.DonneGroupes(DonneesSynonymes::kGroupe1, no); });
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
