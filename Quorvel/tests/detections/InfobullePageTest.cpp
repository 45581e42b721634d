// The correction bubble's page: the template line by line, the explanation
// XML through the tooltip sheet, damaged XML and a missing sheet, document
// text that looks like markup, and the bubble's underline going while shown.

#include <climits>
#include <string>
#include <vector>

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/LiensInfobulle.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/PageInfobulleEssai.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/EmplacementFichiers.h"

using essais_affichages::CorrectionEssai;
using soutien_quorvel::FautesPageInfobulle;
using soutien_quorvel::Joins;
using soutien_quorvel::TooltipGardeXML;

namespace {

// Asks for the folder at each call and keeps nothing, because TransformationVideEtFeuilleAbsente
// replaces it for a while. A value stored once could go on naming a temporary folder.
QString DossierAffichage() { return QString(EmplacementFichiers::RepAffichageDictionnaires()); }
QString DossierBase() { return QString(XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle()); }

// Gives the faults found in a page, judged against the base folder and the display folder in force
// at the time of the call. The tests compare the joined list with an empty string, so a failing
// check prints the faults themselves and not just their number.
std::vector<std::string> Fautes(UniChaine const &page)
{
    return FautesPageInfobulle(page, DossierBase(), DossierAffichage());
}

class InfobullePage : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on to compose pages
    // without an engine context or a display folder.
    void SetUp() override
    {
        ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
        ASSERT_FALSE(DossierAffichage().isEmpty());
    }
};

} // namespace

// Every line of the page around a fragment, and nothing of the fragment read
// as a placeholder.
TEST_F(InfobullePage, LeGabaritLigneParLigne)
{
    QString const page = QString(Tooltip::ComposePage(UniChaine(u"<div class=\"infobulle\">F {1}{2}{3}</div>")));
    // The split keeps empty parts, so the blank line after the script block counts as an entry of
    // its own, and a line feed at the very end of the page would add one more.
    QStringList const lignes = page.split(QLatin1Char('\n'));
    char const *const attendues[] = {
        R"x(<?xml version="1.0" encoding="UTF-8"?>)x",
        R"x(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)x",
        R"x(<html xmlns="http://www.w3.org/1999/xhtml">)x",
        R"x(<head>)x",
        R"x(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"></meta>)x",
        R"x(<link rel="stylesheet" type="text/css" href="infobulle.css"></link>)x",
        R"x(<link rel="stylesheet" type="text/css" href="_variables_infobulle.css"></link>)x",
        R"x(<link rel="stylesheet" type="text/css" href="infobulle_qt.css"></link>)x",
        R"x(<script src="infobulle.js" type="text/javascript"></script>)x",
        R"x(<script src="../dicosquorvel_executerQorvdico.js" type="text/javascript"></script>)x",
        // The script block, each script on its line, then the block's own
        // line feed before the template's.
        R"x(<script src="../dicosquorvel_selectionneSurClic.js" type="text/javascript"></script>)x",
        R"x(<script src="../dicosquorvel_miseAJourSelection.js" type="text/javascript"></script>)x",
        R"x(<script src="../coordonnees.js" type="text/javascript"></script>)x",
        "",
        R"x(<script src="../jquery-3.7.1.min.js" type="text/javascript"></script>)x",
        R"x(</head>)x",
        R"x(<body ondblclick="double_clique()" onload="init_brenmar()">)x",
        R"x(<div class="infobulle">F {1}{2}{3}</div>)x",
        R"x(</body>)x",
        R"x(</html>)x",
    };
    // Fatal, because the loop below indexes the lines by the expected count, 20 entries here. A
    // shorter page would be read past its end.
    ASSERT_EQ(lignes.size(), static_cast<qsizetype>(std::size(attendues))) << page.toStdString();
    for (std::size_t i = 0; i < std::size(attendues); ++i)
        EXPECT_EQ(lignes[static_cast<qsizetype>(i)].toStdString(), attendues[i]) << "line " << i + 1;
    EXPECT_FALSE(page.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(Joins(Fautes(UniChaine(page))), "");
}

