// The records of the personal-dictionary description: panels, languages,
// categories and attribute groups; deep copies that share the categories, moves
// that leave the source empty, and the accessors as tables.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"

namespace {

using rdico::PanneauFlexions;
using Bouton = PanneauFlexions::BoutonSelection;
using Flexion = PanneauFlexions::Flexion;

ChaineLocalisable L(char const *texte)
{
    return ChaineLocalisable(texte, "", "Ling");
}

class CategEssai : public rdico::CategDicoPerso {
public:
    using rdico::CategDicoPerso::CategDicoPerso;
    UniChaine ChaineCateg(ContextePerso const &, uint32_t, int32_t, int32_t) const override { return UniChaine(); }
};

std::vector<uint8_t> Liste(nbk::ListeC<uint8_t> const &l)
{
    return std::vector<uint8_t>(l.begin(), l.end());
}

TEST(PanneauFlexions, FormTypesInflectionsFirstThenButtonsEachOnce)
{
    PanneauFlexions const panneau(nbk::ListeC<Bouton>{Bouton(L("Tous"), nbk::ListeC<uint8_t>{2, 1})},
                                  nbk::ListeC<Flexion>{Flexion(3, L("fs"), L("forme")), Flexion(1, L("ms"), L("")),
                                                       Flexion(3, L("fs bis"), L(""))});
    EXPECT_EQ(Liste(panneau.TypesFormesFlechies()), (std::vector<uint8_t>{3, 1, 2}));
    EXPECT_EQ(panneau.Flexions().Taille(), 3u);
    EXPECT_FALSE(panneau.EstVide());
    EXPECT_EQ(panneau.BoutonsSelection().Premier().Etiquette(), L("Tous"));

    PanneauFlexions const boutonsSeuls(nbk::ListeC<Bouton>{Bouton(L("Tous"), nbk::ListeC<uint8_t>{4})},
                                       nbk::ListeC<Flexion>{});
    EXPECT_TRUE(boutonsSeuls.EstVide());
    EXPECT_EQ(Liste(boutonsSeuls.TypesFormesFlechies()), (std::vector<uint8_t>{4}));
    EXPECT_TRUE(PanneauFlexions().EstVide());
    EXPECT_TRUE(PanneauFlexions().TypesFormesFlechies().EstVide());
}

TEST(PanneauFlexions, InflectionsCompareByTypeOnly)
{
    EXPECT_TRUE(Flexion(2, L("mp"), L("a")) == Flexion(2, L("pluriel"), L("b")));
    EXPECT_FALSE(Flexion(2, L("mp"), L("a")) == Flexion(4, L("mp"), L("a")));
    Flexion const defaut;
    EXPECT_EQ(defaut.Type(), 0);
    EXPECT_EQ(defaut.Etiquette(), ChaineLocalisable());
    EXPECT_EQ(defaut.PlaceHolder(), ChaineLocalisable());
    EXPECT_TRUE(Bouton().Selection().EstVide());
}

TEST(PanneauFlexions, CopiesAreDeepAndMovesEmptyTheSource)
{
    PanneauFlexions source(nbk::ListeC<Bouton>{Bouton(L("b"), nbk::ListeC<uint8_t>{1})},
                           nbk::ListeC<Flexion>{Flexion(1, L("ms"), L(""))});
    PanneauFlexions copie(source);
    copie = PanneauFlexions();
    EXPECT_EQ(source.Flexions().Taille(), 1u);

    PanneauFlexions deplace(std::move(source));
    EXPECT_EQ(deplace.Flexions().Taille(), 1u);
    EXPECT_TRUE(source.Flexions().EstVide()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(source.BoutonsSelection().EstVide());
    EXPECT_TRUE(source.TypesFormesFlechies().EstVide());

    PanneauFlexions &meme = deplace;
    deplace = meme;
    EXPECT_EQ(Liste(deplace.TypesFormesFlechies()), (std::vector<uint8_t>{1}));
}

TEST(DonneMasqueTypeFormeFlechie, OneBitPerTypeUpToEight)
{
    struct Cas {
        uint8_t type;
        uint32_t masque;
    } const cas[] = {{0, 0}, {1, 1}, {2, 2}, {4, 8}, {8, 128}, {9, 0}, {255, 0}};
    for (Cas const &c : cas)
        EXPECT_EQ(rdico::DonneMasqueTypeFormeFlechie(c.type), c.masque) << int(c.type);
}

TEST(EnregistrementsDicoPerso, DefaultsAndConstructors)
{
    rdico::LangueDicoPerso const langue;
    EXPECT_EQ(langue.NoLangue(), 0u);
    EXPECT_EQ(langue.DonneEtiquette(), ChaineLocalisable());
    rdico::LangueDicoPerso const francais(1, L("Français"));
    EXPECT_EQ(francais.NoLangue(), 1u);
    EXPECT_EQ(francais.DonneEtiquette(), L("Français"));

    CategEssai const vide;
    EXPECT_EQ(vide.NoCateg(), 0u);
    EXPECT_EQ(vide.SortePanneauMorpho(), 0);
    EXPECT_EQ(vide.Etiquette(), ChaineLocalisable());
    CategEssai const nom(6, 2, L("Nom propre"), L("nom propre"), L("n. pr."));
    CategEssai copie;
    copie = nom;
    EXPECT_EQ(copie.NoCateg(), 6u);
    EXPECT_EQ(copie.SortePanneauMorpho(), 2);
    EXPECT_EQ(copie.Etiquette(), L("Nom propre"));
    EXPECT_EQ(copie.NomLong(), L("nom propre"));
    EXPECT_EQ(copie.NomCourt(), L("n. pr."));

    rdico::AttributsDicoPerso groupe;
    EXPECT_FALSE(groupe.EstFacultatif());
    groupe.MetsEstFacultatif(true);
    groupe.AjouteAttribut(rdico::AttributDicoPerso(601));
    rdico::ListeAttributsDicoPerso const liste(groupe);
    ASSERT_EQ(liste.PreteListe().Taille(), 1u);
    EXPECT_TRUE(liste.PreteListe().Premier().EstFacultatif());
    EXPECT_EQ(liste.PreteListe().Premier().PreteListeAttributs()[0].Numero(), 601);
    EXPECT_TRUE(rdico::ListeAttributsDicoPerso().PreteListe().EstVide());
}

rdico::StructuresDicosPerso Description(std::shared_ptr<rdico::CategDicoPerso> const &categ)
{
    rdico::StructuresDicosPerso d;
    d.AjoutLangue(rdico::LangueDicoPerso(1, L("Français")));
    d.AjoutLangue(rdico::LangueDicoPerso(2, L("Anglais")));
    d.AjoutLangue(rdico::LangueDicoPerso(1, L("French")));
    d.AjoutCategDicoPerso(1, categ);
    d.AjoutBaliseXML(nbk::ChaineN(u"cat"), nbk::ChaineN(u"NP"));
    d.AjoutBaliseXML(nbk::ChaineN(u"cat"), nbk::ChaineN(u"PN"));
    d.AjoutBaliseXML(nbk::ChaineN(u"cat"), nbk::ChaineN(u"NP"));
    d.AjoutAttributs(1, rdico::ListeAttributsDicoPerso(rdico::AttributsDicoPerso()));
    d.AttributsGeneraux().Ajoute(rdico::AttributsDicoPerso());
    return d;
}

TEST(StructuresDicosPerso, ConstructionRegistersTheEmptyPanelFirst)
{
    rdico::StructuresDicosPerso d;
    EXPECT_EQ(d.SortePasDeFlexion(), 0);
    ASSERT_NE(d.PanneauFlexionsSelonSorte(0), nullptr);
    EXPECT_TRUE(d.PanneauFlexionsSelonSorte(0)->EstVide());
    EXPECT_EQ(d.AjoutPanneau(PanneauFlexions({}, nbk::ListeC<Flexion>{Flexion(1, L("ms"), L(""))})), 1);
    EXPECT_EQ(d.AjoutPanneau(PanneauFlexions()), 2);
    EXPECT_FALSE(d.PanneauFlexionsSelonSorte(1)->EstVide());
    EXPECT_EQ(d.PanneauFlexionsSelonSorte(3), nullptr);
    EXPECT_TRUE(d.LanguesPossiblesPourDicosPerso().EstVide());
    EXPECT_TRUE(d.AttributsGeneraux().PreteListe().EstVide());
}

TEST(StructuresDicosPerso, Accessors)
{
    auto const categ = std::make_shared<CategEssai>(6, 0, L("NP"), L("nom propre"), L("n. pr."));
    rdico::StructuresDicosPerso const d = Description(categ);
    EXPECT_EQ(std::vector<uint32_t>(d.LanguesPossiblesPourDicosPerso().begin(),
                                    d.LanguesPossiblesPourDicosPerso().end()),
              (std::vector<uint32_t>{1, 2}));
    ASSERT_NE(d.InfoLanguePourNo(1), nullptr);
    EXPECT_EQ(d.InfoLanguePourNo(1)->DonneEtiquette(), L("French"));
    EXPECT_EQ(d.InfoLanguePourNo(3), nullptr);
    EXPECT_EQ(d.InfoCategPourNo(1, 6), categ);
    EXPECT_EQ(d.InfoCategPourNo(2, 6), nullptr);
    EXPECT_EQ(d.CategsPossiblesPourLangue(1).Taille(), 1u);
    EXPECT_TRUE(d.CategsPossiblesPourLangue(2).EstVide());
    nbk::ListeC<nbk::ChaineN> const *balises = d.BalisesXML().DonneValeur(nbk::ChaineN(u"cat"));
    ASSERT_NE(balises, nullptr);
    EXPECT_EQ(balises->Taille(), 2u);
    EXPECT_EQ(d.AttributsCommunsPourLangue(1).PreteListe().Taille(), 1u);
    EXPECT_TRUE(d.AttributsCommunsPourLangue(2).PreteListe().EstVide());
    EXPECT_TRUE(d.AttributsPourCateg(1, 6).PreteListe().EstVide());
    EXPECT_TRUE(d.TraitsCachesPourCateg(1, 6).EstVide());
}

TEST(StructuresDicosPerso, CopiesShareTheCategoriesAndNothingElse)
{
    auto const categ = std::make_shared<CategEssai>(6, 0, L("NP"), L("nom propre"), L("n. pr."));
    rdico::StructuresDicosPerso const premiere = Description(categ);
    rdico::StructuresDicosPerso copie(premiere);
    copie.AttributsGeneraux().Ajoute(rdico::AttributsDicoPerso());
    copie.AjoutLangue(rdico::LangueDicoPerso(3, L("Autre")));
    copie.AjoutBaliseXML(nbk::ChaineN(u"cat"), nbk::ChaineN(u"Acronyme"));
    EXPECT_EQ(premiere.AttributsGeneraux().PreteListe().Taille(), 1u);
    EXPECT_EQ(copie.AttributsGeneraux().PreteListe().Taille(), 2u);
    EXPECT_EQ(premiere.LanguesPossiblesPourDicosPerso().Taille(), 2u);
    EXPECT_EQ(premiere.BalisesXML().DonneValeur(nbk::ChaineN(u"cat"))->Taille(), 2u);
    EXPECT_EQ(copie.InfoCategPourNo(1, 6).get(), premiere.InfoCategPourNo(1, 6).get());

    // The copy's panels are numbered on from the source's.
    EXPECT_EQ(copie.AjoutPanneau(PanneauFlexions()), 1);

    rdico::StructuresDicosPerso autre;
    autre = premiere;
    EXPECT_EQ(autre.InfoCategPourNo(1, 6), categ);
    rdico::StructuresDicosPerso &meme = autre;
    autre = meme;
    EXPECT_EQ(autre.LanguesPossiblesPourDicosPerso().Taille(), 2u);
    EXPECT_EQ(autre.AttributsGeneraux().PreteListe().Taille(), 1u);
}

TEST(StructuresDicosPerso, MovesLeaveTheSourceEmpty)
{
    auto const categ = std::make_shared<CategEssai>(6, 0, L("NP"), L("nom propre"), L("n. pr."));
    rdico::StructuresDicosPerso source = Description(categ);
    long const detenteurs = categ.use_count();

    rdico::StructuresDicosPerso deplacee(std::move(source));
    // NOLINTBEGIN(bugprone-use-after-move): the moved-from state is the point
    EXPECT_TRUE(source.LanguesPossiblesPourDicosPerso().EstVide());
    EXPECT_EQ(source.InfoLanguePourNo(1), nullptr);
    EXPECT_EQ(source.InfoCategPourNo(1, 6), nullptr);
    EXPECT_TRUE(source.BalisesXML().EstVide());
    EXPECT_TRUE(source.AttributsGeneraux().PreteListe().EstVide());
    EXPECT_TRUE(source.AttributsCommunsPourLangue(1).PreteListe().EstVide());
    EXPECT_EQ(source.PanneauFlexionsSelonSorte(0), nullptr);
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_EQ(categ.use_count(), detenteurs);
    EXPECT_EQ(deplacee.InfoCategPourNo(1, 6), categ);
    EXPECT_EQ(deplacee.LanguesPossiblesPourDicosPerso().Taille(), 2u);

    rdico::StructuresDicosPerso cible;
    cible = std::move(deplacee);
    EXPECT_EQ(cible.AttributsGeneraux().PreteListe().Taille(), 1u);
    EXPECT_TRUE(deplacee.AttributsGeneraux().PreteListe().EstVide()); // NOLINT(bugprone-use-after-move)
}

} // namespace

namespace {

TEST(MotPourAjoutDuCorrecteur, RefersToTheWordInformation)
{
    rdico::MotPourAjoutDuCorrecteur const vide;
    EXPECT_TRUE(vide.Chaine().EstVide());
    EXPECT_EQ(vide.Langue(), eLangue::Invalide);
    EXPECT_EQ(vide.DonneInfoMot(), nullptr);

    fixture::InfoMotReglable const infoMot;
    InfoMot const *info = &infoMot;
    rdico::MotPourAjoutDuCorrecteur const mot(UniChaine(u"quorvel"), eLangue::Francais, info);
    rdico::MotPourAjoutDuCorrecteur const copie(mot);
    EXPECT_EQ(copie.Chaine(), UniChaine(u"quorvel"));
    EXPECT_EQ(copie.Langue(), eLangue::Francais);
    EXPECT_EQ(copie.DonneInfoMot(), info);
}

} // namespace
