// The personal documents over the real engine: a personal dictionary and an
// alert-rule list written by the engine in a temporary folder, handled
// through their documents (network test, blocking messages, entries, moves
// and renames with their companion files, the refusals that must leave the
// user's files where they were), and the comparisons of dictionary entries.

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/personal-documents/ComparaisonMots.h"
#include "Quorvel/personal-documents/DocumentDicoAlerte.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesDocuments.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Gives gtest a std::string, so that engine strings compare with plain literals and show up
// readable in failure messages.
std::string U8(UniChaine const &t) { return to_string(t); }

// QString::toStdString always produces UTF-8, so the encoding named here has to be UTF-8 too, or
// an accented path would reach the engine garbled.
UniChemin Chemin(QString const &chemin) { return UniChemin(UniChaine(chemin.toStdString(), UniChaine::kCodageUTF8)); }

bool Existe(QString const &chemin) { return QFileInfo::exists(chemin); }

// Replaces the whole file with exactly these bytes. Binary mode keeps the size equal to the
// string's length, which the move tests rely on: "autre" must still measure 5 and "{}" must still
// measure 2 after a refused move.
void Ecris(QString const &chemin, std::string const &octets)
{
    // The stream is a temporary, closed at the end of this statement, so the bytes have left its
    // buffer before the caller's next step reads or moves the file.
    std::ofstream(chemin.toStdString(), std::ios::binary | std::ios::trunc) << octets;
}

// A dictionary document whose write test the test decides, for the read-only
// rows a process running as root cannot make with file modes.
class DicoPersoSousEssai : public DocumentDicoPerso {
public:
    using DocumentDicoPerso::DocumentDicoPerso;
    // Public so that a test can switch it after construction; it belongs to the document alone and
    // touches nothing in the engine.
    bool refuseEcriture = false;

protected:
    bool PeutEcrire(UniChemin const &fichier) const override
    {
        // The flag can only add a refusal. While it is false the real write test decides, so a
        // file that truly cannot be written is still refused.
        return !refuseEcriture && DocumentDicoPerso::PeutEcrire(fichier);
    }
};

