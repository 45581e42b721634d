#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Performance.h"
#include "libcorekit/lexicon/GroupeTachesAidees.h"
#include "libcorekit/lexicon/TriQM.h"

namespace nbk {

CompilateurAutomateAcycliqueMin::SerialiseurAutomate::~SerialiseurAutomate() = default;

CompilateurAutomateAcycliqueMin::CompilateurAutomateAcycliqueMin(ListeT<ChaineN> m, uint64_t opts, uint64_t parBloc)
    : options(opts), motsParBloc(parBloc)
{
    mots.Echange(m);
    // A reader spells words into a buffer of kLongueurMotMax units and takes the
    // unit 0 for the end of a word: such words could be written but never read.
    for (ChaineN const &mot : mots) {
        if (mot.Longueur() > kLongueurMotMax)
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Mot trop long")),
                                        UniChaine(std::u16string_view(u"Un mot de la liste dépasse 2048 caractères.")));
        if (mot.Prete().find(char16_t(0)) != std::u16string_view::npos)
            throw exceptions::Exception(UniChaine(std::u16string_view(u"Mot non valide")),
                                        UniChaine(std::u16string_view(u"Un mot de la liste contient le caractère nul.")));
    }
    if (!mots.EstVide())
        TriQM(mots, FonctionPlusPetit<ChaineN>());
    EnleveDoublonDict();
    EffectueInsertionMots();
    InsertionMots &automate = DonneAutomate();
    automate.Reduis();
    automate.NumeroteEtats();
    automate.AjouteParents(options);
}

CompilateurAutomateAcycliqueMin::CompilateurAutomateAcycliqueMin(CompilateurAutomateAcycliqueMin const &autre)
    : automates(autre.automates), mots(autre.mots), tempsInsertion(autre.tempsInsertion), options(autre.options),
      motsParBloc(autre.motsParBloc)
{
}

CompilateurAutomateAcycliqueMin &
CompilateurAutomateAcycliqueMin::operator=(CompilateurAutomateAcycliqueMin const &autre)
{
    if (this != &autre) {
        automates = autre.automates;
        mots = autre.mots;
        tempsInsertion = autre.tempsInsertion;
        options = autre.options;
        motsParBloc = autre.motsParBloc;
    }
    return *this;
}

CompilateurAutomateAcycliqueMin::CompilateurAutomateAcycliqueMin(CompilateurAutomateAcycliqueMin &&autre) noexcept
    : automates(std::move(autre.automates)), mots(std::move(autre.mots)), tempsInsertion(autre.tempsInsertion),
      options(autre.options), motsParBloc(autre.motsParBloc)
{
}

CompilateurAutomateAcycliqueMin &
CompilateurAutomateAcycliqueMin::operator=(CompilateurAutomateAcycliqueMin &&autre) noexcept
{
    if (this != &autre) {
        automates = std::move(autre.automates);
        mots = std::move(autre.mots);
        tempsInsertion = autre.tempsInsertion;
        options = autre.options;
        motsParBloc = autre.motsParBloc;
    }
    return *this;
}

CompilateurAutomateAcycliqueMin::~CompilateurAutomateAcycliqueMin() = default;

InsertionMots &CompilateurAutomateAcycliqueMin::DonneAutomate() const
{
    return *automates[0];
}

uint64_t CompilateurAutomateAcycliqueMin::NoPourMot(ChaineN const &mot) const
{
    return DonneAutomate().NoPourMot(mot);
}

void CompilateurAutomateAcycliqueMin::EnleveDoublonDict()
{
    mots.ElimineDoublesConsecutifs();
}

void CompilateurAutomateAcycliqueMin::EffectueInsertionMots()
{
    Performance chrono(&tempsInsertion);
    uint64_t const n = mots.Taille();
    // A chunk size of 0 cannot cut a list: it asks for the default, like all ones.
    if (motsParBloc == kMotsParBlocDefaut || motsParBloc == 0)
        motsParBloc = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
    uint64_t k = 1;
    uint64_t c = motsParBloc;
    if (n == 0)
        c = 0;
    else
        k = static_cast<uint64_t>(std::ceil(static_cast<double>(n) / static_cast<double>(c)));
    automates.Vide();
    automates.Remplis(k);
    Progression progressionMots(n);
    GroupeTachesAidees::PourChaque(k, [&](uint64_t b) {
        uint64_t const debut = b * c;
        uint64_t const fin = b + 1 == k ? n : (b + 1) * c;
        automates[b] = std::make_shared<InsertionMots>(this, mots, debut, fin, &progressionMots);
    });
    if (k > 1) {
        Progression progressionFusions(k - 1);
        FusionEtLance fusions(k, this, &progressionFusions);
        fusions.Demarre();
        automates.RapetisseListe(1);
    }
}

