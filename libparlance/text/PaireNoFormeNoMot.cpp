#include "libparlance/text/PaireNoFormeNoMot.h"

#include <algorithm>
#include <ostream>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

ListeInfoPaireNoFormeNoMot::~ListeInfoPaireNoFormeNoMot()
{
    for (uint64_t i = 0; i < Taille(); ++i) {
        InfoPaireNoFormeNoMot &info = (*this)[i];
        if ((info.descripteur & InfoPaireNoFormeNoMot::kSansTableau) == 0)
            delete[] info.tableau;
        info.tableau = nullptr;
    }
}

std::ostream &operator<<(std::ostream &flux, PaireNoFormeNoMot const &paire)
{
    return flux << '(' << paire.noMot << ',' << unsigned(paire.indice) << ',' << paire.Cle() << ')';
}

ConteneurPaireNoFormeNoMot::ConteneurPaireNoFormeNoMot(rdico::InterfaceRechercheDicoStructure *structure_,
                                                       std::shared_ptr<ListeInfoPaireNoFormeNoMot> infos_,
                                                       std::shared_ptr<TableCorrespondances> correspondances_)
    : infos(std::move(infos_)), correspondances(std::move(correspondances_)), structure(structure_)
{
    if (!correspondances)
        correspondances = std::make_shared<TableCorrespondances>();
}

ConteneurPaireNoFormeNoMot::~ConteneurPaireNoFormeNoMot() = default;

void ConteneurPaireNoFormeNoMot::Echange(uint64_t i, uint64_t j)
{
    paires.Echange(i, j);
}

ConteneurPaireNoFormeNoMot ConteneurPaireNoFormeNoMot::Apparente() const
{
    return ConteneurPaireNoFormeNoMot(structure, infos, correspondances);
}

