// The personal dictionaries window's controller as a user meets it, on the
// real documents and managers over files of a temporary user folder and the
// engine on the staged modules, the widgets replaced by the recording window
// and lists: the rows and their sections, the selection and the words shown,
// the counts, the enabled commands, the words the corrector sends (stored in
// the file, then no longer flagged by an open corrector), the refusal of an
// invalid entry answered later, and the document commands on the files.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/FenDicoPersoEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "libappcore/connector/SiteWeb.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/entry/DocumentsNonOuverts.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/InfoDocPersonnelModifie.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using namespace CstFenetreDicoPerso;
using soutien_quorvel::FenDicoPersoEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;
namespace Tx = textes_fen_dico_perso;

std::string U8(UniChaine const &t) { return to_string(t); }
QString Q(UniChaine const &t) { return QString(t); }
UniChemin Chemin(QString const &chemin) { return UniChemin(UniChaine(chemin.toStdString(), UniChaine::kCodageUTF8)); }

class ControleurDicosPerso : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, false, false);
        ASSERT_FALSE(donnees.isEmpty());
    }
    void TearDown() override
    {
        fenetre.reset();
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }

    GestionnaireDocumentsPersonnels *Dicos() const { return DonneGestionnaireDocuments(1); }
    GestionnaireDocumentsPersonnels *Listes() const { return DonneGestionnaireDocuments(2); }

    // A new dictionary of that name in the user's folder.
    std::shared_ptr<DocumentDicoPerso> NouveauDico(char16_t const *nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentDicoPerso>(Dicos()->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << U8(erreur);
        if (document)
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << U8(erreur);
        return document;
    }

    // A French word the module accepts, saved through the document.
    unsigned int EnregistreMot(DocumentPersonnelMots &document, char16_t const *forme)
    {
        std::unique_ptr<MotModifiable> mot = document.NouveauMot(2, UniChaine(forme));
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        EXPECT_NE(dico, nullptr);
        if (dico == nullptr)
            return 0;
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes)) {
                dico->MetsCateg(categ);
                break;
            }
        }
        UniChaine erreur;
        EXPECT_TRUE(document.EnregistreMot(*dico, &erreur)) << U8(erreur);
        return dico->DonneIdEntier();
    }

    // The managers without the default documents a first start makes.
    void SansDocumentParDefaut()
    {
        contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
        contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
        CreeGestionnairesDocuments(contexte, false);
    }

    void OuvreFenetre()
    {
        fenetre = std::make_unique<FenDicoPersoEnregistreuse>(contexte);
        fenetre->Ctrl().AppliqueEtatsItems();
    }
    CtrlFenetreDicoPerso &Ctrl() { return fenetre->Ctrl(); }
    std::vector<nbk::ChaineN> Selection() { return Ctrl().DonneDocumentsSelectionnes(); }

    // The rows' names in the list's order.
    QStringList Noms() const
    {
        QStringList noms;
        for (ItemDicoPerso const &l : fenetre->vueDicos.lignes)
            noms << Q(l.nom);
        return noms;
    }

    // Lets the deferred answers and queued replies run.
    static void Traite()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    ContextePerso *contexte = nullptr;
    QString donnees;
    AppliEnregistreuse appli;
    std::unique_ptr<FenDicoPersoEnregistreuse> fenetre;
};

// No document at all: only the placeholder, nothing selected, no words.
TEST_F(ControleurDicosPerso, SansDocumentLeSubstitutSeul)
{
    SansDocumentParDefaut();
    OuvreFenetre();
    ASSERT_EQ(fenetre->vueDicos.lignes.size(), 1u);
    ItemDicoPerso const &seule = fenetre->vueDicos.lignes.front();
    EXPECT_EQ(U8(seule.nom), Tx::kAucuneDonnee);
    EXPECT_TRUE(seule.sansIdentifiant);
    EXPECT_EQ(seule.rangSection, 0);
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(fenetre->vueMots.items.empty());
    EXPECT_TRUE(fenetre->texteComptes.isEmpty());
    // Nothing selected: the commands on a document are off, creation is on.
    for (int a : {0, 1, 8, 9, 10, 11, 15, 17, 18, 24, 25, 26, 27, 30, 31})
        EXPECT_FALSE(fenetre->ActionEstActive(static_cast<eActionDicoPerso>(a))) << a;
    EXPECT_TRUE(fenetre->ActionEstActive(kActionCreerDico));
    // The labels take the dictionary forms.
    EXPECT_EQ(U8(Ctrl().DonneLibelleAction(kActionRenommer, false)), "Renommer le dictionnaire");
    EXPECT_EQ(U8(Ctrl().DonneLibelleAction(kActionRenommer, true)), "Renommer");
    EXPECT_TRUE(Ctrl().DonneLibelleAction(kActionOuvrirReglages, false).EstVide());
    EXPECT_TRUE(Ctrl().DonneLibelleAction(kActionSeparateur, false).EstVide());
    EXPECT_TRUE(Ctrl().DonneLibelleAction(kNbActions, false).EstVide());
    // Tooltips take the single forms; the add menu, icons and titles.
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionActiver)), "Activer le dictionnaire sélectionné");
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionActiverSynchro)),
              "Activer la synchronisation du dictionnaire sélectionné entre tous les appareils liés à votre compte "
              "Brenmar");
    EXPECT_TRUE(Ctrl().DonneInfobulleAction(kActionSeparateur).EstVide());
    EXPECT_TRUE(Ctrl().DonneInfobulleAction(kActionCopier).EstVide());
    EXPECT_TRUE(Ctrl().DonneLibelleMenuAjout(kActionImporter).EstVide());
    EXPECT_EQ(U8(Ctrl().DonneLibelleMenuAjout(kActionCreerDico)), "un dictionnaire");
    EXPECT_EQ(U8(Ctrl().DonneLibelleMenuAjout(kActionSelectionnerDocument)), "Sélectionner…");
    EXPECT_EQ(U8(CtrlFenetreDicoPerso::DonneIconeAction(kActionSupprimerMots)), ":/Images/DicoPerso/trash.svg");
    EXPECT_TRUE(CtrlFenetreDicoPerso::DonneIconeAction(kActionCopier).EstVide());
    EXPECT_EQ(U8(CtrlFenetreDicoPerso::DonneIconeFiltreLangue(true)),
              ":/Images/DicoPerso/line.3.horizontal.decrease.circle.fill.svg");
    EXPECT_EQ(U8(CtrlFenetreDicoPerso::DonneTitreFenetre()), "Données personnalisées");
    EXPECT_TRUE(Ctrl().DonneTitreInfosDocument().EstVide());
    EXPECT_EQ(U8(Ctrl().DonneTitreAttribution()), "Attribuer «\u2009\u2009» à un autre utilisateur");
}

// The user's folder: two French dictionaries, a rule list and a registered
// dictionary whose file is gone.
TEST_F(ControleurDicosPerso, SectionsSelectionEtComptes)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const beta = NouveauDico(u"Béta");
    auto const perdu = NouveauDico(u"Perdu");
    ASSERT_TRUE(alpha && beta && perdu);
    EnregistreMot(*alpha, u"quorvelisme");
    EnregistreMot(*alpha, u"flambouquet");
    nbk::ChaineN const idPerdu = perdu->DonneIdentifiant();
    QString const fichierPerdu = Q(perdu->DonneChemin());
    ASSERT_TRUE(QFile::remove(fichierPerdu));

    OuvreFenetre();
    QStringList const noms = Noms();
    EXPECT_TRUE(noms.contains(QStringLiteral("Alpha"))) << noms.join(u',').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("Béta")));
    EXPECT_TRUE(noms.contains(QStringLiteral("Mes règles")));
    EXPECT_FALSE(noms.contains(QString::fromUtf8(Tx::kAucuneDonnee)));
    // Dictionaries before rule lists, in name order without accents.
    EXPECT_LT(noms.indexOf(QStringLiteral("Alpha")), noms.indexOf(QStringLiteral("Béta")));
    EXPECT_LT(noms.indexOf(QStringLiteral("Béta")), noms.indexOf(QStringLiteral("Mes règles")));
    // The missing one keeps its row, with its state icon and tooltip.
    ItemDicoPerso const *ligne = fenetre->vueDicos.Ligne(idPerdu);
    ASSERT_NE(ligne, nullptr);
    EXPECT_FALSE(ligne->fichierExiste);
    EXPECT_EQ(U8(ligne->iconeEtat), ":/Images/DicoPerso/exclamationmark.circle.svg");
    EXPECT_EQ(U8(ligne->infobulle), Tx::kIntrouvable);
    EXPECT_EQ(U8(Ctrl().DonneSectionItemDicoPerso(*ligne)), Tx::kSectionPersonnelles);

    // The first dictionary in item order is selected, its words shown.
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front(), alpha->DonneIdentifiant());
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelisme")}));
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("2 mots"));
    EXPECT_EQ(fenetre->titreDocument, QStringLiteral("Alpha"));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionAjouterMot));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionExporter));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionSupprimerDocuments));
    EXPECT_FALSE(fenetre->ActionEstActive(kActionActiver));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionDesactiver));
    EXPECT_TRUE(fenetre->filtreLangueActif);

    // Selecting the same document again does not rebuild the word list.
    int const constructions = fenetre->vueMots.constructions;
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    EXPECT_EQ(fenetre->vueMots.constructions, constructions);

    // The empty dictionary: "aucun mot", no export.
    fenetre->vueDicos.Choisis({beta->DonneIdentifiant()});
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("aucun mot"));
    EXPECT_FALSE(fenetre->ActionEstActive(kActionExporter));
    EXPECT_TRUE(fenetre->vueMots.items.empty());

    // The missing one: no words, "Document absent", no command on it.
    fenetre->vueDicos.Choisis({idPerdu});
    EXPECT_EQ(U8(Ctrl().DonneTexteComptes()), Tx::kDocumentAbsent);
    EXPECT_FALSE(fenetre->filtreLangueActif);
    for (eActionDicoPerso a : {kActionAjouterMot, kActionImporter, kActionExporter, kActionRenommer, kActionReconstruire})
        EXPECT_FALSE(fenetre->ActionEstActive(a)) << a;

    // Two documents: the commands on one document are off.
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant(), beta->DonneIdentifiant()});
    for (eActionDicoPerso a : {kActionImporter, kActionExporter, kActionRenommer, kActionAjouterMot,
                               kActionAfficherDansExplorateur, kActionReconstruire, kActionInformations})
        EXPECT_FALSE(fenetre->ActionEstActive(a)) << a;
    EXPECT_TRUE(fenetre->ActionEstActive(kActionSupprimerDocuments));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionDesactiver));
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionDesactiver)), "Désactiver les éléments sélectionnés");
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionRenommer)), "Renommer le dictionnaire sélectionné");
    EXPECT_TRUE(Ctrl().DonneTitreInfosDocument().EstVide());

    // A rule list: the labels name the list.
    nbk::ChaineN idListe;
    for (auto const &l : fenetre->vueDicos.lignes)
        if (Q(l.nom) == QStringLiteral("Mes règles"))
            idListe = l.identifiant;
    fenetre->vueDicos.Choisis({idListe});
    EXPECT_EQ(U8(Ctrl().DonneLibelleAction(kActionAjouterMot, false)), "Ajouter une règle");
    EXPECT_EQ(U8(Ctrl().DonneLibelleAction(kActionExporter, false)), "Exporter la liste…");
    EXPECT_FALSE(fenetre->ActionEstActive(kActionImporter));
    EXPECT_FALSE(fenetre->ActionEstActive(kActionExporter));
    EXPECT_TRUE(fenetre->ActionEstActive(kActionAjouterMot));
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("aucune règle"));
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionAjouterMot)), "Ajouter une règle personnelle");
    EXPECT_EQ(U8(Ctrl().DonneInfobulleAction(kActionSupprimerMots)), "Supprimer les règles sélectionnées");
    EXPECT_EQ(U8(Ctrl().DonneLibelleAction(kActionAfficherDansExplorateur, false)),
              "Afficher la liste dans l\u2019explorateur");
    EXPECT_EQ(U8(Ctrl().DonneTitreInfosDocument()), "Informations sur Mes règles");
}