void CompilateurAutomateAcycliqueMin::Fusion(uint64_t i, uint64_t j, Progression *progression)
{
    if (i >= automates.Taille())
        exceptions::LanceIndexHorsBorne(i, 0, automates.Taille() - 1);
    if (j >= automates.Taille())
        exceptions::LanceIndexHorsBorne(j, 0, automates.Taille() - 1);
    InsertionMots &a = *automates[i];
    InsertionMots &b = *automates[j];
    if (!b.racine) {
        if (progression)
            progression->Avance();
        return;
    }
    if (!a.racine) {
        std::swap(a.racine, b.racine);
        std::swap(a.registre, b.registre);
        std::swap(a.compteurEtats, b.compteurEtats);
        if (progression)
            progression->Avance();
        return;
    }

    a.compteurEtats = std::max(a.compteurEtats, b.compteurEtats);
    std::vector<std::shared_ptr<_Etat>> equivalents(b.compteurEtats + 1);
    std::unordered_set<_Etat *> fusionnes;
    std::vector<std::pair<std::shared_ptr<_Etat>, char16_t>> chemin; // shallowest first
    std::vector<std::pair<std::shared_ptr<_Etat>, char16_t>> greffes;
    bool premierChemin = true;

    // Walk B from its root beside A's root, along what both automata hold (the
    // seam's common prefix); what B has beyond is grafted onto A's states.
    b.EffaceMarques();
    std::function<void(std::shared_ptr<_Etat> const &, std::shared_ptr<_Etat> const &)> parcours =
        [&](std::shared_ptr<_Etat> const &x, std::shared_ptr<_Etat> const &y) {
            x->Marque(_Etat::kMarqueVisite, true);
            a.RetireDuRegistre(y.get());
            y->nbMots += x->nbMots;
            y->hauteur = std::max(y->hauteur, x->hauteur);
            a.InscrisAuRegistre(y);
            y->Marque(_Etat::kMarqueFinOuvert, x->A(_Etat::kMarqueFinOuvert));
            x->Marque(_Etat::kMarqueDebutPartage, y->A(_Etat::kMarqueDebutPartage));
            fusionnes.insert(x.get());
            ListeT<TransitionEtat> const transitions = x->transitions.DonneListe();
            for (TransitionEtat const &t : transitions) {
                char16_t const l = t.first;
                std::shared_ptr<_Etat> const &cible = t.second.cible;
                if (premierChemin)
                    chemin.emplace_back(y, l);
                _Action *ay = y->transitions.Trouve(l);
                if (cible && ay && ay->cible) {
                    std::shared_ptr<_Etat> const suivant = ay->cible;
                    if (!cible->A(_Etat::kMarqueVisite))
                        parcours(cible, suivant);
                    continue;
                }
                if (premierChemin && cible)
                    cible->Marque(_Etat::kMarqueDebutPartage, false);
                premierChemin = false;
                a.AjouteTransition(y, l, y->nbMots, cible);
                greffes.emplace_back(y, l);
            }
        };
    parcours(b.racine, a.racine);

    // The seam's path in A, deepest first: share what became equivalent.
    _Etat *precedent = nullptr;
    for (auto it = chemin.rbegin(); it != chemin.rend(); ++it) {
        std::shared_ptr<_Etat> const &y = it->first;
        if (precedent && !precedent->A(_Etat::kMarqueFinOuvert)) {
            _Action *ay = y->transitions.Trouve(it->second);
            if (ay && ay->cible.get() == precedent) {
                if (std::shared_ptr<_Etat> e = a.ChercheEquivalent(precedent)) {
                    a.RetireDuRegistre(precedent);
                    *ay = _Action{0, e};
                }
            }
        }
        precedent = y.get();
    }

    // Equivalents of B's states among A's, bucket by bucket in parallel; A's
    // register does not change meanwhile.
    a.EffaceMarques();
    std::vector<std::pair<uint64_t, std::vector<std::shared_ptr<_Etat>>>> seaux;
    seaux.reserve(b.registre.Taille());
    for (auto const &paire : b.registre)
        seaux.emplace_back(paire.first, std::vector<std::shared_ptr<_Etat>>(paire.second.begin(), paire.second.end()));
    GroupeTachesAidees::PourChaque(seaux.size(), [&](uint64_t k) {
        InsertionMots::Seau const *seauA = a.registre.DonneValeur(seaux[k].first);
        if (!seauA)
            return;
        for (std::shared_ptr<_Etat> const &x : seaux[k].second) {
            if (x->A(_Etat::kMarqueFinOuvert) || fusionnes.count(x.get()) || equivalents[x->no])
                continue;
            for (std::shared_ptr<_Etat> const &o : *seauA) {
                if (o->A(_Etat::kMarqueVisite) || o == x || o->A(_Etat::kMarqueFinOuvert) ||
                    o->A(_Etat::kMarqueDebutPartage))
                    continue;
                if (_Etat::SontEquivalents(x.get(), o.get())) {
                    o->Marque(_Etat::kMarqueVisite, true);
                    equivalents[x->no] = o;
                    break;
                }
            }
        }
    });

    auto const redirige = [&](_Action &action) {
        if (action.cible && action.cible->no < equivalents.size())
            if (std::shared_ptr<_Etat> const &e = equivalents[action.cible->no])
                action = _Action{0, e};
    };
    for (auto &seau : seaux)
        for (std::shared_ptr<_Etat> const &x : seau.second) {
            for (TransitionEtat &t : x->transitions)
                redirige(t.second);
            if (equivalents[x->no] || fusionnes.count(x.get()))
                continue;
            x->no = static_cast<uint32_t>(a.compteurEtats++);
            a.InscrisAuRegistre(x);
        }
    for (auto &greffe : greffes)
        if (_Action *action = greffe.first->transitions.Trouve(greffe.second))
            redirige(*action);

    if (progression)
        progression->Avance();
    seaux.clear();
    b.registre.Vide();
    b.racine.reset();
}

