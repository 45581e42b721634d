// A user opens the first pages of the Debian reference manual from the
// command line and switches the corrector window to rephrasing: the sentences
// in view are asked of the rephrasing service (the local HTTPS fakes of the
// account and rephrasing services, named by the server-selection file of a
// temporary installation, the account's token in the in-memory store), and
// the rephrased ones become rows of the list with their background in the
// text. Escape stops asking and the resume row takes it up again; without a
// service or without sign-in the list says so at once and nothing is sent; a
// server error ends on its sentence's row; closing the tab with an answer on
// its way leaves nothing behind.

#include <QAbstractButton>
#include <QApplication>
#include <QHostAddress>
#include <QJsonArray>
#include <QLabel>
#include <QTcpServer>
#include <QFile>
#include <QFileInfo>
#include <QtCore5Compat/QTextCodec>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include "Quorvel/correction-zone/MargeFenCorr.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/rephrasing/ServiceReformulation.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/ServiceCompteFactice.h"
#include "Quorvel/tests/soutien/ServiceReformulationFactice.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "libcorekit/platform/Identifiants.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libnetkit/http/ConnexionInternetQt.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_correction;
using soutien_quorvel::CompteFactice;
using soutien_quorvel::EtatServicesFactices;
using soutien_quorvel::ServiceCompteFactice;
using soutien_quorvel::ServiceReformulationFactice;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

// The texts the fake was asked to rephrase, in order.
QStringList TextesDemandes(ServiceReformulationFactice &fake)
{
    QStringList textes;
    for (serveurs_test::RequeteRecue const &r : fake.Serveur().Requetes())
        if (r.chemin == ServiceReformulationFactice::kCheminReformuler)
            textes << QJsonDocument::fromJson(r.corps).object().value(QStringLiteral("texte")).toString();
    return textes;
}

// The visible alert box whose texts hold the words; null when none.
QWidget *Alerte(QString const &mots)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *boite = qobject_cast<QMessageBox *>(w);
        if (boite != nullptr && boite->isVisible() &&
            (boite->text().contains(mots) || boite->informativeText().contains(mots)))
            return boite;
    }
    return nullptr;
}

// The box's button of that role.
QAbstractButton *Bouton(QWidget *boite, QMessageBox::StandardButton role)
{
    auto *message = qobject_cast<QMessageBox *>(boite);
    return message != nullptr ? message->button(role) : nullptr;
}

class ReformulationVisibleBoutEnBout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { serveurs_test::Approuve(); }
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_TRUE(FenetresCorrecteur().empty()) << "a window of an earlier test is still open";
        ConnexionInternetQt::MetsProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        MetsMagasinIdentifiants(magasin);
        ServiceReformulation::OublieEtat();
        CompteFactice anne;
        anne.nomUtilisateur = QStringLiteral("anne");
        anne.motPasse = QStringLiteral("m");
        anne.nom = QStringLiteral("Roy");
        anne.organisation = QStringLiteral("org-7");
        etat->AjouteCompte(anne);
    }
    void TearDown() override
    {
        ProgrammeEnProcessus::FermeTout();
        QTest::qWait(50);
        ServiceReformulation::OublieEtat();
        MetsMagasinIdentifiants(nullptr);
    }

    void Configure(bool avecJeton = true, QString url = QString())
    {
        if (url.isEmpty())
            url = reformulation.Url();
        installation.Ecris(QByteArray(R"({"SiteWebCompteBrenmar":")") + compte.Url().toUtf8() +
                           R"(","ServiceReformulation":")" + url.toUtf8() + "\"}");
        if (avecJeton) {
            QString const jeton = etat->NouveauJetonCompte(QStringLiteral("anne"));
            ASSERT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonCompte(UniChaine(jeton)));
        }
    }

    // The manual's first pages, opened from the command line.
    ZoneCorrection *OuvreManuel()
    {
        std::u16string const manuel = bancs::TexteManuelDebian("fr", 12000);
        if (manuel.empty())
            return nullptr;
        QFile f(dossier.filePath(QStringLiteral("manuel.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString::fromStdU16String(manuel).toUtf8());
        f.close();
        return OuvreChemin(f.fileName());
    }

    // A file opened from the command line: its tab's zone once its analysis
    // is shown, or null.
    static ZoneCorrection *OuvreChemin(QString const &chemin)
    {
        return OuvreEnLigneDeCommande(chemin);
    }

    // "Reformulation" in the window's mode switch.
    static bool CliqueReformulation(ZoneCorrection *zone)
    {
        FenCorrecteur *fenetre = FenetresCorrecteur().front();
        QAbstractButton *bouton =
            fenetre->DonneControleMode()->DonneBouton(QVariant(FenCorrecteur::kModeReformulation));
        if (bouton == nullptr)
            return false;
        QTest::mouseClick(bouton, Qt::LeftButton);
        return AttendsQue([&] { return zone->DonneCtrlCorrecteur()->EstPrismeReformulation(); });
    }

    // The rephrasing list's loading row, as the list shows it.
    static ElementChargementDeResultats *LigneChargement(ZoneCorrection *zone)
    {
        InterfaceReformulationQt *vue = zone->DonneInterfaceReformulation();
        if (vue == nullptr || vue->DonneListeCourante() == nullptr)
            return nullptr;
        return vue->DonneListeCourante()->DonneLigneChargement();
    }
    static QString TexteChargement(ZoneCorrection *zone)
    {
        ElementChargementDeResultats *ligne = LigneChargement(zone);
        return ligne != nullptr && ligne->EstVisible() ? QString(ligne->DonneTexteAffiche(0).DonneChaineNonFormatee()) : QString();
    }
    static std::vector<ElementReformulationPhraseOriginale *> Phrases(ZoneCorrection *zone)
    {
        InterfaceReformulationQt *vue = zone->DonneInterfaceReformulation();
        if (vue == nullptr || vue->DonneListeCourante() == nullptr)
            return {};
        return vue->DonnePhrasesOriginales(vue->DonneListeCourante(), nullptr);
    }

    QTemporaryDir dossier;
    InstallationEssai installation;
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
    std::shared_ptr<EtatServicesFactices> etat = std::make_shared<EtatServicesFactices>();
    ServiceCompteFactice compte{etat};
    ServiceReformulationFactice reformulation{etat};
};

TEST_F(ReformulationVisibleBoutEnBout, LesPhrasesEnVueRecoiventLeursPropositions)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    ASSERT_EQ(ctrl->prismeCourant, Prisme::FiltreReformulationReecrire());
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_NE(reformule, nullptr);
    ASSERT_TRUE(reformule->EstPretPourRequetes());

    // Every sentence in view is asked, and each answer is in.
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000)) << "no request, or requests still running";
    QStringList const demandes = TextesDemandes(reformulation);
    EXPECT_LE(reformule->DonneNbRequetesParallelesMax(), 3) << "the fake allows 3";
    EXPECT_EQ(reformule->DonneNbRequetesDisponibles(), reformule->DonneNbRequetesParallelesMax())
        << "a slot was lost or gained";
    IntervallePos const visible = ctrl->pontReformulation->DonnePlageVisible();
    QString const texte = TexteVue(zone);
    for (QString const &d : demandes) {
        qsizetype const position = texte.indexOf(d);
        ASSERT_GE(position, 0) << "not a stretch of the text: " << Utf8(d);
        EXPECT_GE(position, visible.debut) << Utf8(d);
        EXPECT_LE(position + d.size(), visible.fin) << Utf8(d);
        EXPECT_FALSE(d.endsWith(u' ') || d.endsWith(u'\n')) << Utf8(d);
    }
    // One slot until the service says it allows more: the first request,
    // alone, is the sentence nearest the view's start.
    for (QString const &d : demandes)
        EXPECT_LE(texte.indexOf(demandes.front()), texte.indexOf(d)) << Utf8(d);

    // One row per sentence the fake rephrased, none for the others.
    int attendues = 0;
    for (QString const &d : demandes)
        attendues += ServiceReformulationFactice::Propositions(d, 0).empty() ? 0 : 1;
    ASSERT_GT(attendues, 0) << "the fake rephrased none of the sentences in view";
    std::vector<ElementReformulationPhraseOriginale *> phrases = Phrases(zone);
    int avecPropositions = 0;
    for (ElementReformulationPhraseOriginale *p : phrases)
        if (p->DonneReformulation() != nullptr && !p->DonneReformulation()->propositions.empty()) {
            ++avecPropositions;
            EXPECT_GT(p->DonneNbEnfants(), 0) << "a sentence row without its differences";
        }
    EXPECT_EQ(avecPropositions, attendues);
    EXPECT_EQ(TexteChargement(zone), QStringLiteral("Plus de résultats…"));

    // Their differences take the rephrasing colour in the text.
    QImage const image = Image(zone);
    int teintes = 0;
    for (ElementReformulationPhraseOriginale *p : phrases)
        for (DifferenceReformulation const &d : p->DonneReformulation()->DonneDifferencesCourantes()) {
            if (d.position < 0 || d.texteCourant.Longueur() == 0)
                continue;
            QRect const r = Boite(zone, d.position, d.position + d.texteCourant.Longueur()).intersected(image.rect());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    QColor const c = image.pixelColor(x, y);
                    teintes += std::abs(c.red() - 241) <= 3 && std::abs(c.green() - 247) <= 3 &&
                                       std::abs(c.blue() - 254) <= 3
                                   ? 1
                                   : 0;
                }
        }
    EXPECT_GT(teintes, 0) << "no difference drawn in the rephrasing colour";

    // The margin marks each rephrased passage, and tells so when pointed at.
    ElementReformulationPhraseOriginale *marquee = nullptr;
    for (ElementReformulationPhraseOriginale *p : phrases)
        if (p->DonneReformulation() != nullptr && !p->DonneReformulation()->propositions.empty())
            marquee = p;
    ASSERT_NE(marquee, nullptr);
    IntervallePos const passage = marquee->DonneReformulation()->DonneIntervalle();
    bool marque = false;
    for (auto const &m : ctrl->gestionnaireMarqueurs->DonneMarqueurs())
        marque = marque || (m->DonneType() == eTypeMarqueur::PassageReformulay && m->DonneDebut() <= passage.debut &&
                            m->DonneFin() >= passage.debut);
    EXPECT_TRUE(marque) << "no rephrased mark over the passage";
    MargeFenCorr *marge = zone->DonneMarge();
    ASSERT_NE(marge, nullptr);
    QRect const boite = Boite(zone, passage.debut, passage.debut + 1);
    int const y = marge->mapFromGlobal(zone->DonneVue()->viewport()->mapToGlobal(boite.center())).y();
    QString infobulle;
    for (int x = 0; x < marge->width() && infobulle.isEmpty(); ++x) {
        QHelpEvent aide(QEvent::ToolTip, QPoint(x, y), marge->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(marge, &aide);
        infobulle = marge->toolTip();
    }
    EXPECT_FALSE(infobulle.isEmpty()) << "the margin tells nothing over the rephrased passage";

    // Escape: nothing more is asked; the row offers to resume.
    QTest::keyClick(zone->DonneVue(), Qt::Key_Escape);
    ASSERT_TRUE(AttendsQue([&] { return TexteChargement(zone) == QStringLiteral("Relancer la reformulation…"); }))
        << Utf8(TexteChargement(zone));
    EXPECT_TRUE(reformule->EstInterrompue());
    int const avant = static_cast<int>(TextesDemandes(reformulation).size());
    ctrl->PriseFinDefilementReformulation(0, 0);
    QTest::qWait(200);
    EXPECT_EQ(TextesDemandes(reformulation).size(), avant) << "asked while interrupted";
    // Its click resumes: the sentences further down, once in view, are asked.
    MontrePlage(zone, static_cast<int>(texte.size()) - 1);
    ctrl->ClicChargementInterrompu();
    EXPECT_FALSE(reformule->EstInterrompue());
    ASSERT_TRUE(AttendsQue([&] { return TextesDemandes(reformulation).size() > avant; }, 30000))
        << "nothing asked after resuming";

    // The tab closed with answers maybe still on their way: nothing left.
    std::weak_ptr<CtrlReformulation> suivi = reformule;
    reformule.reset();
    ProgrammeEnProcessus::FermeTout();
    EXPECT_TRUE(AttendsQue([&] { return suivi.expired(); }, 5000));
}