// Documents that failed to load: the report at opening, one or several,
// silenced for good once its box is ticked; the missing file in the explorer.
// A dictionary whose file is damaged when the engine reads the documents at
// start: the engine tells it once and keeps what it said; the window's report
// of failed loads shows it the first time, and never again.
TEST_F(ControleurDicosPerso, LesDocumentsNonOuvertsAuDemarrageSontRapportes)
{
    DemarreDocumentsPersonnels(contexte);
    auto const abime = NouveauDico(u"Abîmé");
    ASSERT_TRUE(abime);
    ASSERT_EQ(EnregistreMot(*abime, u"glorbifier") != 0, true);
    nbk::ChaineN const ident = abime->DonneIdentifiant();
    auto const preference = abime->DonnePreferences().DonneChaineSerialisay();
    QString const chemin = Q(abime->DonneChemin());
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QByteArray const octets = fichier.readAll();
    fichier.close();
    ASSERT_GT(octets.size(), 8);
    libparlance::PrendsMessagesDocumentsNonOuverts();
    // The next start, on the damaged file.
    {
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(QByteArray(octets.size(), '\xA7'));
        fichier.close();
        std::unique_ptr<ContextePerso> suivant = libparlance::AlloueContextePerso();
        libparlance::InitialiseContextePersoEtape1(*suivant, true);
        suivant->DonnePrefs().MetsPermetAjoutDicoPers(true);
        suivant->DonnePrefs().MetsChaineDicoPersoAChargerSerialisay(preference);
        libparlance::InitLibApresLectureDesPrefs(*suivant);
        EXPECT_FALSE(suivant->DonneCtrlDicoPerso().DicoPersoEstOuvert(ident));
        suivant->DonneCtrlDicoPerso().FermeTousLesDicos();
    }
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
    fichier.close();
    OuvreFenetre();
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Ctrl().OuvreSurMot(UniChaine());
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kChargementEchoue);
        EXPECT_FALSE(crochet.Alertes().front().explication.isEmpty());
        crochet.Vide();
        Ctrl().OuvreSurMot(UniChaine());
        Traite();
        EXPECT_TRUE(crochet.Alertes().empty()) << "told once";
    }
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
}

// The refresh that every activation of the window makes keeps the rows it
// showed when nothing changed, and shows every change made behind the
// window's back (the engine's reports switched off): a word saved, one
// removed, one renamed, a reading of the file again, rows that someone else
// put in the view, another document of the same rows selected.
TEST_F(ControleurDicosPerso, LeRafraichissementSuitChaqueChangementDesMots)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const beta = NouveauDico(u"Béta");
    ASSERT_TRUE(alpha && beta);
    unsigned int const quorvelisme = EnregistreMot(*alpha, u"quorvelisme");
    EnregistreMot(*alpha, u"flambouquet");
    EnregistreMot(*beta, u"flambouquet");
    EnregistreMot(*beta, u"quorvelisme");
    OuvreFenetre();
    ASSERT_EQ(Selection(), std::vector<nbk::ChaineN>{alpha->DonneIdentifiant()});
    for (int type : {1, 2})
        DonneGestionnaireDocuments(type)->MetsDelegue(nullptr);

    // Nothing changed: the very rows stay, nothing is handed to the view.
    auto const montres = fenetre->vueMots.items;
    int const constructions = fenetre->vueMots.constructions;
    Ctrl().RafraichisListeMots(false);
    EXPECT_EQ(fenetre->vueMots.items, montres);
    EXPECT_EQ(fenetre->vueMots.constructions, constructions);
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("2 mots"));

    struct Cas {
        char const *nom;
        std::function<void()> change;
        QStringList attendus;
    };
    Cas const cas[] = {
        {"a word saved", [&] { EnregistreMot(*alpha, u"zibelinade"); },
         {QStringLiteral("flambouquet"), QStringLiteral("quorvelisme"), QStringLiteral("zibelinade")}},
        {"a word removed", [&] { ASSERT_TRUE(alpha->SupprimeMot(quorvelisme, nullptr)); },
         {QStringLiteral("flambouquet"), QStringLiteral("zibelinade")}},
        {"a word renamed",
         [&] {
             std::unique_ptr<MotModifiable> mot;
             for (auto &m : alpha->DonneMotsModifiables())
                 if (m->DonneForme() == UniChaine(u"zibelinade"))
                     mot = std::move(m);
             ASSERT_TRUE(mot);
             auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
             ASSERT_NE(dico, nullptr);
             dico->MetsFormeEtInfere(UniChaine(u"zibeline"));
             UniChaine erreur;
             ASSERT_TRUE(alpha->EnregistreMot(*dico, &erreur)) << U8(erreur);
         },
         {QStringLiteral("flambouquet"), QStringLiteral("zibeline")}},
        // The same rows are still the right ones.
        {"the file read again", [&] { Ctrl().DonneDocumentMots(alpha->DonneIdentifiant())->Recharge(); },
         {QStringLiteral("flambouquet"), QStringLiteral("zibeline")}},
        {"rows put in the view by another", [&] { fenetre->vueMots.items.clear(); },
         {QStringLiteral("flambouquet"), QStringLiteral("zibeline")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.change();
        Ctrl().RafraichisListeMots(false);
        EXPECT_EQ(fenetre->vueMots.Formes(), c.attendus);
    }

    // Another document whose words read the same: its own rows.
    fenetre->vueDicos.Choisis({beta->DonneIdentifiant()});
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelisme")}));
    for (auto const &i : fenetre->vueMots.items)
        EXPECT_EQ(i->DonneIdentDico(), beta->DonneIdentifiant());
}

// The window opens as its factory and "Données personnalisées" make it (the
// items built, their states applied, then the default dictionary asked for):
// the word list is built once. Each later request remakes the items around
// the same selection; the rows and the word the user selected stand until
// the document changes.
TEST_F(ControleurDicosPerso, LOuvertureConstruitLaListeUneSeuleFois)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const quorvelisme = EnregistreMot(*alpha, u"quorvelisme");
    EnregistreMot(*alpha, u"flambouquet");
    fenetre = std::make_unique<FenDicoPersoEnregistreuse>(contexte);
    Ctrl().ConstruisItemsDocuments();
    Ctrl().AppliqueEtatsItems();
    fenetre->MontreDictionnairePersonnel(UniChaine());
    ASSERT_EQ(Selection(), std::vector<nbk::ChaineN>{alpha->DonneIdentifiant()});
    EXPECT_EQ(fenetre->vueMots.constructions, 1);
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelisme")}));

    fenetre->vueMots.Choisis({quorvelisme});
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    for (int fois = 0; fois < 2; ++fois) {
        fenetre->MontreDictionnairePersonnel(UniChaine(u"Alpha"));
        Ctrl().AppliqueEtatsItems();
    }
    EXPECT_EQ(fenetre->vueMots.constructions, 1);
    ASSERT_EQ(Ctrl().DonneNumerosMotsSelectionnes(), std::vector<uint32_t>{quorvelisme});
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(Ctrl().DonneMotCourant()->DonneIdEntier(), quorvelisme);

    // The entry being edited is saved first; the rows then follow it.
    auto *courant = dynamic_cast<MotModifiableDicoPerso *>(Ctrl().DonneMotCourant());
    ASSERT_NE(courant, nullptr);
    courant->MetsFormeEtInfere(UniChaine(u"quorvelismes"));
    Ctrl().AppliqueEtatsItems();
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelismes")}));
    bool enregistre = false;
    for (auto const &m : alpha->DonneMotsModifiables())
        enregistre = enregistre || m->DonneForme() == UniChaine(u"quorvelismes");
    EXPECT_TRUE(enregistre);

    // A word the document gained elsewhere: the next request rebuilds.
    int const avant = fenetre->vueMots.constructions;
    EnregistreMot(*alpha, u"zibelinade");
    Ctrl().AppliqueEtatsItems();
    EXPECT_GT(fenetre->vueMots.constructions, avant);
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelismes"),
                                                      QStringLiteral("zibelinade")}));
}

