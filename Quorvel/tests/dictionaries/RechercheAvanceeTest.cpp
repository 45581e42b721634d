// The advanced-search work on the staged modules: queries of the catalogue's
// criteria run off the GUI thread (a "contains", a category, a number of
// syllables, "all of" and "one of", no result, anagrams), its default
// options, its states both ways, its page actions with good and damaged
// parameters (the answer reaching the page's receiver as one string literal),
// its labels, and a work destroyed while a query over the whole lexicon runs.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
using Groupe = CritereGroupeRechercheAvancee;
using Op = Groupe::eTypeOperateurLogique;

// The bytes are copied into a std::string, so the result does not depend on what DonneUTF8
// returned and can be kept, compared or streamed.
std::string U8(UniChaine const &texte) { return std::string(texte.DonneUTF8().get()); }

// Stands where the window would: it gives the work the engine's context and notes what the work
// asks of it. Showings are counted, restored states go to the journal and scripts are kept as
// text. The lists grow until a test clears them, so a check on one step has to clear them first.
class Fenetre : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return MoteurCorrecteur::Contexte(); }
    ContextePerso *DonneContextePerso() override { return MoteurCorrecteur::Contexte(); }
    void AfficheOuvrage(CtrlDictionnaires *) override { ++affichages; }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    // The script is only kept, not run; ActionsDeLaPage evaluates the kept text later in a
    // QJSEngine.
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override { scripts << QString(script); }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    int affichages = 0;
    QStringList journal;
    QStringList scripts;
};

// Kept apart from the observer because the work takes ownership of the observer through a
// unique_ptr; a test still reads the counts here.
struct Compteurs {
    int resultats = 0;
    int lancements = 0;
    int criteres = 0;
};

// Holds a reference to the counts, not a copy, so the Compteurs must outlive the work that owns
// this observer. Wherever one is made, the Compteurs is declared before the work.
class Observateur : public CtrlRechercheObserver {
public:
    explicit Observateur(Compteurs &c) : c(c) {}
    void ResultatsModifiays(CtrlRecherche *) override { ++c.resultats; }
    void RechercheLancay(CtrlRecherche *) override { ++c.lancements; }
    void CritereModifiay(CtrlRecherche *) override { ++c.criteres; }
    Compteurs &c;
};

// Builds one criterion the way the catalogue describes it: the description found under the
// identifier creates the object with the context's preferences, then the operator and the expected
// value are set as parameters. The value's type follows the criterion: a text for a word or a
// category, an integer for a number of syllables.
std::shared_ptr<CritereSimpleRechercheAvancee> Simple(UniChaine const &ident, UniChaine const &operateur,
                                                      ValeurRechercheAvancee const &valeur)
{
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    auto critere = PreteDescriptionsCritereCommun(contexte, ident).CreerCritere(contexte.DonnePrefs());
    critere->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
    critere->MetsParametre(kParametreResultatAttendu, valeur);
    return critere;
}

std::shared_ptr<CritereSimpleRechercheAvancee> Mot(UniChaine const &operateur, char16_t const *texte)
{
    return Simple(kCritereMot, operateur, ValeurRechercheAvancee(UniChaine(texte)));
}

// Joins the criteria under a single logical operator, in the order given. An empty list is
// accepted and gives a group without criteria, which DescriptionDUnCritere uses.
std::shared_ptr<CritereRechercheAvancee> Requete(Op op, std::vector<std::shared_ptr<CritereRechercheAvancee>> criteres)
{
    auto groupe = std::make_shared<Groupe>(op);
    for (auto const &c : criteres)
        groupe->AjouteCritere(c);
    return groupe;
}

