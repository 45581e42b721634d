// Writes the advanced-search index of a language from its staged lexicon
// (layout in modules/common/recherche/FORMAT.md).
//
//   ecris_index_recherche --source <lexique.xx.qlx> --sortie <Merlace.10...psi>
//                         [--definitions <definitions source>]
//                         [--transcriptions <phonetique_xx.tsv>]
//                         [--traductions <translations source> --traductions-inverses <translations source>
//                          [--lexique-autre <the other language's lexicon>]]
//                         [--sens <senses source> --mots-sens <word senses source>]
//
// The definitions source (the text the definitions file is written from) gives
// the "Definition" table; without it the index has none. The staged
// transcriptions (the text the phonetic files are written from) give the
// "NombreDeSyllabes" and "Rime" tables, cut and counted by the language's
// sound classes and syllabation; without them the index has neither. The
// translation sources of the lexicon's language and of the other one give the
// "Traduction" table, and with the other lexicon its table by spelling; the
// WordNet senses and word senses the "Domaine" table.
// A lexicon the index cannot describe (an entry number beyond it, a number
// beyond 24 bits) stops the tool with the item at fault, and nothing is written.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "modules/common/lexique/Lexique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/TablesPhonetiques.h"
#include "modules/en/RimesEN.h"
#include "modules/fr/RimesFR.h"
#include "tools/phonetique/LectureTranscriptions.h"
#include "modules/common/recherche/TableDomaines.h"
#include "modules/common/recherche/TablesTraductions.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"

int main(int argc, char **argv)
{
    std::string source;
    std::string sortie;
    std::string definitions;
    std::string transcriptions;
    std::string traductions, inverses, lexiqueAutre, sens, motsSens;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (EstOption(argv[i], "source"))
            source = argv[i + 1];
        else if (EstOption(argv[i], "sortie"))
            sortie = argv[i + 1];
        else if (EstOption(argv[i], "definitions"))
            definitions = argv[i + 1];
        else if (EstOption(argv[i], "transcriptions"))
            transcriptions = argv[i + 1];
        else if (EstOption(argv[i], "traductions"))
            traductions = argv[i + 1];
        else if (EstOption(argv[i], "traductions-inverses"))
            inverses = argv[i + 1];
        else if (EstOption(argv[i], "lexique-autre"))
            lexiqueAutre = argv[i + 1];
        else if (EstOption(argv[i], "sens"))
            sens = argv[i + 1];
        else if (EstOption(argv[i], "mots-sens"))
            motsSens = argv[i + 1];
        else
            source.clear();
    }
    if (source.empty() || sortie.empty() || argc % 2 == 0 || traductions.empty() != inverses.empty() ||
        (!lexiqueAutre.empty() && traductions.empty()) ||
        sens.empty() != motsSens.empty()) {
        std::fprintf(stderr, "usage: ecris_index_recherche --source <lexicon> --sortie <file> "
                             "[--definitions <text>] [--transcriptions <TSV>] "
                             "[--traductions <text> --traductions-inverses <text> [--lexique-autre <lexicon>]] "
                             "[--sens <text> --mots-sens <text>]\n");
        return 2;
    }
    try {
        lexique::Lexique const lexique(UniChemin(UniChaine(source.c_str(), UniChaine::kCodageUTF8)));
        recherche::GlossesParEntree glosses;
        if (!definitions.empty()) {
            std::ifstream flux(definitions, std::ios::binary);
            if (!flux) {
                std::fprintf(stderr, "ecris_index_recherche: %s: cannot be read\n", definitions.c_str());
                return 1;
            }
            glosses = recherche::LisGlossesPourIndex(flux);
        }
        recherche::SourcesPhonetiquesIndex phonetique;
        if (!transcriptions.empty()) {
            std::ifstream flux(transcriptions, std::ios::binary);
            if (!flux) {
                std::fprintf(stderr, "ecris_index_recherche: %s: cannot be read\n", transcriptions.c_str());
                return 1;
            }
            std::ostringstream texte;
            texte << flux.rdbuf();
            phonetique_outils::Transcriptions const lues =
                phonetique_outils::LisTranscriptions(texte.str(), transcriptions);
            phonetique.transcriptions.reserve(lues.lignes.size());
            for (phonetique_outils::Ligne const &l : lues.lignes)
                phonetique.transcriptions.push_back(
                    {l.noMot, l.indiceForme,
                     std::u16string(UniChaine(l.transcription.c_str(), UniChaine::kCodageUTF8))});
            bool const francais = lexique.Langue() == "fr";
            phonetique.classes = francais ? &modules::ClassesRimesFR() : &modules::ClassesRimesEN();
            phonetique.syllabation = francais ? static_cast<dicophono::Syllabation const *>(dicophono::SyllabationFR::Commun())
                                              : dicophono::SyllabationEN::Commun();
        }
        auto const ouvre = [](std::string const &chemin) {
            std::ifstream flux(chemin, std::ios::binary);
            if (!flux)
                throw std::invalid_argument(chemin + ": cannot be read");
            return flux;
        };
        std::vector<recherche::TableMotsSens> autres;
        if (!traductions.empty()) {
            std::ifstream propres = ouvre(traductions), autresSens = ouvre(inverses);
            autres.push_back({IdentCritereAEnumCritere(kCritereTraduction),
                              recherche::TableTraductions(lexique,
                                                          recherche::LisTraductionsPourIndex(propres, traductions),
                                                          recherche::LisTraductionsPourIndex(autresSens, inverses))});
            // With the other language's lexicon, the same lists by its spellings.
            if (!lexiqueAutre.empty()) {
                lexique::Lexique const autre(UniChemin(UniChaine(lexiqueAutre.c_str(), UniChaine::kCodageUTF8)));
                autres.push_back({recherche::kTableTraductionsParGraphie,
                                  recherche::TableTraductionsParGraphie(autre, autres.back().listes)});
            }
        }
        if (!sens.empty()) {
            std::ifstream fluxSens = ouvre(sens), fluxMots = ouvre(motsSens);
            recherche::DomainesDesSens const domaines = recherche::LisDomainesDesSens(fluxSens);
            autres.push_back({IdentCritereAEnumCritere(kCritereDomaine),
                              recherche::TableDomaines(lexique, fluxMots, domaines)});
        }
        nbk::TamponMemoire donnees;
        recherche::EcrisIndexRecherche(lexique, donnees, recherche::index_recherche::kBitsCle,
                                       definitions.empty() ? nullptr : &glosses,
                                       transcriptions.empty() ? nullptr : &phonetique, &autres);
        if (!EcritFichierEnEntier(sortie, donnees.PreteDonneesBrutes(), donnees.Taille())) {
            std::fprintf(stderr, "ecris_index_recherche: %s: cannot be written\n", sortie.c_str());
            return 1;
        }
    } catch (std::invalid_argument const &e) {
        std::fprintf(stderr, "ecris_index_recherche: %s: %s\n", source.c_str(), e.what());
        return 1;
    } catch (phonetique_outils::ErreurTranscriptions const &e) {
        std::fprintf(stderr, "ecris_index_recherche: %s\n", e.what());
        return 1;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_index_recherche: %s: %s\n", source.c_str(), e.MessageComplet().DonneUTF8().get());
        return 1;
    }
    return 0;
}
