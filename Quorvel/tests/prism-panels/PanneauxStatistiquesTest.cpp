// The categories, tenses and languages panels on figures of their own: the
// pie's slices, totals and labels, the first choice, a slice chosen and
// chosen again, the main/all switch, the language tags and the language
// chosen elsewhere; counts of nothing, of one and of a billion.

#include <gtest/gtest.h>

#include <QPushButton>

#include <cmath>
#include <functional>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauCategorie.h"
#include "Quorvel/prism-panels/PanneauLangue.h"
#include "Quorvel/prism-panels/PanneauTemps.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Tarte.h"
#include "libparlance/prisms/Filtre.h"

namespace {

using Entree = PanneauCategorie::EntreeStatistique;

// The name goes through fromUtf8 because some are accented, such as "présent". The rank is not set
// here; Essai fills it in when the panel reads the entries.
Entree Categorie(char const *nom, int64_t nombre, bool principale)
{
    Entree e;
    e.nom = QString::fromUtf8(nom);
    e.nombre = nombre;
    e.texteNombre = QString::number(nombre);
    e.principale = principale;
    return e;
}

// The panels' own figures and choices, without an engine.
template <typename Base>
class Essai : public Base {
public:
    Essai(CtrlCorrecteur &ctrl) : Base(ctrl, nullptr) {}
    // Notes the index instead of passing it to the controller; -1 stands for no slice, hence the
    // whole prism.
    void AppliqueSelection(int index) override { choix.push_back(index); }
    std::vector<Entree> figures;
    std::vector<int> choix;

protected:
    std::vector<Entree> LisEntrees() override
    {
        // Works on a copy, so the test's figures stay as written. The rank is the position among
        // all the figures, given before the panel leaves out the minor ones.
        std::vector<Entree> lues = figures;
        for (std::size_t i = 0; i < lues.size(); ++i)
            lues[i].rang = static_cast<int>(i);
        return lues;
    }
};

// Replaces the reading of the languages and the applying of a choice. The panel's own turning of
// rows into slices and tags still runs, and that is what the tests check.
class LanguesEssai : public PanneauLangue {
public:
    explicit LanguesEssai(CtrlCorrecteur &ctrl) : PanneauLangue(ctrl, nullptr) {}
    void AppliqueSelection(int index) override
    {
        // What is noted is the language number stored in the slice, not the slice's index. An
        // index without a slice, such as -1, gives a null pointer and is noted as 0, which means
        // no single language.
        PointeDeTarte const *p = DonneTarte()->Pointe(index);
        choix.push_back(p != nullptr ? p->DonneDonneeUtilisateur().toInt() : 0);
    }
    using PanneauLangue::LigneLangue;
    std::vector<LigneLangue> lignes;
    std::vector<int> choix;

protected:
    std::vector<LigneLangue> LisLangues() override { return lignes; }
};

// Adds up the slices on its own, to be set against the totals the pie and the panel report. The
// sum is 64-bit because three slices of a billion would already pass the 2,147,483,647 of a 32-bit
// int.
int64_t SommePointes(Tarte *tarte)
{
    int64_t s = 0;
    for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
        s += tarte->Pointe(i)->DonneValeur();
    return s;
}

} // namespace

