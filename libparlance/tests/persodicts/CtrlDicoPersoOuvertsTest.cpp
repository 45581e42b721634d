// The controller's open dictionaries and their attributes: opening files and
// streams (twice, missing, recovered from the archive, not a dictionary, a
// second copy of one open), closing with and without the files, the search
// manager's registration following the open set, the boolean, string and
// numeric attributes, and new identifiers of an open dictionary and of a file.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

namespace {

using rdico::RechercheDicoPerso;
using ::testing::Const;
using ::testing::ReturnRef;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// Turns the library's strings into std::string, so that gtest can compare them with UTF-8 literals
// and print them readably when a check fails.
std::string U8(UniChaine const &t)
{
    return to_string(t);
}

// The encoding is named explicitly because the paths passed in come from QString::toStdString,
// which yields UTF-8.
UniChemin P(std::string const &chemin)
{
    return UniChemin(UniChaine(chemin, UniChaine::kCodageUTF8));
}

// Gives every test an empty temporary folder, a real search manager and the controller held by the
// fake context. Members are built in the order declared and destroyed in reverse, so contexte has
// to stay above gestionnaire and ctrl, which are both initialised from it.
class CtrlOuverts : public ::testing::Test {
protected:
    // The shared structures are reset here as well as in the destructor, so a test does not depend
    // on what ran before it in the same process.
    CtrlOuverts()
    {
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        // gmock treats the const and non-const overloads as two separate methods, so each needs
        // its own default. Both return the same manager, which lets the tests read in gestionnaire
        // what the controller registered.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ctrl.MetsCreationDicoPerso(fabrique);
    }
    // Dictionaries are closed in the destructor body, while the manager, the context and the
    // folder still exist, and before the shared structures are reset.
    ~CtrlOuverts() override
    {
        ctrl.FermeTousLesDicos();
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }

    std::string Chemin(char const *nom) const { return dossier.filePath(nom).toStdString(); }

    // A dictionary file (and its archive) with these words, closed again.
    UniChemin Fichier(char const *nom, std::vector<char16_t const *> const &mots, char16_t const *titre = u"Mes mots")
    {
        // The archive path is the dictionary path with its extension replaced: "a.atq" gives
        // "a.xml" in the same folder. Tests that check or remove the archive rely on this pairing.
        UniChemin const chemin = P(Chemin(nom));
        RechercheDicoPerso d(contexte, fabrique);
        EXPECT_TRUE(d.Nouveau(chemin, chemin.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(
                                          UniChaine(u"xml")),
                              N(titre)));
        rdico::ListeEntreesDicoPerso entrees;
        for (char16_t const *mot : mots) {
            // Every word gets the same arguments, category and trait, so the entries of a file
            // differ only in their text.
            auto e = d.ConstruireNouveauMot(2, N(mot));
            e->_MetsCateg(1);
            e->AjouteTraitBooleen(111);
            entrees.Ajoute(e);
        }
        // With no words nothing is saved, and the file stays as Nouveau made it.
        if (!mots.empty()) {
            EXPECT_TRUE(d.EnregistrerMots(entrees));
        }
        // The local dictionary d is destroyed on return, so the controller later opens a file that
        // this helper no longer holds.
        return chemin;
    }
    // Opens a file that is expected to join and returns the identifier the controller gave. The
    // check is an EXPECT because gtest's ASSERT macros need a function returning void. After a
    // failure the caller therefore goes on with whatever identifier was left, and the controller's
    // message is printed.
    nbk::ChaineN Ouvre(UniChemin const &chemin)
    {
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_TRUE(ctrl.AjouteDicoPersoExistant(chemin, &ident, &message)) << U8(message);
        return ident;
    }
    // Identifiers are returned in the controller's own order, so comparing with a vector checks
    // the order as well as the content.
    std::vector<std::string> Ouverts() const
    {
        nbk::ListeC<nbk::ChaineN> liste;
        ctrl.ListeDicosPersosOuverts(liste);
        std::vector<std::string> s;
        for (nbk::ChaineN const &i : liste)
            s.push_back(U8(UniChaine(i.Prete())));
        return s;
    }
    static std::string S(nbk::ChaineN const &t) { return U8(UniChaine(t.Prete())); }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    // A reference to the controller inside the context, not a copy: code that reaches the
    // controller through the context sees the same open set as the tests.
    CtrlDicoPerso &ctrl = contexte.dicos;
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    // Declared last and so destroyed first: the folder is deleted once the destructor body has
    // closed the dictionaries, but before the manager and the context go.
    QTemporaryDir dossier;
};

TEST_F(CtrlOuverts, AFileJoinsTheOpenSetOnceAndLeavesIt)
{
    UniChemin const chemin = Fichier("a.atq", {u"avion", u"bateau"});
    nbk::ChaineN const ident = Ouvre(chemin);
    // Stops the test here, since all the checks below look things up by this identifier.
    ASSERT_FALSE(ident.EstVide());
    EXPECT_EQ(Ouverts(), std::vector<std::string>{S(ident)});
    EXPECT_TRUE(ctrl.DicoPersoEstOuvert(ident));
    EXPECT_TRUE(gestionnaire.EstDicoPerso(ident));
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(ident, CtrlDicoPerso::AttributNombreDeMots), 2);
    // Joining asks for every sentence again, and is remembered for the next start.
    EXPECT_TRUE(ctrl.EstModifie());
    // The size is asserted first because the next line indexes element 0.
    ASSERT_EQ(ctrl.DonneListeDocumentsACharger().size(), 1u);
    EXPECT_EQ(ctrl.DonneListeDocumentsACharger()[0].identifiant, ident);

