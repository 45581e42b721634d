// The settings-sets controller on real files in a temporary tree: loading
// (two current files, none, files without identifier, damaged files), names,
// creation, copies, moves, exports, deletion with inheritance, reloads,
// received content, the announcements to the document manager and failed
// writes. Files are checked by bytes and through QJsonDocument.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace essais_ctrl_jeux {

using namespace essais_preferences;
using ::testing::_;
using ::testing::Return;

// Both ends are anchored and only lower-case hex digits are accepted, so upper-case letters or
// surrounding braces fail the match. The tests use it to tell an identifier drawn by the
// controller from one read in a file, such as "id-b".
QRegularExpression const kFormeUuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// A settings-set document that only records that it was marked modified.
class DocumentFactice : public DocumentPersonnel {
public:
    DocumentFactice() : DocumentPersonnel(nullptr) {}
    explicit DocumentFactice(nbk::ChaineN id) : DocumentPersonnel(nullptr), identifiant(std::move(id)) {}
    // The single mocked method of this class: an expectation on it counts how often a save
    // announces its set. The other overrides give fixed answers and touch no file.
    MOCK_METHOD(void, MarqueModifiay, (), (override));
    bool DeplaceVers(UniChemin const &, UniChaine *) override { return false; }
    int DonneType() const override { return kTypeJeuDeReglages; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &) override {}
    // A test passes in the identifier of the set that the document stands for. The two must be
    // equal for an announcement about that set to reach this object.
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    UniChaine DonneNom() const override { return {}; }
    bool EstEnLectureSeule() const override { return false; }
    bool Exporte(UniChemin const &, UniChaine &, UniChaine *) override { return false; }
    void MetsLectureSeule(bool) override {}
    bool Renomme(UniChaine const &, UniChaine *) override { return false; }
    void Recharge() override {}

    nbk::ChaineN identifiant;
};

// The settings-sets manager as the controller meets it: the base's opening
// and removal over the files of the application-data folder, the kind's steps
// recorded.
class GestionnaireFactice : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireFactice() : GestionnaireDocumentsPersonnels(nullptr) {}
    MOCK_METHOD(Document, AjouteDocument, (UniChemin const &, nbk::ChaineN const &, UniChaine *, bool),
                (override));
    MOCK_METHOD(bool, SupprimeDocumentInconnu, (nbk::ChaineN const &, bool), (override));
    MOCK_METHOD(bool, DetruisFichiersDocument, (Document const &, bool), (override));
    // The base manager gets the same application-data folder that the controller works in, so both
    // sides speak of the same files.
    UniChemin DonneDossierDonneesDefaut() const override { return DonneDossierDonneesApplication(); }
    int DonneTypeDocument() const override { return kTypeJeuxDeReglages; }
    // Puts the document straight into the inherited list without passing through AjouteDocument,
    // so no expectation on that mock is used up. The list shares ownership with the test's own
    // pointer.
    void Tiens(Document const &document) { documents.push_back(document); }
};

// Builds the "attributs" object of a test file. A key given twice keeps its last value, because
// insert replaces. Keys are read as Latin-1, while text values go through QJsonValue, which reads
// UTF-8: "Reçu" is correct as a value but would be garbled as a key.
QJsonObject AttributsJeu(std::initializer_list<std::pair<char const *, QJsonValue>> valeurs)
{
    QJsonObject objet;
    for (auto const &[cle, valeur] : valeurs)
        objet.insert(QString::fromLatin1(cle), valeur);
    return objet;
}

// Works with two separate trees: the application-data folder of the base fixture and a second
// temporary folder. The second one serves as the cloud folder after AvecNuage, and otherwise as a
// plain place outside the controller's own folder for copies, exports and link targets.
class JeuxDeReglages : public EssaiPreferences {
protected:
    void SetUp() override
    {
        EssaiPreferences::SetUp();
        // An invalid QTemporaryDir has an empty path, so Nuage("A.aprf") would become "/A.aprf",
        // at the root of the disk. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(nuage.isValid());
    }

    QString Donnees(QString const &nom) const { return DossierDonneesApplication() + QLatin1Char('/') + nom; }
    QString Nuage(QString const &nom) const { return nuage.path() + QLatin1Char('/') + nom; }
    // Call it before Charge, since the folders are read when the controller is created.
    void AvecNuage() { synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path())); }
    // Creates the single controller instance, which reads the files present at that moment, so a
    // test writes them first. A second call replaces the instance, and a reference from the
    // earlier call must no longer be used.
    CtrlJeuxDeReglages &Charge() { return *CtrlJeuxDeReglages::Cree(ContexteEssais()); }
    // A missing key and a value that is not text both come back as an empty string. A comparison
    // with QString() therefore proves that no text is there, not that the key exists.
    QString Attribut(QString const &fichier, char const *nom) const
    {
        return LisJson(fichier).value(QStringLiteral("attributs")).toObject().value(QString::fromLatin1(nom)).toString();
    }
    // For attributes that are not text: the raw value lets a test tell a Boolean from something
    // absent, by way of the default passed to toBool.
    QJsonValue AttributBrut(QString const &fichier, char const *nom) const
    {
        return LisJson(fichier).value(QStringLiteral("attributs")).toObject().value(QString::fromLatin1(nom));
    }

    QTemporaryDir nuage;
};