TEST(PanneauCategorie, LesFiguresDonnentLesPointesLeTotalEtLePremierChoix)
{
    struct Cas {
        char const *nom;
        std::vector<Entree> figures;
        int pointes;
        int64_t total;
        int choisie;
    };
    int64_t const milliard = 1'000'000'000;
    // A main category with a count of zero keeps its slice but cannot be the first choice: with 0
    // and 4 the second slice is chosen, and with only zeros the choice is -1. The minor 60 stays
    // out, so 10 + 30 = 40. A count of -5 adds nothing, and the total is 2, not -3.
    std::vector<Cas> const cas{
        {"no count at all", {Categorie("noms", 0, true), Categorie("verbes", 0, true)}, 2, 0, -1},
        {"no category", {}, 0, 0, -1},
        {"one category", {Categorie("noms", 1, true)}, 1, 1, 0},
        {"first with a count chosen", {Categorie("noms", 0, true), Categorie("verbes", 4, true)}, 2, 4, 1},
        {"minor ones left out of the total",
         {Categorie("noms", 10, true), Categorie("interjections", 60, false), Categorie("verbes", 30, true)},
         2,
         40,
         0},
        {"a billion each", {Categorie("noms", milliard, true), Categorie("verbes", milliard, true)}, 2, 2 * milliard, 0},
        {"a negative count read as none", {Categorie("noms", -5, true), Categorie("verbes", 2, true)}, 2, 2, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        Essai<PanneauCategorie> panneau(ctrl);
        panneau.figures = c.figures;
        // The panel is never shown, so it gets its size by hand before grab() draws it.
        panneau.resize(300, 500);
        panneau.Actualise();
        Tarte *tarte = panneau.DonneTarte();
        EXPECT_EQ(tarte->DonneNombreDePointe(), c.pointes);
        EXPECT_EQ(tarte->DonneTotal(), c.total);
        // The same total is reached by three routes: the pie's own, the sum of its slices and the
        // panel's.
        EXPECT_EQ(SommePointes(tarte), c.total);
        EXPECT_EQ(panneau.DonneTotal(), c.total);
        EXPECT_EQ(tarte->DonneIndexSelection(), c.choisie);
        // The first refresh shows what it chose: the whole prism when nothing.
        ASSERT_FALSE(panneau.choix.empty());
        EXPECT_EQ(panneau.choix.back(), c.choisie);
        // Dividing by an empty total would give nan for 0 / 0 and inf for anything above it, and
        // both would show up as words in the text.
        for (Entree const &e : panneau.DonneEntreesDessinees()) {
            EXPECT_FALSE(e.textePourcentage.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << e.nom.toStdString();
            EXPECT_FALSE(e.textePourcentage.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        }
        for (int i = 0; i < tarte->DonneNombreDePointe(); ++i) {
            PointeDeTarte *p = tarte->Pointe(i);
            // The test makes its own guarded share, so the label is asked for a value from 0 to 1
            // and, with an empty total, for 0.
            double const part = c.total > 0 ? static_cast<double>(p->DonneValeur()) / static_cast<double>(c.total) : 0;
            EXPECT_FALSE(p->DonneTexteEtiquette(part).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        }
        // Drawing an empty or huge pie is safe.
        EXPECT_FALSE(panneau.grab().isNull());
    }
}

TEST(PanneauCategorie, LesPrincipalesPuisToutesAvecLeursTotauxEtLeursEtiquettes)
{
    CtrlCorrecteur ctrl;
    Essai<PanneauCategorie> panneau(ctrl);
    panneau.figures = {Categorie("noms", 10, true), Categorie("interjections", 60, false), Categorie("verbes", 30, true)};
    panneau.resize(300, 500);
    panneau.Actualise();
    // The button names what a click would do: the first label shows while only the main categories
    // are drawn, the second once all are.
    auto const [autres, moins] = ctrl.DonneLibellesCategories();
    Tarte *tarte = panneau.DonneTarte();

    struct Etat {
        char const *nom;
        int pointes;
        int64_t total;
        unsigned etiquette;
        QString bouton;
        QStringList pourcentages;
    };
    // The expected texts come from the panel's own formatter, so the test does not fix how a
    // percentage is written. What it does fix is the divisor: ten nouns are a part of 40 among the
    // main categories and of 100 once the 60 interjections join.
    QString const p25 = PanneauCategorie::TexteParPart(10, 40), p75 = PanneauCategorie::TexteParPart(30, 40);
    QString const p10 = PanneauCategorie::TexteParPart(10, 100), p60 = PanneauCategorie::TexteParPart(60, 100),
                  p30 = PanneauCategorie::TexteParPart(30, 100);
    // The states follow one another on the same panel, so their order matters. The third repeats
    // the first to show that going back restores the count, the labels and the button.
    std::vector<Etat> const etats{
        {"main categories", 2, 40, PointeDeTarte::kNomEtValeur, QString(autres), {p25, p75}},
        {"all categories", 3, 100, PointeDeTarte::kValeur, QString(moins), {p10, p60, p30}},
        {"main categories again", 2, 40, PointeDeTarte::kNomEtValeur, QString(autres), {p25, p75}},
    };
    for (std::size_t k = 0; k < etats.size(); ++k) {
        Etat const &e = etats[k];
        SCOPED_TRACE(e.nom);
        // State 0 is what the first refresh left; each later one is reached by a single click.
        if (k > 0)
            panneau.DonneBouton()->click();
        EXPECT_EQ(tarte->DonneNombreDePointe(), e.pointes);
        EXPECT_EQ(tarte->DonneTotal(), e.total);
        EXPECT_EQ(panneau.DonneBouton()->text(), e.bouton);
        QStringList pourcentages;
        for (Entree const &d : panneau.DonneEntreesDessinees())
            pourcentages.append(d.textePourcentage);
        EXPECT_EQ(pourcentages, e.pourcentages);
        bool const toutes = e.etiquette == PointeDeTarte::kValeur;
        for (int i = 0; i < tarte->DonneNombreDePointe(); ++i) {
            // The name bit is masked out of both sides of the label check, since the selected
            // slice may carry it when its neighbours do not. The loop can then treat the slices
            // alike without knowing which one is selected.
            PointeDeTarte *p = tarte->Pointe(i);
            // The selected slice also shows its name.
            EXPECT_EQ(p->DonneEtiquette() & ~PointeDeTarte::kNom, e.etiquette & ~PointeDeTarte::kNom) << i;
            // With every category, the names move to the tooltips.
            EXPECT_EQ(QString(p->DonneChaineTooltip()).startsWith(p->DonneChaine()), toutes) << i;
        }
    }
    // If the two labels were equal, the button checks above would pass without proving that the
    // text changes.
    EXPECT_NE(QString(autres), QString(moins));
}

TEST(PanneauCategorie, UnePointeChoisiePuisChoisieDeNouveauRevientAuPrismeEntier)
{
    CtrlCorrecteur ctrl;
    Essai<PanneauCategorie> panneau(ctrl);
    panneau.figures = {Categorie("noms", 10, true), Categorie("verbes", 30, true), Categorie("adjectifs", 5, true)};
    panneau.resize(300, 500);
    panneau.Actualise();
    Tarte *tarte = panneau.DonneTarte();
    // The table below starts from this state: the nouns have a count, so they are already chosen.
    ASSERT_EQ(tarte->DonneIndexSelection(), 0);
    struct Cas {
        char const *nom;
        int envoye; // what the pie sends
        int choisie;
    };
    // The pie sends -1 for a click on its selected slice or outside the slices.
    std::vector<Cas> const cas{{"the verbs", 1, 1},         {"the verbs again", -1, -1}, {"the adjectives", 2, 2},
                               {"outside the slices", -1, -1}, {"the nouns", 0, 0},         {"the chosen index itself", 0, -1}};
    // The cases are chained, each starting from the choice the one before left. That is why the
    // last sends 0 and expects -1: the nouns were chosen just before, and sending the chosen index
    // again deselects it.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        panneau.PriseTarteChangeSelection(c.envoye);
        EXPECT_EQ(panneau.choix.back(), c.choisie);
        EXPECT_EQ(tarte->DonneIndexSelection(), c.choisie);
    }
    // A refresh keeps the choice and applies it once.
    panneau.PriseTarteChangeSelection(1);
    std::size_t const avant = panneau.choix.size();
    panneau.Actualise();
    EXPECT_EQ(tarte->DonneIndexSelection(), 1);
    EXPECT_EQ(panneau.choix.size(), avant + 1);
    EXPECT_EQ(panneau.choix.back(), 1);
}

TEST(PanneauCategorie, LePourcentageDUnPanneauCacheAttendSonActualisation)
{
    CtrlCorrecteur ctrl;
    Essai<PanneauCategorie> panneau(ctrl);
    panneau.figures = {Categorie("noms", 10, true), Categorie("verbes", 30, true)};
    panneau.Actualise();
    // The delay checked here concerns a hidden panel, so the test stops if the panel is visible
    // after all.
    ASSERT_FALSE(panneau.isVisible());
    panneau.PrisePourcentage(true);
    // The setting itself changes at once; only the slices' labels wait for the next refresh.
    EXPECT_TRUE(panneau.AffichePourcentages());
    // Adding the name bit before comparing leaves just one question, whether the slice shows its
    // value or its percentage, whichever way its name is handled.
    EXPECT_EQ(panneau.DonneTarte()->Pointe(1)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtValeur);
    panneau.Actualise();
    EXPECT_EQ(panneau.DonneTarte()->Pointe(1)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtPourcentage);
}

TEST(PanneauTemps, UnePointeParTempsMemeVideEtRienDeChoisiAuDebut)
{
    CtrlCorrecteur ctrl;
    Essai<PanneauTemps> panneau(ctrl);
    // The empty tense sits in the middle on purpose: were its slice dropped, "futur" would move
    // from index 2 to 1.
    panneau.figures = {Categorie("présent", 7, true), Categorie("imparfait", 0, true), Categorie("futur", 3, true)};
    panneau.Actualise();
    Tarte *tarte = panneau.DonneTarte();
    EXPECT_EQ(tarte->DonneNombreDePointe(), 3);
    EXPECT_EQ(tarte->Pointe(1)->DonneValeur(), 0);
    EXPECT_EQ(tarte->Pointe(2)->DonneChaine(), QStringLiteral("futur"));
    EXPECT_EQ(tarte->DonneTotal(), 10);
    // Unlike the categories panel, this one chooses nothing at first, although the first tense has
    // a count of 7. The refresh still applies a choice, -1.
    EXPECT_EQ(tarte->DonneIndexSelection(), -1);
    ASSERT_FALSE(panneau.choix.empty());
    EXPECT_EQ(panneau.choix.back(), -1);
    // The panel was never shown, so isVisible() would be false for the button in any case and
    // prove nothing; isVisibleTo tells whether the button itself is hidden.
    EXPECT_FALSE(panneau.DonneBouton()->isVisibleTo(&panneau));
    // The tense chosen is the slice's own rank, the empty tense counted.
    panneau.PriseTarteChangeSelection(2);
    EXPECT_EQ(panneau.choix.back(), 2);
    EXPECT_EQ(tarte->DonneIndexSelection(), 2);
    // Refreshed: the slice stays drawn out.
    panneau.Actualise();
    EXPECT_EQ(tarte->DonneIndexSelection(), 2);
    // Checked apart from the index, because the pie could remember its selection while the
    // refreshed slice was drawn in line with the others.
    EXPECT_EQ(tarte->Pointe(2)->DonnePourcentageExtraction(), 1.0);
}

TEST(PanneauLangue, LesPartsEnTarteEtEtiquettesEtLaLangueChoisie)
{
    CtrlCorrecteur ctrl;
    // The shares a text almost all in one language gives.
    QString const presqueTout = QString(ctrl.DonneTextePartLangue(99.96));
    QString const presqueRien = QString(ctrl.DonneTextePartLangue(0.04));
    EXPECT_TRUE(presqueTout.startsWith(QStringLiteral("> "))) << presqueTout.toStdString();
    EXPECT_TRUE(presqueRien.startsWith(QStringLiteral("< "))) << presqueRien.toStdString();
    EXPECT_FALSE(QString(ctrl.DonneTextePartLangue(0)).startsWith(u'<'));
    EXPECT_FALSE(QString(ctrl.DonneTextePartLangue(100)).startsWith(u'>'));

    LanguesEssai panneau(ctrl);
    panneau.lignes = {{1, QStringLiteral("Français"), 99.96, presqueTout},
                      {2, QStringLiteral("Anglais"), 0.04, presqueRien},
                      {3, QStringLiteral("Autre"), 0.0, QString(ctrl.DonneTextePartLangue(0))}};
    panneau.Actualise();
    Tarte *tarte = panneau.DonneTarte();
    Etiquettes *etiquettes = panneau.DonneEtiquettes();
    // Both counts are asserted because the loop below indexes the slices and the tags from 0 to 2.
    ASSERT_EQ(tarte->DonneNombreDePointe(), 3);
    ASSERT_EQ(etiquettes->DonneNbEtiquettes(), 3);
    struct Ligne {
        int valeur;
        int langue;
        QString texte;
    };
    // A slice holds a whole number, so the share is kept in hundredths of a percent: 99.96 becomes
    // 9996 and 0.04 becomes 4. In whole percents the second language would have no slice to see.
    std::vector<Ligne> const attendues{{9996, 1, presqueTout}, {4, 2, presqueRien}, {0, 3, panneau.lignes[2].texte}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tarte->Pointe(i)->DonneValeur(), attendues[i].valeur) << i;
        EXPECT_EQ(tarte->Pointe(i)->DonneDonneeUtilisateur().toInt(), attendues[i].langue) << i;
        EXPECT_EQ(etiquettes->DonneEtiquette(i)->DonneTexteValeur(), attendues[i].texte) << i;
        // The property is looked up by its string at run time. A name that differs from the one
        // the panel sets would give an invalid value, read as 0, and not a compile error.
        EXPECT_EQ(etiquettes->DonneEtiquette(i)->property("chaineLangue").toInt(), attendues[i].langue) << i;
        // Always percentages, the name beside.
        EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtPourcentage);
    }
    EXPECT_FALSE(panneau.AfficheBoutonPourcentage());
    // The largest share chosen first.
    EXPECT_EQ(tarte->DonneIndexSelection(), 0);
    EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), 0);
    // The pie and the tags are compared by index, 0 here, but the recorded choice is the language
    // number, 1.
    EXPECT_EQ(panneau.choix.back(), 1);

    struct Cas {
        char const *nom;
        std::function<void()> geste;
        int pointe;
        int etiquette;
        int langueDemandee; // -1: the controller is not asked
    };
    // The gestures are chained, and a tag or slice chosen twice returns to 0, no single language.
    // The last two take a language number, not an index: 1 selects slice 0. Number 7 has no row,
    // so the pie drops its slice while the tag selection stays at 0 from the case before. Neither
    // of them asks the controller, where such a choice comes from.
    std::vector<Cas> const cas{
        {"English's tag", [&] { panneau.PriseEtiquetteCliquee(1); }, 1, 1, 2},
        {"English's tag again", [&] { panneau.PriseEtiquetteCliquee(1); }, -1, -1, 0},
        {"other's slice", [&] { panneau.PriseTarteChangeSelection(2); }, 2, 2, 3},
        {"other's slice again", [&] { panneau.PriseTarteChangeSelection(-1); }, -1, -1, 0},
        {"French chosen elsewhere", [&] { panneau.PriseSelectionnePointe(1); }, 0, 0, -1},
        {"a language without row chosen elsewhere", [&] { panneau.PriseSelectionnePointe(7); }, -1, 0, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::size_t const avant = panneau.choix.size();
        c.geste();
        EXPECT_EQ(tarte->DonneIndexSelection(), c.pointe);
        EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), c.etiquette);
        if (c.langueDemandee < 0) {
            EXPECT_EQ(panneau.choix.size(), avant);
        } else {
            // Exactly one more entry: a tag click also moves the pie, and a slice the tags, and
            // this mirroring must not apply the choice a second time.
            ASSERT_EQ(panneau.choix.size(), avant + 1);
            EXPECT_EQ(panneau.choix.back(), c.langueDemandee);
        }
    }
    // The masks the controller is given.
    EXPECT_EQ(PanneauLangue::MasqueLangue(1), 2);
    // A mask has the bit whose position is the language number: 1 << 1 = 2, 1 << 2 = 4, 1 << 3 =
    // 8. Zero and unknown numbers such as 42 give the three together, 2 + 4 + 8 = 14.
    EXPECT_EQ(PanneauLangue::MasqueLangue(2), 4);
    EXPECT_EQ(PanneauLangue::MasqueLangue(3), 8);
    EXPECT_EQ(PanneauLangue::MasqueLangue(0), 14);
    EXPECT_EQ(PanneauLangue::MasqueLangue(42), 14);
}

