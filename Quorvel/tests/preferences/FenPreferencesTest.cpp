// The settings window end to end, in-process, on the started engine, the real
// catalogue, the preferences store and the settings sets over temporary hives
// and folders: it opens through the application object, is driven only
// through its widgets, and the results are read back by independent readers
// (QSettings on the hive, QJsonDocument on the set files, a new store). OK
// writes; the four ways of cancelling write nothing, byte for byte; the
// restart questions are answered through the alerts' test hook.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences-window/FenPreferences.h"
#include "Quorvel/preferences-window/FenReglagesProxy.h"
#include "Quorvel/preferences/MenuJeuReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VueListeReglages.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/shell-windows/FenetreEssaiMenus.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/PrefsJson.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DFrameProxy.h"
#include "libguikit/views/DTreeView.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"

namespace essais_fen_preferences {

using namespace essais_preferences;

// The application object: opens the real window through the four steps and
// records the restart requests.
class ApplicationEssai : public ICApp {
public:
    int OuvrePreferences(Reglage *reglage, int valeur) override
    {
        return FenPreferences::OuvrePourApplication(reglage, valeur);
    }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override { ++inscriptions; }
    void LibereSingletons() override {}
    void DemandeRelance(int drapeaux, bool fermeture, bool lancement) override
    {
        relances << QStringLiteral("%1 %2 %3").arg(drapeaux).arg(int(fermeture)).arg(int(lancement));
    }
    void TraiteResultatInitialisation(int) override {}
    UniChaine DonneCheminMentionsLegales() override { return {}; }
    void VerifiePresenceServiceVorlink() override {}

    QStringList relances;
    int inscriptions = 0;
};

// A corrector window as the application's list sees it.
class FenCorrecteurFactice : public FenModule {
public:
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleCorrecteur; }
    bool Ferme(bool) override { return true; }
    void Montre() override {}
    void Cache() override {}
    QWidget *DonneWidget() override { return &widget; }
    QWidget widget;
};

void Traite()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class FenetreReglages : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        // The application's start-up order of the store and the sets.
        PrefsQt *prefs = PrefsQt::Cree(ContexteEssais());
        ReglagesQuorvel::Instance()->InitialisePolicesParDefaut();
        prefs->RechargeJeuDeReglages();
        prefs->SauvegardeSection(UniChaine());
        ASSERT_TRUE(prefs->Ecris(false));
        precedente = ICApp::Instance();
        ICApp::MetsInstance(&application);
        AppliEssais()->ViderJournal();
    }

    void TearDown() override
    {
        FenPreferences::LibereFenetre();
        ICApp::MetsInstance(precedente);
        EssaiPreferences::TearDown();
    }

    static QString FichierJeuCourant()
    {
        return QString(CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->DonneChemin());
    }

    FenPreferences *Ouvre(Reglage *reglage = nullptr, int valeur = 0)
    {
        EXPECT_EQ(ICApp::Instance()->OuvrePreferences(reglage, valeur), 0);
        FenPreferences *f = FenPreferences::FenetreSiExiste();
        if (f != nullptr)
            f->resize(900, 760);
        Traite();
        return f;
    }

    static QWidget *Enfant(FenPreferences *f, char const *nom)
    {
        return f->findChild<QWidget *>(QString::fromLatin1(nom));
    }

    // A panel item clicked in the list, as the user does.
    static void CliquePanneau(FenPreferences *f, QStandardItem *element)
    {
        ASSERT_NE(element, nullptr);
        DTreeView *vue = f->DonneListe()->DonneVue();
        vue->scrollTo(element->index());
        QRect const zone = vue->visualRect(element->index());
        ASSERT_TRUE(zone.isValid());
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, zone.center());
        Traite();
    }

    static QStandardItem *ElementPanneau(FenPreferences *f, std::function<bool(Reglage *)> const &critere)
    {
        QStandardItemModel *modele = f->DonneListe()->DonneModele();
        for (int i = 0; i < modele->rowCount(); ++i)
            for (int j = 0; j < modele->item(i)->rowCount(); ++j) {
                QStandardItem *element = modele->item(i)->child(j);
                if (critere(element->data(VueListeReglages::kRoleReglage).value<Reglage *>()))
                    return element;
            }
        return nullptr;
    }

    static void CliqueCase(QWidget *w)
    {
        if (auto *d = qobject_cast<DCheckBox *>(w))
            QTest::mouseClick(d->PreteCase(), Qt::LeftButton);
        else if (auto *c = qobject_cast<QCheckBox *>(w))
            QTest::mouseClick(c, Qt::LeftButton);
        else
            ADD_FAILURE() << "not a check box: " << (w ? w->metaObject()->className() : "null");
        Traite();
    }

    // Every file the settings live in, byte for byte, but for the window's
    // own geometry, which closing keeps as every window does.
    static QByteArray Empreinte()
    {
        QByteArray tout;
        for (QByteArray const &ligne : LisFichier(FichierRucheUtilisateur()).split('\n'))
            if (!ligne.contains("fenetres_DPI\\Preferences\\"))
                tout += ligne + '\n';
        for (QFileInfo const &info : QDir(DossierDonneesApplication()).entryInfoList(QDir::Files | QDir::Hidden))
            tout += "\n--" + info.fileName().toUtf8() + "\n" + LisFichier(info.filePath());
        return tout;
    }

    static QString CleRuche(Reglage const *r)
    {
        return GroupeProduit() + QStringLiteral("/Adaptateurs2/") + QString(r->DonneCle(u'/'));
    }

    static QJsonValue ValeurJeu(QString const &fichier, Reglage const *r)
    {
        QString const cle = QString(r->DonneCle(u'.'));
        qsizetype const point = cle.indexOf(QLatin1Char('.'));
        return LisJson(fichier)
            .value(QStringLiteral("prefs"))
            .toObject()
            .value(cle.left(point))
            .toObject()
            .value(cle.mid(point + 1));
    }

    ApplicationEssai application;
    ICApp *precedente = nullptr;
};

// What the scenario of the edits changes, read from the widgets' nodes.
struct Edition {
    Reglage *demarrage = nullptr;     // node of "TestUI_ComboBoxOuvrirDemarrage" in the live settings
    int demarrageAvant = 0;
    int demarrageApres = 0;
    Reglage *minimiser = nullptr;
    bool minimiserAvant = false;
    Reglage *caseFr = nullptr;        // live node of the French check box
    bool caseFrAvant = false;
    Reglage *listeEn = nullptr;       // live node of the English drop-down
    int listeEnAvant = 0;
    int listeEnApres = 0;
    int portAvant = 0;
    Reglage *caseJeu = nullptr;       // live node of a check box kept in the settings set
    bool caseJeuAvant = false;
};

// The live node that stands for a node of the working copy.
// A node's place in its displayed tree (child indexes from the root), and the
// node at that place in the live tree.
std::vector<int> CheminDe(Reglage const *n)
{
    std::vector<int> chemin;
    for (; n != nullptr && n->DonneParent() != nullptr; n = n->DonneParent()) {
        Reglage const *parent = n->DonneParent();
        int index = -1;
        for (int i = 0; i < parent->NbEnfants(); ++i)
            if (parent->EnfantALIndex(i) == n)
                index = i;
        chemin.insert(chemin.begin(), index);
    }
    return chemin;
}

Reglage *ParChemin(std::vector<int> const &chemin)
{
    Reglage *vivant = ReglagesQuorvel::Instance()->DonneRacine();
    for (int index : chemin)
        vivant = vivant != nullptr ? vivant->EnfantALIndex(index) : nullptr;
    return vivant;
}

