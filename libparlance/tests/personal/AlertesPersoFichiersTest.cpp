// The alert collection's lists on disk: the documents to load from the
// preference records and the network deployment, loading, adding and removing
// lists, new identifiers, writing every list, reading a list without loading
// it, and the three-way merge with each input failing.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/personal/CollectionAlertesFixture.h"

namespace {

using namespace essai_alertes;
using ::testing::Return;

constexpr char kG1[] = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr char kG2[] = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// A complete textual rule in the rule's JSON form.
std::string Regle(char const *id, char const *declencheur, char const *titre = "t", int langue = 2)
{
    // The arguments go into the JSON unescaped, so a double quote or a backslash in one of them
    // would break the document. An apostrophe, as in one trigger below, is harmless. Casse is 0
    // and both Tout flags are true in each rule built here, and the correction is x, which is why
    // table entries read like r1=x.
    return std::string(R"({"IdUnique":")") + id + R"(","DeclencheurTexte":")" + declencheur +
           R"(","Message":"E","Type":3,"Titre":")" + titre + R"(","Casse":0,"Langue":)" + std::to_string(langue) +
           R"(,"Variantes":{"Tout":true},"Flexions":{"Tout":true},"CorrectionTexte":"x"})";
}

std::string Document(std::string const &regles, char const *guid, char const *nom = "Liste")
{
    // The rules arrive already joined by commas. An empty string gives an empty Alertes array,
    // which is still a valid list and is what the permission test writes.
    return R"({"Version":100,"VersionQuorvel":"12.1.1397","Nom":")" + std::string(nom) + R"(","GUID":")" + guid +
           R"(","Alertes":[)" + regles + "]}";
}

