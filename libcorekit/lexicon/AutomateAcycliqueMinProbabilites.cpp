// The probabilistic search of a compiled word list: the stored forms that a
// searched word may stand for when parts of it are replaced through scored
// transformations, ranked by the sum of the scores used.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/ComparaisonMalgray.h"

namespace nbk {

namespace {

// The word as the walks read it, without ligatures when the options ask; false
// when it is longer than the path buffer, which bounds every form.
bool MotExplore(ChaineN const &motDonne, AutomateAcycliqueMin::OptionRecherche const &options, ChaineN &mot)
{
    mot = motDonne;
    if (options.drapeaux & 1)
        mot.Deligature();
    return mot.Longueur() <= AutomateAcycliqueMin::kLongueurMaxForme;
}

} // namespace

ProbabiliteTransformation::~ProbabiliteTransformation() = default;

std::ostream &operator<<(std::ostream &os, ProbabiliteTransformation::TR const &tr)
{
    return os << "(" << int(tr.consomme) << "," << to_string(tr.remplacement) << "," << tr.score << ")";
}

std::ostream &operator<<(std::ostream &os, AutomateAcycliqueMin::_FormeProbabiliste const &forme)
{
    os << to_string(forme.forme) << ",(";
    for (uint64_t i = 0; i < forme.transformations.Taille(); ++i) {
        if (i > 0)
            os << ", ";
        os << static_cast<ProbabiliteTransformation::TR const &>(forme.transformations[i]);
    }
    return os << ")," << forme.no << "," << forme.score;
}

// One search: the searched word, the results kept so far (sorted by increasing
// score) and the buffers shared by every level of the exploration.
struct AutomateAcycliqueMin::ExplorationProbabiliste {
    using TR = ProbabiliteTransformation::TR;
    using TRd = ProbabiliteTransformation::TRd;

    AutomateAcycliqueMin const &automate;
    char16_t const *mot;
    uint64_t longueur;
    ChaineN::Malgray options;
    uint64_t maximum;
    uint64_t maxErreurs;
    ProbabiliteTransformation const &probabilites;
    std::vector<_FormeProbabiliste> &resultats;

    char16_t chemin[kLongueurMaxForme] = {};
    TRd appliquees[kNbMaxTransformationsErreur] = {};
    uint64_t nbAppliquees = 0;
    uint64_t pas = 0;
    uint64_t budget = 0;

    void Explore(uint64_t adresse, uint64_t index, uint32_t no, double score, uint64_t longueurChemin)
    {
        if (++pas > budget)
            return;
        Noeud const n = automate.LisNoeud(adresse);
        if (index == longueur && n.final)
            Offre(no, score, longueurChemin);
        ProbabiliteTransformation::ListeTR const *liste = nullptr;
        probabilites.DonneTransformations(mot, index, longueur, liste);
        if (liste == nullptr)
            return;
        for (TR const &tr : *liste) {
            bool const erreur = tr.EstErreur();
            if (erreur && nbAppliquees >= maxErreurs)
                break;
            // The lists come best first: once the weakest kept result beats
            // what this transformation can give, no later one does better.
            if (resultats.size() >= maximum && resultats.front().score > score + tr.score)
                break;
            if (index + tr.consomme > longueur)
                continue;
            // Consuming nothing and adding nothing would come back to this
            // very place for ever.
            if (tr.consomme == 0 && tr.remplacement.EstVide())
                continue;
            if (erreur)
                appliquees[nbAppliquees++] = TRd(tr, index, ChaineN(mot + index, tr.consomme));
            double const nouveau = score + tr.score;
            uint64_t const suivant = index + tr.consomme;
            if (tr.remplacement.EstVide())
                Explore(adresse, suivant, no, nouveau, longueurChemin);
            else
                SuitRemplacement(n, tr.remplacement, 0, suivant, no, nouveau, longueurChemin);
            if (erreur)
                --nbAppliquees;
        }
    }

    // Follows the characters of a replacement from the node, every transition
    // equal to the next one under the options, then explores where it ends.
    void SuitRemplacement(Noeud const &n, ChaineN const &remplacement, uint64_t k, uint64_t indexSuivant,
                          uint32_t no, double score, uint64_t longueurChemin)
    {
        if (++pas > budget)
            return;
        char16_t const voulu = remplacement[k];
        for (uint32_t i = 0; i < n.nbTransitions; ++i) {
            Transition const t = automate.LisTransition(n, i);
            if (!UniCarEgalOption(t.car, voulu, options))
                continue;
            if (longueurChemin >= kLongueurMaxForme)
                throw exceptions::TableNonValide(UniChaine("Automate : chemin trop long", UniChaine::kCodageUTF8));
            chemin[longueurChemin] = t.car;
            if (k + 1 == remplacement.Longueur())
                Explore(t.cible, indexSuivant, no + t.compte, score, longueurChemin + 1);
            else
                SuitRemplacement(automate.LisNoeud(t.cible), remplacement, k + 1, indexSuivant, no + t.compte,
                                 score, longueurChemin + 1);
        }
    }

