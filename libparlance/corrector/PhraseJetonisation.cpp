// Tokenisation of a sentence: from its text-processor text to its displayed
// text, its analysis text, its tokens, its position map and its forced
// languages.

#include <algorithm>
#include <bit>
#include <cstring>

#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ConvertisseurSignesParticuliers.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/UnitesASCII.h"

namespace {

using TexteAttribue = nbk::ChaineNAvecAttributs;

// Bits of the token record's flags word.
constexpr uint32_t kExtra = uint32_t(1) << 5;
constexpr uint32_t kBlancsAvecRC = uint32_t(1) << 6;
constexpr uint32_t kBlancsInvisibles = uint32_t(1) << 9;
constexpr uint32_t kOuvertureNeutre = uint32_t(1) << 27;

uint32_t AvecAlphabet(uint32_t attributs, int32_t alphabet)
{
    return (attributs & ~(uint32_t(3) << 3)) | (uint32_t(alphabet & 3) << 3);
}

// A token's record as the tokeniser first writes it (no intrusion, a
// neutral opening): positions and lengths past their fields saturate, and
// saturees notes it.
JetonPhrase EnregistrementNeuf(uint32_t attributs, int64_t pos, int64_t lg, bool &saturees)
{
    JetonPhrase r;
    r.attributs = attributs;
    if (pos > PhraseImpl::kPositionMax || pos + lg > PhraseImpl::kPositionMax)
        saturees = true;
    r.posDansTexteOrig = static_cast<uint16_t>(std::min<int64_t>(pos, PhraseImpl::kPositionMax));
    r.posDansTexteAffiche = r.posDansTexteOrig;
    r.lgDansTexteOrig = static_cast<uint16_t>(std::min<int64_t>(lg, PhraseImpl::kPositionMax));
    return r;
}

// The record of a token that ends within the positions' field: the
// tokeniser knows it of every token of a sentence no longer than the field
// holds.
JetonPhrase EnregistrementCourt(uint32_t attributs, int32_t pos, int32_t lg)
{
    JetonPhrase r;
    r.attributs = attributs;
    r.posDansTexteOrig = static_cast<uint16_t>(pos);
    r.posDansTexteAffiche = r.posDansTexteOrig;
    r.lgDansTexteOrig = static_cast<uint16_t>(lg);
    return r;
}

// Among the ASCII units, the letters and marks of the character table are
// exactly A to Z and a to z: eight of them are then vouched for at once.
bool LettresAsciiSimples()
{
    static bool const vrai = [] {
        for (char16_t c = 0; c < 0x80; ++c)
            if (UniCaractere::EstLettreOuDiacritique(c) != (char16_t((c | 0x20) - u'a') < 26))
                return false;
        return true;
    }();
    return vrai;
}

// Which of the two token-cutting attribute bits each character carries
// (1: bit 4, 2: bit 8); a token never crosses an edge between two classes
// unless both characters share one of the bits. False when no character
// carries either: no edge then cuts a token.
bool ClassesCoupure(TexteAttribue const &texte, std::vector<uint8_t> &classes)
{
    bool coupures = false;
    for (auto const &segment : texte.Attributs()) {
        uint8_t const c = uint8_t(((segment.second & 4) != 0 ? 1 : 0) | ((segment.second & 8) != 0 ? 2 : 0));
        if (c == 0)
            continue;
        // The classes are read only where some character carries a bit: most
        // texts carry none, and their table is neither cleared nor filled.
        if (!coupures)
            classes.assign(static_cast<std::size_t>(texte.Longueur()), 0);
        coupures = true;
        uint64_t const debut = boost::icl::first(segment.first);
        uint64_t const fin = std::min<uint64_t>(boost::icl::last(segment.first) + 1, classes.size());
        for (uint64_t p = debut; p < fin; ++p)
            classes[p] |= c;
    }
    return coupures;
}

// The worker's buffers, kept from one sentence to the next: a sentence's
// tokenisation then allocates nothing for them once the worker has met a
// sentence as long. The records' buffer only grows and is written through a
// pointer: it is sized once for the sentence's largest token count, so that no
// record pays for a capacity check.
struct TamponsJetonisation {
    std::vector<uint8_t> classes;
    std::vector<JetonPhrase> temp;
};

// Out of line: inlined, the compiler computes the thread's copy again at each
// use of the buffers in the loops (a call each time in a shared library).
[[gnu::noinline]] TamponsJetonisation &Tampons()
{
    thread_local TamponsJetonisation tampons;
    return tampons;
}

bool FrancaisActif(ControleurPhrase const *controleur)
{
    return controleur == nullptr || controleur->DonneContextePerso().DonnePrefs().LangueEstActive(eLangue::Francais);
}

// UniCaractere::EstCaractereLatin(c, true), without its call for the units of
// Latin-1 that it accepts first: most of a text's letters.
bool EstLatin(char16_t c)
{
    return (c >= 0x0020 && c <= 0x007F) || (c >= 0x00A0 && c <= 0x00FF) || UniCaractere::EstCaractereLatin(c, true);
}

// A letter or mark that EstLatin accepts: below 0x100 every letter and mark
// is in Latin-1's printable halves (0x80 to 0x9F are controls), so the
// script is looked up only above.
bool EstLettreOuDiacritiqueLatine(char16_t c)
{
    return UniCaractere::EstLettreOuDiacritique(c) && (c < 0x0100 || UniCaractere::EstCaractereLatin(c, true));
}

// A blank that ConvertisBlancsTexteAffiche may change: any but the space.
bool BlancAConvertir(char16_t c)
{
    return c != u' ' && UniCaractere::EstBlanc(c);
}

// A unit that neither converter of the internal form changes in a text of
// such units: no control (no carriage return or other line break, before
// which a hyphen joins the word), no soft hyphen, no ligature, no combining
// mark; the letters of Latin-1 are composed already and nothing composes with
// them without a mark. Also the French ligatures and the typographic
// punctuation of most texts.
bool SansConversion(char16_t c)
{
    if (c < 0x0100)
        return (c >= 0x0020 && c < 0x007F) || (c >= 0x00A0 && c != 0x00AD);
    switch (c) {
    case u'\u0152': // Œ
    case u'\u0153': // œ
    case u'\u2013': // – en dash
    case u'\u2014': // — em dash
    case u'\u2018': // ‘
    case u'\u2019': // ’
    case u'\u201C': // “
    case u'\u201D': // ”
    case u'\u2026': // …
    case u'\u202F': // narrow no-break space
        return true;
    default:
        return false;
    }
}

// Among the printable ASCII units (0x20 to 0x7E) only the space is
// transparent, and the space is a plain blank: not invisible, not a line
// break, neither a no-break nor a thin space. The single-blank scan of plain
// texts relies on it; the character table vouches for it once.
bool SeulLEspaceEstTransparent()
{
    static bool const vrai = [] {
        for (char16_t c = 0x20; c < 0x7F; ++c)
            if (UniCaractere::EstTransparent(c) != (c == u' '))
                return false;
        return UniCaractere::EstBlanc(u' ') && !UniCaractere::EstInvisible(u' ') && !UniCaractere::EstReturn(u' ') &&
               !UniCaractere::EstEspaceInsecable(u' ') && !UniCaractere::EstEspaceFine(u' ');
    }();
    return vrai;
}

// A unit other than the space that the blanks' scan would stop at.
bool TransparentAutreQueLEspace(char16_t c)
{
    return c != u' ' && UniCaractere::EstTransparent(c);
}

// All sixteen units p[0] to p[15] are printable ASCII (0x20 to 0x7E).
bool SeizeImprimables(char16_t const *p)
{
#if defined(__SSE2__)
    __m128i const a = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
    __m128i const b = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p + 8));
    __m128i const imprimables = _mm_and_si128(unites_ascii::detail::DansIntervalle(a, 0x20, 0x5F),
                                              unites_ascii::detail::DansIntervalle(b, 0x20, 0x5F));
    return _mm_movemask_epi8(imprimables) == 0xFFFF;