std::string Lis(UniChemin const &chemin)
{
    // Opened in binary so that comparisons are byte for byte. A file that does not exist gives an
    // empty string, not an error, so a non-empty result also proves that the file is there.
    std::ifstream f(nbk::to_string(nbk::ChaineN(std::u16string_view(chemin.Texte()))), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Ecris(UniChemin const &chemin, std::string const &texte)
{
    // Opening truncates, so writing the same name again replaces the whole file; the merge tests
    // rely on this between cases. The stream closes on return, so the bytes are on disk before the
    // collection reads them.
    std::ofstream f(nbk::to_string(nbk::ChaineN(std::u16string_view(chemin.Texte()))), std::ios::binary);
    f << texte;
}

// A buffer holding a copy of the text, read from its start.
nbk::TamponMemoire Copie(std::string const &texte)
{
    nbk::TamponMemoire t;
    t.Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    // Without this the reader might start after the bytes just put in, and the merge would see an
    // empty download.
    t.PositionneAuDebut();
    return t;
}

std::vector<std::string> IdsRegles(DicoAlertesPerso const &liste)
{
    // The order of the list is kept, so the tests can compare against an ordered vector.
    std::vector<std::string> ids;
    for (auto const &a : liste.DonneAlertes())
        ids.push_back(nbk::to_string(a->DonneIdUnique()));
    return ids;
}

struct AlertesPersoFichiers : AlertesPersoTest {
    AlertesPersoFichiers()
    {
        // The real catalogue, where the preferences keep the records.
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        // The accessor has a const and a non-const overload, and gmock treats them as two separate
        // methods. Both must hand out the same catalogue, or code reading through a const context
        // would see other preferences than the code that wrote them.
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        // A fatal ASSERT cannot be used in a constructor, because it returns from the function,
        // hence EXPECT.
        EXPECT_TRUE(dossier.isValid());
        // Creation is permitted by default here; the tests about refusals switch it off themselves
        // before loading.
        contexte.prefs.MetsPermetCreationEtAjoutDeDicoAlerte(true);
    }

    UniChemin Chemin(char const *nom) const
    {
        // Builds the path without touching the disk, so it also serves for files that are meant to
        // be absent.
        return UniChemin(UniChaine(dossier.filePath(QString::fromUtf8(nom)).toStdU16String()));
    }

    // The serialised record of a list file.
    UniChaine Enregistrement(char const *nom, char const *guid, bool actif = true) const
    {
        // Callers concatenate several of these strings to form the single preference value, and
        // the records come back in that order. The identifier is passed separately from the file,
        // so a record can name a file that does not exist.
        return DicoPrefUtilisateur(contexte, Chemin(nom), nbk::ChaineN(guid, nbk::ChaineN::kCodageUTF8), false, actif,
                                   true)
            .DonneChaineSerialisay();
    }

    std::vector<std::string> Charges() const
    {
        // Identifiers in loading order, so a comparison checks which lists were loaded and also
        // their sequence.
        std::vector<std::string> r;
        for (auto const &d : alertes.DonneDicos())
            r.push_back(nbk::to_string(d->DonneIdentifiant()));
        return r;
    }

    // Built by its initialiser, before the constructor body, since the body's ReturnRef needs an
    // existing object to refer to.
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    // The directory and the files in it are removed when the fixture is destroyed, so no test sees
    // another's lists.
    QTemporaryDir dossier;
};

using V = std::vector<std::string>;

// ---- The documents to load, loading ----------------------------------------------------------

TEST_F(AlertesPersoFichiers, ChargeLesListesDesPreferences)
{
    Ecris(Chemin("a.aprs"), Document(Regle("r1", "pallier à"), kG1, "Première"));
    Ecris(Chemin("b.aprs"), Document(Regle("r2", "au jour d'aujourd'hui"), kG2, "Seconde"));
    // Three records: an active list, an inactive one, and one whose file is absent. The last
    // reuses the first identifier, which does no harm because its file is skipped.
    contexte.prefs.MetsChaineDicoAlerteAChargerSerialisay(Enregistrement("a.aprs", kG1) +
                                                         Enregistrement("b.aprs", kG2, false) +
                                                         Enregistrement("absente.aprs", kG1));
    alertes.InitialiseListeDocumentsACharger();
    // Filling the list of documents does not look at the files: the absent one is counted too, and
    // is dropped at loading.
    ASSERT_EQ(alertes.DonneListeDocumentsACharger().size(), 3u);

    UniChaine erreur;
    EXPECT_TRUE(alertes.LisLesDicosSurDisque(erreur));
    EXPECT_EQ(Charges(), (V{kG1, kG2})) << "a missing file is skipped";
    EXPECT_TRUE(erreur.EstVide()) << nbk::to_string(T(erreur));
    EXPECT_EQ(alertes.DonneDicos()[0]->DonneNom(), UniChaine(u"Première"));
    EXPECT_FALSE(alertes.DonneDicos()[1]->EstActif()) << "the record's state";
    // The part before the equals sign is the rule's identifier, the part after it the correction,
    // x from Regle.
    EXPECT_EQ(Entrees(u"pallier à"), V{"r1=x"});
    EXPECT_TRUE(Entrees(u"au jour d'aujourd'hui").empty()) << "an inactive list enters no table";
    EXPECT_TRUE(contexte.prefs.OnPermetAjoutDicoAlerte());
    EXPECT_EQ(alertes.DonneListeDocumentsACharger().size(), 3u) << "loaded lists are already among them";

    // A second filling appends the same records: loading them again refuses
    // each identifier with the list's name.
    alertes.InitialiseListeDocumentsACharger();
    // The filling appends without removing duplicates: 3 records from the first call and the same
    // 3 again make 6.
    EXPECT_EQ(alertes.DonneListeDocumentsACharger().size(), 6u);
    EXPECT_TRUE(alertes.LisLesDicosSurDisque(erreur));
    EXPECT_EQ(Charges(), (V{kG1, kG2}));
    // The passes go a, b, absent, a, b, absent. Both lists are loaded, so each record of a and b
    // is refused in turn and overwrites the message before it. The absent file leaves no message,
    // so the one for b, named Seconde, remains.
    EXPECT_TRUE(erreur.Contient(UniChaine(u"Seconde"))) << nbk::to_string(T(erreur)) << ": the last failure wins";
    EXPECT_TRUE(erreur.Contient(UniChaine(u"déjà chargée"))) << nbk::to_string(T(erreur));
}

TEST_F(AlertesPersoFichiers, UnFichierEndommageLaisseSonMessage)
{
    Ecris(Chemin("bon.aprs"), Document(Regle("r1", "un"), kG1));
    // Forty characters end inside the version string, after 12.1.13, so the JSON stops in an
    // unterminated string, before the name and the identifier.
    std::string const endommage = Document(Regle("r2", "deux"), kG2).substr(0, 40);
    Ecris(Chemin("endommage.aprs"), endommage);
    // The damaged list comes first on purpose: the loader must go on to the good one, and that
    // later success must not clear the message.
    contexte.prefs.MetsChaineDicoAlerteAChargerSerialisay(Enregistrement("endommage.aprs", kG2) +
                                                         Enregistrement("bon.aprs", kG1));
    alertes.InitialiseListeDocumentsACharger();
    UniChaine erreur;
    EXPECT_TRUE(alertes.LisLesDicosSurDisque(erreur)) << "only a missing network list fails the loading";
    EXPECT_EQ(Charges(), V{kG1});
    EXPECT_TRUE(erreur.Contient(UniChaine(u"endommage.aprs"))) << nbk::to_string(T(erreur));
    EXPECT_EQ(Lis(Chemin("endommage.aprs")), endommage) << "a damaged list is never written back";
    // Writing every list succeeds because the damaged one did not enter the collection. Were it
    // kept as an empty list, this call would overwrite what is left of the user's file.
    EXPECT_TRUE(alertes.EcrisLesDicosSurDisque());
    EXPECT_EQ(Lis(Chemin("endommage.aprs")), endommage);
}

TEST_F(AlertesPersoFichiers, LesListesDuReseau)
{
    // A network list nobody made yet is created; one the user's records name
    // already (by path) is not added twice.
    Ecris(Chemin("reseau_connue.aprs"), Document(Regle("r1", "un"), kG1));
    InfoDicoReseau nouvelle;
    nouvelle.chemin = Chemin("reseau_nouvelle.aprs");
    nouvelle.etat = 1;
    nouvelle.type = 2;
    InfoDicoReseau connue;
    connue.chemin = Chemin("reseau_connue.aprs");
    connue.etat = 1;
    connue.type = 2;
    contexte.prefs.MetsDicosAlerteReseau({nouvelle, connue});
    contexte.prefs.MetsChaineDicoAlerteAChargerSerialisay(Enregistrement("reseau_connue.aprs", kG1));
    alertes.InitialiseListeDocumentsACharger();
    // A copy, taken before loading, so the checks below see the documents as the initialisation
    // left them.
    auto const documents = alertes.DonneListeDocumentsACharger();
    // One user record and two network lists give two documents, not three, since
    // reseau_connue.aprs is matched by its path. The user's records come first, so the new network
    // list is at index 1.
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].chemin, nouvelle.chemin);
    EXPECT_TRUE(documents[1].estReseau);

    UniChaine erreur;
    EXPECT_TRUE(alertes.LisLesDicosSurDisque(erreur)) << nbk::to_string(T(erreur));
    // The list just created counts as loaded in the same pass, beside the one that was already on
    // disk.
    EXPECT_EQ(alertes.DonneDicos().size(), 2u);
    DocumentJSON cree(Lis(nouvelle.chemin).c_str());
    EXPECT_TRUE(cree.EstValide()) << "the missing network list was written";
}

