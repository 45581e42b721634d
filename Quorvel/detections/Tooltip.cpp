/*
 * Turns a detection's explanation from XML into the page a bubble shows, and keeps the bubble's
 * link with the detection row it describes. AfficheXML drives the chain: ComposeContenu applies
 * the XSL sheet, EnXHTML rewrites the resulting HTML as well-formed XHTML, ComposePage sets it
 * into the page template, and AffichePage receives the page with its base folder. A failure on the
 * way yields an empty page instead of an exception. The sheet and folder paths are shared by all
 * bubbles in a cache behind a mutex.
 */
#include "Quorvel/detections/Tooltip.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/engine/EmplacementFichiers.h"

namespace {

// The page, line by line. {1} is the bubble's own style sheet, {2} the script
// block (which ends with its own line feed), {3} the explanation as XHTML.
constexpr std::u16string_view kGabaritPage =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
    u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
    u"<head>\n"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></meta>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"infobulle.css\"></link>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"_variables_infobulle.css\"></link>\n"
    u"<link rel=\"stylesheet\" type=\"text/css\" href=\"{1}\"></link>\n"
    u"<script src=\"infobulle.js\" type=\"text/javascript\"></script>\n"
    u"<script src=\"../dicosquorvel_executerQorvdico.js\" type=\"text/javascript\"></script>\n"
    u"{2}\n"
    u"<script src=\"../jquery-3.7.1.min.js\" type=\"text/javascript\"></script>\n"
    u"</head>\n"
    u"<body ondblclick=\"double_clique()\" onload=\"init_brenmar()\">\n"
    u"{3}\n"
    u"</body>\n"
    u"</html>";

// Addresses relative to the page's folder, written into {2} in this order.
constexpr char16_t const *kScriptsPage[] = {u"../dicosquorvel_selectionneSurClic.js",
                                            u"../dicosquorvel_miseAJourSelection.js", u"../coordonnees.js"};

// {1} to {9} replaced in one pass, so that an argument holding "{3}" stays as
// it is.
std::u16string Remplis(std::u16string_view gabarit, std::u16string_view const *arguments, std::size_t nb)
{
    // An upper bound, since the placeholders themselves are counted too; the appends below then
    // need no reallocation.
    std::size_t taille = gabarit.size();
    for (std::size_t k = 0; k < nb; ++k)
        taille += arguments[k].size();
    std::u16string sortie;
    sortie.reserve(taille);
    std::size_t debut = 0;
    // With the template "a{1}b" and the argument "xy", i stops at 1: "a" and "xy" are appended,
    // debut becomes 4, and the tail gives "axyb".
    for (std::size_t i = gabarit.find(u'{'); i != std::u16string_view::npos; i = gabarit.find(u'{', i + 1)) {
        // The test against '1' comes before the subtraction, which must not go negative. A brace
        // that opens no valid placeholder, such as "{4}" with three arguments, stays as literal
        // text.
        if (i + 2 < gabarit.size() && gabarit[i + 2] == u'}' && gabarit[i + 1] >= u'1' &&
            static_cast<std::size_t>(gabarit[i + 1] - u'1') < nb) {
            sortie.append(gabarit.substr(debut, i - debut));
            sortie.append(arguments[gabarit[i + 1] - u'1']);
            debut = i + 3;
            i += 2;
        }
    }
    sortie.append(gabarit.substr(debut));
    return sortie;
}

// What the tooltip sheet writes, and all the page may carry: blocks, spans,
// the light inline markup and links of the program's scheme. Anything else (an
// element, an attribute, an address) did not come from the sheet's own
// templates and is dropped, its text kept as text.
bool EstElementPermis(std::u16string_view nom)
{
    // Lower case only: LisNom folds names before they are compared here.
    static constexpr std::u16string_view kPermis[] = {u"div", u"span", u"a",  u"br",     u"b",   u"i",
                                                      u"s",   u"em",   u"u",  u"strong", u"sup", u"sub"};
    for (std::u16string_view p : kPermis)
        if (nom == p)
            return true;
    return false;
}

// The characters XML 1.0 admits. Surrogates, most control characters, 0xFFFE and 0xFFFF are
// outside, which lets the reader use 0xFFFF to mean "no character".
bool EstCaractereXML(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Appends a code point as UTF-16. For 0x1F600 the offset is 0xF600: its high bits give 0xD83D, its
// low ten bits 0xDE00.
void AjouteCaractere(std::u16string &sortie, char32_t c)
{
    if (c >= 0x10000) {
        sortie += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        sortie += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        sortie += static_cast<char16_t>(c);
    }
}

// Text escaped for XML content and attribute values.
void AjouteEchappe(std::u16string &sortie, char32_t c)
{
    // Just these four names are written, as XML predefines them. A character XML does not admit is
    // dropped without a trace.
    switch (c) {
    case u'&': sortie += u"&amp;"; break;
    case u'<': sortie += u"&lt;"; break;
    case u'>': sortie += u"&gt;"; break;
    case u'"': sortie += u"&quot;"; break;
    default:
        if (EstCaractereXML(c))
            AjouteCaractere(sortie, c);
    }
}

// The colon belongs to a name, so "xlink:href" is read whole and is not mistaken for "href".
bool EstLettreNom(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':'; }

// Reads the HTML the tooltip sheet writes and writes it back as XHTML, in one
// pass: void elements closed, references decoded and text escaped again,
// only the permitted elements and attributes kept, every element closed.
// Whatever the input holds, the output is well formed.
class LecteurHTML {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit LecteurHTML(std::u16string_view t) : texte(t) {}

    // Good for one call per reader: it consumes the text and gives its output buffer away.
    std::u16string Lis()
    {
        sortie.reserve(texte.size() + texte.size() / 8);
        // Each branch moves i forward by at least one character, which is what ends this loop.
        while (i < texte.size()) {
            char16_t const c = texte[i];
            if (c == u'<')
                LisBalise();
            else if (c == u'&')
                AjouteEchappe(sortie, LisReference());
            else
                AjouteEchappe(sortie, LisCaractere());
        }
        // Elements left open are closed from the innermost outwards: "<div><b>x" gives
        // "<div><b>x</b></div>".
        while (!ouverts.empty()) {
            Ferme(ouverts.back());
            ouverts.pop_back();
        }
        return std::move(sortie);
    }

private:
    // A character of the text; a lone surrogate is not one.
    char32_t LisCaractere()
    {
        char16_t const c = texte[i++];
        // Both halves of a surrogate pair are consumed together; taken singly, each would be
        // dropped as invalid.
        if (c >= 0xD800 && c <= 0xDBFF && i < texte.size() && texte[i] >= 0xDC00 && texte[i] <= 0xDFFF)
            return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (static_cast<char32_t>(texte[i++]) - 0xDC00);
        if (c >= 0xD800 && c <= 0xDFFF)
            return 0xFFFF;
        return c;
    }

    // At "&": the character it stands for; an unknown reference is the "&"
    // itself, the rest read as text.
    char32_t LisReference()
    {
        std::size_t const debut = i + 1;
        std::size_t fin = debut;
        // A name is at most 12 characters long, so a stray "&" never causes a long search for its
        // ";".
        while (fin < texte.size() && fin - debut < 12 && texte[fin] != u';' && (EstLettreNom(texte[fin]) || texte[fin] == u'#'))
            ++fin;
        // Only the "&" is consumed here, so "a & b" comes out as "a &amp; b" and nothing after it
        // is lost.
        if (fin >= texte.size() || texte[fin] != u';') {
            ++i;
            return u'&';
        }
        std::u16string_view const nom = texte.substr(debut, fin - debut);
        char32_t c = 0;
        if (nom == u"amp")
            c = u'&';
        else if (nom == u"lt")
            c = u'<';
        else if (nom == u"gt")
            c = u'>';
        else if (nom == u"quot")
            c = u'"';
        else if (nom == u"apos")
            c = u'\'';
        else if (nom == u"nbsp")
            c = 0xA0;
        else if (nom.size() >= 2 && nom[0] == u'#') {
            // "#x41" is read from index 2 in base 16, "#65" from index 1 in base 10; both give
            // "A". "#x" without digits gives 0xFFFF.
            bool const hexa = nom[1] == u'x' || nom[1] == u'X';
            std::size_t k = hexa ? 2 : 1;
            if (k >= nom.size())
                c = 0xFFFF;
            // Stopping once c passes 0x10FFFF keeps the multiplication within 32 bits, however
            // many digits follow.
            for (; k < nom.size() && c <= 0x10FFFF; ++k) {
                char16_t const h = nom[k];
                int chiffre = -1;
                if (h >= u'0' && h <= u'9')
                    chiffre = h - u'0';
                else if (hexa && h >= u'a' && h <= u'f')
                    chiffre = h - u'a' + 10;
                else if (hexa && h >= u'A' && h <= u'F')
                    chiffre = h - u'A' + 10;
                if (chiffre < 0) {
                    c = 0xFFFF;
                    break;
                }
                c = c * (hexa ? 16 : 10) + static_cast<char32_t>(chiffre);
            }
        } else {
            // A name not handled above, such as "copy", stays visible as written: "&copy;" becomes
            // "&amp;copy;".
            ++i;
            return u'&';
        }
        i = fin + 1;
        return c;
    }

    void SauteBlancs()
    {
        while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'\t' || texte[i] == u'\n' || texte[i] == u'\r'))
            ++i;
    }

