#include <gtest/gtest.h>

#include <thread>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "SoutienAlertes.h"

#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DAlerteEphemere.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/composites/DDialogueProgressionInfinie.h"
#include "libguikit/composites/StockageReponse.h"

using namespace DDialogue;
using namespace soutien_alertes;

namespace {

DAlerteInfo Alerte(int type, char16_t const *message = u"Un message")
{
    return DAlerteInfo(static_cast<DAlerteInfo::eTypeDialogue>(type), message, u"Une explication", u"");
}

int FenetresVisibles()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

class Alertes : public ::testing::Test {
protected:
    void SetUp() override
    {
        StockageReponse::ReinitialiseToutLeStockeur(StockeurNePlusMAviser);
        Silence(false);
        VideJournaux();
        visiblesAvant = FenetresVisibles();
    }
    void TearDown() override
    {
        Silence(false);
        for (DMessageBox *b : BoitesVisibles())
            b->close();
        SupprimeDiffere();
        delete DAlerteEphemere::Courante();
    }
    int visiblesAvant = 0;
};

// --- Admission ----------------------------------------------------------------

TEST_F(Alertes, RefusedRequestsShowNothingAndAnswerNothing)
{
    CrochetAlertes crochet(kBoutonOui);
    ReceveurEnregistreur receveur;
    struct Cas {
        char const *nom;
        std::function<eBoutons()> appel;
    };
    std::vector<Cas> const cas = {
        {"empty message, synchronous", [] { return DAlerte(nullptr, Alerte(1, u"")); }},
        {"empty message, five texts",
         [] { return DAlerte(nullptr, Alerte(1, u""), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon); }},
        {"empty message, native centring", [] { return DAlerteCentrageNatif(Alerte(3, u"")); }},
        {"empty message, remembered",
         [] {
             return DAlerteRappel(nullptr, Alerte(1, u""), StockeurNePlusMAviser, UniChaine(u"k"), kBoutonOui,
                                  kBoutonOui, kBoutonOui);
         }},
        {"empty message, receiver",
         [&] {
             DAlerte(nullptr, &receveur, Alerte(1, u""));
             return kBoutonAucun;
         }},
        {"synchronous transient", [] { return DAlerte(nullptr, Alerte(5)); }},
        {"synchronous wait", [] { return DAlerteCentrageNatif(Alerte(7)); }},
        {"synchronous wait, window-modal",
         [] {
             return DAlerteRappelSynchroneEtModalAFenetre(nullptr, Alerte(7), StockeurParDefaut, UniChaine(),
                                                          kBoutonOk, kBoutonOk, kBoutonOk);
         }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.appel(), kBoutonAucun);
    }
    EXPECT_TRUE(crochet.Alertes().empty());
    EXPECT_TRUE(receveur.reponses.empty());
    EXPECT_EQ(DAlerteEphemere::Courante(), nullptr);
    EXPECT_EQ(FenetresVisibles(), visiblesAvant);
}

TEST_F(Alertes, CallbackOverloadsShowAnEmptyMessage)
{
    CrochetAlertes crochet(kBoutonOk);
    std::vector<eBoutons> reponses;
    DAlerte(nullptr, Alerte(2, u""), kBoutonOk, kBoutonOk, kBoutonOk, [&](eBoutons const &b) { reponses.push_back(b); });
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(crochet.Alertes()[0].message.isEmpty());
    EXPECT_TRUE(Attends([&] { return !reponses.empty(); }));
    EXPECT_EQ(reponses, std::vector<eBoutons>{kBoutonOk});
}

TEST_F(Alertes, OtherThreadsAreRefusedAndCallbacksDropped)
{
    CrochetAlertes crochet(kBoutonOui);
    eBoutons synchrone = kBoutonOui;
    bool rappele = false;
    std::thread autre([&] {
        synchrone = DAlerte(nullptr, Alerte(1));
        DAlerte(nullptr, Alerte(1), kBoutonOk, kBoutonOk, kBoutonOk, [&](eBoutons const &) { rappele = true; });
        DAlerteRappel(nullptr, Alerte(1), StockeurNePlusMAviser, UniChaine(u"k"), kBoutonOk, kBoutonOk, kBoutonOk,
                      [&](eBoutons const &) { rappele = true; });
    });
    autre.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(synchrone, kBoutonAucun);
    EXPECT_FALSE(rappele);
    EXPECT_TRUE(crochet.Alertes().empty());
}

// --- Presentation by kind -------------------------------------------------------

TEST_F(Alertes, KindsChooseThePresentation)
{
    CentreFictif centre(false);
    struct Cas {
        int type;
        AlerteInterceptee::ePresentation presentation;
    };
    std::vector<Cas> const cas = {
        {0, AlerteInterceptee::kBoite},  {1, AlerteInterceptee::kBoite},     {2, AlerteInterceptee::kBoite},
        {3, AlerteInterceptee::kBoite},  {4, AlerteInterceptee::kBoite},     {5, AlerteInterceptee::kEphemere},
        {6, AlerteInterceptee::kBoite},  {7, AlerteInterceptee::kAttente},   {8, AlerteInterceptee::kBoite},
        {42, AlerteInterceptee::kBoite}, {-1, AlerteInterceptee::kBoite},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        CrochetAlertes crochet(kBoutonOk);
        int appels = 0;
        DAlerte(nullptr, Alerte(c.type), kBoutonOk, kBoutonOk, kBoutonOk, [&](eBoutons const &) { ++appels; });
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].presentation, c.presentation);
        QCoreApplication::processEvents();
        SupprimeDiffere();
        // Transient and wait alerts never answer.
        bool const sansReponse = c.type == 5 || c.type == 7;
        EXPECT_EQ(appels, sansReponse ? 0 : 1);
    }
    centre->disponible = true;
    EcrisEntreeBureau(QStringLiteral("quorvel.desktop"));
    CrochetAlertes crochet(kBoutonOk);
    DAlerte(nullptr, Alerte(6), kBoutonOk, kBoutonOk, kBoutonOk, [](eBoutons const &) {});
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].presentation, AlerteInterceptee::kNotification);
}

