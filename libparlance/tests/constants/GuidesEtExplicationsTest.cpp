/*
 * Checks, from tables of inputs and exact results, how guide articles are cut down to excerpts,
 * which punctuation stays inside a segment, how apostilles are rewritten, and how explanations are
 * compared and turned into XML lines. Each test walks its table under a SCOPED_TRACE with the
 * case's name, and goes on after a failure. The cases do not depend on each other, except that the
 * explanation lines are built step by step from a shared object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "libparlance/constants/BalisageExplications.h"
#include "libparlance/constants/RechercheGuidesSegments.h"

namespace {

TEST(ExtraitGuide, MarksOfTheExcerpt)
{
    struct Cas {
        char const *nom;
        char16_t const *html;
        char16_t const *extrait;
    } const kCas[] = {
        {"titrePrincipal", u"<h1>Accord</h1>\n<p>Le participe.</p>", u"Accord. \u2014 Le participe."},
        {"titrePrincipalColle", u"<h1>Accord</h1><p>Le participe.</p>", u"Accord. \u2014 Le participe."},
        {"sousTitre", u"<h2>Cas</h2>Texte", u"Cas \u2013 Texte"},
        {"commentaire", u"Avant<!-- <b>cach\u00E9</b> -->apr\u00E8s", u"Avantapr\u00E8s"},
        {"commentaireNonFerme", u"Avant<!-- jamais", u"Avant"},
        {"italiqueGardee", u"<p>Le mot <i>sic</i> et <em>bis</em>.</p>", u"Le mot <i>sic</i> et <em>bis</em>."},
        {"italiqueNonFermee", u"Le <i>mot", u"Le <i>mot</i>"},
        {"fermetureInattendue", u"Le mot</sup> seul", u"Le mot seul"},
        {"sautsDeLigne", u"un<br>deux<br/>trois", u"un deux trois"},
        {"hautDePage", u"Texte <a href=\"#\">[Haut de page]</a> suite", u"Texte suite"},
        {"droits", u"<p>Texte.</p><p>\u00A9\u00A02024 Quorvel</p>", u"Texte."},
        {"droitsSansInsecable", u"<p>\u00A9 2024</p>", u"\u00A9 2024"},
        {"baliseCoupee", u"Texte <a href=", u"Texte"},
        {"vide", u"", u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(guides::DonneExtraitArticle(UniChaine(c.html)), UniChaine(c.extrait));
    }
}

TEST(Segmentation, WebAddressesAndAbbreviationsStayWhole)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        // Zero-based index into texte: in "mailto:moi" the colon is at 6. An index past the end,
        // such as 7 in "abc", must give false.
        int position;
        // The token just before the punctuation. It is not enough to decide alone, as the
        // semicolon is kept after "tl" but not after "un".
        char16_t const *jetonAvant;
        bool retenue;
    } const kCas[] = {
        {"deuxPointsApresSchema", u"Voir http://exemple.com. Fin", 8, u"http", true},
        {"pointDansAdresse", u"Voir http://exemple.com. Fin", 19, u"exemple", true},
        {"pointFinalDansMotAdresse", u"Voir http://exemple.com. Fin", 23, u"com", true},
        {"www", u"Voir www.exemple.com", 8, u"www", true},
        {"mailto", u"mailto:moi", 6, u"mailto", true},
        {"tlDr", u"Bref, tl;dr: rien", 8, u"tl", true},
        {"tlPl", u"tl;pl", 2, u"tl", true},
        {"pointOrdinaire", u"Il pleut. Fin", 8, u"pleut", false},
        {"schemaPartiel", u"Le htt: test", 6, u"htt", false},
        {"pointVirguleOrdinaire", u"un; deux", 2, u"un", false},
        {"positionHorsTexte", u"abc", 7, u"abc", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(guides::PonctuationRetenueDansSegment(UniChaine(c.texte), c.position, UniChaine(c.jetonAvant)),
                  c.retenue);
    }
}

// One kind of element becomes italics and the other loses its tags but keeps its content. If a
// closing tag is missing, the call reports failure and the result loses its other tags too, such
// as the bold ones.
TEST(Apostille, Rewriting)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
        bool echec;
    } const kCas[] = {
        {"proposition", u"Écrire <proposition>quand</proposition>.", u"Écrire <i>quand</i>.", false},
        {"superbref", u"Écrire <superbref>quand</superbref>.", u"Écrire quand.", false},
        {"imbriques", u"<proposition>a <superbref>b</superbref></proposition>", u"<i>a b</i>", false},
        {"autreElementGarde", u"<b>x</b> <proposition>y</proposition>", u"<b>x</b> <i>y</i>", false},
        {"sansFermeture", u"Voir <proposition>quand et <b>si</b>", u"Voir quand et si", true},
        // NettoieHTML leaves a tag that the text cuts short.
        {"baliseNonFermee", u"Voir <proposition", u"Voir <proposition", true},
        {"sansBalise", u"Rien \u00E0 faire", u"Rien \u00E0 faire", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starts as the opposite of the expected value, so the check fails if ReecritApostille
        // leaves the flag unwritten.
        bool echec = !c.echec;
        EXPECT_EQ(guides::ReecritApostille(UniChaine(c.texte), &echec), UniChaine(c.attendu));
        EXPECT_EQ(echec, c.echec);
    }
}

// A line break is ignored only after a hyphen, with or without a space between them. Without the
// hyphen, "porte\nmanteau" must differ from "portemanteau".
TEST(Explications, HyphenAtALineEndIsNoDifference)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *autre;
        bool egales;
    } const kCas[] = {
        {"tiretFinLigne", u"porte-\nmanteau", u"porte-manteau", true},
        {"tiretEspaceFinLigne", u"porte- \nmanteau", u"porte-manteau", true},
        {"identiques", u"porte-manteau", u"porte-manteau", true},
        {"autreMot", u"porte-\nparole", u"porte-manteau", false},
        {"sansTiret", u"porte\nmanteau", u"portemanteau", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(xmlexpl::EgalesMalgreCoupureFinLigne(nbk::ChaineN(c.texte), nbk::ChaineN(c.autre)), c.egales);
    }
}

TEST(Explications, ExplanationLine)
{
    // Puts brackets around each message, so the expected text shows which parts went through
    // localisation: the link labels do, the titles do not.
    auto localise = [](nbk::ChaineN const &message) { return nbk::ChaineN(u"[") + message + nbk::ChaineN(u"]"); };
    auto ligne = [](char16_t const *titre) {
        xmlexpl::LigneExplication l;
        l.titre = nbk::ChaineN(titre);
        l.explication = nbk::ChaineN(u"<b>Explication</b>");
        l.langueReglage = nbk::ChaineN(u"fr");
        l.cleReglage = nbk::ChaineN(u"Orthographe/Majuscules");
        return l;
    };
    struct Cas {
        char const *nom;
        xmlexpl::LigneExplication ligne;
        char16_t const *attendu;
    };
    std::vector<Cas> cas;
    {
        xmlexpl::LigneExplication l = ligne(u"Accord");
        // With the key emptied, the line ends right after the explanation, without a settings
        // link.
        l.cleReglage = nbk::ChaineN();
        cas.push_back({"titreSeul", l,
                       u"<ligne icone=\"oui\"><titre>Accord</titre><separateur_inactif/><b>Explication</b></ligne>"});
        // Goes on with the same l; push_back has stored a copy, so the previous case is
        // unaffected. The order of these changes matters.
        l.estAlertePerso = true;
        l.attributsRegle = nbk::ChaineN(u"identAlerte=\"7\"");
        l.explication = nbk::ChaineN(u"Texte brut");
        cas.push_back({"alertePerso", l,
                       u"<ligne icone=\"oui\"><titre perso=\"oui\">Accord</titre><separateur_perso/>Texte brut "
                       u"<lien_alerte_perso identAlerte=\"7\">[Voir la r\u00E8gle\u2026]</lien_alerte_perso></ligne>"});
    }
    {
        xmlexpl::LigneExplication l = ligne(u"Majuscule");
        l.avecCles = true;
        l.guideActif = true;
        l.langueGuide = nbk::ChaineN(u"fr");
        l.idArticle = 12;
        cas.push_back({"guideEtCle", l,
                       u"<ligne icone=\"oui\"><lien_guide langue=\"fr\" idArticle=\"12\">Majuscule</lien_guide>"
                       u"<separateur_guide/><b>Explication</b> <lien_reglage langue=\"fr\" "
                       u"reglage=\"Orthographe/Majuscules\">[R\u00E9glage\u2026]</lien_reglage></ligne>"});
        // The guide fields are still set from the case before, so this also shows that a
        // dictionary link takes the place of the guide link.
        l.attributsLienDico = nbk::ChaineN(u"mot=\"x\"");
        // The key text is still there too, but with avecCles false the link carries idPanneau="3"
        // instead.
        l.avecCles = false;
        l.idPanneau = 3;
        cas.push_back({"dicoEtPanneau", l,
                       u"<ligne icone=\"oui\"><lien_dico mot=\"x\">Majuscule</lien_dico><separateur_dico/>"
                       u"<b>Explication</b> <lien_reglage langue=\"fr\" idPanneau=\"3\">[R\u00E9glage\u2026]"
                       u"</lien_reglage></ligne>"});
        // With -1 as panel and avecCles still false, no settings link is written.
        l.idPanneau = -1;
        cas.push_back({"sansPanneauNiCle", l,
                       u"<ligne icone=\"oui\"><lien_dico mot=\"x\">Majuscule</lien_dico><separateur_dico/>"
                       u"<b>Explication</b></ligne>"});
    }
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(xmlexpl::GenereLigneExplication(c.ligne, localise).Prete(), std::u16string_view(c.attendu));
    }
}

} // namespace