    // Reads a tag or attribute name in lower case, so that "<B>" is closed by "</b>". The result
    // is empty, and i unmoved, when no name character is found.
    std::u16string LisNom()
    {
        std::u16string nom;
        while (i < texte.size() && EstLettreNom(texte[i])) {
            char16_t c = texte[i++];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            nom += c;
        }
        return nom;
    }

    // An attribute value, references decoded.
    std::u16string LisValeur()
    {
        std::u16string valeur;
        char16_t guillemet = 0;
        if (i < texte.size() && (texte[i] == u'"' || texte[i] == u'\''))
            guillemet = texte[i++];
        while (i < texte.size()) {
            char16_t const c = texte[i];
            // Inside quotes only the same quote ends the value, so a ">" there does not end the
            // tag.
            if (guillemet != 0 ? c == guillemet : (c == u' ' || c == u'>' || c == u'\t' || c == u'\n'))
                break;
            // The value is held decoded and is escaped again when written; keeping references as
            // they are would escape their "&" twice.
            if (c == u'&')
                AjouteCaractere(valeur, LisReference());
            else
                AjouteCaractere(valeur, LisCaractere());
        }
        if (guillemet != 0 && i < texte.size())
            ++i;
        return valeur;
    }

    // Writes the end tag only; removing the name from ouverts is left to the caller.
    void Ferme(std::u16string const &nom)
    {
        sortie += u"</";
        sortie += nom;
        sortie += u'>';
    }