// A server error on every request: the retry policy sends each sentence
// twice, then the error ends on its row; nothing is left in flight.
TEST_F(ReformulationVisibleBoutEnBout, UneErreurDuServeurFinitSurLaLigneDeSaPhrase)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    serveurs_test::Reponse panne;
    panne.statut = 500;
    panne.raison = "Panne";
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, panne, 1000);
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    // Between a failure and its resend a sentence is in neither list: the
    // wait ends once both lists stay empty and nothing more is asked.
    qsizetype vus = -1;
    ASSERT_TRUE(AttendsQue([&] {
        QStringList const d = TextesDemandes(reformulation);
        bool const repos = !d.isEmpty() && reformule->DonneRequetesEnCours().empty() &&
                           reformule->DonneListeDAttente().empty();
        bool const stable = repos && d.size() == vus;
        vus = repos ? d.size() : -1;
        if (stable)
            return true;
        QTest::qWait(400);
        return false;
    }, 30000));
    QStringList const demandes = TextesDemandes(reformulation);
    // The retry policy sends each sentence again once, until ten failures in
    // a row stop the run: only the sentences that were in flight then may
    // have been asked once.
    int uneFois = 0;
    bool deuxFois = false;
    for (QString const &d : demandes) {
        if (demandes.count(d) >= 2)
            deuxFois = true;
        else
            ++uneFois;
    }
    EXPECT_TRUE(deuxFois) << "no sentence was sent again";
    EXPECT_LE(uneFois, reformule->DonneNbRequetesParallelesMax()) << "sentences not sent again";
    std::vector<ElementReformulationPhraseOriginale *> const phrases = Phrases(zone);
    ASSERT_FALSE(phrases.empty()) << "no row holds the error";
    for (ElementReformulationPhraseOriginale *p : phrases) {
        ASSERT_TRUE(p->DonneReformulation()->message.has_value());
        EXPECT_EQ(QString(*p->DonneReformulation()->message),
                  QStringLiteral("Une erreur est survenue avec le serveur de reformulation. Veuillez réessayer plus tard."));
    }
    EXPECT_EQ(reformule->DonneNbRequetesDisponibles(), reformule->DonneNbRequetesParallelesMax())
        << "mend: a resend keeps its slot, freed once";
    // The user reads it in the list.
    DTreeViewRapide *liste = zone->DonneVueDetections();
    bool lue = false;
    AttendsQue([&] {
        liste->expandAll();
        for (QModelIndex i = liste->model()->index(0, 0); i.isValid() && !lue; i = liste->indexBelow(i))
            lue = liste->model()->data(i, Qt::AccessibleTextRole).toString().contains(
                QStringLiteral("Une erreur est survenue avec le serveur de reformulation."));
        return lue;
    }, 5000);
    EXPECT_TRUE(lue) << "no row of the list reads the error";
}

// Without the server-selection file: the message row at once, nothing sent.
TEST_F(ReformulationVisibleBoutEnBout, SansServiceLaListeLeDitEtRienNEstEnvoye)
{
    installation.Efface();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    EXPECT_FALSE(ctrl->reformulation->EstPretPourRequetes());
    EXPECT_EQ(TexteChargement(zone), QStringLiteral("Aucun service de reformulation n’est configuré."));
    ElementChargementDeResultats *ligne = LigneChargement(zone);
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(QString(ligne->DonneExplication()),
              QStringLiteral("L’adresse du service se règle dans le fichier de sélection des serveurs (serveur.json) "
                             "du dossier de configuration."));
    // The list model gives it as the row's tooltip.
    bool trouve = false;
    DTreeViewRapide *liste = zone->DonneVueDetections();
    AttendsQue([&] { return liste->model()->rowCount() > 0; }, 3000);
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        if (liste->model()->data(i, Qt::ToolTipRole).toString() == QString(ligne->DonneExplication()))
            trouve = true;
    }
    EXPECT_TRUE(trouve) << "the message row has no tooltip";
    QTest::qWait(300);
    EXPECT_TRUE(reformulation.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(compte.Serveur().Requetes().isEmpty());
    EXPECT_TRUE(ctrl->reformulation->DonneListeDAttente().empty());
}

// Configured, but no account token: told on the first answer, no retry.
TEST_F(ReformulationVisibleBoutEnBout, SansConnexionLaListeInviteASeConnecter)
{
    Configure(false);
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    ASSERT_TRUE(AttendsQue([&] {
        return TexteChargement(zone) == QStringLiteral("Connectez-vous à votre compte pour utiliser la reformulation.");
    })) << Utf8(TexteChargement(zone));
    EXPECT_FALSE(ctrl->reformulation->EstActiveRequetes());
    QTest::qWait(300);
    EXPECT_EQ(reformulation.NbReformulations(), 0) << "a rephrasing was sent without sign-in";
    EXPECT_TRUE(ctrl->reformulation->DonneListeDAttente().empty());
    AttendsQue([&] { return ctrl->reformulation->DonneRequetesEnCours().empty(); });
    EXPECT_EQ(ctrl->reformulation->DonneNbRequetesDisponibles(), ctrl->reformulation->DonneNbRequetesParallelesMax());
}

// The 24-hour quota reached: the alert tells when rephrasing comes back.
TEST_F(ReformulationVisibleBoutEnBout, LeQuotaAtteintDitQuandRevenir)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    serveurs_test::Reponse quota;
    quota.statut = 429;
    quota.raison = "Too Many Requests";
    quota.entetes = {{"Content-Type", "application/json"}};
    quota.corps = R"({"statusCode":"429","erreurs":"Daily quota exceeded","ttl":3600})";
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, quota, 1000);
    ASSERT_TRUE(CliqueReformulation(zone));
    QWidget *boite = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        boite = Alerte(QStringLiteral("Vous avez atteint le maximum de mots envoyés en reformulation sur 24 heures."));
        return boite != nullptr;
    })) << "no quota alert";
    EXPECT_NE(Alerte(QStringLiteral("La reformulation sera de nouveau disponible à ")), nullptr)
        << "the alert does not tell when";
    EXPECT_FALSE(zone->DonneCtrlCorrecteur()->reformulation->EstActiveRequetes());
    if (QAbstractButton *ok = boite->findChild<QAbstractButton *>())
        ok->click();
    ::unsetenv("TZ");
    ::tzset();
}

// The service's port closed: in a rephrasing prism the alert offers to try
// again, and "Réessayer" asks again.
TEST_F(ReformulationVisibleBoutEnBout, UneConnexionRefuseeOffreDeReessayer)
{
    QTcpServer ferme;
    ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
    quint16 const port = ferme.serverPort();
    ferme.close();
    Configure(true, QStringLiteral("https://127.0.0.1:%1").arg(port));
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    QWidget *boite = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        boite = Alerte(QStringLiteral("La connexion avec le serveur de reformulation de Quorvel n’a pu être établie."));
        return boite != nullptr;
    }, 30000)) << "no connection alert";
    QAbstractButton *reessayer = Bouton(boite, QMessageBox::Retry);
    ASSERT_NE(reessayer, nullptr);
    EXPECT_NE(Bouton(boite, QMessageBox::Cancel), nullptr);
    EXPECT_FALSE(ctrl->reformulation->EstActiveRequetes());
    // The service is back: trying again asks the sentences in view (the
    // client's pause between two sign-ins forgotten, as a later retry finds
    // it over).
    ASSERT_TRUE(AttendsQue([&] { return ctrl->reformulation->DonneRequetesEnCours().empty(); }));
    ServiceReformulation::OublieEtat();
    Configure();
    reessayer->click();
    ASSERT_TRUE(AttendsQue([&] { return !TextesDemandes(reformulation).isEmpty(); }, 30000))
        << "nothing asked after «Réessayer»";
    EXPECT_TRUE(ctrl->reformulation->EstActiveRequetes());
}

// "Retoucher" asks only for the sentences holding the style detections it
// rephrases.
TEST_F(ReformulationVisibleBoutEnBout, RetoucherNeDemandeQueLesPhrasesAvecDetections)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    auto repos = [&] { return reformule->DonneRequetesEnCours().empty() && reformule->DonneListeDAttente().empty(); };
    ASSERT_TRUE(AttendsQue(repos, 30000));
    qsizetype const avant = TextesDemandes(reformulation).size();
    zone->SelectionnePrisme(Prisme::FiltreReformulationRetoucher());
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == Prisme::FiltreReformulationRetoucher(); }));
    AttendsQue([&] { return TextesDemandes(reformulation).size() > avant && repos(); }, 30000);
    QList<serveurs_test::RequeteRecue> const recues = reformulation.Serveur().Requetes();
    int retouches = 0;
    for (serveurs_test::RequeteRecue const &r : recues) {
        if (r.chemin != ServiceReformulationFactice::kCheminReformuler)
            continue;
        QJsonObject const o = QJsonDocument::fromJson(r.corps).object();
        if (o.value(QStringLiteral("type")).toInt() != 8)
            continue;
        ++retouches;
        EXPECT_FALSE(o.value(QStringLiteral("detections")).toArray().isEmpty())
            << "a touch-up sent without its detections: " << Utf8(o.value(QStringLiteral("texte")).toString());
    }
    EXPECT_GT(retouches, 0) << "no sentence of the manual asked for a touch-up";
}

} // namespace

