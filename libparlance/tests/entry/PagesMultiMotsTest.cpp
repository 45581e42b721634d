#include "libparlance/articles/PagesMultiMots.h"

#include <gtest/gtest.h>

#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using Element = G::ElementMultiMots;
using Position = XMLGenerateurOuvrageImpl::PositionSurlignement;

Element Entree(int type, char16_t const *texte, IdMot id = IdMot(), char16_t const *categ = u"")
{
    return Element(eLangue::Francais, G::eTypeElementMultiMots(type), UniChaine(texte), UniChaine(categ),
                   UniChaine(categ), UniChaine(), UniChaine(), UniChaine(), std::move(id), 0, false, false,
                   UniChaine(), UniChaine());
}

// ---- Entries ----

TEST(ElementMultiMotsValeurs, DefaultsAndConstructors)
{
    Element const defaut;
    EXPECT_EQ(defaut.DonnePriorite(), 2);
    EXPECT_EQ(defaut.DonnePosChaine(), 2147483647);
    EXPECT_EQ(defaut.DonneFrequence(), 0);
    EXPECT_EQ(defaut.DonneType(), 0);
    EXPECT_EQ(defaut.DonneSousType(), 0);
    EXPECT_TRUE(defaut.PreteIdMot().EstVide());
    EXPECT_EQ(defaut.PreteTypeEtatRectification(), G::kterAucun);
    EXPECT_FALSE(defaut.EstDicoPerso() || defaut.EstFautif() || defaut.EstExact() || defaut.EstCensuray());
    EXPECT_FALSE(defaut.EstPrefixeOuSuffixe());
    EXPECT_EQ(defaut.DonneNoCombi(), 0u);

    Element const combi(eLangue::Anglais, G::ktemTraduction, G::kstemTraductionCombi, UniChaine(u"take a walk"),
                        UniChaine(u"k1"), UniChaine(u"k2"), UniChaine(u"frag"), UniChaine(u"ouvrage"),
                        UniChaine(u"walk"), 42);
    EXPECT_EQ(combi.DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(combi.DonneSousType(), G::kstemTraductionCombi);
    EXPECT_EQ(combi.PreteClePrimaireMotFlexion(), UniChaine(u"k2"));
    EXPECT_EQ(combi.PreteFragment(), UniChaine(u"frag"));
    EXPECT_EQ(combi.PreteSurlignesRedirection(), UniChaine(u"walk"));
    EXPECT_EQ(combi.DonneNoCombi(), 42u);
    EXPECT_EQ(combi.DonnePriorite(), 2);

    Element const prefixe(eLangue::Francais, G::ktemMot, UniChaine(u"anti"), UniChaine(u"préf."),
                          UniChaine(u"p."), UniChaine(), UniChaine(), UniChaine(), IdMot(u"FR", 9), 17, true, false,
                          UniChaine(), UniChaine());
    EXPECT_TRUE(prefixe.EstPrefixeOuSuffixe());
    EXPECT_EQ(prefixe.DonneCategInterne(), 17);
    EXPECT_EQ(prefixe.PreteIdMot(), IdMot(u"FR", 9));
}

TEST(ElementMultiMotsValeurs, RectificationFromTheFormatMask)
{
    struct Cas {
        char const *nom;
        uint32_t masque;
        G::eTypeEtatRectification etat;
    };
    Cas const cas[] = {{"None", 0x3F, G::kterAucun},
                       {"Traditional", 0x40, G::kterGraphieTraditionnelle},
                       {"Rectified", 0x80, G::kterGraphieRectifiee},
                       {"BothMeansTraditional", 0xC0, G::kterGraphieTraditionnelle}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Element e;
        e.MetsTypeEtatRectificationSelonMasque(c.masque);
        EXPECT_EQ(e.PreteTypeEtatRectification(), c.etat);
    }
}

TEST(ElementMultiMotsValeurs, CopiesAreDeepMovesEmptyTheSource)
{
    Element e = Entree(1, u"pomme de terre");
    e.AjouteAutreChaine(UniChaine(u"patate"));
    e.MetsSurlignements({Position{0, 5, {}}});
    e.MetsAuteur(UniChaine(u"Hugo"));
    Element const copie = e;
    e.AjouteAutreChaine(UniChaine(u"truffe"));
    e.AjouteSurlignements({Position{9, 5, {}}, Position{0, 5, {}}});
    EXPECT_EQ(copie.PreteAutresChaines().Taille(), 1u);
    EXPECT_EQ(copie.PreteSurlignements().size(), 1u);
    EXPECT_EQ(e.PreteSurlignements().size(), 2u);
    EXPECT_EQ(copie.PreteAuteur(), UniChaine(u"Hugo"));

    Element deplace = std::move(e);
    EXPECT_EQ(deplace.PreteAutresChaines().Taille(), 2u);
    EXPECT_TRUE(e.PreteAutresChaines().Taille() == 0u);
    EXPECT_TRUE(e.PreteSurlignements().empty());
}

TEST(ElementMultiMotsCategories, TypeLabelsForLocutionsFaultyConstructionsAndCooccurrences)
{
    ContexteLocalisation contexte;
    struct Cas {
        char const *nom;
        int type;
        char16_t const *attendu;
    };
    Cas const cas[] = {{"Word", 1, u"n. f."},
                       {"Locution", 3, u"locution"},
                       {"FaultyConstruction", 4, u"construction à proscrire"},
                       {"Definition", 5, u"n. f."},
                       {"Cooccurrence", 9, u"cooccurrence"}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Element const e = Entree(c.type, u"x", IdMot(), u"n. f.");
        EXPECT_EQ(e.PreteCateg(contexte), UniChaine(c.attendu));
        EXPECT_EQ(e.PreteCategCourte(contexte), UniChaine(c.attendu));
    }

    ContexteLocalisation catalogues;
    InitLocaleLibparlance(catalogues);
    Element const francaise(eLangue::Francais, G::ktemLocutionFautive, UniChaine(u"au niveau de"));
    EXPECT_EQ(francaise.PreteCateg(catalogues), UniChaine(u"construction à proscrire"));
}

// Equality and order on the same pairs: what a set merges and what compares equal.
TEST(ElementMultiMotsComparaisons, EqualityAndOrderTable)
{
    struct Cas {
        char const *nom;
        Element a;
        Element b;
        bool egal;
        bool avant;   // a < b
        bool apres;   // b < a
    };
    Element censure = Entree(1, u"mot", IdMot(u"FR", 1));
    censure.MetsCensuray(true);
    Element exact = Entree(3, u"loc");
    exact.MetsExact(true);
    Element frequent = Entree(1, u"mot", IdMot(u"FR", 1));
    frequent.MetsFrequence(99);
    frequent.MetsPriorite(0);
    Cas const cas[] = {
        {"Same", Entree(1, u"mot", IdMot(u"FR", 1)), Entree(1, u"mot", IdMot(u"FR", 1)), true, false, false},
        {"WordsWithOtherIdentifiers", Entree(1, u"mot", IdMot(u"FR", 1)), Entree(1, u"mot", IdMot(u"FR", 2)), false,
         true, false},
        {"IdentifierTextAtEqualNumber", Entree(2, u"mot", IdMot(u"EN", 1)), Entree(2, u"mot", IdMot(u"FR", 1)), false,
         true, false},
        {"LocutionsWithOtherIdentifiers", Entree(3, u"loc", IdMot(u"FR", 1)), Entree(3, u"loc", IdMot(u"FR", 2)),
         true, false, false},
        {"CooccurrencesWithOtherIdentifiers", Entree(9, u"co", IdMot(u"FR", 5)), Entree(9, u"co", IdMot(u"FR", 2)),
         true, false, false},
        {"DefinitionSixIgnoresIdentifier", Entree(6, u"déf", IdMot(u"FR", 5)), Entree(6, u"déf", IdMot(u"FR", 2)),
         true, false, false},
        {"DefinitionFiveReadsIdentifier", Entree(5, u"déf", IdMot(u"FR", 5)), Entree(5, u"déf", IdMot(u"FR", 2)),
         false, false, true},
        {"OnlyCensoredDiffers", Entree(1, u"mot", IdMot(u"FR", 1)), censure, false, false, false},
        {"OnlyExactDiffersOnLocution", Entree(3, u"loc"), exact, false, false, false},
        {"FrequencyAndPriorityNotCompared", Entree(1, u"mot", IdMot(u"FR", 1)), frequent, true, false, false},
        {"TextFirst", Entree(10, u"a", IdMot(u"FR", 9)), Entree(1, u"b", IdMot(u"FR", 1)), false, true, false},
        {"TextByCodeUnits", Entree(1, u"Z"), Entree(1, u"a"), false, true, false},
        {"ShorterTextFirst", Entree(1, u"mot"), Entree(1, u"mots"), false, true, false},
        {"CategoryThenType", Entree(3, u"mot", IdMot(), u"a"), Entree(1, u"mot", IdMot(), u"b"), false, true, false},
        {"TypeBeforeIdentifier", Entree(2, u"mot", IdMot(u"FR", 1)), Entree(1, u"mot", IdMot(u"FR", 2)), false, false,
         true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.a == c.b, c.egal);
        EXPECT_EQ(c.b == c.a, c.egal);
        EXPECT_EQ(c.a < c.b, c.avant);
        EXPECT_EQ(c.b < c.a, c.apres);
    }
}

// ---- Lists ----

TEST(ListeMultiMotsEnsemble, MergesEquivalentEntriesJoiningTheirHighlights)
{
    G::ListeMultiMots liste(G::ktlmLocution);
    EXPECT_EQ(liste.DonneSousType(), 0);
    Element a = Entree(3, u"tomber dans les pommes", IdMot(u"FR", 1));
    a.MetsSurlignements({Position{16, 6, {}}});
    a.MetsFrequence(5);
    Element b = Entree(3, u"tomber dans les pommes", IdMot(u"FR", 2));
    b.MetsSurlignements({Position{0, 6, {}}, Position{16, 6, {}}});
    b.MetsFrequence(9);
    liste.AjouteElement(a);
    liste.AjouteElement(b);
    liste.AjouteElement(Entree(1, u"pomme", IdMot(u"FR", 3)));
    liste.AjouteElement(Entree(1, u"pomme", IdMot(u"FR", 4)));
    EXPECT_EQ(liste.Cardinalitay(), 3);
    Element const &fusion = *liste.PreteElements().rbegin();
    EXPECT_EQ(fusion.PreteChaine(), UniChaine(u"tomber dans les pommes"));
    EXPECT_EQ(fusion.PreteIdMot(), IdMot(u"FR", 1)); // the entry held stays
    EXPECT_EQ(fusion.DonneFrequence(), 5);
    ASSERT_EQ(fusion.PreteSurlignements().size(), 2u);
    EXPECT_EQ(fusion.PreteSurlignements().begin()->debut, 0);
}

TEST(ListeMultiMotsEnsemble, EqualityIgnoresTheSubtype)
{
    G::ListeMultiMots synonymes(G::ktlmSynonyme, G::kstlmSynonyme);
    G::ListeMultiMots antonymes(G::ktlmSynonyme, G::kstlmAntonyme);
    synonymes.AjouteElement(Entree(2, u"gai"));
    antonymes.AjouteElement(Entree(2, u"gai"));
    EXPECT_TRUE(synonymes == antonymes);

    G::ListeMultiMots autreType(G::ktlmMot, G::kstlmSynonyme);
    autreType.AjouteElement(Entree(2, u"gai"));
    EXPECT_FALSE(synonymes == autreType);
    antonymes.AjouteElement(Entree(2, u"joyeux"));
    EXPECT_FALSE(synonymes == antonymes);
    G::ListeMultiMots autreEntree(G::ktlmSynonyme);
    autreEntree.AjouteElement(Entree(2, u"triste"));
    EXPECT_FALSE(synonymes == autreEntree);
    EXPECT_TRUE(G::ListeMultiMots() == G::ListeMultiMots());
}

// ---- Results, filter counts ----

TEST(ResultatMultiMotsValeurs, DefaultsAndDeepCopies)
{
    G::ResultatMultiMots r;
    EXPECT_TRUE(r.EstDansContenu());
    EXPECT_EQ(r.Cardinalitay(), 0);
    EXPECT_TRUE(r.PreteListesResultats().empty());
    EXPECT_EQ(r.PreteValideSelonFiltreDynamique().Taille(), 0u);

    r.MetsElement(Entree(1, u"pomme"));
    r.MetsCardinalitay(3);
    r.MetsValideSelonFiltreDynamique(UniChaine(u"categ"), true);
    r.MetsValideSelonFiltreDynamique(UniChaine(u"categ"), false);
    r.PreteListesResultats().emplace_back(G::ktlmLocution);
    r.PreteListesResultats().back().AjouteElement(Entree(3, u"pomme de discorde"));

    G::ResultatMultiMots const copie = r;
    r.PreteListesResultats().back().AjouteElement(Entree(3, u"pomme d'Adam"));
    r.MetsValideSelonFiltreDynamique(UniChaine(u"registre"), true);
    EXPECT_EQ(copie.PreteListesResultats().back().Cardinalitay(), 1);
    EXPECT_EQ(copie.PreteValideSelonFiltreDynamique().Taille(), 1u);
    EXPECT_FALSE(copie.PreteValideSelonFiltreDynamique().ValeurPour(UniChaine(u"categ")));
    EXPECT_EQ(copie.DonneMonElement().PreteChaine(), UniChaine(u"pomme"));

    G::ResultatMultiMots deplace = std::move(r);
    EXPECT_EQ(deplace.PreteListesResultats().back().Cardinalitay(), 2);
    EXPECT_TRUE(r.PreteListesResultats().empty());
}

TEST(DecompteFiltreMultiMotsValeurs, DefaultsAndDeepCopies)
{
    G::DecompteFiltreMultiMots d;
    EXPECT_FALSE(d.drapeau1);
    EXPECT_FALSE(d.drapeau2);
    EXPECT_EQ(d.total, 0);
    d.nbParValeur[UniChaine(u"nom")] = 4;
    d.etiquetteParValeur[UniChaine(u"nom")] = UniChaine(u"Noms");
    G::DecompteFiltreMultiMots const copie = d;
    d.nbParValeur[UniChaine(u"nom")] = 5;
    d.etiquetteParValeur[UniChaine(u"verbe")] = UniChaine(u"Verbes");
    EXPECT_EQ(copie.nbParValeur.ValeurPour(UniChaine(u"nom")), 4);
    EXPECT_EQ(copie.etiquetteParValeur.Taille(), 1u);
}

// ---- The generator ----

class GenerateurMultiMotsFactice : public XMLGenerateurMultiMotsImpl {
public:
    using XMLGenerateurMultiMotsImpl::XMLGenerateurMultiMotsImpl;
    using XMLGenerateurMultiMotsImpl::drapeaux;
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(); }
    XMLGenerateurMultiMotsImpl *Clone() const override { return new GenerateurMultiMotsFactice(*this); }
};