// Gives each test a fresh folder holding one dictionary, essais.atq, registered in the engine
// under ident. The engine context is borrowed, not owned, so whatever a test registers or changes
// there has to be undone in TearDown.
class Documents : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        UniChaine message;
        // Fills ident, which the tests and TearDown use from then on to reach the dictionary.
        // Creating it with its archive also puts essais.xml beside essais.atq, the companion that
        // the move and rename tests expect to find.
        ASSERT_TRUE(Ctrl().AjouteNouveauDicoPerso(Chemin(Dans("essais.atq")), UniChaine(u"Essais"), &ident, &message,
                                                  true, CtrlDicoPerso::CreationAvecArchive))
            << U8(message);
        // Kept so that TearDown can put back the network records that some tests replace with
        // their own.
        reseauAvant = contexte->DonnePrefsPrivees().DonneDicosPersoReseau();
    }
    // Runs before the members are destroyed, so the folder and its files still exist while the
    // engine lets go of the dictionary and the lists.
    void TearDown() override
    {
        // The records live in the engine's preferences, not in the fixture. Left there, they would
        // still name files of a folder that is about to disappear.
        contexte->DonnePrefsPrivees().MetsDicosPersoReseau(reseauAvant);
        for (nbk::ChaineN const &id : {ident})
            Ctrl().SupprimeDico(id, false);
        // Lists are removed by identifier rather than by path, so one that a test has moved or
        // renamed is still found: the identifier stays the same across a move.
        for (nbk::ChaineN const &id : listes)
            contexte->DonneAlertesPerso().SupprimeDico(id);
    }
    CtrlDicoPerso &Ctrl() { return contexte->DonneCtrlDicoPerso(); }
    QString Dans(char const *nom) const { return dossier.filePath(QString::fromUtf8(nom)); }

    // A rule list of the engine, its file in the folder.
    std::shared_ptr<DicoAlertesPerso> NouvelleListe(char const *nom)
    {
        // Every list gets the same name, "Règles", whatever its file is called. Two lists in one
        // test therefore differ by file and identifier, not by name.
        DicoPrefUtilisateur record(*contexte, Chemin(Dans(nom)));
        record.estListeAlertes = true;
        record.estDicoPerso = false;
        record.nom = UniChaine(u"Règles");
        UniChaine erreur;
        std::shared_ptr<DicoAlertesPerso> liste = contexte->DonneAlertesPerso().AjouteDico(record, erreur, true, true);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed creation is
        // only recorded here and null is returned. Callers must check the pointer themselves
        // before using it.
        EXPECT_TRUE(liste) << U8(erreur);
        // Only a list that was really created is noted for TearDown; a null one has no identifier
        // to ask for.
        if (liste)
            listes.push_back(liste->DonneIdentifiant());
        return liste;
    }

    // A French word the module accepts, saved through the document.
    unsigned int EnregistreMot(DocumentDicoPerso &document, char16_t const *forme)
    {
        // Language 2 is used both for the new word and for the list of categories below; the two
        // must agree, or the categories tried would belong to another language.
        std::unique_ptr<MotModifiable> mot = document.NouveauMot(2, UniChaine(forme));
        // NouveauMot returns the base type, while the category and the definition are set through
        // the dictionary entry type. The cast does not take ownership: mot still holds the word.
        auto *dico = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        EXPECT_NE(dico, nullptr);
        if (dico == nullptr)
            return 0;
        // Takes the first category, in the order of the list, with which the module finds the word
        // valid. If none is accepted, the word keeps the category it came with and the save below
        // gives the verdict.
        for (unsigned int categ : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            // Each try works on a fresh copy, so a rejected category leaves no trace on the word
            // that will be saved.
            MotModifiableDicoPerso essai(*dico);
            essai.MetsCateg(categ);
            std::vector<UniChaine> problemes;
            if (essai.EstValide(problemes)) {
                dico->MetsCateg(categ);
                break;
            }
        }
        dico->MetsDefinitionSaisie(eLangue::Francais, UniChaine(u"Mot d’essai."));
        UniChaine erreur;
        EXPECT_TRUE(document.EnregistreMot(*dico, &erreur)) << U8(erreur);
        // Saving updates the entry passed in: it stops being new and carries the number returned
        // below, by which tests find the word again.
        EXPECT_FALSE(dico->EstNouveau());
        return dico->DonneIdEntier();
    }

    // Borrowed from MoteurCorrecteur; the fixture never deletes it.
    ContextePerso *contexte = nullptr;
    // Deleted with its contents when the fixture object is destroyed, which comes after TearDown.
    QTemporaryDir dossier;
    nbk::ChaineN ident;
    // Identifiers of the lists made by NouvelleListe, kept for TearDown.
    std::vector<nbk::ChaineN> listes;
    std::vector<InfoDicoReseau> reseauAvant;
};

// Builds one network record for a file. The tests below show the effect of etat: with 1 the user
// may deactivate the dictionary, with 2 its activation is imposed.
InfoDicoReseau Reseau(UniChemin const &chemin, bool lectureSeule, int32_t etat)
{
    InfoDicoReseau info;
    info.chemin = chemin;
    info.lectureSeule = lectureSeule;
    info.etat = etat;
    info.type = 1;
    return info;
}

TEST_F(Documents, ADictionaryDocumentNamesItsEngineDictionary)
{
    // Only the identifier is given; name, path and state have to come from what the engine holds
    // for it.
    DocumentDicoPerso const document(contexte, ident);
    EXPECT_EQ(document.DonneType(), 1);
    EXPECT_EQ(document.DonneIdentifiant(), ident);
    EXPECT_EQ(QString(document.DonneChemin()), QDir::cleanPath(Dans("essais.atq")));
    EXPECT_EQ(U8(document.DonneNom()), "Essais");
    EXPECT_EQ(document.DonneOrigine(), DocumentPersonnel::kOriginePersonnelle);
    EXPECT_TRUE(document.EstPersonnel());
    EXPECT_FALSE(document.EstEnLectureSeule());
    EXPECT_TRUE(document.EstActif());
    EXPECT_TRUE(document.DonneMessagesBlocage().empty());
    EXPECT_FALSE(document.EstDansDossierNuvaris());
    EXPECT_TRUE(document.DonneGuid().EstVide());
    EXPECT_FALSE(document.DonneDocumentNuvaris());
    EXPECT_EQ(QString(document.DonnePreferences().chemin), QString(document.DonneChemin()));
}