    // The same file again: refused, with the first one's identifier and the
    // name of the open dictionary.
    nbk::ChaineN encore;
    UniChaine message;
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(chemin, &encore, &message));
    EXPECT_EQ(encore, ident);
    // The name quoted is the title, "Mes mots" by default in Fichier, and not the file name "a".
    // The spaces inside the quotation marks and before the colon are non-breaking ones, so they
    // are written as escapes.
    EXPECT_EQ(U8(message), "Ce dictionnaire est déjà chargé\u00A0: «\u00A0Mes mots\u00A0»");
    EXPECT_EQ(Ouverts().size(), 1u);
    // Letter case counts in a path.
    nbk::ChaineN lu;
    EXPECT_TRUE(ctrl.DicoPersoEstOuvert(chemin, &lu));
    EXPECT_EQ(lu, ident);
    EXPECT_FALSE(ctrl.DicoPersoEstOuvert(P(Chemin("A.atq")), &lu));

    // Closing keeps the files, unregisters and forgets the document.
    EXPECT_TRUE(ctrl.SupprimeDico(ident, false));
    // A second close of the same identifier finds nothing open and reports false.
    EXPECT_FALSE(ctrl.SupprimeDico(ident, false));
    EXPECT_TRUE(Ouverts().empty());
    EXPECT_FALSE(gestionnaire.Existe(ident));
    EXPECT_TRUE(ctrl.DonneListeDocumentsACharger().empty());
    EXPECT_TRUE(std::filesystem::exists(Chemin("a.atq")));
    EXPECT_EQ(ctrl.DicoPersoOuvert(ident), nullptr);

    // Closing with the files removes the dictionary and its archive.
    nbk::ChaineN const rouvert = Ouvre(chemin);
    // The identifier belongs to the file and is not drawn at each opening, so closing and
    // reopening gives the same one.
    EXPECT_EQ(rouvert, ident);
    EXPECT_TRUE(ctrl.SupprimeDico(rouvert, true));
    EXPECT_FALSE(std::filesystem::exists(Chemin("a.atq")));
    EXPECT_FALSE(std::filesystem::exists(Chemin("a.xml")));
}

