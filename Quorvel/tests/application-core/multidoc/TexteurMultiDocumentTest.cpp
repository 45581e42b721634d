// The agent of a folder correction: which files become documents and in what
// order, the limit, the pending changes the watchers bring, the outside changes
// of a document, the slots of its interfaces, the zones and the threads.

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/ZoneMultiDocument.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/DEditeurCodeSource.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

namespace {

using soutien_quorvel::EcrisFichier;
using soutien_quorvel::EncodeTexte;
using soutien_quorvel::LisFichier;

// The settings catalogue with a documents limit, for one test.
class LimiteDocuments {
public:
    // Creates the settings instance and sets the limit on it; the destructor frees that instance.
    // Declare it before the agent in a test: locals are destroyed in reverse order, so the agent
    // goes while the settings still stand.
    explicit LimiteDocuments(int limite)
    {
        ReglagesQuorvel::CreeInstance(nullptr)->MetsNbMaxDocumentsCorrectionMulti(limite);
    }
    ~LimiteDocuments() { ReglagesQuorvel::LibereInstance(); }
};

// Each test gets its own temporary folder, writes files into it, builds an agent with Agent() and
// links it with Lie() before it reads the list. The folder is a member, so it outlives the agents,
// which are locals of the test body.
class TexteurMultiDocumentTest : public ::testing::Test {
protected:
    QTemporaryDir racine;
    QString Chemin(QString const &nom) const { return racine.filePath(nom); }
    // An empty argument means the test's own folder. The agent is only built here; the caller
    // still has to call Lie() and check its answer.
    std::unique_ptr<TexteurMultiDocument> Agent(QString const &dossier = QString())
    {
        return std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                      UniChaine(dossier.isEmpty() ? racine.path() : dossier));
    }
    static bool Lie(TexteurMultiDocument &agent) { return agent.EtablisLien(UniChaine(), UniChaine(), 0); }
    // Walks the indexes from 0 until the agent refuses one, so the list keeps the agent's order
    // and comes back empty when index 0 is already refused.
    static QStringList Noms(TexteurMultiDocument &agent)
    {
        QStringList noms;
        for (int i = 0; agent.EstIndexDocumentValide(i); ++i)
            noms << QString(agent.DonneNomDocumentIndex(i));
        return noms;
    }
    void TearDown() override
    {
        // The three hooks are static and outlive the agent. Tests give them lambdas that capture
        // locals by reference, and those locals are gone once the body returns, so the hooks are
        // emptied before another test can call them.
        TexteurMultiDocument::MetsChoixDossier({});
        TexteurMultiDocument::MetsDialogueFiltre({});
        TexteurMultiDocument::MetsQuestionRecharge({});
    }
};

TEST_F(TexteurMultiDocumentTest, AcceptationEtFiltreDesExtensions)
{
    // The names cover both steps. The default filter keeps a.txt and B.md only, and f.TXT is left
    // out for its capital extension. Once unknown types are let in, c.docx and f.TXT join them,
    // while d.aprf and e.infosSessionCorrection stay out in both steps.
    for (char const *nom : {"a.txt", "B.md", "c.docx", "d.aprf", "e.infosSessionCorrection", "f.TXT"})
        EcrisFichier(Chemin(QString::fromLatin1(nom)), "Texte.");
    {
        auto agent = Agent();
        ASSERT_TRUE(Lie(*agent));
        EXPECT_EQ(Noms(*agent), (QStringList{"a.txt", "B.md"}));
        EXPECT_FALSE(agent->IndicateurMultiDoc2());
    }
    FiltreExclusionMultiDoc filtre;
    filtre.exclureTypesDocumentsInconnus = false;
    // The filter is saved in the folder's own data before a second agent is built and linked, so
    // that agent reads it. The first agent lived in an inner scope and is already gone.
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(UniChemin(racine.path()), true), filtre));
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    EXPECT_EQ(Noms(*agent), (QStringList{"a.txt", "B.md", "c.docx", "f.TXT"}))
        << "the data folder is hidden and never listed";
}

