// The states of personal dictionaries (active or not) and their state files:
// the reader on good, damaged and hostile bytes, saving the states of the real
// engine's dictionaries, applying a file to just-loaded dictionaries, edits,
// the three-way merge as a table, and writes that fail without harm.

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "LibQuorvel/settings/EcritureSure.h"
#include "LibQuorvel/settings/EtatsDicos_p.h"
#include "LibQuorvel/tests/settings/OutilsEtatsDicos.h"

namespace {

using namespace essaisreglages;
using Etat = Service::EtatDicoPerso;
using Etats = Service::EtatsDicosPersos;
namespace fs = std::filesystem;

// The text is taken as a C string, so it ends at its first NUL; the identifier that holds a NUL is
// built from a view with an explicit length instead.
nbk::ChaineN N(char const *utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

// The reader's message is the same whether the states are being applied, edited or merged.
// Applying and merging add a second message that gives the context; editing reports this one
// alone.
std::string const kMessageLecture =
    "Une erreur est survenue lors de la désérialisation des états des dictionnaires personnels.";
std::string const kMessageEcriture =
    "Une erreur est survenue lors de la sérialisation des états des dictionnaires personnels.";

// ---- The reader on bytes ------------------------------------------------------------------------

struct CasLecture {
    char const *nom;
    // Kept in a std::string because the bytes contain NULs, which its length counts like any
    // others.
    std::string octets;
    // The states read, or none for a refused file.
    std::optional<std::vector<std::pair<std::string, bool>>> attendu;
};

// Keeps the order and any repetition of the entries, so comparing the pairs also checks the order
// of the list, and gtest can print them when they differ.
std::vector<std::pair<std::string, bool>> Paires(Etats const &etats)
{
    std::vector<std::pair<std::string, bool>> r;
    for (Etat const &e : etats)
        r.emplace_back(nbk::to_string(e.identifiant), e.actif);
    return r;
}

using Attendu = std::vector<std::pair<std::string, bool>>;

// The rows follow one layout: a version on 4 bytes, a count on 8 bytes, then for each entry the
// identifier in UTF-8, a NUL and one flag byte. A file with the single entry "a" thus takes 4 + 8
// + 3 = 15 bytes. FichierEtats writes a consistent file; the rows that need a false count or a cut
// entry assemble their pieces with OctetsEntier and Entree.
std::vector<CasLecture> CasDeLecture()
{
    std::string const uuid = "5b0c1b3e-77a2-4a6c-9f1e-2b6f0d3c9a41";
    // Also serves with extra bytes after it: the reader stops once it has read the announced
    // count, here two, and ignores what follows.
    std::string const deux = FichierEtats({{uuid, 1}, {"Mes mots é", 0}});
    // A refused file gives no state at all, even if some of its entries are good. Any flag other
    // than 0 means active. The badly encoded identifiers matter because a lenient decoder would
    // turn them into forbidden text: C0 AF gives 2F, the slash, and E0 80 AE gives 2E, the dot. ED
    // A0 80 would give the surrogate D800, and F4 90 80 80 would give 110000, one past the last
    // code point. The huge counts come with a single entry, so the count must not be believed
    // before the entries are read.
    return {
        {"vide", "", std::nullopt},
        {"version seule", OctetsEntier(1, 4), std::nullopt},
        {"sans entree", FichierEtats({}), Attendu{}},
        {"deux entrees", deux, Attendu{{uuid, true}, {"Mes mots é", false}}},
        {"drapeau 7 actif", FichierEtats({{"a", 7}}), Attendu{{"a", true}}},
        {"drapeau FF actif", FichierEtats({{"a", '\xFF'}}), Attendu{{"a", true}}},
        {"octets apres la derniere entree ignores", deux + "reste", Attendu{{uuid, true}, {"Mes mots é", false}}},
        {"version 2", FichierEtats({{"a", 1}}, 2), std::nullopt},
        {"version 0", FichierEtats({}, 0), std::nullopt},
        {"version -1", FichierEtats({}, -1), std::nullopt},
        {"compte 2^40", OctetsEntier(1, 4) + OctetsEntier(1ull << 40, 8) + Entree("a", 1), std::nullopt},
        {"compte 2^64-1", OctetsEntier(1, 4) + OctetsEntier(~0ull, 8) + Entree("a", 1), std::nullopt},
        {"compte 2 pour 1 entree", OctetsEntier(1, 4) + OctetsEntier(2, 8) + Entree("a", 1), std::nullopt},
        {"drapeau manquant", OctetsEntier(1, 4) + OctetsEntier(1, 8) + std::string("abc\0", 4), std::nullopt},
        {"identifiant sans fin", OctetsEntier(1, 4) + OctetsEntier(1, 8) + "abcdef", std::nullopt},
        {"identifiant vide", OctetsEntier(1, 4) + OctetsEntier(1, 8) + std::string("\0\1\0", 3), std::nullopt},
        {"point", FichierEtats({{".", 1}}), std::nullopt},
        {"point point", FichierEtats({{"..", 1}}), std::nullopt},
        {"remonte", FichierEtats({{"../x", 0}}), std::nullopt},
        {"barre", FichierEtats({{"a/b", 0}}), std::nullopt},
        {"chemin absolu", FichierEtats({{"/etc/passwd", 0}}), std::nullopt},
        {"barre inverse", FichierEtats({{"a\\b", 0}}), std::nullopt},
        {"UTF-8 coupe", FichierEtats({{"caf\xC3", 1}}), std::nullopt},
        {"octet de suite seul", FichierEtats({{"\x80x", 1}}), std::nullopt},
        {"forme trop longue de /", FichierEtats({{"a\xC0\xAF", 1}}), std::nullopt},
        {"forme trop longue de .", FichierEtats({{"\xE0\x80\xAE", 1}}), std::nullopt},
        {"surrogat", FichierEtats({{"\xED\xA0\x80", 1}}), std::nullopt},
        {"au-dela de U+10FFFF", FichierEtats({{"\xF4\x90\x80\x80", 1}}), std::nullopt},
        {"octet F8", FichierEtats({{"\xF8\x88\x80\x80\x80", 1}}), std::nullopt},
        {"nom de fichier temporaire", FichierEtats({{".quorvel-ecriture-a1b2c3", 1}}), std::nullopt},
        {"doublon", FichierEtats({{"a", 1}, {"b", 1}, {"a", 0}}), std::nullopt},
        {"UTF-8 valide de quatre octets", FichierEtats({{"dico-\xF0\x9F\x93\x96", 0}}), Attendu{{"dico-\xF0\x9F\x93\x96", false}}},
    };
}

TEST(EtatsDicosOctets, LectureTable)
{
    for (CasLecture const &cas : CasDeLecture()) {
        std::optional<Etats> const lus = reglagesservice::LisEtatsDicos(cas.octets);
        // Stops at the first row that differs: past this line, states that were read imply an
        // expected value, which makes the dereference below valid.
        ASSERT_EQ(lus.has_value(), cas.attendu.has_value()) << cas.nom;
        if (lus) {
            EXPECT_EQ(Paires(*lus), *cas.attendu) << cas.nom;
        }
    }
}

TEST(EtatsDicosOctets, TronqueAChaqueOctet)
{
    // Mixes a long identifier, a two-byte letter and a flag other than 0 or 1, so the cuts fall
    // inside each part of the layout.
    std::string const complet = FichierEtats({{"9f2c0d1e-aaaa-bbbb-cccc-000000000001", 1}, {"Wörter", 0}, {"z", 5}});
    // Without this check, a reader that refused everything would pass the loop.
    ASSERT_TRUE(reglagesservice::LisEtatsDicos(complet).has_value());
    // Takes each strict prefix, from 0 bytes to all but the last. A cut that falls exactly between
    // two entries is refused too, since the count still announces three; the last cut leaves "z"
    // and its NUL without a flag.
    for (std::size_t n = 0; n < complet.size(); ++n)
        EXPECT_FALSE(reglagesservice::LisEtatsDicos(std::string_view(complet).substr(0, n)).has_value()) << n;
}

TEST(EtatsDicosOctets, EcritureRelueEtRefusDesIdentifiantsDangereux)
{
    // Deliberately out of alphabetical order, so that a writer that sorted its entries would be
    // noticed.
    Etats const etats = {{N("b"), true}, {N("Liste d’été"), false}, {N("a"), true}};
    std::optional<std::string> const octets = reglagesservice::SerialiseEtatsDicos(etats);
    ASSERT_TRUE(octets);
    EXPECT_EQ(*octets, FichierEtats({{"b", 1}, {"Liste d’été", 0}, {"a", 1}})) << "list order, flags 1 and 0";
    EXPECT_EQ(reglagesservice::LisEtatsDicos(*octets), etats);

    // Ends with a 0 because it is passed as a pointer, without a length.
    char16_t const surrogatSeul[] = {u'a', 0xD800, 0};
    // Each bad identifier comes after a good one: the whole list must be refused, not written
    // without the bad entry. The last one gives its length, 3, so that the NUL in the middle is
    // part of the identifier.
    for (nbk::ChaineN const &mauvais :
         {N(""), N("."), N(".."), N("../x"), N("a/b"), N("a\\b"), nbk::ChaineN(surrogatSeul),
          nbk::ChaineN(std::u16string_view(u"a\0b", 3))})
        EXPECT_FALSE(reglagesservice::SerialiseEtatsDicos({{N("ok"), true}, {mauvais, false}})) << to_string(mauvais);
    // The writer refuses what the reader would refuse, so a saved list can be read back. Two
    // entries with the same state are still a duplicate.
    EXPECT_FALSE(reglagesservice::SerialiseEtatsDicos({{N("a"), true}, {N("a"), true}})) << "a duplicate";
}

// ---- The service on files -----------------------------------------------------------------------

class EtatsDicos : public ServiceDicosPersos {};

TEST_F(EtatsDicos, EnregistreSansDicoDonneDouzeOctets)
{
    // The fixture unloaded every dictionary of the context.
    for (dicoperso::eTypeDico type : {dicoperso::TypeDicoMots, dicoperso::TypeDicoAlertes, dicoperso::eTypeDico(7)}) {
        // Type 7 is neither words nor alerts; saving it succeeds and writes an empty list, as for
        // a kind with nothing loaded.
        ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), P("etats.bin"), type));
        // With no entry, only the version and a count of zero remain: 4 + 8 = 12 bytes.
        EXPECT_EQ(Lis(Chemin("etats.bin")), FichierEtats({})) << type;
    }
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(EtatsDicos, EnregistreEtRelitLesEtatsDesDicosReels)
{
    // One active and one inactive dictionary of each kind, so that a state lost, inverted or given
    // to the wrong kind shows up below.
    nbk::ChaineN const metier = NouveauDicoMots("metier.atq", u"Métier", {{u"Vromboschaud", eLangue::Francais},
                                                                          {u"pétaradeuse", eLangue::Francais}});
    nbk::ChaineN const anglais =
        NouveauDicoMots("anglais.atq", u"Work words", {{u"flonkwidget", eLangue::Anglais}});
    // Stops here if a dictionary could not be created, since the rest of the test relies on these
    // identifiers.
    ASSERT_FALSE(metier.EstVide());
    ASSERT_FALSE(anglais.EstVide());
    ASSERT_TRUE(Ctrl().MetsInfoAttributDicoPerso(anglais, CtrlDicoPerso::AttributActif, false));
    nbk::ChaineN const regles = NouvelleListeAlertes("regles.aprs", u"6f1c2d3e-0a1b-4c5d-8e9f-000000000001", {{u"impacter", 2}, {u"basically", 4}});
    nbk::ChaineN const autres = NouvelleListeAlertes("autres.aprs", u"6f1c2d3e-0a1b-4c5d-8e9f-000000000002", {{u"solutionner", 2}});
    Alertes().DonneDico(autres)->MetsEstActif(Alertes(), false);

    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), P("mots.etats"), dicoperso::TypeDicoMots));
    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), P("alertes.etats"), dicoperso::TypeDicoAlertes));
    // Read with the bare reader and not through the service, so the saved bytes are checked before
    // anything applies them.
    std::optional<Etats> const mots = reglagesservice::LisEtatsDicos(Lis(Chemin("mots.etats")));
    std::optional<Etats> const alertes = reglagesservice::LisEtatsDicos(Lis(Chemin("alertes.etats")));
    ASSERT_TRUE(mots && alertes);
    // Looks for an entry anywhere in the list: the order in which the engine gives its
    // dictionaries is not part of what is checked.
    auto contient = [](Etats const &etats, Etat const &e) { return std::find(etats.begin(), etats.end(), e) != etats.end(); };
    EXPECT_TRUE(contient(*mots, {metier, true}));
    EXPECT_TRUE(contient(*mots, {anglais, false}));
    EXPECT_TRUE(contient(*alertes, {regles, true}));
    EXPECT_TRUE(contient(*alertes, {autres, false}));

    // The next start: the same files loaded again, all active, then the states applied.
    DechargeTout();
    nbk::ChaineN const metier2 = OuvreDicoMots(Chemin("metier.atq"));
    nbk::ChaineN const anglais2 = OuvreDicoMots(Chemin("anglais.atq"));
    // The states are matched by identifier, so a reloaded file must come back under the same one
    // for its state to find it.
    EXPECT_EQ(metier2, metier);
    EXPECT_EQ(anglais2, anglais);
    EXPECT_EQ(Ctrl().DonneTailleListeMotsDicoPerso(metier2), 2u) << "the words were saved";
    // It was inactive when unloaded and comes back active: the dictionary's file does not restore
    // that state, only the state file does.
    EXPECT_TRUE(ActifMots(anglais2));
    for (auto const &[fichier, ident] : {std::pair{"regles.aprs", regles}, std::pair{"autres.aprs", autres}}) {
        DicoPrefUtilisateur const document(Contexte(), Chemin(fichier), ident, false, true, true);
        UniChaine erreur;
        std::shared_ptr<DicoAlertesPerso> const dico = Alertes().AjouteDico(document, erreur, true, false);
        ASSERT_NE(dico, nullptr) << to_string(erreur);
        EXPECT_TRUE(dico->EstActif());
        // Two rules were given to the first list and one to the second.
        EXPECT_EQ(dico->DonneAlertes().size(), ident == regles ? 2u : 1u);
    }
    // Must come after the loading: an inactive entry whose dictionary is not loaded counts as a
    // failure.
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("mots.etats"), dicoperso::TypeDicoMots));
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("alertes.etats"), dicoperso::TypeDicoAlertes));
    EXPECT_TRUE(ActifMots(metier));
    EXPECT_FALSE(ActifMots(anglais));
    EXPECT_TRUE(ActiveAlertes(regles));
    EXPECT_FALSE(ActiveAlertes(autres));
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(EtatsDicos, InitialiseSurFichierAbsentOuIllisible)
{
    // Both start active, so the inactive entries in the damaged files below would leave a trace if
    // they were applied.
    nbk::ChaineN const dico = NouveauDicoMots("d.atq", u"Essai", {{u"Vromboschaud", eLangue::Francais}});
    nbk::ChaineN const liste = NouvelleListeAlertes("l.aprs", u"6f1c2d3e-0a1b-4c5d-8e9f-000000000003", {{u"impacter", 2}});
    // Missing: no state, nothing changes.
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("absent"), dicoperso::TypeDicoMots));
    EXPECT_TRUE(Erreurs().empty());

    // A file whose first entry would deactivate a loaded dictionary, then is
    // damaged: nothing at all is applied, and the failure is reported.
    std::string const debut = FichierEtats({{to_string(dico), 0}, {to_string(liste), 0}});
    // Where there is a first entry, it is complete and valid. "tronque" loses only the last byte,
    // the flag of the second entry, so a reader that applied entries as it went would already have
    // deactivated the first dictionary.
    std::vector<std::pair<char const *, std::string>> const mauvais = {
        {"vide", ""},
        {"version 2", FichierEtats({{to_string(dico), 0}}, 2)},
        {"tronque", debut.substr(0, debut.size() - 1)},
        {"compte 2^40", OctetsEntier(1, 4) + OctetsEntier(1ull << 40, 8) + Entree(to_string(dico), 0)},
        {"doublon ensuite", FichierEtats({{to_string(dico), 0}, {"x", 1}, {"x", 1}})},
        {"remonte ensuite", FichierEtats({{to_string(dico), 0}, {"../x", 0}})},
    };
    for (auto const &[nom, octets] : mauvais) {
        // The name holds spaces, an accent and double quotes, to check how the path appears in the
        // message.
        Ecris(Chemin("Mes états \"v2\".bin"), octets);
        for (dicoperso::eTypeDico type : {dicoperso::TypeDicoMots, dicoperso::TypeDicoAlertes}) {
            // Emptied for each type, so the exact list below holds only the messages of one call.
            JournalGlog::Instance().Vide();
            EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("Mes états \"v2\".bin"), type)) << nom;
            // The path is wrapped in double quotes and those inside it gain a backslash, the way a
            // std::filesystem::path is written to a stream. The message then adds its own single
            // quotes around the whole.
            std::string const chemin = "\"" + dossier.filePath("Mes états \\\"v2\\\".bin").toStdString() + "\"";
            EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                                     kMessageLecture,
                                     "La récupération des états des dictionnaires personnels à partir du fichier '" +
                                         chemin + "' a échoué."}))
                << nom;
        }
        // Both kinds are checked once both types have been tried, so an entry applied to the other
        // kind would be seen as well.
        EXPECT_TRUE(ActifMots(dico)) << nom;
        EXPECT_TRUE(ActiveAlertes(liste)) << nom;
    }
    // A folder in place of the file does not read either.
    ASSERT_TRUE(QDir(dossier.path()).mkdir("dossier"));
    // The folder exists, so this is not the missing-file case, which succeeds: a path that is
    // there but cannot be read is a failure.
    EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("dossier"), dicoperso::TypeDicoMots));
}

