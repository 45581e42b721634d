// The current prism, end to end on the staged French and English modules with
// the engine's worker threads, the recording window and the test agent: the
// prism chosen from a panel row, the grouping panel and a menu with every
// modifier, the typography prism's first showing, choosing the current prism
// again, a document switched through the prisms with the detections list, the
// window's highlights and the counts checked after each switch; the check
// states of the prism tree and the default favourite lists; the
// shown-languages choice, the pane rows and the prisms' content.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/ComptesStatsEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// French with a misspelling, an agreement slip, a typography slip and
// repeated words; then English with its own slip.
std::u16string const kFrancaisAnglais =
    u"Les arbers du jardin sont grands! Il fait très très beau, vraiment très très beau aujourd’hui et très beau "
    u"demain. Les enfant jouent dans le jardin.\n"
    u"The cat sleeps on the mat. The childs play in the garden. It is a very very nice day, a very very nice day.";

// Every detection row below the node, shown or not (whatever the truncation).
void Feuilles(ElementLDD *noeud, std::vector<Detection *> &feuilles, int profondeur = 0)
{
    // The depth limit ends the descent even if a row were by mistake its own descendant.
    if (noeud == nullptr || profondeur > 64)
        return;
    // Counting first rebuilds a stale row.
    int const n = noeud->DonneNbEnfants();
    // The children are copied before the descent, because counting the children of a lower row may
    // rebuild rows while this loop is still running.
    std::vector<ElementLDD *> tous;
    // The full set of children is preferred where a node has one; otherwise they are fetched one
    // by one, using the count taken above.
    if (ElementLDD::EnsembleEnfants const *enfants = noeud->DonneEnsembleEnfants())
        tous.assign(enfants->begin(), enfants->end());
    else
        for (int i = 0; i < n; ++i)
            tous.push_back(noeud->DonneEnfant(i, true));
    for (ElementLDD *enfant : tous) {
        // A row that is both a detection and a group is added itself and then searched. A null
        // child needs no test: the cast gives null and the recursive call returns at once.
        if (auto *detection = dynamic_cast<Detection *>(enfant))
            feuilles.push_back(detection);
        // A group's members are rows of the list too.
        Feuilles(enfant, feuilles, profondeur + 1);
    }
}

// The row hangs from one of the list's roots (a group of one that waits
// for its second member hangs from nothing).
bool EstDansLaListe(CtrlCorrecteur const &ctrl, ElementLDD const *element)
{
    // Climbs to the topmost ancestor, at most 64 steps, then looks for it among the prism nodes.
    // The element must not be null.
    ElementLDD const *haut = element;
    for (int i = 0; i < 64 && haut->DonneParent() != nullptr; ++i)
        haut = haut->DonneParent();
    // A row without a parent hangs from nothing, so it is not in the list.
    if (haut == element)
        return false;
    for (auto const &[id, noeud] : ctrl.noeudsPrismes)
        if (noeud == haut)
            return true;
    return false;
}

// The ranges are sorted, so two markings compare equal whatever order they were made in.
// Duplicates are kept: a range highlighted twice by mistake makes the comparison fail.
std::vector<std::pair<int, int>> Plages(FenCorrecteurEnregistreuse const &fenetre)
{
    std::vector<std::pair<int, int>> plages;
    for (auto const &s : fenetre.Surlignements())
        plages.emplace_back(s.debut, s.fin);
    std::sort(plages.begin(), plages.end());
    return plages;
}

// Holds one controller with its window and, for the tests with a text, its agent. The engine
// context is shared by all the tests; the controller and the preferences are not.
class PrismesCourant : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // A setting of the class, not of one controller, so it applies to the controllers that the
        // tests create afterwards.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        // The controller goes first, while the window and the agent it works with still exist.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
        // Only an instance that exists is released, so that the preferences made by one test do
        // not reach the next.
        if (PrefsQt::InstanceSiExiste() != nullptr)
            PrefsQt::LibereInstance();
    }

    void Ouvre(std::u16string const &texte = kFrancaisAnglais)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        // The controller is created on the window first and receives its text only by being
        // attached to the agent.
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        // The analysis runs on worker threads, so the tests must wait for the display to finish;
        // before that the lists and counts would be partial.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // A controller without document, on the preferences in place.
    void OuvreSansTexte() { ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre); }

    void VerifieRecompte()
    {
        // Adds up the displays from a fresh total and compares it with the running one. A display
        // counted twice, or not taken off when a prism changed, shows up as a difference.
        sStats somme;
        // A display not yet analysed has nothing to contribute and is left out of the sum.
        for (Affichage *a : ctrl->affichagesAffiches)
            if (a->EstAnalysee())
                a->IncrementeStats(somme, true);
        EXPECT_EQ(soutien_quorvel::LisComptes(ctrl->statsTotales, true), soutien_quorvel::LisComptes(somme, true));
    }

    // The order of declaration matters: members are destroyed in reverse, so the controller goes
    // before the agent and the window.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- Choosing a prism ----

