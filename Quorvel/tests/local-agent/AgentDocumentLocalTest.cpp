// The program's own text agent of one document, under the real controller on
// the staged French modules with the recording window: a correction written
// back edits the document at once, the file is written only when saved, in its
// own encoding and line ends; files that cannot be corrected are refused with
// a message; texts in memory of every shape open; saves that fail keep the
// text and tell the user.

#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtCore5Compat/QTextCodec>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"

using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// A misspelling the staged module corrects ("arbers"), accents and a curly
// apostrophe that only Windows-1252 of the 8-bit encodings carries.
QString const kTexte = QStringLiteral(u"Les arbers du jardin sont grands.\nL’été, Chloé lit à l’ombre des tilleuls, "
                                      u"près de la rivière où nagent les canards.\n");

// A file that cannot be opened gives empty bytes, the same as an empty file, so a test that must
// tell the two apart asks QFile::exists as well.
QByteArray Octets(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly empties a file already there, so one name can serve several cases in
// turn. True needs the whole array taken; the file is closed on return, before anyone reads it
// back.
bool Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Works on its own copy of the text, which must hold bare "\n": a "\r\n" already there would
// become "\r\r\n".
QByteArray EnWindows1252CrLf(QString texte)
{
    texte.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Each accent and the curly apostrophe take one byte here, é as E9 and ’ as 92, where UTF-8
    // takes two and three: a save in the wrong encoding cannot give the same bytes.
    return QTextCodec::codecForName("Windows-1252")->fromUnicode(texte);
}

// As std::string, a text that differs is printed readably by the gtest macros.
std::string Utf8(QString const &s) { return s.toStdString(); }

// A high surrogate followed by "y" and a low one that follows "y": neither has its other half, so
// the five units are not valid UTF-16.
QString SurrogatsIsoles()
{
    char16_t const unites[] = {u'x', 0xD800, u'y', 0xDC00, u'z'};
    return QString(reinterpret_cast<QChar const *>(unites), 5);
}

// Runs the event loop for the whole delay, even when nothing is left to do, so that work posted by
// the controller can reach its callbacks. It reports nothing: the caller checks afterwards that
// the expected call came.
void TourneEvenements(int ms = 50)
{
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A test builds its agent with Agent(), has it linked and analysed by Corrige(), then edits
// through CorrigeMot(). Tests that need no controller make their own local agents instead and
// leave both pointers null.
class AgentDocumentLocal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test's body, so Corrige() may dereference the context
        // without checking it again.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ASSERT_TRUE(dossier.isValid());
        // A static setting, made before any controller of the test exists.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    // The controller goes first, since it was given a bare pointer to the agent. Tests that use no
    // controller come here with both pointers null.
    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        agent.reset();
        // The chooser is static and outlives the test, while the function a test installs may hold
        // references to its local variables, already gone at this point. Left in place, it could
        // be called by a later test's save.
        TexteurDocumentLocal::MetsChoixFichierEnregistrement({});
        StockageReponse::LibereSingletons();
    }

    // Builds the path and creates nothing: the file, and a subfolder such as "sous", must be made
    // by the test.
    QString Chemin(QString const &nom) const { return dossier.filePath(nom); }

    // The agent of the file or of the text, linked.
    TexteurDocumentLocal *Agent(InfosInterfaceTexteur const &infos)
    {
        // Builds the agent without opening the document: that is EtablisLien's work, called by
        // Corrige() or by the test. The pointer returned stays owned by the fixture, and a second
        // call destroys the first agent, so a controller attached to it must be gone by then.
        agent = std::make_unique<TexteurDocumentLocal>(infos);
        return agent.get();
    }

    // The document in a real controller, its analysis and displays waited for.
    void Corrige()
    {
        // Agent() must have been called before. A failed ASSERT leaves this helper but not the
        // test that called it, which is why callers check HasFatalFailure() before going on.
        ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0)) << Utf8(agent->DonneErreurOuverture());
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    // Corrects the detection over the word with its first proposal.
    void CorrigeMot(std::u16string const &mot)
    {
        // Back to the start with no current detection, so the search covers the text from its
        // beginning wherever an earlier one stopped.
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        while (ctrl->VaADetectionSuivante()) {
            int position = 0, ancre = 0;
            fenetre.DonneSelection(position, ancre);
            // The caret may be at either end of the selection, so the two are put in order before
            // taking the word. For "arbers" in kTexte they are 4 and 10, which gives six
            // characters from 4.
            int const debut = std::min(position, ancre);
            int const fin = std::max(position, ancre);
            if (soutien_quorvel::TexteFenetre(fenetre).substr(static_cast<std::size_t>(debut),
                                                              static_cast<std::size_t>(fin - debut)) != mot)
                continue;
            Affichage *affichage = ctrl->DonneAffichageCourant();
            // Also fatal for this helper alone: the test must look at HasFatalFailure() before
            // trusting the text.
            ASSERT_NE(affichage, nullptr);
            ASSERT_TRUE(affichage->AppliqueCorrection(ctrl->indiceDetectionCourante, true, false, {}, nullptr,
                                                      nullptr));
            return;
        }
        // Reached when the detections run out without a match, whether the word is missing from
        // the text or was not detected.
        FAIL() << "no detection over " << QString::fromStdU16String(mot).toStdString();
    }

    // Members are destroyed from last to first: controller, agent, window, then the folder with
    // its files. Keep this order, as the controller is created on the window and works on the
    // agent.
    QTemporaryDir dossier;
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<TexteurDocumentLocal> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- A file under the corrector ----

