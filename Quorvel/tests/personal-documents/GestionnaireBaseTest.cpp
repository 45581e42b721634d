// The managers' base on documents of a test kind and files of a temporary
// folder: lookups, replacing a document in place, the list handed to the
// preferences, new names, fallback paths and the length rule, and the
// manager of kind 0, which refuses everything without touching a file.

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"

namespace {

// Exercises the managers' shared logic through two small test classes: DocumentEssai, a document
// that lives only in memory, and GestionnaireEssai, which records what would go to the preferences
// instead of storing it. Tests steer the manager through its aCharger member, the documents still
// waiting to be loaded, and read the outcome in textes and sauvegardes. Adding a document saves
// the list at once, so the recorded texts are fresh after each addition. Only the tests on paths
// and on kind 0 work with real files, each in its own temporary folder.
UniChemin Chemin(QString const &chemin) { return UniChemin(UniChaine(chemin.toStdString(), UniChaine::kCodageUTF8)); }

void Ecris(QString const &chemin, std::string const &octets)
{
    std::ofstream(chemin.toStdString(), std::ios::binary | std::ios::trunc) << octets;
}

// Every file under a folder with its size, to show that nothing changed.
std::vector<std::string> Inventaire(QString const &dossier)
{
    std::vector<std::string> fichiers;
    // Hidden entries are included so that a stray dot file would show up too.
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFileInfo const info(it.next());
        fichiers.push_back(info.filePath().toStdString() + ":" + std::to_string(info.size()));
    }
    // QDirIterator promises no order, so two listings can be compared only once sorted.
    std::sort(fichiers.begin(), fichiers.end());
    return fichiers;
}

// Operations that would touch a file refuse or do nothing, so a test document may have a path that
// does not exist, or none. The path itself is held by the base class.
class DocumentEssai : public DocumentPersonnel {
public:
    DocumentEssai(nbk::ChaineN id, UniChaine nom, UniChemin fichier)
        : DocumentPersonnel(nullptr), identifiant(std::move(id)), nom(std::move(nom))
    {
        MetsChemin(fichier);
    }
    bool DeplaceVers(UniChemin const &, UniChaine *) override { return false; }
    int DonneType() const override { return 1; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &) override {}
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    UniChaine DonneNom() const override { return nom; }
    bool EstEnLectureSeule() const override { return false; }
    bool Exporte(UniChemin const &, UniChaine &, UniChaine *) override { return false; }
    void MetsLectureSeule(bool) override {}
    bool Renomme(UniChaine const &, UniChaine *) override { return false; }
    void Recharge() override {}
    // Only the path and the identifier are filled in; the other fields of the record, its kind
    // included, keep their defaults.
    DicoPrefUtilisateur DonnePreferences() const override
    {
        DicoPrefUtilisateur record;
        record.chemin = chemin;
        record.identifiant = identifiant;
        return record;
    }
    // The base class copies its own part, and the name is added here. identifiant is left alone: a
    // document replaced in place has the same identifier as its replacement.
    DocumentPersonnel &Copie(DocumentPersonnel const &autre) override
    {
        DocumentPersonnel::Copie(autre);
        nom = autre.DonneNom();
        return *this;
    }

    nbk::ChaineN identifiant;
    UniChaine nom;
};

class GestionnaireEssai : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireEssai() : GestionnaireDocumentsPersonnels(nullptr) { nomDefautDocument = UniChaine(u"Mes règles"); }
    void SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &organisation,
                                    UniChaine const &aCharger) override
    {
        // Inside this method aCharger is the parameter, which hides the member of the same name.
        // The tests rely on the order: serialisee at 0, organisation at 1, aCharger at 2.
        textes = {serialisee, organisation, aCharger};
        ++sauvegardes;
    }
    std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const override { return aCharger; }
    std::vector<UniChemin> DonneExtensionsAcceptees() const override
    {
        return {UniChemin(UniChaine(u"atq")), UniChemin(UniChaine(u"xml"))};
    }
    // A fixed answer for any path, which makes the fallback name predictable: ident-fichier.atq.
    nbk::ChaineN DonneIdentifiantPourChemin(UniChemin const &) const override { return nbk::ChaineN(u"ident-fichier"); }
    int DonneTypeDocument() const override { return kTypeDicosPerso; }
    std::vector<UniChaine> textes;
    int sauvegardes = 0;
    std::vector<DicoPrefUtilisateur> aCharger;
};