// The sheet's HTML becomes XHTML: void elements closed, entities read.
TEST_F(InfobullePage, LaFeuilleDonneUnFragmentXHTML)
{
    TooltipGardeXML bulle;
    // Set to true so that the false expected after AfficheXML can only come from the composing of
    // the page.
    bulle.MetsAffichageDirect(true);
    // The input holds one of each thing checked below: an escaped ampersand, an empty element, a
    // graphie element that becomes a span with a class, and an article id with a space, which must
    // be percent-encoded in the link.
    bulle.AfficheXML(UniChaine(u"<infobulle><ligne icone=\"oui\"><titre>Accord</titre> Un &amp; deux<br/>"
                               u"<graphie>chien</graphie> <lien_guide langue=\"fr\" idArticle=\"a 1\">Voir</lien_guide>"
                               u"</ligne></infobulle>"));
    EXPECT_EQ(bulle.nbPages, 1);
    EXPECT_FALSE(bulle.DonneAffichageDirect()) << "a composed page is shown after its layout";
    EXPECT_EQ(QString(bulle.DonneDossierDeBase()), DossierBase());
    QString const page = QString(bulle.DonnePage());
    EXPECT_EQ(Joins(Fautes(bulle.DonnePage())), "") << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<br />"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Un &amp; deux"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"graphie\">chien</span>")));
    // The link speaks the bubble's action and the names the corrector reads.
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"qorvdico:?action=afficherGuides&amp;langue=fr&amp;idArticle=a%201\"")))
        << page.toStdString();
    // Read back as the bubble reads a clicked link: the guides action, with
    // the parameters the corrector takes.
    QRegularExpressionMatch const href = QRegularExpression(QStringLiteral("href=\"(qorvdico:[^\"]*)\"")).match(page);
    // Fatal, since without a match captured(1) is empty and the link checks below would speak of a
    // link that is not in the page.
    ASSERT_TRUE(href.hasMatch());
    // The page holds the address escaped for XML, so each &amp; must become & again before the URL
    // is read. Otherwise the second parameter would be named "amp;langue" and not be found. From
    // "idArticle=a%201" the reader must then give back "a 1".
    LiensInfobulle::LienLu const lu = LiensInfobulle::LisLien(QUrl(href.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))));
    EXPECT_EQ(lu.action, kQorvinfobulleAfficherGuides);
    EXPECT_EQ(TrouveValeurParametreDeLien(lu.parametres, kNomParamLangue), UniChaine(u"fr"));
    EXPECT_EQ(TrouveValeurParametreDeLien(lu.parametres, kNomParamIdArticle), UniChaine(u"a 1"));
}

