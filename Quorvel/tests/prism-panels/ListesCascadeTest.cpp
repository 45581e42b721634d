// The inspection panel's cascade, the standard details panel's rows and the
// free search's count, on a small tree of module-like prisms under an
// inspection prism: which entries a line lists and which one is current, the
// "Tous" entry, the sub-lines shown, the check states kept and restored, the
// radio rows and their indicator colours.

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/LignePrisme.h"
#include "Quorvel/prism-panels/PanneauAvecControlesDifferents.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauDetailsStandard.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauRechercheLibre.h"
#include "Quorvel/prism-panels/PetitesClasses.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/core/DComboBox.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// A tree of French module records under a common inspection prism, linked
// through the replaceable children links while it lives. Each record is
// given by its parent (-1: the common prism), its options and its colour.
class ArbreFactice {
public:
    struct Noeud {
        int parent;
        uint64_t options = 0;
        eCouleurFiltre couleur = kCouleurFiltreAucune;
    };

    ArbreFactice(Filtre const *racine, std::vector<Noeud> noeuds) : racine(racine), noeuds(std::move(noeuds))
    {
        memoire.resize(this->noeuds.size() * sizeof(Filtre) + alignof(Filtre));
        void *p = memoire.data();
        std::size_t reste = memoire.size();
        table = static_cast<Filtre *>(std::align(alignof(Filtre), this->noeuds.size() * sizeof(Filtre), p, reste));
        noms.reserve(this->noeuds.size());
        for (std::size_t i = 0; i < this->noeuds.size(); ++i)
            noms.push_back("Prisme " + std::to_string(i));
        for (std::size_t i = 0; i < this->noeuds.size(); ++i) {
            Noeud const &n = this->noeuds[i];
            IdPrisme const parent = n.parent < 0 ? racine->DonneId() : Id(static_cast<uint16_t>(n.parent));
            new (&table[i]) Filtre(Id(static_cast<uint16_t>(i)), ChaineLocalisable(noms[i], "", "Quorvel"),
                                   ChaineLocalisable(), parent, IdArticle(), kExplicationAucune, kPrefsLingAucun,
                                   n.couleur, n.options, IdPrisme(), table);
        }
        libparlance::LiensPrismes liens;
        liens.filles = [this](Filtre const *f) {
            std::vector<Filtre const *> filles;
            for (std::size_t i = 0; i < this->noeuds.size(); ++i) {
                int const p = this->noeuds[i].parent;
                if ((p < 0 && f == this->racine) || (p >= 0 && f == &table[p]))
                    filles.push_back(&table[i]);
            }
            return filles;
        };
        libparlance::MetsLiensPrismes(std::move(liens));
    }
    ~ArbreFactice()
    {
        libparlance::MetsLiensPrismes({});
        for (std::size_t i = noeuds.size(); i-- > 0;)
            table[i].~Filtre();
    }
    ArbreFactice(ArbreFactice const &) = delete;
    ArbreFactice &operator=(ArbreFactice const &) = delete;

    static IdPrisme Id(uint16_t no) { return IdPrisme(ePrismeFR{no}); }
    Filtre const *operator[](std::size_t i) const { return &table[i]; }

private:
    Filtre const *racine;
    std::vector<Noeud> noeuds;
    std::vector<std::string> noms;
    std::vector<unsigned char> memoire;
    Filtre *table = nullptr;
};

constexpr uint64_t kSansTous = Filtre::kSeulementConteneur;
constexpr uint64_t kSousTitre = Filtre::kSousTitre;

// A line's entries as (text, enabled), separators as "-".
std::vector<std::pair<QString, bool>> Entrees(LigneInspection const *ligne)
{
    std::vector<std::pair<QString, bool>> entrees;
    DComboBox *liste = ligne->DonneListe();
    auto *modele = qobject_cast<QStandardItemModel *>(liste->model());
    for (int i = 0; i < liste->count(); ++i) {
        bool const separateur = liste->itemData(i, Qt::AccessibleDescriptionRole).toString() == u"separator";
        QStandardItem *item = modele != nullptr ? modele->item(i) : nullptr;
        entrees.emplace_back(separateur ? QStringLiteral("-") : liste->itemText(i),
                             separateur || item == nullptr || item->isEnabled());
    }
    return entrees;
}