// The live node that stands for a node of the working copy: the same place in
// the displayed tree (the copy's tree has the live tree's shape).
Reglage *Vivant(Reglage const *copie)
{
    if (copie == nullptr)
        return nullptr;
    std::vector<int> chemin;
    Reglage const *n = copie;
    for (; n->DonneParent() != nullptr; n = n->DonneParent()) {
        Reglage const *parent = n->DonneParent();
        int index = -1;
        for (int i = 0; i < parent->NbEnfants(); ++i)
            if (parent->EnfantALIndex(i) == n)
                index = i;
        if (index < 0)
            return nullptr;
        chemin.insert(chemin.begin(), index);
    }
    Reglage *vivant = ReglagesQuorvel::Instance()->DonneRacine();
    for (int index : chemin)
        vivant = vivant != nullptr ? vivant->EnfantALIndex(index) : nullptr;
    return vivant;
}

bool EstCaseLinguistique(Reglage const *r)
{
    TypeReglage const type = r->DonneType();
    return (type == kReglageBooleen || type == kReglageBooleenDependants) && !r->DonneCleBrute().EstVide() &&
           !r->EstVerrouille();
}

bool EstListeLinguistique(Reglage const *r)
{
    return r->DonneType() == kReglageChoixListe && !r->EstVerrouille() && r->NbEnfants() > 1;
}

// A node of the subtree that passes (no widget needed).
bool ContientNoeud(Reglage const *noeud, std::function<bool(Reglage const *)> const &critere)
{
    for (int i = 0; noeud != nullptr && i < noeud->NbEnfants(); ++i) {
        Reglage const *enfant = noeud->EnfantALIndex(i);
        if (enfant != nullptr && (critere(enfant) || ContientNoeud(enfant, critere)))
            return true;
    }
    return false;
}

// The first descendant of the node that the widget map shows and that passes.
Reglage *Descendant(VuePanneauReglage *vue, Reglage *noeud, std::function<bool(Reglage const *)> const &critere)
{
    for (int i = 0; i < noeud->NbEnfants(); ++i) {
        Reglage *enfant = noeud->EnfantALIndex(i);
        if (enfant == nullptr)
            continue;
        if (critere(enfant) && vue->DonneWidget(enfant) != nullptr)
            return enfant;
        if (Reglage *trouve = Descendant(vue, enfant, critere))
            return trouve;
    }
    return nullptr;
}

Reglage *SousPanneau(Reglage *panneau, eLangue langue)
{
    for (int i = 0; i < panneau->NbEnfants(); ++i)
        if (Reglage *enfant = panneau->EnfantALIndex(i);
            enfant != nullptr && enfant->DonneType() == kReglagePanneauLangue && panneaux_reglages::EntierDe(enfant) == int(langue))
            return enfant;
    return nullptr;
}

class FenetreReglagesEdition : public FenetreReglages {
protected:
    // The edits of the scenario, made through the widgets of the open window.
    void Edite(FenPreferences *f, Edition &e)
    {
        ASSERT_NE(f, nullptr);
        // "Général": the start window and the minimise box.
        VuePanneauReglage *general = f->DonnePanneauAffiche();
        ASSERT_NE(general, nullptr);
        auto *combo = qobject_cast<QComboBox *>(Enfant(f, "TestUI_ComboBoxOuvrirDemarrage"));
        ASSERT_NE(combo, nullptr);
        int guides = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).contains(QStringLiteral("guides"), Qt::CaseInsensitive))
                guides = i;
        ASSERT_GE(guides, 0);
        ASSERT_NE(guides, combo->currentIndex());
        e.demarrage = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdFenetreDemarrage);
        e.demarrageAvant = e.demarrage->ValeurEntier();
        combo->setCurrentIndex(guides);
        Traite();
        e.demarrageApres = f->DonneReglagesModifiables()->DonneFenetreDemarrage();
        ASSERT_NE(e.demarrageApres, e.demarrageAvant);

        QWidget *minimiser = Enfant(f, "TestUI_MinimiserAutresFenetresAuLancementCorrecteur");
        ASSERT_NE(minimiser, nullptr);
        e.minimiser = Vivant(general->DonneReglagesParWidget().count(minimiser) != 0
                                 ? general->DonneReglagesParWidget().at(minimiser)
                                 : nullptr);
        if (e.minimiser == nullptr)
            for (auto const &[w, n] : general->DonneReglagesParWidget())
                if (w == minimiser || w->isAncestorOf(minimiser))
                    e.minimiser = Vivant(n);
        ASSERT_NE(e.minimiser, nullptr);
        e.minimiserAvant = e.minimiser->ValeurBooleen();
        ASSERT_TRUE(e.minimiserAvant) << "the scenario unchecks the box";
        CliqueCase(minimiser);

        // A linguistic panel with a French check box and an English drop-down.
        QStandardItem *linguistique = ElementPanneau(f, [](Reglage *p) {
            return p != nullptr && ContientNoeud(SousPanneau(p, eLangue::Francais), EstCaseLinguistique) &&
                   ContientNoeud(SousPanneau(p, eLangue::Anglais), EstListeLinguistique);
        });
        ASSERT_NE(linguistique, nullptr);
        CliquePanneau(f, linguistique);
        VuePanneauReglage *vue = f->DonnePanneauAffiche();
        ASSERT_NE(vue, nullptr);
        ASSERT_NE(vue, general);
        Reglage *panneau = linguistique->data(VueListeReglages::kRoleReglage).value<Reglage *>();
        DControleBoutonsExclusifs *langues = vue->DonneControleLangue();
        ASSERT_NE(langues, nullptr);
        langues->DonneBouton(int(eLangue::Francais))->click();
        Traite();
        Reglage *caseFr = Descendant(vue, SousPanneau(panneau, eLangue::Francais), EstCaseLinguistique);
        ASSERT_NE(caseFr, nullptr);
        e.caseFr = Vivant(caseFr);
        ASSERT_NE(e.caseFr, nullptr);
        e.caseFrAvant = e.caseFr->ValeurBooleen();
        CliqueCase(vue->DonneWidget(caseFr));
        ASSERT_NE(caseFr->ValeurBooleen(), e.caseFrAvant);

        langues->DonneBouton(int(eLangue::Anglais))->click();
        Traite();
        Reglage *listeEn = Descendant(vue, SousPanneau(panneau, eLangue::Anglais), EstListeLinguistique);
        ASSERT_NE(listeEn, nullptr);
        auto *deroulante = qobject_cast<QComboBox *>(vue->DonneWidget(listeEn));
        ASSERT_NE(deroulante, nullptr);
        e.listeEn = Vivant(listeEn);
        ASSERT_NE(e.listeEn, nullptr);
        e.listeEnAvant = e.listeEn->ValeurEntier();
        deroulante->setCurrentIndex(deroulante->currentIndex() == 0 ? 1 : 0);
        Traite();
        e.listeEnApres = listeEn->ValeurEntier();
        ASSERT_NE(e.listeEnApres, e.listeEnAvant);

        // A check box kept in the settings set (the monolingual settings of
        // our modules stay in the registry).
        auto const estCaseJeu = [](Reglage const *r) { return EstCaseLinguistique(r) && r->PeutSynchroniser(); };
        QStandardItem *avecJeu = ElementPanneau(f, [&](Reglage *p) { return p != nullptr && ContientNoeud(p, estCaseJeu); });
        ASSERT_NE(avecJeu, nullptr);
        CliquePanneau(f, avecJeu);
        Reglage *caseJeu = Descendant(f->DonnePanneauAffiche(),
                                      avecJeu->data(VueListeReglages::kRoleReglage).value<Reglage *>(), estCaseJeu);
        ASSERT_NE(caseJeu, nullptr);
        e.caseJeu = Vivant(caseJeu);
        ASSERT_NE(e.caseJeu, nullptr);
        e.caseJeuAvant = e.caseJeu->ValeurBooleen();
        CliqueCase(f->DonnePanneauAffiche()->DonneWidget(caseJeu));
        ASSERT_NE(caseJeu->ValeurBooleen(), e.caseJeuAvant);

        // The proxy panel: its port.
        Reglage const *proxyCopie =
            f->DonneReglagesModifiables()->DonneReglageQuorvel(ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauProxy, 0));
        ASSERT_NE(proxyCopie, nullptr);
        QStandardItem *proxy = ElementPanneau(f, [proxyCopie](Reglage *p) {
            for (Reglage const *r = proxyCopie; r != nullptr; r = r->DonneParent())
                if (r == p)
                    return true;
            return false;
        });
        ASSERT_NE(proxy, nullptr);
        CliquePanneau(f, proxy);
        auto *cadre = qobject_cast<DFrameProxy *>(f->DonnePanneauAffiche()->DonnePanneauMaison());
        ASSERT_NE(cadre, nullptr);
        e.portAvant = ReglagesQuorvel::Instance()->DonnePortProxy();
        cadre->PreteChampPort()->setText(QStringLiteral("8081"));
        Traite();
        ASSERT_TRUE(cadre->ContientModifications());
    }
};

