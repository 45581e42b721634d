// The favourite items: their JSON form read and written back, the unknown
// favourite that keeps what cannot be read, equality, clones and the order by
// headword.

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/favourites-model/Favori.h"

using json = nlohmann::json;

namespace {

// A text that cannot be read fails the test but still gives a null value, so the caller goes on
// without an exception from an empty optional.
json Json(char const *texte)
{
    std::optional<json> v = json_favoris::Lis(texte);
    EXPECT_TRUE(v.has_value()) << texte;
    return v.value_or(json());
}

// Every key of a word favourite is present, and each call parses a new object, so a test can alter
// its copy freely.
json MotJson()
{
    return Json(R"({"typeFavori":0,"langue":1,"idMot":"m1","idVariante":"v1","idFlexion":"f1","fragment":"x",)"
                R"("graphie":"maison","categLongue":"nom féminin","categCourte":"n. f.","composant":0,"ouvrage":0,)"
                R"("chaineOuvrage":"Dictionnaire","estMotDicoPerso":false})");
}

TEST(Favori, UnArticleSeRelitEtSeRecritALIdentique)
{
    json const objet = Json(R"({"typeFavori":3,"langue":1,"noArticle":12,"titre":"L’accord","ouvrage":"Grammaire"})");
    FavoriPtr const f = CreeFavoriDepuisJson(nullptr, objet);
    auto const *article = dynamic_cast<ArticleFavori const *>(f.get());
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->langue, eLangue::Francais);
    EXPECT_EQ(article->noArticle, 12);
    // The comparison is between JSON values, so it checks keys and contents, not the order of keys
    // in the text.
    EXPECT_EQ(f->DonneJson(), objet);
    EXPECT_EQ(QString(f->DonneLibelle()), QStringLiteral("L’accord - Grammaire"));
}