    // Reads a whole tag before writing any of it, so a cut or refused tag leaves no fragment in
    // the output. On entry i is at "<"; on return it is past what was consumed.
    void LisBalise()
    {
        std::size_t const debut = i;
        ++i;
        if (i < texte.size() && texte[i] == u'!') {
            // A comment or a declaration: nothing of it is shown.
            std::u16string_view const fin = texte.substr(i).substr(0, 3) == u"!--" ? u"-->" : u">";
            // A comment ends at "-->", so the ">" in "<!-- a > b -->" does not cut it short. One
            // that never ends takes the rest of the text with it.
            std::size_t const p = texte.find(fin, i);
            i = p == std::u16string_view::npos ? texte.size() : p + fin.size();
            return;
        }
        // Processing instructions go too, including an XML declaration, which is only allowed at
        // the very start of a document.
        if (i < texte.size() && texte[i] == u'?') {
            std::size_t const p = texte.find(u'>', i);
            i = p == std::u16string_view::npos ? texte.size() : p + 1;
            return;
        }
        bool const fermante = i < texte.size() && texte[i] == u'/';
        if (fermante)
            ++i;
        // The first character must be a letter, though LisNom would take a digit as well: "<3" is
        // text, not a tag.
        bool const lettre = i < texte.size() && ((texte[i] >= u'a' && texte[i] <= u'z') ||
                                                 (texte[i] >= u'A' && texte[i] <= u'Z'));
        std::u16string const nom = lettre ? LisNom() : std::u16string();
        // Going back to just after the "<" also returns a "/" already passed: "</3" comes out as
        // "&lt;/3".
        if (nom.empty()) {
            // Not a tag: the "<" is text.
            i = debut + 1;
            sortie += u"&lt;";
            return;
        }
        // One slot for each attribute kept: a repeated one is written once with its last value,
        // since XML forbids duplicates. The flags tell an empty class from an absent one.
        std::u16string classe, lien;
        bool avecClasse = false, avecLien = false, vide = false;
        for (;;) {
            SauteBlancs();
            if (i >= texte.size())
                return; // a cut tag is dropped
            if (texte[i] == u'>') {
                ++i;
                break;
            }
            // A "/" met between attributes marks the element as empty; the one of an end tag was
            // passed earlier.
            if (texte[i] == u'/') {
                vide = true;
                ++i;
                continue;
            }
            std::u16string const attribut = LisNom();
            // A stray character, such as a lone quote, is skipped; without this step the loop
            // would stay on it for ever.
            if (attribut.empty()) {
                ++i;
                continue;
            }
            SauteBlancs();
            std::u16string valeur;
            // An attribute without "=" keeps an empty value.
            if (i < texte.size() && texte[i] == u'=') {
                ++i;
                SauteBlancs();
                valeur = LisValeur();
            }
            // The value is already decoded here, so the scheme test below sees the real
            // characters, not references standing for them.
            if (attribut == u"class") {
                classe = std::move(valeur);
                avecClasse = true;
            } else if (attribut == u"href" && nom == u"a" && valeur.compare(0, 9, u"qorvdico:") == 0) {
                // Links only in the program's own scheme, which the page's
                // script hands to the program.
                lien = std::move(valeur);
                avecLien = true;
            }
        }
        // Tested only now, with i past the ">", so the attributes of a refused element do not turn
        // into text. Its end tag is refused by the same test.
        if (!EstElementPermis(nom))
            return;
        if (fermante) {
            // Closes up to its own element; an end tag of nothing open is dropped.
            auto const ouvert = std::find(ouverts.rbegin(), ouverts.rend(), nom);
            if (ouvert == ouverts.rend())
                return;
            // The name is known to be in the stack, so this loop cannot empty it. "<b><i>x</b>y"
            // gives "<b><i>x</i></b>y", and a later "</i>" finds nothing open.
            while (ouverts.back() != nom) {
                Ferme(ouverts.back());
                ouverts.pop_back();
            }
            Ferme(nom);
            ouverts.pop_back();
            return;
        }
        sortie += u'<';
        sortie += nom;
        auto const ajouteAttribut = [this](std::u16string_view n, std::u16string const &v) {
            sortie += u' ';
            sortie += n;
            sortie += u"=\"";
            for (std::size_t k = 0; k < v.size(); ++k) {
                char32_t c = v[k];
                // Pairs are joined again because AjouteEchappe takes whole code points and would
                // drop both halves. A lone half is left out.
                if (c >= 0xD800 && c <= 0xDBFF && k + 1 < v.size() && v[k + 1] >= 0xDC00 && v[k + 1] <= 0xDFFF)
                    c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(v[++k]) - 0xDC00);
                else if (c >= 0xD800 && c <= 0xDFFF)
                    continue;
                AjouteEchappe(sortie, c);
            }
            sortie += u'"';
        };
        if (avecClasse)
            ajouteAttribut(u"class", classe);
        if (avecLien)
            ajouteAttribut(u"href", lien);
        // Never pushed on ouverts, since it holds no content; a "</br>" therefore matches nothing
        // and is dropped.
        if (nom == u"br") {
            sortie += u" />";
            return;
        }
        if (vide) {
            // Written as start and end tags: an HTML reader takes "<span/>" for
            // a start tag.
            sortie += u"></";
            sortie += nom;
            sortie += u'>';
            return;
        }
        sortie += u'>';
        // From here the element counts as open, until its end tag, that of an enclosing element,
        // or the end of the text closes it.
        ouverts.push_back(nom);
    }

    // Read position i never moves back before the "<" or "&" being read.
    std::u16string_view texte;
    std::size_t i = 0;
    std::u16string sortie;
    // Permitted elements written but not yet closed, innermost last.
    std::vector<std::u16string> ouverts;
};