// Lets the GUI thread take the work's answers until the condition holds (a
// minute at most, for the sanitized build on a busy machine).
template <typename F>
bool Attends(F condition)
{
    QElapsedTimer minuterie;
    minuterie.start();
    while (!condition() && minuterie.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Tested once more after the loop: when the minute runs out the caller gets false, unless the
    // last events have just made the condition true.
    return condition();
}

// Runs a query as the window does and waits for its results.
int Lance(CtrlRecherche &ctrl, Compteurs &c, std::shared_ptr<CritereRechercheAvancee> const &requete)
{
    // Read before the launch, so that the wait below asks for a notification newer than this
    // query. One left by an earlier query on the same work is not enough.
    int const avant = c.resultats;
    ctrl.LanceRechercheAvancee(requete);
    // Launching only marks the work as to be refreshed; this call starts the computation, and must
    // come after the launch.
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_TRUE(Attends([&] { return !ctrl.EstEnCalcul() && !ctrl.EstARafraichir() && c.resultats > avant; }));
    // Used throughout as the number of results: it is 0 for a query that finds nothing, and it is
    // the number shown in the results label.
    return ctrl.DonneNoSelection();
}

// Each test gets a new work showing French, with its own window and counts. The window and the
// counts are declared before the work and TearDown drops the work first, so both are still there
// while it is being destroyed.
class RechercheAvancee : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test's body, so no test runs on an engine
        // that did not load. TearDown still runs, and resetting the empty pointer does nothing.
        ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
        ctrl = std::make_unique<CtrlRecherche>(&fenetre);
        ctrl->MetsOptionAffichage(static_cast<int>(eLangue::Francais));
        // Attached last, so nothing done while the language is set can reach the counts.
        ctrl->MetsObservateur(std::make_unique<Observateur>(compteurs));
    }
    void TearDown() override { ctrl.reset(); }

    Fenetre fenetre;
    Compteurs compteurs;
    std::unique_ptr<CtrlRecherche> ctrl;
};

} // namespace

TEST_F(RechercheAvancee, OptionsParDefautEtCleGardeesAuLancement)
{
    // SetUp has attached the observer and nothing has been launched since, so this one
    // notification comes from the attachment itself. Tests that count from here must start from 1,
    // or from a value read beforehand as Lance does.
    EXPECT_EQ(compteurs.resultats, 1) << "told at once";
    EXPECT_EQ(compteurs.criteres, 1);
    EXPECT_EQ(ctrl->DonneTypeOuvrage(), QorvDefs::kDicoRechercheAvancee);
    EXPECT_FALSE(ctrl->EstDisponible());
    auto const &r = ctrl->DonneOptionsRequete();
    for (auto const &[cle, valeur] : std::vector<std::pair<char16_t const *, uint64_t>>{
             {u"MalgrayAccent", 1},
             {u"SlmtFormeCanonique", 0},
             {u"NbDeCaracteresAAjouterOptionnel", 1},
             {u"NbDeCaracteresAEnleverOptionnel", 1},
             {u"AccepteNonAlpha", 1}}) {
        // DonneValeur gives a pointer, null for an absent key, so it is checked before being read.
        // An option present with the value 0, such as SlmtFormeCanonique, is thus told apart from
        // a missing one.
        ASSERT_NE(r.DonneValeur(UniChaine(cle)), nullptr) << U8(UniChaine(cle));
        EXPECT_EQ(*r.DonneValeur(UniChaine(cle)), valeur) << U8(UniChaine(cle));
    }

    // Launching keeps exactly the sort, the order, the preview and the
    // proper-noun filter, empty when they were absent.
    ctrl->LanceRechercheAvancee(Requete(Op::kEt, {Mot(kOperateurContient, u"chev")}));
    EXPECT_TRUE(ctrl->EstARafraichir());
    auto const &a = ctrl->DonneOptionsAffichage();
    // With four entries in all and each of the four keys below found, no other display option can
    // have survived the launch, not even one set in SetUp.
    EXPECT_EQ(a.Taille(), 4u);
    for (UniChaine const &cle : {kOptionAffichageRATriAppliquay, kOptionAffichageRAOrdreTri,
                                 kOptionAffichageRAMasquerApercu, UniChaine(u"9991")}) {
        ASSERT_NE(a.DonneValeur(cle), nullptr) << U8(cle);
        EXPECT_TRUE(a.DonneValeur(cle)->EstVide()) << U8(cle);
    }
}

