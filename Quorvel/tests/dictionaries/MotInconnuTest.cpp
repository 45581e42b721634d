// The unknown-word page on the staged modules: the page of a text no
// dictionary knows and of a multi-word text, its availability by word and
// mode, its title kinds, a quick search honoured once, its states both ways,
// and its page actions (good, missing and damaged parameters), the page's
// dynamic answer going to the page's receiver as one string literal.

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlMotInconnu.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

std::string U8(UniChaine const &texte)
{
    // The string copies the bytes before the temporary that DonneUTF8 returns is destroyed at the
    // end of the statement. Keeping the bare pointer instead would leave it dangling.
    return std::string(texte.DonneUTF8().get());
}

// A window that shows nothing and records what the controller asks of it. Page calls go to journal
// and scripts to their own list, so a test can compare the whole journal exactly, order included,
// without script text in between.
class Fenetre : public IFenOuvrages {
public:
    ContextePerso const *DonneContextePerso() const override { return MoteurCorrecteur::Contexte(); }
    ContextePerso *DonneContextePerso() override { return MoteurCorrecteur::Contexte(); }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override { scripts << QString(script); }
    // Answers that the link was not handled and records nothing, so an action's result in these
    // tests never owes anything to the window.
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }
    QStringList journal;
    QStringList scripts;
};

// Counts notifications into an int that belongs to the test. The controller takes the observer
// over through a unique_ptr, so the reference is how the test still reads the count afterwards.
class Observateur : public CtrlMotInconnuObserver {
public:
    explicit Observateur(int &compte) : compte(compte) {}
    void MotInconnuMisAJour(CtrlMotInconnu *) override { ++compte; }
    int &compte;
};

// A neutral word whose type answer is 2, which the tests use as a multi-word word. Clone is
// overridden along with it so that a copy made through the interface keeps that type.
class MotMultimot : public fixture::MotResultatNeutre {
public:
    typeMotRes DonneTypeMot() const override { return static_cast<typeMotRes>(2); }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotMultimot(*this); }
};

// Lets work queued on the event loop run. Five passes give an event posted by another event its
// turn, and the 10 ms limit on each keeps the wait short. With nothing pending it returns at once.
void Traite()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(MotInconnu, LaPageDUnTexteInconnuEtDUnTexteMultimot)
{
    // A fatal check: everything below uses the engine's context, so the test stops here when the
    // engine did not load.
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    Fenetre fenetre;
    CtrlMotInconnu ctrl(&fenetre);
    ctrl.MetsOptionAffichage(1);
    int notifications = 0;
    // The count is followed step by step from here: 1 on attaching, 2 when a text is taken, 3 when
    // the page is built. A refresh with nothing to do adds none.
    ctrl.MetsObservateur(std::make_unique<Observateur>(notifications));
    EXPECT_EQ(notifications, 1) << "told at once";
    EXPECT_EQ(ctrl.DonneTypeOuvrage(), QorvDefs::kDicoMotInconnu);
    EXPECT_EQ(ctrl.DonneGenreOuvrage(), 1);
    EXPECT_EQ(ctrl.DonneGenreTemporaire(), 1);

    // The word is null, so the page rests on the text alone. Taking the text notifies the
    // observer, but the page is built by the first RafraichisSiNecessaire, whose result tells
    // whether it had anything to build.
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglubiquement"));
    EXPECT_EQ(notifications, 2);
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_FALSE(ctrl.RafraichisSiNecessaire()) << "built once";
    ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
    EXPECT_EQ(notifications, 3);
    EXPECT_FALSE(ctrl.DonneDonneesEtat().EstVide());
    // Comparing the whole list requires one Prepare followed by one Affiche. A second build, or a
    // display before the preparation, would fail here.
    EXPECT_EQ(fenetre.journal, (QStringList{QStringLiteral("Prepare"), QStringLiteral("Affiche")}));
    EXPECT_TRUE(ctrl.DonneGenerateur()->EstSlmtMotInconnu());
    EXPECT_TRUE(ctrl.EstDisponible());
    EXPECT_EQ(U8(ctrl.DonneTitrePage(UniChaine(), false)), "Mot inconnu");
    EXPECT_EQ(U8(ctrl.DonneTexteEntreGuillemets()), "« zorglubiquement »");

    // A text the dictionaries find words in: the page counts them.
    ctrl.PrendsMot(nullptr, UniChaine(u"maison de campagne"));
    // Taking another text makes the built page stale, so the refresh returns true again on the
    // same controller.
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
    EXPECT_FALSE(ctrl.DonneGenerateur()->EstSlmtMotInconnu());
    EXPECT_FALSE(ctrl.EstDisponible());
    // The equality alone would also hold with both sides at 0, so the next check requires at least
    // one result.
    EXPECT_EQ(ctrl.DonneNoSelection(), ctrl.DonneGenerateur()->Cardinalitay());
    EXPECT_GT(ctrl.DonneNoSelection(), 0);
    EXPECT_EQ(U8(ctrl.DonneTitrePage(UniChaine(), false)), "Résultats multimots (1)");
}