// The sheet's HTML read back as XHTML, also when it is cut or damaged: always
// well formed, only what the sheet writes kept, the text kept as text.
TEST_F(InfobullePage, LeHTMLDeLaFeuilleRelu)
{
    // Five units: "a", a high surrogate alone, "b", then the pair D83D DE00, which is U+1F600. The
    // first D83D is followed by "b" and must vanish, while the pair must stay whole, giving "ab"
    // and the emoji. The halves are appended as numbers because a literal cannot name a lone
    // surrogate.
    std::u16string surrogat = u"a";
    surrogat += char16_t(0xD83D);
    surrogat += u"b";
    surrogat += char16_t(0xD83D);
    surrogat += char16_t(0xDE00);
    struct Cas {
        char const *nom;
        std::u16string html;
        std::u16string attendu;
    } const cas[] = {
        {"vide_et_br", u"<div class=\"ligne\">a<br>b<br/>c</div>", u"<div class=\"ligne\">a<br />b<br />c</div>"},
        {"esperluette_des_liens", u"<a class=\"lien_guide\" href=\"qorvdico:?action=guide&langueGuide=fr\">x</a>",
         u"<a class=\"lien_guide\" href=\"qorvdico:?action=guide&amp;langueGuide=fr\">x</a>"},
        {"references", u"&lt;b&gt; &amp;lt; &#233;&#xE9; &nbsp;&inconnue; & fin", u"&lt;b&gt; &amp;lt; éé \u00a0&amp;inconnue; &amp; fin"},
        {"references_hors_xml", u"a&#1;b&#xD800;c&#x110000;d&#;e", u"abcd&amp;#;e"},
        {"non_fermes", u"<div><span class=\"graphie\">chien", u"<div><span class=\"graphie\">chien</span></div>"},
        {"fin_sans_debut", u"a</b></div>b", u"ab"},
        {"mal_imbriques", u"<b><i>x</b>y</i>", u"<b><i>x</i></b>y"},
        {"balise_coupee", u"<div>a<span class=\"gra", u"<div>a</div>"},
        {"inferieur_seul", u"a < b <3 <", u"a &lt; b &lt;3 &lt;"},
        {"script", u"<script>alert(1)</script><style>b{}</style>", u"alert(1)b{}"},
        {"attributs", u"<b onclick=\"x()\" style=\"c\" class=b>g</b><a href=\"javascript:x()\">l</a>"
                      u"<a href=' qorvdico:x'>m</a><img src=\"https://e.org/\">",
         u"<b class=\"b\">g</b><a>l</a><a>m</a>"},
        {"guillemets_dans_valeur", u"<span class='a\"b&lt;'>t</span>", u"<span class=\"a&quot;b&lt;\">t</span>"},
        {"majuscules", u"<DIV CLASS=\"x\">t</DIV>", u"<div class=\"x\">t</div>"},
        {"commentaires", u"a<!-- <b>x</b> -->b<!DOCTYPE html><?pi x?>c<!-- coupe", u"abc"},
        {"vide_xml", u"<span class=\"separateur\"/>x", u"<span class=\"separateur\"></span>x"},
        {"caracteres_de_controle", u"a\u0001b\u0008c\td\uFFFEe", u"abc\tde"},
        {"surrogats", surrogat, u"ab\U0001F600"},
    };
    // Some cases traced. In mal_imbriques, </b> closes the open <i> first, so the later </i>
    // matches nothing and is dropped. In references_hors_xml, 1, D800 and 110000 name characters
    // that XML 1.0 does not allow and disappear, whereas "&#;" holds no number and stays as text
    // with its ampersand escaped. In balise_coupee, the tag without its ">" is dropped and the
    // open div is closed.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const xhtml = Tooltip::EnXHTML(UniChaine(c.html));
        EXPECT_EQ(QString(xhtml).toStdString(), QString::fromStdU16String(c.attendu).toStdString());
        // The fragment is also judged inside a whole page, because an element left open would only
        // break the document once the template's closing tags follow it.
        EXPECT_EQ(Joins(Fautes(Tooltip::ComposePage(xhtml))), "");
    }
    // Every cut of a real fragment stays well formed.
    std::u16string const reel = QString(Tooltip::ComposeContenu(UniChaine(
        u"<infobulle><ligne icone=\"oui\"><titre>Accord</titre> &amp; <lien_guide langue=\"fr\" idArticle=\"1\">"
        u"Voir</lien_guide><br/><graphie>é</graphie></ligne></infobulle>"))).toStdU16String();
    // An empty fragment would leave the loop below a single cut to try, and the test would pass
    // having checked next to nothing.
    ASSERT_FALSE(reel.empty());
    // The bound is included, so both the empty prefix and the uncut fragment are tried. Cuts fall
    // between UTF-16 units, hence inside tags, attribute values and entity references as well as
    // in the text.
    for (std::size_t n = 0; n <= reel.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Joins(Fautes(Tooltip::ComposePage(Tooltip::EnXHTML(UniChaine(reel.substr(0, n)))))), "");
    }
}