TEST_F(FenetreReglagesEdition, OKEcritTout)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    Edition e;
    Edite(f, e);
    if (HasFatalFailure())
        return;
    QString const jeu = FichierJeuCourant();
    AppliEssais()->ViderJournal();
    {
        // The proxy changed: "Plus tard" applies without a restart.
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        QTest::mouseClick(qobject_cast<QPushButton *>(Enfant(f, "TestUI_FenReglagePrefBoutonOK")), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.startsWith(QStringLiteral("Le serveur proxy a été modifié")));
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->EstAcceptee());
    EXPECT_TRUE(application.relances.isEmpty());

    // The hive, read by a plain reader.
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleRuche(e.demarrage)).toString(),
              QStringLiteral("dw:%1").arg(e.demarrageApres));
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleRuche(e.minimiser)).toString(), QStringLiteral("dw:0"));
    Reglage const *port = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdPortProxy);
    EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleRuche(port)).toString(), QStringLiteral("dw:8081"));
    // Each linguistic setting in the store of its kind: the set file, read by
    // QJsonDocument, or the hive.
    auto const verifie = [&](Reglage const *r, int attendu) {
        SCOPED_TRACE(QString(r->DonneCle(u'/')).toStdString());
        if (r->PeutSynchroniser()) {
            EXPECT_EQ(ValeurJeu(jeu, r).toVariant().toInt(), attendu);
            EXPECT_FALSE(LisRuche(FichierRucheUtilisateur(), CleRuche(r)).isValid());
        } else {
            EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleRuche(r)).toString(), QStringLiteral("dw:%1").arg(attendu));
        }
    };
    ASSERT_TRUE(e.caseJeu->PeutSynchroniser());
    verifie(e.caseJeu, int(!e.caseJeuAvant));
    verifie(e.caseFr, int(!e.caseFrAvant));
    verifie(e.listeEn, e.listeEnApres);
    // The live settings, the personal context's linguistic settings among them.
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonneFenetreDemarrage(), e.demarrageApres);
    EXPECT_FALSE(e.minimiser->ValeurBooleen());
    EXPECT_EQ(e.caseFr->ValeurBooleen(), !e.caseFrAvant);
    EXPECT_EQ(e.listeEn->ValeurEntier(), e.listeEnApres);
    EXPECT_EQ(e.caseJeu->ValeurBooleen(), !e.caseJeuAvant);
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonnePortProxy(), 8081);
    // The live linguistic settings are the personal context's own.
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonneReglagesLinguistiques(), &ContexteEssais()->DonneReglagesLinguistiques());
    // The correctors heard of it.
    bool notifies = false;
    for (QString const &ligne : AppliEssais()->Journal())
        if (ligne.startsWith(QStringLiteral("NotifieCorrecteursChangementReglages 0x")))
            notifies = notifies || (ligne.mid(ligne.indexOf(QStringLiteral("0x")) + 2).toUInt(nullptr, 16) & 0x7D07) != 0;
    EXPECT_TRUE(notifies) << AppliEssais()->Journal().join(u'\n').toStdString();

    // A new store on the same files reads everything back. The context's
    // settings are put back to the old values first, so that only the files
    // can give the edited ones.
    std::vector<int> const cheminCase = CheminDe(e.caseFr);
    std::vector<int> const cheminListe = CheminDe(e.listeEn);
    std::vector<int> const cheminJeu = CheminDe(e.caseJeu);
    std::vector<int> const cheminMinimiser = CheminDe(e.minimiser);
    FenPreferences::LibereFenetre();
    PrefsQt::LibereInstance();
    CtrlJeuxDeReglages::Detruis();
    e.caseFr->MetsValeur(e.caseFrAvant);
    e.listeEn->MetsValeur(e.listeEnAvant);
    e.caseJeu->MetsValeur(e.caseJeuAvant);
    ReglagesQuorvel::CreeInstance(ContexteEssais());
    PrefsQt *relu = PrefsQt::Cree(ContexteEssais());
    relu->RechargeJeuDeReglages();
    ReglagesQuorvel *catalogue = ReglagesQuorvel::Instance();
    EXPECT_EQ(catalogue->DonneFenetreDemarrage(), e.demarrageApres);
    EXPECT_FALSE(ParChemin(cheminMinimiser)->ValeurBooleen());
    EXPECT_EQ(catalogue->DonnePortProxy(), 8081);
    Reglage *caseFr = ParChemin(cheminCase);
    Reglage *listeEn = ParChemin(cheminListe);
    Reglage *caseJeu = ParChemin(cheminJeu);
    ASSERT_TRUE(caseFr != nullptr && listeEn != nullptr && caseJeu != nullptr);
    EXPECT_EQ(caseFr->ValeurBooleen(), !e.caseFrAvant);
    EXPECT_EQ(listeEn->ValeurEntier(), e.listeEnApres);
    EXPECT_EQ(caseJeu->ValeurBooleen(), !e.caseJeuAvant);
    // Put the engine's settings back for the tests that follow.
    caseFr->MetsValeur(e.caseFrAvant);
    listeEn->MetsValeur(e.listeEnAvant);
    caseJeu->MetsValeur(e.caseJeuAvant);
}

