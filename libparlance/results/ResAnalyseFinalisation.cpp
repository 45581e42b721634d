// Finalisation of a segment result: levelling of the display units across
// trees, copy of what the queries need into a final arena sized by a counting
// pass, with equal objects shared, and the ambiguity records; plus the building
// of a unit's corrections while the analyser fills it.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <set>

#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/ControleurResAnalyse.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/readers/DescrFonction.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/types/JetonsPhrase.h"

namespace {

constexpr uint32_t kVoletLangue = 0x01;
constexpr uint32_t kVoletTypographie = 0x02;
constexpr eLangue kFrancais = eLangue{1};
constexpr char16_t kEspaceInsecable = 0x00A0;
constexpr char16_t kEspaceFine = 0x2009;

bool DansVolet(ErrInfo const *e, uint32_t volet)
{
    return (e->DonneMasqueCategories() & volet) != 0;
}

GraPhrase *Arbre(Liste *analyses, int n)
{
    // The first tree, most results' only one, is read as DonneNieme(1) reads
    // it (the list's current cell moved to it) without the call and its walk.
    if (n == 0 && analyses->DonneNbreDElements() > 0) {
        analyses->PointeAuDebut();
        return static_cast<GraPhrase *>(analyses->Donne());
    }
    return static_cast<GraPhrase *>(analyses->DonneNieme(n + 1));
}

void *Item(int n)
{
    return reinterpret_cast<void *>(static_cast<std::uintptr_t>(static_cast<uint32_t>(n)));
}

int Entier(void *item)
{
    return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(item)));
}

uint64_t TailleListe(Liste const &l)
{
    return Tas::AjusteTaille(sizeof(Liste)) +
           static_cast<uint64_t>(l.DonneNbreDElements()) * Tas::AjusteTaille(sizeof(Cellule));
}

// The interning rule shared by every kind of object: p becomes the first kept
// object that is p or equal to it; otherwise, in the real pass, a copy in the
// final arena, which is kept; in the counting pass p itself is kept and its
// size returned. Both passes thus take the same decisions.
// What the rule does with an object that no kept one equals (and all that it
// does where nothing is kept): the real pass copies it, the counting pass
// returns its size.
template <typename T, typename Copie, typename Taille>
uint64_t Garde(T *&p, bool realise, Copie &&copie, Taille &&taille)
{
    if (p == nullptr)
        return 0;
    if (realise) {
        p = copie(p);
        return 0;
    }
    return taille(p);
}

template <typename T, typename Egal, typename Copie, typename Taille>
uint64_t Interne(Liste &vus, T *&p, bool realise, Egal &&egal, Copie &&copie, Taille &&taille)
{
    if (p == nullptr)
        return 0;
    IterListe it(vus);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        T *const garde = static_cast<T *>(item);
        if (garde == p || egal(*garde, *p)) {
            p = garde;
            return 0;
        }
    }
    uint64_t const requis = Garde(p, realise, copie, taille);
    vus.Ajoute(const_cast<std::remove_const_t<T> *>(p));
    return requis;
}

// How a unit's function and word record are copied into the final arena and
// sized for it.
auto CopieFonction(Tas *tas)
{
    return [tas](DescrFonction *f) { return f->Clone(*tas); };
}

uint64_t TailleFonction(DescrFonction *f)
{
    return static_cast<uint64_t>(f->MemRequise());
}

auto CopieInfoMot(Tas *tas)
{
    return [tas](InfoMotImpl *m) { return m->Clone(tas); };
}

uint64_t TailleInfoMot(InfoMotImpl *m)
{
    return m->MemRequise();
}

// The corrections that a unit's text gets in the levelling and the ambiguity
// records: its own change and those of its errors in the language pane.
void CorrectionsLing(Affiche const *a, std::set<CorrectionImpl *> &corrections)
{
    if (a == nullptr)
        return;
    if (a->Changement() != nullptr)
        corrections.insert(a->Changement());
    IterListe it(a->Erreurs());
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto *e = static_cast<ErrInfoImpl *>(item);
        if (e->DonneCorrectionImpl() != nullptr && DansVolet(e, kVoletLangue))
            corrections.insert(e->DonneCorrectionImpl());
    }
}

bool ALinguistique(Affiche const *a)
{
    return a != nullptr && a->AUnChangementModeLing();
}

// Removes from the unit's errors those the test picks; an emptied list is
// detached when detache.
template <typename Test>
int EnleveErreurs(Affiche *unite, Test &&test, bool detache)
{
    Liste *const erreurs = unite->Erreurs();
    if (erreurs == nullptr)
        return 0;
    int enlevees = 0;
    IterListe2 it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        if (test(static_cast<ErrInfoImpl *>(item))) {
            it.Enleve();
            ++enlevees;
        }
    }
    if (detache && erreurs->DonneNbreDElements() == 0)
        unite->MetsErreurs(nullptr);
    return enlevees;
}

} // namespace

// ---- Finalise ----

void ResAnalyseImpl::Finalise(bool)
{
    if (ctrlCorr != nullptr &&
        (ctrlCorr->EstAnalyseSansFinalisation() || ctrlCorr->EstModeAnonymisation() ||
         ctrlCorr->EstTypeAnalyseSpecial()))
        return;
    nbAnalyses = analyses != nullptr ? analyses->DonneNbreDElements() : 0;
    NivelleLesAffiches();
    AssigneNoDArbre();
    VerifieBornesPrisme();
    uint64_t const taille = FinaliseCreation(false);
    tasFinal = nullptr;
    tasFinalEnPlace.reset();
    tasFinal = &tasFinalEnPlace.emplace(static_cast<std::size_t>(taille), 0);
    FinaliseCreation(true);
    ChangeNoArbreCourant(noArbreInitial);
    AjusteAmbig();
}