// Explanation XML that is not a bubble's: never an exception, one page handed
// over, empty when the sheet cannot read it, else a sound page.
TEST_F(InfobullePage, XMLEndommage)
{
    // Grows to at least 1024 * 1024 = 1,048,576 UTF-16 units, counted in units and not in bytes.
    // The root is closed only after the loop, so the text is well formed and must give a page.
    std::u16string grand = u"<infobulle>";
    while (grand.size() < 1024 * 1024)
        grand += u"<ligne>Une ligne d’explication assez longue, <b>avec</b> du balisage.</ligne>";
    grand += u"</infobulle>";
    std::u16string lone = u"<infobulle><ligne>a";
    lone += char16_t(0xD800);
    lone += u"b</ligne></infobulle>";
    // The other half: a low surrogate with no high one before it, where the string above has a
    // high one with no low one after it.
    std::u16string lone2 = u"<infobulle><ligne>a";
    lone2 += char16_t(0xDC00);
    lone2 += u"</ligne></infobulle>";
    struct Cas {
        char const *nom;
        std::u16string xml;
        // True when the sheet cannot read the XML and the page handed over must be empty; false
        // when a sound page must come out.
        bool pageVide;
        // Text that the page must not contain. It is looked at only when a page is expected, and
        // the null default lets the other cases leave it out.
        char const *absent = nullptr;
    } const cas[] = {
        {"vide", u"", true},
        {"blancs", u"   \n", true},
        {"tronque", u"<infobulle><ligne>Le mot", true},
        {"mal_imbrique", u"<infobulle><ligne><b>x</ligne></b></infobulle>", true},
        {"deux_racines", u"<infobulle/><infobulle/>", true},
        {"texte_seul", u"seulement du texte", true},
        {"caractere_de_controle", u"<infobulle><ligne>a\u0001b</ligne></infobulle>", true},
        {"nul", std::u16string(u"<infobulle><ligne>a") + char16_t(0) + u"b</ligne></infobulle>", true},
        {"surrogat_seul", lone, false, "\xED\xA0\x80"},
        {"surrogat_bas_seul", lone2, false, "\xED\xB0\x80"},
        {"un_mega", grand, false},
        {"elements_inconnus", u"<infobulle><script>alert(1)</script><img src=\"https://exemple.org/x.png\"/>"
                              u"<iframe src=\"file:///etc/passwd\"/><style>body{}</style></infobulle>",
         false, "alert(1)</script>"},
        {"entite_interne", u"<!DOCTYPE infobulle [<!ENTITY e \"<script>x</script>\">]><infobulle>&e;</infobulle>", false,
         "<script>x"},
        {"entite_externe", u"<!DOCTYPE infobulle [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><infobulle>&e;</infobulle>",
         false, "root:"},
        {"entite_inconnue", u"<infobulle>&nbsp;</infobulle>", true},
        {"milliard_de_rires",
         u"<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         u"<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
         u"<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
         u"<r>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</r>",
         true},
    };
    // In milliard_de_rires each entity repeats the one before it ten times: a is 10 characters, b
    // 100, and so on up to h with 100,000,000. The ten references in the root would make
    // 1,000,000,000 characters, so the expected result is an empty page and not the expansion. The
    // nul case is joined from pieces because a string built from a plain literal would stop at the
    // zero.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new bubble for each case, so the page count and the direct display flag carry nothing
        // over from the case before.
        TooltipGardeXML bulle;
        bulle.MetsAffichageDirect(true);
        EXPECT_NO_THROW(bulle.AfficheXML(UniChaine(c.xml)));
        // One page is handed over even when it is empty, so the count alone does not tell failure
        // from success; the checks below look at the page itself.
        EXPECT_EQ(bulle.nbPages, 1);
        EXPECT_EQ(QString(bulle.DonneDossierDeBase()), DossierBase());
        if (c.pageVide) {
            // Only the first 400 bytes go into the message, so that an unexpected large page does
            // not flood the output.
            EXPECT_TRUE(bulle.DonnePage().EstVide()) << QString(bulle.DonnePage()).toStdString().substr(0, 400);
            // The flag tells the two outcomes apart: it keeps the true set above when the page is
            // empty, while LaFeuilleDonneUnFragmentXHTML sees it turn false once a page is
            // composed.
            EXPECT_TRUE(bulle.DonneAffichageDirect()) << "left as it was";
        } else {
            EXPECT_EQ(Joins(Fautes(bulle.DonnePage())), "");
            if (c.absent != nullptr) {
                // Searched in the whole page as UTF-8 bytes. For entite_externe, "root:" would
                // show that the file named by the entity had been read into the page; for
                // entite_interne, "<script>x" would show that the entity's markup had survived as
                // an element.
                EXPECT_EQ(QString(bulle.DonnePage()).toUtf8().toStdString().find(c.absent), std::string::npos);
            }
        }
    }
}