TEST_F(AlertesPersoFichiers, UneListeReseauQuiNePeutEtreCreeeEchoue)
{
    // With creation forbidden, the absent network file cannot be made. This is the case that turns
    // the result of the loading to false, whereas an absent list of the user's is just skipped.
    contexte.prefs.MetsPermetCreationEtAjoutDeDicoAlerte(false);
    InfoDicoReseau nouvelle;
    nouvelle.chemin = Chemin("reseau_nouvelle.aprs");
    nouvelle.etat = 1;
    nouvelle.type = 2;
    contexte.prefs.MetsDicosAlerteReseau({nouvelle});
    alertes.InitialiseListeDocumentsACharger();
    UniChaine erreur;
    EXPECT_FALSE(alertes.LisLesDicosSurDisque(erreur));
    EXPECT_TRUE(alertes.DonneDicos().empty());
    // The caller gets no explanation here and has to rely on the return value.
    EXPECT_TRUE(erreur.EstVide()) << "its own message is dropped";
}

TEST_F(AlertesPersoFichiers, PermissionDAjouterDesListes)
{
    // The expected value is what the preferences answer after loading, not what was put in them:
    // loading works the permission out again and stores it there. In the third case it goes in as
    // false and comes out true; in the fourth it goes in as true and comes out false.
    struct Cas {
        char const *nom;
        bool lectureSeule;
        bool creationPermise;
        bool reseauModifiable;
        bool attendu;
    } const cas[] = {
        {"the preferences allow", false, true, false, true},
        {"the preferences forbid", false, false, false, false},
        {"a writable network list allows", false, false, true, true},
        {"read-only opening forbids whatever the preferences", true, true, true, false},
    };
    for (Cas const &c : cas) {
        // Each case gets its own context and collection, because the loading changes the
        // permission and would otherwise carry it over to the next case.
        NiceMock<fixture::ContextePersoFake> ctx;
        AlertesPerso collection(ctx);
        ctx.prefs.MetsPermetCreationEtAjoutDeDicoAlerte(c.creationPermise);
        if (c.reseauModifiable) {
            InfoDicoReseau reseau;
            reseau.chemin = Chemin("reseau.aprs");
            reseau.type = 2;
            reseau.etat = 1;
            ctx.prefs.MetsDicosAlerteReseau({reseau});
            // The file must exist before loading. In the third case creation is forbidden, so an
            // absent network list could not be created and would not be there to grant the
            // permission.
            Ecris(reseau.chemin, Document("", kG1));
        }
        // Set before the initialisation and the loading, so that both run with the mode in force.
        collection.MetsOuvertureEnLectureSeule(c.lectureSeule);
        collection.InitialiseListeDocumentsACharger();
        UniChaine erreur;
        // The result is ignored: what counts here is the permission left in the preferences.
        collection.LisLesDicosSurDisque(erreur);
        EXPECT_EQ(ctx.prefs.OnPermetAjoutDicoAlerte(), c.attendu) << c.nom;
    }
}