namespace {

// The text with its n-th occurrence (from 0) of avant replaced by apres; the
// text unchanged when it has no such occurrence.
QString RemplaceOccurrence(QString texte, QString const &avant, QString const &apres, int n)
{
    qsizetype p = -1;
    for (int i = 0; i <= n; ++i) {
        p = texte.indexOf(avant, p + 1);
        if (p < 0)
            return texte;
    }
    return texte.replace(p, avant.size(), apres);
}

} // namespace

// In rephrasing mode, Enter on a sentence's row writes its proposal into the
// text and the document; saving writes it to the file; Ctrl+Z puts the
// sentence back in the view, the document and, saved again, the file.
TEST_F(ReformulationVisibleBoutEnBout, EntreeSurLaPhraseAppliqueLaPropositionEtCtrlZLAnnule)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));

    // The first sentence the fake rephrased, and its row in the list.
    ElementReformulationPhraseOriginale *phrase = nullptr;
    for (ElementReformulationPhraseOriginale *p : Phrases(zone))
        if (p->DonneReformulation() != nullptr && p->DonneReformulation()->DonnePropositionCourante() != nullptr &&
            !p->DonneReformulation()->DonneDifferencesCourantes().empty()) {
            phrase = p;
            break;
        }
    ASSERT_NE(phrase, nullptr) << "no rephrased sentence in view";
    std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
    IntervallePos const bloc = record->DonneIntervalle();
    QString const original = TexteVue(zone).mid(bloc.debut, bloc.fin - bloc.debut);
    QString const propose = QString(record->DonnePropositionCourante()->TextePropose());
    ASSERT_EQ(original, QString(record->DonnePropositionCourante()->TexteOriginal()));
    ASSERT_NE(original, propose);
    int const rang = static_cast<int>(TexteVue(zone).left(bloc.debut).count(original));
    TexteurDocumentLocal *document = DocumentLocal(zone);
    QString const documentAvant = document->DonneDocument()->DonneTexte();
    QString const fichier = dossier.filePath(QStringLiteral("manuel.txt"));
    QFile lu(fichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    QByteArray const octetsAvant = lu.readAll();
    lu.close();

    // The next sentence's display, which the apply must shift by the change
    // of length and leave as it reads.
    int suite = bloc.fin;
    while (suite < TexteVue(zone).size() && TexteVue(zone).at(suite).isSpace())
        ++suite;
    Affichage const *suivant = ctrl->DonneAffichagePourPosition(suite, false, nullptr);
    ASSERT_NE(suivant, nullptr);
    int const debutSuivant = suivant->DonneDebutBloc();
    QString const texteSuivant = QString(suivant->DonneTexteAffiche());
    ASSERT_GE(debutSuivant, bloc.fin);

    // A click on the row, then Enter in the list.
    DTreeViewRapide *liste = zone->DonneVueDetections();
    QModelIndex ligne;
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i))
        if (zone->DonneModeleDetections()->DonneElement(i) == phrase)
            ligne = i;
    ASSERT_TRUE(ligne.isValid()) << "the sentence has no row in the list";
    liste->scrollTo(ligne);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(bloc.debut, propose.size()) == propose; }))
        << Utf8(TexteVue(zone).mid(bloc.debut, propose.size() + 20));
    QString const documentApres = RemplaceOccurrence(documentAvant, original, propose, rang);
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentApres);
    EXPECT_EQ(record->DonnePropositionCourante()->estAppliquee, 1);
    EXPECT_TRUE(record->EstValide());
    EXPECT_EQ(record->DonneIntervalle().fin, bloc.debut + propose.size());
    // The rephrased sentence's display reads the proposal once the engine
    // read it again; the next one moved by the change of length, unchanged.
    int const ecart = static_cast<int>(propose.size() - original.size());
    EXPECT_TRUE(AttendsQue([&] {
        Affichage const *a = ctrl->DonneAffichagePourPosition(bloc.debut, false, nullptr);
        return a != nullptr && QString(a->DonneTexteAffiche()).contains(propose.trimmed());
    })) << "the sentence's display was not read again";
    EXPECT_TRUE(AttendsQue([&] {
        Affichage const *a = ctrl->DonneAffichagePourPosition(debutSuivant + ecart, false, nullptr);
        return a != nullptr && a->DonneDebutBloc() == debutSuivant + ecart && QString(a->DonneTexteAffiche()) == texteSuivant;
    })) << "the next sentence's display did not follow the change of length";

    // Saved: the file holds the proposal, in UTF-8, its line ends kept.
    FenCorrecteur *fen = FenetresCorrecteur().front();
    fen->PriseActionMenu(411);
    QByteArray const octetsApplique = RemplaceOccurrence(QString::fromUtf8(octetsAvant), original, propose, rang).toUtf8();
    EXPECT_TRUE(AttendsQue([&] {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) && f.readAll() == octetsApplique;
    })) << "the saved file does not hold the proposal";

    // Ctrl+Z in the text: the sentence comes back.
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(bloc.debut, original.size()) == original; }))
        << Utf8(TexteVue(zone).mid(bloc.debut, original.size() + 20));
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentAvant);
    EXPECT_EQ(record->DonnePropositionCourante()->estAppliquee, 0);
    fen->PriseActionMenu(411);
    EXPECT_TRUE(AttendsQue([&] {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) && f.readAll() == octetsAvant;
    })) << "the file was not put back";
}

namespace {

// A click on the element's row of the detections list, the list then
// holding the focus; false when the row is not there.
bool CliqueLigne(ZoneCorrection *zone, ElementLDD const *element)
{
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i))
        if (zone->DonneModeleDetections()->DonneElement(i) == element) {
            liste->scrollTo(i);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
            liste->setFocus();
            return true;
        }
    return false;
}

} // namespace

// Enter on a difference's row writes that difference alone; Tab on another
// sentence's difference ignores it, and the whole proposal then applied leaves
// it original; Ctrl+Z takes back the apply, then the ignore.
TEST_F(ReformulationVisibleBoutEnBout, UneDifferenceSeuleEtUneDifferenceIgnoree)
{
    // No alert may stop the user here; one that comes is shown in the failure.
    CrochetAlertes crochet;
    auto const alertes = [&] {
        QString t;
        for (auto const &a : crochet.Alertes())
            t += a.message + QStringLiteral(" | ");
        return Utf8(t);
    };
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    // Two rephrased sentences with differences ("Plus de résultats…" until
    // there are); those with several first.
    std::vector<ElementReformulationPhraseOriginale *> phrases;
    for (int essai = 0; essai < 6; ++essai) {
        phrases.clear();
        for (ElementReformulationPhraseOriginale *p : Phrases(zone))
            if (p->DonneReformulation() != nullptr && p->DonneReformulation()->DonnePropositionCourante() != nullptr &&
                p->DonneNbEnfants() > 0)
                phrases.push_back(p);
        if (phrases.size() >= 2 || LigneChargement(zone) == nullptr)
            break;
        std::size_t const demandes = TextesDemandes(reformulation).size();
        ASSERT_TRUE(CliqueLigne(zone, LigneChargement(zone)));
        ASSERT_TRUE(AttendsQue([&] {
            return TextesDemandes(reformulation).size() > demandes && reformule->DonneRequetesEnCours().empty() &&
                   reformule->DonneListeDAttente().empty();
        }, 30000));
    }
    std::stable_sort(phrases.begin(), phrases.end(),
                     [](auto *a, auto *b) { return (a->DonneNbEnfants() > 1) > (b->DonneNbEnfants() > 1); });
    ASSERT_GE(phrases.size(), 2u) << "the fake rephrased fewer than two sentences in view";
    TexteurDocumentLocal *document = DocumentLocal(zone);

    // The sentence with several differences has one ignored; the other one
    // gets one difference applied alone.
    ASSERT_GT(phrases[0]->DonneNbEnfants(), 1) << "no rephrased sentence with several differences";
    std::swap(phrases[0], phrases[1]);

    // One difference alone.
    std::shared_ptr<Reformulation> const seule = phrases[0]->DonneReformulation();
    auto *difference = dynamic_cast<ElementReformulationDifference *>(phrases[0]->DonneEnfant(0, true));
    ASSERT_NE(difference, nullptr);
    DifferenceReformulation const avant = difference->DonneDifferenceOuVide();
    std::vector<DifferenceReformulation> const autres = seule->DonneDifferencesCourantes();
    ASSERT_TRUE(CliqueLigne(zone, difference));
    QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Return);
    QString const alternatif(avant.texteAlternatif);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(avant.position, alternatif.size()) == alternatif; }))
        << Utf8(TexteVue(zone).mid(avant.position, 60));
    EXPECT_TRUE(seule->DonneDifferencesCourantes()[avant.index].appliquee);
    // The others still read their original text, where they now are.
    for (DifferenceReformulation const &d : seule->DonneDifferencesCourantes())
        if (d.index != avant.index)
            EXPECT_EQ(TexteVue(zone).mid(d.position, d.texteCourant.Longueur()), QString(d.texteCourant))
                << "difference " << d.index << " moved or changed";
    EXPECT_TRUE(document->DonneDocument()->DonneTexte().contains(
        TexteVue(zone).mid(seule->DonneIntervalle().debut,
                           seule->DonneIntervalle().fin - seule->DonneIntervalle().debut)))
        << "the document does not hold the sentence as the view shows it";

    // Another sentence: Tab ignores its first difference.
    std::shared_ptr<Reformulation> const autre = phrases[1]->DonneReformulation();
    auto *ignoree = dynamic_cast<ElementReformulationDifference *>(phrases[1]->DonneEnfant(0, true));
    ASSERT_NE(ignoree, nullptr);
    ASSERT_TRUE(CliqueLigne(zone, ignoree));
    QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Tab);
    ASSERT_TRUE(AttendsQue([&] { return ignoree->DonneDifferenceOuVide().ignoree; })) << "Tab did not ignore" << alertes();
    EXPECT_EQ(ignoree->DonneEtat(), 3) << "not drawn as ignored";
    DifferenceReformulation const original = ignoree->DonneDifferenceOuVide();
    // The whole proposal: the ignored spot keeps its text.
    ASSERT_TRUE(CliqueLigne(zone, phrases[1]));
    QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return autre->DonnePropositionCourante()->estAppliquee != 0; }))
        << alertes() << " valide " << autre->EstValide() << " enCours " << autre->applicationEnCours << " diffs "
        << autre->DonneDifferencesCourantes().size();
    DifferenceReformulation const apres = autre->DonneDifferencesCourantes()[original.index];
    EXPECT_TRUE(apres.ignoree);
    EXPECT_FALSE(apres.appliquee);
    EXPECT_EQ(TexteVue(zone).mid(apres.position, apres.texteCourant.Longueur()), QString(original.texteCourant));
    IntervallePos const bloc = autre->DonneIntervalle();
    QString const phraseVue = TexteVue(zone).mid(bloc.debut, bloc.fin - bloc.debut);
    EXPECT_NE(phraseVue, QString(autre->DonnePropositionCourante()->TexteOriginal()));
    EXPECT_TRUE(document->DonneDocument()->DonneTexte().contains(phraseVue)) << Utf8(phraseVue);

    // Ctrl+Z: the apply goes, then the ignore.
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return autre->DonnePropositionCourante()->estAppliquee == 0; })) << alertes();
    EXPECT_TRUE(crochet.Alertes().empty()) << alertes();
    EXPECT_EQ(TexteVue(zone).mid(autre->DonneIntervalle().debut,
                                 autre->DonneIntervalle().fin - autre->DonneIntervalle().debut),
              QString(autre->DonnePropositionCourante()->TexteOriginal()));
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AttendsQue([&] { return !autre->DonneDifferencesCourantes()[original.index].ignoree; }))
        << "the ignore was not undone";
}

