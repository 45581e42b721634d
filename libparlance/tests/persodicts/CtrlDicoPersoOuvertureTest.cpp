// The controller's opening of the user's documents at start (good, missing,
// damaged, duplicate, read-only and folder records, glossaries), glossaries
// opened twice, files of the earlier format with a module that converts,
// creation, reload, rebuild, random names, and the change records with the
// re-analysis test and the host's delegate.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/types/IdMot.h"

namespace {

using rdico::RechercheDicoPerso;
using ::testing::Const;
using ::testing::ReturnRef;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

std::string U8(UniChaine const &t)
{
    return to_string(t);
}

std::string S(nbk::ChaineN const &t)
{
    return U8(UniChaine(t.Prete()));
}

UniChemin P(std::string const &chemin)
{
    return UniChemin(UniChaine(chemin, UniChaine::kCodageUTF8));
}

// Reads the whole file as raw bytes, so that two reads compare byte for byte. A file that cannot
// be opened gives an empty string and no error; a "file unchanged" check therefore means something
// only if the first read found a real file.
std::string Lis(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The folder comes from a macro set by the build. These glossaries are shared by several tests, so
// a test that needs a cut or duplicated one writes it into its temporary folder and leaves the
// original alone.
std::string Glossaire(char const *nom)
{
    return std::string(QUORVEL_ESSAIS_GLOSSAIRES) + "/" + nom;
}

// The fixture's French module, which converts a file of the earlier format by
// writing a new dictionary with one word at the destination.
class ModuleConvertisseur : public fixture::ModuleDicoPersoFixture {
public:
    // The source path is ignored: the result depends on the destination alone, and its title
    // "Converti" is what the conversion test looks for in the controller's message. The call is
    // counted before the refusal, so conversions also includes attempts that convert nothing.
    bool ConvertisDicoPersoPreQ8(ContextePerso const &contexte, UniChemin const &, UniChemin const &destination) override
    {
        ++conversions;
        if (!convertit)
            return false;
        // A local search object with its own factory, gone when the method returns, so it does not
        // outlive the conversion that the controller then opens. The empty second path means that
        // no archive path is given.
        RechercheDicoPerso d(contexte, std::make_shared<essais::FabriqueEssai>());
        if (!d.Nouveau(destination, UniChemin(), N(u"Converti")))
            return false;
        auto e = d.ConstruireNouveauMot(2, N(u"ancien"));
        // A category and a boolean trait are set on each new word before it is saved in these
        // tests. The unwritable-file test checks that a word filled in this way draws no objection
        // from EstUneConfigLegale.
        e->_MetsCateg(1);
        e->AjouteTraitBooleen(111);
        rdico::ListeEntreesDicoPerso l;
        l.Ajoute(e);
        return d.EnregistrerMots(l);
    }
    // Set to false by a test to play a module that recognises the old file but does not convert
    // it.
    bool convertit = true;
    int conversions = 0;
};

// Registers a language module for the whole process and takes it out again at the end of the
// scope. The shared dictionary structures are reset on both occasions, so that structures built
// under one module do not serve a test that runs under another. Copying is deleted because a
// second owner would withdraw the module twice.
class StModule {
public:
    explicit StModule(LibparlanceAbs *module) : module(module)
    {
        // Registration comes before the reset, so that whatever is rebuilt afterwards is built
        // with the new module in place. The destructor keeps the same order, withdrawing first, so
        // nothing rebuilt later can come from the module that is leaving.
        libparlance::EnregistreModuleEnProcessus(module);
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }
    StModule(StModule const &) = delete;
    StModule &operator=(StModule const &) = delete;
    ~StModule()
    {
        libparlance::RetireModuleEnProcessus(module);
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }

private:
    // Borrowed, not owned: the module must live longer than this guard.
    LibparlanceAbs *module;
};

// A word of a sentence, from a dictionary identifier and a word number.
class MotEssai : public InfoMot {
public:
    MotEssai(nbk::ChaineN ident, int32_t no) : id(std::move(ident), no) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    void DonneIdentDicoEtNoMot(IdMot &sortie, bool) const override { sortie = id; }
    bool EstMotPourPrismeMots(bool) const override { return false; }
    int DonneTypeLexical() const override { return 0; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return nullptr; }

private:
    IdMot id;
};

// Keeps what the controller reports, with one inner vector per call. A test can thus tell one call
// naming four words from four calls naming one. The overload that receives strings is deliberately
// empty; states are kept from the one that receives word numbers.
class HoteEssai : public DelegueDonneesInfosPersonnelles {
public:
    void EtatsMotDicoOntChange(nbk::ChaineN const &, nbk::ListeC<nbk::ChaineN> const &) override {}
    void EtatsMotDicoOntChange(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &mots) override
    {
        etats.push_back(Liste(mots));
    }
    // The interface declares this method const, hence the cast to count the call. That is valid as
    // long as the host object itself is not declared const, which holds for the one used below.
    void DicoAEteEnregistray(nbk::ChaineN const &) const override { ++const_cast<HoteEssai *>(this)->enregistres; }
    void MotsModifiay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &mots) override
    {
        modifies.push_back(Liste(mots));
    }
    void MotsSupprimay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &mots) override
    {
        supprimes.push_back(Liste(mots));
    }
    // Copies the list into a standard vector, which GoogleTest can compare with == and print when
    // a check fails.
    static std::vector<uint32_t> Liste(nbk::ListeC<uint32_t> const &mots)
    {
        return std::vector<uint32_t>(mots.begin(), mots.end());
    }

    int enregistres = 0;
    std::vector<std::vector<uint32_t>> etats, modifies, supprimes;
};

// Wires a real controller, search manager and settings catalogue to a mocked context, with a
// temporary folder for the files. Fichier prepares dictionaries on disk without going through the
// controller, Record and Liste turn their paths into the preference string, and the controller is
// then asked to load that list and open it.
class CtrlOuverture : public ::testing::Test {
protected:
    CtrlOuverture()
    {
        // The const and non-const overloads are separate methods for GoogleMock, so both need an
        // answer. These lines run after the members are constructed: a member's constructor cannot
        // count on them.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ctrl.MetsCreationDicoPerso(fabrique);
        // Both permissions start granted, so a refusal in a test comes from what that test sets
        // up. NewDictionaries withdraws the second one itself, and opening in read-only mode is
        // shown to withdraw the first.
        contexte.prefs.MetsPermetAjoutDicoPers(true);
        contexte.prefs.MetsPermetCreationEtAjoutDeDicoPerso(true);
    }
    // Dictionaries are closed before any member is destroyed. The temporary folder is declared
    // last and so is the first member to go; without this call its files would be deleted under
    // dictionaries that are still open.
    ~CtrlOuverture() override { ctrl.FermeTousLesDicos(); }

