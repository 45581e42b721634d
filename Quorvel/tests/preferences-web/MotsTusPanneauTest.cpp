// The silenced-words panel on the real engine: a French and an English
// sentence are corrected on the staged modules, a repeated word of each is
// silenced in the engine's user profile, which the hidden-alerts document of
// the tests hands to the panel, and the panel lists them, renders the first one's alert with the
// real tooltip sheet in the real viewer, gives a removed word back on saving,
// keeps both on cancelling, and reloads itself when the document announces a
// change.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItem>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/preferences-window/FenPreferences_Ignores.h"
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/personal/Profil.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// A silenced word whose alert is known, for the rendering of a second row
// through the real tooltip sheet and viewer.
class MotTuAvecAlerte : public MotIgnore {
public:
    MotTuAvecAlerte(UniChaine m, UniChaine c, UniChaine a) : mot(std::move(m)), categ(std::move(c)), alerte(std::move(a)) {}
    UniChaine DonneAlerte(ContextePerso const &) const override { return alerte; }
    UniChaine DonneChaineCateg() const override { return categ; }
    UniChaine DonneChaineMot() const override { return mot; }
    UniChaine DonneClePrimaireMot() const override { return UniChaine(); }
    UniChaine DonneClePrimaireMotFlexion() const override { return UniChaine(); }
    UniChaine DonneFragmentEncoday() const override { return UniChaine(); }

private:
    UniChaine mot;
    UniChaine categ;
    UniChaine alerte;
};

// A hidden-alerts document that lists fixed words and records the saves.
class DocumentFixe : public IProxyProfil {
public:
    DocumentFixe() { MetsAlertesMasqueesPourEssais(this); }
    ~DocumentFixe() override { MetsAlertesMasqueesPourEssais(nullptr); }
    void DonneLesMotsTus(std::vector<MotIgnore const *> &liste) const override
    {
        for (MotTuAvecAlerte const &m : mots)
            liste.push_back(&m);
    }
    bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &liste) override
    {
        enregistres = liste;
        return true;
    }
    bool AjouteMotsTus(MotsTexte const &, CtrlCorr *) override { return false; }
    bool EnleveMotsTus(MotsTexte const &, CtrlCorr *) override { return false; }
    bool FichierExiste() const override { return true; }

    std::vector<MotTuAvecAlerte> mots;
    std::vector<MotIgnore const *> enregistres;
};

// Keeps every analysed sentence's result.
class ClientResultats : public ClientCorr {
public:
    void FinPhrase(Phrase *, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        std::lock_guard<std::mutex> const verrou(mutex);
        resultats.push_back(resultat);
    }
    std::mutex mutex;
    std::vector<std::shared_ptr<ResAnalyse>> resultats;
};

// A text corrected by the engine; the word information of a token by its text.
class TexteCorrige {
public:
    explicit TexteCorrige(std::u16string const &texte)
    {
        moteur.reset(CtrlCorr::CreeInstance(*MoteurCorrecteur::Contexte(), &client, eLangue::Invalide, nullptr));
        TexteACorriger aCorriger;
        aCorriger.Zones.emplace_back(nbk::ChaineN(std::u16string_view(texte)));
        moteur->PrendsTexteACorriger(aCorriger, phrases);
        moteur->AnalyseEtAttendsFin(0);
    }
    ~TexteCorrige() { moteur.reset(); }

    InfoMot const *Mot(UniChaine const &graphie)
    {
        InfoMot const *trouve = nullptr;
        for (std::shared_ptr<ResAnalyse> const &resultat : client.resultats)
            resultat->PourChaqueInfoMotArbreCourant([&](uint64_t, bool, int premier, int, int, InfoMot *info) {
                if (trouve == nullptr && info != nullptr && resultat->DonneGraphie(premier) == graphie)
                    trouve = info;
            });
        return trouve;
    }

    ClientResultats client;
    std::unique_ptr<CtrlCorr> moteur;
    CtrlCorr::Phrases phrases;
};