// The counts are compared with one another rather than with fixed numbers, so the test does not
// depend on the exact size of the lexicon.
TEST_F(RechercheAvancee, RequetesDuCatalogueSurLeLexique)
{
    // The reference count: the queries below add a condition to this one and must find fewer or
    // more words than it did.
    int const contient = Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev")}));
    EXPECT_GT(contient, 0);
    std::string const page = U8(ctrl->DonneDonneesEtat());
    EXPECT_NE(page.find("cheval"), std::string::npos) << "the page lists the lexicon's words";
    EXPECT_GT(fenetre.affichages, 0);
    EXPECT_GT(compteurs.lancements, 0);
    EXPECT_FALSE(fenetre.scripts.isEmpty());
    EXPECT_TRUE(fenetre.scripts.front().startsWith(QStringLiteral("QuorvelRechercheAvancee.recoisReponse(\"")))
        << "the overlay goes through the page's receiver: " << fenetre.scripts.front().toStdString();

    // A function rather than a shared object, so that the two groups below each own a separate
    // criterion.
    auto const nom = [] {
        return Simple(kCritereCategorieGrammaticale, kOperateurEst, ValeurRechercheAvancee(UniChaine(u"Nom")));
    };
    // Strictly fewer, because some words containing "chev" are not nouns, such as the verb
    // "chevaucher"; still above zero, because "cheval" is one.
    int const tous = Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev"), nom()}));
    EXPECT_GT(tous, 0);
    EXPECT_LT(tous, contient) << "a category narrows \"all of\"";
    // The same two criteria joined by "or" add the nouns without "chev", such as "maison", so the
    // count must exceed the reference.
    int const un = Lance(*ctrl, compteurs, Requete(Op::kOu, {Mot(kOperateurContient, u"chev"), nom()}));
    EXPECT_GT(un, contient) << "\"one of\" widens";

    auto const deux = Simple(kCritereNombreDeSyllabes, kOperateurEstEgalA, ValeurRechercheAvancee(2));
    // Two syllables keep "cheval" and leave out longer words such as "chevalerie", so the count
    // must fall strictly between zero and the reference.
    int const syllabes = Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev"), deux}));
    EXPECT_GT(syllabes, 0);
    EXPECT_LT(syllabes, contient);

    EXPECT_EQ(Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"qxzwq")})), 0);
    // A finished query with no result gets the same label as no work at all, which Etiquettes
    // checks with a null pointer.
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteNbResultats(ctrl.get(), false)), "Aucun résultat");

    // The anagrams of a word.
    EXPECT_GT(Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurAnagramme, u"chien")})), 0);
    // "niche" is made of the same five letters as "chien", so it has to be in the page.
    EXPECT_NE(U8(ctrl->DonneDonneesEtat()).find("niche"), std::string::npos);
}

