/*
 * Checks that a set of settings survives being written and read back, through two families of
 * formats: a property tree with its JSON and XML texts, and the ConteneurPrefs stores (JSON in a
 * file or in memory, registry, INI). Most tests change a source set, write it, read it into a
 * second set that starts from other values and compare the two. The small Jeu class builds sets
 * from loose nodes, while Catalogue supplies a full set with its initial and changed states. The
 * two families differ on missing or malformed values: the tree empties blobs and lists, the stores
 * leave them alone. Store tests run on a fixture that points the registry at temporary
 * directories, so it must be set up before a store is opened.
 */
#include "libcorekit/settings/Reglages.h"

#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <gtest/gtest.h>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libcorekit/tests/settings/CatalogueReglagesTest.h"

using catalogue_test::Catalogue;
using catalogue_test::Octets;
using catalogue_test::Titre;
namespace pt = boost::property_tree;

namespace {

constexpr auto kComme = Reglage::kSynchroCommeParent;

// A set whose tables the test fills with loose nodes.
class Jeu : public Reglages {
public:
    // Appends a node to the given table, creating the table if needed, and returns the same
    // pointer so that a call can be nested in a declaration. The order of the calls matters: it is
    // the order in which new keys appear in the written text.
    Reglage *Ajoute(Reglage *r, unsigned int table = 0)
    {
        // Asking for table 1 on an empty set makes two tables and leaves table 0 empty.
        if (tableaux.size() <= table)
            tableaux.resize(table + 1);
        tableaux[table].push_back(r);
        return r;
    }
    // The value goes to the constructor and so is also what the setting holds until something is
    // read. Without a parent the node stands alone, outside any root.
    ReglageDeTypeBooleen *Booleen(char const *cle, bool valeur, Reglage *parent = nullptr)
    {
        auto *r = new ReglageDeTypeBooleen(IdReglage(), kReglageBooleen, Titre("b"), parent, Titre(""), 0, cle, valeur,
                                           0, kComme);
        Ajoute(r);
        return r;
    }
    // Also builds the child nodes that limit another integer (bounds, levels, list values): these
    // get a null key, their own type and the limited setting as parent.
    ReglageDeTypeEntier *Entier(char const *cle, int valeur, TypeReglage type = kReglageEntierBornes,
                                Reglage *parent = nullptr, unsigned int options = 0)
    {
        auto *r =
            new ReglageDeTypeEntier(IdReglage(), type, Titre("e"), parent, Titre(""), 0, cle, valeur, options, kComme);
        Ajoute(r);
        return r;
    }
    // Unlike the boolean and the integer, a text takes no value in its constructor call here, so
    // it is set before the node joins the set.
    ReglageDeTypeChaine *Chaine(char const *cle, char16_t const *valeur)
    {
        auto *r = new ReglageDeTypeChaine(IdReglage(), kReglageChaine, Titre("c"), nullptr, Titre(""), 0, cle, 100);
        r->MetsValeur(valeur);
        Ajoute(r);
        return r;
    }
    ReglageDeTypeListeDeChaines *Liste(char const *cle, std::vector<UniChaine> const &valeur)
    {
        auto *r = new ReglageDeTypeListeDeChaines(IdReglage(), kReglageListeChaines, Titre("l"), nullptr, Titre(""), 0,
                                                  cle);
        r->MetsValeur(valeur);
        Ajoute(r);
        return r;
    }
};

// Collects the keys of a store in a sorted set, so that comparisons with an expected list do not
// depend on the order of writing.
std::set<std::string> Cles(PrefsJson const &prefs)
{
    std::set<std::string> cles;
    for (UniChaine const &c : prefs.DonneCles())
        cles.insert(to_string(c));
    return cles;
}

// The keys the whole catalogue writes to a store when nothing is filtered out, locked setting
// included, with '.' between the parts. In the tree forms chemins.dossier.nom is split otherwise:
// "chemins/dossier" is one part there and nom is its child. A value setting added to the catalogue
// has to be added here too.
std::set<std::string> const kToutesLesCles = {
    "affichage.couleur",          "chemins.dossier.nom",
    "preferences.proxy.port",     "reglages.exclusions",
    "reglages.general.majuscules", "reglages.general.retourDeChariotEstFinDePhrase",
    "reglages.impose.actif",      "reglages.langue.variante",
    "reglages.motsActifs",        "reglages.niveau",
    "reglages.seuil",             "reglages.signature",
};

// Every value setting of the catalogue holds either its initial value or the
// changed one of ChangeTout.
void VerifieValeursInitialesOuChangees(Catalogue const &lu)
{
    // Both references are built by the same class as the set under test, so index i of table 1 is
    // the same setting in all three.
    Catalogue initial;
    Catalogue change;
    change.ChangeTout();
    for (std::size_t i = 0; i < lu.DonneTableaux()[1].size(); ++i) {
        Reglage const *r = lu.DonneTableaux()[1][i];
        SCOPED_TRACE(to_string(r->DonneCle(u'.')));
        // Each setting is judged alone, so a mixture passes: a text cut between two top-level
        // elements may bring the first settings and leave the rest initial.
        EXPECT_TRUE(r->Egal(*initial.DonneTableaux()[1][i]) || r->Egal(*change.DonneTableaux()[1][i]));
    }
}

// ---- property tree, JSON and XML ----

TEST(SerialisationReglages, JsonNestsTheKeysAndWritesEveryValueAsAString)
{
    Jeu source;
    source.Booleen("reglages.general.retourDeChariotEstFinDePhrase", true);
    source.Entier("preferences.proxy.port", 80);
    UniChaine json = source.SerialiseEnJSON();
    // Sections come out in the order their first key was added, reglages before preferences, not
    // in alphabetical order. The boolean and the integer are quoted like texts, so it is the type
    // of the setting that decides how "80" is read.
    EXPECT_EQ(to_string(json), "{\n"
                               "    \"reglages\": {\n"
                               "        \"general\": {\n"
                               "            \"retourDeChariotEstFinDePhrase\": \"true\"\n"
                               "        }\n"
                               "    },\n"
                               "    \"preferences\": {\n"
                               "        \"proxy\": {\n"
                               "            \"port\": \"80\"\n"
                               "        }\n"
                               "    }\n"
                               "}\n");

    // The target starts from the opposite boolean and another port, so the values checked below
    // can only come from the text.
    Jeu cible;
    auto *b = cible.Booleen("reglages.general.retourDeChariotEstFinDePhrase", false);
    auto *e = cible.Entier("preferences.proxy.port", 8080);
    cible.DeserialiseDeJSON(json);
    EXPECT_TRUE(b->ValeurBooleen());
    EXPECT_EQ(e->ValeurEntier(), 80);
}

TEST(SerialisationReglages, TheCatalogueRoundTripsThroughJsonAndXml)
{
    Catalogue source;
    source.ChangeTout();
    // Pairs each writer with its reader, so that both forms go through the same checks.
    struct {
        char const *nom;
        std::function<UniChaine(Reglages const &)> ecris;
        std::function<void(Reglages &, UniChaine const &)> lis;
    } const formes[] = {
        {"json", [](Reglages const &r) { return r.SerialiseEnJSON(); },
         [](Reglages &r, UniChaine const &t) { r.DeserialiseDeJSON(t); }},
        {"xml", [](Reglages const &r) { return r.SerialiseEnXML(); },
         [](Reglages &r, UniChaine const &t) { r.DeserialiseDeXML(t); }},
    };
    for (auto const &f : formes) {
        SCOPED_TRACE(f.nom);
        UniChaine texte = f.ecris(source);
        Catalogue cible;
        // Without this difference at the start, a reader that did nothing would pass.
        ASSERT_FALSE(cible.Egal(source));
        f.lis(cible, texte);
        EXPECT_TRUE(cible.Egal(source)) << to_string(texte);
        // Compares two values directly as well, so the test does not rest on Egal alone.
        EXPECT_EQ(cible.signature->ValeurChaine(), source.signature->ValeurChaine());
        EXPECT_EQ(cible.exclusions->ValeurListeDeChaines(), source.exclusions->ValeurListeDeChaines());
        EXPECT_EQ(cible.verrouille->ValeurBooleen(), false) << "locked settings are written too";
        // Writing again gives the same text.
        EXPECT_EQ(f.ecris(cible), texte);
    }
}

TEST(SerialisationReglages, JsonKeepsAccentsAndEscapesTheSlash)
{
    Catalogue source;
    source.ChangeTout();
    std::string json = to_string(source.SerialiseEnJSON());
    EXPECT_NE(json.find("Amitiés \\/ « Zoé » & <café> \\\"ok\\\" \\\\ fin\\ttab"), std::string::npos) << json;
    EXPECT_NE(json.find("\"chemins\\/dossier\": {"), std::string::npos) << "a key part holding '/'";
    EXPECT_NE(json.find("\"\\/home\\/zoé\\/Documents\""), std::string::npos);

    // Another reader sees the same structure: nested objects, arrays for lists,
    // objects with actif then chaine for lists with flags.
    QJsonParseError erreur;
    // Qt's parser shares no code with the reader under test, so an error made alike in writing and
    // reading would show here.
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erreur);
    ASSERT_EQ(erreur.error, QJsonParseError::NoError);
    QJsonObject reglages = doc.object()["reglages"].toObject();
    EXPECT_EQ(reglages["signature"].toString(), QString::fromUtf8("Amitiés / « Zoé » & <café> \"ok\" \\ fin\ttab"));
    // The empty item keeps its place in the array; dropping it would shift the items after it.
    EXPECT_EQ(reglages["exclusions"].toArray(),
              QJsonArray({"a", "", "b/c", QString::fromUtf8("été"), "<&>"}));
    QJsonArray mots = reglages["motsActifs"].toArray();
    ASSERT_EQ(mots.size(), 2);
    EXPECT_EQ(mots[0].toObject()["actif"].toString(), "true");
    EXPECT_EQ(mots[0].toObject()["chaine"].toString(), "abc");
    EXPECT_EQ(mots[1].toObject()["actif"].toString(), "false");
    // Checked on the raw text because QJsonObject sorts its keys and cannot tell in which order
    // they were written.
    EXPECT_LT(json.find("\"actif\""), json.find("\"chaine\"")) << "actif is written first";
    EXPECT_EQ(doc.object()["affichage"].toObject()["couleur"].toString(), "AP8QgA==");
    EXPECT_EQ(doc.object()["chemins/dossier"].toObject()["nom"].toString(), QString::fromUtf8("/home/zoé/Documents"));
}