// ---- Adding and removing lists -----------------------------------------------------------------

TEST_F(AlertesPersoFichiers, UneListeDontLeFichierADisparuCedeSaPlace)
{
    Ecris(Chemin("a.aprs"), Document(Regle("ancienne", "un"), kG1, "A"));
    UniChaine erreur;
    DicoPrefUtilisateur const document(contexte, Chemin("a.aprs"), nbk::ChaineN(kG1, nbk::ChaineN::kCodageUTF8),
                                       false, true, true);
    auto const premiere = alertes.AjouteDico(document, erreur, true, false);
    ASSERT_NE(premiere, nullptr) << nbk::to_string(T(erreur));

    // Another file and another name but the same identifier, as when a user moves or copies a
    // list.
    Ecris(Chemin("b.aprs"), Document(Regle("nouvelle", "deux"), kG1, "B"));
    DicoPrefUtilisateur const autre(contexte, Chemin("b.aprs"), nbk::ChaineN(kG1, nbk::ChaineN::kCodageUTF8), false,
                                    true, true);
    EXPECT_EQ(alertes.AjouteDico(autre, erreur, true, false), nullptr) << "the loaded list's file still exists";
    // The message names the list that was refused, not the one already loaded.
    EXPECT_TRUE(erreur.Contient(UniChaine(u"B")));

    ASSERT_TRUE(QFile::remove(dossier.filePath("a.aprs")));
    // The same call that failed above now succeeds; the one thing that changed is that a.aprs is
    // gone. The collection drops the old list, with its entries in the trigger table, and puts the
    // new one in its place, so the identifier stays unique.
    auto const seconde = alertes.AjouteDico(autre, erreur, true, false);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(alertes.DonneDicos().size(), 1u);
    EXPECT_EQ(alertes.DonneDico(nbk::ChaineN(kG1, nbk::ChaineN::kCodageUTF8)), seconde);
    EXPECT_TRUE(Entrees(u"un").empty());
    EXPECT_EQ(Entrees(u"deux"), V{"nouvelle=x"});
}

