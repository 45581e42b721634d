// Dictionary folders: which entries are dictionaries, identifiers that must
// never become paths, writing dictionaries' buffers to files (atomically,
// stopping at the first failure), their Base64 text and display names.

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"

namespace essaisreglages {
namespace {

// Fixture for tests that hand real folders and buffers to Service, then compare the returned
// value, the files left on disk and the messages in the glog journal. The journal keeps its
// messages from one call to the next, so a test with several calls empties it before the call
// whose messages it checks. Listes turns a folder into sorted names, and Info turns bytes into
// something that can be written.
class DossiersDicos : public DicosPersos {
protected:
    // The names the first synchronisation would push from the folder: what
    // the service takes for the folder's dictionaries.
    std::vector<std::string> Listes(fs::path const &d)
    {
        // An absent value means that the listing failed; a folder with nothing to list gives a
        // present but empty vector.
        std::optional<std::vector<Diff>> const diff =
            Service::DonneDiffInitialDicosPersos(trace, Contexte(), d, dicoperso::TypeDicoMots, nullptr, nullptr, false);
        std::vector<std::string> noms;
        // A failure becomes one name that no test file bears, so a single comparison tells it from
        // an empty folder: {} against {"<failure>"}.
        if (!diff)
            return {"<failure>"};
        for (Diff const &c : *diff)
            noms.push_back(c.fichier.filename().string());
        // The order in which a folder gives its entries is unspecified, so the names are sorted
        // here and the expected lists must be sorted too.
        std::sort(noms.begin(), noms.end());
        return noms;
    }
    // An info whose output stream is a buffer holding those bytes.
    static rdico::InfoFluxDicoPerso Info(nbk::ChaineN const &ident, std::string const &octets)
    {
        rdico::InfoFluxDicoPerso info;
        info.identifiant = ident;
        // An info left without this buffer has nothing to write or to encode; other tests build
        // one by hand to provoke that case.
        info.flux.sortieBinaire = Tampon(octets);
        return info;
    }
};

TEST_F(DossiersDicos, OnlyRegularFilesAndLinksInsideTheFolderAreDictionaries)
{
    fs::path const d = Dossier("mots");
    nbk::ChaineN const a = CreeDicoMots(d, u"Cuisine", {Fr(u"chouquette"), Fr(u"tartiflette")});
    nbk::ChaineN const b = CreeDicoMots(d, u"Gadgets", {En(u"doohickey")});
    fs::path const dehors = Dossier("ailleurs");
    nbk::ChaineN const c = CreeDicoMots(dehors, u"Dehors", {En(u"thingamajig")});
    fs::create_directory(d / "sous-dossier");
    // The target is a real dictionary, so this link can only be refused for where it leads, not
    // for its content.
    fs::create_symlink(dehors / Id(c), d / "lien-dehors");
    fs::create_symlink(d / Id(a), d / "lien-dedans");
    fs::create_symlink(d / "absent", d / "lien-pendant");
    // A relative target is resolved from the folder that holds the link, so this one leads to the
    // parent of "mots", a folder and outside.
    fs::create_symlink("..", d / "lien-parent");
    EcrisOctets(d / ".quorvel-ecriture-Ab12Cd", "reste d'une écriture interrompue");
    // The bytes FF and FE occur nowhere in valid UTF-8, so this name has no text form that could
    // serve as an identifier.
    EcrisOctets(d / std::string("nom-\xff\xfe"), "pas de l'UTF-8");
    // Binding a Unix socket to a path creates an entry there that is neither a regular file, a
    // folder nor a link.
    int const s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::string const prise = (d / "prise").string();
    // sun_path is a short fixed array. The strict comparison keeps one byte for the final NUL,
    // which the copy below includes; a temporary folder with a very long path stops the test here
    // instead of overflowing the array.
    ASSERT_LT(prise.size(), sizeof(adresse.sun_path));
    std::memcpy(adresse.sun_path, prise.c_str(), prise.size() + 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&adresse), sizeof(adresse)), 0);

    // Ten entries were created in the folder. Three are kept, which leaves seven; the dangling
    // link and the temporary file are skipped without a word, hence the five warnings expected
    // below: subfolder, outside link, parent link, unreadable name and socket.
    std::vector<std::string> attendus{Id(a), Id(b), "lien-dedans"};
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(Listes(d), attendus);
    // Each skipped entry is told once (a dangling link and the service's own
    // temporary file silently); nothing is an error.
    EXPECT_EQ(Avertissements().size(), 5u);
    EXPECT_TRUE(Erreurs().empty());

