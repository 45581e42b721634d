// The encyclopedia page transformer's text operations on any bytes: pages and
// addresses cut from the input, with both language flags as the first byte
// says.
//
// Properties: every returned text is well-formed UTF-8; the head block goes in
// at most once; the image page is well-formed XML with no script element but
// its own and no src or href of another scheme than http or https (its inlined
// loading image excepted).

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include "fuzz/GraineFuzz.h"
#include "libarticleparser/ArticleParser.h"

// With C linkage the linker matches this by name alone, so a change of return type or parameters
// in the definition would not be reported.
extern "C" ArticleParser *CreeArticleParser();

namespace {

// One row of a file page's history table, marked as the selected version, with the image's address
// in the link and the width before the multiplication sign: "1 200" gives "1 200×600".
std::string Rangee(std::string const &image, std::string const &largeur)
{
    // The literal is split after \x97 because a hexadecimal escape takes all the digits that
    // follow, and would swallow "600".
    return "<tr class=\"filehistory-selected\"><td>actuel</td><td><a href=\"" + image +
           "\">1 mai 2020</a></td><td></td><td>" + largeur + "\xC3\x97" "600</td><td><a>Jean</a></td></tr>";
}

// abort makes a broken property a crash that the fuzzer records, and unlike assert it stays active
// when NDEBUG is defined.
void Verifie(bool condition)
{
    if (!condition)
        std::abort();
}

// Malformed bytes decode to U+FFFD and don't come back as they were: a lone FF returns as the
// three bytes EF BF BD, so the comparison fails.
bool Utf8Valide(QByteArray const &octets)
{
    return QString::fromUtf8(octets).toUtf8() == octets;
}

qsizetype Compte(QByteArray const &texte, QByteArray const &motif)
{
    return texte.count(motif);
}

// Takes ownership of the text, which must come from new[], and copies it up to its NUL before
// freeing it. A null pointer gives an empty array, so callers can't tell it from an empty text.
QByteArray Prends(char *texte)
{
    if (texte == nullptr)
        return {};
    QByteArray copie(texte);
    delete[] texte;
    return copie;
}

// A scheme is a letter, then letters, digits, "+", "-" or ".", before the
// first ":"; anything else before it makes a relative address.
bool SchemaPermis(QString adresse)
{
    // Browsers drop tabs and line breaks inside an address, so they go first: "java\tscript:x"
    // must be judged as "javascript:x".
    adresse.remove(u'\t').remove(u'\n').remove(u'\r');
    adresse = adresse.trimmed();
    qsizetype const deuxPoints = adresse.indexOf(u':');
    // No colon (-1) or a colon in first place (0) leaves no scheme. Past this test the scheme has
    // at least one character, which the read of schema[0] below needs.
    if (deuxPoints <= 0)
        return true;
    QString const schema = adresse.left(deuxPoints).toLower();
    if (!(schema[0] >= u'a' && schema[0] <= u'z'))
        return true;
    // "wiki/Fichier:Chat" starts with a letter, but the slash before the colon makes it relative,
    // so it is allowed.
    for (QChar const c : schema)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))
            return true;
    return schema == QLatin1String("http") || schema == QLatin1String("https");
}

