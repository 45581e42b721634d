/*
 * Builds an acyclic automaton from a range of a sorted word list, where words share the states of
 * common beginnings and endings. The constructor lays down the first word as a chain, then
 * AjouteMot adds each next one and merges the states past the prefix shared with the following
 * word. Merging relies on registre, which files states under a key made from their content, so a
 * state leaves it before that content changes. Reduis minimises the whole again, NumeroteEtats
 * then gives transitions the partial sums that NoPourMot adds up, and AjouteParents copies those
 * numbers, so it comes after.
 */
#include "libcorekit/lexicon/InsertionMots.h"

#include <algorithm>
#include <unordered_map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/TriQM.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace nbk {

// TableTransitions ------------------------------------------------------------

namespace {
struct LabelPlusPetit {
    bool operator()(TransitionEtat const &t, char16_t l) const { return t.first < l; }
};
} // namespace

// Binary search, so elements must stay sorted by label without duplicates. The pointer looks into
// elements and may not survive an insertion.
_Action *TableTransitions::Trouve(char16_t label)
{
    auto it = std::lower_bound(elements.begin(), elements.end(), label, LabelPlusPetit());
    return it != elements.end() && it->first == label ? &it->second : nullptr;
}

_Action &TableTransitions::TrouveOuInsere(char16_t label, bool *existait)
{
    auto it = std::lower_bound(elements.begin(), elements.end(), label, LabelPlusPetit());
    bool const la = it != elements.end() && it->first == label;
    if (existait)
        *existait = la;
    if (!la)
        it = elements.insert(it, TransitionEtat(label, _Action()));
    return it->second;
}

ListeT<TransitionEtat> TableTransitions::DonneListe() const
{
    ListeT<TransitionEtat> liste(std::max<uint64_t>(elements.size(), 1));
    for (TransitionEtat const &t : elements)
        liste.Ajoute(t);
    return liste;
}

// _Etat -----------------------------------------------------------------------

void _Etat::MetsTransition(char16_t label, _Action const &action)
{
    bool existait;
    _Action &a = transitions.TrouveOuInsere(label, &existait);
    // Only a new, nonzero label enters the hash, so giving an existing transition another target
    // leaves the state's key as it was. The product is unsigned so that it wraps instead of
    // overflowing.
    if (!existait && label != 0)
        hacheLabels = static_cast<int32_t>(static_cast<uint32_t>(hacheLabels) * 53u + label);
    a = action;
}

// Mixes the label hash, height and word count modulo 2^32, so different states can share a key:
// with equal hashes, height 1 with 1 word and height 0 with 257 words both add 257.
// ChercheEquivalent therefore compares the states of a bucket in full.
uint64_t _Etat::CleRegistre() const
{
    uint32_t const cle = static_cast<uint32_t>(hacheLabels) * 65536u + hauteur * 256u + nbMots;
    return cle;
}

bool _Etat::SontEquivalents(_Etat const *a, _Etat const *b)
{
    if (a == b)
        return true;
    if (a->nbMots != b->nbMots || a->hauteur != b->hauteur || a->hacheLabels != b->hacheLabels ||
        a->transitions.Taille() != b->transitions.Taille())
        return false;
    auto ib = b->transitions.begin();
    for (auto ia = a->transitions.begin(); ia != a->transitions.end(); ++ia, ++ib) {
        if (ia->first != ib->first)
            return false;
        _Etat const *ca = ia->second.cible.get();
        _Etat const *cb = ib->second.cible.get();
        if ((ca == nullptr) != (cb == nullptr))
            return false;
        if (ca && !SontEquivalents(ca, cb))
            return false;
    }
    return true;
}

// Progression -----------------------------------------------------------------

Progression::Progression(uint64_t t) : total(t), tempsDernierRapport(DonneTempsAbsoluEnMilliSecondes()) {}

void Progression::Avance()
{
    // fetch_add gives each caller its own count, so just one thread sees a given percentage change
    // and takes the lock. With a total of 200, the step from 1 to 2 goes from 0 to 1 percent.
    uint64_t const avant = fait.fetch_add(1);
    if (total == 0)
        return;
    auto pourcent = [this](uint64_t n) {
        return static_cast<uint64_t>(static_cast<float>(n) * 100.0f / static_cast<float>(total));
    };
    if (pourcent(avant) != pourcent(avant + 1)) {
        std::lock_guard l(verrou);
        uint64_t const maintenant = DonneTempsAbsoluEnMilliSecondes();
        if (maintenant - tempsDernierRapport >= 1000)
            tempsDernierRapport = maintenant;
    }
}

