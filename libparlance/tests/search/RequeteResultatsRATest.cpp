// Running a query into a result set over fixture forms: totals, option filters,
// sort settings, relaxation, the empty page, the page's filter picks in
// sequence, copies, bad input, and stops asked from another thread at each point
// where a run looks for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using V = std::vector<std::u16string>;
using Formes_ = ResultatsRechercheAvanceePriveeGenerique::ListeFormes;
using OptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;
using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

std::shared_ptr<CritereSimpleRechercheAvancee> Critere(char16_t const *ident, char16_t const *valeur,
                                                       char16_t const *operateur = nullptr)
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(ident));
    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(valeur)));
    if (operateur != nullptr)
        c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(UniChaine(operateur)));
    return c;
}

std::shared_ptr<CritereGroupeRechercheAvancee>
Requete(std::vector<std::shared_ptr<CritereSimpleRechercheAvancee>> criteres)
{
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    for (auto const &c : criteres)
        requete->AjouteCritere(c);
    return requete;
}

// Twelve words: categories 1 (nouns) and 4 (verbs), three with a hyphen, four
// inflected, relevances all different.
std::vector<MotPtr> Douze()
{
    std::vector<MotPtr> mots;
    char16_t const *formes[] = {u"arbre", u"porte-clé", u"courir", u"courait", u"maison", u"chantait",
                                u"après-midi", u"lire", u"lisait", u"table", u"garde-fou", u"venir"};
    for (unsigned int i = 0; i < 12; ++i) {
        std::u16string const f = formes[i];
        mots.push_back(FaisMot(formes[i], 100 + i, [&](Mot &m) {
            m.pertinence = static_cast<int32_t>(10 + i);
            m.langue = static_cast<eLangue>(1);
            bool const verbe = f == u"courir" || f == u"courait" || f == u"chantait" || f == u"lire" ||
                               f == u"lisait" || f == u"venir";
            m.categGrammaticale = verbe ? MotRechercheAvancee::PaireCateg{4, C(u"verbe")}
                                        : MotRechercheAvancee::PaireCateg{1, C(u"nom")};
            m.estVerbe = verbe;
            m.contientNonAlpha = f.find(u'-') != std::u16string::npos;
            m.estFormeFlechie = f == u"courait" || f == u"chantait" || f == u"lisait" || f == u"porte-clé";
        }));
    }
    return mots;
}

Formes_ FormesDe(std::vector<MotPtr> const &mots)
{
    Formes_ formes;
    for (auto const &m : mots)
        formes.Ajoute(std::make_shared<FormeAvecMot>(m));
    return formes;
}

struct Lancement {
    Contexte c;
    OptionsRecherche options;
    OptionsAffichage affichage;
    ResultatsRechercheAvancee resultats{c.contexte};
    std::shared_ptr<CritereRechercheAvancee> requete = Requete({Critere(u"Mot", u"a*")});

    void Lance(std::vector<MotPtr> const &mots, rdico::DelegueInterruptionRecherche *delegue = nullptr,
               uint32_t tirage = 0)
    {
        Formes_ formes = FormesDe(mots);
        resultats.MetsTirage([tirage] { return tirage; });
        resultats.Init(&c.ctrl, requete, formes, &options, &affichage, delegue, nullptr);
        if (delegue == nullptr) {
            for (auto const &f : formes)
                EXPECT_FALSE(f) << "every form is released once processed";
        }
    }
    ResultatsRechercheAvanceePriveeGenerique &P() { return *resultats.Privee(); }
};

uint64_t LignesAvecFiltresOptions(ResultatsRechercheAvanceePriveeGenerique const &p, bool nonAlpha, bool flechies)
{
    uint64_t n = 0;
    for (auto const &m : p.motsResultats)
        if ((nonAlpha || !m->ContientNonAlpha()) && (flechies || !m->EstFormeFlechie()))
            ++n;
    return n;
}

