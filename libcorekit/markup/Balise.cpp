/*
 * Cuts the text of one tag into tokens, reads a kind, a name and attributes from them, and writes
 * a tag back as markup. ConstruitBalise drives the reading: ConstruitCorpsInstance takes the token
 * list of SepareEnJeton and fills monType, monNom and mesAttributs, which the queries and
 * GenereXML then read. Values are kept as written, references included, so GenereXML has to tell a
 * reference from a bare ampersand. Nothing here compares one tag with another: pairing start and
 * end tags is left to the caller.
 */
#include "libcorekit/markup/Balise.h"

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

Element::~Element() = default;
Texte::~Texte() = default;
Commentaire::~Commentaire() = default;
Balise::~Balise() = default;
Declaration::~Declaration() = default;

namespace {

bool EstGuillemet(char16_t c)
{
    return c == u'"' || c == u'\'';
}

// Whether the "&" at position i starts a reference that XML reads as written:
// one of the five predefined entities, or a character reference to a character
// XML allows. Any other "&" is escaped, so the markup written stays well formed.
bool CommenceReference(std::u16string_view v, std::size_t i)
{
    // The body between "&" and ";" is held to 11 characters. The longest reference without leading
    // zeros, "&#x10FFFF;", has a body of 8, so a few leading zeros still pass.
    std::size_t const fin = v.find(u';', i + 1);
    if (fin == std::u16string_view::npos || fin - i > 12)
        return false;
    std::u16string_view const corps = v.substr(i + 1, fin - i - 1);
    if (corps == u"amp" || corps == u"lt" || corps == u"gt" || corps == u"quot" || corps == u"apos")
        return true;
    if (corps.size() < 2 || corps[0] != u'#')
        return false;
    // Only a lower-case "x" marks hexadecimal, as in XML: "#X41" fails on its "X" in the loop, and
    // "#x" without a digit is refused before it.
    bool const hexa = corps[1] == u'x';
    std::size_t j = hexa ? 2 : 1;
    if (j == corps.size())
        return false;
    uint32_t code = 0;
    for (; j < corps.size(); ++j) {
        char16_t const c = corps[j];
        uint32_t chiffre;
        if (c >= u'0' && c <= u'9')
            chiffre = c - u'0';
        else if (hexa && c >= u'a' && c <= u'f')
            chiffre = c - u'a' + 10;
        else if (hexa && c >= u'A' && c <= u'F')
            chiffre = c - u'A' + 10;
        else
            return false;
        code = code * (hexa ? 16 : 10) + chiffre;
        // Testing after each digit also prevents overflow: code is at most 0x10FFFF before a step,
        // and 16 times that plus 15 is 0x10FFFFF, well inside 32 bits.
        if (code > 0x10FFFF)
            return false;
    }
    // The characters of XML 1.0: surrogates, 0xFFFE, 0xFFFF and the controls other than tab, line
    // feed and carriage return are left out, so "&#0;" and "&#xD800;" get their "&" escaped.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
}

} // namespace

std::shared_ptr<Balise> Balise::ConstruitBalise(ChaineN const &texte)
{
    // The constructor is protected and out of reach of std::make_shared, hence the plain new. The
    // pointer owns the tag before the body is read, so the tag is freed if ConstruitCorpsInstance
    // throws.
    std::shared_ptr<Balise> balise(new Balise(texte));
    balise->ConstruitCorpsInstance(texte);
    return balise;
}

bool Balise::EstBaliseSansFin() const
{
    // A name read by ConstruitCorpsInstance is already in lower case, so BR matches too.
    std::u16string_view const nom = monNom.Prete();
    return nom == u"br" || nom == u"link" || nom == u"meta";
}

Balise::ListeChaines Balise::SepareEnJeton(ChaineN const &texte)
{
    ListeChaines jetons;
    std::u16string_view const v = texte.Prete();
    std::size_t const n = v.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && UniCaractere::EstBlanc(v[i]))
            ++i;
        if (i == n) {
            // Blanks that end the text add an empty token, which ConstruitCorpsInstance counts and
            // reads like the others.
            jetons.Ajoute(ChaineN());
            break;
        }
        char16_t const c = v[i];
        // A slash stands alone only as the second or the second-to-last character; elsewhere it
        // belongs to a word. In "<a b=x/y/>" the value is x/y and the last slash is a token.
        if (c == u'<' || c == u'=' || c == u'>' || (c == u'/' && (i == 1 || i + 2 == n))) {
            jetons.Ajoute(ChaineN(c));
            ++i;
        } else if (EstGuillemet(c)) {
            std::size_t const fin = v.find(c, i + 1);
            if (fin != std::u16string_view::npos) {
                // The quotes stay on the token, so that a quoted ">" or "=" is not taken for the
                // sign itself.
                jetons.Ajoute(ChaineN(v.substr(i, fin - i + 1)));
                i = fin + 1;
            } else {
                // Unclosed: up to, not including, the last character, which is
                // not read again.
                jetons.Ajoute(i + 1 < n ? ChaineN(v.substr(i, n - 1 - i)) : ChaineN());
                i = n;
            }
        } else {
            std::size_t j = i;
            while (j < n) {
                char16_t const d = v[j];
                if (UniCaractere::EstBlanc(d) || EstGuillemet(d) || d == u'<' || d == u'=' || d == u'>' ||
                    (d == u'/' && j + 2 == n))
                    break;
                ++j;
            }
            jetons.Ajoute(ChaineN(v.substr(i, j - i)));
            i = j;
        }
    }
    return jetons;
}