// The document changed behind the window (another view of it) after the
// sentence was rephrased: Enter on its row writes nothing, the user is told,
// and the sentence leaves the list to be asked again for what it now reads.
TEST_F(ReformulationVisibleBoutEnBout, LeDocumentChangeDerriereLaFenetreRefuseLaProposition)
{
    CrochetAlertes crochet;
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = zone->DonneCtrlCorrecteur()->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    ElementReformulationPhraseOriginale *phrase = nullptr;
    for (ElementReformulationPhraseOriginale *p : Phrases(zone))
        if (phrase == nullptr && p->DonneReformulation() != nullptr &&
            p->DonneReformulation()->DonnePropositionCourante() != nullptr &&
            !p->DonneReformulation()->DonneDifferencesCourantes().empty())
            phrase = p;
    ASSERT_NE(phrase, nullptr) << "no rephrased sentence in view";
    std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
    IntervallePos const bloc = record->DonneIntervalle();
    QString const vueAvant = TexteVue(zone);
    QString const original = vueAvant.mid(bloc.debut, bloc.fin - bloc.debut);
    int const rang = static_cast<int>(vueAvant.left(bloc.debut).count(original));

    // Another view of the document changes one character in the middle of
    // the sentence; the window is not told.
    TexteurDocumentLocal *document = DocumentLocal(zone);
    QString const documentAvant = document->DonneDocument()->DonneTexte();
    qsizetype position = -1;
    for (int i = 0; i <= rang; ++i)
        position = documentAvant.indexOf(original, position + 1);
    ASSERT_GE(position, 0) << "the document does not hold the sentence";
    int const milieu = static_cast<int>(position + original.size() / 2);
    ASSERT_TRUE(document->DonneDocument()->RemplaceTexte(milieu, milieu + 1, UniChaine(u"#")));
    QString const documentChange = document->DonneDocument()->DonneTexte();
    qsizetype const demandes = TextesDemandes(reformulation).count(original);

    ASSERT_TRUE(CliqueLigne(zone, phrase));
    QTest::keyClick(zone->DonneVueDetections(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return !crochet.Alertes().empty(); })) << "the user was not told";
    // Neither the document nor the view took the proposal.
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentChange);
    EXPECT_EQ(TexteVue(zone), vueAvant);
    // The record went, and its sentence is asked again.
    EXPECT_FALSE(record->EstValide());
    for (ElementReformulationPhraseOriginale *p : Phrases(zone))
        EXPECT_NE(p->DonneReformulation(), record) << "the refused sentence is still listed";
    EXPECT_TRUE(AttendsQue([&] { return TextesDemandes(reformulation).count(original) > demandes; }, 15000))
        << "the refused sentence was not asked again";
    // Ctrl+Z has no step of the refused apply to take back.
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentChange);
}

namespace {

// The kinds the fake was asked, in order.
QList<int> TypesDemandes(ServiceReformulationFactice &fake)
{
    QList<int> types;
    for (serveurs_test::RequeteRecue const &r : fake.Serveur().Requetes())
        if (r.chemin == ServiceReformulationFactice::kCheminReformuler)
            types << QJsonDocument::fromJson(r.corps).object().value(QStringLiteral("type")).toInt(-1);
    return types;
}

// [debut, fin) selected in the text as a user drags over it.
bool Selectionne(ZoneCorrection *zone, int debut, int fin)
{
    QTextCursor curseur = zone->DonneVue()->textCursor();
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    zone->DonneVue()->setTextCursor(curseur);
    zone->DonneVue()->setFocus();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    return AttendsQue([&] { return ctrl->debutIntervalle == debut && ctrl->finIntervalle == fin; });
}

// The text's context menu at the selection; the visible menu, null when
// none opened.
QMenu *MenuDuTexte(ZoneCorrection *zone, int position)
{
    TexteCorrigeQt *vue = zone->DonneVue();
    QRect const r = Boite(zone, position, position + 1);
    QPoint const local = r.isValid() ? r.center() : vue->viewport()->rect().center();
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, local, vue->viewport()->mapToGlobal(local));
    QApplication::sendEvent(vue->viewport(), &evenement);
    QMenu *menu = nullptr;
    AttendsQue([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m != nullptr && m->isVisible())
                menu = m;
        return menu != nullptr;
    });
    return menu;
}

QAction *Action(QMenu *menu, QString const &texte)
{
    if (menu != nullptr)
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->text().remove(u'&') == texte)
                return a;
    return nullptr;
}

// The rephrasing bubble's text, as its page shows it (the bubble's markup
// without its tags: the temporary installation has no page resources to
// render it with).
QString TexteBulle(ZoneCorrection *zone)
{
    TooltipQt *bulle = zone->DonneInfobulle();
    if (bulle == nullptr || !bulle->isVisible() || bulle->DonneType() != Tooltip::kReformulation)
        return {};
    std::optional<UniChaine> const xml = zone->DonneCtrlCorrecteur()->DonneTexteInfobulleReformulation(bulle->DonneElement());
    if (!xml.has_value())
        return {};
    QString texte = *xml;
    texte.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return texte;
}

} // namespace

// Outside rephrasing mode, a passage selected in a sentence and "Reformuler"
// in the text's menu: the sentence is asked as a rewrite on demand, its
// proposal comes into the bubble, and the bubble's "Remplacer" writes it into
// the text and the document.
TEST_F(ReformulationVisibleBoutEnBout, UneSelectionHorsDuModeEstReformuleeDepuisLeMenuDuTexte)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_FALSE(ctrl->EstPrismeReformulation());
    QString const texte = TexteVue(zone);
    IntervallePos const visible = ctrl->pontReformulation->DonnePlageVisible();
    IntervallePos phrase(-1, -1);
    for (IntervallePos const &p : ctrl->pontReformulation->DonnePhrases(visible.debut, visible.fin)) {
        QString const t = texte.mid(p.debut, p.fin - p.debut);
        if (p.debut >= visible.debut && t.size() > 40 && t.size() < 300 && !t.contains(u'\n') &&
            !ServiceReformulationFactice::Propositions(t, 11).empty()) {
            phrase = p;
            break;
        }
    }
    ASSERT_GE(phrase.debut, 0) << "no sentence in view the fake rewrites";
    QString const original = texte.mid(phrase.debut, phrase.fin - phrase.debut);
    // Two rewrites of it, for the bubble's arrows.
    QString const premiere = ServiceReformulationFactice::Propositions(original, 11).front().first;
    QString const seconde = QStringLiteral("En bref, ") + original.left(1).toLower() + original.mid(1);
    {
        QJsonArray resultat;
        resultat.append(QJsonObject{{QStringLiteral("text"), premiere}, {QStringLiteral("score"), 0.8}});
        resultat.append(QJsonObject{{QStringLiteral("text"), seconde}, {QStringLiteral("score"), 0.6}});
        serveurs_test::Reponse r;
        r.entetes = {{"Content-Type", "application/json"}};
        r.corps = QJsonDocument(QJsonObject{{QStringLiteral("resultat"), resultat},
                                            {QStringLiteral("nbRequetesParalleles"), 3}})
                      .toJson(QJsonDocument::Compact);
        reformulation.Force(ServiceReformulationFactice::kCheminReformuler, r);
    }
    EXPECT_TRUE(TextesDemandes(reformulation).isEmpty()) << "asked before the user asked";

    // A few words in the middle of the sentence, and the text's menu.
    ASSERT_TRUE(Selectionne(zone, phrase.debut + 5, phrase.debut + 20));
    QMenu *menu = MenuDuTexte(zone, phrase.debut + 10);
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *reformuler = Action(menu, QStringLiteral("Reformuler"));
    ASSERT_NE(reformuler, nullptr) << "the text's menu offers no rephrasing";
    reformuler->trigger();
    menu->hide();

    // The whole sentence goes, as a rewrite on demand, and its proposal
    // comes into the bubble.
    ASSERT_TRUE(AttendsQue([&] { return !TextesDemandes(reformulation).isEmpty(); }, 10000)) << "nothing sent";
    EXPECT_EQ(TextesDemandes(reformulation), QStringList{original});
    EXPECT_EQ(TypesDemandes(reformulation), QList<int>{11});
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    std::shared_ptr<Reformulation> record;
    ASSERT_TRUE(AttendsQue([&] {
        for (auto const &r : reformule->DonneResultatsIntervalle(phrase.debut, phrase.fin))
            if (!r->propositions.empty())
                record = r;
        return record != nullptr;
    }, 15000)) << "no proposal came back";
    ASSERT_TRUE(AttendsQue([&] {
        QString const bulle = TexteBulle(zone);
        return !bulle.isEmpty() && !bulle.contains(QStringLiteral("Aucune reformulation"));
    })) << Utf8(TexteBulle(zone));
    TooltipQt *bulle = zone->DonneInfobulle();
    // The bubble's arrow steps to the other proposal, and the bubble shows it.
    ASSERT_EQ(record->propositions.size(), 2u);
    std::size_t const avant = record->indexCourant;
    QString const texteAvant = TexteBulle(zone);
    // The sentence's difference rows, as the list shows them.
    auto const lignesDifferences = [&] {
        QStringList lignes;
        ElementReformulationPhraseOriginale *ligne =
            zone->DonneInterfaceReformulation() != nullptr ? zone->DonneInterfaceReformulation()->DonneElement(record)
                                                           : nullptr;
        for (int i = 0; ligne != nullptr && i < ligne->DonneNbEnfants(); ++i)
            if (auto *d = dynamic_cast<ElementReformulationDifference *>(ligne->DonneEnfant(i, true)))
                lignes << QString(d->DonneDifferenceOuVide().texteAlternatif);
        return lignes;
    };
    QStringList const lignesAvant = lignesDifferences();
    ASSERT_TRUE(bulle->DonneBoutonSuivant()->isVisible()) << "no arrow in the bubble";
    QTest::mouseClick(bulle->DonneBoutonSuivant(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return record->indexCourant != avant && TexteBulle(zone) != texteAvant; }))
        << Utf8(TexteBulle(zone));
    EXPECT_FALSE(lignesAvant.isEmpty()) << "the sentence has no difference rows";
    EXPECT_NE(lignesDifferences(), lignesAvant) << "the difference rows did not follow the proposal";
    QString const propose = QString(record->DonnePropositionCourante()->TextePropose());
    // The kind of differences chosen in the bubble's menu is kept for the
    // next bubbles.
    QAction *tout = nullptr;
    for (auto const &ligne : bulle->DonneLignes())
        if (ligne->boutonMenu != nullptr && ligne->boutonMenu->menu() != nullptr)
            tout = Action(ligne->boutonMenu->menu(), QStringLiteral("Tout"));
    ASSERT_NE(tout, nullptr) << "the bubble's menu has no choice of differences";
    // The bubble and the corrector start from the same kind: the insertions.
    auto const marquesSuppression = [&] {
        std::optional<UniChaine> const xml = ctrl->DonneTexteInfobulleReformulation(bulle->DonneElement());
        return xml.has_value() && QString(*xml).contains(QStringLiteral("suppression=\"vrai\""));
    };
    EXPECT_EQ(bulle->DonneTypeDiffReformulation(), 0);
    EXPECT_EQ(ctrl->DonneTypeDiffReformulation(), 0);
    EXPECT_FALSE(marquesSuppression()) << "the insertions' bubble shows removed text";
    bool supprime = false;
    for (DifferenceReformulation const &d : record->DonneDifferencesCourantes())
        supprime = supprime || !d.texteCourant.EstVide();
    tout->trigger();
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonneTypeDiffReformulation(), 1);
    EXPECT_EQ(ctrl->DonneTypeDiffReformulation(), 1);
    EXPECT_EQ(bulle->DonneTypeDiffReformulation(), 1);
    if (supprime)
        EXPECT_TRUE(marquesSuppression()) << "every change's bubble shows no removed text";
    // The later tests' bubbles start from the default again.
    std::shared_ptr<void> const remets(nullptr,
                                       [](void *) { ReglagesQuorvel::Instance()->MetsTypeDiffReformulation(0); });
    BoutonContextuelInfobulle *remplacer = nullptr;
    for (auto const &ligne : bulle->DonneLignes())
        if (remplacer == nullptr)
            remplacer = BoutonCommande(*ligne, cmdRemplacer);
    ASSERT_NE(remplacer, nullptr) << "the bubble offers no \"Remplacer\": " << Utf8(TexteBulle(zone));
    TexteurDocumentLocal *document = DocumentLocal(zone);
    QString const documentAvant = document->DonneDocument()->DonneTexte();
    QTest::mouseClick(remplacer, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(phrase.debut, propose.size()) == propose; }))
        << Utf8(TexteVue(zone).mid(phrase.debut, propose.size() + 20));
    EXPECT_NE(document->DonneDocument()->DonneTexte(), documentAvant);
    EXPECT_TRUE(document->DonneDocument()->DonneTexte().contains(propose));
}

