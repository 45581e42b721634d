// The personal documents' cloud wrapper: its type by kind, replace against
// merge, the write that fails, the end of a wrapper, and a document and its
// wrapper freed together.

#include <atomic>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"

namespace {

// Exercises the wrapper's base class over real files in a temporary folder, through two small
// subclasses that supply a document and a merge. The fixture points the cloud folder there and
// releases the metadata manager around each test. Tests hand received bytes to PrendsDonnees, then
// look at the file on disk, the document's reload count and the archive copy. The live-object
// counters show whether a document and its wrapper are really destroyed.
std::atomic<int> gDocumentsVivants{0};
std::atomic<int> gEnveloppesVivantes{0};

// A document of a kind, over one file; it counts its reloads.
class DocumentEssai : public DocumentPersonnel {
public:
    DocumentEssai(QString const &fichier, int sorte_) : DocumentPersonnel(nullptr), sorte(sorte_)
    {
        // chemin is inherited, so it cannot go in the initialiser list and is assigned here.
        chemin = UniChemin(fichier);
        ++gDocumentsVivants;
    }
    ~DocumentEssai() override { --gDocumentsVivants; }
    bool DeplaceVers(UniChemin const &, UniChaine *) override { return false; }
    int DonneType() const override { return sorte; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &) override {}
    nbk::ChaineN DonneIdentifiant() const override { return {}; }
    UniChaine DonneNom() const override { return {}; }
    bool EstEnLectureSeule() const override { return false; }
    bool Exporte(UniChemin const &, UniChaine &, UniChaine *) override { return false; }
    void MetsLectureSeule(bool) override {}
    bool Renomme(UniChaine const &, UniChaine *) override { return false; }
    // Nothing is read again from disk: tests check the file through Lis and use this count only to
    // see that a reload was asked for.
    void Recharge() override { ++recharges; }
    // The document owns its wrapper from here on. The wrapper must not own the document in return,
    // or neither would ever be freed.
    void Attache(std::shared_ptr<DocumentPersonnelSynchronisay> enveloppe) { documentNuvaris = std::move(enveloppe); }

    int sorte;
    int recharges = 0;
};

// The kind's merge: the received bytes after the local ones.
class EnveloppeEssai : public DocumentPersonnelSynchronisay {
public:
    EnveloppeEssai(std::shared_ptr<DocumentPersonnel> const &document, int sorte)
        : DocumentPersonnelSynchronisay(document, sorte)
    {
        ++gEnveloppesVivantes;
    }
    ~EnveloppeEssai() override { --gEnveloppesVivantes; }
    // DonneDonnees is read before the write begins, so the local bytes are complete. The count
    // rises even if the write fails, and the write's result is passed on.
    bool FusionneContenu(QByteArray const &donnees) override
    {
        ++fusions;
        return synchro::EcrisFichierSur(DonneChemin(), DonneDonnees() + donnees);
    }
    int fusions = 0;
};

// A file that cannot be opened gives an empty string, which compares equal to that of an empty
// file, so expect some text when the file must exist.
QString Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class EnveloppePersonnelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Released before the folder changes, so that no manager instance spans two folders.
        // TearDown keeps the same order.
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        QFile f(Fichier());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its local file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("local\n");
    }
    void TearDown() override
    {
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    }
    // The tests look up the record as "Mon dico", the file name without its extension, so a change
    // here must be made there too.
    QString Fichier() const { return nuage.path() + QStringLiteral("/Mon dico.dic"); }

    AppliEnregistreuse appli;
    QTemporaryDir nuage;
};

TEST_F(EnveloppePersonnelle, LeTypeSuitLaSorte)
{
    // Kinds 1, 2 and 3 give 2, 4 and 8, one bit each. Kind 7 does not follow as 128: it gives 0.
    for (auto [sorte, type] : {std::pair{1, 2}, {2, 4}, {3, 8}, {7, 0}}) {
        auto document = std::make_shared<DocumentEssai>(Fichier(), sorte);
        EnveloppeEssai enveloppe(document, sorte);
        EXPECT_EQ(enveloppe.DonneType(), type);
        EXPECT_EQ(enveloppe.DonneNom(), UniChaine(u"Mon dico"));
        ASSERT_TRUE(enveloppe.DonneMetadonnees());
        EXPECT_TRUE(enveloppe.DonneMetadonnees()->EstModifiay());
        EXPECT_EQ(enveloppe.DonneDonnees(), QByteArray("local\n"));
    }
}