TEST_F(Alertes, RealTransientAndWaitAlertsAppearWithoutAnswer)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    DAlerte(&parent, Alerte(5), kBoutonOk, kBoutonOk, kBoutonOk, [](eBoutons const &) { FAIL(); });
    ASSERT_NE(DAlerteEphemere::Courante(), nullptr);
    EXPECT_TRUE(DAlerteEphemere::Courante()->isVisible());
    ReceveurEnregistreur receveur;
    DAlerte(&parent, &receveur, Alerte(7));
    QPointer<DDialogueProgressionInfinie> attente = parent.findChild<DDialogueProgressionInfinie *>();
    ASSERT_TRUE(attente);
    EXPECT_TRUE(attente->isVisible());
    EXPECT_TRUE(attente->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(attente->PreteTexte()->text(), QStringLiteral("Un message"));
    EXPECT_EQ(attente->PreteTexteSecondaire()->text(), QStringLiteral("Une explication"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(receveur.reponses.empty());
    // Silent mode shows neither.
    delete DAlerteEphemere::Courante();
    delete attente;
    Silence(true);
    DAlerte(&parent, Alerte(5), kBoutonOk, kBoutonOk, kBoutonOk, [](eBoutons const &) {});
    DAlerte(&parent, &receveur, Alerte(7));
    EXPECT_EQ(DAlerteEphemere::Courante(), nullptr);
    EXPECT_EQ(parent.findChild<DDialogueProgressionInfinie *>(), nullptr);
}

// --- Silent mode, memory, journals ------------------------------------------------

TEST_F(Alertes, SilentModeAnswersTheDefaultButtonWithoutAnyBox)
{
    Silence(true);
    struct Cas {
        char const *nom;
        int masque;
        eBoutons defaut;
        eBoutons attendu;
    };
    for (Cas const &c : {Cas{"default yes", kBoutonOui | kBoutonNon, kBoutonOui, kBoutonOui},
                         Cas{"default no", kBoutonOui | kBoutonNon, kBoutonNon, kBoutonNon},
                         Cas{"default matches no button", kBoutonOui | kBoutonNon, kBoutonAide, kBoutonAucun},
                         Cas{"no button", 0, kBoutonOk, kBoutonAucun}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DAlerte(nullptr, Alerte(1), c.masque, c.defaut, kBoutonNon), c.attendu);
        std::vector<eBoutons> asynchrones;
        DAlerte(nullptr, Alerte(1), c.masque, c.defaut, kBoutonNon,
                [&](eBoutons const &b) { asynchrones.push_back(b); });
        // Handed over from the event loop, not during the call.
        EXPECT_TRUE(asynchrones.empty());
        EXPECT_TRUE(Attends([&] { return !asynchrones.empty(); }));
        EXPECT_EQ(asynchrones, std::vector<eBoutons>{c.attendu});
    }
    EXPECT_EQ(FenetresVisibles(), visiblesAvant);
    QString const journal = JournalSilencieux();
    EXPECT_EQ(journal.count(QStringLiteral("Réponse=Oui\t")), 2) << journal.toStdString();
    EXPECT_EQ(journal.count(QStringLiteral("Réponse=Non\t")), 2);
    EXPECT_TRUE(journal.contains(QStringLiteral("Un message")));
    QString const boite = BoiteNoire();
    EXPECT_TRUE(boite.contains(QStringLiteral("Dialogue silencieux. Réponse=Oui\t"))) << boite.toStdString();
    EXPECT_TRUE(boite.contains(QStringLiteral("Dialogue asynchrone silencieux. Réponse=Non\t")));
}

TEST_F(Alertes, TickedBoxIsRememberedAndAnsweredWithoutShowing)
{
    UniChaine const cle(u"{1D3F}");
    int const masque = kBoutonOui | kBoutonNon;
    Clique(kBoutonOui, true);
    EXPECT_EQ(DAlerteRappel(nullptr, Alerte(1), StockeurNePlusMAviser, cle, masque, kBoutonOui, kBoutonNon),
              kBoutonOui);
    SupprimeDiffere();
    EXPECT_TRUE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, cle));
    EXPECT_EQ(StockageReponse::Instance(StockeurNePlusMAviser, cle)->DonneReponseEnregistree(), kBoutonOui);
    EXPECT_TRUE(BoiteNoire().contains(QStringLiteral("Dialogue modal. Réponse=Oui\t")));

    // Remembered: no box, synchronous and asynchronous, journaled as silent.
    VideJournaux();
    EXPECT_EQ(DAlerteRappel(nullptr, Alerte(1), StockeurNePlusMAviser, cle, masque, kBoutonNon, kBoutonNon),
              kBoutonOui);
    std::vector<eBoutons> plusTard;
    DAlerteRappel(nullptr, Alerte(1), StockeurNePlusMAviser, cle, masque, kBoutonNon, kBoutonNon,
                  [&](eBoutons const &b) { plusTard.push_back(b); });
    EXPECT_TRUE(Attends([&] { return !plusTard.empty(); }));
    EXPECT_EQ(plusTard, std::vector<eBoutons>{kBoutonOui});
    EXPECT_EQ(FenetresVisibles(), visiblesAvant);
    EXPECT_EQ(JournalSilencieux().count(QStringLiteral("TypeDeStockeur: StockeurNePlusMAviser\tGUID: {1D3F}\t")), 2);
    EXPECT_TRUE(BoiteNoire().contains(QStringLiteral("Dialogue déjà répondu. Réponse=Oui\t")));
    EXPECT_TRUE(BoiteNoire().contains(QStringLiteral("Dialogue asynchrone déjà répondu. Réponse=Oui\t")));

    DAlerteOublieToutesLesReponses(StockeurNePlusMAviser);
    EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, cle));
}