    void Offre(uint32_t no, double score, uint64_t longueurChemin)
    {
        ChaineN const forme(chemin, longueurChemin);
        auto const transformations = [&]() {
            ListeT<TRd> l;
            for (uint64_t i = 0; i < nbAppliquees; ++i)
                l.Ajoute(appliquees[i]);
            return l;
        };
        auto const meme = std::find_if(resultats.begin(), resultats.end(),
                                       [&](_FormeProbabiliste const &r) { return r.forme == forme; });
        if (meme != resultats.end()) {
            if (score <= meme->score)
                return;
            meme->score = score;
            meme->transformations = transformations();
        } else if (resultats.size() < maximum) {
            resultats.push_back({forme, no, score, transformations()});
        } else if (!resultats.empty() && score > resultats.front().score) {
            resultats.front() = {forme, no, score, transformations()};
        } else {
            return;
        }
        std::stable_sort(resultats.begin(), resultats.end(),
                         [](_FormeProbabiliste const &a, _FormeProbabiliste const &b) { return a.score < b.score; });
    }
};

void AutomateAcycliqueMin::FormesProbabilistes(ChaineN const &motDonne, OptionRecherche const &options,
                                               uint64_t maximum, uint64_t maxErreurs,
                                               ProbabiliteTransformation const &probabilites,
                                               ListeFormesProbabilistes &formes) const
{
    ChaineN mot;
    if (EstVide() || maximum == 0 || !MotExplore(motDonne, options, mot))
        return;

    // The entries already in the list take part in the ranking.
    std::vector<_FormeProbabiliste> resultats(formes.begin(), formes.end());
    std::stable_sort(resultats.begin(), resultats.end(),
                     [](_FormeProbabiliste const &a, _FormeProbabiliste const &b) { return a.score < b.score; });
    ExplorationProbabiliste exploration{*this,
                                        mot.PreteUniCString(),
                                        mot.Longueur(),
                                        ChaineN::Malgray(options.drapeaux & 0x7F),
                                        maximum,
                                        std::min(maxErreurs, kNbMaxTransformationsErreur),
                                        probabilites,
                                        resultats};
    exploration.budget = BudgetPas(mot.Longueur());
    exploration.Explore(adrRacine, 0, 0, 0.0, 0);

    formes.Vide();
    for (_FormeProbabiliste &r : resultats)
        formes.Ajoute(std::move(r));
}

// The best-first walk: a uniform-cost search over (node, position in the word,
// word number) places. Scores never rise along a path, so a place is taken at
// its best score the first time it comes out of the queue, and a form the
// first time its final place does. The paths are kept as a tree of characters
// shared by the places, the errors applied as a tree of records likewise.
//
// The scores of a word's places take few values (sums of a few edits), so
// the queue is one run of places per score, each run in the order its places
// came: the best score first and, within it, the earlier place, with no
// sifting. The places taken are kept in an open-addressing table. A walk
// takes tens of thousands of places, most of them once every error allowed is
// spent, where only the free transformations (the typed character kept) can
// follow: those places read only the transitions such a transformation can
// take. The buffers are the thread's, kept from one walk to the next.
struct AutomateAcycliqueMin::ExplorationParCout {
    using TR = ProbabiliteTransformation::TR;
    using TRd = ProbabiliteTransformation::TRd;
    static constexpr uint32_t kAucun = std::numeric_limits<uint32_t>::max();
    // How many places ahead of the one taken the walk reads in memory.
    static constexpr std::size_t kAvancePrechargement = 3;