namespace {

using ListePaires = ConteneurPaireNoFormeNoMot::ListePaires;

// A pair without a form stands for its word alone: in a set by form it meets
// only the same word's pair without a form, never another word's (they all
// share the unresolved key), and the sort that readies a merge puts them in
// one order whatever order they came in.
std::pair<uint64_t, uint32_t> RangSelonForme(PaireNoFormeNoMot const &p)
{
    return {p.Cle(), p.EstSansForme() ? p.noMot : 0};
}

bool AvantSelonForme(PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b)
{
    return RangSelonForme(a) < RangSelonForme(b);
}

bool AvantSelonMot(PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b)
{
    return a.noMot != b.noMot ? a.noMot < b.noMot : a.indice < b.indice;
}

bool AvantSelonFormeMotSens(PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b)
{
    if (a.Cle() != b.Cle())
        return a.Cle() < b.Cle();
    return AvantSelonMot(a, b);
}

bool MemeMotSens(PaireNoFormeNoMot const &a, PaireNoFormeNoMot const &b)
{
    return a.noMot == b.noMot &&
           (a.indice == b.indice || a.indice == PaireNoFormeNoMot::kIndiceDefaut ||
            b.indice == PaireNoFormeNoMot::kIndiceDefaut);
}

// The records of a chain, first to last. A position outside the table ends the
// walk, which never takes more steps than the table has records: a damaged
// chain cannot loop.
template <typename F>
void ParcoursChaine(TableCorrespondances const &table, uint64_t position, F &&visite)
{
    for (uint64_t pas = 0; position != 0 && position <= table.Taille() && pas <= table.Taille(); ++pas) {
        if (!visite(position))
            return;
        position = table[position - 1].Suivant();
    }
}

// Merges o into e, the pair kept.
void Fusionne(PaireNoFormeNoMot &e, PaireNoFormeNoMot const &o, TableCorrespondances *table)
{
    if (o.Rang() != 0)
        e.cleEtRang = (e.cleEtRang & PaireNoFormeNoMot::kMasqueCle) | (o.cleEtRang & ~PaireNoFormeNoMot::kMasqueCle);
    if (o.indice != PaireNoFormeNoMot::kIndiceDefaut)
        e.indice = o.indice;
    if (o.chaine == 0 || o.chaine == e.chaine)
        return;
    if (e.chaine == 0) {
        e.chaine = o.chaine;
        return;
    }
    if (table == nullptr)
        return;
    // Chains share their tails once linked. Linking e's last record to a chain
    // that already reaches it would make a loop: then only o's records that e's
    // chain lacks are added, as copies.
    std::unordered_set<uint64_t> deE;
    uint64_t dernier = 0;
    ParcoursChaine(*table, e.chaine, [&](uint64_t p) {
        deE.insert(p);
        dernier = p;
        return true;
    });
    if (dernier == 0 || deE.count(o.chaine) != 0)
        return;
    bool rejoint = false;
    ParcoursChaine(*table, o.chaine, [&](uint64_t p) {
        if (deE.count(p) != 0)
            rejoint = true;
        return !rejoint;
    });
    if (!rejoint) {
        (*table)[dernier - 1].MetsSuivant(o.chaine);
        return;
    }
    nbk::ListeT<CorrespondanceCritere> copies;
    ParcoursChaine(*table, o.chaine, [&](uint64_t p) {
        if (deE.count(p) != 0)
            return false;
        copies.Ajoute((*table)[p - 1]);
        return true;
    });
    for (uint64_t i = 0; i < copies.Taille(); ++i) {
        CorrespondanceCritere c = copies[i];
        c.MetsSuivant(0);
        uint64_t const position = table->Taille() + 1;
        table->Ajoute(c);
        (*table)[dernier - 1].MetsSuivant(position);
        dernier = position;
    }
}

// The outcome of a merge, written in place: the list is given room for the
// most pairs the merge can give, each slot is written once, and the list is
// cut to what was written when the writer goes.
class Sortie {
public:
    Sortie(ListePaires &liste, uint64_t borne) : liste(liste)
    {
        liste.MetsTailleSansInitialiser(borne);
        suivante = liste.Donnees();
        debut = suivante;
    }
    Sortie(Sortie const &) = delete;
    Sortie &operator=(Sortie const &) = delete;
    ~Sortie() { liste.RapetisseListe(static_cast<uint64_t>(suivante - debut)); }
    void Ajoute(PaireNoFormeNoMot const &paire) { *suivante++ = paire; }

private:
    ListePaires &liste;
    PaireNoFormeNoMot *debut;
    PaireNoFormeNoMot *suivante;
};

// A pair that one side of a merge has alone: kept in a union; that side moves on.
void PasseSeule(PaireNoFormeNoMot const *p, uint64_t &i, bool unis, Sortie &sortie)
{
    if (unis)
        sortie.Ajoute(p[i]);
    ++i;
}

// What is left of either side once the other is spent: kept in a union.
void AjouteRestes(PaireNoFormeNoMot const *pa, uint64_t i, uint64_t na, PaireNoFormeNoMot const *pb, uint64_t j,
                  uint64_t nb, bool unis, Sortie &sortie)
{
    if (!unis)
        return;
    for (; i < na; ++i)
        sortie.Ajoute(pa[i]);
    for (; j < nb; ++j)
        sortie.Ajoute(pb[j]);
}

void FusionneSelonForme(ListePaires &a, ListePaires const &b, bool unis, TableCorrespondances *table,
                        Sortie &sortie)
{
    PaireNoFormeNoMot const *pa = a.Donnees(), *pb = b.Donnees();
    uint64_t i = 0, j = 0;
    while (i < a.Taille() && j < b.Taille()) {
        if (RangSelonForme(pa[i]) == RangSelonForme(pb[j])) {
            PaireNoFormeNoMot e = pa[i++];
            Fusionne(e, pb[j++], table);
            sortie.Ajoute(e);
        } else if (AvantSelonForme(pa[i], pb[j])) {
            PasseSeule(pa, i, unis, sortie);
        } else {
            PasseSeule(pb, j, unis, sortie);
        }
    }
    AjouteRestes(pa, i, a.Taille(), pb, j, b.Taille(), unis, sortie);
}

// The intersection of two form sets written over a's own pairs: the k-th pair
// kept is made from a's k-th pair read or a later one, so no pair still to be
// read is overwritten, and no other room is needed.
void IntersecteSelonFormeSurPlace(ListePaires &a, ListePaires const &b, TableCorrespondances *table)
{
    PaireNoFormeNoMot *pa = a.Donnees();
    PaireNoFormeNoMot const *pb = b.Donnees();
    uint64_t const na = a.Taille(), nb = b.Taille();
    uint64_t i = 0, j = 0, k = 0;
    while (i < na && j < nb) {
        if (RangSelonForme(pa[i]) == RangSelonForme(pb[j])) {
            PaireNoFormeNoMot e = pa[i++];
            Fusionne(e, pb[j++], table);
            pa[k++] = e;
        } else if (AvantSelonForme(pa[i], pb[j])) {
            ++i;
        } else {
            ++j;
        }
    }
    a.RapetisseListe(k);
}

void FusionneSelonMot(ListePaires &a, ListePaires const &b, bool unis, TableCorrespondances *table,
                      Sortie &sortie)
{
    PaireNoFormeNoMot const *pa = a.Donnees(), *pb = b.Donnees();
    constexpr uint8_t kTout = PaireNoFormeNoMot::kIndiceDefaut;
    uint64_t i = 0, j = 0;
    while (i < a.Taille() && j < b.Taille()) {
        if (MemeMotSens(pa[i], pb[j])) {
            PaireNoFormeNoMot e = pa[i];
            uint8_t const sa = pa[i].indice, sb = pb[j].indice;
            Fusionne(e, pb[j], table);
            sortie.Ajoute(e);
            if (sa == sb) {
                ++i;
                ++j;
            } else if (sb == kTout) {
                ++i; // b's any meaning may meet a's next meanings of that word
            } else {
                ++j; // a's any meaning is given once per meaning of b
            }
        } else if (AvantSelonMot(pa[i], pb[j])) {
            PasseSeule(pa, i, unis, sortie);
        } else {
            PasseSeule(pb, j, unis, sortie);
        }
    }
    AjouteRestes(pa, i, a.Taille(), pb, j, b.Taille(), unis, sortie);
}

// f is the form side, w the word side; the form side's pairs are kept.
void FusionneMixte(ListePaires const &f, ListePaires const &w, bool unis, TableCorrespondances *table,
                   Sortie &sortie)
{
    PaireNoFormeNoMot const *pf = f.Donnees(), *pw = w.Donnees();
    uint64_t i = 0, j = 0;
    while (i < f.Taille() && j < w.Taille()) {
        if (MemeMotSens(pf[i], pw[j])) {
            uint32_t const mot = pw[j].noMot;
            for (; i < f.Taille() && pf[i].noMot == mot; ++i) {
                PaireNoFormeNoMot e = pf[i];
                Fusionne(e, pw[j], table);
                sortie.Ajoute(e);
            }
            ++j;
        } else if (AvantSelonMot(pf[i], pw[j])) {
            PasseSeule(pf, i, unis, sortie);
        } else {
            PasseSeule(pw, j, unis, sortie);
        }
    }
    AjouteRestes(pf, i, f.Taille(), pw, j, w.Taille(), unis, sortie);
}

// The form side's pairs whose word the word side holds, in the form side's
// order, into retenues. Only those can meet in an intersection: a form set of a
// few hundred thousand pairs met against a word set keeps a few thousand, and
// only those then need the word order of the merge. The word side is sorted by
// word. Its words are marked in a bit table when their span is small beside the
// sets, else looked up by bisection (a damaged list may hold any number).
void GardeMotsPresents(ListePaires const &f, ListePaires const &w, ListePaires &retenues)
{
    PaireNoFormeNoMot const *pf = f.Donnees(), *pw = w.Donnees();
    uint64_t const nf = f.Taille(), nw = w.Taille();
    Sortie ecrit(retenues, nf);
    if (nf == 0 || nw == 0)
        return;
    uint32_t const bas = pw[0].noMot, haut = pw[nw - 1].noMot;
    uint64_t const etendue = uint64_t(haut) - bas + 1;
    if (etendue <= std::max<uint64_t>(uint64_t(1) << 20, 64 * (nf + nw))) {
        std::vector<uint64_t> bits((etendue + 63) / 64, 0);
        for (uint64_t j = 0; j < nw; ++j) {
            uint64_t const d = pw[j].noMot - bas;
            bits[d >> 6] |= uint64_t(1) << (d & 63);
        }
        for (uint64_t i = 0; i < nf; ++i) {
            uint32_t const m = pf[i].noMot;
            if (m < bas || m > haut)
                continue;
            uint64_t const d = m - bas;
            if ((bits[d >> 6] >> (d & 63)) & 1)
                ecrit.Ajoute(pf[i]);
        }
        return;
    }
    auto const avant = [](PaireNoFormeNoMot const &p, uint32_t m) { return p.noMot < m; };
    for (uint64_t i = 0; i < nf; ++i) {
        PaireNoFormeNoMot const *t = std::lower_bound(pw, pw + nw, pf[i].noMot, avant);
        if (t != pw + nw && t->noMot == pf[i].noMot)
            ecrit.Ajoute(pf[i]);
    }
}

} // namespace

