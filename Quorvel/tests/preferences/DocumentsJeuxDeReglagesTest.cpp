// The settings sets as personal documents, on the real controller and real
// files in a temporary data folder and cloud folder: the manager's start-up
// with the kind on and off, the creation of a set into a folder, the paths it
// proposes and moves to, the documents' renames, moves, exports, reloads and
// deletions, received content, the files of the cloud folder that are not
// sound sets, and the registration of the kind.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/DocumentJeuDeReglages.h"
#include "Quorvel/preferences/GestionnaireDocJeuDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"

namespace essais_documents_jeux {

using namespace essais_preferences;

// A set whose file the process may not write, which root cannot make with
// file modes.
class DocumentJeuProtege : public DocumentJeuDeReglages {
public:
    using DocumentJeuDeReglages::DocumentJeuDeReglages;

protected:
    // The answer is the same for every path, so neither the set's own file nor the target of a
    // rename or move can pass. The rest of the class runs as in production.
    bool PeutEcrire(UniChemin const &) const override { return false; }
};

// Builds the "attributs" object that the tests hand to JeuJson. "Courant" is written even when
// false, so a set that is not current says so in its file.
QJsonObject Attributs(QString const &identifiant, QString const &nom, bool courant = false)
{
    QJsonObject a{{QStringLiteral("Nom"), nom}, {QStringLiteral("Courant"), courant}};
    // The test is for null, not for empty: QString() leaves the key out, which gives a set without
    // identifier, while an empty string would still be written as a value.
    if (!identifiant.isNull())
        a.insert(QStringLiteral("Identifiant"), identifiant);
    return a;
}

// An attribute the set does not have comes back as a null string, which no date parse accepts, so
// the caller's validity check fails too.
QString AttributChaine(PrefsJson const &jeu, char16_t const *nom)
{
    UniChaine valeur;
    return jeu.DonneAttributChaine(UniChaine(nom), valeur) ? QString(valeur) : QString();
}

// Valeur(5) gives {"essai":{"valeur":5}}, the nested form of the setting "essai.valeur". Tests
// either read the inner number or compare the whole "prefs" object with it, which also shows that
// no other setting slipped in.
QJsonObject Valeur(int v) { return QJsonObject{{QStringLiteral("essai"), QJsonObject{{QStringLiteral("valeur"), v}}}}; }

// Holds the cloud folder and the manager under test, while the controller is reached through its
// own instance. A test normally writes its files, calls Synchro if the account matters, then
// Demarre. Files written after Demarre are there on disk but were not part of the start-up.
class DocumentsJeux : public EssaiPreferences {
protected:
    // The cloud folder is announced once the base has prepared its environment and before any
    // controller or manager exists, since they are built later by each test.
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        ASSERT_TRUE(nuage.isValid());
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
    }
    // The registry got a raw pointer from Demarre, so it is cleared here, otherwise the next test
    // could find a destroyed manager. The base comes last because the manager works on the folders
    // and preferences it set up.
    void TearDown() override
    {
        gestionnaire.reset();
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        EssaiPreferences::TearDown();
    }
    // The account usable and the kind's setting, "Synchronisation des
    // réglages", on (or off) in the preferences store.
    void Synchro(bool active)
    {
        // The service is made usable for both values of active, so a test with the setting off
        // differs by the setting alone and not by a missing account.
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        // The store is created only when there is none, which lets a test call this helper more
        // than once, as the loops over cases do.
        if (PrefsQt::InstanceSiExiste() == nullptr)
            PrefsQt::Cree(ContexteEssais());
        ReglagesQuorvel::Instance()->MetsSynchroReglages(active);
    }
    QString Donnees(QString const &nom) const { return DossierDonneesApplication() + QLatin1Char('/') + nom; }
    QString Nuage(QString const &nom) const { return nuage.path() + QLatin1Char('/') + nom; }
    // The controller over the files written so far, then the manager as the
    // start-up builds it.
    GestionnaireDocJeuDeReglages &Demarre(bool chargeDossier = false)
    {
        // The order matters: the manager makes documents from the sets the controller knows, so
        // the controller must have been created over the files first. The fixture keeps ownership;
        // the registry only sees the raw pointer.
        CtrlJeuxDeReglages::Cree(ContexteEssais());
        gestionnaire = std::make_unique<GestionnaireDocJeuDeReglages>(ContexteEssais(), chargeDossier);
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, gestionnaire.get());
        return *gestionnaire;
    }
    // Asks for the instance at each call instead of keeping a reference, because the loops create
    // the controller again for each case. One must exist already, since the pointer is
    // dereferenced unchecked.
    CtrlJeuxDeReglages &Ctrl() const { return *CtrlJeuxDeReglages::Instance(); }
    // Reads the name from the file on disk and not from the controller, so a change made only in
    // memory does not pass. A missing key at any level gives an empty string.
    QString Nom(QString const &fichier) const
    {
        return LisJson(fichier).value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Nom")).toString();
    }
    // Works on the fixture's own manager, so Demarre must have run. The returned pointer is empty
    // when no document has the identifier, and the tests use that as their check for absence.
    std::shared_ptr<DocumentPersonnel> Document(char16_t const *identifiant) const
    {
        return gestionnaire->DonneDocument(T(UniChaine(identifiant)));
    }

    // Declared before the manager, and members are destroyed in reverse order, so the folder still
    // exists while the manager goes away.
    QTemporaryDir nuage;
    std::unique_ptr<GestionnaireDocJeuDeReglages> gestionnaire;
};