// ---- Levelling ----

void ResAnalyseImpl::NivelleLesAffiches()
{
    if (nbAnalyses < 2)
        return;
    std::vector<GraPhrase *> arbres;
    for (int a = 0; a < nbAnalyses; ++a)
        arbres.push_back(Arbre(analyses, a));
    for (int i = jetonDebut; i < jetonFin; ++i) {
        GraPhrase *const premier = arbres.front();
        bool const ling = ALinguistique(premier->DonneAffiche(i));
        int d0 = 0;
        int f0 = 0;
        premier->DonneEtendueAffiche(i, d0, f0);
        bool differe = false;
        for (std::size_t a = 1; a < arbres.size() && !differe; ++a) {
            bool const lingA = ALinguistique(arbres[a]->DonneAffiche(i));
            if (lingA != ling) {
                differe = true;
            } else if (ling) {
                int d = 0;
                int f = 0;
                arbres[a]->DonneEtendueAffiche(i, d, f);
                differe = d != d0 || f != f0;
            }
        }
        if (!differe)
            continue;
        int f = i;
        int fin = i;
        for (bool bouge = true; bouge;) {
            bouge = false;
            for (GraPhrase *gp : arbres) {
                int const d = gp->DonneDebutAffiche(f);
                int const e = gp->DonneFinAffiche(fin);
                bouge = bouge || d != f || e != fin;
                f = d;
                fin = e;
            }
        }
        if (fin - f <= 0)
            continue;
        for (GraPhrase *gp : arbres)
            FusionneAffiches(gp, f, fin, tasTemp);
        i = fin;
    }
}

void ResAnalyseImpl::FusionneAffiches(GraPhrase *gp, int debut, int fin, Tas *tas)
{
    struct Unite {
        Affiche *affiche;
        int debut;
        int fin; // inclusive
    };
    // Survey of the units of the span.
    std::vector<Unite> unites;
    bool aChangement = false;
    bool aCorrTypo = false;
    for (int j = debut; j <= fin;) {
        Affiche *const u = gp->DonneAffiche(j);
        int k = j;
        while (k + 1 < gp->jetonFin && k + 1 <= fin + 1 && gp->DonneAffiche(k + 1) == u)
            ++k;
        if (k > fin)
            k = fin; // levelling spans cover whole units: never reached
        unites.push_back({u, j, k});
        if (u != nullptr) {
            aChangement = aChangement || u->Changement() != nullptr;
            IterListe it(u->Erreurs());
            void *item = nullptr;
            while (it.Suivant(&item)) {
                auto *e = static_cast<ErrInfoImpl *>(item);
                CorrectionImpl *const c = e->DonneCorrectionImpl();
                if (c == nullptr || !c->FusionImpliqueRemplacementChaine(j == debut, k >= fin))
                    continue;
                if (DansVolet(e, kVoletLangue))
                    aChangement = true;
                else if (DansVolet(e, kVoletTypographie))
                    aCorrTypo = true;
            }
        }
        j = k + 1;
    }
    if (unites.size() < 2)
        return;

    Affiche *cible = unites.front().affiche;
    bool const avecCorrection = aChangement || aCorrTypo;
    UniChaine fusion;
    UniChaine enAttente;
    bool mBlancsPrec = false;
    bool mBlancsSuiv = false;
    int nbPrec = 0;
    int nbSuiv = 0;
    eTypeEspace typePrec{};
    eTypeEspace typeSuiv{};
    ErrInfoImpl *memorisee = nullptr;
    std::vector<AfficheAFusionner> aFusionner;
    ContextePerso const *contexte = ctrlCorr != nullptr ? &ctrlCorr->DonneContextePerso() : nullptr;

    for (std::size_t n = 0; n < unites.size(); ++n) {
        Affiche *const u = unites[n].affiche;
        int const idx = unites[n].debut;
        int const k = unites[n].fin;
        UniChaine texte(jetonsPhrase->DonneGraphieOrigDeA(idx, k, false, false));
        int longueur = DonneLgOrig(idx, k);
        if (avecCorrection && u != nullptr) {
            std::set<CorrectionImpl *> corrections;
            if (u->Changement() != nullptr)
                corrections.insert(u->Changement());
            bool reecritPrec = false;
            auto prendsBlancs = [&](CorrectionImpl const *c) {
                if (c->CorrigeEspacesPrec() && idx == debut) {
                    mBlancsPrec = true;
                    nbPrec = c->NbBlancsPrec();
                    typePrec = c->TypeEspacePrec();
                }
                if (c->CorrigeEspacesSuiv() && k == fin) {
                    mBlancsSuiv = true;
                    nbSuiv = c->NbBlancsSuiv();
                    typeSuiv = c->TypeEspaceSuiv();
                }
                reecritPrec = reecritPrec || c->CorrigeEspacesPrec();
            };
            if (u->Changement() != nullptr)
                prendsBlancs(u->Changement());
            if (Liste *const erreurs = u->Erreurs(); erreurs != nullptr) {
                IterListe2 it(erreurs);
                void *item = nullptr;
                while (it.Suivant(&item)) {
                    auto *e = static_cast<ErrInfoImpl *>(item);
                    CorrectionImpl *const c = e->DonneCorrectionImpl();
                    if (c == nullptr || !c->FusionImpliqueRemplacementChaine(idx == debut, k == fin))
                        continue;
                    corrections.insert(c);
                    prendsBlancs(c);
                    if (aChangement && aCorrTypo && DansVolet(e, kVoletTypographie)) {
                        it.Enleve();
                    } else {
                        e->PrendsCorrection(nullptr);
                        if (memorisee == nullptr)
                            memorisee = e;
                    }
                }
            }
            UniChaine avant(jetonsPhrase->DonneBlancsOrig(idx - 1));
            UniChaine apres(jetonsPhrase->DonneBlancsOrig(k));
            if (contexte != nullptr)
                CorrectionImpl::AppliqueCorrections(*contexte, corrections, texte, avant, apres);
            if (n > 0 && !texte.EstVide() && !fusion.EstVide())
                fusion += reecritPrec ? avant : enAttente;
            fusion += texte;
            enAttente = apres;
            longueur = static_cast<int>(texte.Longueur() + apres.Longueur());
        } else if (avecCorrection) {
            if (n > 0 && !texte.EstVide() && !fusion.EstVide())
                fusion += enAttente;
            fusion += texte;
            enAttente = UniChaine(jetonsPhrase->DonneBlancsOrig(k));
        }
        aFusionner.push_back({u, idx, k + 1, texte, longueur});
        if (u != nullptr) {
            IterListe it(u->Erreurs());
            void *item = nullptr;
            while (it.Suivant(&item))
                static_cast<ErrInfoImpl *>(item)->EtendsSuggestion(idx, k + 1, debut, fin + 1, jetonsPhrase, tas);
        }
        if (u != nullptr && u != cible && u->Erreurs() != nullptr) {
            if (cible != nullptr && cible->Erreurs() != nullptr)
                *cible->Erreurs() += *u->Erreurs();
            else
                cible = u;
        }
    }
    if (cible == nullptr)
        return;
    FusionneAffiches(aFusionner, cible, tas);
    if (avecCorrection) {
        auto *const c = new (tas) CorrectionImpl();
        c->PrendsChaine(tas->MetsChaine(fusion));
        if (mBlancsPrec)
            c->PrendsEspacesPrec(nbPrec, typePrec);
        if (mBlancsSuiv)
            c->PrendsEspacesSuiv(nbSuiv, typeSuiv);
        if (aChangement) {
            cible->MetsChangement(c);
            if (auto *ae = dynamic_cast<AfficheErr *>(cible))
                ae->InhibeCorrectionsSiCorrPersoManuelle();
        } else if (memorisee != nullptr) {
            memorisee->PrendsCorrection(c);
        }
    }
    gp->MetsAffiche(debut, fin, cible);
}