TEST_F(PrismesCourant, LesTouchesDesPanneauxDecidentDeLaPremiereDetection)
{
    Ouvre();
    Filtre const *langue = Prisme::FiltreCorrLing();
    ASSERT_NE(langue, nullptr);
    struct Cas {
        char const *nom;
        bool regroupement;
        bool meta, ctrl, alt, shift;
        bool selectionne;
    };
    // The two ways in read the keys differently. From a panel, Shift, Alt or Meta selects the
    // first detection and Ctrl alone does not; from the grouping panel, Ctrl or Shift selects it
    // and Alt alone does not.
    for (Cas const &cas : {Cas{"panneau sans touche", false, false, false, false, false, false},
                           Cas{"panneau Ctrl seul", false, false, true, false, false, false},
                           Cas{"panneau Maj", false, false, false, false, true, true},
                           Cas{"panneau Alt", false, false, false, true, false, true},
                           Cas{"panneau Méta", false, true, false, false, false, true},
                           Cas{"regroupement sans touche", true, false, false, false, false, false},
                           Cas{"regroupement Ctrl", true, false, true, false, false, true},
                           Cas{"regroupement Maj", true, false, false, false, true, true},
                           Cas{"regroupement Alt seul", true, false, false, true, false, false}}) {
        SCOPED_TRACE(cas.nom);
        // Without this a detection selected in the previous case would still be current, and the
        // cases that expect none would fail.
        ctrl->OublieDetectionCourante();
        ctrl->curseurAffichageCourant.position = 0;
        // Set to true beforehand to show that the choice of a prism puts back the value it found,
        // rather than simply clearing it.
        ctrl->miseAJourGroupee = true;
        fenetre.ViderJournal();
        // Mind the order of the arguments: the grouping call takes Alt, Ctrl, Shift, while the
        // panel call takes Meta first, then the prism, then Ctrl, Alt, Shift.
        if (cas.regroupement)
            ctrl->ChoisisPrismeRegroupement(langue, cas.alt, cas.ctrl, cas.shift);
        else
            ctrl->ChoisisPrisme(cas.meta, langue, cas.ctrl, cas.alt, cas.shift);
        // From the second case on this prism is already the current one, and the window must still
        // be told of the beginning and the end of a change.
        EXPECT_EQ(ctrl->prismeCourant, langue);
        EXPECT_EQ(ctrl->detectionCourante, cas.selectionne);
        if (cas.selectionne) {
            // The first display with a detection is current.
            Affichage *courant = ctrl->DonneAffichageCourant();
            ASSERT_NE(courant, nullptr);
            // The first sentence of the text has the misspelling "arbers", so the first display
            // already has a detection to select.
            EXPECT_EQ(courant->rangAffiche, 0);
        }
        // Both flags are the caller's again.
        EXPECT_TRUE(ctrl->miseAJourGroupee);
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("DebuteChangementPrisme")));
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("TermineChangementPrisme")));
    }
    // A menu entry shows its grouping, changes and scrolls the list, in that order.
    Filtre const *regroupements = Prisme::FiltreRegroupements();
    ASSERT_NE(regroupements, nullptr);
    fenetre.ViderJournal();
    ctrl->ChoisisRegroupementDepuisMenu(regroupements);
    EXPECT_EQ(ctrl->prismeCourant, regroupements);
    QStringList const &journal = fenetre.Journal();
    // Gives the index of the first journal entry that starts with the text, or -1 if there is
    // none.
    auto const rang = [&journal](QString const &debut) {
        for (int i = 0; i < journal.size(); ++i)
            if (journal[i].startsWith(debut))
                return i;
        return -1;
    };
    // Presence is checked before order, because the -1 of a missing entry would count as coming
    // before everything else.
    ASSERT_GE(rang(QStringLiteral("AfficheRegroupement")), 0);
    EXPECT_LT(rang(QStringLiteral("AfficheRegroupement")), rang(QStringLiteral("DebuteChangementPrisme")));
    EXPECT_LT(rang(QStringLiteral("TermineChangementPrisme")), rang(QStringLiteral("DefileVersSelectionListe")));
}

TEST_F(PrismesCourant, LaTypographieMontreSaPremiereDetectionLaPremiereFoisSeulement)
{
    Ouvre();
    Filtre const *typo = Prisme::FiltreCorrTypo();
    ASSERT_NE(typo, nullptr);
    ctrl->OublieDetectionCourante();
    // No key is held, so by the rules of the panels nothing would be selected; a selection here
    // can only come from the first showing of this prism.
    ctrl->ChoisisPrisme(false, typo, false, false, false);
    EXPECT_EQ(ctrl->prismePrincipal, typo->DonneFiltrePrincipal());
    EXPECT_TRUE(ctrl->detectionCourante) << "first showing";
    // Leaves the typography prism, so that the next choice is a real change and not a choice of
    // the current prism.
    ctrl->ChoisisPrisme(false, Prisme::FiltreCorrLing(), false, false, false);
    // The selection is dropped again; otherwise one left from before would look like a second
    // automatic selection.
    ctrl->OublieDetectionCourante();
    ctrl->ChoisisPrisme(false, typo, false, false, false);
    EXPECT_FALSE(ctrl->detectionCourante) << "second showing";
}

TEST_F(PrismesCourant, RechoisirLePrismeCourantRafraichitSansInvalider)
{
    Ouvre();
    Filtre const *repetitions = Prisme::FiltreStyleRepetitions();
    ASSERT_NE(repetitions, nullptr);
    ctrl->ChoisisPrisme(false, repetitions, false, false, false);
    // The node's address is kept to show that the same object is still current after the second
    // choice, not an equal one built anew.
    ElementLDDParent *noeud = ctrl->noeudCourant;
    ASSERT_NE(noeud, nullptr);
    std::vector<Detection *> avant;
    // Collected before the second choice; the rows are compared by address and in order, so a row
    // rebuilt with the same content would be noticed.
    Feuilles(noeud, avant);
    fenetre.ViderJournal();
    ctrl->ChoisisPrisme(false, repetitions, false, false, false);
    EXPECT_EQ(ctrl->noeudCourant, noeud);
    std::vector<Detection *> apres;
    Feuilles(noeud, apres);
    // The same rows: nothing was made again.
    EXPECT_EQ(apres, avant);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("DebuteChangementPrisme")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseMarques -1 -1")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AjusteBoutonsEtMenus")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AppliqueRechercheLibre 0")));
    // The list is not shown again either: choosing the current prism refreshes marks, buttons and
    // search only.
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("AfficheListe")));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("MetsLangueDuPanneau"))) << "the language pane is not told again";
    // The question is whether a change is needed: no for the current prism, yes for a different
    // one, and no for a null prism, which cannot be changed to.
    EXPECT_FALSE(ctrl->EstAutrePrisme(repetitions));
    EXPECT_TRUE(ctrl->EstAutrePrisme(Prisme::FiltreMots()));
    EXPECT_FALSE(ctrl->EstAutrePrisme(nullptr));
}

