#include "libparlance/phonetics/GenerationPhonetique.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

namespace rdicophon {

namespace {

// Bounds of what a block may declare: beyond them the data is not ours.
constexpr uint64_t kMaxRegroupements = 16;
constexpr uint64_t kMaxLongueurs = 16;
constexpr uint8_t kMaxTailleUnite = 8;
constexpr uint8_t kMaxLongueurContexte = 16;
// Longer words are no words: their search would only spend its budget.
constexpr std::size_t kLongueurMaxMot = 64;
constexpr uint64_t kMaxAppels = 10000;
constexpr int kMaxResultats = 50;

[[noreturn]] void Refuse(char const *raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic generation data: ")
                                          + UniChaine(raison, UniChaine::kCodageUTF8));
}

uint64_t LisElias(nbk::FluxEntreeMemoire &flux)
{
    if (flux.DonnePosition() >= flux.Taille()) {
        Refuse("truncated");
    }
    uint64_t v = 0;
    nbk::SerialiseurVarElias::Lis(flux, &v);
    return v;
}

uint8_t LisOctet(nbk::FluxEntreeMemoire &flux)
{
    if (flux.DonnePosition() >= flux.Taille()) {
        Refuse("truncated");
    }
    return *static_cast<unsigned char const *>(flux.PtrEtAvance(1));
}

uint32_t Lis32(nbk::FluxEntreeMemoire &flux)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= uint32_t(LisOctet(flux)) << (8 * i);
    }
    return v;
}

uint8_t LisLargeur(nbk::FluxEntreeMemoire &flux)
{
    uint8_t const l = LisOctet(flux);
    if (l == 0 || l > 8) {
        Refuse("a width outside 1 to 8 bytes");
    }
    return l;
}

// The number of a string in an automaton; false when it is not there.
bool NoDe(nbk::AutomateAcycliqueMin const &automate, nbk::ChaineN const &texte, uint64_t &no)
{
    if (texte.EstVide() || texte.Longueur() > nbk::AutomateAcycliqueMin::kLongueurMaxMotCherche) {
        return false;
    }
    std::optional<nbk::AutomateAcycliqueMin::_Forme> const f = automate.PremiereFormePour(texte);
    if (!f || f->forme != texte) {
        return false;
    }
    no = f->no;
    return true;
}

unsigned LargeurPour(uint64_t maximum)
{
    unsigned l = 1;
    while (l < 8 && (maximum >> (8 * l)) != 0) {
        ++l;
    }
    return l;
}

void Mets(std::vector<unsigned char> &o, uint64_t v, unsigned largeur)
{
    for (unsigned i = 0; i < largeur; ++i) {
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void MetsElias(std::vector<unsigned char> &o, uint64_t v)
{
    nbk::TamponMemoire t;
    nbk::SerialiseurVarElias::Ecris(t, v);
    t.Positionne(0);
    o.insert(o.end(), t.DonneAdresse(), t.DonneAdresse() + t.Taille());
}

std::vector<unsigned char> Automate(std::set<std::u16string> const &mots,
                                    std::map<std::u16string, uint64_t> &numeros)
{
    nbk::ListeT<nbk::ChaineN> liste;
    for (std::u16string const &m : mots) {
        liste.Ajoute(nbk::ChaineN(std::u16string_view(m)));
    }
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(liste), 0, mots.size());
    for (std::u16string const &m : mots) {
        numeros[m] = compilateur.NoPourMot(nbk::ChaineN(std::u16string_view(m)));
    }
    nbk::TamponMemoire t;
    compilateur.FormeCompactay(t);
    t.Positionne(0);
    return std::vector<unsigned char>(t.DonneAdresse(), t.DonneAdresse() + t.Taille());
}

// The characters of a text of at most four, 16 bits each, the first highest;
// false for a character 0 (which would make texts of two lengths alike). A
// loop of four known steps: the searches pack several texts per position.
inline bool PackeQuatre(std::u16string_view texte, uint64_t &cle)
{
    std::size_t const n = texte.size();
    char16_t const *const c = texte.data();
    uint64_t v = 0;
    bool nul = false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < n) {
            v = (v << 16) | c[i];
            nul = nul || c[i] == 0;
        }
    }
    cle = v;
    return !nul;
}

std::u16string_view FinVue(std::u16string_view texte, std::size_t n)
{
    return texte.size() <= n ? texte : texte.substr(texte.size() - n);
}

} // namespace

// ---- One generator block ----

// The lists read and the phonemes decoded. The lists are an open-addressing
// table keyed by the numbers of their unit and contexts: a search asks
// thousands of them, and a node allocated for each would cost more than the
// read it saves. The hashes lie apart from what they lead to, so that a probe
// walks a dense array, and the table is kept at most three eighths full: when
// it is, it starts again rather than grow.
struct DonneeGenerationPhonetique::Caches {
    static constexpr std::size_t kNbCases = std::size_t(1) << 14;
    static constexpr std::size_t kMaxOccupees = kNbCases / 8 * 3;
    static constexpr std::size_t kMaxPhonemes = std::size_t(1) << 16;
    struct Case {
        uint64_t u = 0, g = 0, p = 0;
        ListeLue liste;
    };
    std::vector<uint64_t> empreintes = std::vector<uint64_t>(kNbCases); // 0: empty
    std::vector<Case> cases = std::vector<Case>(kNbCases);
    std::size_t occupees = 0;
    // The phonemes by number, "!" already made empty.
    std::vector<nbk::ChaineN> phonemes;
    std::vector<uint8_t> phonemesLus; // bytes, not bits: read at every candidate
    // The numbers of the units and contexts met, kAbsent for those the block
    // does not hold: a list not read yet is mostly made of parts already met
    // (a word's contexts are its neighbours' too), and walking an automaton
    // for each part was most of a new list's cost.
    struct HachageVue {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view v) const noexcept { return std::hash<std::u16string_view>()(v); }
    };
    using Numeros = std::unordered_map<std::u16string, uint64_t, HachageVue, std::equal_to<>>;
    static constexpr uint64_t kAbsent = ~uint64_t(0);
    static constexpr std::size_t kMaxNumeros = std::size_t(1) << 16;
    Numeros numeros[3]; // units, graphic contexts, phonetic contexts
    // Units and contexts are mostly of one to four characters: those are kept
    // apart, each packed in one integer (no character is 0, so the packing
    // tells their lengths apart and never gives 0, the empty case), in
    // open-addressing tables that start again when three quarters full.
    struct NumerosCourts {
        explicit NumerosCourts(unsigned bits) : bits(bits), cases(std::size_t(1) << bits) {}
        unsigned bits;
        // (key, number) side by side, so that a probe reads one line; key 0: empty.
        std::vector<std::pair<uint64_t, uint64_t>> cases;
        std::size_t occupees = 0;
        std::size_t Case(uint64_t cle) const { return std::size_t((cle * 0x9E3779B97F4A7C15ull) >> (64 - bits)); }
    };
    NumerosCourts courts[3] = {NumerosCourts(12), NumerosCourts(15), NumerosCourts(15)};
    static bool Packe(std::u16string_view texte, uint64_t &cle)
    {
        if (texte.empty() || texte.size() > 4)
            return false;
        return PackeQuatre(texte, cle);
    }

    void Vide()
    {
        std::fill(empreintes.begin(), empreintes.end(), 0);
        occupees = 0;
    }

    // In front of the tables above, small direct-mapped copies of the lists
    // and units met last: a word's search asks the same few hundred again and
    // again, and a probe of the large tables, spread over more memory than
    // the processor keeps close, waited on memory most of the time. What
    // they hold never goes stale: a list or a number depends only on its key.
    struct Recente {
        uint64_t empreinte = 0; // 0: empty
        uint64_t u = 0, g = 0, p = 0;
        ListeLue liste;
    };
    static constexpr std::size_t kNbRecentes = 256;
    std::vector<Recente> recentes = std::vector<Recente>(kNbRecentes);
    // The ranges in table 3 of (unit, graphic context), found in table 2.
    struct Plages {
        struct Case {
            uint64_t u = 0, g = 0;
            AdressesTable plage;
            bool occupee = false;
        };
        std::vector<Case> cases = std::vector<Case>(std::size_t(1) << 13);
        std::size_t occupees = 0;
    } plages;
    static constexpr unsigned kBitsUnitesRecentes = 7;
    std::vector<std::pair<uint64_t, uint64_t>> unitesRecentes =
        std::vector<std::pair<uint64_t, uint64_t>>(std::size_t(1) << kBitsUnitesRecentes); // (key, number); key 0: empty
};

// The lists again, laid out for the search once the block is read: one
// open-addressing table keyed by the unit's number and the characters of both
// contexts. Found through the stored tables, a list never met before cost the
// numbering of both contexts in their automata and two halvings, a dozen cache
// lines spread over the whole block; here it is one line, two at worst, and a
// list that does not exist is known as fast. It holds every list whose
// contexts have at most three characters, all below U+0100, and whose unit is
// numbered below 0xFFFF: what a search asks. Any other look-up takes the
// stored tables, which answer the same.
struct DonneeGenerationPhonetique::Disposition {
    static constexpr std::size_t kMaxCaracteres = 3;
    static constexpr uint64_t kMaxUnites = 0xFFFF;
    // (key, total, first entry << 8 | number of candidates); key 0: empty.
    struct Case {
        uint64_t cle = 0;
        uint32_t total = 0;
        uint32_t debutEtNombre = 0;
    };
    static_assert(sizeof(Case) == 16, "four cases a line");
    struct alignas(64) Ligne {
        Case cases[4];
    };
    // Each character of a context, by one byte: 0 for one no context has.
    // Those from U+0100 (the phonetic alphabets have some) are few: a short
    // sorted list. Beyond 255 characters the others get none, and a context
    // that has one is left to the stored tables.
    uint8_t codes[2][256] = {};
    std::vector<std::pair<char16_t, uint8_t>> autres[2];
    uint8_t nbCodes[2] = {};
    bool complet[2] = {};
    std::vector<Ligne> lignes;
    unsigned bits = 0;
    uint64_t largeurEntree = 1;
    // In front of the table, which is spread over more memory than the
    // processor keeps close, a small direct-mapped copy of the cases met
    // last: a word's search asks the same few hundred lists again and again.
    // A key found in no case is kept with an empty list.
    static constexpr unsigned kBitsRecentes = 10;
    std::vector<Case> recentes = std::vector<Case>(std::size_t(1) << kBitsRecentes);

    Case const &TrouveRecente(uint64_t cle)
    {
        uint64_t const h = cle * 0xC2B2AE3D27D4EB4Full;
        Case &r = recentes[std::size_t(h >> (64 - kBitsRecentes))];
        if (r.cle != cle) {
            Case const *c = PeutEtre(cle) ? Trouve(cle) : nullptr;
            r = c != nullptr ? *c : Case{cle, 0, 0};
        }
        return r;
    }