TEST(RequeteResultatsRA, TotauxEtFiltresOptions)
{
    struct {
        char const *nom;
        int64_t accepteNonAlpha; // -1 absent
        int64_t slmtCanonique;
        char16_t const *valeur9997;
        char16_t const *valeur9998;
        uint64_t lignes;
    } const cas[] = {
        {"options absentes", -1, -1, u"vrai", u"vrai", 8},
        {"non-alpha refuses", 0, -1, u"faux", u"vrai", 6},
        {"toutes formes", 1, 0, u"vrai", u"faux", 12},
        {"ni non-alpha ni flechies", 0, 1, u"faux", u"vrai", 6},
    };
    for (auto const &k : cas) {
        Lancement l;
        if (k.accepteNonAlpha >= 0)
            l.options.Insere(rdico::AccepteNonAlpha, static_cast<uint64_t>(k.accepteNonAlpha));
        if (k.slmtCanonique >= 0)
            l.options.Insere(rdico::SlmtFormeCanonique, static_cast<uint64_t>(k.slmtCanonique));
        l.Lance(Douze());
        auto &p = l.P();
        EXPECT_EQ(p.Filtre(9997).valeurCourante, C(k.valeur9997)) << k.nom;
        EXPECT_EQ(p.Filtre(9998).valeurCourante, C(k.valeur9998)) << k.nom;
        EXPECT_EQ(p.motsResultats.Taille(), 12u) << k.nom;
        EXPECT_EQ(p.motsValides.Taille(), k.lignes) << k.nom;
        EXPECT_EQ(l.resultats.NbTotalResultat(), static_cast<int64_t>(k.lignes)) << k.nom;
        EXPECT_EQ(l.resultats.NbTotalAffiche(), 12) << k.nom;
        EXPECT_EQ(p.motsValides.Taille(),
                  LignesAvecFiltresOptions(p, p.Filtre(9997).valeurCourante == u"vrai",
                                           p.Filtre(9998).valeurCourante == u"faux"))
            << k.nom;
        EXPECT_EQ(static_cast<int>(p.langue), 1) << k.nom;
        EXPECT_TRUE(p.aMotsAvecNonAlpha && p.aMotsSansNonAlpha && p.aFormesFlechies && p.aFormesCanoniques);
        EXPECT_FALSE(l.resultats.EstInterrompuParUtilisateur());
        EXPECT_FALSE(l.resultats.EstInterrompuBrusquement());
    }
}

TEST(RequeteResultatsRA, ProverbesAcceptentLesEspaces)
{
    Lancement l;
    l.requete = Requete({Critere(u"CategorieGrammaticale", u"Proverbe", u"Est")});
    l.options.Insere(rdico::AccepteNonAlpha, 0);
    l.Lance(Douze());
    // The category criterion's labels decide: when the catalogue labels them
    // "est" and "proverbe", the option reads as accepted.
    auto const &libellays = l.P().Filtre(2).libellays;
    ASSERT_FALSE(libellays.EstVide());
    EXPECT_EQ(std::u16string(libellays[0].first.Prete()), u"est");
    EXPECT_EQ(std::u16string(libellays[0].second.Prete()), u"proverbe");
    EXPECT_EQ(l.P().Filtre(9997).valeurCourante, C(u"vrai"));
}

TEST(RequeteResultatsRA, PagesSelonLeMotif)
{
    struct {
        char16_t const *valeur;
        char16_t const *operateur;
        int32_t nbMaxMots;
        int32_t nbPagesMax;
    } const cas[] = {
        {u"ab*", nullptr, 500, 5}, {u"abcd*", nullptr, 1000, 10}, {u"abc*", nullptr, 500, 5},
        {u"ab", u"CommencePar", 500, 5}, {u"ab", u"TerminePar", 1000, 10}, {u"ab", nullptr, 1000, 10},
    };
    for (auto const &k : cas) {
        Lancement l;
        l.requete = Requete({Critere(u"Mot", k.valeur, k.operateur)});
        l.Lance({FaisMot(u"abri", 1)});
        EXPECT_EQ(l.P().nbMaxMots, k.nbMaxMots) << std::string(T(UniChaine(k.valeur)).PreteUTF8().get());
        EXPECT_EQ(l.P().nbPagesMax, k.nbPagesMax);
        EXPECT_EQ(l.P().nbMotsParPage, 100);
    }
}

TEST(RequeteResultatsRA, AffichageMobileCompact)
{
    Lancement l;
    l.affichage.Insere(kOptionAffichageRAMobileCompact, UniChaine(u"1"));
    l.affichage.Insere(kOptionAffichageRATitreEntete, kOptionAffichageRATitreEnteteRimeAvec);
    l.Lance(Douze());
    auto &p = l.P();
    EXPECT_EQ(p.nbMotsParPage, INT_MAX);
    EXPECT_EQ(p.nbMaxMots, INT_MAX);
    EXPECT_EQ(p.nbPagesMax, 1);
    EXPECT_EQ(p.noCritereEntete, 9996);
    EXPECT_TRUE(p.masquerApercu);
    EXPECT_EQ(p.triAppliquay, TriAlphabetique());
    EXPECT_FALSE(p.trisDisponibles.Contient(kOptionAffichageRATriAppliquayPertinence));

    EXPECT_EQ(ResultatsRechercheAvanceePriveeGenerique::DonneNoCriterePourOptionAffichageEntete(
                  kOptionAffichageRATitreEnteteDefinitionContient),
              9993);
    EXPECT_EQ(ResultatsRechercheAvanceePriveeGenerique::DonneNoCriterePourOptionAffichageEntete(
                  kOptionAffichageRATitreEnteteMot),
              1);
    EXPECT_EQ(ResultatsRechercheAvanceePriveeGenerique::DonneNoCriterePourOptionAffichageEntete(UniChaine(u"?")),
              INT_MAX);
}

