// Spelling-variant sets of the detections list: placement by the controller,
// majority and marking, the set's states, its text, its visibility; and the
// detection filters of the view settings.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/tests/detections/LignesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/prisms/Prisme.h"

using essais_ldd::AffichageEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// The engine's sets and variants are read through their interfaces only: a
// set ordered by number, variants ordered by rank with a title.
class JeuEssai : public JeuDeVariantes {
public:
    explicit JeuEssai(int n) : numero(n) {}
    bool operator<(JeuDeVariantes const &autre) const override
    {
        return numero < static_cast<JeuEssai const &>(autre).numero;
    }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    uint64_t Ecris(nbk::FluxSortie &) const override { return 0; }
    int numero;
};

class VarianteEssai : public Variante {
public:
    VarianteEssai(JeuEssai const *j, int r, std::u16string t) : jeu(j), rang(r), titre(std::move(t)) {}
    bool operator<(Variante const &autre) const override
    {
        return rang < static_cast<VarianteEssai const &>(autre).rang;
    }
    bool AAfficher() const override { return true; }
    IdArticle ArticleGuides() const override { return {}; }
    int32_t DonneRangDeTri() const override { return rang; }
    UniChaineFormatee DonneTitre(ContextePerso const &, bool) const override
    {
        return UniChaineFormatee(UniChaine(titre), UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    nbk::ChaineN DonneTitreSemantique(ContextePerso const &) const override { return {}; }
    nbk::ChaineN const &FormeCanonique() const override { return forme; }
    JeuDeVariantes const *Jeu() const override { return jeu; }
    void Trace() const override {}

    JeuEssai const *jeu;
    int rang;
    std::u16string titre;
    nbk::ChaineN forme;
};

// Records what the set asks the sentence to mark.
class AffichageMarques : public AffichageEssai {
public:
    using AffichageEssai::AffichageEssai;
    void MarqueVariante(int jeton, bool variante, int) override { marques[jeton] = variante; }
    void MetsEtatTraitementSouligne(int jeton, int traitement) override { traitements[jeton] = traitement; }
    std::map<int, bool> marques;
    std::map<int, int> traitements;
};

// A set's visibility as its parent's rebuild reads it (after its own rebuild).
bool Visible(DetectionJeuDeVariantes *ligne)
{
    ligne->DonneNbEnfants();
    return ligne->EstVisible();
}

class Variantes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        ctrl->prismeCorrection = Prisme::FiltreCorrLing();
        ctrl->prismeCourant = Prisme::FiltreCorrLing();
        affichage = std::make_unique<AffichageMarques>(ctrl.get(), 0, 0);
    }
    void TearDown() override
    {
        occurrences.clear();
        ctrl.reset();
    }

    OccVariante *Occurrence(VarianteEssai const &variante, int jeton)
    {
        occurrences.push_back(std::make_unique<OccVariante>(&variante, affichage.get(), jeton, jeton, 0));
        return occurrences.back().get();
    }
    void Place(std::vector<OccVariante *> const &nouvelles)
    {
        ctrl->PlaceOccurrencesVariantes(nouvelles, affichage.get());
    }

    // The engine's sets and variants outlive the rows that point at them.
    JeuEssai &Jeu(int numero)
    {
        jeux.push_back(std::make_unique<JeuEssai>(numero));
        return *jeux.back();
    }
    VarianteEssai &Var(JeuEssai const &jeu, int rang, std::u16string titre)
    {
        variantesEssai.push_back(std::make_unique<VarianteEssai>(&jeu, rang, std::move(titre)));
        return *variantesEssai.back();
    }

    std::vector<std::unique_ptr<JeuEssai>> jeux;
    std::vector<std::unique_ptr<VarianteEssai>> variantesEssai;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::unique_ptr<AffichageMarques> affichage;
    std::vector<std::unique_ptr<OccVariante>> occurrences;
};

} // namespace