// Annuler, Esc, Ctrl+W and the frame's close button: the same edits leave
// every file byte for byte as it was and the live settings as before; the
// window opened again shows the old values.
TEST_F(FenetreReglagesEdition, QuatreFaconsDAnnulerNEcriventRien)
{
    struct Cas {
        char const *nom;
        std::function<void(FenPreferences *)> annule;
    };
    Cas const cas[] = {
        {"Annuler", [](FenPreferences *f) { QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton); }},
        {"Échap", [](FenPreferences *f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"Ctrl+W", [](FenPreferences *f) { QTest::keyClick(f, Qt::Key_W, Qt::ControlModifier); }},
        {"fermeture du cadre", [](FenPreferences *f) { f->windowHandle()->close(); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        FenPreferences *f = Ouvre();
        ASSERT_NE(f, nullptr);
        QByteArray const avant = Empreinte();
        Edition e;
        Edite(f, e);
        if (HasFatalFailure())
            return;
        CrochetAlertes crochet(DDialogue::kBoutonMaison2);
        f->activateWindow();
        c.annule(f);
        Traite();
        EXPECT_TRUE(crochet.Alertes().empty());
        EXPECT_FALSE(f->isVisible());
        EXPECT_FALSE(f->EstAcceptee());
        EXPECT_TRUE(application.relances.isEmpty());
        QByteArray const apres = Empreinte();
        EXPECT_EQ(apres, avant);
        if (apres != avant) {
            QList<QByteArray> const a = avant.split('\n'), b = apres.split('\n');
            for (QByteArray const &ligne : b)
                if (!a.contains(ligne))
                    ADD_FAILURE() << "new: " << ligne.toStdString();
            for (QByteArray const &ligne : a)
                if (!b.contains(ligne))
                    ADD_FAILURE() << "gone: " << ligne.toStdString();
        }
        EXPECT_EQ(ReglagesQuorvel::Instance()->DonneFenetreDemarrage(), e.demarrageAvant);
        EXPECT_EQ(e.minimiser->ValeurBooleen(), e.minimiserAvant);
        EXPECT_EQ(e.caseFr->ValeurBooleen(), e.caseFrAvant);
        EXPECT_EQ(e.listeEn->ValeurEntier(), e.listeEnAvant);
        EXPECT_EQ(ReglagesQuorvel::Instance()->DonnePortProxy(), e.portAvant);

        // Opened again: the old values.
        f = Ouvre();
        ASSERT_NE(f, nullptr);
        auto *combo = qobject_cast<QComboBox *>(Enfant(f, "TestUI_ComboBoxOuvrirDemarrage"));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(f->DonneReglagesModifiables()->DonneFenetreDemarrage(), e.demarrageAvant);
        EXPECT_FALSE(combo->currentText().contains(QStringLiteral("guides"), Qt::CaseInsensitive));
        QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
        Traite();
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(FenetreReglages, ConstructionEtInscription)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->objectName(), QStringLiteral("FenPreferences"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Réglages – Quorvel"));
    EXPECT_EQ(f->DonneTypeModule(), QorvDefs::kModulePreferences);
    EXPECT_EQ(f->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(f->DonneBoutonOK()->isDefault());
    EXPECT_EQ(f->DonneBoutonOK()->objectName(), QStringLiteral("TestUI_FenReglagePrefBoutonOK"));
    EXPECT_NE(Enfant(f, "Preference_Conteneur_PiedDePage"), nullptr);
    EXPECT_NE(Enfant(f, "ListePanneauReglages"), nullptr);
    EXPECT_NE(Enfant(f, "JeuDeReglages"), nullptr);
    EXPECT_EQ(f->DonneTailleMinimale(), QSize(650, 415));
    GeometrieFenetre const g = f->DonneClesGeometrie(true, false);
    EXPECT_EQ(g.hauteur, 725);
    EXPECT_EQ(g.largeur, 835);
    EXPECT_EQ(f->DonneClesGeometrie(true, true).hauteur, 710);
    EXPECT_EQ(g.cleHauteur, QStringLiteral("fenetres_DPI/Preferences/W"));
    EXPECT_EQ(g.cleLargeur, QStringLiteral("fenetres_DPI/Preferences/H"));
    // Registered with both application objects, once.
    EXPECT_EQ(application.inscriptions, 1);
    EXPECT_TRUE(AppliEssais()->ARecu(QStringLiteral("InscrisFenModule 7")));
    EXPECT_TRUE(AppliEssais()->PossedeFenModule(QorvDefs::kModulePreferences));
    EXPECT_EQ(AppliEssais()->DonneFenModule(QorvDefs::kModulePreferences, false), f);
    // "Général" is shown first.
    Reglage *general = f->DonneReglagesModifiables()->DonneReglageQuorvel(ReglagesQuorvel::kIdPanneauGeneral);
    EXPECT_EQ(f->DonneListe()->DonneReglageCourant(), general);
    ASSERT_NE(f->DonnePanneauAffiche(), nullptr);
    EXPECT_TRUE(f->DonnePanneauAffiche()->isVisible());
    // The same window comes back at the next opening.
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    Traite();
    EXPECT_FALSE(AppliEssais()->PossedeFenModule(QorvDefs::kModulePreferences));
    EXPECT_EQ(Ouvre(), f);
    EXPECT_TRUE(AppliEssais()->PossedeFenModule(QorvDefs::kModulePreferences));
}

// Categories cannot be chosen; the selection follows the clicked panel; the
// window opened on an unknown node or on a language sub-panel.
TEST_F(FenetreReglages, ListeDesPanneaux)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    VueListeReglages *liste = f->DonneListe();
    QStandardItemModel *modele = liste->DonneModele();
    ASSERT_GT(modele->rowCount(), 1);
    for (int i = 0; i < modele->rowCount(); ++i) {
        EXPECT_FALSE(modele->item(i)->isSelectable());
        EXPECT_TRUE(modele->item(i)->font().bold());
        EXPECT_GT(modele->item(i)->rowCount(), 0);
    }
    Reglage *avant = liste->DonneReglageCourant();
    DTreeView *vue = liste->DonneVue();
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(modele->item(0)->index()).center());
    Traite();
    EXPECT_EQ(liste->DonneReglageCourant(), avant);

    QStandardItem *deuxieme = modele->item(0)->rowCount() > 1 ? modele->item(0)->child(1) : modele->item(1)->child(0);
    CliquePanneau(f, deuxieme);
    EXPECT_EQ(liste->DonneReglageCourant(), deuxieme->data(VueListeReglages::kRoleReglage).value<Reglage *>());
    EXPECT_EQ(f->DonnePanneaux().size(), 2u);
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    Traite();

    // A node no panel holds: "Général".
    ReglageDeTypeBooleen orphelin(IdReglage(), kReglageBooleen, ChaineLocalisable("Aucun panneau ne me tient", "", "Quorvel"),
                                  nullptr, ChaineLocalisable(), 0, "", false, 0, Reglage::kSynchroCommeParent);
    f = Ouvre(&orphelin);
    EXPECT_EQ(liste->DonneElementParDefaut()->data(VueListeReglages::kRoleReglage).value<Reglage *>(),
              liste->DonneReglageCourant());
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    Traite();

    // The English sub-panel of a linguistic panel of the live settings: the
    // panel, in English.
    Reglage *sousPanneau = nullptr;
    Reglage *racine = ReglagesQuorvel::Instance()->DonneRacine();
    for (int i = 0; sousPanneau == nullptr && i < racine->NbEnfants(); ++i)
        for (int j = 0; sousPanneau == nullptr && j < racine->EnfantALIndex(i)->NbEnfants(); ++j)
            sousPanneau = SousPanneau(racine->EnfantALIndex(i)->EnfantALIndex(j), eLangue::Anglais);
    ASSERT_NE(sousPanneau, nullptr);
    f = Ouvre(sousPanneau, 0);
    ASSERT_NE(liste->DonneReglageCourant(), nullptr);
    EXPECT_TRUE(VueListeReglages::SontEquivalents(liste->DonneReglageCourant(), sousPanneau->DonneParent(), true));
    EXPECT_EQ(f->DonneValeurEntiere(), int(eLangue::Anglais));
    ASSERT_NE(f->DonnePanneauAffiche(), nullptr);
    ASSERT_NE(f->DonnePanneauAffiche()->DonneSousPanneauCourant(), nullptr);
    EXPECT_EQ(f->DonnePanneauAffiche()->DonneSousPanneauCourant()->ValeurEntier(), int(eLangue::Anglais));
}

TEST_F(FenetreReglages, ZoomDeLaListe)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    VueListeReglages *liste = f->DonneListe();
    int const base = liste->DonneTaillePoliceBase();
    ASSERT_GT(base, 0);
    emit f->SignalZoom(1.5);
    int const attendu = static_cast<int>(std::lround(base * 1.5));
    EXPECT_EQ(liste->font().pixelSize(), attendu);
    for (QWidget *enfant : liste->findChildren<QWidget *>())
        EXPECT_EQ(enfant->font().pixelSize(), attendu) << enfant->metaObject()->className();
    // The panel shown follows the same zoom.
    ASSERT_NE(f->DonnePanneauAffiche(), nullptr);
    EXPECT_DOUBLE_EQ(f->DonnePanneauAffiche()->DonneFacteurZoom(), 1.5);
}

// After the corrector question was answered, a later change of the display
// language still asks, and "Maintenant" restarts.
TEST_F(FenetreReglages, LangueApresQuestionCorrecteur)
{
    FenCorrecteurFactice correcteur;
    AppliEssais()->InscrisFenModule(&correcteur);
    ReglagesLing *ling = ReglagesQuorvel::Instance()->DonneReglagesLing();
    ASSERT_NE(ling, nullptr);
    Reglage *typo = ling->ReglageCorrGeneral(static_cast<ReglagesLing::typReglageCorrGeneral>(13));
    bool const typoAvant = typo->ValeurBooleen();
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    Reglage *typoCopie =
        f->DonneReglagesModifiables()->DonneReglagesLing()->ReglageCorrGeneral(static_cast<ReglagesLing::typReglageCorrGeneral>(13));
    typoCopie->MetsValeur(!typoAvant);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->DonneIdMessage(), FenPreferences::kIdQuestionCorrecteur);

    f = Ouvre();
    auto *combo = qobject_cast<QComboBox *>(Enfant(f, "TestUI_ComboBoxLangueAffichage"));
    ASSERT_NE(combo, nullptr);
    Reglage *langue = nullptr;
    for (auto const &[w, n] : f->DonnePanneauAffiche()->DonneReglagesParWidget())
        if (w == combo)
            langue = Vivant(n);
    ASSERT_NE(langue, nullptr);
    int const langueAvant = langue->ValeurEntier();
    combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
    Traite();
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison2);
        QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.startsWith(QStringLiteral("La langue d’affichage")));
    }
    EXPECT_EQ(application.relances, QStringList{QStringLiteral("3 0 0")});
    EXPECT_FALSE(f->isVisible());
    typo->MetsValeur(typoAvant);
    langue->MetsValeur(langueAvant);
    AppliEssais()->RetireFenModule(&correcteur);
}