// A display folder whose sheet writes nothing, and one without a sheet.
TEST_F(InfobullePage, TransformationVideEtFeuilleAbsente)
{
    // The display folder is shared by the whole process, so the real one is kept here and put back
    // at the end. Without that, the tests that run afterwards would look for the sheet in a folder
    // already removed.
    UniChemin const origine = EmplacementFichiers::RepAffichageDictionnaires();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QDir(dossier.path()).mkpath(QStringLiteral("vide/infobulle"));
    // This folder exists but holds no infobulle.xsl, which separates a missing sheet from a
    // missing folder.
    QDir(dossier.path()).mkpath(QStringLiteral("sans/infobulle"));
    QFile feuille(dossier.filePath(QStringLiteral("vide/infobulle/infobulle.xsl")));
    ASSERT_TRUE(feuille.open(QIODevice::WriteOnly));
    // A valid sheet whose only template matches the root and writes nothing: the transformation
    // itself has no error to report, yet its result is empty.
    feuille.write(R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)x"
                  R"x(<xsl:output method="html"/><xsl:template match="/"/></xsl:stylesheet>)x");
    // Closed before any bubble is made, so the sheet's text is on disk when it is read.
    feuille.close();
    QFile cassee(dossier.filePath(QStringLiteral("sans/infobulle/autre.xsl")));
    for (char const *sous : {"vide", "sans"}) {
        SCOPED_TRACE(sous);
        // From here to the restoring call, checks must stay non-fatal: an ASSERT returns from the
        // test at once and would leave the temporary folder in force. The fatal checks of this
        // test all come before this line.
        EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(dossier.filePath(QString::fromLatin1(sous)) + u'/'));
        // Both values are tried because one alone could not tell a flag left alone from a flag
        // forced to that value.
        for (bool direct : {true, false}) {
            TooltipGardeXML bulle;
            bulle.MetsAffichageDirect(direct);
            bulle.AfficheXML(UniChaine(u"<infobulle><ligne>Texte</ligne></infobulle>"));
            EXPECT_EQ(bulle.nbPages, 1);
            EXPECT_TRUE(bulle.DonnePage().EstVide());
            EXPECT_EQ(bulle.DonneAffichageDirect(), direct) << "left as it was";
        }
    }
    EmplacementFichiers::MetsRepAffichageDictionnaires(origine);
}

namespace {

// Tokens of a display that carry an underline, with it.
std::vector<std::pair<int, Souligne *>> Soulignes(Affichage const &a)
{
    // A token underlined for both language and typography appears twice, language first. The
    // pointers are borrowed: the list does not keep the underlines alive, so it must not be
    // followed once the display is destroyed.
    std::vector<std::pair<int, Souligne *>> liste;
    for (auto const &record : a.DonneJetons())
        for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie})
            if (Souligne *s = record->DonneSouligne(genre))
                liste.emplace_back(record->DonneNoJeton(), s);
    return liste;
}

} // namespace

