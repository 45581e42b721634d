// The structural rows of the detections list and the controller's maps that
// create them, on the engine started on the staged modules: roots, section
// titles with their counts and percentages, language groups, readability rows,
// truncation texts in French and English, and the teardown.

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/tests/detections/LignesEssai.h"
#include "Quorvel/tests/detections/PhrasesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"

using essais_ldd::LigneEssai;
using essais_ldd::ParcoursPrismes;
using essais_ldd::StLocale;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// The walk goes on after a match, so the null check keeps the first prism found and spares the
// predicate afterwards. Null means that none matched, and callers have to test for it before using
// the result.
Filtre const *PremierPrisme(std::function<bool(Filtre const *)> const &predicat)
{
    Filtre const *trouve = nullptr;
    ParcoursPrismes(Prisme::DonneRacinePrismes(), [&](Filtre const *p) {
        if (trouve == nullptr && predicat(p))
            trouve = p;
    });
    return trouve;
}

QString Texte(ElementLDD const &ligne, int noTexte = 0) { return QString(ligne.DonneTexteSimple(noTexte)); }

struct Feuilles {
    std::vector<std::unique_ptr<LigneEssai>> lignes;
    void Ajoute(ElementLDDParent &parent, int nombre, int etat = 0)
    {
        for (int i = 0; i < nombre; ++i) {
            // Starts come from the number of rows already held, so they carry on from one call to
            // the next, even across parents: after four rows, the next one covers 4 to 5.
            lignes.push_back(std::make_unique<LigneEssai>(static_cast<int>(lignes.size()),
                                                          static_cast<int>(lignes.size()) + 1));
            lignes.back()->etat = etat;
            parent.AjouteEnfant(lignes.back().get());
        }
    }
};

class StructureLDD : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so neither the next line nor
        // the tests go on without a context.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    }

    // Held by pointer so that a test can destroy the controller early. As a fixture member it
    // otherwise outlives the leaves, which are locals of the test body.
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace

TEST_F(StructureLDD, RacinesSectionsEtGroupesCreesALaDemande)
{
    Filtre const *langue = Prisme::FiltreCorrLing();
    ASSERT_NE(langue, nullptr);
    ASSERT_GT(langue->NbEnfants(), 1u);
    Filtre const *section = langue->EnfantALIndex(0);

    ElementLDDParent *racine = ctrl->DonneNoeudPrisme(langue, eLangue::Francais);
    ASSERT_NE(racine, nullptr);
    // A root prism's node is the root itself, whatever the language.
    EXPECT_EQ(racine->DonneParent(), nullptr);
    EXPECT_EQ(racine->DonneFiltre(), langue);
    EXPECT_EQ(ctrl->DonneNoeudPrisme(langue, eLangue::Invalide), racine);

    ElementLDDParent *titre = ctrl->DonneNoeudPrisme(section, eLangue::Invalide);
    ASSERT_NE(titre, nullptr);
    EXPECT_TRUE(titre->EstTitreDeSection());
    EXPECT_EQ(titre->DonneParent(), racine);
    // Invalide and Autre have no group of their own here: both lead to the section title.
    EXPECT_EQ(ctrl->DonneNoeudPrisme(section, eLangue::Autre), titre);

    // The main language is set before the groups are first asked for. English then ranks 0 and
    // French 2, so English sorts first even though the French group is made first.
    ctrl->langue = eLangue::Anglais;
    ElementLDDParent *francais = ctrl->DonneNoeudPrisme(section, eLangue::Francais);
    ElementLDDParent *anglais = ctrl->DonneNoeudPrisme(section, eLangue::Anglais);
    ASSERT_NE(francais, nullptr);
    ASSERT_NE(anglais, nullptr);
    EXPECT_NE(francais, anglais);
    EXPECT_EQ(francais->DonneParent(), titre);
    EXPECT_EQ(francais->DonneTypeLigne(), ElementLDD::kLigneLangue);
    EXPECT_EQ(anglais->DonneRangTri(), 0) << "the main language comes first";
    EXPECT_EQ(francais->DonneRangTri(), 2);
    // A second request finds the group already made; a new one each time would split the
    // detections of one language between several rows.
    EXPECT_EQ(ctrl->DonneNoeudPrisme(section, eLangue::Francais), francais);

    // Neutral answers.
    EXPECT_EQ(ctrl->DonneNoeudPrisme(nullptr, eLangue::Francais), nullptr);
    // Values outside the enumeration give what a request without a language gives: the root for a
    // root prism, the title for a section.
    EXPECT_EQ(ctrl->DonneNoeudPrisme(langue, static_cast<eLangue>(77)), racine);
    EXPECT_EQ(ctrl->DonneNoeudPrisme(section, static_cast<eLangue>(-5)), titre);
    // Looks for a prism more than one level below its main filter. Such a prism has no node of its
    // own, so the answer is null; the check is passed over when the tree holds none.
    Filtre const *petitEnfant =
        PremierPrisme([](Filtre const *p) { return p->DonneParent() != nullptr && p->DonneFiltrePrincipal() != p &&
                                                   p->DonneParent() != p->DonneFiltrePrincipal() &&
                                                   p->DonneFiltrePrincipal() != nullptr; });
    if (petitEnfant != nullptr) {
        EXPECT_EQ(ctrl->DonneNoeudPrisme(petitEnfant, eLangue::Francais), nullptr);
    }
}