void Balise::ConstruitCorpsInstance(ChaineN const &texte)
{
    ListeChaines const jetons = SepareEnJeton(texte);
    uint64_t const nb = jetons.Taille();
    monType = Ouvrante;
    if (nb < 2)
        exceptions::LanceIndexHorsBorne(1, 0, nb - 1);
    // Index of the name token: 1, or 2 after the slash of an end tag. The text "</" has two tokens
    // and no name, so the second check throws.
    uint64_t k = 1;
    if (jetons[1].Prete() == u"/") {
        monType = Fermante;
        k = 2;
    }
    if (k >= nb)
        exceptions::LanceIndexHorsBorne(k, 0, nb - 1);
    monNom = jetons[k].Minusculise();

    ChaineN nomEnAttente;
    bool valeurAttendue = false;
    for (uint64_t i = k + 1; i < nb; ++i) {
        ChaineN const &t = jetons[i];
        std::u16string_view const v = t.Prete();
        if (v == u"/") {
            // The slash counts only just before the final ">". "<a / >" is thus read as an empty
            // element, while the slash in "<a / b>" is ignored.
            if (i + 2 == nb && jetons[nb - 1].Prete() == u">")
                monType = OuvranteFermante;
        } else if (v == u">") {
        } else if (v == u"=") {
            valeurAttendue = true;
        } else if (valeurAttendue) {
            // Removes the surrounding quotes. A lone quote, shorter than a pair, is kept as it is.
            if (v.size() >= 2 && EstGuillemet(v.back()))
                AjoutAttribut(nomEnAttente, ChaineN(v.substr(1, v.size() - 2)));
            else
                AjoutAttribut(nomEnAttente, t);
            nomEnAttente = ChaineN();
            valeurAttendue = false;
        } else {
            // Two names in a row: the first had no "=", so it is stored with an empty value before
            // the second takes its place.
            if (!nomEnAttente.EstVide())
                AjoutAttribut(nomEnAttente);
            nomEnAttente = t;
        }
    }
    // A name still pending has no value: dropped (this keeps the "?" that ends a
    // declaration out of its attributes).
}

void Balise::AjoutAttribut(ChaineN const &nom, ChaineN const &valeur)
{
    mesAttributs.InsereOuRemplace(nom, valeur);
}

void Balise::AjoutAttribut(ChaineN const &nom)
{
    mesAttributs.InsereOuRemplace(nom, ChaineN());
}

Balise::ListeChaines Balise::DonneMesAttributs() const
{
    ListeChaines noms;
    for (auto const &attribut : mesAttributs)
        noms.Ajoute(attribut.first);
    return noms;
}

ChaineN const &Balise::PreteValeurAttribut(ChaineN const &nom) const
{
    // The reference points into the table or to the shared empty string, so it must not outlive a
    // change to the attributes. An empty result does not tell a missing attribute from one without
    // a value; ContientAttribut does.
    ChaineN const *valeur = mesAttributs.DonneValeur(nom);
    return valeur ? *valeur : kChaineNNulle;
}

bool Balise::ContientAttribut(ChaineN const &nom) const
{
    return mesAttributs.Contient(nom);
}

bool Balise::ContientValeur(ChaineN const &valeur) const
{
    for (auto const &attribut : mesAttributs)
        if (attribut.second == valeur)
            return true;
    return false;
}

ChaineN Balise::GenereXML() const
{
    std::u16string xml(u"<");
    if (monType == Fermante)
        xml += u'/';
    xml += monNom.Prete();
    for (auto const &attribut : mesAttributs) {
        xml += u' ';
        xml += attribut.first.Prete();
        std::u16string_view const valeur = attribut.second.Prete();
        if (valeur.empty())
            continue;
        xml += u"=\"";
        for (std::size_t i = 0; i < valeur.size(); ++i) {
            char16_t const c = valeur[i];
            // Values are always written between double quotes, so a single quote can stay. For
            // example, the value a&b &lt; is written a&amp;b &lt; because only its first "&"
            // starts no reference.
            if (c == u'"')
                xml += u"&#34;";
            else if (c == u'<')
                xml += u"&lt;";
            else if (c == u'&' && !CommenceReference(valeur, i))
                xml += u"&amp;";
            else
                xml += c;
        }
        xml += u'"';
    }
    if (monType == OuvranteFermante)
        xml += u'/';
    xml += u'>';
    return ChaineN(std::u16string_view(xml));
}

} // namespace nbk
