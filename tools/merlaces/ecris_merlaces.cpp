// Writes the default language-identification model into a data folder:
// "Merlace.01.CM.psi" (the n-gram table) and "Merlace.02.CM.psi" (the
// frequent-word sets). The format is described in ModeleMerlaces.h.
//
//   ecris_merlaces --sortie <folder>
//                  [--liste <language>=<word list>]...     one word a line; a missing list is skipped
//                  [--phrases <language>=<sentences>]...   one sentence a line, "#" comments
//                  [--frequents <sentences>]...            set k from the k-th file (0 English, 1 French)
//                  [--francais <k>]                        the set, counted with French elisions
//                  [--limite <words>] [--compte-min <n>] [--nb-frequents <n>]
//
// A language is a model language number, 0 to 19 (2 English, 8 French).
// Nothing is written when a source is unusable: both files are made in memory
// first, then each replaces its old version through a rename.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "tools/EcritureOutil.h"
#include "tools/merlaces/ModeleMerlaces.h"

namespace {

struct Source {
    unsigned langue = 0;
    std::string chemin;
};

[[noreturn]] void Usage(char const *raison)
{
    std::fprintf(stderr, "ecris_merlaces: %s\n", raison);
    std::fprintf(stderr, "usage: ecris_merlaces --sortie <folder> [--liste <l>=<file>]... [--phrases <l>=<file>]...\n"
                         "       [--frequents <file>]... [--francais <k>] [--limite <n>] [--compte-min <n>]\n"
                         "       [--nb-frequents <n>]\n");
    std::exit(2);
}

bool LisNombre(std::string_view texte, unsigned long &valeur)
{
    auto const [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return erreur == std::errc() && fin == texte.data() + texte.size();
}

Source LisSource(std::string_view argument)
{
    std::size_t const egal = argument.find('=');
    unsigned long langue = 0;
    if (egal == std::string_view::npos || egal + 1 == argument.size() || !LisNombre(argument.substr(0, egal), langue) ||
        langue >= merlaces::kNbLangues)
        Usage("a source is <language 0 to 19>=<file>");
    return {unsigned(langue), std::string(argument.substr(egal + 1))};
}

// Writes through a temporary file renamed into place.
void EcrisFichier(std::filesystem::path const &chemin, nbk::TamponMemoire &tampon)
{
    if (!EcritFichierEnEntier(chemin, tampon.PreteDonneesBrutes(), tampon.Taille()))
        throw merlaces::ErreurSource(chemin.string() + ": cannot be written");
}

} // namespace

int main(int argc, char **argv)
{
    std::string sortie;
    std::vector<Source> listes;
    std::vector<Source> phrases;
    std::vector<std::string> frequents;
    std::set<unsigned long> francais;
    unsigned long limite = 0;
    unsigned long compteMin = 1;
    unsigned long nbFrequents = 100;
    for (int i = 1; i < argc; ++i) {
        std::string_view const option = argv[i];
        if (i + 1 >= argc)
            Usage("an option lacks its value");
        std::string_view const valeur = argv[++i];
        unsigned long nombre = 0;
        if (option == "--sortie")
            sortie = valeur;
        else if (option == "--liste")
            listes.push_back(LisSource(valeur));
        else if (option == "--phrases")
            phrases.push_back(LisSource(valeur));
        else if (option == "--frequents")
            frequents.emplace_back(valeur);
        else if (option == "--francais" && LisNombre(valeur, nombre))
            francais.insert(nombre);
        else if (option == "--limite" && LisNombre(valeur, nombre))
            limite = nombre;
        else if (option == "--compte-min" && LisNombre(valeur, nombre) && nombre > 0)
            compteMin = nombre;
        else if (option == "--nb-frequents" && LisNombre(valeur, nombre))
            nbFrequents = nombre;
        else
            Usage("unknown option or bad value");
    }
    if (sortie.empty())
        Usage("--sortie is required");

    try {
        merlaces::CompteurNgrammes compteur;
        for (Source const &s : listes) {
            if (!std::filesystem::exists(s.chemin)) {
                std::printf("ecris_merlaces: word list missing, language %u left empty: %s\n", s.langue,
                            s.chemin.c_str());
                continue;
            }
            for (auto const &mot : merlaces::LisLignes(s.chemin, false, limite))
                compteur.AjouteTexte(s.langue, mot);
        }
        for (Source const &s : phrases)
            for (auto const &phrase : merlaces::LisLignes(s.chemin, true))
                compteur.AjouteTexte(s.langue, merlaces::NettoiePhrase(phrase));
        std::vector<merlaces::EntreeNgramme> table = compteur.Table(uint32_t(compteMin));
        merlaces::AligneTextes(table);

        std::vector<std::vector<std::u16string>> ensembles;
        for (std::size_t k = 0; k < frequents.size(); ++k)
            ensembles.push_back(merlaces::MotsFrequents(merlaces::LisLignes(frequents[k], true), francais.count(k) > 0,
                                                        nbFrequents, 2));

        nbk::TamponMemoire tableNgrammes(1 << 20);
        merlaces::EcrisTableNgrammes(tableNgrammes, table);
        nbk::TamponMemoire tableEnsembles(1 << 12);
        merlaces::EcrisEnsemblesMots(tableEnsembles, ensembles);

        std::filesystem::path const dossier(sortie);
        std::filesystem::create_directories(dossier);
        EcrisFichier(dossier / "Merlace.01.CM.psi", tableNgrammes);
        EcrisFichier(dossier / "Merlace.02.CM.psi", tableEnsembles);
        std::printf("ecris_merlaces: %zu n-grams, %zu word sets\n", table.size(), ensembles.size());
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_merlaces: %s\n", e.what());
        return 1;
    }
    return 0;
}