    std::string Chemin(char const *nom) const { return dossier.filePath(nom).toStdString(); }

    // A dictionary file and its archive with these words, closed again.
    UniChemin Fichier(char const *nom, std::vector<char16_t const *> const &mots, char16_t const *titre = u"Mes mots")
    {
        UniChemin const chemin = P(Chemin(nom));
        // Separate from the fixture's controller, which therefore does not count the file as open.
        // It is destroyed on return, before a test damages the file or has it opened.
        RechercheDicoPerso d(contexte, fabrique);
        // The archive sits beside the dictionary with the same stem: "bon.atq" gets "bon.xml".
        // Tests rely on this name when they remove an archive to make recovery impossible.
        EXPECT_TRUE(d.Nouveau(chemin, chemin.DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(
                                          UniChaine(u"xml")),
                              N(titre)));
        rdico::ListeEntreesDicoPerso entrees;
        for (char16_t const *mot : mots) {
            auto e = d.ConstruireNouveauMot(2, N(mot));
            e->_MetsCateg(1);
            e->AjouteTraitBooleen(111);
            entrees.Ajoute(e);
        }
        // With no words the file is created and nothing is saved into it, which gives a valid
        // empty dictionary.
        if (!mots.empty()) {
            EXPECT_TRUE(d.EnregistrerMots(entrees));
        }
        return chemin;
    }
    // The serialised list of these records, as the preferences keep it.
    static UniChaine Liste(std::vector<DicoPrefUtilisateur> const &records)
    {
        // The serialised records are joined with no separator, so each has to carry its own
        // bounds. An empty vector gives an empty string, which reads back as no record at all.
        std::u16string s;
        for (DicoPrefUtilisateur const &r : records)
            s += r.DonneChaineSerialisay().Texte();
        return UniChaine(s);
    }
    // The identifier stays unset and the name is a mere filler, so the path is what designates the
    // document. The flags keep their defaults, under which the record counts as a personal
    // dictionary.
    DicoPrefUtilisateur Record(UniChemin const &chemin) const
    {
        DicoPrefUtilisateur r;
        r.chemin = chemin;
        r.nom = UniChaine(u"x");
        return r;
    }
    // Glossaries are listed along with dictionaries, so counts taken from this must include them.
    std::vector<std::string> Ouverts() const
    {
        nbk::ListeC<nbk::ChaineN> liste;
        ctrl.ListeDicosPersosOuverts(liste);
        std::vector<std::string> s;
        for (nbk::ChaineN const &i : liste)
            s.push_back(S(i));
        return s;
    }
    // Counts line breaks plus one, and zero for an empty text: "a\nb" gives 2. A trailing break
    // would count as one more line, so comparing this with a number of failures also checks that
    // the message does not end with a break.
    std::size_t Lignes(UniChaine const &message) const
    {
        std::string const m = U8(message);
        return m.empty() ? 0 : std::size_t(std::count(m.begin(), m.end(), '\n')) + 1;
    }
    // A failed opening is reported but does not stop the test, since GoogleTest's ASSERT macros
    // cannot be used in a function that returns a value. The caller then receives the identifier
    // as the failed call left it.
    nbk::ChaineN Ouvre(UniChemin const &chemin)
    {
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_TRUE(ctrl.AjouteDicoPersoExistant(chemin, &ident, &message)) << U8(message);
        return ident;
    }

    // Declared before the guard that registers it and before the objects that use it. Members are
    // destroyed in reverse order, so the module is still alive when the guard withdraws it.
    ModuleConvertisseur module;
    StModule enregistrement{&module};
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // The real catalogue, where the preferences keep the records.
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    CtrlDicoPerso ctrl{contexte};
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    QTemporaryDir dossier;
};