void TriePairesSelonForme(ListePaires &paires)
{
    PaireNoFormeNoMot *d = paires.Donnees();
    if (!std::is_sorted(d, d + paires.Taille(), AvantSelonForme))
        std::sort(d, d + paires.Taille(), AvantSelonForme);
}

void TriePairesSelonMot(ListePaires &paires)
{
    PaireNoFormeNoMot *d = paires.Donnees();
    bool strict = true;
    for (uint64_t i = 1; i < paires.Taille() && strict; ++i)
        strict = AvantSelonMot(d[i - 1], d[i]);
    if (!strict)
        std::sort(d, d + paires.Taille(), AvantSelonMot);
}

void CombinePaires(ConteneurPaireNoFormeNoMot &a, ConteneurPaireNoFormeNoMot &b, bool unis)
{
    if (a.Paires().EstVide()) {
        if (unis)
            a.Paires() = b.Paires();
        return;
    }
    if (b.Paires().EstVide()) {
        if (!unis)
            a.Paires().Vide();
        return;
    }
    TableCorrespondances *table = a.Correspondances().get();
    bool const formesA = a.EstEnsembleDeFormes(), formesB = b.EstEnsembleDeFormes();
    uint64_t const na = a.Paires().Taille(), nb = b.Paires().Taille();
    // Every step of a merge moves past one pair of a side at least and writes
    // one pair at most.
    ListePaires sortie(0);
    if (formesA && formesB) {
        TriePairesSelonForme(a.Paires());
        TriePairesSelonForme(b.Paires());
        if (!unis) {
            IntersecteSelonFormeSurPlace(a.Paires(), b.Paires(), table);
            return;
        }
        Sortie ecrit(sortie, na + nb);
        FusionneSelonForme(a.Paires(), b.Paires(), unis, table, ecrit);
    } else if (!unis && formesA != formesB) {
        // Only the form side's pairs of the word side's words can meet: they
        // are picked out before the merge sorts them by word.
        ListePaires &formes = formesA ? a.Paires() : b.Paires();
        ListePaires &mots = formesA ? b.Paires() : a.Paires();
        TriePairesSelonMot(mots);
        ListePaires retenues(0);
        GardeMotsPresents(formes, mots, retenues);
        TriePairesSelonMot(retenues);
        Sortie ecrit(sortie, retenues.Taille() + mots.Taille());
        FusionneMixte(retenues, mots, false, table, ecrit);
    } else {
        TriePairesSelonMot(a.Paires());
        TriePairesSelonMot(b.Paires());
        Sortie ecrit(sortie, na + nb);
        if (!formesA && !formesB)
            FusionneSelonMot(a.Paires(), b.Paires(), unis, table, ecrit);
        else if (formesA)
            FusionneMixte(a.Paires(), b.Paires(), unis, table, ecrit);
        else
            FusionneMixte(b.Paires(), a.Paires(), unis, table, ecrit);
    }
    a.Paires().Echange(sortie);
}