// Both files claim to be the current set. The one in the cloud folder wins, and the one in the
// data folder leaves the registry and is set aside under another name.
TEST_F(JeuxDeReglages, DeuxFichiersCourantsLePremierResteLAutreEstArchive)
{
    AvecNuage();
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("A.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-a"}, {"Courant", true}, {"Nom", "A"}}),
                                     QJsonObject{{QStringLiteral("x"), 1}})));
    // The upper-case extension is deliberate to the case: the file must still be found as a
    // settings set, or it would neither be compared with A nor archived.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("B.APRF")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-b"}, {"Courant", true}, {"Nom", "B"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    EXPECT_EQ(QString(ctrl.DonneIdentifiantJeuCourant()), QStringLiteral("id-a"));
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"id-b")));
    EXPECT_FALSE(QFile::exists(Donnees(QStringLiteral("B.APRF"))));
    // The archive takes its name from the identifier, not from the file: "B.APRF" holding "id-b"
    // becomes "id-b.archive".
    QString const archive = Donnees(QStringLiteral("id-b.archive"));
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(Attribut(archive, "Nom"), QStringLiteral("B"));
    // The content is carried over unaltered, including the claim to be current. The archive is out
    // of play through its name, not through a changed attribute.
    EXPECT_TRUE(AttributBrut(archive, "Courant").toBool());
}

TEST_F(JeuxDeReglages, ArchiveImpossibleLaisseLeFichierEnPlace)
{
    AvecNuage();
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("A.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-a"}, {"Courant", true}}))));
    QByteArray const octets = JeuJson(AttributsJeu({{"Identifiant", "id-b"}, {"Courant", true}}));
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("B.aprf")), octets));
    // A folder where the archive goes: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(Donnees(QStringLiteral("id-b.archive"))));
    CtrlJeuxDeReglages &ctrl = Charge();
    // The losing set leaves the registry even though its archive could not be made. Two current
    // sets are never kept side by side here, and the bytes on disk stay untouched.
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"id-b")));
    EXPECT_EQ(LisFichier(Donnees(QStringLiteral("B.aprf"))), octets);
}

TEST_F(JeuxDeReglages, IdentifiantHostileNeNommePasLArchive)
{
    AvecNuage();
    ASSERT_TRUE(EcrisFichier(Nuage(QStringLiteral("A.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-a"}, {"Courant", true}}))));
    // Used as a file name, this identifier would put the archive two folders above the data
    // folder. The set must still be archived, but under a name that stays inside.
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("B.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "../../evade"}, {"Courant", true}}))));
    Charge();
    QStringList const archives = QDir(DossierDonneesApplication()).entryList({QStringLiteral("*.archive")});
    // Exactly one archive in the data folder shows both that the file was set aside and that it
    // did not land elsewhere. Its base name is a fresh UUID instead of the identifier from the
    // file.
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(kFormeUuid.match(QFileInfo(archives[0]).completeBaseName()).hasMatch()) << archives[0].toStdString();
}

TEST_F(JeuxDeReglages, SansCourantLePremierAppelCreeReglagesCourants)
{
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Perso.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-p"}, {"Nom", "Perso"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    // Loading alone makes no current set: just "id-p" is registered. The missing one is created by
    // the first DonneJeuCourant below, which also writes it at once, unlike CreeJeu.
    EXPECT_EQ(ctrl.DonneIdentifiantsJeux().size(), 1u);
    CtrlJeuxDeReglages::Jeu courant = ctrl.DonneJeuCourant();
    QString const fichier = Donnees(QStringLiteral("ReglagesCourants.aprf"));
    ASSERT_TRUE(QFile::exists(fichier));
    EXPECT_EQ(QString(courant->DonneChemin()), fichier);
    EXPECT_TRUE(AttributBrut(fichier, "Courant").toBool());
    EXPECT_EQ(Attribut(fichier, "Nom"), QStringLiteral("ReglagesCourants"));
    EXPECT_TRUE(kFormeUuid.match(Attribut(fichier, "Identifiant")).hasMatch());
    // The attributes, including the new identifier, are already in the file. Otherwise the next
    // start would read a different set from the one held in memory.
    EXPECT_TRUE(courant->EstIdentiqueSurDisque());
    // The same set afterwards.
    EXPECT_EQ(ctrl.DonneJeuCourant(), courant);
}