TEST(RequeteResultatsRA, ReglagesDuTri)
{
    // One relevance for every word and no sort: alphabetical, ascending, relevance no
    // longer offered; one length for every word: no sort by length.
    Lancement l;
    l.requete = Requete({Critere(u"Mot", u"a*"), Critere(u"NombreDeLettres", u"4")});
    std::vector<MotPtr> mots;
    for (char16_t const *f : {u"dent", u"beau", u"cale", u"ache"})
        mots.push_back(FaisMot(f, 1));
    l.Lance(mots);
    auto &p = l.P();
    EXPECT_EQ(p.triAppliquay, TriAlphabetique());
    EXPECT_EQ(p.ordreTri, kOptionAffichageRAOrdreTriCroissant);
    EXPECT_FALSE(p.trisDisponibles.Contient(kOptionAffichageRATriAppliquayPertinence));
    EXPECT_FALSE(p.trisDisponibles.Contient(TriParNombreDeLettres()));
    EXPECT_EQ(Formes(p.motsResultats), (V{u"ache", u"beau", u"cale", u"dent"}));

    // A sort from the display options is kept.
    Lancement m;
    m.affichage.Insere(kOptionAffichageRATriAppliquay, TriParFrequence());
    m.affichage.Insere(kOptionAffichageRAOrdreTri, kOptionAffichageRAOrdreTriDecroissant);
    m.Lance(Douze());
    EXPECT_EQ(m.P().triAppliquay, TriParFrequence());
    EXPECT_EQ(m.P().ordreTri, kOptionAffichageRAOrdreTriDecroissant);
}

TEST(RequeteResultatsRA, SansFormeLangueDuMasque)
{
    Lancement l;
    l.options.Insere(rdico::BitsLanguesActives, 4);
    l.Lance({});
    EXPECT_EQ(static_cast<int>(l.P().langue), 2);
    EXPECT_TRUE(l.P().motsResultats.EstVide());
    EXPECT_EQ(l.resultats.NbTotalResultat(), 0);
    EXPECT_TRUE(l.resultats.DonneXMLTri().EstVide());
}

TEST(RequeteResultatsRA, RelachementDUnFiltreSansMot)
{
    // An anagram of four letters whose words have three: the default letters filter
    // leaves nothing and is cleared.
    Lancement l;
    l.requete = Requete({Critere(u"Mot", u"ab?c", u"Anagramme")});
    std::vector<MotPtr> mots;
    for (char16_t const *f : {u"cab", u"bac"})
        mots.push_back(FaisMot(f, f[0], [f](Mot &m) {
            m.infoAnagramme = {C(u"1"), C(u"")};
            m.pertinence = f[0];
        }));
    l.Lance(mots);
    auto &p = l.P();
    EXPECT_EQ(p.typeRecherche, CritereRechercheAvancee::kRechercheAnagramme);
    ASSERT_TRUE(p.AFiltre(6));
    EXPECT_TRUE(p.Filtre(6).valeurCourante.EstVide());
    EXPECT_EQ(p.motsValides.Taille(), 2u);
    EXPECT_TRUE(p.AFiltre(9991));
    EXPECT_TRUE(p.AFiltre(9992));
    EXPECT_EQ(p.Filtre(9992).rang, -1);
    EXPECT_EQ(p.triAppliquay, kOptionAffichageRATriAppliquayPertinence);
    // Absent option, anagram search, no category criterion: non-alphabetic refused.
    EXPECT_EQ(p.Filtre(9997).valeurCourante, C(u"faux"));
    // The total was taken before the filter values came back.
    EXPECT_EQ(l.resultats.NbTotalResultat(), 2);

    // With words of four letters the filter stays.
    Lancement m;
    m.requete = l.requete;
    m.Lance({FaisMot(u"abcd", 1), FaisMot(u"abc", 2)});
    EXPECT_EQ(m.P().Filtre(6).valeurCourante, C(u"4"));
    EXPECT_EQ(m.P().motsValides.Taille(), 1u);
    EXPECT_EQ(m.resultats.NbTotalResultat(), 2);
}

TEST(RequeteResultatsRA, CriteresLus)
{
    Lancement l;
    l.requete = Requete({Critere(u"Mot", u"ab", u"Contient"), Critere(u"Mot", u"cd", u"Contient"),
                         Critere(u"Definition", u"eau"), Critere(u"DonneesEncyclopediques", u"Pays"),
                         Critere(u"Rime", u"x")});
    l.Lance(Douze());
    auto &p = l.P();
    // Two "contains" criteria: no filter 9990, the first text kept.
    EXPECT_FALSE(p.AFiltre(9990));
    EXPECT_EQ(p.texteContenu, C(u"ab"));
    // The contained text belongs to the run: a copy never has it.
    ResultatsRechercheAvancee copie(l.resultats);
    EXPECT_TRUE(copie.Privee()->texteContenu.EstVide());
    // Five active criteria: the flag ends on the fifth one's number.
    EXPECT_EQ(p.noCritereUnique, 9);
    for (unsigned int n : {1u, 2u, 3u, 5u, 7u, 8u, 9u, 9984u, 9994u, 9995u, 9996u, 9997u, 9998u})
        EXPECT_TRUE(p.AFiltre(n)) << n;
    for (unsigned int n : {1u, 4u, 12u, 13u, 254u})
        EXPECT_TRUE(p.commun->criteresSupplementaires.Contient(n)) << n;
    EXPECT_EQ(p.Filtre(2).rang, 0);
    EXPECT_EQ(p.Filtre(1).libellays.Taille(), 2u);
    EXPECT_TRUE(p.Filtre(1).operateurs.Contient(C(u"Contient")));

    // Three active criteria: the flag flips back to the third one's number.
    Lancement trois;
    trois.requete = Requete({Critere(u"Mot", u"ab"), Critere(u"Definition", u"eau"), Critere(u"Frequence", u"3")});
    trois.Lance({});
    EXPECT_EQ(trois.P().noCritereUnique, 8);
    EXPECT_TRUE(trois.P().trisDisponibles.Contient(TriParFrequence()));
}