void ResAnalyseImpl::FusionneAffiches(std::vector<AfficheAFusionner> &v, Affiche *cible, Tas *tas)
{
    if (v.size() < 2)
        return;
    int total = 0;
    for (AfficheAFusionner const &e : v)
        total += e.affiche != nullptr ? e.affiche->NbMots() : 0;
    auto *const mots = reinterpret_cast<MotAffiche *>(tas->Donne(static_cast<std::size_t>(total) * sizeof(MotAffiche)));
    int n = 0;
    for (AfficheAFusionner const &e : v) {
        Affiche const *const a = e.affiche;
        if (a == nullptr)
            continue;
        if (a->EstUnMot()) {
            MotAffiche &m = mots[n++];
            m.graphie = tas->MetsChaine(e.graphie);
            m.fonction = a->fonction;
            m.infoMot = a->DonneInfoMotUnique();
            m.jeton = e.jetonDebut;
            m.jetonFin = e.jetonFin;
            m.lgOrig = DonneLgOrig(e.jetonDebut, e.jetonFin - 1);
            m.lgCorrigee = e.longueur;
        } else {
            for (int i = 0; i < a->nbMots; ++i)
                mots[n++] = a->DonneMotsAffiche()[i];
        }
    }
    cible->mots = mots;
    cible->nbMots = total;
    cible->fonction = nullptr;
}

// ---- Prism bounds ----

void ResAnalyseImpl::VerifieBornesPrisme()
{
    for (int a = 0; a < nbAnalyses; ++a) {
        Liste *const bornes = Arbre(analyses, a)->bornesPrisme;
        // Most trees have no bound: no walk to set up.
        if (bornes == nullptr || bornes->DonnePremiereCellule() == nullptr)
            continue;
        IterListe2 it(bornes);
        void *item = nullptr;
        while (it.Suivant(&item)) {
            auto const *b = static_cast<BornePrisme const *>(item);
            if (!(b->DonneDebut() < b->DonneFin() && b->DonneDebut() >= jetonDebut && b->DonneFin() <= jetonFin))
                it.Enleve();
        }
    }
}

// ---- Interning of one object ----

uint64_t ResAnalyseImpl::FusionneAffiche(Liste &vus, Affiche *&p, bool realise)
{
    return Interne(
        vus, p, realise, [](Affiche const &a, Affiche const &b) { return a == b; },
        [this](Affiche *a) { return a->Clone(tasFinal); }, [](Affiche *a) { return a->MemRequise(); });
}