// Document text that looks like markup reaches the page as text only: no
// element, attribute or address of the document, whatever the sentence holds.
TEST_F(InfobullePage, LeTexteDuDocumentResteDuTexte)
{
    // Each sentence pairs a misspelling (chein, enfant, dogg) with text that looks like markup, so
    // that there is an explanation to show and the sentence's own text may be quoted in it.
    std::vector<std::u16string> const phrases = {
        u"Le chein <script>alert(1)</script> dort.",
        u"Le chein <img src=\"https://exemple.org/x.png\" onerror=\"alert(1)\"> dort.",
        u"Le chein <a href=\"javascript:alert(1)\">ici</a> dort.",
        u"Le chein &lt;b&gt;gras&lt;/b&gt; dort.",
        u"Le chein ]]> <![CDATA[ x ]]> dort.",
        u"Les enfant <b onclick=\"x()\">joue</b> dans « <i>la</i> » cour.",
        u"The dogg <script>alert(1)</script> barks.",
    };
    // Counts the pages really checked. The loop skips underlines that give no page, so without
    // this count the test could pass without having looked at one.
    int pages = 0;
    for (std::u16string const &texte : phrases) {
        SCOPED_TRACE(QString::fromStdU16String(texte).toStdString());
        CorrectionEssai c({texte});
        // Chooses the underlines that LaBulleOublieLeSouligneQuiPart names SouligneLib in its
        // trace, and not those of the window. Set before the analysis, which is what creates them.
        c.fenetre.MetsCreeSoulignes(false);
        c.AfficheEtAnalyse();
        for (Affichage *a : c.ctrl.affichages)
            for (auto const &[jeton, souligne] : Soulignes(*a)) {
                TooltipGardeXML bulle;
                // The target is set before the display fills the bubble, with the token number
                // that Soulignes paired with this very underline.
                bulle.MetsCible(0, 0, a, souligne, nullptr, jeton, false);
                std::vector<IdArticle> articles;
                // The page is looked at only when the filling reports success. An underline
                // without an explanation, or with an empty page, is passed over and not counted as
                // a fault.
                if (!a->RemplisExplicationInfobulle(&bulle, jeton, articles) || bulle.DonnePage().EstVide())
                    continue;
                ++pages;
                // The message operands are evaluated only when the check fails; they then show the
                // explanation XML next to the page made from it.
                EXPECT_EQ(Joins(Fautes(bulle.DonnePage())), "")
                    << QString(bulle.xmls.back()).toStdString() << "\n" << QString(bulle.DonnePage()).toStdString();
            }
    }
    // The total is taken over all the sentences, so at least 7 pages are needed here. An underline
    // that gives a page counts once, and a sentence may bring several.
    EXPECT_GE(pages, static_cast<int>(phrases.size())) << "every sentence has a misspelling explained";
}

// The same on explanation XML that holds document text, escaped as the engine
// writes it, and on elements the sheet does not know.
TEST_F(InfobullePage, LeBalisageEchappeNeRevitPas)
{
    struct Cas {
        char const *nom;
        std::u16string xml;
        char const *texte; // what the reader sees
    } const cas[] = {
        {"script", u"<infobulle><ligne>« &lt;script&gt;alert(1)&lt;/script&gt; »</ligne></infobulle>",
         "<script>alert(1)</script>"},
        {"image", u"<infobulle><ligne>&lt;img src=\"https://exemple.org/x.png\"&gt;</ligne></infobulle>",
         "<img src=\"https://exemple.org/x.png\">"},
        {"entites", u"<infobulle><ligne>&amp;lt;b&amp;gt;</ligne></infobulle>", "&lt;b&gt;"},
        {"cdata", u"<infobulle><ligne><![CDATA[<b>x</b> ]]]]><![CDATA[> ]]></ligne></infobulle>", "<b>x</b> ]]> "},
        {"lien_javascript",
         u"<infobulle><ligne><lien_dico href=\"javascript:alert(1)\" onclick=\"x()\">mot</lien_dico></ligne></infobulle>",
         "mot"},
        {"lien_html", u"<infobulle><ligne><a href=\"javascript:alert(1)\">ici</a><img src=\"https://e.org/\"/></ligne>"
                      u"</infobulle>",
         "ici"},
        {"attributs_inline", u"<infobulle><ligne><b onclick=\"x()\" style=\"color:red\">gras</b></ligne></infobulle>",
         "gras"},
        {"espace_de_noms", u"<infobulle xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:script>x()</h:script>"
                           u"<h:a href=\"https://e.org/\">y</h:a></infobulle>",
         "x()y"},
    };
    // The entites case must not be unescaped twice: "&amp;lt;b" reads as the text "&lt;b", and the
    // reader must see just that, not "<b". The cdata case splits "]]>" over two sections, since
    // one section cannot contain its own end mark; joined again, the text is "<b>x</b> ]]> ".
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        TooltipGardeXML bulle;
        bulle.AfficheXML(UniChaine(c.xml));
        ASSERT_FALSE(bulle.DonnePage().EstVide());
        EXPECT_EQ(Joins(Fautes(bulle.DonnePage())), "") << QString(bulle.DonnePage()).toStdString();
        // The text the page shows, read back by an XML parser.
        QByteArray const octets = QString(bulle.DonnePage()).toUtf8();
        // XML_PARSE_NONET forbids network access, so the address in the page's DOCTYPE is never
        // fetched and the test does not depend on a connection.
        xmlDocPtr doc = xmlReadMemory(octets.constData(), static_cast<int>(octets.size()), "p", nullptr, XML_PARSE_NONET);
        ASSERT_NE(doc, nullptr);
        // The template puts a line feed between </body> and </html>, so the root's last child is a
        // text node and not the body. The loop steps back over such nodes to the last element.
        xmlNode *corps = xmlDocGetRootElement(doc)->last;
        while (corps != nullptr && corps->type != XML_ELEMENT_NODE)
            corps = corps->prev;
        ASSERT_NE(corps, nullptr);
        // Gathers the text of all descendants with references resolved, which is what a reader
        // sees. The buffer belongs to the caller, hence the copy into a string before xmlFree.
        xmlChar *lu = xmlNodeGetContent(corps);
        std::string const texte = reinterpret_cast<char const *>(lu);
        xmlFree(lu);
        xmlFreeDoc(doc);
        // A search and not an equality, because the body's text also holds the line feeds the
        // template puts around the fragment.
        EXPECT_NE(texte.find(c.texte), std::string::npos) << texte;
    }
}