TEST(Favori, CeQuiNePeutEtreLuDevientInconnuEtSeRecritTelQuel)
{
    struct Cas {
        char const *nom;
        char const *texte;
    };
    // Rows cover a bad type, a bad language, a missing or mistyped field, an unusable criterion
    // and a root that is no object. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a
    // valid language, so the range has to be checked before narrowing.
    Cas const cas[] = {
        {"sans typeFavori", R"({"langue":1,"vedette":"a"})"},
        {"typeFavori chaîne", R"({"typeFavori":"3","langue":1})"},
        {"typeFavori 7", R"({"typeFavori":7,"langue":1})"},
        {"typeFavori booléen", R"({"typeFavori":true,"langue":1})"},
        {"typeFavori 1e300", R"({"typeFavori":1e300,"langue":1})"},
        {"typeFavori -1", R"({"typeFavori":-1,"langue":1})"},
        {"langue hors 32 bits", R"({"typeFavori":1,"langue":4294967297,"vedette":"a","typeResultat":0})"},
        {"langue booléen", R"({"typeFavori":1,"langue":true,"vedette":"a","typeResultat":0})"},
        {"mot sans estMotDicoPerso",
         R"({"typeFavori":0,"langue":1,"idMot":"m","idVariante":"","idFlexion":"","fragment":"","graphie":"g",)"
         R"("categLongue":"","categCourte":"","composant":0,"ouvrage":0,"chaineOuvrage":""})"},
        {"estMotDicoPerso nombre",
         R"({"typeFavori":0,"langue":1,"idMot":"m","idVariante":"","idFlexion":"","fragment":"","graphie":"g",)"
         R"("categLongue":"","categCourte":"","composant":0,"ouvrage":0,"chaineOuvrage":"","estMotDicoPerso":1})"},
        {"critère vide", R"({"typeFavori":2,"langue":1,"critere":""})"},
        {"critère illisible", R"({"typeFavori":2,"langue":1,"critere":"n'importe quoi"})"},
        {"tableau", R"([1,2,3])"},
        {"chaîne", R"("mot")"},
        {"nombre", R"(42)"},
    };
    for (Cas const &c : cas) {
        json const objet = Json(c.texte);
        FavoriPtr const f = CreeFavoriDepuisJson(nullptr, objet);
        // The factory gives an object even for an array or a bare number, never null.
        ASSERT_NE(f, nullptr) << c.nom;
        EXPECT_NE(dynamic_cast<FavoriInconnu const *>(f.get()), nullptr) << c.nom;
        EXPECT_EQ(f->type, kFavoriInconnu) << c.nom;
        // The language is invalid even in rows whose JSON holds a good one, such as "langue":1.
        EXPECT_EQ(f->langue, eLangue::Invalide) << c.nom;
        EXPECT_EQ(f->DonneJson(), objet) << c.nom;
        // An unknown favourite has no clone, so code that clones favourites must expect a null
        // pointer.
        EXPECT_EQ(f->Clone(), nullptr) << c.nom;
        EXPECT_TRUE(f->DonneVedette().EstVide()) << c.nom;
    }
}

TEST(Favori, LesNombresDesEnumerationsEtLeCodeDOuvrage)
{
    // Floating values are truncated; a work code outside the table reads as
    // no work; a type without code writes -1, which reads back as no work.
    json objet = MotJson();
    // 2.9 becomes 2, English; rounding would give 3.
    objet["langue"] = 2.9;
    objet["ouvrage"] = 30;
    FavoriPtr const f = CreeFavoriDepuisJson(nullptr, objet);
    auto *mot = dynamic_cast<MotFavori *>(f.get());
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->langue, eLangue::Anglais);
    EXPECT_EQ(mot->ouvrage, 0);
    mot->ouvrage = 21; // a work type the save table lacks
    EXPECT_EQ(mot->DonneJson()["ouvrage"], -1);
    // The whole path is 21 in memory, -1 in the JSON, 0 once read back.
    FavoriPtr const relu = CreeFavoriDepuisJson(nullptr, mot->DonneJson());
    ASSERT_NE(dynamic_cast<MotFavori *>(relu.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MotFavori *>(relu.get())->ouvrage, 0);
    // A noArticle given as a boolean is 0 or 1.
    FavoriPtr const a =
        CreeFavoriDepuisJson(nullptr, Json(R"({"typeFavori":3,"langue":2,"noArticle":true,"titre":"t","ouvrage":"g"})"));
    ASSERT_NE(dynamic_cast<ArticleFavori *>(a.get()), nullptr);
    // A boolean is accepted here, whereas in typeFavori or langue it makes the whole favourite
    // unknown.
    EXPECT_EQ(dynamic_cast<ArticleFavori *>(a.get())->noArticle, 1);
}

TEST(Favori, EgaliteEtClones)
{
    FavoriPtr const mot = CreeFavoriDepuisJson(nullptr, MotJson());
    // Only the language and the spelling change; idMot, idVariante and idFlexion stay the same,
    // and the two words still compare equal.
    json autreLangue = MotJson();
    autreLangue["langue"] = 2;
    autreLangue["graphie"] = "house";
    // Words are the same word by their key alone.
    EXPECT_TRUE(mot->EstEgal(*CreeFavoriDepuisJson(nullptr, autreLangue)));
    // Each of the next two results differs from this one in a single respect, first the type and
    // then the language, and either is enough to make them unequal.
    ResultatFavori const proches(nullptr, UniChaine(u"mais"), kResultatFavoriMotsProches, eLangue::Francais);
    ResultatFavori const multimot(nullptr, UniChaine(u"mais"), kResultatFavoriMultimot, eLangue::Francais);
    ResultatFavori const anglais(nullptr, UniChaine(u"mais"), kResultatFavoriMotsProches, eLangue::Anglais);
    EXPECT_FALSE(proches.EstEgal(multimot));
    EXPECT_FALSE(proches.EstEgal(anglais));
    EXPECT_TRUE(proches.EstEgal(*proches.Clone()));
    // Favourites of different classes can be compared and are simply unequal.
    EXPECT_FALSE(proches.EstEgal(*mot));
    // Same language and number 5 make the same article, whatever its title and work.
    ArticleFavori const article(nullptr, eLangue::Francais, 5, UniChaine(u"a"), UniChaine(u"g"));
    ArticleFavori const autreTitre(nullptr, eLangue::Francais, 5, UniChaine(u"b"), UniChaine(u"h"));
    EXPECT_TRUE(article.EstEgal(autreTitre));
    FavoriPtr const clone = mot->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), mot.get());
    // Comparing the JSON checks every saved field; EstEgal would pass on the key alone.
    EXPECT_EQ(clone->DonneJson(), mot->DonneJson());
}