LigneInspection *SousLigne(LigneInspection *ligne, Filtre const *prisme)
{
    for (LigneInspection *l : ligne->DonneSousLignes())
        if (l->DonnePrisme() == prisme)
            return l;
    return nullptr;
}

void Choisis(LigneInspection *ligne, Filtre const *prisme)
{
    DComboBox *liste = ligne->DonneListe();
    for (int i = 0; i < liste->count(); ++i)
        if (LigneInspection::PrismeDe(liste->itemData(i, LigneInspection::kRolePrisme)) == prisme) {
            liste->setCurrentIndex(i);
            return;
        }
    ADD_FAILURE() << "no entry for the prism";
}

void ChoisisTous(LigneInspection *ligne)
{
    DComboBox *liste = ligne->DonneListe();
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemData(i, LigneInspection::kRoleTous).toBool()) {
            liste->setCurrentIndex(i);
            return;
        }
    ADD_FAILURE() << "no \"Tous\" entry";
}

} // namespace

// The cascade: 0 a container with "Tous" (children 3, 4), 1 a sub-title, 2 a
// leaf, 5 a container without "Tous" (children 6, 7 a sub-title, 8).
TEST(PanneauInspection, LaCascadeSesLignesEtTous)
{
    Filtre const *groupes = Prisme::FiltreGroupes();
    ASSERT_NE(groupes, nullptr);
    ArbreFactice arbre(groupes, {{-1}, {-1, kSousTitre}, {-1}, {0}, {0}, {-1, kSansTous}, {5}, {5, kSousTitre}, {5}});
    CtrlCorrecteur ctrl;
    PanneauInspection panneau(ctrl, groupes, nullptr);
    LigneInspection *haut = panneau.DonneLigneHaut();
    ASSERT_NE(haut, nullptr);
    ASSERT_EQ(panneau.DonneLignes().size(), 3);

    // The sub-title has a separator before it and cannot be chosen; the
    // "Tous" entry reads alone while nothing is counted.
    std::vector<std::pair<QString, bool>> attendu{{"Prisme 0", true}, {"-", true},       {"Prisme 1 :", false},
                                                  {"Prisme 2", true}, {"Prisme 5", true}};
    if (groupes->AfficheLigneTous()) {
        attendu.emplace_back(QStringLiteral("-"), true);
        attendu.emplace_back(QStringLiteral("Tous"), true);
    }
    EXPECT_EQ(Entrees(haut), attendu);

    struct Cas {
        char const *nom;
        std::size_t choix; // the entry chosen in the top line
        bool ligne0Visible;
        bool ligne5Visible;
        Filtre const *profond;
    };
    Cas const cas[] = {
        {"leaf", 2, false, false, arbre[2]},
        // A container with "Tous" and nothing checked stands for itself.
        {"container_with_all", 0, true, false, arbre[0]},
        // Without "Tous", the first enabled entry: the sub-title is skipped.
        {"container_without_all", 5, false, true, arbre[6]},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Choisis(haut, arbre[c.choix]);
        EXPECT_EQ(SousLigne(haut, arbre[0])->isVisibleTo(&panneau), c.ligne0Visible);
        EXPECT_EQ(SousLigne(haut, arbre[5])->isVisibleTo(&panneau), c.ligne5Visible);
        EXPECT_EQ(panneau.DonneFiltreCourant(), c.profond);
        EXPECT_EQ(ctrl.prismeCourant, c.profond);
        EXPECT_NE(ctrl.DonneEtatCochePrisme(arbre[c.choix]->DonneId()), 0);
    }
    // The top line's choice is the only checked one of its siblings.
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[0]->DonneId()), 0);
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[2]->DonneId()), 0);

    // "Tous" in a sub-line clears its children's states and stands for the
    // line's prism.
    Choisis(haut, arbre[0]);
    LigneInspection *ligne0 = SousLigne(haut, arbre[0]);
    Choisis(ligne0, arbre[4]);
    EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[4]);
    EXPECT_NE(ctrl.DonneEtatCochePrisme(arbre[4]->DonneId()), 0);
    ChoisisTous(ligne0);
    EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[0]);
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[3]->DonneId()), 0);
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[4]->DonneId()), 0);
}