TEST_F(RechercheAvancee, EtatsDansLesDeuxSens)
{
    Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev")}));
    // CreeEtat hands over a raw pointer that is given back through Libere, not delete. The deleter
    // makes that call even when an ASSERT leaves the test early.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> etat(ctrl->CreeEtat(), [](EtatAbstrait *e) { e->Libere(); });
    auto const *recherche = dynamic_cast<EtatRecherche const *>(etat.get());
    ASSERT_NE(recherche, nullptr);
    ASSERT_NE(recherche->Requete, nullptr);
    EXPECT_NE(U8(recherche->ChaineMot).find("chev"), std::string::npos) << U8(recherche->ChaineMot);

    // Shown, then shown again: the second time the page shown stays and the
    // results are made again behind it.
    ctrl->RetablisEtat(etat.get());
    EXPECT_TRUE(ctrl->EstARafraichir()) << "the state's query is the minimal one";
    ctrl->RafraichisSiNecessaire();
    EXPECT_TRUE(Attends([&] { return !ctrl->EstARafraichir() && !ctrl->EstEnCalcul(); }));
    // Taken once the refresh is over, so it describes the page now shown. Restoring it therefore
    // has nothing to refresh, unlike the first state.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> montre(ctrl->CreeEtat(), [](EtatAbstrait *e) { e->Libere(); });
    int const resultats = compteurs.resultats;
    ctrl->RetablisEtat(montre.get());
    EXPECT_FALSE(ctrl->EstARafraichir());
    // The observer is told exactly once, before RetablisEtat returns, although no refresh is asked
    // for.
    EXPECT_EQ(compteurs.resultats, resultats + 1);
    // Both restorations go through the window, including the one that keeps the page shown.
    EXPECT_EQ(fenetre.journal, (QStringList{QStringLiteral("Retablis"), QStringLiteral("Retablis")}));
    // Waits for the results being made again, so that the count compared further down is not read
    // in the middle of that work.
    ctrl->AttendsFiles();

    // Through its text into another work, which runs it.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> relu(
        CreeEtatDepuisXml(*MoteurCorrecteur::Contexte(), etat->DonneXml()), [](EtatAbstrait *e) {
            if (e)
                e->Libere();
        });
    // The cast checks that the XML gave back a search state and not merely some state; it also
    // fails on null.
    ASSERT_NE(dynamic_cast<EtatRecherche *>(relu.get()), nullptr);
    Fenetre autreFenetre;
    Compteurs autres;
    CtrlRecherche autre(&autreFenetre);
    autre.MetsOptionAffichage(static_cast<int>(eLangue::Francais));
    autre.MetsObservateur(std::make_unique<Observateur>(autres));
    autre.RetablisEtat(relu.get());
    EXPECT_TRUE(autre.EstARafraichir());
    autre.RafraichisSiNecessaire();
    EXPECT_TRUE(Attends([&] { return !autre.EstARafraichir() && !autre.EstEnCalcul(); }));
    // Two works, one fed by the live state and one by its XML, find the same number of words: the
    // criteria and the options that affect the count came through the text.
    EXPECT_EQ(autre.DonneNoSelection(), ctrl->DonneNoSelection());

    // A state of another class is ignored.
    EtatMotInconnu inconnu;
    // The journal still holds the two restorations above; without clearing it, the empty journal
    // expected below would prove nothing.
    fenetre.journal.clear();
    ctrl->RetablisEtat(&inconnu);
    EXPECT_TRUE(fenetre.journal.isEmpty());

    // Links: without a query none; the lowest language bit names the language.
    EXPECT_EQ(ctrl->CreeEtatPourLien({{"action", "x"}}), nullptr);
    auto options = ctrl->DonneOptionsRequete();
    CtrlRecherche::TableOptionsAffichage affichage;
    // A language's bit is 1 shifted by its number: French is 1 and has bit 2, English is 2 and has
    // bit 4. So 4 gives language 2, 6 is 2 + 4 and gives the lower one, 1, and 0 names no language
    // and gives 0.
    for (auto const &[bits, langue] : {std::pair{uint64_t{4}, 2}, {uint64_t{0}, 0}, {uint64_t{6}, 1}}) {
        options[UniChaine(u"BitsLanguesActives")] = bits;
        // The options are serialised into the same text as the criteria, so the link needs no
        // separate language parameter.
        UniChaine const texte = Requete(Op::kEt, {Mot(kOperateurContient, u"chev")})
                                    ->SerialiseDansChaineAvecOptions(options, affichage);
        EtatAbstrait *pourLien = ctrl->CreeEtatPourLien({{"criteres", to_string(texte)}});
        ASSERT_NE(pourLien, nullptr);
        EXPECT_EQ(static_cast<int>(pourLien->OptionRecherche.Langue), langue) << bits;
        EXPECT_NE(dynamic_cast<EtatRecherche *>(pourLien)->Requete, nullptr);
        pourLien->Libere();
    }
    EtatAbstrait *abime = ctrl->CreeEtatPourLien({{"criteres", "%%|\\"}});
    ASSERT_NE(abime, nullptr) << "damaged text gives a state without query, never an exception";
    abime->Libere();
}