uint64_t ResAnalyseImpl::FusionneChaine(Liste &vus, char const *&p, bool realise)
{
    return Interne(
        vus, p, realise, [](char const &a, char const &b) { return std::strcmp(&a, &b) == 0; },
        [this](char const *s) -> char const * { return tasFinal->MetsChaine(s); },
        [](char const *s) { return static_cast<uint64_t>(Tas::MemRequisePourChaine(s)); });
}

uint64_t ResAnalyseImpl::FusionneChangement(Liste &vus, CorrectionImpl *&p, bool realise)
{
    return Interne(
        vus, p, realise, [](CorrectionImpl const &a, CorrectionImpl const &b) { return a == b; },
        [this](CorrectionImpl *c) { return c->Clone(tasFinal); }, [](CorrectionImpl *c) { return c->MemRequise(); });
}

uint64_t ResAnalyseImpl::FusionneErreur(Liste &vus, ErrInfoImpl *&p, bool realise)
{
    return Interne(
        vus, p, realise, [](ErrInfoImpl const &a, ErrInfoImpl const &b) { return a == b; },
        [this](ErrInfoImpl *e) { return e->Clone(tasFinal); }, [](ErrInfoImpl *e) { return e->MemRequise(); });
}

uint64_t ResAnalyseImpl::FusionneFonction(Liste &vus, DescrFonction *&p, bool realise)
{
    if (Affiche::EstMarqueur(p))
        return 0;
    return Interne(
        vus, p, realise, [](DescrFonction const &a, DescrFonction const &b) { return a == b; },
        CopieFonction(tasFinal), TailleFonction);
}

uint64_t ResAnalyseImpl::FusionneInfoMot(Liste &vus, InfoMotImpl *&p, bool realise)
{
    return Interne(
        vus, p, realise, [](InfoMotImpl const &a, InfoMotImpl const &b) { return a.EstEgal(b); },
        CopieInfoMot(tasFinal), TailleInfoMot);
}

uint64_t ResAnalyseImpl::FusionneListe(Liste &vus, Liste *&p, bool realise, bool identique)
{
    return Interne(
        vus, p, realise,
        [identique](Liste &a, Liste &b) { return identique ? a.Identique(b) : a == b; },
        [this](Liste *l) { return new (tasFinal) Liste(*l, tasFinal); }, [](Liste *l) { return TailleListe(*l); });
}

// ---- Interning the display units' contents ----

namespace {

// The first block of the cells of the records seen at one unit: room for a few
// dozen records, more than a unit holds but in rare cases.
constexpr std::size_t kTailleCellulesFusion = 2048;

// The records seen at the unit, by kind, in cells of an arena of their own
// emptied at each unit: a cell taken from the C heap and given back for every
// record of every unit was a good part of the finalisation.
struct VusALUnite {
    Tas cellules{kTailleCellulesFusion, kTailleCellulesFusion};
    Liste fonctions{&cellules};
    Liste infosMots{&cellules};
    Liste changements{&cellules};
    Liste erreurs{&cellules};
    Liste listes{&cellules};
    Liste chaines{&cellules};

    void Vide()
    {
        // A word's unit fills one or two of them: the others are empty already.
        for (Liste *l : {&fonctions, &infosMots, &changements, &erreurs, &listes, &chaines})
            if (l->DonneNbreDElements() != 0)
                l->Vide();
        cellules.Raz();
    }
};

// An object made on first use, in place. std::optional would do, but this
// compiler fills its storage with zeros at every construction: for the
// records above, that was some fifty instructions at each of the two passes
// of every sentence, most of which never make them.
template <typename T>
class Differe {
public:
    Differe() {}
    Differe(Differe const &) = delete;
    Differe &operator=(Differe const &) = delete;
    ~Differe()
    {
        if (fait)
            objet.~T();
    }

    explicit operator bool() const { return fait; }
    T &emplace()
    {
        if (fait)
            objet.~T();
        fait = false;
        ::new (static_cast<void *>(&objet)) T();
        fait = true;
        return objet;
    }
    T &operator*() { return objet; }
    T *operator->() { return &objet; }

private:
    union {
        T objet;
    };
    bool fait = false;
};

} // namespace