TEST(PanneauInspection, LesEtatsCochesRestaurentLesChoix)
{
    Filtre const *groupes = Prisme::FiltreGroupes();
    ArbreFactice arbre(groupes, {{-1}, {-1}, {1}, {1}});
    struct Cas {
        char const *nom;
        std::vector<IdPrisme> coches;
        Filtre const *profond;
    };
    Cas const cas[] = {
        {"child_of_a_sub_line", {ArbreFactice::Id(1), ArbreFactice::Id(3)}, arbre[3]},
        // Two checked siblings: the last one in order is current.
        {"two_siblings", {ArbreFactice::Id(0), ArbreFactice::Id(1), ArbreFactice::Id(2)}, arbre[2]},
        // States of prisms that no longer exist are ignored.
        {"unknown_prisms", {IdPrisme(ePrismeFR{900}), IdPrisme(ePrismeEN{3})}, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        for (IdPrisme id : c.coches)
            ctrl.MetsEtatCochePrisme(id, true);
        Filtre const *avant = ctrl.prismeCourant;
        PanneauInspection panneau(ctrl, groupes, nullptr);
        ASSERT_NE(panneau.DonneLigneHaut(), nullptr);
        if (c.profond != nullptr) {
            EXPECT_EQ(panneau.DonneFiltreCourant(), c.profond);
        } else {
            Filtre const *defaut = groupes->AfficheLigneTous() ? groupes : arbre[0];
            EXPECT_EQ(panneau.DonneFiltreCourant(), defaut);
        }
        // Building chooses nothing: the controller's prism is untouched.
        EXPECT_EQ(ctrl.prismeCourant, avant);
    }
}

TEST(PanneauInspection, ArbresVidesOuLarges)
{
    Filtre const *fonctions = Prisme::FiltreFonctions();
    {
        // No sub-tree: no line, no prism of its own.
        ArbreFactice arbre(Prisme::FiltreGroupes(), {{-1}});
        CtrlCorrecteur ctrl;
        PanneauInspection panneau(ctrl, fonctions, nullptr);
        EXPECT_EQ(panneau.DonneLigneHaut(), nullptr);
        EXPECT_EQ(panneau.DonneFiltreCourant(), nullptr);
        panneau.Actualise();
        panneau.Reconstruis();
        EXPECT_EQ(panneau.DonneLigneHaut(), nullptr);
    }
    {
        // 200 children: every one listed, 20 shown at a time.
        ArbreFactice arbre(fonctions, std::vector<ArbreFactice::Noeud>(200, {-1}));
        CtrlCorrecteur ctrl;
        PanneauInspection panneau(ctrl, fonctions, nullptr);
        ASSERT_NE(panneau.DonneLigneHaut(), nullptr);
        DComboBox *liste = panneau.DonneLigneHaut()->DonneListe();
        EXPECT_EQ(liste->count(), fonctions->AfficheLigneTous() ? 202 : 200);
        EXPECT_EQ(liste->maxVisibleItems(), 20);
        EXPECT_EQ(liste->itemText(199), QStringLiteral("Prisme 199"));
        // A rebuild (the panel language changed) keeps the choice.
        Choisis(panneau.DonneLigneHaut(), arbre[150]);
        panneau.Reconstruis();
        EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[150]);
        EXPECT_EQ(panneau.DonneLignes().size(), 1);
    }
}

TEST(PanneauInspection, DesEnfantsInactifsPourLaLangueDuPanneau)
{
    // The categories sort their results by language: French module prisms
    // serve French only.
    Filtre const *categories = Prisme::FiltreCategories();
    ASSERT_TRUE(categories->ResultatsParLangue());
    ArbreFactice arbre(categories, {{-1}, {-1}});
    struct Cas {
        char const *nom;
        eLangue langue;
        int entrees;
    };
    Cas const cas[] = {{"french_panel", eLangue::Francais, 2}, {"english_panel", eLangue::Anglais, 0}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        ctrl.languePanneau = c.langue;
        PanneauInspection panneau(ctrl, categories, nullptr);
        ASSERT_NE(panneau.DonneLigneHaut(), nullptr);
        int attendues = c.entrees;
        if (c.entrees > 0 && categories->AfficheLigneTous())
            attendues += 2;
        EXPECT_EQ(panneau.DonneLigneHaut()->DonneListe()->count(), attendues);
        // Without an entry the line stands for the prism as a whole.
        EXPECT_EQ(panneau.DonneFiltreCourant(), c.entrees > 0 && !categories->AfficheLigneTous() ? arbre[0] : categories);
    }
}