    // Most lists asked do not exist (those of the longest contexts mostly),
    // and finding so in the table cost a wait on memory each time: a filter
    // eight times smaller, two bits of one word per key, says so first. It
    // never answers no for a key the table holds.
    std::vector<uint64_t> filtre;
    unsigned bitsFiltre = 0;
    std::pair<std::size_t, uint64_t> BitsFiltre(uint64_t cle) const
    {
        uint64_t h = cle * 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        uint64_t const bits = (uint64_t(1) << (h & 63)) | (uint64_t(1) << ((h >> 6) & 63));
        return {std::size_t((cle * 0x9E3779B97F4A7C15ull) >> (64 - bitsFiltre)), bits};
    }
    bool PeutEtre(uint64_t cle) const
    {
        auto const [mot, bits] = BitsFiltre(cle);
        return (filtre[mot] & bits) == bits;
    }
    void Filtre(std::size_t nbCles)
    {
        bitsFiltre = 6;
        while ((std::size_t(64) << bitsFiltre) < 6 * nbCles)
            ++bitsFiltre;
        filtre.assign(std::size_t(1) << bitsFiltre, 0);
    }

    uint8_t CodeDe(int quel, char16_t c) const
    {
        if (c <= 0xFF)
            return codes[quel][c];
        auto const &a = autres[quel];
        auto const it = std::lower_bound(a.begin(), a.end(), std::pair<char16_t, uint8_t>(c, 0));
        return it != a.end() && it->first == c ? it->second : 0;
    }

    enum class Code { Tenu, Aucun, Ailleurs };
    // A context's characters as one number; Aucun when no list can have it,
    // Ailleurs when the table does not decide (the stored tables do).
    Code Encode(int quel, std::u16string_view texte, uint32_t &code) const
    {
        if (texte.size() > kMaxCaracteres)
            return Code::Ailleurs;
        code = 0;
        Code resultat = Code::Tenu;
        for (char16_t c : texte) {
            if (c == 0)
                return Code::Ailleurs;
            uint8_t const n = CodeDe(quel, c);
            if (n == 0)
                resultat = complet[quel] ? Code::Ailleurs : Code::Aucun;
            code = (code << 8) | n;
        }
        return resultat;
    }
    // The same while laying out, giving codes to the characters met.
    bool EncodeNouveau(int quel, std::u16string_view texte, uint32_t &code)
    {
        if (texte.size() > kMaxCaracteres)
            return false;
        code = 0;
        for (char16_t c : texte) {
            if (c == 0)
                return false;
            uint8_t n = CodeDe(quel, c);
            if (n == 0) {
                if (nbCodes[quel] == 0xFF) {
                    complet[quel] = true;
                    return false;
                }
                n = ++nbCodes[quel];
                if (c <= 0xFF) {
                    codes[quel][c] = n;
                } else {
                    auto &a = autres[quel];
                    a.insert(std::lower_bound(a.begin(), a.end(), std::pair<char16_t, uint8_t>(c, 0)), {c, n});
                }
            }
            code = (code << 8) | n;
        }
        return true;
    }
    static uint64_t Cle(uint64_t u, uint32_t g, uint32_t p) { return ((u + 1) << 48) | (uint64_t(g) << 24) | p; }
    std::size_t Premiere(uint64_t cle) const { return std::size_t((cle * 0x9E3779B97F4A7C15ull) >> (64 - bits)); }

    Case const *Trouve(uint64_t cle) const
    {
        std::size_t const masque = lignes.size() - 1;
        for (std::size_t l = Premiere(cle);; l = (l + 1) & masque) {
            for (Case const &c : lignes[l].cases) {
                if (c.cle == cle)
                    return &c;
                if (c.cle == 0)
                    return nullptr;
            }
        }
    }
    // False for a key already there (damaged data): the first stays.
    bool Mets(Case const &nouvelle)
    {
        std::size_t const masque = lignes.size() - 1;
        for (std::size_t l = Premiere(nouvelle.cle);; l = (l + 1) & masque) {
            for (Case &c : lignes[l].cases) {
                if (c.cle == nouvelle.cle)
                    return false;
                if (c.cle == 0) {
                    c = nouvelle;
                    return true;
                }
            }
        }
    }
};

DonneeGenerationPhonetique::DonneeGenerationPhonetique(nbk::FluxEntreeMemoire *flux_, uint64_t debut) : flux(flux_)
{
    taille = flux->Taille();
    if (debut >= taille) {
        Refuse("a block beyond the stream");
    }
    flux->Positionne(0);
    octets = static_cast<unsigned char const *>(flux->Ptr());
    uint64_t position = debut;
    try {
        std::unique_ptr<nbk::AutomateAcycliqueMin> *automates[] = {&unites, &contextesGraphiques,
                                                                  &contextesPhonetiques, &phonemes};
        for (auto *a : automates) {
            if (position >= taille) {
                Refuse("an automaton beyond the stream");
            }
            *a = std::make_unique<nbk::AutomateAcycliqueMin>(flux, position);
            uint64_t const t = (*a)->DonneTailleTotal();
            if (t == 0 || t > taille - position) {
                Refuse("an automaton beyond the stream");
            }
            position += t;
        }
        flux->Positionne(position);
        uint64_t const nbRegroupements = LisElias(*flux);
        if (nbRegroupements > kMaxRegroupements) {
            Refuse("too many groupings");
        }
        for (uint64_t i = 0; i < nbRegroupements; ++i) {
            DonneesRegroupementAlignement r;
            r.tailleUnite = LisOctet(*flux);
            if (r.tailleUnite == 0 || r.tailleUnite > kMaxTailleUnite) {
                Refuse("a unit size outside 1 to 8");
            }
            uint64_t const nbLongueurs = LisElias(*flux);
            if (nbLongueurs == 0 || nbLongueurs > kMaxLongueurs) {
                Refuse("a grouping of no or too many context lengths");
            }
            for (uint64_t j = 0; j < nbLongueurs; ++j) {
                uint8_t const l = LisOctet(*flux);
                if (l > kMaxLongueurContexte) {
                    Refuse("a context length beyond 16");
                }
                r.longueursContexte.Ajoute(l);
            }
            alignements.Ajoute(r);
        }
        auto lisTable = [&](Table &table, bool cle) {
            table.nombre = Lis32(*flux);
            table.largeurCle = cle ? LisLargeur(*flux) : 0;
            table.largeurValeur = LisLargeur(*flux);
            table.debut = flux->DonnePosition();
            uint64_t const reste = taille - table.debut;
            if (table.nombre > reste / table.LargeurEntree()) {
                Refuse("a table beyond the stream");
            }
            flux->Positionne(table.debut + table.nombre * table.LargeurEntree());
        };
        lisTable(table1, false);
        lisTable(table2, true);
        lisTable(table3, true);
        largeurPhoneme = LisLargeur(*flux);
        largeurFrequence = LisLargeur(*flux);
        debutListes = flux->DonnePosition();
    } catch (nbk::exceptions::TableNonValide const &) {
        throw;
    } catch (nbk::exceptions::Exception const &e) {
        throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic generation data: ") + e.MessageComplet());
    }
    Dispose();
}

void DonneeGenerationPhonetique::Dispose()
{
    // The lists exactly as the stored tables find them: the same range checks,
    // entry by entry. A list the table cannot hold leaves the whole block to
    // the stored tables, for a list missing from the table would be one that
    // does not exist.
    auto d = std::make_unique<Disposition>();
    uint64_t const largeurListe = uint64_t(largeurPhoneme) + largeurFrequence;
    d->largeurEntree = largeurListe;
    uint64_t const tailleListes = taille - debutListes;
    uint64_t const largeur2 = table2.LargeurEntree(), largeur3 = table3.LargeurEntree();
    uint64_t const taille2 = table2.nombre * largeur2, taille3 = table3.nombre * largeur3;
    std::vector<Disposition::Case> listes;
    // The code of each context number met (stored from 1); none when the
    // table cannot hold that context.
    std::unordered_map<uint64_t, std::optional<uint32_t>> vus[2];
    auto const code = [&](int quel, uint64_t no, uint32_t &c) {
        if (no == 0) {
            c = 0;
            return true;
        }
        auto const [it, nouveau] = vus[quel].try_emplace(no);
        if (nouveau) {
            nbk::AutomateAcycliqueMin const &automate = quel == 0 ? *contextesGraphiques : *contextesPhonetiques;
            nbk::AutomateAcycliqueMin::_Forme forme;
            uint32_t v = 0;
            if (no - 1 <= 0xFFFFFFFFu && automate.FormePourNo(static_cast<uint32_t>(no - 1), forme)
                && d->EncodeNouveau(quel, forme.forme.Prete(), v))
                it->second = v;
        }
        if (!it->second)
            return false;
        c = *it->second;
        return true;
    };
    try {
        uint64_t const nbUnites = table1.nombre == 0 ? 0 : std::min(table1.nombre - 1, Disposition::kMaxUnites);
        for (uint64_t u = 0; u < nbUnites; ++u) {
            AdressesTable const plage2{Lis(table1.debut + u * table1.largeurValeur, table1.largeurValeur),
                                       Lis(table1.debut + (u + 1) * table1.largeurValeur, table1.largeurValeur)};
            if (plage2.second < plage2.first || plage2.second > taille2)
                continue;
            for (uint64_t o2 = plage2.first; o2 + largeur2 <= plage2.second; o2 += largeur2) {
                if (o2 + 2 * largeur2 > taille2)
                    break;
                // A context the table cannot hold still gives its characters
                // codes, and so do the phonetic contexts after it: a
                // character without one is then in no list at all.
                uint32_t g = 0;
                bool const gTenu = code(0, Lis(table2.debut + o2, table2.largeurCle), g);
                AdressesTable const plage3{Lis(table2.debut + o2 + table2.largeurCle, table2.largeurValeur),
                                           Lis(table2.debut + o2 + largeur2 + table2.largeurCle, table2.largeurValeur)};
                if (plage3 == AdressesTable{0, 0} || plage3.second < plage3.first || plage3.second > taille3)
                    continue;
                for (uint64_t o3 = plage3.first; o3 + largeur3 <= plage3.second; o3 += largeur3) {
                    if (o3 + 2 * largeur3 > taille3)
                        break;
                    uint32_t p = 0;
                    if (!code(1, Lis(table3.debut + o3, table3.largeurCle), p) || !gTenu)
                        continue;
                    AdressesTable const liste{Lis(table3.debut + o3 + table3.largeurCle, table3.largeurValeur),
                                              Lis(table3.debut + o3 + largeur3 + table3.largeurCle, table3.largeurValeur)};
                    if (liste == AdressesTable{0, 0} || liste.second < liste.first || liste.second > tailleListes)
                        continue;
                    uint64_t const n = (liste.second - liste.first) / largeurListe;
                    uint64_t total = 0;
                    for (uint64_t k = 0; k < n; ++k)
                        total += Lis(debutListes + liste.first + k * largeurListe + largeurPhoneme, largeurFrequence);
                    if (n > 0xFF || total > 0xFFFFFFFFu || liste.first % largeurListe != 0
                        || liste.first / largeurListe > 0xFFFFFFu)
                        return;
                    listes.push_back(Disposition::Case{
                        Disposition::Cle(u, g, p), static_cast<uint32_t>(total),
                        static_cast<uint32_t>((liste.first / largeurListe) << 8 | n)});
                }
            }
        }
    } catch (nbk::exceptions::Exception const &) {
        return;
    }
    // At most three quarters full, four cases a line: a look-up that finds
    // nothing (most of those of the longest contexts) ends at the first
    // empty case, mostly in the line it started from or the next.
    d->bits = 1;
    while ((std::size_t(4) << d->bits) / 4 * 3 < listes.size() + 1)
        ++d->bits;
    d->lignes.assign(std::size_t(1) << d->bits, Disposition::Ligne{});
    d->Filtre(listes.size());
    for (Disposition::Case const &c : listes) {
        // A key met twice is damaged data: the stored tables answer for it
        // by halving, which this table cannot promise to match.
        if (!d->Mets(c))
            return;
        auto const [mot, bits] = d->BitsFiltre(c.cle);
        d->filtre[mot] |= bits;
    }
    disposition = std::move(d);
}