// Deleting a dictionary moves its file and its archive to the user's trash,
// with the records that let the user put them back. Where no trash can be
// made, both used to be deleted for good: they now stay where they are and the
// user is told why, once per file. The trash is the test's own.
TEST_F(CtrlOuverts, DeletingSendsBothFilesToTheTrashOrKeepsThem)
{
    // The value and its presence are saved separately, because qgetenv returns an empty array both
    // for an unset variable and for an empty one. The end of the test needs the difference to
    // choose between restoring and unsetting.
    QByteArray const ancienne = qgetenv("XDG_DATA_HOME");
    bool const avait = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    ::testing::NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes(&services);
    std::vector<std::string> alertes;
    // Alerts are recorded instead of shown, and 0 is returned as the answer. The list is cleared
    // for each case, so the count checked below belongs to one deletion.
    ON_CALL(services, AlerteParDeleguay(::testing::_)).WillByDefault([&alertes](DAlerteInfo const &alerte) {
        alertes.push_back(U8(alerte.DonneMessage()));
        return 0;
    });
    QTemporaryDir donnees;
    struct Cas {
        char const *nom;
        bool corbeille; // false: the data folder is a file, so no trash can be made there
    } const cas[] = {{"corbeille", true}, {"sans corbeille", false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        alertes.clear();
        QString const racine = donnees.filePath(QString::fromUtf8(c.nom));
        if (c.corbeille) {
            // The variable must be set before SupprimeDico runs. For the first case the trash is
            // then expected in the "corbeille" folder under donnees, for example
            // "corbeille/Trash/files/a corbeille.atq".
            qputenv("XDG_DATA_HOME", racine.toLocal8Bit());
        } else {
            // A regular file is created where the data folder's parent should be. No folder can be
            // made below a file, so "share" and any trash inside it are impossible. The temporary
            // stream is closed at the end of the statement.
            std::ofstream(racine.toStdString()) << "pas un dossier";
            qputenv("XDG_DATA_HOME", (racine + QStringLiteral("/share")).toLocal8Bit());
        }
        // The case name is part of the file name, giving "a corbeille.atq" and "a sans
        // corbeille.atq", so the second case does not meet files left by the first.
        std::string const nom = std::string("a ") + c.nom;
        UniChemin const chemin = Fichier((nom + ".atq").c_str(), {u"avion"});
        nbk::ChaineN const ident = Ouvre(chemin);
        ASSERT_TRUE(std::filesystem::exists(Chemin((nom + ".xml").c_str())));
        EXPECT_TRUE(ctrl.SupprimeDico(ident, true));
        EXPECT_TRUE(Ouverts().empty());
        for (char const *extension : {".atq", ".xml"}) {
            std::string const fichier = nom + extension;
            // Each file must be in exactly one place: gone from its folder when there is a trash,
            // still there when there is none.
            EXPECT_EQ(std::filesystem::exists(Chemin(fichier.c_str())), !c.corbeille) << fichier;
            std::string const corbeille = racine.toStdString() + "/Trash";
            // In the second case racine is itself a file. std::filesystem::exists answers false
            // for a path below a file instead of throwing, so the same check serves both cases.
            EXPECT_EQ(std::filesystem::exists(corbeille + "/files/" + fichier), c.corbeille) << fichier;
            EXPECT_EQ(std::filesystem::exists(corbeille + "/info/" + fichier + ".trashinfo"), c.corbeille)
                << fichier;
        }
        // Two alerts without a trash: one for the .atq file and one for the .xml archive.
        ASSERT_EQ(alertes.size(), c.corbeille ? 0u : 2u);
        for (std::string const &alerte : alertes)
            EXPECT_NE(alerte.find("corbeille"), std::string::npos) << alerte;
    }
    // Never a trash made in the working folder, where no one looks.
    EXPECT_FALSE(std::filesystem::exists("files"));
    EXPECT_FALSE(std::filesystem::exists("info"));
    if (avait)
        qputenv("XDG_DATA_HOME", ancienne);
    else
        qunsetenv("XDG_DATA_HOME");
}

TEST_F(CtrlOuverts, FilesThatCannotJoinAreRefusedWithTheirMessage)
{
    // With cree false the file is left absent; otherwise it is written with contenu, which may be
    // empty.
    struct Cas {
        char const *nom;
        bool cree;
        std::string contenu;
        std::string message;
    };
    // The rows go from no file at all to plain text, two bytes and zero bytes. The messages name
    // the file without its extension: "texte.atq" appears as "texte".
    std::vector<Cas> const cas = {
        {"absent.atq", false, "", "Le fichier «\u00A0absent\u00A0» est introuvable"},
        {"texte.atq", true, "pas un dictionnaire", "Fichier non reconnu\u00A0: «\u00A0texte\u00A0»"},
        {"court.atq", true, "DP", "Fichier non reconnu\u00A0: «\u00A0court\u00A0»"},
        {"vide.atq", true, "", "Fichier non reconnu\u00A0: «\u00A0vide\u00A0»"},
    };
    for (Cas const &c : cas) {
        if (c.cree)
            std::ofstream(Chemin(c.nom), std::ios::binary) << c.contenu;
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Chemin(c.nom)), &ident, &message)) << c.nom;
        EXPECT_EQ(U8(message), c.message) << c.nom;
        EXPECT_TRUE(Ouverts().empty()) << c.nom;
    }
    // A file cut after its magic number: the store's own message.
    UniChemin const bon = Fichier("bon.atq", {u"avion"});
    // Without its archive the dictionary cannot be recovered, so the damaged file itself has to be
    // refused.
    std::filesystem::remove(Chemin("bon.xml"));
    std::filesystem::resize_file(Chemin("bon.atq"), 12);
    UniChaine message;
    nbk::ChaineN ident;
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(bon, &ident, &message));
    // Only the presence of a message is checked, as its wording is not the controller's.
    EXPECT_FALSE(message.EstVide());
    EXPECT_TRUE(Ouverts().empty());
    // A refused opening must leave nothing behind in the search manager either, not just in the
    // controller's list.
    EXPECT_TRUE(gestionnaire.RecherchesDicos(6, rdico::GestionnaireRechercheDico::kFiltrePersonnels).EstVide());
}