TEST(SerialisationReglages, ListsInTheJsonForm)
{
    Jeu source;
    source.Liste("x.y", {u"a", u"b"});
    source.Liste("x.vide", {});
    auto *flags = new ReglageDeTypeListeDeChainesEtBool(IdReglage(), kReglageListeChainesEtBool, Titre("f"), nullptr,
                                                        Titre(""), 0, "x.f");
    // The accessor gives access to the setting's own list, so adding a pair here changes the
    // setting itself.
    flags->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"abc"), true));
    source.Ajoute(flags);
    std::string json = to_string(source.SerialiseEnJSON());
    EXPECT_EQ(json, "{\n"
                    "    \"x\": {\n"
                    "        \"y\": [\n"
                    "            \"a\",\n"
                    "            \"b\"\n"
                    "        ],\n"
                    "        \"f\": [\n"
                    "            {\n"
                    "                \"actif\": \"true\",\n"
                    "                \"chaine\": \"abc\"\n"
                    "            }\n"
                    "        ]\n"
                    "    }\n"
                    "}\n")
        << "an empty list writes nothing";

    // Each list of the target differs at first from what the text should bring. The list vide
    // holds "reste" and must end empty although the text does not mention it: an empty list writes
    // nothing, so absence has to mean empty for the round trip to hold.
    Jeu cible;
    auto *y = cible.Liste("x.y", {u"z"});
    auto *vide = cible.Liste("x.vide", {u"reste"});
    auto *f2 = new ReglageDeTypeListeDeChainesEtBool(IdReglage(), kReglageListeChainesEtBool, Titre("f"), nullptr,
                                                     Titre(""), 0, "x.f");
    cible.Ajoute(f2);
    cible.DeserialiseDeJSON(UniChaine(json, UniChaine::kCodageUTF8));
    EXPECT_EQ(y->ValeurListeDeChaines(), (nbk::ListeT<UniChaine>{u"a", u"b"}));
    EXPECT_TRUE(vide->ValeurListeDeChaines().EstVide()) << "an absent path empties a list";
    ASSERT_EQ(f2->ValeurListeDeChainesEtBool().Taille(), 1u);
    EXPECT_TRUE(f2->Egal(*flags));
}