TEST_F(TexteurMultiDocumentTest, ExclusionsEtDossierSansDocument)
{
    EcrisFichier(Chemin(QStringLiteral("garde.txt")), "x");
    EcrisFichier(Chemin(QStringLiteral("brouillons/vieux.txt")), "x");
    EcrisFichier(Chemin(QStringLiteral("notes/brouillon-é.md")), "x");
    FiltreExclusionMultiDoc filtre;
    // "brouillon" is looked for in the folder part as well as in the file name:
    // brouillons/vieux.txt falls by its folder, notes/brouillon-é.md by its name. The
    // default-constructed entry must exclude nothing, or garde.txt would go too.
    filtre.chainesExclues = {UniChaine(u"brouillon"), UniChaine()};
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(UniChemin(racine.path()), true), filtre));
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    EXPECT_EQ(Noms(*agent), QStringList{"garde.txt"});

    QTemporaryDir autre;
    // A folder that holds files but no accepted document still links, with zero documents and
    // IndicateurMultiDoc2 set. The empty folder and the absent one below differ: there the link
    // itself fails.
    EcrisFichier(autre.filePath(QStringLiteral("image.png")), "x");
    auto sans = Agent(autre.path());
    ASSERT_TRUE(Lie(*sans));
    EXPECT_EQ(sans->DonneNbDocumentsConnus(), 0);
    EXPECT_TRUE(sans->IndicateurMultiDoc2());

    QTemporaryDir vide;
    EXPECT_FALSE(Lie(*Agent(vide.path())));
    EXPECT_FALSE(Lie(*Agent(racine.filePath(QStringLiteral("absent")))));
}

TEST_F(TexteurMultiDocumentTest, LimiteDesDocuments)
{
    for (int i = 0; i < 5; ++i)
        EcrisFichier(Chemin(QStringLiteral("d%1.txt").arg(i)), "x");
    struct Cas {
        int limite;
        int attendus;
        bool atteinte;
    };
    // With five files, a limit of 2 gives 2 documents and sets the flag, and -3 counts as 3. A
    // limit of 5 fits exactly, so nothing is left out and the flag stays down: it tells that
    // documents were dropped, not that the count equals the limit.
    for (Cas const c : {Cas{2, 2, true}, Cas{-3, 3, true}, Cas{5, 5, false}, Cas{1000, 5, false}}) {
        SCOPED_TRACE(c.limite);
        LimiteDocuments limite(c.limite);
        auto agent = Agent();
        ASSERT_TRUE(Lie(*agent));
        EXPECT_EQ(agent->DonneNbDocumentsConnus(), c.attendus);
        EXPECT_EQ(agent->IndicateurMultiDoc1(), c.atteinte);
    }
}

TEST_F(TexteurMultiDocumentTest, OrdreAvecNomsEgaux)
{
    // Two files share the name notes.txt in different folders. Both must appear in the list, so a
    // name alone cannot serve as the key of a document. The relative order of the two is not
    // checked, as Noms() returns names without folders.
    EcrisFichier(Chemin(QStringLiteral("un/notes.txt")), "un");
    EcrisFichier(Chemin(QStringLiteral("deux/notes.txt")), "deux");
    EcrisFichier(Chemin(QStringLiteral("Zèbre.txt")), "z");
    EcrisFichier(Chemin(QStringLiteral("été.txt")), "e");
    EcrisFichier(Chemin(QStringLiteral("alpha.txt")), "a");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    QStringList const noms = Noms(*agent);
    // A person's order: accents and capitals do not come after "z".
    EXPECT_EQ(noms, (QStringList{"alpha.txt", "été.txt", "notes.txt", "notes.txt", "Zèbre.txt"}));
}

// Exploring "/x/doc" leaves the documents of "/x/doc2" alone.
TEST_F(TexteurMultiDocumentTest, PrefixeDuDossierExplore)
{
    EcrisFichier(Chemin(QStringLiteral("doc/a.txt")), "a");
    EcrisFichier(Chemin(QStringLiteral("doc2/b.txt")), "b");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    ASSERT_EQ(agent->DonneNbDocumentsConnus(), 2);
    // Called by hand, so the result needs no watcher and no wait. Nothing has changed yet, so
    // nothing may be pending. A plain text prefix test would take doc2/b.txt for a document of
    // "doc" that the exploration did not find, and would report it as deleted.
    agent->PriseDossierChangay(Chemin(QStringLiteral("doc")));
    EXPECT_TRUE(agent->DonneSuppressionsEnAttente().isEmpty());
    QFile::remove(Chemin(QStringLiteral("doc/a.txt")));
    agent->PriseDossierChangay(Chemin(QStringLiteral("doc")));
    EXPECT_EQ(agent->DonneSuppressionsEnAttente(), QStringList{Chemin(QStringLiteral("doc/a.txt"))});
}