TEST_F(EtatsDicos, InitialiseDicoAbsentOuDejaInactif)
{
    nbk::ChaineN const dico = NouveauDicoMots("d.atq", u"Essai", {{u"flonkwidget", eLangue::Anglais}});
    nbk::ChaineN const deuxieme = NouveauDicoMots("e.atq", u"Essai 2", {{u"Vromboschaud", eLangue::Francais}});
    nbk::ChaineN const liste = NouvelleListeAlertes("l.aprs", u"6f1c2d3e-0a1b-4c5d-8e9f-000000000003", {{u"impacter", 2}});

    // Words: an inactive entry for a dictionary that is not loaded is reported
    // and the answer is false, but the entries on both sides of it are applied
    // (stopping there left the later dictionaries active).
    Ecris(Chemin("mots.bin"), FichierEtats({{to_string(dico), 0}, {"absent-1", 0}, {to_string(deuxieme), 0}}));
    EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("mots.bin"), dicoperso::TypeDicoMots));
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "L'état du dictionnaire personnel de mots 'absent-1' n'a pu être initialisé."}));
    EXPECT_FALSE(ActifMots(dico));
    EXPECT_FALSE(ActifMots(deuxieme));
    // The second dictionary becomes active again while the first stays inactive. The next file
    // therefore has one active entry with nothing to change and one inactive entry already in its
    // state.
    ASSERT_TRUE(Ctrl().MetsInfoAttributDicoPerso(deuxieme, CtrlDicoPerso::AttributActif, true));
    // Already inactive counts as a failure too; an active entry never activates.
    JournalGlog::Instance().Vide();
    Ecris(Chemin("mots.bin"), FichierEtats({{to_string(deuxieme), 1}, {to_string(dico), 0}}));
    EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("mots.bin"), dicoperso::TypeDicoMots));
    // The single message is for the inactive entry; the active one before it reports nothing.
    EXPECT_EQ(Erreurs().size(), 1u);
    Ecris(Chemin("mots.bin"), FichierEtats({{to_string(dico), 1}, {"absent-2", 1}}));
    // Neither entry changes or reports anything: the first dictionary stays inactive, and
    // "absent-2" is not loaded, yet the answer is true. Only inactive entries need their
    // dictionary.
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("mots.bin"), dicoperso::TypeDicoMots));
    EXPECT_FALSE(ActifMots(dico)) << "an active entry never activates";

    // Alert lists: absent, then already inactive.
    JournalGlog::Instance().Vide();
    Ecris(Chemin("alertes.bin"), FichierEtats({{"liste-absente", 0}}));
    EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("alertes.bin"), dicoperso::TypeDicoAlertes));
    Ecris(Chemin("alertes.bin"), FichierEtats({{to_string(liste), 0}}));
    // Succeeds because the list was still active. The same file applied a second time just below
    // fails, since the list is then already inactive: the answer depends on the state found, not
    // only on the file.
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("alertes.bin"), dicoperso::TypeDicoAlertes));
    EXPECT_FALSE(ActiveAlertes(liste));
    EXPECT_FALSE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("alertes.bin"), dicoperso::TypeDicoAlertes));
    // The journal was not emptied between the three calls, so it holds the first and the third
    // failure; the successful call in between added nothing.
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "L'état du dictionnaire personnel d'alertes 'liste-absente' n'a pu être initialisé.",
                             "L'état du dictionnaire personnel d'alertes '6f1c2d3e-0a1b-4c5d-8e9f-000000000003' n'a pu être initialisé."}));
    // Another kind applies nothing.
    EXPECT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), P("alertes.bin"), dicoperso::eTypeDico(5)));
}

