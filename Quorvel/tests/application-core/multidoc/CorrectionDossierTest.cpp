// A folder corrected end to end: documents in six encodings, two subfolders
// and excluded names; the agent made by the application's factory and linked;
// every document corrected through its zone record with the real modules'
// proposals; every document written; each file compared byte for byte with the
// expected one (encoding, mark and line ends kept, the corrections in place).
// A file changed outside during the run is handled as the user answers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtCore5Compat/QTextCodec>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/application-core/zones/SoutienZones.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

namespace {

using soutien_quorvel::EcrisFichier;
using soutien_quorvel::EncodeTexte;
using soutien_quorvel::LisFichier;

using soutien_zones::MoteurZones;
using RoutinesEncodage::eTypeEncodage;

// One file of the folder with its expected treatment. The text is written to disk as it stands,
// with its line ends already in place.
struct DocumentEssai {
    QString nom;
    eTypeEncodage encodage;
    bool memorise; // remembered in the folder's data (8-bit encodings are not told by short texts)
    // What each line feed of the corrected text must become again in the written file.
    QString fin;
    QString texte;
};

// The engine is started once for the whole suite; SetUp only checks that it is ready, and stops
// the test if not.
class CorrectionDossier : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MoteurZones::Demarre(); }
    static void TearDownTestSuite() { MoteurZones::Arrete(); }
    void SetUp() override { ASSERT_TRUE(MoteurZones::Pret()); }
    // The question is held by the class, not by an agent, and the test's handler refers to a local
    // counter; it must not outlive the test.
    void TearDown() override { TexteurMultiDocument::MetsQuestionRecharge({}); }
};