namespace {

// The union of form lists, each sorted by form, in one walk of all of them: the
// smallest form left is taken from every list that has it. Pairs of one form
// meet one to one as in a union of two sets: the r-th pair of the form in the
// first list that has r + 1 of them is kept, merged with the r-th pair of the
// form in each later list, and the form is given as many times as the list
// that has it most.
void UnisFormesEnUneFois(std::vector<ListePaires> &listes, TableCorrespondances *table, ListePaires &resultat)
{
    uint64_t total = 0;
    for (ListePaires &l : listes) {
        TriePairesSelonForme(l);
        total += l.Taille();
    }
    // A binary heap of the lists by (form of the next pair, list): lists
    // with equal forms leave it in their given order.
    std::vector<uint64_t> positions(listes.size(), 0);
    // Each list's next form, kept beside the heap so that a step reads no pair.
    std::vector<uint64_t> tetes(listes.size(), 0);
    std::vector<std::size_t> tas;
    auto const cle = [&](std::size_t k) { return tetes[k]; };
    auto const avant = [&](std::size_t x, std::size_t y) { return tetes[x] != tetes[y] ? tetes[x] < tetes[y] : x < y; };
    auto const descends = [&](std::size_t i) {
        std::size_t const n = tas.size();
        for (;;) {
            std::size_t m = i, g = 2 * i + 1, d = g + 1;
            if (g < n && avant(tas[g], tas[m]))
                m = g;
            if (d < n && avant(tas[d], tas[m]))
                m = d;
            if (m == i)
                return;
            std::swap(tas[i], tas[m]);
            i = m;
        }
    };
    for (std::size_t k = 0; k < listes.size(); ++k)
        if (!listes[k].EstVide()) {
            tetes[k] = listes[k].Donnees()[0].Cle();
            tas.push_back(k);
        }
    for (std::size_t i = tas.size() / 2; i-- > 0;)
        descends(i);
    // Takes the head of the first list in the heap and moves that list on.
    auto const avance = [&] {
        std::size_t const k = tas.front();
        if (++positions[k] == listes[k].Taille()) {
            tas.front() = tas.back();
            tas.pop_back();
        } else {
            tetes[k] = listes[k].Donnees()[positions[k]].Cle();
        }
        if (!tas.empty())
            descends(0);
    };
    ListePaires sortie(0);
    {
        Sortie ecrit(sortie, total);
        std::vector<PaireNoFormeNoMot> gardees; // the form's pairs kept so far, one per rank
        std::vector<std::size_t> rangs;         // how many of the form each list gave
        while (!tas.empty()) {
            uint64_t const forme = cle(tas.front());
            std::size_t const premiere = tas.front();
            avance();
            // The usual case: one list has the form once.
            if (tas.empty() || cle(tas.front()) != forme) {
                ecrit.Ajoute(listes[premiere].Donnees()[positions[premiere] - 1]);
                continue;
            }
            gardees.assign(1, listes[premiere][positions[premiere] - 1]);
            std::size_t liste = premiere, rang = 1;
            while (!tas.empty() && cle(tas.front()) == forme) {
                std::size_t const k = tas.front();
                rang = k == liste ? rang + 1 : 1;
                liste = k;
                PaireNoFormeNoMot const &q = listes[k][positions[k]];
                if (rang > gardees.size())
                    gardees.push_back(q);
                else
                    Fusionne(gardees[rang - 1], q, table);
                avance();
            }
            for (PaireNoFormeNoMot const &e : gardees)
                ecrit.Ajoute(e);
        }
    }
    resultat.Echange(sortie);
}

} // namespace