TEST(GestionnaireBase, LookupsAndReplacingInPlace)
{
    GestionnaireEssai gestionnaire;
    auto const premier = std::make_shared<DocumentEssai>(nbk::ChaineN(u"a"), UniChaine(u"A"), UniChemin(UniChaine(u"/d/A.atq")));
    gestionnaire.AjouteOuRemplaceDocument(premier);
    EXPECT_EQ(gestionnaire.sauvegardes, 1);
    EXPECT_EQ(gestionnaire.DonneDocument(nbk::ChaineN(u"a")), premier);
    EXPECT_FALSE(gestionnaire.DonneDocument(nbk::ChaineN(u"b")));
    EXPECT_TRUE(gestionnaire.ContientDocument(nbk::ChaineN(u"a")));
    EXPECT_TRUE(gestionnaire.ContientDocumentPourChemin(UniChemin(UniChaine(u"/d/A.atq"))));
    // Paths compare exactly: case makes another file.
    EXPECT_FALSE(gestionnaire.ContientDocumentPourChemin(UniChemin(UniChaine(u"/d/a.atq"))));

    auto const remplacant =
        std::make_shared<DocumentEssai>(nbk::ChaineN(u"a"), UniChaine(u"A renommé"), UniChemin(UniChaine(u"/d/B.atq")));
    gestionnaire.AjouteOuRemplaceDocument(remplacant);
    ASSERT_EQ(gestionnaire.DonneDocuments().size(), 1u);
    // The manager keeps the first object and copies the second into it, so pointers already handed
    // out see the new name and path.
    EXPECT_EQ(gestionnaire.DonneDocument(nbk::ChaineN(u"a")), premier);
    EXPECT_EQ(to_string(premier->DonneNom()), "A renommé");
    EXPECT_EQ(to_string(premier->DonneChemin()), "/d/B.atq");
    EXPECT_EQ(gestionnaire.sauvegardes, 2);
}

TEST(GestionnaireBase, TheListHandedToThePreferences)
{
    GestionnaireEssai gestionnaire;
    gestionnaire.SauvegardeListe();
    ASSERT_EQ(gestionnaire.textes.size(), 3u);
    for (UniChaine const &texte : gestionnaire.textes)
        EXPECT_TRUE(texte.EstVide());

    gestionnaire.AjouteOuRemplaceDocument(
        std::make_shared<DocumentEssai>(nbk::ChaineN(u"a"), UniChaine(u"A"), UniChemin(UniChaine(u"/d/A.atq"))));
    // dico keeps the default kind flags and is written; liste is marked as a rule list, which does
    // not match this manager's kind.
    DicoPrefUtilisateur dico;
    dico.chemin = UniChemin(UniChaine(u"/d/pas-encore.atq"));
    DicoPrefUtilisateur liste;
    liste.chemin = UniChemin(UniChaine(u"/d/liste.aprs"));
    liste.estListeAlertes = true;
    liste.estDicoPerso = false;
    gestionnaire.aCharger = {dico, liste};
    gestionnaire.SauvegardeListe();
    std::string const serialisee = to_string(gestionnaire.textes[0]);
    EXPECT_NE(serialisee.find("A.atq"), std::string::npos);
    EXPECT_NE(serialisee.find("pas-encore.atq"), std::string::npos);
    // A record of the other kind is left out.
    EXPECT_EQ(serialisee.find("liste.aprs"), std::string::npos);
    EXPECT_TRUE(gestionnaire.textes[1].EstVide());
    EXPECT_EQ(gestionnaire.textes[2], gestionnaire.textes[0]);

    // A document without a file (the engine's invalid dictionary) leaves no
    // record that would fail to open at the next start.
    gestionnaire.aCharger.clear();
    // No SauvegardeListe call is needed, as adding the document has already refreshed textes. The
    // second search below looks for a path key with nothing after it.
    gestionnaire.AjouteOuRemplaceDocument(
        std::make_shared<DocumentEssai>(nbk::ChaineN(u"sans-fichier"), UniChaine(u"Invalide"), UniChemin()));
    EXPECT_EQ(to_string(gestionnaire.textes[0]).find("sans-fichier"), std::string::npos);
    EXPECT_EQ(to_string(gestionnaire.textes[0]).find("Chemin=&"), std::string::npos);
}