TEST_F(DocumentsJeux, DemarrageAvecEtSansSynchronisation)
{
    // SetUp runs once for the whole test, so each pass rebuilds the environment itself:
    // preferences, cloud folder, files, then controller and manager.
    for (bool const active : {true, false}) {
        SCOPED_TRACE(active ? "synchronisation active" : "synchronisation coupée");
        PrepareEssaiPreferences();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        // The folder is emptied by removing and recreating it at the same path, so the path held
        // by the fixture stays valid and the second pass does not see what the first one left.
        QDir(nuage.path()).removeRecursively();
        QDir().mkpath(nuage.path());
        Synchro(active);
        ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Perso.aprf")), JeuJson(Attributs("p", "Perso", true), Valeur(1))));
        ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Vide.aprf")), JeuJson(Attributs("v", "Vide"))));
        ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("c1.aprf")), JeuJson(Attributs("c1", "Nuage"), Valeur(2))));
        GestionnaireDocJeuDeReglages &g = Demarre();
        // Loading is complete as soon as the constructor returns, and with the setting off as
        // well: the setting changes where the sets live, not whether they get documents.
        EXPECT_TRUE(g.EstChargay());
        EXPECT_EQ(g.EstSynchroActive(), active);
        // A set without settings gets no document.
        EXPECT_FALSE(Document(u"v"));
        ASSERT_TRUE(Document(u"p"));
        ASSERT_TRUE(Document(u"c1"));
        // A set in the data folder stays a local one in both passes; turning the setting on does
        // not by itself move it to the cloud folder.
        EXPECT_FALSE(Document(u"p")->DonneDocumentNuvaris());
        if (active) {
            EXPECT_TRUE(Document(u"c1")->DonneDocumentNuvaris());
            EXPECT_TRUE(QFile::exists(Nuage(QStringLiteral("c1.aprf"))));
        } else {
            // The cloud folder's set still got its document, then came back to
            // the data folder under its name, without wrapper.
            EXPECT_FALSE(QFile::exists(Nuage(QStringLiteral("c1.aprf"))));
            // The file was called c1.aprf after the identifier and now takes the set's name,
            // "Nuage". The controller and the document each hold a path, so both are checked for
            // the new one.
            EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(u"c1"))), Donnees(QStringLiteral("Nuage.aprf")));
            EXPECT_EQ(QString(Document(u"c1")->DonneChemin()), Donnees(QStringLiteral("Nuage.aprf")));
            EXPECT_FALSE(Document(u"c1")->DonneDocumentNuvaris());
        }
        EXPECT_EQ(QString(Ctrl().DonneIdentifiantJeuCourant()), QStringLiteral("p"));
        // Without this the next Demarre would build the new manager while the old one is still
        // alive, since make_unique finishes before the assignment releases the previous object.
        gestionnaire.reset();
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
    }
}

TEST_F(DocumentsJeux, CreationDansUnDossierQuiTientDejaLeNom)
{
    // A file of the proposed name that is not the set of that name.
    QString const occupe = Donnees(QStringLiteral("Réglages personnels.aprf"));
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Courant.aprf")), JeuJson(Attributs("c", "Courant", true), Valeur(5))));
    GestionnaireDocJeuDeReglages &g = Demarre();
    // Written after the start-up, so neither controller nor manager has registered it. The name is
    // taken on disk only, and the choice of a free name has to look there.
    ASSERT_TRUE(EcrisFichier(occupe, QByteArray("pas un jeu")));
    for (bool const perso : {true, false}) {
        SCOPED_TRACE(perso ? "dossier perso" : "converti");
        nbk::ChaineN identifiant;
        // Starts with a text so that the check for an empty error below shows the call cleared it,
        // and not merely that it left it alone.
        UniChaine erreur(u"ancienne");
        // Both entry points get the same folder and must choose names alike. The first pass finds
        // "Réglages personnels.aprf" taken and makes "Réglages personnels 1.aprf"; the second
        // finds both taken and makes number 2.
        auto const document =
            perso ? g.AjouteNouveauDocumentDansDossierPerso(UniChemin(DossierDonneesApplication()), identifiant, &erreur, true)
                  : g.AjouteNouveauDocument(UniChemin(DossierDonneesApplication()), identifiant, &erreur, true);
        ASSERT_TRUE(document);
        EXPECT_TRUE(erreur.EstVide());
        // The identifier comes back through the out parameter as well as on the document, and
        // callers may use either, so the two must agree.
        EXPECT_EQ(document->DonneIdentifiant(), identifiant);
        QString const attendu = Donnees(perso ? QStringLiteral("Réglages personnels 1.aprf")
                                              : QStringLiteral("Réglages personnels 2.aprf"));
        EXPECT_EQ(QString(document->DonneChemin()), attendu);
        // The name follows the free file name; the values are the current set's.
        EXPECT_EQ(Nom(attendu), QFileInfo(attendu).completeBaseName());
        EXPECT_EQ(LisJson(attendu).value(QStringLiteral("prefs")).toObject().value(QStringLiteral("essai")).toObject()
                      .value(QStringLiteral("valeur")).toInt(),
                  5);
    }
    // The file that held the name first is neither overwritten nor adopted as a set, even after
    // two creations beside it.
    EXPECT_EQ(LisFichier(occupe), QByteArray("pas un jeu"));
}