// Each occurrence of a criterion gets the sentence the page shows; a value is
// text, whatever markup it holds: only the emphasis written by the engine is live.
TEST(RequeteResultatsRA, PhrasesDesCriteres)
{
    Lancement l;
    l.requete = Requete({Critere(u"Mot", u"ab", u"Contient"), Critere(u"Mot", u"<b>x</b>&", u"CommencePar")});
    l.Lance(Douze());
    auto const &descriptions = l.P().Filtre(1).descriptions;
    ASSERT_EQ(descriptions.Taille(), 2u);
    EXPECT_EQ(descriptions[0].Texte(), u"mot contient <su>ab</su>");
    EXPECT_EQ(descriptions[1].Texte(), u"mot commence par <su>&lt;b&gt;x&lt;&#x2F;b&gt;&amp;</su>");
    // No placeholder is left in a sentence.
    for (auto const &d : descriptions)
        EXPECT_FALSE(d.Contient(UniChaine(u"{1}")));
    // A criterion without a filter-worthy entry, and the filters the engine adds
    // by itself, have no sentence.
    EXPECT_TRUE(l.P().Filtre(9994).descriptions.EstVide());
    EXPECT_TRUE(l.P().Filtre(2).descriptions.EstVide());
}

// A result set handed back by value is moved: the same engine state, not a
// copy of every word, with its own interruption flags; the set moved from is
// left without a result. A copy still copies the words and starts with fresh
// flags.
TEST(RequeteResultatsRA, UnResultatDeplaceGardeSonEtatEtSesDrapeaux)
{
    Contexte c;
    OptionsRecherche options;
    OptionsAffichage affichage;
    ResultatsRechercheAvancee r(c.contexte);
    r.InitResultatsVides(&c.ctrl, Requete({Critere(u"Rime", u"x")}), &options, &affichage);
    r.InterrompreBrusquementParLUtilisateur();
    r.InterrompreBrusquement();
    ResultatsRechercheAvanceePriveeGenerique const *privee = r.Privee();
    ResultatsRechercheAvancee const copie(r);
    EXPECT_NE(copie.Privee(), privee);
    EXPECT_FALSE(copie.DoitInterrompreBrusquement());
    ResultatsRechercheAvancee deplace(std::move(r));
    EXPECT_EQ(deplace.Privee(), privee);
    EXPECT_TRUE(deplace.DoitInterrompreBrusquement());
    EXPECT_TRUE(deplace.EstInterrompuParUtilisateur());
    // The moved-from state is what is checked here.
    EXPECT_EQ(r.Privee(), nullptr);                // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(r.DoitInterrompreBrusquement()); // NOLINT(bugprone-use-after-move)
    ResultatsRechercheAvancee autre(c.contexte);
    autre = std::move(deplace);
    EXPECT_EQ(autre.Privee(), privee);
    EXPECT_TRUE(autre.DoitInterrompreBrusquement());
}

TEST(RequeteResultatsRA, PageVide)
{
    struct {
        uint64_t bits;
        int langue;
    } const langues[] = {{6, 1}, {4, 2}, {0, 0}, {16, 0}};
    for (auto const &k : langues) {
        Contexte c;
        OptionsRecherche options;
        options.Insere(rdico::BitsLanguesActives, k.bits);
        OptionsAffichage affichage;
        ResultatsRechercheAvancee r(c.contexte);
        r.InitResultatsVides(&c.ctrl, Requete({Critere(u"Rime", u"x")}), &options, &affichage);
        ASSERT_TRUE(r.EstValide());
        EXPECT_EQ(static_cast<int>(r.Privee()->langue), k.langue) << k.bits;
        EXPECT_TRUE(r.Privee()->estVide);
        EXPECT_TRUE(r.Privee()->trisDisponibles.EstVide());
        EXPECT_EQ(r.NbTotalResultat(), 0);
        EXPECT_TRUE(r.Privee()->AFiltre(2));
        EXPECT_TRUE(r.Privee()->AFiltre(9994));
        // The phonetic work of rhymes is skipped on the empty page.
        EXPECT_FALSE(r.Privee()->AFiltre(9995));
    }
    struct {
        char16_t const *option;
        UniChaine const &attendu;
    } const tris[] = {{u"alphabétique", TriAlphabetique()},
                      {u"par catégorie", kOptionAffichageRATriAppliquayCategorie},
                      {u"par fréquence", kOptionAffichageRATriAppliquayPertinence},
                      {u"", kOptionAffichageRATriAppliquayPertinence},
                      {nullptr, kOptionAffichageRATriAppliquayPertinence}};
    for (auto const &k : tris) {
        Contexte c;
        OptionsRecherche options;
        OptionsAffichage affichage;
        if (k.option != nullptr)
            affichage.Insere(kOptionAffichageRATriAppliquay, UniChaine(k.option));
        ResultatsRechercheAvancee r(c.contexte);
        r.InitResultatsVides(&c.ctrl, Requete({}), &options, &affichage);
        EXPECT_EQ(r.Privee()->triAppliquay, k.attendu);
    }
}