TEST(GestionnaireBase, NewNames)
{
    GestionnaireEssai gestionnaire;
    EXPECT_EQ(to_string(gestionnaire.DonneNomNouveauDocument()), "Mes règles");
    gestionnaire.AjouteOuRemplaceDocument(
        std::make_shared<DocumentEssai>(nbk::ChaineN(u"a"), UniChaine(u"Mes règles"), UniChemin()));
    DicoPrefUtilisateur record;
    record.nom = UniChaine(u"Mes règles 2");
    gestionnaire.aCharger = {record};
    // The bare name is taken by the open document and number 2 by a record not yet loaded, so the
    // first free name carries 3.
    EXPECT_EQ(to_string(gestionnaire.DonneNomNouveauDocument()), "Mes règles 3");
    // A name the filter refuses is skipped like a taken one.
    auto const filtre = [](UniChaine const &nom) { return nom != UniChaine(u"Mes règles 3"); };
    EXPECT_EQ(to_string(gestionnaire.DonneNomNouveauDocument(filtre)), "Mes règles 4");
    // A filter that refuses everything gives no name rather than a hang.
    EXPECT_TRUE(gestionnaire.DonneNomNouveauDocument([](UniChaine const &) { return false; }).EstVide());
}

TEST(GestionnaireBase, FallbackPathsAndTheLengthRule)
{
    QTemporaryDir dossier;
    GestionnaireEssai gestionnaire;
    UniChemin const dossierU = Chemin(dossier.path());
    // The wanted name voulu.atq appears in neither fallback: the first is built from the
    // identifier that the manager returns for the file, the second is a 36-character name in the
    // same folder.
    std::vector<UniChemin> const rechange = gestionnaire.DonneCheminsDeRechange(
        Chemin(dossier.filePath(QStringLiteral("x.atq"))), dossierU, UniChemin(UniChaine(u"voulu.atq")));
    ASSERT_EQ(rechange.size(), 2u);
    EXPECT_EQ(QString(rechange[0]), dossier.filePath(QStringLiteral("ident-fichier.atq")));
    EXPECT_EQ(QFileInfo(QString(rechange[1])).absolutePath(), QDir(dossier.path()).absolutePath());
    EXPECT_EQ(QFileInfo(QString(rechange[1])).completeBaseName().size(), 36);

    QString const source = dossier.filePath(QStringLiteral("source.atq"));
    // source does not exist yet, so there is nothing to move and the answer is an empty path. It
    // is written just below.
    EXPECT_TRUE(gestionnaire.DeplaceVersCheminDisponible(Chemin(source), Chemin(dossier.filePath("y.atq"))).EstVide());
    Ecris(source, "x");
    UniChemin const court =
        gestionnaire.DeplaceVersCheminDisponible(Chemin(source), Chemin(dossier.filePath(QStringLiteral("court.atq"))));
    EXPECT_EQ(QString(court), dossier.filePath(QStringLiteral("court.atq")));
    // So long that the "xml" companion would pass 259 characters: the file
    // takes its identifier's name instead.
    QString const base = dossier.path() + QLatin1Char('/');
    // base ends with a slash and counts toward the limit. With a base of 20 characters the name
    // has 236, and 20 + 236 + 4 for .atq or .xml makes 260, one too many.
    QString const longNom = QString(259 - base.size() - 3, QLatin1Char('n'));
    // Each call moves the one file on from where the previous call left it, so a returned path is
    // the source of the next move.
    UniChemin const loin = gestionnaire.DeplaceVersCheminDisponible(court, Chemin(base + longNom + ".atq"));
    EXPECT_EQ(QString(loin), dossier.filePath(QStringLiteral("ident-fichier.atq")));
    // Exactly at the limit the wanted name is kept.
    QString const juste = QString(259 - base.size() - 4, QLatin1Char('j'));
    UniChemin const limite = gestionnaire.DeplaceVersCheminDisponible(loin, Chemin(base + juste + ".atq"));
    EXPECT_EQ(QString(limite), base + juste + ".atq");
}