// A selection over two sentences: the bubble says there is nothing for it,
// and nothing is sent. Without a service the text's menu does not offer it.
TEST_F(ReformulationVisibleBoutEnBout, UneSelectionSurDeuxPhrasesNeDemandeRien)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    IntervallePos const visible = ctrl->pontReformulation->DonnePlageVisible();
    std::vector<IntervallePos> phrases;
    for (IntervallePos const &p : ctrl->pontReformulation->DonnePhrases(visible.debut, visible.fin))
        if (p.debut >= visible.debut && p.fin - p.debut > 20)
            phrases.push_back(p);
    ASSERT_GE(phrases.size(), 2u);
    ASSERT_TRUE(Selectionne(zone, phrases[0].fin - 5, phrases[1].debut + 5));
    QMenu *menu = MenuDuTexte(zone, phrases[0].fin - 3);
    QAction *reformuler = Action(menu, QStringLiteral("Reformuler"));
    ASSERT_NE(reformuler, nullptr);
    reformuler->trigger();
    menu->hide();
    ASSERT_TRUE(AttendsQue([&] {
        return TexteBulle(zone).contains(QStringLiteral("Aucune reformulation disponible pour cette sélection"));
    })) << Utf8(TexteBulle(zone));
    QTest::qWait(200);
    EXPECT_TRUE(TextesDemandes(reformulation).isEmpty());
}

TEST_F(ReformulationVisibleBoutEnBout, SansServiceLeMenuDuTexteNOffrePasDeReformuler)
{
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    ASSERT_TRUE(Selectionne(zone, 10, 40));
    QMenu *menu = MenuDuTexte(zone, 20);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Action(menu, QStringLiteral("Reformuler")), nullptr);
    menu->hide();
    EXPECT_TRUE(TextesDemandes(reformulation).isEmpty());
}

// The tab closed while the user's request is on its way: the late answer
// finds nothing, and nothing is left behind.
TEST_F(ReformulationVisibleBoutEnBout, LOngletFermePendantUneDemandeALaDemande)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    IntervallePos const visible = ctrl->pontReformulation->DonnePlageVisible();
    std::vector<IntervallePos> const phrases = ctrl->pontReformulation->DonnePhrases(visible.debut, visible.fin);
    ASSERT_FALSE(phrases.empty());
    IntervallePos const p = phrases.front();
    // The answer waits long enough for the tab to close first.
    serveurs_test::Reponse lente;
    lente.delaiMs = 1500;
    lente.entetes = {{"Content-Type", "application/json"}};
    lente.corps = R"({"resultat":[{"text":"Une autre phrase.","score":0.5}],"nbRequetesParalleles":3})";
    reformulation.Force(ServiceReformulationFactice::kCheminReformuler, lente);
    ASSERT_TRUE(Selectionne(zone, p.debut, std::min(p.fin, p.debut + 10)));
    QMenu *menu = MenuDuTexte(zone, p.debut + 2);
    QAction *reformuler = Action(menu, QStringLiteral("Reformuler"));
    ASSERT_NE(reformuler, nullptr);
    reformuler->trigger();
    menu->hide();
    std::weak_ptr<CtrlReformulation> suivi = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] { return !suivi.expired() && !suivi.lock()->DonneRequetesEnCours().empty(); }));
    ProgrammeEnProcessus::FermeTout();
    EXPECT_TRUE(AttendsQue([&] { return suivi.expired(); }, 5000));
    QTest::qWait(1800);
}

namespace {

// The first long sentence (class 252) that the staged modules flag in the
// Style panes, the pane that lists it being made current; null when none.
ElementLDD *PhraseLongueDuVoletStyle(ZoneCorrection *zone)
{
    ElementLDD *longue = nullptr;
    for (Filtre const *volet : {Prisme::FiltreStyleLisibilite(), Prisme::FiltreStyleTournures()}) {
        zone->SelectionnePrisme(volet);
        AttendsQue([&] {
            for (QModelIndex const &i : LignesDetections(zone)) {
                ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
                Filtre const *f = e != nullptr ? e->DonneFiltreDetection() : nullptr;
                if (f != nullptr && f->DonneId().DonneNumero() == 252)
                    longue = e;
            }
            return longue != nullptr;
        }, 5000);
        if (longue != nullptr)
            return longue;
    }
    return nullptr;
}

// The bubble's button of that command, on any of its rows; null when none.
BoutonContextuelInfobulle *BoutonBulle(TooltipQt *bulle, eCommandesCorrecteur commande)
{
    for (auto const &ligne : bulle->DonneLignes())
        if (BoutonContextuelInfobulle *b = BoutonCommande(*ligne, commande))
            return b;
    return nullptr;
}

} // namespace

// In the Style pane, a long sentence's bubble offers "Reformuler": the
// sentence is asked as a touch-up of its kind, the proposal replaces the
// bubble's content, and "Remplacer" writes it into the text.
TEST_F(ReformulationVisibleBoutEnBout, UnePhraseLongueDuVoletStyleEstReformuleeDepuisSaBulle)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    ElementLDD *longue = PhraseLongueDuVoletStyle(zone);
    ASSERT_NE(longue, nullptr) << "the staged modules flagged no long sentence in the manual's first pages";
    int debut = 0;
    int fin = 0;
    ASSERT_TRUE(longue->DonneIntervalleMarque(debut, fin));
    TooltipQt *bulle = zone->DonneInfobulle();
    ASSERT_TRUE(AttendsQue([&] { return bulle != nullptr || (bulle = zone->DonneInfobulle()) != nullptr; }));
    // Its row chosen in the list, the window's "Explication" command opens
    // its bubble.
    ASSERT_TRUE(CliqueLigne(zone, longue));
    FenetresCorrecteur().front()->PriseActionMenu(1035);
    ASSERT_TRUE(AttendsQue([&] { return bulle->isVisible(); })) << "no bubble on the long sentence";
    BoutonContextuelInfobulle *reformuler = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        for (auto const &ligne : bulle->DonneLignes())
            if (reformuler == nullptr)
                reformuler = BoutonCommande(*ligne, cmdReformuler);
        return reformuler != nullptr;
    })) << "the long sentence's bubble offers no \"Reformuler\"";
    QTest::mouseClick(reformuler, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return !TypesDemandes(reformulation).isEmpty(); }, 10000)) << "nothing sent";
    EXPECT_EQ(TypesDemandes(reformulation).size(), 1);
    int const type = TypesDemandes(reformulation).front();
    EXPECT_TRUE(type == 4 || type == 5 || type == 6) << type;
    QString const original = TextesDemandes(reformulation).front();
    ASSERT_TRUE(TexteVue(zone).mid(debut, fin - debut).size() > 0);
    ASSERT_TRUE(AttendsQue([&] {
        QString const t = TexteBulle(zone);
        return !t.isEmpty() && !t.contains(QStringLiteral("Aucune reformulation"));
    }, 15000)) << Utf8(TexteBulle(zone));
    BoutonContextuelInfobulle *remplacer = nullptr;
    for (auto const &ligne : zone->DonneInfobulle()->DonneLignes())
        if (remplacer == nullptr)
            remplacer = BoutonCommande(*ligne, cmdRemplacer);
    ASSERT_NE(remplacer, nullptr) << Utf8(TexteBulle(zone));
    qsizetype const position = TexteVue(zone).indexOf(original);
    ASSERT_GE(position, 0);
    QTest::mouseClick(remplacer, Qt::LeftButton);
    EXPECT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(position, original.size()) != original; }))
        << "the sentence was not replaced";
}