// The sheet and the bubble's folder, found again only when the display folder
// changes: a bubble shows a page at every step through the detections.
struct CheminsPage {
    // The XSL sheet that turns the explanation's XML into HTML.
    UniChemin feuille;
    // The folder handed over with the page, whose style sheets and scripts have relative
    // addresses.
    UniChemin base;
};

CheminsPage DonneCheminsPage()
{
    // The cache is shared by all callers, so it is read and written under this lock alone.
    static std::mutex verrou;
    static UniChemin dossier;
    static CheminsPage chemins;
    static bool calcules = false;
    UniChemin const courant = EmplacementFichiers::RepAffichageDictionnaires();
    std::lock_guard<std::mutex> garde(verrou);
    if (!calcules || courant != dossier) {
        // The folder and the flag are set after both lookups: if one throws, the next call tries
        // again.
        chemins.feuille = XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle();
        chemins.base = XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle();
        dossier = courant;
        calcules = true;
    }
    // Returns a copy, made while the lock is still held.
    return chemins;
}

} // namespace

// The owner is compared first because the row may have passed to another bubble, whose link must
// stay.
Tooltip::~Tooltip()
{
    // The row outlives the bubble: it must not point at it any more.
    if (element != nullptr && element->DonneProprietaire() == this)
        element->MetsProprietaire(nullptr);
}