TEST_F(PrismesCourant, UnPrismeAbsentOuSansFiltrePrincipalNeChangeRien)
{
    Ouvre();
    Filtre const *avant = ctrl->prismeCourant;
    // Candidates that ought not to be selectable: no prism at all, the root of the tree, and what
    // three identifiers at the end of the range lead to.
    for (Filtre const *prisme :
         {static_cast<Filtre const *>(nullptr), Prisme::DonneRacinePrismes(), FiltrePourId(IdPrisme::DepuisMot(0xfff0)),
          FiltrePourId(IdPrisme::DepuisMot(0xfff1)), FiltrePourId(IdPrisme::DepuisMot(0xfff2))}) {
        // A candidate that does have a main filter is a selectable prism and would rightly change
        // the current one, so it is passed over.
        if (prisme != nullptr && prisme->DonneFiltrePrincipal() != nullptr)
            continue;
        fenetre.ViderJournal();
        // Both ways in are tried with all their flags set, so that no key gets past the refusal.
        ctrl->ChoisisPrisme(true, prisme, true, true, true);
        ctrl->ChangePrismeCourant(prisme, true, true);
        EXPECT_EQ(ctrl->prismeCourant, avant);
        EXPECT_FALSE(fenetre.ARecu(QStringLiteral("DebuteChangementPrisme")));
    }
    EXPECT_FALSE(ctrl->changementPrismeEnCours);
}

// ---- A document through the prisms ----