namespace {

// Whether the resource exists and draws something at 16 pixels.
bool IconeDessinee(QString const &chemin)
{
    if (!QFile::exists(chemin))
        return false;
    QImage const image = QIcon(chemin).pixmap(QSize(16, 16)).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// Every icon the window may show for a document, a word or a button is one
// of our drawings among the program's resources: the kinds, the states
// (read-only, missing, the cloud's), the buttons, the filter, the case box.
TEST_F(ControleurDicosPerso, LesIconesSontDessinees)
{
    for (char const *nom :
         {"book.closed", "text.book.closed", "exclamationmark.bubble", "lock.fill", "exclamationmark.circle",
          "icloud.and.arrow.up", "antenna.radiowaves.left.and.right", "network", "arrow.triangle.2.circlepath",
          "exclamationmark.arrow.triangle.2.circlepath", "DicoPersoAlerte", "casse", "casseEnfoncay"})
        EXPECT_TRUE(IconeDessinee(QStringLiteral(":/Images/DicoPerso/%1.svg").arg(QLatin1String(nom)))) << nom;
    for (QString const chemin :
         {Q(CtrlFenetreDicoPerso::DonneIconeAction(kActionAjouterMot)),
          Q(CtrlFenetreDicoPerso::DonneIconeAction(kActionDupliquer)),
          Q(CtrlFenetreDicoPerso::DonneIconeAction(kActionSupprimerMots)),
          Q(CtrlFenetreDicoPerso::DonneIconeFiltreLangue(true)), Q(CtrlFenetreDicoPerso::DonneIconeFiltreLangue(false)),
          Q(CtrlFenetreDicoPerso::DonneIconeMenuActions())})
        EXPECT_TRUE(IconeDessinee(chemin)) << chemin.toStdString();

    // The rows' own: a dictionary, a read-only one, a missing one, a list.
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const protege = NouveauDico(u"Protégé");
    auto const perdu = NouveauDico(u"Perdu");
    ASSERT_TRUE(alpha && protege && perdu);
    protege->MetsLectureSeule(true);
    nbk::ChaineN const idPerdu = perdu->DonneIdentifiant();
    ASSERT_TRUE(QFile::remove(Q(perdu->DonneChemin())));
    OuvreFenetre();
    struct Cas {
        nbk::ChaineN identifiant;
        char const *type;
        char const *etat;
    };
    Cas const cas[] = {
        {alpha->DonneIdentifiant(), "book.closed", ""},
        {protege->DonneIdentifiant(), "book.closed", "lock.fill"},
        {idPerdu, "book.closed", "exclamationmark.circle"},
    };
    for (Cas const &c : cas) {
        ItemDicoPerso const d = Ctrl().DonneItemDicoPersoPourIdentifiant(c.identifiant);
        SCOPED_TRACE(U8(d.nom));
        auto const chemin = [](char const *nom) {
            return *nom ? QStringLiteral(":/Images/DicoPerso/%1.svg").arg(QLatin1String(nom)) : QString();
        };
        EXPECT_EQ(Q(d.iconeType), chemin(c.type));
        EXPECT_EQ(Q(d.iconeEtat), chemin(c.etat));
        if (!d.iconeEtat.EstVide())
            EXPECT_TRUE(IconeDessinee(Q(d.iconeEtat)));
    }
}

// The synchronisation on, the lists kept in the engine's preferences.
struct ReglagesNuage final : IReglagesListesDocuments {
    void MetsChainesDicosAlerte(UniChaine const &liste, UniChaine const &organisation,
                                UniChaine const &aCharger) override
    {
        PrefsLing &prefs = MoteurCorrecteur::Contexte()->DonnePrefsPrivees();
        prefs.MetsChaineDicoAlerteSerialisay(liste);
        prefs.MetsChaineDicoAlerteOrganisationSerialisay(organisation);
        prefs.MetsChaineDicoAlerteAChargerSerialisay(aCharger);
    }
    void MetsChainesDicosPerso(UniChaine const &liste, UniChaine const &organisation,
                               UniChaine const &aCharger) override
    {
        PrefsLing &prefs = MoteurCorrecteur::Contexte()->DonnePrefsPrivees();
        prefs.MetsChaineDicoPersoSerialisay(liste);
        prefs.MetsChaineDicoPersoOrganisationSerialisay(organisation);
        prefs.MetsChaineDicoPersoAChargerSerialisay(aCharger);
    }
    std::vector<UniChemin> DonneGlossaires() override { return {}; }
    bool EstSynchroDicosPersoActive() override { return true; }
    bool SynchroniseDocumentsActuels() override { return true; }
};
ReglagesNuage gReglagesNuage;
bool gSessionValide = true;

// The state icon of a dictionary in the cloud folder says what the cloud does
// with it: published by the user, with or without changes to send; someone
// else's, imposed or a free subscription; kept in step, or not while the
// session or the setting is missing.
TEST_F(ControleurDicosPerso, LIconeDEtatDitCeQueFaitLeNuage)
{
    QTemporaryDir racine;
    QString const nuage = racine.filePath(QStringLiteral("compte/Nuvaris"));
    QDir().mkpath(nuage);
    synchro::GestionnaireMetadonnees::LibereInstance();
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(Chemin(nuage));
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
    SourcesSynchroNuvaris sources;
    sources.sorteActivee = [](int sorte) { return sorte == 2; };
    sources.jetonNuvarisPresent = [] { return true; };
    sources.jetonNuvarisValide = [] { return gSessionValide; };
    MetsSourcesSynchroNuvaris(sources);
    MetsSourceReglagesListesDocuments([]() -> IReglagesListesDocuments * { return &gReglagesNuage; });
    // The documents go before their cloud folder does.
    struct Remise {
        std::function<void()> faire;
        ~Remise() { faire(); }
    } const remise{[this] {
        fenetre.reset();
        DetruisGestionnairesDocuments();
        gSessionValide = true;
        MetsSourceReglagesListesDocuments(nullptr);
        MetsSourcesSynchroNuvaris({});
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        synchro::GestionnaireMetadonnees::LibereInstance();
    }};

    SansDocumentParDefaut();
    char16_t const *const noms[] = {u"Publié", u"Publié changé", u"Imposé", u"Abonnement", u"Partagé autre", u"Le mien"};
    for (char16_t const *nom : noms)
        ASSERT_TRUE(NouveauDico(nom));
    Dicos()->ActiveSynchronisation();
    std::map<std::u16string, nbk::ChaineN> identifiants;
    for (auto const &document : Dicos()->DonneDocuments()) {
        ASSERT_TRUE(document->EstDansDossierNuvaris()) << U8(document->DonneNom());
        ASSERT_NE(document->PreteDocumentNuvaris(), nullptr) << U8(document->DonneNom());
        identifiants[document->DonneNom().Texte()] = document->DonneIdentifiant();
    }
    ASSERT_EQ(identifiants.size(), std::size(noms));
    auto const metadonnees = [&](char16_t const *nom) -> synchro::Metadonnees & {
        return *Dicos()->DonneDocument(identifiants[nom])->PreteDocumentNuvaris()->DonneMetadonnees();
    };
    for (char16_t const *nom : {u"Publié", u"Publié changé", u"Imposé", u"Abonnement", u"Partagé autre"}) {
        metadonnees(nom).MetsEstPartageay(true);
        metadonnees(nom).MetsEstModifiay(false);
    }
    metadonnees(u"Publié").MetsEstProprietaire(true);
    metadonnees(u"Publié changé").MetsEstProprietaire(true);
    metadonnees(u"Publié changé").MetsEstModifiay(true);
    metadonnees(u"Imposé").MetsEstImposay(true);
    metadonnees(u"Abonnement").MetsEstAbonnementPublic(true);
    OuvreFenetre();

    auto const etat = [&](char16_t const *nom) {
        return Q(Ctrl().DonneItemDicoPersoPourIdentifiant(identifiants[nom]).iconeEtat);
    };
    auto const chemin = [](char const *icone) {
        return *icone ? QStringLiteral(":/Images/DicoPerso/%1.svg").arg(QLatin1String(icone)) : QString();
    };
    struct Cas {
        char16_t const *nom;
        char const *icone;
    };
    for (Cas const &c : {Cas{u"Publié", "antenna.radiowaves.left.and.right"}, Cas{u"Publié changé", "icloud.and.arrow.up"},
                         Cas{u"Imposé", "lock.fill"}, Cas{u"Abonnement", "network"}, Cas{u"Partagé autre", ""},
                         Cas{u"Le mien", "arrow.triangle.2.circlepath"}})
        EXPECT_EQ(etat(c.nom), chemin(c.icone)) << U8(UniChaine(c.nom));
    gSessionValide = false;
    EXPECT_EQ(etat(u"Le mien"), chemin("exclamationmark.arrow.triangle.2.circlepath"));
}

// Words in batches where the engine refuses some of them, which the window
// never offers but a file made read-only behind it brings about: a deletion
// whose selection spans two documents deletes each word from its own
// document, puts back the rows of those that could not be deleted and names
// them once; a move whose copies all fail deletes no source word and says so.
TEST_F(ControleurDicosPerso, LesMotsRefusesParLeMoteurRestentALeurPlace)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const beta = NouveauDico(u"Béta");
    auto const gamma = NouveauDico(u"Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    EnregistreMot(*alpha, u"quorvelisme");
    EnregistreMot(*alpha, u"flambouquet");
    EnregistreMot(*beta, u"zibelinade");
    EnregistreMot(*gamma, u"glorbifier");
    EnregistreMot(*gamma, u"flonkeux");
    OuvreFenetre();
    auto const formes = [](DocumentPersonnelMots const &d) {
        QStringList liste;
        for (auto const &m : d.DonneMotsModifiables())
            liste << Q(m->DonneForme());
        liste.sort();
        return liste;
    };

    {
        SCOPED_TRACE("a deletion over two documents, one of them read-only");
        CtrlFenetreDicoPerso::ItemsMots choisis = Ctrl().DonneItemsMots(alpha->DonneIdentifiant());
        CtrlFenetreDicoPerso::ItemsMots const deBeta = Ctrl().DonneItemsMots(beta->DonneIdentifiant());
        choisis.insert(choisis.end(), deBeta.begin(), deBeta.end());
        ASSERT_EQ(choisis.size(), 3u);
        fenetre->vueMots.items = choisis;
        Ctrl().MetsMotsSelectionnes(choisis);
        beta->MetsLectureSeule(true);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Ctrl().SupprimeMotsSelectionnes();
        beta->MetsLectureSeule(false);
        Ctrl().ActualiseItemDocument(beta->DonneIdentifiant());
        EXPECT_TRUE(formes(*alpha).isEmpty()) << formes(*alpha).join(u',').toStdString();
        EXPECT_EQ(formes(*beta), QStringList{QStringLiteral("zibelinade")});
        EXPECT_EQ(fenetre->vueMots.Formes(), QStringList{QStringLiteral("zibelinade")});
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes().front().message.contains(QStringLiteral("zibelinade")))
            << crochet.Alertes().front().message.toStdString();
        EXPECT_FALSE(crochet.Alertes().front().message.contains(QStringLiteral("quorvelisme")));
    }
    {
        SCOPED_TRACE("a move onto a document that refuses every copy");
        fenetre->vueDicos.Choisis({gamma->DonneIdentifiant()});
        ASSERT_FALSE(Ctrl().DonneItemDocument(beta->DonneIdentifiant(), false)->lectureSeule);
        CtrlFenetreDicoPerso::ItemsMots const choisis = Ctrl().DonneItemsMots(gamma->DonneIdentifiant());
        ASSERT_EQ(choisis.size(), 2u);
        Ctrl().MetsMotsSelectionnes(choisis);
        beta->MetsLectureSeule(true);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Ctrl().DeposeMotsSurDico(false, UniChaine(beta->DonneIdentifiant()));
        beta->MetsLectureSeule(false);
        EXPECT_EQ(formes(*gamma), (QStringList{QStringLiteral("flonkeux"), QStringLiteral("glorbifier")}));
        EXPECT_EQ(formes(*beta), QStringList{QStringLiteral("zibelinade")});
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_TRUE(crochet.Alertes().front().message.contains(QStringLiteral("glorbifier")) &&
                    crochet.Alertes().front().message.contains(QStringLiteral("flonkeux")))
            << crochet.Alertes().front().message.toStdString();
    }
}

TEST_F(ControleurDicosPerso, DocumentsNonCharges)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const perdu = NouveauDico(u"Perdu");
    auto const egare = NouveauDico(u"Égaré");
    ASSERT_TRUE(alpha && perdu && egare);
    QString const fichierPerdu = Q(perdu->DonneChemin());
    nbk::ChaineN const idPerdu = perdu->DonneIdentifiant();
    ASSERT_TRUE(QFile::remove(fichierPerdu));
    OuvreFenetre();
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        Ctrl().OuvreSurMot(UniChaine());
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message, QString::fromUtf8("Le chargement de «\u00A0Perdu\u00A0» a échoué."));
        EXPECT_TRUE(crochet.Alertes().front().avecCaseACocher);
    }
    // The missing file shown in the explorer: a message, then its folder.
    fenetre->vueDicos.Choisis({idPerdu});
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        fenetre->appels.clear();
        Ctrl().AfficheDansExplorateur();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kFichierIntrouvable);
        EXPECT_TRUE(crochet.Alertes().front().explication.contains(fichierPerdu));
        EXPECT_EQ(fenetre->appels, QStringList{QStringLiteral("AfficheDansExplorateur ") +
                                               QFileInfo(fichierPerdu).absolutePath()});
    }
    // Two of them: the plural report; ticked, it is not shown again.
    ASSERT_TRUE(QFile::remove(Q(egare->DonneChemin())));
    Ctrl().AppliqueEtatsItems();
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk, true);
        Ctrl().OuvreSurMot(UniChaine());
        Traite();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kChargementEchoue);
        crochet.Vide();
        Ctrl().OuvreSurMot(UniChaine());
        Traite();
        EXPECT_TRUE(crochet.Alertes().empty());
    }
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
}