uint64_t ResAnalyseImpl::Fusionne(bool realise)
{
    uint64_t total = 0;
    // Made at the first unit that needs them (a result of one tree and of
    // words only needs none), and emptied only after a unit that used them.
    Differe<VusALUnite> vus;
    bool vides = true;
    auto const aLUnite = [&vus, &vides]() -> VusALUnite & {
        if (!vus)
            vus.emplace();
        vides = false;
        return *vus;
    };
    // Most results have one tree: it is not looked for again at every token.
    GraPhrase *const seul = nbAnalyses == 1 ? Arbre(analyses, 0) : nullptr;
    // One tree: the lists are empty at each unit, and a word's function and
    // record are alone in theirs. Each is copied (or counted) as interning it
    // there would, without the lists.
    auto const motSeul = [&](Affiche *u) {
        if (!Affiche::EstMarqueur(u->fonction))
            total += Garde(u->fonction, realise, CopieFonction(tasFinal), TailleFonction);
        auto *m = u->DonneInfoMotUnique();
        total += Garde(m, realise, CopieInfoMot(tasFinal), TailleInfoMot);
        u->mots = m;
    };
    // The unit's change c (its Changement, read by the caller), then its
    // errors.
    auto const changementEtErreurs = [&](Affiche *u, CorrectionImpl *c) {
        if (c != nullptr) {
            total += FusionneChangement(aLUnite().changements, c, realise);
            u->MetsChangement(c);
        }
        if (Liste *l = u->Erreurs(); l != nullptr) {
            VusALUnite &v = aLUnite();
            IterListe2 it(l);
            void *item = nullptr;
            while (it.Suivant(&item)) {
                auto *err = static_cast<ErrInfoImpl *>(item);
                total += FusionneErreur(v.erreurs, err, realise);
                it.RemplaceItem(err);
            }
            // Order matters in an error list: the first error of a unit is
            // the one shown and explained, so only lists with the same
            // errors in the same order are shared.
            total += FusionneListe(v.listes, l, realise, true);
            u->MetsErreurs(l);
        }
    };
    auto const fusionneUnite = [&](Affiche *u) {
        if (seul != nullptr && u->EstUnMot()) {
            motSeul(u);
        } else if (u->EstUnMot()) {
            VusALUnite &v = aLUnite();
            total += FusionneFonction(v.fonctions, u->fonction, realise);
            auto *m = u->DonneInfoMotUnique();
            total += FusionneInfoMot(v.infosMots, m, realise);
            u->mots = m;
        } else if (u->nbMots > 0) {
            VusALUnite &v = aLUnite();
            std::size_t const taille = static_cast<std::size_t>(u->nbMots) * sizeof(MotAffiche);
            MotAffiche *nouveaux = nullptr;
            if (realise)
                nouveaux = reinterpret_cast<MotAffiche *>(tasFinal->Donne(taille));
            else
                total += Tas::AjusteTaille(taille);
            for (int i = 0; i < u->nbMots; ++i) {
                MotAffiche m = u->DonneMotsAffiche()[i];
                total += FusionneChaine(v.chaines, m.graphie, realise);
                total += FusionneFonction(v.fonctions, m.fonction, realise);
                total += FusionneInfoMot(v.infosMots, m.infoMot, realise);
                if (realise)
                    nouveaux[i] = m;
                else
                    u->DonneMotsAffiche()[i] = m;
            }
            if (realise)
                u->mots = nouveaux;
        }
        changementEtErreurs(u, u->Changement());
    };
    if (seul != nullptr) {
        // Read in place: most tokens hold no unit (the empty tokens after a
        // word) or the rest of one; only a unit's first token does any work.
        // What the lists saw is dropped before the next unit, which is where
        // the token-by-token emptying would first matter.
        // One tree has one unit at a token, which meets none to share: the
        // unit itself is copied (or counted) here too, once its contents are,
        // into the tree's final table that FinaliseCreation made first.
        Affiche *const *const affiches = seul->affiches;
        int const base = seul->jetonDebut;
        int const debut = jetonDebut;
        int const fin = jetonFin;
        Affiche **const finales = realise ? infosArbres[0].affiches : nullptr;
        for (int e = debut; e < fin; ++e) {
            Affiche *const u = affiches[e - base];
            if (u == nullptr || (e != base && affiches[e - 1 - base] == u))
                continue;
            if (!vides) {
                vus->Vide();
                vides = true;
            }
            if (u->EstUnMot()) {
                // Most units: a word whose work ends, without a change or
                // errors, on the two reads that find none.
                motSeul(u);
                CorrectionImpl *const c = u->Changement();
                if (c != nullptr || u->Erreurs() != nullptr)
                    changementEtErreurs(u, c);
            } else {
                fusionneUnite(u);
            }
            if (!realise) {
                total += u->MemRequise();
                continue;
            }
            Affiche *const copie = u->Clone(tasFinal);
            for (int k = e; k < fin && affiches[k - base] == u; ++k)
                finales[k - debut] = copie;
        }
        return total;
    }
    for (int e = jetonDebut; e < jetonFin; ++e) {
        if (!vides) {
            vus->Vide();
            vides = true;
        }
        for (int a = 0; a < nbAnalyses; ++a) {
            GraPhrase *const gp = Arbre(analyses, a);
            Affiche *const u = gp->DonneAffiche(e);
            if (u == nullptr || !gp->EstPremierJeton(e))
                continue;
            fusionneUnite(u);
        }
    }
    return total;
}

// ---- Interning the errors of prism bounds ----

uint64_t ResAnalyseImpl::FusionneBornesPrisme(bool realise)
{
    uint64_t total = 0;
    // Made at the first bound: most sentences have none.
    std::optional<Liste> vus;
    for (int a = 0; a < nbAnalyses; ++a) {
        IterListe it(Arbre(analyses, a)->bornesPrisme);
        void *item = nullptr;
        while (it.Suivant(&item)) {
            auto *b = static_cast<BornePrisme *>(item);
            ErrInfoImpl *e = b->DonneMsg();
            if (!vus)
                vus.emplace();
            total += FusionneErreur(*vus, e, realise);
            b->PrendsMsg(e);
        }
    }
    return total;
}

// ---- The final records ----