TEST_F(CtrlOuverts, AMissingFileComesBackFromItsArchive)
{
    UniChemin const chemin = Fichier("perdu.atq", {u"avion", u"bateau"});
    nbk::ChaineN identFichier;
    // The identifier is read from the file before it is removed, to have something to compare the
    // recovered dictionary with.
    ASSERT_TRUE(RechercheDicoPerso::IdentDicoPourChemin(contexte, chemin, &identFichier));
    std::filesystem::remove(Chemin("perdu.atq"));
    nbk::ChaineN const ident = Ouvre(chemin);
    EXPECT_EQ(ident, identFichier);
    // Recovery writes the dictionary file back to disk; it does not merely load the words in
    // memory.
    EXPECT_TRUE(std::filesystem::exists(Chemin("perdu.atq")));
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(ident, CtrlDicoPerso::AttributNombreDeMots), 2);
}

TEST_F(CtrlOuverts, ASecondCopyOfAnOpenDictionary)
{
    UniChemin const premier = Fichier("premier.atq", {u"avion"}, u"Premier");
    nbk::ChaineN const ident = Ouvre(premier);
    // A byte-for-byte copy carries the same identifier under another path. Only the .atq file is
    // copied, so the copy has no archive of its own.
    std::filesystem::copy_file(Chemin("premier.atq"), Chemin("copie.atq"));
    UniChemin const copie = P(Chemin("copie.atq"));
    // Refused while the open copy's file is there.
    nbk::ChaineN lu;
    UniChaine message;
    // The path is new, so it is the identifier that collides. The message differs accordingly from
    // the one given when the same file is opened twice.
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(copie, &lu, &message));
    EXPECT_EQ(U8(message), "Impossible d’ajouter ce dictionnaire personnel, car une copie intitulée "
                           "«\u00A0Premier\u00A0» existe déjà.");
    // Its file gone, the open copy gives way to the new one.
    std::filesystem::remove(Chemin("premier.atq"));
    // The archive goes too, so the first dictionary has neither its file nor anything to recover
    // it from.
    std::filesystem::remove(Chemin("premier.xml"));
    EXPECT_TRUE(ctrl.AjouteDicoPersoExistant(copie, &lu, &message)) << U8(message);
    EXPECT_EQ(lu, ident);
    // The open set still holds one entry under the same identifier; the next check shows that its
    // path is now the copy's.
    EXPECT_EQ(Ouverts(), std::vector<std::string>{S(ident)});
    EXPECT_EQ(ctrl.CheminPourIdentDico(ident), copie);
}