// In the Style pane, a click on a long sentence's row opens its bubble, which
// offers "Reformuler", as a hover at the start of its marked stretch does.
TEST_F(ReformulationVisibleBoutEnBout, LaBulleDUnePhraseLongueSOuvreAuClicEtAuSurvol)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    ElementLDD *longue = PhraseLongueDuVoletStyle(zone);
    ASSERT_NE(longue, nullptr) << "the staged modules flagged no long sentence in the manual's first pages";
    int debut = 0;
    int fin = 0;
    ASSERT_TRUE(longue->DonneIntervalleMarque(debut, fin));
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneInfobulle() != nullptr; }));
    TooltipQt *bulle = zone->DonneInfobulle();

    ASSERT_TRUE(CliqueLigne(zone, longue));
    ASSERT_TRUE(AttendsQue([&] { return bulle->isVisible(); })) << "a click on the row opened no bubble";
    EXPECT_TRUE(AttendsQue([&] { return BoutonBulle(bulle, cmdReformuler) != nullptr; }))
        << "the row's bubble offers no \"Reformuler\"";

    // The bubble closed and the caret elsewhere, the pointer rests on the
    // sentence's first word.
    zone->DonneCtrlCorrecteur()->FermeInfobulle();
    ASSERT_TRUE(AttendsQue([&] { return !bulle->isVisible(); }));
    MontrePlage(zone, debut);
    QRect const boite = Boite(zone, debut, debut + 2);
    ASSERT_FALSE(boite.isEmpty());
    QWidget *viewport = zone->DonneVue()->viewport();
    QPoint const point = boite.center();
    QMouseEvent survol(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(viewport, &survol);
    ASSERT_TRUE(AttendsQue([&] { return bulle->isVisible(); }, 5000))
        << "a hover at the start of the long sentence opened no bubble";
    EXPECT_TRUE(AttendsQue([&] { return BoutonBulle(bulle, cmdReformuler) != nullptr; }))
        << "the hovered sentence's bubble offers no \"Reformuler\"";
    EXPECT_TRUE(TypesDemandes(reformulation).isEmpty()) << "a bubble asked the service by itself";
}

// In rephrasing mode, the pointer resting on a rephrased sentence makes its
// row the list's current one, draws its background in the hover colour and
// shows its proposal in the bubble; off the sentence the colour goes. Outside
// the rephrasing prisms, the pointer on an underline opens its correction
// bubble and no rephrasing.
TEST_F(ReformulationVisibleBoutEnBout, LeSurvolDUnePhraseReformuleeLaMontre)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    QWidget *viewport = zone->DonneVue()->viewport();
    auto const pointe = [viewport](QPoint point) {
        QMouseEvent survol(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &survol);
    };

    // Outside the rephrasing prisms: the underline of a fault the user types.
    MontrePlage(zone, 0);
    zone->DonneVue()->setFocus();
    QTest::keyClicks(zone->DonneVue(), QStringLiteral("Il a ecrit sa letre. "));
    SouligneQt *souligne = nullptr;
    ASSERT_TRUE(AttendsQue([&] { return (souligne = SouligneSur(zone, QStringLiteral("letre"))) != nullptr; }, 15000))
        << "the typed fault got no underline";
    MontrePlage(zone, souligne->DonneDebut());
    pointe(Boite(zone, souligne->DonneDebut(), souligne->DonneFin()).center());
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); }));
    EXPECT_NE(ctrl->DonneEtatInfobulle().etat, Tooltip::kReformulation);
    QTest::qWait(300);
    EXPECT_TRUE(TextesDemandes(reformulation).isEmpty()) << "an underline outside the mode asked for a rephrasing";
    ctrl->FermeInfobulle();

    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    ElementReformulationPhraseOriginale *phrase = nullptr;
    int libre = -1; // a character of the sentence outside its differences
    for (ElementReformulationPhraseOriginale *p : Phrases(zone)) {
        std::shared_ptr<Reformulation> const r = p->DonneReformulation();
        if (phrase != nullptr || r == nullptr || r->DonnePropositionCourante() == nullptr)
            continue;
        std::vector<DifferenceReformulation> const differences = r->DonneDifferencesCourantes();
        if (differences.empty())
            continue;
        IntervallePos const bloc = r->DonneIntervalle();
        for (int c = bloc.debut; c + 1 < bloc.fin && libre < 0; ++c) {
            bool dedans = TexteVue(zone).at(c).isSpace();
            for (DifferenceReformulation const &d : differences)
                dedans = dedans || (c >= d.position - 1 && c <= d.position + d.texteCourant.Longueur());
            if (!dedans)
                libre = c;
        }
        if (libre >= 0)
            phrase = p;
    }
    ASSERT_NE(phrase, nullptr) << "no rephrased sentence in view with a character outside its differences";
    MontrePlage(zone, libre);
    QRect const boite = Boite(zone, libre, libre + 1);
    ASSERT_FALSE(boite.isEmpty());
    QColor const survolee(217, 234, 250);
    // A few glyph edges may come near the colour: the background covers the
    // character's box.
    int const base = PixelsCouverts(Image(zone), boite, survolee);
    int const fond = boite.width() * boite.height() / 3;

    pointe(boite.center());
    ASSERT_TRUE(AttendsQue([&] { return reformule->DonneElementSurvole() == phrase; }))
        << "the sentence under the pointer is not the hovered row";
    EXPECT_GT(PixelsCouverts(Image(zone), boite, survolee), base + fond)
        << "the hovered sentence is not drawn in its colour";
    EXPECT_EQ(zone->DonneModeleDetections()->DonneElement(zone->DonneVueDetections()->currentIndex()), phrase)
        << "the hovered sentence's row is not the list's current row";
    ASSERT_TRUE(AttendsQue([&] { return zone->DonneInfobulle()->isVisible(); })) << "no bubble on the sentence";
    EXPECT_EQ(ctrl->DonneEtatInfobulle().etat, Tooltip::kReformulation);
    EXPECT_EQ(ctrl->DonneEtatInfobulle().element, phrase);
    // The same spot again draws nothing more.
    int const avant = static_cast<int>(zone->DonneVue()->DonneSurlignements().size());
    pointe(boite.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(static_cast<int>(zone->DonneVue()->DonneSurlignements().size()), avant);

    // The pointer leaves the text: the sentence is drawn as before.
    ctrl->FermeInfobulle();
    QEvent quitte(QEvent::Leave);
    QApplication::sendEvent(zone->DonneVue(), &quitte);
    ASSERT_TRUE(AttendsQue([&] { return reformule->DonneElementSurvole() == nullptr; }));
    EXPECT_LT(PixelsCouverts(Image(zone), boite, survolee), base + fond) << "the sentence kept the hover colour";
    EXPECT_EQ(static_cast<int>(zone->DonneVue()->DonneSurlignements().size()), avant)
        << "drawing the sentence again piled highlights up";
}

// A word the engine does not know goes with its sentence's request as a word
// to keep, at its place in the sentence, so that the service leaves it. (In
// rephrasing mode the sentences are asked before they are analysed again, and
// then go without: the service keeps what it can.)
TEST_F(ReformulationVisibleBoutEnBout, UnMotInconnuEstEnvoyeCommeMotAGarder)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    MontrePlage(zone, 0);
    zone->DonneVue()->setFocus();
    QString const phrase = QStringLiteral("Le zorglubien dort bien dans son lit. ");
    QTest::keyClicks(zone->DonneVue(), phrase);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).startsWith(phrase); }));
    // Analysed again: the unknown word is underlined.
    ASSERT_TRUE(AttendsQue([&] { return SouligneSur(zone, QStringLiteral("zorglubien")) != nullptr; }, 15000))
        << "the typed sentence was not analysed";
    ASSERT_TRUE(AttendsAnalyse(zone));
    // "Reformuler" from the text's menu on a few of its words.
    ASSERT_TRUE(Selectionne(zone, 3, 18));
    QMenu *menu = MenuDuTexte(zone, 8);
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *reformuler = Action(menu, QStringLiteral("Reformuler"));
    ASSERT_NE(reformuler, nullptr) << "the text's menu offers no rephrasing";
    reformuler->trigger();
    menu->hide();
    QJsonObject corps;
    ASSERT_TRUE(AttendsQue([&] {
        for (serveurs_test::RequeteRecue const &r : reformulation.Serveur().Requetes())
            if (r.chemin == ServiceReformulationFactice::kCheminReformuler) {
                QJsonObject const o = QJsonDocument::fromJson(r.corps).object();
                if (o.value(QStringLiteral("texte")).toString().startsWith(QStringLiteral("Le zorglubien")))
                    corps = o;
            }
        return !corps.isEmpty();
    }, 30000)) << "the typed sentence was not asked";
    bool garde = false;
    for (QJsonValue const &v : corps.value(QStringLiteral("motsPerso")).toArray()) {
        QJsonObject const mot = v.toObject();
        garde = garde || (mot.value(QStringLiteral("borneDebut")).toInt() == 3 &&
                          mot.value(QStringLiteral("borneFin")).toInt() == 13);
    }
    EXPECT_TRUE(garde) << QJsonDocument(corps).toJson().toStdString();
    // The dictionary words around it are not kept.
    for (QJsonValue const &v : corps.value(QStringLiteral("motsPerso")).toArray())
        EXPECT_NE(v.toObject().value(QStringLiteral("borneDebut")).toInt(), 0) << "\"Le\" sent as a word to keep";
}

// "Raccourcir": once the shortened sentences come, the summary under the list
// tells the words and characters the text would have; another rephrasing
// prism hides it.
TEST_F(ReformulationVisibleBoutEnBout, RaccourcirMontreLeResumeSousLaListe)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    QLabel *resume = zone->DonneLibelleStats();
    ASSERT_NE(resume, nullptr);
    EXPECT_FALSE(resume->isVisible()) << "the summary shows outside the shorten prism";
    zone->SelectionnePrisme(Prisme::FiltreReformulationRaccourcir());
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == Prisme::FiltreReformulationRaccourcir(); }));
    ASSERT_TRUE(AttendsQue([&] {
        for (ElementReformulationPhraseOriginale *p : Phrases(zone))
            if (p->DonneReformulation() != nullptr && p->DonneReformulation()->DonnePropositionCourante() != nullptr)
                return true;
        return false;
    }, 30000)) << "no sentence was shortened";
    ASSERT_TRUE(AttendsQue([&] { return resume->isVisible(); })) << "no summary under the list";
    QString const texte = resume->toolTip(); // the whole text; the label may elide it
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\u00a0:\u00a0\\d.*, .*\\d.*, [+\u2212]\\d+[.,]\\d\u00a0%$"))
                    .match(texte)
                    .hasMatch())
        << Utf8(texte);
    zone->SelectionnePrisme(Prisme::FiltreReformulationReecrire());
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == Prisme::FiltreReformulationReecrire(); }));
    EXPECT_TRUE(AttendsQue([&] { return !resume->isVisible(); })) << "the summary stays in another prism";
}