// One record for each kind of document the start can meet, with a single expectation: a bad record
// costs one line of the message and does not keep the later ones from opening. The last record is
// a good one for that reason.
TEST_F(CtrlOuverture, StartOpensWhatItCanAndReportsEachFailure)
{
    UniChemin const bon = Fichier("bon.atq", {u"avion", u"bateau"}, u"Bon");
    UniChemin const autre = Fichier("autre.atq", {u"camion"}, u"Autre");
    // Damaged with a good archive: recovered. Damaged without one: reported.
    UniChemin const repare = Fichier("repare.atq", {u"dauphin"}, u"Réparé");
    // Cutting to 20 bytes ruins the dictionary while repare.xml stays beside it, so its contents
    // can be recovered. The file perdu.atq is cut in the same way but loses its archive, which
    // leaves nothing to recover from.
    std::filesystem::resize_file(Chemin("repare.atq"), 20);
    UniChemin const perdu = Fichier("perdu.atq", {u"éléphant"}, u"Perdu");
    std::filesystem::resize_file(Chemin("perdu.atq"), 20);
    std::filesystem::remove(Chemin("perdu.xml"));
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the controller looks at it.
    std::ofstream(Chemin("texte.atq")) << "rien d'un dictionnaire";
    std::filesystem::create_directory(Chemin("dossier.atq"));

    struct Cas {
        UniChemin chemin;
        // Whether this record opens, not whether its path is open in the end. The two differ for
        // the second record of bon.
        bool ouvert;
    };
    std::vector<Cas> const cas = {
        {bon, true},
        {P(Chemin("absent.atq")), false},
        {repare, true},
        {perdu, false},
        {P(Chemin("texte.atq")), false},
        {P(Chemin("dossier.atq")), false},
        {bon, false}, // the same file twice
        {autre, true},
    };
    std::vector<DicoPrefUtilisateur> records;
    for (Cas const &c : cas)
        records.push_back(Record(c.chemin));
    // A glossary of the preferences, and one whose file is missing.
    contexte.prefs.MetsCheminsGlossaires({P(Glossaire("glossaire_fr_1400001.glo")), P(Chemin("absent.glo"))});
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste(records));

    ctrl.InitialiseListeDocumentsACharger();
    // Loading the list neither checks nor filters: all eight records are kept, with the repeated
    // one and the missing file among them. They are judged when they are opened.
    ASSERT_EQ(ctrl.DonneListeDocumentsACharger().size(), cas.size());
    UniChaine message;
    // False as soon as one record fails, even though others were opened; the return value alone
    // does not say that nothing is available.
    EXPECT_FALSE(ctrl.OuvreDictionnairesPersonnels(message));
    ctrl.OublieModifications();
    EXPECT_FALSE(ctrl.EstModifie());

    std::size_t echecs = 0;
    for (Cas const &c : cas) {
        nbk::ChaineN ident;
        // The second record of bon fails, yet its path is open thanks to the first, hence the
        // extra condition. The failure still has to be named in the message, which the next check
        // covers.
        EXPECT_EQ(ctrl.DicoPersoEstOuvert(c.chemin, &ident), c.ouvert || c.chemin == bon) << U8(c.chemin);
        if (!c.ouvert) {
            ++echecs;
            EXPECT_NE(U8(message).find(U8(c.chemin)), std::string::npos) << U8(message);
        }
    }
    // Five records fail here: absent, perdu, texte, dossier and the second bon. The missing
    // glossary is not among the cases, so the equality also shows that it adds no line.
    EXPECT_EQ(Lignes(message), echecs) << U8(message);
    // Three dictionaries and the glossary, each once.
    EXPECT_EQ(Ouverts().size(), 4u);
    EXPECT_TRUE(ctrl.DicoPersoEstOuvert(N(u"ESSAI-VOILE-FR")));
    EXPECT_TRUE(gestionnaire.Existe(N(u"ESSAI-VOILE-FR")));
    // The damaged file left nothing behind it but its copy.
    EXPECT_TRUE(std::filesystem::exists(Chemin("repare.atq.bak")) ||
                std::filesystem::exists(Chemin("repare.bak")));
    // A file that cannot be recovered keeps its 20 bytes: it must not be replaced by an empty
    // dictionary.
    EXPECT_EQ(std::filesystem::file_size(Chemin("perdu.atq")), 20u);
}

// The same damage as in the previous test, with its archive still there, but the record asks for
// read only. Recovery would rewrite the file, so it is given up and the record is reported as a
// failure.
TEST_F(CtrlOuverture, RecordsThatMustNotBeWrittenAreOpenedReadOnly)
{
    UniChemin const repare = Fichier("repare.atq", {u"dauphin"});
    std::filesystem::resize_file(Chemin("repare.atq"), 20);
    // Read after the cut, so the later comparison is with the damaged bytes and would reveal a
    // repair.
    std::string const avant = Lis(Chemin("repare.atq"));
    UniChemin const bon = Fichier("bon.atq", {u"avion"});
    std::string const bonAvant = Lis(Chemin("bon.atq"));
    DicoPrefUtilisateur r1 = Record(repare);
    r1.estLectureSeule = true;
    DicoPrefUtilisateur r2 = Record(bon);
    r2.estLectureSeule = true;
    r2.estActif = false;
    r2.estPremierAffichage = false;
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste({r1, r2}));
    ctrl.InitialiseListeDocumentsACharger();
    UniChaine message;
    EXPECT_FALSE(ctrl.OuvreDictionnairesPersonnels(message));
    // The damaged one was not repaired behind the user's back.
    EXPECT_EQ(Lis(Chemin("repare.atq")), avant);
    EXPECT_FALSE(std::filesystem::exists(Chemin("repare.atq.bak")));
    EXPECT_EQ(Lignes(message), 1u) << U8(message);
    // The good one is open, read only, inactive, and refuses to be written.
    nbk::ChaineN ident;
    ASSERT_TRUE(ctrl.DicoPersoEstOuvert(bon, &ident));
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule));
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif));
    EXPECT_FALSE(ctrl.AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributPremierAffichage));
    RechercheDicoPerso *dico = ctrl.DicoPersoOuvert(ident);
    ASSERT_NE(dico, nullptr);
    // Building a word works on a read-only dictionary. The refusal comes at the save, with a
    // reason in erreur and the file untouched.
    auto e = dico->ConstruireNouveauMot(2, N(u"zèbre"));
    e->_MetsCateg(1);
    e->AjouteTraitBooleen(111);
    nbk::ChaineN erreur;
    EXPECT_FALSE(dico->EnregistrerMot(e, &erreur));
    EXPECT_FALSE(erreur.EstVide());
    EXPECT_EQ(Lis(Chemin("bon.atq")), bonAvant);
    // Made writable again by the user, it saves.
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, false));
    EXPECT_TRUE(dico->EnregistrerMot(e, &erreur)) << S(erreur);
}

// Here the restriction belongs to the controller and not to the record, which carries no read-only
// flag. It blocks recovery just the same, and unlike the flag it cannot be lifted through the
// attribute.
TEST_F(CtrlOuverture, ReadOnlyOpeningWritesNothingAndForbidsAdding)
{
    UniChemin const repare = Fichier("repare.atq", {u"dauphin"});
    std::filesystem::resize_file(Chemin("repare.atq"), 20);
    std::string const avant = Lis(Chemin("repare.atq"));
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste({Record(repare)}));
    ctrl.InitialiseListeDocumentsACharger();
    // Set before the opening, since it governs how the files are opened. It also withdraws the
    // permission to add dictionaries from the preferences, as checked below.
    ctrl.MetsOuvertureDicosPersoEnLectureSeule(true);
    UniChaine message;
    EXPECT_FALSE(ctrl.OuvreDictionnairesPersonnels(message));
    EXPECT_EQ(Lis(Chemin("repare.atq")), avant);
    EXPECT_FALSE(contexte.prefs.OnPermetAjoutDicoPers());
    // A good file opened so stays read only whatever the attribute says.
    UniChemin const bon = Fichier("bon.atq", {u"avion"});
    ctrl.MetsListeDocumentsACharger({Record(bon)});
    EXPECT_TRUE(ctrl.OuvreDictionnairesPersonnels(message)) << U8(message);
    nbk::ChaineN ident;
    ASSERT_TRUE(ctrl.DicoPersoEstOuvert(bon, &ident));
    // Set to true first so that the second call is a real change and not a repetition. The check
    // then asks the open dictionary itself whether it is read only, not the attribute.
    ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, true);
    ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, false);
    EXPECT_TRUE(ctrl.DicoPersoOuvert(ident)->EstEnLectureSeule());
}

