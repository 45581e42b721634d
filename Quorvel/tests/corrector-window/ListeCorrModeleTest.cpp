/*
 * Builds a small tree of detection rows by hand and checks how the list model exposes it through
 * Qt's item interface. Arbre supplies the root, one section and two rows; a test asks the model
 * for the section's index first, then passes it as parent to reach the rows. Signal spies watch
 * what the model announces when data is stored or a row is destroyed. The model holds the tree by
 * pointer and follows deletions, so a test may destroy rows, or the root, while the model is
 * alive.
 */
#include <memory>

#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/strings/UniChaineFormatee.h"

namespace {

// A detection row whose text the test gives.
class RangeeEssai : public ElementLDD {
public:
    explicit RangeeEssai(QString t, int occurrences = 0) : texte(std::move(t)), nombre(occurrences) {}
    int DonneNbTextes() const override { return 1; }
    UniChaineFormatee DonneTexteAffiche(int no) const override
    {
        // Text 0 is the row's own text; another number gives the count, although the row announces
        // a single text.
        UniChaine const t = no == 0 ? UniChaine(texte) : UniChaine(QString::number(nombre));
        return UniChaineFormatee(t, UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    bool EstContenu() const override { return true; }
    QString texte;
    int nombre;
};

// The rows and the section are raw pointers that the destructor deletes itself, rows before their
// section. Its body runs before racine is released, so the root goes last unless a test has reset
// it earlier.
struct Arbre {
    std::unique_ptr<ElementLDDParent> racine = std::make_unique<ElementLDDParent>();
    ElementLDDParent *section = new ElementLDDParent;
    RangeeEssai *premiere = new RangeeEssai(QStringLiteral("Accord « du participe » passé"), 3);
    RangeeEssai *seconde = new RangeeEssai(QStringLiteral("Majuscule"));
    Arbre()
    {
        racine->AjouteEnfant(section);
        section->AjouteEnfant(premiere);
        section->AjouteEnfant(seconde);
    }
    ~Arbre()
    {
        delete premiere;
        delete seconde;
        delete section;
    }
};

} // namespace

TEST(ListeCorrModele, SansRacine)
{
    ListeCorrModele modele(nullptr, 1);
    EXPECT_EQ(modele.rowCount(), 0);
    EXPECT_FALSE(modele.hasChildren());
    EXPECT_FALSE(modele.index(0, 0).isValid());
    EXPECT_FALSE(modele.data(QModelIndex()).isValid());
    EXPECT_EQ(modele.flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(modele.DonneIndexElement(nullptr).isValid());
}

TEST(ListeCorrModele, IndexParentEtDonneesParesseuses)
{
    Arbre a;
    ListeCorrModele modele(a.racine.get(), 3);
    ASSERT_EQ(modele.rowCount(), 1);
    QModelIndex const section = modele.index(0, 0);
    ASSERT_EQ(modele.DonneElement(section), a.section);
    ASSERT_EQ(modele.rowCount(section), 2);
    // Counting the section's rows creates nothing for them: a row gets its platform object when
    // its index is first asked for. Asking for that index above this check would make it fail.
    EXPECT_EQ(a.premiere->DonneObjetMonoplateforme(), nullptr);
    QModelIndex const premiere = modele.index(0, 0, section);
    EXPECT_NE(a.premiere->DonneObjetMonoplateforme(), nullptr);
    EXPECT_EQ(modele.parent(premiere), section);
    EXPECT_EQ(modele.DonneIndexElement(a.premiere), premiere);
    // Column 1 is a fresh index; the stored one stays in column 0.
    QModelIndex const colonne1 = modele.index(0, 1, section);
    EXPECT_EQ(colonne1.column(), 1);
    EXPECT_EQ(modele.DonneIndexElement(a.premiere).column(), 0);
    EXPECT_FALSE(modele.index(5, 0, section).isValid());
    // The model was made with 3 columns, so 0 to 2 exist and 3 is the first one refused.
    EXPECT_FALSE(modele.index(0, 3, section).isValid());
    EXPECT_FALSE(modele.index(-1, 0).isValid());
    EXPECT_EQ(modele.data(premiere).value<ElementLDD *>(), a.premiere);
    EXPECT_EQ(modele.flags(premiere), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_FALSE(modele.EstOuvert(premiere));
    modele.MetsOuvert(premiere, true);
    EXPECT_TRUE(modele.EstOuvert(premiere));
}

TEST(ListeCorrModele, RolesDeTravailSansSignal)
{
    Arbre a;
    ListeCorrModele modele(a.racine.get(), 1);
    QModelIndex const premiere = modele.index(0, 0, modele.index(0, 0));
    QSignalSpy changes(&modele, &QAbstractItemModel::dataChanged);
    // setData answers false for both roles, so its result does not tell whether the value was
    // kept; reading back does. Role 255, just below Qt::UserRole, keeps nothing, while role 300
    // gives 7 back.
    EXPECT_FALSE(modele.setData(premiere, 7, 255));
    EXPECT_FALSE(modele.data(premiere, 255).isValid());
    EXPECT_FALSE(modele.setData(premiere, 7, 300));
    EXPECT_EQ(modele.data(premiere, 300).toInt(), 7);
    EXPECT_EQ(changes.count(), 0);
    // Not elided: no tooltip; elided: the full text, guillemets held.
    EXPECT_EQ(modele.data(premiere, Qt::ToolTipRole).toString(), QString());
    modele.setData(premiere, true, ListeCorrModele::RoleEstElide);
    QString const bulle = modele.data(premiere, Qt::ToolTipRole).toString();
    EXPECT_TRUE(bulle.contains(QStringLiteral("«\u00a0du participe\u00a0»"))) << bulle.toStdString();
    // A forced tooltip wins even when elided.
    modele.setData(premiere, QStringLiteral("Afficher/masquer la liste des occurrences"),
                   ListeCorrModele::RoleInfobulleForcee);
    EXPECT_EQ(modele.data(premiere, Qt::ToolTipRole).toString(),
              QStringLiteral("Afficher/masquer la liste des occurrences"));
    QString const accessible = modele.data(premiere, Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(accessible.endsWith(QStringLiteral(" . 3. occurrences"))) << accessible.toStdString();
}

TEST(ListeCorrModele, DestructionDUneRangeeEtDeLaRacine)
{
    auto a = std::make_unique<Arbre>();
    ListeCorrModele modele(a->racine.get(), 1);
    QTreeView vue;
    vue.setModel(&modele);
    vue.expandAll();
    QModelIndex const seconde = modele.index(1, 0, modele.index(0, 0));
    ASSERT_TRUE(seconde.isValid());
    QSignalSpy nettoyages(&modele, &ListeCorrModele::SignalNettoieElementLDD);
    QSignalSpy remises(&modele, &QAbstractItemModel::modelReset);
    // Kept to compare addresses with the signal's argument; the row it points to is gone by then
    // and must not be read through it.
    RangeeEssai *partie = a->seconde;
    delete a->seconde;
    // Without this, Arbre's destructor would delete the same row a second time.
    a->seconde = nullptr;
    ASSERT_EQ(nettoyages.count(), 1);
    EXPECT_EQ(nettoyages.at(0).at(0).value<ElementLDD *>(), partie);
    EXPECT_EQ(remises.count(), 1);
    EXPECT_EQ(modele.rowCount(modele.index(0, 0)), 1);
    // The root goes: the model is left with no rows and reads nothing freed.
    a->racine.reset();
    EXPECT_EQ(modele.DonneRacine(), nullptr);
    EXPECT_EQ(modele.rowCount(), 0);
    // A foreign index has no parent here.
    Arbre b;
    // This index carries another model's data, and the first model, now without a root, must
    // answer with an invalid parent.
    ListeCorrModele autre(b.racine.get(), 1);
    EXPECT_FALSE(modele.parent(autre.index(0, 0, autre.index(0, 0))).isValid());
    EXPECT_FALSE(modele.MetsRacine(nullptr));
}