TEST_F(PrismesCourant, UnDocumentPasseParTousLesPrismes)
{
    Ouvre();
    struct Cas {
        char const *nom;
        Filtre const *prisme;
    };
    // The repetitions and the initial prism come up twice, so returning to a prism already visited
    // is covered as well as the first visit.
    Cas const cas[] = {
        {"correction", CtrlCorrecteur::PrismeInitial()},     {"typographie", Prisme::FiltreCorrTypo()},
        {"répétitions", Prisme::FiltreStyleRepetitions()},   {"mots", Prisme::FiltreMots()},
        {"étymologie", Prisme::FiltreEtymologie()},          {"champs lexicaux", Prisme::FiltreChampsLexicaux()},
        {"catégories", Prisme::FiltreCategories()},          {"langues", Prisme::FiltreLangues()},
        {"lisibilité", Prisme::FiltreStyleLisibilite()},     {"tailles", Prisme::FiltreTailles()},
        {"répétitions encore", Prisme::FiltreStyleRepetitions()}, {"correction encore", CtrlCorrecteur::PrismeInitial()},
    };
    bool repetitionsSurlignees = false;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.prisme, nullptr);
        // Kept because the language pane is told only on a real change; if the initial prism is
        // already current, the first pass expects nothing of it.
        Filtre const *ancien = ctrl->prismeCourant;
        fenetre.ViderJournal();
        ctrl->ChoisisPrisme(false, c.prisme, false, false, false);
        ASSERT_EQ(ctrl->prismeCourant, c.prisme);
        Filtre const *principal = c.prisme->DonneFiltrePrincipal();
        EXPECT_EQ(ctrl->prismePrincipal, principal);
        // The language pane is set for the new prism: per language only for
        // a prism that files its results so, the text being in two languages.
        if (ancien != c.prisme) {
            // In the language masks 2 is French and 4 is English, so 6 asks for both. A mask with
            // one of them gives false, and the pane is then told 0.
            bool const parLangue = principal->ResultatsParLangue() && (ctrl->languesPresentes & 6u) == 6u;
            EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsLangueDuPanneau %1").arg(parLangue ? 1 : 0)));
        }
        bool const modeCorrection = principal->ModeCorrectionOuRegroupements();
        // In correction mode the list hangs from the current correction view; elsewhere it hangs
        // from the prism's main filter. The checks below use whichever applies.
        Filtre const *filtreNoeud = modeCorrection ? ctrl->prismeCorrection : principal;

        // The list shows the prism's node, and only detections of that prism.
        ElementLDDParent *noeud = ctrl->noeudCourant;
        ASSERT_NE(noeud, nullptr);
        EXPECT_EQ(noeud->DonneFiltre(), filtreNoeud);
        std::vector<Detection *> feuilles;
        Feuilles(noeud, feuilles);
        for (Detection *d : feuilles) {
            Filtre const *f = d->DonneFiltre();
            ASSERT_NE(f, nullptr);
            // A detection may belong to the node's filter itself or to one below it, but not to a
            // sibling or a parent.
            EXPECT_TRUE(f->DescendantDeOuEgal(filtreNoeud))
                << QString(UniChaine(f->ChaineBrute())).toStdString() << " sous "
                << QString(UniChaine(filtreNoeud->ChaineBrute())).toStdString();
        }
        // Every detection the displays made for a prism outside corrections
        // is in the list, none stays from an earlier prism.
        if (!modeCorrection) {
            // The expected rows are gathered from the displays and not from the list, so a missing
            // row and a leftover row both make the sets differ.
            std::set<Detection *> attendues;
            for (Affichage *a : ctrl->affichagesAffiches)
                for (auto const *liste : {&a->DonneDetectionsPrisme(), &a->DonneDetectionsStyle()})
                    for (Detection *d : *liste)
                        if (d->DonneFiltre() != nullptr && d->DonneFiltre()->DescendantDeOuEgal(principal) &&
                            EstDansLaListe(*ctrl, d))
                            attendues.insert(d);
            // So is every passage over several sentences of the prism.
            for (auto const &passage : ctrl->detectionsMultiphrases)
                if (passage->DonneFiltre() != nullptr && passage->DonneFiltre()->DescendantDeOuEgal(principal))
                    attendues.insert(passage.get());
            // Compared as sets: the order in the list plays no part, and a detection found twice
            // counts once.
            EXPECT_EQ(std::set<Detection *>(feuilles.begin(), feuilles.end()), attendues);
            // The displays are checked apart from the list, because a detection of an earlier
            // prism could stay in a display without being listed any more.
            for (Affichage *a : ctrl->affichagesAffiches)
                for (Detection *d : a->DonneDetectionsPrisme())
                    EXPECT_TRUE(d->DonneFiltre() != nullptr && d->DonneFiltre()->DescendantDeOuEgal(principal));
        } else if (filtreNoeud == Prisme::FiltreCorrLing() || filtreNoeud == Prisme::FiltreCorrLangueEtTypographie()) {
            // Only the language view and the combined view must have rows, since they are the ones
            // that list misspellings.
            EXPECT_FALSE(feuilles.empty()) << "the misspellings are listed";
        }

        // The window's highlights are the prism's own: marking the displays
        // again from nothing gives the same ranges.
        std::vector<std::pair<int, int>> const montrees = Plages(fenetre);
        // The window's ranges were saved just above because this call removes them. The displays
        // then mark their own ranges, and the prism's highlights are applied last, from those
        // marks.
        ctrl->EffaceSurlignagesAffichages(nullptr, nullptr);
        for (Affichage *a : ctrl->affichagesAffiches)
            a->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
        ctrl->SurligneIntervallesPrisme();
        EXPECT_EQ(Plages(fenetre), montrees);
        if (c.prisme == Prisme::FiltreLangues()) {
            EXPECT_FALSE(montrees.empty()) << "the English passage of the French text is highlighted";
        }
        // It is enough that one of the two visits to the repetitions prism shows highlights.
        if (c.prisme == Prisme::FiltreStyleRepetitions())
            repetitionsSurlignees = repetitionsSurlignees || !montrees.empty();

        // Every count equals a recount from zero.
        VerifieRecompte();
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
    EXPECT_TRUE(repetitionsSurlignees) << "the repeated words are highlighted in the repetitions prism";
    // The language shares after the walk are the engine's for the same text.
    ASSERT_TRUE(ctrl->MetsAJourLanguesTexte());
    // The engine gives fractional shares and the controller keeps whole numbers rounded to the
    // nearest: 49.6 must be stored as 50, not cut to 49.
    std::vector<double> const moteur = ctrl->ctrlCorr->DonnePourcentagesLangues(std::nullopt);
    ASSERT_GE(moteur.size(), 3u);
    // At most four shares are compared, and fewer if the engine gives fewer; three are required by
    // the check above.
    for (std::size_t i = 0; i < 4 && i < moteur.size(); ++i)
        EXPECT_EQ(ctrl->pourcentagesLangues[i], static_cast<int>(std::lround(moteur[i]))) << i;
    // Exactly two shares may be above zero; a third would mean that some passage was credited to a
    // language the text does not contain.
    EXPECT_EQ(std::count_if(ctrl->pourcentagesLangues.begin(), ctrl->pourcentagesLangues.end(),
                            [](int32_t p) { return p > 0; }),
              2)
        << "a French and an English share";
    // Back in the correction prism the repetitions' highlights are gone.
    EXPECT_TRUE(Plages(fenetre).empty() || ctrl->prismeCourant != CtrlCorrecteur::PrismeInitial());
}

TEST_F(PrismesCourant, RappliquerEtUnReglageGardentLePrismeEtLesComptes)
{
    Ouvre();
    ctrl->ChoisisPrisme(false, Prisme::FiltreStyleRepetitions(), false, false, false);
    fenetre.ViderJournal();
    // Applying the prism again tells the free search 1, where choosing the current prism again
    // tells it 0.
    ctrl->RappliquePrismeCourant();
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreStyleRepetitions());
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AppliqueRechercheLibre 1")));
    VerifieRecompte();
    // A setting of a prism: stored through the prism tree's adapter.
    PrefsQt *prefs = PrefsQt::Cree(MoteurCorrecteur::Contexte());
    ASSERT_NE(prefs, nullptr);
    std::vector<InterfaceReglage *> const reglages =
        DonneReglagesPourFiltre(*MoteurCorrecteur::Contexte(), IdPrisme(ePrismeRechercheLibre));
    // A prism may have no settings; the part on settings is then left out and the recount below
    // still runs.
    if (!reglages.empty() && reglages.front() != nullptr) {
        InterfaceReglage &r = *reglages.front();
        // Takes the upper bound where there is a range to move in, otherwise the present value, so
        // the value written is one the setting accepts.
        int32_t const valeur = r.ValeurMin() < r.ValeurMax() ? r.ValeurMax() : r.DonneValeur();
        ctrl->AppliqueReglagePrisme(r, valeur);
        EXPECT_EQ(r.DonneValeur(), valeur);
    }
    // The setting belongs to the free search prism, and applying it must not make that prism the
    // current one.
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreStyleRepetitions());
    VerifieRecompte();
}