TEST_F(Alertes, UntickedOrRefusedAnswersAreNotRemembered)
{
    UniChaine const cle(u"{R}");
    struct Cas {
        char const *nom;
        eBoutons clique;
        bool coche;
    };
    for (Cas const &c : {Cas{"unticked yes", kBoutonOui, false}, Cas{"ticked cancel", kBoutonAnnuler, true},
                         Cas{"ticked escape (no)", kBoutonNon, true}}) {
        SCOPED_TRACE(c.nom);
        Clique(c.clique, c.coche);
        EXPECT_EQ(DAlerteRappel(nullptr, Alerte(1), StockeurNePlusMAviser, cle,
                                kBoutonOui | kBoutonNon | kBoutonAnnuler, kBoutonOui, kBoutonNon),
                  c.clique);
        SupprimeDiffere();
        EXPECT_FALSE(DAlerteRappelDejaCochay(StockeurNePlusMAviser, cle));
    }
}

TEST_F(Alertes, OwnButtonsAndEmptyCustomTexts)
{
    std::vector<int> nombres;
    QuandBoiteVisible([&](DMessageBox *boite) {
        nombres.push_back(static_cast<int>(boite->buttons().size()));
        Bouton(boite, kBoutonMaison1)->click();
    });
    EXPECT_EQ(DAlerte(nullptr, Alerte(3), kBoutonMaison1 | kBoutonMaison2, kBoutonMaison1, kBoutonMaison1,
                      UniChaine(u"Seul")),
              kBoutonMaison1);
    EXPECT_EQ(nombres, std::vector<int>{1});
}

