// Personal-dictionary entry records, as stored in ".atq" files and in the
// "binaire" element of exchange files. The first byte chooses the entry's class:
// 6 the bilingual entry, any other value the entry of a language no module handles
// (with that number). A record that reads is checked and repaired as the store
// does with outside data, written again, and must read back equal; its differences
// with itself must rebuild it.

#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"

namespace {

std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> Entree(uint8_t langue)
{
    if (langue == 6)
        return std::make_shared<rdico::InfoFormeCanoniqueDicoPersoMultilingue>();
    return std::make_shared<rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree>(langue);
}

std::string Octets(rdico::InfoFormeCanoniqueDicoPerso const &e)
{
    nbk::TamponMemoire tampon(256, false);
    e.Ecris(tampon);
    return std::string(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
}

nbk::TamponMemoire Tampon(std::string const &octets)
{
    nbk::TamponMemoire t;
    t.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    t.PositionneAuDebut();
    return t;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    rdico::InfoFormeCanoniqueDicoPersoMultilingue propre;
    propre.InitAvecForme(nbk::ChaineN(u"paris"));
    propre.MetsIdentificateur(0x2A2A2A2A);
    propre.MetsDefinition(eLangue::Francais, nbk::ChaineN(u"capitale de la France"));
    propre.MetsTraductionsChaine(nbk::ChaineN(u"EN:3:Paris"));
    graines.push_back("\x06" + Octets(propre));
    rdico::InfoFormeCanoniqueDicoPersoMultilingue sigle;
    sigle.InitAvecForme(nbk::ChaineN(u"O.N.U."));
    sigle.MetsValeurDuTrait(712, 0, true);
    graines.push_back("\x06" + Octets(sigle));
    rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree inconnue(16);
    inconnue.InitAvecForme(nbk::ChaineN(u"Wörterbuch"));
    inconnue._MetsForme(nbk::ChaineN(u"Wörterbuch"), true);
    inconnue._MetsCateg(3);
    inconnue.AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(9, nbk::ChaineN(u"Wörterbücher")));
    inconnue.MetsValeurDuTrait(77, 5, false);
    graines.push_back("\x10" + Octets(inconnue));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string const octets(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> e = Entree(donnees[0]);
    try {
        nbk::TamponMemoire t = Tampon(octets);
        e->Lis(t);
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
        return 0;
    }
    // What the reader gave must write and read back the same.
    std::string const ecrit = Octets(*e);
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> relue = Entree(donnees[0]);
    nbk::TamponMemoire t = Tampon(ecrit);
    relue->Lis(t);
    if (!(*relue == *e)) {
        std::fprintf(stderr, "a record written from a read entry reads back different\n");
        __builtin_trap();
    }
    // The differences with itself rebuild it.
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> reconstruite = Entree(donnees[0]);
    for (auto const &r : e->diff(std::nullopt, nbk::diff::ajout))
        reconstruite->applique_diff(r, nullptr, nbk::diff::garde_gauche);
    if (!(*reconstruite == *e))
        __builtin_trap();
    // Outside data is checked, then repaired, as the store does.
    if (!e->EstUneConfigLegale(nullptr))
        e->RepareConfig();
    e->EstUneConfigLegale(nullptr);
    e->MasqueMorpho();
    e->DonneInfoFormeDicoPerso(0);
    e->Traductions();
    e->ToutesLesFormes();
    return 0;
}
