// The frequency counter on small texts of each kind it reads.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <string>
#include <vector>

#include "modules/common/lexique/CompteurFrequences.h"

using lexique::CompteurFrequences;

namespace {

// Counts words in small texts and compares the counts with those worked out by hand. Plain text
// goes straight to the counter; roff and HTML are first turned into text by a static converter,
// then counted in the same way, so those tests cover both steps. The two helpers write plain and
// gzip files into a temporary folder for the test of whole sources. Counts add up within one
// counter, which is why each test starts a new one.
void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    // A failure leaves this helper, not the test that called it. The file is closed and its data
    // written out when f goes out of scope, before a reader opens it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

void EcrisGz(QString const &chemin, QByteArray const &octets)
{
    // zlib takes the path as bytes, so the name is put in the encoding Qt uses for file names.
    gzFile f = gzopen(QFile::encodeName(chemin).constData(), "wb");
    ASSERT_NE(f, nullptr);
    gzwrite(f, octets.constData(), static_cast<unsigned>(octets.size()));
    // Writes the compressed data still pending and the gzip trailer; without it the file would be
    // cut short.
    gzclose(f);
}

} // namespace

TEST(CompteurFrequences, MotsDUnTexte)
{
    CompteurFrequences c;
    // Mixes both apostrophes, capitals, hyphens inside and at the end of words, and digits.
    c.AjouteTexte(u"Le chat, le CHAT et l’homme : peut-être 42 fois -- c'est « vrai ». Naïve-");
    struct Cas {
        char16_t const *mot;
        uint64_t compte;
    };
    // A compound counts whole and in parts: "l’homme" adds one to "l'homme", "l'" and "homme". The
    // word asked for is normalised too, so "Chat" finds both "chat" and "CHAT", and either
    // apostrophe works. Digits and lone hyphens count for nothing, and the final hyphen of
    // "Naïve-" is dropped.
    Cas const cas[] = {
        {u"le", 2},        {u"chat", 2},  {u"Chat", 2},    {u"l'homme", 1}, {u"l’homme", 1}, {u"l'", 1},
        {u"homme", 1},     {u"peut-être", 1}, {u"peut", 1}, {u"être", 1},   {u"c'est", 1},   {u"c'", 1},
        {u"est", 1},       {u"naïve", 1}, {u"42", 0},      {u"fois", 1},    {u"-", 0},       {u"vrai", 1},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(std::string(QString::fromStdU16String(k.mot).toUtf8()));
        EXPECT_EQ(c.Compte(k.mot), k.compte);
    }
}

TEST(CompteurFrequences, Classes)
{
    // The greatest count is class 15 and each halving takes one off: 501 of 1000 is still 15, 500
    // is 14, 250 is 13. For 1 of 1000 there are nine whole halvings, hence 6. Class 0 is kept for
    // words never met.
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(0, 1000), 0);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(1000, 1000), 15);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(501, 1000), 15);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(500, 1000), 14);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(250, 1000), 13);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(1, 1000), 6);
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(1, uint64_t(1) << 40), 1); // never below 1 once seen
    // A greatest count of zero gives class 0, whatever the word's count.
    EXPECT_EQ(CompteurFrequences::ClassePourCompte(5, 0), 0);
    CompteurFrequences c;
    c.AjouteMot(u"de", 64);
    c.AjouteMot(u"chat", 8);
    // Measured against the greatest count in the counter, here 64: 8 is three halvings below, so
    // "chat" gets 12.
    EXPECT_EQ(c.Classe(u"de"), 15);
    EXPECT_EQ(c.Classe(u"chat"), 12);
    EXPECT_EQ(c.Classe(u"jamais"), 0);
}

TEST(CompteurFrequences, PageDeManuelRoff)
{
    // In the C++ literals each pair of backslashes is a single one in the page. The name after a
    // parenthesis has two characters: "\f(CWdétaillé" must lose "CW" as well, or the word counted
    // would be "cwdétaillé".
    std::u16string const texte = CompteurFrequences::TexteDepuisRoff(
        u".\\\" un commentaire ignoré\n"
        u".TH LS 1 \"mars 2023\"\n"
        u".SH NOM\n"
        u"ls \\- afficher le contenu d'un r\\('epertoire\n"
        u".B \\-l\n"
        u"utilise un format \\fBlong\\fR et \\f(CWdétaillé\\fP\\&.\n"
        u"\\s+2grand\\s0 texte \\*(lqcité\\*(rq \\[em] fin \\\" commentaire\n");
    CompteurFrequences c;
    c.AjouteTexte(texte);
    EXPECT_EQ(c.Compte(u"ls"), 2u); // the title's arguments are words too
    for (char16_t const *mot : {u"nom", u"afficher", u"long", u"détaillé", u"grand", u"cité", u"fin",
                                u"mars", u"utilise"})
        EXPECT_EQ(c.Compte(mot), 1u) << QString::fromStdU16String(mot).toStdString();
    // Comments, macro names, font names and the names of special characters must leave no word
    // behind.
    for (char16_t const *mot : {u"commentaire", u"ignoré", u"th", u"sh", u"fb", u"fr", u"cwdétaillé", u"lq", u"em"})
        EXPECT_EQ(c.Compte(mot), 0u) << QString::fromStdU16String(mot).toStdString();
}