void UnisListes(ConteneurPaireNoFormeNoMot &cible, std::vector<ConteneurPaireNoFormeNoMot::ListePaires> &listes)
{
    std::erase_if(listes, [](ListePaires const &l) { return l.EstVide(); });
    if (listes.empty())
        return;
    ConteneurPaireNoFormeNoMot uni = cible.Apparente();
    bool const formes = std::all_of(listes.begin(), listes.end(), [](ListePaires const &l) { return !l[0].EstSansForme(); });
    if (listes.size() == 1) {
        uni.Paires().Echange(listes.front());
    } else if (formes) {
        UnisFormesEnUneFois(listes, uni.Correspondances().get(), uni.Paires());
    } else {
        // Equal-sized partial unions united pairwise, so that every pair is
        // walked about log n times, not n times.
        std::vector<ConteneurPaireNoFormeNoMot> pile;
        std::vector<unsigned> rangs;
        for (ListePaires &l : listes) {
            pile.push_back(cible.Apparente());
            pile.back().Paires().Echange(l);
            rangs.push_back(0);
            while (pile.size() >= 2 && rangs[rangs.size() - 2] == rangs.back()) {
                CombinePaires(pile[pile.size() - 2], pile.back(), true);
                pile.pop_back();
                rangs.pop_back();
                ++rangs.back();
            }
        }
        while (pile.size() >= 2) {
            CombinePaires(pile[pile.size() - 2], pile.back(), true);
            pile.pop_back();
        }
        uni.Paires().Echange(pile.back().Paires());
    }
    listes.clear();
    CollecteurNombre(&cible).Ajoute(uni.Paires());
}

