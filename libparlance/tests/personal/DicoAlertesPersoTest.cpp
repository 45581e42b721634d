// Alert-rule lists as user documents: the file envelope with its versions and
// identifiers, reading that never leaves half a list, writing that never
// loses the old file, imports and exports with their reports, the
// notifications to the collection, and the three-way merge.

#include "libparlance/personal/DicoAlertesPerso.h"

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using ::testing::NiceMock;

// Decodes as UTF-8, which the accented names in these tests need.
UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

constexpr char kGuid[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kGuid2[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// One textual rule, replaced by a text, in the rule's JSON form.
std::string Regle(char const *id, char const *declencheur, char const *correction = "x")
{
    // The arguments are pasted in without escaping, so they must not contain a quote or a
    // backslash. The correction defaults to "x" for tests that look at the trigger alone.
    return std::string(R"({"IdUnique":")") + id + R"(","DeclencheurTexte":")" + declencheur +
           R"(","Message":"","Type":3,"Titre":"t","Casse":0,"Langue":2,"Variantes":{"Tout":true},)"
           R"("Flexions":{"Tout":true},"CorrectionTexte":")" +
           correction + R"("})";
}

// The extra root members are pasted right after the closing bracket of the rules and must
// therefore bring their own leading comma, as in ,"Extra":1. Rules are joined by the caller in the
// same way.
std::string Document(std::string const &regles, char const *guid = kGuid, int version = 100,
                     char const *nom = "Mes règles", std::string const &autres = "")
{
    return R"({"Version":)" + std::to_string(version) + R"(,"VersionQuorvel":"12.1.1397","Nom":")" + nom +
           R"(","GUID":")" + guid + R"(","Alertes":[)" + regles + "]" + autres + "}";
}

std::shared_ptr<nbk::TamponMemoire> Tampon(std::string const &texte)
{
    auto t = std::make_shared<nbk::TamponMemoire>();
    t->Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    // Writing leaves the position after the last byte. Without the rewind a reader would start at
    // the end and find nothing.
    t->PositionneAuDebut();
    return t;
}

std::string Texte(nbk::TamponMemoire const &t)
{
    // Built from the pointer and the size, so it does not depend on a terminating zero and takes
    // the whole buffer whatever the current position.
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// Keeps the list's own order and its duplicates, so a comparison checks both.
std::vector<std::string> Ids(DicoAlertesPerso const &liste)
{
    std::vector<std::string> ids;
    for (auto const &a : liste.DonneAlertes())
        ids.push_back(QString(UniChaine(a->DonneIdUnique())).toStdString());
    return ids;
}

// A delegate that records what it is told.
struct Enregistreur : DelegueDonneesInfosPersonnelles {
    // One entry per call, with the identifiers in the order received. The number of entries
    // therefore counts the notifications, which is how the bulk tests prove that a single one was
    // sent.
    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids) override
    {
        std::vector<nbk::ChaineN> v;
        for (auto const &id : ids)
            v.push_back(id);
        etats.emplace_back(idDico, v);
    }
    void EtatsMotDicoOntChange(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}
    void DicoAEteEnregistray(nbk::ChaineN const &idDico) const override { enregistres.push_back(idDico); }
    void MotsModifiay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}
    void MotsSupprimay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}

    std::vector<std::pair<nbk::ChaineN, std::vector<nbk::ChaineN>>> etats;
    // Mutable because the callback that fills it is const in the interface.
    mutable std::vector<nbk::ChaineN> enregistres;
};

// The collection's side of a list, with the protected members in reach.
struct Liste : DicoAlertesPerso {
    using DicoAlertesPerso::AjouteAlerte;
    using DicoAlertesPerso::DicoAlertesPerso;
    using DicoAlertesPerso::SupprimeAlerte;
};

struct Monde {
    // The context's alert collection points to the delegate held here. The link is set once the
    // members exist and cut before they are destroyed.
    Monde() { contexte.alertes.MetsDelegue(&delegue); }
    ~Monde() { contexte.alertes.MetsDelegue(nullptr); }

    UniChemin Fichier(char const *nom, std::string const &contenu) const
    {
        UniChemin const chemin = Chemin(nom);
        QFile f(chemin);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The file is flushed and closed when it goes out of scope.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu.data(), static_cast<qint64>(contenu.size()));
        return chemin;
    }
    UniChemin Chemin(char const *nom) const { return UniChemin(QDir(dossier.path()).filePath(QString::fromUtf8(nom))); }
    // The marker keeps an absent file apart from an empty one, which reads as an empty string.
    static std::string Lis(UniChemin const &chemin)
    {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return "<absent>";
        return f.readAll().toStdString();
    }

    // The list receives the output stream that is current at the time of the call. Putting another
    // stream in the member later does not redirect a list already made, so tests replace it first.
    std::shared_ptr<Liste> DepuisTexte(std::string const &texte, bool nouvelIdentifiant = false)
    {
        return std::make_shared<Liste>(contexte, Tampon(texte), sortie, U("nom donné"), true, nouvelIdentifiant);
    }

    // Declared first and so destroyed last: the directory is still there while the other members
    // go away.
    QTemporaryDir dossier;
    Enregistreur delegue;
    NiceMock<fixture::ContextePersoFake> contexte;
    std::shared_ptr<nbk::TamponMemoire> sortie = std::make_shared<nbk::TamponMemoire>();
};