// ---- The standard details panel's rows ----

TEST(LignePrisme, LIndicateurPrendLaCouleurDuPrismeSurLesBoutonsRadio)
{
    // Red 200, green 40, blue 40: the light stops at #ff8c8c, the middle
    // ones at #c82828, in order and comma-separated, on the radio buttons.
    QString const feuille = LignePrisme::FeuilleIndicateur(QColor(200, 40, 40));
    EXPECT_TRUE(feuille.contains(QStringLiteral("QRadioButton::indicator:unchecked")));
    EXPECT_TRUE(feuille.contains(QStringLiteral("QRadioButton::indicator:checked")));
    EXPECT_FALSE(feuille.contains(QStringLiteral("QCheckBox")));
    EXPECT_TRUE(feuille.contains(
        QStringLiteral("stop:0 #ff8c8c, stop:0.6 #c82828, stop:0.7 #c82828, stop:1 #ff8c8c")))
        << feuille.toStdString();

    // Drawn: the indicator's middle holds the prism's colour.
    PetitesClasses::DRadioButton bouton(nullptr, 0);
    bouton.MetsTexte(QStringLiteral("Noms"));
    bouton.setStyleSheet(feuille);
    bouton.resize(bouton.sizeHint());
    QImage const image = bouton.grab().toImage();
    int rouges = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < qMin(image.width(), 16); ++x) {
            QColor const p = image.pixelColor(x, y);
            if (qAbs(p.red() - 200) < 30 && qAbs(p.green() - 40) < 30 && qAbs(p.blue() - 40) < 30)
                ++rouges;
        }
    EXPECT_GT(rouges, 3) << "the indicator is not drawn in the prism's colour";
}

TEST(PanneauDetailsStandard, LesRangeesDuPrismeRempliesUneFois)
{
    Filtre const *groupes = Prisme::FiltreGroupes();
    // 0 and 1 leaves, 2 a container with its own "Tous" (children 3, 4).
    ArbreFactice arbre(groupes, {{-1}, {-1}, {-1}, {2}, {2}});
    CtrlCorrecteur ctrl;
    PanneauDetailsStandard panneau(ctrl, nullptr);
    EXPECT_FALSE(panneau.EstRempli());
    EXPECT_EQ(panneau.DonneFiltreCourant(), nullptr);
    panneau.RemplisPourFiltre(groupes);
    ASSERT_TRUE(panneau.EstRempli());
    LignePrisme *racine = panneau.DonneRacine();
    ASSERT_EQ(racine->DonneEnfants().size(), 3u);
    // Nothing checked: the first child is chosen and applied.
    EXPECT_EQ(racine->DonneIndexSelectionne(), 0);
    EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[0]);
    EXPECT_EQ(ctrl.prismeCourant, arbre[0]);
    EXPECT_NE(ctrl.DonneEtatCochePrisme(arbre[0]->DonneId()), 0);

    // The container's own row: "Tous" chosen below the root, its group
    // hidden until its parent's choice is it.
    LignePrisme *ligne2 = racine->DonneEnfants()[2].get();
    ASSERT_NE(ligne2->DonneChoixTous(), nullptr);
    EXPECT_EQ(ligne2->DonneIndexSelectionne(), -1);
    EXPECT_FALSE(ligne2->DonneGroupeEnfants()->isVisibleTo(&panneau));

    // Filled again: nothing changes.
    panneau.RemplisPourFiltre(groupes);
    EXPECT_EQ(panneau.DonneRacine(), racine);

    // Choosing the container with "Tous" applies it as a whole.
    auto *bouton2 = qobject_cast<QAbstractButton *>(
        PanneauAvecControleIdentiques::DonneControle(racine->DonneColonneChoix(), 2));
    ASSERT_NE(bouton2, nullptr);
    bouton2->click();
    EXPECT_EQ(ctrl.prismeCourant, arbre[2]);
    EXPECT_TRUE(ligne2->DonneGroupeEnfants()->isVisibleTo(&panneau));
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[0]->DonneId()), 0);
    // One of its children, then its "Tous" again.
    auto *bouton4 = qobject_cast<QAbstractButton *>(
        PanneauAvecControleIdentiques::DonneControle(ligne2->DonneColonneChoix(), 1));
    ASSERT_NE(bouton4, nullptr);
    bouton4->click();
    EXPECT_EQ(ctrl.prismeCourant, arbre[4]);
    EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[4]);
    auto *tous = qobject_cast<QAbstractButton *>(ligne2->DonneChoixTous()->DonneDernierControle());
    ASSERT_NE(tous, nullptr);
    tous->click();
    EXPECT_EQ(ctrl.prismeCourant, arbre[2]);
    EXPECT_EQ(ctrl.DonneEtatCochePrisme(arbre[4]->DonneId()), 0);

    // A rebuild finds the choices again in the check states.
    bouton4->click();
    panneau.Reconstruis();
    ASSERT_NE(panneau.DonneRacine(), nullptr);
    EXPECT_EQ(panneau.DonneFiltreCourant(), arbre[4]);
}

