#include "libparlance/lexical/Introns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <type_traits>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "libparlance/text/UnitesASCII.h"

namespace {

using U = UniCaractere;

// A pair is made only within this distance of its opener, and an opener that
// far behind a new one is given up.
constexpr int32_t kDistanceMaxPaire = 10000;
// The look-aheads of the role rules and of the pairing over open introns.
constexpr int32_t kFenetre = 500;
// An opening U+0022 after ": " closes a quotation mark this close.
constexpr int32_t kDistanceDeuxPoints = 100;

bool EstFinDePhrase(char16_t c)
{
    return c == u'!' || c == u'.' || c == u':' || c == u';' || c == u'?' || c == 0x2026;
}

// Quotation marks that enclose other quotation marks: the double kinds and the
// single kinds but the apostrophe.
bool EnglobeGuillemets(eTypeIntron type)
{
    return EstTypeGuillemetDouble(type) || (EstTypeGuillemetSimple(type) && type != eTypeIntronGuillemetsSimples);
}

// The first position from a start at which a character passes a test, looking
// at most kFenetre + 1 units ahead; the answer of the previous search is kept,
// since the searches mostly move forward. Bounded, so that a text that never
// holds the character costs no more than one window per search.
template <typename Test>
class RechercheAvant {
public:
    RechercheAvant(char16_t const *texte, int32_t longueur, Test test) : texte(texte), longueur(longueur), test(test) {}

    // The position found, or -1 when none lies in [debut, debut + kFenetre].
    int32_t Depuis(int32_t debut)
    {
        int32_t const limite = std::min(longueur, debut + kFenetre + 1);
        if (debut >= depuis && debut <= borne) {
            if (trouve >= 0)
                return trouve <= debut + kFenetre ? trouve : -1;
            if (borne >= limite)
                return -1;
        }
        int32_t j = debut;
        while (j < limite && !test(texte[j]))
            ++j;
        depuis = debut;
        if (j < limite) {
            trouve = j;
            borne = j;
            return j;
        }
        trouve = -1;
        borne = limite;
        return -1;
    }

private:
    char16_t const *texte;
    int32_t longueur;
    Test test;
    // [depuis, borne) holds no match; trouve is the match at borne, or -1.
    int32_t depuis = 1;
    int32_t borne = 0;
    int32_t trouve = -1;
};

// The arret of a pass over the whole text.
struct SansArret {
    bool operator()(int32_t) const { return false; }
};

// Whether no ASCII letter, digit or space is an intron, as the tables say:
// the pass may then leave them unread.
bool PlainsSansIntron()
{
    static bool const sans = [] {
        for (char16_t c = 0; c < 128; ++c) {
            bool const plain = char16_t((c | 0x20) - u'a') < 26 || char16_t(c - u'0') < 10 || c == u' ';
            if (plain && U::EstIntron(c))
                return false;
        }
        return true;
    }();
    return sans;
}

bool EstGuillemetDroit(char16_t c)
{
    return c == u'"';
}

bool EstApostropheDroiteOuFin(char16_t c)
{
    return c == u'\'' || EstFinDePhrase(c);
}

class Appariement {
public:
    Appariement(char16_t const *texte, int32_t longueur, std::vector<sIntron> &introns)
        : t(texte), n(longueur), introns(introns), guillemetSuivant(texte, longueur, EstGuillemetDroit),
          apostropheSuivante(texte, longueur, EstApostropheDroiteOuFin)
    {
    }