TEST(PanneauLangue, UnTexteVideNeChoisitRienEtNeDessineAucunePointe)
{
    CtrlCorrecteur ctrl;
    LanguesEssai panneau(ctrl);
    // Three shares that cannot be drawn, all read as nothing. NaN is the delicate one: it fails
    // every ordered comparison, so a check for values below zero does not catch it, and converting
    // it to an integer is undefined.
    panneau.lignes = {{1, QStringLiteral("Français"), 0.0, QString()},
                      {2, QStringLiteral("Anglais"), std::nan(""), QString()},
                      {3, QStringLiteral("Autre"), -4.0, QString()}};
    panneau.Actualise();
    EXPECT_EQ(panneau.DonneTarte()->DonneTotal(), 0);
    EXPECT_EQ(panneau.DonneTarte()->DonneIndexSelection(), -1);
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), -1);
    // The refresh applies its choice even when there is none; index -1 has no slice, so
    // LanguesEssai notes 0.
    EXPECT_EQ(panneau.choix.back(), 0);
    EXPECT_FALSE(panneau.grab().isNull());
}

TEST(PanneauCategorie, LaCouleurDUnPrismeEstPlusSatureeEtPlusSombre)
{
    QColor const saumon = PanneauCategorie::AjusteCouleurPrisme(CouleurFiltre(250, 128, 114));
    QColor const origine(250, 128, 114);
    EXPECT_GT(saumon.hsvSaturationF(), origine.hsvSaturationF());
    // The brightness drops to nine tenths: 250 / 255 is about 0.98 and becomes about 0.88. The
    // tolerance covers rounding to 8-bit channels, where one step is about 0.004.
    EXPECT_NEAR(saumon.valueF(), origine.valueF() * 0.9, 0.01);
    // Grey has no hue to strengthen, so its saturation must stay at exactly 0, or the slice would
    // take on a tint.
    QColor const gris = PanneauCategorie::AjusteCouleurPrisme(CouleurFiltre(128, 128, 128));
    EXPECT_TRUE(gris.isValid());
    EXPECT_EQ(gris.hsvSaturation(), 0);
}