TEST_F(AgentDocumentLocal, UneCorrectionEditeLeDocumentEtLEnregistrementGardeEncodageEtFinsDeLigne)
{
    QString const fichier = Chemin(QStringLiteral("lettre.txt"));
    // Neither UTF-8 nor bare line feeds, so a save that fell back on either would show in the
    // final comparison of bytes.
    QByteArray const origine = EnWindows1252CrLf(kTexte);
    ASSERT_TRUE(Ecris(fichier, origine));
    Agent(TexteurDocumentLocal::InfosFichier(fichier));
    // Name, application and path are known from the construction alone, before the document is
    // opened.
    EXPECT_EQ(Utf8(QString(agent->DonneNomDocument())), "lettre.txt");
    EXPECT_EQ(Utf8(QString(agent->DonneNomApplication())), "Quorvel");
    EXPECT_EQ(QString(agent->DonneCheminDocument()), TexteurDocumentLocal::CheminCanonique(fichier));
    EXPECT_FALSE(agent->EtatCorrectionEstGereParTexteur());
    Corrige();
    ASSERT_FALSE(HasFatalFailure());
    // Fatal, because the comparison of saved bytes further down says nothing useful if the
    // encoding was misread at opening.
    ASSERT_EQ(agent->DonneDocument()->DonneEncodage(), RoutinesEncodage::kWindows1252);
    // In memory the lines end with "\n" alone; the "\r\n" of the file comes back at the save.
    EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(kTexte));
    // This counts the documents with changes to save, not those open: 0 now, 1 once the correction
    // is made.
    EXPECT_EQ(agent->DonneNbDocuments(), 0);

    CorrigeMot(u"arbers");
    ASSERT_FALSE(HasFatalFailure());
    QString attendu = kTexte;
    attendu.replace(QStringLiteral("arbers"), QStringLiteral("arbres"));
    // The document took the correction at once; the file waits for the save.
    EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(attendu));
    EXPECT_EQ(Octets(fichier), origine);
    EXPECT_TRUE(agent->DocumentEstModifie(0));
    EXPECT_EQ(agent->DonneNbDocuments(), 1);
    EXPECT_EQ(Utf8(QString(agent->DonneResumeDocuments())), "lettre.txt");

    ASSERT_TRUE(agent->EnregistreTousLesDocuments());
    // The whole file is compared, so an untouched line whose accents or line ends had changed
    // would fail too.
    EXPECT_EQ(Octets(fichier), EnWindows1252CrLf(attendu));
    EXPECT_FALSE(agent->DocumentEstModifie(0));
}