// Real files created and deleted under a running event loop: the changes wait
// until the corrector refreshes its zones.
TEST_F(TexteurMultiDocumentTest, ChangementsEnAttenteDesSurveillants)
{
    EcrisFichier(Chemin(QStringLiteral("sous/a.txt")), "a");
    EcrisFichier(Chemin(QStringLiteral("b.txt")), "b");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    EXPECT_FALSE(agent->DocumentAChange());
    // The spy is attached after the link, so the count checked further down holds only what the
    // refresh emits.
    QSignalSpy liste(agent.get(), &TexteurMultiDocument::SignalListeDocumentAChangay);

    QFile::remove(Chemin(QStringLiteral("sous/a.txt")));
    EcrisFichier(Chemin(QStringLiteral("sous/nouveau.md")), "n");
    // Deletion and addition may reach the agent at different moments, so each one has its own
    // wait. DocumentAChange() already turns true while the changes are merely pending.
    QV_ATTENDS_VRAI_DELAI(agent->DocumentAChange() && agent->DonneAjoutsEnAttente().size() == 1, 5000);
    QV_ATTENDS_VRAI_DELAI(agent->DonneSuppressionsEnAttente().size() == 1, 5000);
    EXPECT_EQ(Noms(*agent), (QStringList{"a.txt", "b.txt"})) << "nothing applied yet";

    ListeZonesDeTexte zones;
    // The refresh applies the pending deletion and addition together, fills the zones in document
    // order and emits the list signal once for both. That is why zones[1] is nouveau.md, the
    // second name of the new list.
    agent->RafraichisZonesDeTexte(zones);
    EXPECT_EQ(Noms(*agent), (QStringList{"b.txt", "nouveau.md"}));
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(QString(zones[1]->DonneIdentifiant()), Chemin(QStringLiteral("sous/nouveau.md")));
    EXPECT_EQ(liste.count(), 1);
    // Applying the changes does not lower the flag; this call does. Without it DocumentAChange()
    // would go on reporting changes the corrector has already taken.
    agent->NotifieCorrectionsAppliquees();
    EXPECT_FALSE(agent->DocumentAChange());

    // A renamed file: the old name leaves, the new one comes.
    ASSERT_TRUE(QFile::rename(Chemin(QStringLiteral("b.txt")), Chemin(QStringLiteral("c.txt"))));
    // Only the deletion is waited for, yet the expectation also needs c.txt. Both belong to one
    // change of the same folder, so the addition has to be pending by the time the deletion is.
    QV_ATTENDS_VRAI_DELAI(agent->DonneSuppressionsEnAttente().size() == 1, 5000);
    agent->AppliqueChangementsEnAttente(false);
    EXPECT_EQ(Noms(*agent), (QStringList{"c.txt", "nouveau.md"}));
}

TEST_F(TexteurMultiDocumentTest, ChangementsExterieursDUnDocument)
{
    EcrisFichier(Chemin(QStringLiteral("a.txt")), "avant");
    EcrisFichier(Chemin(QStringLiteral("b.txt")), "mien");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    int questions = 0;
    bool recharger = false;
    // The hook captures both variables by reference. The test can count the questions and change
    // the answer later by setting recharger, without installing another hook.
    TexteurMultiDocument::MetsQuestionRecharge([&](QString const &) {
        ++questions;
        return recharger;
    });
    // The two pointers are kept through the whole test, so a reload has to replace the text inside
    // the same document object rather than build a new one.
    DTexteDocument *a = agent->DonneDocument(0);
    DTexteDocument *b = agent->DonneDocument(1);

    // Unmodified: reloaded at once.
    EcrisFichier(Chemin(QStringLiteral("a.txt")), "après");
    QV_ATTENDS_EGAL_DELAI(a->DonneTexte(), QStringLiteral("après"), 5000);
    EXPECT_TRUE(agent->DocumentAChange());
    EXPECT_EQ(questions, 0);

    // Our own save is no outside change.
    ASSERT_TRUE(b->RemplaceTexte(0, 4, UniChaine(u"le mien")));
    ASSERT_TRUE(agent->EnregistreDocument(1));
    // An absence can only be checked after some time. The wait lets the event loop deliver a
    // notification of our own write, which must lead neither to a question nor to a reload.
    QTest::qWait(300);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(b->DonneTexte(), QStringLiteral("le mien"));

    // Modified and changed outside: the user is asked; keeping leaves the text.
    ASSERT_TRUE(b->RemplaceTexte(0, 0, UniChaine(u"> ")));
    // The insertion at 0 has just marked b.txt as modified, so this outside write may not replace
    // the text silently. The hook answers false: the text and its modified state both stay.
    EcrisFichier(Chemin(QStringLiteral("b.txt")), "dehors 1");
    QV_ATTENDS_EGAL_DELAI(questions, 1, 5000);
    EXPECT_EQ(b->DonneTexte(), QStringLiteral("> le mien"));
    EXPECT_TRUE(b->isModified());
    recharger = true;
    // Same situation, but the hook now answers true. The edit "> " is lost with the reload, and
    // the document is unmodified again.
    EcrisFichier(Chemin(QStringLiteral("b.txt")), "dehors 2");
    QV_ATTENDS_EGAL_DELAI(b->DonneTexte(), QStringLiteral("dehors 2"), 5000);
    EXPECT_FALSE(b->isModified());
    // The file is still watched after an atomic replacement.
    EcrisFichier(Chemin(QStringLiteral("b.txt.tmp")), "dehors 3");
    // QFile::rename refuses an existing target, so the old file is removed first. The document is
    // unmodified at this point, so the new content is taken without a question, and the direct
    // call to PriseFichierChangay spares the check a wait for the watcher.
    QFile::remove(Chemin(QStringLiteral("b.txt")));
    QFile::rename(Chemin(QStringLiteral("b.txt.tmp")), Chemin(QStringLiteral("b.txt")));
    agent->PriseFichierChangay(Chemin(QStringLiteral("b.txt")));
    EXPECT_EQ(b->DonneTexte(), QStringLiteral("dehors 3"));
}

