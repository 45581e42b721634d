// compile_mots: compiles a word list into a minimal acyclic automaton file.
//
//   compile_mots [options] <word list> <automaton file>
//
// The list is UTF-8 text, one word a line, optionally followed by a tab and
// unsigned numbers (the word's data). The file holds the automaton, then, when
// the list carries data or --donnees is given, one record per word number.

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ListeMotsTexte.h"

namespace {

void Usage()
{
    std::fputs("usage : compile_mots [options] <liste de mots> <fichier automate>\n"
               "  --parents           chaque noeud porte ses liens vers ses parents\n"
               "  --donnees           écrit un bloc de données par mot, même sans données\n"
               "  --sans-donnees      n'écrit pas de bloc de données par mot\n"
               "  --mots-par-bloc N   taille des blocs de mots compilés en parallèle\n",
               stderr);
}

// "-x" and "--x" are the same option.
bool EstOption(std::string_view argument, std::string_view nom)
{
    if (argument.rfind("--", 0) == 0)
        argument.remove_prefix(2);
    else if (argument.rfind("-", 0) == 0)
        argument.remove_prefix(1);
    else
        return false;
    return argument == nom;
}

} // namespace

int main(int argc, char **argv)
{
    uint64_t options = 0;
    uint64_t motsParBloc = nbk::CompilateurAutomateAcycliqueMin::kMotsParBlocDefaut;
    int donnees = 0; // 0: when the list has some, 1: always, -1: never
    std::string entree, sortie;
    for (int i = 1; i < argc; ++i) {
        std::string_view const a = argv[i];
        if (EstOption(a, "parents")) {
            options |= nbk::CompilateurAutomateAcycliqueMin::InclureNoeudsParents;
        } else if (EstOption(a, "donnees")) {
            donnees = 1;
        } else if (EstOption(a, "sans-donnees")) {
            donnees = -1;
        } else if (EstOption(a, "mots-par-bloc") && i + 1 < argc) {
            std::string_view const v = argv[++i];
            auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), motsParBloc);
            if (ec != std::errc() || fin != v.data() + v.size()) {
                Usage();
                return 2;
            }
        } else if (EstOption(a, "h") || EstOption(a, "help") || (a.size() > 1 && a[0] == '-')) {
            Usage();
            return a == "-h" || a == "--help" ? 0 : 2;
        } else if (entree.empty()) {
            entree = a;
        } else if (sortie.empty()) {
            sortie = a;
        } else {
            Usage();
            return 2;
        }
    }
    if (entree.empty() || sortie.empty()) {
        Usage();
        return 2;
    }

    try {
        QFile fichier(QString::fromLocal8Bit(entree.c_str()));
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "compile_mots : impossible de lire %s\n", entree.c_str());
            return 1;
        }
        QByteArray const texte = fichier.readAll();
        nbk::ListeMotsTexte liste;
        liste.Lis(texte.constData(), static_cast<uint64_t>(texte.size()));

        auto const debut = std::chrono::steady_clock::now();
        nbk::CompilateurAutomateAcycliqueMin compilateur(liste.DonneMots(), options, motsParBloc);
        nbk::SerialiseurListeNombres serialiseur(liste);
        bool const avecDonnees = donnees > 0 || (donnees == 0 && liste.AvecDonnees());
        nbk::TamponMemoire tampon(1 << 20);
        compilateur.FormeCompactay(tampon, avecDonnees ? &serialiseur : nullptr);
        double const secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

        QSaveFile resultat(QString::fromLocal8Bit(sortie.c_str()));
        if (!resultat.open(QIODevice::WriteOnly) ||
            resultat.write(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                           static_cast<qint64>(tampon.Taille())) != static_cast<qint64>(tampon.Taille()) ||
            !resultat.commit()) {
            std::fprintf(stderr, "compile_mots : impossible d'écrire %s\n", sortie.c_str());
            return 1;
        }
        std::printf("%llu mots, %llu octets (%.2f octets par mot), %.3f s\n",
                    static_cast<unsigned long long>(compilateur.DonneNbMots()),
                    static_cast<unsigned long long>(tampon.Taille()),
                    compilateur.DonneNbMots() ? static_cast<double>(tampon.Taille()) /
                                                    static_cast<double>(compilateur.DonneNbMots())
                                              : 0.0,
                    secondes);
        return 0;
    } catch (nbk::exceptions::Exception const &e) {
        std::fprintf(stderr, "compile_mots : %s\n", QString(e.MessageComplet()).toUtf8().constData());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "compile_mots : %s\n", e.what());
    }
    return 1;
}
