// The rephrasing controller over a corrector of the test's own (a text of
// sentences, a visible range, the current prism), a scripted service whose
// requests the test answers, and the two queues as manual queues the test
// steps, time included: no test sleeps. The records of an answer are the
// engine's own differences.

#include <array>
#include <cstdlib>
#include <deque>
#include <QRegularExpression>
#include <QSignalSpy>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/IntervalleANePasReformuler.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "Quorvel/tests/detections/LignesEssai.h"
#include "Quorvel/tests/rephrasing/RecordsEssai.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_reformulation_records::Records;

// A queue whose blocks run when the test says, the timed ones once the
// test's clock reaches them.
class FileManuelle : public nbk::FileOperations {
public:
    FileManuelle() = default;
    // A block without delay is a timed block of delay 0: it is due at once but still waits for
    // Execute, so nothing the controller posts runs inside the call that posts it.
    void LanceBlocOperation(Bloc bloc) override { LanceBlocOperationApresTemps(0, std::move(bloc)); }
    // The delay is turned into an absolute time when the block is posted: 1.4 s posted at clock
    // 1.0 is due at 2.4, however the clock is then advanced.
    void LanceBlocOperationApresTemps(double secondes, Bloc bloc) override
    {
        // Some tests call the service's callbacks from other threads while this one runs Execute,
        // so a post can come at any moment; the clock is read under the same lock as the push.
        std::lock_guard<std::mutex> garde(verrou);
        blocs.push_back({temps + secondes, std::move(bloc)});
    }
    // Runs the blocks due (those they launch too); the count run.
    int Execute()
    {
        int n = 0;
        for (;;) {
            Bloc bloc;
            {
                std::lock_guard<std::mutex> garde(verrou);
                // The first due block in posting order is taken, not the one with the earliest
                // time: at clock 3, a block due at 2 and posted first runs before one due at 1 and
                // posted second. Blocks not yet due are stepped over and stay.
                auto it = std::find_if(blocs.begin(), blocs.end(), [this](auto const &b) { return b.first <= temps; });
                if (it == blocs.end())
                    return n;
                // The block is moved out and erased before the lock is released, then run without
                // it. Run under the lock, a block that posts to this same queue would block on a
                // mutex its own thread already holds.
                bloc = std::move(it->second);
                blocs.erase(it);
            }
            bloc();
            ++n;
        }
    }
    // Moves the clock and runs nothing: a block that becomes due waits for the next Execute, which
    // is why the tests follow each advance with Pas.
    void Avance(double secondes)
    {
        std::lock_guard<std::mutex> garde(verrou);
        temps += secondes;
    }
    // Counts the blocks whose time has not come as well as the due ones, so zero means that
    // nothing at all was posted or left over.
    std::size_t NbEnAttente()
    {
        std::lock_guard<std::mutex> garde(verrou);
        return blocs.size();
    }

private:
    std::mutex verrou;
    double temps = 0;
    // Kept in posting order, each block beside its absolute due time; Execute searches it from the
    // front.
    std::deque<std::pair<double, Bloc>> blocs;
};

// The service: every request is kept with its callback until the test
// answers it.
struct ServiceScripte : IServiceReformulation {
    struct Demande {
        InformationPourRequete info;
        RappelReformulations rappel;
    };
    // Nothing is answered inside the call. The request stays here until a test takes it with
    // Prends, so a test can look at what was sent, and decide when and on which thread the answer
    // comes.
    void DonneReformulations(InformationPourRequete info, RappelReformulations rappel) override
    {
        std::lock_guard<std::mutex> garde(verrou);
        demandes.push_back({std::move(info), std::move(rappel)});
        // Not lowered when a request is taken: it counts what was sent since the service was made,
        // where NbDemandes counts what is still unanswered. Tests for "no retry" need the first,
        // since an answered request leaves the queue.
        ++total;
    }
    // Taking and removing are one step under the lock, so threads draining the queue together each
    // get a request of their own, and nullopt once it is empty. The caller runs the callback after
    // the lock is gone, which lets an answer lead to a new request in this same service.
    std::optional<Demande> Prends()
    {
        std::lock_guard<std::mutex> garde(verrou);
        if (demandes.empty())
            return std::nullopt;
        Demande d = std::move(demandes.front());
        demandes.pop_front();
        return d;
    }
    std::size_t NbDemandes()
    {
        std::lock_guard<std::mutex> garde(verrou);
        return demandes.size();
    }
    std::mutex verrou;
    // Several tests read this directly, without the lock, to look at a request and leave it in
    // place. That holds only while no other thread is sending or taking requests; threaded tests
    // go through Prends and NbDemandes.
    std::deque<Demande> demandes;
    int total = 0;
};

// The corrector: sentences separated by one blank.
struct CorrecteurEssai : CorrecteurPourReformulation {
    // Joins the sentences and notes the bounds of each, end excluded. With kPhrases the first
    // sentence is 37 characters long, so it gets 0 to 37, the blank sits at 37, and the second, of
    // 39 characters, gets 38 to 77. The blanks belong to no sentence.
    explicit CorrecteurEssai(std::vector<std::u16string> const &phrases)
    {
        for (auto const &p : phrases) {
            if (!texte.empty())
                texte += u' ';
            int const debut = static_cast<int>(texte.size());
            texte += p;
            bornes.emplace_back(debut, static_cast<int>(texte.size()));
        }
        // The whole text is in view by default; a test that needs a narrower view sets this after
        // Prepare and before Entre.
        visible = IntervallePos(0, static_cast<int>(texte.size()));
    }
    Filtre const *DonnePrismeCourant() const override { return prisme; }
    // The rewriting prism serves whatever prism is given, so a request made from an ordinary prism
    // puts its row in the rewriting prism's list, where the on-demand tests look for it.
    Filtre const *DonnePrismeReformulationCorrespondant(Filtre const *) const override
    {
        return Prisme::FiltreReformulationReecrire();
    }
    bool ReformulationEstActive() const override { return true; }
    bool ReformulationAccessible() const override { return accessible; }
    // Both ends count: a sentence that merely touches the range is returned. A range from inside
    // the second sentence up to the exact start of the third therefore gives both, and it is left
    // to the controller to see that only the second is really selected.
    std::vector<IntervallePos> DonnePhrases(int debut, int fin) const override
    {
        std::vector<IntervallePos> r;
        for (IntervallePos const &b : bornes)
            if (b.fin >= debut && b.debut <= fin)
                r.push_back(b);
        return r;
    }
    IntervallePos DonnePlageVisible() const override { return visible; }
    int DonneLongueurTexte() const override { return static_cast<int>(texte.size()); }
    // The start must lie within the text, since substr throws beyond its end, and the end must not
    // be before the start: the negative length would become a huge one and take all the rest.
    UniChaine DonneExtraitTexte(int debut, int fin) const override
    {
        return UniChaine(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut)));
    }
    bool ResteAAnalyser(IntervallePos const *) const override { return false; }
    Affichage *DonneAffichagePourPosition(int) const override { return nullptr; }
    // The parameter hides the member of the same name, so the node is that of the prism asked for,
    // not of the current one. A prism without an entry gives null. The map does not own its nodes.
    ElementLDD *DonneElementPrisme(Filtre const *prisme) const override
    {
        auto const trouve = noeuds.find(prisme);
        return trouve != noeuds.end() ? trouve->second : nullptr;
    }
    // The detections list's node of each prism that has one.
    std::map<Filtre const *, ElementLDD *> noeuds;
    std::vector<std::shared_ptr<Reformulation>>
    DonneReformulationsDeReponse(std::shared_ptr<ElementReformulation> const &unite,
                                 std::vector<std::pair<nbk::ChaineN, double>> const &propositions) override
    {
        // Only the texts are handed on to build the records; the scores sent with the proposals
        // are dropped here.
        std::vector<std::u16string> textes;
        for (auto const &[t, s] : propositions)
            textes.push_back(UniChaine(t).Texte());
        // The unit's start is passed so that the positions of the differences count from the start
        // of the document and not of the sentence. The tests compare the document's text at those
        // positions directly.
        auto records = Records(unite->DonneTexte().Texte(), textes, unite->DonneIntervalle().debut, unite->DonneFiltre());
        // The corrector checks each difference against the document.
        for (auto const &r : records)
            for (auto const &p : r->propositions)
                essais_reformulation_records::RendsApplicable(*p);
        return records;
    }
    // A stretch the document will not let be replaced (hidden markup, say).
    IntervalleRemplacable DonneIntervalleRemplacable(int debut, int fin) const override
    {
        // Overlap of two stretches with their ends excluded: with 10 to 12 protected, 12 to 15 is
        // free and 11 to 13 is not. An empty stretch is refused only strictly inside, so an
        // insertion at 10 or at 12 passes. The empty result returned reads as not replaceable.
        if (protege.has_value() && debut < protege->fin && fin > protege->debut)
            return {};
        return CorrecteurPourReformulation::DonneIntervalleRemplacable(debut, fin);
    }
    std::optional<IntervallePos> protege;
    // Records pile up from one draw to the next unless the controller asks for a full clear, so
    // one row may appear several times and its latest record is the current one. Tests that look
    // at a single draw clear the vector first.
    void MetsSurlignements(std::vector<SurlignementReformulation> const &s, bool toutEffacer) override
    {
        if (toutEffacer)
            surlignements.clear();
        surlignements.insert(surlignements.end(), s.begin(), s.end());
    }
    void ReporteModificationEnAttente() override {}
    void ActualiseStatistiques() override {}
    void TermineMiseAJourGroupee() override {}
    // The alert is only noted and the call returns at once with no answer given. The test plays
    // the user later by calling derniereReponse; a further alert replaces the callback kept from
    // the one before.
    void MontreAlerte(UniChaine const &message, UniChaine const &explication, bool reessayer,
                      std::function<void(bool)> reponse) override
    {
        alertes.push_back({message, explication, reessayer});
        derniereReponse = std::move(reponse);
    }

    // The write of an apply: refused, or taken by the document but not by the
    // window (which is then made to show the document, as before the write);
    // enCours runs in the middle of the write.
    Ecriture EcrisTexteReformule(int debut, int fin, UniChaine const &nouveau,
                                 std::optional<nbk::ChaineN> const &origine) override
    {
        // Noted before the outcome is decided, so ecritures counts the writes attempted: a refused
        // write and a divergent one are in it although the text did not change.
        ecritures.push_back({debut, fin, nouveau.Texte(), origine.has_value()});
        // Runs while the text is still the old one, before the refusal is looked at, so a test can
        // call back into the controller from within an apply.
        if (enCours)
            enCours();
        if (refuse)
            return Ecriture::kRefusee;
        if (diverge)
            return Ecriture::kDivergente;
        // Taking the second sentence from its 39 characters to "Merci pour votre aide." (22) gives
        // -17: its end goes from 77 to 60 and the third sentence's start from 78 to 61.
        int const delta = nouveau.Longueur() - (fin - debut);
        texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), nouveau.Texte());
        // A start moves only when it is at or after the end of the stretch written, so the
        // sentence being written keeps its start while its end follows, and the sentences before
        // it keep both.
        for (IntervallePos &b : bornes) {
            if (b.debut >= fin)
                b.debut += delta;
            if (b.fin >= fin)
                b.fin += delta;
        }
        return Ecriture::kEcrite;
    }

    struct Alerte {
        UniChaine message;
        UniChaine explication;
        bool reessayer;
    };
    struct Ecrit {
        int debut;
        int fin;
        std::u16string texte;
        bool avecOrigine;
    };
    std::vector<Ecrit> ecritures;
    bool refuse = false;
    bool diverge = false;
    // Empty for most tests; when set, it is called in each write that is attempted.
    std::function<void()> enCours;
    std::u16string texte;
    std::vector<IntervallePos> bornes;
    IntervallePos visible;
    // The same prism that Entre enters by default, so on a fresh corrector the first entry goes
    // from the rewriting prism to itself; the tests count on requests starting all the same.
    Filtre const *prisme = Prisme::FiltreReformulationReecrire();
    bool accessible = true;
    std::vector<SurlignementReformulation> surlignements;
    std::vector<Alerte> alertes;
    std::function<void(bool)> derniereReponse;
};

// Tests name these by index and count on there being five: once the first is answered, four are
// left to ask. Changing their number, order or wording shifts the expectations of many tests.
std::vector<std::u16string> const kPhrases = {
    u"Le jardin est très beau au printemps.", u"Merci encore pour votre aide précieuse.",
    u"Nous partirons demain, mais il faut prévenir Paul.", u"Le rapport a été rédigé par l’équipe.",
    u"Il pleut beaucoup en novembre.",
};

// Without a ttl the details stay absent altogether, not an empty map. The ttl is a text, as given,
// so a test can also send one that is not a number.
DErreur Erreur(int64_t code, std::optional<UniChaine> ttl = std::nullopt)
{
    std::optional<DErreur::Details> details;
    if (ttl)
        details = DErreur::Details{{eCleTtl, *ttl}};
    return DErreur(kDomaineServicesBrenmar, code, details);
}