TEST_F(TexteurMultiDocumentTest, CasesDesInterfaces)
{
    EcrisFichier(Chemin(QStringLiteral("a.txt")), "a");
    EcrisFichier(Chemin(QStringLiteral("sous/b.md")), "b");
    // A folder whose name contains ".txt" must not be listed as a document.
    QDir().mkpath(Chemin(QStringLiteral("c.txt.d")));
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // written as one, "\xfed" would be a single escape. The three bytes are neither valid UTF-8
    // nor whole UTF-16, which is what locks this document below.
    EcrisFichier(Chemin(QStringLiteral("d.html")), "\xff\xfe" "d");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    ASSERT_EQ(Noms(*agent), (QStringList{"a.txt", "b.md", "d.html"}));

    // The first call gives the folder that holds the document. The second gives the full path of
    // the file, starting at the root of the file system and not at the corrected folder.
    EXPECT_EQ(QString(agent->DonneCheminDocumentIndex(1)), Chemin(QStringLiteral("sous")));
    EXPECT_EQ(QString(agent->DonneCheminRelatifDocumentIndex(1)), Chemin(QStringLiteral("sous/b.md")));
    EXPECT_EQ(QString(agent->DonneDateDocumentIndex(0)), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The format follows the suffix: .md gives 2, .html gives 5 and .txt gives 0. DonneNomFormat
    // takes such a format number and not a document index, so 4 is accepted although only three
    // documents exist.
    EXPECT_EQ(agent->DonneFormatTexteDocument(1), 2);
    EXPECT_EQ(agent->DonneFormatTexteDocument(2), 5);
    EXPECT_EQ(agent->DonneFormatTexteDocument(0), 0);
    EXPECT_EQ(QString(agent->DonneNomFormat(4)), QStringLiteral("SRT"));
    EXPECT_EQ(QString(agent->DonneNomFormat(0)), QStringLiteral("TXT"));
    EXPECT_EQ(agent->DonneSeparateurParagraphes(), UniChaine(u"\u2029"));
    EXPECT_EQ(QString(agent->DonneNomDocument()), racine.path());
    EXPECT_TRUE(agent->EstMultiDocument());
    EXPECT_TRUE(agent->IndicateurTexteur());

    // Out of range.
    for (int i : {-1, 3}) {
        EXPECT_FALSE(agent->EstIndexDocumentValide(i));
        EXPECT_TRUE(agent->DonneNomDocumentIndex(i).EstVide());
        EXPECT_TRUE(agent->DonneCheminDocumentIndex(i).EstVide());
        EXPECT_TRUE(agent->DonneDateDocumentIndex(i).EstVide());
        EXPECT_FALSE(agent->DocumentEstVerrouille(i));
        EXPECT_FALSE(agent->DocumentEstModifie(i));
        EXPECT_FALSE(agent->AnnuleModificationsDocument(i));
        EXPECT_FALSE(agent->EnregistreDocument(i));
        EXPECT_EQ(agent->DonneDocument(i), nullptr);
    }

    // DonneNbDocuments counts the modified documents, whereas DonneNbDocumentsConnus counts the
    // listed ones. It goes from 0 to 2 with the two edits and back to 1 once one of them is
    // undone.
    EXPECT_EQ(agent->DonneNbDocuments(), 0);
    EXPECT_TRUE(agent->DonneResumeDocuments().EstVide());
    ASSERT_TRUE(agent->DonneDocument(1)->RemplaceTexte(0, 1, UniChaine(u"B")));
    ASSERT_TRUE(agent->DonneDocument(0)->RemplaceTexte(0, 1, UniChaine(u"A")));
    EXPECT_EQ(agent->DonneNbDocuments(), 2);
    // The summary follows the list order and not the order of the edits: b.md was changed first,
    // but a.txt comes before it in the list.
    EXPECT_EQ(QString(agent->DonneResumeDocuments()), QStringLiteral("a.txt"));
    EXPECT_TRUE(agent->AnnuleModificationsDocument(0));
    EXPECT_EQ(agent->DonneNbDocuments(), 1);
    EXPECT_TRUE(agent->DocumentAChange());

    // A document that did not decode cleanly is locked.
    EXPECT_TRUE(agent->DocumentEstVerrouille(2));
    EXPECT_FALSE(agent->DocumentEstVerrouille(0));

    // The end of the correction empties the list, so index 0 stops being valid. Document pointers
    // taken earlier should not be used past this call.
    agent->TermineCorrection();
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 0);
    EXPECT_FALSE(agent->EstIndexDocumentValide(0));
}

