// What the dictionary services share without the engine: the works tables,
// the content kinds, the option keys and their values, the display options of
// each kind, the summary table, and the guarded formatting of marked-up text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;

std::string U8(UniChaine const &u)
{
    return serviceslexicaux::EnUTF8(u);
}

std::string Prefixe(StTrace const &trace)
{
    return "Dictionnaires: " + StTrace::DonnePrefixeDeMessage(DonneTraceParent(trace));
}

std::vector<std::string> Lignes(google::LogSeverity gravite)
{
    std::vector<std::string> lignes;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        if (l.gravite == gravite)
            lignes.push_back(l.texte);
    return lignes;
}

TEST(TablesDictionnaires, OuvragesParLangue)
{
    struct Ligne {
        eOuvrage type;
        char const *francais;
        char const *anglais;
    };
    std::vector<Ligne> const attendu{
        {OuvrageDefinitions, "Définitions", "Definitions"}, {OuvrageSynonymes, "Synonymes", "Synonyms"},
        {OuvrageAntonymes, "Antonymes", "Antonyms"},         {OuvrageCooccurrences, "Cooccurrences", "Combinations"},
        {OuvrageChampLexical, "Champ lexical", "Semantic Field"}, {OuvrageFamille, "Famille", "Family"},
        {OuvrageConjugaison, "Conjugaison", "Conjugation"},  {OuvrageRimes, "Rimes", "Rhymes"},
        {OuvrageCitations, "Citations", "Quotations"},       {OuvrageHistorique, "Historique", "History"},
    };
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais, eLangue::Invalide, eLangue::Autre}) {
        SCOPED_TRACE(static_cast<int>(langue));
        std::vector<Ouvrage> const &table = DonneListeDictionnaires(langue);
        ASSERT_EQ(table.size(), attendu.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].type, attendu[i].type) << i;
            EXPECT_EQ(U8(table[i].nom), langue == eLangue::Francais ? attendu[i].francais : attendu[i].anglais);
        }
    }
}

TEST(TablesDictionnaires, TypesDeContenuValides)
{
    std::vector<int> valides;
    for (int n = -2; n <= 40; ++n)
        if (EstTypeContenuValide(static_cast<eTypeContenu>(n)))
            valides.push_back(n);
    EXPECT_EQ(valides, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 23, 24, 26, 27, 28,
                                         29}));
}

TEST(TablesDictionnaires, ClesDOptionsDansLeurOrdre)
{
    std::vector<std::string> conjugaison;
    ForeachOptionConjugaison([&](UniChaine const &cle) { conjugaison.push_back(U8(cle)); });
    EXPECT_EQ(conjugaison, (std::vector<std::string>{
                               "kOptionConjugaisonEstFormePronominale", "kOptionConjugaisonAfficherPhonetique",
                               "kOptionConjugaisonVariantePhonetique", "kOptionConjugaisonAuxiliaireCourant",
                               "kOptionConjugaisonMasqueOptionAccordAvecAvoir",
                               "kOptionConjugaisonMasqueOptionAccordAvecEtre", "kOptionConjugaisonEstCondensay",
                               "kOptionConjugaisonAuxiliaireAvecFocus"}));
    std::vector<std::string> synonymes;
    ForeachOptionSynonyme([&](UniChaine const &cle) { synonymes.push_back(U8(cle)); });
    EXPECT_EQ(synonymes, (std::vector<std::string>{"kOptionAffichageSynsTri", "kOptionAffichageSynsIntensite",
                                                   "kOptionAffichageSynsMarque"}));
    EXPECT_THROW(ForeachOptionSynonyme({}), std::bad_function_call);
    EXPECT_THROW(ForeachOptionConjugaison({}), std::bad_function_call);
}

TEST(TablesDictionnaires, ValeursDesOptionsDeSynonymes)
{
    struct Cas {
        char16_t const *cle;
        char16_t const *valeur;
        bool valide;
    };
    for (Cas const &cas : std::vector<Cas>{
             {u"kOptionAffichageSynsTri", u"Alphabetique", true},
             {u"kOptionAffichageSynsTri", u"Pertinence", true},
             {u"kOptionAffichageSynsTri", u"Longueur", true},
             {u"kOptionAffichageSynsTri", u"Frequence", true},
             {u"kOptionAffichageSynsTri", u"pertinence", false},
             {u"kOptionAffichageSynsTri", u"Toute", false},
             {u"kOptionAffichageSynsIntensite", u"Faible", true},
             {u"kOptionAffichageSynsIntensite", u"Neutre", true},
             {u"kOptionAffichageSynsIntensite", u"Forte", true},
             {u"kOptionAffichageSynsIntensite", u"Toute", true},
             {u"kOptionAffichageSynsIntensite", u"NeutreSeulement", false},
             {u"kOptionAffichageSynsMarque", u"NeutreSeulement", true},
             {u"kOptionAffichageSynsMarque", u"Toute", true},
             {u"kOptionAffichageSynsMarque", u"Neutre", false},
             {u"kOptionAffichageSynsMarque", u"", false},
             {u"kOptionAutre", u"Toute", false},
             {u"", u"", false},
         }) {
        SCOPED_TRACE(U8(UniChaine(cas.cle)) + "=" + U8(UniChaine(cas.valeur)));
        EXPECT_EQ(ValideOptionSynonyme(UniChaine(cas.cle), UniChaine(cas.valeur)), cas.valide);
    }
}