// A file no one may write, root included: immutable for the guard's life
// (root can set the mark where the file system has it).
class StFichierImmuable {
public:
    explicit StFichierImmuable(std::string chemin) : chemin(std::move(chemin)) { pose = Marque(true); }
    ~StFichierImmuable()
    {
        // Cleared only if this guard managed to set it, so a failed attempt leaves the file's
        // attributes alone.
        if (pose)
            Marque(false);
    }
    bool Pose() const { return pose; }

private:
    bool Marque(bool oui) const
    {
        // Read access is enough for these ioctls, and it is required when the mark is removed:
        // opening an immutable file for writing fails.
        int const fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        // The current attributes are read first so that the others survive. With 0x80000 on the
        // file, setting the mark (0x10) writes 0x80010 and clearing it writes 0x80000 again. If
        // the read fails, the && skips the write, which would otherwise replace the attributes
        // with the mark alone.
        int attributs = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
        attributs = oui ? attributs | FS_IMMUTABLE_FL : attributs & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
        ::close(fd);
        return ok;
    }
    std::string chemin;
    bool pose = false;
};

TEST_F(CtrlOuverture, AnUnwritableFileIsOpenedReadOnly)
{
    UniChemin const bon = Fichier("bon.atq", {u"avion"});
    std::string const avant = Lis(Chemin("bon.atq"));
    std::unique_ptr<StFichierImmuable> immuable;
    if (::geteuid() == 0) {
        immuable = std::make_unique<StFichierImmuable>(Chemin("bon.atq"));
        if (!immuable->Pose())
            GTEST_SKIP() << "every file is writable for root, and this file system has no immutable mark";
    } else {
        // The default mode of this call replaces the permissions, so the file is left with owner
        // read and nothing else.
        std::filesystem::permissions(Chemin("bon.atq"), std::filesystem::perms::owner_read);
    }
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste({Record(bon)}));
    ctrl.InitialiseListeDocumentsACharger();
    UniChaine message;
    // True with no failure: a file that cannot be written is opened in a reduced way, unlike a
    // damaged one, which is reported.
    EXPECT_TRUE(ctrl.OuvreDictionnairesPersonnels(message)) << U8(message);
    nbk::ChaineN ident;
    ASSERT_TRUE(ctrl.DicoPersoEstOuvert(bon, &ident));
    EXPECT_TRUE(ctrl.DicoPersoOuvert(ident)->EstEnLectureSeule());
    // Its words are read; saving one is refused with a message, the file as it was.
    nbk::ListeC<CtrlDicoPerso::MotDicoPerso> mots;
    ctrl.DonneListeMotsDicoPerso(mots, ident);
    EXPECT_EQ(mots.Taille(), 1u);
    CtrlDicoPerso::MotModifiableDicoPerso mot = ctrl.NouveauMot(2, UniChaine(u"zèbre"), ident);
    mot.Info()->_MetsCateg(1);
    mot.Info()->AjouteTraitBooleen(111);
    // The word itself is valid, so the refusal that follows can only concern the dictionary.
    // Without this check an incomplete word would make the next expectation pass for the wrong
    // reason.
    ASSERT_FALSE(mot.EstUneConfigLegale().has_value());
    UniChaine raison;
    EXPECT_FALSE(ctrl.EnregistreMotModifiable(mot, &raison));
    EXPECT_NE(U8(raison).find("lecture seule"), std::string::npos) << U8(raison);
    // Closed before the file is read again, so that a write made on closing would show too.
    ctrl.FermeTousLesDicos();
    EXPECT_EQ(Lis(Chemin("bon.atq")), avant);
}

TEST_F(CtrlOuverture, ListsOfRecords)
{
    EXPECT_TRUE(ctrl.DonneListeDicos(UniChaine()).empty());
    DicoPrefUtilisateur dico = Record(P(Chemin("a.atq")));
    DicoPrefUtilisateur liste = Record(P(Chemin("b.aprs")));
    liste.estDicoPerso = false;
    liste.estListeAlertes = true;
    // The dictionary stands between two alert lists, so the filter has to skip a record both
    // before and after the one it keeps: one of three remains.
    std::vector<DicoPrefUtilisateur> const lus = ctrl.DonneListeDicos(Liste({liste, dico, liste}));
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(lus[0].chemin, dico.chemin);
    // Existing documents stay; the list is appended.
    ctrl.MetsListeDocumentsACharger({Record(P(Chemin("c.atq")))});
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste({dico}));
    ctrl.InitialiseListeDocumentsACharger();
    // One record set directly plus one from the preferences. None of these files exists, which
    // shows that building the list does not touch the disk.
    EXPECT_EQ(ctrl.DonneListeDocumentsACharger().size(), 2u);
}

TEST_F(CtrlOuverture, AGlossaryOpenedTwiceKeepsTheFirst)
{
    UniChemin const chemin = P(Glossaire("glossaire_fr_1400001.glo"));
    EXPECT_TRUE(CtrlDicoPerso::EstFichierGlossaire(chemin));
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(chemin, &ident, &message)) << U8(message);
    EXPECT_EQ(S(ident), "ESSAI-VOILE-FR");
    EXPECT_EQ(U8(ctrl.DonneNomAffichableGlossaire(ident)), "Glossaire de voile - (essai)");
    EXPECT_TRUE(ctrl.AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributEstGlossaire));
    ASSERT_EQ(ctrl.DonneListeDocumentsACharger().size(), 1u);
    EXPECT_TRUE(ctrl.DonneListeDocumentsACharger()[0].estGlossaire);

    // Another file of the same glossary: refused, the open one kept with its record.
    std::filesystem::copy_file(Glossaire("glossaire_fr_1400001.glo"), Chemin("copie.glo"));
    nbk::ChaineN second;
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Chemin("copie.glo")), &second, &message));
    EXPECT_EQ(U8(message), "Glossaire déjà ouvert.");
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"ESSAI-VOILE-FR"});
    EXPECT_TRUE(gestionnaire.Existe(ident));
    EXPECT_EQ(ctrl.DonneListeDocumentsACharger().size(), 1u);
    EXPECT_EQ(ctrl.CheminPourIdentDico(ident), chemin);

    // A glossary of a language without a module: false, without a message.
    message = UniChaine();
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Glossaire("glossaire_en.glo")), &second, &message));
    EXPECT_TRUE(message.EstVide()) << U8(message);

    // Closing it never touches its file.
    EXPECT_TRUE(ctrl.SupprimeDico(ident, true));
    EXPECT_TRUE(std::filesystem::exists(Glossaire("glossaire_fr_1400001.glo")));
    EXPECT_FALSE(gestionnaire.Existe(ident));
}