TEST_F(DocumentsJeux, CheminDisponibleEtNomsAvecSeparateur)
{
    // The expected names show the order of choice: the set's name if it can be a file name, else
    // its identifier, and when that holds a separator too, the name the source file already had.
    // So "a/b" with identifier s2 gives s2.aprf, and "c/d" with "../y" gives hostile.aprf.
    struct {
        char const *cas;
        QString identifiant;
        QString nom;
        QString attendu;
    } const cas[] = {
        {"nom simple", QStringLiteral("s1"), QStringLiteral("Rapports"), QStringLiteral("Rapports.aprf")},
        {"barre oblique", QStringLiteral("s2"), QStringLiteral("a/b"), QStringLiteral("s2.aprf")},
        {"barre inverse", QStringLiteral("s3"), QStringLiteral("..\\x"), QStringLiteral("s3.aprf")},
        {"identifiant hostile", QStringLiteral("../y"), QStringLiteral("c/d"), QStringLiteral("hostile.aprf")},
    };
    for (auto const &c : cas) {
        // The hostile identifier cannot serve as the name of its own test file, so that case has a
        // fixed one. The string_view makes the comparison one of text and not of pointers.
        QString const fichier = Donnees(c.cas == std::string_view("identifiant hostile") ? QStringLiteral("hostile.aprf")
                                                                                        : c.identifiant + QStringLiteral(".aprf"));
        ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs(c.identifiant, c.nom), Valeur(1))));
    }
    GestionnaireDocJeuDeReglages &g = Demarre();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.cas);
        // The source is asked of the controller, which shows that it registered each set under its
        // exact identifier, the one with "../" included.
        QString const source = QString(Ctrl().DonneCheminJeu(UniChaine(c.identifiant)));
        ASSERT_FALSE(source.isEmpty());
        UniChaine erreur(u"ancienne");
        // Despite its answer being only a path, the call also moves the file: afterwards it exists
        // in the cloud folder and the source is gone. A caller must not move it again.
        UniChemin const resultat = g.DonneCheminDisponible(UniChemin(source), UniChemin(nuage.path()), &erreur);
        EXPECT_EQ(QString(resultat), Nuage(c.attendu));
        EXPECT_TRUE(erreur.EstVide());
        EXPECT_TRUE(QFile::exists(Nuage(c.attendu)));
        EXPECT_FALSE(QFile::exists(source));
        // The registered set follows its file.
        EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(c.identifiant))), Nuage(c.attendu));
    }
    // A taken name gives a numbered one; a missing source, nothing.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("autre.aprf")), JeuJson(Attributs("s4", "Rapports"), Valeur(1))));
    // The first case left Rapports.aprf in the cloud folder, so the same name now gives "Rapports
    // 1.aprf". This source was written after the start-up and is unknown to the controller, so its
    // name has to come from the file. A null error pointer is accepted.
    EXPECT_EQ(QString(g.DonneCheminDisponible(UniChemin(Donnees(QStringLiteral("autre.aprf"))), UniChemin(nuage.path()),
                                              nullptr)),
              Nuage(QStringLiteral("Rapports 1.aprf")));
    EXPECT_TRUE(g.DonneCheminDisponible(UniChemin(Donnees(QStringLiteral("absent.aprf"))), UniChemin(nuage.path()), nullptr)
                    .EstVide());
}

TEST_F(DocumentsJeux, CheminDeCopie)
{
    // The file is "Inscrit" and the identifier "inscrit", so the lower case expected below shows
    // the copy is named after the identifier and not after the source file.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Inscrit.aprf")), JeuJson(Attributs("inscrit", "I"), Valeur(1))));
    Demarre();
    // Written after the start-up, these two sets are not registered, so the controller can learn
    // their identifiers only by reading the files.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Libre.aprf")), JeuJson(Attributs("libre", "L"))));
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Hostile.aprf")), JeuJson(Attributs("../../x", "H"))));
    UniChemin const dossier(nuage.path());
    EXPECT_EQ(QString(Ctrl().DonneCheminCopieJeu(UniChemin(Donnees(QStringLiteral("Inscrit.aprf"))), dossier)),
              Nuage(QStringLiteral("inscrit.aprf")));
    EXPECT_EQ(QString(Ctrl().DonneCheminCopieJeu(UniChemin(Donnees(QStringLiteral("Libre.aprf"))), dossier)),
              Nuage(QStringLiteral("libre.aprf")));
    // No identifier to read, or one that would leave the folder: a new UUID.
    for (char const *nom : {"absent.aprf", "Hostile.aprf"}) {
        SCOPED_TRACE(nom);
        QFileInfo const copie(QString(Ctrl().DonneCheminCopieJeu(UniChemin(Donnees(QString::fromLatin1(nom))), dossier)));
        // The parent must be the requested folder itself. With "../../x" used as it stands, the
        // path would end up two levels higher.
        EXPECT_EQ(copie.absolutePath(), QFileInfo(nuage.path()).absoluteFilePath());
        // 36 characters is the text of a UUID without braces: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(copie.completeBaseName().size(), 36);
        EXPECT_EQ(copie.suffix(), QStringLiteral("aprf"));
    }
    // Without a target folder there is no path to propose, although the identifier is readable;
    // the answer is empty rather than a path relative to the working directory.
    EXPECT_TRUE(Ctrl().DonneCheminCopieJeu(UniChemin(Donnees(QStringLiteral("Libre.aprf"))), UniChemin()).EstVide());
}

TEST_F(DocumentsJeux, RenommeDansEtHorsDuDossierNuage)
{
    Synchro(true);
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Ancien.aprf")), JeuJson(Attributs("local", "Ancien"), Valeur(1))));
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("c1.aprf")), JeuJson(Attributs("c1", "Nuage"), Valeur(1))));
    GestionnaireDocJeuDeReglages &g = Demarre();
    (void)g;

    // Outside the cloud folder the file takes the name.
    UniChaine erreur;
    // A rename outside the cloud folder touches five things that must stay in step: the old file
    // is gone, the document's path, the controller's path, "Nom" in the file and the document's
    // own name.
    ASSERT_TRUE(Document(u"local")->Renomme(UniChaine(u"Rapports"), &erreur));
    EXPECT_FALSE(QFile::exists(Donnees(QStringLiteral("Ancien.aprf"))));
    EXPECT_EQ(QString(Document(u"local")->DonneChemin()), Donnees(QStringLiteral("Rapports.aprf")));
    EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(u"local"))), Donnees(QStringLiteral("Rapports.aprf")));
    EXPECT_EQ(Nom(Donnees(QStringLiteral("Rapports.aprf"))), QStringLiteral("Rapports"));
    EXPECT_EQ(QString(Document(u"local")->DonneNom()), QStringLiteral("Rapports"));

    // Inside it only "Nom" changes, and the change is marked for the account.
    auto const enNuage = Document(u"c1");
    ASSERT_TRUE(enNuage->DonneDocumentNuvaris());
    // The mark is cleared first, so that finding it set after the rename can only come from the
    // rename.
    enNuage->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(false);
    ASSERT_TRUE(enNuage->Renomme(UniChaine(u"Rapports annuels"), &erreur));
    // The file keeps its name c1.aprf although the set is now "Rapports annuels": in the cloud
    // folder the file name does not follow the set's name.
    EXPECT_EQ(QString(enNuage->DonneChemin()), Nuage(QStringLiteral("c1.aprf")));
    EXPECT_EQ(Nom(Nuage(QStringLiteral("c1.aprf"))), QStringLiteral("Rapports annuels"));
    EXPECT_TRUE(enNuage->EstModifiay());

    // Blank or empty names change nothing.
    EXPECT_FALSE(Document(u"local")->Renomme(UniChaine(), &erreur));
    EXPECT_FALSE(Document(u"local")->Renomme(UniChaine(u"  "), &erreur));
    EXPECT_EQ(QString(Document(u"local")->DonneNom()), QStringLiteral("Rapports"));
}