TEST(MotInconnu, DisponibiliteEtRechercheEclairUneSeuleFois)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    Fenetre fenetre;
    CtrlMotInconnu ctrl(&fenetre);
    ctrl.MetsOptionAffichage(1);
    // A multi-word word is never offered, even when the page finds nothing.
    MotMultimot multimot;
    // The controller gets the address of a local, so the word stays the test's and must not be
    // deleted by its receiver. The text is as unknown as the one below, which is available with a
    // null word: the word's type makes the difference.
    ctrl.PrendsMot(&multimot, UniChaine(u"zorglub zorglub"));
    ctrl.RafraichisSiNecessaire();
    EXPECT_FALSE(ctrl.EstDisponible());
    // Near-words mode is not offered either.
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    EXPECT_TRUE(ctrl.EstDisponible());
    // The mode is the only thing changed between the two availability checks, and the text stays
    // the same.
    ctrl.MetsMotsProches(true);
    EXPECT_FALSE(ctrl.EstDisponible());

    // A quick search is asked for one build only.
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    // The request is made after the text is taken and serves the next build. The same text is then
    // taken and built again without a new request, and the flag is read only after that second
    // build.
    ctrl.MetsDemandeRechercheEclair(true);
    ctrl.RafraichisSiNecessaire();
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    ctrl.RafraichisSiNecessaire();
    EXPECT_FALSE(ctrl.EstRechercheEclair());
    // A restored quick-search state asks for one again, once.
    EtatMotInconnu eclair;
    // Only the flag and the text in Chaines[0] are filled. The state is a local that RetablisEtat
    // reads through a pointer, so it remains the test's to destroy.
    eclair.OptionRecherche.RechercheEclair = true;
    eclair.Chaines[0] = UniChaine(u"zorglub");
    ctrl.RetablisEtat(&eclair);
    // The restored request is visible before any build. The refresh that follows uses it up, as it
    // does for one made by MetsDemandeRechercheEclair.
    EXPECT_TRUE(ctrl.EstRechercheEclair());
    ctrl.RafraichisSiNecessaire();
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    ctrl.RafraichisSiNecessaire();
    EXPECT_FALSE(ctrl.EstRechercheEclair());
}