TEST_F(EtatsDicos, Modifie)
{
    // A file that does not read gives an empty list here, just like one with no entry. Where that
    // difference matters, the test compares the bytes instead.
    auto etats = [&](char const *nom) { return Paires(reglagesservice::LisEtatsDicos(Lis(Chemin(nom))).value_or(Etats{})); };
    // From a missing source, or none: only the added identifiers.
    ASSERT_TRUE(Service::ModifieEtatsDicosPersos(trace, P("absent"), P("a.bin"), {N("x"), N("y"), N("x")}, {N("y")}));
    // The additions were x, y, x and the removal y. The removal acts on what the source listed,
    // here nothing, and the additions come afterwards, so y stays; the repeated x is written once.
    EXPECT_EQ(etats("a.bin"), (Attendu{{"x", true}, {"y", true}})) << "added and removed: one new active entry";
    // With no source and no change a file is still written, with an empty list.
    ASSERT_TRUE(Service::ModifieEtatsDicosPersos(trace, std::nullopt, P("b.bin"), {}, {}));
    EXPECT_EQ(Lis(Chemin("b.bin")), FichierEtats({}));

    // In place: removed ones go, an added one already listed moves to the end, active.
    Ecris(Chemin("c.bin"), FichierEtats({{"a", 0}, {"b", 0}, {"c", 1}}));
    // Source and destination are the same file, so it must be read whole before it is replaced.
    // From a, b, c, the removal takes out c and the addition of a drops its old entry, which
    // leaves b; then a and d are appended as active. The inactive state that a had is lost.
    ASSERT_TRUE(Service::ModifieEtatsDicosPersos(trace, P("c.bin"), P("c.bin"), {N("a"), N("d")}, {N("c")}));
    EXPECT_EQ(etats("c.bin"), (Attendu{{"b", false}, {"a", true}, {"d", true}}));

    // A source that does not read writes nothing.
    Ecris(Chemin("d.bin"), FichierEtats({{"a", 0}}, 2));
    // The destination exists beforehand, so that writing anything to it, even an empty list, would
    // be noticed.
    Ecris(Chemin("e.bin"), FichierEtats({{"garde", 0}}));
    EXPECT_FALSE(Service::ModifieEtatsDicosPersos(trace, P("d.bin"), P("e.bin"), {N("x")}, {}));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{kMessageLecture});
    EXPECT_EQ(etats("e.bin"), (Attendu{{"garde", false}}));
    // An added identifier that cannot name a file is refused, the destination kept.
    EXPECT_FALSE(Service::ModifieEtatsDicosPersos(trace, P("e.bin"), P("e.bin"), {N("../../x")}, {}));
    // Source and destination are the same file and it reads well; the refusal comes from the new
    // identifier alone and leaves the bytes in place.
    EXPECT_EQ(etats("e.bin"), (Attendu{{"garde", false}}));
}