TEST_F(StructureLDD, SectionsDUnPrismeQuiTronque)
{
    // Takes a direct child of a main prism that truncates. The setting is read on the parent
    // prism, and it decides the starting mode of both the title and its language groups.
    Filtre const *section = PremierPrisme([](Filtre const *p) {
        return p->DonneParent() != nullptr && p->DonneParent() == p->DonneFiltrePrincipal() &&
               p->DonneParent()->TronqueDetections();
    });
    ASSERT_NE(section, nullptr);
    ElementLDDParent *titre = ctrl->DonneNoeudPrisme(section, eLangue::Invalide);
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->DonneModeTroncage(), ElementLDDParent::kTronque);
    ElementLDDParent *groupe = ctrl->DonneNoeudPrisme(section, eLangue::Francais);
    EXPECT_EQ(groupe->DonneModeTroncage(), ElementLDDParent::kTronque);

    // The truncation row switches its parent between truncated and expanded.
    ctrl->BasculeTroncage(titre);
    EXPECT_EQ(titre->DonneModeTroncage(), ElementLDDParent::kDeploye);
    ctrl->BasculeTroncage(titre);
    EXPECT_EQ(titre->DonneModeTroncage(), ElementLDDParent::kTronque);
    ctrl->BasculeTroncage(nullptr);
}

TEST_F(StructureLDD, SectionLisibiliteEtSesCinqIndices)
{
    Filtre const *lisibilite = Prisme::FiltreStyleLisibilite();
    ASSERT_NE(lisibilite, nullptr);
    // Looking up the readability prism has a side effect: it also makes the section of indices and
    // its five rows, which the controller keeps in members of its own.
    ElementLDDParent *noeud = ctrl->DonneNoeudPrisme(lisibilite, eLangue::Invalide);
    ASSERT_NE(noeud, nullptr);
    ASSERT_NE(ctrl->sectionIndicesLisibilite, nullptr);
    EXPECT_EQ(ctrl->sectionIndicesLisibilite->DonneParent(), noeud);
    ASSERT_EQ(ctrl->sectionIndicesLisibilite->DonneNbEnfants(), 5);
    StLocale francais(DLocale::kFrancaisCanada);
    char16_t const *noms[] = {u"Quorvel", u"Flesch", u"Flesch-Kincaid", u"Gunning fog", u"Coleman-Liau"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ElementLDD *ligne = ctrl->sectionIndicesLisibilite->DonneEnfant(i, false);
        ASSERT_NE(ligne, nullptr);
        EXPECT_EQ(ligne->DonneRangTri(), i);
        EXPECT_EQ(Texte(*ligne), QString::fromUtf16(noms[i]));
        EXPECT_TRUE(ligne->EstElementStatistique());
        // Statistic rows are visible but add nothing to treat, nothing active and nothing to the
        // total.
        EXPECT_EQ(ligne->DonneNbATraiter(-1) + ligne->DonneNbActives(-1) + ligne->DonneNbTotal(), 0);
    }
    // The name shows no count.
    EXPECT_FALSE(Texte(*ctrl->sectionIndicesLisibilite).contains(QLatin1Char('(')));
    // A second look-up makes nothing more.
    ctrl->DonneNoeudPrisme(lisibilite, eLangue::Invalide);
    EXPECT_EQ(ctrl->lignesIndicesLisibilite.size(), 5u);
    // The names above fill indexes 0 to 4, so 9 must give empty text for both text numbers instead
    // of reading past a table.
    ElementLDDIndiceLisibilite horsTable(ctrl.get(), 9);
    EXPECT_TRUE(Texte(horsTable).isEmpty());
    EXPECT_TRUE(Texte(horsTable, 1).isEmpty());
}