TEST_F(JeuxDeReglages, FichierSansIdentifiantInscritPlusTard)
{
    QString const fichier = Donnees(QStringLiteral("Nu.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Nom", "Nu"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    // Loading skips a file without an identifier instead of giving it one, so merely starting does
    // not modify it. The explicit registration below is what assigns the UUID and writes it into
    // the file.
    EXPECT_TRUE(ctrl.DonneIdentifiantsJeux().empty());
    UniChaine const identifiant = ctrl.InscrisFichierJeu(UniChemin(fichier), false);
    EXPECT_TRUE(kFormeUuid.match(QString(identifiant)).hasMatch());
    EXPECT_EQ(Attribut(fichier, "Identifiant"), QString(identifiant));
    EXPECT_TRUE(ctrl.DonneJeu(identifiant)->EstIdentiqueSurDisque());
    // A missing file and an empty path both yield an empty identifier, which is how a caller
    // learns that nothing was registered.
    EXPECT_TRUE(ctrl.InscrisFichierJeu(UniChemin(Donnees(QStringLiteral("absent.aprf"))), false).EstVide());
    EXPECT_TRUE(ctrl.InscrisFichierJeu(UniChemin(), false).EstVide());
}

struct CasFichierAbime {
    char const *nom;
    QByteArray octets;
};

// Gives well-formed JSON whose only peculiarity is its depth. With niveaux = 2, "prefs" becomes
// {"a":[[]]}; with 600 there are 602 levels, counting the root object and "prefs". A refusal can
// then come from a depth limit and not from a syntax error.
QByteArray ImbricationProfonde(int niveaux)
{
    QByteArray texte = "{\"attributs\":{\"Identifiant\":\"p\"},\"prefs\":{\"a\":";
    texte += QByteArray(niveaux, '[');
    texte += QByteArray(niveaux, ']');
    texte += "}}";
    return texte;
}

TEST_F(JeuxDeReglages, FichiersAbimesNonInscritsEtJamaisReecrits)
{
    QByteArray grand = "{\"attributs\":{\"Identifiant\":\"g\"},\"prefs\":{\"a\":{\"b\":\"";
    // 16 << 20 is 16,777,216 bytes, so this one text value already exceeds 16 Mio before the JSON
    // around it is counted. The document is otherwise well formed, which leaves its size as the
    // reason to refuse it.
    grand += QByteArray((16 << 20) + 16, 'x');
    grand += "\"}}}";
    CasFichierAbime const cas[] = {
        {"vide", QByteArray()},
        {"tronque", QByteArray("{\"attributs\":{\"Identifiant\":\"t\"")},
        {"pas du JSON", QByteArray("Identifiant = t")},
        {"pas un objet", QByteArray("[{\"attributs\":{\"Identifiant\":\"t\"}}]")},
        {"prefs tableau", QByteArray("{\"attributs\":{\"Identifiant\":\"t\"},\"prefs\":[1,2]}")},
        {"attributs texte", QByteArray("{\"attributs\":\"Identifiant\",\"prefs\":{}}")},
        {"identifiant nombre", QByteArray("{\"attributs\":{\"Identifiant\":12},\"prefs\":{}}")},
        {"identifiant vide", QByteArray("{\"attributs\":{\"Identifiant\":\"\"},\"prefs\":{}}")},
        {"imbrication", ImbricationProfonde(600)},
        {"UTF-8 invalide", QByteArray("{\"attributs\":{\"Identifiant\":\"t\xff\xfe\"},\"prefs\":{}}")},
        {"plus de 16 Mio", grand},
    };
    for (CasFichierAbime const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Empties the folder between cases, so that a file from the previous case cannot be loaded
        // and hide the result of this one. EcrisFichier then has to bring the folder back.
        QDir(DossierDonneesApplication()).removeRecursively();
        QString const fichier = Donnees(QStringLiteral("abime.aprf"));
        ASSERT_TRUE(EcrisFichier(fichier, c.octets));
        CtrlJeuxDeReglages &ctrl = Charge();
        EXPECT_TRUE(ctrl.DonneIdentifiantsJeux().empty());
        // Destroying the live instance writes its modified sets. The bytes are compared after this
        // step, so that a late write over the damaged file would be seen too.
        CtrlJeuxDeReglages::Detruis();
        // Compared inside EXPECT_TRUE: with EXPECT_EQ, a mismatch in the last case would print
        // more than 16 Mio of content.
        EXPECT_TRUE(LisFichier(fichier) == c.octets);
    }
}

TEST_F(JeuxDeReglages, CourantTexteLuCommeAbsent)
{
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("T.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "id-t"}, {"Courant", "true"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    // The text "true" is not the Boolean true. The set is loaded normally and merely does not
    // count as current, so asking for the current one must give another identifier.
    ASSERT_TRUE(ctrl.DonneJeu(UniChaine(u"id-t")));
    EXPECT_NE(QString(ctrl.DonneIdentifiantJeuCourant()), QStringLiteral("id-t"));
}

TEST_F(JeuxDeReglages, LienSymboliqueLuEtEcritAuTravers)
{
    QString const cible = nuage.path() + QStringLiteral("/cible.json");
    ASSERT_TRUE(EcrisFichier(cible, JeuJson(AttributsJeu({{"Identifiant", "id-l"}, {"Courant", true}}))));
    // The target was written in the other folder, so the data folder may not exist yet, and
    // QFile::link does not create parent folders.
    QDir().mkpath(DossierDonneesApplication());
    QString const lien = Donnees(QStringLiteral("Lien.aprf"));
    ASSERT_TRUE(QFile::link(cible, lien));
    CtrlJeuxDeReglages &ctrl = Charge();
    CtrlJeuxDeReglages::Jeu jeu = ctrl.DonneJeu(UniChaine(u"id-l"));
    ASSERT_TRUE(jeu);
    jeu->MetsAttribut(UniChaine(u"Nom"), UniChaine(u"Relié"));
    // A save that replaced the path with a new file would turn the link into an ordinary file and
    // leave the target stale. The two checks below rule out both: the link is still a link, and
    // the new name is in the target.
    EXPECT_TRUE(ctrl.SauvegardeJeuCourant());
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Attribut(cible, "Nom"), QStringLiteral("Relié"));
}

TEST_F(JeuxDeReglages, NomsProposesEtNomsValides)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    // The expected name is taken through the same localisation as the application, so the test
    // does not depend on the language in use.
    QString const base = LocaliserPourApplication(ChaineLocalisable("Réglages personnels", "", "Quorvel"));
    UniChaine const a = ctrl.CreeJeu(UniChaine(base), UniChemin(), false);
    UniChaine const b = ctrl.CreeJeu(UniChaine(base + QStringLiteral(" 1")), UniChemin(), false);
    ASSERT_FALSE(a.EstVide());
    ASSERT_FALSE(b.EstVide());
    EXPECT_TRUE(ctrl.NomJeuExiste(UniChaine(base)));
    // The proposal is the first free name: the base name is taken by a, " 1" by b, so " 2" is
    // left.
    EXPECT_EQ(QString(ctrl.DonneNomNouveauJeu()), base + QStringLiteral(" 2"));
    // A reserved set bearing the name does not count.
    ctrl.DonneJeu(a)->MetsAttribut(UniChaine(u"Courant"), true);
    EXPECT_FALSE(ctrl.NomJeuExiste(UniChaine(base)));
    EXPECT_EQ(QString(ctrl.DonneNomNouveauJeu()), base);
    // A new set is registered but not written.
    EXPECT_FALSE(QFile::exists(QString(ctrl.DonneCheminJeu(b))));
    EXPECT_EQ(QString(ctrl.DonneNomJeu(b)), base + QStringLiteral(" 1"));

    // Each text is refused for its own reason: nothing visible, a path separator, a NUL, a leading
    // dot, or length. The NUL case is a QString of length 3; code that stopped at the NUL would
    // see the acceptable name "a".
    struct {
        char const *nom;
        QString texte;
    } const refuses[] = {
        {"vide", QString()},
        {"blanc", QStringLiteral("  \t")},
        {"barre", QStringLiteral("a/b")},
        {"remonte", QStringLiteral("../x")},
        {"NUL", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")},
        {"point", QStringLiteral(".")},
        {"deux points", QStringLiteral("..")},
        {"cache", QStringLiteral(".cache")},
        {"trop long", QString(76, QLatin1Char('n'))},
    };
    std::size_t const avant = ctrl.DonneIdentifiantsJeux().size();
    for (auto const &r : refuses) {
        SCOPED_TRACE(r.nom);
        // Both ways of creating a set must refuse the name. The second one also writes a file when
        // it succeeds, so a check missing there would leave traces on disk.
        EXPECT_TRUE(ctrl.CreeJeu(UniChaine(r.texte), UniChemin(), false).EstVide());
        EXPECT_TRUE(ctrl.CreeJeuAvecReglages(UniChaine(r.texte), *ReglagesQuorvel::Instance()).EstVide());
    }
    EXPECT_EQ(ctrl.DonneIdentifiantsJeux().size(), avant);
    // QDir::Hidden is needed because a file made from ".cache" would not be listed otherwise. The
    // accepted sets a and b do not disturb the count, since CreeJeu has not written them.
    QStringList const fichiers = QDir(DossierDonneesApplication()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(fichiers.isEmpty()) << fichiers.join(u',').toStdString();
    // The bound is inclusive: 75 characters are accepted, whereas 76 were refused above.
    EXPECT_FALSE(ctrl.CreeJeu(UniChaine(QString(75, QLatin1Char('n'))), UniChemin(), false).EstVide());
}

TEST_F(JeuxDeReglages, CreationAvecReglagesPrendLeNomDeLUtilisateur)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    // This route writes the set immediately, with the values of the given settings object. The
    // chosen name serves twice, as the "Nom" attribute and as the file name: "Rapport" gives
    // "Rapport.aprf".
    UniChaine const identifiant = ctrl.CreeJeuAvecReglages(UniChaine(u"Rapport"), *ReglagesQuorvel::Instance());
    ASSERT_TRUE(kFormeUuid.match(QString(identifiant)).hasMatch());
    QString const fichier = Donnees(QStringLiteral("Rapport.aprf"));
    ASSERT_TRUE(QFile::exists(fichier));
    EXPECT_EQ(Attribut(fichier, "Nom"), QStringLiteral("Rapport"));
    EXPECT_EQ(Attribut(fichier, "Identifiant"), QString(identifiant));
    EXPECT_FALSE(LisJson(fichier).value(QStringLiteral("prefs")).toObject().isEmpty());
}

TEST_F(JeuxDeReglages, SuppressionEtHeritage)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    UniChaine const b = ctrl.CreeJeu(UniChaine(u"B"), UniChemin(), false);
    UniChaine const c = ctrl.CreeJeu(UniChaine(u"C"), UniChemin(), false);
    // CreeJeu only registers a set. Without this write there would be no file, and the later check
    // that deletion removed it would pass for nothing.
    for (UniChaine const &id : {b, c})
        ASSERT_TRUE(CtrlJeuxDeReglages::EcrisJeu(*ctrl.DonneJeu(id)));
    ASSERT_TRUE(ctrl.MetsJeuParent(b));
    QString const courant = QString(ctrl.DonneJeuCourant()->DonneChemin());
    // Read from disk with no save in between: the parent's identifier must already be in the
    // current set's file.
    EXPECT_EQ(Attribut(courant, "Heritage"), QString(b));
    QString const fichierB = QString(ctrl.DonneCheminJeu(b));
    EXPECT_TRUE(ctrl.SupprimeJeu(b, true));
    // Deleting the parent together with its file also breaks the inheritance, in memory and in the
    // current set's file. Otherwise the current set would point to a parent that no longer exists.
    EXPECT_TRUE(ctrl.DonneNomJeuParent().EstVide());
    EXPECT_EQ(Attribut(courant, "Heritage"), QString());
    EXPECT_FALSE(QFile::exists(fichierB));
    // Without the file: the inheritance and the file stay.
    ASSERT_TRUE(ctrl.MetsJeuParent(c));
    QString const fichierC = QString(ctrl.DonneCheminJeu(c));
    // With false the set is only forgotten: its file stays, so the link to it remains meaningful
    // and is kept.
    EXPECT_TRUE(ctrl.SupprimeJeu(c, false));
    // In spite of its name, DonneNomJeuParent returns the parent's identifier, here compared with
    // c and not with the name "C".
    EXPECT_EQ(QString(ctrl.DonneNomJeuParent()), QString(c));
    EXPECT_TRUE(QFile::exists(fichierC));
    EXPECT_FALSE(ctrl.SupprimeJeu(UniChaine(u"inconnu"), true));
}

// A set whose file cannot be deleted used to be forgotten for this session
// and come back at the next start: the deletion is refused and the set, its
// file and the inheritance stay as they were.
TEST_F(JeuxDeReglages, SuppressionRefuseeQuandLeFichierResteGardeLeJeu)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    UniChaine const b = ctrl.CreeJeu(UniChaine(u"B"), UniChemin(), false);
    ASSERT_TRUE(CtrlJeuxDeReglages::EcrisJeu(*ctrl.DonneJeu(b)));
    ASSERT_TRUE(ctrl.MetsJeuParent(b));
    QString const fichierB = QString(ctrl.DonneCheminJeu(b));
    // A folder in the file's place cannot be deleted as a file, even by root.
    ASSERT_TRUE(QFile::remove(fichierB));
    ASSERT_TRUE(QDir().mkpath(fichierB + QStringLiteral("/dedans")));
    EXPECT_FALSE(ctrl.SupprimeJeu(b, true));
    EXPECT_TRUE(QFileInfo(fichierB).isDir());
    EXPECT_TRUE(ctrl.DonneJeu(b) != nullptr);
    EXPECT_EQ(QString(ctrl.DonneNomJeuParent()), QString(b));
    // Once nothing is left in the way, the set goes.
    ASSERT_TRUE(QDir(fichierB).removeRecursively());
    // By now nothing at all exists at that path, and the deletion still succeeds: an absent file
    // counts as deleted, not as a failure.
    EXPECT_TRUE(ctrl.SupprimeJeu(b, true));
    EXPECT_TRUE(ctrl.DonneJeu(b) == nullptr);
}