TEST_F(AgentDocumentLocal, AnnulerLesModificationsRelitLeFichier)
{
    QString const fichier = Chemin(QStringLiteral("notes.txt"));
    ASSERT_TRUE(Ecris(fichier, kTexte.toUtf8()));
    Agent(TexteurDocumentLocal::InfosFichier(fichier));
    Corrige();
    ASSERT_FALSE(HasFatalFailure());
    CorrigeMot(u"arbers");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(agent->DocumentEstModifie(0));
    agent->NotifieCorrectionsAppliquees();
    ASSERT_TRUE(agent->AnnuleModificationsDocument(0));
    // The correction was not saved, so the file still holds kTexte and reading it again brings the
    // misspelling back.
    EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(kTexte));
    EXPECT_FALSE(agent->DocumentEstModifie(0));
    // The corrector is told to read the document again.
    EXPECT_TRUE(agent->DocumentAChange());

    // A file gone cannot give its text back: the user's text stays.
    ASSERT_TRUE(agent->DonneZone()->CorrigeAvecContexte(0, 3, UniChaine(u"Des"), UniChaine(), 0, 0, false));
    // "Les" has just become "Des", so this text differs from both the file and kTexte: keeping it
    // cannot be confused with an earlier reread.
    QString const modifie = agent->DonneDocument()->DonneTexte();
    ASSERT_TRUE(QFile::remove(fichier));
    EXPECT_FALSE(agent->AnnuleModificationsDocument(0));
    EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(modifie));
    // Still marked as modified after the failed reread, so the text is still offered for saving.
    EXPECT_TRUE(agent->DocumentEstModifie(0));
}

TEST_F(AgentDocumentLocal, DeuxLancementsDUnFichierNommentLeMemeDocument)
{
    QString const fichier = Chemin(QStringLiteral("lettre.txt"));
    ASSERT_TRUE(Ecris(fichier, kTexte.toUtf8()));
    ASSERT_TRUE(QFile::link(fichier, Chemin(QStringLiteral("lien.txt"))));
    TexteurDocumentLocal premier(TexteurDocumentLocal::InfosFichier(fichier));
    // The folder "sous" does not exist, so the system cannot resolve this path as written:
    // "sous/.." has to be removed from the text of the path first.
    TexteurDocumentLocal detour(
        TexteurDocumentLocal::InfosFichier(dossier.path() + QStringLiteral("/./sous/../lettre.txt")));
    TexteurDocumentLocal lien(TexteurDocumentLocal::InfosFichier(Chemin(QStringLiteral("lien.txt"))));
    // Three empty paths would also be equal, so the comparisons below prove something only after
    // this check.
    ASSERT_FALSE(premier.DonneCheminDocument().EstVide());
    EXPECT_EQ(QString(premier.DonneCheminDocument()), QString(detour.DonneCheminDocument()));
    EXPECT_EQ(QString(premier.DonneCheminDocument()), QString(lien.DonneCheminDocument()));
}

// ---- Files that cannot be corrected ----

TEST_F(AgentDocumentLocal, LesFichiersQuiNePeuventEtreCorrigesSontRefusesAvecUnMessage)
{
    QDir(dossier.path()).mkdir(QStringLiteral("dossier.txt"));
    // The lengths are given because the data holds zero bytes, at which a plain C string would
    // stop. The name ends in ".txt", so the refusal has to come from the content.
    QByteArray binaire("\x89PNG\r\n\x1a\n", 8);
    binaire.append(QByteArray(64, '\0'));
    binaire.append("IHDR\x00\x00\x01\x00", 8);
    ASSERT_TRUE(Ecris(Chemin(QStringLiteral("image.txt")), binaire));
    {
        // One byte over the limit, the smallest size to be refused. The size is set without
        // writing any data, and the block closes the file before the agent looks at it.
        QFile gros(Chemin(QStringLiteral("gros.txt")));
        ASSERT_TRUE(gros.open(QIODevice::WriteOnly));
        ASSERT_TRUE(gros.resize(DTexteDocument::kTailleMaxFichier + 1));
    }
    // A pipe with no writer: a plain open for reading would wait for one and hang the test, so the
    // refusal has to come without such an open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Chemin(QStringLiteral("tube.txt"))).constData(), 0600), 0);
    struct Cas {
        char const *nom;
        char const *fichier;
        // The u8 literals are of type char8_t, hence the cast to char const * where the message is
        // compared.
        char8_t const *message;
    } const kCas[] = {
        {"absent", "absent.txt", u8"Le fichier «\u00a0absent.txt\u00a0» est introuvable."},
        {"dossier", "dossier.txt", u8"«\u00a0dossier.txt\u00a0» est un dossier, pas un fichier."},
        {"binaire", "image.txt", u8"Le fichier «\u00a0image.txt\u00a0» n’est pas un fichier texte."},
        {"trop gros", "gros.txt", u8"Le fichier «\u00a0gros.txt\u00a0» est trop volumineux pour être corrigé."},
        {"illisible", "tube.txt", u8"Le fichier «\u00a0tube.txt\u00a0» ne peut pas être lu."},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TexteurDocumentLocal local(TexteurDocumentLocal::InfosFichier(Chemin(QString::fromUtf8(c.fichier))));
        EXPECT_FALSE(local.EtablisLien(UniChaine(), UniChaine(), 0));
        EXPECT_EQ(Utf8(local.DonneErreurOuverture()), reinterpret_cast<char const *>(c.message));
        // A refused file leaves no document behind, and the calls that follow must cope with that
        // rather than expect one.
        EXPECT_EQ(local.DonneDocument(), nullptr);
        ListeZonesDeTexte zones;
        local.DonneZonesDeTexte(zones, {});
        EXPECT_TRUE(zones.empty());
        // Saving document 0 fails because there is none, while saving all of them succeeds because
        // nothing is waiting: a refused file must not hold up a closing.
        EXPECT_FALSE(local.EnregistreDocument(0));
        EXPECT_TRUE(local.EnregistreTousLesDocuments());
    }
}