TEST(RequeteResultatsRA, FiltresDynamiquesEnSequence)
{
    Lancement l;
    l.options.Insere(rdico::AccepteNonAlpha, 1);
    l.options.Insere(rdico::SlmtFormeCanonique, 0);
    l.Lance(Douze());
    auto &p = l.P();
    ASSERT_EQ(p.motsValides.Taille(), 12u);
    auto lignes = [&] { return p.motsValides.Taille(); };

    l.resultats.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(u"4"));
    EXPECT_EQ(lignes(), 6u);
    // The non-alphabetic box while the category is chosen: the total counts the
    // lines with the option boxes alone, the lines shown also pass the category.
    l.resultats.AjouteFiltreDynamique(UniChaine(u"9997"), UniChaine(u"faux"));
    EXPECT_EQ(l.resultats.NbTotalResultat(), 9);
    EXPECT_EQ(p.Filtre(2).valeurCourante, C(u"4"));
    EXPECT_EQ(lignes(), 6u);
    l.resultats.AjouteFiltreDynamique(UniChaine(u"9998"), UniChaine(u"vrai"));
    EXPECT_EQ(l.resultats.NbTotalResultat(), 6);
    EXPECT_EQ(lignes(), 3u); // courir, lire, venir
    // The yes/no filters are changed through picks only.
    l.resultats.EnleveFiltreDynamique(UniChaine(u"9998"));
    EXPECT_EQ(p.Filtre(9998).valeurCourante, C(u"vrai"));
    l.resultats.EnleveFiltreDynamique(UniChaine(u"2"));
    EXPECT_TRUE(p.Filtre(2).valeurCourante.EstVide());
    EXPECT_EQ(lignes(), 6u);
    EXPECT_EQ(l.resultats.NbTotalResultat(), 6);
    l.resultats.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(u"1"));
    EXPECT_EQ(lignes(), 3u); // arbre, maison, table

    // Picking a rhyme variant drops the rhyme chosen.
    p.Filtre(9996).valeurCourante = C(u"to");
    l.resultats.AjouteFiltreDynamique(UniChaine(u"9995"), UniChaine(u"o"));
    EXPECT_TRUE(p.Filtre(9996).valeurCourante.EstVide());

    // Unreadable or unknown numbers: nothing breaks, counts stay those of the lines.
    l.resultats.AjouteFiltreDynamique(UniChaine(u"abc"), UniChaine(u"x"));
    l.resultats.AjouteFiltreDynamique(UniChaine(u"-4"), UniChaine(u"x"));
    l.resultats.AjouteFiltreDynamique(UniChaine(u"123456"), UniChaine(u"x"));
    l.resultats.EnleveFiltreDynamique(UniChaine(u""));
    EXPECT_EQ(lignes(), 3u);
    l.resultats.EnleveFiltreDynamique(UniChaine(u"123456"));
    EXPECT_EQ(lignes(), 3u);
}

TEST(RequeteResultatsRA, NomsPropresFaux)
{
    Lancement l;
    l.requete = Requete({Critere(u"Mot", u"rome", u"Anagramme")});
    l.Lance({FaisMot(u"Rome", 1, [](Mot &m) { m.estNP = true; }), FaisMot(u"orme", 2), FaisMot(u"more", 3)});
    auto &p = l.P();
    EXPECT_TRUE(p.aNomsPropresMasquables);
    l.resultats.AjouteFiltreDynamique(UniChaine(u"9991"), UniChaine(u"faux"));
    EXPECT_EQ(p.motsValides.Taille(), 2u);
    l.resultats.EnleveFiltreDynamique(UniChaine(u"9991"));
    EXPECT_EQ(p.Filtre(9991).valeurCourante, C(u"faux"));
    EXPECT_EQ(p.motsValides.Taille(), 2u);
}

