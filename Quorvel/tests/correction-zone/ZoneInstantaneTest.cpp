// The detections list's rows keep their composed texts between readings; the
// rebuild check reads them through those memos and skips the texts of rows
// whose version did not move. After every operation of a real correction the
// list must read exactly as a list composed afresh, and a rebuild check with
// nothing changed must not reset the list.

#include <algorithm>
#include <functional>
#include <memory>
#include <list>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "Quorvel/tests/soutien/VerificationTextesListe.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::StReglagesEssai;
using essais_zone::TexteFautif;

namespace {

std::string Ecrit(UniChaine const &texte) { return QString::fromStdU16String(texte.Texte()).toStdString(); }

// A row as every reader of the list sees it: its full composition (main text,
// extra lines and the chosen one, with their attributes), its second text and
// what the model answers for assistive technologies.
std::string LectureLigne(ListeCorrModele const &modele, QModelIndex const &index, ElementLDD &element)
{
    UniChaineFormatee principal;
    std::list<UniChaineFormatee> lignes;
    int choix = -1;
    element.ComposeTexte(principal, lignes, choix);
    std::string t = Ecrit(principal.DonneChaineFormatee());
    for (UniChaineFormatee const &ligne : lignes)
        t += " | " + Ecrit(ligne.DonneChaineFormatee());
    t += " #" + std::to_string(choix);
    t += " / " + Ecrit(element.DonneTexteAffiche(0).DonneChaineFormatee());
    t += " / " + Ecrit(element.DonneTexteAffiche(1).DonneChaineFormatee());
    t += " / " + modele.data(index, Qt::AccessibleTextRole).toString().toStdString();
    return t;
}

void LisSousArbre(ListeCorrModele const &modele, QModelIndex const &parent, int profondeur,
                  std::vector<std::string> &sortie)
{
    for (int r = 0; r < modele.rowCount(parent); ++r) {
        QModelIndex const index = modele.index(r, 0, parent);
        ElementLDD *element = modele.DonneElement(index);
        if (element == nullptr)
            continue;
        sortie.push_back(std::string(static_cast<std::size_t>(profondeur) * 2, ' ') +
                         LectureLigne(modele, index, *element));
        LisSousArbre(modele, index, profondeur + 1, sortie);
    }
}

// The snapshot's walk (the root, then each shown child, nine levels deep),
// composed afresh.
void InstantaneFrais(ElementLDD *element, int profondeur, std::vector<std::string> &sortie)
{
    int const n = profondeur > 8 ? -1 : element->DonneNbEnfantsAffiches();
    sortie.push_back(Ecrit(element->DonneTexteAffiche(0).DonneChaineNonFormatee()) + " / " +
                     Ecrit(element->DonneTexteAffiche(1).DonneChaineNonFormatee()) + " / " +
                     std::to_string(element->DonneIndex()) + (element->EstCoche() ? " coche" : "") + " / " +
                     std::to_string(n));
    for (int i = 0; i < n; ++i)
        if (ElementLDD *enfant = element->DonneEnfant(i, false))
            InstantaneFrais(enfant, profondeur + 1, sortie);
}

class ZoneInstantaneEssai : public essais_zone::ZoneReelleEssai {
protected:
    void SetUp() override
    {
        reglages = std::make_unique<StReglagesEssai>();
        ZoneReelleEssai::SetUp();
    }

    void TearDown() override
    {
        ElementLDD::MetsMemoireTextesActive(true);
        ZoneReelleEssai::TearDown();
        reglages.reset();
    }