// The restart questions: which is asked, and what each answer does.
TEST_F(FenetreReglages, QuestionsDeRelance)
{
    // The live nodes the cases change, put back after each case (the
    // engine's linguistic settings outlive the test).
    std::vector<std::pair<Reglage *, int>> aRemettre;
    auto const changeLangue = [&aRemettre](FenPreferences *f) {
        auto *combo = qobject_cast<QComboBox *>(f->findChild<QWidget *>(QStringLiteral("TestUI_ComboBoxLangueAffichage")));
        ASSERT_NE(combo, nullptr);
        ASSERT_GT(combo->count(), 1);
        for (auto const &[w, n] : f->DonnePanneauAffiche()->DonneReglagesParWidget())
            if (w == combo)
                aRemettre.emplace_back(Vivant(n), Vivant(n)->ValeurEntier());
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
        Traite();
    };
    auto const noeudTypo = [](ReglagesQuorvel *r) -> Reglage * {
        ReglagesLing *ling = r->DonneReglagesLing();
        return ling != nullptr ? ling->ReglageCorrGeneral(static_cast<ReglagesLing::typReglageCorrGeneral>(13)) : nullptr;
    };
    auto const changeTypo = [&](FenPreferences *f) {
        Reglage *n = noeudTypo(f->DonneReglagesModifiables());
        ASSERT_NE(n, nullptr);
        aRemettre.emplace_back(Vivant(n), Vivant(n)->ValeurEntier());
        n->MetsValeur(!n->ValeurBooleen());
        ASSERT_NE(f->DonneReglagesModifiables()->CorrigeLangueEtTypo(), ReglagesQuorvel::Instance()->CorrigeLangueEtTypo());
    };
    struct Cas {
        char const *nom;
        bool langue;
        bool proxy;
        bool typo;
        bool correcteur;
        DDialogue::eBoutons reponse;
        int alertes;         // questions asked
        QString debut;       // of the question
        bool ferme;
        bool applique;
        QStringList relances;
    };
    Cas const cas[] = {
        {"langue, plus tard", true, false, false, false, DDialogue::kBoutonMaison1, 1,
         QStringLiteral("La langue d’affichage a été modifiée"), true, true, {}},
        {"langue, maintenant", true, false, false, false, DDialogue::kBoutonMaison2, 1,
         QStringLiteral("La langue d’affichage a été modifiée"), true, true, {QStringLiteral("3 0 0")}},
        {"langue, question fermée", true, false, false, false, DDialogue::kBoutonAnnuler, 1,
         QStringLiteral("La langue d’affichage a été modifiée"), false, false, {}},
        {"langue et proxy", true, true, false, false, DDialogue::kBoutonMaison1, 1,
         QStringLiteral("La langue d’affichage a été modifiée"), true, true, {}},
        {"proxy, maintenant", false, true, false, false, DDialogue::kBoutonMaison2, 1,
         QStringLiteral("Le serveur proxy a été modifié"), true, true, {QStringLiteral("3 0 0")}},
        {"typographie avec un correcteur", false, false, true, true, DDialogue::kBoutonOk, 1,
         QStringLiteral("La modification du réglage"), true, true, {}},
        {"typographie sans correcteur", false, false, true, false, DDialogue::kBoutonOk, 0, QString(), true, true, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        application.relances.clear();
        FenCorrecteurFactice correcteur;
        if (c.correcteur)
            AppliEssais()->InscrisFenModule(&correcteur);
        FenPreferences *f = Ouvre();
        ASSERT_NE(f, nullptr);
        bool const typoAvant = ReglagesQuorvel::Instance()->CorrigeLangueEtTypo();
        auto const localeAvant = ReglagesQuorvel::Instance()->DonneReglagesLinguistiques()->LocaleDAffichageInterface();
        if (c.langue)
            changeLangue(f);
        if (c.proxy) {
            Reglage const *proxyCopie = f->DonneReglagesModifiables()->DonneReglageQuorvel(
                ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauProxy, 0));
            QStandardItem *element = ElementPanneau(f, [proxyCopie](Reglage *p) {
                for (Reglage const *r = proxyCopie; r != nullptr; r = r->DonneParent())
                    if (r == p)
                        return true;
                return false;
            });
            CliquePanneau(f, element);
            auto *cadre = qobject_cast<DFrameProxy *>(f->DonnePanneauAffiche()->DonnePanneauMaison());
            ASSERT_NE(cadre, nullptr);
            cadre->PreteChampPort()->setText(QStringLiteral("3128"));
        }
        if (c.typo)
            changeTypo(f);
        if (HasFatalFailure())
            return;
        {
            CrochetAlertes crochet(c.reponse);
            QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
            Traite();
            ASSERT_EQ(int(crochet.Alertes().size()), c.alertes);
            if (c.alertes > 0) {
                EXPECT_TRUE(crochet.Alertes()[0].message.startsWith(c.debut)) << crochet.Alertes()[0].message.toStdString();
            }
        }
        EXPECT_EQ(f->isVisible(), !c.ferme);
        EXPECT_EQ(application.relances, c.relances);
        if (c.langue) {
            EXPECT_EQ(ReglagesQuorvel::Instance()->DonneReglagesLinguistiques()->LocaleDAffichageInterface() != localeAvant,
                      c.applique);
        }
        if (c.typo) {
            EXPECT_EQ(ReglagesQuorvel::Instance()->CorrigeLangueEtTypo() != typoAvant, c.applique);
        }
        if (!c.ferme) {
            // The edits are still there: OK again, answered "Plus tard".
            CrochetAlertes crochet(DDialogue::kBoutonMaison1);
            QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
            Traite();
            EXPECT_EQ(crochet.Alertes().size(), 1u);
            EXPECT_FALSE(f->isVisible());
        }
        // The next case starts from the program's own values again.
        for (auto const &[n, v] : aRemettre)
            if (n->DonneType() == kReglageBooleen)
                n->MetsValeur(v != 0);
            else
                n->MetsValeur(v);
        aRemettre.clear();
        if (c.correcteur)
            AppliEssais()->RetireFenModule(&correcteur);
        FenPreferences::LibereFenetre();
        PrepareEssaiPreferences();
        PrefsQt *prefs = PrefsQt::Cree(ContexteEssais());
        prefs->RechargeJeuDeReglages();
    }
}