    struct Etat {
        double score = 0.0;
        uint32_t adresse = 0;
        uint32_t no = 0;
        uint32_t index = 0;
        uint32_t chemin = kAucun;  // the last character of the path (kAucun: empty)
        uint32_t erreurs = kAucun; // the last error applied
        uint16_t longueurChemin = 0;
        uint8_t nbErreurs = 0;
    };
    // The places queued: one run per score, its places in their order of
    // arrival, the runs ordered from the best score down. Taking the first
    // place of the best run that has one is taking the best score, the
    // earliest among equals.
    class FileParScore {
    public:
        bool EstVide() const { return nbRestantes == 0; }
        void Vide()
        {
            for (std::size_t i = 0; i < nbSeries; ++i) {
                series[i].nb = 0;
                series[i].tete = 0;
            }
            nbSeries = 0;
            parScore.clear();
            premiere = 0;
            derniere = kAucun;
            nbRestantes = 0;
        }
        // Inlined where the walk queues: a call for each place queued cost
        // more than the queueing itself.
        [[gnu::always_inline]] void Pousse(Etat const &e)
        {
            ++nbRestantes;
            // Most places keep the score of the one they come from.
            if (derniere != kAucun && series[derniere].score == e.score) {
                series[derniere].Ajoute(e);
                return;
            }
            PousseAutreScore(e);
        }
        // The place e queued in the run of its score, made when there is none,
        // whose position among the runs a binary search gives.
        [[gnu::noinline]] void PousseAutreScore(Etat const &e)
        {
            // The first run whose score is not above e's.
            std::size_t bas = 0, haut = parScore.size();
            while (bas < haut) {
                std::size_t const milieu = (bas + haut) / 2;
                if (series[parScore[milieu]].score > e.score)
                    bas = milieu + 1;
                else
                    haut = milieu;
            }
            if (bas < parScore.size() && series[parScore[bas]].score == e.score) {
                derniere = parScore[bas];
                // A run already emptied takes places again: the walk's scores
                // do not rise, but nothing may be left behind the first run
                // read if one ever did.
                if (bas < premiere)
                    premiere = bas;
            } else {
                if (nbSeries == series.size())
                    series.emplace_back();
                derniere = static_cast<uint32_t>(nbSeries++);
                series[derniere].score = e.score;
                parScore.insert(parScore.begin() + std::ptrdiff_t(bas), derniere);
                if (bas <= premiere)
                    premiere = bas;
            }
            series[derniere].Ajoute(e);
        }
        // The best place queued, taken out of the queue (not empty).
        Etat const &Retire()
        {
            for (;;) {
                Serie &s = series[parScore[premiere]];
                if (s.tete < s.nb) {
                    --nbRestantes;
                    return s.places[s.tete++];
                }
                ++premiere;
            }
        }
        // A place likely to be taken soon: the one queued rang places after
        // the next in the run being read, or the last of that run when fewer
        // are queued; none when the run is read out.
        Etat const *Prochaine(std::size_t rang) const
        {
            if (premiere >= parScore.size())
                return nullptr;
            Serie const &s = series[parScore[premiere]];
            if (s.tete >= s.nb)
                return nullptr;
            return &s.places[std::min(s.tete + rang, s.nb - 1)];
        }
        std::size_t Capacite() const
        {
            std::size_t n = 0;
            for (Serie const &s : series)
                n += s.places.capacity();
            return n;
        }

    private:
        struct Serie {
            double score = 0.0;
            // The places queued are the first nb: the vector grows apart, by
            // a call, so that queueing a place is a store (a push_back was
            // a call for each).
            std::vector<Etat> places;
            std::size_t nb = 0;
            std::size_t tete = 0;

            [[gnu::always_inline]] void Ajoute(Etat const &e)
            {
                if (nb == places.size())
                    Agrandis();
                places[nb++] = e;
            }
            [[gnu::noinline]] void Agrandis() { places.resize(std::max<std::size_t>(16, 2 * places.size())); }
        };
        std::vector<Serie> series; // the first nbSeries in use
        std::size_t nbSeries = 0;
        std::vector<uint32_t> parScore; // the runs in use, best score first
        std::size_t premiere = 0;       // no run before it holds a place
        uint32_t derniere = kAucun;     // the run of the last place queued
        std::size_t nbRestantes = 0;
    };
    struct Maillon {
        char16_t car;
        uint32_t precedent;
    };
    struct Erreur {
        TR const *tr;
        uint32_t position;
        uint32_t precedente;
    };
    // The places taken, each with the fewest errors it was taken with: open
    // addressing, linear probing, at most half full. A slot belongs to the
    // walk whose generation it carries, so that a new walk clears nothing.
    class PlacesVues {
    public:
        void Vide()
        {
            nbOccupees = 0;
            if (++generation == 0) {
                for (Case &c : cases)
                    c.generation = 0;
                generation = 1;
            }
        }
        // The errors slot of the place, and whether the place is new (its slot
        // then holds nbErreurs).
        std::pair<uint8_t *, bool> Prends(uint32_t adresse, uint32_t no, uint32_t index, uint8_t nbErreurs)
        {
            if (2 * (nbOccupees + 1) > cases.size())
                Agrandis();
            std::size_t i = Debut(adresse, no, index);
            for (;; i = (i + 1) & masque) {
                Case &c = cases[i];
                if (c.generation != generation) {
                    c = {adresse, no, static_cast<uint16_t>(index), generation, nbErreurs};
                    ++nbOccupees;
                    return {&c.erreurs, true};
                }
                if (c.adresse == adresse && c.no == no && c.index == index)
                    return {&c.erreurs, false};
            }
        }
        // Brings in the slot where the place's search starts, for a place
        // taken soon: the table is larger than the caches once a long walk
        // has grown it.
        void Precharge(uint32_t adresse, uint32_t no, uint32_t index) const
        {
            if (!cases.empty())
                __builtin_prefetch(cases.data() + Debut(adresse, no, index));
        }
        std::size_t Capacite() const { return cases.size(); }
        void Libere()
        {
            cases = std::vector<Case>();
            masque = 0;
            bits = 0;
            nbOccupees = 0;
        }