uint64_t ResAnalyseImpl::FinaliseCreation(bool realise)
{
    if (nbAnalyses < 1)
        return 0;
    // With one tree the merge copies the units as well, into the tree's final
    // table: it comes last, once the table is made. Nothing before it reads
    // what it copies.
    bool const seul = nbAnalyses == 1;
    uint64_t total = (seul ? 0 : Fusionne(realise)) + FusionneBornesPrisme(realise) + CreeDomaines(realise);
    std::size_t const nbJetons = static_cast<std::size_t>(jetonFin - jetonDebut);
    std::size_t const tailleArbres = static_cast<std::size_t>(nbAnalyses) * sizeof(InfoArbre);
    if (realise)
        infosArbres = reinterpret_cast<InfoArbre *>(tasFinal->Donne(tailleArbres));
    else
        total += Tas::AjusteTaille(tailleArbres);

    for (int a = 0; a < nbAnalyses; ++a) {
        GraPhrase *const gp = Arbre(analyses, a);
        int const nbBornes = gp->bornesPrisme->DonneNbreDElements();
        std::size_t const tailleBornes = static_cast<std::size_t>(nbBornes) * sizeof(BornePrisme *);
        if (realise) {
            InfoArbre &ia = infosArbres[a];
            ia = InfoArbre();
            ia.affiches = reinterpret_cast<Affiche **>(tasFinal->Donne(nbJetons * sizeof(Affiche *)));
            std::fill(ia.affiches, ia.affiches + nbJetons, nullptr);
            ia.bornesPrisme = reinterpret_cast<BornePrisme **>(tasFinal->Donne(tailleBornes));
            IterListe it(gp->bornesPrisme);
            void *item = nullptr;
            int n = 0;
            while (it.Suivant(&item))
                ia.bornesPrisme[n++] = static_cast<BornePrisme *>(item)->Clone(tasFinal);
            ia.nbBornesPrisme = nbBornes;
            ia.arbreOK = gp->arbreOK;
            ia.contientDialogue = gp->contientDialogue;
        } else {
            total += Tas::AjusteTaille(nbJetons * sizeof(Affiche *)) + Tas::AjusteTaille(tailleBornes);
            IterListe it(gp->bornesPrisme);
            void *item = nullptr;
            while (it.Suivant(&item))
                total += Tas::AjusteTaille(static_cast<BornePrisme *>(item)->MemRequise());
        }
    }

    // The breaks of the default tree, widened to whole units of that tree.
    GraPhrase *const defaut = Arbre(analyses, noArbreInitial);
    int const nb = defaut->ruptures->DonneNbreDElements();
    if (nb > 0) {
        std::size_t const taille = static_cast<std::size_t>(nb) * sizeof(BornePrisme *);
        if (realise) {
            nbRuptures = nb;
            ruptures = reinterpret_cast<BornePrisme **>(tasFinal->Donne(taille));
        } else {
            total += Tas::AjusteTaille(taille);
        }
        IterListe it(defaut->ruptures);
        void *item = nullptr;
        int n = 0;
        while (it.Suivant(&item)) {
            auto *b = static_cast<BornePrisme *>(item);
            if (!realise) {
                total += Tas::AjusteTaille(b->MemRequise());
                continue;
            }
            BornePrisme *const copie = b->Clone(tasFinal);
            int const d = std::max(b->DonneDebut(), jetonDebut);
            int const f = std::min(b->DonneFin() - 1, jetonFin - 1);
            if (d <= f)
                copie->PrendsPos(defaut->DonneDebutAffiche(d), defaut->DonneFinAffiche(f) + 1);
            ruptures[n++] = copie;
        }
    }

    // The display units, shared among the trees at the token where they start.
    if (seul)
        return total + Fusionne(realise);
    Tas cellules(kTailleCellulesFusion, kTailleCellulesFusion);
    Liste gardees(&cellules);
    // Emptied only after a token whose units went into them.
    bool videes = true;
    for (int j = jetonDebut; j < jetonFin; ++j) {
        if (!videes) {
            gardees.Vide();
            cellules.Raz();
            videes = true;
        }
        for (int a = 0; a < nbAnalyses; ++a) {
            GraPhrase *const gp = Arbre(analyses, a);
            if (!gp->EstPremierJeton(j))
                continue;
            Affiche *u = gp->DonneAffiche(j);
            Affiche *const source = u;
            videes = false;
            total += FusionneAffiche(gardees, u, realise);
            if (!realise)
                continue;
            for (int k = j; k < jetonFin && gp->DonneAffiche(k) == source; ++k)
                infosArbres[a].affiches[k - jetonDebut] = u;
        }
    }
    return total;
}

// ---- Ambiguity records ----