// ---- The three-way merge ------------------------------------------------------------------------

// One identifier's entry in a version: absent, active or inactive.
enum V { Abs, On, Off };

struct CasFusion {
    // The state of one identifier in the common ancestor and in the two versions to merge, in the
    // order in which the rows give them.
    V parent, gauche, droite;
    // The merged state, or Abs for a failed merge.
    V attendu;
    // False by default, so only the rows where a warning is expected have to say so.
    bool avertissement = false;
};

TEST_F(EtatsDicos, FusionTable)
{
    // When both sides have the entry and agree, their state wins; when they differ, the side that
    // changed from the parent wins: parent active, left active, right inactive gives inactive. If
    // they differ and the parent lacks the entry, nothing tells who changed, and the result is
    // active with a warning. If only one side has the entry, its state is taken whatever the
    // parent says: parent inactive, left absent, right active gives active. With neither side, the
    // merge fails even when the parent has the entry.
    std::vector<CasFusion> const cas = {
        {On, On, On, On},        {Off, Off, Off, Off},
        {On, On, Off, Off},      // right changed
        {On, Off, On, Off},      // left changed
        {Off, On, Off, On},      // left changed
        {Off, Off, On, On},      // right changed
        {Off, On, On, On},       // both changed alike
        {Abs, On, On, On},       {Abs, Off, Off, Off},
        {Abs, Off, On, On, true}, {Abs, On, Off, On, true},
        {On, Off, Abs, Off},     {Abs, Off, Abs, Off}, // one side alone: its state
        {On, Abs, Off, Off},     {Off, Abs, On, On},
        {On, Abs, Abs, Abs},     {Abs, Abs, Abs, Abs}, // on neither side: the merge fails
    };
    // Flag byte for each value of V, in the order of the enumeration. The first slot is never
    // read: an absent entry is not written, and the rows that expect absence leave the loop body
    // before using it.
    char const drapeau[] = {0, 1, 0};
    for (CasFusion const &c : cas) {
        // The three digits are the values of V: 0 absent, 1 active, 2 inactive. A failure marked
        // "120" is the row with an active parent, left inactive and right absent.
        std::string const nom = std::to_string(c.parent) + std::to_string(c.gauche) + std::to_string(c.droite);
        // Each version also holds a dictionary that every side keeps active,
        // and one that the merged list leaves out.
        auto fichier = [&](char const *f, V v) {
            std::vector<std::pair<std::string, char>> e = {{"commun", 1}, {"hors-liste", 0}};
            // Inserted in second place, between the other two entries, so the order in the source
            // files differs from the order asked for in the merge.
            if (v != Abs)
                e.insert(e.begin() + 1, {"dico", drapeau[v]});
            Ecris(Chemin(f), FichierEtats(e));
        };
        fichier("p.bin", c.parent);
        fichier("g.bin", c.gauche);
        fichier("d.bin", c.droite);
        // Removes the previous row's result; otherwise a merge that fails without writing would
        // still find a file there.
        QFile::remove(dossier.filePath("r.bin"));
        JournalGlog::Instance().Vide();
        // The list asks for "dico" twice and not for "hors-liste". It decides which entries are
        // merged, and in which order.
        bool const fait = Service::FusionneEtatsDicosPersos(trace, {N("dico"), N("commun"), N("dico")}, P("p.bin"),
                                                            P("g.bin"), P("d.bin"), P("r.bin"));
        if (c.attendu == Abs) {
            EXPECT_FALSE(fait) << nom;
            EXPECT_FALSE(Existe(Chemin("r.bin"))) << nom;
            // A single message, although the identifier is asked for twice.
            EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'état du dictionnaire dico n'est pas présent dans les "
                                                          "données de Gauche et de Droite à fusionner."})
                << nom;
            continue;
        }
        ASSERT_TRUE(fait) << nom;
        // The result follows the requested list, not the source files: "dico" comes first, its
        // repetition is dropped, and "hors-liste" is gone although all three versions have it.
        EXPECT_EQ(Lis(Chemin("r.bin")), FichierEtats({{"dico", drapeau[c.attendu]}, {"commun", 1}})) << nom;
        // The warning comes once per identifier despite the repetition, and a row that expects
        // none checks that the journal stayed empty.
        EXPECT_EQ(Avertissements(),
                  c.avertissement
                      ? std::vector<std::string>{"L'état du dictionnaire dico diffère entre les versions gauche et "
                                                 "droite à fusionner, et il est absent de la version parent. On "
                                                 "applique donc l'état par défaut (actif) à la version fusionnée "
                                                 "produite."}
                      : std::vector<std::string>{})
            << nom;
        EXPECT_TRUE(Erreurs().empty()) << nom;
    }
}