TEST_F(DocumentsJeux, RenommageOuDeplacementRefusesNeChangentRien)
{
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Garde.aprf")), JeuJson(Attributs("garde", "Garde"), Valeur(1))));
    Demarre();
    // The bytes are kept to compare after every refusal below, which catches even a rewrite with
    // the same content in another layout.
    QByteArray const octets = LisFichier(Donnees(QStringLiteral("Garde.aprf")));
    // Every path the rename may take is refused: the answer says so and why.
    auto const protege = std::make_shared<DocumentJeuProtege>(ContexteEssais(), T(UniChaine(u"garde")));
    UniChaine erreur;
    // This document is built by hand over the set already registered as "garde", beside the
    // manager's own document. The controller is shared, so its name and path are checked as well
    // as the file: a refused rename must leave no new name in memory.
    EXPECT_FALSE(protege->Renomme(UniChaine(u"Nouveau"), &erreur));
    EXPECT_FALSE(erreur.EstVide());
    EXPECT_TRUE(protege->EstEnLectureSeule());
    EXPECT_EQ(LisFichier(Donnees(QStringLiteral("Garde.aprf"))), octets);
    EXPECT_EQ(QString(Ctrl().DonneNomJeu(UniChaine(u"garde"))), QStringLiteral("Garde"));
    // A refused move to a free path is not tried a second time.
    EXPECT_FALSE(protege->DeplaceVers(UniChemin(Donnees(QStringLiteral("Libre.aprf"))), &erreur));
    EXPECT_FALSE(QFile::exists(Donnees(QStringLiteral("Libre.aprf"))));
    EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(u"garde"))), Donnees(QStringLiteral("Garde.aprf")));

    // From here on it is the manager's ordinary document, which may write, so each refusal below
    // is due to the target alone.
    auto const document = Document(u"garde");
    ASSERT_TRUE(document);
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Pris.aprf")), QByteArray("autre")));
    ASSERT_TRUE(QDir().mkpath(Donnees(QStringLiteral("Dossier.aprf"))));
    // The subfolder exists so that "sous/.aprf" fails only for its empty base name, and so that
    // the last move has somewhere to go.
    ASSERT_TRUE(QDir().mkpath(Donnees(QStringLiteral("sous"))));
    // One reason per case: a file is there, a folder is there, nothing stands before the
    // extension, the target is the source, or the parent folder does not exist and is not created.
    struct {
        char const *cas;
        QString cible;
    } const refus[] = {
        {"fichier existant", Donnees(QStringLiteral("Pris.aprf"))},
        {"dossier à la place", Donnees(QStringLiteral("Dossier.aprf"))},
        {"sans nom", Donnees(QStringLiteral("sous/.aprf"))},
        {"même chemin", Donnees(QStringLiteral("Garde.aprf"))},
        {"dossier absent", Donnees(QStringLiteral("absent/Garde.aprf"))},
    };
    for (auto const &c : refus) {
        SCOPED_TRACE(c.cas);
        EXPECT_FALSE(document->DeplaceVers(UniChemin(c.cible), &erreur));
        // Checked after each case because they all share one document: a move that went through
        // would change the source for the cases after it.
        EXPECT_EQ(LisFichier(Donnees(QStringLiteral("Garde.aprf"))), octets);
        EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(u"garde"))), Donnees(QStringLiteral("Garde.aprf")));
    }
    EXPECT_EQ(LisFichier(Donnees(QStringLiteral("Pris.aprf"))), QByteArray("autre"));
    // The same document moves without trouble to a free path in an existing folder, so the
    // refusals above did not leave it unable to move.
    EXPECT_TRUE(document->DeplaceVers(UniChemin(Donnees(QStringLiteral("sous/Garde.aprf"))), &erreur));
    EXPECT_EQ(QString(Ctrl().DonneCheminJeu(UniChaine(u"garde"))), Donnees(QStringLiteral("sous/Garde.aprf")));
}