    private:
        // The index is below kLongueurMaxForme.
        static_assert(kLongueurMaxForme <= std::numeric_limits<uint16_t>::max());
        struct Case {
            uint32_t adresse = 0, no = 0;
            uint16_t index = 0;
            uint16_t generation = 0;
            uint8_t erreurs = 0;
        };
        std::vector<Case> cases;
        std::size_t masque = 0;
        std::size_t nbOccupees = 0;
        unsigned bits = 0;
        uint16_t generation = 1;

        std::size_t Debut(uint32_t adresse, uint32_t no, uint32_t index) const
        {
            uint64_t const place = (uint64_t(adresse) << 32) | no;
            uint64_t const h = (place * 0x9E3779B97F4A7C15ull) ^ (uint64_t(index) * 0xC2B2AE3D27D4EB4Full);
            return std::size_t((h * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        }
        void Agrandis()
        {
            std::vector<Case> anciennes = std::move(cases);
            bits = anciennes.empty() ? 12 : bits + 1;
            cases.assign(std::size_t{1} << bits, Case{});
            masque = cases.size() - 1;
            for (Case const &c : anciennes) {
                if (c.generation != generation)
                    continue;
                std::size_t i = Debut(c.adresse, c.no, c.index);
                while (cases[i].generation == generation)
                    i = (i + 1) & masque;
                cases[i] = c;
            }
        }
    };
    struct Trouvee {
        uint32_t no;
        double score;
        uint32_t chemin;
        uint16_t longueurChemin;
        uint32_t erreurs;
        uint8_t nbErreurs;
    };

    // A transition with the form of its character under the options, so that
    // a character is compared by one test (exact unless kMalgrayTDUEspace,
    // which takes the full comparison). Its count and target stay in the
    // record until the walk follows it: most transitions read are compared
    // and left.
    struct TransitionLue {
        unsigned char const *record;
        char16_t car;
        char16_t forme;
    };

    // The transformations of a position of the word, read once: those that
    // put one character in the form's place, by the form of that character
    // (in the list's order within one form), and the others in the list's
    // order; the same two for the free transformations alone, the only ones a
    // place that spent its errors may take. The run of a form below 256 is
    // found through a table, the others by a binary search.
    using ParForme = std::pair<char16_t, TR const *>;
    struct Position {
        bool lue = false;
        bool indexee = false;
        ProbabiliteTransformation::ListeTR const *liste = nullptr;
        std::vector<ParForme> parForme;
        std::vector<TR const *> autres;
        std::vector<ParForme> libresParForme;
        std::vector<TR const *> autresLibres;
        std::array<uint16_t, 256> debut{}, fin{};

        void Vide()
        {
            if (indexee)
                for (ParForme const &p : parForme)
                    if (p.first < debut.size())
                        debut[p.first] = fin[p.first] = 0;
            lue = indexee = false;
            liste = nullptr;
            parForme.clear();
            autres.clear();
            libresParForme.clear();
            autresLibres.clear();
        }

        std::pair<ParForme const *, ParForme const *> Plage(char16_t forme) const
        {
            auto const *const premier = parForme.data();
            if (indexee && forme < debut.size())
                return {premier + debut[forme], premier + fin[forme]};
            auto const *it = std::lower_bound(premier, premier + parForme.size(), forme,
                                              [](auto const &x, char16_t f) { return x.first < f; });
            auto const *dernier = it;
            while (dernier != premier + parForme.size() && dernier->first == forme)
                ++dernier;
            return {it, dernier};
        }
    };

    // What a thread's walks keep from one to the next: the buffers, emptied
    // but not freed, unless a long walk left them larger than a usual one needs.
    struct Memoire {
        FileParScore file;
        std::vector<Maillon> maillons;
        std::vector<Erreur> erreurs;
        PlacesVues vues;
        std::vector<Trouvee> trouvees;
        std::unordered_set<uint32_t> formesVues;
        std::vector<TransitionLue> transitions;
        std::vector<std::vector<TransitionLue>> suivantes; // one a depth of a replacement followed
        std::vector<Position> positions;
        std::size_t nbPositions = 0;
        bool occupee = false;

        void Vide()
        {
            file.Vide();
            maillons.clear();
            erreurs.clear();
            vues.Vide();
            trouvees.clear();
            formesVues.clear();
            for (std::size_t i = 0; i < nbPositions; ++i)
                positions[i].Vide();
            nbPositions = 0;
        }
        // Past what a timed walk of the analysis uses, the buffers go back.
        void Allege()
        {
            constexpr std::size_t kPlacesGardees = std::size_t{1} << 16;
            if (file.Capacite() > kPlacesGardees || maillons.capacity() > kPlacesGardees ||
                erreurs.capacity() > kPlacesGardees) {
                file = FileParScore();
                maillons = std::vector<Maillon>();
                erreurs = std::vector<Erreur>();
            }
            if (vues.Capacite() > 2 * kPlacesGardees)
                vues.Libere();
            if (formesVues.bucket_count() > kPlacesGardees)
                formesVues = std::unordered_set<uint32_t>();
            if (positions.size() > kLongueurMaxMotCherche)
                positions = std::vector<Position>();
        }
    };

    // The thread's buffers while a walk holds them; a walk started while
    // they are held (from a transformation's callback) takes buffers of its own.
    class MemoireDuFil {
    public:
        MemoireDuFil()
        {
            thread_local Memoire memoire;
            if (memoire.occupee) {
                propre = std::make_unique<Memoire>();
                m = propre.get();
            } else {
                m = &memoire;
            }
            m->occupee = true;
            m->Vide();
        }
        ~MemoireDuFil()
        {
            m->Vide();
            m->Allege();
            m->occupee = false;
        }
        MemoireDuFil(MemoireDuFil const &) = delete;
        MemoireDuFil &operator=(MemoireDuFil const &) = delete;
        Memoire &operator*() const { return *m; }

    private:
        std::unique_ptr<Memoire> propre;
        Memoire *m = nullptr;
    };

    AutomateAcycliqueMin const &automate;
    char16_t const *mot;
    uint64_t longueur;
    ChaineN::Malgray options;
    uint64_t maximum;
    uint64_t maxErreurs;
    ProbabiliteTransformation const &probabilites;
    uint64_t budget;
    Memoire &m;
    uint64_t pas = 0;
    bool comparaisonParForme = true;

    [[gnu::always_inline]] void Pousse(Etat const &e) { m.file.Pousse(e); }

    // The node at adresse as LisNoeud reads it, with its checks, without the
    // call, which cost as much as the reading: every place developed reads
    // one. Damaged data goes to LisNoeud, which refuses it.
    [[gnu::always_inline]] Noeud NoeudDe(uint32_t adresse) const
    {
        uint64_t const taille = automate.tailleDonnees;
        if (adresse >= taille || taille - adresse < kNbOctetTailleEnfant)
            return automate.LisNoeud(adresse);
        unsigned char const *p = automate.donnees + adresse;
        uint32_t const mot = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        Noeud n;
        n.final = (mot & 1) != 0;
        n.nbTransitions = mot >> 1;
        if (uint64_t(n.nbTransitions) * automate.tailleRecord > taille - adresse - kNbOctetTailleEnfant)
            return automate.LisNoeud(adresse);
        n.transitions = p + kNbOctetTailleEnfant;
        return n;
    }

    // The score below which nothing more is wanted (none while fewer than
    // maximum forms are held).
    bool Assez() const { return m.trouvees.size() >= maximum; }
    double Borne() const { return m.trouvees[maximum - 1].score; }

    void Cherche(uint32_t racine)
    {
        Etat depart;
        depart.adresse = racine;
        Pousse(depart);
        while (!m.file.EstVide()) {
            if (++pas > budget)
                return;
            Etat const e = m.file.Retire();
            // The node of a place taken soon, and its slot among the places
            // taken, are read in while the places before it are developed: one
            // place ahead leaves the memory too little time.
            if (Etat const *prochaine = m.file.Prochaine(kAvancePrechargement)) {
                __builtin_prefetch(automate.donnees + prochaine->adresse);
                m.vues.Precharge(prochaine->adresse, prochaine->no, prochaine->index);
            }
            // Once maximum forms are held, the places left can only tie.
            if (Assez() && e.score < Borne())
                return;
            auto [vue, nouvelle] = m.vues.Prends(e.adresse, e.no, e.index, e.nbErreurs);
            if (!nouvelle) {
                // Taken already at a better score: again only with fewer errors.
                if (*vue <= e.nbErreurs)
                    continue;
                *vue = e.nbErreurs;
            }
            Developpe(e);
        }
    }

    // The forms of the characters below 256 under the options, made once a walk.
    std::array<char16_t, 256> formesPetites{};

    void PrepareFormes()
    {
        for (std::size_t c = 0; c < formesPetites.size(); ++c)
            formesPetites[c] = UniCarFormeOption(static_cast<char16_t>(c), options);
    }
    char16_t FormeDe(char16_t c) const
    {
        return __builtin_expect(c < formesPetites.size(), 1) ? formesPetites[c] : UniCarFormeOption(c, options);
    }

    // The transition i of n (LisTransition without the call: the node was
    // read through LisNoeud, which holds its records against the data).
    TransitionLue LisTransitionLue(Noeud const &n, uint32_t i) const
    {
        unsigned char const *p = n.transitions + std::size_t(i) * automate.tailleRecord;
        TransitionLue lue;
        lue.record = p;
        lue.car = char16_t(p[0] | (p[1] << 8));
        if (lue.car == 0)
            automate.LisTransition(n, i); // refuses it
        lue.forme = FormeDe(lue.car);
        return lue;
    }
    // The record's three-byte fields are read as four bytes of the record
    // (one load, where the bytes one by one took three loads and the shifts
    // of them): the count (bytes 2 to 4) with the first byte of the target
    // above it, a three-byte target (bytes 5 to 7) with the count's last byte
    // below it.
    static uint32_t Lis4(unsigned char const *p)
    {
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    static uint32_t Compte(TransitionLue const &lue) { return Lis4(lue.record + 2) & 0xFFFFFFu; }
    uint32_t Cible(TransitionLue const &lue) const
    {
        return automate.largeurAdresse == 4 ? Lis4(lue.record + 5) : Lis4(lue.record + 4) >> 8;
    }

    void LisTransitions(Noeud const &n, std::vector<TransitionLue> &t) const
    {
        t.resize(n.nbTransitions);
        for (uint32_t i = 0; i < n.nbTransitions; ++i)
            t[i] = LisTransitionLue(n, i);
    }

    bool Egaux(TransitionLue const &t, char16_t voulu, char16_t formeVoulue) const
    {
        return comparaisonParForme ? t.forme == formeVoulue : UniCarEgalOption(t.car, voulu, options);
    }

    // Every place taken asks for its position, read once a walk: the read one
    // is found without the call that reads it.
    Position const &DonnePosition(uint64_t index)
    {
        if (index < m.nbPositions && m.positions[index].lue)
            return m.positions[index];
        return LisPosition(index);
    }

    [[gnu::noinline]] Position const &LisPosition(uint64_t index)
    {
        if (m.positions.size() <= index)
            m.positions.resize(index + 1);
        m.nbPositions = std::max<std::size_t>(m.nbPositions, index + 1);
        Position &p = m.positions[index];
        if (p.lue)
            return p;
        p.lue = true;
        probabilites.DonneTransformations(mot, index, longueur, p.liste);
        if (p.liste == nullptr)
            return p;
        for (TR const &tr : *p.liste) {
            if (comparaisonParForme && tr.remplacement.Longueur() == 1)
                p.parForme.emplace_back(UniCarFormeOption(tr.remplacement[0], options), &tr);
            else
                p.autres.push_back(&tr);
        }
        std::stable_sort(p.parForme.begin(), p.parForme.end(),
                         [](auto const &x, auto const &y) { return x.first < y.first; });
        for (ParForme const &x : p.parForme)
            if (!x.second->EstErreur())
                p.libresParForme.push_back(x);
        for (TR const *tr : p.autres)
            if (!tr->EstErreur())
                p.autresLibres.push_back(tr);
        if (p.parForme.size() <= std::numeric_limits<uint16_t>::max()) {
            p.indexee = true;
            for (std::size_t i = p.parForme.size(); i > 0; --i) {
                char16_t const f = p.parForme[i - 1].first;
                if (f >= p.debut.size())
                    continue;
                if (p.fin[f] == 0)
                    p.fin[f] = static_cast<uint16_t>(i);
                p.debut[f] = static_cast<uint16_t>(i - 1);
            }
        }
        return p;
    }

    // The place tr leads to from e, or false when it may not be taken.
    [[gnu::always_inline]] bool Suite(Etat const &e, TR const &tr, Etat &suite)
    {
        bool const erreur = tr.EstErreur();
        if (erreur && e.nbErreurs >= maxErreurs)
            return false;
        double const nouveau = e.score + tr.score;
        if (Assez() && nouveau < Borne())
            return false;
        if (e.index + tr.consomme > longueur)
            return false;
        // Consuming nothing and adding nothing would come back to this very
        // place for ever.
        if (tr.consomme == 0 && tr.remplacement.EstVide())
            return false;
        suite = e;
        suite.score = nouveau;
        suite.index = static_cast<uint32_t>(e.index + tr.consomme);
        if (erreur) {
            m.erreurs.push_back({&tr, static_cast<uint32_t>(e.index), e.erreurs});
            suite.erreurs = static_cast<uint32_t>(m.erreurs.size() - 1);
            ++suite.nbErreurs;
        }
        return true;
    }

    // The place tr leads to from e through the transition lue (tr puts lue's
    // character in the form), queued; false when the steps ran out.
    bool PousseParTransition(Etat const &e, TransitionLue const &lue, TR const &tr)
    {
        Etat suite;
        if (!Suite(e, tr, suite))
            return true;
        return PousseVers(suite, lue);
    }

    // The place suite (made by Suite) moved through the transition lue,
    // queued; false when the steps ran out.
    [[gnu::always_inline]] bool PousseVers(Etat suite, TransitionLue const &lue)
    {
        if (++pas > budget)
            return false;
        if (suite.longueurChemin >= kLongueurMaxForme)
            throw exceptions::TableNonValide(UniChaine("Automate : chemin trop long", UniChaine::kCodageUTF8));
        m.maillons.push_back({lue.car, suite.chemin});
        suite.chemin = static_cast<uint32_t>(m.maillons.size() - 1);
        suite.longueurChemin = static_cast<uint16_t>(suite.longueurChemin + 1);
        suite.adresse = Cible(lue);
        suite.no += Compte(lue);
        Pousse(suite);
        return true;
    }

    void Developpe(Etat const &e)
    {
        Noeud const n = NoeudDe(e.adresse);
        if (e.index == longueur && n.final && m.formesVues.insert(e.no).second)
            m.trouvees.push_back({e.no, e.score, e.chemin, e.longueurChemin, e.erreurs, e.nbErreurs});
        Position const &p = DonnePosition(e.index);
        if (p.liste == nullptr)
            return;
        // Every error spent: only the free transformations lead on, each
        // through the transitions whose character it gives, in the order
        // every transformation would be tried.
        bool const libresSeulement = e.nbErreurs >= maxErreurs;
        std::vector<TR const *> const &autres = libresSeulement ? p.autresLibres : p.autres;
        if (libresSeulement && p.libresParForme.empty() && autres.empty())
            return;
        if (libresSeulement && autres.empty()) {
            // Most often one free transformation, the typed character kept:
            // the place it leads to does not depend on the transition (a free
            // one records no error), so it is made once.
            if (p.libresParForme.size() == 1) {
                char16_t const forme = p.libresParForme.front().first;
                Etat suite;
                if (!Suite(e, *p.libresParForme.front().second, suite))
                    return;
                // Most transitions read here are compared and left: the
                // loop keeps the record's address and size in registers.
                unsigned char const *record = n.transitions;
                std::size_t const tailleRecord = automate.tailleRecord;
                for (uint32_t i = 0; i < n.nbTransitions; ++i, record += tailleRecord) {
                    char16_t const car = char16_t(record[0] | (record[1] << 8));
                    if (car == 0)
                        automate.LisTransition(n, i); // refuses it
                    if (FormeDe(car) == forme && !PousseVers(suite, TransitionLue{record, car, forme}))
                        return;
                }
                return;
            }
            for (uint32_t i = 0; i < n.nbTransitions; ++i) {
                TransitionLue const lue = LisTransitionLue(n, i);
                for (ParForme const &x : p.libresParForme)
                    if (x.first == lue.forme && !PousseParTransition(e, lue, *x.second))
                        return;
            }
            return;
        }
        LisTransitions(n, m.transitions);
        // One character in the form's place: each transition meets the
        // transformations that give its character.
        for (TransitionLue const &lue : m.transitions) {
            if (libresSeulement) {
                for (ParForme const &x : p.libresParForme)
                    if (x.first == lue.forme && !PousseParTransition(e, lue, *x.second))
                        return;
                continue;
            }
            auto const [premier, dernier] = p.Plage(lue.forme);
            for (auto const *it = premier; it != dernier; ++it)
                if (!PousseParTransition(e, lue, *it->second))
                    return;
        }
        Etat suite;
        for (TR const *tr : autres) {
            if (!Suite(e, *tr, suite))
                continue;
            if (tr->remplacement.EstVide())
                Pousse(suite);
            else
                SuitRemplacement(m.transitions, tr->remplacement, 0, suite);
        }
    }

    // Follows the characters of a replacement from a node (its transitions),
    // every transition equal to the next one under the options; the place
    // where it ends is queued.
    void SuitRemplacement(std::vector<TransitionLue> const &depart, ChaineN const &remplacement, uint64_t k,
                          Etat const &suite)
    {
        if (++pas > budget)
            return;
        char16_t const voulu = remplacement[k];
        char16_t const formeVoulue = UniCarFormeOption(voulu, options);
        // The transitions of the node reached at this depth, in the thread's
        // buffer of that depth: depth k + 1 fills its own while this one is
        // read. Sized before any is read, so that none moves under a reader.
        if (m.suivantes.size() < remplacement.Longueur())
            m.suivantes.resize(remplacement.Longueur());
        for (TransitionLue const &lue : depart) {
            if (!Egaux(lue, voulu, formeVoulue))
                continue;
            if (suite.longueurChemin >= kLongueurMaxForme)
                throw exceptions::TableNonValide(UniChaine("Automate : chemin trop long", UniChaine::kCodageUTF8));
            m.maillons.push_back({lue.car, suite.chemin});
            Etat e = suite;
            e.chemin = static_cast<uint32_t>(m.maillons.size() - 1);
            e.longueurChemin = static_cast<uint16_t>(suite.longueurChemin + 1);
            e.adresse = Cible(lue);
            e.no = suite.no + Compte(lue);
            if (k + 1 == remplacement.Longueur()) {
                Pousse(e);
            } else {
                std::vector<TransitionLue> &suivantes = m.suivantes[k];
                LisTransitions(NoeudDe(e.adresse), suivantes);
                SuitRemplacement(suivantes, remplacement, k + 1, e);
            }
        }
    }

    _FormeProbabiliste Forme(Trouvee const &t) const
    {
        std::u16string texte(t.longueurChemin, u'\0');
        uint32_t c = t.chemin;
        for (std::size_t i = t.longueurChemin; i > 0 && c != kAucun; --i, c = m.maillons[c].precedent)
            texte[i - 1] = m.maillons[c].car;
        std::vector<TRd> appliquees;
        for (uint32_t x = t.erreurs; x != kAucun; x = m.erreurs[x].precedente)
            appliquees.emplace_back(*m.erreurs[x].tr, m.erreurs[x].position,
                                    ChaineN(mot + m.erreurs[x].position, m.erreurs[x].tr->consomme));
        _FormeProbabiliste f;
        f.forme = ChaineN(std::u16string_view(texte));
        f.no = t.no;
        f.score = t.score;
        for (auto it = appliquees.rbegin(); it != appliquees.rend(); ++it)
            f.transformations.Ajoute(*it);
        return f;
    }
};

void AutomateAcycliqueMin::FormesProbabilistesParCout(ChaineN const &motDonne, OptionRecherche const &options,
                                                      uint64_t maximum, uint64_t maxErreurs,
                                                      ProbabiliteTransformation const &probabilites,
                                                      ListeFormesProbabilistes &formes, uint64_t pasMax,
                                                      bool egalites) const
{
    formes.Vide();
    ChaineN mot;
    if (EstVide() || maximum == 0 || !MotExplore(motDonne, options, mot))
        return;
    ExplorationParCout::MemoireDuFil memoire;
    ExplorationParCout exploration{*this,
                                   mot.PreteUniCString(),
                                   mot.Longueur(),
                                   ChaineN::Malgray(options.drapeaux & 0x7F),
                                   maximum,
                                   std::min(maxErreurs, kNbMaxTransformationsErreur),
                                   probabilites,
                                   std::min(BudgetPas(mot.Longueur()), pasMax == 0 ? kPasMaxParCout : pasMax),
                                   *memoire};
    exploration.comparaisonParForme = (exploration.options & ChaineN::kMalgrayTDUEspace) == 0;
    exploration.PrepareFormes();
    exploration.Cherche(adrRacine);

    // The places taken in order of score give the forms best first; among
    // equal scores the automaton's order decides.
    std::vector<ExplorationParCout::Trouvee> &t = (*memoire).trouvees;
    std::stable_sort(t.begin(), t.end(), [](auto const &a, auto const &b) {
        return a.score != b.score ? a.score > b.score : a.no < b.no;
    });
    std::size_t garde = std::min<std::size_t>(t.size(), maximum);
    // The forms tied with the last one kept, for a caller that ranks equals by
    // a key of its own, up to as many again.
    while (egalites && garde > 0 && garde < t.size() && garde < 2 * maximum && t[garde].score == t[garde - 1].score)
        ++garde;
    for (std::size_t i = 0; i < garde; ++i)
        formes.Ajoute(exploration.Forme(t[i]));
}

} // namespace nbk
