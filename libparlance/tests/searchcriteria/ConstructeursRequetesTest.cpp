// Combining and converting queries, the word numbers searched in definitions, and
// the five ready-made queries with their options.

#include "libparlance/searchcriteria/ConstructeursRequetes.h"

#include <gtest/gtest.h>

#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using Groupe = CritereGroupeRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Logique = Groupe::eTypeOperateurLogique;
using PtrCritere = std::shared_ptr<CritereRechercheAvancee>;
using V = ValeurRechercheAvancee;
using OptionsRequete = CritereRechercheAvancee::TableOptionsRequete;
using OptionsAffichage = CritereRechercheAvancee::TableOptionsAffichage;

std::shared_ptr<Simple> Critere(UniChaine const &ident, V attendu, UniChaine const &operateur = UniChaine())
{
    auto c = std::make_shared<Simple>(ident);
    c->MetsParametre(kParametreResultatAttendu, std::move(attendu));
    if (!operateur.EstVide())
        c->MetsParametre(kParametreOperateur, V(operateur));
    return c;
}

std::shared_ptr<Groupe> G(Logique operateur, std::initializer_list<PtrCritere> enfants)
{
    auto g = std::make_shared<Groupe>(operateur);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

V MotDico(unsigned int noMot, eLangue langue = eLangue::Francais)
{
    return V(UniChaine(u"chat"), UniChaine(u"nom"), 1, {}, langue, noMot);
}

Simple &EnfantSimple(Groupe const &g, unsigned int i)
{
    return static_cast<Simple &>(*g.PreteCritereAIndex(i));
}

uint64_t OptionDe(Simple const &c, UniChaine const &nom)
{
    return c.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche().ValeurPour(nom);
}

TEST(CombinaisonRequetes, GroupsMergeCriterionByCriterion)
{
    auto a = Critere(kCritereMot, V(UniChaine(u"a")));
    auto b = Critere(kCritereDefinition, MotDico(3));
    auto ici = G(Logique::kEt, {a, b});
    auto x = Critere(kCritereMot, V(UniChaine(u"x")), kOperateurContient);
    auto y = Critere(kCritereMot, V(UniChaine(u"y")));
    auto la = G(Logique::kOu, {x, G(Logique::kEt, {Critere(kCritereRime, MotDico(5))}), y});
    ici->CombineAvecRequete(la);
    EXPECT_EQ(ici->TypeOperateurLogique(), Logique::kOu);
    ASSERT_EQ(ici->Taille(), 3u);
    EXPECT_EQ(ici->PreteCritereAIndex(0).get(), a.get());
    EXPECT_TRUE(a->EstActif());
    EXPECT_EQ(a->Parametre(kParametreResultatAttendu).ValeurChaine(), UniChaine(u"x"));
    EXPECT_TRUE(a->Parametre(kParametreOperateur) == V(kOperateurContient));
    EXPECT_FALSE(b->EstCochay());
    EXPECT_EQ(ici->PreteCritereAIndex(2).get(), y.get()); // appended, shared
    // The copy of the parameters is deep.
    x->MetsParametre(kParametreResultatAttendu, V(UniChaine(u"changé")));
    EXPECT_EQ(a->Parametre(kParametreResultatAttendu).ValeurChaine(), UniChaine(u"x"));

    // A sub-group of this query keeps its place and its activity; the k-th "Mot"
    // of the other query lands on a group of that name, so it is appended.
    auto sous = G(Logique::kEt, {Critere(kCritereMot, V(UniChaine(u"s")))});
    sous->MetsIdent(kCritereMot);
    auto avecSous = G(Logique::kEt, {sous});
    avecSous->CombineAvecRequete(G(Logique::kEt, {Critere(kCritereMot, V(UniChaine(u"m")))}));
    EXPECT_EQ(avecSous->Taille(), 2u);
    EXPECT_TRUE(sous->EstActif());

    // Anything else than a group changes nothing.
    auto avant = ici->SerialiseDansChaine();
    ici->CombineAvecRequete(Critere(kCritereMot, V(UniChaine(u"z"))));
    ici->CombineAvecRequete(nullptr);
    EXPECT_EQ(ici->SerialiseDansChaine(), avant);
    // With itself: its simple criteria update themselves.
    ici->CombineAvecRequete(ici);
    EXPECT_EQ(ici->Taille(), 3u);
}

TEST(CombinaisonRequetes, SimpleCriteria)
{
    auto c = Critere(kCritereMot, V(UniChaine(u"a")));
    c->CombineAvecRequete(Critere(kCritereRime, MotDico(2)));
    EXPECT_EQ(c->Parametre(kParametreResultatAttendu).ValeurChaine(), UniChaine(u"a"));
    c->CombineAvecRequete(G(Logique::kEt, {}));
    EXPECT_TRUE(c->EstActif());
    c->CombineAvecRequete(Critere(kCritereMot, V::ChaineVide));
    EXPECT_FALSE(c->EstCochay());
    EXPECT_TRUE(c->Parametre(kParametreResultatAttendu) == V::ChaineVide);
}

class ConstructeursRequetes : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::EnregistreModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
    void TearDown() override
    {
        fixture::RetireModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ConstructeursRequetes, ConversionToOneCriterion)
{
    auto a = Critere(kCritereMot, V(UniChaine(u"a")));
    auto rime = Critere(kCritereRime, MotDico(2));
    auto sous = G(Logique::kEt, {});
    auto g = G(Logique::kEt, {a, sous, rime});
    rime->MetsEstActif(false);
    g->ConvertisEnRequeteAvecCritere(contexte, kCritereRime);
    EXPECT_FALSE(a->EstCochay());
    EXPECT_TRUE(rime->EstCochay());
    EXPECT_TRUE(sous->EstCochay());
    EXPECT_EQ(g->Taille(), 3u);

    g->ConvertisEnRequeteAvecCritere(contexte, kCritereNombreDeLettres);
    ASSERT_EQ(g->Taille(), 4u);
    EXPECT_FALSE(rime->EstCochay());
    Simple &lettres = EnfantSimple(*g, 3);
    EXPECT_EQ(lettres.Ident(), kCritereNombreDeLettres);
    EXPECT_TRUE(lettres.EstActif());
    EXPECT_EQ(lettres.Parametre(kParametreResultatAttendu).ValeurNombre(), 7);
}

TEST_F(ConstructeursRequetes, ConversionToAWordSearch)
{
    using Op = CritereRechercheAvancee;
    auto rime = Critere(kCritereRime, MotDico(2));
    auto g = G(Logique::kEt, {rime});
    g->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"chat"), Op::kTerminePar, eLangue::Anglais);
    ASSERT_EQ(g->Taille(), 2u);
    EXPECT_FALSE(rime->EstCochay());
    Simple &mot = EnfantSimple(*g, 1);
    EXPECT_EQ(mot.Ident(), kCritereMot);
    EXPECT_EQ(mot.Parametres().Taille(), 3u);
    EXPECT_TRUE(mot.Parametre(kParametreOperateur) == V(kOperateurTerminePar));
    EXPECT_TRUE(mot.Parametre(kParametreResultatAttendu) == V(UniChaine(u"chat")));
    EXPECT_EQ(OptionDe(mot, rdico::BitsLanguesActives), 4u);
    EXPECT_EQ(OptionDe(mot, rdico::AccepteNonAlpha), 1u);

    // A second conversion reaches the first "Mot" child only.
    auto second = Critere(kCritereMot, V(UniChaine(u"b")));
    g->AjouteCritere(second);
    g->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"chien"), Op::kAnagramme, eLangue::Francais);
    EXPECT_TRUE(mot.Parametre(kParametreOperateur) == V(kOperateurAnagramme));
    EXPECT_EQ(OptionDe(mot, rdico::BitsLanguesActives), 2u);
    EXPECT_FALSE(second->EstCochay());

    // On a simple criterion: another language keeps the options it had.
    auto c = Critere(kCritereDefinition, MotDico(2));
    V::TableOptions avant;
    avant[rdico::MalgrayCasse] = 1;
    c->MetsParametre(kParametreOptionsRecherche, V(avant));
    c->MetsEstActif(false);
    c->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"x"), static_cast<Op::eOperateurCritereMot>(40),
                                                 static_cast<eLangue>(0));
    EXPECT_EQ(c->Ident(), kCritereMot);
    EXPECT_TRUE(c->EstCochay());
    EXPECT_TRUE(c->Parametre(kParametreOperateur) == V(kOperateurCorrespond));
    EXPECT_TRUE(c->Parametre(kParametreOptionsRecherche) == V(avant));
    // The group form shifts by the language modulo 64.
    auto vide = G(Logique::kEt, {});
    vide->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(u"x"), Op::kContient, static_cast<eLangue>(65));
    EXPECT_EQ(OptionDe(EnfantSimple(*vide, 0), rdico::BitsLanguesActives), 2u);
}