TEST_F(StructureLDD, ComptesDUneSectionEtSectionMasquee)
{
    Filtre const *section = PremierPrisme([](Filtre const *p) { return p->EstSectionAvecCaseACocher(); });
    ASSERT_NE(section, nullptr);
    auto *titre = static_cast<ElementLDDTitreDeSection *>(ctrl->DonneNoeudPrisme(section, eLangue::Invalide));
    ASSERT_NE(titre, nullptr);
    Feuilles feuilles;
    // Three rows of state 0 and two of state 2 give 3 to treat, 5 active and 5 in all: a row in
    // state 2 is still active.
    feuilles.Ajoute(*titre, 3, 0);
    feuilles.Ajoute(*titre, 2, 2);
    ASSERT_TRUE(titre->EstCoche()) << "a section with a check box starts ticked";
    EXPECT_FALSE(titre->EstTraitee());
    EXPECT_EQ(titre->DonneNbATraiter(-1), 3);
    EXPECT_EQ(titre->DonneNbActives(-1), 5);
    EXPECT_EQ(titre->DonneNbTotal(), 5);
    EXPECT_EQ(titre->CompteFeuilles(), 5);

    // The caches follow a change once the section is told.
    feuilles.lignes[0]->etat = 1;
    // The state was written straight into the row, so the section still answers its cached 3.
    // After InvalideSection it counts again: states 1, 0, 0, 2, 2 leave 2 to treat.
    EXPECT_EQ(titre->DonneNbATraiter(-1), 3);
    titre->InvalideSection();
    EXPECT_EQ(titre->DonneNbATraiter(-1), 2);

    // Hidden by its check box: nothing to treat, nothing active, the total stays.
    titre->MetsCoche(false);
    EXPECT_FALSE(titre->EstCoche());
    EXPECT_TRUE(titre->EstTraitee());
    EXPECT_EQ(titre->DonneNbATraiter(-1), 0);
    EXPECT_EQ(titre->DonneNbActives(-1), 0);
    EXPECT_EQ(titre->DonneNbTotal(), 5);
    EXPECT_EQ(titre->DonneNbEnfantsAffiches(), 0);
    // Ticking again brings the active count back without a call to InvalideSection, so MetsCoche
    // has to refresh the caches itself.
    titre->MetsCoche(true);
    EXPECT_EQ(titre->DonneNbActives(-1), 5);
}

TEST_F(StructureLDD, SectionsDansLOrdreDesPrismes)
{
    Filtre const *langue = Prisme::FiltreCorrLing();
    ElementLDDParent *racine = ctrl->DonneNoeudPrisme(langue, eLangue::Invalide);
    // The second section is made and filled before the first, so the order found below comes from
    // the prisms and not from creation.
    auto *deuxieme = ctrl->DonneNoeudPrisme(langue->EnfantALIndex(1), eLangue::Invalide);
    auto *premiere = ctrl->DonneNoeudPrisme(langue->EnfantALIndex(0), eLangue::Invalide);
    Feuilles feuilles;
    feuilles.Ajoute(*deuxieme, 4);
    feuilles.Ajoute(*premiere, 1);
    ASSERT_EQ(racine->DonneNbEnfants(), 2);
    EXPECT_EQ(racine->DonneEnfant(0, true), premiere);
    EXPECT_EQ(racine->DonneEnfant(1, true), deuxieme);
    EXPECT_EQ(racine->DonnePremiereSectionATraiter(), premiere);
    // Index 4 is the first section's one row, since the first four went to the second section.
    // Once it leaves state 0 and its section is invalidated, the second section is the next to
    // treat.
    feuilles.lignes[4]->etat = 2;
    premiere->Invalide();
    EXPECT_EQ(racine->DonnePremiereSectionATraiter(), deuxieme);
}

