/*
 * Answers questions about single UTF-16 code units that go beyond one flag or mapping: dash kind,
 * Latin range, ligature letters, and variants by accent or case. The dash tests scan the small
 * constant arrays defined here. The variant functions first map the unit to a base form through
 * the character table, then find that key in the sorted expansion records and copy the list it
 * points to. The lists are returned in new objects that the caller owns, empty rather than null
 * when nothing is found.
 */
#include "libcorekit/strings/UniCaractere.h"

UniCaractere::typInfoLigature const UniCaractere::gInfosLigature[UniCaractere::gNbInfosLigature] = {
    {0x0152, {u'O', u'E', 0}},
    {0x0153, {u'o', u'e', 0}},
    {0x00C6, {u'A', u'E', 0}},
    {0x00E6, {u'a', u'e', 0}},
};

char16_t const UniCaractere::sFinsDeLigne[3] = {0x0085, 0x2028, 0x2029};
char16_t const UniCaractere::sEspaces[13] = {0x1680, 0x180E, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                             0x2005, 0x2006, 0x2008, 0x200A, 0x205F, 0x3000};
// The thin space and the narrow no-break space are typeset as non-breaking here.
char16_t const UniCaractere::sEspacesInsecables[3] = {0x2007, 0x2009, 0x202F};
char16_t const UniCaractere::sTraitsDUnion[10] = {0x2010, 0x2011, 0x058A, 0x05BE, 0x1806,
                                                  0x2E17, 0x30FB, 0xFE63, 0xFF0D, 0xFF65};
char16_t const UniCaractere::sTiretsLongs[8] = {0x2014, 0x2015, 0x2053, 0x301C, 0x3030, 0x30A0, 0xFE31, 0xFE58};
char16_t const UniCaractere::sTiretsCourts[4] = {0x2012, 0x2013, 0x2212, 0xFE32};
char16_t const UniCaractere::sSymbolesLatin1NonMac[UniCaractere::sNbSymbolesLatin1NonMac] = {
    0x00B2, 0x00B3, 0x00B9, 0x00BC, 0x00BD, 0x00BE, 0x00D7};

char16_t const *const UniCaractere::sCarsARemplacer[UniCaractere::kNbGroupesARemplacer] = {
    sFinsDeLigne, sEspaces, sEspacesInsecables, sTraitsDUnion, sTiretsLongs, sTiretsCourts};
// Each count is the length of the array at the same position in sCarsARemplacer, whose bare
// pointers carry no length. Reordering or resizing a group means changing both tables together.
int const UniCaractere::sNbCarsARemplacer[UniCaractere::kNbGroupesARemplacer] = {3, 13, 3, 10, 8, 4};

namespace {

// Taking the array by reference lets N follow its declared size, so the scan needs neither a count
// nor a terminating 0.
template <std::size_t N>
bool Contient(char16_t const (&liste)[N], char16_t c)
{
    for (char16_t x : liste)
        if (x == c)
            return true;
    return false;
}

// Appends the 0-terminated list that starts at index debut of the expansion lists.
void AjouteListe(UniCaractere::ListeCars &l, uint16_t debut)
{
    for (char16_t const *p = gListesCaracteresInfoExpansion + debut; *p != 0; ++p)
        l.Ajoute(*p);
}

} // namespace

bool UniCaractere::EstTiretCourt(char16_t c)
{
    return Contient(sTiretsCourts, c);
}

bool UniCaractere::EstTiretLong(char16_t c)
{
    return Contient(sTiretsLongs, c);
}

bool UniCaractere::EstCaractereLatin(char16_t c, bool etendu)
{
    if ((c >= 0x0020 && c <= 0x007F) || (c >= 0x00A0 && c <= 0x00FF) || EstPonctuation(c) ||
        (c >= 0x2000 && c <= 0x27FF) || (c >= 0x2900 && c <= 0x2BFF))
        return true;
    // Extended Latin letters count only on request: 0x0153, unless classed as punctuation, passes
    // only with etendu true.
    if (!etendu)
        return false;
    return (c >= 0x0100 && c <= 0x036F) || (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x1D00 && c <= 0x1DBF);
}

bool UniCaractere::DecompositionLigature(char16_t c, char16_t *tampon, unsigned int capacite, unsigned int *nbEcrits)
{
    if (!EstLigature(c))
        return false;
    typInfoLigature const *info = nullptr;
    for (auto const &l : gInfosLigature)
        if (l.ligature == c)
            info = &l;
    // The table's ligature flag alone is not enough: a flagged unit without an entry in
    // gInfosLigature also gives false.
    if (info == nullptr)
        return false;
    unsigned int n = 0;
    char16_t const *p = info->decomposition;
    while (n < capacite && *p != 0)
        tampon[n++] = *p++;
    // For 0x0152, capacity 3 gives O, E, 0; capacity 2 gives both letters unterminated; capacity 1
    // gives only O, still returning true.
    if (*p == 0 && n < capacite)
        tampon[n] = 0;
    if (nbEcrits != nullptr)
        *nbEcrits = n;
    return true;
}

// Binary search over the half-open range [bas, haut), so the keys must stay in ascending order.
int UniCaractere::_TrouveInfoExpansion(char16_t c)
{
    int bas = 0;
    int haut = kNbInfoExpansionUniCaractere;
    while (bas < haut) {
        int milieu = bas + (haut - bas) / 2;
        char16_t cle = gInfoExpansionUniCaractere[milieu].cle;
        if (cle == c)
            return milieu;
        if (c < cle)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return -1;
}

std::unique_ptr<UniCaractere::ListeCars> UniCaractere::DonneCarsAccentsEquivalents(char16_t c)
{
    auto l = std::make_unique<ListeCars>();
    char16_t base = SansAccent(c);
    int i = _TrouveInfoExpansion(base);
    if (i >= 0 && gInfoExpansionUniCaractere[i].debutAccents != 0)
        AjouteListe(*l, gInfoExpansionUniCaractere[i].debutAccents);
    // The base's list may hold c itself, so c is taken out and the base, its unaccented
    // counterpart, goes in.
    if (base != c) {
        l->EnleveElement(c);
        l->Ajoute(base);
    }
    return l;
}

std::unique_ptr<UniCaractere::ListeCars> UniCaractere::DonneCarsCassesEquivalentes(char16_t c)
{
    auto l = std::make_unique<ListeCars>();
    if (EstMinuscule(c)) {
        int i = _TrouveInfoExpansion(c);
        if (i >= 0)
            AjouteListe(*l, gInfoExpansionUniCaractere[i].debutCasses);
        return l;
    }
    // Records are looked up by the lower-case form; without one the result is empty, even if bas
    // differs from c.
    char16_t bas = Minuscule(c);
    int i = _TrouveInfoExpansion(bas);
    if (i < 0)
        return l;
    if (bas != c)
        l->Ajoute(bas);
    for (char16_t const *p = gListesCaracteresInfoExpansion + gInfoExpansionUniCaractere[i].debutCasses; *p != 0; ++p)
        if (*p != c)
            l->Ajoute(*p);
    return l;
}
