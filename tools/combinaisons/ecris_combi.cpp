// ecris_combi: the combinations data of a language ("Combi/Combi.01.psi" to
// "Combi.11.psi" in its staged folder) from the co-occurrence extractor's
// tab-separated output, written with the language's value tables (the ones its
// module's assistant decodes with).
//
//   ecris_combi --langue fr|en --entree <cooccurrences.tsv> --sortie <folder>
//               [--traductions <file>]
//   ecris_combi --langue fr|en --entree <cooccurrences.tsv> --verifie
//   ecris_combi --langue fr|en --entree <cooccurrences.tsv> --tables
//
// --verifie only checks that every value the data needs has a code in the
// tables; --tables prints the value lists the data needs, as the table file
// holds them. --traductions adds the translations apparie_traductions pairs.
// Every combination is a base and one collocate: the base lists it
// and so does the collocate. A malformed line stops the tool with
// "file:line: reason".

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "modules/common/combinaisons/TablesValeursCombi.h"
#include "tools/OptionsOutil.h"
#include "tools/combinaisons/EcrivainCombi.h"
#include "tools/combinaisons/LectureCooccurrences.h"

namespace {


void Usage()
{
    std::fprintf(stderr, "usage: ecris_combi --langue fr|en --entree <cooccurrences.tsv> "
                         "(--sortie <folder> [--traductions <file>] | --verifie | --tables)\n");
}

// The value lists a table file must hold for these data.
void EcrisTables(cooccurrences::DonneesCombiLues const &d, combinaisons::TablesValeursCombi const &valeurs)
{
    // The committed prepositions keep their numbers; new ones come after.
    std::vector<std::string> textes(valeurs.prepositions.begin(), valeurs.prepositions.end());
    for (std::string const &p : d.prepositions)
        if (std::find(textes.begin(), textes.end(), p) == textes.end())
            textes.push_back(p);
    auto liste = [](char const *nom, std::set<int64_t> const &valeurs) {
        std::printf("inline constexpr int64_t %s[] = {", nom);
        bool premier = true;
        for (int64_t v : valeurs) {
            std::printf(premier ? "%lld" : ", %lld", static_cast<long long>(v));
            premier = false;
        }
        std::printf("};\n");
    };
    std::set<int64_t> prepositions{0};
    for (size_t i = 0; i < textes.size(); ++i)
        prepositions.insert(int64_t(i + 1));
    liste("kDrapeauxCombi", {0});
    liste("kMarquesCombi", {0});
    liste("kPrepositionsCombi", prepositions);
    liste("kAttributsCombi", {0});
    liste("kDrapeauxNoeudCombi", {0});
    liste("kDeterminantsCombi", {0});
    liste("kNbBranchesCombi", {0, 1});
    liste("kPositionsCombi", {1, -1});
    std::printf("inline constexpr char const *kTextesPrepositionsCombi[] = {");
    for (size_t i = 0; i < textes.size(); ++i)
        std::printf(i ? ", \"%s\"" : "\"%s\"", textes[i].c_str());
    std::printf("};\n");
}

} // namespace

int main(int argc, char **argv)
{
    std::string langue, entree, sortie, traductions;
    bool verifie = false, tables = false;
    for (int i = 1; i < argc; ++i) {
        std::string const a = argv[i];
        bool const valeur = i + 1 < argc;
        if (EstOption(a, "langue") && valeur)
            langue = argv[++i];
        else if (EstOption(a, "entree") && valeur)
            entree = argv[++i];
        else if (EstOption(a, "sortie") && valeur)
            sortie = argv[++i];
        else if (EstOption(a, "traductions") && valeur)
            traductions = argv[++i];
        else if (EstOption(a, "verifie"))
            verifie = true;
        else if (EstOption(a, "tables"))
            tables = true;
        else {
            Usage();
            return 2;
        }
    }
    if ((langue != "fr" && langue != "en") || entree.empty() || (sortie.empty() && !verifie && !tables)) {
        Usage();
        return 2;
    }
    bool const fr = langue == "fr";
    combinaisons::TablesValeursCombi const valeurs = cooccurrences::TablesValeursLangue(fr);
    try {
        cooccurrences::DonneesCombiLues const d = cooccurrences::LisCooccurrences(entree);
        if (tables) {
            EcrisTables(d, valeurs);
            return 0;
        }
        cooccurrences::AssistantTables assistant(valeurs, fr ? eLangue::Francais : eLangue::Anglais);
        ecrivaincombi::EcrivainCombi ecrivain(assistant);
        cooccurrences::BilanCombi const bilan = cooccurrences::RemplisEcrivain(d, valeurs, ecrivain);
        if (!traductions.empty())
            cooccurrences::AjouteTraductions(traductions, ecrivain);
        // The translations file is always there; combination 0's empty list when
        // nothing is attested.
        if (ecrivain.traductions.empty())
            ecrivain.traductions[0];
        if (verifie) {
            ecrivain.Fichiers();
            std::printf("%s: every value has a code\n", entree.c_str());
            return 0;
        }
        ecrivain.Ecris(sortie);
        std::size_t nbTraductions = 0;
        for (auto const &[no, liste] : ecrivain.traductions)
            nbTraductions += liste.size();
        std::printf("combinaisons %s :", langue.c_str());
        for (size_t g = 0; g < bilan.parGroupe.size(); ++g)
            std::printf(" groupe %zu (%s) %zu ;", g + 1, d.groupes.size() > g ? d.groupes[g].c_str() : "?",
                        bilan.parGroupe[g]);
        std::printf(" %zu combinaisons, %zu citations, %zu entrées de champ lexical, %zu traductions, "
                    "plus grand numéro de mot %d, %zu citations hors des limites ignorées\n",
                    ecrivain.combinaisons.size(), ecrivain.citations.size(), bilan.nbChamp, nbTraductions,
                    bilan.plusGrandNoMot, bilan.citationsIgnorees);
    } catch (std::exception const &e) {
        std::fprintf(stderr, "ecris_combi: %s\n", e.what());
        return 1;
    }
    return 0;
}