TEST_F(ConstructeursRequetes, WordNumbersSearchedInDefinitions)
{
    auto d1 = Critere(kCritereDefinition, MotDico(12), kOperateurContient);
    auto d2 = Critere(kCritereDefinition, MotDico(12), kOperateurContient);
    auto d3 = Critere(kCritereDefinition, MotDico(13), kOperateurNeContientPas);
    auto inactif = Critere(kCritereDefinition, MotDico(14), kOperateurContient);
    inactif->MetsEstActif(false);
    auto g = G(Logique::kEt, {d1, G(Logique::kOu, {d2, d3, inactif})});
    nbk::ListeT<unsigned int> nos;
    g->DonneNosMotCritereDefinitionContient(nos);
    EXPECT_EQ(nos, (nbk::ListeT<unsigned int>{12}));
    // Asked directly, a criterion does not look at its own activity; a missing
    // operator is added as a null parameter.
    auto sansOperateur = Critere(kCritereDefinition, MotDico(15));
    sansOperateur->DonneNosMotCritereDefinitionContient(nos);
    EXPECT_EQ(nos.Taille(), 1u);
    EXPECT_TRUE(sansOperateur->Parametres().Contient(kParametreOperateur));
    inactif->DonneNosMotCritereDefinitionContient(nos);
    EXPECT_EQ(nos, (nbk::ListeT<unsigned int>{12, 14}));
}