TEST_F(Variantes, UnSeulVariantePuisDeux)
{
    JeuEssai &jeu = Jeu(1);
    VarianteEssai &a = Var(jeu, 1, u"clé");
    VarianteEssai &b = Var(jeu, 2, u"clef");
    Place({Occurrence(a, 0), Occurrence(a, 4)});
    ASSERT_EQ(ctrl->jeuxDeVariantes.size(), 1u);
    DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.begin()->second;
    // One variant: uniform, not listed, not yet under the inconsistencies row.
    EXPECT_EQ(ligne->DonneEtat(), DetectionJeuDeVariantes::kUniforme);
    EXPECT_EQ(ligne->DonneParent(), nullptr);
    EXPECT_EQ(ligne->DonneMajoritaire(), nullptr);
    Place({Occurrence(b, 7)});
    EXPECT_EQ(ligne->DonneEtat(), 0);
    ASSERT_NE(ligne->DonneParent(), nullptr);
    EXPECT_TRUE(Visible(ligne));
    EXPECT_EQ(ligne->DonneNbTotal(), 3);
    EXPECT_EQ(ligne->CompteFeuilles(), 1);
    // A by majority; only B's occurrence is marked.
    EXPECT_EQ(ligne->DonneMajoritaire(), &a);
    EXPECT_EQ(affichage->marques, (std::map<int, bool>{{7, true}}));
    EXPECT_EQ(QString(ligne->DonneTexteSimple()), QStringLiteral("clé/clef"));
    // B's last occurrence leaves: uniform again, the mark goes.
    occurrences.pop_back();
    EXPECT_EQ(ligne->DonneEtat(), DetectionJeuDeVariantes::kUniforme);
    EXPECT_FALSE(Visible(ligne));
    // A harmonisation keeps it listed.
    occurrences[0]->MetsVarianteCible(&b);
    EXPECT_TRUE(Visible(ligne));
}

TEST_F(Variantes, EgaliteEtTitresEgaux)
{
    JeuEssai &jeu = Jeu(2);
    VarianteEssai &zebre = Var(jeu, 1, u"zèbre");
    VarianteEssai &ecole = Var(jeu, 2, u"École");
    Place({Occurrence(zebre, 0), Occurrence(ecole, 3)});
    DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.begin()->second;
    // Equal counts: the first by title (French collation) wins.
    EXPECT_EQ(ligne->DonneMajoritaire(), &ecole);
    EXPECT_EQ(QString(ligne->DonneTexteSimple()), QStringLiteral("École/zèbre"));

    JeuEssai &jeuDouble = Jeu(3);
    VarianteEssai &un = Var(jeuDouble, 1, u"œuvre");
    VarianteEssai &deux = Var(jeuDouble, 2, u"œuvre");
    Place({Occurrence(un, 5), Occurrence(deux, 6)});
    DetectionJeuDeVariantes *double_ = ctrl->jeuxDeVariantes.rbegin()->second;
    EXPECT_EQ(QString(double_->DonneTexteSimple()), QStringLiteral("œuvre")) << "an equal title once";
}