    // The introns of the text from debut on, where no intron is open, after
    // those already in the list (all before debut, none open), until the end
    // or the first position i at which no intron is open and arret(i) holds;
    // that position (n at the end). Records, per intron, whether none is open
    // after it, and counts the typographic apostrophes (U+2019) on the way.
    // The depths are left to CalculeProfondeurs.
    template <typename Arret>
    int32_t ParcoursDepuis(int32_t debut, int64_t &apostrophes, Arret const &arret)
    {
        origines.assign(introns.size(), -1);
        memos.assign(introns.size(), Memo{});
        libres.resize(introns.size(), 1);
        // Letters, digits and spaces are no introns: a pass that never stops
        // passes over them sixteen at a time, then eight near the end.
        bool const parHuit = std::is_same_v<Arret, SansArret> && PlainsSansIntron() && !unites_ascii::UnParUn();
        for (int32_t i = debut; i < n; ++i) {
            if constexpr (std::is_same_v<Arret, SansArret>) {
                if (parHuit) {
                    bool arrete = false;
                    while (i + 16 <= n) {
                        unsigned const m = unites_ascii::MasqueAlnumEspace16(t + i);
                        if (m != 0xFFFFu) {
                            i += std::countr_one(m);
                            arrete = true;
                            break;
                        }
                        i += 16;
                    }
                    while (!arrete && i + 8 <= n) {
                        unsigned const m = unites_ascii::MasqueAlnumEspace8(t + i);
                        if (m != 0xFFu) {
                            i += std::countr_one(m);
                            break;
                        }
                        i += 8;
                    }
                    if (i >= n)
                        break;
                }
            }
            if (PileVide() && arret(i))
                return i;
            char16_t const c = t[i];
            apostrophes += c == char16_t(0x2019) ? 1 : 0;
            if (!U::EstIntron(c))
                continue;
            eTypeIntron const type = DonneTypeIntron(c);
            if (type == eTypeIntronAucun)
                continue;
            int32_t const role = Role(i);
            if (role < 0)
                continue;
            auto const indice = static_cast<int32_t>(introns.size());
            introns.push_back(Nouveau(i, c, type, role));
            origines.push_back(-1);
            memos.push_back(Memo{});
            if (role == sIntron::kOuvrant) {
                if (!EstContinuation(indice))
                    Empile(indice);
            } else {
                Apparie(indice);
            }
            libres.push_back(PileVide() ? 1 : 0);
        }
        return n;
    }

    // Per intron: 1 when no intron is open after it.
    std::vector<uint8_t> &Libres() { return libres; }

private:
    // What the last test of a paragraph-start mark against an open quotation
    // found: walking back from the mark at that position reaches the quotation
    // (ok) or not. Kept on the open quotation.
    struct Memo {
        int32_t marque = -1;
        bool ok = false;
    };

    char16_t Car(int32_t i) const { return i >= 0 && i < n ? t[i] : char16_t(0); }
    bool BlancOuFin(int32_t i) const { return i >= n || U::EstBlanc(t[i]); }

    sIntron Nouveau(int32_t i, char16_t c, eTypeIntron type, int32_t role) const
    {
        sIntron r;
        r.position = i;
        r.type = type;
        r.role = role;
        if (EstTypeGuillemetDouble(type))
            r.drapeaux |= sIntron::kGuillemetDouble;
        if (EstTypeGuillemetSimple(type))
            r.drapeaux |= (i < n - 2 && t[i + 1] == c) ? sIntron::kGuillemetSimpleDouble : sIntron::kGuillemetSimple;
        return r;
    }

    // ---- The open introns ----
    // The open stack holds intron indices, most recent last; the entries below
    // base were given up (too far behind). Per kind, the stack slots of the open
    // introns of that kind, so that finding the most recent one costs nothing
    // however deep the stack.

    bool PileVide() const { return pile.size() <= base; }
    sIntron const *Sommet() const { return PileVide() ? nullptr : &introns[static_cast<std::size_t>(pile.back())]; }

    void Empile(int32_t indice)
    {
        pile.push_back(indice);
        parType[static_cast<std::size_t>(introns[static_cast<std::size_t>(indice)].type)].push_back(pile.size() - 1);
    }

    void Depile()
    {
        parType[static_cast<std::size_t>(introns[static_cast<std::size_t>(pile.back())].type)].pop_back();
        pile.pop_back();
        Compacte();
    }

    // Once every entry is given up or closed, the storage starts afresh.
    void Compacte()
    {
        if (pile.size() > base)
            return;
        pile.clear();
        base = 0;
        for (auto &slots : parType)
            slots.clear();
    }

    // The slot of the most recent open intron of a kind, or -1.
    int64_t SlotDuType(eTypeIntron type)
    {
        auto &slots = parType[static_cast<std::size_t>(type)];
        // Entries are in text order: when the latest was given up, all were.
        if (!slots.empty() && slots.back() < base)
            slots.clear();
        return slots.empty() ? -1 : static_cast<int64_t>(slots.back());
    }