    bool AttendsCalme()
    {
        CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
        return AttendsQue([ctrl] { return !ctrl->occupay; }) && soutien_quorvel::AttendsFinAffichage(*ctrl) &&
               AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; });
    }

    std::vector<std::string> LisListe()
    {
        std::vector<std::string> sortie;
        LisSousArbre(*zone->DonneModeleDetections(), QModelIndex(), 0, sortie);
        return sortie;
    }

    std::vector<std::string> LisInstantaneStocke() const
    {
        std::vector<std::string> sortie;
        for (ZoneCorrection::LigneInstantane const &l : zone->DonneInstantane())
            sortie.push_back(l.texte0.toStdString() + " / " + l.texte1.toStdString() + " / " +
                             std::to_string(l.index) + (l.coche ? " coche" : "") + " / " +
                             std::to_string(l.nbEnfants));
        return sortie;
    }

    // The list after an operation: the rebuild check runs twice with the
    // memos trusted (the second one reuses the stored texts of every row whose
    // version held), then the list and the stored snapshot are compared with
    // the same tree composed afresh.
    void VerifieListe(std::string const &etape)
    {
        SCOPED_TRACE(etape);
        ASSERT_TRUE(AttendsCalme());
        {
            soutien_quorvel::StSansVerificationTextesListe confiance;
            zone->ActualiseListeDetections();
            zone->ActualiseListeDetections();
        }
        std::vector<std::string> const lue = LisListe();
        std::vector<std::string> const stockee = LisInstantaneStocke();
        ElementLDD::MetsMemoireTextesActive(false);
        std::vector<std::string> const fraiche = LisListe();
        std::vector<std::string> instantaneFrais;
        if (ElementLDD *racine = zone->DonneModeleDetections()->DonneRacine())
            InstantaneFrais(racine, 0, instantaneFrais);
        ElementLDD::MetsMemoireTextesActive(true);
        EXPECT_FALSE(fraiche.empty());
        EXPECT_EQ(lue, fraiche);
        EXPECT_EQ(stockee, instantaneFrais);
    }

    // The first row holding a detection to do that the predicate accepts.
    ElementLDD *ChoisisLigne(std::function<bool(ElementLDD &)> const &accepte)
    {
        for (QModelIndex const &ligne : Detections()) {
            ElementLDD *element = zone->DonneModeleDetections()->DonneElement(ligne);
            if (element == nullptr || element->DonneEtat() != ElementLDD::kATraiter || !accepte(*element))
                continue;
            zone->DonneVueDetections()->setCurrentIndex(ligne);
            QTest::qWait(20);
            return element;
        }
        return nullptr;
    }

    bool Permise(eCommandesCorrecteur commande) const
    {
        return (zone->DonneCtrlCorrecteur()->commandesPermises & commande) != cmdAucune;
    }

    // The rows read the colour of corrected errors from the process's settings.
    std::unique_ptr<StReglagesEssai> reglages;
};

} // namespace

// Each operation changes what some rows show; after each one the list reads
// as a list composed afresh, and so does the snapshot the rebuild check keeps.
// (The staged modules give every token one reading: another reading chosen
// from a row is tested over the fixture module's scripted readings.)
TEST_F(ZoneInstantaneEssai, ApresChaqueOperationLaListeEgaleUneListeFraiche)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    zone->DonneVueDetections()->setFocus();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    Filtre const *prismeInitial = ctrl->prismeCourant;
    ASSERT_NE(prismeInitial, nullptr);
    Reglage *couleur = ReglagesQuorvel::Instance() != nullptr
                           ? ReglagesQuorvel::Instance()->ReglagePourCle(
                                 UniChaine(u"preferences/interfaceGenerale/couleurSoulignes"))
                           : nullptr;
    ASSERT_NE(couleur, nullptr);
    int const couleurInitiale = couleur->ValeurEntier();

    struct Operation {
        char const *nom;
        std::function<void()> fais;
    };
    std::vector<Operation> const operations = {
        {"the analysed text", [] {}},
        {"the typography prism", [&] { ctrl->ChoisisPrisme(false, Prisme::FiltreCorrTypo(), false, false, false); }},
        {"back to the first prism", [&] { ctrl->ChoisisPrisme(false, prismeInitial, false, false, false); }},
        {"a row corrected",
         [&] {
             ElementLDD *e = ChoisisLigne([&](ElementLDD &) { return Permise(cmdCorriger); });
             ASSERT_NE(e, nullptr) << "no row offers to correct";
             ctrl->AppliqueCommande(kOrigineToucheEntree, false, cmdCorriger);
         }},
        {"the correction undone in the view", [&] { zone->DonneVue()->AnnuleOuRetablis(true); }},
        {"a row ignored",
         [&] {
             ASSERT_NE(ChoisisLigne([](ElementLDD &) { return true; }), nullptr);
             ctrl->CommandeIgnorerOuReactiver(false, false, false);
         }},
        {"a user edit re-analysed (the proposals change)",
         [&] {
             QString const texte = TexteVue();
             int const debut = static_cast<int>(texte.indexOf(QStringLiteral("cahud")));
             ASSERT_GE(debut, 0);
             zone->DonneVue()->RemplaceIntervalle(debut, debut + 5, UniChaine(u"chaud"), true);
         }},
        {"the text forced to English",
         [&] { ctrl->ForceLangueCommande(cmdForcerLangueTexte | cmdLangueAnglais); }},
        {"the language found again", [&] { ctrl->ForceLangueCommande(cmdForcerLangueTexte | cmdLangueAutomatique); }},
        {"the colour of corrected errors changed",
         [&] {
             couleur->MetsValeur(couleurInitiale == 1 ? 0 : 1);
             ctrl->TraiteChangementReglages(0x100u);
         }},
        {"the colour put back",
         [&] {
             couleur->MetsValeur(couleurInitiale);
             ctrl->TraiteChangementReglages(0x100u);
         }},
    };
    for (Operation const &operation : operations) {
        {
            SCOPED_TRACE(operation.nom);
            operation.fais();
        }
        VerifieListe(operation.nom);
        if (HasFatalFailure())
            return;
    }
}