TEST_F(TexteurMultiDocumentTest, EnregistrerToutVaJusquAuBout)
{
    EcrisFichier(Chemin(QStringLiteral("a.txt")), "a");
    EcrisFichier(Chemin(QStringLiteral("ferme/b.txt")), "b");
    EcrisFichier(Chemin(QStringLiteral("c.txt")), "c");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    // Position 1 is the end of each one-letter text, so "a" becomes "a!". The list is sorted by
    // name, which makes ferme/b.txt document 1, between the two that must still be saved.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(agent->DonneDocument(i)->RemplaceTexte(1, 1, UniChaine(u"!")));
    // A folder stands where b.txt was: its write fails, the others go on.
    QFile::remove(Chemin(QStringLiteral("ferme/b.txt")));
    // Removing the file would not be enough to make the write fail, since a save creates it again,
    // as the end of the test shows. A folder under the same name does block it.
    QDir().mkpath(Chemin(QStringLiteral("ferme/b.txt/x")));
    EXPECT_FALSE(agent->EnregistreTousLesDocuments());
    EXPECT_EQ(agent->DonneEchecsEnregistrement(), QStringList{Chemin(QStringLiteral("ferme/b.txt"))});
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("a.txt"))), QByteArray("a!"));
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("c.txt"))), QByteArray("c!"));
    // The document that failed keeps its modified state, so its text is not lost and the next save
    // of everything tries it again. The two that were written are no longer modified.
    EXPECT_TRUE(agent->DocumentEstModifie(1));
    EXPECT_FALSE(agent->DocumentEstModifie(0));
    QDir(Chemin(QStringLiteral("ferme/b.txt"))).removeRecursively();
    EXPECT_TRUE(agent->EnregistreTousLesDocuments());
    EXPECT_EQ(LisFichier(Chemin(QStringLiteral("ferme/b.txt"))), QByteArray("b!"));
}

TEST_F(TexteurMultiDocumentTest, EncodagesMemorisesEtOublies)
{
    // The bytes E9 and E8 are é and è in Windows-1252 but do not form valid UTF-8 here, so the
    // encoding has to be chosen by hand below.
    EcrisFichier(Chemin(QStringLiteral("sous/w.txt")), "caf\xe9 cr\xe8me");
    CheminFichierMultiDoc const donnees = DonneCheminFichierMultiDoc(UniChemin(racine.path()), true);
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(donnees, FiltreExclusionMultiDoc{}));
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    DTexteDocument *document = agent->DonneDocument(0);
    ASSERT_TRUE(document->ChargeAvecEncodage(RoutinesEncodage::kWindows1252));
    ASSERT_TRUE(agent->EnregistreDocument(0));
    // The encoding is stored under the path relative to the corrected folder, "sous/w.txt", and as
    // the same code that DonneCodeDocumentIndex returns for the document.
    EXPECT_EQ(LisEncodagesMultiDoc(donnees).at(UniChaine(u"sous/w.txt")), 2);
    EXPECT_EQ(agent->DonneCodeDocumentIndex(0), 2);

    QFile::remove(Chemin(QStringLiteral("sous/w.txt")));
    // The deletion is found by a direct exploration, then applied. Applying it also drops the
    // stored encoding, so that a later file under the same name does not inherit it.
    agent->PriseDossierChangay(Chemin(QStringLiteral("sous")));
    agent->AppliqueChangementsEnAttente(false);
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 0);
    EXPECT_TRUE(LisEncodagesMultiDoc(donnees).empty());
}