TEST(Favori, LesTextesDUnResultat)
{
    ResultatFavori const proches(nullptr, UniChaine(u"mais"), kResultatFavoriMotsProches, eLangue::Francais);
    EXPECT_EQ(QString(proches.DonneLibelle()), QStringLiteral("mais, mots pr. - Résultats"));
    // For a type value without a text, the label keeps its shape with an empty middle, hence the
    // two spaces after the comma, and the subtitle is empty.
    ResultatFavori const inconnu(nullptr, UniChaine(u"mais"), static_cast<eTypeResultatFavori>(5), eLangue::Francais);
    EXPECT_EQ(QString(inconnu.DonneLibelle()), QStringLiteral("mais,  - Résultats"));
    EXPECT_TRUE(inconnu.DonneSousTitre().EstVide());
}

TEST(Favori, OrdreParVedette)
{
    auto const r = [](char16_t const *v) {
        return std::make_shared<ResultatFavori>(nullptr, UniChaine(v), kResultatFavoriMotsProches, eLangue::Francais);
    };
    // By the locale's collation, not by code points: "a" before "B".
    EXPECT_TRUE(CompareFavorisParVedette(r(u"a"), r(u"B")));
    // By code points "B" (66) would come before "a" (97) and this result would be reversed. Equal
    // headwords give false both ways, as a sort needs from its comparison.
    EXPECT_FALSE(CompareFavorisParVedette(r(u"B"), r(u"a")));
    EXPECT_FALSE(CompareFavorisParVedette(r(u"a"), r(u"a")));
}

TEST(JsonFavoris, LectureStricte)
{
    struct Cas {
        char const *nom;
        // A std::string, because the nesting rows are built at run time from repeated brackets.
        std::string texte;
        bool lu;
    };
    // A leading byte order mark is skipped, but comments and a second value are refused. In the
    // invalid row, C3 announces a two-byte character and 28 cannot be its second byte. The depth
    // limit lies exactly between 512, read, and 513, refused.
    Cas const cas[] = {
        {"vide", "", false},
        {"blancs", "   \n", false},
        {"marque d'ordre", "\xEF\xBB\xBF{}", true},
        {"commentaire", "{} // non", false},
        {"tronqué", R"({"favorisDictionnaires":[{"typeFavori":1)", false},
        {"suite après la valeur", "{} {}", false},
        {"UTF-8 invalide", "{\"nom\":\"\xC3\x28\"}", false},
        {"512 niveaux", std::string(512, '[') + std::string(512, ']'), true},
        {"513 niveaux", std::string(513, '[') + std::string(513, ']'), false},
        {"10 000 niveaux", std::string(10000, '['), false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(json_favoris::Lis(c.texte).has_value(), c.lu) << c.nom;
}

TEST(JsonFavoris, EcritureCompacteEnUtf8)
{
    json objet = json::object();
    objet["nom"] = json_favoris::EnUtf8(UniChaine(u"Vocabulaire élémentaire"));
    EXPECT_EQ(json_favoris::Ecris(objet), QByteArray("{\"nom\":\"Vocabulaire élémentaire\"}"));
    // A lone surrogate cannot be UTF-8: it is replaced, never thrown.
    std::u16string seul = u"a";
    seul.push_back(char16_t(0xD800));
    objet["nom"] = json_favoris::EnUtf8(UniChaine(seul));
    QByteArray const ecrit = json_favoris::Ecris(objet);
    EXPECT_FALSE(ecrit.isEmpty());
    // Reading the bytes back proves the replacement gave valid UTF-8, since the reader refuses
    // anything else.
    EXPECT_TRUE(json_favoris::Lis(std::string_view(ecrit.constData(), static_cast<std::size_t>(ecrit.size()))));
}

} // namespace