class PanneauMotsTus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
        Profil &profil = Contexte().DonneProfil();
        profil.ListeMotsTusModifiee({});
        fenetre = std::make_unique<QWidget>();
        new QVBoxLayout(fenetre.get());
        fenetre->resize(1100, 420);
    }
    void TearDown() override
    {
        fenetre.reset();
        document.reset();
        if (listeAlertes) {
            Contexte().DonneAlertesPerso().SupprimeDico(listeAlertes);
            listeAlertes.reset();
        }
        Contexte().DonneProfil().ListeMotsTusModifiee({});
    }

    static ContextePerso &Contexte() { return *MoteurCorrecteur::Contexte(); }

    // "dort" of a French sentence and "sleeps" of an English one, each
    // repeated, silenced as the corrector silences a word of the text: the
    // word the analysis read there, which the profile may silence, kept by
    // its entry of the staged lexicon.
    void TaisDeuxMots()
    {
        for (auto const &[texte, mot] : {std::pair<std::u16string, UniChaine>{u"Le chat dort dort sur le tapis.", UniChaine(u"dort")},
                                         {u"The cat sleeps sleeps on the mat.", UniChaine(u"sleeps")}}) {
            TexteCorrige corrige(texte);
            InfoMot const *info = corrige.Mot(mot);
            ASSERT_NE(info, nullptr) << QString(mot).toStdString();
            Profil &profil = Contexte().DonneProfil();
            ASSERT_TRUE(profil.PeutTaireLeMot(info)) << QString(mot).toStdString();
            ASSERT_TRUE(profil.AjouteMotsTus(Profil::MotsTexte{info}, corrige.moteur.get()));
            EXPECT_TRUE(profil.EstTu(info));
        }
    }

    // A personal alert on the word a silenced word's fragment designates, in
    // a list of its own that the fixture removes.
    void AjouteAlertePerso(MotIgnore const &tu, char16_t const *explication)
    {
        std::unique_ptr<InterfaceRovavo> const lexiques(InterfaceRovavo::CreeInstance(Contexte()));
        ASSERT_NE(lexiques, nullptr);
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            lexiques->MotResultatAvecFragmentEncoday(tu.DonneFragmentEncoday(), nullptr, true, false));
        ASSERT_NE(mot, nullptr);
        AlertesPerso &alertes = Contexte().DonneAlertesPerso();
        if (!listeAlertes) {
            static std::string vide = R"({"Version":100,"Nom":"Essai","GUID":"7d3f0c1e-5b6a-4e2f-9a41-0c8b2d9e6f13","Alertes":[]})";
            listeAlertes = std::make_shared<DicoAlertesPerso>(
                Contexte(), std::make_shared<nbk::TamponMemoire>(vide.data(), vide.size(), false),
                std::make_shared<nbk::TamponMemoire>(256, false), UniChaine(u"Essai"), true, false);
            UniChaine erreur;
            ASSERT_EQ(alertes.AjouteDico(listeAlertes, erreur, true), listeAlertes) << QString(erreur).toStdString();
        }
        auto alerte = AlertePerso::CreeAlertePerso();
        alerte->MetsIdUnique(explication);
        alerte->MetsType(kTypeAlertePersoVerification);
        alerte->MetsDeclencheur(mot.get(), u"", 0);
        alerte->MetsAttributsCasse(kCasseAlertePersoIgnoree);
        alerte->MetsTitre(Contexte(), u"Mot surveill\u00e9");
        alerte->MetsExplication(explication);
        ASSERT_TRUE(alerte->EstOK());
        ASSERT_TRUE(alertes.AjouteAlerteDansDico(alerte, listeAlertes));
        alertes.FinModifs();
    }
    FenPreferences_Ignores *Panneau()
    {
        if (panneau == nullptr) {
            panneau = new FenPreferences_Ignores(&Contexte(), fenetre.get());
            fenetre->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        }
        return panneau;
    }
    std::vector<QString> Rangees()
    {
        std::vector<QString> rangees;
        WidgetListeEditable *liste = Panneau()->DonneListe();
        for (int r = 0; r < liste->DonneNbRangee(); ++r)
            rangees.push_back(liste->DonneElement(r, 0)->text() + QLatin1Char('|') + liste->DonneElement(r, 1)->text());
        return rangees;
    }
    void RetirePremiere()
    {
        WidgetListeEditable *liste = Panneau()->DonneListe();
        liste->Selectionne(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_NE(liste->DonneBoutonRetirer(), nullptr);
        ASSERT_TRUE(liste->DonneBoutonRetirer()->isEnabled());
        QTest::mouseClick(liste->DonneBoutonRetirer(), Qt::LeftButton);
    }
    QVariant Evalue(QString const &script)
    {
        auto *vue = dynamic_cast<DAfficheurHtmlQWebKit *>(Panneau()->DonneAfficheur());
        QVariant resultat;
        bool fini = false;
        if (vue != nullptr)
            vue->EvalueJavaScript(script, [&](QVariant const &v) {
                resultat = v;
                fini = true;
            });
        (void)QTest::qWaitFor([&] { return fini; }, 10000);
        return resultat;
    }
    QString TexteDeLaPage()
    {
        auto *vue = dynamic_cast<DAfficheurHtmlQWebKit *>(Panneau()->DonneAfficheur());
        if (vue == nullptr)
            return {};
        QString texte;
        (void)QTest::qWaitFor(
            [&] {
                bool fini = false;
                vue->EvalueJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                      [&](QVariant const &v) {
                                          texte = v.toString();
                                          fini = true;
                                      });
                return QTest::qWaitFor([&] { return fini; }, 5000) && !texte.isEmpty();
            },
            30000);
        return texte;
    }

    std::unique_ptr<soutien_quorvel::DocumentMotsTusEssai> document;
    std::shared_ptr<DicoAlertesPerso> listeAlertes;
    std::unique_ptr<QWidget> fenetre;
    FenPreferences_Ignores *panneau = nullptr;
};

