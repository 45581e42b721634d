// ecris_sequences: how often the categories of words follow each other in a
// language's running text, for the grammar's reading choice
// (modules/common/lexique/SequencesCategories.h).
//
//   ecris_sequences --langue fr|en --lexique FICHIER --sortie FICHIER
//                   [--corpus CHEMIN [--filtre MOTIF] [--limite OCTETS]]... [--verifie]
//
// The texts are read as the word-frequency counts read them (gzip, roff manual
// pages, HTML, plain text), each word tagged by its readings in the lexicon.
// A missing source is logged and skipped. --verifie reads the written file
// back through its reader.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QString>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/CompteurFrequences.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/lexique/OptionsCorpus.h"

namespace {

void Usage()
{
    std::fprintf(stderr, "usage : ecris_sequences --langue fr|en --lexique <fichier> --sortie <fichier>\n"
                         "                        [--corpus <chemin> [--filtre <motif>] [--limite <octets>]]... "
                         "[--verifie]\n");
}

} // namespace

// Returns 2 for bad arguments, before the lexicon is opened, and 1 when the output cannot be
// written or a library exception is caught.
int main(int argc, char **argv)
{
    std::string langue;
    QString fichierLexique, sortie;
    std::vector<CorpusOutil> corpus;
    bool verifie = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        // Called before the other tests because it moves i past the value it reads. On Autre it
        // leaves i alone, so a and suivant still describe the current argument.
        eOptionCorpus const lue = LisOptionCorpus(argc, argv, i, corpus);
        if (lue == eOptionCorpus::Lue)
            continue;
        if (lue == eOptionCorpus::Fausse) {
            Usage();
            return 2;
        }
        // An option that lacks its value fails the suivant test, falls through to the last branch
        // and ends on the usage.
        if (EstOption(a, "langue") && suivant) {
            langue = argv[++i];
        } else if (EstOption(a, "lexique") && suivant) {
            fichierLexique = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "sortie") && suivant) {
            sortie = QString::fromLocal8Bit(argv[++i]);
        } else if (EstOption(a, "verifie")) {
            verifie = true;
        } else {
            Usage();
            return 2;
        }
    }
    // A corpus is not required here; without one the source loop below does not run.
    if ((langue != "fr" && langue != "en") || sortie.isEmpty() || fichierLexique.isEmpty()) {
        Usage();
        return 2;
    }

    auto const debut = std::chrono::steady_clock::now();
    try {
        // The braces matter: with parentheses this line would declare a function instead of
        // opening the lexicon.
        lexique::Lexique const lex{UniChemin(UniChaine(fichierLexique))};
        lexique::DecoupeurPhrases decoupeur(lex);
        lexique::EcrivainSequencesCategories ecrivain(langue);
        ecrivain.MetsReestimations(2);
        uint64_t mots = 0;
        lexique::CompteurFrequences sources;
        // Set before the source loop so that each text handed over is cut into phrases, and each
        // phrase goes straight to ecrivain. The lambdas capture by reference; decoupeur, ecrivain
        // and mots are declared before sources and so outlive it. The frequency counts of sources
        // are not queried here.
        sources.MetsLecteurTexte([&](std::u16string_view texte) {
            decoupeur.Decoupe(texte, [&](std::vector<lexique::MasqueEtiquettes> const &phrase) {
                // Adds one per mask in the phrase, so the final total covers the words passed to
                // ecrivain.
                mots += phrase.size();
                ecrivain.AjoutePhrase(phrase);
            });
        });
        for (CorpusOutil const &c : corpus) {
            uint64_t const n = sources.AjouteSource(c.chemin, c.filtre, c.limite,
                                                    [](std::string const &m) { std::printf("%s\n", m.c_str()); });
            std::printf("corpus %s : %llu fichiers\n", c.chemin.toLocal8Bit().constData(),
                        static_cast<unsigned long long>(n));
        }
        // Built in memory once the sources are read, so an exception up to this point leaves the
        // output file untouched.
        std::string const octets = ecrivain.Construis();
        if (!EcritFichierEnEntier(sortie.toStdString(), octets.data(), octets.size())) {
            std::fprintf(stderr, "ecris_sequences : %s : écriture impossible\n", sortie.toLocal8Bit().constData());
            return 1;
        }
        // Runs after the write: if the reader throws, the status is 1 but the new file stays in
        // place.
        if (verifie) {
            lexique::SequencesCategories const relu{UniChemin(UniChaine(sortie))};
            std::printf("vérifié : %u phrases, total %llu\n", relu.NbPhrases(),
                        static_cast<unsigned long long>(relu.Total()));
        }
        // Measured from before the lexicon was opened, so the time includes loading it and the
        // optional read-back.
        double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        std::printf("séquences %s : %u phrases, %llu mots, en %.1f s\n", langue.c_str(), ecrivain.NbPhrases(),
                    static_cast<unsigned long long>(mots), secondes);
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "ecris_sequences : %s\n", QString(UniChaine(e.MessageComplet())).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