// InsertionMots ---------------------------------------------------------------

InsertionMots::InsertionMots(CompilateurAutomateAcycliqueMin const *c, ListeT<ChaineN> const &mots, uint64_t premier,
                             uint64_t fin, Progression *p)
    : compilateur(c), progression(p)
{
    if (premier >= fin)
        return;
    ChaineN const &mot = mots[premier];
    // After "chat", a chunk starting with "chien" shares 2 letters with its neighbour, so states 0
    // to 2 get the start mark. The first chunk marks its root alone.
    uint64_t const prefixe = premier == 0 ? 0 : mot.LongueurPrefixeCommun(mots[premier - 1]);
    std::vector<std::shared_ptr<_Etat>> chaine;
    CreeChaine(mot.PreteUniCString(), mot.Longueur(), chaine);
    racine = chaine.front();
    // A chunk of one word never reaches AjouteMot, where the last word of a chunk
    // gets its end-open marks: give them here, or the next chunk's merge would
    // find these states shared with others and change them for every path.
    uint64_t const partageSuivant =
        premier + 1 == fin && fin < mots.Taille() ? mot.LongueurPrefixeCommun(mots[fin]) : kAucunNo;
    for (uint64_t d = 0; d < chaine.size(); ++d) {
        chaine[d]->Marque(_Etat::kMarqueDebutPartage, d <= prefixe);
        if (partageSuivant != kAucunNo && d <= partageSuivant)
            chaine[d]->Marque(_Etat::kMarqueFinOuvert, true);
        InscrisAuRegistre(chaine[d]);
    }
    if (progression)
        progression->Avance();
    uint64_t const nbMots = mots.Taille();
    for (uint64_t j = premier + 1; j < fin; ++j) {
        ChaineN const &w = mots[j];
        if (!(mots[j - 1] < w))
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Liste de mots non triée")),
                                        UniChaine(std::u16string_view(u"Les mots doivent être triés et sans doublon.")));
        uint64_t const partage = j + 1 < nbMots ? w.LongueurPrefixeCommun(mots[j + 1]) : 0;
        AjouteMot(w, partage, j == fin - 1);
    }
}

InsertionMots::~InsertionMots() = default;

// Adds one state per code unit plus a final one, head first, at the front of chaine. For "ab" on a
// new counter, the final state gets number 0, the one before "b" 1 and the head 2. Registering
// them is left to the caller.
void InsertionMots::CreeChaine(char16_t const *suffixe, uint64_t n, std::vector<std::shared_ptr<_Etat>> &chaine)
{
    // Built from the end, so that numbers grow towards the head of the chain.
    std::vector<std::shared_ptr<_Etat>> nouveaux(n + 1);
    auto fin = std::make_shared<_Etat>();
    fin->no = static_cast<uint32_t>(compteurEtats++);
    fin->nbMots = 1;
    // A word's end is a transition with label 0 and no target.
    fin->MetsTransition(0, _Action());
    nouveaux[n] = fin;
    for (uint64_t k = n; k-- > 0;) {
        auto e = std::make_shared<_Etat>();
        e->no = static_cast<uint32_t>(compteurEtats++);
        e->nbMots = 1;
        e->hauteur = static_cast<uint32_t>(n - k);
        e->MetsTransition(suffixe[k], _Action{0, nouveaux[k + 1]});
        nouveaux[k] = std::move(e);
    }
    chaine.insert(chaine.begin(), nouveaux.begin(), nouveaux.end());
}

// Must run before the word count, height or labels change: the key is computed anew here, and a
// changed one would lead to another bucket, leaving the state behind in its old one.
void InsertionMots::RetireDuRegistre(_Etat *etat)
{
    auto it = registre.Trouve(etat->CleRegistre());
    if (it == registre.end())
        return;
    Seau &seau = it->second;
    // The bucket orders by number only, so a probe with the same number finds it.
    std::shared_ptr<_Etat> sonde = etat->shared_from_this();
    seau.Enleve(sonde);
    if (seau.Taille() == 0)
        registre.Enleve(it);
}