// Words from the corrector that cannot be stored, or carry odd texts.
TEST_F(ControleurDicosPerso, MotsDuCorrecteurDifficiles)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    auto envoie = [&](std::vector<std::u16string> const &textes) {
        nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
        for (std::u16string const &t : textes)
            mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(std::u16string_view(t)), eLangue::Francais, nullptr));
        crochet.Vide();
        fenetre->AjouteMotsDuCorrecteur(alpha->DonneIdentifiant(), mots);
    };
    // An empty text only: nothing to store, one warning.
    envoie({u""});
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kAucunMotAjoute);
    EXPECT_EQ(alpha->DonneNombreDeMots(), 0);
    // Markup and control characters are stored as text, shown as text.
    envoie({u"<b>gras</b>", u"tab\tmot"});
    EXPECT_TRUE(crochet.Alertes().empty() || crochet.Alertes().front().message.toStdString() != Tx::kAucunMotAjoute);
    for (auto const &item : fenetre->vueMots.items)
        EXPECT_EQ(U8(UniChaine(item->DonneForme())).find('\0'), std::string::npos);
    int64_t const avant = alpha->DonneNombreDeMots();

    // A read-only dictionary stores nothing: the words are not listed as
    // added, and the user is told so.
    alpha->MetsLectureSeule(true);
    std::size_t const lignes = fenetre->vueMots.items.size();
    envoie({u"glorbifier", u"flonkeux"});
    ASSERT_FALSE(crochet.Alertes().empty());
    EXPECT_EQ(crochet.Alertes().back().message.toStdString(), Tx::kAucunMotAjoute);
    EXPECT_EQ(fenetre->vueMots.items.size(), lignes);
    EXPECT_EQ(alpha->DonneNombreDeMots(), avant);
    alpha->MetsLectureSeule(false);
}

// The language filter on English keeps only English words selected.
TEST_F(ControleurDicosPerso, FiltreLangue)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const numero = EnregistreMot(*alpha, u"quorvelisme");
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    fenetre->vueMots.Choisis({numero});
    ASSERT_EQ(Ctrl().DonneMotsSelectionnes().size(), 1u);
    Ctrl().MetsFiltreLangue(2);
    EXPECT_TRUE(fenetre->appels.contains(QStringLiteral("CocheFiltreLangue 2")));
    EXPECT_TRUE(Ctrl().DonneMotsSelectionnes().empty());
    EXPECT_EQ(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(fenetre->texteComptes, QString::fromUtf8("Filtrer par\u00A0: Anglais (aucun mot)"));
    Ctrl().MetsFiltreLangue(1);
    EXPECT_EQ(fenetre->texteComptes, QString::fromUtf8("Filtrer par\u00A0: Français (1 mot)"));
    Ctrl().MetsFiltreLangue(0);
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("1 mot"));
    Ctrl().MetsFiltreLangue(7);
    EXPECT_EQ(Ctrl().DonneFiltreLangue(), 0);
}

// The languages the documents accept, their names, the combo box and the
// help page of the import formats.
TEST_F(ControleurDicosPerso, Langues)
{
    CreeGestionnairesDocuments(contexte, false);
    OuvreFenetre();
    std::vector<uint32_t> const dicos = CtrlFenetreDicoPerso::DonneLanguesDocuments(1);
    EXPECT_TRUE(std::is_sorted(dicos.begin(), dicos.end()));
    EXPECT_NE(std::find(dicos.begin(), dicos.end(), 2u), dicos.end());
    EXPECT_NE(std::find(dicos.begin(), dicos.end(), 4u), dicos.end());
    std::vector<uint32_t> const toutes = CtrlFenetreDicoPerso::DonneLanguesDocuments(0);
    EXPECT_EQ(std::adjacent_find(toutes.begin(), toutes.end()), toutes.end());
    EXPECT_FALSE(CtrlFenetreDicoPerso::DonneNomLangue(2).EstVide());
    EXPECT_NE(CtrlFenetreDicoPerso::DonneNomLangue(2), CtrlFenetreDicoPerso::DonneNomLangue(4));
    EXPECT_TRUE(EstLangueDisponible(*contexte, 2));
    EXPECT_FALSE(EstLangueDisponible(*contexte, 0));
    EXPECT_TRUE(Ctrl().PlusieursLanguesActives());
    QComboBox combo;
    bool unSeul = true, incomplet = true;
    CtrlFenetreDicoPerso::RemplisComboLangues(*contexte, 1, &combo, unSeul, incomplet, false);
    EXPECT_GE(combo.count(), 2);
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_NE(combo.itemData(i).toUInt(), 6u);
    // Two languages counted against the one expected without the bilingual
    // entry: the second flag.
    EXPECT_FALSE(unSeul);
    EXPECT_TRUE(incomplet);
    // With it, three available: more than the rule looks at, both flags clear.
    QComboBox bilingue;
    CtrlFenetreDicoPerso::RemplisComboLangues(*contexte, 1, &bilingue, unSeul, incomplet, true);
    EXPECT_EQ(bilingue.count(), combo.count() + 1);
    EXPECT_FALSE(unSeul);
    EXPECT_FALSE(incomplet);
    // Rule lists: the second flag unless exactly two are available.
    CtrlFenetreDicoPerso::RemplisComboLangues(*contexte, 2, nullptr, unSeul, incomplet, false);
    EXPECT_FALSE(unSeul);
    QString const lien = QString(CtrlFenetreDicoPerso::DonneLienFormatsImportation());
    EXPECT_TRUE(lien.endsWith(QStringLiteral("/formats-importation"))) << lien.toStdString();
    EXPECT_TRUE(lien.startsWith(QString(siteweb::DonneBaseDocumentationQuorvel()))) << lien.toStdString();
}

// The engine's mark of words that changed status comes only from a change of
// the modules' version and cannot be raised by hand: without one, nothing is
// said, whether silent or not.
TEST_F(ControleurDicosPerso, StatutsDesMots)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    alpha->MetsAlerteMotsModifies(true);
    EXPECT_FALSE(alpha->AAlerteMotsModifies());
    Ctrl().VerifieStatutsMots(false);
    Ctrl().VerifieStatutsMots(true);
    EXPECT_TRUE(crochet.Alertes().empty());
}

// A rule for a text, sent to the rule list the window chooses.
TEST_F(ControleurDicosPerso, RegleDUnTexte)
{
    DemarreDocumentsPersonnels(contexte);
    OuvreFenetre();
    nbk::ChaineN const liste = Ctrl().DonneDocumentCible(2, false);
    ASSERT_FALSE(liste.EstVide());
    auto const document = Ctrl().DonneDocumentMots(liste);
    ASSERT_TRUE(document);
    int64_t const avant = document->DonneNombreDeMots();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    fenetre->AjouteRegle(UniChaine(), 1);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kAucunMotAjoute);
    crochet.Vide();
    Ctrl().MetsFiltreLangue(2);
    fenetre->AjouteRegle(UniChaine(u"quoique"), 1);
    // The filter of the other language is dropped so that the rule shows.
    EXPECT_EQ(Ctrl().DonneFiltreLangue(), 0);
    EXPECT_EQ(document->DonneNombreDeMots(), avant + 1);
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front(), liste);
    EXPECT_TRUE(crochet.Alertes().empty()) << crochet.Alertes().front().message.toStdString();
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(Ctrl().DonneMotCourant()->DonneIdentDico(), liste);
    EXPECT_EQ(fenetre->vueMots.Formes(), QStringList{QStringLiteral("quoique")});
    // Without a word, the word-result request adds nothing.
    crochet.Vide();
    fenetre->AjouteRegleAvecMot(nullptr);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(document->DonneNombreDeMots(), avant + 1);
}