TEST(XMLGenerateurMultiMotsEtat, EmptyAtConstructionCopiedWhole)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    GenerateurMultiMotsFactice generateur(contexte, UniChaine(u"pomme"));
    EXPECT_EQ(generateur.Cardinalitay(), 0);
    EXPECT_TRUE(generateur.EstSlmtMotInconnu());
    EXPECT_FALSE(generateur.ADesErreurs() || generateur.ASlmtDesErreursDeCasse() || generateur.EstRechercheEclair() ||
                 generateur.ProvientDeMotInconnu());
    EXPECT_EQ(generateur.PreteDecomptes().NombreCases(), 113u);
    EXPECT_FLOAT_EQ(generateur.PreteDecomptes().ChargeMaximale(), 0.8f);
    EXPECT_EQ(generateur.DonneContextePerso(), &contexte);
    EXPECT_EQ(generateur.PreteChaineRecherchee(), UniChaine(u"pomme"));

    generateur.PreteResultats().emplace_back();
    generateur.PreteDecomptes()[UniChaine(u"categ")].total = 2;
    generateur.PreteOptionsAffichage()[UniChaine(u"tri")] = UniChaine(u"alpha");
    generateur.PreteClesTri().push_back(UniChaine(u"alpha"));
    generateur.drapeaux[5] = true;
    generateur.drapeaux[2] = true;
    EXPECT_EQ(generateur.Cardinalitay(), 1);
    EXPECT_FALSE(generateur.EstSlmtMotInconnu());
    EXPECT_TRUE(generateur.ProvientDeMotInconnu());
    EXPECT_TRUE(generateur.EstRechercheEclair());

    GenerateurMultiMotsFactice copie(generateur);
    generateur.PreteResultats().emplace_back();
    generateur.PreteDecomptes()[UniChaine(u"categ")].total = 7;
    EXPECT_EQ(copie.Cardinalitay(), 1);
    EXPECT_EQ(copie.PreteDecomptes()[UniChaine(u"categ")].total, 2);
    EXPECT_EQ(copie.PreteOptionsAffichage().ValeurPour(UniChaine(u"tri")), UniChaine(u"alpha"));
    EXPECT_EQ(copie.PreteClesTri().size(), 1u);
    EXPECT_TRUE(copie.ProvientDeMotInconnu());
    EXPECT_EQ(copie.DonneContextePerso(), &contexte);

    GenerateurMultiMotsFactice autre(contexte);
    EXPECT_TRUE(autre.PreteChaineRecherchee().EstVide());
    autre = copie;
    EXPECT_EQ(autre.Cardinalitay(), 1);
    EXPECT_EQ(autre.PreteChaineRecherchee(), UniChaine(u"pomme"));
}