TEST_F(CtrlOuverts, StreamsJoinUnlessTheirIdentifierIsOpen)
{
    essais::Memoire m;
    nbk::ChaineN identEcrit;
    {
        // The inner block destroys the writing dictionary before the controller reads the same
        // streams. The identifier is kept outside to be compared afterwards.
        RechercheDicoPerso d(contexte, fabrique);
        ASSERT_TRUE(d.Nouveau(m.Flux(), N(u"Flux")));
        identEcrit = d.Ident();
    }
    nbk::ChaineN ident;
    UniChaine message;
    // The last argument chooses what happens to the identifier: false keeps the one in the stream,
    // true joins the dictionary as a copy under a new one.
    ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(m.Flux(), &ident, &message, false)) << U8(message);
    EXPECT_EQ(ident, identEcrit);
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(m.Flux(), &ident, &message, false));
    // For a stream the message quotes the identifier, where a file opened twice gets its title
    // quoted.
    EXPECT_EQ(U8(message), "Ce dictionnaire est déjà chargé\u00A0: «\u00A0" + S(identEcrit) + "\u00A0»");
    // As a copy: a new identifier, both open.
    nbk::ChaineN copie;
    EXPECT_TRUE(ctrl.AjouteDicoPersoExistant(m.Flux(), &copie, &message, true)) << U8(message);
    EXPECT_FALSE(copie == identEcrit);
    EXPECT_EQ(Ouverts(), (std::vector<std::string>{S(identEcrit), S(copie)}));

    // Bytes that are no dictionary.
    essais::Memoire faux{essais::Tampon("rien du tout"), essais::Tampon("")};
    // Old text is placed in the message beforehand, so the check below proves that this refusal
    // empties it and does not just leave it alone.
    message = UniChaine(u"ancien");
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(faux.Flux(), &ident, &message, false));
    EXPECT_TRUE(message.EstVide());
    EXPECT_EQ(Ouverts().size(), 2u);
}