void InsereUniqueTrie(ConteneurPaireNoFormeNoMot &conteneur, PaireNoFormeNoMot const &paire, uint8_t critere,
                      uint64_t valeur)
{
    ListePaires &paires = conteneur.Paires();
    uint64_t lo = 0, hi = paires.Taille();
    while (lo < hi) {
        uint64_t const mi = lo + (hi - lo) / 2;
        if (AvantSelonFormeMotSens(paires[mi], paire))
            lo = mi + 1;
        else
            hi = mi;
    }
    bool const present = lo < paires.Taille() && paires[lo].Cle() == paire.Cle() && paires[lo].noMot == paire.noMot &&
                         paires[lo].indice == paire.indice;
    if (!present) {
        PaireNoFormeNoMot nouvelle = paire;
        nouvelle.chaine = 0;
        paires.Insere(lo, nouvelle);
    }
    std::shared_ptr<TableCorrespondances> table = conteneur.Correspondances();
    if (!table)
        return; // a set moved from: nowhere to record the match
    PaireNoFormeNoMot &cible = paires[lo];
    uint64_t const position = table->Taille() + 1;
    if (cible.chaine == 0) {
        cible.chaine = position;
    } else {
        bool deja = false;
        uint64_t dernier = 0;
        ParcoursChaine(*table, cible.chaine, [&](uint64_t p) {
            CorrespondanceCritere const &c = (*table)[p - 1];
            deja = c.Critere() == critere && c.valeur == valeur;
            dernier = p;
            return !deja;
        });
        if (deja)
            return;
        if (dernier == 0)
            cible.chaine = position;
        else
            (*table)[dernier - 1].MetsSuivant(position);
    }
    CorrespondanceCritere c;
    c.lien = CorrespondanceCritere::kBitPresent | critere;
    c.valeur = valeur;
    table->Ajoute(c);
}

nbk::ListeT<CorrespondanceCritere> DonneChaine(ConteneurPaireNoFormeNoMot const &conteneur,
                                               PaireNoFormeNoMot const &paire)
{
    nbk::ListeT<CorrespondanceCritere> chaine;
    if (TableCorrespondances const *table = conteneur.Correspondances().get())
        ParcoursChaine(*table, paire.chaine, [&](uint64_t p) {
            chaine.Ajoute((*table)[p - 1]);
            return true;
        });
    return chaine;
}

void CollecteurNombre::Ajoute(ConteneurPaireNoFormeNoMot::ListePaires &liste)
{
    ConteneurPaireNoFormeNoMot temporaire = conteneur->Apparente();
    temporaire.Paires().PrendsContenu(liste);
    if (conteneur->Paires().EstVide())
        conteneur->Paires().Echange(temporaire.Paires());
    else if (!temporaire.Paires().EstVide())
        CombinePaires(*conteneur, temporaire, true);
}