TEST_F(AlertesPersoFichiers, AjouterDepuisDesFlux)
{
    auto const sortie = std::make_shared<nbk::TamponMemoire>();
    UniChaine erreur;
    auto const dico = alertes.AjouteDico(Flux(Document(Regle("r", "un"), kG1)), sortie, UniChaine(u"Flux"), erreur,
                                         true, true, true);
    ASSERT_NE(dico, nullptr) << nbk::to_string(T(erreur));
    EXPECT_NE(nbk::to_string(dico->DonneIdentifiant()), kG1) << "a new identifier was asked";
    EXPECT_EQ(Entrees(u"un"), V{"r=x"});
    DocumentJSON ecrit(*sortie);
    ASSERT_TRUE(ecrit.EstValide()) << "written after adding";
    // The new identifier must reach the written document as well as the list in memory, or the
    // next loading would bring back kG1.
    EXPECT_EQ(ecrit.ObjetRacine().DonneChaineN("GUID"), dico->DonneIdentifiant());
    EXPECT_EQ(alertes.DonneListeDocumentsACharger().size(), 1u) << "a record is made for a new list";

    // The text fails to parse, so no list is made; the output stream may be null here.
    EXPECT_EQ(alertes.AjouteDico(Flux("{pas du JSON"), nullptr, UniChaine(u"X"), erreur, true, false, false), nullptr);
    EXPECT_FALSE(erreur.EstVide());
}

TEST_F(AlertesPersoFichiers, SupprimerUneListe)
{
    Ecris(Chemin("a.aprs"), Document(Regle("r1", "un"), kG1));
    contexte.prefs.MetsChaineDicoAlerteAChargerSerialisay(Enregistrement("a.aprs", kG1) +
                                                         Enregistrement("absente.aprs", kG2));
    alertes.InitialiseListeDocumentsACharger();
    UniChaine erreur;
    alertes.LisLesDicosSurDisque(erreur);
    // Clears what the loading recorded, so that EstModifie and the sentence checks below reflect
    // the removals alone.
    alertes.OublieModifications();

    // Not loaded, only named among the documents to load: the record goes.
    alertes.SupprimeDico(nbk::ChaineN(kG2, nbk::ChaineN::kCodageUTF8));
    EXPECT_EQ(alertes.DonneListeDocumentsACharger().size(), 1u);
    // No rule left the collection, so there is nothing to analyse again and it does not count as
    // modified.
    EXPECT_FALSE(alertes.EstModifie());

    // For a loaded list both the list and its record go. A record left behind would load it again
    // next time.
    alertes.SupprimeDico(nbk::ChaineN(kG1, nbk::ChaineN::kCodageUTF8));
    EXPECT_TRUE(alertes.DonneDicos().empty());
    EXPECT_TRUE(alertes.DonneListeDocumentsACharger().empty());
    EXPECT_TRUE(alertes.EstVide());
    // The removed rule's trigger is un, which stands as a whole word in this sentence and not in
    // the next one.
    EXPECT_TRUE(Reanalyse(u"Un texte avec un mot.")) << "its rules are to be examined";
    EXPECT_FALSE(Reanalyse(u"Rien."));
    EXPECT_FALSE(Lis(Chemin("a.aprs")).empty()) << "the file stays";
}