TEST_F(RechercheAvancee, ActionsDeLaPage)
{
    // Notes what the work asks of the application; its journal is read at the end of the test, for
    // the personal dictionary and for the language switch.
    AppliEnregistreuse appli;
    Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev")}));
    // 1,048,576 characters without any "=" or "&", so no action can be read from them.
    std::string const megaoctet(1 << 20, 'x');
    // The two expectations are separate: attendu is what the action returns, script says whether
    // the page receives something. Parameters that cannot be used give false, while a well-formed
    // request for an unknown action or key is taken (true) and sends nothing.
    // kActionExecuterJavaScript carries its parameters packed in one "parametresAction" text, and
    // kActionJavaScriptMajDynamique has them flat.
    struct Cas {
        char const *nom;
        TypeAction action;
        ParametresLien parametres;
        bool attendu;
        bool script;
    } const cas[] = {
        {"js_sans_parametres", kActionExecuterJavaScript, {}, false, false},
        {"js_sans_action", kActionExecuterJavaScript, {{"parametresAction", "cle=1"}}, false, false},
        {"js_pourri", kActionExecuterJavaScript, {{"parametresAction", "%%%&&&==="}}, false, false},
        {"js_enorme", kActionExecuterJavaScript, {{"parametresAction", megaoctet}}, false, false},
        {"plat_sans_action", kActionJavaScriptMajDynamique, {{"type", "1"}}, false, false},
        {"plat_action_inconnue", kActionJavaScriptMajDynamique, {{"actionJavaScript", "detruire"}}, true, false},
        {"plat_tri", kActionJavaScriptMajDynamique,
         {{"actionJavaScript", "changementTri"}, {"type", "alphabétique"}, {"ordre", "decroissant"}}, true, true},
        {"forme_parametres_page", kActionExecuterJavaScript,
         {{"parametresAction", "actionJavaScript=changementPage&pages=1"}}, true, true},
        {"case_cle_inconnue", kActionJavaScriptMajDynamique,
         {{"actionJavaScript", "caseACocher"}, {"cle", "Inconnue"}, {"valeur", "vrai"}}, true, false},
        {"langue_pas_nombre", kActionChangeLangue, {{"langue", "fr"}}, false, false},
        {"langue_sans_langue", kActionChangeLangue, {{"langue", "77"}}, true, false},
        {"apercu_sans_valeur", kActionApercu, {}, false, false},
        {"dico_perso_sans_langue", kActionAjouterAuDicoPerso, {{"chaine", "chevalin"}}, false, false},
    };
    for (Cas const &c : cas) {
        // Each case must be judged on its own scripts, not on those of the first query or of the
        // case before.
        fenetre.scripts.clear();
        EXPECT_EQ(ctrl->ExecuterActionQorvdico(c.action, c.parametres), c.attendu) << c.nom;
        ctrl->AttendsFiles();
        // An answer reaches the window only while the GUI thread handles its events. Where no
        // script is expected the condition holds at once and nothing is waited for.
        Attends([&] { return !c.script || !fenetre.scripts.isEmpty(); });
        EXPECT_EQ(!fenetre.scripts.isEmpty(), c.script) << c.nom;
        for (QString const &s : fenetre.scripts) {
            EXPECT_TRUE(s.startsWith(QStringLiteral("QuorvelRechercheAvancee.recoisReponse(\""))) << c.nom;
            EXPECT_TRUE(s.endsWith(QStringLiteral("\");"))) << c.nom;
            // Run as the page runs it: the receiver gets the engine's whole
            // text, apostrophes, quotes and line breaks of the words included.
            QJSEngine moteur;
            // A receiver in place of the page's one, which only keeps its argument. The variable
            // starts as null, so a script that never calls it can be told from one that passes a
            // text.
            moteur.evaluate(QStringLiteral("var recu = null; var QuorvelRechercheAvancee = "
                                           "{ recoisReponse: function (t) { recu = t; return true; } };"));
            QJSValue const resultat = moteur.evaluate(s);
            EXPECT_FALSE(resultat.isError()) << c.nom << ": " << resultat.toString().toStdString();
            // Anything but a string, including the initial null, becomes an empty text, so the
            // check that follows catches both a receiver not called and a wrong type.
            QJSValue const lu = moteur.evaluate(QStringLiteral("typeof recu === 'string' ? recu : ''"));
            EXPECT_FALSE(lu.toString().isEmpty()) << c.nom;
            // The loading overlay is announced by a plain text that is not JSON. Every other
            // answer must parse as JSON and name its action.
            if (!lu.toString().startsWith(QStringLiteral("ajoute_overlay_chargement"))) {
                QJSValue const action = moteur.evaluate(QStringLiteral("JSON.parse(recu).nomAction"));
                EXPECT_TRUE(action.isString()) << c.nom << ": " << lu.toString().left(200).toStdString();
            }
        }
    }
    // The case with this key returned true, yet the key must not have been added to the options,
    // where it would go along with later queries.
    EXPECT_FALSE(ctrl->DonneOptionsRequete().Contient(UniChaine(u"Inconnue")));

    // A box of the request options runs the query again.
    int const lancements = compteurs.lancements;
    // "faux" is stored as 0. The query is launched again within the call, exactly once, so the
    // count can be checked without waiting.
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(
        kActionJavaScriptMajDynamique,
        {{"actionJavaScript", "caseACocher"}, {"cle", "MalgrayAccent"}, {"valeur", "faux"}}));
    EXPECT_EQ(*ctrl->DonneOptionsRequete().DonneValeur(UniChaine(u"MalgrayAccent")), 0u);
    EXPECT_EQ(compteurs.lancements, lancements + 1);
    // Lets the relaunched query finish before the preview and the other actions are tried.
    Attends([&] { return !ctrl->EstEnCalcul(); });

    // The preview switch writes its option and the preference.
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionApercu, {{"masquer", "true"}}));
    EXPECT_EQ(U8(*ctrl->DonneOptionsAffichage().DonneValeur(kOptionAffichageRAMasquerApercu)), "1");
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionApercu, {{"masquer", "false"}}));
    // Showing the preview again removes the key instead of storing a "0", so presence matters as
    // well as value.
    EXPECT_FALSE(ctrl->DonneOptionsAffichage().Contient(kOptionAffichageRAMasquerApercu));

    // The same action without "langue" is refused in the table above; here 1 stands for French.
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionAjouterAuDicoPerso, {{"chaine", "chevalin"}, {"langue", "1"}}));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("AjouteMotsDansDicoPerso"))) << appli.Journal().join('\n').toStdString();

    // The language switch shows the same query searched in English.
    appli.ViderJournal();
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionChangeLangue, {{"langue", "2"}}));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("AfficheEtatDictionnaires"))) << appli.Journal().join('\n').toStdString();
}