TEST_F(JeuxDeReglages, RechargeSousUnNouvelIdentifiant)
{
    QString const fichier = Donnees(QStringLiteral("R.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Identifiant", "ancien"}, {"Nom", "R"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    ASSERT_TRUE(ctrl.DonneJeu(UniChaine(u"ancien")));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Identifiant", "nouveau"}, {"Nom", "R2"}}))));
    // The set is re-registered under the identifier now found in the file, and the old key
    // disappears. Callers must continue with the returned value instead of the one they passed in.
    EXPECT_EQ(QString(ctrl.RechargeJeu(UniChaine(u"ancien"))), QStringLiteral("nouveau"));
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"ancien")));
    EXPECT_EQ(QString(ctrl.DonneNomJeu(UniChaine(u"nouveau"))), QStringLiteral("R2"));
    // An unknown identifier comes back unchanged, so the returned value does not prove that a set
    // exists.
    EXPECT_EQ(QString(ctrl.RechargeJeu(UniChaine(u"inconnu"))), QStringLiteral("inconnu"));
}

TEST_F(JeuxDeReglages, RechargeDuCourantPrevientLesCorrecteurs)
{
    QString const fichier = Donnees(QStringLiteral("C.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Identifiant", "cour"}, {"Courant", true}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    ReglagesLing *ling = ReglagesQuorvel::Instance()->DonneReglagesLing();
    Reglage *wikipedia = ling->DonneAccesWikipedia();
    bool const avant = wikipedia->ValeurBooleen();
    // The file now holds the opposite value of a synchronisable setting.
    Reglage *cible = nullptr;
    // Takes the first Boolean setting that may be synchronised and is not locked. Another kind
    // could not simply be inverted, and the test needs a setting that a reload is allowed to
    // change.
    for (Reglage *r : ling->DonneEnsembleReglages(kAccesReglagesLinguistiques))
        if (r->PeutSynchroniser() && !r->EstVerrouille() && r->DonneType() == kReglageBooleen) {
            cible = r;
            break;
        }
    ASSERT_NE(cible, nullptr);
    bool const valeur = cible->ValeurBooleen();
    QJsonObject prefs;
    QString const cle = QString(cible->DonneCle(u'.'));
    // Splits the dotted key at its first dot, because the file nests the rest under the first
    // part: "a.b.c" would give the group "a" and the inner key "b.c".
    qsizetype const point = cle.indexOf(QLatin1Char('.'));
    prefs.insert(cle.left(point), QJsonObject{{cle.mid(point + 1), !valeur}});
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Identifiant", "cour"}, {"Courant", true}}), prefs)));
    // Emptied just before the reload, so that a notification sent while loading cannot satisfy the
    // check below.
    AppliEssais()->ViderJournal();
    ctrl.RechargeJeu(UniChaine(u"cour"));
    EXPECT_EQ(cible->ValeurBooleen(), !valeur);
    EXPECT_TRUE(AppliEssais()->ARecu(QStringLiteral("NotifieCorrecteursChangementReglages")));
    // Wikipedia access is not in the rewritten file and must keep its value. This relies on the
    // loop above having picked a different setting.
    EXPECT_EQ(wikipedia->ValeurBooleen(), avant);
    // The reload changed the shared settings instance, so the former value is put back by hand.
    cible->MetsValeur(valeur);
}

TEST_F(JeuxDeReglages, EcritureDansUnJeuNommeInconnu)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    // Writing to a name that no set bears does not create one: the result is empty and the folder
    // stays without files.
    EXPECT_TRUE(ctrl.EcrisReglagesDansJeuNomme(UniChaine(u"Personne"), *ReglagesQuorvel::Instance()).EstVide());
    EXPECT_TRUE(QDir(DossierDonneesApplication()).entryList(QDir::Files).isEmpty());
    UniChaine const id = ctrl.CreeJeu(UniChaine(u"Quelqu’un"), UniChemin(), false);
    // The set is found by its name and its identifier is returned. The write also brings its file
    // into being, since CreeJeu had left it unwritten.
    EXPECT_EQ(ctrl.EcrisReglagesDansJeuNomme(UniChaine(u"Quelqu’un"), *ReglagesQuorvel::Instance()), id);
    EXPECT_TRUE(QFile::exists(QString(ctrl.DonneCheminJeu(id))));
}