    // ---- Role ----

    // Whether a straight apostrophe comes within the window from a position,
    // before the end of the sentence.
    bool ApostropheAvantFinDePhrase(int32_t debut)
    {
        int32_t const j = apostropheSuivante.Depuis(debut);
        return j >= 0 && t[j] == u'\'';
    }

    // Whether the digits that end just before position fin are preceded,
    // transparent characters aside, by an apostrophe (5'10").
    bool ChiffresApresApostrophe(int32_t fin) const
    {
        int32_t j = fin;
        while (j > 0 && U::EstChiffre(t[j - 1]))
            --j;
        --j;
        while (j >= 0 && U::EstTransparent(t[j]))
            --j;
        return j >= 0 && U::EstApostrophe(t[j]);
    }

    // Opening, closing, or -1 when the character at i is no intron here.
    int32_t Role(int32_t i)
    {
        char16_t const ch = t[i];
        char16_t const prev = Car(i - 1);
        char16_t const prev2 = Car(i - 2);
        int32_t iNext = i + 1;
        char16_t next = Car(iNext);
        char16_t next2 = Car(iNext + 1);
        eTypeIntron const type = DonneTypeIntron(ch);
        sIntron const *sommet = Sommet();
        eTypeIntron const typeSommet = sommet ? sommet->type : eTypeIntronAucun;

        // Apostrophes: an elision, a possessive, a measure or a doubled mark.
        if (U::EstApostrophe(ch) || U::PeutEtreErreurDApostrophe(ch)) {
            if (((U::EstAlphaNumerique(prev) || U::EstTDU(prev)) && U::EstAlphaNumerique(next)) ||
                U::EstChiffre(prev) || U::EstApostrophe(prev))
                return -1;
            if (ch == u'\'' && U::EstBlanc(prev) && U::EstBlanc(next) && !U::EstMajuscule(next2) &&
                typeSommet != eTypeIntronAccentGrave)
                return -1;
            if ((ch == u'\'' || ch == 0x2019) && U::EstEspace(next)) {
                bool const nePeutFermer = !sommet || sommet->type != type ||
                                          i - sommet->position > kDistanceMaxPaire ||
                                          (sommet->drapeaux & sIntron::kMasqueGuillemetSimple) ==
                                              sIntron::kGuillemetSimpleDouble;
                bool const elision = ((U::EstLettreFormantMotEliday(prev) && !U::EstLettre(prev2)) ||
                                      ((prev == u'u' || prev == u'U') && (prev2 == u'q' || prev2 == u'Q'))) &&
                                     U::EstVoyelleOuH(next2);
                if (nePeutFermer || elision) {
                    if (U::EstLettre(prev))
                        return -1;
                    if (U::EstBlanc(prev)) {
                        if (ch == 0x2019)
                            return -1;
                        if ((prev2 == u'S' || prev2 == u's') && !ApostropheAvantFinDePhrase(i + 2))
                            return -1;
                    }
                }
            }
        }

        // Feet and inches: the double mark after the digits of 5'10".
        if (ch == u'"' || ch == 0x201C || ch == 0x201D) {
            if (U::EstChiffre(prev) && ChiffresApresApostrophe(i - 1))
                return -1;
            if (U::EstBlanc(prev) && U::EstChiffre(prev2) && ChiffresApresApostrophe(i - 2))
                return -1;
        }

        // The closers of the low and grave openers, which are openers elsewhere.
        if (!(U::EstBlanc(prev) && U::EstAlphaNumerique(next))) {
            if (typeSommet == eTypeIntronGuillemetBas && ch == 0x201C)
                return sIntron::kFermant;
            if (typeSommet == eTypeIntronGuillemetBasSimple && ch == 0x2018)
                return sIntron::kFermant;
            if (typeSommet == eTypeIntronAccentGrave && (ch == u'\'' || ch == u'`' || ch == 0x00B4))
                return sIntron::kFermant;
        }

        if (ch == u'`' && U::EstLettre(prev) && U::EstBlanc(next))
            return -1;

        bool const ouvrant = U::EstIntronOuvrant(ch);
        bool const fermant = U::EstIntronFermant(ch);
        if (ouvrant && !fermant)
            return sIntron::kOuvrant;
        if (fermant && !ouvrant)
            return sIntron::kFermant;

        // A symmetric mark, by its surroundings. A doubled straight apostrophe
        // reads past its twin.
        if (ch == u'\'' && next == u'\'') {
            ++iNext;
            next = Car(iNext);
            next2 = Car(iNext + 1);
        }
        if (i == 0)
            return sIntron::kOuvrant;
        if (U::EstIntronOuvrant(prev) || (U::EstBlanc(prev) && iNext < n && !U::EstPonctuation(next) &&
                                          !U::EstBlanc(next) && !U::EstSymbole(next)))
            return sIntron::kOuvrant;
        if ((U::EstBlanc(next) && U::EstAlphaNumerique(prev)) || U::EstIntronFermant(next) ||
            (!U::EstApostrophe(ch) && (next == u',' || next == u':' || next == u';') && BlancOuFin(iNext + 1)))
            return sIntron::kFermant;
        if (U::EstDelimiteurStrict(prev) || (U::EstDelimiteurStrict(next) && BlancOuFin(iNext + 1)))
            return sIntron::kFermant;
        if (ch == u'"' && U::EstEspace(prev) && prev2 == u':') {
            return typeSommet == eTypeIntronGuillemetsDoubles && i - sommet->position <= kDistanceDeuxPoints
                       ? sIntron::kFermant
                       : sIntron::kOuvrant;
        }
        if (sommet && typeSommet != type) {
            if (ch == u'"') {
                if (U::EstApostrophe(prev))
                    return sIntron::kOuvrant;
                if (typeSommet == eTypeIntronChevrons || typeSommet == eTypeIntronGuillemetsAnglais) {
                    // Inside « » or “ ”: a mark whose next twin ends a word closes.
                    int32_t const j = guillemetSuivant.Depuis(iNext + 1);
                    if (j >= 0 && !U::EstAlphaNumerique(Car(j + 1)))
                        return sIntron::kOuvrant;
                    return sIntron::kFermant;
                }
            }
            if (U::EstBlanc(prev))
                return sIntron::kOuvrant;
            if (!U::EstBlanc(next))
                return -1;
        }
        return sIntron::kFermant;
    }

