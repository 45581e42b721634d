#include "modules/common/phonetique/FichierPhonetique.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace phonetique {

namespace {

constexpr unsigned char kMagique[4] = {'Q', 'P', 'H', 1};
constexpr uint64_t kTailleEntete = 32;

[[noreturn]] void Refuse(char const *raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic file: ") + UniChaine(raison, UniChaine::kCodageUTF8));
}

uint64_t Lis64(unsigned char const *p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

inline uint32_t Lis32Octets(unsigned char const *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t Code(EntreePhonetique const &e)
{
    return e.noMot | (uint32_t(e.region) << 22) | (uint32_t(e.indiceForme) << 24);
}

EntreePhonetique DepuisCode(uint32_t code)
{
    return EntreePhonetique{code & FichierPhonetique::kNoMotMax, uint8_t((code >> 22) & 3), uint8_t(code >> 24)};
}

std::u16string Inverse(std::u16string_view texte)
{
    return std::u16string(texte.rbegin(), texte.rend());
}

void Mets32(std::vector<unsigned char> &o, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void Mets64(std::vector<unsigned char> &o, uint64_t v)
{
    for (int i = 0; i < 8; ++i) {
        o.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

} // namespace

// The reversed keys' automaton, walked breadth-first as the library's prefix
// search walks it, in the same order, but with a link to the place each place
// was reached from instead of a copy of the path in every place: the rhymes
// walk thousands of places a look-up, and only the keys the walk ends on need
// their text.
class FichierPhonetique::AutomateInverse : public nbk::AutomateAcycliqueMin {
public:
    using nbk::AutomateAcycliqueMin::AutomateAcycliqueMin;

    static constexpr uint32_t kSansParent = 0xFFFFFFFFu;
    struct Place {
        uint32_t adresse = 0;
        uint32_t no = 0; // the number of the first key below the place
        uint32_t parent = kSansParent;
        char16_t car = 0; // the character taken from the parent
    };

    // Follows the transition on c; false, nothing changed, when there is none.
    bool Suit(uint32_t &adresse, uint32_t &no, char16_t c) const
    {
        Noeud const n = LisNoeud(adresse);
        for (uint32_t i = 0; i < n.nbTransitions; ++i) {
            Transition const t = LisTransition(n, i);
            if (t.car == c) {
                adresse = t.cible;
                no += t.compte;
                return true;
            }
        }
        return false;
    }

    // A transition record of a node LisNoeud returned (so inside the data):
    // its character (2 bytes), count (3) and target (the address width).
    Transition Record(Noeud const &n, uint32_t i, std::size_t taille) const
    {
        unsigned char const *p = n.transitions + std::size_t(i) * taille;
        Transition t;
        t.car = char16_t(p[0] | (p[1] << 8));
        t.compte = uint32_t(p[2]) | (uint32_t(p[3]) << 8) | (uint32_t(p[4]) << 16);
        t.cible = uint32_t(p[5]) | (uint32_t(p[6]) << 8) | (uint32_t(p[7]) << 16);
        if (taille == 9) {
            t.cible |= uint32_t(p[8]) << 24;
        }
        if (t.car == 0) {
            throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic file: a transition without a character"));
        }
        return t;
    }

    // The keys below the place, the shortest first and those of one length in
    // the automaton's order: trouve(file, i) for the place file[i] of each, at
    // most maximum of them (0: all). False when trouve returned false.
    // annonce(no) is told the number of each place queued, which is the key's
    // when the place ends one.
    // finDonnees: the end of the node data.
    template <class Trouve, class Annonce>
    // False when trouve stopped the walk. coupe is set when the walk stopped
    // at maximum with keys left.
    bool Largeur(uint32_t adresse, uint32_t no, uint64_t maximum, std::vector<Place> &file,
                 unsigned char const *finDonnees, bool &coupe, Trouve &&trouve, Annonce &&annonce) const
    {
        file.clear();
        file.push_back(Place{adresse, no, kSansParent, 0});
        uint64_t trouves = 0;
        std::size_t const taille = std::size_t(NbOctetsNoeud(DonneLargeurAdresse()));
        // The node data, found from the node read first, so that a node is
        // fetched from memory when it is queued, long before it is read.
        Noeud const premier = LisNoeud(adresse);
        unsigned char const *const donnees = premier.transitions - kNbOctetTailleEnfant - adresse;
        std::size_t const tailleDonnees = static_cast<std::size_t>(finDonnees - donnees);
        // A node read in place, checked as LisNoeud checks it.
        auto const lis = [&](uint32_t a) {
            if (a >= tailleDonnees || tailleDonnees - a < kNbOctetTailleEnfant) {
                throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic file: a node outside the automaton"));
            }
            unsigned char const *q = donnees + a;
            uint32_t const mot = uint32_t(q[0]) | (uint32_t(q[1]) << 8);
            Noeud n;
            n.final = (mot & 1) != 0;
            n.nbTransitions = mot >> 1;
            if (uint64_t(n.nbTransitions) * taille > tailleDonnees - a - kNbOctetTailleEnfant) {
                throw nbk::exceptions::TableNonValide(UniChaine(u"phonetic file: transitions outside the automaton"));
            }
            n.transitions = q + kNbOctetTailleEnfant;
            return n;
        };
        // The graph was checked whole when the file was opened: no cycle, no
        // path longer than a key, so the walk ends.
        for (std::size_t tete = 0; tete < file.size(); ++tete) {
            Place const p = file[tete];
            Noeud const n = tete == 0 ? premier : lis(p.adresse);
            if (n.final) {
                if (!trouve(std::as_const(file), tete))
                    return false;
                if (maximum != 0 && ++trouves == maximum) {
                    // Every node of the automaton leads to a key, so a node
                    // still queued or below this one is a key left out.
                    coupe = coupe || tete + 1 < file.size() || n.nbTransitions > 0;
                    return true;
                }
            }
            for (uint32_t i = 0; i < n.nbTransitions; ++i) {
                Transition const t = Record(n, i, taille);
                __builtin_prefetch(donnees + t.cible);
                annonce(p.no + t.compte);
                file.push_back(Place{t.cible, p.no + t.compte, static_cast<uint32_t>(tete), t.car});
            }
        }
        return true;
    }
};

std::u16string CleDeTranscription(std::u16string_view transcription)
{
    std::u16string cle;
    cle.reserve(transcription.size());
    char16_t fermante = 0;
    for (char16_t c : transcription) {
        if (fermante != 0) {
            if (c == fermante) {
                fermante = 0;
            }
            continue;
        }
        switch (c) {
        case u'[': fermante = u']'; break;
        case u'{': fermante = u'}'; break;
        case u'(': fermante = u')'; break;
        case u' ': case u'-': case u'_': case u'.': case u'ˈ': case u'ˌ': break;
        default: cle.push_back(c);
        }
    }
    return cle;
}

FichierPhonetique::FichierPhonetique(UniChemin const &chemin)
    : tampon(std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(chemin)))
{
    Ouvre();
}

FichierPhonetique::FichierPhonetique(unsigned char const *donnees, uint64_t n)
    : tampon(std::make_unique<nbk::TamponMemoire>(n == 0 ? 1 : n, true))
{
    tampon->Mets(donnees, n);
    Ouvre();
}

FichierPhonetique::~FichierPhonetique() = default;

inline uint32_t FichierPhonetique::Lis32(uint64_t position) const
{
    return Lis32Octets(octets + position);
}


void FichierPhonetique::Ouvre()
{
    octets = tampon->PreteDonneesBrutes();
    taille = tampon->Taille();
    if (taille < kTailleEntete || octets == nullptr) {
        Refuse("shorter than its header");
    }
    if (std::memcmp(octets, kMagique, 4) != 0) {
        Refuse("not a phonetic file of this version");
    }
    langue = octets[4];
    if ((langue != 1 && langue != 2) || octets[5] != 0 || octets[6] != 0 || octets[7] != 0) {
        Refuse("unknown language");
    }
    nbCles = Lis32(8);
    nbEntrees = Lis32(12);
    uint64_t const a1 = Lis64(octets + 16);
    uint64_t const a2 = Lis64(octets + 24);
    // Every size is held against what remains before it is added, so that no
    // sum can wrap.
    uint64_t reste = taille - kTailleEntete;
    if (a1 > reste || a2 > reste - a1) {
        Refuse("automata beyond the end");
    }
    reste -= a1 + a2;
    uint64_t const tables = 4 * uint64_t(nbCles) + 4 * (uint64_t(nbCles) + 1) + 4 * uint64_t(nbEntrees);
    if (tables != reste) {
        Refuse("tables that do not end at the end of the file");
    }
    if (nbCles == 0) {
        Refuse("no key");
    }
    // The automata's own refusals (a version they do not know, a damaged
    // header) are the file's: it is refused as damaged.
    try {
        cles = std::make_unique<nbk::AutomateAcycliqueMin>(tampon.get(), kTailleEntete);
        inverses = std::make_unique<AutomateInverse>(tampon.get(), kTailleEntete + a1);
    } catch (nbk::exceptions::TableNonValide const &) {
        throw;
    } catch (nbk::exceptions::Exception const &) {
        Refuse("an automaton that does not open");
    }
    if (cles->DonneTailleTotal() != a1 || cles->NombreDeFormes() != nbCles) {
        Refuse("automaton 1 of another size or count");
    }
    if (inverses->DonneTailleTotal() != a2 || inverses->NombreDeFormes() != nbCles) {
        Refuse("automaton 2 of another size or count");
    }
    // The automaton's header: four version bytes, then its root.
    racineInverses = Lis32(kTailleEntete + a1 + 4);
    debutR = kTailleEntete + a1 + a2;
    debutD = debutR + 4 * uint64_t(nbCles);
    debutEntrees = debutD + 4 * (uint64_t(nbCles) + 1);
    for (uint32_t r = 0; r < nbCles; ++r) {
        if (Lis32(debutR + 4 * uint64_t(r)) >= nbCles) {
            Refuse("a key of no reversed key");
        }
    }
    uint32_t precedent = 0;
    if (Lis32(debutD) != 0) {
        Refuse("lists that do not start at 0");
    }
    for (uint32_t k = 0; k <= nbCles; ++k) {
        uint32_t const d = Lis32(debutD + 4 * uint64_t(k));
        if (d < precedent) {
            Refuse("lists out of order");
        }
        precedent = d;
    }
    if (precedent != nbEntrees) {
        Refuse("lists that do not end with the entries");
    }
}

void FichierPhonetique::ListeDe(uint32_t k, std::vector<EntreePhonetique> &entrees) const
{
    // k < nbCles, and the table was checked when opened.
    uint32_t const debut = Lis32(debutD + 4 * uint64_t(k));
    uint32_t const fin = Lis32(debutD + 4 * (uint64_t(k) + 1));
    unsigned char const *p = octets + debutEntrees + 4 * uint64_t(debut);
    entrees.reserve(entrees.size() + (fin - debut));
    for (uint32_t i = debut; i < fin; ++i, p += 4) {
        entrees.push_back(DepuisCode(Lis32Octets(p)));
    }
}

bool FichierPhonetique::Entrees(std::u16string_view cle, std::vector<EntreePhonetique> &entrees) const
{
    if (cle.empty() || cle.size() > nbk::AutomateAcycliqueMin::kLongueurMaxMotCherche) {
        return false;
    }
    std::optional<nbk::AutomateAcycliqueMin::_Forme> const f = cles->PremiereFormePour(nbk::ChaineN(cle));
    if (!f || f->no >= nbCles || f->forme != nbk::ChaineN(cle)) {
        return false;
    }
    size_t const avant = entrees.size();
    ListeDe(Lis32(debutR + 4 * uint64_t(f->no)), entrees);
    return entrees.size() > avant;
}

FichierPhonetique::AutomateInverse const &FichierPhonetique::Inverses() const
{
    return static_cast<AutomateInverse const &>(*inverses);
}

bool FichierPhonetique::ClesFinissantPar(
    std::u16string_view fin, uint64_t maximum,
    std::function<bool(std::u16string const &, std::vector<EntreePhonetique> const &)> const &rappel) const
{
    if (fin.empty()) {
        return false;
    }
    return ClesFinissantParChacun(fin.substr(1), fin.substr(0, 1), maximum, rappel);
}

bool FichierPhonetique::ClesFinissantParChacun(
    std::u16string_view fin, std::u16string_view avants, uint64_t maximum,
    std::function<bool(std::u16string const &, std::vector<EntreePhonetique> const &)> const &rappel) const
{
    AutomateInverse const &automate = Inverses();
    if (avants.empty() || fin.size() + 1 > nbk::AutomateAcycliqueMin::kLongueurMaxMotCherche || automate.EstVide()) {
        return false;
    }
    // The reversed keys start with the ending reversed.
    uint32_t adresse = racineInverses;
    uint32_t no = 0;
    for (auto c = fin.rbegin(); c != fin.rend(); ++c) {
        if (!automate.Suit(adresse, no, *c)) {
            return false;
        }
    }
    // The queue of each thread is kept from walk to walk (a look-up makes
    // dozens); a walk from inside a callback, or one that grew it past the
    // bound, gets one of its own.
    constexpr std::size_t kPlacesGardees = std::size_t(1) << 16;
    thread_local std::vector<AutomateInverse::Place> gardee;
    thread_local bool occupee = false;
    std::vector<AutomateInverse::Place> propre;
    bool const emprunte = !occupee;
    std::vector<AutomateInverse::Place> &file = emprunte ? gardee : propre;
    struct Rends {
        bool emprunte;
        std::vector<AutomateInverse::Place> &file;
        ~Rends()
        {
            if (!emprunte) {
                return;
            }
            if (file.capacity() > kPlacesGardees) {
                std::vector<AutomateInverse::Place>().swap(file);
            }
            occupee = false;
        }
    } const rends{emprunte, file};
    occupee = true;
    std::vector<EntreePhonetique> entrees;
    std::u16string cle;
    bool coupe = false;
    for (std::size_t k = 0; k < avants.size(); ++k) {
        uint32_t a = adresse, n = no;
        if (!automate.Suit(a, n, avants[k])) {
            continue;
        }
        std::u16string_view const suite = avants.substr(k, 1);
        bool const encore = automate.Largeur(
            a, n, maximum, file, octets + debutR, coupe,
            [&](std::vector<AutomateInverse::Place> const &places, std::size_t i) {
                uint32_t const noCle = places[i].no;
                if (noCle >= nbCles) {
                    return true;
                }
                // The path back to the start, read from the key's end, is the
                // key's beginning.
                cle.clear();
                for (; places[i].parent != AutomateInverse::kSansParent; i = places[i].parent) {
                    cle.push_back(places[i].car);
                }
                cle.append(suite);
                cle.append(fin);
                entrees.clear();
                ListeDe(noCle, entrees);
                return rappel(cle, entrees);
            },
            [&](uint32_t noCle) {
                // The key's list is read as soon as the walk ends on it.
                if (noCle < nbCles) {
                    __builtin_prefetch(octets + debutD + 4 * uint64_t(noCle));
                }
            });
        if (!encore) {
            return coupe;
        }
    }
    return coupe;
}

void EcrivainFichierPhonetique::Ajoute(std::u16string const &cle, EntreePhonetique const &entree)
{
    if (entree.noMot > FichierPhonetique::kNoMotMax || entree.region > FichierPhonetique::kRegionMax) {
        throw std::invalid_argument("word number " + std::to_string(entree.noMot) + ", region "
                                    + std::to_string(unsigned(entree.region)) + ": beyond the phonetic file's limits");
    }
    if (cle.empty() || cle.find(u'\0') != std::u16string::npos
        || cle.size() > nbk::CompilateurAutomateAcycliqueMin::kLongueurMotMax) {
        throw std::invalid_argument("word number " + std::to_string(entree.noMot) + ": empty or invalid key");
    }
    paires.emplace_back(cle, entree);
}

uint64_t EcrivainFichierPhonetique::NbCles() const
{
    std::vector<std::u16string> cles;
    for (auto const &p : paires) {
        cles.push_back(p.first);
    }
    std::sort(cles.begin(), cles.end());
    return uint64_t(std::unique(cles.begin(), cles.end()) - cles.begin());
}

std::vector<unsigned char> EcrivainFichierPhonetique::Ecris(uint8_t langue) const
{
    if (paires.empty()) {
        throw std::invalid_argument("a phonetic file without any transcription");
    }
    std::map<std::u16string, std::vector<EntreePhonetique>> listes;
    for (auto const &[cle, entree] : paires) {
        listes[cle].push_back(entree);
    }
    nbk::ListeT<nbk::ChaineN> mots, inverses;
    for (auto &[cle, entrees] : listes) {
        std::sort(entrees.begin(), entrees.end(), [](EntreePhonetique const &a, EntreePhonetique const &b) {
            return std::tie(a.noMot, a.indiceForme, a.region) < std::tie(b.noMot, b.indiceForme, b.region);
        });
        entrees.erase(std::unique(entrees.begin(), entrees.end()), entrees.end());
        mots.Ajoute(nbk::ChaineN(std::u16string_view(cle)));
        inverses.Ajoute(nbk::ChaineN(std::u16string_view(Inverse(cle))));
    }
    uint32_t const n = static_cast<uint32_t>(listes.size());
    // One block each: the keys come sorted, and the merges of parallel blocks
    // cost more in waking threads than they save here.
    nbk::CompilateurAutomateAcycliqueMin compilateurCles(std::move(mots), 0, listes.size());
    nbk::CompilateurAutomateAcycliqueMin compilateurInverses(std::move(inverses), 0, listes.size());
    nbk::TamponMemoire automate1, automate2;
    compilateurCles.FormeCompactay(automate1);
    compilateurInverses.FormeCompactay(automate2);

    // List r is the key numbered r by automaton 2, so that the words ending
    // alike lie side by side for the rhymes; R leads an exact key to its list.
    std::vector<std::vector<EntreePhonetique> const *> parNo(n, nullptr);
    std::vector<uint32_t> tableR(n, 0);
    for (auto const &[cle, entrees] : listes) {
        uint64_t const k = compilateurCles.NoPourMot(nbk::ChaineN(std::u16string_view(cle)));
        uint64_t const r = compilateurInverses.NoPourMot(nbk::ChaineN(std::u16string_view(Inverse(cle))));
        if (k >= n || r >= n) {
            throw std::logic_error("phonetic file: a key the automata do not number");
        }
        parNo[r] = &entrees;
        tableR[k] = static_cast<uint32_t>(r);
    }
    uint64_t nbEntrees = 0;
    for (auto const *l : parNo) {
        nbEntrees += l->size();
    }
    if (nbEntrees > 0xFFFFFFFFu) {
        throw std::invalid_argument("phonetic file: more than 2^32 entries");
    }
    std::vector<unsigned char> o(kMagique, kMagique + 4);
    o.push_back(langue);
    o.insert(o.end(), 3, 0);
    Mets32(o, n);
    Mets32(o, static_cast<uint32_t>(nbEntrees));
    Mets64(o, automate1.Taille());
    Mets64(o, automate2.Taille());
    o.insert(o.end(), automate1.PreteDonneesBrutes(), automate1.PreteDonneesBrutes() + automate1.Taille());
    o.insert(o.end(), automate2.PreteDonneesBrutes(), automate2.PreteDonneesBrutes() + automate2.Taille());
    for (uint32_t r : tableR) {
        Mets32(o, r);
    }
    uint32_t debut = 0;
    for (auto const *l : parNo) {
        Mets32(o, debut);
        debut += static_cast<uint32_t>(l->size());
    }
    Mets32(o, debut);
    for (auto const *l : parNo) {
        for (EntreePhonetique const &e : *l) {
            Mets32(o, Code(e));
        }
    }
    return o;
}

} // namespace phonetique