// With a screen reader listening, a slice chosen names the pie after its
// entry, and the language tags carry their shares.
TEST(PanneauCategorie, UnLecteurDEcranEntendLaPartChoisie)
{
    // The override is static, so it acts beyond this test until it is taken back at the end.
    AccessibiliteOuvrages::ForceActive(true);
    std::vector<std::pair<QObject *, QAccessible::Event>> annonces;
    // The listener holds annonces by reference and must not outlive it, which is why it is
    // replaced before the test returns.
    AccessibiliteOuvrages::MetsEcouteur([&](QObject *o, QAccessible::Event e) { annonces.emplace_back(o, e); });
    {
        CtrlCorrecteur ctrl;
        Essai<PanneauCategorie> panneau(ctrl);
        panneau.figures = {Categorie("noms", 10, true), Categorie("verbes", 30, true)};
        panneau.Actualise();
        Tarte *tarte = panneau.DonneTarte();
        // Strong focus lets the pie be reached by Tab as well as by a click, which a keyboard user
        // with a screen reader needs.
        EXPECT_EQ(tarte->focusPolicy(), Qt::StrongFocus);
        struct Cas {
            char const *nom;
            int envoye;
            bool pourcentage;
            QString attendu;
        };
        // Translated by the application's own function, so the expected names hold in whichever
        // language the test runs.
        QString const resultats = QString(TraduisTexteQuorvel("résultats"));
        std::vector<Cas> const cas{
            {"the verbs' count", 1, false, QStringLiteral("verbes, 30 ") + resultats},
            {"deselected", -1, false, QString()},
            {"the nouns' share", 0, true, QStringLiteral("noms, ") + PanneauCategorie::TexteParPart(10, 40) +
                                              QStringLiteral(" ") + resultats},
        };
        for (Cas const &c : cas) {
            SCOPED_TRACE(c.nom);
            // No refresh follows the switch. The spoken name takes the new setting at once, unlike
            // the slice labels of a hidden panel.
            panneau.PrisePourcentage(c.pourcentage);
            // Cleared after the switch and before the choice, so the single event expected below
            // belongs to the choice alone.
            annonces.clear();
            panneau.PriseTarteChangeSelection(c.envoye);
            EXPECT_EQ(tarte->accessibleName(), c.attendu);
            ASSERT_EQ(annonces.size(), 1u);
            EXPECT_EQ(annonces[0].first, tarte);
            EXPECT_EQ(annonces[0].second, QAccessible::NameChanged);
        }

        LanguesEssai langues(ctrl);
        langues.lignes = {{1, QStringLiteral("Français"), 75.0, QStringLiteral("75 %")},
                          {2, QStringLiteral("Anglais"), 25.0, QStringLiteral("25 %")}};
        langues.Actualise();
        // The second tag is not the selected one, since the larger share is chosen first, so its
        // name and focus do not depend on being selected.
        Etiquette *anglais = langues.DonneEtiquettes()->DonneEtiquette(1);
        ASSERT_NE(anglais, nullptr);
        EXPECT_EQ(anglais->accessibleName(), QStringLiteral("Anglais, 25 %"));
        EXPECT_EQ(anglais->focusPolicy(), Qt::StrongFocus);
    }
    // By now the inner block has destroyed both panels, so whatever they announced on the way out
    // still found annonces alive.
    AccessibiliteOuvrages::MetsEcouteur({});
    // An empty optional ends the forcing, so later tests do not run as if a reader were listening.
    AccessibiliteOuvrages::ForceActive(std::nullopt);
}
