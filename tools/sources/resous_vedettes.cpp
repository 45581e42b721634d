// resous_vedettes: turns a definitions source of our own, whose words are named
// by their headword, into the definitions source the writer reads (the format
// of modules/common/multilingue/SourceDefinitions.h), whose words are the
// lexicon's entry numbers.
//
//   resous_vedettes --lexique <lexique.qlx> --source <definitions.txt> --sortie <source.txt>
//                   [--avant <source.txt>]
//
// In the source, a word's line is "mot<TAB>headword<TAB>category" (a category
// token of the lexicon's, "nompr"); every other line is copied as it is, so that
// the line numbers of the writer's messages are the source's (after those of
// --avant). Numbers change
// whenever the lexicon does; headwords do not, which is why the product's own
// entries are written this way. --avant copies a source first (the one the
// converters wrote), so that one file holds both.
//
// A headword that the lexicon lacks in that category, a word's line with a
// number or with the wrong number of fields, ill-formed UTF-8, a NUL, a CR or
// another control character than the tab stops the tool with the source, the
// line and the reason; nothing is written.

#include <QString>

#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "tools/EcritureOutil.h"
#include "tools/OptionsOutil.h"
#include "tools/sources/Conversion.h"

namespace {

[[noreturn]] void Erreur(std::string const &source, unsigned noLigne, std::string const &raison)
{
    throw std::runtime_error(source + ":" + std::to_string(noLigne) + ": " + raison);
}

std::vector<std::string_view> Champs(std::string_view ligne)
{
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    for (;;) {
        std::size_t const tab = ligne.find('\t', debut);
        champs.push_back(ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
        if (tab == std::string_view::npos)
            return champs;
        debut = tab + 1;
    }
}

// The entry of the headword in that category; 0 when the lexicon has none.
uint32_t Entree(lexique::Lexique const &lexique, std::string_view vedette, lexique::Categorie categorie)
{
    std::vector<lexique::Lexique::Lecture> formes;
    lexique.Formes(nbk::ChaineN(std::string(vedette), nbk::ChaineN::kCodageUTF8), 0, formes, categorie);
    for (lexique::Lexique::Lecture const &f : formes)
        if (f.noEntree != 0)
            return f.noEntree;
    return 0;
}

std::string Resous(lexique::Lexique const &lexique, std::string const &nom, std::string const &octets)
{
    std::string sortie;
    std::istringstream source(octets);
    std::string ligne;
    unsigned noLigne = 0;
    while (std::getline(source, ligne)) {
        ++noLigne;
        if (!sources::EstTexteValide(ligne))
            Erreur(nom, noLigne, "texte non valide (UTF-8 mal formé, NUL, CR ou caractère de contrôle)");
        std::vector<std::string_view> const c = Champs(ligne);
        if (c[0] == "mot") {
            if (c.size() != 3 || c[1].empty())
                Erreur(nom, noLigne, "un mot s'écrit « mot<TAB>vedette<TAB>catégorie »");
            std::optional<lexique::Categorie> const categorie = lexique::CategoriePourJeton(c[2]);
            if (!categorie)
                Erreur(nom, noLigne, "catégorie inconnue « " + std::string(c[2]) + " »");
            uint32_t const no = Entree(lexique, c[1], *categorie);
            if (no == 0)
                Erreur(nom, noLigne,
                       "« " + std::string(c[1]) + " » (" + std::string(c[2]) + ") absent du lexique");
            sortie += "mot\t" + std::to_string(no) + "\n";
        } else {
            sortie += ligne + "\n";
        }
    }
    return sortie;
}

void Usage()
{
    std::fputs("usage : resous_vedettes --lexique <lexique.qlx> --source <definitions.txt> --sortie <source.txt>\n"
               "                        [--avant <source.txt>]\n",
               stderr);
}

} // namespace

int main(int argc, char **argv)
{
    std::string lexiqueChemin, source, sortie, avant;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        bool const suivant = i + 1 < argc;
        if (EstOption(a, "lexique") && suivant) {
            lexiqueChemin = argv[++i];
        } else if (EstOption(a, "source") && suivant) {
            source = argv[++i];
        } else if (EstOption(a, "sortie") && suivant) {
            sortie = argv[++i];
        } else if (EstOption(a, "avant") && suivant) {
            avant = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }
    if (lexiqueChemin.empty() || source.empty() || sortie.empty()) {
        Usage();
        return 2;
    }
    try {
        std::string octets;
        if (!LisFichierEnEntier(source, octets))
            Erreur(source, 0, "source illisible");
        std::string texte;
        if (!avant.empty()) {
            if (!LisFichierEnEntier(avant, texte))
                Erreur(avant, 0, "source illisible");
            if (!texte.empty() && texte.back() != '\n')
                texte += '\n';
        }
        lexique::Lexique const lexique{UniChemin(QString::fromLocal8Bit(lexiqueChemin.c_str()))};
        texte += Resous(lexique, source, octets);
        if (!EcritFichierEnEntier(sortie, texte.data(), texte.size())) {
            std::fprintf(stderr, "%s : écriture impossible\n", sortie.c_str());
            return 1;
        }
        return 0;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "resous_vedettes : %s\n", QString(e.MessageComplet()).toUtf8().constData());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "resous_vedettes : %s\n", e.what());
    }
    return 1;
}