class ControleurReformulation : public ::testing::Test {
protected:
    // Gives a fresh service, corrector and controller, but keeps the fixture's queues with their
    // clock, its interface with the rows already there, and the values of configure and
    // maintenant. A test that prepares several times must allow for what stays.
    void Prepare(std::vector<std::u16string> const &phrases = kPhrases, int nbRequetes = 1)
    {
        // The old controller goes first: its environment holds a plain pointer to the corrector,
        // which is replaced two lines below.
        ctrl.reset();
        service = std::make_shared<ServiceScripte>();
        correcteur = std::make_unique<CorrecteurEssai>(phrases);
        reglage = nbRequetes;
        CtrlReformulation::Environnement env;
        env.correcteur = correcteur.get();
        env.service = service;
        env.principale = &principale;
        env.globale = &globale;
        // These functions read the fixture's members at each call, so a test can change the
        // configuration, the clock or the setting after Prepare and the controller sees it without
        // being rebuilt.
        env.estConfigure = [this] { return configure; };
        env.horloge = [this] { return maintenant; };
        env.lisNbRequetes = [this] { return reglage; };
        // The controller's writes of the setting land in the fixture's own member, which lets a
        // test compare what was stored with what it announced.
        env.ecrisNbRequetes = [this](int n) { reglage = n; };
        ctrl = CtrlReformulation::Cree(correcteurVide, env);
        ctrl->MetsActive(true);
        ctrl->MetsInterface(&vue);
    }
    // The mode switch to the prism.
    void Entre(Filtre const *prisme = Prisme::FiltreReformulationReecrire())
    {
        // The corrector already shows the new prism when the controller is told of the change, so
        // a controller that asks for the current one during the call gets the prism being entered.
        Filtre const *avant = correcteur->prisme;
        correcteur->prisme = prisme;
        ctrl->ChangePrisme(avant, prisme, IntervallePos(0, 0));
        Pas();
    }
    // Both queues run until nothing is due.
    void Pas()
    {
        // Both operands of the sum are evaluated on each turn, so neither queue can keep the other
        // from running. A block of one that posts to the other is picked up in the same turn or
        // the next, and the loop ends on a turn where neither ran anything. Timed blocks not yet
        // due remain.
        while (globale.Execute() + principale.Execute() > 0) {
        }
    }
    // The oldest request answered (with proposals, an error, a count).
    std::u16string Repond(std::optional<std::vector<std::u16string>> propositions,
                          std::optional<DErreur> erreur = std::nullopt, std::optional<int> nb = std::nullopt)
    {
        std::optional<ServiceScripte::Demande> d = service->Prends();
        // An ASSERT cannot be used here, since it returns nothing and this method returns a text;
        // hence the expectation followed by a separate return when no request was waiting.
        EXPECT_TRUE(d.has_value());
        if (!d)
            return {};
        // No proposals at all (an error answer) and an empty list (the service has nothing to
        // propose) are two different answers, and the difference is kept: the optional stays empty
        // for the first and holds an empty list for the second.
        std::optional<PropositionsReformulation> p;
        if (propositions) {
            p.emplace();
            for (auto const &t : *propositions)
                p->emplace_back(nbk::ChaineN(t), 0.9);
        }
        // The text of the request answered is what is returned, so a caller can check which
        // sentence its answer went to. By then Pas has run and the next request may already be
        // waiting in the service.
        std::u16string const texte = d->info.texte.Texte();
        d->rappel(std::move(p), nb, std::move(erreur));
        Pas();
        return texte;
    }
    void VerifieSlots()
    {
        // The rule behind the slot tests: free slots plus requests in flight make the maximum.
        // When an answer lowers the maximum below what is in flight, the free count goes under
        // zero for a while: a maximum of 1 with 3 in flight means -2. It is not meant for use
        // after Arrete, which gives no slot back.
        EXPECT_EQ(ctrl->DonneNbRequetesDisponibles() + static_cast<int>(ctrl->DonneRequetesEnCours().size()),
                  ctrl->DonneNbRequetesParallelesMax())
            << "a slot was lost or gained";
    }
    // Gives an empty text when there is no current list, no loading row, or a hidden one; the
    // three cannot be told apart from the result.
    QString Chargement() const
    {
        ElementChargementDeResultats *l =
            vue.DonneListeCourante() != nullptr ? vue.DonneListeCourante()->DonneLigneChargement() : nullptr;
        return l != nullptr && l->EstVisible() ? QString(l->DonneTexteAffiche(0).DonneChaineNonFormatee()) : QString();
    }

    // Declared before the controller and so destroyed after it: the environment holds plain
    // pointers to both queues.
    FileManuelle principale;
    FileManuelle globale;
    std::shared_ptr<ServiceScripte> service = std::make_shared<ServiceScripte>();
    CtrlCorrecteur correcteurVide;
    // One interface for all the controllers of a test: the rows put in its lists are not removed
    // by Prepare.
    InterfaceReformulationQt vue{nullptr, nullptr};
    std::unique_ptr<CorrecteurEssai> correcteur;
    std::shared_ptr<CtrlReformulation> ctrl;
    bool configure = true;
    // The wall clock given to the controller for the quota messages, set by hand and unrelated to
    // the time of the two queues.
    std::time_t maintenant = 0;
    int reglage = 1;
};

// ---- Slots ----

TEST_F(ControleurReformulation, LeReglageDesRequetesParallelesEstBorne)
{
    struct Cas {
        char const *nom;
        int reglage;
        int attendu;
    };
    // The setting is held between 1 and 20: 35 and a thousand million both give 20, while 0 and -5
    // give 1, without which no request could ever leave.
    for (Cas const &c : {Cas{"un", 1, 1}, Cas{"trente-cinq, au plafond", 35, 20},
                         Cas{"zéro donne un emplacement (correctif)", 0, 1}, Cas{"négatif", -5, 1},
                         Cas{"énorme", 1000000000, 20}}) {
        Prepare(kPhrases, c.reglage);
        EXPECT_EQ(ctrl->DonneNbRequetesParallelesMax(), c.attendu) << c.nom;
        EXPECT_EQ(ctrl->DonneNbRequetesDisponibles(), c.attendu) << c.nom;
    }
}

TEST_F(ControleurReformulation, UnEmplacementUneRequeteLesAutresAttendentTriees)
{
    Prepare();
    // Set before Entre, since the entry is what picks the sentences to ask from the view.
    correcteur->visible = IntervallePos(correcteur->bornes[2].debut, correcteur->bornes[4].fin);
    Entre();
    // Sentences 3 to 5 in view: one sent, the nearest the view's start.
    ASSERT_EQ(service->NbDemandes(), 1u);
    EXPECT_EQ(service->demandes.front().info.texte, UniChaine(kPhrases[2]));
    // Three sentences are in view and one has the only slot, so two wait. The first two sentences
    // are above the view and are not queued.
    EXPECT_EQ(ctrl->DonneListeDAttente().size(), 2u);
    EXPECT_EQ(ctrl->DonneNbRequetesDisponibles(), 0);
    EXPECT_EQ(Chargement(), QStringLiteral("En cours…"));
    // Its answer gives the slot back: the next goes.
    Repond(std::vector<std::u16string>{u"Nous partirons demain, mais on doit prévenir Paul."});
    // Repond also ran the queues, so the slot given back has already been used: the request
    // waiting now is a new one, for the fourth sentence.
    EXPECT_EQ(service->NbDemandes(), 1u);
    EXPECT_EQ(service->demandes.front().info.texte, UniChaine(kPhrases[3]));
    VerifieSlots();
    // The rephrased sentence has its row, its background and differences.
    std::vector<ElementReformulationPhraseOriginale *> phrases =
        vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr);
    ASSERT_EQ(phrases.size(), 1u);
    EXPECT_GT(phrases[0]->DonneNbEnfants(), 0);
    // Nothing has cleared the records since the entry, so the first draw is at the front: the
    // sentence's background comes first and its differences after it, which the indexes 0 and 1
    // below rely on.
    ASSERT_FALSE(correcteur->surlignements.empty());
    EXPECT_EQ(correcteur->surlignements.front().debut, correcteur->bornes[2].debut);
    EXPECT_EQ(correcteur->surlignements.front().fond[0], 0) << "the sentence's background is colour 0";
    ASSERT_GE(correcteur->surlignements.size(), 2u);
    EXPECT_EQ(correcteur->surlignements[1].fond[0], 241) << "a difference in colour 1";
    // The two answers left, for the fourth and fifth sentences, propose nothing; they free the
    // slot without adding a row.
    Repond(std::vector<std::u16string>{});
    Repond(std::vector<std::u16string>{});
    EXPECT_TRUE(ctrl->DonneRequetesEnCours().empty());
    VerifieSlots();
    EXPECT_EQ(Chargement(), QStringLiteral("Plus de résultats…")) << "the sentences above the view remain";
}

TEST_F(ControleurReformulation, UnePhrasePlusHauteQueLaVueEstDemandee)
{
    // The view inside one sentence (its start above, its end below), then
    // over the end of one and the start of the next.
    struct Cas {
        char const *nom;
        int debut, fin;
        std::vector<std::u16string> demandees;
    };
    Prepare();
    // A copy, because the loop prepares a new corrector for each case and destroys the one these
    // bounds came from. The sentences are the same each time, so the numbers remain right.
    std::vector<IntervallePos> const b = correcteur->bornes;
    // A sentence is asked when it lies whole in the view or when it covers the whole view. In the
    // last case the view holds the end of the third sentence and the start of the fourth: neither
    // condition is met and nothing is asked.
    for (Cas const &c : {Cas{"inside the third sentence", b[2].debut + 3, b[2].fin - 3, {kPhrases[2]}},
                         Cas{"the third sentence exactly", b[2].debut, b[2].fin, {kPhrases[2]}},
                         Cas{"over two sentences' edges", b[2].debut + 3, b[3].fin - 3, {}}}) {
        SCOPED_TRACE(c.nom);
        Prepare();
        correcteur->visible = IntervallePos(c.debut, c.fin);
        Entre();
        std::vector<std::u16string> demandees;
        // Read in place without taking the requests, so they stay unanswered and are dropped with
        // the service at the next Prepare.
        for (auto const &d : service->demandes)
            demandees.push_back(d.info.texte.Texte());
        EXPECT_EQ(demandees, c.demandees);
    }
}

TEST_F(ControleurReformulation, LeNombreAnnonceParLeServiceEstBorne)
{
    struct Cas {
        char const *nom;
        int annonce;
        int attendu;
    };
    // The count comes with an ordinary answer and has the same bounds as the setting: 0 and -4
    // become 1, a thousand million becomes 20.
    for (Cas const &c : {Cas{"trois", 3, 3}, Cas{"zéro", 0, 1}, Cas{"négatif", -4, 1}, Cas{"un milliard", 1000000000, 20}}) {
        Prepare();
        Entre();
        ASSERT_EQ(service->NbDemandes(), 1u) << c.nom;
        Repond(std::vector<std::u16string>{}, std::nullopt, c.annonce);
        EXPECT_EQ(ctrl->DonneNbRequetesParallelesMax(), c.attendu) << c.nom;
        EXPECT_EQ(reglage, c.attendu) << c.nom << ": the setting keeps the bounded value";
        // The first of the five sentences has been answered, so at most four can leave: an
        // announced 3 sends three, and the bounded 20 sends four, not twenty.
        EXPECT_EQ(service->NbDemandes(), static_cast<std::size_t>(std::min(c.attendu, 4))) << c.nom;
        VerifieSlots();
    }
}

// A resend does not take a slot and must not give one back either: the
// answer that ends the unit gives it back once.
TEST_F(ControleurReformulation, UnRenvoiGardeSonEmplacement)
{
    // A single sentence, so that a slot wrongly given back during the resend shows in the free
    // count and is not at once taken by another sentence.
    Prepare({kPhrases[0]});
    Entre();
    Repond(std::nullopt, Erreur(500));
    EXPECT_EQ(service->NbDemandes(), 1u) << "sent again at once";
    EXPECT_EQ(ctrl->DonneNbRequetesDisponibles(), 0) << "mend: the resend keeps the slot";
    Repond(std::nullopt, Erreur(500));
    EXPECT_EQ(service->NbDemandes(), 0u) << "no third attempt";
    EXPECT_EQ(ctrl->DonneNbRequetesDisponibles(), 1);
    VerifieSlots();
    std::vector<ElementReformulationPhraseOriginale *> phrases =
        vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr);
    ASSERT_EQ(phrases.size(), 1u) << "the error ends on the sentence's row";
    EXPECT_EQ(QString(*phrases[0]->DonneReformulation()->message),
              QStringLiteral("Une erreur est survenue avec le serveur de reformulation. Veuillez réessayer plus tard."));
    // The sentence that failed is set aside, marked as such, so that it is not asked again by
    // itself; LibereIntervallesANePasReformuler is what lets it be asked once more.
    ASSERT_EQ(ctrl->DonneIntervallesExclus().size(), 1u);
    EXPECT_TRUE(ctrl->DonneIntervallesExclus().front()->apresErreur);
}