TEST_F(AlertesPersoFichiers, NouvelIdentifiant)
{
    Ecris(Chemin("a.aprs"), Document(Regle("r1", "un"), kG1));
    contexte.prefs.MetsChaineDicoAlerteAChargerSerialisay(Enregistrement("a.aprs", kG1));
    alertes.InitialiseListeDocumentsACharger();
    UniChaine erreur;
    alertes.LisLesDicosSurDisque(erreur);
    ASSERT_EQ(alertes.DonneDicos().size(), 1u);
    nbk::ChaineN const ancien(kG1, nbk::ChaineN::kCodageUTF8);

    // An empty identifier is how the method reports failure, here for a list that is not loaded.
    EXPECT_TRUE(alertes.ModifierIdentifiant(u"inconnu").EstVide());

    // A write that cannot happen (held by a bulk operation) leaves everything
    // with the old identifier.
    {
        // The guard has to be a named variable: a discarded temporary would end the bulk operation
        // at once. Its scope closes before the next attempt, which then succeeds.
        auto const bloc = alertes.DonneStOperationEnBlocSurMots(ancien);
        EXPECT_TRUE(alertes.ModifierIdentifiant(ancien).EstVide());
        EXPECT_EQ(alertes.DonneDicos()[0]->DonneIdentifiant(), ancien);
    }

    nbk::ChaineN const nouveau = alertes.ModifierIdentifiant(ancien);
    // The usual text form of a GUID: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12, with 4
    // hyphens between them.
    ASSERT_EQ(nouveau.Longueur(), 36u);
    EXPECT_NE(nouveau, ancien);
    // The identifier lives in three places that must agree: the loaded list, its record among the
    // documents to load, and the file. If one kept the old value, the next loading would treat it
    // as a different list.
    EXPECT_EQ(alertes.DonneDico(nouveau), alertes.DonneDicos()[0]);
    EXPECT_EQ(alertes.DonneListeDocumentsACharger()[0].identifiant, nouveau);
    DocumentJSON fichier(Lis(Chemin("a.aprs")).c_str());
    EXPECT_EQ(fichier.ObjetRacine().DonneChaineN("GUID"), nouveau);
}

TEST_F(AlertesPersoFichiers, EcrireToutesLesListes)
{
    EXPECT_TRUE(alertes.EcrisLesDicosSurDisque()) << "no list";
    auto const l1 = Liste(kL1);
    alertes.AjouteAlerteDansDico(Textuelle(u"x", u"un"), l1);
    EXPECT_TRUE(alertes.EcrisLesDicosSurDisque());
    // Kept in a variable so that the bulk operation is still open during the next call. The same
    // call returned true just before, so the guard alone explains the failure.
    auto const bloc = alertes.DonneStOperationEnBlocSurMots(kL1);
    EXPECT_FALSE(alertes.EcrisLesDicosSurDisque()) << "a list under a bulk operation counts as not written";
}

// ---- Reading without loading --------------------------------------------------------------------

TEST_F(AlertesPersoFichiers, InformationsSansCharger)
{
    // The file name and the stored name differ, to show that the name is read from the document.
    Ecris(Chemin("Mes règles.aprs"), Document(Regle("r1", "un") + "," + Regle("r2", "deux"), kG1, "Nom stocké"));
    auto const info = alertes.DonneInfosObjDico(Chemin("Mes règles.aprs"), true);
    ASSERT_TRUE(info->EstInitialisay());
    EXPECT_EQ(info->DonneNom(), UniChaine(u"Nom stocké"));
    EXPECT_EQ(IdsRegles(*info), (V{"r1", "r2"}));
    // With false the rules are not returned, although the file holds two.
    EXPECT_TRUE(alertes.DonneInfosObjDico(Chemin("Mes règles.aprs"), false)->DonneAlertes().empty());
    EXPECT_TRUE(alertes.DonneDicos().empty()) << "nothing is loaded";

    UniChaine erreur;
    DicoPrefUtilisateur const document(contexte, Chemin("Mes règles.aprs"),
                                       nbk::ChaineN(kG1, nbk::ChaineN::kCodageUTF8), false, true, true);
    ASSERT_NE(alertes.AjouteDico(document, erreur, true, false), nullptr);
    // Once the list is loaded, asking for the information of its file throws an int instead of
    // returning a second object for the same file. Callers must catch it or check beforehand.
    EXPECT_THROW(alertes.DonneInfosObjDico(Chemin("Mes règles.aprs"), true), int);

    auto const parFlux = alertes.DonneInfosObjDico(Flux(Document(Regle("r3", "trois"), kG2, "Flux")), nullptr, true);
    EXPECT_EQ(parFlux->DonneNom(), UniChaine(u"Flux"));
    EXPECT_EQ(IdsRegles(*parFlux), V{"r3"});
}

