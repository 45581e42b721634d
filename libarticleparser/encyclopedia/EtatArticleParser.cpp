/*
 * Holds the one state that every table shares, prepares it, and fills the table through which
 * callers reach the library. CreeArticleParser runs PrepareEtat before it sets the slots, so the
 * word lists and the head block are loaded before a caller can use them. The remaining functions
 * carry texts across that table: incoming bytes become UniChaine, and outgoing ones become new[]
 * arrays that the receiver must release.
 */
#include <cstring>
#include <exception>


#include "libarticleparser/ExportArticleparser.h"
#include "libarticleparser/encyclopedia/ArticleParserInterne.h"

namespace articleparser {

// Built at the first call and kept until the program ends. Language flags and complements set
// through one table therefore act on all of them.
EtatArticleParser &Etat()
{
    static EtatArticleParser etat;
    return etat;
}

namespace {
// Null means the installation's hosts are in use.
std::unique_ptr<HotesEncyclopedie> hotesEssais;
}

HotesEncyclopedie const &Hotes()
{
    return hotesEssais ? *hotesEssais : LisHotesEncyclopedie();
}

// Keeps a copy, so the caller's object may go away. References obtained earlier from Hotes() to
// the previous test hosts become invalid.
void MetsHotesPourEssais(HotesEncyclopedie const *hotes)
{
    hotesEssais = hotes ? std::make_unique<HotesEncyclopedie>(*hotes) : nullptr;
}

// The automaton receives a bare pointer to the buffer, so both travel together in ListeCompilee,
// where tampon is declared first and thus destroyed last. Moving the structure leaves the buffer
// at the same address.
ListeCompilee OuvreListe(char const *octets, std::size_t taille)
{
    ListeCompilee liste;
    if (octets == nullptr || taille == 0)
        return liste;
    // The bytes are constant data of the library: the buffer only lends them.
    liste.tampon = std::make_unique<nbk::TamponMemoire>(const_cast<char *>(octets), taille, false);
    try {
        // A constructor that throws leaves the list without an automaton, which the filter treats
        // as a list containing nothing.
        liste.automate = std::make_unique<nbk::AutomateAcycliqueMin>(liste.tampon.get(), 0);
    } catch (...) {
        liste.automate.reset();
    }
    return liste;
}

void PrepareEtat()
{
    EtatArticleParser &etat = Etat();
    // One open list is enough to count as prepared, so later creations keep the complements
    // already set. If neither opened, the next creation loads everything again.
    if (etat.categories.automate || etat.titresExemptes.automate)
        return;
    etat.categories = OuvreListe(OctetsCategoriesBloquees(), TailleCategoriesBloquees());
    etat.titresExemptes = OuvreListe(OctetsTitresExemptes(), TailleTitresExemptes());
    ChargeStylesEtScripts();
}

UniChaine LisTexteUtf8(char const *texte)
{
    if (texte == nullptr)
        return {};
    return UniChaine(QString::fromUtf8(texte, static_cast<qsizetype>(std::strlen(texte))));
}

// Copies by size, not up to a NUL, and adds the final one; release with delete[].
char *NouveauTexteUtf8(QByteArray const &octets)
{
    auto *texte = new char[static_cast<std::size_t>(octets.size()) + 1];
    std::memcpy(texte, octets.constData(), static_cast<std::size_t>(octets.size()));
    texte[octets.size()] = '\0';
    return texte;
}

char *NouveauTexteUtf8(UniChaine const &texte)
{
    // Qt writes a lone surrogate as U+FFFD, so the result is always well formed.
    return NouveauTexteUtf8(QString(texte).toUtf8());
}

bool EstUtf8Valide(char const *octets, std::size_t taille)
{
    auto const *o = reinterpret_cast<unsigned char const *>(octets);
    std::size_t i = 0;
    while (i < taille) {
        // ASCII runs eight bytes at a time: most of a page.
        while (i + 8 <= taille) {
            uint64_t mot;
            std::memcpy(&mot, o + i, 8);
            // The mask keeps the high bit of each byte: a nonzero result means at least one of the
            // eight is not ASCII, and the byte-by-byte path takes over.
            if ((mot & 0x8080808080808080ULL) != 0)
                break;
            i += 8;
        }
        if (i >= taille)
            break;
        unsigned char const c = o[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        uint32_t min = 0;
        uint32_t point = 0;
        // The lead byte gives the number n of bytes to follow, the smallest code point allowed for
        // that length and the first bits of the value.
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            min = 0x80;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            min = 0x800;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            min = 0x10000;
            point = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its n followers must all fit, so a sequence cut off by the end is
        // refused before it is read.
        if (taille - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if ((o[i + k] & 0xC0) != 0x80)
                return false;
            // Each follower adds six bits: C3 A9 starts at 3, then (3 << 6) | 0x29 gives 0xE9,
            // "é".
            point = (point << 6) | (o[i + k] & 0x3F);
        }
        // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
        if (point < min || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace articleparser

extern "C" LIBARTICLEPARSER_EXPORT ArticleParser *CreeArticleParser()
{
    auto *table = new ArticleParser{};
    articleparser::PrepareEtat();
    table->TransformePageImage = &articleparser::TransformePageImage;
    table->EstArticleBloque = &articleparser::EstArticleBloque;
    table->InsereBlocEnTete = &articleparser::InsereBlocEnTete;
    table->MetsComplementsEnLigne = &articleparser::MetsComplementsEnLigne;
    table->EstUrlFichier = &articleparser::EstUrlFichier;
    table->EstUrlArticle = &articleparser::EstUrlArticle;
    table->EstUrlArticleAvecAncre = &articleparser::EstUrlArticleAvecAncre;
    table->EstUrlRecherche = &articleparser::EstUrlRecherche;
    table->EstUrlInterne = &articleparser::EstUrlInterne;
    table->DonneTitrePourUrl = &articleparser::DonneTitrePourUrl;
    table->DonneComplementsEnLigne = &articleparser::DonneComplementsEnLigne;
    table->EstUrlFrancaise = &articleparser::EstUrlFrancaise;
    table->EstUrlAnglaise = &articleparser::EstUrlAnglaise;
    table->MetsLangueFrancaiseActive = &articleparser::MetsLangueFrancaiseActive;
    table->MetsLangueAnglaiseActive = &articleparser::MetsLangueAnglaiseActive;
    return table;
}