TEST_F(Documents, TheNetworkTestTakesTheFirstExactRecord)
{
    // Records are matched on the exact path, so the test writes it with normalised separators;
    // otherwise a mere difference in separators could hide the match.
    UniChemin const chemin = Ctrl().CheminPourIdentDico(ident).NormaliseSeparateurs();
    // The same path in capitals. It differs from the real one by case alone, and must not count as
    // a match even so.
    UniChemin const casse(UniChaine(QString(chemin).toUpper()));
    struct Cas {
        char const *nom;
        std::vector<InfoDicoReseau> reseau;
        int32_t origine;
        bool lectureSeule;
        bool desactivable;
    };
    // In the fourth row both records name the same file. The first says writable with state 1, the
    // second read-only with state 2; the expected result, writable and deactivatable, comes wholly
    // from the first.
    std::vector<Cas> const cas = {
        {"none", {}, DocumentPersonnel::kOriginePersonnelle, false, true},
        {"only up to case", {Reseau(casse, true, 1)}, DocumentPersonnel::kOriginePersonnelle, false, true},
        {"read-only record", {Reseau(chemin, true, 1)}, DocumentPersonnel::kOrigineReseau, true, true},
        {"first of two decides", {Reseau(chemin, false, 1), Reseau(chemin, true, 2)},
         DocumentPersonnel::kOrigineReseau, false, true},
        {"imposed activation", {Reseau(chemin, false, 2)}, DocumentPersonnel::kOrigineReseau, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        contexte->DonnePrefsPrivees().MetsDicosPersoReseau(c.reseau);
        // Built after the records are set, because a document settles its origin when it is
        // constructed; one built earlier would not see this row's records.
        DocumentDicoPerso document(contexte, ident);
        EXPECT_EQ(document.DonneOrigine(), c.origine);
        EXPECT_EQ(document.EstEnLectureSeule(), c.lectureSeule);
        EXPECT_EQ(document.EstDesactivable(), c.desactivable);
        EXPECT_EQ(document.EstPersonnel(), c.origine == DocumentPersonnel::kOriginePersonnelle);
        // An imposed network document is active even when the engine says not.
        Ctrl().MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif, false);
        // The engine's attribute is off at this point, so only a document that cannot be
        // deactivated still answers active. That is the last row alone.
        EXPECT_EQ(document.EstActif(), !c.desactivable);
        // Both attributes belong to the engine's dictionary, which all rows share, so they are put
        // back for the next row to start from the same state.
        Ctrl().MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif, true);
        Ctrl().MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, false);
    }
}

TEST_F(Documents, CopyKeepsTheOriginAndBlockingMessagesComeReadOnlyFirst)
{
    contexte->DonnePrefsPrivees().MetsDicosPersoReseau(
        {Reseau(Ctrl().CheminPourIdentDico(ident).NormaliseSeparateurs(), false, 1)});
    // Built while the record is present, then the records are emptied. It keeps its network origin
    // all the same, which leaves two documents on one dictionary with different origins.
    DocumentDicoPerso const reseau(contexte, ident);
    contexte->DonnePrefsPrivees().MetsDicosPersoReseau({});
    DocumentDicoPerso personnel(contexte, ident);
    ASSERT_EQ(reseau.DonneOrigine(), DocumentPersonnel::kOrigineReseau);
    // The copy carries the path over but leaves the origin of the receiving document alone.
    personnel.Copie(reseau);
    EXPECT_EQ(personnel.DonneOrigine(), DocumentPersonnel::kOriginePersonnelle);
    EXPECT_EQ(QString(personnel.DonneChemin()), QString(reseau.DonneChemin()));

    // Read-only is set on the document and deactivation through the engine; the messages must
    // reflect both, whichever way each was set.
    personnel.MetsLectureSeule(true);
    Ctrl().MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif, false);
    std::vector<DAlerteInfo> const messages = personnel.DonneMessagesBlocage();
    // Fatal on purpose: the lines below index both messages and would read past the end of a
    // shorter list.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(U8(messages[0].DonneMessage()), textes_documents::kMotNonModifiable);
    EXPECT_EQ(U8(messages[0].DonneExplication()), textes_documents::kDicoLectureSeule);
    EXPECT_EQ(U8(messages[1].DonneMessage()), textes_documents::kDicoDesactive);
    EXPECT_EQ(U8(messages[1].DonneExplication()), textes_documents::kMotIgnore);
    EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kAvertissement);

    // The write test's answer makes a new document read-only.
    Ctrl().MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif, true);
    personnel.MetsLectureSeule(false);
    EXPECT_FALSE(personnel.EstEnLectureSeule());
}

