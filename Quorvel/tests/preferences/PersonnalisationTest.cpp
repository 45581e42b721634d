/*
 * Runs the personalisation pages without a real window and checks which ones appear, in what order
 * and with which texts. The fixture installs a factory whose window notes each page and answers it
 * at once, so a whole first-run sequence is over when the launching call returns. Test hooks
 * decide which language modules are installed and which languages are still to do; the noted pages
 * live in the fixture and survive the window. Other tests cover the edition number, a missing
 * factory, and the restart request that follows a confirmed sign-out. Hooks, factory and settings
 * must be undone in TearDown because they outlast the controller.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"

using namespace essais_preferences;

namespace {

// One page the window was asked to show, with what it read then.
struct PageVue {
    // -1 marks a record not yet filled; AffichePage sets the real kind before storing it.
    int genre = -1;
    QString titreFenetre;
    QString titrePage;
    QString textePage;
    QString bouton;
    QString etiquette;
    QStringList questions;
};

// The recording window: each page is noted and answered at once; the
// question pages fill their list as the real window does.
class FenetreEnregistreuse : public CtrlPersonnalisation::FenetrePersonnalisationAbs {
public:
    // The page list and the closing flag are references to the fixture's members, so the results
    // stay readable once the window is gone.
    FenetreEnregistreuse(CtrlPersonnalisation &controleur, std::vector<PageVue> &pages, bool &terminee)
        : FenetrePersonnalisationAbs(controleur), pages(pages), terminee(terminee)
    {
    }
    void AffichePage(int genre) override
    {
        // The record is cleared before the questions are filled in, and copied into the list only
        // at the end. The title and button text are held outside the record, so values set before
        // this call are not lost by the reset.
        courante = {};
        courante.genre = genre;
        // The kinds up to this constant are the pages with questions, the language pages among
        // them. Filling the list here reaches AjouteQuestion, which adds to the record being
        // built.
        if (genre <= CtrlPersonnalisation::kPageQuestions)
            AfficheQuestions();
        courante.titreFenetre = titre;
        courante.titrePage = QString(controleur.DonneTitrePage());
        courante.textePage = QString(controleur.DonneTextePage());
        courante.bouton = bouton;
        courante.etiquette = QString(controleur.DonneEtiquetteEtape());
        pages.push_back(courante);
    }
    void AjouteQuestion(QuestionPersonnalisation const &question) override
    {
        courante.questions << QString(question.titre);
    }
    void VideQuestions() override { courante.questions.clear(); }
    void MetsTitre(UniChaine const &texte) override { titre = QString(texte); }
    void MetsTexteBouton(UniChaine const &texte) override { bouton = QString(texte); }
    void Termine() override { terminee = true; }
    // A page was shown and the window not closed since.
    bool EstAffichee() const override { return !pages.empty() && !terminee; }

private:
    std::vector<PageVue> &pages;
    bool &terminee;
    PageVue courante;
    QString titre;
    QString bouton;
};

// The restart requests the sign-out makes.
class ApplicationRelance : public ICApp {
public:
    int OuvrePreferences(Reglage *, int) override { return 0; }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    // Keeps the three arguments as one string: flags 5 with closing true and launching false
    // becomes "5 1 0". Nothing is restarted.
    void DemandeRelance(int drapeaux, bool fermeture, bool lancement) override
    {
        relances << QStringLiteral("%1 %2 %3").arg(drapeaux).arg(int(fermeture)).arg(int(lancement));
    }
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return {}; }
    void VerifiePresenceServiceVorlink() override {}

    QStringList relances;
};

class Personnalisation : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        // The texts are checked in French, with their non-breaking spaces.
        Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada));
        ASSERT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Francais);
        // The context hands out its linguistic settings through a base type. The cast reaches the
        // concrete class, and a null result stops SetUp before the snapshot is taken.
        ling = dynamic_cast<ReglagesLing *>(&ContexteEssais()->DonneReglagesLinguistiques());
        ASSERT_NE(ling, nullptr);
        // Taken before any page can change an answer; TearDown and the sequence tests restore from
        // it.
        instantane = ling->SerialiseEnJSON();
        // The staged modules ask no questions of their own yet: which languages
        // are still to personalise is the test's, the questions the catalogue's.
        CtrlPersonnalisation::MetsTestPersonnalisation([this](eLangue langue) { return !completees.contains(int(langue)); },
                                                       [this](eLangue langue) { completees << int(langue); });
        controleur = std::make_unique<CtrlPersonnalisation>(ContexteEssais());
        // The factory returns a new window and the fixture keeps no pointer to it. The captured
        // references tie the factory to this fixture, which is why TearDown replaces it with an
        // empty one.
        InstalleFabriqueFenetrePersonnalisation([this](CtrlPersonnalisation &c) {
            return new FenetreEnregistreuse(c, pages, terminee);
        });
    }
    void TearDown() override
    {
        // The controller goes first, while the factory, the hooks and the page list it may use are
        // still in place.
        controleur.reset();
        InstalleFabriqueFenetrePersonnalisation({});
        CtrlPersonnalisation::MetsTestModuleInstalle({});
        // The two hooks installed in SetUp capture this fixture. Left installed, they would point
        // to a destroyed object in the next test.
        CtrlPersonnalisation::MetsTestPersonnalisation({}, {});
        StockageReponse::LibereSingletons();
        // The linguistic settings belong to the context and not to this fixture, so the answers
        // given during the test are put back before the base class tears down.
        ling->DeserialiseDeJSON(instantane);
        EssaiPreferences::TearDown();
    }
    QList<int> Genres() const
    {
        QList<int> genres;
        for (PageVue const &page : pages)
            genres << page.genre;
        return genres;
    }

    ReglagesLing *ling = nullptr;
    UniChaine instantane;
    std::unique_ptr<CtrlPersonnalisation> controleur;
    std::vector<PageVue> pages;
    bool terminee = false;
    // Filled by the second hook when a language is done and read by the first, which then reports
    // that language as no longer to personalise.
    QList<int> completees;
};

QString const kEspace = QString(QChar(0x00A0));

TEST_F(Personnalisation, PagesSimplesEtLeurCondition)
{
    struct Cas {
        char const *nom;
        bool nouveautes;
        // True means that the call behaved as the case expects. The disabled integration case
        // negates the result, so one check serves every row.
        std::function<bool(CtrlPersonnalisation &)> prepare;
        int genre; // -1: no page
        QString titre;
        QString bouton;
        QString etiquette;
    };
    std::vector<Cas> const cas = {
        {"welcome", true, [](CtrlPersonnalisation &c) { c.PrepareBienvenue(UniChaine(u"Quorvel")); return true; },
         CtrlPersonnalisation::kPageBienvenue, QStringLiteral("Bienvenue dans Quorvel"), QStringLiteral("Commencer"),
         QString()},
        {"welcome off", false, [](CtrlPersonnalisation &c) { c.PrepareBienvenue(UniChaine(u"Quorvel")); return true; },
         -1, {}, {}, {}},
        {"integration", true, [](CtrlPersonnalisation &c) { return c.PrepareIntegration(UniChaine(u"Quorvel")); },
         CtrlPersonnalisation::kPageIntegration, QStringLiteral("Intégration d’Quorvel à vos logiciels"),
         QStringLiteral("Ouvrir Vorlink"), QStringLiteral("Personnalisation")},
        {"integration off", false,
         [](CtrlPersonnalisation &c) { return !c.PrepareIntegration(UniChaine(u"Quorvel")); }, -1, {}, {}, {}},
        {"completed, even when the news are off", false,
         [](CtrlPersonnalisation &c) { return c.PreparePersonnalisationCompletee(UniChaine(u"Titre")); },
         CtrlPersonnalisation::kPageCompletee, QStringLiteral("Personnalisation complétée"), QStringLiteral("Continuer"),
         QStringLiteral("Personnalisation")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        pages.clear();
        // Decides whether the welcome and integration pages may appear. The completion row
        // switches it off on purpose to show that this page ignores it.
        ReglagesQuorvel::Instance()->MetsAfficherNouveautes(c.nouveautes);
        CtrlPersonnalisation ctrl(ContexteEssais());
        EXPECT_TRUE(c.prepare(ctrl));
        if (c.genre < 0) {
            EXPECT_TRUE(pages.empty());
            continue;
        }
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].genre, c.genre);
        EXPECT_EQ(pages[0].titrePage, c.titre);
        EXPECT_EQ(pages[0].bouton, c.bouton);
        EXPECT_EQ(pages[0].etiquette, c.etiquette);
        // The page text keeps its last two words together.
        QString const texte = pages[0].textePage;
        // Guards the search for the last non-breaking space that follows: an empty text would make
        // those checks meaningless.
        ASSERT_GT(texte.size(), 2);
        EXPECT_EQ(texte.count(QChar(0x00A0)), 1) << texte.toStdString();
        // No ordinary space may follow the non-breaking one. With the count of one above, this
        // places it between the last two words.
        EXPECT_FALSE(texte.mid(texte.lastIndexOf(kEspace)).contains(QLatin1Char(' ')));
    }
}

// The welcome page alone, with no first-run sequence after it: the window it
// left open (behind the corrector) is closed; with no page shown, nothing is.
TEST_F(Personnalisation, FermePagesApresLaSeuleBienvenue)
{
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    // Called before any page exists, to show that closing is harmless then and does not report an
    // end to a window never opened.
    controleur->FermePages();
    EXPECT_FALSE(terminee);
    EXPECT_FALSE(controleur->PageAffichee());
    controleur->PrepareBienvenue(UniChaine(u"Quorvel"));
    ASSERT_EQ(Genres(), QList<int>{CtrlPersonnalisation::kPageBienvenue});
    EXPECT_TRUE(controleur->PageAffichee());
    controleur->FermePages();
    EXPECT_TRUE(terminee);
    EXPECT_FALSE(controleur->PageAffichee());
}

TEST_F(Personnalisation, PageDeLangue)
{
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    // Language 0 and 3: nothing, no step.
    EXPECT_FALSE(controleur->PrepareLangue(eLangue::Invalide, UniChaine(u"T")));
    EXPECT_FALSE(controleur->PrepareLangue(eLangue::Autre, UniChaine(u"T")));
    // Refused languages must not count as steps, or the numbering checked below would start too
    // high.
    EXPECT_EQ(controleur->DonneNombrePages(), 0);
    ASSERT_TRUE(controleur->LangueDisponible(eLangue::Francais));
    ASSERT_TRUE(controleur->LangueDisponible(eLangue::Anglais));

    // The recording window answers at once, so French is already done when English is prepared.
    // The labels must still read 1/2 and 2/2.
    EXPECT_TRUE(controleur->PrepareLangue(eLangue::Francais, UniChaine(u"Fenêtre")));
    EXPECT_TRUE(controleur->PrepareLangue(eLangue::Anglais, UniChaine(u"Fenêtre")));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].genre, CtrlPersonnalisation::kPageLangueFrancais);
    EXPECT_EQ(pages[1].genre, CtrlPersonnalisation::kPageLangueAnglais);
    EXPECT_EQ(pages[0].titrePage, QStringLiteral("Personnalisez votre Quorvel pour le <b>français</b>"));
    // The article changes with the language's name: "le" before a consonant, an elided one before
    // a vowel.
    EXPECT_EQ(pages[1].titrePage, QStringLiteral("Personnalisez votre Quorvel pour l’<b>anglais</b>"));
    // The same total on both pages.
    EXPECT_EQ(pages[0].etiquette, QStringLiteral("Personnalisation (1/2)"));
    EXPECT_EQ(pages[1].etiquette, QStringLiteral("Personnalisation (2/2)"));
    EXPECT_EQ(pages[0].bouton, QStringLiteral("Continuer"));
    EXPECT_EQ(pages[0].titreFenetre, QStringLiteral("Fenêtre"));
    EXPECT_TRUE(pages[0].textePage.endsWith(QStringLiteral("plus") + kEspace + QStringLiteral("avancés.")));
    EXPECT_FALSE(pages[0].questions.isEmpty());
    // Done: the linguistic settings ask no more.
    EXPECT_FALSE(controleur->LangueDisponible(eLangue::Francais));
    EXPECT_FALSE(controleur->LangueDisponible(eLangue::Anglais));
    // Asking again for a finished language returns false and adds no page; the count stays at 2.
    EXPECT_FALSE(controleur->PrepareLangue(eLangue::Francais, UniChaine(u"Fenêtre")));
    EXPECT_EQ(pages.size(), 2u);
}

TEST_F(Personnalisation, SeulModuleAnglais)
{
    CtrlPersonnalisation::MetsTestModuleInstalle([](eLangue langue) { return langue == eLangue::Anglais; });
    // The news are switched off here and the language page is expected all the same, so this
    // setting does not govern it.
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(false);
    EXPECT_FALSE(controleur->LangueDisponible(eLangue::Francais));
    EXPECT_FALSE(controleur->PrepareLangue(eLangue::Francais, UniChaine(u"T")));
    // The uninstalled language adds no step. English is therefore the single one, which removes
    // both the numbers and the language's name from the texts.
    EXPECT_EQ(controleur->DonneNombrePages(), 0);
    EXPECT_TRUE(controleur->PrepareLangue(eLangue::Anglais, UniChaine(u"T")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].titrePage, QStringLiteral("Personnalisez votre Quorvel"));
    // A single step: no numbers.
    EXPECT_EQ(pages[0].etiquette, QStringLiteral("Personnalisation"));
    // On the only step the button saves; with a second language to come, the first page's button
    // continues instead.
    EXPECT_EQ(pages[0].bouton, QStringLiteral("Enregistrer"));
}

// The whole sequence, synchronisation off and on, one and two languages.
TEST_F(Personnalisation, SequenceDuPremierDemarrage)
{
    struct Cas {
        char const *nom;
        bool synchro;
        bool deuxLangues;
        // Pages and labels are compared position by position. The opening synchronisation page
        // bears no number but counts as a step, so two languages after it read 2/3 and 3/3, and a
        // single one 2/2. The integration page is not counted.
        QList<int> genres;
        QStringList etiquettes;
    };
    using C = CtrlPersonnalisation;
    // The interface's language is asked first: French here.
    std::vector<Cas> const cas = {
        {"no synchronisation, two languages", false, true,
         {C::kPageLangueFrancais, C::kPageLangueAnglais, C::kPageIntegration},
         {QStringLiteral("Personnalisation (1/2)"), QStringLiteral("Personnalisation (2/2)"),
          QStringLiteral("Personnalisation")}},
        {"synchronisation, two languages", true, true,
         {C::kPageQuestions, C::kPageLangueFrancais, C::kPageLangueAnglais, C::kPageIntegration},
         {QStringLiteral("Personnalisation"), QStringLiteral("Personnalisation (2/3)"),
          QStringLiteral("Personnalisation (3/3)"), QStringLiteral("Personnalisation")}},
        {"synchronisation, one language", true, false,
         {C::kPageQuestions, C::kPageLangueFrancais, C::kPageIntegration},
         {QStringLiteral("Personnalisation"), QStringLiteral("Personnalisation (2/2)"),
          QStringLiteral("Personnalisation")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Everything a run leaves behind is reset for each row: pages, closing flag, finished
        // languages, answers and the seen mark. Otherwise the second row would find nothing due.
        pages.clear();
        terminee = false;
        completees.clear();
        ling->DeserialiseDeJSON(instantane);
        ReglagesQuorvel::Instance()->MetsPersonnalisationQ12(false);
        ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
        synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(c.synchro);
        CtrlPersonnalisation::MetsTestModuleInstalle(
            [&c](eLangue langue) { return c.deuxLangues || langue == eLangue::Francais; });
        // Created after the hooks and settings of this row are in place, separately from the
        // fixture's controller, so its started state and step count begin afresh.
        CtrlPersonnalisation ctrl(ContexteEssais());
        ASSERT_TRUE(ctrl.PersonnalisationDue());
        // Returns with the whole sequence played, since each page is answered as soon as it is
        // shown. The checks below need no event loop.
        ctrl.LancePersonnalisation();
        EXPECT_EQ(Genres(), c.genres);
        QStringList etiquettes;
        for (PageVue const &page : pages)
            etiquettes << page.etiquette;
        EXPECT_EQ(etiquettes, c.etiquettes);
        EXPECT_TRUE(ctrl.EstDemarre());
        EXPECT_TRUE(terminee);
        // Due before the run and no longer after it: completing the sequence is what sets the mark
        // read at the end of the loop.
        EXPECT_FALSE(ctrl.PersonnalisationDue());
        if (c.synchro) {
            EXPECT_EQ(pages[0].titrePage, QStringLiteral("Synchronisez vos données"));
            EXPECT_FALSE(pages[0].questions.isEmpty());
        }
        EXPECT_TRUE(ReglagesQuorvel::Instance()->DonnePersonnalisationQ12());
    }
}

// With both online services named in the server-selection file, the first
// run opens on the synchronisation page; without the file it does not.
TEST_F(Personnalisation, PageSynchronisationSelonLesServices)
{
    for (bool const configure : {true, false}) {
        SCOPED_TRACE(configure ? "services configured" : "no server-selection file");
        // Rebuilt for each round, so the file written in the first is not carried into the second,
        // which needs it absent.
        InstallationEssai installation;
        if (configure)
            installation.Ecris(R"({"SiteWebCompteBrenmar":"https://127.0.0.1:9","ServiceNuvaris":"https://127.0.0.1:9"})");
        pages.clear();
        terminee = false;
        ling->DeserialiseDeJSON(instantane);
        ReglagesQuorvel::Instance()->MetsPersonnalisationQ12(false);
        CtrlPersonnalisation::MetsTestModuleInstalle([](eLangue langue) { return langue == eLangue::Francais; });
        // Availability is expected to follow the file's presence, and is checked by itself first
        // so that a wrong opening page can be told from a wrong availability.
        EXPECT_EQ(EstSynchroNuvarisDisponible(), configure);
        CtrlPersonnalisation ctrl(ContexteEssais());
        ctrl.LancePersonnalisation();
        ASSERT_FALSE(pages.empty());
        // Comparing with the flag checks both directions: the page must come first when the
        // services are named and must not when they are not.
        EXPECT_EQ(pages[0].genre == CtrlPersonnalisation::kPageQuestions, configure);
        if (configure)
            EXPECT_EQ(pages[0].titrePage, QStringLiteral("Synchronisez vos données"));
    }
}

// Nothing to ask: the completion page, then the integration page.
TEST_F(Personnalisation, SequenceSansQuestions)
{
    // With no module installed there is no language to ask about, and the sequence replaces the
    // language steps with the completion page.
    CtrlPersonnalisation::MetsTestModuleInstalle([](eLangue) { return false; });
    ReglagesQuorvel::Instance()->MetsAfficherNouveautes(true);
    controleur->LancePersonnalisation();
    EXPECT_EQ(Genres(), (QList<int>{CtrlPersonnalisation::kPageCompletee, CtrlPersonnalisation::kPageIntegration}));
    EXPECT_EQ(pages[1].titreFenetre, QStringLiteral("Quorvel"));
}

// Without a window factory: no page, nothing recorded as seen.
TEST_F(Personnalisation, SansFabriqueDeFenetre)
{
    InstalleFabriqueFenetrePersonnalisation({});
    synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(true);
    ReglagesQuorvel::Instance()->MetsPersonnalisationQ12(false);
    controleur->LancePersonnalisation();
    EXPECT_TRUE(pages.empty());
    // The sequence counts as started although no page could be shown. The mark and the due state
    // stay untouched, so it can be offered again.
    EXPECT_TRUE(controleur->EstDemarre());
    EXPECT_FALSE(ReglagesQuorvel::Instance()->DonnePersonnalisationQ12());
    EXPECT_TRUE(controleur->LangueDisponible(eLangue::Francais));
    EXPECT_TRUE(controleur->PersonnalisationDue());
    EXPECT_FALSE(controleur->FenetreDisponible());
    // The what's-new page is due without older settings: the edition is not
    // recorded either.
    PrefsQt::Cree(ContexteEssais());
    // Zero stands for no edition recorded. It must still be 0 after the call, since writing the
    // new number without showing the page would lose that page for good.
    ReglagesQuorvel::Instance()->MetsNumeroEdition(0);
    controleur->PrepareNouvelleEdition(UniChaine());
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonneNumeroEdition(), 0);
}

TEST_F(Personnalisation, QuestionDUnReglageSansEnfants)
{
    Reglage const *sansEnfants = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdSynchroFavoris);
    ASSERT_NE(sansEnfants, nullptr);
    // The test rests on this setting having no children; the assertion stops it if that changes.
    ASSERT_EQ(sansEnfants->NbEnfants(), 0);
    QuestionPersonnalisation const question(*sansEnfants);
    EXPECT_EQ(QString(question.titre), QStringLiteral("Synchronisation des favoris"));
    EXPECT_TRUE(question.texte2.EstVide());
    EXPECT_TRUE(question.texte3.EstVide());
    EXPECT_EQ(question.reponse, nullptr);
    // The selection is still 1 although there is no answer object and both answer texts are empty.
    EXPECT_EQ(question.selection, 1);
}

TEST_F(Personnalisation, NouvelleEdition)
{
    struct Cas {
        char const *nom;
        // A stored number below 12 is raised to 12, and an equal or higher one is kept: 13 stays
        // 13. The page appears only when the number is raised and no older settings exist.
        int stocke;
        bool anciennes;
        int attendu;
        bool nouveautes;
    };
    std::vector<Cas> const cas = {
        {"first start after 11, older settings", 11, true, 12, false},
        {"first start, no older settings", 0, false, 12, true},
        {"already 12", 12, false, 12, false},
        {"a later number", 13, false, 13, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        pages.clear();
        // The preferences are released before the hive file is edited, and created again
        // afterwards so that they start from its new content.
        PrefsQt::LibereInstance();
        {
            QSettings ruche(FichierRucheUtilisateur(), QSettings::IniFormat);
            // Clears what an earlier row wrote. Without this, the older settings of the first row
            // would still be found in the second and suppress its page.
            ruche.remove(GroupeProduit(u"11.0"));
            if (c.anciennes)
                ruche.setValue(GroupeProduit(u"11.0") + QStringLiteral("/Adaptateurs/bibliotheque/x"), 1);
            // Written out before the preferences are created; the enclosing block also ends this
            // object's life first.
            ruche.sync();
        }
        PrefsQt::Cree(ContexteEssais());
        ReglagesQuorvel::Instance()->MetsNumeroEdition(c.stocke);
        controleur->PrepareNouvelleEdition(UniChaine());
        EXPECT_EQ(ReglagesQuorvel::Instance()->DonneNumeroEdition(), c.attendu);
        EXPECT_EQ(Genres(), c.nouveautes ? QList<int>{CtrlPersonnalisation::kPageNouveautes} : QList<int>{});
        // Only the rows that raise the number expect it in the registry as well. The others leave
        // the stored one alone.
        if (c.stocke < 12) {
            PrefsGeneralesQt registre(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLecture);
            EXPECT_EQ(registre.Donne(UniChaine(u"Adaptateurs2/preferences/numeroEditionQuorvel")).toInt(), 12);
        }
    }
}

TEST_F(Personnalisation, ConfirmationDeDeconnexion)
{
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        bool deconnecte;
    };
    std::vector<Cas> const cas = {
        {"restart", DDialogue::kBoutonMaison1, true},
        {"cancel", DDialogue::kBoutonAnnuler, false},
        {"closed", DDialogue::kBoutonAucun, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Local to the round: it collects the restart requests of this answer only, and is
        // destroyed at the end of the iteration.
        ApplicationRelance application;
        ICApp *precedente = ICApp::Instance();
        ICApp::MetsInstance(&application);
        CrochetAlertes crochet(c.reponse);
        // The receiver is owned here and passed on as a plain pointer, so it has to outlive both
        // the request and the events processed after it.
        auto receveur = CtrlPersonnalisation::CreeReceveurDeconnexion();
        CtrlPersonnalisation::DemandeConfirmationDeconnexion(receveur.get(), nullptr);
        // Runs pending events while the recording application is still the instance, so a restart
        // asked for from the event loop is noted too.
        QCoreApplication::processEvents();
        // Put back before the first assertion that can leave the test, as the global pointer would
        // otherwise keep the address of a destroyed local.
        ICApp::MetsInstance(precedente);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &alerte = crochet.Alertes()[0];
        EXPECT_EQ(alerte.message, QStringLiteral("Voulez-vous vraiment vous déconnecter d’Quorvel?"));
        EXPECT_TRUE(alerte.explication.startsWith(QStringLiteral("Quorvel devra être relancé")));
        EXPECT_EQ(alerte.masque, DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler);
        // Escape is tied to cancelling, so dismissing the alert by keyboard does not sign out.
        EXPECT_EQ(alerte.echap, DDialogue::kBoutonAnnuler);
        ASSERT_FALSE(alerte.textes.empty());
        EXPECT_EQ(QString(alerte.textes[0]), QStringLiteral("Relancer Quorvel"));
        // Only the restart button leads to a request, and to exactly one. Cancelling and closing
        // without an answer both leave the list empty.
        EXPECT_EQ(application.relances, c.deconnecte ? QStringList{QStringLiteral("5 1 0")} : QStringList{});
    }
}

} // namespace