// A write that fails tells the user which file and why; the live values keep
// the user's choice and the store writes them at its next write.
TEST_F(FenetreReglages, EcritureEchoueeSignalee)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    auto *combo = qobject_cast<QComboBox *>(Enfant(f, "TestUI_ComboBoxOuvrirDemarrage"));
    ASSERT_NE(combo, nullptr);
    int const nouvel = combo->currentIndex() == 0 ? 1 : 0;
    combo->setCurrentIndex(nouvel);
    Traite();
    int const valeur = f->DonneReglagesModifiables()->DonneFenetreDemarrage();
    // A folder where the hive file stands: nothing can write it.
    QString const ruche = FichierRucheUtilisateur();
    ASSERT_TRUE(QFile::remove(ruche));
    ASSERT_TRUE(QDir().mkpath(ruche));
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QTest::mouseClick(f->DonneBoutonOK(), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].type, int(DAlerteInfo::kErreur));
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(ruche)) << crochet.Alertes()[0].message.toStdString();
        EXPECT_FALSE(crochet.Alertes()[0].explication.isEmpty());
    }
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonneFenetreDemarrage(), valeur);
    ASSERT_TRUE(QDir(ruche).removeRecursively());
    ASSERT_TRUE(PrefsQt::InstanceSiExiste()->Ecris(false));
    Reglage const *r = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdFenetreDemarrage);
    EXPECT_EQ(LisRuche(ruche, CleRuche(r)).toString(), QStringLiteral("dw:%1").arg(valeur));
}