// FusionEtLance ---------------------------------------------------------------

FusionEtLance::FusionEtLance(uint64_t k, CompilateurAutomateAcycliqueMin *c, Progression *p)
    : compilateur(c), groupe(std::make_unique<GroupeTachesAidees>()), nbBlocs(k), nbNiveaux(0), progression(p)
{
    while ((uint64_t(1) << nbNiveaux) < nbBlocs)
        ++nbNiveaux;
    for (uint64_t l = 0; l < nbNiveaux; ++l) {
        uint64_t const taille = (nbBlocs + (uint64_t(1) << (l + 1)) - 1) >> (l + 1);
        auto compteurs = std::make_unique<std::atomic<int32_t>[]>(taille);
        for (uint64_t i = 0; i < taille; ++i)
            compteurs[i].store(0);
        arrivees.push_back(std::move(compteurs));
    }
}

FusionEtLance::~FusionEtLance() = default;

void FusionEtLance::Demarre()
{
    for (uint64_t i = 0; i + 1 < nbBlocs; i += 2)
        groupe->Ajoute([this, i] {
            compilateur->Fusion(i, i + 1, progression);
            FusionTerminee(i, i + 1, 0);
        });
    if (nbBlocs % 2 == 1)
        FusionTerminee(nbBlocs - 1, nbBlocs, 0);
    groupe->Attends();
}

void FusionEtLance::FusionTerminee(uint64_t a, uint64_t b, uint64_t c)
{
    uint64_t gauche = 0, droite = 0, g = 0;
    for (;;) {
        uint64_t const taille = uint64_t(1) << (c + 1);
        g = a / taille;
        uint64_t const h = (nbBlocs + taille - 1) / taille;
        uint64_t voisin;
        if (g % 2 == 1) {
            voisin = g - 1;
            gauche = a - taille;
            droite = a;
        } else {
            voisin = g + 1;
            gauche = a;
            droite = a + taille;
        }
        if (voisin < h)
            break;
        b = a + taille;
        if (++c >= nbNiveaux)
            return;
    }
    (void)b;
    // The second of two siblings to arrive launches their merge.
    if (arrivees[c][g & ~uint64_t(1)].fetch_add(1) != 1)
        return;
    uint64_t const niveau = c + 1;
    groupe->Ajoute([this, gauche, droite, niveau] {
        compilateur->Fusion(gauche, droite, progression);
        FusionTerminee(gauche, droite, niveau);
    });
}

} // namespace nbk