TEST(RequeteResultatsRA, CopiesIndependantes)
{
    Lancement l;
    l.options.Insere(rdico::AccepteNonAlpha, 1);
    l.options.Insere(rdico::SlmtFormeCanonique, 0);
    l.Lance(Douze());
    l.resultats.MetsTempsExecutionTotal(1.5);
    l.resultats.MetsTempsExecutionCalculMots(0.25);
    l.resultats.MetsTempsExecutionCalculResultats(0.125);
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> dicos;
    dicos.Ajoute({C(u"FR"), 0.5});
    dicos.Ajoute({C(u"AN"), 0.75});
    l.resultats.MetsTempsExecutionCalculMotsDicos(dicos);
    l.resultats.MetsAffichageCompact(true);
    l.P().trisDynamiques.Ajoute(9989);

    ResultatsRechercheAvancee copie(l.resultats);
    ResultatsRechercheAvancee assignee(l.c.contexte);
    assignee.MetsAffichageCompact(true);
    assignee = l.resultats;
    for (auto *r : {&copie, &assignee}) {
        EXPECT_EQ(r->NbTotalResultat(), l.resultats.NbTotalResultat());
        EXPECT_EQ(r->NbTotalAffiche(), 12);
        EXPECT_EQ(r->TempsExecutionTotal(), 1.5);
        EXPECT_EQ(r->TempsExecutionCalculMots(), 0.25);
        EXPECT_EQ(r->TempsExecutionCalculResultats(), 0.125);
        auto const t = r->TempsExecutionCalculMotsDicos();
        ASSERT_EQ(t.Taille(), 2u);
        EXPECT_EQ(t[0].first, C(u"FR"));
        EXPECT_EQ(t[1].second, 0.75);
        EXPECT_TRUE(r->Privee()->trisDynamiques.EstVide());
        EXPECT_EQ(Formes(r->Privee()->motsResultats), Formes(l.P().motsResultats));
        EXPECT_EQ(r->Privee()->commun->filtres.Taille(), l.P().commun->filtres.Taille());
        // Own words: the lines point at the copy's words.
        EXPECT_NE(r->Privee()->motsResultats[0], l.P().motsResultats[0]);
        EXPECT_EQ(r->Privee()->motsValides[0].first.get(), r->Privee()->motsResultats[0].get());
    }
    EXPECT_FALSE(copie.AffichageCompact());
    EXPECT_TRUE(assignee.AffichageCompact());

    // A filter change on the copy leaves the original and its marks alone.
    uint32_t const masque = l.P().motsResultats[0]->EstValideSelonFiltreDynamique().masque;
    copie.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(u"4"));
    EXPECT_EQ(copie.Privee()->motsValides.Taille(), 6u);
    EXPECT_EQ(l.P().motsValides.Taille(), 12u);
    EXPECT_EQ(l.P().motsResultats[0]->EstValideSelonFiltreDynamique().masque, masque);

    // Self-assignment keeps the state.
    assignee = assignee;
    EXPECT_EQ(assignee.NbTotalResultat(), l.resultats.NbTotalResultat());
}

TEST(RequeteResultatsRA, CopiesSurDeuxFils)
{
    Lancement l;
    l.options.Insere(rdico::AccepteNonAlpha, 1);
    l.options.Insere(rdico::SlmtFormeCanonique, 0);
    l.requete = Requete({Critere(u"Mot", u"a*"), Critere(u"NombreDeSyllabes", u"2")});
    std::vector<MotPtr> mots = Douze();
    // Verbs of one entry, so that the rhyme grouping exchanges forms.
    for (auto &m : mots)
        if (m->estVerbe)
            m->noMot = 7;
    l.Lance(mots);
    ResultatsRechercheAvancee a(l.resultats);
    ResultatsRechercheAvancee b(l.resultats);
    auto travaille = [](ResultatsRechercheAvancee &r, char16_t const *valeur) {
        for (int i = 0; i < 20; ++i) {
            r.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(valeur));
            r.EnleveFiltreDynamique(UniChaine(u"2"));
            r.AjouteFiltreDynamique(UniChaine(u"9998"), UniChaine(i % 2 ? u"vrai" : u"faux"));
        }
    };
    std::thread fa([&] { travaille(a, u"4"); });
    std::thread fb([&] { travaille(b, u"1"); });
    fa.join();
    fb.join();
    EXPECT_EQ(a.NbTotalResultat(), b.NbTotalResultat());
    EXPECT_EQ(a.Privee()->motsValides.Taille(), b.Privee()->motsValides.Taille());
}