    // ---- Openers ----

    // Gives up the openers too far behind the new one, then tells whether the
    // new one (a quotation mark at the start of a paragraph) reopens the latest
    // open quotation of its kind, every paragraph between starting with such a
    // mark.
    bool EstContinuation(int32_t indice)
    {
        sIntron &nouveau = introns[static_cast<std::size_t>(indice)];
        while (!PileVide() &&
               nouveau.position - introns[static_cast<std::size_t>(pile[base])].position > kDistanceMaxPaire)
            ++base;
        Compacte();
        if (!nouveau.EstGuillemet())
            return false;
        int64_t const slot = SlotDuType(nouveau.type);
        if (slot < 0)
            return false;
        int32_t const ouvert = pile[static_cast<std::size_t>(slot)];
        if (!EnglobeGuillemets(introns[static_cast<std::size_t>(ouvert)].type))
            return false;
        if (!ReouvreCitation(nouveau, ouvert))
            return false;
        nouveau.drapeaux |= sIntron::kContinuation;
        origines[static_cast<std::size_t>(indice)] = ouvert;
        return true;
    }

    bool ReouvreCitation(sIntron const &nouveau, int32_t ouvert)
    {
        int32_t k = nouveau.position - 1;
        while (k >= 0 && (U::EstEspace(t[k]) || t[k] == u'\t' || U::EstInvisible(t[k])))
            --k;
        if (k < 0 || !U::EstReturn(t[k]))
            return false;
        sIntron const &o = introns[static_cast<std::size_t>(ouvert)];
        Memo &memo = memos[static_cast<std::size_t>(ouvert)];
        bool ok = false;
        int32_t fin = k;
        for (;;) {
            int32_t q = fin;
            while (q > 0 && U::EstTransparent(t[q - 1]))
                --q;
            if (q == 0) {
                ok = true;
                break;
            }
            int32_t debut = q - 1;
            while (debut > 0 && !U::EstReturn(t[debut - 1]))
                --debut;
            if (debut <= o.position) {
                ok = true;
                break;
            }
            int32_t f = debut;
            while (U::EstTransparent(t[f]))
                ++f;
            if (DonneTypeIntron(t[f]) != nouveau.type)
                break;
            if (memo.marque == f) {
                ok = memo.ok;
                break;
            }
            fin = debut - 1;
        }
        memo = Memo{nouveau.position, ok};
        return ok;
    }

