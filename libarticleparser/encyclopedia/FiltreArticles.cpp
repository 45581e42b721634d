// Whether an article is one the filter refuses: by the categories it links to
// and the portals it names, unless its title is exempt.
//
// Every article shown passes through here, so the page is read once, as the
// UTF-8 bytes it comes in, by scanners that find what the two expressions of
// the filter describe:
//   heading:        id="firstHeading" [^>]+ > ([^<]+)
//   category link:  href="/wiki/((?:Category|Cat(?:é|%[cC]3%[aA]9)gorie):[^"]+)"
// (the French edition links its categories as "Catégorie:", its "é" plain or
// percent-encoded; both editions' names are looked up under "Category:").

#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "libarticleparser/encyclopedia/ArticleParserInterne.h"

namespace articleparser {
namespace {

bool Contient(ListeCompilee const &liste, std::u16string_view mot)
{
    if (!liste.automate || mot.empty())
        return false;
    try {
        return liste.automate->AuMoinsUneFormePour(nbk::ChaineN(mot));
    } catch (...) {
        return false;
    }
}

UniChaine EnFormeAdresse(std::string_view octets)
{
    QString texte = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
    texte.replace(u' ', u'_');
    return UniChaine(texte).DonneChaineEchappayPourcent(UniChaine(), UniChaine());
}

// The first heading the expression would find: after each id="firstHeading",
// at least one character up to a ">", then at least one character up to a "<"
// or the end.
bool TitreDeLaPage(std::string_view page, std::string_view &titre)
{
    constexpr std::string_view kId = "id=\"firstHeading\"";
    for (std::size_t debut = page.find(kId); debut != std::string_view::npos; debut = page.find(kId, debut + 1)) {
        std::size_t const apres = debut + kId.size();
        std::size_t const chevron = page.find('>', apres);
        if (chevron == std::string_view::npos)
            return false;
        if (chevron == apres || chevron + 1 >= page.size() || page[chevron + 1] == '<')
            continue;
        std::size_t fin = page.find('<', chevron + 1);
        if (fin == std::string_view::npos)
            fin = page.size();
        titre = page.substr(chevron + 1, fin - chevron - 1);
        return true;
    }
    return false;
}

// The name after the namespace word of a category link starting at p (just
// after href="/wiki/), or nothing.
bool NomDeCategorie(std::string_view page, std::size_t p, std::string_view &nom, std::size_t &fin)
{
    auto commence = [&](std::size_t i, std::string_view mot) { return page.substr(i, mot.size()) == mot; };
    auto hex = [&](std::size_t i, char majuscule) {
        return i < page.size() && (page[i] == majuscule || page[i] == majuscule + ('a' - 'A'));
    };
    std::size_t i = p;
    if (commence(i, "Category:")) {
        i += 9;
    } else if (commence(i, "Cat")) {
        i += 3;
        if (commence(i, "\xC3\xA9"))
            i += 2;
        else if (i + 6 <= page.size() && page[i] == '%' && hex(i + 1, 'C') && page[i + 2] == '3' && page[i + 3] == '%' &&
                 hex(i + 4, 'A') && page[i + 5] == '9')
            i += 6;
        else
            return false;
        if (!commence(i, "gorie:"))
            return false;
        i += 6;
    } else {
        return false;
    }
    std::size_t const guillemet = page.find('"', i);
    if (guillemet == std::string_view::npos || guillemet == i)
        return false;
    nom = page.substr(i, guillemet - i);
    fin = guillemet + 1;
    return true;
}

// Case is ignored as the character table lowers letters: for these names,
// the ASCII letters and "é"/"É" (C3 A9 / C3 89), and the hexadecimal digits
// of their percent-encoded form.
unsigned char Minuscule(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool EgalMalgrayCasse(std::string_view texte, std::string_view nom)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < nom.size()) {
        if (i >= texte.size())
            return false;
        auto const a = static_cast<unsigned char>(texte[i]);
        auto const b = static_cast<unsigned char>(nom[j]);
        if (b == 0xC3 && j + 1 < nom.size() && static_cast<unsigned char>(nom[j + 1]) == 0xA9) {
            if (a != 0xC3 || i + 1 >= texte.size())
                return false;
            auto const suivant = static_cast<unsigned char>(texte[i + 1]);
            if (suivant != 0xA9 && suivant != 0x89)
                return false;
            i += 2;
            j += 2;
            continue;
        }
        if (Minuscule(a) != Minuscule(b))
            return false;
        ++i;
        ++j;
    }
    return true;
}

bool NommeUnPortailBloque(std::string_view page)
{
    static constexpr std::string_view kNoms[] = {
        "Portail:Sexualit\xC3\xA9_et_sexologie", "Portail:Pornographie", "Portail:Sexualit%C3%A9_et_sexologie",
        "Portail:Pornographie"};
    // Every name has its colon after the seven letters of "Portail": the page
    // is searched for colons (a memchr), far fewer than its letters.
    constexpr std::size_t kAvantDeuxPoints = 7;
    for (std::size_t deuxPoints = page.find(':', kAvantDeuxPoints); deuxPoints != std::string_view::npos;
         deuxPoints = page.find(':', deuxPoints + 1)) {
        std::string_view const suite = page.substr(deuxPoints - kAvantDeuxPoints);
        for (std::string_view nom : kNoms)
            if (EgalMalgrayCasse(suite, nom))
                return true;
    }
    return false;
}

} // namespace

bool EstArticleBloque(PoigneeArticleParser *, char const *titreAppelant, char const *pageUtf8)
{
    EtatArticleParser const &etat = Etat();
    std::string_view const page(pageUtf8 == nullptr ? "" : pageUtf8, pageUtf8 == nullptr ? 0 : std::strlen(pageUtf8));

    std::string_view titrePage;
    UniChaine const titre = TitreDeLaPage(page, titrePage) ? EnFormeAdresse(titrePage) : LisTexteUtf8(titreAppelant);
    if (Contient(etat.titresExemptes, titre.Texte()))
        return false;

    constexpr std::string_view kLien = "href=\"/wiki/";
    std::u16string cle;
    for (std::size_t p = page.find(kLien); p != std::string_view::npos;) {
        std::string_view nom;
        std::size_t fin = 0;
        if (NomDeCategorie(page, p + kLien.size(), nom, fin)) {
            cle.assign(u"Category:");
            cle.append(QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())).toStdU16String());
            if (Contient(etat.categories, cle))
                return true;
            p = page.find(kLien, fin);
        } else {
            p = page.find(kLien, p + 1);
        }
    }
    return NommeUnPortailBloque(page);
}

} // namespace articleparser
