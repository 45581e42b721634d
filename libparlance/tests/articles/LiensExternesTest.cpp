/*
 * Checks how external search links are read from a text file of engines and written out as XML.
 * The fixture gives the tests a path, to a copy of the shipped file or to bytes they write
 * themselves. Some tests look up one address by identifier and language; others pass preferences,
 * a word and the file through GenereXMLLienExterne and compare the XML. The address keeps its {1}
 * mark in that XML, and the word travels in an element of its own. Bad input is expected to give
 * an empty text or no link, not an error.
 */
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "libcorekit/markup/DocumentXml.h"

namespace {

using Impl = XMLGenerateurOuvrageImpl;

// A temporary copy of the shipped engines file, or of a text of the test's own.
class LiensExternes : public ::testing::Test {
protected:
    // Returns the path of the copy, not its text. A failed copy is reported but does not stop the
    // test, so the lookups that follow would then fail as well.
    UniChaine Copie()
    {
        QString const cible = dossier.filePath("MoteursRecherche.txt");
        // QFile::copy refuses to overwrite an existing file, so an earlier copy has to go first.
        // When there is none, remove returns false, and that is ignored.
        QFile::remove(cible);
        EXPECT_TRUE(QFile::copy(QString(QUORVEL_SOURCE_DIR) + "/libparlance/constants/ressources/MoteursRecherche.txt",
                                cible));
        return UniChaine(cible);
    }
    // Writes the bytes as given. Each call replaces the same Moteurs.txt, so a path kept from an
    // earlier call then leads to the newest content. The QFile closes when the function returns,
    // which puts the bytes on disk before the caller reads them.
    UniChaine Ecris(QByteArray const &octets)
    {
        QString const cible = dossier.filePath("Moteurs.txt");
        QFile f(cible);
        // Without QIODevice::Text, no line ending is translated, so the \r\n and \n in the test
        // texts reach the reader unchanged on any platform.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        return UniChaine(cible);
    }
    // GoogleTest builds a new fixture for each test, so every test has its own folder, deleted
    // with its content when the fixture is destroyed.
    QTemporaryDir dossier;
};

// Ties the service table in the code to the shipped file: a service added to one without a line in
// the other fails here, in French or in English.
TEST_F(LiensExternes, ShippedFileNamesEveryEngine)
{
    UniChaine const fichier = Copie();
    for (int i = 0; i < Impl::kNbServices; ++i) {
        UniChaine const &service = Impl::DonneIdentifiantService(i);
        for (bool anglais : {false, true}) {
            std::u16string const url = Impl::DonneURLPourMoteurDeRecherche(fichier, service, anglais).Texte();
            EXPECT_EQ(url.rfind(u"https://", 0), 0u) << service.PreteUTF8();
            EXPECT_NE(url.find(u"{1}"), std::u16string::npos) << service.PreteUTF8();
        }
    }
    // The five general engines are held to less than the services: a French address must exist,
    // but its scheme and its {1} mark are not checked.
    for (int32_t moteur = 0; moteur < 5; ++moteur)
        EXPECT_FALSE(Impl::DonneURLPourMoteurDeRecherche(fichier, Impl::DonneMoteurDeRechercheExterne(moteur), false)
                         .EstVide())
            << moteur;
}

TEST_F(LiensExternes, EnginesFileLines)
{
    UniChaine const fichier = Ecris("GDT http://tete.example/{1}\n"
                                    "GDT https://fr.example/{1}  \t https://en.example/{1}\r\n"
                                    "Seul https://seul.example/{1}\n"
                                    "Vide\n"
                                    "\n"
                                    "Dernier https://dernier.example/{1}");
    // The English address is the second one on a line. A line with just one, such as Seul, gives
    // that one for English too. Identifiers are compared with case, so gdt finds nothing, and an
    // identifier without an address gives the same empty text as an absent one.
    struct Cas {
        char const *nom;
        char16_t const *identifiant;
        bool anglais;
        char16_t const *attendu;
    } const kCas[] = {
        {"premiereLigneSautee", u"GDT", false, u"https://fr.example/{1}"},
        {"anglais", u"GDT", true, u"https://en.example/{1}"},
        {"sansAnglais", u"Seul", true, u"https://seul.example/{1}"},
        {"ligneSansURL", u"Vide", false, u""},
        {"derniereLigneSansFin", u"Dernier", false, u"https://dernier.example/{1}"},
        {"casse", u"gdt", false, u""},
        {"absent", u"Bing", false, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Impl::DonneURLPourMoteurDeRecherche(fichier, UniChaine(c.identifiant), c.anglais).Texte(),
                  c.attendu);
    }
}

TEST_F(LiensExternes, DamagedOrMissingFile)
{
    EXPECT_TRUE(Impl::DonneURLPourMoteurDeRecherche(UniChaine(dossier.filePath("absent.txt")), UniChaine(u"GDT"), false)
                    .EstVide());
    EXPECT_TRUE(Impl::DonneURLPourMoteurDeRecherche(Ecris(""), UniChaine(u"GDT"), false).EstVide());
    // The GDT line is well formed but stands first in the file, where the heading is skipped, so
    // nothing is found.
    EXPECT_TRUE(Impl::DonneURLPourMoteurDeRecherche(Ecris("GDT https://x/{1}"), UniChaine(u"GDT"), false).EstVide());
    // Truncated in the middle of a line, and bytes that are not UTF-8: what can be
    // read is read, nothing fails.
    EXPECT_EQ(Impl::DonneURLPourMoteurDeRecherche(Ecris("t\nGDT https://x.ex"), UniChaine(u"GDT"), false).Texte(),
              u"https://x.ex");
    // The length is given because the bytes contain a null, where a plain C string would end. It
    // must follow any change to the text: 2 for the first line, 6 for the damaged one, 19 for the
    // GDT line.
    QByteArray abime("t\n\xff\xfe\x00zz\nGDT https://y/\xc3{1}\n", 27);
    // The lone \xc3 starts a two-byte UTF-8 sequence that { cannot complete. It is dropped and the
    // rest of the address survives.
    EXPECT_EQ(Impl::DonneURLPourMoteurDeRecherche(Ecris(abime), UniChaine(u"GDT"), false).Texte(), u"https://y/{1}");
    // A directory in place of the file.
    EXPECT_TRUE(Impl::DonneURLPourMoteurDeRecherche(UniChaine(dossier.path()), UniChaine(u"GDT"), false).EstVide());
}

// Some identifiers have a written-out label. Others serve as their own label, and that text is
// escaped for XML, as the <b> row shows.
TEST_F(LiensExternes, LabelsAndGeneralEngines)
{
    struct Cas {
        char16_t const *identifiant;
        char16_t const *etiquette;
    } const kCas[] = {
        {u"GDT", u"GDT"},
        {u"Termium", u"Termium"},
        {u"AcademieMedecine", u"Académie de médecine"},
        {u"AcademiePharmacie", u"Académie de pharmacie"},
        {u"GoogleNgrams", u"Google Ngrams"},
        {u"GoogleTrends", u"Google Trends"},
        {u"UNTerm", u"UNTerm"},
        {u"<b>Moi</b>", u"&lt;b&gt;Moi&lt;/b&gt;"},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(Impl::DonneEtiquetteMoteurPourMoteurDeRecherche(UniChaine(c.identifiant)).Texte(), c.etiquette);
    char16_t const *const moteurs[] = {u"Google", u"Yahoo!", u"Bing", u"DuckDuckGo", u"Ecosia"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Impl::DonneMoteurDeRechercheExterne(i).Texte(), moteurs[i]);
    // A number outside 0 to 4, on either side, falls back to the engine at 0, so a bad stored
    // preference still names an engine.
    EXPECT_EQ(Impl::DonneMoteurDeRechercheExterne(5).Texte(), u"Google");
    EXPECT_EQ(Impl::DonneMoteurDeRechercheExterne(-1).Texte(), u"Google");
}

TEST_F(LiensExternes, LinksInOrderWithPreferencesOnAndOff)
{
    UniChaine const fichier = Ecris("en-tete\n"
                                    "GDT https://gdt/{1}\n"
                                    "Termium https://termium-fr/{1} https://termium-en/{1}\n"
                                    "AcademieMedecine https://med/{1}\n"
                                    "DuckDuckGo https://ddg/?q={1}&kl=fr https://ddg/?q={1}&kl=en\n");
    Impl::PreferencesLiensExternes prefs;
    // Preferences left at their defaults turn nothing on, and the result is then empty, without
    // even an enclosing element.
    EXPECT_TRUE(Impl::GenereXMLLienExterne(UniChaine(u"chat"), false, prefs, fichier).EstVide());

    // The index in services fixes both the engine and its place in the output: 0 is GDT, 1
    // Termium, 2 AcademieMedecine.
    prefs.services[0] = prefs.services[1] = prefs.services[2] = true;
    prefs.services[6] = true; // UNTerm: not in this file, so no link
    prefs.rechercheWebPermise = true;
    // Number 3 is DuckDuckGo. It counts only together with rechercheWebPermise.
    prefs.moteurRechercheExterne = 3;
    UniChaine const xml = Impl::GenereXMLLienExterne(UniChaine(u"chat"), true, prefs, fichier);
    // The links follow the services' order, with the web engine last. English is asked for, so
    // Termium and DuckDuckGo use their second address while GDT and AcademieMedecine fall back to
    // their single one. Of these four, GDT alone has the utm parameters after the word. Ampersands
    // in addresses and in that suffix come out as &amp;.
    EXPECT_EQ(xml.Texte(),
              u"<lien_recherche_externe>\n<lien_recherche_externe_url>https://gdt/{1}</lien_recherche_externe_url>"
              u"<lien_recherche_externe_graphie>chat&amp;utm_source=quorvel&amp;utm_medium=bureau&amp;utm_campaign="
              u"lien_quorvel</lien_recherche_externe_graphie><lien_recherche_externe_moteur>GDT"
              u"</lien_recherche_externe_moteur></lien_recherche_externe>\n"
              u"<lien_recherche_externe>\n<lien_recherche_externe_url>https://termium-en/{1}"
              u"</lien_recherche_externe_url><lien_recherche_externe_graphie>chat</lien_recherche_externe_graphie>"
              u"<lien_recherche_externe_moteur>Termium</lien_recherche_externe_moteur></lien_recherche_externe>\n"
              u"<lien_recherche_externe>\n<lien_recherche_externe_url>https://med/{1}</lien_recherche_externe_url>"
              u"<lien_recherche_externe_graphie>chat</lien_recherche_externe_graphie><lien_recherche_externe_moteur>"
              u"Académie de médecine</lien_recherche_externe_moteur></lien_recherche_externe>\n"
              u"<lien_recherche_externe>\n<lien_recherche_externe_url>https://ddg/?q={1}&amp;kl=en"
              u"</lien_recherche_externe_url><lien_recherche_externe_graphie>chat</lien_recherche_externe_graphie>"
              u"<lien_recherche_externe_moteur>DuckDuckGo</lien_recherche_externe_moteur></lien_recherche_externe>\n");

    // Web search not allowed: the engine preference alone gives no link.
    prefs.rechercheWebPermise = false;
    // GDT stays on, so the result is not empty and the missing engine can be put down to the
    // permission alone; moteurRechercheExterne is still 3.
    prefs.services[1] = prefs.services[2] = false;
    std::u16string const seul = Impl::GenereXMLLienExterne(UniChaine(u"chat"), false, prefs, fichier).Texte();
    EXPECT_NE(seul.find(u"https://gdt/{1}"), std::u16string::npos);
    EXPECT_EQ(seul.find(u"ddg"), std::u16string::npos);
}

TEST_F(LiensExternes, UserWordCannotAddMarkup)
{
    // No service is turned on and the engine number keeps its default, which leads to the Google
    // line, so the XML holds a single link.
    UniChaine const fichier = Ecris("t\nGoogle https://g/?q={1}\n");
    Impl::PreferencesLiensExternes prefs;
    prefs.rechercheWebPermise = true;
    UniChaine const xml =
        Impl::GenereXMLLienExterne(UniChaine(u"a</lien_recherche_externe_graphie><x/>&é\"'"), false, prefs, fichier);
    std::u16string const t = xml.Texte();
    EXPECT_EQ(t.find(u"<x/>"), std::u16string::npos);
    // The word is percent-encoded as UTF-8: < becomes %3C, & becomes %26 and é becomes %C3%A9,
    // while / stays. Searching up to the closing tag shows that nothing else got into the element.
    EXPECT_NE(t.find(u"<lien_recherche_externe_graphie>a%3C/lien_recherche_externe_graphie%3E%3Cx/%3E%26%C3%A9%22%27"
                     u"</lien_recherche_externe_graphie>"),
              std::u16string::npos)
        << std::string(xml.PreteUTF8());
}

TEST_F(LiensExternes, UserComplements)
{
    // A file with nothing but its heading offers no engine, so any link found comes from the
    // user's complement.
    UniChaine const fichier = Ecris("t\n");
    // A complement is a name and an address around exactly one bar. The first %s that is not part
    // of %%s becomes {1}: ?a=%%s&q=%s keeps %%s and gives q={1}. The address needs http or https
    // in any case, a host and no leading space. Both parts are escaped as plain text, so an &amp;
    // already typed becomes &amp;amp;.
    struct Cas {
        char const *nom;
        char16_t const *complement;
        char16_t const *url;      // expected URL element text; null: no link
        char16_t const *etiquette;
    } const kCas[] = {
        {"simple", u"Wiki|https://w.example/?s=%s", u"https://w.example/?s={1}", u"Wiki"},
        {"http", u"W|http://w.example/%s", u"http://w.example/{1}", u"W"},
        {"schemaMajuscules", u"W|HTTPS://w.example/%s", u"HTTPS://w.example/{1}", u"W"},
        {"premierSeulement", u"W|https://w/%s/%s", u"https://w/{1}/%s", u"W"},
        {"pourcentEchappe", u"W|https://w/?a=%%s&q=%s", u"https://w/?a=%%s&amp;q={1}", u"W"},
        {"esperluettesEchappees", u"W|https://w/?a=1&amp;q=%s", u"https://w/?a=1&amp;amp;q={1}", u"W"},
        {"nomEchappe", u"<i>W</i>|https://w/%s", u"https://w/{1}", u"&lt;i&gt;W&lt;/i&gt;"},
        {"urlSansBalise", u"W|https://w/\"><x/>%s", u"https://w/&quot;&gt;&lt;x/&gt;{1}", u"W"},
        {"sansBarre", u"https://w/%s", nullptr, nullptr},
        {"troisMorceaux", u"W|https://w/%s|x", nullptr, nullptr},
        {"sansPourcentS", u"W|https://w/", nullptr, nullptr},
        {"seulementPourcentPourcentS", u"W|https://w/%%s", nullptr, nullptr},
        {"javascript", u"W|javascript:alert(%s)", nullptr, nullptr},
        {"fichier", u"W|file:///etc/%s", nullptr, nullptr},
        {"donnees", u"W|data:text/html,%s", nullptr, nullptr},
        {"schemaPropre", u"W|qorvdico://%s", nullptr, nullptr},
        {"sansHote", u"W|https:///%s", nullptr, nullptr},
        {"espaceDevant", u"W| https://w/%s", nullptr, nullptr},
        {"vide", u"", nullptr, nullptr},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Impl::PreferencesLiensExternes prefs;
        prefs.complementsUtilisateur = {UniChaine(c.complement)};
        std::u16string const xml = Impl::GenereXMLLienExterne(UniChaine(u"mot"), false, prefs, fichier).Texte();
        if (!c.url) {
            EXPECT_EQ(xml, u"");
            // Goes on before the comparison below, which would otherwise build a string from a
            // null url.
            continue;
        }
        EXPECT_EQ(xml, std::u16string(u"<lien_recherche_externe>\n<lien_recherche_externe_url>") + c.url +
                           u"</lien_recherche_externe_url><lien_recherche_externe_graphie>mot"
                           u"</lien_recherche_externe_graphie><lien_recherche_externe_moteur>" +
                           c.etiquette + u"</lien_recherche_externe_moteur></lien_recherche_externe>\n");
        // Equal text does not prove well-formed XML, so the links are parsed too. The <r> element
        // supplies the single root that an XML document must have.
        nbk::DocumentXml doc;
        EXPECT_TRUE(doc.SetDoc(QString(UniChaine(u"<r>" + xml + u"</r>")))) << doc.GetError().toStdString();
    }
    // Several complements keep their order; the bad ones are skipped.
    Impl::PreferencesLiensExternes prefs;
    // B is refused for its ftp scheme and must not take its neighbours with it.
    prefs.complementsUtilisateur = {UniChaine(u"A|https://a/%s"), UniChaine(u"B|ftp://b/%s"),
                                    UniChaine(u"C|https://c/%s")};
    std::u16string const xml = Impl::GenereXMLLienExterne(UniChaine(u"m"), false, prefs, fichier).Texte();
    std::size_t const a = xml.find(u"https://a/{1}");
    std::size_t const c = xml.find(u"https://c/{1}");
    EXPECT_NE(a, std::u16string::npos);
    EXPECT_NE(c, std::u16string::npos);
    EXPECT_LT(a, c);
    EXPECT_EQ(xml.find(u"ftp"), std::u16string::npos);
}

} // namespace