    // ---- Closers ----

    // The kinds (bit 1 << kind) of the marks that would close, in the stretch of
    // longueur units after the position.
    uint32_t TypesFermantsApres(int32_t position, int32_t longueur)
    {
        uint32_t types = 0;
        int32_t const fin = std::min(n - 1, position + longueur);
        for (int32_t j = position + 1; j <= fin; ++j) {
            if (!U::EstIntron(t[j]))
                continue;
            eTypeIntron const type = DonneTypeIntron(t[j]);
            if (type != eTypeIntronAucun && Role(j) == sIntron::kFermant)
                types |= 1u << static_cast<unsigned>(type);
        }
        return types;
    }

    void Apparie(int32_t indice)
    {
        if (PileVide())
            return;
        sIntron &fermant = introns[static_cast<std::size_t>(indice)];
        std::size_t const slotSommet = pile.size() - 1;
        eTypeIntron const typeSommet = introns[static_cast<std::size_t>(pile[slotSommet])].type;
        // The latest open mark closes with another kind in a few cases: two
        // double quotation marks („ and “, « and "), the low single mark and ’,
        // the grave accent and ' or ´.
        bool const repli = (EstTypeGuillemetDouble(typeSommet) && EstTypeGuillemetDouble(fermant.type)) ||
                           (typeSommet == eTypeIntronGuillemetBasSimple &&
                            fermant.type == eTypeIntronGuillemetsAnglaisSimples) ||
                           (typeSommet == eTypeIntronAccentGrave &&
                            (fermant.type == eTypeIntronGuillemetsSimples || fermant.type == eTypeIntronAccentAigu));
        std::size_t slot = slotSommet;
        if (!repli) {
            int64_t const slotType = SlotDuType(fermant.type);
            if (slotType < 0)
                return;
            slot = static_cast<std::size_t>(slotType);
        }
        int32_t const indiceOuvrant = pile[slot];
        sIntron &ouvrant = introns[static_cast<std::size_t>(indiceOuvrant)];
        int32_t const ecart = fermant.position - ouvrant.position;
        if (slot == slotSommet) {
            if (ecart > kDistanceMaxPaire)
                return;
        } else {
            if (ecart > kFenetre)
                return;
            // A later mark that would close one of the introns opened since
            // leaves this closer unpaired: it belongs inside.
            uint32_t const types = TypesFermantsApres(fermant.position, ecart);
            for (std::size_t s = slot + 1; s <= slotSommet; ++s)
                if (types & (1u << static_cast<unsigned>(introns[static_cast<std::size_t>(pile[s])].type)))
                    return;
        }
        ouvrant.partenaire = indice;
        ouvrant.positionPartenaire = fermant.position;
        fermant.partenaire = indiceOuvrant;
        fermant.positionPartenaire = ouvrant.position;
        while (pile.size() > slot)
            Depile();
    }

public:
    // ---- Depths ----