// Points the bubble at another target and resets its display flags; the state and masquee are not
// touched. The bubble does not own the row, and a null one is accepted.
void Tooltip::MetsCible(int nouveauDebut, int nouvelleFin, Affichage *nouvelAffichage, Souligne *nouveauSouligne,
                        ElementLDD *nouvelElement, int nouveauJeton, bool indicateur)
{
    noJeton = nouveauJeton;
    indicateurCible = indicateur;
    souligne = nouveauSouligne;
    debut = nouveauDebut;
    fin = nouvelleFin;
    affichage = nouvelAffichage;
    drapeau1 = false;
    affichageDirect = false;
    drapeau2 = false;
    drapeau3 = false;
    // The old row is released before the new one is taken. When both are the same row, the reverse
    // order would leave it without an owner.
    if (element != nullptr)
        element->MetsProprietaire(nullptr);
    element = nouvelElement;
    if (element != nullptr)
        element->MetsProprietaire(this);
}

// Closing also lifts the masking, so it does not carry over to the next opening.
void Tooltip::MetsEtat(int nouvelEtat)
{
    etat = nouvelEtat;
    if (etat == kFermee)
        masquee = false;
}

// Inserts the content unescaped, so it must already be well-formed XHTML, as EnXHTML returns it.
UniChaine Tooltip::ComposePage(UniChaine const &contenu)
{
    std::u16string scripts;
    for (char16_t const *nom : kScriptsPage) {
        scripts += u"<script src=\"";
        scripts += nom;
        scripts += u"\" type=\"text/javascript\"></script>\n";
    }
    // In the order of {1}, {2} and {3}. These are views: scripts and contenu must live until
    // Remplis returns.
    std::u16string_view const arguments[] = {u"infobulle_qt.css", scripts, contenu.Texte()};
    return UniChaine(Remplis(kGabaritPage, arguments, 3));
}

UniChaine Tooltip::EnXHTML(UniChaine const &html) { return UniChaine(LecteurHTML(html.Texte()).Lis()); }

// An empty result stands for every failure: no XML, no sheet, an empty transformation or an
// exception. AfficheXML needs no other signal.
UniChaine Tooltip::ComposeContenu(UniChaine const &xml)
{
    try {
        if (xml.EstVide())
            return UniChaine();
        UniChemin const feuille = DonneCheminsPage().feuille;
        if (feuille.EstVide())
            return UniChaine();
        UniChaine const html = RoutinesGenerales::AppliqueTransformationXSL_Fichier(xml, feuille, {});
        if (html.EstVide())
            return UniChaine();
        return EnXHTML(html);
    } catch (...) {
        // Whatever went wrong, the bubble shows an empty page, not an alert.
        return UniChaine();
    }
}

// Always ends in AffichePage, even with nothing to show, so an earlier explanation is not left
// standing for want of a call.
void Tooltip::AfficheXML(UniChaine const &xml)
{
    UniChaine page;
    try {
        UniChaine const contenu = ComposeContenu(xml);
        // Without content the page stays wholly empty; the template is not filled around nothing.
        if (!contenu.EstVide()) {
            page = ComposePage(contenu);
            affichageDirect = false;
        }
    } catch (...) {
        // Drops whatever page was already composed.
        page = UniChaine();
    }
    UniChemin base;
    // A separate attempt: if the folder cannot be found, the page is still shown, with an empty
    // base.
    try {
        base = DonneCheminsPage().base;
    } catch (...) {
    }
    AffichePage(page, base);
}