TEST_F(AlertesPersoFichiers, NomStockeDansUnFichier)
{
    std::string const document = Document(Regle("r1", "un"), kG1, "Le nom");
    Ecris(Chemin("a.aprs"), document);
    // The first half still contains the whole name, which ends before the sixtieth character. The
    // answer is empty because the document as a whole does not parse, so a plain search of the
    // text would give another result.
    Ecris(Chemin("tronque.aprs"), document.substr(0, document.size() / 2));
    Ecris(Chemin("sans_nom.aprs"), R"({"Version":100,"GUID":"x"})");
    Ecris(Chemin("tableau.aprs"), R"(["Nom"])");
    // Creates a file of zero bytes, a different case from absent.aprs, which is not created at
    // all.
    Ecris(Chemin("vide.aprs"), "");
    EXPECT_EQ(AlertesPerso::DonneAttributNom(Chemin("a.aprs")), UniChaine(u"Le nom"));
    for (char const *nom : {"absent.aprs", "tronque.aprs", "sans_nom.aprs", "tableau.aprs", "vide.aprs"})
        EXPECT_TRUE(AlertesPerso::DonneAttributNom(Chemin(nom)).EstVide()) << nom;
}

TEST_F(AlertesPersoFichiers, LanguesPossibles)
{
    EXPECT_TRUE(alertes.DonneLanguesPossiblesPourDicos().empty()) << "no module loaded";
    NiceMock<fixture::ModuleFake> anglais, francais;
    ON_CALL(anglais, DonneLangue()).WillByDefault(Return(eLangue::Anglais));
    ON_CALL(francais, DonneLangue()).WillByDefault(Return(eLangue::Francais));
    libparlance::EnregistreModuleEnProcessus(&anglais);
    libparlance::EnregistreModuleEnProcessus(&francais);
    // English was registered first and has the value 4, French the value 2. The result follows the
    // registration and is not sorted.
    EXPECT_EQ(alertes.DonneLanguesPossiblesPourDicos(), (std::vector<uint32_t>{4, 2})) << "in load order";
    // The registry was given the addresses of local objects, so both must be withdrawn before they
    // go out of scope. The check above is an EXPECT so that a failure still reaches these lines.
    libparlance::RetireModuleEnProcessus(&anglais);
    libparlance::RetireModuleEnProcessus(&francais);
}

// ---- Merging --------------------------------------------------------------------------------------

struct AlertesPersoMerge : AlertesPersoFichiers {
    // Last synchronised: r1, r2. Local: r2 removed, r3 added. Other side: r1
    // changed. The merge: r1 as changed, r3.
    std::string const ancetre = Document(Regle("r1", "un") + "," + Regle("r2", "deux"), kG1, "Liste");
    std::string const local = Document(Regle("r1", "un") + "," + Regle("r3", "trois"), kG1, "Liste");
    // The change is in the title of r1, which Regle sets to t by default, so IdsEtTitres can tell
    // which side a merged rule came from.
    std::string const distant = Document(Regle("r1", "un", "change") + "," + Regle("r2", "deux"), kG1, "Liste");

    std::vector<std::string> IdsEtTitres(std::string const &texte) const
    {
        // Pairs such as r1:change, in the order of the document.
        std::vector<std::string> r;
        DocumentJSON document(texte.c_str());
        EXPECT_TRUE(document.EstValide()) << texte;
        TableauJSON regles = document.ObjetRacine().DonneTableau("Alertes");
        for (int i = 0; i < regles.Taille(); ++i)
            r.push_back(nbk::to_string(regles.DonneObjet(i).DonneChaineN("IdUnique")) + ":" +
                        nbk::to_string(regles.DonneObjet(i).DonneChaineN("Titre")));
        return r;
    }
};

TEST_F(AlertesPersoMerge, ParLesChemins)
{
    Ecris(Chemin("ancetre.aprs"), ancetre);
    Ecris(Chemin("local.aprs"), local);
    // The output is the local file itself, so that input has to be read completely before the
    // result is written over it.
    EXPECT_EQ(alertes.Merge(Chemin("ancetre.aprs"), Chemin("local.aprs"), Copie(distant),
                            Chemin("local.aprs")),
              AlertesPerso::kMergeReussi);
    // The local r1 equals the ancestor's, so the other side's change wins. The r2 rule is
    // unchanged on the other side and missing locally, so it counts as removed. The r3 rule is
    // unknown to the ancestor, so it counts as added.
    EXPECT_EQ(IdsEtTitres(Lis(Chemin("local.aprs"))), (V{"r1:change", "r3:t"}));

    // The first synchronisation: no ancestor yet, nothing is deleted.
    Ecris(Chemin("local.aprs"), local);
    EXPECT_EQ(alertes.Merge(Chemin("absent.aprs"), Chemin("local.aprs"),
                            Copie(distant), Chemin("local.aprs")),
              AlertesPerso::kMergeReussi);
    auto const union_ = IdsEtTitres(Lis(Chemin("local.aprs")));
    // The rules r1, r2 and r3. Without an ancestor, the absence of r2 from the local list cannot
    // be told from a rule the other side added, so it is kept.
    EXPECT_EQ(union_.size(), 3u);
}

