/*
 * Compiles small languages over classes of code units into automata and finds the longest prefix
 * of a text that belongs to one. Constructeur assembles fragments linked by ε arcs, Accepte hangs
 * each finished one from the shared initial state, and Termine removes the ε arcs to give an
 * Automate whose state 0 is the start. PlusLongue first tests the opening unit against
 * classesInitiales, then walks the deterministic table that LeDeterministe makes on demand, or
 * runs the state sets directly when that table grew too large. The table is published through one
 * atomic pointer, so a const Automate can fill it while several threads match.
 */
#include "libparlance/forms/MoteurFormes.h"

#include <algorithm>
#include <bit>
#include <map>
#include <unordered_map>
#include <stdexcept>
#include <utility>

namespace formes {

// ---- Classifier ----------------------------------------------------------------

Classeur::Classeur(std::array<Classe, 256> const &bas_, std::vector<PlageClasse> haut_, Classe autre_)
    : bas(bas_), haut(std::move(haut_)), autre(autre_)
{
    // Forced whatever the caller's table holds: the matching loops recognise the end of the text
    // by this class alone.
    bas[0] = kClasseFin;
    // ClasseHaute stops at the first run that begins past its unit, which is only right when the
    // runs are in ascending order.
    std::sort(haut.begin(), haut.end(), [](PlageClasse const &a, PlageClasse const &b) { return a.premier < b.premier; });
}

Classe Classeur::ClasseHaute(char16_t c) const
{
    // A handful of runs: a linear walk beats a search.
    for (PlageClasse const &p : haut) {
        // With runs 2010-2015 and 2018-201F, unit 2016 passes the first run and stops here at the
        // second, so it gets the default class.
        if (c < p.premier)
            break;
        if (c <= p.dernier)
            return p.classe;
    }
    return autre;
}

// ---- Matching --------------------------------------------------------------------

namespace {

// A set of states with its members listed: clearing costs what it holds.
class EnsembleEtats {
public:
    // Only the bit words need a starting value; entries of the list are read below nombre, after
    // they were written.
    EnsembleEtats() { membres.fill(0); }
    bool Ajoute(uint32_t e)
    {
        // State 130 is bit 2 of word 2 (130 = 2 * 64 + 2). The state must be below kEtatsMax,
        // which Termine enforces, and this also lets the list hold 16-bit numbers.
        uint64_t &mot = membres[e >> 6];
        uint64_t const bit = uint64_t(1) << (e & 63);
        if (mot & bit)
            return false;
        mot |= bit;
        liste[nombre++] = static_cast<uint16_t>(e);
        return true;
    }
    void Vide()
    {
        // Each bit set has its state in the list, so zeroing the words of the listed states leaves
        // the whole bitmap empty, even where several states share a word.
        for (std::size_t i = 0; i < nombre; ++i)
            membres[liste[i] >> 6] = 0;
        nombre = 0;
    }
    std::size_t Nombre() const { return nombre; }
    uint16_t operator[](std::size_t i) const { return liste[i]; }

private:
    std::array<uint64_t, Automate::kEtatsMax / 64> membres;
    std::array<uint16_t, Automate::kEtatsMax> liste;
    std::size_t nombre = 0;
};

} // namespace

// Takes ownership of d: it is either published and later freed by the holder, or deleted here. The
// caller must go on with the reference returned, not with d.
Automate::Deterministe const &Automate::DeterministeParesseux::Pose(Deterministe *d) const
{
    Deterministe const *attendu = nullptr;
    // On failure the exchange writes the pointer already published into attendu, and the acquire
    // order makes the contents behind it visible to this thread.
    if (fait.compare_exchange_strong(attendu, d, std::memory_order_acq_rel, std::memory_order_acquire))
        return *d;
    delete d;
    return *attendu;
}

Automate::Deterministe const &Automate::LeDeterministe() const
{
    if (Deterministe const *d = deterministe.Lis())
        return *d;
    // Several threads may get here together and each do the construction; Pose keeps a single
    // result, so no lock is needed.
    return deterministe.Pose(new Deterministe(Determinise()));
}

Correspondance Automate::PlusLongue(char16_t const *debut, char16_t const *fin, std::size_t limite) const
{
    Correspondance resultat;
    // Both runs refuse a first unit no match starts with before anything else:
    // the deterministic automaton is built only for a match that may start.
    if (debut >= fin || !(classesInitiales & Bit(classeur(*debut))))
        return resultat;
    Deterministe const &d = LeDeterministe();
    // A table that was built has at least the start state, so an empty acceptation can only mean
    // that Determinise gave up.
    if (d.acceptation.empty())
        return PlusLongueNonDeterministe(debut, fin, limite);
    std::size_t const nbClassesD = d.nbClasses;
    std::vector<uint16_t> const &transitionsD = d.transitions;
    std::vector<int32_t> const &acceptationD = d.acceptation;
    // Tags are looked up after a move, not at the start, so a language that accepts the empty text
    // still reports nothing found for it.
    uint32_t etat = 0;
    for (std::size_t lus = 0;; ++lus) {
        // fin is not dereferenced: the position there reads as U+0000, whose class ends the loop.
        char16_t const c = debut + lus < fin ? debut[lus] : u'\0';
        Classe const cl = classeur(c);
        // A class no arc takes (the rows stop at the last class taken) ends the match.
        if (cl == kClasseFin || cl >= nbClassesD)
            break;
        uint16_t const suivant = transitionsD[etat * nbClassesD + cl];
        if (suivant == kMort)
            break;
        // Tested once the unit is known to be taken. With limite 3, a match of 3 units followed by
        // a unit with no way on is returned normally; if a fourth unit could be taken, the shorter
        // match is dropped and abandon is set.
        if (lus >= limite) {
            resultat = Correspondance();
            resultat.abandon = true;
            return resultat;
        }
        etat = suivant;
        // A later acceptance overwrites an earlier one. If the tags are met after 2 and 5 units,
        // the result is 5; if the way closes at the fourth unit, the 2 recorded earlier stands.
        if (int32_t const acc = acceptationD[etat]; acc >= 0) {
            resultat.longueur = lus + 1;
            resultat.etiquette = etiquettes[acc];
            resultat.trouvee = true;
        }
    }
    return resultat;
}

namespace {

// A set of states (sorted, without repeats) as a key of the sets met.
struct HacheEnsemble {
    // The hash depends on the order of the elements, so equal sets hash alike only because they
    // are sorted and without repeats before they come here.
    std::size_t operator()(std::vector<uint16_t> const &e) const
    {
        uint64_t h = e.size() * 0x9E3779B97F4A7C15ull;
        for (uint16_t x : e)
            h = (h ^ x) * 0x100000001B3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

} // namespace

// The subset construction, each set's arcs read once: an arc's target goes to
// every class the arc takes, and the sets then reached are numbered class by
// class, in the order of the plain construction, so the states, their numbers
// and their rows are the same. Built once per language, at its first match
// that may start, it is paid by every program's first check that needs it.
Automate::Deterministe Automate::Determinise() const
{
    Classe const nbClasses = nbClassesD;
    // The number of each set met, in the order met; the sets themselves are
    // the map's keys, which stay in place while it grows.
    std::unordered_map<std::vector<uint16_t>, uint16_t, HacheEnsemble> numeros;
    std::vector<std::vector<uint16_t> const *> ensembles;
    std::vector<uint16_t> transitions;
    std::vector<int32_t> accepte;
    // Returns the number of a set, recording it when new. The number is its index in both
    // ensembles and accepte, so the two must grow together. The set takes the tag with the
    // smallest forme among its states, and -1 when none accepts. The set is copied into the map,
    // which lets the caller reuse its vector.
    auto numero = [&](std::vector<uint16_t> const &e) -> uint16_t {
        if (auto const vu = numeros.find(e); vu != numeros.end())
            return vu->second;
        auto const place = numeros.emplace(e, static_cast<uint16_t>(ensembles.size())).first;
        int32_t acc = -1;
        for (uint16_t x : e) {
            int32_t const a = acceptation[x];
            if (a >= 0 && (acc < 0 || etiquettes[a].forme < etiquettes[acc].forme))
                acc = a;
        }
        accepte.push_back(acc);
        ensembles.push_back(&place->first);
        return place->second;
    };
    numero({0});
    // The classes a row holds, the end of the text left out: no arc takes it.
    Classes const prises = (nbClasses >= 64 ? ~Classes(0) : Bit(nbClasses) - 1) & ~Bit(kClasseFin);
    // One list of targets per class, emptied rather than remade for each set so that its storage
    // is reused.
    std::vector<std::vector<uint16_t>> parClasse(nbClasses);
    // The list of sets is also the work queue: numero appends to it during the walk, and the loop
    // ends once no set is left without a row. Rows are written in the order of the numbers, so row
    // i starts at i * nbClasses.
    for (std::size_t i = 0; i < ensembles.size(); ++i) {
        // Checked before each row. A row adds at most 64 sets, so numbers stay below 60064, which
        // fits 16 bits and cannot be mistaken for kMort.
        if (ensembles.size() > kEtatsDeterministesMax)
            return {}; // too large: the non-deterministic run serves
        for (std::vector<uint16_t> &cible : parClasse)
            cible.clear();
        for (uint16_t e : *ensembles[i])
            for (uint32_t k = premierArc[e]; k < premierArc[e + 1]; ++k)
                for (Classes m = arcs[k].classes & prises; m != 0; m &= m - 1)
                    parClasse[static_cast<std::size_t>(std::countr_zero(m))].push_back(
                        static_cast<uint16_t>(arcs[k].cible));
        // Class 0 was masked out of prises, so its list is empty and its column holds kMort; the
        // column is kept so that a class indexes the row directly.
        for (std::vector<uint16_t> &cible : parClasse) {
            if (cible.empty()) {
                transitions.push_back(kMort);
                continue;
            }
            // Several states can lead to the same target, and in any order. Sorting and removing
            // repeats gives one form per set; otherwise the same set could get two numbers and the
            // construction might not settle.
            std::sort(cible.begin(), cible.end());
            cible.erase(std::unique(cible.begin(), cible.end()), cible.end());
            transitions.push_back(numero(cible));
        }
    }
    return {nbClasses, std::move(transitions), std::move(accepte)};
}

// The yardstick for Determinise: it must number the sets in the same order, choose tags by the
// same rule and give up at the same size, or the comparison of the two tables loses its meaning.
Automate::Deterministe Automate::DeterminiseClasseParClasse() const
{
    Classe const nbClasses = nbClassesD;
    std::map<std::vector<uint16_t>, uint16_t> numeros;
    std::vector<std::vector<uint16_t>> ensembles;
    std::vector<uint16_t> transitions;
    std::vector<int32_t> accepte;
    auto numero = [&](std::vector<uint16_t> &&e) -> uint16_t {
        // The key is copied from e, which is a named variable here, so e is still whole when it is
        // moved into ensembles below.
        auto [it, nouveau] = numeros.try_emplace(e, static_cast<uint16_t>(ensembles.size()));
        if (nouveau) {
            int32_t acc = -1;
            for (uint16_t x : e) {
                int32_t const a = acceptation[x];
                if (a >= 0 && (acc < 0 || etiquettes[a].forme < etiquettes[acc].forme))
                    acc = a;
            }
            accepte.push_back(acc);
            ensembles.push_back(std::move(e));
        }
        return it->second;
    };
    numero({0});
    std::vector<uint16_t> cible;
    for (std::size_t i = 0; i < ensembles.size(); ++i) {
        if (ensembles.size() > kEtatsDeterministesMax)
            return {}; // too large: the non-deterministic run serves
        for (Classe cl = 0; cl < nbClasses; ++cl) {
            cible.clear();
            if (cl != kClasseFin)
                for (uint16_t e : ensembles[i])
                    for (uint32_t k = premierArc[e]; k < premierArc[e + 1]; ++k)
                        if (arcs[k].classes & Bit(cl))
                            cible.push_back(static_cast<uint16_t>(arcs[k].cible));
            if (cible.empty()) {
                transitions.push_back(kMort);
                continue;
            }
            std::sort(cible.begin(), cible.end());
            cible.erase(std::unique(cible.begin(), cible.end()), cible.end());
            transitions.push_back(numero(std::vector<uint16_t>(cible)));
        }
    }
    return {nbClasses, std::move(transitions), std::move(accepte)};
}

// Builds the shared table if it is not there yet. When both constructions give up, both results
// are empty and compare equal.
bool Automate::DeterministeCommeLaConstructionSimple() const
{
    Deterministe const simple = DeterminiseClasseParClasse();
    Deterministe const &groupe = LeDeterministe();
    return simple.nbClasses == groupe.nbClasses && simple.transitions == groupe.transitions &&
           simple.acceptation == groupe.acceptation;
}

// Follows all the states reachable after each unit at once, in two sets that swap roles. It needs
// no table, so it can serve any automaton Termine lets through, at a cost per unit that grows with
// the number of active states.
Correspondance Automate::PlusLongueNonDeterministe(char16_t const *debut, char16_t const *fin,
                                                   std::size_t limite) const
{
    Correspondance resultat;
    if (debut >= fin || !(classesInitiales & Bit(classeur(*debut))))
        return resultat;
    EnsembleEtats a, b;
    EnsembleEtats *courant = &a, *suivant = &b;
    courant->Ajoute(0);
    for (std::size_t lus = 0;; ++lus) {
        char16_t const c = debut + lus < fin ? debut[lus] : u'\0';
        Classes const bit = Bit(classeur(c));
        if (bit == Bit(kClasseFin))
            break;
        suivant->Vide();
        // Starts afresh for each unit: the best tag belongs to one position, and forme decides
        // only between tags accepted at that same position. A longer match wins whatever its
        // forme.
        int32_t meilleure = -1;
        for (std::size_t i = 0; i < courant->Nombre(); ++i) {
            uint32_t const e = (*courant)[i];
            for (uint32_t k = premierArc[e]; k < premierArc[e + 1]; ++k)
                if ((arcs[k].classes & bit) && suivant->Ajoute(arcs[k].cible)) {
                    // Reached only when the target is new in the set, so a state met through
                    // several arcs has its tag weighed once.
                    int32_t const acc = acceptation[arcs[k].cible];
                    if (acc >= 0 && (meilleure < 0 || etiquettes[acc].forme < etiquettes[meilleure].forme))
                        meilleure = acc;
                }
        }
        if (suivant->Nombre() == 0)
            break;
        // Placed after the test for an empty set, as in PlusLongue, so abandon means that the next
        // unit would really have been taken.
        if (lus >= limite) {
            resultat = Correspondance();
            resultat.abandon = true;
            return resultat;
        }
        if (meilleure >= 0) {
            resultat.longueur = lus + 1;
            resultat.etiquette = etiquettes[meilleure];
            resultat.trouvee = true;
        }
        // Only the pointers move; the old set is emptied at the start of the next round.
        std::swap(courant, suivant);
    }
    return resultat;
}

// ---- Construction ------------------------------------------------------------------

Constructeur::Constructeur(Classeur c) : classeur(std::move(c))
{
    // Made before any fragment. Accepte links each alternative from it, and Termine numbers it
    // first.
    initial = NouvelEtat();
}

uint32_t Constructeur::NouvelEtat()
{
    // A state is an index into arcs and acceptation alike, so both grow here together; -1 stands
    // for no tag.
    arcs.emplace_back();
    acceptation.push_back(-1);
    return static_cast<uint32_t>(arcs.size() - 1);
}

void Constructeur::Epsilon(uint32_t de, uint32_t vers)
{
    // An empty class set is the mark of an ε arc, the form Termine looks for.
    arcs[de].push_back({0, vers});
}

void Constructeur::Arc(uint32_t de, Classes classes, uint32_t vers)
{
    // Removes the end of the text from the arc. If nothing is left, no arc may be stored: a set of
    // 0 would read as ε and turn a step that cannot be taken into a free one.
    classes &= ~Bit(kClasseFin);
    if (classes)
        arcs[de].push_back({classes, vers});
}

Constructeur::Fragment Constructeur::Vide()
{
    uint32_t const e = NouvelEtat();
    return {e, e};
}

Constructeur::Fragment Constructeur::Un(Classes classes)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    Arc(e, classes, s);
    return {e, s};
}

// A chain with one state more than the text has units: two units make three states. An empty text
// gives a single state that is both entry and exit.
Constructeur::Fragment Constructeur::Texte(std::u16string_view texte)
{
    uint32_t const e = NouvelEtat();
    uint32_t s = e;
    for (char16_t c : texte) {
        uint32_t const t = NouvelEtat();
        Arc(s, Bit(classeur(c)), t);
        s = t;
    }
    return {e, s};
}

// Builds a prefix tree keyed by state and class. For "mai" and "mar", with a class for each
// letter, the states after "m" and "ma" are shared and only the last letter branches. Units of the
// same class share a branch, so words that differ only by such units become one path.
Constructeur::Fragment Constructeur::Mots(std::span<std::u16string_view const> mots)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    std::map<std::pair<uint32_t, Classe>, uint32_t> enfants;
    for (std::u16string_view mot : mots) {
        uint32_t n = e;
        for (char16_t c : mot) {
            Classe const cl = classeur(c);
            auto [it, nouveau] = enfants.try_emplace({n, cl}, 0);
            if (nouveau) {
                it->second = NouvelEtat();
                Arc(n, Bit(cl), it->second);
            }
            n = it->second;
        }
        // The end of a word leaves by ε instead of closing its branch, so a word that is the
        // beginning of a longer one is accepted and can still continue.
        Epsilon(n, s);
    }
    return {e, s};
}

Constructeur::Fragment Constructeur::Suite(std::initializer_list<Fragment> fragments)
{
    // An empty sequence matches the empty text; without this test the next line would read the
    // first element of an empty list.
    if (fragments.size() == 0)
        return Vide();
    Fragment r = *fragments.begin();
    for (auto it = fragments.begin() + 1; it != fragments.end(); ++it) {
        Epsilon(r.sortie, it->entree);
        r.sortie = it->sortie;
    }
    return r;
}

// With no alternatives the exit cannot be reached from the entry, so the fragment matches nothing,
// unlike an empty Suite.
Constructeur::Fragment Constructeur::Choix(std::initializer_list<Fragment> fragments)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    for (Fragment const &f : fragments) {
        Epsilon(e, f.entree);
        Epsilon(f.sortie, s);
    }
    return {e, s};
}