void InsertionMots::InscrisAuRegistre(std::shared_ptr<_Etat> const &etat)
{
    registre.TrouveOuInsere(etat->CleRegistre()).Insere(etat);
}

void InsertionMots::AjouteTransition(std::shared_ptr<_Etat> const &etat, char16_t label, uint32_t nbMots,
                                     std::shared_ptr<_Etat> const &cible)
{
    RetireDuRegistre(etat.get());
    etat->nbMots = nbMots;
    etat->MetsTransition(label, _Action{0, cible});
    InscrisAuRegistre(etat);
}

std::shared_ptr<_Etat> InsertionMots::ChercheEquivalent(_Etat const *etat) const
{
    Seau const *seau = registre.DonneValeur(etat->CleRegistre());
    if (!seau)
        return nullptr;
    for (std::shared_ptr<_Etat> const &e : *seau) {
        // A registered state would find itself. Marked states lie on paths shared with a
        // neighbouring chunk and may still change, so no other path may be led into them.
        if (e.get() == etat || e->A(_Etat::kMarqueFinOuvert) || e->A(_Etat::kMarqueDebutPartage))
            continue;
        if (_Etat::SontEquivalents(etat, e.get()))
            return e;
    }
    return nullptr;
}

void InsertionMots::AjouteMot(ChaineN const &mot, uint64_t partage, bool dernier)
{
    uint64_t const n = mot.Longueur();
    char16_t const *c = mot.PreteUniCString();

    // Where the word leaves the automaton, found before anything changes.
    uint64_t i = 0;
    {
        _Etat *e = racine.get();
        while (i < n) {
            _Action *a = e->transitions.Trouve(c[i]);
            if (!a || !a->cible)
                break;
            e = a->cible.get();
            ++i;
        }
        // The whole word was matched, so it is already present or begins an earlier word, which
        // strictly sorted input rules out.
        if (i == n)
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Liste de mots non triée")),
                                        UniChaine(std::u16string_view(u"Les mots doivent être triés et sans doublon.")));
    }

    std::vector<std::shared_ptr<_Etat>> chemin;
    chemin.reserve(n + 1);
    chemin.push_back(racine);
    // chemin[d] is the state after d code units. Each state on the shared path gains a word and
    // may become higher, with n - d units below it; both values enter the key, hence the removal
    // and filing around the change. These states were left unmerged so far, so no other path is
    // affected.
    for (uint64_t d = 0; d < i; ++d) {
        _Etat *e = chemin.back().get();
        RetireDuRegistre(e);
        ++e->nbMots;
        e->hauteur = std::max<uint32_t>(e->hauteur, static_cast<uint32_t>(n - d));
        InscrisAuRegistre(chemin.back());
        chemin.push_back(e->transitions.Trouve(c[d])->cible);
    }
    std::shared_ptr<_Etat> divergence = chemin.back();
    // c[i] labels the transition out of divergence, so the chain starts behind it and has n - i
    // states. With "chien" after "chat", i is 2: three states for "en" join the three of the path,
    // and the rotation by 3 puts them last.
    CreeChaine(c + i + 1, n - i - 1, chemin);
    // CreeChaine put the new states at the front: move them behind the path.
    std::rotate(chemin.begin(), chemin.begin() + static_cast<std::ptrdiff_t>(n - i), chemin.end());
    RetireDuRegistre(divergence.get());
    ++divergence->nbMots;
    divergence->hauteur = std::max<uint32_t>(divergence->hauteur, static_cast<uint32_t>(n - i));
    InscrisAuRegistre(divergence);
    AjouteTransition(divergence, c[i], divergence->nbMots, chemin[i + 1]);

    TableRemplacement remplacements;
    // Goes from the last state back to the root, so that a state's targets are settled before it
    // is compared.
    for (uint64_t d = n + 1; d-- > 0;) {
        std::shared_ptr<_Etat> const &s = chemin[d];
        bool const nouveau = d > i;
        // The state at depth partage is redirected though it is not replaced itself, because its
        // child may have been.
        if (d >= partage && remplacements.Taille() != 0) {
            // Redirecting a transition changes neither the key nor the bucket
            // order, so the state stays registered meanwhile.
            for (TransitionEtat &t : s->transitions)
                if (t.second.cible)
                    if (std::shared_ptr<_Etat> const *r = remplacements.DonneValeur(t.second.cible->no))
                        t.second = _Action{0, *r};
        }
        // In sorted input, no later word goes deeper than partage on this path, so these states
        // are final and can be merged. For "chat" before "chien", partage is 2: states 3 and 4 are
        // looked up, while 0 to 2 stay open.
        if (d > partage) {
            std::shared_ptr<_Etat> equivalent;
            if (!s->A(_Etat::kMarqueFinOuvert))
                equivalent = ChercheEquivalent(s.get());
            if (equivalent) {
                // New states are not registered yet; one from an earlier word is, and must not be
                // found again once replaced.
                if (!nouveau)
                    RetireDuRegistre(s.get());
                remplacements.InsereOuRemplace(s->no, equivalent);
            } else if (nouveau) {
                InscrisAuRegistre(s);
            }
        } else {
            // The next chunk goes on from these states, so they keep out of sharing. At the end of
            // the list, partage is 0 and the root alone is marked.
            if (dernier)
                s->Marque(_Etat::kMarqueFinOuvert, true);
            if (nouveau)
                InscrisAuRegistre(s);
        }
    }
    if (progression)
        progression->Avance();
}