uint64_t ResAnalyseImpl::CreeDomaines(bool realise)
{
    std::size_t const nbJetons = static_cast<std::size_t>(jetonFin - jetonDebut);
    uint64_t total = 0;
    if (realise) {
        infosAmbig = reinterpret_cast<InfoAmbig **>(tasFinal->Donne(nbJetons * sizeof(InfoAmbig *)));
        std::fill(infosAmbig, infosAmbig + nbJetons, nullptr);
    } else {
        total += Tas::AjusteTaille(nbJetons * sizeof(InfoAmbig *));
    }
    // Ambiguity is between trees: with one, a token has one text and no domain.
    if (nbAnalyses < 2)
        return total;
    MarqueTas const marque(tasTemp);
    Liste listesArbres;
    Liste listesDomaines;
    ContextePerso const *contexte = ctrlCorr != nullptr ? &ctrlCorr->DonneContextePerso() : nullptr;

    for (int l = jetonDebut; l < jetonFin; ++l) {
        bool ling = false;
        bool commence = false;
        for (int a = 0; a < nbAnalyses; ++a) {
            GraPhrase *const gp = Arbre(analyses, a);
            ling = ling || ALinguistique(gp->DonneAffiche(l));
            commence = commence || gp->EstPremierJeton(l);
        }
        if (!ling || !commence)
            continue;
        std::map<UniChaine, Liste *> parTexte;
        for (int a = 0; a < nbAnalyses; ++a) {
            GraPhrase *const gp = Arbre(analyses, a);
            std::set<CorrectionImpl *> corrections;
            CorrectionsLing(gp->DonneAffiche(l), corrections);
            int d = 0;
            int f = 0;
            gp->DonneEtendueAffiche(l, d, f);
            UniChaine texte(jetonsPhrase->DonneGraphieOrigDeA(d, f, false, false));
            UniChaine blancs;
            if (contexte != nullptr && !corrections.empty())
                CorrectionImpl::AppliqueCorrections(*contexte, corrections, texte, blancs, blancs);
            Liste *&arbresDuTexte = parTexte[texte];
            if (arbresDuTexte == nullptr)
                arbresDuTexte = new (tasTemp) Liste(tasTemp);
            arbresDuTexte->Ajoute(Item(a));
        }
        if (parTexte.size() < 2)
            continue;

        auto *domaines = new (tasTemp) Liste(tasTemp);
        for (auto &[texte, arbres] : parTexte) {
            Liste *domaine = arbres;
            total += FusionneListe(listesArbres, domaine, realise, false);
            domaines->Ajoute(domaine);
        }
        // The domains that keep the original text first, each group by first tree.
        struct Ordre {
            ResAnalyseImpl *res;
            int jeton;
        } ordre{this, l};
        domaines->Tri(
            [](void *a, void *b, void *donnee) {
                auto const *o = static_cast<Ordre const *>(donnee);
                int const ta = Entier(static_cast<Liste *>(a)->DonnePremiereCellule()->item);
                int const tb = Entier(static_cast<Liste *>(b)->DonnePremiereCellule()->item);
                bool const la = ALinguistique(Arbre(o->res->analyses, ta)->DonneAffiche(o->jeton));
                bool const lb = ALinguistique(Arbre(o->res->analyses, tb)->DonneAffiche(o->jeton));
                return (!la && lb) || (la == lb && ta < tb);
            },
            &ordre);
        total += FusionneListe(listesDomaines, domaines, realise, true);
        InfoAmbig *info = nullptr;
        if (realise) {
            info = new (tasFinal->Donne(sizeof(InfoAmbig))) InfoAmbig();
            info->domaines = domaines;
            infosAmbig[l - jetonDebut] = info;
        } else {
            total += Tas::AjusteTaille(sizeof(InfoAmbig));
        }

        auto *valides = new (tasTemp) Liste(tasTemp);
        IterListe itD(domaines);
        void *item = nullptr;
        while (itD.Suivant(&item)) {
            auto *sous = new (tasTemp) Liste(tasTemp);
            IterListe itA(static_cast<Liste *>(item));
            int arbre = 0;
            while (itA.SuivantEnt4(&arbre))
                if (Arbre(analyses, arbre)->arbreOK)
                    sous->Ajoute(Item(arbre));
            if (sous->DonneNbreDElements() > 0)
                valides->Ajoute(sous);
        }
        if (valides->DonneNbreDElements() >= 2) {
            IterListe2 itV(valides);
            while (itV.Suivant(&item)) {
                auto *sous = static_cast<Liste *>(item);
                total += FusionneListe(listesArbres, sous, realise, false);
                itV.RemplaceItem(sous);
            }
            total += FusionneListe(listesDomaines, valides, realise, false);
            if (realise)
                info->domainesValides = valides;
        }
    }
    tasTemp->ReculeJusquaMarque(marque);
    return total;
}

// ---- Building the corrections of a unit ----