// ---- Check states ----

// The stored key of a prism's check state, by the rules of the prism tree's
// adapter: groups of the containers and prisms with settings down from
// "prismes", a language group where a child's language differs from its
// parent's, and the raw name twice for a group with its own state.
std::optional<QString> CleEtat(CtrlCorrecteur &ctrl, Filtre const *prisme)
{
    ArborescencePrisme const &arbre = ArborescencePrisme::Commun();
    // The chain runs from the first level down to the prism itself; parents are put in at the
    // front and the root is left out.
    std::vector<Filtre const *> chaine;
    for (Filtre const *f = prisme; f != nullptr && f->DonneId() != IdPrisme(ePrismeRacine); f = f->DonneParent())
        chaine.insert(chaine.begin(), f);
    QString cle = QStringLiteral("prismes");
    // The first level starts from both languages, 2 and 4 together.
    unsigned int languesParent = 6;
    for (std::size_t i = 0; i < chaine.size(); ++i) {
        Filtre const *f = chaine[i];
        // One invisible prism anywhere on the way is enough: nothing below it is stored either.
        if (f->EstInvisible())
            return std::nullopt;
        if (arbre.EstPremierNiveau(*f) && f->DonneId() == IdPrisme(ePrismeStatistiques))
            return std::nullopt;
        if (!arbre.EstPremierNiveau(*f) && arbre.EstDeuxiemeNiveau(*f) &&
            f->DonneIdParent() == IdPrisme(ePrismeCorrection) && f->DonneId() != IdPrisme(ePrismeStyle))
            return std::nullopt;
        unsigned int const langues = f->DonneLangues();
        // A language group is written only where the language narrows. A French child B of a
        // common parent A gives "prismes/A/FR/B"; a French child C of B adds no second group and
        // gives "prismes/A/FR/B/C".
        if (i > 0 && langues != languesParent && (langues == 2u || langues == 4u))
            cle += langues == 2u ? QStringLiteral("/FR") : QStringLiteral("/EN");
        QString const nom = QString(UniChaine(f->ChaineBrute()));
        cle += QStringLiteral("/") + nom;
        // A prism with settings is a group even if it is no container, because its settings are
        // stored under its name.
        bool const groupe = f->EstConteneur() ||
                            !DonneReglagesPourFiltre(*ctrl.contextePerso, f->DonneId()).empty();
        // Only the last link can repeat its name: a group A has its children at "prismes/A/..."
        // and its own state at "prismes/A/A". A pure container has no state, hence no key.
        if (i + 1 == chaine.size() && groupe) {
            if (f->EstSeulementConteneur())
                return std::nullopt;
            cle += QStringLiteral("/") + nom;
        }
        languesParent = langues;
    }
    return cle;
}

// Every prism of the tree below the root, depth first.
void PourChaquePrisme(Filtre const *prisme, std::function<void(Filtre const *)> const &f, int profondeur = 0)
{
    // Bounds the recursion in case the tree should ever loop over several levels.
    if (prisme == nullptr || profondeur > 32)
        return;
    // The entries are found by the parent's identifier, and the second of each pair is the
    // child's.
    auto const [debut, fin] = ArborescencePrisme::Commun().DonneEnfants(prisme->DonneId());
    for (auto it = debut; it != fin; ++it) {
        Filtre const *enfant = FiltrePourId(it->second);
        // Passes over an identifier without a filter, and an entry that names the prism as its own
        // child, which would be visited again at each level.
        if (enfant == nullptr || enfant == prisme)
            continue;
        // A parent is handed over before its children; the starting prism itself is not.
        f(enfant);
        PourChaquePrisme(enfant, f, profondeur + 1);
    }
}