TEST(GestionnaireBase, TheManagerOfKindZeroTouchesNoFile)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("inconnu.txt"));
    Ecris(fichier, "contenu");
    Ecris(dossier.filePath(QStringLiteral("inconnu.xml")), "<x/>");
    // Taken once both files exist, and compared with a second listing after all the calls.
    std::vector<std::string> const avant = Inventaire(dossier.path());

    GestionnaireDocumentsInvalides invalide(nullptr);
    // Starts with a text so that the check further down can show that no refused call wrote a
    // message.
    UniChaine erreur(u"inchangée");
    EXPECT_FALSE(invalide.OuvreDocument(Chemin(fichier), &erreur));
    EXPECT_FALSE(invalide.AjouteDocumentSurPlace(Chemin(fichier), &erreur));
    EXPECT_FALSE(invalide.CreeNouveauDocument(&erreur));
    EXPECT_FALSE(invalide.SupprimeDocument(nbk::ChaineN(u"x"), true));
    EXPECT_TRUE(invalide.DonneNomNouveauDocument().EstVide());
    EXPECT_EQ(to_string(erreur), "inchangée");
    EXPECT_EQ(invalide.DonneTypeDocument(), 0);
    EXPECT_EQ(invalide.DonneTypeNuvaris(), 0);
    EXPECT_FALSE(invalide.EstSynchroActive());
    EXPECT_FALSE(invalide.PeutSynchroniser());
    EXPECT_TRUE(invalide.DonneExtension().EstVide());
    EXPECT_TRUE(invalide.DonneExtensionsAcceptees().empty());
    EXPECT_EQ(invalide.DonneObjetMoteur(), nullptr);
    EXPECT_TRUE(invalide.DonneDocuments().empty());
    EXPECT_FALSE(invalide.EstChargay());
    EXPECT_EQ(Inventaire(dossier.path()), avant);
}

TEST(GestionnaireBase, TheRegistryAnswersNullOutsideItsKinds)
{
    EXPECT_EQ(DonneGestionnaireDocuments(4), nullptr);
    EXPECT_EQ(DonneGestionnaireDocuments(-1), nullptr);
    GestionnaireEssai gestionnaire;
    InscrisGestionnaireDocuments(1, &gestionnaire);
    EXPECT_EQ(DonneGestionnaireDocuments(1), &gestionnaire);
    std::vector<GestionnaireDocumentsPersonnels *> const tous = DonneGestionnairesDocuments();
    // Kinds run from 0 to 3 and serve as the index into this list, which is why 4 and -1 gave null
    // above.
    ASSERT_EQ(tous.size(), 4u);
    EXPECT_EQ(tous[1], &gestionnaire);
    // The registry holds a plain pointer and outlives this test, so it must be cleared before the
    // local gestionnaire is destroyed.
    InscrisGestionnaireDocuments(1, nullptr);
    EXPECT_EQ(DonneGestionnaireDocuments(1), nullptr);
}

} // namespace