TEST(MotInconnu, LEtatGardeLeTexteEtLaPage)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    Fenetre fenetre;
    CtrlMotInconnu ctrl(&fenetre);
    ctrl.MetsOptionAffichage(1);
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    ctrl.RafraichisSiNecessaire();
    // A state is given back through Libere rather than delete, hence the custom deleter. The
    // lambda captures nothing, so it converts to the plain function pointer in the type.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> etat(ctrl.CreeEtat(), [](EtatAbstrait *e) { e->Libere(); });
    auto const *inconnu = dynamic_cast<EtatMotInconnu const *>(etat.get());
    ASSERT_NE(inconnu, nullptr);
    EXPECT_EQ(inconnu->TypeDictionnaire, QorvDefs::kDicoMotInconnu);
    EXPECT_EQ(U8(inconnu->Chaines[0]), "zorglub");
    // Chaines[0] holds the typed text and Chaines[1] the data of the built page, which is why the
    // page is refreshed before the state is created.
    EXPECT_EQ(U8(inconnu->Chaines[1]), U8(ctrl.DonneDonneesEtat()));
    EXPECT_TRUE(inconnu->OptionRecherche.ChangementLangue);

    // Through its text and back into another controller.
    std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> relu(
        CreeEtatDepuisXml(*MoteurCorrecteur::Contexte(), etat->DonneXml()), [](EtatAbstrait *e) {
            if (e)
                e->Libere();
        });
    // The cast gives null both for a text that could not be read and for a state of another class,
    // so this one check covers both before relu is dereferenced.
    ASSERT_NE(dynamic_cast<EtatMotInconnu *>(relu.get()), nullptr);
    // Set after the reading back, so it says nothing about the XML. It is what makes the restored
    // controller report near-words mode below.
    relu->OptionRecherche.TousLesResultats = true;
    Fenetre autreFenetre;
    CtrlMotInconnu autre(&autreFenetre);
    autre.RetablisEtat(relu.get());
    EXPECT_EQ(U8(autre.DonneTexteSaisi()), "zorglub");
    EXPECT_EQ(U8(autre.DonneDonneesEtat()), U8(ctrl.DonneDonneesEtat()));
    EXPECT_TRUE(autre.DonneMotsProches());
    // Restoring goes through the window's RetablisEtat alone. No Prepare or Affiche appears,
    // although the controller already holds the same page data as the first one.
    EXPECT_EQ(autreFenetre.journal, QStringList{QStringLiteral("Retablis")});
}

TEST(MotInconnu, LesActionsDeLaPage)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    Fenetre fenetre;
    CtrlMotInconnu ctrl(&fenetre);
    ctrl.MetsOptionAffichage(1);
    ctrl.PrendsMot(nullptr, UniChaine(u"maison de campagne"));
    ctrl.RafraichisSiNecessaire();
    ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
    // 1 << 20 is 1,048,576 characters, a parameter far larger than a page link would carry. It
    // must be refused like any other text without an action.
    std::string const megaoctet(1 << 20, 'x');
    struct Cas {
        char const *nom;
        TypeAction action;
        ParametresLien parametres;
        // The expected return value, which means handled rather than changed something. A language
        // of 77 is a number and counts as handled, while "anglais", an empty value and a missing
        // parameter are refused.
        bool attendu;
    } const cas[] = {
        {"js_sans_parametres", kActionExecuterJavaScript, {}, false},
        {"js_parametres_sans_action", kActionExecuterJavaScript, {{"parametresAction", "cle=1&valeur=2"}}, false},
        {"js_parametres_pourris", kActionExecuterJavaScript, {{"parametresAction", "%%%&&&==="}}, false},
        {"js_parametres_enormes", kActionExecuterJavaScript, {{"parametresAction", megaoctet}}, false},
        {"maj_sans_action", kActionJavaScriptMajDynamique, {{"type", "1"}}, false},
        {"maj_tri", kActionJavaScriptMajDynamique, {{"actionJavaScript", "changementTri"}, {"type", "0"}, {"ordre", "1"}},
         true},
        {"js_forme_parametres", kActionExecuterJavaScript,
         {{"parametresAction", "actionJavaScript=changementTri&type=0&ordre=2"}}, true},
        {"langue_absente", kActionChangeLangue, {}, false},
        {"langue_pas_un_nombre", kActionChangeLangue, {{"langue", "anglais"}}, false},
        {"langue_vide", kActionChangeLangue, {{"langue", ""}}, false},
        {"langue_courante", kActionChangeLangue, {{"langue", "1"}}, true},
        {"langue_inconnue", kActionChangeLangue, {{"langue", "77"}}, true},
        {"apercu_absent", kActionApercu, {}, false},
        {"apercu_faux", kActionApercu, {{"masquer", "false"}}, true},
        {"dico_perso_sans_langue", kActionAjouterAuDicoPerso, {{"chaine", "zorglub"}}, false},
        {"dico_perso_langue_pourrie", kActionAjouterAuDicoPerso, {{"chaine", "zorglub"}, {"langue", "x1"}}, false},
        {"dico_perso", kActionAjouterAuDicoPerso, {{"chaine", "zorglub"}, {"langue", "1"}}, true},
        {"inconnue", static_cast<TypeAction>(32), {}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one window and one controller, so the scripts of the previous case must
        // go before this one's are counted.
        fenetre.scripts.clear();
        EXPECT_EQ(ctrl.ExecuterActionQorvdico(c.action, c.parametres), c.attendu);
        // The answer to the page is queued rather than sent during the action, so the events must
        // run before the scripts are looked at.
        Traite();
        if (c.attendu && (c.action == kActionExecuterJavaScript || c.action == kActionJavaScriptMajDynamique)) {
            ASSERT_EQ(fenetre.scripts.size(), 1);
            QString const &script = fenetre.scripts.front();
            EXPECT_TRUE(script.startsWith(QStringLiteral("QuorvelMultiMots.recoisReponse(\""))) << script.left(60).toStdString();
            EXPECT_TRUE(script.endsWith(QStringLiteral("\");")));
            // One literal: no unescaped quote or line break inside it.
            QString const interieur = script.mid(32, script.size() - 32 - 3);
            // The scanned text starts at 32, the length of the opening up to and including its
            // quote, and leaves out the 3 closing characters. A line break written as a backslash
            // and a letter passes; a raw one fails.
            for (qsizetype i = 0; i < interieur.size(); ++i) {
                if (interieur[i] == u'\n' || interieur[i] == u'\r')
                    ADD_FAILURE() << "line break in the literal";
                // A quote is accepted when a backslash stands just before it. At index 0 there is
                // no character before it, so that case is tested first and the read at i - 1 stays
                // in range.
                if (interieur[i] == u'"' && (i == 0 || interieur[i - 1] != u'\\'))
                    ADD_FAILURE() << "unescaped quote at " << i;
            }
        } else {
            // Refused actions send nothing, and neither do the handled language, preview and
            // personal dictionary actions.
            EXPECT_TRUE(fenetre.scripts.isEmpty());
        }
    }
    EXPECT_FALSE(ctrl.DonneMasquerApercu());
    // A page script queued for a controller destroyed meanwhile does nothing.
    {
        auto passager = std::make_unique<CtrlMotInconnu>(&fenetre);
        passager->MetsOptionAffichage(1);
        passager->PrendsMot(nullptr, UniChaine(u"maison de campagne"));
        passager->RafraichisSiNecessaire();
        fenetre.scripts.clear();
        // The action reports success while its answer is still waiting in the queue. The
        // controller is destroyed before the events run, but the window lives on, so a late
        // delivery would show up in its scripts.
        EXPECT_TRUE(passager->ExecuterActionQorvdico(
            kActionJavaScriptMajDynamique, {{"actionJavaScript", "changementTri"}, {"type", "0"}, {"ordre", "1"}}));
        passager.reset();
        Traite();
        EXPECT_TRUE(fenetre.scripts.isEmpty());
    }
}