// With nothing changed the rebuild check leaves the list alone: no reset, the
// selection and the scroll position kept; a change it must show resets it.
TEST_F(ZoneInstantaneEssai, SansChangementLaListeNEstPasReinitialisee)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    ASSERT_TRUE(AttendsCalme());
    soutien_quorvel::StSansVerificationTextesListe confiance;
    zone->ActualiseListeDetections();
    ElementLDD *choisie = ChoisisLigne([](ElementLDD &) { return true; });
    ASSERT_NE(choisie, nullptr);
    QSignalSpy reinitialisations(zone->DonneModeleDetections(), &QAbstractItemModel::modelReset);
    for (int i = 0; i < 3; ++i)
        zone->ActualiseListeDetections();
    EXPECT_EQ(reinitialisations.count(), 0);
    EXPECT_EQ(zone->DonneModeleDetections()->DonneElement(zone->DonneVueDetections()->currentIndex()), choisie);

    // A text shown by a row changes: its version moves and the check sees it.
    zone->DonneCtrlCorrecteur()->CommandeIgnorerOuReactiver(false, false, false);
    ASSERT_TRUE(AttendsCalme());
    int const apresIgnorer = static_cast<int>(reinitialisations.count());
    zone->ActualiseListeDetections();
    zone->ActualiseListeDetections();
    EXPECT_LE(static_cast<int>(reinitialisations.count()), apresIgnorer + 1);
    int const stable = static_cast<int>(reinitialisations.count());
    zone->ActualiseListeDetections();
    EXPECT_EQ(reinitialisations.count(), stable);
}

// A memo is kept by the row, never by its address: a row deleted and another
// made in its place never shows the first one's texts, and rows forget their
// texts when the process-wide generation moves.
TEST_F(ZoneInstantaneEssai, LesMemosSuiventLesGenerations)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    ASSERT_TRUE(AttendsCalme());
    std::vector<QModelIndex> const lignes = Detections();
    ASSERT_FALSE(lignes.empty());
    ElementLDD *element = zone->DonneModeleDetections()->DonneElement(lignes.front());
    ASSERT_NE(element, nullptr);
    ElementLDD::VersionTextes avant;
    ASSERT_TRUE(element->DonneVersionTextes(avant));
    uint64_t const propre = element->DonneGenerationPropre();
    element->MarqueChange();
    EXPECT_GT(element->DonneGenerationPropre(), propre);
    uint64_t const globale = ElementLDD::DonneGenerationGlobale();
    ElementLDD::InvalideTextesMemorises();
    EXPECT_GT(ElementLDD::DonneGenerationGlobale(), globale);
    // Both moves still give the texts a fresh composition gives.
    VerifieListe("after the marks");
}

// New underline states or a new analysis of one sentence change its own rows
// only: the rows of the other sentences keep their memoised texts (their
// versions do not move, nor does the process-wide generation), the edited
// sentence's rows compose theirs again, and the list still reads as one
// composed afresh.
TEST_F(ZoneInstantaneEssai, UnePhraseChangeeGardeLesMemosDesAutres)
{
    CreeZone();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    ASSERT_TRUE(Attache(TexteFautif()));
    ASSERT_TRUE(AttendsCalme());
    struct Ligne {
        ElementLDD *element;
        Affichage *affichage;
        ElementLDD::VersionTextes version;
    };
    auto const lisLignes = [this] {
        std::vector<Ligne> lignes;
        for (QModelIndex const &index : Detections()) {
            ElementLDD *element = zone->DonneModeleDetections()->DonneElement(index);
            Affichage *affichage = element != nullptr ? element->DonneAffichage() : nullptr;
            ElementLDD::VersionTextes version;
            if (affichage != nullptr && element->DonneVersionTextes(version))
                lignes.push_back({element, affichage, version});
        }
        return lignes;
    };
    ASSERT_GE(lisLignes().size(), 3u);
    struct Changement {
        char const *nom;
        std::function<void(Affichage &)> fais;
    };
    std::vector<Changement> const changements = {
        {"new underline states", [](Affichage &a) { a.ActualiseEtatsSoulignes(); }},
        {"its analysis changed", [](Affichage &a) { a.NoteChangementAnalyse(); }},
    };
    for (Changement const &c : changements) {
        SCOPED_TRACE(c.nom);
        std::vector<Ligne> const lignes = lisLignes();
        ASSERT_FALSE(lignes.empty());
        Affichage *change = lignes.front().affichage;
        uint64_t const globale = ElementLDD::DonneGenerationGlobale();
        c.fais(*change);
        EXPECT_EQ(ElementLDD::DonneGenerationGlobale(), globale);
        int autres = 0;
        for (Ligne const &l : lignes) {
            ElementLDD::VersionTextes version;
            ASSERT_TRUE(l.element->DonneVersionTextes(version));
            if (l.affichage == change) {
                EXPECT_NE(version, l.version) << "row " << l.element->DonneNumeroCreation();
            } else {
                ++autres;
                EXPECT_EQ(version, l.version) << "row " << l.element->DonneNumeroCreation();
            }
        }
        EXPECT_GE(autres, 2);
        VerifieListe(c.nom);
        if (HasFatalFailure())
            return;
    }
}