void VerifiePageImage(QByteArray const &page)
{
    Verifie(Utf8Valide(page));
    QXmlStreamReader lecteur(page);
    int scripts = 0;
    // atEnd is also true once the reader has met an error, so malformed markup ends the loop and
    // is caught by the hasError test after it.
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (!lecteur.isStartElement())
            continue;
        if (lecteur.name() == QLatin1String("script"))
            ++scripts;
        for (auto const &attribut : lecteur.attributes()) {
            // name() leaves out any namespace prefix, so an attribute such as xlink:href is
            // checked too.
            if (attribut.name() != QLatin1String("src") && attribut.name() != QLatin1String("href"))
                continue;
            QString const valeur = attribut.value().toString();
            // The exemption needs both the GIF data prefix and this alt text on the same element;
            // any other data: address fails the scheme check.
            if (valeur.startsWith(QLatin1String("data:image/gif;base64,")) &&
                lecteur.attributes().value(QLatin1String("alt")) == QLatin1String("Veuillez patienter"))
                continue;
            Verifie(SchemaPermis(valeur));
            // The value is checked again with its percent escapes decoded: "javascript%3Ax" has no
            // colon as written and passes the first check, but shows its scheme here.
            Verifie(SchemaPermis(QString(UniChaine(valeur).DonneChaineDesechappeePourcent())));
        }
    }
    // An empty page fails here as well, since a document without a root element is an error. The
    // transformer must therefore return a full page for each input, even an empty one.
    Verifie(!lecteur.hasError());
    // Exactly one: a second script means that input got through as markup, and none means that the
    // page lost its own.
    Verifie(scripts == 1);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    std::string const media = "https://upload.wikimedia.org/wikipedia/commons/a/ab/";
    std::string const fichierFr = "https://fr.wikipedia.org/wiki/Fichier:";
    auto graine = [](char drapeaux, std::string const &page, std::string const &adresse, std::string const &prefixe,
                     std::string const &titre) {
        // The flags byte comes first, then the four parts in the order in which the test function
        // takes them, with a byte of value 1 between them.
        return std::string(1, drapeaux) + page + '\x01' + adresse + '\x01' + prefixe + '\x01' + titre;
    };
    return {
        graine(3, "<html><head><title>Chat</title></head><body><h1 id=\"firstHeading\" class=\"x\">Chat</h1>"
                  "<a href=\"/wiki/Cat%C3%A9gorie:Chat\">c</a><a href=\"/wiki/Category:Pornography\">p</a>"
                  "Portail:Pornographie</body></html>",
               "https://fr.wikipedia.org/wiki/Chat", "", "Chat"),
        graine(1, "<html><head></head><body>" + Rangee(media + "Carte.svg", "1 200") + "</body></html>",
               fichierFr + "Carte.svg", fichierFr, "Carte"),
        graine(2, "<html><head></head><body>" + Rangee(media + "Cat.jpg", "800") + "</body></html>",
               "https://en.wikipedia.org/wiki/File:Cat.jpg", "https://en.wikipedia.org/wiki/File:", "Cat"),
        graine(3, "", "https://fr.wikipedia.org/w/index.php?title=Sp%C3%A9cial:Recherche&search=a+b", "", ""),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    // The table and its handle are built on the first call and serve all later inputs.
    static ArticleParser *const table = CreeArticleParser();
    static PoigneeArticleParser poignee{table};
    if (taille == 0)
        return 0;
    // The handle keeps its settings from one input to the next, so both flags are set each time.
    // Only the two low bits count: 1 is French alone, 2 English alone, 3 both.
    table->MetsLangueFrancaiseActive(&poignee, (donnees[0] & 1) != 0);
    table->MetsLangueAnglaiseActive(&poignee, (donnees[0] & 2) != 0);

    std::vector<std::string> parties;
    std::string_view reste(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    // Three cuts give the page, the address and the prefix. What is left is the title, with any
    // further separators still in it.
    for (int i = 0; i < 3; ++i) {
        auto const [avant, apres] = fuzz::Coupe(reste);
        parties.emplace_back(avant);
        reste = apres;
    }
    parties.emplace_back(reste);
    // The table's texts end at their first NUL.
    char const *page = parties[0].c_str();
    // These pointers look into the strings of parties, so they are taken after the last
    // emplace_back: growth of the vector moves the strings, and a short one holds its characters
    // inside itself.
    char const *adresse = parties[1].c_str();
    char const *prefixe = parties[2].c_str();
    char const *titre = parties[3].c_str();

    QByteArray const avecBloc = Prends(table->InsereBlocEnTete(&poignee, page, adresse));
    if (!avecBloc.isEmpty()) {
        Verifie(Utf8Valide(avecBloc));
        QByteArray const fin = "name=\"viewport\"/>\n  </head>\n";
        // The page may already hold this ending, so the count is compared with the input's: a page
        // with two may come back with three at most.
        Verifie(Compte(avecBloc, fin) <= Compte(QByteArray(page), fin) + 1);
    }
    VerifiePageImage(Prends(table->TransformePageImage(&poignee, page, adresse, prefixe, titre)));
    table->EstArticleBloque(&poignee, titre, page);

    UniChaine const u(QString::fromUtf8(adresse));
    for (FnTesteUrl test : {table->EstUrlFichier, table->EstUrlArticle, table->EstUrlArticleAvecAncre,
                            table->EstUrlRecherche, table->EstUrlInterne, table->EstUrlFrancaise,
                            table->EstUrlAnglaise})
        test(&poignee, u);
    Verifie(Utf8Valide(QString(table->DonneTitrePourUrl(&poignee, u)).toUtf8()));
    return 0;
}