TEST_F(ControleurReformulation, LesEmplacementsSurviventAUneSuiteAleatoire)
{
    // A fixed seed: the same steps come in the same order on each run, so a failure can be found
    // again from the index printed with it.
    std::mt19937 alea(278);
    Prepare(std::vector<std::u16string>(kPhrases.begin(), kPhrases.end()), 2);
    Entre();
    for (int i = 0; i < 300; ++i) {
        switch (alea() % 6) {
        // Two values out of six lead here, so plain answers come twice as often as each other
        // step. The count announced goes from -1 to 3, which makes the maximum rise and fall with
        // requests in flight and takes in values under the lower bound.
        case 0:
        case 1:
            if (service->NbDemandes() > 0)
                Repond(std::vector<std::u16string>{}, std::nullopt, static_cast<int>(alea() % 5) - 1);
            break;
        case 2:
            if (service->NbDemandes() > 0)
                Repond(std::nullopt, Erreur(alea() % 2 ? 500 : 400));
            break;
        // Interrupting and resuming come at random, so either may be called twice in a row or with
        // nothing to stop; the slot count has to hold then too.
        case 3:
            ctrl->Interromps();
            Pas();
            break;
        case 4:
            ctrl->Reprends();
            Pas();
            break;
        default:
            ctrl->PlageVisibleAChange(correcteur->visible);
            Pas();
            break;
        }
        ASSERT_LE(ctrl->DonneNbRequetesDisponibles(), ctrl->DonneNbRequetesParallelesMax()) << i;
        // The controller's requests in flight and the service's unanswered ones are the same set
        // seen from both ends: a difference means a request forgotten by one side.
        ASSERT_EQ(ctrl->DonneRequetesEnCours().size(), service->NbDemandes()) << i;
        VerifieSlots();
    }
}

// ---- The life cycle ----

TEST_F(ControleurReformulation, EchapGardeLesRequetesEnCoursEtLaRepriseRedemande)
{
    Prepare(kPhrases, 2);
    Entre();
    ASSERT_EQ(service->NbDemandes(), 2u);
    // Stops what has not been sent: the waiting list is emptied, while the two requests already
    // with the service are left to finish.
    ctrl->Interromps();
    EXPECT_TRUE(ctrl->DonneListeDAttente().empty());
    EXPECT_EQ(Chargement(), QStringLiteral("Relancer la reformulation…"));
    // The answers in flight still reach the list.
    Repond(std::vector<std::u16string>{u"Le jardin est magnifique au printemps."});
    EXPECT_EQ(vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr).size(), 1u);
    Repond(std::vector<std::u16string>{});
    EXPECT_EQ(service->NbDemandes(), 0u) << "nothing sent while interrupted";
    // A change of view normally asks for the sentences in it; while interrupted it must not, and
    // only an explicit resume starts the requests again.
    ctrl->PlageVisibleAChange(correcteur->visible);
    Pas();
    EXPECT_EQ(service->NbDemandes(), 0u);
    // The resume row's click.
    ctrl->ReprendsChargementInterrompu();
    Pas();
    // Two of the five sentences were answered before the resume, so three remain; with two slots,
    // two of them leave now.
    EXPECT_EQ(service->NbDemandes(), 2u) << "the sentences not yet answered are asked";
    VerifieSlots();
}

TEST_F(ControleurReformulation, LaReponseTardiveApresArretNeChangeRien)
{
    Prepare();
    Entre();
    ASSERT_EQ(service->NbDemandes(), 1u);
    // Unlike Interromps, after which the answers in flight still reach the list, a stop makes them
    // count for nothing: no row and no slot back.
    ctrl->Arrete();
    Repond(std::vector<std::u16string>{u"Le jardin est magnifique au printemps."});
    EXPECT_TRUE(vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr).empty());
    EXPECT_EQ(ctrl->DonneNbRequetesDisponibles(), 0) << "no slot given back while stopping";
    // With a wait of zero, true means that no work was left at the time of the call.
    EXPECT_TRUE(ctrl->AttendsFinTravail(0));
    // Arrete with nothing running returns at once, and twice is harmless.
    ctrl->Arrete();
}

TEST_F(ControleurReformulation, UneReponseApresLaFermetureEstAbandonnee)
{
    Prepare();
    Entre();
    // The test keeps the request and its callback alive beyond the controller, as a slow service
    // would.
    std::optional<ServiceScripte::Demande> d = service->Prends();
    ASSERT_TRUE(d.has_value());
    // A weak pointer, to see the controller really go: were the callback still held in d, or a
    // queued block, to own the controller, it would not expire when the fixture lets go of it.
    std::weak_ptr<CtrlReformulation> suivi = ctrl;
    ctrl->Arrete();
    ctrl.reset();
    EXPECT_TRUE(suivi.expired());
    // Answered on another thread after the controller went.
    std::thread fil([&] { d->rappel(PropositionsReformulation{}, 3, std::nullopt); });
    fil.join();
    Pas();
    // Asked after Pas, so it shows that the late answer left nothing behind in the main queue, not
    // even a timed block.
    EXPECT_EQ(principale.NbEnAttente(), 0u);
}

// Answers given on worker threads while the GUI thread runs the main queue,
// then the controller stopped with answers still coming: the announced
// counts and the stop meet the GUI thread only under their mutexes.
TEST_F(ControleurReformulation, DesReponsesSurDesFilsPendantLArret)
{
    // Twenty sentences for twenty slots: all are sent at entry, which leaves enough requests for
    // several threads to answer at the same time.
    std::vector<std::u16string> phrases;
    for (int i = 0; i < 20; ++i)
        phrases.push_back(u"Phrase " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u", encore ici.");
    Prepare(phrases, 20);
    Entre();
    ASSERT_EQ(service->NbDemandes(), 20u);
    std::vector<std::thread> fils;
    // Four threads take up to four requests each, at most 16 of the 20, and announce counts from 2
    // to 4, so the maximum is lowered by several threads while requests are still out. Prends
    // gives each request to one thread only.
    for (int k = 0; k < 4; ++k)
        fils.emplace_back([this, k] {
            for (int n = 0; n < 4; ++n)
                if (std::optional<ServiceScripte::Demande> d = service->Prends())
                    d->rappel(PropositionsReformulation{}, 2 + (k + n) % 3, std::nullopt);
        });
    // Only the main queue is run here, on the test's own thread, while the workers answer. Fifty
    // turns give the two sides a chance to meet; how they interleave differs from run to run.
    for (int i = 0; i < 50; ++i)
        principale.Execute();
    // Answers whatever the workers leave, while the controller is being stopped on this thread.
    std::thread arret([this] {
        while (std::optional<ServiceScripte::Demande> d = service->Prends())
            d->rappel(PropositionsReformulation{}, 5, std::nullopt);
    });
    ctrl->Arrete();
    // The threads are joined before the queues are run for the last time, so each callback has
    // returned and whatever it posted is there to be run.
    for (std::thread &f : fils)
        f.join();
    arret.join();
    Pas();
    // Only the upper bound is checked: answers that come after the stop give no slot back, so the
    // sum made by VerifieSlots need not hold here.
    EXPECT_LE(ctrl->DonneNbRequetesDisponibles(), ctrl->DonneNbRequetesParallelesMax());
    EXPECT_TRUE(ctrl->AttendsFinTravail(1000));
}

TEST_F(ControleurReformulation, UneModificationDansUneRequeteEnCoursRendSaReponseCaduque)
{
    Prepare();
    Entre();
    ASSERT_EQ(service->NbDemandes(), 1u);
    // A word typed inside the first sentence.
    ctrl->NoteModificationFenetre(3, 3, UniChaine(u"x"));
    Repond(std::vector<std::u16string>{u"Le jardin est magnifique au printemps."});
    EXPECT_TRUE(vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr).empty());
    // The answer is dropped because its sentence changed while it was on its way, but the request
    // did end: its slot must come back even though no row was made.
    VerifieSlots();
}

TEST_F(ControleurReformulation, LePrismeOrdinaireNeDemandeRien)
{
    Prepare();
    Entre(Prisme::FiltreCorrLing());
    // The total and not the queue's length: it would also show a request that was sent and then
    // taken.
    EXPECT_EQ(service->total, 0);
    EXPECT_TRUE(ctrl->DonneListeDAttente().empty());
}

TEST_F(ControleurReformulation, PlusDeResultatsSurUneListeVideDemandeCinqPhrasesDuDebut)
{
    std::vector<std::u16string> phrases;
    for (int i = 0; i < 12; ++i)
        phrases.push_back(u"Phrase numéro " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u", ici.");
    Prepare(phrases, 20);
    // Only the last of the twelve sentences is in view, so the entry asks for that one alone
    // although twenty slots are free.
    correcteur->visible = IntervallePos(correcteur->bornes[11].debut, correcteur->bornes[11].fin);
    Entre();
    Repond(std::vector<std::u16string>{});
    ASSERT_EQ(service->total, 1);
    // The one answer proposed nothing, so the list has no row to continue from. The next batch
    // then starts at the top of the text and holds five sentences, with fifteen more slots left
    // unused.
    ctrl->ReformuleSuite();
    Pas();
    ASSERT_EQ(service->NbDemandes(), 5u);
    // The first five, sent nearest the view first.
    std::set<std::u16string> envoyees;
    for (auto const &d : service->demandes)
        envoyees.insert(d.info.texte.Texte());
    EXPECT_EQ(envoyees, std::set<std::u16string>(phrases.begin(), phrases.begin() + 5));
    // The set gives the sentences chosen, this the order in which they leave: the view is at the
    // end of the text, so the fifth is nearest to it and goes first.
    EXPECT_EQ(service->demandes.front().info.texte, UniChaine(phrases[4]));
}

TEST_F(ControleurReformulation, UnChangementDeVueEnRelectureNeChangeRien)
{
    Prepare();
    // Opens a re-read of the text. Until it is closed, positions may no longer match the text, so
    // a change of view is ignored: the generation stays and no interval is reported as left to do.
    ctrl->PrepareRelecture();
    int const generation = ctrl->DonneGenerationPlageVisible();
    ctrl->PlageVisibleAChange(IntervallePos(0, 10));
    EXPECT_EQ(ctrl->DonneGenerationPlageVisible(), generation);
    EXPECT_FALSE(ctrl->ResteIntervalles(IntervallePos(0, 10)));
}

// ---- Requests ----

TEST_F(ControleurReformulation, LeTexteEnvoye)
{
    std::u16string longue;
    while (longue.size() < 5000)
        longue += u"Une proposition assez longue, sans fin. ";
    // Cut to 4999 and closed with a full stop, the sentence is exactly 5000 characters long, well
    // over the 1000 that are sent.
    longue.resize(4999);
    longue += u".";
    Prepare({u"Ligne une\r\nligne deux.", longue});
    Entre();
    ASSERT_EQ(service->NbDemandes(), 1u);
    // The text sent is one character shorter than the stretch it stands for in the document, since
    // the pair of line characters becomes a single one.
    EXPECT_EQ(service->demandes.front().info.texte, UniChaine(u"Ligne une\nligne deux.")) << "CRLF sent as LF";
    Repond(std::vector<std::u16string>{});
    ASSERT_EQ(service->NbDemandes(), 1u);
    std::u16string const envoye = service->demandes.front().info.texte.Texte();
    EXPECT_EQ(envoye.size(), 1000u) << "mend: cut, no mark added";
    EXPECT_EQ(envoye, longue.substr(0, 1000));
    ASSERT_EQ(ctrl->DonneRequetesEnCours().size(), 1u);
    // The end moves with the cut: if the interval kept the whole 5000 characters, a proposal for
    // the first 1000 would be taken for a replacement of the entire sentence.
    EXPECT_EQ(ctrl->DonneRequetesEnCours().front()->DonneIntervalle().fin -
                  ctrl->DonneRequetesEnCours().front()->DonneIntervalle().debut,
              1000)
        << "mend: the interval is the stretch sent";
}

