// Personal-dictionary files (".atq"), opened from memory streams as the store
// opens them from disk. A file that opens must hold every word under each of its
// forms, save to memory and open again to the same words and forms.

#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

namespace {

std::shared_ptr<rdico::CreationInfoFormeCanoniqueDicoPerso> Fabrique()
{
    static auto fabrique = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    return fabrique;
}

std::string Octets(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), static_cast<std::size_t>(t.Taille()));
}

std::shared_ptr<nbk::TamponMemoire> Tampon(uint8_t const *octets, std::size_t n)
{
    auto t = std::make_shared<nbk::TamponMemoire>(n + 1, true);
    t->Mets(octets, n);
    t->PositionneAuDebut();
    return t;
}

} // namespace

// The store's own saves: an empty dictionary, words with inflected forms,
// traits and definitions, a bilingual word, duplicates and a removal.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    auto ecris = [&](auto &&remplis) {
        rdico::RechercheDicoPerso d(Contexte(), Fabrique());
        auto binaire = std::make_shared<nbk::TamponMemoire>();
        d.Nouveau(rdico::FluxDicoPerso{binaire, binaire, nullptr, nullptr}, nbk::ChaineN(u"Graine"));
        remplis(d);
        d._Enregistre();
        graines.push_back(Octets(*binaire));
    };
    ecris([](rdico::RechercheDicoPerso &) {});
    ecris([](rdico::RechercheDicoPerso &d) {
        auto avion = d.ConstruireNouveauMot(2, nbk::ChaineN(u"avion"));
        avion->_MetsCateg(1);
        avion->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(u"avion")));
        avion->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(2, nbk::ChaineN(u"avions")));
        avion->MetsValeurDuTrait(801, 0, true);
        avion->MetsChaineDuTrait(rdico::kTraitChaineDefinitionFR, nbk::ChaineN(u"Appareil volant"));
        auto radar = d.ConstruireNouveauMot(6, nbk::ChaineN(u"Radar"));
        auto double1 = d.ConstruireNouveauMot(4, nbk::ChaineN(u"œuvre"));
        auto double2 = d.ConstruireNouveauMot(4, nbk::ChaineN(u"Œuvre"));
        d.EnregistrerMots(rdico::ListeEntreesDicoPerso{avion, radar, double1, double2});
        auto retire = d.ConstruireNouveauMot(2, nbk::ChaineN(u"retiré"));
        d.EnregistrerMot(retire);
        d.SupprimerMot(retire);
    });
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    rdico::RechercheDicoPerso d(fuzz::Contexte(), Fabrique());
    // Read only: the state check after a change of version writes nothing back.
    d.MetsLectureSeule(true);
    rdico::FluxDicoPerso flux;
    flux.entreeBinaire = Tampon(donnees, taille);
    if (!d.Ouvre(flux))
        return 0;
    auto const entrees = d.DonneToutesLesEntrees();
    if (entrees.Taille() != d.NombreDeMots())
        __builtin_trap();
    for (auto const &e : entrees)
        for (nbk::ChaineN const &f : e->ToutesLesFormes())
            if (!f.EstVide() && !d.IdentsPourForme(f).Contient(e->Identificateur())) {
                std::fprintf(stderr, "a word is missing from the index of its forms\n");
                __builtin_trap();
            }
    // Saved and opened again: the same words under the same forms.
    auto copie = std::make_shared<nbk::TamponMemoire>();
    rdico::RechercheDicoPerso ecrit(fuzz::Contexte(), Fabrique());
    if (!ecrit.Ouvre(rdico::FluxDicoPerso{Tampon(donnees, taille), copie, nullptr, nullptr}) || !ecrit._Enregistre())
        __builtin_trap();
    rdico::RechercheDicoPerso relu(fuzz::Contexte(), Fabrique());
    if (!relu.Ouvre(rdico::FluxDicoPerso{copie, nullptr, nullptr, nullptr}) ||
        relu.NombreDeMots() != ecrit.NombreDeMots() ||
        relu.NombreDeFormesIndexees() != ecrit.NombreDeFormesIndexees()) {
        std::fprintf(stderr, "a saved dictionary reads back different\n");
        __builtin_trap();
    }
    return 0;
}