// The bubble forgets its underline when the underline goes, whatever its
// kind, even when nothing closes the bubble: the display of the shown
// detection is destroyed under it.
TEST_F(InfobullePage, LaBulleOublieLeSouligneQuiPart)
{
    for (bool parLaFenetre : {true, false}) {
        SCOPED_TRACE(parLaFenetre ? "souligne de la fenetre" : "SouligneLib");
        CorrectionEssai c({u"Le chein dort.", u"Le chat mange."});
        // Chosen before the analysis creates the underlines, so that each round of the loop tests
        // the other kind.
        c.fenetre.MetsCreeSoulignes(parLaFenetre);
        c.ctrl.AttacheFenetre(&c.fenetre);
        // The bubble belongs to the window and is only borrowed here. It outlives the display
        // deleted below, which is what lets the test look at it afterwards.
        Tooltip *bulle = c.fenetre.Infobulle();
        ASSERT_NE(bulle, nullptr);
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        std::vector<std::pair<int, Souligne *>> const liste = Soulignes(*a);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(liste.empty());
        bulle->MetsCible(0, 4, a, liste.front().second, nullptr, liste.front().first, false);
        // Proves that the bubble did hold the underline. Without it, the null expected at the end
        // could just mean that the target was never set.
        ASSERT_EQ(bulle->DonneSouligne(), liste.front().second);
        // An underline of another display leaves the bubble's alone.
        for (auto const &[jeton, s] : Soulignes(*c.A(1)))
            c.ctrl.SouligneDetruit(s);
        // The bubble must compare the underline that goes with its own. If it let go at any
        // notice, the announcements for the second display would already have emptied it, and the
        // final check would prove nothing.
        ASSERT_EQ(bulle->DonneSouligne(), liste.front().second);
        // The display leaves both lists before it is deleted; otherwise the controller would keep
        // a pointer to freed memory for its later passes over them.
        c.ctrl.affichages.EnleveElement(a);
        c.ctrl.affichagesAffiches.EnleveElement(a);
        // Nothing tells the bubble directly: the news must reach it through the destruction of the
        // display and its underlines.
        delete a;
        EXPECT_EQ(bulle->DonneSouligne(), nullptr);
        // Read as the bubble's users read it: under AddressSanitizer a kept
        // pointer fails here.
        if (Souligne const *s = bulle->DonneSouligne()) {
            // Reached only when the check above has already failed. What counts is the read
            // through the pointer, not the value compared.
            EXPECT_GE(s->DonneCodeEtat(), 0u);
        }
        // Detaches the window while both it and the controller are still alive, before the end of
        // the round destroys them.
        c.ctrl.AttacheFenetre(nullptr);
    }
}