TEST_F(ControleurReformulation, LeContexte)
{
    // 199 letters, and 200 with the full stop added below; the other one is 599 and then 600 in
    // the same way.
    std::u16string const s200(199, u'a');
    std::u16string const s600(599, u'b');
    Prepare({s200 + u".", s200 + u".", u"Cible une.", s600 + u".", u"Cible deux."});
    // Builds the unit by hand for the sentence of that index, so the context can be asked for
    // directly and no request has to be sent.
    auto unite = [&](int n) {
        IntervallePos const b = correcteur->bornes[static_cast<std::size_t>(n)];
        return std::make_shared<ElementReformulation>(b, correcteur->DonneExtraitTexte(b.debut, b.fin),
                                                      Prisme::FiltreReformulationModerer(),
                                                      eTypeReformulationModerationTon, 1);
    };
    struct Cas {
        char const *nom;
        int phrase;
        std::u16string attendu;
    };
    // The third sentence gets the two before it, joined by a blank: 200 + 1 + 200 = 401
    // characters. The fifth comes right after the one of 600, which is too long: it gets nothing,
    // and the short sentence further up is not taken in its place.
    for (Cas const &c : {Cas{"première phrase: aucun", 0, u""}, Cas{"deux de 200: les deux", 2, s200 + u". " + s200 + u"."},
                         Cas{"la précédente de 600: aucun", 4, u""}})
        EXPECT_EQ(ctrl->DonneContexte(unite(c.phrase)).Texte(), c.attendu) << c.nom;
}

// The collector walks the roots' nodes in order, keeps the detections its
// test accepts within the range, and stops at its maximum, across roots too.
TEST_F(ControleurReformulation, LeCollecteurSArreteASonMaximum)
{
    Prepare();
    essais_ldd::ParentEssai tournures;
    essais_ldd::ParentEssai lisibilite;
    std::vector<std::unique_ptr<essais_ldd::LigneEssai>> lignes;
    // Makes a detection five characters long. The vector owns it and the parent is given a plain
    // pointer, so the lines have to live as long as the parents are walked.
    auto const ajoute = [&lignes](essais_ldd::ParentEssai &parent, int debut) {
        lignes.push_back(std::make_unique<essais_ldd::LigneEssai>(debut, debut + 5));
        parent.AjouteEnfant(lignes.back().get());
    };
    for (int debut : {0, 10, 20, 30})
        ajoute(tournures, debut);
    for (int debut : {100, 110, 120})
        ajoute(lisibilite, debut);
    // The vocabulary prism has no node: it is passed over.
    correcteur->noeuds[Prisme::FiltreStyleTournures()] = &tournures;
    correcteur->noeuds[Prisme::FiltreStyleLisibilite()] = &lisibilite;
    CtrlReformulation::FiltreRacineEtValidateur const r{
        {Prisme::FiltreStyleTournures(), Prisme::FiltreStyleVocabulaire(), Prisme::FiltreStyleLisibilite()},
        [](ElementLDD const *e) {
            // Set to -1 first, so a line that did not fill in its bounds would show as -1 and not
            // as some chance value.
            int debut = -1;
            int fin = -1;
            e->DonneBornesDansPhrase(debut, fin);
            return debut != 20; // one detection of another kind
        }};
    struct Cas {
        char const *nom;
        std::size_t maximum;
        IntervallePos plage;
        std::vector<int> debuts;
    };
    // A range of -1 to -1 means no range. From 12 to 105 keeps the detection at 10, which ends at
    // 15, and the one at 100: touching the range is enough. The one at 20 is turned down by the
    // test and does not count towards the maximum, so a maximum of three reaches 30.
    for (Cas const &c : {Cas{"no maximum", SIZE_MAX, IntervallePos(-1, -1), {0, 10, 30, 100, 110, 120}},
                         Cas{"three", 3, IntervallePos(-1, -1), {0, 10, 30}},
                         Cas{"across the roots", 4, IntervallePos(-1, -1), {0, 10, 30, 100}},
                         Cas{"none", 0, IntervallePos(-1, -1), {}},
                         Cas{"within a range", SIZE_MAX, IntervallePos(12, 105), {10, 30, 100}},
                         Cas{"a range and a maximum", 2, IntervallePos(12, 105), {10, 30}}}) {
        SCOPED_TRACE(c.nom);
        std::vector<ElementLDD *> sortie;
        ctrl->CollecteDetections(r, sortie, nullptr, c.plage, c.maximum);
        std::vector<int> debuts;
        for (ElementLDD *e : sortie) {
            int debut = -1;
            int fin = -1;
            e->DonneBornesDansPhrase(debut, fin);
            debuts.push_back(debut);
        }
        EXPECT_EQ(debuts, c.debuts);
    }
    // The nodes are locals of this test while the corrector belongs to the fixture and outlives
    // them, so its map must not keep their addresses.
    correcteur->noeuds.clear();
}

TEST_F(ControleurReformulation, LesRacinesEtLesValidateurs)
{
    auto const r = CtrlReformulation::DonneFiltreRacineEtValidateur(Prisme::FiltreReformulationRetoucher(), 4);
    EXPECT_EQ(r.racines, (std::vector<Filtre const *>{Prisme::FiltreStyleTournures(), Prisme::FiltreStyleVocabulaire(),
                                                      Prisme::FiltreStyleLisibilite()}))
        << "the touch-up prism comes before kind 4";
    // Without a prism the kind decides alone, and kind 4 gives a single root; with the touch-up
    // prism above, the same kind gave that prism's three.
    EXPECT_EQ(CtrlReformulation::DonneFiltreRacineEtValidateur(nullptr, 4).racines,
              (std::vector<Filtre const *>{Prisme::FiltreStyleTournures()}));
    EXPECT_EQ(CtrlReformulation::DonneFiltreRacineEtValidateur(Prisme::FiltreReformulationModerer(), -1).racines,
              (std::vector<Filtre const *>{Prisme::FiltreTonVexant()}));
    // The rewriting prism has no detections to collect, so its validator is empty, and a caller
    // has to check for one before calling it. Where there is one, it answers false for a null
    // element.
    EXPECT_FALSE(CtrlReformulation::DonneFiltreRacineEtValidateur(Prisme::FiltreReformulationReecrire(), 0).validateur);
    EXPECT_FALSE(r.validateur(nullptr));
}

// ---- Services missing ----

TEST_F(ControleurReformulation, SansServiceRienNEstEnvoye)
{
    // Set before Prepare, so the controller finds no service from its first look.
    configure = false;
    Prepare();
    EXPECT_FALSE(ctrl->EstPretPourRequetes());
    Entre();
    EXPECT_EQ(service->total, 0);
    EXPECT_EQ(Chargement(), QStringLiteral("Aucun service de reformulation n’est configuré."));
    EXPECT_FALSE(vue.DonneListeCourante()->DonneLigneChargement()->DonneExplication().EstVide());
}

TEST_F(ControleurReformulation, LesReponsesSansServiceOuSansConnexion)
{
    struct Cas {
        char const *nom;
        int64_t code;
        char const *texte;
    };
    // Both errors say that no request can succeed for now: the loading row carries the reason,
    // requests are switched off and the waiting list is emptied, all without an alert.
    for (Cas const &c : {Cas{"service retiré", 990, "Aucun service de reformulation n’est configuré."},
                         Cas{"non connecté", 994, "Connectez-vous à votre compte pour utiliser la reformulation."}}) {
        Prepare(kPhrases, 2);
        Entre();
        ASSERT_EQ(service->NbDemandes(), 2u) << c.nom;
        Repond(std::nullopt, Erreur(c.code));
        EXPECT_EQ(Chargement(), QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_FALSE(ctrl->EstActiveRequetes()) << c.nom;
        EXPECT_TRUE(ctrl->DonneListeDAttente().empty()) << c.nom;
        EXPECT_TRUE(correcteur->alertes.empty()) << c.nom << ": no alert";
        // The second request was already out when the first error came. Its own error must end it
        // and free its slot, without the resend that a 500 would get.
        Repond(std::nullopt, Erreur(c.code));
        EXPECT_EQ(service->total, 2) << c.nom << ": no retry";
        VerifieSlots();
        // A prism change looks again.
        Entre(Prisme::FiltreReformulationRaccourcir());
        EXPECT_TRUE(ctrl->EstActiveRequetes()) << c.nom;
        // Entering another prism switches the requests on again, so a service set up in the
        // meantime is found without restarting anything.
        EXPECT_GT(service->total, 2) << c.nom;
        service->demandes.clear();
    }
}

// ---- Errors and quotas ----

TEST_F(ControleurReformulation, LaOnziemeErreurEstSignalee)
{
    std::vector<std::u16string> phrases;
    for (int i = 0; i < 14; ++i)
        phrases.push_back(u"Phrase " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u", encore.");
    // Fourteen sentences with one slot: each takes two failures before the next one starts, and
    // there are more than the six needed to reach the eleventh.
    Prepare(phrases, 1);
    Entre();
    // Five sentences fail twice (ten failures), the sixth's first failure is
    // the eleventh: reported with an alert, and rephrasing stops.
    for (int i = 0; i < 10; ++i)
        Repond(std::nullopt, Erreur(500));
    EXPECT_TRUE(correcteur->alertes.empty());
    Repond(std::nullopt, Erreur(500));
    ASSERT_EQ(correcteur->alertes.size(), 1u);
    EXPECT_FALSE(correcteur->alertes[0].reessayer);
    EXPECT_FALSE(ctrl->EstActiveRequetes());
    // The count starts from zero again once the failures are reported; after a resume it again
    // takes a full series to bring another alert.
    EXPECT_EQ(ctrl->DonneNbEchecsConsecutifs(), 0);
    EXPECT_EQ(Chargement(), QStringLiteral("Relancer la reformulation…"));
    VerifieSlots();
}

TEST_F(ControleurReformulation, LaConnexionPerdueOffreDeReessayer)
{
    Prepare();
    Entre();
    // A lost connection is reported at its first occurrence, where the server's errors above are
    // counted up to eleven, and its alert is one that offers to try again.
    Repond(std::nullopt, Erreur(100));
    ASSERT_EQ(correcteur->alertes.size(), 1u);
    EXPECT_TRUE(correcteur->alertes[0].reessayer);
    EXPECT_EQ(QString(correcteur->alertes[0].message),
              QStringLiteral("La connexion avec le serveur de reformulation de Quorvel n’a pu être établie."))
        << "mend: «de Quorvel»";
    EXPECT_EQ(service->NbDemandes(), 0u);
    // "Réessayer": the rows with errors go and the sentences are asked again.
    correcteur->derniereReponse(true);
    Pas();
    EXPECT_TRUE(ctrl->EstActiveRequetes());
    // One request and not five, because there is one slot. The requests had been stopped by the
    // error, so this also shows that the user's answer started them again.
    EXPECT_EQ(service->NbDemandes(), 1u);
    EXPECT_TRUE(vue.DonnePhrasesOriginales(vue.DonneListeCourante(), nullptr).empty());
    VerifieSlots();
}

TEST_F(ControleurReformulation, LesHeuresDeDisponibilite)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Builds an instant from calendar numbers read as UTC. The expected hours hold because the
    // test sets the zone to UTC too; in another zone they would be shifted.
    auto moment = [](int annee, int mois, int jour, int h, int m, int s) {
        std::tm t{};
        t.tm_year = annee - 1900;
        t.tm_mon = mois - 1;
        t.tm_mday = jour;
        t.tm_hour = h;
        t.tm_min = m;
        t.tm_sec = s;
        return timegm(&t);
    };
    struct Cas {
        char const *nom;
        std::time_t maintenant;
        int64_t code;
        // The seconds to wait, as a text. Absent, unreadable or negative, it gives no hour and no
        // explanation, but the message about the quota stays.
        std::optional<UniChaine> ttl;
        int heure;
        int minute;
        bool demain;
        bool sansHeure;
    };
    Prepare();
    for (Cas const &c : {
             // 10:15:20 and 3600 s make 11:15:20, which is rounded up to 11:16 so that the hour
             // told is not too early; 23:30 and an hour fall on the next day. 2678400 s are 31
             // days: from 5 January to 5 February, so the day number alone would read as today.
             Cas{"même jour, arrondi à la minute", moment(2026, 3, 10, 10, 15, 20), 401, UniChaine(u"3600"), 11, 16, false, false},
             Cas{"le lendemain", moment(2026, 3, 10, 23, 30, 0), 401, UniChaine(u"3600"), 0, 30, true, false},
             Cas{"fin de mois: demain (correctif)", moment(2026, 1, 31, 23, 30, 0), 401, UniChaine(u"3600"), 0, 30, true, false},
             Cas{"un mois plus tard, même quantième: pas aujourd'hui (correctif)", moment(2026, 1, 5, 10, 0, 0), 401,
                 UniChaine(u"2678400"), 10, 0, true, false},
             Cas{"sans ttl", moment(2026, 3, 10, 10, 0, 0), 401, std::nullopt, 0, 0, false, true},
             Cas{"ttl illisible", moment(2026, 3, 10, 10, 0, 0), 401, UniChaine(u"bientôt"), 0, 0, false, true},
             Cas{"ttl négatif", moment(2026, 3, 10, 10, 0, 0), 401, UniChaine(u"-60"), 0, 0, false, true},
         }) {
        // Read by the controller through its clock function, so one controller serves all the
        // cases.
        maintenant = c.maintenant;
        DErreur const e = Erreur(c.code, c.ttl);
        std::optional<std::tm> const m = ctrl->DonneHeureDisponibilite(e);
        auto const [message, explication] = ctrl->DonneTextesErreur(e);
        EXPECT_EQ(QString(message),
                  QStringLiteral("Vous avez atteint le maximum de mots envoyés en reformulation sur 24 heures."))
            << c.nom;
        if (c.sansHeure) {
            EXPECT_FALSE(m.has_value()) << c.nom;
            EXPECT_TRUE(explication.EstVide()) << c.nom;
            continue;
        }
        ASSERT_TRUE(m.has_value()) << c.nom;
        EXPECT_EQ(m->tm_hour, c.heure) << c.nom;
        EXPECT_EQ(m->tm_min, c.minute) << c.nom;
        EXPECT_EQ(m->tm_sec, 0) << c.nom;
        EXPECT_EQ(QString(explication).contains(QStringLiteral(" demain.")), c.demain) << c.nom << " "
                                                                                     << QString(explication).toStdString();
    }
    // The 28-day quota gives the date and the time.
    maintenant = moment(2026, 3, 10, 10, 0, 0);
    // This quota lasts longer than a day, so an hour alone would not do. The check after it makes
    // sure that the second placeholder was filled in as well.
    auto const [m28, e28] = ctrl->DonneTextesErreur(Erreur(402, UniChaine(u"86400")));
    EXPECT_TRUE(QString(e28).startsWith(QStringLiteral("La reformulation sera de nouveau disponible le "))) << QString(e28).toStdString();
    EXPECT_FALSE(QString(e28).contains(QStringLiteral("{1}")));
    // A quota answer is reported with its alert.
    Entre();
    Repond(std::nullopt, Erreur(401, UniChaine(u"60")));
    ASSERT_EQ(correcteur->alertes.size(), 1u);
    EXPECT_FALSE(correcteur->alertes[0].explication.EstVide());
    ::unsetenv("TZ");
    ::tzset();
}