TEST_F(DocumentsJeux, ExportEtSuppressionRendentLeurResultat)
{
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("E.aprf")), JeuJson(Attributs("e", "E"), Valeur(3))));
    GestionnaireDocJeuDeReglages &g = Demarre();
    auto const document = Document(u"e");
    ASSERT_TRUE(document);
    UniChaine message;
    // A folder at the target path makes the export fail on any system and for any user. mkpath
    // also creates "export", which the successful export below needs.
    ASSERT_TRUE(QDir().mkpath(Donnees(QStringLiteral("export/Dossier.aprf"))));
    EXPECT_FALSE(document->Exporte(UniChemin(Donnees(QStringLiteral("export/Dossier.aprf"))), message, nullptr));
    EXPECT_FALSE(message.EstVide());
    EXPECT_TRUE(document->Exporte(UniChemin(Donnees(QStringLiteral("export/E.aprf"))), message, nullptr));
    EXPECT_EQ(Nom(Donnees(QStringLiteral("export/E.aprf"))), QStringLiteral("E"));

    // A file that cannot be deleted keeps the set and its document's answer
    // says so.
    QString const fichier = Donnees(QStringLiteral("E.aprf"));
    ASSERT_TRUE(QFile::remove(fichier));
    // The file is replaced by a folder that is not empty, so neither removing a file nor removing
    // an empty folder can get rid of it. This gives a failed deletion without file modes.
    ASSERT_TRUE(QDir().mkpath(fichier + QStringLiteral("/dedans")));
    EXPECT_FALSE(g.DetruisFichiersDocument(document, true));
    // The set must stay registered when its file could not be removed, otherwise it would vanish
    // here and come back at the next start.
    EXPECT_TRUE(Ctrl().DonneJeu(UniChaine(u"e")));
    ASSERT_TRUE(QDir(fichier).removeRecursively());
    // The file is put back as it was, so the same set can now be deleted and the only difference
    // from the refusal is the file itself.
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs("e", "E"), Valeur(3))));
    EXPECT_TRUE(g.SupprimeDocument(T(UniChaine(u"e")), true));
    // A deletion that succeeds removes the set in three places: the controller, the disk and the
    // manager's documents.
    EXPECT_FALSE(Ctrl().DonneJeu(UniChaine(u"e")));
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_FALSE(Document(u"e"));
    // A document of no set.
    EXPECT_FALSE(g.DetruisFichiersDocument(nullptr, true));
}

TEST_F(DocumentsJeux, RechargeApresChangementDIdentifiantEtCopieInconnue)
{
    QString const fichier = Donnees(QStringLiteral("R.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs("ancien", "R"), Valeur(1))));
    GestionnaireDocJeuDeReglages &g = Demarre();
    auto const document = Document(u"ancien");
    ASSERT_TRUE(document);
    // The same path now holds another identifier, name and value, as if the file had been replaced
    // from outside.
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs("nouveau", "R2"), Valeur(2))));
    document->Recharge();
    // The document object the test already holds takes the new identity; callers keep their
    // pointer and must not assume that the identifier behind it is constant.
    EXPECT_EQ(QString(T(document->DonneIdentifiant())), QStringLiteral("nouveau"));
    EXPECT_EQ(QString(document->DonneNom()), QStringLiteral("R2"));
    EXPECT_FALSE(Ctrl().DonneJeu(UniChaine(u"ancien")));
    // Through the manager too, for the identifier the document now has.
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs("nouveau", "R3"), Valeur(3))));
    // The name can become R3 only if the manager finds the document under "nouveau", so its lookup
    // has to follow the change of identifier.
    g.RechargeDocument(T(UniChaine(u"nouveau")));
    EXPECT_EQ(QString(document->DonneNom()), QStringLiteral("R3"));

    // A copy of a path no document has makes nothing.
    UniChemin cible(Donnees(QStringLiteral("Copie.aprf")));
    UniChaine erreur(u"ancienne");
    EXPECT_FALSE(g.CopieDocument(UniChemin(Donnees(QStringLiteral("inconnu.aprf"))), cible, &erreur));
    // An unknown source is a plain false without message; the old text is cleared, so a caller
    // cannot show an error from an earlier call.
    EXPECT_TRUE(erreur.EstVide());
    EXPECT_FALSE(QFile::exists(Donnees(QStringLiteral("Copie.aprf"))));
    // A known one is copied to a free path, under a new identifier.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Copie.aprf")), QByteArray("pris")));
    EXPECT_TRUE(g.CopieDocument(UniChemin(fichier), cible, &erreur));
    EXPECT_EQ(QString(cible), Donnees(QStringLiteral("Copie 1.aprf")));
    QJsonObject const attributs = LisJson(QString(cible)).value(QStringLiteral("attributs")).toObject();
    EXPECT_EQ(attributs.value(QStringLiteral("Nom")).toString(), QStringLiteral("R3"));
    // The copy keeps the name R3 but not the identifier, since two files with one identifier would
    // be the same set to the controller.
    EXPECT_NE(attributs.value(QStringLiteral("Identifiant")).toString(), QStringLiteral("nouveau"));
    EXPECT_EQ(LisFichier(Donnees(QStringLiteral("Copie.aprf"))), QByteArray("pris"));
}

TEST_F(DocumentsJeux, FichiersDuNuageMalFormes)
{
    Synchro(true);
    // The text stops before its closing braces. An identifier can be seen in it, but the JSON does
    // not parse, so no document may come from it.
    QByteArray const abime("{\"attributs\":{\"Identifiant\":\"abime\"");
    // The extension in capitals must be recognised as well.
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("Majuscules.APRF")), JeuJson(Attributs("maj", "Maj"), Valeur(1))));
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("sansid.aprf")), JeuJson(Attributs(QString(), "Sans"), Valeur(1))));
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("abime.aprf")), abime));
    // Named after another set's identifier, holding a third one.
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("maj.aprf")), JeuJson(Attributs("troisieme", "T"), Valeur(1))));
    // The same identifier as another file.
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("double.aprf")), JeuJson(Attributs("maj", "Double"), Valeur(1))));
    // Asks the manager to load the folder too, so the sets can be met both through the controller
    // and through the folder. Each must still end up with a single document.
    GestionnaireDocJeuDeReglages &g = Demarre(true);
    QStringList identifiants;
    for (auto const &document : g.DonneDocuments())
        identifiants.append(QString(T(document->DonneIdentifiant())));
    QStringList uniques = identifiants;
    uniques.removeDuplicates();
    // Removing duplicates must not shorten the list. "maj" stands in both Majuscules.APRF and
    // double.aprf, and only one document may carry it; which file wins is left open. The list is
    // printed on failure.
    EXPECT_EQ(uniques.size(), identifiants.size()) << identifiants.join(u',').toStdString();
    EXPECT_TRUE(identifiants.contains(QStringLiteral("maj")));
    // This set lies in maj.aprf: the identifier inside the file counts, not the file's name.
    EXPECT_TRUE(identifiants.contains(QStringLiteral("troisieme")));
    EXPECT_FALSE(identifiants.contains(QStringLiteral("abime")));
    // The set without identifier got one, written into its file.
    QString const donne =
        LisJson(Nuage(QStringLiteral("sansid.aprf"))).value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Identifiant")).toString();
    EXPECT_FALSE(donne.isEmpty());
    EXPECT_TRUE(identifiants.contains(donne));
    // The damaged file is never rewritten.
    EXPECT_EQ(LisFichier(Nuage(QStringLiteral("abime.aprf"))), abime);
}