TEST(TablesDictionnaires, OptionsDAffichageParType)
{
    using O = OptionsXSL;
    struct Cas {
        int type;
        O::eFormatAffichage format;
        O::eEtatEntetePrincipal entete;
        bool erreur;
    };
    std::vector<Cas> cas;
    for (int t : {0, 1, 2, 6, 7, 9, 10})
        cas.push_back({t, O::kFormatLarge, O::kEnteteFixe, false});
    for (int t : {4, 26})
        cas.push_back({t, O::kFormatCompact, O::kEnteteDefile, false});
    for (int t : {11, 13, 14})
        cas.push_back({t, O::kFormatLarge, O::kSansEntete, false});
    for (int t : {12, 21, 23, 24, 27})
        cas.push_back({t, O::kFormatLarge, O::kEnteteDefile, false});
    cas.push_back({15, O::kFormatCompact, O::kSansEntete, false});
    for (int t : {3, 5, 8, 16, 22, 28, 30, 99, -1})
        cas.push_back({t, O::kFormatLarge, O::kEnteteFixe, true});
    StTrace const trace;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        JournalGlog::Instance().Vide();
        OptionsXSL const o = DonneOptionsXSL(trace, static_cast<eTypeContenu>(c.type));
        EXPECT_EQ(o.DonneFormatAffichage(), c.format);
        EXPECT_EQ(o.DonneEtatEntetePrincipal(), c.entete);
        EXPECT_EQ(o.DonneStylePolice(), O::kPoliceReguliere);
        std::vector<std::string> const erreurs = Lignes(google::GLOG_ERROR);
        if (c.erreur) {
            ASSERT_EQ(erreurs.size(), 1u);
            EXPECT_EQ(erreurs[0], Prefixe(trace) + "DonneOptionsXSL() ne gère pas encore le type de contenu "
                                  "suivant: " + std::to_string(c.type));
        } else {
            EXPECT_TRUE(erreurs.empty());
        }
    }
}

TEST(TablesDictionnaires, ResumesVersOuvrages)
{
    std::vector<std::optional<eOuvrage>> obtenus;
    for (int t = -1; t <= 16; ++t)
        obtenus.push_back(DonneOuvragePourTypeResume(t));
    std::vector<std::optional<eOuvrage>> const attendus{
        std::nullopt,         OuvrageDefinitions, OuvrageDefinitions, OuvrageDefinitions, OuvrageSynonymes,
        OuvrageAntonymes,     OuvrageCooccurrences, OuvrageFamille,   OuvrageDefinitions, OuvrageCitations,
        OuvrageHistorique,    OuvrageConjugaison, OuvrageChampLexical, OuvrageDefinitions, OuvrageDefinitions,
        OuvrageRimes,         std::nullopt,       std::nullopt};
    EXPECT_EQ(obtenus, attendus) << "a summary type past the table belongs to no work";
}

TEST(TablesDictionnaires, FormatageGardeDesChainesBalisees)
{
    StTrace const trace;
    struct Cas {
        char const *nom;
        char16_t const *entree;
        char16_t const *sortie;
        bool erreur;
    };
    for (Cas const &cas : std::vector<Cas>{
             {"équilibrées", u"<pn>maison</pn> <m>fam.</m>",
              u"<span class=\"apercu-premier-niveau\">maison</span> <span class=\"apercu-marque\">fam.</span>", false},
             {"imbriquées", u"<us><s>XVIe</s></us>",
              u"<span class=\"apercu-usage\"><span class=\"apercu-siecle\">XVIe</span></span>", false},
             {"inconnue reste", u"<zz>x</zz> <au>Hugo</au>", u"<zz>x</zz> <span class=\"apercu-auteur\">Hugo</span>",
              false},
             {"entité décodée", u"a &lt; b", u"a < b", false},
             {"déséquilibrées", u"<pn>maison <m>fam.</pn>", u"maison fam.", true},
             {"non fermée", u"<tf>fautif", u"fautif", true},
             {"vide", u"", u"", false},
         }) {
        SCOPED_TRACE(cas.nom);
        JournalGlog::Instance().Vide();
        UniChaine const sortie = serviceslexicaux::DonneChaineFormateeAwTrace(
            trace, "Dictionnaires", UniChaine(cas.entree), serviceslexicaux::TableBalisesApercu(), "Essai()");
        EXPECT_EQ(U8(sortie), U8(UniChaine(cas.sortie)));
        std::vector<std::string> const erreurs = Lignes(google::GLOG_ERROR);
        if (cas.erreur) {
            ASSERT_EQ(erreurs.size(), 1u);
            EXPECT_EQ(erreurs[0], Prefixe(trace) + "DonneChaineFormateeAwTrace(): Une exception a été déclenchée "
                                  "dans InterpreteurChaineSemantique::DonneChaineFormateeAssert() pour la chaine « " +
                                      U8(UniChaine(cas.entree)) + " » (Essai()).");
        } else {
            EXPECT_TRUE(erreurs.empty());
        }
    }
}

} // namespace