TEST_F(PanneauMotsTus, SansDocumentRienNEstListeNiEcrit)
{
    TaisDeuxMots();
    std::vector<MotIgnore const *> avant;
    Contexte().DonneProfil().DonneLesMotsTus(avant);
    ASSERT_EQ(avant.size(), 2u);
    ASSERT_EQ(DonneGestionnaireAlertesMasquees(), nullptr);
    EXPECT_TRUE(Rangees().empty());
    EXPECT_TRUE(Panneau()->EstCharge());
    Panneau()->PriseSauvegardePreferences();
    std::vector<MotIgnore const *> apres;
    Contexte().DonneProfil().DonneLesMotsTus(apres);
    EXPECT_EQ(apres.size(), 2u);
}

TEST_F(PanneauMotsTus, DeuxMotsTusListesAvecLeurCategorie)
{
    document = std::make_unique<soutien_quorvel::DocumentMotsTusEssai>(Contexte().DonneProfil());
    TaisDeuxMots();
    ASSERT_EQ(document->Mots().size(), 2u);
    // Each word with the category the lexicon gives it, in the profile's order.
    std::vector<QString> rangees = Rangees();
    std::sort(rangees.begin(), rangees.end());
    EXPECT_EQ(rangees, (std::vector<QString>{QStringLiteral("dormir|verbe"), QStringLiteral("sleep|nom")}));
    // The first row is selected; no personal alert applies to these words,
    // and the panel shows an empty alert.
    EXPECT_EQ(Panneau()->DonneListe()->DonneRangeesSelectionnay(), std::list<int>{0});
    EXPECT_TRUE(QString(Panneau()->DonneTexteAlerte()).trimmed().isEmpty());
}

