// construit_lexique: builds a language's lexicon file from its forms TSV and
// the frequency counts of text corpora.
//
//   construit_lexique --langue fr --formes formes_fr.tsv --sortie lexique.fr.qlx
//                     [--corpus CHEMIN [--filtre MOTIF] [--limite OCTETS]]... [--verbes DIC] [--verifie]
//
// --formes may be given more than once: the lists are read in order and
// their readings joined, so that the product's own entries (its name) join
// the extracted forms without touching them.
// --filtre and --limite apply to the --corpus just before them: a wildcard on
// the names of the folder's files, and the most bytes read from that source. A
// corpus that is missing is reported and skipped. A bad TSV line stops the
// build with the file, the line and the reason, and nothing is written; the
// lexicon is written through a temporary name and renamed. --verifie reads the
// written file back and checks every record. --verbes names a Hunspell
// dictionary whose verb tags ("po:v1_it_q__a") give the verb entries their
// properties (group, uses, auxiliaries); a bad tag stops the build.

#include <QString>

#include <chrono>
#include <map>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/CompteurFrequences.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/FormesTSV.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/ProprietesVerbe.h"
#include "tools/OptionsOutil.h"
#include "tools/lexique/OptionsCorpus.h"

namespace {

using Corpus = CorpusOutil;

void Usage()
{
    std::fputs("usage : construit_lexique --langue <fr|en> --formes <formes.tsv>... --sortie <lexique>\n"
               "                          [--corpus <chemin> [--filtre <motif>] [--limite <octets>]]... [--verbes <dic>]\n"
               "                          [--verifie]\n",
               stderr);
}

double Secondes(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

} // namespace

int main(int argc, char **argv)
{
    std::string langue;
    std::vector<QString> formes;
    QString sortie;
    std::vector<Corpus> corpus;
    bool verifie = false;
    std::string verbes;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        // A corpus option without its value, or with a bad one, is none of the
        // others and ends on the usage.
        eOptionCorpus const lue = LisOptionCorpus(argc, argv, i, corpus);
        if (EstOption(a, "langue") && suivant) {
            langue = argv[++i];
        } else if (EstOption(a, "formes") && suivant) {
            formes.push_back(QString::fromLocal8Bit(argv[++i]));
        } else if (EstOption(a, "sortie") && suivant) {
            sortie = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "verbes") && suivant) {
            verbes = argv[++i];
        } else if (EstOption(a, "verifie")) {
            verifie = true;
        } else if (lue != eOptionCorpus::Lue) {
            Usage();
            return EstOption(a, "h") || EstOption(a, "help") ? 0 : 2;
        }
    }
    if (langue.empty() || formes.empty() || sortie.isEmpty()) {
        Usage();
        return 2;
    }

    try {
        std::vector<lexique::EntreeLexique> entrees;
        for (QString const &liste : formes) {
            auto const debut = std::chrono::steady_clock::now();
            std::vector<lexique::EntreeLexique> lues = lexique::LisFichierFormes(liste);
            std::printf("%s : %zu lignes lues en %.2f s\n", liste.toLocal8Bit().constData(), lues.size(),
                        Secondes(debut));
            if (entrees.empty())
                entrees = std::move(lues);
            else
                entrees.insert(entrees.end(), std::make_move_iterator(lues.begin()), std::make_move_iterator(lues.end()));
        }

        auto const debutCorpus = std::chrono::steady_clock::now();
        lexique::CompteurFrequences compteur;
        for (Corpus const &c : corpus) {
            uint64_t const n = compteur.AjouteSource(c.chemin, c.filtre, c.limite, [](std::string const &m) {
                std::printf("construit_lexique : %s\n", m.c_str());
            });
            std::printf("corpus %s : %llu fichiers\n", c.chemin.toLocal8Bit().constData(),
                        static_cast<unsigned long long>(n));
        }
        std::printf("corpus : %llu mots, %llu différents, en %.2f s\n",
                    static_cast<unsigned long long>(compteur.NbOccurrences()),
                    static_cast<unsigned long long>(compteur.NbMotsDifferents()), Secondes(debutCorpus));

        auto const debutEcriture = std::chrono::steady_clock::now();
        lexique::EcrivainLexique ecrivain(langue);
        for (auto &e : entrees)
            ecrivain.Ajoute(std::move(e));
        entrees = {};
        ecrivain.MetsClasseFrequence([&compteur](std::u16string_view f) { return compteur.Classe(f); });
        if (!verbes.empty()) {
            std::map<std::u16string, uint16_t> const proprietes = lexique::LisProprietesVerbes(verbes);
            for (auto const &[lemme, p] : proprietes)
                ecrivain.AjouteProprietesVerbe(lemme, p);
            std::printf("%s : %zu verbes étiquetés\n", verbes.c_str(), proprietes.size());
        }
        ecrivain.EcrisFichier(sortie);
        std::printf("%s : %llu formes, %llu lemmes, %llu lectures, écrit en %.2f s\n",
                    sortie.toLocal8Bit().constData(), static_cast<unsigned long long>(ecrivain.NbFormes()),
                    static_cast<unsigned long long>(ecrivain.NbLemmes()),
                    static_cast<unsigned long long>(ecrivain.NbLectures()), Secondes(debutEcriture));
        std::printf("%llu entrées, dont %llu verbes avec leurs propriétés\n",
                    static_cast<unsigned long long>(ecrivain.NbEntrees()),
                    static_cast<unsigned long long>(ecrivain.NbVerbesAvecProprietes()));

        if (verifie) {
            auto const debutVerif = std::chrono::steady_clock::now();
            lexique::Lexique lex{UniChemin(sortie)};
            lex.Verifie();
            std::printf("vérifié : %u formes, %u lemmes, %llu octets, en %.2f s\n", lex.NbFormes(), lex.NbLemmes(),
                        static_cast<unsigned long long>(lex.TailleFichier()), Secondes(debutVerif));
        }
        return 0;
    } catch (lexique::ErreurFormesTSV const &e) {
        std::fprintf(stderr, "construit_lexique : %s\n", e.what());
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "construit_lexique : %s\n", QString(e.MessageComplet()).toUtf8().constData());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "construit_lexique : %s\n", e.what());
    }
    return 1;
}