TEST_F(Variantes, IgnorerEtReactiver)
{
    JeuEssai &jeu = Jeu(4);
    VarianteEssai &a = Var(jeu, 1, u"clé");
    VarianteEssai &b = Var(jeu, 2, u"clef");
    Place({Occurrence(a, 0), Occurrence(a, 1), Occurrence(a, 2), Occurrence(b, 8), Occurrence(b, 9)});
    DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.begin()->second;
    EXPECT_EQ(ligne->DonneMajoritaire(), &a);
    EXPECT_TRUE(ligne->PermetCommande(cmdIgnorer));
    EXPECT_FALSE(ligne->PermetCommande(cmdReactiver));
    EXPECT_FALSE(ligne->PermetCommande(cmdCorriger));
    // Through an occurrence, as a command on the row does.
    occurrences[3]->MetsEtat(2, true, false);
    EXPECT_EQ(ligne->DonneEtat(), 2);
    EXPECT_EQ(affichage->traitements, (std::map<int, int>{{8, 2}, {9, 2}}));
    EXPECT_TRUE(occurrences[0]->EstTraitee());
    EXPECT_TRUE(ligne->PermetCommande(cmdReactiver));
    // Recomputation never leaves the ignored state.
    ligne->RecalculeEtat();
    EXPECT_EQ(ligne->DonneEtat(), 2);
    ligne->MetsEtat(0, false, false);
    EXPECT_EQ(affichage->traitements[8], 0);
    // States outside 0-2 are refused.
    ligne->MetsEtat(3, false, false);
    ligne->MetsEtat(-1, false, false);
    EXPECT_EQ(ligne->DonneEtat(), 0);
    // The variant rows allow the harmonisation commands.
    DetectionVariante *variante = ligne->DonneVariante(&b);
    ASSERT_NE(variante, nullptr);
    EXPECT_TRUE(variante->PermetCommande(cmdUniformiser));
    EXPECT_TRUE(variante->PermetCommande(cmdUniformiserGraphiesDifferentes));
    EXPECT_TRUE(ligne->AutreVarianteUtilisee(variante));
    std::vector<ElementLDD *> autres;
    ligne->DonneOccurrencesAutresVariantes(variante, autres);
    ASSERT_EQ(autres.size(), 3u);
    EXPECT_EQ(autres[0], occurrences[0].get());
}

TEST_F(Variantes, MilleVariantesEtVuesSansJeux)
{
    JeuEssai &jeu = Jeu(5);
    std::vector<VarianteEssai *> variantes;
    std::vector<OccVariante *> nouvelles;
    for (int i = 0; i < 1000; ++i) {
        variantes.push_back(&Var(jeu, 1000 - i, u"v" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26))));
        nouvelles.push_back(Occurrence(*variantes.back(), i));
    }
    nouvelles.push_back(Occurrence(*variantes[500], 2000));
    Place(nouvelles);
    DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.begin()->second;
    EXPECT_EQ(ligne->DonneNbVariantes(), 1000u);
    EXPECT_EQ(ligne->DonneMajoritaire(), variantes[500]);
    // Titles repeat every 26 variants: each shown once.
    EXPECT_EQ(ligne->DonneTexteSimple().Texte().size(), 26u * 2 + 25);
    // Typography only, and the groupings view, list no set.
    ctrl->prismeCorrection = Prisme::FiltreCorrTypo();
    EXPECT_FALSE(Visible(ligne));
    ctrl->prismeCorrection = Prisme::FiltreCorrLing();
    ctrl->prismeCourant = Prisme::FiltreRegroupements();
    EXPECT_FALSE(Visible(ligne));
    ctrl->prismeCourant = Prisme::FiltreCorrLing();
    EXPECT_TRUE(Visible(ligne));
}

TEST_F(Variantes, MemeJeuConstruitDeuxFoisMemeMajoritaire)
{
    // Two variants with equal titles and equal counts, their rows made in the
    // other order the second time: the majority and the visible order follow
    // the engine's order and the text, never the addresses.
    auto construis = [this](bool inverse) {
        JeuEssai &jeu = Jeu(inverse ? 11 : 10);
        VarianteEssai &premiere = Var(jeu, 1, u"œuvre");
        VarianteEssai &seconde = Var(jeu, 2, u"œuvre");
        OccVariante *a = Occurrence(premiere, 1);
        OccVariante *b = Occurrence(seconde, 2);
        if (inverse)
            Place({b, a});
        else
            Place({a, b});
        DetectionJeuDeVariantes *ligne = ctrl->jeuxDeVariantes.rbegin()->second;
        ligne->DonneNbEnfants();
        auto const *tete = dynamic_cast<DetectionVariante const *>(ligne->DonneEnfant(0, true));
        return std::make_pair(ligne->DonneMajoritaire() == &premiere,
                              tete != nullptr && tete->DonneVariante() == &premiere);
    };
    EXPECT_EQ(construis(false), std::make_pair(true, true));
    EXPECT_EQ(construis(true), std::make_pair(true, true));
}