TEST_F(StructureLDD, TitresEnFrancaisEtEnAnglais)
{
    Filtre const *langue = Prisme::FiltreCorrLing();
    Filtre const *section = langue->EnfantALIndex(0);
    auto *titre = static_cast<ElementLDDTitreDeSection *>(ctrl->DonneNoeudPrisme(section, eLangue::Invalide));
    Feuilles feuilles;
    // More than a thousand rows bring in the thousands separator: a no-break space in French, a
    // comma in English.
    feuilles.Ajoute(*titre, 1234);
    {
        StLocale francais(DLocale::kFrancaisCanada);
        UniChaineFormatee const texte = titre->DonneTexteAffiche(0);
        QString const simple = texte.DonneChaineNonFormatee();
        EXPECT_TRUE(simple.endsWith(QString::fromUtf16(u"\u00A0(1\u00A0234)"))) << simple.toStdString();
        EXPECT_TRUE(QString(texte.DonneChaineFormatee()).contains(QStringLiteral("<b>")) ||
                    QString(texte.DonneChaineFormatee()).contains(QStringLiteral("bold")));
        EXPECT_EQ(titre->DonneIdPrisme(), UniChaine(section->DonneIdUnique()));
        EXPECT_EQ(Texte(*ctrl->DonneNoeudPrisme(section, eLangue::Francais)), QStringLiteral("Français"));
        // Outside a correction the program's locale writes the rows.
        ElementLDDRegroupementLangue seul(eLangue::Anglais);
        EXPECT_FALSE(Texte(seul).isEmpty());
    }
    {
        // The same title is read again under another locale with nothing invalidated, so its text
        // must follow the locale in force at the request.
        StLocale anglais(DLocale::kAnglaisCanada);
        QString const simple = titre->DonneTexteAffiche(0).DonneChaineNonFormatee();
        EXPECT_TRUE(simple.endsWith(QString::fromUtf16(u"\u00A0(1,234)"))) << simple.toStdString();
        EXPECT_EQ(Texte(*ctrl->DonneNoeudPrisme(section, eLangue::Anglais)), QStringLiteral("English"));
        titre->MetsModeTroncage(ElementLDDParent::kTronque);
        ElementLDD *troncage = titre->DonneEnfant(5, false);
        ASSERT_NE(troncage, nullptr);
        // Five rows stay visible, so 1,234 - 5 = 1,229 are announced.
        EXPECT_EQ(Texte(*troncage), QStringLiteral("and 1,229 more…"));
        titre->MetsModeTroncage(ElementLDDParent::kDeploye);
        EXPECT_EQ(Texte(*troncage), QStringLiteral("Reduce to 5 results…"));
    }
}