// ---- Highlights and names ----

// The shorten summary's text: the counts after every chosen replacement and
// the share of characters saved, over the characters before.
TEST(ResumeRaccourcir, LeTextePotentiel)
{
    struct Cas {
        char const *nom;
        uint64_t mots;
        uint64_t caracteres;
        int64_t ecart;
        // A pattern that fixes the numbers, the no-break spaces, the sign (a true minus, not a
        // hyphen) and the decimals, and leaves the words open.
        char const *motif;
    };
    // The words are the catalogue's; the numbers the locale's (any group
    // separator).
    Cas const cas[] = {
        {"un gain", 988, 4940, -60, "^\\S+\u00a0:\u00a0988\u00a0\\S+, 4\\D?940\u00a0\\S+, \u22121[.,]2\u00a0%$"},
        {"plus long", 12, 100, 25, "^\\S+\u00a0:\u00a012\u00a0\\S+, 100\u00a0\\S+, \\+20[.,]0\u00a0%$"},
        {"rien", 0, 0, 0, "^\\S+\u00a0:\u00a00\u00a0\\S+, 0\u00a0\\S+, \u22120[.,]0\u00a0%$"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // In the first case 4940 characters remain after 60 are saved, so there were 5000 before,
        // and 60 out of 5000 is 1.2 %. With no characters at all the text still has a share,
        // written as zero.
        QString const texte = CtrlReformulation::DonneTextePotentiel(c.mots, c.caracteres, c.ecart);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.motif)).match(texte).hasMatch()) << texte.toStdString();
    }
}

// Outside the shorten prism, and in it without rows, the summary is hidden.
TEST_F(ControleurReformulation, LeResumeRaccourcirCacheSansLignes)
{
    Prepare(kPhrases, 1);
    QSignalSpy resume(&vue, &InterfaceReformulationQt::SignalReafficheStatsRaccourcir);
    for (Filtre const *prisme : {Prisme::FiltreReformulationReecrire(), Prisme::FiltreReformulationRaccourcir()}) {
        // Changed on the corrector alone, without telling the controller: no request starts, and
        // the summary is worked out from the prism as it is at that moment.
        correcteur->prisme = prisme;
        resume.clear();
        ctrl->ActualiseResumeRaccourcir();
        // Exactly one signal is expected per call: a hidden summary must still be announced, or
        // the interface would go on showing the previous one.
        ASSERT_EQ(resume.size(), 1);
        EXPECT_FALSE(resume.front().at(0).toBool());
    }
}

TEST_F(ControleurReformulation, LesNomsDesModes)
{
    struct Cas {
        Filtre const *prisme;
        char const *nom;
    };
    for (Cas const &c : {Cas{Prisme::FiltreReformulationReecrire(), "Réécrire"},
                         Cas{Prisme::FiltreReformulationRetoucher(), "Retoucher"},
                         Cas{Prisme::FiltreReformulationEpiceniser(), "Épicéniser"},
                         Cas{Prisme::FiltreReformulationModerer(), "Modérer"},
                         Cas{Prisme::FiltreReformulationRaccourcir(), "Raccourcir"}}) {
        auto record = std::make_shared<Reformulation>();
        record->prisme = c.prisme;
        // A row with no parent, in no list: the name comes from the prism of its record and from
        // nothing around it.
        ElementReformulationPhraseOriginale ligne(nullptr, record, 0);
        EXPECT_EQ(QString(CtrlReformulation::DonneNomMode(&ligne)), QString::fromUtf8(c.nom));
    }
    EXPECT_TRUE(CtrlReformulation::DonneNomMode(nullptr).EstVide());
}

// ---- Delays ----

TEST_F(ControleurReformulation, LesDelaisEtLeursGenerations)
{
    Prepare(kPhrases, 20);
    Entre();
    // Five sentences fail twice each, which makes ten failures, one fewer than what raises the
    // alert and stops the requests. All are then set aside, so only the release below lets them be
    // asked again.
    while (service->NbDemandes() > 0)
        Repond(std::nullopt, Erreur(500));
    int const avant = service->total;
    ctrl->LibereIntervallesANePasReformuler();
    // Two edits' routines a second apart: only the second one asks, 1.4 s
    // after it.
    // Their timers are the GUI thread's: nothing waits on the workers' queue.
    ctrl->ReformuleIntervalleVisibleAvecDelai();
    EXPECT_EQ(globale.NbEnAttente(), 0u) << "a delayed block sent through a worker";
    // The first routine is due at 1.4, the second, posted at 1.0, at 2.4. At 1.5 the first one
    // fires but a later one has replaced it, so it does nothing; at 2.5 the second one fires and
    // asks.
    principale.Avance(1.0);
    Pas();
    ctrl->ReformuleIntervalleVisibleAvecDelai();
    principale.Avance(0.5);
    Pas();
    EXPECT_EQ(service->total, avant) << "the first routine is obsolete";
    principale.Avance(1.0);
    Pas();
    EXPECT_GT(service->total, avant);
    // A routine that fires once the prism is an ordinary one asks nothing.
    while (service->NbDemandes() > 0)
        Repond(std::vector<std::u16string>{});
    int const ensuite = service->total;
    ctrl->LibereIntervallesANePasReformuler();
    ctrl->ReformuleIntervalleVisibleAvecDelai();
    // The prism changes on the corrector with no notice to the controller, so the routine stays in
    // the queue and has to look at the current prism itself when it fires.
    correcteur->prisme = Prisme::FiltreCorrLing();
    principale.Avance(2.0);
    Pas();
    EXPECT_EQ(service->total, ensuite);
}

} // namespace

// ---- Choosing and applying ----

class ApplicationReformulation : public ControleurReformulation {
protected:
    // Every sentence asked is answered from the table (no proposal when it
    // is not there); true when the first two sentences have their records.
    void RepondTout(std::map<std::u16string, std::vector<std::u16string>> const &table)
    {
        // Looked at again after each answer, because the answer's Pas may send further sentences;
        // the loop ends when no sentence is left to ask.
        while (service->NbDemandes() > 0) {
            std::optional<ServiceScripte::Demande> d = service->Prends();
            auto const i = table.find(d->info.texte.Texte());
            std::optional<PropositionsReformulation> p;
            // The list of proposals is made even for a sentence that is not in the table: it is
            // answered with nothing to propose, not with an error.
            p.emplace();
            if (i != table.end())
                for (auto const &t : i->second)
                    p->emplace_back(nbk::ChaineN(t), 0.9);
            // Announces the number of slots that Ouvre prepared, so the maximum does not move from
            // one answer to the next.
            d->rappel(std::move(p), 3, std::nullopt);
            Pas();
        }
    }
    std::shared_ptr<Reformulation> RecordDe(std::u16string const &phrase) const
    {
        // Found by the original text of the current proposal, so it works wherever the sentence
        // now lies. Records without a proposal are passed over, and no match gives null.
        for (auto const &r : ctrl->DonneResultats())
            if (r->DonnePropositionCourante() != nullptr &&
                r->DonnePropositionCourante()->TexteOriginal().Texte() == phrase)
                return r;
        return nullptr;
    }
    std::u16string Extrait(IntervallePos i) const
    {
        return correcteur->texte.substr(static_cast<std::size_t>(i.debut), static_cast<std::size_t>(i.fin - i.debut));
    }
    // A failed ASSERT in here leaves only this method, so the tests call it within
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with null records.
    void Ouvre()
    {
        Prepare(kPhrases, 3);
        Entre();
        RepondTout({{kPhrases[0], {u"Le parc est vraiment joli au printemps.", u"Au printemps, le jardin est beau."}},
                    {kPhrases[1], {u"Merci pour votre aide."}}});
        premier = RecordDe(kPhrases[0]);
        second = RecordDe(kPhrases[1]);
        ASSERT_NE(premier, nullptr);
        ASSERT_NE(second, nullptr);
        // Many tests handle one difference and check that another one keeps its place, which takes
        // two at least.
        ASSERT_GE(premier->DonnePropositionCourante()->differences.size(), 2u);
    }
    std::shared_ptr<Reformulation> premier;
    std::shared_ptr<Reformulation> second;
};

TEST_F(ApplicationReformulation, LaPropositionEntiereEstAppliqueePuisRetiree)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    std::u16string const avant = correcteur->texte;
    std::u16string const propose = premier->DonnePropositionCourante()->TextePropose().Texte();
    // No index means the whole proposal, an index a single difference; the last argument is true
    // to write the proposal and false to put the original back.
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    EXPECT_EQ(correcteur->texte.substr(0, propose.size()), propose);
    // The record's own interval follows the write: it now covers the text proposed, whose length
    // differs from the original's. Taking the proposal back replaces exactly that interval.
    EXPECT_EQ(Extrait(premier->DonneIntervalle()), propose);
    EXPECT_EQ(premier->DonnePropositionCourante()->estAppliquee, 1);
    // The sentence after it moved with the edit and still reads the same.
    EXPECT_TRUE(second->EstValide());
    EXPECT_EQ(Extrait(second->DonneIntervalle()), kPhrases[1]);
    for (DifferenceReformulation const &d : premier->DonneDifferencesCourantes())
        EXPECT_EQ(correcteur->texte.substr(static_cast<std::size_t>(d.position), d.texteCourant.Texte().size()),
                  d.texteCourant.Texte())
            << "a difference lost its place";
    // Applying twice writes nothing.
    EXPECT_FALSE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    // Asking for a state the proposal is already in gives false and does not reach the corrector,
    // so the count of writes stays at one.
    EXPECT_EQ(correcteur->ecritures.size(), 1u);

    // Reverted: the original, with its attributed text.
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, false));
    EXPECT_EQ(correcteur->texte, avant);
    EXPECT_EQ(premier->DonnePropositionCourante()->estAppliquee, 0);
    EXPECT_EQ(Extrait(second->DonneIntervalle()), kPhrases[1]);
    // The second sentence's proposal then still applies where it now is.
    ASSERT_TRUE(ctrl->AppliqueReformulation(second, std::nullopt, true));
    EXPECT_EQ(Extrait(second->DonneIntervalle()), u"Merci pour votre aide.");
}

TEST_F(ApplicationReformulation, UneDifferenceSeulePuisLesAutres)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    std::u16string const avant = correcteur->texte;
    auto const proposition = premier->DonnePropositionCourante();
    std::size_t const n = proposition->differences.size();
    // The last difference first, then the first: each writes only its spot,
    // and the others keep theirs.
    for (uint64_t i : {static_cast<uint64_t>(n - 1), uint64_t{0}}) {
        // A copy taken before the apply, which changes the difference itself: its current text
        // becomes the alternative one.
        DifferenceReformulation const d = proposition->differences[i];
        ASSERT_TRUE(ctrl->AppliqueReformulation(premier, i, true)) << i;
        EXPECT_EQ(correcteur->ecritures.back().texte, d.texteAlternatif.Texte());
        // The rule checked after each write: every difference, applied or not, finds its current
        // text at its position in the document. A write that shifts the text must move the
        // positions after it by the same amount.
        for (DifferenceReformulation const &e : proposition->differences)
            EXPECT_EQ(correcteur->texte.substr(static_cast<std::size_t>(e.position), e.texteCourant.Texte().size()),
                      e.texteCourant.Texte())
                << "difference " << e.index << " after applying " << i;
        EXPECT_EQ(Extrait(second->DonneIntervalle()), kPhrases[1]);
    }
    EXPECT_TRUE(proposition->differences[0].appliquee);
    // Undone in the other order, the text is the original again.
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, uint64_t{0}, false));
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, static_cast<uint64_t>(n - 1), false));
    EXPECT_EQ(correcteur->texte, avant);
    EXPECT_FALSE(ctrl->AppliqueReformulation(premier, static_cast<uint64_t>(n), true)) << "out of range";
}