TEST_F(DocumentsJeux, ContenuRecuEtNomsRecusRefuses)
{
    Synchro(true);
    QString const fichier = Nuage(QStringLiteral("c1.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(Attributs("c1", "Nuage"), Valeur(1))));
    GestionnaireDocJeuDeReglages &g = Demarre();
    auto const document = Document(u"c1");
    ASSERT_TRUE(document && document->DonneDocumentNuvaris());
    DocumentPersonnelSynchronisay &nuageDoc = *document->DonneDocumentNuvaris();
    // The same number the manager gives as its DonneTypeNuvaris, and the one the metadata in these
    // tests must carry to reach this kind.
    EXPECT_EQ(nuageDoc.DonneType(), 8);
    // Not a set, through either route: nothing applied, the file as it was.
    for (bool const modifie : {false, true}) {
        SCOPED_TRACE(modifie ? "fusion" : "remplacement");
        // Read again in each pass, because the first pass ends by applying a valid set and so
        // changes the file.
        QByteArray const octets = LisFichier(fichier);
        // The mark decides the route: unmodified content is replaced by what arrives, modified
        // content is merged with it.
        nuageDoc.DonneMetadonnees()->MetsEstModifiay(modifie);
        // Three ways of not being a set: text that is not JSON, valid JSON whose "prefs" is an
        // array and not an object, and no bytes at all.
        for (QByteArray const &mauvais : {QByteArray("nope"), QByteArray("{\"prefs\":[]}"), QByteArray()}) {
            EXPECT_FALSE(nuageDoc.PrendsDonnees(mauvais));
            EXPECT_EQ(LisFichier(fichier), octets);
        }
        // A set: applied through the controller, which keeps the identifier.
        EXPECT_TRUE(nuageDoc.PrendsDonnees(JeuJson(Attributs("ailleurs", modifie ? "Reçu 2" : "Reçu"), Valeur(9))));
        // The received name is taken over while the received identifier "ailleurs" is not. Taking
        // it would break the link between the file, the controller's set and the document.
        EXPECT_EQ(Nom(fichier), modifie ? QStringLiteral("Reçu 2") : QStringLiteral("Reçu"));
        EXPECT_EQ(LisJson(fichier).value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Identifiant")).toString(),
                  QStringLiteral("c1"));
        EXPECT_EQ(QString(T(document->DonneIdentifiant())), QStringLiteral("c1"));
    }
    // Names from the service that would leave the cloud folder make no file.
    for (char16_t const *nom : {u"../evade", u"a/b", u".."}) {
        SCOPED_TRACE(QString::fromStdU16String(nom).toStdString());
        // The type is the right one and a guid is present, so only the name can be the reason for
        // the refusal.
        synchro::Metadonnees m;
        m.MetsNom(UniChaine(nom));
        m.MetsType(8);
        m.MetsGuid(UniChaine(u"guid-hostile"));
        UniChaine erreur;
        EXPECT_FALSE(g.TrouveOuCreeDocumentPourMetadonnees(&erreur, m));
    }
    // Only c1.aprf is left in the folder. The listing does not see the parent folder, hence the
    // separate check for ../evade.aprf.
    EXPECT_EQ(QDir(nuage.path()).entryList({QStringLiteral("*.aprf")}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(nuage.path() + QStringLiteral("/../evade.aprf")));
}

// Another computer's current set received while the local current set is
// different: the one made current last stays current, on both computers
// alike, since each compares the same two sets; the set replaced is archived.
TEST_F(DocumentsJeux, CourantRecuContreCourantLocal)
{
    // A set made current here is dated.
    Synchro(true);
    CtrlJeuxDeReglages::Cree(ContexteEssais());
    // This test has written no set so far, so the current set comes from the controller itself,
    // and it must already carry a date to compare.
    QString const cree = QString(AttributChaine(*Ctrl().DonneJeuCourant(), CtrlJeuxDeReglages::kAttributDateCourant));
    EXPECT_TRUE(QDateTime::fromString(cree, Qt::ISODateWithMs).isValid()) << cree.toStdString();

    QString const dix = QStringLiteral("2027-01-04T10:00:00.000Z");
    QString const onze = QStringLiteral("2027-01-04T11:00:00.000Z");
    struct Cas {
        char const *nom;
        QString dateLocale;  // null: none
        QString dateRecue;   // null: none
        QString identifiantRecu;
        bool localSynchronise;
        bool recuGagne;
    };
    // The later date wins, so 11:00 beats 10:00 in either direction. A missing or unreadable date
    // loses to a real one. With equal dates the greater identifier wins: "zzz" beats "local",
    // "aaa" does not. The identifier compared is the one sent; the file's own, "recu", is greater
    // than "local" and would win both times.
    Cas const cas[] = {
        {"reçu plus récent", dix, onze, QStringLiteral("autre"), true, true},
        {"local plus récent", onze, dix, QStringLiteral("autre"), true, false},
        {"local sans date", QString(), dix, QStringLiteral("autre"), true, true},
        {"reçu sans date", dix, QString(), QStringLiteral("autre"), true, false},
        {"date reçue illisible", dix, QStringLiteral("hier"), QStringLiteral("autre"), true, false},
        {"même date, identifiant reçu plus grand", dix, dix, QStringLiteral("zzz"), true, true},
        {"même date, identifiant reçu plus petit", dix, dix, QStringLiteral("aaa"), true, false},
        // Never sent, the local set could not become current elsewhere.
        {"local hors du nuage", onze, dix, QStringLiteral("autre"), false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrepareEssaiPreferences();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        QDir(nuage.path()).removeRecursively();
        QDir().mkpath(nuage.path());
        Synchro(true);
        QJsonObject local = Attributs("local", "Ici", true);
        if (!c.dateLocale.isNull())
            local.insert(QStringLiteral("DateCourant"), c.dateLocale);
        // The folder alone decides whether the local set is synchronised, which the assertion on
        // its cloud document confirms before the case goes on.
        QString const fichierLocal =
            c.localSynchronise ? Nuage(QStringLiteral("local.aprf")) : Donnees(QStringLiteral("Ici.aprf"));
        ASSERT_TRUE(EcrisFichier(fichierLocal, JeuJson(local, Valeur(1))));
        QString const fichierRecu = Nuage(QStringLiteral("recu.aprf"));
        // The set to be received starts as an ordinary one, so its "Courant" can only become true
        // through the content sent below.
        ASSERT_TRUE(EcrisFichier(fichierRecu, JeuJson(Attributs("recu", "Ailleurs"), Valeur(2))));
        Demarre();
        ASSERT_TRUE(Document(u"local"));
        ASSERT_EQ(static_cast<bool>(Document(u"local")->DonneDocumentNuvaris()), c.localSynchronise);
        auto const recu = Document(u"recu");
        ASSERT_TRUE(recu && recu->DonneDocumentNuvaris());

        QJsonObject envoi = Attributs(c.identifiantRecu, "Ailleurs", true);
        if (!c.dateRecue.isNull())
            envoi.insert(QStringLiteral("DateCourant"), c.dateRecue);
        // The answer is true even when the received set does not become current: losing that
        // comparison is not a failure to apply the content.
        EXPECT_TRUE(recu->DonneDocumentNuvaris()->PrendsDonnees(JeuJson(envoi, Valeur(3))));

        QJsonObject const attributsRecu = LisJson(fichierRecu).value(QStringLiteral("attributs")).toObject();
        EXPECT_EQ(attributsRecu.value(QStringLiteral("Identifiant")).toString(), QStringLiteral("recu"));
        // A losing set is written with "Courant" false although true was sent, so that two files
        // never both claim to be current.
        EXPECT_EQ(attributsRecu.value(QStringLiteral("Courant")).toBool(), c.recuGagne);
        // The archive lies beside the replaced file but is named after the identifier. For the set
        // outside the cloud folder, Ici.aprf therefore becomes local.archive in the data folder.
        QString const archive = QFileInfo(fichierLocal).dir().filePath(QStringLiteral("local.archive"));
        if (c.recuGagne) {
            EXPECT_EQ(QString(Ctrl().DonneIdentifiantJeuCourant()), QStringLiteral("recu"));
            EXPECT_FALSE(Ctrl().DonneJeu(UniChaine(u"local")));
            // Kept as an archive with its values, not deleted.
            EXPECT_FALSE(QFile::exists(fichierLocal));
            EXPECT_EQ(LisJson(archive).value(QStringLiteral("prefs")).toObject(), Valeur(1));
        } else {
            EXPECT_EQ(QString(Ctrl().DonneIdentifiantJeuCourant()), QStringLiteral("local"));
            EXPECT_TRUE(LisJson(fichierLocal).value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Courant")).toBool());
            EXPECT_FALSE(QFile::exists(archive));
            EXPECT_TRUE(Document(u"local"));
        }
        // The received values are applied either way.
        EXPECT_EQ(LisJson(fichierRecu).value(QStringLiteral("prefs")).toObject(), Valeur(3));
        gestionnaire.reset();
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
    }
}

// Another computer deleted a set: an ordinary set goes with its file, but
// the set that is current here stays, with the user's values, still current,
// and goes back to the account as a new document at the next pass (the
// record without cloud identifier, modified); a set changed here since the
// service's version stays whichever it is.
TEST_F(DocumentsJeux, DestructionRecueDuJeuCourant)
{
    // garde is what must come out: a set stays if it is current here or modified here, and goes
    // only when it is neither.
    struct Cas {
        char const *nom;
        bool courant;
        bool modifie;
        bool garde;
    };
    Cas const cas[] = {
        {"jeu ordinaire", false, false, false},
        {"jeu courant", true, false, true},
        {"jeu courant modifié ici", true, true, true},
        {"jeu ordinaire modifié ici", false, true, true},
    };
    int n = 0;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrepareEssaiPreferences();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        QDir(nuage.path()).removeRecursively();
        QDir().mkpath(nuage.path());
        Synchro(true);
        QString const fichierCourant = Nuage(QStringLiteral("courant.aprf"));
        QString const fichierAutre = Nuage(QStringLiteral("autre.aprf"));
        ASSERT_TRUE(EcrisFichier(fichierCourant, JeuJson(Attributs("courant", "Ici", true), Valeur(1))));
        ASSERT_TRUE(EcrisFichier(fichierAutre, JeuJson(Attributs("autre", "Lettres"), Valeur(2))));
        GestionnaireDocJeuDeReglages &g = Demarre();
        char16_t const *const vise = c.courant ? u"courant" : u"autre";
        QString const fichier = c.courant ? fichierCourant : fichierAutre;
        auto const document = Document(vise);
        ASSERT_TRUE(document && document->DonneDocumentNuvaris());
        // Each case has its own guid, from guid-jeu-1 to guid-jeu-4, so a metadata record left
        // from an earlier case cannot be taken for this one.
        UniChaine const guid(std::string("guid-jeu-") + std::to_string(++n), UniChaine::kCodageUTF8);
        synchro::Metadonnees service;
        service.MetsNom(document->DonneDocumentNuvaris()->DonneNom());
        service.MetsType(8);
        service.MetsGuid(guid);
        service.MetsVersion(3);
        // First the document gets the service's identity at version 3, as after a normal pass.
        // Without the guid the deletion below could not be matched to it.
        document->DonneDocumentNuvaris()->PrendsMetadonnees(service);
        // Set after the metadata were taken in, so the mark has the value of the case whatever
        // that call did to it.
        document->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(c.modifie);

        StructDonneesEtMetadonnees recu;
        recu.metadonnees = service;
        // The deletion comes as version 4, newer than the 3 the document knows, so it is not an
        // old notice that could be ignored.
        recu.metadonnees.MetsVersion(4);
        recu.metadonnees.MetsEstSupprimay(true);
        g.PrendsDocumentRecu(recu);

        // File, document and set must share one fate; a set without file or a document without set
        // would be left half deleted.
        EXPECT_EQ(QFile::exists(fichier), c.garde);
        EXPECT_EQ(static_cast<bool>(Document(vise)), c.garde);
        EXPECT_EQ(static_cast<bool>(Ctrl().DonneJeu(UniChaine(vise))), c.garde);
        // The current set is the same set with the same values either way.
        EXPECT_EQ(QString(Ctrl().DonneIdentifiantJeuCourant()), QStringLiteral("courant"));
        EXPECT_EQ(LisJson(fichierCourant).value(QStringLiteral("prefs")).toObject(), Valeur(1));
        EXPECT_TRUE(LisJson(fichierCourant).value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Courant")).toBool());
        if (c.garde) {
            auto const reste = Document(vise);
            ASSERT_TRUE(reste && reste->DonneDocumentNuvaris());
            std::shared_ptr<synchro::Metadonnees> const m = reste->DonneDocumentNuvaris()->DonneMetadonnees();
            ASSERT_TRUE(m);
            // The record must be modified and no longer deleted: the first sends the set again,
            // the second keeps it from being sent as a deletion.
            EXPECT_TRUE(m->EstModifiay());
            EXPECT_FALSE(m->EstSupprimay());
            // It is in the records the next pass sends.
            bool envoye = false;
            // The comparison is between pointers, so what must be listed is the document's own
            // record and not another with the same content.
            for (std::shared_ptr<synchro::Metadonnees> const &local : g.DonneMetadonneesLocales())
                envoye = envoye || local == m;
            EXPECT_TRUE(envoye);
            // Looking up by name and type must lead to that same record; a second one under the
            // same name would split the state of the document.
            EXPECT_EQ(synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(m->DonneNom(), 8), m);
            // Without its cloud identifier the set counts as new for the service, where the old
            // document is deleted. The modified case is left out of this check, as it keeps its
            // record by another rule.
            if (c.courant && !c.modifie)
                EXPECT_TRUE(m->DonneGuid().EstVide());
        }
        gestionnaire.reset();
        InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
    }
}

TEST_F(DocumentsJeux, InscriptionDuTroisiemeGenre)
{
    Synchro(true);
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("c1.aprf")), JeuJson(Attributs("c1", "Nuage", true), Valeur(1))));
    CtrlJeuxDeReglages::Cree(ContexteEssais());
    // Only the factory is registered here; the manager is built by CreeGestionnairesDocuments,
    // which therefore has to come after it and after the controller.
    InscrisGestionnaireJeuxDeReglages();
    CreeGestionnairesDocuments(ContexteEssais(), false);
    // The cast gives null both when kind 3 has no manager and when it has one of another class.
    // The fixture's own manager stays empty in this test, so documents are looked up through g and
    // not through Document().
    auto *g = dynamic_cast<GestionnaireDocJeuDeReglages *>(DonneGestionnaireDocuments(3));
    ASSERT_TRUE(g != nullptr);
    EXPECT_EQ(g->DonneTypeNuvaris(), 8);
    EXPECT_EQ(g->DonneTypeDocument(), 3);
    EXPECT_EQ(QString(g->DonneExtension()), QStringLiteral("aprf"));
    // The controller's changes reach it.
    auto const document = g->DonneDocument(T(UniChaine(u"c1")));
    ASSERT_TRUE(document && document->DonneDocumentNuvaris());
    // Cleared so that the mark found after the save comes from the controller's announcement.
    document->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(false);
    // Changes the value in memory only; the document is checked after SauvegardeJeuCourant, which
    // is the step that writes the set.
    Ctrl().DonneJeuCourant()->MetsEntier(UniChaine(u"essai.valeur"), 4);
    EXPECT_TRUE(Ctrl().SauvegardeJeuCourant());
    EXPECT_TRUE(document->EstModifiay());
    // A set made from the current one with announce becomes a document in the
    // cloud folder.
    UniChaine const nouveau = Ctrl().CreeJeuDepuisCourant(UniChaine(u"Lettres"), UniChemin(), true);
    ASSERT_FALSE(nouveau.EstVide());
    auto const cree = g->DonneDocument(T(nouveau));
    ASSERT_TRUE(cree);
    // The target folder was passed empty, so it is the manager, with the setting on, that brings
    // the new set into the cloud folder.
    EXPECT_TRUE(cree->EstDansDossierNuvaris());
    EXPECT_TRUE(cree->DonneDocumentNuvaris());
    EXPECT_EQ(QString(Ctrl().DonneNomJeu(nouveau)), QStringLiteral("Lettres"));
    // From here g points to a destroyed manager and must not be used again.
    DetruisGestionnairesDocuments();
    // An empty factory withdraws the kind: creating the managers again gives none for number 3. It
    // also keeps this registration from reaching later tests.
    InscrisFabriqueGestionnaireJeuxDeReglages({});
    CreeGestionnairesDocuments(ContexteEssais(), false);
    EXPECT_EQ(DonneGestionnaireDocuments(3), nullptr);
    DetruisGestionnairesDocuments();
}

} // namespace essais_documents_jeux