// A key that holds a value and is also the start of other keys: every value
// comes back, through both text forms.
TEST(SerialisationReglages, AKeyThatIsAValueAndAPrefixRoundTrips)
{
    // Both orders are covered: "a" is written before "a.b", so a value gains children, and "p.q.r"
    // before "p.q", so an object that already exists receives a value.
    Jeu source;
    source.Chaine("a", u"x");
    source.Chaine("a.b", u"y");
    source.Entier("p", 7);
    source.Booleen("p.q.r", true);
    source.Entier("p.q", -3);
    source.Chaine("vide", u"");
    source.Chaine("vide.plein", u"z");
    std::string const json = to_string(source.SerialiseEnJSON());
    // Another reader sees the prefix's value as the member "." of its object.
    QJsonParseError erreur;
    QJsonObject const objet = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erreur).object();
    ASSERT_EQ(erreur.error, QJsonParseError::NoError) << json;
    // The member name "." cannot clash with a real key part, since '.' is the separator between
    // parts.
    EXPECT_EQ(objet["a"].toObject()["."].toString(), "x");
    EXPECT_EQ(objet["a"].toObject()["b"].toString(), "y");
    EXPECT_EQ(objet["p"].toObject()["q"].toObject()["."].toString(), "-3");
    EXPECT_FALSE(objet["vide"].toObject().contains(".")) << "an empty value needs no member";

    // Both texts come from the one source, and each is read into a fresh set, so neither form can
    // profit from values the other has read.
    struct {
        char const *nom;
        UniChaine texte;
        std::function<void(Reglages &, UniChaine const &)> lis;
    } const formes[] = {
        {"json", UniChaine(json, UniChaine::kCodageUTF8), [](Reglages &r, UniChaine const &t) { r.DeserialiseDeJSON(t); }},
        {"xml", source.SerialiseEnXML(), [](Reglages &r, UniChaine const &t) { r.DeserialiseDeXML(t); }},
    };
    for (auto const &f : formes) {
        SCOPED_TRACE(f.nom);
        Jeu cible;
        auto *a = cible.Chaine("a", u"");
        auto *ab = cible.Chaine("a.b", u"");
        auto *p = cible.Entier("p", 0);
        auto *pqr = cible.Booleen("p.q.r", false);
        auto *pq = cible.Entier("p.q", 0);
        // Starts as "reste" because the text has no "." member for this key: the node exists
        // through vide.plein, and a node without a value must read as an empty text, not as an
        // absent path.
        auto *vide = cible.Chaine("vide", u"reste");
        auto *plein = cible.Chaine("vide.plein", u"");
        f.lis(cible, f.texte);
        EXPECT_EQ(a->ValeurChaine(), UniChaine(u"x"));
        EXPECT_EQ(ab->ValeurChaine(), UniChaine(u"y"));
        EXPECT_EQ(p->ValeurEntier(), 7);
        EXPECT_TRUE(pqr->ValeurBooleen());
        EXPECT_EQ(pq->ValeurEntier(), -3);
        EXPECT_EQ(vide->ValeurChaine(), UniChaine(u""));
        EXPECT_EQ(plein->ValeurChaine(), UniChaine(u"z"));
        EXPECT_TRUE(cible.Egal(source));
    }
}

TEST(SerialisationReglages, AbsentPathsKeepScalarsAndEmptyBlobsAndLists)
{
    Catalogue c;
    c.ChangeTout();
    // An empty object is a valid document in which every path is absent. The changed values of the
    // scalars therefore stay, such as port 8080, while the blob and the lists are emptied.
    c.DeserialiseDeJSON(u"{}");
    EXPECT_FALSE(c.finDePhrase->ValeurBooleen()) << "booleans are kept";
    EXPECT_EQ(c.port->ValeurEntier(), 8080) << "integers are kept";
    EXPECT_FALSE(c.signature->ValeurChaine().EstVide()) << "texts are kept";
    EXPECT_EQ(c.couleur->ValeurBlob()->Taille(), 0u) << "a blob is emptied";
    EXPECT_TRUE(c.exclusions->ValeurListeDeChaines().EstVide());
    EXPECT_TRUE(c.motsActifs->ValeurListeDeChainesEtBool().EstVide());
}

TEST(SerialisationReglages, ABlobIsItsBase64Text)
{
    Jeu source;
    auto *blob = new ReglageDeTypeBlob(IdReglage(), kReglageCouleur, Titre("c"), nullptr, Titre(""), 0, "c");
    // Three bytes make exactly four base64 characters, so the expected text has no padding.
    blob->MetsValeur(Octets("abc"));
    source.Ajoute(blob);
    pt::ptree arbre;
    // With false the nodes need no root above them; the loose blob would otherwise be left out.
    source.Serialise(arbre, false);
    EXPECT_EQ(arbre.get<std::string>("c"), "YWJj");
    // Emptied first, so that "abc" can only come back from the tree.
    blob->MetsValeur(Octets(""));
    source.Deserialise(arbre);
    EXPECT_EQ(blob->ValeurBlob()->ConvertisEnString(), "abc");
}

// Numbers are written and read the same whatever the global locale says.
TEST(SerialisationReglages, NumbersIgnoreTheGlobalLocale)
{
    // A locale that would print 1234567 as 1.234.567. In do_grouping the byte \3 is the group size
    // three, not the character '3'.
    struct Milliers : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes over the facet allocated here and deletes it. The former global locale is
    // kept in order to be put back.
    std::locale ancienne = std::locale::global(std::locale(std::locale::classic(), new Milliers));
    Jeu source;
    source.Entier("n", 1234567);
    source.Entier("m", -42000);
    std::string json = to_string(source.SerialiseEnJSON());
    std::string xml = to_string(source.SerialiseEnXML());
    Jeu cible;
    auto *n = cible.Entier("n", 0);
    auto *m = cible.Entier("m", 0);
    cible.DeserialiseDeJSON(UniChaine(json, UniChaine::kCodageUTF8));
    // The values read from JSON are set aside because the same target is used again for the XML
    // text.
    int lu = n->ValeurEntier();
    int luM = m->ValeurEntier();
    // Back to zero, so that the last check proves the XML reading and not the earlier JSON one.
    n->MetsValeur(0);
    cible.DeserialiseDeXML(UniChaine(xml, UniChaine::kCodageUTF8));
    // Put back before the checks, since the locale is global to the process and would also affect
    // later tests.
    std::locale::global(ancienne);
    EXPECT_NE(json.find("\"1234567\""), std::string::npos) << json;
    EXPECT_NE(xml.find("<n>1234567</n>"), std::string::npos) << xml;
    EXPECT_EQ(lu, 1234567);
    EXPECT_EQ(luM, -42000);
    EXPECT_EQ(n->ValeurEntier(), 1234567);
}