#else
    for (int k = 0; k < 16; ++k)
        if (p[k] < 0x20 || p[k] > 0x7E)
            return false;
    return true;
#endif
}

// Every unit of t passes SansConversion. Sixteen units are read at a time,
// then four: when all of them are printable ASCII (0x20 to 0x7E), most of a
// text, one test vouches for them; otherwise each of the four is tested.
// espacesSeuls tells, when the answer is true, whether the space is the
// text's only transparent unit (printable ASCII holds no other,
// SeulLEspaceEstTransparent permitting).
bool ToutSansConversion(std::u16string_view t, bool &espacesSeuls)
{
    espacesSeuls = SeulLEspaceEstTransparent();
    constexpr uint64_t kUnites = 0x0001000100010001u;
    // The four units from i.
    auto const quatre = [&t, &espacesSeuls](std::size_t i) {
        uint64_t v;
        std::memcpy(&v, t.data() + i, sizeof v);
        // Every unit below 0x80; then, with no carry from one unit into the
        // next, unit + 0x60 reaches 0x80 exactly from 0x20 on, and unit + 1
        // stays below 0x80 exactly up to 0x7E.
        bool const ascii = (v & (kUnites * 0xFF80)) == 0 &&
                           ((v + kUnites * 0x60) & (kUnites * 0x80)) == kUnites * 0x80 &&
                           ((v + kUnites) & (kUnites * 0x80)) == 0;
        if (ascii)
            return true;
        for (std::size_t k = i; k < i + 4; ++k) {
            if (!SansConversion(t[k]))
                return false;
            espacesSeuls = espacesSeuls && !TransparentAutreQueLEspace(t[k]);
        }
        return true;
    };
    std::size_t i = 0;
    for (; i + 16 <= t.size(); i += 16) {
        if (SeizeImprimables(t.data() + i))
            continue;
        for (std::size_t k = i; k < i + 16; k += 4)
            if (!quatre(k))
                return false;
    }
    for (; i + 4 <= t.size(); i += 4)
        if (!quatre(i))
            return false;
    for (; i < t.size(); ++i) {
        if (!SansConversion(t[i]))
            return false;
        espacesSeuls = espacesSeuls && !TransparentAutreQueLEspace(t[i]);
    }
    return true;
}