TEST_F(Documents, WordsOfADictionaryDocument)
{
    DocumentDicoPerso document(contexte, ident);
    EXPECT_TRUE(document.DonneMotsModifiables().empty());
    EXPECT_EQ(document.DonneNombreDeMots(), 0);
    std::vector<unsigned int> numeros;
    for (char16_t const *forme : {u"quorvelisme", u"brenmarade", u"nuvarisette"})
        numeros.push_back(EnregistreMot(document, forme));
    EXPECT_EQ(document.DonneNombreDeMots(), 3);
    DocumentPersonnelMots::MotsModifiables const mots = document.DonneMotsModifiables();
    ASSERT_EQ(mots.size(), 3u);
    std::vector<unsigned int> lus;
    for (auto const &mot : mots)
        lus.push_back(mot->DonneIdEntier());
    // The order in which the words come back is not part of what is tested, so both lists of
    // numbers are sorted before they are compared.
    std::sort(lus.begin(), lus.end());
    std::vector<unsigned int> attendus = numeros;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(lus, attendus);
    ASSERT_TRUE(document.DonneMotModifiable(numeros[0]));
    EXPECT_EQ(U8(T(document.DonneMotModifiable(numeros[0])->DonneForme())), "quorvelisme");
    EXPECT_FALSE(document.DonneMotModifiable(999999));

    // A number no word has is already gone; a word is removed.
    UniChaine erreur;
    EXPECT_TRUE(document.SupprimeMot(999999, &erreur));
    EXPECT_TRUE(document.SupprimeMot(numeros[1], &erreur)) << U8(erreur);
    EXPECT_EQ(document.DonneNombreDeMots(), 2);
    EXPECT_FALSE(document.DonneMotModifiable(numeros[1]));

    // The company that is already there changes nothing.
    document.MetsCompagnie(UniChaine(u"Brenmar"));
    EXPECT_EQ(U8(document.DonneCompagnie()), "Brenmar");
    document.MetsCompagnie(UniChaine(u"Brenmar"));
    EXPECT_EQ(U8(document.DonneCompagnie()), "Brenmar");

    // The corrector's words: the given list is freed even when none is made.
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> vide;
    EXPECT_TRUE(document.NouveauxMots(std::move(vide)).empty());
}

TEST_F(Documents, TheEntriesOfManyWordsAreBuiltInParallel)
{
    // Enough words for every worker of the queue to build entries at once.
    DocumentDicoPerso document(contexte, ident);
    std::set<unsigned int> numeros;
    {
        // The batch lasts as long as this object. The inner braces end it before the words are
        // read back below.
        std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = document.DonneStOperationEnBlocSurMots();
        for (int i = 0; i < 300; ++i) {
            std::u16string forme = u"quorvelismus";
            // Writes i in base 26 as letters, lowest digit first: 0 adds nothing, 1 adds "b", 26
            // adds "ab", 299 adds "nl". The last letter added is never "a", so no two values of i
            // give the same form.
            for (int n = i; n > 0; n /= 26)
                forme += static_cast<char16_t>(u'a' + n % 26);
            numeros.insert(EnregistreMot(document, forme.c_str()));
        }
    }
    // The numbers are kept in a set, so a number given twice, or several failed saves returning 0,
    // would bring the size under 300.
    ASSERT_EQ(numeros.size(), 300u);
    // Repeated because a fault between parallel workers may not show on the first pass.
    for (int tour = 0; tour < 3; ++tour) {
        DocumentPersonnelMots::MotsModifiables const mots = document.DonneMotsModifiables();
        std::set<unsigned int> lus;
        for (auto const &mot : mots) {
            ASSERT_TRUE(mot);
            lus.insert(mot->DonneIdEntier());
            EXPECT_EQ(mot->DonneIdentDico(), ident);
        }
        EXPECT_EQ(lus, numeros);
    }
}