    // An opener is as deep as the paired introns around it that count for it:
    // the quotations (but the apostrophe) for a quotation mark, the parentheses
    // for a parenthesis or a bracket. An opener left unpaired counts for
    // nothing, so that an unclosed mark does not push down what follows. A
    // continuation is as deep as the quotation it reopens; a closer as its
    // opener, 0 when unpaired. From intron premier, where none is open, to
    // intron fin (excluded) or the end of the list.
    void CalculeProfondeurs(std::size_t premier, std::size_t fin = std::numeric_limits<std::size_t>::max())
    {
        int32_t guillemets = 0;
        int32_t parentheses = 0;
        auto borne = [](int32_t v) {
            return static_cast<int16_t>(std::min<int32_t>(v, std::numeric_limits<int16_t>::max()));
        };
        for (std::size_t k = premier; k < std::min(fin, introns.size()); ++k) {
            sIntron &r = introns[k];
            if (r.role == sIntron::kOuvrant) {
                if (r.EstContinuation()) {
                    r.profondeur = introns[static_cast<std::size_t>(origines[k])].profondeur;
                    continue;
                }
                if (r.EstGuillemet())
                    r.profondeur = borne(guillemets);
                else if (r.type == eTypeIntronParentheses || r.type == eTypeIntronCrochets)
                    r.profondeur = borne(parentheses);
                if (r.EstApparie()) {
                    if (EnglobeGuillemets(r.type))
                        ++guillemets;
                    else if (r.type == eTypeIntronParentheses)
                        ++parentheses;
                }
            } else if (r.EstApparie()) {
                sIntron const &o = introns[static_cast<std::size_t>(r.partenaire)];
                r.profondeur = o.profondeur;
                if (EnglobeGuillemets(o.type))
                    --guillemets;
                else if (o.type == eTypeIntronParentheses)
                    --parentheses;
            }
        }
    }

private:
    char16_t const *t;
    int32_t n;
    std::vector<sIntron> &introns;
    std::vector<uint8_t> libres;
    // Per intron: the quotation a continuation reopens (-1 otherwise), and the
    // memo of the paragraph walks made against it while open.
    std::vector<int32_t> origines;
    std::vector<Memo> memos;
    std::vector<int32_t> pile;
    std::size_t base = 0;
    std::array<std::vector<std::size_t>, 17> parType;
    RechercheAvant<bool (*)(char16_t)> guillemetSuivant;
    RechercheAvant<bool (*)(char16_t)> apostropheSuivante;
};

} // namespace

eTypeIntron DonneTypeIntron(char16_t c)
{
    switch (c) {
    case 0x0027:
        return eTypeIntronGuillemetsSimples;
    case 0x0022:
    case 0xFF02:
        return eTypeIntronGuillemetsDoubles;
    case 0x00AB:
    case 0x00BB:
        return eTypeIntronChevrons;
    case 0x2039:
    case 0x203A:
        return eTypeIntronChevronsSimples;
    case 0x0028:
    case 0x0029:
    case 0x2768:
    case 0x2769:
    case 0x276A:
    case 0x276B:
    case 0x27EE:
    case 0x27EF:
    case 0xFD3E:
    case 0xFD3F:
    case 0xFF08:
    case 0xFF09:
        return eTypeIntronParentheses;
    case 0x007B:
    case 0x007D:
    case 0x2774:
    case 0x2775:
    case 0xFF5B:
    case 0xFF5D:
        return eTypeIntronAccolades;
    case 0x005B:
    case 0x005D:
    case 0x3008:
    case 0x3009:
    case 0xFF3B:
    case 0xFF3D:
        return eTypeIntronCrochets;
    case 0x201C:
    case 0x201D:
        return eTypeIntronGuillemetsAnglais;
    case 0x2018:
    case 0x2019:
        return eTypeIntronGuillemetsAnglaisSimples;
    case 0x300A:
    case 0x300B:
    case 0x300E:
    case 0x300F:
        return eTypeIntronGuillemetsCJK;
    case 0x300C:
    case 0x300D:
        return eTypeIntronGuillemetsCJKSimples;
    case 0x201E:
        return eTypeIntronGuillemetBas;
    case 0x201A:
        return eTypeIntronGuillemetBasSimple;
    case 0x0060:
        return eTypeIntronAccentGrave;
    case 0x00B4:
        return eTypeIntronAccentAigu;
    default:
        return eTypeIntronAucun;
    }
}

bool EstTypeGuillemetDouble(eTypeIntron type)
{
    switch (type) {
    case eTypeIntronGuillemetsDoubles:
    case eTypeIntronChevrons:
    case eTypeIntronGuillemetsAnglais:
    case eTypeIntronGuillemetsCJK:
    case eTypeIntronGuillemetBas:
        return true;
    default:
        return false;
    }
}

bool EstTypeGuillemetSimple(eTypeIntron type)
{
    switch (type) {
    case eTypeIntronGuillemetsSimples:
    case eTypeIntronChevronsSimples:
    case eTypeIntronGuillemetsAnglaisSimples:
    case eTypeIntronGuillemetsCJKSimples:
    case eTypeIntronGuillemetBasSimple:
    case eTypeIntronAccentGrave:
    case eTypeIntronAccentAigu:
        return true;
    default:
        return false;
    }
}