// --- Modality, receivers ---------------------------------------------------------

TEST_F(Alertes, ModalityByOverload)
{
    QWidget parent;
    parent.show();
    ReceveurEnregistreur receveur;
    struct Cas {
        char const *nom;
        std::function<void()> appel;
        Qt::WindowModality attendue;
    };
    std::vector<Cas> const cas = {
        {"DAlerte, waits", [&] { DAlerte(&parent, Alerte(1)); }, Qt::WindowModal},
        {"native centring, waits", [&] { DAlerteCentrageNatif(Alerte(1)); }, Qt::ApplicationModal},
        {"remembered, waits",
         [&] {
             DAlerteRappel(&parent, Alerte(1), StockeurNePlusMAviser, UniChaine(u"m"), kBoutonOk, kBoutonOk,
                           kBoutonOk);
         },
         Qt::ApplicationModal},
        {"remembered, window-modal",
         [&] {
             DAlerteRappelSynchroneEtModalAFenetre(&parent, Alerte(1), StockeurNePlusMAviser, UniChaine(u"m"),
                                                   kBoutonOk, kBoutonOk, kBoutonOk);
         },
         Qt::WindowModal},
        {"callback", [&] { DAlerte(&parent, Alerte(1), kBoutonOk, kBoutonOk, kBoutonOk, [](eBoutons const &) {}); },
         Qt::WindowModal},
        {"receiver with parent", [&] { DAlerte(&parent, &receveur, Alerte(1)); }, Qt::WindowModal},
        {"receiver without parent", [&] { DAlerte(nullptr, &receveur, Alerte(1)); }, Qt::NonModal},
        {"native receiver", [&] { DAlerteCentrageNatif(&receveur, Alerte(1)); }, Qt::NonModal},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Qt::WindowModality vue = Qt::NonModal;
        bool vu = false;
        QuandBoiteVisible([&](DMessageBox *boite) {
            vu = true;
            vue = boite->windowModality();
            Bouton(boite, kBoutonOk)->click();
        });
        c.appel();
        EXPECT_TRUE(Attends([&] { return vu; }));
        EXPECT_EQ(vue, c.attendue);
        SupprimeDiffere();
    }
    // Each receiver box answered once, with the receiver's message identifier.
    EXPECT_EQ(receveur.reponses.size(), 3u);
    for (auto const &[id, reponse] : receveur.reponses) {
        EXPECT_EQ(id, -1);
        EXPECT_EQ(reponse, kBoutonOk);
    }
}

TEST_F(Alertes, ReceiverGetsItsMessageIdentifierAndNativeEscapeIsNone)
{
    ReceveurEnregistreur receveur;
    receveur.MetsIdMessage(31);
    CrochetAlertes crochet(kBoutonNon);
    DAlerte(nullptr, &receveur, Alerte(1), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon);
    DAlerteCentrageNatif(&receveur, Alerte(1));
    EXPECT_TRUE(Attends([&] { return receveur.reponses.size() == 2; }));
    EXPECT_EQ(receveur.reponses[0], std::make_pair(31, kBoutonNon));
    ASSERT_EQ(crochet.Alertes().size(), 2u);
    EXPECT_EQ(crochet.Alertes()[1].echap, kBoutonAucun);
    EXPECT_EQ(crochet.Alertes()[1].masque, static_cast<int>(kBoutonOk));
}