TEST_F(Documents, MovingADictionaryCarriesItsCompanion)
{
    QString const atq = Dans("essais.atq");
    QString const xml = Dans("essais.xml");
    ASSERT_TRUE(Existe(atq));
    ASSERT_TRUE(Existe(xml));
    DocumentDicoPerso document(contexte, ident);
    // Saved before the moves, so that the check after the successful one can tell that the
    // contents followed the file and not just its name.
    unsigned int const numero = EnregistreMot(document, u"quorvelisme");

    // Onto an existing file: refused, both files stay.
    Ecris(Dans("occupe.atq"), "autre");
    UniChaine erreur;
    EXPECT_FALSE(document.DeplaceVers(Chemin(Dans("occupe.atq")), &erreur));
    EXPECT_TRUE(Existe(atq));
    EXPECT_TRUE(Existe(xml));
    // Five bytes is the size of "autre": the refused move has not overwritten the file that was in
    // the way.
    EXPECT_EQ(QFile(Dans("occupe.atq")).size(), 5);

    // Onto a free name: both move and the engine holds it there.
    ASSERT_TRUE(document.DeplaceVers(Chemin(Dans("deplace.atq")), &erreur)) << U8(erreur);
    EXPECT_FALSE(Existe(atq));
    EXPECT_FALSE(Existe(xml));
    EXPECT_TRUE(Existe(Dans("deplace.atq")));
    EXPECT_TRUE(Existe(Dans("deplace.xml")));
    // The identifier is unchanged by the move; only the path the engine holds for it differs.
    EXPECT_EQ(QString(Ctrl().CheminPourIdentDico(ident)), QDir::cleanPath(Dans("deplace.atq")));
    EXPECT_TRUE(Ctrl().DonneMotSiExiste(ident, numero));

    // Only the companion left at the old place: the engine takes the
    // dictionary back from it at the new place.
    QFile::remove(Dans("deplace.atq"));
    // Sets the document's path to deplace.atq, whose file has just been removed, so the move
    // starts from a place where only deplace.xml remains.
    document.MetsChemin(Chemin(Dans("deplace.atq")));
    ASSERT_TRUE(document.DeplaceVers(Chemin(Dans("repris.atq")), &erreur)) << U8(erreur);
    EXPECT_TRUE(Existe(Dans("repris.atq")));
    EXPECT_FALSE(Existe(Dans("deplace.xml")));
    EXPECT_EQ(QString(Ctrl().CheminPourIdentDico(ident)), QDir::cleanPath(Dans("repris.atq")));
}

TEST_F(Documents, AMoveTheEngineRefusesPutsTheFilesBack)
{
    // The dictionary's file is gone and its companion is no archive the
    // engine can read: the addition at the new place fails, so the move must
    // not be reported done, and the companion goes back where it was.
    DocumentDicoPerso document(contexte, ident);
    QFile::remove(Dans("essais.atq"));
    // The tag is never closed, so this cannot be read as XML.
    Ecris(Dans("essais.xml"), "<pas une archive");
    UniChaine erreur;
    EXPECT_FALSE(document.DeplaceVers(Chemin(Dans("ailleurs.atq")), &erreur));
    EXPECT_TRUE(Existe(Dans("essais.xml")));
    EXPECT_FALSE(Existe(Dans("ailleurs.xml")));
    EXPECT_FALSE(Existe(Dans("ailleurs.atq")));
}