TEST(MotInconnu, LeChangementDeLangueMontreLeMemeTexteEnAnglais)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    AppliEnregistreuse appli;
    Fenetre fenetre;
    CtrlMotInconnu ctrl(&fenetre);
    ctrl.MetsOptionAffichage(1);
    ctrl.PrendsMot(nullptr, UniChaine(u"zorglub"));
    ctrl.RafraichisSiNecessaire();
    // Drops whatever the setup recorded, so that the empty journal below speaks for the language
    // link alone.
    appli.ViderJournal();
    // The display language: nothing shown, the link still handled.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionChangeLangue, {{"langue", "1"}}));
    EXPECT_TRUE(appli.Journal().isEmpty()) << appli.Journal().join(u'\n').toStdString();
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionChangeLangue, {{"langue", "2"}}));
    // (the application then shows the modules window until the dictionaries window exists)
    ASSERT_FALSE(appli.Journal().isEmpty());
    // Only the first entry is compared, so whatever the application does after being asked to show
    // the state does not matter. The entry carries the same text as the current page.
    EXPECT_EQ(appli.Journal().front(), QStringLiteral("AfficheEtatDictionnaires \"zorglub\" 15 0"));
    // Adding the text to a personal dictionary goes to the application.
    appli.ViderJournal();
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionAjouterAuDicoPerso, {{"chaine", "zorglub"}, {"langue", "1"}}));
    // One link gives one entry, in which the two parameters arrive joined as the text and its
    // language number.
    ASSERT_EQ(appli.Journal().size(), 1);
    EXPECT_EQ(appli.Journal().front(), QStringLiteral("AjouteMotsDansDicoPerso [\"zorglub\"/1]"));
}