// The ε from entry to exit allows zero passes and the one from f's exit back to its entry allows
// more. If f can itself match nothing, this makes a cycle of ε arcs, which the visited marks in
// Termine cut.
Constructeur::Fragment Constructeur::Etoile(Fragment f)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    Epsilon(e, f.entree);
    Epsilon(e, s);
    Epsilon(f.sortie, f.entree);
    Epsilon(f.sortie, s);
    return {e, s};
}

// Like Etoile but without the direct way from entry to exit, so f has to be crossed at least once.
Constructeur::Fragment Constructeur::Plus(Fragment f)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    Epsilon(e, f.entree);
    Epsilon(f.sortie, f.entree);
    Epsilon(f.sortie, s);
    return {e, s};
}

Constructeur::Fragment Constructeur::Option(Fragment f)
{
    uint32_t const e = NouvelEtat();
    uint32_t const s = NouvelEtat();
    Epsilon(e, f.entree);
    Epsilon(e, s);
    Epsilon(f.sortie, s);
    return {e, s};
}

Constructeur::Fragment Constructeur::Table(std::span<Classes const> colonnes, std::span<Cellule const> cellules,
                                           std::size_t depart, Classes sansDepart)
{
    std::size_t const nbColonnes = colonnes.size();
    // Cells are laid out row by row: 12 cells under 3 columns make 4 rows, and row 2, column 1 is
    // cell 7. There must be at least one column, as the count divides.
    std::size_t const nbLignes = cellules.size() / nbColonnes;
    // Each row twice: as reached by an unmarked cell, and by a marked one (which
    // leads on to the exit as well).
    std::vector<uint32_t> simple(nbLignes), marquee(nbLignes);
    // Whether the text may end depends on the cell just used and not on the row reached, so one
    // state per row could not tell the two arrivals apart. All are created first because cells may
    // name later rows.
    for (std::size_t l = 0; l < nbLignes; ++l) {
        simple[l] = NouvelEtat();
        marquee[l] = NouvelEtat();
    }
    uint32_t const entree = NouvelEtat();
    uint32_t const sortie = NouvelEtat();
    for (std::size_t l = 0; l < nbLignes; ++l) {
        Epsilon(marquee[l], sortie);
        for (std::size_t k = 0; k < nbColonnes; ++k) {
            Cellule const &c = cellules[l * nbColonnes + k];
            if (c.ligne < 0)
                continue;
            // Both copies of a row have the same ways on; they differ only in the ε to the exit
            // that the marked one has.
            uint32_t const cible = c.fin ? marquee[c.ligne] : simple[c.ligne];
            Arc(simple[l], colonnes[k], cible);
            Arc(marquee[l], colonnes[k], cible);
            // The entry has a state of its own so that sansDepart restricts the first unit alone:
            // coming back to row depart later uses the full columns. It has no ε to the exit, so
            // the table takes at least one unit.
            if (l == depart)
                Arc(entree, colonnes[k] & ~sansDepart, cible);
        }
    }
    return {entree, sortie};
}

