// Ignored words of the real engine's personal context, and their files in both
// layouts: loading, saving, reading, conversion, comparison and merges, on bad
// and damaged input too.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/personal/Profil.h"

namespace {

using namespace essaisreglages;
using MotClient = correcteur::analyse::MotIgnore;
using Format = Service::FormatFichierMotsIgnores;

// Decodes the bytes as UTF-8, so an accented literal in this source comes out as the same text.
UniChaine U(char const *texte)
{
    return UniChaine(std::string(texte), UniChaine::kCodageUTF8);
}

// A word of the real lexicon with the fragment that names it.
struct MotLexique {
    // Text such as "FR:chat", put together by MotDuLexique. The map of the fixture uses its UTF-16
    // form as the key, so the two must stay identical.
    UniChaine fragment;
    nbk::ChaineN dico;
    // Zero stands for a word that was not found; MotDuLexique fails the test when the lookup gives
    // it.
    int32_t no = 0;
    UniChaine forme;
    UniChaine categ;
    // What a MotClient is expected to carry as idMot, and what SupprimeMotsIgnores takes to remove
    // the word.
    UniChaine cle;
    // Handed out for every key type other than kClePrimaireMot. Unlike cle it gets no replacement
    // when the lexicon leaves it empty.
    UniChaine cleFlexion;
};

// A lexical result that answers from its own copy of a MotLexique. It needs neither the interface
// that made it nor the map entry it came from, so it can outlive both.
class MotReel : public fixture::MotResultatNeutre {
public:
    explicit MotReel(MotLexique m) : mot(std::move(m)) {}
    // The word form and the canonical form are the same string here, so these tests cannot tell an
    // inflected word from its base form.
    UniChaine ChaineMot() const override { return mot.forme; }
    UniChaine FormeCanonique() const override { return mot.forme; }
    UniChaine const &ChaineCateg() const override { return mot.categ; }
    nbk::ChaineN IdentDico() const override { return mot.dico; }
    int32_t NoMot() const override { return mot.no; }
    // Gives back the very string the word was looked up by, whatever the flag says. This closes
    // the loop: a fragment written to a file finds the same word when it is loaded.
    UniChaine DonneFragmentEncoday(bool) const override { return mot.fragment; }
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override
    {
        return type == kClePrimaireMot ? mot.cle : mot.cleFlexion;
    }
    // Allocates an independent copy, which whoever calls Clone has to release.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotReel(*this); }
    bool EstVide() const override { return false; }

private:
    MotLexique mot;
};

// The language modules' word results carry no encoded fragment yet, so the
// tests name real words of the real lexicons by fragments of their own: this
// interface, installed as every lexical interface the engine makes, finds them
// again; any other fragment names nothing.
class RovavoFragments : public fixture::InterfaceRovavoNeutre {
public:
    // Keeps a reference to the map, not a copy. The map must therefore outlive every interface
    // made from it, which is why TearDown releases the interfaces before the fixture goes away.
    explicit RovavoFragments(std::map<std::u16string, MotLexique> const &lexique) : lexique(lexique) {}
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *, bool,
                                                                bool) override
    {
        // The match is exact on the UTF-16 text. "FR:chat" gives a new MotReel on each call, while
        // "FR:inconnu" gives nullptr, which is how the tests obtain a fragment that no word
        // answers to.
        auto const it = lexique.find(fragment.Texte());
        return it == lexique.end() ? nullptr : new MotReel(it->second);
    }

private:
    std::map<std::u16string, MotLexique> const &lexique;
};

// A word looked up through the real lexical interface.
MotLexique MotDuLexique(ContextePerso &contexte, char const *texte, eLangue langue)
{
    // The interface is borrowed for one lookup and handed back before any check, so the early
    // return below cannot keep it. The result belongs to r and is read afterwards.
    InterfaceRovavo *interface = EmprunteInterfaceRovavo(contexte);
    std::unique_ptr<InterfaceRovavo_MotResultat> const r(
        interface->TrouveMotResultat(U(texte), -1, -1, langue, false, nullptr));
    RendsInterfaceRovavo(interface);
    // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value. On a
    // null result the test is marked as failed and an empty MotLexique is returned, so nothing is
    // dereferenced.
    EXPECT_TRUE(r && r->NoMot() != 0) << texte;
    MotLexique mot;
    if (!r)
        return mot;
    // The language chooses the prefix: "chat" in French becomes "FR:chat", and any other language
    // gives "EN:", as in "EN:house". The literals in SetUp have to follow the same pattern.
    mot.fragment = UniChaine(langue == eLangue::Francais ? u"FR:" : u"EN:") + U(texte);
    mot.dico = r->IdentDico();
    mot.no = r->NoMot();
    mot.forme = r->FormeCanonique();
    mot.categ = r->ChaineCateg();
    mot.cle = r->DonneClePrimaire(kClePrimaireMot);
    mot.cleFlexion = r->DonneClePrimaire(kClePrimaireFormeFlechie);
    // A word needs a key that is not empty, because removal goes by key. When the lexicon gives
    // none, the dictionary name and the word number are joined: a dictionary "D" and number 12
    // would give "D/12".
    if (mot.cle.EstVide())
        mot.cle = UniChaine(mot.dico) + U("/") + UniChaine(std::to_string(mot.no), UniChaine::kCodageUTF8);
    return mot;
}

// Keeps the order and the duplicates of the list, so callers that don't care about the order must
// sort.
std::vector<UniChaine> Fragments(std::vector<MotClient> const &mots)
{
    std::vector<UniChaine> fragments;
    for (MotClient const &m : mots)
        fragments.push_back(m.fragment);
    return fragments;
}

// A binary list written byte by byte: version, 64-bit count, then each string
// as its one-byte length (with the marker bit) and its bytes.
std::string ListeBinaire(std::vector<std::string> const &fragments, uint64_t compte, int32_t version = 1)
{
    std::string octets;
    // Least significant byte first: version 1 is written as 01 00 00 00. The cast to unsigned
    // keeps the shifts well defined for a negative version too.
    for (int i = 0; i < 4; ++i)
        octets.push_back(static_cast<char>((static_cast<uint32_t>(version) >> (8 * i)) & 0xFF));
    // The count is a parameter of its own and is not taken from the list, so that a test can
    // announce 1000 strings and supply one. For a valid file the caller must pass the true number.
    for (int i = 0; i < 8; ++i)
        octets.push_back(static_cast<char>((compte >> (8 * i)) & 0xFF));
    for (std::string const &f : fragments) {
        // Only seven bits are left for the length beside the marker 0x80. "FR:chat" has 7 bytes
        // and gets the prefix 0x87; a string of 128 bytes would also set only the marker bit and
        // read as length 0.
        EXPECT_LT(f.size(), 128u);
        octets.push_back(static_cast<char>(0x80 | f.size()));
        octets += f;
    }
    return octets;
}

// Fragments and version are pasted in without escaping. That lets a test put raw invalid UTF-8 in
// the document, but a fragment with a quote or a backslash would break the JSON.
std::string DocumentJSON(std::vector<std::string> const &fragments, std::string const &version = "1.0")
{
    std::string texte = "{\"version\":\"" + version + "\",\"motsTus\":[";
    // The comma comes before every item but the first: "x" and "y" give
    // {"fragment":"x"},{"fragment":"y"}, and an empty list gives "motsTus":[].
    for (std::size_t i = 0; i < fragments.size(); ++i)
        texte += (i ? ",{\"fragment\":\"" : "{\"fragment\":\"") + fragments[i] + "\"}";
    return texte + "]}";
}

// Fixture that reads four words from the real lexicon, then swaps the engine's interface factory
// for one that finds them by fragment. Each test starts with no ignored word loaded, and may name
// the words by their text or by their rank a to d.
class MotsIgnores : public ServiceReglages {
protected:
    void SetUp() override
    {
        ServiceReglages::SetUp();
        // The order in this method matters: the lookups need the real interfaces, the map must be
        // filled before anything searches it, and the factory is installed last.
        LibereInterfacesRovavo();
        for (auto const &[texte, langue] : std::vector<std::pair<char const *, eLangue>>{
                 {"chat", eLangue::Francais}, {"maison", eLangue::Francais}, {"table", eLangue::Francais},
                 {"house", eLangue::Anglais}}) {
            MotLexique const mot = MotDuLexique(Contexte(), texte, langue);
            // Keyed by the fragment's UTF-16 text, the same conversion RovavoFragments applies
            // when it searches.
            lexique.emplace(mot.fragment.Texte(), mot);
        }
        // From now on every interface the engine makes (the pool's, the
        // profile's) finds those words by their fragments.
        LibereInterfacesRovavo();
        // The pool is released just before, so that no interface made for the lookups above is
        // borrowed again. The lambda captures this and lends out lexique by reference, so it must
        // not stay installed after the fixture is destroyed.
        InterfaceRovavo::MetsFabriqueInstance(
            [this](ContextePerso const &) -> InterfaceRovavo * { return new RovavoFragments(lexique); });
        chat = U("FR:chat");
        maison = U("FR:maison");
        table = U("FR:table");
        house = U("EN:house");
        // Sorted, so that the merges' expected runs read simply.
        std::vector<UniChaine> tries = {chat, maison, table, house};
        // From here a < b < c < d by the ordering of UniChaine. Tests may write {a, b, c} as a
        // sorted list, but should not assume which word each letter is.
        std::sort(tries.begin(), tries.end());
        a = tries[0];
        b = tries[1];
        c = tries[2];
        d = tries[3];
    }

    void TearDown() override
    {
        // Teardown runs in the reverse direction: words first, while the context is still there,
        // then the interfaces that refer to lexique, then the factory, and the base class last.
        Service::DechargeMotsIgnores(Contexte());
        LibereInterfacesRovavo();
        // Without this reset the factory would go on calling into a destroyed fixture when a later
        // test asks for an interface.
        InterfaceRovavo::MetsFabriqueInstance(nullptr);
        ServiceReglages::TearDown();
    }

    std::vector<UniChaine> FragmentsDuProfil() const { return Fragments(Service::DonneMotsIgnores(Contexte())); }

    // The fragments a file holds, read through the service's comparison with a
    // list written by the service.
    std::vector<UniChaine> FragmentsDe(UniChemin const &chemin, Format format)
    {
        // The file is loaded into the personal context and read back from there, so only fragments
        // that RovavoFragments knows can be seen this way. Words the test had in the profile are
        // gone afterwards, because the profile is unloaded before returning.
        EXPECT_TRUE(Service::InitialiseMotsIgnores(trace, Contexte(), chemin, format)) << to_string(chemin);
        std::vector<UniChaine> f = FragmentsDuProfil();
        Service::DechargeMotsIgnores(Contexte());
        // The order of the words in the profile is not relied on. Callers sort what they expect
        // before comparing.
        std::sort(f.begin(), f.end());
        return f;
    }

    // Every RovavoFragments made by the factory refers to this map; it must not be emptied while
    // one of them is alive.
    std::map<std::u16string, MotLexique> lexique;
    UniChaine chat, maison, table, house, a, b, c, d;
};

// ---- Words of the personal context ----

TEST_F(MotsIgnores, AjoutListeSuppressionEtDechargement)
{
    // Adding an empty list returns nothing and also leaves the profile in its unloaded state, as
    // the next check shows.
    EXPECT_TRUE(Service::AjouteMotsIgnores(Contexte(), {}).empty());
    EXPECT_TRUE(Service::SontMotsIgnoresDecharges(Contexte()));

    // The unknown fragment sits between two good ones, to show that it is skipped without stopping
    // the batch and that the result keeps the order of the request.
    std::vector<MotClient> const ajoutes =
        Service::AjouteMotsIgnores(Contexte(), {chat, U("fragment-indecodable"), house});
    // Fatal on purpose, because the lines below index the vector.
    ASSERT_EQ(ajoutes.size(), 2u);
    EXPECT_EQ(ajoutes[0].fragment, chat);
    EXPECT_EQ(ajoutes[0].formeCanonique, U("chat"));
    EXPECT_EQ(ajoutes[0].idMot, lexique.at(u"FR:chat").cle);
    EXPECT_EQ(ajoutes[0].categorie, lexique.at(u"FR:chat").categ);
    EXPECT_EQ(ajoutes[1].fragment, house);
    EXPECT_FALSE(Service::SontMotsIgnoresDecharges(Contexte()));
    // A word already ignored is not added again.
    EXPECT_TRUE(Service::AjouteMotsIgnores(Contexte(), {chat}).empty());

    std::vector<MotClient> const tous = Service::DonneMotsIgnores(Contexte());
    ASSERT_EQ(tous.size(), 2u);
    // Looks each word up instead of comparing the vectors, since the order in which the profile
    // lists its words is not part of the contract tested here.
    for (MotClient const &m : ajoutes)
        EXPECT_NE(std::find(tous.begin(), tous.end(), m), tous.end());

    EXPECT_TRUE(Service::SupprimeMotsIgnores(Contexte(), {U("cle-inconnue")}).empty());
    EXPECT_EQ(Service::DonneMotsIgnores(Contexte()).size(), 2u);
    // Removal goes by idMot and not by fragment. The unknown key "autre" in the same call is
    // passed over, and only the words really removed come back.
    std::vector<MotClient> const retires = Service::SupprimeMotsIgnores(Contexte(), {ajoutes[0].idMot, U("autre")});
    ASSERT_EQ(retires.size(), 1u);
    EXPECT_EQ(retires[0], ajoutes[0]);
    EXPECT_EQ(Fragments(Service::DonneMotsIgnores(Contexte())), std::vector<UniChaine>{house});

    // Unloading differs from removing the last word: it also sets the state that
    // SontMotsIgnoresDecharges reports. Reading the words after it gives an empty list and not an
    // error.
    Service::DechargeMotsIgnores(Contexte());
    EXPECT_TRUE(Service::SontMotsIgnoresDecharges(Contexte()));
    EXPECT_TRUE(Service::DonneMotsIgnores(Contexte()).empty());
}

// ---- Files ----

TEST_F(MotsIgnores, EcritureEtChargementDansLesDeuxFormats)
{
    std::vector<UniChaine> attendu = {chat, maison, house};
    std::sort(attendu.begin(), attendu.end());
    // Both layouts go through the same steps: write a given list, load it, write the loaded words,
    // then compare the two files.
    for (Format format : {Service::BinairePreQ11, Service::JSONQ11}) {
        SCOPED_TRACE(format);
        UniChemin const chemin = Chemin(format == Service::JSONQ11 ? "mots.json" : "mots.pfl");
        ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), chemin, {chat, maison, house}, format));
        EXPECT_EQ(FragmentsDe(chemin, format), attendu);
        // The current words, written again.
        ASSERT_TRUE(Service::InitialiseMotsIgnores(trace, Contexte(), chemin, format));
        // FragmentsDe has left the profile unloaded, hence the new load just above. The second
        // turn finds the binary "copie" of the first one on the same path and must replace it by
        // JSON.
        UniChemin const copie = Chemin("copie");
        // With no previous file given, the words are written alone, without reading what the
        // target may already hold.
        ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), copie, format, std::nullopt, format));
        Service::DechargeMotsIgnores(Contexte());
        // The answer is an optional: false means equal, while an unreadable file gives no value.
        // Comparing with false therefore fails in both other outcomes, which EXPECT_FALSE on the
        // optional would not.
        EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), chemin, format, copie, format), false);
    }
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(MotsIgnores, FichiersEcritsALaMain)
{
    std::string const f1 = to_string(chat), f2 = to_string(house);
    // These files come from the helpers and not from the service, so a mistake made alike in its
    // writer and its reader would still show.
    Ecris(Chemin("liste.pfl"), ListeBinaire({f1, f2}, 2));
    Ecris(Chemin("liste.json"), DocumentJSON({f1, f2}));
    // Another minor version is accepted: "1.5" loads, whereas the next test has "2.0" and a bare
    // "1" refused.
    Ecris(Chemin("version15.json"), DocumentJSON({f2}, "1.5"));
    std::vector<UniChaine> attendu = {chat, house};
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(FragmentsDe(Chemin("liste.pfl"), Service::BinairePreQ11), attendu);
    EXPECT_EQ(FragmentsDe(Chemin("liste.json"), Service::JSONQ11), attendu);
    EXPECT_EQ(FragmentsDe(Chemin("version15.json"), Service::JSONQ11), std::vector<UniChaine>{house});
    // What the service writes is the same layout, byte for byte in binary.
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("ecrit.pfl"), {chat, house},
                                               Service::BinairePreQ11));
    // The binary writer keeps the order it is given, version 1 and a count of 2. With "FR:chat"
    // and "EN:house" that makes 4 + 8 + (1 + 7) + (1 + 8) = 29 bytes.
    EXPECT_EQ(Lis(Chemin("ecrit.pfl")), ListeBinaire({f1, f2}, 2));
    EXPECT_TRUE(Erreurs().empty());
}

// One bad input and how to put it on disk. If several ways are set, dossier is looked at first,
// then taille, then octets.
struct CasFichierFautif {
    char const *nom;
    Format format;
    // May hold arbitrary bytes, invalid UTF-8 included, which is why it is a std::string and not a
    // UniChaine.
    std::string octets; // written to the file unless dossier or taille is set
    bool dossier = false;
    uint64_t taille = 0; // a sparse file of this size
};

TEST_F(MotsIgnores, FichiersFautifsRefusesSansToucherAuProfil)
{
    std::string const f = to_string(chat);
    std::string const json = DocumentJSON({f, to_string(house)});
    std::string const binaire = ListeBinaire({f, to_string(house)}, 2);
    // Each entry spoils one thing: the version, the count, the encoding, a type, the nesting, one
    // fragment, or the kind and size of the file. The largest 64-bit count checks that the
    // announced number is not used for an allocation or a product that would overflow. The list is
    // not const because the cuts are added to it.
    std::vector<CasFichierFautif> cas = {
        {"binaire vide", Service::BinairePreQ11, ""},
        {"JSON vide", Service::JSONQ11, ""},
        {"binaire de version 2", Service::BinairePreQ11, ListeBinaire({f}, 1, 2)},
        {"binaire de version 0", Service::BinairePreQ11, ListeBinaire({f}, 1, 0)},
        {"compte au-delà du fichier", Service::BinairePreQ11, ListeBinaire({f}, 1000)},
        {"compte immense", Service::BinairePreQ11, ListeBinaire({f}, ~uint64_t(0))},
        {"fragment hors UTF-8", Service::BinairePreQ11, ListeBinaire({"FR:\xff\xfe"}, 1)},
        {"JSON hors UTF-8", Service::JSONQ11, DocumentJSON({"FR:\xff\xfe"})},
        {"JSON de version 2.0", Service::JSONQ11, DocumentJSON({f}, "2.0")},
        {"JSON de version 1", Service::JSONQ11, DocumentJSON({f}, "1")},
        {"JSON sans version", Service::JSONQ11, "{\"motsTus\":[]}"},
        {"JSON d'un autre type", Service::JSONQ11, "{\"version\":\"1.0\",\"motsTus\":[{\"fragment\":3}]}"},
        {"JSON imbriqué à 600 niveaux",
         Service::JSONQ11, "{\"version\":\"1.0\",\"x\":" + std::string(600, '[') + std::string(600, ']') + "}"},
        {"fragment indécodable (binaire)", Service::BinairePreQ11, ListeBinaire({f, "FR:inconnu"}, 2)},
        {"fragment indécodable (JSON)", Service::JSONQ11, DocumentJSON({"FR:inconnu", f})},
        {"un dossier", Service::JSONQ11, "", true},
        {"300 Mo", Service::BinairePreQ11, "", false, 300ull * 1024 * 1024},
    };
    // Every cut of a valid file, in both layouts.
    for (std::size_t n = 1; n < binaire.size(); ++n)
        cas.push_back({"binaire tronqué", Service::BinairePreQ11, binaire.substr(0, n)});
    // Cuts start at 1 because the empty file has its own entry. They run up to the document
    // without its final brace, which must be refused as well: for 76 bytes that makes 75 cases.
    for (std::size_t n = 1; n < json.size(); ++n)
        cas.push_back({"JSON tronqué", Service::JSONQ11, json.substr(0, n)});

    // A word not found in the valid parts of the bad files. An empty profile would not show
    // whether a failed load had cleared it.
    ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {maison}).size(), 1u);
    std::vector<MotClient> const avant = Service::DonneMotsIgnores(Contexte());
    int numero = 0;
    // The loop variable c hides the fixture's fragment of the same name in this body.
    for (CasFichierFautif const &c : cas) {
        // All the cuts of a layout share one name; the byte count tells which of them failed.
        SCOPED_TRACE(::testing::Message() << c.nom << " (" << c.octets.size() << " octets)");
        // Each case has a path of its own, so a folder or file left by one cannot change the next.
        UniChemin const chemin = Chemin(("fautif" + std::to_string(numero++)).c_str());
        if (c.dossier) {
            ASSERT_TRUE(QDir().mkpath(static_cast<QString>(chemin)));
        } else if (c.taille != 0) {
            // The QFile is closed when this block ends, before the service opens the path. Growing
            // it with resize gives the size without writing 300 MB of data.
            QFile fichier(static_cast<QString>(chemin));
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
            ASSERT_TRUE(fichier.resize(static_cast<qint64>(c.taille)));
        } else {
            Ecris(chemin, c.octets);
        }
        // Empties the journal so that the exact comparison below sees this case's messages and no
        // others.
        JournalGlog::Instance().Vide();
        EXPECT_FALSE(Service::InitialiseMotsIgnores(trace, Contexte(), chemin, c.format));
        EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'initialisation des mots ignorés à partir du fichier \"" +
                                                      to_string(chemin) + "\" a échoué."});
        // Nothing may be applied halfway. In {chat, "FR:inconnu"} the first word is valid and must
        // still not reach the profile; the JSON case puts the unknown fragment first to cover the
        // other order.
        EXPECT_EQ(Service::DonneMotsIgnores(Contexte()), avant);
        // The reading path of the comparisons and merges refuses the same files,
        // except a fragment that only the engine could tell is unknown.
        if (std::string(c.nom).find("indécodable") != std::string::npos)
            continue;
        JournalGlog::Instance().Vide();
        // "absent" does not exist and counts as an empty list, so the missing result can only come
        // from the bad file.
        EXPECT_FALSE(Service::SontMotsIgnoresDifferents(trace, Contexte(), chemin, c.format, Chemin("absent"),
                                                        c.format)
                         .has_value());
        // Two messages here, against one for a failed load; only their number is checked.
        EXPECT_EQ(Erreurs().size(), 2u);
        if (c.taille != 0)
            QFile::remove(static_cast<QString>(chemin));
    }
}

// The same missing file is an error for a load but an empty list for a comparison.
TEST_F(MotsIgnores, FichierAbsent)
{
    UniChemin const absent = Chemin("absent.json");
    EXPECT_FALSE(Service::InitialiseMotsIgnores(trace, Contexte(), absent, Service::JSONQ11));
    EXPECT_EQ(Erreurs().size(), 1u);
    // A missing file holds no word.
    JournalGlog::Instance().Vide();
    // Two missing files are two empty lists, hence equal, even when their formats differ. The
    // result must be false, not an absent value.
    EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), absent, Service::JSONQ11, Chemin("autre"),
                                                 Service::BinairePreQ11),
              false);
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(MotsIgnores, ComparaisonDeMultiensembles)
{
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("1.json"), {a, b, c}, Service::JSONQ11));
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("2.pfl"), {c, a, b}, Service::BinairePreQ11));
    // The writer keeps the repeated b, which the comparison cases below depend on.
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("3.pfl"), {a, b, b}, Service::BinairePreQ11));
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("4.pfl"), {a, b}, Service::BinairePreQ11));
    struct Cas {
        char const *nom;
        char const *premier;
        Format f1;
        char const *second;
        Format f2;
        bool differents;
    };
    // The pairs tell a multiset from simpler rules. {a, b, c} against {a, b, b} has the same size
    // but other words; {a, b, b} against {a, b} would be equal as sets and must differ by the
    // count of b.
    for (Cas const &k : std::vector<Cas>{
             {"mêmes fragments, autre ordre, autre format", "1.json", Service::JSONQ11, "2.pfl", Service::BinairePreQ11,
              false},
             {"un fragment autre", "1.json", Service::JSONQ11, "3.pfl", Service::BinairePreQ11, true},
             {"un de moins", "3.pfl", Service::BinairePreQ11, "4.pfl", Service::BinairePreQ11, true},
             {"un contre rien", "4.pfl", Service::BinairePreQ11, "absent", Service::JSONQ11, true},
         }) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), Chemin(k.premier), k.f1, Chemin(k.second),
                                                     k.f2),
                  k.differents);
    }
}

TEST_F(MotsIgnores, EcritureDesMotsCourantsSurLeDocumentPrecedent)
{
    UniChemin const precedent = Chemin("precedent.json");
    // Three things to follow through the rewrite: an unknown top-level field, an extra field on a
    // word that stays, and a word, table, that the profile does not hold.
    Ecris(precedent, "{\"version\":\"1.0\",\"autre\":42,\"motsTus\":[{\"fragment\":\"" + to_string(chat) +
                         "\",\"note\":\"gardée\"},{\"fragment\":\"" + to_string(table) + "\"}]}");
    ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {chat, house}).size(), 2u);
    // In place: the previous file is the one replaced.
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), precedent, Service::JSONQ11, precedent,
                                               Service::JSONQ11));
    // The file is read as text, since a load into the profile would not show the extra fields.
    std::string const ecrit = Lis(precedent);
    EXPECT_NE(ecrit.find("\"autre\""), std::string::npos);
    EXPECT_NE(ecrit.find("gardée"), std::string::npos);
    // chat stays with its note, house is added, and table goes because it is no longer among the
    // current words.
    std::vector<UniChaine> attendu = {chat, house};
    std::sort(attendu.begin(), attendu.end());
    // Unloaded first, so that the words FragmentsDe reports can only come from the file.
    Service::DechargeMotsIgnores(Contexte());
    EXPECT_EQ(FragmentsDe(precedent, Service::JSONQ11), attendu);
    // A previous file that does not exist yet: the words alone.
    ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {chat}).size(), 1u);
    // A missing previous file is not a failure here, unlike a damaged one, which the next test
    // covers.
    EXPECT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("premier.json"), Service::JSONQ11,
                                               Chemin("jamais.json"), Service::JSONQ11));
    EXPECT_TRUE(Erreurs().empty());
}

TEST_F(MotsIgnores, UneEcritureEchoueeLaisseLeFichierPrecedentEntier)
{
    UniChemin const cible = Chemin("cible.json");
    std::string const original = DocumentJSON({to_string(chat)});
    Ecris(cible, original);
    // The previous document cannot be read: nothing is written.
    UniChemin const abime = Chemin("abime.json");
    // Cut right after a key, so the document exists but cannot be parsed.
    Ecris(abime, "{\"version\":\"1.0\",\"motsTus\":[{\"fragment\":");
    ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {house}).size(), 1u);
    // Target and previous document are different files. The failure to read the second must leave
    // the first byte for byte as it was.
    EXPECT_FALSE(Service::EnregistreMotsIgnores(trace, Contexte(), cible, Service::JSONQ11, abime, Service::JSONQ11));
    EXPECT_EQ(Lis(cible), original);
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"L'écriture des mots ignorés courants dans le fichier \"" +
                                                  to_string(cible) +
                                                  "\" (en tenant compte potentiellement du fichier précédent \"" +
                                                  to_string(abime) + "\") a échoué."});
    // A folder that does not exist.
    JournalGlog::Instance().Vide();
    UniChemin const ailleurs = Chemin("absent/mots.pfl");
    // This overload writes the profile's current words, the next one a list passed in. Each has
    // its own error text, and the expected messages follow the order of the two calls.
    EXPECT_FALSE(Service::EnregistreMotsIgnores(trace, Contexte(), ailleurs, Service::BinairePreQ11, std::nullopt,
                                                Service::BinairePreQ11));
    EXPECT_FALSE(Service::EnregistreMotsIgnores(trace, Contexte(), ailleurs, {chat}, Service::JSONQ11));
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "L'écriture des mots ignorés courants dans le fichier \"" + to_string(ailleurs) +
                                 "\" avec le format BinairePreQ11 a échoué.",
                             "L'écriture d'une liste de mots ignorés dans le fichier \"" + to_string(ailleurs) +
                                 "\" a échoué."}));
    // No temporary file is left beside the target.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(MotsIgnores, ConversionEntreLesFormats)
{
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("source.pfl"), {chat, house},
                                               Service::BinairePreQ11));
    // A word unrelated to the source, there so that the emptying of the profile can be observed.
    ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {maison}).size(), 1u);
    EXPECT_TRUE(Service::ConvertitMotsIgnores(trace, Contexte(), Chemin("source.pfl"), Service::BinairePreQ11,
                                              Chemin("dest.json"), Service::JSONQ11, false));
    // The profile is emptied.
    EXPECT_TRUE(Service::SontMotsIgnoresDecharges(Contexte()));
    // Equality across the two layouts shows that nothing was lost or added in the conversion.
    EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), Chemin("source.pfl"), Service::BinairePreQ11,
                                                 Chemin("dest.json"), Service::JSONQ11),
              false);
    // A missing source: nothing written, unless asked for an empty file.
    EXPECT_FALSE(Service::ConvertitMotsIgnores(trace, Contexte(), Chemin("absent"), Service::JSONQ11,
                                               Chemin("vide.pfl"), Service::BinairePreQ11, false));
    EXPECT_FALSE(Existe(Chemin("vide.pfl")));
    EXPECT_TRUE(Service::ConvertitMotsIgnores(trace, Contexte(), Chemin("absent"), Service::JSONQ11,
                                              Chemin("vide.pfl"), Service::BinairePreQ11, true));
    // An empty binary list still has its header: 4 bytes of version and 8 of count, 12 in all.
    EXPECT_EQ(Lis(Chemin("vide.pfl")), ListeBinaire({}, 0));
    EXPECT_TRUE(Erreurs().empty());
}

// ---- Merges ----

TEST_F(MotsIgnores, FusionATroisVoies)
{
    using Liste = std::vector<UniChaine>;
    struct Cas {
        char const *nom;
        // An empty Liste is a file without words, whereas std::nullopt means that no file is
        // written. The merge treats the two differently, so they must not be swapped.
        std::optional<Liste> parent, gauche, droite; // none: no file
        // In the order expected in the binary output, not sorted.
        Liste attendu;
        std::size_t avertissements = 0;
    };
    // In the first case left dropped b and added c, relative to the parent {a, b}. Right's {a, b,
    // d} loses b, giving {a, d}, and c goes last: {a, d, c}. A missing side is taken as unchanged
    // from the parent, with one warning if the parent has words and none if it is empty.
    std::vector<Cas> const cas = {
        {"ajout à gauche, ajout à droite", Liste{a, b}, Liste{a, c}, Liste{a, b, d}, Liste{a, d, c}},
        {"suppression à droite gardée", Liste{a}, Liste{a}, Liste{}, Liste{}},
        {"suppression à gauche appliquée à droite", Liste{a, b}, Liste{a}, Liste{a, b}, Liste{a}},
        {"sans parent", std::nullopt, Liste{b}, Liste{a}, Liste{a, b}},
        {"gauche absente vaut le parent", Liste{a, b}, std::nullopt, Liste{a}, Liste{a}, 1},
        {"droite absente vaut le parent", Liste{a, b}, Liste{a, b, c}, std::nullopt, Liste{a, b, c}, 1},
        {"gauche absente, parent vide", Liste{}, std::nullopt, Liste{a}, Liste{a}},
    };
    for (Format format : {Service::BinairePreQ11, Service::JSONQ11})
        for (Cas const &k : cas) {
            SCOPED_TRACE(::testing::Message() << k.nom << ", format " << format);
            // The folder is emptied for each case, because a "parent" or "gauche" left by the
            // previous one would stand in for a file meant to be missing.
            QDir(dossier.path()).removeRecursively();
            QDir().mkpath(dossier.path());
            JournalGlog::Instance().Vide();
            // Returns the path whether or not a file was written, so that a missing side is passed
            // to the merge as a path to nothing.
            auto place = [&](char const *nom, std::optional<Liste> const &liste) {
                if (liste) {
                    EXPECT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin(nom), *liste, format));
                }
                return Chemin(nom);
            };
            // This d is the path of the right copy and hides the fixture's fragment d until the
            // end of the body.
            UniChemin const p = place("parent", k.parent), g = place("gauche", k.gauche), d = place("droite", k.droite);
            // Something for the merge to unload. The expected size of 1 also relies on the
            // previous turn having left the profile empty.
            ASSERT_EQ(Service::AjouteMotsIgnores(Contexte(), {maison}).size(), 1u);
            ASSERT_TRUE(Service::FusionneMotsIgnores(trace, Contexte(), p, format, g, format, d, format,
                                                     Chemin("sortie.pfl"), Chemin("sortie.json"), false));
            EXPECT_TRUE(Service::SontMotsIgnoresDecharges(Contexte()));
            EXPECT_EQ(Avertissements().size(), k.avertissements);
            EXPECT_TRUE(Erreurs().empty());
            // The written order: right's words kept, then left's additions.
            std::vector<std::string> attendu;
            for (UniChaine const &f : k.attendu)
                attendu.push_back(to_string(f));
            // Bytes are compared because the service's comparison ignores order and could not tell
            // {a, d, c} from {a, c, d}.
            EXPECT_EQ(Lis(Chemin("sortie.pfl")), ListeBinaire(attendu, attendu.size()));
            // The JSON output is checked by content only, against the binary file just verified.
            EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), Chemin("sortie.pfl"),
                                                         Service::BinairePreQ11, Chemin("sortie.json"),
                                                         Service::JSONQ11),
                      false);
        }
}

TEST_F(MotsIgnores, FusionSansSortieOuSansCopies)
{
    // "droite" is not created yet; it appears only at the end of the test, as an unreadable copy.
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("parent"), {a}, Service::JSONQ11));
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("gauche"), {a, b}, Service::JSONQ11));
    // No output path: false, after reading.
    EXPECT_FALSE(Service::FusionneMotsIgnores(trace, Contexte(), Chemin("parent"), Service::JSONQ11, Chemin("gauche"),
                                              Service::JSONQ11, Chemin("droite"), Service::JSONQ11, std::nullopt,
                                              std::nullopt, false));
    // Neither copy present: nothing to merge, nothing written, unless forced.
    EXPECT_TRUE(Service::FusionneMotsIgnores(trace, Contexte(), Chemin("parent"), Service::JSONQ11, Chemin("x"),
                                             Service::JSONQ11, Chemin("y"), Service::JSONQ11, Chemin("sortie.pfl"),
                                             Chemin("sortie.json"), false));
    EXPECT_FALSE(Existe(Chemin("sortie.pfl")));
    EXPECT_FALSE(Existe(Chemin("sortie.json")));
    // With the last argument true the output is written even though both copies are missing. Both
    // then count as the parent, so the result holds the parent's words. It also shows that one
    // output path is enough.
    EXPECT_TRUE(Service::FusionneMotsIgnores(trace, Contexte(), Chemin("parent"), Service::JSONQ11, Chemin("x"),
                                             Service::JSONQ11, Chemin("y"), Service::JSONQ11, std::nullopt,
                                             Chemin("sortie.json"), true));
    EXPECT_EQ(Lis(Chemin("sortie.json")).empty(), false);
    EXPECT_EQ(Service::SontMotsIgnoresDifferents(trace, Contexte(), Chemin("sortie.json"), Service::JSONQ11,
                                                 Chemin("parent"), Service::JSONQ11),
              false);
    // A copy that cannot be read stops the merge.
    Ecris(Chemin("droite"), "{\"version\":\"9.0\"}");
    JournalGlog::Instance().Vide();
    // The left copy is valid and has an addition, yet the bad right copy must prevent any output.
    EXPECT_FALSE(Service::FusionneMotsIgnores(trace, Contexte(), Chemin("parent"), Service::JSONQ11, Chemin("gauche"),
                                              Service::JSONQ11, Chemin("droite"), Service::JSONQ11, std::nullopt,
                                              Chemin("sortie2.json"), false));
    // The message naming the file comes first, then the one for the whole merge.
    EXPECT_EQ(Erreurs(), (std::vector<std::string>{
                             "La récupération des mots ignorés à partir du fichier \"" + to_string(Chemin("droite")) +
                                 "\" a échoué.",
                             "La récupération des mots ignorés à partir des fichiers de la fusion a échoué."}));
    EXPECT_FALSE(Existe(Chemin("sortie2.json")));
}

TEST_F(MotsIgnores, UnionSansSuppression)
{
    // The lists share b, and each has a word the other lacks.
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("1.json"), {a, b}, Service::JSONQ11));
    ASSERT_TRUE(Service::EnregistreMotsIgnores(trace, Contexte(), Chemin("2.json"), {b, c}, Service::JSONQ11));
    // Neither exists: nothing written.
    EXPECT_TRUE(Service::FusionneMotsIgnoresSansSuppressionJSONQ11(trace, Contexte(), Chemin("x"), Chemin("y"),
                                                                    Chemin("sortie.json")));
    EXPECT_FALSE(Existe(Chemin("sortie.json")));
    // Both: every word of both.
    ASSERT_TRUE(Service::FusionneMotsIgnoresSansSuppressionJSONQ11(trace, Contexte(), Chemin("1.json"),
                                                                    Chemin("2.json"), Chemin("sortie.json")));
    // Already in sorted order thanks to SetUp, as FragmentsDe requires. The shared b is expected
    // once.
    std::vector<UniChaine> attendu = {a, b, c};
    EXPECT_EQ(FragmentsDe(Chemin("sortie.json"), Service::JSONQ11), attendu);
    // One: a copy, replacing the output.
    for (char const *seul : {"1.json", "2.json"}) {
        SCOPED_TRACE(seul);
        // The existing file keeps its own position, first or second, and the other argument names
        // a missing file, so both branches of the single copy are exercised.
        bool const premier = std::string(seul) == "1.json";
        ASSERT_TRUE(Service::FusionneMotsIgnoresSansSuppressionJSONQ11(
            trace, Contexte(), premier ? Chemin(seul) : Chemin("x"), premier ? Chemin("y") : Chemin(seul),
            Chemin("sortie.json")));
        // Same bytes as the source. The second turn also proves that an output already present is
        // replaced.
        EXPECT_EQ(Lis(Chemin("sortie.json")), Lis(Chemin(seul)));
    }
    EXPECT_TRUE(Erreurs().empty());
    // A copy that is not a valid document: the output stays as it was.
    std::string const avant = Lis(Chemin("sortie.json"));
    // Well-formed JSON with a version that is not accepted, so the refusal comes from the version
    // and not from the parsing.
    Ecris(Chemin("3.json"), "{\"version\":\"7.1\",\"motsTus\":[]}");
    EXPECT_FALSE(Service::FusionneMotsIgnoresSansSuppressionJSONQ11(trace, Contexte(), Chemin("1.json"),
                                                                     Chemin("3.json"), Chemin("sortie.json")));
    EXPECT_EQ(Lis(Chemin("sortie.json")), avant);
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"La fusion des mots ignorés à partir des fichiers \"" +
                                                  to_string(Chemin("1.json")) + "\" et \"" +
                                                  to_string(Chemin("3.json")) + "\" vers \"" +
                                                  to_string(Chemin("sortie.json")) + "\" a échoué."});
    // A copy whose source is a folder fails and says so.
    JournalGlog::Instance().Vide();
    ASSERT_TRUE(QDir().mkpath(static_cast<QString>(Chemin("dossier"))));
    // "y" is missing, so this takes the path of the plain copy and not that of the merge; hence a
    // different message below.
    EXPECT_FALSE(Service::FusionneMotsIgnoresSansSuppressionJSONQ11(trace, Contexte(), Chemin("dossier"), Chemin("y"),
                                                                     Chemin("sortie.json")));
    // The failed copy must not have removed or emptied the output it was to replace.
    EXPECT_EQ(Lis(Chemin("sortie.json")), avant);
    EXPECT_EQ(Erreurs(), std::vector<std::string>{"Le fichier de mots ignorés \"" + to_string(Chemin("dossier")) +
                                                  "\" n'a pas pu être copié en tant que \"" +
                                                  to_string(Chemin("sortie.json")) + "\"."});
}

} // namespace
