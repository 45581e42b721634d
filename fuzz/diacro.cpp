// The etymology dictionary: opened on any bytes (as French, or as English when
// the first byte is odd), then every word's etymologies completed and merged,
// its groups, remarks and languages, and the raw records behind them read.

#include <fstream>
#include <sstream>

#include "fuzz/FichierFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/strings/UniChemin.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/readers/DicoDiacro.h"
#include "tools/etymologie/EcrivainDiacro.h"

// The seed is one zero byte followed by the compiled dictionary, because the harness takes the
// first byte as its language choice and opens only what follows. Zero is even, so this seed opens
// as French.
fuzz::Graines fuzz::FaisGraines()
{
    // The writer's own test source.
    std::ifstream f(QUORVEL_FUZZ_SOURCES "/tools/etymologie/essais/diacro.txt");
    std::stringstream source;
    source << f.rdbuf();
    std::vector<unsigned char> const octets = diacro::EcrisDicoDiacro(source.str());
    // The count-and-character constructor is needed for the zero byte: a "\0" literal converted to
    // a string would be empty, and the dictionary's own first byte would be taken for the
    // language.
    return {std::string(1, '\0') + std::string(octets.begin(), octets.end())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // Without a first byte there is no language to choose, and taille - 1 below would wrap around
    // to a huge length.
    if (taille == 0)
        return 0;
    // Only the lowest bit counts: 0x02 gives French, 0x03 English.
    diacro::eLangueDiacro const langue = donnees[0] & 1 ? diacro::eLangueDiacroAnglais : diacro::eLangueDiacroFrancais;
    UniChemin const chemin(
        fuzz::FichierDeOctets(std::string_view(reinterpret_cast<char const *>(donnees) + 1, taille - 1)));
    std::unique_ptr<diacro::DicoDiacro> dico;
    try {
        dico = std::make_unique<diacro::DicoDiacro>(chemin, langue);
    } catch (nbk::exceptions::Exception const &) {
        // A refused file is a normal outcome, with nothing left to query.
        return 0;
    }
    // Each query gets its own guard, so that one refusal does not keep the next queries from
    // running. Only the library's own exceptions are absorbed; one of an unrelated type still ends
    // the run.
    auto essaie = [](auto &&f) {
        try {
            f();
        } catch (nbk::exceptions::Exception const &) {
        }
    };
    // Word numbers -1 to 23 are tried whatever the dictionary holds, so negative numbers and
    // missing words reach each reader too.
    for (int noMot = -1; noMot < 24; ++noMot) {
        for (bool simplifiee : {false, true})
            essaie([&] {
                diacro::ListeInfoEtymologieUtilisateur liste;
                dico->DonneEtymologie(nullptr, noMot, liste, simplifiee);
            });
        essaie([&] {
            nbk::ListeC<diacro::GroupeEtymologique> groupes;
            dico->DonneGroupesEtymologiques(nullptr, noMot, groupes);
        });
        essaie([&] { dico->DonneCardinalitayEtymologie(noMot); });
        essaie([&] {
            diacro::Remarque remarque;
            dico->DonneRemarque(nullptr, noMot, remarque);
        });
        essaie([&] { dico->DonneRangeLanguesPourMot(noMot); });
        essaie([&] {
            unsigned cardinalite = 0;
            nbk::ListeT<diacro::InfoGroupeParrain> liste;
            dico->DonneInfosGroupes(noMot, &cardinalite, &liste);
        });
        essaie([&] { dico->DonneLangue(noMot); });
    }
    // The same identifiers go to the three raw readers, from 0 up to ~0ull, the largest 64-bit
    // value.
    for (uint64_t id : {0ull, 1ull, 2ull, 3ull, 5ull, 100ull, ~0ull}) {
        essaie([&] {
            nbk::ListeC<diacro::Parrain> liste;
            dico->DonneListeParrainsBrute(id, liste);
        });
        for (bool descendants : {false, true})
            essaie([&] {
                std::shared_ptr<diacro::EtymologieMot> mot;
                dico->DonneEtymonBrut(id, mot, descendants);
            });
        essaie([&] {
            diacro::GroupeEtymologique groupe;
            dico->DonneGroupeBrut(id, groupe);
        });
    }
    essaie([&] {
        unsigned seuls = 0, familles = 0;
        dico->DonneNbFamilleParentsEtymologiques(seuls, familles);
    });
    essaie([&] { dico->DonneNbRemarques(); });
    essaie([&] { dico->DonneNbRemarquesDifferentes(); });
    // One guard covers the whole loop, so a refusal on one language skips those after it.
    essaie([&] {
        for (unsigned no : dico->DonneListeNoLangueSimple()) {
            dico->DonneChaineLangueSimple(static_cast<unsigned short>(no));
            dico->DonneArticlePourLangueSimple(static_cast<unsigned short>(no));
        }
    });
    // Here the guard is inside the index loop: a refusal at -1 still leaves 0 to 9 to be tried.
    for (unsigned liste = 0; liste < 8; ++liste) {
        essaie([&] { dico->DonneToutesChainesListe(liste); });
        for (int i = -1; i < 10; ++i)
            essaie([&] { dico->DonneChaineListe(liste, i); });
    }
    for (unsigned char type : {0, 1, 2, 255})
        essaie([&] { dico->DonneChaineTypeNaissance(type); });
    return 0;
}