TEST_F(Documents, RenamingADictionaryStaysInItsFolder)
{
    DicoPersoSousEssai document(contexte, ident);
    UniChaine erreur;
    // Blank names are refused.
    for (char16_t const *nom : {u"", u"   "}) {
        // Names the blank text in failure messages; a name made only of spaces counts as blank
        // just like the empty one.
        SCOPED_TRACE(U8(UniChaine(nom)));
        EXPECT_FALSE(document.Renomme(UniChaine(nom), &erreur));
        EXPECT_TRUE(Existe(Dans("essais.atq")));
    }
    ASSERT_TRUE(document.Renomme(UniChaine(u"Mon lexique"), &erreur)) << U8(erreur);
    EXPECT_EQ(U8(document.DonneNom()), "Mon lexique");
    // The file takes the new name and keeps its extension, and the companion follows under the
    // same base name.
    EXPECT_EQ(QString(document.DonneChemin()), QDir::cleanPath(Dans("Mon lexique.atq")));
    EXPECT_TRUE(Existe(Dans("Mon lexique.xml")));
    // The same name again: the file stays where it is.
    ASSERT_TRUE(document.Renomme(UniChaine(u"Mon lexique"), &erreur)) << U8(erreur);
    EXPECT_EQ(QString(document.DonneChemin()), QDir::cleanPath(Dans("Mon lexique.atq")));

    // Names that cannot be a file name here fall back on a name of the folder.
    std::u16string const long10000(10000, u'n');
    // texte is a string object and not a pointer, because one of the names contains a NUL and its
    // length has to be carried along.
    struct Cas {
        char const *nom;
        std::u16string texte;
    };
    // The length 3 given for the NUL case is needed: built from the pointer alone, the string
    // would stop at the NUL and the test would only try "a". The longest name goes far beyond what
    // common file systems accept for one file.
    std::vector<Cas> const cas = {
        {"separator", u"sous/dossier"}, {"parent", u".."}, {"newline", u"deux\nlignes"},
        {"nul", std::u16string(u"a\0b", 3)}, {"10,000 characters", long10000},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Read again on each turn, since a rename that succeeded in an earlier case has already
        // changed the path.
        UniChemin const avant = document.DonneChemin();
        // Both outcomes are allowed. A rename that succeeds must give an .atq file, one that is
        // refused must leave the path as it was, and in either case the file exists directly in
        // the test's folder.
        bool const reussi = document.Renomme(UniChaine(c.texte), &erreur);
        QFileInfo const apres(QString(document.DonneChemin()));
        // absolutePath is the folder that contains the file, so a name such as "sous/dossier" or
        // ".." taken literally would show up here as another folder.
        EXPECT_EQ(apres.absolutePath(), QDir(dossier.path()).absolutePath());
        EXPECT_TRUE(apres.exists());
        if (reussi)
            EXPECT_EQ(apres.suffix(), QStringLiteral("atq"));
        else
            EXPECT_EQ(QString(document.DonneChemin()), QString(avant));
    }
    // Nothing was created outside the folder.
    EXPECT_FALSE(QDir(dossier.filePath(QStringLiteral("sous"))).exists());
}

TEST_F(Documents, ARuleListDocument)
{
    std::shared_ptr<DicoAlertesPerso> const liste = NouvelleListe("regles.aprs");
    ASSERT_TRUE(liste);
    DocumentDicoAlerte document(contexte, liste->DonneIdentifiant());
    EXPECT_EQ(document.DonneType(), 2);
    EXPECT_EQ(U8(document.DonneNom()), "Règles");
    EXPECT_EQ(QString(document.DonneChemin()), QString(liste->DonneChemin()));
    EXPECT_FALSE(document.EstEnLectureSeule());
    EXPECT_TRUE(document.EstActif());
    EXPECT_EQ(document.DonneNombreDeMots(), 0);
    // Number 1 stands for no rule.
    EXPECT_FALSE(document.DonneMotModifiable(1));
    EXPECT_FALSE(document.CreeMotModifiable(1, 1));
    // Nothing to write still writes the list.
    EXPECT_TRUE(document.EnregistreMots({}));

    // A rule made by NouveauMot is not in the list yet; it is counted, and has its final number,
    // only once EnregistreMot has stored it.
    std::unique_ptr<MotModifiable> regle = document.NouveauMot(2, UniChaine(u"quorvelisme"));
    ASSERT_TRUE(regle);
    UniChaine erreur;
    ASSERT_TRUE(document.EnregistreMot(*regle, &erreur)) << U8(erreur);
    unsigned int const numero = regle->DonneIdEntier();
    // 1 is kept for "no rule", so a stored rule must never receive it.
    EXPECT_NE(numero, 1u);
    EXPECT_EQ(document.DonneNombreDeMots(), 1);
    ASSERT_EQ(document.DonneMotsModifiables().size(), 1u);
    ASSERT_TRUE(document.DonneMotModifiableDicoAlerte(numero));
    // Unlike a dictionary document, which reports success for a number no word has, a rule list
    // reports failure.
    EXPECT_FALSE(document.SupprimeMot(987654, &erreur));

    // A copy into another list.
    std::shared_ptr<DicoAlertesPerso> const autre = NouvelleListe("autres.aprs");
    ASSERT_TRUE(autre);
    // The duplicate is stored in the target list by the call itself, with no separate save, and it
    // carries the identifier of that list rather than of its source.
    std::unique_ptr<MotModifiable> const copie = document.DupliqueMot(numero, autre->DonneIdentifiant(), &erreur);
    ASSERT_TRUE(copie);
    EXPECT_EQ(autre->DonneAlertes().size(), 1u);
    EXPECT_EQ(copie->DonneIdentDico(), autre->DonneIdentifiant());

    // Read-only and deactivated: both messages, read-only first.
    document.MetsLectureSeule(true);
    document.MetsActif(false);
    std::vector<DAlerteInfo> const messages = document.DonneMessagesBlocage();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(U8(messages[0].DonneMessage()), textes_documents::kRegleNonModifiable);
    EXPECT_EQ(U8(messages[1].DonneMessage()), textes_documents::kListeDesactivee);
    // Both states are undone first, so that the removal below runs on a writable, active list.
    document.MetsLectureSeule(false);
    document.MetsActif(true);

    EXPECT_TRUE(document.SupprimeMot(numero, &erreur));
    EXPECT_EQ(document.DonneNombreDeMots(), 0);
}