TEST_F(AgentDocumentLocal, LesEncodagesDouteuxSontRefusesOuRelusOctetPourOctet)
{
    // Whatever the detection makes of them, a file that opens comes back byte
    // for byte from an unchanged save, and one that does not is refused with
    // a message: never a file damaged by a guess.
    QByteArray utf16SansMarque;
    // Low byte first and no byte order mark: "U" gives 55 00 and "é" gives E9 00. Every character
    // here is below U+0100, so one byte in two is zero.
    for (QChar const c : QStringLiteral(u"Un été à la rivière, des arbres et des canards.\n"))
        utf16SansMarque.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    // The first case has lead bytes with no continuation, and FF and FE, which UTF-8 does not use;
    // the second ends on the lead byte C3; the last loses one byte, leaving half a unit at the
    // end.
    struct Cas {
        char const *nom;
        QByteArray octets;
    } const kCas[] = {
        {"utf-8 invalide", QByteArray("Un caf\xc3 au lait \xff\xfe et un th\xe9 mal encod\xc3\x28s.\n")},
        {"utf-8 tronque", QByteArray("L\xe2\x80\x99\xc3\xa9t\xc3\xa9 est l\xc3")},
        {"utf-16 sans marque", utf16SansMarque},
        {"utf-16 tronque", utf16SansMarque.left(utf16SansMarque.size() - 1)},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QString const fichier = Chemin(QStringLiteral("douteux.txt"));
        ASSERT_TRUE(Ecris(fichier, c.octets));
        TexteurDocumentLocal local(TexteurDocumentLocal::InfosFichier(fichier));
        // Both outcomes are accepted, but a refusal must carry a message and an opening must pass
        // the checks below.
        if (!local.EtablisLien(UniChaine(), UniChaine(), 0)) {
            EXPECT_FALSE(local.DonneErreurOuverture().isEmpty());
            continue;
        }
        ASSERT_NE(local.DonneDocument(), nullptr);
        // UTF-16 taken for an 8-bit encoding would leave a null after each letter: it could be
        // saved back unchanged and still be unreadable to the user.
        EXPECT_FALSE(local.DonneDocument()->DonneTexte().contains(QChar(u'\0')));
        ASSERT_TRUE(local.EnregistreDocument(0));
        EXPECT_EQ(Octets(fichier), c.octets);
    }
}

// ---- Texts in memory ----