TEST(DicoAlertesPersoEnveloppe, VersionsAtAndBeyondBothEnds)
{
    // Versions 4 to 299 are accepted. One below 100 is written back as 100, while a higher one is
    // kept: 99 becomes 100 and 250 stays 250.
    struct Cas {
        char const *nom;
        std::string version; // the member's JSON text; empty: no member
        bool accepte;
        int ecrite;
    } const kCas[] = {
        {"below the oldest", "3", false, 0},     {"oldest", "4", true, 100},   {"old", "99", true, 100},
        {"current", "100", true, 100},           {"newer", "250", true, 250},  {"newest", "299", true, 299},
        {"beyond the newest", "300", false, 0},  {"negative", "-1", false, 0}, {"missing", "", false, 0},
        {"a string", "\"100\"", false, 0},      {"a fraction", "100.5", false, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        std::string texte = Document(Regle("r1", "a"));
        // The needle includes the comma, so an empty replacement removes the whole member and
        // still leaves valid JSON. The quote right after the word keeps "VersionQuorvel" from
        // matching.
        std::string const version = R"("Version":100,)";
        texte.replace(texte.find(version), version.size(), c.version.empty() ? "" : "\"Version\":" + c.version + ",");
        auto liste = m.DepuisTexte(texte);
        EXPECT_EQ(liste->EstInitialisay(), c.accepte);
        if (!c.accepte) {
            EXPECT_TRUE(liste->DonneAlertes().empty());
            EXPECT_FALSE(liste->DonneMessageErreurInitialisation().EstVide());
            // A refused list must refuse to write as well, otherwise an empty document would
            // replace content that could not be read.
            EXPECT_FALSE(liste->EcrisLeDico());
            EXPECT_EQ(m.sortie->Taille(), 0u);
            continue;
        }
        ASSERT_TRUE(liste->EcrisLeDico());
        // A search backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with this prefix.
        EXPECT_EQ(Texte(*m.sortie).rfind("{\"Version\":" + std::to_string(c.ecrite) + ",", 0), 0u) << Texte(*m.sortie);
    }
}

TEST(DicoAlertesPersoEnveloppe, IdentifierForms)
{
    struct Cas {
        char const *nom;
        char const *guid;
        bool accepte;
    } const kCas[] = {
        {"lower case", "0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"upper case", "0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"braces", "{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
        {"missing hyphen", "0f8fad5bd9cb-469f-a165-70867728950e", false},
        {"trailing space", "0f8fad5b-d9cb-469f-a165-70867728950e ", false},
        {"not hexadecimal", "0f8fad5b-d9cb-469f-a165-70867728950g", false},
        {"empty", "", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        auto liste = m.DepuisTexte(Document("", c.guid));
        EXPECT_EQ(liste->EstInitialisay(), c.accepte);
        if (c.accepte) {
            // The identifier comes back exactly as stored: the upper-case form is accepted and not
            // turned into lower case.
            EXPECT_EQ(liste->DonneIdentifiant(), nbk::ChaineN(U(c.guid).Texte()));
        }
        // A new identifier asked for ignores the stored one, whatever it is.
        auto nouvelle = m.DepuisTexte(Document("", c.guid), true);
        // The same documents, even those with a bad identifier, are accepted when a new one is
        // requested, since the stored value is then not needed.
        EXPECT_TRUE(nouvelle->EstInitialisay());
        EXPECT_NE(nouvelle->DonneIdentifiant(), nbk::ChaineN(U(c.guid).Texte()));
        // The usual text form of such an identifier: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(nouvelle->DonneIdentifiant().Longueur(), 36u);
    }
    // A missing "GUID" too.
    Monde m;
    // Without the member the list is refused, unless a new identifier is requested as on the next
    // line.
    EXPECT_FALSE(m.DepuisTexte(R"({"Version":100,"Nom":"n","Alertes":[]})")->EstInitialisay());
    EXPECT_TRUE(m.DepuisTexte(R"({"Version":100,"Nom":"n","Alertes":[]})", true)->EstInitialisay());
}

TEST(DicoAlertesPersoEnveloppe, WrittenFormMemberOrderAndByteOrderMark)
{
    Monde m;
    // A byte-order mark is accepted; members come back in the written order,
    // unknown root members kept after them in their order.
    std::string const texte = "\xEF\xBB\xBF" + Document(Regle("r1", "a"), kGuid, 120, "L",
                                                         R"(,"Zeta":{"a":[1,2]},"Alpha":true)");
    auto liste = m.DepuisTexte(texte);
    ASSERT_TRUE(liste->EstInitialisay());
    EXPECT_EQ(liste->DonneNom(), U("L"));
    ASSERT_TRUE(liste->EcrisLeDico());
    std::string const ecrit = Texte(*m.sortie);
    // Version 120 lies between the current 100 and the newest accepted 299, so it is written back
    // unchanged.
    EXPECT_EQ(ecrit.rfind(R"({"Version":120,"VersionQuorvel":"12.1.1397","Nom":"L","GUID":")" + std::string(kGuid) +
                              R"(","Alertes":[{"IdUnique":"r1")",
                          0),
              0u)
        << ecrit;
    // The rules array closes first and the two unknown members follow, Zeta before Alpha: the
    // order of reading, not an alphabetical one.
    EXPECT_NE(ecrit.find(R"(}],"Zeta":{"a":[1,2]},"Alpha":true})"), std::string::npos) << ecrit;
    EXPECT_EQ(ecrit.find('\n'), std::string::npos);
    // The mark accepted on reading is not written back: the first byte is the opening brace.
    EXPECT_NE(static_cast<unsigned char>(ecrit[0]), 0xEF);

    // A list never read writes the current version and an empty array.
    Monde n;
    Liste nouvelle(n.contexte);
    // A fixed identifier makes the whole output predictable, so the document can be compared in
    // full below.
    nouvelle.ModifierIdentifiant(nbk::ChaineN(U(kGuid).Texte()));
    // Starts non-empty to prove that a successful export clears it.
    UniChaine erreur = U("x");
    ASSERT_TRUE(nouvelle.FaisExportationDansFlux(n.sortie, erreur));
    EXPECT_TRUE(erreur.EstVide());
    EXPECT_EQ(Texte(*n.sortie), R"({"Version":100,"VersionQuorvel":"12.1.1397","Nom":"","GUID":")" +
                                    std::string(kGuid) + R"(","Alertes":[]})");
}

TEST(DicoAlertesPersoEnveloppe, MissingOrEmptyRulesAndDamagedRules)
{
    Monde m;
    // The rules member may be absent altogether; that gives an empty list.
    EXPECT_TRUE(m.DepuisTexte(R"({"Version":100,"GUID":")" + std::string(kGuid) + R"("})")->DonneAlertes().empty());
    // Each case is well-formed JSON with the wrong shape. The second puts a good rule before the
    // bad element, so a reader that filled the list as it went would leave one rule behind.
    struct Cas {
        char const *nom;
        std::string alertes;
    } const kCas[] = {
        {"not an array", R"("Alertes":{"a":1})"},
        {"an element not an object", R"("Alertes":[)" + Regle("r1", "a") + R"(,3])"},
        {"deeply nested", R"("Alertes":[)" + std::string(600, '[') + std::string(600, ']') + "]"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto liste = m.DepuisTexte(R"({"Version":100,"GUID":")" + std::string(kGuid) + R"(",)" + c.alertes + "}");
        EXPECT_FALSE(liste->EstInitialisay());
        // Nothing read before the damage stays.
        EXPECT_TRUE(liste->DonneAlertes().empty());
    }
}

TEST(DicoAlertesPersoFichier, TruncatedAtEveryByteIsRefusedAndNeverWrittenBack)
{
    Monde m;
    std::string const bon = Document(Regle("r1", "a") + "," + Regle("r2", "b"));
    // Every strict prefix is tried, from the empty stream at n = 0 to the text that lacks just its
    // closing brace.
    for (std::size_t n = 0; n < bon.size(); ++n) {
        // A new stream with known content for each length, installed before the list is made
        // because the list takes the stream at construction. Any write would alter the word "old".
        m.sortie = std::make_shared<nbk::TamponMemoire>();
        std::string const ancien = "old";
        m.sortie->Mets(reinterpret_cast<unsigned char const *>(ancien.data()), ancien.size());
        auto liste = m.DepuisTexte(bon.substr(0, n));
        ASSERT_FALSE(liste->EstInitialisay()) << n;
        EXPECT_TRUE(liste->DonneAlertes().empty()) << n;
        // On a healthy list a change of name or identifier leads to a write; after a failed read
        // both must be refused.
        EXPECT_FALSE(liste->MetsNom(U("autre"))) << n;
        EXPECT_FALSE(liste->ModifierIdentifiant()) << n;
        // Even a good document must not bring the list back to a state in which it overwrites what
        // it could not read.
        liste->FaisImportationDepuisFlux(Tampon(bon));
        EXPECT_EQ(Texte(*m.sortie), ancien) << n;
    }
    // The control: the complete text is accepted, so the refusals above come from the cut alone.
    EXPECT_TRUE(m.DepuisTexte(bon)->EstInitialisay());
}

TEST(DicoAlertesPersoFichier, ARejectedReadLeavesTheListAsItWas)
{
    Monde m;
    // Name, identifier and version all differ from those of the document read next, so a value
    // that leaked from the rejected one would show.
    auto liste = m.DepuisTexte(Document(Regle("r1", "a"), kGuid, 250, "Avant"));
    ASSERT_TRUE(liste->EstInitialisay());
    ResultatImportationDicoPerso rapport;
    // Two rules, then a damaged third: nothing of this document is taken.
    auto tampon = Tampon(Document(Regle("r2", "b") + "," + Regle("r3", "c") + ",7", kGuid2, 120, "Après"));
    EXPECT_FALSE(liste->LisLeDico(*tampon, rapport, false, true, false));
    EXPECT_EQ(Ids(*liste), (std::vector<std::string>{"r1"}));
    EXPECT_EQ(liste->DonneNom(), U("Avant"));
    EXPECT_EQ(liste->DonneIdentifiant(), nbk::ChaineN(U(kGuid).Texte()));
    EXPECT_EQ(liste->DonneVersion(), 250);
    // The two good rules came before the damage and are still not counted: the report is left
    // alone as well.
    EXPECT_EQ(rapport.DonneNbDeLignesTraitees(), 0);
}

TEST(DicoAlertesPersoFichier, OversizedContentIsNotRead)
{
    Monde m;
    UniChemin const chemin = m.Fichier("Gros.aprs", Document(Regle("r1", "a")));
    // Extends the file to 40 MiB behind a valid document. The size checked at the end of this part
    // shows that neither the reading nor the renaming touched the file.
    ASSERT_TRUE(QFile::resize(QString(chemin), 40ll * 1024 * 1024));
    Liste liste(m.contexte, chemin, U("n"), true, nbk::ChaineN());
    EXPECT_FALSE(liste.EstInitialisay());
    EXPECT_FALSE(liste.MetsNom(U("x")));
    EXPECT_EQ(QFile(QString(chemin)).size(), 40ll * 1024 * 1024);

    // The same from a stream, and as an import.
    std::string gros = Document(Regle("r1", "a"));
    // Spaces after a JSON document are legal, so this text of 33 MiB would parse; its size is the
    // one reason to refuse it.
    gros.resize(33 * 1024 * 1024, ' ');
    EXPECT_FALSE(m.DepuisTexte(gros)->EstInitialisay());
    // A valid list that imports the same oversized content: it gains no rule, and the report says
    // that there was an error.
    auto petite = m.DepuisTexte(Document(""));
    ResultatImportationDicoPerso const rapport = petite->FaisImportationDepuisFlux(Tampon(gros));
    EXPECT_TRUE(petite->DonneAlertes().empty());
    EXPECT_TRUE(rapport.ADesErreurs());
}

TEST(DicoAlertesPersoFichier, WritesReplaceTheFileOnlyWhenComplete)
{
    Monde m;
    std::string const original = Document(Regle("r1", "a"));
    UniChemin const chemin = m.Fichier("Liste.aprs", original);
    Liste liste(m.contexte, chemin, U("n"), true, nbk::ChaineN());
    ASSERT_TRUE(liste.EstInitialisay());

    // A write that cannot complete (the file size limit stands for a full
    // disk) fails and leaves the old file whole.
    {
        struct rlimit ancienne {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
        // By default this signal ends the process. Ignored, it lets the oversized write fail with
        // an error that the code can handle, so it has to be set before the limit is lowered.
        auto const ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = ancienne;
        // Only the soft limit goes down, so an ordinary process may raise it again. The new name
        // alone is longer than 16 bytes, so no complete document can be written.
        limite.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        // The result is kept and checked after the limit is restored, because the limit holds for
        // every file the process writes, the test's own output included.
        bool const ecrit = liste.MetsNom(U("Un nom bien plus long que seize octets"));
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, ancienSignal);
        EXPECT_FALSE(ecrit);
    }
    EXPECT_EQ(Monde::Lis(chemin), original);
    EXPECT_EQ(QDir(m.dossier.path()).entryList(QDir::Files).size(), 1); // no temporary file left
    // The delegate hears of completed writes; a failed one must stay silent.
    EXPECT_TRUE(m.delegue.enregistres.empty());

    // A write that completes replaces it and tells the delegate.
    EXPECT_TRUE(liste.MetsNom(U("Nouveau")));
    EXPECT_NE(Monde::Lis(chemin).find(R"("Nom":"Nouveau")"), std::string::npos);
    // Exactly one notice, with the list's identifier: one rename leads to one write.
    EXPECT_EQ(m.delegue.enregistres, (std::vector<nbk::ChaineN>{liste.DonneIdentifiant()}));

    // No place to write.
    Liste sansChemin(m.contexte);
    EXPECT_FALSE(sansChemin.EcrisLeDico());
}

TEST(DicoAlertesPersoFichier, AStreamWithALongerOldContentHoldsExactlyTheNewDocument)
{
    Monde m;
    // Longer than the new document and made of a letter that does not occur in it, so any leftover
    // tail shows up as a Z.
    std::string const ancien(5000, 'Z');
    // A memory stream.
    m.sortie->Mets(reinterpret_cast<unsigned char const *>(ancien.data()), ancien.size());
    // The list is made after the old content was put in the stream, so its write must cut the
    // stream down and not just overwrite the start.
    auto liste = m.DepuisTexte(Document(Regle("r1", "a")));
    ASSERT_TRUE(liste->EcrisLeDico());
    std::string const attendu = Texte(*m.sortie);
    EXPECT_EQ(attendu.find('Z'), std::string::npos);
    EXPECT_EQ(attendu.back(), '}');

    // A file opened in place for reading and writing.
    UniChemin const chemin = m.Fichier("Flux.aprs", ancien);
    // Opened for reading and writing with the 5000 old bytes in place, so the export itself has to
    // shorten the file.
    auto fichier = std::make_shared<nbk::Fichier>(chemin, nbk::Fichier::kLecture | nbk::Fichier::kEcriture, true);
    UniChaine erreur;
    ASSERT_TRUE(liste->FaisExportationDansFlux(fichier, erreur));
    // Closed before the file is read back through another handle, so that buffered bytes have
    // reached it.
    fichier->Ferme();
    EXPECT_EQ(Monde::Lis(chemin), attendu);
}

TEST(DicoAlertesPersoFichier, NewListOnAMissingFile)
{
    for (bool permis : {true, false}) {
        SCOPED_TRACE(permis);
        Monde m;
        // Set before the list is built, because the state it ends in is checked straight after
        // construction.
        m.contexte.prefs.MetsPermetCreationEtAjoutDeDicoAlerte(permis);
        Liste liste(m.contexte, m.Chemin("Nouvelle.aprs"), U("Nouvelle"), true, nbk::ChaineN());
        EXPECT_EQ(liste.EstInitialisay(), permis);
        // An identifier is generated even when creation is not permitted. That refusal is not a
        // read error either, so the message stays empty.
        EXPECT_EQ(liste.DonneIdentifiant().Longueur(), 36u);
        EXPECT_TRUE(liste.DonneMessageErreurInitialisation().EstVide());
        EXPECT_TRUE(liste.DonneAlertes().empty());
        EXPECT_EQ(liste.DonneNomFichierAleatoire().Longueur(), 32u);
    }
}

TEST(DicoAlertesPersoImport, ImportAndExportWithReports)
{
    Monde m;
    // The two files differ in version, name, identifier and root members, so each assertion can
    // tell whose value survived the import.
    UniChemin const chemin = m.Fichier("Moi.aprs", Document(Regle("a1", "a") + "," + Regle("a2", "b"), kGuid, 250, "Moi"));
    UniChemin const autre = m.Fichier("Autre.aprs", Document(Regle("b1", "c") + "," + Regle("b2", "d") + "," +
                                                                 Regle("b3", "e"),
                                                             kGuid2, 120, "Autre", R"(,"Extra":1)"));
    Liste liste(m.contexte, chemin, U("n"), true, nbk::ChaineN());
    ASSERT_TRUE(liste.EstInitialisay());
    // Forgets earlier notices, so the count below belongs to the import.
    m.delegue.enregistres.clear();

    ResultatImportationDicoPerso const rapport = liste.FaisImportationDepuisFichier(autre);
    // Two own rules and three imported ones. The imported ones come after the own ones, at indexes
    // 2 to 4, which the loop below relies on.
    EXPECT_EQ(liste.DonneAlertes().size(), 5u);
    EXPECT_EQ(rapport.DonneNbDeMotsAjoutes(), 3);
    EXPECT_EQ(rapport.DonneNbDeLignesTraitees(), 3);
    EXPECT_FALSE(rapport.ADesErreurs());
    EXPECT_EQ(liste.DonneNom(), U("Moi"));
    EXPECT_EQ(liste.DonneIdentifiant(), nbk::ChaineN(U(kGuid).Texte()));
    // Imported rules get identifiers of their own.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_EQ(liste.DonneAlertes()[i]->DonneIdUnique().Longueur(), 36u);
    // The list keeps its version and its root members.
    EXPECT_EQ(liste.DonneVersion(), 250);
    // Read from the disk, not from memory: the import has already written the list, once, as the
    // single notice confirms.
    std::string const ecrit = Monde::Lis(chemin);
    EXPECT_EQ(ecrit.rfind(R"({"Version":250,)", 0), 0u);
    // A root member of the imported file is not taken over; its rules are.
    EXPECT_EQ(ecrit.find("Extra"), std::string::npos);
    EXPECT_EQ(m.delegue.enregistres.size(), 1u);

    // A rejected file adds nothing, reports an error and names that file.
    UniChemin const abime = m.Fichier("Abîmé.aprs", "{\"Version\":100,\"Alertes\":[");
    ResultatImportationDicoPerso const refuse = liste.FaisImportationDepuisFichier(abime);
    EXPECT_EQ(liste.DonneAlertes().size(), 5u);
    EXPECT_EQ(refuse.DonneNbDeMotsAjoutes(), 0);
    EXPECT_TRUE(refuse.ADesErreurs());
    // The whole French sentence is compared, with its curved apostrophe and no-break spaces, and
    // the path is that of the imported file.
    EXPECT_EQ(liste.DonneMessageErreurInitialisation().Texte(),
              u"Ce fichier n\u2019est pas pris en charge\u00A0: \u00AB\u00A0" + abime.Texte() + u"\u00A0\u00BB");
    // A failed import leaves a message but does not undo the list's own initialisation: the two
    // states are independent.
    EXPECT_TRUE(liste.EstInitialisay());

    // No file there: an empty report, and the list is written.
    m.delegue.enregistres.clear();
    // An absent file is not an error. Nothing is processed, yet the list is still written, hence
    // the one notice.
    ResultatImportationDicoPerso const vide = liste.FaisImportationDepuisFichier(m.Chemin("absent.aprs"));
    EXPECT_EQ(vide.DonneNbDeLignesTraitees(), 0);
    EXPECT_EQ(m.delegue.enregistres.size(), 1u);
    // A null stream is accepted and gives an empty report.
    EXPECT_EQ(liste.FaisImportationDepuisFlux(nullptr).DonneNbDeLignesTraitees(), 0);

    // Export elsewhere: the list's own file stays, the delegate is told.
    std::string const avant = Monde::Lis(chemin);
    UniChaine erreur = U("x");
    UniChemin const export_ = m.Chemin("Export.aprs");
    ASSERT_TRUE(liste.FaisExportationDansFichier(export_, erreur));
    EXPECT_TRUE(erreur.EstVide());
    EXPECT_EQ(Monde::Lis(export_), avant);
    EXPECT_EQ(Monde::Lis(chemin), avant);
    // One notice from the import of the absent file and one from this export, counted since the
    // last clear.
    EXPECT_EQ(m.delegue.enregistres.size(), 2u);
}

TEST(DicoAlertesPersoNotifications, StateChangesRemovalsAndTheBulkGuard)
{
    Monde m;
    // The identifier r1 occurs twice, with triggers "a" and "d", to show which of the two a
    // removal takes.
    UniChemin const chemin = m.Fichier("L.aprs", Document(Regle("r1", "a") + "," + Regle("r2", "b") + "," +
                                                          Regle("r3", "c") + "," + Regle("r1", "d")));
    auto liste = std::make_shared<Liste>(m.contexte, chemin, U("n"), true, nbk::ChaineN());
    ASSERT_TRUE(liste->EstInitialisay());
    for (auto const &a : liste->DonneAlertes())
        EXPECT_EQ(a->DonneIdentDico(), liste->DonneIdentifiant());

    // Unknown identifier: nothing changes, nothing reported.
    EXPECT_EQ(liste->SupprimeAlerte(nbk::ChaineN(u"zz")), nullptr);
    EXPECT_TRUE(m.delegue.etats.empty());
    EXPECT_EQ(liste->DonneAlertes().size(), 4u);

    // A bulk operation holds writes and notifications back, then reports
    // everything at once.
    std::string const avant = Monde::Lis(chemin);
    {
        liste->MetsOperationEnBloc(true);
        // Signalled in the order r2, r3, r1, which differs from the list's order, so the final
        // report shows which of the two it follows.
        liste->_AvertirDelegueChangementEtatMot(liste->DonneAlertes()[1].get());
        liste->_AvertirDelegueChangementEtatMot(liste->DonneAlertes()[2].get());
        liste->_AvertirDelegueChangementEtatMot(liste->DonneAlertes()[0].get());
        auto const retiree = liste->SupprimeAlerte(nbk::ChaineN(u"r1"));
        ASSERT_NE(retiree, nullptr);
        EXPECT_EQ(retiree->DonneDeclencheurTexte(), nbk::ChaineN(u"a")); // the first of the two
        // This rule was already signalled above. Its removal must not add a second entry, so the
        // report ends with three identifiers for five events.
        liste->SupprimeAlerte(nbk::ChaineN(u"r2"));
        // False here means "not written", not "refused": the new identifier and the new name are
        // both taken, and they appear in the report and in the file after the bulk.
        EXPECT_FALSE(liste->ModifierIdentifiant(nbk::ChaineN(U(kGuid2).Texte())));
        EXPECT_FALSE(liste->MetsNom(U("pendant")));
        EXPECT_FALSE(liste->EcrisLeDico());
        EXPECT_TRUE(m.delegue.etats.empty());
        EXPECT_EQ(Monde::Lis(chemin), avant);
        // The bulk must be closed before the write, which is refused as long as it is open. The
        // held notices are then sent, and the test expects a single report from the whole
        // sequence.
        liste->MetsOperationEnBloc(false);
        EXPECT_TRUE(liste->EcrisLeDico());
        liste->NotifierDeleguay();
    }
    ASSERT_EQ(m.delegue.etats.size(), 1u);
    EXPECT_EQ(m.delegue.etats[0].first, nbk::ChaineN(U(kGuid2).Texte()));
    EXPECT_EQ(m.delegue.etats[0].second,
              (std::vector<nbk::ChaineN>{nbk::ChaineN(u"r2"), nbk::ChaineN(u"r3"), nbk::ChaineN(u"r1")}));
    // The r1 that remains is the second one, with trigger "d".
    EXPECT_EQ(Ids(*liste), (std::vector<std::string>{"r3", "r1"}));
    EXPECT_NE(Monde::Lis(chemin).find(R"("Nom":"pendant")"), std::string::npos);
}

TEST(DicoAlertesPersoNotifications, TheCollectionsBulkGuardReportsOnceAtItsEnd)
{
    Monde m;
    UniChemin const chemin = m.Fichier("B.aprs", Document(Regle("r1", "a") + "," + Regle("r2", "b") + "," +
                                                          Regle("r3", "c")));
    auto liste = std::make_shared<Liste>(m.contexte, chemin, U("n"), true, nbk::ChaineN());
    UniChaine erreur;
    // The guard is obtained through the collection by the list's identifier, so the list has to
    // belong to it first.
    m.contexte.alertes.AjouteDico(liste, erreur, false);
    // Joining the collection may itself have been reported, and that should not count below.
    m.delegue.etats.clear();
    std::string const avant = Monde::Lis(chemin);
    {
        std::unique_ptr<StOperationEnBlocSurMotsAbs> garde =
            m.contexte.alertes.DonneStOperationEnBlocSurMots(liste->DonneIdentifiant());
        EXPECT_TRUE(liste->EstOperationEnBloc());
        // All the rules are signalled before any is removed, since a removal during the loop would
        // invalidate its iterator. This fixes the order r1, r2, r3, which the removals of r3 and
        // r1 do not change.
        for (auto const &a : liste->DonneAlertes())
            liste->_AvertirDelegueChangementEtatMot(a.get());
        liste->SupprimeAlerte(nbk::ChaineN(u"r3"));
        liste->SupprimeAlerte(nbk::ChaineN(u"r1"));
        EXPECT_FALSE(liste->MetsNom(U("renommée")));
        EXPECT_TRUE(m.delegue.etats.empty());
        EXPECT_EQ(Monde::Lis(chemin), avant);
    } // destroyed through its base
    EXPECT_FALSE(liste->EstOperationEnBloc());
    // Leaving the block did three things without further calls: it closed the bulk, wrote the file
    // and sent one report.
    ASSERT_EQ(m.delegue.etats.size(), 1u);
    EXPECT_EQ(m.delegue.etats[0].second,
              (std::vector<nbk::ChaineN>{nbk::ChaineN(u"r1"), nbk::ChaineN(u"r2"), nbk::ChaineN(u"r3")}));
    EXPECT_NE(Monde::Lis(chemin).find(R"("Nom":"renommée")"), std::string::npos);
    EXPECT_EQ(Ids(*liste), (std::vector<std::string>{"r2"}));
}

TEST(DicoAlertesPersoNotifications, ActiveStateReportsOnlyAChange)
{
    Monde m;
    auto liste = m.DepuisTexte(Document(Regle("r1", "a")));
    // Starts from an unmodified collection, so the flag can only come from the calls below.
    m.contexte.alertes.OublieModifications();
    // The list is already active, so setting the same state again must not mark the collection as
    // modified.
    liste->MetsEstActif(m.contexte.alertes, true);
    EXPECT_FALSE(m.contexte.alertes.EstModifie());
    liste->MetsEstActif(m.contexte.alertes, false);
    EXPECT_FALSE(liste->EstActif());
    EXPECT_TRUE(m.contexte.alertes.EstModifie());
}

// The merge as a decision table. Each rule is named by its identifier; its
// trigger text is its content, so that "changed" is a different trigger.
TEST(DicoAlertesPersoFusion, DecisionTable)
{
    struct Cas {
        char const *nom;
        char const *ancetre, *premier, *second; // the rule's trigger on each side; null: absent
        char const *resultat;                   // the trigger kept; null: no rule
    } const kCas[] = {
        {"unchanged", "a", "a", "a", "a"},
        {"changed on the first side", "a", "b", "a", "b"},
        {"changed on the second side", "a", "a", "c", "c"},
        {"changed on both sides: the first wins", "a", "b", "c", "b"},
        {"deleted on the first side", "a", nullptr, "a", nullptr},
        {"deleted on the second side", "a", "a", nullptr, nullptr},
        {"deleted first, changed second", "a", nullptr, "c", nullptr},
        {"changed first, deleted second", "a", "b", nullptr, nullptr},
        {"deleted on both sides", "a", nullptr, nullptr, nullptr},
        {"added on the first side", nullptr, "b", nullptr, "b"},
        {"added on the second side", nullptr, nullptr, "c", "c"},
        {"added on both sides: the first wins", nullptr, "b", "c", "b"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        // A null trigger means that the rule m5 is absent on that side. The neighbour z9 is on all
        // three sides and must come through every case.
        auto liste = [&](char const *declencheur, char const *guid, char const *nom) {
            // Another rule around, so that the table has neighbours.
            std::string regles = Regle("z9", "autre");
            if (declencheur)
                regles = Regle("m5", declencheur) + "," + regles;
            return m.DepuisTexte(Document(regles, guid, 100, nom));
        };
        // The ancestor and the first side share the name A while the second side is called S, so
        // the name has changed on the second side alone.
        auto ancetre = liste(c.ancetre, kGuid, "A");
        auto premier = liste(c.premier, kGuid2, "A");
        auto second = liste(c.second, kGuid2, "S");
        // The target writes to a stream of its own, apart from the one given to the three inputs.
        m.sortie = std::make_shared<nbk::TamponMemoire>();
        Liste cible(m.contexte, Tampon(Document("")), m.sortie, U(""), false, false);
        ASSERT_TRUE(cible.Fusionne(*ancetre, *premier, *second));
        std::vector<std::string> attendus;
        if (c.resultat)
            attendus.push_back("m5");
        // The neighbour is expected last because the result is sorted by identifier and "m5" comes
        // before "z9".
        attendus.push_back("z9");
        ASSERT_EQ(Ids(cible), attendus);
        if (c.resultat) {
            // Index 0 is m5 here, as the list comparison above has just established.
            EXPECT_EQ(cible.DonneAlertes()[0]->DonneDeclencheurTexte(), nbk::ChaineN(U(c.resultat).Texte()));
        }
        // The identity is the ancestor's; the first side kept the name, so the
        // second side's name wins.
        EXPECT_EQ(cible.DonneIdentifiant(), nbk::ChaineN(U(kGuid).Texte()));
        EXPECT_EQ(cible.DonneNom(), U("S"));
        // The target shares no rule with its inputs, and is their parent.
        for (auto const &regle : cible.DonneAlertes()) {
            EXPECT_EQ(regle->DonneIdentDico(), cible.DonneIdentifiant());
            for (auto const *entree : {ancetre.get(), premier.get(), second.get()})
                for (auto const &autre : entree->DonneAlertes())
                    EXPECT_NE(regle.get(), autre.get());
        }
        // Written to the target's stream.
        EXPECT_NE(Texte(*m.sortie).find(R"("IdUnique":"z9")"), std::string::npos);
    }
}

TEST(DicoAlertesPersoFusion, OrderIdentityNameAndBulk)
{
    Monde m;
    // Each call builds another empty target. All of them share the one output stream, so its
    // content must be cleared before a test can say that nothing was written.
    auto cible = [&] { return std::make_shared<Liste>(m.contexte, Tampon(Document("")), m.sortie, U(""), false, false); };
    // Whatever the order of the inputs, the result is in identifier order.
    auto vide = std::make_shared<Liste>(m.contexte, m.Chemin("absent.aprs"), U(""), true, nbk::ChaineN());
    // Each side lists its rules out of order, c3 then a1 and b2 then a0, so a simple concatenation
    // could not give the sorted result.
    auto premier = m.DepuisTexte(Document(Regle("c3", "c") + "," + Regle("a1", "a"), kGuid2, 100, "Premier"));
    auto second = m.DepuisTexte(Document(Regle("b2", "b") + "," + Regle("a0", "z"), kGuid, 100, "Second"));
    auto resultat = cible();
    ASSERT_TRUE(resultat->Fusionne(*vide, *premier, *second));
    EXPECT_EQ(Ids(*resultat), (std::vector<std::string>{"a0", "a1", "b2", "c3"}));
    // No ancestor (the first synchronisation): the list keeps the first
    // side's identity; renamed on the first side, its name.
    EXPECT_EQ(resultat->DonneIdentifiant(), nbk::ChaineN(U(kGuid2).Texte()));
    EXPECT_EQ(resultat->DonneNom(), U("Premier"));

    // A target in a bulk operation is merged in memory only.
    auto enBloc = cible();
    enBloc->MetsOperationEnBloc(true);
    // Empties what the previous merge wrote, so a size of 0 after the next one proves that nothing
    // was written.
    m.sortie->Vide();
    // The result is false because nothing was written, although the merge took place: the target
    // holds all four rules.
    EXPECT_FALSE(enBloc->Fusionne(*vide, *premier, *second));
    EXPECT_EQ(enBloc->DonneAlertes().size(), 4u);
    EXPECT_EQ(m.sortie->Taille(), 0u);

    // A side that could not be read would look like "every rule deleted": the
    // merge refuses it and leaves the target untouched.
    auto abime = m.DepuisTexte("{\"Version\":100,");
    auto refus = cible();
    // The first list serves as both ancestor and first side. Were the unreadable side taken as
    // empty, c3 and a1 would both count as deleted on the second side.
    EXPECT_FALSE(refus->Fusionne(*premier, *premier, *abime));
    EXPECT_TRUE(refus->DonneAlertes().empty());

    // The inputs outlive nothing: the merged rules stay whole once they are gone.
    auto seul = cible();
    {
        // The inputs live in an inner block and are destroyed before the target is examined, so a
        // rule that still leaned on them would be caught.
        auto a = m.DepuisTexte(Document(Regle("k1", "garde", "remplace"), kGuid, 100, "A", R"(,"X":1)"));
        auto b = m.DepuisTexte(Document(Regle("k1", "garde", "remplace"), kGuid, 100, "A"));
        ASSERT_TRUE(seul->Fusionne(*a, *a, *b));
    }
    ASSERT_EQ(seul->DonneAlertes().size(), 1u);
    EXPECT_EQ(seul->DonneAlertes()[0]->DonneSuggestion(), nbk::ChaineN(u"remplace"));
    // Writing goes through every member of the merged rule, so it also shows that the rule no
    // longer depends on its sources.
    EXPECT_TRUE(seul->EcrisLeDico());
}

} // namespace