// The streams of the open dictionaries are those the stores write to, and the
// identifier read from a stream is its header's; a header cut short or
// damaged gives no identifier.
TEST_F(CtrlOuverts, StreamsOfTheOpenDictionariesAndTheirIdentifiers)
{
    EXPECT_TRUE(ctrl.InfosFluxDicosPersosOuverts().empty());
    essais::Memoire m;
    nbk::ChaineN identEcrit;
    {
        RechercheDicoPerso d(contexte, fabrique);
        ASSERT_TRUE(d.Nouveau(m.Flux(), N(u"Flux")));
        identEcrit = d.Ident();
    }
    EXPECT_EQ(ctrl.IdentDicoPourFlux(m.Flux()), identEcrit);
    std::string const octets = essais::Octets(*m.binaire);
    // Put back at the start so that the opening further down does not depend on where these reads
    // left the stream.
    m.binaire->PositionneAuDebut();

    struct Cas {
        char const *quoi;
        std::string octets;
    };
    std::string abime = octets;
    // Inverting all the bits of a byte always changes it, so none of the first 64 bytes keeps its
    // value, while the length stays the same. The size test covers a shorter dictionary.
    for (std::size_t i = 0; i < abime.size() && i < 64; ++i)
        abime[i] = static_cast<char>(~abime[i]);
    for (Cas const &c : {Cas{"empty", ""}, Cas{"four bytes", octets.substr(0, 4)},
                         Cas{"half", octets.substr(0, octets.size() / 2)}, Cas{"head damaged", abime},
                         Cas{"text", "ceci n'est pas un dictionnaire"}}) {
        SCOPED_TRACE(c.quoi);
        essais::Memoire faux{essais::Tampon(c.octets), essais::Tampon("")};
        // Filled beforehand to show that a failed read leaves the output parameter untouched.
        nbk::ChaineN inutilise(u"non lu");
        EXPECT_TRUE(ctrl.IdentDicoPourFlux(faux.Flux(), &inutilise).EstVide());
        EXPECT_EQ(S(inutilise), "non lu");
    }
    // A default-constructed set of streams also gives an empty identifier.
    EXPECT_TRUE(ctrl.IdentDicoPourFlux(rdico::FluxDicoPerso{}).EstVide());

    // A stream dictionary and a file, in the order opened; glossaries left out.
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(m.Flux(), &ident, &message, false)) << U8(message);
    nbk::ChaineN const fichier = Ouvre(Fichier("b.atq", {u"avion"}));
    std::vector<rdico::InfoFluxDicoPerso> const infos = ctrl.InfosFluxDicosPersosOuverts();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].identifiant, identEcrit);
    // Compared with the members of m themselves: the entry must refer to the very streams given at
    // opening, not to others with equal content.
    EXPECT_EQ(infos[0].flux.entreeBinaire, m.binaire);
    EXPECT_EQ(infos[0].flux.sortieXML, m.xml);
    EXPECT_EQ(infos[1].identifiant, fichier);
    ctrl.SupprimeDico(identEcrit, false);
    ASSERT_EQ(ctrl.InfosFluxDicosPersosOuverts().size(), 1u);
    EXPECT_EQ(ctrl.InfosFluxDicosPersosOuverts()[0].identifiant, fichier);
}

TEST_F(CtrlOuverts, BooleanAttributes)
{
    nbk::ChaineN const ident = Ouvre(Fichier("a.atq", {u"avion"}));
    // Well formed, but not the identifier of an open dictionary.
    nbk::ChaineN const inconnu(u"00000000-0000-4000-8000-000000000000");
    using C = CtrlDicoPerso;
    // Opened: active, writable, a personal dictionary.
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, C::AttributActif));
    // Several attributes can hold at once, but this call returns a single one. An active
    // dictionary is reported as active, although it is a personal dictionary too.
    EXPECT_EQ(ctrl.DonneInfoAttributDicoPerso(ident), C::AttributActif);
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, C::AttributEstDicoPerso));
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, C::AttributEstGlossaire));
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, C::AttributPremierAffichage));
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, C::AttributAlerteMotsModifies));

    // Inactive: the manager's flag, once; the same value changes nothing.
    ctrl.CtrlDicoPerso::OublieModifications();
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributActif, false));
    EXPECT_TRUE(ctrl.EstModifie());
    EXPECT_FALSE(gestionnaire.EstActif(ident));
    ctrl.CtrlDicoPerso::OublieModifications();
    EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributActif, false));
    EXPECT_FALSE(ctrl.EstModifie());
    // For an inactive dictionary the answer depends on the preference that allows adding words:
    // personal dictionary when allowed, read only when not. The expected value is taken from the
    // preference instead of assuming it.
    bool const permis = contexte.prefs.OnPermetAjoutDicoPers();
    EXPECT_EQ(ctrl.DonneInfoAttributDicoPerso(ident), permis ? C::AttributEstDicoPerso : C::AttributLectureSeule);
    // Read only, first display: set once each.
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributLectureSeule, true));
    EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributLectureSeule, true));
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, C::AttributLectureSeule));
    EXPECT_EQ(ctrl.DonneInfoAttributDicoPerso(ident), C::AttributLectureSeule);
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributPremierAffichage, true));
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, C::AttributPremierAffichage));
    // The alert is silenced, never raised.
    EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributAlerteMotsModifies, true));
    // Accepted even though the alert was last read as false, so here, unlike for the attributes
    // above, true does not mean that a value changed.
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributAlerteMotsModifies, false));
    // Kinds that are only read.
    EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributEstDicoPerso, false));
    EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(ident, C::AttributEstGlossaire, true));

    // Not open: false everywhere, read only when read, and no writes.
    for (auto attribut : {C::AttributActif, C::AttributEstDicoPerso, C::AttributEstGlossaire,
                          C::AttributPremierAffichage, C::AttributAlerteMotsModifies}) {
        EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(inconnu, attribut)) << attribut;
        // Writes true to each attribute except the alert, which gets false. True is refused for
        // the alert even on an open dictionary, so it would prove nothing about an unknown
        // identifier.
        EXPECT_FALSE(ctrl.MetsInfoAttributDicoPerso(inconnu, attribut, attribut != C::AttributAlerteMotsModifies))
            << attribut;
    }
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(inconnu, C::AttributLectureSeule));
    EXPECT_EQ(ctrl.DonneInfoAttributDicoPerso(inconnu), C::AttributLectureSeule);
    // A number forced by a cast is answered with false, even for an open dictionary.
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, static_cast<C::typInfoAttribut>(9)));
}