TEST_F(ConstructeursRequetes, Anagrams)
{
    OptionsRequete options;
    options[rdico::MalgrayCasse] = 1;
    OptionsAffichage affichage;
    PtrCritere r = CritereRechercheAvanceAnagrammes(contexte, UniChaine(u"chat"), true, options, affichage);
    auto const &g = static_cast<Groupe &>(*r);
    EXPECT_EQ(g.TypeOperateurLogique(), Logique::kEt);
    ASSERT_EQ(g.Taille(), 1u);
    Simple &c = EnfantSimple(g, 0);
    EXPECT_EQ(c.Ident(), kCritereMot);
    EXPECT_TRUE(c.Parametre(kParametreOperateur) == V(kOperateurAnagramme));
    EXPECT_TRUE(c.Parametre(kParametreOptionsRecherche) == V(options));
    EXPECT_EQ(affichage.Taille(), 1u);
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRATitreEntete), kOptionAffichageRATitreEnteteMot);
    EXPECT_EQ(kOptionAffichageRATitreEntete.Texte(), u"kOptionAffichageTitreEntete");
    EXPECT_TRUE(r->EstRechercheRapide());
    EXPECT_EQ(r->DonneTypeRecherche(), CritereRechercheAvancee::kRechercheAnagramme);
}