TEST(SerialisationReglages, XmlNamesListItemsAndEscapesInvalidNames)
{
    // A character that an XML name cannot hold at its place is written as _x, its code in
    // hexadecimal and _. A digit or a hyphen is escaped only at the start: "-" becomes _x002D_,
    // while "a-b_c" stays. An underscore is escaped only before an x, so that the key part _x0041_
    // is not read back as an escape. Codes above four digits take eight, as in _x000F0000_.
    struct {
        char const *cle;
        char const *element;
    } const cas[] = {
        {"a:b.c", "<a_x003A_b>"},        {"1abc.x", "<_x0031_abc>"},      {"_x.y", "<_x005F_x>"},
        {"é.ü", "<é><ü>"},               {"a b.c", "<a_x0020_b>"},        {"s/l.c", "<s_x002F_l>"},
        {"k._x0041_", "<_x005F_x0041_>"}, {"z.-", "<_x002D_>"},           {"q.a-b_c", "<a-b_c>"},
        {"w.<xmlattr>", "<_x003C_xmlattr_x003E_>"}, {"v.\xF0\x9F\x98\x80", "<v><\xF0\x9F\x98\x80>"},
        {"u.\xF3\xB0\x80\x80", "<_x000F0000_>"},
    };
    Jeu source;
    std::vector<ReglageDeTypeChaine *> textes;
    for (auto const &c : cas)
        textes.push_back(source.Chaine(c.cle, u"valeur"));
    source.Liste("liste.l", {u"un", u"", u"<trois> & 'quatre'"});
    std::string xml = to_string(source.SerialiseEnXML());
    for (auto const &c : cas) {
        SCOPED_TRACE(c.cle);
        EXPECT_NE(xml.find(c.element), std::string::npos) << xml;
    }
    // Items are elements named element, and an empty one is still written, as <element/>, so the
    // list keeps its length.
    EXPECT_NE(xml.find("<l><element>un</element><element/><element>&lt;trois&gt; &amp; &apos;quatre&apos;</element></l>"),
              std::string::npos)
        << xml;
    // No element may be left without a name, whatever the key.
    EXPECT_EQ(xml.find("<>"), std::string::npos);
    EXPECT_EQ(xml.find("</>"), std::string::npos);

    // Reading must turn the escaped names back into the keys: the target is built from the raw
    // keys and would otherwise find nothing.
    Jeu cible;
    std::vector<ReglageDeTypeChaine *> lus;
    for (auto const &c : cas)
        lus.push_back(cible.Chaine(c.cle, u""));
    auto *liste = cible.Liste("liste.l", {});
    cible.DeserialiseDeXML(UniChaine(xml, UniChaine::kCodageUTF8));
    // lus was filled in the order of cas, so index i gives the key that belongs to the value.
    for (std::size_t i = 0; i < lus.size(); ++i) {
        SCOPED_TRACE(cas[i].cle);
        EXPECT_EQ(lus[i]->ValeurChaine(), UniChaine(u"valeur"));
    }
    EXPECT_EQ(liste->ValeurListeDeChaines(), (nbk::ListeT<UniChaine>{u"un", u"", u"<trois> & 'quatre'"}));
}

TEST(SerialisationReglages, XmlWrittenByHandReadsWithoutCommentsOrAttributes)
{
    Catalogue c;
    // The text has two top-level elements, so no single root is required. The letter é appears as
    // a decimal and as a hexadecimal reference, and the CDATA section is text of the list itself,
    // between its items. The numbers come with spaces around them and with a plus sign.
    c.DeserialiseDeXML(UniChaine(
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        u"<!-- réglages -->"
        u"<reglages attribut=\"1\"><exclusions><!-- commentaire --><item a=\"b\">x</item><y>&#233;t&#xE9;</y>"
        u"<![CDATA[<z>]]></exclusions>"
        u"<niveau>2</niveau><signature>Zoé &amp; Noël</signature><seuil> 7 </seuil></reglages>"
        u"<preferences><proxy><port>+81</port></proxy></preferences>"));
    EXPECT_EQ(c.exclusions->ValeurListeDeChaines(), (nbk::ListeT<UniChaine>{u"x", u"été"}))
        << "items of any name; comments, attributes and the list's own text are not items";
    EXPECT_EQ(c.niveau->ValeurEntier(), 2);
    EXPECT_EQ(c.signature->ValeurChaine(), UniChaine(u"Zoé & Noël"));
    EXPECT_EQ(c.seuil->ValeurEntier(), 7) << "white space around a number";
    EXPECT_EQ(c.port->ValeurEntier(), 81);
}