// A new entry (action 11): current at once; left untouched, it goes without a
// question when another word is selected.
TEST_F(ControleurDicosPerso, NouvelleEntree)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const numero = EnregistreMot(*alpha, u"quorvelisme");
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    Ctrl().FaireAction(kActionAjouterMot);
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_TRUE(Ctrl().DonneMotCourant()->EstNouveau());
    EXPECT_FALSE(fenetre->ActionEstActive(kActionExporter));
    std::size_t const lignes = fenetre->vueMots.items.size();
    EXPECT_EQ(lignes, 2u);
    fenetre->vueMots.Choisis({numero});
    Traite();
    EXPECT_TRUE(crochet.Alertes().empty());
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(Ctrl().DonneMotCourant()->DonneIdEntier(), numero);
    EXPECT_EQ(fenetre->vueMots.items.size(), 1u);
    EXPECT_EQ(alpha->DonneNombreDeMots(), 1);
}

// Files given to add: each refused with a message, or added.
TEST_F(ControleurDicosPerso, FichiersAAjouter)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    EnregistreMot(*alpha, u"quorvelisme");
    OuvreFenetre();
    QTemporaryDir ailleurs;
    // A copy of a real dictionary with an upper-case extension.
    QString const majuscules = ailleurs.filePath(QStringLiteral("Copie.ATQ"));
    ASSERT_TRUE(QFile::copy(Q(alpha->DonneChemin()), majuscules));
    QString const vide = ailleurs.filePath(QStringLiteral("vide.atq"));
    QFile(vide).open(QIODevice::WriteOnly);
    QString const tronque = ailleurs.filePath(QStringLiteral("tronque.atq"));
    {
        QFile source(Q(alpha->DonneChemin()));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray const octets = source.readAll();
        QFile f(tronque);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets.left(octets.size() / 3));
    }
    std::size_t const avant = Dicos()->DonneDocuments().size();
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    fenetre->fichiersAAjouter.push_back({Chemin(ailleurs.filePath(QStringLiteral("absent.atq"))),
                                         Chemin(ailleurs.path()), Chemin(vide), Chemin(tronque)});
    Ctrl().FaireAction(kActionAjouterDicoExistant);
    EXPECT_EQ(crochet.Alertes().size(), 4u);
    EXPECT_EQ(Dicos()->DonneDocuments().size(), avant);
    crochet.Vide();
    fenetre->fichiersAAjouter.push_back({Chemin(majuscules)});
    Ctrl().FaireAction(kActionAjouterDicoExistant);
    EXPECT_TRUE(crochet.Alertes().empty()) << crochet.Alertes().front().message.toStdString();
    EXPECT_EQ(Dicos()->DonneDocuments().size(), avant + 1);
    // The new one is selected, with its word.
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_NE(Selection().front(), alpha->DonneIdentifiant());
    EXPECT_EQ(fenetre->vueMots.Formes(), QStringList{QStringLiteral("quorvelisme")});
    // Nothing was written beside the chosen files.
    EXPECT_EQ(QDir(ailleurs.path()).entryList(QDir::Files).size(), 3);
}

// The program's single window, made by the maker the concrete window registers.
TEST_F(ControleurDicosPerso, FenetreUnique)
{
    CreeGestionnairesDocuments(contexte, false);
    // The application's start-up registered the program's window: without a
    // maker, none is made.
    InscrisFabriqueFenDicoPerso({});
    EXPECT_EQ(CreeFenDicoPerso(contexte), nullptr);
    InscrisFabriqueFenDicoPerso([](ContextePerso *c) { return new FenDicoPersoEnregistreuse(c); });
    FenDicoPersoAbs *const f = CreeFenDicoPerso(contexte);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DonneTypeModule(), QorvDefs::kModuleDicoPerso);
    EXPECT_EQ(CreeFenDicoPerso(contexte), f);
    EXPECT_EQ(DonneFenDicoPerso(), f);
    // The application rebuilds its rows when synchronised documents changed.
    auto *const enregistreuse = static_cast<FenDicoPersoEnregistreuse *>(f);
    enregistreuse->vueDicos.appels.clear();
    appli.Appli::MetsAJourFenDicoPersoSiOuverte(8);
    EXPECT_TRUE(enregistreuse->vueDicos.appels.isEmpty());
    appli.Appli::MetsAJourFenDicoPersoSiOuverte(2);
    EXPECT_TRUE(enregistreuse->vueDicos.appels.contains(QStringLiteral("Actualise 0")));
    DetruisFenDicoPerso();
    EXPECT_EQ(DonneFenDicoPerso(), nullptr);
    appli.Appli::MetsAJourFenDicoPersoSiOuverte(2);
    InscrisFabriqueFenDicoPerso({});
    std::vector<int> const menu = FenDicoPersoAbs::DonneActionsDocuments();
    EXPECT_NE(std::find(menu.begin(), menu.end(), kActionSeparateur), menu.end());
    EXPECT_EQ(FenDicoPersoAbs::DonneActionsMenuFichier(), menu);
}

// Unknown, repeated and null identifiers do nothing harmful.
TEST_F(ControleurDicosPerso, IdentifiantsInconnus)
{
    DemarreDocumentsPersonnels(contexte);
    OuvreFenetre();
    EXPECT_EQ(DonneTypeDocument(nbk::ChaineN(u"inconnu")), 0);
    EXPECT_EQ(DonneTypeDocument(nbk::ChaineN()), 0);
    EXPECT_EQ(DonneTypeDocumentPourChemin(Chemin(QStringLiteral("/tmp/x.ATQ"))), 1);
    EXPECT_EQ(DonneTypeDocumentPourChemin(Chemin(QStringLiteral("/tmp/x.aprs"))), 2);
    EXPECT_EQ(DonneTypeDocumentPourChemin(Chemin(QStringLiteral("/tmp/x.txt"))), 0);
    EXPECT_EQ(DonneLanguePourMasque(2), 1);
    EXPECT_EQ(DonneLanguePourMasque(4), 2);
    EXPECT_EQ(DonneLanguePourMasque(6), 0);
    nbk::ChaineN const inconnu(u"00000000-0000-0000-0000-000000000000");
    fenetre->vueDicos.Choisis({inconnu, inconnu});
    EXPECT_EQ(Selection().size(), 1u);
    EXPECT_TRUE(fenetre->vueMots.items.empty());
    EXPECT_FALSE(fenetre->ActionEstActive(kActionAjouterMot));
    fenetre->vueDicos.Choisis({nbk::ChaineN()});
    EXPECT_TRUE(fenetre->vueMots.items.empty());
    for (int a = -3; a < 40; ++a)
        Ctrl().FaireAction(a == kActionQuitter || a == kActionFermer ? -1 : a);
    // Engine reports about unknown documents or words change nothing.
    Ctrl().EtatsMotDicoOntChange(inconnu, nbk::ListeC<uint32_t>{});
    nbk::ListeC<uint32_t> beaucoup;
    for (uint32_t i = 0; i < 100000; ++i)
        beaucoup.Ajoute(i);
    Ctrl().EtatsMotDicoOntChange(inconnu, beaucoup);
    Ctrl().MotsSupprimay(inconnu, beaucoup);
}

// The words the corrector sends are stored in the selected dictionary's file
// and shown selected; after the window's deactivation an open corrector that
// flagged them analyses their sentence again and no longer flags them.
TEST_F(ControleurDicosPerso, MotsDuCorrecteur)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    std::u16string const phrase = u"Il faut glorbifier ce texte flonkeux. Une autre phrase zorbulente reste.";
    soutien_quorvel::FenCorrecteurEnregistreuse fenCorr;
    soutien_quorvel::AgentTexteurEssai agent({phrase});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenCorr);
    ctrl->AttacheTexteur(&agent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_NE(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"glorbifier"), nullptr);
    EXPECT_NE(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"flonkeux"), nullptr);
    EXPECT_NE(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"zorbulente"), nullptr);

    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    CrochetAlertes crochet;
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
    mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"glorbifier"), eLangue::Francais, nullptr));
    mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"flonkeux"), eLangue::Francais, nullptr));
    fenetre->AjouteMotsDuCorrecteur(nbk::ChaineN(), mots);
    EXPECT_TRUE(crochet.Alertes().empty()) << crochet.Alertes().front().message.toStdString();
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flonkeux"), QStringLiteral("glorbifier")}));
    EXPECT_EQ(fenetre->vueMots.selection.size(), 2u);
    EXPECT_EQ(alpha->DonneNombreDeMots(), 2);
    // In the file: read again by the engine.
    alpha->Recharge();
    EXPECT_EQ(alpha->DonneNombreDeMots(), 2);

    appli.ViderJournal();
    ASSERT_NE(Dicos()->DonneObjetMoteur(), nullptr);
    EXPECT_TRUE(Dicos()->DonneObjetMoteur()->EstModifie());
    // Only the sentence of the added words is concerned.
    std::vector<bool> touchees;
    for (Affichage *a : ctrl->affichages)
        if (a->EstAnalysee())
            touchees.push_back(a->EstTouchee(*Dicos()->DonneObjetMoteur()));
    EXPECT_EQ(touchees, (std::vector<bool>{true, false}));
    Ctrl().TraiteDesactivationFenetre();
    EXPECT_FALSE(Dicos()->DonneObjetMoteur()->EstModifie());
    EXPECT_TRUE(appli.ARecu(QStringLiteral("AppliqueModificationsDonneesPerso")));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"glorbifier"), nullptr);
    EXPECT_EQ(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"flonkeux"), nullptr);
    // The other sentence keeps its detection.
    EXPECT_NE(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, u"zorbulente"), nullptr);
    soutien_quorvel::DetruisCorrecteur(ctrl);

    // Nothing to add: one warning, nothing changed.
    crochet.Vide();
    fenetre->AjouteMotsDuCorrecteur(nbk::ChaineN(), {});
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kAucunMotAjoute);
    EXPECT_EQ(alpha->DonneNombreDeMots(), 2);
}