TEST_F(RechercheAvancee, Etiquettes)
{
    // Zero and negative numbers give an empty label, 1 the singular with its article, and from 2
    // on the plural without it.
    struct Cas {
        int criteres;
        char const *attendu;
    } const cas[] = {{0, ""}, {-3, ""}, {1, "le critère suivant :"}, {2, "critères suivants :"}, {9, "critères suivants :"}};
    for (Cas const &c : cas)
        EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteCriteres(c.criteres)), c.attendu) << c.criteres;
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteNbResultats(nullptr, false)), "Aucun résultat");
    // The flag alone changes the label: without a work, false gives the "no result" phrase and
    // true the bare plural, with no number.
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteNbResultats(nullptr, true)), "résultats");
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteObtenusAvec(nullptr, false, false, eLangue::Francais)), "obtenu avec");
    // With both flags set the label gains the language's name and the plural; with neither, the
    // language passed does not show.
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteObtenusAvec(nullptr, true, true, eLangue::Francais)),
              "français obtenus avec");

    Lance(*ctrl, compteurs, Requete(Op::kEt, {Mot(kOperateurContient, u"chev")}));
    int const n = ctrl->DonneNoSelection();
    // The label expected below is a plural, so it needs at least two results.
    ASSERT_GT(n, 1);
    // The number is formatted by the library's own function, so the test does not fix the
    // separator between thousands.
    EXPECT_EQ(U8(CtrlRecherche::DonneEtiquetteNbResultats(ctrl.get(), false)),
              U8(UniChaine::DonneNombreFormatay(DLocale(), n)) + " résultats");
    // Searching backwards from position 0 can only match at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(U8(ctrl->DonneCritereEntreGuillemets()).rfind("« ", 0), 0u);
    EXPECT_NE(U8(ctrl->DonneCritereEntreGuillemets()).find("chev"), std::string::npos);
    EXPECT_FALSE(ctrl->DonneTitreResultats().EstVide());
}