// The word silenced in the text keeps a fragment from which the engine
// rebuilds it, and its alert is the personal alert it would raise, rendered
// by the real tooltip sheet in the real viewer.
TEST_F(PanneauMotsTus, LAlerteDUnMotTuDuTexteEstRebatie)
{
    document = std::make_unique<soutien_quorvel::DocumentMotsTusEssai>(Contexte().DonneProfil());
    TaisDeuxMots();
    std::vector<MotIgnore const *> tus;
    Contexte().DonneProfil().DonneLesMotsTus(tus);
    ASSERT_EQ(tus.size(), 2u);
    auto const dormir = std::find_if(tus.begin(), tus.end(), [](MotIgnore const *m) {
        return m->DonneChaineMot() == UniChaine(u"dormir");
    });
    ASSERT_NE(dormir, tus.end());
    EXPECT_FALSE((*dormir)->DonneFragmentEncoday().EstVide());
    // Without a personal alert on it, the rebuilt alert has no line.
    EXPECT_FALSE(QString((*dormir)->DonneAlerte(Contexte())).contains(QStringLiteral("mot_ignore")));
    AjouteAlertePerso(**dormir, u"Pr\u00e9f\u00e9rez \u00ab\u00a0sommeiller\u00a0\u00bb dans ce rapport.");
    QString const alerte = QString((*dormir)->DonneAlerte(Contexte()));
    EXPECT_TRUE(alerte.contains(QStringLiteral("<ligne mot_ignore=\"oui\">"))) << alerte.toStdString();
    EXPECT_TRUE(alerte.contains(QStringLiteral("sommeiller"))) << alerte.toStdString();

    // The panel selects the French word and renders its alert.
    WidgetListeEditable *liste = Panneau()->DonneListe();
    int rangee = -1;
    for (int r = 0; r < liste->DonneNbRangee(); ++r)
        if (liste->DonneElement(r, 0)->text() == QStringLiteral("dormir"))
            rangee = r;
    ASSERT_GE(rangee, 0);
    liste->Selectionne(rangee, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QString const texte = QString(Panneau()->DonneTexteAlerte());
    EXPECT_TRUE(texte.contains(QStringLiteral("sommeiller"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(u'<')) << texte.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return TexteDeLaPage().contains(QStringLiteral("sommeiller")); }, 30000));
    EXPECT_TRUE(Evalue(QStringLiteral("document.querySelector('.ligne.mot_ignore') !== null")).toBool());
}