TEST_F(CtrlOuverture, DamagedGlossariesAreRefused)
{
    std::string const bon = Lis(Glossaire("glossaire_fr_1400001.glo"));
    // Cuts at 8 and 40 bytes, at half, and one byte before the end. The last shows that even a
    // single missing byte is detected. After each refusal nothing may remain half open.
    for (std::size_t n : {std::size_t(8), std::size_t(40), bon.size() / 2, bon.size() - 1}) {
        std::ofstream(Chemin("coupe.glo"), std::ios::binary | std::ios::trunc) << bon.substr(0, n);
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Chemin("coupe.glo")), &ident, &message)) << n;
        EXPECT_FALSE(message.EstVide()) << n;
        EXPECT_TRUE(Ouverts().empty()) << n;
    }
}

TEST_F(CtrlOuverture, EarlierFormatDetection)
{
    // Writes a file of zeros with one 32-bit number at offset 8, lowest byte first: 0x20001 gives
    // the bytes 01 00 02 00 at offsets 8 to 11. Under 12 bytes there is no room for the number and
    // the file keeps its zeros.
    auto fichier = [this](char const *nom, std::size_t taille, uint32_t mot) {
        std::string octets(taille, '\0');
        if (taille >= 12)
            for (int i = 0; i < 4; ++i)
                octets[8 + i] = char((mot >> (8 * i)) & 0xFF);
        std::ofstream(Chemin(nom), std::ios::binary) << octets;
        return P(Chemin(nom));
    };
    // Both halves of the number and the size matter. The low half must be 1 and the high half from
    // 1 to 3, so 0x30001 passes while 0x40001, 0x00001 and 0x10002 do not. The size limit lies at
    // 56 bytes: with the same number, 55 is refused.
    struct Cas {
        std::size_t taille;
        uint32_t mot;
        bool ancien;
    } const cas[] = {
        {56, 0x10001, true}, {56, 0x20001, true},  {400, 0x30001, true}, {56, 0x40001, false},
        {56, 0x10002, false}, {55, 0x10001, false}, {0, 0, false},       {56, 0x00001, false},
    };
    int i = 0;
    for (Cas const &c : cas) {
        std::string const nom = "ancien" + std::to_string(i++) + ".atq";
        EXPECT_EQ(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(fichier(nom.c_str(), c.taille, c.mot)), c.ancien)
            << c.taille << " " << c.mot;
    }
    EXPECT_FALSE(CtrlDicoPerso::SembleEtreDicoPersoPreQ8(P(Chemin("absent.atq"))));
}

TEST_F(CtrlOuverture, EarlierFormatIsConvertedBesideTheOriginal)
{
    // With 1 at offset 8 and 2 at offset 10 the number reads 0x20001, and 64 bytes is large
    // enough, so detection accepts this file. Its other bytes are zero; the fixture's module does
    // not read them.
    std::string ancien(64, '\0');
    ancien[8] = 1;
    ancien[10] = 2;
    std::ofstream(Chemin("vieux.atq"), std::ios::binary) << ancien;
    nbk::ChaineN ident;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteDicoPersoExistant(P(Chemin("vieux.atq")), &ident, &message)) << U8(message);
    // The message is filled on success as well: it tells the user about the new dictionary by its
    // title. A non-empty message is therefore not a sign of failure by itself.
    EXPECT_NE(U8(message).find("Converti"), std::string::npos) << U8(message);
    EXPECT_EQ(ctrl.CheminPourIdentDico(ident), P(Chemin("vieux_1.atq")));
    EXPECT_EQ(Lis(Chemin("vieux.atq")), ancien);
    EXPECT_EQ(module.conversions, 1);
    // The converted file already open: refused before converting again.
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Chemin("vieux.atq")), &ident, &message));
    EXPECT_EQ(module.conversions, 1);
    // Closed so that the next step can replace the converted file by calling the conversion
    // directly.
    ctrl.SupprimeDico(ident, false);

    // A converted file already there is kept as a copy before it is replaced.
    std::string const premier = Lis(Chemin("vieux_1.atq"));
    EXPECT_TRUE(ctrl.ConvertisDico(P(Chemin("vieux.atq")), P(Chemin("vieux_1.atq"))));
    EXPECT_EQ(Lis(Chemin("vieux_1.atq.bak")), premier);

    // A module that converts nothing: not recognised.
    module.convertit = false;
    std::ofstream(Chemin("autre.atq"), std::ios::binary) << ancien;
    message = UniChaine();
    EXPECT_FALSE(ctrl.AjouteDicoPersoExistant(P(Chemin("autre.atq")), &ident, &message));
    // The name is shown without its extension, and the spaces next to the colon and the quotation
    // marks are non-breaking, so ordinary spaces would not match.
    EXPECT_EQ(U8(message), "Fichier non reconnu\u00A0: «\u00A0autre\u00A0»");
    // This test never creates bon.atq, so there is no source to convert.
    EXPECT_FALSE(ctrl.ConvertisDico(P(Chemin("bon.atq")), P(Chemin("x.atq"))));
}