TEST_F(JeuxDeReglages, CopiesDeplacementsExportsEtNoms)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    UniChaine const id = ctrl.CreeJeu(UniChaine(u"Source"), UniChemin(), false);
    CtrlJeuxDeReglages::Jeu jeu = ctrl.DonneJeu(id);
    // Gives the source both attributes that a copy must not inherit. Without them, the checks on
    // the copy would pass even if everything were duplicated.
    jeu->MetsAttribut(UniChaine(u"Heritage"), UniChaine(u"autre"));
    jeu->MetsAttribut(UniChaine(u"Courant"), true);
    ASSERT_TRUE(CtrlJeuxDeReglages::EcrisJeu(*jeu));

    QString const copie = nuage.path() + QStringLiteral("/copie.aprf");
    EXPECT_TRUE(ctrl.CopieJeu(id, UniChemin(copie)));
    EXPECT_EQ(Attribut(copie, "Nom"), QStringLiteral("Source"));
    EXPECT_TRUE(kFormeUuid.match(Attribut(copie, "Identifiant")).hasMatch());
    EXPECT_NE(Attribut(copie, "Identifiant"), QString(id));
    // The default of true makes an absent or non-Boolean value fail, so the copy has to state
    // explicitly that it is not current.
    EXPECT_FALSE(AttributBrut(copie, "Courant").toBool(true));
    EXPECT_EQ(Attribut(copie, "Heritage"), QString());
    // The copy is just a file: it does not enter the registry, where the source remains alone.
    EXPECT_EQ(ctrl.DonneIdentifiantsJeux().size(), 1u);
    // A folder at the destination: refused.
    QString const occupe = nuage.path() + QStringLiteral("/occupe.aprf");
    QDir().mkpath(occupe);
    EXPECT_FALSE(ctrl.CopieJeu(id, UniChemin(occupe)));
    EXPECT_FALSE(ctrl.ExporteJeu(id, UniChemin(occupe)));
    EXPECT_FALSE(ctrl.CopieJeu(UniChaine(u"inconnu"), UniChemin(copie)));

    // Export: the file there, the set still at its own path.
    QString const exporte = nuage.path() + QStringLiteral("/exporte.aprf");
    UniChemin const propre = jeu->DonneChemin();
    EXPECT_TRUE(ctrl.ExporteJeu(id, UniChemin(exporte)));
    // Unlike a copy, an export keeps the identifier, as it is the same set written elsewhere.
    EXPECT_EQ(Attribut(exporte, "Identifiant"), QString(id));
    EXPECT_EQ(QString(jeu->DonneChemin()), QString(propre));

    // A move never replaces a file.
    EXPECT_FALSE(ctrl.DeplaceFichierJeu(id, UniChemin(copie)));
    EXPECT_EQ(QString(jeu->DonneChemin()), QString(propre));
    QString const deplace = Donnees(QStringLiteral("Deplace.aprf"));
    EXPECT_TRUE(ctrl.DeplaceFichierJeu(id, UniChemin(deplace)));
    EXPECT_EQ(QString(ctrl.DonneCheminJeu(id)), deplace);
    EXPECT_FALSE(QFile::exists(QString(propre)));

    // Names by path: registered, then a file outside the registry.
    EXPECT_TRUE(ctrl.MetsNomJeuSelonChemin(UniChemin(deplace), UniChaine(u"Renommé")));
    EXPECT_EQ(Attribut(deplace, "Nom"), QStringLiteral("Renommé"));
    EXPECT_EQ(QString(ctrl.DonneNomJeuSelonChemin(UniChemin(deplace))), QStringLiteral("Renommé"));
    // This file belongs to no registered set, so the name is written to and read from the file
    // itself.
    EXPECT_TRUE(ctrl.MetsNomJeuSelonChemin(UniChemin(copie), UniChaine(u"Copie")));
    EXPECT_EQ(QString(ctrl.DonneNomJeuSelonChemin(UniChemin(copie))), QStringLiteral("Copie"));
    EXPECT_FALSE(ctrl.MetsNomJeuSelonChemin(UniChemin(), UniChaine(u"x")));
    EXPECT_FALSE(ctrl.MetsNomJeuSelonChemin(UniChemin(nuage.path() + QStringLiteral("/absent")), UniChaine(u"x")));
    EXPECT_EQ(QString(CtrlJeuxDeReglages::LisIdentifiantFichier(UniChemin(deplace))), QString(id));
}