namespace {

void TrouveCitations(std::vector<sIntron> const &introns, std::vector<sEmpanCitation> &citations)
{
    citations.clear();
    int32_t finPrecedente = -1;
    for (sIntron const &r : introns) {
        if (r.EstGuillemet() && r.position > finPrecedente && r.position < r.positionPartenaire) {
            citations.push_back(sEmpanCitation{r.position, r.positionPartenaire});
            finPrecedente = r.positionPartenaire;
        }
    }
}

// How far after an intron the decision on it reads: its role's look-ahead
// (a few units, then a search over the window), and, when it closes over
// open introns, the roles of the marks in the window after it, each with its
// own look-ahead.
constexpr int32_t kPorteeDecision = 2 * kFenetre + 16;

int64_t CompteApostrophesTypographiques(std::u16string_view v)
{
    return static_cast<int64_t>(std::count(v.begin(), v.end(), char16_t(0x2019)));
}

// A character that stops the backward walks of the role rules, which step
// over digits, transparent characters, spaces, tabs and invisible
// characters. (The walk of a paragraph-start quotation back to its open one
// reads further, but its answer depends only on the text from that open one
// on.)
bool ArreteLesLecturesArriere(char16_t c)
{
    return !U::EstChiffre(c) && !U::EstTransparent(c) && !U::EstEspace(c) && c != u'\t' && !U::EstInvisible(c);
}

} // namespace

bool ApparieIntrons(nbk::ChaineN const &texte, std::vector<sIntron> &introns, std::vector<sEmpanCitation> &citations)
{
    sAppariementMemorise memo;
    return ApparieIntrons(texte, introns, citations, memo);
}

bool ApparieIntrons(nbk::ChaineN const &texte, std::vector<sIntron> &introns, std::vector<sEmpanCitation> &citations,
                    sAppariementMemorise &memo)
{
    introns.clear();
    auto const longueur =
        static_cast<int32_t>(std::min<std::size_t>(texte.Longueur(), std::numeric_limits<int32_t>::max()));
    char16_t const *t = texte.PreteUniCString();
    Appariement appariement(t, longueur, introns);
    int64_t apostrophes = 0;
    appariement.ParcoursDepuis(0, apostrophes, SansArret{});
    appariement.CalculeProfondeurs(0);
    memo.libres = std::move(appariement.Libres());
    memo.nbApostrophes = apostrophes;
    // Past 2^31 units only a part was paired: no edit starts from it.
    memo.valide = static_cast<std::size_t>(longueur) == texte.Longueur();
    memo.debutRelu = 0;
    memo.finRelu = longueur;
    TrouveCitations(introns, citations);
    return apostrophes > 0;
}

