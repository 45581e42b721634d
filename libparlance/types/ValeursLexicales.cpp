/*
 * Stores, orders and describes dictionary summaries. The stored record holds the position of the
 * text and not the text itself, so a summary written by Ecris and read back by Lis still needs its
 * text fetched from that position. Comparison and the trace line work on the text in memory, so
 * their results depend on whether it has been filled in.
 */
#include "libparlance/types/ValeursLexicales.h"

#include <cstdio>
#include <string>

#include "libcorekit/foundation/Serialiseur.h"
#include "libparlance/types/EntitesHTML.h"

void ResumesDicos::Resume::DecodeEntitesHTML()
{
    // The ChaineN form appends: decode into a fresh string.
    nbk::ChaineN decode;
    EntitesHTML::instance()->DecodeEntitesHTML(decode, texte);
    texte = std::move(decode);
}

void ResumesDicos::Resume::Lis(nbk::FluxEntree &flux)
{
    // Read into locals first, so that a read that throws leaves the summary unchanged. The order
    // and widths must match Ecris.
    unsigned char t = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &t);
    unsigned short i = 0;
    nbk::Serialiseur<unsigned short>::Lis(flux, &i);
    unsigned char c = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &c);
    uint64_t bloc = 0;
    uint64_t offset = 0;
    nbk::SerialiseurVarElias::Lis(flux, &bloc);
    nbk::SerialiseurVarElias::Lis(flux, &offset);
    type = static_cast<eTypeDictionnaire>(t);
    info = i;
    cardinalitay = c;
    position = {bloc, offset};
}

void ResumesDicos::Resume::Ecris(nbk::FluxSortie &flux) const
{
    // One byte is kept of the 32-bit kind, enough for 0 to 15.
    nbk::Serialiseur<unsigned char>::Ecris(flux, static_cast<unsigned char>(type));
    nbk::Serialiseur<unsigned short>::Ecris(flux, info);
    nbk::Serialiseur<unsigned char>::Ecris(flux, cardinalitay);
    nbk::SerialiseurVarElias::Ecris(flux, position.positionBloc);
    nbk::SerialiseurVarElias::Ecris(flux, position.offset);
}

// Cardinality and position are not compared, in line with operator==: a std::set keeps only one of
// two summaries that differ in nothing else.
bool ResumesDicos::Resume::operator<(Resume const &autre) const
{
    if (type != autre.type)
        return static_cast<int32_t>(type) < static_cast<int32_t>(autre.type);
    if (info != autre.info)
        return info < autre.info;
    return texte < autre.texte;
}

nbk::ChaineN ResumesDicos::Resume::InfoChaine() const
{
    // Indexed by kind, so the order matters; each name brings its opening parenthesis, closed
    // after the flag letters.
    static constexpr char16_t const *kNoms[16] = {
        u"Aucun(",        u"Définitions(", u"Locutions(",    u"Synonymes(",           u"Antonymes(", u"Combinatoire(",
        u"Familles(",     u"Analogies(",   u"Citations(",    u"Historique(",          u"Conjugaison(",
        u"ChampLexical(", u"Illustration(", u"DéfinitionLocution(", u"Rimes(",       u"Aucun(",
    };
    int32_t const t = static_cast<int32_t>(type);
    if (t < 0 || t > 15)
        return nbk::ChaineN();
    std::u16string s(kNoms[t]);
    // An info of 0xC has both bits 8 and 4 and gives "XY"; X always comes first.
    if ((info & kInfoAvecFiltrage) != 0)
        s += u'X';
    if ((info & kInfoSansFiltrage) != 0)
        s += u'Y';
    // Bits 16 and 32 are shown for locutions only: 0x30 gives "Ff" there and no letter for another
    // kind.
    if (t == 2) {
        if ((info & kInfoLocutionsF) != 0)
            s += u'F';
        if ((info & kInfoLocutionsf) != 0)
            s += u'f';
    }
    s += u") Info=0x";
    // A 16-bit value takes at most four digits, "FFFF", plus the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(info));
    for (char const *p = hex; *p; ++p)
        s += static_cast<char16_t>(*p);
    // The length of what a reader sees: each "<...>" span is markup; a "<" that
    // never closes is text.
    std::u16string_view const v = texte.Prete();
    // "<b>a</b> < c" gives 5: both tags are skipped, and the last "<" counts because no ">"
    // follows it. Entities are not decoded here, so "&eacute;" counts for 8.
    std::size_t lg = 0;
    for (std::size_t i = 0; i < v.size();) {
        if (v[i] == u'<') {
            std::size_t const fin = v.find(u'>', i + 1);
            if (fin != std::u16string_view::npos) {
                i = fin + 1;
                continue;
            }
        }
        ++lg;
        ++i;
    }
    s += u" Lg=";
    for (char16_t c : std::to_string(lg))
        s += c;
    s += u" : ";
    s += v;
    return nbk::ChaineN(std::u16string_view(s));
}