TEST_F(CtrlOuverture, NewDictionaries)
{
    // Given a folder rather than a file, the controller picks the file name itself, from the new
    // dictionary's identifier.
    UniChemin const lieu = P(dossier.path().toStdString());
    nbk::ChaineN a, b;
    UniChaine message;
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(lieu, UniChaine(u"Un"), &a, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive))
        << U8(message);
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(lieu, UniChaine(u"Deux"), &b, &message, true,
                                            CtrlDicoPerso::CreationAvecArchive));
    EXPECT_NE(S(a), S(b));
    UniChemin const cheminA = ctrl.CheminPourIdentDico(a);
    std::string nom = U8(cheminA.DonneDernierComposantChemin());
    // 32 characters for the identifier without its dashes, plus 4 for ".atq".
    EXPECT_EQ(nom.size(), 36u) << nom;
    std::string attendu = S(a);
    std::erase(attendu, '-');
    EXPECT_EQ(nom, attendu + ".atq");
    EXPECT_TRUE(std::filesystem::exists(to_string(cheminA)));
    EXPECT_TRUE(std::filesystem::exists(to_string(cheminA.DonneChaineEnEnlevantExtension()) + ".xml"));
    // No record to load and no change recorded for a creation.
    EXPECT_TRUE(ctrl.DonneListeDocumentsACharger().empty());
    EXPECT_FALSE(ctrl.EstModifie());

    // At a path that is open, or where a file is.
    EXPECT_FALSE(ctrl.AjouteNouveauDicoPerso(cheminA, UniChaine(u"Un"), &b, &message, true,
                                             CtrlDicoPerso::CreationAvecArchive));
    EXPECT_EQ(U8(message), "Un est déjà ouvert.");
    std::ofstream(Chemin("pris.atq")) << "x";
    EXPECT_FALSE(ctrl.AjouteNouveauDicoPerso(P(Chemin("pris.atq")), UniChaine(u"Pris"), &b, &message, true,
                                             CtrlDicoPerso::CreationAvecArchive));
    EXPECT_EQ(U8(message), "Pris existe déjà.");
    // Without an archive.
    ASSERT_TRUE(ctrl.AjouteNouveauDicoPerso(P(Chemin("seul.atq")), UniChaine(u"Seul"), &b, &message, true,
                                            CtrlDicoPerso::CreationSansArchive));
    EXPECT_FALSE(std::filesystem::exists(Chemin("seul.xml")));

    // An empty dictionary left on disk, closed.
    UniChaine vide;
    ASSERT_TRUE(ctrl.CreeDicoPersoVide(P(Chemin("vide.atq")), UniChaine(u"Vide"), vide)) << U8(vide);
    EXPECT_TRUE(std::filesystem::exists(Chemin("vide.atq")));
    EXPECT_FALSE(ctrl.DicoPersoEstOuvert(P(Chemin("vide.atq")), nullptr));
    // A creation that leaves the dictionary closed is recorded as a change, whereas the ones
    // above, which left it open, were not.
    EXPECT_TRUE(ctrl.EstModifie());
    contexte.prefs.MetsPermetCreationEtAjoutDeDicoPerso(false);
    EXPECT_FALSE(ctrl.CreeDicoPersoVide(P(Chemin("interdit.atq")), UniChaine(u"Non"), vide));
    EXPECT_FALSE(std::filesystem::exists(Chemin("interdit.atq")));
}

TEST_F(CtrlOuverture, DefaultDictionary)
{
    nbk::ChaineN ident;
    UniChaine message;
    UniChemin const lieu = P(dossier.path().toStdString());
    EXPECT_EQ(U8(ctrl.DonneNomDicoDefaut()), "Mes mots");
    // Without creating, a folder opens nothing.
    EXPECT_FALSE(ctrl.OuvreDicoPersoDefaut(ident, message, lieu, ctrl.DonneNomDicoDefaut(), false));
    ASSERT_TRUE(ctrl.OuvreDicoPersoDefaut(ident, message, lieu, ctrl.DonneNomDicoDefaut(), true)) << U8(message);
    UniChemin const chemin = ctrl.CheminPourIdentDico(ident);
    nbk::ChaineN encore;
    // Asking for a default dictionary that is already open succeeds and gives back the same
    // identifier, where AjouteNouveauDicoPerso refuses an open path.
    EXPECT_TRUE(ctrl.OuvreDicoPersoDefaut(encore, message, chemin, ctrl.DonneNomDicoDefaut(), false));
    EXPECT_EQ(encore, ident);
    // An existing file is opened rather than replaced.
    UniChemin const existant = Fichier("existant.atq", {u"avion"}, u"Existant");
    // Creation is allowed here, yet the existing file wins: the title read back is its own and not
    // the "X" passed in.
    ASSERT_TRUE(ctrl.OuvreDicoPersoDefaut(encore, message, existant, UniChaine(u"X"), true)) << U8(message);
    EXPECT_EQ(U8(ctrl.AttributChainePourDicoPerso(encore, CtrlDicoPerso::AttributNom)), "Existant");
}