TEST_F(Variantes, OrdreDesOccurrencesParAffichage)
{
    // Displays compared by creation number: the order of two displays'
    // occurrences does not depend on where they were allocated.
    JeuEssai &jeu = Jeu(6);
    VarianteEssai &a = Var(jeu, 1, u"a");
    auto premier = std::make_unique<AffichageEssai>(ctrl.get(), 0, 0);
    auto second = std::make_unique<AffichageEssai>(ctrl.get(), 0, 100);
    OccVariante x(&a, second.get(), 0, 0, 0);
    OccVariante y(&a, premier.get(), 5, 5, 0);
    OrdreOccVariantes ordre;
    EXPECT_TRUE(ordre(&y, &x));
    EXPECT_FALSE(ordre(&x, &y));
    EXPECT_FALSE(ordre(&x, &x));
}

TEST(FiltresDetections, CategoriesOriginesEtMots)
{
    CtrlCorrecteur ctrl;
    struct CasCategorie {
        int filtre;
        int categorie;
        bool attendu;
    };
    CasCategorie const categories[] = {
        {0, 0, true}, {0, 5, true}, {7, 0, false}, {7, 3, true}, {3, 3, true}, {3, 4, false}, {3, 0, false},
        {99, 99, true}, {-2, 1, false},
    };
    for (CasCategorie const &c : categories) {
        SCOPED_TRACE(testing::Message() << c.filtre << " / " << c.categorie);
        ctrl.filtreCategorieMots = c.filtre;
        EXPECT_EQ(ctrl.PasseFiltreCategorie(c.categorie), c.attendu);
    }

    // Origins: without family and choice nothing passes; with a family and no
    // choice everything does; a choice decides either way.
    ctrl.familleOrigine = 0;
    ctrl.originesChoisies.clear();
    EXPECT_FALSE(ctrl.PasseFiltreOrigine(12));
    EXPECT_TRUE(ctrl.PasseFiltreFamilleOrigine(3));
    ctrl.familleOrigine = 2;
    EXPECT_TRUE(ctrl.PasseFiltreOrigine(12));
    EXPECT_TRUE(ctrl.PasseFiltreOrigine(65535));
    EXPECT_TRUE(ctrl.PasseFiltreFamilleOrigine(2));
    EXPECT_FALSE(ctrl.PasseFiltreFamilleOrigine(3));
    ctrl.originesChoisies = {12};
    EXPECT_TRUE(ctrl.PasseFiltreOrigine(12));
    EXPECT_FALSE(ctrl.PasseFiltreOrigine(13));
    ctrl.familleOrigine = 0;
    EXPECT_TRUE(ctrl.PasseFiltreOrigine(12));
    EXPECT_FALSE(ctrl.PasseFiltreOrigine(0));

    // Chosen words: an empty word set holds no word.
    sMotPourPrismeMots const vide;
    EXPECT_FALSE(ctrl.ContientMot(vide));
    EXPECT_FALSE(ctrl.ContientMotPrismeMots(vide));

    // Displays pass in a single-document correction.
    AffichageEssai affichage(&ctrl, 3);
    EXPECT_TRUE(ctrl.AffichagePasseFiltres(&affichage));
    EXPECT_TRUE(ctrl.AffichageDuDocumentCourant(&affichage));
    ctrl.estMultiDocument = true;
    ctrl.documentCourant = 1;
    EXPECT_FALSE(ctrl.AffichageDuDocumentCourant(&affichage));
    EXPECT_TRUE(ctrl.AffichagePasseFiltres(&affichage));
    EXPECT_TRUE(CtrlCorrecteur::EstRechercheLibre(Prisme::FiltreRechercheLibre()));
    EXPECT_FALSE(CtrlCorrecteur::EstRechercheLibre(nullptr));
    EXPECT_NE(ctrl.DonneSousPrismeStyle(), nullptr);
}