TEST_F(CorrectionDossier, SixEncodagesCorrigesEtEcrits)
{
    QTemporaryDir racine;
    QString const crlf = QStringLiteral("\r\n");
    QString const lf = QStringLiteral("\n");
    // Each text holds one planted misspelling. The files with a byte order mark tell their
    // encoding themselves. The first one is pure ASCII, whose bytes read the same in UTF-8 and in
    // the 8-bit encodings, so its encoding is remembered too.
    std::vector<DocumentEssai> const documents = {
        {"lettre.txt", RoutinesEncodage::kUTF8, true, lf,
         "Le chat mange une pome rouge dans le jardin.\nLa maison est grande et belle.\n"},
        {"chapitres/un.txt", RoutinesEncodage::kUTF8BOM, false, crlf,
         "Nous avons visité le musée hier soir.\r\nLes enfents étaient contents.\r\n"},
        {"chapitres/deux.md", RoutinesEncodage::kWindows1252, true, crlf,
         "Le cœur de la ville est très animé le matin. Les voitures roullent vite.\r\n"},
        {"notes/liste.txt", RoutinesEncodage::kISO88591, true, lf,
         "Il faut acheter du pain et du fromagge pour le dîner.\n"},
        {"notes/english.txt", RoutinesEncodage::kUTF16LEBOM, false, crlf,
         "The weather was beautifull yesterday.\r\nWe walked along the river.\r\n"},
        {"anglais.txt", RoutinesEncodage::kUTF16BEBOM, false, lf, "My freind lives in a small house.\n"},
    };
    // The exclusion filter and the remembered encodings are stored before the agent is linked, so
    // that they are in place when the folder is read.
    CheminFichierMultiDoc const donnees = DonneCheminFichierMultiDoc(UniChemin(racine.path()), true);
    FiltreExclusionMultiDoc filtre;
    filtre.chainesExclues = {UniChaine(u"brouillon")};
    ASSERT_TRUE(SauveFiltreExclusionMultiDoc(donnees, filtre));
    for (DocumentEssai const &d : documents) {
        EcrisFichier(racine.filePath(d.nom), EncodeTexte(d.texte, d.encodage));
        if (d.memorise) {
            ASSERT_TRUE(MetsEncodageMultiDoc(donnees, UniChaine(d.nom), d.encodage));
        }
    }
    EcrisFichier(racine.filePath(QStringLiteral("chapitres/brouillon.txt")), "Un brouillon ignoré.");
    EcrisFichier(racine.filePath(QStringLiteral("image.png")), "\x89PNG");

    // Registered before the agent is created, so that the factory can answer for the identifier
    // given below.
    TexteurMultiDocument::InscrisFabrique();
    InfosInterfaceTexteur infos;
    infos.idDocument = UniChaine(u"CorrectionMultiDocument");
    // For this kind of agent the source text is the path of the folder.
    infos.texteSource = UniChaine(racine.path());
    auto proprietaire = std::make_unique<AgentTexteur>(Appli::CreeAgentReserve(infos));
    // Fails with a null pointer if the factory made another kind of agent.
    auto *agent = dynamic_cast<TexteurMultiDocument *>(proprietaire->DonneAgent());
    ASSERT_NE(agent, nullptr);
    proprietaire->MetsMultiDocument(true);
    ASSERT_TRUE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(), 0));
    ASSERT_EQ(agent->DonneNbDocumentsConnus(), 6) << "the draft and the picture are no documents";

    ListeZonesDeTexte zones;
    // One zone for each document, in document order: the same index is used below for the zone,
    // its record, its list of replacements and its document.
    agent->RafraichisZonesDeTexte(zones);
    ASSERT_EQ(zones.size(), 6u);
    std::vector<std::unique_ptr<ZoneDeTexte>> records;
    std::vector<std::string> textes;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        records.push_back(std::make_unique<ZoneDeTexte>(proprietaire.get(), zones[i], static_cast<int>(i)));
        // The filters run before the text is read, so the positions found in it are those the
        // record works with afterwards.
        records.back()->AppliqueFiltres(*MoteurZones::contexte);
        textes.push_back(to_string(records.back()->DonneTexteInterne().Chaine()));
    }

    // The real modules' first proposal for every unknown word.
    evaluation::Correcteur correcteur(*MoteurZones::contexte);
    std::vector<evaluation::PhraseAnalysee> const phrases = correcteur.Analyse(textes, 1, 0);
    struct Remplacement {
        int debut, fin;
        QString mot, proposition;
    };
    std::vector<std::vector<Remplacement>> parZone(zones.size());
    for (evaluation::PhraseAnalysee const &p : phrases) {
        QString const phrase = QString::fromStdString(p.texte);
        // The search resumes after the previous find, so a word present twice gets two positions:
        // in "pome et pome" the first is at 0, the cursor moves to 4, and the second is found at
        // 8.
        qsizetype curseur = 0;
        for (evaluation::Detection const &d : p.detections) {
            if (d.propositions.empty())
                continue;
            QString const mot = QString::fromStdString(d.mot);
            qsizetype const position = phrase.indexOf(mot, curseur);
            if (position < 0)
                continue;
            curseur = position + mot.size();
            // From a position in the sentence to one in the zone. In "My freind lives" the word is
            // at 3, so with an offset of 0 the interval is 3 to 9, end excluded.
            int const debut = p.decalage + static_cast<int>(position);
            parZone[static_cast<std::size_t>(p.zone)].push_back(
                {debut, debut + static_cast<int>(mot.size()), mot, QString::fromStdString(d.propositions[0])});
        }
    }
    QStringList detectes;
    for (auto const &liste : parZone)
        for (Remplacement const &r : liste)
            detectes << r.mot;
    // The planted words must be among the detections; others are allowed, and are corrected as
    // well.
    for (char const *faute : {"pome", "enfents", "roullent", "fromagge", "beautifull", "freind"})
        EXPECT_TRUE(detectes.contains(QString::fromUtf8(faute))) << faute << " in " << detectes.join(u',').toStdString();

    // Corrections written back through the records, from the end of each zone.
    std::map<QString, QString> attendus;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // The expected text is built apart from the records, from the document as it was before
        // any replacement.
        QString attendu = QString(agent->DonneDocument(static_cast<int>(i))->DonneTexte());
        auto &liste = parZone[i];
        // Last position first: a proposal of another length moves only what follows it, so the
        // positions still to be used stay right.
        std::sort(liste.begin(), liste.end(), [](auto const &a, auto const &b) { return a.debut > b.debut; });
        for (Remplacement const &r : liste) {
            records[i]->RemplaceIntervalle(r.debut, r.fin, UniChaine(r.proposition), false, 0, false);
            attendu.replace(r.debut, r.fin - r.debut, r.proposition);
        }
        // The keys are looked up further down with racine.filePath(), so full paths are needed
        // here.
        attendus[QString(agent->DonneCheminRelatifDocumentIndex(static_cast<int>(i)))] = attendu;
        EXPECT_EQ(agent->DonneDocument(static_cast<int>(i))->DonneTexte(), attendu);
    }
    // This count covers the documents with unsaved changes: six now, none after the save, whereas
    // the known documents stay at six.
    EXPECT_EQ(agent->DonneNbDocuments(), 6);

    // A file changed outside meanwhile: the user keeps the corrected text.
    int questions = 0;
    // Answering false keeps the text in memory, so the outside change must be overwritten by the
    // save.
    TexteurMultiDocument::MetsQuestionRecharge([&](QString const &) {
        ++questions;
        return false;
    });
    EcrisFichier(racine.filePath(QStringLiteral("anglais.txt")), EncodeTexte(QStringLiteral("Changed outside.\n"),
                                                                  RoutinesEncodage::kUTF16BEBOM));
    // The change is noticed with a delay. The question has to come before the save, or it would
    // not be known which text was kept.
    QV_ATTENDS_EGAL_DELAI(questions, 1, 5000);

    ASSERT_TRUE(agent->EnregistreTousLesDocuments());
    for (DocumentEssai const &d : documents) {
        SCOPED_TRACE(d.nom.toStdString());
        QString texte = attendus.at(racine.filePath(d.nom));
        // The text in memory has bare line feeds, whatever the file uses; the file's own line ends
        // are put back for the comparison.
        texte.replace(u'\n', d.fin);
        // Comparing bytes also covers the byte order mark and the encoding, which a comparison of
        // decoded texts would miss.
        EXPECT_EQ(LisFichier(racine.filePath(d.nom)), EncodeTexte(texte, d.encodage));
    }
    // Leaves the event loop time to deliver late notices of the files just written; without it the
    // count below would prove nothing.
    QTest::qWait(200);
    EXPECT_EQ(questions, 1) << "our own writes are no outside change";
    EXPECT_EQ(agent->DonneNbDocuments(), 0);
}

} // namespace