TEST_F(CtrlOuverture, RandomNamesFollowTheIdentifier)
{
    nbk::ChaineN ident(u"0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(U8(CtrlDicoPerso::DonneNomFichierAleatoire(ident)), "0f8fad5bd9cb469fa16570867728950e.atq");
    // An empty identifier is filled in by the call: the argument is both input and output, so the
    // caller learns which identifier the name was made from.
    nbk::ChaineN vide;
    UniChemin const nom = CtrlDicoPerso::DonneNomFichierAleatoire(vide);
    EXPECT_EQ(S(vide).size(), 36u);
    std::string attendu = S(vide);
    std::erase(attendu, '-');
    EXPECT_EQ(U8(nom), attendu + ".atq");
    // From a file: named after the identifier it records.
    UniChemin const chemin = Fichier("a.atq", {});
    nbk::ChaineN const lu = ctrl.IdentDicoPourChemin(chemin);
    // The static overload may write to its argument, so it needs a variable that is not const.
    nbk::ChaineN copie = lu;
    EXPECT_EQ(ctrl.DonneNomFichierAleatoire(chemin), CtrlDicoPerso::DonneNomFichierAleatoire(copie));
    EXPECT_TRUE(ctrl.IdentDicoPourChemin(P(Chemin("absent.atq"))).EstVide());
}

TEST_F(CtrlOuverture, ReloadAndRebuild)
{
    UniChemin const chemin = Fichier("a.atq", {u"avion", u"bateau"});
    contexte.prefs.MetsCheminsGlossaires({P(Glossaire("glossaire_fr_1400001.glo"))});
    DicoPrefUtilisateur record = Record(chemin);
    record.identifiant = ctrl.IdentDicoPourChemin(chemin);
    contexte.prefs.MetsChaineDicoPersoAChargerSerialisay(Liste({record}));
    ctrl.InitialiseListeDocumentsACharger();
    UniChaine message;
    ASSERT_TRUE(ctrl.OuvreDictionnairesPersonnels(message)) << U8(message);
    nbk::ChaineN ident;
    ASSERT_TRUE(ctrl.DicoPersoEstOuvert(chemin, &ident));

    UniChaine raison;
    EXPECT_TRUE(ctrl.ReconstruireDico(ident, &raison)) << U8(raison);
    // Both words survive the rebuild.
    EXPECT_EQ(ctrl.AttributNombrePourDicoPerso(ident, CtrlDicoPerso::AttributNombreDeMots), 2);
    // A marker text: an unknown identifier gives false and leaves the reason as it was.
    raison = UniChaine(u"inchangé");
    EXPECT_FALSE(ctrl.ReconstruireDico(N(u"inconnu"), &raison));
    EXPECT_EQ(U8(raison), "inchangé");

    // The glossary named by the preferences opens again; the closed
    // dictionary, whose record went with it, does not.
    ctrl.RechargerLeDicoPerso(N(u"ESSAI-VOILE-FR"));
    EXPECT_TRUE(ctrl.DicoPersoEstOuvert(N(u"ESSAI-VOILE-FR")));
    ctrl.RechargerLeDicoPerso(ident);
    EXPECT_FALSE(ctrl.DicoPersoEstOuvert(ident));
    EXPECT_EQ(Ouverts(), std::vector<std::string>{"ESSAI-VOILE-FR"});
}

TEST_F(CtrlOuverture, ReadingACompanyOfAClosedFileWritesNothing)
{
    UniChemin const chemin = Fichier("a.atq", {u"avion"}, u"Titre");
    // The archive is still beside the damaged file, so a repair would be possible. Reading an
    // attribute by path must not start one, whatever value it returns.
    std::filesystem::resize_file(Chemin("a.atq"), 30);
    std::string const avant = Lis(Chemin("a.atq"));
    ctrl.AttributChainePourDicoPerso(chemin, CtrlDicoPerso::AttributCompagnie);
    ctrl.AttributChainePourDicoPerso(chemin, CtrlDicoPerso::AttributNom);
    EXPECT_EQ(Lis(Chemin("a.atq")), avant);
    EXPECT_FALSE(std::filesystem::exists(Chemin("a.atq.bak")));
    EXPECT_TRUE(Ouverts().empty());
}

// ---- Change records ----

TEST_F(CtrlOuverture, StateChangesCancelEachOther)
{
    // No dictionary with this identifier is open: state changes are recorded under the identifier
    // alone.
    nbk::ChaineN const d(u"d");
    using C = CtrlDicoPerso;
    // Two opposite changes cancel in either order, while the same one twice does not. In the last
    // row the first two cancel and the third remains, so the dictionary counts as modified.
    struct Cas {
        std::vector<C::eTypeChangementEtatDicoPerso> suite;
        bool modifie;
    } const cas[] = {
        {{C::kExamineEntrees, C::kReanalyseTout}, false},
        {{C::kReanalyseTout, C::kExamineEntrees}, false},
        {{C::kReanalyseTout, C::kReanalyseTout}, true},
        {{C::kExamineEntrees}, true},
        {{C::kReanalyseTout, C::kExamineEntrees, C::kReanalyseTout}, true},
    };
    for (Cas const &c : cas) {
        ctrl.OublieModifications();
        uint64_t const avant = ctrl.DonneEtatDicos();
        for (auto etat : c.suite)
            ctrl.MetsEtatDico(d, etat);
        EXPECT_EQ(ctrl.EstModifie(), c.modifie) << c.suite.size();
        // The state number moves even when the changes cancel out, so it cannot stand in for
        // EstModifie.
        EXPECT_NE(ctrl.DonneEtatDicos(), avant);
    }
    // Closing a dictionary added since the last forgetting leaves nothing.
    ctrl.OublieModifications();
    nbk::ChaineN const ident = Ouvre(Fichier("a.atq", {u"avion"}));
    EXPECT_TRUE(ctrl.EstModifie());
    // An added dictionary may concern any sentence, so even an empty one with no words asks for a
    // new analysis.
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({}, UniChaine()));
    ctrl.SupprimeDico(ident, false);
    EXPECT_FALSE(ctrl.EstModifie());
}

TEST_F(CtrlOuverture, SentencesToAnalyseAgain)
{
    nbk::ChaineN const ident = Ouvre(Fichier("a.atq", {u"avion"}));
    // Forgets the opening, which would otherwise make each sentence below ask again and hide what
    // the saved word does.
    ctrl.OublieModifications();
    RechercheDicoPerso *dico = ctrl.DicoPersoOuvert(ident);
    ASSERT_NE(dico, nullptr);
    auto e = dico->ConstruireNouveauMot(2, N(u"Vromboschaud"));
    e->_MetsCateg(1);
    e->AjouteTraitBooleen(111);
    ASSERT_TRUE(dico->EnregistrerMot(e));
    // Recorded without a host delegate too: the corrector needs it.
    EXPECT_TRUE(ctrl.EstModifie());
    EXPECT_EQ(ctrl.PreteChainesModifiees().count(N(u"Vromboschaud")), 1u);

    // The saved form is found whatever its case. The plural is not, because the form recorded is
    // the one saved and the search wants whole words.
    struct Cas {
        char16_t const *phrase;
        bool reanalyse;
    } const cas[] = {
        {u"Vromboschaud est venu.", true},
        {u"Il a vu vromboschaud.", true},
        {u"Les Vromboschauds sont là.", false},
        {u"Rien à voir.", false},
        {u"", false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ctrl.PhraseDoitEtreReanalysee({}, UniChaine(c.phrase)), c.reanalyse) << U8(UniChaine(c.phrase));
    // A word of an entry edited again, found under another spelling.
    ctrl.OublieModifications();
    // Saving the same entry again is an edit, which records its number. The word with that number
    // asks for analysis though the sentence contains no changed form; the next number does not.
    ASSERT_TRUE(dico->EnregistrerMot(e));
    MotEssai const mot(ident, int32_t(e->Identificateur()));
    MotEssai const autre(ident, int32_t(e->Identificateur() + 1));
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({&mot}, UniChaine(u"Rien.")));
    EXPECT_FALSE(ctrl.PhraseDoitEtreReanalysee({&autre}, UniChaine(u"Rien.")));

    // A dictionary that left the analysis: its words ask again.
    ctrl.OublieModifications();
    EXPECT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif, false));
    // No entry has to carry the number 77: once the dictionary is inactive, its identifier alone
    // decides. The word from another dictionary is unaffected.
    MotEssai const ancien(ident, 77);
    MotEssai const ailleurs(N(u"autre"), 77);
    EXPECT_TRUE(ctrl.PhraseDoitEtreReanalysee({&ancien}, UniChaine(u"x")));
    EXPECT_FALSE(ctrl.PhraseDoitEtreReanalysee({&ailleurs}, UniChaine(u"x")));
    ctrl.OublieModifications();
    EXPECT_FALSE(ctrl.EstModifie());
    EXPECT_FALSE(ctrl.PhraseDoitEtreReanalysee({&ancien}, UniChaine(u"Vromboschaud")));
}