TEST_F(AlertesPersoMerge, UneEntreeIllisibleNEcritRien)
{
    // The cut takes the last five characters: the final correction value, its closing quote and
    // the closing brackets. Nearly the whole list is still there, which a lenient reader might
    // accept as complete.
    std::string const endommage = local.substr(0, local.size() - 5);
    struct Cas {
        char const *nom;
        // One input is bad in each case and the two others are good. The last case is valid JSON
        // but lacks the identifier and the rules.
        std::string ancetre, local, distant;
    } const cas[] = {
        {"damaged ancestor", endommage, local, distant},
        {"damaged local list", ancetre, endommage, distant},
        {"damaged download", ancetre, local, endommage},
        {"empty download", ancetre, local, ""},
        {"not a list", ancetre, local, R"({"Version":100})"},
    };
    for (Cas const &c : cas) {
        Ecris(Chemin("ancetre.aprs"), c.ancetre);
        Ecris(Chemin("local.aprs"), c.local);
        // A damaged ancestor is not treated like an absent one. Taking it for a first
        // synchronisation would bring back rules that were removed on one side.
        EXPECT_EQ(alertes.Merge(Chemin("ancetre.aprs"), Chemin("local.aprs"),
                                Copie(c.distant), Chemin("local.aprs")),
                  AlertesPerso::kMergeEntreeIllisible)
            << c.nom;
        // Compared with what this case wrote, so a damaged local file must also come back byte for
        // byte, neither repaired nor emptied.
        EXPECT_EQ(Lis(Chemin("local.aprs")), c.local) << c.nom << ": the local file is untouched";
    }
}

TEST_F(AlertesPersoMerge, ParLesFlux)
{
    auto const sortie = std::make_shared<nbk::TamponMemoire>();
    EXPECT_EQ(alertes.Merge(Flux(ancetre), Flux(local), Flux(distant), sortie), AlertesPerso::kMergeReussi);
    // The length is given explicitly, so the text does not depend on a terminating zero in the
    // buffer.
    std::string const texte(reinterpret_cast<char const *>(sortie->PreteDonneesBrutes()), sortie->Taille());
    EXPECT_EQ(IdsEtTitres(texte), (V{"r1:change", "r3:t"}));

    std::string const endommage = distant.substr(0, 30);
    // Each round damages one of the three inputs: the ancestor, then the local list, then the
    // other side's. The streams and the output are made anew, so nothing read or written in one
    // round affects the next.
    for (int i = 0; i < 3; ++i) {
        auto const resultat = std::make_shared<nbk::TamponMemoire>();
        auto a = Flux(i == 0 ? endommage : ancetre);
        auto b = Flux(i == 1 ? endommage : local);
        auto c = Flux(i == 2 ? endommage : distant);
        EXPECT_EQ(alertes.Merge(a, b, c, resultat), AlertesPerso::kMergeEntreeIllisible) << "input " << i;
        // With streams there is no earlier file to compare, so an untouched output means that no
        // byte was written.
        EXPECT_EQ(resultat->Taille(), 0u) << "input " << i;
    }
    // A null ancestor stream plays the part of the absent file in the merge by paths; a stream
    // that is present but damaged is an error, as the loop shows.
    EXPECT_EQ(alertes.Merge(nullptr, Flux(local), Flux(distant), std::make_shared<nbk::TamponMemoire>()),
              AlertesPerso::kMergeReussi)
        << "no ancestor stream: the first synchronisation";
}

} // namespace
