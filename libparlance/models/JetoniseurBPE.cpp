/*
 * Turns text into tokens in two stages: the constructor loads and checks the data files and
 * compiles them into numbered symbols, then the const tokenising methods work from that index.
 * Text goes from Jetonise to CoupeTexte, which cuts it into words for JetoniseUnMot, whose merge
 * loop hands its final symbols to AjouteJeton. AjouteJeton keeps the list in start order, so a
 * caller may add a token late. The index is built last because it reads the vocabulary, the
 * reversed byte table and the merge ranks; copies share it, and a later change to those tables
 * does not reach it.
 */
#include "libparlance/models/JetoniseurBPE.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/strings/UniCaractere.h"

namespace AnalyseNeuronale {

namespace {

// Longest line of a BPE data file, in bytes: a token, a byte's character or a
// merge rule is a few bytes; a longer line is a damaged file, refused before it
// is held whole.
constexpr std::size_t kLongueurMaxLigneBPE = std::size_t(1) << 20;

constinit nbk::ChaineN const kJetonSeparateurBPE(u"<sep>", TagStatique{});
constinit nbk::ChaineN const kPointsSuspensionBPE(u"\u2026", TagStatique{});
constinit nbk::ChaineN const kApostropheBPE(u"'", TagStatique{});

[[noreturn]] void RefuseFichierBPE(UniChemin const &chemin, uint64_t ligne, std::string_view raison)
{
    std::string message = to_string(chemin);
    message += ": line ";
    message += std::to_string(ligne);
    message += ": ";
    message += raison;
    throw nbk::exceptions::TableNonValide(UniChaine(message, UniChaine::kCodageUTF8));
}

// Calls lue(line, number) for each line of a UTF-8 text file.
void LisLignesFichierBPE(UniChemin const &chemin, std::function<void(nbk::ChaineN const &, uint64_t)> const &lue)
{
    nbk::Fichier fichier(chemin, nbk::Fichier::kLecture);
    std::string ligne;
    // The file is read in 64 KiB blocks, and ligne carries an unfinished line from one block to
    // the next. The length test runs after every append, so ligne holds at most one block more
    // than the limit before the file is refused.
    std::vector<unsigned char> tampon(std::size_t(1) << 16);
    uint64_t numero = 0;
    // Ends the current line: the number passed to lue is the one before the increment, and ligne
    // is emptied for the next line. Removing "\r" here, on the assembled line, also handles a
    // "\r\n" split between two blocks.
    auto const termine = [&] {
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        lue(nbk::ChaineN(ligne.data(), nbk::ChaineN::kCodageUTF8, ligne.size()), numero);
        ++numero;
        ligne.clear();
    };
    bool enCours = false;
    for (;;) {
        uint64_t const lus = fichier.Donne(tampon.size(), tampon.data());
        if (lus == 0)
            break;
        std::size_t p = 0;
        while (p < lus) {
            unsigned char *debut = tampon.data() + p;
            auto const *fin = std::find(debut, tampon.data() + lus, static_cast<unsigned char>('\n'));
            ligne.append(reinterpret_cast<char const *>(debut), static_cast<std::size_t>(fin - debut));
            if (ligne.size() > kLongueurMaxLigneBPE)
                RefuseFichierBPE(chemin, numero, "line longer than 1 MiB");
            p = static_cast<std::size_t>(fin - tampon.data());
            if (p < lus) {
                termine();
                enCours = false;
                ++p;
            } else {
                enCours = true;
            }
        }
    }
    // A file ending in "\n" leaves ligne empty and enCours false, so no extra empty line is
    // reported after it. Text after the last "\n" is still a line.
    if (enCours || !ligne.empty())
        termine();
}

// A UTF-8 sequence starting at octets[i] that stands for one UTF-16 unit or one
// pair: its length (0 when it is not one whole character) and its code point.
// Three-byte forms of lone surrogates are taken: the byte encoding writes them.
std::size_t SequenceUTF8BPE(std::vector<unsigned char> const &octets, std::size_t i, uint32_t &point)
{
    unsigned char const c = octets[i];
    std::size_t n = 0;
    // The smallest code point that needs this length. It refuses overlong forms: C0 80 decodes to
    // 0, below 0x80, so the result is 0 and the caller treats the bytes one by one.
    uint32_t minimum = 0;
    if (c < 0x80) {
        point = c;
        return 1;
    }
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        point = c & 0x1F;
        minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        point = c & 0x0F;
        minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        point = c & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + n > octets.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((octets[i + k] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. When
        // the function returns 0, point may hold a partial value and must not be used.
        point = (point << 6) | (octets[i + k] & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF)
        return 0;
    return n;
}

} // namespace

// The compiled form of the string tables. A symbol's number is its index in both idsVocabulaire
// and textes, so the two vectors must grow together. It is held as const once the constructor
// ends, which lets copies of the tokenizer share it.
struct JetoniseurBPE::IndexSymboles {
    // Symbol numbers by text; the 256 byte characters come first.
    std::unordered_map<std::u16string, int32_t> numeros;
    std::vector<int32_t> idsVocabulaire; // per symbol: its Vocabulaire entry, 0 when absent
    std::vector<nbk::ChaineN> textes;    // per symbol: ByteDecodeMot of it
    std::array<int32_t, 256> symboleOctet{};
    std::array<char16_t, 256> caractereOctet{};
    struct Fusion {
        int32_t rang;
        int32_t resultat;
    };
    // (first << 32 | second) -> the rule's rank and the merged symbol; only rules
    // that the merge loop can choose (a negative rank).
    std::unordered_map<uint64_t, Fusion> fusions;

    // The casts through uint32_t keep the second number from being sign-extended over the first.
    // Symbols 1 and 2 give 0x100000002, while 2 and 1 give 0x200000001, so the order of a pair
    // matters.
    static uint64_t Cle(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }
};

JetoniseurBPE::JetoniseurBPE(UniChemin const &vocabulaire, bool minuscules, UniChemin const &octets,
                             UniChemin const &fusions, nbk::ChaineN const &inconnu, nbk::ChaineN const &cls,
                             nbk::ChaineN const &sep, int longueurMax)
{
    // The byte table, twice: forwards, then reversed. Every position of a token
    // relies on one distinct character per byte value.
    uint64_t nbLignesOctets = 0;
    // Passes over the file in order, so after 256 accepted lines the keys 0 to 255 are all
    // present. The symbol loop below dereferences DonneValeur(octet) without a test and depends on
    // this.
    LisLignesFichierBPE(octets, [&](nbk::ChaineN const &ligne, uint64_t numero) {
        if (numero >= 256)
            RefuseFichierBPE(octets, numero, "the byte table has more than 256 lines");
        if (ligne.Longueur() != 1)
            RefuseFichierBPE(octets, numero, "a byte's line must hold exactly one character");
        OctetsVersCaracteres.TrouveOuInsere(static_cast<int>(numero)) = ligne;
        nbLignesOctets = numero + 1;
    });
    if (nbLignesOctets != 256)
        RefuseFichierBPE(octets, nbLignesOctets, "the byte table has fewer than 256 lines");
    // The number is stored before existait is tested, so a duplicate overwrites the earlier byte.
    // That entry is never used, because the exception abandons the construction.
    LisLignesFichierBPE(octets, [&](nbk::ChaineN const &ligne, uint64_t numero) {
        bool existait = false;
        CaracteresVersOctets.TrouveOuInsere(ligne, &existait) = static_cast<int>(numero);
        if (existait)
            RefuseFichierBPE(octets, numero, "this character already stands for another byte");
    });
    LisLignesFichierBPE(vocabulaire, [&](nbk::ChaineN const &ligne, uint64_t numero) {
        Vocabulaire.TrouveOuInsere(ligne) = static_cast<int>(numero);
    });
    LisLignesFichierBPE(fusions, [&](nbk::ChaineN const &ligne, uint64_t numero) {
        std::u16string_view const t = ligne.Prete();
        auto const blanc = std::find_if(t.begin(), t.end(), [](char16_t c) { return UniCaractere::EstBlanc(c); });
        if (blanc == t.end())
            RefuseFichierBPE(fusions, numero, "a merge rule needs two symbols separated by a blank");
        // The cut is at the first blank, and the second symbol is all the rest of the line, later
        // blanks included: "a b c" gives "a" and "b c". An empty line has no blank and is refused
        // above.
        std::size_t const p = static_cast<std::size_t>(blanc - t.begin());
        if (p == 0 || p + 1 == t.size())
            RefuseFichierBPE(fusions, numero, "a merge rule's symbol is empty");
        PaireSymboles const paire(nbk::ChaineN(t.substr(0, p)), nbk::ChaineN(t.substr(p + 1)));
        RangsFusions.TrouveOuInsere(paire) =
            static_cast<int>(static_cast<int64_t>(numero) + std::numeric_limits<int32_t>::min());
    });

    ChaineInconnu = inconnu;
    ChaineCLS = cls;
    ChaineSEP = sep;
    Minuscules = minuscules;
    LongueurMaxMot = longueurMax;

    // An absent given string is added with the identifier 0.
    IdInconnu = Vocabulaire.TrouveOuInsere(ChaineInconnu, 0);
    IdCLS = Vocabulaire.TrouveOuInsere(ChaineCLS, 0);
    IdSEP = Vocabulaire.TrouveOuInsere(ChaineSEP, 0);
    // The size is read after the three given strings are in, and before the separator is added.
    // With 100 distinct entries the separator gets 100; a vocabulary line that already holds it
    // has its number replaced.
    int const n = static_cast<int>(Vocabulaire.Taille());
    Vocabulaire.TrouveOuInsere(kJetonSeparateurBPE) = n;
    JetonsSpeciaux = nbk::ListeT<nbk::ChaineN>{kJetonSeparateurBPE};

    // The numbered symbols: the byte characters, then every symbol of a rule that
    // can be chosen and its merged form.
    auto index = std::make_shared<IndexSymboles>();
    // Gives a symbol its number, creating it on first sight. The size of textes is the next free
    // number, so both vectors must be extended whenever the insertion is new. It needs Vocabulaire
    // and CaracteresVersOctets complete, since the identifier and the decoded text are fixed here.
    auto const numero = [&](nbk::ChaineN const &symbole) {
        auto [it, nouveau] =
            index->numeros.emplace(std::u16string(symbole.Prete()), static_cast<int32_t>(index->textes.size()));
        if (nouveau) {
            int const *id = Vocabulaire.DonneValeur(symbole);
            index->idsVocabulaire.push_back(id != nullptr ? *id : 0);
            index->textes.push_back(ByteDecodeMot(symbole));
        }
        return it->second;
    };
    // These go in first and their characters are distinct, so byte k receives symbol number k.
    for (int octet = 0; octet < 256; ++octet) {
        nbk::ChaineN const &c = *OctetsVersCaracteres.DonneValeur(octet);
        index->caractereOctet[static_cast<std::size_t>(octet)] = c[0];
        index->symboleOctet[static_cast<std::size_t>(octet)] = numero(c);
    }
    for (auto const &regle : RangsFusions) {
        if (regle.second >= 0)
            continue;
        int32_t const a = numero(regle.first.first);
        int32_t const b = numero(regle.first.second);
        // The merged symbol is found by its text, so different rules can lead to the same number:
        // "a" + "bc" and "ab" + "c" both give "abc". Later rules on "abc" then apply whichever way
        // it was built.
        int32_t const ab = numero(regle.first.first + regle.first.second);
        index->fusions[IndexSymboles::Cle(a, b)] = {regle.second, ab};
    }
    this->index = std::move(index);
}

JetoniseurBPE::JetoniseurBPE(JetoniseurBPE const &) = default;
// A move leaves the source with a null index, which JetoniseUnMot dereferences for words of two
// bytes or more. A moved-from object must be assigned again before it tokenises.
JetoniseurBPE::JetoniseurBPE(JetoniseurBPE &&) noexcept = default;
JetoniseurBPE &JetoniseurBPE::operator=(JetoniseurBPE const &) = default;
JetoniseurBPE &JetoniseurBPE::operator=(JetoniseurBPE &&) noexcept = default;
JetoniseurBPE::~JetoniseurBPE() = default;

// Bytes outside the printable ranges are numbered from 0x100 by counting the ones before them:
// 0x00 gives U+0100, the space 0x20 gives U+0120, 0x7F gives U+0121 and 0xAD gives U+0143.
// Printable bytes stay below 0x100, so the two groups cannot collide.
char16_t JetoniseurBPE::CaractereOctet(unsigned char octet)
{
    auto const imprimable = [](unsigned c) { return (c >= 0x21 && c <= 0x7E) || (c >= 0xA1 && c <= 0xAC) || c >= 0xAE; };
    if (imprimable(octet))
        return octet;
    unsigned rang = 0;
    for (unsigned c = 0; c < octet; ++c)
        if (!imprimable(c))
            ++rang;
    return static_cast<char16_t>(0x100 + rang);
}

// The result satisfies the constructor's checks on a byte table: 256 lines of one distinct
// character. Bytes 0x0A and 0x0D are written as U+010A and U+010D, so the reader neither splits
// their lines nor strips them.
std::string JetoniseurBPE::OctetsTableOctets()
{
    std::string octets;
    for (unsigned o = 0; o < 256; ++o) {
        octets += to_string(nbk::ChaineN(CaractereOctet(static_cast<unsigned char>(o))));
        octets += '\n';
    }
    return octets;
}

Jeton JetoniseurBPE::JetonPointsDeSuspension() const
{
    // The identifier is fixed here and not looked up in Vocabulaire, so loading another vocabulary
    // does not change it.
    return Jeton(0, 0, 1174, kPointsSuspensionBPE);
}

int JetoniseurBPE::JetonAId(nbk::ChaineN const &jeton) const
{
    int const *id = Vocabulaire.DonneValeur(jeton);
    return id != nullptr ? *id : IdInconnu;
}

// The result has one identifier per string, in the same order; an unknown string gives IdInconnu
// and is not skipped, so indexes in the two lists correspond.
std::vector<int> JetoniseurBPE::JetonsAIds(nbk::ListeT<nbk::ChaineN> const &jetons) const
{
    std::vector<int> ids;
    ids.reserve(jetons.Taille());
    for (nbk::ChaineN const &j : jetons)
        ids.push_back(JetonAId(j));
    return ids;
}

// With the table that OctetsTableOctets writes, " é" is the bytes 20 C3 A9 and becomes the three
// characters U+0120, U+00C3 and U+00A9. JetoniseUnMot does not call this: it goes from the same
// bytes straight to symbol numbers, and both stop at the first zero byte.
nbk::ChaineN JetoniseurBPE::ByteEncodeMot(nbk::ChaineN const &mot, nbk::MapPos &positions) const
{
    std::size_t taille = 0;
    std::unique_ptr<char const[]> const utf8 = mot.PreteUTF8(0, nullptr, &taille, &positions);
    std::u16string encode;
    encode.reserve(taille);
    for (std::size_t i = 0; i < taille && utf8[i] != 0; ++i) {
        nbk::ChaineN const *c = OctetsVersCaracteres.DonneValeur(static_cast<unsigned char>(utf8[i]));
        if (c != nullptr)
            encode += c->Prete();
    }
    return nbk::ChaineN(encode);
}

// Works in two passes: characters back to bytes through CaracteresVersOctets, then bytes to
// UTF-16. A character that is not in the table counts as byte 0. The constructor calls this while
// numbering symbols, so it must not rely on index.
nbk::ChaineN JetoniseurBPE::ByteDecodeMot(nbk::ChaineN const &symbole) const
{
    std::vector<unsigned char> octets;
    octets.reserve(symbole.Longueur());
    for (char16_t c : symbole.Prete()) {
        int const *octet = CaracteresVersOctets.DonneValeur(nbk::ChaineN(c));
        octets.push_back(static_cast<unsigned char>(octet != nullptr ? *octet : 0));
    }
    std::u16string texte;
    texte.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        uint32_t point = 0;
        std::size_t const n = SequenceUTF8BPE(octets, i, point);
        if (n == 0) {
            // Consumes one byte and tries again at the next, so a stray byte does not hide a whole
            // character after it. Bytes below 0x80 always decode, so the value written here is
            // 0x80 or more.
            texte += static_cast<char16_t>(octets[i]);
            ++i;
            continue;
        }
        if (point >= 0x10000) {
            // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose high bits
            // 0x3D give D83D and whose low ten bits 0x200 give DE00.
            point -= 0x10000;
            texte += static_cast<char16_t>(0xD800 + (point >> 10));
            texte += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            texte += static_cast<char16_t>(point);
        }
        i += n;
    }
    return nbk::ChaineN(texte);
}

void JetoniseurBPE::AjouteJeton(Jetons &liste, std::size_t debut, std::size_t fin, int id, nbk::ChaineN const &texte,
                                Carte const &carte) const
{
    // The base call appends, then the loop moves the new token left past those with a greater
    // start. With starts 3, 7, 7 a new 5 ends up second, while a new 7 stays last. The list must
    // already be in order, and must hold at least the new token, because Taille() - 1 is unsigned.
    Jetoniseur::AjouteJeton(liste, debut, fin, id, texte, carte);
    // Back into position order (stable: after the tokens of the same start), as a
    // sort of the whole list would put it.
    for (uint64_t k = liste.Taille() - 1; k > 0 && liste[k].Debut() < liste[k - 1].Debut(); --k)
        std::swap(liste[k], liste[k - 1]);
}

void JetoniseurBPE::Jetonise(ListeJetons &resultat, Textes const &textes, bool ajouteCLSetSEP) const
{
    // CoupeTexte works in offsets of the normalised text, so it must receive the map that belongs
    // to that same text; AjouteJeton uses it when the tokens are made.
    CadreJetonise(resultat, textes, false, [&](TexteNormalise const &normalise, Jetons &liste, nbk::ChaineN const &) {
        CoupeTexte(normalise.texte, normalise.carte, liste, ajouteCLSetSEP);
    });
}

// Looks at the character at f, picks the class of the run and sends it on as one word. "don't 42"
// is cut into "don", "'t" and " 42": the blank travels with the word after it, so the same word
// gives different symbols with and without one.
void JetoniseurBPE::CoupeTexte(nbk::ChaineN const &texte, Carte const &carte, Jetons &liste, bool ajouteCLSetSEP) const
{
    std::u16string_view const t = texte.Prete();
    std::size_t const L = t.size();
    auto const mot = [&](std::size_t debut, std::size_t fin) {
        JetoniseUnMot(liste, debut, nbk::ChaineN(t.substr(debut, fin - debut)), carte);
    };
    // A special string's token, put back into position order like every other.
    auto const special = [&](std::size_t debut, nbk::ChaineN const &s) {
        // The token's interval is empty, at the place where the special string starts.
        AjouteJeton(liste, debut, debut, JetonAId(s), s, carte);
    };
    // Returns the first position from depuis whose character fails the test, or L when the run
    // reaches the end; depuis may itself be L.
    auto const finDe = [&](std::size_t depuis, auto &&garde) {
        std::size_t k = depuis;
        while (k < L && garde(t[k]))
            ++k;
        return k;
    };
    auto const estChiffre = [](char16_t c) { return UniCaractere::EstChiffre(c); };
    auto const estLettre = [](char16_t c) { return UniCaractere::EstLettre(c); };
    auto const estAutre = [](char16_t c) { return !UniCaractere::EstAlphaNumerique(c) && !UniCaractere::EstBlanc(c); };
    auto const estBlanc = [](char16_t c) { return UniCaractere::EstBlanc(c); };

    if (ajouteCLSetSEP)
        AjouteJeton(liste, 0, 0, IdCLS, ChaineCLS, carte);
    std::size_t f = 0;
    while (f < L) {
        // Tried before the character classes, which would otherwise cut a special string into
        // pieces. The loop restarts without touching f, so it counts on the call moving f past the
        // string when it returns true.
        if (JetoniseJetonSpecial(texte, f, special))
            continue;
        char16_t const c = t[f];
        if (UniCaractere::EstApostrophe(c)) {
            // Contractions are matched in lower case and without looking at what follows: "'tis"
            // gives "'t" and "is". The length tests come first so that an apostrophe near the end
            // of the text does not read past it.
            if (f + 1 < L && (t[f + 1] == u's' || t[f + 1] == u't' || t[f + 1] == u'm' || t[f + 1] == u'd')) {
                mot(f, f + 2);
                f += 2;
            } else if (f + 2 < L && (t.substr(f + 1, 2) == u"re" || t.substr(f + 1, 2) == u"ll" ||
                                     t.substr(f + 1, 2) == u"ve")) {
                mot(f, f + 3);
                f += 3;
            } else {
                // A lone apostrophe bypasses JetoniseUnMot, so one that the vocabulary lacks still
                // gives a token, with IdInconnu; a one-byte word sent to JetoniseUnMot would give
                // none.
                nbk::ChaineN const apostrophe(c);
                AjouteJeton(liste, f, f + 1, JetonAId(apostrophe), apostrophe, carte);
                ++f;
            }
        } else if (UniCaractere::EstBlanc(c)) {
            // A single blank at the very end has no word to join and gives no token.
            if (f + 1 == L) {
                f = L;
                continue;
            }
            char16_t const suivant = t[f + 1];
            std::size_t k = 0;
            if (UniCaractere::EstChiffre(suivant)) {
                k = finDe(f + 1, estChiffre);
            } else if (UniCaractere::EstLettre(suivant)) {
                k = finDe(f + 1, estLettre);
            } else if (!UniCaractere::EstAlphaNumerique(suivant) && !UniCaractere::EstBlanc(suivant)) {
                k = finDe(f + 1, estAutre);
            } else {
                // For "a   b" the run covers positions 1 to 3 and k stops at 4, then steps back to
                // 3: the word is two blanks, and the third goes with "b" on the next turn. When
                // the run reaches the end of the text, all its blanks form one word.
                k = finDe(f + 1, estBlanc);
                if (k < L)
                    --k; // the last blank starts the word after the run
            }
            mot(f, k);
            f = k;
        } else if (UniCaractere::EstChiffre(c)) {
            std::size_t const k = finDe(f, estChiffre);
            mot(f, k);
            f = k;
        } else if (UniCaractere::EstLettre(c)) {
            std::size_t const k = finDe(f, estLettre);
            mot(f, k);
            f = k;
        } else {
            // The special string's token is added during this call, before the character that
            // precedes it. In "!<sep>" the separator enters at 1 and "!" follows with start 0, and
            // AjouteJeton swaps them back into order. A separate variable keeps f on the first
            // character until its word is made.
            std::size_t apres = f + 1;
            if (f + 1 < L && JetoniseJetonSpecial(texte, apres, special)) {
                mot(f, f + 1);
                f = apres;
            } else {
                std::size_t const k = finDe(f, estAutre);
                mot(f, k);
                f = k;
            }
        }
    }
    if (ajouteCLSetSEP)
        AjouteJeton(liste, L, L, IdSEP, ChaineSEP, carte);
}

// Offsets inside are bytes of the word's UTF-8; positions converts them to places in the word, and
// adding debut gives places in the normalised text.
void JetoniseurBPE::JetoniseUnMot(Jetons &liste, std::size_t debut, nbk::ChaineN const &mot, Carte const &carte) const
{
    nbk::MapPos positions;
    std::size_t taille = 0;
    std::unique_ptr<char const[]> const utf8 = mot.PreteUTF8(0, nullptr, &taille, &positions);
    std::size_t n = 0;
    while (n < taille && utf8[n] != 0)
        ++n;
    if (n == 0)
        return;
    // If the vocabulary lacks the word, nothing is added, not even an unknown token.
    if (n == 1) {
        // A one-byte word is looked up as itself, not as its byte's character.
        if (int const *id = Vocabulaire.DonneValeur(mot))
            AjouteJeton(liste, debut, debut + mot.Longueur(), *id, mot, carte);
        return;
    }

    // The merge loop on a list of symbols, node k starting at byte k. The lowest
    // rank present is merged at every place, left to right, before any pair that
    // those merges made is considered, as repeated passes over the word would.
    IndexSymboles const &x = *index;
    // A doubly linked list held in arrays, with -1 at both ends. A merge keeps the left node and
    // drops the right one, so node 0 always survives and a node's number stays the byte where its
    // symbol starts. Numbers are int32_t, so n must fit in that type.
    std::vector<int32_t> symboles(n), suivant(n), precedent(n);
    for (std::size_t k = 0; k < n; ++k) {
        symboles[k] = x.symboleOctet[static_cast<unsigned char>(utf8[k])];
        suivant[k] = k + 1 < n ? static_cast<int32_t>(k + 1) : -1;
        precedent[k] = static_cast<int32_t>(k) - 1;
    }
    // Records the two symbols seen when the pair was proposed, so that a candidate made stale by
    // another merge can be recognised later. The comparison is "greater" because the queue uses
    // std::greater to bring the lowest rank, then the leftmost node, to the top.
    struct Candidat {
        int32_t rang;
        int32_t noeud;
        int32_t gauche;
        int32_t droite;
        bool operator>(Candidat const &o) const { return rang != o.rang ? rang > o.rang : noeud > o.noeud; }
    };
    std::priority_queue<Candidat, std::vector<Candidat>, std::greater<>> tas;
    // Queues the pair starting at noeud if a rule exists for it; -1 or the last node is ignored,
    // so callers need not test the ends. The same pair may be queued twice, which the check before
    // merging absorbs.
    auto const propose = [&](int32_t noeud) {
        if (noeud < 0 || suivant[static_cast<std::size_t>(noeud)] < 0)
            return;
        int32_t const g = symboles[static_cast<std::size_t>(noeud)];
        int32_t const d = symboles[static_cast<std::size_t>(suivant[static_cast<std::size_t>(noeud)])];
        auto const it = x.fusions.find(IndexSymboles::Cle(g, d));
        if (it != x.fusions.end())
            tas.push({it->second.rang, noeud, g, d});
    };
    for (std::size_t k = 0; k + 1 < n; ++k)
        propose(static_cast<int32_t>(k));
    std::vector<bool> vivant(n, true);
    std::vector<Candidat> phase;
    std::vector<int32_t> fusionnes;
    while (!tas.empty()) {
        int32_t const rang = tas.top().rang;
        phase.clear();
        // Takes out every candidate of this rank before merging any, so the phase is fixed and
        // ordered from left to right.
        while (!tas.empty() && tas.top().rang == rang) {
            phase.push_back(tas.top());
            tas.pop();
        }
        fusionnes.clear();
        // A rank comes from one line number and so belongs to one pair; the result found for the
        // first candidate holds for the whole phase.
        int32_t resultat = x.fusions.find(IndexSymboles::Cle(phase.front().gauche, phase.front().droite))->second.resultat;
        for (Candidat const &c : phase) {
            auto const k = static_cast<std::size_t>(c.noeud);
            // Drops candidates that earlier merges have made stale. For "aaa" with a rule on "a"
            // and "a", nodes 0 and 1 are both queued; node 0 absorbs node 1, node 1 is then dead,
            // and the result is "aa", "a".
            if (!vivant[k] || symboles[k] != c.gauche || suivant[k] < 0 ||
                symboles[static_cast<std::size_t>(suivant[k])] != c.droite)
                continue;
            auto const d = static_cast<std::size_t>(suivant[k]);
            symboles[k] = resultat;
            vivant[d] = false;
            suivant[k] = suivant[d];
            // The node after the removed one must point back to the survivor, or the pair to its
            // left would later be proposed from a dead node.
            if (suivant[d] >= 0)
                precedent[static_cast<std::size_t>(suivant[d])] = c.noeud;
            fusionnes.push_back(c.noeud);
        }
        for (int32_t k : fusionnes) {
            if (!vivant[static_cast<std::size_t>(k)])
                continue;
            // A merged symbol changes two pairs, the one on its left and the one on its right, so
            // both are proposed again. There are at most n - 1 merges, each adding at most two
            // candidates, so the queue empties.
            propose(precedent[static_cast<std::size_t>(k)]);
            propose(k);
        }
    }

    // Walks the surviving nodes; a symbol runs from its node to the next one, or to n for the
    // last. For "né" at debut 10, left as the symbols for "n" and "é", the byte intervals 0-1 and
    // 1-3 become 10-11 and 11-12.
    for (int32_t k = 0; k >= 0; k = suivant[static_cast<std::size_t>(k)]) {
        int32_t const fin = suivant[static_cast<std::size_t>(k)] >= 0 ? suivant[static_cast<std::size_t>(k)]
                                                                      : static_cast<int32_t>(n);
        nbk::MapPos::Intervalle const i =
            positions.IntervalleInterneAExterne(nbk::MapPos::Intervalle{k, fin}, nbk::MapPos::InsertionParDefaut);
        auto const s = static_cast<std::size_t>(symboles[static_cast<std::size_t>(k)]);
        // Identifier and text were worked out by the constructor, so no string lookup is needed
        // here. A symbol that the vocabulary lacks has the identifier 0, not IdInconnu.
        AjouteJeton(liste, debut + static_cast<std::size_t>(i.debut), debut + static_cast<std::size_t>(i.fin),
                    x.idsVocabulaire[s], x.textes[s], carte);
    }
}

} // namespace AnalyseNeuronale