// The proxy dialog: OK without a change closes without writing; "Plus tard"
// and "Maintenant" write the three proxy settings, the second also asks for
// restart 1; nothing else of its copy reaches the live settings; a dismissed
// question keeps the dialog open.
TEST_F(FenetreReglages, DialogueProxy)
{
    struct Cas {
        char const *nom;
        bool change;
        DDialogue::eBoutons reponse;
        bool ferme;
        bool ecrit;
        QStringList relances;
    };
    Cas const cas[] = {
        {"sans changement", false, DDialogue::kBoutonMaison2, true, false, {}},
        {"plus tard", true, DDialogue::kBoutonMaison1, true, true, {}},
        {"maintenant", true, DDialogue::kBoutonMaison2, true, true, {QStringLiteral("1 0 0")}},
        {"question fermée", true, DDialogue::kBoutonAnnuler, false, false, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        application.relances.clear();
        QByteArray const avant = LisFichier(FichierRucheUtilisateur());
        int const portAvant = ReglagesQuorvel::Instance()->DonnePortProxy();
        int const demarrageAvant = ReglagesQuorvel::Instance()->DonneFenetreDemarrage();
        FenReglagesProxy dialogue(ContexteEssais());
        dialogue.show();
        Traite();
        EXPECT_EQ(dialogue.findChild<QWidget *>(QStringLiteral("frameBoutons")) != nullptr, true);
        auto *cadre = qobject_cast<DFrameProxy *>(dialogue.DonnePanneau()->DonnePanneauMaison());
        ASSERT_NE(cadre, nullptr);
        // Something else of the copy changes too: it must stay in the copy.
        dialogue.DonneReglagesModifiables()->MetsFenetreDemarrage(demarrageAvant == 0 ? 1 : 0);
        if (c.change)
            cadre->PreteChampPort()->setText(QStringLiteral("3129"));
        CrochetAlertes crochet(c.reponse);
        QTest::mouseClick(dialogue.DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        Traite();
        EXPECT_EQ(int(crochet.Alertes().size()), c.change ? 1 : 0);
        EXPECT_EQ(dialogue.isVisible(), !c.ferme);
        EXPECT_EQ(dialogue.result() == QDialog::Accepted, c.ferme);
        EXPECT_EQ(application.relances, c.relances);
        EXPECT_EQ(ReglagesQuorvel::Instance()->DonnePortProxy(), c.ecrit ? 3129 : portAvant);
        EXPECT_EQ(ReglagesQuorvel::Instance()->DonneFenetreDemarrage(), demarrageAvant);
        if (c.ecrit) {
            Reglage const *port = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdPortProxy);
            EXPECT_EQ(LisRuche(FichierRucheUtilisateur(), CleRuche(port)).toString(), QStringLiteral("dw:3129"));
        } else {
            EXPECT_EQ(LisFichier(FichierRucheUtilisateur()), avant);
        }
        ReglagesQuorvel::Instance()->MetsPortProxy(portAvant);
    }
}

// The new-set dialog refuses, with its reason, the names the sets' controller
// refuses; the controller refuses them on every other road too.
TEST_F(FenetreReglages, NomsDeJeuRefuses)
{
    struct Cas {
        QString nom;
        bool accepte;
    };
    QString const long75(75, QLatin1Char('a'));
    Cas const cas[] = {
        {QStringLiteral("Mon jeu"), true},
        {QStringLiteral("rtl \u200f nom"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("../dehors"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".cache"), false},
        {QStringLiteral("tab\tulation"), false},
        {QStringLiteral("fin\nligne"), false},
        {QStringLiteral("del\u007f"), false},
        {long75, true},
    };
    DialogueAjoutJeuReglages dialogue(nullptr);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        dialogue.DonneChampNom()->setText(c.nom);
        EXPECT_EQ(dialogue.DonneBoutonEnregistrer()->isEnabled(), c.accepte);
        EXPECT_EQ(dialogue.DonneRaisonRefus().isEmpty(), c.accepte);
        EXPECT_EQ(CtrlJeuxDeReglages::NomJeuValide(UniChaine(c.nom)), c.accepte);
        if (!c.accepte) {
            EXPECT_TRUE(CtrlJeuxDeReglages::Instance()->CreeJeuAvecReglages(UniChaine(c.nom), *ReglagesQuorvel::Instance())
                            .EstVide());
        }
    }
    // A 76th character typed or pasted is refused by the field.
    dialogue.DonneChampNom()->setText(long75);
    dialogue.DonneChampNom()->setFocus();
    dialogue.DonneChampNom()->end(false);
    QTest::keyClicks(dialogue.DonneChampNom(), QStringLiteral("b"));
    EXPECT_EQ(dialogue.DonneChampNom()->text(), long75);
    // Enter with a refused name does not accept the dialog.
    dialogue.DonneChampNom()->setText(QStringLiteral("a/b"));
    dialogue.accept();
    EXPECT_NE(dialogue.result(), QDialog::Accepted);
    // Nothing was created under the data folder but the current set.
    for (QFileInfo const &info : QDir(DossierDonneesApplication()).entryInfoList(QDir::Files))
        EXPECT_EQ(info.filePath(), FichierJeuCourant());
}

// The window's own texts in the three catalogues (the process keeps one
// locale, so the catalogues are asked directly).
TEST_F(FenetreReglages, TextesTraduits)
{
    struct Texte {
        char const *id;
        char const *contexte;
        char const *anglais;
    };
    Texte const textes[] = {
        {"Réglages – {1}", "", "Settings – {1}"},
        {"Annuler", "", "Cancel"},
        {"Maintenant", "", "Now"},
        {"Plus tard", "", "Later"},
        {"Jeu de réglages", "chaine apparaissant dans le bouton permettant de choisir un jeu de réglages prédéfini",
         "Settings set"},
        {"La langue d’affichage a été modifiée. Voulez-vous relancer Quorvel maintenant?", "",
         "The display language was changed. Do you want to restart Quorvel now?"},
        {"Le serveur proxy a été modifié. Voulez-vous relancer Quorvel maintenant?", "",
         "The proxy server was changed. Do you want to restart Quorvel now?"},
        {"Cliquez ici pour choisir un jeu prédéfini, ou pour créer ou choisir un jeu personnel. <b>Attention!</b> "
         "Chaque jeu modifie un ensemble de réglages sur plusieurs panneaux.",
         "", "Click here to choose a predefined set, or to create or choose a personal set. <b>Caution!</b> Each set "
             "changes a group of settings on several panels."},
        {"Le fichier «\u00a0{1}\u00a0» n’a pas pu être enregistré.", "", "The file “{1}” could not be saved."},
        {"Le nom ne peut pas contenir de caractère de contrôle.", "", "The name cannot contain a control character."},
    };
    for (Texte const &t : textes) {
        SCOPED_TRACE(t.id);
        ChaineLocalisable const chaine(t.id, t.contexte, "Quorvel");
        for (auto const locale : {DLocale::kAnglaisEtatsUnis, DLocale::kAnglaisCanada}) {
            QString const traduit =
                LocalisateurContextuel(chaine, DonneContexteLocalisationApplication(), DLocale(locale));
            EXPECT_EQ(traduit, QString::fromUtf8(t.anglais));
        }
        EXPECT_EQ(QString(LocalisateurContextuel(chaine, DonneContexteLocalisationApplication(),
                                                 DLocale(DLocale::kFrancaisCanada))),
                  QString::fromUtf8(t.id));
    }
    // What the window shows, in the tests' French.
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    QPushButton *bouton = f->DonneListe()->DonneBoutonJeu();
    ASSERT_NE(bouton->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(bouton->findChild<QLabel *>()->text(), QStringLiteral("Jeu de réglages"));
    EXPECT_TRUE(bouton->toolTip().contains(QStringLiteral("<b>Attention!</b> Chaque jeu"))) << bouton->toolTip().toStdString();
}

// The set menu of the panel list, carried out on the window's settings:
// "Enregistrer sous…" creates the named file, an existing name asks before
// replacing ("Non" changes nothing), "Supprimer" deletes the file and puts
// the recommended values back, a predefined set is applied, and a set file
// that cannot be written is told.
TEST_F(FenetreReglages, MenuDesJeux)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    VueListeReglages *liste = f->DonneListe();
    MenuJeuReglages *menu = liste->DonneMenuJeux();
    auto const choisis = [&](QAction *action) {
        ASSERT_NE(action, nullptr);
        menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
        action->trigger();
        Traite();
    };
    auto const nommeLeJeu = [](QString const &nom) {
        QTimer::singleShot(0, [nom] {
            auto *dialogue = qobject_cast<DialogueAjoutJeuReglages *>(QApplication::activeModalWidget());
            ASSERT_NE(dialogue, nullptr);
            dialogue->DonneChampNom()->setText(nom);
            dialogue->accept();
        });
    };
    QString const fichier = DossierDonneesApplication() + QStringLiteral("/Mon jeu.aprf");

    // Saved under a new name.
    nommeLeJeu(QStringLiteral("Mon jeu"));
    choisis(menu->DonneActionEnregistrerSous());
    ASSERT_TRUE(QFileInfo::exists(fichier));
    UniChaine const identifiant = f->DonneNomJeuParent();
    EXPECT_FALSE(identifiant.EstVide());
    EXPECT_EQ(QString(CtrlJeuxDeReglages::Instance()->DonneNomJeu(identifiant)), QStringLiteral("Mon jeu"));

    // The same name again, answered "Non": nothing changes.
    QByteArray const octets = LisFichier(fichier);
    {
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        nommeLeJeu(QStringLiteral("Mon jeu"));
        choisis(menu->DonneActionEnregistrerSous());
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("existe déjà")));
        EXPECT_EQ(crochet.Alertes()[0].defaut, DDialogue::kBoutonNon);
        EXPECT_EQ(crochet.Alertes()[0].echap, DDialogue::kBoutonNon);
    }
    EXPECT_EQ(LisFichier(fichier), octets);

    // A predefined set.
    QAction *soigne = nullptr;
    for (QAction *a : menu->DonneActionsPredefinies())
        if (a->data().toInt() == ReglagesLing::kUsageSoigne)
            soigne = a;
    ASSERT_NE(soigne, nullptr);
    choisis(soigne);
    EXPECT_TRUE(f->DonneNomJeuParent().EstVide());
    // The window's settings now hold the careful level's values: the menu,
    // which compares them with every level, ticks that one.
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    ASSERT_NE(menu->DonneActionPredefinieCochee(), nullptr);
    EXPECT_EQ(menu->DonneActionPredefinieCochee()->data().toInt(), int(ReglagesLing::kUsageSoigne));

    // "Supprimer" on the set in use: its file goes, the recommended values
    // come back.
    f->MetsNomJeuParent(identifiant);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        choisis(menu->DonneActionSupprimer());
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("Mon jeu")));
    }
    EXPECT_FALSE(QFileInfo::exists(fichier));
    EXPECT_TRUE(f->DonneNomJeuParent().EstVide());

    // "Enregistrer" into a set whose file cannot be written.
    nommeLeJeu(QStringLiteral("Autre"));
    choisis(menu->DonneActionEnregistrerSous());
    QString const autre = QString(CtrlJeuxDeReglages::Instance()->DonneCheminJeu(f->DonneNomJeuParent()));
    ASSERT_TRUE(QFile::remove(autre));
    ASSERT_TRUE(QDir().mkpath(autre));
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        // The menu offers "Enregistrer" only for a modified set: the choice
        // is given to the list directly.
        liste->PriseJeuReglageSelectionnay(MenuJeuReglages::ActionEnregistrer);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].type, int(DAlerteInfo::kErreur));
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(autre)) << crochet.Alertes()[0].message.toStdString();
        EXPECT_FALSE(crochet.Alertes()[0].explication.isEmpty());
    }
    QDir(autre).removeRecursively();
}

