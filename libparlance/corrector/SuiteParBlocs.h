#pragma once

// A sequence stored as a row of short blocks: inserting or removing in the middle
// moves at most one block's elements and the row's block starts, where a deque
// moves every element on the shorter side. The groupings keep sorted tables of
// every occurrence of the text and change them in the middle at each sentence the
// text inserts or releases; with a deque a run changing many sentences of a long
// text was quadratic.
//
// The interface is the part of std::deque the groupings and their readers use:
// random-access iterators (an advance beyond the current block costs a binary
// search over the blocks), indexing, insertion and removal at any place. As with a
// deque, an insertion or a removal invalidates every iterator; the ones it returns
// are valid.

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace regroupements {

template <class T, std::size_t Capacite = 512>
class SuiteParBlocs {
    static_assert(Capacite >= 2, "a block must hold two elements to be split");

    template <bool Constant>
    class Iterateur {
        using Suite = std::conditional_t<Constant, SuiteParBlocs const, SuiteParBlocs>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Constant, T const *, T *>;
        using reference = std::conditional_t<Constant, T const &, T &>;

        Iterateur() = default;
        // A plain iterator converts to a constant one.
        template <bool C = Constant, class = std::enable_if_t<C>>
        Iterateur(Iterateur<false> const &autre) : suite(autre.suite), bloc(autre.bloc), rang(autre.rang)
        {
        }

        reference operator*() const { return suite->blocs[bloc][rang]; }
        pointer operator->() const { return &suite->blocs[bloc][rang]; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterateur &operator++()
        {
            if (++rang == suite->blocs[bloc].size()) {
                ++bloc;
                rang = 0;
            }
            return *this;
        }
        Iterateur operator++(int)
        {
            Iterateur avant = *this;
            ++*this;
            return avant;
        }
        Iterateur &operator--()
        {
            if (rang == 0) {
                --bloc;
                rang = suite->blocs[bloc].size() - 1;
            } else {
                --rang;
            }
            return *this;
        }
        Iterateur operator--(int)
        {
            Iterateur avant = *this;
            --*this;
            return avant;
        }
        Iterateur &operator+=(difference_type n)
        {
            // Within the block: no search.
            if (bloc < suite->blocs.size()) {
                auto const cible = static_cast<difference_type>(rang) + n;
                if (cible >= 0 && cible < static_cast<difference_type>(suite->blocs[bloc].size())) {
                    rang = static_cast<std::size_t>(cible);
                    return *this;
                }
            }
            auto const index = static_cast<difference_type>(Index()) + n;
            assert(index >= 0 && static_cast<std::size_t>(index) <= suite->size());
            suite->Place(static_cast<std::size_t>(index), bloc, rang);
            return *this;
        }
        Iterateur &operator-=(difference_type n) { return *this += -n; }
        friend Iterateur operator+(Iterateur it, difference_type n) { return it += n; }
        friend Iterateur operator+(difference_type n, Iterateur it) { return it += n; }
        friend Iterateur operator-(Iterateur it, difference_type n) { return it -= n; }
        friend difference_type operator-(Iterateur const &a, Iterateur const &b)
        {
            return static_cast<difference_type>(a.Index()) - static_cast<difference_type>(b.Index());
        }
        friend bool operator==(Iterateur const &a, Iterateur const &b) { return a.bloc == b.bloc && a.rang == b.rang; }
        friend auto operator<=>(Iterateur const &a, Iterateur const &b) { return a.Index() <=> b.Index(); }

        // The position in the whole sequence.
        std::size_t Index() const { return suite->debuts[bloc] + rang; }

        // std::partition_point over [premier, dernier), found by ADL: the block
        // first, by the last element of each, then the place within it. A
        // generic search would pay a search over the blocks at each of its jumps.
        template <class Predicat>
        friend Iterateur PointDePartage(Iterateur premier, Iterateur dernier, Predicat predicat)
        {
            return premier.Partage(dernier, predicat);
        }

    private:
        friend class SuiteParBlocs;
        template <bool>
        friend class Iterateur;

        Iterateur(Suite *suite, std::size_t bloc, std::size_t rang) : suite(suite), bloc(bloc), rang(rang) {}

        template <class Predicat>
        Iterateur Partage(Iterateur const &dernier, Predicat &predicat) const
        {
            auto const [b, r] = suite->ChercheDePartage(bloc, rang, dernier.bloc, dernier.rang, predicat);
            return Iterateur(suite, b, r);
        }

        // The end is (number of blocks, 0); any other position has rang < its
        // block's size, so equal positions have equal members.
        Suite *suite = nullptr;
        std::size_t bloc = 0;
        std::size_t rang = 0;
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = T const &;
    using iterator = Iterateur<false>;
    using const_iterator = Iterateur<true>;

    SuiteParBlocs() = default;
    SuiteParBlocs(std::initializer_list<T> valeurs)
    {
        for (T const &valeur : valeurs)
            push_back(valeur);
    }

    std::size_t size() const { return debuts.back(); }
    bool empty() const { return size() == 0; }

    iterator begin() { return {this, 0, 0}; }
    iterator end() { return {this, blocs.size(), 0}; }
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, blocs.size(), 0}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    T &operator[](std::size_t i) { return *At(i); }
    T const &operator[](std::size_t i) const { return *At(i); }
    T &front() { return blocs.front().front(); }
    T const &front() const { return blocs.front().front(); }
    T &back() { return blocs.back().back(); }
    T const &back() const { return blocs.back().back(); }

    void clear()
    {
        blocs.clear();
        debuts.assign(1, 0);
    }

    void push_back(T valeur) { insert(end(), std::move(valeur)); }

    iterator insert(const_iterator place, T valeur)
    {
        std::size_t const index = place.Index();
        auto const [b, r] = BlocDInsertion(place);
        blocs[b].insert(blocs[b].begin() + static_cast<difference_type>(r), std::move(valeur));
        if (blocs[b].size() > Capacite) {
            // Split in halves, so that each keeps room for insertions.
            std::size_t const moitie = blocs[b].size() / 2;
            std::vector<T> queue;
            queue.reserve(Capacite);
            std::move(blocs[b].begin() + static_cast<difference_type>(moitie), blocs[b].end(),
                      std::back_inserter(queue));
            blocs[b].erase(blocs[b].begin() + static_cast<difference_type>(moitie), blocs[b].end());
            blocs.insert(blocs.begin() + static_cast<difference_type>(b) + 1, std::move(queue));
            debuts.insert(debuts.begin() + static_cast<difference_type>(b) + 1, 0);
        }
        RecalculeDebuts(b);
        return At(index);
    }

    // A run of elements at one place: one shift of the block, however long the
    // run, where inserting them one by one would shift it once each.
    template <class It>
    iterator insert(const_iterator place, It premier, It dernier)
    {
        std::size_t const index = place.Index();
        std::vector<T> run(premier, dernier);
        if (run.empty())
            return At(index);
        auto const [b, r] = BlocDInsertion(place);
        blocs[b].insert(blocs[b].begin() + static_cast<difference_type>(r), std::make_move_iterator(run.begin()),
                        std::make_move_iterator(run.end()));
        if (blocs[b].size() > Capacite) {
            // Cut in blocks half full, so that each keeps room for insertions.
            std::vector<T> tout = std::move(blocs[b]);
            std::size_t const moitie = Capacite / 2;
            std::vector<std::vector<T>> morceaux;
            for (std::size_t i = 0; i < tout.size(); i += moitie) {
                auto const debut = tout.begin() + static_cast<difference_type>(i);
                auto const fin = tout.begin() + static_cast<difference_type>(std::min(i + moitie, tout.size()));
                morceaux.emplace_back(std::make_move_iterator(debut), std::make_move_iterator(fin));
            }
            blocs[b] = std::move(morceaux.front());
            blocs.insert(blocs.begin() + static_cast<difference_type>(b) + 1, std::make_move_iterator(morceaux.begin() + 1),
                         std::make_move_iterator(morceaux.end()));
            debuts.insert(debuts.begin() + static_cast<difference_type>(b) + 1, morceaux.size() - 1, 0);
        }
        RecalculeDebuts(b);
        return At(index);
    }

    iterator erase(const_iterator place) { return erase(place, std::next(place)); }

    iterator erase(const_iterator premier, const_iterator dernier)
    {
        std::size_t const index = premier.Index();
        std::size_t reste = dernier.Index() - index;
        if (reste == 0)
            return At(index);
        std::size_t const premierBloc = premier.bloc;
        std::size_t b = premierBloc;
        std::size_t r = premier.rang;
        while (reste > 0) {
            std::vector<T> &bloc = blocs[b];
            std::size_t const n = std::min(reste, bloc.size() - r);
            bloc.erase(bloc.begin() + static_cast<difference_type>(r), bloc.begin() + static_cast<difference_type>(r + n));
            reste -= n;
            r = 0;
            if (bloc.empty()) {
                // The start kept at b is the next block's once the starts are
                // computed again from the first block touched.
                blocs.erase(blocs.begin() + static_cast<difference_type>(b));
                debuts.erase(debuts.begin() + static_cast<difference_type>(b) + 1);
            } else {
                ++b;
            }
        }
        // A block left short joins a neighbour when both fit in one, so that the
        // row does not fill with near-empty blocks.
        std::size_t debutRecalcul = premierBloc;
        if (premierBloc < blocs.size() && blocs[premierBloc].size() < Capacite / 4) {
            if (premierBloc > 0 && blocs[premierBloc - 1].size() + blocs[premierBloc].size() <= Capacite) {
                Fusionne(premierBloc - 1);
                debutRecalcul = premierBloc - 1;
            } else if (premierBloc + 1 < blocs.size() &&
                       blocs[premierBloc].size() + blocs[premierBloc + 1].size() <= Capacite) {
                Fusionne(premierBloc);
            }
        }
        RecalculeDebuts(std::min(debutRecalcul, blocs.size()));
        return At(index);
    }

    // The number of blocks, for checks.
    std::size_t NbBlocs() const { return blocs.size(); }

private:
    // The block and the rank where an element inserted at a place goes; at the
    // end, the last block takes it. The first insertion makes the first block.
    std::pair<std::size_t, std::size_t> BlocDInsertion(const_iterator place)
    {
        if (blocs.empty()) {
            blocs.emplace_back();
            debuts.assign(2, 0);
        }
        if (place.bloc == blocs.size())
            return {blocs.size() - 1, blocs.back().size()};
        return {place.bloc, place.rang};
    }

    iterator At(std::size_t index)
    {
        iterator it{this, 0, 0};
        Place(index, it.bloc, it.rang);
        return it;
    }
    const_iterator At(std::size_t index) const
    {
        const_iterator it{this, 0, 0};
        Place(index, it.bloc, it.rang);
        return it;
    }

    // The first place of [(blocPremier, rangPremier), (blocDernier, rangDernier))
    // whose element fails the predicate, the range being partitioned by it (all
    // that pass come first); the range's end when all pass.
    template <class Predicat>
    std::pair<std::size_t, std::size_t> ChercheDePartage(std::size_t blocPremier, std::size_t rangPremier,
                                                         std::size_t blocDernier, std::size_t rangDernier,
                                                         Predicat &predicat) const
    {
        if (blocPremier == blocDernier && rangPremier == rangDernier)
            return {blocDernier, rangDernier};
        // The blocks holding part of the range, and the last element of the range
        // in each.
        std::size_t bas = blocPremier;
        std::size_t haut = rangDernier > 0 ? blocDernier + 1 : blocDernier;
        auto dernierDe = [&](std::size_t b) -> T const & {
            return b == blocDernier ? blocs[b][rangDernier - 1] : blocs[b].back();
        };
        while (bas < haut) {
            std::size_t const milieu = bas + (haut - bas) / 2;
            if (predicat(dernierDe(milieu)))
                bas = milieu + 1;
            else
                haut = milieu;
        }
        if (bas == (rangDernier > 0 ? blocDernier + 1 : blocDernier))
            return {blocDernier, rangDernier};
        std::vector<T> const &bloc = blocs[bas];
        auto const debut = bloc.begin() + static_cast<difference_type>(bas == blocPremier ? rangPremier : 0);
        auto const fin = bas == blocDernier ? bloc.begin() + static_cast<difference_type>(rangDernier) : bloc.end();
        // The block's last element of the range fails: the place is in it.
        auto const place = std::partition_point(debut, fin, predicat);
        return {bas, static_cast<std::size_t>(place - bloc.begin())};
    }

    // The block and the rank in it of a position; the size gives the end.
    void Place(std::size_t index, std::size_t &bloc, std::size_t &rang) const
    {
        if (index >= size()) {
            bloc = blocs.size();
            rang = 0;
            return;
        }
        // The last block starting at or before the index (no block is empty).
        auto const suivant = std::upper_bound(debuts.begin(), debuts.end() - 1, index);
        bloc = static_cast<std::size_t>(suivant - debuts.begin()) - 1;
        rang = index - debuts[bloc];
    }

    // The block b + 1 joins the block b.
    void Fusionne(std::size_t b)
    {
        std::move(blocs[b + 1].begin(), blocs[b + 1].end(), std::back_inserter(blocs[b]));
        blocs.erase(blocs.begin() + static_cast<difference_type>(b) + 1);
        debuts.erase(debuts.begin() + static_cast<difference_type>(b) + 1);
    }

    void RecalculeDebuts(std::size_t depuis)
    {
        assert(debuts.size() == blocs.size() + 1);
        for (std::size_t b = depuis; b < blocs.size(); ++b)
            debuts[b + 1] = debuts[b] + blocs[b].size();
    }

    std::vector<std::vector<T>> blocs;
    // The position of each block's first element, then the size.
    std::vector<std::size_t> debuts = {0};
};

} // namespace regroupements
