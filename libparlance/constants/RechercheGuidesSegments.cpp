/*
 * Builds excerpts from guide HTML, decides whether a punctuation mark stays inside a segment, and
 * rewrites the markup of annotations. The first two tasks share the text constants and the prefix
 * test CommencePar, while the third works from its own table of rewriting functions. The texts are
 * scanned by index rather than through an HTML parser, so a tag or element name is recognised by
 * its spelling alone. None of the three public functions changes its input text.
 */
#include "libparlance/constants/RechercheGuidesSegments.h"

#include <functional>
#include <map>
#include <vector>


namespace guides {

// constinit makes the build fail if a text cannot be fixed at compile time, so these constants can
// also be used by initialisers that run at load.
#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

TEXTE_STATIQUE(kDebutCommentaire, u"<!--");
TEXTE_STATIQUE(kFinCommentaire, u"-->");
std::size_t const kLongueurDebutCommentaire = kDebutCommentaire.Longueur();
std::size_t const kLongueurFinCommentaire = kFinCommentaire.Longueur();
// The address of each fermeture serves as its identity in DonneExtraitArticle, so the pairs have
// to stay in one array that lives as long as the program.
constinit PaireBalises const kBalisesExtrait[kNbBalisesExtrait] = {
    {nbk::ChaineN(u"<i>", TagStatique{}), nbk::ChaineN(u"</i>", TagStatique{})},
    {nbk::ChaineN(u"<em>", TagStatique{}), nbk::ChaineN(u"</em>", TagStatique{})},
    {nbk::ChaineN(u"<s>", TagStatique{}), nbk::ChaineN(u"</s>", TagStatique{})},
    {nbk::ChaineN(u"<sup>", TagStatique{}), nbk::ChaineN(u"</sup>", TagStatique{})},
    {nbk::ChaineN(u"<sub>", TagStatique{}), nbk::ChaineN(u"</sub>", TagStatique{})},
};
TEXTE_STATIQUE(kSautLigne, u"<br>");
TEXTE_STATIQUE(kSautLigneVide, u"<br/>");
TEXTE_STATIQUE(kFinTitre1, u"</h1>");
TEXTE_STATIQUE(kSuiteTitre1, u". \u2014");
TEXTE_STATIQUE(kFinTitre2, u"</h2>");
TEXTE_STATIQUE(kFinTitre3, u"</h3>");
TEXTE_STATIQUE(kFinTitre4, u"</h4>");
TEXTE_STATIQUE(kSuiteSousTitre, u" \u2013 ");
TEXTE_STATIQUE(kHautDePage, u"[Haut de page]");
TEXTE_STATIQUE(kDebutDroits, u"\u00A9\u00A020");
TEXTE_STATIQUE(kVirgule, u",");
TEXTE_STATIQUE(kCrochetTilde, u"[~");

namespace {

TEXTE_STATIQUE(kSchemaFtp, u"ftp");
TEXTE_STATIQUE(kSchemaHttp, u"http");
TEXTE_STATIQUE(kSchemaHttps, u"https");
TEXTE_STATIQUE(kSchemaMailto, u"mailto");
TEXTE_STATIQUE(kDebutMotWww, u"www");
TEXTE_STATIQUE(kAbreviationTlDr, u"tl;dr");
TEXTE_STATIQUE(kAbreviationTlPl, u"tl;pl");

std::u16string_view Vue(nbk::ChaineN const &c)
{
    return c.Prete();
}

// substr shortens the piece when the text is shorter than the pattern, so a short or empty text
// compares unequal and needs no length check.
bool CommencePar(std::u16string_view texte, nbk::ChaineN const &motif)
{
    return texte.substr(0, motif.Longueur()) == Vue(motif);
}

} // namespace

// Makes one pass in which each turn handles a comment, a tag or a run of text and moves i past it.
// Comments are tested before tags because they start with the same bracket and may hold a closing
// bracket before their end.
UniChaine DonneExtraitArticle(UniChaine const &html)
{
    std::u16string_view const t(html.Texte());
    std::u16string sortie;
    // Closings still owed, innermost last, as pointers into kBalisesExtrait. Only the last one may
    // be written, which keeps the copied markup nested. If an i element holds an em and the i is
    // closed first, that early closing is dropped, the em closing is written when it comes, and
    // the i is closed at the end of the excerpt.
    std::vector<nbk::ChaineN const *> fermeturesAttendues;
    std::size_t i = 0;
    while (i < t.size()) {
        std::u16string_view const reste = t.substr(i);
        if (CommencePar(reste, kDebutCommentaire)) {
            // The search starts after the four characters of the opening mark, so its own dashes
            // cannot be taken for part of the end mark.
            std::size_t const fin = t.find(Vue(kFinCommentaire), i + kLongueurDebutCommentaire);
            if (fin == std::u16string_view::npos)
                break;
            i = fin + kLongueurFinCommentaire;
            continue;
        }
        if (t[i] == u'<') {
            std::size_t const fin = t.find(u'>', i);
            if (fin == std::u16string_view::npos)
                break;
            // The tag is compared whole, brackets included, so an opening i tag with attributes
            // does not match the table and is dropped, while the text after it is kept.
            std::u16string_view const balise = t.substr(i, fin - i + 1);
            i = fin + 1;
            bool traitee = false;
            for (PaireBalises const &paire : kBalisesExtrait) {
                if (balise == Vue(paire.ouverture)) {
                    sortie += balise;
                    fermeturesAttendues.push_back(&paire.fermeture);
                    traitee = true;
                } else if (balise == Vue(paire.fermeture)) {
                    if (!fermeturesAttendues.empty() && fermeturesAttendues.back() == &paire.fermeture) {
                        sortie += balise;
                        fermeturesAttendues.pop_back();
                    }
                    traitee = true;
                }
            }
            if (traitee)
                continue;
            if (balise == Vue(kSautLigne) || balise == Vue(kSautLigneVide))
                sortie += u' ';
            else if (balise == Vue(kFinTitre1))
                (sortie += Vue(kSuiteTitre1)) += u' ';
            else if (balise == Vue(kFinTitre2) || balise == Vue(kFinTitre3) || balise == Vue(kFinTitre4))
                sortie += Vue(kSuiteSousTitre);
            continue;
        }
        // A run of text up to the next tag.
        std::size_t fin = t.find(u'<', i);
        // The character at i is not an opening bracket here, so the run holds at least one
        // character and the loop moves on.
        if (fin == std::u16string_view::npos)
            fin = t.size();
        std::u16string texte(t.substr(i, fin - i));
        i = fin;
        // Only this copy is cleaned, for the test on the rights notice. The run written to the
        // excerpt keeps its blanks, which separate it from the text on the other side of a tag.
        UniChaine nette(texte);
        nette.NettoieBlancs();
        if (CommencePar(nette.Texte(), kDebutDroits))
            continue;
        // Each search starts again from the beginning, so an occurrence formed by joining the two
        // sides of a removed one goes too. The run shrinks each time, so the loop ends.
        for (std::size_t p; (p = texte.find(Vue(kHautDePage))) != std::u16string::npos;)
            texte.erase(p, kHautDePage.Longueur());
        sortie += texte;
    }
    while (!fermeturesAttendues.empty()) {
        sortie += Vue(*fermeturesAttendues.back());
        fermeturesAttendues.pop_back();
    }
    UniChaine extrait(sortie);
    // Blanks are reduced on the joined text, because those brought by line breaks, heading ends
    // and neighbouring runs only meet once the pieces are together.
    extrait.ConsolideBlancs();
    extrait.NettoieBlancs();
    return extrait;
}

// The first test that holds decides. The token is tested before the position is checked, so a
// scheme on the left keeps the mark whatever the position.
bool PonctuationRetenueDansSegment(UniChaine const &texte, int position, UniChaine const &jetonAvant)
{
    std::u16string_view const jeton(jetonAvant.Texte());
    for (nbk::ChaineN const *schema : {&kSchemaFtp, &kSchemaHttp, &kSchemaHttps, &kSchemaMailto})
        if (jeton == Vue(*schema))
            return true;
    std::u16string_view const t(texte.Texte());
    if (position < 0 || static_cast<std::size_t>(position) >= t.size())
        return false;
    std::size_t const espace = t.rfind(u' ', static_cast<std::size_t>(position));
    std::size_t const debutMot = espace == std::u16string_view::npos ? 0 : espace + 1;
    // The view runs to the end of the text, not of the word, which is enough for a prefix test;
    // "http" also covers "https".
    std::u16string_view const mot = t.substr(debutMot);
    if (CommencePar(mot, kSchemaHttp) || CommencePar(mot, kDebutMotWww))
        return true;
    // The guard keeps the subtraction from going below zero. In "tl;dr" the semicolon is at 2, so
    // the comparison starts at 0.
    if (position >= 2) {
        std::u16string_view const abreviation = t.substr(static_cast<std::size_t>(position) - 2);
        if (CommencePar(abreviation, kAbreviationTlDr) || CommencePar(abreviation, kAbreviationTlPl))
            return true;
    }
    return false;
}

namespace {

// Rewrites one element: receives the text, the position and length of the opening
// tag and of the closing tag, replaces the closing and then the opening, and returns
// the change of length.
using Reecriture = std::function<int(UniChaine &, int, int, int, int)>;

// The lambda holds the two pointers, not copies of the texts, so the arguments have to outlive it;
// the literals passed below do.
Reecriture Remplacements(char16_t const *ouverture, char16_t const *fermeture)
{
    return [ouverture, fermeture](UniChaine &texte, int posOuv, int lgOuv, int posFerm, int lgFerm) {
        UniChaine const o(ouverture);
        UniChaine const f(fermeture);
        // The closing lies after the opening, so replacing it first leaves posOuv valid; in the
        // other order posFerm would have shifted.
        texte.Remplace(posFerm, lgFerm, f);
        texte.Remplace(posOuv, lgOuv, o);
        return (o.Longueur() - lgOuv) + (f.Longueur() - lgFerm);
    };
}

// Keyed by element name. A replacement must not itself open an element of this table, since
// ReecritApostille resumes at the start of the replaced text and could rewrite it without end.
std::map<UniChaine, Reecriture> const gReecrituresApostille = {
    {UniChaine(u"proposition"), Remplacements(u"<i>", u"</i>")},
    {UniChaine(u"superbref"), Remplacements(u"", u"")},
};

} // namespace

// Works on a copy, so the original is still there if the rewriting fails halfway. Positions are
// taken afresh from r after each replacement, because its length changes. For a proposition
// element around "mot", the opening is at 0 with length 13 and the closing at 16 with length 14.
UniChaine ReecritApostille(UniChaine const &texte, bool *echec)
{
    UniChaine r(texte);
    std::size_t i = 0;
    bool reussi = true;
    while (reussi) {
        std::size_t const debut = r.Texte().find(u'<', i);
        if (debut == std::u16string::npos)
            break;
        std::size_t const fin = r.Texte().find(u'>', debut);
        if (fin == std::u16string::npos) {
            reussi = false;
            break;
        }
        // The name stops at a blank, a slash or the end of the tag. In a closing tag the slash
        // comes first, so the name is empty, is not in the table and the tag is passed over.
        std::size_t finNom = debut + 1;
        while (finNom < fin && r.Texte()[finNom] != u' ' && r.Texte()[finNom] != u'/')
            ++finNom;
        UniChaine const nom(r.Texte().substr(debut + 1, finNom - debut - 1));
        auto const regle = gReecrituresApostille.find(nom);
        // An element closed within its own tag has no content to rewrite and stays as it is.
        if (regle == gReecrituresApostille.end() || r.Texte()[fin - 1] == u'/') {
            i = fin + 1;
            continue;
        }
        std::u16string const fermeture = u"</" + nom.Texte() + u">";
        // Takes the first closing after the opening. With two nested elements of the same name,
        // the outer takes the inner's closing and the inner the one left; the output stays
        // balanced because both closings are replaced alike.
        std::size_t const posFermeture = r.Texte().find(fermeture, fin + 1);
        if (posFermeture == std::u16string::npos) {
            reussi = false;
            break;
        }
        regle->second(r, static_cast<int>(debut), static_cast<int>(fin - debut + 1), static_cast<int>(posFermeture),
                      static_cast<int>(fermeture.size()));
        // The content is searched again: it may hold further elements.
        i = debut;
    }
    // echec may be null when the caller does not need to know.
    if (echec)
        *echec = !reussi;
    // Starts from the original text, not from r, so a half-rewritten text is not returned.
    if (!reussi) {
        UniChaine nette(texte);
        nette.NettoieHTML();
        return nette;
    }
    return r;
}

} // namespace guides