// The record filled directly, as the stores' reports fill it.
class CtrlChangements : public CtrlDicoPerso {
public:
    using CtrlDicoPerso::CtrlDicoPerso;
    // Passes the forms and an empty third argument, so the sentence tests depend on the spellings
    // alone, with no file or open dictionary.
    void Change(std::set<nbk::ChaineN> const &formes) { _EnregistreMotsModifies(nbk::ChaineN(u"d"), formes, {}); }
};

TEST_F(CtrlOuverture, ModifiedFormsAreFoundAsWholeWords)
{
    // Apostrophes and hyphens bound a word, so "avion" is found in "L'avion-cargo" but not in
    // "avions". A form of several words must end on a boundary too, which rules out "terreau". An
    // empty form matches the sentence given, while an empty sentence matches neither of the forms
    // in the last row.
    struct Cas {
        std::vector<char16_t const *> formes;
        char16_t const *phrase;
        bool reanalyse;
    } const cas[] = {
        {{u"avion"}, u"Un AVION passe.", true},
        {{u"avion"}, u"Des avions passent.", false},
        {{u"avion"}, u"L'avion-cargo", true},
        {{u"pomme de terre"}, u"Une pomme de terre cuite.", true},
        {{u"pomme de terre"}, u"Une pomme de terreau.", false},
        {{u"pomme de terre", u"x"}, u"Pomme de terre", true},
        {{u"é"}, u"À É", true},
        {{u""}, u"Rien", true},
        {{u"avion", u"bateau"}, u"", false},
    };
    for (Cas const &c : cas) {
        // A new controller for each row, so that forms recorded by one row cannot answer for the
        // next.
        CtrlChangements changements(contexte);
        std::set<nbk::ChaineN> formes;
        for (char16_t const *f : c.formes)
            formes.insert(N(f));
        changements.Change(formes);
        EXPECT_TRUE(changements.EstModifie());
        EXPECT_EQ(changements.PhraseDoitEtreReanalysee({}, UniChaine(c.phrase)), c.reanalyse)
            << U8(UniChaine(c.phrase));
        changements.OublieModifications();
        EXPECT_FALSE(changements.PhraseDoitEtreReanalysee({}, UniChaine(c.phrase)));
    }
}

TEST_F(CtrlOuverture, TheHostHearsOfEveryChange)
{
    HoteEssai hote;
    ctrl.MetsDelegue(&hote);
    EXPECT_EQ(ctrl.Delegue(), &hote);
    nbk::ChaineN const ident = Ouvre(Fichier("a.atq", {u"avion", u"bateau"}));
    RechercheDicoPerso *dico = ctrl.DicoPersoOuvert(ident);
    ASSERT_NE(dico, nullptr);
    auto e = dico->ConstruireNouveauMot(2, N(u"camion"));
    e->_MetsCateg(1);
    e->AjouteTraitBooleen(111);
    ASSERT_TRUE(dico->EnregistrerMot(e));
    EXPECT_GE(hote.enregistres, 1);
    // Edited: the host hears of the word, once.
    ASSERT_TRUE(dico->EnregistrerMot(e));
    ASSERT_FALSE(hote.modifies.empty());
    EXPECT_EQ(hote.modifies.back(), std::vector<uint32_t>{e->Identificateur()});
    ASSERT_TRUE(dico->SupprimerMot(e));
    ASSERT_FALSE(hote.supprimes.empty());
    EXPECT_EQ(hote.supprimes.back(), std::vector<uint32_t>{e->Identificateur()});

    // In bulk: one save when the guard goes.
    int const avant = hote.enregistres;
    {
        // While the guard lives, the saves succeed but the host is not told of any, as the
        // unchanged count shows. Leaving the block ends the guard and brings the single report.
        auto garde = ctrl.DonneStOperationEnBlocSurMots(ident);
        for (char16_t const *forme : {u"dauphin", u"phoque"}) {
            auto m = dico->ConstruireNouveauMot(2, N(forme));
            m->_MetsCateg(1);
            m->AjouteTraitBooleen(111);
            ASSERT_TRUE(dico->EnregistrerMot(m));
        }
        EXPECT_EQ(hote.enregistres, avant);
    }
    EXPECT_EQ(hote.enregistres, avant + 1);
    // A guard for nothing open does nothing.
    { auto garde = ctrl.DonneStOperationEnBlocSurMots(N(u"inconnu")); }

    // Closing tells the host of all its words while the store exists.
    hote.modifies.clear();
    ctrl.SupprimeDico(ident, false);
    ASSERT_EQ(hote.modifies.size(), 1u);
    // avion, bateau, dauphin and phoque: camion was added and then deleted, so it is not among
    // them.
    EXPECT_EQ(hote.modifies[0].size(), 4u);
    // The host is local to this test while the controller belongs to the fixture, whose destructor
    // closes dictionaries later. The delegate is taken away first so that the controller keeps no
    // pointer to a destroyed object.
    ctrl.MetsDelegue(nullptr);
}

} // namespace