TEST_F(JeuxDeReglages, EcrituresEchoueesRenduesFausses)
{
    CtrlJeuxDeReglages &ctrl = Charge();
    CtrlJeuxDeReglages::Jeu courant = ctrl.DonneJeuCourant();
    QString const fichier = QString(courant->DonneChemin());
    // A folder now stands where the current set is written.
    ASSERT_TRUE(QFile::remove(fichier));
    ASSERT_TRUE(QDir().mkpath(fichier));
    // The change is necessary: saving an unmodified set writes nothing and reports success, so the
    // obstacle would go unnoticed.
    courant->MetsAttribut(UniChaine(u"Nom"), UniChaine(u"change"));
    EXPECT_FALSE(ctrl.SauvegardeJeuCourant());
    EXPECT_FALSE(ctrl.EcrisReglagesDansJeu(ctrl.DonneIdentifiantJeuCourant(), *ReglagesQuorvel::Instance()));
    EXPECT_FALSE(ctrl.MetsNomJeuSelonChemin(UniChemin(fichier), UniChaine(u"x")));
    QDir(fichier).removeRecursively();
}

TEST_F(JeuxDeReglages, UnFichierIlliblePasRemplace)
{
    QString const fichier = Donnees(QStringLiteral("Courant.aprf"));
    ASSERT_TRUE(EcrisFichier(fichier, JeuJson(AttributsJeu({{"Identifiant", "c"}, {"Courant", true}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    QByteArray const abime("{\"attributs\": tronqu");
    ASSERT_TRUE(EcrisFichier(fichier, abime));
    // Makes the set differ from its file so that the save really attempts a write. It must then
    // refuse, because replacing the damaged file would lose whatever could still be recovered from
    // it.
    ctrl.DonneJeuCourant()->MetsAttribut(UniChaine(u"Nom"), UniChaine(u"x"));
    EXPECT_FALSE(ctrl.SauvegardeJeuCourant());
    EXPECT_EQ(LisFichier(fichier), abime);
}

TEST_F(JeuxDeReglages, RecreerNEcritPasLesJeuxDeLAncienneInstance)
{
    QString const fichier = Donnees(QStringLiteral("S.aprf"));
    QByteArray const octets = JeuJson(AttributsJeu({{"Identifiant", "s"}, {"Nom", "S"}}));
    ASSERT_TRUE(EcrisFichier(fichier, octets));
    CtrlJeuxDeReglages &ancienne = Charge();
    ancienne.DonneJeu(UniChaine(u"s"))->MetsAttribut(UniChaine(u"Nom"), UniChaine(u"périmé"));
    // The stale name set above exists only in the old instance. Replacing that instance must drop
    // it without writing, or it would overwrite the file that the new instance is about to read.
    CtrlJeuxDeReglages &nouvelle = Charge();
    EXPECT_EQ(LisFichier(fichier), octets);
    EXPECT_EQ(QString(nouvelle.DonneNomJeu(UniChaine(u"s"))), QStringLiteral("S"));
    // The live instance writes its sets when destroyed.
    nouvelle.DonneJeu(UniChaine(u"s"))->MetsAttribut(UniChaine(u"Nom"), UniChaine(u"à jour"));
    // An explicit destruction differs from a replacement: here the pending change is written, and
    // "à jour" reaches the file with no save call.
    CtrlJeuxDeReglages::Detruis();
    EXPECT_EQ(Attribut(fichier, "Nom"), QStringLiteral("à jour"));
}

TEST_F(JeuxDeReglages, ContenuRecuValide)
{
    // Received content needs an "attributs" object whose values are texts or Booleans, and a
    // "prefs" object. An identifier is not required, as the first case shows. Depth and size are
    // limited too.
    struct {
        char const *nom;
        QByteArray texte;
        bool valide;
    } const cas[] = {
        {"correct", JeuJson(AttributsJeu({{"Nom", "x"}, {"Courant", false}}), QJsonObject{{QStringLiteral("a"), 1}}), true},
        {"vide", QByteArray(), false},
        {"pas du JSON", QByteArray("nope"), false},
        {"tableau", QByteArray("[]"), false},
        {"sans prefs", QByteArray("{\"attributs\":{}}"), false},
        {"prefs texte", QByteArray("{\"attributs\":{},\"prefs\":\"x\"}"), false},
        {"attributs tableau", QByteArray("{\"attributs\":[],\"prefs\":{}}"), false},
        {"attribut nombre", QByteArray("{\"attributs\":{\"Courant\":1},\"prefs\":{}}"), false},
        {"attribut objet", QByteArray("{\"attributs\":{\"Nom\":{}},\"prefs\":{}}"), false},
        {"imbrication", ImbricationProfonde(600), false},
        // Closing brackets without their opening ones lower no count.
        {"crochets orphelins", QByteArray(600, ']') + ImbricationProfonde(600), false},
        // Brackets inside a text are not levels.
        {"crochets dans un texte",
         JeuJson(AttributsJeu({{"Nom", QString(600, QLatin1Char('['))}}), QJsonObject{{QStringLiteral("a"), 1}}), true},
        {"trop grand", QByteArray((16 << 20) + 1, ' '), false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The check is static and works on the bytes alone, so no controller is created in this
        // test.
        EXPECT_EQ(CtrlJeuxDeReglages::ContenuRecuValide(c.texte), c.valide);
    }
}

TEST_F(JeuxDeReglages, ContenuRecuGardeLIdentifiantEtArchiveLAncienCourant)
{
    GestionnaireFactice gestionnaire;
    // The registry gets a plain pointer to a local object, so it is cleared at the end of the
    // test, before that object goes out of scope.
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, &gestionnaire);
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Local.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "local"}, {"Courant", true}, {"Nom", "Local"}}),
                                     QJsonObject{{QStringLiteral("seul"), QJsonObject{{QStringLiteral("ici"), 7}}}})));
    ASSERT_TRUE(EcrisFichier(Donnees(QStringLiteral("Recu.aprf")),
                             JeuJson(AttributsJeu({{"Identifiant", "recu"}, {"Nom", "Reçu"}}))));
    CtrlJeuxDeReglages &ctrl = Charge();
    // Exactly one removal is expected, for the current set that gets replaced. The refused
    // contents below must not use it up.
    EXPECT_CALL(gestionnaire, SupprimeDocumentInconnu(T(UniChaine(u"local")), false)).WillOnce(Return(true));

    // Refused content changes nothing.
    EXPECT_FALSE(ctrl.AppliqueContenuRecu(UniChaine(u"recu"), QByteArray("{\"prefs\":[]}")));
    EXPECT_FALSE(ctrl.AppliqueContenuRecu(UniChaine(u"inconnu"), JeuJson(AttributsJeu({}))));

    // Carries a foreign identifier, a claim to be current and a setting that neither local file
    // holds, so each part of the result can be traced to its source.
    QByteArray const recu =
        JeuJson(AttributsJeu({{"Identifiant", "ailleurs"}, {"Courant", true}, {"Nom", "Reçu ailleurs"}}),
                QJsonObject{{QStringLiteral("autre"), QJsonObject{{QStringLiteral("val"), 3}}}});
    EXPECT_TRUE(ctrl.AppliqueContenuRecu(UniChaine(u"recu"), recu));
    QString const fichier = Donnees(QStringLiteral("Recu.aprf"));
    // The set keeps its registered identifier; taking "ailleurs" from the content would cut it off
    // from the document that the content was received for. The name, by contrast, comes from the
    // content.
    EXPECT_EQ(Attribut(fichier, "Identifiant"), QStringLiteral("recu"));
    EXPECT_EQ(Attribut(fichier, "Nom"), QStringLiteral("Reçu ailleurs"));
    QJsonObject const prefs = LisJson(fichier).value(QStringLiteral("prefs")).toObject();
    EXPECT_EQ(prefs.value(QStringLiteral("autre")).toObject().value(QStringLiteral("val")).toInt(), 3);
    // The value 7 was neither in the received content nor in Recu.aprf. It comes from the former
    // current set, whose settings are kept where the new content says nothing.
    EXPECT_EQ(prefs.value(QStringLiteral("seul")).toObject().value(QStringLiteral("ici")).toInt(), 7);
    EXPECT_EQ(QString(ctrl.DonneIdentifiantJeuCourant()), QStringLiteral("recu"));
    // The replaced current set is archived, not deleted.
    EXPECT_FALSE(ctrl.DonneJeu(UniChaine(u"local")));
    EXPECT_FALSE(QFile::exists(Donnees(QStringLiteral("Local.aprf"))));
    EXPECT_EQ(Attribut(Donnees(QStringLiteral("local.archive")), "Nom"), QStringLiteral("Local"));
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
}