// The text-processor text in the internal form (composed, without soft
// hyphens, ligatures or line-end hyphenation) and the map from the one to the
// other. Most texts hold no unit to convert: they are their own internal form.
// espacesSeuls: the text is its own internal form, and its only transparent
// unit is the space.
TexteAttribue FormeInterne(TexteAttribue const &texte, nbk::MapPos &carte, bool &espacesSeuls)
{
    std::u16string_view const t = texte.Chaine().Prete();
    if (ToutSansConversion(t, espacesSeuls)) {
        carte = nbk::MapPos(static_cast<int32_t>(t.size()));
        return texte;
    }
    espacesSeuls = false;
    nbk::ConvertisseurUnicode<TexteAttribue> unicode;
    ConvertisseurCaracteresSpeciaux speciaux;
    nbk::SuiteDeMapChaines<TexteAttribue> suite;
    suite.AjouteConvertisseur(&unicode);
    suite.AjouteConvertisseur(&speciaux);
    TexteAttribue interne = suite.ConvertisExterneAInterne(texte);
    carte = suite.DonneMapPos();
    return interne;
}

// A run of at least ten of these characters is one token.
bool PeutFormerSerie(char16_t c)
{
    return UniCaractere::EstTiretOuTDU(c) || c == u'!' || c == u'.' || c == u'*' || c == u'/' || c == u'\\';
}

} // namespace