TEST_F(CtrlOuverts, StringAndNumericAttributes)
{
    UniChemin const chemin = Fichier("a.atq", {u"avion", u"bateau", u"camion"}, u"Titre");
    UniChemin const ferme = Fichier("b.atq", {u"zèbre"}, u"Autre");
    nbk::ChaineN const ident = Ouvre(chemin);
    using C = CtrlDicoPerso;
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(ident, C::AttributNom)), "Titre");
    // The overload taking a path gives the same answer as the one taking an identifier when the
    // file is open.
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(chemin, C::AttributNom)), "Titre");
    // A file that is not open is read without joining the open set.
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(ferme, C::AttributNom)), "Autre");
    EXPECT_EQ(Ouverts(), std::vector<std::string>{S(ident)});
    EXPECT_EQ(gestionnaire.RecherchesDicos(6, rdico::GestionnaireRechercheDico::kFiltrePersonnels).Taille(), 1u);
    EXPECT_TRUE(ctrl.AttributChainePourDicoPerso(P(Chemin("rien.atq")), C::AttributNom).EstVide());

    // Written to the file unless told not to.
    EXPECT_TRUE(ctrl.MetsAttributChainePourDicoPerso(ident, C::AttributCompagnie, UniChaine(u"Brenmar"), false));
    EXPECT_TRUE(ctrl.MetsAttributChainePourDicoPerso(ident, C::AttributNom, UniChaine(u"Nouveau"), false));
    // Read back through the path by a static function, so this checks the file and not the open
    // dictionary's memory.
    EXPECT_EQ(U8(RechercheDicoPerso::DonneAttributNom(contexte, chemin)), "Nouveau");
    // With true as last argument the change stays in memory: the file still says "Nouveau" while
    // the open dictionary answers "Pas écrit".
    EXPECT_TRUE(ctrl.MetsAttributChainePourDicoPerso(ident, C::AttributNom, UniChaine(u"Pas écrit"), true));
    EXPECT_EQ(U8(RechercheDicoPerso::DonneAttributNom(contexte, chemin)), "Nouveau");
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(ident, C::AttributNom)), "Pas écrit");
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(ident, C::AttributCompagnie)), "Brenmar");

    nbk::ChaineN const inconnu(u"00000000-0000-4000-8000-000000000000");
    EXPECT_TRUE(ctrl.AttributChainePourDicoPerso(inconnu, C::AttributNom).EstVide());
    // An attribute number forced by a cast gives an empty string here, and 0 in the numeric case
    // below.
    EXPECT_TRUE(ctrl.AttributChainePourDicoPerso(ident, static_cast<C::typInfoChaineAttribut>(7)).EstVide());
    EXPECT_FALSE(ctrl.MetsAttributChainePourDicoPerso(inconnu, C::AttributNom, UniChaine(u"x"), false));
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(ident, C::AttributNombreDeMots), 3);
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(inconnu, C::AttributNombreDeMots), 0);
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(ident, static_cast<C::typInfoNombreAttribut>(1)), 0);
}