TEST_F(ApplicationReformulation, UneDifferenceIgnoreeResteOriginale)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    auto const proposition = premier->DonnePropositionCourante();
    // Copied while still untouched, to compare its original and its alternative texts with the
    // document later on.
    DifferenceReformulation const ignoree = proposition->differences[0];
    std::u16string const avant = correcteur->texte;
    ASSERT_TRUE(ctrl->IgnoreDifference(premier, 0, true));
    EXPECT_FALSE(ctrl->IgnoreDifference(premier, 0, true)) << "already ignored";
    EXPECT_TRUE(correcteur->ecritures.empty()) << "ignoring writes nothing";
    // State 3 is the ignored one; it belongs to the difference, so a later apply of the whole
    // proposal leaves this difference out.
    EXPECT_EQ(proposition->differences[0].DonneEtat(), 3);
    EXPECT_FALSE(ctrl->AppliqueReformulation(premier, uint64_t{0}, true)) << "an ignored difference is not applied";
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    EXPECT_EQ(correcteur->texte.substr(0, ignoree.texteCourant.Texte().size()), ignoree.texteCourant.Texte())
        << "the ignored difference was written";
    EXPECT_EQ(correcteur->texte.find(ignoree.texteAlternatif.Texte()), std::u16string::npos);
    // The others were written, each where its position says.
    for (DifferenceReformulation const &d : proposition->differences) {
        // All but the first are applied. Since the first keeps its original length, the positions
        // after it differ from those of the complete proposal, hence the check against the
        // document just below.
        EXPECT_EQ(d.appliquee, d.index != 0) << d.index;
        EXPECT_EQ(correcteur->texte.substr(static_cast<std::size_t>(d.position), d.texteCourant.Texte().size()),
                  d.texteCourant.Texte())
            << d.index;
    }
    // Once the proposal is written, changing which differences are ignored would no longer match
    // what the text holds; the proposal has to be taken back first.
    EXPECT_FALSE(ctrl->IgnoreDifference(premier, 0, false)) << "not while the proposal is in the text";
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, false));
    EXPECT_EQ(correcteur->texte, avant);
    // Restored, the next whole apply writes it too.
    ASSERT_TRUE(ctrl->IgnoreDifference(premier, 0, false));
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    EXPECT_EQ(correcteur->texte.substr(0, proposition->TextePropose().Texte().size()),
              proposition->TextePropose().Texte());
    EXPECT_FALSE(ctrl->IgnoreDifference(premier, 99, true)) << "out of range";
}

TEST_F(ApplicationReformulation, IgnorerToutesLesDifferencesLaisseLaPhrase)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    std::u16string const avant = correcteur->texte;
    auto const proposition = premier->DonnePropositionCourante();
    for (uint64_t i = 0; i < proposition->differences.size(); ++i)
        ASSERT_TRUE(ctrl->IgnoreDifference(premier, i, true)) << i;
    // Nothing left to write: the sentence stays as it is.
    ctrl->AppliqueReformulation(premier, std::nullopt, true);
    // Only the text is checked here; what the apply returns when there is nothing to write is left
    // open.
    EXPECT_EQ(correcteur->texte, avant);
}

TEST_F(ApplicationReformulation, CeQuiNeSAppliquePas)
{
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
        // Whether the write reaches the corrector. A refused or divergent write counts, since the
        // attempt is noted; a case stopped earlier by the controller has none.
        bool ecrit;
        // Whether the record is still valid afterwards, and with it still in the results and in
        // the list: the three go together.
        bool resteValide;
        bool relecture = false; // the text being read again meanwhile
    };
    std::vector<Cas> const cas = {
        {"la phrase modifiée entre-temps",
         [this] {
             // Characters 3 to 9 are "jardin", replaced by a word one letter longer. The text and
             // the notice are both given, as a real edit would, and the notice makes the record of
             // that sentence invalid.
             correcteur->texte.replace(3, 6, u"potager");
             ctrl->NoteModificationFenetre(3, 9, UniChaine(u"potager"));
         },
         false, false},
        // Refused: the record leaves and its sentence is asked again (it was
        // kept, and applying it again failed the same way).
        {"le document refuse l'intervalle (correctif)", [this] { correcteur->refuse = true; }, true, false},
        // The document took it, the window did not: the record no longer
        // says what the text holds, and leaves the list (it was kept, and an
        // undo then toggled the wrong state).
        {"l'écriture de la fenêtre échoue après celle du document (correctif)",
         [this] { correcteur->diverge = true; }, true, false},
        // A second apply while the first one writes is held.
        {"une seconde application pendant l'écriture",
         [this] {
             correcteur->enCours = [this] {
                 correcteur->enCours = nullptr;
                 EXPECT_FALSE(ctrl->AppliqueReformulation(second, std::nullopt, true));
             };
             // The outer write is refused too, so this case leaves the text as it was, like the
             // others, and its single write is the first apply's.
             correcteur->refuse = true;
         },
         true, false},
        // Applied while the text is read again: the record is not yet
        // checked against the text read (the apply wrote over it).
        {"pendant une relecture du texte (correctif)", [this] { ctrl->PrepareRelecture(); }, false, true, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Ouvre());
        c.prepare();
        // Taken after the preparation, which in the first case edits the text itself: what counts
        // is that the apply adds nothing to it.
        std::u16string const avant = correcteur->texte;
        EXPECT_FALSE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
        EXPECT_EQ(correcteur->texte, avant);
        EXPECT_EQ(correcteur->ecritures.size(), c.ecrit ? 1u : 0u);
        EXPECT_EQ(premier->EstValide(), c.resteValide);
        EXPECT_EQ(premier->DonnePropositionCourante()->estAppliquee, 0);
        bool const garde = std::find(ctrl->DonneResultats().begin(), ctrl->DonneResultats().end(), premier) !=
                           ctrl->DonneResultats().end();
        EXPECT_EQ(garde, c.resteValide);
        EXPECT_EQ(vue.DonneElement(premier) != nullptr, c.resteValide);
        // A refusal by the document is the one outcome here that puts the sentence back in the
        // waiting list, since the record dropped may no longer match the text.
        if (correcteur->refuse) {
            Pas();
            EXPECT_NE(ctrl->TrouveElementEnAttente(premier->DonneIntervalle(), premier->prisme, false), nullptr)
                << "the refused sentence is not asked again";
        }
        if (c.relecture)
            ctrl->Reinitialise();
    }
}

TEST_F(ApplicationReformulation, LesFlechesFontLeTourDesPropositions)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    ASSERT_EQ(premier->propositions.size(), 2u);
    ElementReformulationPhraseOriginale *phrase = vue.DonneElement(premier);
    ASSERT_NE(phrase, nullptr);
    struct Cas {
        int index;
        uint64_t attendu;
        bool change;
    };
    // From the first proposal, whichever the answer made current.
    ctrl->ChoisisProposition(phrase, 0);
    ASSERT_EQ(premier->indexCourant, 0u);
    // With two proposals the index wraps both ways: 2 comes back to 0 and -1 goes to the last, 1.
    // The steps follow one another, so the fourth asks for the one already current and reports no
    // change.
    for (Cas const &c : {Cas{1, 1, true}, Cas{2, 0, true}, Cas{-1, 1, true}, Cas{1, 1, false}, Cas{0, 0, true}}) {
        EXPECT_EQ(ctrl->ChoisisProposition(phrase, c.index), c.change) << c.index;
        EXPECT_EQ(premier->indexCourant, c.attendu) << c.index;
    }
    // The second proposal applies as it reads.
    ASSERT_TRUE(ctrl->ChoisisProposition(phrase, 1));
    ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    EXPECT_EQ(correcteur->texte.substr(0, 33), u"Au printemps, le jardin est beau.");
    // Changing the current proposal now would leave the text holding one proposal and the record
    // showing another, so it is refused until the first is taken back.
    EXPECT_FALSE(ctrl->ChoisisProposition(phrase, 0)) << "another proposal over an applied one";
}

// The colour a sentence was last drawn in (its background record), and
// whether anything was drawn since the records were cleared.
namespace {
std::optional<std::array<uint8_t, 3>> FondDessine(std::vector<SurlignementReformulation> const &s, ElementLDD const *ligne)
{
    std::optional<std::array<uint8_t, 3>> fond;
    // The records come in drawing order, so the last match wins and gives the colour now on
    // screen. Underlines are left out, since only the background tells the state of the row. No
    // match gives nullopt.
    for (SurlignementReformulation const &r : s)
        if (r.element == ligne && !r.souligne)
            fond = std::array<uint8_t, 3>{r.fond[0], r.fond[1], r.fond[2]};
    return fond;
}
std::array<uint8_t, 3> Couleur(int i)
{
    // Index 0 is a sentence at rest, 1 a difference, 3 a chosen difference, 4 a chosen sentence
    // and 5 a hovered one, as the tests here and above show; only the colour's first three
    // components are compared.
    return {CtrlReformulation::kCouleurs[i][0], CtrlReformulation::kCouleurs[i][1], CtrlReformulation::kCouleurs[i][2]};
}
} // namespace

TEST_F(ApplicationReformulation, LeSurvolEtLaLigneCourante)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    ElementReformulationPhraseOriginale *un = vue.DonneElement(premier);
    ElementReformulationPhraseOriginale *deux = vue.DonneElement(second);
    ASSERT_NE(un, nullptr);
    ASSERT_NE(deux, nullptr);
    ASSERT_GE(un->DonneNbEnfants(), 2);
    auto &dessins = correcteur->surlignements;
    // Hides the fixture's Pas method for the rest of this test, which does not need the queues.
    struct Pas {
        char const *nom;
        std::function<void()> action;
        ElementLDD const *dessinee; // null: nothing drawn
        int couleur;
        ElementLDD const *survolee;
        ElementLDD const *courante;
    };
    ElementLDD *difference = un->DonneEnfant(1, true);
    // The steps share one controller and each starts where the one before ended, so their order
    // matters. Repeating an action draws nothing. Hovering the current row does not make it the
    // hovered one, and leaving a hovered row puts it back at rest. Choosing a difference shows its
    // sentence in the hover colour.
    Pas const pas[] = {
        {"survol", [&] { ctrl->SurvoleElement(un, false); }, un, 5, un, nullptr},
        {"survol encore", [&] { ctrl->SurvoleElement(un, false); }, nullptr, 0, un, nullptr},
        {"choisie", [&] { ctrl->SelectionneElement(un, false); }, un, 4, nullptr, un},
        {"choisie encore", [&] { ctrl->SelectionneElement(un, false); }, nullptr, 0, nullptr, un},
        {"la courante survolee", [&] { ctrl->SurvoleElement(un, false); }, nullptr, 0, nullptr, un},
        {"une autre survolee", [&] { ctrl->SurvoleElement(deux, false); }, deux, 5, deux, un},
        {"hors de tout", [&] { ctrl->OublieElementSurvole(); }, deux, 0, nullptr, un},
        {"une difference choisie", [&] { ctrl->SelectionneElement(difference, false); }, un, 5, nullptr, difference},
        {"plus rien de courant", [&] { ctrl->OublieElementCourant(true); }, un, 0, nullptr, nullptr},
        {"survol de rien", [&] { ctrl->SurvoleElement(nullptr, false); }, nullptr, 0, nullptr, nullptr},
    };
    for (Pas const &p : pas) {
        SCOPED_TRACE(p.nom);
        // Cleared before each action, so an empty vector means that this step drew nothing.
        dessins.clear();
        p.action();
        if (p.dessinee == nullptr) {
            EXPECT_TRUE(dessins.empty());
        } else {
            EXPECT_EQ(FondDessine(dessins, p.dessinee), Couleur(p.couleur));
        }
        EXPECT_EQ(ctrl->DonneElementSurvole(), p.survolee);
        EXPECT_EQ(ctrl->DonneElementCourant(), p.courante);
    }
    // A chosen difference is drawn in the chosen colour among its sentence's.
    dessins.clear();
    ctrl->SelectionneElement(difference, true);
    bool choisie = false;
    for (SurlignementReformulation const &r : dessins)
        choisie = choisie || (r.element == difference && std::array<uint8_t, 3>{r.fond[0], r.fond[1], r.fond[2]} == Couleur(3));
    EXPECT_TRUE(choisie);
}