void PhraseImpl::Jetonise()
{
    if (EstJetonisee())
        return;
    NoteChangementTexteAffiche();
    texteAffiche.Vide();
    texteOrigAnalyse.Vide();
    nbMotsAffiches = 0;
    jetonNonLatin = false;
    positionsSaturees = false;

    nbk::MapPos versInterne(0);
    bool espacesSeuls = false;
    TexteAttribue const interne = FormeInterne(texteTexteur, versInterne, espacesSeuls);
    std::u16string_view const I = interne.Chaine().Prete();
    TamponsJetonisation &tampons = Tampons();
    std::vector<uint8_t> &classes = tampons.classes;
    bool const coupures = ClassesCoupure(interne, classes);
    // p is never the first unit: every caller extends a token begun before it.
    auto const peutContinuer = [&classes, coupures](int32_t p) {
        if (!coupures)
            return true;
        uint8_t const a = classes[static_cast<std::size_t>(p)];
        uint8_t const b = classes[static_cast<std::size_t>(p) - 1];
        return (a & b) != 0 || (a == 0 && b == 0);
    };
    int32_t const n = static_cast<int32_t>(I.size());
    int32_t e = n;
    while (e > 0 && UniCaractere::EstTransparent(I[static_cast<std::size_t>(e) - 1]))
        --e;
    bool const decontracte = FrancaisActif(controleur);

    // Every token takes at least one unit and writes at most three records
    // (itself and two empty tokens): 3n records bound the sentence's.
    std::vector<JetonPhrase> &temp = tampons.temp;
    std::size_t const borne = 3 * static_cast<std::size_t>(n);
    if (temp.size() < borne)
        temp.resize(borne);
    JetonPhrase *const premier = temp.data();
    JetonPhrase *w = premier;
    TexteAttribue affiche;
    nbk::MapPos saut(n);
    int32_t d = 0;
    int32_t c = 0;
    // Some unit of the displayed text is a blank other than the space. No
    // letter, mark or digit is a blank: only the other tokens and the blanks
    // kept after them are looked at.
    bool blancsAConvertir = false;
    // Some token's position or end did not fit its field.
    bool saturees = false;
    // Leaves [a, a + k) of I out of the displayed text.
    auto const sauteTexte = [&](int32_t a, int32_t k) {
        if (k <= 0)
            return;
        if (a > c)
            affiche.AjouteSousChaine(interne, static_cast<uint64_t>(c), static_cast<uint64_t>(a - c));
        c = a + k;
        saut.RemplaceInterneSelonPosExternes({a, a + k}, 0, {false, true});
    };

    // A text that is its own internal form, whose only transparent unit is
    // the space and where no span cuts a word: most sentences. Its tokens end
    // on plain units (no surrogate, no selector after them), its blanks are
    // spaces, counted and kept, so nothing leaves the displayed text and a
    // token's displayed position is its position. The loop below gives the
    // same records, unit by unit, for every text.
    if (espacesSeuls && !coupures && !unites_ascii::UnParUn()) {
        bool const huitParHuit = LettresAsciiSimples();
        // court: the sentence fits the positions' field, and so does every
        // token's end.
        auto const boucle = [&](auto court) {
            auto const enregistrement = [&saturees](uint32_t attributs, int32_t pos, int32_t lg) {
                if constexpr (decltype(court)::value)
                    return EnregistrementCourt(attributs, pos, lg);
                else
                    return EnregistrementNeuf(attributs, pos, lg, saturees);
            };
            while (d < n) {
                char16_t const f = I[static_cast<std::size_t>(d)];
                int32_t j = d + 1;
                int32_t alphabet = eAlphabetNeutre;
                if (UniCaractere::EstLettre(f) && EstLatin(f)) {
                    alphabet = eAlphabetLatin;
                    if (huitParHuit) {
                        while (j + 8 <= e) {
                            unsigned const m = unites_ascii::MasqueLettres8(I.data() + j);
                            if (m != 0xFFu) {
                                j += std::countr_one(m);
                                break;
                            }
                            j += 8;
                        }
                    }
                    while (j < e && EstLettreOuDiacritiqueLatine(I[static_cast<std::size_t>(j)]))
                        ++j;
                } else if (UniCaractere::EstChiffre(f)) {
                    while (j < e && UniCaractere::EstChiffre(I[static_cast<std::size_t>(j)]))
                        ++j;
                } else {
                    bool serie = false;
                    if (d + 10 <= e && PeutFormerSerie(f) &&
                        (f != u'.' || d == 0 || I[static_cast<std::size_t>(d) - 1] == u'.')) {
                        int32_t l = d + 1;
                        while (l < e && I[static_cast<std::size_t>(l)] == f)
                            ++l;
                        if (l - d >= 10) {
                            j = l;
                            serie = true;
                        }
                    }
                    if (!serie && !EstLatin(f))
                        alphabet = eAlphabetNonLatin;
                    for (int32_t k = d; k < j && !blancsAConvertir; ++k)
                        blancsAConvertir = BlancAConvertir(I[static_cast<std::size_t>(k)]);
                }
                int32_t const lg = j - d;
                if (alphabet == eAlphabetNonLatin)
                    jetonNonLatin = true;
                *w++ = enregistrement(AvecAlphabet(kOuvertureNeutre, alphabet), d, lg);
                bool const lettreSeule = lg == 1 && (f == u'a' || f == u'A' || f == u'y' || f == u'Y');
                if (decontracte && (lg >= 2 || lettreSeule)) {
                    JetonPhrase const extra = enregistrement(AvecAlphabet(kOuvertureNeutre | kExtra, alphabet), j, 0);
                    w[0] = extra;
                    w[1] = extra;
                    w += 2;
                }
                int32_t p = j;
                while (p < n && I[static_cast<std::size_t>(p)] == u' ')
                    ++p;
                int32_t const nbBlancs = p - j;
                JetonPhrase &receveur = w[-1];
                receveur.attributs |= uint32_t(std::min(nbBlancs, kNbBlancsMax)) << 10;
                if (nbBlancs > kNbBlancsMax)
                    receveur.reserve |= kReserveBlancsSatures;
                d = p;
            }
        };
        if (n <= kPositionMax)
            boucle(std::true_type{});
        else
            boucle(std::false_type{});
    }

    while (d < n) {
        int64_t const pos = int64_t(affiche.Longueur()) + d - c;
        int32_t alphabet = eAlphabetNeutre;
        char16_t const f = I[static_cast<std::size_t>(d)];
        int32_t j = d + 1;
        auto const car = [&I](int32_t p) { return I[static_cast<std::size_t>(p)]; };
        bool lettresOuChiffres = true;
        if (UniCaractere::EstLettre(f) && EstLatin(f)) {
            alphabet = eAlphabetLatin;
            if (coupures)
                while (j < e && EstLettreOuDiacritiqueLatine(car(j)) && peutContinuer(j))
                    ++j;
            else
                while (j < e && EstLettreOuDiacritiqueLatine(car(j)))
                    ++j;
        } else if (UniCaractere::EstChiffre(f)) {
            while (j < e && UniCaractere::EstChiffre(car(j)) && peutContinuer(j))
                ++j;
        } else {
            lettresOuChiffres = false;
            bool serie = false;
            if (d + 10 <= e && PeutFormerSerie(f) && (f != u'.' || d == 0 || car(d - 1) == u'.')) {
                int32_t l = d + 1;
                while (l < e && car(l) == f && peutContinuer(l))
                    ++l;
                if (l - d >= 10) {
                    j = l;
                    serie = true;
                }
            }
            if (!serie && !EstLatin(f))
                alphabet = eAlphabetNonLatin;
        }
        // The end of the token's last character (a surrogate pair, a variation
        // selector or a skin tone after it); most tokens end on a plain unit.
        char16_t const derniere = car(j - 1);
        char16_t const suivante = j < n ? car(j) : u'\0';
        bool const simple = (derniere < 0xD800 || derniere > 0xDBFF) && (suivante < 0xFE00 || suivante > 0xFE0F) &&
                            suivante != 0xD83C;
        int32_t const h = simple ? j
                                 : static_cast<int32_t>(
                                       interne.Chaine().DonneFinDuCaractere(static_cast<std::size_t>(j - 1)));
        if (h > j && h <= n && UniCaractere::EstCaractereLatinDansSupplementaryPlanes(car(j - 1), car(j)))
            alphabet = eAlphabetLatin;
        int32_t const fin = std::min(std::max(h, j), n);
        if (!lettresOuChiffres || !simple)
            for (int32_t k = d; k < fin && !blancsAConvertir; ++k)
                blancsAConvertir = BlancAConvertir(car(k));
        int32_t const lg = fin - d;
        if (alphabet == eAlphabetNonLatin)
            jetonNonLatin = true;
        JetonPhrase *const mot = w;
        *w++ = EnregistrementNeuf(AvecAlphabet(kOuvertureNeutre, alphabet), pos, lg, saturees);

        // Two empty tokens after a French candidate word, so that the analysis
        // can split a contraction into them.
        bool const lettreSeule = lg == 1 && (f == u'a' || f == u'A' || f == u'y' || f == u'Y');
        if (decontracte && (lg >= 2 || lettreSeule)) {
            JetonPhrase const extra =
                EnregistrementNeuf(AvecAlphabet(kOuvertureNeutre | kExtra, alphabet), pos + lg, 0, saturees);
            w[0] = extra;
            w[1] = extra;
            w += 2;
        }
        // The token that receives the blanks: new, it has none yet.
        JetonPhrase &receveur = w[-1];
        int32_t nbBlancs = 0;
        int32_t typeEspace = 0;

        // The blanks that follow: counted up to the first invisible character
        // that comes after one; what is not counted leaves the displayed text.
        int32_t p = fin;
        bool compte = true;
        int32_t premierBlanc = -1;
        int32_t finBlancs = fin;
        bool invisiblesAvant = false;
        while (p < n && car(p) != u'\0' && UniCaractere::EstTransparent(car(p))) {
            char16_t const b = car(p);
            if (!UniCaractere::EstBlanc(b)) {
                if (nbBlancs > 0)
                    compte = false;
                else
                    invisiblesAvant = true;
                if (UniCaractere::EstInvisible(b))
                    receveur.attributs |= kBlancsInvisibles;
            } else if (compte) {
                if (premierBlanc < 0)
                    premierBlanc = p;
                if (UniCaractere::EstReturn(b)) {
                    receveur.attributs |= kBlancsAvecRC;
                    mot->attributs |= kBlancsAvecRC;
                }
                if (UniCaractere::EstEspaceInsecable(b) && !UniCaractere::EstEspaceFine(b))
                    typeEspace = 1;
                else if (UniCaractere::EstEspaceFine(b))
                    typeEspace = 2;
                ++nbBlancs;
                finBlancs = p + 1;
                blancsAConvertir = blancsAConvertir || b != u' ';
            }
            ++p;
        }
        receveur.attributs |= (uint32_t(typeEspace & 3) << 7) | (uint32_t(std::min(nbBlancs, kNbBlancsMax)) << 10);
        if (nbBlancs > kNbBlancsMax)
            receveur.reserve |= kReserveBlancsSatures;
        if (nbBlancs > 0 && invisiblesAvant)
            sauteTexte(fin, premierBlanc - fin);
        int32_t const debutSaut = nbBlancs > 0 ? finBlancs : fin;
        sauteTexte(debutSaut, p - debutSaut);
        d = std::max(p, fin);
    }
    if (c == 0 && n > 0 && d == n && interne.Attributs().empty())
        affiche = interne; // nothing left out: the whole text, its storage shared
    else if (c < d)
        affiche.AjouteSousChaine(interne, static_cast<uint64_t>(c), static_cast<uint64_t>(d - c));
    texteAffiche = std::move(affiche);
    if (blancsAConvertir)
        ConvertisBlancsTexteAffiche();

    mapPos = std::move(versInterne);
    if (mapPos.LongueurInterne() != n)
        mapPos.Init(n);
    mapPos.RemplaceInterneSelonAutreMap(saut);
    texteOrigAnalyse = texteAffiche;
    SignaleChangement();

    // Forced languages: the user's choices for this text, then the language
    // attributes of the text itself, which the analysis text then loses.
    if (controleur != nullptr) {
        languesForcees.clear();
        if (controleur->ALanguesForcees()) {
            int32_t const lgT = static_cast<int32_t>(texteTexteur.Longueur());
            for (auto const &segment : controleur->DonneLanguesForceesPhrase(DonneTexteTexteur(false))) {
                int32_t const a = std::clamp<int32_t>(boost::icl::first(segment.first), 0, lgT);
                int32_t const b = std::clamp<int32_t>(boost::icl::last(segment.first) + 1, 0, lgT);
                if (a >= b)
                    continue;
                nbk::MapPos::Intervalle const i = mapPos.IntervalleExterneAInterne({a, b});
                if (i.debut < i.fin)
                    languesForcees += std::make_pair(
                        boost::icl::discrete_interval<int32_t>::right_open(i.debut, i.fin), segment.second);
            }
        }
    }
    for (auto const &segment : texteOrigAnalyse.Attributs()) {
        uint32_t const langue = segment.second & kAttributsLangues;
        if (langue == 0)
            continue;
        int32_t const a = static_cast<int32_t>(boost::icl::first(segment.first));
        int32_t const b = static_cast<int32_t>(boost::icl::last(segment.first) + 1);
        languesForcees += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(a, b), langue >> 5);
    }
    texteOrigAnalyse.OteAttribut(kAttributsLangues);

    // The tokens, packed as they were built.
    positionsSaturees = texteTexteur.Longueur() > uint64_t(kPositionMax) ||
                        texteAffiche.Longueur() > uint64_t(kPositionMax) || saturees;
    jetons.assign(premier, w);
    AjusteIntronsEtc();
}