    // Loading takes the same entries: the link inside is the same dictionary
    // as its target, which the controller refuses as a second copy.
    fs::remove(d / "lien-dedans");
    JournalGlog::Instance().Vide();
    EXPECT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), d));
    EXPECT_EQ(Ouverts(), (std::set<std::string>{Id(a), Id(b)}));
    EXPECT_EQ(Formes(a), (std::vector<std::string>{"chouquette", "tartiflette"}));
    ::close(s);
    // Qt cannot name this one to remove it with the temporary folder.
    fs::remove(d / std::string("nom-\xff\xfe"));
}

TEST_F(DossiersDicos, MissingUnlistableAndFileFolders)
{
    fs::path const absent = racine / "absent";
    EXPECT_EQ(Listes(absent), std::vector<std::string>{}) << "a missing folder lists nothing";
    EXPECT_TRUE(Erreurs().empty());
    // The same missing folder that lists as empty is a failure for loading, with one message.
    EXPECT_FALSE(Service::InitialiseDicosPersosMots(trace, Contexte(), absent));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{
                             "Impossible de créer un itérateur sur les fichiers de dictionnaires personnels du "
                             "répertoire " +
                             Cite(absent) + "pour en extraire des flux."});

    // A file where the folder should be cannot be listed.
    EcrisOctets(racine / "fichier", "x");
    JournalGlog::Instance().Vide();
    EXPECT_EQ(Listes(racine / "fichier"), std::vector<std::string>{"<failure>"});
    // Two messages for one cause, in this order: first the folder that cannot be iterated, then
    // the enumeration that depended on it.
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "Impossible de créer un itérateur sur les fichiers de dictionnaires personnels du "
                             "répertoire " +
                                 Cite(racine / "fichier") + ".",
                             "L'énumération des fichiers de dictionnaires personnels ajoutés a échoué."}));
}

TEST_F(DossiersDicos, IdentifiersThatAreNotOneFileNameAreRefused)
{
    fs::path const d = Dossier("sortie");
    // D800 is the first half of a surrogate pair and 'b' cannot be its second half, so this text
    // has no valid UTF-8 form.
    std::u16string const seul{u'a', static_cast<char16_t>(0xD800), u'b'};
    // Built unit by unit so that the NUL counts as a character and the length is 3; reading it as
    // a C string would stop after 'a' and give an acceptable name.
    std::u16string const nul{u'a', u'\0', u'b'};
    struct Cas {
        char const *nom;
        nbk::ChaineN ident;
    };
    // Each row fails to be one plain file name in its own way. The last is well formed but carries
    // the prefix of the service's temporary files, which the folder listing skips: a dictionary
    // written under it would not be listed again.
    std::vector<Cas> const cas{
        {"empty", nbk::ChaineN()},
        {"dot", N(".")},
        {"dot dot", N("..")},
        {"parent path", N("../x")},
        {"subfolder", N("a/b")},
        {"absolute", N("/tmp/x")},
        {"backslash", N("a\\b")},
        {"NUL", nbk::ChaineN(std::u16string_view(nul))},
        {"lone surrogate", nbk::ChaineN(std::u16string_view(seul))},
        {"temporary file", N(".quorvel-ecriture-abc")},
    };
    for (Cas const &c : cas) {
        JournalGlog::Instance().Vide();
        // The buffer is valid in each row, so the refusal can only come from the identifier.
        EXPECT_FALSE(Service::EnregistreFluxDicosPersos(trace, d, {Info(c.ident, "contenu")})) << c.nom;
        EXPECT_EQ(Erreurs().size(), 1u) << c.nom;
        EXPECT_TRUE(Noms(d).empty()) << c.nom;
    }
    // "../x" joined to the folder would land in its parent, which is why the parent is checked as
    // well.
    EXPECT_EQ(Noms(racine), std::vector<std::string>{"sortie"}) << "nothing written beside the folder";
    // An identifier with letters beyond ASCII is a file name like any other.
    EXPECT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {Info(N("café-Œuvre"), "contenu")}));
    EXPECT_EQ(Octets(d / "café-Œuvre"), "contenu");
}