void ResAnalyseImpl::ConstruisCorrection(AfficheErr *unite, nbk::ChaineN &chaine, int debut, int fin,
                                         CorrEspacement &esp, eLangue langue, bool filtreToujours)
{
    // The blanks after a French word are those of the empty tokens that
    // follow it (where a contraction may be split).
    int const apres = fin > 0 ? DernierJetonAvecVides(fin - 1) : 0;
    if (!esp.corrigeEspacesSuiv && fin > 0) {
        esp.nbBlancsSuiv = jetonsPhrase->DonneNbBlancsOrig(apres);
        esp.typeEspaceSuiv = static_cast<int>(jetonsPhrase->DonneTypeEspaceOrig(apres));
    }
    bool filtre = false;
    if (ctrlCorr != nullptr && !ctrlCorr->EspaceInsecDisponible())
        FiltreErreursTypeEspace(jetonsPhrase, unite, unite, chaine, esp, debut, fin, filtre);
    if (ctrlCorr != nullptr && !ctrlCorr->SautDeLigneDisponible())
        chaine.RemplaceRCParBlancs();
    bool const differe = !(jetonsPhrase->DonneGraphieOrigDeA(debut, fin - 1, false, false) == chaine);
    auto blancsDifferent = [this](int jeton, int nb, int type) {
        return jetonsPhrase->DonneNbBlancsOrig(jeton) != nb || static_cast<int>(jetonsPhrase->DonneTypeEspaceOrig(jeton)) != type;
    };
    // A saturated blank count no longer tells how many blanks the text holds:
    // a spacing correction drawn from it would replace only some of them.
    bool const P = esp.corrigeEspacesPrec && debut > 0 && !jetonsPhrase->NbBlancsSature(debut - 1) &&
                   blancsDifferent(debut - 1, esp.nbBlancsPrec, esp.typeEspacePrec);
    bool const S = esp.corrigeEspacesSuiv && fin > 0 && !jetonsPhrase->NbBlancsSature(apres) &&
                   blancsDifferent(apres, esp.nbBlancsSuiv, esp.typeEspaceSuiv);
    bool E = false;
    if (langue == kFrancais || P || S || (!esp.corrigeEspacesPrec && !esp.corrigeEspacesSuiv))
        E = AErreursDEspacement(unite);
    else
        FiltreErreursDEspacement(unite);
    Liste *const erreurs = unite->Erreurs();
    if (erreurs == nullptr || erreurs->DonneNbreDElements() == 0)
        return;

    auto prendsBlancs = [&](CorrectionImpl *c) {
        if (P)
            c->PrendsEspacesPrec(esp.nbBlancsPrec, static_cast<eTypeEspace>(esp.typeEspacePrec));
        if (S)
            c->PrendsEspacesSuiv(esp.nbBlancsSuiv, static_cast<eTypeEspace>(esp.typeEspaceSuiv));
    };
    bool trouve = false;
    CorrectionImpl *corr = nullptr;
    IterListe it(erreurs);
    void *item = nullptr;
    while (it.Suivant(&item)) {
        auto *e = static_cast<ErrInfoImpl *>(item);
        if (!e->EstErreur())
            continue;
        trouve = true;
        bool const espacement = e->EstErreurDEspacement();
        if (espacement)
            AjusteTitreDetectionMultiple(e, chaine);
        if (e->DonneCorrectionImpl() != nullptr) {
            corr = e->DonneCorrectionImpl();
            continue;
        }
        if (espacement) {
            if (!P && !S)
                continue;
            auto *c = new (tasTemp) CorrectionImpl(AttributsGen<uint32_t>(esp.attributs));
            prendsBlancs(c);
            e->PrendsCorrection(c);
            corr = c;
            continue;
        }
        if (!(differe || (!E && (P || S))))
            continue;
        // The module's error says whether its typography correction may be
        // made in one step, in whatever language it reports.
        if (DansVolet(e, kVoletTypographie) && !e->AccepteCorrectionTypo())
            continue;
        bool const ling = DansVolet(e, kVoletLangue);
        if (ling && (e->EstDansMotsInconnus() || unite->Changement() != nullptr))
            continue;
        auto *c = new (tasTemp) CorrectionImpl();
        c->PrendsChaine(tasTemp->MetsChaine(chaine));
        if (!E)
            prendsBlancs(c);
        if (ling)
            unite->MetsChangement(c);
        else
            e->PrendsCorrection(c);
        corr = c;
    }
    if (corr != nullptr || langue != kFrancais || !trouve || differe)
        return;
    if (filtreToujours || !filtre)
        FiltreErreursSansCorrection(unite);
}

void ResAnalyseImpl::FiltreErreursTypeEspace(JetonsPhrase const *ph, Affiche *unite, AfficheErr *, nbk::ChaineN &chaine,
                                             CorrEspacement &esp, int debut, int fin, bool &filtre)
{
    if (unite->Erreurs() == nullptr)
        return;
    bool change = false;
    if (esp.typeEspacePrec != 0 || esp.typeEspaceSuiv != 0) {
        esp.typeEspacePrec = 0;
        esp.typeEspaceSuiv = 0;
        change = true;
    }
    std::u16string texte(chaine.Prete());
    for (char16_t &c : texte) {
        if (c == kEspaceInsecable || c == kEspaceFine) {
            c = u' ';
            change = true;
        }
    }
    if (change)
        chaine = nbk::ChaineN(texte);
    bool const inchange = change && (!esp.corrigeEspacesSuiv || fin <= 0 || ph->DonneNbBlancsOrig(fin - 1) == esp.nbBlancsSuiv) &&
                          (!esp.corrigeEspacesPrec || debut <= 0 || ph->DonneNbBlancsOrig(debut - 1) == esp.nbBlancsPrec);
    int const enlevees = EnleveErreurs(
        unite,
        [inchange](ErrInfoImpl *e) {
            if (!e->EstErreurTypeEspace())
                return false;
            if (inchange)
                return true;
            CorrectionImpl const *c = e->DonneCorrectionImpl();
            if (c == nullptr)
                return false;
            std::u16string_view const g = c->DonneGraphie().Prete();
            return g.find(kEspaceInsecable) != g.npos || g.find(kEspaceFine) != g.npos;
        },
        true);
    filtre = filtre || enlevees > 0;
}

void ResAnalyseImpl::FiltreErreursDEspacement(Affiche *unite)
{
    EnleveErreurs(unite, [](ErrInfoImpl *e) { return e->EstErreurDEspacement(); }, false);
}

void ResAnalyseImpl::FiltreErreursSansCorrection(Affiche *unite)
{
    EnleveErreurs(
        unite, [](ErrInfoImpl *e) { return e->EstErreur() && e->DonneCorrectionImpl() == nullptr && !e->EstPerso(); },
        true);
}

bool ResAnalyseImpl::AErreursDEspacement(Affiche *unite)
{
    bool trouve = false;
    IterListe it(unite->Erreurs());
    void *item = nullptr;
    while (it.Suivant(&item))
        trouve = trouve || static_cast<ErrInfoImpl *>(item)->EstErreurDEspacement();
    return trouve;
}