// The document changes behind the window: a stretch of a proposal's spots can
// no longer be replaced. The next selection change finds it, the difference
// no longer applies (and is not written), and the rest still does; once the
// stretch is free again the difference applies again.
TEST_F(ApplicationReformulation, LApplicabiliteSuitLeChangementDeSelection)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    // A copy of the first state: nothing is written before the end, so its positions stay right
    // while the record's own differences change applicability.
    std::vector<DifferenceReformulation> const differences = premier->DonneDifferencesCourantes();
    ASSERT_GE(differences.size(), 2u);
    for (DifferenceReformulation const &d : differences)
        ASSERT_TRUE(d.EstApplicable());
    ElementReformulationPhraseOriginale *ligne = vue.DonneElement(premier);
    ASSERT_NE(ligne, nullptr);
    DifferenceReformulation const &cible = differences.front();
    // A difference that only inserts has an empty current text. One character at least is
    // protected, for an empty stretch would overlap almost nothing and the insertion would still
    // pass.
    int const fin = cible.position + std::max(1, cible.texteCourant.Longueur());

    struct Cas {
        char const *nom;
        std::optional<IntervallePos> protege;
        bool premiere;
        bool dessine;
    };
    // The second case repeats the protection of the first: the applicability is worked out again,
    // nothing differs, and the row is not redrawn. The third removes it, and the difference
    // applies once more.
    for (Cas const &c : {Cas{"l'endroit protégé", IntervallePos(cible.position, fin), false, true},
                         Cas{"rien de neuf", IntervallePos(cible.position, fin), false, false},
                         Cas{"libéré", std::nullopt, true, true}}) {
        SCOPED_TRACE(c.nom);
        correcteur->protege = c.protege;
        correcteur->surlignements.clear();
        // The protection was changed with no notice to the controller; following the selection is
        // what makes it check the spots again, even though the selection given is the same each
        // time.
        ctrl->SuitSelectionFenetre(0, 0);
        std::vector<DifferenceReformulation> const apres = premier->DonneDifferencesCourantes();
        EXPECT_EQ(apres.front().EstApplicable(), c.premiere);
        for (std::size_t i = 1; i < apres.size(); ++i)
            EXPECT_TRUE(apres[i].EstApplicable()) << i;
        EXPECT_EQ(FondDessine(correcteur->surlignements, ligne).has_value(), c.dessine)
            << "the row is drawn again only when its applicability changed";
    }

    // Protected again: the difference is not written, the next one is.
    correcteur->protege = IntervallePos(cible.position, fin);
    ctrl->SuitSelectionFenetre(0, 0);
    std::u16string const avant = correcteur->texte;
    EXPECT_FALSE(ctrl->AppliqueReformulation(premier, uint64_t{0}, true));
    EXPECT_EQ(correcteur->texte, avant);
    // Applied on its own although its neighbour cannot be: a blocked spot does not hold back the
    // rest of the proposal.
    EXPECT_TRUE(ctrl->AppliqueReformulation(premier, uint64_t{1}, true));
    EXPECT_NE(correcteur->texte, avant);

    // The test outlives the controller and then refuses everything.
    auto const validateur = ctrl->DonneValidateurEstRemplacable();
    int const longueur = static_cast<int>(correcteur->texte.size());
    // The last character of the text, away from the protected spot: the validator accepts it while
    // the controller lives, so the refusal after the reset can only come from the controller's
    // end.
    IntervallePos const libre(longueur - 1, longueur);
    EXPECT_TRUE(validateur(libre));
    EXPECT_FALSE(validateur(IntervallePos(cible.position, fin)));
    EXPECT_FALSE(validateur(IntervallePos(longueur, longueur + 1))) << "past the text";
    ctrl.reset();
    EXPECT_FALSE(validateur(libre));
}

// A sentence the document will not let be replaced as a whole (hidden markup
// between two of its spots): the proposal goes in spot by spot, and comes
// back out the same way. It was refused outright.
TEST_F(ApplicationReformulation, UnePhraseNonRemplacableSAppliqueDifferenceParDifference)
{
    struct Cas {
        char const *nom;
        // Protects the gap after the first difference, or the first one.
        bool surLaPremiere;
    };
    for (Cas const &c : {Cas{"entre deux endroits (correctif)", false}, Cas{"sur le premier endroit", true}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Ouvre());
        std::u16string const avant = correcteur->texte;
        std::vector<DifferenceReformulation> const differences = premier->DonneDifferencesCourantes();
        ASSERT_GE(differences.size(), 2u);
        DifferenceReformulation const &d0 = differences[0];
        int const finPremiere = d0.position + std::max(1, d0.texteCourant.Longueur());
        // The case protects one character between the first two spots, which needs a gap there; if
        // they touched, the protection would fall on the second spot.
        ASSERT_LT(finPremiere, differences[1].position) << "no gap between the first two spots";
        correcteur->protege =
            c.surLaPremiere ? IntervallePos(d0.position, finPremiere) : IntervallePos(finPremiere, finPremiere + 1);
        // Lets the differences take the new protection into account before the apply, which
        // decides from their applicability what to write.
        ctrl->SuitSelectionFenetre(0, 0);
        ASSERT_FALSE(ctrl->DonneIntervalleRemplacable(premier->DonneIntervalle().debut, premier->DonneIntervalle().fin).valide);

        ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
        auto const proposition = premier->DonnePropositionCourante();
        // With the gap protected every spot can still be written, one write each. With the first
        // spot protected there is one write fewer, and that difference stays as it was.
        std::size_t const ecrites = differences.size() - (c.surLaPremiere ? 1 : 0);
        EXPECT_EQ(correcteur->ecritures.size(), ecrites) << "not one write per spot";
        for (DifferenceReformulation const &d : proposition->differences) {
            EXPECT_EQ(d.appliquee, !(c.surLaPremiere && d.index == 0)) << d.index;
            EXPECT_EQ(correcteur->texte.substr(static_cast<std::size_t>(d.position), d.texteCourant.Texte().size()),
                      d.texteCourant.Texte())
                << d.index;
        }
        if (!c.surLaPremiere)
            EXPECT_EQ(Extrait(premier->DonneIntervalle()), proposition->TextePropose().Texte());
        // The proposal counts as applied even with one spot left out, so the same toggle takes
        // back the spots that were written.
        EXPECT_EQ(proposition->estAppliquee, 1) << "the next toggle would not revert it";
        EXPECT_EQ(Extrait(second->DonneIntervalle()), kPhrases[1]);

        // Reverted spot by spot: the original again.
        ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, false));
        EXPECT_EQ(correcteur->texte, avant);
        EXPECT_EQ(proposition->estAppliquee, 0);
        // Taking back writes as many spots as applying did: a spot that was not written is not
        // touched, and the total is exactly double.
        EXPECT_EQ(correcteur->ecritures.size(), 2 * ecrites);
        correcteur->protege.reset();
    }

    // Every spot protected: nothing is written, and the apply says so.
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    std::u16string const avant = correcteur->texte;
    correcteur->protege = premier->DonneIntervalle();
    ctrl->SuitSelectionFenetre(0, 0);
    EXPECT_FALSE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
    EXPECT_EQ(correcteur->texte, avant);
    EXPECT_TRUE(correcteur->ecritures.empty());
    // Nothing was attempted, so the record still describes the text and stays valid, unlike after
    // a write the document refuses.
    EXPECT_TRUE(premier->EstValide());
}

TEST_F(ApplicationReformulation, LesResultatsDUnIntervalle)
{
    ASSERT_NO_FATAL_FAILURE(Ouvre());
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        std::size_t nb;
    };
    int const finPremier = premier->DonneIntervalle().fin;
    // The second range passes the blank after the first sentence and ends inside the second, so
    // both records come back. The last lies in the fifth sentence, which was answered with no
    // proposal and has no record to give.
    for (Cas const &c : {Cas{"dans la première", 2, 5, 1}, Cas{"sur les deux", 2, finPremier + 3, 2},
                         Cas{"après", static_cast<int>(correcteur->texte.size()) - 2,
                             static_cast<int>(correcteur->texte.size()), 0}})
        EXPECT_EQ(ctrl->DonneResultatsIntervalle(c.debut, c.fin).size(), c.nb) << c.nom;
}

// ---- On demand ----

class ReformulationSurDemande : public ControleurReformulation {
protected:
    void SetUp() override
    {
        // The entry into the rewriting prism is skipped, so the service starts with no automatic
        // request and each count seen below comes from the user's own.
        Prepare();
        // Outside the rephrasing prisms: nothing is asked until the user asks.
        Entre(Prisme::FiltreCorrLing());
    }
    CtrlReformulation::DemandeFaite Demande(int debut, int fin, int type = 11)
    {
        // The result is taken before Pas runs: it holds what the call gives back at once, while
        // the sending happens in the queues. The callback keeps each unit it is given, so a test
        // can count the answers and compare them with the unit returned.
        CtrlReformulation::DemandeFaite d = ctrl->ReformuleSurDemande(
            type, 3, [this](std::shared_ptr<ElementReformulation> u) { rappels.push_back(u); }, IntervallePos(debut, fin),
            nullptr);
        Pas();
        return d;
    }
    IntervallePos Phrase(std::size_t n) const { return correcteur->bornes[n]; }
    std::vector<std::shared_ptr<ElementReformulation>> rappels;
};

TEST_F(ReformulationSurDemande, LesDemandesEtCeQuiEnRevient)
{
    struct Cas {
        char const *nom;
        int debut;
        int fin;
        bool envoyee;
        bool message;
    };
    IntervallePos const p1 = Phrase(1);
    IntervallePos const p2 = Phrase(2);
    // A point or a part of a sentence stands for the whole. A selection that stops exactly at the
    // start of the next one still counts as one sentence, though the corrector returns both; three
    // characters further it is two sentences, and a message comes instead of a request.
    for (Cas const &c : {Cas{"un point dans la phrase", p1.debut + 3, p1.debut + 3, true, false},
                         Cas{"la phrase entière", p1.debut, p1.fin, true, false},
                         Cas{"jusqu'au début de la suivante", p1.debut + 2, p2.debut, true, false},
                         Cas{"sur deux phrases", p1.debut + 2, p2.debut + 3, false, true},
                         Cas{"hors du texte", 5000, 5000, false, true}}) {
        SCOPED_TRACE(c.nom);
        Prepare();
        // Lists of their own: an earlier case's row would make the sentence
        // known.
        InterfaceReformulationQt vue{nullptr, nullptr};
        ctrl->MetsInterface(&vue);
        // Puts the fixture's interface back when the turn ends, also on a continue or a failed
        // ASSERT. It is declared after the local interface and so runs before that one is
        // destroyed; otherwise the controller would keep the address of a dead object. The deleter
        // runs even though the pointer held is null.
        std::shared_ptr<void> const rends(nullptr, [this](void *) { ctrl->MetsInterface(&this->vue); });
        Entre(Prisme::FiltreCorrLing());
        rappels.clear();
        CtrlReformulation::DemandeFaite const d = Demande(c.debut, c.fin);
        // A unit is returned even when nothing is sent: it carries the record with the message
        // that the row shows.
        ASSERT_NE(d.requete, nullptr);
        EXPECT_EQ(service->NbDemandes(), c.envoyee ? 1u : 0u);
        EXPECT_EQ(d.message.has_value(), c.message);
        // Asked by the user: its row shows at once, in the rephrasing prism
        // that serves the current one.
        ElementLDRParent *liste = vue.DonneListe(Prisme::FiltreReformulationReecrire());
        ASSERT_NE(liste, nullptr);
        EXPECT_EQ(vue.DonnePhrasesOriginales(liste, nullptr).size(), 1u);
        if (c.message) {
            EXPECT_EQ(QString(*d.message), QStringLiteral("Aucune reformulation disponible pour cette sélection"));
            EXPECT_EQ(QString(d.requete->DonneReformulation()->message.value_or(UniChaine())), QString(*d.message));
            continue;
        }
        // The sentence is asked whole, whatever part of it was selected.
        EXPECT_EQ(d.requete->DonneIntervalle(), p1);
        EXPECT_EQ(d.requete->DonneType(), 11);
        EXPECT_EQ(Repond(std::vector<std::u16string>{u"Merci encore pour votre aide si précieuse."}),
                  kPhrases[1]);
        ASSERT_EQ(rappels.size(), 1u);
        // The callback receives the very unit returned by the call, so the caller can tell which
        // of its requests has ended.
        EXPECT_EQ(rappels[0], d.requete);
        std::vector<std::shared_ptr<Reformulation>> const r = ctrl->DonneResultatsIntervalle(p1.debut, p1.fin);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_FALSE(r[0]->propositions.empty());
        EXPECT_EQ(vue.DonnePhrasesOriginales(liste, nullptr).size(), 1u) << "the row shown at once takes the answer";
        VerifieSlots();
    }
}