TEST_F(DossiersDicos, WritingStopsAtTheFirstFailureAndReplacesFilesWhole)
{
    fs::path const d = Dossier("sortie");
    // No output buffer is set. The error is then about writing, not opening, and nothing stays on
    // disk under the final name or a temporary one.
    rdico::InfoFluxDicoPerso sansTampon;
    sansTampon.identifiant = N("premier");
    EXPECT_FALSE(Service::EnregistreFluxDicosPersos(trace, d, {sansTampon, Info(N("second"), "deux")}));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'écriture du fichier " + Cite(d / "premier") +
                                                  " pour l'enregistrement du dictionnaire personnel a échoué."});
    EXPECT_TRUE(Noms(d).empty()) << "the second dictionary is not written";

    // A folder that is not there: the file cannot even be opened.
    JournalGlog::Instance().Vide();
    EXPECT_FALSE(Service::EnregistreFluxDicosPersos(trace, racine / "absent", {Info(N("x"), "un")}));
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'ouverture du fichier " + Cite(racine / "absent" / "x") +
                                                  " pour l'enregistrement du dictionnaire personnel a échoué."});

    EXPECT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {}));
    // A buffer of zero bytes is valid content, unlike a missing buffer: "b" must exist and be
    // empty.
    EXPECT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {Info(N("a"), "ancien contenu"), Info(N("b"), "")}));
    EXPECT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {Info(N("a"), "nouveau")}));
    // The new text has 7 bytes and the old one 14. Writing over the old file without truncating it
    // would leave "nouveaucontenu".
    EXPECT_EQ(Octets(d / "a"), "nouveau");
    EXPECT_EQ(Octets(d / "b"), "");
    EXPECT_EQ(Noms(d), (std::vector<std::string>{"a", "b"})) << "no temporary file left";
}

TEST_F(DossiersDicos, AFailedWriteLeavesThePreviousFileWhole)
{
    // A disk that fills up in the middle of the write: the file-size limit
    // stops the write past its first bytes, whoever runs the test.
    fs::path const d = Dossier("sortie");
    // Old and new contents use different letters, so a file holding a mixture of both would show
    // in the comparison. The new one, 100000 bytes, goes far past the limit of 4096.
    std::string const ancien(3000, 'a');
    ASSERT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {Info(N("dico"), ancien)}));
    bool const ecrit = AvecDisquePlein(4096, [&] {
        return Service::EnregistreFluxDicosPersos(trace, d, {Info(N("dico"), std::string(100000, 'n'))});
    });
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(Octets(d / "dico"), ancien);
    EXPECT_EQ(Noms(d), std::vector<std::string>{"dico"}) << "the temporary file is removed";
    EXPECT_EQ(Erreurs().size(), 1u);
}

TEST_F(DossiersDicos, AReadOnlyFolderKeepsItsFiles)
{
    fs::path const d = Dossier("lecture-seule");
    ASSERT_TRUE(Service::EnregistreFluxDicosPersos(trace, d, {Info(N("dico"), "ancien")}));
    // Without write permission on the folder no new entry can be created in it, although the
    // existing file could still be opened for writing. Keeping "ancien" therefore shows that the
    // new content goes through another file first.
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
    bool const ecrit = Service::EnregistreFluxDicosPersos(trace, d, {Info(N("dico"), "nouveau")});
    // Restored before any check or skip can leave the test, since the folder's content could not
    // be removed otherwise.
    fs::permissions(d, fs::perms::owner_all);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the full-disk case covers the failed write";
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(Octets(d / "dico"), "ancien");
    // The message names the dictionary's own file, not the temporary one that could not be
    // created.
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'ouverture du fichier " + Cite(d / "dico") +
                                                  " pour l'enregistrement du dictionnaire personnel a échoué."});
}