TEST_F(EtatsDicos, FusionFichiersAbsentsOuIllisibles)
{
    // None of the three versions exists. A missing file counts as a version with no entry, so an
    // empty request gives an empty list.
    ASSERT_TRUE(Service::FusionneEtatsDicosPersos(trace, {}, P("p"), P("g"), P("d"), P("r.bin")));
    EXPECT_EQ(Lis(Chemin("r.bin")), FichierEtats({}));
    Ecris(Chemin("g.bin"), FichierEtats({{"a", 0}}));
    // Only the left version exists and has the entry, so its inactive state goes through
    // unchanged.
    ASSERT_TRUE(Service::FusionneEtatsDicosPersos(trace, {N("a")}, P("p"), P("g.bin"), P("d"), P("r.bin")));
    EXPECT_EQ(Lis(Chemin("r.bin")), FichierEtats({{"a", 0}}));

    // Empty, of another version, or with a false count. A file that exists with zero bytes is
    // refused, whereas a missing one is accepted as empty.
    for (std::string const &mauvais : {std::string(), FichierEtats({{"a", 0}}, 2),
                                       OctetsEntier(1, 4) + OctetsEntier(1ull << 40, 8) + Entree("a", 0)}) {
        for (char const *place : {"p.bin", "g.bin", "d.bin"}) {
            // Rewrites all three as valid, because the previous turn left one of them damaged;
            // only one version is bad at a time.
            for (char const *f : {"p.bin", "g.bin", "d.bin"})
                Ecris(Chemin(f), FichierEtats({{"a", 1}}));
            Ecris(Chemin(place), mauvais);
            // Content that is not a state file, so that any write to the result would show.
            Ecris(Chemin("r.bin"), "previous");
            JournalGlog::Instance().Vide();
            EXPECT_FALSE(
                Service::FusionneEtatsDicosPersos(trace, {N("a")}, P("p.bin"), P("g.bin"), P("d.bin"), P("r.bin")));
            EXPECT_EQ(Erreurs(), (std::vector<std::string>{kMessageLecture,
                                                           "La récupération des états des dictionnaires personnels "
                                                           "à partir des fichiers de la fusion a échoué."}))
                << place;
            EXPECT_EQ(Lis(Chemin("r.bin")), "previous") << place;
        }
    }
}