// The items of a dictionary are built on the pool's threads while a corrector
// analyses a text against the same dictionary: both only read the engine (a
// ThreadSanitizer tree checks it).
TEST_F(ControleurDicosPerso, ItemsConstruitsPendantUneAnalyse)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    std::vector<std::u16string> formes;
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
    for (int i = 0; i < 600; ++i) {
        std::u16string forme = u"quorvel";
        for (int n = i, k = 0; k < 3; ++k, n /= 26)
            forme += static_cast<char16_t>(u'a' + n % 26);
        formes.push_back(forme);
        mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(forme), eLangue::Francais, nullptr));
    }
    CrochetAlertes crochet;
    fenetre->AjouteMotsDuCorrecteur(nbk::ChaineN(), mots);
    ASSERT_EQ(alpha->DonneNombreDeMots(), 600);
    Ctrl().TraiteDesactivationFenetre();

    std::u16string texte;
    for (size_t i = 0; i < formes.size(); i += 6)
        texte += u"Le " + formes[i] + u" et le " + formes[i + 3] + u" restent ici. ";
    soutien_quorvel::FenCorrecteurEnregistreuse fenCorr;
    soutien_quorvel::AgentTexteurEssai agent({texte});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenCorr);
    ctrl->AttacheTexteur(&agent);
    for (int tour = 0; tour < 4; ++tour)
        EXPECT_EQ(Ctrl().DonneItemsMots(alpha->DonneIdentifiant()).size(), 600u);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(soutien_quorvel::DetectionSurMot(*ctrl, fenCorr, formes[0]), nullptr);
    EXPECT_EQ(Ctrl().DonneItemsMots(alpha->DonneIdentifiant()).size(), 600u);
    soutien_quorvel::DetruisCorrecteur(ctrl);
}

// With no dictionary at all, the corrector's request creates one first.
TEST_F(ControleurDicosPerso, MotsDuCorrecteurSansDictionnaire)
{
    SansDocumentParDefaut();
    contexte->DonnePrefsPrivees().MetsPermetAjoutDicoPers(true);
    OuvreFenetre();
    ASSERT_TRUE(Dicos()->DonneDocuments().empty());
    CrochetAlertes crochet;
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
    mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"glorbifier"), eLangue::Francais, nullptr));
    fenetre->AjouteMotsDuCorrecteur(nbk::ChaineN(), mots);
    ASSERT_EQ(Dicos()->DonneDocuments().size(), 1u);
    auto const cree = std::dynamic_pointer_cast<DocumentPersonnelMots>(Dicos()->DonneDocuments().front());
    ASSERT_TRUE(cree);
    EXPECT_EQ(cree->DonneNombreDeMots(), 1);
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front(), cree->DonneIdentifiant());
    // One word: it is the current entry, the focus in the edit panel.
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(U8(UniChaine(Ctrl().DonneMotCourant()->DonneForme())), "glorbifier");
    EXPECT_TRUE(fenetre->appels.contains(QStringLiteral("DonneFocusPanneauEdition")));
    // The placeholder went when the dictionary came.
    EXPECT_FALSE(Noms().contains(QString::fromUtf8(Tx::kAucuneDonnee)));
}

// A stored word edited into an invalid one, then another word selected: the
// refusal dialog, answered later.
TEST_F(ControleurDicosPerso, RefusDUnMotInvalide)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const premier = EnregistreMot(*alpha, u"quorvelisme");
    unsigned int const second = EnregistreMot(*alpha, u"flambouquet");
    QString const fichier = Q(alpha->DonneChemin());
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    fenetre->vueMots.Choisis({premier});
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(Ctrl().DonneMotCourant()->DonneIdEntier(), premier);
    EXPECT_TRUE(fenetre->ActionEstActive(kActionCopier));

    // The edit panel's cycle: a copy edited, handed back.
    auto invalide = [&] {
        auto copie = std::make_unique<MotModifiableDicoPerso>(
            *dynamic_cast<MotModifiableDicoPerso const *>(Ctrl().DonneMotCourant()));
        copie->MetsFormeEtInfere(UniChaine(u"  "));
        copie->MetsCateg(0);
        std::vector<UniChaine> problemes;
        EXPECT_FALSE(copie->EstValide(problemes));
        Ctrl().MetsMotCourant(std::move(copie), true);
    };
    QByteArray const avant = [&] {
        QFile f(fichier);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    CrochetAlertes crochet([](AlerteInterceptee const &) { return CrochetAlertes::Reponse{DDialogue::kBoutonAucun, false, true}; });
    invalide();
    fenetre->vueMots.Choisis({second});
    ASSERT_EQ(crochet.NombreDifferees(), 1u);
    EXPECT_TRUE(Ctrl().RefusEnAttente());
    EXPECT_TRUE(crochet.Differee(0).masque & DDialogue::kBoutonMaison2);
    EXPECT_TRUE(crochet.Differee(0).masque & DDialogue::kBoutonContinuer);
    // While the dialog waits, no save pretends to have happened.
    EXPECT_FALSE(Ctrl().EnregistreMotCourant(false, false));
    // Closing waits for the answer.
    EXPECT_FALSE(fenetre->DemandeFermeture());
    // Another document chosen meanwhile does not replace what "Modifier" brings back.
    fenetre->vueDicos.Choisis({nbk::ChaineN(u"00000000-0000-0000-0000-000000000000")});

    // "Modifier": the document, the word and the edits come back.
    ASSERT_TRUE(crochet.RepondsDifferee(0, DDialogue::kBoutonMaison2));
    Traite();
    EXPECT_FALSE(Ctrl().RefusEnAttente());
    EXPECT_FALSE(fenetre->fermee);
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(Ctrl().DonneMotCourant()->DonneIdEntier(), premier);
    EXPECT_TRUE(Ctrl().DonneMotCourant()->EstModifie());
    ASSERT_EQ(Selection().size(), 1u);
    EXPECT_EQ(Selection().front(), alpha->DonneIdentifiant());

    // Again, "Continuer": the stored word stays as it was, the file unchanged.
    fenetre->vueMots.Choisis({second});
    ASSERT_EQ(crochet.NombreDifferees(), 1u);
    ASSERT_TRUE(crochet.RepondsDifferee(0, DDialogue::kBoutonContinuer));
    Traite();
    EXPECT_FALSE(Ctrl().RefusEnAttente());
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelisme")}));

    // Closing with an invalid entry: the window stays until the answer.
    fenetre->vueMots.Choisis({premier});
    invalide();
    EXPECT_FALSE(fenetre->DemandeFermeture());
    ASSERT_EQ(crochet.NombreDifferees(), 1u);
    ASSERT_TRUE(crochet.RepondsDifferee(0, DDialogue::kBoutonContinuer));
    Traite();
    EXPECT_TRUE(fenetre->fermee);
}

// Rename: names that cannot be one are refused with the dialog, the old name
// kept; a good one renames the file.
TEST_F(ControleurDicosPerso, Renommage)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    Ctrl().FaireAction(kActionRenommer);
    EXPECT_TRUE(fenetre->vueDicos.appels.last().startsWith(QStringLiteral("EditeNomDocument")));
    CrochetAlertes crochet;
    std::u16string nul = u"a";
    nul.push_back(u'\0');
    nul += u"b";
    struct Cas {
        char const *nom;
        UniChaine texte;
    } const cas[] = {
        {"vide", UniChaine()},
        {"blancs", UniChaine(u"   ")},
        {"long", UniChaine(std::u16string(10000, u'x'))},
        {"barre", UniChaine(u"a/b")},
        {"nul", UniChaine(std::u16string_view(nul))},
    };
    for (Cas const &c : cas) {
        crochet.Vide();
        EXPECT_FALSE(Ctrl().RenommeDocument(alpha->DonneIdentifiant(), c.texte)) << c.nom;
        ASSERT_EQ(crochet.Alertes().size(), 1u) << c.nom;
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kRenommageImpossible) << c.nom;
        EXPECT_EQ(U8(alpha->DonneNom()), "Alpha") << c.nom;
        EXPECT_EQ(U8(fenetre->vueDicos.Ligne(alpha->DonneIdentifiant())->nom), "Alpha") << c.nom;
    }
    EXPECT_TRUE(Ctrl().RenommeDocument(alpha->DonneIdentifiant(), UniChaine(u"Mots du métier")));
    EXPECT_EQ(QFileInfo(Q(alpha->DonneChemin())).fileName(), QStringLiteral("Mots du métier.atq"));
    EXPECT_EQ(U8(fenetre->vueDicos.Ligne(alpha->DonneIdentifiant())->nom), "Mots du métier");
}

// Deactivate, export to a text file and import it into a new dictionary,
// rebuild, show in the explorer, delete with and without the files.
TEST_F(ControleurDicosPerso, CommandesDesDocuments)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const beta = NouveauDico(u"Beta");
    ASSERT_TRUE(alpha && beta);
    EnregistreMot(*alpha, u"quorvelisme");
    EnregistreMot(*alpha, u"flambouquet");
    OuvreFenetre();
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});

    Ctrl().FaireAction(kActionDesactiver);
    EXPECT_FALSE(alpha->EstActif());
    ItemDicoPerso const *ligne = fenetre->vueDicos.Ligne(alpha->DonneIdentifiant());
    ASSERT_NE(ligne, nullptr);
    EXPECT_DOUBLE_EQ(ligne->opacite, 0.5);
    EXPECT_EQ(U8(ligne->infobulle), Tx::kInactif);
    EXPECT_TRUE(fenetre->ActionEstActive(kActionActiver));
    EXPECT_FALSE(fenetre->ActionEstActive(kActionDesactiver));
    Ctrl().FaireAction(kActionActiver);
    EXPECT_TRUE(alpha->EstActif());

    QTemporaryDir ailleurs;
    QString const export_ = ailleurs.filePath(QStringLiteral("alpha.txt"));
    fenetre->cheminsExport.push_back(Chemin(export_));
    Ctrl().FaireAction(kActionExporter);
    EXPECT_TRUE(QFileInfo(export_).size() > 0) << export_.toStdString();

    fenetre->vueDicos.Choisis({beta->DonneIdentifiant()});
    fenetre->fichiersAImporter.push_back(Chemin(export_));
    Ctrl().FaireAction(kActionImporter);
    EXPECT_EQ(beta->DonneNombreDeMots(), 2);
    EXPECT_EQ(fenetre->vueMots.Formes(), (QStringList{QStringLiteral("flambouquet"), QStringLiteral("quorvelisme")}));
    EXPECT_EQ(fenetre->texteComptes, QStringLiteral("2 mots"));

    Ctrl().FaireAction(kActionReconstruire);
    EXPECT_EQ(beta->DonneNombreDeMots(), 2);

    Ctrl().FaireAction(kActionAfficherDansExplorateur);
    EXPECT_TRUE(fenetre->appels.contains(QStringLiteral("AfficheDansExplorateur ") + Q(beta->DonneChemin())));

    // "Retirer": out of the list, the file stays; the current entry goes first.
    QString const fichierBeta = Q(beta->DonneChemin());
    nbk::ChaineN const idBeta = beta->DonneIdentifiant();
    fenetre->vueMots.Choisis({fenetre->vueMots.items.front()->DonneNoMot()});
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    crochet.Vide();
    Ctrl().FaireAction(kActionSupprimerDocuments);
    Traite();
    ASSERT_FALSE(crochet.Alertes().empty());
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kSupprimerFichierUn);
    EXPECT_EQ(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_EQ(fenetre->vueDicos.Ligne(idBeta), nullptr);
    EXPECT_FALSE(Dicos()->ContientDocument(idBeta));
    EXPECT_TRUE(QFile::exists(fichierBeta));

    // "Supprimer": the file goes too.
    QString const fichierAlpha = Q(alpha->DonneChemin());
    nbk::ChaineN const idAlpha = alpha->DonneIdentifiant();
    fenetre->vueDicos.Choisis({idAlpha});
    CrochetAlertes supprimer(DDialogue::kBoutonMaison2);
    Ctrl().FaireAction(kActionSupprimerDocuments);
    Traite();
    EXPECT_EQ(fenetre->vueDicos.Ligne(idAlpha), nullptr);
    EXPECT_FALSE(QFile::exists(fichierAlpha));
}

