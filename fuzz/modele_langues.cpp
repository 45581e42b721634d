// The language-identification model: its n-gram table (first byte even) or its
// frequent-word sets (odd), read from any bytes; a table read is then indexed
// and its texts looked up, the sets asked for their words.

#include <cstring>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"
#include "tools/merlaces/ModeleMerlaces.h"

// Each seed carries a leading byte whose low bit tells the fuzz entry point which reader gets the
// rest, so the prefixes written here and the parity test there must agree. Both kinds are
// serialised by the merlaces writers and read back by the identlangue readers. Nothing checks the
// values read: a run fails only on a crash, a sanitizer report or an exception outside the
// foundation's hierarchy.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    {
        merlaces::CompteurNgrammes compteur;
        compteur.AjouteTexte(8, u"le chat est sur le toit de la maison");
        compteur.AjouteTexte(8, u"l'été dernier, nous étions à Paris");
        compteur.AjouteTexte(2, u"the cat is on the roof of the house");
        compteur.AjouteTexte(5, u"el gato está en el tejado");
        std::vector<merlaces::EntreeNgramme> entrees = compteur.Table(1);
        merlaces::AligneTextes(entrees);
        nbk::TamponMemoire t;
        merlaces::EcrisTableNgrammes(t, entrees);
        // The count-and-character constructor is needed: a "\0" literal would convert to an empty
        // string and the selector byte would be lost.
        graines.push_back(std::string(1, '\0') +
                          std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille()));
    }
    {
        nbk::TamponMemoire t;
        merlaces::EcrisEnsemblesMots(t, {{u"the", u"of", u"and", u"'t"}, {u"le", u"de", u"l'homme", u"été"}, {}});
        graines.push_back(std::string(1, '\1') +
                          std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille()));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Both donnees[0] and taille - 1 below need at least one byte; a one-byte input gives the
    // reader an empty stream.
    if (taille == 0)
        return 0;
    // The table points into the bytes: they stay where they are while it is used.
    std::string copie(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    nbk::TamponMemoire flux(copie.data(), copie.size(), false);
    try {
        if ((donnees[0] & 1) == 0) {
            identlangue::ModeleLangues modele;
            identlangue::LisTableNgrammes(flux, modele.tableNgrammes);
            identlangue::IndexeNgrammes(modele);
            // Testing i + 1 keeps empty and one-entry tables out without an unsigned wrap; three
            // entries give the pairs (0,1) and (1,2). The cap bounds the time spent on a large
            // table.
            for (std::size_t i = 0; i + 1 < modele.tableNgrammes.size() && i < 4096; ++i) {
                auto const &a = modele.tableNgrammes[i];
                auto const &b = modele.tableNgrammes[i + 1];
                identlangue::CompareTextesNgrammes(a.texte, a.longueur, b.texte, b.longueur);
            }
        } else {
            nbk::ListeT<identlangue::EnsembleMots> ensembles;
            // Unlike a table failure, which skips to the outer catch, a failure here still lets
            // the sets already in the list be queried.
            try {
                identlangue::LisEnsemblesMotsFrequents(flux, ensembles);
            } catch (nbk::exceptions::Exception const &) {
            }
            for (auto const &e : ensembles)
                for (char16_t const *mot : {u"the", u"le", u"l'homme", u""})
                    e.Contient(nbk::ChaineN(std::u16string_view(mot)));
        }
    } catch (nbk::exceptions::Exception const &) {
    }
    return 0;
}