TEST_F(Alertes, TheHookRecordsWhatWouldBeShownAndMemoryActsBeforeIt)
{
    CrochetAlertes crochet([](AlerteInterceptee const &a) {
        return CrochetAlertes::Reponse{a.masque & kBoutonNon ? kBoutonNon : kBoutonOk, true};
    });
    UniChaine const cle(u"{H}");
    EXPECT_EQ(DAlerteRappel(nullptr, Alerte(3), StockeurNePlusMAviser, cle, kBoutonOui | kBoutonNon, kBoutonOui,
                            kBoutonAnnuler, UniChaine(u"t1")),
              kBoutonNon);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    AlerteInterceptee const &a = crochet.Alertes()[0];
    EXPECT_EQ(a.type, 3);
    EXPECT_EQ(a.message, QStringLiteral("Un message"));
    EXPECT_EQ(a.defaut, kBoutonOui);
    EXPECT_EQ(a.echap, kBoutonAnnuler);
    EXPECT_TRUE(a.avecCaseACocher);
    EXPECT_TRUE(a.synchrone);
    EXPECT_EQ(QString(a.textes.at(0)), QStringLiteral("t1"));
    // The hook ticked the box: the next call is answered from memory.
    EXPECT_EQ(DAlerteRappel(nullptr, Alerte(3), StockeurNePlusMAviser, cle, kBoutonOui | kBoutonNon, kBoutonOui,
                            kBoutonAnnuler),
              kBoutonNon);
    EXPECT_EQ(crochet.Alertes().size(), 1u);
    // Silent mode acts before the hook too.
    Silence(true);
    EXPECT_EQ(DAlerte(nullptr, Alerte(1), kBoutonOk | kBoutonAnnuler, kBoutonAnnuler, kBoutonOk), kBoutonAnnuler);
    EXPECT_EQ(crochet.Alertes().size(), 1u);
}

// --- Notifications through the alerts ------------------------------------------------

TEST_F(Alertes, RefusedNotificationFallsBackToABoxThatWaits)
{
    CentreFictif centre;
    centre->refuse = true;
    EcrisEntreeBureau(QStringLiteral("quorvel.desktop"));
    DAlerteNotification::MetsRaccourci({UniChaine(u"quorvel"), UniChaine(), UniChaine(u"quorvel.desktop"),
                                        UniChaine(), UniChaine()});
    Clique(kBoutonNon);
    EXPECT_EQ(DAlerte(nullptr, Alerte(6), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon), kBoutonNon);
    EXPECT_EQ(centre->montres.size(), 1u);
    // No centre at all: the same.
    centre->disponible = false;
    Clique(kBoutonOui);
    EXPECT_EQ(DAlerte(nullptr, Alerte(6), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon), kBoutonOui);
    EXPECT_EQ(centre->montres.size(), 1u);
    DAlerteNotification::MetsRaccourci({});
}

TEST_F(Alertes, ANotificationsAnswerReachesTheReceiver)
{
    CentreFictif centre;
    EcrisEntreeBureau(QStringLiteral("quorvel.desktop"));
    DAlerteNotification::MetsRaccourci({UniChaine(u"quorvel"), UniChaine(), UniChaine(u"quorvel.desktop"),
                                        UniChaine(), UniChaine()});
    ReceveurEnregistreur receveur;
    receveur.MetsIdMessage(5);
    DAlerte(nullptr, &receveur, Alerte(6), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon);
    ASSERT_EQ(centre->montres.size(), 1u);
    EXPECT_EQ(FenetresVisibles(), visiblesAvant);
    // A synchronous caller whose notification is up gets no answer at once.
    EXPECT_EQ(DAlerte(nullptr, Alerte(6), kBoutonOui | kBoutonNon, kBoutonOui, kBoutonNon), kBoutonAucun);
    emit centre->SignalAction(7, QStringLiteral("kBoutonNon"));
    EXPECT_TRUE(Attends([&] { return !receveur.reponses.empty(); }));
    EXPECT_EQ(receveur.reponses, (std::vector<std::pair<int, eBoutons>>{{5, kBoutonNon}}));
    emit centre->SignalFermee(8, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(DDialogueNotification::NombreEnAttente(), 0);
    DAlerteNotification::MetsRaccourci({});
}

TEST(InitQApplication, LeavesAnExistingApplicationAlone)
{
    QCoreApplication *avant = QCoreApplication::instance();
    InitQApplication();
    EXPECT_EQ(QCoreApplication::instance(), avant);
}

} // namespace