DonneeGenerationPhonetique::~DonneeGenerationPhonetique() = default;

uint64_t DonneeGenerationPhonetique::Lis(uint64_t position, uint8_t largeur) const
{
    // Eight bytes at once where the stream holds them (the tables are read
    // thousands of times a word), byte by byte near its end.
    if constexpr (std::endian::native == std::endian::little) {
        if (taille >= 8 && position <= taille - 8) {
            uint64_t v = 0;
            std::memcpy(&v, octets + position, 8);
            return largeur >= 8 ? v : v & ((uint64_t(1) << (8 * largeur)) - 1);
        }
    }
    uint64_t v = 0;
    for (uint8_t i = 0; i < largeur; ++i) {
        v |= uint64_t(octets[position + i]) << (8 * i);
    }
    return v;
}

AdressesTable DonneeGenerationPhonetique::Cherche(Table const &table, AdressesTable plage, uint64_t cle) const
{
    uint64_t const largeur = table.LargeurEntree();
    uint64_t const tailleTable = table.nombre * largeur;
    if (plage.second < plage.first || plage.second > tailleTable) {
        return {0, 0};
    }
    if (largeur == 0) {
        return {0, 0};
    }
    // The keys of a range ascend: the first entry not below the key, by
    // halving (a unit's range of contexts holds thousands of them).
    uint64_t bas = 0;
    uint64_t haut = (plage.second - plage.first) / largeur;
    while (bas < haut) {
        uint64_t const milieu = bas + (haut - bas) / 2;
        if (Lis(table.debut + plage.first + milieu * largeur, table.largeurCle) < cle)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    uint64_t const o = plage.first + bas * largeur;
    if (o + largeur > plage.second || Lis(table.debut + o, table.largeurCle) != cle) {
        return {0, 0};
    }
    // The next entry (another key's, or the table's end entry) ends the range.
    if (o + 2 * largeur > tailleTable) {
        return {0, 0};
    }
    return {Lis(table.debut + o + table.largeurCle, table.largeurValeur),
            Lis(table.debut + o + largeur + table.largeurCle, table.largeurValeur)};
}

bool DonneeGenerationPhonetique::No(int quel, std::u16string_view texte, uint64_t &no, uint64_t const *packee)
{
    nbk::AutomateAcycliqueMin const &automate =
        quel == 0 ? *unites : quel == 1 ? *contextesGraphiques : *contextesPhonetiques;
    uint64_t cle = 0;
    if (packee != nullptr ? (cle = *packee, true) : Caches::Packe(texte, cle)) {
        std::pair<uint64_t, uint64_t> *recente = nullptr;
        if (quel == 0) {
            recente = &caches->unitesRecentes[std::size_t((cle * 0x9E3779B97F4A7C15ull) >> (64 - Caches::kBitsUnitesRecentes))];
            if (recente->first == cle) {
                if (recente->second == Caches::kAbsent)
                    return false;
                no = recente->second;
                return true;
            }
        }
        bool const trouve = NoCourt(quel, automate, texte, cle, no);
        if (recente != nullptr)
            *recente = {cle, trouve ? no : Caches::kAbsent};
        return trouve;
    }
    Caches::Numeros &numeros = caches->numeros[quel];
    auto it = numeros.find(texte);
    if (it == numeros.end()) {
        if (numeros.size() >= Caches::kMaxNumeros) {
            numeros.clear();
        }
        uint64_t n = 0;
        bool const trouve = NoDe(automate, nbk::ChaineN(texte), n);
        it = numeros.emplace(std::u16string(texte), trouve ? n : Caches::kAbsent).first;
    }
    if (it->second == Caches::kAbsent) {
        return false;
    }
    no = it->second;
    return true;
}

bool DonneeGenerationPhonetique::NoCourt(int quel, nbk::AutomateAcycliqueMin const &automate, std::u16string_view texte,
                                         uint64_t cle, uint64_t &no)
{
    Caches::NumerosCourts &courts = caches->courts[quel];
    std::size_t const masque = courts.cases.size() - 1;
    std::size_t i = courts.Case(cle);
    for (; courts.cases[i].first != 0; i = (i + 1) & masque) {
        if (courts.cases[i].first == cle) {
            if (courts.cases[i].second == Caches::kAbsent)
                return false;
            no = courts.cases[i].second;
            return true;
        }
    }
    if (courts.occupees >= courts.cases.size() / 4 * 3) {
        std::fill(courts.cases.begin(), courts.cases.end(), std::pair<uint64_t, uint64_t>(0, 0));
        courts.occupees = 0;
        i = courts.Case(cle);
    }
    uint64_t n = 0;
    bool const trouve = NoDe(automate, nbk::ChaineN(texte), n);
    courts.cases[i] = {cle, trouve ? n : Caches::kAbsent};
    ++courts.occupees;
    no = n;
    return trouve;
}

AdressesTable DonneeGenerationPhonetique::LisPlage3(uint64_t u, uint64_t g) const
{
    if (table1.nombre == 0 || u >= table1.nombre - 1) {
        return {0, 0};
    }
    AdressesTable const plage2{Lis(table1.debut + u * table1.largeurValeur, table1.largeurValeur),
                               Lis(table1.debut + (u + 1) * table1.largeurValeur, table1.largeurValeur)};
    return Cherche(table2, plage2, g);
}

AdressesTable DonneeGenerationPhonetique::Plage3(uint64_t u, uint64_t g)
{
    // Keyed by unit and graphic context, which a word's position fixes: the
    // phonetic contexts then vary along the search, each a list of its own,
    // and finding their range again in table 2 was most of a new list's cost.
    Caches::Plages &plages = caches->plages;
    uint64_t h = (u * 0x9E3779B97F4A7C15ull) ^ (g * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 29;
    std::size_t const masque = plages.cases.size() - 1;
    std::size_t i = static_cast<std::size_t>(h) & masque;
    for (; plages.cases[i].occupee; i = (i + 1) & masque) {
        Caches::Plages::Case const &c = plages.cases[i];
        if (c.u == u && c.g == g)
            return c.plage;
    }
    if (plages.occupees >= plages.cases.size() / 4 * 3) {
        for (Caches::Plages::Case &c : plages.cases)
            c.occupee = false;
        plages.occupees = 0;
        i = static_cast<std::size_t>(h) & masque;
    }
    Caches::Plages::Case &c = plages.cases[i];
    c = Caches::Plages::Case{u, g, LisPlage3(u, g), true};
    ++plages.occupees;
    return c.plage;
}

DonneeGenerationPhonetique::ListeLue DonneeGenerationPhonetique::LisListe(AdressesTable const &plage3, uint64_t p) const
{
    if (plage3 == AdressesTable{0, 0}) {
        return {};
    }
    AdressesTable const liste = Cherche(table3, plage3, p);
    uint64_t const tailleListes = taille - debutListes;
    if (liste == AdressesTable{0, 0} || liste.second < liste.first || liste.second > tailleListes) {
        return {};
    }
    uint64_t const largeur = uint64_t(largeurPhoneme) + largeurFrequence;
    ListeLue lue;
    lue.debut = liste.first;
    lue.n = (liste.second - liste.first) / largeur;
    for (uint64_t k = 0; k < lue.n; ++k) {
        lue.total += Lis(debutListes + liste.first + k * largeur + largeurPhoneme, largeurFrequence);
    }
    return lue;
}

bool DonneeGenerationPhonetique::CleContexte(int quel, std::u16string_view texte, uint64_t &cle)
{
    if (texte.empty()) {
        cle = 0;
        return true;
    }
    if (texte.size() <= 3 && Caches::Packe(texte, cle)) {
        return true;
    }
    uint64_t no = 0;
    if (!No(quel, texte, no)) {
        return false;
    }
    cle = (uint64_t(1) << 63) | no;
    return true;
}

DonneeGenerationPhonetique::ListeLue const &DonneeGenerationPhonetique::Liste(uint64_t u,
                                                                              std::u16string_view contexteGraphique,
                                                                              std::u16string_view contextePhonetique)
{
    static ListeLue const aucune;
    if (disposition && u < Disposition::kMaxUnites) {
        uint32_t cg = 0, cp = 0;
        Disposition::Code const eg = disposition->Encode(0, contexteGraphique, cg);
        Disposition::Code const ep = disposition->Encode(1, contextePhonetique, cp);
        if (eg == Disposition::Code::Aucun || ep == Disposition::Code::Aucun)
            return aucune;
        if (eg == Disposition::Code::Tenu && ep == Disposition::Code::Tenu) {
            Disposition::Case const &c = disposition->TrouveRecente(Disposition::Cle(u, cg, cp));
            disposee.debut = uint64_t(c.debutEtNombre >> 8) * disposition->largeurEntree;
            disposee.n = c.debutEtNombre & 0xFF;
            disposee.total = c.total;
            return disposee;
        }
    }
    // The contexts' characters make the key when they are short, so that a
    // list read before is found without numbering its contexts.
    uint64_t g = 0, p = 0;
    if (!CleContexte(1, contexteGraphique, g) || !CleContexte(2, contextePhonetique, p)) {
        return aucune;
    }
    uint64_t h = (u * 0x9E3779B97F4A7C15ull) ^ (g * 0xC2B2AE3D27D4EB4Full) ^ (p * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    uint64_t const empreinte = h | 1;
    Caches::Recente &recente = caches->recentes[static_cast<std::size_t>(h >> 40) & (Caches::kNbRecentes - 1)];
    if (recente.empreinte == empreinte && recente.u == u && recente.g == g && recente.p == p) {
        return recente.liste;
    }
    std::size_t const masque = Caches::kNbCases - 1;
    std::size_t i = static_cast<std::size_t>(h >> 7) & masque;
    for (;; i = (i + 1) & masque) {
        uint64_t const e = caches->empreintes[i];
        if (e == 0) {
            break;
        }
        Caches::Case const &c = caches->cases[i];
        if (e == empreinte && c.u == u && c.g == g && c.p == p) {
            recente = Caches::Recente{empreinte, u, g, p, c.liste};
            return recente.liste;
        }
    }
    if (caches->occupees >= Caches::kMaxOccupees) {
        caches->Vide();
        i = static_cast<std::size_t>(h >> 7) & masque;
    }
    Caches::Case &c = caches->cases[i];
    caches->empreintes[i] = empreinte;
    c.u = u;
    c.g = g;
    c.p = p;
    ++caches->occupees;
    // Context numbers are stored from 1; 0 is the empty context. The
    // phonetic context is numbered only when the unit and graphic context
    // have lists at all.
    uint64_t noG = 0, noP = 0;
    c.liste = ListeLue{};
    if (contexteGraphique.empty() || No(1, contexteGraphique, noG)) {
        AdressesTable const plage3 = Plage3(u, contexteGraphique.empty() ? 0 : noG + 1);
        if (plage3 != AdressesTable{0, 0} && (contextePhonetique.empty() || No(2, contextePhonetique, noP))) {
            c.liste = LisListe(plage3, contextePhonetique.empty() ? 0 : noP + 1);
        }
    }
    recente = Caches::Recente{empreinte, u, g, p, c.liste};
    return recente.liste;
}

bool DonneeGenerationPhonetique::NoUnite(std::u16string_view unite, uint64_t &no)
{
    if (!caches) {
        caches = std::make_unique<Caches>();
    }
    return No(0, unite, no);
}

bool DonneeGenerationPhonetique::NoUnite(std::u16string_view unite, uint64_t packee, uint64_t &no)
{
    if (!caches) {
        caches = std::make_unique<Caches>();
    }
    return No(0, unite, no, &packee);
}

void DonneeGenerationPhonetique::DonnePhonemeFrequence(uint64_t noUnite, std::u16string_view contexteGraphique,
                                                       std::u16string_view contextePhonetique, uint32_t indice,
                                                       PhonemeFrequenceTest *&resultat)
{
    if (!caches) {
        caches = std::make_unique<Caches>();
    }
    DonnePhonemeFrequence(Liste(noUnite, contexteGraphique, contextePhonetique), indice, resultat);
}

void DonneeGenerationPhonetique::DonnePhonemeFrequence(nbk::ChaineN const &unite,
                                                       nbk::ChaineN const &contexteGraphique,
                                                       nbk::ChaineN const &contextePhonetique, uint32_t indice,
                                                       PhonemeFrequenceTest *&resultat)
{
    DonnePhonemeFrequence(unite.Prete(), contexteGraphique.Prete(), contextePhonetique.Prete(), indice, resultat);
}

void DonneeGenerationPhonetique::DonnePhonemeFrequence(std::u16string_view unite,
                                                       std::u16string_view contexteGraphique,
                                                       std::u16string_view contextePhonetique, uint32_t indice,
                                                       PhonemeFrequenceTest *&resultat)
{
    static ListeLue const aucune;
    uint64_t u = 0;
    if (!NoUnite(unite, u)) {
        DonnePhonemeFrequence(aucune, indice, resultat);
        return;
    }
    DonnePhonemeFrequence(u, contexteGraphique, contextePhonetique, indice, resultat);
}

void DonneeGenerationPhonetique::DonnePhonemeFrequence(ListeLue const &liste, uint32_t indice,
                                                       PhonemeFrequenceTest *&resultat)
{
    nbk::ChaineN const *phoneme = nullptr;
    double probabilite = 0;
    if (!LisPhoneme(liste, indice, phoneme, probabilite)) {
        return;
    }
    if (phoneme != &candidat.phoneme) {
        candidat.phoneme = *phoneme;
    }
    candidat.total = liste.total;
    candidat.probabilite = probabilite;
    candidat.nbCandidats = nbCandidatsDernier;
    resultat = &candidat;
}

void DonneeGenerationPhonetique::AnnonceListe(ListeLue const &liste) const
{
    uint64_t const position = debutListes + liste.debut + uint64_t(largeurPhoneme) + largeurFrequence;
    if (liste.n > 1 && liste.debut < taille && position < taille)
        __builtin_prefetch(octets + position);
}

bool DonneeGenerationPhonetique::LisCandidat(ListeLue const &liste, uint32_t indice, std::u16string_view &phoneme,
                                             double &probabilite)
{
    nbk::ChaineN const *p = nullptr;
    if (!LisPhoneme(liste, indice, p, probabilite)) {
        return false;
    }
    phoneme = p->Prete();
    return true;
}

bool DonneeGenerationPhonetique::LisCandidat(uint64_t noUnite, std::u16string_view contexteGraphique,
                                             std::u16string_view contextePhonetique, uint32_t indice,
                                             std::u16string_view &phoneme, double &probabilite)
{
    if (!caches) {
        caches = std::make_unique<Caches>();
    }
    return LisCandidat(Liste(noUnite, contexteGraphique, contextePhonetique), indice, phoneme, probabilite);
}

bool DonneeGenerationPhonetique::LisPhoneme(ListeLue const &liste, uint32_t indice, nbk::ChaineN const *&phoneme,
                                            double &probabilite)
{
    derniere = liste;
    nbCandidatsDernier = static_cast<uint32_t>(std::min<uint64_t>(liste.n, 0xFFFFFFFFu));
    uint64_t const largeur = uint64_t(largeurPhoneme) + largeurFrequence;
    uint64_t const tailleListes = taille - debutListes;
    // A list this block did not find is checked as one it reads (n entries
    // fit when n × width does not pass the end: no division on this path).
    uint64_t octetsListe = 0;
    if (indice >= liste.n || liste.total == 0 || liste.debut > tailleListes
        || __builtin_mul_overflow(liste.n, largeur, &octetsListe) || octetsListe > tailleListes - liste.debut) {
        return false;
    }
    if (!caches) {
        caches = std::make_unique<Caches>();
    }
    uint64_t const entree = debutListes + liste.debut + indice * largeur;
    // The phoneme and its frequency in one read where the entry fits in
    // eight bytes that the stream holds: a search reads hundreds a word.
    uint64_t no = 0, frequence = 0;
    if (std::endian::native == std::endian::little && largeur <= 8 && taille >= 8 && entree <= taille - 8) {
        uint64_t v = 0;
        std::memcpy(&v, octets + entree, 8);
        no = v & ((uint64_t(1) << (8 * largeurPhoneme)) - 1);
        v >>= 8 * largeurPhoneme;
        frequence = largeurFrequence >= 8 ? v : v & ((uint64_t(1) << (8 * largeurFrequence)) - 1);
    } else {
        no = Lis(entree, largeurPhoneme);
        frequence = Lis(entree + largeurPhoneme, largeurFrequence);
    }
    if (no < caches->phonemesLus.size() && caches->phonemesLus[no]) {
        phoneme = &caches->phonemes[no];
    } else {
        nbk::AutomateAcycliqueMin::_Forme forme;
        if (no > 0xFFFFFFFFu || !phonemes->FormePourNo(static_cast<uint32_t>(no), forme)) {
            return false;
        }
        nbk::ChaineN decode = forme.forme == nbk::ChaineN(u"!") ? nbk::ChaineN() : forme.forme;
        if (no < Caches::kMaxPhonemes) {
            if (no >= caches->phonemes.size()) {
                caches->phonemes.resize(no + 1);
                caches->phonemesLus.resize(no + 1);
            }
            caches->phonemes[no] = std::move(decode);
            caches->phonemesLus[no] = 1;
            phoneme = &caches->phonemes[no];
        } else {
            // Beyond the kept ones, the record holds it until the next read.
            candidat.phoneme = std::move(decode);
            phoneme = &candidat.phoneme;
        }
    }
    probabilite = double(frequence) / double(liste.total);
    return true;
}

// ---- The data ----

DonneesGenerationPhonetique::DonneesGenerationPhonetique(nbk::FluxEntreeMemoire *flux_) : flux(flux_)
{
    if (!flux || flux->Taille() == 0) {
        Refuse("empty");
    }
    std::vector<uint64_t> tailles;
    uint64_t debut = 0;
    try {
        flux->Positionne(0);
        uint64_t const k = LisElias(*flux);
        if (k > flux->Taille()) {
            Refuse("more blocks than bytes");
        }
        for (uint64_t i = 0; i < k; ++i) {
            tailles.push_back(LisElias(*flux));
        }
        debut = flux->DonnePosition();
    } catch (nbk::exceptions::TableNonValide const &) {
        throw;
    } catch (nbk::exceptions::Exception const &e) {
        throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic generation data: ") + e.MessageComplet());
    }
    for (uint64_t t : tailles) {
        if (t > flux->Taille() - debut) {
            Refuse("a block beyond the stream");
        }
        generateurs.push_back(std::make_shared<DonneeGenerationPhonetique>(flux.get(), debut));
        debut += t;
    }
}

DonneesGenerationPhonetique::DonneesGenerationPhonetique(DonneesGenerationPhonetique &&) noexcept = default;
DonneesGenerationPhonetique &DonneesGenerationPhonetique::operator=(DonneesGenerationPhonetique &&) noexcept = default;
DonneesGenerationPhonetique::~DonneesGenerationPhonetique() = default;

std::shared_ptr<DonneeGenerationPhonetique> DonneesGenerationPhonetique::PreteGenerateur(uint64_t indice) const
{
    if (indice >= generateurs.size()) {
        nbk::exceptions::LanceIndexHorsBorne(indice, 0, generateurs.size());
    }
    return generateurs[indice];
}

// ---- The writer ----

void EcrivainGenerationPhonetique::AjouteRegroupement(uint8_t tailleUnite, std::vector<uint8_t> const &longueurs)
{
    regroupements.emplace_back(tailleUnite, longueurs);
}

void EcrivainGenerationPhonetique::Ajoute(std::u16string const &unite, std::u16string const &graphique,
                                          std::u16string const &phonetique, std::u16string const &phoneme,
                                          uint64_t frequence)
{
    lignes.push_back(Ligne{unite, graphique, phonetique, phoneme.empty() ? u"!" : phoneme, frequence});
}

std::vector<unsigned char> EcrivainGenerationPhonetique::EcrisBloc() const
{
    // Every automaton holds at least "!", so that none is empty.
    std::set<std::u16string> unites{u"!"}, graphiques{u"!"}, phonetiques{u"!"}, phonemesVus{u"!"};
    for (Ligne const &l : lignes) {
        unites.insert(l.unite);
        if (!l.graphique.empty())
            graphiques.insert(l.graphique);
        if (!l.phonetique.empty())
            phonetiques.insert(l.phonetique);
        phonemesVus.insert(l.phoneme);
    }
    std::map<std::u16string, uint64_t> noUnite, noGraphique, noPhonetique, noPhoneme;
    std::vector<unsigned char> o;
    for (auto const &[mots, numeros] : {std::pair{&unites, &noUnite}, std::pair{&graphiques, &noGraphique},
                                        std::pair{&phonetiques, &noPhonetique}, std::pair{&phonemesVus, &noPhoneme}}) {
        std::vector<unsigned char> const a = Automate(*mots, *numeros);
        o.insert(o.end(), a.begin(), a.end());
    }
    MetsElias(o, regroupements.size());
    for (auto const &[taille, longueurs] : regroupements) {
        o.push_back(taille);
        MetsElias(o, longueurs.size());
        o.insert(o.end(), longueurs.begin(), longueurs.end());
    }
    // unit → graphic context → phonetic context → phoneme → frequency.
    std::map<uint64_t, std::map<uint64_t, std::map<uint64_t, std::map<uint64_t, uint64_t>>>> arbre;
    uint64_t maxFrequence = 1;
    for (Ligne const &l : lignes) {
        uint64_t const g = l.graphique.empty() ? 0 : noGraphique[l.graphique] + 1;
        uint64_t const p = l.phonetique.empty() ? 0 : noPhonetique[l.phonetique] + 1;
        uint64_t &f = arbre[noUnite[l.unite]][g][p][noPhoneme[l.phoneme]];
        f += l.frequence;
        maxFrequence = std::max(maxFrequence, f);
    }
    uint64_t const nbUnites = noUnite.size();
    std::vector<uint64_t> t1;
    std::vector<std::pair<uint64_t, uint64_t>> t2, t3;
    std::vector<std::pair<uint64_t, uint64_t>> listes;
    auto const fw = LargeurPour(noPhoneme.size());
    auto const qw = LargeurPour(maxFrequence);
    uint64_t nbListes = 0;
    for (uint64_t u = 0; u < nbUnites; ++u) {
        t1.push_back(t2.size());
        auto const it = arbre.find(u);
        if (it == arbre.end())
            continue;
        for (auto const &[g, parP] : it->second) {
            t2.emplace_back(g, t3.size());
            for (auto const &[p, candidats] : parP) {
                t3.emplace_back(p, nbListes);
                // The most frequent first: the search tries candidates in order.
                std::vector<std::pair<uint64_t, uint64_t>> tries(candidats.begin(), candidats.end());
                std::stable_sort(tries.begin(), tries.end(),
                                 [](auto const &a, auto const &b) { return a.second > b.second; });
                listes.insert(listes.end(), tries.begin(), tries.end());
                nbListes += tries.size();
            }
        }
    }
    // The end entries, counted in their tables.
    t1.push_back(t2.size());
    t2.emplace_back(0, t3.size());
    t3.emplace_back(0, nbListes);
    uint64_t maxG = 0, maxP = 0;
    for (auto const &e : t2)
        maxG = std::max(maxG, e.first);
    for (auto const &e : t3)
        maxP = std::max(maxP, e.first);
    unsigned const k2 = LargeurPour(maxG), k3 = LargeurPour(maxP);
    unsigned const v2 = LargeurPour(t3.size() * (k3 + LargeurPour(nbListes * (fw + qw))));
    unsigned const v3 = LargeurPour(nbListes * (fw + qw));
    unsigned const w1 = LargeurPour(t2.size() * (k2 + v2));
    Mets(o, t1.size(), 4);
    o.push_back(static_cast<unsigned char>(w1));
    for (uint64_t e : t1)
        Mets(o, e * (k2 + v2), w1);
    Mets(o, t2.size(), 4);
    o.push_back(static_cast<unsigned char>(k2));
    o.push_back(static_cast<unsigned char>(v2));
    for (auto const &[g, i3] : t2) {
        Mets(o, g, k2);
        Mets(o, i3 * (k3 + v3), v2);
    }
    Mets(o, t3.size(), 4);
    o.push_back(static_cast<unsigned char>(k3));
    o.push_back(static_cast<unsigned char>(v3));
    for (auto const &[p, i] : t3) {
        Mets(o, p, k3);
        Mets(o, i * (fw + qw), v3);
    }
    o.push_back(static_cast<unsigned char>(fw));
    o.push_back(static_cast<unsigned char>(qw));
    for (auto const &[phoneme, frequence] : listes) {
        Mets(o, phoneme, fw);
        Mets(o, frequence, qw);
    }
    return o;
}

std::vector<unsigned char> EcrivainGenerationPhonetique::EcrisDonnees(std::vector<std::vector<unsigned char>> const &blocs)
{
    std::vector<unsigned char> o;
    MetsElias(o, blocs.size());
    for (auto const &b : blocs)
        MetsElias(o, b.size());
    for (auto const &b : blocs)
        o.insert(o.end(), b.begin(), b.end());
    return o;
}

// ---- The search ----

// The first candidate of a new unit, by unit, grouping and the last three
// characters of each context: what a search asks most, and the same from one
// word to the next. A direct-mapped table of them per block, in front of the
// block's own look-ups; it holds only groupings whose contexts are at most
// three characters long, so that those ends decide the answer.
struct GenerateurPhonetiqueDonnees::Souvenirs {
    static constexpr std::size_t kMaxRegroupements = 16;
    static constexpr std::size_t kMaxPhoneme = 6;
    static constexpr unsigned kBits = 12;
    // What a kept answer is found by: the unit and the ends of both contexts
    // packed, and the grouping.
    struct Cle {
        uint64_t unite = 0, g = 0, p = 0;
        uint8_t regroupement = 0;
    };
    // One cache line each: a probe reads one line, whose list is kept in
    // narrower numbers (a list beyond them is not kept).
    struct alignas(64) Souvenir {
        uint64_t unite = 0; // 0: empty
        uint64_t g = 0, p = 0;
        double probabilite = 0;
        uint32_t debut = 0, total = 0;
        uint16_t n = 0;
        uint8_t regroupement = 0;
        bool trouve = false;
        int8_t indice = 0;
        uint8_t longueur = 0;
        char16_t phoneme[kMaxPhoneme] = {};
        bool MemeCle(Cle const &c) const
        {
            return unite == c.unite && g == c.g && p == c.p && regroupement == c.regroupement;
        }
        static bool Tient(DonneeGenerationPhonetique::ListeLue const &l)
        {
            return l.debut <= 0xFFFFFFFFu && l.total <= 0xFFFFFFFFu && l.n <= 0xFFFFu;
        }
        DonneeGenerationPhonetique::ListeLue Liste() const
        {
            DonneeGenerationPhonetique::ListeLue l;
            l.debut = debut;
            l.n = n;
            l.total = total;
            return l;
        }
    };
    static_assert(sizeof(Souvenir) == 64, "one cache line per kept answer");
    explicit Souvenirs(nbk::ListeT<DonneesRegroupementAlignement> const &regroupements)
    {
        for (uint64_t i = 0; i < regroupements.Taille() && i < kMaxRegroupements; ++i) {
            memorisable[i] = true;
            for (uint64_t j = 0; j < regroupements[i].longueursContexte.Taille(); ++j)
                memorisable[i] = memorisable[i] && regroupements[i].longueursContexte[j] <= 3;
        }
    }
    bool memorisable[kMaxRegroupements] = {};
    std::vector<Souvenir> cases = std::vector<Souvenir>(std::size_t(1) << kBits);

    // The characters of a text of at most n (4 at most), 16 bits each: with
    // no character 0, texts of other lengths differ too. False for longer
    // texts or a character 0.
    static bool Packe(std::u16string_view t, std::size_t n, uint64_t &cle)
    {
        if (t.size() > n || t.size() > 4)
            return false;
        return PackeQuatre(t, cle);
    }
    static bool FaisCle(std::u16string_view unite, std::u16string_view graphique, std::u16string_view phonetique,
                        uint64_t regroupement, Cle &cle)
    {
        cle.regroupement = static_cast<uint8_t>(regroupement);
        return Packe(unite, 4, cle.unite) && Packe(FinVue(graphique, 3), 3, cle.g)
            && Packe(FinVue(phonetique, 3), 3, cle.p);
    }
    Souvenir &Case(Cle const &cle)
    {
        uint64_t h = (cle.unite * 0x9E3779B97F4A7C15ull) ^ (cle.g * 0xC2B2AE3D27D4EB4Full)
                   ^ (cle.p * 0x165667B19E3779F9ull) ^ cle.regroupement;
        h ^= h >> 31;
        h *= 0xD6E8FEB86659FD93ull;
        return cases[std::size_t(h >> (64 - kBits))];
    }
};

namespace {

// A text the search grows and cuts back at its end thousands of times a
// word: its length kept apart from a buffer that only grows, so that
// appending or cutting is a copy or an assignment, without the general
// string's checks.
class TexteRecherche {
public:
    std::size_t size() const { return n; }
    bool empty() const { return n == 0; }
    char16_t back() const { return tampon[n - 1]; }
    char16_t const *begin() const { return tampon.data(); }
    char16_t const *end() const { return tampon.data() + n; }
    operator std::u16string_view() const { return std::u16string_view(tampon.data(), n); }
    std::size_t find(char16_t c) const
    {
        char16_t const *const t = std::char_traits<char16_t>::find(tampon.data(), n, c);
        return t == nullptr ? std::u16string::npos : std::size_t(t - tampon.data());
    }
    void clear() { n = 0; }
    void pop_back() { --n; }
    void resize(std::size_t m) // shorter only
    {
        n = m;
    }
    void push_back(char16_t c)
    {
        Reserve(n + 1);
        tampon[n++] = c;
    }
    void append(std::size_t k, char16_t c)
    {
        Reserve(n + k);
        std::fill_n(tampon.data() + n, k, c);
        n += k;
    }
    void append(std::u16string_view v)
    {
        Reserve(n + v.size());
        CopieCourte(v, tampon.data() + n);
        n += v.size();
    }
    // Most texts appended are a unit or a phoneme of a few characters: those
    // are copied in place, where a call to the general copy cost more than
    // the copy.
    static void CopieCourte(std::u16string_view v, char16_t *d)
    {
        char16_t const *const c = v.data();
        switch (v.size()) {
        case 4:
            d[3] = c[3];
            [[fallthrough]];
        case 3:
            d[2] = c[2];
            [[fallthrough]];
        case 2:
            d[1] = c[1];
            [[fallthrough]];
        case 1:
            d[0] = c[0];
            [[fallthrough]];
        case 0:
            break;
        default:
            std::memcpy(d, c, v.size() * sizeof(char16_t));
        }
    }
    TexteRecherche &operator+=(std::u16string_view v)
    {
        append(v);
        return *this;
    }
    void assign(std::u16string_view v)
    {
        n = 0;
        append(v);
    }

private:
    void Reserve(std::size_t m)
    {
        if (m > tampon.size())
            tampon.resize(std::max<std::size_t>(m, 2 * tampon.size() + 32));
    }
    std::u16string tampon;
    std::size_t n = 0;
};

} // namespace

struct GenerateurPhonetiqueDonnees::Recherche {
    Recherche(GenerateurPhonetiqueDonnees &generateur_, DonneeGenerationPhonetique &bloc_)
        : generateur(generateur_), bloc(bloc_), regroupements(bloc_.PreteAlignements())
    {
    }

    // A fresh search of that word; what the buffers hold is kept for the
    // next pass and the next word, so that a pass allocates nothing.
    void Recommence(ContextePerso const &contexte_, std::u16string_view mot)
    {
        contexte = &contexte_;
        longueursTraitees.clear();
        longueursPhonemes.clear();
        graphiqueTraite.clear();
        phonetiqueTraite.clear();
        facteurs.clear();
        produits.clear();
        nbVides = 0;
        courante.clear();
        aCourante = false;
        tamponReste.assign(kMarge, u'_');
        tamponReste.append(mot);
        debutReste = kMarge;
        indiceContexte = -1;
        resultats.clear();
        arene.clear();
        places.clear();
        arret = false;
        appels = 0;
    }

    GenerateurPhonetiqueDonnees &generateur;
    ContextePerso const *contexte = nullptr;
    DonneeGenerationPhonetique &bloc;
    nbk::ListeT<DonneesRegroupementAlignement> const &regroupements;
    // The state of the search: processed units, chosen phonemes and factors,
    // the current unit and the rest of the word. The processed units lie end
    // to end in graphiqueTraite: their lengths are enough to take them back.
    std::vector<uint32_t> longueursTraitees;
    // The chosen phonemes, by their lengths in phonetiqueTraite.
    std::vector<uint32_t> longueursPhonemes;
    // The processed units and the chosen phonemes end to end: a context is
    // their end.
    TexteRecherche graphiqueTraite, phonetiqueTraite;
    // The contexts of the candidate being read, made again in place for each.
    TexteRecherche tamponGraphique, tamponPhonetique, tamponUnite;
    std::vector<double> facteurs;
    // produits[j]: the product of the factors 0 to j, in the order the score
    // multiplies them; made when a transcription completes, for the factors
    // that no longer change (all but the last), and cut back with them.
    std::vector<double> produits;
    // The chosen phonemes that are empty (silent units).
    std::size_t nbVides = 0;
    TexteRecherche courante;
    bool aCourante = false;
    // The rest of the word is the end of tamponReste from debutReste: taking
    // a unit moves the start, putting one back writes it in front. A unit put
    // back may be longer than the letters it took (the "_" padding a first
    // unit on its left stays): the margin in front holds that without moving
    // the rest.
    static constexpr std::size_t kMarge = 2 * kMaxTailleUnite;
    std::u16string tamponReste;
    std::size_t debutReste = 0;
    std::u16string_view Reste() const { return std::u16string_view(tamponReste).substr(debutReste); }
    int indiceContexte = -1;
    // The results kept, by probability then text: each its probability and
    // the number of its text in places, so that keeping them in order moves
    // no string. The texts lie end to end in arene (start, length): a
    // search keeps scores of them, and a string each cost an allocation.
    std::vector<std::pair<double, uint32_t>> resultats;
    std::u16string arene;
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::u16string_view Texte(uint32_t no) const
    {
        return std::u16string_view(arene.data() + places[no].first, places[no].second);
    }
    bool arret = false;
    uint64_t appels = 0;
    // The list of the candidate found last.
    DonneeGenerationPhonetique::ListeLue listeTrouvee;
    // The first candidates of units met before (null: none kept).
    Souvenirs *souvenirs = nullptr;
    // The key of each grouping's unit at the position being searched, and
    // its place among the kept answers, made once for the position: the
    // ends of the contexts are the same for every unit a position may take.
    // Good only until the next position is searched, and only while the rest
    // is as long as when they were made: putting a unit back drops the "_"
    // it ends with, and the next unit is then cut from a shorter rest.
    std::size_t resteAnnonce = 0;
    struct Annonce {
        bool prete = false;
        Souvenirs::Cle cle;
        Souvenirs::Souvenir *souvenir = nullptr;
    };
    Annonce annonces[Souvenirs::kMaxRegroupements];

    // The order of the results: by probability, then text.
    bool Avant(std::pair<double, uint32_t> const &a, std::pair<double, uint32_t> const &b) const
    {
        return a.first < b.first || (!(b.first < a.first) && Texte(a.second) < Texte(b.second));
    }
    // The results by probability, the weakest first, once the search is
    // over: the order in which the merge adds them. Only that of one text's
    // several probabilities changes a sum (rounding), and the texts of equal
    // probabilities may come in any order, which spares comparing texts.
    void TrieResultats()
    {
        std::sort(resultats.begin(), resultats.end(),
                  [](std::pair<double, uint32_t> const &a, std::pair<double, uint32_t> const &b) { return a.first < b.first; });
    }

    void PrendsUnite(std::size_t s)
    {
        std::u16string_view const reste = Reste();
        std::size_t const n = std::min(s, reste.size());
        bool const exacte = reste.size() == s;
        if (aCourante) {
            graphiqueTraite += courante;
            longueursTraitees.push_back(static_cast<uint32_t>(courante.size()));
        }
        bool const premiere = longueursTraitees.empty() && !aCourante;
        courante.clear();
        if (n < s && premiere)
            courante.append(s - n, u'_');
        courante.append(reste.substr(0, n));
        if (n < s && !premiere)
            courante.append(s - n, u'_');
        if (exacte)
            courante.push_back(u'$');
        debutReste += n;
        aCourante = true;
    }

    // Whether a unit of s letters would be one the data does not hold, and
    // taking it then putting it back would leave the state as it is: the rest
    // is at least s letters long, the unit needs no filler on its left, and
    // its last letter is no "_" or "$" that putting back would drop. When
    // the data holds that unit, connue says so and no is its number, which
    // is the number of the unit taken next.
    // packee: the unit's characters packed, when the position's announce made
    // them.
    bool UniteInconnueSansEffet(std::size_t s, uint64_t &no, bool &connue, uint64_t const *packee)
    {
        connue = false;
        std::u16string_view const reste = Reste();
        if (reste.size() < s || s == 0)
            return false;
        char16_t const derniere = reste[s - 1];
        if (derniere == u'_' || derniere == u'$')
            return false;
        if (reste.size() == s) {
            tamponUnite.assign(reste);
            tamponUnite.push_back(u'$');
            connue = packee != nullptr ? bloc.NoUnite(tamponUnite, *packee, no) : bloc.NoUnite(tamponUnite, no);
        } else {
            std::u16string_view const unite(reste.data(), s);
            connue = packee != nullptr ? bloc.NoUnite(unite, *packee, no) : bloc.NoUnite(unite, no);
        }
        return !connue;
    }

    void RendsUnite()
    {
        while (!courante.empty() && (courante.back() == u'$' || courante.back() == u'_'))
            courante.pop_back();
        if (courante.size() <= debutReste) {
            debutReste -= courante.size();
            TexteRecherche::CopieCourte(courante, tamponReste.data() + debutReste);
        } else {
            tamponReste.replace(0, debutReste, std::u16string_view(courante));
            debutReste = 0;
        }
        if (!longueursTraitees.empty()) {
            std::size_t const l = longueursTraitees.back();
            courante.assign(std::u16string_view(graphiqueTraite).substr(graphiqueTraite.size() - l, l));
            graphiqueTraite.resize(graphiqueTraite.size() - l);
            longueursTraitees.pop_back();
            aCourante = true;
        } else {
            courante.clear();
            aCourante = false;
        }
    }

    // Candidate i of the current unit with contexts of length l; connue, when
    // given, is the list these contexts found for the candidate before.
    // phoneme views the block's record: it holds until the next read.
    bool Candidat(uint32_t i, uint8_t l, double &probabilite, std::u16string_view &phoneme, uint64_t const *noUnite,
                  DonneeGenerationPhonetique::ListeLue const *connue = nullptr)
    {
        std::u16string_view graphique = FinVue(graphiqueTraite, l);
        while (!graphique.empty() && graphique.front() == u'_')
            graphique.remove_prefix(1);
        while (!graphique.empty() && (graphique.back() == u'_' || graphique.back() == u'$'))
            graphique.remove_suffix(1);
        std::u16string_view phonetique = FinVue(phonetiqueTraite, l);
        if (l != 0) {
            // An absent context is "!", and a short one is padded on the left.
            auto const complete = [l](std::u16string_view texte, TexteRecherche &tampon) {
                if (texte.empty())
                    texte = u"!";
                if (texte.size() >= l)
                    return texte;
                tampon.clear();
                tampon.append(l - texte.size(), u'_');
                tampon.append(texte);
                return std::u16string_view(tampon);
            };
            graphique = complete(graphique, tamponGraphique);
            phonetique = complete(phonetique, tamponPhonetique);
        }
        if (noUnite != nullptr && connue == nullptr && !generateur.EstTrace()) {
            // Without a trace the block's record is not needed: its phoneme is
            // read as a view.
            if (!bloc.LisCandidat(*noUnite, graphique, phonetique, i, phoneme, probabilite))
                return false;
            if (courante.find(u'j') != std::u16string::npos && phoneme.find(u'Z') == std::u16string_view::npos)
                return false;
            if (l < 2) {
                uint32_t const n = bloc.NbCandidatsDernierResultat();
                if (n == 2)
                    probabilite *= 0.8;
                else if (n == 1)
                    probabilite *= 0.1;
            }
            return true;
        }
        PhonemeFrequenceTest *r = nullptr;
        if (connue)
            bloc.DonnePhonemeFrequence(*connue, i, r);
        else if (noUnite)
            bloc.DonnePhonemeFrequence(*noUnite, graphique, phonetique, i, r);
        else
            bloc.DonnePhonemeFrequence(std::u16string_view(courante), graphique, phonetique, i, r);
        if (r != nullptr && courante.find(u'j') != std::u16string::npos
            && r->phoneme.Prete().find(u'Z') == std::u16string_view::npos)
            r = nullptr;
        if (generateur.EstTrace()) {
            auto const u8 = [](std::u16string_view t) { return to_string(UniChaine(t)); };
            if (r != nullptr)
                std::fprintf(stderr, "TrouveAlign\t%s\t%s\t%s\t%s\n", u8(courante).c_str(), u8(r->phoneme.Prete()).c_str(),
                             u8(graphique).c_str(), u8(phonetique).c_str());
            else if (courante.size() == 3)
                std::fprintf(stderr, "PasTrouveAlign\t%s\t\t%s\t%s\n", u8(courante).c_str(), u8(graphique).c_str(),
                             u8(phonetique).c_str());
        }
        if (r == nullptr)
            return false;
        probabilite = r->probabilite;
        if (l < 2) {
            if (r->nbCandidats == 2)
                probabilite *= 0.8;
            else if (r->nbCandidats == 1)
                probabilite *= 0.1;
        }
        phoneme = r->phoneme.Prete();
        return true;
    }

    // The back-off over the context lengths of a grouping.
    // noConnu: the current unit's number when the caller found it.
    bool Candidats(uint64_t regroupement, uint32_t i, DonneeGenerationPhonetique::ListeLue const *connue,
                   uint64_t const *noConnu = nullptr, Annonce const *annonce = nullptr)
    {
        DonneesRegroupementAlignement const &r = regroupements[regroupement];
        // The first candidate of a new unit depends only on the unit, its
        // grouping and the ends of the two contexts: the answer is kept, and
        // found again in one probe instead of a look-up per context length.
        // The key is the one announced for this unit when there is one.
        Souvenirs::Souvenir *souvenir = nullptr;
        Souvenirs::Cle cle;
        if (souvenirs != nullptr && connue == nullptr && indiceContexte < 0 && i == 0 && !generateur.EstTrace()
            && regroupement < Souvenirs::kMaxRegroupements && souvenirs->memorisable[regroupement]
            && (annonce != nullptr && annonce->prete
                    ? (cle = annonce->cle, true)
                    : Souvenirs::FaisCle(courante, graphiqueTraite, phonetiqueTraite, regroupement, cle))) {
            souvenir = annonce != nullptr && annonce->prete ? annonce->souvenir : &souvenirs->Case(cle);
            if (souvenir->MemeCle(cle)) {
                if (!souvenir->trouve)
                    return false;
                indiceContexte = souvenir->indice;
                Ajoute(souvenir->probabilite, std::u16string_view(souvenir->phoneme, souvenir->longueur));
                listeTrouvee = souvenir->Liste();
                bloc.AnnonceListe(listeTrouvee);
                return true;
            }
        }
        bool const trouve = CandidatsSansSouvenir(r, i, connue, noConnu);
        if (souvenir != nullptr
            && (!trouve
                || (longueursPhonemes.back() <= Souvenirs::kMaxPhoneme && Souvenirs::Souvenir::Tient(listeTrouvee)))) {
            *souvenir = Souvenirs::Souvenir{};
            souvenir->unite = cle.unite;
            souvenir->g = cle.g;
            souvenir->p = cle.p;
            souvenir->regroupement = cle.regroupement;
            souvenir->trouve = trouve;
            if (trouve) {
                souvenir->indice = static_cast<int8_t>(indiceContexte);
                souvenir->probabilite = facteurs.back();
                souvenir->longueur = static_cast<uint8_t>(longueursPhonemes.back());
                std::copy_n(phonetiqueTraite.end() - souvenir->longueur, souvenir->longueur, souvenir->phoneme);
                souvenir->debut = static_cast<uint32_t>(listeTrouvee.debut);
                souvenir->n = static_cast<uint16_t>(listeTrouvee.n);
                souvenir->total = static_cast<uint32_t>(listeTrouvee.total);
            }
        }
        return trouve;
    }

    void Ajoute(double probabilite, std::u16string_view phoneme)
    {
        facteurs.push_back(probabilite);
        phonetiqueTraite += phoneme;
        nbVides += phoneme.empty() ? 1 : 0;
        longueursPhonemes.push_back(static_cast<uint32_t>(phoneme.size()));
    }

    bool CandidatsSansSouvenir(DonneesRegroupementAlignement const &r, uint32_t i,
                               DonneeGenerationPhonetique::ListeLue const *connue, uint64_t const *noConnu)
    {
        // Most units tried are longer ones the data never saw: one look-up of
        // the unit spares every context length's. A trace still names each
        // context tried.
        uint64_t noUnite = 0;
        bool const uniteConnue =
            connue == nullptr && (noConnu != nullptr ? (noUnite = *noConnu, true) : bloc.NoUnite(courante, noUnite));
        if (connue == nullptr && !uniteConnue && !generateur.EstTrace())
            return false;
        uint64_t const *const no = uniteConnue ? &noUnite : nullptr;
        double probabilite = 0;
        std::u16string_view phoneme;
        if (connue != nullptr && indiceContexte >= 0 && !generateur.EstTrace()) {
            // The unit's next candidate in the list its first one came from:
            // read straight, the contexts need not be made again.
            if (static_cast<uint64_t>(indiceContexte) >= r.longueursContexte.Taille()
                || !bloc.LisCandidat(*connue, i, phoneme, probabilite))
                return false;
            if (courante.find(u'j') != std::u16string::npos && phoneme.find(u'Z') == std::u16string_view::npos)
                return false;
            if (r.longueursContexte[static_cast<uint64_t>(indiceContexte)] < 2) {
                uint64_t const n = std::min<uint64_t>(connue->n, 0xFFFFFFFFu);
                if (n == 2)
                    probabilite *= 0.8;
                else if (n == 1)
                    probabilite *= 0.1;
            }
            listeTrouvee = *connue;
            Ajoute(probabilite, phoneme);
            return true;
        }
        if (indiceContexte < 0) {
            for (uint64_t j = 0; j < r.longueursContexte.Taille(); ++j) {
                if (Candidat(i, r.longueursContexte[j], probabilite, phoneme, no)) {
                    probabilite *= static_cast<float>(1.0f - 0.1f * static_cast<float>(j));
                    indiceContexte = static_cast<int>(j);
                    listeTrouvee = bloc.DerniereListe();
                    Ajoute(probabilite, phoneme);
                    return true;
                }
            }
            return false;
        }
        if (static_cast<uint64_t>(indiceContexte) >= r.longueursContexte.Taille()
            || !Candidat(i, r.longueursContexte[static_cast<uint64_t>(indiceContexte)], probabilite, phoneme, no,
                         connue))
            return false;
        listeTrouvee = bloc.DerniereListe();
        Ajoute(probabilite, phoneme);
        return true;
    }

    // A complete transcription that enters the results, one line each: the
    // processed units, the current unit, the factors, the chosen phonemes,
    // the text, its score, and "===".
    void TraceComplete(double x) const
    {
        auto const u8 = [](std::u16string_view t) { return to_string(UniChaine(t)); };
        auto const liste = [&](std::u16string_view texte, std::vector<uint32_t> const &longueurs) {
            std::string l = "(";
            std::size_t debut = 0;
            for (std::size_t n = 0; n < longueurs.size(); ++n) {
                if (n > 0)
                    l += ", ";
                l += u8(texte.substr(debut, longueurs[n]));
                debut += longueurs[n];
            }
            return l + ")";
        };
        std::string facteursTexte = "(";
        for (std::size_t n = 0; n < facteurs.size(); ++n) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "%s%g", n > 0 ? ", " : "", facteurs[n]);
            facteursTexte += nombre;
        }
        facteursTexte += ")";
        std::fprintf(stderr, "%s\n%s\n%s\n%s\n%s\n%g\n===\n", liste(graphiqueTraite, longueursTraitees).c_str(),
                     u8(courante).c_str(), facteursTexte.c_str(), liste(phonetiqueTraite, longueursPhonemes).c_str(),
                     u8(phonetiqueTraite).c_str(), x);
    }

    void Retire()
    {
        if (!facteurs.empty()) {
            facteurs.pop_back();
            if (produits.size() > facteurs.size())
                produits.resize(facteurs.size());
        }
        if (!longueursPhonemes.empty()) {
            phonetiqueTraite.resize(phonetiqueTraite.size() - longueursPhonemes.back());
            nbVides -= longueursPhonemes.back() == 0 ? 1 : 0;
            longueursPhonemes.pop_back();
        }
    }

    bool Continue(uint32_t k, int64_t nbCandidats) const { return k <= 4 && int64_t(k) <= nbCandidats - 1; }

    // The search from the rest of the word on: a unit of each grouping in
    // turn until one has a candidate, then that unit's candidates one after
    // the other, each followed by the search of what remains.
    // The kept first candidates of the units this position may take are asked
    // for once each unit is cut: their lines, spread over more memory than
    // the processor keeps close, are fetched now (the keys as Candidats makes
    // them; a unit padded with "_" is left out).
    void AnnonceSouvenirs()
    {
        std::size_t const nbRegroupements = std::min<std::size_t>(regroupements.Taille(), Souvenirs::kMaxRegroupements);
        for (std::size_t i = 0; i < nbRegroupements; ++i)
            annonces[i].prete = false;
        std::u16string_view const reste = Reste();
        resteAnnonce = reste.size();
        // The graphic context's end once the current unit is processed: the
        // last three characters of the processed units and the current one.
        std::u16string_view const avant = graphiqueTraite;
        std::u16string_view const derniere = aCourante ? std::u16string_view(courante) : std::u16string_view();
        std::size_t const nd = std::min<std::size_t>(3, derniere.size());
        std::size_t const na = std::min<std::size_t>(3 - nd, avant.size());
        uint64_t g = 0, d = 0;
        if (!PackeQuatre(avant.substr(avant.size() - na), g) || !PackeQuatre(derniere.substr(derniere.size() - nd), d))
            return;
        Souvenirs::Cle cle;
        cle.g = (g << (16 * nd)) | d;
        if (!PackeQuatre(FinVue(phonetiqueTraite, 3), cle.p))
            return;
        for (std::size_t i = 0; i < nbRegroupements; ++i) {
            std::size_t const s = regroupements[i].tailleUnite;
            if (!souvenirs->memorisable[i] || reste.size() < s || s + (reste.size() == s ? 1 : 0) > 4
                || !PackeQuatre(std::u16string_view(reste.data(), s), cle.unite))
                continue;
            if (reste.size() == s)
                cle.unite = (cle.unite << 16) | u'$';
            cle.regroupement = static_cast<uint8_t>(i);
            Annonce &a = annonces[i];
            a.cle = cle;
            a.souvenir = &souvenirs->Case(cle);
            a.prete = true;
            __builtin_prefetch(a.souvenir);
        }
    }

    void Cherche(int maximum, double seuil)
    {
        if (arret || ++appels > kMaxAppels)
            return;
        bool const annonce = souvenirs != nullptr && !generateur.EstTrace();
        if (annonce)
            AnnonceSouvenirs();
        indiceContexte = -1;
        // Whether this call holds a unit it took. A unit the data never saw,
        // whose putting back gives the word back as it was, is not taken at
        // all: its grouping yields nothing.
        bool prise = false;
        bool trouve = false;
        uint64_t c = 0;
        for (uint64_t i = 0; i < regroupements.Taille(); ++i) {
            uint64_t noUnite = 0;
            bool uniteConnue = false;
            // The unit of the grouping before goes back first: putting it
            // back may change the rest the next unit is cut from.
            if (prise) {
                RendsUnite();
                prise = false;
            }
            std::size_t const s = regroupements[i].tailleUnite;
            bool const annoncee = annonce && i < Souvenirs::kMaxRegroupements && Reste().size() == resteAnnonce;
            if (!generateur.EstTrace()
                && UniteInconnueSansEffet(s, noUnite, uniteConnue,
                                          annoncee && annonces[i].prete ? &annonces[i].cle.unite : nullptr)) {
                indiceContexte = -1;
                continue;
            }
            PrendsUnite(s);
            prise = true;
            if (Candidats(i, 0, nullptr, uniteConnue ? &noUnite : nullptr, annoncee ? &annonces[i] : nullptr)) {
                facteurs.back() *= static_cast<float>(1.0f - 0.2f * static_cast<float>(i));
                c = i;
                trouve = true;
                break;
            }
            indiceContexte = -1;
        }
        if (!trouve) {
            if (prise)
                RendsUnite();
            return;
        }
        uint32_t k = 0;
        DonneeGenerationPhonetique::ListeLue const liste = listeTrouvee;
        int64_t const nbCandidats = static_cast<int64_t>(std::min<uint64_t>(liste.n, 0xFFFFFFFFu));
        // The unit's candidates one after the other, each counted and read as
        // a call of its own for it would: the same list, context length and
        // grouping. A loop rather than a call each, for most of a search's
        // calls are these.
        for (;;) {
            if (debutReste == tamponReste.size()) {
                // The same products as multiplying from the first factor each
                // time: the factors before the last are settled.
                while (produits.size() + 1 < facteurs.size())
                    produits.push_back((produits.empty() ? 1.0 : produits.back()) * facteurs[produits.size()]);
                double const x = (produits.empty() ? 1.0 : produits.back()) * facteurs.back();
                std::u16string_view const texte = phonetiqueTraite;
                std::size_t const vides = nbVides;
                bool const entre = resultats.size() < static_cast<std::size_t>(maximum)
                                || (!resultats.empty() && x > resultats.front().first);
                if (!(x > seuil && entre)) {
                    arret = true;
                    Retire();
                    break;
                }
                // The language is asked last: its answer is the dearest.
                if (!texte.empty() && (vides < longueursPhonemes.size() / 2 || longueursPhonemes.size() <= 3)
                    && generateur.AccepteTranscription(*contexte,
                                                       nbk::ChaineN(std::u16string_view(texte), TagStatique()))) {
                    if (generateur.EstTrace())
                        TraceComplete(x);
                    // A heap whose top is the weakest by probability, then
                    // text: the one a sorted list would drop first.
                    auto const plusFort = [this](std::pair<double, uint32_t> const &a,
                                                 std::pair<double, uint32_t> const &b) { return Avant(b, a); };
                    if (resultats.size() > static_cast<std::size_t>(maximum)) {
                        std::pop_heap(resultats.begin(), resultats.end(), plusFort);
                        resultats.pop_back();
                    }
                    places.emplace_back(arene.size(), texte.size());
                    arene.append(texte);
                    resultats.emplace_back(x, static_cast<uint32_t>(places.size() - 1));
                    std::push_heap(resultats.begin(), resultats.end(), plusFort);
                }
                Retire();
            } else {
                int const indice = indiceContexte;
                Cherche(maximum, seuil);
                Retire();
                indiceContexte = indice;
            }
            if (!Continue(k, nbCandidats))
                break;
            ++k;
            if (arret || ++appels > kMaxAppels)
                break;
            if (c >= regroupements.Taille() || !Candidats(c, k, &liste)) {
                indiceContexte = -1;
                break;
            }
            facteurs.back() *= static_cast<float>(1.0f - 0.2f * static_cast<float>(c));
        }
        RendsUnite();
    }
};

namespace {

// A text's hash for the merge's index, which only has to spread short texts:
// four characters a step.
std::size_t Empreinte(std::u16string_view texte)
{
    uint64_t h = texte.size() * 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 4 <= texte.size(); i += 4) {
        uint64_t v;
        std::memcpy(&v, texte.data() + i, sizeof v);
        h = (h ^ v) * 0xD6E8FEB86659FD93ull;
        h ^= h >> 29;
    }
    uint64_t v = 0;
    for (; i < texte.size(); ++i)
        v = (v << 16) | texte[i];
    h = (h ^ v) * 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

} // namespace

// What a word's search keeps from one word to the next: its buffers.
struct GenerateurPhonetiqueDonnees::Tampons {
    // A transcription found, with its hash: the passes find mostly the same
    // ones, and most of them have the same length. Its text lies in textes.
    struct Cumulee {
        double probabilite;
        uint32_t debut, longueur;
        std::size_t empreinte;
    };
    std::vector<Cumulee> cumul;
    std::u16string textes, lettres, entree;
    std::u16string_view Texte(Cumulee const &c) const { return std::u16string_view(textes.data() + c.debut, c.longueur); }
};

nbk::ListeT<std::pair<double, nbk::ChaineN>> GenerateurPhonetiqueDonnees::Genere(ContextePerso const &contexte,
                                                                               nbk::ChaineN const &mot, int maximum)
{
    nbk::ListeT<std::pair<double, nbk::ChaineN>> sortie;
    std::lock_guard<std::mutex> const verrou(mutex);
    if (!donneesCreees) {
        donneesCreees = true;
        try {
            donneesGeneration = CreeDonneesGenerationPhonetique();
        } catch (nbk::exceptions::Exception const &) {
            donneesGeneration.reset();
        }
    }
    if (!tampons)
        tampons = std::make_shared<Tampons>();
    Tampons &t = *tampons;
    t.lettres.assign(mot.Minusculise().Prete());
    std::u16string const &lettres = t.lettres;
    if (!donneesGeneration || maximum <= 0 || lettres.empty() || lettres.size() > kLongueurMaxMot)
        return sortie;
    std::vector<Tampons::Cumulee> &cumul = t.cumul;
    cumul.clear();
    t.textes.clear();
    // At most 50 kept and 51 brought by a pass: the index is never more than
    // two fifths full.
    constexpr std::size_t kNbIndex = 256;
    constexpr uint16_t kVide = 0xFFFF;
    uint16_t index[kNbIndex];
    auto const ordre = [&t](Tampons::Cumulee const &a, Tampons::Cumulee const &b) {
        return a.probabilite < b.probabilite || (a.probabilite == b.probabilite && t.Texte(a) < t.Texte(b));
    };
    for (uint64_t j = 0; j < donneesGeneration->NombreGenerateurs(); ++j) {
        std::shared_ptr<DonneeGenerationPhonetique> const bloc = donneesGeneration->PreteGenerateur(j);
        if (bloc->PreteAlignements().EstVide())
            return sortie;
        std::size_t const g = bloc->PreteAlignements()[0].tailleUnite;
        std::size_t const passes = std::min(g, lettres.size());
        std::u16string &entree = t.entree;
        entree.assign(g - passes, u'_');
        entree.append(lettres);
        if (souvenirs.size() <= j) {
            souvenirs.resize(j + 1);
            recherches.resize(j + 1);
        }
        if (!souvenirs[j])
            souvenirs[j] = std::make_shared<Souvenirs>(bloc->PreteAlignements());
        if (!recherches[j])
            recherches[j] = std::make_shared<Recherche>(*this, *bloc);
        Recherche &r = *recherches[j];
        r.souvenirs = souvenirs[j].get();
        for (std::size_t passe = 0; passe < passes; ++passe) {
            r.Recommence(contexte, entree);
            r.Cherche(kMaxResultats, 0.0);
            r.TrieResultats();
            entree.insert(0, 1, u'_');
            // The entries by hash, to find a text met before: a pass brings
            // scores of them, and comparing each with all was a tenth of the
            // search.
            std::fill(std::begin(index), std::end(index), kVide);
            auto const place = [&](std::size_t empreinte, std::u16string_view texte) -> uint16_t & {
                for (std::size_t i = empreinte & (kNbIndex - 1);; i = (i + 1) & (kNbIndex - 1)) {
                    if (index[i] == kVide
                        || (cumul[index[i]].empreinte == empreinte && t.Texte(cumul[index[i]]) == texte))
                        return index[i];
                }
            };
            for (Tampons::Cumulee const &e : cumul)
                place(e.empreinte, t.Texte(e)) = static_cast<uint16_t>(&e - cumul.data());
            for (auto const &[probabilite, noTexte] : r.resultats) {
                std::u16string_view const texte = r.Texte(noTexte);
                std::size_t const empreinte = Empreinte(texte);
                uint16_t &i = place(empreinte, texte);
                if (i != kVide) {
                    cumul[i].probabilite += probabilite;
                } else {
                    i = static_cast<uint16_t>(cumul.size());
                    cumul.push_back(Tampons::Cumulee{probabilite, static_cast<uint32_t>(t.textes.size()),
                                                     static_cast<uint32_t>(texte.size()), empreinte});
                    t.textes.append(texte);
                }
            }
            // Only the 50 strongest stay; the texts are distinct, so the
            // order is total and they are the same whatever the order of the
            // others, which is made once, at the end.
            if (cumul.size() > static_cast<std::size_t>(kMaxResultats)) {
                std::nth_element(cumul.begin(), cumul.end() - kMaxResultats, cumul.end(), ordre);
                cumul.erase(cumul.begin(), cumul.end() - kMaxResultats);
            }
        }
        if (EstTrace())
            std::fprintf(stderr, "%zu phonétiques générées\n", cumul.size());
    }
    // The strongest first; the order is total, so that only those asked for
    // need putting in it.
    std::size_t const n = std::min(cumul.size(), static_cast<std::size_t>(maximum));
    std::partial_sort(cumul.begin(), cumul.begin() + static_cast<std::ptrdiff_t>(n), cumul.end(),
                      [&ordre](Tampons::Cumulee const &a, Tampons::Cumulee const &b) { return ordre(b, a); });
    for (std::size_t i = 0; i < n; ++i) {
        std::u16string_view const texte = t.Texte(cumul[i]);
        if (EstTrace())
            std::fprintf(stderr, "%s\t%g\n", to_string(UniChaine(texte)).c_str(), cumul[i].probabilite);
        sortie.Ajoute({cumul[i].probabilite, nbk::ChaineN(texte)});
    }
    return sortie;
}

} // namespace rdicophon
