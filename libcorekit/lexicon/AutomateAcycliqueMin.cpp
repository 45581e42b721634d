#include "libcorekit/lexicon/AutomateAcycliqueMin.h"

#include <algorithm>
#include <bit>
#include <ostream>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Flux.h"

namespace nbk {

namespace {

UniChaine U8(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8, -1);
}

[[noreturn]] void LanceDonneesAbimees(char const *explication)
{
    throw exceptions::TableNonValide(U8(explication));
}

[[noreturn]] void LanceVersionTropRecente()
{
    throw exceptions::Exception(U8("Version trop récente"), U8("La version de l’automate est trop récente pour être lue."));
}

uint32_t Lis32(unsigned char const *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Reads n bytes or fails: a header cut short is damaged data.
void LisOctets(FluxEntree &flux, unsigned char *destination, uint64_t n)
{
    if (flux.Donne(n, destination) != n)
        LanceDonneesAbimees("Automate : en-tête tronqué");
}

uint32_t VersionDe(unsigned char const *chiffres)
{
    uint32_t v = 0;
    for (int i = 0; i < AutomateAcycliqueMin::kNbOctetVersion; ++i)
        v = v * 10 + chiffres[i];
    return v;
}

uint32_t TailleEnteteDe(unsigned char const *chiffres)
{
    if (chiffres[0] < 2)
        return 12;
    if (chiffres[0] > 2 || chiffres[1] >= 1)
        return 17;
    return 16;
}

} // namespace

DelegueInterruptionAutomateAcycliqueMin::~DelegueInterruptionAutomateAcycliqueMin() = default;

AutomateAcycliqueMin::AutomateAcycliqueMin(UniChemin const &chemin, uint64_t position)
{
    fichierPossede = std::make_unique<FichierMMap>(chemin, 2);
    _LisEntete(fichierPossede.get(), position);
}

AutomateAcycliqueMin::AutomateAcycliqueMin(FluxEntreeMemoire *flux_, uint64_t position)
{
    if (flux_ == nullptr)
        throw exceptions::PointeurInvalide();
    _LisEntete(flux_, position);
}

AutomateAcycliqueMin::AutomateAcycliqueMin(AutomateAcycliqueMin &&autre) noexcept
{
    *this = std::move(autre);
}

AutomateAcycliqueMin &AutomateAcycliqueMin::operator=(AutomateAcycliqueMin &&autre) noexcept
{
    if (this == &autre)
        return *this;
    fichierPossede = std::move(autre.fichierPossede);
    flux = autre.flux;
    for (int i = 0; i < kNbOctetVersion; ++i)
        version[i] = autre.version[i];
    adrRacine = autre.adrRacine;
    positionDonnees = autre.positionDonnees;
    tailleDonnees = autre.tailleDonnees;
    tailleEntete = autre.tailleEntete;
    optionsCompilation = autre.optionsCompilation;
    nbFormes = autre.nbFormes;
    largeurAdresse = autre.largeurAdresse;
    tailleRecordSansCar = autre.tailleRecordSansCar;
    tailleRecord = autre.tailleRecord;
    donnees = autre.donnees;
    recupereExclamation = autre.recupereExclamation;
    recupereTiretPourPrefixes = autre.recupereTiretPourPrefixes;
    autre.Vide();
    return *this;
}

AutomateAcycliqueMin::~AutomateAcycliqueMin() = default;

void AutomateAcycliqueMin::Vide()
{
    fichierPossede.reset();
    flux = nullptr;
    adrRacine = kAdrRacineInexistante;
    positionDonnees = 0;
    tailleDonnees = 0;
    tailleEntete = 0;
    optionsCompilation = 0;
    nbFormes = 0;
    donnees = nullptr;
}

uint32_t AutomateAcycliqueMin::DonneVersion() const
{
    return VersionDe(version);
}

void AutomateAcycliqueMin::_LisEntete(FluxEntreeMemoire *flux_, uint64_t position)
{
    flux = flux_;
    largeurAdresse = 3;
    uint64_t const tailleFlux = flux->Taille();
    if (position > tailleFlux)
        LanceDonneesAbimees("Automate : position hors du fichier");
    flux->Positionne(position);

    LisOctets(*flux, version, kNbOctetVersion);
    if (VersionDe(version) > kVersionMax)
        LanceVersionTropRecente();

    unsigned char mot[4];
    LisOctets(*flux, mot, 4);
    adrRacine = Lis32(mot);
    LisOctets(*flux, mot, 4);
    tailleDonnees = Lis32(mot);
    tailleEntete = 12;
    optionsCompilation = 0;
    if (version[0] >= 2) {
        LisOctets(*flux, mot, 4);
        optionsCompilation = Lis32(mot);
        tailleEntete = 16;
        if (version[0] > 2 || version[1] >= 1) {
            LisOctets(*flux, mot, 1);
            largeurAdresse = mot[0];
            tailleEntete = 17;
        }
    }
    if (largeurAdresse != 3 && largeurAdresse != 4)
        LanceDonneesAbimees("Automate : largeur d'adresse non gérée");
    tailleRecordSansCar = uint8_t(NbOctetsNoeudSansCar(largeurAdresse));
    tailleRecord = uint8_t(NbOctetsNoeud(largeurAdresse));
    positionDonnees = position + tailleEntete;
    if (tailleDonnees > tailleFlux - positionDonnees)
        LanceDonneesAbimees("Automate : données de nœuds tronquées");

    donnees = nullptr;
    if (tailleDonnees > 0) {
        flux->Positionne(positionDonnees);
        donnees = static_cast<unsigned char const *>(flux->Ptr());
        if (donnees == nullptr)
            LanceDonneesAbimees("Automate : données de nœuds illisibles");
    }

    nbFormes = 0;
    if (adrRacine == kAdrRacineInexistante)
        return;

    nbFormes = _VerifieGraphe();
}

uint32_t AutomateAcycliqueMin::_VerifieGraphe() const
{
    // The nodes lie back to back from the start of the node data. Their starts
    // are also kept as one bit an address, with the count of starts before each
    // word of bits: a transition's target gets its node's number in constant
    // time, where a search of the sorted starts read some twenty far-apart
    // entries for every transition of a lexicon's graph.
    std::vector<uint32_t> debuts;
    std::vector<uint64_t> estDebut(std::size_t(tailleDonnees / 64 + 1), 0);
    for (uint64_t adresse = 0; adresse < tailleDonnees; adresse = FinNoeud(adresse)) {
        debuts.push_back(uint32_t(adresse));
        estDebut[std::size_t(adresse / 64)] |= uint64_t(1) << (adresse % 64);
    }
    std::vector<uint32_t> debutsAvant(estDebut.size(), 0);
    for (std::size_t m = 1; m < estDebut.size(); ++m)
        debutsAvant[m] = debutsAvant[m - 1] + uint32_t(std::popcount(estDebut[m - 1]));
    auto indexDe = [&](uint64_t adresse) {
        uint64_t const bit = uint64_t(1) << (adresse % 64);
        if (adresse >= tailleDonnees || (estDebut[std::size_t(adresse / 64)] & bit) == 0)
            LanceDonneesAbimees("Automate : adresse qui ne désigne aucun nœud");
        std::size_t const m = std::size_t(adresse / 64);
        return std::size_t(debutsAvant[m]) + std::size_t(std::popcount(estDebut[m] & (bit - 1)));
    };
    std::size_t const racine = indexDe(adrRacine);

    // Each node, children first: the number of words below it, which its
    // transitions' counts must share out exactly, and the longest path below it.
    constexpr uint8_t kNonVu = 0, kEnCours = 1, kFait = 2;
    std::vector<uint8_t> etat(debuts.size(), kNonVu);
    std::vector<uint32_t> nbMots(debuts.size(), 0);
    std::vector<uint16_t> hauteur(debuts.size(), 0);
    std::vector<std::pair<uint32_t, uint32_t>> parts;
    std::vector<Transition> parCaractere;
    bool const avecParents = (optionsCompilation & InclureNoeudsParents) != 0;
    // With parent links: every node's transitions sorted by character, for the
    // check of the links below.
    std::vector<Transition> triees;
    std::vector<std::pair<uint64_t, uint64_t>> plageTriees(avecParents ? debuts.size() : 0);
    uint64_t nbTransitionsTotal = 0;
    struct Cadre {
        std::size_t index;
        uint32_t suivante;
    };
    std::vector<Cadre> pile;
    for (std::size_t depart = 0; depart < debuts.size(); ++depart) {
        if (etat[depart] != kNonVu)
            continue;
        pile.push_back({depart, 0});
        etat[depart] = kEnCours;
        while (!pile.empty()) {
            Cadre &cadre = pile.back();
            Noeud const n = LisNoeud(debuts[cadre.index]);
            if (cadre.suivante < n.nbTransitions) {
                std::size_t const enfant = indexDe(LisTransition(n, cadre.suivante++).cible);
                if (etat[enfant] == kEnCours)
                    LanceDonneesAbimees("Automate : cycle dans le graphe");
                if (etat[enfant] == kNonVu) {
                    etat[enfant] = kEnCours;
                    pile.push_back({enfant, 0});
                }
                continue;
            }
            parts.clear();
            parCaractere.clear();
            uint32_t h = 0;
            for (uint32_t i = 0; i < n.nbTransitions; ++i) {
                Transition const t = LisTransition(n, i);
                // Decreasing counts let the number-to-word walk go straight down.
                if (i > 0 && t.compte >= parts.back().first)
                    LanceDonneesAbimees("Automate : transitions hors de l'ordre des comptes");
                std::size_t const enfant = indexDe(t.cible);
                parts.emplace_back(t.compte, nbMots[enfant]);
                parCaractere.push_back(t);
                h = std::max<uint32_t>(h, hauteur[enfant] + 1u);
            }
            nbTransitionsTotal += n.nbTransitions;
            // Two transitions on one character would make every search branch.
            auto parCar = [](Transition const &a, Transition const &b) { return a.car < b.car; };
            std::sort(parCaractere.begin(), parCaractere.end(), parCar);
            if (std::adjacent_find(parCaractere.begin(), parCaractere.end(), [](auto const &a, auto const &b) {
                    return a.car == b.car;
                }) != parCaractere.end())
                LanceDonneesAbimees("Automate : deux transitions sur un même caractère");
            if (avecParents) {
                plageTriees[cadre.index].first = triees.size();
                triees.insert(triees.end(), parCaractere.begin(), parCaractere.end());
                plageTriees[cadre.index].second = triees.size();
            }
            // The final word takes the first number, then each transition the
            // block of numbers its count starts.
            std::sort(parts.begin(), parts.end());
            uint64_t total = n.final ? 1 : 0;
            for (auto const &[compte, mots] : parts) {
                if (compte != total)
                    LanceDonneesAbimees("Automate : compte de mots qui ne correspond pas au graphe");
                total += mots;
            }
            if (total == 0)
                LanceDonneesAbimees("Automate : nœud qui ne mène à aucun mot");
            if (total >= 0xFFFFFFFFull)
                LanceDonneesAbimees("Automate : nombre de formes trop grand");
            if (h > kLongueurMaxForme)
                LanceDonneesAbimees("Automate : chemin trop long");
            nbMots[cadre.index] = uint32_t(total);
            hauteur[cadre.index] = uint16_t(h);
            etat[cadre.index] = kFait;
            pile.pop_back();
        }
    }

    // The parent links must be exactly the transitions read backwards: the
    // suffix search climbs them.
    if (avecParents) {
        uint64_t nbLiens = 0;
        std::vector<std::pair<uint32_t, char16_t>> liens;
        for (std::size_t i = 0; i < debuts.size(); ++i) {
            Noeud const parents = LisParents(debuts[i]);
            liens.clear();
            for (uint32_t k = 0; k < parents.nbTransitions; ++k) {
                Transition const lien = LisTransition(parents, k);
                std::size_t const parent = indexDe(lien.cible);
                auto const fin = triees.begin() + int64_t(plageTriees[parent].second);
                auto const t = std::lower_bound(triees.begin() + int64_t(plageTriees[parent].first), fin, lien,
                                                [](Transition const &a, Transition const &b) { return a.car < b.car; });
                if (t == fin || t->car != lien.car || t->cible != debuts[i] || t->compte != lien.compte)
                    LanceDonneesAbimees("Automate : lien parent qui ne correspond à aucune transition");
                liens.emplace_back(lien.cible, lien.car);
            }
            std::sort(liens.begin(), liens.end());
            if (std::adjacent_find(liens.begin(), liens.end()) != liens.end())
                LanceDonneesAbimees("Automate : lien parent répété");
            nbLiens += liens.size();
        }
        if (nbLiens != nbTransitionsTotal)
            LanceDonneesAbimees("Automate : liens parents incomplets");
    }
    return nbMots[racine];
}

uint64_t AutomateAcycliqueMin::DonneTailleTotal(FluxEntree &flux, uint64_t position)
{
    flux.Positionne(position);
    unsigned char chiffres[kNbOctetVersion];
    LisOctets(flux, chiffres, kNbOctetVersion);
    if (VersionDe(chiffres) > kVersionMax)
        LanceVersionTropRecente();
    unsigned char mot[4];
    LisOctets(flux, mot, 4);
    LisOctets(flux, mot, 4);
    return uint64_t(Lis32(mot)) + TailleEnteteDe(chiffres);
}

AutomateAcycliqueMin::Noeud AutomateAcycliqueMin::LisNoeud(uint64_t adresse) const
{
    if (adresse >= tailleDonnees || tailleDonnees - adresse < kNbOctetTailleEnfant)
        LanceDonneesAbimees("Automate : adresse de nœud hors des données");
    unsigned char const *p = donnees + adresse;
    uint32_t mot = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    Noeud n;
    n.final = (mot & 1) != 0;
    n.nbTransitions = mot >> 1;
    if (uint64_t(n.nbTransitions) * tailleRecord > tailleDonnees - adresse - kNbOctetTailleEnfant)
        LanceDonneesAbimees("Automate : transitions hors des données");
    n.transitions = p + kNbOctetTailleEnfant;
    return n;
}

AutomateAcycliqueMin::Transition AutomateAcycliqueMin::LisTransition(Noeud const &noeud, uint32_t i) const
{
    unsigned char const *p = noeud.transitions + std::size_t(i) * tailleRecord;
    Transition t;
    t.car = char16_t(p[0] | (p[1] << 8));
    t.compte = uint32_t(p[2]) | (uint32_t(p[3]) << 8) | (uint32_t(p[4]) << 16);
    t.cible = uint32_t(p[5]) | (uint32_t(p[6]) << 8) | (uint32_t(p[7]) << 16);
    if (largeurAdresse == 4)
        t.cible |= uint32_t(p[8]) << 24;
    if (t.car == 0)
        LanceDonneesAbimees("Automate : transition sans caractère");
    return t;
}

uint64_t AutomateAcycliqueMin::FinNoeud(uint64_t adresse) const
{
    Noeud n = LisNoeud(adresse);
    uint64_t fin = adresse + kNbOctetTailleEnfant + uint64_t(n.nbTransitions) * tailleRecord;
    if (optionsCompilation & InclureNoeudsParents) {
        if (tailleDonnees - fin < kNbOctetTailleEnfant)
            LanceDonneesAbimees("Automate : liens parents hors des données");
        unsigned char const *p = donnees + fin;
        uint64_t nbParents = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        fin += kNbOctetTailleEnfant;
        if (nbParents * tailleRecord > tailleDonnees - fin)
            LanceDonneesAbimees("Automate : liens parents hors des données");
        fin += nbParents * tailleRecord;
    }
    return fin;
}

namespace {

// The count of transition i among a node's records: the number of the
// transition's first word, counted from the node's own.
uint32_t CompteTransition(unsigned char const *transitions, std::size_t tailleRecord, uint32_t i)
{
    unsigned char const *p = transitions + std::size_t(i) * tailleRecord;
    return uint32_t(p[2]) | (uint32_t(p[3]) << 8) | (uint32_t(p[4]) << 16);
}

// The transition that leads to the word `reste` places after the node's first:
// the first whose count does not pass it, found by halving (the counts
// decrease); nb when there is none.
uint32_t TransitionVersMot(unsigned char const *transitions, std::size_t tailleRecord, uint32_t nb, uint64_t reste)
{
    uint32_t bas = 0;
    uint32_t haut = nb;
    while (bas < haut) {
        uint32_t const milieu = bas + (haut - bas) / 2;
        if (CompteTransition(transitions, tailleRecord, milieu) <= reste)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas;
}

} // namespace

bool AutomateAcycliqueMin::FormePourNo(uint32_t no, _Forme &forme) const
{
    if (adrRacine == kAdrRacineInexistante || no >= nbFormes)
        return false;
    // Inside a node the transitions come in strictly decreasing order of count
    // (checked when the graph is opened), so the first whose base does not pass
    // the number is the only one that can lead to it: the walk goes straight
    // down, each node's transition found by halving (the root of a lexicon has
    // dozens).
    char16_t chemin[kLongueurMaxForme];
    std::size_t longueur = 0;
    uint64_t base = 0;
    uint64_t adresse = adrRacine;
    for (;;) {
        Noeud n = LisNoeud(adresse);
        if (n.final && base == no) {
            forme = _Forme();
            forme.forme = ChaineN(chemin, longueur);
            forme.no = no;
            return true;
        }
        uint32_t const bas = TransitionVersMot(n.transitions, tailleRecord, n.nbTransitions, no - base);
        if (bas == n.nbTransitions)
            return false;
        Transition const t = LisTransition(n, bas);
        if (longueur >= kLongueurMaxForme)
            LanceDonneesAbimees("Automate : chemin trop long");
        chemin[longueur++] = t.car;
        base += t.compte;
        adresse = t.cible;
    }
}

void AutomateAcycliqueMin::FormePourNos(std::vector<uint32_t> const &nos, std::vector<_Forme> &formes) const
{
    if (adrRacine == kAdrRacineInexistante)
        return;
    for (std::size_t i = 0; i < nos.size(); ++i) {
        if (i > 0 && nos[i] > nos[i - 1])
            return;
        if (i > 0 && nos[i] == nos[i - 1]) {
            formes.push_back(formes.back());
            continue;
        }
        _Forme f;
        if (!FormePourNo(nos[i], f))
            return;
        formes.push_back(std::move(f));
    }
}

bool AutomateAcycliqueMin::TextesPourNosCroissants(uint32_t const *nos, std::size_t n, std::u16string &textes,
                                                   std::vector<std::size_t> &fins) const
{
    if (adrRacine == kAdrRacineInexistante || n == 0)
        return n == 0;
    // The path of the last word: at each depth the node (read once, when the
    // walk first reaches it), the number of its first word and how many words
    // it leads to (the root: all of them). The nodes and transitions are read
    // here as LisNoeud and LisTransition read them, with the same checks: a
    // lemma's forms take a few hundred steps, whose calls would cost more than
    // the reads.
    struct Etape {
        unsigned char const *transitions;
        uint32_t nbTransitions;
        bool final;
        uint64_t base;
        uint64_t taille;
    };
    unsigned char const *const octets = donnees;
    uint64_t const tailleOctets = tailleDonnees;
    std::size_t const record = tailleRecord;
    bool const adresseLongue = largeurAdresse == 4;
    auto const etape = [&](uint64_t adresse, uint64_t base, uint64_t taille) __attribute__((always_inline)) {
        if (adresse >= tailleOctets || tailleOctets - adresse < kNbOctetTailleEnfant)
            LanceDonneesAbimees("Automate : adresse de nœud hors des données");
        unsigned char const *const p = octets + adresse;
        uint32_t const mot = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        uint32_t const nb = mot >> 1;
        if (uint64_t(nb) * record > tailleOctets - adresse - kNbOctetTailleEnfant)
            LanceDonneesAbimees("Automate : transitions hors des données");
        return Etape{p + kNbOctetTailleEnfant, nb, (mot & 1) != 0, base, taille};
    };
    // The path on the stack while it is short (every word of a lexicon but a
    // freak), on the heap beyond; its characters on the stack, as
    // FormePourNo keeps them.
    constexpr std::size_t kProfondeurLocale = 48;
    Etape locale[kProfondeurLocale];
    std::vector<Etape> tas;
    Etape *pile = locale;
    std::size_t capacite = kProfondeurLocale, hauteur = 0;
    auto const empile = [&](Etape const &e) __attribute__((always_inline)) {
        if (hauteur == capacite) [[unlikely]] {
            if (pile == locale)
                tas.assign(locale, locale + hauteur);
            capacite *= 2;
            tas.resize(capacite);
            pile = tas.data();
        }
        pile[hauteur++] = e;
    };
    char16_t chemin[kLongueurMaxForme];
    empile(etape(adrRacine, 0, nbFormes));
    fins.reserve(fins.size() + n);
    for (std::size_t k = 0; k < n; ++k) {
        uint32_t const no = nos[k];
        if (no >= nbFormes || (k > 0 && no < nos[k - 1]))
            return false;
        // Up to the deepest node of the path whose words include this one.
        while (hauteur > 1 && (no < pile[hauteur - 1].base || no - pile[hauteur - 1].base >= pile[hauteur - 1].taille))
            --hauteur;
        // Then down as FormePourNo goes, the size of each subtree taken from
        // the counts of the node's transitions (in decreasing order: a
        // transition's words end where the one before it starts). The node
        // reached is kept at hand as well as pushed on the path.
        Etape e = pile[hauteur - 1];
        while (!(e.final && e.base == no)) {
            uint64_t const reste = no - e.base;
            uint32_t const bas = TransitionVersMot(e.transitions, record, e.nbTransitions, reste);
            if (bas == e.nbTransitions)
                return false;
            unsigned char const *const t = e.transitions + std::size_t(bas) * record;
            char16_t const car = char16_t(t[0] | (t[1] << 8));
            uint32_t const compte = uint32_t(t[2]) | (uint32_t(t[3]) << 8) | (uint32_t(t[4]) << 16);
            uint32_t cible = uint32_t(t[5]) | (uint32_t(t[6]) << 8) | (uint32_t(t[7]) << 16);
            if (adresseLongue)
                cible |= uint32_t(t[8]) << 24;
            if (car == 0)
                LanceDonneesAbimees("Automate : transition sans caractère");
            uint64_t const fin = bas == 0 ? e.taille : CompteTransition(e.transitions, record, bas - 1);
            if (fin <= compte || reste >= fin)
                return false;
            if (hauteur - 1 >= kLongueurMaxForme)
                LanceDonneesAbimees("Automate : chemin trop long");
            chemin[hauteur - 1] = car;
            e = etape(cible, e.base + compte, fin - compte);
            empile(e);
        }
        textes.append(chemin, hauteur - 1);
        fins.push_back(textes.size());
    }
    return true;
}

std::ostream &operator<<(std::ostream &os, AutomateAcycliqueMin::_Forme const &forme)
{
    return os << "[" << to_string(forme.forme) << "," << forme.no << ",e:" << int(forme.cout)
              << ",t:" << int(forme.nbRecuperations) << "]";
}

} // namespace nbk