// ---- Writes that fail ---------------------------------------------------------------------------

TEST_F(EtatsDicos, EcrituresQuiEchouentLaissentLeFichierPrecedent)
{
    Etats const etats = {{N("a"), true}, {N("b"), false}};
    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, P("etats.bin"), etats));
    // The reference for the checks after each failure below.
    std::string const precedent = Lis(Chemin("etats.bin"));

    // A full disk, as the process's file size limit makes it: the write of a
    // large list fails midway and the previous file stays whole.
    Etats beaucoup;
    // Each entry takes its name plus 2 bytes, from 8 for "dico-0" to 11 for "dico-3999". With the
    // 12 bytes at the start this makes 42902 bytes, well past the 4096 allowed below.
    for (int i = 0; i < 4000; ++i)
        beaucoup.push_back({N(("dico-" + std::to_string(i)).c_str()), i % 2 == 0});
    {
        struct rlimit ancienne {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
        // Writing past the limit also sends SIGXFSZ, whose default action ends the process. Once
        // it is ignored, the write returns an error instead, as on a full disk.
        auto const signal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = ancienne;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets an
        // unprivileged process raise the soft one again afterwards.
        limite.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        bool const ecrit = Service::EnregistreEtatsDicosPersos(trace, P("etats.bin"), beaucoup);
        // The limit applies to the whole process, including the test's own output when it goes to
        // a file. It is therefore lifted, and the signal's handling put back, before the result is
        // checked.
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, signal);
        EXPECT_FALSE(ecrit);
    }
    EXPECT_EQ(Lis(Chemin("etats.bin")), precedent);
    EXPECT_EQ(Erreurs(), std::vector<std::string>{kMessageEcriture});
    // Hidden files are listed as well because the service's temporary names begin with a dot;
    // without that flag a leftover would go unnoticed.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"etats.bin"})
        << "no temporary file is left";

    // A missing folder, a folder in place of the file.
    EXPECT_FALSE(Service::EnregistreEtatsDicosPersos(trace, P("absent/etats.bin"), etats));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("sous"));
    EXPECT_FALSE(Service::EnregistreEtatsDicosPersos(trace, P("sous"), etats));
    // The folder must still be there: the failed write may neither remove it nor put a file in its
    // place.
    EXPECT_TRUE(QFileInfo(dossier.filePath("sous")).isDir());
    // An identifier that cannot name a file: nothing written.
    EXPECT_FALSE(Service::EnregistreEtatsDicosPersos(trace, P("etats.bin"), {{N("../evasion"), true}}));
    EXPECT_EQ(Lis(Chemin("etats.bin")), precedent);
    // The journal is not emptied in this test, so the count covers the four failures: full disk,
    // missing folder, folder in place of the file, and refused identifier.
    EXPECT_EQ(Erreurs().size(), 4u);

    // A link is followed: its target is replaced, the link stays.
    fs::create_symlink("etats.bin", P("lien.bin"));
    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, P("lien.bin"), {{N("c"), false}}));
    // Renaming a new file onto the link's own path would replace the link with a regular file, so
    // the write has to reach the link's target first. That target is relative and resolved from
    // the link's folder, which makes it the file compared below.
    EXPECT_TRUE(fs::is_symlink(P("lien.bin")));
    EXPECT_EQ(Lis(Chemin("etats.bin")), FichierEtats({{"c", 0}}));
}

} // namespace