TEST_F(ReformulationSurDemande, UnePhraseConnueNEstPasRedemandee)
{
    IntervallePos const p1 = Phrase(1);
    CtrlReformulation::DemandeFaite const premiere = Demande(p1.debut, p1.debut + 4);
    ASSERT_NE(premiere.requete, nullptr);
    // On its way: no new request, no row in the answer.
    CtrlReformulation::DemandeFaite const enAttente = Demande(p1.debut + 6, p1.debut + 8);
    // Other characters of the same sentence were selected: the match is made on the sentence, not
    // on the selection, so the request on its way is recognised.
    EXPECT_EQ(enAttente.requete, nullptr);
    EXPECT_EQ(enAttente.lignes.first, nullptr);
    EXPECT_EQ(service->total, 1);
    // Answered: its row is given back.
    Repond(std::vector<std::u16string>{u"Merci encore pour votre aide si précieuse."});
    CtrlReformulation::DemandeFaite const connue = Demande(p1.debut + 6, p1.debut + 8);
    EXPECT_EQ(connue.requete, nullptr);
    ASSERT_NE(connue.lignes.first, nullptr);
    std::vector<std::shared_ptr<Reformulation>> const r = ctrl->DonneResultatsIntervalle(p1.debut, p1.fin);
    ASSERT_EQ(r.size(), 1u);
    // The row given back is the one holding the answer's record, so the caller can show it at once
    // without waiting for a callback.
    EXPECT_EQ(connue.lignes.first->DonneReformulation(), r[0]);
    EXPECT_EQ(service->total, 1);
}

TEST_F(ReformulationSurDemande, CeQuiEmpecheDEnvoyer)
{
    struct Cas {
        char const *nom;
        bool sansService;
        bool inaccessible;
        char const *message;
    };
    for (Cas const &c : {
             Cas{"sans service", true, false, "Aucun service de reformulation n’est configuré."},
             Cas{"pas accessible", false, true, "La reformulation n’est pas accessible."},
         }) {
        SCOPED_TRACE(c.nom);
        // The controller is prepared with everything in order, then the service or the access is
        // taken away: both are looked at when the request is made, not only when the prism is
        // entered.
        configure = true;
        Prepare();
        Entre(Prisme::FiltreCorrLing());
        configure = !c.sansService;
        correcteur->accessible = !c.inaccessible;
        CtrlReformulation::DemandeFaite const d = Demande(Phrase(0).debut, Phrase(0).fin);
        // No unit here, unlike a selection over two sentences: the call gives back only the
        // reason, and no row is made.
        EXPECT_EQ(d.requete, nullptr);
        ASSERT_TRUE(d.message.has_value());
        EXPECT_EQ(QString(*d.message), QString::fromUtf8(c.message));
        EXPECT_EQ(service->total, 0);
        EXPECT_TRUE(ctrl->DonneListeDAttente().empty()) << "nothing left waiting for an answer that never comes";
    }
}

TEST_F(ReformulationSurDemande, LaDemandeDeLUtilisateurPasseMalgreLInterruption)
{
    // Escape in the rephrasing prism, then back to the text's prism.
    Prepare();
    Entre();
    // The answer frees the slot and the next automatic request takes it at once, so one is in
    // flight when the interruption comes.
    Repond(std::vector<std::u16string>{});
    ctrl->Interromps();
    Entre(Prisme::FiltreCorrLing());
    CtrlReformulation::DemandeFaite const d = Demande(Phrase(3).debut, Phrase(3).fin);
    ASSERT_NE(d.requete, nullptr);
    // The one slot is the automatic request's until it answers; then the
    // user's goes, and nothing else.
    Repond(std::vector<std::u16string>{});
    ASSERT_EQ(service->NbDemandes(), 1u) << "the user's request waited for a resume that never comes";
    EXPECT_EQ(Repond(std::vector<std::u16string>{}), kPhrases[3]);
    // The freed slot served the user's request alone: the interruption still holds for the
    // automatic ones after it has been answered.
    EXPECT_EQ(service->NbDemandes(), 0u) << "an automatic request went while stopped";
    VerifieSlots();
}

TEST_F(ReformulationSurDemande, LeQuotaStockeRepondSansLeService)
{
    // The quota reached in the rephrasing prism; the user then asks from
    // the text's prism without a prism change in between.
    Prepare();
    Entre();
    Repond(std::nullopt, Erreur(401));
    ASSERT_EQ(correcteur->alertes.size(), 1u);
    // Set on the corrector only: a prism change announced to the controller would make it look at
    // the service again and forget the quota.
    correcteur->prisme = Prisme::FiltreCorrLing();
    int const total = service->total;
    CtrlReformulation::DemandeFaite const d = Demande(Phrase(2).debut, Phrase(2).fin);
    ASSERT_NE(d.requete, nullptr);
    EXPECT_EQ(service->total, total) << "the service was asked while its quota is reached";
    std::shared_ptr<Reformulation> const record = d.requete->DonneReformulation();
    // The record carries the text of the quota error already received, so the user sees why
    // without another call to the service.
    ASSERT_TRUE(record->message.has_value());
    EXPECT_FALSE(QString(*record->message).isEmpty());
    VerifieSlots();
}

TEST_F(ReformulationSurDemande, UnePhraseTropLongueEstCoupeeAvecSonIntervalle)
{
    std::u16string longue(1400, u'a');
    longue += u'.';
    Prepare({u"Une courte phrase pour commencer.", longue});
    Entre(Prisme::FiltreCorrLing());
    IntervallePos const p = Phrase(1);
    // The selection ends at 1200, past what can be sent. The interval starts at the start of the
    // sentence, not of the selection, and stops 1000 characters further on.
    CtrlReformulation::DemandeFaite const d = Demande(p.debut + 10, p.debut + 1200);
    ASSERT_NE(d.requete, nullptr);
    EXPECT_EQ(d.requete->DonneIntervalle(), IntervallePos(p.debut, p.debut + CtrlReformulation::kLongueurMaxRequete))
        << "mend: the interval keeps only what is sent";
    std::optional<ServiceScripte::Demande> envoi = service->Prends();
    ASSERT_TRUE(envoi.has_value());
    EXPECT_EQ(envoi->info.texte.Texte(), std::u16string(1000, u'a')) << "mend: no '…' the document does not hold";
    // The request was taken directly with Prends, so Repond could no longer find it; it is
    // answered here to let it end.
    envoi->rappel(PropositionsReformulation{}, std::nullopt, std::nullopt);
    Pas();
}

TEST_F(ReformulationSurDemande, UnEnregistrementRedemandeReprendSaDemandeEnCours)
{
    IntervallePos const p1 = Phrase(1);
    CtrlReformulation::DemandeFaite const d = Demande(p1.debut, p1.fin);
    ASSERT_NE(d.requete, nullptr);
    std::shared_ptr<Reformulation> const record = d.requete->DonneReformulation();
    // Still on its way: the same request.
    EXPECT_EQ(ctrl->DonneElementPourReformulation(record, {}), d.requete);
    // The same unit came back, so asking again for a record that is still waiting costs no second
    // request.
    EXPECT_EQ(service->total, 1);
    // Failed twice (the retry included): asked again, a new request goes.
    Repond(std::nullopt, Erreur(500));
    Repond(std::nullopt, Erreur(500));
    ASSERT_TRUE(record->message.has_value());
    std::shared_ptr<ElementReformulation> const encore = ctrl->DonneElementPourReformulation(record, {});
    ASSERT_NE(encore, nullptr);
    EXPECT_NE(encore, d.requete);
    Pas();
    // The first request, its resend after the first failure, and the new one just asked for.
    EXPECT_EQ(service->total, 3);
    EXPECT_FALSE(record->message.has_value()) << "the old error shown while asked again";
    Repond(std::vector<std::u16string>{u"Merci encore pour votre aide si précieuse."});
    std::vector<std::shared_ptr<Reformulation>> const r = ctrl->DonneResultatsIntervalle(p1.debut, p1.fin);
    ASSERT_EQ(r.size(), 1u) << "the failed record's row stayed beside the answer's";
    EXPECT_FALSE(r[0]->propositions.empty());
    VerifieSlots();
}

// ---- The margin's marks ----

TEST_F(ControleurReformulation, LEtatDesPhrasesPourLaMarge)
{
    Prepare();
    Entre();
    // One sentence rephrased, one with nothing to propose, one failed twice
    // (the retry included); the others not answered yet.
    EXPECT_EQ(Repond(std::vector<std::u16string>{u"Au printemps, le jardin est beau."}), kPhrases[0]);
    // With one slot the sentences go in the order of the text, and the text that Repond returns
    // shows which one got each answer: the states below depend on it.
    EXPECT_EQ(Repond(std::vector<std::u16string>{}), kPhrases[1]);
    EXPECT_EQ(Repond(std::nullopt, Erreur(500)), kPhrases[2]);
    EXPECT_EQ(Repond(std::nullopt, Erreur(500)), kPhrases[2]);
    using E = CtrlReformulation::EtatIntervalle;
    struct Cas {
        char const *nom;
        IntervallePos intervalle;
        E attendu;
    };
    IntervallePos const p0 = correcteur->bornes[0];
    // The fourth sentence is in flight and the fifth is waiting: both read as none, since only an
    // answer gives a sentence its state. A part of a sentence has the state of the whole, and a
    // reversed range or one past the text has none.
    for (Cas const &c : {Cas{"reformulée", p0, E::Reformulay},
                         Cas{"une partie de la reformulée", IntervallePos(p0.debut + 3, p0.debut + 6), E::Reformulay},
                         Cas{"sans proposition", correcteur->bornes[1], E::Vide},
                         Cas{"en échec", correcteur->bornes[2], E::Echouay},
                         Cas{"demandée, sans réponse", correcteur->bornes[3], E::Aucun},
                         Cas{"jamais demandée", correcteur->bornes[4], E::Aucun},
                         Cas{"fin avant le début", IntervallePos(p0.fin, p0.debut), E::Aucun},
                         Cas{"hors du texte", IntervallePos(5000, 5010), E::Aucun}})
        EXPECT_EQ(ctrl->DonneEtatIntervallePos(c.intervalle), c.attendu) << c.nom;

    // A record whose sentence the user edited is not trusted any more.
    ctrl->NoteModificationFenetre(p0.debut + 1, p0.debut + 2, UniChaine(u"x"));
    // The notice of an edit is enough: the corrector's text did not change here, yet the state
    // falls back to none.
    EXPECT_EQ(ctrl->DonneEtatIntervallePos(p0), E::Aucun);

    // The user's own request over two sentences carries its message: the
    // sentence reads as having nothing to propose.
    Prepare();
    Entre(Prisme::FiltreCorrLing());
    // No callback and no Pas: the message is worked out during the call itself, so the state can
    // be read straight after it.
    ctrl->ReformuleSurDemande(11, 3, {}, IntervallePos(correcteur->bornes[3].debut + 2, correcteur->bornes[4].debut + 2),
                              nullptr);
    EXPECT_EQ(ctrl->DonneEtatIntervallePos(correcteur->bornes[4]), E::Vide);
}

// A re-read of the whole text keeps the records whose sentences read the same
// (and drops those whose sentence changed), applied or not: before, every
// record was dropped by every re-read, its proposals asked for again.
TEST_F(ApplicationReformulation, UneRelectureGardeLesPhrasesQuiSeLisentPareil)
{
    struct Cas {
        char const *nom;
        bool appliquer;      // the first record's proposal written first
        bool changeSecond;   // the second sentence changed behind the records
    };
    for (Cas const &c : {Cas{"nothing changed", false, false}, Cas{"the first one applied", true, false},
                         Cas{"the second one changed", false, true}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(Ouvre());
        if (c.appliquer)
            ASSERT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, true));
        if (c.changeSecond) {
            IntervallePos const i = second->DonneIntervalle();
            // Five characters for five, so no position moves, and the controller is not told: only
            // comparing the sentences during the re-read can show the change.
            correcteur->texte.replace(static_cast<std::size_t>(i.debut), 5, u"XXXXX");
        }
        // The two calls go together: the first opens the re-read, during which applies are
        // refused, and the second closes it and checks each record against the text as it now
        // reads.
        ctrl->PrepareRelecture();
        ctrl->Reinitialise();
        EXPECT_TRUE(premier->EstValide());
        EXPECT_NE(vue.DonneElement(premier), nullptr);
        EXPECT_EQ(second->EstValide(), !c.changeSecond);
        EXPECT_EQ(vue.DonneElement(second) != nullptr, !c.changeSecond);
        // The applied one is still taken back.
        if (c.appliquer) {
            // The applied record is compared with the proposal it wrote, not with the original
            // sentence. It keeps its applied state through the re-read, so the original can still
            // be put back.
            EXPECT_TRUE(ctrl->AppliqueReformulation(premier, std::nullopt, false));
            EXPECT_EQ(Extrait(premier->DonneIntervalle()), kPhrases[0]);
        }
    }
}