TEST(RequeteResultatsRA, EntreesAbimees)
{
    Lancement l;
    l.requete = Requete({Critere(u"Inconnu", u"x"), Critere(u"Mot", u"")});
    l.affichage.Insere(kOptionAffichageRAPageCourante, UniChaine(u"abc"));
    l.affichage.Insere(kOptionAffichageRATailleTexte, UniChaine(u"-7"));
    l.affichage.Insere(UniChaine(u"cléInconnue"), UniChaine(u"?"));
    std::u16string enorme(65535, u'a');
    auto doublon = FaisMot(u"lit", 4);
    Formes_ formes;
    formes.Ajoute(nullptr);
    formes.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(C(u"sans mot"), 3));
    formes.Ajoute(std::make_shared<FormeAvecMot>(FaisMot(enorme.c_str(), 1)));
    formes.Ajoute(std::make_shared<FormeAvecMot>(FaisMot(u"", 2)));
    formes.Ajoute(std::make_shared<FormeAvecMot>(doublon));
    formes.Ajoute(std::make_shared<FormeAvecMot>(doublon));
    formes.Ajoute(std::make_shared<FormeAvecMot>(FaisMot(u"x", 0xFFFFFFFFu)));
    l.resultats.Init(&l.c.ctrl, l.requete, formes, &l.options, &l.affichage, nullptr, nullptr);
    auto &p = l.P();
    EXPECT_EQ(p.pageCourante, 1);
    EXPECT_EQ(p.tailleTexte, 100);
    EXPECT_EQ(p.nbTotalAffiche, 7);
    EXPECT_EQ(p.motsResultats.Taille(), 5u);
    EXPECT_EQ(l.resultats.NbTotalResultat(), static_cast<int64_t>(p.motsValides.Taille()));
    EXPECT_FALSE(p.AFiltre(0));

    // A query without criterion, and none at all.
    for (auto requete : {std::shared_ptr<CritereRechercheAvancee>(Requete({})),
                         std::shared_ptr<CritereRechercheAvancee>()}) {
        Lancement v;
        v.requete = requete;
        v.Lance(Douze());
        EXPECT_EQ(v.P().motsResultats.Taille(), 12u);
        EXPECT_EQ(v.resultats.NbTotalResultat(), static_cast<int64_t>(v.P().motsValides.Taille()));
    }
}

// A form whose word source comes first among its bases: the source sits at
// another place within the object than in FormeAvecMot.
class FormeSourceDAbord : public SourceMotRechercheAvancee, public fixture::FormeDicoNeutre {
public:
    explicit FormeSourceDAbord(MotPtr mot) : FormeDicoNeutre(mot->forme, mot->noMot), mot(std::move(mot)) {}
    std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const override { return mot; }
    MotPtr mot;
};

// Forms of several kinds, mixed: each gives its own word, or none when it is no
// word source, whatever kind came before it.
TEST(RequeteResultatsRA, FormesDePlusieursSortes)
{
    Lancement l;
    Formes_ formes;
    std::vector<std::u16string> attendus;
    char16_t const *const sortes = u"ANBABNBBNA";
    for (int i = 0; sortes[i] != 0; ++i) {
        std::u16string const forme = std::u16string(1, sortes[i]) + std::u16string(1, static_cast<char16_t>(u'a' + i));
        auto mot = FaisMot(forme.c_str(), 10 + static_cast<unsigned int>(i),
                           [i](Mot &m) { m.pertinence = 10 + i; });
        if (sortes[i] == u'A')
            formes.Ajoute(std::make_shared<FormeAvecMot>(mot));
        else if (sortes[i] == u'B')
            formes.Ajoute(std::make_shared<FormeSourceDAbord>(mot));
        else
            formes.Ajoute(std::make_shared<fixture::FormeDicoNeutre>(mot->forme, mot->noMot));
        if (sortes[i] != u'N')
            attendus.push_back(forme);
    }
    l.resultats.Init(&l.c.ctrl, l.requete, formes, &l.options, &l.affichage, nullptr, nullptr);
    std::vector<std::u16string> trouves = Formes(l.P().motsResultats);
    std::sort(trouves.begin(), trouves.end());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(trouves, attendus);
}

// ---- Stops from another thread ----

// Sets a flag from a second thread when the run looks for a stop for the n-th
// time, and waits for it before answering.
class DelegueAuPoint : public rdico::DelegueInterruptionRecherche {
public:
    DelegueAuPoint(int point, bool parUtilisateur) : point(point), parUtilisateur(parUtilisateur) {}
    bool EstInterrompuParLUtilisateur() override
    {
        if (++appels == point) {
            std::thread([this] { (parUtilisateur ? utilisateur : brusque).store(true); }).join();
        }
        return utilisateur.load();
    }
    bool DoitInterrompre() override { return utilisateur.load() || brusque.load(); }

    int const point;
    bool const parUtilisateur;
    int appels = 0;
    std::atomic<bool> utilisateur{false};
    std::atomic<bool> brusque{false};
};

TEST(RequeteResultatsRA, ArretDeLUtilisateurApresLeQuota)
{
    // Stop asked after 3 of 50 forms with a drawn quota of 7: seven forms processed.
    Lancement l;
    std::vector<MotPtr> mots;
    for (unsigned int i = 0; i < 50; ++i)
        mots.push_back(FaisMot(u"mot", i, [i](Mot &m) { m.pertinence = static_cast<int32_t>(i); }));
    DelegueAuPoint delegue(4, true);
    l.Lance(mots, &delegue, 6);
    EXPECT_EQ(l.P().motsResultats.Taille(), 7u);
    EXPECT_TRUE(l.resultats.EstInterrompuParUtilisateur());
    EXPECT_FALSE(l.resultats.EstInterrompuBrusquement());
    EXPECT_EQ(l.resultats.NbTotalResultat(), 7);
}