TEST_F(AgentDocumentLocal, LesTextesEnMemoireOuvrentUnDocumentSansTitre)
{
    QString grand;
    // 10 << 20 is 10,485,760 UTF-16 units, passed slightly by the last sentence added. Reserving
    // first spares most of the copying while the text grows.
    grand.reserve(10 << 20);
    while (grand.size() < (10 << 20))
        grand += QStringLiteral("Une phrase de plus dans un très long texte. ");
    // The expected text is kept apart from the given one because opening can change it: line ends
    // become "\n" and lone surrogates are replaced, while control characters and tabs stay.
    struct Cas {
        char const *nom;
        QString texte;
        QString attendu;
    } const kCas[] = {
        {"vide", QString(), QString()},
        {"10 Mo", grand, grand},
        {"caracteres de commande", QStringLiteral(u"a\u0001b\u0007c\td\u001be\u007ff"),
         QStringLiteral(u"a\u0001b\u0007c\td\u001be\u007ff")},
        {"retours chariot", QStringLiteral("un\r\ndeux\rtrois"), QStringLiteral("un\ndeux\ntrois")},
        // Half a character is no character: the replacement character stands in.
        {"surrogats isoles", SurrogatsIsoles(), QStringLiteral(u"x\ufffdy\ufffdz")},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TexteurDocumentLocal local(TexteurDocumentLocal::InfosTexte(c.texte));
        ASSERT_TRUE(local.EtablisLien(UniChaine(), UniChaine(), 0));
        EXPECT_TRUE(local.EstSansTitre());
        EXPECT_EQ(Utf8(QString(local.DonneNomDocument())), "Sans titre");
        EXPECT_TRUE(local.DonneCheminDocument().EstVide());
        ListeZonesDeTexte zones;
        local.DonneZonesDeTexte(zones, {});
        // The empty text has its zone too, of length 0, unlike a file refused at opening, which
        // has none.
        ASSERT_EQ(zones.size(), 1u);
        // The length is that of the text after opening: "un\r\ndeux\rtrois" has 14 units and its
        // zone 13, the "\r\n" counting for one.
        EXPECT_EQ(zones[0]->DonneLongueur(), static_cast<uint32_t>(c.attendu.size()));
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of ten million
        // characters.
        EXPECT_TRUE(QString::fromStdU16String(std::u16string(zones[0]->DonneTexte().Prete())) == c.attendu);
        EXPECT_FALSE(local.DocumentEstModifie(0));
    }
}