// The proxy dialog's write that fails is told with the file; the live proxy
// settings keep the user's choice.
TEST_F(FenetreReglages, DialogueProxyEcritureEchouee)
{
    QString const ruche = FichierRucheUtilisateur();
    FenReglagesProxy dialogue(ContexteEssais());
    dialogue.show();
    Traite();
    auto *cadre = qobject_cast<DFrameProxy *>(dialogue.DonnePanneau()->DonnePanneauMaison());
    ASSERT_NE(cadre, nullptr);
    cadre->PreteChampPort()->setText(QStringLiteral("3130"));
    ASSERT_TRUE(QFile::remove(ruche));
    ASSERT_TRUE(QDir().mkpath(ruche));
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        QTest::mouseClick(dialogue.DonneBoutons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 2u);
        EXPECT_EQ(crochet.Alertes()[1].type, int(DAlerteInfo::kErreur));
        EXPECT_TRUE(crochet.Alertes()[1].message.contains(ruche)) << crochet.Alertes()[1].message.toStdString();
    }
    EXPECT_EQ(ReglagesQuorvel::Instance()->DonnePortProxy(), 3130);
    ASSERT_TRUE(QDir(ruche).removeRecursively());
}

// Sets written on disk by another copy of the program or by hand: two that
// bear the same name, one whose name holds markup and "&", one of 2,000
// characters. Each has its own entry, shown as plain text within the menu's
// width, and choosing one applies that set and no other.
TEST_F(FenetreReglages, JeuxDuDisqueDansLaListe)
{
    struct Jeu {
        char const *identifiant;
        QString nom;
    };
    Jeu const jeux[] = {
        {"id-jumeau-1", QStringLiteral("Jumeau")},
        {"id-jumeau-2", QStringLiteral("Jumeau")},
        {"id-balises", QStringLiteral("<b>Gras</b> & Cie")},
        {"id-long", QString(2000, QLatin1Char('m'))},
    };
    for (Jeu const &j : jeux) {
        QString const fichier = DossierDonneesApplication() + QLatin1Char('/') + QLatin1String(j.identifiant) +
                                QStringLiteral(".aprf");
        ASSERT_TRUE(EcrisFichier(fichier, JeuJson(QJsonObject{{QStringLiteral("Identifiant"), QLatin1String(j.identifiant)},
                                                              {QStringLiteral("Nom"), j.nom}})));
        ASSERT_EQ(QString(CtrlJeuxDeReglages::Instance()->InscrisFichierJeu(UniChemin(fichier), false)),
                  QLatin1String(j.identifiant));
    }
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    MenuJeuReglages *menu = f->DonneListe()->DonneMenuJeux();
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    QMap<QString, QAction *> entrees;
    for (QAction *action : menu->DonneActionsJeuxPersonnels())
        entrees.insert(action->data().toString(), action);
    for (Jeu const &j : jeux)
        ASSERT_TRUE(entrees.contains(QLatin1String(j.identifiant))) << j.identifiant;
    EXPECT_EQ(entrees.value(QStringLiteral("id-jumeau-1"))->text(), QStringLiteral("Jumeau"));
    EXPECT_EQ(entrees.value(QStringLiteral("id-jumeau-2"))->text(), QStringLiteral("Jumeau"));
    // A single "&" would be read as a shortcut mark and vanish from the entry.
    EXPECT_EQ(entrees.value(QStringLiteral("id-balises"))->text(), QStringLiteral("<b>Gras</b> && Cie"));
    QString const longue = entrees.value(QStringLiteral("id-long"))->text();
    EXPECT_TRUE(longue.endsWith(QChar(0x2026))) << longue.size();
    EXPECT_LE(menu->fontMetrics().horizontalAdvance(longue), MenuJeuReglages::kLargeurNomJeu);

    // Choosing the second twin makes it the window's set, and only it is
    // ticked when the menu is shown again.
    entrees.value(QStringLiteral("id-jumeau-2"))->trigger();
    Traite();
    EXPECT_EQ(QString(f->DonneNomJeuParent()), QStringLiteral("id-jumeau-2"));
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    ASSERT_NE(menu->DonneActionJeuPersonnelCochee(), nullptr);
    EXPECT_EQ(menu->DonneActionJeuPersonnelCochee()->data().toString(), QStringLiteral("id-jumeau-2"));

    // The deletion question names the set by its stored name.
    f->MetsNomJeuParent(UniChaine(u"id-balises"));
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    {
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        menu->DonneActionSupprimer()->trigger();
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("<b>Gras</b> & Cie")))
            << crochet.Alertes()[0].message.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(DossierDonneesApplication() + QStringLiteral("/id-balises.aprf")));
}

// "Supprimer" on a set whose file cannot be deleted: the user is told which
// file and why.
TEST_F(FenetreReglages, SupprimerEchoueSignale)
{
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    MenuJeuReglages *menu = f->DonneListe()->DonneMenuJeux();
    QTimer::singleShot(0, [] {
        auto *dialogue = qobject_cast<DialogueAjoutJeuReglages *>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        dialogue->DonneChampNom()->setText(QStringLiteral("Tenace"));
        dialogue->accept();
    });
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    menu->DonneActionEnregistrerSous()->trigger();
    Traite();
    UniChaine const identifiant = f->DonneNomJeuParent();
    ASSERT_FALSE(identifiant.EstVide());
    QString const fichier = QString(CtrlJeuxDeReglages::Instance()->DonneCheminJeu(identifiant));
    // A folder holding a file where the set's file stands: it cannot go.
    ASSERT_TRUE(QFile::remove(fichier));
    ASSERT_TRUE(EcrisFichier(fichier + QStringLiteral("/dedans"), QByteArrayLiteral("x")));
    menu->MetAJour(*f->DonneReglagesModifiables(), f->DonneNomJeuParent());
    ASSERT_TRUE(menu->DonneActionSupprimer()->isEnabled());
    {
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        menu->DonneActionSupprimer()->trigger();
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 2u);
        EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("Tenace")));
        EXPECT_EQ(crochet.Alertes()[1].type, int(DAlerteInfo::kErreur));
        EXPECT_TRUE(crochet.Alertes()[1].message.contains(fichier)) << crochet.Alertes()[1].message.toStdString();
        EXPECT_FALSE(crochet.Alertes()[1].explication.isEmpty());
    }
    QDir(fichier).removeRecursively();
}

// The open settings window is listed in another window's windows menu, under
// its title; the entry brings it forward, and it leaves the menu once closed.
TEST_F(FenetreReglages, ListeeDansLeMenuDesFenetres)
{
    FenetreEssaiMenus autre(2);
    auto *centre = new QWidget(&autre);
    auto *colonne = new QVBoxLayout(centre);
    auto *barre = new DMenuOuvrageMinimale(ContexteEssais(), &autre, false);
    autre.MetsBarreTitre(barre);
    colonne->addWidget(barre);
    autre.setCentralWidget(centre);
    barre->DonneMenuBar()->CreeMenuFenetre(100, &autre, 0);
    autre.setWindowTitle(QStringLiteral("Dictionnaires"));
    autre.show();

    auto const titres = [&] {
        autre.PriseAjusteMenuFenetres();
        QStringList t;
        for (QAction *action : autre.DonneActionsFenetres())
            t << action->text();
        return t;
    };
    EXPECT_FALSE(titres().contains(QStringLiteral("Réglages – Quorvel")));
    FenPreferences *f = Ouvre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(titres().contains(QStringLiteral("Réglages – Quorvel")));
    f->showMinimized();
    Traite();
    for (QAction *action : autre.DonneActionsFenetres())
        if (action->text() == QStringLiteral("Réglages – Quorvel"))
            action->trigger();
    Traite();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isMinimized());
    QTest::mouseClick(f->DonneBoutonAnnuler(), Qt::LeftButton);
    Traite();
    EXPECT_FALSE(titres().contains(QStringLiteral("Réglages – Quorvel")));
}

} // namespace essais_fen_preferences