void Constructeur::Accepte(Fragment f, Etiquette etiquette)
{
    uint32_t const s = NouvelEtat();
    Epsilon(f.sortie, s);
    // The index is taken before the tag is pushed, so it is the place the tag is about to occupy.
    acceptation[s] = static_cast<int32_t>(etiquettes.size());
    etiquettes.push_back(etiquette);
    Epsilon(initial, f.entree);
}

// Computes what each state reaches by ε, keeps the states entered by a real unit plus the initial
// one, and gives each the arcs and best tag of its closure. The builder itself is left unchanged.
Automate Constructeur::Termine()
{
    std::size_t const n = arcs.size();
    // The ε-closure of each state.
    std::vector<std::vector<uint32_t>> fermetures(n);
    // Holds the start of the last walk that visited each state, so the marks need no clearing
    // between walks. The filler value matches no start.
    std::vector<uint32_t> vu(n, UINT32_MAX);
    std::vector<uint32_t> pile;
    for (uint32_t e = 0; e < n; ++e) {
        pile.assign(1, e);
        vu[e] = e;
        while (!pile.empty()) {
            uint32_t const t = pile.back();
            pile.pop_back();
            // The closure includes the state itself, which was pushed first, so its own arcs and
            // tag count too.
            fermetures[e].push_back(t);
            for (ArcBrut const &a : arcs[t])
                if (a.classes == 0 && vu[a.cible] != e) {
                    vu[a.cible] = e;
                    pile.push_back(a.cible);
                }
        }
    }
    // Kept: the initial state and every target of a unit.
    std::vector<int32_t> numero(n, -1);
    std::vector<uint32_t> gardes;
    auto garde = [&](uint32_t e) {
        if (numero[e] < 0) {
            numero[e] = static_cast<int32_t>(gardes.size());
            gardes.push_back(e);
        }
    };
    // Must come first: it makes the initial state number 0, where both runs begin.
    garde(initial);
    for (uint32_t e = 0; e < n; ++e)
        for (ArcBrut const &a : arcs[e])
            if (a.classes != 0)
                garde(a.cible);
    // The limit counts the states kept, after ε removal. EnsembleEtats has fixed arrays of this
    // size and would be written out of bounds past it.
    if (gardes.size() > Automate::kEtatsMax)
        throw std::length_error("automate de formes trop grand");

    Automate r(classeur);
    r.etiquettes = etiquettes;
    r.premierArc.reserve(gardes.size() + 1);
    r.acceptation.reserve(gardes.size());
    for (uint32_t e : gardes) {
        r.premierArc.push_back(static_cast<uint32_t>(r.arcs.size()));
        // Merges arcs that lead to the same target: one on class 1 and one on class 2 become a
        // single arc on both, so a run tests fewer arcs.
        std::map<uint32_t, Classes> sorties;
        int32_t acc = -1;
        for (uint32_t t : fermetures[e]) {
            // A state accepts when any state in its ε-closure does, and the smallest forme is
            // kept, as in the choice between states during a match.
            int32_t const a = acceptation[t];
            if (a >= 0 && (acc < 0 || etiquettes[a].forme < etiquettes[acc].forme))
                acc = a;
            for (ArcBrut const &arc : arcs[t])
                if (arc.classes != 0)
                    sorties[static_cast<uint32_t>(numero[arc.cible])] |= arc.classes;
        }
        for (auto const &[cible, classes] : sorties)
            r.arcs.push_back({classes, cible});
        r.acceptation.push_back(acc);
    }
    // The closing bound: the arcs of state e run from premierArc[e] up to premierArc[e + 1], and
    // the last state needs that second value as well.
    r.premierArc.push_back(static_cast<uint32_t>(r.arcs.size()));
    // Gathers the classes taken anywhere to size the rows. If the highest is 9, there are 54
    // leading zeros and the width is 64 - 54 = 10, for classes 0 to 9. Adding the bit of class 0
    // keeps the width at 1 or more, even for an automaton without arcs.
    Classes toutes = 0;
    // The arcs of state 0 already include those behind ε, so their classes are exactly the ones a
    // match can open with.
    for (uint32_t k = r.premierArc[0]; k < r.premierArc[1]; ++k)
        r.classesInitiales |= r.arcs[k].classes;
    for (auto const &a : r.arcs)
        toutes |= a.classes;
    // The deterministic automaton waits for the first match that may start.
    r.nbClassesD = static_cast<Classe>(64 - std::countl_zero(toutes | Bit(kClasseFin)));
    return r;
}

} // namespace formes