TEST_F(CtrlOuverts, NewIdentifiers)
{
    UniChemin const chemin = Fichier("a.atq", {u"avion", u"bateau"});
    nbk::ChaineN const ancien = Ouvre(chemin);
    nbk::ChaineN inutilise;
    // Drawn: the open set, the documents to load and the file follow.
    nbk::ChaineN const nouveau = ctrl.ModifierUUID(ancien, {}, inutilise);
    EXPECT_FALSE(nouveau == ancien);
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens, grouped 8-4-4-4-12.
    EXPECT_EQ(nouveau.Longueur(), 36u);
    EXPECT_EQ(Ouverts(), std::vector<std::string>{S(nouveau)});
    EXPECT_EQ(ctrl.DonneListeDocumentsACharger()[0].identifiant, nouveau);
    EXPECT_TRUE(gestionnaire.EstDicoPerso(nouveau));
    EXPECT_FALSE(gestionnaire.Existe(ancien));
    nbk::ChaineN lu;
    // Read from the file, to show that the change reached the disk and not just the open set.
    ASSERT_TRUE(RechercheDicoPerso::IdentDicoPourChemin(contexte, chemin, &lu));
    EXPECT_EQ(lu, nouveau);
    // Given.
    nbk::ChaineN const donne(u"12345678-1234-4234-8234-123456789abc");
    std::vector<nbk::ChaineN> enregistrees;
    // A supplied identifier is used as it stands instead of drawing one.
    EXPECT_EQ(ctrl.ModifierUUID(nouveau, {}, inutilise, donne, &enregistrees), donne);
    EXPECT_TRUE(enregistrees.empty());
    // The words are still found under the new identifier, so only the identifier was replaced.
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(donne, CtrlDicoPerso::AttributNombreDeMots), 2);
    // Not open: nothing to change.
    nbk::ChaineN const inconnu(u"00000000-0000-4000-8000-000000000000");
    // The identifier passed in comes back unchanged. A caller tells that nothing was done by
    // comparing the result with what it passed.
    EXPECT_EQ(ctrl.ModifierUUID(inconnu, {}, inutilise), inconnu);
    // A file that cannot be written keeps its identifier, in memory too.
    ctrl.DicoPersoOuvert(donne)->MetsLectureSeule(true);
    EXPECT_EQ(ctrl.ModifierUUID(donne, {}, inutilise), donne);
    EXPECT_EQ(ctrl.DicoPersoOuvert(donne)->Ident(), donne);
    EXPECT_EQ(Ouverts(), std::vector<std::string>{S(donne)});
    // Made writable again, so the refusal above does not carry over to what follows or to the
    // closing in the destructor.
    ctrl.DicoPersoOuvert(donne)->MetsLectureSeule(false);

    // A file not open: its header changes, it stays closed.
    UniChemin const autre = Fichier("b.atq", {u"zèbre"});
    nbk::ChaineN avant, apres, message;
    ASSERT_TRUE(RechercheDicoPerso::IdentDicoPourChemin(contexte, autre, &avant));
    // This overload takes a path and returns success or failure, not an identifier, so the
    // identifiers before and after are read from the file to see the change.
    EXPECT_TRUE(ctrl.ModifierUUID(autre, message)) << S(message);
    ASSERT_TRUE(RechercheDicoPerso::IdentDicoPourChemin(contexte, autre, &apres));
    EXPECT_FALSE(apres == avant);
    // Only the first dictionary is open: changing the identifier of a closed file did not add it
    // to the set.
    EXPECT_EQ(Ouverts().size(), 1u);
    EXPECT_FALSE(ctrl.ModifierUUID(P(Chemin("rien.atq")), message));
    EXPECT_FALSE(message.EstVide());
}

} // namespace