// The deletion question acts on its own two buttons only: an answer it does
// not offer (the box closed, a yes or no from elsewhere) removes nothing and
// deletes no file.
TEST_F(ControleurDicosPerso, UneReponseHorsDeLaQuestionGardeLesDocuments)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    QString const fichier = Q(alpha->DonneChemin());
    nbk::ChaineN const id = alpha->DonneIdentifiant();
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
    } const cas[] = {{"Annuler", DDialogue::kBoutonAnnuler}, {"aucune", DDialogue::kBoutonAucun},
                     {"Non", DDialogue::kBoutonNon},         {"Oui", DDialogue::kBoutonOui},
                     {"OK", DDialogue::kBoutonOk},           {"Fermer", DDialogue::kBoutonFermer},
                     {"troisième maison", DDialogue::kBoutonMaison3}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->vueDicos.Choisis({id});
        CrochetAlertes crochet(c.reponse);
        Ctrl().FaireAction(kActionSupprimerDocuments);
        Traite();
        ASSERT_FALSE(crochet.Alertes().empty());
        EXPECT_EQ(crochet.Alertes().front().message.toStdString(), Tx::kSupprimerFichierUn);
        EXPECT_NE(fenetre->vueDicos.Ligne(id), nullptr);
        EXPECT_TRUE(Dicos()->ContientDocument(id));
        EXPECT_TRUE(QFile::exists(fichier));
    }
}

// Documents in the cloud service's folder: deleting them asks the cloud's
// question, whose texts follow the selection, and only its "Supprimer"
// deletes the files (never a mere removal from the list).
TEST_F(ControleurDicosPerso, SuppressionDansLeDossierNuvaris)
{
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(Chemin(donnees));
    struct Remise {
        ~Remise() { synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin()); }
    } const remise;
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    auto const beta = NouveauDico(u"Beta");
    auto const gamma = NouveauDico(u"Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    UniChaine erreur;
    auto const liste = Listes()->CreeNouveauDocument(&erreur);
    ASSERT_TRUE(liste) << U8(erreur);
    ASSERT_TRUE(alpha->EstDansDossierNuvaris());
    ASSERT_TRUE(liste->EstDansDossierNuvaris());
    OuvreFenetre();
    nbk::ChaineN const a = alpha->DonneIdentifiant(), b = beta->DonneIdentifiant(), g = gamma->DonneIdentifiant(),
                       l = liste->DonneIdentifiant();
    struct Cas {
        char const *nom;
        std::vector<nbk::ChaineN> selection;
        char const *message;
        char const *explication;
        bool supprime;
    } const cas[] = {
        {"les deux sortes", {a, l}, Tx::kSupprimerElements, Tx::kNuvarisElements, false},
        {"un dictionnaire", {a}, Tx::kSupprimerDicoUn, Tx::kNuvarisDicoUn, true},
        {"deux dictionnaires", {b, g}, Tx::kSupprimerDicosPlusieurs, Tx::kNuvarisDicosPlusieurs, true},
        {"une liste", {l}, Tx::kSupprimerListeUne, Tx::kNuvarisListeUne, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        for (DDialogue::eBoutons reponse : {DDialogue::kBoutonAnnuler, DDialogue::kBoutonMaison2}) {
            fenetre->vueDicos.Choisis(c.selection);
            CrochetAlertes crochet(reponse);
            Ctrl().FaireAction(kActionSupprimerDocuments);
            Traite();
            ASSERT_EQ(crochet.Alertes().size(), 1u);
            AlerteInterceptee const &q = crochet.Alertes().front();
            EXPECT_EQ(q.message.toStdString(), c.message);
            // The box's typography turns the plural forms' straight apostrophe
            // into the curly one.
            EXPECT_EQ(q.explication, QString::fromUtf8(c.explication).replace(u'\'', u'\u2019'));
            EXPECT_EQ(q.masque, DDialogue::kBoutonMaison1 | DDialogue::kBoutonAnnuler);
            EXPECT_EQ(q.defaut, DDialogue::kBoutonMaison1);
            EXPECT_EQ(q.echap, DDialogue::kBoutonAnnuler);
            ASSERT_FALSE(q.textes.empty());
            EXPECT_EQ(U8(q.textes.front()), Tx::kSupprimer);
            EXPECT_TRUE(q.avecCaseACocher);
            // Neither a cancel nor a button the question does not show deletes.
            for (nbk::ChaineN const &id : c.selection)
                EXPECT_NE(fenetre->vueDicos.Ligne(id), nullptr);
        }
        std::vector<QString> fichiers;
        for (nbk::ChaineN const &id : c.selection)
            if (auto d = (DonneTypeDocument(id) == 2 ? Listes() : Dicos())->DonneDocument(id))
                fichiers.push_back(Q(d->DonneChemin()));
        ASSERT_EQ(fichiers.size(), c.selection.size());
        if (!c.supprime)
            continue;
        fenetre->vueDicos.Choisis(c.selection);
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        Ctrl().FaireAction(kActionSupprimerDocuments);
        Traite();
        for (std::size_t i = 0; i < c.selection.size(); ++i) {
            EXPECT_EQ(fenetre->vueDicos.Ligne(c.selection[i]), nullptr);
            EXPECT_FALSE(QFile::exists(fichiers[i])) << fichiers[i].toStdString();
        }
    }
}

// The controller leaves the engine when its window goes: a report after that
// reaches nobody.
TEST_F(ControleurDicosPerso, DelegueRetireALaDestruction)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const numero = EnregistreMot(*alpha, u"quorvelisme");
    OuvreFenetre();
    EXPECT_EQ(contexte->DonneCtrlDicoPerso().Delegue(), &Ctrl());
    EXPECT_EQ(contexte->DonneAlertesPerso().Delegue(), &Ctrl());
    fenetre.reset();
    EXPECT_EQ(contexte->DonneCtrlDicoPerso().Delegue(), nullptr);
    EXPECT_EQ(contexte->DonneAlertesPerso().Delegue(), nullptr);
    // A word changed after the window closed: nothing to tell.
    nbk::ListeC<uint32_t> mots;
    mots.Ajoute(numero);
    if (DelegueDonneesInfosPersonnelles *d = contexte->DonneCtrlDicoPerso().Delegue())
        d->EtatsMotDicoOntChange(alpha->DonneIdentifiant(), mots);
}

// The engine reports from another thread: carried over to the GUI thread.
TEST_F(ControleurDicosPerso, RapportDUnAutreFil)
{
    DemarreDocumentsPersonnels(contexte);
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    unsigned int const numero = EnregistreMot(*alpha, u"quorvelisme");
    OuvreFenetre();
    fenetre->vueDicos.Choisis({alpha->DonneIdentifiant()});
    int const avant = fenetre->vueMots.remplacements;
    nbk::ListeC<uint32_t> mots;
    mots.Ajoute(numero);
    std::thread fil([&] { Ctrl().EtatsMotDicoOntChange(alpha->DonneIdentifiant(), mots); });
    fil.join();
    EXPECT_EQ(fenetre->vueMots.remplacements, avant);
    Traite();
    EXPECT_EQ(fenetre->vueMots.remplacements, avant + 1);
}

// The (context, msgid) pairs of a catalogue with a non-empty msgstr (the
// first form of a plural).
std::map<std::pair<std::string, std::string>, std::string> LisCatalogue(char const *nom)
{
    std::ifstream fichier(std::string(QUORVEL_SOURCE_DIR) + "/Quorvel/resources/po/" + nom);
    std::map<std::pair<std::string, std::string>, std::string> messages;
    std::string ligne, contexte, id;
    auto const texte = [](std::string const &l) {
        std::size_t const debut = l.find('"');
        return debut == std::string::npos ? std::string() : l.substr(debut + 1, l.rfind('"') - debut - 1);
    };
    while (std::getline(fichier, ligne)) {
        if (ligne.rfind("msgctxt ", 0) == 0) {
            contexte = texte(ligne);
        } else if (ligne.rfind("msgid ", 0) == 0) {
            id = texte(ligne);
        } else if (ligne.rfind("msgstr ", 0) == 0 || ligne.rfind("msgstr[0] ", 0) == 0) {
            messages[{contexte, id}] = texte(ligne);
            contexte.clear();
        }
    }
    return messages;
}