// The phrase of a criterion ends with a blank and its searched text, which
// the propositions list's launcher cuts off.
TEST_F(RechercheAvancee, DescriptionDUnCritere)
{
    // Each phrase must begin with debut and end with a blank followed by texte: for "chev" the
    // ending is " chev". With an empty text the blank alone must remain. A group is described by
    // its first criterion, hence "tion" and not "x".
    struct Cas {
        char const *nom;
        std::shared_ptr<CritereRechercheAvancee> critere;
        char const *texte;
        char const *debut;
    } const cas[] = {
        {"contient", Mot(kOperateurContient, u"chev"), "chev", "Mot contient"},
        {"commence", Mot(kOperateurCommencePar, u"l’eau"), "l’eau", "Mot commence par"},
        {"dans_un_groupe", Requete(Op::kOu, {Mot(kOperateurContient, u"tion"), Mot(kOperateurContient, u"x")}), "tion",
         "Mot contient"},
        {"texte_vide", Mot(kOperateurContient, u""), "", "Mot contient"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::string const phrase = U8(ctrl->DonneDescriptionCritere(c.critere));
        std::string const fin = std::string(" ") + c.texte;
        // Without this check a phrase shorter than its ending would make the unsigned subtraction
        // below wrap around, and substr would throw.
        ASSERT_GE(phrase.size(), fin.size());
        EXPECT_EQ(phrase.substr(phrase.size() - fin.size()), fin) << phrase;
        EXPECT_EQ(phrase.rfind(c.debut, 0), 0u) << phrase;
    }
    EXPECT_TRUE(ctrl->DonneDescriptionCritere(nullptr).EstVide());
    // A group without criteria has no first criterion to describe and gives an empty phrase, as a
    // null one does.
    EXPECT_TRUE(ctrl->DonneDescriptionCritere(Requete(Op::kEt, {})).EstVide());
    // The work gets its context from its window; with none, even a valid criterion gives an empty
    // phrase.
    CtrlRecherche sansFenetre(nullptr);
    EXPECT_TRUE(sansFenetre.DonneDescriptionCritere(Mot(kOperateurContient, u"a")).EstVide());
}

// A search shown from a state (the history, the criteria menu), then edited
// and switched to English and back: the French page comes back with the
// French results, not the English ones (the table kept the first state's
// language, so the French state looked like the page already shown).
TEST_F(RechercheAvancee, AllerRetourDeLangueApresUnEtat)
{
    // Does not ask for a new notification as Lance does: a state that matches the page already
    // shown may need no refresh, and the wait then ends at once.
    auto const montre = [&](EtatAbstrait *e) {
        ctrl->RetablisEtat(e);
        ctrl->RafraichisSiNecessaire();
        EXPECT_TRUE(Attends([&] { return !ctrl->EstARafraichir() && !ctrl->EstEnCalcul(); }));
    };
    auto const bits = [](eLangue l) { return l == eLangue::Francais ? uint64_t{2} : uint64_t{4}; };
    // The same round trip is made twice, once from a plain query and once after a restored state,
    // so a failure in the second round alone points to what the state left behind.
    for (bool const depuisUnEtat : {false, true}) {
        SCOPED_TRACE(depuisUnEtat ? "from a state" : "from a query");
        // A new work for each round, so the second does not inherit the language and options left
        // by the first.
        ctrl = std::make_unique<CtrlRecherche>(&fenetre);
        ctrl->MetsOptionAffichage(static_cast<int>(eLangue::Francais));
        ctrl->MetsObservateur(std::make_unique<Observateur>(compteurs));
        if (depuisUnEtat) {
            EtatRecherche depart;
            depart.MetsCritere(Requete(Op::kEt, {Mot(kOperateurCorrespond, u"maison")}));
            // The language is held in two places, the search option and the bits of the request;
            // both are set so that they agree.
            depart.OptionRecherche.Langue = eLangue::Francais;
            depart.OptionsRequete[UniChaine(u"BitsLanguesActives")] = bits(eLangue::Francais);
            montre(&depart);
        }
        // The edited search, different from the one in the starting state; its count is what the
        // return to French must give back.
        int const francais = Lance(*ctrl, compteurs, Requete(Op::kOu, {Mot(kOperateurContient, u"chev"),
                                                                       Mot(kOperateurContient, u"tion")}));
        ASSERT_GT(francais, 0);
        int anglais = 0;
        for (eLangue const l : {eLangue::Anglais, eLangue::Francais}) {
            ctrl->MetsOptionAffichage(static_cast<int>(l));
            std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> e(ctrl->CreeEtat(), [](EtatAbstrait *x) { x->Libere(); });
            auto *const r = dynamic_cast<EtatRecherche *>(e.get());
            ASSERT_NE(r, nullptr);
            // The state comes from the current query, so only its language changes: the bits
            // decide which words are searched, and Langue must follow them.
            r->OptionsRequete[UniChaine(u"BitsLanguesActives")] = bits(l);
            r->OptionRecherche.Langue = l;
            montre(e.get());
            if (l == eLangue::Anglais)
                anglais = ctrl->DonneNoSelection();
        }
        // Makes the next check meaningful: if both languages gave the same count, English results
        // left under the French page would go unnoticed.
        EXPECT_NE(anglais, francais);
        EXPECT_EQ(ctrl->DonneNoSelection(), francais);
        // Waits for the work's queues before the next round replaces it.
        ctrl->AttendsFiles();
    }
}

TEST_F(RechercheAvancee, InterruptionEtDestructionEnPleinCalcul)
{
    // The user stops a long query: what it found stays shown.
    ctrl->LanceRechercheAvancee(Requete(Op::kEt, {Mot(kOperateurContient, u"e")}));
    ctrl->RafraichisSiNecessaire();
    // Called straight after the start, without handling events in between, so the query over a
    // very common letter is unlikely to be over.
    ctrl->InterromptRechercheParUtilisateur();
    // The interruption leaves its mark in the display options at once, before the computation has
    // actually stopped.
    EXPECT_TRUE(ctrl->DonneOptionsAffichage().Contient(kOptionAffichageRechercheInterrompue));
    EXPECT_TRUE(Attends([&] { return !ctrl->EstEnCalcul(); }));
    QCoreApplication::processEvents();

    // A work destroyed while a query over the whole lexicon runs: nothing of
    // it reaches the window afterwards.
    for (int i = 0; i < 3; ++i) {
        // The window and the counts are declared outside the inner block, so they outlive the work
        // and can still be read after its destruction.
        Fenetre autreFenetre;
        Compteurs autres;
        {
            CtrlRecherche ephemere(&autreFenetre);
            ephemere.MetsOptionAffichage(static_cast<int>(eLangue::Francais));
            ephemere.MetsObservateur(std::make_unique<Observateur>(autres));
            ephemere.LanceRechercheAvancee(Requete(Op::kOu, {Mot(kOperateurContient, u"e"), Mot(kOperateurContient, u"a")}));
            ephemere.RafraichisSiNecessaire();
            // Waits of 0, 5 and 10 milliseconds make the destruction fall at different moments of
            // the computation.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
        }
        // Read after the destruction: showings made before it are allowed, and only later ones
        // would be wrong.
        int const affichages = autreFenetre.affichages;
        for (int j = 0; j < 10; ++j)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The rounds of events above would have delivered any answer still posted, so an unchanged
        // count means none reached the window.
        EXPECT_EQ(autreFenetre.affichages, affichages);
    }
}