TEST_F(PanneauMotsTus, LAlerteDuPremierMotEstRendueParLaFeuilleDesInfobulles)
{
    DocumentFixe fixe;
    fixe.mots.emplace_back(UniChaine(u"dormir"), UniChaine(u"verbe"),
                           UniChaine(u"<infobulle plateforme=\"linux\"><ligne mot_ignore=\"oui\"><alerte/>Mot "
                                     u"surveillé : <graphie>dormir</graphie></ligne></infobulle>"));
    fixe.mots.emplace_back(UniChaine(u"sleep"), UniChaine(u"nom"),
                           UniChaine(u"<infobulle plateforme=\"linux\"><ligne mot_ignore=\"oui\">Repeated "
                                     u"<graphie>sleep</graphie></ligne></infobulle>"));
    ASSERT_EQ(Rangees(), (std::vector<QString>{QStringLiteral("dormir|verbe"), QStringLiteral("sleep|nom")}));
    EXPECT_EQ(Panneau()->DonneListe()->DonneRangeesSelectionnay(), std::list<int>{0});
    // The tooltip sheet's HTML, as text, and the page the viewer shows.
    QString const texte = QString(Panneau()->DonneTexteAlerte());
    EXPECT_TRUE(texte.contains(QStringLiteral("Mot surveillé : dormir"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(u'<')) << texte.toStdString();
    QString const page = TexteDeLaPage();
    EXPECT_TRUE(page.contains(QStringLiteral("Mot surveillé : dormir"))) << page.toStdString();
    EXPECT_TRUE(Evalue(QStringLiteral("document.querySelector('.ligne.mot_ignore') !== null")).toBool());
    // The second row's alert replaces it.
    Panneau()->DonneListe()->Selectionne(1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(QString(Panneau()->DonneTexteAlerte()).contains(QStringLiteral("Repeated sleep")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return TexteDeLaPage().contains(QStringLiteral("Repeated sleep")); }, 30000));
    // Removing and saving hands the document the other word.
    RetirePremiere();
    Panneau()->PriseSauvegardePreferences();
    ASSERT_EQ(fixe.enregistres.size(), 1u);
    EXPECT_EQ(fixe.enregistres[0], &fixe.mots[1]);
    delete panneau;
    panneau = nullptr;
}

// The alert's web viewer is made when the panel is first shown, inside the
// alert frame and shown with it, and only once; the words' list keeps its own
// header, titled and without a sort arrow.
TEST_F(PanneauMotsTus, LaVueDeLAlerteNaitALaPremiereApparition)
{
    panneau = new FenPreferences_Ignores(&Contexte(), fenetre.get());
    EXPECT_EQ(panneau->DonneAfficheur(), nullptr);
    QHeaderView *entete = panneau->DonneListe()->DonneEntete();
    ASSERT_NE(entete, nullptr);
    EXPECT_FALSE(entete->isSortIndicatorShown());
    EXPECT_FALSE(entete->sectionsClickable());
    EXPECT_EQ(entete->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_EQ(entete->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mots"));
    EXPECT_EQ(panneau->DonneListe()->findChildren<QHeaderView *>().size(), 1);

    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = panneau->DonneAfficheur();
    ASSERT_NE(afficheur, nullptr);
    QWidget *vue = afficheur->PreteMoiEnWidget();
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->parentWidget()->objectName(), QStringLiteral("PanneauAlerte"));
    EXPECT_EQ(vue->objectName(), QStringLiteral("Preference_Controle"));
    EXPECT_TRUE(vue->isVisible());
    EXPECT_FALSE(entete->isHidden());

    fenetre->hide();
    fenetre->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
    EXPECT_EQ(panneau->DonneAfficheur(), afficheur);
    EXPECT_EQ(panneau->findChildren<DAfficheurHtmlQtAbs *>().size(), 1);
    EXPECT_TRUE(vue->isVisible());
}

TEST_F(PanneauMotsTus, RetirerPuisEnregistrerLaisseLAutre)
{
    document = std::make_unique<soutien_quorvel::DocumentMotsTusEssai>(Contexte().DonneProfil());
    TaisDeuxMots();
    std::vector<QString> const rangees = Rangees();
    ASSERT_EQ(rangees.size(), 2u);
    RetirePremiere();
    EXPECT_TRUE(Panneau()->EstModifie());
    EXPECT_EQ(Rangees(), std::vector<QString>{rangees[1]});
    // Nothing reaches the profile before the save.
    EXPECT_EQ(document->Mots().size(), 2u);
    Panneau()->PriseSauvegardePreferences();
    EXPECT_EQ(document->enregistrements, 1);
    ASSERT_EQ(document->Mots().size(), 1u);
    EXPECT_EQ(QString(document->Mots()[0]), rangees[1]);
}

TEST_F(PanneauMotsTus, AnnulerGardeLesDeux)
{
    document = std::make_unique<soutien_quorvel::DocumentMotsTusEssai>(Contexte().DonneProfil());
    TaisDeuxMots();
    ASSERT_EQ(Rangees().size(), 2u);
    RetirePremiere();
    Panneau()->PriseIgnoreModifications();
    EXPECT_FALSE(Panneau()->EstCharge());
    Panneau()->PriseSauvegardePreferences();
    EXPECT_EQ(document->enregistrements, 0);
    EXPECT_EQ(document->Mots().size(), 2u);
}

TEST_F(PanneauMotsTus, LaNotificationRechargeLePanneauVisible)
{
    document = std::make_unique<soutien_quorvel::DocumentMotsTusEssai>(Contexte().DonneProfil());
    ASSERT_TRUE(Rangees().empty());
    // The synchronisation brings two words in, then announces the change.
    TaisDeuxMots();
    EXPECT_TRUE(Rangees().empty());
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    EXPECT_EQ(Rangees().size(), 2u);
    // A change removes a word the panel showed: its rows are rebuilt before a
    // save can hand the profile a word it no longer holds.
    RetirePremiere();
    std::vector<MotIgnore const *> mots;
    document->DonneLesMotsTus(mots);
    ASSERT_EQ(mots.size(), 2u);
    document->ListeMotsTusModifiee({mots[0]});
    document->enregistrements = 0;
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    EXPECT_EQ(Rangees().size(), 1u);
    Panneau()->PriseSauvegardePreferences();
    EXPECT_EQ(document->Mots().size(), 1u);
    // A hidden panel reloads when it is shown again.
    fenetre->hide();
    document->ListeMotsTusModifiee({});
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    EXPECT_FALSE(Panneau()->EstCharge());
    fenetre->show();
    EXPECT_TRUE(Panneau()->EstCharge());
    EXPECT_TRUE(Rangees().empty());
}

} // namespace