void PhraseImpl::ConvertisBlancsTexteAffiche()
{
    char16_t espaceFine = ReglagesLing::kEspaceFine;
    if (controleur != nullptr)
        espaceFine = controleur->DonneContextePerso().DonneReglagesLing().CarEspaceFine();
    // Read in place; a write may give the text a new block, read again after it.
    std::u16string_view v = texteAffiche.Chaine().Prete();
    for (std::size_t i = 0; i < v.size(); ++i) {
        char16_t const b = v[i];
        if (!UniCaractere::EstBlanc(b))
            continue;
        char16_t const r = UniCaractere::EstEspaceInsecable(b) && !UniCaractere::EstEspaceFine(b) ? u'\u00A0'
                           : UniCaractere::EstEspaceFine(b)                                        ? espaceFine
                                                                                                    : u' ';
        if (r != b) {
            texteAffiche.MetsCarAIndex(r, i);
            v = texteAffiche.Chaine().Prete();
        }
    }
}

int32_t PhraseImpl::CompteNbMotsDansTexteAffiche()
{
    if (nbMotsAffiches == 0)
        nbMotsAffiches = static_cast<int32_t>(
            std::min<uint64_t>(chaineling::CompteNbMots(texteAffiche.Chaine()), uint64_t(INT32_MAX)));
    return nbMotsAffiches;
}