TEST_F(PrismesCourant, LesEtatsCochesSontRelusParUnNouveauControleur)
{
    // The preferences are created before the controller, which is built on those in place.
    PrefsQt *prefs = PrefsQt::Cree(MoteurCorrecteur::Contexte());
    ASSERT_NE(prefs, nullptr);
    OuvreSansTexte();
    // A stored prism of each kind that matters: a single box, a French-only
    // child under a common parent, a group with its own state.
    std::vector<std::pair<Filtre const *, QString>> choisis;
    bool francaisSousCommun = false, groupeAvecEtat = false, simple = false;
    PourChaquePrisme(Prisme::DonneRacinePrismes(), [&](Filtre const *f) {
        std::optional<QString> cle = CleEtat(*ctrl, f);
        if (!cle)
            return;
        bool const fr = cle->contains(QStringLiteral("/FR/"));
        bool const groupe = f->EstConteneur();
        // A prism is taken if it brings a kind still missing. One prism can fill two kinds at
        // once, such as a French group, so at most three are chosen.
        if ((fr && !francaisSousCommun) || (groupe && !groupeAvecEtat) || (!fr && !groupe && !simple)) {
            francaisSousCommun = francaisSousCommun || fr;
            groupeAvecEtat = groupeAvecEtat || groupe;
            simple = simple || (!fr && !groupe);
            choisis.emplace_back(f, *cle);
        }
    });
    ASSERT_FALSE(choisis.empty());
    EXPECT_TRUE(simple);
    // Each one flipped, the tree written; its key holds the flipped state.
    std::map<Filtre const *, bool> ecrits;
    for (auto const &[f, cle] : choisis) {
        // The state is flipped so that it differs from what the controller started with; a second
        // controller that ignored the store would then be found out.
        bool const nouveau = !ctrl->PrismeEstCoche(f->DonneId());
        ctrl->MetsEtatCochePrisme(f->DonneId(), nouveau);
        ecrits[f] = nouveau;
    }
    {
        // The adapter is made from the controller, so the block makes sure it is gone before the
        // controller is destroyed further down.
        std::unique_ptr<Adaptateur1> adaptateur(ctrl->CreeAdaptateurPrismes());
        ASSERT_NE(adaptateur, nullptr);
        prefs->EcrisAdaptateur(*adaptateur);
    }
    for (auto const &[f, cle] : choisis) {
        SCOPED_TRACE(cle.toStdString());
        // Checks the rules of CleEtat against the keys really written; a change to the stored
        // layout shows up here first.
        EXPECT_TRUE(prefs->DonnePrefsAdaptateurs().Existe(UniChaine(cle)));
    }
    // The statistics prism and the correction prism's own views store nothing.
    EXPECT_FALSE(CleEtat(*ctrl, Prisme::FiltreStatistiques()).has_value());
    EXPECT_FALSE(CleEtat(*ctrl, Prisme::FiltreCorrLing()).has_value());
    EXPECT_FALSE(prefs->DonnePrefsAdaptateurs().Existe(UniChaine(u"prismes/Statistiques")));
    // The old controller must be gone, so that what the next one reports can only have come from
    // the store.
    soutien_quorvel::DetruisCorrecteur(ctrl);
    // A new controller reads them back (what the start-up pass leaves of a
    // parent with two ticked children of one language aside).
    OuvreSansTexte();
    for (auto const &[f, coche] : ecrits) {
        SCOPED_TRACE(QString(UniChaine(f->ChaineBrute())).toStdString());
        // A ticked container is left out because the pass at start-up may untick it when two of
        // its children of one language are ticked. An unticked state is checked for containers
        // too.
        if (!coche || !f->EstConteneur()) {
            EXPECT_EQ(ctrl->PrismeEstCoche(f->DonneId()), coche);
        }
    }
}