TEST_F(DossiersDicos, Base64OfADictionaryBuffer)
{
    rdico::InfoFluxDicoPerso sans;
    EXPECT_FALSE(Service::DonneChaineBase64PourFluxDicoPerso(sans).has_value());
    // A missing buffer gives no value, while an empty buffer gives a value that is an empty text;
    // callers can tell the two apart.
    std::optional<UniChaine> const vide = Service::DonneChaineBase64PourFluxDicoPerso(Info(N("x"), ""));
    ASSERT_TRUE(vide.has_value());
    EXPECT_TRUE(vide->EstVide());

    fs::path const d = Dossier("mots");
    nbk::ChaineN const a = CreeDicoMots(d, u"Cuisine", {Fr(u"chouquette")});
    std::string const octets = Octets(d / Id(a));
    std::optional<UniChaine> const texte = Service::DonneChaineBase64PourFluxDicoPerso(Info(a, octets));
    ASSERT_TRUE(texte.has_value());
    // Starts false so that the check below passes only if the decoder sets it.
    bool valide = false;
    nbk::TamponMemoire const decode = dicoperso::DecodeDonneesBase64(*texte, &valide);
    EXPECT_TRUE(valide);
    // Must stop the test on a mismatch: the comparison that follows reads octets.size() bytes from
    // the decoded buffer.
    ASSERT_EQ(decode.Taille(), octets.size());
    EXPECT_EQ(std::memcmp(decode.PreteDonneesBrutes(), octets.data(), octets.size()), 0);
}

TEST_F(DossiersDicos, DisplayNamesOfBothKindsFromStreamsAndFiles)
{
    fs::path const mots = Dossier("mots");
    fs::path const alertes = Dossier("alertes");
    nbk::ChaineN const a = CreeDicoMots(mots, u"Cuisine du Sud-Ouest", {Fr(u"garbure")});
    nbk::ChaineN const l =
        CreeListeAlertes(alertes, "6a1f0e4c-2b7d-4c55-9a51-0f3e1d2c3b4a", "Tics d'écriture", {{"r1", "pallier à", "pallier"}});
    // Makes a new stream at each call, so no row starts where another one stopped reading.
    auto const fichier = [](fs::path const &p) { return Tampon(Octets(p)); };
    // The stream and the path of a row lead to the same bytes, except for the missing file, where
    // an empty stream stands beside a path with nothing behind it. No expected value means that no
    // name can be read.
    struct Cas {
        char const *nom;
        std::shared_ptr<nbk::FluxEntree> entree;
        fs::path chemin;
        dicoperso::eTypeDico type;
        std::optional<std::string> attendu;
    };
    std::string const tronque = Octets(alertes / Id(l)).substr(0, 30);
    EcrisOctets(racine / "tronque", tronque);
    std::string const listeSansNom = DocumentAlertes("0f6a2c1e-0000-4c55-9a51-0f3e1d2c3b4a", "", {});
    EcrisOctets(racine / "sans-nom", listeSansNom);
    // The rows without a name cover damaged content, an empty name, and a type that does not match
    // the content. Type 7 is neither of the two kinds used here, and must give nothing rather than
    // fall back on one of them.
    std::vector<Cas> const cas{
        {"words", fichier(mots / Id(a)), mots / Id(a), dicoperso::TypeDicoMots, "Cuisine du Sud-Ouest"},
        {"alert rules", fichier(alertes / Id(l)), alertes / Id(l), dicoperso::TypeDicoAlertes, "Tics d'écriture"},
        {"truncated list", Tampon(tronque), racine / "tronque", dicoperso::TypeDicoAlertes, std::nullopt},
        {"list without a name", Tampon(listeSansNom), racine / "sans-nom", dicoperso::TypeDicoAlertes,
         std::nullopt},
        {"words read as rules", fichier(mots / Id(a)), mots / Id(a), dicoperso::TypeDicoAlertes, std::nullopt},
        {"another kind", fichier(mots / Id(a)), mots / Id(a), static_cast<dicoperso::eTypeDico>(7), std::nullopt},
        {"missing file", Tampon(""), racine / "absent", dicoperso::TypeDicoMots, std::nullopt},
    };
    for (Cas const &c : cas) {
        // Both overloads must agree, whether the caller already holds a stream or only knows the
        // path.
        std::optional<UniChaine> const parFlux = Service::LisNomDicoPerso(Contexte(), c.entree, c.type);
        std::optional<UniChaine> const parChemin = Service::LisNomDicoPerso(Contexte(), c.chemin, c.type);
        std::optional<std::string> const a1 = parFlux ? std::optional(to_string(*parFlux)) : std::nullopt;
        std::optional<std::string> const a2 = parChemin ? std::optional(to_string(*parChemin)) : std::nullopt;
        EXPECT_EQ(a1, c.attendu) << c.nom << " (stream)";
        EXPECT_EQ(a2, c.attendu) << c.nom << " (path)";
    }
}

} // namespace
} // namespace essaisreglages