TEST(PanneauDetailsStandard, UnPrismeSansEnfantActif)
{
    Filtre const *groupes = Prisme::FiltreGroupes();
    ArbreFactice arbre(groupes, {});
    CtrlCorrecteur ctrl;
    PanneauDetailsStandard panneau(ctrl, nullptr);
    panneau.RemplisPourFiltre(groupes);
    ASSERT_TRUE(panneau.EstRempli());
    EXPECT_EQ(panneau.DonneFiltreCourant(), groupes);
    EXPECT_TRUE(panneau.DonneRacine()->DonneEnfants().empty());
    // No context: no guide link, no note.
    ASSERT_NE(panneau.DonneBoiteNote(), nullptr);
    EXPECT_FALSE(panneau.DonneBoiteNote()->isVisibleTo(&panneau));
}

// ---- The free search's count ----

TEST(PanneauRechercheLibre, LesMessagesDuDecompte)
{
    struct Cas {
        int n;
        char const *attendu;
    };
    Cas const cas[] = {{-1, "Aucun résultat"}, {0, "Aucun résultat"}, {1, "1 résultat"}, {3, "3 résultats"}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(PanneauRechercheLibre::MessageDecompte(c.n), QString::fromUtf8(c.attendu));
    }
}

TEST(PanneauRechercheLibre, SansControleurNiMoteur)
{
    // No controller: typing, choosing a row without data or with an
    // unreadable fragment, Escape and leaving change nothing and never fail.
    PanneauRechercheLibre panneau(nullptr, nullptr, Prisme::FiltreRechercheLibre(), nullptr);
    panneau.DonneChamp()->setText(QString(32767, u'x'));
    EXPECT_EQ(panneau.DonneChamp()->text().size(), 32767);
    panneau.DonneChamp()->setText(QStringLiteral("\u0001\t  "));
    QString const tape = panneau.DonneChamp()->text();
    ListeChoixFlottante *liste = panneau.DonneListe();
    emit liste->SignalSelectionListeChoix({});
    auto vide = std::make_shared<QStandardItem>();
    emit liste->SignalSelectionListeChoix({vide});
    auto illisible = std::make_shared<QStandardItem>();
    illisible->setData(QStringLiteral("pas un fragment"), Qt::UserRole);
    emit liste->SignalSelectionListeChoix({illisible});
    EXPECT_EQ(panneau.DonneMotChoisi(), nullptr);
    EXPECT_EQ(panneau.DonneChamp()->text(), tape);
    panneau.AppliqueRecherche();
    panneau.ActualiseDecompte();
    EXPECT_EQ(panneau.DonneDecompte()->text(), QStringLiteral("Aucun résultat"));
}