TEST(RequeteResultatsRA, ArretAChaquePoint)
{
    std::vector<MotPtr> const modele = Douze();
    // The number of looks of a run that is never stopped.
    Lancement temoin;
    DelegueAuPoint jamais(-1, true);
    temoin.Lance(modele, &jamais);
    int const points = jamais.appels;
    ASSERT_GT(points, 12);
    for (bool utilisateur : {true, false}) {
        for (int point = 1; point <= points; ++point) {
            Lancement l;
            std::vector<MotPtr> mots;
            for (auto const &m : modele)
                mots.push_back(std::static_pointer_cast<Mot>(m->Clone()));
            DelegueAuPoint delegue(point, utilisateur);
            l.Lance(mots, &delegue, 19);
            auto &p = l.P();
            if (utilisateur) {
                // The run goes on with what it has: every kept word is displayed.
                EXPECT_TRUE(l.resultats.EstInterrompuParUtilisateur()) << point;
                EXPECT_FALSE(l.resultats.EstInterrompuBrusquement()) << point;
                EXPECT_LE(p.motsValides.Taille(), p.motsResultats.Taille()) << point;
            } else {
                // An abrupt stop is visible as such, never as an empty result.
                EXPECT_TRUE(l.resultats.EstInterrompuBrusquement()) << point;
                EXPECT_FALSE(l.resultats.EstInterrompuParUtilisateur()) << point;
            }
            EXPECT_LE(p.motsResultats.Taille(), 12u);
            EXPECT_LE(l.resultats.NbTotalResultat(), static_cast<int64_t>(p.motsResultats.Taille()));
            // A copy of a stopped result is as usable as the result.
            ResultatsRechercheAvancee copie(l.resultats);
            copie.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(u"1"));
        }
    }
}

// The page state's filter values are applied by the run, counted, and relaxed
// when no line has them.
TEST(RequeteResultatsRA, ValeursDeLaPageEtDecomptes)
{
    struct {
        char const *nom;
        char16_t const *categorie;
        char16_t const *valeurGardee;
        uint64_t lignes;
    } const cas[] = {
        {"verbes", u"4", u"4", 3},
        {"noms", u"1", u"1", 5},
        {"tous", u"tous", u"", 8},
        // No line has that category: the value goes and every line shows.
        {"catégorie absente", u"9", u"", 8},
    };
    for (auto const &k : cas) {
        Lancement l;
        l.affichage.Insere(UniChaine(u"2"), UniChaine(k.categorie));
        l.Lance(Douze());
        auto &p = l.P();
        EXPECT_EQ(p.Filtre(2).valeurCourante, C(k.valeurGardee)) << k.nom;
        EXPECT_EQ(p.motsValides.Taille(), k.lignes) << k.nom;
        // The total and the counts ignore the chosen category.
        EXPECT_EQ(l.resultats.NbTotalResultat(), 8) << k.nom;
        EXPECT_EQ(p.DecomptePourValeur(2, C(u"1")), 5) << k.nom;
        EXPECT_EQ(p.DecomptePourValeur(2, C(u"4")), 3) << k.nom;
        EXPECT_EQ(p.Filtre(2).nbGroupes, 8) << k.nom;
    }

    // A pick and a drop recount at once; ticking an option box recounts the total.
    Lancement l;
    l.Lance(Douze());
    l.resultats.AjouteFiltreDynamique(UniChaine(u"2"), UniChaine(u"4"));
    EXPECT_EQ(l.P().motsValides.Taille(), 3u);
    EXPECT_EQ(l.P().DecomptePourValeur(2, C(u"1")), 5);
    l.resultats.AjouteFiltreDynamique(UniChaine(u"9998"), UniChaine(u"faux"));
    EXPECT_EQ(l.resultats.NbTotalResultat(), 12);
    EXPECT_EQ(l.P().DecomptePourValeur(2, C(u"4")), 6);
    EXPECT_EQ(l.P().motsValides.Taille(), 6u);
    l.resultats.EnleveFiltreDynamique(UniChaine(u"2"));
    EXPECT_EQ(l.P().motsValides.Taille(), 12u);
    EXPECT_EQ(l.resultats.NbTotalResultat(), 12);
}

TEST(RequeteResultatsRA, DrapeauxDuDetenteur)
{
    Contexte c;
    ResultatsRechercheAvancee r(c.contexte);
    EXPECT_FALSE(r.EstValide());
    EXPECT_EQ(r.NbTotalResultat(), 0);
    EXPECT_EQ(r.NbTotalAffiche(), 0);
    r.InterrompreBrusquementParLUtilisateur();
    EXPECT_TRUE(r.Delegue().EstInterrompuParLUtilisateur());
    EXPECT_TRUE(r.Delegue().DoitInterrompre());
    EXPECT_FALSE(r.DoitInterrompreBrusquement());
    std::thread([&] { r.InterrompreBrusquement(); }).join();
    EXPECT_TRUE(r.DoitInterrompreBrusquement());
    EXPECT_EQ(std::u16string(ResultatsRechercheAvancee::IdentifiantOuvrage()), u"recherche_avancee");
    // A copy starts with its own, clear flags.
    ResultatsRechercheAvancee copie(r);
    EXPECT_FALSE(copie.DoitInterrompreBrusquement());
    EXPECT_FALSE(copie.Delegue().DoitInterrompre());
}

} // namespace