// An edit carries the text the corrector saw around it: a document changed
// behind the corrector refuses it and keeps its text (it was written at the
// stale place).
TEST_F(AgentDocumentLocal, UnDocumentChangeDerriereLeCorrecteurRefuseLaCorrection)
{
    // The two bounds place the context in the document. "Le chat dort." has 13 characters, so the
    // contexts ending at 14 and 21 both run past its end; the empty context with 0 and 0 asks for
    // no comparison.
    struct Cas {
        char const *nom;
        char16_t const *contexte;
        int debutContexte;
        int finContexte;
        bool accepte;
    } const kCas[] = {
        {"le texte vu", u"Le chat dort.", 0, 13, true},
        {"sans contexte", u"", 0, 0, true},
        {"changé derrière (correctif)", u"Le chien dort.", 0, 14, false},
        {"contexte hors du document", u"Le chat dort. Et plus", 0, 21, false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A new document for each case, so an accepted edit does not change what the next case
        // starts from.
        TexteurDocumentLocal local(TexteurDocumentLocal::InfosTexte(QStringLiteral("Le chat dort.")));
        ASSERT_TRUE(local.EtablisLien(UniChaine(), UniChaine(), 0));
        ListeZonesDeTexte zones;
        local.DonneZonesDeTexte(zones, {});
        ASSERT_EQ(zones.size(), 1u);
        // Characters 3 to 7, the end excluded, are "chat"; the edit gives "Le lion dort.".
        EXPECT_EQ(zones[0]->CorrigeAvecContexte(3, 7, UniChaine(u"lion"), UniChaine(c.contexte), c.debutContexte,
                                                c.finContexte, false),
                  c.accepte);
        EXPECT_EQ(Utf8(local.DonneDocument()->DonneTexte()), c.accepte ? "Le lion dort." : "Le chat dort.");
    }
}

// A new empty page is where the user is about to type: the correction
// starts on it, with no alert, and its document stays editable.
TEST_F(AgentDocumentLocal, UnePageVideDemarreLaCorrectionSansAlerte)
{
    // Must exist before the correction starts, to catch an alert raised during the start itself.
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    Agent(TexteurDocumentLocal::InfosTexte(QString()));
    ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
    // Corrige() is not used here: DemarreCorrection is what is being tested, and it attaches the
    // agent itself.
    ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    EXPECT_TRUE(ctrl->DemarreCorrection(agent.get()));
    EXPECT_TRUE(crochet.Alertes().empty()) << Utf8(crochet.Alertes().empty() ? QString() : crochet.Alertes()[0].message);
    EXPECT_EQ(ctrl->texteur, agent.get());
    EXPECT_TRUE(ctrl->documentModifiable);
}

TEST_F(AgentDocumentLocal, UnDocumentSansTitreDemandeUnNomALEnregistrement)
{
    QString const cible = Chemin(QStringLiteral("nouveau.txt"));
    QStringList proposes;
    // Empty stands for a cancelled dialog. The chooser holds this variable by reference, so each
    // assignment below changes the answer to the next save.
    std::optional<QString> reponse;
    TexteurDocumentLocal::MetsChoixFichierEnregistrement([&](QString const &propose) {
        proposes << propose;
        return reponse;
    });
    Agent(TexteurDocumentLocal::InfosTexte(kTexte));
    Corrige();
    ASSERT_FALSE(HasFatalFailure());
    CorrigeMot(u"arbers");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(agent->DocumentEstModifie(0));
    QString const corrige = agent->DonneDocument()->DonneTexte();

    // Cancelled: nothing written, the text kept, no failure to report.
    EXPECT_FALSE(agent->EnregistreTousLesDocuments());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_TRUE(agent->DonneEchecsEnregistrement().isEmpty());
    EXPECT_TRUE(agent->EstSansTitre());
    EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(corrige));

    // A folder that does not exist: the write fails, the document stays untitled.
    reponse = Chemin(QStringLiteral("absent/nouveau.txt"));
    EXPECT_FALSE(agent->EnregistreTousLesDocuments());
    EXPECT_EQ(agent->DonneEchecsEnregistrement().size(), 1);
    EXPECT_TRUE(agent->EstSansTitre());
    EXPECT_TRUE(agent->DocumentEstModifie(0));

    reponse = cible;
    ASSERT_TRUE(agent->EnregistreTousLesDocuments());
    // value(0) gives an empty string if the chooser was not called, where an index would be out of
    // range. The proposal is the document's name with ".txt" added.
    EXPECT_EQ(proposes.value(0).toStdString(), "Sans titre.txt");
    // A text that comes from memory has no encoding of its own to keep, and is written in UTF-8
    // with "\n".
    EXPECT_EQ(Octets(cible), corrige.toUtf8());
    EXPECT_FALSE(agent->EstSansTitre());
    EXPECT_EQ(Utf8(QString(agent->DonneNomDocument())), "nouveau.txt");
    EXPECT_EQ(QString(agent->DonneCheminDocument()), cible);
    EXPECT_FALSE(agent->DocumentEstModifie(0));
    // The next save goes to that file without asking.
    proposes.clear();
    // An edit without context, replacing "Les", so that there is something to save again.
    ASSERT_TRUE(agent->DonneZone()->CorrigeAvecContexte(0, 3, UniChaine(u"Des"), UniChaine(), 0, 0, false));
    ASSERT_TRUE(agent->EnregistreTousLesDocuments());
    EXPECT_TRUE(proposes.isEmpty());
    // "Des" and "arbres" together show that the second save wrote the new edit on top of the first
    // correction.
    EXPECT_TRUE(Octets(cible).startsWith("Des arbres"));
}

TEST_F(AgentDocumentLocal, FermerUnSansTitreEtAnnulerLeDialogueGardeLeDocumentSansAlerte)
{
    TexteurDocumentLocal::MetsChoixFichierEnregistrement([](QString const &) { return std::optional<QString>(); });
    Agent(TexteurDocumentLocal::InfosTexte(kTexte));
    Corrige();
    ASSERT_FALSE(HasFatalFailure());
    CorrigeMot(u"arbers");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(agent->DonneNbDocuments(), 1);
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    // Starts empty so that a callback that did not come is told apart from one that answered
    // false.
    std::optional<bool> suite;
    ctrl->PeutFermerEnsembleDocuments(agent->DonneNbDocuments(), false, agent->DonneResumeDocuments(), true,
                                      [&](bool continuer) { suite = continuer; });
    // The decision comes through the callback, not a return value, so the events are run before it
    // is read.
    TourneEvenements();
    ASSERT_TRUE(suite.has_value());
    EXPECT_FALSE(*suite);
    // The closing question only: a cancelled dialog is no failure.
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_NE(crochet.Alertes()[0].message.indexOf(QStringLiteral("Sans titre")), -1)
        << Utf8(crochet.Alertes()[0].message);
    // The recording window keeps the calls it receives: no "Ferme" among them means that it was
    // not asked to close.
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("Ferme")));
    EXPECT_TRUE(agent->DocumentEstModifie(0));
}