TEST_F(PrismesCourant, LesEtatsCochesEndommagesNeCassentRien)
{
    PrefsQt *prefs = PrefsQt::Cree(MoteurCorrecteur::Contexte());
    ASSERT_NE(prefs, nullptr);
    OuvreSansTexte();
    // The keys are collected while a controller exists, and the damaged values are written only
    // after it is gone, so the next controller meets them at start-up.
    std::vector<QString> cles;
    PourChaquePrisme(Prisme::DonneRacinePrismes(), [&](Filtre const *f) {
        if (std::optional<QString> cle = CleEtat(*ctrl, f))
            cles.push_back(*cle);
    });
    // Three keys are needed, one for each kind of damaged value written below.
    ASSERT_GE(cles.size(), 3u);
    soutien_quorvel::DetruisCorrecteur(ctrl);
    PrefsGeneralesQt &stock = prefs->DonnePrefsAdaptateurs();
    // Texts where booleans are, a list, a huge number, unknown prisms.
    stock.Mets(UniChaine(cles[0]), QVariant(QStringLiteral("oui")));
    stock.Mets(UniChaine(cles[1]), QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Two to the power 40 is 1099511627776, more than a 32-bit integer can hold.
    stock.Mets(UniChaine(cles[2]), QVariant(qlonglong(1) << 40));
    // Names that no prism of the tree bears: once at the first level, and once with a language
    // group below it.
    stock.Mets(UniChaine(u"prismes/PrismeInconnu"), QVariant(true));
    stock.Mets(UniChaine(u"prismes/PrismeInconnu/FR/Autre"), QVariant(QStringLiteral("\x01\xff")));
    OuvreSansTexte();
    // Every state is a tick or not.
    for (auto const &[id, etat] : ctrl->etatsCochePrismes)
        EXPECT_TRUE(etat == 0 || etat == 1) << id.DonneNumero();
    // A later save writes clean booleans.
    std::unique_ptr<Adaptateur1> adaptateur(ctrl->CreeAdaptateurPrismes());
    prefs->EcrisAdaptateur(*adaptateur);
    QVariant const relu = stock.Donne(UniChaine(cles[0]));
    // A stored tick may come back as a digit or as a word, and both are accepted; the text "oui"
    // put there before must be gone.
    EXPECT_TRUE(relu.toString() == QStringLiteral("0") || relu.toString() == QStringLiteral("1") ||
                relu.toString() == QStringLiteral("true") || relu.toString() == QStringLiteral("false"))
        << relu.toString().toStdString();
}

TEST_F(PrismesCourant, DeuxEnfantsCochesDUneLangueDecochentLeParent)
{
    OuvreSansTexte();
    // A parent with two children of one language set, and one with a French
    // and an English child.
    Filtre const *parentMeme = nullptr, *parentDeux = nullptr;
    PourChaquePrisme(Prisme::DonneRacinePrismes(), [&](Filtre const *f) {
        // Counts the children by language mask. Two children with one mask make a parent for the
        // first half of the test; one child of mask 2 and one of mask 4 make a parent for the
        // second.
        std::map<unsigned int, int> parLangue;
        auto const [debut, fin] = ArborescencePrisme::Commun().DonneEnfants(f->DonneId());
        for (auto it = debut; it != fin; ++it)
            ++parLangue[it->second.DonneLangues()];
        if (parentMeme == nullptr && std::any_of(parLangue.begin(), parLangue.end(), [](auto const &p) { return p.second >= 2; }))
            parentMeme = f;
        // The index operator adds empty entries for absent masks, but the count of two has been
        // tested by then and is not affected.
        if (parentDeux == nullptr && parLangue[2] >= 1 && parLangue[4] >= 1)
            parentDeux = f;
    });
    ASSERT_NE(parentMeme, nullptr);
    // Ticks every child, then leaves two of one set ticked.
    auto const coche = [this](Filtre const *parent, std::function<bool(IdPrisme, int)> const &garde) {
        // Counts the children already seen for each mask, so the keep function receives a rank
        // that starts at 0 within each language set.
        std::map<unsigned int, int> vus;
        auto const [debut, fin] = ArborescencePrisme::Commun().DonneEnfants(parent->DonneId());
        for (auto it = debut; it != fin; ++it)
            ctrl->MetsEtatCochePrisme(it->second, garde(it->second, vus[it->second.DonneLangues()]++));
        // The parent is ticked explicitly, so that a later untick can only come from the
        // adjustment.
        ctrl->MetsEtatCochePrisme(parent->DonneId(), true);
    };
    unsigned int langueDouble = 0;
    {
        std::map<unsigned int, int> parLangue;
        auto const [debut, fin] = ArborescencePrisme::Commun().DonneEnfants(parentMeme->DonneId());
        // Looks for a mask shared by at least two children. The comparison with 2 is true once for
        // each such mask, so if there are several, the last to reach two is used.
        for (auto it = debut; it != fin; ++it)
            if (++parLangue[it->second.DonneLangues()] == 2)
                langueDouble = it->second.DonneLangues();
    }
    // Ranks 0 and 1 of the shared mask are ticked and all other children are unticked: exactly two
    // ticks in one language.
    coche(parentMeme, [langueDouble](IdPrisme id, int rang) { return id.DonneLangues() == langueDouble && rang < 2; });
    ctrl->AjusteEtatsCochePrismes(parentMeme->DonneId());
    EXPECT_FALSE(ctrl->PrismeEstCoche(parentMeme->DonneId()));
    if (parentDeux != nullptr) {
        // One French and one English child are ticked, and children common to both languages are
        // not. No language has two ticks, so the parent keeps its own.
        coche(parentDeux, [](IdPrisme id, int rang) { return rang == 0 && (id.DonneLangues() == 2 || id.DonneLangues() == 4); });
        ctrl->AjusteEtatsCochePrismes(parentDeux->DonneId());
        EXPECT_TRUE(ctrl->PrismeEstCoche(parentDeux->DonneId()));
    }
}

TEST_F(PrismesCourant, LaRequeteSurLesDescendantsNeCreeRien)
{
    OuvreSansTexte();
    Filtre const *style = Prisme::FiltreStyle();
    ASSERT_NE(style, nullptr);
    // The children are unticked as well as the prism, so that the query on the prism further down
    // can succeed only through the child ticked for it.
    for (unsigned int i = 0; i < style->NbEnfants(); ++i)
        ctrl->MetsEtatCochePrisme(style->EnfantALIndex(i)->DonneId(), false);
    ctrl->MetsEtatCochePrisme(style->DonneId(), false);
    std::size_t const taille = ctrl->etatsCochePrismes.size();
    // The query must answer without adding a state for the unknown identifier, as an index into a
    // map would; the size taken before shows it.
    EXPECT_FALSE(ctrl->PrismeOuDescendantCoche(IdPrisme::DepuisMot(0xfff0)));
    EXPECT_EQ(ctrl->etatsCochePrismes.size(), taille);
    // Has to come before the index below: the count is unsigned, and 0 - 1 would wrap to a huge
    // number.
    ASSERT_GT(style->NbEnfants(), 0u);
    Filtre const *enfant = style->EnfantALIndex(style->NbEnfants() - 1);
    ctrl->MetsEtatCochePrisme(enfant->DonneId(), true);
    EXPECT_TRUE(ctrl->PrismeOuDescendantCoche(style->DonneId()));
    // The root must find the tick far below it, unless it has no state of its own, in which case
    // no answer is required.
    EXPECT_TRUE(ctrl->PrismeOuDescendantCoche(Prisme::DonneRacinePrismes()->DonneId()) ||
                ctrl->etatsCochePrismes.count(Prisme::DonneRacinePrismes()->DonneId()) == 0);
    // An identifier no prism has: a state kept, never a crash.
    EXPECT_FALSE(ctrl->PrismeEstCoche(IdPrisme::DepuisMot(0xfff2)));
}

// ---- Favourite lists ----

TEST_F(PrismesCourant, LesListesParDefaut)
{
    OuvreSansTexte();
    std::vector<Filtre const *> const reformulation = CtrlCorrecteur::DonnePrismesReformulation();
    // The order counts here, since vectors are compared element by element.
    std::vector<Filtre const *> const attendue{Prisme::FiltreReformulationReecrire(), Prisme::FiltreReformulationRetoucher(),
                                               Prisme::FiltreReformulationEpiceniser(), Prisme::FiltreReformulationModerer(),
                                               Prisme::FiltreReformulationRaccourcir()};
    EXPECT_EQ(reformulation, attendue);
    bool const francais = MoteurCorrecteur::Contexte()->DonnePrefs().LangueEstActive(eLangue::Francais);
    std::vector<Filtre const *> const defauts = ctrl->DonnePrismesReformulationParDefaut();
    // The default list loses one entry when French is not active, the one that rewrites in
    // inclusive form; the full list above does not depend on the languages.
    EXPECT_EQ(defauts.size(), francais ? 5u : 4u);
    EXPECT_EQ(std::count(defauts.begin(), defauts.end(), Prisme::FiltreReformulationEpiceniser()), francais ? 1 : 0);
    std::vector<Filtre const *> const correction = ctrl->DonnePrismesFavorisParDefaut();
    ASSERT_FALSE(correction.empty());
    for (Filtre const *p : correction)
        EXPECT_TRUE(p->DonneId().EstValide());
}

// ---- Languages, panes and content ----

TEST_F(PrismesCourant, LeChoixDesLanguesEtLesLanguesAffichees)
{
    Ouvre();
    struct Cas {
        char const *nom;
        int32_t actives, aAfficher;
        bool offert;
    };
    bool const multilingue = MoteurCorrecteur::Contexte()->DonnePrefs().DonneEstMultilingue();
    // The choice is offered as soon as only one language is active or the languages to show differ
    // from 14. With neither, it depends on whether the engine is multilingual.
    for (Cas const &cas : {Cas{"français seul actif", 2, 14, true}, Cas{"anglais seul actif", 4, 14, true},
                           Cas{"langues à afficher changées", 6, 6, true},
                           Cas{"rien de changé, texte bilingue", 6, 14, multilingue}}) {
        SCOPED_TRACE(cas.nom);
        ctrl->languesActives = cas.actives;
        ctrl->languesAAfficher = cas.aAfficher;
        EXPECT_EQ(ctrl->ChoixLangueEstOffert(), cas.offert);
    }
    // Puts back the masks that the cases above overwrote, since the rest of the test uses the same
    // controller.
    ctrl->languesActives = 6;
    ctrl->languesAAfficher = 14;
    // The window refuses, then takes the mask.
    fenetre.accepteLanguesAffichees = false;
    Filtre const *avant = ctrl->prismeCourant;
    ctrl->ChangeLanguesAffichees(4);
    // The new mask is kept even though the window refuses; only the change to the languages prism
    // does not take place.
    EXPECT_EQ(ctrl->languesAffichees, 4);
    EXPECT_EQ(ctrl->prismeCourant, avant);
    fenetre.accepteLanguesAffichees = true;
    struct Masque {
        int32_t donne, garde;
    };
    // The kept value is limited to the bits of 14: 3 gives 2 and 255 gives 14. The entry 0 comes
    // right after a mask of 2 and must leave 2, not an empty choice; the order of the table
    // matters for it.
    for (Masque const m : {Masque{2, 2}, Masque{0, 2}, Masque{3, 2}, Masque{255, 14}, Masque{6, 6}}) {
        SCOPED_TRACE(m.donne);
        ctrl->ChangeLanguesAffichees(m.donne);
        EXPECT_EQ(ctrl->languesAffichees, m.garde);
        // A mask the window accepts leads to the languages prism, even when the value kept is the
        // same as before.
        EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreLangues());
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
}

TEST_F(PrismesCourant, LesLignesDesVoletsCategoriesEtTemps)
{
    Ouvre();
    struct Cas {
        char const *nom;
        Filtre const *volet;
        bool categories;
    };
    for (Cas const &cas : {Cas{"catégories", Prisme::FiltreCategories(), true}, Cas{"temps", Prisme::FiltreTemps(), false}}) {
        SCOPED_TRACE(cas.nom);
        ASSERT_NE(cas.volet, nullptr);
        // One function for both panes, so that the same steps are checked on each.
        auto const choisis = [&](int ligne) {
            if (cas.categories)
                ctrl->ChoisisLigneCategories(ligne, 0);
            else
                ctrl->ChoisisLigneTemps(ligne, 0);
        };
        // Row -1 stands for the pane as a whole and chooses the pane's own prism.
        choisis(-1);
        EXPECT_EQ(ctrl->prismeCourant, cas.volet);
        // A pane whose prism has no children has no row 0 to choose.
        if (cas.volet->NbEnfants() > 0) {
            choisis(0);
            // Only the parent is checked, so the test does not depend on which child comes first.
            EXPECT_EQ(ctrl->prismeCourant->DonneParent(), cas.volet);
        }
        // Past the last row: the pane's prism itself.
        choisis(100000);
        EXPECT_EQ(ctrl->prismeCourant, cas.volet);
        // The window refuses the row: nothing changes.
        fenetre.accepteLignesPanneaux = false;
        // Moves to another prism first: the pane's prism is still current from the step above, and
        // a refusal could not be told from a choice that worked.
        ctrl->ChoisisPrisme(false, CtrlCorrecteur::PrismeInitial(), false, false, false);
        choisis(-1);
        EXPECT_EQ(ctrl->prismeCourant, CtrlCorrecteur::PrismeInitial());
        // The window serves both cases, so it must accept rows again before the next pane.
        fenetre.accepteLignesPanneaux = true;
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
}

TEST_F(PrismesCourant, LeContenuDesPrismes)
{
    Ouvre();
    // A null prism is a valid question and has no content.
    EXPECT_FALSE(ctrl->PrismeADuContenu(nullptr));
    // No rephrasing has results without the rephrasing service.
    EXPECT_FALSE(ctrl->PrismeADuContenu(Prisme::FiltreReformulationRetoucher()));
    // A first-level prism shows no figures.
    EXPECT_FALSE(ctrl->PrismeADuContenu(Prisme::FiltreStatistiques()));
    // The language prism counts the misspellings.
    EXPECT_TRUE(ctrl->PrismeADuContenu(Prisme::FiltreCorrLing()));
    // Percentages for the current prism need a main prism: the two conditions may not hold
    // together.
    EXPECT_FALSE(ctrl->PrismeCourantAffichePourcentage() && ctrl->prismePrincipal == nullptr);
    EXPECT_EQ(ctrl->AfficheLesPourcentages(), ctrl->afficherPourcentages);
}

} // namespace