bool ReapparieIntrons(nbk::ChaineN const &ancien, std::vector<sIntron> const &anciens,
                      sAppariementMemorise const &memoAncien, nbk::ChaineN const &texte,
                      std::vector<sIntron> &introns, std::vector<sEmpanCitation> &citations,
                      sAppariementMemorise &memo, finphrase::BordsCommuns const *communs)
{
    std::size_t const limite = std::numeric_limits<int32_t>::max() - 1;
    if (!memoAncien.valide || memoAncien.libres.size() != anciens.size() || ancien.Longueur() > limite ||
        texte.Longueur() > limite)
        return ApparieIntrons(texte, introns, citations, memo);

    // The pairing is one pass whose state, wherever no intron is open, is
    // the one at the text's start, and whose decisions read a bounded
    // stretch ahead. The old pairing holds up to such a point far enough
    // before the change that no decision before it read the change; from
    // there the new text is paired again, until a point after the change at
    // which no intron is open in either pass and the text in between stops
    // every backward read (two units at least, one that no walk steps over);
    // from there on both passes read the same text from the same state, and
    // the old introns hold, moved by the length difference.
    std::u16string_view const A = ancien.Prete();
    std::u16string_view const T = texte.Prete();
    finphrase::BordsCommuns const bords = communs != nullptr ? *communs : finphrase::MesureBordsCommuns(A, T);
    std::size_t const debutCommun = bords.debut;
    std::size_t const finCommune = bords.fin;
    auto const finAncien = static_cast<int32_t>(A.size() - finCommune);
    auto const finNouveau = static_cast<int32_t>(T.size() - finCommune);
    int64_t const decalage = int64_t(finNouveau) - int64_t(finAncien);

    int64_t const borneDepart = int64_t(debutCommun) - kPorteeDecision;
    std::size_t premier = static_cast<std::size_t>(
        std::lower_bound(anciens.begin(), anciens.end(), borneDepart,
                         [](sIntron const &r, int64_t p) { return r.position < p; }) -
        anciens.begin());
    // Between two introns the state does not change: with none open after
    // the last intron before the bound, the pass restarts at the bound itself.
    int32_t depart = static_cast<int32_t>(std::max<int64_t>(borneDepart, 0));
    if (premier > 0 && memoAncien.libres[premier - 1] == 0) {
        while (premier > 0 && memoAncien.libres[premier - 1] == 0)
            --premier;
        depart = premier == 0 ? 0 : anciens[premier - 1].position + 1;
    }

    introns.assign(anciens.begin(), anciens.begin() + static_cast<std::ptrdiff_t>(premier));
    Appariement appariement(T.data(), static_cast<int32_t>(T.size()), introns);
    appariement.Libres().assign(memoAncien.libres.begin(),
                                memoAncien.libres.begin() + static_cast<std::ptrdiff_t>(premier));
    std::size_t suite = premier;
    int32_t lu = finNouveau;
    bool arretLecture = false;
    auto const arret = [&](int32_t i) {
        if (int64_t(i) < int64_t(finNouveau) + 2)
            return false;
        for (; lu < i && !arretLecture; ++lu)
            arretLecture = ArreteLesLecturesArriere(T[std::size_t(lu)]);
        if (!arretLecture)
            return false;
        int64_t const positionAncienne = int64_t(i) - decalage;
        while (suite < anciens.size() && anciens[suite].position < positionAncienne)
            ++suite;
        return suite == 0 || memoAncien.libres[suite - 1] != 0;
    };
    int64_t apostrophes = 0;
    int32_t const fin = appariement.ParcoursDepuis(depart, apostrophes, arret);
    std::size_t const finRepris = introns.size();
    appariement.CalculeProfondeurs(premier, finRepris);
    memo.libres = std::move(appariement.Libres());
    if (fin < static_cast<int32_t>(T.size())) {
        int64_t const decalageIndices = int64_t(finRepris) - int64_t(suite);
        introns.reserve(finRepris + (anciens.size() - suite));
        memo.libres.reserve(introns.capacity());
        for (std::size_t k = suite; k < anciens.size(); ++k) {
            sIntron r = anciens[k];
            r.position = static_cast<int32_t>(r.position + decalage);
            if (r.positionPartenaire >= 0)
                r.positionPartenaire = static_cast<int32_t>(r.positionPartenaire + decalage);
            if (r.partenaire >= 0)
                r.partenaire = static_cast<int32_t>(r.partenaire + decalageIndices);
            introns.push_back(r);
            memo.libres.push_back(memoAncien.libres[k]);
        }
    }
    memo.nbApostrophes =
        memoAncien.nbApostrophes -
        CompteApostrophesTypographiques(A.substr(debutCommun, std::size_t(finAncien) - debutCommun)) +
        CompteApostrophesTypographiques(T.substr(debutCommun, std::size_t(finNouveau) - debutCommun));
    memo.valide = true;
    memo.debutRelu = depart;
    memo.finRelu = fin;
    TrouveCitations(introns, citations);
    return memo.nbApostrophes > 0;
}

CurseurSeriesMots::CurseurSeriesMots(nbk::ChaineN const &texte)
    : texte(texte.PreteUniCString()), longueur(texte.Longueur())
{
}

bool CurseurSeriesMots::EstSerieSeparateurs() const
{
    return !EstALaFin() && U::EstSeparateurDeMots(texte[position]);
}

void CurseurSeriesMots::Avance()
{
    if (EstALaFin())
        return;
    bool const separateur = U::EstSeparateurDeMots(texte[position]);
    do
        ++position;
    while (position < longueur && U::EstSeparateurDeMots(texte[position]) == separateur);
}