TEST_F(JeuxDeReglages, AnnoncesAuGestionnaire)
{
    GestionnaireFactice gestionnaire;
    CtrlJeuxDeReglages &ctrl = Charge();
    UniChaine const courant = ctrl.DonneIdentifiantJeuCourant();
    // The document bears the current set's identifier, so the announcement of a save has a
    // document to reach once the manager is registered.
    auto const document = std::make_shared<DocumentFactice>(T(courant));
    gestionnaire.Tiens(document);
    // Without a manager nothing is asked.
    ctrl.DonneJeuCourant()->MetsEntier(UniChaine(u"essai.valeur"), 1);
    EXPECT_TRUE(ctrl.SauvegardeJeuCourant());
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, &gestionnaire);
    // One announcement for the whole rest of the test: the save of value 2 uses it, and neither
    // the unchanged save nor the creation of a set from the current one may mark the document
    // again.
    EXPECT_CALL(*document, MarqueModifiay()).Times(1);
    ctrl.DonneJeuCourant()->MetsEntier(UniChaine(u"essai.valeur"), 2);
    EXPECT_TRUE(ctrl.SauvegardeJeuCourant());
    // Unchanged: not written, not announced.
    EXPECT_TRUE(ctrl.SauvegardeJeuCourant());
    // A set without settings is never announced; a new one is opened when asked.
    EXPECT_CALL(gestionnaire, AjouteDocument(_, _, _, false)).WillOnce(Return(nullptr));
    // The last argument asks for the document to be opened. The manager answers with a null
    // document, and the set must be created and written all the same.
    UniChaine const nouveau = ctrl.CreeJeuDepuisCourant(UniChaine(u"Depuis"), UniChemin(), true);
    // The dotted key "essai.valeur" is stored as nested objects, and the new file already holds
    // the current set's latest value, 2.
    EXPECT_EQ(LisJson(QString(ctrl.DonneCheminJeu(nouveau)))
                  .value(QStringLiteral("prefs"))
                  .toObject()
                  .value(QStringLiteral("essai"))
                  .toObject()
                  .value(QStringLiteral("valeur"))
                  .toInt(),
              2);
    // Deleting the set together with its document must also tell the manager, once and with the
    // new set's identifier.
    EXPECT_CALL(gestionnaire, SupprimeDocumentInconnu(T(nouveau), false)).WillOnce(Return(true));
    EXPECT_TRUE(ctrl.SupprimeJeuEtDocument(nouveau, true));
    // The manager is a local object and is about to be destroyed, so it is unregistered first.
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
}

} // namespace essais_ctrl_jeux