TEST_F(StructureLDD, PourcentagesDeDenominateur4)
{
    Filtre const *section = PremierPrisme([](Filtre const *p) {
        return p->DonneParent() != nullptr && p->DonneParent() == p->DonneFiltrePrincipal() &&
               p->DonneDenominateurPourPct() == kDenomPct4 && p->DonneFiltrePrincipal()->AffichePourcentage();
    });
    if (section == nullptr)
        GTEST_SKIP() << "no prism of the tree counts against its siblings";
    Filtre const *parentPrisme = section->DonneParent();
    std::vector<ElementLDDTitreDeSection *> titres;
    // Collects up to three siblings that count against each other, so that the totals behind the
    // percentages below are known.
    for (unsigned int i = 0; i < parentPrisme->NbEnfants() && titres.size() < 3; ++i) {
        Filtre const *p = parentPrisme->EnfantALIndex(i);
        if (p->DonneDenominateurPourPct() == kDenomPct4)
            titres.push_back(static_cast<ElementLDDTitreDeSection *>(ctrl->DonneNoeudPrisme(p, eLangue::Invalide)));
    }
    if (titres.size() < 3)
        GTEST_SKIP() << "fewer than three sibling sections count against each other";
    ctrl->prismeCourant = section;
    ctrl->afficherPourcentages = true;
    StLocale francais(DLocale::kFrancaisCanada);
    Feuilles feuilles;
    // All totals 0: each shows 0 per cent.
    for (ElementLDDTitreDeSection *titre : titres) {
        EXPECT_TRUE(titre->AffichePourcentage());
        // The siblings' totals add up to 0 at this point, so the share has to be answered without
        // dividing by that sum.
        QString const texte = titre->DonneTexteAffiche(0).DonneChaineNonFormatee();
        EXPECT_TRUE(texte.contains(QStringLiteral("0"))) << texte.toStdString();
    }
    feuilles.Ajoute(*titres[0], 1);
    feuilles.Ajoute(*titres[1], 1);
    feuilles.Ajoute(*titres[2], 2);
    // The siblings hold 1, 1 and 2 rows, 4 together: 1 / 4 gives 25,0 and 2 / 4 gives 50,0, with
    // the French decimal comma. The texts were already read at zero, so adding rows has to refresh
    // the totals.
    QString const t0 = titres[0]->DonneTexteAffiche(0).DonneChaineNonFormatee();
    QString const t2 = titres[2]->DonneTexteAffiche(0).DonneChaineNonFormatee();
    EXPECT_TRUE(t0.contains(QStringLiteral("25,0"))) << t0.toStdString();
    EXPECT_TRUE(t2.contains(QStringLiteral("50,0"))) << t2.toStdString();
    ctrl->afficherPourcentages = false;
    EXPECT_FALSE(titres[0]->AffichePourcentage());
    EXPECT_TRUE(QString(titres[2]->DonneTexteAffiche(0).DonneChaineNonFormatee()).endsWith(QStringLiteral("(2)")));
}

TEST_F(StructureLDD, DetruisNoeudsLaisseLesDetectionsDetachees)
{
    Filtre const *langue = Prisme::FiltreCorrLing();
    Feuilles feuilles;
    ElementLDDParent *groupe = ctrl->DonneNoeudPrisme(langue->EnfantALIndex(0), eLangue::Francais);
    feuilles.Ajoute(*groupe, 7);
    groupe->MetsModeTroncage(ElementLDDParent::kTronque);
    // Makes sure the truncation row exists, so the teardown also has to deal with that one.
    ASSERT_NE(groupe->DonneEnfant(5, false), nullptr);
    ctrl->DonneNoeudPrisme(Prisme::FiltreStyleLisibilite(), eLangue::Invalide);
    // The controller deletes its nodes but not the detections, which belong to feuilles. The maps
    // and the section pointer must be emptied too, or the next look-up would find deleted rows.
    ctrl->DetruisNoeuds();
    EXPECT_TRUE(ctrl->noeudsPrismes.empty());
    EXPECT_TRUE(ctrl->noeudsLangues.empty());
    EXPECT_EQ(ctrl->sectionIndicesLisibilite, nullptr);
    for (auto const &ligne : feuilles.lignes)
        EXPECT_EQ(ligne->DonneParent(), nullptr);
    // The controller builds its rows again after a teardown, and its destructor
    // deletes them (LeakSanitizer checks).
    ElementLDDParent *encore = ctrl->DonneNoeudPrisme(langue->EnfantALIndex(0), eLangue::Anglais);
    ASSERT_NE(encore, nullptr);
    feuilles.Ajoute(*encore, 2);
    // The controller goes while the leaves are still held, so its destructor has to detach them;
    // otherwise they would reach for deleted parents when destroyed in their turn.
    ctrl.reset();
    for (auto const &ligne : feuilles.lignes)
        EXPECT_EQ(ligne->DonneParent(), nullptr);
}

TEST_F(StructureLDD, RacineDeStyleSousLaRacineDuStyle)
{
    // Looks for a style prism that is its own main filter yet has a parent prism. Unlike the node
    // of FiltreCorrLing, which has no parent, its node hangs under that of the parent prism.
    Filtre const *style = PremierPrisme([](Filtre const *p) {
        return p->EstFiltreDeStyle() && p->DonneFiltrePrincipal() == p && p->DonneParent() != nullptr;
    });
    if (style == nullptr)
        GTEST_SKIP() << "no style prism is its own main filter";
    ElementLDDParent *racine = ctrl->DonneNoeudPrisme(style, eLangue::Invalide);
    ASSERT_NE(racine, nullptr);
    ElementLDDParent *parent = racine->DonneParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->DonneFiltre(), style->DonneParent());
}
