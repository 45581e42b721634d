/*
 * Compares the constants that name data files with their texts written out in full. A short sample
 * is listed by hand, then the list macro of the header is expanded with a checking macro, so that
 * a name added to the list is tested without a change here. The last test covers a path built from
 * a language code.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "libparlance/constants/NomsFichiersDonnees.h"

namespace {

// Decodes the literal as UTF-8, which the accent of "Mots ignorés.pfl" depends on.
UniChemin U(char const *t)
{
    return UniChemin(t, UniChaine::kCodageUTF8);
}

TEST(NomsFichiersDonnees, SampleOfTheInstalledNames)
{
    struct Cas {
        char const *nom;
        UniChemin const &constante;
        char const *fichier;
    } const kCas[] = {
        {"dicoPrincipal", kNomDicoQorv, "Merlace.psi"},
        {"diacro", kNomDicoDiacro, "Merlace.02.psi"},
        {"trigrammes", KNomTrigramme, "Merlace.33.FR.psi"},
        {"transitions", kNomListesTransitionsProbabilistes, "ProbabilitesTransformations-0-1-2.hpipe"},
        {"figees", kNomFichierFigeesFR, "Merlace.36.FR.psi"},
        {"historique", kNomDicoHistorique, "Merlace.05.psi"},
        {"motsIgnores", kNomFichierMotsIgnores, "Mots ignorés.pfl"},
        {"profil", kNomFichierProfilPreQ9, "Profil.pfl"},
        {"combi11", kNomsFichiersCombi[11], "Combi.11.psi"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.constante, U(c.fichier));
    }
}

TEST(NomsFichiersDonnees, EveryExportedNameIsABareDistinctFileName)
{
    std::set<std::u16string> noms;
    int nombre = 0;
// Runs once for each entry of the list. The insertion reports false for a text already seen, so
// two constants sharing a file name fail on the second one.
#define QUORVEL_VERIFIE_NOM(nom, texte)                                                                                \
    ++nombre;                                                                                                          \
    EXPECT_EQ(nom, U(texte)) << #nom;                                                                                  \
    EXPECT_EQ(nom.Texte().find(u'/'), std::u16string::npos) << #nom;                                                   \
    EXPECT_TRUE(noms.insert(nom.Texte()).second) << #nom;
    QUORVEL_NOMS_FICHIERS_DONNEES(QUORVEL_VERIFIE_NOM)
#undef QUORVEL_VERIFIE_NOM
    EXPECT_EQ(static_cast<std::size_t>(nombre), noms.size());
}

TEST(NomsFichiersDonnees, SourcesPageOfTheCombinations)
{
    // The language code is given in lower case and appears in capitals in the path.
    EXPECT_EQ(DonneCheminRelatifPageSourcesCombi(UniChaine(u"fr")), U("Combi/FR/Sources/index.html"));
}

} // namespace