// On a copy of the letter, in UTF-8 and in Windows-1252 with CR LF, a click
// on a rephrased sentence's row opens its bubble, and the bubble's
// "Remplacer" writes the proposal: the saved file holds it in the file's
// encoding with its line ends; Ctrl+Z and saving again give the file back.
TEST_F(ReformulationVisibleBoutEnBout, LaBulleRemplaceDansUneLettreSansToucherASonEncodage)
{
    struct Cas {
        char const *fichier;
        char const *encodage;
    };
    for (Cas const &c : {Cas{"lettre.txt", "UTF-8"}, Cas{"lettre-cp1252.txt", "windows-1252"}}) {
        SCOPED_TRACE(c.fichier);
        Configure();
        QString const fichier = dossier.filePath(QString::fromLatin1(c.fichier));
        QFile::remove(fichier);
        ASSERT_TRUE(QFile::copy(Donnees(QString::fromLatin1(c.fichier)), fichier));
        QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
        QByteArray const octetsAvant = LisOctets(fichier);
        QTextCodec *codec = QTextCodec::codecForName(c.encodage);
        ASSERT_NE(codec, nullptr);
        ZoneCorrection *zone = OuvreChemin(fichier);
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(CliqueReformulation(zone));
        std::shared_ptr<CtrlReformulation> reformule = zone->DonneCtrlCorrecteur()->reformulation;
        ASSERT_TRUE(AttendsQue([&] {
            return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
                   reformule->DonneListeDAttente().empty();
        }, 30000));

        ElementReformulationPhraseOriginale *phrase = nullptr;
        for (ElementReformulationPhraseOriginale *p : Phrases(zone))
            if (phrase == nullptr && p->DonneReformulation() != nullptr &&
                p->DonneReformulation()->DonnePropositionCourante() != nullptr &&
                !p->DonneReformulation()->DonneDifferencesCourantes().empty())
                phrase = p;
        ASSERT_NE(phrase, nullptr) << "the fake rephrased no sentence of the letter";
        std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
        IntervallePos const bloc = record->DonneIntervalle();
        QString const original = TexteVue(zone).mid(bloc.debut, bloc.fin - bloc.debut);
        QString const propose = QString(record->DonnePropositionCourante()->TextePropose());
        ASSERT_FALSE(original.contains(u'\n'));
        ASSERT_EQ(octetsAvant.count(codec->fromUnicode(original)), 1) << "the sentence is not once in the file";

        // The row's click opens the bubble with the proposal.
        ASSERT_TRUE(CliqueLigne(zone, phrase));
        ASSERT_TRUE(AttendsQue([&] { return !TexteBulle(zone).isEmpty(); })) << "no rephrasing bubble";
        BoutonContextuelInfobulle *remplacer = nullptr;
        for (auto const &ligne : zone->DonneInfobulle()->DonneLignes())
            if (remplacer == nullptr)
                remplacer = BoutonCommande(*ligne, cmdRemplacer);
        ASSERT_NE(remplacer, nullptr) << "the bubble offers no \"Remplacer\": " << Utf8(TexteBulle(zone));
        bool const bulleSurDifference =
            dynamic_cast<ElementReformulationDifference *>(zone->DonneInfobulle()->DonneElement()) != nullptr;
        EXPECT_FALSE(bulleSurDifference) << "the row's bubble is a difference's";
        QTest::mouseClick(remplacer, Qt::LeftButton);
        ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(bloc.debut, propose.size()) == propose; }))
            << Utf8(TexteVue(zone).mid(bloc.debut, propose.size() + 20));
        EXPECT_EQ(record->DonnePropositionCourante()->estAppliquee, 1);

        FenCorrecteur *fen = FenetresCorrecteur().front();
        fen->PriseActionMenu(411);
        QByteArray attendu = octetsAvant;
        attendu.replace(codec->fromUnicode(original), codec->fromUnicode(propose));
        EXPECT_TRUE(AttendsQue([&] { return LisOctets(fichier) == attendu; }))
            << "the saved file: " << LisOctets(fichier).toStdString();

        // The user clicks back into the text, which closes the bubble, and
        // takes the apply back.
        QTest::mouseClick(zone->DonneVue()->viewport(), Qt::LeftButton, {}, Boite(zone, 0, 1).center());
        ASSERT_TRUE(AttendsQue([&] { return !zone->DonneInfobulle()->isVisible(); })) << "the bubble stays open";
        QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
        auto const etat = [&] {
            std::string t = " estAppliquee " + std::to_string(record->DonnePropositionCourante()->estAppliquee) +
                            " valide " + std::to_string(record->EstValide());
            for (DifferenceReformulation const &d : record->DonneDifferencesCourantes())
                t += " [" + std::to_string(d.index) + " pos " + std::to_string(d.position) + " app " +
                     std::to_string(d.appliquee) + " ok " + std::to_string(d.EstApplicable()) + "]";
            return t;
        };
        ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).mid(bloc.debut, original.size()) == original; }))
            << Utf8(TexteVue(zone).mid(bloc.debut, original.size() + 20)) << etat() << " bulle "
            << (dynamic_cast<ElementReformulationDifference *>(zone->DonneInfobulle()->DonneElement()) != nullptr);
        fen->PriseActionMenu(411);
        EXPECT_TRUE(AttendsQue([&] { return LisOctets(fichier) == octetsAvant; })) << "the file was not put back";
        ProgrammeEnProcessus::FermeTout();
        QTest::qWait(50);
    }
}

namespace {

// The texts of a sentence row's difference rows, as the list shows them.
QStringList TextesDesDifferences(ElementReformulationPhraseOriginale *phrase)
{
    QStringList textes;
    for (int i = 0; i < phrase->DonneNbEnfants(); ++i)
        if (auto *d = dynamic_cast<ElementReformulationDifference *>(phrase->DonneEnfant(i, true)))
            textes << QString(d->DonneDifferenceOuVide().texteAlternatif) + u'|' +
                          QString(d->DonneDifferenceOuVide().texteCourant);
    return textes;
}

// Paragraphs of one sentence each: the fake gives the first two proposals,
// the third one (its sentence has no comma and no word it replaces) none, and
// the last one a single proposal.
QString const kParagraphesReformules = QStringLiteral(
    "Le rapport a été rédigé par l’équipe.\n"
    "La mer reste calme tout au long de la matinée.\n"
    "Le soleil brille sur la plage depuis ce matin.\n"
    "Il est nécessaire que vous répondiez rapidement à ce message.\n");

// The margin's tooltip at the height of the text position, read as the
// pointer resting on each column would show it.
QString InfobulleMarge(ZoneCorrection *zone, int position)
{
    MargeFenCorr *marge = zone->DonneMarge();
    if (marge == nullptr)
        return {};
    QRect const boite = Boite(zone, position, position + 1);
    int const y = marge->mapFromGlobal(zone->DonneVue()->viewport()->mapToGlobal(boite.center())).y();
    for (int x = 0; x < marge->width(); ++x) {
        QHelpEvent aide(QEvent::ToolTip, QPoint(x, y), marge->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(marge, &aide);
        if (!marge->toolTip().isEmpty())
            return marge->toolTip();
    }
    return {};
}

} // namespace

// The pointer over a sentence's row in the rephrasing list draws the sentence
// in the text in the hover colour, as the pointer over the sentence does; off
// the rows the colour goes.
TEST_F(ReformulationVisibleBoutEnBout, LeSurvolDUneLigneDeLaListeMontreSaPhrase)
{
    Configure();
    ZoneCorrection *zone = OuvreManuel();
    if (zone == nullptr)
        GTEST_SKIP() << "debian-reference-fr is not installed";
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    // A rephrased sentence with a character outside its differences, where
    // only the sentence's own background is drawn.
    ElementReformulationPhraseOriginale *phrase = nullptr;
    int libre = -1;
    for (ElementReformulationPhraseOriginale *p : Phrases(zone)) {
        std::shared_ptr<Reformulation> const r = p->DonneReformulation();
        if (phrase != nullptr || r == nullptr || r->DonnePropositionCourante() == nullptr)
            continue;
        std::vector<DifferenceReformulation> const differences = r->DonneDifferencesCourantes();
        IntervallePos const bloc = r->DonneIntervalle();
        for (int c = bloc.debut; c + 1 < bloc.fin && libre < 0; ++c) {
            bool dedans = TexteVue(zone).at(c).isSpace();
            for (DifferenceReformulation const &d : differences)
                dedans = dedans || (c >= d.position - 1 && c <= d.position + d.texteCourant.Longueur());
            if (!dedans)
                libre = c;
        }
        if (libre >= 0)
            phrase = p;
    }
    ASSERT_NE(phrase, nullptr) << "no rephrased sentence in view with a character outside its differences";
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->expandAll();
    QModelIndex ligne;
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i))
        if (zone->DonneModeleDetections()->DonneElement(i) == phrase)
            ligne = i;
    ASSERT_TRUE(ligne.isValid()) << "the sentence has no row in the list";
    liste->scrollTo(ligne);
    MontrePlage(zone, libre);
    QRect const boite = Boite(zone, libre, libre + 1);
    ASSERT_FALSE(boite.isEmpty());
    QColor const survolee(217, 234, 250);
    int const base = PixelsCouverts(Image(zone), boite, survolee);
    int const fond = boite.width() * boite.height() / 3;
    QWidget *viewport = liste->viewport();
    auto const pointe = [viewport](QPoint point) {
        QMouseEvent survol(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &survol);
    };

    pointe(liste->visualRect(ligne).center());
    ASSERT_TRUE(AttendsQue([&] { return reformule->DonneElementSurvole() == phrase; }))
        << "the row under the pointer is not the hovered one";
    EXPECT_GT(PixelsCouverts(Image(zone), boite, survolee), base + fond)
        << "the hovered row's sentence is not drawn in the hover colour";
    // Its difference rows stand for the same sentence: nothing changes.
    int const dessins = static_cast<int>(zone->DonneVue()->DonneSurlignements().size());
    if (phrase->DonneNbEnfants() > 0)
        for (QModelIndex i = liste->indexBelow(ligne); i.isValid(); i = liste->indexBelow(i))
            if (zone->DonneModeleDetections()->DonneElement(i) == phrase->DonneEnfant(0, true)) {
                pointe(liste->visualRect(i).center());
                break;
            }
    QCoreApplication::processEvents();
    EXPECT_EQ(reformule->DonneElementSurvole(), phrase);
    EXPECT_EQ(static_cast<int>(zone->DonneVue()->DonneSurlignements().size()), dessins)
        << "hovering the sentence's own difference piled highlights up";

    // The pointer leaves the list: the sentence is drawn as before.
    QEvent quitte(QEvent::Leave);
    QApplication::sendEvent(viewport, &quitte);
    ASSERT_TRUE(AttendsQue([&] { return reformule->DonneElementSurvole() == nullptr; }));
    EXPECT_LT(PixelsCouverts(Image(zone), boite, survolee), base + fond) << "the sentence kept the hover colour";
}