// ---- Saves that fail while the document is open ----

TEST_F(AgentDocumentLocal, UnEnregistrementQuiEchoueGardeLeTexteEtLeDit)
{
    struct Cas {
        char const *nom;
        // Applied after the correction and before the save, so the document was opened normally
        // and the trouble is met at the write.
        std::function<void(QString const &fichier)> derange;
        bool echoue;
    } const kCas[] = {
        // The file alone removed: written again where it was, nothing lost.
        {"fichier supprime", [](QString const &f) { QFile::remove(f); }, false},
        {"dossier supprime", [](QString const &f) { QDir(QFileInfo(f).path()).removeRecursively(); }, true},
        {"lecture seule", [](QString const &f) { QFile(f).setPermissions(QFile::ReadOwner); }, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Permissions do not stop root, so the save would succeed and the expected failure would
        // not come.
        if (std::string(c.nom) == "lecture seule" && ::geteuid() == 0) {
            std::cout << "[ note ] read-only case left out: root writes read-only files\n";
            continue;
        }
        // Made on each pass, because the case of the deleted folder takes "sous" away with its
        // file.
        QDir(dossier.path()).mkpath(QStringLiteral("sous"));
        QString const fichier = Chemin(QStringLiteral("sous/lettre.txt"));
        ASSERT_TRUE(Ecris(fichier, kTexte.toUtf8()));
        Agent(TexteurDocumentLocal::InfosFichier(fichier));
        Corrige();
        ASSERT_FALSE(HasFatalFailure());
        CorrigeMot(u"arbers");
        ASSERT_FALSE(HasFatalFailure());
        QString const corrige = agent->DonneDocument()->DonneTexte();
        c.derange(fichier);

        // The closing question answered "Enregistrer", as the user would.
        CrochetAlertes crochet([](AlerteInterceptee const &a) {
            // Two different alerts can come: the closing question offers kBoutonMaison1 and gets
            // it, the failure message does not and gets OK. One fixed button would not suit both.
            return CrochetAlertes::Reponse{a.masque & DDialogue::kBoutonMaison1 ? DDialogue::kBoutonMaison1
                                                                                : DDialogue::kBoutonOk,
                                           false};
        });
        std::optional<bool> suite;
        ctrl->PeutFermerEnsembleDocuments(agent->DonneNbDocuments(), false, agent->DonneResumeDocuments(), false,
                                          [&](bool continuer) { suite = continuer; });
        TourneEvenements();
        ASSERT_TRUE(suite.has_value());
        // A failed save must stop the closing, otherwise the only copy of the corrected text would
        // go with the window.
        EXPECT_EQ(*suite, !c.echoue);
        EXPECT_EQ(Utf8(agent->DonneDocument()->DonneTexte()), Utf8(corrige));
        if (c.echoue) {
            // In this order: the closing question, then the failure, whose explanation must name
            // the file so that the user knows which one was not saved.
            ASSERT_EQ(crochet.Alertes().size(), 2u);
            EXPECT_EQ(Utf8(crochet.Alertes()[1].message), "Certains documents n’ont pas pu être enregistrés.");
            EXPECT_NE(crochet.Alertes()[1].explication.indexOf(QStringLiteral("lettre.txt")), -1)
                << Utf8(crochet.Alertes()[1].explication);
            EXPECT_TRUE(agent->DocumentEstModifie(0));
        } else {
            EXPECT_EQ(crochet.Alertes().size(), 1u);
            // For the deleted file this shows it was created again at the same path, with the
            // correction in it.
            EXPECT_EQ(Octets(fichier), corrige.toUtf8());
        }
        // The same order as in TearDown, needed on each pass: the next call to Agent() destroys
        // the agent held, which no controller may still be using.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        agent.reset();
        // Gives back the write permission taken by the read-only case. The result is ignored,
        // since the file no longer exists after the case of the deleted folder.
        QFile(fichier).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace
