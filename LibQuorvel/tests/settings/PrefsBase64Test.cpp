// Value lists to and from preference documents and their Base64 text, the
// merge of two documents, and the Base64 form of stored bytes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"

namespace {

using namespace essaisreglages;

// An empty text leaves the buffer as constructed, so the empty vector below tests a buffer that
// was never written to.
nbk::TamponMemoire Octets(std::string const &texte)
{
    nbk::TamponMemoire t;
    if (!texte.empty())
        t.Mets(texte.data(), texte.size());
    return t;
}

// The length comes from the buffer's size and not from a terminator, so zero bytes would be kept.
std::string Texte(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// The encoding is named explicitly because the literals hold accents and quotation marks. The text
// stops at the first zero byte, as for any C string.
UniChaine U(char const *texte)
{
    return UniChaine(std::string(texte), UniChaine::kCodageUTF8);
}

// The vectors cover the three padding lengths: one byte gives two signs, two bytes give one, three
// give none. The last vector leaves ASCII: bytes FF FE are the bits 111111 111111 1110, completed
// to 111000, so the values 63, 63 and 56, written "//4" and one padding sign.
TEST(DonneesBase64, VecteursStandardEtTextesInvalides)
{
    struct Cas {
        char const *octets;
        char const *texte;
    };
    for (Cas const &c : std::vector<Cas>{{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                                          {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}}) {
        SCOPED_TRACE(c.texte);
        nbk::TamponMemoire t = Octets(c.octets);
        // The position does not matter: every byte is encoded.
        t.PositionneALaFin();
        EXPECT_EQ(dicoperso::EncodeDonneesBase64(t), U(c.texte));
        // The flag starts at the opposite of the expected value, here and in the loop of refused
        // texts, so a decoder that forgot to write it would be caught.
        bool valide = false;
        nbk::TamponMemoire const decode = dicoperso::DecodeDonneesBase64(U(c.texte), &valide);
        EXPECT_TRUE(valide);
        EXPECT_EQ(Texte(decode), std::string(c.octets));
    }
    // The texts break one rule each: a foreign character, a lone character, five characters,
    // padding in front, a line break, a letter outside ASCII. Several begin with the valid group
    // "Zm9v", yet the result must be empty: no partial decoding is returned.
    for (char const *invalide : {"Zm9v!", "Z", "Zm9vY", "=Zm9", "Zm9v\nYmFy", "Zm9vYmFy\u00e9"}) {
        SCOPED_TRACE(invalide);
        bool valide = true;
        EXPECT_EQ(dicoperso::DecodeDonneesBase64(U(invalide), &valide).Taille(), 0u);
        EXPECT_FALSE(valide);
    }
}

// The class adds nothing to its base; it gives these tests their own suite name.
class DocumentsPrefs : public ServiceReglages {};

// Values go into a document and are read back. The input is deliberately out of key order, since
// the document returns its entries sorted by key.
TEST_F(DocumentsPrefs, ValeursEtAttributsRevenusDansLOrdreDesCles)
{
    ValeursReglages const valeurs = {
        {kCleListePaires, std::vector<std::pair<UniChaine, bool>>{{U("a"), true}, {U("b"), false}}},
        {kCleEntier, 12},
        {kCleBooleen, true},
        {kCleChaine, U("«")},
        {kCleListe, std::vector<UniChaine>{U("x"), U("y")}},
    };
    AttributsReglages const attributs = {{U("Nom"), U("Jeu")}, {U("Courant"), true}};
    PrefsJson const document = Service::DonnePrefsJson(valeurs, attributs);
    ValeursReglages relues;
    AttributsReglages attributsRelus;
    Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(document, relues, attributsRelus);
    // The list of pairs does not come back in its own form: each pair becomes two strings, the
    // flag as "vrai" or "faux" and then the text. Two pairs thus give four strings, with the flag
    // first although the pair had it second.
    ValeursReglages const attendues = {
        {kCleChaine, U("«")},
        {kCleListePaires, std::vector<UniChaine>{U("vrai"), U("a"), U("faux"), U("b")}},
        {kCleBooleen, true},
        {kCleEntier, 12},
        {kCleListe, std::vector<UniChaine>{U("x"), U("y")}},
    };
    EXPECT_EQ(relues, attendues);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(attributsRelus, (AttributsReglages{{U("Courant"), true}, {U("Nom"), U("Jeu")}}));

    // The output lists are emptied first.
    Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(Service::DonnePrefsJson({}, {}), relues,
                                                                       attributsRelus);
    EXPECT_TRUE(relues.empty());
    EXPECT_TRUE(attributsRelus.empty());
}

// The second value replaces the first even though its form differs, an integer followed by a text,
// and the key appears only once when read back.
TEST_F(DocumentsPrefs, UneCleRepeteeGardeLaSecondeValeur)
{
    PrefsJson const document = Service::DonnePrefsJson({{kCleEntier, 1}, {kCleEntier, U("deux")}}, {});
    ValeursReglages relues;
    AttributsReglages attributs;
    Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(document, relues, attributs);
    EXPECT_EQ(relues, (ValeursReglages{{kCleEntier, U("deux")}}));
}

// The boolean setting and the identifier attribute exist in both documents; the others exist in
// one only. The strategy changes the outcome just for the shared ones, and the union of the rest
// is the same in both rows.
TEST_F(DocumentsPrefs, FusionSelonLaStrategie)
{
    struct Cas {
        char const *nom;
        Service::StrategieFusionPrefsJson strategie;
        ValeursReglages attendues;
        AttributsReglages attributsAttendus;
    };
    std::vector<Cas> const cas = {
        {"garder les existants", Service::kFusionGardeExistants,
         {{kCleBooleen, false}, {kCleEntier, 1}, {kCleChaine, U("b")}},
         {{U("Identifiant"), U("cible")}, {U("Nom"), U("source")}}},
        {"remplacer", Service::kFusionRemplace,
         {{kCleBooleen, true}, {kCleEntier, 1}, {kCleChaine, U("b")}},
         {{U("Identifiant"), U("source")}, {U("Nom"), U("source")}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The merge writes into its target, so the target is rebuilt for each strategy.
        PrefsJson cible = Service::DonnePrefsJson({{kCleEntier, 1}, {kCleBooleen, false}}, {{U("Identifiant"), U("cible")}});
        PrefsJson const source = Service::DonnePrefsJson({{kCleBooleen, true}, {kCleChaine, U("b")}},
                                                         {{U("Identifiant"), U("source")}, {U("Nom"), U("source")}});
        Service::AjoutePrefsJson(cible, source, c.strategie);
        ValeursReglages relues;
        AttributsReglages attributs;
        Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(cible, relues, attributs);
        // Key order: "reglages.balises..." < "reglages.general..." < "reglages.style...".
        ValeursReglages attendues = c.attendues;
        // The table lists its values in an order easy to read, while the document returns them by
        // key. The expected attributes need no sorting, being already written in order.
        std::sort(attendues.begin(), attendues.end(),
                  [](PaireReglage const &a, PaireReglage const &b) { return a.first < b.first; });
        EXPECT_EQ(relues, attendues);
        EXPECT_EQ(attributs, c.attributsAttendus);
    }
}

// The values include non-ASCII text and an empty string inside a list, two things that a
// conversion through text could easily lose.
TEST_F(DocumentsPrefs, AllerRetourParLeTexteBase64EtUnFichier)
{
    ValeursReglages const valeurs = {{kCleEntier, 12}, {kCleChaine, U("«»")}, {kCleBooleen, true},
                                     {kCleListe, std::vector<UniChaine>{U("é"), U("")}}};
    AttributsReglages const attributs = {{U("Identifiant"), U("jeu")}, {U("Courant"), false}};
    PrefsJson document = Service::DonnePrefsJson(valeurs, attributs);
    std::optional<UniChaine> const base64 = Service::DonneChaineBase64PourPrefsJsonAvecTampon(document);
    ASSERT_TRUE(base64.has_value());
    // Through a file, as a client keeps it.
    UniChemin const chemin = Chemin("jeu.b64");
    // Base64 text is plain ASCII, so writing it as bytes and reading it back as UTF-8 does not
    // alter it.
    Ecris(chemin, to_string(*base64));
    std::optional<PrefsJson> relu = Service::DonnePrefsJsonPourChaineBase64(trace, U(Lis(chemin).c_str()));
    ASSERT_TRUE(relu.has_value());
    // Success of the decoding would not be enough here: a file that could not be read gives an
    // empty text, which is accepted as an empty document. These comparisons are what prove the
    // content came back.
    EXPECT_EQ(relu->DonnePrefs(), document.DonnePrefs());
    EXPECT_EQ(relu->DonneAttributs(), document.DonneAttributs());
    EXPECT_TRUE(Erreurs().empty());
    // A document without a buffer has no Base64 text.
    PrefsJson fichier{UniChemin(Chemin("prefs.json"))};
    EXPECT_FALSE(Service::DonneChaineBase64PourPrefsJsonAvecTampon(fichier).has_value());
}

// The text is fixed in the test instead of being produced by the encoder, so an error made the
// same way in both directions cannot pass. It also pins the layout: each dot of a key becomes one
// level of nested objects.
TEST_F(DocumentsPrefs, TexteBase64EcritALaMain)
{
    // {"attributs":{"Courant":true,"Identifiant":"jeu-1","Nom":"Mon jeu"},
    //  "prefs":{"reglages":{"style":{"repetitions":{"empan":12}}},"vigimel":{"texteAExclure":["a","b"]}}}
    UniChaine const texte(
        U("eyJhdHRyaWJ1dHMiOnsiQ291cmFudCI6dHJ1ZSwiSWRlbnRpZmlhbnQiOiJqZXUtMSIsIk5vbSI6Ik1vbiBqZXUifSwicHJlZnMiOnsi"
          "cmVnbGFnZXMiOnsic3R5bGUiOnsicmVwZXRpdGlvbnMiOnsiZW1wYW4iOjEyfX19LCJ2aWdpbWVsIjp7InRleHRlQUV4Y2x1cmUiOlsi"
          "YSIsImIiXX19fQ=="));
    std::optional<PrefsJson> const document = Service::DonnePrefsJsonPourChaineBase64(texte);
    ASSERT_TRUE(document.has_value());
    ValeursReglages valeurs;
    AttributsReglages attributs;
    Service::RemplisReglagesEtAttributsAvecPrefsJsonPourTestsSeulement(*document, valeurs, attributs);
    EXPECT_EQ(valeurs, (ValeursReglages{{kCleEntier, 12}, {kCleListe, std::vector<UniChaine>{U("a"), U("b")}}}));
    EXPECT_EQ(attributs, (AttributsReglages{{U("Courant"), true}, {U("Identifiant"), U("jeu-1")},
                                            {U("Nom"), U("Mon jeu")}}));
}

// The refused texts fail at successive stages: the Base64 alphabet and grouping, the character
// encoding, the JSON syntax, then the shape expected of a document.
TEST_F(DocumentsPrefs, UnTexteQuiNEstPasUnDocumentNeDonneRien)
{
    auto base64 = [](std::string const &octets) { return dicoperso::EncodeDonneesBase64(Octets(octets)); };
    // The brackets are balanced, so the text is well formed and merely deep: 600 arrays inside the
    // two enclosing objects make 602 levels, above the limit of 512.
    std::string profond(600, '[');
    profond += std::string(600, ']');
    struct Cas {
        char const *nom;
        UniChaine texte;
    };
    std::vector<Cas> const cas = {
        {"caractères hors de l'alphabet", U("eyJwcmVmcyI6e319!!")},
        {"groupe tronqué", U("eyJwcmVmcyI6e319Q")},
        {"octets hors UTF-8", base64("{\"prefs\":{\"a\":\"\xff\xfe\"}}")},
        {"marque d'ordre UTF-16", U("//57fQ==")},
        {"pas du JSON", base64("ceci n'est pas un document")},
        {"JSON tronqué", base64("{\"prefs\":{\"reglages\":{\"x\":1")},
        {"un tableau", base64("[1,2]")},
        {"imbrication au-delà de 512 niveaux", base64("{\"prefs\":{\"a\":" + profond + "}}")},
        {"préférences d'un type inattendu", base64("{\"prefs\":5}")},
        {"liste d'un type inattendu", base64("{\"prefs\":{\"a\":{\"b\":[1,2]}}}")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The journal is cleared for each case so that the count below concerns this case alone.
        JournalGlog::Instance().Vide();
        EXPECT_FALSE(Service::DonnePrefsJsonPourChaineBase64(c.texte).has_value());
        EXPECT_FALSE(Service::DonnePrefsJsonPourChaineBase64(trace, c.texte).has_value());
        // Only lines carrying the trace's prefix are counted, so the single error expected is the
        // one from the call that received the trace.
        EXPECT_EQ(Erreurs().size(), 1u);
    }
    // An attribute of another type is left out: the document has no such
    // attribute (a set without an identifier is refused by its manager).
    std::optional<PrefsJson> const attribut = Service::DonnePrefsJsonPourChaineBase64(base64("{\"attributs\":{\"Identifiant\":[1]}}"));
    // A wrongly typed attribute costs only that attribute, whereas a wrongly typed preference in
    // the table above refuses the whole document.
    ASSERT_TRUE(attribut.has_value());
    UniChaine identifiant;
    EXPECT_FALSE(attribut->DonneAttributChaine(U("Identifiant"), identifiant));
    // An empty text is an empty document.
    std::optional<PrefsJson> const vide = Service::DonnePrefsJsonPourChaineBase64(UniChaine());
    // An empty text must be told apart from an invalid one: it yields a value, and that value is
    // empty.
    ASSERT_TRUE(vide.has_value());
    EXPECT_TRUE(vide->EstVide());
}

} // namespace