// A click on a sentence row opens its bubble with the proposal; the bubble's
// arrow steps to the other proposal, and the sentence's difference rows are
// then that proposal's; the arrow back brings the first ones again.
TEST_F(ReformulationVisibleBoutEnBout, LaFlecheDeLaBulleChangeLesLignesDesDifferences)
{
    Configure();
    QFile f(dossier.filePath(QStringLiteral("rapport.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kParagraphesReformules.toUtf8());
    f.close();
    ZoneCorrection *zone = OuvreChemin(f.fileName());
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    // A sentence the fake gave two proposals with differences of their own.
    ElementReformulationPhraseOriginale *phrase = nullptr;
    for (int essai = 0; essai < 6 && phrase == nullptr; ++essai) {
        for (ElementReformulationPhraseOriginale *p : Phrases(zone))
            if (phrase == nullptr && p->DonneReformulation() != nullptr &&
                p->DonneReformulation()->propositions.size() >= 2 && p->DonneNbEnfants() > 0)
                phrase = p;
        if (phrase != nullptr || LigneChargement(zone) == nullptr)
            break;
        qsizetype const demandes = TextesDemandes(reformulation).size();
        ASSERT_TRUE(CliqueLigne(zone, LigneChargement(zone)));
        ASSERT_TRUE(AttendsQue([&] {
            return TextesDemandes(reformulation).size() > demandes && reformule->DonneRequetesEnCours().empty() &&
                   reformule->DonneListeDAttente().empty();
        }, 30000));
    }
    ASSERT_NE(phrase, nullptr) << "the fake gave no sentence in view two proposals";
    std::shared_ptr<Reformulation> const record = phrase->DonneReformulation();
    // Two proposals: the answer makes the second one current, the arrow then
    // goes round to the first.
    uint64_t const depart = record->indexCourant;
    uint64_t const autre = (depart + 1) % record->propositions.size();
    QString const proposeAvant = QString(record->DonnePropositionCourante()->TextePropose());
    QStringList const premieres = TextesDesDifferences(phrase);
    ASSERT_FALSE(premieres.isEmpty());

    ASSERT_TRUE(CliqueLigne(zone, phrase));
    TooltipQt *bulle = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        bulle = zone->DonneInfobulle();
        return bulle != nullptr && bulle->isVisible() && ctrl->DonneEtatInfobulle().etat == Tooltip::kReformulation &&
               ctrl->DonneEtatInfobulle().element == phrase;
    })) << "the click on the row opened no rephrasing bubble";
    QString const bullePremiere = TexteBulle(zone);
    ASSERT_NE(bulle->DonneBoutonSuivant(), nullptr);
    ASSERT_TRUE(AttendsQue([&] { return bulle->DonneBoutonSuivant()->isVisible(); }))
        << "a sentence with two proposals shows no arrows";

    QTest::mouseClick(bulle->DonneBoutonSuivant(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return record->indexCourant == autre; })) << "the arrow did not step";
    QStringList secondes;
    for (DifferenceReformulation const &d : record->DonneDifferencesCourantes())
        secondes << QString(d.texteAlternatif) + u'|' + QString(d.texteCourant);
    ASSERT_NE(secondes, premieres) << "the fake's two proposals have the same differences";
    EXPECT_TRUE(AttendsQue([&] { return TextesDesDifferences(phrase) == secondes; }))
        << "the difference rows are still the first proposal's";
    EXPECT_TRUE(AttendsQue([&] { return TexteBulle(zone) != bullePremiere; })) << "the bubble kept the first proposal";
    EXPECT_TRUE(bulle->isVisible()) << "the bubble went away on the arrow";
    EXPECT_EQ(bulle->DonneIndexProposition(), static_cast<int>(autre)) << "the bubble's arrows did not follow";
    EXPECT_NE(QString(record->DonnePropositionCourante()->TextePropose()), proposeAvant);

    // The arrow back: the first proposal's rows again.
    ASSERT_NE(bulle->DonneBoutonPrecedent(), nullptr);
    QTest::mouseClick(bulle->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return record->indexCourant == depart; }));
    EXPECT_TRUE(AttendsQue([&] { return TextesDesDifferences(phrase) == premieres; }));
}

// The margin marks a sentence the service answered with no proposal with the
// no-proposal mark, and says so when pointed at, beside the rephrased mark.
TEST_F(ReformulationVisibleBoutEnBout, LaMargeMarqueUnePhraseSansProposition)
{
    Configure();
    QFile f(dossier.filePath(QStringLiteral("rapport.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kParagraphesReformules.toUtf8());
    f.close();
    ZoneCorrection *zone = OuvreChemin(f.fileName());
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    // A sentence asked and answered with nothing, and one rephrased, each on
    // lines of its own (the margin tells the marks at a height).
    QString const texte = TexteVue(zone);
    int sansProposition = -1;
    int reformulee = -1;
    for (QString const &d : TextesDemandes(reformulation)) {
        int const position = static_cast<int>(texte.indexOf(d));
        int const fin = position + static_cast<int>(d.size());
        if (position < 0 || (position > 0 && texte.at(position - 1) != u'\n') ||
            (fin < texte.size() && texte.at(fin) != u'\n'))
            continue;
        bool const vide = ServiceReformulationFactice::Propositions(d, 0).empty();
        if (vide && sansProposition < 0)
            sansProposition = position;
        if (!vide && reformulee < 0)
            reformulee = position;
    }
    ASSERT_GE(sansProposition, 0) << "the fake rephrased every sentence it was asked";
    ASSERT_GE(reformulee, 0);
    auto const texteSeul = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("<[^>]*>"))); };
    auto const marque = [&](eTypeMarqueur type, int position) {
        for (auto const &m : ctrl->gestionnaireMarqueurs->DonneMarqueurs())
            if (m->DonneType() == type && m->DonneDebut() <= position && m->DonneFin() > position)
                return true;
        return false;
    };
    EXPECT_TRUE(AttendsQue([&] { return marque(eTypeMarqueur::ReformulationVide, sansProposition); }))
        << "no no-proposal mark over the sentence";
    EXPECT_FALSE(marque(eTypeMarqueur::PassageReformulay, sansProposition));
    EXPECT_TRUE(marque(eTypeMarqueur::PassageReformulay, reformulee));
    MontrePlage(zone, sansProposition);
    EXPECT_EQ(texteSeul(InfobulleMarge(zone, sansProposition)), QStringLiteral("Aucune reformulation disponible"));
    MontrePlage(zone, reformulee);
    EXPECT_EQ(texteSeul(InfobulleMarge(zone, reformulee)), QStringLiteral("Passage reformulé"));
}

// The zone's relays of the rephrasing list's three requests: a stretch chosen
// makes its sentence's row the list's selection; a replacement writes the
// current proposal, or one difference, into the text and the document as one
// step that Ctrl+Z takes back; a row the list does not show writes nothing.
TEST_F(ReformulationVisibleBoutEnBout, LesRelaisDeLaListeDeReformulation)
{
    Configure();
    QFile f(dossier.filePath(QStringLiteral("rapport.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kParagraphesReformules.toUtf8());
    f.close();
    ZoneCorrection *zone = OuvreChemin(f.fileName());
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_TRUE(CliqueReformulation(zone));
    std::shared_ptr<CtrlReformulation> reformule = ctrl->reformulation;
    ASSERT_TRUE(AttendsQue([&] {
        return !TextesDemandes(reformulation).isEmpty() && reformule->DonneRequetesEnCours().empty() &&
               reformule->DonneListeDAttente().empty();
    }, 30000));
    InterfaceReformulationQt *liste = zone->DonneInterfaceReformulation();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(zone->DonneInterfaceReformulation(), liste) << "a second interface was made";
    auto const phraseDe = [&](QString const &debut) -> ElementReformulationPhraseOriginale * {
        for (ElementReformulationPhraseOriginale *p : Phrases(zone))
            if (p->DonneReformulation() != nullptr &&
                QString(p->DonneReformulation()->DonnePropositionCourante() != nullptr
                            ? p->DonneReformulation()->DonnePropositionCourante()->TexteOriginal()
                            : UniChaine())
                    .startsWith(debut))
                return p;
        return nullptr;
    };
    ElementReformulationPhraseOriginale *rapport = phraseDe(QStringLiteral("Le rapport"));
    ElementReformulationPhraseOriginale *message = phraseDe(QStringLiteral("Il est nécessaire"));
    ASSERT_NE(rapport, nullptr);
    ASSERT_NE(message, nullptr);
    TexteurDocumentLocal *document = DocumentLocal(zone);
    QString const documentAvant = document->DonneDocument()->DonneTexte();

    // A stretch of the second sentence chosen: its row (or the row of the
    // difference the stretch lies in) is the selection.
    IntervallePos const blocMessage = message->DonneReformulation()->DonneIntervalle();
    emit liste->SignalChangementSelection(blocMessage.debut + 3, blocMessage.debut + 8);
    QCoreApplication::processEvents();
    EXPECT_EQ(ConvertisEnElementReformulation(
                  zone->DonneModeleDetections()->DonneElement(zone->DonneVueDetections()->currentIndex()))
                  .first,
              message);
    EXPECT_TRUE(zone->DonneVueDetections()->selectionModel()->isSelected(zone->DonneVueDetections()->currentIndex()));

    // One difference of the first sentence.
    std::shared_ptr<Reformulation> const recordRapport = rapport->DonneReformulation();
    std::vector<DifferenceReformulation> const differences = recordRapport->DonneDifferencesCourantes();
    ASSERT_FALSE(differences.empty());
    DifferenceReformulation const premiere = differences.front();
    QString const texteAvant = TexteVue(zone);
    emit liste->SignalExecuteRemplacementDiff(rapport, recordRapport->indexCourant, 0);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone) != texteAvant; })) << "the difference was not written";
    EXPECT_TRUE(recordRapport->DonnePropositionCourante()->DonneDifference(0).appliquee);
    EXPECT_NE(document->DonneDocument()->DonneTexte(), documentAvant) << "the document did not follow";
    // A rank the proposal does not have writes nothing.
    QString const apresDifference = TexteVue(zone);
    emit liste->SignalExecuteRemplacementDiff(rapport, recordRapport->indexCourant, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(TexteVue(zone), apresDifference);
    // Ctrl+Z: the difference is taken back, in the text and the document.
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone) == texteAvant; })) << "Ctrl+Z did not take the difference back";
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentAvant);

    // The second sentence's whole proposal, then Ctrl+Z.
    std::shared_ptr<Reformulation> const recordMessage = message->DonneReformulation();
    QString const propose = QString(recordMessage->DonnePropositionCourante()->TextePropose());
    emit liste->SignalExecuteRemplacement(message, recordMessage->indexCourant);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone).contains(propose); })) << "the proposal was not written";
    EXPECT_TRUE(document->DonneDocument()->DonneTexte().contains(propose));
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteVue(zone) == texteAvant; })) << "Ctrl+Z did not take the proposal back";
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentAvant);

    // A row the list does not show (a sentence row made apart), or none.
    ElementReformulationPhraseOriginale etrangere(liste, recordMessage, 999999);
    emit liste->SignalExecuteRemplacement(&etrangere, 0);
    emit liste->SignalExecuteRemplacement(nullptr, 0);
    emit liste->SignalExecuteRemplacementDiff(nullptr, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(TexteVue(zone), texteAvant);
    EXPECT_EQ(document->DonneDocument()->DonneTexte(), documentAvant);
}