TEST_F(TexteurMultiDocumentTest, ZonesDesDocuments)
{
    EcrisFichier(Chemin(QStringLiteral("vide.txt")), "");
    EcrisFichier(Chemin(QStringLiteral("z.txt")), "Bonjour tout\nle monde");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    ListeZonesDeTexte zones;
    // The empty document gets a zone too, of length 0, so the zones keep the same indexes as the
    // documents.
    agent->DonneZonesDeTexte(zones, {});
    ASSERT_EQ(zones.size(), 2u);
    auto *vide = static_cast<ZoneMultiDocument *>(zones[0].get());
    auto *zone = static_cast<ZoneMultiDocument *>(zones[1].get());
    EXPECT_EQ(vide->DonneLongueur(), 0u);
    EXPECT_TRUE(vide->DonneTexteAvecAttributs().Chaine().EstVide());
    EXPECT_EQ(QString(vide->DonneIdentifiant()), Chemin(QStringLiteral("vide.txt")));
    EXPECT_EQ(zone->DonneDebutSelection(), 0);
    EXPECT_EQ(zone->DonneFinSelection(), 0);

    // Characters 4 to 7 of "Bonjour tout" replaced by three others.
    ASSERT_TRUE(zone->CorrigeAvecContexte(4, 7, UniChaine(u"soi"), UniChaine(), 0, 0, false));
    // This call compares and does not edit. It takes the corrected range, the length of its
    // replacement, then the expected context with its bounds: 0 to 12 must now read "Bonjsoi
    // tout". The old wording is refused on the next line, and the text is still the same at the
    // end.
    EXPECT_TRUE(zone->AppliqueCorrection(4, 7, 3, UniChaine(u"Bonjsoi tout"), 0, 12, false));
    EXPECT_FALSE(zone->AppliqueCorrection(4, 7, 3, UniChaine(u"Bonjour tout"), 0, 12, false));
    // Paragraph breaks: U+2029 in the check, a line feed in the text.
    EXPECT_TRUE(zone->AppliqueCorrection(0, 0, 0, UniChaine(u"tout\u2029le"), 8, 15, false));
    // The engine reads the text with line feeds: its context across the break matches too.
    EXPECT_TRUE(zone->AppliqueCorrection(0, 0, 0, UniChaine(u"tout\nle"), 8, 15, false));
    EXPECT_FALSE(zone->AppliqueCorrection(0, 0, 0, UniChaine(u"tout le"), 8, 15, false));
    EXPECT_EQ(QString(UniChaine(zone->DonneTexte())), QStringLiteral("Bonjsoi tout\nle monde"));
    EXPECT_EQ(zone->DonneLongueur(), 21u);
    // A negative start, an end before the start and an end past the 21 characters are each refused
    // outright; the range is not clipped to fit.
    for (auto [debut, fin] : {std::pair{-1, 2}, std::pair{5, 4}, std::pair{0, 99}})
        EXPECT_FALSE(zone->RemplaceIntervalle(debut, fin, UniChaine(u"x")));
    EXPECT_FALSE(zone->AppliqueCorrection(0, 0, 0, UniChaine(u"x"), 10, 99, false));

    // A range selected in the zone is selected in the source editor.
    agent->MetsDocumentDansEditeur(1);
    zone->SelectionneIntervalle(8, 12);
    EXPECT_EQ(agent->DonneEditeur()->DonneEditeur()->textCursor().selectedText(), QStringLiteral("tout"));
}

TEST_F(TexteurMultiDocumentTest, DocumentsCreesSurLaFileDeBassePriorite)
{
    // The numbers are padded to two digits, d00 to d19, so the order by name is also the numeric
    // order.
    for (int i = 0; i < 20; ++i)
        EcrisFichier(Chemin(QStringLiteral("d%1.txt").arg(i, 2, 10, QLatin1Char('0'))), "Le chat dort.");
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    for (int i = 0; i < 10; ++i)
        EcrisFichier(Chemin(QStringLiteral("sous/n%1.md").arg(i)), "Nouveau.");
    agent->PriseDossierChangay(racine.path());
    ASSERT_EQ(agent->DonneAjoutsEnAttente().size(), 10);
    // The block runs on the low-priority queue while this thread waits for it, which is why the
    // agent can be captured by reference and the list read on the next line. The argument is true
    // here, where the calls made directly by the other tests pass false.
    nbk::FileOperations::GlobalePrioriteBasse()->LanceBlocOperationSync(
        [&agent] { agent->AppliqueChangementsEnAttente(true); });
    ASSERT_EQ(agent->DonneNbDocumentsConnus(), 30);
    // A QObject belongs to the thread that creates it. Documents made in the block have to end up
    // on the application's thread, or their events and queued signals would not be handled there.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(agent->DonneDocument(i)->thread(), QCoreApplication::instance()->thread());
    // The ten names n0 to n9 sort after the twenty d names, so index 25 is n5.md, one of the
    // documents made on the queue.
    ASSERT_TRUE(agent->DonneDocument(25)->RemplaceTexte(0, 0, UniChaine(u"!")));
    EXPECT_TRUE(agent->DocumentEstModifie(25));
}

