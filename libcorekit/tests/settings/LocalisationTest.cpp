/*
 * Checks translation look-up from catalogue files to converted strings, and the validation that
 * protects the reader from damaged files. FaisMO builds catalogue bytes in memory, Ecris puts them
 * on disk, and a ContexteLocalisation that has been given the domain's base path answers
 * DonneChaine. The rule running through the tests is that a look-up which finds nothing, or whose
 * catalogue is refused, returns the identifier itself. EstValide decides whether bytes may be
 * read, so it is tried on truncations, altered bytes and plural rules that cannot be evaluated.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>

#include <gtest/gtest.h>

#include "libcorekit/settings/CatalogueMO.h"
#include "libcorekit/settings/Localisation.h"

namespace {

DLocale const kFrCA(DLocale::kFrancaisCanada);
DLocale const kEnCA(DLocale::kAnglaisCanada);
DLocale const kEnUS(DLocale::kAnglaisEtatsUnis);

// Reads a whole file, from disk or from the Qt resources when the path starts with ":/". Failure
// gives an empty string, so callers check the size before relying on the content.
std::string Lis(char const *chemin)
{
    QFile f(QString::fromUtf8(chemin));
    if (!f.open(QIODevice::ReadOnly))
        return std::string();
    QByteArray const o = f.readAll();
    // The length is passed explicitly because catalogues contain zero bytes, at which a plain C
    // string would stop.
    return std::string(o.constData(), static_cast<std::size_t>(o.size()));
}

// A small MO writer, independent of msgfmt: entries sorted by key, no hash
// table, little or big endian. Keys are written as given ("ctx\x04id",
// "singular\0plural" for plurals).
std::string FaisMO(std::vector<std::pair<std::string, std::string>> entrees, bool grosBoutiste = false)
{
    // Readers search the keys by bisection when there is no hash table, so order matters. The
    // empty key of the header sorts first.
    std::sort(entrees.begin(), entrees.end());
    uint32_t const n = static_cast<uint32_t>(entrees.size());
    // The header is seven words of 4 bytes, hence 28. Each table takes 8 bytes per string, a
    // length and an offset. With four entries the translations table starts at 60 and the texts at
    // 92.
    uint32_t const originaux = 28, traductions = originaux + 8 * n;
    uint32_t position = traductions + 8 * n;
    std::string tables, textes;
    // Appends one 32-bit word byte by byte, so the result does not depend on the machine: 28
    // becomes 1c 00 00 00, or 00 00 00 1c in big endian.
    auto mot = [&](std::string &s, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>(grosBoutiste ? (v >> (24 - 8 * i)) : (v >> (8 * i))));
    };
    std::string entete;
    mot(entete, 0x950412deu);
    mot(entete, 0);
    mot(entete, n);
    mot(entete, originaux);
    mot(entete, traductions);
    // The last two words are the hash table's size and offset; zero means there is none.
    mot(entete, 0);
    mot(entete, 0);
    std::string tableO, tableT;
    // The first pass writes the keys, the second the translations. The position runs on across
    // both, since the texts form one block after the two tables.
    for (int colonne = 0; colonne < 2; ++colonne) {
        for (auto const &e : entrees) {
            std::string const &t = colonne == 0 ? e.first : e.second;
            mot(colonne == 0 ? tableO : tableT, static_cast<uint32_t>(t.size()));
            mot(colonne == 0 ? tableO : tableT, position);
            textes += t;
            textes.push_back('\0');
            // The recorded length leaves out the final zero, but the position must count it, or
            // the following offsets would each fall short.
            position += static_cast<uint32_t>(t.size() + 1);
        }
    }
    return entete + tableO + tableT + textes;
}

// The rule makes 0 singular even for the English test catalogue. Untranslated texts make 0 plural,
// so a count of 0 tells whether the catalogue was used.
std::string const kEntete = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n";

// A catalogue of the test domain: a plain message, one under a context, a plural.
std::string CatalogueEssai()
{
    // The lengths 10 and 8 count the zero between singular and plural; without them the string
    // would end at "chat" or "cat".
    return FaisMO({{"", kEntete},
                   {"pomme", "apple"},
                   {std::string("fruit\x04") + "orange", "orange (fruit)"},
                   {std::string("chat\0chats", 10), std::string("cat\0cats", 8)}});
}

void Ecris(QString const &chemin, std::string const &octets)
{
    // The file is closed when f goes out of scope, so the content is complete on disk when the
    // caller builds its context. A failed assertion leaves this helper, not the calling test.
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets.data(), static_cast<qint64>(octets.size()));
}

// Looks a few keys up through a message reader built on the bytes alone; must
// not crash whatever the reader accepted.
void ParcoursAvecLeLecteur(std::string const &octets)
{
    // Call this only on bytes that EstValide accepted, as both callers do. The results are
    // ignored: reading without crashing is what counts.
    auto *f = catalogues_mo::CreeLecteurSurOctets(octets);
    // The locale takes ownership of the facet and deletes it on the way out, so f must not be
    // deleted here nor used later.
    std::locale const proprietaire(std::locale::classic(), f);
    int const dom = f->domain("essai");
    // The last literal is cut in two because the "e" would otherwise be read as a further digit of
    // the hexadecimal escape.
    for (char const *cle : {"", "pomme", "couleur", "{1} %", "chat", "Entr\xC3\xA9" "e"}) {
        f->get(dom, nullptr, cle);
        f->get(dom, "fruit", cle);
        // 21 is a count that plural rules may treat like 1: under the Russian rule in PluralRules,
        // 21%10 is 1 and 21%100 is not 11, so it takes form 0.
        for (int n : {0, 1, 2, 21})
            f->get(dom, nullptr, cle, n);
    }
}

} // namespace

TEST(ContexteLocalisation, FreshContextIsEmptyAndEchoes)
{
    ContexteLocalisation const c;
    EXPECT_TRUE(c.EstVide());
    EXPECT_EQ(c.DonneChaine("couleur", "", "Noyau", kEnUS), "couleur");
    EXPECT_EQ(c.DonneChaine("couleur", "", "", kEnUS), "couleur");
    EXPECT_EQ(c.DonneChaine("", "", "Noyau", kEnUS), "");
    // Null pointers read as empty texts.
    EXPECT_EQ(c.DonneChaine(static_cast<char const *>(nullptr), nullptr, nullptr, kEnUS), "");
    EXPECT_EQ(c.DonneChaine("x", nullptr, nullptr, kEnUS), "x");
    // With a null singular, a count of 2 still gives the plural text, while a count of 1 gives the
    // singular, read as empty.
    EXPECT_EQ(c.DonneChaine(nullptr, "pl", nullptr, nullptr, 2, kEnUS), "pl");
    EXPECT_EQ(c.DonneChaine(nullptr, nullptr, nullptr, nullptr, 1, kEnUS), "");
}

TEST(ContexteLocalisation, LocaleChosenForADLocale)
{
    ContexteLocalisation c;
    InitLocaleLibNoyau(c);
    EXPECT_FALSE(c.EstVide());
    // Addresses are compared, not contents: an invalid locale, or a number outside the
    // enumeration, must give the very locale object of French (Canada).
    EXPECT_EQ(&c.DonneQorvLocale(DLocale()), &c.DonneQorvLocale(kFrCA));
    EXPECT_EQ(&c.DonneQorvLocale(static_cast<DLocale::eLocalesDisponibles>(4)), &c.DonneQorvLocale(kFrCA));
    EXPECT_NE(&c.DonneQorvLocale(kEnCA), &c.DonneQorvLocale(kEnUS));
    EXPECT_NE(&c.DonneQorvLocale(kEnCA), &c.DonneQorvLocale(kFrCA));
    // Each language reads its own catalogue of the library.
    EXPECT_EQ(c.DonneChaine("couleur", "", "Noyau", kEnCA), "colour");
    EXPECT_EQ(c.DonneChaine("couleur", "", "Noyau", kEnUS), "color");
    EXPECT_EQ(c.DonneChaine("couleur", "", "Noyau", kFrCA), "couleur");
    // The French text has a no-break space before the percent sign and the English one has no
    // space, so this identifier is translated even in French.
    EXPECT_EQ(c.DonneChaine("{1} %", "", "Noyau", kFrCA), "{1}\xC2\xA0%");
    EXPECT_EQ(c.DonneChaine("{1} %", "", "Noyau", kEnUS), "{1}%");
    EXPECT_EQ(c.DonneChaine("{1} %", "", "Noyau", DLocale()), "{1}\xC2\xA0%");
    // Language names through the context.
    EXPECT_EQ(c.DonneChaine(NomLangue::ChaineLongueMaj(eLangue::Francais), kEnUS), "French");
    EXPECT_EQ(c.DonneChaine(NomLangue::ChaineLongue(eLangue::Anglais), kFrCA), "anglais");
}

// The number a caller keeps translations under: the same while the texts
// are, another as soon as they may differ.
TEST(ContexteLocalisation, GenerationStandsForTheTexts)
{
    ContexteLocalisation a;
    ContexteLocalisation const vide;
    // Both contexts are empty and give the same texts, yet their numbers differ: equal numbers
    // promise equal texts, not the reverse.
    EXPECT_NE(a.DonneGeneration(), vide.DonneGeneration()) << "two contexts are never taken for one another";
    uint64_t const avant = a.DonneGeneration();
    InitLocaleLibNoyau(a);
    EXPECT_NE(a.DonneGeneration(), avant) << "a domain added";
    ContexteLocalisation copie(a);
    EXPECT_EQ(copie.DonneGeneration(), a.DonneGeneration()) << "a copy gives the same texts";
    EXPECT_EQ(copie.DonneChaine("couleur", "", "Noyau", kEnUS), "color");
    uint64_t const source = a.DonneGeneration();
    // The number travels with the content. The source has to take a new one, or translations kept
    // under the old number would be credited to a context that no longer has its domains.
    ContexteLocalisation deplace(std::move(a));
    EXPECT_EQ(deplace.DonneGeneration(), source);
    EXPECT_NE(a.DonneGeneration(), source) << "what is left of a moved context takes its own number";
    ContexteLocalisation cible;
    // Assignment by move follows the same rule as construction: the target takes the number and
    // the source gives it up.
    cible = std::move(deplace);
    EXPECT_EQ(cible.DonneGeneration(), source);
    EXPECT_EQ(cible.DonneChaine("couleur", "", "Noyau", kEnUS), "color");
    EXPECT_NE(deplace.DonneGeneration(), source);
    // The copy was made before the moves and still carries the number they passed along, so
    // copying it over leaves the target's number as it was.
    cible = copie;
    EXPECT_EQ(cible.DonneGeneration(), copie.DonneGeneration());
}

TEST(ContexteLocalisation, MessageContexts)
{
    ContexteLocalisation c;
    InitLocaleLibNoyau(c);
    char const entree[] = "Entr\xC3\xA9" "e";
    // One identifier has a translation per context. The French catalogue answers too, with
    // "Article", so French is not simply an echo of the identifier.
    EXPECT_EQ(c.DonneChaine(entree, "touche du clavier", "Noyau", kEnUS), "Enter");
    EXPECT_EQ(c.DonneChaine(entree, "article de dictionnaire", "Noyau", kEnUS), "Entry");
    EXPECT_EQ(c.DonneChaine(entree, "article de dictionnaire", "Noyau", kFrCA), "Article");
    // Without its context, or under another one, the entry is not found.
    EXPECT_EQ(c.DonneChaine(entree, "", "Noyau", kEnUS), entree);
    EXPECT_EQ(c.DonneChaine(entree, "menu", "Noyau", kEnUS), entree);
    // The error-number text of the alerts.
    EXPECT_EQ(c.DonneChaine("Code Erreur\xC2\xA0: {1};", "Num\xC3\xA9ro d'erreur d'une alerte", "Noyau", kEnCA),
              "Error code: {1};");
}

TEST(ContexteLocalisation, PluralsFollowTheCatalogueRule)
{
    ContexteLocalisation c;
    InitLocaleLibNoyau(c);
    char const sing[] = "{1} correction appliqu\xC3\xA9" "e";
    char const plur[] = "{1} corrections appliqu\xC3\xA9" "es";
    // The large counts catch narrowing. Cut to 32 bits, 2^32 would become 0 and 2^32 + 1 would
    // become 1, both singular in French; UINT64_MAX would become -1. The plural is expected for
    // all three.
    struct {
        uint64_t n;
        DLocale locale;
        std::string attendu;
    } const cas[] = {
        // French: n > 1 is plural, so 0 is singular.
        {0, kFrCA, sing}, {1, kFrCA, sing}, {2, kFrCA, plur}, {uint64_t(1) << 32, kFrCA, plur},
        {uint64_t(1) << 32 | 1, kFrCA, plur}, {UINT64_MAX, kFrCA, plur},
        // English: n != 1.
        {0, kEnUS, "{1} corrections applied"}, {1, kEnUS, "{1} correction applied"},
        {2, kEnCA, "{1} corrections applied"}, {uint64_t(1) << 32 | 1, kEnUS, "{1} corrections applied"},
    };
    for (auto const &k : cas)
        EXPECT_EQ(c.DonneChaine(sing, plur, "", "Noyau", k.n, k.locale), k.attendu) << k.n;
    // A plural under a context.
    EXPECT_EQ(c.DonneChaine("{1} faute", "{1} fautes", "compte de fautes", "Noyau", 0, kFrCA),
              "{1} faute trouv\xC3\xA9" "e");
    // The context is part of the key for plurals as well. Without it the next look-up finds
    // nothing and picks between the two identifiers, giving the plural one for 3.
    EXPECT_EQ(c.DonneChaine("{1} faute", "{1} fautes", "compte de fautes", "Noyau", 3, kEnUS), "{1} mistakes found");
    EXPECT_EQ(c.DonneChaine("{1} faute", "{1} fautes", "", "Noyau", 3, kEnUS), "{1} fautes");
    // Untranslated texts: exactly 1 is singular, 0 is plural, whatever the rule.
    for (auto const &[n, attendu] : {std::pair<uint64_t, char const *>{0, "pl"}, {1, "sg"}, {2, "pl"}})
        EXPECT_EQ(c.DonneChaine("sg", "pl", "", "Noyau", n, kFrCA), attendu) << n;
    // Without a domain nothing is looked up.
    EXPECT_EQ(c.DonneChaine(sing, plur, "", "", 0, kFrCA), plur);
    // With an empty domain the count alone decides: 0 gives the plural, although the French
    // catalogue gives the singular for the same texts, and 1 gives the singular.
    EXPECT_EQ(c.DonneChaine(sing, plur, "", "", 1, kEnUS), sing);
}

TEST(ContexteLocalisation, ViewsAreReadByTheirLength)
{
    ContexteLocalisation c;
    InitLocaleLibNoyau(c);
    // Views into longer texts, not terminated where they end.
    std::string const tampon = "couleurNoyauXtouche du clavierZ";
    // The pieces start at 0, 7 and 13, with the X at 12 between the last two. Code reading on to
    // the final zero would look for "couleurNoyauX..." and find nothing.
    std::string_view const id(tampon.data(), 7), domaine(tampon.data() + 7, 5), ctx(tampon.data() + 13, 17);
    EXPECT_EQ(c.DonneChaine(id, std::string_view(), domaine, kEnCA), "colour");
    std::string const entree = "Entr\xC3\xA9" "e!!";
    // Seven bytes, not six: the accented letter takes two in UTF-8. The exclamation marks that
    // follow must not become part of the key.
    EXPECT_EQ(c.DonneChaine(std::string_view(entree.data(), 7), ctx, domaine, kEnUS), "Enter");
    EXPECT_EQ(c.DonneChaine(std::string_view(entree.data(), 7), std::string_view(), std::string_view(), kEnUS),
              entree.substr(0, 7));
}

TEST(ContexteLocalisation, UnknownDomainAndMissingCatalogues)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    ContexteLocalisation c;
    // The base is a prefix, not a folder: the language name and extension are appended to it, so
    // US English reads "EssaiEn.mo".
    std::string const base = dossier.path().toStdString() + "/Essai";
    c.AjouteDomaine("Essai", base);
    // A registered domain makes the context non-empty even when none of its files exist.
    EXPECT_FALSE(c.EstVide());
    // No file at all: every look-up falls back.
    EXPECT_EQ(c.DonneChaine("pomme", "", "Essai", kEnUS), "pomme");
    EXPECT_EQ(c.DonneChaine("pomme", "", "Inconnu", kEnUS), "pomme");

    Ecris(QString::fromStdString(base + "En.mo"), CatalogueEssai());
    // A new context is built once the file exists, so the result does not depend on when the first
    // one looked for its catalogues.
    ContexteLocalisation d;
    d.AjouteDomaine("Essai", base);
    EXPECT_EQ(d.DonneChaine("pomme", "", "Essai", kEnUS), "apple");
    EXPECT_EQ(d.DonneChaine("orange", "fruit", "Essai", kEnUS), "orange (fruit)");
    // The catalogue's rule, n > 1, makes 0 singular, hence "cat"; the fallback would have answered
    // "chats".
    EXPECT_EQ(d.DonneChaine("chat", "chats", "", "Essai", 0, kEnUS), "cat");
    EXPECT_EQ(d.DonneChaine("chat", "chats", "", "Essai", 5, kEnUS), "cats");
    // No "EssaiEn_CA.mo" nor "en_CA.mo": Canadian English has no catalogue.
    EXPECT_EQ(d.DonneChaine("pomme", "", "Essai", kEnCA), "pomme");
    EXPECT_EQ(d.DonneChaine("pomme", "", "Inconnu", kEnUS), "pomme");
    EXPECT_EQ(d.DonneChaine("pomme", "", "Noyau", kEnUS), "pomme");
}

TEST(ContexteLocalisation, CatalogueNamesAndFirstRegistrationWins)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const racine = dossier.path();
    ASSERT_TRUE(QDir(racine).mkpath("a") && QDir(racine).mkpath("b") && QDir(racine).mkpath("c"));
    // The copies translate the same key differently, so each answer tells which file it came from.
    Ecris(racine + "/a/EssaiEn.mo", FaisMO({{"", kEntete}, {"pomme", "apple A"}}));
    Ecris(racine + "/b/EssaiEn.mo", FaisMO({{"", kEntete}, {"pomme", "apple B"}}));
    // A base path ending with a separator reads catalogues named after the language folder.
    Ecris(racine + "/c/en_CA.mo", FaisMO({{"", kEntete}, {"pomme", "apple C"}}, true));
    Ecris(racine + "/c/LingLen.mo", FaisMO({{"", kEntete}, {"pomme", "apple L"}}));

    ContexteLocalisation c;
    c.AjouteDomaine("Essai", (racine + "/a/Essai").toStdString());
    // Taken while only the first "Essai" is registered, to show that later additions to the
    // original do not reach a copy.
    ContexteLocalisation const copieAvant = c;
    // Registering a name again does not replace it: "Essai" goes on answering from folder a.
    c.AjouteDomaine("Essai", (racine + "/b/Essai").toStdString());
    c.AjouteDomaine("Autre", (racine + "/c/").toStdString());
    c.AjouteDomaine("LingL", (racine + "/c/LingL").toStdString());
    EXPECT_EQ(c.DonneChaine("pomme", "", "Essai", kEnUS), "apple A");
    // This catalogue is written in big endian, so the answer also shows that the reader swaps its
    // words.
    EXPECT_EQ(c.DonneChaine("pomme", "", "Autre", kEnCA), "apple C");
    // The folder has "en_CA.mo" but nothing for US English, and a Canadian catalogue does not
    // stand in for it.
    EXPECT_EQ(c.DonneChaine("pomme", "", "Autre", kEnUS), "pomme");
    // The engine's domain keeps the language folder unchanged after its base path.
    EXPECT_EQ(c.DonneChaine("pomme", "", "LingL", kEnUS), "apple L");

    // The copy made before the additions keeps its own locales.
    EXPECT_EQ(copieAvant.DonneChaine("pomme", "", "Essai", kEnUS), "apple A");
    EXPECT_EQ(copieAvant.DonneChaine("pomme", "", "Autre", kEnCA), "pomme");
    // Moving the context carries all its registered domains along.
    ContexteLocalisation deplace = std::move(c);
    EXPECT_EQ(deplace.DonneChaine("pomme", "", "Autre", kEnCA), "apple C");
}

TEST(ContexteLocalisation, FileSystemMode)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const racine = dossier.path();
    // Without a base path, a domain is looked for under the resource path as
    // language/LC_MESSAGES/domain.mo.
    ASSERT_TRUE(QDir(racine).mkpath("en/LC_MESSAGES") && QDir(racine).mkpath("fr/LC_MESSAGES"));
    Ecris(racine + "/en/LC_MESSAGES/essai.mo", CatalogueEssai());
    // 40 bytes hold the 28-byte header and one and a half of the four entries in the first table.
    Ecris(racine + "/fr/LC_MESSAGES/essai.mo", CatalogueEssai().substr(0, 40));

    ContexteLocalisation c;
    c.AjouteCheminRessources(racine.toStdString());
    c.AjouteDomaine("essai");
    EXPECT_EQ(c.DonneChaine("pomme", "", "essai", kEnUS), "apple");
    // Canadian English falls back to the English folder.
    EXPECT_EQ(c.DonneChaine("pomme", "", "essai", kEnCA), "apple");
    // The French catalogue is truncated: refused, not read.
    EXPECT_EQ(c.DonneChaine("pomme", "", "essai", kFrCA), "pomme");
}

TEST(LocalisateurContextuel, Conversions)
{
    ContexteLocalisation c;
    InitLocaleLibNoyau(c);
    ChaineLocalisable const couleur("couleur", "", "Noyau");
    // Ties a text to a context and a locale; the translation comes out when the object is
    // converted, to whichever string type the caller asks for.
    LocalisateurContextuel const l = Localiser(couleur, c, kEnCA);
    EXPECT_EQ(static_cast<std::string>(l), "colour");
    EXPECT_EQ(static_cast<UniChaine>(l), UniChaine(u"colour"));
    EXPECT_EQ(static_cast<QString>(l), QString("colour"));
    EXPECT_EQ(static_cast<nbk::ChaineN>(l), nbk::ChaineN(u"colour"));
    LocalisateurContextuel copie = l;
    EXPECT_EQ(static_cast<std::string>(copie), "colour");

    // A non-localisable text is itself everywhere.
    auto const brut = ChaineLocalisable::ChaineNonLocalisable("couleur");
    for (DLocale loc : {kFrCA, kEnCA, kEnUS})
        EXPECT_EQ(static_cast<std::string>(Localiser(brut, c, loc)), "couleur");
    EXPECT_EQ(static_cast<std::string>(Localiser(ChaineLocalisable(), c, kEnUS)), "");
    EXPECT_EQ(static_cast<std::string>(Localiser(ChaineLocalisablePluriel(), 2, c, kEnUS)), "");

    auto const plural = ChaineLocalisablePluriel::ChaineNonLocalisable("un", "plusieurs");
    // With no catalogue rule to follow, only 1 is singular, so 0 takes the plural even in French.
    EXPECT_EQ(static_cast<std::string>(Localiser(plural, 0, c, kFrCA)), "plusieurs");
    EXPECT_EQ(static_cast<std::string>(Localiser(plural, 1, c, kFrCA)), "un");
    EXPECT_EQ(static_cast<std::string>(Localiser(plural, 2, c, kFrCA)), "plusieurs");
    ChaineLocalisablePluriel const fautes("{1} faute", "{1} fautes", "compte de fautes", "Noyau");
    // Choosing the form does not fill it in: the {1} is still there for a later step to replace.
    EXPECT_EQ(static_cast<UniChaine>(Localiser(fautes, 1, c, kFrCA)), UniChaine(u"{1} faute trouv\u00e9e"));
    EXPECT_EQ(static_cast<QString>(Localiser(fautes, 2, c, kEnUS)), QString("{1} mistakes found"));
}

TEST(CatalogueMO, HandMadeDamage)
{
    std::string const bon = CatalogueEssai();
    // The undamaged catalogue must pass first, or the refusals below would prove nothing. Big
    // endian and a header on its own are accepted as well.
    ASSERT_TRUE(catalogues_mo::EstValide(bon));
    ASSERT_TRUE(catalogues_mo::EstValide(FaisMO({{"", kEntete}, {"a", "b"}}, true)));
    ASSERT_TRUE(catalogues_mo::EstValide(FaisMO({{"", kEntete}})));

    // Returns a copy with one 32-bit word replaced. Offsets 0 to 24 are the header words: magic,
    // revision, count, the two tables, then hash size and offset. From 28 on come the length and
    // offset of each key.
    auto modifie = [&](std::size_t position, uint32_t valeur) {
        std::string s = bon;
        std::memcpy(s.data() + position, &valeur, 4);
        return s;
    };
    uint32_t n;
    std::memcpy(&n, bon.data() + 8, 4);
    // Position of the first translation's length, 28 + 8 × 4 = 60 here. Setting that length to 3
    // makes the header text end after "Con", where the next byte is a letter and not a zero.
    uint32_t const tableT = 28 + 8 * n;
    // In most cases a single thing is wrong. For the offset that wraps, 0xfffffff8 plus the 32
    // bytes of the table gives 24 in 32 bits, which would look like a position inside the file, so
    // bounds have to be checked without overflow.
    struct {
        char const *nom;
        std::string octets;
    } const cas[] = {
        {"empty", ""},
        {"three bytes", bon.substr(0, 3)},
        {"header cut", bon.substr(0, 27)},
        {"bad magic", modifie(0, 0x12345678u)},
        {"major revision 2", modifie(4, 0x00020000u)},
        {"huge count", modifie(8, 0xffffffffu)},
        {"original table past the end", modifie(12, static_cast<uint32_t>(bon.size()))},
        {"table offset that wraps", modifie(16, 0xfffffff8u)},
        {"string past the end", modifie(28 + 4, static_cast<uint32_t>(bon.size()))},
        {"length past the end", modifie(28, 0xfffffff0u)},
        {"string not terminated", modifie(tableT, 3)},
        {"hash size 2", [&] {
             std::string s = modifie(20, 2);
             // The offset lies inside the file, so only the size is at fault. The usual probe step
             // in such a table is 1 + hash % (size - 2), a division by zero when the size is 2.
             uint32_t const h = 28;
             std::memcpy(s.data() + 24, &h, 4);
             return s;
         }()},
        {"hash past the end", [&] {
             std::string s = modifie(20, 7);
             // Seven slots need 28 bytes but only 8 remain after this offset: the start is inside
             // the file and the end is not.
             uint32_t const h = static_cast<uint32_t>(bon.size()) - 8;
             std::memcpy(s.data() + 24, &h, 4);
             return s;
         }()},
        {"hash slot beyond the strings", [&] {
             // Twelve bytes make room for three slots. A slot holds a string number counted from
             // 1, with 0 for empty, so with four strings the value 5 in the second slot is one too
             // many.
             std::string s = bon + std::string(12, '\0');
             uint32_t const taille = 3, h = static_cast<uint32_t>(bon.size()), mauvais = n + 1;
             std::memcpy(s.data() + 20, &taille, 4);
             std::memcpy(s.data() + 24, &h, 4);
             std::memcpy(s.data() + h + 4, &mauvais, 4);
             return s;
         }()},
        {"unknown character set", FaisMO({{"", "Content-Type: text/plain; charset=NOT-A-CHARSET\n"}, {"a", "b"}})},
    };
    for (auto const &c : cas)
        EXPECT_FALSE(catalogues_mo::EstValide(c.octets)) << c.nom;
}

TEST(CatalogueMO, EveryTruncationAndCorruptionOfARealCatalogue)
{
    std::string const bon = Lis(":/fichiers/NoyauEn.mo");
    // Stops here if the resource could not be read, since Lis then returns an empty string and the
    // loops would check nothing.
    ASSERT_GT(bon.size(), 100u);
    ASSERT_TRUE(catalogues_mo::EstValide(bon));
    // Each shorter prefix is refused, even one lacking just the last byte, which ends the last
    // string.
    for (std::size_t longueur = 0; longueur < bon.size(); ++longueur)
        EXPECT_FALSE(catalogues_mo::EstValide(bon.substr(0, longueur))) << longueur;

    int acceptes = 0;
    for (std::size_t i = 0; i < bon.size(); ++i) {
        // The masks flip all bits, the highest or the lowest. None is zero, so the byte always
        // changes: three damaged copies per position.
        for (unsigned char masque : {0xffu, 0x80u, 0x01u}) {
            std::string abime = bon;
            abime[i] = static_cast<char>(static_cast<unsigned char>(abime[i]) ^ masque);
            // Either verdict is allowed for a changed byte; what matters is that whatever is
            // accepted can then be read.
            if (catalogues_mo::EstValide(abime)) {
                ++acceptes;
                ParcoursAvecLeLecteur(abime);
            }
        }
    }
    // Bytes inside the texts can change without breaking the structure.
    EXPECT_GT(acceptes, 0);
}

TEST(CatalogueMO, DamagedCatalogueThroughAContext)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    std::string const base = dossier.path().toStdString() + "/Essai";
    std::string const bon = CatalogueEssai();
    std::string abime = bon;
    abime.replace(28 + 4, 4, "\xff\xff\xff\x7f"); // the first string's offset now points outside
    // Half a file, an offset of 0x7fffffff, and nothing but the four magic bytes: the last is
    // recognised as a catalogue but has no header to read.
    for (std::string const &octets : {bon.substr(0, bon.size() / 2), abime, std::string("\xde\x12\x04\x95")}) {
        Ecris(QString::fromStdString(base + "En.mo"), octets);
        ContexteLocalisation c;
        c.AjouteDomaine("Essai", base);
        EXPECT_EQ(c.DonneChaine("pomme", "", "Essai", kEnUS), "pomme");
        // A count of 0 separates the two outcomes: the intact catalogue answers "cat", the
        // fallback "chats".
        EXPECT_EQ(c.DonneChaine("chat", "chats", "", "Essai", 0, kEnUS), "chats");
    }
}

TEST(CatalogueMO, LoaderCandidates)
{
    // The domain is listed twice with different bases; the files are found under the first.
    std::vector<std::pair<std::string, std::string>> const domaines = {{"Noyau", ":/fichiers/Noyau"},
                                                                       {"Noyau", ":/ailleurs/Noyau"}};
    // The gettext-style path is split into language folder and domain, then mapped to the base
    // path: en_CA and Noyau lead to "NoyauEn_CA.mo". Comparing sizes shows that the right file was
    // loaded whole.
    EXPECT_EQ(catalogues_mo::ChargeDepuisChemins(domaines, "/en_CA/LC_MESSAGES/Noyau.mo").size(),
              Lis(":/fichiers/NoyauEn_CA.mo").size());
    EXPECT_FALSE(catalogues_mo::ChargeDepuisChemins(domaines, "/fr/LC_MESSAGES/Noyau.mo").empty());
    // Too few components, unknown domain, unknown language folder.
    EXPECT_TRUE(catalogues_mo::ChargeDepuisChemins(domaines, "/Noyau.mo").empty());
    EXPECT_TRUE(catalogues_mo::ChargeDepuisChemins(domaines, "fr/Noyau.mo").empty());
    EXPECT_TRUE(catalogues_mo::ChargeDepuisChemins(domaines, "/fr/LC_MESSAGES/Autre.mo").empty());
    EXPECT_TRUE(catalogues_mo::ChargeDepuisChemins(domaines, "/de/LC_MESSAGES/Noyau.mo").empty());
    // Failure is reported as an empty result, not by an exception.
    EXPECT_TRUE(catalogues_mo::ChargeFichier("/nonexistent/fr/LC_MESSAGES/x.mo").empty());
}

namespace {

// The number of forms stays at 3 whatever the rule. The Arabic rule below goes up to 5 and is
// still accepted, so validity does not depend on the two agreeing.
std::string EntetePluriel(std::string const &regle)
{
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=" + regle + ";\n";
}

} // namespace

// Catalogues that once made the check or the reader fail: each must be counted
// as missing, the look-ups answering with the identifier.
TEST(CatalogueMO, InputsThatOnceFailed)
{
    for (char const *nom : {"mo_n0_sans_zero.mo", "plural_intmin32.mo", "plural_deep.mo"}) {
        // The path is relative, so the test needs a working directory that contains "donnees".
        std::string const octets = Lis((std::string("donnees/") + nom).c_str());
        ASSERT_FALSE(octets.empty()) << nom;
        EXPECT_FALSE(catalogues_mo::EstValide(octets)) << nom;

        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        std::string const base = dossier.path().toStdString() + "/Essai";
        Ecris(QString::fromStdString(base + "En.mo"), octets);
        ContexteLocalisation c;
        c.AjouteDomaine("Essai", base);
        EXPECT_EQ(c.DonneChaine("a", "", "Essai", kEnUS), "a") << nom;
        // 2147483648 is one more than a signed 32-bit integer holds, and ~0 is the largest 64-bit
        // count. With the catalogue refused, the plural is expected for all of them but 1.
        for (uint64_t n : {0ull, 1ull, 2ull, 2147483648ull, ~0ull})
            EXPECT_EQ(c.DonneChaine("a", "b", "", "Essai", n, kEnUS), n == 1 ? "a" : "b") << nom << " " << n;
    }
}

TEST(CatalogueMO, NoEntryOrHeaderNotTerminated)
{
    // With no entries the file is just its 28-byte header and two empty tables. It is refused
    // because the entry with the empty key is missing.
    EXPECT_FALSE(catalogues_mo::EstValide(FaisMO({})));
    EXPECT_FALSE(catalogues_mo::EstValide(FaisMO({}, true)));
    // The header's zero replaced by a byte of the next string.
    std::string abime = FaisMO({{"", kEntete}, {"a", "b"}});
    // Finds the zero that ends the header text. The recorded length stays correct, so the
    // terminator itself has to be checked; without it, a C string read would run on into "b".
    std::size_t const zero = abime.find(kEntete) + kEntete.size();
    ASSERT_EQ(abime[zero], '\0');
    abime[zero] = 'x';
    EXPECT_FALSE(catalogues_mo::EstValide(abime));
}

TEST(CatalogueMO, PluralRules)
{
    // A rule is refused if any count could make it fail: n/(n-1) divides by zero at 1. The
    // smallest integer is written as 0-2147483647-1 because the literal 2147483648 is too large by
    // itself. n+n would pass 2147483647 from n = 1073741824, whereas n + 100000000 still fits up
    // to 2047483647.
    struct {
        char const *nom;
        std::string regle;
        bool valide;
    } const cas[] = {
        {"english", "n != 1", true},
        {"french", "(n > 1)", true},
        {"one form", "0", true},
        {"russian", "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", true},
        {"arabic", "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)", true},
        {"negation and minus", "!(n - 1) ? 0 : -(n % 3) < -1", true},
        {"sum that fits", "(n + 100000000) % 7", true},
        {"int min over minus one", "(0-2147483647-1)/(0-1)", false},
        {"int min modulo minus one", "(0-2147483647-1)%(0-1)", false},
        {"division by zero", "n/0", false},
        {"modulo by zero", "n%0", false},
        {"divisor that reaches zero", "n/(n-1)", false},
        {"divisor zero on one branch", "7/(n ? 1 : 0)", false},
        {"product that overflows", "n*n", false},
        {"sum that overflows", "n+n", false},
        {"difference that overflows", "0-n-n", false},
        {"literal too large", "2147483648", false},
        {"deep parentheses", std::string(5000, '(') + "n" + std::string(5000, ')'), false},
        {"deep negations", std::string(5000, '!') + "n", false},
        {"long chain", [] {
             // Correct in grammar, but 3000 comparisons nest as deeply as the parentheses above,
             // so length without brackets must be limited too.
             std::string s = "n";
             for (int i = 0; i < 3000; ++i)
                 s += "==1";
             return s;
         }(), false},
        {"long conditional chain", [] {
             // Here each condition sits in the last branch of the one before, and the final 0
             // completes the expression.
             std::string s;
             for (int i = 0; i < 3000; ++i)
                 s += "n==1?1:";
             return s + "0";
         }(), false},
        {"unbalanced", "((n)", false},
        {"missing operand", "n +", false},
        {"missing branch", "n ? : 1", false},
        {"unknown word", "m > 1", false},
        {"trailing text", "n > 1 x", false},
    };
    for (auto const &c : cas) {
        EXPECT_EQ(catalogues_mo::ReglePlurielValide(c.regle), c.valide) << c.nom;
        std::string const mo = FaisMO({{"", EntetePluriel(c.regle)}, {std::string("a\0b", 3), std::string("x\0y\0z", 5)}});
        // The verdict has to be the same for the rule alone and for a whole catalogue that carries
        // it in its header.
        EXPECT_EQ(catalogues_mo::EstValide(mo), c.valide) << c.nom;
        if (catalogues_mo::EstValide(mo))
            ParcoursAvecLeLecteur(mo);
    }
}

// Numbered placeholders are filled in one pass: a value is never scanned again,
// and what has no value (or is no placeholder) stays as written.
TEST(RemplaceParametresNumerotes, UnePasseSansRelecture)
{
    // Replacing one number after another would turn "{1} - {2}" with the values "a{2}" and "b"
    // into "ab - b". "{12}" is taken whole, not as value 1 followed by a 2. Numbering starts at 1,
    // so "{0}" stays, as does "{1" without its closing brace.
    struct Cas {
        char16_t const *modele;
        QStringList valeurs;
        char16_t const *attendu;
    } const cas[] = {
        {u"{1} {2} ({3})", {QStringLiteral("Français"), QStringLiteral("1.2"), QStringLiteral("installé")},
         u"Français 1.2 (installé)"},
        {u"{1} - {2}", {QStringLiteral("a{2}"), QStringLiteral("b")}, u"a{2} - b"},
        {u"{2}{1}{2}", {QStringLiteral("x"), QStringLiteral("y")}, u"yxy"},
        {u"{3} {0} {1", {QStringLiteral("x"), QStringLiteral("y")}, u"{3} {0} {1"},
        {u"{9}", {}, u"{9}"},
        {u"{12}", {QStringLiteral("x"), QStringLiteral("y")}, u"{12}"},
        {u"", {QStringLiteral("x")}, u""},
        {u"{{1}}", {QStringLiteral("x")}, u"{x}"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(RemplaceParametresNumerotes(QString::fromUtf16(c.modele), c.valeurs), QString::fromUtf16(c.attendu))
            << QString::fromUtf16(c.modele).toStdString();
}