TEST_F(Documents, RulesStoredInsideABatchAreReportedStoredAndWrittenAtItsEnd)
{
    std::shared_ptr<DicoAlertesPerso> const liste = NouvelleListe("bloc.aprs");
    ASSERT_TRUE(liste);
    DocumentDicoAlerte document(contexte, liste->DonneIdentifiant());
    QString const fichier = QString(liste->DonneChemin());
    // Opens the file again on each call, so it shows what is on disk at that moment and not what
    // the engine holds in memory.
    auto const contenu = [&] {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    std::unique_ptr<MotModifiable> const seule = document.NouveauMot(2, UniChaine(u"quorvelade"));
    std::unique_ptr<MotModifiable> const premiere = document.NouveauMot(2, UniChaine(u"brenmarisme"));
    std::unique_ptr<MotModifiable> const seconde = document.NouveauMot(2, UniChaine(u"nuvarissage"));
    // A rule with an empty trigger, which the list must refuse to store; it provides the real
    // failure inside the batch.
    std::unique_ptr<MotModifiable> const sansDeclencheur = document.NouveauMot(2, UniChaine());
    ASSERT_TRUE(seule && premiere && seconde && sansDeclencheur);
    {
        // The file is written when this object is destroyed at the closing brace, so the final
        // reading of the file has to stay outside the block.
        std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = document.DonneStOperationEnBlocSurMots();
        UniChaine erreur;
        // Stored, though the file waits for the batch's end.
        EXPECT_TRUE(document.EnregistreMot(*seule, &erreur)) << U8(erreur);
        EXPECT_TRUE(document.EnregistreMots({premiere.get(), seconde.get()}));
        EXPECT_FALSE(contenu().contains(u"nuvarissage"));
        // A real failure inside the batch is still one.
        EXPECT_FALSE(document.EnregistreMot(*sansDeclencheur, &erreur));
        // One bad rule makes the whole call report failure, even though the other rule is valid
        // and already stored.
        EXPECT_FALSE(document.EnregistreMots({premiere.get(), sansDeclencheur.get()}));
        // Three rules: seule, premiere and seconde. Passing premiere a second time has not added a
        // duplicate, and the refused rule is not counted.
        EXPECT_EQ(document.DonneNombreDeMots(), 3);
    }
    QString const ecrit = contenu();
    for (char16_t const *forme : {u"quorvelade", u"brenmarisme", u"nuvarissage"})
        EXPECT_TRUE(ecrit.contains(QString::fromUtf16(forme))) << QString::fromUtf16(forme).toStdString();
}

TEST_F(Documents, MovingAndRenamingARuleList)
{
    std::shared_ptr<DicoAlertesPerso> const liste = NouvelleListe("regles.aprs");
    ASSERT_TRUE(liste);
    // Taken before the rename, to check afterwards that the list keeps its identity at its new
    // place.
    nbk::ChaineN const identListe = liste->DonneIdentifiant();
    DocumentDicoAlerte document(contexte, identListe);
    UniChaine erreur;

    Ecris(Dans("occupe.aprs"), "{}");
    EXPECT_FALSE(document.DeplaceVers(Chemin(Dans("occupe.aprs")), &erreur));
    EXPECT_TRUE(Existe(Dans("regles.aprs")));
    EXPECT_EQ(QFile(Dans("occupe.aprs")).size(), 2);

    // Deactivated before the rename, so that a list added again at its new path with a default
    // active state would be noticed.
    document.MetsActif(false);
    ASSERT_TRUE(document.Renomme(UniChaine(u"Mes listes"), &erreur)) << U8(erreur);
    EXPECT_EQ(U8(document.DonneNom()), "Mes listes");
    EXPECT_EQ(QString(document.DonneChemin()), QDir::cleanPath(Dans("Mes listes.aprs")));
    EXPECT_FALSE(Existe(Dans("regles.aprs")));
    ASSERT_TRUE(document.DonneListe());
    EXPECT_EQ(document.DonneIdentifiant(), identListe);
    // The noted activation follows the list to its new place.
    EXPECT_FALSE(document.EstActif());
    // Asks the engine and not the document, since the two could disagree if only the document had
    // noted the new path.
    EXPECT_EQ(QString(contexte->DonneAlertesPerso().DonneDico(identListe)->DonneChemin()),
              QDir::cleanPath(Dans("Mes listes.aprs")));
}

TEST_F(Documents, ARuleListMoveTheEngineRefusesPutsTheFileBack)
{
    std::shared_ptr<DicoAlertesPerso> const liste = NouvelleListe("regles.aprs");
    ASSERT_TRUE(liste);
    DocumentDicoAlerte document(contexte, liste->DonneIdentifiant());
    // Another program damaged the file: the engine cannot take it at its new
    // place, so the file returns where the user had it.
    Ecris(Dans("regles.aprs"), "{\"Version\":100,\"Alertes\":");
    UniChaine erreur;
    // The JSON breaks off right after the "Alertes" key, so it cannot be parsed. The move must
    // report failure and leave no file under the new name.
    EXPECT_FALSE(document.DeplaceVers(Chemin(Dans("ailleurs.aprs")), &erreur));
    EXPECT_TRUE(Existe(Dans("regles.aprs")));
    EXPECT_FALSE(Existe(Dans("ailleurs.aprs")));
}

TEST_F(Documents, ComparingDictionaryEntries)
{
    DocumentDicoPerso document(contexte, ident);
    unsigned int const numero = EnregistreMot(document, u"quorvelisme");
    std::unique_ptr<MotModifiable> const affiche = document.DonneMotModifiable(numero);
    ASSERT_TRUE(affiche);
    // A reference into the object held by affiche, which must therefore outlive it. A cast to a
    // reference throws std::bad_cast on the wrong type, so there is no null to test.
    auto const &mot = dynamic_cast<MotModifiableDicoPerso const &>(*affiche);

    MotModifiableDicoPerso const identique(mot);
    EXPECT_FALSE(EstCategorieDifferente(mot, identique));
    EXPECT_FALSE(EstFormeDifferente(mot, identique));
    EXPECT_FALSE(EstLangueDifferente(mot, identique));

    // One form differs from "quorvelisme" only by a capital, the other only by an accent; each
    // must count as a different form while category and language stay equal.
    for (char16_t const *forme : {u"Quorvelisme", u"quorvélisme"}) {
        MotModifiableDicoPerso copie(mot);
        copie.MetsFormeEtInfere(UniChaine(forme));
        EXPECT_TRUE(EstFormeDifferente(mot, copie)) << U8(UniChaine(forme));
        EXPECT_FALSE(EstCategorieDifferente(mot, copie));
        EXPECT_FALSE(EstLangueDifferente(mot, copie));
    }
    MotModifiableDicoPerso autreLangue(mot);
    autreLangue.MetsLangues(4);
    // Changing the copy must leave the source entry at language 2, otherwise the comparison below
    // would set the entry against itself.
    EXPECT_EQ(mot.DonneLangues(), 2u);
    EXPECT_TRUE(EstLangueDifferente(mot, autreLangue));
    MotModifiableDicoPerso autreCateg(mot);
    // Adding 1 guarantees a category other than the original. The entry is only compared and never
    // saved, so it does not matter whether the module would accept that category.
    autreCateg.MetsCateg(mot.DonneCategorieMotReference() + 1);
    EXPECT_TRUE(EstCategorieDifferente(mot, autreCateg));
}

} // namespace