// Trees that are no ordinary folder of documents: each gives a defined state.
TEST_F(TexteurMultiDocumentTest, ArbresInhabituels)
{
    // A link that loops, 30 levels of folders, names with a line feed or bytes
    // that are not UTF-8, a link to a document, and a file removed or replaced
    // by a folder between the listing and the reading.
    ASSERT_TRUE(QFile::link(racine.path(), Chemin(QStringLiteral("boucle"))));
    QString profond = racine.path();
    // Builds n0/n1/…/n29 under the root, with a single document at the very bottom.
    for (int i = 0; i < 30; ++i)
        profond += QStringLiteral("/n%1").arg(i);
    EcrisFichier(profond + QStringLiteral("/fond.txt"), "fond");
    EcrisFichier(Chemin(QStringLiteral("a\nb.txt")), "saut");
    QByteArray const nomBrut = QFile::encodeName(racine.path()) + "/\xff\xfe.txt";
    // The temporary folder cannot remove a name Qt cannot decode: it goes by its bytes.
    struct EffaceBrut {
        QByteArray nom;
        // Runs when the test body ends, before the fixture's temporary folder is removed. The
        // object is declared before the file is created, so the early return of a failed assertion
        // below also goes through it.
        ~EffaceBrut() { ::unlink(nom.constData()); }
    } const effaceBrut{nomBrut};
    {
        // The name is not valid UTF-8, so the file is created with the system calls on the raw
        // bytes. The test does not say whether it is listed, only that the link and the other
        // documents are not disturbed by it.
        int const fd = ::open(nomBrut.constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "brut", 4), 4);
        ::close(fd);
    }
    EcrisFichier(Chemin(QStringLiteral("cible.md")), "cible");
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("cible.md")), Chemin(QStringLiteral("lien.txt"))));
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    QStringList const noms = Noms(*agent);
    EXPECT_TRUE(noms.contains(QStringLiteral("fond.txt")));
    EXPECT_TRUE(noms.contains(QStringLiteral("a\nb.txt")));
    EXPECT_TRUE(noms.contains(QStringLiteral("lien.txt")));
    // Following "boucle" would reach cible.md a second time through the root. The link lien.txt is
    // a different case: it points to a document and is listed under its own name.
    EXPECT_EQ(noms.count(QStringLiteral("cible.md")), 1) << "the loop is not followed";
    for (int i = 0; agent->EstIndexDocumentValide(i); ++i)
        if (agent->DonneNomDocumentIndex(i) == UniChaine(u"a\nb.txt")) {
            EXPECT_EQ(agent->DonneDocument(i)->DonneTexte(), QStringLiteral("saut"));
        }

    EcrisFichier(Chemin(QStringLiteral("parti.txt")), "x");
    EcrisFichier(Chemin(QStringLiteral("dossier.txt")), "x");
    // The exploration records both files as pending additions, then one disappears and the other
    // becomes a folder. Applying must drop them without adding empty documents, so the count stays
    // as it was before.
    agent->PriseDossierChangay(racine.path());
    QFile::remove(Chemin(QStringLiteral("parti.txt")));
    QFile::remove(Chemin(QStringLiteral("dossier.txt")));
    QDir().mkpath(Chemin(QStringLiteral("dossier.txt")));
    int const avant = agent->DonneNbDocumentsConnus();
    agent->AppliqueChangementsEnAttente(false);
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), avant);
}