TEST_F(ConstructeursRequetes, DefinitionsAndRhymes)
{
    OptionsRequete options;
    OptionsAffichage affichage;
    // A null value takes the caller's languages, added to its table with 0.
    PtrCritere r = CritereRechercheAvanceDefinitionContient(contexte, V(), false, options, affichage);
    EXPECT_TRUE(options.Contient(rdico::BitsLanguesActives));
    EXPECT_EQ(options.ValeurPour(rdico::BitsLanguesActives), 0u);
    Simple &c = EnfantSimple(static_cast<Groupe &>(*r), 0);
    EXPECT_EQ(c.Ident(), kCritereDefinition);
    EXPECT_TRUE(c.Parametres().Contient(kParametreOperateur));
    EXPECT_EQ(c.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche().Taille(), 1u);
    EXPECT_EQ(OptionDe(c, rdico::BitsLanguesActives), 0u);
    EXPECT_EQ(affichage.Taille(), 1u);
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRATitreEntete), kOptionAffichageRATitreEnteteDefinitionContient);

    options[rdico::BitsLanguesActives] = 6;
    r = CritereRechercheAvanceDefinitionContient(contexte, MotDico(12, eLangue::Anglais), true, options, affichage);
    Simple &anglais = EnfantSimple(static_cast<Groupe &>(*r), 0);
    EXPECT_EQ(OptionDe(anglais, rdico::BitsLanguesActives), 4u);
    EXPECT_TRUE(anglais.Parametre(kParametreResultatAttendu) == MotDico(12, eLangue::Anglais));
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRATriAppliquay).Texte(), u"par catégorie");
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRAOrdreTri).Texte(), u"croissant");
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRAMobileCompact).Texte(), u"1");

    OptionsAffichage rimes;
    r = CritereRechercheAvanceRimeAvec(contexte, MotDico(3), false, options, rimes);
    Simple &rime = EnfantSimple(static_cast<Groupe &>(*r), 0);
    EXPECT_EQ(rime.Ident(), kCritereRime);
    EXPECT_EQ(OptionDe(rime, rdico::BitsLanguesActives), 2u);
    // The catalogue's default options are replaced by the languages alone.
    EXPECT_EQ(rime.Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche().Taille(), 1u);
    EXPECT_EQ(rimes.Taille(), 1u);
    EXPECT_EQ(rimes.ValeurPour(kOptionAffichageRATitreEntete), kOptionAffichageRATitreEnteteRimeAvec);
    CritereRechercheAvanceRimeAvec(contexte, MotDico(3), true, options, rimes);
    EXPECT_EQ(rimes.ValeurPour(kOptionAffichageRATriAppliquay).Texte(), u"par pertinence");
    EXPECT_EQ(rimes.ValeurPour(kOptionAffichageRAOrdreTri).Texte(), u"decroissant");
    EXPECT_EQ(rimes.Taille(), 4u);
}

TEST_F(ConstructeursRequetes, CompoundWordsAndTranslations)
{
    OptionsRequete options;
    OptionsAffichage affichage;
    contexte.prefs.PrefsLing::AjouteLanguesActives(6);
    PtrCritere r = CritereRechercheAvanceMotComposeContient(contexte, MotDico(12), true, options, affichage);
    Simple &compose = EnfantSimple(static_cast<Groupe &>(*r), 0);
    EXPECT_EQ(compose.Ident(), kCritereMotCompose);
    EXPECT_EQ(OptionDe(compose, rdico::BitsLanguesActives), 4u);
    EXPECT_EQ(affichage.Taille(), 1u);
    EXPECT_EQ(affichage.ValeurPour(kOptionAffichageRATitreEntete), kOptionAffichageRATitreEnteteMotComposeContient);
    EXPECT_TRUE(options.EstVide());

    OptionsAffichage traductions;
    r = CritereRechercheAvanceTraduitPar(contexte, MotDico(12, eLangue::Anglais), false, options, traductions);
    Simple &traduction = EnfantSimple(static_cast<Groupe &>(*r), 0);
    EXPECT_EQ(traduction.Ident(), kCritereTraduction);
    EXPECT_EQ(OptionDe(traduction, rdico::BitsLanguesActives), 2u);
    EXPECT_EQ(traductions.ValeurPour(kOptionAffichageRATitreEntete), kOptionAffichageRATitreEnteteDefinitionContient);

    // Only the word's own language active: no option at all.
    ::testing::NiceMock<fixture::ContextePersoFake> francais;
    francais.prefs.PrefsLing::AjouteLanguesActives(2);
    r = CritereRechercheAvanceMotComposeContient(francais, MotDico(12), false, options, affichage);
    EXPECT_TRUE(EnfantSimple(static_cast<Groupe &>(*r), 0).Parametre(kParametreOptionsRecherche).ValeurOptionsRecherche()
                    .EstVide());
    EXPECT_EQ(EnfantSimple(static_cast<Groupe &>(*r), 0).Parametre(kParametreOptionsRecherche).Type(),
              V::OptionsRecherche);
}

} // namespace