TEST_F(EnveloppePersonnelle, SansChangementLocalRemplaceSinonFusionne)
{
    auto document = std::make_shared<DocumentEssai>(Fichier(), 1);
    EnveloppeEssai enveloppe(document, 1);
    // New metadata start as modified, as the previous test checks, so the flag must be cleared to
    // reach the replacing path.
    enveloppe.DonneMetadonnees()->MetsEstModifiay(false);
    ASSERT_TRUE(enveloppe.PrendsDonnees("reçu\n"));
    EXPECT_EQ(Lis(Fichier()), QStringLiteral("reçu\n"));
    EXPECT_EQ(enveloppe.fusions, 0);
    EXPECT_EQ(document->recharges, 1);
    EXPECT_EQ(Lis(QString(enveloppe.DonneCheminArchive())), QStringLiteral("reçu\n"));

    // With a local change pending, the same call goes through FusionneContenu: "reçu" stays and
    // "encore" follows it. The document is reloaded after a merge as well.
    enveloppe.DonneMetadonnees()->MetsEstModifiay(true);
    ASSERT_TRUE(enveloppe.PrendsDonnees("encore\n"));
    EXPECT_EQ(Lis(Fichier()), QStringLiteral("reçu\nencore\n"));
    EXPECT_EQ(enveloppe.fusions, 1);
    EXPECT_EQ(document->recharges, 2);
}

TEST_F(EnveloppePersonnelle, UneEcritureImpossibleNeSeDitPasReussie)
{
    // The file's place is a folder: nothing can be written there.
    QString const dossier = nuage.path() + QStringLiteral("/Dossier.dic");
    ASSERT_TRUE(QDir().mkpath(dossier));
    auto document = std::make_shared<DocumentEssai>(dossier, 1);
    EnveloppeEssai enveloppe(document, 1);
    enveloppe.DonneMetadonnees()->MetsEstModifiay(false);
    // The failure must reach the caller, with no reload and no archive, since an archive would
    // record content the document never received.
    EXPECT_FALSE(enveloppe.PrendsDonnees("reçu\n"));
    EXPECT_EQ(document->recharges, 0);
    EXPECT_FALSE(QFileInfo::exists(QString(enveloppe.DonneCheminArchive())));
}

TEST_F(EnveloppePersonnelle, SansDocumentLEnveloppeNEcritRien)
{
    auto document = std::make_shared<DocumentEssai>(Fichier(), 1);
    EnveloppeEssai enveloppe(document, 1);
    // This was the only owner, so the wrapper's reference lapses. The file still holds its text,
    // yet DonneDonnees is empty because reading depends on the document.
    document.reset();
    EXPECT_FALSE(enveloppe.DonneDocumentPersonnel());
    EXPECT_TRUE(enveloppe.DonneDonnees().isEmpty());
    EXPECT_FALSE(enveloppe.PrendsDonnees("reçu\n"));
    EXPECT_FALSE(enveloppe.RemplaceContenu("reçu\n"));
    EXPECT_EQ(Lis(Fichier()), QStringLiteral("local\n"));
}

TEST_F(EnveloppePersonnelle, LaFinDUneEnveloppeOublieUnFichierDisparuSansRienAEnvoyer)
{
    struct Cas {
        bool modifie;
        bool supprime;
        bool garde;
    };
    // The record goes only when neither flag is set; a pending change or a pending deletion keeps
    // it.
    for (Cas const c : {Cas{false, false, false}, Cas{true, false, true}, Cas{false, true, true}}) {
        {
            QFile f(Fichier());
            // Opening for writing creates the file again, since the previous pass removed it.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        auto document = std::make_shared<DocumentEssai>(Fichier(), 1);
        {
            EnveloppeEssai enveloppe(document, 1);
            enveloppe.DonneMetadonnees()->MetsEstModifiay(c.modifie);
            enveloppe.DonneMetadonnees()->MetsEstSupprimay(c.supprime);
            // Removed before the brace that ends the wrapper, because it is that end which must
            // find the file missing. The document outlives it.
            QFile::remove(Fichier());
        }
        EXPECT_EQ(synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(UniChaine(u"Mon dico"), 2) != nullptr,
                  c.garde);
        // A record that was kept is taken out, so that the next pass does not find it.
        if (auto m = synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(UniChaine(u"Mon dico"), 2))
            synchro::GestionnaireMetadonnees::Instance().RetireMetadonnees(m);
    }
}

TEST_F(EnveloppePersonnelle, LeDocumentEtSonEnveloppePartentEnsemble)
{
    // Compared with the counts on entry, not with zero, so the test does not depend on what ran
    // before.
    int const documents = gDocumentsVivants;
    int const enveloppes = gEnveloppesVivantes;
    {
        // What a manager holds: its documents, each holding its wrapper.
        std::vector<std::shared_ptr<DocumentPersonnel>> liste;
        auto document = std::make_shared<DocumentEssai>(Fichier(), 1);
        document->Attache(std::make_shared<EnveloppeEssai>(document, 1));
        liste.push_back(document);
        // The list is now the sole owner of the document, and the wrapper lives only through it.
        // Destroying the list must bring both counts back.
        document.reset();
        EXPECT_EQ(gEnveloppesVivantes, enveloppes + 1);
    }
    EXPECT_EQ(gDocumentsVivants, documents);
    EXPECT_EQ(gEnveloppesVivantes, enveloppes);
}

} // namespace