TEST_F(TexteurMultiDocumentTest, VingtMilleFichiers)
{
    for (int d = 0; d < 20; ++d) {
        QString const dossier = Chemin(QStringLiteral("d%1").arg(d));
        QDir().mkpath(dossier);
        // Makes 20 times 1000 empty files; opening for writing creates each one, and the
        // destructor of QFile closes it. With a limit of 150 the agent must stop there and raise
        // its flag.
        for (int i = 0; i < 1000; ++i) {
            QFile f(dossier + QStringLiteral("/f%1.txt").arg(i));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    LimiteDocuments limite(150);
    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 150);
    EXPECT_TRUE(agent->IndicateurMultiDoc1());
}

// A real folder: the README, changelog, Markdown and text files of the
// installed packages' documentation, in their own subfolders and encodings.
// Every one is listed, read, and written back unchanged byte for byte, except
// a file the document keeps from writes (bytes that do not decode cleanly) and
// a file with mixed line ends (written with its first line end throughout).
TEST_F(TexteurMultiDocumentTest, DossierDeDocumentationDebian)
{
    QDir const documentation(QStringLiteral("/usr/share/doc"));
    QStringList copies;
    // Links are skipped, so no file is copied through a link to it.
    QDirIterator it(documentation.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const source = it.next();
        QString const nom = it.fileName();
        // "changelog" has to be the whole name, while README is only a prefix. That prefix also
        // lets README.gz through, hence the separate test on .gz below, next to the size bound of
        // 65536 bytes.
        bool const texte = nom.startsWith(QStringLiteral("README"), Qt::CaseInsensitive)
                           || nom.compare(QStringLiteral("changelog"), Qt::CaseInsensitive) == 0
                           || nom.endsWith(QStringLiteral(".md")) || nom.endsWith(QStringLiteral(".txt"));
        if (!texte || nom.endsWith(QStringLiteral(".gz")) || it.fileInfo().size() > (64 << 10))
            continue;
        copies << documentation.relativeFilePath(source);
    }
    // Sorted before the cut, so the same 400 files are taken on each run whatever order the file
    // system returns them in.
    copies.sort();
    if (copies.size() > 400)
        copies = copies.mid(0, 400);
    if (copies.size() < 100)
        GTEST_SKIP() << "fewer than a hundred documentation texts installed";

    // Every type of file is a document here (README and changelog have no suffix).
    FiltreExclusionMultiDoc filtre;
    filtre.exclureTypesDocumentsInconnus = false;
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(DonneCheminFichierMultiDoc(UniChemin(racine.path()), true), filtre));
    std::map<QString, QByteArray> originaux;
    for (QString const &relatif : copies) {
        QByteArray const octets = LisFichier(documentation.filePath(relatif));
        EcrisFichier(Chemin(relatif), octets);
        // Keyed by the absolute path of the copy, the same form that is rebuilt from each document
        // further down to find its original bytes.
        originaux[Chemin(relatif)] = octets;
    }

    auto agent = Agent();
    ASSERT_TRUE(Lie(*agent));
    ASSERT_EQ(agent->DonneNbDocumentsConnus(), copies.size());
    int ecrits = 0;
    for (int i = 0; agent->EstIndexDocumentValide(i); ++i) {
        DTexteDocument *document = agent->DonneDocument(i);
        ASSERT_NE(document, nullptr);
        QString const chemin = QFileInfo(QString(document->DonneFichier())).absoluteFilePath();
        auto const original = originaux.find(chemin);
        ASSERT_NE(original, originaux.end()) << chemin.toStdString();
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_TRUE(document->EstCharge());
        EXPECT_FALSE(document->isModified());
        EXPECT_EQ(document->DonneEmpreinteSauvee(), document->CalculeEmpreinte());
        if (document->EstLectureSeule())
            continue;
        QByteArray const &octets = original->second;
        // Line ends other than one kind throughout (and the separators the
        // document turns into line ends) are written with the first line end.
        QByteArray const sansCrlf = QByteArray(octets).replace("\r\n", "");
        bool const finsMelangees = (octets.contains("\r\n") && sansCrlf.contains('\n')) || sansCrlf.contains('\r')
                                   || octets.contains("\xE2\x80\xA9") || octets.contains("\xEF\xB7\x90")
                                   || octets.contains("\xEF\xB7\x91");
        if (finsMelangees)
            continue;
        // The text has not changed, so the document is marked as modified for the save to have
        // something to write. Otherwise the comparison could pass on a file that was never
        // rewritten.
        document->setModified(true);
        ASSERT_TRUE(agent->EnregistreDocument(i));
        EXPECT_EQ(LisFichier(chemin), octets) << "encoding " << document->DonneEncodage();
        ++ecrits;
    }
    // Guards the loop above: if nearly every document were skipped as read-only or mixed, the test
    // would pass without having compared much.
    EXPECT_GT(ecrits, copies.size() / 2) << "most documentation texts are plain, cleanly decoded text";
    RecordProperty("documents", static_cast<int>(copies.size()));
    RecordProperty("ecrits", ecrits);
}

TEST_F(TexteurMultiDocumentTest, ChoixDuDossierEtFabrique)
{
    EcrisFichier(Chemin(QStringLiteral("a.txt")), "a");
    QString filtreDemande;
    TexteurMultiDocument::MetsDialogueFiltre([&](QString const &d) { filtreDemande = d; });
    // The agent is built without a folder, so the link asks this hook for one. An empty optional
    // is a cancelled choice: the link fails, and the filter dialog must not open for a folder that
    // was not chosen.
    TexteurMultiDocument::MetsChoixDossier([] { return std::optional<QString>(); });
    auto annule = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"), UniChaine());
    EXPECT_FALSE(Lie(*annule));
    EXPECT_TRUE(filtreDemande.isEmpty());

    TexteurMultiDocument::MetsChoixDossier([this] { return std::optional<QString>(racine.path()); });
    TexteurMultiDocument::InscrisFabrique();
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(u"CorrectionMultiDocument");
    // Goes through the factory just registered, which is found by the identifier in infos. The
    // cast below checks that it built this agent and no other kind.
    std::unique_ptr<InterfaceQuorvelAgentTexteur> cree = Appli::CreeAgentReserve(infos);
    auto *agent = dynamic_cast<TexteurMultiDocument *>(cree.get());
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(Lie(*agent));
    // Once a folder is chosen, the filter dialog is called with it, and the agent takes it as the
    // path of its document.
    EXPECT_EQ(filtreDemande, racine.path());
    EXPECT_EQ(QString(agent->DonneCheminDocument()), racine.path());
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 1);
}

} // namespace