// ---- The cache key ----

class ObjetCompte : public CleGenerateurMultiMots::ObjetPossede {
public:
    explicit ObjetCompte(int *vivants, int no) : vivants(vivants), no(no) { ++*vivants; }
    ~ObjetCompte() override { --*vivants; }
    ObjetPossede *Clone() const override { return new ObjetCompte(vivants, no); }

    int *vivants;
    int no;
};

TEST(CleGenerateurMultiMotsPossession, ClonesItsObjectOnCopyAndDeletesItOnce)
{
    int vivants = 0;
    {
        nbk::TableTriee<UniChaine, UniChaine> options;
        options[UniChaine(u"tri")] = UniChaine(u"freq");
        InterfaceRovavo_OptionRecherche option;
        option.TousLesResultats = true;
        option.Langue = eLangue::Anglais;
        CleGenerateurMultiMots cle(UniChaine(u"pomme"), option, options, 77,
                                   std::make_unique<ObjetCompte>(&vivants, 1));
        CleGenerateurMultiMots copie = cle;
        EXPECT_EQ(vivants, 2);
        EXPECT_NE(copie.PreteObjet(), cle.PreteObjet());
        EXPECT_TRUE(copie.DonneOption().TousLesResultats);
        EXPECT_EQ(copie.DonneOption().Langue, eLangue::Anglais);
        EXPECT_EQ(copie.DonneValeur(), 77u);
        EXPECT_EQ(copie.PreteOptions().ValeurPour(UniChaine(u"tri")), UniChaine(u"freq"));

        CleGenerateurMultiMots autre(UniChaine(u"x"), InterfaceRovavo_OptionRecherche(), {}, 0,
                                     std::make_unique<ObjetCompte>(&vivants, 2));
        autre = cle;
        EXPECT_EQ(vivants, 3);
        autre = autre;
        EXPECT_EQ(vivants, 3);
        CleGenerateurMultiMots deplacee = std::move(copie);
        EXPECT_EQ(copie.PreteObjet(), nullptr);
        CleGenerateurMultiMots sansObjet;
        CleGenerateurMultiMots const copieSans = sansObjet;
        EXPECT_EQ(copieSans.PreteObjet(), nullptr);
    }
    EXPECT_EQ(vivants, 0);
}

} // namespace