namespace {

// The signature of a reduced state: final flag and (label, class) of each
// transition, in label order.
struct Signature {
    std::vector<uint64_t> valeurs;
    bool operator==(Signature const &) const = default;
};
struct HacheSignature {
    std::size_t operator()(Signature const &s) const
    {
        uint64_t h = 1469598103934665603ull;
        for (uint64_t v : s.valeurs)
            h = (h ^ v) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

} // namespace

void InsertionMots::Reduis()
{
    registre.Vide();
    compteurEtats = 0;
    if (!racine)
        return;
    // Post-order walk from the root, children in label order; each state is
    // replaced by the first state met with the same signature.
    std::unordered_map<_Etat *, std::shared_ptr<_Etat>> classeDe;
    std::unordered_map<Signature, std::shared_ptr<_Etat>, HacheSignature> parSignature;
    struct Cadre {
        std::shared_ptr<_Etat> etat;
        std::size_t prochain;
    };
    std::vector<Cadre> pile;
    pile.push_back({racine, 0});
    while (!pile.empty()) {
        Cadre &cadre = pile.back();
        _Etat *e = cadre.etat.get();
        auto &ts = e->transitions;
        bool descendu = false;
        while (cadre.prochain < ts.Taille()) {
            _Action &a = (ts.begin() + static_cast<std::ptrdiff_t>(cadre.prochain))->second;
            // Moved on before the push, which may invalidate cadre and a.
            ++cadre.prochain;
            // A target met before by another path already has its class; without cycles, it cannot
            // be one still on the stack.
            if (a.cible && !classeDe.count(a.cible.get())) {
                pile.push_back({a.cible, 0});
                descendu = true;
                break;
            }
        }
        if (descendu)
            continue;
        Signature sig;
        uint32_t nbMots = 0, hauteur = 0;
        int32_t hache = 0;
        for (TransitionEtat &t : ts) {
            if (t.second.cible) {
                // The targets are finished by now, so each is replaced by its class before its
                // number, word count and height are read. A state that ends a word and also leads
                // to a class of 3 words counts 4.
                t.second.cible = classeDe.at(t.second.cible.get());
                _Etat const *c = t.second.cible.get();
                sig.valeurs.push_back((uint64_t(t.first) << 32) | c->no);
                nbMots += c->nbMots;
                hauteur = std::max(hauteur, c->hauteur + 1);
            } else {
                sig.valeurs.push_back(uint64_t(t.first) << 32 | 0xFFFFFFFFu);
                nbMots += 1;
            }
            // Same formula as MetsTransition, in label order: "a" then "b" gives 97 * 53 + 98 =
            // 5239.
            if (t.first != 0)
                hache = static_cast<int32_t>(static_cast<uint32_t>(hache) * 53u + t.first);
        }
        std::shared_ptr<_Etat> etat = cadre.etat;
        pile.pop_back();
        // The first state with a signature is kept and registered; a later one only maps to it.
        auto [it, nouveau] = parSignature.emplace(std::move(sig), etat);
        if (nouveau) {
            etat->nbMots = nbMots;
            etat->hauteur = hauteur;
            etat->hacheLabels = hache;
            etat->no = static_cast<uint32_t>(compteurEtats++);
            etat->Marque(_Etat::kMarqueFinOuvert | _Etat::kMarqueDebutPartage, false);
            InscrisAuRegistre(etat);
        }
        classeDe.emplace(etat.get(), it->second);
    }
    racine = classeDe.at(racine.get());
}

void InsertionMots::NumeroteEtats()
{
    compteurEtats = 0;
    // Numbers change the bucket order: collect first, then renumber.
    std::vector<std::shared_ptr<_Etat>> etats;
    for (auto const &paire : registre)
        for (std::shared_ptr<_Etat> const &e : paire.second)
            etats.push_back(e);
    auto const mots = [](_Action const &a) -> uint64_t { return a.cible ? a.cible->nbMots : 1; };
    // End-of-word transition first, then larger groups, then higher code units.
    auto const ordreC1 = [&](TransitionEtat const &x, TransitionEtat const &y) {
        if ((x.first == 0) != (y.first == 0))
            return x.first == 0;
        if (mots(x.second) != mots(y.second))
            return mots(x.second) > mots(y.second);
        return x.first > y.first;
    };
    for (std::shared_ptr<_Etat> const &e : etats) {
        e->no = static_cast<uint32_t>(compteurEtats++);
        ListeT<TransitionEtat> liste = e->transitions.DonneListe();
        TriQS(liste, ordreC1);
        // A transition's number is how many words go through those before it in this order. With
        // an end, "a" leading to 3 words and "b" to 5, the order is end, "b", "a" and the numbers
        // are 0, 1 and 6.
        uint64_t somme = 0;
        for (TransitionEtat const &t : liste) {
            // liste is a sorted copy: the number goes to the stored transition, whose list must
            // keep its label order for Trouve.
            e->transitions.Trouve(t.first)->no = static_cast<uint32_t>(somme);
            somme += mots(t.second);
        }
    }
    // Rebuild the buckets under the new numbers.
    registre.Vide();
    for (std::shared_ptr<_Etat> const &e : etats)
        InscrisAuRegistre(e);
}

// Bit 0 of options asks for links from targets back to their parents. A link holds a plain
// pointer, so parent and target do not own each other in a cycle. Links are appended, so a second
// call would double them.
void InsertionMots::AjouteParents(uint64_t options)
{
    if ((options & 1) == 0)
        return;
    for (auto const &paire : registre)
        for (std::shared_ptr<_Etat> const &e : paire.second)
            for (TransitionEtat const &t : e->transitions)
                if (t.first != 0 && t.second.cible)
                    t.second.cible->parents.Ajoute(LienParent{t.first, t.second.no, e.get()});
}

// Adds the numbers along the path, which gives each stored word its own value from 0 to one less
// than the word count, once NumeroteEtats has run. In a root with numbers 0 for the end, 1 for "b"
// with 5 words and 6 for "a" with 3, the words in "b" get 1 to 5 and those in "a" 6 to 8.
uint64_t InsertionMots::NoPourMot(ChaineN const &mot) const
{
    if (!racine)
        return kAucunNo;
    uint64_t somme = 0;
    _Etat const *e = racine.get();
    char16_t const *c = mot.PreteUniCString();
    for (uint64_t k = 0, n = mot.Longueur(); k < n; ++k) {
        if (c[k] == 0)
            return kAucunNo;
        _Action const *a = e->transitions.Trouve(c[k]);
        if (!a || !a->cible)
            return kAucunNo;
        somme += a->no;
        e = a->cible.get();
    }
    // A word that is only the beginning of stored ones has no end transition here.
    _Action const *fin = e->transitions.Trouve(0);
    return fin ? somme + fin->no : kAucunNo;
}

void InsertionMots::EffaceMarques()
{
    // Marks are not part of the key, so the states can stay registered while they change.
    for (auto const &paire : registre)
        for (std::shared_ptr<_Etat> const &e : paire.second)
            e->Marque(_Etat::kMarqueVisite, false);
}

} // namespace nbk