TEST(CompteurFrequences, DocumentHtml)
{
    // Has entities in the three notations: by name, decimal and hexadecimal. "d&eacute;p&#xE9;t"
    // must come out as the single word "dépét", so decoding an entity must not split a word.
    std::u16string const texte = CompteurFrequences::TexteDepuisHtml(
        u"<html><head><title>Référence</title><style>p { color: red }</style>"
        u"<script>var cache = 1;</script></head><body><!-- caché -->"
        u"<p class=\"x\">Le syst&egrave;me d&rsquo;exploitation &amp; les paquets&#160;: "
        u"d&eacute;p&#xE9;t, &unknown; fin</p></body></html>");
    CompteurFrequences c;
    c.AjouteTexte(texte);
    for (char16_t const *mot : {u"référence", u"système", u"d'exploitation", u"paquets", u"dépét", u"fin"})
        EXPECT_EQ(c.Compte(mot), 1u) << QString::fromStdU16String(mot).toStdString();
    // "cache" comes from the script and "caché" from the HTML comment; the others from the style,
    // a tag, an attribute and an entity that is not known.
    for (char16_t const *mot : {u"color", u"red", u"var", u"cache", u"caché", u"class", u"unknown", u"html"})
        EXPECT_EQ(c.Compte(mot), 0u) << QString::fromStdU16String(mot).toStdString();
}

TEST(CompteurFrequences, CntlistDeWordNet)
{
    CompteurFrequences c;
    // The word stands before "%" and its count is the last field. The senses of a word are added:
    // 10742 + 4500 = 15242 for "be". An underscore becomes a space. A line without a word, or
    // whose count is not a number, is skipped and the reading goes on; the last line needs no line
    // feed.
    c.AjouteCntlist("be%2:42:03:: 1 10742\n"
                    "be%2:42:06:: 2 4500\n"
                    "New_York%1:15:00:: 1 12\n"
                    "ligne sans forme\n"
                    "run%2:38:00:: 1 x\n"
                    "walk%2:38:00:: 1 30");
    EXPECT_EQ(c.Compte(u"be"), 15242u);
    EXPECT_EQ(c.Compte(u"new york"), 12u);
    EXPECT_EQ(c.Compte(u"run"), 0u);
    EXPECT_EQ(c.Compte(u"walk"), 30u);
}

TEST(CompteurFrequences, SourcesDossierGzLimiteEtAbsente)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QDir d(dossier.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("man/man1")));
    EcrisGz(d.filePath(QStringLiteral("man/man1/ls.1.gz")), ".SH NOM\nls \\- lister\n");
    Ecris(d.filePath(QStringLiteral("man/man1/cp.1")), ".SH NOM\ncp \\- copier\n");
    Ecris(d.filePath(QStringLiteral("page.fr.html")), "<p>bonjour&nbsp;monde</p>");
    Ecris(d.filePath(QStringLiteral("page.en.html")), "<p>hello world</p>");

    // A second name of the same page (as man pages link their aliases).
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("man/man1/cp.1")), d.filePath(QStringLiteral("man/man1/copie.1"))));

    CompteurFrequences c;
    std::vector<std::string> messages;
    auto const journal = [&](std::string const &m) { messages.push_back(m); };
    // Two files, though the folder holds three names: the link to cp.1 is not read again. Had it
    // been, "nom" would count 3.
    EXPECT_EQ(c.AjouteSource(d.filePath(QStringLiteral("man")), {}, 0, journal), 2u);
    EXPECT_EQ(c.Compte(u"nom"), 2u);
    EXPECT_EQ(c.Compte(u"lister"), 1u);
    EXPECT_EQ(c.Compte(u"copier"), 1u);
    // The pattern picks one page out of the whole tree. The counter still holds the words of the
    // man pages.
    EXPECT_EQ(c.AjouteSource(dossier.path(), QStringLiteral("*.fr.html"), 0, journal), 1u);
    EXPECT_EQ(c.Compte(u"bonjour"), 1u);
    EXPECT_EQ(c.Compte(u"hello"), 0u);
    EXPECT_TRUE(messages.empty());

    // A missing source does not throw: it adds no file and sends one message with its path.
    EXPECT_EQ(c.AjouteSource(d.filePath(QStringLiteral("absent")), {}, 0, journal), 0u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("absent"), std::string::npos);

    // A limit of 12 bytes reads "cp.1" (sorted first) up to "cp \\- co".
    CompteurFrequences l;
    // Needs a new counter, as c already holds "copier" and "lister". The line ".SH NOM" and its
    // line feed take 8 of the 12 bytes, so "cp" is read whole and "copier" is not.
    l.AjouteSource(d.filePath(QStringLiteral("man")), {}, 12);
    EXPECT_EQ(l.Compte(u"cp"), 1u);
    EXPECT_EQ(l.Compte(u"copier"), 0u);
    EXPECT_EQ(l.Compte(u"lister"), 0u);
}