TEST(SerialisationReglages, ValuesOfTheWrongFormAreKeptOrEmptied)
{
    // Each row is read into a fresh catalogue, whose port is 80 and whose finDePhrase is true. A
    // number must fill the whole text apart from white space: " -81 " is read, "81.5" and "0x51"
    // leave 80. For the boolean "0" gives false, while "non", "2" and "FALSE" change nothing. A
    // root that is an array or a text is no error; it only brings no values.
    struct {
        char const *nom;
        char const *json;
        std::function<void(Catalogue const &)> verifie;
    } const cas[] = {
        {"entierTexte", R"({"preferences":{"proxy":{"port":"abc"}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"entierDebordant", R"({"preferences":{"proxy":{"port":"99999999999"}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"entierDecimal", R"({"preferences":{"proxy":{"port":"81.5"}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"entierHexa", R"({"preferences":{"proxy":{"port":"0x51"}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"entierObjet", R"({"preferences":{"proxy":{"port":{"a":"81"}}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"entierEspaces", R"({"preferences":{"proxy":{"port":" -81 "}}})",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), -81); }},
        {"booleenUn", R"({"reglages":{"general":{"retourDeChariotEstFinDePhrase":"0"}}})",
         [](Catalogue const &c) { EXPECT_FALSE(c.finDePhrase->ValeurBooleen()); }},
        {"booleenOui", R"({"reglages":{"general":{"retourDeChariotEstFinDePhrase":"non"}}})",
         [](Catalogue const &c) { EXPECT_TRUE(c.finDePhrase->ValeurBooleen()); }},
        {"booleenDeux", R"({"reglages":{"general":{"retourDeChariotEstFinDePhrase":"2"}}})",
         [](Catalogue const &c) { EXPECT_TRUE(c.finDePhrase->ValeurBooleen()); }},
        {"booleenMajuscules", R"({"reglages":{"general":{"retourDeChariotEstFinDePhrase":"FALSE"}}})",
         [](Catalogue const &c) { EXPECT_TRUE(c.finDePhrase->ValeurBooleen()); }},
        {"listeTexte", R"({"reglages":{"exclusions":"texte"}})",
         [](Catalogue const &c) { EXPECT_TRUE(c.exclusions->ValeurListeDeChaines().EstVide()); }},
        {"listeObjets", R"({"reglages":{"exclusions":[{"a":"b"},"c"]}})",
         [](Catalogue const &c) {
             // An object where a text is expected still counts as an item, with an empty text, so
             // the list keeps its length.
             EXPECT_EQ(c.exclusions->ValeurListeDeChaines(), (nbk::ListeT<UniChaine>{u"", u"c"}));
         }},
        {"drapeauxIncomplets", R"({"reglages":{"motsActifs":[{"chaine":"x"},{"actif":"peut-etre","chaine":"y"},"z"]}})",
         [](Catalogue const &c) {
             auto l = c.motsActifs->ValeurListeDeChainesEtBool();
             // Three entries in, three pairs out: a missing or unreadable actif gives false, and a
             // bare text in place of an object gives an empty chaine.
             ASSERT_EQ(l.Taille(), 3u);
             EXPECT_EQ(l[0], (nbk::Paire<UniChaine, bool>(UniChaine(u"x"), false)));
             EXPECT_EQ(l[1], (nbk::Paire<UniChaine, bool>(UniChaine(u"y"), false)));
             EXPECT_EQ(l[2], (nbk::Paire<UniChaine, bool>(UniChaine(), false)));
         }},
        {"blobInvalide", R"({"affichage":{"couleur":"!!!!"}})",
         [](Catalogue const &c) { EXPECT_EQ(c.couleur->ValeurBlob()->Taille(), 0u); }},
        {"racineTableau", R"(["reglages"])",
         [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
        {"racineTexte", R"("texte")", [](Catalogue const &c) { EXPECT_EQ(c.port->ValeurEntier(), 80); }},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        Catalogue c;
        // The blob must hold something, or the blobInvalide row could not tell emptied from
        // untouched.
        c.couleur->MetsValeur(Octets("x"));
        c.DeserialiseDeJSON(UniChaine(l.json, UniChaine::kCodageUTF8));
        l.verifie(c);
    }
}

// Every prefix of a stored text either fails to parse, leaving the set as it
// was, or (XML only, at the end of a top-level element) reads what it holds.
TEST(SerialisationReglages, TruncatedTextsFailCleanly)
{
    Catalogue source;
    source.ChangeTout();
    struct {
        char const *nom;
        std::string texte;
        std::function<void(Reglages &, UniChaine const &)> lis;
    } const formes[] = {
        {"json", to_string(source.SerialiseEnJSON()), [](Reglages &r, UniChaine const &t) { r.DeserialiseDeJSON(t); }},
        {"xml", to_string(source.SerialiseEnXML()), [](Reglages &r, UniChaine const &t) { r.DeserialiseDeXML(t); }},
    };
    Catalogue initial;
    for (auto const &f : formes) {
        SCOPED_TRACE(f.nom);
        // Counts the prefixes that were read without an exception.
        int lus = 0;
        // n counts bytes, so a cut can also fall inside an accented letter. The full text is never
        // reached, as n stays below its size.
        for (std::size_t n = 0; n < f.texte.size(); ++n) {
            Catalogue cible;
            std::string prefixe = f.texte.substr(0, n);
            try {
                f.lis(cible, UniChaine(prefixe, UniChaine::kCodageUTF8));
                ++lus;
                if (std::string(f.nom) == "json") {
                    // The text ends with a closing brace and a newline, and without that brace the
                    // outer object is open, so only a cut at the very end can parse.
                    EXPECT_GE(n, f.texte.size() - 2) << prefixe;
                }
                VerifieValeursInitialesOuChangees(cible);
            } catch (pt::file_parser_error const &) {
                // The text has to be parsed whole before the first setting is touched; assigning
                // while parsing would leave a half-read set here.
                EXPECT_TRUE(cible.Egal(initial)) << n;
            }
        }
        // Makes sure the branch without an exception ran at least once for this form.
        EXPECT_GT(lus, 0);
    }
}

// One byte replaced by markup or a broken UTF-8 lead, at five hundred places drawn
// from a fixed sequence: a text that still parses is read, one that does not
// leaves the set as it was.
TEST(SerialisationReglages, DamagedTextsNeverReadOutOfBounds)
{
    Catalogue source;
    source.ChangeTout();
    std::string const formes[] = {to_string(source.SerialiseEnJSON()), to_string(source.SerialiseEnXML())};
    std::string const remplacants("\"{}[]<>&/\\x\xC3");
    Catalogue initial;
    // The standard fixes the output of mt19937 for a given seed, so the same damage is done on
    // every run. The generator serves both forms in turn: a draw added in the loop moves all the
    // later ones.
    std::mt19937 tirage(17);
    for (int forme = 0; forme < 2; ++forme) {
        std::string const &texte = formes[forme];
        for (int essai = 0; essai < 500; ++essai) {
            std::string abime = texte;
            // The remainder is used on purpose of repeatability: a standard distribution may give
            // other numbers from one library to the next.
            std::size_t i = tirage() % texte.size();
            char c = remplacants[tirage() % remplacants.size()];
            abime[i] = c;
            Catalogue cible;
            try {
                if (forme == 0)
                    cible.DeserialiseDeJSON(UniChaine(abime, UniChaine::kCodageUTF8));
                else
                    cible.DeserialiseDeXML(UniChaine(abime, UniChaine::kCodageUTF8));
            } catch (pt::file_parser_error const &) {
                // Only the failed reading is compared. When the text still parses, the new byte
                // may sit inside a value or a name, so no fixed result can be expected.
                ASSERT_TRUE(cible.Egal(initial)) << forme << " " << i << " " << c;
            }
        }
    }
}

TEST(SerialisationReglages, DeepNestingIsRefused)
{
    Catalogue c;
    // The depths frame the limit: 500 levels are accepted and 600 refused, in JSON as in XML. The
    // rows with 600 are closed properly, so it is their depth that is refused and not a missing
    // end. The far deeper rows must end in an exception as well, without exhausting the stack.
    struct {
        char const *nom;
        std::string texte;
        bool json;
        bool refuse;
    } const cas[] = {
        {"tableauxJSON", std::string(200000, '['), true, true},
        {"objetsJSON", [] {
             std::string s;
             for (int i = 0; i < 600; ++i)
                 s += "{\"a\":";
             return s + "1" + std::string(600, '}');
         }(), true, true},
        {"jsonAdmis", std::string(500, '[') + std::string(500, ']'), true, false},
        {"crochetsDansUneChaine", "{\"a\":\"" + std::string(5000, '[') + "\"}", true, false},
        {"elementsXML", [] {
             std::string s;
             for (int i = 0; i < 100000; ++i)
                 s += "<a>";
             return s;
         }(), false, true},
        {"elementsXMLFermes", [] {
             std::string s;
             // The attribute value holds a '>', which must not be taken for the end of the tag
             // when levels are counted.
             for (int i = 0; i < 600; ++i)
                 s += "<a b='>'>";
             for (int i = 0; i < 600; ++i)
                 s += "</a>";
             return s;
         }(), false, true},
        {"xmlAdmis", [] {
             std::string s;
             for (int i = 0; i < 500; ++i)
                 s += "<a>";
             for (int i = 0; i < 500; ++i)
                 s += "</a>";
             // An element that closes itself and tags inside a comment add no depth, so this text
             // stays accepted.
             return s + "<b/><!-- <c><c><c> -->";
         }(), false, false},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        UniChaine texte(l.texte, UniChaine::kCodageUTF8);
        auto lis = [&] { l.json ? c.DeserialiseDeJSON(texte) : c.DeserialiseDeXML(texte); };
        if (l.refuse) {
            // The refusal uses the exception of a text that does not parse, so a caller needs one
            // handler for both.
            EXPECT_THROW(lis(), pt::file_parser_error);
        } else {
            EXPECT_NO_THROW(lis());
        }
    }
}

TEST(SerialisationReglages, OnlyNodesUnderARootWhenAsked)
{
    // Three branches: one setting under a section that hangs from a root node, one with no parent,
    // and one under a group without a root above it.
    Jeu jeu;
    Reglage *racine = jeu.Ajoute(new Reglage(IdReglage(), kReglageRacine, Titre("r"), nullptr, Titre(""), 0, nullptr,
                                             0, kComme));
    Reglage *section = jeu.Ajoute(new Reglage(IdReglage(), kReglageSection, Titre("s"), racine, Titre(""), 0, nullptr,
                                              0, Reglage::kSynchronise));
    jeu.Booleen("sous.racine", true, section);
    jeu.Booleen("seul", true);
    Reglage *autre = jeu.Ajoute(new Reglage(IdReglage(), kReglageGroupe, Titre("g"), nullptr, Titre(""), 0, nullptr,
                                            0, kComme));
    jeu.Booleen("sous.groupe", true, autre);

    pt::ptree arbre;
    // With true, a node is written only if its chain of parents leads to a node of type
    // kReglageRacine. The direct parent is not enough: the section above sous.racine is itself
    // below the root, the group above sous.groupe is not.
    jeu.Serialise(arbre, true);
    EXPECT_TRUE(arbre.get_child_optional("sous.racine"));
    EXPECT_FALSE(arbre.get_child_optional("seul"));
    EXPECT_FALSE(arbre.get_child_optional("sous.groupe"));
    pt::ptree tout;
    jeu.Serialise(tout, false);
    EXPECT_TRUE(tout.get_child_optional("seul"));

    PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
    // The same rule applies to stores. The root, section and group have null keys and must leave
    // no entry, which the comparison of whole key sets would show.
    jeu.Serialise(&prefs, kFiltreTous, true);
    EXPECT_EQ(Cles(prefs), (std::set<std::string>{"sous.racine"}));
    PrefsJson toutes(std::make_shared<nbk::TamponMemoire>(256));
    jeu.Serialise(&toutes, kFiltreTous, false);
    EXPECT_EQ(Cles(toutes), (std::set<std::string>{"sous.racine", "seul", "sous.groupe"}));
}

// ---- preference stores ----

TEST(SerialisationReglages, FiltersSelectByLockAndSynchronisation)
{
    Catalogue c;
    // The rows show two pairs of bits: 0x1 free and 0x2 locked, 0x8 synchronisable and 0x4 not. A
    // setting is written only if the filter holds its bit from each pair. So 0x9 takes the free
    // synchronisable ones, while 0x3 and 0xC lack one whole pair and take nothing.
    struct {
        char const *nom;
        uint32_t filtre;
        std::set<std::string> cles;
    } const cas[] = {
        {"tous", 0xF, kToutesLesCles},
        {"libresSynchronisables", 0x9,
         {"reglages.general.retourDeChariotEstFinDePhrase", "preferences.proxy.port", "reglages.langue.variante"}},
        {"verrouillesNonSynchronisables", 0x6, {"reglages.impose.actif"}},
        {"verrouillesSynchronisables", 0xA, {}},
        {"libresNonSynchronisables", 0x5,
         {"reglages.general.majuscules", "reglages.niveau", "reglages.seuil", "reglages.signature",
          "chemins.dossier.nom", "reglages.exclusions", "reglages.motsActifs", "affichage.couleur"}},
        {"sansSynchronisation", 0x3, {}},
        {"sansVerrou", 0xC, {}},
        {"aucun", 0x0, {}},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
        c.Serialise(&prefs, static_cast<eFiltreSerialisation>(l.filtre), false);
        EXPECT_EQ(Cles(prefs), l.cles);
    }
}

// Gives each test its own empty storage: googletest builds a new fixture object for every TEST_F,
// and with it three new temporary directories.
class SerialisationReglagesMagasins : public ::testing::Test {
protected:
    // The variables redirect the user and machine parts of the registry to temporary directories,
    // so the tests leave the real preferences alone. They have to be set before a test opens its
    // first registry store.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ASSERT_TRUE(utilisateur.isValid());
        ASSERT_TRUE(machine.isValid());
        qputenv(nbk::registre::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
        qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    }
    // Runs before the members are destroyed, so the variables never name a directory that has
    // already been removed.
    void TearDown() override
    {
        qunsetenv(nbk::registre::kVariableDossierUtilisateur);
        qunsetenv(nbk::registre::kVariableDossierMachine);
    }
    UniChemin Chemin(char const *nom) const { return UniChemin(dossier.filePath(QString::fromUtf8(nom))); }

    QTemporaryDir dossier;
    QTemporaryDir utilisateur;
    QTemporaryDir machine;
};

constexpr char16_t kRacineRegistre[] = u"HKEY_CURRENT_USER\\Software\\Brenmar\\QuorvelTest\\Reglages";

TEST_F(SerialisationReglagesMagasins, TheCatalogueRoundTripsThroughEveryStore)
{
    Catalogue source;
    source.ChangeTout();
    // A store as the round trip needs it: how to open it, and how to save and load it where that
    // is a separate step. The direct modes have no such step, so their two functions just answer
    // true.
    struct Magasin {
        char const *nom;
        std::function<std::unique_ptr<ConteneurPrefs>()> ouvre; // a fresh store on the same storage
        std::function<bool(ConteneurPrefs &)> ecris;
        std::function<bool(ConteneurPrefs &)> lis;
    };
    // The file path and the buffer are declared outside the table because each store is opened
    // twice, and both objects must find the same storage. The lambdas capture them by reference.
    UniChemin fichier = Chemin("prefs.json");
    auto tampon = std::make_shared<nbk::TamponMemoire>(256);
    Magasin const magasins[] = {
        {"jsonFichier", [&] { return std::make_unique<PrefsJson>(fichier); },
         [](ConteneurPrefs &p) { return static_cast<PrefsJson &>(p).Ecris(); },
         [](ConteneurPrefs &p) { return static_cast<PrefsJson &>(p).Lis(); }},
        {"jsonMemoire", [&] { return std::make_unique<PrefsJson>(tampon); },
         [](ConteneurPrefs &p) { return static_cast<PrefsJson &>(p).Ecris(); },
         [](ConteneurPrefs &p) { return static_cast<PrefsJson &>(p).Lis(); }},
        {"registreDirect",
         [] { return std::make_unique<PrefsGeneralesQt>(kRacineRegistre, eModeDirect, eAccesLectureEcriture); },
         [](ConteneurPrefs &) { return true; }, [](ConteneurPrefs &) { return true; }},
        {"registreAdaptateurs",
         [] { return std::make_unique<PrefsGeneralesQt>(kRacineRegistre, eModeAdaptateurs, eAccesLectureEcriture); },
         [](ConteneurPrefs &p) { return static_cast<PrefsGeneralesQt &>(p).Ecris(); },
         [](ConteneurPrefs &p) { return static_cast<PrefsGeneralesQt &>(p).Lis(); }},
        {"ini",
         [&] {
             return std::make_unique<PrefsGeneralesQt>(Chemin("prefs.ini"), eModeDirect, eAccesLectureEcriture,
                                                       QSettings::IniFormat);
         },
         [](ConteneurPrefs &p) { return true; }, [](ConteneurPrefs &) { return true; }},
    };
    for (auto const &m : magasins) {
        SCOPED_TRACE(m.nom);
        {
            // The writing store is destroyed at the end of this block. The second one starts from
            // the storage alone, so a value that was never saved cannot be found in it.
            auto prefs = m.ouvre();
            source.Serialise(prefs.get(), kFiltreTous, false);
            ASSERT_TRUE(m.ecris(*prefs));
        }
        auto prefs = m.ouvre();
        ASSERT_TRUE(m.lis(*prefs));
        for (std::string const &cle : kToutesLesCles) {
            // Each store has its own separator: the registry store uses '/', so
            // preferences.proxy.port becomes preferences/proxy/port, while PrefsJson keeps the
            // dots.
            UniChaine c = prefs->ConvertisCle(UniChaine(cle, UniChaine::kCodageUTF8), u'.');
            EXPECT_TRUE(prefs->Existe(c)) << cle;
        }
        Catalogue cible;
        cible.Deserialise(prefs.get());
        EXPECT_TRUE(cible.Egal(source));
        // Repeats the comparison setting by setting, so that a failure names the key concerned.
        for (std::size_t i = 0; i < source.DonneTableaux()[1].size(); ++i)
            EXPECT_TRUE(cible.DonneTableaux()[1][i]->Egal(*source.DonneTableaux()[1][i]))
                << to_string(source.DonneTableaux()[1][i]->DonneCle(u'.'));
    }
}

TEST_F(SerialisationReglagesMagasins, FormerKeysAreMigrated)
{
    // An empty optional leaves that key out of the store. In the row ancienneInversee only the
    // former key exists and holds true; inverted, it gives false, although the initial value is
    // true. With neither key, as in rienDuTout, the initial value stays.
    struct {
        char const *nom;
        std::optional<bool> cle;
        std::optional<bool> ancienne;
        bool inverse;
        bool initial;
        bool attendu;
    } const cas[] = {
        {"ancienneInversee", std::nullopt, true, true, true, false},
        {"ancienneDirecte", std::nullopt, true, false, false, true},
        {"ancienneFausseInversee", std::nullopt, false, true, false, true},
        {"cleGagne", true, false, true, false, true},
        {"rienDuTout", std::nullopt, std::nullopt, true, true, true},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        for (bool registre : {false, true}) {
            SCOPED_TRACE(registre ? "registre" : "json");
            std::unique_ptr<ConteneurPrefs> prefs;
            if (registre) {
                auto p = std::make_unique<PrefsGeneralesQt>(kRacineRegistre, eModeDirect, eAccesLectureEcriture);
                // The registry storage lasts through all the rows of this test, so the entries of
                // the previous row are removed first. The JSON store needs no cleaning, as its
                // buffer is new each time.
                p->Detruit(u"nouveaux");
                p->Detruit(u"anciens");
                prefs = std::move(p);
            } else {
                prefs = std::make_unique<PrefsJson>(std::make_shared<nbk::TamponMemoire>(256));
            }
            UniChaine cle = prefs->ConvertisCle(u"nouveaux.b", u'.');
            UniChaine ancienne = prefs->ConvertisCle(u"anciens.b", u'.');
            if (l.cle)
                prefs->MetsBooleen(cle, *l.cle);
            if (l.ancienne)
                prefs->MetsBooleen(ancienne, *l.ancienne);
            ReglageDeTypeBooleen b(IdReglage(), kReglageBooleen, Titre("b"), nullptr, Titre(""), 0, "nouveaux.b",
                                   l.initial, 0, kComme);
            // The former key is given with '/', but the entry was stored under the key converted
            // for each store; reading has to convert it in the same way.
            b.MetsAncienneCle("anciens/b", l.inverse);
            b.Deserialise(prefs.get());
            EXPECT_EQ(b.ValeurBooleen(), l.attendu);
        }
    }

    // Integers, texts and lists too; the next write uses the current key.
    PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
    // This time the former keys belong to the catalogue's own settings niveau and signature.
    prefs.MetsEntier(u"anciens.niveau", 3);
    prefs.MetsChaine(u"anciens.signature", u"Zoé");
    Catalogue c;
    c.Deserialise(&prefs);
    EXPECT_EQ(c.niveau->ValeurEntier(), 3);
    EXPECT_EQ(c.signature->ValeurChaine(), UniChaine(u"Zoé"));
    PrefsJson nouvelles(std::make_shared<nbk::TamponMemoire>(256));
    c.Serialise(&nouvelles, kFiltreTous, false);
    // Nothing remains under "anciens": a value read from a former key is written under the current
    // one alone.
    EXPECT_EQ(Cles(nouvelles), kToutesLesCles);
    int n = 0;
    EXPECT_TRUE(nouvelles.DonneEntier(u"reglages.niveau", n));
    EXPECT_EQ(n, 3);

    // A value from the former key is checked like any other.
    PrefsJson refus(std::make_shared<nbk::TamponMemoire>(256));
    refus.MetsEntier(u"anciens.niveau", 9);
    Catalogue d;
    d.Deserialise(&refus);
    // 9 is not an allowed level, so niveau stays at its initial 1, whereas the 3 above was
    // accepted.
    EXPECT_EQ(d.niveau->ValeurEntier(), 1);
}

TEST_F(SerialisationReglagesMagasins, IntegersFromAStoreAreChecked)
{
    // Each row stores one integer and reads it into a setting that starts at -1, so an expected -1
    // means that the stored value was refused.
    struct {
        char const *nom;
        // The type selects the rule. A choice must equal the value of a child, and any number
        // passes when it has none. A bounded integer needs no child or exactly two, the bounds
        // included: 1 and 100 pass, 0 and 101 do not. A scale must equal a level, so 2 between
        // levels 1 and 3 is refused, and so is any value without levels.
        TypeReglage type;
        // kOptionEntreBornes makes a scale accept what lies between its levels: 42 passes for 5
        // and 50. The order counts, since 20 is refused when the levels are given as 50 then 5.
        unsigned int options;
        std::vector<std::pair<TypeReglage, int>> enfants;
        int stocke;
        int attendu;
        // True where the number of children is itself wrong, which is reported on stderr. A value
        // that is merely out of range is refused silently.
        bool message;
    } const cas[] = {
        {"listeRefuse", kReglageChoixListe, 0, {{kReglageValeurListe, 0}, {kReglageValeurListe, 1}, {kReglageValeurListe, 2}}, 5, -1, false},
        {"listeAccepte", kReglageChoixListe, 0, {{kReglageValeurListe, 0}, {kReglageValeurListe, 1}, {kReglageValeurListe, 2}}, 2, 2, false},
        {"boutonsRefuse", kReglageChoixBoutons, 0, {{kReglageValeurBouton, 4}}, 3, -1, false},
        {"choixSansEnfant", kReglageChoixListe, 0, {}, 12, 12, false},
        {"bornesMax", kReglageEntierBornes, 0, {{kReglageBorne, 1}, {kReglageBorne, 100}}, 100, 100, false},
        {"bornesMin", kReglageEntierBornes, 0, {{kReglageBorne, 1}, {kReglageBorne, 100}}, 1, 1, false},
        {"bornesAuDela", kReglageEntierBornes, 0, {{kReglageBorne, 1}, {kReglageBorne, 100}}, 101, -1, false},
        {"bornesZero", kReglageEntierBornes, 0, {{kReglageBorne, 1}, {kReglageBorne, 100}}, 0, -1, false},
        {"bornesSansEnfant", kReglageEntierBornes, 0, {}, 123456, 123456, false},
        {"bornesUnEnfant", kReglageEntierBornes, 0, {{kReglageBorne, 1}}, 1, -1, true},
        {"bornesTroisEnfants", kReglageEntierBornes, 0, {{kReglageBorne, 1}, {kReglageBorne, 5}, {kReglageBorne, 9}}, 5, -1, true},
        {"echelleNiveau", kReglageEntierEchelle, 0, {{kReglageNiveau, 1}, {kReglageNiveau, 3}}, 3, 3, false},
        {"echelleEntreNiveaux", kReglageEntierEchelle, 0, {{kReglageNiveau, 1}, {kReglageNiveau, 3}}, 2, -1, false},
        {"echelleSansEnfant", kReglageEntierEchelle, 0, {}, 2, -1, false},
        {"echelleBornee", kReglageEntierEchelle, Reglage::kOptionEntreBornes, {{kReglageNiveau, 5}, {kReglageNiveau, 50}}, 42, 42, false},
        {"echelleBorneeHors", kReglageEntierEchelle, Reglage::kOptionEntreBornes, {{kReglageNiveau, 5}, {kReglageNiveau, 50}}, 51, -1, false},
        {"echelleBorneeInverse", kReglageEntierEchelle, Reglage::kOptionEntreBornes, {{kReglageNiveau, 50}, {kReglageNiveau, 5}}, 20, -1, false},
        {"autreType", kReglageValeurBouton, 0, {}, -7, -7, false},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        Jeu jeu;
        ReglageDeTypeEntier *e = jeu.Entier("e.v", -1, l.type, nullptr, l.options);
        // The children hang from e and have no key, so they take nothing from the store. They must
        // be in place before the reading, which checks the value against them.
        for (auto [type, valeur] : l.enfants)
            jeu.Entier(nullptr, valeur, type, e);
        PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
        prefs.MetsEntier(u"e.v", l.stocke);
        // The capture surrounds the reading alone, so the text compared below is exactly what
        // Deserialise printed.
        testing::internal::CaptureStderr();
        jeu.Deserialise(&prefs);
        std::string erreur = testing::internal::GetCapturedStderr();
        EXPECT_EQ(e->ValeurEntier(), l.attendu);
        std::string attendu;
        if (l.message)
            attendu = "$$$$$$ ReglageDeTypeEntier::Deserialise :  nombre d'enfants invalide: " +
                      std::to_string(l.enfants.size()) + "\n";
        // Compared for every row: where no message is due, the output must be empty.
        EXPECT_EQ(erreur, attendu);
    }
}

TEST_F(SerialisationReglagesMagasins, ValuesOfAnotherKindInTheStoreAreIgnored)
{
    // Values are stored under the right keys but in another kind, such as an integer for a text or
    // a boolean for a list.
    PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
    prefs.MetsChaine(u"preferences.proxy.port", u"8080");
    prefs.MetsEntier(u"reglages.general.retourDeChariotEstFinDePhrase", 0);
    prefs.MetsEntier(u"reglages.signature", 4);
    prefs.MetsChaine(u"affichage.couleur", u"pas du base64 !");
    prefs.MetsBooleen(u"reglages.exclusions", true);
    Catalogue c;
    c.ChangeTout();
    Catalogue reference;
    reference.ChangeTout();
    c.Deserialise(&prefs);
    // Nothing may move, not even the blob or the list. This is where stores differ from the
    // property tree, in which an invalid blob text empties the blob.
    EXPECT_TRUE(c.Egal(reference));
}

TEST_F(SerialisationReglagesMagasins, TruncatedPreferenceFilesLeaveDefaultsOrStoredValues)
{
    Catalogue source;
    source.ChangeTout();
    UniChemin complet = Chemin("complet.json");
    {
        PrefsJson prefs(complet);
        source.Serialise(&prefs, kFiltreTous, false);
        ASSERT_TRUE(prefs.Ecris());
    }
    QFile f(complet);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    f.close();
    // Makes sure there is enough text for the loop below to make real cuts.
    ASSERT_GT(octets.size(), 100);
    UniChemin tronque = Chemin("tronque.json");
    // Starts with an empty file and goes up by 7 bytes. It stops short of the last two bytes,
    // because a document that lacks only its tail could still parse.
    for (int n = 0; n < octets.size() - 2; n += 7) {
        QFile g(tronque);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(octets.left(n));
        g.close();
        PrefsJson prefs(tronque);
        EXPECT_FALSE(prefs.Lis()) << n;
        Catalogue cible;
        // Reading goes on after the failed Lis on purpose: the store must then be empty, not
        // filled with the part before the cut.
        cible.Deserialise(&prefs);
        Catalogue initial;
        EXPECT_TRUE(cible.Egal(initial)) << "nothing read from a document that does not parse";
    }
}

TEST_F(SerialisationReglagesMagasins, WritingOnlyWhereTheStoreHasNoValue)
{
    Catalogue c;
    c.ChangeTout();
    PrefsJson prefs(std::make_shared<nbk::TamponMemoire>(256));
    // Both values differ from what the changed catalogue would write, for instance 443 against
    // 8080, so an overwrite would be seen.
    prefs.MetsEntier(u"preferences.proxy.port", 443);
    prefs.MetsBooleen(u"reglages.general.majuscules", false);
    c.SerialiseSiAbsent(&prefs);
    int port = 0;
    ASSERT_TRUE(prefs.DonneEntier(u"preferences.proxy.port", port));
    EXPECT_EQ(port, 443);
    // Starts as true, so the false checked below has to come from the store.
    bool majuscules = true;
    ASSERT_TRUE(prefs.DonneBooleen(u"reglages.general.majuscules", majuscules));
    EXPECT_FALSE(majuscules);
    // The entries already there were kept and all the missing ones added.
    EXPECT_EQ(Cles(prefs), kToutesLesCles);

    PrefsGeneralesQt registre(kRacineRegistre, eModeDirect, eAccesLectureEcriture);
    // The registry store is addressed with its own separator here, as no ConvertisCle is involved.
    registre.MetsEntier(u"preferences/proxy/port", 443);
    c.SerialiseSiAbsent(&registre);
    ASSERT_TRUE(registre.DonneEntier(u"preferences/proxy/port", port));
    EXPECT_EQ(port, 443);
    EXPECT_TRUE(registre.Existe(u"chemins/dossier/nom"));

    // The whole subtree of a node, parents before children.
    PrefsJson arbre(std::make_shared<nbk::TamponMemoire>(256));
    c.groupe->SerialiseHierarchique(&arbre);
    std::set<std::string> attendu = kToutesLesCles;
    // The locked setting does not hang from groupe, so its key is missing from this subtree;
    // starting from racine, as below, brings it in.
    attendu.erase("reglages.impose.actif");
    EXPECT_EQ(Cles(arbre), attendu);
    PrefsJson feuille(std::make_shared<nbk::TamponMemoire>(256));
    c.racine->SerialiseHierarchique(&feuille);
    EXPECT_EQ(Cles(feuille), kToutesLesCles);
}

} // namespace
