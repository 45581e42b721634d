// Which encyclopedia page an address designates, in which edition, and the
// title it names.

#include <string>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"

namespace articleparser {
namespace {

// The values index MotsAdresses::editions and are the bounds of the loop in TesteSelonDrapeaux, so
// they must stay 0 and 1.
enum Langue { kFrancais = 0, kAnglais = 1 };

// The four kinds of address of an edition. Each is one expression that must
// match the whole address, ignoring case:
//   scheme      (?:https|wikipedia)://
//   edition     <host of the edition>(?:/wiki/|/w/index\.php\?title=)
//   mirror      <maker's site>/wikipedia/
//   title char  [^#:\n]
//   file        scheme edition <file namespace>([\s\S]+)
//   article     scheme (?:edition(?:<portal namespace>|<search page>)?|mirror)(title char+)
//   anchor      the same, then (title char*)#title char+
//   search      scheme edition <search page> title char+
// Every address the view links to is tested, so they are matched by hand
// rather than by the expression engine; the group kept is the first.
enum Genre { kFichier, kArticle, kAncre, kRecherche };

struct MotsEdition {
    std::u16string hote;
    std::u16string fichier;
    std::u16string portail;
    std::u16string recherche; // without its "/" or "&search="
};

// The mirror belongs to neither edition: an article address on it matches whichever language is
// asked for, so EstUrlFrancaise and EstUrlAnglaise both accept it.
struct MotsAdresses {
    MotsEdition editions[2];
    std::u16string miroir; // the maker's site, then "/wikipedia/"
};

MotsAdresses const &Mots()
{
    // Built once, at the first match. Hosts given to MetsHotesPourEssais after that do not reach
    // Correspond, although PrefixeInterne and PrefixeArticle, which call Hotes() each time, do see
    // them; test hosts must therefore be set before any address is tested.
    static MotsAdresses const mots = [] {
        HotesEncyclopedie const &hotes = Hotes();
        MotsAdresses m;
        m.editions[kFrancais] = {std::u16string(hotes.francais.Texte()), u"Fichier:", u"Portail:",
                                 u"Sp\u00E9cial:Recherche"};
        m.editions[kAnglais] = {std::u16string(hotes.anglais.Texte()), u"File:", u"Portal:", u"Special:Search"};
        m.miroir = std::u16string(hotes.siteEditeur.Texte()) + u"/wikipedia/";
        return m;
    }();
    return mots;
}

// ASCII is folded without a table, as it makes up nearly all of an address. Other characters use
// Qt's folding of one unit to one unit, so "É" equals "é" and Mange can compare texts position by
// position.
char16_t Plie(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}

// The text at i starts with the word, ignoring case; i moves past it.
bool Mange(std::u16string_view texte, std::size_t &i, std::u16string_view mot)
{
    // Expects i to be at most the size of the text, or the unsigned subtraction would wrap. On
    // failure i keeps its value, which lets callers try one word after another from the same
    // place.
    if (texte.size() - i < mot.size())
        return false;
    for (std::size_t k = 0; k < mot.size(); ++k)
        if (Plie(texte[i + k]) != Plie(mot[k]))
            return false;
    i += mot.size();
    return true;
}

// Refusing ":" keeps pages of other namespaces from passing as articles; the portal and search
// words are consumed before this test applies.
bool EstCarTitre(char16_t c)
{
    return c != u'#' && c != u':' && c != u'\n';
}

// From i to the end: title chars+ (kArticle), or title chars*, "#", title
// chars+ (kAncre). The group is what comes before the end or the "#".
bool FinTitre(std::u16string_view texte, std::size_t i, Genre genre, std::u16string_view *groupe)
{
    // For kAncre, "Paris#Histoire" read from 0 stops at j = 5, on the "#"; k then runs from 6 to
    // 14, the end, and the group is "Paris". The title may be empty there, as in "#Histoire", but
    // the anchor may not.
    std::size_t j = i;
    while (j < texte.size() && EstCarTitre(texte[j]))
        ++j;
    if (genre == kArticle || genre == kRecherche) {
        if (j != texte.size() || j == i)
            return false;
    } else {
        if (j >= texte.size() || texte[j] != u'#')
            return false;
        std::size_t k = j + 1;
        while (k < texte.size() && EstCarTitre(texte[k]))
            ++k;
        if (k != texte.size() || k == j + 1)
            return false;
    }
    if (groupe != nullptr)
        *groupe = texte.substr(i, j - i);
    return true;
}

bool Edition(std::u16string_view texte, std::size_t &i, MotsEdition const &e)
{
    // Works on a copy so that i moves only when both the host and the path match.
    std::size_t j = i;
    if (!Mange(texte, j, e.hote))
        return false;
    if (!Mange(texte, j, u"/wiki/") && !Mange(texte, j, u"/w/index.php?title="))
        return false;
    i = j;
    return true;
}

bool PageRecherche(std::u16string_view texte, std::size_t &i, MotsEdition const &e)
{
    std::size_t j = i;
    // The page's name alone is not a search: one of the two separators must follow, and FinTitre
    // then requires at least one character of terms.
    if (!Mange(texte, j, e.recherche))
        return false;
    if (!Mange(texte, j, u"/") && !Mange(texte, j, u"&search="))
        return false;
    i = j;
    return true;
}

bool Correspond(Genre genre, int langue, std::u16string_view texte, std::u16string_view *groupe = nullptr)
{
    MotsAdresses const &m = Mots();
    MotsEdition const &e = m.editions[langue];
    std::size_t debut = 0;
    if (!Mange(texte, debut, u"https://") && !Mange(texte, debut, u"wikipedia://"))
        return false;
    switch (genre) {
    case kFichier: {
        std::size_t i = debut;
        // Whatever follows the namespace is accepted, "#" and ":" included, provided there is
        // something.
        if (!Edition(texte, i, e) || !Mange(texte, i, e.fichier) || i == texte.size())
            return false;
        if (groupe != nullptr)
            *groupe = texte.substr(i);
        return true;
    }
    case kRecherche: {
        std::size_t i = debut;
        return Edition(texte, i, e) && PageRecherche(texte, i, e) && FinTitre(texte, i, kRecherche, groupe);
    }
    case kArticle:
    case kAncre: {
        std::size_t i = debut;
        if (Edition(texte, i, e)) {
            // The special page is tried on a copy, leaving i just after the edition for the plain
            // title. A search address such as ".../wiki/Special:Search/Paris" thus counts as an
            // article too; a caller that must tell them apart needs EstUrlRecherche.
            std::size_t j = i;
            if (Mange(texte, j, e.portail) || PageRecherche(texte, j, e)) {
                if (FinTitre(texte, j, genre, groupe))
                    return true;
            }
            if (FinTitre(texte, i, genre, groupe))
                return true;
        }
        std::size_t j = debut;
        return Mange(texte, j, m.miroir) && FinTitre(texte, j, genre, groupe);
    }
    }
    return false;
}

// Without a "%" there is nothing to decode.
UniChaine Decode(UniChaine const &adresse)
{
    if (adresse.Texte().find(u'%') == std::u16string::npos)
        return adresse;
    return adresse.DonneChaineDesechappeePourcent();
}

bool Drapeau(int langue)
{
    return langue == kFrancais ? Etat().francaisActif : Etat().anglaisActif;
}

bool TesteSelonDrapeaux(Genre genre, UniChaine const &adresse)
{
    // With both languages off no address matches, and the decoding is spared.
    if (!Etat().francaisActif && !Etat().anglaisActif)
        return false;
    UniChaine const texte = Decode(adresse);
    for (int l = 0; l < 2; ++l)
        if (Drapeau(l) && Correspond(genre, l, texte.Texte()))
            return true;
    return false;
}

// Ignores the active flags, unlike TesteSelonDrapeaux: an address has its language even when that
// edition is switched off.
bool EstUrlDeLangue(int langue, UniChaine const &adresse)
{
    UniChaine const decodee = Decode(adresse);
    std::u16string_view const texte(decodee.Texte());
    return Correspond(kArticle, langue, texte) || Correspond(kAncre, langue, texte) ||
           Correspond(kFichier, langue, texte) || Correspond(kRecherche, langue, texte);
}

UniChaine PrefixeInterne(int numero)
{
    HotesEncyclopedie const &hotes = Hotes();
    return UniChaine(numero == 0 ? u"wikipedia://" : u"https://") + hotes.motHoteInterne + UniChaine(u"/");
}

UniChaine PrefixeArticle(int langue)
{
    HotesEncyclopedie const &hotes = Hotes();
    return UniChaine(u"https://") + (langue == kFrancais ? hotes.francais : hotes.anglais) + UniChaine(u"/wiki/");
}

} // namespace

// Puts a backslash before each special character, so "fr.example.org" becomes "fr\.example\.org"
// and its dots match only dots.
nbk::ChaineN EchappeHotePourMotif(UniChaine const &hote)
{
    std::u16string echappe;
    for (char16_t const c : hote.Texte()) {
        if (std::u16string_view(u"\\^$.|?*+()[]{}/#-").find(c) != std::u16string_view::npos)
            echappe += u'\\';
        echappe += c;
    }
    return nbk::ChaineN(echappe);
}

void MetsLangueFrancaiseActive(PoigneeArticleParser *, bool actif)
{
    Etat().francaisActif = actif;
}

void MetsLangueAnglaiseActive(PoigneeArticleParser *, bool actif)
{
    Etat().anglaisActif = actif;
}

bool EstUrlFichier(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(kFichier, adresse);
}

bool EstUrlArticle(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(kArticle, adresse);
}

bool EstUrlArticleAvecAncre(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(kAncre, adresse);
}

bool EstUrlRecherche(PoigneeArticleParser *, UniChaine const &adresse)
{
    return TesteSelonDrapeaux(kRecherche, adresse);
}

bool EstUrlFrancaise(PoigneeArticleParser *, UniChaine const &adresse)
{
    return EstUrlDeLangue(kFrancais, adresse);
}

bool EstUrlAnglaise(PoigneeArticleParser *, UniChaine const &adresse)
{
    return EstUrlDeLangue(kAnglais, adresse);
}

bool EstUrlInterne(PoigneeArticleParser *, UniChaine const &adresse)
{
    return adresse.CommencePar(PrefixeInterne(0)) || adresse.CommencePar(PrefixeInterne(1));
}

// Reads the first "search=" up to the next "&" or the end: "search=tour+eiffel&go=1" gives "tour
// eiffel". The "/" form of a search has no such key and gives an empty text. Percent escapes are
// left in place, so a real plus written "%2B" is not taken for a space.
UniChaine DonneTermesRecherche(UniChaine const &adresse)
{
    std::u16string_view const texte(adresse.Texte());
    std::size_t const cle = texte.find(u"search=");
    if (cle == std::u16string_view::npos)
        return {};
    std::size_t const debut = cle + 7;
    std::size_t fin = texte.find(u'&', debut);
    if (fin == std::u16string_view::npos)
        fin = texte.size();
    std::u16string termes(texte.substr(debut, fin - debut));
    for (char16_t &c : termes)
        if (c == u'+')
            c = u' ';
    return UniChaine(termes);
}

UniChaine DonneTitrePourUrl(PoigneeArticleParser *poignee, UniChaine const &adresse)
{
    // The title is read off the address as passed: not decoded first.
    std::u16string_view const texte(adresse.Texte());
    std::u16string_view groupe;
    UniChaine titre;
    UniChaine prefixe;
    // The group starts after the namespace, so "File:Tour_Eiffel.jpg" ends up as "Tour
    // Eiffel.jpg".
    if ((Etat().francaisActif && Correspond(kFichier, kFrancais, texte, &groupe)) ||
        (Etat().anglaisActif && Correspond(kFichier, kAnglais, texte, &groupe))) {
        titre = UniChaine(groupe);
    } else {
        // Here either a prefix to cut off is chosen, or the search terms are taken directly and
        // prefixe stays empty, which skips the cut below.
        if (adresse.CommencePar(PrefixeInterne(0)))
            prefixe = PrefixeInterne(0);
        else if (adresse.CommencePar(PrefixeInterne(1)))
            prefixe = PrefixeInterne(1);
        else if ((Etat().francaisActif && Correspond(kRecherche, kFrancais, texte)) ||
                 (Etat().anglaisActif && Correspond(kRecherche, kAnglais, texte)))
            titre = DonneTermesRecherche(adresse);
        else
            prefixe = PrefixeArticle(EstUrlFrancaise(poignee, adresse) ? kFrancais : kAnglais);
    }
    // An address no longer than its prefix names nothing; the test also keeps substr within range.
    if (!prefixe.EstVide() && prefixe.Longueur() < adresse.Longueur())
        titre = UniChaine(std::u16string_view(adresse.Texte()).substr(static_cast<std::size_t>(prefixe.Longueur())));
    if (titre.EstVide())
        return {};
    std::u16string_view vue(titre.Texte());
    // The anchor is cut before decoding, so an escaped "#" stays in the title: "C%23#Histoire" is
    // cut to "C%23", then decoded to "C#". Underscores are replaced last and so include those that
    // were escaped.
    std::size_t const diese = vue.find(u'#');
    UniChaine coupe(vue.substr(0, diese == std::u16string_view::npos ? vue.size() : diese));
    std::u16string resultat(coupe.DonneChaineDesechappeePourcent().Texte());
    for (char16_t &c : resultat)
        if (c == u'_')
            c = u' ';
    return UniChaine(resultat);
}

} // namespace articleparser