// The texts, byte for byte, and every catalogue translates them.
TEST(TextesFenetreDicoPerso, IdentifiantsEtCatalogues)
{
    EXPECT_STREQ(Tx::kFiltrerPar, "Filtrer par\u00A0: {1} ({2})");
    EXPECT_STREQ(Tx::kAucunMotAjoute, "Aucun mot n\u2019a été ajouté.");
    EXPECT_STREQ(Tx::kLibelles[17], "Afficher le dictionnaire dans l\u2019explorateur");
    EXPECT_STREQ(Tx::kLibelles[29], "S\u2019abonner\u2026");
    EXPECT_STREQ(Tx::kLibelles[0], "Importer dans le dictionnaire\u2026");
    EXPECT_STREQ(Tx::kContexteSuppression, "Dialogue à la suppression d\u2019un dictionnaire personnel");
    EXPECT_STREQ(Tx::kNuvarisDicosPlusieurs, "Cette action supprimera les dictionnaires de tous vos appareils et d'Quorvel Web.");
    EXPECT_STREQ(Tx::kReglesDependentUn, "Certaines règles personnalisées dépendent de mots contenus dans ce dictionnaire "
                                         "et ne pourront plus s\u2019appliquer lors de la correction.");
    EXPECT_STREQ(Tx::kTitreAttribution, "Attribuer \u00AB\u2009{1}\u2009\u00BB à un autre utilisateur");
    EXPECT_STREQ(Tx::kTitreOptionsPublication, "Options de publication de \u00AB\u00A0{1}\u00A0\u00BB");

    std::vector<std::pair<char const *, char const *>> textes = {
        {Tx::kContexteSections, Tx::kSectionPersonnelles}, {Tx::kContexteSections, Tx::kSectionReseau},
        {Tx::kContexteSections, Tx::kSectionPublications}, {Tx::kContexteSections, Tx::kSectionAbonnements},
        {"", Tx::kAucuneDonnee}, {"", Tx::kIntrouvable}, {"", Tx::kSynchroDesactivee}, {"", Tx::kLectureSeule},
        {"", Tx::kInactifLectureSeule}, {"", Tx::kInactif}, {"", Tx::kDocumentAbsent}, {"", Tx::kAucunMotPartage},
        {"", Tx::kMotPartage}, {"", Tx::kAucunMot}, {"", Tx::kMot}, {"", Tx::kAucuneReglePartagee},
        {"", Tx::kReglePartagee}, {"", Tx::kAucuneRegle}, {"", Tx::kRegle}, {"", Tx::kFiltrerPar},
        {"", Tx::kFrancais}, {"", Tx::kAnglais}, {"", Tx::kReglePartageeType}, {"", Tx::kReglePersonnelle},
        {"", Tx::kEntreePartagee}, {"", Tx::kEntreePersonnelle}, {"", Tx::kAucunMotAjoute},
        {"", Tx::kMotsNonAjoutes}, {"", Tx::kImpossibleEnregistrer}, {"", Tx::kSupprimer}, {"", Tx::kModifier},
        {"", Tx::kEchecsChargement}, {Tx::kContexteSuppression, Tx::kSupprimerFichierUn},
        {Tx::kContexteSuppression, Tx::kSupprimerFichiers}, {Tx::kContexteSuppression, Tx::kRetirer},
        {Tx::kContexteSuppression, Tx::kSupprimer}, {Tx::kContexteSuppression, Tx::kInaccessibleDicos},
        {Tx::kContexteSuppression, Tx::kProtegeDicos}, {"", Tx::kContinuer}, {"", Tx::kRenommageImpossible},
        {"", Tx::kNomValide}, {Tx::kContexteChargement, Tx::kChargementEchoueUn},
        {Tx::kContexteChargement, Tx::kFichierIncompatible}, {Tx::kContexteChargement, Tx::kChargementEchoue},
        {Tx::kContexteChargement, Tx::kFichiersIncompatibles}, {"", Tx::kFichierIntrouvable},
        {"", Tx::kDicoIntrouvable}, {"", Tx::kStatutsChanges}, {"", Tx::kVerifierAlertes},
        {"", Tx::kInaccessibleElements}, {Tx::kContexteSuppressionListe, Tx::kInaccessibleListes},
        {"", Tx::kProtegeElements}, {Tx::kContexteSuppression, Tx::kProtegeListes},
        {Tx::kContexteSuppression, Tx::kSupprimerDicoUn}, {"", Tx::kSupprimerDicoUn}, {"", Tx::kSupprimerListeUne},
        {"", Tx::kSupprimerElements}, {"", Tx::kReglesDependentUn}, {"", Tx::kNuvarisDicoUn},
        {"", Tx::kNuvarisListeUne}, {"", Tx::kNuvarisElements}, {"", Tx::kDesactiverDicoUn},
        {"", Tx::kDesactiverListes}, {"", Tx::kDesactiverDicos},
    };
    // The menu labels: their context, but action 17's own and none for the
    // labels of 22, 30, 31 and the short "Renommer".
    for (int a = 0; a < kNbActions; ++a) {
        char const *libelle = Tx::kLibelles[a];
        if (*libelle == '\0')
            continue;
        char const *contexte = a == kActionAfficherDansExplorateur ? Tx::kContexteMenusExplorateur
                               : (a == kActionOptionsSynchro || a == kActionDesabonner || a == kActionInformations)
                                   ? ""
                                   : Tx::kContexteMenus;
        textes.emplace_back(contexte, libelle);
    }
    for (char const *libelle : {Tx::kImporterListe, Tx::kExporterListe, Tx::kRenommerListe, Tx::kAjouterRegle,
                                Tx::kGererPublication, Tx::kImporterCourt, Tx::kExporterCourt, Tx::kReconstruireCourt})
        textes.emplace_back(Tx::kContexteMenus, libelle);
    for (char const *libelle : {Tx::kAfficherListeExplorateur, Tx::kAfficherExplorateurCourt})
        textes.emplace_back(Tx::kContexteMenusExplorateur, libelle);
    textes.emplace_back("", Tx::kRenommerCourt);
    for (auto const &formes : Tx::kInfobulles)
        for (char const *forme : formes)
            if (forme != nullptr && *forme != '\0')
                textes.emplace_back("", forme);
    for (char const *texte : {Tx::kDuDico, Tx::kDeLaListe, Tx::kDesElements, Tx::kAjouter, Tx::kUnDictionnaire,
                              Tx::kUneListe, Tx::kTitreFenetre, Tx::kTitreInfos, Tx::kTitreErreurImportation,
                              Tx::kTitrePublicationsLibres, Tx::kTitreAttribution, Tx::kTitreOptionsPublication,
                              Tx::kTitrePublicationsNonAttribuees, Tx::kLibelles[kActionRecuperer],
                              Tx::kLibelles[kActionAbonner]})
        textes.emplace_back("", texte);
    for (char const *nom : {"QuorvelFr.po", "QuorvelEn.po", "QuorvelEn_CA.po"}) {
        auto const messages = LisCatalogue(nom);
        ASSERT_FALSE(messages.empty()) << nom;
        for (auto const &[contexte, id] : textes) {
            auto const it = messages.find({contexte, id});
            ASSERT_NE(it, messages.end()) << nom << ": [" << contexte << "] " << id;
            EXPECT_FALSE(it->second.empty()) << nom << ": " << id;
            if (std::string(nom) == "QuorvelFr.po")
                EXPECT_EQ(it->second, id);
        }
    }
}

// The name of a recovered cloud document comes from its Base64 data, read
// through the engine's own readers; anything else gives the empty name.
TEST_F(ControleurDicosPerso, LeNomDUnDocumentRecupereSeLitOuResteVide)
{
    SansDocumentParDefaut();
    auto const dico = NouveauDico(u"Lexique d’été");
    ASSERT_TRUE(dico);
    EnregistreMot(*dico, u"flonflon");
    UniChaine erreur;
    auto const liste = Listes()->CreeNouveauDocument(&erreur);
    ASSERT_TRUE(liste) << U8(erreur);
    ASSERT_TRUE(liste->Renomme(UniChaine(u"Règles <b>pro</b>"), &erreur)) << U8(erreur);
    auto lis = [](UniChemin const &chemin) {
        QFile f(Q(chemin));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QByteArray const atq = lis(dico->DonneChemin());
    QByteArray const regles = lis(liste->DonneChemin());
    ASSERT_FALSE(atq.isEmpty());
    ASSERT_FALSE(regles.isEmpty());
    auto b64 = [](QByteArray const &octets) { return UniChaine(QString::fromLatin1(octets.toBase64())); };
    auto nom = [&](UniChaine const &texte, int type) {
        return Q(CtrlFenetreDicoPerso::DonneNomDocumentRecupere(*contexte, texte, type));
    };
    EXPECT_EQ(nom(b64(atq), 2), QStringLiteral("Lexique d’été"));
    EXPECT_EQ(nom(b64(regles), 4), QStringLiteral("Règles <b>pro</b>"));

    QString const sain = QString::fromLatin1(atq.toBase64());
    struct Cas {
        char const *nom;
        UniChaine texte;
        int type;
    } const cas[] = {
        {"types croisés: un dictionnaire pour une liste", b64(atq), 4},
        {"types croisés: une liste pour un dictionnaire", b64(regles), 2},
        {"une autre sorte", b64(atq), 8},
        {"vide", UniChaine(), 2},
        {"pas du Base64", UniChaine(u"ceci n’est pas du base64!"), 2},
        {"un groupe coupé", UniChaine(sain.left(sain.size() - 1)), 2},
        {"du remplissage au milieu", UniChaine(QStringLiteral("QQ==") + sain), 2},
        {"un saut de ligne", UniChaine(sain.left(8) + QLatin1Char('\n') + sain.mid(8, 7)), 2},
        {"un en-tête abîmé", b64(QByteArray(64, '\xff') + atq.mid(64)), 2},
        {"les premiers octets seuls", b64(atq.left(12)), 2},
        {"une liste abîmée", b64(QByteArray(regles.size(), 'x')), 4},
        {"64 Mo", UniChaine(QString(64 * 1024 * 1024, u'A')), 2},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(nom(c.texte, c.type), QString()) << c.nom;

    // Cut anywhere: the true name or none, never an exception.
    for (qsizetype n = 0; n < atq.size(); n += std::max<qsizetype>(1, atq.size() / 97)) {
        QString const lu = nom(b64(atq.left(n)), 2);
        EXPECT_TRUE(lu.isEmpty() || lu == QStringLiteral("Lexique d’été")) << n << " " << lu.toStdString();
    }
    for (qsizetype n = 0; n < regles.size(); n += std::max<qsizetype>(1, regles.size() / 97)) {
        QString const lu = nom(b64(regles.left(n)), 4);
        EXPECT_TRUE(lu.isEmpty() || lu == QStringLiteral("Règles <b>pro</b>")) << n << " " << lu.toStdString();
    }
}

} // namespace
